#pragma once
// The fee periods the unit boards list in a let unit's details, read through the
// one record of a stored period. The boards' own area comes before this one; the
// module installs this reader for it when the areas are wired.
#include <QList>
#include <QString>

#include "property/board_data.h"

class Db;

namespace contracts {

// The contract's periods charged a fixed amount (a stored 固定金额 that is not 0), by
// fee item code and start: the item as the fee item list names it (a period whose item
// is no longer listed is left out), the period "yyyy/MM/dd至yyyy/MM/dd" (empty unless
// both dates are stored), the unit price and the fixed amount to the cent (empty where
// none is stored). None where the database has no fee periods.
QList<property::boarddata::FeeLine> fixedFeeLines(Db& db, const QString& contractNo);

} // namespace contracts
