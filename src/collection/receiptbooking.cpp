/*
 * Turns a ReceiptBooking into database writes, or into a refusal with its message. bookReceipt
 * first runs the checks that need no database, then opens one transaction in which it reads the
 * month closing, claims or confirms the sheet, writes the lines, settles the receivables and
 * commits. checkBooking runs a similar set of tests ahead of printing and never commits. Inside a
 * transaction a refusal is thrown as a DbError, so that leaving the block skips the commit; the
 * two public functions catch it and return it as an outcome, while other database errors pass on
 * to the caller.
 */
#include "collection/receiptbooking.h"

#include <QSqlQuery>
#include <algorithm>

#include "common/db.h"
#include "receipts/sheetstate.h"
#include "receipts/receiptstore.h"
#include "receivables/receivablewriter.h"
#include "receivables/receivablestate.h"
#include "receivables/monthclosing.h"
#include "receivables/transitions.h"
#include "common/text.h"

namespace collection {

namespace {

QString bookableNow()
{
    return receivables::condition(receivables::kCollectOpenFrom);
}

// The single test for whether a line counts: an item of spaces only is as good as none. The
// checks, the lines written and both sums use it, so the amount put on the sheet matches the lines
// stored under it.
bool stored(const receipts::ReceiptLine& l)
{
    return !l.项目.trimmed().isEmpty();
}

// Returns the first reason to refuse that can be seen without the database, or a null string when
// there is none. The order of the tests decides which message the cashier sees when several things
// are wanting.
QString plainRefusal(const ReceiptBooking& b)
{
    if (b.receivablesRequired && b.receivables.isEmpty()) return S("税额分摊出错，收费处理失败。如已经打印好发票，请把该票据做作废处理");
    if (b.sheet.isEmpty()) return S("请选择票据");
    // A Printed booking may come without an issue date, because fillSheet, which writes that date,
    // does not run for it.
    if (!b.collectionDate.isValid() || (b.use != SheetUse::Printed && !b.issueDate.isValid())) return S("请输入收款日期和开票日期");
    if (b.paymentMethod.trimmed().isEmpty()) return S("请选择收款方式!");
    // Figures are tested against their column here, before a transaction is opened; lines that
    // will not be stored are skipped, so whatever they hold cannot block the booking.
    for (const receipts::ReceiptLine& l : b.lines) {
        if (!stored(l)) continue;
        for (const auto& [what, value, column] :
             {std::tuple{"金额", l.金额, NumberColumn::Money}, std::tuple{"单价", l.单价, NumberColumn::Dec},
              std::tuple{"税额", l.税额, NumberColumn::Money}}) {
            const QString r = numberColumnRefusal(S(what), value, column);
            if (!r.isEmpty()) return r;
        }
    }
    for (const AddedReceivable& a : b.receivables.added) {
        const QString r = numberColumnRefusal(S("调整金额"), a.amount, NumberColumn::Money);
        if (!r.isEmpty()) return r;
    }
    return QString();
}

// Every receivable still open and of the fee item and amount it was listed with.
void verifyReceivables(Db& db, const ReceiptBooking& b)
{
    QVariantList ids;
    for (const ReceivableUpdate& u : b.receivables.updates) ids << u.id;
    // One select fetches all the listed rows. A row that is no longer open fails the condition and
    // is simply absent from the result, which the loop below takes as a refusal.
    QSqlQuery q = db.exec(
        S("SELECT ZJ_ID, ZJ_LX, ZJ_JE FROM WYZJ WHERE ") + bookableNow() + S(" AND ZJ_ID IN (") + bindMarks(ids.size()) + S(")"), ids);
    // Keyed by id, since the select promises no order of its rows.
    QHash<qint64, std::pair<QString, Decimal>> found;
    while (q.next()) found.insert(q.value(0).toLongLong(), {nullableText(q.value(1)).trimmed(), Decimal::fromVariant(q.value(2))});
    for (const ReceivableUpdate& u : b.receivables.updates) {
        const auto it = found.constFind(u.id);
        // With ids 7 and 9 listed and only 7 returned, 9 has been collected, changed in state or
        // removed since the list was made, and the whole booking is refused.
        if (it == found.constEnd()) throw DbError::refusal(receivableTakenMessage());
        // The item code is trimmed on both sides so that padding does not count as a change. The
        // amount is compared with the listed one, not with the amount about to be written.
        if (it->first != u.itemCode.trimmed() || it->second != u.listed) throw DbError::refusal(S("应收款已被修改，请重新建立应收清单"));
    }
}

// Writes the issue fields and claims the sheet in one conditional update, so no other booking can
// slip in between a test and the write. It runs for Blank and Handed sheets only.
void fillSheet(Db& db, const ReceiptBooking& b)
{
    receipts::SheetIssue issue;
    issue.department(b.deptNo)
        .office(textOrNull(b.office))
        .issued(collectionDay(b.issueDate))
        .payer(b.buyer.name)
        .taxNumber(textOrNull(b.buyer.taxNumber))
        .address(textOrNull(b.buyer.address))
        .account(textOrNull(b.buyer.account))
        .remark(textOrNull(b.buyer.remark))
        .issuer(b.issuer)
        .amount(QVariant::fromValue(bookedTotal(b)))
        .collected(collectionDay(b.collectionDate))
        .collector(b.collector)
        .method(b.paymentMethod)
        .preIssued(0);
    if (!b.untaxed) issue.tax(QVariant::fromValue(bookedTax(b)));
    // "无需打印票据" is left as the sheet has it (0): a bulk receipt is not offered for
    // void or re-open, which would reopen receivables the matching changed.
    // A sheet the printing window recorded itself is taken unless voided, a blank one only
    // while blank: which it is, is the booking's.
    const receipts::SheetKey key{0, b.sheet.book, b.sheet.number};
    if (!(b.use == SheetUse::Blank ? receipts::takeBlank(db, key, issue) : receipts::takeUnvoided(db, key, issue)))
        throw DbError::refusal(sheetTakenMessage(b.sheet.number));
}

// The lines need the sheet's ID, while the booking is keyed by book and number. An invalid result
// means that no such sheet exists.
qint64 sheetId(Db& db, const SheetRef& s)
{
    const QVariant id = db.scalar(S("SELECT ID FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?"), {s.book, s.number});
    if (!id.isValid()) throw DbError::refusal(sheetTakenMessage(s.number));
    return id.toLongLong();
}

void insertLines(Db& db, const ReceiptBooking& b, qint64 id)
{
    QList<receipts::ReceiptLine> lines;
    for (const receipts::ReceiptLine& l : b.lines) {
        if (!stored(l)) continue;
        // A copy is changed, because the booking is const and its lines are still needed unchanged
        // by the caller.
        receipts::ReceiptLine x = l;
        // A booking stores no figures before tax.
        x.不含税单价.reset();
        x.不含税金额.reset();
        if (b.untaxed) x.hasRate = x.hasTax = false;
        lines << x;
    }
    // Added to what the sheet holds; nothing stored on it is deleted.
    receipts::writeLines(db, {id, b.sheet.book, b.sheet.number}, lines);
}

// Settles the listed receivables, then inserts the added rows, and returns the new ids in the
// order of the added list. It has to run inside the caller's transaction: a refusal halfway
// through leaves earlier rows updated until that transaction is abandoned.
QList<qint64> bookReceivables(Db& db, const ReceiptBooking& b)
{
    if (b.receivables.isEmpty() && b.receivables.added.isEmpty()) return {};
    const QVariant collected = collectionDay(b.collectionDate);
    const QString collector = b.userName.trimmed();
    // Taken in key order, so that two cashiers wanting the same rows never wait on each other in a circle.
    QList<ReceivableUpdate> ordered = b.receivables.updates;
    std::sort(ordered.begin(), ordered.end(), [](const ReceivableUpdate& x, const ReceivableUpdate& y) { return x.id < y.id; });
    // What each row holds before it is taken: the listed fee item and amount.
    verifyReceivables(db, b);
    receivables::RowTransition update =
        receivables::collectOpenOnReceiptWithAmounts(db, {collected, b.paymentMethod, collector}, {b.sheet.number, b.sheet.book},
                                                     collectionDay(QDate::currentDate()));
    // Each update must change exactly one row. Any other count means the row was taken after
    // verifyReceivables read it, and the throw gives up the rows already updated as well.
    for (const ReceivableUpdate& u : ordered)
        if (update.apply(u.id, {QVariant::fromValue(u.amount), QVariant::fromValue(u.income)}) != 1)
            throw DbError::refusal(receivableTakenMessage());
    QList<qint64> added;
    for (const AddedReceivable& a : b.receivables.added) {
        const ListedReceivable& o = a.of;
        // The new row copies contract, customer, household, month and nature from the receivable
        // it was split from. Only a collected one gets the receipt number, book, method, collector
        // and collection date; otherwise these five stay null. A household id of 0 is also stored
        // as null.
        added << receivables::addReceivable(db,
                                            receivables::NewReceivable()
                                                .set("合同编号", textOrNull(o.contractNo))
                                                .set("客户编号", textOrNull(o.customerNo))
                                                .set("ZH_ID", o.householdId ? QVariant(o.householdId) : QVariant())
                                                .set("ZJ_CNY", textOrNull(o.month))
                                                .set("ZJ_NY", textOrNull(o.month))
                                                .set("ZJ_JE", QVariant::fromValue(a.amount))
                                                .set("ZJ_Bdrq", collected)
                                                .set("ZJ_LX", o.itemCode)
                                                .set("FWXZ_DH", textOrNull(o.nature))
                                                .set("备注", addedReceivableRemark())
                                                .set("发票号码", a.collected ? QVariant(b.sheet.number) : QVariant())
                                                .set("票据入库单编号", a.collected ? QVariant(b.sheet.book) : QVariant())
                                                .set("收款方式", a.collected ? QVariant(b.paymentMethod) : QVariant())
                                                .set("收款人", a.collected ? QVariant(collector) : QVariant())
                                                .set("ZJ_SKRQ", a.collected ? collected : QVariant())
                                                .set("收入", QVariant::fromValue(a.income)),
                                            receivables::Numbering::Unnumbered);
    }
    return added;
}

BookingOutcome refused(const QString& message)
{
    return ::Outcome::refused<BookingOutcome>(message);
}

} // namespace

// Lines of 100.00 and 20.50 plus a line of 5.00 without an item give 120.50. No lines give the
// Decimal's starting value.
Decimal bookedTotal(const ReceiptBooking& b)
{
    Decimal t;
    for (const receipts::ReceiptLine& l : b.lines)
        if (stored(l)) t += l.金额;
    return t;
}

// Sums the tax whether or not the booking is untaxed; fillSheet is what leaves the sum off the
// sheet in that case.
Decimal bookedTax(const ReceiptBooking& b)
{
    Decimal t;
    for (const receipts::ReceiptLine& l : b.lines)
        if (stored(l)) t += l.税额;
    return t;
}

BookingOutcome checkBooking(Db& db, const ReceiptBooking& b)
{
    ReceiptBooking c = b;
    const bool sheetKnown = !c.sheet.isEmpty();
    if (!sheetKnown) c.sheet = SheetRef{S("-"), S("-"), 0}; // a printing window chooses it later
    const QString plain = plainRefusal(c);
    if (!plain.isEmpty()) return refused(plain);
    try {
        // Never committed, as nothing is written; the block only gives the reads a common
        // transaction.
        Transaction tx(db);
        if (MonthClosing::read(db, b.deptNo).blocksCollection(b.collectionDate)) throw DbError::refusal(MonthClosing::collectionRefused());
        verifyReceivables(db, b);
        // Only a known Blank sheet is tested here. Handed and Printed sheets get their own tests
        // in bookReceipt.
        if (sheetKnown && b.use == SheetUse::Blank &&
            !db.exists(S("SELECT 1 FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ? AND ") +
                           receipts::condition(receipts::SheetState::Blank),
                       {b.sheet.book, b.sheet.number}))
            throw DbError::refusal(sheetTakenMessage(b.sheet.number));
    } catch (const DbError& e) {
        if (e.isRefusal()) return refused(e.text());
        throw;
    }
    BookingOutcome o;
    o.ok = true;
    return o;
}

BookingOutcome bookReceipt(Db& db, const ReceiptBooking& b)
{
    const QString plain = plainRefusal(b);
    if (!plain.isEmpty()) return refused(plain);
    BookingOutcome o;
    try {
        Transaction tx(db);
        if (MonthClosing::read(db, b.deptNo).blocksCollection(b.collectionDate)) throw DbError::refusal(MonthClosing::collectionRefused());
        // The sheet and its lines are already stored, so it is enough that the sheet exists and is
        // not voided; filling it again would add the lines a second time.
        if (b.use == SheetUse::Printed) {
            if (!db.exists(S("SELECT 1 FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ? AND ") +
                               receipts::lacks(receipts::SheetMark::Voided),
                           {b.sheet.book, b.sheet.number}))
                throw DbError::refusal(sheetTakenMessage(b.sheet.number));
        } else {
            // A handed-back sheet is filled whether or not its window marked it issued,
            // but never one that already settles receivables.
            if (b.use == SheetUse::Handed &&
                db.exists(S("SELECT 1 FROM WYZJ WHERE 票据入库单编号 = ? AND 发票号码 = ?"), {b.sheet.book, b.sheet.number}))
                throw DbError::refusal(sheetTakenMessage(b.sheet.number));
            // The sheet is claimed before its lines are written, so a sheet somebody else took is
            // refused before anything is added to it.
            fillSheet(db, b);
            insertLines(db, b, sheetId(db, b.sheet));
        }
        // Comes last but before the commit: if one receivable is refused, the filled sheet and its
        // lines are given up with it.
        o.added = bookReceivables(db, b);
        tx.commit();
    } catch (const DbError& e) {
        if (e.isRefusal()) return refused(e.text());
        throw;
    }
    o.ok = true;
    return o;
}

} // namespace collection
