#pragma once
// The state of the cashier's collection screen without its window: the payer, the
// open receivables loaded for it with their ticks, the running total, the receipt
// choice and the receipt lines the ticks make, the merged-collection list and the
// locate bar's search. The screen only shows this state and forwards clicks; the
// receipt half reads the ticked rows, the lines and the payer links from here.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "collection/openreceivables.h"
#include "common/decimal.h"
#include "common/outcome.h"
#include "receipts/receiptdata.h"

namespace collection {

// --- charge months ----------------------------------------------------------

// True for "YYYYMM" text naming a calendar month (year 1..9999, month 1..12).
bool isValidMonth(const QString& month);
// The run of consecutive months that starts at index: one month, or "first-last";
// index moves to the last month the result covers. An invalid month is returned alone.
QString mergeMonthRun(const QStringList& months, int& index);
// Every month of a receipt line in runs, joined with ",": 202401, 202402, 202403,
// 202405 give "202401-202403,202405".
QString monthSummary(const QStringList& months);

// --- payers -----------------------------------------------------------------

enum class PayerType { Merchant, Household, Parking };

// The payer the open receivables belong to. Kind and keys are what was loaded;
// the fields below are what the header frame and the receipt show.
struct Payer {
    PayerKind kind = PayerKind::Contract;
    QStringList keys;    // contract numbers, household keys, registration or space ids
    QString name;        // the receipt's payer (Text5(0))
    QString parkingKind; // "登记" or "产权" for a parking payer
    bool isEmpty() const { return keys.isEmpty(); }
};

// --- the receipt ------------------------------------------------------------

// The tax settings of one fee item at the chosen office, as a receipt line takes them.
struct LineTax {
    Decimal rate;       // a fraction kept as given: 0.06 for 6 %, 0.015 for 1.5 %
    QString taxAccount; // 应税科目
    QString goodsCode;  // the tax device's goods code (SKDH)
    QString goodsName;  // SKXM
};

// One line of the cashier's receipt: the receipt line as the store takes it, and the
// open-receivables grid rows a daily line was made from (grid order). A daily line
// holds every ticked receivable of one fee item and one amount; a line entered by hand
// holds none. 项目 is kept as the open-receivables grid shows it, or the item's name.
// Amounts include tax; the tax and the figures without tax follow quantity, unit price
// and rate (recomputeLine), and the desk always works the figures without tax out.
struct DeskLine {
    receipts::ReceiptLine line; // its receivables stay empty: the confirmation takes them from the rows
    QList<int> rows;
    bool daily() const { return !line.非日常; }
    bool hasItem() const { return !line.收费项目代号.isEmpty(); }
    bool isBlank() const { return line.收费项目代号.isEmpty() && line.金额.isZero() && line.摘要.isEmpty() && line.单位.isEmpty(); }
};

// The figures without tax of a line, 0 while none are worked out.
inline Decimal netUnitPriceOf(const receipts::ReceiptLine& l)
{
    return l.不含税单价.value_or(Decimal());
}
inline Decimal netAmountOf(const receipts::ReceiptLine& l)
{
    return l.不含税金额.value_or(Decimal());
}

struct FeeItemTax;
// The tax settings a line takes from a fee item; none (rate 0) for an unknown item.
LineTax lineTaxOf(const FeeItemTax* item);
// A fee item's tax settings on a line: its rate, taxable account and goods code and name.
void applyTax(receipts::ReceiptLine& l, const LineTax& tax);

// Amount (quantity x unit price), unit price and amount without tax, and tax of a line:
// net unit = unit price / (1 + rate) to six places; net amount = quantity x net unit and
// tax = rate x quantity x net unit, to two places.
void recomputeLine(receipts::ReceiptLine& l);
// Tax and net amount of a line whose amount was typed: tax = amount x rate / (1 + rate).
void recomputeFromAmount(receipts::ReceiptLine& l);
// The figures of a line whose tax settings changed (another item, the office's invoicing
// items read again): from its quantity and unit price while its amount is theirs, else
// from the amount the cashier typed, which is kept.
void retaxLine(receipts::ReceiptLine& l);
// A rate as the line grid shows it: two places at least, more when the rate has them
// (0.06, 0.015).
QString rateText(const Decimal& rate);
// A quantity without trailing zeros (3, 2.5).
QString quantityText(const Decimal& q);

struct ReceiptTotals {
    Decimal total; // 合计: the lines' amounts
    Decimal tax;   // 合计税额
    Decimal net;   // 合计收入 = 合计 - 合计税额
};
ReceiptTotals totalsOf(const QList<DeskLine>& lines);

// Whether a line's figure cells (quantity, unit price, amount) show figures: a line made
// from receivables, or a hand line with an item or a figure typed, does; a fresh hand
// line does not. Closing the other-items strip asks to save only when the first line
// shows its amount.
bool showsFigures(const DeskLine& l);

// The first line the cashier must still mend before an other-items receipt is
// stored: an amount without an item, or an item without an amount; empty when
// every line can be stored. Blank lines are left out of the receipt.
QString handLinesRefusal(const QList<DeskLine>& lines);

// "不记录票据信息" collects without a receipt record: ticks make no lines.
struct ReceiptChoice {
    bool recordsReceipt = true;
    int maxLines = 200;
};


class FrontDeskState {
public:
    // A new payer: its rows, all unticked; the lines and the total start empty.
    void load(const Payer& payer, const QList<OpenReceivable>& rows);
    // Forgets payer, rows, lines and total (a payer or payer-type change).
    void clear();

