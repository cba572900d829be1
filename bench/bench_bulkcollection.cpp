// The bulk collection on a mall of 3,000 owner households in one office: the list of
// the office's open receivables of one fee item (24 months each, 72,000 rows, with
// collected rows and other items beside them), read with addresses and names; then
// the payment matched oldest month first over the whole list and its tax split.
// The floor is one plain select of the same open rows; the run ends with both
// figures and their ratio. Runs on the back end that CORVANTA_TEST_BACKEND names.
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

using namespace collection;

namespace {

constexpr int kBuildings = 50;
constexpr int kUnitsPerBuilding = 60;
constexpr int kMonths = 24;
const QString kOffice = QStringLiteral("BM");

void generate(Db& db)
{
    db.execute(QStringLiteral("INSERT INTO SetupSFXM (DH, XM, 对应科目) VALUES ('B1', '租金', '510101'), ('B2', '物业管理费', '510102')"));
    Transaction tx(db);
    QList<QVariantList> households;
    for (int b = 0; b < kBuildings; ++b) {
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
    for (const char* t : {"WYZJ", "业主表", "室表", "楼表"}) db.exec(QStringLiteral("ANALYZE %1").arg(QString::fromUtf8(t)));
}

BulkListQuery query()
{
    BulkListQuery q;
    q.office = kOffice;
    q.itemCode = QStringLiteral("B2");
    return q;
}

// The floor: the same open rows of the item, nothing joined.
int plainQuery()
{
    QSqlQuery q = Db::shared().exec(QStringLiteral("SELECT ZJ_ID, ZJ_CNY, ZJ_JE FROM WYZJ WHERE ZJ_LX = 'B2' AND ZJ_SKRQ IS NULL AND "
                                                   "ZH_ID IS NOT NULL"));
    int n = 0;
    while (q.next()) {
        benchmark::DoNotOptimize(q.value(0).toLongLong());
        benchmark::DoNotOptimize(q.value(2).toString());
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
    QList<double> plain, read;
    QElapsedTimer t;
    int n = 0;
    for (int i = 0; i < 11; ++i) {
        t.start();
        plainQuery();
        plain << t.nsecsElapsed() / 1e6;
        t.start();
        n = int(bulkReceivables(Db::shared(), query()).size());
        read << t.nsecsElapsed() / 1e6;
    }
    auto median = [](QList<double> v) {
        std::sort(v.begin(), v.end());
        return v.at(v.size() / 2);
    };
    const double p = median(plain), r = median(read);
    std::printf("\nbulk list of one office (%d rows, %d households): %.2f ms, plain select %.2f ms, ratio %.2f\n", n,
                kBuildings * kUnitsPerBuilding, r, p, r / p);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    TestDb db;
    generate(Db::shared());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    compareWithFloor();
    benchmark::Shutdown();
    return 0;
}
