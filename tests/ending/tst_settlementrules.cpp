// The figures of an early settlement without a database: period amounts and units,
// the amount due against what was collected, the commission rule, the write-back of
// one row (S1, S2 and the remainder), the hand edit of an amount and the claim texts.
#include <QtTest/QtTest>

#include "ending/settlementrules.h"
#include "ending/settlementsheet.h"

using namespace ending::settlement;

// Checks the settlement rules as pure functions and the worksheet as a small state machine, using
// amounts that can be worked out by hand. Small builders turn literals into fee periods,
// receivables and figures; the rule functions turn those into differences, and a worksheet turns
// each difference into a row plus a receipt or refund line. Each test builds its own data, so the
// order of the tests does not matter. The metatype declaration lets a fee period travel through
// QTest data columns, which store values as QVariant.
Q_DECLARE_METATYPE(contracts::FeePeriod)

namespace {

// Prices come as text so that 2.5 goes into Decimal without passing through a double. The
// rent-free figure is stored as text because the field itself is text, which rentFreeField covers.
// billingDayStored is left at its default, so a case without a stored billing day has to clear it
// itself.
contracts::FeePeriod terms(QDate start, QDate end, bool byDay, bool byArea, const char* price, const char* fixed, int rentFree,
                           int billingDay)
{
    contracts::FeePeriod t;
    t.start = start;
    t.end = end;
    t.byDay = byDay;
    t.byArea = byArea;
    t.unitPrice = Decimal::fromText(QString::fromLatin1(price));
    t.fixedAmount = Decimal::fromText(QString::fromLatin1(fixed));
    t.rentFreeDays = QString::number(rentFree);
    t.billingDay = Decimal(billingDay);
    return t;
}

// collected and refunded are independent flags: a refunded receivable keeps collected set, and the
// rules have to look at both.
Receivable row(qint64 id, const char* month, int amount, bool collected, bool refunded = false)
{
    Receivable r;
    r.id = id;
    r.month = QString::fromLatin1(month);
    r.amount = Decimal(amount);
    r.collected = collected;
    r.refunded = refunded;
    return r;
}

// Only item 01 has an account here, so any other item code exercises the case of a missing
// account.
const QList<FeeItemAccount> kAccounts{{QStringLiteral("01"), QStringLiteral("510101"), QStringLiteral("租金收入")}};

// The order is due, billed, collected. Swapping the last two would still compile and would change
// the sign or size of the expected difference.
PeriodFigures figures(int due, int billed, int collected)
{
    return periodFigures(Decimal(due), Decimal(billed), Decimal(collected));
}

} // namespace

class TestSettlementRules : public QObject {
    Q_OBJECT
private slots:
    // The total is units times price, where a unit is a day or a calendar month. 15 January to 14
    // February is 31 days but touches two calendar months, so the monthly case charges 2 × 1000
    // and the daily one 31 × 1000. By area, 31 days less 10 rent-free leave 21, and 21 × 2.5 × 100
    // = 5250. The rent-free figure is in the period's own unit: in the monthly case 2 means two
    // months, 12 - 2 = 10.
    void periodTotal_data()
    {
        QTest::addColumn<contracts::FeePeriod>("t");
        QTest::addColumn<QString>("area");
        QTest::addColumn<QString>("expected");
        QTest::newRow("monthly fixed, two calendar months") << terms({2024, 1, 15}, {2024, 2, 14}, false, false, "0", "1000", 0, 1) << "0"
                                                            << "2000.00";
        QTest::newRow("daily fixed, 31 days") << terms({2024, 1, 15}, {2024, 2, 14}, true, false, "0", "1000", 0, 1) << "0"
                                              << "31000.00";
        QTest::newRow("daily by area, rent-free 10") << terms({2024, 3, 1}, {2024, 3, 31}, true, true, "2.5", "0", 10, 1) << "100.00"
                                                     << "5250.00";
        QTest::newRow("a leap year counts 366 days") << terms({2024, 1, 1}, {2024, 12, 31}, true, false, "0", "1", 0, 1) << "0"
                                                     << "366.00";
        QTest::newRow("rent-free subtracted from months") << terms({2024, 1, 1}, {2024, 12, 31}, false, false, "0", "100", 2, 1) << "0"
                                                          << "1000.00";
    }
    void periodTotal()
    {
        QFETCH(contracts::FeePeriod, t);
        QFETCH(QString, area);
        QFETCH(QString, expected);
        // The full qualification is needed: inside this class the plain name would find the test
        // slot, which hides the function under test.
        QCOMPARE(ending::settlement::periodTotal(t, Decimal::fromText(area)).toString(2), expected);
    }

