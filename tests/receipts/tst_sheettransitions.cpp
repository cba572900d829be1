// Every state transition of a receipt sheet, run on a sheet made for it: the sheets it
// changed, the states the state header then reads (its SQL and its predicate alike) and
// the columns it set or left.
#include <QtTest/QtTest>

#include <QSqlQuery>

#include <algorithm>
#include <functional>

#include "common/db.h"
#include "common/text.h"
#include "receipts/sheetstate.h"
#include "receipts/sheettransitions.h"
#include "support/testdb.h"

using namespace receipts;

namespace {

// Pairs each tested state with the short name used in the expected lists of the cases.
// transitionTable walks this table, so a state without an entry here is never checked, and a name
// spelled differently from the lists makes the comparison fail.
const struct {
    SheetState state;
    const char* name;
} kSheetStates[] = {
    {SheetState::Blank, "blank"},
    {SheetState::BlankNotWrittenOff, "blankNotWrittenOff"},
    {SheetState::Live, "live"},
    {SheetState::IssuedLive, "issuedLive"},
    {SheetState::AwaitingCollection, "awaiting"},
    {SheetState::Amendable, "amendable"},
    {SheetState::Exchangeable, "exchangeable"},
};

// Midnight of a day in May 2024, ready to bind. The start columns use days 2 to 6 and the
// transitions write days 6 to 11, so a stored day mostly tells which side wrote it: a voided sheet
// left alone still reads day 5, one voided by the test reads day 9.
QVariant may(int d)
{
    return dateTimeParam(QDateTime(QDate(2024, 5, d), QTime(0, 0)));
}

// Both table tests insert their sheet under this book and number. Transitions that take a book and
// number therefore reach the same row as those that take the ID.
const QString kBook = QStringLiteral("RK0001");
const QString kNumber = QStringLiteral("00000012");

using Columns = QVariantMap;
// The columns of an issued, uncollected sheet. The keys are column names that transitionTable
// writes straight into its INSERT, so they must match the table exactly.
const Columns kIssued{{"开票日期", may(3)}, {"付款人", "甲商行"}, {"金额", "100.00"}, {"开票部门编号", "0101"}};
// Works on its own copy of the first set, so the shared constants stay as they are. A column
// present in both sets takes the value of the second one, since QVariantMap::insert replaces.
Columns with(Columns c, const Columns& more)
{
    for (auto it = more.cbegin(); it != more.cend(); ++it) c.insert(it.key(), it.value());
    return c;
}
// These sets build on one another and are initialised in the order they are written in this file,
// so a set has to stand below the sets it uses.
const Columns kCollected = with(kIssued, {{"收款日期", may(4)}, {"收款方式", "现金"}, {"收款人", "乙"}});
// Both voucher columns hold the same number on purpose: unlinking SK-1 must clear the two
// together, while relinking the tax side must change one and leave the other.
const Columns kBooked = with(kCollected, {{"收款凭证编号", "SK-1"}, {"税额凭证编号", "SK-1"}});
// A written-off sheet without an issue date. It still reads as blank, but no longer as
// blankNotWrittenOff, live or awaiting.
const Columns kWrittenOff{{"核销日期", may(2)}};
// Issued and then voided by 丙 on day 5. The void mark used by the tests names 丁 and day 9, so a
// second voiding shows up in both columns.
const Columns kVoided = with(kIssued, {{"作废日期", may(5)}, {"作废人", "丙"}});

// States of a row without any mark. It counts as live and awaiting collection although nothing has
// been issued; issuedLive is the one state it lacks.
const QStringList kFresh = {"blank", "blankNotWrittenOff", "live", "awaiting", "amendable", "exchangeable"};
// An issue date takes away the two blank states and adds issuedLive; the sheet is still awaiting
// collection.
const QStringList kIssuedStates = {"live", "issuedLive", "awaiting", "amendable", "exchangeable"};
// Collecting an issued sheet removes awaiting and nothing else.
const QStringList kCollectedStates = {"live", "issuedLive", "amendable", "exchangeable"};
// A voided sheet is in none of the listed states. The same holds for one that is both on a
// collection voucher and exchanged: the voucher leaves just exchangeable, and the exchange takes
// that away too.
const QStringList kNone = {};

// Day, reason and person of the voiding that the void cases pass in.
const VoidMark kVoid{may(9), QStringLiteral("写错"), QStringLiteral("丁")};

// Columns that transitionTable compares by day through toDate. A date column used in a case but
// not listed here would be compared as text, where the driver's format for a date could differ
// from the bound one.
const QStringList kDateColumns = {"开票日期", "收款日期", "作废日期", "核销日期", "退票日期", "内换日期"};

// One transition run on one fresh sheet. A case passes when the returned count, the set of states
// and the listed columns all match; a column that is not listed in after is not looked at.
struct Case {
    const char* name;
    // Columns stored besides the book and number. An empty set gives a sheet as the table's
    // defaults leave it.
    Columns start;
    // Receives the database and the ID of the new sheet, and returns the number to compare with
    // changed. Cases that address the sheet by book and number ignore the ID.
    std::function<int(Db&, qint64)> run;
    // Sheets the transition reports as changed: 1 when it applied, 0 when the sheet's state kept
    // it out, and -1 in the case where the call itself is refused.
    int changed;
    // Names from kSheetStates, in any order, since both sides are sorted before they are compared.
    QStringList states;
    Columns after; // columns read back (as text; an invalid value: null)
};

// Builds the whole table anew on each call. The data function and the test each call it and share
// nothing but an index, so the order must not depend on anything that changes between the calls.
QList<Case> cases()
{
    // An invalid variant. As an expected value in after it means that the column must be NULL,
    // which an empty string would not satisfy.
    const QVariant null;
    // Sets an issue date and a payer and nothing else. Its payer 戊 differs from the 甲商行 of
    // kIssued, so the payer column alone shows whether a take or fill wrote to the sheet.
    const SheetIssue issue = SheetIssue().issued(may(6)).payer(QStringLiteral("戊"));
    return {
        {"take a blank sheet",
         {},
         [=](Db& db, qint64 id) {
             // The key names the sheet by ID with book and number left empty. The result is
             // converted to int so that it can be compared with changed: 1 for taken, 0 for left.
             return int(takeBlank(db, SheetKey{id, {}, {}}, issue));
         },
         1,
         kIssuedStates,
         {{"付款人", "戊"}, {"开票日期", may(6)}}},
        {"take: an issued sheet is left",
         kIssued,
         [=](Db& db, qint64 id) {
             // The condition is part of the transition: nothing is thrown for an issued sheet, the
             // call reports 0 and the first payer stays.
             return int(takeBlank(db, SheetKey{id, {}, {}}, issue));
         },
         0,
         kIssuedStates,
         {{"付款人", "甲商行"}}},
        {"take by book and number",
         {},
         [=](Db& db, qint64) {
             // The other form of the key: ID 0 with book and number filled in must find the very
             // same sheet.
             return int(takeBlank(db, SheetKey{0, kBook, kNumber}, issue));
         },
         1,
         kIssuedStates,
         {{"付款人", "戊"}}},
        {"take unless voided: an issued sheet",
         kIssued,
         [=](Db& db, qint64 id) {
             // Unlike takeBlank, this one accepts a sheet that is already issued and writes over
             // its payer, 甲商行 becoming 戊.
             return int(takeUnvoided(db, SheetKey{id, {}, {}}, issue));
         },
         1,
         kIssuedStates,
         {{"付款人", "戊"}}},
        {"take unless voided: a voided sheet is left",
         kVoided,
         [=](Db& db, qint64 id) {
             // Voiding is what stops this transition, so the payer of the voided sheet survives.
             return int(takeUnvoided(db, SheetKey{id, {}, {}}, issue));
         },
         0,
         kNone,
         {{"付款人", "甲商行"}}},
        {"take blank not written off: a written-off sheet is left",
         kWrittenOff,
         [=](Db& db, qint64 id) {
             // A written-off sheet still satisfies the blank state, so this case fails if the
             // transition tests blankness alone.
             return int(takeBlankNotWrittenOff(db, SheetKey{id, {}, {}}, issue));
         },
         0,
         {"blank", "amendable", "exchangeable"},
         {{"开票日期", null}}},
        {"mark the receipt a sheet replaces",
         kIssued,
         [](Db& db, qint64 id) { return markReplacing(db, id, QStringLiteral("RK0009"), QStringLiteral("00000003")); },
         1,
         kIssuedStates,
         {{"被换票入库单编号", "RK0009"}, {"被换票票据编号", "00000003"}, {"付款人", "甲商行"}}},
        {"mark the receipt a sheet replaces: a voided sheet is left",
         kVoided,
         [](Db& db, qint64 id) { return markReplacing(db, id, QStringLiteral("RK0009"), QStringLiteral("00000003")); },
         0,
         kNone,
         {{"被换票票据编号", null}}},
        {"fill a sheet whatever its state",
         kVoided,
         [=](Db& db, qint64 id) { return fillSheet(db, id, issue); },
         1,
         kNone,
         {{"付款人", "戊"}, {"作废人", "丙"}}},
        {"stamp an invoice file's sheet",
         {},
         [](Db& db, qint64 id) {
             // Here the key carries the ID, the book and the number together, and all three agree
             // with the row.
             return stampIssued(db, SheetKey{id, kBook, kNumber}, may(7));
         },
         1,
         kIssuedStates,
         {{"开票日期", may(7)}}},
        {"stamp: a written-off sheet is left",
         kWrittenOff,
         [](Db& db, qint64 id) {
             // The key matches, so the write-off date is the reason the sheet is left; its issue
             // date stays NULL.
             return stampIssued(db, SheetKey{id, kBook, kNumber}, may(7));
         },
         0,
         {"blank", "amendable", "exchangeable"},
         {{"开票日期", null}}},
        {"stamp: another number is left",
         {},
         [](Db& db, qint64 id) {
             // The ID is right but the number is not, and the sheet is left. The parts of the key
             // have to agree; a matching ID does not outweigh a different number.
             return stampIssued(db, SheetKey{id, kBook, QStringLiteral("00000013")}, may(7));
         },
         0,
         kFresh,
         {}},
        {"set the actual number of a blank sheet",
         {},
         [](Db& db, qint64 id) { return setActualNumber(db, id, QStringLiteral("9000012")); },
         1,
         kFresh,
         {{"实际票据编号", "9000012"}}},
        {"set the actual number: an issued sheet is left",
         kIssued,
         [](Db& db, qint64 id) { return setActualNumber(db, id, QStringLiteral("9000012")); },
         0,
         kIssuedStates,
         {{"实际票据编号", null}}},
        {"void an unvoided sheet",
         kBooked,
         [](Db& db, qint64 id) { return voidUnvoided(db, id, kVoid); },
         1,
         kNone,
         {{"作废日期", may(9)}, {"作废原因", "写错"}, {"作废人", "丁"}}},
        {"void unvoided: a voided sheet is left",
         kVoided,
         [](Db& db, qint64 id) { return voidUnvoided(db, id, kVoid); },
         0,
         kNone,
         {{"作废日期", may(5)}, {"作废人", "丙"}}},
        {"void an unbooked sheet", kCollected, [](Db& db, qint64 id) { return voidUnbooked(db, id, kVoid); }, 1, kNone, {{"作废人", "丁"}}},
        {"void unbooked: a sheet on a voucher is left",
         kBooked,
         [](Db& db, qint64 id) { return voidUnbooked(db, id, kVoid); },
         0,
         {"exchangeable"},
         {{"作废日期", null}}},
        {"void unbooked: a written-off sheet is voided",
         kWrittenOff,
         [](Db& db, qint64 id) { return voidUnbooked(db, id, kVoid); },
         1,
         kNone,
         {{"作废日期", may(9)}, {"核销日期", may(2)}}},
        {"void unbooked: a voided sheet is left",
         kVoided,
         [](Db& db, qint64 id) { return voidUnbooked(db, id, kVoid); },
         0,
         kNone,
         {{"作废日期", may(5)}, {"作废人", "丙"}}},
        {"void unbooked: an empty voucher number names no voucher",
         with(kIssued, {{"收款凭证编号", ""}}),
         [](Db& db, qint64 id) { return voidUnbooked(db, id, kVoid); },
         1,
         kNone,
         {{"作废人", "丁"}}},
        {"void a blank sheet", {}, [](Db& db, qint64 id) { return voidBlank(db, id, kVoid); }, 1, kNone, {{"作废原因", "写错"}}},
        {"void blank: an issued sheet is left",
         kIssued,
         [](Db& db, qint64 id) { return voidBlank(db, id, kVoid); },
         0,
         kIssuedStates,
         {{"作废日期", null}}},
        {"void a blank sheet not written off, the reason fixed",
         {},
         [](Db& db, qint64 id) { return voidBlankNotWrittenOff(db, id, may(9), QStringLiteral("丁")); },
         1,
         kNone,
         {{"作废原因", "打印错误"}, {"作废人", "丁"}}},
        {"void blank not written off: a written-off sheet is left",
         kWrittenOff,
         [](Db& db, qint64 id) { return voidBlankNotWrittenOff(db, id, may(9), QStringLiteral("丁")); },
         0,
         {"blank", "amendable", "exchangeable"},
         {{"作废日期", null}}},
        {"void whatever the state: a voided sheet stamped again",
         kVoided,
         [](Db& db, qint64) { return voidWhateverState(db, kBook, kNumber, kVoid); },
         1,
         kNone,
         {{"作废日期", may(9)}, {"作废人", "丁"}}},
        {"void whatever the state: a sheet on a voucher",
         kBooked,
         [](Db& db, qint64) { return voidWhateverState(db, kBook, kNumber, kVoid); },
         1,
         kNone,
         {{"收款凭证编号", "SK-1"}}},
        {"collect a sheet issued ahead",
         kIssued,
         [](Db& db, qint64 id) { return collectIssuedAhead(db, id, may(8), QStringLiteral("己"), QStringLiteral("转账")); },
         1,
         kCollectedStates,
         {{"收款日期", may(8)}, {"收款人", "己"}, {"收款方式", "转账"}}},
        {"collect ahead: a collected sheet is left",
         kCollected,
         [](Db& db, qint64 id) { return collectIssuedAhead(db, id, may(8), QStringLiteral("己"), QStringLiteral("转账")); },
         0,
         kCollectedStates,
         {{"收款人", "乙"}}},
        {"reopen an issued sheet",
         kCollected,
         [](Db& db, qint64 id) { return reopenIssued(db, id); },
         1,
         kFresh,
         {{"付款人", null}, {"金额", null}, {"收款方式", null}, {"开票部门编号", null}, {"预开", "0"}}},
        {"reopen: a blank sheet is left", {}, [](Db& db, qint64 id) { return reopenIssued(db, id); }, 0, kFresh, {}},
        {"reopen: a sheet on a voucher is left",
         kBooked,
         [](Db& db, qint64 id) { return reopenIssued(db, id); },
         0,
         {"exchangeable"},
         {{"付款人", "甲商行"}}},
        {"change the payment method",
         kCollected,
         [](Db& db, qint64 id) { return changeMethod(db, id, QStringLiteral("刷卡")); },
         1,
         kCollectedStates,
         {{"收款方式", "刷卡"}}},
        {"change the method: a written-off sheet too",
         with(kCollected, kWrittenOff),
         [](Db& db, qint64 id) { return changeMethod(db, id, QStringLiteral("刷卡")); },
         1,
         {"amendable", "exchangeable"},
         {{"收款方式", "刷卡"}}},
        {"change the method: a voided sheet is left",
         kVoided,
         [](Db& db, qint64 id) { return changeMethod(db, id, QStringLiteral("刷卡")); },
         0,
         kNone,
         {{"收款方式", null}}},
        {"pair with a red sheet",
         kCollected,
         [](Db& db, qint64) { return pairWithRed(db, kBook, kNumber, QStringLiteral("HZ01"), QStringLiteral("00000003")); },
         1,
         {"live", "issuedLive", "amendable"},
         {{"对应调换票据入库单", "HZ01"}, {"对应调换票据编号", "00000003"}, {"内换日期", null}}},
        {"pair: an exchanged sheet is left",
         with(kCollected, {{"内换日期", may(6)}}),
         [](Db& db, qint64) { return pairWithRed(db, kBook, kNumber, QStringLiteral("HZ01"), QStringLiteral("00000003")); },
         0,
         {"live", "issuedLive", "amendable"},
         {{"对应调换票据入库单", null}}},
        {"mark exchanged",
         kCollected,
         [](Db& db, qint64) { return markExchanged(db, kBook, kNumber, may(10)); },
         1,
         {"live", "issuedLive", "amendable"},
         {{"内换日期", may(10)}, {"内换票据编号", null}, {"对应调换票据入库单", null}}},
        {"mark exchanged: a refunded sheet is left",
         with(kCollected, {{"退票日期", may(6)}}),
         [](Db& db, qint64) { return markExchanged(db, kBook, kNumber, may(10)); },
         0,
         {"live", "issuedLive", "amendable"},
         {{"内换日期", null}}},
        {"mark exchanged internally",
         kCollected,
         [](Db& db, qint64) {
             // The new number 00000007 lands in two columns, 内换票据编号 and 对应调换票据编号, and its book
             // FP01 in 对应调换票据入库单. An exchange through markExchanged fills in the date alone.
             return markExchangedInternally(db, kBook, kNumber, may(10), QStringLiteral("FP01"), QStringLiteral("00000007"));
         },
         1,
         {"live", "issuedLive", "amendable"},
         {{"内换日期", may(10)}, {"内换票据编号", "00000007"}, {"对应调换票据入库单", "FP01"}, {"对应调换票据编号", "00000007"}}},
        {"mark exchanged internally: a paired sheet is left",
         with(kCollected, {{"对应调换票据入库单", "HZ01"}}),
         [](Db& db, qint64) {
             // A pairing already stored blocks the exchange and must not be overwritten: HZ01
             // stays where FP01 would have gone.
             return markExchangedInternally(db, kBook, kNumber, may(10), QStringLiteral("FP01"), QStringLiteral("00000007"));
         },
         0,
         {"live", "issuedLive", "amendable"},
         {{"内换日期", null}, {"对应调换票据入库单", "HZ01"}}},
        {"mark exchanged internally: a sheet whose collection is booked",
         kBooked,
         [](Db& db, qint64) {
             // Being on a voucher does not block an exchange. The sheet was merely exchangeable
             // before and is in no state after.
             return markExchangedInternally(db, kBook, kNumber, may(10), QStringLiteral("FP01"), QStringLiteral("00000007"));
         },
         1,
         kNone,
         {{"内换日期", may(10)}, {"内换票据编号", "00000007"}, {"对应调换票据入库单", "FP01"}, {"对应调换票据编号", "00000007"}}},
        {"mark exchanged internally: an exchanged sheet is left",
         with(kCollected, {{"内换日期", may(6)}}),
         [](Db& db, qint64) {
             // The earlier exchange of day 6 stands; day 10 and the new number are not written.
             return markExchangedInternally(db, kBook, kNumber, may(10), QStringLiteral("FP01"), QStringLiteral("00000007"));
         },
         0,
         {"live", "issuedLive", "amendable"},
         {{"内换日期", may(6)}, {"内换票据编号", null}, {"对应调换票据入库单", null}}},
        // The new document's book is what tells it from a receipt of the same number in
        // another book: an exchange without it is refused, nothing written.
        {"mark exchanged internally: refused without the new book",
         kCollected,
         [](Db& db, qint64) {
             // Catching inside the case lets transitionTable go on to its commit, so anything
             // written before the refusal would be kept and show up in the columns checked
             // afterwards.
             try {
                 return markExchangedInternally(db, kBook, kNumber, may(10), QString(), QStringLiteral("00000007"));
             } catch (const DbError& e) {
                 // Separates a refusal made by the code, -1, from any other database error, -2,
                 // which fails the case.
                 return e.isRefusal() ? -1 : -2;
             }
         },
         -1,
         kCollectedStates,
         {{"内换日期", null}, {"内换票据编号", null}, {"对应调换票据入库单", null}}},
        {"mark refunded",
         kCollected,
         [](Db& db, qint64) { return markRefunded(db, kBook, kNumber, may(11)); },
         1,
         {"live", "issuedLive", "amendable"},
         {{"退票日期", may(11)}, {"内换日期", null}}},
        {"mark refunded: a paired sheet is left",
         with(kCollected, {{"对应调换票据入库单", "HZ01"}}),
         [](Db& db, qint64) { return markRefunded(db, kBook, kNumber, may(11)); },
         0,
         {"live", "issuedLive", "amendable"},
         {{"退票日期", null}}},
        {"mark refunded: a voided sheet is left",
         kVoided,
         [](Db& db, qint64) { return markRefunded(db, kBook, kNumber, may(11)); },
         0,
         kNone,
         {{"退票日期", null}}},
        {"mark exchanged: a voided sheet is left",
         kVoided,
         [](Db& db, qint64) { return markExchanged(db, kBook, kNumber, may(10)); },
         0,
         kNone,
         {{"内换日期", null}}},
        {"link to a voucher",
         kCollected,
         [](Db& db, qint64 id) { return linkToVoucher(db, VoucherLink::Collection, {id}, QString(), QStringLiteral("SK-2")); },
         1,
         {"exchangeable"},
         {{"收款凭证编号", "SK-2"}}},
        {"link to a voucher: a sheet on another is left",
         kBooked,
         [](Db& db, qint64 id) { return linkToVoucher(db, VoucherLink::Collection, {id}, QString(), QStringLiteral("SK-2")); },
         0,
         {"exchangeable"},
         {{"收款凭证编号", "SK-1"}}},
        {"link to a voucher: the number the draft read replaced",
         kBooked,
         [](Db& db, qint64 id) {
             // The third argument is the number the caller last read. With SK-1 given, the tax
             // number may move on to SK-2; with an empty one, as in the case before, a sheet that
             // has a number is left. The collection number is not touched.
             return linkToVoucher(db, VoucherLink::Tax, {id}, QStringLiteral("SK-1"), QStringLiteral("SK-2"));
         },
         1,
         {"exchangeable"},
         {{"税额凭证编号", "SK-2"}, {"收款凭证编号", "SK-1"}}},
        {"unlink from a voucher",
         kBooked,
         [](Db& db, qint64) {
             // This case takes no count from the call itself, so the number of sheets with both
             // voucher columns empty stands in for it.
             unlinkFromVoucher(db, QStringLiteral("SK-1"));
             // The table holds just the sheet of this case, so 1 means that both columns were
             // cleared on it.
             return db.scalar(QStringLiteral("SELECT COUNT(*) FROM 票据 WHERE 收款凭证编号 IS NULL AND 税额凭证编号 IS NULL")).toInt();
         },
         1,
         kCollectedStates,
         {}},
    };
}

} // namespace

