/*
 * Builds a small screen from the parts ListScreen offers and checks how they behave together. Grid
 * rows carry a record id beside their cells, the office choice hands out codes, and an open panel
 * disables both. Work run through guarded(), runGuarded() or runGuardedPrint() may throw DbError
 * or PrintError; the tests expect the exception to end there, as a message or a call to a given
 * report function, with false as the result. A recording printer shows what became of the document
 * after a failure.
 */
#include <QComboBox>
#include <QPushButton>
#include <QStatusBar>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include "common/db.h"
#include "common/fields.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/overlaypanel.h"
#include "common/printsurface.h"

namespace {

// A recording printer that cannot start its second page.
class JammingPrinter : public RecordingSurface {
protected:
    void newPage() override
    {
        // Throws before the base class is called, so the second page is never begun and the
        // document is left half done with one page.
        if (pageCount() >= 1) throw PrintError("paper jam");
        RecordingSurface::newPage();
    }
};

// The smallest list-and-panel screen: columns, an office choice, a panel.
class SampleScreen : public ListScreen {
public:
    SampleScreen() : ListScreen(QStringLiteral("frmSample"), QStringLiteral("样例"))
    {
        auto* lay = new QVBoxLayout(this);
        lay->addWidget(makeOfficeChoice(QStringLiteral("Combo1")));
        // A column is given as heading, width and alignment. Where the width is left out it comes
        // from the heading, and a width of 0 hides the column.
        lay->addWidget(makeGrid(QStringLiteral("Grid1"), {{QStringLiteral("编号"), 900, Grid::AlignLeft},
                                                          {QStringLiteral("名称")},
                                                          {QStringLiteral("面积"), 1200, Grid::AlignRight},
                                                          {QString(), 0}}));
        lay->addWidget(makeStatusBar());
        // The panel is not added to the layout, because it lies over the other parts and is placed
        // by openAt() or openCentred().
        panel = makePanel(QStringLiteral("Picture1"), QStringLiteral("编辑"), QStringLiteral("Image1"));
        panel->bodyLayout()->addWidget(new QLineEdit(panel->body()));
        // The placement tests below count on this size: a change here changes their expected
        // positions.
        panel->resize(300, 200);
    }
    OverlayPanel* panel = nullptr;
};

} // namespace

class TestListScreen : public QObject {
    Q_OBJECT
private slots:
    void gridRowsCarryTheirIds()
    {
        SampleScreen s;
        Grid* g = s.grid();
        QCOMPARE(g->Cols(), 4);
        QCOMPARE(g->ColWidth(3), 0); // a hidden column
        QVERIFY(g->ColWidth(1) > 0); // the heading's width
        QCOMPARE(g->TextMatrix(0, 1), QStringLiteral("名称"));
        QCOMPARE(g->ColWidth(0), 900);
        QCOMPARE(g->ColAlignment(2), int(Grid::AlignRight));
        QCOMPARE(g->FixedAlignment(0), int(Grid::AlignCenter));
        // Both helpers work with the row's id, 17 here, which is kept apart from the visible
        // cells. The returned row index is what setRow() and rowId() take.
        const int a = appendGridRow(g, 17, {QStringLiteral("A1"), QStringLiteral("一号"), QStringLiteral("12.50")});
        const int b = appendGridRow(g, 4, {QStringLiteral("A2"), QStringLiteral("二号"), QStringLiteral("8.00")});
        QCOMPARE(findGridRow(g, 4), b);
        // An id that is not in the grid gives -1, which is no valid row; row 0 is the heading.
        QCOMPARE(findGridRow(g, 99), -1);
        g->setRow(a);
        QCOMPARE(s.currentId().toInt(), 17);
        QVERIFY(!s.rowId(0).isValid()); // the heading row has none
        // Replaces the id 4 by 5 and writes only the first cell.
        setGridRow(g, b, 5, {QStringLiteral("A2")});
        QCOMPARE(s.rowId(b).toInt(), 5);
        QCOMPARE(g->TextMatrix(b, 1), QStringLiteral("二号")); // cells not given stay
    }

