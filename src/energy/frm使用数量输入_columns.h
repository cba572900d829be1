#pragma once
// The quantity screen's grid: its columns, the column of a refused figure, and a
// line's cells as shown.
#include <QStringList>

#include "energy/usagequantities.h"

namespace energy::usagegrid {
enum Column {
    No = 0, Place, Customer, Quantity, EntryDate, Price, Amount, SurchargeItemName, Rate, Surcharge, Billed, Contract, RowId, Count
};
int columnOf(UsageField field);
// The customer as the grid shows it: marked when the contract has ended.
QString customerText(const UsageLine& line);
// The contract's line as the grid shows it, numbered `no`.
QStringList cellsOf(const UsageLine& line, int no);
} // namespace energy::usagegrid
