/*
 * Turns stored fee-period rows into FeePeriod records, computes their day counts and amounts, and
 * checks and stores what the editor holds. A row read with feePeriodColumns goes through
 * feePeriodFromRow; the amounts, the list cells and the editor's texts are then derived from that
 * record, with the charging method decided by periodMethod. On the way back, savePeriod runs the
 * input checks, takes a lock for the contract and item, tests the lease term and overlaps, and
 * only then writes. The column list and its reader are matched by position, and the flags
 * savePeriod writes must read back as the same method.
 */
#include "contracts/feeperiods.h"

#include <QRegularExpression>

#include "common/db.h"
#include "common/numberentry.h"

namespace contracts {

namespace {

// A whole number typed in a box; nullopt when the text is something else (a NUL
// inside included).
std::optional<int> wholeNumber(const QString& text)
{
    return parseWholeNumber(text);
}

// Text that is no number becomes NULL rather than 0, so an unreadable rate is never stored as a
// real rate of zero.
QVariant decimalOrNull(const QString& text)
{
    const std::optional<Decimal> d = Decimal::parse(text);
    return d ? QVariant::fromValue(*d) : QVariant();
}

// Days of the month are ignored: 31 January to 1 February gives 1, and 1 to 31 January gives 0.
// periodAmount corrects for this with the billing day and a minimum of 1.
int monthsBetween(const QDate& a, const QDate& b)
{
    return 12 * (b.year() - a.year()) + (b.month() - a.month());
}

// Tests each leap year's 29 February against the period, both ends included. Touching a leap year
// is not enough: 1 March 2024 to 31 January 2028 touches two and covers neither 29 February, so
// February is held to 28 rent-free days.
bool coversLeapFebruary(const QDate& start, const QDate& end)
{
    if (!start.isValid() || !end.isValid()) return false;
    for (int y = start.year(); y <= end.year(); ++y) {
        if (!QDate::isLeapYear(y)) continue;
        const QDate d(y, 2, 29);
        if (d >= start && d <= end) return true;
    }
    return false;
}

const QString kRentFreeHint = QStringLiteral("\n【提示】每个减免月份都要设置减免天数，整月减免请输入0。天数之间用“，”隔开！");

} // namespace

// The order of the tests settles rows with several flags set: meter wins over area, area over
// quantity. The day flag matters only for area and fixed charging, where it picks the per-day
// variant. A row with byArea and byDay set is AreaByDays even if byQuantity is set too.
PeriodMethod periodMethod(bool byDay, bool byQuantity, bool byArea, bool byMeter, bool usageBased)
{
    if (byMeter) return PeriodMethod::ByMeter;
    if (byArea) return byDay ? PeriodMethod::AreaByDays : PeriodMethod::AreaByQuantity;
    if (byQuantity) return PeriodMethod::ByQuantity;
    // Reached with no usage flag set: such a row must not fall through to a fixed method, or it
    // would be charged a fixed amount.
    if (usageBased) return PeriodMethod::None;
    return byDay ? PeriodMethod::DailyFixed : PeriodMethod::MonthlyFixed;
}

// Raw decimals are scaled by Decimal::kOne, so dividing after rounding to 0 places gives the plain
// integer; 2.6 reads as 3. A stored 0 comes back as 0, so a caller that divides by the result has
// to guard against it, as periodAmount does.
int intervalMonths(const FeePeriod& p)
{
    return p.interval ? int(p.interval->round(0).raw() / Decimal::kOne) : 1;
}

int billingDayNumber(const FeePeriod& p)
{
    return int(p.billingDay.round(0).raw() / Decimal::kOne);
}

PeriodMethod periodMethod(const FeePeriod& t)
{
    return periodMethod(t.byDay, t.byQuantity, t.byArea, t.byMeter, t.usageBased);
}

// The meter and area flags must be unset because periodMethod ranks them above quantity; the
// COALESCE makes a NULL there pass as unset. The single argument replaces each %1, so the prefix
// lands on all three columns.
QString byQuantitySql(const QString& prefix)
{
    return QStringLiteral("%1按数量 = 1 AND COALESCE(%1按抄见数, 0) = 0 AND COALESCE(%1按面积, 0) = 0").arg(prefix);
}

QString periodMethodText(PeriodMethod m)
{
    switch (m) {
    case PeriodMethod::MonthlyFixed: return QStringLiteral("每月按固定标准收费");
    case PeriodMethod::DailyFixed: return QStringLiteral("每一个计费间隔按固定标准×实际天数收费");
    case PeriodMethod::ByMeter: return QStringLiteral("按抄见数×单价收费");
    case PeriodMethod::AreaByQuantity: return QStringLiteral("按租赁面积×单价×数量收费");
    case PeriodMethod::AreaByDays: return QStringLiteral("每一个计费间隔按单价×租赁面积×实际天数收费");
    case PeriodMethod::ByQuantity: return QStringLiteral("按实际发生数×单价收费");
    case PeriodMethod::None: break;
    }
    return {};
}

// These are the methods for which periodAmount computes an amount from the period and the lease
// area alone; the two lists have to be kept in step. The other methods need a reading or a
// quantity that a FeePeriod does not hold.
bool methodGeneratesReceivables(PeriodMethod m)
{
    return m == PeriodMethod::MonthlyFixed || m == PeriodMethod::DailyFixed || m == PeriodMethod::AreaByDays;
}

int rentFreeDaySum(const QString& list)
{
    int sum = 0;
    for (const QString& part : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) sum += wholeNumber(part).value_or(0);
    return sum;
}

// Days are set for any period with two valid dates; count and amount are filled only by the
// methods handled in the switch. An invalid date gives a result of all zeros.
PeriodAmount periodAmount(const FeePeriod& t, const Decimal& leaseArea, int precision)
{
    PeriodAmount r;
    if (!t.start.isValid() || !t.end.isValid()) return r;
    // daysTo leaves out the first day: 1 to 31 January gives 30, and the added 1 makes it 31.
    r.days = int(t.start.daysTo(t.end)) + 1;
    const int rentFree = rentFreeDaySum(t.rentFreeDays);
    // An interval that reads as zero or less counts as 1, which keeps the division in `charged`
    // from dividing by zero.
    const int interval = intervalMonths(t) > 0 ? intervalMonths(t) : 1;
    // Whole intervals only: 13 months at an interval of 3 are charged 4 times, and the remaining
    // month adds nothing.
    auto charged = [interval](int count) { return interval == 1 ? count : count / interval; };

    switch (periodMethod(t)) {
    case PeriodMethod::DailyFixed:
        r.count = r.days - rentFree;
        r.amount = Decimal(r.count) * t.fixedAmount; // every day is charged, whatever the interval
        break;
    case PeriodMethod::MonthlyFixed: {
        int months = monthsBetween(t.start, t.end);
        // With billing day 1, 1 January to 31 December differs by 11 months and becomes 12. With
        // billing day 15, 15 January to 14 January of the next year already differs by 12 and
        // needs no correction.
        if (billingDayNumber(t) == 1) ++months; // natural calendar months
        // A period inside one calendar month whose billing day is not the 1st, such as 5 to 20
        // March, has a difference of 0 and is still charged as one month.
        if (months == 0) months = 1;
        r.count = months - rentFree;
        r.amount = Decimal(charged(r.count)) * t.fixedAmount;
        break;
    }
    case PeriodMethod::AreaByDays:
        r.count = r.days - rentFree;
        r.amount = Decimal(r.count) * t.unitPrice * leaseArea;
        break;
    default: break;
    }
    // Rounding comes once, after the full product, so price and area enter the amount at their
    // full precision.
    r.amount = r.amount.round(precision);
    return r;
}

PeriodTotals periodTotals(const QList<FeePeriod>& periods, const Decimal& leaseArea)
{
    PeriodTotals totals;
    for (const FeePeriod& t : periods) {
        // Each amount is rounded to cents before it is added, so the total equals the sum of the
        // rounded amounts: two periods of 10.004 make 20.00, not the 20.01 that rounding the sum
        // would give.
        const PeriodAmount a = periodAmount(t, leaseArea, 2);
        totals.days += a.days;
        totals.amount += a.amount;
    }
    return totals;
}

// The order is a contract with feePeriodFromRow, which reads by position. A new column belongs at
// the end, together with a new index there and a higher kFeePeriodColumnCount; one put in the
// middle would shift every later field.
QString feePeriodColumns(const QString& prefix)
{
    // Built on first use: the receivables' statements are made from it as their files load.
    static const QStringList columns = {
    QStringLiteral("ID"),       QStringLiteral("合同编号"), QStringLiteral("收费项目代号"), QStringLiteral("起始日期"),
    QStringLiteral("终止日期"), QStringLiteral("按天计费"), QStringLiteral("按数量"),       QStringLiteral("按面积"),
    QStringLiteral("按抄见数"), QStringLiteral("固定金额"), QStringLiteral("单价"),         QStringLiteral("说明"),
    QStringLiteral("减免月份"), QStringLiteral("减免天数"), QStringLiteral("计费间隔"),     QStringLiteral("计费日期"),
    QStringLiteral("账期"),     QStringLiteral("滞纳金费率"), QStringLiteral("通知单打印月份数"), QStringLiteral("通知单打印起始月份"),
    QStringLiteral("首月独立"), QStringLiteral("按年营业额提成"), QStringLiteral("提成模式编号"), QStringLiteral("提成模式名称"),
    QStringLiteral("收费项目名称"), QStringLiteral("计量单位"), QStringLiteral("附加费项目代号"), QStringLiteral("附加费项目名称"),
    QStringLiteral("附加费费率")};
    QStringList out;
    for (const QString& c : columns) out << prefix + c;
    return out.join(QStringLiteral(", "));
}

// `first` is the position of the period's ID in the row, so a joined query can select other
// columns ahead of these. The lease area is not read here and stays at its default until the
// caller fills it.
FeePeriod feePeriodFromRow(const QSqlQuery& q, int first)
{
    auto v = [&q, first](int i) { return q.value(first + i); };
    FeePeriod p;
    p.id = v(0).toLongLong();
    p.contractNo = v(1).toString();
    p.itemCode = v(2).toString();
    p.start = toDate(v(3));
    p.end = toDate(v(4));
    p.byDay = storedFlag(v(5));
    p.byQuantity = storedFlag(v(6));
    p.byArea = storedFlag(v(7));
    p.byMeter = storedFlag(v(8));
    // Only a stored 0 counts as unset. Flags 0, 0, 0 make a fixed-price row; 0, NULL, 0 make a
    // usage-based one, for which periodMethod returns None.
    auto storedUnset = [&v](int i) { return !v(i).isNull() && v(i).toInt() == 0; };
    p.usageBased = !(storedUnset(6) && storedUnset(7) && storedUnset(8));
    p.fixedAmount = Decimal::fromVariant(v(9));
    p.fixedAmountStored = !v(9).isNull();
    p.unitPrice = Decimal::fromVariant(v(10));
    p.unitPriceStored = !v(10).isNull();
    p.description = v(11).toString();
    p.rentFreeMonths = v(12).toString();
    p.rentFreeDays = v(13).toString();
    // NULL is kept apart from a number: the list and the editor then show an empty interval, while
    // intervalMonths reads it as 1.
    p.interval = v(14).isNull() ? std::nullopt : std::optional<Decimal>(Decimal::fromVariant(v(14)));
    p.billingDay = Decimal::fromVariant(v(15));
    p.billingDayStored = !v(15).isNull();
    p.paymentTerm = v(16);
    // The variant holds a Decimal, not the driver's own type, because periodListCells and the
    // editor take it out with value<Decimal>(). The surcharge rate further down stays as the
    // driver gave it and has to go through Decimal::fromVariant.
    p.lateFeeRate = v(17).isNull() ? QVariant() : QVariant::fromValue(Decimal::fromVariant(v(17)));
    p.noticeMonths = v(18);
    p.noticeStartMonth = v(19).toString();
    p.firstMonthSeparate = storedFlag(v(20));
    p.annualCommission = storedFlag(v(21));
    p.modeCode = v(22).toString();
    p.modeName = v(23).toString();
    p.itemName = v(24).toString();
    p.unit = v(25).toString();
    p.surchargeCode = v(26).toString();
    p.surchargeName = v(27).toString();
    p.surchargeRate = v(28);
    return p;
}

QList<FeePeriod> readPeriods(Db& db, const QString& contractNo, const QString& itemCode)
{
    QList<FeePeriod> list;
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM 合同收费标准设置 WHERE 合同编号 = ? AND 收费项目代号 = ? ORDER BY 起始日期, ID")
                              .arg(feePeriodColumns(QString())),
                          {contractNo, itemCode});
    while (q.next()) list.append(feePeriodFromRow(q, 0));
    return list;
}

