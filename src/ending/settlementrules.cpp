/*
 * Computes settlement figures from the values passed in, with no stored state and no database
 * access. Unit counts feed the amount due; due and collected sums give a row's difference, and its
 * sign gives the action. planWriteBack then sorts the receivables around the end month and works
 * out what amount is left over. Money is rounded to the cent where a figure is produced, so that
 * shown figures and differences agree.
 */
#include "ending/settlementrules.h"

#include <QStringList>

namespace ending::settlement {

int dayCount(const QDate& from, const QDate& to)
{
    return int(from.daysTo(to));
}

int monthCount(const QDate& from, const QDate& to)
{
    return (to.year() - from.year()) * 12 + (to.month() - from.month());
}

int rentFreeUnits(const QString& field)
{
    QString list = field;
    // The full-width comma is turned into the plain one first, so one split handles both.
    list.replace(QChar(0xFF0C), QLatin1Char(','));
    int sum = 0;
    for (const QString& part : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const std::optional<Decimal> v = Decimal::parse(part.trimmed());
        // Each value is rounded to a whole number before it is added, and dividing the raw value
        // by kOne removes the decimal scale. "2.6,x" gives 3: the first part rounds up and the
        // second is skipped.
        if (v) sum += int(v->round(0).raw() / Decimal::kOne);
    }
    return sum;
}

int rentFreeUnits(const contracts::FeePeriod& p)
{
    return rentFreeUnits(p.rentFreeDays);
}

namespace {

// The rows whose text is the fixed amount's: none of the three usage flags set.
bool listedAsFixed(const contracts::FeePeriod& p)
{
    using contracts::PeriodMethod;
    const PeriodMethod m = contracts::periodMethod(p);
    return m == PeriodMethod::MonthlyFixed || m == PeriodMethod::DailyFixed || m == PeriodMethod::None;
}

} // namespace

QString listedMethodText(const contracts::FeePeriod& p)
{
    if (listedAsFixed(p)) return p.byDay ? QStringLiteral("租赁天数×收费标准") : QStringLiteral("月份数×收费标准");
    return QStringLiteral("租赁天数×租赁面积×收费标准");
}

QString listedRateText(const contracts::FeePeriod& p)
{
    // The stored flag separates a real zero, shown with three decimals, from a column without a
    // value, shown empty.
    if (listedAsFixed(p)) return p.fixedAmountStored ? p.fixedAmount.toString(3) : QString();
    return p.unitPriceStored ? p.unitPrice.toString(3) : QString();
}

Decimal periodTotal(const contracts::FeePeriod& t, const Decimal& area)
{
    if (!t.start.isValid() || !t.end.isValid()) return Decimal();
    const int rentFree = rentFreeUnits(t);
    // The choice rests on the fixed amount being non-zero, not on byArea as in amountDue. By
    // month, 1 January to 31 December with 1 rent-free unit is 11 + 1 - 1 = 11 units, so a fixed
    // amount of 100 gives 1100.00.
    if (!t.fixedAmount.isZero()) {
        const int units = (t.byDay ? dayCount(t.start, t.end) : monthCount(t.start, t.end)) + 1 - rentFree;
        return (Decimal(units) * t.fixedAmount).round(2);
    }
    const int units = dayCount(t.start, t.end) + 1 - rentFree;
    return (Decimal(units) * t.unitPrice * area).round(2);
}

int settlementUnits(const contracts::FeePeriod& t, const QDate& end)
{
    // By month, 1 January to 31 March spans 2 month steps, and billing day 1 adds one to make 3.
    // From 15 January to 14 April with billing day 15 the steps already make 3, so nothing is
    // added.
    int n = 0;
    if (t.byDay)
        n = dayCount(t.start, end) + 1;
    else if (contracts::billingDayNumber(t) == 1)
        n = monthCount(t.start, end) + 1;
    else
        n = monthCount(t.start, end);
    return n - rentFreeUnits(t);
}

Decimal amountDue(const contracts::FeePeriod& t, const QDate& end, const Decimal& area)
{
    const Decimal n(settlementUnits(t, end));
    return (t.byArea ? n * t.unitPrice * area : n * t.fixedAmount).round(2);
}

QString actionWord(Action a)
{
    switch (a) {
    case Action::MakeUp: return QStringLiteral("补收");
    case Action::Refund: return QStringLiteral("退款");
    case Action::None: break;
    }
    return QString();
}

Action actionOf(const Decimal& difference)
{
    const Decimal d = difference.round(2);
    if (d > Decimal()) return Action::MakeUp;
    if (d < Decimal()) return Action::Refund;
    return Action::None;
}

PeriodFigures periodFigures(const Decimal& due, const Decimal& billed, const Decimal& collected)
{
    PeriodFigures f;
    f.due = due.round(2);
    f.billed = billed.round(2);
    f.collected = collected.round(2);
    // Taken from the rounded figures, so it matches the columns beside it; billed plays no part.
    // Due 1000 and collected 1200 give -200, a refund.
    f.difference = (f.due - f.collected).round(2);
    f.action = actionOf(f.difference);
    return f;
}

CommissionFigures commissionFigures(const QString& chargeMonth, const Decimal& amount, bool collected, const QString& endMonth)
{
    CommissionFigures f;
    f.due = f.billed = amount.round(2);
    f.collected = collected ? f.billed : Decimal();
    // Comparing as text follows the calendar because YYYYMM has a fixed width: "202409" sorts
    // before "202410".
    const bool dueNow = chargeMonth <= endMonth;
    if (dueNow)
        f.difference = f.billed - f.collected;
    else
        f.difference = collected ? -f.billed : Decimal();
    f.action = actionOf(f.difference);
    return f;
}

WriteBack planWriteBack(const QList<Receivable>& rows, const QString& endMonth, const Decimal& amount, bool deleteLater)
{
    WriteBack w;
    // With end month 202406, take 100 collected in 202405, 100 open in 202406 and 100 collected in
    // 202407. Due 200 less collected 200 makes the row's amount 0; S1 and S2 are 100 each, so the
    // remainder is 0 - 100 + 100 = 0 and no difference row is needed.
    for (const Receivable& r : rows) {
        if (r.month <= endMonth) {
            if (r.isOpen()) {
                w.bookIds << r.id;
                w.s1 += r.amount;
            }
        } else if (r.countsCollected()) {
            w.refundIds << r.id;
            w.s2 += r.amount;
        } else if (deleteLater && !r.collected) {
            w.deleteIds << r.id;
        }
    }
    w.remainder = amount - w.s1 + w.s2;
    return w;
}

Decimal collectedSum(const QList<Receivable>& rows)
{
    Decimal s;
    for (const Receivable& r : rows)
        if (r.countsCollected()) s += r.amount;
    return s;
}

Decimal billedSum(const QList<Receivable>& rows)
{
    Decimal s;
    // Refunded and uncollected receivables count here too, unlike in collectedSum.
    for (const Receivable& r : rows) s += r.amount;
    return s;
}

QString claimNumberPrefix(int year, const QString& department)
{
    return QStringLiteral("%1-%2-").arg(year, 4, 10, QLatin1Char('0')).arg(department);
}

QString claimNumber(int year, const QString& department, qint64 serial)
{
    // Year 2024, department "07" and serial 12 give "2024-07-000012"; a serial above six digits is
    // not cut. The prefix is joined on rather than used as a format, so a percent sign in the
    // department stays as it is.
    return claimNumberPrefix(year, department) + QStringLiteral("%1").arg(serial, 6, 10, QLatin1Char('0'));
}

QString claimReason(const QStringList& summaries)
{
    QString out;
    for (const QString& s : summaries) out += s + QStringLiteral("\r\n");
    return out;
}

} // namespace ending::settlement
