/*
 * Builds the negative lines that cancel a receipt and writes documents, red or new, onto
 * registered sheets. redLines turns old lines into red ones, and storeDocument takes a sheet,
 * fills its columns with the header and the line totals, then writes the lines. Its steps depend
 * on each other, and a refusal is thrown as DbError, so the caller's transaction must cover the
 * whole call. invoiceLinesOf turns the same lines into text for the invoice file.
 */
#include "exchange/reddocument.h"

#include <QDateTime>
#include <QSqlQuery>

#include "common/db.h"
#include "receipts/sheetstate.h"
#include "receipts/receiptstore.h"
#include "exchange/taxmapping.h"
#include "common/text.h"

namespace exchange {

namespace {

// An invalid QVariant is bound as SQL NULL, so a missing id is not stored as 0.
QVariant idOrNull(const std::optional<qint64>& v)
{
    return v ? QVariant(*v) : QVariant();
}

// A text column the document always fills: an empty box is stored as empty text, not NULL.
QVariant textOrEmpty(const QString& s)
{
    return s.isEmpty() ? QVariant(QStringLiteral("")) : QVariant(s);
}

QString sheetName(const SheetChoice& s)
{
    return s.book + QLatin1Char(' ') + s.number;
}

} // namespace

QList<receipts::ReceiptLine> redLines(const QList<CancelledLine>& old, FeeItemTaxTable& taxes)
{
    QList<receipts::ReceiptLine> out;
    for (const CancelledLine& o : old) {
        receipts::ReceiptLine l;
        l.项目 = o.item;
        l.摘要 = o.summary;
        l.单位 = o.unit;
        l.科目代号 = o.account;
        l.收费项目代号 = o.feeItem;
        // Quantity keeps its sign and only price and amount turn negative, so their product still
        // agrees: no quantity, price 50 and amount 50 become 1, -50 and -50.
        l.数量 = o.quantity.value_or(Decimal(1));
        l.单价 = -o.unitPrice;
        l.金额 = -o.amount;
        // The lookup also sets the ItemTax... members read below, so they must be copied before
        // the next line's lookup overwrites them. It does not set ItemTaxRate, hence the
        // assignment here.
        const Decimal r = taxes.查找当前税率(o.feeItem);
        taxes.ItemTaxRate = r;
        l.税率 = r;
        l.应税科目 = taxes.ItemTaxableAccount;
        l.goodsCode = taxes.ItemTaxCode;
        l.goodsName = taxes.ItemTaxName;
        // Computed from the amount already negated above, so this has to come after it.
        l.税额 = 增值税计算(l.金额, r);
        out << l;
    }
    return out;
}

QString redReason(const QString& book, const QString& number)
{
    return S("红冲 ") + book + QLatin1Char(' ') + number;
}

// The sum is not rounded; an empty list gives zero.
Decimal amountOf(const QList<receipts::ReceiptLine>& lines)
{
    Decimal s;
    for (const receipts::ReceiptLine& l : lines) s += l.金额;
    return s;
}

Decimal taxOf(const QList<receipts::ReceiptLine>& lines)
{
    Decimal s;
    for (const receipts::ReceiptLine& l : lines) s += l.税额;
    return s;
}

void storeDocument(Db& db, const SheetChoice& sheet, const DocumentHeader& h, const QList<receipts::ReceiptLine>& lines)
{
    if (sheet.book.isEmpty() || sheet.number.isEmpty()) throw DbError::refusal(S("票据没有票据簿或编号，不能保存"));
    const QString taken = S("票据 %1 已被使用或作废，请重新选择").arg(sheetName(sheet));
    qint64 id = sheet.sheetId;
    // A hand-chosen sheet is looked up by book and number and must be blank; any sheetId passed
    // with it is replaced. A printed one is no longer blank, so its given ID is used as it is.
    if (!sheet.printed) {
        const QVariant found = db.scalar(S("SELECT ID FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ? AND ") +
                                             receipts::condition(receipts::SheetState::Blank),
                                         {sheet.book, sheet.number});
        if (!found.isValid() || found.isNull()) throw DbError::refusal(taken);
        id = found.toLongLong();
    }
    // Issue and collection share one time, midnight of the document's date, just as issuer and
    // collector below are the same user.
    const QDateTime when(h.date, QTime(0, 0));
    receipts::SheetIssue issue;
    issue.payer(textOrEmpty(h.payer))
        .address(textOrNull(h.address))
        .taxNumber(textOrNull(h.taxNo))
        .account(textOrNull(h.account))
        .issued(dateTimeParam(when))
        .collected(dateTimeParam(when))
        .household(idOrNull(h.household))
        .registration(idOrNull(h.registration))
        .space(idOrNull(h.space))
        .contract(textOrNull(h.contract))
        .office(textOrNull(h.office))
        .department(textOrNull(h.department))
        .amount(QVariant::fromValue(amountOf(lines).round(2)))
        .tax(QVariant::fromValue(taxOf(lines).round(2)))
        .method(textOrEmpty(h.method))
        .issuer(textOrNull(h.user))
        .collector(textOrNull(h.user))
        .noPrint(h.noPrint ? 1 : 0);
    if (!h.refundReason.isEmpty()) issue.refundReason(h.refundReason);
    // A sheet the printing window recorded is taken unless voided, a blank one only while
    // blank: which it is, is the document's.
    const receipts::SheetKey key{id, sheet.book, sheet.number};
    // Finding the sheet is not enough: taking it can still fail, and that refuses the document
    // before any line is written. A printed sheet without a positive ID is refused without trying.
    if (id <= 0 || !(sheet.printed ? receipts::takeUnvoided(db, key, issue) : receipts::takeBlank(db, key, issue)))
        throw DbError::refusal(taken);
    // One of the two being filled is enough to record the replacement.
    if (!h.replacedBook.isEmpty() || !h.replacedNumber.isEmpty())
        receipts::markReplacing(db, id, textOrNull(h.replacedBook), textOrNull(h.replacedNumber));

    // An exchange's documents are entered by hand, never built from receivables.
    QList<receipts::ReceiptLine> stored = lines;
    for (receipts::ReceiptLine& l : stored) l.非日常 = true;
    receipts::writeLines(db, {id, sheet.book, sheet.number}, stored);
}

QList<collection::InvoiceFileLine> invoiceLinesOf(const QList<receipts::ReceiptLine>& lines, bool twoDecimals)
{
    QList<collection::InvoiceFileLine> out;
    for (const receipts::ReceiptLine& l : lines) {
        collection::InvoiceFileLine f;
        f.goodsName = l.goodsName;
        f.model = 规格型号处理(l.摘要);
        f.unit = l.单位;
        f.quantity = l.数量.toPlainString();
        f.unitPrice = l.单价.toPlainString();
        f.amount = l.金额.toPlainString();
        // The switch affects only rate and tax; quantity, price and amount stay plain text either
        // way.
        f.rate = twoDecimals ? l.税率.toString(2) : l.税率.toPlainString();
        f.tax = twoDecimals ? l.税额.toString(2) : l.税额.toPlainString();
        f.goodsCode = l.goodsCode;
        out << f;
    }
    return out;
}

} // namespace exchange
