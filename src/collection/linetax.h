#pragma once
// Tax of the cashier's receipt lines. Amounts include their tax: the tax of an
// amount A at rate r is A x r / (1 + r). Rates are fractions (0.06 for six percent,
// 0.015 for one and a half) kept exactly as given; every amount result is rounded to
// two decimals with halves away from zero, from the exact value (no rounding on
// the way).
#include <QList>
#include <QString>

#include "common/decimal.h"

namespace collection {

// A fee item with its invoicing settings for one management office.
struct FeeItemTax {
    QString code;        // DH
    QString name;        // XM
    QString account;     // 对应科目, empty when not set
    QString category;    // 收费类别, empty when not set
    Decimal ratePercent; // 税率 in percent; 0 when the office has no invoicing setting for the item
    QString taxAccount;  // 应税科目, whole or its first word as the caller reads it
    QString goodsCode;   // SKDH
    QString goodsName;   // SKXM
    // As a fraction kept to four decimals: exact for any percent with two decimals.
    Decimal rate() const { return (ratePercent / Decimal(100)).round(4); }
};

// The first item of the list with this fee item code (exact text), or nullptr: a
// retired or unknown item has no invoicing settings, and its lines carry rate 0.
const FeeItemTax* findFeeItemTax(const QList<FeeItemTax>& items, const QString& code);
// Its rate as a fraction, 0 when the code is not listed.
Decimal rateOf(const QList<FeeItemTax>& items, const QString& code);

// The tax contained in an amount: amount x rate / (1 + rate), to the cent.
// 100.00 at 0.06 gives 5.66; 106.00 gives 6.00; 100.00 at 0.015 gives 1.48.
Decimal containedTax(Decimal amount, Decimal rate);

// The figures of one receipt line of `quantity` items at a unit price that includes
// tax: the unit price without tax (six decimals), the amount and the amount without
// tax (cents), and the tax = rate x quantity x unit price without tax (cents).
struct LineFigures {
    Decimal amount;
    Decimal exTaxUnitPrice;
    Decimal exTaxAmount;
    Decimal tax;
    Decimal net() const { return amount - tax; }
};
LineFigures lineFigures(Decimal quantity, Decimal unitPrice, Decimal rate);

// A line's net amount shared over `count` receivables: equal shares to the cent and
// the rounding rest on the last one, so the shares always add up to `net` (100.00
// over 3 gives 33.33, 33.33, 33.34; 0.02 over 3 gives 0.01, 0.01, 0.00). Empty for
// a count below 1.
QList<Decimal> splitNet(Decimal net, int count);

// The tax of one fixed-amount sheet of face value `face` at `ratePercent` percent,
// the rate kept to four decimals as a fraction: 100 at 3 percent gives 2.91.
Decimal fixedAmountTax(Decimal ratePercent, Decimal face);

} // namespace collection
