// The review of a month's phone-app readings in an office of 5,000 meters (4,000 tenant
// links, 1,000 master and public meters) with two years of monthly readings. The screen
// shows one grid per command, the tenant meters' or the other meters': each listing
// (previous reading, last year, twelve-month average) is timed against its own floor, one
// plain statement of the same rows with the values its grid shows or keeps and their
// twelve months of history. Prints the rows each reads and the statements a listing takes
// (fixed, whatever the meters).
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

// The month's first day and the next month's, and the month keys of the history window
// (twelve months before) and of last year's same month.
struct FloorMonth {
    QDate first;
    QString windowStart;
    QVariant from, to;
};

FloorMonth floorMonth(const QString& month)
{
    const QDate first(month.left(4).toInt(), month.mid(4, 2).toInt(), 1);
    return {first, monthKeyOf(first.addMonths(-12)), dateTimeParam(QDateTime(first, QTime(0, 0))),
            dateTimeParam(QDateTime(first.addMonths(1), QTime(0, 0)))};
}

// The latest month's value of a group: SQLite gives a bare column the values of the row
// whose month is the group's greatest (the only MAX of the select), PostgreSQL takes the
// group's values ordered by month.
QString latestOf(const QString& column)
{
    return TestDb::isPostgres() ? S("(array_agg(%1 ORDER BY 年月 DESC))[1]").arg(column) : column;
}

// The history's rows of the listed meters: PostgreSQL takes the listed meters as one
// array, read once the listing is made, and picks the history's plan for any list.
QString ofListed(const QString& meter)
{
    return TestDb::isPostgres() ? S("表具编号 = ANY (ARRAY(SELECT %1 FROM listed))").arg(meter) : S("表具编号 IN (SELECT %1 FROM listed)").arg(meter);
}

int drainAll(QSqlQuery& q, int columns)
{
    int n = 0;
    QString last;
    while (q.next()) {
        for (int c = 0; c < columns; ++c) last = q.value(c).toString();
        ++n;
    }
    benchmark::DoNotOptimize(last);
    return n;
}

// Floor of the tenant meters' listing: the month's unimported app readings of the office
// and kind whose meter has a link of the kind in force in the month (started by the month,
// not ended before its first day) with a tenant attribute, a fee item that exists, a unit
// of one of the office's buildings tied to the link's contract, and a register row; of
// each, the link (meter, contract, items, multiplier, price, subsidy, surcharge rate, end),
// the meter's name, the attribute, the building's address, the unit, the tenant, the
// office's difference rate and the app reading (time, reading, reader, photo length); of
// the listed meters' readings in the twelve months before, by link and meter, the count,
// the sum, last year's same month and the latest month's reading (one grouped pass); by
// unit number, contract and reading time. One statement.
int tenantFloor(const QString& month)
{
    const FloorMonth m = floorMonth(month);
    QSqlQuery q = Db::shared().exec(
        S("WITH listed AS (SELECT k.设置ID, k.表具编号, m.器具名称, k.终止日期, p.属性, %1 AS 地址, s.室, c.对方单位, k.合同编号, k.项目ID, "
          "k.附加费项目ID, k.倍率, k.固定单价, k.固定补贴金额, k.附加费费率, d.差异率, a.ID AS 抄表ID, a.抄表日期, a.抄见数, a.抄表人, "
          "CASE WHEN a.图片 IS NULL THEN 0 ELSE LENGTH(a.图片) END AS 图片长度 "
          "FROM 能耗APP抄见数 a JOIN 单元表具设置 k ON k.表具编号 = a.表具编号 AND k.表具种类 = a.表具种类 "
          "JOIN 表具属性设置 p ON p.编号 = k.表具属性编号 AND p.业户表 = 1 "
          "JOIN 室表 s ON s.S_ID = k.单元ID JOIN 楼表 l ON l.L_ID = s.L_ID AND l.管理处 = a.管理处ID "
          "JOIN 合同信息 c ON c.合同编号 = k.合同编号 JOIN 电表设置 m ON m.电表编号 = k.表具编号 "
          "LEFT JOIN 能耗差异率设置 d ON d.管理处ID = a.管理处ID AND d.表具种类 = a.表具种类 "
          "WHERE a.管理处ID = ? AND a.表具种类 = ? AND a.抄表日期 >= ? AND a.抄表日期 < ? AND a.核对日期 IS NULL "
          "AND k.起始年月 <= ? AND (k.终止日期 IS NULL OR k.终止日期 >= ?) "
          "AND EXISTS (SELECT 1 FROM 合同单元信息 u WHERE u.单元ID = k.单元ID AND u.合同ID = c.ID) "
          "AND EXISTS (SELECT 1 FROM SetupSFXM f WHERE f.DH = k.项目ID)), "
          "h AS (SELECT 设置ID, 表具编号, COUNT(*) AS n, SUM(耗量) AS 总耗量, SUM(CASE WHEN 年月 = ? THEN 耗量 END) AS 去年, MAX(年月) AS 末月, "
          "%2 AS 末读数 "
          "FROM 单元抄表信息 WHERE %3 AND 年月 >= ? AND 年月 < ? AND 管理处 = ? AND 表具种类 = ? "
          "GROUP BY 设置ID, 表具编号) "
          "SELECT x.*, h.n, h.总耗量, h.去年, h.末读数 FROM listed x "
          "LEFT JOIN h ON h.设置ID = x.设置ID AND h.表具编号 = x.表具编号 "
          "ORDER BY LENGTH(x.室), x.室, x.合同编号, x.抄表日期, x.抄表ID")
            .arg(buildingAddressSql(S("l")), latestOf(S("本月抄见数")), ofListed(S("表具编号"))),
        {S("32"), S("电表"), m.from, m.to, month, dateParam(m.first), m.windowStart, m.windowStart, month, S("32"), S("电表")});
    return drainAll(q, 25);
}

