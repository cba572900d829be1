/*
 * Checks the grid control, which presents fixed and scrolling cells as one table while drawing
 * them in separate views: the body in the grid itself, heading rows in fixedRowsView() and heading
 * columns in fixedColsView(). Rows and columns that are fixed are hidden in the body view, so much
 * of the work is keeping the views in step on scrolling, resizing, merging and clicking. Sizes are
 * given in twips, 15 to the pixel, and merged blocks are reported as QRect(column, row, columns,
 * rows). Layout tests ask the grid directly; painting tests show it and compare pixels.
 */
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

#include "common/grid.h"

class TestGrid : public QObject {
    Q_OBJECT

    static void fill(Grid& g, int rows, int cols)
    {
        // Each body text names the place it was written to, row-column, so after a row is removed
        // the text tells which row moved: "3-0" found in row 2 came from row 3.
        g.setCols(cols);
        g.setRows(rows);
        for (int c = 0; c < cols; ++c) g.setTextMatrix(0, c, QStringLiteral("H%1").arg(c));
        for (int r = 1; r < rows; ++r)
            for (int c = 0; c < cols; ++c) g.setTextMatrix(r, c, QStringLiteral("%1-%2").arg(r).arg(c));
    }

private slots:
    void headingStaysInViewWhileBodyScrolls()
    {
        Grid g;
        g.resize(400, 300);
        fill(g, 200, 3);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        // The top row counts body rows, so it starts at 1, just below the fixed row 0.
        QCOMPARE(g.TopRow(), 1);
        g.setTopRow(120);
        QCOMPARE(g.TopRow(), 120);
        QVERIFY(g.RowIsVisible(120));
        QVERIFY(!g.RowIsVisible(119));
        QVERIFY(g.RowIsVisible(0)); // the heading row
        QCOMPARE(g.TextMatrix(0, 1), QStringLiteral("H1"));
        // The heading strip sits above the body and shows row 0; the body shows it nowhere.
        QTableView* top = g.fixedRowsView();
        QVERIFY(top->isVisible());
        QCOMPARE(top->rowViewportPosition(0), 0);
        QVERIFY(top->height() >= top->rowHeight(0));
        // If the body showed row 0 as well, the heading would appear twice and would scroll away
        // with the data.
        QVERIFY(g.isRowHidden(0));
        QCOMPARE(g.rowViewportPosition(120), 0);
        QVERIFY(top->geometry().bottom() < g.viewport()->geometry().top());
        // Scrolling sideways moves the headings with the body.
        g.setColWidth(-1, 3000);
        // The scroll bar's range follows the new widths only after pending events have run;
        // maximum() is read next and would otherwise be out of date.
        QApplication::processEvents();
        g.horizontalScrollBar()->setValue(g.horizontalScrollBar()->maximum());
        QCOMPARE(top->horizontalHeader()->offset(), g.horizontalHeader()->offset());
        // Without this check the comparison above would also pass if nothing had scrolled and both
        // offsets were 0.
        QVERIFY(g.horizontalHeader()->offset() > 0);
    }

