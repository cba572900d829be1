/*
 * Reads the choices the cashier's screen offers: offices, receipt types, payment methods,
 * collectors, receipt books and their blank sheets, and the other-item lines already collected.
 * The functions keep no state, and each queries the Db it is given or, for the two defaults, works
 * only on a list read before. Those defaults return an index into that list, or -1 for no choice,
 * so the list must not be reordered in between. Books are gathered from the department itself
 * first and then from the departments that share theirs with it.
 */
#include "collection/deskchoices.h"

#include <QSqlQuery>

#include "common/db.h"
#include "common/settings.h"
#include "receipts/sheetstate.h"

namespace collection {

QList<DeskOffice> deskOffices(Db& db)
{
    const QStringList commercial = AppSettings::commercialOffices();
    // Without codes the condition would become IN (), which many databases reject, so the query is
    // not run at all.
    if (commercial.isEmpty()) return {};
    QStringList marks;
    QVariantList binds;
    for (const QString& code : commercial) {
        // One placeholder goes in for each code, in step with the binds: three codes give IN
        // (?,?,?).
        marks << QStringLiteral("?");
        binds << code;
    }
    QSqlQuery q = db.exec(QStringLiteral("SELECT GYD_DH, GYD_Name FROM 设置管理处 WHERE 终止日期 IS NULL AND GYD_DH IN (%1) ORDER BY GYD_DH")
                              .arg(marks.join(QLatin1Char(','))),
                          binds);
    QList<DeskOffice> out;
    while (q.next()) {
        const QString code = q.value(0).toString().trimmed();
        out << DeskOffice{code, code + QLatin1Char(' ') + q.value(1).toString().trimmed()};
    }
    return out;
}

QList<ReceiptTypeEntry> receiptTypes(Db& db, const QString& department)
{
    // The last field tells the entries apart: 1 for a receipt type, 2 for a layout, 0 for
    // recording no receipt. Only type entries carry a code. The closing entry is added
    // unconditionally, so the result is never empty.
    QList<ReceiptTypeEntry> out;
    QSqlQuery q = db.exec(QStringLiteral("SELECT 票据类型代号, 票据类型 FROM 票据类型 WHERE 定额 = 0 ORDER BY 票据类型代号"));
    while (q.next()) out << ReceiptTypeEntry{q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString(), q.value(0).toString(), 1};
    // Receipt layouts belong to the layout designer; an installation without it has none.
    if (db.tableExists(QStringLiteral("票据自定义格式"))) {
        QSqlQuery l = db.exec(QStringLiteral("SELECT 格式名称 FROM 票据自定义格式 WHERE 部门编号 = ? ORDER BY ID"), {department});
        while (l.next()) out << ReceiptTypeEntry{l.value(0).toString(), QString(), 2};
    }
    out << ReceiptTypeEntry{QStringLiteral("不记录票据信息"), QString(), 0};
    return out;
}

int defaultReceiptType(const QList<ReceiptTypeEntry>& entries, const QString& fileText)
{
    // A null text means the first entry is taken, while a text that is present but matches no
    // entry gives -1.
    if (fileText.isNull()) return entries.isEmpty() ? -1 : 0;
    // Only the first line up to its first comma counts: "01 发票,5" followed by a line break is
    // looked up as "01 发票". A carriage return left by the line split is removed, and so are
    // leading spaces, but trailing spaces stay and prevent a match.
    QString first = fileText.section(QLatin1Char('\n'), 0, 0).section(QLatin1Char(','), 0, 0);
    first.remove(QLatin1Char('\r'));
    while (first.startsWith(QLatin1Char(' '))) first.remove(0, 1);
    for (int i = 0; i < entries.size(); ++i)
        if (entries.at(i).text == first) return i;
    return -1;
}

std::optional<int> receiptLines(Db& db, const QString& typeCode, const QString& department)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT 行数 FROM 票据税控机 WHERE 对应票据类型 = ? AND 使用单位 = ?"), {typeCode, department});
    // No row for this type and department gives nullopt, which callers can tell from a row whose
    // line count is unusable. A count that is null, zero or negative becomes 12, so 8 stays 8 and
    // 0 gives 12.
    if (!q.next()) return std::nullopt;
    const int n = q.value(0).toInt();
    return n > 0 ? n : 12;
}

