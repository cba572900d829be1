/*
 * Decides, without touching a widget, what the fee standards screen enables, where editing moves
 * next and how stored values read in its lists. Each function works from its arguments alone. The
 * cell builders return texts by position, so their order must stay in step with the column enums
 * in the header.
 */
#include "receivables/feestandardrules.h"

namespace receivables::feestandard {

EditorSwitches editorSwitches(bool usageBased, contracts::PeriodInput::Usage usage, bool quantityIsDays)
{
    EditorSwitches s;
    s.fixedFrame = !usageBased;
    s.usageFrame = usageBased;
    s.quantityIsDaysEnabled = usageBased && usage == contracts::PeriodInput::AreaQuantity;
    // A fixed price always opens the receivables; by quantity only AreaQuantity with days as the
    // quantity does, so Meter gives false even when quantityIsDays is set.
    s.receivables = !usageBased || (usage == contracts::PeriodInput::AreaQuantity && quantityIsDays);
    return s;
}

QString rentFreeLabel(bool byDay)
{
    return byDay ? QStringLiteral("减免天数") : QStringLiteral("减免月数");
}

QString noticeStartMonth(const QDate& start)
{
    return start.isValid() ? start.toString(QStringLiteral("yyyyMM")) : QString();
}

// An end date equal to today still counts as running, and invalid dates are passed over. With
// today 2024-06-30, the ends 2024-01-31, none, 2024-06-30 give 2; an empty list gives -1.
int currentPeriodIndex(const QList<QDate>& ends, const QDate& today)
{
    for (int i = 0; i < ends.size(); ++i)
        if (ends[i].isValid() && ends[i] >= today) return i;
    return -1;
}

bool receivableFieldEditable(ReceivableField field, bool stored, bool refunded)
{
    if (refunded) return false;
    return field != ReceivableField::ChargeMonth || !stored;
}

// Walks the enum in declared order, so Description must remain its last value. It assumes a row
// that is not refunded.
std::optional<ReceivableField> nextReceivableField(ReceivableField field, bool stored)
{
    for (int f = int(field) + 1; f <= int(ReceivableField::Description); ++f)
        if (receivableFieldEditable(ReceivableField(f), stored, false)) return ReceivableField(f);
    return std::nullopt;
}

bool receivableNumberField(ReceivableField field)
{
    return field == ReceivableField::Amount || field == ReceivableField::UnitPrice || field == ReceivableField::Quantity;
}

QStringList browserPeriodCells(const contracts::FeePeriod& p, int number)
{
    const contracts::PeriodMethod m = contracts::periodMethod(p);
    const bool fixed = m == contracts::PeriodMethod::MonthlyFixed || m == contracts::PeriodMethod::DailyFixed;
    auto dateText = [](const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString(); };
    return {QString::number(number),
            dateText(p.start),
            dateText(p.end),
            contracts::periodMethodText(m),
            m == contracts::PeriodMethod::None ? QString() : (fixed ? p.fixedAmount : p.unitPrice).toString(3),
            p.rentFreeDays.isEmpty() ? QStringLiteral("默认") : p.rentFreeDays,
            p.interval ? p.interval->toPlainString() + QStringLiteral("月") : QString(),
            p.billingDayStored ? p.billingDay.toPlainString() : QString(),
            p.paymentTerm.isNull() ? QString() : p.paymentTerm.toString() + QStringLiteral("天"),
            p.lateFeeRate.isNull() ? QStringLiteral("0") : p.lateFeeRate.value<Decimal>().toPlainString(),
            QString::number(p.id)};
}

QString monthCellText(const QString& yyyymm)
{
    // Only the length is tested: "202403" becomes "2024-03", while "20243" is returned unchanged.
    return yyyymm.size() == 6 ? yyyymm.left(4) + QLatin1Char('-') + yyyymm.right(2) : yyyymm;
}

QStringList noticeLineCells(const NoticeLine& l, int number)
{
    return {QString::number(number), monthCellText(l.month), l.dateRange, l.amount, l.unitPrice, l.quantity, l.description, QString::number(l.id)};
}

} // namespace receivables::feestandard
