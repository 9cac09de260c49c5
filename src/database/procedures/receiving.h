#pragma once
#include <QString>

namespace fa::receiving_sql {

// The condition under which a receiving report's header row (alias `h`) may
// still be changed as an open report: its status is '1', or it is '3' but
// it is a report of fixed-asset items only none of whose units are in the
// register (a post whose units were deleted elsewhere: it counts as
// unposted and stays '3' until the next post, cancel or save acts on it).
inline QString openForChange(const QString& h = QStringLiteral("h")) {
    return QStringLiteral(
               "(%1.CAStatus = '1' OR (%1.CAStatus = '3' "
               "AND NOT EXISTS (SELECT 1 FROM tbFAAssetManager ru WHERE ru.CANum = %1.CANum AND ru.TransType IS NULL) "
               "AND NOT EXISTS (SELECT 1 FROM tbFACADetail rl WHERE rl.CANum = %1.CANum "
               "AND COALESCE(rl.RTNum, '') = '' AND COALESCE(TRIM(rl.RRtype), '') NOT IN ('', '1'))))")
        .arg(h);
}

}  // namespace fa::receiving_sql
