/*
 * Drives the customer and attribute screens through their public methods and widgets, then
 * compares message texts, grid cells, control states and stored rows with the expected ones. One
 * database serves the whole class and is not reset between tests, so rows left by one test are
 * there for the next. Qt Test runs the slots in declaration order, and the counts and numbers in
 * the first test depend on it coming first. Each test creates a message recorder before its window
 * and reads the screen's answers from it. Widgets are looked up by control name at each use.
 */
#include <QtTest/QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QTreeWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/db.h"
#include "common/grid.h"
#include "common/overlaypanel.h"
#include "common/messages.h"
#include "common/session.h"
#include "parties/attributescreen.h"
#include "parties/customerrenameframe.h"
#include "parties/customers.h"
#include "parties/frmcustomer.h"
#include "support/findcontrol.h"
#include "support/testdb.h"

namespace {

// The attribute screen's controls, found by their control names.
QTreeWidget* attributeTree(const QWidget& w)
{
    return ui::control<QTreeWidget>(&w, QStringLiteral("TreeView1"));
}
QLineEdit* attributeBox(const QWidget& w, int i)
{
    // Index 0 is the box with the attribute's number and index 1 the box with its name, as
    // attributeScreenNumbersAndColours uses them.
    return ui::control<QLineEdit>(&w, QStringLiteral("Text1_%1").arg(i));
}
QPushButton* attributeButton(const QWidget& w, const char* name)
{
    return ui::control<QPushButton>(&w, QString::fromLatin1(name));
}

// The customer screen's controls, found by their control names.
template <class T = QLineEdit>
T* named(const QWidget& w, const char* name)
{
    // Without a template argument the result is a QLineEdit, which keeps the many text box lookups
    // short; for another kind of widget the type has to be given, as the helpers below do.
    return ui::control<T>(&w, QString::fromLatin1(name));
}
Grid* customerList(const QWidget& w)
{
    return named<Grid>(w, "MSFlexGrid1");
}
QComboBox* officeBox(const QWidget& w)
{
    return named<QComboBox>(w, "Combo5");
}
QWidget* detailsPanel(const QWidget& w)
{
    return named<QWidget>(w, "Picture3");
}
QCheckBox* autoNumberTick(const QWidget& w)
{
    return named<QCheckBox>(w, "Check1");
}
CustomerRenameFrame* renameFrame(const QWidget& w)
{
    return named<CustomerRenameFrame>(w, "Frame2");
}

} // namespace

// The customer screen driven as a leasing user would: office, list, new, edit,
// search and rename; screenshots go to the temp folder for a look.
class TestCustomerScreen : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

    // Compares column 1, the customer number, from row 1 on because row 0 is the heading. Returns
    // -1 when the number is not listed, so a result above 0 means found.
    static int rowOf(Grid* g, const QString& number)
    {
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, 1) == number) return r;
        return -1;
    }
    static void chooseOffice(frm客户信息& w, const QString& code)
    {
        // The code is matched together with the space behind it, so "32" picks "32 ..." but not an
        // entry such as "320 ...". Without a match the selection stays as it was.
        for (int i = 0; i < officeBox(w)->count(); ++i)
            if (officeBox(w)->itemText(i).startsWith(code + QLatin1Char(' '))) officeBox(w)->setCurrentIndex(i);
        // Called directly because setCurrentIndex emits no change signal when the wanted entry is
        // already current; the office's customers are then loaded in either case.
        w.officeChosen();
    }

