#include "platform/ui/DateTyping.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalBlocker>
#include <QTimer>
#include <QValidator>
#include <QVector>
#include <utility>

#include "platform/ui/Ui.h"

namespace fa::ui {

namespace {

enum class Part { Month, Day, Year };

// A part of a date box's text as its display format shows it.
struct FormatPart {
    Part part;
    int digits;    // at most
    bool padded;   // shown with leading zeros ("MM", "dd", "yyyy")
};

// The parts of a display format and the separators around them: separator i
// stands before part i, the last one after the last part. Empty for a format
// this rule does not type (names of months, two-digit years, times).
struct Layout {
    QVector<FormatPart> parts;
    QStringList separators;

    int indexOf(Part part) const {
        for (int i = 0; i < parts.size(); ++i)
            if (parts[i].part == part) return i;
        return -1;
    }
};

Layout layoutOf(const QString& format) {
    Layout layout;
    QString separator;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        qsizetype run = 1;
        while (i + run < format.size() && format.at(i + run) == c) ++run;
        if (c.isLetter() || c == u'\'') {
            FormatPart part{};
            if (c == u'M' && run <= 2) part = {Part::Month, 2, run == 2};
            else if (c == u'd' && run <= 2) part = {Part::Day, 2, run == 2};
            else if (c == u'y' && run == 4) part = {Part::Year, 4, true};
            else return {};
            if (layout.indexOf(part.part) >= 0) return {};
            layout.separators << separator;
            layout.parts << part;
            separator.clear();
        } else {
            separator += format.mid(i, run);
        }
        i += run;
    }
    layout.separators << separator;
    if (layout.parts.isEmpty()) return {};
    return layout;
}

// The text line inside a date box, the one the clerk types into.
QLineEdit* textOf(const QDateTimeEdit& box) {
    return box.findChild<QLineEdit*>(QStringLiteral("qt_spinbox_lineedit"), Qt::FindDirectChildrenOnly);
}

QString partText(const FormatPart& part, const QDate& date) {
    const int value = part.part == Part::Month ? date.month() : part.part == Part::Day ? date.day() : date.year();
    return part.padded ? QStringLiteral("%1").arg(value, part.digits, 10, QLatin1Char('0')) : QString::number(value);
}

// What a verdict on the text typed looks at: whether it shows a real day,
// or also whether that day is one of the box's days.
enum class Check { RealDay, WithinTheBox };

// What may come of the text typed: the date it lands as, or why it does not
// and the part to put right.
struct Verdict {
    QDate date;
    QString refusal;
    int part = 0;
};

// The date being typed into a box: what each part of the box shows, the
// part the digits go to and how many went into it since the clerk came to it.
// One box at a time has the keyboard, so there is one.
struct Typing {
    QPointer<QDateTimeEdit> box;
    QPointer<QLineEdit> text;
    Layout layout;
    QStringList shown;
    int part = 0;
    int typed = 0;
    QDate before;   // the box's date when the typing began
    QPointer<const QValidator> reading;   // the box's reading of its text, set aside meanwhile

    bool isIn(const QObject* object) const { return box && object == box; }

    QString wholeText() const {
        QString all;
        for (int i = 0; i < shown.size(); ++i) all += layout.separators[i] + shown[i];
        return all + layout.separators.last();
    }
    int startOf(int index) const {
        int at = 0;
        for (int i = 0; i < index; ++i) at += int(layout.separators[i].size() + shown[i].size());
        return at + int(layout.separators[index].size());
    }
    // The part shown at a position of the text: the first one ending at or
    // after it.
    int partAt(int position) const {
        for (int i = 0; i < shown.size(); ++i)
            if (position <= startOf(i) + shown[i].size()) return i;
        return int(shown.size()) - 1;
    }

    // The text as typed in the box: the part the digits go to selected when
    // nothing went into it yet, else the cursor after its digits.
    void show() const {
        text->setText(wholeText());
        const int start = startOf(part);
        if (typed == 0) text->setSelection(start, int(shown[part].size()));
        else text->setCursorPosition(start + int(shown[part].size()));
    }

