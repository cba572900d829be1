// Statistics after a readings save: a large save that is also a large share of the
// readings table (the first months) leaves the planner's statistics of the table
// gathered; a month of readings added to many months of them does not pay for it.
#include <QtTest/QtTest>

#include "common/db.h"
#include "common/text.h"
#include "energy/readings.h"
#include "support/testdb.h"

namespace {

Db& sdb()
{
    return Db::shared();
}

// A mark of the readings table's statistics that changes each time they are gathered:
// PostgreSQL's time of its last ANALYZE; SQLite's rows of sqlite_stat1 for it (emptied
// by the test before each save).
QString readingStatisticsMark()
{
    if (TestDb::isPostgres())
        return sdb()
            .scalar(S("SELECT CAST(last_analyze AS TEXT) FROM pg_stat_user_tables WHERE relname = '单元抄表信息'"))
            .toString();
    if (!sdb().exists(S("SELECT 1 FROM sqlite_master WHERE name = 'sqlite_stat1'"))) return {};
    return sdb().scalar(S("SELECT group_concat(idx || ':' || stat, ';') FROM sqlite_stat1 WHERE tbl = '单元抄表信息'")).toString();
}

void forgetReadingStatistics()
{
    if (!TestDb::isPostgres() && sdb().exists(S("SELECT 1 FROM sqlite_master WHERE name = 'sqlite_stat1'")))
        sdb().execute(S("DELETE FROM sqlite_stat1"));
}

// One typed line for each of `count` master meters.
QList<energy::MeterReading> meterLinesOf(int count)
{
    QList<energy::MeterReading> lines;
    for (int i = 0; i < count; ++i) {
        energy::MeterReading m;
        m.meter = QStringLiteral("ST-%1").arg(i + 1, 5, 10, QLatin1Char('0'));
        m.last = S("100");
        m.current = S("160");
        m.multiplier = S("1");
        m.consumption = S("60");
        m.amount = S("0");
        m.bill = S("0");
        lines << m;
    }
    return lines;
}

energy::ReadingScope statisticsScope(const QString& month)
{
    return energy::ReadingScope{S("32"), S("电表"), month, S("抄表员甲")};
}

} // namespace

class TestReadingStatistics : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void initTestCase() { m_db = std::make_unique<TestDb>(); }
    void cleanupTestCase() { m_db.reset(); }

    void gatheredWhenTheSaveIsALargeShareOfTheTable()
    {
        const QList<energy::MeterReading> lines = meterLinesOf(int(Db::kLargeWriteRows));
        // The first month into an empty table: gathered once the save commits.
        forgetReadingStatistics();
        const QString before = readingStatisticsMark();
        if (TestDb::isPostgres()) QTest::qSleep(20); // a later ANALYZE shows a later time
        QCOMPARE(energy::saveMeterLines(sdb(), statisticsScope(S("203001")), lines).written, int(Db::kLargeWriteRows));
        const QString first = readingStatisticsMark();
        QVERIFY2(!first.isEmpty() && first != before, qPrintable(first));

        // Eleven more months already stored: a twelfth month is under a tenth of them.
        QList<QVariantList> rows;
        for (int m = 2; m <= 12; ++m)
            for (const energy::MeterReading& l : lines)
                rows << QVariantList{S("32"), S("电表"), QStringLiteral("2030%1").arg(m, 2, 10, QLatin1Char('0')), l.meter, 100, 160, 60};
        sdb().insertRows(S("单元抄表信息"), {S("管理处"), S("表具种类"), S("年月"), S("表具编号"), S("上月抄见数"), S("本月抄见数"), S("耗量")},
                         rows);
        forgetReadingStatistics();
        const QString stored = readingStatisticsMark();
        if (TestDb::isPostgres()) QTest::qSleep(20);
        QCOMPARE(energy::saveMeterLines(sdb(), statisticsScope(S("203101")), lines).written, int(Db::kLargeWriteRows));
        QCOMPARE(readingStatisticsMark(), stored);
    }
};

QTEST_MAIN(TestReadingStatistics)
#include "tst_readingstatistics.moc"
