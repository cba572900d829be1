/*
 * Lists, reads, inserts, submits and voids the vouchers of 收入凭证, with their lines, attachments and
 * payment methods. Income and transfer vouchers share that table and are told apart by the 转帐
 * flag. A voucher's state is not read from a column of its own: stateWord derives it from the
 * dates and the approval flag, and submitVoucher and voidVoucher test two of those dates in their
 * updates. insertVoucher runs voucherRefusal first, then stores the head under a new number and
 * after it the lines that refer to the head's ID.
 */
#include "vouchers/voucherrecords.h"

#include <QSqlQuery>

#include "common/dateparse.h"
#include "common/db.h"
#include "common/numberentry.h"
#include "common/text.h"
#include "vouchers/sourcemarks.h"

namespace vouchers {

namespace {

// Empty text counts as missing too, so it is not taken for a 0.
std::optional<int> optionalInt(const QVariant& v)
{
    if (v.isNull() || !v.isValid() || v.toString().isEmpty()) return std::nullopt;
    return v.toInt();
}

// NULL and empty text give no value, while a stored 0 gives an amount of 0. Callers rely on that
// difference between a blank cell and a zero.
std::optional<Decimal> optionalMoney(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return std::nullopt;
    // A number read as one is never empty text: only a text is looked at as text.
    const int type = v.typeId();
    const bool number = type == QMetaType::Double || type == QMetaType::LongLong || type == QMetaType::Int;
    if (!number && v.toString().isEmpty()) return std::nullopt;
    return Decimal::fromVariant(v);
}

// The counterpart of optionalMoney: no amount becomes an empty QVariant, which is bound as NULL.
QVariant moneyParam(const std::optional<Decimal>& d)
{
    return d ? QVariant::fromValue(*d) : QVariant();
}

// voucherFrom reads these columns by position, 0 to 13. A new one belongs at the end, or every
// index after it has to move.
const char* const kVoucherColumns = "ID, 凭证编号, 凭证日期, 摘要, 收款方式, 借方金额, 金额, 交审日期, 打印, 审批日期, 审批同意, "
                                    "作废日期, 制单人, 转帐";

// The query must already stand on a row, as nothing here calls next.
VoucherRow voucherFrom(const QSqlQuery& q)
{
    VoucherRow r;
    r.id = q.value(0).toLongLong();
    r.number = q.value(1).toString();
    r.date = toDate(q.value(2));
    r.summary = nullableText(q.value(3));
    r.method = nullableText(q.value(4));
    r.debit = optionalMoney(q.value(5));
    r.credit = Decimal::fromVariant(q.value(6));
    r.submitted = toDate(q.value(7));
    const QVariant printed = q.value(8);
    r.printed = !printed.isNull() && printed.toBool();
    // The arguments do not follow the column order: voided is column 11, decided 9 and approval
    // 10.
    r.state = stateWord(r.submitted, toDate(q.value(11)), toDate(q.value(9)), optionalInt(q.value(10)));
    r.maker = nullableText(q.value(12));
    // Most vouchers carry no transfer flag: a missing one is not read as a number.
    r.transfer = storedFlag(q.value(13));
    return r;
}

// The leading digits of a text as a number (0 when none).
qint64 leadingNumber(const QString& text)
{
    qsizetype n = 0;
    while (n < text.size() && text.at(n).isDigit()) ++n;
    // "12a" gives 12. Without leading digits the text is empty and toLongLong gives 0, as it also
    // does for a number too large.
    return text.left(n).toLongLong();
}

} // namespace

QString kindLetter(VoucherKind kind)
{
    return kind == VoucherKind::Transfer ? QStringLiteral("C") : QStringLiteral("I");
}

// The prefix is the kind's letter with the year and month, followed by a six-digit serial: a
// transfer voucher of December 2026 can be C202612000001.
RunningNumberSeries voucherSeries(VoucherKind kind, const QDate& month)
{
    return RunningNumberSeries::bySerialColumn(S("收入凭证"), S("流水号"), kindLetter(kind) + month.toString(QStringLiteral("yyyyMM")), 6)
        .skippingNumbersIn(S("凭证编号"));
}

// Each word made once: the list gives one to every row it reads.
QString notSubmittedWord()
{
    // A function's static is made on the first call, and the QString copies returned share its
    // text.
    static const QString word = S("未提交");
    return word;
}
QString voidedWord()
{
    static const QString word = S("已作废");
    return word;
}
QString inReviewWord()
{
    static const QString word = S("审核中");
    return word;
}
QString approvedWord()
{
    static const QString word = S("审核通过");
    return word;
}
QString rejectedWord()
{
    static const QString word = S("审核未通过");
    return word;
}

// A void date counts only while there is no submission date, which fits voidVoucher: it voids
// unsubmitted vouchers only. Once decided, approval 1 means approved; 0, another number or no
// value all mean rejected.
QString stateWord(const QDate& submitted, const QDate& voided, const QDate& decided, std::optional<int> approval)
{
    if (!submitted.isValid()) return voided.isValid() ? voidedWord() : notSubmittedWord();
    if (!decided.isValid()) return inReviewWord();
    return approval == 1 ? approvedWord() : rejectedWord();
}

// Only the approved and rejected lists need a date range; for the other filters the texts are not
// looked at and from and to stay untouched. A null result means no objection. The same day as
// start and end is allowed.
QString filterRefusal(ListFilter filter, const QString& startText, const QString& endText, QDate* from, QDate* to)
{
    if (filter != ListFilter::Approved && filter != ListFilter::Rejected) return QString();
    if (startText.trimmed().isEmpty()) return S("起始日期不能为空!");
    if (endText.trimmed().isEmpty()) return S("结束日期不能为空!");
    const QDate start = parseUserDate(startText);
    const QDate end = parseUserDate(endText);
    if (!start.isValid() || !end.isValid()) return S("日期格式输入不正确!");
    if (start > end) return S("结束日期不能小于起始日期!");
    // Written only after every check has passed, so a refusal leaves the caller's dates alone.
    // Either pointer may be null.
    if (from) *from = start;
    if (to) *to = end;
    return QString();
}

QList<VoucherRow> listVouchers(Db& db, const QString& dept, ListFilter filter, const QDate& from, const QDate& to, const QDate& today)
{
    // A row whose 收款方式 is NULL is not listed. insertVoucher therefore stores empty text when a
    // voucher has no method.
    QString sql = QStringLiteral("SELECT %1 FROM 收入凭证 WHERE 收款部门编号 = ? AND 收款方式 IS NOT NULL AND ").arg(S(kVoucherColumns));
    // The binds follow the order of the question marks, so the department comes first and the
    // dates are added by the cases that use them.
    QVariantList binds{dept};
    const QString pending = S("(交审日期 IS NULL AND 作废日期 IS NULL)");
    const QString inReview = S("(交审日期 IS NOT NULL AND 审批日期 IS NULL AND 作废日期 IS NULL)");
    switch (filter) {
    case ListFilter::Default:
        // The voucher date in today's month, as a range the stored dates compare with.
        sql += QStringLiteral("((凭证日期 >= ? AND 凭证日期 < ?) OR %1 OR %2)").arg(pending, inReview);
        // For a day in December 2026 the range runs from 2026-12-01 up to but not including
        // 2027-01-01; addMonths carries the year. Pending vouchers and those in review are listed
        // whatever their date.
        binds << dateParam(QDate(today.year(), today.month(), 1)) << dateParam(QDate(today.year(), today.month(), 1).addMonths(1));
        break;
    case ListFilter::NotSubmitted:
        sql += pending;
        break;
    case ListFilter::InReview:
        sql += inReview;
        break;
    case ListFilter::Approved:
    case ListFilter::Rejected:
        // A decision without its flag reads as not approved, as the state word says.
        sql += QStringLiteral("交审日期 IS NOT NULL AND 审批日期 IS NOT NULL AND 作废日期 IS NULL AND %1 AND 凭证日期 >= ? AND 凭证日期 < ?")
                   .arg(filter == ListFilter::Approved ? S("审批同意 = 1") : S("COALESCE(审批同意, 0) <> 1"));
        // The upper bound is the day after, compared with <, so the last day counts in full even
        // if a stored date carries a time. From and to both 5 May cover 5 May up to the start of 6
        // May.
        binds << dateParam(from) << dateParam(to.addDays(1));
        break;
    }
    sql += S(" ORDER BY 凭证编号");
    QSqlQuery q = db.exec(sql, binds);
    QList<VoucherRow> rows;
    while (q.next()) rows << voucherFrom(q);
    return rows;
}

// An unknown ID gives a default row; refused recognises it by its ID of 0.
VoucherRow readVoucher(Db& db, qint64 id)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM 收入凭证 WHERE ID = ?").arg(S(kVoucherColumns)), {id});
    return q.next() ? voucherFrom(q) : VoucherRow{};
}