    // Units run from the period's start to the settlement date, less the rent-free units. For a
    // monthly fee from March to 20 May the end month counts only when billing falls on the 1st:
    // March, April and May give 3, otherwise 2.
    void units_data()
    {
        QTest::addColumn<contracts::FeePeriod>("t");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<int>("units");
        QTest::newRow("billing on the 1st counts the end month")
            << terms({2012, 3, 1}, {2012, 12, 31}, false, false, "0", "1", 0, 1) << QDate(2012, 5, 20) << 3;
        QTest::newRow("another billing day does not")
            << terms({2012, 3, 1}, {2012, 12, 31}, false, false, "0", "1", 0, 15) << QDate(2012, 5, 20) << 2;
        // The day is 0 and also flagged as not stored; the result must be the same as for the
        // 15th, not for the 1st.
        contracts::FeePeriod noDay = terms({2012, 3, 1}, {2012, 12, 31}, false, false, "0", "1", 0, 0);
        noDay.billingDayStored = false;
        QTest::newRow("no billing day stored counts as another day") << noDay << QDate(2012, 5, 20) << 2;
        // Units are not cut off at 0: 12 months less 15 give -3.
        QTest::newRow("12 months less 15 rent-free")
            << terms({2012, 1, 1}, {2012, 12, 31}, false, false, "0", "1", 15, 1) << QDate(2012, 12, 31) << -3;
        QTest::newRow("daily 2012 in full") << terms({2012, 1, 1}, {2012, 12, 31}, true, false, "0", "1", 0, 1) << QDate(2012, 12, 31)
                                            << 366;
        // Both end days count, so the result is the day distance plus one. From 1 January 2013
        // back to 30 June 2012 is -185 days, which gives -184.
        QTest::newRow("daily 2013 ended before it began")
            << terms({2013, 1, 1}, {2013, 12, 31}, true, false, "0", "1", 0, 1) << QDate(2012, 6, 30) << -184;
    }
    void units()
    {
        QFETCH(contracts::FeePeriod, t);
        QFETCH(QDate, end);
        QFETCH(int, units);
        QCOMPARE(settlementUnits(t, end), units);
    }

    // The field may hold several figures, separated by an ASCII or a full-width comma, and they
    // are added up: 10 and 5 give 15. Empty or non-numeric text counts as 0 and is not an error.
    void rentFreeField()
    {
        QCOMPARE(rentFreeUnits(QString()), 0);
        QCOMPARE(rentFreeUnits(QStringLiteral("15")), 15);
        QCOMPARE(rentFreeUnits(QStringLiteral("10，5")), 15);
        QCOMPARE(rentFreeUnits(QStringLiteral("0,10")), 10);
        QCOMPARE(rentFreeUnits(QStringLiteral("abc")), 0);
    }

    // Only the days up to the settlement date are charged, but the rent-free days come off in
    // full: 1 to 15 March is 15 days, less 10 leaves 5, and 5 × 2.5 × 100 = 1250.
    void amountDueByArea()
    {
        const contracts::FeePeriod t = terms({2024, 3, 1}, {2024, 3, 31}, true, true, "2.5", "0", 10, 1);
        QCOMPARE(amountDue(t, QDate(2024, 3, 15), Decimal(100)).toString(2), QStringLiteral("1250.00"));
    }

