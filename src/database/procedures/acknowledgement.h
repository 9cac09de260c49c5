#pragma once

namespace fa::acknowledgement_sql {

// Whether the memorandum-receipt row `m` covers the register unit `a`: a row
// naming its record number, or a receipt of its receiving report and
// department kept by the memorandum-receipt window (those rows name no
// unit). The receipt page lists units by it, and a receipt's save checks by
// it that none of its units went on another receipt meanwhile.
inline constexpr const char* kReceiptOfUnit =
    "(m.RecordNumber = a.RecordNumber OR (m.RecordNumber IS NULL AND m.CANum = a.CANum AND m.DeptID = a.DeptID))";

// The receiving lines `x` the register unit `a` may come from, as the
// receiving post stores a unit: its report, order line (none on a manual
// line) and item.
#define FA_LINES_OF_UNIT                                                                   \
    "x.CANum = a.CANum AND COALESCE(x.RTNum, '') = '' "                                    \
    "AND COALESCE(TRIM(x.POSequence), '') = COALESCE(a.PONum, '') "                        \
    "AND COALESCE(TRIM(x.ItemID), '') = COALESCE(a.ItemID, '') "

// The CADetailID of the receiving line the register unit `a` comes from
// (NULL for none): the line whose key the post stored with the unit; for a
// unit posted without it, of the lines of its report, order line and item,
// the first of the unit's department, else the first. The acknowledgement
// page takes the unit's cost from this line, and its posting checks by it
// that the unit still comes from the line the page read.
inline constexpr const char* kLineOfUnit =
    "COALESCE((SELECT MIN(x.CADetailID) FROM tbFACADetail x WHERE x.CANum = a.CANum "
    "AND COALESCE(x.RTNum, '') = '' AND x.CASequence = a.CASequence), "
    "(SELECT MIN(x.CADetailID) FROM tbFACADetail x WHERE " FA_LINES_OF_UNIT "AND x.DeptId = a.DeptID), "
    "(SELECT MIN(x.CADetailID) FROM tbFACADetail x WHERE " FA_LINES_OF_UNIT "))";

#undef FA_LINES_OF_UNIT

}  // namespace fa::acknowledgement_sql
