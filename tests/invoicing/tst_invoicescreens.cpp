// The invoicing items screen and the statistics screen as a user works them:
// cell editing with its key rules, the save, the numbering, folders and account
// panels; conditions, run, payer filter and export of the statistics.
#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

#include "collection/frontdesk.h"
#include "collection/invoicewindows.h"
#include "collection/receiptpanel.h"
#include "common/db.h"
#include "common/module.h"
#include "common/fields.h"
#include "common/frmtoexcel.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/overlaypanel.h"
#include "common/session.h"
#include "common/settings.h"
#include "invoicing/frm开票数据统计.h"
#include "invoicing/frm开票项目设置.h"
#include "invoicing/frm增值税发票打印.h"
#include "invoicing/invoiceitems.h"
#include "invoicing/invoicing_module.h"
#include "support/testdb.h"

namespace {

Db& db()
{
    return Db::shared();
}

QString S(const char* s)
{
    return QString::fromUtf8(s);
}

void shoot(QWidget& w, const QSize& size, const QString& name)
{
    w.resize(size);
    w.show();
    QCoreApplication::processEvents();
    const QString dir = qEnvironmentVariable("CORVANTA_SCREENSHOTS");
    if (!dir.isEmpty()) w.grab().save(QDir(dir).filePath(QStringLiteral("%1_%2x%3.png").arg(name).arg(size.width()).arg(size.height())));
}

} // namespace

