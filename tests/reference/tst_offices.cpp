/*
 * Drives the office screen through its boxes, buttons and grid, then compares the messages, the
 * controls and the stored rows. init() refills the office and lock tables before every test, while
 * the departments and the session user are set once for the whole run; a test that changes those
 * puts them back itself. The screen reads its list when it is constructed, so rows that a test
 * needs in the list must be in place before that. MessageRecorder collects the messages shown and
 * can supply the answer to a question.
 */
#include <QtTest/QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "common/db.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/session.h"
#include "reference/departmentpicker.h"
#include "reference/frm管理处设置.h"
#include "reference/officelock.h"
#include "reference/offices.h"
#include "support/findcontrol.h"
#include "support/testdb.h"

namespace offices = reference::offices;
using offices::Box;

// The office screen against a real database: list, insert, edit, cancel, delete,
// the department picker and the property-editing lock.
class TestOffices : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

    static Db& db() { return Db::shared(); }
    // The column name is pasted into the SQL because an identifier can't be bound; the code is
    // bound. With no such office the result is an invalid QVariant, which the tests use to tell a
    // missing row from a NULL column.
    static QVariant col(const QString& code, const QString& column)
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM 设置管理处 WHERE GYD_DH = ?").arg(column), {code});
    }
    // The screen's controls and helpers, found by their names.
    static Grid* officesGrid(const frm管理处设置& w) { return ui::control<Grid>(&w, QStringLiteral("Grid6")); }
    static QComboBox* kindBox(const frm管理处设置& w) { return ui::control<QComboBox>(&w, QStringLiteral("Combo1")); }
    static QPushButton* confirmButton(const frm管理处设置& w) { return ui::control<QPushButton>(&w, QStringLiteral("Command3D20")); }
    static QCheckBox* lockBox(const frm管理处设置& w) { return ui::control<QCheckBox>(&w, QStringLiteral("Check1")); }
    static OfficeLock* officeLock(const frm管理处设置& w) { return ui::control<OfficeLock>(&w, QStringLiteral("officeLock")); }
    static QTreeWidget* departmentTree(const frm管理处设置& w) { return ui::control<QTreeWidget>(&w, QStringLiteral("TreeView1")); }
    // Shares its name with the test slot departmentPicker(); the argument picks this overload. It
    // is not a slot, so QtTest doesn't run it as a test.
    static DepartmentPicker* departmentPicker(const frm管理处设置& w)
    {
        return ui::control<DepartmentPicker>(&w, QStringLiteral("departmentPicker"));
    }
    // Counts retired offices too: after init() the office table gives 4, while the screen lists 3.
    static int count(const QString& table) { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(); }
    // Row 0 is the header, so the offices start at row 1; column 1 holds the code.
    static QStringList listed(const frm管理处设置& w)
    {
        QStringList out;
        for (int r = 1; r < officesGrid(w)->Rows(); ++r) out << officesGrid(w)->TextMatrix(r, 1);
        return out;
    }
    // Turns a list index into a grid row: with 10, 32, 9 listed, "32" has index 1 and row 2. A
    // code that isn't listed gives -1 + 1 = 0, the header row.
    static int rowOf(const frm管理处设置& w, const QString& code) { return int(listed(w).indexOf(code)) + 1; }
    // Fills what a save insists on, so that a test can then spoil a single input. The department
    // box holds "code name", of which only the code 0102 is stored.
    static void fillRequired(frm管理处设置& w, const QString& code)
    {
        w.setBoxText(Box::Code, code);
        w.setBoxText(Box::Name, QStringLiteral("新广场"));
        w.setBoxText(Box::Address, QStringLiteral("新路8号"));
        w.setBoxText(Box::Head, QStringLiteral("王经理"));
        w.setBoxText(Box::Department, QStringLiteral("0102 招商部"));
        kindBox(w)->setCurrentIndex(3);
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(false);
        db().execute(QStringLiteral("INSERT INTO 职能部门new (职能部门编号, 职能部门名称) VALUES ('01', '总部'), ('0102', '招商部')"));
        db().execute(QStringLiteral("INSERT INTO 上级部门new (职能部门编号, 上级部门编号, 起始日期) VALUES ('0102', '01', '2020-01-01')"));
        // A save writes the user number to CzyDH, and a lock row also takes the name as 设置人, so
        // both must be set before a test saves.
        Session::current().CurrentUserNo = QStringLiteral("0001");
        Session::current().CurrentUserName = QStringLiteral("张三");
    }
    void cleanupTestCase() { m_db.reset(); }
    // Runs before each test and each data row. The four offices are chosen for their differences:
    // 9 has a bank name with a blank inside, 32 belongs to 01, 10 points at department 77, which
    // doesn't exist, and 40 has ended, so it is stored but not listed.
    void init()
    {
        db().execute(QStringLiteral("DELETE FROM 设置管理处"));
        db().execute(QStringLiteral("DELETE FROM 房产信息编辑设定"));
        db().execute(QStringLiteral(
            "INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 办公地址, GYD_fzrName, 对应部门代号, 商用物业, 开户银行, 终止日期) VALUES "
            "('9', '九号', '九路', '甲', '0102', 1, '工商银行 中心支行', NULL), "
            "('32', '一期', '中心路', '乙', '01', 3, NULL, NULL), "
            "('10', '十号', '十路', '丙', '77', 0, NULL, NULL), "
            "('40', '旧馆', '旧路', '丁', '01', 1, NULL, '2020-01-01')"));
    }

    void listsCurrentOfficesByCodeAsText()
    {
        frm管理处设置 w;
        // As text "10" < "32" < "9"; by number 9 would come first. The retired 40 is left out.
        QCOMPARE(listed(w), (QStringList{"10", "32", "9"}));
        QCOMPARE(officesGrid(w)->TextMatrix(2, 4), QStringLiteral("总部"));
        QCOMPARE(officesGrid(w)->TextMatrix(1, 4), QString()); // department 77 does not exist
        QCOMPARE(officesGrid(w)->ColWidth(11), 0);
        // The first office is loaded into the editor.
        QCOMPARE(w.boxText(Box::Code), QStringLiteral("10"));
        // With no name to be found, the box still shows the code and the separating blank, so the
        // department code isn't lost from view.
        QCOMPARE(w.boxText(Box::Department), QStringLiteral("77 "));
        QCOMPARE(kindBox(w)->currentIndex(), 0);
        QVERIFY(lockBox(w)->isEnabled());
        // Greyed means that the office has no lock row yet, which differs from a row that says
        // unlocked.
        QCOMPARE(lockBox(w)->checkState(), Qt::PartiallyChecked);
        // Row 3 is office 9. Its bank text contains a blank and must come back whole.
        w.chooseOffice(3);
        QCOMPARE(w.boxText(Box::Bank), QStringLiteral("工商银行 中心支行"));
        QCOMPARE(w.boxText(Box::Department), QStringLiteral("0102 招商部"));
    }

    void emptyListLeavesEditorEmpty()
    {
        db().execute(QStringLiteral("DELETE FROM 设置管理处"));
        frm管理处设置 w;
        // One row is the header alone, so the row 1 chosen below doesn't exist and must lead to a
        // message instead of a read past the end.
        QCOMPARE(officesGrid(w)->Rows(), 1);
        QCOMPARE(w.boxText(Box::Code), QString());
        QVERIFY(!lockBox(w)->isEnabled());
        MessageRecorder rec;
        w.chooseOffice(1);
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("没有可以显示的信息,请重新选择或新增项目!")});
        rec.clear();
        w.confirmClicked(); // edit mode, nothing chosen; the required boxes come first
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("项目代号不能为空!")});
    }

    void insertTrimsAndStaysInNewMode()
    {
        frm管理处设置 w;
        w.newOrCancelClicked();
        QVERIFY(w.isNewMode());
        QCOMPARE(ui::control<QPushButton>(&w, QStringLiteral("Command1"))->text(), QStringLiteral("取消"));
        QVERIFY(!ui::control<QLineEdit>(&w, QStringLiteral("Text9_%1").arg(int(Box::Code)))->isReadOnly());
        // The blanks around 35 must be gone from the stored code, or the lookups under "35" below
        // would find no row.
        fillRequired(w, QStringLiteral("  35 "));
        w.setBoxText(Box::Bank, QStringLiteral(" 建设银行 滨江支行 "));
        w.setBoxText(Box::BaseAmount, QStringLiteral("12.5"));
        w.setBoxText(Box::Description, QStringLiteral("第一行\n第二行"));
        w.setBoxText(Box::Fax, QStringLiteral("   "));
        MessageRecorder rec;
        w.confirmClicked();
        QCOMPARE(rec.texts(), QStringList{});
        QCOMPARE(col(QStringLiteral("35"), QStringLiteral("GYD_Name")).toString(), QStringLiteral("新广场"));
        QCOMPARE(col(QStringLiteral("35"), QStringLiteral("对应部门代号")).toString(), QStringLiteral("0102"));
        QCOMPARE(col(QStringLiteral("35"), QStringLiteral("开户银行")).toString(), QStringLiteral("建设银行 滨江支行"));
        QCOMPARE(Decimal::fromVariant(col(QStringLiteral("35"), QStringLiteral("结帐差额基数"))),
                 Decimal::parse(QStringLiteral("12.5")).value());
        QCOMPARE(col(QStringLiteral("35"), QStringLiteral("商用物业")).toInt(), 3);
        QCOMPARE(col(QStringLiteral("35"), QStringLiteral("CzyDH")).toString(), QStringLiteral("0001"));
        // The test enters no start date; the save supplies today's.
        QCOMPARE(toDate(col(QStringLiteral("35"), QStringLiteral("开始日期"))), QDate::currentDate());
        QVERIFY(col(QStringLiteral("35"), QStringLiteral("GYD_TEL")).isNull()); // empty box: no value
        const QVariant fax = col(QStringLiteral("35"), QStringLiteral("传真"));
        QVERIFY(!fax.isNull()); // a box of blanks: empty text
        QCOMPARE(fax.toString(), QString());
        // The new office is appended, not sorted in: by text order 35 would stand between 32 and
        // 9.
        QCOMPARE(listed(w), (QStringList{"10", "32", "9", "35"}));
        QCOMPARE(officesGrid(w)->TextMatrix(4, 4), QStringLiteral("招商部"));
        QCOMPARE(officesGrid(w)->Row(), 4);
        QVERIFY(w.isNewMode());
        QCOMPARE(w.boxText(Box::Name), QString());
        // Only the text boxes are emptied for the next office; the kind stays at 3.
        QCOMPARE(kindBox(w)->currentIndex(), 3);

        // The second click finds the emptied code box and is refused there, so one entry can't be
        // saved twice by clicking again.
        w.confirmClicked();
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("项目代号不能为空!")});
    }

    // Each row spoils one input of an otherwise complete new office. Titles differ by message:
    // some carry the application title, others the program name, so the expected title is part of
    // the row.
    void refusedInput_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        const QString app = Messages::appTitle();
        const QString exe = Messages::programName();
        QTest::newRow("blank name") << int(Box::Name) << "   " << 1 << "项目名称不能为空!。" << app;
        QTest::newRow("blank address") << int(Box::Address) << " " << 1 << "项目地址不能为空!。" << app;
        QTest::newRow("blank head") << int(Box::Head) << "" << 1 << "项目负责人不能为空!。" << app;
        QTest::newRow("no department") << int(Box::Department) << "  " << 1 << "对应部门不能为空！" << exe;
        // Index -1 is a combo box with nothing selected. The name "名" is valid, so the kind is the
        // only thing left to refuse.
        QTest::newRow("no kind") << int(Box::Name) << "名" << -1 << "请选择项目类别" << app;
        QTest::newRow("base not a number") << int(Box::BaseAmount) << "约12" << 1 << "结帐差额基数必须是数字，请重新输入!" << app;
        // 13 digits before the point and 6 after it, where the message allows 11 and 4.
        QTest::newRow("base past the range") << int(Box::BaseAmount) << "9223372036854.775807" << 1
                                             << "结帐差额基数超出可以保存的范围：整数部分最多11位，小数最多4位！" << app;
        QTest::newRow("base fraction the column loses") << int(Box::BaseAmount) << "9000000000000.000001" << 1
                                                        << "结帐差额基数超出可以保存的范围：整数部分最多11位，小数最多4位！" << app;
        QTest::newRow("office name with a NUL") << int(Box::Name) << QStringLiteral("名") + QChar(0) << 1
                                                << "输入的内容中含有空字符（NUL），不能保存，请删除后重新输入！" << app;
        // Office 40 has ended and isn't in the grid, but its code is still taken, so looking
        // through the listed rows would not be enough to find the clash.
        QTest::newRow("code taken by a retired office") << int(Box::Code) << "40" << 1 << "项目代号重复,请重新填写！" << exe;
        // The code has to be trimmed before it is compared, or " 9 " would pass as a new one.
        QTest::newRow("code taken, blanks around") << int(Box::Code) << " 9 " << 1 << "项目代号重复,请重新填写！" << exe;
    }
    void refusedInput()
    {
        QFETCH(int, box);
        QFETCH(QString, text);
        QFETCH(int, kind);
        QFETCH(QString, message);
        QFETCH(QString, title);
        frm管理处设置 w;
        w.newOrCancelClicked();
        fillRequired(w, QStringLiteral("50"));
        // Must come after fillRequired(), which would otherwise overwrite the bad text and the
        // kind set below with good values.
        w.setBoxText(box, text);
        kindBox(w)->setCurrentIndex(kind);
        MessageRecorder rec;
        w.confirmClicked();
        // Exactly one message: checking ends at the first input refused.
        QCOMPARE(rec.texts(), QStringList{message});
        QCOMPARE(rec.messages.first().title, title);
        QCOMPARE(count(QStringLiteral("设置管理处")), 4);
        QCOMPARE(w.boxText(box), text); // nothing typed is lost
    }

    // The code box is read-only in edit mode because the code says which row the save updates.
    void updateWritesChosenOffice()
    {
        frm管理处设置 w;
        w.chooseOffice(rowOf(w, QStringLiteral("32")));
        QVERIFY(ui::control<QLineEdit>(&w, QStringLiteral("Text9_%1").arg(int(Box::Code)))->isReadOnly());
        w.setBoxText(Box::Name, QStringLiteral("一期改"));
        w.setBoxText(Box::Tel, QStringLiteral("8888"));
        w.setBoxText(Box::BaseAmount, QString());
        kindBox(w)->setCurrentIndex(2);
        MessageRecorder rec;
        w.confirmClicked();
        QCOMPARE(rec.texts(), QStringList{});
        QCOMPARE(col(QStringLiteral("32"), QStringLiteral("GYD_Name")).toString(), QStringLiteral("一期改"));
        QCOMPARE(col(QStringLiteral("32"), QStringLiteral("GYD_TEL")).toString(), QStringLiteral("8888"));
        QCOMPARE(col(QStringLiteral("32"), QStringLiteral("商用物业")).toInt(), 2);
        // An emptied amount is stored as no value, not as 0.
        QVERIFY(col(QStringLiteral("32"), QStringLiteral("结帐差额基数")).isNull());
        // The grid row is changed in place: 32 is still at row 2, now with the new name and
        // telephone number.
        QCOMPARE(officesGrid(w)->TextMatrix(2, 2), QStringLiteral("一期改"));
        QCOMPARE(officesGrid(w)->TextMatrix(2, 6), QStringLiteral("8888"));
        QVERIFY(!w.isNewMode());
        QCOMPARE(count(QStringLiteral("设置管理处")), 4);

        // A long address widens its column; a shorter one saved later leaves it as wide.
        w.setBoxText(Box::Address, QString(60, QChar(u'长')));
        w.confirmClicked();
        // Read after the save, because it is the save that widens the column.
        const int wide = officesGrid(w)->ColWidth(3);
        w.setBoxText(Box::Address, QStringLiteral("短"));
        w.confirmClicked();
        QCOMPARE(rec.texts(), QStringList{});
        QCOMPARE(officesGrid(w)->TextMatrix(2, 3), QStringLiteral("短"));
        QCOMPARE(officesGrid(w)->ColWidth(3), wide);
    }

    // The row is deleted after the office was loaded, as another user might do. An update that
    // matches no row must be told, and must not insert the office again: the count stays at 3.
    void updateOfVanishedOfficeReportsFailure()
    {
        frm管理处设置 w;
        w.chooseOffice(rowOf(w, QStringLiteral("32")));
        db().execute(QStringLiteral("DELETE FROM 设置管理处 WHERE GYD_DH = '32'"));
        MessageRecorder rec;
        w.confirmClicked();
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("该项目已被其他用户删除，保存失败！")});
        QCOMPARE(count(QStringLiteral("设置管理处")), 3);
    }

    // Cancelling goes back to the office that was open before and loads it anew.
    void cancelDropsWhatWasTypedForNewOffice()
    {
        frm管理处设置 w;
        w.chooseOffice(rowOf(w, QStringLiteral("32")));
        w.newOrCancelClicked();
        w.setBoxText(Box::Code, QStringLiteral("77"));
        w.setBoxText(Box::Name, QStringLiteral("半截"));
        w.newOrCancelClicked(); // 取消
        QVERIFY(!w.isNewMode());
        QCOMPARE(w.boxText(Box::Code), QStringLiteral("32"));
        QCOMPARE(w.boxText(Box::Name), QStringLiteral("一期"));
        MessageRecorder rec;
        // Saving right after the cancel shows where the screen now writes: 32 keeps its name, and
        // no row 77 appears.
        w.confirmClicked();
        QCOMPARE(col(QStringLiteral("32"), QStringLiteral("GYD_Name")).toString(), QStringLiteral("一期"));
        QVERIFY(!col(QStringLiteral("77"), QStringLiteral("GYD_ID")).isValid());
    }

    void deleteAsksAndRefusesOfficesInUse()
    {
        frm管理处设置 w;
        MessageRecorder rec;
        w.newOrCancelClicked();
        w.deleteClicked();
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("新增状态时不能删除!。")});
        // The same button that started the new entry ends it, so deleting is possible again.
        w.newOrCancelClicked();

        w.chooseOffice(rowOf(w, QStringLiteral("10")));
        rec.clear();
        // Declines the next question. The later deletes queue no answer and go ahead.
        rec.answers << MsgAnswer::No;
        w.deleteClicked();
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("确信要删除10管理处?")});
        QCOMPARE(rec.messages.first().title, Messages::programName());
        QCOMPARE(rec.messages.first().icon, MsgIcon::None);
        QCOMPARE(count(QStringLiteral("设置管理处")), 4);

        // A building of office 32 (the buildings table may not exist yet).
        db().execute(QStringLiteral("CREATE TEMPORARY TABLE 楼表 (L_ID INTEGER, 管理处 VARCHAR(10))"));
        // A temporary table is seen only by the connection that made it, so the refusal below
        // depends on the screen using that same connection.
        db().execute(QStringLiteral("INSERT INTO 楼表 (L_ID, 管理处) VALUES (1, '32')"));
        w.chooseOffice(rowOf(w, QStringLiteral("32")));
        rec.clear();
        w.deleteClicked();
        QCOMPARE(rec.last(), QStringLiteral("管理处32已有楼宇资料，不能删除！"));
        QCOMPARE(listed(w), (QStringList{"10", "32", "9"}));
        // From here on the buildings table is absent, and deleting office 10 must still work: the
        // check for buildings has to cope with a missing table.
        db().execute(QStringLiteral("DROP TABLE 楼表"));

        w.chooseOffice(rowOf(w, QStringLiteral("10")));
        const int kind = kindBox(w)->currentIndex();
        // Guards the comparison after the delete: had the index been -1 already, a cleared combo
        // box would pass as one that kept its kind.
        QVERIFY(kind >= 0);
        rec.clear();
        w.deleteClicked();
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("确信要删除10管理处?")});
        QVERIFY(!col(QStringLiteral("10"), QStringLiteral("GYD_ID")).isValid());
        QCOMPARE(listed(w), (QStringList{"32", "9"}));
        // Column 0 numbers the rows and is renumbered: 32 moves up from row 2 to row 1.
        QCOMPARE(officesGrid(w)->TextMatrix(1, 0), QStringLiteral("1"));
        QCOMPARE(w.boxText(Box::Code), QString());
        QCOMPARE(kindBox(w)->currentIndex(), kind); // the boxes are emptied, the kind stays
        QVERIFY(!w.isNewMode());
    }

    // A department name that cannot be read is told under "提示"; the office still loads.
    void unreadableDepartmentNameIsTold()
    {
        frm管理处设置 w;
        // Done after the screen is built, so that only the name lookup of chooseOffice() fails;
        // the office table can still be read.
        db().execute(QStringLiteral("ALTER TABLE 职能部门new RENAME TO 职能部门old"));
        MessageRecorder rec;
        w.chooseOffice(rowOf(w, QStringLiteral("9")));
        // Renamed back before the first check, because a failing QCOMPARE leaves the test at once
        // and later tests would then lack the department table.
        db().execute(QStringLiteral("ALTER TABLE 职能部门old RENAME TO 职能部门new"));
        QCOMPARE(rec.messages.size(), 1);
        QCOMPARE(rec.messages.first().title, QStringLiteral("提示"));
        QVERIFY(rec.last().contains(QStringLiteral("错误号：")));
        QVERIFY(rec.last().contains(QStringLiteral("\n错误描述：")));
        QCOMPARE(w.boxText(Box::Department), QStringLiteral("0102 "));
        QCOMPARE(w.boxText(Box::Bank), QStringLiteral("工商银行 中心支行"));
    }

    // The button opens and closes the department tree. While the tree is open, the confirm button
    // is off, so the office can't be saved in the middle of a choice. Opening selects the office's
    // present department, here 0102 below 01, and a double click copies the selected text to the
    // box and closes the tree.
    void departmentPicker()
    {
        frm管理处设置 w;
        w.chooseOffice(rowOf(w, QStringLiteral("9")));
        departmentPicker(w)->buttonClicked();
        QVERIFY(!confirmButton(w)->isEnabled());
        QCOMPARE(departmentTree(w)->currentItem()->text(0), QStringLiteral("0102 招商部"));
        QCOMPARE(departmentTree(w)->currentItem()->parent()->text(0), QStringLiteral("01 总部"));
        departmentTree(w)->setCurrentItem(departmentTree(w)->topLevelItem(0));
        departmentPicker(w)->treeDoubleClicked();
        QCOMPARE(w.boxText(Box::Department), QStringLiteral("01 总部"));
        QVERIFY(confirmButton(w)->isEnabled());
        departmentPicker(w)->buttonClicked();
        departmentPicker(w)->buttonClicked(); // open and close again: the box stays as it is
        QCOMPARE(w.boxText(Box::Department), QStringLiteral("01 总部"));
        QVERIFY(confirmButton(w)->isEnabled());
    }

    // The box shows three states: greyed for no lock row, ticked for 锁定 = 1 and clear for 锁定 = 0.
    // A row id of 0 likewise stands for no row.
    void lockThreeStates()
    {
        frm管理处设置 w;
        w.chooseOffice(rowOf(w, QStringLiteral("32")));
        QCOMPARE(lockBox(w)->checkState(), Qt::PartiallyChecked);
        QCOMPARE(officeLock(w)->rowId(), 0);

        // Ticking a greyed box adds the office's lock row.
        lockBox(w)->click();
        QCOMPARE(lockBox(w)->checkState(), Qt::Checked);
        QCOMPARE(count(QStringLiteral("房产信息编辑设定")), 1);
        QSqlQuery q = db().exec(QStringLiteral("SELECT ID, 管理处, 锁定, 设置人, CzyDH, 日期 FROM 房产信息编辑设定"));
        QVERIFY(q.next());
        QCOMPARE(q.value(1).toString(), QStringLiteral("32"));
        QCOMPARE(q.value(2).toInt(), 1);
        QCOMPARE(q.value(3).toString(), QStringLiteral("张三"));
        QCOMPARE(q.value(4).toString(), QStringLiteral("0001"));
        // The lock takes over the id of the row just added, so the next click changes that row
        // instead of adding another.
        QCOMPARE(officeLock(w)->rowId(), q.value(0).toLongLong());
        // Kept from before the second click, to show below that the date stays that of the row's
        // creation.
        const QVariant created = q.value(5);

        // Clearing it changes the state and the audit columns only.
        Session::current().CurrentUserNo = QStringLiteral("0002");
        // Only the user number was switched, so the row gets 0002 while 设置人 remains 张三, the name
        // still in the session.
        lockBox(w)->click();
        QCOMPARE(lockBox(w)->checkState(), Qt::Unchecked);
        q = db().exec(QStringLiteral("SELECT 锁定, 设置人, CzyDH, 日期 FROM 房产信息编辑设定"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 0);
        QCOMPARE(q.value(1).toString(), QStringLiteral("张三"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("0002"));
        QCOMPARE(q.value(3), created);
        // The session outlives this test, and insertTrimsAndStaysInNewMode() expects 0001.
        Session::current().CurrentUserNo = QStringLiteral("0001");

        // Loading offices writes nothing.
        w.chooseOffice(rowOf(w, QStringLiteral("9")));
        // Setting the box while an office loads must not count as a click, or merely looking at
        // office 9 would add a lock row and the count below would be 2.
        QCOMPARE(lockBox(w)->checkState(), Qt::PartiallyChecked);
        w.chooseOffice(rowOf(w, QStringLiteral("32")));
        QCOMPARE(lockBox(w)->checkState(), Qt::Unchecked);
        QCOMPARE(count(QStringLiteral("房产信息编辑设定")), 1);
    }

    void lockInNewModeActsOnOfficeBeingEntered()
    {
        db().execute(QStringLiteral("INSERT INTO 房产信息编辑设定 (管理处, 锁定) VALUES ('32', 1)"));
        frm管理处设置 w;
        w.chooseOffice(rowOf(w, QStringLiteral("32")));
        QCOMPARE(lockBox(w)->checkState(), Qt::Checked);
        w.newOrCancelClicked();
        // Office 32 is locked, but its tick must not carry over to an office that has no code yet.
        QCOMPARE(lockBox(w)->checkState(), Qt::PartiallyChecked);
        MessageRecorder rec;
        lockBox(w)->click();
        // A lock row is stored under the office code, so without one the click is refused and the
        // box goes back to greyed.
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("请先输入项目代号!")});
        QCOMPARE(lockBox(w)->checkState(), Qt::PartiallyChecked);

        w.setBoxText(Box::Code, QStringLiteral("36"));
        lockBox(w)->click();
        QCOMPARE(lockBox(w)->checkState(), Qt::Checked);
        QCOMPARE(offices::readLock(db(), QStringLiteral("36")).state, 1);
        QCOMPARE(offices::readLock(db(), QStringLiteral("32")).state, 1); // the office shown before is untouched
        // Office 36 has its lock row although the office itself was never saved.
        QCOMPARE(count(QStringLiteral("房产信息编辑设定")), 2);
    }
};

// With Qt Widgets in the build, QTEST_MAIN creates a QApplication first; no widget could be
// constructed without one.
QTEST_MAIN(TestOffices)
#include "tst_offices.moc"
