/*
 * Looks up the tax mapping of fee items for one office and holds the number and text helpers that
 * go with it. Refreshing loads the rows; each lookup then returns a rate and leaves the matching
 * account and goods data in the table's members, where callers read them before looking up again.
 * The free functions compute tax, read numbers out of typed text and shorten long summaries, the
 * last relying on leadingNumber to spot runs.
 */
#include "exchange/taxmapping.h"

#include <QStringList>

#include "collection/taxsettings.h"

namespace exchange {

void FeeItemTaxTable::收费项目设置刷新(Db& db, const QString& office)
{
    // Reset before anything else, so neither a blank office nor a failed reading leaves the
    // previous office's rates in use. The table always holds at least one row.
    m_rows = {collection::FeeItemTax{}};
    if (office.trimmed().isEmpty()) return;
    setRows(collection::feeItemTaxes(db, office));
}

void FeeItemTaxTable::setRows(const QList<collection::FeeItemTax>& rows)
{
    m_rows = rows.isEmpty() ? QList<collection::FeeItemTax>{collection::FeeItemTax{}} : rows;
}

Decimal FeeItemTaxTable::查找当前税率(const QString& code)
{
    for (const collection::FeeItemTax& row : m_rows) {
        // Codes must match exactly, and the first matching row wins.
        if (row.code != code) continue;
        ItemTaxableAccount = row.taxAccount;
        ItemTaxCode = row.goodsCode;
        ItemTaxName = row.goodsName;
        return row.rate();
    }
    // Cleared so that an unmapped item does not inherit the previous item's account and goods
    // data; its rate is zero.
    ItemTaxableAccount.clear();
    ItemTaxCode.clear();
    ItemTaxName.clear();
    return Decimal();
}

Decimal 增值税计算(Decimal amount, Decimal rate)
{
    return collection::containedTax(amount, rate);
}

int ansiWidth(const QString& text)
{
    int w = 0;
    // Counts UTF-16 units: "A栋101" is 1 + 2 + 3 = 6 wide.
    for (const QChar c : text) w += c.unicode() < 127 ? 1 : 2;
    return w;
}

Decimal leadingNumber(const QString& text)
{
    QString t = text;
    t.remove(QLatin1Char(' '));
    int end = 0;
    if (end < t.size() && (t.at(end) == QLatin1Char('-') || t.at(end) == QLatin1Char('+'))) ++end;
    bool digits = false, point = false;
    int lastGood = 0;
    for (; end < t.size(); ++end) {
        const QChar c = t.at(end);
        if (c.isDigit() && c.unicode() < 128) {
            digits = true;
            // Marks the end of the last digit, so a trailing point is dropped: "12.元" reads as 12,
            // and "1 200.5元" as 1200.5. Text without a leading number gives zero.
            lastGood = end + 1;
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!digits) return Decimal();
    QString part = t.left(lastGood);
    // Beyond six decimals the number is rounded, as a stored amount would be.
    const int dot = part.indexOf(QLatin1Char('.'));
    // The character at dot + 7 is the seventh decimal and decides the rounding: "1.2345678" is cut
    // to 1.234567 and, as the 8 rounds up, becomes 1.234568.
    if (dot >= 0 && part.size() - dot - 1 > 6) {
        const bool up = part.at(dot + 7).digitValue() >= 5;
        part = part.left(dot + 7);
        Decimal d = Decimal::fromText(part);
        if (up) d = d.isNegative() ? d - Decimal::fromRaw(1) : d + Decimal::fromRaw(1);
        return d;
    }
    return Decimal::fromText(part);
}

namespace {

QString lastTwo(const QString& s)
{
    return s.right(2);
}

// A step between two parts continues a run when the second is at most one after the
// first, or exactly 13 after it.
bool continues(const QString& before, const QString& after)
{
    const Decimal d = leadingNumber(after) - leadingNumber(before);
    // Equal or falling numbers also continue a run, since only the upper side is limited.
    return d <= Decimal(1) || d == Decimal(13);
}

} // namespace

QString 规格型号处理(const QString& text)
{
    // Short text is returned unchanged, even when it contains runs.
    if (ansiWidth(text) <= 40) return text;
    const QStringList p = text.split(QLatin1Char(','));
    if (p.size() == 1) {
        QString out;
        int w = 0;
        for (const QChar c : text) {
            const int cw = c.unicode() < 127 ? 1 : 2;
            // Stops before a wide character that would cross the limit, so the result may be 39
            // wide.
            if (w + cw > 40) break;
            w += cw;
            out += c;
        }
        return out;
    }
    // Folds runs of parts into "first-last two characters"; `last` is the index where the current
    // run began. "202401,202402,202403,202405,202406,202408" is 41 wide and becomes
    // "202401-03,202405-06,202408".
    const int u = int(p.size()) - 1;
    QString result = p.at(0);
    int last = 0;
    for (int i = 1; i <= u - 1; ++i) {
        if (continues(p.at(i - 1), p.at(i))) continue;
        // A run of one part has no end to write; a longer one is closed with its last part first.
        if (last == i - 1)
            result += QLatin1Char(',') + p.at(i);
        else
            result += QLatin1Char('-') + lastTwo(p.at(i - 1)) + QLatin1Char(',') + p.at(i);
        last = i;
    }
    // The final part is handled outside the loop because it must also close the run still open,
    // either as its end or after it.
    if (continues(p.at(u - 1), p.at(u))) {
        result += QLatin1Char('-') + lastTwo(p.at(u));
    } else {
        if (last < u - 1) result += QLatin1Char('-') + lastTwo(p.at(u - 1));
        result += QLatin1Char(',') + p.at(u);
    }
    return result.left(40);
}

} // namespace exchange
