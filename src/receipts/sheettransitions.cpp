/*
 * Changes stored sheets by UPDATE statements that mostly carry the starting state in their WHERE,
 * so the test and the write are one step. A sheet that has left that state matches no row, and the
 * count returned, or false from the take functions, tells the caller. Values are bound in the
 * order of the question marks, the SET list before the key; the state conditions bind nothing.
 */
#include "receipts/sheettransitions.h"

#include <QStringList>

#include "common/db.h"
#include "common/text.h"
#include "receipts/sheetstate.h"

namespace receipts {

namespace {


int voidSheetWhere(Db& db, const QString& where, const VoidMark& v, const QVariantList& key)
{
    QVariantList binds{v.date, v.reason, v.by};
    binds << key;
    return db.execute(S("UPDATE 票据 SET 作废日期 = ?, 作废原因 = ?, 作废人 = ? WHERE ") + where, binds);
}

// Callers bind the values of `sets` first, then book and number. Each caller fills a column the
// condition tests, so these transitions shut each other out: after markExchanged with a date,
// markRefunded on the same sheet changes 0 rows.
QString exchangeableUpdate(const QString& sets)
{
    return S("UPDATE 票据 SET ") + sets + S(" WHERE 入库单编号 = ? AND 票据编号 = ? AND ") + condition(SheetState::Exchangeable);
}

} // namespace

QString SheetIssue::assignments(QVariantList& binds) const
{
    QStringList sets;
    for (const auto& [name, value] : m_fields) {
        sets << QString::fromUtf8(name) + S(" = ?");
        binds << value;
    }
    return sets.join(S(", "));
}

// ---- issuing ------------------------------------------------------------------------

namespace {

// Empty parts of the key are left out: id 42, no book and number 0007 give WHERE ID = ? AND 票据编号 =
// ? AND the state, with 42 and 0007 bound after the issue's values.
bool takeSheetWhile(Db& db, const SheetKey& sheet, const SheetIssue& issue, const QString& state)
{
    QVariantList binds;
    const QString sets = issue.assignments(binds);
    QStringList where;
    if (sheet.id > 0) {
        where << S("ID = ?");
        binds << sheet.id;
    }
    if (!sheet.book.isEmpty()) {
        where << S("入库单编号 = ?");
        binds << sheet.book;
    }
    if (!sheet.number.isEmpty()) {
        where << S("票据编号 = ?");
        binds << sheet.number;
    }
    // Without a key the UPDATE would reach every sheet in the state, and without fields it would
    // be no valid statement; both are turned away before any SQL runs.
    if (sets.isEmpty() || where.isEmpty()) return false;
    where << state;
    return db.execute(S("UPDATE 票据 SET ") + sets + S(" WHERE ") + where.join(S(" AND ")), binds) == 1;
}

} // namespace

// What ends the blank state is the 开票日期 in the issue: an issue without it writes its fields but
// leaves the sheet open to be taken again.
bool takeBlank(Db& db, const SheetKey& sheet, const SheetIssue& issue)
{
    return takeSheetWhile(db, sheet, issue, condition(SheetState::Blank));
}

bool takeBlankNotWrittenOff(Db& db, const SheetKey& sheet, const SheetIssue& issue)
{
    return takeSheetWhile(db, sheet, issue, condition(SheetState::BlankNotWrittenOff));
}

bool takeUnvoided(Db& db, const SheetKey& sheet, const SheetIssue& issue)
{
    return takeSheetWhile(db, sheet, issue, lacks(SheetMark::Voided));
}

int fillSheet(Db& db, qint64 id, const SheetIssue& issue)
{
    QVariantList binds;
    const QString sets = issue.assignments(binds);
    if (sets.isEmpty()) return 0;
    binds << id;
    return db.execute(S("UPDATE 票据 SET ") + sets + S(" WHERE ID = ?"), binds);
}

int markReplacing(Db& db, qint64 id, const QVariant& replacedBook, const QVariant& replacedNumber)
{
    return db.execute(S("UPDATE 票据 SET 被换票入库单编号 = ?, 被换票票据编号 = ? WHERE ID = ? AND ") + lacks(SheetMark::Voided),
                      {replacedBook, replacedNumber, id});
}

int stampIssued(Db& db, const SheetKey& sheet, const QVariant& issued)
{
    return db.execute(S("UPDATE 票据 SET 开票日期 = ? WHERE ID = ? AND 入库单编号 = ? AND 票据编号 = ? AND ") +
                          condition(SheetState::BlankNotWrittenOff),
                      {issued, sheet.id, sheet.book, sheet.number});
}

int setActualNumber(Db& db, qint64 id, const QVariant& actualNumber)
{
    return db.execute(S("UPDATE 票据 SET 实际票据编号 = ? WHERE ID = ? AND ") + condition(SheetState::Blank), {actualNumber, id});
}

// ---- voiding ------------------------------------------------------------------------

int voidUnvoided(Db& db, qint64 id, const VoidMark& v)
{
    return voidSheetWhere(db, S("ID = ? AND ") + lacks(SheetMark::Voided), v, {id});
}

int voidUnbooked(Db& db, qint64 id, const VoidMark& v)
{
    return voidSheetWhere(db, S("ID = ? AND ") + condition(SheetState::Amendable), v, {id});
}

int voidBlank(Db& db, qint64 id, const VoidMark& v)
{
    return voidSheetWhere(db, S("ID = ? AND ") + condition(SheetState::Blank), v, {id});
}

int voidBlankNotWrittenOff(Db& db, qint64 id, const QVariant& date, const QVariant& by)
{
    return voidSheetWhere(db, S("ID = ? AND ") + condition(SheetState::BlankNotWrittenOff), VoidMark{date, S("打印错误"), by}, {id});
}

int voidWhateverState(Db& db, const QString& book, const QString& number, const VoidMark& v)
{
    // With no state test, a repeated void replaces the earlier date, reason and name.
    return voidSheetWhere(db, S("入库单编号 = ? AND 票据编号 = ?"), v, {book, number});
}

// ---- collecting, opening again, payment ---------------------------------------------

int collectIssuedAhead(Db& db, qint64 id, const QVariant& date, const QVariant& collector, const QVariant& method)
{
    return db.execute(S("UPDATE 票据 SET 收款日期 = ?, 收款人 = ?, 收款方式 = ? WHERE ID = ? AND ") +
                          condition(SheetState::AwaitingCollection),
                      {date, collector, method, id});
}

// IssuedLive rules out a void and a write-off, so clearing 开票日期 is enough for the sheet to meet
// Blank and BlankNotWrittenOff again.
int reopenIssued(Db& db, qint64 id)
{
    return db.execute(S("UPDATE 票据 SET 开票部门编号 = NULL, 开票日期 = NULL, 金额 = NULL, 税额 = NULL, 收款人 = NULL, "
                        "管理处 = NULL, 付款人 = NULL, 收款日期 = NULL, 收款方式 = NULL, 开票人 = NULL, 预开 = 0 WHERE ID = ? AND ") +
                          condition(SheetState::IssuedLive),
                      {id});
}

int changeMethod(Db& db, qint64 id, const QVariant& method)
{
    return db.execute(S("UPDATE 票据 SET 收款方式 = ? WHERE ID = ? AND ") + condition(SheetState::Amendable), {method, id});
}

// ---- exchanges ----------------------------------------------------------------------

int pairWithRed(Db& db, const QString& book, const QString& number, const QString& redBook, const QString& redNumber)
{
    return db.execute(exchangeableUpdate(S("对应调换票据入库单 = ?, 对应调换票据编号 = ?")), {redBook, redNumber, book, number});
}

int markExchanged(Db& db, const QString& book, const QString& number, const QVariant& date)
{
    return db.execute(exchangeableUpdate(S("内换日期 = ?")), {date, book, number});
}

int markExchangedInternally(Db& db, const QString& book, const QString& number, const QVariant& date, const QString& newBook,
                            const QString& newNumber)
{
    // Checked before the write because exchangedFor matches the new document by book and number
    // together; spaces alone count as empty.
    if (newBook.trimmed().isEmpty() || newNumber.trimmed().isEmpty()) throw DbError::refusal(S("换票的新票据没有入库单或编号，不能保存"));
    // newNumber is bound twice, for 内换票据编号 and for 对应调换票据编号; the old sheet's key comes last.
    return db.execute(exchangeableUpdate(S("内换日期 = ?, 内换票据编号 = ?, 对应调换票据入库单 = ?, 对应调换票据编号 = ?")),
                      {date, newNumber, newBook, newNumber, book, number});
}

int markRefunded(Db& db, const QString& book, const QString& number, const QVariant& date)
{
    return db.execute(exchangeableUpdate(S("退票日期 = ?")), {date, book, number});
}

// ---- vouchers -----------------------------------------------------------------------

int linkToVoucher(Db& db, VoucherLink link, const QList<qint64>& ids, const QString& held, const QString& number)
{
    const QString c = QString::fromUtf8(voucherColumnOf(link));
    const Dialect& d = db.dialect();
    // Keeps a link changed since the caller read it from being overwritten: with `held` empty, a
    // sheet that already has a voucher is skipped, and with V1 held only sheets still on V1 move
    // to the new number.
    const QString holds = held.isEmpty() ? S("%1 IS NULL").arg(c) : S("%1 = ?").arg(c);
    // The whole ID list is one bound value, and `held` follows it because its test comes last in
    // the WHERE.
    QVariantList binds{number, d.idListParam(ids)};
    if (!held.isEmpty()) binds << held;
    return db.execute(S("UPDATE 票据 SET %1 = ? WHERE %2 AND %3").arg(c, d.inIdList(S("ID")), holds), binds);
}

// The columns are set to NULL and not to '', because linked() takes any stored text as booked.
// Each column is handled by itself, so a sheet with the number in two of them loses both.
void unlinkFromVoucher(Db& db, const QString& number)
{
    for (const char* column : {"收款凭证编号", "税额凭证编号", "退票凭证编号", "内换凭证编号"})
        db.execute(S("UPDATE 票据 SET %1 = NULL WHERE %1 = ?").arg(QString::fromUtf8(column)), {number});
}

} // namespace receipts