    // A heading merged over more columns than are in view is laid in the part the user
    // sees; scrolling sideways in small steps must not leave the text of earlier
    // positions on the screen (what the screen shows equals a fresh paint).
    void scrollingSidewaysLeavesNoStaleText()
    {
        Grid g;
        g.resize(360, 200);
        g.setCols(24);
        g.setRows(12);
        g.setFixedRows(2);
        g.setFixedCols(1);
        // 1200 twips are 80 pixels, so the 24 columns take 1920 pixels in a window 360 wide.
        g.setColWidth(-1, 1200);
        for (int c = 1; c < 24; ++c) {
            // Row 0 holds two long runs, columns 1 to 11 and 12 to 23. Each becomes a heading far
            // wider than the window.
            g.setTextMatrix(0, c, c < 12 ? QStringLiteral("本期回收率") : QStringLiteral("累计实收数"));
            g.setTextMatrix(1, c, QStringLiteral("H%1").arg(c));
        }
        for (int r = 2; r < 12; ++r) {
            g.setTextMatrix(r, 0, QString::number(r - 1));
            for (int c = 1; c < 24; ++c) g.setTextMatrix(r, c, r % 3 == 0 ? QStringLiteral("4740.00") : QStringLiteral("%1").arg(r * c));
        }
        g.setMergeRow(0, true);
        for (int c = 1; c < 24; ++c) g.setMergeCol(c, true);
        g.setMergeCells(true);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        QScreen* screen = g.screen();
        // Reads the pixels that are really on the screen. Grabbing the widget would make it paint
        // afresh and so wipe out the leftovers this test looks for. Pending events run first so
        // that due repaints are done.
        const auto shown = [&] {
            QApplication::processEvents();
            return screen->grabWindow(g.winId()).toImage();
        };
        QScrollBar* bar = g.horizontalScrollBar();
        for (int step = 0; step < 12; ++step) {
            bar->setValue(bar->value() + 17);
            // The image is thrown away, but the call matters: it makes each position get painted,
            // so that it could leave traces for the next.
            shown();
        }
        const QImage scrolled = shown();
        // All three views are repainted in full without moving, which gives the picture the
        // scrolled one has to equal.
        g.viewport()->update();
        for (QTableView* v : {g.fixedRowsView(), g.fixedColsView()}) v->viewport()->update();
        const QImage fresh = shown();
        QCOMPARE(scrolled, fresh);
    }

    void fixedLayoutFollowsRowAndColumnChanges()
    {
        Grid g;
        g.setRows(0);
        // The fixed counts are set while the grid has no rows. They must hold until rows arrive
        // and then apply to them.
        g.setFixedRows(2);
        g.setFixedCols(1);
        g.setCols(4);
        g.setRows(6);
        QVERIFY(g.isRowHidden(0) && g.isRowHidden(1) && !g.isRowHidden(2));
        QVERIFY(g.isColumnHidden(0) && !g.isColumnHidden(1));
        // The fixed column view is the mirror image of the body: it shows column 0, which the body
        // hides, but it hides the fixed rows too.
        QVERIFY(!g.fixedColsView()->isColumnHidden(0) && g.fixedColsView()->isRowHidden(1));
        g.setFixedRows(1);
        // Lowering the fixed count must give row 1 back to the body, not just stop counting it as
        // a heading.
        QVERIFY(g.isRowHidden(0) && !g.isRowHidden(1));
        g.setFixedCols(0);
        QVERIFY(!g.isColumnHidden(0));
        g.clearBody();
        // clearBody() leaves just the fixed rows. The next item therefore becomes row 1, and it
        // must be visible even though an earlier row 1 was once hidden.
        QCOMPARE(g.Rows(), 1);
        QCOMPARE(g.AddItem({QStringLiteral("a"), QStringLiteral("b")}), 1);
        QVERIFY(!g.isRowHidden(1));
    }

    void cellsSurviveResizeAndRowEditing()
    {
        Grid g;
        fill(g, 4, 3);
        // Growing from 4 to 6 rows keeps the old texts and adds rows with empty ones.
        g.setRows(6);
        QCOMPARE(g.TextMatrix(3, 2), QStringLiteral("3-2"));
        QCOMPARE(g.TextMatrix(5, 2), QString());
        g.RemoveItem(2);
        QCOMPARE(g.TextMatrix(2, 0), QStringLiteral("3-0"));
        g.RemoveItem(0); // the heading is not a body row
        QCOMPARE(g.TextMatrix(0, 0), QStringLiteral("H0"));
        g.setTextMatrix(99, 0, QStringLiteral("x")); // out of range: ignored
        g.setCols(2);
        // Column 2 is gone now. Reading outside the grid gives an empty string, just as writing
        // outside it is ignored.
        QCOMPARE(g.TextMatrix(1, 2), QString());
        // Row data belongs to the row, not to its position: when row 1 is removed, the row that
        // moves up must not inherit the 42.
        g.setRowData(1, 42);
        g.RemoveItem(1);
        QCOMPARE(g.RowData(1), QVariant());
    }

