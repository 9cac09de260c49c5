/*
 * Shows one fixed asset's details in a standalone window: typing a property number into the number
 * box looks it up through the spFA_Load_AssetDetails procedure and fills the fourteen detail boxes
 * from the first row returned. The constructor builds the toolbar, a two-column grid of labelled
 * boxes and a bottom EXIT button, then wires the number box's textChanged to numberChanged.
 * numberChanged either loads or clears, and LoadAssetDetails and ClearDetails share the widget
 * pointers and strPropnum. PRINT is enabled only at the end of a successful fill and is disabled
 * again whenever the fields are cleared.
 */
#include "register/frmBarcodeAssetView.h"

#include <QAction>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/ErrorText.h"
#include "core/RuntimeState.h"
#include "platform/db/Database.h"
#include "platform/db/DateText.h"
#include "platform/ui/Ui.h"

namespace fa {

namespace {
// Shows a stored date as MM/dd/yyyy when datetext::parseDate reads it as valid; otherwise the
// stored text comes back unchanged, so an empty or unreadable value appears exactly as stored.
QString dateText(const QString& stored) {
    const QDate d = datetext::parseDate(stored);
    return d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy")) : stored;
}
}  // namespace

frmBarcodeAssetView::frmBarcodeAssetView(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmBarcodeAssetView"));
    setWindowTitle(QStringLiteral("View Fixed Asset Details"));
    auto* root = new QVBoxLayout(this);

    mnuViewAsset = new QToolBar(this);
    mnuViewAsset->setObjectName(QStringLiteral("mnuViewAsset"));
    cmdPrint = mnuViewAsset->addAction(QStringLiteral("PRINT"));
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdExit = mnuViewAsset->addAction(QStringLiteral("EXIT"));
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    root->addWidget(mnuViewAsset);

    auto* heading = new QLabel(QStringLiteral("View Fixed Asset Details"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    root->addWidget(heading);
    root->addWidget(new QLabel(QStringLiteral("Enter property number"), this));

    auto* grid = new QGridLayout;
    // Each helper creates a child box and gives it the object name passed in, so the fields can be
    // found by name; the plain-text boxes are capped at 60 pixels high so they stay close to a
    // line-edit row.
    const auto line = [this](const char* name) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QLatin1String(name));
        return box;
    };
    const auto text = [this](const char* name) {
        auto* box = new QPlainTextEdit(this);
        box->setObjectName(QLatin1String(name));
        box->setMaximumHeight(60);
        return box;
    };
    txtViewAssetNum = line("txtViewAssetNum");
    txtEditItemName = line("txtEditItemName");
    txtEditAssetType = line("txtEditAssetType");
    txtDesc = text("txtDesc");
    Text1 = line("Text1");
    txtAssLife = line("txtAssLife");
    PurchaseDate = line("PurchaseDate");
    // The mask takes digits in each of the three parts and shows '_' for blanks; dateText fills it
    // with the same MM/dd/yyyy shape.
    PurchaseDate->setInputMask(QStringLiteral("99/99/9999;_"));
    txtPPrice = line("txtPPrice");
    txtDeptName = line("txtDeptName");
    txtSectName = line("txtSectName");
    txtNameEmp = line("txtNameEmp");
    txtInvNum = line("txtInvNum");
    txtInvDate = line("txtInvDate");
    txtVendor = line("txtVendor");
    txtVendAdd = text("txtVendAdd");

    const struct {
        const char* label;
        QWidget* box;
    } left[] = {{"Asset Number", txtViewAssetNum}, {"Asset Name", txtEditItemName},
                {"Asset Type", txtEditAssetType},  {"Description", txtDesc},
                {"Depreciation Option", Text1},    {"Asset Life", txtAssLife},
                {"Purchase Date", PurchaseDate},   {"Purchase Price", txtPPrice}},
      right[] = {{"Department", txtDeptName}, {"Section", txtSectName},  {"Employee", txtNameEmp},
                 {"Invoice Number", txtInvNum}, {"Invoice Date", txtInvDate}, {"Vendor", txtVendor},
                 {"Address", txtVendAdd}};
    // Rows are counted separately for each side: the eight left fields fill columns 0 and 1 from
    // row 0, and the seven right fields fill columns 2 and 3, again from row 0.
    int row = 0;
    for (const auto& f : left) {
        grid->addWidget(new QLabel(QString::fromLatin1(f.label), this), row, 0);
        grid->addWidget(f.box, row++, 1);
    }
    row = 0;
    for (const auto& f : right) {
        grid->addWidget(new QLabel(QString::fromLatin1(f.label), this), row, 2);
        grid->addWidget(f.box, row++, 3);
    }
    root->addLayout(grid);
    Command4 = new QPushButton(QStringLiteral("EXIT"), this);
    Command4->setObjectName(QStringLiteral("Command4"));
    root->addWidget(Command4, 0, Qt::AlignRight);

    // PRINT starts disabled, and only a completed load turns it on; its action only shows a
    // message box.
    cmdPrint->setEnabled(false);
    connect(cmdPrint, &QAction::triggered, this,
            [] { ui::message(QStringLiteral("Asset details print"), ui::kAppTitle); });
    connect(cmdExit, &QAction::triggered, this, &QWidget::close);
    connect(Command4, &QPushButton::clicked, this, &QWidget::close);
    // Every change to the number box triggers a lookup, whether typed or set by code; ClearDetails
    // blocks this signal while it empties the box.
    connect(txtViewAssetNum, &QLineEdit::textChanged, this, &frmBarcodeAssetView::numberChanged);
}

// A non-empty text becomes strPropnum and is looked up at once, so each edit of the box queries
// the database; emptying the box clears every field instead.
void frmBarcodeAssetView::numberChanged(const QString& text) {
    if (!text.isEmpty()) {
        strPropnum = text;
        LoadAssetDetails();
    } else {
        ClearDetails();
        cmdPrint->setEnabled(false);
    }
}

void frmBarcodeAssetView::LoadAssetDetails() {
    RowSet rows;
    try {
        // The property number is the procedure's only argument; any std::exception from the call
        // is caught below.
        rows = connection().call(QStringLiteral("spFA_Load_AssetDetails"), {strPropnum});
    } catch (const std::exception& e) {
        // The window stays open and usable; nothing of an earlier asset stays.
        ui::critical(errorText(e), ui::kAppTitle);
        ClearDetails();
        cmdPrint->setEnabled(false);
        return;
    }
    if (rows.isEmpty()) {
        ui::information(QStringLiteral("Asset not Found."), ui::kAppTitle);
        ClearDetails();
        cmdPrint->setEnabled(false);
        return;
    }
    // Writing a different number looks that one up again; the same starts nothing.
    const QString number = rows.text(0, QStringLiteral("propNum"));
    // Example: the box holds "12" and the row's propNum reads "0012". The box is set to "0012",
    // and its textChanged runs this method again with strPropnum "0012". That nested pass matches
    // and fills the fields, and this outer pass returns without touching them.
    if (number != txtViewAssetNum->text()) {
        txtViewAssetNum->setText(number);
        return;
    }
    // Only row 0 is read; any further rows are ignored.
    txtEditItemName->setText(rows.text(0, QStringLiteral("item")));
    txtEditAssetType->setText(rows.text(0, QStringLiteral("Major")));
    txtDesc->setPlainText(rows.text(0, QStringLiteral("PropDesc")));
    Text1->setText(rows.text(0, QStringLiteral("depMode")));
    txtAssLife->setText(rows.text(0, QStringLiteral("Life")));
    PurchaseDate->setText(dateText(rows.text(0, QStringLiteral("DateAcquired"))));
    txtPPrice->setText(rows.text(0, QStringLiteral("UnitCost")));
    txtDeptName->setText(rows.text(0, QStringLiteral("PDept")));
    txtSectName->setText(rows.text(0, QStringLiteral("Section")));
    txtNameEmp->setText(rows.text(0, QStringLiteral("Employee")));
    txtInvNum->setText(rows.text(0, QStringLiteral("IVNum")));
    txtInvDate->setText(dateText(rows.text(0, QStringLiteral("IVDate"))));
    txtVendor->setText(rows.text(0, QStringLiteral("supplierName")));
    txtVendAdd->setPlainText(rows.text(0, QStringLiteral("Address1")));
    cmdPrint->setEnabled(true);
}

void frmBarcodeAssetView::ClearDetails() {
    {
        // Without the blocker, clearing the number box would emit textChanged, call numberChanged
        // with empty text and re-enter ClearDetails; the blocker is released when the inner scope
        // ends.
        const QSignalBlocker quiet(txtViewAssetNum);
        txtViewAssetNum->clear();
    }
    for (QLineEdit* box : {txtEditItemName, txtEditAssetType, Text1, txtAssLife, PurchaseDate, txtPPrice,
                           txtDeptName, txtSectName, txtNameEmp, txtInvNum, txtInvDate, txtVendor})
        box->clear();
    // The two plain-text boxes are cleared on their own because the list above holds QLineEdit
    // pointers only.
    txtDesc->clear();
    txtVendAdd->clear();
}

}  // namespace fa