QList<PaymentMethod> paymentMethods(Db& db)
{
    QList<PaymentMethod> out;
    QSqlQuery q = db.exec(QStringLiteral("SELECT ID, 收款方式 FROM 收款方式列表 ORDER BY ID"));
    while (q.next()) out << PaymentMethod{q.value(0).toLongLong(), q.value(1).toString()};
    return out;
}

int defaultPaymentMethod(const QList<PaymentMethod>& methods)
{
    // The loop doesn't stop at a match, so the last name containing 现金 wins: with matches at 0 and
    // 3 the result is 3. Without a match it stays -1.
    int containing = -1;
    for (int i = 0; i < methods.size(); ++i)
        if (methods.at(i).name.contains(QStringLiteral("现金"))) containing = i;
    return containing;
}

QStringList collectors(Db& db, const QString& department)
{
    // The joins run from post to employee, so someone holding two posts of the department is
    // listed once for each.
    QSqlQuery q = db.exec(QStringLiteral("SELECT s.姓名 FROM 岗位信息new p JOIN 岗位员工new e ON e.岗位代号 = p.岗位代号 "
                                         "JOIN 员工档案 s ON s.工号 = e.员工代号 WHERE p.职能部门代号 = ? ORDER BY p.岗位代号, s.工号"),
                          {department});
    QStringList out;
    while (q.next()) out << q.value(0).toString();
    return out;
}

namespace {

// Books of the type issued to one department and still in use.
void appendBooks(Db& db, const QString& department, const QString& typeCode, BookTypeCheck check, QList<ReceiptBook>& out)
{
    // Restricted demands a type record with 定额 = 0, which also drops a null mark. The other check
    // uses a left join and looks at the book's own type code, so a book whose type record is
    // absent still appears, with no type name. Both statements take the department and then the
    // type code, which lets them share one bind list.
    const QString sql = check == BookTypeCheck::Restricted
                            ? QStringLiteral("SELECT b.入库单编号, t.票据类型 FROM 票据领用清单 l "
                                             "JOIN 票据领用记录 r ON r.票据领用记录编号 = l.领用记录编号 "
                                             "JOIN 票据入库单 b ON b.入库单编号 = l.入库单编号 "
                                             "JOIN 票据类型 t ON t.票据类型代号 = b.票据类型编号 "
                                             "WHERE l.核销日期 IS NULL AND l.归还日期 IS NULL AND t.定额 = 0 "
                                             "AND r.领用部门代号 = ? AND t.票据类型代号 = ? ORDER BY b.入库单编号")
                            : QStringLiteral("SELECT b.入库单编号, t.票据类型 FROM 票据领用清单 l "
                                             "JOIN 票据领用记录 r ON r.票据领用记录编号 = l.领用记录编号 "
                                             "JOIN 票据入库单 b ON b.入库单编号 = l.入库单编号 "
                                             "LEFT JOIN 票据类型 t ON t.票据类型代号 = b.票据类型编号 "
                                             "WHERE l.核销日期 IS NULL AND l.归还日期 IS NULL "
                                             "AND r.领用部门代号 = ? AND b.票据类型编号 = ? ORDER BY b.入库单编号");
    QSqlQuery q = db.exec(sql, {department, typeCode});
    while (q.next()) out << ReceiptBook{nullableText(q.value(0)), nullableText(q.value(1))};
}

// Books of one kind issued to one department and still in use.
void appendBooksOfKind(Db& db, const QString& department, BookKind kind, QList<ReceiptBook>& out)
{
    QString condition;
    // Each kind must set a condition, since the statement ends in AND before it and an empty one
    // would break the SQL. A new kind therefore needs its own case.
    switch (kind) {
    // COALESCE counts a book with a null 税控 as plain; a bare comparison with 0 would leave it out
    // of every kind.
    case BookKind::AnyPlain: condition = QStringLiteral("COALESCE(b.税控, 0) = 0"); break;
    case BookKind::TaxControl: condition = QStringLiteral("b.税控 = 1"); break;
    case BookKind::PlainInvoice: condition = QStringLiteral("COALESCE(b.税控, 0) = 0 AND t.类别 = '发票'"); break;
    case BookKind::PlainReceipt: condition = QStringLiteral("COALESCE(b.税控, 0) = 0 AND t.类别 = '收据'"); break;
    }
    QSqlQuery q = db.exec(QStringLiteral("SELECT b.入库单编号, t.票据类型 FROM 票据领用清单 l "
                                         "JOIN 票据领用记录 r ON r.票据领用记录编号 = l.领用记录编号 "
                                         "JOIN 票据入库单 b ON b.入库单编号 = l.入库单编号 "
                                         "JOIN 票据类型 t ON t.票据类型代号 = b.票据类型编号 "
                                         "WHERE l.核销日期 IS NULL AND l.归还日期 IS NULL AND t.定额 = 0 "
                                         "AND t.摘要 = 1 AND t.项目 = 1 AND t.单价 = 1 AND t.数量 = 1 "
                                         "AND r.领用部门代号 = ? AND ") +
                              condition + QStringLiteral(" ORDER BY b.入库单编号"),
                          {department});
    while (q.next()) out << ReceiptBook{nullableText(q.value(0)), nullableText(q.value(1))};
}

} // namespace

