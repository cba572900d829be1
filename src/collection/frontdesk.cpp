/*
 * Keeps the front desk's working state in memory, without touching the database or any widget.
 * FrontDeskState holds the payer's open receivables, which of them are ticked, and the receipt
 * lines the ticks produce; hand-typed lines sit in the same list. Every change to a line goes
 * through the free functions that compute amount and tax, while month summaries are made only when
 * lines() is read. MergeList gathers the payers collected together, and LocateSearch steps through
 * tree nodes that match a keyword.
 */
#include "collection/frontdesk.h"

#include "collection/linetax.h"
#include "common/numberentry.h"

#include <QSet>

#include <algorithm>

namespace collection {

// --- charge months ----------------------------------------------------------

namespace {

// Counts months continuously, so neighbours differ by 1 across a year's end too: 202312 gives
// 24288 and 202401 gives 24289. Expects a text that isValidMonth accepts.
int monthNumber(const QString& m)
{
    return m.left(4).toInt() * 12 + m.mid(4, 2).toInt();
}

QString runText(const QString& first, const QString& last)
{
    return first == last ? first : first + QLatin1Char('-') + last;
}

} // namespace

bool isValidMonth(const QString& month)
{
    if (month.size() != 6) return false;
    // isDigit alone also accepts digits of other scripts, such as full-width ones; the limit of
    // 127 leaves only 0 to 9.
    for (QChar c : month)
        if (!c.isDigit() || c.unicode() > 127) return false;
    const int year = month.left(4).toInt();
    const int mon = month.mid(4, 2).toInt();
    return year >= 1 && mon >= 1 && mon <= 12;
}

QString mergeMonthRun(const QStringList& months, int& index)
{
    // Reads one run starting at `index` and leaves `index` on the last entry used, so that the
    // caller's ++ moves to the next run. With 202311, 202312, 202401, 202403 and index 0 it
    // returns 202311-202401 and sets index to 2. An index out of range gives an empty text.
    const int s = index;
    if (s < 0 || s >= months.size()) return {};
    const QString first = months.at(s);
    if (!isValidMonth(first)) return first;
    QString last = first;
    for (int i = s + 1; i < months.size(); ++i) {
        const QString m = months.at(i);
        // A text that names no month ends the run as a gap would; the caller takes it alone.
        const int d = isValidMonth(m) ? monthNumber(m) - monthNumber(last) : -1;
        if (d == 1) {
            last = m;
            continue;
        }
        // A repeated month stays inside the run without lengthening it. An earlier month gives a
        // negative difference and ends the run, so the input should be in ascending order.
        if (d == 0) continue;
        index = i - 1;
        return runText(first, last);
    }
    index = months.size() - 1;
    return runText(first, last);
}

QString monthSummary(const QStringList& months)
{
    QStringList parts;
    // The loop variable is also moved on by mergeMonthRun. The months of the example there become
    // 202311-202401,202403.
    for (int i = 0; i < months.size(); ++i) parts << mergeMonthRun(months, i);
    return parts.join(QLatin1Char(','));
}

// --- receipt lines ----------------------------------------------------------------

void recomputeLine(receipts::ReceiptLine& l)
{
    // Quantity, unit price and rate lead here; an amount typed before is overwritten.
    const LineFigures f = lineFigures(l.数量, l.单价, l.税率);
    l.金额 = f.amount;
    l.不含税单价 = f.exTaxUnitPrice;
    l.不含税金额 = f.exTaxAmount;
    l.税额 = f.tax;
}

void recomputeFromAmount(receipts::ReceiptLine& l)
{
    // The amount leads here, and quantity and unit price stay as they are. The net amount is the
    // remainder after tax, so net and tax always add up to the amount. A unit price of 106 at rate
    // 0.06 gives 100 without tax.
    l.税额 = containedTax(l.金额, l.税率);
    l.不含税金额 = l.金额 - l.税额;
    l.不含税单价 = l.单价 / (Decimal(1) + l.税率);
}

void retaxLine(receipts::ReceiptLine& l)
{
    // A daily line is always quantity times price. A hand line is recomputed that way only if its
    // figures already agree; otherwise the typed amount is kept. With 3 at 33.33 and an amount of
    // 100.00, the product is 99.99, so the amount stays 100.00 and only the tax is split anew.
    if (!l.非日常 || (!l.单价.isZero() && (l.数量 * l.单价).round(2) == l.金额))
        recomputeLine(l);
    else
        recomputeFromAmount(l);
}

LineTax lineTaxOf(const FeeItemTax* item)
{
    LineTax t;
    // No tax entry gives a default LineTax rather than an error.
    if (!item) return t;
    t.rate = item->rate();
    t.taxAccount = item->taxAccount;
    t.goodsCode = item->goodsCode;
    t.goodsName = item->goodsName;
    return t;
}

void applyTax(receipts::ReceiptLine& l, const LineTax& tax)
{
    l.税率 = tax.rate;
    l.应税科目 = tax.taxAccount;
    l.goodsCode = tax.goodsCode;
    l.goodsName = tax.goodsName;
}

QString rateText(const Decimal& rate)
{
    // Trailing zeros go, but two decimals remain: 0.060000 becomes 0.06, 0.100000 becomes 0.10,
    // and 0.065000 becomes 0.065.
    QString t = rate.toString(6);
    while (t.endsWith(QLatin1Char('0')) && t.size() - t.indexOf(QLatin1Char('.')) > 3) t.chop(1);
    return t;
}

QString quantityText(const Decimal& q)
{
    return q.toPlainString();
}

ReceiptTotals totalsOf(const QList<DeskLine>& lines)
{
    ReceiptTotals t;
    for (const DeskLine& l : lines) {
        t.total += l.line.金额;
        t.tax += l.line.税额;
    }
    // Taken by subtraction, so the three totals agree with each other.
    t.net = t.total - t.tax;
    return t;
}

bool showsFigures(const DeskLine& l)
{
    return l.daily() || l.hasItem() || !l.line.数量.isZero() || !l.line.单价.isZero() || !l.line.金额.isZero();
}

QString handLinesRefusal(const QList<DeskLine>& lines)
{
    // Returns the first problem found, or an empty text if there is none. Blank and daily lines
    // are passed over but still counted, so the number told is the line's place in the whole list.
    for (int i = 0; i < lines.size(); ++i) {
        const DeskLine& l = lines.at(i);
        if (l.daily() || l.isBlank()) continue;
        if (!l.hasItem()) return QStringLiteral("第%1行没有选择收费项目，请选择收费项目或删除该行").arg(i + 1);
        if (l.line.金额.isZero()) return QStringLiteral("第%1行没有输入金额").arg(i + 1);
    }
    return {};
}

// --- the state ----------------------------------------------------------------

void FrontDeskState::load(const Payer& payer, const QList<OpenReceivable>& rows)
{
    // m_ticked and m_onLine run parallel to m_rows, and m_summaryStale parallel to m_lines; each
    // pair has to change together. The receipt choice and the tax lookup are not reset by a new
    // payer.
    m_payer = payer;
    m_rows = rows;
    m_ticked = QList<bool>(rows.size(), false);
    m_onLine = QList<bool>(rows.size(), false);
    m_lines.clear();
    m_summaryStale.clear();
    m_total = Decimal();
}

void FrontDeskState::clear()
{
    load(Payer(), {});
}

::Outcome FrontDeskState::toggle(int row)
{
    return isTicked(row) ? untick(row) : tick(row);
}

::Outcome FrontDeskState::tick(int row)
{
    if (row < 0 || row >= m_rows.size() || m_ticked.at(row)) return {};
    m_daily = true;
    const OpenReceivable& r = m_rows.at(row);
    // Without a recorded receipt a tick only marks the row and adds to the total; no line is made.
    if (m_choice.recordsReceipt) {
        int line = findLine(r);
        if (line < 0) {
            // Checked before the row is marked, so a refused row stays unticked and the total is
            // unchanged. Hand-typed lines count towards the limit as well.
            if (m_lines.size() >= m_choice.maxLines)
                return {false, QStringLiteral("您所选发票只能输入%1个收费项目").arg(m_choice.maxLines)};
            DeskLine l;
            l.line.收费项目代号 = r.itemCode;
            l.line.项目 = itemText(m_payer.kind, r);
            l.line.科目代号 = r.account;
            l.line.单价 = r.amount;
            if (m_taxOf) applyTax(l.line, m_taxOf(r.itemCode));
            m_lines << l;
            m_summaryStale << true;
            line = int(m_lines.size()) - 1;
        }
        DeskLine& l = m_lines[line];
        // The rows are kept sorted, whatever the order of ticking, so the summary reads the months
        // in list order and untick can find a row by binary search. The quantity is the number of
        // rows: two months at 500 make quantity 2 at unit price 500.
        l.rows.insert(std::lower_bound(l.rows.begin(), l.rows.end(), row), row);
        l.line.数量 = Decimal(int(l.rows.size()));
        recomputeLine(l.line);
        m_summaryStale[line] = true;
        m_onLine[row] = true;
    }
    m_ticked[row] = true;
    m_total += r.amount;
    return {true, {}};
}

::Outcome FrontDeskState::untick(int row)
{
    if (row < 0 || row >= m_rows.size() || !m_ticked.at(row)) return {};
    m_daily = true;
    // Has to be asked before m_onLine is cleared below, because lineOf answers -1 for a row that
    // is on no line.
    const int line = lineOf(row);
    const OpenReceivable& r = m_rows.at(row);
    m_ticked[row] = false;
    m_onLine[row] = false;
    m_total -= r.amount;
    if (line >= 0) {
        DeskLine& l = m_lines[line];
        l.rows.erase(std::lower_bound(l.rows.begin(), l.rows.end(), row));
        l.line.数量 = Decimal(int(l.rows.size()));
        recomputeLine(l.line);
        m_summaryStale[line] = true;
        // A daily line lives only as long as it has rows. Its stale flag goes with it, or the
        // flags of all later lines would shift.
        if (l.rows.isEmpty()) {
            m_lines.removeAt(line);
            m_summaryStale.removeAt(line);
        }
    }
    return {true, {}};
}

::Outcome FrontDeskState::tickDue(const QString& currentMonth)
{
    // Every due row is tried: a row refused by the line limit stays unticked, and a
    // later one that joins a line already made is still ticked. The first refusal is told.
    ::Outcome first{true, {}};
    for (int i = 0; i < m_rows.size(); ++i) {
        // Months are compared as text, which matches time order for the six-digit form. An empty
        // month sorts first and therefore counts as due.
        if (m_ticked.at(i) || m_rows.at(i).month > currentMonth) continue;
        const ::Outcome o = tick(i);
        if (!o.ok && first.ok) first = o;
    }
    return first;
}

void FrontDeskState::untickAll()
{
    // Goes through untick row by row, so that lines and total follow.
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_ticked.at(i)) untick(i);
}

