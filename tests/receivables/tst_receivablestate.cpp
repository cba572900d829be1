// A receivable row's states: each SQL condition and its plain predicate agree with the
// state table on the run's database, row by row.
#include <QtTest/QtTest>

#include <QSqlQuery>

#include <algorithm>

#include "common/db.h"
#include "common/decimal.h"
#include "receivables/receivablestate.h"
#include "support/testdb.h"

using namespace receivables;

namespace {

// Pairs a State with the name the data rows use for it, so that a failed comparison prints
// readable names. stateTable() walks this table for its SQL and predicate lists alike; a State
// missing here goes untested, and a data row expecting its name would fail because nothing adds
// that name to the lists.
const struct {
    State state;
    const char* name;
} kStates[] = {
    {State::Open, "open"},
    {State::OpenEvenIfAdjusted, "openEvenIfAdjusted"},
    {State::OpenForContract, "contract"},
    {State::OpenForMergedContracts, "merged"},
    {State::OpenForHousehold, "household"},
    {State::OpenForParking, "parking"},
    {State::Owed, "owed"},
    {State::Standing, "standing"},
    {State::CollectedUnrefunded, "collectedUnrefunded"},
    {State::Refundable, "refundable"},
    {State::Processed, "processed"},
    {State::Noticed, "noticed"},
    {State::Editable, "editable"},
    {State::Untouched, "untouched"},
};

// For the marks listed here stateTable() compares the SQL of has() and lacks() with has(row, mark)
// on its data rows. A Mark left out is not compared there.
const Mark kMarks[] = {Mark::Collected, Mark::Receipted, Mark::ReceiptIssued, Mark::Settled,     Mark::Adjusted,
                       Mark::Refunded,  Mark::Booked,    Mark::OnNotice,      Mark::OnOwnerBill, Mark::DueMonth,
                       Mark::AddedLater};

// The states every open row of a fee period is in.
const QStringList kFreshRow = {"open", "openEvenIfAdjusted", "contract", "merged",   "household", "parking",
                               "owed", "standing",           "editable", "untouched"};

// Midnight of a day in March 2024 as a bind value: day(5) is 5 March 2024, 00:00. The month
// matches the 202403 the rows carry in ZJ_CNY, and the month tests use day(31) as the last day
// still inside it. A number outside 1 to 31 gives an invalid date.
QVariant day(int d)
{
    return dateTimeParam(QDateTime(QDate(2024, 3, d), QTime(0, 0)));
}

// Takes the list by value, so the shared constant stays whole. A name that isn't in the list is
// skipped silently. without(kFreshRow, {"contract"}) keeps nine of the ten names.
QStringList without(QStringList states, const QStringList& gone)
{
    for (const QString& g : gone) states.removeAll(g);
    return states;
}

} // namespace

