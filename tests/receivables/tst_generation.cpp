// Cutting a fee period into receivables, without a database: the worked examples
// to the cent and the day, the rent-free and calendar edges, and the refusals.
#include <QtTest/QtTest>

#include "receivables/generation.h"

using namespace receivables;

namespace {

// Cuts fee periods built in memory into receivable rows and compares rows, totals and refusal
// messages with fixed expected values. A Setup holds the inputs that vary; period() turns it into
// a contracts::FeePeriod, checkPeriod() must return an empty text for it, and generateRows() then
// gives the rows, which rowTexts() flattens into one line each. The refusal cases start from a
// valid period and spoil one part of it. No state is kept between tests, so they can run in any
// order.
struct Setup {
    QDate start{}, end{};
    QString method{}; // "day" fixed by day, "row" fixed per row, "area" unit price × area × days
    QString amount{}; // the fixed amount, or the unit price of the area formula
    // These defaults make a plain monthly charge billed on day 1, so a shorter initialiser list,
    // such as the area case with four values, can leave out the rest.
    int interval = 1;
    int billingDay = 1;
    bool firstSeparate = false;
    // Two parallel comma lists: entry n of days is waived in the month at entry n of months, and a
    // count of 0 waives that whole month. With 4,6 and 0,10 April is free and June loses 10 days.
    QString months{}, days{};
};

// Builds the period handed to checkPeriod() and generateRows(). s.amount must be a readable
// number, since the parsed result is dereferenced at once.
contracts::FeePeriod period(const Setup& s)
{
    contracts::FeePeriod p;
    p.id = 7;
    p.contractNo = QStringLiteral("HT-1");
    p.itemCode = QStringLiteral("01");
    p.start = s.start;
    p.end = s.end;
    // The area method sets both byDay and byArea, because area without days is one of the refused
    // methods.
    p.byDay = s.method != QLatin1String("row");
    p.byArea = s.method == QLatin1String("area");
    (s.method == QLatin1String("area") ? p.unitPrice : p.fixedAmount) = *Decimal::parse(s.amount);
    // The lease area is filled in for each method but enters the amount under the area formula
    // alone.
    p.leaseArea = *Decimal::parse(QStringLiteral("120.5"));
    // The blanks around the text put trimming to the test: the row descriptions expect one blank
    // before it and none after.
    p.description = QStringLiteral(" 租金 ");
    p.interval = s.interval;
    p.billingDay = s.billingDay;
    p.firstMonthSeparate = s.firstSeparate;
    p.rentFreeMonths = s.months;
    p.rentFreeDays = s.days;
    return p;
}

// "first..last month days amount", the amount with the precision's decimals.
QStringList rowTexts(const Generation& g, int precision)
{
    QStringList out;
    // The arg() call with three texts fills %1 to %3 in one pass; the next two calls each take the
    // lowest number left, so days goes to %4 and the amount to %5.
    for (const GeneratedRow& r : g.rows)
        out << QStringLiteral("%1..%2 %3 %4 %5")
                   .arg(r.first.toString(Qt::ISODate), r.last.toString(Qt::ISODate), r.chargeMonth())
                   .arg(r.days)
                   .arg(r.amount.toString(precision));
    return out;
}

// Reads a yyyy-MM-dd literal. Text that is no such date gives a null QDate and raises no error.
QDate d(const char* iso)
{
    return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

} // namespace

// Lets a Setup travel in a QVariant, which addColumn<Setup>() and QFETCH(Setup, setup) rely on.
// The macro has to stand outside any namespace and after the full definition of the struct.
Q_DECLARE_METATYPE(Setup)

class TestGeneration : public QObject {
    Q_OBJECT

private slots:
    void rowsOfAPeriod_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<int>("precision");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("total");

        // 10 to 31 March is 22 days, both ends counted. April and May have 61 days less the 30 of
        // April, so 31; June and July have 61 less 10, so 51. August stands alone because the
        // period ends before the second month of its interval.
        const Setup example{d("2023-03-10"),       d("2023-08-31"),       QStringLiteral("day"), QStringLiteral("20"), 2, 1, true,
                            QStringLiteral("4,6"), QStringLiteral("0,10")};
        QTest::newRow("by day, interval 2, first month separate, rent-free 4 and 6")
            << example << 2
            << QStringList{"2023-03-10..2023-03-31 202303 22 440.00", "2023-04-01..2023-05-31 202304 31 620.00",
                           "2023-06-01..2023-07-31 202306 51 1020.00", "2023-08-01..2023-08-31 202308 31 620.00"}
            << "2700.00";

