#pragma once
// The state of the cashier's collection screen without its window: the payer, the
// open receivables loaded for it with their ticks, the running total, the receipt
// choice and the receipt lines the ticks make, the merged-collection list and the
// locate bar's search. The screen only shows this state and forwards clicks; the
// receipt half reads the ticked rows, the lines and the payer links from here.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "collection/openreceivables.h"
#include "common/decimal.h"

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

// One receipt line: every ticked receivable of one fee item and one amount.
struct ReceiptLine {
    QString itemCode; // the fee item code the line is matched by
    QString itemText; // as the open-receivables grid shows it
    QString account;
    Decimal unitPrice; // the amount of one receivable
    int quantity = 0;
    Decimal amount;  // quantity x unit price
    QString summary; // the months it covers, in runs
    QList<int> rows; // the grid rows on the line, in grid order
};

// "不记录票据信息" collects without a receipt record: ticks make no lines.
struct ReceiptChoice {
    bool recordsReceipt = true;
    int maxLines = 200;
};

struct TickOutcome {
    bool changed = false;
    QString message; // why nothing changed, for the cashier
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
    TickOutcome toggle(int row);
    TickOutcome tick(int row);
    TickOutcome untick(int row);
    // Ticks every unticked row due by currentMonth; stops at the first refusal.
    TickOutcome tickDue(const QString& currentMonth);
    void untickAll();

    QList<int> tickedRows() const;
    QList<qint64> tickedIds() const;
    // Each payer the ticked rows are billed to, once, in grid order: a merged receipt
    // is linked to every contract or household it collects for.
    QStringList tickedPayerKeys() const;
    Decimal tickedTotal() const { return m_total; }
    QString tickedTotalText() const { return m_total.toString(2); }

    // The lines with their summaries brought up to date.
    const QList<ReceiptLine>& lines() const;
    Decimal linesTotal() const;
    // The line that holds a ticked row, or -1.
    int lineOf(int row) const;
    void clearLines();

    bool dailyCollectionInProgress() const { return m_daily; }
    void setDailyCollectionInProgress(bool on) { m_daily = on; }

private:
    int findLine(const OpenReceivable& r) const;

    Payer m_payer;
    QList<OpenReceivable> m_rows;
    QList<bool> m_ticked;
    QList<bool> m_onLine;
    mutable QList<ReceiptLine> m_lines;
    mutable QList<bool> m_summaryStale;
    ReceiptChoice m_choice;
    Decimal m_total;
    bool m_daily = false;
};

// --- merged collection --------------------------------------------------------

// The list of payers gathered for one receipt (contracts or households, or parking
// registrations). Entries with equal keys count once when loading.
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
    // next search starts again at the top (and forgets a hit the tree may no longer have).
    void restart() { m_stepping = false; }
    void reset()
    {
        m_stepping = false;
        m_position = 0;
    }
    QString caption() const;
    int position() const { return m_position; }

private:
    bool m_stepping = false;
    int m_position = 0;
};

} // namespace collection
