// The plain rules of owner billing: months, validity, both rounding tables and the
// number forms notices write.
#include <QtTest/QtTest>

#include "common/text.h"
#include "ownerbilling/billingrules.h"
#include "ownerbilling/ownernoticedrawing.h"

using ownerbilling::AreaAmount;

// Checks the free functions of owner billing with Qt Test tables, and opens no database. Qt Test
// runs each `_data` function first, then calls the function of the same name without the suffix
// once per row, where QFETCH reads the columns by name and type. Amounts travel as text and are
// compared as text, so no binary fraction can blur the last digit. The tests share no state, so
// one can run alone or in another order.
class TestBillingRules : public QObject {
    Q_OBJECT
private slots:
    // Length decides before text: "9" comes before "10", though plain text order would put "10"
    // first.
    void officeOrder_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("before");
        QTest::newRow("shorter first") << QStringLiteral("9") << QStringLiteral("10") << true;
        QTest::newRow("longer after") << QStringLiteral("10") << QStringLiteral("9") << false;
        QTest::newRow("same length by text") << QStringLiteral("A2") << QStringLiteral("B1") << true;
        // Equal codes must answer false, since a sort needs a strict order.
        QTest::newRow("equal") << QStringLiteral("07") << QStringLiteral("07") << false;
    }
    void officeOrder()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, before);
        QCOMPARE(ownerbilling::officeCodeBefore(a, b), before);
    }

    // Every cell of the generation table, on the product rate x area.
    void productRounding_data()
    {
        QTest::addColumn<QString>("x");
        QTest::addColumn<QStringList>("expected"); // 元 四舍五入, 进位, 舍去, 角 …, 分 …
        // The nine cells run by precision, then by mode, and must be parted by single spaces,
        // because a double space would add an empty cell and shift the rest.
        auto row = [](const char* x, const char* cells) { QTest::newRow(x) << S(x) << S(cells).split(QLatin1Char(' ')); };
        row("12.345", "12.00 13.00 12.00 12.30 12.40 12.30 12.35 12.35 12.34");
        row("12.3", "12.00 13.00 12.00 12.30 12.30 12.30 12.30 12.30 12.30");
        row("12.301", "12.00 13.00 12.00 12.30 12.30 12.30 12.30 12.31 12.30");
        // A remainder of 0.004 does not carry to the next 元 or 角, but at 分 it does: 12.01. The row
        // above shows the same for 0.001 at 角.
        row("12.004", "12.00 12.00 12.00 12.00 12.00 12.00 12.00 12.01 12.00");
        row("12", "12.00 12.00 12.00 12.00 12.00 12.00 12.00 12.00 12.00");
        // As a binary double 2.675 lies just under its written value and would round to 2.67; the
        // expected 2.68 needs decimal arithmetic.
        row("2.675", "3.00 3.00 2.00 2.70 2.70 2.60 2.68 2.68 2.67");
        // Below zero 余数进位 goes up towards zero (-12.00) and 余数舍去 goes down (-13.00), while 四舍五入
        // rounds by size (-12.35 at 分).
        row("-12.345", "-12.00 -12.00 -13.00 -12.30 -12.30 -12.40 -12.35 -12.34 -12.35");
    }
    void productRounding()
    {
        QFETCH(QString, x);
        QFETCH(QStringList, expected);
        // The order of both lists must match the order of the cells.
        const QStringList precisions{S("元"), S("角"), S("分")};
        const QStringList modes{S("四舍五入"), S("余数进位"), S("余数舍去")};
        for (int p = 0; p < 3; ++p)
            for (int m = 0; m < 3; ++m) {
                const AreaAmount a = ownerbilling::roundProduct(Decimal::fromText(x), precisions[p], modes[m]);
                // 角 with 余数进位 is p = 1, m = 1, so cell 4, which is 12.40 for 12.345. The message
                // names the pair, as the row's name holds only the product.
                QVERIFY2(a.amount.toString(2) == expected[p * 3 + m], qPrintable(precisions[p] + modes[m] + S(" ") + a.amount.toString(2)));
            }
    }

    void productNote_data()
    {
        QTest::addColumn<QString>("precision");
        QTest::addColumn<QString>("rounding");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("note");
        QTest::newRow("角 余数进位") << S("角") << S("余数进位") << S("12.40") << S("12.345 精度：角 [余数进位]");
        // Without a rounding mode the amount falls back to the cent, 12.35, yet the note still
        // names the precision.
        QTest::newRow("角, no rounding") << S("角") << QString() << S("12.35") << S("12.345 精度：角");
        QTest::newRow("no precision") << QString() << S("四舍五入") << S("12.35") << S("12.345");
    }
    void productNote()
    {
        QFETCH(QString, precision);
        QFETCH(QString, rounding);
        QFETCH(QString, amount);
        QFETCH(QString, note);
        const AreaAmount a = ownerbilling::roundProduct(Decimal::fromText(S("12.345")), precision, rounding);
        QCOMPARE(a.amount.toString(2), amount);
        QCOMPARE(a.note, note);
    }

    // The difference row's table works on the cent amount.
    void ownerRounding_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("precision");
        QTest::addColumn<QString>("rounding");
        QTest::addColumn<QString>("expected");
        // Only the first entry spells out std::tuple; the loop takes its type from there and the
        // other braces convert to it. 四舍五入 at 角 gives 12.40 here but 12.30 for the product 12.345,
        // because this amount has already been rounded to 12.35.
        for (const auto& [p, m, e] : {std::tuple{"元", "四舍五入", "12.00"}, {"元", "余数进位", "13.00"}, {"元", "余数舍去", "12.00"},
                                      {"角", "四舍五入", "12.40"}, {"角", "余数进位", "12.40"}, {"角", "余数舍去", "12.30"},
                                      {"分", "余数进位", "12.35"}, {"元", "", "12.35"}})
            QTest::addRow("12.35 %s %s", p, m) << S("12.35") << S(p) << S(m) << S(e);
        QTest::newRow("12.30 角 进位 stays") << S("12.30") << S("角") << S("余数进位") << S("12.30");
        QTest::newRow("12.00 元 进位 stays") << S("12.00") << S("元") << S("余数进位") << S("12.00");
        // 余数进位 moves away from zero here, unlike in the product table, where -12.345 becomes
        // -12.00. The two functions can't stand in for each other.
        QTest::newRow("negative by size") << S("-12.35") << S("元") << S("余数进位") << S("-13.00");
    }
    void ownerRounding()
    {
        QFETCH(QString, a);
        QFETCH(QString, precision);
        QFETCH(QString, rounding);
        QFETCH(QString, expected);
        QCOMPARE(ownerbilling::roundOwnerAmount(Decimal::fromText(a), precision, rounding).toString(2), expected);
    }

    void monthRefusals_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("message");
        QTest::newRow("five digits") << S("20231") << S("202402") << S("起止年月非法");
        QTest::newRow("a letter") << S("2023a1") << S("202402") << S("起止年月非法");
        QTest::newRow("before 2000") << S("199912") << S("202402") << S("起止年份不能小于2000年");
        QTest::newRow("month 13") << S("202311") << S("202413") << S("月份非法");
        QTest::newRow("month 00") << S("202300") << S("202402") << S("月份非法");
        // An empty message means accepted; reversed ends are no error, as monthRange puts them in
        // order.
        QTest::newRow("fine, either order") << S("202402") << S("202311") << QString();
    }
    void monthRefusals()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, message);
        QCOMPARE(ownerbilling::monthRangeRefusal(first, last), message);
    }

    void monthWalk()
    {
        // The step after 202312 is 202401, not 202313. The parentheses around the list keep the
        // macro from splitting it at its commas.
        QCOMPARE(ownerbilling::monthRange(202311, 202402), (QList<int>{202311, 202312, 202401, 202402}));
        QCOMPARE(ownerbilling::monthRange(202403, 202401), (QList<int>{202401, 202402, 202403}));
        QCOMPARE(ownerbilling::monthRefusal(S("202413")), S("收费年月非法"));
        QVERIFY(ownerbilling::monthRefusal(S("202412")).isEmpty());
    }

    // A year generates without a question; a longer range is asked about, with its months.
    void longRangesAreAskedAbout_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("months");
        QTest::addColumn<bool>("asked");
        QTest::newRow("one month") << 202405 << 202405 << 1 << false;
        // Both ends count: one year is 12 months, less 1 from July to June, plus 1, giving 12, the
        // longest range not asked about.
        QTest::newRow("a year across the year's end") << 202407 << 202506 << 12 << false;
        QTest::newRow("thirteen months") << 202401 << 202501 << 13 << true;
        QTest::newRow("a century, either order") << 212412 << 202501 << 1200 << true;
    }
    void longRangesAreAskedAbout()
    {
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(int, months);
        QFETCH(bool, asked);
        QCOMPARE(ownerbilling::monthsInRange(first, last), months);
        const QString question = ownerbilling::longRangeQuestion(first, last);
        QCOMPARE(!question.isEmpty(), asked);
        // Only the number is looked for, so the question's wording may change freely.
        if (asked) QVERIFY2(question.contains(QString::number(months)), qPrintable(question));
    }

    // From the last day of January to the 15th of March: January and February.
    void validity()
    {
        QList<int> billed;
        // The walk starts before the first valid month and runs past the last, so both edges are
        // tested. March is left out because the validity ends within it.
        for (int m : ownerbilling::monthRange(202312, 202404))
            if (ownerbilling::appliesIn(QDate(2024, 1, 31), QDate(2024, 3, 15), m)) billed << m;
        QCOMPARE(billed, (QList<int>{202401, 202402}));
        // Null dates set no limit on either side.
        QVERIFY(ownerbilling::appliesIn(QDate(), QDate(), 209912));
    }

    // The spaces are part of the form: one follows the number, and one stands in front where a
    // minus would go. The zero before the point is dropped, and seven significant digits are kept,
    // so 123456.78 becomes 123456.8 and eight whole digits turn to an exponent.
    void noticeNumbers_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("half") << S("0.5") << S(" .5 ");
        QTest::newRow("whole") << S("12") << S(" 12 ");
        QTest::newRow("zero") << S("0") << S(" 0 ");
        QTest::newRow("negative fraction") << S("-0.25") << S("-.25 ");
        QTest::newRow("seven digits") << S("123456.78") << S(" 123456.8 ");
        QTest::newRow("exponent") << S("12345678") << S(" 1.234568E+07 ");
    }
    void noticeNumbers()
    {
        QFETCH(QString, value);
        QFETCH(QString, text);
        QCOMPARE(ownerbilling::noticeNumber(Decimal::fromText(value)), text);
    }
};

QTEST_MAIN(TestBillingRules)
#include "tst_billingrules.moc"