    void twipsReadBackAsSet_data()
    {
        QTest::addColumn<int>("twips");
        QTest::addColumn<int>("expected");
        QTest::newRow("whole pixels") << 1200 << 1200;
        // 1000 / 15 is 66.7, drawn as 67 pixels. Working back from pixels would give 1005, so the
        // grid has to remember the twips it was given.
        QTest::newRow("between pixels") << 1000 << 1000;
        QTest::newRow("hidden") << 0 << 0;
        QTest::newRow("negative") << -50 << 0;
        QTest::newRow("wide") << 20000 << 20000;
    }
    void twipsReadBackAsSet()
    {
        QFETCH(int, twips);
        QFETCH(int, expected);
        Grid g;
        g.setFixedCols(1);
        g.setCols(3);
        // Column 0 is fixed and column 2 is in the body, so the same value is tried in both kinds
        // of column.
        g.setColWidth(0, twips);
        g.setColWidth(2, twips);
        QCOMPARE(g.ColWidth(0), expected);
        QCOMPARE(g.ColWidth(2), expected);
        QCOMPARE(g.columnWidth(2), qMax(0, qRound(twips / 15.0)));
        g.setRowHeight(0, twips);
        QCOMPARE(g.RowHeight(0), expected);
    }

    void sizeChangedBehindTheGridReadsInPixels()
    {
        Grid g;
        g.setColWidth(1, 1000);
        // setColumnWidth() is Qt's own call in pixels and bypasses the twips. The remembered 1000
        // no longer describes the column, so the width must be worked out from the 70 pixels,
        // giving 1050.
        g.setColumnWidth(1, 70);
        QCOMPARE(g.ColWidth(1), 70 * 15);
        g.setColWidth(-1, 600);
        QCOMPARE(g.ColWidth(0), 600);
        QCOMPARE(g.ColWidth(1), 600);
    }

