// The shop boards of an office with 5,000 units on 30 floors: reading its records,
// laying them out, the whole screen builds (reads, layout and grid fill) of the
// records board, the list board and the status board, and the statistics cards.
// The floor is one plain query over the same units with what the cells show (state,
// business type, tenant, for the status board the owner); the run ends with the read's
// time against it side by side.
// Runs on the back end that CORVANTA_TEST_BACKEND names; "--quick" for a smoke run.
// Each run times half the size and then the whole, each on a database of its own.
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QSqlRecord>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

#include "common/db.h"
#include "common/session.h"
#include "property/board.h"
#include "property/board_data.h"
#include "property/boardstatistics.h"
#include "property/frm房产状态.h"
#include "property/frm房源一览表.h"
#include "property/frm房源信息.h"
#include "support/findcontrol.h"
#include "support/testdb.h"

#include "benchfloor.h"

namespace {

constexpr int kFloors = 30;
int g_unitsPerFloor = 167; // 5,010 units
QList<int> g_buildings;

// Three buildings of ten floors; every unit with a letting state, one in four let.
void generateOffice(Db& db)
{
    g_buildings.clear();
    Transaction tx(db);
    if (!db.exists(QStringLiteral("SELECT 1 FROM 设置管理处 WHERE GYD_DH = '32'")))
        db.execute(QStringLiteral("INSERT INTO 设置管理处 (GYD_DH, GYD_Name) VALUES ('32', '购物中心一期')"));
    db.execute(QStringLiteral("INSERT INTO 业态表设置 (业态编号, 业态名称, 颜色) VALUES ('YT-B1', '餐饮', 12632319)"));
    const bool contracts = db.tableExists(QStringLiteral("合同单元信息")) && db.tableExists(QStringLiteral("合同信息")) &&
                           db.tableExists(QStringLiteral("客户信息"));
    const QDate start(2023, 1, 1);
    const char* states[] = {"可出租", "可出租", "保留用房", "自用"};
    for (int b = 0; b < 3; ++b) {
        const int lid =
            int(db.insert(QStringLiteral("INSERT INTO 楼表 (管理处, 楼编号, 地址1, 字1, 开始日期, 楼层) VALUES ('32', ?, ?, '座', ?, '')"),
                          {QString(QChar(u'A' + b)), QString(QChar(u'A' + b)), start}, QStringLiteral("L_ID")));
        g_buildings << lid;
        db.execute(QStringLiteral("INSERT INTO 楼域范围设置 (工号, 姓名, 区域代号, L_ID) VALUES ('bench', '压测', '32', ?)"), {lid});
        for (int f = 1; f <= kFloors / 3; ++f) {
            for (int u = 1; u <= g_unitsPerFloor; ++u) {
                const qint64 sid =
                    db.insert(QStringLiteral("INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期) VALUES (?, ?, ?, ?, ?)"),
                              {lid, QStringLiteral("%1%2-%3").arg(QChar(u'A' + b)).arg(f).arg(u), f, QStringLiteral("55.125"), start},
                              QStringLiteral("S_ID"));
                db.execute(QStringLiteral(
                               "INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态, 商铺业态, 业态编号) VALUES (?, ?, ?, '餐饮', 'YT-B1')"),
                           {sid, start, QString::fromUtf8(states[u % 4])});
                if (contracts && u % 4 == 1) {
                    const QString customer = QStringLiteral("KB%1").arg(sid);
                    db.execute(QStringLiteral("INSERT INTO 客户信息 (客户编号, 客户名称) VALUES (?, ?)"), {customer, customer});
                    const qint64 cid =
                        db.insert(QStringLiteral("INSERT INTO 合同信息 (客户编号, 合同编号, 合同名称) VALUES (?, ?, '租赁合同')"),
                                  {customer, customer});
                    db.execute(QStringLiteral("INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期) VALUES (?, ?, ?)"), {cid, sid, start});
                }
                if (u % 10 == 0)
                    db.execute(QStringLiteral("INSERT INTO 业主产业 (业主编号, S_ID, 起始日期) VALUES ('YZ-B1', ?, ?)"), {sid, start});
            }
        }
    }
    db.execute(QStringLiteral("INSERT INTO 业主信息 (业主编号, 业主姓名) VALUES ('YZ-B1', '压测业主')"));
    db.execute(QStringLiteral("INSERT INTO 职能部门对应管理项目设置 (职能部门编号, 管理处代号) VALUES ('BENCH', '32')"));
    tx.commit();
    // Statistics for the planner, as a working database has them.
    QStringList tables;
    for (const char* t : {"楼表", "室表", "单元出租状态", "业态表设置", "合同单元信息", "合同信息", "客户信息", "业主产业", "业主信息"})
        if (db.tableExists(QString::fromUtf8(t))) tables << QString::fromUtf8(t);
    db.refreshStatistics(tables);
}

// The floor: the office's units with what the boards' cells show, one plain select: the
// unit's building, room, floor, area, fit-out and owner, its
// current letting state with the business type's name and colour, the tenant and
// contract of its current link; for the status board also the current holding's
// owner. Every column read.
int plainQuery(bool holdings = false)
{
    QString sql = QStringLiteral("SELECT s.S_ID, s.L_ID, s.室, s.层次, s.建筑面积, s.装修日期, s.业主编号, z.状态, z.商铺业态, t.业态名称, "
                                 "t.颜色, k.客户编号, k.客户名称, k.行业, k.客户属性, c.合同编号, c.合同名称");
    if (holdings) sql += QStringLiteral(", o.业主姓名, o.业主属性");
    sql += QStringLiteral(" FROM 室表 s JOIN 楼表 b ON b.L_ID = s.L_ID "
                          "LEFT JOIN 单元出租状态 z ON z.单元ID = s.S_ID AND z.终止日期 IS NULL "
                          "LEFT JOIN 业态表设置 t ON t.业态编号 = z.业态编号 "
                          "LEFT JOIN 合同单元信息 l ON l.单元ID = s.S_ID AND l.终止日期 IS NULL "
                          "LEFT JOIN 合同信息 c ON c.ID = l.合同ID LEFT JOIN 客户信息 k ON k.客户编号 = c.客户编号");
    if (holdings)
        sql += QStringLiteral(
            " LEFT JOIN 业主产业 h ON h.S_ID = s.S_ID AND h.中止日期 IS NULL LEFT JOIN 业主信息 o ON o.业主编号 = h.业主编号");
    QSqlQuery q = Db::shared().exec(sql + QStringLiteral(" WHERE b.管理处 = ?"), {QStringLiteral("32")});
    const int columns = q.record().count();
    int n = 0;
    qint64 ids = 0;
    while (q.next()) {
        ids += q.value(0).toLongLong() + q.value(1).toLongLong();
        for (int c = 2; c < columns; ++c) benchmark::DoNotOptimize(q.value(c));
        ++n;
    }
    benchmark::DoNotOptimize(ids);
    return n;
}

void BM_PlainQuery(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(plainQuery());
}
BENCHMARK(BM_PlainQuery)->Unit(benchmark::kMillisecond);

void BM_LoadRecords(benchmark::State& state)
{
    const QDate today = QDate::currentDate();
    for (auto _ : state) {
        const auto in = property::boarddata::load(Db::shared(), QStringLiteral("32"), g_buildings, today);
        benchmark::DoNotOptimize(in.units.size());
    }
    state.counters["queries"] = property::boarddata::lastLoadQueryCount();
}
BENCHMARK(BM_LoadRecords)->Unit(benchmark::kMillisecond);

void BM_Layout(benchmark::State& state)
{
    const QDate today = QDate::currentDate();
    const auto in = property::boarddata::load(Db::shared(), QStringLiteral("32"), g_buildings, today);
    for (auto _ : state) {
        const property::board::Layout l = property::board::Engine().build(in, today, 27);
        benchmark::DoNotOptimize(l.unitCount);
    }
    state.counters["units"] = double(in.units.size());
}
BENCHMARK(BM_Layout)->Unit(benchmark::kMillisecond);

// The screen's build: reads, layout and the grid, at the design size (27 columns).
void BM_ScreenBuild(benchmark::State& state)
{
    frm房源信息 w;
    w.resize(1290, 717);
    w.show();
    QApplication::processEvents();
    ui::control<QComboBox>(&w, QStringLiteral("Combo1"))->setCurrentIndex(0);
    for (auto _ : state) {
        w.officeChosen();
        QApplication::processEvents();
        benchmark::DoNotOptimize(w.layout().unitCount);
    }
    state.counters["units"] = w.layout().unitCount;
    state.counters["columns"] = w.layout().columns;
}
BENCHMARK(BM_ScreenBuild)->Unit(benchmark::kMillisecond);

template <class Board> void boardBuild(benchmark::State& state)
{
    Board w;
    w.resize(1290, 717);
    w.show();
    QApplication::processEvents();
    ui::control<QComboBox>(&w, QStringLiteral("Combo1"))->setCurrentIndex(0);
    for (auto _ : state) {
        w.officeChosen();
        QApplication::processEvents();
        benchmark::DoNotOptimize(w.layout().unitCount);
    }
    state.counters["units"] = w.layout().unitCount;
}

// The list board's build (one read, layout, grid) and the status board's (with holdings).
void BM_ListBoardBuild(benchmark::State& state)
{
    boardBuild<frm房源一览表>(state);
}
BENCHMARK(BM_ListBoardBuild)->Unit(benchmark::kMillisecond);

void BM_StatusBoardBuild(benchmark::State& state)
{
    boardBuild<frm房产状态>(state);
}
BENCHMARK(BM_StatusBoardBuild)->Unit(benchmark::kMillisecond);

// Opening the statistics: a card per building with its table and pie.
void BM_StatisticsPanel(benchmark::State& state)
{
    frm房源一览表 w;
    w.resize(1290, 717);
    w.show();
    QApplication::processEvents();
    ui::control<QComboBox>(&w, QStringLiteral("Combo1"))->setCurrentIndex(0);
    w.officeChosen();
    for (auto _ : state) {
        w.statisticsClicked(); // open
        QApplication::processEvents();
        benchmark::DoNotOptimize(ui::control<BoardStatistics>(&w, QStringLiteral("Picture5"))->cardCount());
        state.PauseTiming();
        w.statisticsClicked(); // close
        state.ResumeTiming();
    }
    state.counters["cards"] = ui::control<BoardStatistics>(&w, QStringLiteral("Picture5"))->cardCount();
}
BENCHMARK(BM_StatisticsPanel)->Unit(benchmark::kMillisecond);

// The read against the floor, interleaved so that both see the same machine load.
void compareWithFloor()
{
    const QDate today = QDate::currentDate();
    std::printf("\n%s, %d units, %d rows in the floor:\n", TestDb::isPostgres() ? "PostgreSQL" : "SQLite", kFloors * g_unitsPerFloor,
                plainQuery());
    benchfloor::compare(
        "shop board read (list)",
        [&] { benchmark::DoNotOptimize(property::boarddata::load(Db::shared(), QStringLiteral("32"), g_buildings, today).units.size()); },
        [] { plainQuery(); }, 21, 1.5);
    benchfloor::compare(
        "shop board read (status)",
        [&] {
            benchmark::DoNotOptimize(
                property::boarddata::load(Db::shared(), QStringLiteral("32"), g_buildings, today, QDateTime::currentDateTime())
                    .units.size());
        },
        [] { plainQuery(true); }, 21, 1.5);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    benchfloor::takeQuickFlag(argc, argv);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Half the size and then the whole, each on a database of its own.
    for (const int part : {2, 1}) {
        g_unitsPerFloor = benchfloor::sized(167, 5) / part;
        TestDb db;
        generateOffice(Db::shared());
        AppContext::current().HasSpecialReview = true;
        Session::current().CurrentUserNo = QStringLiteral("bench");
        Session::current().CurrentDeptNo = QStringLiteral("BENCH");
        if (part == 1) benchmark::RunSpecifiedBenchmarks();
        compareWithFloor();
    }
    benchmark::Shutdown();
    return 0;
}
