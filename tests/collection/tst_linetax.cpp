// Tax contained in receipt amounts, line figures, the net split over receivables
// and the fixed-amount sheet tax.
#include <QtTest>

#include "collection/linetax.h"

using namespace collection;

namespace {
// Takes the value as text, not as a double, so a literal such as 1.505 reaches Decimal with the
// digits written here. The rounding checks in rateLookup depend on that.
Decimal d(const char* text)
{
    return Decimal::fromText(QString::fromLatin1(text));
}
} // namespace

// Qt Test runs a private slot once per row of the table filled by the slot with the same name plus
// _data. Columns are looked up by their text, so a renamed slot or column must be changed in both
// halves.
class TestLineTax : public QObject {
    Q_OBJECT

private slots:
    void containedTax_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("tax");
        // The tax is inside the amount, not added to it: 100.00 * 0.06 / 1.06 = 5.6604, so 5.66
        // and not 6.00.
        QTest::newRow("6 percent") << "100.00"
                                   << "0.06"
                                   << "5.66";
        QTest::newRow("6 percent, round figure") << "106.00"
                                                 << "0.06"
                                                 << "6.00";
        // 100.00 * 0.015 / 1.015 = 1.4778, hence 1.48. A rate cut to whole percents would show
        // here: 1 percent gives 0.99 and 2 percent gives 1.96.
        QTest::newRow("1.5 percent keeps its half") << "100.00"
                                                    << "0.015"
                                                    << "1.48";
        QTest::newRow("rate 0") << "100.00"
                                << "0"
                                << "0.00";
        QTest::newRow("9 percent") << "3000.00"
                                   << "0.09"
                                   << "247.71";
        QTest::newRow("13 percent") << "0.01"
                                    << "0.13"
                                    << "0.00";
        // -5.6604 becomes -5.66, the mirror of the first row. Rounding towards minus infinity
        // would give -5.67.
        QTest::newRow("credit rounds away from zero") << "-100.00"
                                                      << "0.06"
                                                      << "-5.66";
        // At rate 1 the tax is half the amount, 0.025, which becomes 0.03. The tax itself is
        // rounded: rounding the net part to 0.03 first and subtracting it would leave 0.02.
        QTest::newRow("half a cent up") << "0.05"
                                        << "1"
                                        << "0.03";
        QTest::newRow("half a cent down") << "-0.05"
                                          << "1"
                                          << "-0.03";
    }
    void containedTax()
    {
        QFETCH(QString, amount);
        QFETCH(QString, rate);
        QFETCH(QString, tax);
        // The collection:: prefix is needed because this slot has the same name and hides the
        // function under test. Comparing text also fixes the two decimals, so a zero tax must read
        // 0.00.
        QCOMPARE(collection::containedTax(Decimal::fromText(amount), Decimal::fromText(rate)).toString(2), tax);
    }

    void lineFigures_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("exTaxUnit");
        QTest::addColumn<QString>("exTaxAmount");
        QTest::addColumn<QString>("tax");
        // The unit price without tax keeps six decimals, 100.00 / 1.06 = 94.339623, while the
        // amounts have two. 94.34 and 5.66 add up to 100.00 again.
        QTest::newRow("one at 6 percent") << "1"
                                          << "100.00"
                                          << "0.06"
                                          << "100.00"
                                          << "94.339623"
                                          << "94.34"
                                          << "5.66";
        QTest::newRow("three at 6 percent") << "3"
                                            << "100.00"
                                            << "0.06"
                                            << "300.00"
                                            << "94.339623"
                                            << "283.02"
                                            << "16.98";
        QTest::newRow("rate 0") << "2"
                                << "860.00"
                                << "0"
                                << "1720.00"
                                << "860.000000"
                                << "1720.00"
                                << "0.00";
        QTest::newRow("1.5 percent") << "1"
                                     << "100.00"
                                     << "0.015"
                                     << "100.00"
                                     << "98.522167"
                                     << "98.52"
                                     << "1.48";
        // -126.50 / 1.09 = -116.055046 lies just past the half cent and goes to -116.06. The tax
        // is -10.44495, so -10.44, and the two still sum to -126.50.
        QTest::newRow("credit line") << "1"
                                     << "-126.50"
                                     << "0.09"
                                     << "-126.50"
                                     << "-116.055046"
                                     << "-116.06"
                                     << "-10.44";
    }
    void lineFigures()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, price);
        QFETCH(QString, rate);
        const LineFigures f = collection::lineFigures(Decimal::fromText(quantity), Decimal::fromText(price), Decimal::fromText(rate));
        // QTEST compares with the column of the current row named by its second argument, so the
        // expected values need no QFETCH.
        QTEST(f.amount.toString(2), "amount");
        QTEST(f.exTaxUnitPrice.toString(6), "exTaxUnit");
        QTEST(f.exTaxAmount.toString(2), "exTaxAmount");
        QTEST(f.tax.toString(2), "tax");
        // Compared as Decimal, not as text: net() has to be exactly the gross amount less the
        // rounded tax, with no further digits hidden by formatting.
        QCOMPARE(f.net(), f.amount - f.tax);
    }

    void splitNet_data()
    {
        QTest::addColumn<QString>("net");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("shares");
        // Each share but the last is the net divided by the count, rounded to cents; the last
        // takes what remains: 100.00 - 2 * 33.33 = 33.34.
        QTest::newRow("100 over 3") << "100.00" << 3 << QStringList{"33.33", "33.33", "33.34"};
        // 100.00 / 6 rounds up to 16.67, and five of those make 83.35, so the last share is the
        // smaller one, 16.65.
        QTest::newRow("100 over 6") << "100.00" << 6 << QStringList{"16.67", "16.67", "16.67", "16.67", "16.67", "16.65"};
        QTest::newRow("0.03 over 2") << "0.03" << 2 << QStringList{"0.02", "0.01"};
        // 0.0067 rounds up to 0.01 twice, which uses up the net. The last receivable still gets an
        // entry, of 0.00, so the list length stays equal to the count.
        QTest::newRow("0.02 over 3") << "0.02" << 3 << QStringList{"0.01", "0.01", "0.00"};
        QTest::newRow("one receivable takes it all") << "94.34" << 1 << QStringList{"94.34"};
        QTest::newRow("credit") << "-100.00" << 3 << QStringList{"-33.33", "-33.33", "-33.34"};
        QTest::newRow("credit halves away from zero") << "-0.03" << 2 << QStringList{"-0.02", "-0.01"};
        // A count of zero gives an empty list instead of a division by zero.
        QTest::newRow("none") << "10.00" << 0 << QStringList{};
    }
    void splitNet()
    {
        QFETCH(QString, net);
        QFETCH(int, count);
        QFETCH(QStringList, shares);
        const QList<Decimal> got = collection::splitNet(Decimal::fromText(net), count);
        QStringList texts;
        Decimal sum;
        for (const Decimal& s : got) {
            texts << s.toString(2);
            sum += s;
        }
        QCOMPARE(texts, shares);
        // The shares must add up to the net to the cent. With no receivables the sum stays zero
        // while the net is 10.00, so that row is left out of this check.
        if (count > 0) QCOMPARE(sum, Decimal::fromText(net));
    }

    void fixedAmountTax_data()
    {
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("face");
        QTest::addColumn<QString>("tax");
        // The rate comes as a percent here, 3 and not 0.03, and the tax is again contained in the
        // face value: 100 * 0.03 / 1.03 = 2.9126.
        QTest::newRow("3 percent") << "3"
                                   << "100"
                                   << "2.91";
        QTest::newRow("6 percent") << "6"
                                   << "100"
                                   << "5.66";
        QTest::newRow("1.5 percent") << "1.5"
                                     << "50"
                                     << "0.74";
        QTest::newRow("none") << "0"
                              << "10"
                              << "0.00";
    }
    void fixedAmountTax()
    {
        QFETCH(QString, percent);
        QFETCH(QString, face);
        QFETCH(QString, tax);
        QCOMPARE(collection::fixedAmountTax(Decimal::fromText(percent), Decimal::fromText(face)).toString(2), tax);
    }

    // The rate of a fee item comes from its first listing; an item that is not
    // listed (a retired one) has none.
    void rateLookup()
    {
        QList<FeeItemTax> items(4);
        items[0].code = QStringLiteral("01");
        items[0].ratePercent = d("9");
        items[1].code = QStringLiteral("02");
        items[1].ratePercent = d("1.5");
        items[2].code = QStringLiteral("02");
        items[2].ratePercent = d("6");
        // A percent of more than two decimals is taken to four decimals as a fraction.
        items[3].code = QStringLiteral("03");
        // 1.505 percent is 0.01505, exactly half way at four decimals, and goes up to 0.0151.
        items[3].ratePercent = d("1.505");
        QCOMPARE(rateOf(items, QStringLiteral("01")), d("0.09"));
        QCOMPARE(rateOf(items, QStringLiteral("02")), d("0.015"));
        QCOMPARE(rateOf(items, QStringLiteral("03")), d("0.0151"));
        QCOMPARE(rateOf(items, QStringLiteral("99")), Decimal());
        // Codes match as whole text, so "1" does not find "01".
        QVERIFY(!findFeeItemTax(items, QStringLiteral("1")));
        // Compares addresses: the result points into the caller's list, at the first of the two
        // "02" entries. Such a pointer lasts no longer than the list's storage.
        QCOMPARE(findFeeItemTax(items, QStringLiteral("02")), &items[1]);
    }
};

QTEST_GUILESS_MAIN(TestLineTax)
#include "tst_linetax.moc"
