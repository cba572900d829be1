/*
 * Computes the commission of a turnover and decides what receivable, if any, follows from it,
 * using only its arguments. One part turns a turnover and a standard into a Commission, by single
 * band or progressively, with a fault in place of an amount when none can be given. The other part
 * works on a row's shown texts: roadOf sorts out rows with nothing to charge, guaranteeItems and
 * guaranteeFrom say which receivables form the guaranteed rent, and planRow compares the amount
 * with their sum. No state is kept between calls.
 */
#include "commission/turnoverrules.h"

#include "common/text.h"

namespace commission::turnover {

namespace {

// The rate is in percent: 1234.56 at 5 gives 61.728, rounded to 61.73.
Decimal percentOf(const Decimal& base, const Decimal& rate)
{
    return (base * rate / Decimal(100)).round(2);
}

// A cap of zero or less means no cap.
Decimal capped(const Decimal& amount, const Decimal& cap)
{
    return cap > Decimal() && amount >= cap ? cap.round(2) : amount;
}

// A row with neither rate nor fixed amount is worded as progressive, since progressiveCommission
// leaves both unset.
QString turnoverWording(const GenerationRow& r, bool yearly)
{
    const QString basis = yearly ? S("，年营业额：") : S("，月营业额：");
    if (!r.rateText.isEmpty()) return S("提成比例：") + r.rateText + basis + r.turnoverText;
    if (!r.fixedText.isEmpty()) return S("提成固定额：") + r.fixedText + basis + r.turnoverText;
    return S("进阶算法计算按比例提成") + basis + r.turnoverText;
}

QString fullRemark(const QString& modeEntry)
{
    return S("提成应收账。时段提成模式：") + modeEntry;
}

// A date of year, month and day where a day beyond the month's end runs on into the next month.
QDate runOnDate(int year, int month, int day)
{
    // QDate refuses a day such as 31 February, so the day is added as an offset from the first of
    // the month. Months above 12 carry into the next year.
    const QDate first = QDate(year, 1, 1).addMonths(month - 1);
    return first.addDays(day - 1);
}

} // namespace

QString monthlyBasis()
{
    return S("月营业额自动");
}

QString yearlyBasis()
{
    return S("年营业额手动");
}

// With bands 0 to 1000 at 5 and 1000 to 5000 at 4, a turnover of 1000 belongs to the second band
// and gives 40.00. The faults are tested in order: a zero turnover without bands reports
// NoStandard, not Zero.
Commission bandCommission(const Decimal& turnover, const Standard& s)
{
    Commission c;
    if (turnover.isNegative()) {
        c.fault = CommissionFault::Negative;
        return c;
    }
    if (s.bands.isEmpty()) {
        c.fault = CommissionFault::NoStandard;
        return c;
    }
    if (turnover.isZero()) {
        c.fault = CommissionFault::Zero;
        return c;
    }
    bool matched = false;
    for (const StandardBand& b : s.bands) {
        if (!(b.lower <= turnover && turnover < b.upper)) continue;
        matched = true;
        if (b.fixedFee) c.amount = b.fixedFee->round(2);
        // Set after the fixed amount so that the rate replaces it when a band has both.
        if (b.rate) c.amount = percentOf(turnover, *b.rate);
        c.amount = capped(c.amount, s.cap);
        c.cap = s.cap;
        c.takeHigherCodes = b.takeHigherCodes;
        c.rate = b.rate;
        c.fixedFee = b.fixedFee;
        c.upper = b.upper;
        c.lower = b.lower;
        c.modeCode = s.modeCode;
    }
    if (!matched) c.fault = CommissionFault::OutOfRange;
    return c;
}

Commission progressiveCommission(const Decimal& turnover, const Standard& s)
{
    Commission c;
    if (turnover.isNegative()) {
        c.fault = CommissionFault::Negative;
        return c;
    }
    // Starting from largestUpper lets a turnover that is too high be reported as out of range even
    // when there are no bands.
    Decimal max = s.largestUpper;
    for (const StandardBand& b : s.bands) max = std::max(max, b.upper);
    if (max.isZero()) {
        c.fault = CommissionFault::NoStandard;
        return c;
    }
    if (turnover > max) {
        c.fault = CommissionFault::OutOfRange;
        return c;
    }
    if (s.bands.isEmpty()) {
        c.fault = CommissionFault::NoStandard;
        return c;
    }
    if (turnover.isZero()) {
        c.fault = CommissionFault::Zero;
        return c;
    }
    // With bands 0 to 100 at 5 and 100 to 200 at 10, a turnover of 150 passes the first band,
    // which gives 5.00 on its full width, and leaves 50 in the second, another 5.00, so 10.00 in
    // all. The bands must come by lower bound for this to work.
    Decimal working = turnover;
    Decimal sum;
    bool used = false;
    for (const StandardBand& b : s.bands) {
        bool usedHere = false;
        if (working > b.upper) {
            if (b.fixedFee) sum += b.fixedFee->round(2);
            if (b.rate) sum += percentOf(b.upper - b.lower, *b.rate);
            usedHere = true;
        } else if (working >= b.lower) {
            working -= b.lower;
            if (b.fixedFee) sum += b.fixedFee->round(2);
            if (b.rate) sum += percentOf(working, *b.rate);
            usedHere = true;
        }
        if (usedHere) {
            used = true;
            sum = capped(sum, s.cap);
        }
        c.cap = s.cap;
        c.takeHigherCodes = b.takeHigherCodes;
        c.modeCode = s.modeCode;
    }
    c.amount = sum;
    // Reached when the turnover lies below the first band or in a gap between bands.
    if (!used) c.fault = CommissionFault::OutOfRange;
    return c;
}

QString commissionFaultMessage(CommissionFault f, const QString& contractName, const QString& itemName)
{
    switch (f) {
    case CommissionFault::Negative:
        return S("输入的营业额必须大于零！");
    case CommissionFault::NoStandard:
        return S("合同【") + contractName + S("】\n没有设置【") + itemName + S("】提成标准！\n无法计算提成费用，请去设置提成标准！");
    case CommissionFault::OutOfRange:
        return S("输入的营业额不在营业额提成标准设置范围内，请重新输入！");
    case CommissionFault::Zero:
    case CommissionFault::None:
        break;
    }
    return {};
}

// A period from 2023-01-15 to 2025-01-14 gives 2023-12 and 2024-12. With a start on 2023-03-31 the
// first entry is 2024-03, because day 31 counted from 1 February 2024 lands on 2 March. An invalid
// date gives an empty list.
QStringList yearlyMonths(const QDate& start, const QDate& end)
{
    QStringList out;
    if (!start.isValid() || !end.isValid()) return out;
    QDate d = start;
    for (int i = 0; i < end.year() - start.year(); ++i) {
        d = runOnDate(d.year(), d.month() + 11, d.day());
        out << d.toString(QStringLiteral("yyyy-MM"));
        d = d.addMonths(1); // a day the next month lacks becomes its last day
    }
    return out;
}

QString previousMonth(const QDate& today)
{
    // addMonths keeps within the target month, so 31 March gives February.
    return today.addMonths(-1).toString(QStringLiteral("yyyyMM"));
}

// The yearly window holds twelve months with both ends counted: 202312 starts at 202301.
QString guaranteeFrom(const QString& month, bool yearly)
{
    if (!yearly) return month;
    const QDate m(month.left(4).toInt(), month.mid(4, 2).toInt(), 1);
    return m.addMonths(-11).toString(QStringLiteral("yyyyMM"));
}

// The basis is not known here, so a yearly row without take-higher codes also comes out as Direct;
// planRow is what sends it to the comparison.
Road roadOf(const GenerationRow& r)
{
    const std::optional<Decimal> amount = Decimal::parse(r.amountText);
    if (r.settled || !amount || *amount <= Decimal()) return Road::Skip;
    return r.takeHigherCodes.trimmed().isEmpty() ? Road::Direct : Road::TakeHigher;
}

// Codes are trimmed and repeats dropped, so "01, 02,,01" gives 01 and 02 and no item's receivables
// are asked for twice. A yearly row without codes falls back on the fee item itself.
QStringList guaranteeItems(const GenerationRow& r, bool yearly, const QString& feeItem)
{
    if (r.takeHigherCodes.trimmed().isEmpty()) return yearly ? QStringList{feeItem} : QStringList{};
    QStringList codes;
    for (const QString& c : r.takeHigherCodes.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!c.trimmed().isEmpty() && !codes.contains(c.trimmed())) codes << c.trimmed();
    return codes;
}

Plan planRow(const GenerationRow& r, bool yearly, const QString& selectedMonth, const QString& modeEntry, const Decimal& guarantee,
             qint64 itemReceivableId)
{
    Plan p;
    p.amount = Decimal::parse(r.amountText).value_or(Decimal());
    const bool direct = !yearly && r.takeHigherCodes.trimmed().isEmpty();
    if (direct) {
        p.outcome = Outcome::Direct;
        p.chargeMonth = r.month;
        p.description = turnoverWording(r, false);
        p.remark = fullRemark(modeEntry);
        return p;
    }
    p.chargeMonth = selectedMonth;
    // Tested before the guarantee: with no receivable of the fee item to settle against, the full
    // amount is charged.
    if (itemReceivableId == 0) {
        p.outcome = Outcome::NoItemReceivable;
        p.description = turnoverWording(r, false);
        p.remark = fullRemark(modeEntry);
        return p;
    }
    // No charge is planned here, only a remark; p.amount still holds the full commission.
    if (p.amount < guarantee) {
        p.outcome = Outcome::BelowGuarantee;
        p.remark = (yearly ? S("年提成小于年保底收账，不再生成提成账，年提成额：") : S("月提成小于月保底收账，不再生成提成账，月提成额："))
            + p.amount.toString(2);
        return p;
    }
    // Only the excess is charged: a commission of 1200 against a guarantee of 1000 leaves 200.00.
    p.outcome = Outcome::Difference;
    p.amount = (p.amount - guarantee).round(2);
    p.addedAfterwards = true;
    if (yearly && r.takeHigherCodes.trimmed().isEmpty())
        p.description = S("没有设置时段提成模式，默认取高收费模式，年提成金额：") + r.amountText;
    else
        p.description = turnoverWording(r, yearly);
    p.remark = (yearly ? S("年提成应收账，取高收费补差额。时段提成模式：") : S("月提成应收账，取高收费补差额。时段提成模式：")) + modeEntry;
    return p;
}

} // namespace commission::turnover
