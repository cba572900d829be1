/*
 * Lists receipt books and their sheets, reads one receipt in full, and carries out collecting,
 * reopening, voiding and changing the payment method. Each of these four actions opens a
 * transaction, reads the sheet afresh, checks its state, department and month closing, and commits
 * only when the state change reports success. The result is an empty string on success and
 * otherwise the message to show. stateWord puts a sheet's state into words and availabilityFor
 * searches a line of text for those same words, so the two must change together.
 */
#include "receipts/receiptquery.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "common/db.h"
#include "receipts/sheetstate.h"
#include "receipts/receiptstore.h"
#include "receipts/sheettransitions.h"
#include "receivables/monthclosing.h"
#include "common/text.h"

namespace receipts::receiptquery {

namespace {

QString textOf(const QVariant& v)
{
    // A null number can turn into "0" through toString, so null is caught first.
    return v.isNull() ? QString() : v.toString();
}

QString money(const QVariant& v)
{
    // Null reads as zero here, unlike in preIssued, which leaves such a number empty.
    return v.isNull() ? QStringLiteral("0.00") : Decimal::fromVariant(v).toString(2);
}

QVariant collectionParam(const QDate& d)
{
    // The chosen day is stored as a date with time, at midnight.
    return dateTimeParam(QDateTime(d, QTime(0, 0)));
}

using receipts::SheetMark;

// The sheet's state columns read into the state header's row. The query's own reading
// of the collection voucher: a number of blanks names no voucher.
receipts::SheetRow queriedSheetRow(const QSqlQuery& q, int first)
{
    // first is the position where the columns of sheetRowColumns begin: 2 in readSheet, 1 in
    // sheetsOfBook.
    receipts::SheetRow r = receipts::sheetRowAt(q, first);
    r.collectionVoucher = r.collectionVoucher.trimmed();
    return r;
}

// The sheet as an action finds it inside its transaction.
struct Sheet {
    qint64 id = 0;
    receipts::SheetRow state;
    QString dept; // 开票部门编号: the department that issued it; empty for a blank sheet
};

// Called after the transaction is opened, so that the checks rest on the sheet as stored now and
// not on what the screen showed earlier. Book and number together pick the sheet.
std::optional<Sheet> readSheet(Db& db, const QString& book, const QString& number)
{
    QSqlQuery q =
        db.exec(S("SELECT ID, 开票部门编号, ") + receipts::sheetRowColumns() + S(" FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?"),
                {book, number});
    if (!q.next()) return std::nullopt;
    Sheet s;
    s.id = q.value(0).toLongLong();
    s.dept = textOf(q.value(1)).trimmed();
    s.state = queriedSheetRow(q, 2);
    return s;
}

// A department that shares another's books sees that department's sheets, but
// handles only its own: a sheet another department issued is refused. What passes is
// the department's own sheet or a blank one, so the signed-in department's closing
// is the issuing department's closing too.
QString otherDepartmentRefusal(const Sheet& s, const QString& deptNo, const char* action)
{
    // The stored number was trimmed in readSheet, so both sides are compared without blanks. A
    // sheet issued by "03" is refused to "05", and the message names 03.
    if (s.dept.isEmpty() || s.dept == deptNo.trimmed()) return QString();
    return S("该票据由其他部门（%1）开具，%2！").arg(s.dept, S(action));
}

QString notFound()
{
    return S("未找到相应票据！");
}
QString changedMeanwhile()
{
    return S("票据状态已被其他用户改变，请重新选择票据！");
}

} // namespace

// The first match wins, so the order ranks the states: a sheet that has a collection voucher and
// is also voided is worded by its voucher. The word for a pre-issued sheet is reached only when it
// is issued and not collected.
QString stateWord(const receipts::SheetRow& s)
{
    QString w;
    if (has(s, SheetMark::CollectionVoucher))
        w = S("已生成凭证[") + s.collectionVoucher + QLatin1Char(']');
    else if (has(s, SheetMark::WrittenOff))
        w = S("已核销");
    else if (has(s, SheetMark::Voided))
        w = S("已作废");
    else if (!has(s, SheetMark::Issued))
        w = S("未使用");
    else if (!has(s, SheetMark::Collected))
        w = S("预开");
    else
        w = S("已使用");
    // Added to whichever word was chosen, giving for example "已使用 换票"; availabilityFor looks for
    // both parts.
    if (has(s, SheetMark::Exchanged)) w += S(" 换票");
    return w;
}

QString sheetLine(const QString& number, const QString& word)
{
    // Number 0012 with the word 预开 becomes "0012 (预开)".
    return number + S(" (") + word + QLatin1Char(')');
}

QString bookLine(const QString& book, const QString& typeName)
{
    return book + S("【") + typeName + S("】");
}

// Works from the displayed text alone, without a database read, so it only steers the controls;
// the actions check the stored state themselves.
Availability availabilityFor(const QString& line)
{
    Availability a;
    // Tested first: here just the method's visibility is changed and the other members keep their
    // defaults.
    if (line.contains(S("已作废")) || line.contains(S("已生成凭证"))) {
        a.methodVisible = false;
    } else if (line.contains(S("预开"))) {
        a = {true, true, true, true, true};
    } else if (line.contains(S("已使用"))) {
        a.voidEnabled = true;
        // A used sheet that was exchanged can still be voided or given another method, but not
        // reopened.
        a.reopenEnabled = !line.contains(S("换票"));
        a.methodEnabled = true;
    } else {
        // An unused, written-off or exchanged sheet may be voided. An unused one took
        // no money, so it has no payment method to change.
        a.voidEnabled = true;
        a.methodEnabled = !line.contains(S("未使用"));
    }
    return a;
}

Visibility visibilityFor(bool hasLines, bool noPaper)
{
    // Without lines, noPaper has no influence.
    if (!hasLines) return {true, false};
    return {noPaper, noPaper};
}

int groupCount(int entries, int perGroup)
{
    // Guards the division. 25 entries at 10 per group make 2 full groups and a part one, so 3; 20
    // entries make 2.
    if (perGroup <= 0) return 0;
    return entries / perGroup + (entries % perGroup ? 1 : 0);
}

int groupOfEntry(int entryNo, int perGroup)
{
    // Entries count from 1: at 10 per group, entry 10 falls in group 1 and entry 11 in group 2.
    // perGroup must not be zero.
    return (entryNo - 1) / perGroup + 1;
}

QString groupCaption(int group, int count)
{
    // Both numbers are padded to three digits: group 2 of 15 reads "第 002 组 共 015 组".
    return S("第 %1 组 共 %2 组").arg(group, 3, 10, QLatin1Char('0')).arg(count, 3, 10, QLatin1Char('0'));
}

int wrapLineCount(int widthPlus90, int columnWidth)
{
    if (columnWidth <= 0) return 1;
    // One line more than the width rounded up to whole columns: 2500 in a column of 1000 gives 2 +
    // 1 + 1 = 4, and exactly 2000 gives 3.
    return widthPlus90 / columnWidth + 1 + (widthPlus90 % columnWidth ? 1 : 0);
}

QString fullWidthCommas(const QString& text)
{
    // replace changes its string in place, so it works on a copy.
    QString t = text;
    return t.replace(QLatin1Char(','), S("，"));
}

QString faceValueCaption(bool fixedValue, const QString& bookLineText, Decimal faceValue)
{
    if (!fixedValue) return S("面值：");
    // Cuts the type name back out of a line made by bookLine, brackets included; without the
    // opening bracket that part stays empty.
    const int mark = bookLineText.indexOf(S("【"));
    return S("面值：") + (mark < 0 ? QString() : bookLineText.mid(mark)) + QLatin1Char(' ') + faceValue.toPlainString() + S(" 元");
}

// Joins two sources into one numbered list: books issued to the department or to one whose books
// it shares, then the department's own layouts that are not managed by books.
QList<ReceiptBookEntry> loadBooks(Db& db, const QString& deptNo)
{
    // The type's own tax-control flag and category, as the invoicing statistics read them.
    const QString types =
        S("SELECT 票据类型代号 AS 代号, 票据类型 AS 名称, 定额, 面值, 税控, 类别 FROM 票据类型 "
          "UNION ALL SELECT 编号字, 格式名称, 0, NULL, 0, '自定义' FROM 票据自定义格式 WHERE 票据管理 = 1");
    // Sorting by length before text puts book 9 ahead of book 10, which plain text order would
    // reverse. The department number is bound twice, once for its own books and once for shared
    // ones.
    QSqlQuery q =
        db.exec(S("SELECT t.名称, t.定额, t.面值, c.入库单编号, t.税控, t.类别 FROM 票据领用记录 r "
                  "JOIN 票据领用清单 c ON c.领用记录编号 = r.票据领用记录编号 "
                  "JOIN 票据入库单 b ON b.入库单编号 = c.入库单编号 "
                  "JOIN (") +
                    types +
                    S(") t ON t.代号 = b.票据类型编号 "
                      "WHERE r.领用部门代号 = ? OR r.领用部门代号 IN (SELECT 领用部门编号 FROM 票据共用设置 WHERE 共用部门编号 = ?) "
                      "ORDER BY LENGTH(t.名称), t.名称, LENGTH(c.入库单编号), c.入库单编号"),
                {deptNo, deptNo});
    QList<ReceiptBookEntry> out;
    while (q.next()) {
        ReceiptBookEntry e;
        e.EntryNo = int(out.size()) + 1;
        e.TypeName = textOf(q.value(0));
        e.FixedValue = q.value(1).toInt() != 0;
        e.FaceValue = q.value(2).isNull() ? Decimal() : Decimal::fromVariant(q.value(2));
        e.BookNo = textOf(q.value(3));
        e.TaxControl = q.value(4).toInt() != 0;
        e.Category = textOf(q.value(5));
        out << e;
    }
    QSqlQuery own = db.exec(S("SELECT 格式名称, 编号字 FROM 票据自定义格式 WHERE 部门编号 = ? AND 票据管理 = 0 ORDER BY ID"), {deptNo});
    while (own.next()) {
        ReceiptBookEntry e;
        // The numbering runs on from the first query, so entry numbers stay unbroken from 1, as
        // groupOfEntry expects.
        e.EntryNo = int(out.size()) + 1;
        e.TypeName = textOf(own.value(0));
        e.Category = S("自定义");
        // These layouts have no stored book; their 编号字 takes the place of the book number.
        e.BookNo = textOf(own.value(1));
        out << e;
    }
    return out;
}

QList<SheetEntry> sheetsOfBook(Db& db, const QString& book, const std::optional<QString>& issuedByDept)
{
    QString sql = S("SELECT 票据编号, ") + receipts::sheetRowColumns() + S(" FROM 票据 WHERE 入库单编号 = ?");
    QVariantList binds{book};
    // With a department given, only sheets it has issued are listed; otherwise every sheet of the
    // book is, blank ones included. The extra value is bound after the book, in the order of the
    // placeholders.
    if (issuedByDept) {
        sql += S(" AND 开票部门编号 = ? AND ") + receipts::has(SheetMark::Issued);
        binds << *issuedByDept;
    }
    sql += S(" ORDER BY 票据编号");
    QSqlQuery q = db.exec(sql, binds);
    QList<SheetEntry> out;
    while (q.next()) out << SheetEntry{textOf(q.value(0)), stateWord(queriedSheetRow(q, 1))};
    return out;
}

ReceiptDetail loadDetail(Db& db, const QString& book, const QString& number)
{
    ReceiptDetail d;
    QSqlQuery h = db.exec(S("SELECT ID, 付款人, 开票日期, 开票人, 金额, 税号, 地址, 账号, 备注, 税额, 收款日期, 收款人, 收款方式, "
                            "作废日期, 作废人, 作废原因, 无需打印票据 FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?"),
                          {book, number});
    // No such sheet: the detail goes back with its defaults, and found is set only after this
    // point.
    if (!h.next()) return d;
    d.found = true;
    const qint64 id = h.value(0).toLongLong();
    d.payer = textOf(h.value(1));
    d.issued = toDate(h.value(2));
    d.issuer = textOf(h.value(3));
    d.total = Decimal::fromVariant(h.value(4));
    d.taxNo = textOf(h.value(5));
    d.address = textOf(h.value(6));
    d.account = textOf(h.value(7));
    d.remark = textOf(h.value(8));
    d.tax = Decimal::fromVariant(h.value(9));
    d.collected = toDate(h.value(10));
    d.collector = textOf(h.value(11)).trimmed();
    d.method = textOf(h.value(12)).trimmed();
    d.voided = toDate(h.value(13));
    d.voidBy = textOf(h.value(14));
    d.voidReason = textOf(h.value(15));
    d.noPaper = h.value(16).toInt() != 0;
    // The lines are tied to the sheet by its ID, not by book and number.
    QSqlQuery l = db.exec(S("SELECT 项目, 摘要, 单位, 数量, 单价, 金额, 税率, 税额, 科目代号, 应税科目, ID FROM 票据开票数据 "
                            "WHERE 票据ID = ? ORDER BY ID"),
                          {id});
    while (l.next()) {
        DetailLine x;
        x.item = textOf(l.value(0));
        x.summary = textOf(l.value(1));
        x.unit = textOf(l.value(2));
        // A quantity is not forced to two decimals as the money columns are, and a null one shows
        // as 0.
        x.quantity = l.value(3).isNull() ? QStringLiteral("0") : Decimal::fromVariant(l.value(3)).toPlainString();
        x.price = money(l.value(4));
        x.amount = money(l.value(5));
        x.rate = money(l.value(6));
        x.tax = money(l.value(7));
        x.account = textOf(l.value(8));
        x.taxAccount = textOf(l.value(9));
        x.id = l.value(10).toLongLong();
        d.lines << x;
    }
    return d;
}

QList<PaymentMethod> paymentMethods(Db& db)
{
    QList<PaymentMethod> out;
    QSqlQuery q = db.exec(S("SELECT ID, 收款方式 FROM 收款方式列表 ORDER BY ID"));
    while (q.next()) out << PaymentMethod{q.value(0).toLongLong(), textOf(q.value(1))};
    return out;
}

QStringList collectors(Db& db, const QString& deptNo)
{
    QStringList out;
    // One row comes back for each post held, so a person with two posts in the department is
    // listed twice.
    QSqlQuery q = db.exec(S("SELECT e.姓名 FROM 岗位信息new p JOIN 岗位员工new w ON w.岗位代号 = p.岗位代号 "
                            "JOIN 员工档案 e ON e.工号 = w.员工代号 WHERE p.职能部门代号 = ? ORDER BY p.岗位代号, w.ID"),
                          {deptNo});
    while (q.next()) out << textOf(q.value(0));
    return out;
}

std::optional<QString> findReceiptBook(Db& db, const QString& deptNo, const QString& number)
{
    // The same number may occur in several books; the sheet with the lowest ID decides.
    QSqlQuery q = db.exec(S("SELECT 入库单编号 FROM 票据 WHERE 开票部门编号 = ? AND 票据编号 = ? ORDER BY ID"), {deptNo, number});
    if (!q.next()) return std::nullopt;
    return textOf(q.value(0));
}

// Gives one entry per receipt line, so a receipt with three lines appears three times and one
// without lines not at all. Collected, refunded and voided sheets are left out.
QList<PreIssuedLine> preIssued(Db& db, const QString& deptNo)
{
    QSqlQuery q = db.exec(S("SELECT a.入库单编号, a.票据编号, a.付款人, b.项目, b.摘要, b.单价, b.数量, b.金额, a.开票日期 "
                            "FROM 票据 a JOIN 票据开票数据 b ON b.票据编号 = a.票据编号 AND b.入库单编号 = a.入库单编号 "
                            "WHERE a.开票部门编号 = ? AND ") +
                              receipts::lacks(SheetMark::Collected, S("a")) + S(" AND ") + receipts::lacks(SheetMark::Refunded, S("a")) +
                              S(" AND ") + receipts::lacks(SheetMark::Voided, S("a")) + S(" ORDER BY a.入库单编号, a.票据编号, b.ID"),
                          {deptNo});
    QList<PreIssuedLine> out;
    auto num = [](const QVariant& v) { return v.isNull() ? QString() : Decimal::fromVariant(v).toPlainString(); };
    while (q.next()) {
        const QDate issued = toDate(q.value(8));
        out << PreIssuedLine{textOf(q.value(0)), textOf(q.value(1)), textOf(q.value(2)),
                             textOf(q.value(3)), textOf(q.value(4)), num(q.value(5)),
                             num(q.value(6)),    num(q.value(7)),    issued.isValid() ? issued.toString(Qt::ISODate) : QString()};
    }
    return out;
}

QString collectPreIssued(Db& db, const CollectInput& in)
{
    // Missing input is refused before a transaction is opened.
    if (in.collector.trimmed().isEmpty()) return S("请确定收款人");
    if (in.method.trimmed().isEmpty()) return S("请选择收款方式");
    if (!in.date.isValid()) return S("请输入收款日期");
    Transaction tx(db);
    const std::optional<Sheet> s = readSheet(db, in.book, in.number);
    if (!s) return notFound();
    if (!has(s->state, SheetMark::Issued) || !is(s->state, receipts::SheetState::AwaitingCollection))
        return S("该票据不是预开票据，不能收款！");
    // The last argument completes the sentence shown, here "…开具，不能收款！".
    if (const QString other = otherDepartmentRefusal(*s, in.deptNo, "不能收款"); !other.isEmpty()) return other;
    // The new collection date is held against the closing here; the other actions test the dates
    // already stored on the sheet.
    if (MonthClosing::read(db, in.deptNo).blocksCollection(in.date)) return MonthClosing::collectionRefused();
    // False means the change did not take effect; returning before the commit then leaves nothing
    // stored.
    if (!receipts::collectReceipt(db, {s->id, in.book, in.number}, collectionParam(in.date), in.collector, in.method))
        return changedMeanwhile();
    tx.commit();
    return QString();
}

QString reopen(Db& db, const QString& book, const QString& number, const QString& deptNo)
{
    Transaction tx(db);
    const std::optional<Sheet> s = readSheet(db, book, number);
    if (!s) return notFound();
    // Each state that bars reopening has its own message, and the voucher is named first when
    // several apply.
    if (has(s->state, SheetMark::CollectionVoucher)) return S("票据已生成凭证，不能重开！");
    if (has(s->state, SheetMark::WrittenOff)) return S("票据已核销，不能重开！");
    if (has(s->state, SheetMark::Voided)) return S("票据已作废，不能重开！");
    if (!has(s->state, SheetMark::Issued)) return S("票据未使用，不能重开！");
    if (const QString other = otherDepartmentRefusal(*s, deptNo, "不能重开"); !other.isEmpty()) return other;
    const MonthClosing closing = MonthClosing::read(db, deptNo);
    // Both the issue and the collection date must lie in an open period, as reopening touches the
    // two of them.
    if (closing.blocksCollection(s->state.issued)) return S("开票日期小于封帐日期，不能重开票据！");
    if (closing.blocksCollection(s->state.collected)) return S("收款日期小于封帐日期，不能重开票据！");
    if (!receipts::reopenReceipt(db, {s->id, book, number})) return changedMeanwhile();
    tx.commit();
    return QString();
}

QString voidReceipt(Db& db, const VoidInput& in)
{
    if (!in.date.isValid()) return S("请输入作废日期");
    Transaction tx(db);
    const std::optional<Sheet> s = readSheet(db, in.book, in.number);
    if (!s) return notFound();
    // Only a collection voucher or an earlier void stops a sheet by its state. An unused one gets
    // through, its department being empty, as does a written-off one, which matches what
    // availabilityFor enables.
    if (has(s->state, SheetMark::CollectionVoucher)) return S("票据已生成凭证，不能作废！");
    if (has(s->state, SheetMark::Voided)) return S("票据已作废！");
    if (const QString other = otherDepartmentRefusal(*s, in.deptNo, "不能作废"); !other.isEmpty()) return other;
    const MonthClosing closing = MonthClosing::read(db, in.deptNo);
    if (closing.blocksCollection(s->state.issued)) return S("开票日期小于封帐日期，不能作废！");
    if (closing.blocksCollection(s->state.collected)) return S("收款日期小于封帐日期，不能作废！");
    // The reason as typed; none when the box is empty.
    if (!receipts::voidUnbookedReceipt(db, {s->id, in.book, in.number},
                                       receipts::VoidMark{collectionParam(in.date), textOrNull(in.reason), in.userName}))
        return changedMeanwhile();
    tx.commit();
    return QString();
}

QString changeMethod(Db& db, const QString& book, const QString& number, const QString& method, const QString& deptNo)
{
    if (number.isEmpty() || book.isEmpty()) return S("请先选择票据！");
    if (method.trimmed().isEmpty()) return S("请选择收款方式");
    Transaction tx(db);
    const std::optional<Sheet> s = readSheet(db, book, number);
    if (!s) return notFound();
    // Asked before the broader test below, so that an unused sheet gets its own message.
    if (!has(s->state, SheetMark::Issued)) return S("票据未使用，不能更改收款方式！");
    if (!is(s->state, receipts::SheetState::Amendable)) return S("票据已作废或已生成凭证，不能更改收款方式！");
    if (const QString other = otherDepartmentRefusal(*s, deptNo, "不能更改收款方式"); !other.isEmpty()) return other;
    const MonthClosing closing = MonthClosing::read(db, deptNo);
    // One closed date of the two is enough to refuse, with a message common to both.
    if (closing.blocksCollection(s->state.issued) || closing.blocksCollection(s->state.collected)) return MonthClosing::anyActionRefused();
    if (!receipts::changeReceiptMethod(db, {s->id, book, number}, method)) return changedMeanwhile();
    tx.commit();
    return QString();
}

} // namespace receipts::receiptquery
