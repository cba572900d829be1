#include "receivables/feestandardrules.h"

namespace feestandard {

EditorSwitches editorSwitches(bool usageBased, contracts::PeriodInput::Usage usage, bool quantityIsDays)
{
    EditorSwitches s;
    s.fixedFrame = !usageBased;
    s.usageFrame = usageBased;
    s.quantityIsDaysEnabled = usageBased && usage == contracts::PeriodInput::AreaQuantity;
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

int currentPeriodIndex(const QList<QDate>& ends, const QDate& today)
{
    for (int i = 0; i < ends.size(); ++i)
        if (ends[i].isValid() && ends[i] >= today) return i;
    return -1;
}

bool receivableCellEditable(int column, bool stored, bool refunded)
{
    if (refunded) return false;
    if (column == ColChargeMonth) return !stored;
    return column >= ColDateRange && column <= ColDescription;
}

int nextReceivableColumn(int column, bool stored)
{
    for (int c = column + 1; c <= ColDescription; ++c)
        if (receivableCellEditable(c, stored, false)) return c;
    return -1;
}

bool receivableNumberColumn(int column)
{
    return column == ColAmount || column == ColUnitPrice || column == ColQuantity;
}

} // namespace feestandard
