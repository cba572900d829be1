/*
 * Checks that firstUse goes through its sites in list order and returns the label of the first one
 * holding the key, or an empty string. The tables are made once for the whole run and the rows
 * only read them, so the rows do not depend on each other.
 */
#include <QtTest>

#include "common/db.h"
#include "common/usage.h"
#include "support/testdb.h"

class TestUsage : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>();
        Db& db = Db::shared();
        db.exec(db.dialect().expandTypes(QStringLiteral("CREATE TABLE 用处甲 (ID {id}, 代号 {text}, 收款日期 {date})")));
        db.exec(db.dialect().expandTypes(QStringLiteral("CREATE TABLE 用处乙 (ID {id}, 别的列 {text})")));
        // A1 has no date on purpose, so only B2 meets the condition of the third site.
        db.execute(QStringLiteral("INSERT INTO 用处甲 (代号, 收款日期) VALUES ('A1', NULL), ('B2', '2024-01-01')"));
    }
    void cleanupTestCase() { m_db.reset(); }

    void firstUseInOrder_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("what");
        QTest::newRow("held by the first site") << "A1"
                                                << "甲";
        QTest::newRow("only where the condition holds") << "B2"
                                                        << "甲收款";
        QTest::newRow("nowhere") << "C3"
                                 << "";
        QTest::newRow("blank key") << ""
                                   << "";
    }
    void firstUseInOrder()
    {
        QFETCH(QString, key);
        QFETCH(QString, what);
        // A missing table and a table without the column are passed over.
        const QList<UseSite> sites = {{"没有的表", "代号", "无"},
                                      {"用处乙", "代号", "乙"},
                                      {"用处甲", "代号", "甲收款", "收款日期 IS NOT NULL"},
                                      {"用处甲", "代号", "甲"}};
        // B2 matches both sites of 用处甲 and gets the earlier label, 甲收款; A1 fails that condition
        // and falls through to 甲.
        QCOMPARE(firstUse(Db::shared(), sites, key), what);
    }
};

QTEST_GUILESS_MAIN(TestUsage)
#include "tst_usage.moc"
