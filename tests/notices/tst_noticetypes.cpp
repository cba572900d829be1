// Notice types on a real database: the type save and delete with their rows, names
// unique over both kinds, fee items with their detail flag, and using departments.
#include <QtTest/QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/overlaypanel.h"
#include "common/session.h"
#include "notices/frm收费通知单格式对应收费项目设置.h"
#include "notices/noticefeeitems.h"
#include "notices/noticetypes.h"
#include "notices/usingdepartments.h"
#include "support/findcontrol.h"
#include "support/testdb.h"

using namespace notices::noticetypes;

namespace {
// Decodes the literal as UTF-8, so the Chinese table names, captions and messages survive whatever
// the locale is.
QString S(const char* s)
{
    return QString::fromUtf8(s);
}
NoticeFeeItems* feeItems(const QWidget& w)
{
    return ui::control<NoticeFeeItems>(&w, S("feeItems"));
}

UsingDepartmentsPanel* departmentsPanel(const QWidget& w)
{
    return ui::control<UsingDepartmentsPanel>(&w, S("Picture1"));
}

// The department and the set date, found by their text boxes' names.
PickerBox* departmentBox(const QWidget& w)
{
    // Text2 must sit directly inside its PickerBox. With any other parent qobject_cast gives null,
    // and the tests use the result without a check.
    return qobject_cast<PickerBox*>(ui::control<QLineEdit>(&w, S("Text2"))->parentWidget());
}

DateBox* setDateBox(const QWidget& w)
{
    return qobject_cast<DateBox*>(ui::control<QLineEdit>(&w, S("Text3"))->parentWidget());
}

int count(const char* sql, const QVariantList& binds)
{
    return Db::shared().scalar(S(sql), binds).toInt();
}
// Runs the work and turns its outcome into text: empty when nothing was thrown, the plain message
// for a refusal, and "error: " plus the message for any other DbError. An exact comparison with a
// message therefore also proves that it was a refusal; a bare isEmpty check shows just whether a
// DbError came. Other exception types pass through.
QString refusal(const std::function<void()>& work)
{
    try {
        work();
    } catch (const DbError& e) {
        return e.isRefusal() ? e.text() : QStringLiteral("error: ") + e.text();
    }
    return QString();
}
} // namespace

