// Master-meter apportioning of an office with 100 and then 200 masters over 2,500 and
// then 5,000 sub-meters and two years of monthly readings and receivables, the months
// before the last apportioned: computing and saving the shares of every
// master of a month, as the screen does master by master (each save its own
// transaction), against one plain select of
// the same sub-meter readings and each master's share rows inserted in a plain
// transaction of its own (one bulk insert of every share shown beside it); and each
// report of the month (the usage report's top meters with one master's receivables, the
// summary by building area) against one plain grouped select of the same rows.
// Runs on the back end that CORVANTA_TEST_BACKEND names; "--quick" for a smoke run.
// Each run times half the size and then the whole, each on a database of its own.
#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdio>

#include "common/dateparse.h"
#include "common/db.h"
#include "common/session.h"
#include "common/text.h"
#include "energy/apportioning.h"
#include "energy/apportioningreports.h"
#include "energy/frm能耗分摊情况表_columns.h"
#include "energy/frm能耗分摊汇总统计_columns.h"
#include "energy/meterrules.h"
#include "property/buildings.h"
#include "support/testdb.h"

#include "benchfloor.h"

namespace {

int g_masters = 200;
int g_subs = 5000;
int g_months = 24;
const QDate kFirstMonth(2024, 1, 1);

QString apportionBenchMonth(int i)
{
    return monthKeyOf(kFirstMonth.addMonths(i));
}

QString masterNumber(int i)
{
    return QStringLiteral("AZ-%1").arg(i + 1, 3, 10, QLatin1Char('0'));
}

void generate(Db& db)
{
    Transaction tx(db);
    if (!db.exists(S("SELECT 1 FROM 设置管理处 WHERE GYD_DH = '32'")))
        db.execute(S("INSERT INTO 设置管理处 (GYD_DH, GYD_Name) VALUES ('32', '购物中心一期')"));
    if (!db.exists(S("SELECT 1 FROM SetupSFXM WHERE DH = '03'"))) db.execute(S("INSERT INTO SetupSFXM (DH, XM) VALUES ('03', '电费')"));
    QList<qint64> buildings;
    for (int b = 0; b < 10; ++b)
        buildings << db.insert(S("INSERT INTO 楼表 (管理处, 楼编号, 地址1, 字1, 开始日期, 楼层) VALUES ('32', ?, ?, '座', ?, '')"),
                               {QStringLiteral("B%1").arg(b), QStringLiteral("%1").arg(QChar(u'A' + b)), dateParam(kFirstMonth)},
                               S("L_ID"));
    const qint64 firstContract = db.scalar(S("SELECT COALESCE(MAX(ID), 0) FROM 合同信息")).toLongLong() + 1;
    const qint64 firstUnit = db.scalar(S("SELECT COALESCE(MAX(S_ID), 0) FROM 室表")).toLongLong() + 1;
    QList<QVariantList> units, contracts, contractUnits, meters, links;
    for (int i = 0; i < g_masters; ++i) {
        meters << QVariantList{masterNumber(i), S("32"), S("电表"), 1, 1, QVariant()};
        links << QVariantList{S("电表"), masterNumber(i), QVariant(), QVariant(), S("202401"), S("03"), 1};
    }
    for (int i = 0; i < g_subs; ++i) {
        const QString contract = QStringLiteral("HTA-%1").arg(i + 1, 5, 10, QLatin1Char('0'));
        const QString sub = QStringLiteral("AF-%1").arg(i + 1, 5, 10, QLatin1Char('0'));
        units << QVariantList{firstUnit + i, buildings.at(i % buildings.size()), QStringLiteral("U%1").arg(i + 1, 5, 10, QLatin1Char('0')),
                              1 + i / 500, dateParam(kFirstMonth)};
        contracts << QVariantList{firstContract + i,
                                  contract,
                                  QStringLiteral("商户%1").arg(i + 1),
                                  QStringLiteral("座落%1").arg(i + 1),
                                  dateTimeParam(QDateTime(kFirstMonth, QTime(9, 0))),
                                  1};
        contractUnits << QVariantList{firstContract + i, firstUnit + i, dateParam(kFirstMonth)};
        meters << QVariantList{sub, S("32"), S("电表"), 2, 1, masterNumber(i % g_masters)};
        links << QVariantList{S("电表"), sub, firstUnit + i, contract, S("202401"), S("03"), 0};
    }
    db.insertRows(S("室表"), {S("S_ID"), S("L_ID"), S("室"), S("层次"), S("开始日期")}, units);
    db.insertRows(S("合同信息"), {S("ID"), S("合同编号"), S("对方单位"), S("座落"), S("流转结束日期"), S("流转通过")}, contracts);
    db.insertRows(S("合同单元信息"), {S("合同ID"), S("单元ID"), S("起始日期")}, contractUnits);
    db.insertRows(S("电表设置"), {S("电表编号"), S("管理处"), S("种类"), S("类型"), S("状态"), S("对应总表")}, meters);
    db.insertRows(S("单元表具设置"), {S("表具种类"), S("表具编号"), S("单元ID"), S("合同编号"), S("起始年月"), S("项目ID"), S("分摊")},
                  links);
    QList<QVariantList> readings, receivables;
    QSqlQuery q = db.exec(S("SELECT 设置ID, 表具编号, 合同编号 FROM 单元表具设置 WHERE 表具编号 LIKE 'AF-%' ORDER BY 设置ID"));
    while (q.next())
        for (int m = 0; m < g_months; ++m) {
            readings << QVariantList{q.value(0), S("32"),   S("电表"), apportionBenchMonth(m), q.value(1), q.value(2),
                                     50 + m,     S("42.5"), S("0.85")};
            receivables << QVariantList{q.value(2), q.value(1), apportionBenchMonth(m), S("电表"), S("03"), 50 + m, S("0.85"), S("42.5")};
        }
    q.finish();
    const QString masterAmount = (Decimal::fromText(S("42.5")) * Decimal(g_subs / g_masters) * Decimal::fromText(S("1.1"))).toString(2);
    for (int i = 0; i < g_masters; ++i)
        for (int m = 0; m < g_months; ++m)
            readings << QVariantList{QVariant(), S("32"),      S("电表"), apportionBenchMonth(m), masterNumber(i), QVariant(),
                                     1500,       masterAmount, QVariant()};
    db.insertRows(S("单元抄表信息"),
                  {S("设置ID"), S("管理处"), S("表具种类"), S("年月"), S("表具编号"), S("合同编号"), S("耗量"), S("应收"), S("单价")},
                  readings);
    db.execute(S("UPDATE 单元抄表信息 SET 帐单金额 = 1200 WHERE 设置ID IS NULL AND 表具编号 LIKE 'AZ-%'"));
    db.insertRows(S("WYZJ"), {S("合同编号"), S("表具编号"), S("ZJ_CNY"), S("表具种类"), S("ZJ_LX"), S("实耗数"), S("单价"), S("ZJ_JE")},
                  receivables);
    // The months before the last are apportioned, as an office in use has them: each
    // sub-meter's share of every earlier month stored and the masters' readings marked.
    QList<QVariantList> shares;
    shares.reserve(g_subs * (g_months - 1));
    const QVariant sharedAt = dateTimeParam(QDateTime(kFirstMonth, QTime(9, 0)));
    for (int m = 0; m + 1 < g_months; ++m)
        for (int i = 0; i < g_subs; ++i)
            shares << QVariantList{S("32"),
                                   apportionBenchMonth(m),
                                   S("电表"),
                                   masterNumber(i % g_masters),
                                   QStringLiteral("AF-%1").arg(i + 1, 5, 10, QLatin1Char('0')),
                                   50 + m,
                                   S("42.5"),
                                   QStringLiteral("HTA-%1").arg(i + 1, 5, 10, QLatin1Char('0')),
                                   S("0.85"),
                                   S("4.2"),
                                   sharedAt,
                                   S("bench")};
    db.insertRows(S("差额分摊"),
                  {S("管理处"), S("年月"), S("种类"), S("总表编号"), S("表具编号"), S("自用耗量"), S("自用金额"), S("合同编号"), S("单价"),
                   S("分摊金额"), S("分摊日期"), S("分摊人")},
                  shares);
    db.execute(S("UPDATE 单元抄表信息 SET 分摊 = 1 WHERE 设置ID IS NULL AND 表具编号 LIKE 'AZ-%' AND 年月 < ?"),
               {apportionBenchMonth(g_months - 1)});
    tx.commit();
    db.refreshStatistics({S("室表"), S("楼表"), S("合同信息"), S("合同单元信息"), S("电表设置"), S("单元表具设置"), S("单元抄表信息"),
                          S("WYZJ"), S("差额分摊")});
}

struct MasterReading {
    QString number;
    qint64 reading = 0;
    Decimal amount;
};

QList<MasterReading> masterReadings(Db& db, const energy::ApportionScope& scope)
{
    QList<MasterReading> out;
    for (const energy::ApportionMaster& m : energy::apportionMasters(db, scope))
        out << MasterReading{m.meter, m.readingId, Decimal::fromText(m.amount)};
    return out;
}

// What the screen does for each master of the list: its fresh lines, "分摊" by own use
// at jiao, and the save (one transaction per master, as "保存" saves the master shown).
int apportionMonth(Db& db, const energy::ApportionScope& scope, const QList<MasterReading>& masters)
{
    int saved = 0;
    for (const MasterReading& m : masters) {
        QList<energy::ShareLine> lines = energy::apportionShares(db, scope, m.number).lines;
        const energy::Apportionment a = energy::apportion(m.amount, energy::apportionLinesOf(lines), energy::ApportionMode::OwnUse,
                                                          energy::Precision::Jiao, [] { return 0.5; });
        for (int i = 0; i < lines.size(); ++i) lines[i].share = a.shareText(i, energy::Precision::Jiao);
        saved += int(energy::saveShares(db, scope, m.number, m.reading, lines, S("bench")).size());
    }
    return saved;
}

// The same sub-meter readings with the columns the grid shows, in one plain select.
QList<QVariantList> subReadingsFloor(Db& db, const energy::ApportionScope& scope)
{
    QSqlQuery q =
        db.exec(S("SELECT m.对应总表, m.电表编号, r.耗量, r.应收, r.固定补贴金额, r.单价, k.合同编号, s.室, c.对方单位, %1 "
                  "FROM 电表设置 m JOIN 单元表具设置 k ON k.表具编号 = m.电表编号 JOIN 单元抄表信息 r ON r.设置ID = k.设置ID "
                  "JOIN 室表 s ON s.S_ID = k.单元ID JOIN 楼表 l ON l.L_ID = s.L_ID LEFT JOIN 合同信息 c ON c.合同编号 = k.合同编号 "
                  "WHERE l.管理处 = ? AND r.年月 = ? AND r.表具种类 = ? AND m.对应总表 IS NOT NULL ORDER BY m.对应总表, m.电表编号")
                    .arg(buildingAddressSql(S("l"))),
                {scope.office, scope.month, scope.kind});
    QList<QVariantList> rows;
    rows.reserve(g_subs);
    while (q.next())
        rows << QVariantList{scope.office, scope.month, scope.kind,
                             q.value(0),   q.value(1),  q.value(2),
                             q.value(3),   q.value(4),  nullableText(q.value(6)),
                             q.value(5),   S("0.1"),    dateTimeParam(QDateTime::currentDateTime()),
                             S("bench")};
    return rows;
}

// Each round starts with the month not apportioned. On PostgreSQL the deleted shares
// and the old versions of the marked readings stay until the tables are vacuumed: in
// use its background vacuum clears them, here nothing does in time, and every round
// would look up past more of them than the last. The reset clears them, untimed, for
// the program and the floor alike.
void resetShares(Db& db, const QString& month)
{
    db.execute(S("DELETE FROM 差额分摊 WHERE 年月 = ?"), {month});
    db.execute(S("UPDATE 单元抄表信息 SET 分摊 = 0 WHERE 年月 = ? AND 设置ID IS NULL"), {month});
    if (db.dialect().isPostgres()) {
        db.exec(S("VACUUM 差额分摊"));
        db.exec(S("VACUUM 单元抄表信息"));
    }
}

// The usage report's floors: the top meters of the month, and the master's sub-meter
// receivables with the joins the grid's columns need, each one plain select.
int usageTopFloor(Db& db, const energy::ReportScope& scope)
{
    QSqlQuery q = db.exec(S("SELECT tr.表具编号, tr.应收, tr.帐单金额 FROM 电表设置 t JOIN 单元抄表信息 tr ON tr.表具编号 = t.电表编号 AND "
                            "tr.管理处 = t.管理处 "
                            "WHERE t.对应总表 IS NULL AND tr.管理处 = ? AND tr.年月 = ? AND tr.表具种类 = ? ORDER BY t.电表编号"),
                          {scope.office, scope.month, scope.kind});
    int n = 0;
    while (q.next()) ++n;
    return n;
}

int usageFloor(Db& db, const energy::ReportScope& scope, const QString& master)
{
    QSqlQuery q = db.exec(S("SELECT w.表具编号, c.合同编号, c.对方单位, c.座落, w.实耗数, k.倍率, w.单价, w.ZJ_JE, w.固定补贴金额, "
                            "w.分摊金额, w.附加费, w.附加费率 "
                            "FROM 电表设置 m JOIN 单元表具设置 k ON k.表具编号 = m.电表编号 JOIN WYZJ w ON w.表具编号 = k.表具编号 AND "
                            "w.合同编号 = k.合同编号 "
                            "LEFT JOIN 室表 s ON s.S_ID = k.单元ID LEFT JOIN 合同信息 c ON c.合同编号 = k.合同编号 "
                            "WHERE w.ZJ_CNY = ? AND m.对应总表 = ? ORDER BY s.层次, w.表具编号"),
                          {scope.month, master});
    int n = 0;
    while (q.next()) ++n;
    return n;
}

// The summary's floor: one grouped select of the charges per master and building, with the bill.
// The summary's floor, what its screen reads: the month's top meters of the office
// with their bill amounts in the list's order; then their sub-meters' receivables of
// the month summed by master and building with the building's address.
int summaryFloor(Db& db, const energy::ReportScope& scope)
{
    QSqlQuery t = db.exec(S("SELECT t.电表编号, tr.帐单金额 FROM 电表设置 t JOIN 单元抄表信息 tr ON tr.表具编号 = t.电表编号 "
                            "WHERE t.种类 = ? AND t.对应总表 IS NULL AND tr.年月 = ? AND t.管理处 = ? "
                            "ORDER BY LENGTH(t.电表编号), t.电表编号, tr.ID"),
                          {scope.kind, scope.month, scope.office});
    QStringList masters;
    while (t.next()) {
        masters << t.value(0).toString();
        (void)t.value(1);
    }
    int n = int(masters.size());
    QSqlQuery q = db.exec(S("SELECT m.对应总表, s.L_ID, %1, SUM(w.ZJ_JE) FROM 电表设置 m JOIN 单元表具设置 k ON k.表具编号 = m.电表编号 "
                            "JOIN WYZJ w ON w.表具编号 = k.表具编号 AND w.合同编号 = k.合同编号 JOIN 室表 s ON s.S_ID = k.单元ID "
                            "JOIN 楼表 l ON l.L_ID = s.L_ID WHERE w.ZJ_CNY = ? AND %2 GROUP BY m.对应总表, s.L_ID, %1 "
                            "ORDER BY m.对应总表, s.L_ID")
                              .arg(buildingAddressSql(S("l")), db.dialect().inTextList(S("m.对应总表"))),
                          {scope.month, db.dialect().textListParam(masters)});
    n += benchfloor::drainRows(q, -1);
    return n;
}

void compareWithFloor()
{
    Db& db = Db::shared();
    const QString month = apportionBenchMonth(g_months - 1);
    const energy::ApportionScope scope{S("32"), S("电表"), month};
    const QList<MasterReading> masters = masterReadings(db, scope);
    const int floorRows = int(subReadingsFloor(db, scope).size());
    resetShares(db, month);
    const int saved = apportionMonth(db, scope, masters);
    std::printf("\n%s, %d masters, %d sub-meters, %d months: %d masters listed, %d shares saved, floor %d readings\n",
                TestDb::isPostgres() ? "PostgreSQL" : "SQLite", g_masters, g_subs, g_months, int(masters.size()), saved, floorRows);
    const QStringList columns{S("管理处"),       S("年月"),     S("种类"), S("总表编号"), S("表具编号"), S("自用耗量"), S("自用金额"),
                              S("固定补贴金额"), S("合同编号"), S("单价"), S("分摊金额"), S("分摊日期"), S("分摊人")};
    // The screen saves one master an action: the floor reads the readings once and
    // writes each master's share rows in a plain transaction of its own. One bulk
    // insert of every share is shown beside it.
    benchfloor::compare(
        "compute and save the shares of the office's month, a save a master", [&] { apportionMonth(db, scope, masters); },
        [&] {
            const QList<QVariantList> rows = subReadingsFloor(db, scope);
            for (qsizetype from = 0; from < rows.size();) {
                qsizetype to = from + 1;
                while (to < rows.size() && rows.at(to).at(3) == rows.at(from).at(3)) ++to;
                Transaction tx(db);
                db.insertRows(S("差额分摊"), columns, rows.mid(from, to - from));
                tx.commit();
                from = to;
            }
        },
        5, 2, [&] { resetShares(db, month); });
    benchfloor::compare(
        "the same against one bulk insert (for reference)", [&] { apportionMonth(db, scope, masters); },
        [&] {
            const QList<QVariantList> rows = subReadingsFloor(db, scope);
            Transaction tx(db);
            db.insertRows(S("差额分摊"), columns, rows);
            tx.commit();
        },
        5, 0, [&] { resetShares(db, month); });
    if (TestDb::isPostgres()) {
        // For the note: the same pair with commits that do not wait for the disk. The
        // program commits once per master (200 syncs of the write-ahead log), the floor
        // once; the difference of the two lines is what those syncs cost.
        db.execute(S("SET synchronous_commit TO off"));
        benchfloor::compare(
            "the same, commits not waiting for the disk (for reference)", [&] { apportionMonth(db, scope, masters); },
            [&] {
                const QList<QVariantList> rows = subReadingsFloor(db, scope);
                Transaction tx(db);
                db.insertRows(S("差额分摊"), columns, rows);
                tx.commit();
            },
            5, 0, [&] { resetShares(db, month); });
        db.execute(S("SET synchronous_commit TO on"));
    }

    const energy::ReportScope report{S("32"), S("电表"), month};
    const QString master = masterNumber(0);
    const int usageRowsRead = int(energy::usageRows(db, master, report.kind, report.month).size());
    std::printf("usage report: %d top meters, floor %d; %d receivables of %s, floor %d rows\n",
                int(energy::usageTopMeters(db, report).size()), usageTopFloor(db, report), usageRowsRead, qPrintable(master),
                usageFloor(db, report, master));
    benchfloor::compare(
        "usage report: the top meters of the month", [&] { benchmark::DoNotOptimize(energy::usageTopMeters(db, report).size()); },
        [&] { usageTopFloor(db, report); }, 11, 1.5);
    benchfloor::compare(
        "usage report: one master's sub-meter receivables",
        [&] { benchmark::DoNotOptimize(energy::usageGridRows(energy::usageRows(db, master, report.kind, report.month)).size()); },
        [&] { usageFloor(db, report, master); }, 11, 1.5);
    auto summary = [&] {
        const QList<energy::SummaryMeter> meters = energy::summaryMeters(db, report);
        QStringList numbers;
        for (const energy::SummaryMeter& m : meters) numbers << m.number;
        return energy::summaryGridRows(meters, energy::summaryAreas(db, report, numbers));
    };
    std::printf("summary report: %d rows, floor %d rows\n", int(summary().size()), summaryFloor(db, report));
    benchfloor::compare(
        "summary report by building area", [&] { benchmark::DoNotOptimize(summary().size()); }, [&] { summaryFloor(db, report); }, 11, 1.5);
}

void BM_SummaryReport(benchmark::State& state)
{
    const energy::ReportScope report{S("32"), S("电表"), apportionBenchMonth(g_months - 1)};
    for (auto _ : state) benchmark::DoNotOptimize(energy::summaryMeters(Db::shared(), report).size());
}
BENCHMARK(BM_SummaryReport)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    benchfloor::takeQuickFlag(argc, argv);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Half the masters and sub-meters, then all of them, each on a database of its own.
    for (const int part : {2, 1}) {
        g_masters = benchfloor::sized(200, 8) / part;
        g_subs = benchfloor::sized(5000, 80) / part;
        g_months = benchfloor::sized(24, 3);
        TestDb db;
        generate(Db::shared());
        Session::current().CurrentUserNo = S("bench");
        if (part == 1) benchmark::RunSpecifiedBenchmarks();
        compareWithFloor();
    }
    benchmark::Shutdown();
    return 0;
}