        // The day count is worked out and reduced as before, but the amount ignores it: 5000 for
        // 22 days and for 51 alike.
        Setup perRow = example;
        perRow.method = QStringLiteral("row");
        perRow.amount = QStringLiteral("5000");
        QTest::newRow("fixed per row: the short first row pays in full")
            << perRow << 2
            << QStringList{"2023-03-10..2023-03-31 202303 22 5000.00", "2023-04-01..2023-05-31 202304 31 5000.00",
                           "2023-06-01..2023-07-31 202306 51 5000.00", "2023-08-01..2023-08-31 202308 31 5000.00"}
            << "20000.00";

        // With one-month intervals April comes to 30 - 30 = 0 days and its row is dropped, while
        // June keeps 30 - 10 = 20. The total does not change, because the same 135 days are
        // charged at 20.
        Setup monthly = example;
        monthly.interval = 1;
        const QStringList monthlyRows{"2023-03-10..2023-03-31 202303 22 440.00", "2023-05-01..2023-05-31 202305 31 620.00",
                                      "2023-06-01..2023-06-30 202306 20 400.00", "2023-07-01..2023-07-31 202307 31 620.00",
                                      "2023-08-01..2023-08-31 202308 31 620.00"};
        QTest::newRow("interval 1: April wholly rent-free has no row") << monthly << 2 << monthlyRows << "2700.00";
        // Blanks, leading zeros and a comma at the very end of the months list are tolerated, so
        // the rows must equal those of monthly.
        Setup padded = monthly;
        padded.months = QStringLiteral(" 04, 06,");
        padded.days = QStringLiteral("0 ,10");
        QTest::newRow("rent-free months written 04 and 06") << padded << 2 << monthlyRows << "2700.00";

        // The waiver names a month without a year. The 366 days of the period less the 31 of
        // December leave 335, at 10 a day 3350.00, and the list steps from November straight to
        // January.
        QTest::newRow("a year with December rent-free, February 2024 of 29 days")
            << Setup{d("2023-07-01"), d("2024-06-30"),      QStringLiteral("day"), QStringLiteral("10"), 1, 1,
                     false,           QStringLiteral("12"), QStringLiteral("0")}
            << 2 << QStringList{"2023-07-01..2023-07-31 202307 31 310.00", "2023-08-01..2023-08-31 202308 31 310.00",
                                "2023-09-01..2023-09-30 202309 30 300.00", "2023-10-01..2023-10-31 202310 31 310.00",
                                "2023-11-01..2023-11-30 202311 30 300.00", "2024-01-01..2024-01-31 202401 31 310.00",
                                "2024-02-01..2024-02-29 202402 29 290.00", "2024-03-01..2024-03-31 202403 31 310.00",
                                "2024-04-01..2024-04-30 202404 30 300.00", "2024-05-01..2024-05-31 202405 31 310.00",
                                "2024-06-01..2024-06-30 202406 30 300.00"}
            << "3350.00";

        // A billing day the month does not have rolls forward. 31 February 2023 becomes 3 March,
        // so the first row ends on 2 March with 1 + 28 + 2 = 31 days; 31 April becomes 1 May,
        // which gives the second row 29 + 30 = 59.
        QTest::newRow("billing day 31 runs over the short months")
            << Setup{d("2023-01-31"), d("2023-05-31"), QStringLiteral("day"), QStringLiteral("1"), 1, 31} << 2
            << QStringList{"2023-01-31..2023-03-02 202301 31 31.00", "2023-03-03..2023-04-30 202303 59 59.00",
                           "2023-05-01..2023-05-31 202305 31 31.00"}
            << "121.00";