    // A part left with fewer digits than it shows takes its leading zeros.
    void finishPart() {
        const FormatPart& format = layout.parts[part];
        if (format.part != Part::Year && format.padded && !shown[part].isEmpty())
            shown[part] = shown[part].rightJustified(format.digits, QLatin1Char('0'));
        typed = 0;
    }
    void moveTo(int index) {
        finishPart();
        part = qBound(0, index, int(shown.size()) - 1);
        show();
    }

    Verdict judge(Check check) const {
        const auto notADate = [this](int index) {
            return Verdict{{}, QStringLiteral("%1 is not a valid date.").arg(wholeText()), index};
        };
        int year = before.year();
        int month = before.month();
        int day = -1;
        for (int i = 0; i < shown.size(); ++i) {
            bool ok = false;
            const int value = shown[i].toInt(&ok);
            switch (layout.parts[i].part) {
                case Part::Month:
                    if (!ok || value < 1 || value > 12) return notADate(i);
                    month = value;
                    break;
                case Part::Day:
                    if (!ok || value < 1 || value > 31) return notADate(i);
                    day = value;
                    break;
                case Part::Year:
                    if (!ok || shown[i].size() != 4 || value < 1) return notADate(i);
                    year = value;
                    break;
            }
        }
        const int last = QDate(year, month, 1).daysInMonth();
        if (day > last) return notADate(layout.indexOf(Part::Day));
        // A day the box does not show follows the month typed.
        QDate date(year, month, day < 0 ? qMin(before.day(), last) : day);
        if (check == Check::RealDay) return {date};
        // A date past the box's days by a part it does not show alone is
        // that day; one that shows past them is refused.
        const QString format = box->displayFormat();
        const QDate latest = box->maximumDate(), earliest = box->minimumDate();
        if (date > latest) {
            if (date.toString(format) != latest.toString(format))
                return {{}, QStringLiteral("The date must not be later than %1.").arg(latest.toString(format)), part};
            date = latest;
        }
        if (date < earliest) {
            if (date.toString(format) != earliest.toString(format))
                return {{}, QStringLiteral("The date must not be earlier than %1.").arg(earliest.toString(format)),
                        part};
            date = earliest;
        }
        return {date};
    }
};

class DateTyping : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
                return m_refusing ? inTypingWindow(watched) : keyPressed(watched, *static_cast<QKeyEvent*>(event));
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                return m_refusing ? inTypingWindow(watched) : pressed(watched, *static_cast<QMouseEvent*>(event));
            case QEvent::MouseButtonRelease:
                return m_refusing ? inTypingWindow(watched) : released(watched, *static_cast<QMouseEvent*>(event));
            case QEvent::Shortcut:
                // A shortcut or Alt key acts on the date typed, once it lands.
                if (m_refusing) return true;
                return m_typing.box && QApplication::focusWidget() == m_typing.box && !settle();
            case QEvent::Wheel:
            case QEvent::ContextMenu:
                return m_typing.box && isOnTheBox(watched) && (m_refusing || !settle());
            case QEvent::FocusOut: return focusLeft(watched, static_cast<QFocusEvent*>(event)->reason());
            case QEvent::Hide:
                // Closed or hidden by its window: what was typed goes with it
                // (a window minimised keeps it).
                if (m_typing.isIn(watched) && !event->spontaneous()) abandon();
                return false;
            case QEvent::Show:
                if (m_typing.isIn(watched))
                    QTimer::singleShot(0, m_typing.box, [this] {
                        if (m_typing.box) m_typing.show();
                    });
                return false;
            default: return false;
        }
    }