namespace {

// Used after an update that matched no row. The voucher is read afresh, so the message gives its
// state now, which may differ from what the screen still shows, or says that it no longer exists.
StateChange refused(Db& db, qint64 id, const QString& what)
{
    StateChange c;
    c.stored = readVoucher(db, id);
    c.message = c.stored.id == 0 ? S("该凭证已不存在！")
                                 : S("凭证 %1 已是“%2”状态，不能%3！").arg(c.stored.number, c.stored.state, what);
    return c;
}

} // namespace

// The state is tested in the UPDATE itself, so there is no gap between test and change: if two
// users submit the same voucher, the second update matches no row and is refused.
StateChange submitVoucher(Db& db, qint64 id, const QDate& today)
{
    const int n = db.execute(S("UPDATE 收入凭证 SET 交审日期 = ? WHERE ID = ? AND 交审日期 IS NULL AND 作废日期 IS NULL"),
                             {dateParam(today), id});
    if (n != 1) return refused(db, id, S("提交审核"));
    StateChange c;
    c.ok = true;
    c.stored = readVoucher(db, id);
    return c;
}

// The void date and the clearing of the source marks belong together, so commit comes only after
// both. A refusal returns before it, with no row changed.
StateChange voidVoucher(Db& db, qint64 id, const QDate& today)
{
    Transaction tx(db);
    const int n = db.execute(S("UPDATE 收入凭证 SET 作废日期 = ? WHERE ID = ? AND 交审日期 IS NULL AND 作废日期 IS NULL"),
                             {dateParam(today), id});
    if (n != 1) return refused(db, id, S("作废"));
    QSqlQuery q = db.exec(S("SELECT 凭证编号, 转帐 FROM 收入凭证 WHERE ID = ?"), {id});
    // The result needs no test, as the update above has just matched this row.
    q.next();
    const QString number = q.value(0).toString();
    // insertVoucher leaves the flag NULL for an income voucher; toInt reads that as 0 and the
    // receipt marks are cleared.
    if (q.value(1).toInt() != 0)
        marks::clearTransferred(db, number);
    else
        marks::clearReceiptVouchers(db, number);
    tx.commit();
    StateChange c;
    c.ok = true;
    c.stored = readVoucher(db, id);
    return c;
}

