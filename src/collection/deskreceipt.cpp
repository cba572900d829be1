#include "collection/deskreceipt.h"

namespace collection {

QList<ConfirmLine> confirmLinesOfReceipt(const FrontDeskState& state)
{
    QList<ConfirmLine> out;
    for (const DeskLine& d : state.lines()) {
        if (d.isBlank()) continue;
        const receipts::ReceiptLine& l = d.line;
        ConfirmLine c;
        c.item = l.项目.trimmed();
        c.summary = l.摘要;
        c.unit = l.单位;
        c.quantity = l.数量;
        c.unitPrice = l.单价;
        c.amount = l.金额;
        c.rate = l.税率;
        c.tax = l.税额;
        c.exTaxUnitPrice = netUnitPriceOf(l);
        c.exTaxAmount = netAmountOf(l);
        c.account = l.科目代号;
        c.itemCode = l.收费项目代号;
        c.taxAccount = l.应税科目;
        c.goodsCode = l.goodsCode;
        c.goodsName = l.goodsName;
        c.daily = d.daily();
        for (int row : d.rows) {
            const OpenReceivable& r = state.rows().at(row);
            if (c.receivables.isEmpty() && !r.itemName.isEmpty()) c.item = r.itemName;
            c.receivables << r.id;
        }
        out << c;
    }
    return out;
}

namespace {

int widthOf(const QString& s)
{
    int w = 0;
    for (QChar c : s) w += c.unicode() >= 127 ? 2 : 1;
    return w;
}

QString fitWidth(const QString& s, int width)
{
    QString out;
    int w = 0;
    for (QChar c : s) {
        const int cw = c.unicode() >= 127 ? 2 : 1;
        if (w + cw > width) break;
        out += c;
        w += cw;
    }
    return out;
}

// The number an element begins with ("202401-202403" counts as 202401).
long long leading(const QString& s)
{
    long long n = 0;
    for (QChar c : s) {
        if (c < u'0' || c > u'9') break;
        n = n * 10 + (c.unicode() - '0');
    }
    return n;
}

} // namespace

QString modelText(const QString& summary)
{
    if (widthOf(summary) <= 40) return summary;
    const QStringList e = summary.split(QLatin1Char(','));
    if (e.size() == 1) return fitWidth(summary, 40);
    QString out = e.first();
    int g = 0;
    const int n = int(e.size()) - 1;
    auto breaks = [&](int j) {
        const long long d = leading(e.at(j)) - leading(e.at(j - 1));
        return d > 1 && d != 13;
    };
    for (int j = 1; j < n; ++j) {
        if (!breaks(j)) continue;
        if (g == j - 1)
            out += QLatin1Char(',') + e.at(j);
        else
            out += QLatin1Char('-') + e.at(j - 1).right(2) + QLatin1Char(',') + e.at(j);
        g = j;
    }
    if (!breaks(n)) {
        out += QLatin1Char('-') + e.at(n).right(2);
    } else {
        if (g != n - 1) out += QLatin1Char('-') + e.at(n - 1).right(2);
        out += QLatin1Char(',') + e.at(n);
    }
    return out.left(40);
}

} // namespace collection
