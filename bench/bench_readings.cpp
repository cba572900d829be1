// The readings of a building with 2,000 meter-unit links in an office of 5,000 meters,
// with two years of monthly readings: the month's link grid against one plain select
// of the same links with their month's row, and saving then billing the 2,000 readings
// of a new month against one bulk insert of the same reading rows, already marked
// billed, and of their receivables. Prints the rows
// both read and the statements the grid's read takes (fixed, whatever the links).
// Runs on the back end that CORVANTA_TEST_BACKEND names; "--quick" for a smoke run.
// Each run times half the size and then the whole, each on a database of its own.
#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdio>

#include "common/amountwords.h"
#include "common/dateparse.h"
#include "common/db.h"
#include "common/session.h"
#include "common/text.h"
#include "energy/meterrules.h"
#include "energy/readings.h"
#include "support/testdb.h"

#include "benchfloor.h"

namespace {

int g_meters = 5000;
int g_links = 2000;
int g_months = 24;
qint64 g_building = 0;
const QDate kFirstMonth(2024, 1, 1);

QString benchMonth(int i)
{
    return monthKeyOf(kFirstMonth.addMonths(i));
}

void generateReadings(Db& db)
{
    const QDate start(2024, 1, 1);
    Transaction tx(db);
    if (!db.exists(S("SELECT 1 FROM 设置管理处 WHERE GYD_DH = '32'")))
        db.execute(S("INSERT INTO 设置管理处 (GYD_DH, GYD_Name) VALUES ('32', '购物中心一期')"));
    if (!db.exists(S("SELECT 1 FROM SetupSFXM WHERE DH = '03'"))) db.execute(S("INSERT INTO SetupSFXM (DH, XM) VALUES ('03', '电费')"));
    g_building = db.insert(S("INSERT INTO 楼表 (管理处, 楼编号, 地址1, 字1, 开始日期, 楼层) VALUES ('32', 'M', 'M', '座', ?, '')"),
                           {dateParam(start)}, S("L_ID"));
    const qint64 firstContract = db.scalar(S("SELECT COALESCE(MAX(ID), 0) FROM 合同信息")).toLongLong() + 1;
    const qint64 firstUnit = db.scalar(S("SELECT COALESCE(MAX(S_ID), 0) FROM 室表")).toLongLong() + 1;
    QList<QVariantList> unitRows, contractRows, contractUnitRows, meterRows, linkRows;
    for (int i = 0; i < g_links; ++i) {
        const QString contract = QStringLiteral("HTR-%1").arg(i + 1, 5, 10, QLatin1Char('0'));
        unitRows << QVariantList{firstUnit + i, g_building, QStringLiteral("R%1").arg(i + 1, 5, 10, QLatin1Char('0')), 1 + i / 200,
                                 dateParam(start)};
        contractRows << QVariantList{firstContract + i, contract, QStringLiteral("商户%1").arg(i + 1),
                                     dateTimeParam(QDateTime(start, QTime(9, 0))), 1};
        contractUnitRows << QVariantList{firstContract + i, firstUnit + i, dateParam(start)};
    }
    for (int i = 0; i < g_meters; ++i) {
        const QString number = QStringLiteral("RM-%1").arg(i + 1, 5, 10, QLatin1Char('0'));
        meterRows << QVariantList{number, S("32"), S("电表"), S("0001"), 1};
        if (i < g_links)
            linkRows << QVariantList{S("电表"),
                                     number,
                                     firstUnit + i,
                                     QStringLiteral("HTR-%1").arg(i + 1, 5, 10, QLatin1Char('0')),
                                     S("202401"),
                                     S("03"),
                                     0,
                                     1,
                                     S("0.85"),
                                     100,
                                     0};
    }
    db.insertRows(S("室表"), {S("S_ID"), S("L_ID"), S("室"), S("层次"), S("开始日期")}, unitRows);
    db.insertRows(S("合同信息"), {S("ID"), S("合同编号"), S("对方单位"), S("流转结束日期"), S("流转通过")}, contractRows);
    db.insertRows(S("合同单元信息"), {S("合同ID"), S("单元ID"), S("起始日期")}, contractUnitRows);
    db.insertRows(S("电表设置"), {S("电表编号"), S("管理处"), S("种类"), S("属性"), S("状态")}, meterRows);
    db.insertRows(S("单元表具设置"),
                  {S("表具种类"), S("表具编号"), S("单元ID"), S("合同编号"), S("起始年月"), S("项目ID"), S("处理流程"), S("倍率"),
                   S("固定单价"), S("起始抄见数"), S("固定补贴金额")},
                  linkRows);
    QList<QVariantList> readingRows;
    QSqlQuery links = db.exec(S("SELECT 设置ID, 表具编号, 合同编号 FROM 单元表具设置 WHERE 表具编号 LIKE 'RM-%' ORDER BY 设置ID"));
    while (links.next())
        for (int m = 0; m < g_months; ++m)
            readingRows << QVariantList{links.value(0),
                                        S("32"),
                                        S("电表"),
                                        benchMonth(m),
                                        links.value(1),
                                        links.value(2),
                                        100 + 50 * m,
                                        150 + 50 * m,
                                        dateParam(kFirstMonth.addMonths(m).addDays(20)),
                                        50,
                                        1,
                                        S("0.85"),
                                        S("42.5"),
                                        S("03"),
                                        1};
    links.finish();
    db.insertRows(S("单元抄表信息"),
                  {S("设置ID"), S("管理处"), S("表具种类"), S("年月"), S("表具编号"), S("合同编号"), S("上月抄见数"), S("本月抄见数"),
                   S("抄表日期"), S("耗量"), S("倍率"), S("单价"), S("应收"), S("收费项目"), S("单据生成")},
                  readingRows);
    tx.commit();
    db.refreshStatistics(
        {S("室表"), S("楼表"), S("合同信息"), S("合同单元信息"), S("电表设置"), S("单元表具设置"), S("单元抄表信息"), S("WYZJ")});
}

// Floor of the grid: the building's links with their month's row, the unit and the
// customer's name, in the grid's order, one plain statement; reads every value the
// grid's cells show or keep: the unit's 室 and 字, the link's end (the ended mark) and
// the figures and items it lends a line without a row, the row's every shown figure,
// its items, billing mark and receivable.
int gridFloor(const QString& month)
{
    QSqlQuery q = Db::shared().exec(S("SELECT k.设置ID, k.表具编号, k.合同编号, k.终止日期, s.室, s.字, c.对方单位, "
                                      "k.倍率, k.固定补贴金额, k.项目ID, k.附加费项目ID, k.附加费费率, k.固定单价, "
                                      "r.ID, r.上月抄见数, r.本月抄见数, r.抄表日期, r.耗量, r.倍率, r.单价, r.固定补贴金额, r.应收, "
                                      "r.附加费率, r.附加金额, r.收费项目, r.附加收费项目, r.单据生成, r.单据ID "
                                      "FROM 单元表具设置 k JOIN 室表 s ON s.S_ID = k.单元ID "
                                      "LEFT JOIN 合同信息 c ON c.合同编号 = k.合同编号 "
                                      "LEFT JOIN 单元抄表信息 r ON r.设置ID = k.设置ID AND r.年月 = ? "
                                      "WHERE s.L_ID = ? AND k.表具种类 = ? ORDER BY s.层次, s.室"),
                                    {month, g_building, S("电表")});
    int n = 0;
    QString last;
    while (q.next()) {
        for (int c = 0; c < 28; ++c) last = q.value(c).toString();
        ++n;
    }
    benchmark::DoNotOptimize(last);
    return n;
}

// The new month's lines as the operator leaves them: each link read 60 more, dated.
QList<energy::LinkReading> typedLines(const QString& month)
{
    QList<energy::LinkReading> lines;
    for (energy::LinkReading l : energy::linkLines(Db::shared(), g_building, S("M座"), S("电表"), month)) {
        energy::EntryFigures& f = l.figures;
        f.current = energy::plainNumber(energy::leadingNumber(f.last) + Decimal(60));
        const QString surcharge = f.surcharge;
        energy::confirmLinkCell(f, energy::LinkField::Current, energy::Precision::Jiao);
        f.surcharge = surcharge;
        l.date = userDateText(QDate(2026, 1, 20));
        lines << std::move(l);
    }
    return lines;
}

// The floor's rows, made beforehand: the same reading rows, marked billed, and the
// receivable each one bills.
struct FloorRows {
    QList<QVariantList> readings, receivables;
};
FloorRows floorRows(const QList<energy::LinkReading>& lines, const QString& month)
{
    FloorRows rows;
    rows.readings.reserve(lines.size());
    rows.receivables.reserve(lines.size());
    const QVariant day = dateParam(QDate(2026, 1, 20));
    for (const energy::LinkReading& l : lines) {
        const energy::EntryFigures& f = l.figures;
        QVariantList r{l.linkId, S("32"), S("电表"), month, l.meter, l.contract, f.last, f.current};
        r << day << f.consumption << f.multiplier << f.price << f.subsidy << f.amount << QVariant() << f.surcharge << l.feeItem << QVariant()
          << S("bench") << 1;
        rows.readings << r;
        rows.receivables << QVariantList{l.contract,
                                         l.meter,
                                         month,
                                         month,
                                         S("电表"),
                                         f.last,
                                         f.current,
                                         day,
                                         f.consumption,
                                         f.multiplier,
                                         l.feeItem,
                                         f.price,
                                         f.amount,
                                         AmountInCapitals(Decimal::fromText(f.amount))};
    }
    return rows;
}

void resetMonth(const QString& month)
{
    Db& db = Db::shared();
    db.execute(S("DELETE FROM WYZJ WHERE ZJ_CNY = ? AND 表具编号 LIKE 'RM-%'"), {month});
    db.execute(S("DELETE FROM 单元抄表信息 WHERE 年月 = ?"), {month});
    // SQLite checkpoints its write-ahead log on its own once the log passes a size, in
    // whichever commit crosses it: the deletes above would leave the next side to start
    // on a log as long as they left it, and one side or the other would pay that
    // checkpoint by luck of the order. Emptied here, each side starts on an empty log.
    if (!TestDb::isPostgres()) db.exec(S("PRAGMA wal_checkpoint(TRUNCATE)")).finish();
}

void compareWithFloor()
{
    Db& db = Db::shared();
    const QString month = benchMonth(g_months - 1);
    const QString fresh = benchMonth(g_months);
    qint64 before = db.statementCount();
    const QList<energy::LinkReading> lines = energy::linkLines(db, g_building, S("M座"), S("电表"), month);
    const qint64 statements = db.statementCount() - before;
    const QList<energy::LinkReading> typed = typedLines(fresh);
    QList<qint64> links;
    for (const energy::LinkReading& l : typed) links << l.linkId;
    const FloorRows rows = floorRows(typed, fresh);
    std::printf("\n%s, %d meters, %d links, %d months: grid %d lines in %lld statements, floor %d rows; save and bill %d lines, floor %d "
                "rows and %d receivables\n",
                TestDb::isPostgres() ? "PostgreSQL" : "SQLite", g_meters, g_links, g_months, int(lines.size()), statements,
                gridFloor(month), int(typed.size()), int(rows.readings.size()), int(rows.receivables.size()));
    benchfloor::compare(
        "link grid of the month", [&] { benchmark::DoNotOptimize(energy::linkLines(db, g_building, S("M座"), S("电表"), month).size()); },
        [&] { gridFloor(month); }, 11, 1.5);
    const energy::ReadingScope scope{S("32"), S("电表"), fresh, S("bench")};
    int billed = 0;
    benchfloor::compare(
        "save and bill the month's readings",
        [&] {
            energy::saveLinkLines(db, scope, typed);
            const energy::BillingResult r = energy::billReadings(db, scope, links, energy::Precision::Jiao);
            if (r.failure) std::printf("  billing stopped at link %lld: %s\n", r.failedLink, qPrintable(r.failure->text()));
            billed = int(r.billed.size());
        },
        [&] {
            Transaction tx(db);
            db.insertRows(S("单元抄表信息"), {S("设置ID"),   S("管理处"),     S("表具种类"),     S("年月"),     S("表具编号"),
                                              S("合同编号"), S("上月抄见数"), S("本月抄见数"),   S("抄表日期"), S("耗量"),
                                              S("倍率"),     S("单价"),       S("固定补贴金额"), S("应收"),     S("附加费率"),
                                              S("附加金额"), S("收费项目"),   S("附加收费项目"), S("抄表人"),   S("单据生成")},
                          rows.readings);
            db.insertRows(S("WYZJ"),
                          {S("合同编号"), S("表具编号"), S("ZJ_CNY"), S("ZJ_NY"), S("表具种类"), S("上次抄见数"), S("本次抄见数"),
                           S("抄表日期"), S("实耗数"), S("倍率"), S("ZJ_LX"), S("单价"), S("ZJ_JE"), S("ZJ_DX")},
                          rows.receivables);
            tx.commit();
        },
        5, 2, [&] { resetMonth(fresh); });
    std::printf("billed %d readings a run\n", billed);
}

void BM_LinkGrid(benchmark::State& state)
{
    const QString month = benchMonth(g_months - 1);
    for (auto _ : state) benchmark::DoNotOptimize(energy::linkLines(Db::shared(), g_building, S("M座"), S("电表"), month).size());
}
BENCHMARK(BM_LinkGrid)->Unit(benchmark::kMillisecond);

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
        g_months = benchfloor::sized(24, 3);
        TestDb db;
        generateReadings(Db::shared());
        Session::current().CurrentUserNo = S("bench");
        if (part == 1) benchmark::RunSpecifiedBenchmarks();
        compareWithFloor();
    }
    benchmark::Shutdown();
    return 0;
}
