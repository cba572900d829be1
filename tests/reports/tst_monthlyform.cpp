/*
 * Checks report B's and report C's forms without a database, by laying out grids, pressing scope
 * choices and writing month sheets to temporary workbooks that are then read back. Expected texts,
 * column numbers and cell ranges are spelled out here, so a change of a column or a head in a
 * report's descriptor has to be followed in these tables. Grid contents go through
 * gridRowsForSheet into a MonthSheetInput, and writeMonthSheet puts them under the sheet's own
 * head rows. Scope tests pass a ScopeState by value from one step function to the next and look at
 * the final state. Files live in a QTemporaryDir local to the test function, so no state passes
 * between tests.
 */
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QtTest>

#include "common/grid.h"
#include "common/spreadsheet.h"
#include "common/textcodec.h"
#include "reports/monthlyform.h"
#include "reports/monthlypanels.h"
#include "reports/monthlyscope.h"
#include "reports/monthlysheet.h"
#include "reports/tablenumbers.h"

using namespace reports::monthlyform;

namespace {

// The literals in this source are narrow strings with Chinese text, so they are decoded as UTF-8.
// The source file must therefore stay saved as UTF-8, or the expected texts change.
QString U(const char* s)
{
    return QString::fromUtf8(s);
}

// An unopenable file and an empty one both give an empty array. The temporary QFile closes on
// return, so the path is free for the next write.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A grid as a run of report B leaves it: the header of a grouping and `rows` data
// rows (labels and a few figures), then the totals row.
void fillGrid(Grid& grid, const QString& word, int rows)
{
    // layoutHeader leaves three fixed rows and one blank body row. Cutting back to three rows
    // removes that blank one, so the first AddItem lands in row 3. It also drops the rows of an
    // earlier fill when the same grid is used again.
    layoutHeader(&grid, reportB(), word);
    grid.setRows(3);
    for (int i = 0; i < rows; ++i) {
        QStringList cells{QString::number(i + 1), U("A座 商户%1").arg(i + 1), QStringLiteral("100.00")};
        // Three cells are set already, so this adds 25 zeros and fills columns 3 to 27. All the
        // rows thus hold equal neighbours, which the merge test relies on.
        while (cells.size() < 28)
            cells << QStringLiteral("0.00");
        // Column 28 is the hidden key column after the figures. The keys run 10, 11, 12 and so on,
        // different from the row numbers, so the two cannot be mistaken for each other.
        cells << QString::number(10 + i);
        grid.AddItem(cells);
    }
    // The totals row continues the numbering: with two data rows it is number 3. Its figures and
    // its key stay empty.
    QStringList total{QString::number(rows + 1), U("合计")};
    while (total.size() < 29)
        total << QString();
    grid.AddItem(total);
}

} // namespace

