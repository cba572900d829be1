#include "receivables/generation.h"

#include <algorithm>
#include <array>
#include <optional>

#include "common/db.h"
#include "contracts/feeperiods.h"
#include "receivables/receivable.h"

namespace receivables {

namespace {

constexpr int kMaxInterval = 1200; // months; a hundred years is more than any lease

struct RentFree {
    int month = 0;
    int days = 0; // 0: the whole month in which the row starts
};

// A date counted from a year, a month and a day the way the period's arithmetic
// counts: months past 12 run into the next years, day 0 is the last day of the
// month before, days past the month's end run into the next month.
QDate calendarDate(int year, int month, int day)
{
    return QDate(year, 1, 1).addMonths(month - 1).addDays(day - 1);
}

int monthIndex(const QDate& d)
{
    return d.year() * 12 + d.month() - 1;
}

int dayCount(const QDate& first, const QDate& last)
{
    return int(first.daysTo(last)) + 1;
}

// The entries of a comma list as the period editor stores them: blanks trimmed and
// one trailing comma dropped.
QStringList listEntries(const QString& text)
{
    QString t = text.trimmed();
    if (t.endsWith(QLatin1Char(','))) t.chop(1);
    return t.split(QLatin1Char(','));
}

// A whole number written in digits, blanks around it allowed.
std::optional<int> wholeNumber(const QString& entry)
{
    const QString t = entry.trimmed();
    if (t.isEmpty() || t.size() > 6) return std::nullopt;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    return t.toInt();
}

bool isWhole(const Decimal& d)
{
    return d.raw() % Decimal::kOne == 0;
}

int toInt(const Decimal& d)
{
    return int(d.raw() / Decimal::kOne);
}

QList<RentFree> rentFreeEntries(const contracts::FeePeriod& p)
{
    QList<RentFree> out;
    if (p.rentFreeMonths.trimmed().isEmpty()) return out; // days without months waive nothing
    const QStringList months = listEntries(p.rentFreeMonths);
    const QStringList days = listEntries(p.rentFreeDays);
    for (int i = 0; i < months.size() && i < days.size(); ++i)
        out.append(RentFree{wholeNumber(months.at(i)).value_or(0), wholeNumber(days.at(i)).value_or(0)});
    return out;
}

// Which calendar months (1 to 12) the month indexes from..to (both included) cover.
std::array<bool, 13> monthsCovered(int from, int to)
{
    std::array<bool, 13> covered{};
    for (int i = from; i <= to && i < from + 12; ++i) covered[size_t(i % 12 + 1)] = true;
    return covered;
}

// The row's days less the rent-free entries that apply to it, in list order; a
// whole-month entry takes the days of the month in which the row starts. The first
// separate row takes only its first applying entry.
int daysAfterRentFree(int days, const QList<RentFree>& entries, const std::array<bool, 13>& covered, const QDate& rowStart,
                      bool firstEntryOnly)
{
    for (const RentFree& e : entries) {
        if (e.month < 1 || e.month > 12 || !covered[size_t(e.month)]) continue;
        days -= e.days == 0 ? 减免天数计算(rowStart.month(), rowStart.year()) : e.days;
        days = std::max(days, 0);
        if (firstEntryOnly) break;
    }
    return days;
}

// days × a × b, exact, rounded once half away from zero to `places` decimals.
Decimal roundedProduct(int days, const Decimal& a, const Decimal& b, int places)
{
    __int128 num = __int128(days) * a.raw() * b.raw(); // 12 decimals
    __int128 unit = 1;
    for (int i = 0; i < 2 * Decimal::kScale - places; ++i) unit *= 10;
    const bool negative = num < 0;
    if (negative) num = -num;
    __int128 q = num / unit;
    if ((num % unit) * 2 >= unit) ++q;
    std::int64_t scaleBack = 1;
    for (int i = 0; i < Decimal::kScale - places; ++i) scaleBack *= 10;
    return Decimal::fromWideRaw((negative ? -q : q) * scaleBack);
}

} // namespace

QString GeneratedRow::chargeMonth() const
{
    return monthKeyOf(first);
}

QString GeneratedRow::dateRange() const
{
    return dateRangeText(first, last);
}

ChargeMethod chargeMethod(const contracts::FeePeriod& p)
{
    // The generation reads each flag as set or not: a row with no usage flag set is a
    // fixed price here, whether or not its usage flags are stored as unset.
    switch (contracts::periodMethod(p.byDay, p.byQuantity, p.byArea, p.byMeter, false)) {
    case contracts::PeriodMethod::DailyFixed: return ChargeMethod::FixedByDay;
    case contracts::PeriodMethod::MonthlyFixed: return ChargeMethod::FixedPerRow;
    case contracts::PeriodMethod::AreaByDays: return ChargeMethod::AreaByDays;
    default: return ChargeMethod::Other;
    }
}

int 减免天数计算(int month, int year)
{
    switch (month) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12: return 31;
    case 4:
    case 6:
    case 9:
    case 11: return 30;
    case 2: return QDate::isLeapYear(year) ? 29 : 28;
    default: return 0;
    }
}

QString annualCommissionNote()
{
    return QStringLiteral("，本次应收账收款后请尽快采集年营业额数据！");
}

