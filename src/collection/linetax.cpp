/*
 * Works out the tax and net figures of invoice lines and splits a net amount into shares. Tax is
 * computed as a 128-bit product and rounded to cents in one final division. Rates are fractions,
 * except in fixedAmountTax, which first converts a percentage.
 */
#include "collection/linetax.h"

namespace collection {

namespace {

constexpr std::int64_t kCent = Decimal::kOne / 100;

// num / den in cents, rounded half away from zero; num and den in Decimal's raw units
// scaled so that num / den is the value in raw units.
Decimal roundedToCents(__int128 num, __int128 den)
{
    // Scaling den makes q a count of cents; signs come off first so that -0.125 becomes -0.13,
    // mirroring 0.125.
    den *= kCent;
    const bool negative = (num < 0) != (den < 0);
    if (num < 0) num = -num;
    if (den < 0) den = -den;
    __int128 q = num / den;
    if ((num % den) * 2 >= den) ++q;
    return Decimal::fromWideRaw((negative ? -q : q) * kCent);
}

} // namespace

const FeeItemTax* findFeeItemTax(const QList<FeeItemTax>& items, const QString& code)
{
    // The first match wins, and the pointer is valid only while the caller's list is.
    for (const FeeItemTax& item : items)
        if (item.code == code) return &item;
    return nullptr;
}

Decimal rateOf(const QList<FeeItemTax>& items, const QString& code)
{
    const FeeItemTax* item = findFeeItemTax(items, code);
    return item ? item->rate() : Decimal();
}

Decimal containedTax(Decimal amount, Decimal rate)
{
    const __int128 den = __int128(Decimal::kOne) + rate.raw();
    if (den == 0) return Decimal();
    return roundedToCents(__int128(amount.raw()) * rate.raw(), den);
}

LineFigures lineFigures(Decimal quantity, Decimal unitPrice, Decimal rate)
{
    LineFigures f;
    f.amount = (quantity * unitPrice).round(2);
    f.exTaxUnitPrice = unitPrice / (Decimal(1) + rate);
    const Decimal exTax = quantity * f.exTaxUnitPrice;
    f.exTaxAmount = exTax.round(2);
    // Uses the product before its rounding to cents, so net plus tax can miss the amount by a
    // cent.
    f.tax = roundedToCents(__int128(exTax.raw()) * rate.raw(), Decimal::kOne);
    return f;
}

QList<Decimal> splitNet(Decimal net, int count)
{
    QList<Decimal> shares;
    if (count < 1) return shares;
    const Decimal share = roundedToCents(net.raw(), count);
    const Decimal rest = (net - share * Decimal(count)).round(2);
    for (int i = 0; i + 1 < count; ++i) shares << share;
    // The last share absorbs the rounding difference: 100.00 over 3 gives 33.33, 33.33, 33.34.
    shares << (share + rest).round(2);
    return shares;
}

Decimal fixedAmountTax(Decimal ratePercent, Decimal face)
{
    return containedTax(face, (ratePercent / Decimal(100)).round(4));
}

} // namespace collection
