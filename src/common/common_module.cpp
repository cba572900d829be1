/*
 * Describes the organisation and installation tables as a module: numbered schema steps that
 * create and then alter them, and a function that fills in starting rows. commonModule() only
 * packs these functions into an AreaModule; no database is touched until its holder calls them
 * with a Db. Step 1 creates the tables, and steps 2 and 3 change two of them, so the steps have to
 * run in number order. The tables refer to one another by code text alone, with no foreign keys
 * declared.
 */
#include "common/common_module.h"

#include "common/db.h"
#include "common/schema.h"

namespace {

// The words in braces, such as {id} and {text}, are placeholders for column types and not SQL, so
// these texts have to go through createTable and cannot be run directly. With no foreign keys
// here, the database accepts a code that matches no row in the table it refers to.
void createOrganisation(Db& db)
{
    using schema::createTable;
    createTable(db, QStringLiteral("员工档案"),
                QStringLiteral("CREATE TABLE 员工档案 (ID {id}, 工号 {text} NOT NULL UNIQUE, 姓名 {text}, 帐号密码 {text}, "
                               "离职日期 {date}, CzyDH {text}, UpdateDate {datetime})"));
    createTable(db, QStringLiteral("职能部门类别"),
                QStringLiteral("CREATE TABLE 职能部门类别 (ID {id}, 部门类别代号 {text} NOT NULL UNIQUE, 部门类别名称 {text})"));
    createTable(db, QStringLiteral("职能部门new"),
                QStringLiteral("CREATE TABLE 职能部门new (ID {id}, 职能部门编号 {text} NOT NULL UNIQUE, 职能部门名称 {text}, "
                               "职能部门类别代号 {text}, 终止日期 {date})"));
    // 职能部门编号 is not unique here, unlike in 职能部门new: one department can have several rows, each
    // with its own 起始日期.
    createTable(db, QStringLiteral("上级部门new"),
                QStringLiteral("CREATE TABLE 上级部门new (ID {id}, 职能部门编号 {text} NOT NULL, 上级部门编号 {text}, 起始日期 {date})"));
    createTable(db, QStringLiteral("岗位类别"),
                QStringLiteral("CREATE TABLE 岗位类别 (ID {id}, 岗位类别编号 {text} NOT NULL UNIQUE, 岗位类别名称 {text})"));
    createTable(db, QStringLiteral("岗位信息new"),
                QStringLiteral("CREATE TABLE 岗位信息new (ID {id}, 岗位代号 {text} NOT NULL UNIQUE, 岗位名称 {text}, "
                               "职能部门代号 {text}, 岗位类别代号 {text}, 终止日期 {date})"));
    // The start date is created as 上岗日期 and renamed to 入岗日期 by step 3. Queries written for the
    // finished schema must use the new name, while this text keeps the old one for step 3 to find.
    createTable(db, QStringLiteral("岗位员工new"),
                QStringLiteral("CREATE TABLE 岗位员工new (ID {id}, 员工代号 {text} NOT NULL, 岗位代号 {text} NOT NULL, "
                               "主要岗位 {bool}, 上岗日期 {date}, 离岗日期 {date})"));
    // A UNIQUE column brings its own index; 员工代号 may repeat, as one employee can hold several
    // posts, so lookups by employee need this one.
    schema::createIndex(db, QStringLiteral("ix_岗位员工new_员工"), QStringLiteral("岗位员工new"), QStringLiteral("员工代号"));
    createTable(db, QStringLiteral("岗位权限设置"),
                QStringLiteral("CREATE TABLE 岗位权限设置 (ID {id}, 组代号 {text} NOT NULL, 岗位代号 {text} NOT NULL, 授权 {int})"));
    createTable(
        db, QStringLiteral("GroupPrivilege"),
        QStringLiteral("CREATE TABLE GroupPrivilege (ID {id}, GroupID {text} NOT NULL, FormName {text}, Popedom {bool}, Memo {text})"));
    createTable(db, QStringLiteral("专项审核权限表"),
                QStringLiteral("CREATE TABLE 专项审核权限表 (ID {id}, 类型 {text}, 部门代号 {text}, 岗位代号 {text})"));
    createTable(db, QStringLiteral("职能部门对应管理项目设置"),
                QStringLiteral("CREATE TABLE 职能部门对应管理项目设置 (ID {id}, 职能部门编号 {text} NOT NULL, 管理处代号 {text} NOT NULL, "
                               "起始日期 {date}, 终止日期 {date})"));
    createTable(db, QStringLiteral("计量单位列表"), QStringLiteral("CREATE TABLE 计量单位列表 (ID {id}, 单位名称 {text})"));
    createTable(db, QStringLiteral("Temp_Type"),
                QStringLiteral("CREATE TABLE Temp_Type (ID {id}, TypeName {text} NOT NULL, Value {text}, Character {text})"));
    // A department may have many rows here. refreshClosingDate takes the highest 封帐日期 among those
    // with its 职能部门代号.
    createTable(db, QStringLiteral("封帐"),
                QStringLiteral("CREATE TABLE 封帐 (ID {id}, 职能部门代号 {text} NOT NULL, 封帐年月 {text}, 封帐日期 {date})"));
    createTable(db, QStringLiteral("系统设置表"),
                QStringLiteral("CREATE TABLE 系统设置表 (ID {id}, 名称 {text} NOT NULL UNIQUE, 值 {text})"));
}

// Plain inserts with no test for rows already there: a second run on the same database fails at
// the first statement, because 部门类别代号 '01' is unique.
void demo(Db& db)
{
    // One department with a cashier post and a manager post; the administrator's
    // password is asked for on first start and stored as a hash.
    db.execute(QStringLiteral("INSERT INTO 职能部门类别 (部门类别代号, 部门类别名称) VALUES ('01', '管理部门')"));
    db.execute(
        QStringLiteral("INSERT INTO 职能部门new (职能部门编号, 职能部门名称, 职能部门类别代号) VALUES ('0101', '商业管理部', '01')"));
    // NULL as 上级部门编号: the department has none above it.
    db.execute(QStringLiteral("INSERT INTO 上级部门new (职能部门编号, 上级部门编号, 起始日期) VALUES ('0101', NULL, '2020-01-01')"));
    db.execute(QStringLiteral("INSERT INTO 岗位类别 (岗位类别编号, 岗位类别名称) VALUES ('01', '管理岗'), ('02', '收费岗')"));
    // '0101', '01' and '02' repeat codes inserted above; a change to one has to be made in both
    // places, since the database does not check them.
    db.execute(QStringLiteral("INSERT INTO 岗位信息new (岗位代号, 岗位名称, 职能部门代号, 岗位类别代号) VALUES "
                              "('P01', '经理', '0101', '01'), ('P02', '收银员', '0101', '02')"));
    for (const char* office : {"32", "33", "34"})
        db.execute(QStringLiteral("INSERT INTO 职能部门对应管理项目设置 (职能部门编号, 管理处代号) VALUES ('0101', ?)"),
                   {QString::fromLatin1(office)});
    // The unit names are not ASCII, so they are read as UTF-8; fromLatin1, enough for the digits
    // above, would garble them.
    for (const char* unit : {"平方米", "月", "个", "度", "吨", "次"})
        db.execute(QStringLiteral("INSERT INTO 计量单位列表 (单位名称) VALUES (?)"), {QString::fromUtf8(unit)});
    db.execute(QStringLiteral("INSERT INTO Temp_Type (TypeName, Value, Character) VALUES "
                              "('商用物业客户', '年份', 'KH'), ('租赁合同', '年份+月份', 'HT')"));
}

} // namespace

