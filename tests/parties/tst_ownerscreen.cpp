#include <QtTest/QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "common/db.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/session.h"
#include "parties/frmowner.h"
#include "support/demosession.h"
#include "support/findcontrol.h"
#include "support/testdb.h"

namespace {

// The owner screen's controls and panels, found by their control names.
template <class T = QLineEdit>
T* named(const QObject* owner, const char* name)
{
    return ui::control<T>(owner, QString::fromLatin1(name));
}
QComboBox* officeBox(const QWidget& w)
{
    return named<QComboBox>(&w, "Combo1");
}
Grid* ownerList(const QWidget& w)
{
    return named<Grid>(&w, "MSFlexGrid1");
}
QTreeWidget* unitTree(const QWidget& w)
{
    return named<QTreeWidget>(&w, "TreeView1");
}
QWidget* editPanel(const QWidget& w)
{
    return named<QWidget>(&w, "Picture4");
}
QLineEdit* ownerBox(const QWidget& w, int i)
{
    return ui::control<QLineEdit>(editPanel(w), QStringLiteral("Text1_%1").arg(i));
}
QCheckBox* autoNumberTick(const QWidget& w)
{
    return named<QCheckBox>(editPanel(w), "Check1");
}
OwnerHoldingsPanel* holdings(const QWidget& w)
{
    return named<OwnerHoldingsPanel>(&w, "Picture2");
}
QLineEdit* holdingBox(const QWidget& w, int i)
{
    return ui::control<QLineEdit>(holdings(w), QStringLiteral("Text2_%1").arg(i));
}
Grid* holdingList(const QWidget& w)
{
    return named<Grid>(holdings(w), "MSFlexGrid2");
}
OwnerFeePanel* fees(const QWidget& w)
{
    return named<OwnerFeePanel>(&w, "Picture7");
}
Grid* feeList(const QWidget& w)
{
    return named<Grid>(fees(w), "MSFlexGrid3");
}

} // namespace

