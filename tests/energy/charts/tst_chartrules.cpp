// The energy charts' plain rules: the colour table, pie shares and colour picks, the
// trend's range checks and scale, the earlier years, typed periods and the export's
// names and figures.
#include <QtTest/QtTest>

#include <random>

#include "common/text.h"
#include "energy/charts/chartrules.h"

using namespace charts;

namespace {

// A fixed sequence of numbers in [0, 1), repeated.
RandomSource sequence(const QList<double>& values)
{
    // The counter sits behind a shared pointer, so copies of the source advance one common
    // position instead of each starting again. The list must not be empty, because its size is the
    // divisor of the modulo.
    auto at = std::make_shared<int>(0);
    return [values, at] { return values[(*at)++ % values.size()]; };
}

// A reproducible generator for the table tests.
RandomSource seeded(unsigned seed)
{
    // Copies of the source share this engine and so continue one sequence. The standard fixes the
    // engine's numbers for a seed but not how the distribution turns them into doubles, so tests
    // using it check ranges, not exact colours.
    auto engine = std::make_shared<std::mt19937>(seed);
    return [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
}

QList<Decimal> decimals(const QStringList& texts)
{
    QList<Decimal> out;
    for (const QString& t : texts) out << Decimal::fromText(t);
    return out;
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row.
class TestChartRules : public QObject {
    Q_OBJECT

private slots:
    // Never seeded: a run's first draw is the generator's own first number, every run.
    void programDrawsTheUnseededSequence()
    {
        // Default construction uses the engine's standard seed. The expected number is computed
        // here, not written as a literal, because the distribution's result can differ between
        // standard libraries.
        std::mt19937 fresh;
        const double first = std::uniform_real_distribution<double>(0.0, 1.0)(fresh);
        QCOMPARE(programRandom()(), first);
    }
    void paletteHasTwoHundredLightColours()
    {
        const Palette p = fillPalette(seeded(7));
        QCOMPARE(p.size(), 200);
        for (int i = 0; i < p.size(); ++i) {
            for (int c : {p[i].r, p[i].g, p[i].b}) QVERIFY2(c >= 120 && c <= 255, qPrintable(QString::number(i)));
            // Entry 0 is exempt because the fill takes it as drawn, even when it is grey.
            if (i > 0) QVERIFY2(!isGreyish(p[i]), qPrintable(QString::number(i)));
        }
    }
    void paletteFirstEntryTakenAsDrawn()
    {
        // 0.5 → 188 for every component: greyish, but entry 0 takes it.
        const Palette p = fillPalette(sequence({0.5, 0.5, 0.5, 0.1, 0.6, 0.9, 0.3, 0.95, 0.05}));
        QCOMPARE(p[0], (PaletteEntry{188, 188, 188}));
        // Entry 0 used up the three draws of 0.5. The draws after it lie far apart, so the next
        // colour is not grey.
        QVERIFY(!isGreyish(p[1]));
    }
    void paletteFillEndsWhenEveryCandidateIsRejected()
    {
        // Every draw gives the same grey: from entry 1 on each candidate is redrawn
        // 1,000 times and then taken, so the fill still ends.
        const Palette p = fillPalette(sequence({0.5}));
        QCOMPARE(p.size(), 200);
        QCOMPARE(p[199], (PaletteEntry{188, 188, 188}));
    }
    void nearness_data()
    {
        QTest::addColumn<int>("dr");
        QTest::addColumn<int>("dg");
        QTest::addColumn<int>("db");
        QTest::addColumn<bool>("near");
        // The limits differ by component: red and green may be up to 14 apart, blue only up to 5.
        // The next three rows each break one limit by a single step while the other two components
        // match.
        QTest::newRow("all close") << 14 << 14 << 5 << true;
        QTest::newRow("red 15 apart") << 15 << 0 << 0 << false;
        QTest::newRow("green 15 apart") << 0 << 15 << 0 << false;
        QTest::newRow("blue 6 apart") << 0 << 0 << 6 << false;
        // The size of a difference counts, not its sign, so a darker candidate is as near as a
        // lighter one.
        QTest::newRow("negative differences") << -14 << -14 << -5 << true;
    }
    void nearness()
    {
        QFETCH(int, dr);
        QFETCH(int, dg);
        QFETCH(int, db);
        QFETCH(bool, near);
        const PaletteEntry filled{200, 180, 160};
        QCOMPARE(isNear(PaletteEntry{200 + dr, 180 + dg, 160 + db}, filled), near);
    }

    void pieShares_data()
    {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QStringList>("shares");
        QTest::addColumn<QList<int>>("colours");
        // Each share is rounded to two places except the last, which is 100 less the others: 100 -
        // 33.33 - 33.33 = 33.34. The colour indexes equal 140 * (i + 1) / 3 in whole numbers, so
        // the last row lands on 140.
        QTest::newRow("equal thirds: the last takes the rounding") << QStringList{"10", "10", "10"} << "30"
                                                                   << QStringList{"33.33%", "33.33%", "33.34%"} << QList<int>{46, 93, 140};
        // The last value is the loss itself, 1000 - 500 - 300 = 200, so the rows together make up
        // the total.
        QTest::newRow("load loss: 1000 against 500 and 300") << QStringList{"500", "300", "200"} << "1000"
                                                             << QStringList{"50.00%", "30.00%", "20.00%"} << QList<int>{46, 93, 140};
        // A zero total cannot be divided by, so both lists come back empty and must not be indexed
        // by row.
        QTest::newRow("total 0: no shares, no colours") << QStringList{"0", "0"} << "0" << QStringList{} << QList<int>{};
        QTest::newRow("one row: all of it") << QStringList{"42.5"} << "42.5" << QStringList{"100.00%"} << QList<int>{140};
    }
    void pieShares()
    {
        QFETCH(QStringList, values);
        QFETCH(QString, total);
        QFETCH(QStringList, shares);
        QFETCH(QList<int>, colours);
        // The qualifier is needed: inside this slot the plain name finds the slot itself, not the
        // function under test.
        const PieShares s = charts::pieShares(decimals(values), Decimal::fromText(total));
        QCOMPARE(s.shares, shares);
        QCOMPARE(s.colourIndexes, colours);
    }
    void loadLossIsZeroWithoutTickedConsumption()
    {
        QCOMPARE(loadLoss(Decimal(1000), Decimal(800)), Decimal(200));
        // A negative loss is kept, not cut off at zero.
        QCOMPARE(loadLoss(Decimal(700), Decimal(800)), Decimal(-100));
        // A first argument of zero gives zero, not -800.
        QCOMPARE(loadLoss(Decimal(0), Decimal(800)), Decimal(0));
    }
    void pieLabelsAndFractions()
    {
        QCOMPARE(pieLabelName(S("照明用电【非业户】")), S("照明用电"));
        QCOMPARE(pieLabelName(S("负载损耗")), S("负载损耗"));
        QCOMPARE(shareFraction(S("12.50%")).value(), 0.125);
        // An empty share gives no value at all, which a caller can tell apart from a share of
        // zero.
        QVERIFY(!shareFraction(QString()).has_value());
    }

    void trendRange_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("May to June: too few months") << 5 << 6 << S("环比月份数必须是连续三个月及以上的能耗数据!");
        // One month is also too few, but the order of the months is checked first, so this text
        // wins.
        QTest::newRow("May to May") << 5 << 5 << S("环比截至月份必须大于环比开始月份!");
        QTest::newRow("June to May") << 6 << 5 << S("环比截至月份必须大于环比开始月份!");
        // An empty text means the range is accepted. Three months need a difference of at least
        // two, here 7 - 5.
        QTest::newRow("May to July passes") << 5 << 7 << QString();
    }
    void trendRange()
    {
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(QString, refusal);
        QCOMPARE(trendRangeRefusal(first, last), refusal);
    }
    void yearRangeTakesOneMonth()
    {
        QCOMPARE(yearRangeRefusal(5, 5), QString());
        QCOMPARE(yearRangeRefusal(6, 5), S("同比截至月份必须大于或等于同比开始月份!"));
    }
    void scaleOfThreeMonths()
    {
        // Three months: five columns, so the top is 900 + 900/5 and five grid lines.
        const double top = scaleTop(900, 5);
        QCOMPARE(top, 1080.0);
        // The labels run from the lowest line up to the top in steps of 1080 / 5 = 216, and zero
        // gets none.
        QCOMPARE(scaleLabels(top, 5), (QStringList{"216", "432", "648", "864", "1080"}));
        // Halves go to the even neighbour here, unlike wholeFigure, which turns 2.5 into 3.
        QCOMPARE(roundEven(2.5), 2LL);
        QCOMPARE(roundEven(3.5), 4LL);
    }
    void earlierYearsOf2024()
    {
        QCOMPARE(earlierYears(2024), (QStringList{S("2023 前一年度"), S("2022 前二年度"), S("2021 前三年度"), S("2020 前四年度")}));
    }
    void typedPeriod_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<bool>("refused");
        QTest::newRow("in range") << "2024" << "01" << "12" << false;
        // The lower year limit is inclusive, and a month may be typed without its leading zero.
        QTest::newRow("first year") << "1996" << "1" << "3" << false;
        QTest::newRow("year before 1996") << "1995" << "01" << "03" << true;
        QTest::newRow("year after 2079") << "2080" << "01" << "03" << true;
        QTest::newRow("year not a number") << "20a4" << "01" << "03" << true;
        QTest::newRow("month 13") << "2024" << "01" << "13" << true;
        QTest::newRow("month 00") << "2024" << "00" << "03" << true;
        QTest::newRow("month typed as text") << "2024" << "五" << "07" << true;
    }
    void typedPeriod()
    {
        QFETCH(QString, year);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(bool, refused);
        // Only whether a refusal comes back is compared, not its wording.
        QCOMPARE(!periodRefusal(year, first, last).isEmpty(), refused);
    }
    void gridFormats()
    {
        const QList<GridColumn> pie = parseGridFormat(rangeGridFormat(ChartKind::Pie, 3, 5));
        QCOMPARE(pie.size(), 4);
        QCOMPARE(pie[2].caption, S("03月至05月耗量"));
        QCOMPARE(pie[2].align, 2);
        const QList<GridColumn> trend = parseGridFormat(rangeGridFormat(ChartKind::Trend, 5, 7));
        // Two fixed columns and one for each month from 5 to 7 make five.
        QCOMPARE(trend.size(), 5);
        QCOMPARE(trend[4].caption, S("07月能耗"));
        QCOMPARE(trend[4].chars, 13);
        // The year grid has a third fixed column, for the compared year, so twelve months give 3 +
        // 12 = 15.
        QCOMPARE(parseGridFormat(rangeGridFormat(ChartKind::Year, 1, 12)).size(), 15);
        QCOMPARE(parseGridFormat(emptyGridFormat(ChartKind::Year))[2].caption, S("同比年度"));
    }

    void exportFigures_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("sheet");
        QTest::newRow("half up") << "2.5" << "3";
        QTest::newRow("down") << "1234.4" << "1234";
        // Rounding mirrors the positive case: -2.5 becomes -3, not -2.
        QTest::newRow("negative half away from zero") << "-2.5" << "-3";
        QTest::newRow("zero") << "0" << "0";
    }
    void exportFigures()
    {
        QFETCH(QString, grid);
        QFETCH(QString, sheet);
        QCOMPARE(wholeFigure(grid), sheet);
    }
    void saveNames_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("saved");
        QTest::newRow(".xls dropped") << "/tmp/a/能耗.xls" << "/tmp/a/能耗.xlsx";
        QTest::newRow(".xlsx dropped") << "/tmp/a/能耗.xlsx" << "/tmp/a/能耗.xlsx";
        // Only a dot after the last slash starts an extension. Cutting at the last dot of the
        // whole path would give /tmp/a.xlsx.
        QTest::newRow("a dot in a folder") << "/tmp/a.b/能耗" << "/tmp/a.b/能耗.xlsx";
        QTest::newRow("no extension") << "/tmp/a/能耗数据" << "/tmp/a/能耗数据.xlsx";
        QTest::newRow("last dot only") << "/tmp/a/x.2024.xls" << "/tmp/a/x.2024.xlsx";
    }
    void saveNames()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, saved);
        QCOMPARE(workbookPath(chosen), saved);
    }
    void proposedNamesAndTexts()
    {
        QCOMPARE(proposedFileName(ChartKind::Pie, S("2024"), S("03"), S("05")), S("能耗分析饼图数据2024年03至05月"));
        QCOMPARE(proposedFileName(ChartKind::Trend, S("2024"), S("03"), S("05")), S("能耗环比数据2024年03至05月"));
        // The year passed in is left out of this name, as it is from the condition line of the
        // same kind below.
        QCOMPARE(proposedFileName(ChartKind::Year, S("2024"), S("03"), S("05")), S("能耗年度同比数据03至05月"));
        QCOMPARE(conditionLine(ChartKind::Pie, S("2024"), S("03"), S("05")), S(" 分析年度: 2024年    月份: 03 至 05 月"));
        // The texts are compared exactly, blanks included: three stand before the months here,
        // four in the pie's line.
        QCOMPARE(conditionLine(ChartKind::Trend, S("2024"), S("03"), S("05")), S(" 环比年度: 2024年   月份: 03 至 05 月"));
        QCOMPARE(conditionLine(ChartKind::Year, S("2024"), S("03"), S("05")), S(" 同比月份: 03 至 05 月"));
    }
};

// This main creates no GUI application, so widgets cannot be built in these tests.
QTEST_GUILESS_MAIN(TestChartRules)
#include "tst_chartrules.moc"
