#include "property/property_module.h"

#include "common/db.h"
#include "common/schema.h"
#include "property/frm单元信息编辑.h"
#include "property/frm楼域范围设置.h"
#include "property/frm楼域信息编辑.h"
#include "property/frm房产状态.h"
#include "property/frm房源一览表.h"
#include "property/frm房源信息.h"

namespace {

void createPropertyTables(Db& db)
{
    using schema::createIndex;
    using schema::createTable;

    // Buildings (or parts of one, such as a floor) of the management offices.
    createTable(db, QStringLiteral("楼表"),
                QStringLiteral("CREATE TABLE 楼表 (L_ID {id}, 管理处 {text}, 楼编号 {text}, "
                               "地址1 {text}, 字1 {text}, 地址2 {text}, 字2 {text}, 地址3 {text}, 字3 {text}, 地址4 {text}, 字4 {text}, "
                               "地址1_ENG {text}, 字1_ENG {text}, 地址2_ENG {text}, 字2_ENG {text}, "
                               "地址3_ENG {text}, 字3_ENG {text}, 地址4_ENG {text}, 字4_ENG {text}, "
                               "建筑面积 {dec}, 开始日期 {date}, 终止日期 {date}, 备注 {text}, 楼层 {text}, 楼宇属性 {text}, "
                               "路 {text}, 弄 {text}, 支弄 {text}, 号 {text})"));
    createIndex(db, QStringLiteral("ix_楼表_管理处"), QStringLiteral("楼表"), QStringLiteral("管理处"));

    // Shop units. A split or merge ends a row (结束日期) and inserts new ones.
    createTable(db, QStringLiteral("室表"),
                QStringLiteral("CREATE TABLE 室表 (S_ID {id}, L_ID {int} NOT NULL, 室 {text}, 层次 {int}, 建筑面积 {dec}, "
                               "主要设施 {text}, 备注 {text}, 开始日期 {date}, 结束日期 {date}, 装修日期 {date}, 业主编号 {text}, "
                               "房屋性质 {text}, 字 {text}, 室_ENG {text}, 字_ENG {text}, S_CYBH {text})"));
    createIndex(db, QStringLiteral("ix_室表_L_ID"), QStringLiteral("室表"), QStringLiteral("L_ID"));

    // Letting-state history of a unit: each row holds from 设置日期 until 终止日期.
    createTable(db, QStringLiteral("单元出租状态"),
                QStringLiteral("CREATE TABLE 单元出租状态 (ID {id}, 单元ID {int} NOT NULL, 设置日期 {date}, 终止日期 {date}, "
                               "状态 {text}, 商铺业态 {text}, 业态编号 {text})"));
    createIndex(db, QStringLiteral("ix_单元出租状态_单元ID"), QStringLiteral("单元出租状态"), QStringLiteral("单元ID"));
    // A unit has at most one open (unended) state row.
    db.exec(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS ux_单元出租状态_open ON 单元出租状态 (单元ID) "
                           "WHERE 终止日期 IS NULL"));

    // The buildings each staff member serves.
    createTable(db, QStringLiteral("楼域范围设置"),
                QStringLiteral("CREATE TABLE 楼域范围设置 (ID {id}, 工号 {text} NOT NULL, 姓名 {text}, 区域代号 {text}, 区域名称 {text}, "
                               "L_ID {int} NOT NULL, 楼域名称 {text}, 设置日期 {date})"));
    createIndex(db, QStringLiteral("ux_楼域范围设置_工号_L_ID"), QStringLiteral("楼域范围设置"), QStringLiteral("工号, L_ID"), true);

    // Facilities and equipment of a unit.
    createTable(db, QStringLiteral("单元设施设备"),
                QStringLiteral("CREATE TABLE 单元设施设备 (ID {id}, 单元ID {int} NOT NULL, 编号 {text}, 名称 {text}, 规格 {text}, "
                               "型号 {text}, 数量 {dec}, 品牌 {text}, 日期 {date}, 报废日期 {date}, 备注 {text})"));
    createIndex(db, QStringLiteral("ix_单元设施设备_单元ID"), QStringLiteral("单元设施设备"), QStringLiteral("单元ID"));

