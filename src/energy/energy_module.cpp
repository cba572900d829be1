#include "energy/energy_module.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "common/db.h"
#include "common/dateparse.h"
#include "common/schema.h"
#include "common/text.h"
#include "contracts/periodwrites.h"
#include "energy/appreadings.h"
#include "energy/differencerates.h"
#include "energy/frm单元对应表具设置.h"
#include "energy/frm表具类型设置.h"
#include "energy/frm表具属性设置.h"
#include "energy/frm表具设置.h"
#include "energy/meterkinds.h"
#include "energy/meterregister.h"
#include "energy/readings.h"
#include "energy/usagequantities.h"
#include "property/buildings.h"
#include "energy/frm表具抄见数输入.h"
#include "energy/apportioning.h"
#include "energy/frm总分表差额分摊处理.h"
#include "energy/frm电费单价测算.h"
#include "energy/frm能耗分摊情况表.h"
#include "energy/frm能耗分摊汇总统计.h"
#include "energy/frm使用数量输入.h"
#include "energy/frm能耗APP抄见数导入.h"

namespace {

// Kinds (by name, with a picture), their attributes (numbered over all kinds) and
// the register, whose numbers are unique over every office and kind.
void createMeterRegister(Db& db)
{
    schema::createTable(db, S("表具类型列表"), S("CREATE TABLE 表具类型列表 (ID {id}, 表具类型 {text} NOT NULL UNIQUE, 图片 {blob})"));
    schema::createTable(db, S("表具属性设置"),
                        S("CREATE TABLE 表具属性设置 (ID {id}, 编号 {text} NOT NULL UNIQUE, 属性 {text}, 业户表 {int}, 流水号 {int}, "
                          "表具种类 {text})"));
    schema::createIndex(db, S("ix_表具属性设置_种类"), S("表具属性设置"), S("表具种类, 编号"));
    schema::createTable(db, S("电表设置"),
                        S("CREATE TABLE 电表设置 (DB_ID {id}, 电表编号 {text} NOT NULL UNIQUE, 管理处 {text}, 种类 {text}, 器具名称 {text}, "
                          "规格 {text}, 属性 {text}, 安装日期 {date}, 初始数 {dec}, 谷时初始数 {dec}, 固定补贴数 {dec}, 按耗量 {int}, "
                          "启用日期 {date}, 状态 {int}, 停用日期 {date}, 停用原因 {text}, 倍率 {dec}, 对应总表 {text}, 类型 {int}, "
                          "分时电表 {int}, 单价测算 {int})"));
    schema::createIndex(db, S("ix_电表设置_管理处种类"), S("电表设置"), S("管理处, 种类, 类型, 电表编号"));
    schema::createIndex(db, S("ix_电表设置_对应总表"), S("电表设置"), S("对应总表"));
    schema::createIndex(db, S("ix_电表设置_属性"), S("电表设置"), S("属性"));
}

// The links of meters to units: the columns the link screen keeps besides those a
// renewal already moves, one current link per kind, meter and unit, and the meter
// a reading names.
void createMeterLinks(Db& db)
{
    schema::createTable(db, S("单元表具设置"),
                        S("CREATE TABLE 单元表具设置 (设置ID {id}, 表具种类 {text}, 表具编号 {text}, 起始年月 VARCHAR(6), "
                          "起始抄见数 {dec}, 收附加费 {bool}, 附加费费率 {dec}, 按使用数量 {bool}, 固定补贴 {bool}, 固定补贴金额 {money}, "
                          "处理流程 {int}, 倍率 {dec}, 固定单价 {dec}, 单元ID {bigint}, 合同编号 {text}, 收费项目代号 {text}, "
                          "附加费收费项目代号 {text}, 分摊 {bool}, 终止日期 {date}, 项目ID {text}, 附加费项目ID {text})"));
    const char* const added[][2] = {{"ZH_ID", "{bigint}"},       {"表具属性编号", "{text}"}, {"谷时起始抄见数", "{dec}"},
                                    {"备注", "{text}"},          {"项目ID", "{text}"},       {"附加费项目ID", "{text}"}};
    for (const auto& c : added) schema::addColumn(db, S("单元表具设置"), S(c[0]), S(c[1]));
    db.exec(S("CREATE UNIQUE INDEX IF NOT EXISTS ux_单元表具设置_当前 ON 单元表具设置 (表具种类, 表具编号, 单元ID) WHERE 终止日期 IS NULL"));
    schema::createIndex(db, S("ix_单元表具设置_表具"), S("单元表具设置"), S("表具编号, 表具种类"));
    schema::createIndex(db, S("ix_单元表具设置_单元"), S("单元表具设置"), S("单元ID"));

    schema::createTable(db, S("单元抄表信息"), S("CREATE TABLE 单元抄表信息 (ID {id}, 设置ID {bigint}, 年月 VARCHAR(6), 本月抄见数 {dec})"));
    schema::addColumn(db, S("单元抄表信息"), S("表具种类"), S("{text}"));
    schema::addColumn(db, S("单元抄表信息"), S("表具编号"), S("{text}"));
    schema::createIndex(db, S("ix_单元抄表信息_表具"), S("单元抄表信息"), S("表具编号, 年月"));
}

// Links written before the fee items had their own columns carry them over.
void carryLinkFeeItems(Db& db)
{
    if (db.columnExists(S("单元表具设置"), S("收费项目代号")))
        db.execute(S("UPDATE 单元表具设置 SET 项目ID = 收费项目代号 WHERE (项目ID IS NULL OR 项目ID = '') AND 收费项目代号 IS NOT NULL"));
    if (db.columnExists(S("单元表具设置"), S("附加费收费项目代号")))
        db.execute(S("UPDATE 单元表具设置 SET 附加费项目ID = 附加费收费项目代号 "
                     "WHERE (附加费项目ID IS NULL OR 附加费项目ID = '') AND 附加费收费项目代号 IS NOT NULL"));
}

// The readings table's columns and its two keys (one row per link and month; one per
// office, kind, meter and month for rows without a link), rows a renewal wrote filled
// from their link, and the monthly prices of time-of-use master meters.
void createReadings(Db& db)
{
    const char* const columns[][2] = {
        {"年月", "VARCHAR(6)"},   {"管理处", "{text}"},     {"表具种类", "{text}"},   {"表具编号", "{text}"},   {"设置ID", "{bigint}"},
        {"合同编号", "{text}"},   {"上月抄见数", "{dec}"},  {"本月抄见数", "{dec}"},  {"抄表日期", "{date}"},   {"倍率", "{dec}"},
        {"耗量", "{dec}"},        {"单价", "{dec}"},        {"固定补贴金额", "{money}"}, {"应收", "{money}"},  {"附加费率", "{dec}"},
        {"附加金额", "{money}"},  {"收费项目", "{text}"},   {"附加收费项目", "{text}"}, {"抄表人", "{text}"}, {"帐单金额", "{money}"},
        {"单据生成", "{int}"},    {"单据ID", "{bigint}"},   {"附加费单据ID", "{bigint}"}, {"分摊", "{int}"},  {"抄表图片", "{blob}"},
        {"ZH_ID", "{bigint}"},    {"上月谷时抄见数", "{dec}"}, {"本月谷时抄见数", "{dec}"}, {"谷时单价", "{dec}"}, {"谷时耗量", "{dec}"}};
    for (const auto& c : columns) schema::addColumn(db, S("单元抄表信息"), S(c[0]), S(c[1]));
    const QString fromLink = S("FROM 单元表具设置 k WHERE k.设置ID = 单元抄表信息.设置ID");
    db.execute(S("UPDATE 单元抄表信息 SET 表具种类 = COALESCE(表具种类, (SELECT k.表具种类 %1)), 表具编号 = COALESCE(表具编号, (SELECT k.表具编号 %1)), "
                 "合同编号 = COALESCE(合同编号, (SELECT k.合同编号 %1)), 管理处 = (SELECT l.管理处 FROM 单元表具设置 k JOIN 室表 s ON s.S_ID = k.单元ID "
                 "JOIN 楼表 l ON l.L_ID = s.L_ID WHERE k.设置ID = 单元抄表信息.设置ID) WHERE 设置ID IS NOT NULL AND 管理处 IS NULL")
                   .arg(fromLink));
    db.exec(S("CREATE UNIQUE INDEX IF NOT EXISTS ux_单元抄表信息_设置月 ON 单元抄表信息 (设置ID, 年月) WHERE 设置ID IS NOT NULL"));
    db.exec(S("CREATE UNIQUE INDEX IF NOT EXISTS ux_单元抄表信息_表具月 ON 单元抄表信息 (管理处, 表具种类, 表具编号, 年月) WHERE 设置ID IS NULL"));
    schema::createIndex(db, S("ix_单元抄表信息_单据"), S("单元抄表信息"), S("单据ID"));

    schema::createTable(db, S("分时电表信息"),
                        S("CREATE TABLE 分时电表信息 (ID {id}, 总表编号 {text} NOT NULL, 年月 VARCHAR(6) NOT NULL, 基本电费千瓦时 {dec}, "
                          "基本电费单价 {dec}, 基本电费金额 {dec}, 峰时电费千瓦时 {dec}, 峰时电费单价 {dec}, 峰时电费金额 {dec}, 平时电费千瓦时 {dec}, "
                          "平时电费单价 {dec}, 平时电费金额 {dec}, 谷时电费千瓦时 {dec}, 谷时电费单价 {dec}, 谷时电费金额 {dec}, 测算单价 {dec}, "
                          "操作员 {text}, 时间 {datetime}, 力率调整金额 {dec}, 契约电费分摊系数 {dec})"));
    schema::createIndex(db, S("ux_分时电表信息_表月"), S("分时电表信息"), S("总表编号, 年月"), true);
}

// A small picture for a demo kind: a dial in the kind's colour with its name.
QByteArray demoPicture(const QColor& colour, const QString& label)
{
    QImage image(96, 96, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour.darker(), 3));
    p.setBrush(colour.lighter(160));
    p.drawEllipse(8, 8, 80, 80);
    p.drawLine(48, 48, 70, 26);
    // Text needs the fonts of a GUI application; the demo is also installed by
    // programs without one (the test savers, guiless test suites), which leave it out.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        p.drawText(QRect(0, 56, 96, 24), Qt::AlignCenter, label);
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

struct DemoUnit {
    qint64 unit = 0;
    QString contract;
};

// Two units of running approved contracts in an office's buildings.
QList<DemoUnit> demoUnits(Db& db, const QString& office)
{
    QSqlQuery q = db.exec(S("SELECT s.S_ID, c.合同编号 FROM 合同信息 c JOIN 合同单元信息 u ON u.合同ID = c.ID JOIN 室表 s ON s.S_ID = u.单元ID "
                            "JOIN 楼表 l ON l.L_ID = s.L_ID WHERE l.管理处 = ? AND c.流转结束日期 IS NOT NULL AND c.流转通过 = 1 "
                            "AND c.合同中止日期 IS NULL AND u.终止日期 IS NULL ORDER BY c.合同编号, s.S_ID"),
                          {office});
    QList<DemoUnit> units;
    while (q.next() && units.size() < 2) units << DemoUnit{q.value(0).toLongLong(), q.value(1).toString()};
    return units;
}

void demoReadings(Db& db);
void demoQuantities(Db& db);
void demoAppReadings(Db& db);

void demo(Db& db)
{
    const QDate today = QDate::currentDate();
    energy::addMeterKind(db, S("电表"), demoPicture(QColor(230, 160, 20), S("kWh")));
    energy::addMeterKind(db, S("水表"), demoPicture(QColor(40, 110, 210), S("m³")));
    const energy::MeterAttribute tenantPower = energy::addMeterAttribute(db, S("电表"), S("商铺用电"), true);
    const energy::MeterAttribute masterPower = energy::addMeterAttribute(db, S("电表"), S("总表"), false);
    energy::addMeterAttribute(db, S("电表"), S("公共照明"), false);
    const energy::MeterAttribute tenantWater = energy::addMeterAttribute(db, S("水表"), S("商铺用水"), true);
    energy::addMeterAttribute(db, S("水表"), S("总水表"), false);

    auto meter = [&](const QString& office, const QString& kind, const QString& number, const QString& name, const QString& attribute,
                     const QString& master, bool timeOfUse) {
        energy::MeterRow r;
        r.number = number;
        r.name = name;
        r.model = kind == S("电表") ? S("DDS666 10(40)A") : S("LXS-20");
        r.attribute = attribute;
        r.installed = r.started = QDate(today.year() - 1, 1, 1);
        r.initial = Decimal(master.isEmpty() ? 1000 : 100);
        r.master = master;
        r.timeOfUse = timeOfUse ? 1 : 0;
        r.estimation = timeOfUse ? 1 : 0;
        energy::saveMeter(db, energy::MeterSaveMode::Add, office, kind, r);
    };
    QList<std::pair<QString, QString>> links; // meter, unit's contract
    for (const QString& office : QStringList{S("32"), S("33"), S("34")}) {
        const QList<DemoUnit> units = demoUnits(db, office);
        // Office 32 has a second master; its first has three sub-meters. Units take
        // sub-meters in turn.
        struct DemoMaster {
            QString suffix;
            QStringList subs;
        };
        const QList<DemoMaster> masters = office == S("32") ? QList<DemoMaster>{{S("Z01"), {S("01"), S("02"), S("03")}}, {S("Z02"), {S("11"), S("12")}}}
                                                            : QList<DemoMaster>{{S("Z01"), {S("01"), S("02")}}};
        int n = 0;
        for (const DemoMaster& m : masters) {
            const QString master = S("DB%1-%2").arg(office, m.suffix);
            const bool timeOfUse = m.suffix == S("Z01");
            meter(office, S("电表"), master, timeOfUse ? S("分时总表") : S("照明总表"), masterPower.number, QString(), timeOfUse);
            for (const QString& suffix : m.subs) {
                const QString sub = S("DB%1-%2").arg(office, suffix);
                meter(office, S("电表"), sub, S("商铺电表"), tenantPower.number, master, false);
                if (units.isEmpty()) continue;
                const DemoUnit& u = units.at(n++ % units.size());
                db.execute(S("INSERT INTO 单元表具设置 (表具种类, 表具编号, 起始年月, 起始抄见数, 谷时起始抄见数, 收附加费, 附加费费率, 按使用数量, "
                             "固定补贴, 固定补贴金额, 处理流程, 倍率, 固定单价, 单元ID, 合同编号, 项目ID, 分摊, 表具属性编号) "
                             "VALUES ('电表', ?, ?, 100, 0, 0, 0, 0, 0, 0, ?, 1, ?, ?, ?, '03', 0, ?)"),
                           {sub, monthKeyOf(today.addMonths(-6)), timeOfUse ? 2 : 0, timeOfUse ? S("0") : S("1.05"), u.unit, u.contract,
                            tenantPower.number});
            }
        }
        meter(office, S("水表"), S("SB") + office + S("-01"), S("商铺水表"), tenantWater.number, QString(), false);
    }
    // The renewal's electricity meter of unit B102 (its link comes with the renewal).
    meter(S("33"), S("电表"), S("DB-B102"), S("B102电表"), tenantPower.number, QString(), false);
    // One owner household's water meter.
    const QVariant household = db.scalar(S("SELECT MIN(ZH_ID) FROM 业主表"));
    if (!household.isNull()) {
        const QVariant unit = db.scalar(S("SELECT S_ID FROM 业主表 WHERE ZH_ID = ?"), {household});
        const QString office = nullableText(db.scalar(S("SELECT l.管理处 FROM 室表 s JOIN 楼表 l ON l.L_ID = s.L_ID WHERE s.S_ID = ?"), {unit}));
        meter(office.isEmpty() ? S("32") : office, S("水表"), S("SB-YZ01"), S("业主水表"), tenantWater.number, QString(), false);
        db.execute(S("INSERT INTO 单元表具设置 (表具种类, 表具编号, 起始年月, 起始抄见数, 收附加费, 按使用数量, 固定补贴, 固定补贴金额, "
                     "处理流程, 倍率, 固定单价, 单元ID, ZH_ID, 项目ID, 分摊, 表具属性编号) "
                     "VALUES ('水表', 'SB-YZ01', ?, 0, 0, 0, 0, 0, 0, 1, 3.5, ?, ?, '04', 0, ?)"),
                   {monthKeyOf(today.addMonths(-3)), unit, household, tenantWater.number});
    }
    demoReadings(db);
    energy::demoApportioning(db);
    demoQuantities(db);
    demoAppReadings(db);
}

// Readings of each office's demo links and master meter: last month saved and billed,
// this month saved and open; a closing of an older month of the office by the
// accounts side (a department of its own, so that the demo department's other work
// is not held by it).
void demoReadings(Db& db)
{
    const QDate today = QDate::currentDate();
    const QDate billedDay(today.addMonths(-1).year(), today.addMonths(-1).month(), 25);
    const QDate openDay(today.year(), today.month(), std::min(today.day(), 20));
    for (const QString& office : QStringList{S("32"), S("33"), S("34")}) {
        const QString master = S("DB") + office + S("-Z01");
        db.execute(S("INSERT INTO 分时电表信息 (总表编号, 年月, 测算单价, 操作员, 力率调整金额, 契约电费分摊系数) VALUES (?, ?, 0.98, 'admin', 0, 0), "
                     "(?, ?, 1.02, 'admin', 0, 0)"),
                   {master, monthKeyOf(billedDay), master, monthKeyOf(openDay)});
        QSqlQuery b = db.exec(S("SELECT DISTINCT s.L_ID, %1 FROM 单元表具设置 k JOIN 室表 s ON s.S_ID = k.单元ID JOIN 楼表 l ON l.L_ID = s.L_ID "
                                "WHERE k.表具种类 = '电表' AND l.管理处 = ? ORDER BY s.L_ID")
                                  .arg(buildingAddressSql(S("l"))),
                              {office});
        QList<std::pair<qint64, QString>> buildings;
        while (b.next()) buildings << std::pair{b.value(0).toLongLong(), b.value(1).toString()};
        b.finish();
        for (const QDate& day : {billedDay, openDay}) {
            const energy::ReadingScope scope{office, S("电表"), monthKeyOf(day), S("管理员")};
            for (const auto& [building, text] : buildings) {
                QList<energy::LinkReading> lines;
                QList<qint64> links;
                int n = 0;
                for (energy::LinkReading line : energy::linkLines(db, building, text, S("电表"), scope.month)) {
                    energy::EntryFigures& f = line.figures;
                    f.current = energy::plainNumber(energy::leadingNumber(f.last) + Decimal(180 + 25 * n++));
                    energy::confirmLinkCell(f, energy::LinkField::Current, energy::Precision::Jiao);
                    line.date = userDateText(day);
                    links << line.linkId;
                    lines << std::move(line);
                }
                energy::saveLinkLines(db, scope, lines);
                if (day == billedDay) {
                    const energy::BillingResult billed = energy::billReadings(db, scope, links, energy::Precision::Jiao);
                    if (billed.failure) throw *billed.failure;
                }
            }
            QList<energy::MeterReading> meters;
            for (energy::MeterReading m : energy::meterLines(db, office, S("电表"), scope.month)) {
                if (m.meter.startsWith(S("DB") + office + S("-Z"))) {
                    m.current = energy::plainNumber(energy::leadingNumber(m.last) + Decimal(900));
                    m.date = userDateText(day);
                    m.consumption = energy::meterConsumption(m.last, m.current, m.multiplier.isEmpty() ? S("1") : m.multiplier);
                    m.bill = (energy::leadingNumber(m.consumption) * Decimal::fromText(S("0.98"))).toString(2);
                    m.amount = m.bill;
                }
                meters << m;
            }
            energy::saveMeterLines(db, scope, meters);
        }
        const QDate closed = today.addMonths(-3);
        db.execute(S("INSERT INTO 封帐 (职能部门代号, 管理处, 封帐年月, 封帐日期) VALUES ('0199', ?, ?, ?)"),
                   {office, monthKeyOf(closed), dateParam(QDate(closed.year(), closed.month(), 1).addMonths(1).addDays(4))});
    }
}

// Water charged by the ton where a unit has no meter of its own, with a surcharge under
// the management fee: the standards of three running contracts of office 32, one with a
// surcharge of 5 %; last month's quantities saved and billed, this month's saved for the
// first contract, the others left to type.
void demoQuantities(Db& db)
{
    const QDate today = QDate::currentDate();
    QSqlQuery c = db.exec(S("SELECT 合同编号 FROM 合同信息 WHERE 区域代号 = '32' AND 合同中止日期 IS NULL ORDER BY 合同编号"));
    QStringList numbers;
    while (c.next() && numbers.size() < 3) numbers << c.value(0).toString();
    c.finish();
    for (int i = 0; i < numbers.size(); ++i) {
        const bool surcharge = i == 0;
        contracts::DemoPeriod water;
        water.contractNo = numbers.at(i);
        water.itemCode = S("04");
        water.itemName = S("水费");
        water.start = QDate(today.year() - 1, 1, 1);
        water.end = QDate(today.year() + (i == 2 ? 1 : 2), 12, 31);
        water.byQuantity = true;
        water.unitPrice = Decimal::fromText(i == 1 ? S("4.5") : S("5.2"));
        water.unit = S("吨");
        if (surcharge) {
            water.surchargeCode = S("02");
            water.surchargeName = S("物业管理费");
            water.surchargeRate = Decimal(5);
        }
        contracts::insertDemoPeriod(db, water);
    }
    for (int ahead : {-1, 0}) {
        const QDate day = today.addMonths(ahead);
        const energy::UsageScope scope{S("32"), S("04"), monthKeyOf(day)};
        QList<energy::UsageLine> lines = energy::usageLines(db, scope, false);
        for (int i = 0; i < lines.size(); ++i) {
            if (ahead == 0 && i > 0) break;
            energy::UsageLine& l = lines[i];
            l.quantity = QString::number(36 + 14 * i);
            l.entryDate = userDateText(QDate(day.year(), day.month(), std::min(today.day(), 25)));
            l.amount = energy::usageAmount(l.price, l.quantity, energy::Precision::Jiao);
            if (!l.surchargeItemName.isEmpty()) l.surcharge = energy::usageSurcharge(l.amount, l.rate, energy::Precision::Jiao);
        }
        const energy::SaveResult saved = energy::saveUsage(db, scope, lines);
        if (ahead < 0) energy::billUsage(db, scope, saved.rowIds.values());
    }
}

// The difference rates of the demo offices, and a month of readings taken with the phone
// app: office 32's tenant meters this month (one read twice), its master meter with a
// reading far above its history, and office 33's tenant meter read for last month, whose
// reading is billed already.
void demoAppReadings(Db& db)
{
    QSqlQuery o = db.exec(S("SELECT GYD_DH, GYD_Name, 对应部门代号 FROM 设置管理处 WHERE GYD_DH IN ('32', '33', '34') ORDER BY GYD_DH"));
    QList<energy::RateRow> offices;
    while (o.next()) {
        energy::RateRow r;
        r.office = o.value(0).toString();
        r.officeName = o.value(1).toString();
        r.department = nullableText(o.value(2));
        offices << r;
    }
    o.finish();
    for (const auto& [kind, rate] : {std::pair{S("电表"), S("20")}, std::pair{S("水表"), S("30")}}) {
        QList<energy::RateRow> rows = offices;
        for (energy::RateRow& r : rows) r.rate = rate;
        energy::saveRates(db, kind, rows, S("admin"));
    }
    const QDate today = QDate::currentDate();
    const QDateTime taken(QDate(today.year(), today.month(), std::min(today.day(), 18)), QTime(9, 20));
    const QByteArray photo = demoPicture(QColor(230, 160, 20), S("APP"));
    auto lastOf = [&](const QString& meter, const QString& month) {
        const QVariant v = db.scalar(S("SELECT 本月抄见数 FROM 单元抄表信息 WHERE 表具编号 = ? AND 年月 < ? ORDER BY 年月 DESC"), {meter, month});
        return v.isNull() ? Decimal(100) : Decimal::fromVariant(v);
    };
    const QString month = monthKeyOf(today);
    energy::writeAppReading(db, S("32"), S("电表"), S("DB32-01"), lastOf(S("DB32-01"), month) + Decimal(186), taken, S("张抄表"), photo);
    energy::writeAppReading(db, S("32"), S("电表"), S("DB32-02"), lastOf(S("DB32-02"), month) + Decimal(204), taken, S("张抄表"), photo);
    energy::writeAppReading(db, S("32"), S("电表"), S("DB32-02"), lastOf(S("DB32-02"), month) + Decimal(207), taken.addSecs(3600), S("李抄表"));
    energy::writeAppReading(db, S("32"), S("电表"), S("DB32-Z01"), lastOf(S("DB32-Z01"), month) + Decimal(2400), taken, S("张抄表"), photo);
    const QString billed = monthKeyOf(today.addMonths(-1));
    const QDateTime lastMonth(QDate(today.addMonths(-1).year(), today.addMonths(-1).month(), 26), QTime(10, 0));
    energy::writeAppReading(db, S("33"), S("电表"), S("DB33-01"), lastOf(S("DB33-01"), billed) + Decimal(190), lastMonth, S("王抄表"), photo);
}

// The meter settings, readings and difference shares are written here; the lookups
// that the renewal's and the notices' steps made on them when those came (settings by
// contract, shares by meter and by master meter) are made here too, where an
// installation lacks them. Readings by setting and month have the unique key of a link
// and month.
void adoptMeterLookups(Db& db)
{
    schema::createIndex(db, S("ix_单元表具设置_合同"), S("单元表具设置"), S("合同编号"));
    schema::createIndex(db, S("ix_差额分摊_表具"), S("差额分摊"), S("表具编号, 年月"));
    schema::createIndex(db, S("ix_差额分摊_总表"), S("差额分摊"), S("总表编号, 年月"));
}

// A link's readings by month were indexed twice: by the unique key of a link and month
// and by a plain copy of it on the same columns that an earlier step adopted. Every
// save, billing mark and delete of a reading kept both up to date, about a quarter of
// the pages a month's save writes; a lookup by link (a value, a list or a join, on
// either back end) takes the unique key, whose condition (a link given) it always meets.
void dropReadingsLinkCopy(Db& db)
{
    db.exec(S("DROP INDEX IF EXISTS ix_单元抄表信息_设置"));
}

} // namespace

