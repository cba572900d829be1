/*
 * Registers the three energy chart screens with the application and fills a demo database with
 * meters and readings for them to draw. chartsModule hands over two callbacks: one adds screen
 * factories to the registry, the other is chartsDemo. The demo saves attributes first, then master
 * meters, then the sub-meters that name both, and last the monthly readings. The readings are
 * gathered in memory and inserted in one call at the end.
 */
#include "energy/charts/charts_module.h"

#include <QDate>
#include <cmath>

#include "common/db.h"
#include "common/decimal.h"
#include "common/text.h"
#include "energy/charts/frm能耗分析统计图表.h"
#include "energy/charts/frm能耗同比分析图表.h"
#include "energy/charts/frm能耗环比分析图表.h"
#include "energy/meterkinds.h"
#include "energy/meterregister.h"

namespace {

// Two master meters of office 32 with sub-meters of four attributes, one of them a
// household's meter, read every month of the last two years: a new user sees every
// chart with data.
void chartsDemo(Db& db)
{
    const QString office = S("32");
    const QString kind = S("电表");
    // Without this meter kind in the type list the demo adds nothing, since the attributes and
    // meters below all belong to it.
    if (!db.exists(S("SELECT 1 FROM 表具类型列表 WHERE 表具类型 = ?"), {kind})) return;
    const QString masterAttribute =
        db.scalar(S("SELECT MIN(编号) FROM 表具属性设置 WHERE 表具种类 = ? AND 属性 = '总表'"), {kind}).toString();
    const energy::MeterAttribute lighting = energy::addMeterAttribute(db, kind, S("照明用电"), false);
    const energy::MeterAttribute cooling = energy::addMeterAttribute(db, kind, S("空调用电"), false);
    const energy::MeterAttribute power = energy::addMeterAttribute(db, kind, S("动力用电"), false);
    const energy::MeterAttribute household = energy::addMeterAttribute(db, kind, S("业户用电"), true);
    const QDate today = QDate::currentDate();
    // Month index 0. The loops below run over 25 months, so index 24 is the current month: from
    // May 2024 they reach May 2026.
    const QDate firstMonth = QDate(today.year(), today.month(), 1).addMonths(-24);
    auto meter = [&](const QString& number, const QString& name, const QString& attribute, const QString& master) {
        energy::MeterRow r;
        r.number = number;
        r.name = name;
        r.model = S("DTS634 3x1.5(6)A");
        r.attribute = attribute;
        r.installed = r.started = firstMonth.addDays(-1);
        // These initial readings must equal the start values given to addReadings below, 5000 for
        // a master and 1000 for a sub-meter, or the first month would not join up with the meter's
        // own record.
        r.initial = Decimal(master.isEmpty() ? 5000 : 1000);
        r.master = master;
        energy::saveMeter(db, energy::MeterSaveMode::Add, office, kind, r);
    };
    struct DemoMeter {
        QString number;
        double base; // the month's consumption before the season
    };
    const QList<DemoMeter> subsA{{S("DB32-A01"), 820}, {S("DB32-A02"), 1460}, {S("DB32-A03"), 380}};
    const QList<DemoMeter> subsB{{S("DB32-B01"), 1250}, {S("DB32-B02"), 640}, {S("DB32-B03"), 1100}};
    meter(S("DB32-A00"), S("1号配电总表"), masterAttribute, QString());
    meter(S("DB32-B00"), S("2号配电总表"), masterAttribute, QString());
    meter(S("DB32-A01"), S("一层照明"), lighting.number, S("DB32-A00"));
    meter(S("DB32-A02"), S("一层空调"), cooling.number, S("DB32-A00"));
    meter(S("DB32-A03"), S("住户用电"), household.number, S("DB32-A00"));
    meter(S("DB32-B01"), S("水泵房"), power.number, S("DB32-B00"));
    meter(S("DB32-B02"), S("二层照明"), lighting.number, S("DB32-B00"));
    meter(S("DB32-B03"), S("二层空调"), cooling.number, S("DB32-B00"));
    // The household meter is billed to an owner of the office.
    const QVariant owner = db.scalar(S("SELECT MIN(y.ZH_ID) FROM 业主表 y JOIN 室表 s ON s.S_ID = y.S_ID JOIN 楼表 l ON l.L_ID = s.L_ID "
                                       "WHERE l.管理处 = ?"),
                                     {office});
    // MIN over no rows gives NULL, so an office without owners gets no billing row; the household
    // meter and its readings are still created.
    if (!owner.isNull()) {
        const QVariant unit = db.scalar(S("SELECT S_ID FROM 业主表 WHERE ZH_ID = ?"), {owner});
        db.execute(S("INSERT INTO 单元表具设置 (表具种类, 表具编号, 起始年月, 起始抄见数, 收附加费, 按使用数量, 固定补贴, 固定补贴金额, "
                     "处理流程, 倍率, 固定单价, 单元ID, ZH_ID, 项目ID, 分摊, 表具属性编号) "
                     "VALUES (?, 'DB32-A03', ?, 1000, 0, 0, 0, 0, 0, 1, 0.8, ?, ?, '03', 0, ?)"),
                   {kind, S("%1%2").arg(firstMonth.year()).arg(firstMonth.month(), 2, 10, QLatin1Char('0')), unit, owner, household.number});
    }
    QList<QVariantList> rows;
    // Chains the months of one meter: a month's closing reading is the next one's opening reading.
    // From 1000 with 1144 used, the first row runs 1000 to 2144 and the second opens at 2144.
    // Consumption is rounded first, so the difference of the two readings equals the stored
    // consumption.
    auto addReadings = [&](const QString& meterNo, const QList<double>& monthly, double start) {
        double last = start;
        for (int m = 0; m < monthly.size(); ++m) {
            const QDate d = firstMonth.addMonths(m);
            const double used = std::round(monthly[m]);
            rows << QVariantList{office, kind, meterNo, S("%1%2").arg(d.year()).arg(d.month(), 2, 10, QLatin1Char('0')), Decimal::fromDouble(last).toDbValue(),
                                 Decimal::fromDouble(last + used).toDbValue(), Decimal::fromDouble(used).toDbValue(), 1,
                                 dateParam(QDate(d.year(), d.month(), 25))};
            last += used;
        }
    };
    // Builds a repeatable series without random numbers. The cosine peaks in July (1.35) and is
    // lowest in January (0.65), the second year is 6% higher, and the last term adds 0 to 89 to
    // keep meters apart. For base 820, seed 1 and a July at index 0: 820 * 1.35 + 37 = 1144.
    auto monthlyOf = [&](double base, int seed) {
        QList<double> out;
        for (int m = 0; m < 25; ++m) {
            const int month = firstMonth.addMonths(m).month();
            const double season = 1 + 0.35 * std::cos((month - 7) * 3.14159265 / 6);
            const double year = m >= 12 ? 1.06 : 1.0;
            out << base * season * year + (seed * 37 + m * 53) % 90;
        }
        return out;
    };
    for (const QList<DemoMeter>* group : {&subsA, &subsB}) {
        QList<double> masterMonths(25, 0.0);
        int seed = 0;
        for (const DemoMeter& m : *group) {
            const QList<double> monthly = monthlyOf(m.base, ++seed);
            // The master reads 4% more than its rounded sub-meters together, 1040 for 1000, which
            // leaves a difference for the pie's load loss row.
            for (int i = 0; i < 25; ++i) masterMonths[i] += std::round(monthly[i]) * 1.04;
            addReadings(m.number, monthly, 1000);
        }
        addReadings(group == &subsA ? S("DB32-A00") : S("DB32-B00"), masterMonths, 5000);
    }
    // The column order must match the order of the values addReadings puts in a row.
    db.insertRows(S("单元抄表信息"), {S("管理处"), S("表具种类"), S("表具编号"), S("年月"), S("上月抄见数"), S("本月抄见数"), S("耗量"), S("倍率"), S("抄表日期")},
                  rows);
}

} // namespace

AreaModule chartsModule()
{
    AreaModule m;
    m.name = S("charts");
    // The lambdas build a new screen at each call. The names registered here are the same strings
    // formName in chartscreen.cpp uses as object names, so change both together.
    m.screens = [](ScreenRegistry& r) {
        r.add(S("frm能耗分析统计图表"), [] { return new frm能耗分析统计图表; });
        r.add(S("frm能耗环比分析图表"), [] { return new frm能耗环比分析图表; });
        r.add(S("frm能耗同比分析图表"), [] { return new frm能耗同比分析图表; });
    };
    m.demo = chartsDemo;
    return m;
}
