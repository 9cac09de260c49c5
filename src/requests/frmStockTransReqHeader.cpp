#include "requests/frmStockTransReqHeader.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/ErrorText.h"
#include "core/RuntimeState.h"
#include "core/WindowOpener.h"
#include "core/WindowRegistry.h"
#include "core/mod_Global.h"
#include "platform/db/DateText.h"
#include "platform/db/Database.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Ui.h"
#include "requests/StockTransferRequests.h"
#include "requests/frmStockTransReqDetail.h"

namespace fa {

namespace sr = stock_transfer_requests;

namespace {

const QString kTitle = QStringLiteral("Message");
const QString kMarker = QStringLiteral("---->");
const QString kFiveBlanks = QStringLiteral("     ");

// Column 0's colour by status: open, cancelled, posted.
const QColor kOpenColour(0x00, 0xFF, 0x00);
const QColor kCancelledColour(0xFF, 0x80, 0x00);
const QColor kPostedColour(0x68, 0xC8, 0xEC);

template <typename T>
T* named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QDateEdit* dateBox(const char* name) {
    auto* box = named(new QDateEdit, name);
    box->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    box->setCalendarPopup(true);
    return box;
}

QString workstationDate(const QString& stored) {
    const QDateTime at = datetext::fromStored(stored);
    return at.isValid() ? QLocale().toString(at.date(), QLocale::ShortFormat) : QString();
}

QLabel* legendMark(const QColor& colour) {
    auto* mark = new QLabel;
    mark->setFixedSize(24, 14);
    mark->setAutoFillBackground(true);
    QPalette p = mark->palette();
    p.setColor(QPalette::Window, colour);
    mark->setPalette(p);
    return mark;
}

}  // namespace

frmStockTransReqHeader::frmStockTransReqHeader(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmStockTransReqHeader"));
    setWindowTitle(QStringLiteral("PURCHASE REQUISITION SLIP"));
    buildLayout();
    CenterFormTop(this);
    Initialize_Grid();
    ClearRowMarker();
    for (QDateEdit* box : {dtRIVDate1, dtRIVDate2, dtRIVCDate1, dtRIVCDate2}) box->setDate(today());
    Load_RIVHeader(QStringLiteral("1"));
}

void frmStockTransReqHeader::buildLayout() {
    Toolbar1 = named(new QToolBar, "Toolbar1");
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    const struct {
        const char* key;
        const char* caption;
        QStyle::StandardPixmap icon;
    } buttons[] = {{"NEW", "New", QStyle::SP_FileIcon},
                   {"EDIT", "Edit", QStyle::SP_FileDialogDetailedView},
                   {"PRINT", "Print", QStyle::SP_DialogSaveButton},
                   {"CANCEL", "Cancel", QStyle::SP_DialogCancelButton},
                   {"REFRESH", "Refresh", QStyle::SP_BrowserReload},
                   {"POST", "Post", QStyle::SP_DialogApplyButton},
                   {"CLOSE", "Close", QStyle::SP_DialogCloseButton}};
    for (const auto& b : buttons) {
        QAction* action = Toolbar1->addAction(style()->standardIcon(b.icon), QString::fromLatin1(b.caption));
        const QString key = QString::fromLatin1(b.key);
        action->setObjectName(key);
        connect(action, &QAction::triggered, this, [this, key] { toolbarClicked(key); });
    }

    gridRIV = named(new ui::EntryGrid, "gridRIV");
    auto* list = named(new QGroupBox(QStringLiteral("Pending Requests")), "fraList");
    (new QVBoxLayout(list))->addWidget(gridRIV);
    connect(gridRIV, &QAbstractItemView::clicked, this, &frmStockTransReqHeader::gridClicked);

    chkShowPostedRIV = named(new QCheckBox(QStringLiteral("Show Posted RIVs")), "chkShowPostedRIV");
    chkShowCancelledRIV = named(new QCheckBox(QStringLiteral("Show Cancelled RIVs")), "chkShowCancelledRIV");
    auto rangeFrame = [](const char* name, QDateEdit* from, QDateEdit* to, QPushButton* search) {
        auto* frame = named(new QGroupBox, name);
        auto* row = new QHBoxLayout(frame);
        row->addWidget(new QLabel(QStringLiteral("From")));
        row->addWidget(from);
        row->addWidget(new QLabel(QStringLiteral("To")));
        row->addWidget(to);
        row->addWidget(search);
        frame->hide();
        return frame;
    };
    dtRIVDate1 = dateBox("dtRIVDate1");
    dtRIVDate2 = dateBox("dtRIVDate2");
    cmdSearch = named(new QPushButton(QStringLiteral("Search")), "cmdSearch");
    fraPostedRIV = rangeFrame("fraPostedRIV", dtRIVDate1, dtRIVDate2, cmdSearch);
    dtRIVCDate1 = dateBox("dtRIVCDate1");
    dtRIVCDate2 = dateBox("dtRIVCDate2");
    cmdCancelledSearch = named(new QPushButton(QStringLiteral("Search")), "cmdCancelledSearch");
    fraCancelledRIV = rangeFrame("fraCancelledRIV", dtRIVCDate1, dtRIVCDate2, cmdCancelledSearch);
    connect(chkShowPostedRIV, &QCheckBox::toggled, this,
            [this](bool checked) { showPostedOrCancelled(chkShowPostedRIV, checked); });
    connect(chkShowCancelledRIV, &QCheckBox::toggled, this,
            [this](bool checked) { showPostedOrCancelled(chkShowCancelledRIV, checked); });
    connect(cmdSearch, &QPushButton::clicked, this,
            [this] { Load_RIVHeader(QStringLiteral("3"), dtRIVDate1->date(), dtRIVDate2->date()); });
    connect(cmdCancelledSearch, &QPushButton::clicked, this,
            [this] { Load_RIVHeader(QStringLiteral("2"), dtRIVCDate1->date(), dtRIVCDate2->date()); });

    auto* legend = named(new QGroupBox(QStringLiteral("Legend")), "fraLegend");
    auto* lg = new QHBoxLayout(legend);
    lg->addWidget(legendMark(kOpenColour));
    lg->addWidget(new QLabel(QStringLiteral("with PRS")));
    lg->addWidget(legendMark(kPostedColour));
    lg->addWidget(new QLabel(QStringLiteral("Posted")));
    lg->addWidget(legendMark(kCancelledColour));
    lg->addWidget(new QLabel(QStringLiteral("Cancelled")));

    auto* filters = new QGridLayout;
    filters->addWidget(chkShowPostedRIV, 0, 0);
    filters->addWidget(fraPostedRIV, 0, 1);
    filters->addWidget(chkShowCancelledRIV, 1, 0);
    filters->addWidget(fraCancelledRIV, 1, 1);
    filters->addWidget(legend, 0, 2, 2, 1);
    filters->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Toolbar1);
    layout->addWidget(list, 1);
    layout->addLayout(filters);
    setFixedSize(QSize(1000, 600).expandedTo(sizeHint()));
}