        // One month at 3.5 × 120.5 × 31 = 13074.25, used with three precisions so that only the
        // rounding differs.
        const Setup area{d("2023-03-01"), d("2023-03-31"), QStringLiteral("area"), QStringLiteral("3.5")};
        // A tie at one decimal goes up; rounding to the even digit would give 13074.2.
        QTest::newRow("area formula, 角: 13074.25 goes up")
            << area << 1 << QStringList{"2023-03-01..2023-03-31 202303 31 13074.3"} << "13074.3";
        QTest::newRow("area formula, 分") << area << 2 << QStringList{"2023-03-01..2023-03-31 202303 31 13074.25"} << "13074.25";
        QTest::newRow("area formula, 元") << area << 0 << QStringList{"2023-03-01..2023-03-31 202303 31 13074"} << "13074";
        // Rounding applies to the finished product, 10.5 × 31 = 325.5. Rounding the daily rate
        // first would give 11 × 31 = 341.
        QTest::newRow("by day, 元: 325.5 goes up") << Setup{d("2023-03-01"), d("2023-03-31"), QStringLiteral("day"), QStringLiteral("10.5")}
                                                   << 0 << QStringList{"2023-03-01..2023-03-31 202303 31 326"} << "326";

        // A whole-month waiver takes the days of the month in which the row starts.
        QTest::newRow("whole February waived in 2024 (29 days)")
            << Setup{d("2024-02-01"), d("2024-03-31"),     QStringLiteral("day"), QStringLiteral("1"), 2, 1,
                     false,           QStringLiteral("2"), QStringLiteral("0")}
            << 2 << QStringList{"2024-02-01..2024-03-31 202402 31 31.00"} << "31.00";
        // 28 + 31 = 59 days less 28 leaves 31, the same result as 60 less 29 in 2024. A waiver of
        // a fixed 29 days would leave 30 here.
        QTest::newRow("whole February waived in 2100 (28 days)")
            << Setup{d("2100-02-01"), d("2100-03-31"),     QStringLiteral("day"), QStringLiteral("1"), 2, 1,
                     false,           QStringLiteral("2"), QStringLiteral("0")}
            << 2 << QStringList{"2100-02-01..2100-03-31 210002 31 31.00"} << "31.00";

        // March gives 31 - 40 = -9 days. Its row is dropped and the nine surplus days are not
        // carried over, so April keeps all 30.
        QTest::newRow("rent-free larger than the row: no row, the next starts after it")
            << Setup{d("2023-03-01"), d("2023-04-30"),     QStringLiteral("day"), QStringLiteral("1"), 1, 1,
                     false,           QStringLiteral("3"), QStringLiteral("40")}
            << 2 << QStringList{"2023-04-01..2023-04-30 202304 30 30.00"} << "30.00";
        // The count of 5 has no month to apply to, and checkPeriod() accepts the pair without
        // complaint.
        QTest::newRow("rent-free days without months waive nothing")
            << Setup{d("2023-03-01"), d("2023-03-31"), QStringLiteral("day"), QStringLiteral("1"), 1, 1,
                     false,           QString(),       QStringLiteral("5")}
            << 2 << QStringList{"2023-03-01..2023-03-31 202303 31 31.00"} << "31.00";
        // 31 - 3 - 4 = 24: the entries add up, and neither replaces the other.
        QTest::newRow("repeated entries of one month all count")
            << Setup{d("2023-05-01"), d("2023-05-31"),       QStringLiteral("day"), QStringLiteral("1"), 1, 1,
                     false,           QStringLiteral("5,5"), QStringLiteral("3,4")}
            << 2 << QStringList{"2023-05-01..2023-05-31 202305 24 24.00"} << "24.00";
        // Both entries name March, yet the separate row loses 2 days and not 5, so 22 - 2 = 20.
        // Entries for an ordinary row add up, as in the May case above. Nothing is waived later,
        // so the two-month rows keep their full 61 days.
        Setup firstOnly = example;
        firstOnly.months = QStringLiteral("03,3");
        firstOnly.days = QStringLiteral("2,3");
        QTest::newRow("the first separate row takes only its first entry, 03 as 3")
            << firstOnly << 2
            << QStringList{"2023-03-10..2023-03-31 202303 20 400.00", "2023-04-01..2023-05-31 202304 61 1220.00",
                           "2023-06-01..2023-07-31 202306 61 1220.00", "2023-08-01..2023-08-31 202308 31 620.00"}
            << "3460.00";

