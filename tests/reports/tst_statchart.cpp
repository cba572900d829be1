/*
 * Checks the occupancy chart from its arithmetic up to the live window. The first tests call the
 * chart functions directly for the date axis, the scales, the cursor and the stepping. The drawing
 * then goes to a recording surface, which is searched for texts and lines, and last the window is
 * driven through its controls on the demo data. That last test is one long sequence: each step
 * starts from the selection and cursor position the step before it left, so its steps can't be
 * reordered.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QtTest>
#include <memory>

#include "common/messages.h"
#include "common/printsurface.h"
#include "reports/frm出租率统计.h"
#include "reports/statchart.h"
#include "reports/statnodes.h"
#include "reports/statoffices.h"
#include "reports/statperiod.h"
#include "reports/statrun.h"
#include "support/demosession.h"
#include "support/findcontrol.h"
#include "support/testdb.h"

namespace chart = reports::chart;

namespace {

// The window's controls, found by their form names.
template <class T> T* ctl(const QWidget& w, const char* name)
{
    return ui::control<T>(&w, QString::fromUtf8(name));
}
// The node browser: the stepping buttons, the node list and value, the cursor line.
StatNodeBrowser* nodes(const QWidget& w)
{
    return ctl<StatNodeBrowser>(w, "nodeBrowser");
}

QStringList labels(const chart::DateAxis& a)
{
    // Dots without a label are left out, so an axis that names only its two ends gives an empty
    // list and the joined text begins with a bar.
    QStringList out;
    for (const auto& m : a.marks)
        if (!m.label.isEmpty()) out << m.label;
    return out;
}

} // namespace

class TestStatChart : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void initTestCase()
    {
        // The member keeps the database alive after this slot returns; the sign-in here and the
        // window test at the end both need it.
        m_db = std::make_unique<TestDb>(true);
        QVERIFY(signInDemoManager());
    }

    // The rows sit on both sides of two limits: up to 31 days each day is a dot and from 32 on
    // each month is; up to 500 days each month dot is labelled and from 501 on only the two ends
    // are.
    void dateAxis_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<int>("dots");
        QTest::addColumn<QString>("marks"); // the labels of the dots, then |start|end
        QTest::addColumn<QString>("caption");
        const QDate jan1(2023, 1, 1);
        QTest::newRow("2 days") << QDate(2023, 1, 30) << QDate(2023, 1, 31) << 2 << "|23年1月30日|23年1月31日" << "节点为天";
        QTest::newRow("31 days") << jan1 << jan1.addDays(30) << 31 << "|23年1月1日|23年1月31日" << "节点为天";
        // The range ends on 1 February, yet there is one dot: a first of the month that is also
        // the last day gets none.
        QTest::newRow("32 days") << jan1 << jan1.addDays(31) << 1 << "1/1||" << "节点为月份";
        // The start day has a dot of its own, whatever its day of the month; after it come the
        // firsts of the months inside the range.
        QTest::newRow("15 Jan to 10 Mar") << QDate(2023, 1, 15) << QDate(2023, 3, 10) << 3 << "1/15,2/1,3/1||" << "节点为月份";
        QTest::newRow("last day the 1st") << QDate(2023, 1, 15) << QDate(2023, 3, 1) << 2 << "1/15,2/1||" << "节点为月份";
        QTest::newRow("500 days") << jan1 << jan1.addDays(499) << 17
                                  << "1/1,2/1,3/1,4/1,5/1,6/1,7/1,8/1,9/1,10/1,11/1,12/1,1/1,2/1,3/1,4/1,5/1||" << "节点为月份";
        // One day more than the row above changes the labels but not the dots: still 17, 12 for
        // 2023 and 5 for 2024, with the ends now written with a two-digit year.
        QTest::newRow("501 days") << jan1 << jan1.addDays(500) << 17 << "|23/1/1|24/5/15" << "节点为月份";
    }
    void dateAxis()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(int, dots);
        QFETCH(QString, marks);
        QFETCH(QString, caption);
        const chart::DateAxis a = chart::dateAxis(from, to);
        QCOMPARE(a.marks.size(), dots);
        // Both bars are there even when a part is empty, so "1/1||" says there is no start or end
        // label as firmly as it names the dot.
        QCOMPARE(labels(a).join(QLatin1Char(',')) + QLatin1Char('|') + a.startLabel + QLatin1Char('|') + a.endLabel, marks);
        QCOMPARE(a.caption, caption);
        QCOMPARE(a.marks.first().x, 450.0);
    }

    void geometry()
    {
        // Two days: the dots at 450 and 450 + 8440 / 2.
        const chart::DateAxis two = chart::dateAxis(QDate(2023, 1, 30), QDate(2023, 1, 31));
        // The width is divided by the number of nodes, not by the gaps between them, so the last
        // dot stands one spacing short of the right end at 450 + 8440 = 8890.
        QCOMPARE(two.marks.at(1).x, 4670.0);
        // A default scale is the rate scale. Its y grows downwards over 4080 units, so a rate of
        // 0.5 lies at 4830 - 2040 = 2790.
        const chart::Scale rate;
        QCOMPARE(rate.y(1), 750.0);
        QCOMPARE(rate.y(0), 4830.0);
        // Label 1 is the top one and label k stands for (11 - k) tenths of the top value. Shorter
        // figures are padded in front to four characters, hence the space before 10%.
        QCOMPARE(rate.label(1), QStringLiteral("100%"));
        QCOMPARE(rate.label(10), QStringLiteral(" 10%"));
        const chart::Scale rent{false, 0, 5000};
        QCOMPARE(rent.label(1), QStringLiteral("5000"));
        QCOMPARE(rent.label(2), QStringLiteral("4500"));
        QCOMPARE(rent.label(10), QStringLiteral(" 500"));
        QCOMPARE(rent.y(5000), 750.0);
        // The whole number, not its last four characters.
        const chart::Scale small{false, 0, 12.5};
        // Nine tenths of 12.5 is 11.25, which takes five characters.
        QCOMPARE(small.label(2), QStringLiteral("11.25"));
    }

    void cursor()
    {
        // The line can be grabbed up to 16 units to either side, the limit included.
        QVERIFY(chart::grabs(1000, 1016));
        QVERIFY(chart::grabs(1000, 984));
        QVERIFY(!chart::grabs(1000, 1017));
        QVERIFY(!chart::grabs(1000, 983));
        // A drag can't take the line left of the first node at 450.
        QCOMPARE(chart::dragX(100), 450.0);
        const float spacing = chart::nodeSpacing(3);
        QCOMPARE(chart::snapNode(450, spacing, 3), 1);
        QCOMPARE(chart::snapNode(chart::nodeX(2, spacing), spacing, 3), 2);
        // Snapping goes down to the node at or left of the line, not to the nearest one: a single
        // unit left of node 2 already gives node 1.
        QCOMPARE(chart::snapNode(chart::nodeX(2, spacing) - 1, spacing, 3), 1);
        QCOMPARE(chart::snapNode(20000, spacing, 3), 3);
        // With no nodes the spacing is 0; the answer is -1, no entry, and not a division by zero.
        QCOMPARE(chart::snapNode(5970, 0, 0), -1);
        // A line lying on a node keeps it, for any number of nodes.
        for (int n : {2, 7, 365, 1000}) {
            const float s = chart::nodeSpacing(n);
            // The spacing is a float, so dividing a node's position back by it can come out a hair
            // under the whole number, and plain rounding down would then give the node before. The
            // first, a middle and the last node are tried for each count.
            for (int i : {1, n / 2 + 1, n}) QCOMPARE(chart::snapNode(chart::nodeX(i, s), s, n), i);
        }
    }

    // The arguments are the button (0 first, 1 previous, 2 next, 3 last), the current index in the
    // node list and the number of nodes. Index 0 is the list's empty entry, nodes count from 1,
    // and -1 means nothing is selected.
    void stepping()
    {
        QCOMPARE(chart::step(1, 1, 5), 0);   // previous from node 1: the empty entry
        QCOMPARE(chart::step(1, 0, 5), -1);  // then no entry
        QCOMPARE(chart::step(1, -1, 5), -1); // and stays
        QCOMPARE(chart::step(2, -1, 5), 0);
        QCOMPARE(chart::step(2, 5, 5), 5);
        QCOMPARE(chart::step(0, -1, 0), -1); // first with no nodes does nothing
        QCOMPARE(chart::step(3, 2, 5), 5);
    }

    void drawing()
    {
        chart::Chart c;
        c.offices = QStringLiteral("32 一区");
        c.from = QDate(2023, 1, 30);
        c.to = QDate(2023, 1, 31);
        c.theoretical = {1.0f, 0.5f};
        c.actual = {0.5f, 0.5f};
        c.complete = true;
        RecordingSurface rec;
        chart::drawChart(rec, c);
        rec.EndDoc();
        QVERIFY(rec.findText(QStringLiteral("32 一区出租率统计")));
        QVERIFY(rec.findText(QStringLiteral("*节点为天*")));
        QVERIFY(rec.findText(QStringLiteral("23年1月30日")));
        QCOMPARE(rec.findText(QStringLiteral("100%"))->color, QColor(Qt::black));
        // Averages: actual 50.00% three times, theoretical 75.00%, 100.00%, 50.00%.
        QStringList figures;
        // The scale's own labels end in a percent sign too, its 100% at the top among them, so
        // only texts below y 5730 count as figures. Each series gives its mean, highest and lowest
        // value: 1.0 and 0.5 make 75, 100 and 50.
        for (const PrintOp& t : rec.texts())
            if (t.p1.y() > 5730 && t.text.endsWith(QLatin1Char('%'))) figures << t.text;
        QCOMPARE(figures, QStringList({"50.00%", "50.00%", "50.00%", "75.00%", "100.00%", "50.00%"}));
        QCOMPARE(rec.findText(QStringLiteral("75.00%"))->color, chart::theoreticalColour());
        // The theoretical segment from rate 1 (y 750) to 0.5 (y 2790), two pixels wide.
        bool segment = false;
        // The colour is part of the match because the actual series draws a segment between the
        // same two x positions, flat at y 2790.
        for (const PrintOp& l : rec.lines())
            if (l.p1 == QPointF(450, 750) && l.p2 == QPointF(4670, 2790) && l.pen == 2 && l.color == chart::theoreticalColour()) segment = true;
        QVERIFY(segment);
    }

    // The window on the demo: refusals, a run, stepping with its repeat, the drag and printing.
    void window()
    {
        MessageRecorder msgs;
        frm出租率统计 w;
        w.show();
        QVERIFY(ctl<QListWidget>(w, "Combo1")->count() > 0);
        ctl<QLineEdit>(w, "Text1(0)")->setText(QStringLiteral("2025-01-01"));
        ctl<QLineEdit>(w, "Text1(1)")->setText(QStringLiteral("2025-01-01"));
        // Two conditions are broken here, no office ticked and a range of one day. The office is
        // asked for first; the date message comes only once an office is ticked.
        QVERIFY(!w.runClicked());
        QCOMPARE(msgs.last(), QStringLiteral("未选择任何区域,请至少选择一个区域"));
        QVERIFY(ctl<QListWidget>(w, "Combo1")->isVisible());
        ctl<QListWidget>(w, "Combo1")->item(0)->setCheckState(Qt::Checked);
        QVERIFY(!w.runClicked());
        QCOMPARE(msgs.last(), QStringLiteral("日期不能为一天"));

        // First and a release before any run do nothing and end the drag.
        nodes(w)->stepClicked(0);
        // Before a run the line rests within reach of 5970, so the press takes hold of it. With no
        // nodes the release has nothing to snap to and only lets go.
        nodes(w)->chartPress(5970);
        QVERIFY(nodes(w)->cursorGrabbed());
        nodes(w)->chartRelease(5970);
        QVERIFY(!nodes(w)->cursorGrabbed());

        ctl<QLineEdit>(w, "Text1(1)")->setText(QStringLiteral("2025-01-10"));
        QVERIFY(w.runClicked());
        // The run goes on after runClicked returns, so the results can be read only when it has
        // ended.
        QTRY_VERIFY_WITH_TIMEOUT(!w.isRunning(), 20000);
        // Ten days give ten nodes, and the list has the empty entry in front of them.
        QCOMPARE(ctl<QComboBox>(w, "Combo2")->count(), 11);
        QCOMPARE(w.chart().actual.size(), 10);
        QVERIFY(!nodes(w)->cursorShown());

        nodes(w)->stepClicked(0);
        QCOMPARE(ctl<QLabel>(w, "Label2")->text(), QStringLiteral("1"));
        QVERIFY(nodes(w)->cursorShown());
        QCOMPARE(nodes(w)->cursorX(), 450.0);
        nodes(w)->stepClicked(1);
        QCOMPARE(ctl<QComboBox>(w, "Combo2")->currentIndex(), 0);
        QVERIFY(!nodes(w)->cursorShown());
        nodes(w)->stepClicked(1);
        QCOMPARE(ctl<QComboBox>(w, "Combo2")->currentIndex(), -1);
        // Two steps are needed to get back to node 1: from -1 to the empty entry, then to the
        // node.
        nodes(w)->stepClicked(2);
        nodes(w)->stepClicked(2);
        QCOMPARE(ctl<QLabel>(w, "Label2")->text(), QStringLiteral("1"));
        // Next held for a second: three ticks and the click of the release.
        nodes(w)->stepPressed(2);
        // The ticks move from node 1 to node 4, and the click that follows the release adds the
        // last step to 5.
        QCOMPARE(nodes(w)->advanceRepeat(1000), 3);
        nodes(w)->stepReleased(2);
        nodes(w)->stepClicked(2);
        QCOMPARE(ctl<QLabel>(w, "Label2")->text(), QStringLiteral("5"));
        // First and last do not repeat.
        nodes(w)->stepPressed(3);
        QCOMPARE(nodes(w)->advanceRepeat(1000), 0);
        nodes(w)->stepReleased(3);

        // Grab 16 twips right of the line, drag left of the axis, drop: node 1.
        const double x5 = nodes(w)->cursorX();
        // One unit beyond the reach of 16, so the press is ignored and the line stays on node 5.
        nodes(w)->chartPress(x5 + 17);
        QVERIFY(!nodes(w)->cursorGrabbed());
        nodes(w)->chartPress(x5 + 16);
        QVERIFY(nodes(w)->cursorGrabbed());
        nodes(w)->chartMove(100);
        QCOMPARE(nodes(w)->cursorX(), 450.0);
        nodes(w)->chartRelease(100);
        QCOMPARE(ctl<QLabel>(w, "Label2")->text(), QStringLiteral("1"));
        // Dropped past the last node: the last node.
        nodes(w)->chartPress(450);
        nodes(w)->chartMove(9300);
        nodes(w)->chartRelease(9300);
        QCOMPARE(ctl<QLabel>(w, "Label2")->text(), QStringLiteral("10"));

        RecordingSurface rec;
        QVERIFY(w.printOn(rec));
        QCOMPARE(rec.documentsEnded(), 1);
        QVERIFY(rec.findText(QStringLiteral("*节点为天*")));
        // The printed heading is built from the text in Text3, followed by the fixed title.
        QVERIFY(rec.findText(ctl<QLineEdit>(w, "Text3")->text() + QStringLiteral("出租率统计")));
        w.close();
    }
};

// The test class is declared in a source file, so the moc output has to be included below it;
// without that the Q_OBJECT members would have no definition.
QTEST_MAIN(TestStatChart)
#include "tst_statchart.moc"
