// The front desk's read of one payer's open receivables: a contract with 10,000 open
// rows among 60,000 rows of other contracts, read with its fee items and notes in two
// statements, in both orders; the same for a household. The floor is one plain indexed
// select of the same rows with what the grid shows; the run ends with both figures and their ratio.
// Runs on the back end that CORVANTA_TEST_BACKEND names; "--quick" for a smoke run.
// Each run times half the size and then the whole, each on a database of its own.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

#include "collection/frontdesk.h"
#include "collection/openreceivables.h"
#include "common/db.h"
#include "support/testdb.h"

#include "benchfloor.h"

using namespace collection;

namespace {

int g_openRows = 10000;
int g_otherContracts = 300;
constexpr int kRowsPerOther = 200;
const QString kContract = QStringLiteral("HT-BENCH-0001");
constexpr qint64 kHousehold = 424242;

void generate(Db& db)
{
    db.execute(QStringLiteral("INSERT INTO SetupSFXM (DH, XM, 对应科目) VALUES ('B1', '租金', '510101'), ('B2', '物业管理费', '510102'), "
                              "('B3', '电费', '510103'), ('B4', '水费', '510104')"));
    Transaction tx(db);
    const QStringList cols{QStringLiteral("ZJ_LX"), QStringLiteral("ZJ_CNY"),     QStringLiteral("ZJ_JE"),    QStringLiteral("合同编号"),
                           QStringLiteral("ZH_ID"), QStringLiteral("收费时段ID"), QStringLiteral("日期范围"), QStringLiteral("ZJ_SKRQ")};
    QList<QVariantList> rows;
    auto monthOf = [](int i) { return QStringLiteral("%1%2").arg(1990 + i / 12).arg(i % 12 + 1, 2, 10, QLatin1Char('0')); };
    const QVariant noText{QMetaType(QMetaType::QString)};
    const QVariant noId{QMetaType(QMetaType::LongLong)};
    const QVariant noDate{QMetaType(QMetaType::QString)};
    const QVariant paid = dateTimeParam(QDateTime(QDate(2020, 1, 1), QTime(9, 0)));
    for (int i = 0; i < g_openRows; ++i) {
        const QString item = QStringLiteral("B%1").arg(i % 4 + 1);
        rows << QVariantList{
            item, monthOf(i / 4), QStringLiteral("1234.50"), kContract, noId, 7, QStringLiteral("从1990-01-01至1990-01-31止"), noDate};
        rows << QVariantList{item, monthOf(i / 4), QStringLiteral("88.00"), noText, kHousehold, noId, noText, noDate};
    }
    // Collected rows of the same payers and rows of other contracts.
    for (int i = 0; i < 2000; ++i)
        rows << QVariantList{QStringLiteral("B1"), monthOf(i), QStringLiteral("10"), kContract, noId, 7, noText, paid};
    for (int c = 0; c < g_otherContracts; ++c)
        for (int i = 0; i < kRowsPerOther; ++i)
            rows << QVariantList{QStringLiteral("B1"), monthOf(i), QStringLiteral("10"), QStringLiteral("HT-O-%1").arg(c), noId, 7, noText,
                                 i % 2 ? paid : noDate};
    db.insertRows(QStringLiteral("WYZJ"), cols, rows);
    tx.commit();
    db.refreshStatistics({QStringLiteral("WYZJ"), QStringLiteral("SetupSFXM")});
}

// The floor: the payer's open rows by its index with what the grid shows of each (the
// fee item's name and account, the month, the amount, the note's parts). The grid's
// order (by item code, then month) is the client's to make: it ranks the few codes and
// months once and sorts whole numbers, where PostgreSQL's sort of two text keys over
// the rows costs more than the whole read.
int plainQuery()
{
    QSqlQuery q = Db::shared().exec(
        QStringLiteral("SELECT w.ZJ_ID, w.ZJ_LX, s.XM, s.对应科目, w.ZJ_CNY, w.ZJ_JE, w.日期范围, w.费用说明, w.备注 FROM WYZJ w "
                       "JOIN SetupSFXM s ON s.DH = w.ZJ_LX WHERE w.合同编号 = ? AND w.ZJ_SKRQ IS NULL"),
        {kContract});
    int n = 0;
    while (q.next()) {
        for (int c = 0; c < 9; ++c) benchmark::DoNotOptimize(q.value(c));
        ++n;
    }
    return n;
}

void BM_PlainQuery(benchmark::State& st)
{
    for (auto _ : st) benchmark::DoNotOptimize(plainQuery());
}
BENCHMARK(BM_PlainQuery)->Unit(benchmark::kMillisecond);

void BM_ContractOpenReceivables(benchmark::State& st)
{
    for (auto _ : st) benchmark::DoNotOptimize(openReceivables(Db::shared(), PayerKind::Contract, {kContract}).size());
}
BENCHMARK(BM_ContractOpenReceivables)->Unit(benchmark::kMillisecond);

void BM_ContractByMonth(benchmark::State& st)
{
    for (auto _ : st)
        benchmark::DoNotOptimize(openReceivables(Db::shared(), PayerKind::Contract, {kContract}, ReceivableOrder::ByMonth).size());
}
BENCHMARK(BM_ContractByMonth)->Unit(benchmark::kMillisecond);

void BM_HouseholdOpenReceivables(benchmark::State& st)
{
    for (auto _ : st) benchmark::DoNotOptimize(openReceivables(Db::shared(), PayerKind::Household, {QString::number(kHousehold)}).size());
}
BENCHMARK(BM_HouseholdOpenReceivables)->Unit(benchmark::kMillisecond);

// Loading the rows into the screen's state and ticking every due one.
void BM_LoadAndTickAll(benchmark::State& st)
{
    const QList<OpenReceivable> rows = openReceivables(Db::shared(), PayerKind::Contract, {kContract});
    for (auto _ : st) {
        FrontDeskState s;
        s.load(Payer{PayerKind::Contract, {kContract}, {}, {}}, rows);
        s.tickDue(QStringLiteral("999912"));
        benchmark::DoNotOptimize(s.tickedTotal());
    }
}
BENCHMARK(BM_LoadAndTickAll)->Unit(benchmark::kMillisecond);

void compareWithFloor()
{
    std::printf("\n%s, %d rows listed, %d in the floor:\n", TestDb::isPostgres() ? "PostgreSQL" : "SQLite",
                int(openReceivables(Db::shared(), PayerKind::Contract, {kContract}).size()), plainQuery());
    benchfloor::compare(
        qPrintable(QStringLiteral("front desk, payer with %1 open rows (2 statements)").arg(g_openRows)),
        [] { openReceivables(Db::shared(), PayerKind::Contract, {kContract}); }, [] { plainQuery(); }, 21, 1.5);
}

} // namespace

int main(int argc, char** argv)
{
    benchfloor::takeQuickFlag(argc, argv);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Half the size and then the whole, each on a database of its own.
    for (const int part : {2, 1}) {
        g_openRows = benchfloor::sized(10000, 400) / part;
        g_otherContracts = benchfloor::sized(300, 5) / part;
        TestDb db;
        generate(Db::shared());
        if (part == 1) benchmark::RunSpecifiedBenchmarks();
        compareWithFloor();
    }
    benchmark::Shutdown();
    return 0;
}
