#pragma once
// What the early settlement reads and writes: the terminated, unsettled contracts of
// an office, one contract with its fee periods and commission receivables, the payee's
// bank account, the settlement computation over the receivables, and the confirmation
// that writes the receipt, the receivables, the refund claim and the settlement date
// in one transaction.
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "common/decimal.h"
#include "common/session.h"
#include "ending/settlementsheet.h"

class Db;

namespace ending::settlement {

struct ContractEntry {
    QString number;
    QString tenant;
    QDate terminated;
};
// The office's contracts in force, terminated and not settled that have a unit in one
// of `buildings` (any validity of the unit link), each once, the latest termination first.
QList<ContractEntry> terminatedContracts(Db& db, const QString& office, const QList<qint64>& buildings);

struct ContractHeader {
    qint64 id = 0;
    QString number;
    QString name;
    QString tenant;
    QString location;
    QDate start;
    QDate end;
    QDate terminated;
    Decimal area;
    // Lease days: start to termination, both days counted; 0 without both dates.
    int leaseDays() const;
};
std::optional<ContractHeader> readContract(Db& db, const QString& number);

// One line of the fee-period list: a fee period, or a commission receivable.
struct PeriodListLine {
    bool commission = false;
    qint64 key = 0; // fee period ID, or the commission receivable's ZJ_ID
    QString itemCode;
    QString itemName;
    QString spanText;     // 设置时段
    QString methodText;   // 计费方式
    QString standardText; // 收费标准
    QString rentFreeText; // 减免天数
    Decimal total;        // 时段总金额
    QString itemText() const { return itemCode + QLatin1Char(' ') + itemName; }
};
// The contract's fee periods with a fixed amount, or charged by day and by area, by
// fee item code and start; then its turnover months whose commission receivable was
// generated, by fee item code and month.
QList<PeriodListLine> periodList(Db& db, const QString& contractNo, const Decimal& area);

struct BankAccount {
    QString bank;
    QString account;
};
// The stored bank account of a payee name; nullopt when none.
std::optional<BankAccount> bankAccount(Db& db, const QString& payee);
// Whether a payee name has a stored account.
bool bankAccountExists(Db& db, const QString& payee);
// Stores the payee's bank and account: a new row, or the payee's existing row replaced.
void saveBankAccount(Db& db, const QString& payee, const QString& bank, const QString& account);

// Every fee item whose ledger account is in the chart of accounts.
QList<FeeItemAccount> feeItemAccounts(Db& db);

// A fee period's receivables and a commission receivable as the settlement reads them.
QList<Receivable> periodReceivables(Db& db, qint64 periodId);
struct CommissionReceivable {
    Receivable row;
    QString itemCode;
    QString itemName;
};
std::optional<CommissionReceivable> commissionReceivable(Db& db, qint64 receivableId);

// The settlement computation of the ticked lines of the fee-period list: each fee period
// up to its end, or up to the termination date when it is its item's last line; then
// the commission receivables. Writes nothing; throws DbError.
struct ComputeInput {
    QList<PeriodListLine> lines; // in list order, ticked lines only
    QDate terminated;
    Decimal area;
    QList<FeeItemAccount> accounts;
};
Worksheet computeSettlement(Db& db, const ComputeInput& in);

// The refund claim as the refund tab writes it.
struct ClaimInput {
    bool oneMatter = false; // 退款凭证采用一事一报格式
    QString payeeName, payeeBank, payeeAccount;
    QString contractNo, contractName, tenant;
    Session user;
    QDateTime now; // the workstation's time (updatedate)
};
struct SavedClaim {
    qint64 id = 0;
    QString number;
    QList<qint64> lineIds; // in the order of the refund lines
};
// The server's current date; nullopt when it cannot be read.
std::optional<QDate> serverDate(Db& db);
// Writes the claim of the sheet's refund lines (header and lines) in one transaction;
// refuses (DbError::refusal) an empty list and a server date that cannot be read.
SavedClaim saveRefundClaim(Db& db, const Worksheet& sheet, const ClaimInput& in);

// The checks of "结账确定" before anything is written: the first failing one, with the
// box to focus (ConfirmBox::None when none).
struct ConfirmChecks {
    bool recordReceipt = true; // the receipt type is not "不记录票据信息!"
    bool noPrint = false;      // 无需打印票据
    bool receiptWritten = false;
    bool collectionMethodChosen = false;
    bool bookChosen = false;
    bool sheetChosen = false;
    bool refundMethodChosen = false;
    QString payeeName, payeeBank, payeeAccount;
    QString claimMaker;
};
// The box a confirmation refusal points at.
enum class ConfirmBox { None, CollectionMethod, Book, Sheet, RefundMethod, ClaimMaker };
struct Refusal {
    QString message;
    ConfirmBox focus = ConfirmBox::None;
};
std::optional<Refusal> confirmRefusal(const Worksheet& sheet, const ConfirmChecks& c);

struct ConfirmInput {
    QString contractNo;
    QDate terminated;
    QDate today;
    Session user;
    // The receipt of the make-up lines.
    bool recordReceipt = true;
    QString book;
    QString sheetNumber;
    qint64 sheetId = 0;
    QString payer; // the tenant as shown, blanks around it dropped
    QString office; // the office chosen: 管理处 of the receipt
    QString collectionMethod;
    // The refund.
    QString refundMethod;
    QString claimMaker;
    ClaimInput claim; // written here unless the sheet's claim is saved already
};
struct ConfirmResult {
    std::optional<SavedClaim> claim; // the claim written by the confirmation
};
// The whole confirmation in one transaction: the contract's settlement date (only while
// it is empty), the receipt of the make-up lines on the chosen sheet (only while it is
// free), every row's write-back (receivables changed by ID only while still as read),
// the refund claim unless saved before, and the deletion of surplus receivables.
// A refusal (DbError::refusal) or any failure writes nothing.
ConfirmResult confirmSettlement(Db& db, const Worksheet& sheet, const ConfirmInput& in);

} // namespace ending::settlement
