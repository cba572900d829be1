// The board read from the database and the screen around it: colours and floors
// from a small fixture, the fixed number of reads, picks that survive a rebuild,
// and a merge and a split driven through the panels.
#include <QtTest/QtTest>

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QScrollBar>

#include "common/grid.h"
#include "common/messages.h"
#include "common/session.h"
#include "property/board_data.h"
#include "property/frm房源信息.h"
#include "property/unitmergepanel.h"
#include "property/units.h"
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
// The search starts at Picture1 and not at the window, so the button is taken from that container.
QPushButton* command(const frm房源信息& w, const char* name)
{
    return ui::control<QPushButton>(ui::control<QWidget>(&w, QStringLiteral("Picture1")), QString::fromLatin1(name));
}
// The split and merge panels, and a control found by its name under a panel.
UnitSplitPanel* splitPanel(const frm房源信息& w)
{
    return ui::control<UnitSplitPanel>(&w, QStringLiteral("Picture6"));
}
UnitMergePanel* mergePanel(const frm房源信息& w)
{
    return ui::control<UnitMergePanel>(&w, QStringLiteral("Picture5"));
}
template <class T>
T* named(const QWidget* panel, const char* name)
{
    return ui::control<T>(panel, QString::fromLatin1(name));
}

} // namespace

// The slots share one database and run in the order they are declared, so rows that one commits
// are there for the next. The 300 units added to building B stay, and after the merge test units
// 101 and 102 of building A have new records.
class TestBoardScreen : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;
    // Key of building A, which holds the seven named units.
    int m_building = 0;
    // Unit number to key, as first inserted. After the merge the keys of 101 and 102 are no longer
    // on the board.
    QHash<QString, qint64> m_units;