// Floor of the other meters' listing: the month's unimported app readings of the office's
// meters of the kind installed by the month's end that serve no tenant or are some meter's
// master; of each, the meter's name, stopped date, multiplier, attribute, the office's
// difference rate and the app reading (time, reading, reader, photo length); of those
// meters' readings in the twelve months before, by meter, the count, the sum, last year's
// same month and the latest month's reading and price (one grouped pass); by meter
// number and reading time. One statement.
int otherFloor(const QString& month)
{
    const FloorMonth m = floorMonth(month);
    QSqlQuery q = Db::shared().exec(
        S("WITH listed AS (SELECT m.电表编号, m.器具名称, m.停用日期, p.属性, m.倍率, d.差异率, a.ID AS 抄表ID, a.抄表日期, a.抄见数, a.抄表人, "
          "CASE WHEN a.图片 IS NULL THEN 0 ELSE LENGTH(a.图片) END AS 图片长度 "
          "FROM 电表设置 m JOIN 能耗APP抄见数 a ON a.管理处ID = m.管理处 AND a.表具编号 = m.电表编号 AND a.抄表日期 >= ? AND a.抄表日期 < ? "
          "AND a.核对日期 IS NULL "
          "LEFT JOIN 表具属性设置 p ON p.编号 = m.属性 "
          "LEFT JOIN 能耗差异率设置 d ON d.管理处ID = m.管理处 AND d.表具种类 = m.种类 "
          "WHERE m.种类 = ? AND m.管理处 = ? AND (m.安装日期 IS NULL OR m.安装日期 < ?) "
          "AND (p.业户表 = 0 OR EXISTS (SELECT 1 FROM 电表设置 s WHERE s.对应总表 = m.电表编号))), "
          "h AS (SELECT 表具编号, COUNT(*) AS n, SUM(耗量) AS 总耗量, SUM(CASE WHEN 年月 = ? THEN 耗量 END) AS 去年, MAX(年月) AS 末月, "
          "%1 AS 末读数, %2 AS 末单价 "
          "FROM 单元抄表信息 WHERE %3 AND 年月 >= ? AND 年月 < ? AND 管理处 = ? AND 表具种类 = ? "
          "GROUP BY 表具编号) "
          "SELECT x.*, h.n, h.总耗量, h.去年, h.末读数, h.末单价 FROM listed x "
          "LEFT JOIN h ON h.表具编号 = x.电表编号 "
          "ORDER BY x.电表编号, x.抄表日期, x.抄表ID")
            .arg(latestOf(S("本月抄见数")), latestOf(S("单价")), ofListed(S("电表编号"))),
        {m.from, m.to, S("电表"), S("32"), dateParam(m.first.addMonths(1)), m.windowStart, m.windowStart, month, S("32"), S("电表")});
    return drainAll(q, 16);
}

struct Listing {
    const char* what;
    bool tenant;
    int (*floor)(const QString&);
};

int listing(bool tenant, const QString& month)
{
    Db& db = Db::shared();
    const energy::AppQuery query{S("32"), S("电表"), month};
    return int(tenant ? energy::tenantAppLines(db, query).size() : energy::otherAppLines(db, query).size());
}

// The screen lists one grid per command: each listing is timed against its own floor.
void compareWithFloors()
{
    Db& db = Db::shared();
    const QString month = appBenchMonth(g_months);
    std::printf("\n%s, %d meters (%d tenant links), %d months\n", TestDb::isPostgres() ? "PostgreSQL" : "SQLite", g_meters, g_tenants,
                g_months);
    for (const Listing& l : {Listing{"tenant meters' listing of the month", true, tenantFloor},
                             Listing{"other meters' listing of the month", false, otherFloor}}) {
        const qint64 before = db.statementCount();
        const int listed = listing(l.tenant, month);
        const qint64 statements = db.statementCount() - before;
        std::printf("%s: listing %d rows in %lld statements, floor %d rows\n", l.what, listed, statements, l.floor(month));
        benchfloor::compare(
            l.what, [&] { benchmark::DoNotOptimize(listing(l.tenant, month)); }, [&] { l.floor(month); }, 9, 1.5);
    }
}

void BM_TenantListing(benchmark::State& state)
{
    const QString month = appBenchMonth(g_months);
    for (auto _ : state) benchmark::DoNotOptimize(listing(true, month));
}
BENCHMARK(BM_TenantListing)->Unit(benchmark::kMillisecond);

void BM_OtherListing(benchmark::State& state)
{
    const QString month = appBenchMonth(g_months);
    for (auto _ : state) benchmark::DoNotOptimize(listing(false, month));
}
BENCHMARK(BM_OtherListing)->Unit(benchmark::kMillisecond);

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
        compareWithFloors();
    }
    benchmark::Shutdown();
    return 0;
}
