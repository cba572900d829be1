/*
 * Runs the grid formatting helpers on small grids and reads the outcome back through the grid's
 * getters. A test first puts the grid into a state that a partial result would leave visible, such
 * as old stripes, a hidden grid or a column with a preset width. The tests share no state, so they
 * can run in any order. Grids whose visibility is checked get a parent window.
 */
#include <QtTest>

#include "common/grid.h"
#include "common/gridformat.h"

class TestGridFormat : public QObject {
    Q_OBJECT
private slots:
    void clearKeepsHeadingAndOneEmptyRow()
    {
        Grid g;
        g.setCols(2);
        g.setRows(5);
        for (int r = 0; r < 5; ++r) g.setTextMatrix(r, 0, QStringLiteral("t%1").arg(r));
        ClearGrid(g);
        QCOMPARE(g.Rows(), 2);
        QCOMPARE(g.TextMatrix(0, 0), QStringLiteral("t0"));
        QCOMPARE(g.TextMatrix(1, 0), QString());
    }

    void stripesStartWithBandAWhateverWasThere()
    {
        QWidget window;
        Grid g(&window);
        g.setCols(3);
        g.setFixedCols(1);
        g.setRows(3);
        g.setCellBackColor(1, 1, kStripeBandB); // earlier striping, one row off
        const QColor fixed = g.CellBackColor(2, 0);
        g.hide();
        StripeGrid(g, 5);
        QCOMPARE(g.Rows(), 5);
        QCOMPARE(g.CellBackColor(1, 1), kStripeBandA);
        QCOMPARE(g.CellBackColor(2, 2), kStripeBandB);
        QCOMPARE(g.CellBackColor(3, 1), kStripeBandA);
        QCOMPARE(g.CellBackColor(4, 2), kStripeBandB);
        QCOMPARE(g.CellBackColor(2, 0), fixed); // fixed column untouched
        QVERIFY(g.CellBackColor(0, 1) != kStripeBandA && g.CellBackColor(0, 1) != kStripeBandB);
        QVERIFY(!g.isHidden());
        // The current cell ends on the last row and column of the 5 by 3 grid, while the
        // selection's other end is column 1, the first after the fixed one.
        QCOMPARE(g.Row(), 4);
        QCOMPARE(g.Col(), 2);
        QCOMPARE(g.ColSel(), 1);
    }

    void stripingWithoutBodyRowsOnlySizesAndShows()
    {
        QWidget window;
        Grid g(&window);
        g.setCols(2);
        g.setRows(4);
        g.setRow(2);
        g.setCol(1);
        g.hide();
        StripeGrid(g, 1);
        // A single row is the heading alone, so no band colour may land on it.
        QCOMPARE(g.Rows(), 1);
        QVERIFY(!g.isHidden());
        QVERIFY(g.CellBackColor(0, 0) != kStripeBandA);
    }

    void autoFitMeasuresInTheWindowsFont()
    {
        QWidget window;
        QFont big = window.font();
        big.setPixelSize(30);
        window.setFont(big);
        Grid g;
        g.setCols(4);
        g.setRows(3);
        g.setTextMatrix(0, 0, QStringLiteral("一个很长的标题文字"));
        g.setTextMatrix(1, 0, QStringLiteral("短"));
        g.setTextMatrix(0, 1, QStringLiteral("金额"));
        g.setTextMatrix(2, 1, QStringLiteral("1,234,567.89"));
        g.setTextMatrix(1, 3, QStringLiteral("一个很长的内容"));
        for (int c = 0; c < 3; ++c) g.setFixedAlignment(c, Grid::AlignCenter);
        g.setColWidth(3, 777); // general heading alignment: not fitted
        AutoFitGridColumns(g, window);
        const QFontMetrics fm(big);
        // A width is the widest text's advance in pixels times 15, plus 90. The heading decides
        // here, the amount in row 2 decides for column 1.
        QCOMPARE(g.ColWidth(0), fm.horizontalAdvance(QStringLiteral("一个很长的标题文字")) * 15 + 90);
        QCOMPARE(g.ColWidth(1), fm.horizontalAdvance(QStringLiteral("1,234,567.89")) * 15 + 90);
        QCOMPARE(g.ColWidth(2), 90); // empty column
        QCOMPARE(g.ColWidth(3), 777);
        // Shrunk again so that the second function has to do the fitting itself.
        g.setColWidth(0, 100);
        AutoFitGridColumns2(g, window);
        QCOMPARE(g.ColWidth(0), fm.horizontalAdvance(QStringLiteral("一个很长的标题文字")) * 15 + 90);
    }
};

QTEST_MAIN(TestGridFormat)
#include "tst_gridformat.moc"
