#include "reports/ReportDialogSupport.h"

#include <QDateTime>
#include <QWidget>

#include "core/RuntimeState.h"
#include "platform/db/DateText.h"
#include "platform/ui/Twips.h"

namespace fa::reportdialogs {

QDate dateOf(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return {};
    QDate d = datetext::parseDate(trimmed);
    if (d.isValid()) return d;
    const QString datePart = trimmed.section(u' ', 0, 0);
    d = datetext::parseDate(datePart);
    return d;
}

QString nowText() { return QDateTime::currentDateTime().toString(QStringLiteral("MM/dd/yyyy HH:mm:ss")); }

QDate startupServerDate() { return datetext::parseDate(runtime().gCurrentDate); }

void placeTwips(QWidget* widget, int left, int top, int width, int height) {
    const double tpp = ui::twipsPerPixel(widget);
    const int w = width < 0 ? widget->width() : int(width / tpp);
    const int h = height < 0 ? widget->height() : int(height / tpp);
    widget->setGeometry(int(left / tpp), int(top / tpp), w, h);
}

}  // namespace fa::reportdialogs
