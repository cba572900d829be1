/*
 * Writes buildings with their units, contracts and receivables straight into the tables of the
 * given Db. Buildings come first, because a contract finds its units by 室 and links them by S_ID;
 * a receivable carries just the contract's number, with no lookup.
 */
#include "collectionextras.h"

#include "common/db.h"
#include "common/decimal.h"

namespace extras {

qint64 addBuilding(Db& db, const QString& office, const QString& name, int units)
{
    const qint64 lid = db.insert(QStringLiteral("INSERT INTO 楼表 (管理处, 楼编号, 地址1, 开始日期) VALUES (?, ?, ?, ?)"),
                                 {office, name, name, dateParam(QDate(2020, 1, 1))}, QStringLiteral("L_ID"));
    // Numbering starts at 1: name "A" with 2 units gives "A-1" and "A-2"; with 0 units just the
    // building row is written.
    for (int n = 1; n <= units; ++n)
        db.execute(QStringLiteral("INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期) VALUES (?, ?, 1, ?, ?)"),
                   {lid, QStringLiteral("%1-%2").arg(name).arg(n), QStringLiteral("80.5"), dateParam(QDate(2020, 1, 1))});
    return lid;
}

qint64 buildingId(Db& db, const QString& name)
{
    return db.scalar(QStringLiteral("SELECT L_ID FROM 楼表 WHERE 地址1 = ?"), {name}).toLongLong();
}

// Matches on 室 alone, whatever the building or office, so unit names must be unique within the
// database.
qint64 unitId(Db& db, const QString& unit)
{
    return db.scalar(QStringLiteral("SELECT S_ID FROM 室表 WHERE 室 = ?"), {unit}).toLongLong();
}

void addContract(Db& db, const ContractSpec& c)
{
    const QVariant none;
    // The new ID keys the unit links below, so this row goes in first. Number "H1" without a
    // customer gives 对方单位 "商户H1".
    const qint64 id = db.insert(
        QStringLiteral("INSERT INTO 合同信息 (合同编号, 区域代号, 合同名称, 对方单位, 座落, 面积, 合同状态, 合同中止日期) "
                       "VALUES (?, ?, ?, ?, ?, ?, '执行', ?)"),
        {c.number, c.office, QStringLiteral("租赁合同") + c.number, c.customer.isEmpty() ? QStringLiteral("商户") + c.number : c.customer,
         c.location.isEmpty() ? none : QVariant(c.location), c.area,
         c.terminated.isValid() ? dateTimeParam(QDateTime(c.terminated, QTime(0, 0))) : none},
        QStringLiteral("ID"));
    for (const QString& u : c.units)
        db.execute(QStringLiteral("INSERT INTO 合同单元信息 (合同ID, 单元ID) VALUES (?, ?)"), {id, unitId(db, u)});
}

void addReceivable(Db& db, const ReceivableSpec& r)
{
    const QVariant none;
    // The one month fills both ZJ_CNY and ZJ_NY. An income of "0" is stored as zero, while a null
    // one stays NULL.
    db.execute(QStringLiteral("INSERT INTO WYZJ (ZJ_LX, 合同编号, ZJ_CNY, ZJ_NY, ZJ_JE, ZJ_SKRQ, 收入, ZJ_TKRQ, 交易订单号, ZJ_Jzrq) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {r.item, r.contract, r.month, r.month, Decimal::fromText(r.amount).toDbValue(),
                r.collected.isValid() ? dateTimeParam(r.collected) : none,
                r.income.isNull() ? none : Decimal::fromText(r.income.toString()).toDbValue(),
                r.refunded.isValid() ? dateTimeParam(r.refunded) : none, r.order.isEmpty() ? none : QVariant(r.order),
                r.settled.isValid() ? dateTimeParam(r.settled) : none});
}

} // namespace extras