QAction* frmStockTransReqHeader::button(const QString& key) const { return Toolbar1->findChild<QAction*>(key); }

QDate frmStockTransReqHeader::today() const {
    const QDate d = datetext::parseDate(runtime().gServerDate);
    return d.isValid() ? d : QDate::currentDate();
}

// ---- The list --------------------------------------------------------------

void frmStockTransReqHeader::Initialize_Grid() {
    gridRIV->ClearGrid();
    gridRIV->setRows(2);
    gridRIV->setCols(ColumnCount);
    const char* titles[ColumnCount] = {"Mode", "PRS #", "PRS Date", "Required Date", "Total Cost",
                                       "Requisitioner ID", "Requisitioner", "Location ID", "Location", "Purpose",
                                       "Status", "Is Rush"};
    const int widths[ColumnCount] = {0, 2000, 2000, 1500, 0, 0, 2000, 0, 2000, 2000, 0, 0};
    for (int c = 0; c < ColumnCount; ++c) {
        gridRIV->setCellText(0, c, QString::fromLatin1(titles[c]));
        gridRIV->setColWidth(c, widths[c]);
    }
    for (int c : {ColNumber, ColDate, ColRequiredDate}) gridRIV->setColAlignment(c, 4);
    for (int c : {ColRequisitionerID, ColDeptID}) gridRIV->setColAlignment(c, 1);
    gridRIV->setRowHeight(0, 400);
}

