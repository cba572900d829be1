#pragma once
// The invoicing settings of the fee items per management office, as the cashier's
// desk reads them for its receipt lines.
#include <QList>
#include <QString>

#include "collection/linetax.h"

class Db;

namespace collection {

// The fee items that are not retired, by category then code, each with the office's
// invoicing setting (rate 0 and no tax codes without one). No office: an empty list.
QList<FeeItemTax> feeItemTaxes(Db& db, const QString& office);

} // namespace collection
