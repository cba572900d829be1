// Generating the receivables of 2,000 contracts, each with one rent period of three
// years billed monthly (72,000 rows): every period through the writer the fee
// standard screen calls (its own transaction, lock, checks, delete and insert),
// beside the floor, one bulk insert of the same rows in one transaction.
// Runs on the back end that CORVANTA_TEST_BACKEND names; prints both times and their ratio.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <cstdio>

#include "common/db.h"
#include "receivables/generation.h"
#include "receivables/periodwriter.h"
#include "support/testdb.h"

using namespace receivables;

namespace {

constexpr int kContracts = 2000;
const QString kDept = QStringLiteral("0101");
QList<qint64> g_periods;
double g_bulkSeconds = 0;
double g_writerSeconds = 0;
double g_oneCommitSeconds = 0;

void seed(Db& db)
{
    Transaction tx(db);
    for (int i = 1; i <= kContracts; ++i) {
        const QString contract = QStringLiteral("HT-B%1").arg(i, 5, 10, QLatin1Char('0'));
        db.execute(QStringLiteral("INSERT INTO 合同信息 (合同编号, 客户编号, 面积) VALUES (?, ?, ?)"),
                   {contract, QStringLiteral("KH-B%1").arg(i), QStringLiteral("85.5")});
        // Every third contract pays by area and day, the others a daily rent; ten days of February free.
        const bool area = i % 3 == 0;
        g_periods << db.insert(
            QStringLiteral("INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 收费项目名称, 起始日期, 终止日期, "
                           "按天计费, 按数量, 按面积, 按抄见数, 单价, 固定金额, 说明, 减免月份, 减免天数, 计费间隔, "
                           "计费日期, 账期, 滞纳金费率, 首月独立, 按年营业额提成) "
                           "VALUES (?, '01', '租金', ?, ?, 1, 0, ?, 0, ?, ?, '商铺租金', '2', '10', 1, 1, 15, 0.5, 0, 1)"),
            {contract, QDate(2023, 1, 1), QDate(2025, 12, 31), area ? 1 : 0, area ? QStringLiteral("3.25") : QStringLiteral("0"),
             area ? QStringLiteral("0") : QStringLiteral("310")});
    }
    tx.commit();
}

void clearReceivables(Db& db)
{
    db.execute(QStringLiteral("DELETE FROM WYZJ"));
}

// The floor: the same rows, made beforehand, inserted in one transaction the way the
// back end takes them fastest (Db::insertRows, which the writer uses too).
void BM_BulkInsert(benchmark::State& state)
{
    Db& db = Db::shared();
    QList<QVariantList> values;
    for (qint64 id : g_periods) {
        const FeePeriod p = *readFeePeriod(db, id);
        for (const GeneratedRow& r : generateRows(p, 2).rows) values.append(generatedValues(p, r));
    }
    for (auto _ : state) {
        clearReceivables(db);
        QElapsedTimer t;
        t.start();
        Transaction tx(db);
        db.insertRows(QStringLiteral("WYZJ"), generatedColumns(), values);
        tx.commit();
        state.SetIterationTime(t.nsecsElapsed() / 1e9);
        g_bulkSeconds += t.nsecsElapsed() / 1e9 / double(state.max_iterations);
    }
    state.counters["rows"] = double(values.size());
}
BENCHMARK(BM_BulkInsert)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// Generation and write of every period, one call of the writer each.
void BM_GenerateAndWrite(benchmark::State& state)
{
    Db& db = Db::shared();
    qint64 rows = 0;
    for (auto _ : state) {
        clearReceivables(db);
        QElapsedTimer t;
        t.start();
        rows = 0;
        for (qint64 id : g_periods) {
            const GenerationResult r = regenerateReceivables(db, id, 2, kDept);
            if (!r.ok()) {
                std::fprintf(stderr, "refused: %s\n", qPrintable(r.message));
                std::abort();
            }
            rows += r.rowCount;
        }
        state.SetIterationTime(t.nsecsElapsed() / 1e9);
        g_writerSeconds += t.nsecsElapsed() / 1e9 / double(state.max_iterations);
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_GenerateAndWrite)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The same calls inside one outer transaction (each writer's own becomes a save point):
// the work per row without a commit per period.
void BM_GenerateAndWriteOneCommit(benchmark::State& state)
{
    Db& db = Db::shared();
    for (auto _ : state) {
        clearReceivables(db);
        QElapsedTimer t;
        t.start();
        Transaction tx(db);
        for (qint64 id : g_periods)
            if (!regenerateReceivables(db, id, 2, kDept).ok()) std::abort();
        tx.commit();
        state.SetIterationTime(t.nsecsElapsed() / 1e9);
        g_oneCommitSeconds += t.nsecsElapsed() / 1e9 / double(state.max_iterations);
    }
}
BENCHMARK(BM_GenerateAndWriteOneCommit)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    TestDb db;
    seed(Db::shared());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const char* backend = TestDb::isPostgres() ? "PostgreSQL" : "SQLite";
    if (g_bulkSeconds > 0 && g_writerSeconds > 0)
        std::printf("%s: generate and write %.0f ms, bulk insert %.0f ms, ratio %.2f (means)\n", backend, g_writerSeconds * 1000,
                    g_bulkSeconds * 1000, g_writerSeconds / g_bulkSeconds);
    if (g_bulkSeconds > 0 && g_oneCommitSeconds > 0)
        std::printf("%s: generate and write under one commit %.0f ms, ratio %.2f\n", backend, g_oneCommitSeconds * 1000,
                    g_oneCommitSeconds / g_bulkSeconds);
    return 0;
}
