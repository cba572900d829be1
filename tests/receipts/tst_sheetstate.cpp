// The sheet states the vouchers and the statistics read: the voucher columns as the
// voucher draft holds them, the internal exchange told from the exchange for invoices,
// and the receipt handed out in exchange for another. SQL and predicate over one row
// read back through the header's own column list.
#include <QtTest/QtTest>

#include <QSqlQuery>

#include <algorithm>

#include "common/db.h"
#include "common/text.h"
#include "receipts/sheetstate.h"
#include "support/testdb.h"

using namespace receipts;

namespace {

// Midnight at the start of the given day in May 2024, in the form the database parameters take.
QVariant may(int d)
{
    return dateTimeParam(QDateTime(QDate(2024, 5, d), QTime(0, 0)));
}

// Book and number of the sheet whose state is examined; in exchangedFor() they identify the other
// sheet instead.
const QString kBook = QStringLiteral("RK0001");
const QString kNumber = QStringLiteral("00000012");

// The names are what the data rows list as expected. A state is checked only if it has an entry
// here, and expected states must follow this order because they are compared unsorted.
const struct {
    SheetState state;
    const char* name;
} kStates[] = {
    {SheetState::VoucherPending, "pending"},
    {SheetState::ExchangeBooked, "exchangeBooked"},
};

const struct {
    SheetMark mark;
    const char* name;
} kMarks[] = {
    {SheetMark::Exchanged, "exchanged"},
    {SheetMark::ExchangedInternally, "internally"},
    {SheetMark::Replacement, "replacement"},
    {SheetMark::CollectionVoucher, "collectionVoucher"},
};

// Names and values are collected in one pass over the map, so each placeholder lines up with its
// column. The column names go into the SQL text itself while the values are bound, so only literal
// names belong in the map. Returns the new row's ID.
qint64 insertSheet(Db& db, const QVariantMap& columns)
{
    QStringList names;
    QVariantList binds;
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        names << it.key();
        binds << it.value();
    }
    return db.insert(QStringLiteral("INSERT INTO 票据 (%1) VALUES (%2)").arg(names.join(QLatin1Char(',')), bindMarks(int(names.size()))),
                     binds, QStringLiteral("ID"));
}

} // namespace

class TestSheetState : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;
    Db& db() { return Db::shared(); }

    // The condition is appended right after AND and must therefore stand as a single operand, with
    // its columns qualified by p. The ID selects one row, so the count is 1 or 0.
    bool holds(const QString& condition, qint64 id)
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM 票据 p WHERE p.ID = ? AND ") + condition, {id}).toInt() == 1;
    }

