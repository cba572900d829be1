/*
 * Reads a contract's stored base-rent tiers into plain rows, giving an empty list when there are
 * none.
 */
#include "contracts/renttiers.h"

#include "common/db.h"

namespace contracts {

QList<RentTier> readRentTiers(Db& db, const QString& contractNo)
{
    QList<RentTier> tiers;
    QSqlQuery q = db.exec(QStringLiteral("SELECT ID, 租金档位, 开始日期, 结束日期, 基本月租金, 基本日租金, 备注 FROM 商铺基本租金设置 "
                                         "WHERE 合同编号 = ? ORDER BY 租金档位, 开始日期, 结束日期"),
                          {contractNo});
    // Fields are read by their position in the SELECT. The daily rent stays a QVariant so that
    // NULL remains distinct from a stored 0.
    while (q.next())
        tiers.append({q.value(0).toLongLong(), q.value(1).toString(), toDate(q.value(2)), toDate(q.value(3)),
                      Decimal::fromVariant(q.value(4)),
                      q.value(5).isNull() ? QVariant() : QVariant::fromValue(Decimal::fromVariant(q.value(5))), q.value(6).toString()});
    return tiers;
}

} // namespace contracts
