/*
 * Creates, fills, voids, collects and reopens receipt sheets, and lists the books and sheets a
 * department can still draw on. The two store functions share one path: dataRefusal checks the
 * figures before a transaction opens, then the sheet row is written, its lines are replaced,
 * bookInside runs, and the commit comes last. voidSheet also opens its own transaction, while the
 * four query actions from collectReceipt to changeReceiptMethod rely on the caller's and report a
 * mismatch as false. Receivables are found by book and number, not by sheet ID, so both are read
 * from the sheet before any receivable is touched.
 */
#include "receipts/receiptstore.h"

#include "common/db.h"
#include "common/text.h"
#include "receipts/sheetstate.h"
#include "receivables/receivablestate.h"
#include "receivables/transitions.h"

namespace receipts {

namespace {

// Zero means "no record" in the receipt data, so it is stored as NULL instead of an ID that points
// at nothing.
QVariant idOrNull(qint64 id)
{
    return id ? QVariant(id) : QVariant();
}
// A valid day is stored as its midnight. An invalid one becomes NULL, and the store functions pass
// an empty QDate on purpose to get that for a receipt issued ahead.
QVariant dateOrNull(const QDate& d)
{
    return d.isValid() ? dateTimeParam(d.startOfDay()) : QVariant();
}

// With the flag off the column gets NULL, which keeps "not given" apart from a real zero.
QVariant storedFigure(const Decimal& d, bool stored)
{
    return stored ? QVariant::fromValue(d) : QVariant();
}

QVariant storedFigure(const std::optional<Decimal>& d)
{
    return d ? QVariant::fromValue(*d) : QVariant();
}

// Replacing is harmless for a sheet just inserted, where the delete finds no rows, and necessary
// for a reprinted one, whose earlier lines would otherwise stay beside the new ones.
void storeLines(Db& db, qint64 id, const QString& book, const QString& number, const ReceiptData& d)
{
    writeLines(db, SheetKey{id, book, number}, d.lines, true);
}

} // namespace

// The delete goes by sheet ID alone. Lines written with ID 0 are stored with a NULL 票据ID, which no
// comparison matches, so a later replace cannot find them; they are tied to their sheet only by
// book and number.
void writeLines(Db& db, const SheetKey& sheet, const QList<ReceiptLine>& lines, bool replace)
{
    if (replace) db.execute(S("DELETE FROM 票据开票数据 WHERE 票据ID = ?"), {sheet.id});
    // One statement serves all lines, and its seventeen binds are positional. Number comes before
    // book here, the reverse of addSheet, so a change to the column list must be mirrored in the
    // bind list.
    PreparedStatement insert(db,
                             S("INSERT INTO 票据开票数据 (票据ID, 票据编号, 入库单编号, 项目, 摘要, 单位, 数量, 单价, 金额, 税率, 税额, "
                               "不含税单价, 不含税金额, 科目代号, 应税科目, 收费项目代号, 非日常) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // hasQuantities governs unit, quantity and price together, while rate and tax each have their
    // own flag. The amount is stored unconditionally.
    for (const ReceiptLine& l : lines)
        insert.execute({idOrNull(sheet.id), sheet.number, sheet.book, textOrNull(l.项目), textOrNull(l.摘要),
                        l.hasQuantities ? textOrNull(l.单位) : QVariant(), storedFigure(l.数量, l.hasQuantities),
                        storedFigure(l.单价, l.hasQuantities), QVariant::fromValue(l.金额), storedFigure(l.税率, l.hasRate),
                        storedFigure(l.税额, l.hasTax), storedFigure(l.不含税单价), storedFigure(l.不含税金额), textOrNull(l.科目代号),
                        textOrNull(l.应税科目), textOrNull(l.收费项目代号), l.非日常 ? 1 : 0});
}

// Names and binds grow in step, so two extra columns give four names and four marks. The names
// become part of the SQL text and only the values are bound: callers must pass fixed column names,
// never typed input.
qint64 addSheet(Db& db, const QString& book, const QString& number, const QList<std::pair<QString, QVariant>>& columns)
{
    QStringList names{S("入库单编号"), S("票据编号")};
    QVariantList binds{book, number};
    for (const auto& [name, value] : columns) {
        names << name;
        binds << value;
    }
    return db.insert(S("INSERT INTO 票据 (%1) VALUES (%2)").arg(names.join(S(", ")), bindMarks(names.size())), binds, S("ID"));
}

// Each row must hold the book first and the number second, to match the column list.
void addSheets(Db& db, const QList<QVariantList>& bookAndNumber)
{
    db.insertRows(S("票据"), {S("入库单编号"), S("票据编号")}, bookAndNumber);
}

// Serial 123 gives "00000123"; a serial of nine digits keeps all nine, since the width only pads.
QString numberText(qint64 serial)
{
    return QStringLiteral("%1").arg(serial, 8, 10, QLatin1Char('0'));
}

// Sheets can hold a number without a 流水号, so the maximum alone is not enough. With 41 as the
// largest serial and "00000042" already taken, the answer is 43; an empty book starts at 1.
// Nothing is reserved here, so the caller must hold the book's lock until its insert is committed.
qint64 nextSerial(Db& db, const QString& book)
{
    const QVariant top = db.scalar(S("SELECT MAX(流水号) FROM 票据 WHERE 入库单编号 = ?"), {book});
    qint64 serial = top.isNull() ? 1 : top.toLongLong() + 1;
    // A largest serial of -5 would give -4, so anything below 1 is raised to 1.
    if (serial < 1) serial = 1;
    while (db.exists(S("SELECT 1 FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?"), {book, numberText(serial)})) ++serial;
    return serial;
}

// The first refusal found is kept, because every later check runs only while r is empty; the order
// of the checks therefore decides which message the user sees. For an amount of 100, a tax of 6
// passes while 106 or -6 is refused; for -100, a tax of -6 passes. A zero amount admits only a
// zero tax.
QString dataRefusal(const ReceiptData& d)
{
    QString r = numberColumnRefusal(S("合计金额"), d.total(), NumberColumn::Money);
    if (r.isEmpty()) r = numberColumnRefusal(S("税额"), d.tax, NumberColumn::Money);
    for (const ReceiptLine& l : d.lines) {
        if (r.isEmpty()) r = numberColumnRefusal(S("数量"), l.数量, NumberColumn::Dec);
        if (r.isEmpty()) r = numberColumnRefusal(S("单价"), l.单价, NumberColumn::Dec);
        if (r.isEmpty()) r = numberColumnRefusal(S("金额"), l.金额, NumberColumn::Money);
        if (r.isEmpty()) r = numberColumnRefusal(S("税率"), l.税率, NumberColumn::Dec);
        if (r.isEmpty()) r = numberColumnRefusal(S("税额"), l.税额, NumberColumn::Money);
        // The tax is contained in the amount: never more than it, never of the other sign.
        if (r.isEmpty() && !l.税额.isZero() && (l.税额.isNegative() != l.金额.isNegative() || l.税额.abs() > l.金额.abs()))
            r = S("税额不能大于金额，也不能与金额的正负相反");
    }
    // Without this check dateOrNull would turn an invalid issue date into NULL without a word.
    if (r.isEmpty() && !d.issueDate.isValid()) r = S("请输入开票日期");
    return r;
}

// Each attempt runs the whole sequence again in a new transaction, with a newly computed serial.
// Only a unique key violation leads to another attempt; other errors go straight to the caller. Of
// the printed flags only payer matters here: the address is stored whatever its flag says, and the
// remark is not written.
StoredReceipt storeNumbered(Db& db, const QString& book, const ReceiptData& d, const Issuer& who, PrintedTexts printed)
{
    if (book.trimmed().isEmpty()) throw DbError::refusal(S("该票据格式没有设置票据类别编号，不能自动编号"));
    const QString refusal = dataRefusal(d);
    if (!refusal.isEmpty()) throw DbError::refusal(refusal);
    // Attempts count from 0 and the one numbered 50 rethrows, so there are at most 51.
    for (int attempt = 0;; ++attempt) {
        try {
            // Declared inside the try, so an exception destroys the transaction before the handler
            // runs and the next attempt starts with its own.
            Transaction tx(db);
            // The lock must come before nextSerial reads the maximum; taken later, two cashiers on
            // the same book could compute the same serial. The unique key still catches a writer
            // that does not take this lock.
            db.lockUntilCommit(S("票据编号:") + book);
            StoredReceipt r;
            r.book = book;
            const qint64 serial = nextSerial(db, book);
            r.number = numberText(serial);
            // The twenty binds follow the column list by position. A receipt issued ahead gets a
            // NULL collection date even when the data carries one, and the user's name is stored
            // both as issuer and as collector.
            r.id = db.insert(
                S("INSERT INTO 票据 (入库单编号, 票据编号, 开票部门编号, 开票日期, 收款日期, 预开, 付款人, 地址, 金额, 税额, 开票人, "
                  "收款人, 流水号, 收款方式, ZH_ID, DJ_ID, CW_ID, 税号, 管理处, 合同编号) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {book, r.number, who.deptNo, dateOrNull(d.issueDate), d.preIssued ? dateOrNull(QDate()) : dateOrNull(d.collectionDate),
                 d.preIssued ? 1 : 0, printed.payer ? textOrNull(d.payer) : QVariant(), textOrNull(d.address), QVariant::fromValue(d.total()),
                 QVariant::fromValue(d.tax), who.userName, who.userName, serial, d.paymentMethod, idOrNull(d.householdId),
                 idOrNull(d.parkingRegId), idOrNull(d.parkingSpaceId), textOrNull(d.taxNumber.trimmed()),
                 textOrNull(d.office.trimmed()), textOrNull(d.contractNo.trimmed())});
            storeLines(db, r.id, r.book, r.number, d);
            // The callback runs before the commit, so the receipt and what it settles stand or
            // fall together. A unique key violation thrown in it also restarts the loop, so it may
            // run more than once, each time with a new ID and must not build on an earlier run.
            if (d.bookInside) d.bookInside(db, r.id, r.book, r.number);
            tx.commit();
            return r;
        } catch (const DbError& e) {
            // Another user took the number between our look and our insert.
            if (!e.isUniqueViolation() || attempt >= 50) throw;
        }
    }
}

// The order matters: the misprinted sheet releases its receivables first, then the chosen sheet is
// checked and filled, and only then can bookInside book the same receivables again.
StoredReceipt storeOnSheet(Db& db, qint64 sheetId, const ReceiptData& d, const Issuer& who, qint64 reprintOf, PrintedTexts printed)
{
    if (sheetId <= 0) throw DbError::refusal(S("请确定票据编号"));
    const QString refusal = dataRefusal(d);
    if (!refusal.isEmpty()) throw DbError::refusal(refusal);
    Transaction tx(db);
    // The sheet printed wrongly before: what it settled is booked anew with this one.
    if (reprintOf > 0) {
        QSqlQuery e = db.exec(S("SELECT 入库单编号, 票据编号 FROM 票据 WHERE ID = ?"), {reprintOf});
        if (e.next()) {
            const QString book = e.value(0).toString(), number = e.value(1).toString();
            // Book and number are copied out before the query is finished, because its row cannot
            // be read afterwards.
            e.finish();
            receivables::reopenBookedOn(db, book, number);
            // A sheet printed again on itself must not be voided here, or the state check below
            // would find it voided and refuse it.
            if (reprintOf != sheetId)
                voidUnvoided(db, reprintOf, VoidMark{dateTimeParam(QDateTime::currentDateTime()), S("打印错误"), who.userNo});
        }
    }
    QSqlQuery q = db.exec(S("SELECT 入库单编号, 票据编号, ") + sheetRowColumns() + S(" FROM 票据 WHERE ID = ?"), {sheetId});
    if (!q.next()) throw DbError::refusal(S("所选票据不存在"));
    StoredReceipt r;
    r.id = sheetId;
    r.book = q.value(0).toString();
    r.number = q.value(1).toString();
    // The state columns begin at index 2, after book and number; a column added in front of them
    // in the SELECT must move this offset.
    const SheetRow state = sheetRowAt(q, 2);
    const bool used = has(state, SheetMark::Issued);
    const bool voided = has(state, SheetMark::Voided);
    q.finish();
    // A sheet being reprinted is already marked as issued, so that mark is accepted for it alone.
    // A voided sheet is refused even then.
    if (voided || (used && sheetId != reprintOf)) throw DbError::refusal(S("票据") + r.number + S("已被使用或作废，请重新选择票据"));
    // "00000042" gives serial 42, which nextSerial will count; a number with letters, such as
    // "A0042", gets a NULL serial and is left out of its maximum.
    bool numeric = false;
    const qint64 serial = r.number.toLongLong(&numeric);
    SheetIssue issue;
    issue.department(who.deptNo)
        .issued(dateOrNull(d.issueDate))
        .collected(d.preIssued ? dateOrNull(QDate()) : dateOrNull(d.collectionDate))
        .preIssued(d.preIssued ? 1 : 0);
    // Skipping a setter leaves the column as it was, whereas passing NULL would erase what the
    // sheet holds.
    if (printed.payer) issue.payer(textOrNull(d.payer));
    if (printed.address) issue.address(textOrNull(d.address));
    if (printed.remark) issue.remark(textOrNull(d.remark));
    issue.amount(QVariant::fromValue(d.total()))
        .tax(QVariant::fromValue(d.tax))
        .issuer(who.userName)
        .collector(who.userName)
        .serial(numeric ? QVariant(serial) : QVariant())
        .method(d.paymentMethod)
        .household(idOrNull(d.householdId))
        .registration(idOrNull(d.parkingRegId))
        .space(idOrNull(d.parkingSpaceId))
        .taxNumber(textOrNull(d.taxNumber.trimmed()))
        .office(textOrNull(d.office.trimmed()))
        .contract(textOrNull(d.contractNo.trimmed()));
    fillSheet(db, sheetId, issue);
    storeLines(db, r.id, r.book, r.number, d);
    if (d.bookInside) d.bookInside(db, r.id, r.book, r.number);
    tx.commit();
    return r;
}

bool voidSheet(Db& db, qint64 sheetId, const QString& reason, const Issuer& who, VoidStamp stamp)
{
    Transaction tx(db);
    const bool byName = stamp == VoidStamp::NameAndDay;
    // Any count other than one leaves before the commit and before a receivable is touched.
    if (voidUnvoided(db, sheetId,
                     VoidMark{byName ? dateParam(QDate::currentDate()) : dateTimeParam(QDateTime::currentDateTime()), reason,
                              byName ? who.userName : who.userNo}) != 1)
        return false;
    // A voided receipt settles nothing.
    QSqlQuery q = db.exec(S("SELECT 入库单编号, 票据编号 FROM 票据 WHERE ID = ?"), {sheetId});
    if (q.next()) {
        const QString book = q.value(0).toString(), number = q.value(1).toString();
        q.finish();
        receivables::reopenBookedOn(db, book, number);
    }
    tx.commit();
    return true;
}

// The uncollected receivables are counted before they are marked. If three were open and only two
// were marked, another user changed one in between, and the sheet itself is left alone. A receipt
// with no open receivables passes with 0 equal to 0 and depends on the sheet's own update.
bool collectReceipt(Db& db, const SheetKey& sheet, const QVariant& date, const QString& collector, const QString& method)
{
    const QVariantList key{sheet.book, sheet.number};
    const QString uncollected = receivables::lacks(receivables::Mark::Collected);
    const int open = db.scalar(S("SELECT COUNT(*) FROM WYZJ WHERE 票据入库单编号 = ? AND 发票号码 = ? AND ") + uncollected, key).toInt();
    const int marked = receivables::collectBookedOn(db, sheet.book, sheet.number, receivables::Collection{date, method, collector});
    if (marked != open) return false;
    return collectIssuedAhead(db, sheet.id, date, collector, method) == 1;
}

// Lines are deleted by book and number rather than by ID, which also reaches those stored without
// a 票据ID. The lines and receivables have already changed when false is returned, so the caller has
// to roll back.
bool reopenReceipt(Db& db, const SheetKey& sheet)
{
    const QVariantList key{sheet.book, sheet.number};
    db.execute(S("DELETE FROM 票据开票数据 WHERE 入库单编号 = ? AND 票据编号 = ?"), key);
    receivables::reopenBookedOnKeepingOrder(db, sheet.book, sheet.number);
    if (reopenIssued(db, sheet.id) != 1) return false;
    db.execute(S("DELETE FROM 合同收款记录 WHERE 入库单编号 = ? AND 票据编号 = ?"), key);
    return true;
}

// The sheet is stamped first, so a false answer here means that no receivable or collection record
// was touched.
bool voidUnbookedReceipt(Db& db, const SheetKey& sheet, const VoidMark& v)
{
    if (voidUnbooked(db, sheet.id, v) != 1) return false;
    const QVariantList key{sheet.book, sheet.number};
    receivables::reopenBookedOnKeepingPayment(db, sheet.book, sheet.number);
    db.execute(S("DELETE FROM 实际收款表 WHERE 入库单编号 = ? AND 票据编号 = ?"), key);
    return true;
}

// The receivables take the new method before the sheet is tested, so false obliges the caller to
// roll back.
bool changeReceiptMethod(Db& db, const SheetKey& sheet, const QString& method)
{
    receivables::changeMethodBookedOn(db, sheet.book, sheet.number, method);
    return changeMethod(db, sheet.id, method) == 1;
}

// An ordinary refusal is thrown at once, since asking again would not change it. False is returned
// without another try: if the connection broke after the commit had gone through, the next attempt
// finds the sheet already voided and answers false.
bool voidSheetRetrying(Db& db, qint64 sheetId, const QString& reason, const Issuer& who, int attempts, VoidStamp stamp)
{
    for (int attempt = 1;; ++attempt) {
        try {
            return voidSheet(db, sheetId, reason, who, stamp);
        } catch (const DbError& e) {
            // A lost connection ends the save in a refusal: that one is tried again.
            if ((e.isRefusal() && !e.isConnectionLost()) || attempt >= attempts) throw;
        }
        try {
            db.reopen();
        } catch (const DbError&) {
            // still unreachable: the next attempt reports it
        }
    }
}

// One line with 非日常 = 0 is enough, so a receipt mixing hand-typed lines with lines from
// receivables is listed too, as long as no WYZJ row carries its book and number.
QList<UnbookedReceipt> unbookedReceipts(Db& db, const QString& deptNo)
{
    // A layout's own book is not in the receipt stock; a line from receivables is not
    // one typed by hand.
    QSqlQuery q = db.exec(S("SELECT p.ID, p.入库单编号, p.票据编号, p.开票日期, p.金额, p.付款人, p.开票人 FROM 票据 p "
                            "WHERE p.开票部门编号 = ? AND ") +
                              has(SheetMark::Issued, S("p")) + S(" AND ") + lacks(SheetMark::Voided, S("p")) +
                              S(" "
                                "AND NOT EXISTS (SELECT 1 FROM 票据入库单 b WHERE b.入库单编号 = p.入库单编号) "
                                "AND EXISTS (SELECT 1 FROM 票据开票数据 l WHERE l.票据ID = p.ID AND l.非日常 = 0) "
                                "AND NOT EXISTS (SELECT 1 FROM WYZJ w WHERE w.票据入库单编号 = p.入库单编号 AND w.发票号码 = p.票据编号) "
                                "ORDER BY p.开票日期, p.ID"),
                          {deptNo});
    QList<UnbookedReceipt> out;
    while (q.next())
        out << UnbookedReceipt{q.value(0).toLongLong(),          q.value(1).toString(), q.value(2).toString(), toDate(q.value(3)),
                               Decimal::fromVariant(q.value(4)), q.value(5).toString(), q.value(6).toString()};
    return out;
}

// The department's own books use a LEFT JOIN on the type, so a book whose type row is missing is
// still listed, with an empty type name. Shared books need the type row, because its print flags
// are tested. The two groups are appended without merging.
QList<BookEntry> openBooks(Db& db, const QString& typeCode, const QString& deptNo)
{
    QList<BookEntry> r;
    const QString own = S("SELECT 票据领用清单.入库单编号, 票据类型.票据类型 FROM 票据领用清单 "
                          "JOIN 票据领用记录 ON 票据领用清单.领用记录编号 = 票据领用记录.票据领用记录编号 "
                          "JOIN 票据入库单 ON 票据领用清单.入库单编号 = 票据入库单.入库单编号 "
                          "LEFT JOIN 票据类型 ON 票据入库单.票据类型编号 = 票据类型.票据类型代号 "
                          "WHERE 票据领用清单.核销日期 IS NULL AND 票据领用清单.归还日期 IS NULL "
                          "AND 票据领用记录.领用部门代号 = ? AND 票据入库单.票据类型编号 = ? ORDER BY 票据领用清单.入库单编号");
    QSqlQuery q = db.exec(own, {deptNo, typeCode});
    while (q.next()) r << BookEntry{q.value(0).toString(), q.value(1).toString()};
    q.finish();
    QStringList sharing;
    {
        // The sharing departments are read to the end and this query is closed before a query is
        // run for each of them.
        QSqlQuery qs = db.exec(S("SELECT 领用部门编号 FROM 票据共用设置 WHERE 共用部门编号 = ? ORDER BY ID"), {deptNo});
        while (qs.next()) sharing << qs.value(0).toString().trimmed();
    }
    for (const QString& dept : sharing) {
        QSqlQuery qb = db.exec(S("SELECT 票据领用清单.入库单编号, 票据类型.票据类型 FROM 票据领用清单 "
                                 "JOIN 票据领用记录 ON 票据领用清单.领用记录编号 = 票据领用记录.票据领用记录编号 "
                                 "JOIN 票据入库单 ON 票据领用清单.入库单编号 = 票据入库单.入库单编号 "
                                 "JOIN 票据类型 ON 票据入库单.票据类型编号 = 票据类型.票据类型代号 "
                                 "WHERE 票据领用清单.核销日期 IS NULL AND 票据领用清单.归还日期 IS NULL "
                                 "AND 票据领用记录.领用部门代号 = ? AND 票据入库单.票据类型编号 = ? "
                                 "AND 票据类型.摘要 = 1 AND 票据类型.项目 = 1 AND 票据类型.单价 = 1 AND 票据类型.数量 = 1 "
                                 "ORDER BY 票据领用清单.入库单编号"),
                               {dept, typeCode});
        while (qb.next()) r << BookEntry{qb.value(0).toString(), qb.value(1).toString()};
    }
    return r;
}

// Sheets sort by 票据编号, which is handled as text: "00000009" precedes "00000010", but numbers of
// unequal length need not come in numeric order.
QList<SheetEntry> freeSheets(Db& db, const QString& book)
{
    QList<SheetEntry> r;
    QSqlQuery q = db.exec(
        S("SELECT ID, 票据编号 FROM 票据 WHERE 入库单编号 = ? AND ") + condition(SheetState::Blank) + S(" ORDER BY 票据编号"), {book});
    while (q.next()) r << SheetEntry{q.value(0).toLongLong(), q.value(1).toString()};
    return r;
}

} // namespace receipts