    // The difference is due less collected; billed stays at 1000 in every case and does not enter
    // it. The sign picks the list: 1000 - 600 = 400 makes a receipt line, 850 - 1000 = -150 a
    // refund line, and 0 neither.
    void periodDifference_data()
    {
        QTest::addColumn<int>("due");
        QTest::addColumn<int>("collected");
        QTest::addColumn<QString>("difference");
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("receiptLines");
        QTest::addColumn<int>("refundLines");
        QTest::newRow("make-up of the uncollected part") << 1000 << 600 << "400.00"
                                                         << "补收" << 1 << 0;
        QTest::newRow("settled exactly") << 1000 << 1000 << "0.00"
                                         << "" << 0 << 0;
        QTest::newRow("collected too much") << 850 << 1000 << "-150.00"
                                            << "退款" << 0 << 1;
    }
    void periodDifference()
    {
        QFETCH(int, due);
        QFETCH(int, collected);
        QFETCH(QString, difference);
        QFETCH(QString, word);
        QFETCH(int, receiptLines);
        QFETCH(int, refundLines);
        Worksheet s;
        s.addPeriodRow(7, QStringLiteral("01"), QStringLiteral("租金"), {2024, 1, 1}, {2024, 12, 31}, {2024, 6, 15},
                       figures(due, 1000, collected), kAccounts);
        QCOMPARE(s.rows.at(0).difference.toString(2), difference);
        QCOMPARE(s.rows.at(0).actionText(), word);
        QCOMPARE(s.receipt.size(), receiptLines);
        QCOMPARE(s.refund.size(), refundLines);
        // After a row is added, each mark is set exactly when its list got a line. Later edits can
        // remove the line and leave the mark, as the edit tests show.
        QCOMPARE(s.receiptMark, receiptLines > 0);
        QCOMPARE(s.refundMark, refundLines > 0);
        if (receiptLines) {
            QCOMPARE(s.receipt.at(0).line.金额.toString(2), difference);
            // A line made while adding the row names the whole period up to 31 December, although
            // the settlement date passed in is 15 June.
            QCOMPARE(s.receipt.at(0).line.摘要, QStringLiteral("补收2024-01-01至2024-12-31收费时段的租金款"));
            QCOMPARE(s.receipt.at(0).line.科目代号, QStringLiteral("510101"));
            QCOMPARE(s.receipt.at(0).accountText(), QStringLiteral("510101 租金收入"));
        }
        if (refundLines) QCOMPARE(s.refund.at(0).summary, QStringLiteral("退2024-01-01至2024-12-31收费时段多收的租金款"));
    }

    // A missing account must not suppress the refund. Both rows still get their own line, with
    // code and name left empty, and the second row of the same item is not merged into the first.
    void itemWithoutAccountHasEmptyAccountCells()
    {
        Worksheet s;
        s.addPeriodRow(7, QStringLiteral("09"), QStringLiteral("杂费"), {2024, 1, 1}, {2024, 12, 31}, {2024, 6, 15}, figures(0, 100, 100),
                       kAccounts);
        s.addPeriodRow(8, QStringLiteral("09"), QStringLiteral("杂费"), {2024, 1, 1}, {2024, 12, 31}, {2024, 6, 15}, figures(0, 100, 100),
                       kAccounts);
        QCOMPARE(s.refund.size(), 2);
        QVERIFY(s.refund.at(0).accountCode.isEmpty());
        QVERIFY(s.refund.at(0).accountName.isEmpty());
    }

    // A month up to the termination month 202305 is owed in full, a later one not at all; what was
    // collected is then taken off. A collected 202306 gives 0 - 1200 = -1200. Negative amounts
    // turn the direction round: a collected -300 in 202307 gives 0 - (-300) = 300, a make-up.
    void commission_data()
    {
        QTest::addColumn<QString>("month");
        QTest::addColumn<int>("amount");
        QTest::addColumn<bool>("collected");
        QTest::addColumn<QString>("collectedText");
        QTest::addColumn<QString>("difference");
        QTest::addColumn<QString>("word");
        QTest::newRow("due, uncollected") << "202305" << 1200 << false << "0.00"
                                          << "1200.00"
                                          << "补收";
        QTest::newRow("due, collected") << "202305" << 1200 << true << "1200.00"
                                        << "0.00"
                                        << "";
        QTest::newRow("not due, uncollected") << "202306" << 1200 << false << "0.00"
                                              << "0.00"
                                              << "";
        QTest::newRow("not due, collected") << "202306" << 1200 << true << "1200.00"
                                            << "-1200.00"
                                            << "退款";
        QTest::newRow("negative amount due") << "202304" << -300 << false << "0.00"
                                             << "-300.00"
                                             << "退款";
        QTest::newRow("negative amount refunded") << "202307" << -300 << true << "-300.00"
                                                  << "300.00"
                                                  << "补收";
    }
    void commission()
    {
        QFETCH(QString, month);
        QFETCH(int, amount);
        QFETCH(bool, collected);
        QFETCH(QString, collectedText);
        QFETCH(QString, difference);
        QFETCH(QString, word);
        const CommissionFigures f = commissionFigures(month, Decimal(amount), collected, QStringLiteral("202305"));
        // The due figure keeps the row's amount even for months after the termination month; only
        // the difference reflects that nothing is owed.
        QCOMPARE(f.due, Decimal(amount));
        QCOMPARE(f.billed, Decimal(amount));
        QCOMPARE(f.collected.toString(2), collectedText);
        QCOMPARE(f.difference.toString(2), difference);
        QCOMPARE(actionWord(f.action), word);
    }

