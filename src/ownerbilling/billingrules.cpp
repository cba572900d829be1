/*
 * Turns charge months and money amounts into plain answers from their arguments alone, with no
 * shared state and no database. The typed-month checks return a refusal text or an empty string,
 * and the month arithmetic relies on months that would pass them. The two rounding functions share
 * the helpers that work on a Decimal's raw integer, but treat negative values differently:
 * roundProduct floors, roundOwnerAmount rounds the size and puts the sign back.
 */
#include "ownerbilling/billingrules.h"

#include <utility>

#include "common/text.h"

namespace ownerbilling {

namespace {

bool sixDigits(const QString& t)
{
    // Only the ASCII digits 0 to 9 pass, so the toInt calls made on the pieces afterwards cannot
    // fail.
    if (t.size() != 6) return false;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// 10^n for n in 0..6.
std::int64_t tenPower(int n)
{
    std::int64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// The largest multiple of 10^-places not greater than v.
Decimal floorTo(const Decimal& v, int places)
{
    const std::int64_t step = tenPower(Decimal::kScale - places);
    std::int64_t q = v.raw() / step;
    // C++ division cuts toward zero, so a negative value with a remainder needs one step more:
    // -1.25 to one place gives q = -12, then -13, which is -1.3.
    if (v.raw() % step != 0 && v.raw() < 0) --q;
    return Decimal::fromRaw(q * step);
}

// v cut to `places` decimals toward zero.
Decimal truncateTo(const Decimal& v, int places)
{
    const std::int64_t step = tenPower(Decimal::kScale - places);
    return Decimal::fromRaw(v.raw() / step * step);
}

// Whether v has a non-zero digit beyond `places` decimals.
bool hasRemainder(const Decimal& v, int places)
{
    return v.raw() % tenPower(Decimal::kScale - places) != 0;
}

// 10^-places as a Decimal.
Decimal unitOf(int places)
{
    return Decimal::fromRaw(tenPower(Decimal::kScale - places));
}

} // namespace

bool officeCodeBefore(const QString& a, const QString& b)
{
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

int nextMonth(int month)
{
    int next = month + 1;
    // 202312 + 1 is 202313, and adding 88 carries it into 202401.
    if (next % 100 == 13) next += 88;
    return next;
}

QList<int> monthRange(int first, int last)
{
    if (last < first) std::swap(first, last);
    QList<int> out;
    for (int m = first; m <= last; m = nextMonth(m)) out << m;
    return out;
}

QString monthRangeRefusal(const QString& first, const QString& last)
{
    if (!sixDigits(first) || !sixDigits(last)) return S("起止年月非法");
    // Both years are checked before either month, so 199913 with 202401 is refused for its year.
    if (first.left(4).toInt() < 2000 || last.left(4).toInt() < 2000) return S("起止年份不能小于2000年");
    for (const QString& t : {first, last}) {
        const int m = t.right(2).toInt();
        if (m < 1 || m > 12) return S("月份非法");
    }
    return {};
}

QString monthRefusal(const QString& month)
{
    if (!sixDigits(month) || month.left(4).toInt() < 2000) return S("收费年月非法");
    const int m = month.right(2).toInt();
    return m >= 1 && m <= 12 ? QString() : S("收费年月非法");
}

int monthsInRange(int first, int last)
{
    if (last < first) std::swap(first, last);
    // 202311 to 202402 gives 1 * 12 + (2 - 11) + 1 = 4 months.
    return (last / 100 - first / 100) * 12 + (last % 100 - first % 100) + 1;
}

QString longRangeQuestion(int first, int last)
{
    const int months = monthsInRange(first, last);
    if (months <= kMonthsWithoutQuestion) return {};
    // Both %1 places take the month count from the first arg, and the second arg fills %2. Twelve
    // months ask nothing; 202401 to 202501 is thirteen and asks.
    return S("所选年月共%1个月，超过%2个月，每条收费登记将生成%1个月的应收。\r\n是否要继续？").arg(months).arg(kMonthsWithoutQuestion);
}

int monthOf(const QDate& d)
{
    return d.year() * 100 + d.month();
}

bool appliesIn(const QDate& start, const QDate& end, int month)
{
    if (start.isValid() && monthOf(start) > month) return false;
    // With an end of 2024-03-15 the last month billed is 202402. A registration that starts and
    // ends in the same month therefore applies to no month at all.
    if (end.isValid() && monthOf(end) <= month) return false;
    return true;
}

AreaAmount roundProduct(const Decimal& x, const QString& precision, const QString& rounding)
{
    // These are the results for an unknown precision: the product to two decimals, and a note
    // holding only the unrounded product.
    AreaAmount out{x.round(2), x.toPlainString()};
    int places = -1;
    if (precision == S("元")) places = 0;
    else if (precision == S("角")) places = 1;
    else if (precision == S("分")) places = 2;
    if (places < 0) return out;
    out.note += S(" 精度：") + precision;
    // "余数进位" looks at x written with one more digit than the cent for 分, with
    // two decimals otherwise: a remainder that vanishes there does not round up.
    const int looked = places == 2 ? 3 : 2;
    if (rounding == S("四舍五入")) {
        out.amount = x.round(places);
    } else if (rounding == S("余数进位")) {
        const Decimal t = x.round(looked);
        // 12.345 to 角 still has a remainder after the first rounding, so it becomes 12.3 + 0.1 =
        // 12.4; 12.304 has become 12.30 and stays 12.3.
        out.amount = hasRemainder(t, places) ? floorTo(t, places) + unitOf(places) : t;
    } else if (rounding == S("余数舍去")) {
        out.amount = floorTo(x, places);
    } else {
        // The note already names the precision here but gets no bracketed rounding, and the amount
        // keeps its two-decimal value.
        return out;
    }
    out.note += S(" [") + rounding + QLatin1Char(']');
    out.amount = out.amount.round(2);
    return out;
}

Decimal roundOwnerAmount(const Decimal& a, const QString& precision, const QString& rounding)
{
    int places = -1;
    if (precision == S("元")) places = 0;
    else if (precision == S("角")) places = 1;
    if (places < 0) return a;
    // Working on the size makes a negative difference mirror the positive one: -12.34 to 角 with
    // 余数进位 goes through 12.34 and 12.4 to -12.4. The amount already ends at the cent, so the
    // remainder test needs no rounding beforehand.
    const Decimal size = a.abs();
    Decimal r;
    if (rounding == S("四舍五入")) r = size.round(places);
    else if (rounding == S("余数进位")) r = hasRemainder(size, places) ? truncateTo(size, places) + unitOf(places) : size;
    else if (rounding == S("余数舍去")) r = truncateTo(size, places);
    else return a;
    return a.isNegative() ? -r : r;
}

QString plainMoney(const Decimal& v)
{
    return v.toPlainString();
}

} // namespace ownerbilling
