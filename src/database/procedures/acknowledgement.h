#pragma once

namespace fa::acknowledgement_sql {

// Whether the memorandum-receipt row `m` covers the register unit `a`: a row
// naming its record number, or a receipt of its receiving report and
// department kept by the memorandum-receipt window (those rows name no
// unit). The receipt page lists units by it, and a receipt's save checks by
// it that none of its units went on another receipt meanwhile.
inline constexpr const char* kReceiptOfUnit =
    "(m.RecordNumber = a.RecordNumber OR (m.RecordNumber IS NULL AND m.CANum = a.CANum AND m.DeptID = a.DeptID))";

}  // namespace fa::acknowledgement_sql