// The monthly report's form parts that need no database: the grid header of each
// grouping, the table numbers file, the scope choices' states and the month sheet.
class TestMonthlyForm : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs headerOfEachGrouping once for each row added here. "blanks" counts the spaces
    // that follow the label in head row 0; head row 1 has the bare label.
    void headerOfEachGrouping_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("blanks");
        QTest::newRow("office") << U("按小区统计") << U("管理项目") << 11;
        QTest::newRow("committee") << U("按街坊统计") << U("街坊（业委会）") << 8;
        QTest::newRow("building") << U("按门牌统计") << U("门牌号") << 25;
        QTest::newRow("unit") << U("按室号统计") << U("室号") << 27;
        QTest::newRow("parking office") << U("按小区统计_车位") << U("管理项目") << 11;
        QTest::newRow("garage") << U("按车库_车位") << U("车库") << 19;
        QTest::newRow("car") << U("按车主_车位") << U("车库/车位/车主（产权人）/牌照号") << 0;
    }
    void headerOfEachGrouping()
    {
        QFETCH(QString, word);
        QFETCH(QString, label);
        QFETCH(int, blanks);
        Grid grid;
        layoutHeader(&grid, reportB(), U("按车主_车位")); // a second layout replaces the first whole
        layoutHeader(&grid, reportB(), word);
        QCOMPARE(grid.Cols(), 29);
        // Three fixed head rows and one blank body row.
        QCOMPARE(grid.Rows(), 4);
        QCOMPARE(grid.FixedRows(), 3);
        QCOMPARE(grid.FixedCols(), 2);
        QCOMPARE(grid.TextMatrix(0, 1), label + QString(blanks, QLatin1Char(' ')));
        QCOMPARE(grid.TextMatrix(1, 1), label);
        QCOMPARE(grid.TextMatrix(0, 0), U("序号"));
        QCOMPARE(grid.TextMatrix(1, 0), U("序号"));
        // Head row 2 numbers the columns, and the legend's formulas use these numbers, as in
        // [4]=[2]+[3]. Moving a column means renumbering the legend too.
        for (int c = 0; c <= 27; ++c)
            QCOMPARE(grid.TextMatrix(2, c), QStringLiteral("[%1]").arg(c));
        // The key column has no head and, below, no width: it carries a value for the program and
        // shows nothing to the user.
        for (int r = 0; r < 3; ++r)
            QCOMPARE(grid.TextMatrix(r, 28), QString());
        QCOMPARE(grid.ColWidth(28), 0);
        for (int c = 3; c <= 27; ++c)
            QCOMPARE(grid.ColWidth(c), grid.ColWidth(2));
        QVERIFY(grid.ColWidth(2) > 0);
        QCOMPARE(grid.ColAlignment(1), int(Grid::AlignLeft));
        QCOMPARE(grid.TextMatrix(0, 7), U("本期实收数"));
        QCOMPARE(grid.TextMatrix(1, 16), U("历年退款累计"));
        QCOMPARE(grid.TextMatrix(1, 27), U("当月欠收"));

        // Row 0 merges its groups; the columns marked merge their equal heads downwards;
        // the label's two heads differ by the blanks and stay two cells.
        grid.refreshMerges();
        // MergedRange takes row then column, while QRect takes column, row, width, height.
        // QRect(2, 0, 5, 1) is therefore row 0 from column 2 to column 6.
        QCOMPARE(grid.MergedRange(0, 2), QRect(2, 0, 5, 1));   // 本期 over [2]..[6]
        QCOMPARE(grid.MergedRange(0, 7), QRect(7, 0, 5, 1));   // 本期实收数
        QCOMPARE(grid.MergedRange(0, 14), QRect(14, 0, 3, 1)); // 累计实收数
        QCOMPARE(grid.MergedRange(0, 17), QRect(17, 0, 3, 1)); // 本期回收率
        QCOMPARE(grid.MergedRange(0, 21), QRect(21, 0, 3, 1)); // 本期欠收数
        // These columns carry the same text in head rows 0 and 1, so the range is one column wide
        // and two rows high.
        for (int c : {0, 12, 13, 20, 24, 25, 26, 27})
            QCOMPARE(grid.MergedRange(0, c), QRect(c, 0, 1, 2));
        // In head row 1 neighbouring cells stay apart; the group above them is what spans the
        // columns.
        QCOMPARE(grid.MergedRange(1, 3), QRect(3, 1, 1, 1));
        // Without blanks the two label heads are equal, so this expectation does not hold for the
        // car grouping. headerOfReportC checks both cases.
        if (blanks > 0)
            QCOMPARE(grid.MergedRange(0, 1), QRect(1, 0, 1, 1));
        // The blanks widen the label column.
        if (word == U("按室号统计"))
            QVERIFY(grid.ColWidth(1) > QFontMetrics(grid.font()).horizontalAdvance(label) * Grid::kTwipsPerPixel);
    }

    // Report C's header (35 columns) under each grouping word.
    void headerOfReportC_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("blanks");
        // The blanks match report B's for the same grouping, but the office label is 小区（项目） here
        // and 管理项目 there.
        QTest::newRow("office") << U("按小区统计") << U("小区（项目）") << 11;
        QTest::newRow("committee") << U("按街坊统计") << U("街坊（业委会）") << 8;
        QTest::newRow("building") << U("按门牌统计") << U("门牌号") << 25;
        QTest::newRow("unit") << U("按室号统计") << U("室号") << 27;
        QTest::newRow("parking office") << U("按小区统计_车位") << U("小区（项目）") << 11;
        QTest::newRow("garage") << U("按车库_车位") << U("车库") << 19;
        QTest::newRow("car") << U("按车主_车位") << U("车库/车位/车主（产权人）/牌照号") << 0;
    }
    void headerOfReportC()
    {
        QFETCH(QString, word);
        QFETCH(QString, label);
        QFETCH(int, blanks);
        const Descriptor& d = reportC();
        Grid grid;
        layoutHeader(&grid, d, U("按车主_车位"));
        layoutHeader(&grid, d, word);
        QCOMPARE(grid.Cols(), 35);
        QCOMPARE(grid.FixedRows(), 3);
        QCOMPARE(grid.FixedCols(), 2);
        QCOMPARE(grid.TextMatrix(0, 1), label + QString(blanks, QLatin1Char(' ')));
        QCOMPARE(grid.TextMatrix(1, 1), label);
        // The blanks behind this head, and those before the heads of columns 28 to 30 below,
        // belong to the grid's texts. The month sheet shows the same heads without them, as
        // reportCMonthSheet expects.
        QCOMPARE(grid.TextMatrix(1, 6), U("应收合计   "));
        QCOMPARE(grid.TextMatrix(1, 11), U("当月税额"));
        QCOMPARE(grid.TextMatrix(1, 16), U("当年累计税额"));
        QCOMPARE(grid.TextMatrix(1, 28), U(" 实收"));
        QCOMPARE(grid.TextMatrix(1, 29), U(" 税额"));
        QCOMPARE(grid.TextMatrix(1, 30), U(" 合计"));
        QCOMPARE(grid.TextMatrix(1, 33), U("当月欠收"));
        for (int c = 0; c <= 34; ++c)
            QCOMPARE(grid.TextMatrix(2, c), QStringLiteral("[%1]").arg(c));
        // Report C's key column is 34, after figures up to column 33; report B's is 28. Code that
        // reads the key has to take the column from the report in use.
        QCOMPARE(grid.TextMatrix(0, 34), QString());
        QCOMPARE(grid.ColWidth(34), 0);
        for (int c = 3; c <= 33; ++c)
            QCOMPARE(grid.ColWidth(c), grid.ColWidth(2));
        // The fixed columns' body cells are centred as their heads are; the figures keep
        // the grid's default.
        QCOMPARE(grid.CellAlignment(3, 0), int(Grid::AlignCenter));
        QCOMPARE(grid.CellAlignment(3, 1), int(Grid::AlignCenter));
        QCOMPARE(grid.CellAlignment(3, 2), int(Grid::AlignGeneral));

        grid.refreshMerges();
        QCOMPARE(grid.MergedRange(0, 2), QRect(2, 0, 5, 1));   // 本期 [2]..[6]
        // Six columns against report B's five, because the month's tax stands in column 11. The
        // columns after it move along: 预收转入 is [12] in report B and [13] here.
        QCOMPARE(grid.MergedRange(0, 7), QRect(7, 0, 6, 1));   // 本期实收数 [7]..[12]
        QCOMPARE(grid.MergedRange(0, 15), QRect(15, 0, 4, 1)); // 累计实收数 [15]..[18]
        QCOMPARE(grid.MergedRange(0, 19), QRect(19, 0, 3, 1)); // 本期回收率
        QCOMPARE(grid.MergedRange(0, 22), QRect(22, 0, 3, 1)); // 累计回收率
        QCOMPARE(grid.MergedRange(0, 25), QRect(25, 0, 3, 1)); // 本期欠收数
        QCOMPARE(grid.MergedRange(0, 28), QRect(28, 0, 3, 1)); // 账面累计实收
        for (int c : {0, 13, 14, 31, 32, 33})
            QCOMPARE(grid.MergedRange(0, c), QRect(c, 0, 1, 2));
        // The title stands once over two rows only where its heads are equal.
        QCOMPARE(grid.MergedRange(0, 1), blanks > 0 ? QRect(1, 0, 1, 1) : QRect(1, 0, 1, 2));
    }

    void parkingOfficeHeaderIsTheOfficeHeader()
    {
        // headerTexts gives the heads without a grid, so the two words can be compared whole.
        QCOMPARE(headerTexts(reportB(), U("按小区统计_车位")), headerTexts(reportB(), U("按小区统计")));
        QCOMPARE(headerTexts(reportC(), U("按小区统计_车位")), headerTexts(reportC(), U("按小区统计")));
    }

    // A data row's equal cells merge only in the marked columns.
    void dataRowsMergeOnlyInTheMarkedColumns()
    {
        Grid grid;
        // Two data rows go to grid rows 3 and 4, the totals row to row 5.
        fillGrid(grid, U("按门牌统计"), 2);
        grid.refreshMerges();
        // The totals row's cell in column 12 is empty, which ends the run of equal cells after two
        // rows.
        QCOMPARE(grid.MergedRange(3, 12), QRect(12, 3, 1, 2)); // 0.00 above 0.00
        // Both data rows hold 100.00 here and stay two cells, since column 2 is not marked for
        // merging.
        QCOMPARE(grid.MergedRange(3, 2), QRect(2, 3, 1, 1));
        // Column 11 has the same 0.00 twice and lies right beside a marked column, yet it does not
        // merge.
        QCOMPARE(grid.MergedRange(3, 11), QRect(11, 3, 1, 1));
    }

    void numbersFile_data()
    {
        QTest::addColumn<QByteArray>("file"); // "-": no file
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        // A missing file is a normal start and not an error: the read succeeds and gives the
        // default numbers. The "-" mark is needed because an empty byte array already stands for
        // an empty file in the next row.
        QTest::newRow("none") << QByteArray("-") << U("统01-1表") << U("统01-2表");
        QTest::newRow("empty") << QByteArray() << U("统01-1表") << U("统01-2表");
        QTest::newRow("two lines") << encodeAnsiText(U("统02-1表\r\n统02-2表\r\n")) << U("统02-1表") << U("统02-2表");
        // The defaults apply line by line: the first number comes from the file and the second,
        // having no line, keeps its default.
        QTest::newRow("one line") << encodeAnsiText(U("统09表\r\n")) << U("统09表") << U("统01-2表");
        // A line is taken as it stands, with no splitting at commas and no stripping of quotes.
        QTest::newRow("comma and quotes") << QByteArray("a,b\r\n\"x\"\r\n") << U("a,b") << U("\"x\"");
        // Files with bare LF ends are read too; saving turns the ends into CR LF.
        QTest::newRow("bare LF") << QByteArray("A\nB\n") << U("A") << U("B");
    }
    void numbersFile()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QTemporaryDir dir;
        const QString path = dir.filePath(U("综合月报表.INI"));
        // The block matters: leaving it destroys the QFile, which flushes and closes it. Otherwise
        // the read below could find bytes still held in the buffer.
        if (file != "-") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(file);
        }
        TableNumbers n;
        QVERIFY(readTableNumbers(path, &n));
        QCOMPARE(n.receivables, first);
        QCOMPARE(n.collections, second);

        // Saved again: exactly two CR LF lines, read back as they were.
        QVERIFY(writeTableNumbers(path, n));
        // The bytes are compared, not decoded text, so both the encoding and the line ends are
        // fixed. In the "one line" case the saved file has two lines, 统09表 and the default 统01-2表.
        QCOMPARE(fileBytes(path), encodeAnsiText(first + U("\r\n") + second + U("\r\n")));
        TableNumbers again;
        QVERIFY(readTableNumbers(path, &again));
        QCOMPARE(again, n);
    }

    void unreadableNumbersFileGivesTheDefaults()
    {
        QTemporaryDir dir;
        TableNumbers n;
        // Set to something other than the default first, so that the comparison below proves that
        // a failed read resets the numbers and does not leave the caller's old ones.
        n.receivables = U("x");
        QString why;
        // A folder in the file's place cannot be read as the file.
        QVERIFY(!readTableNumbers(dir.path(), &n, &why));
        QVERIFY(!why.isEmpty());
        QCOMPARE(n, TableNumbers());
        QVERIFY(!writeTableNumbers(dir.path(), n, &why));
    }

    void scopeChoices_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<int>("daily");      // chosen daily grouping, -1 none
        QTest::addColumn<int>("parking");    // chosen parking grouping, -1 none
        QTest::addColumn<bool>("run");
        QTest::addColumn<bool>("finer");     // 按街坊, 按楼, 按单元 enabled
        QTest::addColumn<bool>("onlyTicked"); // 有选择统计 enabled
        QTest::addColumn<bool>("picker");
        QTest::addColumn<bool>("sub");       // the sub-grouping box shown
        QTest::addColumn<bool>("carGrouping");
        // Steps: "o<n>" offices ticked, "a+"/"a-" 全部 from the offices ticked so far,
        // "d<i>" daily grouping, "p<i>" parking grouping, "c+"/"c-" 有选择统计.
        QTest::newRow("opening") << "" << 2 << 0 << false << true << true << true << false << true;
        // Against the opening state the first office turns the run on and the picker off; the
        // groupings stay as they were.
        QTest::newRow("one office") << "o1" << 2 << 0 << true << true << true << false << false << true;
        QTest::newRow("one office, only ticked buildings") << "o1 c+" << 2 << 0 << true << true << true << true << false << true;
        // Two offices force the daily grouping to 0, by office, and switch off the finer
        // groupings, 有选择统计 and the car grouping.
        QTest::newRow("two offices") << "o1 o2" << 0 << 0 << true << false << false << false << true << false;
        // Going back to one office enables the finer groupings again but does not restore the
        // earlier choice: the grouping stays at 0, so 有选择统计 stays off.
        QTest::newRow("two offices then one") << "o1 o2 o1" << 0 << 0 << true << true << false << false << true << true;
        // With no office left the parking grouping is cleared, but daily grouping 2 stays chosen
        // although the finer groupings are disabled. The next row shows that grouping 0 is cleared
        // instead.
        QTest::newRow("none") << "o1 o0" << 2 << -1 << false << false << false << false << false << true;
        QTest::newRow("none after office grouping") << "o2 o0" << -1 << -1 << false << false << false << false << true << false;
        // 全部 locks the finer groupings even where there is just one office; the car grouping stays
        // enabled, unlike with three offices in the next row.
        QTest::newRow("all forces the office grouping") << "a+1" << 0 << 0 << true << false << false << false << true << true;
        QTest::newRow("all of three") << "a+3" << 0 << 0 << true << false << false << false << true << false;
        // Clearing 全部 enables the car grouping again, whereas clearing two offices one by one, in
        // "none after office grouping", leaves it off.
        QTest::newRow("all then none") << "a+3 a-3" << -1 << -1 << false << false << false << false << true << true;
        // The unit grouping opens the picker by itself and disables 有选择统计, which grouping 2 needs
        // ticked before the picker opens.
        QTest::newRow("unit grouping") << "o1 d3" << 3 << 0 << true << true << false << true << false << true;
        QTest::newRow("committee grouping") << "o1 d1" << 1 << 0 << true << true << false << false << false << true;
        QTest::newRow("office grouping shows the box") << "o1 d0" << 0 << 0 << true << true << false << false << true << true;
        QTest::newRow("car grouping") << "o1 p2" << 2 << 2 << true << true << true << false << false << true;
    }
    void scopeChoices()
    {
        QFETCH(QString, steps);
        ScopeState s;
        int ticked = 0;
        // The steps run in order on one state, since the result depends on the path: "o1" and "o1
        // o2 o1" both end with one office but with different groupings.
        for (const QString& step : steps.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QChar kind = step[0];
            if (kind == QLatin1Char('o')) {
                ticked = step.mid(1).toInt();
                s = officesTicked(s, ticked);
            } else if (kind == QLatin1Char('a')) {
                const bool on = step[1] == QLatin1Char('+');
                const int offices = step.mid(2).toInt();
                // The state functions get the earlier tick count from the caller, so the test
                // tracks it. For "a+3 a-3" the first call gets ticked 0 and the second gets 3,
                // after which it is 0 again. The update must follow the call.
                s = allOfficesClicked(s, on, offices, ticked);
                ticked = on ? offices : 0;
            } else if (kind == QLatin1Char('d')) {
                s = dailyGroupingChosen(s, step.mid(1).toInt());
            } else if (kind == QLatin1Char('p')) {
                s = parkingGroupingChosen(s, step.mid(1).toInt());
            } else if (kind == QLatin1Char('c')) {
                s = onlyTickedClicked(s, step[1] == QLatin1Char('+'));
            }
        }
        // QTEST compares with the named column of the current data row, so these columns need no
        // QFETCH; the names must match those given to addColumn.
        QTEST(s.dailyGrouping, "daily");
        QTEST(s.parkingGrouping, "parking");
        QTEST(s.runEnabled, "run");
        QTEST(s.finerGroupingsEnabled, "finer");
        QTEST(s.onlyTickedEnabled, "onlyTicked");
        QTEST(s.pickerEnabled, "picker");
        QTEST(s.subGroupingShown, "sub");
        QTEST(s.carGroupingEnabled, "carGrouping");
    }

    // The picker drops its building ticks on reopening until a unit is ticked; a
    // change of grouping forgets that tick.
    void pickerKeepsBuildingTicksOnlyAfterAUnitTick()
    {
        ScopeState s = officesTicked(ScopeState(), 1);
        QVERIFY(pickerDropsBuildingTicks(s));
        s = unitTreeTicked(s);
        QVERIFY(!pickerDropsBuildingTicks(s));
        // Grouping 2 was already chosen, so choosing the same grouping again is enough to forget
        // the unit tick.
        s = dailyGroupingChosen(s, 2);
        QVERIFY(pickerDropsBuildingTicks(s));
    }

    // Report C: a click on the property-nature list keeps the building ticks as a
    // unit-tree tick does, until the grouping changes.
    void natureClickKeepsBuildingTicks()
    {
        ScopeState s = officesTicked(ScopeState(), 1);
        s = natureListClicked(s);
        QVERIFY(!pickerDropsBuildingTicks(s));
        s = dailyGroupingChosen(s, 2);
        QVERIFY(pickerDropsBuildingTicks(s));
        // No office: the run is off, the car grouping stays enabled but unset.
        s = officesTicked(parkingGroupingChosen(s, 2), 0);
        QVERIFY(!s.runEnabled);
        QVERIFY(s.carGroupingEnabled);
        QCOMPARE(s.parkingGrouping, -1);
    }

    void feeKindEnablesItsFrame()
    {
        // The false argument picks the parking fees: the parking frame is enabled and the daily
        // one is not.
        ScopeState s = feeKindChosen(ScopeState(), false);
        QVERIFY(!s.dailyFrameEnabled);
        QVERIFY(s.parkingFrameEnabled);
        s = officesTicked(s, 1); // the office list enables the daily frame whatever the kind
        QVERIFY(s.dailyFrameEnabled);
    }

    void monthSheetReadBack_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("head");
        QTest::addColumn<int>("rows");
        // The sheet's head comes from groupingHead and not from the grid, whose own label for this
        // word in report B is 管理项目.
        QTest::newRow("office") << U("按小区统计") << U("小区（项目）") << 3;
        QTest::newRow("building") << U("按门牌统计") << U("门牌号") << 1;
        QTest::newRow("car") << U("按车主_车位") << U("车库/车位/车主（产权人）/牌照号") << 2;
        // -1 means not even a totals row, while 0 in the next row means a totals row alone.
        QTest::newRow("header only") << U("按室号统计") << U("室号") << -1;
        QTest::newRow("no grouping chosen") << U("按小区统计") << QString() << 0;
    }
    void monthSheetReadBack()
    {
        QFETCH(QString, word);
        QFETCH(QString, head);
        QFETCH(int, rows);
        Grid grid;
        if (rows >= 0) {
            fillGrid(grid, word, rows);
        } else {
            layoutHeader(&grid, reportB(), word);
            grid.setRows(3);
        }
        MonthSheetInput in;
        in.month = QStringLiteral("202403");
        in.itemNames = U("租金、物业费");
        in.tableNumber = U("统01-2表");
        in.groupingHead = head;
        in.rows = gridRowsForSheet(grid, reportB());
        QTemporaryDir dir;
        // The path must be taken from the result: month.xls becomes a name ending in .xlsx, and
        // that is the file written and read below.
        const QString path = monthWorkbookPath(dir.filePath(QStringLiteral("month.xls")));
        QVERIFY(path.endsWith(QStringLiteral(".xlsx")));
        QString why;
        QVERIFY2(writeMonthSheet(path, reportB(), in, &why), qPrintable(why));

        Worksheet ws;
        // The sheet is named after the month with 实收 added, while the date line inside it spells
        // the month out as 2024年03月.
        QVERIFY(readWorksheet(path, U("202403实收"), &ws, &why));
        // Worksheet cells are addressed by row, then column, both from 0, so row 5 here is row 6
        // in a spreadsheet.
        QCOMPARE(ws.text(0, 0), QString());
        QCOMPARE(ws.text(1, 0), U("收费月报表"));
        QCOMPARE(ws.text(2, 0), U("(收费类别：租金、物业费)"));
        QCOMPARE(ws.text(3, 2), U("2024年03月"));
        QCOMPARE(ws.text(3, 25), U("统01-2表"));
        QCOMPARE(ws.text(4, 0), U("编制单位（盖章）："));
        QCOMPARE(ws.text(4, 25), U("单位金额: 元"));
        QCOMPARE(ws.text(5, 0), U("序号"));
        QCOMPARE(ws.text(5, 1), head);
        QCOMPARE(ws.text(5, 2), U("本期"));
        QCOMPARE(ws.text(6, 2), U("当月应收"));
        QCOMPARE(ws.text(5, 12), U("预收转入"));
        // In the grid column 20 is one head over two rows. On the sheet it has an empty upper cell
        // and 累计 in the lower one, and no merge joins them.
        QCOMPARE(ws.text(5, 20), QString());
        QCOMPARE(ws.text(6, 20), U("累计"));
        QCOMPARE(ws.text(6, 23), U("欠收合计"));
        QCOMPARE(ws.text(5, 27), U("当月欠收"));
        // The sheet leaves the number of the first column out, though the grid shows [0] there.
        QCOMPARE(ws.text(7, 0), QString());
        for (int c = 1; c <= 27; ++c)
            QCOMPARE(ws.text(7, c), QStringLiteral("[%1]").arg(c));

        const int body = rows < 0 ? 0 : rows + 1; // data rows and the totals row
        // Sheet rows 0 to 7 are titles and heads, so the body starts at row 8. Three data rows and
        // the totals row put the legend at row 12; with no body it moves up to row 8.
        const int legendRow = 8 + body;
        if (body > 0) {
            // With no data rows the totals row is itself the first body row.
            QCOMPARE(ws.text(8, 1), rows > 0 ? U("A座 商户1") : U("合计"));
            QCOMPARE(ws.text(legendRow - 1, 1), U("合计"));
        }
        const QString legend = ws.text(legendRow, 0);
        // The length is checked before the text, so a legend cut short on writing or reading shows
        // up as a plain number.
        QCOMPARE(legend.size(), 277);
        QCOMPARE(legend, reportB().legend);
        QVERIFY(legend.startsWith(U("说明：  [4]=[2]+[3]的累加数；")));
        QVERIFY(legend.endsWith(U("[27]=[2]-[7]-[12]")));
        QCOMPARE(ws.text(legendRow + 1, 1), U("经理："));
        QCOMPARE(ws.text(legendRow + 1, 11), U("审核："));
        QCOMPARE(ws.text(legendRow + 1, 18), U("制表："));
        QCOMPARE(ws.text(legendRow + 1, 0), QString());

        const QList<QRect> merges = ws.merges();
        // Merges are QRects of column, row, width, height, the reverse of the row and column order
        // of ws.text. A width of 28 reaches from column 0 to 27 and leaves out the key column.
        for (const QRect& m : {QRect(0, 0, 28, 1), QRect(0, 1, 28, 1), QRect(0, 2, 28, 1), QRect(2, 3, 20, 1),
                               QRect(25, 3, 3, 1), QRect(0, 4, 2, 1), QRect(25, 4, 3, 1), QRect(0, 5, 1, 2),
                               QRect(1, 5, 1, 2), QRect(2, 5, 5, 1), QRect(7, 5, 5, 1), QRect(12, 5, 1, 2),
                               QRect(13, 5, 1, 2), QRect(14, 5, 3, 1), QRect(17, 5, 3, 1), QRect(21, 5, 3, 1),
                               QRect(24, 5, 1, 2), QRect(25, 5, 1, 2), QRect(26, 5, 1, 2), QRect(27, 5, 1, 2),
                               QRect(0, legendRow, 28, 1)})
            QVERIFY2(merges.contains(m), qPrintable(QStringLiteral("merge %1,%2 %3x%4").arg(m.x()).arg(m.y()).arg(m.width()).arg(m.height())));
        // The list above has 21 ranges, so this rules out further merges. Equal body cells, such
        // as the zeros in column 12, therefore merge in the grid but not on the sheet.
        QCOMPARE(merges.size(), 21);
        QCOMPARE(ws.columnWidths().value(0), 4.0);
        QCOMPARE(ws.columnWidths().value(1), 16.0);
        QCOMPARE(ws.columnWidths().value(2), 7.5);
        QCOMPARE(ws.columnWidths().value(27), 7.5);
        // cells() is keyed by row and column. The top row has its 18 point format even though its
        // text is empty.
        QCOMPARE(ws.cells().value({0, 0}).format.fontSize, 18.0);
        QCOMPARE(ws.cells().value({5, 3}).format.fontSize, 9.0);
        QVERIFY(ws.cells().value({6, 3}).format.border);
        QCOMPARE(ws.cells().value({legendRow, 0}).format.fontSize, 7.5);
        QVERIFY(ws.cells().value({legendRow, 0}).format.border);
        QCOMPARE(ws.cells().value({legendRow + 1, 1}).format.fontSize, 10.5);
        QCOMPARE(ws.cells().value({3, 2}).format.hAlign, SheetFormat::HCenter);
        QCOMPARE(ws.cells().value({3, 25}).format.hAlign, SheetFormat::HGeneral);
    }

    // Report C's month sheet: its heads over A to AH, its legend, the signatures.
    void reportCMonthSheet_data()
    {
        QTest::addColumn<int>("rows"); // data rows before the totals row; -1 header only
        QTest::newRow("header only") << -1;
        QTest::newRow("two rows") << 2;
    }
    void reportCMonthSheet()
    {
        QFETCH(int, rows);
        const Descriptor& d = reportC();
        Grid grid;
        layoutHeader(&grid, d, U("按门牌统计"));
        grid.setRows(3);
        if (rows >= 0) {
            // The loop runs once more than there are data rows, and the last pass writes the
            // totals row: for 2 it adds three rows.
            for (int i = 0; i <= rows; ++i) {
                QStringList cells{QString::number(i + 1), i < rows ? U("A座%1").arg(i + 1) : U("合计")};
                // At the time of the append cells.size() is the column being filled, so column 2
                // gets 2.00 and column 33 gets 33.00. A shifted column would show by its value.
                while (cells.size() < 34)
                    cells << QStringLiteral("%1.00").arg(cells.size());
                cells << QString::number(i);
                grid.AddItem(cells);
            }
        }
        MonthSheetInput in;
        in.month = QStringLiteral("202403");
        in.itemNames = U("物业管理费");
        in.tableNumber = U("统01-2表");
        in.groupingHead = U("门牌号");
        in.rows = gridRowsForSheet(grid, d);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("c.xlsx"));
        QString why;
        QVERIFY2(writeMonthSheet(path, d, in, &why), qPrintable(why));
        Worksheet ws;
        QVERIFY(readWorksheet(path, U("202403实收"), &ws, &why));
        QCOMPARE(ws.text(1, 0), U("综合月报表(营改增)"));
        QCOMPARE(ws.text(2, 0), U("(收费类别：物业管理费)"));
        QCOMPARE(ws.text(3, 2), U("2024年03月"));
        QCOMPARE(ws.text(3, 25), U("统01-2表"));
        QCOMPARE(ws.text(4, 25), U("单位金额: 元"));
        QCOMPARE(ws.text(5, 1), U("门牌号"));
        for (int c = 1; c <= 33; ++c)
            QCOMPARE(ws.text(7, c), QStringLiteral("[%1]").arg(c));
        // The groups of rows 6 and 7.
        const QList<std::tuple<int, const char*, const char*>> heads = {
            {2, "本期", "当月应收"},     {6, "", "应收合计"},          {7, "本期实收数", "收当月"},
            {11, "", "当月税额"},        {12, "", "实收合计"},         {13, "预收转入", ""},
            {14, "预收余额", ""},        {15, "累计实收数", "当年累计数"}, {16, "", "当年累计税额"},
            {19, "本期回收率", "当月"},  {22, "累计回收率", "当年"},   {24, "", "累计"},
            {25, "本期欠收数", "当年"},  {27, "", "欠收合计"},         {28, "账面累计实收", "实收"},
            {29, "", "税额"},            {30, "", "合计"},             {31, "累计溢收", ""},
            {32, "收欠费", ""},          {33, "当月欠收", ""}};
        // An empty upper text means the column lies inside a group that starts further left, so
        // the upper cell is skipped. An empty lower text is compared, because a head merged over
        // both rows leaves its lower cell empty.
        for (const auto& [col, top, below] : heads) {
            if (*top)
                QCOMPARE(ws.text(5, col), U(top));
            QCOMPARE(ws.text(6, col), U(below));
        }
        const QList<QRect> merges = ws.merges();
        // The table number and the unit start at column 25 as in report B, but span nine columns,
        // up to column 33, where report B's span three.
        for (const QRect& m : {QRect(0, 0, 34, 1), QRect(2, 3, 20, 1), QRect(25, 3, 9, 1), QRect(25, 4, 9, 1), QRect(2, 5, 5, 1),
                               QRect(7, 5, 6, 1), QRect(13, 5, 1, 2), QRect(15, 5, 4, 1), QRect(19, 5, 3, 1), QRect(22, 5, 3, 1),
                               QRect(25, 5, 3, 1), QRect(28, 5, 3, 1), QRect(31, 5, 1, 2), QRect(33, 5, 1, 2)})
            QVERIFY2(merges.contains(m), qPrintable(QStringLiteral("merge %1,%2 %3x%4").arg(m.x()).arg(m.y()).arg(m.width()).arg(m.height())));

        // Two data rows and the totals row fill rows 8 to 10, which puts the legend at row 11.
        const int legendRow = rows < 0 ? 8 : 8 + rows + 1;
        if (rows >= 0) {
            QCOMPARE(ws.text(8, 1), U("A座1"));
            QCOMPARE(ws.text(8, 33), QStringLiteral("33")); // typed in, as a number
            QCOMPARE(ws.text(8, 34), QString()); // the key column is not written
        }
        QCOMPARE(ws.text(legendRow, 0),
                 U("说明：  [4]=[2]+[3]的累加数；[6]=[4]+[5]；[12]=[7]+[8]+[9]+[10]+[11]；[14]=上月[14]-[13]+[10]；"
                   "[15]=上月[15]+[7]+[8]+[13]；[17]=上月[17]+[9]；[19]=([7]+[13])/[2]；[20]=[15]/[4]；[21]=[17]/[5];"
                   "[22]=[15]/[6]；[23]=[17]/[6]；[24]=([15]+[17])/[6]；[25]=[4]-[15]；[26]=[5]-[17]；[30]=[28]+[29]；"
                   "[32]=[8]+[9]；[33]=[2]-[7]-[13]"));
        QVERIFY(merges.contains(QRect(0, legendRow, 34, 1)));
        QCOMPARE(ws.text(legendRow + 1, 1), U("经理："));
        QCOMPARE(ws.text(legendRow + 1, 11), U("审核："));
        QCOMPARE(ws.text(legendRow + 1, 18), U("制表："));
        QCOMPARE(ws.cells().value({legendRow + 1, 1}).format.fontSize, 10.5);
        QCOMPARE(ws.columnWidths().value(33), 7.5);
    }

    // Before any run the fee items are empty; a second export of a month rewrites only
    // that month's sheet; a failed write leaves the workbook as it was.
    // The rates and date-times of the grid go into the month sheet as numbers with
    // their formats, as a spreadsheet takes them typed, in report B's and C's sheets.
    void monthSheetRatesAndTimesAreNumbers_data()
    {
        QTest::addColumn<bool>("reportCSheet");
        QTest::newRow("report B") << false;
        QTest::newRow("report C") << true;
    }
    void monthSheetRatesAndTimesAreNumbers()
    {
        QFETCH(bool, reportCSheet);
        const Descriptor& d = reportCSheet ? reportC() : reportB();
        QStringList cells{
            QStringLiteral("1"),   U("A座"), QStringLiteral("1,200.00"), QStringLiteral("98.50%"), QStringLiteral("2024-03-15 10:20:30"),
            QStringLiteral("0101")};
        MonthSheetInput in;
        in.month = QStringLiteral("202403");
        // One short row, set directly without a grid. It becomes sheet row 8, and its six cells
        // take columns 0 to 5.
        in.rows = {cells};
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("rates.xlsx"));
        QString why;
        QVERIFY2(writeMonthSheet(path, d, in, &why), qPrintable(why));
        Worksheet ws;
        QVERIFY(readWorksheet(path, U("202403实收"), &ws, &why));
        const SheetCell amount = ws.cells().value({8, 2});
        const SheetCell rate = ws.cells().value({8, 3});
        const SheetCell time = ws.cells().value({8, 4});
        QVERIFY(amount.numeric);
        // The text 1,200.00 loses its thousands separator and becomes the number 1200. In the same
        // way 98.50% is stored as 0.985, a hundredth of the figure shown, and its number format
        // brings the percent sign back.
        QCOMPARE(amount.text, QStringLiteral("1200"));
        QVERIFY(rate.numeric);
        QCOMPARE(rate.text, QStringLiteral("0.985"));
        QCOMPARE(rate.format.numFmt, 10); // 0.00%
        QVERIFY(rate.format.border);      // the body's format kept beside the number format
        // A date-time is stored as a number too; without its format code the cell would show that
        // bare number.
        QVERIFY(time.numeric);
        QCOMPARE(time.format.numFmtCode, QStringLiteral("yyyy-mm-dd hh:mm:ss"));
        QVERIFY(!ws.cells().value({8, 5}).numeric); // a code keeps its leading zero
    }

    void monthSheetsShareOneWorkbook()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("b.xlsx"));
        Grid grid;
        fillGrid(grid, U("按门牌统计"), 4);
        MonthSheetInput in;
        in.month = QStringLiteral("202402");
        in.rows = gridRowsForSheet(grid, reportB());
        QVERIFY(writeMonthSheet(path, reportB(), in));
        in.month = QStringLiteral("202403");
        QVERIFY(writeMonthSheet(path, reportB(), in));
        Worksheet ws;
        QVERIFY(readWorksheet(path, U("202403实收"), &ws));
        // No item names were set, so the brackets hold just the fixed words.
        QCOMPARE(ws.text(2, 0), U("(收费类别：)"));
        // Four data rows and the totals row fill rows 8 to 12, so the legend stands at row 13.
        QCOMPARE(ws.text(13, 0), reportB().legend);

        // Again for 202403 with fewer rows: its earlier rows are gone, 202402 stays.
        fillGrid(grid, U("按门牌统计"), 1);
        in.rows = gridRowsForSheet(grid, reportB());
        in.itemNames = U("租金");
        QVERIFY(writeMonthSheet(path, reportB(), in));
        // The second export for 202403 adds no further sheet, and the names keep their order
        // behind Sheet1, which is there although no export here asked for it.
        QCOMPARE(worksheetNames(path), (QStringList{U("Sheet1"), U("202402实收"), U("202403实收")}));
        QVERIFY(readWorksheet(path, U("202403实收"), &ws));
        // One data row and the totals row now put the legend at row 10. Row 13, where the earlier
        // export had it, must be empty, or the old sheet was written over and not replaced.
        QCOMPARE(ws.text(10, 0), reportB().legend);
        QCOMPARE(ws.text(13, 0), QString());
        QCOMPARE(ws.text(2, 0), U("(收费类别：租金)"));
        QVERIFY(readWorksheet(path, U("202402实收"), &ws));
        QCOMPARE(ws.text(13, 0), reportB().legend);

        // A month that cannot name a sheet is refused and the file keeps its bytes.
        const QByteArray before = fileBytes(path);
        // A slash is not allowed in a worksheet name, and the month is part of that name.
        in.month = QStringLiteral("2024/03");
        QString why;
        QVERIFY(!writeMonthSheet(path, reportB(), in, &why));
        QVERIFY(!why.isEmpty());
        QCOMPARE(fileBytes(path), before);
    }

    // "浏览" offers report B's one file type and report C's two, .XLS first, and picking
    // an existing workbook asks nothing: the export adds or replaces only its month.
    void workbookDialogOffersTheReportsFileTypes_data()
    {
        QTest::addColumn<bool>("vat");
        QTest::addColumn<QStringList>("filters");
        QTest::newRow("B") << false << QStringList{U("Excel文件 *.XLS (*.XLS)")};
        QTest::newRow("C") << true << QStringList{U("Excel文件 *.XLS (*.XLS)"), U("Excel文件 *.XLSX (*.XLSX)")};
    }
    void workbookDialogOffersTheReportsFileTypes()
    {
        QFETCH(bool, vat);
        QFETCH(QStringList, filters);
        QFileDialog dialog;
        // Qt's own dialog is used instead of the platform's, so its settings can be read back the
        // same way on different systems. It is never shown.
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        // Called on the class, so the dialog's setup is tested without building a panel.
        MonthSheetPanel::setUpDialog(dialog, (vat ? reportC() : reportB()).workbookFilters);
        QCOMPARE(dialog.nameFilters(), filters);
        QVERIFY(dialog.testOption(QFileDialog::DontConfirmOverwrite));
        QCOMPARE(dialog.acceptMode(), QFileDialog::AcceptSave);
    }
};

// The grid, its font metrics and the file dialog need a running application object, which this
// main creates before the tests. The .moc include below is needed because a Q_OBJECT class is
// defined in a .cpp file.
QTEST_MAIN(TestMonthlyForm)
#include "tst_monthlyform.moc"