private slots:
    void initTestCase()
    {
        // The tests look up KH-000001, KH-000002 and KH-000004 without inserting them, so this
        // database has to come with its merchants already in it.
        m_db = std::make_unique<TestDb>(true);
        // The user and department are set before a window is built, since the offices offered in
        // the office box depend on the department.
        Session::current().CurrentUserName = QStringLiteral("管理员");
        Session::current().CurrentDeptNo = QStringLiteral("0101");
        Session::current().CurrentDeptName = QStringLiteral("商业管理部");
        Session::current().CurrentPostName = QStringLiteral("经理");
    }
    void cleanupTestCase() { m_db.reset(); }

    void listNewEditAndSearch()
    {
        MessageRecorder rec;
        frm客户信息 w;
        w.resize(1280, 760);
        w.show();
        QVERIFY(officeBox(w)->count() >= 3); // the department is linked to the three commercial offices
        // Command1 is disabled until an office is chosen; the same button is checked again right
        // after chooseOffice.
        QVERIFY(!named<QPushButton>(w, "Command1")->isEnabled());
        chooseOffice(w, QStringLiteral("32"));
        QVERIFY(named<QPushButton>(w, "Command1")->isEnabled());
        // Five rows are the heading plus four merchants of office 32. A merchant added to this
        // office by an earlier test would break the count.
        QCOMPARE(customerList(w)->Rows(), 5);
        QCOMPARE(customerList(w)->TextMatrix(1, 1), QStringLiteral("KH-000001"));
        QCOMPARE(customerList(w)->CellBackColor(2, 1), QColor(224, 224, 224));
        w.grab().save(QDir::temp().filePath(QStringLiteral("corvanta_customers_list.png")));

        // New company with an automatic number.
        w.addCustomer();
        // While the details panel is open, Picture1, the list and the office box are locked, so
        // neither office nor row can change under the record being entered. The same three are
        // checked for being released after the save.
        QVERIFY(detailsPanel(w)->isVisible());
        QVERIFY(!named<QWidget>(w, "Picture1")->isEnabled());
        QVERIFY(!customerList(w)->isEnabled() && !officeBox(w)->isEnabled());
        // Wholly inside the list at both window sizes.
        for (const QSize size : {QSize(1024, 768), QSize(1920, 1080)}) {
            w.resize(size);
            // Pending resize and layout events must be handled first, otherwise the geometry read
            // below could still belong to the previous window size.
            QCoreApplication::processEvents();
            // geometry() is given in the parent's coordinates, so it is compared with the parent's
            // own rect() and not with the window's.
            const QRect area = detailsPanel(w)->parentWidget()->rect();
            QVERIFY(area.contains(detailsPanel(w)->geometry()));
            w.grab().save(QDir::temp().filePath(QStringLiteral("corvanta_customers_new_%1.png").arg(size.width())));
        }
        w.resize(1280, 760);
        QCoreApplication::processEvents();
        QCOMPARE(named(w, "Text20")->text(), parties::customers::kAutoPlaceholder);
        // The name is still empty here, so the save is refused. The panel stays open with the
        // record unsaved, and the test goes on filling the same form.
        w.saveCustomer();
        QCOMPARE(rec.last(), QStringLiteral("单位名称不能为空,请填写单位名称！"));
        named(w, "Text1")->setText(QStringLiteral("新开张商贸有限公司"));
        named(w, "Text3")->setText(QStringLiteral("Xinkaizhang Trading"));
        named(w, "Text11")->setText(QStringLiteral("周一"));
        named(w, "Text2")->setText(QStringLiteral("新开张"));
        // Entry 1 is the first real attribute: column 10 shows S-0001 after the save. Entry 0
        // stands for no attribute and is used further down to clear it.
        named<QComboBox>(w, "Combo3")->setCurrentIndex(1);
        w.grab().save(QDir::temp().filePath(QStringLiteral("corvanta_customers_new.png")));
        w.saveCustomer();
        QCOMPARE(rec.last(), QStringLiteral("新增商户信息保存成功！"));
        QVERIFY(!detailsPanel(w)->isVisible());
        QVERIFY(customerList(w)->isEnabled() && officeBox(w)->isEnabled() && named<QWidget>(w, "Picture1")->isEnabled());
        // A new customer is appended, so its row is the last one. The row number is kept for the
        // search and edit steps below.
        const int row = customerList(w)->Rows() - 1;
        const QString number = customerList(w)->TextMatrix(row, 1);
        QCOMPARE(number, QStringLiteral("KH%1-000009").arg(QDate::currentDate().year())); // after the demo's eight merchants
        QCOMPARE(customerList(w)->TextMatrix(row, 5), QStringLiteral("周一"));
        QCOMPARE(customerList(w)->TextMatrix(row, 10), QStringLiteral("S-0001"));
        // The row shows the shop-sign name it stored, as the list read again would.
        QCOMPARE(customerList(w)->TextMatrix(row, 3), QStringLiteral("新开张"));

        // Search by name finds and paints it; by identity number finds the individual.
        named<QComboBox>(w, "Combo6")->setCurrentIndex(0);
        named(w, "Text13")->setText(QStringLiteral("新开张"));
        w.search();
        // A hit makes the found row current and paints it; the colour is read from column 1 of
        // that row. Command14 is enabled at this point too.
        QCOMPARE(customerList(w)->Row(), row);
        QCOMPARE(customerList(w)->CellBackColor(row, 1), QColor(128, 128, 255));
        QVERIFY(named<QPushButton>(w, "Command14")->isEnabled());
        named(w, "Text13")->setText(QStringLiteral("没有这个商户"));
        w.search();
        QCOMPARE(rec.last(), QStringLiteral("未找到您要查询的客户信息！"));

        // Edit: the name box does not rename, the contact is saved and shown.
        customerList(w)->setRow(row);
        // Works on the current row, which is why the row is set first and not left to whatever the
        // failed search did to it.
        w.listDoubleClicked();
        QCOMPARE(named(w, "Text1")->text(), QStringLiteral("新开张商贸有限公司"));
        QCOMPARE(named<QComboBox>(w, "Combo3")->currentIndex(), 1);
        // An existing record already has its number, so the automatic number cannot be switched
        // while editing.
        QVERIFY(!autoNumberTick(w)->isEnabled());
        named(w, "Text1")->setText(QStringLiteral("不应保存的名称"));
        named(w, "Text11")->setText(QStringLiteral("周二"));
        named(w, "Text2")->setText(QStringLiteral("新开张二店"));
        named<QComboBox>(w, "Combo3")->setCurrentIndex(0);
        w.saveCustomer();
        QCOMPARE(rec.last(), QStringLiteral("商户信息修改保存成功！"));
        QCOMPARE(customerList(w)->TextMatrix(row, 5), QStringLiteral("周二"));
        QCOMPARE(customerList(w)->TextMatrix(row, 3), QStringLiteral("新开张二店"));
        QCOMPARE(customerList(w)->TextMatrix(row, 10), QString());
        // Column 11 holds the record's id. The customer is read again from the database because
        // the grid could not show whether the typed name had reached the table.
        auto stored = parties::customers::loadCustomer(Db::shared(), customerList(w)->TextMatrix(row, 11).toLongLong());
        QCOMPARE(stored->name, QStringLiteral("新开张商贸有限公司"));
        QVERIFY(stored->attribute.isEmpty());
    }

    void individualEditKeepsStoredCompanyColumnsInRow()
    {
        // A customer renamed from a company into an individual keeps its company
        // columns; saving it as an individual writes none of them, and its row says so.
        Db& db = Db::shared();
        // Inserted before the office is chosen, because the list is read at that moment. The row
        // has category 个人 but also a tax number and a bank account, the columns an individual's
        // form does not write.
        db.execute(QStringLiteral("INSERT INTO 客户信息 (客户编号, 客户类别, 区域, 客户名称, 联系人, 联系电话, 税号, 账号, 合同) "
                                  "VALUES ('P-KEEP', '个人', '32', '原公司转个人', '老王', '111', 'TAX-9', 'BANK-9', 0)"));
        MessageRecorder rec;
        frm客户信息 w;
        w.show();
        chooseOffice(w, QStringLiteral("32"));
        // The position is looked up by number since it depends on the rows earlier tests have left
        // in the office.
        const int row = rowOf(customerList(w), QStringLiteral("P-KEEP"));
        QVERIFY(row > 0);
        customerList(w)->setRow(row);
        w.listDoubleClicked();
        // A record of category 个人 opens with Option1_0 unchecked, so the save below goes through
        // the individual's side of the form.
        QVERIFY(!named<QRadioButton>(w, "Option1_0")->isChecked());
        // Text15 is the individual's telephone; the new value must reach column 6 while contact,
        // tax number and account in columns 5, 7 and 8 stay as inserted.
        named(w, "Text15")->setText(QStringLiteral("222"));
        w.saveCustomer();
        QCOMPARE(rec.last(), QStringLiteral("商户信息修改保存成功！"));
        Grid* g = customerList(w);
        QCOMPARE(g->TextMatrix(row, 6), QStringLiteral("222"));
        QCOMPARE(g->TextMatrix(row, 5), QStringLiteral("老王"));
        QCOMPARE(g->TextMatrix(row, 7), QStringLiteral("TAX-9"));
        QCOMPARE(g->TextMatrix(row, 8), QStringLiteral("BANK-9"));
        // Here the id comes from the row's data; the first test takes it from column 11.
        const auto stored = parties::customers::loadCustomer(db, g->RowData(row).toLongLong());
        QCOMPARE(stored->contact, QStringLiteral("老王"));
        // The database is shared by the whole class, so the extra customer is taken out again for
        // the tests that follow.
        db.execute(QStringLiteral("DELETE FROM 客户信息 WHERE 客户编号 = 'P-KEEP'"));
    }

    void renameThenSaveKeepsNewEnglishName()
    {
        MessageRecorder rec;
        frm客户信息 w;
        w.resize(1280, 760);
        w.show();
        chooseOffice(w, QStringLiteral("32"));
        const int row = rowOf(customerList(w), QStringLiteral("KH-000002"));
        QVERIFY(row > 0);
        // Both contracts and the parking entry carry the customer's old name. They are written
        // before the rename frame is opened, because the frame lists the customer's contracts.
        Db::shared().execute(QStringLiteral("INSERT INTO 合同信息 (合同编号, 客户编号, 合同名称, 对方单位) VALUES "
                                            "('HT-A', 'KH-000002', '一号铺租赁合同', '蓝湾服饰贸易有限公司'), "
                                            "('HT-B', 'KH-000002', '二号铺租赁合同', '蓝湾服饰贸易有限公司')"));
        Db::shared().execute(
            QStringLiteral("INSERT INTO 车位申请登记表 (客户编号, 车主姓名) VALUES ('KH-000002', '蓝湾服饰贸易有限公司')"));
        customerList(w)->setRow(row);
        w.listDoubleClicked();
        // Gives the record an English name first, so that the form holds an old value when the
        // rename begins. The record is then opened a second time, since saving closes the panel.
        named(w, "Text3")->setText(QStringLiteral("Old English"));
        w.saveCustomer();
        customerList(w)->setRow(row);
        w.editCustomer();

        w.openRename();
        QVERIFY(renameFrame(w)->isVisible());
        QVERIFY(named<QPushButton>(w, "Command7")->isVisible());
        QCOMPARE(named(w, "Text22")->text(), QStringLiteral("蓝湾服饰贸易有限公司"));
        // The heading plus HT-A and HT-B.
        QCOMPARE(named<Grid>(w, "MSFlexGrid2")->Rows(), 3);
        named(w, "Text23")->setText(QStringLiteral("蓝湾时尚集团有限公司"));
        named(w, "Text24")->setText(QStringLiteral("Blue Bay Fashion"));
        named(w, "Text25")->setText(QStringLiteral("2025-03-01"));
        named<QComboBox>(w, "Combo7")->setCurrentIndex(0);
        w.grab().save(QDir::temp().filePath(QStringLiteral("corvanta_customers_rename.png")));
        // Contracts can take over the new name after the rename itself is saved; asked for
        // earlier, the change is refused with this message.
        renameFrame(w)->changeContractTenants();
        QCOMPARE(rec.last(), QStringLiteral("客户信息变更不成功或尚未进行变更处理！"));
        renameFrame(w)->saveClicked();
        QCOMPARE(rec.last(), QStringLiteral("更名保存成功！"));
        // "保存" stays shown; a second press records the change once more.
        renameFrame(w)->saveClicked();
        // Counts the whole table: two presses give two rows, provided that nothing else has
        // recorded a rename before.
        QCOMPARE(Db::shared().scalar(QStringLiteral("SELECT COUNT(*) FROM 客户信息变更")).toInt(), 2);
        QCOMPARE(customerList(w)->TextMatrix(row, 2), QStringLiteral("蓝湾时尚集团有限公司"));

        // Ticks row 2, which is HT-B. HT-A in row 1 stays unticked and must keep the old tenant
        // name, which the two queries below verify.
        renameFrame(w)->toggleContract(2);
        renameFrame(w)->changeContractTenants();
        QCOMPARE(rec.last(), QStringLiteral("合同信息中的承租方名称变更成功！"));
        QCOMPARE(Db::shared().scalar(QStringLiteral("SELECT 对方单位 FROM 合同信息 WHERE 合同编号 = 'HT-B'")).toString(),
                 QStringLiteral("蓝湾时尚集团有限公司"));
        QCOMPARE(Db::shared().scalar(QStringLiteral("SELECT 对方单位 FROM 合同信息 WHERE 合同编号 = 'HT-A'")).toString(),
                 QStringLiteral("蓝湾服饰贸易有限公司"));
        // Needs no ticking: the parking entry is found through the customer number.
        renameFrame(w)->changeParkingCustomers();
        QCOMPARE(Db::shared().scalar(QStringLiteral("SELECT 车主姓名 FROM 车位申请登记表 WHERE 客户编号 = 'KH-000002'")).toString(),
                 QStringLiteral("蓝湾时尚集团有限公司"));

        // Leaving the rename and saving the record keeps the new English name.
        w.leaveRename();
        // The form still held "Old English" when the frame opened. Without this refresh on
        // leaving, the next saveCustomer would write the old English name back over the renamed
        // one.
        QCOMPARE(named(w, "Text3")->text(), QStringLiteral("Blue Bay Fashion"));
        w.saveCustomer();
        QCOMPARE(Db::shared().scalar(QStringLiteral("SELECT 客户名称_Eng FROM 客户信息 WHERE 客户编号 = 'KH-000002'")).toString(),
                 QStringLiteral("Blue Bay Fashion"));

        // Opening the frame again shows the last change and offers "再次更名".
        customerList(w)->setRow(row);
        w.editCustomer();
        w.openRename();
        QVERIFY(named<QPushButton>(w, "Command10")->isVisible());
        QVERIFY(!named<QPushButton>(w, "Command7")->isVisible());
        QCOMPARE(named(w, "Text23")->text(), QStringLiteral("蓝湾时尚集团有限公司"));
        // Starts the next rename from the last one: the name that was new moves to Text22 as the
        // old name and Text23 is emptied for typing.
        renameFrame(w)->renameAgain();
        QCOMPARE(named(w, "Text22")->text(), QStringLiteral("蓝湾时尚集团有限公司"));
        QVERIFY(named(w, "Text23")->text().isEmpty());
    }

    void deleteRefusedForCustomerWithContracts()
    {
        MessageRecorder rec;
        frm客户信息 w;
        w.show();
        chooseOffice(w, QStringLiteral("32"));
        Db::shared().execute(QStringLiteral("INSERT INTO 合同信息 (合同编号, 客户编号) VALUES ('HT-D', 'KH-000004')"));
        // The row count is taken before the attempt, so the last check shows that the refused
        // customer is still listed.
        const int rows = customerList(w)->Rows();
        customerList(w)->setRow(rowOf(customerList(w), QStringLiteral("KH-000004")));
        w.removeCustomer();
        // The first message is the question and the last the refusal, so the contract check comes
        // after the user has confirmed.
        QCOMPARE(rec.texts().first(), QStringLiteral("确定要删除 KH-000004 的客户信息吗？"));
        QCOMPARE(rec.last(), QStringLiteral("该商户还有合同，不能删除！"));
        QCOMPARE(customerList(w)->Rows(), rows);
    }

    // Unticking the automatic number opens both number boxes for typing (ticking again
    // brings the placeholder back); the typed number is the one stored.
    void typedNumberOfNewCustomer()
    {
        MessageRecorder rec;
        frm客户信息 w;
        w.show();
        chooseOffice(w, QStringLiteral("32"));
        w.addCustomer();
        // The form has two number boxes, and both must follow the tick together although the
        // record is saved through Text20 here.
        const QList<QLineEdit*> numbers{named(w, "Text20"), named(w, "Text19")};
        // click() toggles the tick and sends the signals a user's click would. Three clicks run
        // through off, on and off, which leaves the boxes open for typing.
        autoNumberTick(w)->click();
        for (QLineEdit* box : numbers) QVERIFY(box->text().isEmpty() && !box->isReadOnly());
        autoNumberTick(w)->click();
        for (QLineEdit* box : numbers) QVERIFY(box->text() == parties::customers::kAutoPlaceholder && box->isReadOnly());
        autoNumberTick(w)->click();
        named(w, "Text20")->setText(QStringLiteral("KH-TYPED1"));
        named(w, "Text1")->setText(QStringLiteral("自编号商贸有限公司"));
        w.saveCustomer();
        QCOMPARE(rec.last(), QStringLiteral("新增商户信息保存成功！"));
        QCOMPARE(Db::shared().scalar(QStringLiteral("SELECT 客户名称 FROM 客户信息 WHERE 客户编号 = 'KH-TYPED1'")).toString(),
                 QStringLiteral("自编号商贸有限公司"));
    }

    void attributeScreenNumbersAndColours()
    {
        MessageRecorder rec;
        frm业主属性设置 w;
        w.show();
        const int before = attributeTree(w)->topLevelItemCount();
        // Command1 reads 取消 while an entry is being typed and 新增 once it is saved; the test uses
        // its caption to tell the two states apart.
        QCOMPARE(attributeButton(w, "Command1")->text(), QStringLiteral("取消")); // opens ready for a new entry
        // Each save gets one step further: first the name is missing, then the colour, and with
        // both given the attribute is stored.
        w.saveClicked();
        QCOMPARE(rec.last(), QStringLiteral("请输入属性"));
        attributeBox(w, 1)->setText(QStringLiteral("长期 自营"));
        w.saveClicked();
        QCOMPARE(rec.last(), QStringLiteral("请选择颜色"));
        w.chooseColour(3);
        w.saveClicked();
        QCOMPARE(attributeTree(w)->topLevelItemCount(), before + 1);
        // The number is padded to four digits, so with two attributes present the new one is
        // S-0003. This holds as long as the existing ones are numbered from 1 without gaps.
        QCOMPARE(attributeBox(w, 0)->text(), QStringLiteral("S-%1").arg(before + 1, 4, 10, QLatin1Char('0')));
        QCOMPARE(attributeButton(w, "Command1")->text(), QStringLiteral("新增"));
        // Top level items count from 0, so the index equal to the old count is the item just
        // added.
        w.attributeClicked(attributeTree(w)->topLevelItem(before));
        QCOMPARE(attributeBox(w, 1)->text(), QStringLiteral("长期 自营"));
        w.grab().save(QDir::temp().filePath(QStringLiteral("corvanta_attributes.png")));
    }
};

// The class is declared in a .cpp file, so the moc output has to be included at the end for its
// Q_OBJECT code to be linked.
QTEST_MAIN(TestCustomerScreen)
#include "tst_customerscreen.moc"