    // A commission month refunded before (refund date set) counts as not collected:
    // after the termination month it is not refunded a second time, up to it it is
    // due and made up.
    void refundedCommissionMonth_data()
    {
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("difference");
        QTest::addColumn<QString>("word");
        QTest::newRow("after the termination month") << "202306" << "0.00" << "";
        QTest::newRow("up to the termination month") << "202305" << "1200.00" << "补收";
    }
    void refundedCommissionMonth()
    {
        QFETCH(QString, month);
        QFETCH(QString, difference);
        QFETCH(QString, word);
        const Receivable r = row(1, qPrintable(month), 1200, true, true);
        // countsCollected is what combines the two flags. Passing r.collected instead would give
        // -1200 for 202306 and refund the month twice.
        const CommissionFigures f = commissionFigures(r.month, r.amount, r.countsCollected(), QStringLiteral("202305"));
        QCOMPARE(f.difference.toString(2), difference);
        QCOMPARE(actionWord(f.action), word);
        Worksheet s;
        s.addCommissionRow(r.id, QStringLiteral("01"), QStringLiteral("租金"), r.month, f, kAccounts);
        QVERIFY(s.refund.isEmpty());
        QCOMPARE(s.receipt.size(), word.isEmpty() ? 0 : 1);
    }

    // The refund amount keeps its minus sign on the line. Commission rows follow from their
    // receivable and are closed to hand edits, even while the claim is unsaved.
    void commissionRefundLine()
    {
        Worksheet s;
        s.addCommissionRow(44, QStringLiteral("01"), QStringLiteral("租金"), QStringLiteral("202306"),
                           commissionFigures(QStringLiteral("202306"), Decimal(1200), true, QStringLiteral("202305")), kAccounts);
        QVERIFY(s.rows.at(0).commission);
        QCOMPARE(s.rows.at(0).periodText, QStringLiteral("提成应收账：202306"));
        QCOMPARE(s.refund.size(), 1);
        QCOMPARE(s.refund.at(0).summary, QStringLiteral("提成应收账，退202306的租金款"));
        QCOMPARE(s.refund.at(0).amount.toString(2), QStringLiteral("-1200.00"));
        QVERIFY(!s.editable(0));
    }

    // Every month falls into one of three groups or stays untouched. With June as the last month,
    // January to March are already collected and stay; April to June are open and get booked (S1 =
    // 300); July to September were collected too far and are refunded (S2 = 300); October to
    // December are open and no longer owed, so they are deleted. The remainder is amount - S1 +
    // S2, here -50 - 300 + 300 = -50.
    void writeBackWorkedExample()
    {
        QList<Receivable> rows;
        for (int m = 1; m <= 12; ++m) {
            const bool collected = m <= 3 || (m >= 7 && m <= 9);
            rows << row(m, qPrintable(QStringLiteral("2024%1").arg(m, 2, 10, QLatin1Char('0'))), 100, collected);
        }
        const WriteBack w = planWriteBack(rows, QStringLiteral("202406"), Decimal(-50), true);
        QCOMPARE(w.bookIds, (QList<qint64>{4, 5, 6}));
        QCOMPARE(w.s1, Decimal(300));
        QCOMPARE(w.refundIds, (QList<qint64>{7, 8, 9}));
        QCOMPARE(w.s2, Decimal(300));
        QCOMPARE(w.deleteIds, (QList<qint64>{10, 11, 12}));
        QCOMPARE(w.remainder, Decimal(-50));
        // Booked, less refunded, plus the difference row gives the settled amount.
        QCOMPARE(w.s1 - w.s2 + w.remainder, Decimal(-50));
    }

