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
    return ui::control<QLineEdit>(&w, QStringLiteral("Text1_%1").arg(i));
}
QPushButton* attributeButton(const QWidget& w, const char* name)
{
    return ui::control<QPushButton>(&w, QString::fromLatin1(name));
}

} // namespace

// The customer screen driven as a leasing user would: office, list, new, edit,
// search and rename; screenshots go to the temp folder for a look.
class TestCustomerScreen : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

    static int rowOf(Grid* g, const QString& number)
    {
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, 1) == number) return r;
        return -1;
    }
    static void chooseOffice(frm客户信息& w, const QString& code)
    {
        for (int i = 0; i < w.actionBar->officeChoice->count(); ++i)
            if (w.actionBar->officeChoice->itemText(i).startsWith(code + QLatin1Char(' '))) w.actionBar->officeChoice->setCurrentIndex(i);
        w.officeChosen();
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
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
        QVERIFY(w.actionBar->officeChoice->count() >= 3); // the department is linked to the three commercial offices
        QVERIFY(!w.actionBar->addButton->isEnabled());
        chooseOffice(w, QStringLiteral("32"));
        QVERIFY(w.actionBar->addButton->isEnabled());
        QCOMPARE(w.listPanel->grid->Rows(), 5);
        QCOMPARE(w.listPanel->grid->TextMatrix(1, 1), QStringLiteral("KH-000001"));
        QCOMPARE(w.listPanel->grid->CellBackColor(2, 1), QColor(224, 224, 224));
        w.grab().save(QDir::temp().filePath(QStringLiteral("corvanta_customers_list.png")));

        // New company with an automatic number.
        w.addCustomer();
        QVERIFY(w.detailsPanel->isVisible());
        QVERIFY(!w.actionBar->toolStrip->isEnabled());
        QVERIFY(!w.listPanel->grid->isEnabled() && !w.actionBar->officeChoice->isEnabled());
        // Wholly inside the list at both window sizes.
        for (const QSize size : {QSize(1024, 768), QSize(1920, 1080)}) {
            w.resize(size);
            QCoreApplication::processEvents();
            const QRect area = w.detailsPanel->parentWidget()->rect();
            QVERIFY(area.contains(w.detailsPanel->geometry()));
            w.grab().save(QDir::temp().filePath(QStringLiteral("corvanta_customers_new_%1.png").arg(size.width())));
        }
        w.resize(1280, 760);
        QCoreApplication::processEvents();
        QCOMPARE(w.detailsPanel->companyNo->text(), customers::kAutoPlaceholder);
        w.saveCustomer();
        QCOMPARE(rec.last(), QStringLiteral("单位名称不能为空,请填写单位名称！"));
        w.detailsPanel->companyName->setText(QStringLiteral("新开张商贸有限公司"));
        w.detailsPanel->englishName->setText(QStringLiteral("Xinkaizhang Trading"));
        w.detailsPanel->companyContact->setText(QStringLiteral("周一"));
        w.detailsPanel->signName->setText(QStringLiteral("新开张"));
        w.detailsPanel->companyAttribute->setCurrentIndex(1);
        w.grab().save(QDir::temp().filePath(QStringLiteral("corvanta_customers_new.png")));
        w.saveCustomer();
        QCOMPARE(rec.last(), QStringLiteral("新增商户信息保存成功！"));
        QVERIFY(!w.detailsPanel->isVisible());
        QVERIFY(w.listPanel->grid->isEnabled() && w.actionBar->officeChoice->isEnabled() && w.actionBar->toolStrip->isEnabled());
        const int row = w.listPanel->grid->Rows() - 1;
        const QString number = w.listPanel->grid->TextMatrix(row, 1);
        QCOMPARE(number, QStringLiteral("KH%1-000009").arg(QDate::currentDate().year())); // after the demo's eight merchants
        QCOMPARE(w.listPanel->grid->TextMatrix(row, 5), QStringLiteral("周一"));
        QCOMPARE(w.listPanel->grid->TextMatrix(row, 10), QStringLiteral("S-0001"));
        // The row shows the shop-sign name it stored, as the list read again would.
        QCOMPARE(w.listPanel->grid->TextMatrix(row, 3), QStringLiteral("新开张"));

        // Search by name finds and paints it; by identity number finds the individual.
        w.actionBar->searchBy->setCurrentIndex(0);
        w.actionBar->searchText->setText(QStringLiteral("新开张"));
        w.search();
        QCOMPARE(w.listPanel->grid->Row(), row);
        QCOMPARE(w.listPanel->grid->CellBackColor(row, 1), QColor(128, 128, 255));
        QVERIFY(w.actionBar->editButton->isEnabled());
        w.actionBar->searchText->setText(QStringLiteral("没有这个商户"));
        w.search();
        QCOMPARE(rec.last(), QStringLiteral("未找到您要查询的客户信息！"));

        // Edit: the name box does not rename, the contact is saved and shown.
        w.listPanel->grid->setRow(row);
        w.listDoubleClicked();
        QCOMPARE(w.detailsPanel->companyName->text(), QStringLiteral("新开张商贸有限公司"));
        QCOMPARE(w.detailsPanel->companyAttribute->currentIndex(), 1);
        QVERIFY(!w.detailsPanel->autoNumber->isEnabled());
        w.detailsPanel->companyName->setText(QStringLiteral("不应保存的名称"));
        w.detailsPanel->companyContact->setText(QStringLiteral("周二"));
        w.detailsPanel->signName->setText(QStringLiteral("新开张二店"));
        w.detailsPanel->companyAttribute->setCurrentIndex(0);
        w.saveCustomer();
        QCOMPARE(rec.last(), QStringLiteral("商户信息修改保存成功！"));
        QCOMPARE(w.listPanel->grid->TextMatrix(row, 5), QStringLiteral("周二"));
        QCOMPARE(w.listPanel->grid->TextMatrix(row, 3), QStringLiteral("新开张二店"));
        QCOMPARE(w.listPanel->grid->TextMatrix(row, 10), QString());
        auto stored = customers::loadCustomer(Db::shared(), w.listPanel->grid->TextMatrix(row, 11).toLongLong());
        QCOMPARE(stored->name, QStringLiteral("新开张商贸有限公司"));
        QVERIFY(stored->attribute.isEmpty());
    }

    void individualEditKeepsStoredCompanyColumnsInRow()
    {
        // A customer renamed from a company into an individual keeps its company
        // columns; saving it as an individual writes none of them, and its row says so.
        Db& db = Db::shared();
        db.execute(QStringLiteral("INSERT INTO 客户信息 (客户编号, 客户类别, 区域, 客户名称, 联系人, 联系电话, 税号, 账号, 合同) "
                                  "VALUES ('P-KEEP', '个人', '32', '原公司转个人', '老王', '111', 'TAX-9', 'BANK-9', 0)"));
        MessageRecorder rec;
        frm客户信息 w;
        w.show();
        chooseOffice(w, QStringLiteral("32"));
        const int row = rowOf(w.listPanel->grid, QStringLiteral("P-KEEP"));
        QVERIFY(row > 0);
        w.listPanel->grid->setRow(row);
        w.listDoubleClicked();
        QVERIFY(!w.detailsPanel->companyChosen());
        w.detailsPanel->personPhone->setText(QStringLiteral("222"));
        w.saveCustomer();
        QCOMPARE(rec.last(), QStringLiteral("商户信息修改保存成功！"));
        Grid* g = w.listPanel->grid;
        QCOMPARE(g->TextMatrix(row, 6), QStringLiteral("222"));
        QCOMPARE(g->TextMatrix(row, 5), QStringLiteral("老王"));
        QCOMPARE(g->TextMatrix(row, 7), QStringLiteral("TAX-9"));
        QCOMPARE(g->TextMatrix(row, 8), QStringLiteral("BANK-9"));
        const auto stored = customers::loadCustomer(db, g->RowData(row).toLongLong());
        QCOMPARE(stored->contact, QStringLiteral("老王"));
        db.execute(QStringLiteral("DELETE FROM 客户信息 WHERE 客户编号 = 'P-KEEP'"));
    }

    void renameThenSaveKeepsNewEnglishName()
    {
        MessageRecorder rec;
        frm客户信息 w;
        w.resize(1280, 760);
        w.show();
        chooseOffice(w, QStringLiteral("32"));
        const int row = rowOf(w.listPanel->grid, QStringLiteral("KH-000002"));
        QVERIFY(row > 0);
        Db::shared().execute(QStringLiteral("INSERT INTO 合同信息 (合同编号, 客户编号, 合同名称, 对方单位) VALUES "
                                            "('HT-A', 'KH-000002', '一号铺租赁合同', '蓝湾服饰贸易有限公司'), "
                                            "('HT-B', 'KH-000002', '二号铺租赁合同', '蓝湾服饰贸易有限公司')"));
        Db::shared().execute(
            QStringLiteral("INSERT INTO 车位申请登记表 (客户编号, 车主姓名) VALUES ('KH-000002', '蓝湾服饰贸易有限公司')"));
        w.listPanel->grid->setRow(row);
        w.listDoubleClicked();
        w.detailsPanel->englishName->setText(QStringLiteral("Old English"));
        w.saveCustomer();
        w.listPanel->grid->setRow(row);
        w.editCustomer();

        w.openRename();
        QVERIFY(w.detailsPanel->renameFrame->isVisible());
        QVERIFY(w.detailsPanel->renameFrame->save->isVisible());
        QCOMPARE(w.detailsPanel->renameFrame->oldName->text(), QStringLiteral("蓝湾服饰贸易有限公司"));
        QCOMPARE(w.detailsPanel->renameFrame->contracts->Rows(), 3);
        w.detailsPanel->renameFrame->newName->setText(QStringLiteral("蓝湾时尚集团有限公司"));
        w.detailsPanel->renameFrame->newEnglish->setText(QStringLiteral("Blue Bay Fashion"));
        w.detailsPanel->renameFrame->date->setText(QStringLiteral("2025-03-01"));
        w.detailsPanel->renameFrame->category->setCurrentIndex(0);
        w.grab().save(QDir::temp().filePath(QStringLiteral("corvanta_customers_rename.png")));
        w.detailsPanel->renameFrame->changeContractTenants();
        QCOMPARE(rec.last(), QStringLiteral("客户信息变更不成功或尚未进行变更处理！"));
        w.detailsPanel->renameFrame->saveClicked();
        QCOMPARE(rec.last(), QStringLiteral("更名保存成功！"));
        // "保存" stays shown; a second press records the change once more.
        w.detailsPanel->renameFrame->saveClicked();
        QCOMPARE(Db::shared().scalar(QStringLiteral("SELECT COUNT(*) FROM 客户信息变更")).toInt(), 2);
        QCOMPARE(w.listPanel->grid->TextMatrix(row, 2), QStringLiteral("蓝湾时尚集团有限公司"));

        w.detailsPanel->renameFrame->toggleContract(2);
        w.detailsPanel->renameFrame->changeContractTenants();
        QCOMPARE(rec.last(), QStringLiteral("合同信息中的承租方名称变更成功！"));
        QCOMPARE(Db::shared().scalar(QStringLiteral("SELECT 对方单位 FROM 合同信息 WHERE 合同编号 = 'HT-B'")).toString(),
                 QStringLiteral("蓝湾时尚集团有限公司"));
        QCOMPARE(Db::shared().scalar(QStringLiteral("SELECT 对方单位 FROM 合同信息 WHERE 合同编号 = 'HT-A'")).toString(),
                 QStringLiteral("蓝湾服饰贸易有限公司"));
        w.detailsPanel->renameFrame->changeParkingCustomers();
        QCOMPARE(Db::shared().scalar(QStringLiteral("SELECT 车主姓名 FROM 车位申请登记表 WHERE 客户编号 = 'KH-000002'")).toString(),
                 QStringLiteral("蓝湾时尚集团有限公司"));

        // Leaving the rename and saving the record keeps the new English name.
        w.leaveRename();
        QCOMPARE(w.detailsPanel->englishName->text(), QStringLiteral("Blue Bay Fashion"));
        w.saveCustomer();
        QCOMPARE(Db::shared().scalar(QStringLiteral("SELECT 客户名称_Eng FROM 客户信息 WHERE 客户编号 = 'KH-000002'")).toString(),
                 QStringLiteral("Blue Bay Fashion"));

        // Opening the frame again shows the last change and offers "再次更名".
        w.listPanel->grid->setRow(row);
        w.editCustomer();
        w.openRename();
        QVERIFY(w.detailsPanel->renameFrame->again->isVisible());
        QVERIFY(!w.detailsPanel->renameFrame->save->isVisible());
        QCOMPARE(w.detailsPanel->renameFrame->newName->text(), QStringLiteral("蓝湾时尚集团有限公司"));
        w.detailsPanel->renameFrame->renameAgain();
        QCOMPARE(w.detailsPanel->renameFrame->oldName->text(), QStringLiteral("蓝湾时尚集团有限公司"));
        QVERIFY(w.detailsPanel->renameFrame->newName->text().isEmpty());
    }

    void deleteRefusedForCustomerWithContracts()
    {
        MessageRecorder rec;
        frm客户信息 w;
        w.show();
        chooseOffice(w, QStringLiteral("32"));
        Db::shared().execute(QStringLiteral("INSERT INTO 合同信息 (合同编号, 客户编号) VALUES ('HT-D', 'KH-000004')"));
        const int rows = w.listPanel->grid->Rows();
        w.listPanel->grid->setRow(rowOf(w.listPanel->grid, QStringLiteral("KH-000004")));
        w.removeCustomer();
        QCOMPARE(rec.texts().first(), QStringLiteral("确定要删除 KH-000004 的客户信息吗？"));
        QCOMPARE(rec.last(), QStringLiteral("该商户还有合同，不能删除！"));
        QCOMPARE(w.listPanel->grid->Rows(), rows);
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
        const QList<QLineEdit*> numbers{w.detailsPanel->companyNo, w.detailsPanel->personNo};
        w.detailsPanel->autoNumber->click();
        for (QLineEdit* box : numbers) QVERIFY(box->text().isEmpty() && !box->isReadOnly());
        w.detailsPanel->autoNumber->click();
        for (QLineEdit* box : numbers) QVERIFY(box->text() == customers::kAutoPlaceholder && box->isReadOnly());
        w.detailsPanel->autoNumber->click();
        w.detailsPanel->companyNo->setText(QStringLiteral("KH-TYPED1"));
        w.detailsPanel->companyName->setText(QStringLiteral("自编号商贸有限公司"));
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
        QCOMPARE(attributeButton(w, "Command1")->text(), QStringLiteral("取消")); // opens ready for a new entry
        w.saveClicked();
        QCOMPARE(rec.last(), QStringLiteral("请输入属性"));
        attributeBox(w, 1)->setText(QStringLiteral("长期 自营"));
        w.saveClicked();
        QCOMPARE(rec.last(), QStringLiteral("请选择颜色"));
        w.chooseColour(3);
        w.saveClicked();
        QCOMPARE(attributeTree(w)->topLevelItemCount(), before + 1);
        QCOMPARE(attributeBox(w, 0)->text(), QStringLiteral("S-%1").arg(before + 1, 4, 10, QLatin1Char('0')));
        QCOMPARE(attributeButton(w, "Command1")->text(), QStringLiteral("新增"));
        w.attributeClicked(attributeTree(w)->topLevelItem(before));
        QCOMPARE(attributeBox(w, 1)->text(), QStringLiteral("长期 自营"));
        w.grab().save(QDir::temp().filePath(QStringLiteral("corvanta_attributes.png")));
    }
};

QTEST_MAIN(TestCustomerScreen)
#include "tst_customerscreen.moc"
