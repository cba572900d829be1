/*
 * Reads what the exchange screen offers and shows, and writes the finished exchange. The reading
 * side goes from receipt types and offices to a search and then one loaded receipt. The writing
 * side takes an ExchangeRequest: issueExchange first prints when printing is wanted, filling in
 * the sheets the window used, and then calls confirmExchange, which stores the documents and marks
 * the old receipt in one transaction. Printing stays outside that transaction, so a failure after
 * it has to tell the user which sheets are already used.
 */
#include "exchange/exchangedata.h"

#include <QDateTime>
#include <QSqlQuery>

#include "common/dateparse.h"
#include "common/db.h"
#include "receipts/sheetstate.h"
#include "receipts/sheettransitions.h"
#include "exchange/taxmapping.h"
#include "common/text.h"

namespace exchange {

namespace {

// Keeps a missing id apart from a stored 0: NULL gives nullopt, while 0 comes back as 0.
std::optional<qint64> idOf(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) return std::nullopt;
    return v.toLongLong();
}

// The rate as the old grid shows it: the fraction with its leading zero, "0" for none.
QString rateText(const QVariant& v)
{
    const Decimal d = Decimal::fromVariant(v);
    return d.isZero() ? S("0") : d.toPlainString();
}

QString moneyCell(const QVariant& v)
{
    return Decimal::fromVariant(v).toString(2);
}

} // namespace

QList<TypeEntry> receiptTypes(Db& db, const QString& department)
{
    QList<TypeEntry> out;
    QSqlQuery q = db.exec(S("SELECT 票据类型代号, 票据类型, 类别, 无票据编号 FROM 票据类型 WHERE 定额 = 0 ORDER BY 票据类型代号"));
    while (q.next()) {
        const QString category = nullableText(q.value(2));
        // A type starts as KindInvoice and keeps that kind for any other category, including none
        // at all. The entry text joins code and name, as in "ZZ 增值税专用发票".
        TypeEntry t{nullableText(q.value(0)) + QLatin1Char(' ') + nullableText(q.value(1)), nullableText(q.value(0)), KindInvoice};
        if (category == S("收据")) t.kind = KindReceipt;
        // A type of the user layouts' kind: numbered by its layout or not, as its flag says.
        if (category == S("Z收据")) t.kind = q.value(3).toInt() != 0 ? KindManagedLayout : KindLayout;
        out << t;
    }
    // Layouts that manage numbers are listed for all departments, the others just for their own.
    // They follow the ordinary types in the list, whatever their codes.
    QSqlQuery l = db.exec(S("SELECT 编号字, 格式名称, 票据管理 FROM 票据自定义格式 WHERE 票据管理 = 1 "
                            "OR (部门编号 = ? AND 票据管理 = 0) ORDER BY ID"),
                          {department});
    while (l.next()) {
        const QString code = nullableText(l.value(0));
        out << TypeEntry{code + QLatin1Char(' ') + nullableText(l.value(1)), code,
                         l.value(2).toInt() == 1 ? KindManagedLayout : KindLayout};
    }
    return out;
}

int typeLineLimit(Db& db, const TypeEntry& type)
{
    // The kinds are compared by order: from KindManagedLayout upwards the 票据类型 table is not
    // consulted, even for a type that has a row there. The false argument tells lineLimit that no
    // stored limit was found, the same as for a code without a row.
    if (type.kind >= KindManagedLayout) return lineLimit(type.kind, false, QVariant());
    QSqlQuery q = db.exec(S("SELECT 行数 FROM 票据类型 WHERE 票据类型代号 = ?"), {type.code});
    if (!q.next()) return lineLimit(type.kind, false, QVariant());
    return lineLimit(type.kind, true, q.value(0));
}

QStringList exchangeOffices(Db& db, const QString& department)
{
    QStringList out;
    for (const ExchangeOffice& o : exchangeOfficeChoices(db, department)) out << o.text();
    return out;
}