// The cells are positional, with the period's ID last. The fifth one holds the fixed amount for
// the two fixed methods, the unit price for the usage methods and nothing when the row has no
// method. An unset late-fee rate shows as 0, while an unset interval, billing day or payment term
// shows as empty.
QStringList periodListCells(const FeePeriod& p, int number)
{
    const PeriodMethod m = periodMethod(p);
    const bool fixed = m == PeriodMethod::MonthlyFixed || m == PeriodMethod::DailyFixed;
    auto dateText = [](const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString(); };
    auto plain = [](const QVariant& v) { return v.isNull() ? QString() : v.toString(); };
    return {QString::number(number),
            dateText(p.start),
            dateText(p.end),
            periodMethodText(m),
            m == PeriodMethod::None ? QString() : (fixed ? p.fixedAmount : p.unitPrice).toString(2),
            p.rentFreeMonths,
            p.rentFreeDays,
            p.interval ? p.interval->toPlainString() + QStringLiteral("月") : QString(),
            p.billingDayStored ? p.billingDay.toPlainString() : QString(),
            p.paymentTerm.isNull() ? QString() : p.paymentTerm.toString() + QStringLiteral("天"),
            p.lateFeeRate.isNull() ? QStringLiteral("0") : p.lateFeeRate.value<Decimal>().toPlainString(),
            plain(p.noticeMonths),
            p.noticeStartMonth,
            p.firstMonthSeparate ? QStringLiteral("是") : QStringLiteral("否"),
            p.modeCode,
            p.modeName,
            QString::number(p.id)};
}

