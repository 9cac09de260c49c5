/*
 * Checks that the program's text searches treat a typed '%', '_' or '!' as plain characters while
 * still matching names regardless of case, including letters whose upper case changes length. Each
 * search test seeds a fresh test database with the same names in several tables, runs one search,
 * and compares the sorted names it returns with a sorted expected list. The literal-search rows
 * are a cross product: every search in searches() meets every case, and each row stores the
 * search's index so the test function can look the search up again. The units search is tested
 * apart. It takes typed wildcards as a starts-with pattern and uses a seeded list that adds a
 * backslash name.
 */
#include <QTest>
#include <functional>

#include "TestDatabase.h"
#include "database/procedures/AssetList.h"
#include "masters/Suppliers.h"
#include "masters/Units.h"
#include "platform/db/LikePattern.h"
#include "services/PickStatement.h"
#include "stock/CountSheet.h"

using namespace fa;

namespace {

// The names every searched table holds: each pair differs only where a LIKE
// wildcard or the escape character would blur them; and two names whose
// letters change length in upper case (a sharp s, a ligature).
const QStringList kNames = {QStringLiteral("5% SOLUTION"), QStringLiteral("50 SOLUTION"), QStringLiteral("SET_A"),
                            QStringLiteral("SETXA"),       QStringLiteral("WOW!"),        QStringLiteral("WOW"),
                            QStringLiteral("Straße"),      QStringLiteral("ﬁlter paper")};

// Sorting here makes every comparison independent of the row order a search or backend returns,
// which is why each test sorts its expected list too.
QStringList column(const RowSet& rows, const QString& name) {
    QStringList values;
    for (int i = 0; i < rows.size(); ++i) values << rows.text(i, name);
    values.sort();
    return values;
}

using Search = std::function<QStringList(Database&, const QString&)>;

// The searches of the program that take typed text into a LIKE as text to
// find (the units window's search alone takes it as a pattern).
const QList<QPair<QString, Search>>& searches() {
    // A function-local static is built once; the index stored in each data row refers into this
    // fixed order, so the list must not change between the data and test functions.
    static const QList<QPair<QString, Search>> list = {
        {QStringLiteral("code or name search"),
         [](Database& db, const QString& text) {
             return column(db.call(QStringLiteral("spFA_SearchUOM"), {text}), QStringLiteral("UnitofMeasure"));
         }},
        {QStringLiteral("item search"),
         [](Database& db, const QString& text) {
             // Only the first of the four arguments carries the typed text; the other three are
             // held fixed.
             return column(db.call(QStringLiteral("spFA_SearchItem"), {text, QStringLiteral("1"), QString(), QString()}),
                           QStringLiteral("ItemName"));
         }},
        {QStringLiteral("account codes"),
         [](Database& db, const QString& text) {
             return column(db.call(QStringLiteral("spFA_SearchBuildAccount"), {text}), QStringLiteral("Account"));
         }},
        {QStringLiteral("supplier list"),
         [](Database& db, const QString& text) {
             return column(suppliers::list(db, text), QStringLiteral("SupplierName"));
         }},
        {QStringLiteral("pick list"),
         [](Database& db, const QString& text) {
             // Searched with SearchStyle::Like over the unit table, so the pick list meets the
             // same names as the units stored procedure.
             PickSource source;
             source.select = QStringLiteral("SELECT UnitOfMeasure AS Name FROM tbFAUnitOfMeasure");
             source.keyColumn = QStringLiteral("UnitOfMeasure");
             return column(runPickSource(db, source, SearchStyle::Like, text, {}, {}), QStringLiteral("Name"));
         }},
        {QStringLiteral("count sheet"),
         [](Database& db, const QString& text) { return column(count_sheet::items(db, text), QStringLiteral("item")); }},
        {QStringLiteral("asset list"),
         [](Database& db, const QString& text) {
             AssetListFilter filter;
             filter.text = text;
             // The fixed date means every run calls the asset list with the same arguments.
             return column(assetListRows(db, filter, {}, {}, 0, QDate(2025, 1, 15)), QStringLiteral("ItemName"));
         }},
    };
    return list;
}

}  // namespace

