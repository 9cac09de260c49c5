#include "BenchData.h"

BenchDatabase::BenchDatabase() : m_db(std::make_unique<fa::Database>()) {
    fa::ConnectionSettings settings;
    settings.backend = fa::Backend::SQLite;
    settings.sqliteFolder = m_folder.path();
    settings.loadDemoData = false;
    m_db->open(settings);
}

void BenchDatabase::addItems(int count) {
    fa::Transaction t(*m_db);
    for (int a = 1; a <= 10; ++a)
        m_db->exec(QStringLiteral("INSERT INTO tbFACategory (CategoryID, Category, Active) VALUES (:id, :name, '1')"),
                   {{QStringLiteral(":id"), QStringLiteral("%1").arg(a, 2, 10, QChar(u'0'))},
                    {QStringLiteral(":name"), QStringLiteral("ACCOUNT %1").arg(a)}});
    m_db->exec(QStringLiteral("INSERT INTO tbFAUnitOfMeasure (UnitOfMeasureID, UnitOfMeasure, Status) VALUES ('1', 'UNIT', '1')"));
    for (int i = 1; i <= count; ++i)
        m_db->exec(QStringLiteral("INSERT INTO tbFAMaster (ItemCode, Item, AcctCode, MajorCode, UomID, Active, UnitCost) "
                                  "VALUES (:code, :item, :acct, :major, '1', :active, :cost)"),
                   {{QStringLiteral(":code"), QString::number(i)},
                    {QStringLiteral(":item"), QStringLiteral("BENCH ITEM NUMBER %1 WITH A LONGER NAME").arg(i)},
                    {QStringLiteral(":acct"), QStringLiteral("%1").arg(i % 10 + 1, 2, 10, QChar(u'0'))},
                    {QStringLiteral(":major"), QStringLiteral("%1").arg(i % 7 + 1, 5, 10, QChar(u'0'))},
                    {QStringLiteral(":active"), i % 13 == 0 ? 0 : 1},
                    {QStringLiteral(":cost"), QStringLiteral("%1.%2").arg(i * 37).arg(i % 100, 2, 10, QChar(u'0'))}});
    t.commit();
}