QList<int> FrontDeskState::tickedRows() const
{
    QList<int> out;
    for (int i = 0; i < m_ticked.size(); ++i)
        if (m_ticked.at(i)) out << i;
    return out;
}

QList<qint64> FrontDeskState::tickedIds() const
{
    QList<qint64> out;
    for (int i : tickedRows()) out << m_rows.at(i).id;
    return out;
}

QStringList FrontDeskState::tickedPayerKeys() const
{
    // Each payer appears once, in the order of its first ticked row.
    QStringList out;
    for (int i : tickedRows())
        if (!out.contains(m_rows.at(i).payerKey)) out << m_rows.at(i).payerKey;
    return out;
}

Decimal FrontDeskState::linesTotal() const
{
    // Includes hand-typed lines, whereas m_total follows only the ticked receivables; the two can
    // differ.
    return totalsOf(m_lines).total;
}

int FrontDeskState::addHandLine(bool limited, QString* message)
{
    // With the limit on, -1 comes back in two cases: the receipt is full, which is told in
    // `message`, or the last line is still a blank hand line, which is silent. Otherwise the
    // result is the new line's index.
    if (limited) {
        if (m_lines.size() >= m_choice.maxLines) {
            if (message) *message = QStringLiteral("税控发票只能输入%1行数据").arg(m_choice.maxLines);
            return -1;
        }
        if (!m_lines.isEmpty() && m_lines.last().isBlank() && !m_lines.last().daily()) return -1;
    }
    DeskLine l;
    l.line.非日常 = true;
    // A fresh line's figures without tax are 0 until the cashier types a figure.
    l.line.不含税单价 = Decimal();
    l.line.不含税金额 = Decimal();
    m_lines << l;
    m_summaryStale << false;
    return int(m_lines.size()) - 1;
}

