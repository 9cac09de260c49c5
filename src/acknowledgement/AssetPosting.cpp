#include "acknowledgement/AssetPosting.h"

#include <QLocale>

#include "acknowledgement/AssetRegister.h"
#include "core/Decimal.h"
#include "core/ValueConversion.h"
#include "core/mod_Global.h"
#include "database/procedures/acknowledgement.h"
#include "platform/db/Database.h"
#include "platform/db/DateText.h"
#include "services/PropertyTags.h"
#include "services/ReceivingStatus.h"

namespace fa::asset_posting {

namespace {

QVariant nullText() { return QVariant(QMetaType::fromType<QString>()); }

// A figure box as typed (workstation form, or plain), rounded at its
// column's scale (NUMERIC(precision, 2)); an empty box is NULL when
// `emptyIsNull`, else 0. A text that is no number stops the posting; a
// negative figure, or one its column cannot keep, is refused.
QVariant figure(const Database& db, const QString& typed, const QString& what, int precision, bool emptyIsNull) {
    const QString text = typed.trimmed();
    if (text.isEmpty()) return emptyIsNull ? QVariant(QMetaType::fromType<double>()) : QVariant(0);
    std::optional<Decimal> value = Decimal::parse(text);
    if (!value) value = Decimal::parse(text, QLocale::c());
    if (!value) throw ConversionError(QStringLiteral("Type mismatch"));
    try {
        return checkedForColumn(*value, what, Sign::NotNegative, 2, precision).toVariantForBinding(db.backend());
    } catch (const ConversionError& e) {
        throw FigureRefused(e.message());
    }
}

// The page's figures as the register row keeps them.
struct Figures {
    QVariant unitCost, life, monthly, salvage, retiredAmount;
};

Figures checkedFigures(const Database& db, const Entry& e) {
    Figures f;
    f.unitCost = figure(db, e.unitCost, QStringLiteral("Unit Cost"), kColumnPrecision, false);
    f.life = figure(db, e.life, QStringLiteral("Life Span"), 9, true);   // NUMERIC(9, 2)
    f.monthly = figure(db, e.monthly, QStringLiteral("Monthly Depreciation"), kColumnPrecision, true);
    f.salvage = figure(db, e.salvage, QStringLiteral("Salvage Value"), kColumnPrecision, false);
    f.retiredAmount = figure(db, e.retiredAmount, QStringLiteral("Retired Amount"), kColumnPrecision, false);
    return f;
}

qint64 key(const QString& recordNumber) {
    qint64 k = 0;
    if (!asset_register::recordKey(recordNumber, &k))
        throw DbError(QStringLiteral("Record number '%1' is not in the register.").arg(recordNumber.trimmed()));
    return k;
}

// What became of the receiving report of a delivered unit that is no longer
// in the register as its page loaded it, in the words the clerk is told: a
// cancelled report, an open one without units (unposted), one whose lines
// were stored anew (saved again, its unit made again by its post), or else
// the report named with the record number.
QString removedUnitText(Database& db, const Entry& e) {
    const QString report = e.loadedUnit.caNum.trimmed();
    const QString record = e.recordNumber.trimmed();
    const QString line = e.loadedUnit.lineKey.trimmed();
    const QString status = report.isEmpty() ? QString() : receiving::storedStatus(db, report);
    if (status == receiving::kStatusCancelled)
        return QStringLiteral("Receiving report %1 was cancelled on another workstation after this page loaded its "
                              "unit (Record No. %2). Nothing was posted.")
            .arg(report, record);
    if (status == receiving::kStatusOpen &&
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbFAAssetManager WHERE CANum = :ca AND TransType IS NULL"),
                  {{QStringLiteral(":ca"), report}})
                .toLongLong() == 0)
        return QStringLiteral("Receiving report %1 was unposted on another workstation after this page loaded its "
                              "unit (Record No. %2). Nothing was posted.")
            .arg(report, record);
    if (!status.isEmpty() && !line.isEmpty() &&
        db.query(QStringLiteral("SELECT 1 FROM tbFACADetail WHERE CANum = :ca AND CASequence = :line "
                                "AND COALESCE(RTNum, '') = '' LIMIT 1"),
                 {{QStringLiteral(":ca"), report}, {QStringLiteral(":line"), line}})
            .isEmpty())
        return QStringLiteral("Receiving report %1 was saved again on another workstation after this page loaded its "
                              "unit (Record No. %2); open the unit again from the list. Nothing was posted.")
            .arg(report, record);
    return QStringLiteral("Record No. %1 is no longer the unit of receiving report %2 that this page loaded. "
                          "Nothing was posted.")
        .arg(record, report);
}

// Under the register's hold, which a receiving report's cancel, unpost and
// post take too (and its save refuses while a unit of it stands): the row
// is still the unit the page loaded (its report, order line, item and the
// receiving line its figures come from; a purchase return's record is no
// unit) and waits to be acknowledged.
void checkUnitAsLoaded(Database& db, const Entry& e) {
    RowSet row;
    qint64 k = 0;
    if (asset_register::recordKey(e.recordNumber, &k))
        row = db.query(QStringLiteral("SELECT COALESCE(a.CANum, '') AS CANum, COALESCE(a.PONum, '') AS PONum, "
                                      "COALESCE(a.ItemID, '') AS ItemID, "
                                      "CASE WHEN COALESCE(a.Posted, 0) = 1 THEN 1 ELSE 0 END AS posted, "
                                      "COALESCE((SELECT l.CASequence FROM tbFACADetail l WHERE l.CADetailID = ") +
                           QLatin1String(acknowledgement_sql::kLineOfUnit) +
                           QStringLiteral("), '') AS lineKey "
                                          "FROM tbFAAssetManager a WHERE a.RecordNumber = :rec AND a.TransType IS NULL"),
                       {{QStringLiteral(":rec"), k}});
    const UnitAsLoaded& loaded = e.loadedUnit;
    auto stored = [&](const char* column) { return row.text(0, QLatin1String(column)).trimmed(); };
    const bool ofTheReport = !row.isEmpty() && stored("CANum") == loaded.caNum.trimmed();
    // An acknowledgement may give the unit another order line or item: an
    // acknowledged unit of the report is told as acknowledged.
    if (ofTheReport && row.value(0, QStringLiteral("posted")).toLongLong() == 1)
        throw UnitAcknowledgedMeanwhile(e.itemName.trimmed(), e.recordNumber.trimmed());
    if (!ofTheReport || stored("PONum") != loaded.poNum.trimmed() || stored("ItemID") != loaded.itemId.trimmed() ||
        stored("lineKey") != loaded.lineKey.trimmed())
        throw UnitRemovedMeanwhile(removedUnitText(db, e));
}

}  // namespace