    // With S1 = 200 and S2 = 100 the remainder is the amount less 100: 500 leaves 400, 50 leaves
    // -50, and -150 leaves -250. At exactly 100 it is 0.
    void writeBackRemainder_data()
    {
        QTest::addColumn<int>("amount");
        QTest::addColumn<int>("remainder");
        QTest::newRow("S1 - S2 equals the amount: no difference row") << 100 << 0;
        QTest::newRow("S1 above a make-up: negative remainder") << 50 << -50;
        QTest::newRow("the rest of a make-up") << 500 << 400;
        QTest::newRow("a refund") << -150 << -250;
    }
    void writeBackRemainder()
    {
        QFETCH(int, amount);
        QFETCH(int, remainder);
        // Open May and June (S1 200), July collected (S2 100), August collected and refunded before.
        const QList<Receivable> rows{row(1, "202404", 100, true), row(2, "202405", 100, false), row(3, "202406", 100, false),
                                     row(4, "202407", 100, true), row(5, "202408", 100, true, true)};
        const WriteBack w = planWriteBack(rows, QStringLiteral("202406"), Decimal(amount), true);
        QCOMPARE(w.s1, Decimal(200));
        QCOMPARE(w.s2, Decimal(100));
        QCOMPARE(w.refundIds, (QList<qint64>{4}));
        // The August row does not count as collected, yet it is not deleted either: a receivable
        // that was once collected and refunded stays on record.
        QVERIFY(w.deleteIds.isEmpty());
        QCOMPARE(w.remainder, Decimal(remainder));
    }

    // The refunded row drops out of the collected sum but stays in the billed one, 100 against
    // 200. In the write-back it is neither refunded again nor deleted, although it lies after the
    // last month.
    void refundedReceivableIsNotCollected()
    {
        const QList<Receivable> rows{row(1, "202401", 100, true), row(2, "202402", 100, true, true)};
        QCOMPARE(collectedSum(rows), Decimal(100));
        QCOMPARE(billedSum(rows), Decimal(200));
        const WriteBack w = planWriteBack(rows, QStringLiteral("202401"), Decimal(0), true);
        QVERIFY(w.refundIds.isEmpty());
        QVERIFY(w.deleteIds.isEmpty());
    }

    // The last argument decides whether open months after the end may be deleted. With true, as in
    // the worked example, this September row would land in deleteIds; with false it is left alone,
    // and it is not booked either.
    void commissionNeverDeletes()
    {
        const WriteBack w = planWriteBack({row(9, "202409", 100, false)}, QStringLiteral("202406"), Decimal(0), false);
        QVERIFY(w.deleteIds.isEmpty());
        QVERIFY(w.bookIds.isEmpty());
    }

    // Setting the due amount to the collected 600 brings the difference to 0, so the receipt line
    // goes. The mark stays set, so it cannot be read as a sign that the list has lines.
    void editToCollectedRemovesTheLine()
    {
        Worksheet s;
        s.addPeriodRow(7, QStringLiteral("01"), QStringLiteral("租金"), {2024, 1, 1}, {2024, 12, 31}, {2024, 6, 15},
                       figures(1000, 1000, 600), kAccounts);
        QVERIFY(s.editDue(0, Decimal(600), kAccounts));
        QCOMPARE(s.rows.at(0).difference.toString(2), QStringLiteral("0.00"));
        QCOMPARE(s.rows.at(0).actionText(), QString());
        // dueText holds the figure without padding to two decimals, unlike the formatted
        // differences.
        QCOMPARE(s.rows.at(0).dueText, QStringLiteral("600"));
        QVERIFY(s.receipt.isEmpty());
        QVERIFY(s.receiptMark);
    }

