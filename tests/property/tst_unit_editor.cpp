/*
 * Drives the unit editor window through its own widgets and then checks, mostly through the
 * property functions, what reached the database. A case sets the office and the building list,
 * chooses a node, "L" plus a building id to add a unit or "D" plus a unit id to edit one, fills
 * boxes or grid cells and clicks buttons. Messages are caught by a MessageRecorder, which has to
 * exist before the first click that reports something. The cases share one database, so what one
 * of them stores is there for the next, while each builds its own window.
 */
#include <QtTest>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "common/db.h"
#include "common/grid.h"
#include "common/messages.h"
#include "property/buildingrange.h"
#include "property/frm单元信息编辑.h"
#include "property/unitextras.h"
#include "property/units.h"
#include "support/testdb.h"

// Widgets are looked up by object name at run time. Renaming one in the form still compiles, but
// findChild then returns null and the case crashes when it uses the pointer.
class TestUnitEditor : public QObject {
    Q_OBJECT
private slots:
    // The cases read buildings and units that they never insert, so the database has to come
    // filled.
    void initTestCase() { m_db = std::make_unique<TestDb>(true); }
    void cleanupTestCase() { m_db.reset(); }

    // The editor can be made small enough for a 1024x768 desktop (its frame and the
    // task bar take the rest), so that it opens wholly on it.
    void fitsASmallDesktop()
    {
        frm单元信息编辑 w;
        // 1000x700 leaves 24 pixels in width and 68 in height of a 1024x768 screen. On failure the
        // actual size is printed.
        QVERIFY2(w.minimumSizeHint().width() <= 1000 && w.minimumSizeHint().height() <= 700,
                 qPrintable(QStringLiteral("%1x%2").arg(w.minimumSizeHint().width()).arg(w.minimumSizeHint().height())));
    }

    void treeShowsOnlyTheRangeOfTheOffice()
    {
        const QList<qint64> range = property::buildingrange::buildingIds(Db::shared(), QStringLiteral("admin"), QStringLiteral("32"));
        // Guards the first() call below, which must not be made on an empty list.
        QVERIFY(!range.isEmpty());
        frm单元信息编辑 w;
        w.setOffice(QStringLiteral("32"));
        w.setBuildingList(QString::number(range.first()));
        w.loadTree();
        auto* tree = w.findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
        QCOMPARE(tree->topLevelItemCount(), 1);
        // Five is what the test data holds for the first building; a change to that data has to be
        // followed here.
        QCOMPARE(tree->topLevelItem(0)->childCount(), 5);

        frm单元信息编辑 empty;
        empty.setOffice(QStringLiteral("32"));
        empty.loadTree();
        QCOMPARE(empty.findChild<QTreeWidget*>(QStringLiteral("TreeView1"))->topLevelItemCount(), 0);
    }