QList<ExchangeOffice> exchangeOfficeChoices(Db& db, const QString& department)
{
    QList<ExchangeOffice> out;
    QSqlQuery q =
        db.exec(S("SELECT GYD_DH, GYD_Name FROM 设置管理处 WHERE 商用物业 = 3 AND 对应部门代号 = ? ORDER BY GYD_DH"), {department});
    while (q.next()) out << ExchangeOffice{nullableText(q.value(0)), nullableText(q.value(1))};
    return out;
}

QList<FoundReceipt> findReceipts(Db& db, const SearchRequest& r)
{
    // The joined list of codes uses UNION, which drops duplicates, so a code present in both
    // tables does not return a receipt twice.
    QString sql = S("SELECT p.ID, p.入库单编号, p.票据编号, p.付款人 FROM 票据 p "
                    "LEFT JOIN 票据入库单 b ON b.入库单编号 = p.入库单编号 "
                    "LEFT JOIN (SELECT 票据类型代号 AS 代号 FROM 票据类型 "
                    "UNION SELECT 编号字 FROM 票据自定义格式 WHERE 票据管理 = 1) t ON t.代号 = b.票据类型编号 "
                    "WHERE p.开票部门编号 = ? AND ") +
                  receipts::condition(receipts::SheetState::Exchangeable, S("p"));
    // Values are bound by position, so each condition appended below must add its values in the
    // same order as its placeholders.
    QVariantList binds{r.department};
    // For kinds above KindManagedLayout the type's code is compared with the receipt's book number
    // itself. Other kinds go through the book's type, and comparing t.代号 then also drops receipts
    // whose book or type was not joined.
    if (r.type.kind > KindManagedLayout)
        sql += S(" AND p.入库单编号 = ?");
    else
        sql += S(" AND t.代号 = ?");
    binds << r.type.code;
    if (r.byPayer) {
        // likeEscape lets a typed % or _ match itself. COALESCE treats a missing payer as empty
        // text, so an empty search text also finds receipts without a payer.
        sql += S(" AND COALESCE(p.付款人, '') LIKE ? ESCAPE '\\'");
        binds << QLatin1Char('%') + likeEscape(r.payer) + QLatin1Char('%');
    }
    if (r.byNumber) {
        sql += S(" AND p.票据编号 = ?");
        binds << r.number;
    }
    if (r.byDate) {
        // The stored value's own range, so that the department's index by issue day serves.
        sql += S(" AND ") + receipts::setWithin(receipts::SheetMark::Issued, S("p"));
        // The end bound is the day after the last day, because issue times carry hours: for a
        // search up to 31 March, a receipt issued that day at 10:00 lies before the bound of 1
        // April.
        binds << dateParam(r.from) << dateParam(r.to.addDays(1));
    }
    // Numbers are text, so the length is compared first: 9 comes before 10, where plain text order
    // would reverse them.
    sql += S(" ORDER BY p.入库单编号, LENGTH(p.票据编号), p.票据编号");
    QList<FoundReceipt> out;
    QSqlQuery q = db.exec(sql, binds);
    while (q.next())
        out << FoundReceipt{q.value(0).toLongLong(), nullableText(q.value(1)), nullableText(q.value(2)), nullableText(q.value(3))};
    return out;
}

