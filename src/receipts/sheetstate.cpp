/*
 * Turns a mark, a voucher link or a state into SQL text, and answers the same question over a
 * SheetRow already read. The single tests wrap a column name, and condition() and is() combine
 * them case by case. Those two switches share no code, so a state changed in one has to be changed
 * in the other. Nothing here runs a query or keeps anything between calls.
 */
#include "receipts/sheetstate.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include "common/db.h"

#include <initializer_list>

namespace receipts {

namespace {

QString sheetColumn(const QString& alias, const char* name)
{
    const QString c = QString::fromUtf8(name);
    return alias.isEmpty() ? c : alias + QLatin1Char('.') + c;
}

const char* sheetColumnOf(SheetMark m)
{
    switch (m) {
    case SheetMark::Issued: return "开票日期";
    case SheetMark::Collected: return "收款日期";
    case SheetMark::Voided: return "作废日期";
    case SheetMark::WrittenOff: return "核销日期";
    case SheetMark::Refunded: return "退票日期";
    case SheetMark::Exchanged: return "内换日期";
    case SheetMark::Paired: return "对应调换票据入库单";
    case SheetMark::CollectionVoucher: return "收款凭证编号";
    case SheetMark::ExchangedInternally: return "内换票据编号";
    case SheetMark::Replacement: return "被换票票据编号";
    }
    return "";
}

// The marks held as text: an empty one marks nothing.
bool sheetTextMark(SheetMark m)
{
    return m == SheetMark::CollectionVoucher || m == SheetMark::ExchangedInternally || m == SheetMark::Replacement;
}


QString sheetAnyOf(std::initializer_list<QString> parts)
{
    // The outer parentheses hold the OR together when the result is joined with AND: without them
    // a OR b AND c would read as a OR (b AND c).
    return QLatin1Char('(') + QStringList(parts).join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

QString sheetAllOf(std::initializer_list<QString> parts)
{
    return QLatin1Char('(') + QStringList(parts).join(QStringLiteral(" AND ")) + QLatin1Char(')');
}

} // namespace

const char* voucherColumnOf(VoucherLink v)
{
    switch (v) {
    case VoucherLink::Collection: return "收款凭证编号";
    case VoucherLink::Tax: return "税额凭证编号";
    case VoucherLink::Refund: return "退票凭证编号";
    case VoucherLink::Exchange: return "内换凭证编号";
    }
    return "";
}

QString has(SheetMark m, const QString& alias)
{
    const QString c = sheetColumn(alias, sheetColumnOf(m));
    // A voucher or sheet number holds text: an empty one names nothing.
    if (sheetTextMark(m)) return QStringLiteral("(%1 IS NOT NULL AND %1 <> '')").arg(c);
    return c + QStringLiteral(" IS NOT NULL");
}

// For a null column the test = '' is unknown, so IS NULL has to stand beside it, or sheets never
// given a number would drop out of the result. With it the test is true or false for any stored
// value, the exact opposite of has().
QString lacks(SheetMark m, const QString& alias)
{
    const QString c = sheetColumn(alias, sheetColumnOf(m));
    if (sheetTextMark(m)) return QStringLiteral("(%1 IS NULL OR %1 = '')").arg(c);
    return c + QStringLiteral(" IS NULL");
}

bool has(const SheetRow& row, SheetMark m)
{
    switch (m) {
    case SheetMark::Issued: return row.issued.isValid();
    case SheetMark::Collected: return row.collected.isValid();
    case SheetMark::Voided: return row.voided.isValid();
    case SheetMark::WrittenOff: return row.writtenOff.isValid();
    case SheetMark::Refunded: return row.refunded.isValid();
    case SheetMark::Exchanged: return row.exchanged.isValid();
    case SheetMark::Paired: return row.paired;
    case SheetMark::CollectionVoucher: return !row.collectionVoucher.isEmpty();
    case SheetMark::ExchangedInternally: return !row.exchangeNumber.isEmpty();
    case SheetMark::Replacement: return !row.replacedNumber.isEmpty();
    }
    return false;
}

namespace {

QString datedSheetColumn(SheetMark m, const QString& alias)
{
    switch (m) {
    case SheetMark::Issued:
    case SheetMark::Collected:
    case SheetMark::Voided:
    case SheetMark::WrittenOff:
    case SheetMark::Refunded:
    case SheetMark::Exchanged: return sheetColumn(alias, sheetColumnOf(m));
    default: break;
    }
    // Ends the program, so a mark without a date passed by mistake can't produce a comparison of a
    // number column with a moment.
    qFatal("sheet mark without a date column");
    return {};
}

} // namespace

QString setWithin(SheetMark m, const QString& alias)
{
    // Half open, so adjoining windows count a sheet once: with 1 March and 1 April bound, a sheet
    // at 1 March 00:00 is in and one at 1 April 00:00 falls to the next window. Without
    // parentheses, a NOT put before the text would negate the first comparison alone.
    return QStringLiteral("%1 >= ? AND %1 < ?").arg(datedSheetColumn(m, alias));
}

QString setBefore(SheetMark m, const QString& alias)
{
    return datedSheetColumn(m, alias) + QStringLiteral(" < ?");
}

// The IS NULL branch is what NOT (column < ?) would lose, since that is unknown for a sheet
// without the mark. One value is bound, although the column appears twice.
QString lackedBefore(SheetMark m, const QString& alias)
{
    return QStringLiteral("(%1 IS NULL OR %1 >= ?)").arg(datedSheetColumn(m, alias));
}

QString linked(VoucherLink v, const QString& alias)
{
    return sheetColumn(alias, voucherColumnOf(v)) + QStringLiteral(" IS NOT NULL");
}

QString unlinked(VoucherLink v, const QString& alias)
{
    return sheetColumn(alias, voucherColumnOf(v)) + QStringLiteral(" IS NULL");
}

bool linked(const SheetRow& row, VoucherLink v)
{
    switch (v) {
    case VoucherLink::Collection: return row.collectionLinked;
    case VoucherLink::Tax: return row.taxLinked;
    case VoucherLink::Refund: return row.refundLinked;
    case VoucherLink::Exchange: return row.exchangeLinked;
    }
    return false;
}

// Thirteen columns in the order sheetRowAt counts on: 0 to 5 the dates, 6 the pairing, 7 to 9 the
// text numbers, 10 to 12 the remaining voucher columns. A column put in the middle shifts the
// offsets after it, so both functions change together.
QString sheetRowColumns(const QString& a)
{
    QStringList c;
    for (const char* name : {"开票日期", "收款日期", "作废日期", "核销日期", "退票日期", "内换日期", "对应调换票据入库单", "收款凭证编号",
                             "内换票据编号", "被换票票据编号", "税额凭证编号", "退票凭证编号", "内换凭证编号"})
        c << sheetColumn(a, name);
    return c.join(QStringLiteral(", "));
}

SheetRow sheetRowAt(const QSqlQuery& q, int first)
{
    const auto text = [&](int i) { return q.value(first + i).isNull() ? QString() : q.value(first + i).toString(); };
    SheetRow r;
    r.issued = toDate(q.value(first));
    r.collected = toDate(q.value(first + 1));
    r.voided = toDate(q.value(first + 2));
    r.writtenOff = toDate(q.value(first + 3));
    r.refunded = toDate(q.value(first + 4));
    r.exchanged = toDate(q.value(first + 5));
    r.paired = !q.value(first + 6).isNull();
    r.collectionVoucher = text(7);
    r.exchangeNumber = text(8);
    r.replacedNumber = text(9);
    // Offset 7 is read a second time: a stored '' leaves collectionVoucher empty, so the mark is
    // absent, while collectionLinked becomes true.
    r.collectionLinked = !q.value(first + 7).isNull();
    r.taxLinked = !q.value(first + 10).isNull();
    r.refundLinked = !q.value(first + 11).isNull();
    r.exchangeLinked = !q.value(first + 12).isNull();
    return r;
}

// The alias has to reach each nested test: one left out would give a bare column name, ambiguous
// once a query joins 票据 to itself.
QString condition(SheetState s, const QString& a)
{
    switch (s) {
    case SheetState::Blank: return sheetAllOf({lacks(SheetMark::Issued, a), lacks(SheetMark::Voided, a)});
    case SheetState::BlankNotWrittenOff:
        return sheetAllOf({lacks(SheetMark::Issued, a), lacks(SheetMark::Voided, a), lacks(SheetMark::WrittenOff, a)});
    case SheetState::Live:
        return sheetAllOf({lacks(SheetMark::Voided, a), lacks(SheetMark::WrittenOff, a), lacks(SheetMark::CollectionVoucher, a)});
    case SheetState::IssuedLive: return sheetAllOf({has(SheetMark::Issued, a), condition(SheetState::Live, a)});
    case SheetState::AwaitingCollection: return sheetAllOf({lacks(SheetMark::Collected, a), condition(SheetState::Live, a)});
    // Unlike Live, this lets a written-off sheet through.
    case SheetState::Amendable: return sheetAllOf({lacks(SheetMark::Voided, a), lacks(SheetMark::CollectionVoucher, a)});
    case SheetState::Exchangeable:
        return sheetAllOf(
            {lacks(SheetMark::Voided, a), lacks(SheetMark::Refunded, a), lacks(SheetMark::Exchanged, a), lacks(SheetMark::Paired, a)});
    // Refund and exchange count only once they have happened. With collection and tax linked and
    // no refund or exchange date, the sheet is done although 退票凭证编号 is null; fill 退票日期 and it is
    // pending until that voucher column is filled too.
    case SheetState::VoucherPending:
        return sheetAllOf(
            {lacks(SheetMark::Voided, a), sheetAnyOf({unlinked(VoucherLink::Collection, a), unlinked(VoucherLink::Tax, a),
                                                      sheetAllOf({has(SheetMark::Refunded, a), unlinked(VoucherLink::Refund, a)}),
                                                      sheetAllOf({has(SheetMark::Exchanged, a), unlinked(VoucherLink::Exchange, a)})})});
    case SheetState::ExchangeBooked:
        return sheetAllOf({linked(VoucherLink::Collection, a), linked(VoucherLink::Exchange, a), linked(VoucherLink::Tax, a)});
    }
    return {};
}

// Tells the state as of the moment the row was read; a write still needs condition() in its WHERE
// to catch a change made since.
bool is(const SheetRow& r, SheetState s)
{
    switch (s) {
    case SheetState::Blank: return !has(r, SheetMark::Issued) && !has(r, SheetMark::Voided);
    case SheetState::BlankNotWrittenOff: return is(r, SheetState::Blank) && !has(r, SheetMark::WrittenOff);
    case SheetState::Live: return !has(r, SheetMark::Voided) && !has(r, SheetMark::WrittenOff) && !has(r, SheetMark::CollectionVoucher);
    case SheetState::IssuedLive: return has(r, SheetMark::Issued) && is(r, SheetState::Live);
    case SheetState::AwaitingCollection: return !has(r, SheetMark::Collected) && is(r, SheetState::Live);
    case SheetState::Amendable: return !has(r, SheetMark::Voided) && !has(r, SheetMark::CollectionVoucher);
    case SheetState::Exchangeable:
        return !has(r, SheetMark::Voided) && !has(r, SheetMark::Refunded) && !has(r, SheetMark::Exchanged) && !has(r, SheetMark::Paired);
    case SheetState::VoucherPending:
        return !has(r, SheetMark::Voided) && (!linked(r, VoucherLink::Collection) || !linked(r, VoucherLink::Tax) ||
                                              (has(r, SheetMark::Refunded) && !linked(r, VoucherLink::Refund)) ||
                                              (has(r, SheetMark::Exchanged) && !linked(r, VoucherLink::Exchange)));
    case SheetState::ExchangeBooked:
        return linked(r, VoucherLink::Collection) && linked(r, VoucherLink::Exchange) && linked(r, VoucherLink::Tax);
    }
    return false;
}

// Both aliases must be given and must differ: each is followed by a dot in the text, and under one
// name the inner table would hide the outer. Receipt 0005 of book B1 is matched by an exchanged
// sheet of its department holding 内换票据编号 0005 and 对应调换票据入库单 B1; one holding 0005 and B2 is passed
// over.
QString exchangedFor(const QString& p, const QString& x)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM 票据 %2 WHERE %2.内换票据编号 = %1.票据编号 AND %2.对应调换票据入库单 = %1.入库单编号 "
                          "AND %2.开票部门编号 = %1.开票部门编号 AND %3 AND %4)")
        .arg(p, x, has(SheetMark::Exchanged, x), has(SheetMark::ExchangedInternally, x));
}

} // namespace receipts
