/*
 * Works out an exchange's figures and decides whether it may go ahead, on plain lists of cell
 * texts and without touching a window or the database. A new receipt's lines travel as one packed
 * text in NewReceipt::lines, which packLines writes and unpackLines takes apart again for
 * itemCheck and documentLinesOf. Figures are kept as text and parsed with leadingNumber where a
 * sum needs them. The checks return the first refusal they meet, so their order decides which
 * message the cashier sees. The receipts count from 1 for callers but from 0 inside
 * NewReceiptSet's list.
 */
#include "exchange/exchangerules.h"

#include "collection/linetax.h"
#include "exchange/taxmapping.h"
#include "common/text.h"

namespace exchange {

namespace {

// A line shorter than the wanted column reads as an empty cell, so lines of 13 cells and of 16 can
// go through the same code.
QString cell(const QStringList& l, int c)
{
    return c < l.size() ? l.at(c) : QString();
}

} // namespace

int lineLimit(int kind, bool typeFound, const QVariant& rows)
{
    // The bound works out to 2, so kinds 2, 3 and 4 take this path; -1, for no type chosen, falls
    // through to the next test.
    if (kind >= KindManagedLayout - 1) return 12; // every layout
    if (!typeFound || !rows.isValid() || rows.isNull()) return 12;
    const int n = rows.toInt();
    // A 行数 of 8 gives 8 and one of 0 gives 100; text that is no number converts to 0 and so gives
    // 100 too.
    return n > 0 ? n : 100;
}

bool holdsPackMark(const QString& text)
{
    return text.contains(kLineMark) || text.contains(kCellMark);
}

QString packLines(const QList<QStringList>& lines)
{
    QString out;
    for (const QStringList& l : lines) {
        out += kLineMark;
        for (const QString& c : l) out += c + kCellMark;
    }
    return out;
}

// Undoes packLines: "┓a┃b┃" splits at the line mark into "" and "a┃b┃", and the second piece into
// "a", "b" and "". A mark inside a cell would split it in two, which is what holdsPackMark lets a
// caller test for beforehand.
QList<QStringList> unpackLines(const QString& packed)
{
    QList<QStringList> out;
    const QStringList pieces = packed.split(kLineMark);
    // Starts at 1 because the text begins with a line mark, which leaves an empty piece in front.
    // An empty text gives just that one piece, hence no lines.
    for (int i = 1; i < pieces.size(); ++i) {
        QStringList cells = pieces.at(i).split(kCellMark);
        // Each cell is closed by a mark, so the split leaves one empty piece after the last;
        // without this step a line would grow by a cell at each round trip.
        cells.removeLast();
        out << cells;
    }
    return out;
}

void priceCopiedLine(QStringList& cells, Decimal rate)
{
    while (cells.size() < kLineCols) cells << QString();
    const Decimal q = leadingNumber(cells.at(ColQuantity));
    const collection::LineFigures f = collection::lineFigures(q, leadingNumber(cells.at(ColPrice)), rate);
    cells[ColExTaxPrice] = f.exTaxUnitPrice.toString(6);
    cells[ColExTaxAmount] = f.exTaxAmount.toString(2);
    cells[ColTax] = f.tax.toString(2);
}

// Reads the net unit price that priceCopiedLine wrote, so that must have run on the line before.
// Quantity 3 with unit price 106, net unit price 100 and rate 0.06 gives amount 318.00, net amount
// 300.00 and tax 18.00.
void recountLine(QStringList& cells, Decimal rate)
{
    while (cells.size() < kLineCols) cells << QString();
    const Decimal q = leadingNumber(cells.at(ColQuantity));
    cells[ColAmount] = (q * leadingNumber(cells.at(ColPrice))).round(2).toString(2);
    // The net unit price stays as it was written at the copy.
    const Decimal exTax = q * leadingNumber(cells.at(ColExTaxPrice));
    cells[ColExTaxAmount] = exTax.round(2).toString(2);
    // The tax is taken from the net amount before it is rounded, so the two roundings do not add
    // up.
    cells[ColTax] = (exTax * rate).round(2).toString(2);
}

Decimal columnSum(const QList<QStringList>& lines, int col)
{
    Decimal s;
    for (const QStringList& l : lines) s += leadingNumber(cell(l, col));
    return s;
}

QString positionCaption(int p, int n)
{
    return S("第 %1 份共 %2 份").arg(p).arg(n);
}

bool NewReceiptSet::numberTaken(const QString& number, int except) const
{
    // `except` counts from 1 like the positions, hence i + 1; its default 0 matches no record and
    // leaves none out. The number alone is compared, whatever the book.
    for (int i = 0; i < m_records.size(); ++i)
        if (i + 1 != except && m_records.at(i).number == number) return true;
    return false;
}

Decimal NewReceiptSet::totalAmount() const
{
    Decimal s;
    for (const NewReceipt& r : m_records) s += leadingNumber(r.amount);
    return s;
}

Decimal NewReceiptSet::totalTax() const
{
    Decimal s;
    for (const NewReceipt& r : m_records) s += leadingNumber(r.tax);
    return s;
}

PanelCheck panelRefusal(const NewReceiptSet& set, const QString& book, const QString& number, int lineCount, bool noPrint, int rewriting)
{
    if (!noPrint) return {};
    const QString taken = S("票据编号【") + number + S("】已经被使用，请选择其他票据编号");
    // Record `rewriting` is left out of the search for duplicates, so a receipt can be stored
    // again under the number it already has.
    if (rewriting > 0) {
        if (book.isEmpty()) return {S("请选择新票据的票据簿编号")};
        if (number.isEmpty()) return {S("请选择新票据的票据编号"), true};
        if (set.numberTaken(number, rewriting)) return {taken, true};
        return {};
    }
    if (book.isEmpty()) return {S("请选择票据簿及票据编号")};
    if (number.isEmpty()) return {S("请选择票据簿编号及票据编号"), true};
    if (lineCount == 0) return {S("无新增票据的任何数据")};
    if (set.numberTaken(number)) return {taken, true};
    return {};
}

// Totals both sides per item first, then looks up each old item among the new ones. Old lines of
// 60 and 40 for one item agree with new lines of 30 and 70, even on different receipts; 30 and 60
// are refused. An item found just on the new receipts gets no message here.
QString itemCheck(const QList<QStringList>& oldLines, const NewReceiptSet& set)
{
    QStringList items;
    QList<Decimal> oldTotals;
    for (const QStringList& l : oldLines) {
        const QString item = cell(l, ColItem);
        // Lines without an item are left out, among them the blank line the screen keeps for a
        // receipt that has none.
        if (item.isEmpty()) continue;
        int i = int(items.indexOf(item));
        if (i < 0) {
            items << item;
            oldTotals << Decimal();
            i = int(items.size()) - 1;
        }
        oldTotals[i] += leadingNumber(cell(l, ColAmount));
    }
    QStringList newItems;
    QList<Decimal> newTotals;
    for (const NewReceipt& r : set.records())
        for (const QStringList& l : unpackLines(r.lines)) {
            const QString item = cell(l, ColItem);
            int i = int(newItems.indexOf(item));
            if (i < 0) {
                newItems << item;
                newTotals << Decimal();
                i = int(newItems.size()) - 1;
            }
            newTotals[i] += leadingNumber(cell(l, ColAmount));
        }
    for (int i = 0; i < items.size(); ++i) {
        const int j = int(newItems.indexOf(items.at(i)));
        if (j < 0) return S("新票据中没有找到 ") + items.at(i) + S(" 这个收费项目，请核对!");
        if (newTotals.at(j).round(2) != oldTotals.at(i).round(2)) return items.at(i) + S(" 的新票据金额合计与原票据的金额不符，请核对!");
    }
    return {};
}

ConfirmRefusal confirmationRefusal(const ConfirmCheck& c, const NewReceiptSet& set)
{
    // This comparison is exact, while itemCheck rounds both sides to the cent first.
    if (set.totalAmount() != c.oldTotal) return {S("所换票据金额合计不等于原票据金额，请核对")};
    const QString items = itemCheck(c.oldLines, set);
    if (!items.isEmpty()) return {items};
    if (!c.noPrint) return {};
    // This loop finishes before the next begins, so a missing number on receipt 2 is told before a
    // print-time number on receipt 1.
    for (int r = 1; r <= set.count(); ++r)
        if (set.at(r).number.isEmpty() || set.at(r).book.isEmpty()) return {S("第%1份票据的编号不完整，请核对").arg(r), true};
    const QString printed = S(kNumberedWhenPrinted);
    for (int r = 1; r <= set.count(); ++r) {
        if (set.at(r).book == printed)
            return {S("第%1份票据的票据类型在打印时才生成编号，无需打印时不能使用，请选择其他票据类型或取消“无需打印”").arg(r), true};
        if (set.at(r).number == printed) return {S("第%1份票据还没有选择票据编号，请选择票据编号或取消“无需打印”").arg(r), true};
    }
    if (c.red) {
        if (c.redNumber.isEmpty()) return {S("请选择负票编票据号")};
        // The red sheet clashes just when number and book both agree; the same number in another
        // book passes.
        for (const NewReceipt& r : set.records())
            if (r.number == c.redNumber && r.book == c.redBook) return {S("负票票据与新票据重复，请核对"), true};
    }
    return {};
}

QList<receipts::ReceiptLine> documentLinesOf(const NewReceipt& r)
{
    QList<receipts::ReceiptLine> out;
    for (const QStringList& l : unpackLines(r.lines)) {
        receipts::ReceiptLine d;
        d.项目 = cell(l, ColItem);
        d.摘要 = cell(l, ColSummary);
        d.单位 = cell(l, ColUnit);
        d.数量 = leadingNumber(cell(l, ColQuantity));
        d.单价 = leadingNumber(cell(l, ColPrice));
        d.金额 = leadingNumber(cell(l, ColAmount));
        d.税率 = leadingNumber(cell(l, ColRate));
        d.税额 = leadingNumber(cell(l, ColTax));
        d.科目代号 = cell(l, ColAccount);
        d.应税科目 = cell(l, ColTaxAccount);
        d.收费项目代号 = cell(l, ColFeeItem);
        d.goodsCode = cell(l, ColGoodsCode);
        d.goodsName = cell(l, ColGoodsName);
        d.不含税单价 = leadingNumber(cell(l, ColExTaxPrice));
        d.不含税金额 = leadingNumber(cell(l, ColExTaxAmount));
        out << d;
    }
    return out;
}

// Amounts and quantities keep the sign they have in the old lines. The rate and tax cells are not
// taken over; the screen passes the result to redLines together with the tax data.
QList<CancelledLine> cancelledLinesOf(const QList<QStringList>& oldLines)
{
    QList<CancelledLine> out;
    for (const QStringList& l : oldLines) {
        CancelledLine c;
        c.item = cell(l, ColItem);
        c.summary = cell(l, ColSummary);
        c.unit = cell(l, ColUnit);
        c.quantity = leadingNumber(cell(l, ColQuantity));
        c.unitPrice = leadingNumber(cell(l, ColPrice));
        c.amount = leadingNumber(cell(l, ColAmount));
        c.account = cell(l, ColAccount);
        c.feeItem = cell(l, ColFeeItem);
        out << c;
    }
    return out;
}

} // namespace exchange
