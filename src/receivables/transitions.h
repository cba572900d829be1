#pragma once
// Every change of a stored receivable row's state (WYZJ): collecting it, putting it on a
// receipt, opening it again, refunding, settling, linking it to a payment notice, an owner
// bill or a voucher, adding an apportioned share and noting a remark. This is the one
// place that writes these columns; receivablestate.h is the one place that reads them.
//
// Each operation names the columns it sets. Where two roads of the program set different
// columns on purpose (opening a receipt's rows again, say), each road has an operation of
// its own whose name says what it leaves alone, so the differences stand side by side here.
//
// Every operation runs inside the caller's transaction and gives the rows it changed. Each
// owns the state it starts from (the "From:" line of its note; a name with a state in it,
// collectOpen…, says it too): a row no longer in it is left as it is, and the operation
// gives 0 for it. A caller that refuses a row in the wrong state first, with its own
// message, still finds a row left by that 0. "From: any" is a change that moves no state
// (a remark). A filter handed in narrows the rows further (the fee items a road takes,
// say): SQL without parameters over the table's own columns (no alias).
//
// Taking rows away is a transition too (the last section); new rows come only from the
// writer (receivablewriter.h).
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <optional>

#include "common/decimal.h"
#include "receivables/receivablestate.h"

class Db;
class PreparedStatement;

namespace receivables {

// The collection mark: ZJ_SKRQ, 收款方式, 收款人, bound as the caller gives them.
struct Collection {
    QVariant date;
    QVariant method;
    QVariant collector;
};

// The receipt a row is booked on: 发票号码 and 票据入库单编号.
struct ReceiptKey {
    QVariant number;
    QVariant book;
};

// One transition applied to rows one at a time by ZJ_ID, through one statement prepared
// once: the fixed values are the operation's, the per-row ones (if the operation names
// any) come with each row.
class RowTransition {
public:
    ~RowTransition();
    RowTransition(RowTransition&&) noexcept;
    RowTransition(const RowTransition&) = delete;
    RowTransition& operator=(const RowTransition&) = delete;
    RowTransition& operator=(RowTransition&&) = delete;

    // Applies it to row `id` with the per-row values in the operation's order. Gives 1, or
    // 0 when the row is gone or no longer meets the condition. Throws DbError.
    int apply(qint64 id, const QVariantList& perRow = {});

private:
    // Only the operations below make one: SET columns (each "= ?"), fixed values, the
    // state it starts from with the caller's filter.
    friend struct RowTransitionMaker;
    RowTransition(Db& db, const QStringList& columns, const QVariantList& fixed, const QString& condition);

