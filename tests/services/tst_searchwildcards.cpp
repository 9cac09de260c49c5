#include <QTest>
#include <functional>

#include "TestDatabase.h"
#include "masters/Suppliers.h"
#include "masters/Units.h"
#include "platform/db/LikePattern.h"
#include "services/PickStatement.h"
#include "stock/CountSheet.h"

using namespace fa;

namespace {

// The names every searched table holds: each pair differs only where a LIKE
// wildcard or the escape character would blur them.
const QStringList kNames = {QStringLiteral("5% SOLUTION"), QStringLiteral("50 SOLUTION"), QStringLiteral("SET_A"),
                            QStringLiteral("SETXA"), QStringLiteral("WOW!"), QStringLiteral("WOW")};

QStringList column(const RowSet& rows, const QString& name) {
    QStringList values;
    for (int i = 0; i < rows.size(); ++i) values << rows.text(i, name);
    values.sort();
    return values;
}

using Search = std::function<QStringList(Database&, const QString&)>;

// The searches of the program that take typed text into a LIKE.
const QList<QPair<QString, Search>>& searches() {
    static const QList<QPair<QString, Search>> list = {
        {QStringLiteral("code or name search"),
         [](Database& db, const QString& text) {
             return column(db.call(QStringLiteral("spFA_SearchUOM"), {text}), QStringLiteral("UnitofMeasure"));
         }},
        {QStringLiteral("item search"),
         [](Database& db, const QString& text) {
             return column(db.call(QStringLiteral("spFA_SearchItem"), {text, QStringLiteral("1"), QString(), QString()}),
                           QStringLiteral("ItemName"));
         }},
        {QStringLiteral("account codes"),
         [](Database& db, const QString& text) {
             return column(db.call(QStringLiteral("spFA_SearchBuildAccount"), {text}), QStringLiteral("Account"));
         }},
        {QStringLiteral("unit list"),
         [](Database& db, const QString& text) { return column(units::list(db, text), QStringLiteral("UnitOfMeasure")); }},
        {QStringLiteral("supplier list"),
         [](Database& db, const QString& text) {
             return column(suppliers::list(db, text), QStringLiteral("SupplierName"));
         }},
        {QStringLiteral("pick list"),
         [](Database& db, const QString& text) {
             PickSource source;
             source.select = QStringLiteral("SELECT UnitOfMeasure AS Name FROM tbFAUnitOfMeasure");
             source.keyColumn = QStringLiteral("UnitOfMeasure");
             return column(runPickSource(db, source, SearchStyle::Like, text, {}, {}), QStringLiteral("Name"));
         }},
        {QStringLiteral("count sheet"),
         [](Database& db, const QString& text) { return column(count_sheet::items(db, text), QStringLiteral("item")); }},
    };
    return list;
}

}  // namespace

// A '%', '_' or '!' typed into a search is a character to find, in every
// search alike; plain text still finds every name that holds it.
class TestSearchWildcards : public QObject {
    Q_OBJECT
private slots:
    void init() { REQUIRE_TEST_BACKEND(); }

    void patternsEscapeOnlyTheirSpecialCharacters_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("literal");
        QTest::newRow("plain") << "AB c" << "AB c";
        QTest::newRow("percent") << "5%" << "5!%";
        QTest::newRow("underscore") << "A_B" << "A!_B";
        QTest::newRow("escape character") << "WOW!" << "WOW!!";
        QTest::newRow("backslash and quote") << "a\\'b" << "a\\'b";
    }
    void patternsEscapeOnlyTheirSpecialCharacters() {
        QFETCH(QString, text);
        QFETCH(QString, literal);
        QCOMPARE(likeLiteral(text), literal);
        QCOMPARE(likeContains(text), QLatin1Char('%') + literal + QLatin1Char('%'));
        QCOMPARE(likeStartsWith(text), literal + QLatin1Char('%'));
    }

    void typedWildcardsAreLiteralInEverySearch_data() {
        QTest::addColumn<int>("search");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        const struct {
            const char* text;
            QStringList found;
        } cases[] = {
            {"5%", {"5% SOLUTION"}},
            {"SET_", {"SET_A"}},
            {"WOW!", {"WOW!"}},
            {"SET", {"SETXA", "SET_A"}},
        };
        for (int s = 0; s < searches().size(); ++s)
            for (const auto& c : cases)
                QTest::addRow("%s: %s", qPrintable(searches()[s].first), c.text)
                    << s << QString::fromLatin1(c.text) << c.found;
    }
    void typedWildcardsAreLiteralInEverySearch() {
        QFETCH(int, search);
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        TestDatabase t(false);
        for (int i = 0; i < kNames.size(); ++i) {
            const Params row = {{QStringLiteral(":id"), QStringLiteral("%1").arg(i + 1)}, {QStringLiteral(":name"), kNames[i]}};
            t->exec(QStringLiteral("INSERT INTO tbFAUnitOfMeasure (UnitOfMeasureID, UnitOfMeasure) VALUES (:id, :name)"), row);
            t->exec(QStringLiteral("INSERT INTO tbFACategory (CategoryID, Category) VALUES ('A' || :id, :name)"), row);
            t->exec(QStringLiteral("INSERT INTO tbFASupplier (SupplierID, SupplierName) VALUES ('S' || :id, :name)"), row);
            t->exec(QStringLiteral("INSERT INTO tbFAMaster (ItemCode, Item, ItemType) VALUES ('I' || :id, :name, '2')"), row);
        }
        found.sort();
        QCOMPARE(searches()[search].second(t.db(), text), found);
    }
};

QTEST_MAIN(TestSearchWildcards)
#include "tst_searchwildcards.moc"