PeriodInput editorInputOf(const FeePeriod& p)
{
    // The boxes show a value as stored, and nothing where none is.
    auto plain = [](const QVariant& v) { return v.isNull() ? QString() : v.toString(); };
    // Works only on a variant that holds a Decimal, which is how feePeriodFromRow stores the
    // late-fee rate; the other variants go through `plain`.
    auto number = [](const QVariant& v) { return v.isNull() ? QString() : v.value<Decimal>().toPlainString(); };
    auto stored = [](bool isStored, const Decimal& d) { return isStored ? d.toPlainString() : QString(); };
    PeriodInput in;
    in.contractNo = p.contractNo;
    in.itemCode = p.itemCode;
    in.itemName = p.itemName;
    in.start = p.start;
    in.end = p.end;
    in.usageBased = p.usageBased;
    // The same precedence as in periodMethod, so the editor opens on the usage kind by which the
    // period is charged.
    in.usage = p.byMeter      ? PeriodInput::Meter
               : p.byArea     ? PeriodInput::AreaQuantity
               : p.byQuantity ? PeriodInput::Quantity
                              : PeriodInput::NoUsage;
    in.byDay = p.byDay;
    // For an area row the day flag means that the quantity is the number of days leased;
    // savePeriod writes this value back into 按天计费.
    in.quantityIsDays = p.byArea && p.byDay;
    if (!in.usageBased) {
        in.fixedAmount = p.fixedAmount.toString(2);
        in.fixedUnitPrice = stored(p.unitPriceStored, p.unitPrice);
        in.fixedRemark = p.description;
    } else {
        in.unitPrice = stored(p.unitPriceStored, p.unitPrice);
        in.unit = p.unit;
        in.usageRemark = p.description;
        in.surchargeCode = p.surchargeCode;
        in.surchargeName = p.surchargeName;
        in.surchargeRate = p.surchargeRate.isNull() ? QString() : Decimal::fromVariant(p.surchargeRate).toString(2);
    }
    in.rentFreeMonths = p.rentFreeMonths;
    in.rentFreeDays = p.rentFreeDays;
    in.interval = p.interval ? p.interval->toPlainString() : QString();
    in.billingDay = stored(p.billingDayStored, p.billingDay);
    in.paymentTerm = plain(p.paymentTerm);
    in.lateFeeRate = number(p.lateFeeRate);
    in.noticeStartMonth = p.noticeStartMonth;
    in.noticeMonths = plain(p.noticeMonths);
    in.firstMonthSeparate = p.firstMonthSeparate;
    in.annualCommission = p.annualCommission;
    return in;
}