QList<ReceiptBook> receiptBooks(Db& db, const QString& department, const QString& typeCode, BookTypeCheck own, BookTypeCheck shared)
{
    QList<ReceiptBook> out;
    // The department's own books come first, and own and shared books can be checked by different
    // rules.
    appendBooks(db, department, typeCode, own, out);
    QStringList sharing;
    {
        // The department asking is matched against 共用部门编号, and the departments whose books it may
        // use come from 领用部门编号. The codes are collected before the book queries start, so no two
        // of these queries are open together.
        QSqlQuery q = db.exec(QStringLiteral("SELECT 领用部门编号 FROM 票据共用设置 WHERE 共用部门编号 = ? ORDER BY ID"), {department});
        while (q.next()) sharing << nullableText(q.value(0)).trimmed();
    }
    for (const QString& d : sharing) appendBooks(db, d, typeCode, shared, out);
    return out;
}

QList<BlankSheet> blankSheets(Db& db, const QString& book)
{
    QList<BlankSheet> out;
    // Ordering by length first puts unpadded numbers in numeric order, so 9 comes before 10, where
    // plain text order would reverse them.
    QSqlQuery q = db.exec(QStringLiteral("SELECT 票据编号, ID FROM 票据 WHERE 入库单编号 = ? AND %1 ORDER BY LENGTH(票据编号), 票据编号")
                              .arg(receipts::condition(receipts::SheetState::Blank)),
                          {book});
    while (q.next()) out << BlankSheet{nullableText(q.value(0)), q.value(1).toLongLong()};
    return out;
}

std::optional<SheetPlace> locateSheet(Db& db, const QString& typedNumber, const QString& typeCode)
{
    const QString number = typedNumber.trimmed();
    // A blank entry is answered without a query.
    if (number.isEmpty()) return std::nullopt;
    // The same number can occur in several books of a type; the ordering makes the lowest book
    // number the one returned. The sheet's state isn't tested, so used sheets are found too.
    QSqlQuery q = db.exec(QStringLiteral("SELECT s.入库单编号, s.票据编号 FROM 票据 s JOIN 票据入库单 b ON b.入库单编号 = s.入库单编号 "
                                         "WHERE s.票据编号 = ? AND b.票据类型编号 = ? ORDER BY s.入库单编号"),
                          {number, typeCode});
    if (!q.next()) return std::nullopt;
    return SheetPlace{nullableText(q.value(0)), nullableText(q.value(1))};
}