    // One long walk with a single window and a single unit: each step starts from what the one
    // before it left in the boxes and in the database, so the steps cannot be reordered.
    void addEditChangeStateAndDelete()
    {
        MessageRecorder rec;
        const QList<qint64> range = property::buildingrange::buildingIds(Db::shared(), QStringLiteral("admin"), QStringLiteral("32"));
        frm单元信息编辑 w;
        w.setOffice(QStringLiteral("32"));
        w.setBuildingList(QString::number(range.first()));
        w.loadTree();
        // Choosing a building instead of a unit puts the editor into adding mode.
        QVERIFY(w.chooseNode(QStringLiteral("L%1").arg(range.first())));
        QVERIFY(w.isAdding());
        text(w, 1)->setText(QStringLiteral("Z99"));
        // A floor must be a number, so "B1" is refused and no row may be written.
        text(w, 2)->setText(QStringLiteral("B1"));
        text(w, 3)->setText(QStringLiteral("88.5"));
        w.findChild<QRadioButton*>(QStringLiteral("Option1_0"))->setChecked(true);
        w.findChild<QComboBox*>(QStringLiteral("Combo2"))->setCurrentIndex(0);
        click(w, "Command2");
        QCOMPARE(rec.last(), QStringLiteral("楼层输入值必须是数字！"));
        QVERIFY(!Db::shared().exists(QStringLiteral("SELECT 1 FROM 室表 WHERE 室 = 'Z99'")));

        // A basement floor is given as a negative number. Only this box changes; the others still
        // hold what was typed before the refused save.
        text(w, 2)->setText(QStringLiteral("-1"));
        click(w, "Command2");
        QCOMPARE(rec.last(), QStringLiteral("新增商铺信息保存成功！"));
        // After the save the editor shows the new unit, and its id is the key for the database
        // checks that follow.
        const qint64 id = w.shownUnit();
        QVERIFY(id > 0);
        // Adding a unit also writes its first state row.
        QCOMPARE(property::units::history(Db::shared(), id).size(), 1);

        // The state changes as of a new date: the first row ends, a second opens.
        QVERIFY(w.chooseNode(QStringLiteral("D%1").arg(id)));
        // Choosing the node fills the boxes from the database again: 88.5 was typed and comes back
        // with three decimals.
        QCOMPARE(text(w, 3)->text(), QStringLiteral("88.500"));
        const QDate startDate = property::units::load(Db::shared(), id)->start;
        // click() emits clicked as a user's click would, which setChecked() does not. The change
        // of state empties the date box, so the date of the new state has to be typed.
        w.findChild<QRadioButton*>(QStringLiteral("Option1_1"))->click();
        QVERIFY(text(w, 4)->text().isEmpty());
        // Ten days after the unit's start, so that the first state keeps a span of its own before
        // the second one begins.
        text(w, 4)->setText(startDate.addDays(10).toString(QStringLiteral("yyyy-MM-dd")));
        click(w, "Command2");
        QCOMPARE(rec.last(), QStringLiteral("商铺信息修改成功！"));
        QList<StateRow> h = property::units::history(Db::shared(), id);
        QCOMPARE(h.size(), 2);
        // The history lists the older state first, and that state ends on the day typed for the
        // new one.
        QCOMPARE(h[0].to, startDate.addDays(10));
        QCOMPARE(h[1].state, QStringLiteral("自用"));
        // The typed date belongs to the state; the unit itself keeps its start.
        QCOMPARE(property::units::load(Db::shared(), id)->start, startDate);

        // A typed facility line is stored though the user never left it.
        emit w.findChild<Grid*>(QStringLiteral("MSFlexGrid1"))->cellClickedAt(1, 1);
        QTest::keyClicks(w.findChild<QLineEdit*>(QStringLiteral("Text2")), QStringLiteral("F1"));
        // The save is clicked while the cell editor is still open, without Enter, so it has to
        // take over the pending text itself.
        click(w, "Command4");
        QCOMPARE(property::facilities::list(Db::shared(), id).size(), 1);

        // Remark only: history untouched.
        w.findChild<QPlainTextEdit*>(QStringLiteral("Text1_6"))->setPlainText(QStringLiteral("备注"));
        click(w, "Command2");
        QCOMPARE(property::units::history(Db::shared(), id).size(), 2);

        // Renamed to blanks or to another current unit's number: refused, nothing changed.
        const QString other = property::units::currentUnits(Db::shared(), range.first()).last().number;
        // If the last unit were Z99 itself, the rename below would be no change at all and would
        // prove nothing.
        QVERIFY(other != QStringLiteral("Z99"));
        // The box is locked for a unit chosen in the tree, but setText() works on a read-only box,
        // so the check made by the save can still be reached.
        text(w, 1)->setText(QStringLiteral("   "));
        click(w, "Command2");
        QCOMPARE(rec.last(), QStringLiteral("请输入商铺编号！"));
        text(w, 1)->setText(other);
        click(w, "Command2");
        // Only the beginning is compared, because the rest of the message depends on the building.
        // The full text is printed on failure.
        QVERIFY2(rec.last().startsWith(QStringLiteral("编号为【%1】的商铺\n在商场楼号【").arg(other)), qPrintable(rec.last()));
        QCOMPARE(property::units::load(Db::shared(), id)->number, QStringLiteral("Z99"));
        // Puts the stored number back, so that no unsaved rename is pending when the unit is
        // deleted.
        text(w, 1)->setText(QStringLiteral("Z99"));

        click(w, "Command3");
        QCOMPARE(rec.last(), QStringLiteral("商铺【Z99】删除成功！"));
        QVERIFY(!property::units::load(Db::shared(), id));
        // With the unit gone there is nothing to save: the button is off and the shown id falls
        // back to 0.
        QVERIFY(!w.findChild<QPushButton*>(QStringLiteral("Command2"))->isEnabled());
        QCOMPARE(w.shownUnit(), 0);
    }

