// The board as a child window of the main window: maximised whenever it becomes
// the active child, and its floating panels opened wholly inside it at the usual
// screen sizes (screenshots under the temp folder).
#include <QtTest/QtTest>

#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "common/grid.h"
#include "common/messages.h"
#include "common/session.h"
#include "property/frm房源信息.h"
#include "property/unitinfopanel.h"
#include "property/unitmergepanel.h"
#include "property/unitsplitpanel.h"
#include "support/findcontrol.h"
#include "support/testdb.h"
#include "property/tst_board_fixture.h"

using namespace fixture;

namespace {

// The screen's controls, found by their control names.
QComboBox* officeBox(const frm房源信息& w)
{
    return ui::control<QComboBox>(&w, QStringLiteral("Combo1"));
}
Grid* boardGrid(const frm房源信息& w)
{
    return ui::control<Grid>(&w, QStringLiteral("MSFlexGrid1"));
}
// The board's panels, found by their names.
UnitSplitPanel* splitPanel(const frm房源信息& w)
{
    return ui::control<UnitSplitPanel>(&w, QStringLiteral("Picture6"));
}
UnitMergePanel* mergePanel(const frm房源信息& w)
{
    return ui::control<UnitMergePanel>(&w, QStringLiteral("Picture5"));
}
UnitInfoPanel* unitPanel(const frm房源信息& w)
{
    return ui::control<UnitInfoPanel>(&w, QStringLiteral("Picture4"));
}

} // namespace

