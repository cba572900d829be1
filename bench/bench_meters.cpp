// The meter tree of the link screen for an office of 5,000 meters with 2,000 current
// links on units of running contracts and 1,000 ended links: the current view (the
// meters with the link each shows) and the ended view, each against its floor, one
// plain select of the same meters and links. Prints the statements each view takes
// (fixed, whatever the number of meters) and the rows both read.
// Runs on the back end that CORVANTA_TEST_BACKEND names; "--quick" for a smoke run.
// Each run times half the size and then the whole, each on a database of its own.
#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdio>

#include "common/db.h"
#include "common/session.h"
#include "common/text.h"
#include "energy/meterlinks.h"
#include "support/testdb.h"

#include "benchfloor.h"

namespace {

int g_meters = 5000;
int g_links = 2000;
int g_ended = 1000;

void generateMeters(Db& db)
{
    const QDate start(2024, 1, 1);
    Transaction tx(db);
    if (!db.exists(S("SELECT 1 FROM 设置管理处 WHERE GYD_DH = '32'")))
        db.execute(S("INSERT INTO 设置管理处 (GYD_DH, GYD_Name) VALUES ('32', '购物中心一期')"));
    const qint64 building =
        db.insert(S("INSERT INTO 楼表 (管理处, 楼编号, 地址1, 字1, 开始日期, 楼层) VALUES ('32', 'M', 'M', '座', ?, '')"),
                  {dateParam(start)}, S("L_ID"));
    db.execute(S("INSERT INTO 楼域范围设置 (工号, 姓名, 区域代号, L_ID) VALUES ('bench', '压测', '32', ?)"), {building});
    const qint64 firstContract = db.scalar(S("SELECT COALESCE(MAX(ID), 0) FROM 合同信息")).toLongLong() + 1;
    const qint64 firstUnit = db.scalar(S("SELECT COALESCE(MAX(S_ID), 0) FROM 室表")).toLongLong() + 1;
    const int units = g_links + g_ended;
    QList<QVariantList> unitRows, contractRows, contractUnitRows, meterRows, linkRows;
    for (int i = 0; i < units; ++i) {
        const qint64 unit = firstUnit + i;
        const qint64 contract = firstContract + i;
        const bool ended = i >= g_links;
        unitRows << QVariantList{unit, building, QStringLiteral("M%1").arg(i + 1, 5, 10, QLatin1Char('0')), 1 + i / 200, dateParam(start)};
        contractRows << QVariantList{contract,
                                     QStringLiteral("HTM-%1").arg(i + 1, 5, 10, QLatin1Char('0')),
                                     QStringLiteral("商户%1").arg(i + 1),
                                     dateTimeParam(QDateTime(start, QTime(9, 0))),
                                     1,
                                     ended ? dateParam(QDate(2025, 6, 30)) : QVariant(QMetaType(QMetaType::QString))};
        contractUnitRows << QVariantList{contract, unit, dateParam(start)};
    }
    for (int i = 0; i < g_meters; ++i) {
        const bool master = i % 50 == 0;
        const QString number = QStringLiteral("BM-%1").arg(i + 1, 5, 10, QLatin1Char('0'));
        meterRows << QVariantList{number,
                                  S("32"),
                                  S("电表"),
                                  S("0001"),
                                  master ? 1 : 2,
                                  master ? QVariant(QMetaType(QMetaType::QString))
                                         : QVariant(QStringLiteral("BM-%1").arg(i / 50 * 50 + 1, 5, 10, QLatin1Char('0'))),
                                  1,
                                  1};
        if (i < units) {
            const bool ended = i >= g_links;
            linkRows << QVariantList{S("电表"),
                                     number,
                                     firstUnit + i,
                                     QStringLiteral("HTM-%1").arg(i + 1, 5, 10, QLatin1Char('0')),
                                     S("202401"),
                                     S("03"),
                                     2,
                                     1,
                                     ended ? dateParam(QDate(2025, 6, 30)) : QVariant(QMetaType(QMetaType::QString))};
        }
    }
    db.insertRows(S("室表"), {S("S_ID"), S("L_ID"), S("室"), S("层次"), S("开始日期")}, unitRows);
    db.insertRows(S("合同信息"), {S("ID"), S("合同编号"), S("对方单位"), S("流转结束日期"), S("流转通过"), S("合同中止日期")},
                  contractRows);
    db.insertRows(S("合同单元信息"), {S("合同ID"), S("单元ID"), S("起始日期")}, contractUnitRows);
    db.insertRows(S("电表设置"), {S("电表编号"), S("管理处"), S("种类"), S("属性"), S("类型"), S("对应总表"), S("状态"), S("倍率")},
                  meterRows);
    db.insertRows(
        S("单元表具设置"),
        {S("表具种类"), S("表具编号"), S("单元ID"), S("合同编号"), S("起始年月"), S("项目ID"), S("处理流程"), S("倍率"), S("终止日期")},
        linkRows);
    tx.commit();
    db.refreshStatistics({S("室表"), S("楼表"), S("合同信息"), S("合同单元信息"), S("电表设置"), S("单元表具设置"), S("楼域范围设置")});
}

energy::LinkScope benchScope()
{
    return energy::LinkScope{S("32"), S("电表"), S("bench")};
}

// Reads every row of a floor's statement (its five columns), as a list would.
int readFloorRows(const QString& sql, const QVariantList& binds)
{
    QSqlQuery q = Db::shared().exec(sql, binds);
    int n = 0;
    QString last;
    while (q.next()) {
        last = q.value(0).toString() + q.value(1).toString() + q.value(2).toString() + q.value(3).toString() + q.value(4).toString();
        ++n;
    }
    benchmark::DoNotOptimize(last);
    return n;
}

// Floor of the current view: the office's meters with their current links and the
// contracts' names, in meter order, one plain statement.
int currentFloor()
{
    return readFloorRows(S("SELECT m.电表编号, m.状态, k.设置ID, c.合同编号, c.对方单位 FROM 电表设置 m "
                           "LEFT JOIN 单元表具设置 k ON k.表具编号 = m.电表编号 AND k.表具种类 = m.种类 AND k.终止日期 IS NULL "
                           "LEFT JOIN 合同信息 c ON c.合同编号 = k.合同编号 "
                           "WHERE m.管理处 = ? AND m.种类 = ? AND m.停用日期 IS NULL ORDER BY m.电表编号"),
                         {S("32"), S("电表")});
}

// Floor of the ended view: the ended links of the kind with their contracts.
int endedFloor()
{
    return readFloorRows(S("SELECT k.表具编号, k.设置ID, c.合同编号, c.对方单位, c.合同中止日期 FROM 单元表具设置 k "
                           "JOIN 合同信息 c ON c.合同编号 = k.合同编号 WHERE k.终止日期 IS NOT NULL AND k.表具种类 = ? "
                           "ORDER BY k.表具编号, k.设置ID"),
                         {S("电表")});
}

void BM_CurrentView(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(energy::currentLinkTree(Db::shared(), benchScope()).size());
}
BENCHMARK(BM_CurrentView)->Unit(benchmark::kMillisecond);

void BM_EndedView(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(energy::endedLinkTree(Db::shared(), benchScope()).size());
}
BENCHMARK(BM_EndedView)->Unit(benchmark::kMillisecond);

void compareWithFloor()
{
    Db& db = Db::shared();
    qint64 before = db.statementCount();
    const QList<energy::LinkTreeEntry> current = energy::currentLinkTree(db, benchScope());
    const qint64 currentStatements = db.statementCount() - before;
    int linked = 0;
    for (const auto& e : current) linked += e.linkId != 0;
    before = db.statementCount();
    const int ended = int(energy::endedLinkTree(db, benchScope()).size());
    const qint64 endedStatements = db.statementCount() - before;
    std::printf("\n%s, %d meters: current view %d meters (%d linked) in %lld statements, floor %d rows; "
                "ended view %d links in %lld statements, floor %d rows\n",
                TestDb::isPostgres() ? "PostgreSQL" : "SQLite", g_meters, int(current.size()), linked, currentStatements, currentFloor(),
                ended, endedStatements, endedFloor());
    benchfloor::compare(
        "meter tree, current view", [&] { benchmark::DoNotOptimize(energy::currentLinkTree(db, benchScope()).size()); },
        [] { currentFloor(); }, 21, 1.5);
    benchfloor::compare(
        "meter tree, ended view", [&] { benchmark::DoNotOptimize(energy::endedLinkTree(db, benchScope()).size()); }, [] { endedFloor(); },
        21, 1.5);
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
        g_meters = benchfloor::sized(5000, 100) / part;
        g_links = benchfloor::sized(2000, 40) / part;
        g_ended = benchfloor::sized(1000, 20) / part;
        TestDb db;
        generateMeters(Db::shared());
        Session::current().CurrentUserNo = S("bench");
        if (part == 1) benchmark::RunSpecifiedBenchmarks();
        compareWithFloor();
    }
    benchmark::Shutdown();
    return 0;
}
