/*
 * Computes the shares in whole numbers, so no binary fraction enters an amount. Amounts count in
 * 1e-6 and the coefficient in 1e-8, and their products are held in 128 bits until rounded.
 * apportion starts from apportionSums, derives the coefficient, rounds each share, and puts what
 * rounding left over on one line.
 */
#include "energy/apportioningrules.h"

#include <QDateTime>
#include <algorithm>
#include <random>

#include "common/text.h"

namespace energy::apportioning_detail {

constexpr qint64 kCoefficientOne = 100000000; // 1e-8 units

using Wide = __int128;

// a / b rounded half away from zero (b ≠ 0).
Wide dividedRounded(Wide a, Wide b)
{
    // With b positive, the remainder takes the sign of a, so one test serves each direction: 7 / 2
    // gives 3 remainder 1 and becomes 4, -7 / 2 becomes -4.
    if (b < 0) a = -a, b = -b;
    const Wide q = a / b;
    const Wide r = a % b;
    if (r * 2 >= b) return q + 1;
    if (-r * 2 >= b) return q - 1;
    return q;
}

Wide powerOfTen(int n)
{
    Wide v = 1;
    while (n-- > 0) v *= 10;
    return v;
}

// A value in units of 10^-`scale` rounded to the precision, as a Decimal.
Decimal atPlaces(Wide value, int scale, int places)
{
    // Needs places no greater than either scale, since powerOfTen gives 1 for a negative exponent.
    // 0.12345678 at scale 8 and one place: 12345678 / 10^7 rounds to 1, which is 0.1.
    const Wide step = powerOfTen(scale - places);
    const Wide rounded = dividedRounded(value, step);
    return Decimal::fromWideRaw(rounded * powerOfTen(Decimal::kScale - places));
}

} // namespace energy::apportioning_detail

namespace energy {

RemainderDraw clockSeededDraw()
{
    return [] {
        std::mt19937_64 gen(static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch()));
        return std::uniform_real_distribution<double>(0.0, 1.0)(gen);
    };
}

QString nothingToShareRefusal()
{
    return S(" 没有分表抄见数，不能分摊");
}

QString Apportionment::coefficientText() const
{
    // The sign is written separately because the whole part may be 0: -5000000 gives
    // "-0.05000000".
    const bool negative = coefficient < 0;
    const qint64 a = negative ? -coefficient : coefficient;
    return (negative ? S("-") : QString()) + QString::number(a / apportioning_detail::kCoefficientOne) + S(".") +
           QString::number(a % apportioning_detail::kCoefficientOne).rightJustified(8, QLatin1Char('0'));
}

QString Apportionment::shareText(int line, Precision p) const
{
    if (line < 0 || line >= shares.size()) return {};
    // The remainder line can hold more decimals than the precision, and rounding its text would
    // break the sum.
    if (line == remainderLine) return plainNumber(shares.at(line));
    return atPrecision(shares.at(line), p);
}

Apportionment apportionSums(Decimal masterAmount, const QList<ApportionLine>& lines)
{
    // Lines are rounded before they are added. The refusal stays empty, so ok() is true here
    // although no shares exist.
    Apportionment a;
    for (const ApportionLine& l : lines) {
        a.ownUseSum += l.ownUse.round(2);
        a.subsidySum += l.subsidy.round(2);
    }
    a.difference = masterAmount.round(2) - a.ownUseSum - a.subsidySum;
    return a;
}

Apportionment apportion(Decimal masterAmount, const QList<ApportionLine>& lines, ApportionMode mode, Precision precision,
                        const RemainderDraw& draw)
{
    using namespace apportioning_detail;
    Apportionment a = apportionSums(masterAmount, lines);
    const int places = precisionPlaces(precision);
    const Wide d = a.difference.raw(); // 1e-6
    if (mode == ApportionMode::Average) {
        if (lines.isEmpty()) {
            a.refusal = nothingToShareRefusal();
            return a;
        }
        // D / n to eight decimals: d (1e-6) × 100 / n in 1e-8.
        a.coefficient = static_cast<qint64>(dividedRounded(d * 100, lines.size()));
        const Decimal share = atPlaces(a.coefficient, 8, places);
        for (int i = 0; i < lines.size(); ++i) a.shares << share;
    } else {
        const Decimal divisor = mode == ApportionMode::OwnUse ? a.ownUseSum : a.ownUseSum + a.subsidySum;
        // Without own use the sharing is refused even when subsidies would make the divisor
        // nonzero.
        if (a.ownUseSum.isZero() || divisor.isZero()) {
            a.refusal = nothingToShareRefusal();
            return a;
        }
        a.coefficient = static_cast<qint64>(dividedRounded(d * kCoefficientOne, divisor.raw()));
        for (const ApportionLine& l : lines) {
            const Decimal base = mode == ApportionMode::OwnUse ? l.ownUse.round(2) : l.ownUse.round(2) + l.subsidy.round(2);
            // coefficient (1e-8) × base (1e-6) in 1e-14.
            a.shares << atPlaces(Wide(a.coefficient) * base.raw(), 14, places);
        }
    }
    Decimal sum;
    for (const Decimal& s : a.shares) sum += s;
    // Sharing 10.00 over three lines of 30.00 gives 0.11111111 and, at one decimal, 3.3 each. The
    // sum is 9.9, so one line takes 0.1 more; a draw of 0.5 gives k = 2, the second line.
    if (sum != a.difference && !a.shares.isEmpty()) {
        const double r = draw ? draw() : 0.0;
        int k = static_cast<int>(r * (lines.size() + 1));
        // Since 0 is folded into 1, the first line is twice as likely to be chosen as another.
        k = std::clamp(k, 1, static_cast<int>(lines.size()));
        a.remainderLine = k - 1;
        a.shares[a.remainderLine] += a.difference - sum;
        sum = a.difference;
    }
    a.total = sum;
    return a;
}

} // namespace energy
