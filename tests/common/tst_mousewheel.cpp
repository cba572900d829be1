/*
 * Drives a real, shown grid with synthetic wheel events and direct MouseWheelStep calls, and reads
 * the result back from TopRow. Two pieces of global state decide who handles a wheel event: the
 * hooked grid (HookedWheelGrid) and WheelGrid, and a row step needs both to be set. Without them
 * the toolkit scrolls several rows, so the tests tell the two paths apart by how far the top row
 * moved. Because this state outlives a test, cleanup resets it after each one.
 */
#include <QScrollBar>
#include <QtTest>

#include "common/grid.h"
#include "common/mousewheel.h"

class TestMouseWheel : public QObject {
    Q_OBJECT

    // A shown grid of `rows` rows that has room for about ten body rows.
    static std::unique_ptr<Grid> board(int rows, int fixedRows)
    {
        // Returns null when the window is not exposed in time, so callers check the pointer before
        // using it. Row visibility is only meaningful once the grid has been laid out and shown.
        auto g = std::make_unique<Grid>();
        g->setCols(2);
        g->setRows(rows);
        g->setFixedRows(fixedRows);
        for (int r = 0; r < rows; ++r) g->setTextMatrix(r, 0, QString::number(r));
        g->resize(200, 20 * (10 + fixedRows) + 10 + g->horizontalScrollBar()->sizeHint().height());
        g->show();
        if (!QTest::qWaitForWindowExposed(g.get())) return nullptr;
        return g;
    }

    static int visibleFrom(const Grid& g, int top)
    {
        // Counts the unbroken run of visible rows starting at top. The row bound is tested first,
        // so RowIsVisible is not asked about a row past the end.
        int n = 0;
        while (top + n < g.Rows() && g.RowIsVisible(top + n)) ++n;
        return n;
    }

    static void wheel(QWidget* target, int dy, int dx = 0)
    {
        // The angle delta carries dx and dy, and the pixel delta stays empty. sendEvent delivers
        // synchronously, so TopRow can be compared right after the call.
        QWheelEvent ev(QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(dx, dy), Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &ev);
    }

private slots:
    void cleanup()
    {
        if (HookedWheelGrid()) UnhookMouseWheel(HookedWheelGrid());
        WheelGrid = nullptr;
    }

    void stepsOfOneMessage_data()
    {
        QTest::addColumn<int>("fixedRows");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("distance");
        QTest::addColumn<int>("expected");
        // Only the sign of the distance counts: zero or more goes up one row, less than zero goes
        // down one. So 360 from row 6 gives 5, not 3.
        QTest::newRow("up at the first row does nothing") << 0 << 0 << 120 << 0;
        QTest::newRow("up from row 1 to 0") << 0 << 1 << 120 << 0;
        QTest::newRow("distance 0 scrolls up") << 0 << 5 << 0 << 4;
        QTest::newRow("up into the heading is refused") << 1 << 1 << 120 << 1;
        QTest::newRow("down one row") << 1 << 1 << -120 << 2;
        QTest::newRow("fast turn still one row") << 1 << 3 << -240 << 4;
        QTest::newRow("several notches up still one row") << 1 << 6 << 360 << 5;
    }
    void stepsOfOneMessage()
    {
        QFETCH(int, fixedRows);
        QFETCH(int, top);
        QFETCH(int, distance);
        QFETCH(int, expected);
        auto g = board(60, fixedRows);
        QVERIFY(g);
        g->setTopRow(top);
        QCOMPARE(g->TopRow(), top);
        MouseWheelStep(*g, distance);
        QCOMPARE(g->TopRow(), expected);
    }