    void officeChoiceGivesTheCode()
    {
        SampleScreen s;
        QSignalSpy chosen(&s, &ListScreen::officeChosen);
        s.setOffices({{QStringLiteral("32"), QStringLiteral("东区")}, {QStringLiteral("133"), QStringLiteral("新 区")}});
        QCOMPARE(s.officeCode(), QString()); // nothing chosen at first
        s.officeChoice()->setCurrentIndex(1);
        // Setting the index from code does not emit activated(), which Qt sends for a user's
        // choice, so the test sends it by hand. The count of 1 also shows that the index change
        // alone announces nothing.
        emit s.officeChoice()->activated(1);
        QCOMPARE(chosen.count(), 1);
        // Index 1 is the second office given, so the list has no blank entry in front.
        QCOMPARE(chosen.first().first().toString(), QStringLiteral("133"));
    }

    void modeIsExplicit()
    {
        SampleScreen s;
        QCOMPARE(s.mode(), ListScreen::Mode::Browse);
        QSignalSpy changed(&s, &ListScreen::modeChanged);
        s.setMode(ListScreen::Mode::Adding);
        // Setting the mode it already has must not announce a change; otherwise the count below
        // would be 2.
        s.setMode(ListScreen::Mode::Adding);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(ListScreen::modeText(s.mode()), QStringLiteral("新增"));
    }

    void guardedCallReportsADatabaseFailure()
    {
        MessageRecorder rec;
        SampleScreen s;
        QVERIFY(s.guarded([] {}));
        QVERIFY(rec.messages.isEmpty());
        QVERIFY(!s.guarded([] { throw DbError(QStringLiteral("连接已断开"), QStringLiteral("08006")); }));
        QCOMPARE(rec.last(), QStringLiteral("连接已断开"));
        QString reported;
        // With a report function given, the error goes to it, and the screen can decide by the
        // native code what to say.
        QVERIFY(!s.guarded([] { throw DbError(QStringLiteral("重复"), QStringLiteral("23505")); },
                           [&](const DbError& e) { reported = e.nativeCode(); }));
        QCOMPARE(reported, QStringLiteral("23505"));
    }