    const Payer& payer() const { return m_payer; }
    const QList<OpenReceivable>& rows() const { return m_rows; }
    bool isTicked(int row) const { return row >= 0 && row < m_ticked.size() && m_ticked.at(row); }

    ReceiptChoice receiptChoice() const { return m_choice; }
    void setReceiptChoice(const ReceiptChoice& c) { m_choice = c; }

    // Tick or untick one row (the grid click). A tick under a receipt type makes or
    // extends its receipt line and is refused when the receipt would take more lines
    // than the receipt type holds; an untick always takes the row off its line.
    // Ok when the row changed; else the message says why not, for the cashier.
    ::Outcome toggle(int row);
    ::Outcome tick(int row);
    ::Outcome untick(int row);
    // Ticks every unticked row due by currentMonth; stops at the first refusal.
    ::Outcome tickDue(const QString& currentMonth);
    void untickAll();

    QList<int> tickedRows() const;
    QList<qint64> tickedIds() const;
    // Each payer the ticked rows are billed to, once, in grid order: a merged receipt
    // is linked to every contract or household it collects for.
    QStringList tickedPayerKeys() const;
    Decimal tickedTotal() const { return m_total; }
    QString tickedTotalText() const { return m_total.toString(2); }

    // The lines with their summaries brought up to date, in grid order.
    const QList<DeskLine>& lines() const;
    Decimal linesTotal() const;
    ReceiptTotals totals() const { return totalsOf(lines()); }
    // The line that holds a ticked row, or -1.
    int lineOf(int row) const;
    void clearLines();

    // The tax settings a tick gives its new line (the office's fee items); a fee
    // item without settings has rate 0.
    void setTaxLookup(std::function<LineTax(const QString& itemCode)> lookup) { m_taxOf = std::move(lookup); }

    // Lines entered by hand. "增行" keeps to the receipt type's line count and adds
    // nothing while the last line is still blank (limited); the other-items strip adds
    // without limit. Returns the new line, or -1 with the refusal in *message.
    int addHandLine(bool limited, QString* message = nullptr);
    // The fee item of a hand line: name, code, account and tax; the figures follow
    // (retaxLine: an amount typed is kept).
    void setHandItem(int line, const QString& code, const QString& name, const QString& account);
    // A typed cell of a hand line: 1 summary, 2 unit, 3 quantity, 4 unit price,
    // 5 amount. A number that cannot be read leaves the line as it was and gives
    // the message to show.
    QString setHandCell(int line, int column, const QString& text);
    // Removes a hand line; a daily line is refused with the message to show.
    QString removeHandLine(int line);
    // Every tax setting looked up again (after the office's invoicing items changed).
    void refreshTax();

    bool dailyCollectionInProgress() const { return m_daily; }
    void setDailyCollectionInProgress(bool on) { m_daily = on; }

private:
    int findLine(const OpenReceivable& r) const;

    Payer m_payer;
    QList<OpenReceivable> m_rows;
    QList<bool> m_ticked;
    QList<bool> m_onLine;
    mutable QList<DeskLine> m_lines;
    mutable QList<bool> m_summaryStale;
    std::function<LineTax(const QString&)> m_taxOf;
    ReceiptChoice m_choice;
    Decimal m_total;
    bool m_daily = false;
};

// --- merged collection --------------------------------------------------------

// The list of payers gathered for one receipt (contracts or households, or parking
// registrations). Entries with equal keys count once when loading; an entry with a
// blank key (the panel opened with no payer chosen) is listed and names no payer.
struct MergeEntry {
    QString text;
    QString key;
};

class MergeList {
public:
    void open(PayerKind kind, const QList<MergeEntry>& first);
    void close() { m_open = false; }
    bool isOpen() const { return m_open; }
    PayerKind kind() const { return m_kind; }
    // False with a message when the key is already listed and duplicates are refused.
    bool add(const MergeEntry& e, QString* message = nullptr);
    void remove(int index);
    const QList<MergeEntry>& entries() const { return m_entries; }
    QStringList keys() const;

private:
    bool m_open = false;
    PayerKind m_kind = PayerKind::ContractMerge;
    QList<MergeEntry> m_entries;
};

// --- locating a payer ---------------------------------------------------------

// The locate bar's name search over a tree's node texts in the order the nodes were
// added: "查询" starts at the first node, "下一个" goes on after the current hit.
// Positions count from 1; 0 means no current hit.
class LocateSearch {
public:
    struct Step {
        int found = 0;         // position of the new hit, 0 when none
        int unmark = 0;        // position to un-mark, 0 when none
        QList<int> matches;    // every position whose text contains the keyword
        bool finished = false; // "查询结束！": the matches turn white
        QString message;       // "查询结束！" or "未能定位到您所查询的客户信息！"
    };
    Step next(const QStringList& nodeTexts, const QString& keyword);
    // Editing the keyword, choosing a way, a rebuilt tree or another payer type: the
    // next search starts again at the top. The position of the last hit is kept, so a
    // search that then finds nothing ends the walk ("查询结束！") and un-marks that hit
    // when the tree still has its position.
    void restart() { m_stepping = false; }
    QString caption() const;
    int position() const { return m_position; }

private:
    bool m_stepping = false;
    int m_position = 0;
};

} // namespace collection