void FrontDeskState::setHandItem(int line, const QString& code, const QString& name, const QString& account)
{
    if (line < 0 || line >= m_lines.size() || m_lines.at(line).daily()) return;
    receipts::ReceiptLine& l = m_lines[line].line;
    l.收费项目代号 = code;
    l.项目 = name;
    l.科目代号 = account;
    // Without a lookup the default LineTax is applied, which also removes the tax data of the item
    // chosen before.
    applyTax(l, m_taxOf ? m_taxOf(code) : LineTax());
    retaxLine(l);
}

QString FrontDeskState::setHandCell(int line, int column, const QString& text)
{
    if (line < 0 || line >= m_lines.size() || m_lines.at(line).daily()) return {};
    receipts::ReceiptLine& l = m_lines[line].line;
    switch (column) {
    case 1: l.摘要 = text; return {};
    case 2: l.单位 = text; return {};
    default: break;
    }
    if (column < 3 || column > 5) return {};
    const QString t = text.trimmed();
    // An emptied cell counts as 0. Each check below returns before the line is changed, so a
    // refused entry leaves the old figures standing; an empty result means no objection.
    const std::optional<Decimal> v = t.isEmpty() ? std::optional<Decimal>(Decimal()) : Decimal::parse(t);
    if (!v) return column == 3 ? QStringLiteral("数量只能输入数字") : QStringLiteral("只能输入金额");
    const QString what = column == 3 ? QStringLiteral("数量") : column == 4 ? QStringLiteral("单价") : QStringLiteral("金额");
    // A line typed by hand charges something besides the ticked receivables: it never
    // takes money off them, and the amount is kept to the cent as the receipt stores it.
    if (v->isNegative()) return what + QStringLiteral("不能为负数");
    const QString refusal = column == 5 ? centsRefusal(what, *v) : numberColumnRefusal(what, *v, NumberColumn::Dec);
    if (!refusal.isEmpty()) return refusal;
    if (column == 3) {
        l.数量 = *v;
        recomputeLine(l);
    } else if (column == 4) {
        l.单价 = *v;
        recomputeLine(l);
    } else {
        // The typed amount holds only until quantity or unit price is typed again, since those
        // recompute it.
        l.金额 = *v;
        recomputeFromAmount(l);
    }
    return {};
}