// Both screen sizes run against the database seeded once in initTestCase. The walk therefore opens
// and closes the split and merge panels without saving, because a stored split or merge would
// change the units the second size looks up through m_units.
class TestBoardWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;
    // Maps the unit number to the id unit() returned. Cells are looked up on the board by this id,
    // so no row or column is fixed in the test.
    QHash<QString, qint64> m_units;

    // geometry() is given in the parent's coordinates, so this comparison holds only for a panel
    // that is a direct child of the board.
    static bool whollyInside(const QWidget* panel, const QWidget* board) { return board->rect().contains(panel->geometry()); }
    // The title label sits deeper than the panel, so its corner is mapped to board coordinates
    // first. isVisible() is also false when a parent of the label is hidden, which makes it cover
    // the panel too.
    static bool headingShown(const OverlayPanel* panel, const QWidget* board)
    {
        const QRect title(panel->titleLabel()->mapTo(board, QPoint(0, 0)), panel->titleLabel()->size());
        return panel->titleLabel()->isVisible() && board->rect().contains(title);
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>();
        Db& db = Db::shared();
        businessTypes(db);
        contractTables(db);
        // Inserts the office only when it is absent, so this setup also works on a database that
        // already has number 32.
        if (!db.exists(QStringLiteral("SELECT 1 FROM 设置管理处 WHERE GYD_DH = '32'")))
            db.execute(QStringLiteral("INSERT INTO 设置管理处 (GYD_DH, GYD_Name) VALUES ('32', '购物中心一期')"));
        const int b = building(db, QStringLiteral("A"));
        grant(db, QStringLiteral("u1"), b);
        // Three units in one building: 101 is clicked for the split, 102 for the merge, and 103
        // gets a contract below and is opened by double click.
        for (const char* no : {"101", "102", "103"}) {
            const qint64 id = unit(db, b, QString::fromLatin1(no), 1, "40");
            state(db, id, QStringLiteral("可出租"));
            m_units.insert(QString::fromLatin1(no), id);
        }
        letTo(db, m_units.value(QStringLiteral("103")), QStringLiteral("K001"), QDate(2023, 3, 1));
        // The same user number that grant() received with the building, set before the first form
        // is created.
        Session::current().CurrentUserNo = QStringLiteral("u1");
        AppContext::current().HasSpecialReview = true;
    }
    void cleanupTestCase() { m_db.reset(); }

    void maximisedAndPanelsInside_data()
    {
        QTest::addColumn<QSize>("area");
        QTest::newRow("1024x768") << QSize(1024, 768);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
    }
    void maximisedAndPanelsInside()
    {
        QFETCH(QSize, area);
        MessageRecorder rec;
        QMdiArea mdi;
        mdi.resize(area);
        mdi.show();
        // The checks below need the area on screen: children of a window that is not shown report
        // isVisible() as false and may not have their final size yet.
        QVERIFY(QTest::qWaitForWindowExposed(&mdi));
        // addSubWindow() wraps the form in a sub-window owned by the area, so the form goes with
        // mdi at the end of the run and must not be deleted here.
        auto* w = new frm房源信息;
        QMdiSubWindow* sub = mdi.addSubWindow(w);
        sub->show();
        // Nothing in this test asks for the maximised state; activating the child has to bring it
        // about.
        mdi.setActiveSubWindow(sub);
        QVERIFY(sub->isMaximized());
        QCOMPARE(sub->size(), mdi.viewport()->size());

        // Another child in front, then the board again: maximised again.
        sub->showNormal();
        QMdiSubWindow* other = mdi.addSubWindow(new QWidget);
        other->show();
        mdi.setActiveSubWindow(other);
        // By default QMdiArea hands the maximised state on from one active child to the next. With
        // both children back to normal size, the second check can pass only through the board's
        // own handling.
        other->showNormal();
        QVERIFY(!sub->isMaximized());
        mdi.setActiveSubWindow(sub);
        QVERIFY(sub->isMaximized());
        other->close();

        // A combo box sends no change signal when the index is already 0, so officeChosen() is
        // called directly to load the board.
        officeBox(*w)->setCurrentIndex(0);
        w->officeChosen();
        // The dereference needs the unit to be on the board, so where() may be used only after an
        // office has been chosen. It returns a copy of the position.
        auto where = [&](const QString& no) { return *w->layout().find(m_units.value(no)); };
        const auto first = where(QStringLiteral("101"));
        w->clickCell(first.row, first.col);
        w->splitClicked();
        QVERIFY(splitPanel(*w)->isVisible());
        QVERIFY(whollyInside(splitPanel(*w), w));
        QVERIFY(headingShown(splitPanel(*w), w));
        const QString size = QStringLiteral("%1x%2").arg(area.width()).arg(area.height());
        // The picture is named after the size, for example board_split_1024x768.png, so the two
        // runs do not overwrite each other. Saving it does not decide the test.
        mdi.grab().save(QDir::temp().filePath(QStringLiteral("board_split_%1.png").arg(size)));
        splitPanel(*w)->closeClicked();
        // After closing, the grid must accept input again, or the user could pick no further unit.
        QVERIFY(boardGrid(*w)->isEnabled());

        // 101 was clicked before the split and nothing was unpicked since, so the merge is asked
        // for after clicks on two units. unpickClicked() follows once that panel is closed.
        const auto second = where(QStringLiteral("102"));
        w->clickCell(second.row, second.col);
        w->mergeClicked();
        QVERIFY(mergePanel(*w)->isVisible());
        QVERIFY(whollyInside(mergePanel(*w), w));
        QVERIFY(headingShown(mergePanel(*w), w));
        mdi.grab().save(QDir::temp().filePath(QStringLiteral("board_merge_%1.png").arg(size)));
        mergePanel(*w)->closeClicked();
        w->unpickClicked();

        const auto let = where(QStringLiteral("103"));
        w->doubleClickCell(let.row, let.col);
        QVERIFY(unitPanel(*w)->isVisible());
        QVERIFY(whollyInside(unitPanel(*w), w));
        QVERIFY(headingShown(unitPanel(*w), w));
        mdi.grab().save(QDir::temp().filePath(QStringLiteral("board_unit_%1.png").arg(size)));
    }
};

QTEST_MAIN(TestBoardWindow)
#include "tst_board_window.moc"