private slots:
    void initTestCase()
    {
        // The test database has to be there before Db::shared() is used for the fixture rows.
        m_db = std::make_unique<TestDb>();
        Db& db = Db::shared();
        businessTypes(db);
        contractTables(db);
        if (!db.exists(QStringLiteral("SELECT 1 FROM 设置管理处 WHERE GYD_DH = '32'")))
            db.execute(QStringLiteral("INSERT INTO 设置管理处 (GYD_DH, GYD_Name) VALUES ('32', '购物中心一期')"));
        m_building = building(db, QStringLiteral("A"));
        // Building B is granted to the user but has no units yet, which gives boardFromDatabase()
        // its empty row. Building C is not granted, so it must not appear in the user's list.
        const int other = building(db, QStringLiteral("B"));
        const int notMine = building(db, QStringLiteral("C"));
        grant(db, QStringLiteral("u1"), m_building);
        grant(db, QStringLiteral("u1"), other);
        Q_UNUSED(notMine);
        // One unit for each case: 101, 102 and B1 stay vacant, 103 and 105 get links below, 104
        // gets a fit-out date over its reserved state, and 201 is in own use.
        const struct {
            const char* no;
            int floor;
            const char* area;
            const char* state;
        } units[] = {{"101", 1, "50.5", "可出租"}, {"102", 1, "30.25", "可出租"}, {"103", 1, "20", "可出租"}, {"104", 1, "20", "保留用房"},
                     {"105", 1, "20", "可出租"},   {"201", 2, "60", "自用"},      {"B1", -1, "100", "可出租"}};
        for (const auto& u : units) {
            const qint64 id = unit(db, m_building, QString::fromLatin1(u.no), u.floor, u.area);
            state(db, id, QString::fromUtf8(u.state));
            m_units.insert(QString::fromLatin1(u.no), id);
        }
        letTo(db, m_units.value(QStringLiteral("103")), QStringLiteral("K001"), QDate(2023, 3, 1));
        // Counted from the current day, so that this link is still ahead whenever the test runs.
        letTo(db, m_units.value(QStringLiteral("105")), QStringLiteral("K002"), QDate::currentDate().addDays(10));
        db.execute(QStringLiteral("UPDATE 室表 SET 装修日期 = '2024-01-01' WHERE S_ID = ?"), {m_units.value(QStringLiteral("104"))});
        // Must be the user number given to grant(), as the screen offers the buildings of the
        // current user. It is set before any form is created.
        Session::current().CurrentUserNo = QStringLiteral("u1");
        Session::current().CurrentUserName = QStringLiteral("测试员");
        AppContext::current().HasSpecialReview = true;
    }
    void cleanupTestCase() { m_db.reset(); }

    // Floors below ground first; a contract link that starts after the board date lets
    // the unit already;
    // fit-out wins over the reserved state; a building without units shows an empty row.
    void boardFromDatabase()
    {
        Db& db = Db::shared();
        const QDate today = QDate::currentDate();
        const int other = db.scalar(QStringLiteral("SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B'")).toInt();
        const auto in = property::boarddata::load(db, QStringLiteral("32"), {m_building, other}, today);
        // The counter belongs to the latest load, so it is read before another load replaces it.
        const int queries = property::boarddata::lastLoadQueryCount();
        const property::board::Layout l = property::board::Engine().build(in, today, 10);
        QStringList got;
        for (const property::board::Row& r : l.rows) {
            QStringList cells;
            for (const property::board::Cell& c : r.cells) cells << c.unitNo + QLatin1Char('=') + QString::number(int(c.shade));
            got << (r.kind == property::board::Row::Header ? r.address : r.floor + QLatin1Char(':') + cells.join(QLatin1Char(' ')));
        }
        // The digit after each number is the Shade value: 0 Other, 2 Vacant, 3 Let, 4 FitOut. Unit
        // 105 is 3 although its link starts in ten days.
        QCOMPARE(got, QStringList({QStringLiteral("A座"), QStringLiteral("-1:B1=2"), QStringLiteral("1:101=2 102=2 103=3 104=4 105=3"),
                                   QStringLiteral("2:201=0"), QStringLiteral("B座"), QStringLiteral(":")}));
        // Row 0 is the header and row 1 floor -1, so row 2, column 2 is the third unit of floor 1,
        // number 103.
        const property::board::Cell* let = l.cellAt(2, 2);
        QCOMPARE(let->customerName, QStringLiteral("K001公司"));
        QCOMPARE(let->contractNo, QStringLiteral("HT-K001"));
        QCOMPARE(let->area, Decimal(20));
        QCOMPARE(l.cellAt(2, 0)->area.toPlainString(), QStringLiteral("50.5"));
        const auto detail = property::boarddata::contractDetail(db, let->unitId, today);
        QVERIFY(detail);
        // The sign name comes from the customer's short name, not from the full name that the cell
        // shows.
        QCOMPARE(detail->signName, QStringLiteral("K001店"));
        // The cell's detail finds a link that starts after the date, and one that ends on
        // the date, which the board itself no longer counts.
        const auto ahead = property::boarddata::contractDetail(db, m_units.value(QStringLiteral("105")), today);
        QVERIFY(ahead);
        QCOMPARE(ahead->contractNo, QStringLiteral("HT-K002"));
        {
            // This block ends without a commit, unlike the next one, so the K003 link is not kept
            // for the later tests.
            Transaction tx(db);
            letTo(db, m_units.value(QStringLiteral("101")), QStringLiteral("K003"), QDate(2020, 1, 1), today);
            const auto endingToday = property::boarddata::contractDetail(db, m_units.value(QStringLiteral("101")), today);
            QVERIFY(endingToday);
            QCOMPARE(endingToday->contractNo, QStringLiteral("HT-K003"));
            const property::board::Layout again =
                property::board::Engine().build(property::boarddata::load(db, QStringLiteral("32"), {m_building}, today), today, 10);
            // An end on the board date no longer counts for the board, so 101 is still vacant,
            // while contractDetail() above found the same link.
            QCOMPARE(int(again.cellAt(2, 0)->shade), int(property::board::Shade::Vacant));
        }

        // The number of reads does not grow with the units.
        {
            Transaction tx(db);
            // Floors of 40 units: i = 43 gives floor 2 and number "B204", and the last 20 units
            // land on floor 8. Every seventh unit is reserved, so the load meets more than one
            // state. A single transaction spares a commit for each insert.
            for (int i = 0; i < 300; ++i)
                state(db,
                      unit(db, other, QStringLiteral("B%1%2").arg(i / 40 + 1).arg(i % 40 + 1, 2, 10, QLatin1Char('0')), i / 40 + 1, "10"),
                      i % 7 == 3 ? QStringLiteral("保留用房") : QStringLiteral("可出租"));
            tx.commit();
        }
        property::boarddata::load(db, QStringLiteral("32"), {m_building, other}, today);
        // The same count as with seven units shows that the load does not query unit by unit. The
        // limit of 7 also catches a rise that hits both loads alike.
        QCOMPARE(property::boarddata::lastLoadQueryCount(), queries);
        QVERIFY(queries <= 7);
        // An empty building list means no buildings, not all of them.
        QVERIFY(property::boarddata::load(db, QStringLiteral("32"), {}, today).buildings.isEmpty());
    }

    // Each build shows the day it runs on (a fixed day only where one is set); the
    // legend's swatches and captions keep their own indices, left to right.
    void boardDateAndLegend()
    {
        frm房源信息 w;
        w.resize(1290, 717);
        officeBox(w)->setCurrentIndex(0);
        // The day before kStart, when neither building had begun, so the board must have no rows
        // at all, not even headers.
        w.setBoardDate(kStart.addDays(-1)); // before any building began
        w.officeChosen();
        // On the form, layout() gives the board's Layout and not a Qt layout. The swatch check
        // further down gets the Qt one through a plain QWidget pointer.
        QCOMPARE(w.layout().date, kStart.addDays(-1));
        QVERIFY(w.layout().rows.isEmpty());
        // An invalid date lifts the fixed day, and the next build takes the current one.
        w.setBoardDate(QDate());
        w.officeChosen();
        QCOMPARE(w.layout().date, QDate::currentDate());
        QVERIFY(w.layout().find(m_units.value(QStringLiteral("101"))));

        // Listed from left to right, while the index is part of the control name. These indices
        // are not Shade values: Vacant is shade 2 but swatch 1.
        const struct {
            int index;
            QColor colour;
            const char* caption;
        } legend[] = {{0, QColor(255, 255, 255), "其他"},   {5, QColor(192, 192, 255), "保留用房"}, {1, QColor(182, 250, 192), "未出租"},
                      {2, QColor(253, 205, 140), "已出租"}, {3, QColor(249, 252, 124), "装修中"},   {4, QColor(255, 128, 128), "异常"}};
        QWidget* previous = w.findChild<QLabel*>(QStringLiteral("Label5"));
        for (const auto& s : legend) {
            auto* sw = w.findChild<QLabel*>(QStringLiteral("Picture2(%1)").arg(s.index));
            auto* cap = w.findChild<QLabel*>(QStringLiteral("Label2(%1)").arg(s.index));
            QVERIFY2(sw && cap, s.caption);
            QCOMPARE(sw->palette().color(QPalette::Window), s.colour);
            QCOMPARE(cap->text(), QString::fromUtf8(s.caption));
            // The swatches sit in a nested layout, the first item of the parent's layout. Each
            // swatch must come after the caption before it, and its own caption directly after it.
            QLayout* row = sw->parentWidget()->layout()->itemAt(0)->layout();
            QVERIFY(row && row->indexOf(sw) > row->indexOf(previous));
            QCOMPARE(row->indexOf(cap), row->indexOf(sw) + 1);
            previous = cap;
        }
    }

    // Picks stay through a resize (a rebuild with other columns) and a scroll; a merge
    // and a split through the panels leave the board showing the new units.
    void screenPicksMergesAndSplits()
    {
        frm房源信息 w;
        w.resize(1290, 717);
        w.show();
        // isVisible() on the panels and the real column count depend on the window being shown.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // One comma means two keys, buildings A and B; C was not granted.
        QCOMPARE(w.OperatorBuildingList().count(QLatin1Char(',')), 1);
        QCOMPARE(officeBox(w)->count(), 1);
        officeBox(w)->setCurrentIndex(0);
        w.officeChosen();
        QVERIFY(command(w, "Command3")->isEnabled());
        // Looks the unit up again at every call, because a rebuild moves the cells. The unit must
        // be on the board, since the result is used unchecked.
        auto where = [&](const QString& no) { return *w.layout().find(m_units.value(no)); };
        QCOMPARE(boardGrid(w)->CellBackColor(where(QStringLiteral("101")).row, where(QStringLiteral("101")).col),
                 property::board::colourOf(property::board::Shade::Vacant));
        // Each grid row carries its building's key; row 0 is the header of A.
        QCOMPARE(boardGrid(w)->RowData(0).toInt(), m_building);

        MessageRecorder rec;
        // A click on a let unit is ignored without a message. If it had been picked, the count
        // after the next two clicks would be 3.
        w.clickCell(where(QStringLiteral("103")).row, where(QStringLiteral("103")).col); // let: not pickable
        w.clickCell(where(QStringLiteral("101")).row, where(QStringLiteral("101")).col);
        // Split (Command1) needs exactly one pick and merge (Command5) more than one, so the
        // second click swaps the two buttons.
        QVERIFY(command(w, "Command1")->isEnabled());
        w.clickCell(where(QStringLiteral("102")).row, where(QStringLiteral("102")).col);
        QCOMPARE(w.picker().count(), 2);
        QVERIFY(command(w, "Command5")->isEnabled());
        QVERIFY(!command(w, "Command1")->isEnabled());
        QCOMPARE(ui::control<QLabel>(&w, QStringLiteral("pickedArea"))->text(), QStringLiteral("所选面积合计：80.75"));
        QVERIFY(rec.messages.isEmpty());

        const int wide = w.layout().columns;
        w.resize(1000, 600); // fewer columns: the board is rebuilt
        // Lets the pending resize events through, so the rebuild is done before the columns are
        // compared.
        QCoreApplication::processEvents();
        QVERIFY(w.layout().columns < wide);
        QCOMPARE(w.picker().count(), 2);
        QVERIFY(command(w, "Command5")->isEnabled());
        boardGrid(w)->verticalScrollBar()->setValue(1);
        QCOMPARE(w.picker().count(), 2);
        w.resize(1290, 717);
        QCoreApplication::processEvents();

        w.mergeClicked();
        QVERIFY(mergePanel(w)->isVisible());
        // The board is locked while a panel is open, so the picks cannot change under it.
        QVERIFY(!boardGrid(w)->isEnabled());
        // The panel takes over the sum of the picks, 50.5 + 30.25.
        QCOMPARE(named<QLineEdit>(mergePanel(w), "Text1(2)")->text(), QStringLiteral("80.75"));
        QCOMPARE(named<QLineEdit>(mergePanel(w), "Text1(1)")->text(), QStringLiteral("1"));
        named<QLineEdit>(mergePanel(w), "Text1(0)")->setText(QStringLiteral("101+102"));
        named<QComboBox>(mergePanel(w), "Combo3")->setCurrentIndex(0);
        mergePanel(w)->confirmClicked();
        QCOMPARE(rec.last(), QStringLiteral("商铺合并成功！"));
        QVERIFY(!mergePanel(w)->isVisible());
        QVERIFY(boardGrid(w)->isEnabled());
        QCOMPARE(w.picker().count(), 0);
        QVERIFY(!command(w, "Command5")->isEnabled());
        // The merged units are ended and replaced by a new record, so their old keys are gone from
        // the board.
        QVERIFY(!w.layout().find(m_units.value(QStringLiteral("101"))));

        // Split the merged unit again into two.
        const qint64 merged = Db::shared().scalar(QStringLiteral("SELECT S_ID FROM 室表 WHERE 室 = '101+102'")).toLongLong();
        const auto pos = *w.layout().find(merged);
        w.clickCell(pos.row, pos.col);
        QVERIFY(command(w, "Command1")->isEnabled());
        w.splitClicked();
        QVERIFY(splitPanel(w)->isVisible());
        QVERIFY(named<QLineEdit>(splitPanel(w), "Text4")->isVisible());
        QCOMPARE(named<QLineEdit>(splitPanel(w), "Text2(1)")->text(), QStringLiteral("80.75"));
        // Type the two lines as the user would: number, Enter, area, Enter, business type.
        for (const auto& [no, area] :
             {std::pair{QStringLiteral("101"), QStringLiteral("40.5")}, std::pair{QStringLiteral("102"), QStringLiteral("40.25")}}) {
            // Enter moves the editor from the number to the area and then on to the business type,
            // and choosing a type opens the next line. The areas 40.5 and 40.25 add up to the
            // 80.75 of the old unit.
            QTest::keyClicks(named<QLineEdit>(splitPanel(w), "Text4"), no);
            QTest::keyClick(named<QLineEdit>(splitPanel(w), "Text4"), Qt::Key_Return);
            QTest::keyClicks(named<QLineEdit>(splitPanel(w), "Text4"), area);
            QTest::keyClick(named<QLineEdit>(splitPanel(w), "Text4"), Qt::Key_Return);
            splitPanel(w)->typeChosen(1);
        }
        // Four rows: the heading, the two lines and the empty line opened after the last type.
        // Index 1 of the types is "YT-002 服装".
        QCOMPARE(named<Grid>(splitPanel(w), "MSFlexGrid3")->Rows(), 4);
        QCOMPARE(named<Grid>(splitPanel(w), "MSFlexGrid3")->TextMatrix(2, 2), QStringLiteral("40.25"));
        QCOMPARE(named<Grid>(splitPanel(w), "MSFlexGrid3")->TextMatrix(1, 3), QStringLiteral("YT-002 服装"));
        // A refused line opens the cell of its field: the second number, typed twice.
        splitPanel(w)->placeEditor(2, 1);
        // Selecting the old text makes the typing replace "102" instead of adding to it. Enter is
        // not pressed, so confirmClicked() has to take in a number still being edited.
        named<QLineEdit>(splitPanel(w), "Text4")->selectAll();
        QTest::keyClicks(named<QLineEdit>(splitPanel(w), "Text4"), QStringLiteral("101"));
        rec.clear();
        splitPanel(w)->confirmClicked();
        QVERIFY(splitPanel(w)->isVisible());
        QCOMPARE(rec.last(), QStringLiteral("新设置的商铺编号【'101'】\r\n重复，请重新设置商铺编号！"));
        QCOMPARE(named<Grid>(splitPanel(w), "MSFlexGrid3")->currentRow(), 2);
        QCOMPARE(named<Grid>(splitPanel(w), "MSFlexGrid3")->currentColumn(), 1);
        QVERIFY(named<QLineEdit>(splitPanel(w), "Text4")->isVisible());
        named<QLineEdit>(splitPanel(w), "Text4")->selectAll();
        QTest::keyClicks(named<QLineEdit>(splitPanel(w), "Text4"), QStringLiteral("102"));
        QTest::keyClick(named<QLineEdit>(splitPanel(w), "Text4"), Qt::Key_Return);
        QCOMPARE(named<Grid>(splitPanel(w), "MSFlexGrid3")->TextMatrix(2, 1), QStringLiteral("102"));
        rec.clear();
        splitPanel(w)->confirmClicked();
        // The log was cleared just before, so it holds the question and the success message in
        // that order and nothing else.
        QCOMPARE(rec.texts(), QStringList({QStringLiteral("您确定要保存新拆分的商铺信息？"), QStringLiteral("商铺拆分成功！")}));
        QVERIFY(!splitPanel(w)->isVisible());
        QVERIFY(!w.layout().find(merged));
        // Seven again: the merge turned two open units into one, the split turned that one into
        // two. Ended records stay in the table with an end date, and the units of building B are
        // kept out by the key.
        QCOMPARE(Db::shared().scalar(QStringLiteral("SELECT COUNT(*) FROM 室表 WHERE L_ID = ? AND 结束日期 IS NULL"), {m_building}).toInt(),
                 7);

        // A picture of the final screen for looking at by eye; the test result does not depend on
        // it. The name is fixed, so a later run replaces it.
        const QString shot = QDir::temp().filePath(QStringLiteral("board_screen.png"));
        w.grab().save(shot);
    }
    // The split grid's area cells take a decimal number only, key by key; the total
    // after Enter in an area counts every line, the total on leaving the cell only the
    // numbered ones.
    void splitGridTyping()
    {
        QWidget host;
        host.resize(900, 600);
        // The panel has a parent but lives on the stack. It is declared after host and so
        // destroyed first, which takes it off the parent before host would delete its children.
        UnitSplitPanel panel(&host, QDate::currentDate());
        // Needed before typeChosen(), which picks from this list by index.
        panel.setBusinessTypes(property::units::businessTypes(Db::shared()));
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // The pick is filled by hand instead of by clicks, so the panel runs without the board
        // form. The area of 100 is what the remaining area is counted from.
        property::board::Pick old;
        old.unitId = m_units.value(QStringLiteral("B1"));
        old.buildingId = m_building;
        old.unitNo = QStringLiteral("B1");
        old.floor = QStringLiteral("-1");
        old.area = *Decimal::parse(QStringLiteral("100"));
        panel.openFor(old);
        QLineEdit* editor = named<QLineEdit>(&panel, "Text4");
        MessageRecorder rec;
        QTest::keyClicks(editor, QStringLiteral("X-1"));
        QVERIFY(rec.messages.isEmpty()); // the number takes any key
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(named<Grid>(&panel, "MSFlexGrid3")->currentColumn(), 2);
        // The "a" and the second point are refused with one message each and the other keys go in,
        // which leaves 30.50. The grid cell already shows it before Enter.
        QTest::keyClicks(editor, QStringLiteral("3a0.5.0"));
        QCOMPARE(rec.texts(), QStringList({QStringLiteral("只能输入数字和小数点"), QStringLiteral("小数点已经存在")}));
        QCOMPARE(named<Grid>(&panel, "MSFlexGrid3")->TextMatrix(1, 2), QStringLiteral("30.50"));
        QTest::keyClick(editor, Qt::Key_Return);
        panel.typeChosen(0);
        // Heading, first line and the empty line opened by choosing a type.
        QCOMPARE(named<Grid>(&panel, "MSFlexGrid3")->Rows(), 3);
        // A second line with an area but no number.
        panel.placeEditor(2, 2);
        QTest::keyClicks(editor, QStringLiteral("20"));
        QTest::keyClick(editor, Qt::Key_Return);
        // Enter counts both lines, 30.50 + 20 = 50.50, and leaves 100 - 50.50 = 49.50.
        QCOMPARE(named<QLineEdit>(&panel, "Text3(0)")->text(), QStringLiteral("50.50"));
        QCOMPARE(named<QLabel>(&panel, "Label1(17)")->text(), QStringLiteral("剩余面积：49.50"));
        panel.placeEditor(2, 2);
        named<Grid>(&panel, "MSFlexGrid3")->setFocus();
        QCOMPARE(named<QLineEdit>(&panel, "Text3(0)")->text(), QStringLiteral("30.50"));
    }
};

// Widgets need a full application, unlike the board engine's own test.
QTEST_MAIN(TestBoardScreen)
#include "tst_board_screen.moc"
