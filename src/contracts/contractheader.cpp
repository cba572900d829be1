/*
 * Turns one contract's row, looked up by its number, into display texts for a panel head and a
 * settled flag; it reads and never writes.
 */
#include "contracts/contractheader.h"

#include "common/db.h"
#include "common/decimal.h"

namespace contracts {

QString leaseTermText(const QDate& start, const QDate& end)
{
    QString s;
    if (start.isValid()) s = start.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 至 ");
    if (end.isValid()) s += end.toString(QStringLiteral("yyyy-MM-dd"));
    return s;
}

QStringList contractHeaderCells(Db& db, const QString& contractNo)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT 客户编号, 对方单位, 合同编号, 合同名称, 座落, 面积, 起租日期, 终止日期 FROM 合同信息 "
                                         "WHERE 合同编号 = ?"),
                          {contractNo});
    // An unknown number gives an empty list, not seven blank cells.
    if (!q.next()) return {};
    QStringList cells;
    // The indexes follow the SELECT order: 0 to 4 are copied, 5 is the area, 6 and 7 merge into
    // one cell.
    for (int i = 0; i < 5; ++i) cells << q.value(i).toString();
    cells << (q.value(5).isNull() ? QString() : Decimal::fromVariant(q.value(5)).toPlainString());
    cells << leaseTermText(toDate(q.value(6)), toDate(q.value(7)));
    return cells;
}

bool contractSettled(Db& db, const QString& contractNo)
{
    return !db.scalar(QStringLiteral("SELECT 结账日期 FROM 合同信息 WHERE 合同编号 = ?"), {contractNo}).isNull();
}

} // namespace contracts
