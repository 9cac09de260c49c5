/*
 * Plain functions that turn report and window choices into the strings and calls the reports use:
 * the kind from its strType code and back, the report file for an asset life, the search procedure
 * with its argument list, the inventory report's mode code and the message for refused choices,
 * and a fixed table of per-account window openers. Their only state is two function-local constant
 * statics built on first use. refusedInventoryChoice builds on inventoryModeCode, producing text
 * only where that function yields no code. openAccountFigures searches the opener table, checks
 * the account through the global object, then opens the registered window and hands it four
 * properties.
 */
#include "reports/AssetFigures.h"

#include <QVector>

#include "core/WindowRegistry.h"
#include "core/cls_global.h"

namespace fa::assetfigures {

// Only "2" gives BookValue; any other text, empty included, gives Depreciation, so
// kindOf(typeOf(k)) returns k for both kinds.
Kind kindOf(const QString& strType) { return strType == QLatin1String("2") ? Kind::BookValue : Kind::Depreciation; }

QString typeOf(Kind kind) { return kind == Kind::BookValue ? QStringLiteral("2") : QStringLiteral("1"); }

// Example: life "10" with BookValue gives "/BV_10Years.rpt". Because the match is on exact text, "
// 10" or "10.0" match none of the four lives and give an empty string.
QString reportFileForLife(const QString& life, Kind kind) {
    static const QStringList lives{QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("15"),
                                   QStringLiteral("25")};
    if (!lives.contains(life)) return {};
    return (kind == Kind::BookValue ? QStringLiteral("/BV_") : QStringLiteral("/Depr_")) + life +
           QStringLiteral("Years.rpt");
}

QString noReportMessage(const QString& life) {
    // A blank or whitespace-only life is reported as 0 years; any other life is shown trimmed.
    return QStringLiteral("No report exists for an account life of %1 years.")
        .arg(life.trimmed().isEmpty() ? QStringLiteral("0") : life.trimmed());
}

QString searchProcedure(Kind kind) {
    return kind == Kind::BookValue ? QStringLiteral("spFA_SearchBookValues")
                                   : QStringLiteral("spFA_SearchDepreciationValues");
}

QVariantList searchArguments(const QString& mode, const QString& accountCode, const QString& rrNumber,
                             const QString& from, const QString& to) {
    // Both modes send five values, so the procedure's argument count does not change: mode "1"
    // blanks the two dates, and any other mode blanks the RR number.
    if (mode == QLatin1String("1")) return {mode, accountCode, rrNumber, QString(), QString()};
    return {mode, accountCode, QString(), from, to};
}

QString inventoryModeCode(const InventoryChoice& c) {
    const int op = c.unitValueOperator;
    const bool validOperator = op >= 1 && op <= 5;
    // Maps operators 1 to 5 onto five consecutive codes from a base. For example, base 20 with
    // operator 3 gives "22". An operator outside 1 to 5 yields an empty code, and the print is
    // then refused.
    const auto withOperator = [&](int first) { return validOperator ? QString::number(first + op - 1) : QString(); };
    // All accounts needs all departments. Without a unit value it gives "0", or no code when an
    // acquisition date is also used. With a unit value it gives 20 to 24, or 25 to 29 when a date
    // is used too.
    if (c.allAccounts) {
        if (!c.allDepartments) return {};
        if (!c.useUnitValue) return c.useAcquisitionDate ? QString() : QStringLiteral("0");
        return withOperator(c.useAcquisitionDate ? 25 : 20);
    }
    // One account in all departments: a unit value gives 3 to 7 but cannot be combined with a
    // date; without a unit value the code is "13" with a date and "1" without.
    if (c.allDepartments) {
        if (c.useUnitValue) return c.useAcquisitionDate ? QString() : withOperator(3);
        return c.useAcquisitionDate ? QStringLiteral("13") : QStringLiteral("1");
    }
    // One account in one department accepts each combination when the operator is valid: 15 to 19
    // or 8 to 12 with a unit value, otherwise "14" or "2".
    if (c.useUnitValue) return withOperator(c.useAcquisitionDate ? 15 : 8);
    return c.useAcquisitionDate ? QStringLiteral("14") : QStringLiteral("2");
}

QString refusedInventoryChoice(const InventoryChoice& c) {
    // Only choices without a code reach the checks below, which test the flags in the same order
    // as inventoryModeCode. A choice that passes all three ends with the unit-value message, for
    // example one account in all departments with a unit value and operator 0.
    if (!inventoryModeCode(c).isEmpty()) return {};
    if (c.allAccounts && !c.allDepartments)
        return QStringLiteral("The inventory report cannot be printed for one department with all account codes. "
                              "Choose an account code as well.");
    if (c.allAccounts)
        return QStringLiteral("The inventory report cannot be printed for all account codes by acquisition date "
                              "alone. Add a unit value condition or choose an account code.");
    if (c.useUnitValue && c.useAcquisitionDate)
        return QStringLiteral("The inventory report cannot be printed for one account code in all departments with "
                              "both a unit value and acquisition dates. Choose a department or leave one condition "
                              "out.");
    return QStringLiteral("Please verify your entry in 'Unit Value' field.");
}

const QVector<AccountOpener>& accountOpeners() {
    // Built once on first call. Each of the ten account codes gets a Depreciation entry and then a
    // BookValue entry, so the table holds twenty openers, and both entries for a code use the same
    // window.
    static const QVector<AccountOpener> openers = [] {
        QVector<AccountOpener> all;
        const struct {
            const char* code;
            const char* window;
        } accounts[] = {{"12", "frmDepr_5Years"},  {"15", "frmDepr_10Years"}, {"16", "frmDepr_5Years"},
                        {"17", "frmDepr_10Years"}, {"21", "frmDepr_10Years"}, {"24", "frmDepr_5Years"},
                        {"25", "frmDepr_5Years"},  {"26", "frmDepr_5Years"},  {"29", "frmDepr_5Years"},
                        {"30", "frmDepr_10Years"}};
        for (const auto& a : accounts)
            for (Kind kind : {Kind::Depreciation, Kind::BookValue}) all.append({a.code, a.window, kind});
        return all;
    }();
    return openers;
}

bool openAccountFigures(const QString& accountCode, Kind kind, QWidget* owner) {
    for (const AccountOpener& o : accountOpeners()) {
        // The first entry matching both code and kind decides the result. A code not in the table,
        // such as "13", falls through to false without touching the global object.
        if (accountCode != QLatin1String(o.accountCode) || kind != o.kind) continue;
        cls_global& global = gGlobal();
        if (!global.Account_Found(accountCode)) return false;
        // Account() is read only after Account_Found has accepted the code.
        const QString account = global.Account();
        const QString title = kind == Kind::BookValue ? QStringLiteral("Book Values")
                                                      : QStringLiteral("Depreciation Values");
        // The window is opened free-standing with at most one instance. The lambda stores four
        // dynamic properties on it, and a null result from openRegisteredWindow becomes false.
        return openRegisteredWindow(QLatin1String(o.window), OpenAs::Free, Instances::One, owner, nullptr,
                                    [&](QWidget& w) {
                                        w.setProperty("strType", typeOf(kind));
                                        w.setProperty("AssetFigureTitle", title);
                                        w.setProperty("AccountCode", accountCode);
                                        w.setProperty("Account", account);
                                    }) != nullptr;
    }
    return false;
}

}  // namespace fa::assetfigures
