/*
 * Builds the rows of a settlement and, from each row's action, the receipt or refund line that
 * goes with it. The two add methods append a row first and then pass its index on, because the
 * private append methods read the line's amount, item and code back from that row. A hand edit
 * recomputes the row and updates, removes or creates its line, finding it by row index. Lines hold
 * that index, so rows must not be removed or reordered while lines exist.
 */
#include "ending/settlementsheet.h"

namespace ending::settlement {

namespace {

// An invalid date gives an empty string, so a period text then lacks that side.
QString isoText(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

QString ReceiptEntry::accountText() const
{
    // Without this test an entry with no account would show as a lone space.
    if (line.科目代号.isEmpty() && accountName.isEmpty()) return QString();
    return line.科目代号 + QLatin1Char(' ') + accountName;
}

// The pointer refers into the caller's list, so it is good only while that list lives unchanged.
const FeeItemAccount* accountOf(const QList<FeeItemAccount>& accounts, const QString& itemCode)
{
    for (const FeeItemAccount& a : accounts)
        if (a.DH == itemCode) return &a;
    return nullptr;
}

void Worksheet::appendReceiptLine(int row, const QString& summary, const QList<FeeItemAccount>& accounts)
{
    // The row must already be in the list; the index is not checked here.
    const SheetRow& r = rows.at(row);
    ReceiptEntry e;
    e.row = row;
    e.line.项目 = r.itemName;
    e.line.摘要 = summary;
    e.line.金额 = r.difference;
    e.line.收费项目代号 = r.itemCode;
    e.line.非日常 = true;
    // The settlement's lines carry their amount alone.
    e.line.hasQuantities = false;
    e.line.hasRate = false;
    e.line.hasTax = false;
    // An item with no account still gets its line, with account code and name left empty.
    if (const FeeItemAccount* a = accountOf(accounts, r.itemCode)) {
        e.line.科目代号 = a->对应科目;
        e.accountName = a->科目名称;
    }
    receipt << e;
    // Stays set when an edit later removes the line; only clear() resets it.
    receiptMark = true;
}

void Worksheet::appendRefundLine(int row, const QString& summary, const QList<FeeItemAccount>& accounts)
{
    const SheetRow& r = rows.at(row);
    RefundLine l;
    l.row = row;
    l.summary = summary;
    // The sign is kept as computed, not turned positive.
    l.amount = r.difference;
    l.itemCode = r.itemCode;
    if (const FeeItemAccount* a = accountOf(accounts, r.itemCode)) {
        l.accountCode = a->对应科目;
        l.accountName = a->科目名称;
    }
    refund << l;
    refundMark = true;
}

void Worksheet::addPeriodRow(qint64 periodId, const QString& itemCode, const QString& itemName, const QDate& start, const QDate& end,
                             const QDate& settledTo, const PeriodFigures& f, const QList<FeeItemAccount>& accounts)
{
    SheetRow r;
    r.key = periodId;
    r.itemCode = itemCode;
    r.itemName = itemName;
    r.periodText = isoText(start) + QStringLiteral("至") + isoText(settledTo);
    r.due = f.due;
    r.dueText = f.due.toString(2);
    r.billed = f.billed;
    r.collected = f.collected;
    r.difference = f.difference;
    r.action = f.action;
    rows << r;
    // Taken after the append, so it is the new row's own index.
    const int row = int(rows.size()) - 1;
    const QString span = isoText(start) + QStringLiteral("至") + isoText(end);
    // Any other action leaves the row without a line.
    if (r.action == Action::MakeUp)
        appendReceiptLine(row, QStringLiteral("补收") + span + QStringLiteral("收费时段的") + itemName + QStringLiteral("款"), accounts);
    else if (r.action == Action::Refund)
        appendRefundLine(row, QStringLiteral("退") + span + QStringLiteral("收费时段多收的") + itemName + QStringLiteral("款"), accounts);
}

void Worksheet::addCommissionRow(qint64 receivableId, const QString& itemCode, const QString& itemName, const QString& chargeMonth,
                                 const CommissionFigures& f, const QList<FeeItemAccount>& accounts)
{
    SheetRow r;
    // This flag keeps the row out of hand editing.
    r.commission = true;
    r.key = receivableId;
    r.itemCode = itemCode;
    r.itemName = itemName;
    r.periodText = QStringLiteral("提成应收账：") + chargeMonth;
    r.due = f.due;
    r.dueText = f.due.toString(2);
    r.billed = f.billed;
    r.collected = f.collected;
    r.difference = f.difference;
    r.action = f.action;
    rows << r;
    const int row = int(rows.size()) - 1;
    if (r.action == Action::MakeUp)
        appendReceiptLine(row, QStringLiteral("提成应收账，补收") + chargeMonth + QStringLiteral("的") + itemName + QStringLiteral("款"),
                          accounts);
    else if (r.action == Action::Refund)
        appendRefundLine(row, QStringLiteral("提成应收账，退") + chargeMonth + QStringLiteral("的") + itemName + QStringLiteral("款"),
                         accounts);
}

bool Worksheet::editable(int row) const
{
    // The range test comes first, since rows.at() below needs a valid index.
    if (row < 0 || row >= rows.size() || claimSaved) return false;
    const SheetRow& r = rows.at(row);
    return !r.commission && !r.done;
}

// Returns a position in the receipt list, not a row index; removing an earlier line makes it
// stale.
int Worksheet::receiptLineOf(int row) const
{
    for (int i = 0; i < receipt.size(); ++i)
        if (receipt.at(i).row == row) return i;
    return -1;
}

int Worksheet::refundLineOf(int row) const
{
    for (int i = 0; i < refund.size(); ++i)
        if (refund.at(i).row == row) return i;
    return -1;
}

bool Worksheet::editDue(int row, const Decimal& due, const QList<FeeItemAccount>& accounts)
{
    if (!editable(row)) return false;
    SheetRow& r = rows[row];
    // Kept before the action is overwritten, to tell a changed amount from a changed kind of line.
    const Action previous = r.action;
    r.due = due;
    r.dueText = due.toPlainString();
    // Rounded before the action is chosen: due 100.004 against collected 100.00 gives 0.00, while
    // the due itself keeps its decimals.
    r.difference = (due - r.collected).round(2);
    r.action = actionOf(r.difference);
    // Both positions are read before any removal. Each list loses a line only when its branch
    // below will not use the position, so the one used still holds.
    const int receiptLine = receiptLineOf(row);
    const int refundLine = refundLineOf(row);
    if (receiptLine >= 0 && r.action != Action::MakeUp) receipt.removeAt(receiptLine);
    if (refundLine >= 0 && r.action != Action::Refund) refund.removeAt(refundLine);
    const QString name = r.itemName;
    if (r.action == Action::MakeUp) {
        // Same kind as before: only the amount changes, and summary and account stay. With 100
        // collected, moving the due from 150 to 130 turns 50 into 30 on the same line.
        if (receiptLine >= 0 && previous == Action::MakeUp)
            receipt[receiptLine].line.金额 = r.difference;
        else
            appendReceiptLine(row, QStringLiteral("补收") + r.periodText + QStringLiteral("收费时段的") + name + QStringLiteral("款"),
                              accounts);
    } else if (r.action == Action::Refund) {
        // With 100 collected, a due cut from 150 to 80 gives -20: the receipt line has gone above,
        // and a new refund line is appended here.
        if (refundLine >= 0 && previous == Action::Refund)
            refund[refundLine].amount = r.difference;
        else
            appendRefundLine(row, QStringLiteral("退") + r.periodText + QStringLiteral("收费时段多收的") + name + QStringLiteral("款"),
                             accounts);
    }
    return true;
}

int Worksheet::nextEditableRow(int row) const
{
    // Passing -1 asks about the first row.
    const int next = row + 1;
    if (next < rows.size() && !rows.at(next).commission) return next;
    return -1;
}

Decimal Worksheet::refundTotal() const
{
    // Amounts add up with their signs, so -20.00 and -5.50 give -25.50.
    Decimal s;
    for (const RefundLine& l : refund) s += l.amount;
    return s;
}

} // namespace ending::settlement