    // The editor opens on "可出租". A unit just added keeps its number box open: the next
    // save renames it; "取消新增" leaves the box as it was, a unit chosen in the tree locks it.
    void aNewUnitCanBeRenamedRightAway()
    {
        MessageRecorder rec;
        const QList<qint64> range = property::buildingrange::buildingIds(Db::shared(), QStringLiteral("admin"), QStringLiteral("32"));
        frm单元信息编辑 w;
        // Read before an office or a tree is set, so this is the state the window starts with.
        QVERIFY(w.findChild<QRadioButton*>(QStringLiteral("Option1_0"))->isChecked());
        w.setOffice(QStringLiteral("32"));
        w.setBuildingList(QString::number(range.first()));
        w.loadTree();
        QVERIFY(w.chooseNode(QStringLiteral("L%1").arg(range.first())));
        text(w, 1)->setText(QStringLiteral("Z77"));
        text(w, 2)->setText(QStringLiteral("3"));
        text(w, 3)->setText(QStringLiteral("40"));
        w.findChild<QRadioButton*>(QStringLiteral("Option1_0"))->setChecked(true);
        w.findChild<QComboBox*>(QStringLiteral("Combo2"))->setCurrentIndex(0);
        click(w, "Command2");
        QCOMPARE(rec.last(), QStringLiteral("新增商铺信息保存成功！"));
        const qint64 id = w.shownUnit();
        // The first save has ended adding mode but left the number box open, so the next one
        // changes the same unit instead of inserting another.
        QVERIFY(!w.isAdding());
        QVERIFY(!text(w, 1)->isReadOnly());
        text(w, 1)->setText(QStringLiteral("Z78"));
        click(w, "Command2");
        QCOMPARE(rec.last(), QStringLiteral("商铺信息修改成功！"));
        QCOMPARE(property::units::load(Db::shared(), id)->number, QStringLiteral("Z78"));

        click(w, "Command1"); // 新增商铺
        QVERIFY(!text(w, 1)->isReadOnly());
        click(w, "Command1"); // 取消新增
        QVERIFY(!text(w, 1)->isReadOnly());
        QVERIFY(w.chooseNode(QStringLiteral("D%1").arg(id)));
        // The same unit as before: what locks the box is the choice in the tree, not the unit.
        QVERIFY(text(w, 1)->isReadOnly());
        // Removes the unit again, so that the later cases do not find it among the current units
        // of this building.
        click(w, "Command3");
        QCOMPARE(rec.last(), QStringLiteral("商铺【Z78】删除成功！"));
    }

    // The history lists the unit's stored number on each row, whatever its box holds.
    void historyShowsTheStoredNumber()
    {
        const QList<qint64> range = property::buildingrange::buildingIds(Db::shared(), QStringLiteral("admin"), QStringLiteral("32"));
        const UnitRecord u = property::units::currentUnits(Db::shared(), range.first()).first();
        frm单元信息编辑 w;
        w.setOffice(QStringLiteral("32"));
        w.setBuildingList(QString::number(range.first()));
        w.loadTree();
        QVERIFY(w.chooseNode(QStringLiteral("D%1").arg(u.id)));
        // Typed but not saved, so box and database now differ; the grid must follow the database.
        text(w, 1)->setText(u.number + QStringLiteral("-new"));
        click(w, "Command7");
        auto* grid = w.findChild<Grid*>(QStringLiteral("Grid2"));
        QVERIFY(grid->Rows() > 2);
        QCOMPARE(grid->TextMatrix(1, 1), u.number);
    }

