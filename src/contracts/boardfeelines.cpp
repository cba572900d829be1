/*
 * Turns a contract's stored fee periods into display lines, joining each to its fee item's name
 * and dropping those without a fixed amount.
 */
#include "contracts/boardfeelines.h"

#include <QSqlQuery>

#include "common/db.h"
#include "contracts/feeperiods.h"

namespace contracts {

QList<property::boarddata::FeeLine> fixedFeeLines(Db& db, const QString& contractNo)
{
    QList<property::boarddata::FeeLine> out;
    if (!db.tableExists(QStringLiteral("合同收费标准设置"))) return out;
    // The item name is column 0 and the period's columns follow, which is why feePeriodFromRow()
    // starts at 1; a column added before them must move that index.
    QSqlQuery q = db.exec(QStringLiteral("SELECT x.XM, %1 FROM 合同收费标准设置 f JOIN SetupSFXM x ON x.DH = f.收费项目代号 "
                                         "WHERE f.合同编号 = ? ORDER BY x.DH, f.起始日期")
                              .arg(feePeriodColumns(QStringLiteral("f."))),
                          {contractNo});
    // The stored flag keeps a missing price apart from a price of zero: the first gives empty
    // text, the second its figure.
    const auto money = [](bool stored, const Decimal& v) { return stored ? v.toString(2) : QString(); };
    while (q.next()) {
        const FeePeriod p = feePeriodFromRow(q, 1);
        if (p.fixedAmount.isZero()) continue; // only periods charged as a fixed amount are listed
        const QString period = p.start.isValid() && p.end.isValid() ? p.start.toString(QStringLiteral("yyyy/MM/dd")) + QStringLiteral("至") +
                                                                          p.end.toString(QStringLiteral("yyyy/MM/dd"))
                                                                    : QString();
        out.append({nullableText(q.value(0)), period, money(p.unitPriceStored, p.unitPrice), money(p.fixedAmountStored, p.fixedAmount)});
    }
    return out;
}

} // namespace contracts
