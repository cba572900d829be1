/*
 * Checks a collection, has it issued as a layout receipt or a VAT invoice, and books it through
 * confirmCollection. printAndBook first refuses on the type, the buyer's texts and a trial run of
 * the booking, then takes one of two roads. A layout receipt is booked from inside the printer
 * through the bookInside callback, with a second attempt after printing if the callback did not
 * book. An invoice is issued first and booked afterwards, once its sheet is found in 票据. The
 * builders turn the request into what each dialog takes, and the outcome's flags tell the screen
 * what to do next.
 */
#include "collection/receiptdispatch.h"

#include "common/db.h"
#include "receipts/frm自定义票据打印.h"
#include "receipts/receiptstore.h"
#include "common/text.h"

namespace collection {

namespace {

QString money(Decimal d)
{
    return d.toString(2);
}

// Leaves result at its default, Refused, so it fits just the exits before a dialog opens; later
// exits set their own result.
DispatchOutcome refusedWith(const QString& message, DispatchOutcome::Mend mend = DispatchOutcome::Mend::Nothing)
{
    DispatchOutcome o;
    o.message = message;
    o.mend = mend;
    return o;
}

// Takes the box index of buyerRefusal, so the order here must stay that of its fields array. An
// index outside 0 to 3, such as the default -1, gives Nothing.
DispatchOutcome::Mend buyerMend(int field)
{
    using M = DispatchOutcome::Mend;
    const M fields[] = {M::BuyerName, M::BuyerTaxNumber, M::BuyerAddress, M::BuyerAccount};
    return field >= 0 && field < 4 ? fields[field] : M::Nothing;
}

} // namespace

bool InvoiceHandBack::voided() const
{
    return status == S("发票作废");
}

// Reads the fields by position, and value() gives an empty text for one that is absent.
// "B1,0007,12,发票作废" yields book B1, number 0007, sheet 12, voided, with an empty code. Blank text
// returns the default hand-back, whose empty book makes closed() true.
InvoiceHandBack InvoiceHandBack::parse(const QString& text)
{
    InvoiceHandBack h;
    if (text.trimmed().isEmpty()) return h;
    const QStringList f = text.split(QLatin1Char(','));
    h.book = f.value(0).trimmed();
    h.number = f.value(1).trimmed();
    // toLongLong gives 0 when the field is absent or not a number.
    h.sheetId = f.value(2).trimmed().toLongLong();
    h.status = f.value(3).trimmed();
    h.code = f.value(4).trimmed();
    return h;
}

receipts::ReceiptHandBack LayoutReceiptPrinter::print(const receipts::ReceiptData& data, QWidget* parent)
{
    return frm自定义票据打印::printReceipt(data, parent);
}

receipts::ReceiptData receiptDataOf(const CollectionRequest& r, const QString& layoutName, const QString& office)
{
    receipts::ReceiptData d;
    d.source = receipts::ReceiptSource::FrontDesk;
    d.layoutName = layoutName;
    d.paymentMethod = r.paymentMethod;
    d.issueDate = r.issueDate;
    d.collectionDate = r.collectionDate;
    d.preIssued = r.preIssued;
    d.payer = r.buyer.name;
    d.address = r.buyer.address;
    d.accountName = r.accountName;
    d.remark = r.buyer.remark;
    d.taxNumber = r.buyer.taxNumber;
    d.office = office;
    // At most one payer link is filled, by the payer's type; with none set, all of them keep their
    // defaults.
    if (!r.payer.none) {
        if (r.payer.type == PayerType::Merchant) d.contractNo = r.payer.contractNo;
        if (r.payer.type == PayerType::Household) d.householdId = r.payer.householdId;
        // The conditional picks the member to assign to: a parking registration's id goes to
        // parkingRegId, otherwise the same parkingId goes to parkingSpaceId.
        if (r.payer.type == PayerType::Parking) (r.payer.parkingRegistration ? d.parkingRegId : d.parkingSpaceId) = r.payer.parkingId;
    }
    for (const receipts::ReceiptLine& l : r.lines) {
        d.tax += l.税额;
        // The layout receipt stores no figures before tax.
        receipts::ReceiptLine x = l;
        // Cleared on the copy, so the request's own lines keep their figures.
        x.不含税单价.reset();
        x.不含税金额.reset();
        d.lines << x;
    }
    return d;
}

InvoiceRequest invoiceRequestOf(const CollectionRequest& r, const ReceiptTypeChoice& type, const QString& office,
                                const std::function<QString(const QString&)>& modelOf)
{
    InvoiceRequest q;
    q.typeName = type.name;
    q.remark = r.buyer.remark;
    q.issueDate = r.issueDate.toString(QStringLiteral("yyyy-MM-dd"));
    q.collector = r.collector;
    q.issuer = r.issuer;
    q.office = office;
    q.buyer = QStringList{r.buyer.name, r.buyer.taxNumber, r.buyer.address, r.buyer.account};
    Decimal total, tax, exTax;
    for (const receipts::ReceiptLine& l : r.lines) {
        InvoiceLine x;
        x.item = l.项目;
        // Without a modelOf callback the model text is the first 40 characters of the summary.
        x.model = modelOf ? modelOf(l.摘要) : l.摘要.left(40);
        x.unit = l.单位;
        x.quantity = l.数量.toPlainString();
        // Unit prices carry six decimals and amounts two; a line without a figure before tax goes
        // over as zero.
        x.exTaxUnitPrice = l.不含税单价.value_or(Decimal()).toString(6);
        x.exTaxAmount = money(l.不含税金额.value_or(Decimal()));
        x.rate = rateText(l.税率); // as the receipt lines show it: "0.13", "0.00", "0.015"
        x.tax = money(l.税额);
        x.goodsCode = l.goodsCode;
        q.lines << x;
        total += l.金额;
        tax += l.税额;
    }
    // The totals are those of the stored lines: what is not tax is the income.
    exTax = total - tax;
    // A total of 113.00 with 13.00 tax gives 100.00. The lines' own 不含税金额 are not summed here, so
    // rounding in single lines cannot make the three totals disagree.
    q.totalExTax = money(exTax);
    q.totalTax = money(tax);
    q.grandTotal = money(total);
    return q;
}

// A 专用发票 needs all four texts, a 普通发票 just the name, and other type names pass unchecked. The
// texts are trimmed first, so blanks count as missing: a name with a tax number of spaces returns
// index 1.
BuyerRefusal buyerRefusal(const QString& typeName, const Buyer& buyer)
{
    const QString fields[] = {buyer.name.trimmed(), buyer.taxNumber.trimmed(), buyer.address.trimmed(), buyer.account.trimmed()};
    if (typeName.contains(S("专用发票"))) {
        const char* messages[] = {"增值税专用发票必须填写购货人名称！", "增值税专用发票必须填写购货人纳税识别号！",
                                  "增值税专用发票必须填写购货人地址电话！", "增值税专用发票必须填写购货人银行及账号！"};
        for (int i = 0; i < 4; ++i)
            if (fields[i].isEmpty()) return {S(messages[i]), i};
    } else if (typeName.contains(S("普通发票"))) {
        if (fields[0].isEmpty()) return {S("增值税普通发票必须填写购货人名称！"), 0};
    }
    return {};
}

// The request is taken by value because its road, sheet and invoice code are filled in along the
// way; the caller's copy stays as it was.
DispatchOutcome printAndBook(Db& db, CollectionRequest request, const ReceiptTypeChoice& type, const QString& office,
                             ReceiptPrinter& printer, InvoicingDialog& invoicing, QWidget* parent,
                             const std::function<QString(const QString&)>& modelOf)
{
    // Kind 0, which records no receipt, is refused here just like -1.
    if (type.kind != 1 && type.kind != 2) return refusedWith(S("请选择票据类型"), DispatchOutcome::Mend::ReceiptType);
    const bool invoice = type.kind == 1;
    if (invoice) {
        if (!type.name.contains(S("增值税")))
            return refusedWith(S("【") + type.name + S("】不是增值税票据类型！\n请选择增值税票据类型！"),
                               DispatchOutcome::Mend::ReceiptType);
        const BuyerRefusal b = buyerRefusal(type.name, request.buyer);
        if (!b.message.isEmpty()) return refusedWith(b.message, buyerMend(b.box));
        if (!db.tableExists(S("开票服务器及纳税人设置")))
            return refusedWith(S("开票服务器及纳税人信息没有设置！\n请先去进行【开票服务器及纳税人设置】！"));
    }

    // Nothing is issued for a collection that could not be booked now.
    request.road = ConfirmRoad::Check;
    const ConfirmOutcome check = confirmCollection(db, request);
    if (!check.ok) return refusedWith(check.message);

    DispatchOutcome o;
    if (!invoice) {
        // The receipt printer stores the receipt and books its receivables in one
        // transaction before it prints: a receipt never exists without them. A print
        // that fails leaves it for a reprint or a void, which opens them again.
        receipts::ReceiptData data = receiptDataOf(request, type.name, office);
        bool booked = false;
        bool refusedInside = false;
        // Captures the locals by reference, so the printer may call it just while print() runs. It
        // changes a copy of the request, which leaves the original ready for the booking attempt
        // further down.
        data.bookInside = [&](Db& inner, qint64 sheetId, const QString& book, const QString& number) {
            CollectionRequest withReceipt = request;
            withReceipt.road = ConfirmRoad::WithLayoutReceipt;
            withReceipt.sheet = SheetRef{book, number, sheetId};
            // Uses the connection the printer hands in, not the outer db, so that the booking
            // belongs to the transaction that stores the receipt.
            ConfirmOutcome b = confirmCollection(inner, withReceipt);
            if (!b.ok) {
                refusedInside = true;
                // The callback returns nothing, so a refusal leaves it as an exception. The flag
                // is set before the throw because the code after print() needs it.
                throw DbError::refusal(b.message);
            }
            o.booking = b;
            booked = true;
        };
        const receipts::ReceiptHandBack back = printer.print(data, parent);
        if (back.cancelled() || back.book.isEmpty()) {
            o.result = DispatchOutcome::Result::Cancelled;
            // The printer told the cashier why nothing could be stored.
            o.refreshPayer = refusedInside;
            return o;
        }
        // A printed layout receipt completes without a message of its own.
        if (booked) {
            o.result = DispatchOutcome::Result::Booked;
            o.ok = true;
            o.printDone = true;
            o.refreshPayer = true;
            o.otherItemsAgain = true;
            return o;
        }
        // A printer that stored the receipt without booking it: booked now, or voided.
        request.road = ConfirmRoad::WithLayoutReceipt;
        request.sheet = SheetRef{back.book, back.number, back.sheetId};
        o.booking = confirmCollection(db, request);
        if (!o.booking.ok) {
            // The printed sheet collected nothing: it is voided, so that no report counts it.
            qint64 id = back.sheetId;
            // Looks the sheet up by book and number when the printer gave no id. No row gives 0,
            // which skips voidSheet and selects the message asking for a void by hand.
            if (id <= 0)
                id = db.scalar(S("SELECT ID FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?"), {back.book, back.number}).toLongLong();
            const bool voided = id > 0 && receipts::voidSheet(db, id, S("收款未记账"), {request.deptNo, request.userNo, request.userName});
            o.result = DispatchOutcome::Result::NotBooked;
            // arg() with several texts replaces the places in one pass, so a percent sign inside
            // the booking message is not taken for a place.
            o.message = S("票据 %1 %2 已打印，但收款未能记账：%3\n").arg(back.book, back.number, o.booking.message) +
                        (voided ? S("该票据已作废，请收回作废的票据后重新收款。") : S("请把该票据做作废处理后重新收款。"));
            return o;
        }
        o.result = DispatchOutcome::Result::Booked;
        o.ok = true;
        o.printDone = true;
        o.refreshPayer = true;
        o.otherItemsAgain = true;
        return o;
    }

    // From here on a tax document may exist outside this database, so the exits below report its
    // state instead of undoing it.
    const InvoiceHandBack back = invoicing.issue(invoiceRequestOf(request, type, office, modelOf), parent);
    if (back.closed()) {
        o.result = DispatchOutcome::Result::Cancelled;
        o.message = S("您取消了增值税发票打印操作！");
        return o;
    }
    if (back.voided()) {
        o.result = DispatchOutcome::Result::Voided;
        o.message = S("本次票据打印失败，请重新做【收款确定】操作！");
        o.printDone = true;
        o.confirmAgain = true;
        return o;
    }
    // The id is looked up in 票据 by book and number; the hand-back's own sheetId is not used on
    // this road.
    QVariant sheetId = db.scalar(S("SELECT ID FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?"), {back.book, back.number});
    if (!sheetId.isValid()) {
        o.result = DispatchOutcome::Result::Unregistered;
        o.message = S("打印的发票未做票据入库及领用处理！\n请先去做发票入库及领用操作！");
        o.printDone = true;
        o.confirmBlocked = true;
        return o;
    }
    request.road = ConfirmRoad::AfterTaxInvoice;
    request.sheet = SheetRef{back.book, back.number, sheetId.toLongLong()};
    request.invoiceCode = back.code;
    o.booking = confirmCollection(db, request);
    // Set before the booking is judged: the invoice is issued either way, and a refused booking
    // must not let it be printed twice.
    o.printDone = true;
    if (!o.booking.ok) {
        o.result = DispatchOutcome::Result::NotBooked;
        o.message = S("增值税发票已开具：发票代码 %1，发票号码 %2（票据 %3 %4），但收款未能记账：%5\n"
                      "请在开票系统中把该发票作废后重新收款。")
                        .arg(back.code, back.number, back.book, back.number, o.booking.message);
        return o;
    }
    o.result = DispatchOutcome::Result::Booked;
    o.ok = true;
    o.message = S("增值税发票打印完成！");
    // An other-items collection closes its own receipt; the rest reload the payer's open
    // receivables instead.
    if (request.otherItems) {
        o.closeOtherItems = true;
    } else {
        o.refreshPayer = true;
        o.otherItemsAgain = true;
    }
    return o;
}

} // namespace collection
