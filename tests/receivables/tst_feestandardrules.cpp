// Rules of the fee standards screen that need no window: the method switches of the
// period editor, the period a list makes current, the cells of the receivables list
// the user may type into, and the texts of the period list.
#include <QtTest/QtTest>

#include "contracts/feeperiods.h"
#include "receivables/feestandardrules.h"
#include "receivables/periodreceivables_columns.h"

using namespace receivables::feestandard;
using Usage = contracts::PeriodInput::Usage;

// Feeds fixed inputs to the rule and text functions behind the fee standards screen and compares
// what they return, with no window and no database. Three checks are data-driven: Qt Test runs the
// slot ending in _data to fill a table, then runs the slot of the same name once per table row,
// which reads its values with QFETCH. The other checks build their input in place. The class
// stores nothing, so the slots need no order beyond that pairing.
class TestFeeStandardRules : public QObject {
    Q_OBJECT

private slots:
    void methodSwitches_data()
    {
        QTest::addColumn<bool>("usageBased");
        // The enum travels as a plain int, and methodSwitches() casts it back.
        QTest::addColumn<int>("usage");
        QTest::addColumn<bool>("quantityIsDays");
        QTest::addColumn<bool>("fixedFrame");
        QTest::addColumn<bool>("quantityIsDaysEnabled");
        QTest::addColumn<bool>("receivables");
        QTest::newRow("fixed price") << false << int(Usage::NoUsage) << false << true << false << true;
        // With usageBased false the other two inputs are ignored: a leftover area usage and days
        // tick give the same switches as the plain fixed price.
        QTest::newRow("fixed, a tick left from before") << false << int(Usage::AreaQuantity) << true << true << false << true;
        // The days tick is on here too, yet receivables stays off: the tick does not count for a
        // meter.
        QTest::newRow("meter reading") << true << int(Usage::Meter) << true << false << false << false;
        QTest::newRow("area by quantity") << true << int(Usage::AreaQuantity) << false << false << true << false;
        // The tick is what turns receivables on. The same usage without it, one row up, leaves
        // them off while the tick itself stays enabled.
        QTest::newRow("area by lease days") << true << int(Usage::AreaQuantity) << true << false << true << true;
        QTest::newRow("actual quantity") << true << int(Usage::Quantity) << false << false << false << false;
    }
    void methodSwitches()
    {
        QFETCH(bool, usageBased);
        QFETCH(int, usage);
        QFETCH(bool, quantityIsDays);
        const EditorSwitches s = editorSwitches(usageBased, Usage(usage), quantityIsDays);
        QFETCH(bool, fixedFrame);
        QFETCH(bool, quantityIsDaysEnabled);
        QFETCH(bool, receivables);
        QCOMPARE(s.fixedFrame, fixedFrame);
        // usageFrame has no column of its own because it must be the opposite of fixedFrame: one
        // of the two frames is on, not both and not neither.
        QCOMPARE(s.usageFrame, !fixedFrame);
        QCOMPARE(s.quantityIsDaysEnabled, quantityIsDaysEnabled);
        QCOMPARE(s.receivables, receivables);
    }

    void labelsAndNoticeMonth()
    {
        QCOMPARE(rentFreeLabel(true), QStringLiteral("减免天数"));
        QCOMPARE(rentFreeLabel(false), QStringLiteral("减免月数"));
        // The month is padded to two digits, so March gives 202403 and not 20243.
        QCOMPARE(noticeStartMonth(QDate(2024, 3, 5)), QStringLiteral("202403"));
        QCOMPARE(noticeStartMonth(QDate()), QString());
    }

