/*
 * Inserts the rows that the board's loading code reads, through a Db that the caller passes in and
 * keeps. The calls build on one another: building() returns the key that grant() and unit() take,
 * and unit() returns the key that state() and letTo() take. businessTypes() belongs before
 * state(), whose rows name type YT-001, and contractTables() before letTo(). Nothing is committed
 * or removed here, so that is up to the caller.
 */
#pragma once
// Small property fixtures for the board, split and merge tests: a building with
// units and their letting states, and a contract link where the database keeps contracts.
#include <QDate>
#include <QSqlQuery>

#include "common/db.h"
#include "common/decimal.h"

namespace fixture {

// Shared start of buildings, units and, by default, states: a board for any earlier day is empty.
inline const QDate kStart(2023, 1, 1);

// The number also serves as the first address part, with "座" after it, so building "A" is headed
// "A座".
inline int building(Db& db, const QString& number, const QString& office = QStringLiteral("32"))
{
    return int(db.insert(QStringLiteral("INSERT INTO 楼表 (管理处, 楼编号, 地址1, 字1, 开始日期, 楼层) VALUES (?, ?, ?, '座', ?, '')"),
                         {office, number, number, kStart}, QStringLiteral("L_ID")));
}

inline void grant(Db& db, const QString& userNo, int buildingId)
{
    db.execute(QStringLiteral("INSERT INTO 楼域范围设置 (工号, 姓名, 区域代号, L_ID, 设置日期) VALUES (?, '测试', '32', ?, ?)"),
               {userNo, buildingId, kStart});
}

inline qint64 unit(Db& db, int buildingId, const QString& no, int floor, const char* area)
{
    return db.insert(QStringLiteral("INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期) VALUES (?, ?, ?, ?, ?)"),
                     {buildingId, no, floor, QVariant::fromValue(Decimal::fromText(QString::fromLatin1(area))), kStart},
                     QStringLiteral("S_ID"));
}

// An invalid end date is stored as NULL, which means still running.
inline void state(Db& db, qint64 unitId, const QString& word, const QDate& set = kStart, const QDate& end = QDate())
{
    db.execute(QStringLiteral("INSERT INTO 单元出租状态 (单元ID, 设置日期, 终止日期, 状态, 商铺业态, 业态编号) "
                              "VALUES (?, ?, ?, ?, '餐饮', 'YT-001')"),
               {unitId, set, end.isValid() ? QVariant(end) : QVariant(), word});
}

inline void businessTypes(Db& db)
{
    if (db.exists(QStringLiteral("SELECT 1 FROM 业态表设置 WHERE 业态编号 = 'YT-001'"))) return;
    db.execute(QStringLiteral("INSERT INTO 业态表设置 (业态编号, 业态名称, 颜色) VALUES ('YT-001', '餐饮', 12632319), "
                              "('YT-002', '服装', 12648384)"));
}

// The contract tables where the customers' and contracts' areas have not made them yet.
inline void contractTables(Db& db)
{
    // Tables that exist are left untouched, so a test can call this whether or not something else
    // has made them.
    if (!db.tableExists(QStringLiteral("客户信息")))
        db.exec(db.dialect().expandTypes(
            QStringLiteral("CREATE TABLE 客户信息 (ID {id}, 客户编号 {text}, 客户名称 {text}, 行业 {text}, 备注 {text}, 简称 {text})")));
    if (!db.tableExists(QStringLiteral("合同信息")))
        db.exec(db.dialect().expandTypes(
            QStringLiteral("CREATE TABLE 合同信息 (ID {id}, 客户编号 {text}, 合同编号 {text}, 合同名称 {text}, 对方单位 {text}, "
                           "起租日期 {date}, 终止日期 {date}, 合同中止日期 {date}, 合同状态 {text})")));
    if (!db.tableExists(QStringLiteral("合同单元信息")))
        db.exec(db.dialect().expandTypes(
            QStringLiteral("CREATE TABLE 合同单元信息 (ID {id}, 合同ID {int}, 单元ID {int}, 起始日期 {date}, 终止日期 {date})")));
}

// Every call makes a new contract, but a customer is added once per number. "K001" gives "K001公司",
// short name "K001店" and contract "HT-K001".
inline void letTo(Db& db, qint64 unitId, const QString& customerNo, const QDate& start, const QDate& end = QDate())
{
    if (!db.exists(QStringLiteral("SELECT 1 FROM 客户信息 WHERE 客户编号 = ?"), {customerNo}))
        db.execute(QStringLiteral("INSERT INTO 客户信息 (客户编号, 客户名称, 行业, 备注, 简称) VALUES (?, ?, '餐饮', '老客户', ?)"),
                   {customerNo, customerNo + QStringLiteral("公司"), customerNo + QStringLiteral("店")});
    // The contract runs three years from the start whatever the end argument says; that one goes
    // to the unit's link alone.
    const qint64 contract =
        db.insert(QStringLiteral("INSERT INTO 合同信息 (客户编号, 合同编号, 合同名称, 起租日期, 终止日期) VALUES (?, ?, '租赁合同', ?, ?)"),
                  {customerNo, QStringLiteral("HT-") + customerNo, start, start.addYears(3)});
    db.execute(QStringLiteral("INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期, 终止日期) VALUES (?, ?, ?, ?)"),
               {contract, unitId, start, end.isValid() ? QVariant(end) : QVariant()});
}

inline int count(Db& db, const QString& sql, const QVariantList& binds = {})
{
    return db.scalar(sql, binds).toInt();
}

} // namespace fixture
