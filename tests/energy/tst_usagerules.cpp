// The plain rules of quantities: the amount and surcharge at each precision, the
// leading number a cell stands for, the surcharge remark and the checks of a save.
#include <QtTest/QtTest>

#include "common/text.h"
#include "energy/usagequantities.h"

namespace {

using namespace energy;

// Fields not set here keep their defaults. The rate defaults to a null string, which the check
// accepts, as the good line below shows.
UsageLine usageLine(const QString& quantity, const QString& date, const QString& rate = {})
{
    UsageLine l;
    l.quantity = quantity;
    l.entryDate = date;
    l.rate = rate;
    return l;
}

} // namespace

// The slots need no database or shared state. Qt Test runs each slot once per row of the function
// with the same name plus "_data", so a new case is just a new row.
class TestUsageRules : public QObject {
    Q_OBJECT

private slots:
    void amountsAtPrecision_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<int>("precision");
        QTest::addColumn<QString>("amount");
        // 2.5 × 3 = 7.5 lies exactly halfway at precision 0 and becomes 8.
        QTest::newRow("yuan rounds half away") << S("2.5") << S("3") << 0 << S("8");
        QTest::newRow("jiao") << S("2.5") << S("3") << 1 << S("7.5");
        QTest::newRow("fen") << S("2.5") << S("3") << 2 << S("7.50");
        // -7.5 goes to -8, not -7: halves move away from zero, not upwards.
        QTest::newRow("negative yuan") << S("2.5") << S("-3") << 0 << S("-8");
        QTest::newRow("leading number of a cell") << S("2.5元") << S("3.000") << 2 << S("7.50");
        // A price without a leading number counts as 0, and the result still carries the two
        // decimals of fen.
        QTest::newRow("no number is 0") << S("abc") << S("3") << 2 << S("0.00");
    }
    void amountsAtPrecision()
    {
        QFETCH(QString, price);
        QFETCH(QString, quantity);
        QFETCH(int, precision);
        QFETCH(QString, amount);
        // The comparison is on text, so the number of decimals matters: "7.5" would fail where
        // "7.50" is expected.
        QCOMPARE(usageAmount(price, quantity, Precision(precision)), amount);
    }

    void surchargeIsAPercentageOfTheShownAmount_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<int>("precision");
        QTest::addColumn<QString>("surcharge");
        QTest::newRow("10 on 7.50 at fen") << S("7.50") << S("10") << 2 << S("0.75");
        // 10% of 7.50 is 0.75, a half at one decimal, so it becomes 0.8.
        QTest::newRow("10 on 7.50 at jiao") << S("7.50") << S("10") << 1 << S("0.8");
        // 5% of 8 is 0.4, which rounds down to 0 whole yuan.
        QTest::newRow("5 on 8 at yuan") << S("8") << S("5") << 0 << S("0");
        QTest::newRow("empty rate") << S("8") << QString() << 2 << S("0.00");
    }
    void surchargeIsAPercentageOfTheShownAmount()
    {
        QFETCH(QString, amount);
        QFETCH(QString, rate);
        QFETCH(int, precision);
        QFETCH(QString, surcharge);
        QCOMPARE(usageSurcharge(amount, rate, Precision(precision)), surcharge);
    }

    void surchargeRemarkCarriesTheRate() { QCOMPARE(usageSurchargeRemark(S("5")), S("[附加费费率][备注：5]")); }

    void badCellsAreRefusedNamingTheLine_data()
    {
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("contains");
        const int quantity = int(UsageField::Quantity), rate = int(UsageField::Rate), date = int(UsageField::EntryDate);
        // The check is stricter than the amount: "2.5元" is priced by its leading number, but
        // trailing text in a quantity refuses the save.
        QTest::newRow("quantity no number") << S("202501") << S("3x") << S("2025-01-05") << QString() << 2 << quantity << S("【使用数】不是数字");
        QTest::newRow("rate no number") << S("202501") << S("3") << S("2025-01-05") << S("十") << 2 << rate << S("【附加费费率】不是数字");
        // The date is well formed, but February has no 30th day.
        QTest::newRow("bad date") << S("202501") << S("3") << S("2025-02-30") << QString() << 2 << date << S("输入非法的抄表日期");
        QTest::newRow("month not YYYYMM") << S("2025-1") << S("3") << S("2025-01-05") << QString() << 0 << -1 << S("格式[yyyymm]");
        QTest::newRow("month 13") << S("202513") << S("3") << S("2025-01-05") << QString() << 0 << -1 << S("格式[yyyymm]");
    }
    void badCellsAreRefusedNamingTheLine()
    {
        QFETCH(QString, month);
        QFETCH(QString, quantity);
        QFETCH(QString, date);
        QFETCH(QString, rate);
        QFETCH(int, line);
        QFETCH(QString, contains);
        // The good line comes first, so an expected line of 2 shows that lines count from 1 and
        // that valid ones are passed over.
        const UsageLine good = usageLine(S("1.5"), S("2025-01-05"));
        const UsageLine bad = usageLine(quantity, date, rate);
        const ReadingRefusal r = checkUsageLines(UsageScope{S("32"), S("03"), month}, {good, bad});
        QCOMPARE(r.line, line);
        // QTEST reads the expected value straight from the "field" column, which is why it is not
        // fetched above.
        QTEST(r.field, "field");
        QVERIFY2(r.message.contains(contains), qPrintable(r.message));
        // A billed line is never saved, so it is not checked.
        UsageLine billed = bad;
        billed.billed = true;
        if (line > 0) QVERIFY(checkUsageLines(UsageScope{S("32"), S("03"), month}, {good, billed}).ok());
    }
};

// The guiless main creates no GUI application, so widgets cannot be used in these tests.
QTEST_GUILESS_MAIN(TestUsageRules)
#include "tst_usagerules.moc"