std::optional<FeePeriod> readPeriodTerms(Db& db, qint64 periodId)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM 合同收费标准设置 WHERE ID = ?").arg(feePeriodColumns(QString())), {periodId});
    if (!q.next()) return std::nullopt;
    return feePeriodFromRow(q, 0);
}

Decimal contractLeaseArea(Db& db, const QString& contractNo)
{
    return Decimal::fromVariant(db.scalar(QStringLiteral("SELECT 面积 FROM 合同信息 WHERE 合同编号 = ?"), {contractNo}));
}

// The upper limit is tested before the sign, and each limit is itself allowed: 30 days in April
// pass, 31 are refused. checkPeriodRefusal relies on a non-empty text for both kinds of refusal
// and tells them apart by the sign of the count.
QString rentFreeDaysRefusal(int month, int days, bool leapFebruary)
{
    switch (month) {
    case 2:
        if (days > (leapFebruary ? 29 : 28)) return QStringLiteral("二月减免天数不可能>%1天").arg(leapFebruary ? 29 : 28);
        break;
    case 4:
    case 6:
    case 9:
    case 11:
        if (days > 30) return QStringLiteral("小月减免天数不可能>30天");
        break;
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
        if (days > 31) return QStringLiteral("大月减免天数不可能>31天");
        break;
    default: break;
    }
    if (days < 0) return QStringLiteral("减免天数不能为负数！");
    return {};
}

