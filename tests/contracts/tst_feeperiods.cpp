// Fee periods: the amount and length of a period and the totals of a list (one rule
// for every place that shows them), the checks of the period save and the stored
// period.
#include <QtTest/QtTest>
#include <QSqlQuery>

#include "common/db.h"
#include "contracts/feeperiods.h"
#include "support/testdb.h"

using namespace contracts;

namespace {

// Builds a FeePeriod in memory, without the database. The method text picks the flags: "areaDays"
// sets both byDay and byArea, "areaQty" only byArea, and "monthly" sets none of them. A misspelt
// method therefore doesn't fail here; it becomes a monthly fixed period, or an area period if it
// starts with "area".
FeePeriod terms(QDate start, QDate end, const QString& method, const QString& amount, const QString& rentFree, int interval,
                  int billingDay)
{
    FeePeriod t;
    t.start = start;
    t.end = end;
    t.byDay = method == QLatin1String("daily") || method == QLatin1String("areaDays");
    t.byArea = method.startsWith(QLatin1String("area"));
    t.byMeter = method == QLatin1String("meter");
    // The price has two homes: area and meter periods are priced per unit, the others by a fixed
    // amount. Filling the wrong one would leave the amount under test empty.
    if (t.byArea || t.byMeter)
        t.unitPrice = Decimal::fromText(amount);
    else
        t.fixedAmount = Decimal::fromText(amount);
    t.rentFreeDays = rentFree;
    t.interval = interval;
    t.billingDay = billingDay;
    return t;
}

// A valid monthly rent period of contract HT-1 (lease 2024-01-01 to 2026-12-31).
PeriodInput rentInput(QDate start, QDate end)
{
    // Callers change one or two boxes and save, so everything set here has to pass the checks of
    // savePeriod. The late-fee rate, the notice months and the notice start month stay blank on
    // purpose: a blank there is accepted, and editUpdatesTheSameRowAndNoneClearsTheSurcharge
    // checks what gets stored for it.
    PeriodInput in;
    in.contractNo = QStringLiteral("HT-1");
    in.itemCode = QStringLiteral("01");
    in.itemName = QStringLiteral("租金");
    in.start = start;
    in.end = end;
    in.fixedAmount = QStringLiteral("1000");
    in.interval = QStringLiteral("1");
    in.billingDay = QStringLiteral("1");
    in.paymentTerm = QStringLiteral("15");
    return in;
}

// What the editor shows of a stored period: every box with a value, as "name=text".
QStringList shownTexts(const PeriodInput& in)
{
    // Empty boxes are left out and flags appear as a bare name only when on. A box that is filled
    // by mistake thus turns up as an extra entry in the comparison. The order of the calls below
    // is the order the expected lists must follow, because the lists are compared entry by entry.
    QStringList out;
    auto text = [&out](const char* name, const QString& v) {
        if (!v.isEmpty()) out << QString::fromUtf8(name) + QLatin1Char('=') + v;
    };
    auto flag = [&out](const char* name, bool on) {
        if (on) out << QString::fromUtf8(name);
    };
    text("contract", in.contractNo);
    text("item", in.itemCode);
    text("start", in.start.toString(Qt::ISODate));
    text("end", in.end.toString(Qt::ISODate));
    text("itemName", in.itemName);
    flag("usageBased", in.usageBased);
    // Indexed directly by the value of in.usage, so the texts must stay in the order of that enum,
    // and a new usage needs its own text here. The empty first text stands for a usage-based
    // period with no usage chosen, which text() then skips.
    static const char* const usages[] = {"", "meter", "areaQuantity", "quantity"};
    text("usage", QString::fromUtf8(usages[in.usage]));
    flag("quantityIsDays", in.quantityIsDays);
    flag("byDay", in.byDay);
    text("fixedAmount", in.fixedAmount);
    text("fixedUnitPrice", in.fixedUnitPrice);
    text("fixedRemark", in.fixedRemark);
    text("unitPrice", in.unitPrice);
    text("unit", in.unit);
    text("usageRemark", in.usageRemark);
    text("surchargeCode", in.surchargeCode);
    text("surchargeName", in.surchargeName);
    text("surchargeRate", in.surchargeRate);
    text("rentFreeMonths", in.rentFreeMonths);
    text("rentFreeDays", in.rentFreeDays);
    text("interval", in.interval);
    text("billingDay", in.billingDay);
    text("paymentTerm", in.paymentTerm);
    text("lateFeeRate", in.lateFeeRate);
    text("noticeMonths", in.noticeMonths);
    text("noticeStartMonth", in.noticeStartMonth);
    flag("firstMonthSeparate", in.firstMonthSeparate);
    flag("annualCommission", in.annualCommission);
    return out;
}

} // namespace

// All tests share one database and one contract, HT-1, with an area of 100 and a lease of 2024 to
// 2026. The fee periods are cleared before each test function and again before each data row, so
// no row may count on what an earlier one stored. Each slot named with the suffix _data feeds the
// slot of the same name without it.
class TestFeePeriods : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;
    Db& db() { return Db::shared(); }
    // The stored period as the editor's boxes hold it; nullopt when gone.
    std::optional<PeriodInput> editorInputOfStored(qint64 id)
    {
        // The conversion to editor boxes runs only when the row was found, so a missing period
        // comes back as nullopt and not as a set of empty boxes.
        const std::optional<FeePeriod> p = readPeriodTerms(db(), id);
        return p ? std::optional<PeriodInput>(editorInputOf(*p)) : std::nullopt;
    }

