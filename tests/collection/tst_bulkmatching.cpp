// Bulk collection rules: the payment matched to the listed receivables in each mode,
// the positions that take rounding rests, the split of the line's tax and the
// receivable writes that follow.
#include <QtTest>

#include "collection/bulkmatching.h"
#include "collection/frontdesk.h"

using namespace collection;

namespace {

Decimal D(const QString& s)
{
    return Decimal::fromText(s);
}

// Rows with amounts, months and ticks ("1" ticked), keys 1, 2, 3, ...
QList<ListedReceivable> rowsOf(const QStringList& amounts, const QStringList& months, const QString& ticks)
{
    // The ids are 1-based positions, so the expected lists can name rows as "1", "2", "3". All
    // rows share one item code and carry no contract, customer or household; a test that needs
    // those sets them itself.
    QList<ListedReceivable> out;
    for (int i = 0; i < amounts.size(); ++i) {
        ListedReceivable r;
        r.id = i + 1;
        r.amount = D(amounts.at(i));
        // A month list shorter than the amounts, or an empty one, puts the remaining rows in
        // 202401, so cases that do not care about months simply pass none.
        r.month = months.value(i, QStringLiteral("202401"));
        // Rows beyond the end of the tick string count as ticked. The length test has to come
        // first, since it keeps at() from reading past the end.
        r.ticked = i >= ticks.size() || ticks.at(i) == QLatin1Char('1');
        r.itemCode = QStringLiteral("04");
        out << r;
    }
    return out;
}

// Writes amounts with two fixed decimals, so "10" and "10.00" compare equal and a failing
// comparison prints readable text.
QStringList texts(const QList<Decimal>& v)
{
    QStringList out;
    for (Decimal d : v) out << d.toString(2);
    return out;
}

} // namespace

// The tests follow the path of a booking: matchPayment picks the rows and their adjustments,
// splitTax fills tax and income into those rows, and receivableWrites turns them into updates and
// added rows. The data tables pass modes as plain numbers cast to BulkMode: 1 as listed, 3
// automatic, 20 proportional, 21 the whole difference on one row.
class TestBulkMatching : public QObject {
    Q_OBJECT

private slots:
    // Each row is one run of matching(). Values must be streamed in the order of the columns and
    // with their exact types, which is why empty months are written as QStringList(); a plain
    // literal arrives as a QString.
    void matching_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("payment");
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<QStringList>("months");
        QTest::addColumn<QString>("ticks");
        QTest::addColumn<QStringList>("ids");         // matched receivables in order
        QTest::addColumn<QStringList>("matched");     // their own rows' amounts
        QTest::addColumn<QStringList>("adjustments"); // corrections or open rests
        QTest::addColumn<int>("partial");             // index of the partly covered one, -1 none

