// The energy charts' pivots over an office of 5,000 meters (50 masters and their
// sub-meters of 20 attributes) read every month for two years: the trend screen's
// month pivot of a year, and the year screen's per-year pivot of the current and the
// earlier year, each against one plain grouped select of the same readings by
// attribute and month. Prints the statements each pivot takes and the groups both read.
// Runs on the back end that CORVANTA_TEST_BACKEND names; "--quick" for a smoke run.
// Each run times half the size and then the whole, each on a database of its own.
#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdio>

#include "common/db.h"
#include "common/text.h"
#include "energy/charts/chartdata.h"
#include "support/testdb.h"

#include "benchfloor.h"

namespace {

int g_meters = 5000;
int g_months = 24;
const QString kBenchKind = S("图表电表");
QStringList g_codes;

QString chartMonth(int i)
{
    const QDate d = QDate(2024, 1, 1).addMonths(i);
    return S("%1%2").arg(d.year()).arg(d.month(), 2, 10, QLatin1Char('0'));
}

void generateChartReadings(Db& db)
{
    g_codes.clear();
    Transaction tx(db);
    db.execute(S("INSERT INTO 表具类型列表 (表具类型) VALUES (?)"), {kBenchKind});
    QList<QVariantList> attributes;
    for (int a = 0; a < 20; ++a) {
        const QString code = S("BC%1").arg(a, 2, 10, QLatin1Char('0'));
        g_codes << code;
        attributes << QVariantList{code, S("属性%1").arg(a), a % 5 == 0 ? 1 : 0, kBenchKind};
    }
    db.insertRows(S("表具属性设置"), {S("编号"), S("属性"), S("业户表"), S("表具种类")}, attributes);
    QList<QVariantList> meters, readings;
    const int masters = qMax(1, g_meters / 100);
    for (int i = 0; i < g_meters; ++i) {
        const bool master = i < masters;
        const QString number = S("BCM-%1").arg(i, 5, 10, QLatin1Char('0'));
        meters << QVariantList{number,
                               S("32"),
                               kBenchKind,
                               g_codes[i % 20],
                               master ? QVariant() : QVariant(S("BCM-%1").arg(i % masters, 5, 10, QLatin1Char('0'))),
                               master ? 1 : 2,
                               1};
        for (int m = 0; m < g_months; ++m)
            readings << QVariantList{
                S("32"), kBenchKind, number, chartMonth(m), 100 + (i * 7 + m * 13) % 400, m % 3 == 0 ? QVariant() : QVariant(20)};
    }
    db.insertRows(S("电表设置"), {S("电表编号"), S("管理处"), S("种类"), S("属性"), S("对应总表"), S("类型"), S("状态")}, meters);
    db.insertRows(S("单元抄表信息"), {S("管理处"), S("表具种类"), S("表具编号"), S("年月"), S("耗量"), S("谷时耗量")}, readings);
    tx.commit();
    db.refreshStatistics({S("电表设置"), S("单元抄表信息"), S("表具属性设置")});
}

// The floor: the readings of the level grouped by attribute and month, one plain statement.
int pivotFloor(const QString& from, const QString& to)
{
    QSqlQuery q =
        Db::shared().exec(S("SELECT m.属性, r.年月, SUM(COALESCE(r.耗量, 0) + COALESCE(r.谷时耗量, 0)) FROM 单元抄表信息 r "
                            "JOIN 电表设置 m ON m.电表编号 = r.表具编号 "
                            "WHERE r.管理处 = ? AND r.年月 >= ? AND r.年月 <= ? AND r.表具种类 = ? AND m.类型 = ? GROUP BY m.属性, r.年月"),
                          {S("32"), from, to, kBenchKind, 2});
    int n = 0;
    double total = 0;
    while (q.next()) {
        total += q.value(2).toDouble();
        ++n;
    }
    benchmark::DoNotOptimize(total);
    return n;
}

QStringList tickedCodes()
{
    return g_codes.mid(0, 5);
}

charts::MonthPivot yearPivot(const QString& year)
{
    return charts::monthPivot(Db::shared(), S("32"), kBenchKind, 2, charts::ChartPeriod{year, S("01"), S("12")}, tickedCodes());
}

// The year screen's pivots of the current and the earlier year, as it reads them.
QList<charts::MonthPivot> yearPivots(const QString& current, const QString& earlier)
{
    return charts::yearPivots(Db::shared(), S("32"), kBenchKind, 2, {current, earlier}, S("01"), S("12"), tickedCodes());
}

void compareWithFloor()
{
    Db& db = Db::shared();
    const QString current = chartMonth(g_months - 1).left(4);
    const QString earlier = QString::number(current.toInt() - 1);
    qint64 before = db.statementCount();
    const charts::MonthPivot p = yearPivot(current);
    const qint64 monthStatements = db.statementCount() - before;
    before = db.statementCount();
    yearPivots(current, earlier);
    const qint64 yearStatements = db.statementCount() - before;
    std::printf("\n%s, %d meters, %d months: month pivot %d rows (largest %s) in %lld statements, floor %d groups; "
                "per-year pivot of two years in %lld statements, floor %d groups\n",
                TestDb::isPostgres() ? "PostgreSQL" : "SQLite", g_meters, g_months, int(p.rows.size()),
                qPrintable(p.largest.toPlainString()), monthStatements, pivotFloor(current + S("01"), current + S("12")), yearStatements,
                pivotFloor(earlier + S("01"), current + S("12")));
    benchfloor::compare(
        "month pivot of a year", [&] { benchmark::DoNotOptimize(yearPivot(current).rows.size()); },
        [&] { pivotFloor(current + S("01"), current + S("12")); }, 11, 1.5);
    benchfloor::compare(
        "per-year pivot of two years",
        [&] { benchmark::DoNotOptimize(yearPivots(current, earlier).size()); },
        [&] { pivotFloor(earlier + S("01"), current + S("12")); }, 11, 1.5);
}

void BM_MonthPivot(benchmark::State& state)
{
    const QString current = chartMonth(g_months - 1).left(4);
    for (auto _ : state) benchmark::DoNotOptimize(yearPivot(current).rows.size());
}
BENCHMARK(BM_MonthPivot)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    benchfloor::takeQuickFlag(argc, argv);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Half the size and then the whole, each on a database of its own.
    for (const int part : {2, 1}) {
        g_meters = benchfloor::sized(5000, 100) / part;
        g_months = benchfloor::sized(24, 24);
        TestDb db;
        generateChartReadings(Db::shared());
        if (part == 1) benchmark::RunSpecifiedBenchmarks();
        compareWithFloor();
    }
    benchmark::Shutdown();
    return 0;
}