// All tests share one database, opened before the first and dropped after the last, and Qt Test
// runs the slots in declaration order. Rows stay behind between tests, so a test that adds a type
// uses a name of its own; a reused name would be refused as taken. 商铺租金通知单 is read by the first
// and the last test, which count its two items and one department, so no test may change it. The
// early tests call the database functions directly, the later ones drive the screen and then read
// the tables back.
class TestNoticeTypes : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        Session::current().CurrentUserNo = QStringLiteral("admin");
        Db::shared().execute(S("INSERT INTO 职能部门new (职能部门编号, 职能部门名称) VALUES ('0901', '物业部'), ('0903', '旧部门')"));
        // The end date turns 0903 into a department that exists but is no longer current, since
        // 2020 lies before the 2026 dates used below. 0901 stays open and is the one that can be
        // set.
        Db::shared().execute(S("UPDATE 职能部门new SET 终止日期 = ? WHERE 职能部门编号 = '0903'"), {dateParam(QDate(2020, 1, 1))});
    }
    void cleanupTestCase() { m_db.reset(); }

    void demoTypeHasItemsAndDepartment()
    {
        const std::optional<Type> t = byName(Db::shared(), S("商铺租金通知单"));
        // QVERIFY leaves the test on failure, so the optional is read below only when it holds a
        // type.
        QVERIFY(t);
        QVERIFY(!t->byDisplayName);
        // Items are looked up by the type's name, departments by its ID. The same split runs
        // through the saves and deletes below.
        QCOMPARE(items(Db::shared(), t->name).size(), 2);
        QCOMPARE(usingDepartments(Db::shared(), t->id).size(), 1);
    }

    void namesUniqueOverBothKinds()
    {
        add(Db::shared(), S("水电通知"), false);
        // The second add asks for the other kind, so the refusal shows that one name cannot serve
        // both.
        QCOMPARE(refusal([] { add(Db::shared(), S("水电通知"), true); }), S("水电通知格式已经存在，请输入新的名称"));
        QVERIFY(!refusal([] { add(Db::shared(), S("a/b"), false); }).isEmpty());
        QVERIFY(!refusal([] { add(Db::shared(), QString(), false); }).isEmpty());
        QCOMPARE(count("SELECT COUNT(*) FROM 通知单类型 WHERE 类型名称 = ?", {S("水电通知")}), 1);
    }

    void deleteRemovesItemsAndDepartmentsById()
    {
        const qint64 id = add(Db::shared(), S("待删通知"), false);
        // A row ID of 0 means a new item; the ID of a stored item changes that row instead, as
        // feeItemTwiceOrNoneRefused does.
        saveItem(Db::shared(), S("待删通知"), 0, S("01"), true);
        addDepartment(Db::shared(), id, S("0101"), QDate(2026, 1, 1), S("admin"));
        remove(Db::shared(), id);
        QCOMPARE(count("SELECT COUNT(*) FROM 通知单类型 WHERE ID = ?", {id}), 0);
        // The item rows carry the type's name and not its ID, so remove has to clear them by name
        // although it is given an ID. Rows left here would turn up under the next type of that
        // name.
        QCOMPARE(count("SELECT COUNT(*) FROM 通知单类型对应收费项目 WHERE 类型 = ?", {S("待删通知")}), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM 通知单使用部门设置 WHERE 通知单类型ID = ?", {id}), 0);
        // A type made later under the same name starts without the old rows.
        add(Db::shared(), S("待删通知"), false);
        QVERIFY(items(Db::shared(), S("待删通知")).isEmpty());
    }

    void deleteRefusedWhileNoticesCarryTheName()
    {
        const qint64 id = add(Db::shared(), S("已用通知"), false);
        // Makes a minimal notice table only where none exists. The insert below names 格式 alone, so
        // it suits this table and a fuller one alike.
        if (!Db::shared().tableExists(S("收费通知单信息")))
            Db::shared().exec(Db::shared().dialect().expandTypes(S("CREATE TABLE 收费通知单信息 (ID {id}, 格式 {text})")));
        Db::shared().execute(S("INSERT INTO 收费通知单信息 (格式) VALUES (?)"), {S("已用通知")});
        // The notice refers to the type by its name in 格式, and one such row is enough to stop the
        // delete and keep the type.
        QVERIFY(!refusal([&] { remove(Db::shared(), id); }).isEmpty());
        QVERIFY(byName(Db::shared(), S("已用通知")));
    }

    void designerRegistersATypeByCode()
    {
        QVERIFY(registerByDesigner(Db::shared(), S("设计器通知")));
        // A second registration answers false and does not throw, unlike add, which refuses a name
        // already taken.
        QVERIFY(!registerByDesigner(Db::shared(), S("设计器通知")));
        bool listed = false;
        for (const Type& t : ofKind(Db::shared(), false)) listed = listed || t.name == S("设计器通知");
        QVERIFY(listed);
    }

    void feeItemTwiceOrNoneRefused()
    {
        add(Db::shared(), S("项目通知"), false);
        const qint64 first = saveItem(Db::shared(), S("项目通知"), 0, S("01"), true);
        // The detail flag is not part of what makes an item unique: 01 with the flag off still
        // counts as the 01 already stored.
        QVERIFY(!refusal([] { saveItem(Db::shared(), S("项目通知"), 0, S("01"), false); }).isEmpty());
        QVERIFY(!refusal([] { saveItem(Db::shared(), S("项目通知"), 0, QString(), true); }).isEmpty());
        const qint64 second = saveItem(Db::shared(), S("项目通知"), 0, S("02"), true);
        // Changing the second to the first's item is refused too; changing it to itself is not.
        QVERIFY(!refusal([&] { saveItem(Db::shared(), S("项目通知"), second, S("01"), true); }).isEmpty());
        // Saving a stored row under its own item changes the flag in place and returns the same
        // ID, so the count below stays at two.
        QCOMPARE(saveItem(Db::shared(), S("项目通知"), first, S("01"), false), first);
        QCOMPARE(items(Db::shared(), S("项目通知")).size(), 2);
    }

    void departmentRefusals()
    {
        const qint64 id = add(Db::shared(), S("部门通知"), false);
        addDepartment(Db::shared(), id, S("0901"), QDate(2026, 3, 1), S("admin"));
        // A later start date does not make the setting a different one; while the March row is
        // open, the department is taken.
        QCOMPARE(refusal([&] { addDepartment(Db::shared(), id, S("0901"), QDate(2026, 4, 1), S("admin")); }),
                 S("已经设置了该部门对应的通知单格式，请核对！"));
        // A department that has ended and a code that does not exist get the same message.
        QCOMPARE(refusal([&] { addDepartment(Db::shared(), id, S("0903"), QDate(2026, 4, 1), S("admin")); }), S("请选择部门！"));
        QCOMPARE(refusal([&] { addDepartment(Db::shared(), id, S("9999"), QDate(2026, 4, 1), S("admin")); }), S("请选择部门！"));
        // A row another program ended does not block a new one.
        Db::shared().execute(S("UPDATE 通知单使用部门设置 SET 终止日期 = ? WHERE 通知单类型ID = ?"), {dateParam(QDate(2026, 5, 1)), id});
        QVERIFY(refusal([&] { addDepartment(Db::shared(), id, S("0901"), QDate(2026, 6, 1), S("admin")); }).isEmpty());
        const QList<Department> d = usingDepartments(Db::shared(), id);
        // Two rows now exist for 0901, the one ended in May and the new one. The list leaves out
        // the ended row, and the June date below shows which of them it returned.
        QCOMPARE(d.size(), 1);
        QCOMPARE(d[0].name, S("物业部"));
        QCOMPARE(d[0].from, QDate(2026, 6, 1));
    }

    void screenKeepsTypesItemsAndDetailFlag()
    {
        MessageRecorder rec;
        frm收费通知单格式对应收费项目设置 w;
        // The same handler starts and cancels an add: the first call turns the button to 取消, a
        // second one would end the add state.
        w.addFormatClicked();
        QCOMPARE(ui::control<QPushButton>(&w, S("Command1"))->text(), S("取消"));
        ui::control<QLineEdit>(&w, S("Text1"))->setText(S("屏幕通知"));
        w.saveFormatClicked();
        QVERIFY2(rec.messages.isEmpty(), qPrintable(rec.last()));
        QCOMPARE(ui::control<QListWidget>(&w, S("List1"))->currentItem()->text(), S("屏幕通知"));
        QCOMPARE(ui::control<Grid>(&w, S("MSFlexGrid1"))->Rows(), 2); // the entry row
        // Row 0 holds the headings, so with no items yet the entry row is row 1, and the marker
        // stands on it.
        QCOMPARE(feeItems(w)->markerRow(), 1);

        // Saving the entry row with no fee item chosen is refused.
        feeItems(w)->saveClicked();
        QCOMPARE(rec.last(), S("请选择收费项目！"));
        QVERIFY(items(Db::shared(), S("屏幕通知")).isEmpty());

        // A new item saved without a click in its flag cell is listed as detail lines.
        ui::control<QComboBox>(&w, S("Combo1"))->setCurrentIndex(ui::control<QComboBox>(&w, S("Combo1"))->findData(S("01")));
        feeItems(w)->itemChosen();
        feeItems(w)->saveClicked();
        // Headings, the saved item and a fresh entry row make three; the marker has moved down to
        // the new entry row.
        QCOMPARE(ui::control<Grid>(&w, S("MSFlexGrid1"))->Rows(), 3);
        QCOMPARE(feeItems(w)->markerRow(), 2);
        // One clicked once stores 0.
        ui::control<QComboBox>(&w, S("Combo1"))->setCurrentIndex(ui::control<QComboBox>(&w, S("Combo1"))->findData(S("02")));
        feeItems(w)->itemChosen();
        // Column 2 holds the detail flag. An untouched entry row counts as on, as the item saved
        // before shows, so one click turns it off.
        feeItems(w)->cellClicked(2, 2);
        QCOMPARE(ui::control<Grid>(&w, S("MSFlexGrid1"))->TextMatrix(2, 2), NoticeFeeItems::flagOff());
        feeItems(w)->saveClicked();
        QList<Item> saved = items(Db::shared(), S("屏幕通知"));
        QCOMPARE(saved.size(), 2);
        QCOMPARE(saved[0].value, S("01"));
        QVERIFY(saved[0].detail);
        QCOMPARE(saved[1].value, S("02"));
        QVERIFY(!saved[1].detail);

        // The same fee item again is refused.
        rec.clear();
        ui::control<QComboBox>(&w, S("Combo1"))->setCurrentIndex(ui::control<QComboBox>(&w, S("Combo1"))->findData(S("01")));
        feeItems(w)->itemChosen();
        feeItems(w)->saveClicked();
        QVERIFY(rec.last().contains(S("已经是本格式的收费项目")));
        QCOMPARE(items(Db::shared(), S("屏幕通知")).size(), 2);

        // Shown again: the flags as stored, the item as chooser text.
        w.formatChosen();
        // formatChosen reads the type again from the database, which also drops the refused 01
        // from the entry row. Column 1 shows code and name, although the code alone is stored.
        QCOMPARE(ui::control<Grid>(&w, S("MSFlexGrid1"))->TextMatrix(1, 1), S("01 租金"));
        QCOMPARE(ui::control<Grid>(&w, S("MSFlexGrid1"))->TextMatrix(1, 2), NoticeFeeItems::flagOn());
        QCOMPARE(ui::control<Grid>(&w, S("MSFlexGrid1"))->TextMatrix(2, 2), NoticeFeeItems::flagOff());

        // Deleting the first row renumbers and moves the marker.
        rec.answers << MsgAnswer::Yes;
        ui::control<Grid>(&w, S("MSFlexGrid1"))->setRow(1);
        feeItems(w)->deleteClicked();
        QCOMPARE(items(Db::shared(), S("屏幕通知")).size(), 1);
        // Two items gave four rows with headings and entry row; one deleted leaves three. The
        // entry row is now row 2, and its number in column 0 follows.
        QCOMPARE(ui::control<Grid>(&w, S("MSFlexGrid1"))->Rows(), 3);
        QCOMPARE(feeItems(w)->markerRow(), 1);
        QCOMPARE(ui::control<Grid>(&w, S("MSFlexGrid1"))->TextMatrix(2, 0), S("2"));

        // A name already taken by the other kind is refused.
        rec.clear();
        ui::control<QCheckBox>(&w, S("Check1"))->setChecked(true);
        // setChecked does not emit clicked, so the handler is called by hand to switch the list to
        // the other kind.
        w.byDisplayNameClicked();
        w.addFormatClicked();
        ui::control<QLineEdit>(&w, S("Text1"))->setText(S("屏幕通知"));
        w.saveFormatClicked();
        QCOMPARE(rec.last(), S("屏幕通知格式已经存在，请输入新的名称"));
        // After the refusal the screen is still adding, so the user can correct the name and save
        // again.
        QCOMPARE(ui::control<QPushButton>(&w, S("Command1"))->text(), S("取消"));
    }

    void cancelWithNoTypeChosenEndsTheAddState()
    {
        MessageRecorder rec;
        frm收费通知单格式对应收费项目设置 w;
        w.addFormatClicked();
        ui::control<QLineEdit>(&w, S("Text1"))->setText(S("未存通知"));
        // The second call acts as the cancel, here with no type chosen to go back to; the grid is
        // left with its heading row alone.
        w.addFormatClicked();
        QCOMPARE(ui::control<QPushButton>(&w, S("Command1"))->text(), S("添加格式"));
        QVERIFY(!ui::control<QPushButton>(&w, S("Command2"))->isEnabled());
        QVERIFY(ui::control<QCheckBox>(&w, S("Check1"))->isEnabled());
        QCOMPARE(ui::control<Grid>(&w, S("MSFlexGrid1"))->Rows(), 1);
        QVERIFY(!ui::control<QPushButton>(&w, S("Command4"))->isEnabled());
        QVERIFY(!ui::control<QPushButton>(&w, S("Command5"))->isEnabled());
        // The name box keeps what was typed and stays open.
        QCOMPARE(ui::control<QLineEdit>(&w, S("Text1"))->text(), S("未存通知"));
        QVERIFY(!ui::control<QLineEdit>(&w, S("Text1"))->isReadOnly());
        QVERIFY(!byName(Db::shared(), S("未存通知")));
        QVERIFY(rec.messages.isEmpty());
    }

    void screenDeletesTheChosenTypeWithItsRows()
    {
        MessageRecorder rec;
        notices::noticetypes::add(Db::shared(), S("屏幕删除"), true);
        // A type by display name stores the name itself as the item's value, where the other kind
        // stores a code. The grid below therefore shows 租金 and not "01 租金".
        saveItem(Db::shared(), S("屏幕删除"), 0, S("租金"), true);
        frm收费通知单格式对应收费项目设置 w;
        ui::control<QCheckBox>(&w, S("Check1"))->setChecked(true);
        w.byDisplayNameClicked();
        ui::control<QListWidget>(&w, S("List1"))->setCurrentRow(ui::control<QListWidget>(&w, S("List1"))->row(ui::control<QListWidget>(&w, S("List1"))->findItems(S("屏幕删除"), Qt::MatchExactly).first()));
        w.formatChosen();
        QCOMPARE(ui::control<Grid>(&w, S("MSFlexGrid1"))->TextMatrix(1, 1), S("租金"));
        rec.answers << MsgAnswer::No;
        // The answer is queued before the call because the question is asked inside it. The
        // question is recorded like any message, so its wording can be checked afterwards.
        w.deleteFormatClicked();
        QCOMPARE(rec.last(), S("确认要删除屏幕删除格式？"));
        QVERIFY(byName(Db::shared(), S("屏幕删除")));
        rec.answers << MsgAnswer::Yes;
        w.deleteFormatClicked();
        QVERIFY(!byName(Db::shared(), S("屏幕删除")));
        QVERIFY(items(Db::shared(), S("屏幕删除")).isEmpty());
        QVERIFY(ui::control<QListWidget>(&w, S("List1"))->findItems(S("屏幕删除"), Qt::MatchExactly).isEmpty());
        QVERIFY(!ui::control<QPushButton>(&w, S("Command3"))->isEnabled());
    }

    void typedDepartmentIsStoredByItsCode()
    {
        MessageRecorder rec;
        add(Db::shared(), S("输入部门通知"), false);
        frm收费通知单格式对应收费项目设置 w;
        w.show();
        ui::control<QListWidget>(&w, S("List1"))->setCurrentItem(ui::control<QListWidget>(&w, S("List1"))->findItems(S("输入部门通知"), Qt::MatchExactly).first());
        w.formatChosen();
        departmentsPanel(w)->openForChosenType();
        departmentsPanel(w)->newClicked();
        // The code is typed as key presses and nothing is picked from the tree, so the save has to
        // find the department from the text alone.
        QTest::keyClicks(departmentBox(w)->edit(), S("0901"));
        setDateBox(w)->setDate(QDate(2026, 7, 1));
        departmentsPanel(w)->saveClicked();
        QVERIFY2(rec.messages.isEmpty(), qPrintable(rec.last()));
        const qint64 id = byName(Db::shared(), S("输入部门通知"))->id;
        const QList<Department> d = usingDepartments(Db::shared(), id);
        QCOMPARE(d.size(), 1);
        QCOMPARE(d[0].code, S("0901"));
        QCOMPARE(d[0].name, S("物业部"));
        QCOMPARE(ui::control<Grid>(&w, S("MSFlexGrid2"))->Rows(), 2);
        QCOMPARE(ui::control<QPushButton>(&w, S("Command8"))->text(), S("新增"));
        // A typed code that names no current department stores nothing.
        departmentsPanel(w)->newClicked();
        // 0903 is the ended department; the text typed after its code does not help it through.
        QTest::keyClicks(departmentBox(w)->edit(), S("0903 x"));
        setDateBox(w)->setDate(QDate(2026, 7, 1));
        departmentsPanel(w)->saveClicked();
        QCOMPARE(rec.last(), S("请选择部门！"));
        QCOMPARE(usingDepartments(Db::shared(), id).size(), 1);
    }

    void screenPanelAddsACurrentDepartmentOnce()
    {
        MessageRecorder rec;
        frm收费通知单格式对应收费项目设置 w;
        // A child widget reports isVisible only while its window is shown, so the panel and tree
        // checks below need this call.
        w.show();
        const int row = ui::control<QListWidget>(&w, S("List1"))->row(ui::control<QListWidget>(&w, S("List1"))->findItems(S("商铺租金通知单"), Qt::MatchExactly).first());
        ui::control<QListWidget>(&w, S("List1"))->setCurrentRow(row);
        w.formatChosen();
        // Headings, the two items and the entry row.
        QCOMPARE(ui::control<Grid>(&w, S("MSFlexGrid1"))->Rows(), 4);
        w.grab().save(QDir::temp().filePath(S("notice_types_items.png")));
        departmentsPanel(w)->openForChosenType();
        QVERIFY(departmentsPanel(w)->isVisible());
        w.grab().save(QDir::temp().filePath(S("notice_types_departments.png")));
        QCOMPARE(ui::control<Grid>(&w, S("MSFlexGrid2"))->Rows(), 2);
        departmentsPanel(w)->newClicked();
        QCOMPARE(ui::control<QPushButton>(&w, S("Command8"))->text(), S("取消"));
        // The department comes from the tree, code and name.
        departmentsPanel(w)->treeClicked();
        QVERIFY(ui::control<QTreeWidget>(&w, S("TreeView2"))->isVisible());
        // The node text starts with the code and goes on with the name, hence the prefix match;
        // the recursive flag reaches nodes below the top level.
        const QList<QTreeWidgetItem*> found = ui::control<QTreeWidget>(&w, S("TreeView2"))->findItems(S("0101"), Qt::MatchStartsWith | Qt::MatchRecursive);
        QVERIFY(!found.isEmpty());
        ui::control<QTreeWidget>(&w, S("TreeView2"))->setCurrentItem(found.first());
        departmentsPanel(w)->nodeClicked();
        QVERIFY(!ui::control<QTreeWidget>(&w, S("TreeView2"))->isVisible());
        QCOMPARE(departmentBox(w)->value().toString(), S("0101"));
        setDateBox(w)->setDate(QDate(2026, 2, 1));
        departmentsPanel(w)->saveClicked();
        // 0101 is the department this type already has, so the save is refused and the grid keeps
        // its heading and one row.
        QCOMPARE(rec.last(), S("已经设置了该部门对应的通知单格式，请核对！"));
        QCOMPARE(ui::control<Grid>(&w, S("MSFlexGrid2"))->Rows(), 2);
        // With no date the save is refused before anything else.
        setDateBox(w)->setDate(QDate());
        departmentsPanel(w)->saveClicked();
        // The duplicate department is still in the box, yet the message is about the date, which
        // shows that the date is checked first.
        QCOMPARE(rec.last(), S("日期格式不正确，请核对！"));
    }
};

// The macro's main creates the QApplication that widgets need. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestNoticeTypes)
#include "tst_noticetypes.moc"
