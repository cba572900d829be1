#pragma once
// The settlement list of one terminated contract with its make-up (receipt) lines and
// refund (claim) lines, as the settlement screen shows and edits them. Plain state:
// the computation fills it, a hand edit of an amount due keeps the lines in step,
// and the confirmation writes it. A line belongs to its settlement row by the row's
// position, never by its fee item, so two periods of one item keep their own lines.
#include <QList>
#include <QString>

#include "common/decimal.h"
#include "ending/settlementrules.h"
#include "receipts/receiptdata.h"

namespace ending::settlement {

// A fee item's ledger account as the chart of accounts names it.
struct FeeItemAccount {
    QString DH;       // fee item code
    QString 对应科目; // account code
    QString 科目名称; // account name
};

struct SheetRow {
    bool commission = false;
    qint64 key = 0; // fee period ID, or the commission receivable's ZJ_ID
    QString itemCode;
    QString itemName;
    QString periodText; // 结账时段
    QString dueText;    // 应收金额 as shown: "0.00", or the typed amount's shortest text
    Decimal due;
    Decimal billed;
    Decimal collected;
    Decimal difference;
    Action action = Action::None;
    bool done = false; // written back: shows "完成"

    QString actionText() const { return done ? QStringLiteral("完成") : actionWord(action); }
    QString itemText() const { return itemCode + QLatin1Char(' ') + itemName; }
};

// A make-up line of the receipt: the line as the receipt stores it (item, summary,
// amount, account code, fee item code; no unit, quantity, price, rate or tax, and
// entered by hand: 非日常 = 1), with the settlement row it belongs to and the
// account's name the screen shows beside its code.
struct ReceiptEntry {
    int row = -1; // the settlement row it belongs to
    QString accountName;
    receipts::ReceiptLine line;
    QString accountText() const;
};

struct RefundLine {
    int row = -1;
    QString summary;
    QString accountCode;
    QString accountName;
    Decimal amount; // negative for a refund
    QString itemCode;
    qint64 claimLineId = 0; // the saved claim line
};

class Worksheet {
public:
    QList<SheetRow> rows;
    QList<ReceiptEntry> receipt;
    QList<RefundLine> refund;
    bool receiptMark = false; // tab 1 "收款及票据打印处理" has had a line in this run
    bool refundMark = false;  // tab 2 "退款凭证"
    bool claimSaved = false;  // the refund claim is written; amounts are then fixed

    void clear() { *this = Worksheet(); }

    // A fee period's row: `start`..`settledTo` in the row, the period's own `end` in the
    // texts of its line.
    void addPeriodRow(qint64 periodId, const QString& itemCode, const QString& itemName, const QDate& start, const QDate& end,
                      const QDate& settledTo, const PeriodFigures& f, const QList<FeeItemAccount>& accounts);
    void addCommissionRow(qint64 receivableId, const QString& itemCode, const QString& itemName, const QString& chargeMonth,
                          const CommissionFigures& f, const QList<FeeItemAccount>& accounts);

    // Whether the amount due of a row may be changed by hand: a fee-period row not yet
    // written back, while the refund claim is not saved.
    bool editable(int row) const;
    // Sets the amount due of a row by hand, recomputes its difference and action, and
    // keeps its receipt or refund line in step (a new line takes its account from
    // `accounts`). False when the row is not editable.
    bool editDue(int row, const Decimal& due, const QList<FeeItemAccount>& accounts);

    // The next fee-period row after `row` the editor moves to; -1 when none.
    int nextEditableRow(int row) const;

    Decimal refundTotal() const;
    int receiptLineOf(int row) const;
    int refundLineOf(int row) const;

private:
    void appendReceiptLine(int row, const QString& summary, const QList<FeeItemAccount>& accounts);
    void appendRefundLine(int row, const QString& summary, const QList<FeeItemAccount>& accounts);
};

// The first account entry of a fee item (exact code), nullptr when none.
const FeeItemAccount* accountOf(const QList<FeeItemAccount>& accounts, const QString& itemCode);

} // namespace ending::settlement