// Gives the first reason against saving, or an empty text: the lines are checked in order, then
// the totals.
QString voucherRefusal(VoucherKind kind, const VoucherPages& pages)
{
    const QList<VoucherLine>& lines = pages.lines();
    for (int i = 0; i < lines.size(); ++i) {
        const VoucherLine& l = lines[i];
        // Line index 9 is reported as page 2, row 3: 9 / 7 + 1 and 9 % 7 + 1.
        const QString where = S("第%1页第%2行").arg(i / VoucherPages::kLinesPerPage + 1).arg(i % VoucherPages::kLinesPerPage + 1);
        // Tests whether an amount is present, not its size, so a 0 counts as content. A line with
        // content but no summary has to be refused, because insertVoucher leaves out lines without
        // one; a wholly blank line may pass.
        const bool filled = !l.accountCode.isEmpty() || !l.accountName.isEmpty() || l.credit || l.debit;
        if (l.summary.isEmpty()) {
            if (filled) return where + S("没有摘要，凭证不能保存！");
            continue;
        }
        if (l.credit)
            if (const QString m = centsRefusal(where + S("的贷方金额"), *l.credit); !m.isEmpty()) return m;
        if (l.debit)
            if (const QString m = centsRefusal(where + S("的借方金额"), *l.debit); !m.isEmpty()) return m;
    }
    const Decimal debit = pages.debit(), credit = pages.credit();
    // An income voucher with credits alone needs no balance, but as soon as its debits do not come
    // to zero they must equal the credits. A transfer voucher must balance in any case: 100.00
    // against 99.00 is refused.
    if ((kind == VoucherKind::Transfer || !debit.isZero()) && debit != credit)
        return S("借方金额合计%1与贷方金额合计%2不相等，凭证不能保存！").arg(debit.toString(2), credit.toString(2));
    return {};
}

