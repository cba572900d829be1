/*
 * Computes the figures of a reading line without keeping any state: cell texts or Decimals come
 * in, and texts or Decimals go out. confirmLinkCell and recomputeImported change the EntryFigures
 * passed to them, consumption first, because amount and surcharge are computed from it. They read
 * cells through leadingNumber, so an empty or unreadable cell counts as 0; numberCellRefusal is
 * the strict check that names such a text.
 */
#include "energy/readingrules.h"

#include "common/dateparse.h"
#include "common/db.h"
#include "common/numberentry.h"
#include "common/text.h"
#include "energy/meterrules.h"

namespace energy {

// The enum values double as the number of decimal places, so renumbering them changes the
// rounding.
int precisionPlaces(Precision p)
{
    return static_cast<int>(p);
}

QString precisionCaption(Precision p)
{
    switch (p) {
    case Precision::Yuan: return S("元");
    case Precision::Jiao: return S("角");
    case Precision::Fen: break;
    }
    return S("分");
}

QString atPrecision(Decimal v, Precision p)
{
    return v.toString(precisionPlaces(p));
}

QString plainNumber(Decimal v)
{
    return v.toPlainString();
}

QString monthFormatRefusal()
{
    return S("日期输入格式错误,请重新输入! 格式[yyyymm]");
}

QString shownMonthRefusal(const QString& listed, const QString& shown)
{
    if (!isMonthText(shown)) return monthFormatRefusal();
    if (shown == listed) return {};
    return S("列表中是%1的数据，与年月%2不符，请先重新列出该月数据。").arg(listed, shown);
}

// Counting from the first of the month keeps addMonths clear of short months: 202312 plus 1 gives
// 202401. Steps before year 1 or past 999912 give nullopt, as the result would not fit YYYYMM.
std::optional<QString> stepMonth(const QString& month, int by)
{
    if (!isMonthText(month)) return std::nullopt;
    const QDate d = QDate(month.left(4).toInt(), month.mid(4, 2).toInt(), 1).addMonths(by);
    if (!d.isValid() || d.year() < 1 || d.year() > 9999) return std::nullopt;
    return monthKeyOf(d);
}

// A stored 0 is a reading; only an absent value passes on to the next source. With no saved last
// reading, a latest of 0 and a start of 120, the month starts from 0.
Decimal lastReading(const std::optional<Decimal>& savedLast, const std::optional<Decimal>& latestReading,
                    const std::optional<Decimal>& startReading)
{
    if (savedLast) return *savedLast;
    if (latestReading) return *latestReading;
    if (startReading) return *startReading;
    return Decimal(0);
}

QString priceText(const PriceSources& s)
{
    if (s.saved) return s.saved->toString(2);
    if (s.method && (*s.method == 1 || *s.method == 2)) return s.estimated ? s.estimated->toString(2) : QString();
    return s.fixedPrice ? s.fixedPrice->toString(2) : QString();
}

// Only method 1 has a share, though priceText treats 1 and 2 alike. The product is not rounded
// here, since amountText rounds the whole sum.
Decimal contractShare(const std::optional<int>& method, const std::optional<Decimal>& coefficient, const std::optional<Decimal>& area)
{
    if (!method || *method != 1 || !coefficient || !area) return Decimal(0);
    return *coefficient * *area;
}

// For consumption 10.5, price 1.25, subsidy 3 and no share the sum is 16.125, shown as 16.1 to the
// 角 and 16.13 to the 分.
QString amountText(const EntryFigures& f, Precision p)
{
    return atPrecision(leadingNumber(f.consumption) * leadingNumber(f.price) + leadingNumber(f.subsidy) + f.share, p);
}

// The date is parsed last, so a text merely offered over a dated cell is left and not refused.
ShownDate shownDate(const QString& cell, const QString& shown, bool typed)
{
    if (shown.trimmed() == cell.trimmed()) return ShownDate::Leave;
    if (!cell.trimmed().isEmpty() && !typed) return ShownDate::Leave;
    return parseUserDate(shown).isValid() ? ShownDate::Keep : ShownDate::NoDate;
}

ReadingAmounts readingAmounts(const Decimal& consumption, const Decimal& price, const Decimal& subsidy, const Decimal& share, const Decimal& rate)
{
    ReadingAmounts a{(consumption * price + subsidy + share).round(2), std::nullopt};
    // A zero rate leaves the surcharge unset, which differs from the 0.00 that a real rate gives
    // on zero consumption.
    if (!rate.isZero()) a.surcharge = (rate * consumption).round(2);
    return a;
}

namespace {

void readingSurcharge(EntryFigures& f, Precision p)
{
    // Only an empty rate keeps the old surcharge; a rate of "0" overwrites it with zero, unlike in
    // recomputeImported.
    if (f.rate.isEmpty()) return;
    f.surcharge = atPrecision(leadingNumber(f.rate) * leadingNumber(f.consumption), p);
}

} // namespace

void confirmLinkCell(EntryFigures& f, LinkField field, Precision p)
{
    switch (field) {
    case LinkField::Last:
    case LinkField::Current:
    case LinkField::Multiplier:
        // This replaces a consumption typed by hand; confirming the consumption cell itself leaves
        // it as typed.
        f.consumption = meterConsumption(f.last, f.current, f.multiplier);
        break;
    case LinkField::Consumption:
    case LinkField::Price:
    case LinkField::Subsidy: break;
    default: return;
    }
    f.amount = amountText(f, p);
    readingSurcharge(f, p);
}

void recomputeImported(EntryFigures& f, Precision p)
{
    // A blank or zero reading counts as not read yet. With a last reading of 120 the formula would
    // otherwise give -120 times the multiplier.
    if (leadingNumber(f.current).isZero())
        f.consumption = S("0");
    else
        f.consumption = meterConsumption(f.last, f.current, f.multiplier);
    f.amount = amountText(f, p);
    if (!leadingNumber(f.rate).isZero()) f.surcharge = atPrecision(leadingNumber(f.consumption) * leadingNumber(f.rate), p);
}

// From 120 to 150.5 with multiplier 2 gives 61; a current reading below the last gives a negative
// figure.
QString meterConsumption(const QString& last, const QString& current, const QString& multiplier)
{
    return plainNumber((leadingNumber(current) - leadingNumber(last)) * leadingNumber(multiplier));
}

QString numberCellRefusal(int line, const QString& heading, const QString& text, NumberColumn column)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return {};
    const std::optional<Decimal> v = Decimal::parse(t);
    // A number that fits needs no message: the cell's name is only made for a refusal.
    if (v && !t.contains(QLatin1Char(',')) && numberColumnRefusal(QString(), *v, column).isEmpty()) return {};
    const QString cell = S("第%1行【%2】").arg(line).arg(heading.trimmed());
    // The more exact reasons are tried first, since the general "不是数字" below would also catch a
    // number with too many decimals.
    if (!v && hasTooManyDecimals(t)) return cell + S("的小数位数太多：") + t;
    if (!v) {
        // A number too large for any amount is named as such, not as no number.
        if (const QString beyond = Decimal::rangeRefusal(t); !beyond.isEmpty()) return cell + beyond;
    }
    // A text with a comma, such as 1,200, is refused even if it parses. Past this line v holds a
    // value, so it can be dereferenced.
    if (!v || t.contains(QLatin1Char(','))) return cell + S("不是数字：") + t;
    const QString tooLarge = numberColumnRefusal(cell, *v, column);
    return tooLarge;
}

} // namespace energy
