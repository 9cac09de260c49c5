#pragma once
// What the two line pickers of the receiving window share.
#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QLabel>
#include <QPalette>

#include "platform/db/DateText.h"
#include "services/WindowParts.h"

namespace fa::receiving_pickers {

inline const QString kMarker = QStringLiteral("---->");
inline const QString kMessage = QStringLiteral("Message");
inline const QString kSecondOrder = QStringLiteral(
    "You are about to add another PO #.\r\nMultiple PO # to a single CA # is not permitted.");

// The dark green heading band with its white title.
inline QLabel* headingBand(const QString& text, const QString& family) {
    auto* band = new QLabel(text);
    band->setObjectName(QStringLiteral("frameButtons"));
    QFont f(family);
    f.setPointSize(18);
    f.setBold(true);
    band->setFont(f);
    parts::paintHeadingBand(band);
    return band;
}

// A stored date as the lists show it ("mm/dd/yyyy"); other text as it is.
inline QString listDate(const QString& stored) {
    const QDateTime at = datetext::fromStored(stored);
    return at.isValid() ? at.date().toString(QStringLiteral("MM/dd/yyyy")) : stored;
}

// A stored flag read as true: "1", "True" (any case) or a number not 0.
inline bool flagSet(const QString& text) {
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
    bool ok = false;
    const double n = t.toDouble(&ok);
    return ok && n != 0;
}

}  // namespace fa::receiving_pickers
