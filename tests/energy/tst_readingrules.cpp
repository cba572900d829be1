// The plain rules of the readings: which last reading a month starts from, the link's
// price, a line's consumption, amount and surcharge at the precision, the month step
// and the readings workbook's rows.
#include <QtTest/QtTest>

#include "common/text.h"
#include "energy/readingrules.h"
#include "energy/readingsheet.h"

namespace {

// An empty table text becomes an absent value, so a row can tell "no reading" from a reading of 0.
std::optional<Decimal> readingOpt(const QString& t)
{
    if (t.isEmpty()) return std::nullopt;
    return Decimal::fromText(t);
}

// A text matrix as a workbook hands it over: texts as text cells, "#date" and a day
// number as a date cell, empty cells left out.
QList<StreamRow> textRows(const QList<QStringList>& m)
{
    QList<StreamRow> rows;
    for (const QStringList& line : m) {
        StreamRow row;
        for (int c = 0; c < line.size(); ++c) {
            // A skipped cell still uses up its index: the line "1", "", "", "M1" yields cells at
            // columns 0 and 3. Numbering the kept cells one after another would move the meter
            // into column 1.
            if (line.at(c).isEmpty()) continue;
            StreamCell cell;
            cell.col = c;
            cell.text = line.at(c);
            if (cell.text.startsWith(QLatin1String("#date"))) {
                cell.kind = StreamCell::Date;
                // Cuts the five characters of the marker, so "#date45306" leaves the day number
                // "45306" as the cell's text.
                cell.text = cell.text.mid(5);
            }
            row << cell;
        }
        // A line of nothing but empty texts is still added, as a row without cells. This keeps the
        // row count true and gives the reader an empty row to stop at.
        rows << row;
    }
    return rows;
}

} // namespace

// Qt Test pairs each slot with the "_data" slot of the same name and runs it once per table row.
// Most figures are held and compared as text, so the number of decimals is checked too: "61.0" and
// "61" would differ.
class TestReadingRules : public QObject {
    Q_OBJECT

private slots:
    // The rows fix the precedence: the month's own stored value, then the latest earlier reading,
    // then the start reading, then 0. With 140, 150 and 100 all present the result is 140; drop
    // the 140 and it is 150.
    void lastReading_data()
    {
        QTest::addColumn<QString>("savedLast");
        QTest::addColumn<QString>("latest");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first month: the start reading") << "" << "" << "100" << "100";
        QTest::newRow("after a skipped month: the latest earlier reading") << "" << "150" << "100" << "150";
        QTest::newRow("the month's own stored last reading") << "140" << "150" << "100" << "140";
        QTest::newRow("nothing: 0") << "" << "" << "" << "0";
        QTest::newRow("meter: its initial reading") << "" << "" << "1000" << "1000";
    }
    void lastReading()
    {
        QFETCH(QString, savedLast);
        QFETCH(QString, latest);
        QFETCH(QString, start);
        QFETCH(QString, expected);
        QCOMPARE(energy::plainNumber(energy::lastReading(readingOpt(savedLast), readingOpt(latest), readingOpt(start))), expected);
    }

