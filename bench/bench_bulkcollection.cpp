// The bulk collection on a mall of 3,000 owner households in one office: the list of
// the office's open receivables of one fee item (24 months each, 72,000 rows, with
// collected rows and other items beside them), read with addresses and names; then
// the payment matched oldest month first over the whole list and its tax split.
// The floor is one plain select of the same open rows with the values the list shows;
// the run ends with both figures and their ratio. Runs on the back end that
// CORVANTA_TEST_BACKEND names; "--quick" for a smoke run.
// Each run times half the size and then the whole, each on a database of its own.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

#include "collection/bulkdata.h"
#include "collection/bulkmatching.h"
#include "common/db.h"
#include "support/testdb.h"

#include "benchfloor.h"

using namespace collection;

namespace {

int g_buildingCount = 50;
constexpr int kUnitsPerBuilding = 60;
constexpr int kMonths = 24;
const QString kOffice = QStringLiteral("BM");

void generate(Db& db)
{
    db.execute(QStringLiteral("INSERT INTO SetupSFXM (DH, XM, 对应科目) VALUES ('B1', '租金', '510101'), ('B2', '物业管理费', '510102')"));
    Transaction tx(db);
    QList<QVariantList> households;
    for (int b = 0; b < g_buildingCount; ++b) {
        const qint64 building =
            db.insert(QStringLiteral("INSERT INTO 楼表 (管理处, 楼编号, 地址1, 字1) VALUES (?, ?, ?, '座')"),
                      {kOffice, QString::number(b), QStringLiteral("B%1").arg(b, 2, 10, QLatin1Char('0'))}, QStringLiteral("L_ID"));
        for (int u = 0; u < kUnitsPerBuilding; ++u) {
            const qint64 unit = db.insert(QStringLiteral("INSERT INTO 室表 (L_ID, 室) VALUES (?, ?)"),
                                          {building, QStringLiteral("%1").arg(u + 101)}, QStringLiteral("S_ID"));
            households << QVariantList{unit, QStringLiteral("业主%1-%2").arg(b).arg(u)};
        }
    }
    db.insertRows(QStringLiteral("业主表"), {QStringLiteral("S_ID"), QStringLiteral("姓名")}, households);
    const QStringList cols{QStringLiteral("ZJ_LX"), QStringLiteral("ZJ_CNY"), QStringLiteral("ZJ_JE"), QStringLiteral("ZH_ID"),
                           QStringLiteral("ZJ_SKRQ")};
    const QVariant noDate{QMetaType(QMetaType::QString)};
    const QVariant paid = dateTimeParam(QDateTime(QDate(2020, 1, 1), QTime(9, 0)));
    QList<QVariantList> rows;
    QSqlQuery h = db.exec(QStringLiteral("SELECT ZH_ID FROM 业主表"));
    while (h.next()) {
        const qint64 zh = h.value(0).toLongLong();
        for (int m = 0; m < kMonths + 12; ++m) {
            const QString month = QStringLiteral("%1%2").arg(2020 + m / 12).arg(m % 12 + 1, 2, 10, QLatin1Char('0'));
            rows << QVariantList{QStringLiteral("B2"), month, QStringLiteral("126.50"), zh, m < 12 ? paid : noDate};
            rows << QVariantList{QStringLiteral("B1"), month, QStringLiteral("3000"), zh, noDate};
        }
    }
    h.finish();
    db.insertRows(QStringLiteral("WYZJ"), cols, rows);
    tx.commit();
    db.refreshStatistics({QStringLiteral("WYZJ"), QStringLiteral("业主表"), QStringLiteral("室表"), QStringLiteral("楼表")});
}

BulkListQuery query()
{
    BulkListQuery q;
    q.office = kOffice;
    q.itemCode = QStringLiteral("B2");
    return q;
}

// The floor: the same open rows of the item with what the list's columns show (the
// household's address as the list composes it from the building's parts and the room,
// its name, the item's name and account, the month, the amount and the contract), in
// the list's order.
int plainQuery()
{
    QSqlQuery q = Db::shared().exec(
        QStringLiteral(
            "SELECT w.ZJ_ID, COALESCE(l.地址1, '') || COALESCE(l.字1, '') || COALESCE(l.地址2, '') || COALESCE(l.字2, '') || "
            "COALESCE(l.地址3, '') || COALESCE(l.字3, '') || COALESCE(l.地址4, '') || COALESCE(l.字4, '') || COALESCE(r.室, '') || "
            "COALESCE(r.字, '') AS addr, h.姓名, s.XM, w.ZJ_CNY, w.ZJ_JE, s.对应科目, w.合同编号 FROM WYZJ w "
            "JOIN 业主表 h ON h.ZH_ID = w.ZH_ID JOIN 室表 r ON r.S_ID = h.S_ID JOIN 楼表 l ON l.L_ID = r.L_ID "
            "LEFT JOIN SetupSFXM s ON s.DH = w.ZJ_LX "
            "WHERE l.管理处 = ? AND w.ZJ_LX = 'B2' AND w.ZJ_SKRQ IS NULL ORDER BY addr, w.ZJ_CNY, w.ZJ_ID"),
        {kOffice});
    int n = 0;
    while (q.next()) {
        benchmark::DoNotOptimize(q.value(0).toLongLong());
        for (int c = 1; c < 8; ++c) benchmark::DoNotOptimize(q.value(c));
        ++n;
    }
    return n;
}

void BM_PlainQuery(benchmark::State& st)
{
    for (auto _ : st) benchmark::DoNotOptimize(plainQuery());
}
BENCHMARK(BM_PlainQuery)->Unit(benchmark::kMillisecond);

void BM_BulkList(benchmark::State& st)
{
    for (auto _ : st) benchmark::DoNotOptimize(bulkReceivables(Db::shared(), query()).size());
}
BENCHMARK(BM_BulkList)->Unit(benchmark::kMillisecond);

void BM_MatchAndSplit(benchmark::State& st)
{
    QList<ListedReceivable> list;
    for (const BulkListRow& r : bulkReceivables(Db::shared(), query())) list << r.r;
    Decimal total;
    for (const ListedReceivable& r : list) total += r.amount;
    const Decimal payment = total - Decimal(1000);
    for (auto _ : st) {
        MatchResult m = matchPayment(list, BulkMode::Automatic, payment, total);
        splitTax(m.rows, containedTax(payment, Decimal::fromText(QStringLiteral("0.06"))), Decimal::fromText(QStringLiteral("0.06")));
        benchmark::DoNotOptimize(receivableWrites(m.rows).updates.size());
    }
}
BENCHMARK(BM_MatchAndSplit)->Unit(benchmark::kMillisecond);

void compareWithFloor()
{
    const int n = int(bulkReceivables(Db::shared(), query()).size());
    std::printf("\n%s, %d households, %d rows in the floor:\n", TestDb::isPostgres() ? "PostgreSQL" : "SQLite",
                g_buildingCount * kUnitsPerBuilding, plainQuery());
    benchfloor::compare(
        qPrintable(QStringLiteral("bulk collection list (%1 rows)").arg(n)), [] { bulkReceivables(Db::shared(), query()); },
        [] { plainQuery(); }, 11, 1.5);
}

} // namespace

int main(int argc, char** argv)
{
    benchfloor::takeQuickFlag(argc, argv);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Half the size and then the whole, each on a database of its own.
    for (const int part : {2, 1}) {
        g_buildingCount = benchfloor::sized(50, 2) / part;
        TestDb db;
        generate(Db::shared());
        if (part == 1) benchmark::RunSpecifiedBenchmarks();
        compareWithFloor();
    }
    benchmark::Shutdown();
    return 0;
}
