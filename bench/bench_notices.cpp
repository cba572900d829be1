// A month's payment notices of a large mall: 2,000 notices of four receivables each
// (two meter lines sharing in master meters), loaded and drawn one per page on a
// recording printer as the print run does, and the detail list of every notice.
// The floor is one plain query reading the same receivables with every value the
// lists show, the item names and the master meters' totals; each is timed against it alternately and the run ends with medians and
// ratios. Runs on the back end that CORVANTA_TEST_BACKEND names; "--quick" for a
// smoke run on 50 notices.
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

#include "benchfloor.h"

namespace {

int g_notices = 2000;
QList<qint64> g_ids;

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
    for (int i = 0; i < g_notices; ++i) {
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
    db.refreshStatistics({S("收费通知单信息"), S("WYZJ"), S("差额分摊"), S("SetupSFXM")});
}

// The floor: the notices' receivables with every value the lease list shows, the item
// names and the master meters' total of each line's meter and month (one grouped join),
// in the lists' order.
int plainQuery()
{
    QSqlQuery q = Db::shared().exec(S(
        "SELECT w.收费通知ID, s.显示名称, w.单价, w.表具编号, w.上次抄见数, w.本次抄见数, w.抄表日期, w.倍率, w.实耗数, w.固定补贴金额, "
        "w.分摊金额, w.ZJ_JE, w.ZJ_CNY, mt.total FROM WYZJ w JOIN SetupSFXM s ON s.DH = w.ZJ_LX "
        "LEFT JOIN (SELECT k.表具编号, k.年月, SUM(t.total) AS total FROM 差额分摊 k "
        "JOIN (SELECT 总表编号, 年月, SUM(分摊金额) AS total FROM 差额分摊 GROUP BY 总表编号, 年月) t "
        "ON t.总表编号 = k.总表编号 AND t.年月 = k.年月 GROUP BY k.表具编号, k.年月) mt ON mt.表具编号 = w.表具编号 AND mt.年月 = w.ZJ_CNY "
        "WHERE w.收费通知ID IS NOT NULL ORDER BY w.收费通知ID, w.ZJ_CNY, w.ZJ_LX, w.ZJ_ID"));
    Decimal sum;
    int n = 0;
    while (q.next()) {
        for (int c = 0; c < 14; ++c) benchmark::DoNotOptimize(q.value(c));
        sum += Decimal::fromVariant(q.value(11));
        ++n;
    }
    benchmark::DoNotOptimize(sum);
    return n;
}

// The print run as the screen makes it: every notice's data read before the first
// page, then a page per notice.
int printRun()
{
    static const QList<NoticeLayoutRecord> layout = demoNoticeLayout();
    notices::noticeprint::Context context;
    context.itemEntries = {S("01 租金")};
    RecordingSurface printer;
    notices::noticeprint::Notice notice;
    const notices::NoticeContents contents = notices::NoticeContents::load(Db::shared(), g_ids, false);
    for (int i = 0; i < g_ids.size(); ++i) {
        if (i > 0) printer.NewPage();
        notice.header.Number = QString::number(g_ids[i]);
        if (!contents.fill(g_ids[i], notice)) std::abort();
        printer.setScaleMode(UnitMillimeters);
        notices::noticeprint::PrintSource(printer, 1, layout, notice, context);
    }
    printer.EndDoc();
    if (printer.pageCount() != g_ids.size()) std::abort();
    return printer.pageCount();
}

// The detail list of every notice, lease mode (the master totals included).
int detailLists()
{
    const QHash<qint64, QList<notices::DetailListRow>> rows = notices::detailListRows(Db::shared(), g_ids, false, {}, true);
    int lines = 0;
    for (qint64 id : g_ids) lines += int(notices::detailListLines(rows.value(id), true).size());
    if (lines != g_ids.size() * 5) std::abort();
    return lines;
}

void BM_PlainQuery(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(plainQuery());
}
BENCHMARK(BM_PlainQuery)->Unit(benchmark::kMillisecond);

void BM_PrintRun(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(printRun());
}
BENCHMARK(BM_PrintRun)->Unit(benchmark::kMillisecond);

void BM_DetailLists(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(detailLists());
}
BENCHMARK(BM_DetailLists)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    benchfloor::takeQuickFlag(argc, argv);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Two sizes in one run: the time per notice should stay flat.
    for (const int notices : {benchfloor::sized(2000, 50), benchfloor::sized(4000, 100)}) {
        g_notices = notices;
        g_ids.clear();
        TestDb db;
        seed(Db::shared());
        if (notices == benchfloor::sized(2000, 50)) benchmark::RunSpecifiedBenchmarks();
        const char* backend = TestDb::isPostgres() ? "PostgreSQL" : "SQLite";
        std::printf("\n%s, %d notices of four receivables:\n", backend, g_notices);
        benchfloor::compare(
            "payment notice detail lists", [] { detailLists(); }, [] { plainQuery(); }, 11, 2);
        benchfloor::compare(
            "payment notice print run", [] { printRun(); }, [] { plainQuery(); }, 7, 5);
    }
    benchmark::Shutdown();
    return 0;
}