private slots:
    void initTestCase()
    {
        // The TestDb has to exist before the first db() call, and it is held in a member so that
        // it lives until cleanupTestCase.
        m_db = std::make_unique<TestDb>();
        // The lease dates matter to every test that goes through savePeriod: a period outside them
        // is refused, which is why the test periods lie between 2024 and 2026 unless the refusal
        // itself is being tested.
        db().execute(
            QStringLiteral("INSERT INTO 合同信息 (合同编号, 客户编号, 面积, 起租日期, 终止日期) VALUES ('HT-1', 'KH-1', 100, ?, ?)"),
            {QDate(2024, 1, 1), QDate(2026, 12, 31)});
    }
    void cleanupTestCase() { m_db.reset(); }
    void init()
    {
        // Qt Test calls init before every data row, not just once per function. The saveChecks
        // rows rely on it: they expect exactly one stored period, or none.
        db().execute(QStringLiteral("DELETE FROM 合同收费提成标准设置"));
        db().execute(QStringLiteral("DELETE FROM 合同收费标准设置"));
    }

    void periodAmount_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("rentFree");
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("billingDay");
        // Number of decimals the amount is rounded to: 2 for fen, 1 for jiao, 0 for whole yuan.
        // The expected text is printed with two decimals whatever the precision.
        QTest::addColumn<int>("precision");
        // What the price is multiplied by, after rent-free figures are taken off: months for a
        // monthly period, days for a daily one, and 0 where the amount depends on a quantity not
        // known from the terms.
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("expected");
        const QDate jan1(2024, 1, 1), dec31(2024, 12, 31);
        QTest::newRow("natural months") << jan1 << dec31 << "monthly"
                                        << "1000"
                                        << "" << 1 << 1 << 2 << 12 << "12000.00";
        // With billing day 15 a month runs from the 15th to the 14th. Between January 1 and
        // December 31 only the 11 months from January 15 to December 14 are complete, so 11 times
        // 1000 is due and the loose days at both ends add nothing.
        QTest::newRow("billing day 15") << jan1 << dec31 << "monthly"
                                        << "1000"
                                        << "" << 1 << 15 << 2 << 11 << "11000.00";
        // The counterpart of the row above: the period starts on the billing day and ends the day
        // before it, so all 12 months are complete.
        QTest::newRow("15th to 14th") << QDate(2024, 1, 15) << QDate(2025, 1, 14) << "monthly"
                                      << "1000"
                                      << "" << 1 << 15 << 2 << 12 << "12000.00";
        // March 5 to 20 holds no complete month from a 15th to a 14th, yet the expected count is
        // 1: a short period is charged as one month, not as zero.
        QTest::newRow("inside one month") << QDate(2024, 3, 5) << QDate(2024, 3, 20) << "monthly"
                                          << "1000"
                                          << "" << 1 << 15 << 2 << 1 << "1000.00";
        // The price is due once per interval, not once per month: 12 months at an interval of 3
        // make 4 charges of 1000. The count still gives months, not charges.
        QTest::newRow("quarterly") << jan1 << dec31 << "monthly"
                                   << "1000"
                                   << "" << 3 << 1 << 2 << 12 << "4000.00";
        // Only complete intervals are charged. 11 months hold 3 whole quarters, so 3 times 3000
        // gives 9000; charging by the month would give 11000.
        QTest::newRow("quarterly of 11 months") << jan1 << dec31 << "monthly"
                                                << "3000"
                                                << "" << 3 << 15 << 2 << 11 << "9000.00";
        // The result is not held at zero: 12 less 15 gives a count of -3, and -3 times 1000 gives
        // -3000.00.
        QTest::newRow("rent-free months") << jan1 << dec31 << "monthly"
                                          << "1000"
                                          << "15,0" << 1 << 1 << 2 << -3 << "-3000.00";
        // Both end days count, which makes 31 days; less 3 rent-free days, 28 days at 10 give 280.
        QTest::newRow("daily with rent-free days") << QDate(2024, 3, 1) << QDate(2024, 3, 31) << "daily"
                                                   << "10"
                                                   << "3" << 1 << 1 << 2 << 28 << "280.00";
        // The interval has no effect on a daily price: 31 days at 10 stay 310 and are not divided
        // by 3.
        QTest::newRow("daily billed quarterly") << QDate(2024, 3, 1) << QDate(2024, 3, 31) << "daily"
                                                << "10"
                                                << "" << 3 << 1 << 2 << 31 << "310.00";
        QTest::newRow("leap February daily") << QDate(2024, 2, 1) << QDate(2024, 2, 29) << "daily"
                                             << "10"
                                             << "" << 1 << 1 << 2 << 29 << "290.00";
        // Price times area times days: 2 for each of the 100 units of area over 31 days gives
        // 6200.
        QTest::newRow("area by days") << QDate(2024, 3, 1) << QDate(2024, 3, 31) << "areaDays"
                                      << "2"
                                      << "" << 1 << 1 << 2 << 31 << "6200.00";
        // What a metered period costs depends on the readings, so the terms alone give neither a
        // count nor an amount. The area-by-quantity row below follows the same rule.
        QTest::newRow("meter adds nothing") << jan1 << dec31 << "meter"
                                            << "1.5"
                                            << "" << 1 << 1 << 2 << 0 << "0.00";
        QTest::newRow("area by quantity adds nothing") << jan1 << dec31 << "areaQty"
                                                       << "2"
                                                       << "" << 1 << 1 << 2 << 0 << "0.00";
        // 1234.5 tells the rounding rules apart: half away from zero gives 1235, while rounding
        // half to even would give 1234.
        QTest::newRow("yuan rounds half away") << QDate(2024, 3, 1) << QDate(2024, 3, 1) << "daily"
                                               << "1234.5"
                                               << "" << 1 << 1 << 0 << 1 << "1235.00";
        QTest::newRow("jiao") << QDate(2024, 3, 1) << QDate(2024, 3, 1) << "daily"
                              << "1234.56"
                              << "" << 1 << 1 << 1 << 1 << "1234.60";
    }
    void periodAmount()
    {
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(QString, method);
        QFETCH(QString, amount);
        QFETCH(QString, rentFree);
        QFETCH(int, interval);
        QFETCH(int, billingDay);
        QFETCH(int, precision);
        QFETCH(int, count);
        QFETCH(QString, expected);
        // The namespace has to be spelled out: inside this class the plain name periodAmount finds
        // the test slot, which hides the function under test.
        const PeriodAmount a =
            contracts::periodAmount(terms(start, end, method, amount, rentFree, interval, billingDay), Decimal(100), precision);
        QCOMPARE(a.count, count);
        QCOMPARE(a.amount.toString(2), expected);
        // The days are calendar days with both ends included, and rent-free days are not taken
        // off. The daily row with 3 rent-free days expects 31 here although its count is 28.
        QCOMPARE(a.days, int(start.daysTo(end)) + 1);
    }

    void totalsAddEveryPeriodOfTheList()
    {
        // The three periods add 12 times 1000, then 31 less 3 days at 10, which is 280, and
        // nothing for the meter: 12280 in all. The metered period still brings its 30 days to the
        // day total. None of them is priced by area, so the 120 passed below doesn't change the
        // sum.
        const QList<FeePeriod> list = {
            terms(QDate(2024, 1, 1), QDate(2024, 12, 31), QStringLiteral("monthly"), QStringLiteral("1000"), {}, 1, 1),
            terms(QDate(2025, 3, 1), QDate(2025, 3, 31), QStringLiteral("daily"), QStringLiteral("10"), QStringLiteral("3"), 1, 1),
            terms(QDate(2025, 4, 1), QDate(2025, 4, 30), QStringLiteral("meter"), QStringLiteral("1.5"), {}, 1, 1)};
        const PeriodTotals t = periodTotals(list, Decimal(120));
        QCOMPARE(t.amount.toString(2), QStringLiteral("12280.00"));
        QCOMPARE(t.days, 366 + 31 + 30);
    }

    void storedPeriodsReadBackIntoTheSameTotals()
    {
        // The same terms as the first two periods in totalsAddEveryPeriodOfTheList, this time
        // typed as text, saved and read back. Reaching 12280.00 again shows that neither the
        // amounts nor the rent-free days are lost on the way through the database.
        PeriodInput a = rentInput(QDate(2024, 1, 1), QDate(2024, 12, 31));
        PeriodInput b = rentInput(QDate(2025, 3, 1), QDate(2025, 3, 31));
        b.byDay = true;
        b.fixedAmount = QStringLiteral("10");
        // The editor pairs each rent-free month with its number of days, so this says 3 days off
        // in March.
        b.rentFreeMonths = QStringLiteral("3");
        b.rentFreeDays = QStringLiteral("3");
        // An id of 0 asks savePeriod for a new row; the id of a stored period makes it an edit.
        QVERIFY(savePeriod(db(), a, 0).ok);
        QVERIFY(savePeriod(db(), b, 0).ok);
        QList<FeePeriod> stored;
        for (const FeePeriod& p : readPeriods(db(), QStringLiteral("HT-1"), QStringLiteral("01"))) stored << p;
        QCOMPARE(stored.size(), 2);
        QCOMPARE(periodTotals(stored, contractLeaseArea(db(), QStringLiteral("HT-1"))).amount.toString(2), QStringLiteral("12280.00"));
    }

    void rentFreeDaysFitTheMonth_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("days");
        QTest::addColumn<bool>("leap");
        QTest::addColumn<QString>("message");
        // The rows sit on the edge of each limit, with the last number of days allowed and the
        // first refused. The leap flag moves the February limit from 28 to 29 and changes the
        // number in the message too.
        QTest::newRow("February 28") << 2 << 28 << false << "";
        QTest::newRow("February 29") << 2 << 29 << false << "二月减免天数不可能>28天";
        QTest::newRow("leap February 29") << 2 << 29 << true << "";
        QTest::newRow("leap February 30") << 2 << 30 << true << "二月减免天数不可能>29天";
        QTest::newRow("April 31") << 4 << 31 << false << "小月减免天数不可能>30天";
        QTest::newRow("January 31") << 1 << 31 << false << "";
        QTest::newRow("January 32") << 1 << 32 << false << "大月减免天数不可能>31天";
        // Month 0 has no length to compare with, so even 40 days bring no refusal from this
        // function.
        QTest::newRow("month 0 not tested") << 0 << 40 << false << "";
    }
    void rentFreeDaysFitTheMonth()
    {
        QFETCH(int, month);
        QFETCH(int, days);
        QFETCH(bool, leap);
        QFETCH(QString, message);
        QCOMPARE(rentFreeDaysRefusal(month, days, leap), message);
    }

    void saveChecks_data()
    {
        // Names the box to change in an otherwise valid input. Three names do more than set one
        // box: "rentFree" packs months and days as "months|days", while "surcharge" and
        // "usagePrice" also switch the period to usage-based. A field name that saveChecks doesn't
        // know changes nothing, as in the "valid" row.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message"); // start of the refusal; empty: stored
        QTest::newRow("valid") << ""
                               << ""
                               << "";
        // An empty text parses to an invalid QDate, which is how a missing start date reaches the
        // check.
        QTest::newRow("no start") << "start"
                                  << ""
                                  << "请输入时段开始日期！";
        QTest::newRow("start after end") << "start"
                                         << "2025-01-01"
                                         << "时段开始日期不能晚于结束日期！";
        // Zero is treated as a missing interval and gets the same message as plain text, while 0.5
        // and -1 are read as numbers and refused for being below one month.
        QTest::newRow("interval 0") << "interval"
                                    << "0"
                                    << "请输入计费间隔月份数！";
        QTest::newRow("interval 0.5") << "interval"
                                      << "0.5"
                                      << "计费间隔至少为1个月！";
        QTest::newRow("interval -1") << "interval"
                                     << "-1"
                                     << "计费间隔至少为1个月！";
        QTest::newRow("interval text") << "interval"
                                       << "abc"
                                       << "请输入计费间隔月份数！";
        QTest::newRow("no billing day") << "billingDay"
                                        << ""
                                        << "请输入计费间隔日期！";
        QTest::newRow("billing day 32") << "billingDay"
                                        << "32"
                                        << "计费日期必须是1至31之间的整数！";
        QTest::newRow("payment term 0") << "paymentTerm"
                                        << "0"
                                        << "账期不能为0";
        // An empty box is a term of 0 days, not a default of one day.
        QTest::newRow("no payment term") << "paymentTerm" << "" << "账期不能为0";
        QTest::newRow("blank payment term") << "paymentTerm" << "  " << "账期不能为0";
        QTest::newRow("fixed amount text") << "fixedAmount"
                                           << "12a"
                                           << "收费标准必须是数字！";
        QTest::newRow("month 13") << "rentFree"
                                  << "13|0"
                                  << "减免的月份不会大于12，请核对！";
        // Months and days are parallel comma lists. No days at all and too few days are refused
        // with different messages: "3|" gives the first, and "3,4|0" the second, since two months
        // come with one figure.
        QTest::newRow("month without days") << "rentFree"
                                            << "3|"
                                            << "必须输入对应每个减免月份的减免天数，请核对！";
        QTest::newRow("too few days") << "rentFree"
                                      << "3,4|0"
                                      << "对应每个减免月份的减免天数设置有误，请核对！";
        QTest::newRow("days without months") << "rentFree"
                                             << "|5"
                                             << "您没有指定减免月份，请核对！";
        // A comma at the end opens no further entry, so these lists still pair 3 with 0 and 4 with
        // 15. The end of saveChecks looks at the stored text, where the last comma is gone.
        QTest::newRow("trailing commas") << "rentFree"
                                         << "3,4,|0,15,"
                                         << "";
        // Accepted because the period lies in 2024, a leap year;
        // februaryTwentyNineOnlyInALeapPeriod saves the same entry for 2025 and is refused.
        QTest::newRow("February 29 in 2024") << "rentFree"
                                             << "2|29"
                                             << "";
        QTest::newRow("April 31") << "rentFree"
                                  << "4|31"
                                  << "小月减免天数不可能>30天";
        QTest::newRow("notice month 202413") << "noticeStart"
                                             << "202413"
                                             << "打印起始月份有误（YYYYMM），请核对！";
        QTest::newRow("usage surcharge without rate") << "surcharge"
                                                      << ""
                                                      << "请输入附加费率！";
        QTest::newRow("usage surcharge rate text") << "surcharge"
                                                   << "x5"
                                                   << "附加费率必须是数字！";
        QTest::newRow("usage price text") << "usagePrice"
                                          << "1,2,3x"
                                          << "单价必须是数字！";
        // Whole numbers are read whole: a NUL inside is no number.
        const QString nul = QStringLiteral("12") + QChar(0) + QStringLiteral("3");
        // A conversion that stops at the NUL would read 12 and accept the term.
        QTest::newRow("payment term with a NUL") << "paymentTerm" << nul << "账期必须是整数天数！";
        QTest::newRow("notice months with a NUL") << "noticeMonths" << nul << "打印月数必须是整数！";
        // No figure of a fee period means anything below zero.
        QTest::newRow("payment term -5") << "paymentTerm" << "-5" << "账期不能为负数！";
        QTest::newRow("notice months -1") << "noticeMonths" << "-1" << "打印月数不能为负数！";
        QTest::newRow("fixed amount -100") << "fixedAmount" << "-100" << "收费标准不能为负数！";
        QTest::newRow("fixed unit price -1") << "fixedUnitPrice" << "-1" << "单价不能为负数！";
        QTest::newRow("usage price -2") << "usagePrice" << "-2" << "单价不能为负数！";
        QTest::newRow("surcharge rate -0.1") << "surcharge" << "-0.1" << "附加费率不能为负数！";
        QTest::newRow("late-fee rate -1") << "lateFeeRate" << "-1" << "滞纳金费率不能为负数！";
        // The fixed amount is charged to the cent: more decimals are refused, not rounded.
        QTest::newRow("fixed amount of three decimals") << "fixedAmount" << "12.345" << "收费标准超出可以保存的范围：整数部分最多11位，小数最多2位！";
        QTest::newRow("fixed amount of four decimals") << "fixedAmount" << "12.3456" << "收费标准超出可以保存的范围：整数部分最多11位，小数最多2位！";
        // This is 12 digits before the point, one more than the column takes. The two rows above
        // reach the same message through the decimals.
        QTest::newRow("fixed amount past the column") << "fixedAmount" << "100000000000" << "收费标准超出可以保存的范围：整数部分最多11位，小数最多2位！";
        // Too many decimals in a unit price are reported as not being a number, unlike the fixed
        // amount, which has a message of its own for its range.
        QTest::newRow("unit price of seven decimals") << "fixedUnitPrice" << "1.0000001" << "单价必须是数字！";
    }
    void saveChecks()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        // Every row starts from the same valid period and spoils one thing, so a refusal can be
        // put down to the value in that row.
        PeriodInput in = rentInput(QDate(2024, 1, 1), QDate(2024, 12, 31));
        if (field == QLatin1String("start")) in.start = QDate::fromString(value, Qt::ISODate);
        if (field == QLatin1String("interval")) in.interval = value;
        if (field == QLatin1String("billingDay")) in.billingDay = value;
        if (field == QLatin1String("paymentTerm")) in.paymentTerm = value;
        if (field == QLatin1String("fixedAmount")) in.fixedAmount = value;
        if (field == QLatin1String("fixedUnitPrice")) in.fixedUnitPrice = value;
        if (field == QLatin1String("noticeMonths")) in.noticeMonths = value;
        if (field == QLatin1String("lateFeeRate")) in.lateFeeRate = value;
        if (field == QLatin1String("noticeStart")) in.noticeStartMonth = value;
        if (field == QLatin1String("rentFree")) {
            in.rentFreeMonths = value.section(QLatin1Char('|'), 0, 0);
            in.rentFreeDays = value.section(QLatin1Char('|'), 1, 1);
        }
        // These checks apply to usage-based periods only, so the period is switched over first.
        // The surcharge rows get a valid price of 2, which leaves the rate as the one thing that
        // can be refused. The surcharge code is needed as well: without one, a usage-based period
        // is saved with no rate, as unitAndNoticeStartStoredAsTyped does.
        if (field == QLatin1String("surcharge") || field == QLatin1String("usagePrice")) {
            in.usageBased = true;
            in.usage = PeriodInput::Quantity;
            in.unitPrice = field == QLatin1String("usagePrice") ? value : QStringLiteral("2");
            if (field == QLatin1String("surcharge")) {
                in.surchargeCode = QStringLiteral("09");
                in.surchargeRate = value;
            }
        }
        const PeriodSaveResult r = savePeriod(db(), in, 0);
        // The empty message needs its own branch: every text starts with the empty text, so
        // startsWith alone would let any refusal pass as a success.
        QVERIFY2(message.isEmpty() ? r.message.isEmpty() : r.message.startsWith(message), qPrintable(r.message));
        QCOMPARE(r.ok, message.isEmpty());
        // A refusal must also leave nothing behind, so the table is counted besides looking at the
        // result.
        const int stored = db().scalar(QStringLiteral("SELECT COUNT(*) FROM 合同收费标准设置")).toInt();
        QCOMPARE(stored, message.isEmpty() ? 1 : 0);
        // For the trailing commas row the expected text is "3,4", made from "3,4,"; for the
        // February row the pattern finds nothing and "2" stays as it is.
        if (field == QLatin1String("rentFree") && message.isEmpty())
            QCOMPARE(db().scalar(QStringLiteral("SELECT 减免月份 FROM 合同收费标准设置")).toString(),
                     value.section(QLatin1Char('|'), 0, 0).remove(QRegularExpression(QStringLiteral(",$"))));
    }

    // The unit of measure and the notice start month are stored as typed, blanks and all.
    void unitAndNoticeStartStoredAsTyped()
    {
        PeriodInput in = rentInput(QDate(2024, 1, 1), QDate(2024, 12, 31));
        in.usageBased = true;
        in.usage = PeriodInput::Meter;
        in.unitPrice = QStringLiteral("1.2");
        in.unit = QStringLiteral(" 度 ");
        in.noticeStartMonth = QStringLiteral("202401");
        const PeriodSaveResult r = savePeriod(db(), in, 0);
        QVERIFY2(r.ok, qPrintable(r.message));
        QSqlQuery q = db().exec(QStringLiteral("SELECT 计量单位, 通知单打印起始月份 FROM 合同收费标准设置 WHERE ID = ?"), {r.id});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral(" 度 "));
        QCOMPARE(q.value(1).toString(), QStringLiteral("202401"));
        // A start month with blanks is not a month the notices can read.
        in.noticeStartMonth = QStringLiteral(" 202401");
        // This save passes the id of the stored row, so it is an edit, and the blank in front is
        // refused rather than trimmed.
        QCOMPARE(savePeriod(db(), in, r.id).message, QStringLiteral("打印起始月份有误（YYYYMM），请核对！"));
    }

    // A usage-based period saved without a usage option, its flags left empty: no method
    // in the list, no amount, nothing added to the total; its days still count.
    void periodWithEmptyUsageFlagsHasNoMethod()
    {
        // Written with plain SQL because the point is a row whose three usage flags are never
        // filled in. The price of 5 is there to show that a stored price alone adds nothing
        // without a method.
        db().execute(QStringLiteral("INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 收费项目名称, 起始日期, 终止日期, 固定金额, 单价, "
                                    "计费间隔, 计费日期) VALUES ('HT-1', '01', '租金', ?, ?, 0, 5, 1, 1)"),
                     {QDate(2024, 1, 1), QDate(2024, 1, 31)});
        const QList<FeePeriod> periods = readPeriods(db(), QStringLiteral("HT-1"), QStringLiteral("01"));
        QCOMPARE(periods.size(), 1);
        QCOMPARE(int(periodMethod(periods.first())), int(PeriodMethod::None));
        const QStringList cells = periodListCells(periods.first(), 1);
        QCOMPARE(cells.at(3), QString());
        QCOMPARE(cells.at(4), QString());
        const PeriodTotals totals = periodTotals({periods.first()}, Decimal(100));
        QCOMPARE(totals.days, 31);
        QCOMPARE(totals.amount.toString(2), QStringLiteral("0.00"));
        // The same row with its usage flags stored as unset is a monthly fixed price.
        db().execute(QStringLiteral("UPDATE 合同收费标准设置 SET 按数量 = 0, 按面积 = 0, 按抄见数 = 0"));
        // Empty and 0 are different answers for these flags: all three empty means no method, all
        // three 0 means a fixed price. Reading NULL as 0 would turn the first case into the second
        // and start charging it.
        QCOMPARE(int(periodMethod(readPeriods(db(), QStringLiteral("HT-1"), QStringLiteral("01")).first())), int(PeriodMethod::MonthlyFixed));
    }

    // The stored condition of the quantity method picks the rows periodMethod reads as
    // charged by quantity, empty flags included; a 按数量 of 2 it leaves out.
    void byQuantityConditionMatchesTheMethod_data()
    {
        QTest::addColumn<QVariant>("quantity");
        QTest::addColumn<QVariant>("meter");
        QTest::addColumn<QVariant>("area");
        QTest::addColumn<QVariant>("day");
        QTest::addColumn<bool>("picked");
        // An invalid QVariant is bound as SQL NULL, so this stands for a flag left empty.
        const QVariant none;
        QTest::newRow("quantity") << QVariant(1) << QVariant(0) << QVariant(0) << QVariant(0) << true;
        QTest::newRow("quantity, other flags empty") << QVariant(1) << none << none << none << true;
        QTest::newRow("quantity by day") << QVariant(1) << QVariant(0) << QVariant(0) << QVariant(1) << true;
        // The meter and area flags win over the quantity flag, so a row with either of them set is
        // not charged by quantity. The day flag makes no difference, as the row above shows.
        QTest::newRow("quantity and meter") << QVariant(1) << QVariant(1) << QVariant(0) << QVariant(0) << false;
        QTest::newRow("quantity and area") << QVariant(1) << none << QVariant(1) << QVariant(0) << false;
        QTest::newRow("quantity unset") << QVariant(0) << QVariant(0) << QVariant(0) << QVariant(0) << false;
        QTest::newRow("quantity empty") << none << none << none << none << false;
        QTest::newRow("quantity stored as 2") << QVariant(2) << QVariant(0) << QVariant(0) << QVariant(0) << false;
    }
    void byQuantityConditionMatchesTheMethod()
    {
        QFETCH(QVariant, quantity);
        QFETCH(QVariant, meter);
        QFETCH(QVariant, area);
        QFETCH(QVariant, day);
        QFETCH(bool, picked);
        // The column name at the end tells insert which generated key to return; the id then
        // limits both checks below to this one row.
        const qint64 id =
            db().insert(QStringLiteral("INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 起始日期, 终止日期, 按数量, 按抄见数, "
                                       "按面积, 按天计费) VALUES ('HT-1', '03', ?, ?, ?, ?, ?, ?)"),
                        {QDate(2024, 1, 1), QDate(2024, 12, 31), quantity, meter, area, day}, QStringLiteral("ID"));
        // The prefix has to match the table alias in the query, dot included, since the condition
        // is pasted in as text.
        QCOMPARE(
            db().exists(QStringLiteral("SELECT 1 FROM 合同收费标准设置 p WHERE p.ID = ? AND ") + byQuantitySql(QStringLiteral("p.")), {id}),
            picked);
        const std::optional<FeePeriod> stored = readPeriodTerms(db(), id);
        QVERIFY(stored);
        const bool byQuantity = periodMethod(*stored) == PeriodMethod::ByQuantity;
        // The SQL condition and periodMethod agree on all rows but one: with 按数量 at 2 the method
        // still reads as by quantity while the condition leaves the row out. The second half of
        // the expression lets that one case through.
        QCOMPARE(byQuantity, picked || quantity == QVariant(2));
    }

    void februaryTwentyNineOnlyInALeapPeriod()
    {
        PeriodInput in = rentInput(QDate(2025, 1, 1), QDate(2025, 12, 31));
        in.rentFreeMonths = QStringLiteral("2");
        in.rentFreeDays = QStringLiteral("29");
        QCOMPARE(savePeriod(db(), in, 0).message, QStringLiteral("二月减免天数不可能>28天"));
    }

    void overlappingAndOutsideTheLeaseAreRefused_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QString>("message");
        // Both ends of a period belong to it, so sharing the single day December 31 is already an
        // overlap. The "next day" row starts on January 1 and is accepted.
        QTest::newRow("overlaps the end") << QDate(2024, 12, 31) << QDate(2025, 6, 30)
                                          << "该时段与同一收费项目的时段【从2024-01-01至2024-12-31】重叠，请核对！";
        QTest::newRow("inside") << QDate(2024, 3, 1) << QDate(2024, 3, 31)
                                << "该时段与同一收费项目的时段【从2024-01-01至2024-12-31】重叠，请核对！";
        QTest::newRow("next day") << QDate(2025, 1, 1) << QDate(2025, 6, 30) << "";
        QTest::newRow("before the lease") << QDate(2023, 12, 1) << QDate(2023, 12, 31)
                                          << "收费时段必须在合同租期（2024-01-01 至 2026-12-31）之内！";
        // Starting inside the lease is not enough: this period begins in December 2026 and is
        // refused for ending a month after it.
        QTest::newRow("after the lease") << QDate(2026, 12, 1) << QDate(2027, 1, 31)
                                         << "收费时段必须在合同租期（2024-01-01 至 2026-12-31）之内！";
    }
    void overlappingAndOutsideTheLeaseAreRefused()
    {
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(QString, message);
        // The stored period the rows are measured against. It has to be saved first, as its dates
        // appear in the expected overlap message.
        QVERIFY(savePeriod(db(), rentInput(QDate(2024, 1, 1), QDate(2024, 12, 31)), 0).ok);
        PeriodInput other = rentInput(start, end);
        QCOMPARE(savePeriod(db(), other, 0).message, message);
        // Another fee item may run over the same days.
        other.itemCode = QStringLiteral("02");
        // Only the overlap message starts with these characters; the lease message starts
        // differently. The rows refused for the lease are therefore not tried again, as another
        // fee item would not bring them inside it.
        if (message.startsWith(QStringLiteral("该时段"))) QVERIFY(savePeriod(db(), other, 0).ok);
    }

    void editUpdatesTheSameRowAndNoneClearsTheSurcharge()
    {
        PeriodInput in = rentInput(QDate(2024, 1, 1), QDate(2024, 12, 31));
        in.usageBased = true;
        in.usage = PeriodInput::Meter;
        in.unitPrice = QStringLiteral("1.5");
        in.unit = QStringLiteral("度");
        in.surchargeCode = QStringLiteral("09");
        in.surchargeName = QStringLiteral("附加费");
        in.surchargeRate = QStringLiteral("0.1");
        const PeriodSaveResult first = savePeriod(db(), in, 0);
        QVERIFY(first.ok);
        QVERIFY(first.id > 0);
        QSqlQuery q = db().exec(
            QStringLiteral(
                "SELECT 滞纳金费率, 通知单打印月份数, 通知单打印起始月份, 附加费项目代号, 按抄见数 FROM 合同收费标准设置 WHERE ID = ?"),
            {first.id});
        QVERIFY(q.next());
        // The late-fee rate and the notice months were left blank in the input and are stored as
        // 1, while a blank notice start month is stored as NULL.
        QCOMPARE(Decimal::fromVariant(q.value(0)), Decimal(1));
        QCOMPARE(q.value(1).toInt(), 1);
        QVERIFY(q.value(2).isNull());
        QCOMPARE(q.value(3).toString(), QStringLiteral("09"));
        QCOMPARE(q.value(4).toInt(), 1);

        // Only the code is cleared; the name and the rate of 0.1 are still in the input. The save
        // has to drop the rate by itself, which the NULL checks below confirm.
        in.surchargeCode.clear(); // "无"
        in.end = QDate(2024, 6, 30);
        // The new dates lie inside the stored ones of the same row, so the overlap check must
        // leave out the period being edited, or no period could be shortened.
        const PeriodSaveResult second = savePeriod(db(), in, first.id);
        QVERIFY(second.ok);
        QCOMPARE(second.id, first.id);
        QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM 合同收费标准设置")).toInt(), 1);
        QSqlQuery r =
            db().exec(QStringLiteral("SELECT 附加费项目代号, 附加费费率, 终止日期 FROM 合同收费标准设置 WHERE ID = ?"), {first.id});
        QVERIFY(r.next());
        QVERIFY(r.value(0).isNull());
        QVERIFY(r.value(1).isNull());
        QCOMPARE(toDate(r.value(2)), QDate(2024, 6, 30));
        // A period that is gone is not written again.
        db().execute(QStringLiteral("DELETE FROM 合同收费标准设置"));
        QCOMPARE(savePeriod(db(), in, first.id).message, QStringLiteral("该收费时段已不存在，请刷新后重试！"));
        QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM 合同收费标准设置")).toInt(), 0);
    }

    // The editor shows a stored period as stored: each method's boxes, nothing where a
    // column is NULL or empty, the usage boxes only for a usage-based period.
    void editorShowsTheStoredPeriod_data()
    {
        // The columns and values are pieces of SQL pasted into one INSERT, so they must match in
        // number and order. Columns not named stay out of the statement, which is how the rows
        // test what the editor shows for unset values.
        QTest::addColumn<QString>("columns");
        QTest::addColumn<QString>("values");
        QTest::addColumn<QStringList>("shown");
        const QString all = QStringLiteral("按天计费, 按数量, 按面积, 按抄见数, 固定金额, 单价, 说明, 计量单位, 附加费项目代号, 附加费项目名称, "
                                           "附加费费率, 减免月份, 减免天数, 计费间隔, 计费日期, 账期, 滞纳金费率, 通知单打印月份数, "
                                           "通知单打印起始月份, 首月独立, 按年营业额提成, 提成模式编号, 提成模式名称, 收费项目名称");
        auto rows = [](std::initializer_list<const char*> l) {
            QStringList out;
            for (const char* s : l) out << QString::fromUtf8(s);
            return out;
        };
        // A fixed period ignores the usage columns even when they are filled: the unit 度 and the
        // surcharge are stored here but missing from the expected list. The fixed amount is shown
        // with two decimals, so 1000.5 becomes 1000.50, while 3.25 and 0.0005 appear as they are.
        QTest::newRow("monthly fixed, every column")
            << all
            << QStringLiteral("0, 0, 0, 0, 1000.5, 3.25, '月租', '度', '09', '附加费', 0.1, '1,2', '0,15', 3, 5, 15, 0.0005, 2, "
                              "'202401', 1, 1, 'M1', '模式一', '租金'")
            << rows({"itemName=租金", "fixedAmount=1000.50", "fixedUnitPrice=3.25", "fixedRemark=月租", "rentFreeMonths=1,2",
                     "rentFreeDays=0,15", "interval=3", "billingDay=5", "paymentTerm=15", "lateFeeRate=0.0005", "noticeMonths=2",
                     "noticeStartMonth=202401", "firstMonthSeparate", "annualCommission"});
        // The fixed amount is the exception among unset columns: for a fixed period it shows 0.00,
        // where the other boxes stay empty.
        QTest::newRow("daily fixed, the rest NULL")
            << QStringLiteral("按天计费, 按数量, 按面积, 按抄见数") << QStringLiteral("1, 0, 0, 0")
            << rows({"byDay", "fixedAmount=0.00"});
        QTest::newRow("daily fixed, texts empty")
            << QStringLiteral("按天计费, 按数量, 按面积, 按抄见数, 固定金额, 说明, 减免月份, 减免天数, 通知单打印起始月份, 收费项目名称, 计量单位")
            << QStringLiteral("1, 0, 0, 0, 0, '', '', '', '', '', ''") << rows({"byDay", "fixedAmount=0.00"});
        // The price and the remark have one column each but two boxes, and the method decides
        // which is filled: here unitPrice and usageRemark, for a fixed period fixedUnitPrice and
        // fixedRemark. The stored fixed amount of 0 is not shown.
        QTest::newRow("meter with a surcharge")
            << all
            << QStringLiteral("0, 0, 0, 1, 0, 1.5, '电费', '度', '09', '附加费', 0.1, NULL, NULL, 1, 1, 10, 1, 1, NULL, 0, 0, NULL, "
                              "NULL, '电费'")
            << rows({"itemName=电费", "usageBased", "usage=meter", "unitPrice=1.5", "unit=度", "usageRemark=电费", "surchargeCode=09",
                     "surchargeName=附加费", "surchargeRate=0.10", "interval=1", "billingDay=1", "paymentTerm=10", "lateFeeRate=1",
                     "noticeMonths=1"});
        QTest::newRow("area by quantity, surcharge and unit empty")
            << QStringLiteral("按天计费, 按数量, 按面积, 按抄见数, 单价, 计量单位, 附加费项目代号, 附加费项目名称, 说明")
            << QStringLiteral("0, 0, 1, 0, 2, '', '', '', ''") << rows({"usageBased", "usage=areaQuantity", "unitPrice=2"});
        // Charging area by days keeps the usage "areaQuantity" and adds two flags to it,
        // quantityIsDays and byDay. The stored fixed amount of 8 is left out, as the period is
        // usage-based.
        QTest::newRow("area by days") << QStringLiteral("按天计费, 按面积, 单价, 固定金额") << QStringLiteral("1, 1, 0.125, 8")
                                      << rows({"usageBased", "usage=areaQuantity", "quantityIsDays", "byDay", "unitPrice=0.125"});
        // An unset unit price leaves its box empty, unlike an unset fixed amount, which shows as
        // 0.00.
        QTest::newRow("by quantity, price NULL") << QStringLiteral("按数量, 计量单位") << QStringLiteral("1, '次'")
                                                 << rows({"usageBased", "usage=quantity", "unit=次"});
        // With the flags empty the period still opens as usage-based, just with no usage chosen,
        // so the price of 4 is shown and the fixed amount of 500 is not.
        QTest::newRow("usage flags NULL: no method")
            << QStringLiteral("固定金额, 单价, 说明, 附加费项目代号, 附加费费率") << QStringLiteral("500, 4, '无用量', '09', NULL")
            << rows({"usageBased", "unitPrice=4", "usageRemark=无用量", "surchargeCode=09"});
        // A stored 0 is a value and is shown as such; only NULL gives an empty box. The empty day
        // flag reads as not by day.
        QTest::newRow("usage flags 0, interval and billing day 0")
            << QStringLiteral("按数量, 按面积, 按抄见数, 按天计费, 计费间隔, 计费日期, 账期, 滞纳金费率, 通知单打印月份数")
            << QStringLiteral("0, 0, 0, NULL, 0, 0, 0, 0, 0")
            << rows({"fixedAmount=0.00", "interval=0", "billingDay=0", "paymentTerm=0", "lateFeeRate=0", "noticeMonths=0"});
    }
    void editorShowsTheStoredPeriod()
    {
        QFETCH(QString, columns);
        QFETCH(QString, values);
        QFETCH(QStringList, shown);
        // Inserted directly, since savePeriod would refuse some of these rows, such as an interval
        // or a billing day of 0. The two-argument arg() fills both places in one pass, so nothing
        // in the first text can be taken for a placeholder of the second.
        const qint64 id = db().insert(QStringLiteral("INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 起始日期, 终止日期, %1) "
                                                     "VALUES ('HT-1', '01', ?, ?, %2)")
                                          .arg(columns, values),
                                      {QDate(2024, 1, 1), QDate(2024, 6, 30)}, QStringLiteral("ID"));
        const std::optional<PeriodInput> in = editorInputOfStored(id);
        QVERIFY(in);
        // The contract, item and dates are the same for all rows and come first, as in shownTexts.
        // The whole list is compared, so a box that should have stayed empty fails the row too.
        QCOMPARE(shownTexts(*in), QStringList({QStringLiteral("contract=HT-1"), QStringLiteral("item=01"), QStringLiteral("start=2024-01-01"),
                                               QStringLiteral("end=2024-06-30")})
                                      + shown);
        // The table holds just the row inserted above, so the next id belongs to no period and has
        // to give nullopt.
        QVERIFY(!editorInputOfStored(id + 1));
    }

    void zeroAmountQuestions()
    {
        PeriodInput in = rentInput(QDate(2024, 1, 1), QDate(2024, 12, 31));
        // The question depends on the method: a fixed period asks about its amount, an area period
        // about its unit price, and a metered one doesn't ask. No unit price is set anywhere here,
        // so the area case also shows that an empty price counts as zero.
        in.fixedAmount = QStringLiteral("0");
        QCOMPARE(zeroAmountQuestion(in), QStringLiteral("是否允许收费标准为零？"));
        in.usageBased = true;
        in.usage = PeriodInput::Meter;
        QCOMPARE(zeroAmountQuestion(in), QString());
        in.usage = PeriodInput::AreaQuantity;
        QCOMPARE(zeroAmountQuestion(in), QStringLiteral("是否允许单价为零？"));
    }

    void areaPriceRuleIsMoney()
    {
        // Area times daily price times 365, divided by 12: 100 times 3 gives 109500 a year, or
        // 9125 a month. With a price of 1 the result is 3041.666..., which rounds to 3041.67 at
        // two decimals and to 3042 at none.
        QCOMPARE(monthlyAmountFromAreaPrice(Decimal(100), Decimal(3), 2).toString(2), QStringLiteral("9125.00"));
        QCOMPARE(monthlyAmountFromAreaPrice(Decimal(100), Decimal(1), 2).toString(2), QStringLiteral("3041.67"));
        QCOMPARE(monthlyAmountFromAreaPrice(Decimal(100), Decimal(1), 0).toString(2), QStringLiteral("3042.00"));
    }
};

// Supplies main() with a QCoreApplication, so the test runs without a display. The moc file is
// included below because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestFeePeriods)
#include "tst_feeperiods.moc"
