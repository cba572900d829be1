// A month's payment notices of a large mall: 2,000 notices of four receivables each
// (two meter lines sharing in master meters), loaded and drawn one per page on a
// recording printer as the print run does, and the detail list of every notice.
// Baseline: one plain query reading the same receivables. Runs on the back end that
// CORVANTA_TEST_BACKEND names; prints the times and their ratios.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>

#include "common/db.h"
#include "common/printsurface.h"
#include "notices/detaillist.h"
#include "notices/noticecontent.h"
#include "notices/noticeengine.h"
#include "notices/notices_module.h"
#include "support/testdb.h"

namespace {

constexpr int kNotices = 2000;
QList<qint64> g_ids;
double g_baseline = 0, g_print = 0, g_detail = 0;

QString S(const char* s)
{
    return QString::fromUtf8(s);
}

void seed(Db& db)
{
    for (const char* item : {"01", "E1", "W1"})
        db.execute(S("INSERT INTO SetupSFXM (DH, XM, 显示名称) VALUES (?, ?, ?)"), {S(item), S(item), S(item)});
    Transaction tx(db);
    QList<QVariantList> rows, shares;
    for (int i = 0; i < kNotices; ++i) {
        const qint64 id =
            db.insert(S("INSERT INTO 收费通知单信息 (合同编号, 单据年月, 本月应收, 格式) VALUES (?, '202405', 1000, 'bench')"),
                      {QStringLiteral("HT%1").arg(i)}, S("ID"));
        g_ids << id;
        const QString meter = QStringLiteral("M%1").arg(i);
        rows << QVariantList{id, S("01"), S("202405"), QVariant::fromValue(Decimal(800)), QVariant(), QVariant(), QVariant()};
        rows << QVariantList{id,
                             S("E1"),
                             S("202405"),
                             QVariant::fromValue(Decimal(150)),
                             meter,
                             QVariant::fromValue(Decimal(120)),
                             QVariant::fromValue(Decimal::fromText(S("0.789")))};
        rows << QVariantList{id,
                             S("W1"),
                             S("202405"),
                             QVariant::fromValue(Decimal(40)),
                             meter + S("W"),
                             QVariant::fromValue(Decimal(12)),
                             QVariant::fromValue(Decimal(3))};
        rows << QVariantList{id, S("W1"), S("202404"), QVariant::fromValue(Decimal(10)), QVariant(), QVariant(), QVariant()};
        shares << QVariantList{QStringLiteral("Z%1").arg(i / 20), meter, S("202405"), QVariant::fromValue(Decimal(5))};
    }
    db.insertRows(S("WYZJ"), {S("收费通知ID"), S("ZJ_LX"), S("ZJ_CNY"), S("ZJ_JE"), S("表具编号"), S("实耗数"), S("单价")}, rows);
    db.insertRows(S("差额分摊"), {S("总表编号"), S("表具编号"), S("年月"), S("分摊金额")}, shares);
    tx.commit();
}

void BM_PlainQuery(benchmark::State& state)
{
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        QSqlQuery q = Db::shared().exec(S("SELECT w.收费通知ID, w.ZJ_LX, w.ZJ_CNY, w.ZJ_JE, w.表具编号, w.实耗数, w.单价 FROM WYZJ w "
                                          "WHERE w.收费通知ID IS NOT NULL ORDER BY w.收费通知ID, w.ZJ_LX"));
        Decimal sum;
        while (q.next()) sum += Decimal::fromVariant(q.value(3));
        benchmark::DoNotOptimize(sum);
        state.SetIterationTime(t.nsecsElapsed() / 1e9);
        g_baseline += t.nsecsElapsed() / 1e9 / double(state.max_iterations);
    }
}
BENCHMARK(BM_PlainQuery)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The print run: per notice its data load and its page.
void BM_PrintRun(benchmark::State& state)
{
    const QList<NoticeLayoutRecord> layout = demoNoticeLayout();
    noticeprint::Context context;
    context.itemEntries = {S("01 租金")};
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        RecordingSurface printer;
        noticeprint::Notice notice;
        for (int i = 0; i < g_ids.size(); ++i) {
            if (i > 0) printer.NewPage();
            notice.header.Number = QString::number(g_ids[i]);
            notices::loadNoticeContent(Db::shared(), g_ids[i], false, notice);
            printer.setScaleMode(UnitMillimeters);
            noticeprint::PrintSource(printer, 1, layout, notice, context);
        }
        printer.EndDoc();
        if (printer.pageCount() != kNotices) std::abort();
        state.SetIterationTime(t.nsecsElapsed() / 1e9);
        g_print += t.nsecsElapsed() / 1e9 / double(state.max_iterations);
    }
}
BENCHMARK(BM_PrintRun)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The detail list of every notice, lease mode (the master totals included).
void BM_DetailLists(benchmark::State& state)
{
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        int lines = 0;
        for (qint64 id : g_ids)
            lines += int(notices::detailListLines(notices::detailListRows(Db::shared(), id, false, {}, true), true).size());
        if (lines != kNotices * 5) std::abort();
        state.SetIterationTime(t.nsecsElapsed() / 1e9);
        g_detail += t.nsecsElapsed() / 1e9 / double(state.max_iterations);
    }
}
BENCHMARK(BM_DetailLists)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestDb db;
    seed(Db::shared());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const char* backend = TestDb::isPostgres() ? "PostgreSQL" : "SQLite";
    if (g_baseline > 0) {
        std::printf("%s: %d notices: plain query %.0f ms; print run %.0f ms, ratio %.1f; detail lists %.0f ms, ratio %.1f (means)\n",
                    backend, kNotices, g_baseline * 1000, g_print * 1000, g_print / g_baseline, g_detail * 1000, g_detail / g_baseline);
    }
    return 0;
}