        const QStringList thirds{"33.33", "33.33", "33.33"};
        const QStringList fifty{"50.00", "30.00", "20.00"};
        // The three rows add up to 99.99. Each share of 100.00 rounds to 33.33, and the cent left
        // over goes to index 0, the correction position for three rows.
        QTest::newRow("proportional: 0.01 rest on the first")
            << 20 << "100.00" << thirds << QStringList() << "111" << QStringList{"1", "2", "3"} << thirds
            << QStringList{"0.01", "0.00", "0.00"} << -1;
        // The payment is 90 of 100, so the shares are 45, 27 and 18; the adjustments are those
        // shares less the rows' own amounts.
        QTest::newRow("proportional: 90 over 50/30/20") << 20 << "90.00" << fifty << QStringList() << "111" << QStringList{"1", "2", "3"}
                                                        << fifty << QStringList{"-5.00", "-3.00", "-2.00"} << -1;
        QTest::newRow("proportional: equal totals, no correction")
            << 20 << "100.00" << fifty << QStringList() << "111" << QStringList{"1", "2", "3"} << fifty
            << QStringList{"0.00", "0.00", "0.00"} << -1;
        QTest::newRow("proportional: four rows, rest on the second")
            << 20 << "100.00" << QStringList{"33.33", "33.33", "33.33", "0.01"} << QStringList() << "1111"
            << QStringList{"1", "2", "3", "4"} << QStringList{"33.33", "33.33", "33.33", "0.01"}
            << QStringList{"0.00", "0.00", "0.00", "0.00"} << -1;
        // The difference is 90 - 100 = -10 and is not spread: it stays in one piece at the
        // correction position.
        QTest::newRow("one row: the whole difference on the first")
            << 21 << "90.00" << fifty << QStringList() << "111" << QStringList{"1", "2", "3"} << fifty
            << QStringList{"-10.00", "0.00", "0.00"} << -1;
        // With four rows the correction position moves to index 1, so the 110 - 100 = 10 lands on
        // the second row.
        QTest::newRow("one row: four rows, on the second")
            << 21 << "110.00" << QStringList{"25.00", "25.00", "25.00", "25.00"} << QStringList() << "1111"
            << QStringList{"1", "2", "3", "4"} << QStringList{"25.00", "25.00", "25.00", "25.00"}
            << QStringList{"0.00", "10.00", "0.00", "0.00"} << -1;
        QTest::newRow("as listed: ticked rows only") << 1 << "80.00" << fifty << QStringList() << "110" << QStringList{"1", "2"}
                                                     << QStringList{"50.00", "30.00"} << QStringList{"0.00", "0.00"} << -1;

