#pragma once
#include <QString>
#include <QStringList>
#include <functional>

namespace fa {

// `sql` with each :name placeholder replaced by `replacement(n)`, n its
// position from 1 in order of first appearance (a name used twice keeps its
// position); `names` gets the names in that order. Quoted text and "::"
// casts stay as they are, as the driver leaves them. A quote left open runs
// to the end of the text; `quotesClosed`, when given, tells whether one was.
QString numberPlaceholders(const QString& sql, QStringList& names, const std::function<QString(int)>& replacement,
                           bool* quotesClosed = nullptr);

}  // namespace fa