    // A facility line that names something needs its number before the editor leaves it;
    // Enter in the remark goes on to the number of the entry line.
    void facilityLineNeedsItsNumber()
    {
        MessageRecorder rec;
        const QList<qint64> range = property::buildingrange::buildingIds(Db::shared(), QStringLiteral("admin"), QStringLiteral("32"));
        // The unit with the highest id among those of the building that have not ended.
        const qint64 unit = Db::shared().scalar(QStringLiteral("SELECT MAX(S_ID) FROM 室表 WHERE L_ID = ? AND 结束日期 IS NULL"), {range.first()}).toLongLong();
        frm单元信息编辑 w;
        w.setOffice(QStringLiteral("32"));
        w.setBuildingList(QString::number(range.first()));
        w.show();
        // The window has to be on screen: a child widget counts as visible only if its window is
        // shown, and the visibility of the cell editor is checked below.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.chooseNode(QStringLiteral("D%1").arg(unit)));
        auto* grid = w.findChild<Grid*>(QStringLiteral("MSFlexGrid1"));
        auto* editor = w.findChild<QLineEdit*>(QStringLiteral("Text2"));
        // The entry line is the last row. The index is kept because the same row is looked at
        // again after a new entry line has been added below it.
        const int line = grid->Rows() - 1; // the entry line
        emit grid->cellClickedAt(line, 2);
        QVERIFY(editor->isVisible());
        QTest::keyClicks(editor, QStringLiteral("AC unit"));
        QTest::keyClick(editor, Qt::Key_Return);
        // Enter in the name of a line without a number brings the message and moves the cell to
        // column 1 of the same line; the name already typed is kept.
        QCOMPARE(rec.last(), QStringLiteral("请输入设备编号"));
        QCOMPARE(grid->Row(), line);
        QCOMPARE(grid->Col(), 1);
        // The editor now stands over the number cell, so these keys go there, and Enter then moves
        // on to column 2.
        QTest::keyClicks(editor, QStringLiteral("F9"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(grid->Col(), 2);
        QCOMPARE(grid->TextMatrix(line, 1), QStringLiteral("F9"));
        QCOMPARE(grid->TextMatrix(line, 2), QStringLiteral("AC unit"));
        // The mark ">" in column 0 belongs to the entry line; this row still is that line,
        // although it holds texts by now.
        QCOMPARE(grid->TextMatrix(line, 0), QStringLiteral(">"));
        // A remark alone needs no number; from the remark Enter goes to the entry line.
        emit grid->cellClickedAt(line, 6);
        QTest::keyClicks(editor, QStringLiteral("ceiling"));
        // Drops the earlier message about the missing number, so that the check for no messages
        // covers only the Enter that follows.
        rec.clear();
        QTest::keyClick(editor, Qt::Key_Return);
        QVERIFY(rec.texts().isEmpty());
        QCOMPARE(grid->Row(), grid->Rows() - 1);
        QCOMPARE(grid->Col(), 1);
        QCOMPARE(grid->TextMatrix(line, 0), QString::number(line));
        QCOMPARE(grid->TextMatrix(grid->Rows() - 1, 0), QStringLiteral(">"));
    }

    // Lines keep what was typed into them: a line deleted before the save leaves the
    // others whole, and the texts are stored as typed, blanks and all.
    void typedLinesAreSavedAsTyped()
    {
        MessageRecorder rec;
        Db& db = Db::shared();
        const QList<qint64> range = property::buildingrange::buildingIds(db, QStringLiteral("admin"), QStringLiteral("32"));
        // A unit of the last building, whose lines no other case reads.
        const qint64 unit = db.scalar(QStringLiteral("SELECT MIN(S_ID) FROM 室表 WHERE L_ID = ? AND 结束日期 IS NULL"), {range.last()}).toLongLong();
        for (const FacilityLine& l : property::facilities::list(db, unit)) property::facilities::remove(db, l.id);
        // With the stored lines of both kinds gone, the exact counts below hold only what this
        // case types.
        for (const DetailLine& l : property::roomdetails::list(db, unit)) property::roomdetails::remove(db, l.id);
        frm单元信息编辑 w;
        w.setOffice(QStringLiteral("32"));
        w.setBuildingList(QString::number(range.last()));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.chooseNode(QStringLiteral("D%1").arg(unit)));
        // Replaces the whole text of a box in one step. setText() alone does not emit textEdited,
        // the signal for typing by a user, so it is emitted by hand.
        const auto type = [](QLineEdit* box, const QString& text) {
            box->setText(text);
            emit box->textEdited(text);
        };

        auto* facilityGrid = w.findChild<Grid*>(QStringLiteral("MSFlexGrid1"));
        auto* facilityEditor = w.findChild<QLineEdit*>(QStringLiteral("Text2"));
        emit facilityGrid->cellClickedAt(1, 1);
        type(facilityEditor, QStringLiteral("F1"));
        emit facilityGrid->cellClickedAt(1, 2);
        type(facilityEditor, QStringLiteral("灯带"));
        // Row 2 was the entry line. Going there without Enter must still keep what was typed in
        // row 1.
        emit facilityGrid->cellClickedAt(2, 1);
        type(facilityEditor, QStringLiteral("F2"));
        emit facilityGrid->cellClickedAt(2, 6);
        type(facilityEditor, QStringLiteral(" 靠窗 "));
        // Column 5 after column 6: the cells need not be filled from left to right.
        emit facilityGrid->cellClickedAt(2, 5);
        type(facilityEditor, QStringLiteral("3"));
        QCOMPARE(facilityGrid->Rows(), 4); // two lines and the entry line
        emit facilityGrid->cellClickedAt(1, 1);
        rec.clear();
        click(w, "Command5");
        QCOMPARE(rec.last(), QStringLiteral("确认删除编号 F1 的设备?"));
        // Neither line has been saved yet. With F1 removed, F2 moves up from row 2 to row 1.
        QCOMPARE(facilityGrid->TextMatrix(1, 1), QStringLiteral("F2"));
        click(w, "Command4");
        const QList<FacilityLine> stored = property::facilities::list(db, unit);
        // One line is stored: neither the deleted one nor the blank entry line gets in.
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored[0].number, QStringLiteral("F2"));
        // F2 was given no name; the "灯带" of the deleted line must not have slipped into it.
        QVERIFY(stored[0].name.isEmpty());
        QCOMPARE(stored[0].quantity, QStringLiteral("3"));
        QCOMPARE(stored[0].remark, QStringLiteral(" 靠窗 "));

        click(w, "Command11");
        auto* detailGrid = w.findChild<Grid*>(QStringLiteral("MSFlexGrid2"));
        auto* detailEditor = w.findChild<QLineEdit*>(QStringLiteral("Text5"));
        // Starts a new detail line with the editor on its name; Enter then moves on to the value.
        click(w, "Command12");
        type(detailEditor, QStringLiteral("朝向"));
        QTest::keyClick(detailEditor, Qt::Key_Return);
        type(detailEditor, QStringLiteral("南 "));
        click(w, "Command14");
        click(w, "Command12");
        type(detailEditor, QStringLiteral("层高"));
        // Edited again after the save: the line keeps its id.
        emit detailGrid->cellClickedAt(1, 2);
        type(detailEditor, QStringLiteral("东南"));
        click(w, "Command14");
        const QList<DetailLine> details = property::roomdetails::list(db, unit);
        // The second save changes the first line in place. Had it been inserted anew, there would
        // be three.
        QCOMPARE(details.size(), 2);
        QCOMPARE(details[0].name, QStringLiteral("朝向"));
        QCOMPARE(details[0].value, QStringLiteral("东南"));
        QCOMPARE(details[1].name, QStringLiteral("层高"));
        // A name without a value is stored all the same, with an empty value.
        QVERIFY(details[1].value.isEmpty());
        QCOMPARE(detailGrid->TextMatrix(2, 1), QStringLiteral("层高"));
        emit detailGrid->cellClickedAt(2, 1);
        rec.clear();
        click(w, "Command15");
        QCOMPARE(rec.last(), QStringLiteral("是否要删除层高?"));
        // The delete reaches the database at once, without another click on the save button.
        QCOMPARE(property::roomdetails::list(db, unit).size(), 1);
    }