        // A separate first row would run to 31 March. The end of the period on the 20th cuts it to
        // 11 days, and no second row follows.
        QTest::newRow("a separate first row ends with the period")
            << Setup{d("2023-03-10"), d("2023-03-20"), QStringLiteral("day"), QStringLiteral("1"), 1, 1, true} << 2
            << QStringList{"2023-03-10..2023-03-20 202303 11 11.00"} << "11.00";
        // The period is over on the 24th, one day before its billing day, and its five days must
        // not be lost.
        QTest::newRow("a short period before its billing day still gets its row")
            << Setup{d("2023-03-20"), d("2023-03-24"), QStringLiteral("day"), QStringLiteral("1"), 1, 25} << 2
            << QStringList{"2023-03-20..2023-03-24 202303 5 5.00"} << "5.00";
        // The same start and billing day as the earlier case, but the period ends on 20 May: the
        // last row is cut to 20 days, and 31 + 59 + 20 = 110.
        QTest::newRow("billing day 31: the days after the last whole interval get a row")
            << Setup{d("2023-01-31"), d("2023-05-20"), QStringLiteral("day"), QStringLiteral("1"), 1, 31} << 2
            << QStringList{"2023-01-31..2023-03-02 202301 31 31.00", "2023-03-03..2023-04-30 202303 59 59.00",
                           "2023-05-01..2023-05-20 202305 20 20.00"}
            << "110.00";
        // The days before the first billing day join the first interval, so 1 March to 9 April is
        // 31 + 9 = 40 days. Later rows start on the 10th, and 40 + 30 + 22 = 92 covers each day of
        // the three months once.
        QTest::newRow("billing day 10 without a separate first row")
            << Setup{d("2023-03-01"), d("2023-05-31"), QStringLiteral("day"), QStringLiteral("1"), 1, 10} << 2
            << QStringList{"2023-03-01..2023-04-09 202303 40 40.00", "2023-04-10..2023-05-09 202304 30 30.00",
                           "2023-05-10..2023-05-31 202305 22 22.00"}
            << "92.00";
    }

    void rowsOfAPeriod()
    {
        QFETCH(Setup, setup);
        QFETCH(int, precision);
        QFETCH(QStringList, rows);
        QFETCH(QString, total);
        const contracts::FeePeriod p = period(setup);
        // The check comes first because generateRows() gives no rows for a refused period; the
        // comparison below would then fail without showing the reason.
        QCOMPARE(checkPeriod(p), QString());
        const Generation g = generateRows(p, precision);
        QCOMPARE(rowTexts(g, precision), rows);
        // The total is compared apart from the rows, so a sum that misses a row or counts one
        // twice shows up here.
        QCOMPARE(g.total.toString(precision), total);
        // Amounts carry no more decimals than the precision keeps.
        for (const GeneratedRow& r : g.rows) QCOMPARE(r.amount, r.amount.round(precision));
    }