    // Named details of a unit (name, value, remark).
    createTable(db, QStringLiteral("室详细"),
                QStringLiteral("CREATE TABLE 室详细 (ID {id}, S_ID {int} NOT NULL, 名称 {text}, 大小 {text}, 备注 {text})"));
    createIndex(db, QStringLiteral("ix_室详细_S_ID"), QStringLiteral("室详细"), QStringLiteral("S_ID"));

    // Business types; the commission-rent settings keep them, the unit screens read them.
    // The business types are the commission settings' table, made by their step.
}

// A unit number is unique among the current (unended) units of a building, so two
// users adding, splitting or merging into one number at once cannot both store it.
void addCurrentUnitNumberKey(Db& db)
{
    db.exec(QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS ux_室表_current_室 ON 室表 (L_ID, 室) WHERE 结束日期 IS NULL"));
}

void demo(Db& db)
{
    const QDate start(2023, 1, 1);
    struct Type {
        const char* code;
        const char* name;
        int colour;
    };
    const Type types[] = {{"YT-001", "餐饮", 0xC0C0FF}, {"YT-002", "服装", 0xC0FFC0}, {"YT-003", "零售", 0xFFFFC0}};
    for (const Type& t : types)
        db.execute(QStringLiteral("INSERT INTO 业态表设置 (业态编号, 业态名称, 颜色) VALUES (?, ?, ?)"),
                   {QString::fromLatin1(t.code), QString::fromUtf8(t.name), t.colour});

    struct Building {
        const char* office;
        const char* a1;
        const char* w1;
        const char* a2;
        const char* w2;
        const char* area;
    };
    const Building buildings[] = {
        {"32", "A", "座", "1", "层", "3200"}, {"32", "A", "座", "2", "层", "3000"}, {"33", "B", "座", nullptr, nullptr, "5600"}};
    const char* states[] = {"可出租", "已出租", "自用", "可出租", "保留用房"};
    int n = 0;
    for (const Building& b : buildings) {
        auto text = [](const char* s) { return s ? QVariant(QString::fromUtf8(s)) : QVariant(QMetaType(QMetaType::QString)); };
        const qint64 lid = db.insert(QStringLiteral("INSERT INTO 楼表 (管理处, 楼编号, 地址1, 字1, 地址2, 字2, 建筑面积, 开始日期, 楼层) "
                                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, '')"),
                                     {QString::fromLatin1(b.office), text(b.a1), text(b.a1), text(b.w1), text(b.a2), text(b.w2),
                                      QString::fromLatin1(b.area), dateParam(start)},
                                     QStringLiteral("L_ID"));
        db.execute(
            QStringLiteral("INSERT INTO 楼域范围设置 (工号, 姓名, 区域代号, 区域名称, L_ID, 楼域名称, 设置日期) "
                           "SELECT 'admin', '管理员', GYD_DH, GYD_Name, ?, ?, ? FROM 设置管理处 WHERE GYD_DH = ?"),
            {lid,
             QString::fromUtf8(b.a1) + QString::fromUtf8(b.w1) + (b.a2 ? QString::fromUtf8(b.a2) + QString::fromUtf8(b.w2) : QString()),
             dateParam(start), QString::fromLatin1(b.office)});
        const int floor = b.a2 ? QString::fromUtf8(b.a2).toInt() : 1;
        for (int i = 1; i <= 5; ++i, ++n) {
            const QString room = QStringLiteral("%1%2%3").arg(QString::fromUtf8(b.a1)).arg(floor).arg(i, 2, 10, QLatin1Char('0'));
            const qint64 sid =
                db.insert(QStringLiteral("INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期) VALUES (?, ?, ?, ?, ?)"),
                          {lid, room, floor, QStringLiteral("%1.5").arg(80 + 10 * i), dateParam(start)}, QStringLiteral("S_ID"));
            const Type& t = types[n % 3];
            db.execute(QStringLiteral("INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态, 商铺业态, 业态编号) VALUES (?, ?, ?, ?, ?)"),
                       {sid, dateParam(start), QString::fromUtf8(states[n % 5]), QString::fromUtf8(t.name), QString::fromLatin1(t.code)});
        }
    }

    // So that the unit boards show every colour: a few units let to the demo
    // tenants (the customers' demo adds them), one fitting out, one held by an owner.
    auto unitId = [&](const char* room) {
        return db.scalar(QStringLiteral("SELECT S_ID FROM 室表 WHERE 室 = ?"), {QString::fromLatin1(room)}).toLongLong();
    };
    struct Let {
        const char* room;
        const char* contract;
        const char* customer;
        const char* office;
    };
    const Let lets[] = {
        {"A101", "HT32-0001", "KH-000001", "32"}, {"A102", "HT32-0002", "KH-000003", "32"}, {"B101", "HT33-0001", "KH-000007", "33"}};
    for (const Let& l : lets) {
        const qint64 contract =
            db.insert(QStringLiteral("INSERT INTO 合同信息 (合同编号, 区域代号, 合同名称, 客户编号, 起租日期, 终止日期, 合同状态) "
                                     "VALUES (?, ?, '商铺租赁合同', ?, ?, ?, '履行中')"),
                      {QString::fromLatin1(l.contract), QString::fromLatin1(l.office), QString::fromLatin1(l.customer), dateParam(start),
                       dateParam(start.addYears(5).addDays(-1))});
        db.execute(QStringLiteral("INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期) VALUES (?, ?, ?)"),
                   {contract, unitId(l.room), dateParam(start)});
    }
    db.execute(QStringLiteral("UPDATE 室表 SET 装修日期 = ? WHERE S_ID = ?"), {dateParam(QDate(2024, 3, 1)), unitId("A201")});
    db.execute(QStringLiteral("INSERT INTO 业主产业 (业主编号, S_ID, 面积, 购买日期, 起始日期) VALUES ('C-00001', ?, 120.5, ?, ?)"),
               {unitId("A204"), dateParam(start), dateParam(start)});
}

} // namespace

