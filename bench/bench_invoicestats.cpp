// The invoicing statistics of one office over a month of a year of sheets: 20,000
// sheets with three lines each, 2,000 receipts exchanged for tax invoices and 500
// replacement sheets. The floor is one plain select of the same month's lines joined
// to their sheets; the run ends with both figures and their ratio. "--quick" for a
// smoke run.
// Each run times half the size and then the whole, each on a database of its own.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>

#include "common/db.h"
#include "invoicing/invoicestats.h"
#include "support/testdb.h"

#include "benchfloor.h"

namespace {

const QDate kFirst(2025, 1, 1);
int g_sheets = 20000;

void generate(Db& db)
{
    Transaction tx(db);
    db.execute(QStringLiteral("UPDATE 设置管理处 SET 对应部门代号 = 'B34' WHERE GYD_DH = '34'"));
    db.execute(QStringLiteral("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('BK1', 'SJ')"));
    QList<QVariantList> sheets;
    for (int i = 1; i <= g_sheets; ++i) {
        const QDateTime at(kFirst.addDays(i % 365), QTime(10, 0));
        QVariant exchangedTo, replaced;
        if (i % 10 == 0) exchangedTo = QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0'));
        if (i % 40 == 3) replaced = QStringLiteral("%1").arg(i - 1, 8, 10, QLatin1Char('0'));
        sheets << QVariantList{QStringLiteral("BK1"),
                               QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')),
                               QStringLiteral("B34"),
                               dateTimeParam(at),
                               QStringLiteral("付款人%1").arg(i % 300),
                               dateTimeParam(at),
                               QStringLiteral("现金"),
                               exchangedTo.isNull() ? QVariant() : dateTimeParam(at),
                               exchangedTo,
                               replaced};
    }
    db.insertRows(QStringLiteral("票据"),
                  {QStringLiteral("入库单编号"), QStringLiteral("票据编号"), QStringLiteral("开票部门编号"), QStringLiteral("开票日期"),
                   QStringLiteral("付款人"), QStringLiteral("收款日期"), QStringLiteral("收款方式"), QStringLiteral("内换日期"),
                   QStringLiteral("内换票据编号"), QStringLiteral("被换票票据编号")},
                  sheets);
    QList<QVariantList> lines;
    QSqlQuery q = db.exec(QStringLiteral("SELECT ID FROM 票据 WHERE 入库单编号 = 'BK1'"));
    while (q.next())
        for (const char* item : {"01", "02", "03"})
            lines << QVariantList{q.value(0), QString::fromLatin1(item), QStringLiteral("项目"), QStringLiteral("123.45"),
                                  QStringLiteral("6.99")};
    db.insertRows(
        QStringLiteral("票据开票数据"),
        {QStringLiteral("票据ID"), QStringLiteral("收费项目代号"), QStringLiteral("项目"), QStringLiteral("金额"), QStringLiteral("税额")},
        lines);
    tx.commit();
    db.refreshStatistics();
}

invoicing::StatsConditions month()
{
    invoicing::StatsConditions c;
    c.office = QStringLiteral("34");
    c.start = QDate(2025, 3, 1);
    c.end = QDate(2025, 3, 31);
    c.feeItems = QStringList{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")};
    c.receiptTypes = QStringList{QStringLiteral("SJ")};
    c.methods = QStringList{QStringLiteral("现金"), QStringLiteral("银行转账")};
    return c;
}

// The floor: the month's lines with their sheets and the values the grid shows, the
// sheets the statistics leave out (replaced, returned, voided) left out too, the mark of
// a receipt exchanged for a tax invoice (the number column's "(换票)") looked up as the
// statistics do, in the grid's order; nothing else joined or tested.
int plainQuery()
{
    Db& db = Db::shared();
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT p.入库单编号, p.票据编号, p.付款人, l.项目, l.摘要, l.金额, l.税额, p.开票日期, p.开票人, p.收款日期, "
                       "CASE WHEN EXISTS (SELECT 1 FROM 票据 x WHERE x.开票部门编号 = p.开票部门编号 AND x.内换日期 IS NOT NULL "
                       "AND x.内换票据编号 = p.票据编号) THEN 1 ELSE 0 END AS swapped "
                       "FROM 票据开票数据 l JOIN 票据 p ON p.ID = l.票据ID WHERE p.开票部门编号 = 'B34' "
                       "AND p.开票日期 >= ? AND p.开票日期 < ? AND p.被换票票据编号 IS NULL AND p.退票日期 IS NULL AND p.作废日期 IS NULL "
                       "ORDER BY swapped, p.入库单编号, p.票据编号, p.付款人, l.ID"),
        {dateParam(QDate(2025, 3, 1)), dateParam(QDate(2025, 4, 1))});
    int n = 0;
    while (q.next()) {
        for (int c = 0; c < 11; ++c) benchmark::DoNotOptimize(q.value(c));
        ++n;
    }
    return n;
}

void BM_PlainQuery(benchmark::State& st)
{
    for (auto _ : st) benchmark::DoNotOptimize(plainQuery());
}
BENCHMARK(BM_PlainQuery)->Unit(benchmark::kMillisecond);

void BM_InvoiceStatistics(benchmark::State& st)
{
    for (auto _ : st) benchmark::DoNotOptimize(invoicing::invoiceStatistics(Db::shared(), month()).size());
}
BENCHMARK(BM_InvoiceStatistics)->Unit(benchmark::kMillisecond);

void compareWithFloor()
{
    const int n = int(invoicing::invoiceStatistics(Db::shared(), month()).size());
    std::printf("\n%s, %d sheets:\n", TestDb::isPostgres() ? "PostgreSQL" : "SQLite", g_sheets);
    benchfloor::compare(
        qPrintable(QStringLiteral("invoicing statistics of a month (%1 lines of %2)").arg(n).arg(plainQuery())),
        [] { invoicing::invoiceStatistics(Db::shared(), month()); }, [] { plainQuery(); }, 11, 1.5);
}

} // namespace

int main(int argc, char** argv)
{
    benchfloor::takeQuickFlag(argc, argv);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Half the size and then the whole, each on a database of its own.
    for (const int part : {2, 1}) {
        g_sheets = benchfloor::sized(20000, 1000) / part;
        TestDb db(true);
        generate(Db::shared());
        if (part == 1) benchmark::RunSpecifiedBenchmarks();
        compareWithFloor();
    }
    benchmark::Shutdown();
    return 0;
}