    // Enter in the name or value widens its column to the text typed; a shorter one keeps the width.
    void detailColumnsWidenToTheirText()
    {
        const QList<qint64> range = property::buildingrange::buildingIds(Db::shared(), QStringLiteral("admin"), QStringLiteral("32"));
        const qint64 unit =
            Db::shared().scalar(QStringLiteral("SELECT MAX(S_ID) FROM 室表 WHERE L_ID = ? AND 结束日期 IS NULL"), {range.first()}).toLongLong();
        frm单元信息编辑 w;
        w.setOffice(QStringLiteral("32"));
        w.setBuildingList(QString::number(range.first()));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.chooseNode(QStringLiteral("D%1").arg(unit)));
        click(w, "Command11");
        click(w, "Command12");
        auto* grid = w.findChild<Grid*>(QStringLiteral("MSFlexGrid2"));
        auto* editor = w.findChild<QLineEdit*>(QStringLiteral("Text5"));
        const int before = grid->ColWidth(1);
        const QString name = QStringLiteral("Street-side advertising wall usable size and mounting place");
        QTest::keyClicks(editor, name);
        QTest::keyClick(editor, Qt::Key_Return);
        // The expected width: the text in pixels, turned into the grid's twips, plus a margin of
        // 90 twips.
        const int wide = QFontMetrics(w.font()).horizontalAdvance(name) * Grid::kTwipsPerPixel + 90;
        // Makes sure that the name really is too long for the column, or the widening would not be
        // tested.
        QVERIFY(wide > before);
        // One pixel of difference is allowed, as the column width may be rounded to whole pixels.
        QVERIFY(qAbs(grid->ColWidth(1) - wide) <= Grid::kTwipsPerPixel);
        QCOMPARE(grid->Col(), 2);
        emit grid->cellClickedAt(grid->Rows() - 1, 1);
        // With the old name selected, the typed "x" replaces it instead of being added to it.
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("x"));
        QTest::keyClick(editor, Qt::Key_Return);
        QVERIFY(qAbs(grid->ColWidth(1) - wide) <= Grid::kTwipsPerPixel);
    }

    // Leaves a picture of the filled editor in the temporary directory, for a person to look at;
    // the case itself only checks that the unit can be chosen and the file written.
    void screenshot()
    {
        const QList<qint64> range = property::buildingrange::buildingIds(Db::shared(), QStringLiteral("admin"), QStringLiteral("32"));
        frm单元信息编辑 w;
        w.setOffice(QStringLiteral("32"));
        w.setBuildingList(propertyIds(range));
        w.show();
        auto* tree = w.findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
        tree->expandAll();
        const qint64 unit = Db::shared().scalar(QStringLiteral("SELECT MIN(S_ID) FROM 室表 WHERE L_ID = ?"), {range.first()}).toLongLong();
        // Stored before the unit is chosen, so that the line is there when the editor loads the
        // unit. It stays in the database afterwards.
        property::facilities::save(Db::shared(), unit,
                                   {{0, QStringLiteral("F01"), QStringLiteral("中央空调出风口"), QStringLiteral("600x600"),
                                     QStringLiteral("KF-2"), QStringLiteral("4"), QStringLiteral("吊顶内")}});
        QVERIFY(w.chooseNode(QStringLiteral("D%1").arg(unit)));
        QVERIFY(w.grab().save(QDir::tempPath() + QStringLiteral("/unit_editor.png")));
    }

private:
    // Joins the ids with commas, the form in which setBuildingList takes several buildings: 3 and
    // 7 give "3,7".
    static QString propertyIds(const QList<qint64>& ids)
    {
        QStringList s;
        for (qint64 i : ids) s << QString::number(i);
        return s.join(QLatin1Char(','));
    }
    static QLineEdit* text(QWidget& w, int i) { return w.findChild<QLineEdit*>(QStringLiteral("Text1_%1").arg(i)); }
    // click() does nothing on a disabled button and reports no error, so a case has to check the
    // effect or the message afterwards.
    static void click(QWidget& w, const char* name) { w.findChild<QPushButton*>(QString::fromLatin1(name))->click(); }
    // The windows are local to their cases, so they are gone before cleanupTestCase drops the
    // database.
    std::unique_ptr<TestDb> m_db;
};

// Widgets need a full QApplication, which this macro creates in a program that includes the
// widgets module.
QTEST_MAIN(TestUnitEditor)
#include "tst_unit_editor.moc"