QString FrontDeskState::removeHandLine(int line)
{
    if (line < 0 || line >= m_lines.size()) return {};
    if (m_lines.at(line).daily()) return QStringLiteral("日常收费项目，不能删除数据");
    // A hand line holds no receivables, so neither ticks nor m_total need adjusting.
    m_lines.removeAt(line);
    m_summaryStale.removeAt(line);
    return {};
}

void FrontDeskState::refreshTax()
{
    for (DeskLine& l : m_lines) {
        // A line without an item has no code to look up and keeps its figures.
        if (!l.hasItem()) continue;
        applyTax(l.line, m_taxOf ? m_taxOf(l.line.收费项目代号) : LineTax());
        retaxLine(l.line);
    }
}

int FrontDeskState::findLine(const OpenReceivable& r) const
{
    for (int i = 0; i < m_lines.size(); ++i) {
        const DeskLine& l = m_lines.at(i);
        // Item code and unit price together identify a daily line. Rows of one item at 500 and at
        // 480 therefore make two lines, because a line has a single unit price.
        if (l.daily() && l.line.收费项目代号 == r.itemCode && l.line.单价 == r.amount) return i;
    }
    return -1;
}

int FrontDeskState::lineOf(int row) const
{
    // The line is searched for each time instead of being remembered, so removing another line
    // cannot leave a wrong index behind.
    if (row < 0 || row >= m_rows.size() || !m_onLine.at(row)) return -1;
    return findLine(m_rows.at(row));
}