    // A change of sign moves the row between the lists: 800 - 1000 = -200 is a refund, and 1000.5
    // - 1000 = 0.50 has to remove that line and create a receipt line.
    void editRefundToMakeUp()
    {
        Worksheet s;
        s.addPeriodRow(7, QStringLiteral("01"), QStringLiteral("租金"), {2024, 1, 1}, {2024, 12, 31}, {2024, 6, 15},
                       figures(800, 1000, 1000), kAccounts);
        QCOMPARE(s.refund.size(), 1);
        QVERIFY(s.editDue(0, Decimal::fromText(QStringLiteral("1000.5")), kAccounts));
        QCOMPARE(s.rows.at(0).dueText, QStringLiteral("1000.5"));
        QCOMPARE(s.rows.at(0).actionText(), QStringLiteral("补收"));
        QVERIFY(s.refund.isEmpty());
        QVERIFY(s.refundMark);
        QCOMPARE(s.receipt.size(), 1);
        QCOMPARE(s.receipt.at(0).line.金额.toString(2), QStringLiteral("0.50"));
        // A line created by an edit names the period only up to the settlement date, unlike a line
        // made while adding the row.
        QCOMPARE(s.receipt.at(0).line.摘要, QStringLiteral("补收2024-01-01至2024-06-15收费时段的租金款"));
        // Staying a make-up changes only the amount.
        QVERIFY(s.editDue(0, Decimal(1100), kAccounts));
        QCOMPARE(s.receipt.size(), 1);
        QCOMPARE(s.receipt.at(0).line.金额.toString(2), QStringLiteral("100.00"));
        QCOMPARE(s.receipt.at(0).line.摘要, QStringLiteral("补收2024-01-01至2024-06-15收费时段的租金款"));
    }

    // Both rows have the same item, so lines must be matched by row index. Matching by item code
    // would let the edit of row 1 hit the line of row 0.
    void twoPeriodsOfOneItemKeepTheirOwnLines()
    {
        Worksheet s;
        s.addPeriodRow(7, QStringLiteral("01"), QStringLiteral("租金"), {2023, 1, 1}, {2023, 12, 31}, {2023, 12, 31},
                       figures(900, 1000, 1000), kAccounts);
        s.addPeriodRow(8, QStringLiteral("01"), QStringLiteral("租金"), {2024, 1, 1}, {2024, 12, 31}, {2024, 6, 15},
                       figures(700, 1000, 1000), kAccounts);
        QCOMPARE(s.refund.size(), 2);
        QVERIFY(s.editDue(1, Decimal(1000), kAccounts));
        QCOMPARE(s.refund.size(), 1);
        QCOMPARE(s.refund.at(0).row, 0);
        QCOMPARE(s.refund.at(0).amount.toString(2), QStringLiteral("-100.00"));
        // The search starts after the given row and gives -1 when none follows. Row 1 is found
        // although its difference is now 0.
        QCOMPARE(s.nextEditableRow(0), 1);
        QCOMPARE(s.nextEditableRow(1), -1);
    }

    // There are two locks: done closes a single row, claimSaved the whole sheet. A refused edit
    // returns false and changes no line, so both refunds are still there at the end.
    void doneRowsAndSavedClaimsAreNotEditable()
    {
        Worksheet s;
        s.addPeriodRow(7, QStringLiteral("01"), QStringLiteral("租金"), {2024, 1, 1}, {2024, 12, 31}, {2024, 6, 15},
                       figures(800, 1000, 1000), kAccounts);
        s.addPeriodRow(8, QStringLiteral("02"), QStringLiteral("物业管理费"), {2024, 1, 1}, {2024, 12, 31}, {2024, 6, 15},
                       figures(800, 1000, 1000), kAccounts);
        s.rows[0].done = true;
        QCOMPARE(s.rows.at(0).actionText(), QStringLiteral("完成"));
        QVERIFY(!s.editDue(0, Decimal(1000), kAccounts));
        // Checked before claimSaved is set, to show that the done flag of row 0 does not close row
        // 1.
        QVERIFY(s.editable(1));
        s.claimSaved = true;
        QVERIFY(!s.editDue(1, Decimal(1000), kAccounts));
        QCOMPARE(s.refund.size(), 2);
    }

    // The serial is padded to at least six digits but never cut: 1 becomes 000001, while 1234567
    // keeps all seven. Each reason ends with CR LF, the last one included.
    void claimTexts()
    {
        QCOMPARE(claimNumber(2024, QStringLiteral("0101"), 1), QStringLiteral("2024-0101-000001"));
        QCOMPARE(claimNumber(2024, QStringLiteral("0101"), 1234567), QStringLiteral("2024-0101-1234567"));
        QCOMPARE(claimReason({QStringLiteral("a"), QStringLiteral("b")}), QStringLiteral("a\r\nb\r\n"));
    }
};

// Runs without an application object, which is enough because nothing here needs an event loop or
// a GUI. A test that does would need another main macro.
QTEST_APPLESS_MAIN(TestSettlementRules)
#include "tst_settlementrules.moc"