    void entry_data()
    {
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("multiplier");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("subsidy");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("share");
        // The precision is the number of decimals: 0 for whole yuan, 1 for jiao, 2 for fen.
        // entry() casts it straight to energy::Precision, so the table depends on the enumerators
        // having these values.
        QTest::addColumn<int>("precision");
        QTest::addColumn<QString>("consumption");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("surcharge");
        // Consumption is (150 - 120) * 2 = 60, the amount 60 * 0.85 + 10 = 61.0. The surcharge is
        // the rate times the consumption, 60 * 0.05 = 3.0; taken on the amount it would be 3.05.
        QTest::newRow("the worked line at jiao") << "120" << "150" << "2" << "0.85" << "10" << "0.05" << "0" << 1 << "60" << "61.0" << "3.0";
        // Only the money is rounded, with a half going up to 27; the consumption keeps its 26.5.
        QTest::newRow("26.5 to whole yuan") << "0" << "26.5" << "1" << "1" << "0" << "" << "0" << 0 << "26.5" << "27" << "kept";
        QTest::newRow("26.5 to the fen") << "0" << "26.5" << "1" << "1" << "0" << "" << "0" << 2 << "26.5" << "26.50" << "kept";
        // Rounding in two steps would give 26.45 and then 26.5; a single step from 26.449 gives
        // 26.4.
        QTest::newRow("rounded once: 26.449 at jiao") << "0" << "26.449" << "1" << "1" << "0" << "" << "0" << 1 << "26.449" << "26.4" << "kept";
        // An empty rate and a rate of 0 are different cases: the first leaves the surcharge text
        // alone, the second overwrites it with 0.00.
        QTest::newRow("an empty rate keeps the surcharge") << "10" << "20" << "1" << "2" << "0" << "" << "0" << 2 << "10" << "20.00" << "kept";
        QTest::newRow("a rate of 0 makes it 0") << "10" << "20" << "1" << "2" << "0" << "0" << "0" << 2 << "10" << "20.00" << "0.00";
        // Without a multiplier the consumption is 0, not the plain difference of 10, so the amount
        // is the subsidy alone.
        QTest::newRow("an empty multiplier gives nothing") << "10" << "20" << "" << "2" << "5" << "" << "0" << 2 << "0" << "5.00" << "kept";
        // The share joins the amount before rounding: 100 * 1 + 12.345 = 112.345, which becomes
        // 112.35.
        QTest::newRow("billing method 1 adds the contract share") << "0" << "100" << "1" << "1" << "0" << "" << "12.345" << 2 << "100"
                                                                  << "112.35" << "kept";
        // A negative consumption is carried through to the amount and not cut off at 0.
        QTest::newRow("a reading below the last one") << "50" << "40" << "1" << "1" << "0" << "" << "0" << 2 << "-10" << "-10.00" << "kept";
    }
    void entry()
    {
        QFETCH(QString, last);
        QFETCH(QString, current);
        QFETCH(QString, multiplier);
        QFETCH(QString, price);
        QFETCH(QString, subsidy);
        QFETCH(QString, rate);
        QFETCH(QString, share);
        QFETCH(int, precision);
        // The values follow the member order of EntryFigures. "kept" is deliberately no number: if
        // it is still there after the confirmation, the surcharge was not touched.
        energy::EntryFigures f{last, current, S("0"), multiplier, price, subsidy, S("0.00"), rate, S("kept"), Decimal::fromText(share)};
        energy::confirmLinkCell(f, energy::LinkField::Current, static_cast<energy::Precision>(precision));
        // QTEST looks up the expected value in the current row by column name, which is why these
        // three columns are not fetched above.
        QTEST(f.consumption, "consumption");
        QTEST(f.amount, "amount");
        QTEST(f.surcharge, "surcharge");
    }

    void typedConsumptionStandsUntilAReading()
    {
        // The consumption of 7 disagrees with the readings on purpose, as 20 - 10 would give 10.
        // Confirming the price must work from the 7: 7 * 2 + 1 = 15.00, and the surcharge 7 * 0.5
        // = 3.50.
        energy::EntryFigures f{S("10"), S("20"), S("7"), S("1"), S("2"), S("1"), S(""), S("0.5"), S(""), Decimal(0)};
        energy::confirmLinkCell(f, energy::LinkField::Price, energy::Precision::Fen);
        QCOMPARE(f.consumption, S("7"));
        QCOMPARE(f.amount, S("15.00"));
        QCOMPARE(f.surcharge, S("3.50"));
        // Had the date caused the consumption to be taken from the readings again, the amount
        // would now be 10 * 2 + 1 = 21.00.
        energy::confirmLinkCell(f, energy::LinkField::Date, energy::Precision::Fen);
        QCOMPARE(f.amount, S("15.00"));
        // The multiplier counts like a reading here: confirming it replaces the typed 7 with (20 -
        // 10) * 1 = 10.
        energy::confirmLinkCell(f, energy::LinkField::Multiplier, energy::Precision::Fen);
        QCOMPARE(f.consumption, S("10"));
    }

    void importedLineWithoutReadingIsItsSubsidy()
    {
        // With no current reading the old consumption of 8 is dropped for 0, leaving 0 * 2 +
        // 10.04, which is 10.0 at jiao. The empty rate leaves the surcharge at 1.00, still with
        // its two decimals.
        energy::EntryFigures f{S("10"), S(""), S("8"), S("1"), S("2"), S("10.04"), S(""), S(""), S("1.00"), Decimal(0)};
        energy::recomputeImported(f, energy::Precision::Jiao);
        QCOMPARE(f.consumption, S("0"));
        QCOMPARE(f.amount, S("10.0"));
        QCOMPARE(f.surcharge, S("1.00"));
    }