private:
    Typing m_typing;
    bool m_refusing = false;   // a refusal is on its way to the clerk

    bool inTypingWindow(QObject* watched) const {
        auto* widget = qobject_cast<QWidget*>(watched);
        return widget && m_typing.box && widget->window() == m_typing.box->window();
    }
    bool isOnTheBox(QObject* watched) const {
        auto* widget = qobject_cast<QWidget*>(watched);
        return widget && (widget == m_typing.box || m_typing.box->isAncestorOf(widget));
    }

    static QDateTimeEdit* typedBox(QObject* watched) {
        auto* box = qobject_cast<QDateTimeEdit*>(watched);
        if (!box || box->isReadOnly() || !textOf(*box) || layoutOf(box->displayFormat()).parts.isEmpty())
            return nullptr;
        return box;
    }

    bool keyPressed(QObject* watched, const QKeyEvent& key) {
        QDateTimeEdit* box = typedBox(watched);
        if (!box) return false;
        const bool plain = !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        const QString text = key.text();
        if (plain && text.size() == 1 && text.at(0) >= u'0' && text.at(0) <= u'9') {
            typeDigit(*box, text.at(0));
            return true;
        }
        if (plain && (key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Delete)) {
            if (!m_typing.isIn(box)) begin(*box);
            m_typing.shown[m_typing.part].clear();
            m_typing.typed = 0;
            m_typing.show();
            return true;
        }
        if (!m_typing.isIn(box)) return false;
        switch (key.key()) {
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
            case Qt::Key_Escape: return false;   // leaving the box, or its window
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
            case Qt::Key_F4: return !settle();
            case Qt::Key_Left: m_typing.moveTo(m_typing.part - 1); return true;
            case Qt::Key_Right: m_typing.moveTo(m_typing.part + 1); return true;
            case Qt::Key_Home: m_typing.moveTo(0); return true;
            case Qt::Key_End: m_typing.moveTo(int(m_typing.shown.size()) - 1); return true;
            default: break;
        }
        if (key.matches(QKeySequence::Copy) || key.matches(QKeySequence::SelectAll)) return false;
        // A separator moves on to the next part; nothing else is typed into
        // the parts.
        if (plain && !text.isEmpty() && text.at(0).isPrint() && m_typing.part + 1 < m_typing.shown.size() &&
            m_typing.layout.separators[m_typing.part + 1].contains(text.at(0)))
            m_typing.moveTo(m_typing.part + 1);
        return true;
    }

    bool pressed(QObject* watched, const QMouseEvent& mouse) {
        if (auto* text = qobject_cast<QLineEdit*>(watched)) {
            // A press inside selected text would start dragging it, and its
            // release would take the selection away.
            if (mouse.button() == Qt::LeftButton && qobject_cast<QDateTimeEdit*>(text->parentWidget())) text->deselect();
            if (text == m_typing.text) return false;
        }
        if (!m_typing.box) return false;
        // The box's own buttons and calendar, or a button of its window
        // (one that takes no focus acts without the box being left).
        auto* widget = qobject_cast<QWidget*>(watched);
        const bool acts = isOnTheBox(watched) ||
                          (qobject_cast<QAbstractButton*>(watched) && widget->window() == m_typing.box->window());
        return acts && !settle();
    }

    // The part clicked is selected, so that digits typed replace it.
    bool released(QObject* watched, const QMouseEvent& mouse) {
        auto* text = qobject_cast<QLineEdit*>(watched);
        auto* box = text ? qobject_cast<QDateTimeEdit*>(text->parentWidget()) : nullptr;
        if (!box || mouse.button() != Qt::LeftButton) return false;
        if (m_typing.isIn(box)) m_typing.moveTo(m_typing.partAt(text->cursorPosition()));
        else box->setSelectedSection(box->currentSection());
        return false;
    }

    bool focusLeft(QObject* watched, Qt::FocusReason reason) {
        if (!m_typing.isIn(watched)) return false;
        // Another window in front for a while (a message, a menu): the clerk
        // comes back to the box as it was.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return true;
        if (!m_typing.box->isVisible() || !m_typing.box->isEnabled()) {
            abandon();
            return false;
        }
        if (m_refusing) return true;
        return !settle();
    }

    void begin(QDateTimeEdit& box) {
        if (m_typing.box) abandon();
        m_typing.box = &box;
        m_typing.text = textOf(box);
        m_typing.layout = layoutOf(box.displayFormat());
        m_typing.before = box.date();
        m_typing.shown.clear();
        for (const FormatPart& part : m_typing.layout.parts) m_typing.shown << partText(part, m_typing.before);
        QLineEdit* text = m_typing.text;
        m_typing.part = m_typing.partAt(text->hasSelectedText() ? text->selectionStart() : text->cursorPosition());
        m_typing.typed = 0;
        // The box's own reading of its text, which corrects and clips a day
        // as the text changes, waits until the typing is over.
        m_typing.reading = text->validator();
        text->setValidator(nullptr);
        text->blockSignals(true);
    }

    // The typing is over: the box reads its text again.
    static void end(const Typing& typed) {
        if (!typed.text) return;
        typed.text->setValidator(typed.reading);
        typed.text->blockSignals(false);
    }

    void typeDigit(QDateTimeEdit& box, QChar digit) {
        if (!m_typing.isIn(&box)) begin(box);
        Typing& t = m_typing;
        const FormatPart& format = t.layout.parts[t.part];
        QString& digits = t.shown[t.part];
        if (t.typed == 0) digits.clear();
        digits += digit;
        ++t.typed;
        const int value = digits.toInt();
        const bool done = digits.size() >= format.digits || (format.part == Part::Month && value * 10 > 12) ||
                          (format.part == Part::Day && value * 10 > 31);
        const bool last = t.part + 1 == t.shown.size();
        if (done) t.moveTo(last ? t.part : t.part + 1);
        else t.show();
        // The box's date follows a text that shows one, unheard by its window.
        if (const Verdict landing = t.judge(Check::WithinTheBox); landing.refusal.isEmpty()) {
            const QSignalBlocker quiet(t.box);
            t.box->setDate(landing.date);
            t.show();
        }
        // The year finishes the date: a day its month does not have is said now.
        if (done && last)
            if (const Verdict real = t.judge(Check::RealDay); !real.refusal.isEmpty()) refuse(real);
    }

    // The date typed lands, and the window hears of it once; or the clerk is
    // told why not. True when it landed.
    bool settle() {
        const Verdict verdict = m_typing.judge(Check::WithinTheBox);
        if (!verdict.refusal.isEmpty()) {
            refuse(verdict);
            return false;
        }
        const Typing typed = std::exchange(m_typing, Typing{});
        end(typed);
        {
            const QSignalBlocker quiet(typed.box);
            typed.box->setDate(typed.before);
        }
        typed.box->setDate(verdict.date);
        // The arrow keys step the part the clerk was at (unless the window
        // closed the box on hearing of the date).
        if (typed.box) typed.box->setCurrentSectionIndex(typed.part);
        return true;
    }

    // The box shows its date again, and nothing typed is kept.
    void abandon() {
        const Typing typed = std::exchange(m_typing, Typing{});
        end(typed);
        if (typed.box) {
            const QSignalBlocker quiet(typed.box);
            typed.box->setDate(typed.before);
        }
    }

    // Says why the date typed does not land, once the click, key or focus
    // change at hand is over (input meanwhile is not acted on), and brings
    // the clerk back to the part to put right, the text as typed.
    void refuse(const Verdict& verdict) {
        m_typing.part = verdict.part;
        m_typing.typed = 0;
        m_typing.show();
        if (m_refusing) return;
        m_refusing = true;
        const QString refusal = verdict.refusal;
        QTimer::singleShot(0, this, [this, refusal] {
            m_refusing = false;
            const QPointer<QDateTimeEdit> box = m_typing.box;
            if (!box) return;
            message(refusal, kAppTitle, Icon::Warning, Buttons::Ok, box->window());
            if (!box || !m_typing.isIn(box)) return;
            box->setFocus(Qt::OtherFocusReason);
            m_typing.show();
        });
    }
};

}  // namespace

void installDateTyping(QCoreApplication& app) { app.installEventFilter(new DateTyping(&app)); }

}  // namespace fa::ui
