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
        w.actionBar->officeChoice->setCurrentIndex(0);
        w.officeChosen();
        QCOMPARE(w.listPanel->grid->Rows(), 3);
        QVERIFY(w.holdingsPanel->unitPickerTree->topLevelItemCount() > 0);

        // A new owner right after another was edited: the number box follows the tick,
        // not the edited owner's number.
        w.listPanel->grid->setRow(1);
        w.rowClick();
        w.editOwner();
        QVERIFY(w.editPanel->boxes[0]->isReadOnly());
        w.closeEdit();
        w.editPanel->autoNumber->setChecked(false);
        w.addOwner();
        QVERIFY(w.editPanel->boxes[0]->text().isEmpty());
        QVERIFY(!w.editPanel->boxes[0]->isReadOnly());
        w.closeEdit();
        w.editPanel->autoNumber->setChecked(true);

        // A new owner with an automatic number.
        w.addOwner();
        w.editPanel->boxes[1]->setText(QStringLiteral("钱多多"));
        w.editPanel->boxes[3]->setText(QStringLiteral("钱先生"));
        w.saveOwner();
        const int row = w.listPanel->grid->Rows() - 1;
        QCOMPARE(w.listPanel->grid->TextMatrix(row, 1), QStringLiteral("C-00003"));
        QVERIFY(!w.editPanel->isVisible());

        // Holdings: the panel opens in add mode for an owner without holdings.
        w.listPanel->grid->setRow(row);
        w.rowClick();
        w.showHoldings();
        QVERIFY(w.holdingsPanel->isVisible());
        QCOMPARE(w.holdingsPanel->addButton->text(), QStringLiteral("取消新增"));
        QTreeWidgetItem* unit = w.holdingsPanel->unitPickerTree->topLevelItem(0)->child(0);
        w.holdingsPanel->chooseUnit(unit);
        QCOMPARE(w.holdingsPanel->boxes[1]->text(), unit->text(0));
        QVERIFY(!w.holdingsPanel->boxes[2]->text().isEmpty());
        w.holdingsPanel->boxes[3]->setText(QStringLiteral("2024-05-01"));
        QCOMPARE(w.holdingsPanel->boxes[7]->text(), QStringLiteral("2024-05-01")); // copied into the start of charging
        w.holdingsPanel->save();
        QCOMPARE(w.holdingsPanel->list->Rows(), 2);
        QVERIFY(!w.listPanel->grid->TextMatrix(row, 6).isEmpty());
        w.grab().save(QDir::temp().filePath(QStringLiteral("corvanta_owner_holdings.png")));

        // Choosing the same unit again is refused in the message line.
        w.holdingsPanel->toggleAdd();
        w.holdingsPanel->chooseUnit(unit);
        QCOMPARE(w.holdingsPanel->message->text(), QStringLiteral("已经在列表中"));

        // Fee standards of the account.
        w.holdingsPanel->list->setRow(1);
        w.holdingsPanel->loadHolding();
        QVERIFY(w.holdingsPanel->feesButton->isEnabled());
        w.openFees();
        QVERIFY(w.feePanel->isVisible());
        QCOMPARE(w.feePanel->addButton->text(), QStringLiteral("取消新增"));
        w.feePanel->itemChoice->setCurrentIndex(1);
        w.feePanel->rateBox->setText(QStringLiteral("abc"));
        w.feePanel->startText->setText(QStringLiteral("2024-06-01"));
        w.feePanel->save();
        QCOMPARE(rec.last(), QStringLiteral("收费标准必须是数字，请重新输入！"));
        // A negative rate is refused before anything is asked or written.
        w.feePanel->rateBox->setText(QStringLiteral("-10"));
        w.feePanel->save();
        QCOMPARE(rec.last(), QStringLiteral("收费标准不能小于零，请重新输入！"));
        QCOMPARE(w.feePanel->standards->Rows(), 1);
        w.feePanel->rateBox->setText(QStringLiteral("12.50"));
        w.feePanel->save();
        QCOMPARE(w.feePanel->standards->Rows(), 2);
        QCOMPARE(w.feePanel->standards->TextMatrix(1, 1), QStringLiteral("02 物业管理费"));
        QCOMPARE(w.feePanel->standards->TextMatrix(1, 2), QStringLiteral("12.5"));
        // A second open standard of the same item would overlap.
        w.feePanel->toggleAdd();
        w.feePanel->itemChoice->setCurrentIndex(1);
        w.feePanel->rateBox->setText(QStringLiteral("15"));
        w.feePanel->startText->setText(QStringLiteral("2025-01-01"));
        w.feePanel->save();
        QCOMPARE(rec.last(), QStringLiteral("该收费项目在这段时间内已有收费标准，时间不能重叠！"));
        QCOMPARE(w.feePanel->standards->Rows(), 2);
        // Ending the first standard makes room for the new rate; deleting the fee item
        // then takes both of its lines and rows.
        w.feePanel->standards->setRow(1);
        w.feePanel->lineClicked();
        w.feePanel->endText->setText(QStringLiteral("2025-01-01"));
        w.feePanel->save();
        w.feePanel->toggleAdd();
        w.feePanel->itemChoice->setCurrentIndex(1);
        w.feePanel->rateBox->setText(QStringLiteral("15"));
        w.feePanel->startText->setText(QStringLiteral("2025-01-01"));
        w.feePanel->save();
        QCOMPARE(w.feePanel->standards->Rows(), 3);
        w.feePanel->standards->setRow(2);
        w.feePanel->lineClicked();
        w.feePanel->remove();
        QCOMPARE(rec.last(), QStringLiteral("确认要删除02 物业管理费收费项目？"));
        QCOMPARE(w.feePanel->standards->Rows(), 1);
        QVERIFY(!w.feePanel->deleteButton->isEnabled());
        QCOMPARE(
            Db::shared().scalar(QStringLiteral("SELECT COUNT(*) FROM WYDJ WHERE ZH_ID = ?"), {w.holdingsPanel->list->TextMatrix(1, 6)}).toInt(), 0);
        w.feePanel->toggleAdd();
        w.feePanel->itemChoice->setCurrentIndex(1);
        w.feePanel->rateBox->setText(QStringLiteral("12.50"));
        w.feePanel->startText->setText(QStringLiteral("2024-06-01"));
        w.feePanel->save();
        QCOMPARE(w.feePanel->standards->Rows(), 2);
        w.grab().save(QDir::temp().filePath(QStringLiteral("corvanta_owner_fees.png")));
        // The charging department comes from the department picker.
        w.feePanel->departmentButton->click();
        QVERIFY(w.feePanel->departmentTree->isVisible());
        QCOMPARE(w.feePanel->departmentTree->topLevelItemCount(), 1);
        w.grab().save(QDir::temp().filePath(QStringLiteral("corvanta_owner_departments.png")));
        QTreeWidgetItem* dept = w.feePanel->departmentTree->topLevelItem(0);
        emit w.feePanel->departmentTree->itemClicked(dept, 0);
        QCOMPARE(w.feePanel->departmentBox->text(), QStringLiteral("0101 商业管理部"));
        QVERIFY(!w.feePanel->departmentTree->isVisible());
        // The picked department is stored by its code; one typed by hand by its first word.
        const QVariant account = w.holdingsPanel->list->TextMatrix(1, 6);
        const auto departmentOfRate = [&](int rate) {
            return Db::shared().scalar(QStringLiteral("SELECT 收费部门 FROM WYDJ WHERE ZH_ID = ? AND JE = ?"), {account, rate}).toString();
        };
        w.feePanel->toggleAdd();
        w.feePanel->itemChoice->setCurrentIndex(0);
        w.feePanel->rateBox->setText(QStringLiteral("3"));
        w.feePanel->startText->setText(QStringLiteral("2025-03-01"));
        w.feePanel->save();
        QCOMPARE(departmentOfRate(3), QStringLiteral("0101"));
        // The standard opened again, its department typed over: stored by the typed code.
        for (int r = 1; r < w.feePanel->standards->Rows(); ++r) {
            w.feePanel->standards->setRow(r);
            w.feePanel->lineClicked();
            if (Decimal::fromText(w.feePanel->rateBox->text()) == Decimal(3)) break;
        }
        QCOMPARE(Decimal::fromText(w.feePanel->rateBox->text()), Decimal(3));
        w.feePanel->departmentBox->clear();
        QTest::keyClicks(w.feePanel->departmentBox, QStringLiteral("0102 B"));
        w.feePanel->save();
        QCOMPARE(departmentOfRate(3), QStringLiteral("0102"));
        w.feePanel->leave();
        QVERIFY(w.listPanel->grid->isEnabled());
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
        w.actionBar->officeChoice->setCurrentIndex(0);
        w.officeChosen();
        const int rows = w.listPanel->grid->Rows();
        const int stored = Db::shared().scalar(QStringLiteral("SELECT COUNT(*) FROM 业主信息")).toInt();
        w.addOwner();
        w.editPanel->autoNumber->click(); // typed number
        QVERIFY(w.editPanel->boxes[0]->text().isEmpty());
        w.editPanel->boxes[0]->setText(number);
        w.editPanel->boxes[1]->setText(name);
        w.saveOwner();
        QCOMPARE(rec.last(), message);
        QVERIFY(w.editPanel->isVisible());
        QCOMPARE(w.listPanel->grid->Rows(), rows);
        QCOMPARE(Db::shared().scalar(QStringLiteral("SELECT COUNT(*) FROM 业主信息")).toInt(), stored);
    }
};

QTEST_MAIN(TestOwnerScreen)
#include "tst_ownerscreen.moc"