QString insertAssetRecord(Database& db, const Entry& e) {
    const QString record = asset_register::nextRecordNumber(db);
    db.exec(QStringLiteral("INSERT INTO tbFAAssetManager (RecordNumber, CANum, PONum, RIVNum, ItemID, Quantity, "
                           "Cancelled, Posted, WarrantyStart, WarrantyEnd, SupplierID, IVNum, DateAcquired) "
                           "VALUES (:rec, :ca, :po, :riv, :item, 1, 0, 0, :wstart, :wend, :supp, :iv, :acquired)"),
            {{QStringLiteral(":rec"), record.toLongLong()},
             {QStringLiteral(":ca"), e.caNum.trimmed()},
             {QStringLiteral(":po"), e.poNum.trimmed()},
             {QStringLiteral(":riv"), e.rivNum.trimmed()},
             {QStringLiteral(":item"), e.itemId.trimmed()},
             {QStringLiteral(":wstart"), asset_register::storedDate(e.warrantyStart, QStringLiteral("Warranty Start"))},
             {QStringLiteral(":wend"), asset_register::storedDate(e.warrantyEnd, QStringLiteral("Warranty End"))},
             {QStringLiteral(":supp"), e.supplierId.trimmed()},
             {QStringLiteral(":iv"), e.invoiceNum.trimmed()},
             {QStringLiteral(":acquired"), asset_register::storedDate(e.dateAcquired, QStringLiteral("Date Acquired"))}});
    return record;
}

QString masterDepartmentKey(Database& db, const QString& receivingNumber, const QString& deptId,
                            const QString& itemId) {
    return db
        .scalar(QStringLiteral("SELECT KeyNum FROM tbFAMasterDepartment WHERE CANum = :ca AND DepartmentID = :dept "
                               "AND Itemcode = :item ORDER BY KeyNum LIMIT 1"),
                {{QStringLiteral(":ca"), receivingNumber}, {QStringLiteral(":dept"), deptId}, {QStringLiteral(":item"), itemId}})
        .toString();
}