    void monthStep_data()
    {
        QTest::addColumn<QString>("month");
        QTest::addColumn<int>("by");
        QTest::addColumn<QString>("expected");
        QTest::newRow("back from January") << "202401" << -1 << "202312";
        QTest::newRow("on from December") << "202412" << 1 << "202501";
        QTest::newRow("within a year") << "202406" << 1 << "202407";
        QTest::newRow("four characters refused") << "2024" << 1 << "refused";
        // One month back from 202413 would look like a good 202412, so the month passed in has to
        // be checked and not just the result.
        QTest::newRow("month 13 refused") << "202413" << -1 << "refused";
    }
    void monthStep()
    {
        QFETCH(QString, month);
        QFETCH(int, by);
        // A refused step comes back as an empty optional; value_or turns it into a word the table
        // can hold.
        QTEST(energy::stepMonth(month, by).value_or(S("refused")), "expected");
    }

    // A write of a listed month goes ahead only while the month box shows that month.
    void writtenMonthIsTheShownOne_data()
    {
        QTest::addColumn<QString>("shown");
        // An empty expected text means that the write may go ahead.
        QTest::addColumn<QString>("expected");
        QTest::newRow("the listed month") << "202612" << "";
        // The format is judged before the months are compared, so 202613 gets the format message
        // and not the one about a different month.
        QTest::newRow("month 13 typed") << "202613" << "日期输入格式错误,请重新输入! 格式[yyyymm]";
        QTest::newRow("emptied") << "" << "日期输入格式错误,请重新输入! 格式[yyyymm]";
        QTest::newRow("another month typed") << "202611" << "列表中是202612的数据，与年月202611不符，请先重新列出该月数据。";
    }
    void writtenMonthIsTheShownOne()
    {
        QFETCH(QString, shown);
        QTEST(energy::shownMonthRefusal(S("202612"), shown), "expected");
    }