// Reads the header by id, then the lines by the book and number found in that header. An unknown
// id and a receipt without lines both return found as false with the fields left empty, so callers
// must test found before using the rest.
OldReceipt loadReceipt(Db& db, qint64 id)
{
    OldReceipt o;
    QSqlQuery h = db.exec(S("SELECT 付款人, 开票日期, 开票人, 金额, 收款方式, 税额, 地址, 税号, 账号, ZH_ID, DJ_ID, CW_ID, 管理处, "
                            "备注, 合同编号, 入库单编号, 票据编号 FROM 票据 WHERE ID = ?"),
                          {id});
    if (!h.next()) return o;
    QSqlQuery l = db.exec(S("SELECT 项目, 摘要, 单位, 数量, 单价, 金额, 税率, 税额, 科目代号, 应税科目, 收费项目代号, ID "
                            "FROM 票据开票数据 WHERE 入库单编号 = ? AND 票据编号 = ? ORDER BY ID"),
                          {h.value(15), h.value(16)});
    while (l.next()) {
        const Decimal quantity = Decimal::fromVariant(l.value(3));
        // The cell order is a contract with the grid: 13 cells, the ninth left empty and the
        // line's ID last. Prices, amounts and taxes are cut to two-decimal text here, while the
        // quantity keeps its own decimals.
        o.lines << QStringList{nullableText(l.value(0)), nullableText(l.value(1)), nullableText(l.value(2)),
                               quantity.toPlainString(), moneyCell(l.value(4)),    moneyCell(l.value(5)),
                               rateText(l.value(6)),     moneyCell(l.value(7)),    QString(),
                               nullableText(l.value(8)), nullableText(l.value(9)), nullableText(l.value(10)),
                               l.value(11).toString()};
    }
    // A receipt without lines shows its book and number only.
    if (o.lines.isEmpty()) return o;
    o.found = true;
    o.payer = nullableText(h.value(0));
    const QDateTime issued = toDateTime(h.value(1));
    o.issued = issued.isValid() ? userDateText(issued.date()) : QString();
    o.drawer = nullableText(h.value(2));
    o.amount = Decimal::fromVariant(h.value(3));
    o.method = nullableText(h.value(4));
    o.tax = Decimal::fromVariant(h.value(5));
    o.address = nullableText(h.value(6));
    o.taxNo = nullableText(h.value(7));
    o.account = nullableText(h.value(8));
    o.household = idOf(h.value(9));
    o.registration = idOf(h.value(10));
    o.space = idOf(h.value(11));
    o.office = nullableText(h.value(12));
    o.remark = nullableText(h.value(13));
    o.contract = nullableText(h.value(14));
    return o;
}

namespace {

// Fills what the red document and the new receipts share. Payer, address, tax number and account
// are left to the caller, because the red document takes them from the old receipt and a new one
// from its own entry.
DocumentHeader headerOf(const ExchangeRequest& r)
{
    DocumentHeader h;
    h.date = r.date;
    h.household = r.household;
    h.registration = r.registration;
    h.space = r.space;
    h.contract = r.contract;
    h.office = r.office;
    h.department = r.department;
    h.user = r.user;
    h.method = r.method;
    h.noPrint = r.noPrint;
    return h;
}

} // namespace

void confirmExchange(Db& db, const ExchangeRequest& r, const QDate& today)
{
    // Sheets and receipts are paired by index, so the counts must match: three new receipts need
    // three sheets. An empty set is refused as well, before a transaction is opened.
    if (r.receipts.isEmpty() || r.sheets.size() != r.receipts.size()) throw DbError::refusal(S("没有新票据可保存"));
    Transaction tx(db);
    if (r.red) {
        // The red document points to the old receipt through its refund reason; the new receipts
        // do so through replacedBook and replacedNumber. It is stored before pairWithRed names its
        // sheet.
        DocumentHeader h = headerOf(r);
        h.payer = r.payer;
        h.address = r.address;
        h.taxNo = r.taxNo;
        h.account = r.account;
        h.refundReason = redReason(r.oldBook, r.oldNumber);
        storeDocument(db, r.redSheet, h, r.redLines);
    }
    for (int i = 0; i < r.receipts.size(); ++i) {
        const NewReceipt& n = r.receipts.at(i);
        DocumentHeader h = headerOf(r);
        h.payer = n.payer;
        h.address = n.address;
        h.taxNo = n.taxNo;
        h.account = n.account;
        h.replacedBook = r.oldBook;
        h.replacedNumber = r.oldNumber;
        storeDocument(db, r.sheets.at(i), h, documentLinesOf(n));
    }
    // The mark uses today at midnight when there is no red sheet, whereas the documents carry the
    // exchange date chosen by the user; the two may differ.
    const int marked = r.red ? receipts::pairWithRed(db, r.oldBook, r.oldNumber, r.redSheet.book, r.redSheet.number)
                             : receipts::markExchanged(db, r.oldBook, r.oldNumber, dateTimeParam(QDateTime(today, QTime(0, 0))));
    // The count of marked rows is the check against another user: if the old receipt was voided,
    // refunded or exchanged meanwhile, no row is marked. Throwing before commit gives up the
    // documents written above.
    if (marked != 1) throw DbError::refusal(S("原票据 %1 %2 已作废、退票或已被调换，不能再调换").arg(r.oldBook, r.oldNumber));
    tx.commit();
}

