/*
 * Shared building blocks for the request entry windows: widget factories that set object names
 * through parts::named, text and number helpers, employee and department pickers built on
 * clsAssetManager, and yes/no prompts titled "Message". None of them keeps state between calls.
 * Each picker creates its own clsAssetManager and reads Code and Description right after the
 * browse or search call that filled them.
 */
#include "requests/RequestEntryParts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/RuntimeState.h"
#include "core/SlotGuard.h"
#include "platform/db/DateText.h"
#include "platform/ui/Ui.h"
#include "services/WindowParts.h"
#include "services/clsAssetManager.h"

namespace fa::request_entry {

using parts::named;

namespace {

const QString kTitle = QStringLiteral("Message");

}  // namespace

QLabel* banner(const QString& text) {
    auto* label = named(new QLabel(text), "lblTitle");
    QFont font = label->font();
    font.setBold(true);
    // The font is scaled from the label's own size; a 9-point font becomes 11.7 points.
    font.setPointSizeF(font.pointSizeF() * 1.3);
    label->setFont(font);
    return label;
}

QPushButton* pickButton(const char* name) {
    auto* button = named(new QPushButton(QStringLiteral("...")), name);
    button->setFixedWidth(32);
    return button;
}

QLineEdit* nameBox(const char* name) {
    auto* box = named(new QLineEdit, name);
    box->setReadOnly(true);
    // The box is disabled as well as read-only, so it is greyed out and cannot take keyboard
    // focus.
    box->setEnabled(false);
    return box;
}

void keepUpperCase(QLineEdit* box) {
    // textEdited fires only on typing, not on setText, so the setText below does not call this
    // lambda again.
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString& text) {
        const QString upper = text.toUpper();
        // Already upper-case text returns early, leaving the cursor alone.
        if (upper == text) return;
        // The cursor position is saved first because setText moves the cursor to the end.
        const int at = box->cursorPosition();
        box->setText(upper);
        box->setCursorPosition(at);
    });
}

bool isBlank(const QString& text) { return text.trimmed().isEmpty(); }

void exclaim(const QString& text) { ui::message(text, kTitle, ui::Icon::Warning); }

Decimal typedNumber(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return Decimal();
    // The C locale is tried first, so "1234.5" reads the same on any workstation; the
    // workstation's locale is the fallback. Text unreadable in both becomes Decimal().
    if (auto d = Decimal::parse(t, QLocale::c())) return *d;
    return Decimal::parse(t, QLocale()).value_or(Decimal());
}

QDate serverToday() {
    const QDate d = datetext::parseDate(runtime().gServerDate);
    // An empty or unparsable server date falls back to the workstation clock.
    return d.isValid() ? d : QDate::currentDate();
}

bool pickRequisitioner(const QString& search, QLineEdit* id, QLineEdit* name, QLineEdit* deptId, QLineEdit* dept) {
    clsAssetManager am;
    const bool chosen = am.BrowseEmployee(search);
    if (chosen) {
        id->setText(am.Code);
        name->setText(am.Description);
    } else {
        id->clear();
        name->clear();
    }
    // Without the database the department stays as it was.
    bool found = false;
    // The department search runs with whatever id now holds, which is empty after a cancelled
    // pick. When guarded reports a failure, the department boxes are left untouched.
    if (!guarded(id->window(), [&] { found = am.SearchDept_byEmp(id->text().trimmed()); })) return chosen;
    // An employee with no department found clears both department boxes.
    deptId->setText(found ? am.Code : QString());
    dept->setText(found ? am.Description : QString());
    return chosen;
}

bool pickDepartment(const QString& search, QLineEdit* id, QLineEdit* name) {
    clsAssetManager am;
    // gDepartmentSource selects which department list is browsed.
    if (am.BrowseDepartmentS(search, runtime().gDepartmentSource)) {
        id->setText(am.Code);
        name->setText(am.Description);
        return true;
    }
    id->clear();
    name->clear();
    return false;
}

bool confirmRemoval(const QString& item, QWidget* stayAt) {
    // A Yes answer returns without moving the focus.
    if (ui::question(QStringLiteral("Do you want to remove item ") + item + QStringLiteral("?"), kTitle)) return true;
    stayAt->setFocus();
    return false;
}

bool confirmSave(QWidget* saveButton) {
    if (ui::question(QStringLiteral("Do you want to save the request now?"), kTitle)) return true;
    ui::information(QStringLiteral("Request no yet saved."), kTitle);
    saveButton->setFocus();
    return false;
}

bool mayClosePending(bool pending, QWidget* stayAt) {
    // With nothing pending, no question is asked and the window may close.
    if (!pending || ui::question(QStringLiteral("There is a pending request. Do you want to close it now?"), kTitle))
        return true;
    stayAt->setFocus();
    return false;
}

}  // namespace fa::request_entry
