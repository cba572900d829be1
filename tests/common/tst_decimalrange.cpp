/*
 * Drives construction, conversion, arithmetic and rounding of Decimal up to both ends of its range
 * and past them, and expects a DecimalOverflow for results outside. The bulk is one table: a row
 * names an operation, run() carries it out, and the slot checks either the printed result or the
 * value the exception names. The other slots cover what the table does not: a failed assignment
 * keeping the old value, the refusal passing through runGuarded, printing at the limits, and typed
 * text that is too large as opposed to no number at all.
 */
#include <QtTest/QtTest>

#include "common/db.h"
#include "common/decimal.h"
#include "common/guarded.h"

// Every way a value is made or computed, at and past both ends of the range: past
// them it is refused with the value named, never wrapped, saturated or read as 0.
class TestDecimalRange : public QObject {
    Q_OBJECT

    static Decimal d(const QString& text) { return *Decimal::parse(text); }

    // Runs `op` on `a` and `b` (texts in range, or the raw input of a constructor).
    static Decimal run(const QString& op, const QString& a, const QString& b)
    {
        // The constructors get the raw input, as a value past the range could not be passed
        // through d(), which dereferences the parsed optional unchecked.
        if (op == "whole") return Decimal(a.toLongLong());
        if (op == "text") return Decimal::fromText(a);
        if (op == "stored whole") return Decimal::fromVariant(QVariant(a.toLongLong()));
        // Read as unsigned because 18446744073709551615 does not fit a signed 64-bit integer.
        if (op == "stored unsigned") return Decimal::fromVariant(QVariant(a.toULongLong()));
        if (op == "stored text") return Decimal::fromVariant(QVariant(a));
        if (op == "stored double") return Decimal::fromVariant(QVariant(a.toDouble()));
        if (op == "double") return Decimal::fromDouble(a.toDouble());
        if (op == "raw") return Decimal::fromRaw(a.toLongLong());
        // A count wider than 64 bits cannot be read from one text, so it is built as a product.
        // Widening `a` first matters: 4611686018427387904 * 2 is 2^63 and would overflow in 64
        // bits.
        if (op == "wide raw") return Decimal::fromWideRaw(__int128(a.toLongLong()) * b.toLongLong());
        // Both operands are in range by themselves, so a refusal can only come from the operation.
        if (op == "+") return d(a) + d(b);
        if (op == "-") return d(a) - d(b);
        if (op == "*") return d(a) * d(b);
        if (op == "/") return d(a) / d(b);
        if (op == "negate") return -d(a);
        if (op == "abs") return d(a).abs();
        // For rounding, `b` is the number of places and not an amount.
        if (op == "round") return d(a).round(b.toInt());
        Decimal x = d(a);
        // The compound operators get their own branches so that they are exercised directly. An
        // operation name with no branch aborts the run through qFatal, so a misspelt row cannot
        // pass.
        if (op == "+=") x += d(b);
        else if (op == "-=") x -= d(b);
        else if (op == "*=") x *= d(b);
        else if (op == "/=") x /= d(b);
        else qFatal("unknown operation");
        return x;
    }

private slots:
    void beyondTheRangeIsRefused_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        // Exactly one of `result` and `named` is filled in a row; operations on a single operand
        // leave `b` empty.
        QTest::addColumn<QString>("result"); // empty: refused
        QTest::addColumn<QString>("named");  // the value the refusal names
        const QString max = "9223372036854.775807";
        // The smallest value is the exact negative of the largest, so the 64-bit least, one
        // millionth lower, lies outside.
        const QString min = "-9223372036854.775807";
        QTest::newRow("whole largest") << "whole" << "9223372036854" << "" << "9223372036854" << "";
        // In millionths, 9223372036854 is 9223372036854000000 and fits under 2^63 - 1, while
        // 9223372036855 is already past it.
        QTest::newRow("whole past the largest") << "whole" << "9223372036855" << "" << "" << "9223372036855";
        QTest::newRow("whole smallest") << "whole" << "-9223372036854" << "" << "-9223372036854" << "";
        QTest::newRow("whole past the smallest") << "whole" << "-9223372036855" << "" << "" << "-9223372036855";
        QTest::newRow("whole of 64 bits") << "whole" << "9223372036854775807" << "" << "" << "9223372036854775807";
        QTest::newRow("text largest") << "text" << max << "" << max << "";
        QTest::newRow("text past the largest") << "text" << "9223372036854.775808" << "" << "" << "9223372036854.775808";
        QTest::newRow("text smallest") << "text" << min << "" << min << "";
        // The refusal names the text without its outer blanks.
        QTest::newRow("text past the smallest") << "text" << " -9223372036854.775808 " << "" << "" << "-9223372036854.775808";
        QTest::newRow("text of thirty digits") << "text" << "123456789012345678901234567890" << "" << "" << "123456789012345678901234567890";
        // Only a number out of range is refused; text that is no number keeps reading as 0.
        QTest::newRow("text not a number still 0") << "text" << "12a" << "" << "0" << "";
        QTest::newRow("stored whole largest") << "stored whole" << "9223372036854" << "" << "9223372036854" << "";
        QTest::newRow("stored app reading") << "stored whole" << "99999999999999" << "" << "" << "99999999999999";
        QTest::newRow("stored whole past the smallest") << "stored whole" << "-99999999999999" << "" << "" << "-99999999999999";
        QTest::newRow("stored unsigned past 64 bits") << "stored unsigned" << "18446744073709551615" << "" << "" << "18446744073709551615";
        QTest::newRow("stored unsigned largest") << "stored unsigned" << "9223372036854" << "" << "9223372036854" << "";
        // A refused text is named as stored, with its zeros; the same amount stored as a double is
        // named 99999999999999.
        QTest::newRow("stored numeric text") << "stored text" << "99999999999999.000000" << "" << "" << "99999999999999.000000";
        QTest::newRow("stored numeric text smallest") << "stored text" << "-9223372036854.7758070" << "" << min << "";
        QTest::newRow("stored double") << "stored double" << "99999999999999" << "" << "" << "99999999999999";
        QTest::newRow("double largest") << "double" << "9223372036854.77" << "" << "9223372036854.77" << "";
        // The double needs two decimals here, and .78 is past .775807 although the whole part
        // still fits.
        QTest::newRow("double rounding past the largest") << "double" << "9223372036854.78" << "" << "" << "9223372036854.78";
        QTest::newRow("double past the smallest") << "double" << "-9.3e12" << "" << "" << "-9300000000000";
        // A refused double of this size is named with an exponent, while -9.3e12 above is written
        // out in digits.
        QTest::newRow("double far past") << "double" << "1e300" << "" << "" << "1e+300";
        QTest::newRow("raw smallest") << "raw" << "-9223372036854775807" << "" << min << "";
        QTest::newRow("raw of the 64-bit least") << "raw" << "-9223372036854775808" << "" << "" << "-9223372036854.775808";
        QTest::newRow("wide raw largest") << "wide raw" << "9223372036854775807" << "1" << max << "";
        QTest::newRow("wide raw past") << "wide raw" << "4611686018427387904" << "2" << "" << "9223372036854.775808";
        QTest::newRow("wide raw past the smallest") << "wide raw" << "-4611686018427387904" << "2" << "" << "-9223372036854.775808";
        QTest::newRow("sum at the largest") << "+" << "9223372036854.775806" << "0.000001" << max << "";
        QTest::newRow("sum past the largest") << "+" << max << "0.000001" << "" << "9223372036854.775808";
        // Because the range is symmetric, the two ends cancel to exactly 0.
        QTest::newRow("sum of both ends") << "+" << max << min << "0" << "";
        QTest::newRow("sum past the smallest") << "+" << min << "-0.000001" << "" << "-9223372036854.775808";
        // The sum is 2^64 - 2 millionths. Wrapped to signed 64 bits it would read as -0.000002, a
        // small amount that looks plausible, so the exact sum must be known to name it.
        QTest::newRow("sum of two largest") << "+" << max << max << "" << "18446744073709.551614";
        QTest::newRow("difference past the largest") << "-" << max << "-0.000001" << "" << "9223372036854.775808";
        QTest::newRow("difference past the smallest") << "-" << min << "0.000001" << "" << "-9223372036854.775808";
        QTest::newRow("difference of both ends") << "-" << min << max << "" << "-18446744073709.551614";
        // Multiplying the two counts of millionths gives about 9.2 * 10^24 before scaling back,
        // far past 64 bits, yet the result fits and must not be refused.
        QTest::newRow("product at the largest") << "*" << max << "1" << max << "";
        QTest::newRow("product past the largest") << "*" << max << "2" << "" << "18446744073709.551614";
        // The exact product ends in .1637105; the named value is rounded to six places, half away
        // from zero, which gives .163711.
        QTest::newRow("product past the smallest") << "*" << max << "-1.5" << "" << "-13835058055282.163711";
        QTest::newRow("product of two large") << "*" << "999999999" << "999999999" << "" << "999999998000000001";
        // 0.0000004 is under half a millionth, so it rounds to 0; a result too small is no
        // refusal.
        QTest::newRow("product rounding to the least") << "*" << "0.000001" << "0.4" << "0" << "";
        QTest::newRow("quotient at the smallest") << "/" << min << "1" << min << "";
        // Dividing by a number below one enlarges the value, so a quotient needs the range check
        // as well.
        QTest::newRow("quotient past the largest") << "/" << max << "0.5" << "" << "18446744073709.551614";
        QTest::newRow("quotient past the smallest") << "/" << "10000000" << "-0.000001" << "" << "-10000000000000";
        QTest::newRow("quotient by zero still 0") << "/" << max << "0" << "0" << "";
        QTest::newRow("negated smallest") << "negate" << min << "" << max << "";
        QTest::newRow("absolute smallest") << "abs" << min << "" << max << "";
        QTest::newRow("largest rounded to four places") << "round" << max << "4" << "9223372036854.7758" << "";
        // Rounding can leave the range by itself: at four places .775807 goes down to .7758 and
        // fits, but at none it goes up to the next whole.
        QTest::newRow("largest rounded past the range") << "round" << max << "0" << "" << "9223372036855";
        QTest::newRow("smallest rounded past the range") << "round" << min << "2" << "" << "-9223372036854.78";
        QTest::newRow("added in place past the largest") << "+=" << max << "1" << "" << "9223372036855.775807";
        QTest::newRow("taken in place past the smallest") << "-=" << min << "1" << "" << "-9223372036855.775807";
        // The exact product is 2^63 millionths, one more than the largest count.
        QTest::newRow("multiplied in place past the largest") << "*=" << "4611686018427.387904" << "2" << "" << "9223372036854.775808";
        QTest::newRow("divided in place past the smallest") << "/=" << min << "0.999999" << "" << "-9223381260236.036043";
        QTest::newRow("divided in place at the largest") << "/=" << max << "1" << max << "";
    }
    void beyondTheRangeIsRefused()
    {
        QFETCH(QString, op);
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, result);
        QFETCH(QString, named);
        try {
            // For a row to be refused, the exception must leave run() here; a value that comes
            // back instead fails on the next line and is printed.
            const Decimal v = run(op, a, b);
            QVERIFY2(!result.isEmpty(), qPrintable("not refused: " + v.toPlainString()));
            QCOMPARE(v.toPlainString(), result);
        } catch (const DecimalOverflow& e) {
            QVERIFY2(result.isEmpty(), qPrintable("refused: " + e.text()));
            // The value must match exactly, and the message shown to the user has to contain it
            // too.
            QCOMPARE(e.value(), named);
            QVERIFY(e.isRefusal());
            QVERIFY2(e.text().contains(named), qPrintable(e.text()));
        }
    }

    // A refused compound assignment leaves the value as it was.
    void refusedAssignmentKeepsTheValue()
    {
        Decimal sum = Decimal::max();
        // The sum must be checked before it is stored, otherwise the old value would already be
        // lost when the exception is thrown.
        QVERIFY_THROWS_EXCEPTION(DecimalOverflow, sum += Decimal(1));
        QCOMPARE(sum, Decimal::max());
        // The guarded call shows the refusal as it stands.
        QString shown;
        // runGuarded() returns false when the call throws, and the handler receives the overflow
        // as a DbError. The message then starts with the refusal itself and not with the general
        // failure text given to failureWithCode().
        QVERIFY(!runGuarded([&] { sum *= Decimal(2); }, [&](const DbError& e) { shown = failureWithCode(QStringLiteral("保存失败"), e); }));
        QCOMPARE(sum, Decimal::max());
        QVERIFY2(shown.startsWith(QStringLiteral("数值18446744073709.551614超出")), qPrintable(shown));
    }

    // Showing the largest values, or asking about their decimals, never refuses.
    void largestValuesShowAtEveryPlace()
    {
        // toString(0) shows a rounded number that no Decimal can hold, whereas round(0) on the
        // same value is refused.
        QCOMPARE(Decimal::max().toString(0), QStringLiteral("9223372036855"));
        QCOMPARE(Decimal::min().toString(2), QStringLiteral("-9223372036854.78"));
        QCOMPARE(Decimal::min().toString(6), QStringLiteral("-9223372036854.775807"));
        // The largest value is too big for a Money column, and that must come back as a message
        // and not as an exception.
        QCOMPARE(numberColumnRefusal(QStringLiteral("金额"), Decimal::max(), NumberColumn::Money).isEmpty(), false);
        // Asking whether a value has more decimals never rounds it past the range.
        QVERIFY(!Decimal::max().hasAtMostPlaces(2));
        // Rounding to whole units would give -9223372036855, which is outside, so the question has
        // to be answered without building that value.
        QVERIFY(!Decimal::min().hasAtMostPlaces(0));
        QVERIFY(Decimal::max().hasAtMostPlaces(6));
        QVERIFY(Decimal(9223372036854LL).hasAtMostPlaces(0));
        QVERIFY(Decimal::fromText(QStringLiteral("-9223372036854.77")).hasAtMostPlaces(2));
    }

    // Typed text: parse stays a yes-or-no reader, and rangeRefusal tells a number too
    // large from a text that is no number, naming it.
    void typedTextBeyondTheRange_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("beyond");
        QTest::newRow("past the largest") << "99999999999999" << true;
        QTest::newRow("past the smallest") << "-9223372036854.775808" << true;
        // The refusal must repeat the number as typed, separators included, because the check
        // looks for the trimmed text in it.
        QTest::newRow("grouped") << "99,999,999,999,999.5" << true;
        QTest::newRow("largest") << "9223372036854.775807" << false;
        // Exponent notation is not read as a number, so 9e99 gets no range message, however large
        // it looks.
        QTest::newRow("no number") << "9e99" << false;
        QTest::newRow("empty") << "" << false;
    }
    void typedTextBeyondTheRange()
    {
        QFETCH(QString, text);
        QFETCH(bool, beyond);
        const QString why = Decimal::rangeRefusal(text);
        QCOMPARE(!why.isEmpty(), beyond);
        if (beyond) {
            // Text reported as too large must also be rejected by parse(), so the two readers
            // cannot disagree about where the range ends.
            QVERIFY(!Decimal::parse(text));
            QVERIFY2(why.contains(text.trimmed()), qPrintable(why));
        }
    }
};

QTEST_GUILESS_MAIN(TestDecimalRange)
#include "tst_decimalrange.moc"
