#pragma once
// Voucher records: the header, its account lines and attached receipts, the
// voucher number ("I" income or "C" transfer, the month, one serial over every
// voucher), the state words, the department's voucher list with its filters,
// submission, voiding and what the display of a stored voucher reads.
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "common/decimal.h"
#include "common/numbering.h"
#include "common/outcome.h"
#include "vouchers/voucherpages.h"

class Db;

namespace vouchers {

enum class VoucherKind { Income, Transfer };

// "I" for income, "C" for transfer.
QString kindLetter(VoucherKind kind);
// The numbers of that kind in the month of `month`: kind letter, yyyyMM, a six-digit
// serial shared by both kinds and every department, taken numbers stepped over.
RunningNumberSeries voucherSeries(VoucherKind kind, const QDate& month);

// The state words.
QString notSubmittedWord(); // 未提交
QString voidedWord();       // 已作废
QString inReviewWord();     // 审核中
QString approvedWord();     // 审核通过
QString rejectedWord();     // 审核未通过
// A voucher's state from its dates: submission first, voiding only while not
// submitted, then the approver's decision (approved only when it is 1).
QString stateWord(const QDate& submitted, const QDate& voided, const QDate& decided, std::optional<int> approval);

// The list's filters, in the order of the filter strip.
enum class ListFilter { Default, NotSubmitted, InReview, Approved, Rejected };
// The message that refuses the filter's date boxes (start blank, end blank, a box
// that is no date, start after end), empty when they pass or the filter takes no
// dates. The dates read go to *from and *to.
QString filterRefusal(ListFilter filter, const QString& startText, const QString& endText, QDate* from, QDate* to);

// One voucher as the list shows it.
struct VoucherRow {
    qint64 id = 0;
    QString number;
    QDate date;
    QString summary;
    QString method;
    std::optional<Decimal> debit;
    Decimal credit;
    QDate submitted;
    bool printed = false;
    QString state;
    QString maker;
    bool transfer = false;
};

// The department's vouchers under the filter (dates as filterRefusal read them;
// "默认" takes the month of `today`), ordered by number.
QList<VoucherRow> listVouchers(Db& db, const QString& dept, ListFilter filter, const QDate& from, const QDate& to,
                               const QDate& today);
// One voucher as stored now; id 0 when there is none.
VoucherRow readVoucher(Db& db, qint64 id);

// Submission or voiding: done, or the message why not with the voucher as stored.
struct StateChange : ::Outcome {
    VoucherRow stored;
};
// Sets the submission date of a voucher that is still "未提交".
StateChange submitVoucher(Db& db, qint64 id, const QDate& today);
// Voids a voucher that is still "未提交": its number comes off every receipt or
// receivable that carries it, and it gets its void date; one transaction.
StateChange voidVoucher(Db& db, qint64 id, const QDate& today);

// What a save stores: the header's values; the number is drawn by the save.
struct VoucherHeader {
    VoucherKind kind = VoucherKind::Income;
    QDate date;  // 凭证日期; its month is the number's month
    QString dept;
    QString method; // empty text for a transfer voucher
    QString maker;
};
struct SavedVoucher {
    qint64 id = 0;
    RunningNumber number;
};
// Why the lines cannot be stored as a voucher, or empty: a line with an account or an
// amount but no summary (it would count in the header's total and not be stored), an
// amount with more decimals than the cent, and a transfer voucher (or any voucher with
// debits) whose debit and credit totals differ. A line with nothing in it is no line.
QString voucherRefusal(VoucherKind kind, const VoucherPages& pages);
// Numbers the voucher and inserts its header (summary: the first line's; totals from
// the pages; the debit total on transfer vouchers only) and every line with a
// summary, in page order. Runs inside the caller's transaction; refuses
// (DbError::refusal, nothing written) what voucherRefusal refuses.
SavedVoucher insertVoucher(Db& db, const VoucherHeader& header, const VoucherPages& pages);

// The display of a stored voucher: its lines in order (a blank amount reads 0), the
// receipts whose collection, refund or exchange it booked, and its attachment rows.
VoucherPages readStoredLines(Db& db, qint64 id);
int countBookedReceipts(Db& db, const QString& number);
struct AttachmentRow {
    qint64 id = 0;
    QString book;
    QString number; // as the list showed it: a number or range with its marks
    QString payer;
    QString issued;
    Decimal amount;
    Decimal tax;
    QString issuer;
    QString collector;
    QString collected;
};
QList<AttachmentRow> readAttachments(Db& db, qint64 voucherId);
// The attachment count: one per row, a row without an id (a range of a fixed-value
// book, "first-last") its count of numbers.
int attachmentCount(const QList<AttachmentRow>& rows);

// The payment-method choice: one item per method, then "全部无手续费方式".
struct PaymentMethodItem {
    QString key;  // ID*account*name*1 (fee), ID***0 (no fee), ***2 (all without fee)
    QString text; // 收款方式
    int icon = 0; // 1 fee, 2 no fee, 3 all without fee
    Decimal rate; // the method's fee rate; 0 when none is set
};
QList<PaymentMethodItem> readPaymentMethods(Db& db);
// What choosing an item sets: the fee caption and box and the two tags the income
// draft reads ("全部", or the fee line's account "code*name"; "0" for a typed fee).
struct FeeChoice {
    bool feeEnabled = false;
    bool feeEditable = false;
    QString caption; // "手续费费率" or "手续费费用"; empty: the caption keeps its text
    QString feeText;
    QString methodTag;
    QString feeTag;
};
FeeChoice chooseMethod(const PaymentMethodItem& item);

} // namespace vouchers