// Spaces inside the list go too, so " 3, 4, " becomes "3,4". Without the dropped comma, the split
// in checkPeriodRefusal would yield an extra empty entry and the month and day counts would
// differ.
QString cleanCommaList(const QString& text)
{
    QString s = text;
    s.remove(QLatin1Char(' '));
    s = s.trimmed();
    if (s.endsWith(QLatin1Char(','))) s.chop(1);
    return s;
}

// A question, not a refusal: savePeriod accepts a zero price without calling this. Metered periods
// and usage-based ones with no usage kind are not asked about.
QString zeroAmountQuestion(const PeriodInput& in)
{
    if (!in.usageBased) {
        if (Decimal::fromText(in.fixedAmount).isZero()) return QStringLiteral("是否允许收费标准为零？");
    } else if (in.usage == PeriodInput::AreaQuantity || in.usage == PeriodInput::Quantity) {
        if (Decimal::fromText(in.unitPrice).isZero()) return QStringLiteral("是否允许单价为零？");
    }
    return {};
}

// The order decides which message the user sees first. Text that is no number is reported like an
// empty box, and a zero interval or billing day is refused here; the finer limits, such as whole
// months and days 1 to 31, follow in checkPeriodRefusal.
QString checkPeriodDatesAndInterval(const PeriodInput& in)
{
    if (!in.start.isValid()) return QStringLiteral("请输入时段开始日期！");
    if (!in.end.isValid()) return QStringLiteral("请输入时段结束日期！");
    if (in.start > in.end) return QStringLiteral("时段开始日期不能晚于结束日期！");

    const std::optional<Decimal> interval = Decimal::parse(in.interval);
    if (in.interval.trimmed().isEmpty() || !interval || interval->isZero()) return QStringLiteral("请输入计费间隔月份数！");
    const std::optional<Decimal> billingDay = Decimal::parse(in.billingDay);
    if (in.billingDay.trimmed().isEmpty() || !billingDay || billingDay->isZero()) return QStringLiteral("请输入计费间隔日期！");
    return {};
}

QString checkPeriodInput(PeriodInput& in)
{
    return checkPeriodRefusal(in).message;
}

