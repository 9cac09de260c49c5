// Receiving report procedures. Purchase returns keep their rows in the same
// header and line tables (RTNum set, transType 'RET'); no receiving
// procedure ever lists them.
#include "platform/db/DateText.h"
#include "platform/db/Database.h"
#include "platform/db/Procedures.h"

namespace fa {

namespace {

const QString kReportsOnly = QStringLiteral("COALESCE(h.RTNum, '') = '' AND COALESCE(h.transType, '') <> 'RET'");

}  // namespace

// spFA_LoadCAHeader(mode, date from, date to, supplier id): the receiving
// report list, one row per report. Mode '1' gives the open reports (the
// other arguments are not read); '3' the posted and '2' the cancelled
// reports whose CADate lies in the range ("mm/dd/yyyy", the last day
// included; an empty date leaves that side open), of the supplier when one is
// given. Rows by report number.
RowSet spFA_LoadCAHeader(Database& db, const Args& a) {
    const QString mode = a.text(0).trimmed();
    if (mode != QLatin1String("1") && mode != QLatin1String("2") && mode != QLatin1String("3"))
        throw DbError(QStringLiteral("spFA_LoadCAHeader: there is no list of mode '%1'.").arg(mode));

    QString where = kReportsOnly + QStringLiteral(" AND h.CAStatus = :status");
    Params params{{QStringLiteral(":status"), mode}};
    if (mode != QLatin1String("1")) {
        const QDate from = datetext::parseDate(a.text(1).trimmed());
        const QDate to = datetext::parseDate(a.text(2).trimmed());
        if (from.isValid()) {
            where += QStringLiteral(" AND h.CADate >= :from");
            params.append({QStringLiteral(":from"), datetext::toStored(from)});
        }
        if (to.isValid()) {
            where += QStringLiteral(" AND h.CADate < :next");
            params.append({QStringLiteral(":next"), datetext::nextDayStored(to)});
        }
        const QString supplier = a.text(3).trimmed();
        if (!supplier.isEmpty()) {
            where += QStringLiteral(" AND h.SupplierID = :supplier");
            params.append({QStringLiteral(":supplier"), supplier});
        }
    }
    return db.query(
        QStringLiteral("SELECT h.CANum, h.CADate, h.IVDate, h.DRNum, h.DRDate, h.PONum, p.PODate, "
                       "h.TotalCost AS totalCost, h.Discount, h.NetCost, h.DeliveryStatusID, s.Delivery, h.Remarks, "
                       "h.WarrantyBDate, h.WarrantyEDate, h.DateReceived, h.SupplierID AS supplierID, "
                       "v.SupplierName AS supplierName, h.CAStatus, h.CAClass "
                       "FROM tbFACAHeader h "
                       "LEFT JOIN tbFAPOHeader p ON p.PONum = h.PONum "
                       "LEFT JOIN tbFADeliveryStatus s ON s.DeliveryID = h.DeliveryStatusID "
                       "LEFT JOIN vw_supplier v ON v.SupplierID = h.SupplierID "
                       "WHERE ") +
            where + QStringLiteral(" ORDER BY h.CANum"),
        params);
}
REGISTER_PROCEDURE(spFA_LoadCAHeader);

}  // namespace fa