    std::unique_ptr<PreparedStatement> m_statement;
    QVariantList m_fixed;
};

// ---- collecting -------------------------------------------------------------------

// ZJ_SKRQ, 收款方式, 收款人: collected without a receipt (deposits, demo data).
// From: State::Open, and the filter.
RowTransition collectOpen(Db& db, const Collection& c, const QString& filter = {});
// ZJ_SKRQ, 收款方式, 收款人, 发票号码, 票据入库单编号, updatedate: collected on a receipt
// (deposits booked with their receipt). From: State::Open, and the filter.
RowTransition collectOpenOnReceipt(Db& db, const Collection& c, const ReceiptKey& receipt, const QVariant& updated,
                                   const QString& filter = {});
// As collectOpenOnReceipt, and per row ZJ_JE then 收入: the desk's receipt booking, which
// stores the amount each row was collected at and its net income. From: State::Open.
RowTransition collectOpenOnReceiptWithAmounts(Db& db, const Collection& c, const ReceiptKey& receipt, const QVariant& updated,
                                              const QString& filter = {});

// What the desk's confirmation stores. Per row 收入 always, and updatedate; the collection
// mark unless the receipt was issued ahead (the mark then comes with the receipt's own
// collection); the receipt when there is one; 交易订单号 when an order number is given.
struct DeskConfirmation {
    std::optional<Collection> collection;
    std::optional<ReceiptKey> receipt;
    QString orderNumber;
    QVariant updated;
};
// From: State::OpenEvenIfAdjusted (every row a desk list offers), and the filter.
RowTransition confirmOpenEvenIfAdjustedAtDesk(Db& db, const DeskConfirmation& c, const QString& filter = {});
// The states the collecting roads start from, for a road that checks its rows before it
// writes (the desk's check road, the receipt booking's verification).
inline constexpr State kCollectOpenFrom = State::Open;
inline constexpr State kConfirmAtDeskFrom = State::OpenEvenIfAdjusted;

// Collected by hand on the adjustment screens' batch panel: ZJ_SKRQ and updatedate
// alone; 收款人 and 收款方式 stay as stored. From: HandState::Unreceipted.
int collectUnreceiptedByHand(Db& db, qint64 id, const QVariant& date, const QVariant& updated);
// The hand adjustment's reverse: ZJ_SKRQ, 收款人 and 收款方式 cleared, updatedate set;
// the order number and net income are left. From: HandState::Unreceipted.
int reopenUnreceiptedByHand(Db& db, qint64 id, const QVariant& updated);

// ---- hand edits -------------------------------------------------------------------

// What the adjustment screens store of a row they edit, each value bound as given.
struct HandEdit {
    QVariant chargeMonth;    // ZJ_CNY
    QVariant amount;         // ZJ_JE
    QVariant amountInWords;  // ZJ_DX
    QVariant collected;      // ZJ_SKRQ
    QVariant settled;        // ZJ_Jzrq
    QVariant adjusted;       // ZJ_TZRQ
    QVariant refunded;       // ZJ_TKRQ
    QVariant addedLater;     // ZJ_Bdrq
    QVariant issued;         // 开票日期
    QVariant remark;         // 备注
    QVariant flag;           // ZJ_BZ
    QVariant meterNumber;    // 表具编号
    QVariant meterKind;      // 表具种类
    QVariant operatorNumber; // CZY_ID
    QVariant updated;        // updatedate
    QVariant method;         // 收款方式; null keeps the stored one
    QVariant collector;      // 收款人, taken by a row not collected or without one; null keeps it
};
// The adjustment screens' save of a row: every column of HandEdit, interacted = 0. From:
// HandState::Unreceipted. A changed amount of a collected or booked row is the screens'
// own refusal (an amount compared, not a state).
int saveUnreceiptedByHand(Db& db, qint64 id, const HandEdit& e);
// The row a split leaves in place: ZJ_JE the first part, ZJ_DX its words where the row
// had words, ZJ_BZ '被拆分', CZY_ID, updatedate. From: HandState::Splittable (the split
// compares the stored amount with the shown one itself).
int keepFirstPartOfSplittable(Db& db, qint64 id, const Decimal& part, const QVariant& operatorNumber, const QVariant& updated);

// ---- fee period rows --------------------------------------------------------------

// What the fee standards screen stores of a row it edits, bound as given.
struct PeriodRowEdit {
    QVariant dateRange;   // 日期范围
    QVariant amount;      // ZJ_JE
    QVariant unitPrice;   // 单价
    QVariant quantity;    // 实耗数
    QVariant description; // 费用说明
    QVariant updated;     // updatedate
};
// From: State::Editable.
int editEditablePeriodRow(Db& db, qint64 id, const PeriodRowEdit& e);
// ZJ_NY, updatedate: the due month the fee standards screen gives a row. From:
// State::Editable.
int setDueMonthOfEditable(Db& db, qint64 id, const QVariant& month, const QVariant& updated);
// ZJ_NY alone, updatedate left: the demo's due months of the rows it generated. From:
// without Mark::DueMonth.
int setMissingDueMonthLeavingUpdated(Db& db, qint64 id, const QVariant& month);

// ---- receipts ---------------------------------------------------------------------

// 发票号码, 票据入库单编号, updatedate of a collected row on no receipt yet (a deposit
// handed back on a receipt). From: Mark::Collected without Mark::Receipted.
RowTransition putOnReceipt(Db& db, const ReceiptKey& receipt, const QVariant& updated);
// 票据入库单编号, 发票号码, 开票日期 of one row (demo data). From: without
// Mark::Collected.
int putUncollectedOnIssuedReceipt(Db& db, qint64 id, const ReceiptKey& receipt, const QVariant& issued);

// The rows booked on one receipt (book and number). An empty book or number names none.
// ZJ_SKRQ, 收款方式, 收款人 of those not collected yet: the receipt collected later.
// From: on the receipt, without Mark::Collected.
int collectBookedOn(Db& db, const QString& book, const QString& number, const Collection& c);
// 收款方式 of every row on it. From: on the receipt.
int changeMethodBookedOn(Db& db, const QString& book, const QString& number, const QVariant& method);
// Open again, cleared: ZJ_SKRQ, 收款方式, 收款人, 发票号码, 票据入库单编号, 交易订单号,
// 收入; updatedate set to today. The receipt stock voiding a receipt or storing it again.
// From: on the receipt (the three below alike).
int reopenBookedOn(Db& db, const QString& book, const QString& number);
// Open again, cleared: ZJ_SKRQ, 发票号码, 票据入库单编号, 收款方式, 收款人; order number,
// net income and updatedate kept. A receipt reopened on the receipt query.
int reopenBookedOnKeepingOrder(Db& db, const QString& book, const QString& number);
// Open again, cleared: ZJ_SKRQ, 发票号码, 票据入库单编号; payment method, collector,
// order number, net income and updatedate kept. A receipt voided on the receipt query.
int reopenBookedOnKeepingPayment(Db& db, const QString& book, const QString& number);

// ---- refunds and settlement --------------------------------------------------------

// ZJ_TKRQ, 退款说明: a deposit handed back. From: State::Refundable.
RowTransition refund(Db& db, const QVariant& date, const QString& note);
// 退款凭证编号: the refund's voucher. From: Mark::Refunded (the rows refund just took).
RowTransition recordRefundVoucherOfRefunded(Db& db, const QString& voucher);

// Early settlement's make-up collection: ZJ_SKRQ, 收款方式, 收款人, ZJ_BZ, and
// 票据入库单编号 / 发票号码 where the key gives them (a null keeps the stored value).
// From: State::Owed.
int collectAtSettlement(Db& db, qint64 id, const Collection& c, const ReceiptKey& receipt, const QString& note);
// Early settlement's refund: ZJ_TKRQ and ZJ_TZRQ the refund's day, ZJ_Jzrq the
// settlement's, ZJ_BZ. From: State::CollectedUnrefunded.
int refundAtSettlement(Db& db, qint64 id, const QVariant& refunded, const QVariant& settled, const QString& note);

// ---- notices, owner bills, vouchers ------------------------------------------------

// 收费通知ID of the rows that `rows` picks (a condition on WYZJ w and its fee item
// SetupSFXM s, with `binds`). From: State::Open without Mark::OnNotice (owner notices).
int linkOpenToNotice(Db& db, qint64 notice, const QString& rows, const QVariantList& binds);
// The same from State::Owed without Mark::OnNotice: still owed, on a receipt or not
// (contract and parking notices).
int linkOwedToNotice(Db& db, qint64 notice, const QString& rows, const QVariantList& binds);
// 收费通知ID cleared on the notice's rows. From: on that notice.
int unlinkFromNotice(Db& db, qint64 notice);

// HBDJHM = h.HB_ID of each bill h of HBDD that `match` (a condition on WYZJ and HBDD h,
// with `binds`: which bill, which payer, months, items) pairs with a row. From:
// ownerBillable (not collected, on no owner bill).
int linkBillableToOwnerBills(Db& db, const QString& match, const QVariantList& binds);
// HBDJHM cleared on the bills' rows. From: on those bills.
int unlinkFromOwnerBills(Db& db, const QList<qint64>& bills);

// 凭证号码 of the rows of these IDs. From: without Mark::Booked.
int linkToVoucher(Db& db, const QList<qint64>& ids, const QString& voucher);
// 凭证号码 cleared on the voucher's rows. From: on that voucher.
int unlinkFromVoucher(Db& db, const QString& voucher);

// ---- amounts and remarks -----------------------------------------------------------

// An apportioned share added to a row: ZJ_JE the new total, ZJ_DX its words, 分摊金额 the
// share, 费用说明 the new description. From: State::Open (the two below alike).
int addApportionedShareToOpen(Db& db, qint64 id, const Decimal& total, const Decimal& share, const QString& description);
// An apportioned share's surcharge added to a row: ZJ_JE the new total, ZJ_DX its words,
// 附加费 the row's surcharge now, 费用说明 the new description.
int addApportionedSurchargeToOpen(Db& db, qint64 id, const Decimal& total, const Decimal& surcharge, const QString& description);
// 备注 of a row (turnover commission below its guarantee). From: any: a remark moves no
// state, and the turnover run notes it on the month's first row of the item whatever that
// row holds; 0 when the row is gone.
int setRemark(Db& db, qint64 id, const QString& remark);

// ---- taking rows away ----------------------------------------------------------------

// A row deleted on the adjustment screens. From: HandState::Deletable.
int deleteDeletableByHand(Db& db, qint64 id);
// A row deleted on the fee standards screen, or every row of a fee period deleted with
// it or replaced by a new generation of it. From: State::Editable (a period's other rows stay).
int deleteEditablePeriodRow(Db& db, qint64 id);
int deleteEditableOfPeriod(Db& db, qint64 period);
// An owner's rows deleted with the owner. From: without Mark::Collected.
int deleteUncollectedOfOwner(Db& db, const QString& ownerNumber);
// A surplus row early settlement takes away. From: without Mark::Collected.
int removeAtSettlement(Db& db, qint64 id);

} // namespace receivables
