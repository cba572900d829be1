/*
 * Works out the deposit screen's rules on plain values. ReceiptLines::apply() turns ticks into
 * receipt lines and uses removeMonth() to take one back, while accountGroups() sums the ticked
 * deposits for a claim. Unticking relies on the comma-joined summary that ticking wrote, so the
 * two branches must keep the same separator.
 */
#include "collection/depositrules.h"

#include <QSet>

namespace collection::deposits {

QStringList receiptKindTexts()
{
    return {QStringLiteral("税控发票"), QStringLiteral("非税控发票"), QStringLiteral("收据"), QStringLiteral("不记录票据信息")};
}

QString amountText(const Decimal& d)
{
    return d.toString(2);
}

QString quantityText(const Decimal& d)
{
    return d.toString(0);
}

std::optional<QString> removeMonth(const QString& summary, const QString& month)
{
    const int p = summary.indexOf(month);
    // An empty month is found at position 0 of any text, so without this test the first character
    // would be cut off.
    if (month.isEmpty() || p < 0) return std::nullopt;
    const int m = month.size();
    if (p == 0) {
        if (summary == month) return QString();
        return summary.mid(m + 1); // the month and its comma
    }
    if (p + m == summary.size()) return summary.left(p - 1); // the comma before it and the month
    // From "202401,202402,202403" without "202402": p is 7 and m is 6, so left(7) keeps "202401,"
    // and mid(14) adds "202403".
    return summary.left(p) + summary.mid(p + m + 1);         // the month and the comma after it
}

QString ReceiptLines::apply(const SourceRow& s, bool adding, ReceiptKind kind, bool noPrint)
{
    int found = -1;
    for (int i = 0; i < m_lines.size(); ++i) {
        // The unit price is part of the key: the same item at 500 and at 300 makes two lines, so
        // quantity times price stays equal to the amount.
        if (m_lines[i].项目 == s.item && m_lines[i].单价 == s.amount) {
            found = i;
            break;
        }
    }
    if (found >= 0) {
        receipts::ReceiptLine& l = m_lines[found];
        if (adding) {
            l.摘要 += QLatin1Char(',') + s.month;
            l.数量 += Decimal(1);
            l.金额 += s.amount;
            l.收费项目代号 = s.itemCode;
        } else {
            const std::optional<QString> rest = removeMonth(l.摘要, s.month);
            // Tested before anything is written, so a refused untick leaves summary, quantity and
            // amount intact.
            if (!rest) return QStringLiteral("%1 不在收费项目 %2 的摘要中").arg(s.month, s.item.trimmed());
            l.摘要 = *rest;
            l.数量 -= Decimal(1);
            // removeAt() ends the life of the element `l` refers to, so `l` must not be used after
            // it.
            if (l.数量 <= Decimal())
                m_lines.removeAt(found);
            else
                l.金额 -= s.amount;
        }
        return QString();
    }
    if (!adding) return QString();
    // Only a new line can meet the limit; another month on an existing line passed above. With
    // three lines a tax invoice refuses a fourth, while the other kinds take it and refuse a
    // fifth.
    if (!noPrint) {
        if (kind == ReceiptKind::TaxInvoice && m_lines.size() >= 3) return taxInvoiceLimitMessage();
        if (kind != ReceiptKind::TaxInvoice && m_lines.size() >= 4) return lineLimitMessage();
    }
    receipts::ReceiptLine l;
    l.项目 = s.item;
    l.摘要 = s.month;
    l.数量 = Decimal(1);
    l.单价 = s.amount;
    l.金额 = s.amount;
    l.科目代号 = s.account;
    l.收费项目代号 = s.itemCode;
    l.hasRate = false; // deposits carry no tax
    l.hasTax = false;
    m_lines << l;
    return QString();
}

Decimal ReceiptLines::total() const
{
    Decimal t;
    for (const receipts::ReceiptLine& l : m_lines) t += l.金额;
    return t;
}

QList<AccountGroup> accountGroups(const QList<RefundRow>& ticked)
{
    QList<AccountGroup> groups;
    for (const RefundRow& r : ticked) {
        // For accounts A 500, B 200, A 300 the result is A 800, then B 200.
        auto it = std::find_if(groups.begin(), groups.end(), [&](const AccountGroup& g) { return g.account == r.account; });
        if (it != groups.end()) {
            it->months += QLatin1Char(',') + r.month;
            it->amount += r.amount;
        } else {
            groups << AccountGroup{r.account, r.item, r.month, r.amount};
        }
    }
    return groups;
}

QStringList renewalChain(const QString& contractNo, const std::function<std::optional<QString>(const QString&)>& predecessorOf)
{
    QStringList chain;
    // Starting with the contract itself keeps it out of its own chain: if A renews B and B renews
    // A, the result is just B.
    QSet<QString> seen{contractNo};
    QString current = contractNo;
    for (;;) {
        const std::optional<QString> before = predecessorOf(current);
        if (!before || before->isEmpty() || seen.contains(*before)) break;
        chain << *before;
        seen.insert(*before);
        current = *before;
    }
    return chain;
}

bool sameAmount(const QString& a, const QString& b)
{
    return Decimal::fromText(a) == Decimal::fromText(b);
}

QString payerOf(const QString& customerText)
{
    // Only the first blank separates, so "A12 first second" gives "first second".
    const int blank = customerText.indexOf(QLatin1Char(' '));
    return blank < 0 ? customerText : customerText.mid(blank + 1);
}

} // namespace collection::deposits