// Stores one WYZJ row per data row and checks the SQL conditions against it, mostly beside a plain
// predicate fed from the same stored row. insertRow() or a direct INSERT makes the row and returns
// its ID, readBack() and bookingNumber() supply the predicate's input, and holds() or a local
// lambda runs the SQL. The window and month tests have SQL forms alone and compare them with
// expected booleans. The queries name the row's own ID, so a row left behind by a failed check
// does not disturb the next one.
class TestReceivableState : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;
    // The tests query the shared Db, while m_db is merely created before the first test and reset
    // after the last.
    Db& db() { return Db::shared(); }

    // Builds the predicate's input from the stored row, not from the values inserted, so the
    // predicates judge what the database kept.
    RowState readBack(qint64 id)
    {
        // The values below are taken by position, so a column added or moved here shifts the
        // numbers in q.value(). ZJ_Bdrq stands last, at 14, though it is read first.
        QSqlQuery q = db().exec(QStringLiteral("SELECT ZJ_SKRQ, 发票号码, 票据入库单编号, 开票日期, ZJ_Jzrq, ZJ_TZRQ, ZJ_TKRQ, 凭证号码, "
                                               "收费通知ID, HBDJHM, ZJ_NY, 收费时段ID, ZH_ID, ZL_ID, ZJ_Bdrq FROM WYZJ WHERE ZJ_ID = ?"),
                                {id});
        // An ID without a row gives a default RowState, not a failure; it would show up later, in
        // the caller's comparisons.
        if (!q.next()) return {};
        RowState r;
        r.addedLater = toDate(q.value(14));
        r.collected = toDate(q.value(0));
        r.receiptNumber = nullableText(q.value(1));
        r.receiptBook = nullableText(q.value(2));
        r.receiptIssued = toDate(q.value(3));
        r.settled = toDate(q.value(4));
        r.adjusted = toDate(q.value(5));
        r.refunded = toDate(q.value(6));
        r.voucher = nullableText(q.value(7));
        // toLongLong() turns NULL into 0, so for the notice, owner bill, fee period, household and
        // tenant the predicates see 0 where the column is unset.
        r.notice = q.value(8).toLongLong();
        r.ownerBill = q.value(9).toLongLong();
        r.dueMonth = nullableText(q.value(10));
        r.feePeriod = q.value(11).toLongLong();
        r.household = q.value(12).toLongLong();
        r.tenant = q.value(13).toLongLong();
        return r;
    }

    // A receivable of item 01 for March 2024 with these columns set; its ID.
    qint64 insertRow(const QVariantMap& columns)
    {
        // Names and values grow side by side and must keep the same order and length. Item and
        // month are already in, so the caller's columns may not name ZJ_LX or ZJ_CNY again: the
        // INSERT would list a column twice.
        QStringList names{QStringLiteral("ZJ_LX"), QStringLiteral("ZJ_CNY")};
        QVariantList binds{QStringLiteral("01"), QStringLiteral("202403")};
        // The map runs in key order, whatever order the data row was written in; key and value are
        // appended together, so they still pair up. A single column ZJ_SKRQ gives
        // (ZJ_LX,ZJ_CNY,ZJ_SKRQ) VALUES (?,?,?).
        for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
            names << it.key();
            binds << it.value();
        }
        QStringList marks;
        for (int i = 0; i < names.size(); ++i) marks << QStringLiteral("?");
        return db().insert(QStringLiteral("INSERT INTO WYZJ (%1) VALUES (%2)").arg(names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                           binds, QStringLiteral("ZJ_ID"));
    }

    // The condition follows an AND, so one with OR at its top level must bring its own brackets,
    // or rows with other IDs would be counted. A condition that comes out as NULL counts no row
    // and reads as false. The alias w must be the one given to the function that built the
    // condition.
    bool holds(const QString& condition, qint64 id)
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM WYZJ w WHERE w.ZJ_ID = ? AND ") + condition, {id}).toInt() == 1;
    }

