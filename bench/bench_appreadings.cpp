// The review of a month's phone-app readings in an office of 5,000 meters (4,000 tenant
// links, 1,000 master and public meters) with two years of monthly readings: the tenant
// and other-meter listings (previous reading, last year, twelve-month averages) against
// one plain select of the same readings with the names the grids show and their twelve
// months of history summed. Prints the rows both read and the statements the listings
// take (fixed, whatever the meters).
// Runs on the back end that CORVANTA_TEST_BACKEND names; "--quick" for a smoke run.
// Each run times half the size and then the whole, each on a database of its own.
#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdio>

#include "common/dateparse.h"
#include "common/db.h"
#include "common/session.h"
#include "common/text.h"
#include "energy/appreadings.h"
#include "property/buildings.h"
#include "support/testdb.h"

#include "benchfloor.h"

namespace {

int g_meters = 5000;
int g_tenants = 4000;
int g_months = 24;
const QDate kFirstMonth(2024, 1, 1);

QString appBenchMonth(int i)
{
    return monthKeyOf(kFirstMonth.addMonths(i));
}

void generateAppReadings(Db& db)
{
    const QDate start(2024, 1, 1);
    Transaction tx(db);
    if (!db.exists(S("SELECT 1 FROM 设置管理处 WHERE GYD_DH = '32'")))
        db.execute(S("INSERT INTO 设置管理处 (GYD_DH, GYD_Name) VALUES ('32', '购物中心一期')"));
    if (!db.exists(S("SELECT 1 FROM SetupSFXM WHERE DH = '03'"))) db.execute(S("INSERT INTO SetupSFXM (DH, XM) VALUES ('03', '电费')"));
    db.execute(S("INSERT INTO 表具属性设置 (编号, 属性, 业户表, 流水号, 表具种类) VALUES ('B001', '商铺用电', 1, 901, '电表'), ('B002', "
                 "'公共用电', 0, 902, '电表')"));
    db.execute(S("INSERT INTO 能耗差异率设置 (管理处ID, 管理处, 表具种类, 差异率) VALUES ('32', '购物中心一期', '电表', 20)"));
    const qint64 building =
        db.insert(S("INSERT INTO 楼表 (管理处, 楼编号, 地址1, 字1, 开始日期, 楼层) VALUES ('32', 'P', 'P', '座', ?, '')"),
                  {dateParam(start)}, S("L_ID"));
    const qint64 firstContract = db.scalar(S("SELECT COALESCE(MAX(ID), 0) FROM 合同信息")).toLongLong() + 1;
    const qint64 firstUnit = db.scalar(S("SELECT COALESCE(MAX(S_ID), 0) FROM 室表")).toLongLong() + 1;
    QList<QVariantList> unitRows, contractRows, contractUnitRows, meterRows, linkRows;
    for (int i = 0; i < g_tenants; ++i) {
        const QString contract = QStringLiteral("HTA-%1").arg(i + 1, 5, 10, QLatin1Char('0'));
        unitRows << QVariantList{firstUnit + i, building, QStringLiteral("A%1").arg(i + 1, 5, 10, QLatin1Char('0')), 1 + i / 200,
                                 dateParam(start)};
        contractRows << QVariantList{firstContract + i, contract, QStringLiteral("商户%1").arg(i + 1), S("32")};
        contractUnitRows << QVariantList{firstContract + i, firstUnit + i, dateParam(start)};
    }
    for (int i = 0; i < g_meters; ++i) {
        const QString number = QStringLiteral("AM-%1").arg(i + 1, 5, 10, QLatin1Char('0'));
        const bool tenant = i < g_tenants;
        meterRows << QVariantList{number, S("32"), S("电表"), tenant ? S("B001") : S("B002"), 1, S("电表") + QString::number(i + 1), 1};
        if (tenant)
            linkRows << QVariantList{
                S("电表"), number,    firstUnit + i, QStringLiteral("HTA-%1").arg(i + 1, 5, 10, QLatin1Char('0')), S("202401"), S("03"),
                1,         S("0.85"), S("B001")};
    }
    db.insertRows(S("室表"), {S("S_ID"), S("L_ID"), S("室"), S("层次"), S("开始日期")}, unitRows);
    db.insertRows(S("合同信息"), {S("ID"), S("合同编号"), S("对方单位"), S("区域代号")}, contractRows);
    db.insertRows(S("合同单元信息"), {S("合同ID"), S("单元ID"), S("起始日期")}, contractUnitRows);
    db.insertRows(S("电表设置"), {S("电表编号"), S("管理处"), S("种类"), S("属性"), S("倍率"), S("器具名称"), S("状态")}, meterRows);
    db.insertRows(
        S("单元表具设置"),
        {S("表具种类"), S("表具编号"), S("单元ID"), S("合同编号"), S("起始年月"), S("项目ID"), S("倍率"), S("固定单价"), S("表具属性编号")},
        linkRows);
    QHash<QString, qint64> linkOf;
    QSqlQuery links = db.exec(S("SELECT 表具编号, 设置ID FROM 单元表具设置 WHERE 表具编号 LIKE 'AM-%'"));
    while (links.next()) linkOf.insert(links.value(0).toString(), links.value(1).toLongLong());
    links.finish();
    QList<QVariantList> readingRows, appRows;
    readingRows.reserve(g_meters * g_months);
    const QString month = appBenchMonth(g_months);
    for (int i = 0; i < g_meters; ++i) {
        const QString number = QStringLiteral("AM-%1").arg(i + 1, 5, 10, QLatin1Char('0'));
        const QVariant link = linkOf.contains(number) ? QVariant(linkOf.value(number)) : QVariant();
        for (int m = 0; m < g_months; ++m)
            readingRows << QVariantList{link, S("32"), S("电表"), appBenchMonth(m), number, 100 + 50 * m, 150 + 50 * m, 50, S("0.85")};
        appRows << QVariantList{S("32"),
                                S("电表"),
                                number,
                                150 + 50 * g_months + (i % 7),
                                dateTimeParam(QDateTime(kFirstMonth.addMonths(g_months).addDays(3), QTime(9, 0))),
                                S("抄表员")};
    }
    db.insertRows(
        S("单元抄表信息"),
        {S("设置ID"), S("管理处"), S("表具种类"), S("年月"), S("表具编号"), S("上月抄见数"), S("本月抄见数"), S("耗量"), S("单价")},
        readingRows);
    db.insertRows(S("能耗APP抄见数"), {S("管理处ID"), S("表具种类"), S("表具编号"), S("抄见数"), S("抄表日期"), S("抄表人")}, appRows);
    tx.commit();
    db.refreshStatistics({S("室表"), S("楼表"), S("合同信息"), S("合同单元信息"), S("电表设置"), S("单元表具设置"), S("单元抄表信息"),
                          S("能耗APP抄见数"), S("表具属性设置")});
    Q_UNUSED(month);
}

// Floor: the month's app readings of the office with every value the two grids show or
// keep of a row: the meter's name, stopped date, multiplier and attribute; for a tenant
// meter its link (contract, items, multiplier, price, subsidy, surcharge rate, end), the
// building's address, the unit and the tenant; the office's difference rate; the reader
// and whether a photo came; the previous month's reading and price, and of the twelve
// months before the count, the sum and last year's same month (one grouped join); in
// meter order, one plain statement that reads each value once.
int appFloor(const QString& month)
{
    const QDate first(month.left(4).toInt(), month.mid(4, 2).toInt(), 1);
    QSqlQuery q = Db::shared().exec(
        S("SELECT a.ID, a.表具编号, a.抄见数, a.抄表日期, a.抄表人, CASE WHEN a.图片 IS NULL THEN 0 ELSE LENGTH(a.图片) END, "
          "m.器具名称, m.停用日期, m.倍率, p.属性, k.设置ID, k.合同编号, k.项目ID, k.附加费项目ID, k.倍率, k.固定单价, k.固定补贴金额, "
          "k.附加费费率, k.终止日期, %1, s.室, c.对方单位, d.差异率, r.本月抄见数, r.单价, h.n, h.总耗量, h.去年 "
          "FROM 能耗APP抄见数 a JOIN 电表设置 m ON m.电表编号 = a.表具编号 LEFT JOIN 表具属性设置 p ON p.编号 = m.属性 "
          "LEFT JOIN 单元表具设置 k ON k.表具编号 = a.表具编号 AND k.表具种类 = a.表具种类 "
          "LEFT JOIN 室表 s ON s.S_ID = k.单元ID LEFT JOIN 楼表 l ON l.L_ID = s.L_ID LEFT JOIN 合同信息 c ON c.合同编号 = k.合同编号 "
          "LEFT JOIN 能耗差异率设置 d ON d.管理处ID = a.管理处ID AND d.表具种类 = a.表具种类 "
          "LEFT JOIN 单元抄表信息 r ON r.管理处 = a.管理处ID AND r.表具编号 = a.表具编号 AND r.年月 = ? "
          "LEFT JOIN (SELECT 表具编号, COUNT(*) AS n, SUM(耗量) AS 总耗量, MAX(CASE WHEN 年月 = ? THEN 耗量 END) AS 去年 "
          "FROM 单元抄表信息 WHERE 管理处 = ? AND 年月 >= ? AND 年月 < ? GROUP BY 表具编号) h "
          "ON h.表具编号 = a.表具编号 "
          "WHERE a.管理处ID = ? AND a.抄表日期 >= ? AND a.抄表日期 < ? AND a.核对日期 IS NULL ORDER BY a.表具编号")
            .arg(buildingAddressSql(S("l"))),
        {monthKeyOf(first.addMonths(-1)), monthKeyOf(first.addMonths(-12)), S("32"), monthKeyOf(first.addMonths(-12)), month, S("32"),
         dateTimeParam(QDateTime(first, QTime(0, 0))), dateTimeParam(QDateTime(first.addMonths(1), QTime(0, 0)))});
    int n = 0;
    QString last;
    while (q.next()) {
        for (int c = 0; c < 28; ++c) last = q.value(c).toString();
        ++n;
    }
    benchmark::DoNotOptimize(last);
    return n;
}

int appListings(const QString& month)
{
    Db& db = Db::shared();
    const energy::AppQuery query{S("32"), S("电表"), month};
    return int(energy::tenantAppLines(db, query).size() + energy::otherAppLines(db, query).size());
}

void compareWithFloor()
{
    Db& db = Db::shared();
    const QString month = appBenchMonth(g_months);
    const qint64 before = db.statementCount();
    const int listed = appListings(month);
    const qint64 statements = db.statementCount() - before;
    std::printf("\n%s, %d meters (%d tenant links), %d months: listings %d rows in %lld statements, floor %d rows\n",
                TestDb::isPostgres() ? "PostgreSQL" : "SQLite", g_meters, g_tenants, g_months, listed, statements, appFloor(month));
    benchfloor::compare(
        "tenant and other-meter listings of the month", [&] { benchmark::DoNotOptimize(appListings(month)); }, [&] { appFloor(month); }, 9,
        1.5);
}

void BM_AppListings(benchmark::State& state)
{
    const QString month = appBenchMonth(g_months);
    for (auto _ : state) benchmark::DoNotOptimize(appListings(month));
}
BENCHMARK(BM_AppListings)->Unit(benchmark::kMillisecond);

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
        g_tenants = benchfloor::sized(4000, 80) / part;
        g_months = benchfloor::sized(24, 3);
        TestDb db;
        generateAppReadings(Db::shared());
        Session::current().CurrentUserNo = S("bench");
        if (part == 1) benchmark::RunSpecifiedBenchmarks();
        compareWithFloor();
    }
    benchmark::Shutdown();
    return 0;
}