QString checkPeriod(const contracts::FeePeriod& p)
{
    if (!p.start.isValid() || !p.end.isValid()) return QStringLiteral("收费时段的起止日期不完整，请核对！");
    if (p.start > p.end) return QStringLiteral("收费时段的开始日期晚于结束日期，请核对！");
    if (chargeMethod(p) == ChargeMethod::Other)
        return QStringLiteral("只有按固定标准收费或按单价×租赁面积×实际天数收费的时段才能生成应收帐！");
    const Decimal interval = p.interval.value_or(Decimal()); // none stored: 0
    if (interval < Decimal(1)) return QStringLiteral("计费间隔至少为1个月！");
    if (!isWhole(interval) || interval > Decimal(kMaxInterval))
        return QStringLiteral("计费间隔必须是不超过%1的整月数，请核对！").arg(kMaxInterval);
    if (!isWhole(p.billingDay) || p.billingDay < Decimal(1) || p.billingDay > Decimal(31))
        return QStringLiteral("计费日期必须是1到31之间的整数，请核对！");
    if (!p.rentFreeMonths.trimmed().isEmpty()) {
        const QStringList months = listEntries(p.rentFreeMonths);
        for (const QString& m : months) {
            const std::optional<int> n = wholeNumber(m);
            if (!n) return QStringLiteral("减免月份必须是用“,”隔开的整数，请核对！");
            if (*n > 12) return QStringLiteral("减免的月份不会大于12，请核对！");
        }
        if (p.rentFreeDays.trimmed().isEmpty()) return QStringLiteral("必须输入对应每个减免月份的减免天数，请核对！");
        const QStringList days = listEntries(p.rentFreeDays);
        if (days.size() != months.size()) return QStringLiteral("对应每个减免月份的减免天数设置有误，请核对！");
        for (const QString& d : days)
            if (!wholeNumber(d)) return QStringLiteral("减免天数必须是用“,”隔开的整数，请核对！");
    }
    return QString();
}

Generation generateRows(const contracts::FeePeriod& p, int precision)
{
    Generation g;
    if (!checkPeriod(p).isEmpty()) return g;
    const int places = std::clamp(precision, 0, 2);
    const ChargeMethod method = chargeMethod(p);
    const QList<RentFree> rentFree = rentFreeEntries(p);
    const int interval = toInt(p.interval.value_or(Decimal()));
    const int billingDay = toInt(p.billingDay);
    const QString description = p.description.trimmed();
    // The fixed amount as the period editor shows it, with two decimals.
    const Decimal fixed = p.fixedAmount.round(2);
    const QString fixedText = fixed.toString(2);

    auto add = [&](const QDate& first, const QDate& last, int days, bool mayCarryNote) {
        if (days < 1) return; // wholly rent-free: no row, the next one still starts after it
        GeneratedRow r;
        r.first = first;
        r.last = last;
        r.days = days;
        const QString dayText = QString::number(days);
        switch (method) {
        case ChargeMethod::FixedByDay:
            r.unitPrice = fixed;
            r.amount = roundedProduct(days, fixed, Decimal(1), places);
            r.description = fixedText + QStringLiteral("×") + dayText + QLatin1Char(' ') + description;
            break;
        case ChargeMethod::FixedPerRow:
            r.unitPrice = fixed;
            r.amount = fixed.round(places);
            r.description = QStringLiteral("每月") + fixedText + QLatin1Char(' ') + description;
            break;
        case ChargeMethod::AreaByDays:
            r.unitPrice = p.unitPrice;
            r.amount = roundedProduct(days, p.unitPrice, p.leaseArea, places);
            r.description = p.unitPrice.toPlainString() + QStringLiteral("×") + p.leaseArea.toPlainString() + QStringLiteral("×") +
                            dayText + QLatin1Char(' ') + description;
            break;
        case ChargeMethod::Other: return;
        }
        // Every twelfth row (counting a first separate row) asks for the year's turnover.
        if (mayCarryNote && p.annualCommission && (g.rows.size() + 1) % 12 == 0) r.description += annualCommissionNote();
        g.total += r.amount;
        g.rows.append(r);
    };

    QDate t = p.start;
    if (p.firstMonthSeparate) {
        // Up to the day before the next month's billing day, never past the period's end;
        // only the first rent-free entry of the start month applies.
        const QDate last = std::min(calendarDate(t.year(), t.month() + 1, billingDay - 1), p.end);
        add(t, last, daysAfterRentFree(dayCount(t, last), rentFree, monthsCovered(monthIndex(t), monthIndex(t)), t, true), false);
        t = last.addDays(1);
    }
    // Whole intervals, each from its start to the day before the next interval's billing day;
    // it covers the calendar months up to, not including, the month of the next start.
    while (t <= p.end) {
        const QDate next = calendarDate(t.year(), t.month() + interval, billingDay);
        if (next > p.end) break;
        const QDate last = next.addDays(-1);
        add(t, last, daysAfterRentFree(dayCount(t, last), rentFree, monthsCovered(monthIndex(t), monthIndex(next) - 1), t, false), true);
        t = next;
    }
    // What is left up to the period's end, also a short period that ends before its first billing day.
    if (t <= p.end)
        add(t, p.end, daysAfterRentFree(dayCount(t, p.end), rentFree, monthsCovered(monthIndex(t), monthIndex(p.end)), t, false), true);
    return g;
}

} // namespace receivables