        const QStringList amounts3{"60.00", "40.00", "30.00"};
        const QStringList months3{"202401", "202402", "202402"};
        // No row is ticked, yet two are matched: this mode goes by month and amount and ignores
        // the ticks. 60 + 40 uses up the payment, so the third row does not appear in the result
        // at all.
        QTest::newRow("automatic: 100 ends on a whole receivable") << 3 << "100.00" << amounts3 << months3 << "000" << QStringList{"1", "2"}
                                                                   << QStringList{"60.00", "40.00"} << QStringList{"0.00", "0.00"} << -1;
        // After 60 + 40 only 10 is left for the row of 30. Its matched amount becomes 10, and its
        // adjustment holds the 20 still open rather than a correction.
        QTest::newRow("automatic: 110 splits the 30")
            << 3 << "110.00" << amounts3 << months3 << "111" << QStringList{"1", "2", "3"} << QStringList{"60.00", "40.00", "10.00"}
            << QStringList{"0.00", "0.00", "20.00"} << 2;
        // A payment equal to the list total is the upper limit that is still accepted; only the
        // second row is ticked, but all three are taken.
        QTest::newRow("automatic: the list total takes every row")
            << 3 << "130.00" << amounts3 << months3 << "010" << QStringList{"1", "2", "3"} << amounts3
            << QStringList{"0.00", "0.00", "0.00"} << -1;
        // Months grouped by first occurrence: a later month listed first is still taken after the earlier one.
        QTest::newRow("automatic: oldest month first whatever the list order")
            << 3 << "70.00" << QStringList{"40.00", "60.00", "50.00"} << QStringList{"202403", "202401", "202402"} << "111"
            << QStringList{"2", "3"} << QStringList{"60.00", "10.00"} << QStringList{"0.00", "40.00"} << 1;
    }
    void matching()
    {
        QFETCH(int, mode);
        QFETCH(QString, payment);
        QFETCH(QStringList, amounts);
        QFETCH(QStringList, months);
        QFETCH(QString, ticks);
        QFETCH(QStringList, ids);
        QFETCH(QStringList, matched);
        QFETCH(QStringList, adjustments);
        QFETCH(int, partial);
        const QList<ListedReceivable> list = rowsOf(amounts, months, ticks);
        // matchPayment takes the ticked total as an argument of its own, so it is added up here
        // from the same ticks the rows carry.
        Decimal ticked;
        for (const ListedReceivable& r : list)
            if (r.ticked) ticked += r.amount;
        const MatchResult m = matchPayment(list, BulkMode(mode), D(payment), ticked);
        // A refusal ends the run here and prints its text, before the rows are looked at.
        QVERIFY2(m.ok(), qPrintable(m.refusal));
        QStringList gotIds;
        QList<Decimal> gotMatched, gotAdjustments;
        int gotPartial = -1;
        Decimal collected;
        for (int i = 0; i < m.rows.size(); ++i) {
            const MatchedReceivable& r = m.rows.at(i);
            gotIds << QString::number(r.row.id);
            gotMatched << r.matched;
            gotAdjustments << r.adjustment;
            if (r.partial) gotPartial = i;
            // The adjustment has two meanings. On a fully matched row it is a correction and part
            // of the money taken, as in 50 - 5 = 45; on a partly covered row it is the rest still
            // owed and must stay out. For the payment of 110 that gives 60 + 40 + 10, without the
            // open 20.
            collected += r.partial ? r.matched : r.matched + r.adjustment;
        }
        QCOMPARE(gotIds, ids);
        QCOMPARE(texts(gotMatched), matched);
        QCOMPARE(texts(gotAdjustments), adjustments);
        QCOMPARE(gotPartial, partial);
        // Whatever the mode, what is collected is the payment (as listed: the ticked total).
        QCOMPARE(collected, mode == 1 ? ticked : D(payment));
    }

    void emptyMatchIsRefused_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("ticks");
        QTest::addColumn<QString>("payment");
        QTest::addColumn<QString>("tickedTotal");
        QTest::newRow("as listed, nothing ticked") << 1 << "00"
                                                   << "0.00"
                                                   << "0.00";
        QTest::newRow("proportional, nothing ticked") << 20 << "00"
                                                      << "50.00"
                                                      << "0.00";
        // Both rows are ticked, but 10 and -10 cancel out, so there is no total to take
        // proportional shares of.
        QTest::newRow("proportional, ticked total 0") << 20 << "11"
                                                      << "50.00"
                                                      << "0.00";
        QTest::newRow("one row, nothing ticked") << 21 << "00"
                                                 << "50.00"
                                                 << "0.00";
        // The list total is 0 as well, so the payment does not exceed it; a payment of nothing is
        // still refused.
        QTest::newRow("automatic, no payment") << 3 << "11"
                                               << "0.00"
                                               << "0.00";
        // Payment and ticked total are both above zero here, which leaves the mode itself as the
        // ground for refusal.
        QTest::newRow("no mode") << 0 << "11"
                                 << "10.00"
                                 << "10.00";
    }
    void emptyMatchIsRefused()
    {
        QFETCH(int, mode);
        QFETCH(QString, ticks);
        QFETCH(QString, payment);
        QFETCH(QString, tickedTotal);
        // Two receivables that cancel out (a credit) tick to a total of 0.
        const MatchResult m = matchPayment(rowsOf({"10.00", "-10.00"}, {}, ticks), BulkMode(mode), D(payment), D(tickedTotal));
        // A refusal must come with no rows, so that a caller passing them on writes nothing;
        // receivableWrites has to accept the empty list.
        QVERIFY(!m.ok());
        QVERIFY(m.rows.isEmpty());
        QVERIFY(receivableWrites(m.rows).isEmpty());
    }

    void automaticRefusesAListBelowThePayment()
    {
        // One cent above the list total of 100.00 is enough for the refusal, and its text must be
        // the shared message.
        const MatchResult m =
            matchPayment(rowsOf({"60.00", "40.00"}, {"202401", "202402"}, "11"), BulkMode::Automatic, D("100.01"), D("100"));
        QCOMPARE(m.refusal, listBelowPaymentMessage());
    }

    void remainderPositions()
    {
        // Both tables hold 0-based positions for 1 to 8 rows. The two rules differ from three rows
        // on: with three, a correction goes to index 0 and a tax remainder to index 1. A position
        // must stay below the row count, as it is used to index the rows.
        const int correction[] = {0, 0, 0, 1, 1, 1, 2, 2};
        const int tax[] = {0, 0, 1, 2, 2, 2, 3, 4};
        for (int n = 1; n <= 8; ++n) {
            QCOMPARE(correctionPosition(n), correction[n - 1]);
            QCOMPARE(taxRemainderPosition(n), tax[n - 1]);
        }
    }

    void taxSplit_data()
    {
        QTest::addColumn<QStringList>("matched");
        QTest::addColumn<QStringList>("adjustments");
        QTest::addColumn<int>("partial");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("lineTax");
        QTest::addColumn<QStringList>("taxes");
        QTest::addColumn<QStringList>("incomes");
        // Amounts include tax: 10 × 0.06 / 1.06 gives 0.57 and an income of 9.43. The incomes must
        // add up to 30 - 1.70 = 28.30, but three times 9.43 is 28.29, so the second income takes
        // the missing cent while the taxes stay at 0.57.
        QTest::newRow("three tens, remainder on the second")
            << QStringList{"10", "10", "10"} << QStringList{"0", "0", "0"} << -1 << "0.06"
            << "1.70" << QStringList{"0.57", "0.57", "0.57"} << QStringList{"9.43", "9.44", "9.43"};
        // The tax is worked out on 50 - 5 = 45, which gives 2.55. The income is the matched 50
        // less that tax, without the correction.
        QTest::newRow("correction taxed on its receivable") << QStringList{"50"} << QStringList{"-5"} << -1 << "0.06"
                                                            << "2.55" << QStringList{"2.55"} << QStringList{"47.45"};
        // The open 20 is not taxed; 0.57 is the tax contained in the 10 that was covered.
        QTest::newRow("partly covered: the covered part only") << QStringList{"10"} << QStringList{"20"} << 0 << "0.06"
                                                               << "0.57" << QStringList{"0.57"} << QStringList{"9.43"};
        // 1015 × 0.015 / 1.015 is exactly 15.00. A rate rounded to 0.02 would give 19.90.
        QTest::newRow("one and a half percent kept exact") << QStringList{"1015"} << QStringList{"0"} << -1 << "0.015"
                                                           << "15.00" << QStringList{"15.00"} << QStringList{"1000.00"};
        // The incomes must reach 20 - 1.13 = 18.87, one cent more than twice 9.43; with two rows
        // the remainder position is index 0.
        QTest::newRow("two rows, remainder on the first") << QStringList{"10", "10"} << QStringList{"0", "0"} << -1 << "0.06"
                                                          << "1.13" << QStringList{"0.57", "0.57"} << QStringList{"9.44", "9.43"};
    }
    void taxSplit()
    {
        QFETCH(QStringList, matched);
        QFETCH(QStringList, adjustments);
        QFETCH(int, partial);
        QFETCH(QString, rate);
        QFETCH(QString, lineTax);
        QFETCH(QStringList, taxes);
        QFETCH(QStringList, incomes);
        QList<MatchedReceivable> rows;
        for (int i = 0; i < matched.size(); ++i) {
            MatchedReceivable m;
            m.row.id = i + 1;
            m.matched = D(matched.at(i));
            m.adjustment = D(adjustments.at(i));
            // A partial of -1 equals no index, so no row is then partly covered.
            m.partial = i == partial;
            rows << m;
        }
        // Works in place: tax and income are read back from the same rows afterwards.
        splitTax(rows, D(lineTax), D(rate));
        QList<Decimal> gotTaxes, gotIncomes;
        for (const MatchedReceivable& m : rows) {
            gotTaxes << m.tax;
            gotIncomes << m.income;
        }
        QCOMPARE(texts(gotTaxes), taxes);
        QCOMPARE(texts(gotIncomes), incomes);
    }

    void lineOfTheTickedTotal_data()
    {
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("rateText");
        QTest::addColumn<QString>("tax");
        QTest::addColumn<QString>("income");
        // The total includes the tax: 1060 × 0.06 / 1.06 = 60, leaving 1000 as income.
        QTest::newRow("six percent") << "1060"
                                     << "6"
                                     << "0.06"
                                     << "60.00"
                                     << "1000.00";
        // Two decimals, more where two would show another rate than the line carries.
        QTest::newRow("one and a half percent") << "1015"
                                                << "1.5"
                                                << "0.015"
                                                << "15.00"
                                                << "1000.00";
        // An empty percent stands for a fee item without a tax setting: rate and tax are 0 and the
        // whole total is income.
        QTest::newRow("no setting") << "1015"
                                    << ""
                                    << "0.00"
                                    << "0.00"
                                    << "1015.00";
    }
    void lineOfTheTickedTotal()
    {
        QFETCH(QString, total);
        QFETCH(QString, percent);
        QFETCH(QString, rateText);
        QFETCH(QString, tax);
        QFETCH(QString, income);
        FeeItemTax t;
        t.code = QStringLiteral("04");
        t.name = QStringLiteral("物业 管理费");
        t.ratePercent = D(percent);
        // The setting is passed as a pointer, and null means there is none; the code and name are
        // therefore handed over separately.
        const receipts::ReceiptLine l = bulkLine(t.code, t.name, D(total), percent.isEmpty() ? nullptr : &t);
        QCOMPARE(l.项目, QStringLiteral("物业 管理费")); // the whole name, blanks and all
        // The qualifier is needed because the fetched local rateText hides the function of the
        // same name.
        QCOMPARE(collection::rateText(l.税率), rateText);
        QCOMPARE(l.税额.toString(2), tax);
        QCOMPARE(incomeOf(l).toString(2), income);
        // The line is one unit priced at the whole total, so price and amount agree.
        QCOMPARE(l.单价, D(total));
        QCOMPARE(l.数量, Decimal(1));
        QCOMPARE(l.金额, D(total).round(2));
        QVERIFY(!l.非日常);
    }

    void writesCarryEveryPayerKey()
    {
        QList<ListedReceivable> list = rowsOf({"60.00", "40.00", "30.00"}, {"202401", "202402", "202402"}, "111");
        // rowsOf leaves these keys unset; they are filled in here so that their copies on the
        // added row can be checked.
        for (ListedReceivable& r : list) {
            r.contractNo = QStringLiteral("HT32-0001");
            r.customerNo = QStringLiteral("KH0001");
            r.householdId = 7;
            r.nature = QStringLiteral("01");
        }
        // 110 against 60, 40 and 30 covers the last row with 10 and leaves 20 open, the one case
        // in this test that calls for a new receivable.
        MatchResult m = matchPayment(list, BulkMode::Automatic, D("110"), D("130"));
        splitTax(m.rows, Decimal(), Decimal());
        const ReceivableWrites w = receivableWrites(m.rows);
        QCOMPARE(w.updates.size(), 3);
        // The update carries both the 10 now collected and the 30 the row was listed with; the
        // added row below takes the difference of 20, so no part of the debt is lost.
        QCOMPARE(w.updates.at(2).amount, D("10"));
        QCOMPARE(w.updates.at(2).listed, D("30"));
        QCOMPARE(w.added.size(), 1);
        const AddedReceivable& a = w.added.first();
        QCOMPARE(a.amount, D("20"));
        // The open rest is still owed, so it is not marked as collected and has no income yet.
        QVERIFY(!a.collected);
        QCOMPARE(a.income, Decimal());
        QCOMPARE(a.of.contractNo, QStringLiteral("HT32-0001"));
        QCOMPARE(a.of.customerNo, QStringLiteral("KH0001"));
        QCOMPARE(a.of.householdId, qint64(7));
        QCOMPARE(a.of.nature, QStringLiteral("01"));
        // The rest keeps the month of the receivable it was split from, which matters because
        // automatic matching takes the oldest month first.
        QCOMPARE(a.of.month, QStringLiteral("202402"));

        // Mode 1 never adds a row.
        const MatchResult listed = matchPayment(list, BulkMode::AsListed, D("130"), D("130"));
        QVERIFY(receivableWrites(listed.rows).added.isEmpty());
    }
};

// Runs without an application object, which is enough for rules on plain values; a test needing
// widgets or an event loop could not live here.
QTEST_APPLESS_MAIN(TestBulkMatching)
#include "tst_bulkmatching.moc"
