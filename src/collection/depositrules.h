#pragma once
// The plain rules of the deposit screen: receipt lines kept in step with the ticks,
// the account groups of ticked deposits, the chain of contracts a contract renews,
// and the comparison of two shown totals. No database, no window.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "common/decimal.h"
#include "receipts/receiptdata.h"

namespace collection::deposits {

// The receipt kinds of the screen, in the order of its list.
enum class ReceiptKind { TaxInvoice = 0, Invoice = 1, Receipt = 2, NoRecord = 3 };
QStringList receiptKindTexts(); // "税控发票", "非税控发票", "收据", "不记录票据信息"

// A listed receivable (open deposit, or a receivable to settle by conversion) as
// the tick handling reads it.
struct SourceRow {
    qint64 id = 0;     // ZJ_ID
    QString item;      // fee item name followed by two blanks, as listed
    QString month;     // ZJ_CNY
    Decimal amount;    // ZJ_JE
    QString account;   // the fee item's ledger account
    QString itemCode;  // ZJ_LX
    QString dateRange; // 日期范围
    QString remark;    // 备注
};

// Amounts as the screen shows them: "#0.00".
QString amountText(const Decimal& d);
// A line's quantity as the screen shows it: a whole count.
QString quantityText(const Decimal& d);

// The summary without one month: at the start, in the middle, at the end or alone.
// nullopt when the month is not in the summary.
std::optional<QString> removeMonth(const QString& summary, const QString& month);

// The receipt lines of the ticked rows: deposits of one item and one amount make a
// line, its summary the charge months in tick order joined by ",", its quantity their
// count. A line has no unit, and no rate or tax; built from ticked receivables, it is
// a daily one (非日常 = 0).
class ReceiptLines {
public:
    // A tick (adding) or an untick of a row. Returns the refusal to show (a line limit,
    // or an untick whose month is not on its line) with nothing changed, or empty.
    // With `noPrint` ("无需打印票据") there is no line limit.
    QString apply(const SourceRow& row, bool adding, ReceiptKind kind, bool noPrint);
    const QList<receipts::ReceiptLine>& lines() const { return m_lines; }
    Decimal total() const;
    void clear() { m_lines.clear(); }
    bool isEmpty() const { return m_lines.isEmpty(); }

    static QString taxInvoiceLimitMessage() { return QStringLiteral("税控发票只能输入3个收费项目"); }
    static QString lineLimitMessage() { return QStringLiteral("只能输入4个收费项目"); }

private:
    QList<receipts::ReceiptLine> m_lines;
};

// A row of the refund list as the account groups read it.
struct RefundRow {
    qint64 id = 0;
    QString item;
    QString account;
    QString month;
    Decimal amount;
    bool collected = false;
    bool refunded = false;
};

// Ticked deposits grouped by ledger account, in order of first occurrence: the item
// of the first row, the months joined by "," in list order, the sum.
struct AccountGroup {
    QString account;
    QString item;
    QString months;
    Decimal amount;
    QString summary() const { return months + QLatin1Char(' ') + item; } // the claim line's 摘要
};
QList<AccountGroup> accountGroups(const QList<RefundRow>& ticked);

// The contracts `contractNo` renews, nearest first, read through `predecessorOf`
// (the 续签原合同编号 of a contract, nullopt when the contract does not exist, empty
// when it renews none). The walk stops at a contract without predecessor, at a
// missing contract, and at a number already met (a chain that comes back on itself).
QStringList renewalChain(const QString& contractNo, const std::function<std::optional<QString>(const QString&)>& predecessorOf);

// Two shown totals compared by their numbers ("120.00" equals "120"; empty is 0).
bool sameAmount(const QString& a, const QString& b);

// The payer of a receipt: the customer text after its first blank, or all of it.
QString payerOf(const QString& customerText);

} // namespace collection::deposits
