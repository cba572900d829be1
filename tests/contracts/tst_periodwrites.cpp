// The period rows the demo seeds store: what a seed leaves unset is NULL, an empty text
// it sets stays an empty text, and the figures and switches read back as given.
#include <QtTest/QtTest>
#include <QSqlQuery>

#include "common/db.h"
#include "contracts/periodwrites.h"
#include "support/testdb.h"

// The row is written through insertDemoPeriod and read back with plain SQL, so the check covers
// the stored columns and not another reader of the same module.
class TestPeriodWrites : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void initTestCase() { m_db = std::make_unique<TestDb>(false); }
    void cleanupTestCase() { m_db.reset(); }

    void demoRowStoresWhatIsSetAndNullForTheRest()
    {
        Db& db = Db::shared();
        contracts::DemoPeriod p;
        p.contractNo = QStringLiteral("HT-DEMO");
        p.itemCode = QStringLiteral("04");
        p.itemName = QStringLiteral("水费");
        p.start = QDate(2025, 1, 1);
        p.end = QDate(2025, 12, 31);
        p.byQuantity = true;
        p.unitPrice = Decimal::fromText(QStringLiteral("4.5"));
        // Qt binds a null QString as NULL, so this value checks that the insert tells a text that
        // was set but is empty from one never set.
        p.rentFreeMonths = QString(); // set, though empty
        p.interval = 3;
        p.yearlyTurnover = true;
        const qint64 id = contracts::insertDemoPeriod(db, p);
        // The checks below address columns by their position in this list, from 0 for 按天计费 to 11
        // for 起始日期, so a column added in the middle shifts them.
        QSqlQuery q = db.exec(QStringLiteral("SELECT 按天计费, 按数量, 单价, 减免月份, 减免天数, 固定金额, 计费间隔, 计费日期, 按年营业额提成, "
                                             "首月独立, 提成模式编号, 起始日期 FROM 合同收费标准设置 WHERE ID = ?"),
                              {id});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 0);
        QCOMPARE(q.value(1).toInt(), 1);
        QCOMPARE(Decimal::fromVariant(q.value(2)), Decimal::fromText(QStringLiteral("4.5")));
        QVERIFY(!q.value(3).isNull());
        QCOMPARE(q.value(3).toString(), QString());
        // 减免天数 was never assigned above, so it must be NULL, in contrast to 减免月份 just before it.
        QVERIFY(q.value(4).isNull());
        QVERIFY(q.value(5).isNull());
        QCOMPARE(q.value(6).toInt(), 3);
        QVERIFY(q.value(7).isNull());
        QCOMPARE(q.value(8).toInt(), 1);
        QVERIFY(q.value(9).isNull());
        QVERIFY(q.value(10).isNull());
        QCOMPARE(toDate(q.value(11)), QDate(2025, 1, 1));
    }
};

QTEST_MAIN(TestPeriodWrites)
#include "tst_periodwrites.moc"