void FrontDeskState::clearLines()
{
    m_lines.clear();
    m_summaryStale.clear();
    // The ticks and m_total stay. With the marks cleared, a later untick finds no line and adjusts
    // only the total.
    for (bool& b : m_onLine) b = false;
}

// Summaries are made when the lines are read, so that ticking many rows at once
// stays linear.
const QList<DeskLine>& FrontDeskState::lines() const
{
    for (int i = 0; i < m_lines.size(); ++i) {
        // The summary of a hand line is what the cashier typed, so it is never overwritten here.
        if (!m_summaryStale.at(i) || !m_lines.at(i).daily()) continue;
        QStringList months;
        for (int row : m_lines.at(i).rows)
            if (!m_rows.at(row).month.isEmpty()) months << m_rows.at(row).month;
        m_lines[i].line.摘要 = monthSummary(months);
        m_summaryStale[i] = false;
    }
    return m_lines;
}

// --- merged collection ------------------------------------------------------------

void MergeList::open(PayerKind kind, const QList<MergeEntry>& first)
{
    m_open = true;
    m_kind = kind;
    // An opening without a payer chosen lists its blank entry; it names no payer.
    m_entries = first;
}

bool MergeList::add(const MergeEntry& e, QString* message)
{
    // A household may be listed twice; its receivables are loaded once all the same.
    for (const MergeEntry& x : m_entries) {
        if (m_kind == PayerKind::Household) break;
        if (x.key != e.key) continue;
        if (message)
            *message = m_kind == PayerKind::ParkingRegistration ? QStringLiteral("列表中已存在相同的车位登记信息，请重新选择")
                                                                : QStringLiteral("列表中已存在相同的合同信息，请重新选择");
        return false;
    }
    m_entries << e;
    return true;
}

void MergeList::remove(int index)
{
    if (index >= 0 && index < m_entries.size()) m_entries.removeAt(index);
}

QStringList MergeList::keys() const
{
    QStringList out;
    // Blank keys and repeats are left out, so there may be fewer keys than entries.
    for (const MergeEntry& e : m_entries)
        if (!e.key.trimmed().isEmpty() && !out.contains(e.key)) out << e.key;
    return out;
}

// --- locating -----------------------------------------------------------------------

LocateSearch::Step LocateSearch::next(const QStringList& nodeTexts, const QString& keyword)
{
    // Positions count from 1, and 0 means none. With matches at 2 and 5, the first call finds 2,
    // the second finds 5 and un-marks 2, the third un-marks 5 and reports the end, and the fourth
    // starts again at 2. A blank keyword changes nothing.
    Step s;
    const QString k = keyword.trimmed();
    if (k.isEmpty()) return s;
    for (int i = 0; i < nodeTexts.size(); ++i)
        if (nodeTexts.at(i).contains(k, Qt::CaseSensitive)) s.matches << i + 1;
    // A hit the tree no longer has (fewer nodes since) is not un-marked.
    const int held = m_position >= 1 && m_position <= nodeTexts.size() ? m_position : 0;
    const int from = m_stepping ? m_position : 0;
    for (int p : s.matches)
        if (p > from) {
            s.found = p;
            break;
        }
    if (s.found) {
        if (m_stepping) s.unmark = held;
        m_stepping = true;
        m_position = s.found;
        return s;
    }
    // A position left from an earlier hit means the search has run out; 0 means that nothing was
    // found at all.
    if (m_position != 0) {
        s.unmark = held;
        s.finished = true;
        s.message = QStringLiteral("查询结束！");
    } else {
        s.message = QStringLiteral("未能定位到您所查询的客户信息！");
    }
    m_position = 0;
    m_stepping = false;
    return s;
}

QString LocateSearch::caption() const
{
    return m_stepping ? QStringLiteral("下一个") : QStringLiteral("查询");
}

} // namespace collection