// The owner screen as a leasing user works it: an owner, a unit taken into his
// holdings with its household account, and a fee standard on that account.
class TestOwnerScreen : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        QVERIFY(signInDemoManager());
        AppContext::current().FeeItems = {{QStringLiteral("租金"), QStringLiteral("01"), 1},
                                          {QStringLiteral("物业管理费"), QStringLiteral("02"), 2}};
    }
    void cleanupTestCase() { m_db.reset(); }

    void ownerHoldingAndFeeStandard()
    {
        MessageRecorder rec;
        Frm业主信息 w;
        w.resize(1280, 760);
        w.show();
        officeBox(w)->setCurrentIndex(0);
        w.officeChosen();
        QCOMPARE(ownerList(w)->Rows(), 3);
        QVERIFY(unitTree(w)->topLevelItemCount() > 0);

        // A new owner right after another was edited: the number box follows the tick,
        // not the edited owner's number.
        ownerList(w)->setRow(1);
        w.rowClick();
        w.editOwner();
        QVERIFY(ownerBox(w, 0)->isReadOnly());
        w.closeEdit();
        autoNumberTick(w)->setChecked(false);
        w.addOwner();
        QVERIFY(ownerBox(w, 0)->text().isEmpty());
        QVERIFY(!ownerBox(w, 0)->isReadOnly());
        w.closeEdit();
        autoNumberTick(w)->setChecked(true);

        // A new owner with an automatic number.
        w.addOwner();
        ownerBox(w, 1)->setText(QStringLiteral("钱多多"));
        ownerBox(w, 3)->setText(QStringLiteral("钱先生"));
        w.saveOwner();
        const int row = ownerList(w)->Rows() - 1;
        QCOMPARE(ownerList(w)->TextMatrix(row, 1), QStringLiteral("C-00003"));
        QVERIFY(!editPanel(w)->isVisible());

        // Holdings: the panel opens in add mode for an owner without holdings.
        ownerList(w)->setRow(row);
        w.rowClick();
        w.showHoldings();
        QVERIFY(holdings(w)->isVisible());
        QCOMPARE(named<QPushButton>(holdings(w), "Command10")->text(), QStringLiteral("取消新增"));
        QTreeWidgetItem* unit = unitTree(w)->topLevelItem(0)->child(0);
        holdings(w)->chooseUnit(unit);
        QCOMPARE(holdingBox(w, 1)->text(), unit->text(0));
        QVERIFY(!holdingBox(w, 2)->text().isEmpty());
        holdingBox(w, 3)->setText(QStringLiteral("2024-05-01"));
        QCOMPARE(holdingBox(w, 7)->text(), QStringLiteral("2024-05-01")); // copied into the start of charging
        holdings(w)->save();
        QCOMPARE(holdingList(w)->Rows(), 2);
        QVERIFY(!ownerList(w)->TextMatrix(row, 6).isEmpty());
        w.grab().save(QDir::temp().filePath(QStringLiteral("corvanta_owner_holdings.png")));

        // Choosing the same unit again is refused in the message line.
        holdings(w)->toggleAdd();
        holdings(w)->chooseUnit(unit);
        QCOMPARE(named<QLabel>(holdings(w), "message")->text(), QStringLiteral("已经在列表中"));

        // Fee standards of the account.
        holdingList(w)->setRow(1);
        holdings(w)->loadHolding();
        QVERIFY(named<QPushButton>(holdings(w), "Command7")->isEnabled());
        w.openFees();
        QVERIFY(fees(w)->isVisible());
        QCOMPARE(named<QPushButton>(fees(w), "Command16")->text(), QStringLiteral("取消新增"));
        named<QComboBox>(fees(w), "Combo3")->setCurrentIndex(1);
        named(fees(w), "Text3")->setText(QStringLiteral("abc"));
        named(fees(w), "Text5")->setText(QStringLiteral("2024-06-01"));
        fees(w)->save();
        QCOMPARE(rec.last(), QStringLiteral("收费标准必须是数字，请重新输入！"));
        // A negative rate is refused before anything is asked or written.
        named(fees(w), "Text3")->setText(QStringLiteral("-10"));
        fees(w)->save();
        QCOMPARE(rec.last(), QStringLiteral("收费标准不能小于零，请重新输入！"));
        QCOMPARE(feeList(w)->Rows(), 1);
        named(fees(w), "Text3")->setText(QStringLiteral("12.50"));
        fees(w)->save();
        QCOMPARE(feeList(w)->Rows(), 2);
        QCOMPARE(feeList(w)->TextMatrix(1, 1), QStringLiteral("02 物业管理费"));
        QCOMPARE(feeList(w)->TextMatrix(1, 2), QStringLiteral("12.5"));
        // A second open standard of the same item would overlap.
        fees(w)->toggleAdd();
        named<QComboBox>(fees(w), "Combo3")->setCurrentIndex(1);
        named(fees(w), "Text3")->setText(QStringLiteral("15"));
        named(fees(w), "Text5")->setText(QStringLiteral("2025-01-01"));
        fees(w)->save();
        QCOMPARE(rec.last(), QStringLiteral("该收费项目在这段时间内已有收费标准，时间不能重叠！"));
        QCOMPARE(feeList(w)->Rows(), 2);
        // Ending the first standard makes room for the new rate; deleting the fee item
        // then takes both of its lines and rows.
        feeList(w)->setRow(1);
        fees(w)->lineClicked();
        named(fees(w), "Text6")->setText(QStringLiteral("2025-01-01"));
        fees(w)->save();
        fees(w)->toggleAdd();
        named<QComboBox>(fees(w), "Combo3")->setCurrentIndex(1);
        named(fees(w), "Text3")->setText(QStringLiteral("15"));
        named(fees(w), "Text5")->setText(QStringLiteral("2025-01-01"));
        fees(w)->save();
        QCOMPARE(feeList(w)->Rows(), 3);
        feeList(w)->setRow(2);
        fees(w)->lineClicked();
        fees(w)->remove();
        QCOMPARE(rec.last(), QStringLiteral("确认要删除02 物业管理费收费项目？"));
        QCOMPARE(feeList(w)->Rows(), 1);
        QVERIFY(!named<QPushButton>(fees(w), "Command18")->isEnabled());
        QCOMPARE(
            Db::shared().scalar(QStringLiteral("SELECT COUNT(*) FROM WYDJ WHERE ZH_ID = ?"), {holdingList(w)->TextMatrix(1, 6)}).toInt(), 0);
        fees(w)->toggleAdd();
        named<QComboBox>(fees(w), "Combo3")->setCurrentIndex(1);
        named(fees(w), "Text3")->setText(QStringLiteral("12.50"));
        named(fees(w), "Text5")->setText(QStringLiteral("2024-06-01"));
        fees(w)->save();
        QCOMPARE(feeList(w)->Rows(), 2);
        w.grab().save(QDir::temp().filePath(QStringLiteral("corvanta_owner_fees.png")));
        // The charging department comes from the department picker.
        named<QPushButton>(fees(w), "Command13")->click();
        QVERIFY(named<QTreeWidget>(fees(w), "departmentTree")->isVisible());
        QCOMPARE(named<QTreeWidget>(fees(w), "departmentTree")->topLevelItemCount(), 1);
        w.grab().save(QDir::temp().filePath(QStringLiteral("corvanta_owner_departments.png")));
        QTreeWidgetItem* dept = named<QTreeWidget>(fees(w), "departmentTree")->topLevelItem(0);
        emit named<QTreeWidget>(fees(w), "departmentTree")->itemClicked(dept, 0);
        QCOMPARE(named(fees(w), "Text4")->text(), QStringLiteral("0101 商业管理部"));
        QVERIFY(!named<QTreeWidget>(fees(w), "departmentTree")->isVisible());
        // The picked department is stored by its code; one typed by hand by its first word.
        const QVariant account = holdingList(w)->TextMatrix(1, 6);
        const auto departmentOfRate = [&](int rate) {
            return Db::shared().scalar(QStringLiteral("SELECT 收费部门 FROM WYDJ WHERE ZH_ID = ? AND JE = ?"), {account, rate}).toString();
        };
        fees(w)->toggleAdd();
        named<QComboBox>(fees(w), "Combo3")->setCurrentIndex(0);
        named(fees(w), "Text3")->setText(QStringLiteral("3"));
        named(fees(w), "Text5")->setText(QStringLiteral("2025-03-01"));
        fees(w)->save();
        QCOMPARE(departmentOfRate(3), QStringLiteral("0101"));
        // The standard opened again, its department typed over: stored by the typed code.
        for (int r = 1; r < feeList(w)->Rows(); ++r) {
            feeList(w)->setRow(r);
            fees(w)->lineClicked();
            if (Decimal::fromText(named(fees(w), "Text3")->text()) == Decimal(3)) break;
        }
        QCOMPARE(Decimal::fromText(named(fees(w), "Text3")->text()), Decimal(3));
        named(fees(w), "Text4")->clear();
        QTest::keyClicks(named(fees(w), "Text4"), QStringLiteral("0102 B"));
        fees(w)->save();
        QCOMPARE(departmentOfRate(3), QStringLiteral("0102"));
        fees(w)->leave();
        QVERIFY(ownerList(w)->isEnabled());
    }

    // A new owner without a number or a name is refused with the box it needs, and
    // nothing is listed or stored.
    void newOwnerNeedsNumberAndName_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("no number") << QString() << QStringLiteral("孙某") << QStringLiteral("请输入业主编号！");
        QTest::newRow("no name") << QStringLiteral("C-09001") << QString() << QStringLiteral("请输入业主名称！");
    }
    void newOwnerNeedsNumberAndName()
    {
        QFETCH(QString, number);
        QFETCH(QString, name);
        QFETCH(QString, message);
        MessageRecorder rec;
        Frm业主信息 w;
        w.show();
        officeBox(w)->setCurrentIndex(0);
        w.officeChosen();
        const int rows = ownerList(w)->Rows();
        const int stored = Db::shared().scalar(QStringLiteral("SELECT COUNT(*) FROM 业主信息")).toInt();
        w.addOwner();
        autoNumberTick(w)->click(); // typed number
        QVERIFY(ownerBox(w, 0)->text().isEmpty());
        ownerBox(w, 0)->setText(number);
        ownerBox(w, 1)->setText(name);
        w.saveOwner();
        QCOMPARE(rec.last(), message);
        QVERIFY(editPanel(w)->isVisible());
        QCOMPARE(ownerList(w)->Rows(), rows);
        QCOMPARE(Db::shared().scalar(QStringLiteral("SELECT COUNT(*) FROM 业主信息")).toInt(), stored);
    }
};

QTEST_MAIN(TestOwnerScreen)
#include "tst_ownerscreen.moc"