// Returns at the first failed check. Plain strings convert to a refusal with `plain` false; only
// the returns in braces set it. savePeriod later dereferences the whole numbers parsed here
// without testing them, so loosening the check on interval, billing day, payment term or print
// months means changing the save as well.
PeriodRefusal checkPeriodRefusal(PeriodInput& in)
{
    if (const QString m = checkPeriodDatesAndInterval(in); !m.isEmpty()) return m;
    // The check above has refused an interval that does not parse, so this one holds a value when
    // it is dereferenced further down.
    const std::optional<Decimal> interval = Decimal::parse(in.interval);

    // Amounts are read as numbers: a text that is none is refused, not taken as 0. None
    // of them has a meaning below zero. The fixed amount is charged to the cent.
    auto number = [](const QString& text, const QString& what, NumberColumn column, bool cents = false) -> QString {
        // An empty box passes here; whether empty is acceptable is decided by the caller, as the
        // surcharge rate shows by refusing zero afterwards.
        if (text.trimmed().isEmpty()) return {};
        const std::optional<Decimal> d = Decimal::parse(text);
        if (!d) return QStringLiteral("%1必须是数字！").arg(what);
        if (d->isNegative()) return QStringLiteral("%1不能为负数！").arg(what);
        return cents ? centsRefusal(what, *d) : numberColumnRefusal(what, *d, column);
    };
    if (!in.usageBased) {
        for (const QString& m : {number(in.fixedAmount, QStringLiteral("收费标准"), NumberColumn::Money, true),
                                 number(in.fixedUnitPrice, QStringLiteral("单价"), NumberColumn::Dec)})
            if (!m.isEmpty()) return m;
    } else {
        if (const QString m = number(in.unitPrice, QStringLiteral("单价"), NumberColumn::Dec); !m.isEmpty()) return m;
        // The rate is looked at only when a surcharge is chosen; without one, savePeriod stores
        // NULL whatever the box holds.
        if (!in.surchargeCode.isEmpty()) {
            if (const QString m = number(in.surchargeRate, QStringLiteral("附加费率"), NumberColumn::Dec); !m.isEmpty()) return m;
            if (Decimal::fromText(in.surchargeRate).isZero()) return QStringLiteral("请输入附加费率！");
        }
    }

    // Cleaned in the caller's input, not in a copy, so savePeriod stores the same lists that are
    // checked here.
    in.rentFreeMonths = cleanCommaList(in.rentFreeMonths);
    in.rentFreeDays = cleanCommaList(in.rentFreeDays);
    if (!in.rentFreeMonths.isEmpty()) {
        // Empty entries are kept by this split, unlike the one in rentFreeDaySum, because months
        // and days are paired by position.
        const QStringList months = in.rentFreeMonths.split(QLatin1Char(','));
        QList<int> monthNumbers;
        for (const QString& m : months) {
            const std::optional<int> v = wholeNumber(m);
            if (!v || *v < 0) return QStringLiteral("减免月份有误，请核对！") + QStringLiteral("\n【提示】每个减免月份之间用“，”隔开！");
            if (*v > 12) return QStringLiteral("减免的月份不会大于12，请核对！");
            monthNumbers << *v;
        }
        if (in.rentFreeDays.isEmpty()) return QStringLiteral("必须输入对应每个减免月份的减免天数，请核对！") + kRentFreeHint;
        const QStringList days = in.rentFreeDays.split(QLatin1Char(','));
        // Entry i of the days belongs to entry i of the months: months "2,3" with days "10,0" free
        // 10 days of February and the whole of March.
        if (days.size() != months.size()) return QStringLiteral("对应每个减免月份的减免天数设置有误，请核对！") + kRentFreeHint;
        const bool leap = coversLeapFebruary(in.start, in.end);
        for (int i = 0; i < days.size(); ++i) {
            const std::optional<int> d = wholeNumber(days[i]);
            if (!d) return QStringLiteral("对应每个减免月份的减免天数设置有误，请核对！") + kRentFreeHint;
            // A count its month cannot hold is told plainly; a negative one is a note.
            if (const QString m = rentFreeDaysRefusal(monthNumbers[i], *d, leap); !m.isEmpty()) return {m, *d >= 0};
        }
    } else if (!in.rentFreeDays.isEmpty()) {
        return QStringLiteral("您没有指定减免月份，请核对！\n【提示】每个减免月份之间用“，”隔开！");
    }

    if (*interval < Decimal(1)) return QStringLiteral("计费间隔至少为1个月！");
    // An interval of 1.5 passes the minimum above but is no whole number, so it stops here; 120 is
    // the largest value accepted.
    if (!wholeNumber(in.interval) || *wholeNumber(in.interval) > 120) return QStringLiteral("计费间隔必须是整月数！");
    const std::optional<int> day = wholeNumber(in.billingDay);
    if (!day || *day < 1 || *day > 31) return QStringLiteral("计费日期必须是1至31之间的整数！");

    // An empty payment term reads as 0 days, which no receivable can be due in.
    if (in.paymentTerm.trimmed().isEmpty()) return {QStringLiteral("账期不能为0"), true};
    const std::optional<int> term = wholeNumber(in.paymentTerm);
    if (!term) return QStringLiteral("账期必须是整数天数！");
    if (*term == 0) return {QStringLiteral("账期不能为0"), true};
    if (*term < 0) return QStringLiteral("账期不能为负数！");
    if (const QString m = number(in.lateFeeRate, QStringLiteral("滞纳金费率"), NumberColumn::Dec); !m.isEmpty()) return m;
    if (!in.noticeMonths.trimmed().isEmpty()) {
        const std::optional<int> months = wholeNumber(in.noticeMonths);
        if (!months) return QStringLiteral("打印月数必须是整数！");
        if (*months < 0) return QStringLiteral("打印月数不能为负数！");
    }
    // Stored as typed, so checked as typed: notices take the month from its last two digits.
    const QString startMonth = in.noticeStartMonth;
    if (!startMonth.isEmpty()) {
        // Four digits for the year and 01 to 12 for the month: "202401" passes, while "202413" and
        // "20241" are refused.
        static const QRegularExpression yyyymm(QStringLiteral("^\\d{4}(0[1-9]|1[0-2])$"));
        if (!yyyymm.match(startMonth).hasMatch()) return QStringLiteral("打印起始月份有误（YYYYMM），请核对！");
    }
    return {};
}