    void atTheEndTheLastRowComesIntoView()
    {
        auto g = board(40, 1);
        QVERIFY(g);
        const int shown = visibleFrom(*g, 1);
        // The upper bound guarantees that top below is at least 1 and that some row is still
        // hidden. With 10 rows shown, top is 29, rows 29 to 38 are in view and row 39 is not.
        QVERIFY(shown >= 5 && shown < 39);
        // The first row out of view is the last row: the step brings it in.
        const int top = 39 - shown;
        g->setTopRow(top);
        QCOMPARE(g->TopRow(), top);
        QVERIFY(!g->RowIsVisible(39));
        MouseWheelStep(*g, -120);
        QVERIFY(g->TopRow() > top);
        QVERIFY(g->RowIsVisible(39));
        // Everything from the top down is in view: the grid stays where it can go.
        const int end = g->TopRow();
        MouseWheelStep(*g, -120);
        QCOMPARE(g->TopRow(), end);
        QVERIFY(g->RowIsVisible(39));
    }

    void hookedGridTakesWheelAsRowSteps()
    {
        auto g = board(60, 1);
        QVERIFY(g);
        // Unhooked, the wheel scrolls as the toolkit does (several rows a notch).
        wheel(g->viewport(), -120);
        const int free = g->TopRow();
        // A single row step would end at 2, so the toolkit's distance must be larger or the checks
        // below could not tell the two apart.
        QVERIFY(free > 2);
        g->setTopRow(1);
        HookMouseWheel(g.get());
        wheel(g->viewport(), -120); // no wheel grid yet: not ours to handle
        QCOMPARE(g->TopRow(), free);
        g->setTopRow(1);
        WheelGrid = g.get();
        wheel(g->viewport(), -120);
        QCOMPARE(g->TopRow(), 2);
        wheel(g->fixedRowsView()->viewport(), -120); // over the headings too
        QCOMPARE(g->TopRow(), 3);
        wheel(g->viewport(), 120);
        QCOMPARE(g->TopRow(), 2);
        wheel(g->viewport(), 0, -120); // sideways tilt: not a row step
        QCOMPARE(g->TopRow(), 2);
        UnhookMouseWheel(g.get());
        QCOMPARE(HookedWheelGrid(), nullptr);
        wheel(g->viewport(), -120);
        // The top row was 2, so a leftover hook would give exactly 3.
        QVERIFY(g->TopRow() > 3);
    }

    void oneGridHookedAtATime()
    {
        auto a = board(30, 1);
        auto b = board(30, 1);
        QVERIFY(a && b);
        UnhookMouseWheel(a.get()); // never hooked: nothing happens
        QCOMPARE(HookedWheelGrid(), nullptr);
        HookMouseWheel(a.get());
        // Hooking the same grid twice must be harmless.
        HookMouseWheel(a.get());
        QCOMPARE(HookedWheelGrid(), a.get());
        HookMouseWheel(b.get());
        QCOMPARE(HookedWheelGrid(), b.get());
        UnhookMouseWheel(a.get()); // not the hooked one: left alone
        QCOMPARE(HookedWheelGrid(), b.get());
        WheelGrid = b.get();
        a->setTopRow(1);
        wheel(a->viewport(), -120); // a is free again: the toolkit scrolls it
        QVERIFY(a->TopRow() > 2);
        // Destroying the hooked grid must release both globals, or later wheel handling would use
        // a dangling pointer.
        b.reset();
        QCOMPARE(HookedWheelGrid(), nullptr);
        QVERIFY(WheelGrid.isNull());
    }

    void boardClickHooksAndFocusLossUnhooks()
    {
        auto g = board(30, 1);
        QVERIFY(g);
        attachBoardWheel(g.get());
        // Emitting the signal stands in for a real click: it must both hook the grid and make it
        // the WheelGrid.
        emit g->cellClickedAt(2, 0);
        QCOMPARE(HookedWheelGrid(), g.get());
        QCOMPARE(WheelGrid.data(), g.get());
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(g.get(), &out);
        QCOMPARE(HookedWheelGrid(), nullptr);
        QCOMPARE(WheelGrid.data(), g.get()); // never cleared
    }
};

QTEST_MAIN(TestMouseWheel)
#include "tst_mousewheel.moc"
