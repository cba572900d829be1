/*
 * Reads what the counter sale of fixed-amount sheets needs and turns the chosen sheets into issued
 * receipts. The three list functions supply the books, blank sheets and fee items a caller offers.
 * chooseSheets then settles which listed sheets are meant, without touching the database.
 * writeOffFixedAmount takes that choice and does the writing in one transaction. The sheet list is
 * read outside that transaction, so each sheet is tested again when it is taken.
 */
#include "collection/fixedamount.h"

#include <QSqlQuery>

#include "collection/linetax.h"
#include "common/db.h"
#include "receipts/sheetstate.h"
#include "receipts/receiptstore.h"
#include "receivables/monthclosing.h"

namespace collection {

namespace {

// The fixed-amount books in use of one department; with the write-off exclusion for
// the department's own books.
QList<FixedAmountBook> booksIssuedTo(Db& db, const QString& issuedTo, const QString& department, bool excludeWrittenOff)
{
    // A book can match several issue rows through the joins, so DISTINCT keeps it to one entry
    // within this query.
    QString sql = QStringLiteral("SELECT DISTINCT b.入库单编号, t.票据类型, t.面值 FROM 票据入库单 b "
                                 "JOIN 票据领用清单 q ON q.入库单编号 = b.入库单编号 "
                                 "JOIN 票据领用记录 r ON r.票据领用记录编号 = q.领用记录编号 "
                                 "JOIN 票据类型 t ON t.票据类型代号 = b.票据类型编号 "
                                 "WHERE t.定额 = 1 AND q.核销日期 IS NULL AND q.归还日期 IS NULL AND r.领用部门代号 = ?");
    QVariantList binds{issuedTo};
    // The extra placeholder comes last in the SQL, so its value has to be appended after issuedTo.
    // The two conditions look at different departments: the holder of the book and the department
    // that wrote it off.
    if (excludeWrittenOff) {
        sql += QStringLiteral(" AND b.入库单编号 NOT IN (SELECT h.入库单编号 FROM 票据核销 h "
                              "JOIN 票据核销记录 k ON k.核销记录编号 = h.核销记录编号 WHERE k.核销部门代号 = ?)");
        binds << department;
    }
    sql += QStringLiteral(" ORDER BY b.入库单编号");
    QList<FixedAmountBook> out;
    QSqlQuery q = db.exec(sql, binds);
    while (q.next()) out << FixedAmountBook{q.value(0).toString(), q.value(1).toString(), Decimal::fromVariant(q.value(2))};
    return out;
}

// A box's text as stored: empty text when the box is empty, never Null.
QVariant asText(const QString& s)
{
    // A default QString is a null string, which Qt's SQL drivers bind as NULL. The literal is
    // empty but not null.
    return s.isEmpty() ? QVariant(QStringLiteral("")) : QVariant(s);
}

} // namespace

QList<FixedAmountBook> fixedAmountBooks(Db& db, const QString& department)
{
    QList<FixedAmountBook> out = booksIssuedTo(db, department, department, true);
    QSqlQuery shared = db.exec(QStringLiteral("SELECT 领用部门编号 FROM 票据共用设置 WHERE 共用部门编号 = ? ORDER BY ID"), {department});
    QStringList owners;
    while (shared.next()) owners << shared.value(0).toString().trimmed();
    // The owners are read to the end before this loop, so no further query starts while the result
    // in shared is still being stepped through.
    for (const QString& owner : owners) out << booksIssuedTo(db, owner, department, false);
    return out;
}

QList<FixedAmountSheet> fixedAmountSheets(Db& db, const QString& book)
{
    QList<FixedAmountSheet> out;
    // Sorting by length first puts "99" before "100", which plain text order would reverse.
    // chooseSheets relies on this order when it takes the first sheets of the list.
    QSqlQuery q =
        db.exec(QStringLiteral("SELECT ID, 票据编号, 金额 FROM 票据 WHERE 入库单编号 = ? AND %1 ORDER BY LENGTH(票据编号), 票据编号")
                    .arg(receipts::condition(receipts::SheetState::BlankNotWrittenOff)),
                {book});
    while (q.next()) out << FixedAmountSheet{q.value(0).toLongLong(), q.value(1).toString(), Decimal::fromVariant(q.value(2))};
    return out;
}

QList<FixedAmountItem> fixedAmountItems(Db& db, const QString& office)
{
    QList<FixedAmountItem> out;
    // The office is tested in the ON clause, not in WHERE, so a fee item without a setting for
    // that office stays in the list with null tax fields.
    QSqlQuery q = db.exec(QStringLiteral("SELECT f.DH, f.XM, f.对应科目, s.应税科目, s.税率, f.收费类别 FROM SetupSFXM f "
                                         "LEFT JOIN 税控盘收费项目设置 s ON s.DH = f.DH AND s.管理处 = ? "
                                         "WHERE f.终止日期 IS NULL ORDER BY f.收费类别, f.DH"),
                          {office});
    while (q.next())
        out << FixedAmountItem{q.value(0).toString(),
                               q.value(1).toString(),
                               q.value(2).toString(),
                               q.value(3).toString().section(QLatin1Char(' '), 0, 0),
                               Decimal::fromVariant(q.value(4)),
                               q.value(5).toString()};
    return out;
}

Decimal fixedSheetTax(Decimal ratePercent, Decimal amount)
{
    return fixedAmountTax(ratePercent, amount);
}

SheetChoice chooseSheets(const QList<FixedAmountSheet>& listed, const QList<int>& tickedRows, int count)
{
    SheetChoice c;
    if (count < 1) {
        c.refusal = QStringLiteral("请输入核销的票据数量");
        return c;
    }
    // The count is checked against the list before the ticks are looked at. With 10 sheets listed
    // and none ticked, a count of 3 takes rows 0 to 2. With rows 2 and 5 ticked, a count of 3 is
    // refused and a count of 2 takes exactly those rows.
    if (count > listed.size()) {
        c.refusal = QStringLiteral("票据剩余不够，不能核销");
        return c;
    }
    if (tickedRows.isEmpty()) {
        c.sheets = listed.mid(0, count);
        return c;
    }
    if (tickedRows.size() != count) {
        c.refusal =
            QStringLiteral("核销张数（%1）与勾选的票据张数（%2）不一致，请重新勾选票据或输入张数").arg(count).arg(tickedRows.size());
        return c;
    }
    for (int row : tickedRows)
        if (row >= 0 && row < listed.size()) c.sheets << listed.at(row);
    return c;
}

Decimal writeOffTotal(const FixedAmountWriteOff& w)
{
    return Decimal(int(w.sheets.size())) * w.face;
}

void writeOffFixedAmount(Db& db, const FixedAmountWriteOff& w)
{
    // Without this check an empty list would run through to the commit, and the caller would take
    // it for a finished write-off.
    if (w.sheets.isEmpty()) throw DbError::refusal(QStringLiteral("请输入核销的票据数量"));
    Transaction tx(db);
    // The collection date decides here, not the issue date. Reading inside the transaction also
    // covers a month closed after the caller's own check.
    if (MonthClosing::readForSignedInDepartment(db).blocksCollection(w.collected))
        throw DbError::refusal(MonthClosing::collectionRefused());
    // The receipt line stores the rate as a fraction with four decimals: 6 percent becomes 0.06.
    // The tax below is worked out from the percent value, not from this rounded fraction.
    const Decimal rate = (w.item.ratePercent / Decimal(100)).round(4);
    // An id of 0 or less means no link and becomes a null variant, which the checks below use to
    // skip the setter.
    auto id = [](qint64 v) { return v > 0 ? QVariant(v) : QVariant(); };
    const QDateTime issued(w.issued, QTime(0, 0));
    const QDateTime collected(w.collected, QTime(0, 0));
    for (const FixedAmountSheet& s : w.sheets) {
        const Decimal amount = w.face;
        const Decimal tax = fixedSheetTax(w.item.ratePercent, amount);
        // A payer link or office left out keeps what the sheet holds.
        receipts::SheetIssue issue;
        issue.department(textOrNull(w.department))
            .issued(dateTimeParam(issued))
            .payer(textOrNull(w.payerName))
            .collected(dateTimeParam(collected))
            .issuer(asText(w.issuer))
            .collector(asText(w.payee))
            .method(asText(w.method))
            .amount(QVariant::fromValue(amount))
            .tax(QVariant::fromValue(tax))
            .preIssued(0);
        if (const QVariant v = textOrNull(w.office); !v.isNull()) issue.office(v);
        if (const QVariant v = textOrNull(w.payer.contract); !v.isNull()) issue.contract(v);
        if (const QVariant v = id(w.payer.zhId); !v.isNull()) issue.household(v);
        if (const QVariant v = id(w.payer.djId); !v.isNull()) issue.registration(v);
        if (const QVariant v = id(w.payer.cwId); !v.isNull()) issue.space(v);
        // The sheet is claimed before its line is written. If it is no longer blank, the throw
        // leaves the loop before the commit, so sheets already handled in this call are not kept
        // either.
        if (s.id <= 0 || !receipts::takeBlankNotWrittenOff(db, {s.id, w.book, QString()}, issue))
            throw DbError::refusal(QStringLiteral("票据 %1 已被使用或作废，没有核销任何票据，请重新选择票据").arg(s.number));
        // The sheet's one line carries its amount and tax only: no unit, quantity, price
        // or figures before tax.
        receipts::ReceiptLine x;
        x.项目 = w.item.name;
        x.摘要 = w.summary;
        x.hasQuantities = false;
        x.金额 = amount;
        x.税率 = rate;
        x.税额 = tax;
        x.科目代号 = w.item.account;
        x.收费项目代号 = w.item.code;
        x.应税科目 = w.item.taxAccount;
        x.非日常 = true;
        receipts::writeLines(db, {s.id, w.book, s.number}, {x});
    }
    // One commit after the last sheet: three sheets are written off together or not at all.
    tx.commit();
}

} // namespace collection
