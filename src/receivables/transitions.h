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
// Every operation runs inside the caller's transaction and gives the rows it changed. A
// condition handed in is SQL without parameters over the table's own columns (no alias),
// usually a state of receivablestate.h: a row no longer meeting it is left as it is.
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <optional>

#include "common/decimal.h"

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

    // For the operations below: SET columns (each "= ?"), fixed values, the condition.
    RowTransition(Db& db, const QStringList& columns, const QVariantList& fixed, const QString& condition);

private:
    std::unique_ptr<PreparedStatement> m_statement;
    QVariantList m_fixed;
};

// ---- collecting -------------------------------------------------------------------

// ZJ_SKRQ, 收款方式, 收款人: collected without a receipt (deposits, demo data).
RowTransition collect(Db& db, const Collection& c, const QString& condition);
// ZJ_SKRQ, 收款方式, 收款人, 发票号码, 票据入库单编号, updatedate: collected on a receipt
// (deposits booked with their receipt).
RowTransition collectOnReceipt(Db& db, const Collection& c, const ReceiptKey& receipt, const QVariant& updated,
                               const QString& condition);
// As collectOnReceipt, and per row ZJ_JE then 收入: the desk's receipt booking, which
// stores the amount each row was collected at and its net income.
RowTransition collectOnReceiptWithAmounts(Db& db, const Collection& c, const ReceiptKey& receipt, const QVariant& updated,
                                          const QString& condition);

// What the desk's confirmation stores. Per row 收入 always, and updatedate; the collection
// mark unless the receipt was issued ahead (the mark then comes with the receipt's own
// collection); the receipt when there is one; 交易订单号 when an order number is given.
struct DeskConfirmation {
    std::optional<Collection> collection;
    std::optional<ReceiptKey> receipt;
    QString orderNumber;
    QVariant updated;
};
RowTransition confirmAtDesk(Db& db, const DeskConfirmation& c, const QString& condition);

// Collected by hand on the adjustment screens: ZJ_SKRQ and updatedate, whatever the
// row's state; an uncollected row (or one without them) also gets 收款人 and 收款方式
// (the stored one kept when `method` is null), a collected row keeps its own.
int collectByHand(Db& db, qint64 id, const QVariant& date, const QString& collector, const QVariant& method, const QVariant& updated);
// The hand adjustment's reverse: ZJ_SKRQ, 收款人 and 收款方式 cleared, updatedate set;
// the receipt, order number and net income are left.
int reopenByHand(Db& db, qint64 id, const QVariant& updated);

// ---- receipts ---------------------------------------------------------------------

// 发票号码, 票据入库单编号, updatedate of a collected row on no receipt yet (a deposit
// handed back on a receipt).
RowTransition putOnReceipt(Db& db, const ReceiptKey& receipt, const QVariant& updated);
// 票据入库单编号, 发票号码, 开票日期 of one row, whatever its state (demo data).
int putOnIssuedReceipt(Db& db, qint64 id, const ReceiptKey& receipt, const QVariant& issued);

// The rows booked on one receipt (book and number). An empty book or number names none.
// ZJ_SKRQ, 收款方式, 收款人 of those not collected yet: the receipt collected later.
int collectBookedOn(Db& db, const QString& book, const QString& number, const Collection& c);
// 收款方式 of every row on it.
int changeMethodBookedOn(Db& db, const QString& book, const QString& number, const QVariant& method);
// Open again, cleared: ZJ_SKRQ, 收款方式, 收款人, 发票号码, 票据入库单编号, 交易订单号,
// 收入; updatedate set to today. The receipt stock voiding a receipt or storing it again.
int reopenBookedOn(Db& db, const QString& book, const QString& number);
// Open again, cleared: ZJ_SKRQ, 发票号码, 票据入库单编号, 收款方式, 收款人; order number,
// net income and updatedate kept. A receipt reopened on the receipt query.
int reopenBookedOnKeepingOrder(Db& db, const QString& book, const QString& number);
// Open again, cleared: ZJ_SKRQ, 发票号码, 票据入库单编号; payment method, collector,
// order number, net income and updatedate kept. A receipt voided on the receipt query.
int reopenBookedOnKeepingPayment(Db& db, const QString& book, const QString& number);

// ---- refunds and settlement --------------------------------------------------------

// ZJ_TKRQ, 退款说明 of a refundable row (State::Refundable): a deposit handed back.
RowTransition refund(Db& db, const QVariant& date, const QString& note);
// 退款凭证编号 of a row, whatever its state: the refund's voucher.
RowTransition recordRefundVoucher(Db& db, const QString& voucher);

// Early settlement's make-up collection of an owed row (State::Owed): ZJ_SKRQ, 收款方式,
// 收款人, ZJ_BZ, and 票据入库单编号 / 发票号码 where the key gives them (a null keeps the
// stored value).
int collectAtSettlement(Db& db, qint64 id, const Collection& c, const ReceiptKey& receipt, const QString& note);
// Early settlement's refund of a collected, unrefunded row (State::CollectedUnrefunded):
// ZJ_TKRQ and ZJ_TZRQ the refund's day, ZJ_Jzrq the settlement's, ZJ_BZ.
int refundAtSettlement(Db& db, qint64 id, const QVariant& refunded, const QVariant& settled, const QString& note);

// ---- notices, owner bills, vouchers ------------------------------------------------

// 收费通知ID of the rows `candidates` selects (a SELECT of ZJ_IDs with `binds`) that are on
// no notice yet.
int linkToNotice(Db& db, qint64 notice, const QString& candidates, const QVariantList& binds);
// 收费通知ID cleared on the notice's rows.
int unlinkFromNotice(Db& db, qint64 notice);

// HBDJHM = h.HB_ID of each bill h of HBDD that `match` (a condition on WYZJ and HBDD h,
// with `binds`) pairs with a row.
int linkToOwnerBills(Db& db, const QString& match, const QVariantList& binds);
// HBDJHM cleared on the bills' rows.
int unlinkFromOwnerBills(Db& db, const QList<qint64>& bills);

// 凭证号码 of the rows of these IDs not booked yet (Mark::Booked).
int linkToVoucher(Db& db, const QList<qint64>& ids, const QString& voucher);
// 凭证号码 cleared on the voucher's rows.
int unlinkFromVoucher(Db& db, const QString& voucher);

// ---- amounts and remarks -----------------------------------------------------------

// An apportioned share added to a row: ZJ_JE the new total, ZJ_DX its words, 分摊金额 the
// share, 费用说明 the new description.
int addApportionedShare(Db& db, qint64 id, const Decimal& total, const Decimal& share, const QString& description);
// An apportioned share's surcharge added to a row: ZJ_JE the new total, ZJ_DX its words,
// 附加费 the row's surcharge now, 费用说明 the new description.
int addApportionedSurcharge(Db& db, qint64 id, const Decimal& total, const Decimal& surcharge, const QString& description);
// 备注 of a row (turnover commission below its guarantee).
int setRemark(Db& db, qint64 id, const QString& remark);

} // namespace receivables
