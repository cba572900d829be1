#include "collection/confirmation.h"

#include <QHash>
#include <algorithm>
#include <QSet>
#include <QSqlQuery>

#include "collection/linetax.h"
#include "common/db.h"
#include "receipts/sheetstate.h"
#include "common/numberentry.h"
#include "receipts/receiptstore.h"
#include "receivables/receivablestate.h"
#include "receivables/monthclosing.h"
#include "receivables/transitions.h"
#include "common/text.h"

namespace collection {

namespace {

// A receivable is taken while any front desk list would still offer it.
QString confirmableNow()
{
    return receivables::condition(receivables::kConfirmAtDeskFrom);
}

bool issuesDocument(ConfirmRoad road)
{
    return road == ConfirmRoad::WithLayoutReceipt || road == ConfirmRoad::AfterTaxInvoice || road == ConfirmRoad::ElectronicInvoice;
}

QString payerRefusal(const PayerLink& p)
{
    if (p.none) return QString();
    switch (p.type) {
    case PayerType::Merchant: return p.contractNo.trimmed().isEmpty() ? S("请选择合同") : QString();
    case PayerType::Household: return p.householdId == 0 ? S("请选择业主") : QString();
    case PayerType::Parking:
        if (p.parkingId != 0) return QString();
        return p.parkingRegistration ? S("请选择车主") : S("请选择车位业主");
    }
    return QString();
}

QString lineRefusal(const receipts::ReceiptLine& l, int index)
{
    const QString where = S("第%1行").arg(index + 1);
    if (l.项目.trimmed().isEmpty()) return where + S("没有选择收费项目");
    if (l.金额.isZero()) return where + S("没有输入金额");
    // Amounts and taxes are kept to the cent; quantities, prices and rates to six decimals.
    const struct {
        const char* what;
        Decimal value;
        bool cents;
    } numbers[] = {
        {"数量", l.数量, false},
        {"单价", l.单价, false},
        {"金额", l.金额, true},
        {"税率", l.税率, false},
        {"税额", l.税额, true},
        // Figures before tax the line does not carry are checked as 0.
        {"不含税单价", l.不含税单价.value_or(Decimal()), false},
        {"不含税金额", l.不含税金额.value_or(Decimal()), true},
    };
    for (const auto& n : numbers) {
        const QString what = where + S(n.what);
        const QString r = n.cents ? centsRefusal(what, n.value) : numberColumnRefusal(what, n.value, NumberColumn::Dec);
        if (!r.isEmpty()) return r;
    }
    // The tax is contained in the amount: never more than it, never of the other sign.
    if (!l.税额.isZero() && (l.税额.isNegative() != l.金额.isNegative() || l.税额.abs() > l.金额.abs()))
        return where + S("税额不能大于金额，也不能与金额的正负相反");
    // A line typed by hand charges something besides the receivables the receipt
    // settles; a negative one would take money off them (or make a receipt of less
    // than nothing).
    if (l.非日常) {
        for (const auto& [what, value] : {std::pair{"数量", l.数量}, std::pair{"单价", l.单价}, std::pair{"金额", l.金额}})
            if (value.isNegative()) return where + S(what) + S("不能为负数");
    }
    return QString();
}

QString mismatch()
{
    return S("票据记录与所选择收费项目不符，请核对");
}

ConfirmOutcome refused(const QString& message)
{
    return ::Outcome::refused<ConfirmOutcome>(message);
}

// The sheet's payer link columns for the request.
struct LinkValues {
    QVariant contract, household, registration, space;
};
LinkValues linkOf(const PayerLink& p)
{
    LinkValues v;
    if (p.none) return v;
    switch (p.type) {
    case PayerType::Merchant:
        if (!p.contractNo.trimmed().isEmpty()) v.contract = p.contractNo.trimmed();
        break;
    case PayerType::Household:
        if (p.householdId) v.household = p.householdId;
        break;
    case PayerType::Parking:
        if (p.parkingId) (p.parkingRegistration ? v.registration : v.space) = p.parkingId;
        break;
    }
    return v;
}

void insertLines(Db& db, const CollectionRequest& r, const CollectionPlan& plan, const SheetRef& sheet, bool replace = false)
{
    QList<receipts::ReceiptLine> lines;
    for (int i : plan.storedLines) {
        receipts::ReceiptLine x = r.lines.at(i);
        x.项目 = x.项目.trimmed();
        // An other-items receipt saved without printing keeps no figures before tax;
        // every other road stores them, 0 for a line that carries none.
        if (r.otherItems && r.road == ConfirmRoad::OnChosenSheet) {
            x.不含税单价.reset();
            x.不含税金额.reset();
        } else {
            x.不含税单价 = x.不含税单价.value_or(Decimal());
            x.不含税金额 = x.不含税金额.value_or(Decimal());
        }
        lines << x;
    }
    receipts::writeLines(db, {sheet.id, sheet.book, sheet.number}, lines, replace);
}

// The issue, payer and collection fields every filled sheet gets.
receipts::SheetIssue sheetIssue(const CollectionRequest& r, const CollectionPlan& plan)
{
    // A daily collection saved without printing is linked to its payer whatever the
    // no-payer-link box says; the other-items receipt and the invoices honour the box.
    PayerLink payer = r.payer;
    if (r.road == ConfirmRoad::OnChosenSheet && !r.otherItems) payer.none = false;
    const LinkValues link = linkOf(payer);
    receipts::SheetIssue issue;
    // An e-invoice is issued and paid today, whatever the date boxes say (its
    // receivables keep the collection date); it keeps the buyer's texts as the
    // service was sent them, and no remark.
    const bool asSent = r.road == ConfirmRoad::ElectronicInvoice;
    issue.department(r.deptNo);
    // The office the sheet was issued for (an e-invoice's, as the service was sent it,
    // is its record's): the reports that place a receipt by its office count it there
    // alone.
    if (!asSent && !r.office.trimmed().isEmpty()) issue.office(r.office.trimmed());
    issue.issued(collectionDay(asSent ? QDate::currentDate() : r.issueDate));
    issue.payer(r.buyer.name);
    // The buyer's texts as typed (as sent, on the e-invoice road, which stores no remark).
    issue.taxNumber(textOrNull(r.buyer.taxNumber));
    issue.address(textOrNull(r.buyer.address));
    issue.account(textOrNull(r.buyer.account));
    if (!asSent) issue.remark(textOrNull(r.buyer.remark));
    issue.issuer(r.issuer);
    issue.amount(QVariant::fromValue(plan.total));
    issue.tax(QVariant::fromValue(plan.tax));
    if (!link.contract.isNull()) issue.contract(link.contract);
    if (!link.household.isNull()) issue.household(link.household);
    if (!link.registration.isNull()) issue.registration(link.registration);
    if (!link.space.isNull()) issue.space(link.space);
    issue.preIssued(r.preIssued ? 1 : 0);
    if (!r.preIssued) {
        issue.collected(collectionDay(asSent ? QDate::currentDate() : r.collectionDate));
        issue.collector(r.collector);
        issue.method(r.paymentMethod);
    }
    return issue;
}

// Fills the sheet. Which state it is taken from is the road's: a sheet the invoicing
// dialog recorded itself is taken unless voided (`blankOnly` false), any other only while
// neither issued nor voided.
void fillSheet(Db& db, const SheetRef& sheet, bool blankOnly, const receipts::SheetIssue& issue)
{
    // The sheet is named by all three: a key that lacks one names no sheet.
    if (sheet.id <= 0 || sheet.isEmpty() ||
        !(blankOnly ? receipts::takeBlank(db, {sheet.id, sheet.book, sheet.number}, issue)
                    : receipts::takeUnvoided(db, {sheet.id, sheet.book, sheet.number}, issue)))
        throw DbError::refusal(sheetTakenMessage(sheet.number));
}

// Each receivable of a line must still be of the line's fee item and unit price.
void verifyReceivables(Db& db, const CollectionRequest& r, const CollectionPlan& plan)
{
    QHash<qint64, int> lineOf;
    QStringList marks;
    QVariantList ids;
    for (const ReceivableBooking& b : plan.bookings) {
        if (b.line < 0) continue;
        lineOf.insert(b.id, b.line);
        marks << S("?");
        ids << b.id;
    }
    if (ids.isEmpty()) return;
    QSqlQuery q = db.exec(S("SELECT ZJ_ID, ZJ_LX, ZJ_JE FROM WYZJ WHERE ZJ_ID IN (") + marks.join(QLatin1Char(',')) + S(")"), ids);
    int found = 0;
    QString refusal;
    while (q.next()) {
        ++found;
        const receipts::ReceiptLine& l = r.lines.at(lineOf.value(q.value(0).toLongLong()));
        if (q.value(1).toString().trimmed() != l.收费项目代号.trimmed())
            refusal = mismatch();
        else if (refusal.isEmpty() && Decimal::fromVariant(q.value(2)) != l.单价)
            refusal = S("应收款已被修改，请重新选择收费项目");
    }
    if (refusal.isEmpty() && found != ids.size()) refusal = receivableTakenMessage();
    if (!refusal.isEmpty()) throw DbError::refusal(refusal);
}

// Marks the planned receivables collected while they are still open, then checks
// that each still is what its line says (fee item and amount).
void bookReceivables(Db& db, const CollectionRequest& r, const CollectionPlan& plan, const SheetRef& receipt)
{
    if (plan.bookings.isEmpty()) return;
    const bool pre = r.preIssued && r.road != ConfirmRoad::NoRecord;
    receivables::DeskConfirmation c;
    if (!pre) c.collection = receivables::Collection{collectionDay(r.collectionDate), r.paymentMethod, r.userName.trimmed()};
    if (!receipt.isEmpty()) c.receipt = receivables::ReceiptKey{receipt.number, receipt.book};
    c.orderNumber = r.orderNumber;
    c.updated = collectionDay(QDate::currentDate());
    receivables::RowTransition update = receivables::confirmOpenEvenIfAdjustedAtDesk(db, c);
    // In key order, so that two cashiers wanting the same rows never wait on each other in a circle.
    QList<ReceivableBooking> ordered = plan.bookings;
    std::sort(ordered.begin(), ordered.end(), [](const ReceivableBooking& a, const ReceivableBooking& b) { return a.id < b.id; });
    for (const ReceivableBooking& b : ordered) {
        if (update.apply(b.id, {QVariant::fromValue(b.income)}) != 1) throw DbError::refusal(receivableTakenMessage());
    }
    // The rows are ours until the commit: what they hold now is what was collected.
    verifyReceivables(db, r, plan);
}

} // namespace

QString sheetTakenMessage(const QString& number)
{
    return S("票据") + number + S("已被使用或作废，请重新选择票据");
}

QString receivableTakenMessage()
{
    return S("所选应收款已被收取或处理，请重新选择收费项目");
}

QVariant collectionDay(const QDate& d)
{
    return d.isValid() ? dateTimeParam(d.startOfDay()) : QVariant();
}

CollectionPlan planCollection(const CollectionRequest& r)
{
    CollectionPlan p;
    const bool before = !issuesDocument(r.road);
    const bool daily = !r.otherItems;

    if (daily && r.ticked.isEmpty()) {
        p.refusal = S("没有选择任何收费项目，请至少选择一个收费项目!");
        return p;
    }
    if (before && r.paymentMethod.trimmed().isEmpty() && (r.otherItems || !r.preIssued)) {
        p.refusal = S("请选择收款方式!");
        return p;
    }
    if (r.road == ConfirmRoad::OnChosenSheet && (r.sheet.isEmpty() || r.sheet.id <= 0)) {
        p.refusal = r.otherItems ? S("请选择票据") : S("请选择票据！");
        return p;
    }
    if (!r.collectionDate.isValid() || (r.road != ConfirmRoad::NoRecord && !r.issueDate.isValid())) {
        p.refusal = S("请输入收款日期和开票日期");
        return p;
    }
    if (before && r.otherItems) {
        p.refusal = payerRefusal(r.payer);
        p.payerRefused = !p.refusal.isEmpty();
        if (!p.refusal.isEmpty()) return p;
    }

    if (r.road == ConfirmRoad::NoRecord) {
        // No receipt: every ticked receivable is collected with no income share.
        QSet<qint64> seen;
        for (qint64 id : r.ticked)
            if (!seen.contains(id)) {
                seen.insert(id);
                p.bookings << ReceivableBooking{id, -1, Decimal()};
            }
        return p;
    }

    // The receipt's lines: every line is stored, so every line is checked.
    for (int i = 0; i < r.lines.size(); ++i) {
        const receipts::ReceiptLine& l = r.lines.at(i);
        if (r.otherItems && !l.非日常) {
            p.refusal = mismatch();
            return p;
        }
        p.refusal = lineRefusal(l, i);
        if (!p.refusal.isEmpty()) return p;
        p.storedLines << i;
        p.total += l.金额;
        p.tax += l.税额;
    }
    if (p.storedLines.isEmpty()) {
        p.refusal = r.otherItems ? S("您没有输入金额") : mismatch();
        return p;
    }
    for (const auto& [what, value] : {std::pair{"合计", p.total}, std::pair{"合计税额", p.tax}}) {
        p.refusal = numberColumnRefusal(S(what), value, NumberColumn::Money);
        if (!p.refusal.isEmpty()) return p;
    }
    if (!daily) return p;

    // Every ticked receivable on exactly one line of its own fee item; every line
    // built from receivables holds as many as its quantity says.
    QHash<qint64, int> lineOf;
    for (int i = 0; i < r.lines.size(); ++i) {
        const receipts::ReceiptLine& l = r.lines.at(i);
        if (l.非日常) continue;
        if (l.receivables.isEmpty()) {
            p.refusal = S("您没有选择任何应收，不需要做收费！");
            return p;
        }
        if (l.收费项目代号.trimmed().isEmpty() || Decimal(int(l.receivables.size())) != l.数量 || (l.单价 * l.数量).round(2) != l.金额) {
            p.refusal = mismatch();
            return p;
        }
        for (qint64 id : l.receivables) {
            if (lineOf.contains(id)) {
                p.refusal = mismatch();
                return p;
            }
            lineOf.insert(id, i);
        }
    }
    const QSet<qint64> ticked(r.ticked.cbegin(), r.ticked.cend());
    if (ticked.size() != lineOf.size()) {
        p.refusal = mismatch();
        return p;
    }
    for (qint64 id : r.ticked)
        if (!lineOf.contains(id)) {
            p.refusal = mismatch();
            return p;
        }
    for (int i = 0; i < r.lines.size(); ++i) {
        const receipts::ReceiptLine& l = r.lines.at(i);
        if (l.非日常) continue;
        const QList<Decimal> shares = splitNet(l.金额 - l.税额, int(l.receivables.size()));
        for (int k = 0; k < l.receivables.size(); ++k) p.bookings << ReceivableBooking{l.receivables.at(k), i, shares.at(k)};
    }
    return p;
}

ConfirmOutcome confirmCollection(Db& db, const CollectionRequest& r)
{
    const CollectionPlan plan = planCollection(r);
    if (!plan.refusal.isEmpty()) {
        ConfirmOutcome o = refused(plan.refusal);
        o.payerRefused = plan.payerRefused;
        return o;
    }
    if (r.road == ConfirmRoad::WithLayoutReceipt && r.otherItems) {
        // The printer stored the sheet and its lines; other items touch no receivable.
        ConfirmOutcome o;
        o.ok = true;
        o.sheet = r.sheet;
        o.total = plan.total;
        o.tax = plan.tax;
        return o;
    }

    ConfirmOutcome o;
    try {
        Transaction tx(db);
        if (!issuesDocument(r.road) && MonthClosing::read(db, r.deptNo).blocksCollection(r.collectionDate))
            throw DbError::refusal(MonthClosing::collectionRefused());

        SheetRef sheet;
        switch (r.road) {
        case ConfirmRoad::Check: {
            // The receivables must still be open; nothing is written.
            QStringList marks;
            QVariantList ids;
            for (const ReceivableBooking& b : plan.bookings) {
                marks << S("?");
                ids << b.id;
            }
            if (!ids.isEmpty()) {
                const int open = db.scalar(S("SELECT COUNT(*) FROM WYZJ WHERE ZJ_ID IN (") + marks.join(QLatin1Char(',')) + S(") AND ") +
                                               confirmableNow(),
                                           ids)
                                     .toInt();
                if (open != ids.size()) throw DbError::refusal(receivableTakenMessage());
            }
            verifyReceivables(db, r, plan);
            break;
        }
        case ConfirmRoad::NoRecord: bookReceivables(db, r, plan, sheet); break;
        case ConfirmRoad::OnChosenSheet:
            sheet = r.sheet;
            {
                receipts::SheetIssue issue = sheetIssue(r, plan);
                if (!r.otherItems) issue.noPrint(1);
                fillSheet(db, sheet, true, issue);
            }
            insertLines(db, r, plan, sheet);
            if (!r.otherItems) bookReceivables(db, r, plan, sheet);
            break;
        case ConfirmRoad::WithLayoutReceipt:
            sheet = r.sheet;
            if (!db.exists(S("SELECT 1 FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ? AND ") +
                               receipts::lacks(receipts::SheetMark::Voided),
                           {sheet.book, sheet.number}))
                throw DbError::refusal(sheetTakenMessage(sheet.number));
            bookReceivables(db, r, plan, sheet);
            break;
        case ConfirmRoad::AfterTaxInvoice:
            sheet = r.sheet;
            // The invoicing dialog recorded the issue itself: the sheet is taken unless voided.
            fillSheet(db, sheet, false, sheetIssue(r, plan).invoiceCode(textOrNull(r.invoiceCode)));
            insertLines(db, r, plan, sheet, /*replace=*/true);
            if (!r.otherItems) bookReceivables(db, r, plan, sheet);
            break;
        case ConfirmRoad::ElectronicInvoice: {
            const EInvoiceRecord& e = r.eInvoice;
            sheet.book = e.code;
            sheet.number = e.number;
            if (!db.exists(S("SELECT 1 FROM 票据入库单 WHERE 入库单编号 = ?"), {e.code}))
                db.execute(S("INSERT INTO 票据入库单 (入库单编号, 票据类型编号, 入库时间) VALUES (?, ?, ?)"),
                           {e.code, textOrNull(e.typeWord), dateParam(QDate::currentDate())});
            sheet.id = receipts::addSheet(db, e.code, e.number, {{S("无需打印票据"), 0}});
            fillSheet(db, sheet, true,
                      sheetIssue(r, plan)
                          .office(textOrNull(e.office))
                          .pdfUrl(textOrNull(e.pdfUrl))
                          .spUrl(textOrNull(e.spUrl))
                          .mobile(textOrNull(e.mobile))
                          .email(textOrNull(e.email)));
            insertLines(db, r, plan, sheet);
            if (!r.otherItems) bookReceivables(db, r, plan, sheet);
            break;
        }
        }
        tx.commit();
        o.sheet = sheet;
    } catch (const DbError& e) {
        if (e.isRefusal()) return refused(e.text());
        if (e.isUniqueViolation() && r.road == ConfirmRoad::ElectronicInvoice)
            return refused(S("发票") + r.eInvoice.code + S(" ") + r.eInvoice.number + S("已记录过，不能重复记录"));
        throw;
    }
    o.ok = true;
    o.total = plan.total;
    o.tax = plan.tax;
    for (const ReceivableBooking& b : plan.bookings) o.collected << b.id;
    switch (r.road) {
    case ConfirmRoad::OnChosenSheet:
        if (!r.otherItems) o.message = S("收款记录处理完成！");
        break;
    case ConfirmRoad::NoRecord: o.message = S("不记录票据信息收款处理完成！"); break;
    case ConfirmRoad::ElectronicInvoice: o.message = S("收款处理完成！"); break;
    default: break;
    }
    return o;
}

} // namespace collection