// A refusal is thrown as a DbError before a number is drawn or anything written.
SavedVoucher insertVoucher(Db& db, const VoucherHeader& header, const VoucherPages& pages)
{
    if (const QString why = voucherRefusal(header.kind, pages); !why.isEmpty()) throw DbError::refusal(why);
    const bool transfer = header.kind == VoucherKind::Transfer;
    const QString summary = pages.isEmpty() ? QString() : pages.lines().first().summary;
    SavedVoucher saved;
    // The series hands the new number to the lambda, which stores the head with it. The head's ID
    // is kept in saved because the lines below refer to it.
    saved.number = voucherSeries(header.kind, header.date).insertNext(db, [&](const RunningNumber& n) {
        // For an income voucher both the debit total and the 转帐 flag are stored as NULL, even if
        // its lines carry debits.
        saved.id = db.insert(S("INSERT INTO 收入凭证 (凭证编号, 收款部门编号, 凭证日期, 收款方式, 摘要, 金额, 借方金额, 制单人, 流水号, 转帐) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                             {n.text, header.dept, dateParam(header.date), header.method.isNull() ? QStringLiteral("") : header.method,
                              summary, QVariant::fromValue(pages.credit()),
                              transfer ? QVariant::fromValue(pages.debit()) : QVariant(), header.maker.trimmed(), n.serial,
                              transfer ? QVariant(1) : QVariant()});
    });
    QList<QVariantList> rows;
    int order = 0;
    // order grows only for lines that are kept: of a filled, a blank and a filled line, the last
    // is stored as 2. The voucher read back therefore has no gap, and lines may move up to an
    // earlier page.
    for (const VoucherLine& l : pages.lines()) {
        if (l.summary.isEmpty()) continue;
        rows << QVariantList{saved.id,         ++order,          l.summary, l.accountCode, l.accountName, moneyParam(l.credit),
                             moneyParam(l.debit)};
    }
    db.insertRows(S("收入凭证明细"), {S("凭证ID"), S("序号"), S("摘要"), S("科目代号"), S("科目名称"), S("贷方金额"), S("借方金额")}, rows);
    return saved;
}

// ID settles the order of lines with the same 序号.
VoucherPages readStoredLines(Db& db, qint64 id)
{
    QSqlQuery q =
        db.exec(S("SELECT 摘要, 科目代号, 科目名称, 贷方金额, 借方金额 FROM 收入凭证明细 WHERE 凭证ID = ? ORDER BY 序号, ID"), {id});
    VoucherPages pages;
    while (q.next()) {
        VoucherLine l;
        l.summary = nullableText(q.value(0));
        l.accountCode = nullableText(q.value(1));
        l.accountName = nullableText(q.value(2));
        // A blank amount comes back as 0, so a stored voucher shows a zero amount where the draft
        // had an empty cell.
        l.credit = optionalMoney(q.value(3)).value_or(Decimal());
        l.debit = optionalMoney(q.value(4)).value_or(Decimal());
        pages.append(l);
    }
    return pages;
}

// The number is bound once for each of the three columns. A receipt that carries it in two of them
// is still counted once.
int countBookedReceipts(Db& db, const QString& number)
{
    return db.scalar(S("SELECT COUNT(ID) FROM 票据 WHERE 收款凭证编号 = ? OR 退票凭证编号 = ? OR 内换凭证编号 = ?"),
                     {number, number, number})
        .toInt();
}

QList<AttachmentRow> readAttachments(Db& db, qint64 voucherId)
{
    QSqlQuery q = db.exec(S("SELECT ID, 票据本编号, 票据编号, 付款人, 开票日期, 金额, 税额, 开票人, 收款人, 收款日期 "
                            "FROM 收入凭证附件清单 WHERE 凭证ID = ? ORDER BY ID"),
                          {voucherId});
    QList<AttachmentRow> rows;
    while (q.next()) {
        AttachmentRow r;
        r.id = q.value(0).toLongLong();
        r.book = nullableText(q.value(1));
        r.number = nullableText(q.value(2));
        r.payer = nullableText(q.value(3));
        r.issued = nullableText(q.value(4));
        r.amount = Decimal::fromVariant(q.value(5));
        r.tax = Decimal::fromVariant(q.value(6));
        r.issuer = nullableText(q.value(7));
        r.collector = nullableText(q.value(8));
        r.collected = nullableText(q.value(9));
        rows << r;
    }
    return rows;
}