    // Work that answers whether to go on: a refusal it told stops the handler as a
    // failure does, and a work that is not reached after a failure gives no answer.
    void guardedWorkAnswersWhetherToGoOn()
    {
        MessageRecorder rec;
        SampleScreen s;
        QVERIFY(runGuarded([] { return true; }));
        // False without an exception counts as a refusal the work has already explained, so no
        // message is added.
        QVERIFY(!runGuarded([] { return false; }));
        QVERIFY(rec.messages.isEmpty());
        bool reached = false;
        QVERIFY(!s.guarded([&] {
            throw DbError(QStringLiteral("连接已断开"), QStringLiteral("08006"));
            reached = true;
            // Never reached, but it makes the lambda return bool, so this checks the kind of work
            // that gives an answer and not the kind that returns nothing.
            return true;
        }));
        QVERIFY(!reached);
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("连接已断开")});
    }

    // A printer failure stops the work and is shown as the system's error message
    // (the printer's description under the program's name), or as the screen tells it.
    void guardedCallReportsAPrinterFailure()
    {
        MessageRecorder rec;
        SampleScreen s;
        bool reached = false;
        QVERIFY(!s.guarded([&] {
            throw PrintError("打印机无法开始打印");
            reached = true;
        }));
        QVERIFY(!reached);
        QCOMPARE(rec.messages.size(), 1);
        QCOMPARE(rec.last(), QStringLiteral("打印机无法开始打印"));
        QCOMPARE(rec.messages.last().title, Messages::programName());
        QVERIFY(!runGuarded([] {
            throw PrintError("paper jam");
            return true;
        }));
        QCOMPARE(rec.last(), QStringLiteral("paper jam"));

        rec.clear();
        QString told;
        // The empty second argument leaves database failures to the default report; the third
        // takes printer failures and replaces the default message.
        QVERIFY(!runGuarded([] { throw PrintError("paper jam"); }, {}, [&](const PrintError& e) { told = printFailureText(e); }));
        QCOMPARE(told, QStringLiteral("paper jam"));
        QVERIFY(rec.messages.isEmpty());
        // A database failure still goes to its own report.
        QVERIFY(!runGuarded([] { throw DbError(QStringLiteral("连接已断开")); }, {}, [&](const PrintError&) { told.clear(); }));
        // The printer's report function would have cleared this text, so its old content proves
        // that it was not called for a DbError.
        QCOMPARE(told, QStringLiteral("paper jam"));
        QCOMPARE(rec.last(), QStringLiteral("连接已断开"));

        rec.clear();
        // printFailureNote() makes a report function that puts the given lead before the printer's
        // text. Its box carries the application's title, not the program name of the default
        // report.
        QVERIFY(!runGuarded([] { throw PrintError("paper jam"); }, {}, printFailureNote(MsgIcon::Warning, QStringLiteral("打印失败："))));
        QCOMPARE(rec.messages.size(), 1);
        QCOMPARE(rec.last(), QStringLiteral("打印失败：paper jam"));
        QCOMPARE(rec.messages.last().title, Messages::appTitle());
        QCOMPARE(rec.messages.last().icon, MsgIcon::Warning);
    }

    // Guarded printing throws away what a failure of either kind left of the document,
    // so that the next job starts on a clean printer.
    void guardedPrintingDropsTheHalfDocument()
    {
        MessageRecorder rec;
        JammingPrinter printer;
        const auto twoPages = [&] {
            printer.Print(QStringLiteral("第一页"));
            // JammingPrinter throws here, so the second text and EndDoc() are never reached and
            // the first page is left in an open document.
            printer.NewPage();
            printer.Print(QStringLiteral("第二页"));
            printer.EndDoc();
        };
        QVERIFY(!runGuardedPrint(printer, twoPages));
        QVERIFY(!printer.documentOpen());
        QCOMPARE(printer.documentsKilled(), 1);
        QCOMPARE(printer.documentsEnded(), 0);
        QCOMPARE(rec.last(), QStringLiteral("paper jam"));

        QVERIFY(!runGuardedPrint(printer, [&] {
            printer.Print(QStringLiteral("第一页"));
            // Here the printer is in order and the data fails, yet the page already printed has to
            // be dropped in the same way. The count of killed documents goes on from 1 to 2.
            throw DbError(QStringLiteral("连接已断开"));
        }));
        QVERIFY(!printer.documentOpen());
        QCOMPARE(printer.documentsKilled(), 2);
        QCOMPARE(rec.last(), QStringLiteral("连接已断开"));

        rec.clear();
        // Uses the same printer after two dropped documents: a job of one page has to end
        // normally, with nothing left over from before.
        QVERIFY(runGuardedPrint(printer, [&] {
            printer.Print(QStringLiteral("第一页"));
            printer.EndDoc();
        }));
        QCOMPARE(printer.documentsEnded(), 1);
        QVERIFY(rec.messages.isEmpty());
    }

    // The system's notes and questions carry "系统提示"; a box without a title the application's.
    void messagesTakeTheirTitles()
    {
        MessageRecorder rec;
        // The answers are used in the order of the boxes: Ok for tell() and No for ask(), which
        // therefore gives false. The third box finds the list used up.
        rec.answers = {MsgAnswer::Ok, MsgAnswer::No};
        Messages::tell(QStringLiteral("处理完成"));
        QVERIFY(!Messages::ask(QStringLiteral("确定？"), MsgIcon::Warning));
        Messages::info(QStringLiteral("完成"));
        QCOMPARE(rec.messages.size(), 3);
        QCOMPARE(rec.messages[0].title, QStringLiteral("系统提示"));
        QCOMPARE(rec.messages[0].icon, MsgIcon::Information);
        QCOMPARE(rec.messages[1].title, Messages::systemTitle());
        QCOMPARE(rec.messages[1].buttons, MsgButtons::YesNo);
        QCOMPARE(rec.messages[1].icon, MsgIcon::Warning);
        QCOMPARE(rec.messages[2].title, Messages::appTitle());
    }

    void panelLocksTheListWhileOpen()
    {
        SampleScreen s;
        s.resize(800, 600);
        // A child widget counts as visible only when its window is shown, so the isVisible()
        // checks need this.
        s.show();
        QSignalSpy closed(s.panel, &OverlayPanel::closed);
        s.panel->openCentred();
        QVERIFY(s.panel->isVisible());
        // Both centres come to (399, 299): the 300 by 200 panel is placed at (250, 200) in the 800
        // by 600 screen.
        QCOMPARE(s.panel->geometry().center(), s.rect().center());
        QVERIFY(!s.grid()->isEnabled());
        QVERIFY(!s.officeChoice()->isEnabled());
        // Closing by the mark has to undo the locking as well as hide the panel, and announce it
        // exactly once.
        s.panel->closeMark()->click();
        QVERIFY(!s.panel->isVisible());
        QVERIFY(s.grid()->isEnabled());
        QVERIFY(s.officeChoice()->isEnabled());
        QCOMPARE(closed.count(), 1);
    }

    void panelStaysWhollyVisible_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QPoint>("asked");
        QTest::addColumn<QRect>("placed");
        QTest::newRow("fits where asked") << QSize(800, 600) << QPoint(100, 50) << QRect(100, 50, 300, 200);
        // The position is cut back to screen size less panel size: 800 - 300 = 500 and 600 - 200 =
        // 400.
        QTest::newRow("off the right and bottom") << QSize(800, 600) << QPoint(700, 550) << QRect(500, 400, 300, 200);
        QTest::newRow("above the top") << QSize(800, 600) << QPoint(-40, -80) << QRect(0, 0, 300, 200);
        // The same sum gives -50 here, but 0 is the lower limit and wins. The panel keeps its
        // size, so its top left corner stays in view and the rest runs over the edge.
        QTest::newRow("screen smaller than the panel") << QSize(250, 150) << QPoint(100, 100) << QRect(0, 0, 300, 200);
    }
    void panelStaysWhollyVisible()
    {
        QFETCH(QSize, screen);
        QFETCH(QPoint, asked);
        QFETCH(QRect, placed);
        SampleScreen s;
        s.resize(screen);
        s.show();
        s.panel->openAt(asked);
        QCOMPARE(s.panel->geometry(), placed);
    }

    void panelFollowsAShrinkingScreenAndDragsInside()
    {
        SampleScreen s;
        s.resize(1000, 700);
        s.show();
        s.panel->openAt(QPoint(650, 450));
        // The position (650, 450) fitted the larger screen. Now the limits are 700 - 300 = 400 and
        // 500 - 200 = 300, and the panel has to move without being opened again.
        s.resize(700, 500);
        QCOMPARE(s.panel->geometry(), QRect(400, 300, 300, 200));

        // A drag by the surface moves it, but not out of the screen.
        QTest::mousePress(s.panel, Qt::LeftButton, {}, QPoint(5, 100));
        // The event is built by hand to state that the left button is still held during the move.
        // Pressed at x = 5 and moved to -200, the panel shifts by -205, from 400 to 195.
        QMouseEvent move(QEvent::MouseMove, QPointF(-200, 100), s.panel->mapToGlobal(QPointF(-200, 100)), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(s.panel, &move);
        QTest::mouseRelease(s.panel, Qt::LeftButton, {}, QPoint(5, 100));
        QCOMPARE(s.panel->pos(), QPoint(195, 300));
        // A shift of -905 would put the panel at 195 - 905 = -710, so the limit holds it at 0.
        QMouseEvent far(QEvent::MouseMove, QPointF(-900, 100), s.panel->mapToGlobal(QPointF(-900, 100)), Qt::NoButton, Qt::LeftButton, {});
        QTest::mousePress(s.panel, Qt::LeftButton, {}, QPoint(5, 100));
        QApplication::sendEvent(s.panel, &far);
        QCOMPARE(s.panel->pos(), QPoint(0, 300));

        // Unlimited dragging lets it go, as some boards allow.
        s.panel->setDragLimited(false);
        // The button has not been released, so the same drag goes on. The event's point is
        // relative to the panel, which now stands at 0, hence 0 - 900 - 5 = -905.
        QApplication::sendEvent(s.panel, &far);
        QCOMPARE(s.panel->pos(), QPoint(-905, 300));
    }
};

QTEST_MAIN(TestListScreen)
#include "tst_listscreen.moc"
