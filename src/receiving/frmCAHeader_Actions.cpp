// The list window's actions on the marked report: edit, print, post and
// cancel, with the posted check and its unpost offer.
#include <QDateTime>

#include "acknowledgement/InventoryReceipts.h"
#include "core/ErrorText.h"
#include "core/RuntimeState.h"
#include "core/SlotGuard.h"
#include "core/mod_Global.h"
#include "core/mod_Report.h"
#include "platform/db/DateText.h"
#include "platform/db/Database.h"
#include "platform/ui/Ui.h"
#include "receiving/ReceivingPosting.h"
#include "receiving/ReceivingReports.h"
#include "receiving/frmCAHeader.h"

namespace fa {

using namespace receiving;

namespace {

const QString kMessage = QStringLiteral("Message");
const QString kPostPosted = QStringLiteral("You can no longer post this CA because it was already posted.");

// The audit line of an action; the action stands whatever becomes of it.
void auditLine(const QString& remark) {
    try {
        SaveUserLog(remark);
    } catch (const std::exception& e) {
        ui::critical(errorText(e));
    }
}

// Why a posted report is offered no unpost, read again: a purchase return
// of its goods, or its spare parts on the stock card.
QString noUnpostText(const QString& number) {
    try {
        const QString text = bookedRefusal(connection(), number, BookedCheck::Unpost);
        return text.isEmpty() ? kStockPosted : text;
    } catch (const std::exception& e) {
        return errorText(e);
    }
}

}  // namespace

bool frmCAHeader::currentRowMarked() const {
    const int row = gridCA->gridRow();
    return row >= 1 && !gridCA->cellText(row, 0).trimmed().isEmpty() && !currentNumber().isEmpty();
}

bool frmCAHeader::IsCancelled() const {
    const int row = gridCA->gridRow();
    return row >= 1 && gridCA->cellText(row, 20).trimmed() == kStatusCancelled;
}

void frmCAHeader::reloadList() {
    // After an action: its audit line is written even when the list cannot
    // be read again.
    Initialize_Grid();
    guarded(this, [this] { Load_CAHeader(QStringLiteral("1"), {}, {}, {}, {}); }, windowTitle());
}

bool frmCAHeader::IsPosted(bool* stockBooked, bool* unpostAsked) {
    const QString number = currentNumber();
    Database& db = connection();
    try {
        switch (checkPosted(db, number)) {
            case PostedCheck::NotPosted: return false;
            case PostedCheck::Posted: return true;
            case PostedCheck::AlreadyUnposted:
                ui::warning(QStringLiteral("Already Unposted, re-Opening Editing Form"), kMessage, this);
                return false;
            case PostedCheck::StockBooked:
                if (stockBooked) *stockBooked = true;
                return true;
            case PostedCheck::UnpostOffered: break;
        }
    } catch (const std::exception& e) {
        ui::critical(errorText(e), windowTitle(), this);
        return true;
    }
    if (!ui::question(QStringLiteral("Do you want to unpost CA?"), windowTitle(), ui::Icon::Question, this)) return true;
    if (unpostAsked) {
        *unpostAsked = true;
        return false;
    }
    return unpostRefused(unpostReport(db, number), stockBooked);
}

bool frmCAHeader::unpostRefused(const StatusOutcome& out, bool* stockBooked) {
    switch (out.kind) {
        case StatusOutcome::Done: return false;
        case StatusOutcome::Acknowledged: return true;
        case StatusOutcome::Booked:
            // Spare parts booked meanwhile: the unpost's only refusal.
            if (stockBooked) *stockBooked = true;
            return true;
        case StatusOutcome::Refused:
            // Another workstation changed the report meanwhile.
            if (out.status == kStatusOpen) return false;
            if (out.status == kStatusCancelled) ui::warning(kEditCancelled, kMessage, this);
            return true;
        case StatusOutcome::Failed: ui::critical(out.error, windowTitle(), this); return true;
    }
    return true;
}

bool frmCAHeader::refusedAsPosted(const QString& refusal, bool* unpostAsked) {
    bool stockBooked = false;
    if (!IsPosted(&stockBooked, unpostAsked)) return false;
    if (!refusal.isEmpty())
        ui::warning(refusal, kMessage, this);
    else if (stockBooked)
        ui::warning(noUnpostText(currentNumber()), kMessage, this);
    return true;
}

void frmCAHeader::editReport() {
    // Edit works on the marked report only: after a load the current row is
    // merely the last one, and an empty list has no number.
    if (!currentRowMarked()) {
        ui::warning(QStringLiteral("No CA to edit."), kMessage, this);
        return;
    }
    if (refusedAsPosted(kEditPosted)) {
        ClearRowMarker();
        return;
    }
    // Told before the entry window opens; the save checks again.
    QString booked;
    try {
        booked = bookedRefusal(connection(), currentNumber(), BookedCheck::CancelOrEdit);
    } catch (const std::exception& e) {
        booked = errorText(e);
    }
    if (!booked.isEmpty()) {
        ui::warning(booked, kMessage, this);
        ClearRowMarker();
        return;
    }
    openEntry(QStringLiteral("EDIT"), currentNumber());
}

bool frmCAHeader::PrintCA(const QString& number) {
    const RuntimeState& r = runtime();
    ReportPrint print;
    print.path = r.gReportsPath + QStringLiteral("/CA.rpt");
    print.parameters = {number, r.gCompanyName.toUpper(), r.gHospAddress, r.gValidatingOfficerName,
                        r.gReceivingOfficerName, r.gEmployeeCode};
    print.showGroupTree = false;
    print.caption = QStringLiteral("Certificate of Acceptance");
    return PrintReport(print);
}

void frmCAHeader::printReport() {
    if (!currentRowMarked()) {
        ui::warning(QStringLiteral("No CA to print."), kMessage, this);
        ClearRowMarker();
        return;
    }
    const QString number = currentNumber();
    PrintCA(number);
    ClearRowMarker();
    // The audit line records the print command, whether or not the report opened.
    auditLine(QStringLiteral("Printed Certification of Acceptance Report : ") + number);
}

void frmCAHeader::postReport() {
    ui::information(QStringLiteral("Once CA is posted, items will be saved in Fixed Asset master file."),
                    QStringLiteral("Warning"), this);
    if (!currentRowMarked()) {
        ui::warning(QStringLiteral("No CA to post."), kMessage, this);
        ClearRowMarker();
        return;
    }
    const QString number = currentNumber();
    if (refusedAsPosted(kPostPosted)) {
        ClearRowMarker();
        return;
    }
    if (!ui::question(QStringLiteral("Do you want to post CA #: ") + number + QStringLiteral(" ?"), kMessage,
                      ui::Icon::Question, this))
        return;

    const RuntimeState& r = runtime();
    PostContext context;
    context.userId = r.gEmployeeCode;
    context.transDate = QDateTime::fromString(r.gServerDateTime, QStringLiteral("MM/dd/yyyy HH:mm:ss"));
    context.ledgerDate = datetext::parseDate(r.gCurrentDate.isEmpty() ? r.gServerDate : r.gCurrentDate);
    Database& db = connection();
    if (!context.transDate.isValid())
        context.transDate = QDateTime::fromString(db.serverNow(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!context.ledgerDate.isValid()) context.ledgerDate = context.transDate.date();

    // Each failed unit tells the user once its transaction has rolled back.
    const PostOutcome out = receiving::postReport(db, number, context, [this](const QString& own) {
        if (!own.isEmpty()) ui::message(own, ui::kAppTitle, ui::Icon::None, ui::Buttons::Ok, this);
        ui::critical(kUnitFailed, windowTitle(), this);
    });
    switch (out.kind) {
        case PostOutcome::Complete:
            ui::information(QStringLiteral("The item(s) has been saved in the Fixed Asset Master file."), kMessage, this);
            break;
        case PostOutcome::Incomplete: break;
        case PostOutcome::Refused:
            // Changed by another workstation since the check: the stored
            // status answers.
            if (out.status == kStatusCancelled)
                ui::warning(kEditCancelled, kMessage, this);
            else if (out.status == kStatusPosted)
                ui::warning(kPostPosted, kMessage, this);
            else
                ui::warning(QStringLiteral("No CA to post."), kMessage, this);
            break;
        case PostOutcome::Failed: ui::critical(out.error, windowTitle(), this); break;
        case PostOutcome::Stopped:
            ui::critical(inventory_receipts::stoppedPostText(out.error), windowTitle(), this);
            break;
        case PostOutcome::Changed:
        case PostOutcome::JobRefused:
        case PostOutcome::OrderChanged: ui::warning(out.error, kMessage, this); break;
    }
    reloadList();
    // The audit line follows every post the user said Yes to, also one that
    // stored nothing or was refused (its report cancelled or posted on
    // another workstation, a line another report received or its order no
    // longer has); not one a database error ended.
    if (out.kind != PostOutcome::Failed)
        auditLine(QStringLiteral("Posted Certification of Acceptance Report : ") + number);
}

void frmCAHeader::cancelReport() {
    ui::information(kEditCancelled, QStringLiteral("Warning"), this);
    if (!currentRowMarked()) {
        ui::warning(QStringLiteral("No CA to cancel."), kMessage, this);
        ClearRowMarker();
        return;
    }
    if (IsCancelled()) return;
    const QString number = currentNumber();
    // The cancel has no refusal of its own for a posted report. An unpost
    // the user agrees to is done together with the cancel, so a cancel that
    // is refused leaves the report posted.
    bool unpostAsked = false;
    if (refusedAsPosted({}, &unpostAsked)) return;
    if (!ui::question(QStringLiteral("Do you want to cancel CA #: ") + number + QStringLiteral(" ?"),
                      QStringLiteral("CANCEL CA"), ui::Icon::Question, this)) {
        // Without the cancel, the unpost the user agreed to stands alone.
        bool stockBooked = false;
        if (unpostAsked && unpostRefused(unpostReport(connection(), number), &stockBooked) && stockBooked)
            ui::warning(noUnpostText(number), kMessage, this);
        return;
    }
    const StatusOutcome out =
        receiving::cancelReport(connection(), number, unpostAsked ? CancelFrom::Posted : CancelFrom::Open);
    switch (out.kind) {
        case StatusOutcome::Done:
            ui::information(QStringLiteral("The CA has been cancelled."), kMessage, this);
            break;
        case StatusOutcome::Refused:
            // A report posted meanwhile is refused as the posted check
            // refuses it, without a message.
            if (out.status == kStatusCancelled) ui::warning(kEditCancelled, kMessage, this);
            break;
        case StatusOutcome::Booked: ui::warning(out.error, kMessage, this); break;
        // A unit acknowledged since the unpost was agreed to: posted, as the
        // posted check would find it, without a message.
        case StatusOutcome::Acknowledged: break;
        case StatusOutcome::Failed: ui::critical(out.error, windowTitle(), this); break;
    }
    reloadList();
    if (out.kind == StatusOutcome::Done)
        auditLine(QStringLiteral("Cancelled Certification of Acceptance Report : ") + number);
}

}  // namespace fa
