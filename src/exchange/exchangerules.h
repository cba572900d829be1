#pragma once
// The rules of the receipt exchange that need no window: the line limit of a
// receipt type, the packed lines of a new receipt, the figures of a copied or
// re-counted line, the set of new receipts with its paging and totals, and the
// checks made before an exchange is confirmed.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "common/decimal.h"
#include "exchange/reddocument.h"

namespace exchange {

// Kinds of the receipt-type entries of the exchange screen.
enum TypeKind { KindInvoice = 0, KindReceipt = 1, KindManagedLayout = 3, KindLayout = 4 };

// Lines one new receipt may hold: the type's 行数 when above 0, 100 when 0 or
// less, 12 when the type has no row or no 行数, 12 for every layout.
int lineLimit(int kind, bool typeFound, const QVariant& rows);

// Columns of the new receipt's lines grid.
enum LineCol {
    ColItem = 0,
    ColSummary = 1,
    ColUnit = 2,
    ColQuantity = 3,
    ColPrice = 4,
    ColAmount = 5,
    ColRate = 6,
    ColTax = 7,
    ColAccount = 9,
    ColTaxAccount = 10,
    ColFeeItem = 11,
    ColGoodsCode = 12,
    ColGoodsName = 13,
    ColExTaxPrice = 14,
    ColExTaxAmount = 15,
    kLineCols = 16
};

// The marks that pack a receipt's lines into one text; a cell may not hold them.
inline const QChar kLineMark = QChar(0x2513); // ┓
inline const QChar kCellMark = QChar(0x2503); // ┃
bool holdsPackMark(const QString& text);
// Each line: "┓" then every cell followed by "┃"; no lines pack to "".
QString packLines(const QList<QStringList>& lines);
QList<QStringList> unpackLines(const QString& packed);

// A copied line's cells recomputed at the fee item's rate r: net unit price =
// unit price / (1 + r) to six decimals, net amount and tax from it to the cent;
// amount and rate cells stay as copied.
void priceCopiedLine(QStringList& cells, Decimal rate);
// The quantity of a line changed: amount = quantity x unit price, net amount and
// tax from the line's net unit price (kept) to the cent.
void recountLine(QStringList& cells, Decimal rate);

// One new receipt of the set.
struct NewReceipt {
    QString type, book, number, payer, drawer, method, issueDate, collectDate;
    QString amount, tax; // plain sums ("150.5")
    QString address, account, taxNo, remark;
    QString lines; // packed
    qint64 sheetId = 0;
};

// Sum of one column over lines, exact.
Decimal columnSum(const QList<QStringList>& lines, int col);

// "第 p 份共 n 份".
QString positionCaption(int p, int n);

// The new receipts of one exchange, in order, and the position shown (1..n a
// stored receipt, n + 1 the receipt being entered).
class NewReceiptSet {
public:
    int count() const { return int(m_records.size()); }
    const NewReceipt& at(int p) const { return m_records.at(p - 1); } // 1-based
    const QList<NewReceipt>& records() const { return m_records; }
    int position = 1;

    void clear() { m_records.clear(); }
    void append(const NewReceipt& r) { m_records << r; }
    void rewrite(int p, const NewReceipt& r) { m_records[p - 1] = r; }
    void remove(int p) { m_records.removeAt(p - 1); }
    NewReceipt& edit(int p) { return m_records[p - 1]; }

    // Another stored receipt (not `except`) with this number.
    bool numberTaken(const QString& number, int except = 0) const;
    Decimal totalAmount() const;
    Decimal totalTax() const;

private:
    QList<NewReceipt> m_records;
};

// Why the receipt on the panel cannot be appended (or, with `rewriting`, stored
// over record p) in no-print mode; empty when it can. `openSheets` tells the
// screen to open the sheet list.
struct PanelCheck {
    QString message;
    bool openSheets = false;
};
PanelCheck panelRefusal(const NewReceiptSet& set, const QString& book, const QString& number, int lineCount, bool noPrint,
                        int rewriting = 0);

// The per-item check: every item of the old receipt (lines with an item, summed
// per item) must total the same over the new receipts' lines. Message or empty.
QString itemCheck(const QList<QStringList>& oldLines, const NewReceiptSet& set);

// Every check before an exchange is issued, in order: totals, items, and in
// no-print mode every receipt's book and number (a type numbered when it prints has
// none to store), the red number and the red sheet against the new ones.
struct ConfirmCheck {
    Decimal oldTotal;
    QList<QStringList> oldLines;
    bool noPrint = false;
    bool red = false;
    QString redBook, redNumber;
};
struct ConfirmRefusal {
    QString message;
    bool appTitle = false; // shown plain under the application's title, not as the system's note
    bool isEmpty() const { return message.isEmpty(); }
};
ConfirmRefusal confirmationRefusal(const ConfirmCheck& c, const NewReceiptSet& set);
// The number a new receipt shows while its type numbers it when it prints.
inline const char* const kNumberedWhenPrinted = "<自动生成>";

// The lines of a stored new receipt as the store takes them (net figures kept).
QList<receipts::ReceiptLine> documentLinesOf(const NewReceipt& r);
// Old receipt grid lines (项目 … 应税科目, fee item in column 11) as lines to cancel.
QList<CancelledLine> cancelledLinesOf(const QList<QStringList>& oldLines);

} // namespace exchange
