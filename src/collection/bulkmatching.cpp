/*
 * Fits one payment to a list of receivables and works out what to write for them. matchPayment
 * picks the rows and sets what is matched and adjusted, splitTax then fills in tax and income, and
 * receivableWrites turns the result into updates and added rows. The order matters, since
 * receivableWrites copies the income that splitTax computes. An adjustment is a signed correction
 * on top of the matched amount, except on a partial row, where it is the rest left open.
 */
#include "collection/bulkmatching.h"

#include "collection/frontdesk.h"
#include "collection/linetax.h"

namespace collection {

Decimal incomeOf(const receipts::ReceiptLine& line)
{
    return line.金额 - line.税额;
}

namespace {

// num / den rounded to whole units, halves to the even unit.
__int128 divideHalfEven(__int128 num, __int128 den)
{
    if (den < 0) {
        num = -num;
        den = -den;
    }
    // The sign is set aside so that the remainder is not negative and a half is treated alike on
    // both sides of zero.
    const bool negative = num < 0;
    if (negative) num = -num;
    __int128 q = num / den;
    // Comparing twice the remainder with den finds the half without fractions: 5 / 2 is a tie and
    // stays at the even 2, while 7 / 2 is a tie at 3 and goes up to 4.
    const __int128 twice = (num % den) * 2;
    if (twice > den || (twice == den && q % 2 == 1)) ++q;
    return negative ? -q : q;
}

// amount x payment / total, held to four decimals with halves to even.
Decimal scaled(Decimal amount, Decimal payment, Decimal total)
{
    constexpr std::int64_t kTenThousandth = Decimal::kOne / 10000;
    // Multiplies before dividing and rounds once. The product of two raw values can exceed 64
    // bits, hence the wide type; the quotient counts ten-thousandths and is scaled back to raw
    // units below.
    const __int128 q = divideHalfEven(__int128(amount.raw()) * payment.raw(), __int128(total.raw()) * kTenThousandth);
    return Decimal::fromWideRaw(q * kTenThousandth);
}

MatchedReceivable matchedWhole(const ListedReceivable& r)
{
    MatchedReceivable m;
    m.row = r;
    m.matched = r.amount;
    return m;
}

// The receivables of one month, with the sum of their amounts.
struct MonthGroup {
    QString month;
    Decimal total;
    QList<int> rows; // list positions, list order
};

// Groups in the order their month first occurs in the list.
QList<MonthGroup> monthGroups(const QList<ListedReceivable>& list)
{
    QList<MonthGroup> groups;
    for (int i = 0; i < list.size(); ++i) {
        int g = 0;
        while (g < groups.size() && groups.at(g).month != list.at(i).month) ++g;
        if (g == groups.size()) groups.append(MonthGroup{list.at(i).month, Decimal(), {}});
        groups[g].total += list.at(i).amount;
        groups[g].rows << i;
    }
    return groups;
}

// The smallest group month later than `month`; empty when there is none.
QString nextMonth(const QList<MonthGroup>& groups, const QString& month)
{
    QString best;
    bool found = false;
    for (const MonthGroup& g : groups)
        if (g.month > month && (!found || g.month < best)) {
            best = g.month;
            found = true;
        }
    return best;
}

// Settles whole months from the earliest on, then goes through the closing month in list order
// until the payment is used up. With 100 in 202401, 120 and 80 in 202402 and a payment of 250, the
// 100 and the 120 are taken whole; the 80 would bring the sum to 300, so it is matched at 30 with
// 50 left open. Ticks play no part here.
MatchResult automatic(const QList<ListedReceivable>& list, Decimal payment)
{
    MatchResult r;
    const QList<MonthGroup> groups = monthGroups(list);
    Decimal listTotal;
    QString earliest;
    for (int g = 0; g < groups.size(); ++g) {
        listTotal += groups.at(g).total;
        if (g == 0 || groups.at(g).month.toLongLong() < earliest.toLongLong()) earliest = groups.at(g).month;
    }
    // A list total equal to the payment passes, and its rows are then taken whole.
    if (listTotal < payment) {
        r.refusal = listBelowPaymentMessage();
        return r;
    }
    // The month in which the payment runs out.
    QString closing = earliest;
    Decimal running;
    // Each turn moves on to a later month, so the number of groups bounds the loop.
    for (int guard = 0; guard <= groups.size(); ++guard) {
        const MonthGroup* g = nullptr;
        for (const MonthGroup& x : groups)
            if (x.month == closing) g = &x;
        // Stops before adding the month that reaches the payment, so running stays below the
        // payment.
        if (!g || running + g->total >= payment) break;
        running += g->total;
        const QString next = nextMonth(groups, closing);
        if (next.isEmpty()) break;
        closing = next;
    }
    Decimal taken;
    for (const MonthGroup& g : groups) {
        if (!(g.month < closing)) continue;
        for (int i : g.rows) {
            r.rows << matchedWhole(list.at(i));
            taken += list.at(i).amount;
        }
    }
    for (const MonthGroup& g : groups) {
        if (g.month != closing) continue;
        for (int i : g.rows) {
            MatchedReceivable m = matchedWhole(list.at(i));
            taken += m.row.amount;
            if (taken > payment) {
                m.partial = true;
                // The excess over the payment stays open, so matched and adjustment together still
                // make up the listed amount.
                m.adjustment = taken - payment;
                m.matched = m.row.amount - m.adjustment;
                r.rows << m;
                break;
            }
            r.rows << m;
            if (taken == payment) break;
        }
    }
    return r;
}

} // namespace

receipts::ReceiptLine bulkLine(const QString& itemCode, const QString& itemName, Decimal tickedTotal, const FeeItemTax* tax)
{
    receipts::ReceiptLine l;
    l.项目 = itemName;
    l.收费项目代号 = itemCode;
    l.数量 = Decimal(1);
    if (tax) {
        l.税率 = tax->rate();
        l.科目代号 = tax->account;
        l.应税科目 = tax->taxAccount;
        l.goodsCode = tax->goodsCode;
        l.goodsName = tax->goodsName;
    }
    // Comes after the rate is set, because the contained tax is computed from it.
    setLineAmount(l, tickedTotal);
    return l;
}

void setLinePrice(receipts::ReceiptLine& line, Decimal price)
{
    line.单价 = price;
    // The amount is rounded first and the tax taken from the rounded amount, so the two agree on
    // the receipt.
    line.金额 = (line.数量 * price).round(2);
    line.税额 = containedTax(line.金额, line.税率);
}

void setLineAmount(receipts::ReceiptLine& line, Decimal amount)
{
    // The price equals the amount because the line's quantity is 1, as bulkLine sets it.
    line.单价 = amount;
    line.金额 = amount.round(2);
    line.税额 = containedTax(line.金额, line.税率);
}

QString nothingToCollectMessage()
{
    return QStringLiteral("没有勾选任何应收，不能收款！");
}

QString listBelowPaymentMessage()
{
    return QStringLiteral("应收列表金额合计小于票据金额，\n可能列表条件中截止日期有误或\n您还没有生成应收账。\n暂时无法继续处理");
}

QString addedReceivableRemark()
{
    return QStringLiteral("大业主收款处理调整应收账");
}

int correctionPosition(int n)
{
    return n < 1 ? 0 : (n - 1) / 3;
}

int taxRemainderPosition(int n)
{
    if (n < 1) return 0;
    // (n - 1) / 2 with halves to even: an odd n - 1 lies halfway between two positions.
    const int half = (n - 1) / 2;
    // An even n - 1 halves exactly. Otherwise the even neighbour is taken: n = 4 gives 1.5 and so
    // 2, n = 6 gives 2.5 and so 2 again.
    if ((n - 1) % 2 == 0) return half;
    return half % 2 == 0 ? half : half + 1;
}

MatchResult matchPayment(const QList<ListedReceivable>& list, BulkMode mode, Decimal payment, Decimal tickedTotal)
{
    MatchResult r;
    if (mode == BulkMode::None) {
        r.refusal = QStringLiteral("请选择处理方式");
        return r;
    }
    if (mode == BulkMode::Automatic) {
        if (list.isEmpty() || payment <= Decimal()) {
            r.refusal = nothingToCollectMessage();
            return r;
        }
        r = automatic(list, payment);
    } else {
        for (const ListedReceivable& l : list)
            if (l.ticked) r.rows << matchedWhole(l);
        // A ticked total of zero cannot be the divisor in scaled. The rows are cleared so that
        // this refusal carries no match.
        if (r.rows.isEmpty() || (mode == BulkMode::Proportional && tickedTotal.isZero())) {
            r.rows.clear();
            r.refusal = nothingToCollectMessage();
            return r;
        }
        const int at = correctionPosition(int(r.rows.size()));
        if (mode == BulkMode::Proportional) {
            Decimal sum;
            for (MatchedReceivable& m : r.rows) {
                // The change from the listed amount is what gets rounded to the cent, since it is
                // what an added row will carry.
                m.adjustment = (scaled(m.matched, payment, tickedTotal) - m.matched).round(2);
                sum += m.matched + m.adjustment;
            }
            // One row takes the cents lost in rounding. Three rows of 100 against a payment of 100
            // get -66.67 each and come to 99.99, so the first becomes -66.66 and the sum is exact.
            r.rows[at].adjustment = (r.rows[at].adjustment + payment - sum).round(2);
        } else if (mode == BulkMode::OneRow) {
            Decimal sum;
            for (const MatchedReceivable& m : r.rows) sum += m.matched;
            // Four rows totalling 400 against a payment of 390 put -10 on the second row.
            r.rows[at].adjustment = (payment - sum).round(2);
        }
    }
    return r;
}

void splitTax(QList<MatchedReceivable>& rows, Decimal lineTax, Decimal rate)
{
    if (rows.isEmpty()) return;
    Decimal sum;
    for (MatchedReceivable& m : rows) {
        // A partial row is taxed on the collected part, since its adjustment is still open; other
        // rows are taxed with their correction included.
        const Decimal taxable = m.partial ? m.matched : m.matched + m.adjustment;
        m.tax = containedTax(taxable, rate);
        // The tax of matched and correction together is taken off the row's own income, because
        // receivableWrites books the correction as income in full.
        m.income = (m.matched - m.tax).round(2);
        sum += m.tax;
    }
    if (sum != lineTax) {
        MatchedReceivable& m = rows[taxRemainderPosition(int(rows.size()))];
        // If the shares add up to 0.03 and the line's tax is 0.02, this income rises by 0.01, so
        // that income and line tax together give the amount collected. The row's tax share is left
        // as computed.
        m.income = (m.income + sum - lineTax).round(2);
    }
}

ReceivableWrites receivableWrites(const QList<MatchedReceivable>& rows)
{
    ReceivableWrites w;
    for (const MatchedReceivable& m : rows) {
        w.updates << ReceivableUpdate{m.row.id, m.row.itemCode, m.row.amount, m.matched, m.income};
        // A row without an adjustment needs just its update.
        if (m.adjustment.isZero()) continue;
        AddedReceivable a;
        a.of = m.row;
        a.amount = m.adjustment;
        // The open rest of a partial row is added as not collected and with no income; a
        // correction counts as collected.
        a.collected = !m.partial;
        a.income = m.partial ? Decimal() : m.adjustment;
        w.added << a;
    }
    return w;
}

} // namespace collection
