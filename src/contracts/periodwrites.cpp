/*
 * Each write is a single statement on the caller's Db, and the small helpers below turn unset
 * optionals into NULL while a set value, even an empty text, zero or false, is stored as such.
 */
#include "contracts/periodwrites.h"

#include <QVariantList>

#include "common/db.h"

namespace contracts {

void deletePeriod(Db& db, qint64 periodId)
{
    // An ID that no longer exists deletes nothing and is not reported, as the row count is not
    // looked at.
    db.execute(QStringLiteral("DELETE FROM 合同收费标准设置 WHERE ID = ?"), {periodId});
}

void setPeriodMode(Db& db, qint64 periodId, const QString& modeCode, const QString& modeName)
{
    // Code and name go in together, so changing the mode cannot leave one mode's code beside
    // another's name. Two empty texts clear the mode.
    db.execute(QStringLiteral("UPDATE 合同收费标准设置 SET 提成模式编号 = ?, 提成模式名称 = ? WHERE ID = ?"),
               {textOrNull(modeCode), textOrNull(modeName), periodId});
}

namespace {

QVariant demoText(const std::optional<QString>& t)
{
    // Set but empty is an empty text, never NULL.
    if (!t) return QVariant();
    // Qt binds a null QString as NULL, so a text that is set but null is swapped for a non-null
    // empty one.
    return t->isNull() ? QVariant(QString(QLatin1String(""))) : QVariant(*t);
}

QVariant demoNumber(const std::optional<Decimal>& d)
{
    return d ? QVariant::fromValue(*d) : QVariant();
}

QVariant demoInt(const std::optional<int>& n)
{
    return n ? QVariant(*n) : QVariant();
}

QVariant demoFlag(const std::optional<bool>& b)
{
    // Three states are kept apart: unset gives NULL, true gives 1 and false gives 0.
    return b ? QVariant(*b ? 1 : 0) : QVariant();
}

} // namespace

qint64 insertDemoPeriod(Db& db, const DemoPeriod& p)
{
    // Values are bound by position: the column list, the question marks and the value list must
    // keep the same order and length.
    return db.insert(QStringLiteral("INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 收费项目名称, 起始日期, 终止日期, 按天计费, "
                                    "按数量, 按面积, 按抄见数, 单价, 计量单位, 固定金额, 说明, 附加费项目代号, 附加费项目名称, 附加费费率, "
                                    "减免月份, 减免天数, 计费间隔, 计费日期, 账期, 滞纳金费率, 通知单打印月份数, 首月独立, 按年营业额提成, "
                                    "提成模式编号, 提成模式名称) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {p.contractNo,
                      p.itemCode,
                      p.itemName,
                      p.start,
                      p.end,
                      p.byDay ? 1 : 0,
                      p.byQuantity ? 1 : 0,
                      p.byArea ? 1 : 0,
                      p.byReading ? 1 : 0,
                      QVariant::fromValue(p.unitPrice),
                      demoText(p.unit),
                      demoNumber(p.fixedAmount),
                      demoText(p.remark),
                      demoText(p.surchargeCode),
                      demoText(p.surchargeName),
                      demoNumber(p.surchargeRate),
                      demoText(p.rentFreeMonths),
                      demoText(p.rentFreeDays),
                      demoInt(p.interval),
                      demoInt(p.billingDay),
                      demoInt(p.paymentTerm),
                      demoNumber(p.lateFeeRate),
                      demoInt(p.noticeMonths),
                      demoFlag(p.firstMonthApart),
                      demoFlag(p.yearlyTurnover),
                      demoText(p.modeCode),
                      demoText(p.modeName)},
                     QStringLiteral("ID"));
}

} // namespace contracts