// Checks the state rules twice for each sheet, once as SQL conditions and once as predicates on a
// row read back, so that the two forms cannot drift apart unnoticed.
class TestSheetTransitions : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;
    Db& db() { return Db::shared(); }

    // Loads the columns the predicates look at into a SheetRow, so that is() and has() judge the
    // same stored sheet as the SQL conditions. An ID without a row gives a default SheetRow.
    SheetRow readState(qint64 id)
    {
        // The values below are read by position, so this column list and the indexes 0 to 7 must
        // change together.
        QSqlQuery q = db().exec(QStringLiteral("SELECT 开票日期, 收款日期, 作废日期, 核销日期, 退票日期, 内换日期, 对应调换票据入库单, "
                                               "收款凭证编号 FROM 票据 WHERE ID = ?"),
                                {id});
        if (!q.next()) return {};
        SheetRow r;
        r.issued = toDate(q.value(0));
        r.collected = toDate(q.value(1));
        r.voided = toDate(q.value(2));
        r.writtenOff = toDate(q.value(3));
        r.refunded = toDate(q.value(4));
        r.exchanged = toDate(q.value(5));
        // Pairing is taken from the book column being filled; the paired number is not read.
        r.paired = !q.value(6).isNull();
        // Read as nullable text, because a missing number and an empty one both have to count as
        // no voucher; marksAgree stores the empty one.
        r.collectionVoucher = nullableText(q.value(7));
        return r;
    }

