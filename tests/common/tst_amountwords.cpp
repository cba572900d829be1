#include <QtTest/QtTest>

#include "common/amountwords.h"

// Amounts in capital figures: the examples printed documents rely on, rounding,
// the way the text is read, and the ends of the range.
class TestAmountWords : public QObject {
    Q_OBJECT

private slots:
    void words_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("words");
        const struct {
            const char* amount;
            const char* words;
        } rows[] = {
            {"0", ""},
            {"", ""},
            {"abc", ""},
            {"1", "壹圆整"},
            {"5", "伍圆整"},
            {"10", "壹拾圆整"},
            {"90", "玖拾圆整"},
            {"101", "壹佰零壹圆整"},
            {"1010", "壹仟零壹拾圆整"},
            {"10000", "壹万圆整"},
            {"100001", "壹拾万零壹圆整"},
            {"105000", "壹拾万伍仟圆整"},
            {"1000001", "壹佰万零壹圆整"},
            {"100000000", "壹亿圆整"},
            {"100010000", "壹亿零壹万圆整"},
            {"100001000", "壹亿壹仟圆整"},
            {"1000000000000", "壹万亿圆整"},
            {"1000.5", "壹仟圆伍角"},
            {"7000000.5", "柒佰万圆伍角"},
            {"10.05", "壹拾圆零伍分"},
            {"10.10", "壹拾圆壹角"},
            {"200.07", "贰佰圆零柒分"},
            {"60005.06", "陆万零伍圆零陆分"},
            {"100000000.01", "壹亿圆零壹分"},
            {"0.5", "伍角"},
            {"0.05", "伍分"},
            {"0.0001", "壹毫"},
            {"1.23456", "壹圆贰角叁分肆厘陆毫"},
            {"-12.34", "壹拾贰圆叁角肆分"},
            {"1,234.50", "壹圆整"},
            {"1234567.89", "壹佰贰拾叁万肆仟伍佰陆拾柒圆捌角玖分"},
            {"123456789012.34", "壹仟贰佰叁拾肆亿伍仟陆佰柒拾捌万玖仟零壹拾贰圆叁角肆分"},
            // Rounding to four decimals, half away from zero, with carries.
            {"0.00005", "壹毫"},
            {"0.000049", ""},
            {"9.99995", "壹拾圆整"},
            {"-0.00005", "壹毫"},
            // Reading: blanks anywhere, a leading "+", a point without digits before it,
            // an exponent, and stopping at the first other character.
            {" 1 2 3 . 4 ", "壹佰贰拾叁圆肆角"},
            {"\t+8\n", "捌圆整"},
            {".5", "伍角"},
            {"1.5e3", "壹仟伍佰圆整"},
            {"25E-2", "贰角伍分"},
            {"12e", "壹拾贰圆整"},
            {"12.3.4", "壹拾贰圆叁角"},
            {"3元", "叁圆整"},
            {"-", ""},
            {"0012.00", "壹拾贰圆整"},
            // Two decimals and fifteen integer digits convert exactly (no binary drift).
            {"999999999999999.99", "玖佰玖拾玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖圆玖角玖分"},
            {"100000000000000", "壹佰万亿圆整"},
            {"0.29", "贰角玖分"},
            {"1.005", "壹圆零伍厘"},
            // Out of range: sixteen integer digits, also when rounding carries into them.
            {"1000000000000000", ""},
            {"999999999999999.99995", ""},
            {"1e400", ""},
            {"1e-400", ""},
        };
        for (const auto& r : rows)
            QTest::newRow(r.amount[0] ? r.amount : "(empty)") << QString::fromUtf8(r.amount) << QString::fromUtf8(r.words);
    }
    void words()
    {
        QFETCH(QString, amount);
        QFETCH(QString, words);
        QCOMPARE(AmountInCapitals(amount), words);
        QCOMPARE(AmountInCapitals2(amount), words);
    }

    void fromDecimal_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("words");
        QTest::newRow("two decimals") << QStringLiteral("1234567.89") << QStringLiteral("壹佰贰拾叁万肆仟伍佰陆拾柒圆捌角玖分");
        QTest::newRow("six decimals rounded") << QStringLiteral("0.000051") << QStringLiteral("壹毫");
        QTest::newRow("negative") << QStringLiteral("-5") << QStringLiteral("伍圆整");
        QTest::newRow("zero") << QStringLiteral("0") << QString();
    }
    void fromDecimal()
    {
        QFETCH(QString, amount);
        QFETCH(QString, words);
        QCOMPARE(AmountInCapitals(Decimal::fromText(amount)), words);
    }
};

QTEST_GUILESS_MAIN(TestAmountWords)
#include "tst_amountwords.moc"
