#include "core/clsCommon.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "core/EntryBehaviour.h"
#include "core/mod_Global.h"

namespace fa {

void clsCommon::Sendkeys(const QString& text, bool /*wait*/) {
    static const QString kTab = QStringLiteral("{TAB}");
    qsizetype i = 0;
    while (i < text.size()) {
        QWidget* focused = QApplication::focusWidget();
        if (text.mid(i, kTab.size()).compare(kTab, Qt::CaseInsensitive) == 0) {
            moveFocusOn(focused);
            i += kTab.size();
            continue;
        }
        if (focused) {
            const QString ch(text.at(i));
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, ch);
            QCoreApplication::sendEvent(focused, &press);
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, ch);
            QCoreApplication::sendEvent(focused, &release);
        }
        ++i;
    }
}

void clsCommon::SelectAllText(QWidget* tb) { fa::SelectAllText(tb); }

clsCommon& gCommon() {
    static clsCommon common;
    return common;
}

}  // namespace fa
