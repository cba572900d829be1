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
#include "invoicing/accountpickerpanel.h"
#include "invoicing/applytoofficespanel.h"
#include "invoicing/exportfolderspanel.h"
#include "invoicing/exportnumberingpanel.h"
#include "invoicing/folderpickerpanel.h"
#include "invoicing/frm开票项目设置.h"
#include "invoicing/invoiceitemseditor.h"
#include "invoicing/frm增值税发票打印.h"
#include "invoicing/invoiceitems.h"
#include "invoicing/invoicing_module.h"
#include "support/findcontrol.h"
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
        ui::control<QPushButton>(&panel, QStringLiteral("Command22"))->click();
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
        QVERIFY(!w.m_save->isEnabled() && !w.m_links[0]->isEnabled());
        QCOMPARE(w.m_items->grid->Rows(), 9); // the two fit-out items included
        QCOMPARE(w.m_office->count(), 3);
        w.m_office->setCurrentIndex(2); // 34, the street: no rows yet
        w.officeChosen();
        QVERIFY(w.m_save->isEnabled() && w.m_links[0]->isEnabled());
        QCOMPARE(w.m_applyPanel->targets->count(), 2);

        w.gridClicked(2, 4);
        QVERIFY(w.m_items->cellEditor->isVisible());
        QTest::keyClicks(w.m_items->cellEditor, S("30a4.0"));
        QCOMPARE(w.m_items->cellEditor->text(), S("3040"));
        QTest::keyClick(w.m_items->cellEditor, Qt::Key_Return);
        QVERIFY(!w.m_links[0]->isEnabled());
        QCOMPARE(w.m_items->grid->TextMatrix(2, 4), S("3040"));
        // The goods name proposes the fee item's name.
        QCOMPARE(w.m_items->cellEditor->text(), S("物业管理费"));
        QTest::keyClick(w.m_items->cellEditor, Qt::Key_Return);
        QTest::keyClicks(w.m_items->cellEditor, S("6..5x"));
        QCOMPARE(w.m_items->cellEditor->text(), S("6.5"));
        QTest::keyClick(w.m_items->cellEditor, Qt::Key_Return);
        QVERIFY(!w.m_items->cellEditor->isVisible());

        // A goods code without a rate on row 4 is refused with its row.
        w.gridClicked(4, 4);
        w.m_items->cellEditor->setText(S("11"));
        w.m_items->editorEntered();
        w.saveClicked();
        QCOMPARE(rec.last(), S("第4行，数据不完整，请核对"));
        QCOMPARE(db().scalar(S("SELECT COUNT(*) FROM 税控盘收费项目设置 WHERE 管理处 = '34'")).toInt(), 0);
        w.gridClicked(4, 4);
        w.m_items->cellEditor->clear();
        w.m_items->editorEntered();
        w.saveClicked();
        QCOMPARE(db().scalar(S("SELECT SKDH FROM 税控盘收费项目设置 WHERE 管理处 = '34' AND DH = '02'")).toString(), S("3040"));
        QVERIFY(!w.m_items->grid->TextMatrix(2, 7).isEmpty());
        QVERIFY(w.m_links[0]->isEnabled());

        // Applied to office 33 (the second of the others, 32 and 33).
        w.linkClicked(0);
        QVERIFY(w.m_applyPanel->isVisible() && !w.m_items->grid->isEnabled());
        w.m_applyPanel->applyClicked();
        QCOMPARE(rec.last(), S("您没有选择要应用的项目，请选择项目后再应用"));
        w.m_applyPanel->targets->item(1)->setSelected(true);
        w.m_applyPanel->applyClicked();
        QCOMPARE(rec.last(), S("应用到其他项目完成！"));
        QVERIFY(!w.m_applyPanel->isVisible() && w.m_items->grid->isEnabled());
        QCOMPARE(db().scalar(S("SELECT SKDH FROM 税控盘收费项目设置 WHERE 管理处 = '33' AND DH = '02'")).toString(), S("3040"));
    }

    void accountPickerFindsTheCellsAccount()
    {
        frm开票项目设置 w;
        w.resize(1000, 600);
        w.show();
        w.m_office->setCurrentIndex(0);
        w.officeChosen();
        w.gridClicked(1, 3);
        QVERIFY(w.m_items->accountPickerButton->isVisible() && w.m_items->cellEditor->isReadOnly());
        w.pickAccountClicked();
        QVERIFY(w.m_accountPanel->isVisible());
        QCOMPARE(w.m_accountPanel->accountTree->currentItem()->text(0), w.m_items->grid->TextMatrix(1, 3));
        const QList<QTreeWidgetItem*> hit = w.m_accountPanel->accountTree->findItems(S("5101 主营业务收入"), Qt::MatchExactly | Qt::MatchRecursive);
        QCOMPARE(hit.size(), 1);
        emit w.m_accountPanel->accountTree->itemClicked(hit.first(), 0);
        w.m_accountPanel->confirmButton->click();
        QCOMPARE(w.m_items->grid->TextMatrix(1, 3), S("5101 主营业务收入"));
        QVERIFY(!w.m_accountPanel->isVisible());
        shoot(w, QSize(1000, 600), S("frm开票项目设置_科目"));
    }

    void numberingAndFoldersPanels()
    {
        MessageRecorder rec;
        frm开票项目设置 w;
        w.show();
        w.m_office->setCurrentIndex(2); // 34: no numbering yet
        w.officeChosen();
        w.linkClicked(2);
        QVERIFY(w.m_numberingPanel->isVisible());
        QCOMPARE(w.m_numberingPanel->numbering[0]->text(), S("888"));
        QCOMPARE(w.m_numberingPanel->numbering[1]->text(), S("1"));
        QCOMPARE(w.m_numberingPanel->example->text(), S("【说明】导出文件的编号将从88800000001开始"));
        w.m_numberingPanel->numbering[0]->clear();
        QTest::keyClicks(w.m_numberingPanel->numbering[0], S("0x7"));
        QCOMPARE(w.m_numberingPanel->numbering[0]->text(), S("7"));
        QTest::keyClicks(w.m_numberingPanel->numbering[0], S("00"));
        QCOMPARE(w.m_numberingPanel->numbering[0]->text(), S("700"));
        w.m_numberingPanel->confirmNumberingClicked();
        QVERIFY(!w.m_numberingPanel->isVisible());
        QCOMPARE(db().scalar(S("SELECT 编号字 FROM 设置管理处 WHERE GYD_DH = '34'")).toString(), S("700"));
        // Another office's prefix is refused.
        w.linkClicked(2);
        w.m_numberingPanel->numbering[0]->setText(S("888"));
        w.m_numberingPanel->confirmNumberingClicked();
        QCOMPARE(rec.last(), S("[888]已经被其他项目使用，请设置另外的编号字"));
        QVERIFY(w.m_numberingPanel->isVisible());

        w.linkClicked(1);
        QVERIFY(w.m_foldersPanel->isVisible() && !w.m_numberingPanel->isVisible());
        const QString base = AppSettings::dataFolder();
        w.m_foldersPanel->pickFolderClicked(0);
        QVERIFY(w.m_foldersPanel->picker->isVisible());
        QCOMPARE(w.m_foldersPanel->picker->titleLabel()->text(), S("导出文件目录"));
        w.m_foldersPanel->picker->setPath(base);
        w.m_foldersPanel->picker->newFolderClicked();
        QVERIFY(QFileInfo(QDir(base).filePath(S("新建文件夹"))).isDir());
        w.m_foldersPanel->picker->newFolderNameBox->setText(S("导出"));
        w.m_foldersPanel->picker->newFolderNamed();
        QVERIFY(QFileInfo(QDir(base).filePath(S("导出"))).isDir());
        w.m_foldersPanel->confirmFolderClicked();
        QCOMPARE(QDir::fromNativeSeparators(w.m_foldersPanel->folders[0]->text()), QDir(base).filePath(S("导出")));
        w.m_foldersPanel->pickFolderClicked(1);
        w.m_foldersPanel->picker->setPath(QDir(base).filePath(S("导出")));
        w.m_foldersPanel->confirmFolderClicked();
        QCOMPARE(rec.last(), S("不能与其他两个目录中任何目录相同，请重新选择"));
        w.m_foldersPanel->picker->close();
        // The program folder itself as the write-back folder: refused, nothing saved.
        w.m_foldersPanel->folders[1]->setText(base);
        w.m_foldersPanel->saveFoldersClicked();
        QVERIFY2(rec.last().contains(S("程序文件夹")), qPrintable(rec.last()));
        QVERIFY(w.m_foldersPanel->isVisible());
        QVERIFY(!QFileInfo::exists(QDir(base).filePath(S("商业街.Cfg"))));
        w.m_foldersPanel->folders[1]->setText(QDir(base).filePath(S("回写")));
        w.m_foldersPanel->folders[3]->setText(QDir(base).filePath(S("导出")));
        w.m_foldersPanel->saveFoldersClicked();
        QVERIFY(!w.m_foldersPanel->isVisible());
        QVERIFY(QFileInfo(QDir(base).filePath(S("回写"))).isDir());
        QStringList folders;
        QVERIFY(invoicing::readFolders(QDir(base).filePath(S("商业街.Cfg")), &folders));
        QCOMPARE(folders.value(1), QDir(base).filePath(S("回写")));
        w.linkClicked(1);
        QCOMPARE(w.m_foldersPanel->folders[1]->text(), QDir(base).filePath(S("回写")));
        for (const QSize& size : {QSize(1024, 768), QSize(1920, 1080)}) shoot(w, size, S("frm开票项目设置_目录"));
        w.linkClicked(2);
        shoot(w, QSize(1024, 768), S("frm开票项目设置_编号"));
    }

    void statisticsRunFilterAndExport()
    {
        MessageRecorder rec;
        frm开票数据统计 w;
        QCOMPARE(w.m_office->count(), 3);
        QCOMPARE(w.m_paymentMethod->itemText(0), S("选择全部"));
        // Nothing chosen: nothing happens.
        w.统计开票明细();
        QVERIFY(rec.messages.isEmpty());
        w.m_office->setCurrentIndex(0);
        w.统计开票明细();
        QCOMPARE(rec.last(), S("请选择收费项目!"));
        QCOMPARE(rec.messages.last().title, S("提示"));
        // Ticking a category ticks its items.
        QTreeWidgetItem* category = w.m_feeItems->topLevelItem(0);
        category->setCheckState(0, Qt::Checked);
        QCOMPARE(category->child(0)->checkState(0), Qt::Checked);
        category->setCheckState(0, Qt::Unchecked);
        QCOMPARE(category->child(0)->checkState(0), Qt::Unchecked);
        w.m_allFeeItems->click();
        w.统计开票明细();
        QCOMPARE(rec.last(), S("请选择票据类型!"));
        w.m_allReceiptTypes->click();
        w.m_fromDate->setDate(QDate::currentDate().addDays(1));
        w.统计开票明细();
        QCOMPARE(rec.last(), S("收款日期起始日期不能大于终止日期，请重新选择！"));
        w.m_fromDate->setDate(QDate::currentDate().addDays(-7));
        w.统计开票明细();
        QVERIFY(w.isRunning());
        QTRY_VERIFY_WITH_TIMEOUT(!w.isRunning(), 30000);
        // The demo's four invoice lines, the exchanged one last, and the total.
        QCOMPARE(w.m_statsGrid->Rows(), 6);
        QCOMPARE(w.m_statsGrid->TextMatrix(4, 2), S("00000003(换票)"));
        QCOMPARE(w.m_statsGrid->TextMatrix(5, 6), S("14645.00"));

        w.openFilter();
        QVERIFY(w.m_filterPanel->isVisibleTo(&w) && !w.m_commandsPanel->isVisibleTo(&w));
        w.m_payer->setText(S(" 乐购 "));
        w.filterByPayerClicked();
        QVERIFY(w.m_filteredGrid->isVisibleTo(&w));
        QCOMPARE(w.m_filteredGrid->Rows(), 4);
        QCOMPARE(w.m_filteredGrid->TextMatrix(3, 6), S("1625.00"));
        for (const QSize& size : {QSize(1024, 768), QSize(1920, 1080)}) shoot(w, size, S("frm开票数据统计"));

        w.exportFilteredClicked();
        frmToExcel* x = frmToExcel::shared();
        QCOMPARE(x->Tag, S("日期范围:") + QDate::currentDate().addDays(-7).toString(S("yyyy年MM月dd日")) + S("至") +
                             QDate::currentDate().toString(S("yyyy年MM月dd日")));
        QVERIFY(x->Grid == w.m_filteredGrid);
        QCOMPARE(x->m_fields[1]->text(), S("(乐购) 开票明细表"));
        QCOMPARE(x->m_fields[2]->text(), S("乐购开票明细表"));
        w.closeFilterClicked();
        QVERIFY(!w.m_filteredGrid->isVisibleTo(&w) && w.m_commandsPanel->isVisibleTo(&w));
        w.exportResult();
        QVERIFY(x->Grid == w.m_statsGrid);
        QCOMPARE(x->m_fields[1]->text(), S("(购物中心一期) 开票明细表"));
        w.toggleConditionsClicked();
        QVERIFY(!w.m_conditionsPanel->isVisibleTo(&w));
        QCOMPARE(w.m_toggleConditions->text(), S("显示"));
        x->close();
    }

private:
    std::unique_ptr<TestDb> m_db;
};

QTEST_MAIN(TestInvoiceScreens)
#include "tst_invoicescreens.moc"