private slots:
    // Starts without demo data; some tests empty the whole table before inserting their own rows.
    void initTestCase() { m_db = std::make_unique<TestDb>(/*withDemo=*/false); }
    void cleanupTestCase() { m_db.reset(); }

    // The dated windows as the income draft and the searches bind them: days as the first
    // moments, a stored time of day inside its day, the second moment left out, an unset
    // mark outside every window but "not set before".
    void datedWindows_data()
    {
        QTest::addColumn<QVariant>("collected");
        QTest::addColumn<bool>("within");
        QTest::addColumn<bool>("before");
        QTest::addColumn<bool>("lackedBefore");
        // Adds half an hour to the given hour, so at(9, 23) is 23:30 on 9 May, still inside, and
        // at(10, 0) is 00:30 on 10 May, already outside.
        const auto at = [](int day, int hour) { return dateTimeParam(QDateTime(QDate(2024, 5, day), QTime(hour, 30))); };
        // A null that still has the date-time type, so it can be bound like the other values.
        QTest::newRow("not collected") << QVariant(QMetaType(QMetaType::QDateTime)) << false << false << true;
        QTest::newRow("the first day, with a time") << at(3, 15) << true << false << true;
        QTest::newRow("the day before") << at(2, 23) << false << true << false;
        QTest::newRow("the last day in") << at(9, 23) << true << false << true;
        QTest::newRow("the second day: out") << at(10, 0) << false << false << true;
    }

    void datedWindows()
    {
        QFETCH(QVariant, collected);
        QFETCH(bool, within);
        QFETCH(bool, before);
        QFETCH(bool, lackedBefore);
        const qint64 id = insertSheet(db(), {{"入库单编号", "WD0001"}, {"票据编号", "00009901"}, {"收款日期", collected}});
        const QVariant from = dateParam(QDate(2024, 5, 3)), to = dateParam(QDate(2024, 5, 10));
        // The moments are bound after the ID, matching the order of the placeholders: two for the
        // window, one for the other conditions.
        const auto holdsWith = [&](const QString& c, const QVariantList& moments) {
            return db().scalar(QStringLiteral("SELECT COUNT(*) FROM 票据 p WHERE p.ID = ? AND ") + c, QVariantList{id} + moments).toInt() == 1;
        };
        QCOMPARE(holdsWith(setWithin(SheetMark::Collected, QStringLiteral("p")), {from, to}), within);
        QCOMPARE(holdsWith(setBefore(SheetMark::Collected, QStringLiteral("p")), {from}), before);
        // The qualifier is needed because the local bool of the same name hides the function.
        QCOMPARE(holdsWith(receipts::lackedBefore(SheetMark::Collected, QStringLiteral("p")), {from}), lackedBefore);
        // Removes the row so that the next case can insert the same book and number.
        db().execute(QStringLiteral("DELETE FROM 票据 WHERE ID = ?"), {id});
    }

    void voucherStates_data()
    {
        QTest::addColumn<QVariantMap>("columns");
        QTest::addColumn<QStringList>("states");
        QTest::addColumn<QStringList>("marks");
        const QVariantMap issued{{"开票日期", may(3)}, {"收款日期", may(3)}};
        // Works on a copy of the issued sheet and replaces columns that are already set, so each
        // case states only what differs.
        auto with = [&](QVariantMap more) {
            QVariantMap m = issued;
            m.insert(more);
            return m;
        };
        const QVariantMap booked{{"收款凭证编号", "SK-1"}, {"税额凭证编号", "SK-1"}};
        QTest::newRow("collected, nothing booked") << issued << QStringList{"pending"} << QStringList{};
        // Both movements have to be booked: with the tax number missing, the sheet stays pending
        // although it has its collection voucher.
        QTest::newRow("collection booked, tax not")
            << with({{"收款凭证编号", "SK-1"}}) << QStringList{"pending"} << QStringList{"collectionVoucher"};
        QTest::newRow("collection and tax booked") << with(booked) << QStringList{} << QStringList{"collectionVoucher"};
        // Null and empty differ here. An empty number ends the pending state like a real one, but
        // it does not count as having a collection voucher.
        QTest::newRow("an empty number holds the movement as booked")
            << with({{"收款凭证编号", ""}, {"税额凭证编号", ""}}) << QStringList{} << QStringList{};
        // A refund is a further movement, so a sheet that was fully booked becomes pending again
        // until the refund has its own number. The row added to the table holds a copy, so
        // changing the map afterwards does not affect it.
        QVariantMap refunded = with(booked);
        refunded.insert("退票日期", may(5));
        QTest::newRow("refunded, the refund unbooked") << refunded << QStringList{"pending"} << QStringList{"collectionVoucher"};
        refunded.insert("退票凭证编号", "TP-1");
        QTest::newRow("refund booked") << refunded << QStringList{} << QStringList{"collectionVoucher"};
        QVariantMap exchanged = with(booked);
        exchanged.insert({{"内换日期", may(6)}, {"内换票据编号", "00000007"}});
        QTest::newRow("exchanged internally, the exchange unbooked")
            << exchanged << QStringList{"pending"} << QStringList{"collectionVoucher", "exchanged", "internally"};
        // Booking the exchange ends the pending state and starts the booked one; the two never
        // apply together in these cases.
        exchanged.insert("内换凭证编号", "NH-1");
        QTest::newRow("exchange booked in full")
            << exchanged << QStringList{"exchangeBooked"} << QStringList{"collectionVoucher", "exchanged", "internally"};
        // The exchange date alone makes a sheet exchanged. Without a new number it is not an
        // internal exchange.
        QTest::newRow("exchanged for invoices: no new number")
            << with({{"内换日期", may(6)}, {"内换票据编号", ""}}) << QStringList{"pending"} << QStringList{"exchanged"};
        // The collection is unbooked here too, but a voided sheet has nothing left to book.
        QTest::newRow("voided, nothing booked") << with({{"作废日期", may(4)}}) << QStringList{} << QStringList{};
        QTest::newRow("a replacement") << with({{"被换票入库单编号", kBook}, {"被换票票据编号", "00000009"}}) << QStringList{"pending"}
                                       << QStringList{"replacement"};
    }

    void voucherStates()
    {
        QFETCH(QVariantMap, columns);
        QFETCH(QStringList, states);
        QFETCH(QStringList, marks);
        db().execute(QStringLiteral("DELETE FROM 票据"));
        columns.insert({{"入库单编号", kBook}, {"票据编号", kNumber}});
        const qint64 id = insertSheet(db(), columns);
        // Reads the row through the header's own column list, starting at position 0, so the list
        // and sheetRowAt() must agree on the order of columns.
        QSqlQuery q = db().exec(
            QStringLiteral("SELECT ") + sheetRowColumns(QStringLiteral("p")) + QStringLiteral(" FROM 票据 p WHERE p.ID = ?"), {id});
        QVERIFY(q.next());
        const SheetRow row = sheetRowAt(q, 0);

        // Three ways to the same answer: SQL with a table alias, the predicate on the row read
        // back, and SQL without an alias.
        QStringList bySql, byPredicate, bare;
        for (const auto& s : kStates) {
            if (holds(condition(s.state, QStringLiteral("p")), id)) bySql << QString::fromUtf8(s.name);
            if (is(row, s.state)) byPredicate << QString::fromUtf8(s.name);
            if (db().scalar(QStringLiteral("SELECT COUNT(*) FROM 票据 WHERE ID = ? AND ") + condition(s.state), {id}).toInt() == 1)
                bare << QString::fromUtf8(s.name);
        }
        QCOMPARE(bySql, states);
        QCOMPARE(byPredicate, states);
        QCOMPARE(bare, states);

        QStringList marked;
        for (const auto& m : kMarks) {
            // The predicate's answer is the reference: SQL "has" must equal it and SQL "lacks"
            // must be its exact opposite, also where the columns are null.
            const bool set = has(row, m.mark);
            QCOMPARE(holds(has(m.mark, QStringLiteral("p")), id), set);
            QCOMPARE(holds(lacks(m.mark, QStringLiteral("p")), id), !set);
            if (set) marked << QString::fromUtf8(m.name);
        }
        // Marks are found in the order of kMarks, while the data rows list them differently, so
        // both sides are sorted first.
        std::sort(marked.begin(), marked.end());
        std::sort(marks.begin(), marks.end());
        QCOMPARE(marked, marks);
        // The voucher links have no expected values of their own; SQL and predicate only have to
        // agree, with "unlinked" as the strict opposite.
        for (VoucherLink v : {VoucherLink::Collection, VoucherLink::Tax, VoucherLink::Refund, VoucherLink::Exchange}) {
            QCOMPARE(holds(linked(v, QStringLiteral("p")), id), linked(row, v));
            QCOMPARE(holds(unlinked(v, QStringLiteral("p")), id), !linked(row, v));
        }
    }

    // A receipt of book FP01, number 00000007, department 0101, and the sheet it may have
    // been handed out for.
    void exchangedFor_data()
    {
        QTest::addColumn<QVariantMap>("other");
        QTest::addColumn<bool>("handedOut");
        // Matches the receipt in department and number but names no book. Each case adds or
        // changes what decides the match, and only the one with book FP01 fulfils every condition.
        const QVariantMap internal{{"开票部门编号", "0101"}, {"内换日期", may(6)}, {"内换票据编号", "00000007"}};
        auto with = [&](QVariantMap more) {
            QVariantMap m = internal;
            m.insert(more);
            return m;
        };
        QTest::newRow("exchanged internally for this book") << with({{"对应调换票据入库单", "FP01"}}) << true;
        // Numbers repeat in every book: an exchange stored without the new document's book
        // names no receipt, so none is left out by the number alone.
        QTest::newRow("no book recorded: no receipt named") << internal << false;
        QTest::newRow("an empty book: no receipt named") << with({{"对应调换票据入库单", ""}}) << false;
        QTest::newRow("another book of the same number") << with({{"对应调换票据入库单", "FP02"}}) << false;
        QTest::newRow("another department") << with({{"开票部门编号", "0102"}}) << false;
        QTest::newRow("exchanged for invoices: no new number") << with({{"内换票据编号", ""}}) << false;
        // Department and number match here, but an exchange without its date does not count.
        QTest::newRow("a new number without the exchange day") << with({{"内换日期", QVariant(QMetaType(QMetaType::QDateTime))}}) << false;
        QTest::newRow("another number") << with({{"内换票据编号", "00000008"}}) << false;
    }

    void exchangedFor()
    {
        QFETCH(QVariantMap, other);
        QFETCH(bool, handedOut);
        db().execute(QStringLiteral("DELETE FROM 票据"));
        const qint64 id = insertSheet(db(), {{"入库单编号", "FP01"}, {"票据编号", "00000007"}, {"开票部门编号", "0101"}});
        // Gives the second sheet its own book and number, so it is found through its exchange
        // columns and not by being the receipt itself.
        other.insert({{"入库单编号", kBook}, {"票据编号", kNumber}});
        insertSheet(db(), other);
        // The receipt is the row under alias p; the second alias, x, is for the sheet searched
        // inside the condition and must differ from it.
        QCOMPARE(holds(receipts::exchangedFor(QStringLiteral("p"), QStringLiteral("x")), id), handedOut);
    }
};

QTEST_MAIN(TestSheetState)
#include "tst_sheetstate.moc"