private slots:
    // One database without demo rows serves the whole suite, so each test clears the sheet table
    // itself before it inserts.
    void initTestCase() { m_db = std::make_unique<TestDb>(/*withDemo=*/false); }
    void cleanupTestCase() { m_db.reset(); }

    // Adds one named row per case and passes on just its position in the list, which
    // transitionTable uses to fetch the case again.
    void transitionTable_data()
    {
        QTest::addColumn<int>("index");
        const QList<Case> all = cases();
        for (int i = 0; i < all.size(); ++i) QTest::newRow(all[i].name) << i;
    }

    // Inserts the case's sheet, runs the transition in a transaction, and then reads the sheet
    // back three ways: state by state in SQL, state by state through the predicates, and column by
    // column.
    void transitionTable()
    {
        QFETCH(int, index);
        const Case c = cases().at(index);
        // Clears the sheet of the case before, which had the same book and number. The unlink case
        // also counts over the whole table and relies on there being one row.
        db().execute(QStringLiteral("DELETE FROM 票据"));
        QStringList names{QStringLiteral("入库单编号"), QStringLiteral("票据编号")};
        QVariantList binds{kBook, kNumber};
        // Names and values are added in step, so the marks line up with the columns. For the
        // written-off start the lists hold three entries each and the INSERT gets three marks.
        for (auto it = c.start.cbegin(); it != c.start.cend(); ++it) {
            names << it.key();
            binds << it.value();
        }
        const qint64 id =
            db().insert(QStringLiteral("INSERT INTO 票据 (%1) VALUES (%2)").arg(names.join(QLatin1Char(',')), bindMarks(int(names.size()))),
                        binds, QStringLiteral("ID"));

        {
            // A QCOMPARE that fails returns from the function at once, so with a wrong count the
            // commit below is not reached.
            Transaction tx(db());
            QCOMPARE(c.run(db(), id), c.changed);
            tx.commit();
        }

        const SheetRow row = readState(id);
        QStringList bySql, byPredicate;
        // Each state is asked of both forms, and those that hold are collected by name, so a
        // failure shows the full list of states rather than a single yes or no.
        for (const auto& s : kSheetStates) {
            // The condition text is joined on after the ID test, so the count is 1 when this sheet
            // is in the state and 0 when it is not.
            if (db().scalar(QStringLiteral("SELECT COUNT(*) FROM 票据 WHERE ID = ? AND ") + condition(s.state), {id}).toInt() == 1)
                bySql << QString::fromUtf8(s.name);
            if (is(row, s.state)) byPredicate << QString::fromUtf8(s.name);
        }
        QStringList expected = c.states;
        // Sorting all three lists makes the comparison one of sets; the cases need not follow the
        // order of kSheetStates.
        for (QStringList* l : {&expected, &bySql, &byPredicate}) std::sort(l->begin(), l->end());
        QCOMPARE(bySql, expected);
        QCOMPARE(byPredicate, expected);

        for (auto it = c.after.cbegin(); it != c.after.cend(); ++it) {
            // A column name cannot be bound as a parameter, so it is placed in the statement text;
            // the names come from the literals in cases().
            const QVariant stored = db().scalar(QStringLiteral("SELECT %1 FROM 票据 WHERE ID = ?").arg(it.key()), {id});
            if (!it.value().isValid())
                QVERIFY2(stored.isNull(), qPrintable(it.key() + QStringLiteral(" = ") + stored.toString()));
            else if (kDateColumns.contains(it.key()))
                QCOMPARE(toDate(stored), toDate(it.value()));
            else if (it.key() == QStringLiteral("预开"))
                QCOMPARE(stored.toInt(), it.value().toInt());
            else
                QCOMPARE(stored.toString(), it.value().toString());
        }
    }

    // A mark read by SQL and by the predicate alike, alias given.
    void marksAgree()
    {
        db().execute(QStringLiteral("DELETE FROM 票据"));
        // The sheet has a refund date and an empty voucher number. Of the eight marks just
        // Refunded may hold: the empty string must count as no voucher in SQL and in the
        // predicate.
        const qint64 id =
            db().insert(QStringLiteral("INSERT INTO 票据 (入库单编号, 票据编号, 退票日期, 收款凭证编号) VALUES (?, ?, ?, '')"),
                        {kBook, kNumber, may(4)}, QStringLiteral("ID"));
        const SheetRow row = readState(id);
        for (SheetMark m : {SheetMark::Issued, SheetMark::Collected, SheetMark::Voided, SheetMark::WrittenOff, SheetMark::Refunded,
                            SheetMark::Exchanged, SheetMark::Paired, SheetMark::CollectionVoucher}) {
            const bool bySql =
                db().scalar(QStringLiteral("SELECT COUNT(*) FROM 票据 p WHERE p.ID = ? AND ") + has(m, QStringLiteral("p")), {id})
                    .toInt() == 1;
            // lacks() must be the exact opposite of has(), also for NULL columns. In SQL a
            // comparison with NULL is neither true nor false, so a careless condition would leave
            // such a sheet out of both counts.
            const bool lacking =
                db().scalar(QStringLiteral("SELECT COUNT(*) FROM 票据 p WHERE p.ID = ? AND ") + lacks(m, QStringLiteral("p")), {id})
                    .toInt() == 1;
            QCOMPARE(bySql, has(row, m));
            QCOMPARE(lacking, !bySql);
            // Ties the agreement to the known row; without it, two forms that were wrong in the
            // same way would pass.
            QCOMPARE(bySql, m == SheetMark::Refunded);
        }
    }
};

// Supplies main() for this test program. The moc include after it has to stay, because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestSheetTransitions)
#include "tst_sheettransitions.moc"
