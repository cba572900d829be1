// Owner billing by house nature: generating the receivables of 2,000 households with
// three fee registrations each over twelve months (72,000 rows) through the one
// transaction of 应收帐处理's 生成应收, beside the floor of the same rows written by one
// Db::insertRows; then making their bills merged by three months (8,000 bills in one
// transaction, the rows marked by the bills) beside the floor of one plain grouped select
// of the same sums with the same bills and marks written plainly (the grouped select
// alone is shown for reference). Timed alternately; the run ends with medians and the ratios.
// Runs on the back end that CORVANTA_TEST_BACKEND names; "--quick" for a smoke run.
// Each run times half the size and then the whole, each on a database of its own.
#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>

#include "common/db.h"
#include "ownerbilling/naturebilling.h"
#include "support/testdb.h"

#include "benchfloor.h"

namespace {

int g_households = 2000;
QList<qint64> g_ids;
QList<QVariantList> g_floorRows;
qsizetype g_generated = 0;
int g_bills = 0, g_sums = 0;
const QStringList kNatureColumns{QStringLiteral("ZH_ID"),   QStringLiteral("ZJ_LX"), QStringLiteral("ZJ_CNY"),     QStringLiteral("ZJ_JE"),
                                 QStringLiteral("FWXZ_DH"), QStringLiteral("GYD"),   QString::fromUtf8("收款人ID")};

void seedHouseholds(Db& db)
{
    Transaction tx(db);
    const qint64 building =
        db.insert(QString::fromUtf8("INSERT INTO 楼表 (管理处, 地址1, 字1) VALUES ('95', '性质', '楼')"), {}, QStringLiteral("L_ID"));
    QList<QVariantList> registrations;
    for (int i = 1; i <= g_households; ++i) {
        const qint64 sid = db.insert(QString::fromUtf8("INSERT INTO 室表 (L_ID, 室, 房屋性质) VALUES (?, ?, '01')"),
                                     {building, QStringLiteral("B%1").arg(i)}, QStringLiteral("S_ID"));
        const qint64 zh = db.insert(QString::fromUtf8("INSERT INTO 业主表 (S_ID, 姓名, 说明) VALUES (?, '户', '新进户')"), {sid},
                                    QStringLiteral("ZH_ID"));
        g_ids << zh;
        for (const char* item : {"01", "02", "04"}) registrations << QVariantList{zh, QString::fromLatin1(item), QStringLiteral("37.5"), 0};
    }
    db.insertRows(QStringLiteral("WYDJ"), {QStringLiteral("ZH_ID"), QStringLiteral("DH"), QStringLiteral("JE"), QStringLiteral("Histroy")},
                  registrations);
    tx.commit();
    db.refreshStatistics({QStringLiteral("WYDJ"), QString::fromUtf8("业主表"), QString::fromUtf8("室表")});
}

ownerbilling::NatureSelection selection()
{
    ownerbilling::NatureSelection s;
    s.office = QStringLiteral("95");
    s.first = QStringLiteral("202401");
    s.last = QStringLiteral("202412");
    s.items = QStringList{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("04")};
    s.natures = QStringList{QStringLiteral("01")};
    s.ids = g_ids;
    return s;
}

// After a reset's deletes and updates, PostgreSQL's tables hold the old row versions
// until they are vacuumed: in use its background vacuum clears them, here nothing does,
// and every round would scan and index past more of them than the last. The reset
// clears them, untimed, for the program and the floor alike.
void settleTables()
{
    if (!TestDb::isPostgres()) return;
    Db::shared().exec(QStringLiteral("VACUUM WYZJ"));
    Db::shared().exec(QStringLiteral("VACUUM HBDD"));
}

void clearRows()
{
    Db::shared().execute(QStringLiteral("DELETE FROM HBDD"));
    Db::shared().execute(QStringLiteral("DELETE FROM WYZJ"));
    settleTables();
}

void generateRows()
{
    g_generated = ownerbilling::generateByNature(Db::shared(), selection(), QDate(2025, 1, 10), QStringLiteral("admin"));
}

void floorRows()
{
    Db& db = Db::shared();
    Transaction tx(db);
    db.insertRows(QStringLiteral("WYZJ"), kNatureColumns, g_floorRows);
    tx.commit();
}

void makeFloorRows()
{
    clearRows();
    generateRows();
    QSqlQuery q = Db::shared().exec(QStringLiteral("SELECT ") + kNatureColumns.join(QStringLiteral(", ")) +
                                    QStringLiteral(" FROM WYZJ ORDER BY ZJ_ID"));
    while (q.next()) {
        QVariantList r;
        for (int c = 0; c < kNatureColumns.size(); ++c) r << q.value(c);
        r[3] = QVariant::fromValue(Decimal::fromVariant(r[3]));
        g_floorRows << r;
    }
}

void releaseBills()
{
    Db::shared().execute(QStringLiteral("UPDATE WYZJ SET HBDJHM = NULL WHERE HBDJHM IS NOT NULL"));
    Db::shared().execute(QStringLiteral("DELETE FROM HBDD"));
    settleTables();
}

void makeMergedBills()
{
    ownerbilling::BillRequest r;
    r.first = QStringLiteral("202401");
    r.last = QStringLiteral("202412");
    r.items = QStringList{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("04")};
    r.ids = g_ids;
    r.merge = 3;
    g_bills = ownerbilling::makeBills(Db::shared(), r);
}

// The floor: the same sums, by household and quarter, in one plain grouped select.
void groupedSums()
{
    QSqlQuery q =
        Db::shared().exec(QStringLiteral("SELECT ZH_ID, (CAST(ZJ_CNY AS INTEGER) - 202401) / 3, SUM(ZJ_JE) FROM WYZJ "
                                         "WHERE ZJ_CNY >= '202401' AND ZJ_CNY <= '202412' AND ZJ_LX IN ('01', '02', '04') "
                                         "AND ZJ_SKRQ IS NULL AND HBDJHM IS NULL GROUP BY ZH_ID, (CAST(ZJ_CNY AS INTEGER) - 202401) / 3"));
    int n = 0;
    while (q.next()) ++n;
    g_sums = n;
}

// The least any program could write for the same bills: the grouped sums, the bills
// inserted as one block and their rows marked by one plain statement, in one transaction.
int g_writtenBills = 0;
void writtenBills()
{
    Db& db = Db::shared();
    Transaction tx(db);
    QSqlQuery q = db.exec(QStringLiteral("SELECT ZH_ID, (CAST(ZJ_CNY AS INTEGER) - 202401) / 3, SUM(ZJ_JE) FROM WYZJ "
                                         "WHERE ZJ_CNY >= '202401' AND ZJ_CNY <= '202412' AND ZJ_LX IN ('01', '02', '04') "
                                         "AND ZJ_SKRQ IS NULL AND HBDJHM IS NULL GROUP BY ZH_ID, (CAST(ZJ_CNY AS INTEGER) - 202401) / 3"));
    QList<QVariantList> bills;
    while (q.next()) {
        const int first = 202401 + 3 * q.value(1).toInt();
        bills << QVariantList{q.value(0), QString::number(first), QString::number(first + 2),
                              QVariant::fromValue(Decimal::fromVariant(q.value(2)))};
    }
    q.finish();
    db.insertRows(QStringLiteral("HBDD"),
                  {QStringLiteral("ZH_ID"), QStringLiteral("ZJ_CNY"), QStringLiteral("ZJ_CNY1"), QStringLiteral("JinE")}, bills);
    db.execute(QStringLiteral(
        "UPDATE WYZJ SET HBDJHM = h.HB_ID FROM HBDD h WHERE h.ZH_ID = WYZJ.ZH_ID AND WYZJ.ZJ_CNY >= h.ZJ_CNY "
        "AND WYZJ.ZJ_CNY <= h.ZJ_CNY1 AND WYZJ.ZJ_LX IN ('01', '02', '04') AND WYZJ.ZJ_SKRQ IS NULL AND WYZJ.HBDJHM IS NULL"));
    tx.commit();
    g_writtenBills = int(bills.size());
}

void BM_NatureGeneration(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        clearRows();
        state.ResumeTiming();
        generateRows();
    }
    state.counters["rows"] = double(g_generated);
}
BENCHMARK(BM_NatureGeneration)->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchfloor::takeQuickFlag(argc, argv);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Half the households and then all of them, each on a database of its own.
    for (const int part : {2, 1}) {
        g_households = benchfloor::sized(2000, 40) / part;
        g_ids.clear();
        g_floorRows.clear();
        g_generated = 0;
        TestDb db;
        seedHouseholds(Db::shared());
        makeFloorRows();
        if (part == 1) benchmark::RunSpecifiedBenchmarks();
        std::printf("\n%s, %d households x 3 registrations x 12 months: program %lld rows, floor %lld rows\n",
                    TestDb::isPostgres() ? "PostgreSQL" : "SQLite", g_households, static_cast<long long>(g_generated),
                    static_cast<long long>(g_floorRows.size()));
        benchfloor::compare("generation by house nature against one insertRows", generateRows, floorRows, 5, 2, clearRows);
        clearRows();
        generateRows();
        Db::shared().refreshStatistics({QStringLiteral("WYZJ")});
        makeMergedBills();
        releaseBills();
        groupedSums();
        std::printf("bills merged by three months: program %d bills, floor %d sums\n", g_bills, g_sums);
        // The bills are writes, so their floor writes the same bills and marks (below); the
        // grouped select of the sums alone reads less than the run stores and is shown for
        // reference only.
        benchfloor::compare("merged bills against one grouped select (for reference)", makeMergedBills, groupedSums, 3, 0,
                            releaseBills);
        releaseBills();
        writtenBills();
        releaseBills();
        std::printf("bills merged by three months: program %d bills, written floor %d bills\n", g_bills, g_writtenBills);
        benchfloor::compare("merged bills against the grouped select with plain writes of the bills and marks", makeMergedBills,
                            writtenBills, 3, 2, releaseBills);
    }
    benchmark::Shutdown();
    return 0;
}