AreaModule energyModule()
{
    AreaModule m;
    m.name = S("energy");
    m.schema = [](SchemaRegistry& r) {
        r.step(S("energy"), 1, S("meter kinds, attributes and the meter register"), createMeterRegister);
        r.step(S("energy"), 2, S("meter-unit links and the meters of readings"), createMeterLinks);
        r.step(S("energy"), 3, S("fee items of links in their own columns"), carryLinkFeeItems);
        r.step(S("energy"), 4, S("monthly readings with their billing, and time-of-use prices"), createReadings);
        r.step(S("energy"), 5, S("quantities of fees charged by quantity"), energy::createUsageQuantities);
        r.step(S("energy"), 6, S("shares of master meters' differences"), energy::createApportioning);
        r.step(S("energy"), 7, S("consumption difference rates per office and meter kind"), energy::createDifferenceRates);
        r.step(S("energy"), 8, S("meter readings written by the phone app"), energy::createAppReadings);
        r.step(S("energy"), 9, S("meter settings by contract, readings by setting, shares by meter"), adoptMeterLookups);
        r.step(S("energy"), 10, S("readings by link and month through their unique key alone"), dropReadingsLinkCopy);
    };
    m.screens = [](ScreenRegistry& r) {
        r.add(S("frm表具设置"), [] { return new frm表具设置; });
        r.add(S("frm单元对应表具设置"), [] { return new frm单元对应表具设置; });
        r.add(S("frm表具类型设置"), [] { return new frm表具类型设置; });
        r.add(S("frm表具属性设置"), [] { return new frm表具属性设置; });
        r.add(S("frm表具抄见数输入"), [] { return new frm表具抄见数输入; });
        r.add(S("frm总分表差额分摊处理"), [] { return new frm总分表差额分摊处理; });
        r.add(S("frm电费单价测算"), [] { return new frm电费单价测算; });
        r.add(S("frm能耗分摊情况表"), [] { return new frm能耗分摊情况表; });
        r.add(S("frm能耗分摊汇总统计"), [] { return new frm能耗分摊汇总统计; });
        r.add(S("frm使用数量输入"), [] { return new frm使用数量输入; });
        r.add(S("frm能耗APP抄见数导入"), [] { return new frm能耗APP抄见数导入; });
    };
    m.demo = demo;
    return m;
}
