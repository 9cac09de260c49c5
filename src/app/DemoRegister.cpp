#include "app/DemoRegister.h"

#include <QHash>
#include <QLocale>
#include <QRandomGenerator>
#include <QVector>
#include <algorithm>

#include "acknowledgement/AssetPosting.h"
#include "acknowledgement/DepreciationPreview.h"
#include "core/Decimal.h"
#include "core/clsProgramSetting.h"
#include "core/RuntimeState.h"
#include "platform/db/Database.h"
#include "platform/db/DateText.h"
#include "register/AssetRepairs.h"
#include "register/AssetTransfers.h"
#include "services/PropertyTags.h"
#include "stock/CountSheet.h"

namespace fa::demo_register {

namespace {

// The same seed gives every new demo database the same register.
constexpr quint32 kSeed = 20260101;

struct Item {
    QString id, name, account, major, cost;
};

struct Account {
    QString life;
    bool nonDepreciable = false;
};

QString boxDate(const QDate& day) { return day.toString(QStringLiteral("MM/dd/yyyy")); }

template <typename T>
const T& pick(QRandomGenerator& random, const QVector<T>& list) {
    return list.at(int(random.bounded(quint32(list.size()))));
}

QVector<Item> fixedAssetItems(Database& db) {
    const RowSet rows = db.query(QStringLiteral(
        "SELECT ItemCode, Item, AcctCode, MajorCode, UnitCost FROM tbFAMaster "
        "WHERE ItemType = '1' AND Active = 1 AND AcctCode IS NOT NULL AND UnitCost > 0 ORDER BY ItemCode"));
    QVector<Item> items;
    for (int i = 0; i < rows.size(); ++i)
        items.append({rows.text(i, 0).trimmed(), rows.text(i, 1).trimmed(), rows.text(i, 2).trimmed(),
                      rows.text(i, 3).trimmed(), Decimal::fromDatabase(rows.value(i, 4), 2).format(2, true)});
    return items;
}

QHash<QString, Account> accounts(Database& db) {
    const RowSet rows = db.query(QStringLiteral("SELECT CategoryID, Life, NonDepreciable FROM tbFACategory"));
    QHash<QString, Account> result;
    for (int i = 0; i < rows.size(); ++i)
        result.insert(rows.text(i, 0).trimmed(),
                      {Decimal::fromDatabase(rows.value(i, 1), 2).format(2, false), rows.value(i, 2).toInt() != 0});
    return result;
}

QStringList column(Database& db, const QString& sql) {
    const RowSet rows = db.query(sql);
    QStringList values;
    for (int i = 0; i < rows.size(); ++i) values << rows.text(i, 0).trimmed();
    return values;
}

// A department as the pickers and reports know it (vw_department), with its
// active sections and its employees.
struct Department {
    QString id;
    QVector<QString> sections;
    QVector<QString> employees;
};

// The departments that have sections and employees, by code: an asset drawn
// into one of them gets a section and an accountable employee of its own
// department.
QVector<Department> departmentsWithStaff(Database& db) {
    QVector<Department> all;
    QHash<QString, qsizetype> at;
    const RowSet depts = db.query(QStringLiteral("SELECT Code FROM vw_department ORDER BY Code"));
    for (int i = 0; i < depts.size(); ++i) {
        at.insert(depts.text(i, 0).trimmed(), all.size());
        all.append({depts.text(i, 0).trimmed(), {}, {}});
    }
    const RowSet sections =
        db.query(QStringLiteral("SELECT DeptID, PDeptID FROM tbFADepartment WHERE Status = 1 ORDER BY DeptID"));
    for (int i = 0; i < sections.size(); ++i) {
        const auto own = at.constFind(sections.text(i, 1).trimmed());
        if (own != at.constEnd()) all[*own].sections << sections.text(i, 0).trimmed();
    }
    const RowSet staff = db.query(QStringLiteral("SELECT EmpNum, DepartmentCode FROM tbEmployee ORDER BY EmpNum"));
    for (int i = 0; i < staff.size(); ++i) {
        const auto own = at.constFind(staff.text(i, 1).trimmed());
        if (own != at.constEnd()) all[*own].employees << staff.text(i, 0).trimmed();
    }
    QVector<Department> staffed;
    for (const Department& d : all)
        if (!d.sections.isEmpty() && !d.employees.isEmpty()) staffed.append(d);
    return staffed;
}

}  // namespace

tags::TagSettings tagSettings() {
    tags::TagSettings settings = tags::TagSettings::fromRuntime();
    clsProgramSetting program;
    program.LoadProgamSetting();
    settings.assetWide = program.CanAccess(QStringLiteral("19"));
    settings.padded = program.CanAccess(QStringLiteral("36"));
    settings.yearly = program.CanAccess(QStringLiteral("39"));
    return settings;
}

void build(Database& db, const QString& userId, const QDate& today) {
    Transaction tx(db);
    QRandomGenerator random(kSeed);

    const QVector<Item> items = fixedAssetItems(db);
    const QHash<QString, Account> accountOf = accounts(db);
    const QVector<Department> departments = departmentsWithStaff(db);
    const QVector<QString> suppliers =
        column(db, QStringLiteral("SELECT SupplierID FROM tbFASupplier ORDER BY SupplierID"));
    if (items.isEmpty() || departments.isEmpty() || suppliers.isEmpty())
        throw DbError(QStringLiteral("The demo register needs the demo items, departments, suppliers and employees."));
    // Repairs in house go to the department of the biomedical engineering section.
    const QStringList repairShops = column(
        db, QStringLiteral("SELECT PDeptID FROM tbFADepartment WHERE Department = 'BIOMEDICAL ENGINEERING'"));
    const QString repairShop = repairShops.isEmpty() ? departments.first().id : repairShops.first();

    const tags::TagSettings tagRules = tagSettings();

    QDate firstAcquired = today;
    for (int n = 0; n < kAssets; ++n) {
        const Item& item = pick(random, items);
        asset_posting::Entry e;
        e.kind = asset_posting::Kind::Manual;
        e.itemId = item.id;
        e.itemName = item.name;
        e.accountCode = item.account;
        e.majorCode = item.major;
        const Department& department = pick(random, departments);
        e.deptId = department.id;
        e.sectionId = pick(random, department.sections);
        e.empId = pick(random, department.employees);
        e.supplierId = pick(random, suppliers);
        e.invoiceNum = QStringLiteral("SI-%1").arg(10000 + n);
        e.serial = QStringLiteral("SN%1").arg(random.bounded(100000u, 999999u));
        e.unitCost = item.cost;

        // Acquired from two months to six years ago, under a warranty of one
        // to three years; every fifteenth asset's warranty ends within the
        // next few weeks, so the warranty alert has something to show.
        QDate acquired, warrantyEnd;
        if (n % 15 == 0) {
            warrantyEnd = today.addDays(random.bounded(0, 25));
            acquired = warrantyEnd.addYears(-1);
        } else {
            acquired = today.addDays(-random.bounded(60, 6 * 365));
            warrantyEnd = acquired.addYears(random.bounded(1, 4));
        }
        firstAcquired = std::min(firstAcquired, acquired);
        e.dateAcquired = boxDate(acquired);
        e.warrantyStart = boxDate(acquired);
        e.warrantyEnd = boxDate(warrantyEnd);

        const Account account = accountOf.value(item.account);
        e.life = account.life;
        const DepreciationFigures figures =
            computeDepreciation({account.life, QString(), e.unitCost, e.dateAcquired, account.nonDepreciable, today});
        if (!figures.error.isEmpty()) throw DbError(figures.error);
        e.salvage = figures.salvage.value_or(QStringLiteral("0"));
        e.monthly = figures.monthly.value_or(QString());
        e.dateFullyDepreciated = figures.dateFullyDepreciated.value_or(QString());

        e.propertyNumber =
            tags::nextTag(db, {e.accountCode, e.deptId, e.dateAcquired, e.itemId, QString()}, tagRules, today);
        asset_posting::post(db, e, userId, today);

        if (n % 10 == 3) {
            AssetTransfers::Transfer t;
            t.propNum = e.propertyNumber;
            t.deptFrom = e.deptId;
            t.empFrom = e.empId;
            const Department* to = nullptr;
            do to = &pick(random, departments);
            while (to->id == e.deptId && departments.size() > 1);
            t.deptTo = to->id;
            t.sectionId = pick(random, to->sections);
            t.empTo = pick(random, to->employees);
            t.transferDate = acquired.addDays(random.bounded(qint64(1), qMax<qint64>(2, acquired.daysTo(today))));
            t.reason = QStringLiteral("Reassigned to the receiving department");
            t.userId = userId;
            t.today = t.transferDate;
            AssetTransfers::postTransfer(db, t);
        } else if (n % 20 == 7) {
            AssetRepairs::Repair r;
            r.propNum = e.propertyNumber;
            r.deptFrom = e.deptId;
            r.empFrom = e.empId;
            r.type = AssetRepairs::RepairType::InHouse;
            r.repairedBy = repairShop;
            r.postedDate = today.addDays(-random.bounded(0, 30));
            r.findings = QStringLiteral("Does not power on");
            r.remarks = QStringLiteral("For checking by biomedical engineering");
            r.userId = userId;
            r.today = r.postedDate;
            AssetRepairs::postRepair(db, r);
        }
    }

    // Spare parts and materials counted into stock.
    QVector<count_sheet::Row> counts;
    const RowSet parts = count_sheet::items(db, QString());
    for (int i = 0; i < parts.size(); ++i)
        counts.append({parts.text(i, QStringLiteral("ItemID")), QString::number(random.bounded(5, 61))});
    count_sheet::save(db, counts, userId, today, QLocale::c());

    // The depreciation of every month from the first acquisition's through
    // the current one, each period as the depreciation expense print
    // generates it: the depreciation reports and the lapsing summary of any
    // year of the register print rows.
    for (QDate month(firstAcquired.year(), firstAcquired.month(), 1); month <= today; month = month.addMonths(1))
        db.call(QStringLiteral("spFA_Report_MonthlyDepreciation"), {month.toString(QStringLiteral("yyyyMM"))});
    tx.commit();
}

namespace {

bool due(Database& db) {
    return db.scalar(QStringLiteral("SELECT Due FROM tbFADemoRegister WHERE DemoRow = 1")).toInt() == 1;
}

}  // namespace

bool buildIfDue(Database& db) {
    // Every later start reads the mark and goes on.
    if (!due(db)) return false;
    Transaction tx(db);
    // Another workstation starting at the same moment holds the mark while
    // it builds the register (SQLite: the whole database), a few seconds:
    // this one waits for it and finds the mark cleared.
    db.lockForUpdate(QStringLiteral("tbFADemoRegister"), QStringLiteral("DemoRow = 1"));
    if (!due(db)) return false;
    // Built once: a register that has rows is never added to.
    const bool empty = db.query(QStringLiteral("SELECT RecordNumber FROM tbFAAssetManager LIMIT 1")).isEmpty();
    if (empty) build(db, runtime().gEmployeeCode, datetext::fromStored(db.serverNow()).date());
    db.exec(QStringLiteral("UPDATE tbFADemoRegister SET Due = 0 WHERE DemoRow = 1"));
    tx.commit();
    return empty;
}

}  // namespace fa::demo_register
