// Attribute numbers on a database without demo rows: the first is 0001, numbers
// run over every kind, a number stored without a serial is stepped over, and two
// users adding at once never share one.
#include <QtTest/QtTest>

#include "common/db.h"
#include "common/text.h"
#include "energy/meterkinds.h"
#include "support/savers.h"
#include "support/testdb.h"

// Runs attribute numbering on one real database that both tests share, created before the first
// and dropped after the last. Qt Test calls the slots in declaration order, so the exact numbers
// expected first hold because nothing has added an attribute yet. The two-user test counts
// distinct lines instead, and so does not depend on where numbering stands.
class TestMeterNumbers : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void initTestCase() { m_db = std::make_unique<TestDb>(false); }
    void cleanupTestCase() { m_db.reset(); }

    void attributeNumbersRunOverAllKinds()
    {
        Db& db = Db::shared();
        QCOMPARE(energy::addMeterAttribute(db, S("电表"), S("一"), false).number, S("0001"));
        for (int i = 2; i <= 5; ++i) energy::addMeterAttribute(db, S("电表"), S("属性"), false);
        // The loop has used 0002 to 0005, so the first attribute of another kind continues with
        // 0006.
        const energy::MeterAttribute water = energy::addMeterAttribute(db, S("水表"), S(" 带空格 "), true);
        QCOMPARE(water.number, S("0006"));
        QCOMPARE(water.itemText(), S("0006  带空格 [租户用]"));
        QCOMPARE(energy::meterAttributes(db, S("水表")).value(0).name, S(" 带空格 "));
        // Takes 0007 by hand, so the next add must look at the stored numbers to reach 0008.
        db.execute(S("INSERT INTO 表具属性设置 (编号, 属性, 业户表, 表具种类) VALUES ('0007', '手工', 0, '水表')"));
        QCOMPARE(energy::addMeterAttribute(db, S("水表"), S("下一个"), false).number, S("0008"));
        try {
            energy::addMeterAttribute(db, S("水表"), S("   "), false);
            QFAIL("a blank name was stored");
        } catch (const DbError& e) {
            QCOMPARE(e.text(), S("请输入属性"));
        }
    }

    void twoUsersAddingAttributes()
    {
        SaverRun run({{S("meterattributes"), S("10")}, {S("meterattributes"), S("10")}});
        QVERIFY2(run.go(), qPrintable(run.diagnostics()));
        const QStringList ok = run.linesStarting(S("ok"));
        QCOMPARE(ok.size(), 20);
        // The set drops equal lines, so a repeated line would leave fewer than 20.
        QCOMPARE(QSet<QString>(ok.begin(), ok.end()).size(), 20);
    }
};

QTEST_MAIN(TestMeterNumbers)
#include "tst_meternumbers.moc"
