/*
 * Exchanges issued receipts for one new sheet. findReceipts lists the candidates, receiptLines and
 * addToInvoice build the new document's lines, and confirmRefusal checks the finished request.
 * issueExchange then prints, if asked to, and passes the sheets to storeExchange, which writes the
 * exchange in one transaction. Printing comes before that transaction and cannot be rolled back,
 * so failure messages name the sheets already printed. The remaining queries fill pick lists of
 * types, books, buildings and contracts.
 */
#include "invoicing/internalexchange.h"

#include <QSet>
#include <QSqlQuery>
#include <algorithm>

#include "collection/deskchoices.h"
#include "common/dateparse.h"
#include "common/db.h"
#include "receipts/sheetstate.h"
#include "receipts/sheettransitions.h"
#include "exchange/taxmapping.h"
#include "receipts/receiptstore.h"
#include "common/text.h"

using exchange::SheetChoice;
using exchange::TypeEntry;

namespace invoicing::internalexchange {

namespace {

// An invalid, NULL or empty value becomes no id. Without the test toLongLong would turn it into 0,
// which would look like a real id.
std::optional<qint64> idOf(const QVariant& v)
{
    if (!v.isValid() || v.isNull() || v.toString().isEmpty()) return std::nullopt;
    return v.toLongLong();
}

// Keeps a missing figure apart from zero. The quantity depends on this: it stays blank in the grid
// when the stored line had none.
std::optional<Decimal> decOf(const QVariant& v)
{
    if (!v.isValid() || v.isNull() || v.toString().isEmpty()) return std::nullopt;
    return Decimal::fromVariant(v);
}

QString idText(const std::optional<qint64>& v)
{
    return v ? QString::number(*v) : QString();
}

// Builds a "contains" pattern. A statement that binds it needs ESCAPE '\', as the searches below
// have, so that a typed % or _ is taken literally.
QVariant like(const QString& typed)
{
    return QLatin1Char('%') + likeEscape(typed) + QLatin1Char('%');
}

// Shared FROM and WHERE of the contract queries: leases whose workflow has ended and passed, with
// a unit in the building. Its one placeholder is the building id, and callers append further
// conditions with AND. EXISTS, unlike a join, lists a contract once even when it holds several
// units there.
QString leaseFrom()
{
    return S(" FROM 合同信息 c JOIN 合同类型 t ON t.合同类型编号 = c.合同类型 "
             "WHERE t.合同类型 = '租赁合同' AND c.流转结束日期 IS NOT NULL AND c.流转通过 = 1 "
             "AND EXISTS (SELECT 1 FROM 合同单元信息 u JOIN 室表 s ON s.S_ID = u.单元ID WHERE u.合同ID = c.ID AND s.L_ID = ?)");
}

} // namespace

// Standard types come first, shown as code and name, then the department's own layouts. For a
// layout the code is its numbering word (编号字), which serves as its book.
QList<TypeEntry> receiptTypes(Db& db, const QString& department)
{
    QList<TypeEntry> out;
    QSqlQuery q = db.exec(S("SELECT 票据类型代号, 票据类型, 类别 FROM 票据类型 ORDER BY 票据类型代号"));
    while (q.next()) {
        const QString code = nullableText(q.value(0));
        out << TypeEntry{code + QLatin1Char(' ') + nullableText(q.value(1)), code,
                         nullableText(q.value(2)) == S("发票") ? exchange::KindInvoice : exchange::KindReceipt};
    }
    QSqlQuery l = db.exec(S("SELECT 格式名称, 编号字, 票据管理 FROM 票据自定义格式 WHERE 部门编号 = ? ORDER BY ID"), {department});
    while (l.next())
        out << TypeEntry{nullableText(l.value(0)), nullableText(l.value(1)),
                         l.value(2).toInt() == 1 ? exchange::KindManagedLayout : exchange::KindLayout};
    return out;
}

// The first match wins, so in a list from receiptTypes a standard type goes before a layout with
// the same code.
std::optional<TypeEntry> typeOfCode(const QList<TypeEntry>& types, const QString& code)
{
    for (const TypeEntry& t : types)
        if (t.code == code) return t;
    return std::nullopt;
}

QStringList typeBooks(Db& db, const QString& department, const QString& code)
{
    QStringList out;
    for (const collection::ReceiptBook& b :
         collection::receiptBooks(db, department, code, collection::BookTypeCheck::Plain, collection::BookTypeCheck::Plain))
        out << b.book;
    return out;
}

// A book counts as available while its hand-out row has neither a write-off date nor a return
// date, and the department that drew it is the one asked for.
QStringList redSheetBooks(Db& db, const QString& department, const QString& code)
{
    QSqlQuery q = db.exec(S("SELECT b.入库单编号 FROM 票据入库单 b JOIN 票据领用清单 l ON l.入库单编号 = b.入库单编号 "
                            "JOIN 票据领用记录 r ON r.票据领用记录编号 = l.领用记录编号 "
                            "WHERE b.票据类型编号 = ? AND l.核销日期 IS NULL AND l.归还日期 IS NULL AND r.领用部门代号 = ? "
                            "ORDER BY b.入库单编号"),
                          {code, department});
    QStringList out;
    while (q.next()) out << nullableText(q.value(0));
    return out;
}

// Finds the numbering book of a layout without sheet management. A NULL 票据管理 counts as unmanaged,
// and a managed layout is not matched.
QString layoutBook(Db& db, const QString& department, const QString& layoutName)
{
    return nullableText(db.scalar(S("SELECT 编号字 FROM 票据自定义格式 WHERE 部门编号 = ? AND 格式名称 = ? "
                                    "AND COALESCE(票据管理, 0) = 0"),
                                  {department, layoutName}));
}

// An empty range means no restriction: the office's buildings are then listed without a filter on
// id.
QList<Building> buildings(Db& db, const QString& office, const QList<qint64>& range)
{
    QString sql = S("SELECT L_ID, COALESCE(地址1,'') || COALESCE(字1,'') || COALESCE(地址2,'') || COALESCE(字2,'') || "
                    "COALESCE(地址3,'') || COALESCE(字3,'') || COALESCE(地址4,'') || COALESCE(字4,'') FROM 楼表 WHERE 管理处 = ?");
    QVariantList binds{office};
    if (!range.isEmpty()) {
        // One placeholder is written per id, and the ids are bound after the office in the same
        // order. Three ids give IN (?,?,?).
        QStringList marks;
        for (qint64 id : range) {
            marks << S("?");
            binds << id;
        }
        sql += S(" AND L_ID IN (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    // Sorting by length before text puts numbers kept as text in numeric order: 2 comes before 10,
    // where plain text order would reverse them.
    sql += S(" ORDER BY LENGTH(楼编号), 楼编号, 路, LENGTH(弄), 弄, LENGTH(支弄), 支弄, LENGTH(号), 号");
    QList<Building> out;
    QSqlQuery q = db.exec(sql, binds);
    while (q.next()) out << Building{q.value(0).toLongLong(), q.value(1).toString()};
    return out;
}

// In force means not terminated. A lease past its end date stays in the list and is only marked as
// overdue.
QList<ContractNode> contractsInForce(Db& db, qint64 building, const QDate& today)
{
    QList<ContractNode> out;
    QSqlQuery q = db.exec(S("SELECT c.合同编号, c.对方单位, c.终止日期, c.客户编号") + leaseFrom() +
                              S(" AND c.合同中止日期 IS NULL ORDER BY c.合同编号"),
                          {building});
    while (q.next()) {
        ContractNode n{nullableText(q.value(0)), nullableText(q.value(1)), nullableText(q.value(3)), QString()};
        n.text = n.number + QLatin1Char(' ') + n.party;
        const QDateTime end = toDateTime(q.value(2));
        // The end date itself already counts as overdue: a lease ending on 31 May carries the mark
        // on 31 May. A missing or unreadable end date gives no mark.
        if (end.isValid() && end.date() <= today) n.text += S(" [已超期]");
        out << n;
    }
    return out;
}

// Distinct years, newest first: terminations in 2021, 2023 and 2023 give 2023, 2021. Dates that
// cannot be read are skipped here and in terminatedContracts, so a year offered has a contract
// behind it.
QStringList terminationYears(Db& db, qint64 building)
{
    QSet<int> years;
    QSqlQuery q = db.exec(S("SELECT c.合同中止日期") + leaseFrom() + S(" AND c.合同中止日期 IS NOT NULL"), {building});
    while (q.next()) {
        const QDateTime d = toDateTime(q.value(0));
        if (d.isValid()) years.insert(d.date().year());
    }
    QList<int> sorted(years.begin(), years.end());
    std::sort(sorted.begin(), sorted.end(), std::greater<int>());
    QStringList out;
    for (int y : sorted) out << QString::number(y);
    return out;
}

// The year is compared as text after the query, so it must be written as terminationYears writes
// it. An empty year matches nothing.
QList<ContractNode> terminatedContracts(Db& db, qint64 building, const QString& year)
{
    QList<ContractNode> out;
    QSqlQuery q = db.exec(S("SELECT c.合同编号, c.对方单位, c.合同中止日期, c.客户编号") + leaseFrom() +
                              S(" AND c.合同中止日期 IS NOT NULL ORDER BY c.合同编号"),
                          {building});
    while (q.next()) {
        const QDateTime d = toDateTime(q.value(2));
        if (!d.isValid() || QString::number(d.date().year()) != year) continue;
        ContractNode n{nullableText(q.value(0)), nullableText(q.value(1)), nullableText(q.value(3)), QString()};
        n.text = n.number + QLatin1Char(' ') + n.party;
        out << n;
    }
    return out;
}

// A time of exactly midnight is taken as a date without a time and is left out of the text.
QString ReceiptKey::issuedText() const
{
    if (!issued.isValid()) return QString();
    QString t = userDateText(issued.date());
    if (issued.time() != QTime(0, 0)) t += QLatin1Char(' ') + issued.time().toString(QStringLiteral("HH:mm:ss"));
    return t;
}

// Joins the fields in a fixed order. An absent id leaves an empty place between its separators, so
// the fields after it keep their positions.
QString ReceiptKey::key() const
{
    return QStringList{
        QString::number(id),  book,          number,   typeCode, payer, address, taxNo, account, issuedText(), idText(household),
        idText(registration), idText(space), contract, office}
        .join(QLatin1Char('*'));
}

QString ReceiptKey::text() const
{
    return number + S(" 开票日期：") + issuedText() + S(" 付款人：") + payer;
}

// Returns a subquery with its binds, not the ids themselves; findReceipts sets it inside IN (...).
// Any mode other than 按车牌号 searches by owner name, so the mode has to be checked beforehand, as
// searchRefusal does.
Selection 获取DJID(const QString& text, const QString& mode, const QString& department)
{
    return {S("SELECT d.登记ID FROM 车位申请登记表 d JOIN 设置管理处 g ON g.GYD_DH = d.管理处 WHERE g.对应部门代号 = ? AND ") +
                (mode == S("按车牌号") ? S("d.牌照号") : S("d.车主姓名")) + S(" LIKE ? ESCAPE '\\'"),
            {department, like(text)}};
}

// Like 获取DJID, a subquery for findReceipts. The binds follow the order of its placeholders:
// department, then name pattern.
Selection 获取CWID(const QString& text, const QString& department)
{
    return {S("SELECT c.ID FROM 车位产权 c JOIN 车位说明表 s ON s.ID = c.车位ID JOIN 设置管理处 g ON g.GYD_DH = s.管理处 "
              "WHERE g.对应部门代号 = ? AND c.产权人 LIKE ? ESCAPE '\\'"),
            {department, like(text)}};
}

// An empty result lets the search go ahead. For a car the search mode is checked along with the
// text, and an unknown mode is refused even when text was typed. findReceipts does not repeat
// these checks.
QString searchRefusal(const SearchRequest& r)
{
    switch (r.option) {
    case PayerOption::None: return QString();
    case PayerOption::Payer: return r.text.isEmpty() ? S("请输入付款人") : QString();
    case PayerOption::Contract: return r.text.isEmpty() ? S("请选择客户") : QString();
    case PayerOption::Car:
        if (r.carMode == S("按车牌号")) return r.text.isEmpty() ? S("请输入车牌") : QString();
        if (r.carMode == S("按车主姓名")) return r.text.isEmpty() ? S("请输入车主姓名") : QString();
        return S("请确定检索方式");
    case PayerOption::Space: return r.text.isEmpty() ? S("请输入车位产权人姓名") : QString();
    }
    return QString();
}

// Builds one statement from the filters chosen. Conditions and binds are appended side by side, so
// a new filter must add both at the same point or the values shift to the wrong placeholders.
QList<ReceiptKey> findReceipts(Db& db, const SearchRequest& r)
{
    // The stored value's own range of days, which the department's index by issue day
    // serves; a search without both days finds nothing.
    if (!r.from.isValid() || !r.to.isValid()) return {};
    // The LEFT JOIN keeps a receipt whose book has no 票据入库单 row. It comes back with an empty type
    // code and drops out once a type is chosen.
    QString sql = S("SELECT p.ID, p.入库单编号, p.票据编号, b.票据类型编号, p.付款人, p.地址, p.税号, p.账号, p.开票日期, "
                    "p.ZH_ID, p.DJ_ID, p.CW_ID, p.合同编号, p.管理处 FROM 票据 p "
                    "LEFT JOIN 票据入库单 b ON b.入库单编号 = p.入库单编号 "
                    "WHERE p.开票部门编号 = ? AND ") +
                  receipts::setWithin(receipts::SheetMark::Issued, S("p")) + S(" AND ") +
                  receipts::condition(receipts::SheetState::Exchangeable, S("p"));
    // The upper bound is the day after the last day asked for, so sheets issued during that day
    // are included: a search to 31 May binds 1 June.
    QVariantList binds{r.department, dateParam(r.from), dateParam(r.to.addDays(1))};
    if (!r.typeCode.isEmpty()) {
        sql += S(" AND b.票据类型编号 = ?");
        binds << r.typeCode;
    }
    switch (r.option) {
    case PayerOption::None: break;
    case PayerOption::Payer:
        sql += S(" AND p.付款人 LIKE ? ESCAPE '\\'");
        binds << like(r.text);
        break;
    case PayerOption::Contract:
        sql += S(" AND p.合同编号 = ?");
        binds << r.text;
        break;
    case PayerOption::Car: {
        const Selection d = 获取DJID(r.text, r.carMode, r.department);
        sql += S(" AND p.DJ_ID IN (") + d.sql + QLatin1Char(')');
        binds << d.binds;
        break;
    }
    case PayerOption::Space: {
        const Selection c = 获取CWID(r.text, r.department);
        sql += S(" AND p.CW_ID IN (") + c.sql + QLatin1Char(')');
        binds << c.binds;
        break;
    }
    }
    sql += S(" ORDER BY p.入库单编号, p.票据编号");
    QList<ReceiptKey> out;
    QSqlQuery q = db.exec(sql, binds);
    while (q.next()) {
        ReceiptKey k;
        k.id = q.value(0).toLongLong();
        k.book = nullableText(q.value(1));
        k.number = nullableText(q.value(2));
        k.typeCode = nullableText(q.value(3));
        k.payer = nullableText(q.value(4));
        k.address = nullableText(q.value(5));
        k.taxNo = nullableText(q.value(6));
        k.account = nullableText(q.value(7));
        k.issued = toDateTime(q.value(8));
        k.household = idOf(q.value(9));
        k.registration = idOf(q.value(10));
        k.space = idOf(q.value(11));
        k.contract = nullableText(q.value(12));
        k.office = nullableText(q.value(13));
        out << k;
    }
    return out;
}

// Book and number together identify a sheet. The order by ID matters to addToInvoice, where the
// first line of a merged group supplies the unit, account and fee item.
QList<StoredLine> receiptLines(Db& db, const QString& book, const QString& number)
{
    QList<StoredLine> out;
    QSqlQuery q = db.exec(S("SELECT 项目, 摘要, 单位, 数量, 单价, 金额, 税率, 税额, 科目代号, 应税科目, 收费项目代号 FROM 票据开票数据 "
                            "WHERE 入库单编号 = ? AND 票据编号 = ? ORDER BY ID"),
                          {book, number});
    while (q.next()) {
        StoredLine l;
        l.item = nullableText(q.value(0));
        l.summary = nullableText(q.value(1));
        l.unit = nullableText(q.value(2));
        l.quantity = decOf(q.value(3));
        l.unitPrice = decOf(q.value(4));
        l.amount = decOf(q.value(5));
        l.rate = decOf(q.value(6));
        l.tax = decOf(q.value(7));
        l.account = nullableText(q.value(8));
        l.taxAccount = nullableText(q.value(9));
        l.feeItem = nullableText(q.value(10));
        out << l;
    }
    return out;
}

// The positions are relied on elsewhere: issueExchange takes cells 4, 5 and 6 as the quantity,
// unit price and amount to print. A missing quantity shows as blank, not as 0.
QStringList InvoiceLine::cells(int row) const
{
    return {QString::number(row),
            item,
            summary,
            unit,
            quantity ? quantity->toPlainString() : QString(),
            unitPrice.toString(2),
            merged ? amount.toPlainString() : amount.toString(2),
            collection::rateText(rate), // "0.13", "0.00"; "0.015" keeps its third decimal
            tax.toString(2),
            account,
            taxAccount,
            feeItem,
            goodsCode,
            goodsName};
}

// Adds stored lines to the invoice, merging those with the same item and unit price. Quantities 10
// and 5 at 3.00, with amounts 30.00 and 15.00, become one line of 15 and 45.00 with both
// summaries. Lines without a tax mapping are added too; the message returned names the last one
// met, and allMapped later finds them.
QString addToInvoice(QList<InvoiceLine>& lines, const QList<StoredLine>& stored, exchange::FeeItemTaxTable& taxes)
{
    QString message;
    for (const StoredLine& s : stored) {
        // Rounding comes before the comparison, so prices of 3.001 and 3.00 meet in one line. A
        // missing price or amount counts as zero.
        const Decimal price = s.unitPrice.value_or(Decimal()).round(2);
        const Decimal amount = s.amount.value_or(Decimal()).round(2);
        int at = -1;
        for (int i = 0; i < lines.size(); ++i)
            if (lines.at(i).item == s.item && lines.at(i).unitPrice == price) {
                at = i;
                break;
            }
        if (at >= 0) {
            InvoiceLine& l = lines[at];
            l.summary += QLatin1Char(' ') + s.summary;
            // The quantity stays absent only while both sides lack one. If just one has it, the
            // other counts as zero: none plus 5 gives 5.
            if (l.quantity || s.quantity) l.quantity = l.quantity.value_or(Decimal()) + s.quantity.value_or(Decimal());
            l.amount += amount;
            l.merged = true;
        } else {
            InvoiceLine l;
            l.item = s.item;
            l.summary = s.summary;
            l.unit = s.unit;
            l.quantity = s.quantity;
            l.unitPrice = price;
            l.amount = amount;
            l.account = s.account;
            l.feeItem = s.feeItem;
            lines << l;
            at = int(lines.size()) - 1;
        }
        // This part runs for new and merged lines alike, because a merge changes the amount the
        // tax is worked out from. The rate and tax kept with the old receipt are not used.
        InvoiceLine& l = lines[at];
        bool listed = false;
        for (const collection::FeeItemTax& t : taxes.rows())
            if (!t.code.isEmpty() && t.code == l.feeItem) listed = true;
        // The lookup has to run before the account, code and name are read below: those are
        // members of the table and take no fee item of their own.
        l.rate = taxes.查找当前税率(l.feeItem);
        taxes.ItemTaxRate = l.rate;
        l.tax = exchange::增值税计算(l.amount, l.rate);
        l.taxAccount = taxes.ItemTaxableAccount;
        l.goodsCode = taxes.ItemTaxCode;
        l.goodsName = taxes.ItemTaxName;
        // A line is mapped when its fee item is in the table and the account, goods code and goods
        // name are filled in. The rate is not tested, so a zero rate does not block the exchange.
        l.mapped = listed && !l.taxAccount.isEmpty() && !l.goodsCode.isEmpty() && !l.goodsName.isEmpty();
        if (!l.mapped) message = S("未设置") + s.item + s.feeItem + S("对应增值税税率或对应开票项目等信息，暂时不能换票");
    }
    return message;
}

// An empty list counts as mapped.
bool allMapped(const QList<InvoiceLine>& lines)
{
    for (const InvoiceLine& l : lines)
        if (!l.mapped) return false;
    return true;
}

Decimal amountOf(const QList<InvoiceLine>& lines)
{
    Decimal s;
    for (const InvoiceLine& l : lines) s += l.amount;
    return s;
}

Decimal taxOf(const QList<InvoiceLine>& lines)
{
    Decimal s;
    for (const InvoiceLine& l : lines) s += l.tax;
    return s;
}

// Keeps the order and number of the lines, since issueExchange pairs the result with the grid
// lines by index. An absent quantity becomes zero here, while the grid shows it blank.
QList<receipts::ReceiptLine> documentLinesOf(const QList<InvoiceLine>& lines)
{
    QList<receipts::ReceiptLine> out;
    for (const InvoiceLine& l : lines) {
        receipts::ReceiptLine d;
        d.项目 = l.item;
        d.摘要 = l.summary;
        d.单位 = l.unit;
        d.数量 = l.quantity.value_or(Decimal());
        d.单价 = l.unitPrice;
        d.金额 = l.amount;
        d.税率 = l.rate;
        d.税额 = l.tax;
        d.科目代号 = l.account;
        d.应税科目 = l.taxAccount;
        d.收费项目代号 = l.feeItem;
        d.goodsCode = l.goodsCode;
        d.goodsName = l.goodsName;
        out << d;
    }
    return out;
}

// Proposes a red sheet for an invoice issued in an earlier calendar month. Year and month are
// compared as one number: December 2024 gives 202412, below 202501 for January 2025, so 31
// December against 1 January is true. Within one month it is false, whatever the days.
bool redByDefault(int kind, const QDate& issued, const QDate& today)
{
    if (kind != exchange::KindInvoice || !issued.isValid()) return false;
    return issued.year() * 100 + issued.month() < today.year() * 100 + today.month();
}

// Serves both the printing and the storing of a red sheet, so the two work from the same reversal.
// A missing price or amount becomes zero, but a missing quantity stays missing.
QList<receipts::ReceiptLine> redLinesOf(const QList<StoredLine>& stored, exchange::FeeItemTaxTable& taxes)
{
    QList<exchange::CancelledLine> old;
    for (const StoredLine& s : stored)
        old << exchange::CancelledLine{
            s.item, s.summary, s.unit, s.account, s.feeItem, s.quantity, s.unitPrice.value_or(Decimal()), s.amount.value_or(Decimal())};
    return exchange::redLines(old, taxes);
}

QString 获取编号(Db& db, const QString& book)
{
    return receipts::numberText(receipts::nextSerial(db, book));
}

// Takes the next number by adding a sheet under it. If that number turns out to be taken, the
// unique violation leads to another try with a number read afresh. A blank book is refused, as
// there would be nothing to number in. storeExchange calls this inside its own transaction.
SheetChoice 无管理收据编号获取(Db& db, const QString& book)
{
    if (book.trimmed().isEmpty()) throw DbError::refusal(S("该票据格式没有设置票据类别编号，不能自动编号"));
    // The receipt printer numbers the same books under the same lock.
    db.lockUntilCommit(S("票据编号:") + book);
    for (int attempt = 0;; ++attempt) {
        try {
            Transaction tx(db);
            const QString number = 获取编号(db, book);
            const qint64 id = receipts::addSheet(db, book, number);
            tx.commit();
            return SheetChoice{book, number, id, false};
        } catch (const DbError& e) {
            // Other database errors pass through at once. Attempts count from 0, so a collision is
            // retried fifty times and the fifty-first failure is thrown.
            if (!e.isUniqueViolation() || attempt >= 50) throw;
        }
    }
}

// Returns the first objection found. The result starts as a stop, and just the last step clears
// it, so an early return always refuses. With no rows selected it stops without a message.
Refusal confirmRefusal(const ExchangeRequest& r)
{
    Refusal out;
    out.stop = true;
    // Without printing, the numbers are typed by hand. An unmanaged layout is exempt here and from
    // the book check below, because storeExchange numbers it itself.
    if (r.noPrint && r.number.trimmed().isEmpty() && r.type.kind != exchange::KindLayout) {
        out.message = S("请输入新发票的编号");
        return out;
    }
    if (r.rows.isEmpty()) return out;
    if (r.noPrint && r.type.kind != exchange::KindLayout && r.book.isEmpty()) {
        out.message = S("请选择入库单");
        return out;
    }
    if (r.noPrint) {
        for (int i = 0; i < r.rows.size(); ++i) {
            const ListedReceipt& l = r.rows.at(i);
            if (!l.red) continue;
            if (l.redNumber.isEmpty() || l.redBook.isEmpty()) {
                out.message = S("请输入对应的退票负票号码\n\n入库单：") + l.key.book + S("\n编号：") + l.key.number;
                // The row is given with this refusal so that the caller can tell which receipt
                // lacks its red number.
                out.row = i;
                return out;
            }
            // Number and book are compared together; the same number in another book is allowed.
            if (l.redNumber == r.number && l.redBook == r.book) {
                out.message = S("您所选择的负票与新票据的编号一致，请核对！");
                return out;
            }
        }
    }
    if (!allMapped(r.lines)) {
        out.message = S("新票据中有未设置对应增值税税率或开票项目的收费项目，暂时不能换票");
        return out;
    }
    out.stop = false;
    return out;
}

namespace {

// Fills in what red and new documents share. Payer, address, tax number and account are left to
// the caller, because a red document takes them from the old receipt and the new one from the
// buyer texts.
exchange::DocumentHeader headerOf(const ExchangeRequest& r, const ReceiptKey& k)
{
    exchange::DocumentHeader h;
    h.date = r.date;
    h.household = k.household;
    h.registration = k.registration;
    h.space = k.space;
    h.contract = k.contract;
    h.office = k.office;
    h.department = r.department;
    h.user = r.user;
    h.method = S("现金");
    h.noPrint = r.noPrint;
    return h;
}

// The buyer texts go by position: 0 payer, 1 tax number, 2 address, 3 account, 4 remark. A list
// that is too short gives an empty text.
QString buyer(const ExchangeRequest& r, int i)
{
    return i < r.buyer.size() ? r.buyer.at(i) : QString();
}

} // namespace

// Stores the red documents, then the new one, then marks the old receipts with the new number. A
// refusal at any step is thrown before the commit, so no part of the exchange is kept. It returns
// the book and number the new document really got.
QPair<QString, QString> storeExchange(Db& db, const ExchangeRequest& r, exchange::FeeItemTaxTable& taxes, const StoreInput& in)
{
    if (r.rows.isEmpty()) throw DbError::refusal(S("没有要换的票据"));
    Transaction tx(db);
    int red = 0;
    for (const ListedReceipt& row : r.rows) {
        if (!row.red) continue;
        // The red sheets must come in the order of the red rows, since plain rows use none: with
        // rows red, plain, red, the third row takes sheet 1.
        if (red >= in.redSheets.size()) throw DbError::refusal(S("负票没有票据，不能保存"));
        exchange::DocumentHeader h = headerOf(r, row.key);
        h.payer = row.key.payer;
        h.address = row.key.address;
        h.taxNo = row.key.taxNo;
        h.account = row.key.account;
        h.refundReason = exchange::redReason(row.key.book, row.key.number);
        exchange::storeDocument(db, in.redSheets.at(red++), h, redLinesOf(receiptLines(db, row.key.book, row.key.number), taxes));
    }
    QString book = in.storedBook, number = in.storedNumber;
    // No new sheet is given when the layout printer has already stored the document. Storing it
    // here would enter it twice, so its book and number then serve just for the marking below.
    if (in.newSheet) {
        SheetChoice sheet = *in.newSheet;
        // An unmanaged layout that is not printed gets its number only now, replacing whatever
        // number came with the request. Other kinds keep theirs.
        if (!sheet.printed && r.type.kind == exchange::KindLayout && r.noPrint) sheet = 无管理收据编号获取(db, sheet.book);
        // The household, parking, contract and office references come from the first receipt, even
        // when several are exchanged together.
        exchange::DocumentHeader h = headerOf(r, r.rows.first().key);
        h.payer = buyer(r, 0);
        h.taxNo = buyer(r, 1);
        h.address = buyer(r, 2);
        h.account = buyer(r, 3);
        exchange::storeDocument(db, sheet, h, documentLinesOf(r.lines));
        book = sheet.book;
        number = sheet.number;
    }
    for (const ListedReceipt& row : r.rows) {
        const int marked = row.red ? receipts::pairWithRed(db, row.key.book, row.key.number, book, number)
                                   : receipts::markExchangedInternally(db, row.key.book, row.key.number,
                                                                       dateTimeParam(QDateTime(r.date, QTime(0, 0))), book, number);
        // The list may be out of date by the time it is stored. Anything but one row marked means
        // the receipt is no longer open to exchange, and the throw abandons the documents stored
        // above as well.
        if (marked != 1) throw DbError::refusal(S("票据 %1 %2 已作废、退票或已被换票，不能再换").arg(row.key.book, row.key.number));
    }
    tx.commit();
    return {book, number};
}

namespace {

// Empty when nothing was printed, so callers can append it without asking. Otherwise it starts
// with its own line break.
QString voidNotice(const QStringList& printed)
{
    if (printed.isEmpty()) return QString();
    return S("\n已开出的票据：") + printed.join(S("、")) + S("，请将其作废。");
}

} // namespace

// Prints the red sheets in row order, then the new sheet, and stores after that. A sheet that was
// not printed ends the run with nothing stored by storeExchange. confirmRefusal is not called
// here; the caller has to do so first.
Outcome issueExchange(Db& db, const ExchangeRequest& r, exchange::FeeItemTaxTable& taxes, collection::InvoiceFileWindow& window,
                      const LayoutPrinter& layoutPrinter, QWidget* parent)
{
    Outcome out;
    StoreInput in;
    try {
        if (r.noPrint) {
            // Nothing is printed on this path, so the sheets are the books and numbers typed in
            // the request. They are marked as not printed, which storeExchange checks before it
            // numbers a layout.
            for (const ListedReceipt& row : r.rows)
                if (row.red) in.redSheets << SheetChoice{row.redBook, row.redNumber, 0, false};
            in.newSheet = SheetChoice{r.book, r.number, 0, false};
        } else {
            for (const ListedReceipt& row : r.rows) {
                if (!row.red) continue;
                const QList<receipts::ReceiptLine> red = redLinesOf(receiptLines(db, row.key.book, row.key.number), taxes);
                collection::InvoiceFileRequest q;
                q.source = S("内换票处理");
                q.title = S("换票负发票打印");
                q.officeCode = r.officeCode;
                q.officeName = r.officeName;
                q.lines = exchange::invoiceLinesOf(red, true);
                q.buyer = r.buyer;
                q.totals = collection::invoiceTotalsText(exchange::amountOf(red), exchange::taxOf(red));
                q.cancelable = false;
                const collection::InvoiceFileResult p = window.print(q, parent);
                if (!p.printed()) {
                    out.message =
                        S("负票 %1 %2 没有打印，换票没有保存。").arg(row.key.book, row.key.number) + voidNotice(out.printedSheets);
                    return out;
                }
                // Noted straight after printing, so that a failure on a later sheet can still name
                // this one for voiding.
                out.printedSheets << p.book + QLatin1Char(' ') + p.number;
                in.redSheets << SheetChoice{p.book, p.number, p.sheetId, true};
            }
            if (r.type.kind == exchange::KindLayout || r.type.kind == exchange::KindManagedLayout) {
                receipts::ReceiptData d;
                d.source = receipts::ReceiptSource::InternalExchange;
                d.layoutName = r.type.text;
                d.paymentMethod = S("现金");
                d.issueDate = r.date;
                d.collectionDate = r.date;
                d.payer = buyer(r, 0);
                d.address = buyer(r, 2);
                d.remark = buyer(r, 4);
                d.tax = taxOf(r.lines);
                // The printer stores the lines itself: entered by hand, each showing its
                // figures as the lines grid does.
                const QList<receipts::ReceiptLine> lines = documentLinesOf(r.lines);
                for (int i = 0; i < lines.size(); ++i) {
                    // The row number starts at 1, while the lines are indexed from 0.
                    const QStringList cells = r.lines.at(i).cells(i + 1);
                    receipts::ReceiptLine rl = lines.at(i);
                    rl.非日常 = true;
                    rl.shown = receipts::ReceiptLine::ShownFigures{cells.value(4), cells.value(5), cells.value(6)};
                    d.lines << rl;
                }
                const receipts::ReceiptHandBack h = layoutPrinter(d);
                if (h.cancelled()) {
                    out.message = S("新票据没有打印，换票没有保存。") + voidNotice(out.printedSheets);
                    return out;
                }
                out.printedSheets << h.book + QLatin1Char(' ') + h.number;
                // The new sheet is left unset on purpose: the layout printer has stored the
                // document, and storeExchange needs only its number to mark the old receipts.
                in.storedBook = h.book;
                in.storedNumber = h.number;
            } else {
                collection::InvoiceFileRequest q;
                q.source = S("内换票处理");
                q.title = S("换票新发票打印");
                q.typeText = r.type.text;
                q.officeCode = r.officeCode;
                q.officeName = r.officeName;
                q.lines = exchange::invoiceLinesOf(documentLinesOf(r.lines), true);
                q.buyer = r.buyer;
                q.totals = collection::invoiceTotalsText(amountOf(r.lines), taxOf(r.lines));
                q.cancelable = false;
                const collection::InvoiceFileResult p = window.print(q, parent);
                if (!p.printed()) {
                    out.message = S("新发票没有打印，换票没有保存。") + voidNotice(out.printedSheets);
                    return out;
                }
                out.printedSheets << p.book + QLatin1Char(' ') + p.number;
                // Unlike the layout path, the invoice lines are still to be stored. Passing the
                // sheet on makes storeExchange do it, and the printed mark keeps the number that
                // is on the paper.
                in.newSheet = SheetChoice{p.book, p.number, p.sheetId, true};
            }
        }
        const QPair<QString, QString> stored = storeExchange(db, r, taxes, in);
        // Taken from the result and not from the request, because an unmanaged layout may have
        // been numbered while storing.
        out.book = stored.first;
        out.number = stored.second;
    } catch (const DbError& e) {
        // The database changes are gone at this point but printed sheets are not, so the reason is
        // followed by the list of sheets to void.
        out.message = e.text() + voidNotice(out.printedSheets);
        return out;
    }
    out.ok = true;
    return out;
}

} // namespace invoicing::internalexchange