void postToMasterFiles(Database& db, const QString& receivingNumber, const QString& orderLine, const QString& itemId,
                       const QString& itemName, const QString& user) {
    const QString item = itemId.trimmed();
    const RowSet lines = db.call(QStringLiteral("spFA_LoadCADetail"), {receivingNumber.trimmed()});

    // The unit's own line: its order line, else the first line of its item.
    int line = -1;
    if (!orderLine.trimmed().isEmpty())
        for (int i = 0; i < lines.size() && line < 0; ++i)
            if (lines.text(i, QStringLiteral("POSequence")).trimmed() == orderLine.trimmed()) line = i;
    for (int i = 0; i < lines.size() && line < 0; ++i)
        if (lines.text(i, QStringLiteral("ItemID")).trimmed() == item) line = i;

    // The item step, once for the unit.
    const QString uom = line >= 0 ? lines.text(line, QStringLiteral("UomID")) : QString();
    const qint64 raised =
        db.exec(QStringLiteral("UPDATE tbFAMaster SET Quantity = COALESCE(Quantity, 0) + 1 WHERE ItemCode = :item"),
                {{QStringLiteral(":item"), item}});
    if (raised == 0)
        db.call(QStringLiteral("spFA_SaveIntoMaster"), {item, itemName.trimmed(), uom, QStringLiteral("1"), user});
    if (line < 0) return;

    // The department step: the row found is the row raised.
    const QString dept = lines.text(line, QStringLiteral("DepartmentID"));
    const QString found = masterDepartmentKey(db, lines.text(line, QStringLiteral("CANum")), dept, item);
    if (!found.isEmpty()) {
        db.exec(QStringLiteral("UPDATE tbFAMasterDepartment SET Quantity = COALESCE(Quantity, 0) + 1 WHERE KeyNum = :key"),
                {{QStringLiteral(":key"), found}});
        return;
    }
    // Advanced and read in one statement, inside this transaction.
    const qint64 counter = db.call(QStringLiteral("spFA_IncrementSequence"), {QStringLiteral("4")})
                               .value(0, QStringLiteral("Sequence"))
                               .toLongLong();
    const QString newKey = numbering::lineKey(numbering::numberDate(db), counter);
    db.call(QStringLiteral("spFA_SaveIntoMasterDepartment"),
            {newKey, lines.value(line, QStringLiteral("PONum")), lines.value(line, QStringLiteral("RIVNum")),
             lines.value(line, QStringLiteral("CANum")), item, lines.value(line, QStringLiteral("DepartmentID")),
             lines.value(line, QStringLiteral("Quantity")), lines.value(line, QStringLiteral("UnitCost")),
             lines.value(line, QStringLiteral("DateReceived")), user, lines.value(line, QStringLiteral("Specification")),
             lines.value(line, QStringLiteral("WarrantyBDate")), lines.value(line, QStringLiteral("WarrantyEDate"))});
}

void updateAssetRecord(Database& db, const Entry& e, const QDate& today) {
    const Figures f = checkedFigures(db, e);
    const qint64 rows = db.exec(
        QStringLiteral("UPDATE tbFAAssetManager SET ItemID = :item, Posted = 1, TransDate = :trans, DeptID = :dept, "
                       "SectionID = :section, Location = :location, EmpID = :emp, DateAcquired = :acquired, "
                       "Remarks = :remarks, AccountCode = :account, MajorCategory = :major, WarrantyStart = :wstart, "
                       "WarrantyEnd = :wend, UnitCost = :cost, PropSerial = :serial, SupplierID = :supp, IVNum = :iv, "
                       "Life = :life, DepreMonthly = :monthly, DateFullDepre = :full, SalvageValue = :salvage, "
                       "CANum = :ca, PONum = :po, IsRetired = :retired, RetirementDate = :retiredOn, "
                       "RetiredAmount = :retiredAmt, FAStat = '0', PropNum = :prop WHERE RecordNumber = :rec"),
        {{QStringLiteral(":item"), e.itemId.trimmed()},
         {QStringLiteral(":trans"), datetext::toStored(today)},
         {QStringLiteral(":dept"), e.deptId.trimmed()},
         {QStringLiteral(":section"), e.sectionId.trimmed()},
         {QStringLiteral(":location"), e.location.trimmed()},
         {QStringLiteral(":emp"), e.empId.trimmed()},
         {QStringLiteral(":acquired"), asset_register::storedDate(e.dateAcquired, QStringLiteral("Date Acquired"))},
         {QStringLiteral(":remarks"), e.remarks.trimmed()},
         {QStringLiteral(":account"), e.accountCode.trimmed()},
         {QStringLiteral(":major"), e.majorCode.trimmed()},
         {QStringLiteral(":wstart"), asset_register::storedDate(e.warrantyStart, QStringLiteral("Warranty Start"))},
         {QStringLiteral(":wend"), asset_register::storedDate(e.warrantyEnd, QStringLiteral("Warranty End"))},
         {QStringLiteral(":cost"), f.unitCost},
         {QStringLiteral(":serial"), e.serial},
         {QStringLiteral(":supp"), e.supplierId},
         {QStringLiteral(":iv"), e.invoiceNum},
         {QStringLiteral(":life"), f.life},
         {QStringLiteral(":monthly"), f.monthly},
         {QStringLiteral(":full"), e.dateFullyDepreciated.trimmed().isEmpty()
                                       ? nullText()
                                       : asset_register::storedDate(e.dateFullyDepreciated, QStringLiteral("Depr. Date"))},
         {QStringLiteral(":salvage"), f.salvage},
         {QStringLiteral(":ca"), e.caNum},
         {QStringLiteral(":po"), e.poNum},
         {QStringLiteral(":retired"), e.retired ? 1 : 0},
         {QStringLiteral(":retiredOn"),
          asset_register::storedDate(e.retirementDate, QStringLiteral("Retirement Date"),
                                     e.retired ? asset_register::DateNeed::Required : asset_register::DateNeed::Optional)},
         {QStringLiteral(":retiredAmt"), f.retiredAmount},
         {QStringLiteral(":prop"), e.propertyNumber.trimmed()},
         {QStringLiteral(":rec"), key(e.recordNumber)}});
    // A posting that wrote no row would be reported as saved.
    if (rows != 1)
        throw DbError(QStringLiteral("Record number '%1' is not in the register.").arg(e.recordNumber.trimmed()));
}