namespace {

QString sheetText(const collection::InvoiceFileResult& p)
{
    return p.book + QLatin1Char(' ') + p.number;
}

// Starts with a line break so that it can be appended to another message. With no sheets printed
// it is empty, so the same call also serves exchanges recorded without printing.
QString voidNotice(const QStringList& printed)
{
    if (printed.isEmpty()) return QString();
    return S("\n已打印的票据：") + printed.join(S("、")) + S("，请将其作废。");
}

} // namespace

// Takes the request by value because print mode replaces its sheets and its red sheet; the
// caller's copy stays as it was.
ExchangeOutcome issueExchange(Db& db, ExchangeRequest r, collection::InvoiceFileWindow& window, QWidget* parent, const QDate& today)
{
    ExchangeOutcome out;
    if (!r.noPrint) {
        // Cleared so that the loop below can add one sheet per receipt in order, which gives
        // confirmExchange the matching counts and indexes it requires.
        r.sheets.clear();
        if (r.red) {
            collection::InvoiceFileRequest q;
            q.source = S("票据调换");
            q.title = S("票据调换负发票打印");
            q.officeCode = r.officeCode;
            q.officeName = r.officeName;
            q.lines = invoiceLinesOf(r.redLines, false);
            q.buyer = {r.payer, r.taxNo, r.address, r.account, r.remark};
            q.totals = collection::invoiceTotalsText(r.oldAmount, r.oldTax);
            q.cancelable = false;
            const collection::InvoiceFileResult p = window.print(q, parent);
            if (!p.printed()) {
                // The red document is printed first, so when it is abandoned no sheet has been
                // used and the message needs no void notice.
                out.message = S("负票没有打印，票据调换没有保存。");
                return out;
            }
            out.printedSheets << sheetText(p);
            r.redSheet = SheetChoice{p.book, p.number, p.sheetId, true};
        }
        for (int i = 0; i < r.receipts.size(); ++i) {
            const NewReceipt& n = r.receipts.at(i);
            // confirmExchange builds the stored lines with the same documentLinesOf call, so what
            // is printed and what is saved come from one source.
            const QList<receipts::ReceiptLine> lines = documentLinesOf(n);
            collection::InvoiceFileRequest q;
            q.source = S("票据调换");
            q.title = S("票据调换新发票打印");
            q.typeText = n.type;
            q.officeCode = r.officeCode;
            q.officeName = r.officeName;
            q.lines = invoiceLinesOf(lines, false);
            q.buyer = {n.payer, n.taxNo, n.address, n.account, n.remark};
            q.totals = collection::invoiceTotalsText(leadingNumber(n.amount), leadingNumber(n.tax));
            q.cancelable = false;
            const collection::InvoiceFileResult p = window.print(q, parent);
            if (!p.printed()) {
                // Counts from 1 for the user. If the second of three is abandoned, the message
                // says 第2份 and lists the red sheet, if any, and the first new one as sheets to
                // void.
                out.message = S("第%1份新票据没有打印，票据调换没有保存。").arg(i + 1) + voidNotice(out.printedSheets);
                return out;
            }
            out.printedSheets << sheetText(p);
            r.sheets << SheetChoice{p.book, p.number, p.sheetId, true};
        }
    }
    try {
        // Nothing is stored until this call. A DbError becomes the message, followed by the sheets
        // already printed, since undoing the transaction cannot take back paper; other exceptions
        // pass on to the caller.
        confirmExchange(db, r, today);
    } catch (const DbError& e) {
        out.message = e.text() + voidNotice(out.printedSheets);
        return out;
    }
    out.ok = true;
    return out;
}

} // namespace exchange
