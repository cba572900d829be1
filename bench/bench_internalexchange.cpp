// The internal exchange's receipt search: a month of one department's receipts among
// 60,000 issued receipts of a year and four departments, searched by date range and by
// a typed part of the payer's name; then the lines of forty receipts merged into one
// invoice. The floor is one plain select of the same receipts by department and date
// with the values the list keeps; the run ends with the figures and their ratio.
// Runs on the back end that CORVANTA_TEST_BACKEND names; "--quick" for a smoke run.
// Each run times half the size and then the whole, each on a database of its own.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

#include "common/db.h"
#include "invoicing/internalexchange.h"
#include "exchange/taxmapping.h"
#include "support/testdb.h"

#include "benchfloor.h"

using namespace invoicing::internalexchange;

namespace {

int g_receipts = 60000;
const QDate kToday(2025, 12, 31);

void generate(Db& db)
{
    Transaction tx(db);
    QList<QVariantList> rows;
    const QStringList depts{QStringLiteral("0101"), QStringLiteral("0102"), QStringLiteral("0103"), QStringLiteral("0104")};
    for (int i = 0; i < g_receipts; ++i) {
        const QDate d = kToday.addDays(-(i % 365));
        rows << QVariantList{QStringLiteral("BK%1").arg(i / 1000),
                             QStringLiteral("%1").arg(i % 1000 + 1, 8, 10, QLatin1Char('0')),
                             depts.at(i % 4),
                             dateTimeParam(QDateTime(d, QTime(10, 0))),
                             QStringLiteral("商户%1有限公司").arg(i % 500),
                             QStringLiteral("106")};
    }
    db.insertRows(QStringLiteral("票据"),
                  {QStringLiteral("入库单编号"), QStringLiteral("票据编号"), QStringLiteral("开票部门编号"), QStringLiteral("开票日期"),
                   QStringLiteral("付款人"), QStringLiteral("金额")},
                  rows);
    QList<QVariantList> lines;
    for (int i = 0; i < 40; ++i)
        for (int k = 0; k < 3; ++k)
            lines << QVariantList{QStringLiteral("BK0"),
                                  QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0')),
                                  QStringLiteral("物业管理费"),
                                  QStringLiteral("2025%1").arg(k + 1, 2, 10, QLatin1Char('0')),
                                  QStringLiteral("1"),
                                  QStringLiteral("%1").arg(100 + k),
                                  QStringLiteral("%1").arg(100 + k),
                                  QStringLiteral("02")};
    db.insertRows(QStringLiteral("票据开票数据"),
                  {QStringLiteral("入库单编号"), QStringLiteral("票据编号"), QStringLiteral("项目"), QStringLiteral("摘要"),
                   QStringLiteral("数量"), QStringLiteral("单价"), QStringLiteral("金额"), QStringLiteral("收费项目代号")},
                  lines);
    tx.commit();
    db.refreshStatistics({QStringLiteral("票据"), QStringLiteral("票据开票数据")});
}

SearchRequest month()
{
    SearchRequest s;
    s.department = QStringLiteral("0101");
    s.from = kToday.addMonths(-1);
    s.to = kToday;
    return s;
}

// The floor: the same receipts with every value the found list keeps of each (its
// number, day and payer shown, the rest kept as the row's key) and the receipt type of
// its book, in the list's order.
int plainQuery()
{
    Db& db = Db::shared();
    QSqlQuery q = db.exec(
        QStringLiteral(
            "SELECT p.ID, p.入库单编号, p.票据编号, b.票据类型编号, p.付款人, p.地址, p.税号, p.账号, p.开票日期, p.ZH_ID, p.DJ_ID, "
            "p.CW_ID, p.合同编号, p.管理处 FROM 票据 p LEFT JOIN 票据入库单 b ON b.入库单编号 = p.入库单编号 "
            "WHERE p.开票部门编号 = ? AND p.开票日期 >= ? AND p.开票日期 <= ? ORDER BY p.入库单编号, p.票据编号"),
        {QStringLiteral("0101"), dateTimeParam(QDateTime(kToday.addMonths(-1), QTime(0, 0))),
         dateTimeParam(QDateTime(kToday, QTime(23, 59)))});
    int n = 0;
    while (q.next()) {
        for (int c = 0; c < 14; ++c) benchmark::DoNotOptimize(q.value(c));
        ++n;
    }
    return n;
}

void BM_PlainQuery(benchmark::State& st)
{
    for (auto _ : st) benchmark::DoNotOptimize(plainQuery());
}
BENCHMARK(BM_PlainQuery)->Unit(benchmark::kMillisecond);

void BM_SearchMonth(benchmark::State& st)
{
    for (auto _ : st) benchmark::DoNotOptimize(findReceipts(Db::shared(), month()).size());
}
BENCHMARK(BM_SearchMonth)->Unit(benchmark::kMillisecond);

void BM_SearchPayer(benchmark::State& st)
{
    SearchRequest s = month();
    s.option = PayerOption::Payer;
    s.text = QStringLiteral("商户12");
    for (auto _ : st) benchmark::DoNotOptimize(findReceipts(Db::shared(), s).size());
}
BENCHMARK(BM_SearchPayer)->Unit(benchmark::kMillisecond);

void BM_MergeFortyReceipts(benchmark::State& st)
{
    exchange::FeeItemTaxTable taxes;
    collection::FeeItemTax t;
    t.code = QStringLiteral("02");
    t.ratePercent = Decimal(6);
    t.taxAccount = t.goodsCode = t.goodsName = QStringLiteral("x");
    taxes.setRows({t});
    for (auto _ : st) {
        QList<InvoiceLine> lines;
        for (int i = 0; i < 40; ++i)
            addToInvoice(lines, receiptLines(Db::shared(), QStringLiteral("BK0"), QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0'))),
                         taxes);
        benchmark::DoNotOptimize(lines.size());
    }
}
BENCHMARK(BM_MergeFortyReceipts)->Unit(benchmark::kMillisecond);

void compareWithFloor()
{
    const int n = int(findReceipts(Db::shared(), month()).size());
    std::printf("\n%s, %d receipts, %d in the floor:\n", TestDb::isPostgres() ? "PostgreSQL" : "SQLite", g_receipts, plainQuery());
    benchfloor::compare(
        qPrintable(QStringLiteral("receipt search of one month (%1 receipts)").arg(n)), [] { findReceipts(Db::shared(), month()); },
        [] { plainQuery(); }, 21, 1.5);
}

} // namespace

int main(int argc, char** argv)
{
    benchfloor::takeQuickFlag(argc, argv);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Half the size and then the whole, each on a database of its own.
    for (const int part : {2, 1}) {
        g_receipts = benchfloor::sized(60000, 2000) / part;
        TestDb db;
        generate(Db::shared());
        if (part == 1) benchmark::RunSpecifiedBenchmarks();
        compareWithFloor();
    }
    benchmark::Shutdown();
    return 0;
}
