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

QList<DocumentLine> redLines(const QList<CancelledLine>& old, FeeItemTaxTable& taxes)
{
    QList<DocumentLine> out;
    for (const CancelledLine& o : old) {
        DocumentLine l;
        l.item = o.item;
        l.summary = o.summary;
        l.unit = o.unit;
        l.account = o.account;
        l.feeItem = o.feeItem;
        l.quantity = o.quantity.value_or(Decimal(1));
        l.unitPrice = -o.unitPrice;
        l.amount = -o.amount;
        const Decimal r = taxes.查找当前税率(o.feeItem);
        taxes.ItemTaxRate = r;
        l.rate = r;
        l.taxAccount = taxes.ItemTaxableAccount;
        l.goodsCode = taxes.ItemTaxCode;
        l.goodsName = taxes.ItemTaxName;
        l.tax = 增值税计算(l.amount, r);
        out << l;
    }
    return out;
}

QString redReason(const QString& book, const QString& number)
{
    return S("红冲 ") + book + QLatin1Char(' ') + number;
}

Decimal amountOf(const QList<DocumentLine>& lines)
{
    Decimal s;
    for (const DocumentLine& l : lines) s += l.amount;
    return s;
}

Decimal taxOf(const QList<DocumentLine>& lines)
{
    Decimal s;
    for (const DocumentLine& l : lines) s += l.tax;
    return s;
}

void storeDocument(Db& db, const SheetChoice& sheet, const DocumentHeader& h, const QList<DocumentLine>& lines)
{
    if (sheet.book.isEmpty() || sheet.number.isEmpty()) throw DbError::refusal(S("票据没有票据簿或编号，不能保存"));
    const QString taken = S("票据 %1 已被使用或作废，请重新选择").arg(sheetName(sheet));
    qint64 id = sheet.sheetId;
    if (!sheet.printed) {
        const QVariant found = db.scalar(S("SELECT ID FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ? AND ") +
                                             receipts::condition(receipts::SheetState::Blank),
                                         {sheet.book, sheet.number});
        if (!found.isValid() || found.isNull()) throw DbError::refusal(taken);
        id = found.toLongLong();
    }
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
    if (id <= 0 || !(sheet.printed ? receipts::takeUnvoided(db, key, issue) : receipts::takeBlank(db, key, issue)))
        throw DbError::refusal(taken);
    if (!h.replacedBook.isEmpty() || !h.replacedNumber.isEmpty())
        receipts::markReplacing(db, id, textOrNull(h.replacedBook), textOrNull(h.replacedNumber));

    QList<receipts::ReceiptLine> stored;
    for (const DocumentLine& l : lines) {
        receipts::ReceiptLine x;
        x.项目 = l.item;
        x.摘要 = l.summary;
        x.单位 = l.unit;
        x.数量 = l.quantity;
        x.单价 = l.unitPrice;
        x.金额 = l.amount;
        x.税率 = l.rate;
        x.税额 = l.tax;
        x.不含税单价 = l.exTaxUnitPrice;
        x.不含税金额 = l.exTaxAmount;
        x.科目代号 = l.account;
        x.应税科目 = l.taxAccount;
        x.收费项目代号 = l.feeItem;
        x.非日常 = true;
        stored << x;
    }
    receipts::writeLines(db, {id, sheet.book, sheet.number}, stored);
}

QList<collection::InvoiceFileLine> invoiceLinesOf(const QList<DocumentLine>& lines, bool twoDecimals)
{
    QList<collection::InvoiceFileLine> out;
    for (const DocumentLine& l : lines) {
        collection::InvoiceFileLine f;
        f.goodsName = l.goodsName;
        f.model = 规格型号处理(l.summary);
        f.unit = l.unit;
        f.quantity = l.quantity.toPlainString();
        f.unitPrice = l.unitPrice.toPlainString();
        f.amount = l.amount.toPlainString();
        f.rate = twoDecimals ? l.rate.toString(2) : l.rate.toPlainString();
        f.tax = twoDecimals ? l.tax.toString(2) : l.tax.toPlainString();
        f.goodsCode = l.goodsCode;
        out << f;
    }
    return out;
}

} // namespace exchange
