/*
 * Builds and runs the UPDATE and DELETE statements that move WYZJ rows from one state to another.
 * The guard on the starting state normally stands in the WHERE clause, so test and write are one
 * statement and a row that has moved on is simply not counted. Operations meant for many rows
 * return a RowTransition, prepared once and then applied per ID; the others run at once and return
 * the number of rows changed. Values are bound by position throughout, so the order of columns,
 * fixed values, per-row values and keys must agree between the SQL and the bind list.
 */
#include "receivables/transitions.h"

#include <QDate>
#include <QStringList>

#include "common/amountwords.h"
#include "common/db.h"
#include "receivables/receivablestate.h"

namespace receivables {

namespace {

// Columns A and B with the condition "X = ?" give "UPDATE WYZJ SET A = ?, B = ? WHERE X = ?". The
// join supplies the placeholder of all but the last column, so the list must hold at least one.
// Binds run in the same order: the columns' values first, then those of the condition.
QString transitionSql(const QStringList& columns, const QString& where)
{
    return QStringLiteral("UPDATE WYZJ SET ") + columns.join(QStringLiteral(" = ?, ")) + QStringLiteral(" = ? WHERE ") + where;
}

// Binds the book first and the number second, the reverse of addReceipt's order; callers must
// append their keys accordingly.
const QString& byReceipt()
{
    static const QString s = QStringLiteral("票据入库单编号 = ? AND 发票号码 = ?");
    return s;
}

// Columns and values grow in step here, so calls can be chained in whatever order as long as both
// lists are passed together.
void addCollection(QStringList& columns, QVariantList& values, const Collection& c)
{
    columns << QStringLiteral("ZJ_SKRQ") << QStringLiteral("收款方式") << QStringLiteral("收款人");
    values << c.date << c.method << c.collector;
}

void addReceipt(QStringList& columns, QVariantList& values, const ReceiptKey& r)
{
    columns << QStringLiteral("发票号码") << QStringLiteral("票据入库单编号");
    values << r.number << r.book;
}

// A transition's own starting state, narrowed by the caller's filter.
QString from(State s, const QString& filter)
{
    // The filter is joined by AND without brackets, so one that contains an OR has to bring its
    // own. It must hold no placeholders either, as nothing is bound for it.
    return filter.isEmpty() ? condition(s) : condition(s) + QStringLiteral(" AND ") + filter;
}

} // namespace

// RowTransition's constructor is private and this struct is its friend. It stays outside the
// unnamed namespace because the header's friend declaration names receivables::RowTransitionMaker;
// inside, it would be a different type without access.
struct RowTransitionMaker {
    static RowTransition make(Db& db, const QStringList& columns, const QVariantList& fixed, const QString& condition)
    {
        return RowTransition(db, columns, fixed, condition);
    }
};

namespace {

RowTransition make(Db& db, const QStringList& columns, const QVariantList& fixed, const QString& condition)
{
    return RowTransitionMaker::make(db, columns, fixed, condition);
}

} // namespace

// ---- RowTransition ------------------------------------------------------------------

RowTransition::RowTransition(Db& db, const QStringList& columns, const QVariantList& fixed, const QString& condition)
    : m_fixed(fixed)
{
    // The fixed values, then the per-row ones, then the row's ID.
    QString where = QStringLiteral("ZJ_ID = ?");
    if (!condition.isEmpty()) where += QStringLiteral(" AND ") + condition;
    // The SET placeholders come before those of the condition, which is why apply binds the ID
    // last. Preparing here means that a run over many rows builds the SQL once.
    m_statement = std::make_unique<PreparedStatement>(db, transitionSql(columns, where));
}

// Defined here and not in the header, where PreparedStatement is only declared: destroying the
// unique_ptr needs the complete type.
RowTransition::~RowTransition() = default;
RowTransition::RowTransition(RowTransition&&) noexcept = default;

int RowTransition::apply(qint64 id, const QVariantList& perRow)
{
    // Works on a copy, so m_fixed is unchanged for the next row. For
    // collectOpenOnReceiptWithAmounts the binds are six fixed values (date, method, collector,
    // number, book, updated), then amount and net income, then the ID: nine in all.
    QVariantList binds = m_fixed;
    binds << perRow;
    binds << id;
    return m_statement->execute(binds);
}

// ---- collecting ---------------------------------------------------------------------

RowTransition collectOpen(Db& db, const Collection& c, const QString& filter)
{
    QStringList columns;
    QVariantList values;
    addCollection(columns, values, c);
    return make(db, columns, values, from(kCollectOpenFrom, filter));
}

RowTransition collectOpenOnReceipt(Db& db, const Collection& c, const ReceiptKey& receipt, const QVariant& updated, const QString& filter)
{
    QStringList columns;
    QVariantList values;
    addCollection(columns, values, c);
    addReceipt(columns, values, receipt);
    columns << QStringLiteral("updatedate");
    values << updated;
    return make(db, columns, values, from(kCollectOpenFrom, filter));
}

RowTransition collectOpenOnReceiptWithAmounts(Db& db, const Collection& c, const ReceiptKey& receipt, const QVariant& updated,
                                              const QString& filter)
{
    QStringList columns;
    QVariantList values;
    addCollection(columns, values, c);
    addReceipt(columns, values, receipt);
    // Here the column list is deliberately longer than the fixed values: eight columns against six
    // values. The last two are filled by apply's perRow, amount first and then net income, so they
    // must stay at the end.
    columns << QStringLiteral("updatedate") << QStringLiteral("ZJ_JE") << QStringLiteral("收入");
    values << updated;
    return make(db, columns, values, from(kCollectOpenFrom, filter));
}

RowTransition confirmOpenEvenIfAdjustedAtDesk(Db& db, const DeskConfirmation& c, const QString& filter)
{
    QStringList columns;
    QVariantList values;
    // The optional parts change the statement's shape, not just its values: a part that is not
    // given leaves its columns out of the SET, so the stored values survive. With a collection but
    // no receipt or order number, the fixed values are date, method, collector and updated.
    if (c.collection) addCollection(columns, values, *c.collection);
    if (c.receipt) addReceipt(columns, values, *c.receipt);
    if (!c.orderNumber.isEmpty()) {
        columns << QStringLiteral("交易订单号");
        values << c.orderNumber;
    }
    // 收入 must be the last column, because it is the one value that apply takes per row, after all
    // the fixed ones.
    columns << QStringLiteral("updatedate") << QStringLiteral("收入");
    values << c.updated;
    return make(db, columns, values, from(kConfirmAtDeskFrom, filter));
}

int collectUnreceiptedByHand(Db& db, qint64 id, const QVariant& date, const QVariant& updated)
{
    // Only the date moves: who collected the row and how are not the batch's to say.
    return db.execute(QStringLiteral("UPDATE WYZJ SET ZJ_SKRQ = ?, updatedate = ? WHERE ZJ_ID = ? AND ") + condition(HandState::Unreceipted),
                      {date, updated, id});
}

int reopenUnreceiptedByHand(Db& db, qint64 id, const QVariant& updated)
{
    return db.execute(QStringLiteral("UPDATE WYZJ SET ZJ_SKRQ = NULL, 收款人 = NULL, 收款方式 = NULL, updatedate = ? WHERE ZJ_ID = ? AND ") +
                          condition(HandState::Unreceipted),
                      {updated, id});
}

// ---- hand edits ---------------------------------------------------------------------

int saveUnreceiptedByHand(Db& db, qint64 id, const HandEdit& e)
{
    // SET expressions read the row as it was before the update, so the CASE tests the stored
    // collection mark even though ZJ_SKRQ is set in the same statement. If collector A is stored
    // and B is given, a collected row keeps A and an uncollected one takes B; a null B keeps A in
    // both cases. Method and collector are bound after updatedate because their placeholders stand
    // there, just ahead of the ID.
    return db.execute(QStringLiteral("UPDATE WYZJ SET ZJ_CNY = ?, ZJ_JE = ?, ZJ_DX = ?, ZJ_SKRQ = ?, ZJ_Jzrq = ?, ZJ_TZRQ = ?, ZJ_TKRQ = ?, "
                                     "ZJ_Bdrq = ?, 开票日期 = ?, 备注 = ?, ZJ_BZ = ?, 表具编号 = ?, 表具种类 = ?, CZY_ID = ?, updatedate = ?, "
                                     "interacted = 0, 收款方式 = COALESCE(?, 收款方式), "
                                     "收款人 = CASE WHEN 收款人 IS NULL OR %1 THEN COALESCE(?, 收款人) ELSE 收款人 END "
                                     "WHERE ZJ_ID = ? AND %2")
                          .arg(lacks(Mark::Collected), condition(HandState::Unreceipted)),
                      {e.chargeMonth, e.amount, e.amountInWords, e.collected, e.settled, e.adjusted, e.refunded, e.addedLater, e.issued,
                       e.remark, e.flag, e.meterNumber, e.meterKind, e.operatorNumber, e.updated, e.method, e.collector, id});
}

int keepFirstPartOfSplittable(Db& db, qint64 id, const Decimal& part, const QVariant& operatorNumber, const QVariant& updated)
{
    // The CASE looks at the stored words: a row that had none stays without them, though the bind
    // is passed either way. Splitting 100 into 60 and 40 leaves 60 in this row; the 40 is not
    // written here.
    return db.execute(QStringLiteral("UPDATE WYZJ SET ZJ_JE = ?, ZJ_DX = CASE WHEN ZJ_DX IS NULL THEN NULL ELSE ? END, ZJ_BZ = '被拆分', "
                                     "CZY_ID = ?, updatedate = ? WHERE ZJ_ID = ? AND ") +
                          condition(HandState::Splittable),
                      {QVariant::fromValue(part), AmountInCapitals(part), operatorNumber, updated, id});
}

// ---- fee period rows ----------------------------------------------------------------

int editEditablePeriodRow(Db& db, qint64 id, const PeriodRowEdit& e)
{
    // The amount is stored as given and ZJ_DX is not touched, nor is the amount worked out from
    // unit price and quantity here.
    return db.execute(QStringLiteral("UPDATE WYZJ SET 日期范围 = ?, ZJ_JE = ?, 单价 = ?, 实耗数 = ?, 费用说明 = ?, updatedate = ? WHERE ZJ_ID = ? AND ") +
                          condition(State::Editable),
                      {e.dateRange, e.amount, e.unitPrice, e.quantity, e.description, e.updated, id});
}

int setDueMonthOfEditable(Db& db, qint64 id, const QVariant& month, const QVariant& updated)
{
    return db.execute(QStringLiteral("UPDATE WYZJ SET ZJ_NY = ?, updatedate = ? WHERE ZJ_ID = ? AND ") + condition(State::Editable),
                      {month, updated, id});
}

int setMissingDueMonthLeavingUpdated(Db& db, qint64 id, const QVariant& month)
{
    // The guard is the missing month itself, so a month already stored is never overwritten and a
    // repeat with a non-null month returns 0.
    return db.execute(QStringLiteral("UPDATE WYZJ SET ZJ_NY = ? WHERE ZJ_ID = ? AND ") + lacks(Mark::DueMonth), {month, id});
}

// ---- receipts -----------------------------------------------------------------------

RowTransition putOnReceipt(Db& db, const ReceiptKey& receipt, const QVariant& updated)
{
    QStringList columns;
    QVariantList values;
    addReceipt(columns, values, receipt);
    columns << QStringLiteral("updatedate");
    values << updated;
    // Being on a receipt ends the starting state, so applying this twice to one row does not move
    // it to a second receipt.
    return make(db, columns, values, has(Mark::Collected) + QStringLiteral(" AND ") + lacks(Mark::Receipted));
}

int putUncollectedOnIssuedReceipt(Db& db, qint64 id, const ReceiptKey& receipt, const QVariant& issued)
{
    // The book comes before the number in this column list, unlike in addReceipt, and the binds
    // follow it.
    return db.execute(transitionSql({QStringLiteral("票据入库单编号"), QStringLiteral("发票号码"), QStringLiteral("开票日期")},
                                    QStringLiteral("ZJ_ID = ? AND ") + lacks(Mark::Collected)),
                      {receipt.book, receipt.number, issued, id});
}

int collectBookedOn(Db& db, const QString& book, const QString& number, const Collection& c)
{
    // An incomplete key stops here, before any SQL is run, and counts as no rows changed.
    if (book.isEmpty() || number.isEmpty()) return 0;
    QStringList columns;
    QVariantList values;
    addCollection(columns, values, c);
    // The keys go behind the SET values, giving date, method, collector, book, number.
    values << book << number;
    return db.execute(transitionSql(columns, byReceipt() + QStringLiteral(" AND ") + lacks(Mark::Collected)), values);
}

int changeMethodBookedOn(Db& db, const QString& book, const QString& number, const QVariant& method)
{
    if (book.isEmpty() || number.isEmpty()) return 0;
    // No test of the collection mark: the method changes on collected and uncollected rows of the
    // receipt alike.
    return db.execute(transitionSql({QStringLiteral("收款方式")}, byReceipt()), {method, book, number});
}

int reopenBookedOn(Db& db, const QString& book, const QString& number)
{
    if (book.isEmpty() || number.isEmpty()) return 0;
    // The WHERE clause finds the rows by the two receipt columns that the SET clears, so the link
    // is gone afterwards: a second call, or another operation by the same receipt, finds none of
    // them. Work that needs the receipt's rows must come first.
    return db.execute(QStringLiteral("UPDATE WYZJ SET ZJ_SKRQ = NULL, 收款方式 = NULL, 收款人 = NULL, 发票号码 = NULL, "
                                     "票据入库单编号 = NULL, 交易订单号 = NULL, 收入 = NULL, updatedate = ? WHERE ") +
                          byReceipt(),
                      {dateParam(QDate::currentDate()), book, number});
}

int reopenBookedOnKeepingOrder(Db& db, const QString& book, const QString& number)
{
    if (book.isEmpty() || number.isEmpty()) return 0;
    // Clears the receipt link like reopenBookedOn, but has no date to bind, so the keys are the
    // only parameters.
    return db.execute(QStringLiteral("UPDATE WYZJ SET ZJ_SKRQ = NULL, 发票号码 = NULL, 票据入库单编号 = NULL, 收款方式 = NULL, "
                                     "收款人 = NULL WHERE ") +
                          byReceipt(),
                      {book, number});
}

int reopenBookedOnKeepingPayment(Db& db, const QString& book, const QString& number)
{
    if (book.isEmpty() || number.isEmpty()) return 0;
    return db.execute(QStringLiteral("UPDATE WYZJ SET 发票号码 = NULL, 票据入库单编号 = NULL, ZJ_SKRQ = NULL WHERE ") + byReceipt(),
                      {book, number});
}

// ---- refunds and settlement ---------------------------------------------------------

RowTransition refund(Db& db, const QVariant& date, const QString& note)
{
    return make(db, {QStringLiteral("ZJ_TKRQ"), QStringLiteral("退款说明")}, {date, note}, condition(State::Refundable));
}

RowTransition recordRefundVoucherOfRefunded(Db& db, const QString& voucher)
{
    // Needs the refund mark, so refund must have been applied to the row before; otherwise apply
    // returns 0 and the voucher number is not stored.
    return make(db, {QStringLiteral("退款凭证编号")}, {voucher}, has(Mark::Refunded));
}

int collectAtSettlement(Db& db, qint64 id, const Collection& c, const ReceiptKey& receipt, const QString& note)
{
    // Book and number fall back separately: a key with a number but a null book replaces 发票号码 and
    // keeps the stored 票据入库单编号. Method and collector have no such fallback, so a null there clears
    // the column.
    return db.execute(QStringLiteral("UPDATE WYZJ SET ZJ_SKRQ = ?, 票据入库单编号 = COALESCE(?, 票据入库单编号), "
                                     "发票号码 = COALESCE(?, 发票号码), ZJ_BZ = ?, 收款方式 = ?, 收款人 = ? WHERE ZJ_ID = ? AND ") +
                          condition(State::Owed),
                      {c.date, receipt.book, receipt.number, note, c.method, c.collector, id});
}

int refundAtSettlement(Db& db, qint64 id, const QVariant& refunded, const QVariant& settled, const QString& note)
{
    // The refund day is bound twice, for ZJ_TKRQ and ZJ_TZRQ; the settlement day goes to ZJ_Jzrq
    // alone.
    return db.execute(transitionSql({QStringLiteral("ZJ_TKRQ"), QStringLiteral("ZJ_TZRQ"), QStringLiteral("ZJ_Jzrq"), QStringLiteral("ZJ_BZ")},
                                    QStringLiteral("ZJ_ID = ? AND ") + condition(State::CollectedUnrefunded)),
                      {refunded, refunded, settled, note, id});
}

// ---- notices, owner bills, vouchers -------------------------------------------------

namespace {

// The rows are tested again on the row itself, so a receivable another run linked
// meanwhile stays on that run's notice.
int linkToNoticeFrom(Db& db, State from, qint64 notice, const QString& rows, const QVariantList& binds)
{
    const QString w = QStringLiteral("w");
    // The notice ID belongs to the SET, ahead of the subquery's placeholders, so it must be the
    // first bind.
    QVariantList all{notice};
    all << binds;
    // The subquery sees the table as w and the outer statement sees it bare, hence the two forms
    // of the same mark test. The join drops rows whose ZJ_LX has no match in SetupSFXM. `rows` is
    // followed directly by AND, so a condition with an OR needs its own brackets.
    return db.execute(QStringLiteral("UPDATE WYZJ SET 收费通知ID = ? WHERE ") + lacks(Mark::OnNotice) +
                          QStringLiteral(" AND ZJ_ID IN (SELECT w.ZJ_ID FROM WYZJ w JOIN SetupSFXM s ON s.DH = w.ZJ_LX WHERE ") + rows +
                          QStringLiteral(" AND ") + condition(from, w) + QStringLiteral(" AND ") + lacks(Mark::OnNotice, w) +
                          QLatin1Char(')'),
                      all);
}

} // namespace

int linkOpenToNotice(Db& db, qint64 notice, const QString& rows, const QVariantList& binds)
{
    return linkToNoticeFrom(db, State::Open, notice, rows, binds);
}

int linkOwedToNotice(Db& db, qint64 notice, const QString& rows, const QVariantList& binds)
{
    return linkToNoticeFrom(db, State::Owed, notice, rows, binds);
}

int unlinkFromNotice(Db& db, qint64 notice)
{
    return db.execute(QStringLiteral("UPDATE WYZJ SET 收费通知ID = NULL WHERE 收费通知ID = ?"), {notice});
}

int linkBillableToOwnerBills(Db& db, const QString& match, const QVariantList& binds)
{
    // `match` should pair a row with a single bill, since an UPDATE with FROM stores just one of
    // several matches. It also supplies all the placeholders, so binds is passed unchanged.
    return db.execute(QStringLiteral("UPDATE WYZJ SET HBDJHM = h.HB_ID FROM HBDD h WHERE ") + match + QStringLiteral(" AND ") +
                          ownerBillable(QStringLiteral("WYZJ")),
                      binds);
}

int unlinkFromOwnerBills(Db& db, const QList<qint64>& bills)
{
    // No bills means no statement. Otherwise the whole list travels as one parameter in the form
    // the dialect expects, so inIdList and idListParam must come from the same dialect.
    if (bills.isEmpty()) return 0;
    const Dialect& d = db.dialect();
    return db.execute(QStringLiteral("UPDATE WYZJ SET HBDJHM = NULL WHERE ") + d.inIdList(QStringLiteral("HBDJHM")), {d.idListParam(bills)});
}

int linkToVoucher(Db& db, const QList<qint64>& ids, const QString& voucher)
{
    if (ids.isEmpty()) return 0;
    const Dialect& d = db.dialect();
    // Rows that already carry a voucher keep it and are not counted: five stored IDs with one
    // already booked return 4, by which the caller can notice the gap.
    return db.execute(QStringLiteral("UPDATE WYZJ SET 凭证号码 = ? WHERE %1 AND %2").arg(d.inIdList(QStringLiteral("ZJ_ID")), lacks(Mark::Booked)),
                      {voucher, d.idListParam(ids)});
}

int unlinkFromVoucher(Db& db, const QString& voucher)
{
    return db.execute(QStringLiteral("UPDATE WYZJ SET 凭证号码 = NULL WHERE 凭证号码 = ?"), {voucher});
}

// ---- amounts and remarks ------------------------------------------------------------

int addApportionedShareToOpen(Db& db, qint64 id, const Decimal& total, const Decimal& share, const QString& description)
{
    // The total is stored, not added up in SQL, so the caller must already have included the
    // share: 100 with a share of 20 is passed as total 120 and share 20. The words are made from
    // the same total, which keeps ZJ_JE and ZJ_DX in agreement.
    return db.execute(transitionSql({QStringLiteral("ZJ_JE"), QStringLiteral("ZJ_DX"), QStringLiteral("分摊金额"), QStringLiteral("费用说明")},
                                    QStringLiteral("ZJ_ID = ? AND ") + condition(State::Open)),
                      {total.toDbValue(), AmountInCapitals(total), share.toDbValue(), description, id});
}

int addApportionedSurchargeToOpen(Db& db, qint64 id, const Decimal& total, const Decimal& surcharge, const QString& description)
{
    // Differs from the share's operation in writing 附加费 and leaving 分摊金额 alone; here too the total
    // must already include the surcharge.
    return db.execute(transitionSql({QStringLiteral("ZJ_JE"), QStringLiteral("ZJ_DX"), QStringLiteral("附加费"), QStringLiteral("费用说明")},
                                    QStringLiteral("ZJ_ID = ? AND ") + condition(State::Open)),
                      {total.toDbValue(), AmountInCapitals(total), surcharge.toDbValue(), description, id});
}

int setRemark(Db& db, qint64 id, const QString& remark)
{
    // With no state in the condition, 0 means that the ID is not stored. updatedate stays as it
    // was.
    return db.execute(transitionSql({QStringLiteral("备注")}, QStringLiteral("ZJ_ID = ?")), {remark, id});
}

// ---- taking rows away ---------------------------------------------------------------

int deleteDeletableByHand(Db& db, qint64 id)
{
    return db.execute(QStringLiteral("DELETE FROM WYZJ WHERE ZJ_ID = ? AND ") + condition(HandState::Deletable), {id});
}

int deleteEditablePeriodRow(Db& db, qint64 id)
{
    return db.execute(QStringLiteral("DELETE FROM WYZJ WHERE ZJ_ID = ? AND ") + condition(State::Editable), {id});
}

int deleteEditableOfPeriod(Db& db, qint64 period)
{
    // One statement covers the period. Rows that are no longer editable stay behind with their
    // 收费时段ID, and the count leaves them out.
    return db.runKept(QStringLiteral("DELETE FROM WYZJ WHERE 收费时段ID = ? AND ") + condition(State::Editable), {period});
}

int deleteUncollectedOfOwner(Db& db, const QString& ownerNumber)
{
    // Collected rows outlive the owner and keep the 业主编号 they were stored with.
    return db.execute(QStringLiteral("DELETE FROM WYZJ WHERE 业主编号 = ? AND %1").arg(lacks(Mark::Collected)), {ownerNumber});
}

int removeAtSettlement(Db& db, qint64 id)
{
    // The collection mark alone decides: an uncollected row goes even if it is on a receipt or a
    // notice.
    return db.execute(QStringLiteral("DELETE FROM WYZJ WHERE ZJ_ID = ? AND ") + lacks(Mark::Collected), {id});
}

} // namespace receivables