// A '%', '_' or '!' typed into a search is a character to find, in every
// search alike; plain text still finds every name that holds it, in any case,
// on both backends alike: "STRASSE" finds "Straße", "FILTER" finds "ﬁlter".
// The units window's search is the one exception: its typed wildcards act as
// such.
class TestSearchWildcards : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function, so each data row first checks for the test backend.
    void init() { REQUIRE_TEST_BACKEND(); }

    void patternsEscapeOnlyTheirSpecialCharacters_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("literal");
        QTest::newRow("plain") << "AB c" << "AB c";
        // '%' and '_' gain a '!' before them and '!' itself is doubled, so "5%" becomes "5!%" and
        // "WOW!" becomes "WOW!!".
        QTest::newRow("percent") << "5%" << "5!%";
        QTest::newRow("underscore") << "A_B" << "A!_B";
        QTest::newRow("escape character") << "WOW!" << "WOW!!";
        // A backslash and a quote pass through unchanged: the helpers escape only what LIKE treats
        // specially, not SQL quoting.
        QTest::newRow("backslash and quote") << "a\\'b" << "a\\'b";
    }
    void patternsEscapeOnlyTheirSpecialCharacters() {
        QFETCH(QString, text);
        QFETCH(QString, literal);
        QCOMPARE(likeLiteral(text), literal);
        // For "A_B" the contains pattern is "%A!_B%" and the starts-with pattern "A!_B%".
        QCOMPARE(likeContains(text), QLatin1Char('%') + literal + QLatin1Char('%'));
        QCOMPARE(likeStartsWith(text), literal + QLatin1Char('%'));
    }

    void typedWildcardsAreLiteralInEverySearch_data() {
        QTest::addColumn<int>("search");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        // "5%" must miss "50 SOLUTION" and "SET_" must miss "SETXA", which they would match if the
        // typed characters acted as wildcards.
        const struct {
            const char* text;
            QStringList found;
        } cases[] = {
            {"5%", {"5% SOLUTION"}},
            {"SET_", {"SET_A"}},
            {"WOW!", {"WOW!"}},
            {"SET", {"SETXA", "SET_A"}},
            {"straße", {"Straße"}},
            {"STRASSE", {"Straße"}},
            {"STRAßE", {"Straße"}},
            {"ﬁl", {"ﬁlter paper"}},
            {"FILTER", {"ﬁlter paper"}},
            {"filter p", {"ﬁlter paper"}},
        };
        // Seven searches times ten cases give seventy rows, each named "search: text".
        for (int s = 0; s < searches().size(); ++s)
            for (const auto& c : cases)
                QTest::addRow("%s: %s", qPrintable(searches()[s].first), c.text)
                    << s << QString::fromUtf8(c.text) << c.found;
    }
    void typedWildcardsAreLiteralInEverySearch() {
        QFETCH(int, search);
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        TestDatabase t(false);
        // Each name goes into all five tables under an id from its position: i = 0 gives "1", with
        // prefixed keys such as 'S1', 'I1' and 'P1'. The asset row points at item 'I1' with Posted
        // set to 1.
        for (int i = 0; i < kNames.size(); ++i) {
            const Params row = {{QStringLiteral(":id"), QStringLiteral("%1").arg(i + 1)}, {QStringLiteral(":name"), kNames[i]}};
            t->exec(QStringLiteral("INSERT INTO tbFAUnitOfMeasure (UnitOfMeasureID, UnitOfMeasure) VALUES (:id, :name)"), row);
            t->exec(QStringLiteral("INSERT INTO tbFACategory (CategoryID, Category) VALUES ('A' || :id, :name)"), row);
            t->exec(QStringLiteral("INSERT INTO tbFASupplier (SupplierID, SupplierName) VALUES ('S' || :id, :name)"), row);
            t->exec(QStringLiteral("INSERT INTO tbFAMaster (ItemCode, Item, ItemType) VALUES ('I' || :id, :name, '2')"), row);
            t->exec(QStringLiteral("INSERT INTO tbFAAssetManager (RecordNumber, PropNum, ItemID, Posted) "
                                   "VALUES (CAST(:id AS INTEGER), 'P' || :id, 'I' || :id, 1)"),
                    row);
        }
        // Sorted to match column(), which sorts what the search returns.
        found.sort();
        QCOMPARE(searches()[search].second(t.db(), text), found);
    }

    // The units window lists the units whose name begins with the typed
    // pattern: '%' and '_' are wildcards ("%" lists every unit), the escape
    // character and a backslash are themselves, on both backends.
    void theUnitsSearchTakesTypedWildcards_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        // The eight shared names plus "A\B", which the backslash row needs.
        const QStringList every = kNames + QStringList{QStringLiteral("A\\B")};
        QTest::newRow("percent alone") << "%" << every;
        // An empty text and a lone '%' both list all nine names.
        QTest::newRow("nothing typed") << "" << every;
        // '%' spans "% " in "5% SOLUTION" and "0 " in "50 SOLUTION", so both match.
        QTest::newRow("percent inside") << "5%SOL" << QStringList{"5% SOLUTION", "50 SOLUTION"};
        QTest::newRow("underscore") << "SET_" << QStringList{"SETXA", "SET_A"};
        // '_' stands for the 'O' in both "WOW" and "WOW!".
        QTest::newRow("underscore in the middle") << "W_W" << QStringList{"WOW", "WOW!"};
        QTest::newRow("escape character") << "WOW!" << QStringList{"WOW!"};
        QTest::newRow("backslash") << "A\\" << QStringList{"A\\B"};
        QTest::newRow("plain text, any case") << "set" << QStringList{"SETXA", "SET_A"};
        QTest::newRow("sharp s as two letters") << "strasse" << QStringList{"Straße"};
        QTest::newRow("ligature as two letters") << "fil" << QStringList{"ﬁlter paper"};
        // No seeded name holds a 'Z', so the pattern finds nothing.
        QTest::newRow("no match") << "%Z" << QStringList{};
    }
    void theUnitsSearchTakesTypedWildcards() {
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        TestDatabase t(false);
        // Must stay equal to the data function's list; the ids here are plain numbers without
        // prefixes.
        const QStringList names = kNames + QStringList{QStringLiteral("A\\B")};
        for (int i = 0; i < names.size(); ++i)
            t->exec(QStringLiteral("INSERT INTO tbFAUnitOfMeasure (UnitOfMeasureID, UnitOfMeasure) VALUES (:id, :name)"),
                    {{QStringLiteral(":id"), QString::number(i + 1)}, {QStringLiteral(":name"), names[i]}});
        found.sort();
        QCOMPARE(column(units::list(t.db(), text), QStringLiteral("UnitOfMeasure")), found);
    }
};

QTEST_MAIN(TestSearchWildcards)
#include "tst_searchwildcards.moc"