// Area × price is taken as a daily charge, spread over 365 days and divided into 12 equal months:
// 100 units at 2 give 73000 a year and 6083.33 a month at two decimals. Multiplying first leaves
// one division and one rounding at the end.
Decimal monthlyAmountFromAreaPrice(const Decimal& leaseArea, const Decimal& price, int precision)
{
    return (leaseArea * price * Decimal(365) / Decimal(12)).round(precision);
}

namespace {

PeriodSaveResult refusedSave(const QString& message)
{
    PeriodSaveResult r;
    r.message = message;
    return r;
}

// One name per contract and fee item, the same pair the overlap query filters on, so only saves
// that could conflict share a lock.
QString lockName(const QString& contractNo, const QString& itemCode)
{
    return QStringLiteral("合同收费标准设置:%1/%2").arg(contractNo, itemCode);
}

} // namespace

// `in` is a copy, so the cleaned rent-free lists reach the table but not the caller. Each refusal
// returns before the first write and before the commit; the only write is the single INSERT or
// UPDATE at the end.
PeriodSaveResult savePeriod(Db& db, PeriodInput in, qint64 periodId)
{
    if (const QString m = checkPeriodInput(in); !m.isEmpty()) return refusedSave(m);

    Transaction tx(db);
    QString contractNo = in.contractNo;
    QString itemCode = in.itemCode;
    // For a stored period the contract and item come from its row, not from the input. The lock,
    // the lease check and the overlap test then concern the pair the period really belongs to, and
    // an edit cannot move it to another item.
    if (periodId != 0) {
        QSqlQuery q = db.exec(QStringLiteral("SELECT 合同编号, 收费项目代号 FROM 合同收费标准设置 WHERE ID = ?"), {periodId});
        if (!q.next()) return refusedSave(QStringLiteral("该收费时段已不存在，请刷新后重试！"));
        contractNo = q.value(0).toString();
        itemCode = q.value(1).toString();
    } else if (contractNo.isEmpty() || itemCode.isEmpty()) {
        return refusedSave(QStringLiteral("请选择收费项目！"));
    }
    // Two users adding periods of one item take turns, so that the overlap test holds.
    db.lockUntilCommit(lockName(contractNo, itemCode));

    QSqlQuery c = db.exec(QStringLiteral("SELECT 起租日期, 终止日期 FROM 合同信息 WHERE 合同编号 = ?"), {contractNo});
    if (!c.next()) return refusedSave(QStringLiteral("该合同已不存在！"));
    const QDate leaseStart = toDate(c.value(0));
    const QDate leaseEnd = toDate(c.value(1));
    // Each end is tested only if the contract has a valid date for it; a lease without an end date
    // sets no upper limit. A period may start on the first day of the lease and end on its last.
    if ((leaseStart.isValid() && in.start < leaseStart) || (leaseEnd.isValid() && in.end > leaseEnd))
        return refusedSave(QStringLiteral("收费时段必须在合同租期（%1 至 %2）之内！")
                               .arg(leaseStart.toString(QStringLiteral("yyyy-MM-dd")), leaseEnd.toString(QStringLiteral("yyyy-MM-dd"))));

    const Dialect& d = db.dialect();
    // Two ranges overlap when each starts no later than the other ends. Both ends are charged
    // days, so next to a period of 1 to 31 January a new one from 31 January is refused and one
    // from 1 February is accepted. The ID condition keeps an edited period from clashing with
    // itself.
    QSqlQuery o =
        db.exec(QStringLiteral("SELECT 起始日期, 终止日期 FROM 合同收费标准设置 WHERE 合同编号 = ? AND 收费项目代号 = ? AND ID <> ? "
                               "AND %1 <= ? AND %2 >= ? ORDER BY 起始日期")
                    .arg(d.dateKey(QStringLiteral("起始日期")), d.dateKey(QStringLiteral("终止日期"))),
                {contractNo, itemCode, periodId, dateKeyOf(in.end), dateKeyOf(in.start)});
    if (o.next())
        return refusedSave(
            QStringLiteral("该时段与同一收费项目的时段【从%1至%2】重叠，请核对！")
                .arg(toDate(o.value(0)).toString(QStringLiteral("yyyy-MM-dd")), toDate(o.value(1)).toString(QStringLiteral("yyyy-MM-dd"))));

    QStringList columns;
    QVariantList values;
    // Appends a name and its value together. The statements bind by position, so a column added to
    // one list alone would shift the values after it.
    auto set = [&](const char* column, const QVariant& v) {
        columns << QString::fromUtf8(column);
        values << v;
    };
    set("起始日期", in.start);
    set("终止日期", in.end);
    set("按年营业额提成", in.annualCommission ? 1 : 0);
    // The three usage flags are written as 0 and not left out: feePeriodFromRow takes a NULL flag
    // as usage-based, and the fixed price would no longer be read as one.
    if (!in.usageBased) {
        set("固定金额", QVariant::fromValue(Decimal::fromText(in.fixedAmount)));
        set("单价", QVariant::fromValue(Decimal::fromText(in.fixedUnitPrice)));
        set("按天计费", in.byDay ? 1 : 0);
        set("按抄见数", 0);
        set("按面积", 0);
        set("按数量", 0);
        set("说明", textOrNull(in.fixedRemark));
    } else {
        set("固定金额", QVariant::fromValue(Decimal()));
        // Each usage kind sets its own flag and clears the other two, so that a flag left from an
        // earlier kind cannot win in periodMethod. The day flag can be 1 only for area charging.
        switch (in.usage) {
        case PeriodInput::Meter: set("按抄见数", 1), set("按面积", 0), set("按数量", 0), set("按天计费", 0); break;
        case PeriodInput::AreaQuantity:
            set("按面积", 1), set("按抄见数", 0), set("按数量", 0), set("按天计费", in.quantityIsDays ? 1 : 0);
            break;
        case PeriodInput::Quantity: set("按数量", 1), set("按抄见数", 0), set("按面积", 0), set("按天计费", 0); break;
        // No flag is written here, so an update leaves those stored in the row as they are.
        case PeriodInput::NoUsage: break;
        }
        set("单价", QVariant::fromValue(Decimal::fromText(in.unitPrice)));
        set("计量单位", textOrNull(in.unit));
        set("说明", textOrNull(in.usageRemark));
        // "无" takes a stored surcharge away.
        set("附加费项目代号", textOrNull(in.surchargeCode));
        set("附加费项目名称", in.surchargeCode.isEmpty() ? QVariant() : textOrNull(in.surchargeName));
        set("附加费费率", in.surchargeCode.isEmpty() ? QVariant() : decimalOrNull(in.surchargeRate));
    }
    set("减免月份", textOrNull(in.rentFreeMonths));
    set("计费间隔", *wholeNumber(in.interval));
    set("计费日期", *wholeNumber(in.billingDay));
    set("账期", *wholeNumber(in.paymentTerm));
    set("滞纳金费率", in.lateFeeRate.trimmed().isEmpty() ? QVariant::fromValue(Decimal(1)) : decimalOrNull(in.lateFeeRate));
    set("减免天数", textOrNull(in.rentFreeDays));
    set("通知单打印月份数", in.noticeMonths.trimmed().isEmpty() ? 1 : *wholeNumber(in.noticeMonths));
    set("通知单打印起始月份", textOrNull(in.noticeStartMonth));
    set("首月独立", in.firstMonthSeparate ? 1 : 0);

    PeriodSaveResult r;
    if (periodId == 0) {
        // The contract, item code and item name are written only on insert; an update leaves them
        // as stored. They are added before bindMarks counts the columns, so that marks and values
        // match.
        columns << QStringLiteral("合同编号") << QStringLiteral("收费项目代号") << QStringLiteral("收费项目名称");
        values << contractNo << itemCode << textOrNull(in.itemName);
        r.id = db.insert(QStringLiteral("INSERT INTO 合同收费标准设置 (%1) VALUES (%2)")
                             .arg(columns.join(QStringLiteral(", ")), bindMarks(columns.size())),
                         values);
    } else {
        QStringList assignments;
        for (const QString& col : columns) assignments << col + QStringLiteral(" = ?");
        // The ID goes last because its mark, in the WHERE clause, comes after all the assignments.
        values << periodId;
        db.execute(QStringLiteral("UPDATE 合同收费标准设置 SET %1 WHERE ID = ?").arg(assignments.join(QStringLiteral(", "))), values);
        r.id = periodId;
    }
    tx.commit();
    r.ok = true;
    return r;
}

// Grouping by code alone gives one entry per item even when its periods hold different names; MAX
// then picks one of them and passes over NULL names.
QList<std::pair<QString, QString>> contractPeriodItems(Db& db, const QString& contractNo)
{
    QList<std::pair<QString, QString>> items;
    QSqlQuery q = db.exec(QStringLiteral("SELECT 收费项目代号, MAX(收费项目名称) FROM 合同收费标准设置 WHERE 合同编号 = ? "
                                         "GROUP BY 收费项目代号 ORDER BY 收费项目代号"),
                          {contractNo});
    while (q.next()) items.append({q.value(0).toString(), q.value(1).toString()});
    return items;
}

} // namespace contracts