void frmStockTransReqHeader::Load_RIVHeader(const QString& mode, const QDate& from, const QDate& to) {
    QVariantList args{mode};
    const bool range = mode != QLatin1String("1");
    args << (range ? from.toString(QStringLiteral("MM/dd/yyyy")) : QString())
         << (range ? to.toString(QStringLiteral("MM/dd/yyyy")) : QString());
    const RuntimeState& r = runtime();
    if (r.gRightCode1.toUpper() == QLatin1String("F")) args << r.gEmployeeCode.trimmed();
    const RowSet rows = connection().call(QStringLiteral("spFA_LoadSRHeader"), args);
    if (rows.isEmpty()) {
        Initialize_Grid();
        return;
    }
    QVector<QStringList> cells;
    cells.reserve(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        const QString requisitioner = rows.text(i, QStringLiteral("RequisitionerID"));
        const QString department = rows.text(i, QStringLiteral("DepartmentID"));
        cells.append({QString(),
                      rows.text(i, QStringLiteral("RIVNum")),
                      workstationDate(rows.text(i, QStringLiteral("RIVDate"))),
                      workstationDate(rows.text(i, QStringLiteral("RequiredDate"))),
                      Decimal::fromDatabase(rows.value(i, QStringLiteral("totalCost")), 2).format(2, true),
                      requisitioner,
                      kFiveBlanks + GetEmployeeName(requisitioner),
                      department,
                      kFiveBlanks + GetDepartmentName(department),
                      rows.text(i, QStringLiteral("Purpose")),
                      rows.text(i, QStringLiteral("RIVStatus")),
                      rows.value(i, QStringLiteral("IsRush")).toInt() == 1 ? QStringLiteral("1") : QStringLiteral("0")});
    }
    gridRIV->gridModel()->replaceDataRows(cells);
    for (int row = 1; row <= int(cells.size()); ++row) {
        const QString status = cells[row - 1][ColStatus].trimmed();
        if (status == sr::kOpen || status == sr::kOpenToo)
            gridRIV->setCellBackground(row, ColMarker, kOpenColour);
        else if (status == sr::kCancelled)
            gridRIV->setCellBackground(row, ColMarker, kCancelledColour);
        else if (status == sr::kPosted)
            gridRIV->setCellBackground(row, ColMarker, kPostedColour);
    }
    gridRIV->setRow(gridRIV->Rows() - 1);
}

void frmStockTransReqHeader::gridClicked() {
    ClearRowMarker();
    if (!currentNumber().isEmpty()) gridRIV->setCellText(gridRIV->Row(), ColMarker, kMarker);
}

void frmStockTransReqHeader::ClearRowMarker() {
    for (int r = 1; r < gridRIV->Rows(); ++r)
        if (!gridRIV->CellText(r, ColMarker).isEmpty()) gridRIV->setCellText(r, ColMarker, QString());
}

QString frmStockTransReqHeader::currentNumber() const {
    return gridRIV->CellText(gridRIV->Row(), ColNumber).trimmed();
}

bool frmStockTransReqHeader::hasMarker() const {
    return !gridRIV->CellText(gridRIV->Row(), ColMarker).trimmed().isEmpty() && !currentNumber().isEmpty();
}

bool frmStockTransReqHeader::IsCancelled() const {
    return gridRIV->CellText(gridRIV->Row(), ColStatus).trimmed() == sr::kCancelled;
}

bool frmStockTransReqHeader::IsPosted() const {
    return gridRIV->CellText(gridRIV->Row(), ColStatus).trimmed() == sr::kPosted;
}

void frmStockTransReqHeader::showPostedOrCancelled(QCheckBox* box, bool checked) {
    QCheckBox* other = box == chkShowPostedRIV ? chkShowCancelledRIV : chkShowPostedRIV;
    QGroupBox* frame = box == chkShowPostedRIV ? fraPostedRIV : fraCancelledRIV;
    if (checked) {
        other->setChecked(false);
        frame->show();
    } else {
        frame->hide();
    }
    Initialize_Grid();
    Load_RIVHeader(QStringLiteral("1"));
}

// ---- The toolbar -----------------------------------------------------------