private slots:
    void initTestCase() { m_db = std::make_unique<TestDb>(/*withDemo=*/false); }
    void cleanupTestCase() { m_db.reset(); }

    void stateTable_data()
    {
        // The expected names may stand in any order, since stateTable() sorts both sides.
        QTest::addColumn<QVariantMap>("columns");
        QTest::addColumn<QStringList>("states");
        const QVariantMap period{{"收费时段ID", 1}};
        // Lays fee period 1 over the given columns, so with({}) is a row with the fee period
        // alone. Data rows built from a plain QVariantMap have no fee period and lose "contract"
        // for that reason.
        auto with = [&](QVariantMap m) {
            m.insert(period);
            return m;
        };
        // Three rows below share this list: once a row is collected, a receipt or a booking number
        // added to it changes none of its states.
        const QStringList collected = {"standing", "collectedUnrefunded", "refundable", "processed"};

        QTest::newRow("fresh row of a fee period") << with({}) << kFreshRow;
        QTest::newRow("made without a fee period: not the single contract's") << QVariantMap{} << without(kFreshRow, {"contract"});
        QTest::newRow("collected") << with({{"ZJ_SKRQ", day(5)}}) << collected;
        QTest::newRow("collected on a receipt")
            << with({{"ZJ_SKRQ", day(5)}, {"发票号码", "0000012"}, {"票据入库单编号", "RK0001"}}) << collected;
        QTest::newRow("booked by a voucher") << with({{"ZJ_SKRQ", day(5)}, {"凭证号码", "记-12"}}) << collected;
        // A receipt without a collection date closes the row to the open states yet leaves it
        // owed. The next row gets the same states from the receipt book alone, so either text is
        // enough.
        QTest::newRow("receipt issued ahead, not collected: owed but not open")
            << with({{"发票号码", "0000013"}, {"票据入库单编号", "RK0001"}}) << QStringList{"owed", "standing", "processed"};
        QTest::newRow("receipt book alone") << with({{"票据入库单编号", "RK0001"}}) << QStringList{"owed", "standing", "processed"};
        // The texts are stored empty, not NULL, so a condition testing for NULL alone would fail
        // here.
        QTest::newRow("empty receipt texts name no receipt") << with({{"发票号码", ""}, {"票据入库单编号", ""}}) << kFreshRow;
        // Ten fresh names less two, plus "processed", make nine; the + is worked out before the <<
        // that streams the list.
        QTest::newRow("receipt issue date alone: open, but processed")
            << with({{"开票日期", day(6)}}) << without(kFreshRow, {"editable", "untouched"}) + QStringList{"processed"};
        QTest::newRow("settled by early settlement: settled, adjusted and refunded")
            << with({{"ZJ_SKRQ", day(2)}, {"ZJ_Jzrq", day(9)}, {"ZJ_TZRQ", day(10)}, {"ZJ_TKRQ", day(10)}}) << QStringList{"processed"};
        QTest::newRow("settlement date alone") << with({{"ZJ_Jzrq", day(9)}}) << QStringList{"processed"};
        // Of the open states, two disregard the adjustment date. "owed" and "standing" go as well,
        // although nothing was collected.
        QTest::newRow("adjusted, not collected: the household desk still offers it")
            << with({{"ZJ_TZRQ", day(10)}}) << QStringList{"openEvenIfAdjusted", "household", "processed"};
        QTest::newRow("refunded") << with({{"ZJ_SKRQ", day(2)}, {"ZJ_TKRQ", day(12)}}) << QStringList{"standing", "processed"};
        // On an uncollected row the refund date counts for "merged", "editable" and "untouched",
        // while "open" and "owed" disregard it.
        QTest::newRow("refund date without collection: open, not for merged contracts")
            << with({{"ZJ_TKRQ", day(12)}}) << without(kFreshRow, {"merged", "editable", "untouched"}) + QStringList{"processed"};
        QTest::newRow("on a notice") << with({{"收费通知ID", 5}}) << without(kFreshRow, {"editable", "untouched"}) + QStringList{"noticed"};
        QTest::newRow("on an owner bill") << with({{"HBDJHM", 6}})
                                          << without(kFreshRow, {"editable", "untouched"}) + QStringList{"noticed"};
        // In this table the due month is the one thing that separates "editable" from "untouched";
        // the other rows have both or neither.
        QTest::newRow("due month given: editable, not replaced") << with({{"ZJ_NY", "202404"}}) << without(kFreshRow, {"untouched"});
        QTest::newRow("empty due month") << with({{"ZJ_NY", ""}}) << kFreshRow;
        // There is no with() here, so "contract" goes with the missing fee period; "merged" goes
        // because of ZH_ID.
        QTest::newRow("household's own row") << QVariantMap{{"ZH_ID", 3}} << without(kFreshRow, {"contract", "merged"});
        QTest::newRow("household tenant's row")
            << QVariantMap{{"ZH_ID", 3}, {"ZL_ID", 7}} << without(kFreshRow, {"contract", "merged", "household"});
        // readBack() does not read DJ_ID, and the states are those of any row made without a fee
        // period. "parking" holds for rows without a DJ_ID too.
        QTest::newRow("parking row") << QVariantMap{{"DJ_ID", 4}} << without(kFreshRow, {"contract"});
        QTest::newRow("added later: still fresh") << with({{"ZJ_Bdrq", day(4)}}) << kFreshRow;
    }

    void stateTable()
    {
        QFETCH(QVariantMap, columns);
        QFETCH(QStringList, states);
        const qint64 id = insertRow(columns);
        const RowState row = readBack(id);

        // Three readings of the same states: SQL with the alias w, the predicate on the row read
        // back, and SQL without an alias.
        QStringList bySql, byPredicate, bare;
        for (const auto& s : kStates) {
            if (holds(condition(s.state, QStringLiteral("w")), id)) bySql << QString::fromUtf8(s.name);
            if (is(row, s.state)) byPredicate << QString::fromUtf8(s.name);
            // Without an alias the condition names the table's own columns.
            if (db().scalar(QStringLiteral("SELECT COUNT(*) FROM WYZJ WHERE ZJ_ID = ? AND ") + condition(s.state), {id}).toInt() == 1)
                bare << QString::fromUtf8(s.name);
        }
        // String lists compare element by element and the readings come in the order of kStates,
        // so both sides are sorted first.
        QStringList expected = states;
        std::sort(expected.begin(), expected.end());
        for (QStringList* got : {&bySql, &byPredicate, &bare}) std::sort(got->begin(), got->end());
        // QCOMPARE returns from the function on a mismatch; the DELETE at the end is then skipped
        // and the row stays.
        QCOMPARE(bySql, expected);
        QCOMPARE(byPredicate, expected);
        QCOMPARE(bare, expected);

        // lacks() has to be the exact opposite of has(). On an unset column a bare SQL comparison
        // gives NULL, and then both would read as false in holds(); checking the two separately
        // catches that.
        for (Mark m : kMarks) {
            const bool set = has(row, m);
            QCOMPARE(holds(has(m, QStringLiteral("w")), id), set);
            QCOMPARE(holds(lacks(m, QStringLiteral("w")), id), !set);
        }
        db().execute(QStringLiteral("DELETE FROM WYZJ WHERE ZJ_ID = ?"), {id});
    }

    // The hand edit's booked test beside Mark::Booked: it reads the voucher code where no
    // booking number is stored.
    void bookedByEitherNumber_data()
    {
        QTest::addColumn<QVariant>("number");
        QTest::addColumn<QVariant>("code");
        QTest::addColumn<bool>("either");
        QTest::addColumn<bool>("booked");
        // Has the text type but no value, so the column gets NULL. An empty text is a case of its
        // own, further down.
        const QVariant none(QMetaType(QMetaType::QString));
        QTest::newRow("neither") << none << none << false << false;
        QTest::newRow("a booking number") << QVariant("记-1") << none << true << true;
        // The one row where the two answers differ: the hand edit accepts the voucher code,
        // Mark::Booked does not.
        QTest::newRow("a voucher code alone") << none << QVariant("PZ-1") << true << false;
        // Here bookingNumber() must yield the stored empty text and not go on to the code. A
        // fallback that passed over empty texts as well as NULL would make "either" true.
        QTest::newRow("an empty booking number hides the code") << QVariant("") << QVariant("PZ-1") << false << false;
        QTest::newRow("blanks name no voucher") << none << QVariant("  ") << false << false;
    }

    void bookedByEitherNumber()
    {
        QFETCH(QVariant, number);
        QFETCH(QVariant, code);
        QFETCH(bool, either);
        QFETCH(bool, booked);
        const qint64 id = db().insert(QStringLiteral("INSERT INTO WYZJ (ZJ_LX, ZJ_CNY, 凭证号码, 凭证编号) VALUES ('01', '202403', ?, ?)"),
                                      {number, code}, QStringLiteral("ZJ_ID"));
        // bookingNumber() returns SQL text for the select list, not a value. A NULL result turns
        // into an empty QString, which is what the plain test gets in the "neither" row.
        const QString read =
            db().scalar(QStringLiteral("SELECT %1 FROM WYZJ w WHERE w.ZJ_ID = ?").arg(bookingNumber(QStringLiteral("w"))), {id}).toString();
        // The namespace has to be spelled out: inside this class the test method of the same name
        // hides the function.
        QCOMPARE(receivables::bookedByEitherNumber(read), either);
        QCOMPARE(holds(has(Mark::Booked, QStringLiteral("w")), id), booked);
        db().execute(QStringLiteral("DELETE FROM WYZJ WHERE ZJ_ID = ?"), {id});
    }

    // The hand edit's own states, wider than the marks: blank receipt texts, a voucher by
    // either number, an apportioned share. Its SQL and its predicate agree row by row.
    void handStates_data()
    {
        QTest::addColumn<QVariantMap>("columns");
        QTest::addColumn<QStringList>("states");
        // handStates() compares without sorting, so expected names must keep the order
        // unreceipted, splittable, deletable.
        const QStringList all = {"unreceipted", "splittable", "deletable"};
        QTest::newRow("fresh") << QVariantMap{} << all;
        QTest::newRow("blank receipt texts name no receipt here") << QVariantMap{{"票据入库单编号", "  "}, {"发票号码", " "}} << all;
        QTest::newRow("on a receipt") << QVariantMap{{"发票号码", "0000012"}} << QStringList{};
        QTest::newRow("receipt book alone, padded") << QVariantMap{{"票据入库单编号", " RK0001 "}} << QStringList{};
        QTest::newRow("collected") << QVariantMap{{"ZJ_SKRQ", day(5)}} << QStringList{"unreceipted"};
        QTest::newRow("refunded") << QVariantMap{{"ZJ_TKRQ", day(5)}} << QStringList{"unreceipted"};
        QTest::newRow("booked by the voucher code alone") << QVariantMap{{"凭证编号", "PZ-1"}} << QStringList{"unreceipted"};
        QTest::newRow("an empty booking number hides the code") << QVariantMap{{"凭证号码", ""}, {"凭证编号", "PZ-1"}} << all;
        // A notice, an owner bill or an apportioned share stops the deletion but not the split; a
        // collection, a refund or a voucher stops both.
        QTest::newRow("on a notice: split, not deleted") << QVariantMap{{"收费通知ID", 5}} << QStringList{"unreceipted", "splittable"};
        QTest::newRow("on an owner bill") << QVariantMap{{"HBDJHM", 6}} << QStringList{"unreceipted", "splittable"};
        QTest::newRow("apportioned") << QVariantMap{{"分摊金额", "12.5"}} << QStringList{"unreceipted", "splittable"};
        QTest::newRow("an apportioned share of 0") << QVariantMap{{"分摊金额", "0"}} << all;
        // The same date takes a row out of "editable" in stateTable_data(), so Deletable and
        // Editable are not interchangeable.
        QTest::newRow("receipt issue date alone: not tested") << QVariantMap{{"开票日期", day(6)}} << all;
    }

    void handStates()
    {
        QFETCH(QVariantMap, columns);
        QFETCH(QStringList, states);
        const qint64 id = insertRow(columns);
        HandRow hand;
        hand.row = readBack(id);
        hand.bookingNumber = db().scalar(QStringLiteral("SELECT %1 FROM WYZJ w WHERE w.ZJ_ID = ?").arg(bookingNumber(QStringLiteral("w"))), {id})
                                 .toString();
        const QVariant share = db().scalar(QStringLiteral("SELECT 分摊金额 FROM WYZJ WHERE ZJ_ID = ?"), {id});
        // NULL is tested first, so a missing share does not reach Decimal. A share of 12.5 gives
        // true; 0 and NULL both give false.
        hand.apportioned = !share.isNull() && !Decimal::fromVariant(share).isZero();
        // The order here is the order in which names enter the two lists compared below.
        const struct {
            HandState state;
            const char* name;
        } handStates[] = {{HandState::Unreceipted, "unreceipted"}, {HandState::Splittable, "splittable"}, {HandState::Deletable, "deletable"}};
        QStringList bySql, byPredicate;
        for (const auto& h : handStates) {
            if (holds(condition(h.state, QStringLiteral("w")), id)) bySql << QString::fromUtf8(h.name);
            if (is(hand, h.state)) byPredicate << QString::fromUtf8(h.name);
        }
        QCOMPARE(bySql, states);
        QCOMPARE(byPredicate, states);
        db().execute(QStringLiteral("DELETE FROM WYZJ WHERE ZJ_ID = ?"), {id});
    }

    // A report's dated windows on the collection day, bound as the reports bind them: the
    // first day in with any time of day, the day after the window out, an uncollected row
    // in none.
    void datedWindows_data()
    {
        QTest::addColumn<QVariant>("collected");
        QTest::addColumn<bool>("within");
        QTest::addColumn<bool>("since");
        QTest::addColumn<bool>("before");
        // The minute is fixed at 30: at(9, 23) is 23:30 on 9 March, still inside the window, and
        // at(10, 0) is 00:30 on 10 March, just past it.
        const auto at = [](int d, int hour) { return dateTimeParam(QDateTime(QDate(2024, 3, d), QTime(hour, 30))); };
        // In SQL a comparison with NULL is not true, so the row must not even count as collected
        // before the window.
        QTest::newRow("not collected") << QVariant(QMetaType(QMetaType::QDateTime)) << false << false << false;
        QTest::newRow("the first day, with a time") << at(3, 15) << true << true << false;
        QTest::newRow("the day before") << at(2, 23) << false << false << true;
        QTest::newRow("the last day in") << at(9, 23) << true << true << false;
        QTest::newRow("the day after the window") << at(10, 0) << false << true << false;
    }

    void datedWindows()
    {
        QFETCH(QVariant, collected);
        QFETCH(bool, within);
        QFETCH(bool, since);
        QFETCH(bool, before);
        const qint64 id = db().insert(QStringLiteral("INSERT INTO WYZJ (ZJ_LX, ZJ_CNY, ZJ_SKRQ) VALUES ('01', '202403', ?)"), {collected},
                                      QStringLiteral("ZJ_ID"));
        // The window runs from midnight of 3 March up to, but not including, midnight of 10 March,
        // which is how a time late on the 9th stays in.
        const QVariant from = dateTimeParam(QDateTime(QDate(2024, 3, 3), QTime(0, 0)));
        const QVariant to = dateTimeParam(QDateTime(QDate(2024, 3, 10), QTime(0, 0)));
        // Values are bound in the order of the question marks: the ID first, then the moments. For
        // setWithin() the start must come before the end.
        const auto holdsWith = [&](const QString& c, const QVariantList& moments) {
            return db().scalar(QStringLiteral("SELECT COUNT(*) FROM WYZJ z WHERE z.ZJ_ID = ? AND ") + c, QVariantList{id} + moments).toInt() == 1;
        };
        QCOMPARE(holdsWith(setWithin(Mark::Collected, QStringLiteral("z")), {from, to}), within);
        QCOMPARE(holdsWith(setSince(Mark::Collected, QStringLiteral("z")), {from}), since);
        QCOMPARE(holdsWith(setBefore(Mark::Collected, QStringLiteral("z")), {from}), before);
        db().execute(QStringLiteral("DELETE FROM WYZJ WHERE ZJ_ID = ?"), {id});
    }

    // The look-back tests a report by months reads through the column's month key.
    void lookBackByMonth_data()
    {
        QTest::addColumn<QVariant>("collected");
        QTest::addColumn<bool>("hadByMonth");
        QTest::addColumn<bool>("lackedAtMonth");
        QTest::addColumn<bool>("lackedBeforeMonth");
        // Without a date the row lacks the mark at any month, so both "lacked" forms must accept
        // NULL as well as a later month.
        QTest::newRow("never collected") << QVariant(QMetaType(QMetaType::QDateTime)) << false << true << true;
        QTest::newRow("collected the month before") << dateTimeParam(QDateTime(QDate(2024, 2, 29), QTime(23, 0))) << true << false << false;
        // A collection on 31 March counts as had by March, yet was still lacking before March.
        // This row tells lackedBefore() from lackedAt().
        QTest::newRow("collected within the month") << day(31) << true << false << true;
        QTest::newRow("collected the month after") << dateTimeParam(QDateTime(QDate(2024, 4, 1), QTime(0, 0))) << false << true << true;
    }

    void lookBackByMonth()
    {
        QFETCH(QVariant, collected);
        QFETCH(bool, hadByMonth);
        QFETCH(bool, lackedAtMonth);
        QFETCH(bool, lackedBeforeMonth);
        const qint64 id = db().insert(QStringLiteral("INSERT INTO WYZJ (ZJ_LX, ZJ_CNY, ZJ_SKRQ) VALUES ('01', '202403', ?)"), {collected},
                                      QStringLiteral("ZJ_ID"));
        const QString key = db().dialect().monthKey(QStringLiteral("w.ZJ_SKRQ"));
        // Binds exactly two values, the ID and the month 202403, so a condition passed in must
        // contain one question mark.
        auto holdsIn = [&](const QString& c) {
            return db().scalar(QStringLiteral("SELECT COUNT(*) FROM WYZJ w WHERE w.ZJ_ID = ? AND ") + c, {id, QStringLiteral("202403")}).toInt() ==
                   1;
        };
        // The month goes in as the text "?", a placeholder inside the condition; holdsIn()
        // supplies its value.
        QCOMPARE(holdsIn(hadBy(Mark::Collected, QStringLiteral("w"), key, QStringLiteral("?"))), hadByMonth);
        QCOMPARE(holdsIn(lackedAt(Mark::Collected, QStringLiteral("w"), key, QStringLiteral("?"))), lackedAtMonth);
        QCOMPARE(holdsIn(lackedBefore(Mark::Collected, QStringLiteral("w"), key, QStringLiteral("?"))), lackedBeforeMonth);
        db().execute(QStringLiteral("DELETE FROM WYZJ WHERE ZJ_ID = ?"), {id});
    }

    // The month forms of a row added afterwards: added in the month, and not added after it.
    void addedLaterByMonth_data()
    {
        QTest::addColumn<QVariant>("added");
        QTest::addColumn<bool>("setInMonth");
        QTest::addColumn<bool>("notSetAfterMonth");
        // A row without the date is not set in the month, but it is not set after it either, so
        // notSetAfter() must let NULL through.
        QTest::newRow("never added later") << QVariant(QMetaType(QMetaType::QDateTime)) << false << true;
        QTest::newRow("added the month before") << dateTimeParam(QDateTime(QDate(2024, 2, 29), QTime(23, 0))) << false << true;
        QTest::newRow("added within the month") << day(31) << true << true;
        // Midnight of 1 April already belongs to the next month, so both forms turn false.
        QTest::newRow("added the month after") << dateTimeParam(QDateTime(QDate(2024, 4, 1), QTime(0, 0))) << false << false;
    }

    void addedLaterByMonth()
    {
        QFETCH(QVariant, added);
        QFETCH(bool, setInMonth);
        QFETCH(bool, notSetAfterMonth);
        const qint64 id = db().insert(QStringLiteral("INSERT INTO WYZJ (ZJ_LX, ZJ_CNY, ZJ_Bdrq) VALUES ('01', '202403', ?)"), {added},
                                      QStringLiteral("ZJ_ID"));
        const QString key = db().dialect().monthKey(QStringLiteral("w.ZJ_Bdrq"));
        auto holdsIn = [&](const QString& c) {
            return db().scalar(QStringLiteral("SELECT COUNT(*) FROM WYZJ w WHERE w.ZJ_ID = ? AND ") + c, {id, QStringLiteral("202403")}).toInt() ==
                   1;
        };
        QCOMPARE(holdsIn(setAt(Mark::AddedLater, QStringLiteral("w"), key, QStringLiteral("?"))), setInMonth);
        QCOMPARE(holdsIn(notSetAfter(Mark::AddedLater, QStringLiteral("w"), key, QStringLiteral("?"))), notSetAfterMonth);
        db().execute(QStringLiteral("DELETE FROM WYZJ WHERE ZJ_ID = ?"), {id});
    }
};

// Expands to this program's main(). The moc output is included after it because the Q_OBJECT class
// is defined in a .cpp and the generated code needs the full class.
QTEST_MAIN(TestReceivableState)
#include "tst_receivablestate.moc"
