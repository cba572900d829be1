/*
 * Describes the reference area to the program: its schema steps, its screens and its demo rows.
 * referenceModule only stores functions in the AreaModule, so no table is touched and no window is
 * made until the holder of the module calls them. The schema steps have to run before the demo
 * function, which inserts into the tables they create.
 */
#include "reference/reference_module.h"

#include "common/db.h"
#include "common/schema.h"
#include "reference/frm管理处设置.h"
#include "reference/frm收费项目设置.h"

namespace {

void createTables(Db& db)
{
    using schema::createTable;
    // The words in braces stand for column types and are not SQL themselves, so these statements
    // have to go through the schema helpers and not straight to the database.
    createTable(
        db, QStringLiteral("财务科目"),
        QStringLiteral("CREATE TABLE 财务科目 (ID {id}, 科目代号 {text} NOT NULL UNIQUE, 科目名称 {text} NOT NULL, 上级科目代号 {text})"));
    // UNIQUE on DH spans ended items as well: a code whose row has a 终止日期 cannot be given to a new
    // item.
    createTable(db, QStringLiteral("SetupSFXM"),
                QStringLiteral("CREATE TABLE SetupSFXM (ID {id}, DH {text} NOT NULL UNIQUE, XM {text} NOT NULL, 显示名称 {text}, "
                               "收费类别 {text}, 对应科目 {text}, 应税科目 {text}, 票据类型 {text}, 税率 {money} DEFAULT 0, "
                               "bz {text}, 终止日期 {date})"));
    // GYD_DH is unique over retired offices too, so looking up a name by code meets one row at
    // most.
    createTable(db, QStringLiteral("设置管理处"),
                QStringLiteral("CREATE TABLE 设置管理处 (GYD_ID {id}, GYD_DH {text} NOT NULL UNIQUE, GYD_Name {text}, GYD_Name_eng {text}, "
                               "GYD_fzrName {text}, GYD_TEL {text}, GYD_WXTEL {text}, 对应部门代号 {text}, 传真 {text}, "
                               "联系电话1 {text}, 联系电话2 {text}, 管理处基本情况 {text}, 开始日期 {date}, 终止日期 {date}, "
                               "办公地址 {text}, 办公地址_eng {text}, 单位名称 {text}, 开户银行 {text}, 银行账号 {text}, "
                               "结帐差额基数 {money}, 商用物业 {int}, CzyDH {text}, UpdateDate {datetime}, 编号字 {text}, "
                               "起始编号 {bigint}, GYD_DZ {text})"));
    // 管理处 is not unique here, so the table itself does not hold an office to one lock row; a row
    // is identified by its ID.
    createTable(db, QStringLiteral("房产信息编辑设定"),
                QStringLiteral("CREATE TABLE 房产信息编辑设定 (ID {id}, 管理处 {text}, 锁定 {int}, 日期 {datetime}, 设置人 {text}, "
                               "CzyDH {text}, UpdateDate {datetime})"));
}

// Plain inserts with fixed codes: running it again over the same rows would collide with the
// UNIQUE columns.
void demo(Db& db)
{
    // 上级科目代号 builds the account tree: 510101 points to 5101, while a top account such as 5101 has
    // Null.
    db.execute(QStringLiteral("INSERT INTO 财务科目 (科目代号, 科目名称, 上级科目代号) VALUES "
                              "('5101', '主营业务收入', NULL), ('510101', '租金收入', '5101'), "
                              "('510102', '物业管理费收入', '5101'), ('2221', '应交税费', NULL), "
                              "('222101', '应交增值税', '2221'), ('2241', '其他应付款', NULL)"));
    struct Item {
        const char* dh;
        const char* xm;
        const char* cat;
        const char* acct;
        const char* rate;
    };
    const Item items[] = {
        {"01", "租金", "日常收费", "510101", "9"}, {"02", "物业管理费", "日常收费", "510102", "6"},
        {"03", "电费", "代收费", "510102", "13"},  {"04", "水费", "代收费", "510102", "9"},
        {"05", "押金", "押金", "2241", "0"},       {"06", "停车费", "停车收费", "510102", "9"},
    };
    for (const Item& it : items) {
        // Six values are bound, xm twice: item "01" gets 租金 as both XM and 显示名称. 终止日期 is not set,
        // so currentFeeItems lists these items.
        db.execute(QStringLiteral("INSERT INTO SetupSFXM (DH, XM, 显示名称, 收费类别, 对应科目, 应税科目, 票据类型, 税率) "
                                  "VALUES (?, ?, ?, ?, ?, '222101', '发票', ?)"),
                   {QString::fromUtf8(it.dh), QString::fromUtf8(it.xm), QString::fromUtf8(it.xm), QString::fromUtf8(it.cat),
                    QString::fromUtf8(it.acct), QString::fromUtf8(it.rate)});
    }
    // The offices the cashiers' desks collect in are of commercial property (1), so the
    // daily and receivable lists offer them; the mall office (商场物业, 3) is the one the
    // receipt exchanges issue their new invoices in, and holds no units of its own.
    struct Office {
        const char* dh;
        const char* name;
        int kind;
    };
    const Office offices[] = {{"32", "购物中心一期", 1}, {"33", "购物中心二期", 1}, {"34", "商业街", 1}, {"35", "购物中心商场", 3}};
    for (const Office& o : offices) {
        // The offices share department 0101, the column departmentOffices compares with the user's
        // department. 终止日期 stays Null, which makes them current.
        db.execute(QStringLiteral("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, GYD_fzrName, 对应部门代号, 办公地址, "
                                  "商用物业, 开始日期, CzyDH) VALUES (?, ?, '管理员', '0101', '中心路1号', ?, ?, 'admin')"),
                   {QString::fromLatin1(o.dh), QString::fromUtf8(o.name), o.kind, dateParam(QDate::currentDate())});
    }
}

} // namespace

AreaModule referenceModule()
{
    AreaModule m;
    m.name = QStringLiteral("reference");
    m.schema = [](SchemaRegistry& r) {
        // Step 2 adds a column to SetupSFXM, which this step creates, so the numbers have to keep
        // this order.
        r.step(QStringLiteral("reference"), 1, QStringLiteral("fee items, accounts and offices"), createTables);
        // The English name of a fee item, which the dunning sheet prints (the notices' step
        // made it when it came).
        r.step(QStringLiteral("reference"), 2, QStringLiteral("English fee item names"),
               [](Db& db) { schema::addColumn(db, QStringLiteral("SetupSFXM"), QStringLiteral("XM_ENG"), QStringLiteral("{text}")); });
    };
    m.screens = [](ScreenRegistry& r) {
        // Each call makes a new window without a parent and hands the bare pointer to the caller.
        r.add(QStringLiteral("frm收费项目设置"), [] { return new frm收费项目设置; });
        r.add(QStringLiteral("frm管理处设置"), [] { return new frm管理处设置; });
    };
    m.demo = demo;
    return m;
}
