#include "collection/depositbooking.h"

#include <QSqlQuery>

#include "common/db.h"
#include "receipts/receiptstore.h"
#include "receivables/receivablestate.h"
#include "receivables/monthclosing.h"
#include "receivables/transitions.h"
#include "common/text.h"

namespace collection::deposits {

namespace {

// The fee items a deposit road takes: a filter on the collecting transitions.
const char* kDepositItems = "ZJ_LX IN (SELECT DH FROM SetupSFXM WHERE 收费类别 = '押金')";

// A refusal: rolls the transaction back (the caller's Transaction goes out of
// scope uncommitted) and tells the screen.
Outcome refused(const QString& message)
{
    return ::Outcome::refused<Outcome>(message);
}

// A receipt number or book as the receivables store it without printing: the text,
// empty (not NULL) when no sheet is chosen ("不记录票据信息").
QVariant asText(const QString& s)
{
    return s.isEmpty() ? QVariant(QStringLiteral("")) : QVariant(s);
}

// The receivable update of a collection, row by row: each row only while open.
// False when a row was not open any more.
bool markCollected(Db& db, const QList<qint64>& ids, const QDate& date, const QString& method, const QString& userName, bool withReceipt,
                   const Sheet& sheet, const QDate& today, bool depositsOnly)
{
    const QString items = depositsOnly ? S(kDepositItems) : S("ZJ_LX NOT IN (SELECT DH FROM SetupSFXM WHERE 收费类别 = '押金')");
    const receivables::Collection c{QDateTime(date, QTime(0, 0)), textOrNull(method), textOrNull(userName.trimmed())};
    receivables::RowTransition st =
        withReceipt ? receivables::collectOpenOnReceipt(db, c, {asText(sheet.number), asText(sheet.book)}, QDateTime(today, QTime(0, 0)), items)
                    : receivables::collectOpen(db, c, items);
    for (qint64 id : ids)
        if (st.apply(id) != 1) return false;
    return true;
}

// The receipt lines and the sheet's issue fields; false when the sheet is not free.
// The names on the sheet are kept as the lists showed them: no issuer or collector
// chosen, or a contract without a counterparty, is stored as empty text.
bool bookReceipt(Db& db, const Sheet& sheet, const ReceiptBooking& b, const QDate& issued, bool noPrintMark, const QString& method,
                 const Operator& user)
{
    receipts::SheetIssue issue;
    issue.department(textOrNull(user.deptNo))
        .office(textOrNull(b.office.trimmed()))
        .issued(QDateTime(issued, QTime(0, 0)))
        .payer(textAsIs(b.payer))
        .issuer(textAsIs(b.issuer))
        .amount(QVariant::fromValue(b.total))
        .collected(QDateTime(issued, QTime(0, 0)))
        .preIssued(0)
        .collector(textAsIs(b.collector))
        .method(textAsIs(method));
    if (noPrintMark) issue.noPrint(1);
    if (sheet.book.isEmpty() || sheet.number.isEmpty() || !receipts::takeBlank(db, {0, sheet.book, sheet.number}, issue)) return false;
    qint64 sheetId = sheet.id;
    if (sheetId == 0)
        sheetId = db.scalar(S("SELECT ID FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?"), {sheet.book, sheet.number}).toLongLong();
    QList<receipts::ReceiptLine> lines;
    for (const receipts::ReceiptLine& l : b.lines)
        if (!l.项目.isEmpty()) lines << l;
    receipts::writeLines(db, {sheetId, sheet.book, sheet.number}, lines);
    return true;
}

struct Ticked {
    QList<RefundRow> rows;
    bool allRefundable = true;
    bool anyRefunded = false;
};

// The stored deposits to refund, in the order given.
Ticked refundable(Db& db, const QList<qint64>& ids)
{
    Ticked t;
    for (qint64 id : ids) {
        QSqlQuery r = db.exec(S("SELECT f.XM, f.对应科目, w.ZJ_CNY, w.ZJ_JE, w.ZJ_SKRQ, w.ZJ_TKRQ, w.ZJ_Jzrq, w.ZJ_Tzrq, f.收费类别 "
                                "FROM WYZJ w JOIN SetupSFXM f ON f.DH = w.ZJ_LX WHERE w.ZJ_ID = ?"),
                              {id});
        if (!r.next() || nullableText(r.value(8)) != S("押金") || r.value(4).isNull() || !r.value(6).isNull() || !r.value(7).isNull()) {
            t.allRefundable = false;
            continue;
        }
        if (!r.value(5).isNull()) {
            t.anyRefunded = true;
            continue;
        }
        // The item's name as the refund list shows it: the claim's summary and
        // attachment carry it as it stands.
        t.rows << RefundRow{
            id,   nullableText(r.value(0)), nullableText(r.value(1)), nullableText(r.value(2)), Decimal::fromVariant(r.value(3)), true,
            false};
    }
    return t;
}

// Marks the deposits refunded, each only while not refunded yet; writes the claim
// with one line per account. Returns the refusal, or empty.
QString writeRefund(Db& db, const QList<qint64>& ids, const QDate& date, const QString& category, const Operator& user, const QDate& today,
                    collection::claims::WrittenClaim& written)
{
    const Ticked t = refundable(db, ids);
    if (t.anyRefunded) return alreadyRefundedMessage();
    if (!t.allRefundable || t.rows.isEmpty()) return depositTakenMessage();
    // Take the deposits first: a second user refunding them at the same moment waits
    // here for this save and then finds them refunded.
    receivables::RowTransition take = receivables::refund(db, QDateTime(date, QTime(0, 0)), S("退押金"));
    for (const RefundRow& r : t.rows)
        if (take.apply(r.id) != 1) return alreadyRefundedMessage();

    collection::claims::Claim c;
    c.form = collection::claims::departmentForm(user.deptNo);
    c.voucherYear = today.year();
    c.deptClassNo = user.postClassNo;
    c.deptNo = user.deptNo;
    c.category = category;
    c.budgetKind = S("非预算");
    c.paymentMethod = S("现金");
    c.claimDate = date;
    c.submitDate = date;
    c.maker = user.userName;
    c.claimant = user.userName;
    c.financeDate = today;
    c.claimKind = S("押金退款");
    c.approvalDate = today;
    c.approved = 1;
    c.oneMatter = 0;
    c.remark = S("押金退款");
    c.operatorNo = user.userNo;
    c.stamped = false;
    // The texts as the screen has them: an item without a ledger account, or a user
    // without a post class, stores empty text.
    c.textsAsTyped = true;
    for (const AccountGroup& g : accountGroups(t.rows))
        c.lines << collection::claims::ClaimLine{g.account, g.summary(), g.amount, g.item, g.item + S(" 退款")};
    written = collection::claims::writeClaim(db, c);
    receivables::RowTransition voucher = receivables::recordRefundVoucherOfRefunded(db, written.voucher.text);
    for (const RefundRow& r : t.rows)
        if (voucher.apply(r.id) != 1) return depositTakenMessage();
    return QString();
}

} // namespace

QString closedMessage()
{
    return MonthClosing::collectionRefused();
}
QString refundClosedMessage()
{
    return S("该月已封帐,不能退款!");
}
QString depositTakenMessage()
{
    return S("所选押金已被其他操作处理，请重新查询后再选择！");
}
QString alreadyRefundedMessage()
{
    return S("所选押金已经退款，不能再次退款！");
}
QString receivableTakenMessage()
{
    return S("所选应收帐款已被收取，请重新查询后再选择！");
}
QString sheetTakenMessage(const QString& number)
{
    return S("票据 %1 已被使用，请重新选择票据！").arg(number);
}
QString totalsDifferMessage()
{
    return S("需要转换的押金合计金额与选择的应收帐款合计金额不一致，请核对！");
}
QString nothingToBookMessage()
{
    return S("所选收款记录已登记票据，不能再次登记！");
}

QString notCollectedMessage()
{
    return S("未打印登记票据，所选押金仍未收款！");
}

QString printFirstQuestion()
{
    return S("所选押金将在票据打印登记后收款，是否要开始打印票据");
}

Outcome collect(Db& db, const CollectRequest& r, const QDate& today)
{
    Transaction tx(db);
    if (MonthClosing::read(db, r.user.deptNo).blocksCollection(r.date)) return refused(closedMessage());
    const bool noRecord = r.kind == ReceiptKind::NoRecord;
    const bool onSheet = r.noPrint && !noRecord;
    if (onSheet && r.sheet.isEmpty()) return refused(S("请选择票据"));
    // Without printing the receivables take the sheet's number and book; with
    // "不记录票据信息" they take none, so no sheet is left half used.
    Sheet sheet = onSheet ? r.sheet : Sheet{};
    if (!r.noPrint) {
        // To be printed: collected with the printed receipt, not before it.
        const QString open = receivables::condition(receivables::kCollectOpenFrom) + S(" AND ") + S(kDepositItems);
        for (qint64 id : r.ids)
            if (!db.exists(S("SELECT 1 FROM WYZJ WHERE ZJ_ID = ? AND ") + open, {id})) return refused(depositTakenMessage());
        Outcome o;
        o.ok = true;
        return o;
    }
    if (!markCollected(db, r.ids, r.date, r.method, r.user.userName, r.noPrint, sheet, today, true)) return refused(depositTakenMessage());
    if (onSheet && !bookReceipt(db, sheet, r.receipt, r.date, true, r.method, r.user)) return refused(sheetTakenMessage(sheet.number));
    tx.commit();
    Outcome o;
    o.ok = true;
    o.message = onSheet ? S("收款记录处理完成！") : QString();
    return o;
}

Outcome bookHandBack(Db& db, const HandBackRequest& r, const QDate& today)
{
    Transaction tx(db);
    if (r.collectedOn.isValid()) {
        if (r.sheet.isEmpty()) return refused(S("请选择票据"));
        if (MonthClosing::read(db, r.user.deptNo).blocksCollection(r.collectedOn)) return refused(closedMessage());
        if (!markCollected(db, r.ids, r.collectedOn, r.method, r.user.userName, true, r.sheet, today, true))
            return refused(depositTakenMessage());
    } else {
        receivables::RowTransition st = receivables::putOnReceipt(db, {r.sheet.number, r.sheet.book}, QDateTime(today, QTime(0, 0)));
        int booked = 0;
        for (qint64 id : r.ids) booked += st.apply(id);
        if (booked == 0) return refused(nothingToBookMessage());
    }
    if (!bookReceipt(db, r.sheet, r.receipt, today, false, r.method, r.user)) return refused(sheetTakenMessage(r.sheet.number));
    tx.commit();
    Outcome o;
    o.ok = true;
    return o;
}

Outcome refund(Db& db, const RefundRequest& r, const QDate& today)
{
    if (r.ids.isEmpty()) return refused(S("未选择要进行退款的记录，请核对！"));
    Transaction tx(db);
    if (MonthClosing::read(db, r.user.deptNo).blocksCollection(r.date)) return refused(refundClosedMessage());
    Outcome o;
    const QString why = writeRefund(db, r.ids, r.date, S("租赁押金"), r.user, today, o.claim);
    if (!why.isEmpty()) return refused(why);
    tx.commit();
    o.ok = true;
    o.message = S("退款成功！");
    return o;
}

Outcome convert(Db& db, const ConvertRequest& r, const QDate& today)
{
    if (r.deposits.isEmpty()) return refused(S("未选择要进行退款的记录，请核对！"));
    if (r.receivables.isEmpty()) return refused(S("您没有选择任何应收，不需要做收费！"));
    Transaction tx(db);
    if (MonthClosing::read(db, r.user.deptNo).blocksCollection(r.date)) return refused(closedMessage());
    const bool onSheet = r.noPrint && r.kind != ReceiptKind::NoRecord;
    if (onSheet && r.sheet.isEmpty()) return refused(S("请选择票据"));

    // Both sides as stored.
    auto sum = [&db](const QList<qint64>& ids) {
        Decimal total;
        for (qint64 id : ids) total += Decimal::fromVariant(db.scalar(S("SELECT ZJ_JE FROM WYZJ WHERE ZJ_ID = ?"), {id}));
        return total;
    };
    if (sum(r.deposits) != sum(r.receivables)) return refused(totalsDifferMessage());

    Outcome o;
    const QString why = writeRefund(db, r.deposits, r.date, S("押金"), r.user, today, o.claim);
    if (!why.isEmpty()) return refused(why);
    const Sheet sheet = onSheet ? r.sheet : Sheet{};
    if (!markCollected(db, r.receivables, r.date, r.method, r.user.userName, r.noPrint, sheet, today, false))
        return refused(receivableTakenMessage());
    if (onSheet && !bookReceipt(db, sheet, r.receipt, r.date, true, r.method, r.user)) return refused(sheetTakenMessage(sheet.number));
    tx.commit();
    o.ok = true;
    o.message = onSheet ? S("收款记录处理完成！") : QString();
    return o;
}

} // namespace collection::deposits
