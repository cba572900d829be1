/*
 * Splits a voucher's lines into sheets of kLinesPerPage and words the page texts. Pages count from
 * 1, and the page sums go through page(), so they cover the lines of that sheet, while credit()
 * and debit() cover the whole voucher.
 */
#include "vouchers/voucherpages.h"

namespace vouchers {

int VoucherPages::pageCount() const
{
    // Rounds up: one line more than a full page makes 2 pages, and no lines make 0.
    return int((m_lines.size() + kLinesPerPage - 1) / kLinesPerPage);
}

QList<VoucherLine> VoucherPages::page(int n) const
{
    if (n < 1 || n > pageCount()) return {};
    // The last page may be shorter, as mid() stops at the end.
    return m_lines.mid((n - 1) * kLinesPerPage, kLinesPerPage);
}

Decimal VoucherPages::pageCredit(int n) const
{
    Decimal sum;
    for (const VoucherLine& l : page(n)) sum += l.credit.value_or(Decimal());
    return sum;
}

Decimal VoucherPages::pageDebit(int n) const
{
    Decimal sum;
    for (const VoucherLine& l : page(n)) sum += l.debit.value_or(Decimal());
    return sum;
}

Decimal VoucherPages::credit() const
{
    Decimal sum;
    for (const VoucherLine& l : m_lines) sum += l.credit.value_or(Decimal());
    return sum;
}

Decimal VoucherPages::debit() const
{
    Decimal sum;
    for (const VoucherLine& l : m_lines) sum += l.debit.value_or(Decimal());
    return sum;
}

QString amountCell(const std::optional<Decimal>& amount)
{
    return amount ? amount->toString(2) : QString();
}

int steppedPage(PageStep step, int current, int count)
{
    switch (step) {
    case PageStep::First: return 1;
    // Previous and Next stay put at either end.
    case PageStep::Previous: return current > 1 ? current - 1 : current;
    case PageStep::Next: return count > current ? current + 1 : current;
    case PageStep::Last: break;
    }
    return count;
}

QString pageLabel(int page, int pages)
{
    return QStringLiteral("第 %1 张 共 %2 张").arg(page).arg(pages);
}

QString pageNumberText(const QString& voucherNumber, int page)
{
    // Page 3 gives "-03", page 12 "-12"; from 100 on the number simply grows longer.
    return voucherNumber + QStringLiteral("-%1").arg(page, 2, 10, QLatin1Char('0'));
}

} // namespace vouchers
