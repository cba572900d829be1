// Statistics after a generation: a run that writes many receivables leaves the planner's
// statistics of WYZJ gathered once it has committed; a small run, a rolled-back run and a
// run inside a caller's transaction (until that commits) do not pay for it; a failure to
// gather never fails the run.
#include <QtTest/QtTest>

#include "common/db.h"
#include "common/text.h"
#include "ownerbilling/naturebilling.h"
#include "support/testdb.h"

using namespace ownerbilling;

namespace {
Db& gdb()
{
    return Db::shared();
}

// A mark of WYZJ's statistics that changes each time they are gathered: PostgreSQL's
// time of the last ANALYZE of the table; SQLite's rows of sqlite_stat1 for it (none
// before the first gathering; the test empties them to see a second one).
QString statisticsMark()
{
    if (TestDb::isPostgres())
        return gdb().scalar(S("SELECT CAST(last_analyze AS TEXT) FROM pg_stat_user_tables WHERE relname = 'wyzj'")).toString();
    if (!gdb().exists(S("SELECT 1 FROM sqlite_master WHERE name = 'sqlite_stat1'"))) return {};
    return gdb().scalar(S("SELECT group_concat(idx || ':' || stat, ';') FROM sqlite_stat1 WHERE tbl = 'WYZJ'")).toString();
}

void forgetStatistics()
{
    if (!TestDb::isPostgres() && gdb().exists(S("SELECT 1 FROM sqlite_master WHERE name = 'sqlite_stat1'")))
        gdb().execute(S("DELETE FROM sqlite_stat1"));
}
} // namespace

class TestGenerationStatistics : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;
    qint64 m_building = 0;
    QList<qint64> m_households;
    int m_units = 0;

    // `count` households of nature 01, each with one registration of item 01.
    QList<qint64> households(int count)
    {
        QList<qint64> out;
        for (int i = 0; i < count; ++i) {
            const qint64 sid = gdb().insert(S("INSERT INTO 室表 (L_ID, 室, 房屋性质, S_CYBH) VALUES (?, ?, '01', 'CY')"),
                                            {m_building, QStringLiteral("G%1").arg(++m_units)}, S("S_ID"));
            const qint64 zh = gdb().insert(S("INSERT INTO 业主表 (S_ID, 姓名, 说明) VALUES (?, '业户', '新进户')"), {sid}, S("ZH_ID"));
            gdb().execute(S("INSERT INTO WYDJ (ZH_ID, DH, JE, Histroy) VALUES (?, '01', '10', 0)"), {zh});
            out << zh;
        }
        return out;
    }
    static NatureSelection selection(const QList<qint64>& ids, const char* first, const char* last)
    {
        NatureSelection s;
        s.office = S("96");
        s.first = S(first);
        s.last = S(last);
        s.natures = {S("01")};
        s.items = {S("01")};
        s.ids = ids;
        return s;
    }
    static int generate(const NatureSelection& s) { return generateByNature(gdb(), s, QDate(2030, 1, 10), S("admin")); }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>();
        m_building = gdb().insert(S("INSERT INTO 楼表 (管理处, 地址1, 字1) VALUES ('96', '统计', '楼')"), {}, S("L_ID"));
    }
    void cleanupTestCase() { m_db.reset(); }

    // Rows below the threshold: nothing gathered. 60 households over 24 months: 1,440
    // rows, gathered after the commit. Inside a caller's transaction the gathering waits
    // for its commit, and a rolled-back one gathers nothing.
    void largeRunsGatherSmallRunsDoNot()
    {
        QVERIFY(60 * 24 >= Db::kLargeWriteRows);
        const QList<qint64> many = households(60);
        const QString before = statisticsMark();

        QCOMPARE(generate(selection(many.mid(0, 5), "202001", "202012")), 60);
        QCOMPARE(statisticsMark(), before);

        QCOMPARE(generate(selection(many, "202101", "202212")), 1440);
        const QString afterLarge = statisticsMark();
        QVERIFY2(!afterLarge.isEmpty() && afterLarge != before, qPrintable(afterLarge));

        forgetStatistics();
        const QString forgotten = statisticsMark();
        if (TestDb::isPostgres()) QTest::qSleep(20); // a later ANALYZE shows a later time
        {
            Transaction outer(gdb());
            QCOMPARE(generate(selection(many, "202301", "202412")), 1440);
            QCOMPARE(statisticsMark(), forgotten); // not inside the caller's transaction
        } // rolled back
        QCOMPARE(statisticsMark(), forgotten);
        {
            Transaction outer(gdb());
            QCOMPARE(generate(selection(many, "202301", "202412")), 1440);
            outer.commit();
        }
        QVERIFY(statisticsMark() != forgotten);
    }

    // A table that cannot be analysed is logged and passed over: the caller goes on,
    // and the connection still works.
    void failureToGatherIsOnlyLogged()
    {
        if (TestDb::isPostgres()) QTest::ignoreMessage(QtWarningMsg, QRegularExpression(S("statistics not gathered")));
        gdb().statisticsAfterLargeWrite(Db::kLargeWriteRows, {S("no_such_table")});
        QCOMPARE(gdb().scalar(S("SELECT 1")).toInt(), 1);
        QCOMPARE(gdb().transactionDepth(), 0);
    }
};

QTEST_MAIN(TestGenerationStatistics)
#include "tst_generationstatistics.moc"