class TestInvoiceScreens : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        Session s;
        s.CurrentUserNo = S("admin");
        s.CurrentUserName = S("管理员");
        s.CurrentDeptNo = S("0101");
        s.CurrentDeptName = S("商业管理部");
        s.CurrentPostName = S("经理");
        Session::current() = s;
        AppContext::current().HasSpecialReview = true;
    }

    // The area registers its screens and installs the invoice-file window; the front
    // desk's "开票项目设置" opens the items screen by name and then re-reads the items.
    void frontDeskOpensTheItemsScreen()
    {
        ScreenRegistry screens;
        invoicingModule().screens(screens);
        QVERIFY(screens.has(S("frm开票项目设置")) && screens.has(S("frm开票数据统计")));
        QVERIFY(dynamic_cast<invoicing::FileInvoiceWindow*>(collection::makeInvoiceFileWindow().get()));
        ScreenRegistry::setProgram(&screens);
        collection::FrontDeskState state;
        collection::ReceiptPanel panel(state, nullptr);
        bool reread = false;
        panel.invoicingItems = [&] { reread = true; };
        QString opened;
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            opened = modal ? modal->objectName() : QString();
            if (auto* d = qobject_cast<QDialog*>(modal)) d->accept();
        });
        panel.m_invoicingItems->click();
        ScreenRegistry::setProgram(nullptr);
        QCOMPARE(opened, S("frm开票项目设置"));
        QVERIFY(reread);
    }

    void itemsEditedAndSaved()
    {
        MessageRecorder rec;
        frm开票项目设置 w;
        w.resize(1000, 600);
        w.show();
        QVERIFY(!w.Command1->isEnabled() && !w.Label2[0]->isEnabled());
        QCOMPARE(w.MSFlexGrid1->Rows(), 9); // the two fit-out items included
        QCOMPARE(w.Combo1->count(), 3);
        w.Combo1->setCurrentIndex(1); // 33, no rows yet
        w.Combo1_Click();
        QVERIFY(w.Command1->isEnabled() && w.Label2[0]->isEnabled());
        QCOMPARE(w.List1->count(), 2);

        w.MSFlexGrid1_Click(2, 4);
        QVERIFY(w.Text1->isVisible());
        QTest::keyClicks(w.Text1, S("30a4.0"));
        QCOMPARE(w.Text1->text(), S("3040"));
        QTest::keyClick(w.Text1, Qt::Key_Return);
        QVERIFY(!w.Label2[0]->isEnabled());
        QCOMPARE(w.MSFlexGrid1->TextMatrix(2, 4), S("3040"));
        // The goods name proposes the fee item's name.
        QCOMPARE(w.Text1->text(), S("物业管理费"));
        QTest::keyClick(w.Text1, Qt::Key_Return);
        QTest::keyClicks(w.Text1, S("6..5x"));
        QCOMPARE(w.Text1->text(), S("6.5"));
        QTest::keyClick(w.Text1, Qt::Key_Return);
        QVERIFY(!w.Text1->isVisible());

        // A goods code without a rate on row 4 is refused with its row.
        w.MSFlexGrid1->setTextMatrix(4, 4, S("11"));
        w.Command1_Click();
        QCOMPARE(rec.last(), S("第4行，数据不完整，请核对"));
        QCOMPARE(db().scalar(S("SELECT COUNT(*) FROM 税控盘收费项目设置 WHERE 管理处 = '33'")).toInt(), 0);
        w.MSFlexGrid1->setTextMatrix(4, 4, QString());
        w.Command1_Click();
        QCOMPARE(db().scalar(S("SELECT SKDH FROM 税控盘收费项目设置 WHERE 管理处 = '33' AND DH = '02'")).toString(), S("3040"));
        QVERIFY(!w.MSFlexGrid1->TextMatrix(2, 7).isEmpty());
        QVERIFY(w.Label2[0]->isEnabled());

        // Applied to office 34.
        w.Label2_Click(0);
        QVERIFY(w.Picture1->isVisible() && !w.MSFlexGrid1->isEnabled());
        w.Command4_Click();
        QCOMPARE(rec.last(), S("您没有选择要应用的项目，请选择项目后再应用"));
        w.List1->item(1)->setSelected(true);
        w.Command4_Click();
        QCOMPARE(rec.last(), S("应用到其他项目完成！"));
        QVERIFY(!w.Picture1->isVisible() && w.MSFlexGrid1->isEnabled());
        QCOMPARE(db().scalar(S("SELECT SKXM FROM 税控盘收费项目设置 WHERE 管理处 = '34' AND DH = '02'")).toString(), S("物业管理费"));
    }

    void accountPickerFindsTheCellsAccount()
    {
        frm开票项目设置 w;
        w.resize(1000, 600);
        w.show();
        w.Combo1->setCurrentIndex(0);
        w.Combo1_Click();
        w.MSFlexGrid1_Click(1, 3);
        QVERIFY(w.Command3->isVisible() && w.Text1->isReadOnly());
        w.Command3_Click();
        QVERIFY(w.Picture5->isVisible());
        QCOMPARE(w.TreeView1->currentItem()->text(0), w.MSFlexGrid1->TextMatrix(1, 3));
        const QList<QTreeWidgetItem*> hit = w.TreeView1->findItems(S("5101 主营业务收入"), Qt::MatchExactly | Qt::MatchRecursive);
        QCOMPARE(hit.size(), 1);
        emit w.TreeView1->itemClicked(hit.first(), 0);
        w.Command11_Click();
        QCOMPARE(w.MSFlexGrid1->TextMatrix(1, 3), S("5101 主营业务收入"));
        QVERIFY(!w.Picture5->isVisible());
        shoot(w, QSize(1000, 600), S("frm开票项目设置_科目"));
    }

    void numberingAndFoldersPanels()
    {
        MessageRecorder rec;
        frm开票项目设置 w;
        w.show();
        w.Combo1->setCurrentIndex(2); // 34: no numbering yet
        w.Combo1_Click();
        w.Label2_Click(2);
        QVERIFY(w.Picture4->isVisible());
        QCOMPARE(w.Text5[0]->text(), S("888"));
        QCOMPARE(w.Text5[1]->text(), S("1"));
        QCOMPARE(w.Label1_11->text(), S("【说明】导出文件的编号将从88800000001开始"));
        w.Text5[0]->clear();
        QTest::keyClicks(w.Text5[0], S("0x7"));
        QCOMPARE(w.Text5[0]->text(), S("7"));
        QTest::keyClicks(w.Text5[0], S("00"));
        QCOMPARE(w.Text5[0]->text(), S("700"));
        w.Command10_Click();
        QVERIFY(!w.Picture4->isVisible());
        QCOMPARE(db().scalar(S("SELECT 编号字 FROM 设置管理处 WHERE GYD_DH = '34'")).toString(), S("700"));
        // Another office's prefix is refused.
        w.Label2_Click(2);
        w.Text5[0]->setText(S("888"));
        w.Command10_Click();
        QCOMPARE(rec.last(), S("[888]已经被其他项目使用，请设置另外的编号字"));
        QVERIFY(w.Picture4->isVisible());

        w.Label2_Click(1);
        QVERIFY(w.Picture2->isVisible() && !w.Picture4->isVisible());
        const QString base = AppSettings::dataFolder();
        w.Command6_Click(0);
        QVERIFY(w.Picture3->isVisible());
        QCOMPARE(w.Label3->text(), S("导出文件目录"));
        w.setPickerPath(base);
        w.Command9_Click();
        QVERIFY(QFileInfo(QDir(base).filePath(S("新建文件夹"))).isDir());
        w.Text4->setText(S("导出"));
        w.Text4_Enter();
        QVERIFY(QFileInfo(QDir(base).filePath(S("导出"))).isDir());
        w.Command7_Click();
        QCOMPARE(QDir::fromNativeSeparators(w.Text2[0]->text()), QDir(base).filePath(S("导出")));
        w.Command6_Click(1);
        w.setPickerPath(QDir(base).filePath(S("导出")));
        w.Command7_Click();
        QCOMPARE(rec.last(), S("不能与其他两个目录中任何目录相同，请重新选择"));
        w.Picture3->close();
        // The program folder itself as the write-back folder: refused, nothing saved.
        w.Text2[1]->setText(base);
        w.Command5_Click();
        QVERIFY2(rec.last().contains(S("程序文件夹")), qPrintable(rec.last()));
        QVERIFY(w.Picture2->isVisible());
        QVERIFY(!QFileInfo::exists(QDir(base).filePath(S("商业街.Cfg"))));
        w.Text2[1]->setText(QDir(base).filePath(S("回写")));
        w.Text2[3]->setText(QDir(base).filePath(S("导出")));
        w.Command5_Click();
        QVERIFY(!w.Picture2->isVisible());
        QVERIFY(QFileInfo(QDir(base).filePath(S("回写"))).isDir());
        QStringList folders;
        QVERIFY(invoicing::readFolders(QDir(base).filePath(S("商业街.Cfg")), &folders));
        QCOMPARE(folders.value(1), QDir(base).filePath(S("回写")));
        w.Label2_Click(1);
        QCOMPARE(w.Text2[1]->text(), QDir(base).filePath(S("回写")));
        for (const QSize& size : {QSize(1024, 768), QSize(1920, 1080)}) shoot(w, size, S("frm开票项目设置_目录"));
        w.Label2_Click(2);
        shoot(w, QSize(1024, 768), S("frm开票项目设置_编号"));
    }

    void statisticsRunFilterAndExport()
    {
        MessageRecorder rec;
        frm开票数据统计 w;
        QCOMPARE(w.Combo1->count(), 3);
        QCOMPARE(w.Combo2->itemText(0), S("选择全部"));
        // Nothing chosen: nothing happens.
        w.统计开票明细();
        QVERIFY(rec.messages.isEmpty());
        w.Combo1->setCurrentIndex(0);
        w.统计开票明细();
        QCOMPARE(rec.last(), S("请选择收费项目!"));
        QCOMPARE(rec.messages.last().title, S("提示"));
        // Ticking a category ticks its items.
        QTreeWidgetItem* category = w.TreeView1->topLevelItem(0);
        category->setCheckState(0, Qt::Checked);
        QCOMPARE(category->child(0)->checkState(0), Qt::Checked);
        category->setCheckState(0, Qt::Unchecked);
        QCOMPARE(category->child(0)->checkState(0), Qt::Unchecked);
        w.Check2->click();
        w.统计开票明细();
        QCOMPARE(rec.last(), S("请选择票据类型!"));
        w.Check1->click();
        w.DTPicker1->setDate(QDate::currentDate().addDays(1));
        w.统计开票明细();
        QCOMPARE(rec.last(), S("收款日期起始日期不能大于终止日期，请重新选择！"));
        w.DTPicker1->setDate(QDate::currentDate().addDays(-7));
        w.统计开票明细();
        QVERIFY(w.isRunning());
        QTRY_VERIFY_WITH_TIMEOUT(!w.isRunning(), 30000);
        // The demo's four invoice lines, the exchanged one last, and the total.
        QCOMPARE(w.MSFlexGrid1->Rows(), 6);
        QCOMPARE(w.MSFlexGrid1->TextMatrix(4, 2), S("00000003(换票)"));
        QCOMPARE(w.MSFlexGrid1->TextMatrix(5, 6), S("14645.00"));

        w.openFilter();
        QVERIFY(w.Picture3->isVisibleTo(&w) && !w.Picture1->isVisibleTo(&w));
        w.Text1->setText(S(" 乐购 "));
        w.Command2_Click();
        QVERIFY(w.MSFlexGrid2->isVisibleTo(&w));
        QCOMPARE(w.MSFlexGrid2->Rows(), 4);
        QCOMPARE(w.MSFlexGrid2->TextMatrix(3, 6), S("1625.00"));
        for (const QSize& size : {QSize(1024, 768), QSize(1920, 1080)}) shoot(w, size, S("frm开票数据统计"));

        w.Command3_Click();
        frmToExcel* x = frmToExcel::shared();
        QCOMPARE(x->Tag, S("日期范围:") + QDate::currentDate().addDays(-7).toString(S("yyyy年MM月dd日")) + S("至") +
                             QDate::currentDate().toString(S("yyyy年MM月dd日")));
        QVERIFY(x->Grid == w.MSFlexGrid2);
        QCOMPARE(x->Text1[1]->text(), S("(乐购) 开票明细表"));
        QCOMPARE(x->Text1[2]->text(), S("乐购开票明细表"));
        w.Command4_Click();
        QVERIFY(!w.MSFlexGrid2->isVisibleTo(&w) && w.Picture1->isVisibleTo(&w));
        w.exportResult();
        QVERIFY(x->Grid == w.MSFlexGrid1);
        QCOMPARE(x->Text1[1]->text(), S("(购物中心一期) 开票明细表"));
        w.Label6_Click();
        QVERIFY(!w.Picture2->isVisibleTo(&w));
        QCOMPARE(w.Label6->text(), S("显\n示"));
        x->close();
    }

private:
    std::unique_ptr<TestDb> m_db;
};

QTEST_MAIN(TestInvoiceScreens)
#include "tst_invoicescreens.moc"
