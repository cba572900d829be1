#include "collection/deskreceipt.h"

namespace collection {

QList<receipts::ReceiptLine> confirmLinesOfReceipt(const FrontDeskState& state)
{
    QList<receipts::ReceiptLine> out;
    for (const DeskLine& d : state.lines()) {
        if (d.isBlank()) continue;
        // The line as the grid holds it, its item trimmed and its figures without tax
        // always given; a daily line takes its receivables' item name and ids.
        receipts::ReceiptLine c = d.line;
        c.项目 = c.项目.trimmed();
        c.不含税单价 = netUnitPriceOf(c);
        c.不含税金额 = netAmountOf(c);
        for (int row : d.rows) {
            const OpenReceivable& r = state.rows().at(row);
            if (c.receivables.isEmpty() && !r.itemName.isEmpty()) c.项目 = r.itemName;
            c.receivables << r.id;
        }
        out << c;
    }
    return out;
}

QList<receipts::ReceiptLine> shownLinesOfReceipt(const FrontDeskState& state)
{
    QList<receipts::ReceiptLine> out;
    for (const DeskLine& d : state.lines()) {
        // A line that shows no figures holds none (no item, nothing typed), so the
        // line's own values are what the grid shows.
        receipts::ReceiptLine c = d.line;
        if (d.daily()) c.项目 = c.项目.trimmed();
        c.不含税单价 = netUnitPriceOf(c);
        c.不含税金额 = netAmountOf(c);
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