void frmStockTransReqHeader::toolbarClicked(const QString& key) {
    if (key == QLatin1String("NEW")) openEntry(QStringLiteral("ADD"), QString());
    else if (key == QLatin1String("EDIT")) editRequest();
    else if (key == QLatin1String("PRINT")) PrintRequest();
    else if (key == QLatin1String("POST")) changeStatus(true);
    else if (key == QLatin1String("CANCEL")) changeStatus(false);
    else if (key == QLatin1String("REFRESH")) refresh();
    else if (key == QLatin1String("CLOSE")) close();
}

void frmStockTransReqHeader::refuse(const QString& text) {
    ui::message(text, kTitle, ui::Icon::Warning);
    ClearRowMarker();
}

void frmStockTransReqHeader::openEntry(const QString& action, const QString& number) {
    openWindow<frmStockTransReqDetail>(OpenAs::Modal, Instances::NewEachTime, this, nullptr,
                                       [action, number](frmStockTransReqDetail& w) { w.open(action, number); });
}

void frmStockTransReqHeader::editRequest() {
    if (IsCancelled()) {
        refuse(QStringLiteral("You can no longer edit this request because it was already cancelled."));
        return;
    }
    if (IsPosted()) {
        refuse(QStringLiteral("You can no longer edit this request because it was already posted."));
        return;
    }
    // A row without a number (the empty list) has no request to open.
    if (currentNumber().isEmpty()) {
        refuse(QStringLiteral("No request to edit."));
        return;
    }
    openEntry(QStringLiteral("EDIT"), currentNumber());
}

void frmStockTransReqHeader::PrintRequest() {
    if (IsCancelled()) {
        refuse(QStringLiteral("You can no longer print this request because it was already cancelled."));
        return;
    }
    if (!hasMarker()) {
        refuse(QStringLiteral("No RIV to print."));
        return;
    }
    sr::print(currentNumber());
    ClearRowMarker();
}

void frmStockTransReqHeader::changeStatus(bool posting) {
    const QString verb = posting ? QStringLiteral("post") : QStringLiteral("cancel");
    const QString posted =
        QStringLiteral("You can no longer %1 this request because it was already posted.").arg(verb);
    const QString cancelled =
        QStringLiteral("You can no longer %1 this request because it was already cancelled.").arg(verb);
    ui::message(posting ? QStringLiteral("Once RIV is posted, it will be forwarded in the Purchase Orders list and you "
                                         "can no longer edit it.")
                        : QStringLiteral("Once RIV is cancelled, you can no longer process it."),
                QStringLiteral("Warning"), ui::Icon::Information);
    if (IsCancelled()) {
        refuse(cancelled);
        return;
    }
    if (IsPosted()) {
        refuse(posted);
        return;
    }
    if (!hasMarker()) {
        refuse(posting ? QStringLiteral("No request to post.") : QStringLiteral("No request to cancel."));
        return;
    }
    const QString number = currentNumber();
    if (!ui::question(QStringLiteral("Do you want to %1 RIV #: %2 ?").arg(verb, number), kTitle)) return;

    std::optional<sr::StatusChange> change;
    QString error;
    try {
        change = posting ? sr::post(connection(), number, today())
                         : sr::cancel(connection(), number, today(), runtime().gEmployeeCode);
    } catch (const std::exception& e) {
        error = errorText(e);
    }
    if (!change) {
        ui::message(QStringLiteral("ERROR: ") + error, kTitle, ui::Icon::Warning);
        return;
    }
    switch (*change) {
        case sr::StatusChange::Done:
            ui::information(posting ? QStringLiteral("The request has been posted in the Purchase Orders list.")
                                    : QStringLiteral("The request has been cancelled."),
                            kTitle);
            Initialize_Grid();
            Load_RIVHeader(QStringLiteral("1"));
            return;
        case sr::StatusChange::AlreadyCancelled: refuse(cancelled); return;
        case sr::StatusChange::AlreadyPosted: refuse(posted); return;
    }
}

void frmStockTransReqHeader::refresh() {
    Load_RIVHeader(QStringLiteral("1"));
    for (QCheckBox* box : {chkShowPostedRIV, chkShowCancelledRIV}) {
        const QSignalBlocker quiet(box);
        box->setChecked(false);
    }
    fraPostedRIV->hide();
    fraCancelledRIV->hide();
    ClearRowMarker();
}

REGISTER_WINDOW(frmStockTransReqHeader);

}  // namespace fa
