#pragma once
#include <QString>

namespace fa::receiving_sql {

// The condition under which a receiving report's header row (alias `h`) may
// still be changed as an open report: its status is '1', or it is '3' but
// it is a report of fixed-asset items and job orders only none of whose
// units are in the register (a post whose units were deleted elsewhere, or
// a report of job orders alone, which stores no unit: it counts as unposted
// and stays '3' until the next post, cancel or save acts on it). What a
// post received of a job order is taken back by the cancel or the edit, and
// not received twice by a second post.
inline QString openForChange(const QString& h = QStringLiteral("h")) {
    return QStringLiteral(
               "(%1.CAStatus = '1' OR (%1.CAStatus = '3' "
               "AND NOT EXISTS (SELECT 1 FROM tbFAAssetManager ru WHERE ru.CANum = %1.CANum AND ru.TransType IS NULL) "
               "AND NOT EXISTS (SELECT 1 FROM tbFACADetail rl WHERE rl.CANum = %1.CANum "
               "AND COALESCE(rl.RTNum, '') = '' AND COALESCE(TRIM(rl.RRtype), '') NOT IN ('', '1', '3'))))")
        .arg(h);
}

}  // namespace fa::receiving_sql