int attachmentCount(const QList<AttachmentRow>& rows)
{
    int count = 0;
    for (const AttachmentRow& r : rows) {
        // A row with an ID is one receipt. A row without one stands for a range of numbers:
        // "0101-0105" counts 105 - 101 + 1 = 5, and a number without a dash adds nothing.
        if (r.id != 0) {
            ++count;
            continue;
        }
        const qsizetype dash = r.number.indexOf(QLatin1Char('-'));
        if (dash < 0) continue;
        count += int(leadingNumber(r.number.mid(dash + 1)) - leadingNumber(r.number.left(dash)) + 1);
    }
    return count;
}

QList<PaymentMethodItem> readPaymentMethods(Db& db)
{
    // The LEFT JOIN keeps methods whose account is not found in 财务科目; their account name is then
    // NULL.
    QSqlQuery q = db.exec(S("SELECT m.ID, m.收款方式, m.手续费, m.费率, m.对应科目, k.科目名称 FROM 收款方式列表 m "
                            "LEFT JOIN 财务科目 k ON k.科目代号 = m.对应科目 ORDER BY m.ID"));
    QList<PaymentMethodItem> items;
    while (q.next()) {
        PaymentMethodItem it;
        const QString id = q.value(0).toString();
        it.text = q.value(1).toString();
        // NULL, empty text and 0 all mean a method without a fee.
        const bool fee = !q.value(2).isNull() && q.value(2).toString() != QLatin1String("") && q.value(2).toInt() != 0;
        it.rate = q.value(3).isNull() ? Decimal() : Decimal::fromVariant(q.value(3));
        if (fee) {
            // The key packs ID, account, account name and kind, parted by asterisks, for
            // chooseMethod to take apart: ID 3 with account A named B gives "3*A*B*1". The last
            // character is the kind: 1 with a fee, 0 without, 2 for the entry added at the end.
            it.key = QStringLiteral("%1*%2*%3*1").arg(id, nullableText(q.value(4)), nullableText(q.value(5)));
            it.icon = 1;
        } else {
            it.key = id + QStringLiteral("***0");
            it.icon = 2;
        }
        items << it;
    }
    // Added after the stored methods, so the list has this entry even when the table is empty.
    PaymentMethodItem all;
    all.key = QStringLiteral("***2");
    all.text = S("全部无手续费方式");
    all.icon = 3;
    items << all;
    return items;
}

// Works from the item's key and rate alone. A key ending in 0, like an empty key, matches neither
// branch and leaves a fee text of "0" with no method tag.
FeeChoice chooseMethod(const PaymentMethodItem& item)
{
    FeeChoice c;
    c.feeText = QStringLiteral("0");
    // back() needs a non-empty string, hence the test.
    const QChar kind = item.key.isEmpty() ? QChar() : item.key.back();
    if (kind == QLatin1Char('2')) {
        c.methodTag = S("全部");
    } else if (kind == QLatin1Char('1')) {
        c.caption = S("手续费费率");
        // A stored rate is shown as it is. With a rate of zero the user enters the fee itself: the
        // field is emptied and made editable, and the caption changes from rate to amount.
        if (!item.rate.isZero()) {
            c.feeText = item.rate.toPlainString();
        } else {
            c.feeTag = QStringLiteral("0");
            c.feeText.clear();
            c.feeEditable = true;
            c.caption = S("手续费费用");
        }
        c.feeEnabled = true;
        // "3*A*B*1" gives the tag "A*B". value() returns an empty text for a part that is not
        // there, where indexing would go out of range.
        const QStringList parts = item.key.split(QLatin1Char('*'));
        c.methodTag = parts.value(1) + QLatin1Char('*') + parts.value(2);
    }
    return c;
}

} // namespace vouchers
