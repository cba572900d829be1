#pragma once
// The apportioning usage report's grids: the sub-meter grid's columns and both grids'
// rows as shown.
#include <QList>
#include <QStringList>

#include "energy/apportioningreports.h"

namespace energy::usagereport {
enum Column { No = 0, Meter, Contract, Customer, Place, Consumption, Multiplier, Price, OwnUse, Subsidy, Share, Surcharge, Rate, Amount,
              Received, Balance, Spare, Count };
} // namespace energy::usagereport

namespace energy {
// "序", "总表编号", "分摊金额", "帐单金额" of a top-level meter, numbered `no`.
QStringList topMeterCells(const TopMeterReading& m, int no);
// The grid's rows: one a receivable, then "合计" with the sums of own use, subsidy, share
// and amount as shown (two decimals) when there is any row. Own use is the amount less
// share, subsidy and surcharge; empty without an amount.
QList<QStringList> usageGridRows(const QList<UsageRow>& rows);

} // namespace energy