    void currentPeriodEndsTodayOrLater_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("index");
        // The first end date lies before 2024-03-10 and the second does not, so index 1 comes
        // back.
        QTest::newRow("inside the second") << QDate(2024, 3, 10) << 1;
        // The end day still belongs to its period; a strict comparison would pass over it and
        // return 1.
        QTest::newRow("the first ends today") << QDate(2023, 12, 31) << 0;
        // With every end date in the past the result is -1, so a caller must test for it before
        // indexing.
        QTest::newRow("all ended") << QDate(2025, 1, 1) << -1;
    }
    void currentPeriodEndsTodayOrLater()
    {
        QFETCH(QDate, today);
        QFETCH(int, index);
        // Start dates are not passed, so a period that has not begun yet can also be the current
        // one.
        QCOMPARE(currentPeriodIndex({QDate(2023, 12, 31), QDate(2024, 12, 31)}, today), index);
    }

    // Collection dates, receipt books and numbers are the cashier's desk's: never typed here.
    void receivableCells_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("refunded");
        QTest::addColumn<bool>("editable");
        QTest::newRow("number") << int(ColNumber) << true << false << false;
        QTest::newRow("due month") << int(ColDueMonth) << false << false << false;
        // For this column stored decides: the month can be typed until the row is stored and is
        // locked afterwards, while amount and description stay open on a stored row.
        QTest::newRow("charge month of a new row") << int(ColChargeMonth) << false << false << true;
        QTest::newRow("charge month of a stored row") << int(ColChargeMonth) << true << false << false;
        QTest::newRow("amount") << int(ColAmount) << true << false << true;
        QTest::newRow("description") << int(ColDescription) << true << false << true;
        QTest::newRow("collection date") << int(ColCollected) << true << false << false;
        QTest::newRow("receipt book") << int(ColReceiptBook) << true << false << false;
        QTest::newRow("receipt number") << int(ColReceiptNo) << false << false << false;
        QTest::newRow("refund date") << int(ColRefunded) << true << false << false;
        // refunded outranks the column: the amount, open on a stored row above, is closed once the
        // row is refunded.
        QTest::newRow("refunded row") << int(ColAmount) << true << true << false;
    }
    void receivableCells()
    {
        QFETCH(int, column);
        QFETCH(bool, stored);
        QFETCH(bool, refunded);
        QFETCH(bool, editable);
        QCOMPARE(cellEditable(column, stored, refunded), editable);
    }

    void enterMovesToTheNextTypedColumnAndSavesAfterTheDescription()
    {
        QCOMPARE(nextReceivableField(ReceivableField::ChargeMonth, false), ReceivableField::DateRange);
        QCOMPARE(nextReceivableField(ReceivableField::Amount, true), ReceivableField::UnitPrice);
        // The last field has no successor, and std::nullopt says so.
        QCOMPARE(nextReceivableField(ReceivableField::Description, true), std::nullopt);
        QVERIFY(receivableNumberField(ReceivableField::Quantity));
        QVERIFY(!receivableNumberField(ReceivableField::Description));
        // Each typed figure is shown in a column that gives it back.
        for (int f = int(ReceivableField::ChargeMonth); f <= int(ReceivableField::Description); ++f)
            QCOMPARE(fieldOf(columnOf(ReceivableField(f))), ReceivableField(f));
    }

    void periodListCells()
    {
        contracts::FeePeriod p;
        p.id = 42;
        p.start = QDate(2024, 1, 1);
        p.end = QDate(2024, 12, 31);
        // No method flag is set here, so the period counts as a fixed monthly charge and cell 4
        // shows this amount with two decimals.
        p.fixedAmount = Decimal::fromText(QStringLiteral("1000"));
        p.interval = 3;
        p.billingDay = 1;
        p.paymentTerm = 10;
        const QStringList cells = contracts::periodListCells(p, 2);
        // The size is checked first because a failed QCOMPARE leaves the slot, so the indexed
        // reads below cannot run past a shorter list.
        QCOMPARE(cells.size(), 17);
        // The second argument is the number shown in the first cell, while the period's own id
        // goes to the last one.
        QCOMPARE(cells[0], QStringLiteral("2"));
        QCOMPARE(cells[1], QStringLiteral("2024-01-01"));
        QCOMPARE(cells[3], QStringLiteral("每月按固定标准收费"));
        QCOMPARE(cells[4], QStringLiteral("1000.00"));
        QCOMPARE(cells[7], QStringLiteral("3月"));
        QCOMPARE(cells[9], QStringLiteral("10天"));
        QCOMPARE(cells[10], QStringLiteral("0")); // no late-fee rate
        QCOMPARE(cells[13], QStringLiteral("否"));
        QCOMPARE(cells[14], QString());
        QCOMPARE(cells[16], QStringLiteral("42"));
        // Neither interval nor billing day stored: both cells stay empty, without "月".
        p.interval.reset();
        // The number is set to 0 and flagged as not stored; the cell must come out empty, not as
        // 0.
        p.billingDay = 0;
        p.billingDayStored = false;
        const QStringList bare = contracts::periodListCells(p, 2);
        QCOMPARE(bare[7], QString());
        QCOMPARE(bare[8], QString());
    }

    void browserCells()
    {
        contracts::FeePeriod p;
        p.id = 7;
        p.start = QDate(2024, 1, 1);
        p.end = QDate(2024, 12, 31);
        // byMeter changes both the method text and the price shown: cell 4 now takes unitPrice,
        // with three decimals instead of two.
        p.byMeter = true;
        p.unitPrice = Decimal::fromText(QStringLiteral("1.5"));
        const QStringList cells = browserPeriodCells(p, 1);
        QCOMPARE(cells.size(), 11);
        QCOMPARE(cells[3], QStringLiteral("按抄见数×单价收费"));
        QCOMPARE(cells[4], QStringLiteral("1.500"));
        QCOMPARE(cells[5], QStringLiteral("默认")); // no rent-free count
        QCOMPARE(cells[8], QString());              // no payment term, no "天"
        QCOMPARE(cells[9], QStringLiteral("0"));
        QCOMPARE(cells[10], QStringLiteral("7"));
        // interval and billingDay were not set above, so these two cells show what a freshly made
        // FeePeriod holds.
        QCOMPARE(cells[6], QStringLiteral("1月"));
        QCOMPARE(cells[7], QStringLiteral("1"));
        p.interval.reset();
        p.billingDay = 0;
        p.billingDayStored = false;
        const QStringList bare = browserPeriodCells(p, 1);
        QCOMPARE(bare[6], QString()); // no interval, no "月"
        QCOMPARE(bare[7], QString());
        const QStringList line = noticeLineCells({3, QStringLiteral("202403"), QStringLiteral("从2024-03-01至2024-03-31止"),
                                                  QStringLiteral("1000"), QString(), QString(), QStringLiteral("租金")},
                                                 2);
        QCOMPARE(line[1], QStringLiteral("2024-03"));
        // The 3 that opens the line ends up in cell 7, so the cells do not follow the order of the
        // line's values.
        QCOMPARE(line[7], QStringLiteral("3"));
    }
};

QTEST_MAIN(TestFeeStandardRules)
#include "tst_feestandardrules.moc"
