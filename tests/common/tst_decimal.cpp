/*
 * Checks how decimal amounts are read from typed text, database values and doubles, how they
 * calculate and round, and which of them a column accepts. A Decimal counts millionths in 64 bits,
 * which is why six decimals and 9223372036854.775807 keep turning up as limits. Qt Test runs the
 * private slots; where a slot has a partner ending in _data, the partner fills a table first and
 * the slot then runs once per row, fetching the columns by name. Results are mostly compared as
 * text, so dropped trailing zeros and the sign of zero are checked along with the value.
 */
#include <QtTest/QtTest>
#include <QRandomGenerator>

#include "common/decimal.h"
#include "common/numberentry.h"

class TestDecimal : public QObject {
    Q_OBJECT
private slots:
    // A refused row leaves `plain` empty, because the text is compared only when a value came
    // back.
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("plain");
        QTest::newRow("whole") << "12" << true << "12";
        QTest::newRow("negative") << "-3.50" << true << "-3.5";
        QTest::newRow("plus and blanks") << " +0.125 " << true << "0.125";
        QTest::newRow("grouping") << "1,234.50" << true << "1234.5";
        QTest::newRow("six places") << "0.000001" << true << "0.000001";
        // A seventh decimal is refused only when dropping it would change the value: 1.0000000 is
        // still 1, while 1.0000001 is no whole count of millionths.
        QTest::newRow("seventh place zero") << "1.0000000" << true << "1";
        QTest::newRow("seventh place not zero") << "1.0000001" << false << "";
        QTest::newRow("letters") << "12a" << false << "";
        QTest::newRow("two points") << "1.2.3" << false << "";
        QTest::newRow("empty") << "" << false << "";
        QTest::newRow("sign only") << "-" << false << "";
        // This is 2^63 - 1 millionths, the last count a signed 64-bit integer holds. One millionth
        // more has to be refused, not wrapped into a negative amount.
        QTest::newRow("largest") << "9223372036854.775807" << true << "9223372036854.775807";
        QTest::newRow("past the largest") << "9223372036854.775808" << false << "";
        // The whole part alone still fits, so checking only that part is not enough: the .9 added
        // to it passes .775807.
        QTest::newRow("past the largest whole") << "9223372036854.9" << false << "";
        // -2^63 millionths would fit 64 bits, yet it is refused. The range is therefore the same
        // on both sides, and negating a value cannot leave it.
        QTest::newRow("smallest refused too") << "-9223372036854.775808" << false << "";
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(QString, plain);
        auto d = Decimal::parse(text);
        // A failed comparison returns from the slot, so the dereference below is reached only when
        // the optional holds a value.
        QCOMPARE(d.has_value(), ok);
        if (ok) QCOMPARE(d->toPlainString(), plain);
    }

    void rounding_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("places");
        QTest::addColumn<QString>("expected");
        QTest::newRow("half up") << "2.345" << 2 << "2.35";
        QTest::newRow("half away from zero negative") << "-2.345" << 2 << "-2.35";
        // Rounding happens in one step from the full value. Going place by place would turn
        // 2.344999 into 2.345 and then into 2.35.
        QTest::newRow("below half") << "2.344999" << 2 << "2.34";
        QTest::newRow("to whole") << "0.5" << 0 << "1";
        QTest::newRow("negative to whole") << "-0.5" << 0 << "-1";
        QTest::newRow("padding") << "3" << 2 << "3.00";
        QTest::newRow("small fraction kept in place") << "0.000123" << 6 << "0.000123";
        // The whole part is 0 and carries no sign, so the minus must come from the value itself; a
        // result that rounds to zero, as in the next row, shows none.
        QTest::newRow("negative below one") << "-0.05" << 2 << "-0.05";
        QTest::newRow("rounds to zero") << "-0.004" << 2 << "0.00";
        QTest::newRow("large whole") << "99999999999.9999" << 4 << "99999999999.9999";
        QTest::newRow("zero") << "0" << 3 << "0.000";
    }
    void rounding()
    {
        QFETCH(QString, value);
        QFETCH(int, places);
        QFETCH(QString, expected);
        // toString() both rounds and pads to the places asked: 3 at two places gives 3.00, where
        // toPlainString() would give 3.
        QCOMPARE(Decimal::fromText(value).toString(places), expected);
    }

    void arithmeticIsExact()
    {
        // 0.1 + 0.2 is exactly 0.3, and a thousand cents make ten yuan.
        QCOMPARE(Decimal::fromText("0.1") + Decimal::fromText("0.2"), Decimal::fromText("0.3"));
        // A default Decimal is zero; the sum here and the zero divisors below rely on it.
        Decimal sum;
        for (int i = 0; i < 1000; ++i) sum += Decimal::fromText("0.01");
        QCOMPARE(sum, Decimal(10));
        // Tax of 106.00 at 6 %: 106 / 1.06 * 0.06 = 6.00
        Decimal gross = Decimal::fromText("106");
        // The net is rounded to the cent before the tax is taken as the difference, so the two
        // parts add up to the gross again: 100.00 + 6.00 = 106.00.
        Decimal net = (gross / Decimal::fromText("1.06")).round(2);
        QCOMPARE(net.toString(2), QStringLiteral("100.00"));
        QCOMPARE((gross - net).toString(2), QStringLiteral("6.00"));
        QCOMPARE((Decimal(10) / Decimal(3)).toString(6), QStringLiteral("3.333333"));
        // Division by zero yields zero and does not throw, so the result alone does not tell a
        // zero divisor from a zero dividend.
        QCOMPARE((Decimal(1) / Decimal()).isZero(), true);
        // Rounded once to the places asked, half away from zero.
        const Decimal share = Decimal::fromText("8751");
        // 8751 / 1002.98 is about 8.7249995. Rounded once to cents it is 8.72; the / operator
        // first rounds to six places, 8.725000, and rounding that again gives 8.73.
        QCOMPARE(share.dividedTo(Decimal::fromText("1002.98"), 2).toString(2), QStringLiteral("8.72"));
        QCOMPARE((share / Decimal::fromText("1002.98")).toString(2), QStringLiteral("8.73")); // six places first
        QCOMPARE(Decimal(-2).dividedTo(Decimal(3), 2).toString(2), QStringLiteral("-0.67"));
        QCOMPARE(Decimal(5).dividedTo(Decimal(2), 0).toString(0), QStringLiteral("3"));
        QVERIFY(Decimal(1).dividedTo(Decimal(), 2).isZero());
    }

    void fromDatabaseValues()
    {
        QCOMPARE(Decimal::fromVariant(QVariant(12.34)).toPlainString(), QStringLiteral("12.34"));
        // The double sum is 0.30000000000000004; at fifteen significant digits it is 0.3, so the
        // binary noise does not reach the amount.
        QCOMPARE(Decimal::fromVariant(QVariant(0.1 + 0.2)).toPlainString(), QStringLiteral("0.3"));
        QCOMPARE(Decimal::fromVariant(QVariant(QStringLiteral("99.9900"))).toString(2), QStringLiteral("99.99"));
        // An integer counts whole units, not millionths: 7 becomes 7, not 0.000007.
        QCOMPARE(Decimal::fromVariant(QVariant(7LL)), Decimal(7));
        QVERIFY(Decimal::fromVariant(QVariant()).isZero());
    }

    // What the embedded database hands back for a stored amount: a double, read as
    // its fifteen significant digits; never wrapped past the range.
    void fromStoredDoubles_data()
    {
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("plain");
        QTest::newRow("eleven digits four decimals") << 99999999999.9999 << "99999999999.9999";
        QTest::newRow("nine digits six decimals") << 123456789.123456 << "123456789.123456";
        QTest::newRow("small") << 1e-05 << "0.00001";
        QTest::newRow("sum drift") << (0.1 + 0.2 + 0.3) << "0.6";
        QTest::newRow("negative") << -1234567.89 << "-1234567.89";
        // With thirteen digits before the point, fifteen significant digits leave two decimals. So
        // .77 is the last that fits, as .78 would pass .775807.
        QTest::newRow("largest that fits") << 9223372036854.77 << "9223372036854.77";
        // A double exactly half way at the sixth decimal rounds up, as it always did.
        QTest::newRow("half at the last place") << 1.0078125 << "1.007813";
        // 0.0078125 is 1/128 and exact in binary, so this is a true tie and goes away from zero.
        QTest::newRow("negative half") << -0.0078125 << "-0.007813";
        QTest::newRow("half at the last of fewer places") << 1234567890.25 << "1234567890.25";
        QTest::newRow("twelve digits") << 123456789012.5 << "123456789012.5";
    }
    void fromStoredDoubles()
    {
        QFETCH(double, stored);
        QFETCH(QString, plain);
        QCOMPARE(Decimal::fromVariant(QVariant(stored)).toPlainString(), plain);
    }

    // Amounts of every size and up to six decimals, stored as the double nearest their
    // text, read back as that text: the ones of four decimals or fewer by their
    // ten-thousandths, the others by their digits.
    void storedAmountsReadAsTyped()
    {
        // The fixed seed draws the same texts on each run, so a failure can be repeated.
        QRandomGenerator random(20261220);
        for (int i = 0; i < 200000; ++i) {
            const int places = int(random.bounded(7));
            // Keeps the text within fifteen significant digits, which a double gives back
            // unchanged: up to 11 whole digits with 4 decimals, 10 with 5, and 9 with 6.
            const int wholeDigits = int(random.bounded(places <= 4 ? 12 : 16 - places));
            qint64 whole = 0;
            for (int d = 0; d < wholeDigits; ++d) whole = whole * 10 + random.bounded(10);
            QString text = QString::number(whole);
            if (places > 0) {
                QString fraction;
                for (int d = 0; d < places; ++d) fraction += QChar(u'0' + random.bounded(10));
                text += QLatin1Char('.') + fraction;
            }
            // Zero can get the minus too, so a stored negative zero has to equal plain zero.
            if (random.bounded(2)) text.prepend(QLatin1Char('-'));
            const double stored = text.toDouble();
            const Decimal read = Decimal::fromDouble(stored);
            // The message carries the drawn text, since no data row identifies it; QFAIL ends the
            // slot at the first mismatch.
            if (read != Decimal::fromText(text)) QFAIL(qPrintable(text + QStringLiteral(" read as ") + read.toPlainString()));
        }
    }

    // Text as the server hands it over: blanks around it and thousands separators read.
    void storedTextForms_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("plain");
        QTest::newRow("blanks") << " 12.50 " << "12.5";
        QTest::newRow("separators") << "1,234,567.8" << "1234567.8";
        QTest::newRow("sign after a separator") << ",-5" << "-5";
        // Stored text that is no number reads as 0, whereas Decimal::parse gives no value for the
        // same 12a.
        QTest::newRow("not a number") << "12a" << "0";
        QTest::newRow("only a sign") << "-" << "0";
    }
    void storedTextForms()
    {
        QFETCH(QString, text);
        QFETCH(QString, plain);
        QCOMPARE(Decimal::fromVariant(QVariant(text)).toPlainString(), plain);
    }

    void storedTextWithMoreDecimalsIsRounded()
    {
        // Stored text is rounded where typed text with a nonzero seventh decimal is refused. The
        // second case again needs a single rounding: -2.00000049 taken through -2.0000005 would
        // end at -2.000001.
        QCOMPARE(Decimal::fromVariant(QVariant(QStringLiteral("2.0000005"))).toPlainString(), QStringLiteral("2.000001"));
        QCOMPARE(Decimal::fromVariant(QVariant(QStringLiteral("-2.00000049"))).toPlainString(), QStringLiteral("-2"));
    }

    void columnRanges_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("column"); // 0 money, 1 dec, 2 kept to the cent
        QTest::addColumn<bool>("fits");
        // Money takes eleven digits before the point and four after it, Dec nine and six. Both
        // come to fifteen significant digits.
        QTest::newRow("money largest") << "99999999999.9999" << 0 << true;
        QTest::newRow("money too large") << "100000000000" << 0 << false;
        QTest::newRow("money negative largest") << "-99999999999.9999" << 0 << true;
        QTest::newRow("money fifth decimal") << "0.00001" << 0 << false;
        QTest::newRow("money four decimals") << "0.0001" << 0 << true;
        QTest::newRow("dec six decimals") << "0.000001" << 1 << true;
        QTest::newRow("dec largest") << "999999999.999999" << 1 << true;
        QTest::newRow("dec too large") << "1000000000" << 1 << false;
        // Being a valid Decimal is not enough for a column, whose limits are far narrower.
        QTest::newRow("largest decimal") << "9223372036854.775807" << 1 << false;
        QTest::newRow("fraction past fifteen digits") << "9000000000000.000001" << 0 << false;
        QTest::newRow("cents largest") << "-99999999999.99" << 2 << true;
        QTest::newRow("cents too large") << "100000000000" << 2 << false;
        QTest::newRow("cents third decimal") << "12.345" << 2 << false;
        QTest::newRow("cents fourth decimal") << "12.3456" << 2 << false;
        // Decimals count by value, not by digits typed: 12.3400 is 12.34 and fits, while 12.3456
        // does not.
        QTest::newRow("cents trailing zeros") << "12.3400" << 2 << true;
    }
    void columnRanges()
    {
        QFETCH(QString, value);
        QFETCH(int, column);
        QFETCH(bool, fits);
        // Values in the table must be readable by parse(), because the optional is dereferenced
        // without a check.
        const Decimal v = *Decimal::parse(value);
        // An empty message means the value fits; otherwise the text begins with the label passed
        // in.
        const QString m = column == 2 ? centsRefusal(QStringLiteral("金额"), v)
                                      : numberColumnRefusal(QStringLiteral("金额"), v, column == 0 ? NumberColumn::Money : NumberColumn::Dec);
        QCOMPARE(m.isEmpty(), fits);
        if (!fits) QVERIFY(m.startsWith(QStringLiteral("金额超出可以保存的范围")));
    }

    void wholeNumbersReadWhole_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value"); // -1: refused
        QTest::newRow("plain") << "12" << 12;
        QTest::newRow("blanks around") << " 7 " << 7;
        QTest::newRow("signed") << "+3" << 3;
        // The NUL is joined in as a QChar so that it is really part of the string. Reading must
        // not stop at it and return 12.
        QTest::newRow("NUL inside") << QStringLiteral("12") + QChar(0) + QStringLiteral("3") << -1;
        QTest::newRow("NUL after") << QStringLiteral("12") + QChar(0) << -1;
        QTest::newRow("decimal") << "1.5" << -1;
        QTest::newRow("letters") << "12a" << -1;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("sign alone") << "-" << -1;
        // One more than the largest 32-bit int, so it has to be refused and not wrapped to a
        // negative number.
        QTest::newRow("beyond int") << "2147483648" << -1;
        QTest::newRow("full-width digits") << QStringLiteral("１２") << -1;
    }
    void wholeNumbersReadWhole()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        const std::optional<int> v = parseWholeNumber(text);
        // Since -1 stands for a refusal, the table cannot hold a negative number that is accepted;
        // the fixed -42 check below covers that case.
        QCOMPARE(v.has_value(), value >= 0);
        if (v) QCOMPARE(*v, value);
        QCOMPARE(parseWholeNumber(QStringLiteral("-42")), std::optional<int>(-42));
    }
};

// Runs the tests without a GUI application. The moc output is included after it because the
// Q_OBJECT class is defined in a source file, not a header.
QTEST_GUILESS_MAIN(TestDecimal)
#include "tst_decimal.moc"
