#pragma once
// The invoicing settings of the fee items per management office, as the cashier's
// desk reads them for its receipt lines.
#include <QList>
#include <QString>

#include "collection/linetax.h"

class Db;

namespace collection {

// How the taxable account (应税科目) of a setting is taken: the stored value whole, or
// its part before the first blank (the cashier's desk, whose lines keep the code alone).
enum class TaxAccountTaken { Whole, FirstWord };

// The fee items that are not retired, by category then code, each with the office's
// invoicing setting (rate 0 and no tax codes without one). No office: an empty list.
QList<FeeItemTax> feeItemTaxes(Db& db, const QString& office, TaxAccountTaken account = TaxAccountTaken::Whole);

} // namespace collection