QString storedState(Database& db, const QString& recordNumber) {
    const RowSet row = db.query(
        QStringLiteral("SELECT ItemID, Posted, DeptID, SectionID, Location, EmpID, DateAcquired, Remarks, AccountCode, "
                       "MajorCategory, WarrantyStart, WarrantyEnd, UnitCost, PropSerial, SupplierID, IVNum, Life, "
                       "DepreMonthly, DateFullDepre, SalvageValue, CANum, PONum, IsRetired, RetirementDate, "
                       "RetiredAmount, FAStat, PropNum, isRepair FROM tbFAAssetManager WHERE RecordNumber = :rec"),
        {{QStringLiteral(":rec"), key(recordNumber)}});
    if (row.isEmpty()) return {};
    // Each value marked, so that NULL and any text stay apart.
    QStringList values;
    for (int c = 0; c < row.columnCount(); ++c) {
        const QVariant v = row.value(0, c);
        values << (v.isNull() ? QStringLiteral("-") : QStringLiteral("=") + v.toString());
    }
    return values.join(QChar(0x1F));
}

void addToDepreciationLogs(Database& db, const QString& recordNumber) {
    db.call(QStringLiteral("spFA_AddAssetToDepreciationLogs"), {recordNumber.trimmed()});
}

void post(Database& db, Entry& e, const QString& user, const QDate& today) {
    // A figure the register cannot keep is refused before anything is
    // written or held.
    checkedFigures(db, e);
    // Postings hold the register first: the record number of a manual
    // posting and the master-department rows are drawn under it, and every
    // posting takes its locks in the same order.
    asset_register::holdRegister(db);
    // The row as the page loaded it: another workstation may have changed
    // it since, and under the hold nobody else changes it before this
    // posting ends.
    if (e.kind == Kind::Edit && storedState(db, e.recordNumber) != e.loadedState)
        throw AssetChangedMeanwhile(e.propertyNumber.trimmed());
    if (e.kind == Kind::DeliveredUnit) checkUnitAsLoaded(db, e);
    // The property number was checked before the posting; another
    // workstation may have stored it since. Under the hold nobody else
    // stores it before this posting ends. A manual posting's row is not
    // there yet: every row counts (its record number box may still name the
    // unit posted before it).
    const QString propertyNumber = e.propertyNumber.trimmed();
    if (!propertyNumber.isEmpty() &&
        asset_register::propertyNumberTaken(db, propertyNumber, e.kind == Kind::Manual ? QString() : e.recordNumber))
        throw PropertyNumberTaken(propertyNumber);
    if (e.kind == Kind::Manual) {
        e.recordNumber = insertAssetRecord(db, e);
        tags::advanceAccountSeries(db, e.accountCode, 1);
    }
    if (e.kind != Kind::Edit) postToMasterFiles(db, e.caNum, e.poNum, e.itemId, e.itemName, user);
    updateAssetRecord(db, e, today);
    if (e.kind != Kind::Edit) addToDepreciationLogs(db, e.recordNumber);
    else e.loadedState = storedState(db, e.recordNumber);
}

}  // namespace fa::asset_posting
