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
#include "support/testdb.h"

// The owner screen as a leasing user works it: an owner, a unit taken into his
// holdings with its household account, and a fee standard on that account.
class TestOwnerScreen : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        Session& s = Session::current();
        s.CurrentUserNo = QStringLiteral("admin");
        s.CurrentUserName = QStringLiteral("管理员");
        s.CurrentDeptNo = QStringLiteral("0101");
        s.CurrentDeptName = QStringLiteral("商业管理部");
        s.CurrentPostName = QStringLiteral("经理");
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
        w.Combo1->setCurrentIndex(0);
        w.Combo1_Click();
        QCOMPARE(w.MSFlexGrid1->Rows(), 3);
        QVERIFY(w.TreeView1->topLevelItemCount() > 0);

        // A new owner with an automatic number.
        w.Command1_Click();
        w.Text1[1]->setText(QStringLiteral("钱多多"));
        w.Text1[3]->setText(QStringLiteral("钱先生"));
        w.Command8_Click();
        const int row = w.MSFlexGrid1->Rows() - 1;
        QCOMPARE(w.MSFlexGrid1->TextMatrix(row, 1), QStringLiteral("C-00003"));
        QVERIFY(!w.Picture4->isVisible());

        // Holdings: the panel opens in add mode for an owner without holdings.
        w.MSFlexGrid1->setRow(row);
        w.rowClick();
        w.Command6_Click();
        QVERIFY(w.Picture2->isVisible());
        QCOMPARE(w.Command10->text(), QStringLiteral("取消新增"));
        QTreeWidgetItem* unit = w.TreeView1->topLevelItem(0)->child(0);
        w.chooseUnit(unit);
        QCOMPARE(w.Text2[1]->text(), unit->text(0));
        QVERIFY(!w.Text2[2]->text().isEmpty());
        w.Text2[3]->setText(QStringLiteral("2024-05-01"));
        QCOMPARE(w.Text2[7]->text(), QStringLiteral("2024-05-01")); // copied into the start of charging
        w.Command11_Click();
        QCOMPARE(w.MSFlexGrid2->Rows(), 2);
        QVERIFY(!w.MSFlexGrid1->TextMatrix(row, 6).isEmpty());
        w.grab().save(QDir::temp().filePath(QStringLiteral("corvanta_owner_holdings.png")));

        // Choosing the same unit again is refused in the message line.
        w.Command10_Click();
        w.chooseUnit(unit);
        QCOMPARE(w.Message->text(), QStringLiteral("已经在列表中"));

        // Fee standards of the account.
        w.MSFlexGrid2->setRow(1);
        w.loadHolding();
        QVERIFY(w.Command7->isEnabled());
        w.Command7_Click();
        QVERIFY(w.Picture7->isVisible());
        QCOMPARE(w.Command16->text(), QStringLiteral("取消新增"));
        w.Combo3->setCurrentIndex(1);
        w.Text3->setText(QStringLiteral("abc"));
        w.Text5->setText(QStringLiteral("2024-06-01"));
        w.Command17_Click();
        QCOMPARE(rec.last(), QStringLiteral("收费标准必须是数字，请重新输入！"));
        w.Text3->setText(QStringLiteral("12.50"));
        w.Command17_Click();
        QCOMPARE(w.MSFlexGrid3->Rows(), 2);
        QCOMPARE(w.MSFlexGrid3->TextMatrix(1, 1), QStringLiteral("02 物业管理费"));
        QCOMPARE(w.MSFlexGrid3->TextMatrix(1, 2), QStringLiteral("12.5"));
        // A second open standard of the same item would overlap.
        w.Command16_Click();
        w.Combo3->setCurrentIndex(1);
        w.Text3->setText(QStringLiteral("15"));
        w.Text5->setText(QStringLiteral("2025-01-01"));
        w.Command17_Click();
        QCOMPARE(rec.last(), QStringLiteral("该收费项目在这段时间内已有收费标准，时间不能重叠！"));
        QCOMPARE(w.MSFlexGrid3->Rows(), 2);
        w.grab().save(QDir::temp().filePath(QStringLiteral("corvanta_owner_fees.png")));
        // The charging department comes from the department picker.
        w.Command13->click();
        QVERIFY(w.TreeView2->isVisible());
        QCOMPARE(w.TreeView2->topLevelItemCount(), 1);
        w.grab().save(QDir::temp().filePath(QStringLiteral("corvanta_owner_departments.png")));
        QTreeWidgetItem* dept = w.TreeView2->topLevelItem(0);
        emit w.TreeView2->itemClicked(dept, 0);
        QCOMPARE(w.Text4->text(), QStringLiteral("0101 商业管理部"));
        QVERIFY(!w.TreeView2->isVisible());
        w.Command19_Click();
        QVERIFY(w.MSFlexGrid1->isEnabled());
    }
};

QTEST_MAIN(TestOwnerScreen)
#include "tst_ownerscreen.moc"