QList<OtherItemLine> otherItemReceipts(Db& db, const QString& department, const QString& payerName, bool byMonth)
{
    // By item, the code's length is compared first so that shorter codes precede longer ones; by
    // month, the collection date leads.
    const QString order = byMonth ? QStringLiteral("s.收款日期, d.收费项目代号, s.入库单编号, s.票据编号")
                                  : QStringLiteral("LENGTH(d.收费项目代号), d.收费项目代号, s.收款日期, s.入库单编号, s.票据编号");
    // The result has one line per item, so a sheet with three matching items gives three. The
    // numbered markers are filled by number and not by position: %1 is not voided, %2 collected,
    // %3 not refunded. COALESCE turns a missing payer into an empty text, as NULL would fail any
    // LIKE. The escape character named here has to be the one likeEscape puts in.
    QSqlQuery q = db.exec(QStringLiteral("SELECT d.项目, d.摘要, d.单价, d.数量, d.金额, s.收款日期, s.收款方式, s.收款人, s.票据编号, "
                                         "s.入库单编号, s.内换日期, s.内换票据编号 FROM 票据开票数据 d "
                                         "JOIN 票据 s ON s.票据编号 = d.票据编号 AND s.入库单编号 = d.入库单编号 "
                                         "WHERE s.开票部门编号 = ? AND %2 AND %3 "
                                         "AND %1 AND d.非日常 = 1 AND COALESCE(s.付款人, '') LIKE ? ESCAPE '\\' "
                                         "ORDER BY ")
                                  .arg(receipts::lacks(receipts::SheetMark::Voided, QStringLiteral("s")),
                                       receipts::has(receipts::SheetMark::Collected, QStringLiteral("s")),
                                       receipts::lacks(receipts::SheetMark::Refunded, QStringLiteral("s"))) +
                              order,
                          {department, QStringLiteral("%") + likeEscape(payerName) + QStringLiteral("%")});
    QList<OtherItemLine> out;
    while (q.next()) {
        OtherItemLine l;
        l.item = nullableText(q.value(0));
        l.summary = nullableText(q.value(1));
        l.unitPrice = Decimal::fromVariant(q.value(2));
        l.quantity = Decimal::fromVariant(q.value(3));
        l.amount = Decimal::fromVariant(q.value(4));
        l.collectedOn = toDate(q.value(5));
        l.method = nullableText(q.value(6));
        l.collector = nullableText(q.value(7));
        l.number = nullableText(q.value(8));
        l.book = nullableText(q.value(9));
        const QDate exchanged = toDate(q.value(10));
        const QString invoice = nullableText(q.value(11));
        // Both the date and the invoice number are needed, otherwise the exchange text stays
        // empty. 5 March 2024 with number 00123 gives "换票日期：2024/03/05 发票号码：00123".
        if (exchanged.isValid() && !invoice.isEmpty())
            l.exchange =
                QStringLiteral("换票日期：") + exchanged.toString(QStringLiteral("yyyy/MM/dd")) + QStringLiteral(" 发票号码：") + invoice;
        out << l;
    }
    return out;
}

QList<ReceiptBook> receiptBooksOfKind(Db& db, const QString& department, BookKind kind)
{
    QList<ReceiptBook> out;
    // Unlike receiptBooks, own and shared books pass the same conditions here, since the kind
    // alone decides them.
    appendBooksOfKind(db, department, kind, out);
    QStringList sharing;
    {
        QSqlQuery q = db.exec(QStringLiteral("SELECT 领用部门编号 FROM 票据共用设置 WHERE 共用部门编号 = ? ORDER BY ID"), {department});
        while (q.next()) sharing << nullableText(q.value(0)).trimmed();
    }
    for (const QString& d : sharing) appendBooksOfKind(db, d, kind, out);
    return out;
}

} // namespace collection