AreaModule commonModule()
{
    AreaModule m;
    m.name = QStringLiteral("common");
    // The lambda captures nothing, so it stays valid after `m` is returned and copied.
    m.schema = [](SchemaRegistry& r) {
        r.step(QStringLiteral("common"), 1, QStringLiteral("organisation and installation tables"), createOrganisation);
        r.step(QStringLiteral("common"), 2, QStringLiteral("display position of departments"), [](Db& db) {
            schema::addColumn(db, QStringLiteral("职能部门new"), QStringLiteral("显示协调位置"), QStringLiteral("{int}"));
        });
        // Post assignments carry their start under the name the personnel program writes,
        // 入岗日期: an installation made earlier keeps its dates under that name.
        r.step(QStringLiteral("common"), 3, QStringLiteral("start date of post assignments"), [](Db& db) {
            const QString table = QStringLiteral("岗位员工new");
            // Leaves a table that already has 入岗日期 alone, where renaming or adding the column
            // would fail on the duplicate name.
            if (db.columnExists(table, QStringLiteral("入岗日期"))) return;
            // Renaming keeps the dates already stored. Only a table with neither column gets a new
            // one, and its existing rows then have no start date.
            if (db.columnExists(table, QStringLiteral("上岗日期")))
                db.exec(QStringLiteral("ALTER TABLE 岗位员工new RENAME COLUMN 上岗日期 TO 入岗日期"));
            else
                schema::addColumn(db, table, QStringLiteral("入岗日期"), QStringLiteral("{date}"));
        });
    };
    m.demo = demo;
    return m;
}
