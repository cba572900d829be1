// The contract list, a contract's units and a contract save on a mall of 3,000 units
// and 1,500 contracts; the list is then set against its floor at 1,500 and at 3,000
// contracts. The floor is one plain select of the office's running contracts that have a
// unit in the office's buildings (the buildings written out as a list), with the columns
// the list shows, in its order; the run ends with both figures and their ratio per size.
// Runs on the back end that CORVANTA_TEST_BACKEND names; "--quick" for a smoke run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSqlQuery>

#include "common/db.h"
#include "common/session.h"
#include "contracts/contractdata.h"
#include "support/testdb.h"

#include "benchfloor.h"

namespace {

int g_buildingCount = 20;
constexpr int kUnitsPerBuilding = 150; // 3000 units
QList<qint64> g_buildings;
QList<qint64> g_freeUnits;
qint64 g_contract = 0;

void buildMall()
{
    Db& db = Db::shared();
    Transaction tx(db);
    const QDate start(2024, 1, 1);
    int n = 0;
    for (int b = 0; b < g_buildingCount; ++b) {
        const qint64 lid =
            db.insert(QStringLiteral("INSERT INTO 楼表 (管理处, 楼编号, 地址1, 字1, 开始日期, 楼层) VALUES ('32', ?, ?, '座', ?, '')"),
                      {QStringLiteral("M%1").arg(b), QStringLiteral("M%1").arg(b), dateParam(start)}, QStringLiteral("L_ID"));
        db.execute(QStringLiteral("INSERT INTO 楼域范围设置 (工号, L_ID, 设置日期) VALUES ('admin', ?, ?)"), {lid, dateParam(start)});
        g_buildings << lid;
        for (int u = 0; u < kUnitsPerBuilding; ++u, ++n) {
            const qint64 sid = db.insert(QStringLiteral("INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期) VALUES (?, ?, 1, '80', ?)"),
                                         {lid, QStringLiteral("M%1-%2").arg(b).arg(u), dateParam(start)}, QStringLiteral("S_ID"));
            const bool let = n % 2 == 0;
            db.execute(QStringLiteral("INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES (?, ?, ?)"),
                       {sid, dateParam(start), let ? QStringLiteral("已出租") : QStringLiteral("可出租")});
            if (!let) {
                g_freeUnits << sid;
                continue;
            }
            const qint64 cid =
                db.insert(QStringLiteral("INSERT INTO 合同信息 (合同编号, 区域代号, 对方单位, 合同状态, 起租日期, 终止日期, "
                                         "提交日期, 流转结束日期, 流转通过, 合同签订日期, 合同生效日期) "
                                         "VALUES (?, '32', ?, '履行中', ?, ?, ?, ?, 1, ?, ?)"),
                          {QStringLiteral("BM-%1").arg(n, 6, 10, QLatin1Char('0')), QStringLiteral("商户%1").arg(n), dateParam(start),
                           dateParam(QDate(2026, 12, 31)), dateParam(start), dateParam(start), dateParam(start), dateParam(start)});
            db.execute(QStringLiteral("INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期) VALUES (?, ?, ?)"),
                       {cid, sid, dateParam(start)});
            g_contract = cid;
        }
    }
    tx.commit();
    db.refreshStatistics({QStringLiteral("楼表"), QStringLiteral("楼域范围设置"), QStringLiteral("室表"), QStringLiteral("单元出租状态"),
                          QStringLiteral("合同信息"), QStringLiteral("合同单元信息")});
}

// The floor: the office's running contracts with a unit in the buildings, the list's
// columns, in its order.
int plainQuery(const QList<qint64>& buildings)
{
    QStringList marks;
    QVariantList binds{QStringLiteral("32")};
    for (qint64 id : buildings) {
        marks << QStringLiteral("?");
        binds << id;
    }
    QSqlQuery q = Db::shared().exec(QStringLiteral("SELECT c.合同编号, c.对方单位, c.合同中止日期 FROM 合同信息 c WHERE c.区域代号 = ? "
                                                   "AND c.ID IN (SELECT l.合同ID FROM 合同单元信息 l JOIN 室表 s ON s.S_ID = l.单元ID "
                                                   "WHERE s.L_ID IN (%1)) "
                                                   "AND c.合同中止日期 IS NULL AND c.合同生效日期 IS NOT NULL AND c.合同状态 = '履行中' "
                                                   "ORDER BY c.合同编号")
                                        .arg(marks.join(QLatin1Char(','))),
                                    binds);
    int n = 0;
    while (q.next()) {
        benchmark::DoNotOptimize(q.value(0).toString());
        benchmark::DoNotOptimize(q.value(1).toString());
        benchmark::DoNotOptimize(q.value(2).isNull());
        ++n;
    }
    return n;
}

void BM_PlainQuery(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(plainQuery(g_buildings));
}

void BM_ContractList(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(contracts::list(Db::shared(), QStringLiteral("32"), g_buildings, int(state.range(0))));
}

void BM_ContractUnits(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(contracts::currentUnits(Db::shared(), g_contract, QDate(2025, 6, 1)));
}

void BM_SaveNewContract(benchmark::State& state)
{
    Session user;
    user.CurrentUserNo = QStringLiteral("admin");
    int i = 0;
    for (auto _ : state) {
        Transaction outer; // rolled back: every round saves into the same mall
        contracts::SaveInput in;
        in.automaticNumber = true;
        in.header.office = QStringLiteral("32");
        in.header.name = QStringLiteral("基准合同");
        in.header.tenantName = QStringLiteral("基准商户");
        in.header.location = QStringLiteral("[M]");
        in.header.area = Decimal::fromText(QStringLiteral("160"));
        in.header.start = QDate(2025, 1, 1);
        in.header.end = QDate(2025, 12, 31);
        for (int k = 0; k < 2; ++k) {
            contracts::UnitRow r;
            r.unitId = g_freeUnits.at((i * 2 + k) % g_freeUnits.size());
            in.units << r;
        }
        ++i;
        const contracts::SaveOutcome o = contracts::save(Db::shared(), in, user, QDateTime(QDate(2025, 1, 2), QTime(9, 0)));
        if (!o.ok) std::abort();
    }
}

} // namespace

BENCHMARK(BM_PlainQuery)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContractList)->Arg(0)->Arg(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContractUnits)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveNewContract)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    benchfloor::takeQuickFlag(argc, argv);
    QApplication app(argc, argv);
    const int whole = benchfloor::sized(20, 2);
    for (const int count : {whole, whole * 2}) {
        g_buildingCount = count;
        g_buildings.clear();
        g_freeUnits.clear();
        TestDb db(true);
        buildMall();
        if (count == whole) {
            benchmark::Initialize(&argc, argv);
            benchmark::RunSpecifiedBenchmarks();
        }
        // Against the floor the list takes every building of the office, so that both read the same contracts.
        const int n = int(contracts::list(Db::shared(), QStringLiteral("32"), g_buildings, 0).size());
        std::printf("\n%s, %d units, %d contracts listed, %d in the floor:\n", TestDb::isPostgres() ? "PostgreSQL" : "SQLite",
                    count * kUnitsPerBuilding, n, plainQuery(g_buildings));
        benchfloor::compare(
            "contract list", [&] { contracts::list(Db::shared(), QStringLiteral("32"), g_buildings, 0); }, [] { plainQuery(g_buildings); },
            21, 1.5);
    }
    benchmark::Shutdown();
    return 0;
}