    void alignmentCodes_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("side");
        // A number under the left code stays left: a direct code isn't overruled by the content.
        // Only code 9, general, looks at the text, putting numbers on the right and the rest on
        // the left; "12-" is not a number.
        QTest::newRow("left") << 1 << "12.5" << int(Qt::AlignLeft);
        QTest::newRow("centre") << 4 << "abc" << int(Qt::AlignHCenter);
        QTest::newRow("right") << 7 << "abc" << int(Qt::AlignRight);
        QTest::newRow("general number") << 9 << "1,234.50" << int(Qt::AlignRight);
        QTest::newRow("general negative") << 9 << "-3" << int(Qt::AlignRight);
        QTest::newRow("general text") << 9 << "12-" << int(Qt::AlignLeft);
    }
    void alignmentCodes()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        QFETCH(int, side);
        Grid g;
        g.setTextMatrix(1, 1, text);
        g.setColAlignment(1, code);
        // DisplayAlignment() gives the side that results, with the mask removing its vertical
        // part. CellAlignment() gives the stored code, so 9 stays 9.
        QCOMPARE(int(g.DisplayAlignment(1, 1) & Qt::AlignHorizontal_Mask), side);
        QCOMPARE(g.CellAlignment(1, 1), code);
        // The heading keeps its own alignment, and a cell's own beats the column's.
        g.setTextMatrix(0, 1, text);
        QCOMPARE(g.CellAlignment(0, 1), int(Grid::AlignGeneral));
        g.setCellAlignment(1, 1, Grid::AlignCenter);
        QCOMPARE(g.CellAlignment(1, 1), int(Grid::AlignCenter));
    }

    void coloursOfFixedAndBodyCells()
    {
        Grid g;
        g.setFixedCols(1);
        const QColor body = g.CellBackColor(1, 1);
        // Compared with the body's default rather than with a set colour, so the test holds under
        // any palette.
        QVERIFY(g.CellBackColor(0, 1) != body);
        QCOMPARE(g.CellBackColor(1, 0), g.CellBackColor(0, 1));
        g.setCellBackColor(1, 1, QColor(1, 2, 3));
        g.setCellForeColor(1, 1, Qt::red);
        g.setCellFontBold(1, 1, true);
        QCOMPARE(g.CellBackColor(1, 1), QColor(1, 2, 3));
        QCOMPARE(g.CellForeColor(1, 1), QColor(Qt::red));
        QVERIFY(g.CellFontBold(1, 1));
        // Colours and bold can be set on an empty cell without giving it a text.
        QCOMPARE(g.TextMatrix(1, 1), QString());
    }

    // MergedRange() takes row then column, but its rectangle starts with the column. A call with
    // (2, 0) that returns QRect(0, 1, 1, 3) means column 0, rows 1 to 3, and the same block comes
    // back for any cell in it. A result of size 1 by 1 means the cell is not merged.
    void mergedRuns()
    {
        Grid g;
        g.setCols(3);
        g.setRows(6);
        const char* cells[6][3] = {{"楼层", "楼层", "面积"}, {"1F", "A", "10"}, {"1F", "A", "10"},
                                   {"1F", "", "10"},         {"2F", "", "10"},  {"2F", "B", "B"}};
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 3; ++c) g.setTextMatrix(r, c, QString::fromUtf8(cells[r][c]));
        g.setMergeCol(0, true);
        g.setMergeCol(1, true);
        g.setMergeRow(0, true);
        g.setMergeRow(5, true);
        QCOMPARE(g.MergedRange(2, 0), QRect(0, 2, 1, 1)); // merging is off until asked
        g.setMergeCells(true);
        QCOMPARE(g.MergedRange(2, 0), QRect(0, 1, 1, 3));
        QCOMPARE(g.MergedRange(4, 0), QRect(0, 4, 1, 2));
        QCOMPARE(g.MergedRange(1, 1), QRect(1, 1, 1, 2));
        QCOMPARE(g.MergedRange(3, 1), QRect(1, 3, 1, 1)); // empty texts never merge
        QCOMPARE(g.MergedRange(0, 1), QRect(0, 0, 2, 1)); // heading run in its own row
        QCOMPARE(g.MergedRange(1, 2), QRect(2, 1, 1, 1)); // column 2 not flagged
        // Row 5: column 0 is covered by the 2F run, so only B B merges.
        QCOMPARE(g.MergedRange(5, 2), QRect(1, 5, 2, 1));
        // A changed text re-merges on the next turn of the event loop.
        g.setTextMatrix(2, 0, QStringLiteral("9F"));
        QCoreApplication::processEvents();
        QCOMPARE(g.MergedRange(1, 0), QRect(0, 1, 1, 1));
        QCOMPARE(g.MergedRange(3, 0), QRect(0, 3, 1, 1));
        QCOMPARE(g.rowSpan(1, 1), 2); // body spans sit on the grid's own view
    }

    // A cell picture is drawn in the middle of the merged block it heads.
    void pictureCentredInMergedBlock()
    {
        Grid g;
        g.setCols(2);
        g.setRows(4);
        g.setColWidth(1, 3000);
        // Three spaces are not an empty text, so the rows merge, yet nothing is drawn that could
        // hide the picture or upset the pixel checks.
        for (int r = 1; r < 4; ++r) g.setTextMatrix(r, 1, QStringLiteral("   "));
        g.setMergeMode(Grid::MergeRestrictColumns);
        g.setMergeCol(1, true);
        // Merges are otherwise rebuilt on a later turn of the event loop; this call applies them
        // at once.
        g.refreshMerges();
        QPixmap red(20, 10);
        red.fill(Qt::red);
        g.setCellPicture(1, 1, red);
        QCOMPARE(g.CellPicture(1, 1).size(), QSize(20, 10));
        QVERIFY(g.CellPicture(2, 1).isNull());
        g.resize(400, 300);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        const QImage shot = g.viewport()->grab().toImage();
        // The block is the area from the first merged row to the last. The picture is 20 by 10
        // pixels in a column 200 wide, so the centre must be red and a point near the corner must
        // not.
        const QRect block = g.visualRect(g.model()->index(1, 1)).united(g.visualRect(g.model()->index(3, 1)));
        QCOMPARE(shot.pixelColor(block.center()), QColor(Qt::red));
        QVERIFY(shot.pixelColor(block.topLeft() + QPoint(2, 2)) != QColor(Qt::red));
        // Setting a null pixmap is how a picture is removed.
        g.setCellPicture(1, 1, QPixmap());
        QVERIFY(g.CellPicture(1, 1).isNull());
    }

    // Restricted by columns, a customer's name ends with its contract: the name joins the
    // row above only where the flagged columns to its left join too. Free merging runs on.
    void mergeRestrictedByColumns_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<QRect>("range");
        // Held as int because the column is declared as int and QFETCH needs the same type; the
        // test casts it back to the enum.
        const int free = Grid::MergeFree, restricted = Grid::MergeRestrictColumns;
        QTest::newRow("free name over two contracts") << free << 3 << 2 << QRect(2, 1, 1, 5);
        QTest::newRow("free place over two contracts") << free << 1 << 3 << QRect(3, 1, 1, 3);
        QTest::newRow("first contract unchanged") << restricted << 1 << 1 << QRect(1, 1, 1, 2);
        // The name is the same in rows 1 to 5, but the contract changes after row 2, so the name's
        // block ends there as well.
        QTest::newRow("name of first contract") << restricted << 2 << 2 << QRect(2, 1, 1, 2);
        QTest::newRow("name of second contract") << restricted << 3 << 2 << QRect(2, 3, 1, 2);
        // Empty texts never join, so the blank contract in row 5 stands apart from row 4 and cuts
        // the name off with it.
        QTest::newRow("blank contract breaks the name") << restricted << 5 << 2 << QRect(2, 5, 1, 1);
        QTest::newRow("place of first contract") << restricted << 1 << 3 << QRect(3, 1, 1, 2);
        // Place A runs freely over rows 1 to 3. Row 3 begins a new contract, which cuts it off
        // from above, and row 4 has place B, so it stands alone.
        QTest::newRow("place breaks with the name") << restricted << 3 << 3 << QRect(3, 3, 1, 1);
        QTest::newRow("free place past a blank contract") << free << 4 << 3 << QRect(3, 4, 1, 2);
        QTest::newRow("blank contract breaks the place") << restricted << 4 << 3 << QRect(3, 4, 1, 1);
    }
    void mergeRestrictedByColumns()
    {
        QFETCH(int, mode);
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(QRect, range);
        Grid g;
        g.setCols(4);
        g.setRows(6);
        // All four columns are fixed, so the rule is tested among the heading columns, where
        // merging never has to cross into the body.
        g.setFixedCols(4);
        // Row number (not flagged), contract, customer, place.
        const char* cells[6][4] = {{"#", "合同", "客户", "位置"}, {"1", "C1", "张三", "A"}, {"2", "C1", "张三", "A"},
                                   {"3", "C2", "张三", "A"},      {"4", "C2", "张三", "B"}, {"5", "", "张三", "B"}};
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 4; ++c) g.setTextMatrix(r, c, QString::fromUtf8(cells[r][c]));
        // Column 0 is left unflagged. Its numbers differ in every row, and if it counted, no block
        // to its right could form.
        for (int c = 1; c <= 3; ++c) g.setMergeCol(c, true);
        g.setMergeMode(Grid::MergeMode(mode));
        QCOMPARE(int(g.mergeMode()), mode);
        QCOMPARE(g.MergedRange(row, col), range);
    }

    // Wrapping off clips a long text to one centred line; on, the lines fill a tall row.
    void cellWordWrapShowsEveryLine_data()
    {
        QTest::addColumn<bool>("wrap");
        QTest::newRow("clipped") << false;
        QTest::newRow("wrapped") << true;
    }
    void cellWordWrapShowsEveryLine()
    {
        QFETCH(bool, wrap);
        Grid g;
        g.resize(400, 300);
        g.setCols(2);
        g.setRows(2);
        g.setColWidth(0, 1500);
        g.setTextMatrix(1, 0, QStringLiteral("alpha beta gamma delta epsilon zeta eta theta iota kappa lambda"));
        // Row heights are in twips, so six lines of text in pixels are multiplied by the twips per
        // pixel. That leaves plenty of empty space above and below a single centred line.
        g.setRowHeight(1, 6 * g.fontMetrics().height() * Grid::kTwipsPerPixel);
        g.setCellWordWrap(wrap);
        QCOMPARE(g.CellWordWrap(), wrap);
        // The heading view must follow the setting too, or the headings would wrap differently
        // from the body.
        QCOMPARE(g.fixedRowsView()->wordWrap(), wrap);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        const QRect cell = g.visualRect(g.model()->index(1, 0));
        const QImage img = g.viewport()->grab(cell).toImage();
        bool inkBelow = false;
        // Searches the bottom quarter of the cell for a dark pixel. One centred line can't reach
        // that far down, while wrapped lines do. Two pixels are left out at the edges so that grid
        // lines don't count as text.
        for (int y = img.height() * 3 / 4; y < img.height() - 2 && !inkBelow; ++y)
            for (int x = 2; x < img.width() - 2 && !inkBelow; ++x) inkBelow = qGray(img.pixel(x, y)) < 128;
        QCOMPARE(inkBelow, wrap);
    }

    void mergeNeverCrossesFixedEdge()
    {
        Grid g;
        g.setCols(2);
        g.setRows(4);
        g.setFixedRows(2);
        g.setFixedCols(1);
        for (int r = 0; r < 4; ++r) {
            g.setTextMatrix(r, 0, QStringLiteral("x"));
            g.setTextMatrix(r, 1, QStringLiteral("x"));
        }
        g.setMergeCells(true);
        g.setMergeCol(0, true);
        g.setMergeRow(1, true);
        // All cells hold the same text, so nothing but the fixed edge can end a run. Column 0
        // splits into rows 0 to 1 and rows 2 to 3.
        QCOMPARE(g.MergedRange(0, 0), QRect(0, 0, 1, 2));
        QCOMPARE(g.MergedRange(2, 0), QRect(0, 2, 1, 2));
        // Row 1 is flagged, but its two cells lie on either side of the fixed column's edge, so
        // neither joins the other.
        QCOMPARE(g.MergedRange(1, 1), QRect(1, 1, 1, 1));
    }

    void headingClickMakesColumnCurrent()
    {
        Grid g;
        g.resize(300, 200);
        fill(g, 5, 3);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        QSignalSpy clicks(&g, &Grid::cellClickedAt);
        QTableView* top = g.fixedRowsView();
        // The click goes to the viewport, which is the widget that receives mouse events and the
        // one visualRect() measures from.
        QTest::mouseClick(top->viewport(), Qt::LeftButton, {}, top->visualRect(top->model()->index(0, 2)).center());
        QCOMPARE(clicks.size(), 1);
        QCOMPARE(clicks.at(0).at(0).toInt(), 0);
        QCOMPARE(clicks.at(0).at(1).toInt(), 2);
        // The signal reports the heading row as clicked, 0, but the current cell can't be a
        // heading: the column becomes 2 while the row is 1, in the body.
        QCOMPARE(g.Col(), 2);
        QCOMPARE(g.Row(), 1);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(g.model()->index(3, 1)).center());
        QCOMPARE(clicks.size(), 2);
        QCOMPARE(g.Row(), 3);
        QCOMPARE(g.Col(), 1);
    }

    void selectionEndColumn()
    {
        Grid g;
        fill(g, 3, 4);
        g.setRow(2);
        g.setCol(3);
        g.setColSel(1);
        QCOMPARE(g.ColSel(), 1);
        // The selection runs from the current column 3 back to column 1. Moving its end must not
        // move the current column, and setting the end to 3 shrinks it to one column again.
        QCOMPARE(g.Col(), 3);
        g.setColSel(3);
        QCOMPARE(g.ColSel(), 3);
    }
};

QTEST_MAIN(TestGrid)
#include "tst_grid.moc"