AreaModule propertyModule()
{
    AreaModule m;
    m.name = QStringLiteral("property");
    m.schema = [](SchemaRegistry& r) {
        r.step(QStringLiteral("property"), 1, QStringLiteral("buildings, units, letting states and building ranges"), createPropertyTables);
        r.step(QStringLiteral("property"), 2, QStringLiteral("unique current unit numbers"), addCurrentUnitNumberKey);
        // The day a unit's fit-out ends, which the fit-out registration sets (its step made
        // the column when it came).
        r.step(QStringLiteral("property"), 3, QStringLiteral("the fit-out end of a unit"),
               [](Db& db) { schema::addColumn(db, QStringLiteral("室表"), QStringLiteral("装修结束日期"), QStringLiteral("{date}")); });
    };
    m.screens = [](ScreenRegistry& r) {
        // The board opens the unit editor with its office and the operator's buildings (editors.h).
        r.add(QStringLiteral("frm单元信息编辑"), [] { return new frm单元信息编辑; });
        r.add(QStringLiteral("frm楼域信息编辑"), [] { return new frm楼域信息编辑; });
        r.add(QStringLiteral("Frm楼域范围设置"), [] { return new frm楼域范围设置; });
        r.add(QStringLiteral("frm房源信息"), [] { return new frm房源信息; });
        r.add(QStringLiteral("frm房源一览表"), [] { return new frm房源一览表; });
        r.add(QStringLiteral("frm房产状态"), [] { return new frm房产状态; });
    };
    m.demo = demo;
    return m;
}