    void rowTextsOfEachMethod_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("amount");
        // A row's unit price equals the amount entered in all three cases, although period()
        // stores it as fixedAmount for day and row and as unitPrice for area.
        QTest::addColumn<QString>("unitPrice");
        QTest::addColumn<QString>("description");
        QTest::newRow("by day") << "day"
                                << "20"
                                << "20"
                                << "20.00×22 租金";
        QTest::newRow("per row") << "row"
                                 << "5000"
                                 << "5000"
                                 << "每月5000.00 租金";
        // The area text writes its factors as they are, 3.5 and not 3.50, while the two fixed
        // methods above pad the amount to two decimals.
        QTest::newRow("area") << "area"
                              << "3.5"
                              << "3.5"
                              << "3.5×120.5×22 租金";
    }

    void rowTextsOfEachMethod()
    {
        QFETCH(QString, method);
        QFETCH(QString, amount);
        QFETCH(QString, unitPrice);
        QFETCH(QString, description);
        // No waivers are given, so the separate first row keeps its full 22 days, the figure that
        // appears in two of the descriptions.
        const Generation g = generateRows(period(Setup{d("2023-03-10"), d("2023-08-31"), method, amount, 2, 1, true}), 2);
        // first() must not be called on an empty list, so that case is ruled out before it.
        QVERIFY(!g.rows.isEmpty());
        const GeneratedRow& r = g.rows.first();
        QCOMPARE(r.dateRange(), QStringLiteral("从2023-03-10至2023-03-31止"));
        QCOMPARE(r.description, description);
        QCOMPARE(r.unitPrice, *Decimal::parse(unitPrice));
        QCOMPARE(r.days, 22);
    }

    void everyTwelfthRowAsksForTheYearsTurnover()
    {
        // A separate January row, then 23 monthly rows: the list's rows 12 and 24 carry the note.
        contracts::FeePeriod p = period(Setup{d("2023-01-15"), d("2024-12-31"), QStringLiteral("row"), QStringLiteral("1000"), 1, 1, true});
        p.annualCommission = true;
        const Generation g = generateRows(p, 2);
        // 15 January 2023 to the end of 2024 touches 24 calendar months, one row each.
        QCOMPARE(g.rows.size(), 24);
        for (int i = 0; i < g.rows.size(); ++i) {
            // i starts at 0, so i + 1 is the place in the list. Rows are counted, the separate
            // first one included, not months since the start.
            const bool noted = (i + 1) % 12 == 0;
            QCOMPARE(g.rows.at(i).description, QStringLiteral("每月1000.00 租金") + (noted ? annualCommissionNote() : QString()));
        }
        // The short January row counts as number 1, which puts row 12 on December. If it did not
        // count, the first note would fall on January 2024.
        QCOMPARE(g.rows.at(11).chargeMonth(), QStringLiteral("202312"));

        p.annualCommission = false;
        // Without the flag the same 24 rows carry no note, so the place in the list is not enough
        // to add it.
        for (const GeneratedRow& r : generateRows(p, 2).rows) QVERIFY(!r.description.contains(annualCommissionNote()));
    }

    void daysOfAMonth_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("days");
        QTest::newRow("February 2024") << 2 << 2024 << 29;
        QTest::newRow("February 2023") << 2 << 2023 << 28;
        // A century year is a leap year when 400 divides it, so 2100 has 28 days and 2000 below
        // has 29.
        QTest::newRow("February 2100") << 2 << 2100 << 28;
        QTest::newRow("February 2000") << 2 << 2000 << 29;
        QTest::newRow("January") << 1 << 2023 << 31;
        QTest::newRow("April") << 4 << 2023 << 30;
        QTest::newRow("December") << 12 << 2023 << 31;
        // A month outside 1 to 12 gives 0 days, not an error.
        QTest::newRow("month 13") << 13 << 2023 << 0;
        QTest::newRow("month 0") << 0 << 2023 << 0;
    }

    void daysOfAMonth()
    {
        QFETCH(int, month);
        QFETCH(int, year);
        QFETCH(int, days);
        // The month comes first and the year second. Both are ints, so swapped arguments would
        // still compile.
        QCOMPARE(减免天数计算(month, year), days);
    }

    void refusedPeriods_data()
    {
        // field names the part of the valid period to spoil, value is its new content and message
        // the exact refusal expected.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("interval 0") << "interval"
                                    << "0"
                                    << "计费间隔至少为1个月！";
        QTest::newRow("interval -1") << "interval"
                                     << "-1"
                                     << "计费间隔至少为1个月！";
        // 0.5 gets the message about the minimum and 1.5 below the one about whole months, so the
        // lower bound is tested before the fraction.
        QTest::newRow("interval 0.5") << "interval"
                                      << "0.5"
                                      << "计费间隔至少为1个月！";
        QTest::newRow("interval 1.5") << "interval"
                                      << "1.5"
                                      << "计费间隔必须是不超过1200的整月数，请核对！";
        QTest::newRow("interval 100000") << "interval"
                                         << "100000"
                                         << "计费间隔必须是不超过1200的整月数，请核对！";
        QTest::newRow("billing day 0") << "billingDay"
                                       << "0"
                                       << "计费日期必须是1到31之间的整数，请核对！";
        QTest::newRow("billing day 32") << "billingDay"
                                        << "32"
                                        << "计费日期必须是1到31之间的整数，请核对！";
        QTest::newRow("billing day 1.5") << "billingDay"
                                         << "1.5"
                                         << "计费日期必须是1到31之间的整数，请核对！";
        QTest::newRow("month not a number") << "months"
                                            << "3,a"
                                            << "减免月份必须是用“,”隔开的整数，请核对！";
        // A gap between two commas is refused, unlike the comma at the very end of the list, which
        // rowsOfAPeriod accepts.
        QTest::newRow("empty month entry") << "months"
                                           << "3,,4"
                                           << "减免月份必须是用“,”隔开的整数，请核对！";
        QTest::newRow("month with a fraction") << "months"
                                               << "3.5"
                                               << "减免月份必须是用“,”隔开的整数，请核对！";
        // One month stands against the two counts 0,10 here, yet the message is about the month:
        // the months are judged before the lists are matched in length.
        QTest::newRow("month 13") << "months"
                                  << "13"
                                  << "减免的月份不会大于12，请核对！";
        QTest::newRow("no day counts") << "days"
                                       << ""
                                       << "必须输入对应每个减免月份的减免天数，请核对！";
        // Two months, 4 and 6, against a single count.
        QTest::newRow("fewer day counts") << "days"
                                          << "0"
                                          << "对应每个减免月份的减免天数设置有误，请核对！";
        QTest::newRow("day count not a number") << "days"
                                                << "0,x"
                                                << "减免天数必须是用“,”隔开的整数，请核对！";
        // Subtracting a negative count would lengthen the row, so it is refused with the same
        // message as text that is no number.
        QTest::newRow("negative day count") << "days"
                                            << "0,-3"
                                            << "减免天数必须是用“,”隔开的整数，请核对！";
        QTest::newRow("day count with a fraction") << "days"
                                                   << "0,1.5"
                                                   << "减免天数必须是用“,”隔开的整数，请核对！";
        // The valid period ends on 2023-08-31, so this start lies one day past the end.
        QTest::newRow("start after end") << "start"
                                         << "2023-09-01"
                                         << "收费时段的开始日期晚于结束日期，请核对！";
        QTest::newRow("no end date") << "end"
                                     << ""
                                     << "收费时段的起止日期不完整，请核对！";
        const QString method = QStringLiteral("只有按固定标准收费或按单价×租赁面积×实际天数收费的时段才能生成应收帐！");
        QTest::newRow("by meter reading") << "method"
                                          << "meter" << method;
        QTest::newRow("by quantity") << "method"
                                     << "quantity" << method;
        QTest::newRow("by area, not by days") << "method"
                                              << "area" << method;
    }

    void refusedPeriods()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        // The first worked example again. It passes the check as it stands, so a refusal must come
        // from the one change made below.
        contracts::FeePeriod p = period(Setup{d("2023-03-10"), d("2023-08-31"), QStringLiteral("day"), QStringLiteral("20"), 2, 1, true,
                                   QStringLiteral("4,6"), QStringLiteral("0,10")});
        // The value is parsed as a decimal and not as an int, which is how 0.5 and 1.5 can reach
        // the check.
        if (field == QLatin1String("interval")) p.interval = *Decimal::parse(value);
        if (field == QLatin1String("billingDay")) p.billingDay = *Decimal::parse(value);
        if (field == QLatin1String("months")) p.rentFreeMonths = value;
        if (field == QLatin1String("days")) p.rentFreeDays = value;
        if (field == QLatin1String("start")) p.start = d(value.toLatin1().constData());
        if (field == QLatin1String("end")) p.end = QDate();
        // These three cases go by value, since field is "method" for all of them and matches no
        // test above. No other case uses these words as its value.
        if (value == QLatin1String("meter")) p.byMeter = true;
        if (value == QLatin1String("quantity")) p.byQuantity = true;
        if (value == QLatin1String("area")) {
            p.byArea = true;
            // The period is charged by day to begin with, so the flag has to be cleared to get
            // area without days.
            p.byDay = false;
        }
        QCOMPARE(checkPeriod(p), message);
        // generateRows() must refuse by itself too, so a caller that skips checkPeriod() still
        // gets no rows.
        QVERIFY(generateRows(p, 2).rows.isEmpty());
    }
};

// No window is needed, so this main makes a QCoreApplication and the tests run without a display.
QTEST_GUILESS_MAIN(TestGeneration)
#include "tst_generation.moc"
