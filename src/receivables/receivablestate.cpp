/*
 * Turns questions about a receivable row into SQL text, and answers the same questions in C++ for
 * a row already read into memory. Small helpers build column tests, the mark functions choose a
 * helper per mark, and the state functions combine marks and simpler states by calling one
 * another. Nothing is cached or executed here: callers put the returned text into their own
 * statements and bind a value for each "?" in it. Each SQL switch over marks or states has a
 * predicate twin, so a change to one side has to be made in the other as well.
 */
#include "receivables/receivablestate.h"

#include <QStringList>

#include <initializer_list>

namespace receivables {

namespace {

QString column(const QString& alias, const char* name)
{
    // Some column names are Chinese, so the bytes must be decoded as UTF-8; a Latin-1 conversion
    // would garble them.
    const QString c = QString::fromUtf8(name);
    return alias.isEmpty() ? c : alias + QLatin1Char('.') + c;
}

QString isSet(const QString& alias, const char* name)
{
    return column(alias, name) + QStringLiteral(" IS NOT NULL");
}

// A text column that holds nothing or only an empty text names nothing.
QString textSet(const QString& alias, const char* name)
{
    // COALESCE keeps the result from being unknown: a NULL column gives false, so the test stays
    // exact when notOf negates a condition built from it.
    return QStringLiteral("COALESCE(%1, '') <> ''").arg(column(alias, name));
}

// Empty or null, written as two tests on the column itself: a planner estimates those
// from its statistics, while it takes a test on COALESCE for a rare one and plans a
// list of thousands of open rows as a handful.
QString textUnset(const QString& alias, const char* name)
{
    return QStringLiteral("(%1 IS NULL OR %1 = '')").arg(column(alias, name));
}

// Joins the parts inside one pair of parentheses, so {a, b} gives "(a AND b)" and can stand inside
// an OR or behind a NOT. An empty list would give "()", which is not a condition, so pass at least
// one part.
QString allOf(std::initializer_list<QString> parts)
{
    return QLatin1Char('(') + QStringList(parts).join(QStringLiteral(" AND ")) + QLatin1Char(')');
}

QString anyOf(std::initializer_list<QString> parts)
{
    return QLatin1Char('(') + QStringList(parts).join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

// Adds no parentheses of its own. NOT binds tighter than AND and OR, so the argument must come
// wrapped already, as the results of allOf and anyOf do.
QString notOf(const QString& c)
{
    return QStringLiteral("NOT ") + c;
}

} // namespace

QString has(Mark m, const QString& alias)
{
    // There is no default case, so a compiler that warns about unhandled enumerators can point out
    // a newly added mark.
    switch (m) {
    case Mark::Collected: return isSet(alias, "ZJ_SKRQ");
    case Mark::Receipted: return anyOf({textSet(alias, "发票号码"), textSet(alias, "票据入库单编号")});
    case Mark::ReceiptIssued: return isSet(alias, "开票日期");
    case Mark::Settled: return isSet(alias, "ZJ_Jzrq");
    case Mark::Adjusted: return isSet(alias, "ZJ_TZRQ");
    case Mark::Refunded: return isSet(alias, "ZJ_TKRQ");
    case Mark::Booked: return textSet(alias, "凭证号码");
    case Mark::OnNotice: return isSet(alias, "收费通知ID");
    case Mark::OnOwnerBill: return isSet(alias, "HBDJHM");
    case Mark::DueMonth: return textSet(alias, "ZJ_NY");
    case Mark::AddedLater: return isSet(alias, "ZJ_Bdrq");
    }
    return {};
}

// Spelled out per mark instead of negating has(), which keeps each test directly on the column.
QString lacks(Mark m, const QString& alias)
{
    switch (m) {
    case Mark::Collected: return column(alias, "ZJ_SKRQ") + QStringLiteral(" IS NULL");
    case Mark::ReceiptIssued: return column(alias, "开票日期") + QStringLiteral(" IS NULL");
    case Mark::Settled: return column(alias, "ZJ_Jzrq") + QStringLiteral(" IS NULL");
    case Mark::Adjusted: return column(alias, "ZJ_TZRQ") + QStringLiteral(" IS NULL");
    case Mark::Refunded: return column(alias, "ZJ_TKRQ") + QStringLiteral(" IS NULL");
    case Mark::OnNotice: return column(alias, "收费通知ID") + QStringLiteral(" IS NULL");
    case Mark::OnOwnerBill: return column(alias, "HBDJHM") + QStringLiteral(" IS NULL");
    case Mark::Receipted:
        // Being on a receipt takes either column, so lacking one takes both to be empty.
        return allOf({textUnset(alias, "发票号码"), textUnset(alias, "票据入库单编号")});
    case Mark::Booked: return textUnset(alias, "凭证号码");
    case Mark::DueMonth: return textUnset(alias, "ZJ_NY");
    case Mark::AddedLater: return column(alias, "ZJ_Bdrq") + QStringLiteral(" IS NULL");
    }
    return {};
}

namespace {

// Maps a mark to the date column that the moment tests compare. Marks kept as text or as an id
// have none, and qFatal ends the program for them, so callers must not pass Receipted, Booked,
// OnNotice, OnOwnerBill or DueMonth.
const char* datedColumn(Mark m)
{
    switch (m) {
    case Mark::Collected: return "ZJ_SKRQ";
    case Mark::ReceiptIssued: return "开票日期";
    case Mark::Settled: return "ZJ_Jzrq";
    case Mark::Adjusted: return "ZJ_TZRQ";
    case Mark::Refunded: return "ZJ_TKRQ";
    case Mark::AddedLater: return "ZJ_Bdrq";
    default: break;
    }
    qFatal("receivable mark without a date column");
    return nullptr;
}

} // namespace

QString hadBy(Mark m, const QString& alias)
{
    const QString c = column(alias, datedColumn(m));
    // The column's own NULL test makes a row without the date false instead of unknown. With alias
    // "w", Collected gives "(w.ZJ_SKRQ IS NOT NULL AND w.ZJ_SKRQ <= ?)": two uses of the column
    // but one value to bind.
    return QStringLiteral("(%1 IS NOT NULL AND %1 <= ?)").arg(c);
}

QString lackedAt(Mark m, const QString& alias)
{
    const QString c = column(alias, datedColumn(m));
    // The exact opposite of hadBy for the same moment: a date equal to the moment counts as set
    // there and is left out here, so each row falls under one of the two.
    return QStringLiteral("(%1 IS NULL OR %1 > ?)").arg(c);
}
QString hadBefore(Mark m, const QString& alias)
{
    const QString c = column(alias, datedColumn(m));
    return QStringLiteral("(%1 IS NOT NULL AND %1 < ?)").arg(c);
}

QString setWithin(Mark m, const QString& alias)
{
    const QString c = column(alias, datedColumn(m));
    // The window is half open, so adjoining windows share no row: a date equal to the common
    // boundary belongs to the later window only.
    return QStringLiteral("%1 >= ? AND %1 < ?").arg(c);
}

QString setSince(Mark m, const QString& alias)
{
    return column(alias, datedColumn(m)) + QStringLiteral(" >= ?");
}

QString setBefore(Mark m, const QString& alias)
{
    return column(alias, datedColumn(m)) + QStringLiteral(" < ?");
}

QString ownerBillable(const QString& alias)
{
    return allOf({lacks(Mark::Collected, alias), lacks(Mark::OnOwnerBill, alias)});
}

bool isOwnerBillable(const RowState& row)
{
    return !has(row, Mark::Collected) && !has(row, Mark::OnOwnerBill);
}

QString bookingNumber(const QString& alias)
{
    // COALESCE passes over NULL only, so an empty 凭证号码 is the value read even when 凭证编号 is filled.
    // The closing '' keeps the result from being NULL, which lets callers trim and compare it
    // directly.
    return QStringLiteral("COALESCE(%1, %2, '')").arg(column(alias, "凭证号码"), column(alias, "凭证编号"));
}

bool bookedByEitherNumber(const QString& number)
{
    return !number.trimmed().isEmpty();
}

namespace {

QString trimmedUnset(const QString& alias, const char* name)
{
    // NULL becomes '' before the trim, so NULL, an empty text and a text of blanks all count as
    // unset.
    return QStringLiteral("TRIM(COALESCE(%1, '')) = ''").arg(column(alias, name));
}

} // namespace

QString condition(HandState s, const QString& a)
{
    // Each state builds on the one before: Deletable calls Splittable, which calls Unreceipted. A
    // test added to an earlier state therefore narrows the later ones too.
    switch (s) {
    case HandState::Unreceipted: return allOf({trimmedUnset(a, "票据入库单编号"), trimmedUnset(a, "发票号码")});
    case HandState::Splittable:
        return allOf({condition(HandState::Unreceipted, a), lacks(Mark::Collected, a), lacks(Mark::Settled, a), lacks(Mark::Adjusted, a),
                      lacks(Mark::Refunded, a), QStringLiteral("TRIM(%1) = ''").arg(bookingNumber(a))});
    case HandState::Deletable:
        // NULL and 0 both mean no share, matching HandRow::apportioned being false.
        return allOf({condition(HandState::Splittable, a), notOf(condition(State::Noticed, a)),
                      QStringLiteral("(%1 IS NULL OR %1 = 0)").arg(column(a, "分摊金额"))});
    }
    return {};
}

bool is(const HandRow& h, HandState s)
{
    const RowState& r = h.row;
    switch (s) {
    // Tests the trimmed texts itself instead of using Mark::Receipted, for which a text of two
    // blanks would already name a receipt.
    case HandState::Unreceipted: return r.receiptBook.trimmed().isEmpty() && r.receiptNumber.trimmed().isEmpty();
    case HandState::Splittable:
        return is(h, HandState::Unreceipted) && !has(r, Mark::Collected) && !has(r, Mark::Settled) && !has(r, Mark::Adjusted) &&
               !has(r, Mark::Refunded) && !bookedByEitherNumber(h.bookingNumber);
    case HandState::Deletable: return is(h, HandState::Splittable) && !is(r, State::Noticed) && !h.apportioned;
    }
    return false;
}

QString hadBy(Mark m, const QString& alias, const QString& value, const QString& moment)
{
    // The NULL test stays on the stored column while the comparison uses the caller's expressions.
    // Those go in as raw SQL without parentheses, so they must be SQL text, not data, and the
    // number of values to bind depends on the "?" marks they hold.
    return QStringLiteral("(%1 IS NOT NULL AND %2 <= %3)").arg(column(alias, datedColumn(m)), value, moment);
}
QString lackedAt(Mark m, const QString& alias, const QString& value, const QString& moment)
{
    // With month keys 4, 5 and 6 compared with 5, this keeps 6 and the rows never set.
    return QStringLiteral("(%1 IS NULL OR %2 > %3)").arg(column(alias, datedColumn(m)), value, moment);
}
QString lackedBefore(Mark m, const QString& alias, const QString& value, const QString& moment)
{
    // Differs from lackedAt at the boundary: against 5 it keeps 5 and 6, plus the rows never set.
    return QStringLiteral("(%1 IS NULL OR %2 >= %3)").arg(column(alias, datedColumn(m)), value, moment);
}
QString setAt(Mark m, const QString& alias, const QString& value, const QString& moment)
{
    // Against 5 only the rows with key 5 remain; a row never set is left out.
    return QStringLiteral("(%1 IS NOT NULL AND %2 = %3)").arg(column(alias, datedColumn(m)), value, moment);
}
QString notSetAfter(Mark m, const QString& alias, const QString& value, const QString& moment)
{
    // Against 5 it keeps 4 and 5, plus the rows never set, which hadBy would drop.
    return QStringLiteral("(%1 IS NULL OR %2 <= %3)").arg(column(alias, datedColumn(m)), value, moment);
}

bool has(const RowState& r, Mark m)
{
    switch (m) {
    // A default QDate is invalid, so a date left unfilled in RowState reads as a mark not set.
    case Mark::Collected: return r.collected.isValid();
    case Mark::Receipted: return !r.receiptNumber.isEmpty() || !r.receiptBook.isEmpty();
    case Mark::ReceiptIssued: return r.receiptIssued.isValid();
    case Mark::Settled: return r.settled.isValid();
    case Mark::Adjusted: return r.adjusted.isValid();
    case Mark::Refunded: return r.refunded.isValid();
    case Mark::Booked: return !r.voucher.isEmpty();
    // 0 stands for NULL in the id fields, while the SQL twin tests IS NOT NULL, so the two agree
    // as long as no row stores an id of 0.
    case Mark::OnNotice: return r.notice != 0;
    case Mark::OnOwnerBill: return r.ownerBill != 0;
    case Mark::DueMonth: return !r.dueMonth.isEmpty();
    case Mark::AddedLater: return r.addedLater.isValid();
    }
    return false;
}

QString condition(State s, const QString& a)
{
    switch (s) {
    case State::Open:
        return allOf({lacks(Mark::Collected, a), lacks(Mark::Receipted, a), lacks(Mark::Settled, a), lacks(Mark::Adjusted, a)});
    case State::OpenEvenIfAdjusted: return allOf({lacks(Mark::Collected, a), lacks(Mark::Receipted, a), lacks(Mark::Settled, a)});
    // The payer lists add only row tests; which contract, household or parking payer is meant is
    // not tested here, so the caller has to restrict that itself.
    case State::OpenForContract: return allOf({condition(State::Open, a), isSet(a, "收费时段ID")});
    case State::OpenForMergedContracts:
        return allOf({condition(State::Open, a), lacks(Mark::Refunded, a), column(a, "ZH_ID") + QStringLiteral(" IS NULL"),
                      column(a, "ZL_ID") + QStringLiteral(" IS NULL")});
    // Builds on OpenEvenIfAdjusted, so a row with an adjustment date still passes here, unlike in
    // the other payer lists.
    case State::OpenForHousehold: return allOf({condition(State::OpenEvenIfAdjusted, a), column(a, "ZL_ID") + QStringLiteral(" IS NULL")});
    case State::OpenForParking: return condition(State::Open, a);
    case State::Owed: return allOf({lacks(Mark::Collected, a), lacks(Mark::Settled, a), lacks(Mark::Adjusted, a)});
    case State::Standing: return allOf({lacks(Mark::Settled, a), lacks(Mark::Adjusted, a)});
    case State::CollectedUnrefunded: return allOf({has(Mark::Collected, a), lacks(Mark::Refunded, a)});
    case State::Refundable: return allOf({condition(State::CollectedUnrefunded, a), condition(State::Standing, a)});
    case State::Processed:
        // Notice, owner bill, due month and later addition are not counted as processing; Noticed
        // and Untouched test the first three separately.
        return anyOf({has(Mark::Collected, a), has(Mark::Settled, a), has(Mark::Adjusted, a), has(Mark::Refunded, a),
                      has(Mark::ReceiptIssued, a), has(Mark::Receipted, a), has(Mark::Booked, a)});
    case State::Noticed: return anyOf({has(Mark::OnNotice, a), has(Mark::OnOwnerBill, a)});
    // Negating whole conditions is exact because their parts are NULL tests and COALESCE
    // comparisons, which never come out unknown.
    case State::Editable: return allOf({notOf(condition(State::Processed, a)), notOf(condition(State::Noticed, a))});
    case State::Untouched: return allOf({condition(State::Editable, a), lacks(Mark::DueMonth, a)});
    }
    return {};
}

bool is(const RowState& r, State s)
{
    switch (s) {
    // Neither the issue date nor the refund date is tested, so a row with only receiptIssued
    // filled is Open and yet Processed, hence not Editable.
    case State::Open: return !has(r, Mark::Collected) && !has(r, Mark::Receipted) && !has(r, Mark::Settled) && !has(r, Mark::Adjusted);
    case State::OpenEvenIfAdjusted: return !has(r, Mark::Collected) && !has(r, Mark::Receipted) && !has(r, Mark::Settled);
    case State::OpenForContract: return is(r, State::Open) && r.feePeriod != 0;
    case State::OpenForMergedContracts: return is(r, State::Open) && !has(r, Mark::Refunded) && r.household == 0 && r.tenant == 0;
    case State::OpenForHousehold: return is(r, State::OpenEvenIfAdjusted) && r.tenant == 0;
    case State::OpenForParking: return is(r, State::Open);
    case State::Owed: return !has(r, Mark::Collected) && !has(r, Mark::Settled) && !has(r, Mark::Adjusted);
    case State::Standing: return !has(r, Mark::Settled) && !has(r, Mark::Adjusted);
    case State::CollectedUnrefunded: return has(r, Mark::Collected) && !has(r, Mark::Refunded);
    case State::Refundable: return is(r, State::CollectedUnrefunded) && is(r, State::Standing);
    case State::Processed:
        // The same seven marks as in the SQL condition of Processed; a mark added to one list must
        // go into the other, or Editable and Untouched would differ between SQL and C++ too.
        for (Mark m : {Mark::Collected, Mark::Settled, Mark::Adjusted, Mark::Refunded, Mark::ReceiptIssued, Mark::Receipted, Mark::Booked})
            if (has(r, m)) return true;
        return false;
    case State::Noticed: return has(r, Mark::OnNotice) || has(r, Mark::OnOwnerBill);
    case State::Editable: return !is(r, State::Processed) && !is(r, State::Noticed);
    case State::Untouched: return is(r, State::Editable) && !has(r, Mark::DueMonth);
    }
    return false;
}

} // namespace receivables