    // The date an editor shows over a date cell when it is left without Enter.
    void shownDateLeftWithoutEnter_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("typed");
        QTest::addColumn<int>("expected");
        // The outcomes travel through the table as int, which a test column can hold and print
        // without further setup.
        const int leave = int(energy::ShownDate::Leave), keep = int(energy::ShownDate::Keep), noDate = int(energy::ShownDate::NoDate);
        QTest::newRow("offered over an empty cell") << "" << "2030-01-02" << false << keep;
        QTest::newRow("typed over an empty cell") << "" << "2030/1/2" << true << keep;
        QTest::newRow("typed over a dated cell") << "2030-01-02" << "2030-02-03" << true << keep;
        QTest::newRow("the cell's own date") << "2030-01-02" << "2030-01-02" << false << leave;
        // The typed flag decides here: a date that was merely offered must not replace the one the
        // cell already has.
        QTest::newRow("today offered over a dated cell") << "2030-01-02" << "2031-05-06" << false << leave;
        // Nothing is lost by clearing an offer over an empty cell, so this is Leave. Emptying a
        // dated cell, in the last row, is NoDate instead.
        QTest::newRow("offer cleared over an empty cell") << "" << "" << true << leave;
        QTest::newRow("no date typed") << "" << "2030-02-30" << true << noDate;
        QTest::newRow("dated cell typed empty") << "2030-01-02" << "" << true << noDate;
    }
    void shownDateLeftWithoutEnter()
    {
        QFETCH(QString, cell);
        QFETCH(QString, shown);
        QFETCH(bool, typed);
        QTEST(int(energy::shownDate(cell, shown, typed)), "expected");
    }

    void price_data()
    {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<int>("method");
        QTest::addColumn<QString>("estimated");
        QTest::addColumn<QString>("fixed");
        QTest::addColumn<QString>("expected");
        // A saved price wins over both others whatever the method, and is shown rounded: 0.8765
        // becomes 0.88.
        QTest::newRow("saved price, two decimals") << "0.8765" << 1 << "1.1" << "0.5" << "0.88";
        QTest::newRow("method 1 with a month row") << "" << 1 << "1.1" << "0.5" << "1.10";
        QTest::newRow("method 2 with a month row") << "" << 2 << "0.98" << "0.5" << "0.98";
        // Method 2 does not fall back to the fixed price of 0.5; the price stays empty.
        QTest::newRow("method 2 without a month row: empty") << "" << 2 << "" << "0.5" << "";
        QTest::newRow("method -1: the fixed price") << "" << -1 << "1.1" << "0.5" << "0.50";
        QTest::newRow("method 0 without a fixed price") << "" << 0 << "" << "" << "";
    }
    void price()
    {
        QFETCH(QString, saved);
        QFETCH(int, method);
        QFETCH(QString, estimated);
        QFETCH(QString, fixed);
        QTEST(energy::priceText({readingOpt(saved), method, readingOpt(estimated), readingOpt(fixed)}), "expected");
    }

    void contractShareOnlyUnderMethodOne()
    {
        // 0.5 * 80.25 is returned as 40.125, unrounded, because rounding belongs to the amount it
        // is added to. Another method or a missing factor gives 0 and not an absent value, so the
        // result can be added as it is.
        QCOMPARE(energy::contractShare(1, Decimal::fromText(S("0.5")), Decimal::fromText(S("80.25"))), Decimal::fromText(S("40.125")));
        QCOMPARE(energy::contractShare(2, Decimal::fromText(S("0.5")), Decimal::fromText(S("80.25"))), Decimal(0));
        QCOMPARE(energy::contractShare(1, std::nullopt, Decimal::fromText(S("80.25"))), Decimal(0));
    }

    void sheet_data()
    {
        QTest::addColumn<QStringList>("aColumn");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("month above the header") << QStringList{S("抄见数一览表"), S(" 统计年月:202401"), S("打印日期：2024-02-01"), S("序 ")} << "";
        // The month is looked for only above the header row "序 ", so a matching text further down
        // does not count. Without a header, as in the last row, even the right month is refused.
        QTest::newRow("month only below the header") << QStringList{S("抄见数一览表"), S("序 "), S("202401")} << "不是导入年月";
        QTest::newRow("another month") << QStringList{S(" 统计年月:202402"), S("序 ")} << "不是导入年月";
        QTest::newRow("no header") << QStringList{S(" 统计年月:202401")} << "不是导入年月";
    }
    void sheet()
    {
        QFETCH(QStringList, aColumn);
        QFETCH(QString, refusal);
        QList<QStringList> m;
        for (const QString& a : aColumn) m << QStringList{a};
        const energy::SheetImport r = energy::readReadingsSheet(textRows(m), S("202401"));
        // Every string contains the empty string, so contains() would pass whatever the refusal
        // says; an accepted sheet needs its own check.
        if (refusal.isEmpty())
            QVERIFY(r.refusal.isEmpty());
        else
            QVERIFY2(r.refusal.contains(refusal), qPrintable(r.refusal));
    }

    void sheetRowsUpToTheFirstEmptyOne()
    {
        // Column 3 holds the meter, 5 the reading, 6 the date and 9 the price. The first line's
        // date is a date cell with day number 45306, which is 2024-01-15, the second's is plain
        // text; both must be read. The line for M3 stands after the empty one and must not appear.
        const QList<QStringList> m{{S("202401")},
                                   {S("序 ")},
                                   {S("1"), S(""), S(""), S("M1"), S("100"), S("130"), S("#date45306"), S(""), S(""), S("0.9")},
                                   {S("2"), S(""), S(""), S("M2"), S("0"), S(""), S("2024-01-20"), S(""), S(""), S("")},
                                   {S("")},
                                   {S("3"), S(""), S(""), S("M3"), S("0"), S("9")}};
        const energy::SheetImport r = energy::readReadingsSheet(textRows(m), S("202401"));
        QVERIFY(r.refusal.isEmpty());
        QCOMPARE(r.rows.size(), 2);
        QCOMPARE(r.rows.at(0).date, QDate(2024, 1, 15));
        QCOMPARE(r.rows.at(0).price, Decimal::fromText(S("0.9")));
        QCOMPARE(r.rows.at(1).date, QDate(2024, 1, 20));
        // An empty reading cell does not drop the row; its reading is zero.
        QVERIFY(r.rows.at(1).reading.isZero());
    }

    void aSheetRowThatIsNoNumberRefusesTheImport()
    {
        const QList<QStringList> m{{S("202401")},
                                   {S("序 ")},
                                   {S("1"), S(""), S(""), S("M1"), S("100"), S("130")},
                                   {S("2"), S(""), S(""), S("M2"), S("100"), S("一百")}};
        const energy::SheetImport r = energy::readReadingsSheet(textRows(m), S("202401"));
        // The good line for M1 is not handed over either: one bad cell refuses the whole sheet.
        QVERIFY(r.rows.isEmpty());
        // Rows are counted from 1 with the month and header rows included, so the fourth line of
        // the matrix is named as row 4.
        QVERIFY2(r.refusal.contains(S("第4行")), qPrintable(r.refusal));
    }

    void cellsThatAreNoNumbersAreNamed()
    {
        QVERIFY(energy::numberCellRefusal(3, S("倍率"), S("x2"), NumberColumn::Dec).contains(S("第3行【倍率】")));
        // Blanks around a number are ignored, and an empty cell passes as well.
        QVERIFY(energy::numberCellRefusal(3, S("倍率"), S(" 2 "), NumberColumn::Dec).isEmpty());
        QVERIFY(energy::numberCellRefusal(3, S("倍率"), S(""), NumberColumn::Dec).isEmpty());
    }

    // A number is passed only when it is one, has no thousands separator and fits its column;
    // every other case names the cell.
    void numberCellsPassOnlyWhenTheyFit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("message");
        // The largest value a money column takes, with 11 digits before the point and 4 after; the
        // next row has 12 digits.
        QTest::newRow("fits a money column") << S("99999999999.9999") << int(NumberColumn::Money) << QString();
        QTest::newRow("beyond a money column") << S("100000000000") << int(NumberColumn::Money)
                                               << S("第7行【应收金额】超出可以保存的范围：整数部分最多11位，小数最多4位！");
        // Ten digits are too many for this column's nine, though a money column would take them.
        QTest::newRow("beyond a decimal column") << S("1000000000") << int(NumberColumn::Dec)
                                                 << S("第7行【应收金额】超出可以保存的范围：整数部分最多9位，小数最多6位！");
        QTest::newRow("thousands separator") << S("1,000") << int(NumberColumn::Money) << S("第7行【应收金额】不是数字：1,000");
    }

    void numberCellsPassOnlyWhenTheyFit()
    {
        QFETCH(QString, text);
        QFETCH(int, column);
        QFETCH(QString, message);
        QCOMPARE(energy::numberCellRefusal(7, S("应收金额"), text, NumberColumn(column)), message);
    }

    // A number with more decimals than can be kept is a number: the message says what is wrong with it.
    void tooManyDecimalsIsNotCalledNoNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("nine decimals") << S("0.123456789") << S("第2行【单价】的小数位数太多：0.123456789");
        QTest::newRow("signed, blanks") << S(" -1.0000001 ") << S("第2行【单价】的小数位数太多：-1.0000001");
        QTest::newRow("point first") << S(".1234567") << S("第2行【单价】的小数位数太多：.1234567");
        // Zeros at the end do not count as decimals, so ten written places pass as 0.85.
        QTest::newRow("trailing zeros read") << S("0.8500000000") << QString();
        QTest::newRow("six decimals") << S("0.123456") << QString();
        // The form is checked before the decimals are counted: this text also has a long tail, but
        // the second point makes it no number at all.
        QTest::newRow("two points") << S("1.2.34567890") << S("第2行【单价】不是数字：1.2.34567890");
        QTest::newRow("letters after") << S("0.12345678x") << S("第2行【单价】不是数字：0.12345678x");
        QTest::newRow("grouped") << S("1,234.5") << S("第2行【单价】不是数字：1,234.5");
        // The limit is the largest signed 64-bit integer counted in millionths. These 17 digits
        // are also too many for the column, but the calculation range is the reason given.
        QTest::newRow("beyond any amount")
            << S("99999999999999999") << S("第2行【单价】数值99999999999999999超出可以计算的范围（绝对值最大9223372036854.775807），请核对！");
    }
    void tooManyDecimalsIsNotCalledNoNumber()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        QCOMPARE(energy::numberCellRefusal(2, S("单价"), text, NumberColumn::Dec), message);
    }
};

// This main function runs without a window system, which suffices as the rules work on texts,
// numbers and dates. The moc include after it is needed because a class with Q_OBJECT is defined
// in a .cpp file.
QTEST_GUILESS_MAIN(TestReadingRules)
#include "tst_readingrules.moc"
