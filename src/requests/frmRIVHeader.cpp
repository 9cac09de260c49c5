#include "requests/frmRIVHeader.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/EntryBehaviour.h"
#include "core/ErrorText.h"
#include "core/RuntimeState.h"
#include "core/WindowOpener.h"
#include "core/WindowRegistry.h"
#include "core/mod_Global.h"
#include "platform/db/DateText.h"
#include "platform/db/Database.h"
#include "platform/ui/EntryGrid.h"
#include "platform/ui/Ui.h"
#include "requests/PurchaseRequests.h"
#include "requests/frmRIVDetail.h"

namespace fa {

namespace pr = purchase_requests;

namespace {

const QString kCaption = QStringLiteral("PURCHASE REQUISITION");
const QString kTitle = QStringLiteral("Message");
const QString kMarker = QStringLiteral("---->");
const QString kGridFormat = QStringLiteral(
    " |^PRS # |^PRS Date |^PRS Required Date |^Total Amt. |^Requisitioner ID |^Requisitioner |^DeptID "
    "|^Requesting Dept. |^Purpose |^Status |^IsRush |^Total Items ");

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

frmRIVHeader::frmRIVHeader(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmRIVHeader"));
    setWindowTitle(kCaption);
    buildLayout();

    m_rights.LoadSettings(runtime().gEmployeeCode.trimmed());
    button(QStringLiteral("NEW"))->setVisible(m_rights.CanAccess(QStringLiteral("23")));
    button(QStringLiteral("EDIT"))->setVisible(m_rights.CanAccess(QStringLiteral("24")));
    button(QStringLiteral("PRINT"))->setVisible(m_rights.CanAccess(QStringLiteral("26")));
    button(QStringLiteral("CANCEL"))->setVisible(m_rights.CanAccess(QStringLiteral("25")));
    button(QStringLiteral("POST"))->setVisible(m_rights.CanAccess(QStringLiteral("33")));

    DisableToolbar();
    CenterFormTop(this);
    Initialize_Grid();
    ClearRowMarker();
    for (QDateEdit* box : {dtRIVDate1, dtRIVDate2, dtRIVCDate1, dtRIVCDate2}) box->setDate(today());
    Load_RIVHeader(QStringLiteral("1"));
}

void frmRIVHeader::buildLayout() {
    installBackquoteRule(this);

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
    bool first = true;
    for (const auto& b : buttons) {
        if (!first) Toolbar1->addSeparator();
        first = false;
        QAction* action = Toolbar1->addAction(style()->standardIcon(b.icon), QString::fromLatin1(b.caption));
        const QString key = QString::fromLatin1(b.key);
        action->setObjectName(key);
        connect(action, &QAction::triggered, this, [this, key] { toolbarClicked(key); });
    }

    gridRIV = named(new ui::EntryGrid, "gridRIV");
    auto* list = named(new QGroupBox(QStringLiteral("Requests List")), "fraList");
    (new QVBoxLayout(list))->addWidget(gridRIV);
    connect(gridRIV, &QAbstractItemView::clicked, this, &frmRIVHeader::gridClicked);
    connect(gridRIV, &ui::EntryGrid::RowEditRequest, this, [this] {
        // Editing by double-click needs the right to edit, as Edit does.
        if (m_rights.CanAccess(QStringLiteral("24"))) editRequest();
    });

    chkShowPostedRIV = named(new QCheckBox(QStringLiteral("Show Posted PRs")), "chkShowPostedRIV");
    chkShowCancelledRIV = named(new QCheckBox(QStringLiteral("Show Cancelled PRs")), "chkShowCancelledRIV");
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

QAction* frmRIVHeader::button(const QString& key) const { return Toolbar1->findChild<QAction*>(key); }

QDate frmRIVHeader::today() const {
    const QDate d = datetext::parseDate(runtime().gServerDate);
    return d.isValid() ? d : QDate::currentDate();
}

// ---- The list --------------------------------------------------------------

void frmRIVHeader::Initialize_Grid() {
    gridRIV->ClearGrid();
    gridRIV->setRows(2);
    gridRIV->setFormatString(kGridFormat);
    gridRIV->setCols(ColumnCount);
    // Every row 400 twips high, as the rows' default rather than row by row.
    gridRIV->verticalHeader()->setMinimumSectionSize(1);
    gridRIV->verticalHeader()->setDefaultSectionSize(qRound(400 / gridRIV->twipsPerPixel()));
    gridRIV->setRowHeight(0, 400);
    const int widths[ColumnCount] = {500, 2000, 1500, 1500, 0, 0, 3000, 0, 3500, 0, 0, 0, 0};
    for (int c = 0; c < ColumnCount; ++c) gridRIV->setColWidth(c, widths[c]);
    for (int c : {ColNumber, ColRequisitionerID, ColRequisitioner, ColDepartment}) gridRIV->setColAlignment(c, 1);
    for (int c : {ColDate, ColRequiredDate}) gridRIV->setColAlignment(c, 4);
}

void frmRIVHeader::Load_RIVHeader(const QString& mode, const QDate& from, const QDate& to) {
    const RowSet rows = pr::listRequests(connection(), mode, from, to);
    if (rows.isEmpty()) {
        Initialize_Grid();
        DisableToolbar();
        return;
    }
    // Dates repeat from row to row: each stored date is formatted once.
    QHash<QString, QString> dates;
    auto dateText = [&dates](const QString& stored) {
        auto it = dates.constFind(stored);
        if (it == dates.constEnd()) it = dates.insert(stored, workstationDate(stored));
        return *it;
    };
    QVector<QStringList> cells;
    cells.reserve(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        const QVariant rush = rows.value(i, QStringLiteral("IsRush"));
        cells.append({QString(),
                      rows.text(i, QStringLiteral("RIVNum")),
                      dateText(rows.text(i, QStringLiteral("RIVDate"))),
                      dateText(rows.text(i, QStringLiteral("RequiredDate"))),
                      Decimal::fromDatabase(rows.value(i, QStringLiteral("TotalCost")), 2).format(2, true),
                      rows.text(i, QStringLiteral("RequisitionerID")),
                      rows.text(i, QStringLiteral("Requisitioner")),
                      rows.text(i, QStringLiteral("DepartmentID")),
                      rows.text(i, QStringLiteral("Department")),
                      rows.text(i, QStringLiteral("Purpose")),
                      rows.text(i, QStringLiteral("RIVStatus")),
                      rush.toString().trimmed() == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0"),
                      rows.text(i, QStringLiteral("TotalItems"))});
    }
    gridRIV->gridModel()->replaceDataRows(cells);
    for (int r = 1; r <= int(cells.size()); ++r) {
        const QString status = cells[r - 1][ColStatus].trimmed();
        if (status == QLatin1String("0") || status == QLatin1String("1"))
            gridRIV->setCellBackground(r, ColMarker, kOpenColour);
        else if (status == QLatin1String("2"))
            gridRIV->setCellBackground(r, ColMarker, kCancelledColour);
        else if (status == QLatin1String("3"))
            gridRIV->setCellBackground(r, ColMarker, kPostedColour);
    }
    gridRIV->setRow(gridRIV->Rows() - 1);
}

void frmRIVHeader::gridClicked() {
    ClearRowMarker();
    if (currentNumber().isEmpty()) return;
    gridRIV->setCellText(gridRIV->Row(), ColMarker, kMarker);
    EnableToolbar();
}

void frmRIVHeader::ClearRowMarker() {
    for (int r = 1; r < gridRIV->Rows(); ++r)
        if (!gridRIV->CellText(r, ColMarker).isEmpty()) gridRIV->setCellText(r, ColMarker, QString());
}

void frmRIVHeader::DisableToolbar() {
    button(QStringLiteral("NEW"))->setEnabled(true);
    for (const char* key : {"EDIT", "PRINT", "CANCEL", "POST"}) button(QString::fromLatin1(key))->setEnabled(false);
}

void frmRIVHeader::EnableToolbar() {
    button(QStringLiteral("NEW"))->setEnabled(false);
    for (const char* key : {"EDIT", "PRINT", "CANCEL", "POST"}) button(QString::fromLatin1(key))->setEnabled(true);
}

QString frmRIVHeader::currentNumber() const { return gridRIV->CellText(gridRIV->Row(), ColNumber).trimmed(); }

bool frmRIVHeader::hasMarker() const {
    return !gridRIV->CellText(gridRIV->Row(), ColMarker).trimmed().isEmpty() && !currentNumber().isEmpty();
}

bool frmRIVHeader::IsCancelled() const {
    return gridRIV->CellText(gridRIV->Row(), ColStatus).trimmed() == pr::kCancelled;
}

void frmRIVHeader::showPostedOrCancelled(QCheckBox* box, bool checked) {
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

void frmRIVHeader::toolbarClicked(const QString& key) {
    if (key == QLatin1String("NEW")) newRequest();
    else if (key == QLatin1String("EDIT")) editRequest();
    else if (key == QLatin1String("PRINT")) printRequest();
    else if (key == QLatin1String("POST")) changeStatus(true);
    else if (key == QLatin1String("CANCEL")) changeStatus(false);
    else if (key == QLatin1String("REFRESH")) refresh();
    else if (key == QLatin1String("CLOSE")) close();
}

void frmRIVHeader::refuse(const QString& text) {
    ui::message(text, kTitle, ui::Icon::Warning);
    ClearRowMarker();
}

frmRIVHeader::PostedTest frmRIVHeader::CheckPostedOrUnpost() {
    if (gridRIV->CellText(gridRIV->Row(), ColStatus).trimmed() != pr::kPosted) return PostedTest::Open;
    const QString number = currentNumber();
    std::optional<pr::StatusChange> change;
    QString error;
    try {
        if (pr::hasOrder(connection(), number)) return PostedTest::Posted;
        if (!ui::question(QStringLiteral("PO not yet created. Do you want to unpost PR?"), kCaption))
            return PostedTest::Posted;
        change = pr::unpost(connection(), number);
    } catch (const std::exception& e) {
        error = errorText(e);
    }
    if (!change) {
        ui::message(QStringLiteral("ERROR: ") + error, kTitle, ui::Icon::Warning);
        return PostedTest::Failed;
    }
    switch (*change) {
        case pr::StatusChange::Done:
        case pr::StatusChange::AlreadyOpen: return PostedTest::Open;
        case pr::StatusChange::AlreadyCancelled: return PostedTest::Cancelled;
        case pr::StatusChange::AlreadyPosted: return PostedTest::Posted;
    }
    return PostedTest::Posted;
}

void frmRIVHeader::newRequest() { openEntry(QStringLiteral("ADD"), QString()); }

void frmRIVHeader::editRequest() {
    if (currentNumber().isEmpty()) return;
    if (IsCancelled()) {
        refuse(QStringLiteral("You can no longer edit this request because it was already cancelled."));
        return;
    }
    switch (CheckPostedOrUnpost()) {
        case PostedTest::Open: break;
        case PostedTest::Posted:
            refuse(QStringLiteral("You can no longer edit this request because it was already posted."));
            return;
        case PostedTest::Cancelled:
            refuse(QStringLiteral("You can no longer edit this request because it was already cancelled."));
            return;
        case PostedTest::Failed: return;
    }
    openEntry(QStringLiteral("EDIT"), currentNumber());
}

void frmRIVHeader::openEntry(const QString& mode, const QString& number) {
    const bool mayPost = m_rights.CanAccess(QStringLiteral("33"));
    auto prepare = [mode, number, mayPost](frmRIVDetail& w) {
        w.showPostingRemarks(mayPost);
        w.open(mode, number);
    };
    QMdiArea* area = nullptr;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) area = sub->mdiArea();
    if (!area) {
        openWindow<frmRIVDetail>(OpenAs::Modal, Instances::NewEachTime, this, nullptr, prepare);
        return;
    }
    // An entry window already open keeps the mode and number it was opened
    // with: it is only brought forward.
    if (findOpenWindow(frmRIVDetail::staticMetaObject, area)) {
        openWindow<frmRIVDetail>(OpenAs::Child, Instances::One, this, area);
        return;
    }
    openWindow<frmRIVDetail>(OpenAs::Child, Instances::One, this, area, prepare);
}

void frmRIVHeader::printRequest() {
    if (IsCancelled()) {
        refuse(QStringLiteral("You can no longer print this request because it was already cancelled."));
        return;
    }
    if (!hasMarker()) {
        refuse(QStringLiteral("No RIV to print."));
        return;
    }
    pr::print(currentNumber());
    ClearRowMarker();
}

void frmRIVHeader::changeStatus(bool posting) {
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
    switch (CheckPostedOrUnpost()) {
        case PostedTest::Open: break;
        case PostedTest::Posted: refuse(posted); return;
        case PostedTest::Cancelled: refuse(cancelled); return;
        case PostedTest::Failed: return;
    }
    if (!hasMarker()) {
        refuse(posting ? QStringLiteral("No request to post.") : QStringLiteral("No request to cancel."));
        return;
    }
    const QString number = currentNumber();
    if (!ui::question(QStringLiteral("Do you want to %1 RIV #: %2 ?").arg(verb, number), kTitle)) return;

    std::optional<pr::StatusChange> change;
    QString error;
    try {
        Database& db = connection();
        change = posting ? pr::post(db, number, today(), runtime().gEmployeeCode)
                         : pr::cancel(db, number, today(), runtime().gEmployeeCode);
    } catch (const std::exception& e) {
        error = errorText(e);
    }
    if (!change) {
        ui::message(QStringLiteral("ERROR: ") + error, kTitle, ui::Icon::Warning);
        return;
    }
    switch (*change) {
        case pr::StatusChange::Done:
            ui::information(posting ? QStringLiteral("The request has been posted in the Purchase Orders list.")
                                    : QStringLiteral("The request has been cancelled."),
                            kTitle);
            Initialize_Grid();
            Load_RIVHeader(QStringLiteral("1"));
            return;
        case pr::StatusChange::AlreadyCancelled: refuse(cancelled); return;
        case pr::StatusChange::AlreadyPosted:
        case pr::StatusChange::AlreadyOpen: refuse(posted); return;
    }
}

void frmRIVHeader::refresh() {
    Load_RIVHeader(QStringLiteral("1"));
    for (QCheckBox* box : {chkShowPostedRIV, chkShowCancelledRIV}) {
        const QSignalBlocker quiet(box);
        box->setChecked(false);
    }
    fraPostedRIV->hide();
    fraCancelledRIV->hide();
    ClearRowMarker();
    DisableToolbar();
}

REGISTER_WINDOW(frmRIVHeader);

}  // namespace fa
