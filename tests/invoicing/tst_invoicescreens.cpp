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
#include "support/exportwindow.h"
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

// The items screen's editor and panels, found by their names.
InvoiceItemsEditor* itemsEditor(const QWidget& w)
{
    return ui::control<InvoiceItemsEditor>(&w, QStringLiteral("itemsEditor"));
}

ApplyToOfficesPanel* applyPanel(const QWidget& w)
{
    return ui::control<ApplyToOfficesPanel>(&w, QStringLiteral("Picture1"));
}

ExportFoldersPanel* foldersPanel(const QWidget& w)
{
    return ui::control<ExportFoldersPanel>(&w, QStringLiteral("Picture2"));
}

ExportNumberingPanel* numberingPanel(const QWidget& w)
{
    return ui::control<ExportNumberingPanel>(&w, QStringLiteral("Picture4"));
}

FolderPickerPanel* folderPicker(const QWidget& w)
{
    return ui::control<FolderPickerPanel>(&w, QStringLiteral("Picture3"));
}

AccountPickerPanel* accountPanel(const QWidget& w)
{
    return ui::control<AccountPickerPanel>(&w, QStringLiteral("Picture5"));
}

// A date box, found by the name of its text box (the control the screen knows).
DateBox* dateBox(const QWidget& w, const char* editName)
{
    // The name belongs to the inner text box, and the date box is taken to be its direct parent. A
    // layout that puts another widget between them ends the test program at the qFatal below.
    auto* box = qobject_cast<DateBox*>(ui::control<QLineEdit>(&w, QString::fromLatin1(editName))->parentWidget());
    if (!box) qFatal("%s is no date box's text", editName);
    return box;
}

// Shows the window at the given size and, if CORVANTA_SCREENSHOTS names a folder, saves a picture
// such as name_1024x768.png there. Without the variable it still resizes and shows the window,
// which later visibility checks may notice.
void shoot(QWidget& w, const QSize& size, const QString& name)
{
    w.resize(size);
    w.show();
    // Lets the pending layout and paint events run before the picture is taken.
    QCoreApplication::processEvents();
    const QString dir = qEnvironmentVariable("CORVANTA_SCREENSHOTS");
    if (!dir.isEmpty()) w.grab().save(QDir(dir).filePath(QStringLiteral("%1_%2x%3.png").arg(name).arg(size.width()).arg(size.height())));
}

} // namespace

// The tests share one database, and itemsEditedAndSaved counts on office 34 having no stored items
// when it starts. The account test edits a cell but does not save it.
class TestInvoiceScreens : public QObject {
    Q_OBJECT

private slots:
    // The session and the review flag are set before a screen is built, so the screens under test
    // find a logged-in user.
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
        // A local registry stands in as the program's for the length of the click. It has to be
        // taken out again before this function ends, or the program pointer would refer to a
        // destroyed object.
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
        // Queued before the click because the click opens a modal dialog and does not return until
        // that closes. The timer fires inside the dialog's own event loop, notes its name and
        // accepts it; without it the test would hang.
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            opened = modal ? modal->objectName() : QString();
            if (auto* d = qobject_cast<QDialog*>(modal)) d->accept();
        });
        ui::control<QPushButton>(&panel, QStringLiteral("Command22"))->click();
        // Done before the comparisons, since a failing QCOMPARE returns at once and would leave
        // the pointer set.
        ScreenRegistry::setProgram(nullptr);
        QCOMPARE(opened, S("frm开票项目设置"));
        QVERIFY(reread);
    }

    void itemsEditedAndSaved()
    {
        // Created before the screen so that the messages raised on the way can be read back
        // through rec.
        MessageRecorder rec;
        frm开票项目设置 w;
        w.resize(1000, 600);
        w.show();
        QPushButton* save = ui::control<QPushButton>(&w, S("Command1"));
        QPushButton* applyLink = ui::control<QPushButton>(&w, S("Label2_0"));
        Grid* grid = ui::control<Grid>(&w, S("MSFlexGrid1"));
        QLineEdit* cell = ui::control<QLineEdit>(&w, S("Text1"));
        QComboBox* offices = ui::control<QComboBox>(&w, S("Combo1"));
        // Until an office is chosen there is nothing to save or to apply.
        QVERIFY(!save->isEnabled() && !applyLink->isEnabled());
        QCOMPARE(grid->Rows(), 9); // the two fit-out items included
        QCOMPARE(offices->count(), 3);
        offices->setCurrentIndex(2); // 34, the street: no rows yet
        // Setting the index in code is not a user's choice for a combo box (it emits no activated
        // signal), so the screen's handler is called directly.
        w.officeChosen();
        QVERIFY(save->isEnabled() && applyLink->isEnabled());
        // Three offices less the chosen one: an office is not offered as a target for its own
        // settings.
        QCOMPARE(ui::control<QListWidget>(applyPanel(w), S("List1"))->count(), 2);

        // Row 0 is the header, so row 2 is fee item 02; column 4 is the goods code.
        w.gridClicked(2, 4);
        QVERIFY(cell->isVisible());
        // The goods code takes digits only: the letter and the point are dropped, and 30a4.0
        // becomes 3040.
        QTest::keyClicks(cell, S("30a4.0"));
        QCOMPARE(cell->text(), S("3040"));
        QTest::keyClick(cell, Qt::Key_Return);
        // An edit that is not saved yet blocks the apply, which would otherwise work from rows
        // that differ from the stored ones.
        QVERIFY(!applyLink->isEnabled());
        QCOMPARE(grid->TextMatrix(2, 4), S("3040"));
        // The goods name proposes the fee item's name.
        QCOMPARE(cell->text(), S("物业管理费"));
        // Return accepts the proposed name and moves the editor on to the rate.
        QTest::keyClick(cell, Qt::Key_Return);
        // The rate takes one decimal point and no letters, so 6..5x becomes 6.5.
        QTest::keyClicks(cell, S("6..5x"));
        QCOMPARE(cell->text(), S("6.5"));
        QTest::keyClick(cell, Qt::Key_Return);
        // The rate is the last cell of the row, so Return closes the editor instead of moving it
        // on.
        QVERIFY(!cell->isVisible());

        // A goods code without a rate on row 4 is refused with its row.
        w.gridClicked(4, 4);
        cell->setText(S("11"));
        itemsEditor(w)->editorEntered();
        w.saveClicked();
        QCOMPARE(rec.last(), S("第4行，数据不完整，请核对"));
        // The refusal covers the whole save: row 2 was complete, yet it was not written either.
        QCOMPARE(db().scalar(S("SELECT COUNT(*) FROM 税控盘收费项目设置 WHERE 管理处 = '34'")).toInt(), 0);
        w.gridClicked(4, 4);
        cell->clear();
        itemsEditor(w)->editorEntered();
        // With the code on row 4 cleared, that row no longer stands in the way and row 2 is
        // stored.
        w.saveClicked();
        QCOMPARE(db().scalar(S("SELECT SKDH FROM 税控盘收费项目设置 WHERE 管理处 = '34' AND DH = '02'")).toString(), S("3040"));
        // Column 7 is filled after the save, and the apply link is enabled again because grid and
        // table now agree.
        QVERIFY(!grid->TextMatrix(2, 7).isEmpty());
        QVERIFY(applyLink->isEnabled());

        // Applied to office 33 (the second of the others, 32 and 33).
        w.linkClicked(0);
        // The grid is locked while the panel is open, so the rows being applied cannot change
        // underneath it.
        QVERIFY(applyPanel(w)->isVisible() && !grid->isEnabled());
        // Applying with no office selected only gives a message; the panel stays open for the next
        // attempt.
        applyPanel(w)->applyClicked();
        QCOMPARE(rec.last(), S("您没有选择要应用的项目，请选择项目后再应用"));
        ui::control<QListWidget>(applyPanel(w), S("List1"))->item(1)->setSelected(true);
        applyPanel(w)->applyClicked();
        QCOMPARE(rec.last(), S("应用到其他项目完成！"));
        QVERIFY(!applyPanel(w)->isVisible() && grid->isEnabled());
        QCOMPARE(db().scalar(S("SELECT SKDH FROM 税控盘收费项目设置 WHERE 管理处 = '33' AND DH = '02'")).toString(), S("3040"));
    }

    void accountPickerFindsTheCellsAccount()
    {
        frm开票项目设置 w;
        w.resize(1000, 600);
        w.show();
        Grid* grid = ui::control<Grid>(&w, S("MSFlexGrid1"));
        QTreeWidget* accounts = ui::control<QTreeWidget>(accountPanel(w), S("TreeView1"));
        ui::control<QComboBox>(&w, S("Combo1"))->setCurrentIndex(0);
        w.officeChosen();
        w.gridClicked(1, 3);
        // An account is picked, not typed: in column 3 the text box turns read-only and the button
        // that opens the account tree appears beside it.
        QVERIFY(ui::control<QToolButton>(&w, S("Command3"))->isVisible() && ui::control<QLineEdit>(&w, S("Text1"))->isReadOnly());
        w.pickAccountClicked();
        QVERIFY(accountPanel(w)->isVisible());
        // The tree opens with the cell's present account as its current item.
        QCOMPARE(accounts->currentItem()->text(0), grid->TextMatrix(1, 3));
        // The recursive flag is needed to reach accounts below the top level. The size check
        // guards the first() that follows.
        const QList<QTreeWidgetItem*> hit = accounts->findItems(S("5101 主营业务收入"), Qt::MatchExactly | Qt::MatchRecursive);
        QCOMPARE(hit.size(), 1);
        // Selecting an item in code does not emit itemClicked, so the signal is sent by hand to
        // reach the panel's handler.
        emit accounts->itemClicked(hit.first(), 0);
        ui::control<QPushButton>(accountPanel(w), S("Command11"))->click();
        QCOMPARE(grid->TextMatrix(1, 3), S("5101 主营业务收入"));
        QVERIFY(!accountPanel(w)->isVisible());
        shoot(w, QSize(1000, 600), S("frm开票项目设置_科目"));
    }

    void numberingAndFoldersPanels()
    {
        MessageRecorder rec;
        frm开票项目设置 w;
        w.show();
        QLineEdit* prefix = ui::control<QLineEdit>(numberingPanel(w), S("Text5_0"));
        ui::control<QComboBox>(&w, S("Combo1"))->setCurrentIndex(2); // 34: no numbering yet
        w.officeChosen();
        w.linkClicked(2);
        QVERIFY(numberingPanel(w)->isVisible());
        // An office without numbering is offered 888 and 1, and the explanation already shows the
        // resulting first number.
        QCOMPARE(prefix->text(), S("888"));
        QCOMPARE(ui::control<QLineEdit>(numberingPanel(w), S("Text5_1"))->text(), S("1"));
        QCOMPARE(ui::control<QLabel>(numberingPanel(w), S("Label1_11"))->text(), S("【说明】导出文件的编号将从88800000001开始"));
        prefix->clear();
        // A zero is dropped while the box is empty and letters are dropped too, so 0x7 leaves 7.
        // Zeros after the first digit are accepted, which makes 700.
        QTest::keyClicks(prefix, S("0x7"));
        QCOMPARE(prefix->text(), S("7"));
        QTest::keyClicks(prefix, S("00"));
        QCOMPARE(prefix->text(), S("700"));
        numberingPanel(w)->confirmNumberingClicked();
        QVERIFY(!numberingPanel(w)->isVisible());
        QCOMPARE(db().scalar(S("SELECT 编号字 FROM 设置管理处 WHERE GYD_DH = '34'")).toString(), S("700"));
        // Another office's prefix is refused.
        w.linkClicked(2);
        // setText goes round the key rules, leaving the check to the confirm. The 888 offered to
        // this office earlier was a proposal, not a reservation: another office holds it.
        prefix->setText(S("888"));
        numberingPanel(w)->confirmNumberingClicked();
        QCOMPARE(rec.last(), S("[888]已经被其他项目使用，请设置另外的编号字"));
        QVERIFY(numberingPanel(w)->isVisible());

        // The panels exclude each other: opening the folders hides the numbering panel, although
        // its last confirm was refused.
        w.linkClicked(1);
        QVERIFY(foldersPanel(w)->isVisible() && !numberingPanel(w)->isVisible());
        const QString base = AppSettings::dataFolder();
        foldersPanel(w)->pickFolderClicked(0);
        QVERIFY(folderPicker(w)->isVisible());
        QCOMPARE(ui::control<QLabel>(folderPicker(w), S("Picture3_title"))->text(), S("导出文件目录"));
        folderPicker(w)->setPath(base);
        // The folder is made on disk at once under a default name, before the user has typed one;
        // newFolderNamed then takes the name from Text4.
        folderPicker(w)->newFolderClicked();
        QVERIFY(QFileInfo(QDir(base).filePath(S("新建文件夹"))).isDir());
        ui::control<QLineEdit>(folderPicker(w), S("Text4"))->setText(S("导出"));
        folderPicker(w)->newFolderNamed();
        QVERIFY(QFileInfo(QDir(base).filePath(S("导出"))).isDir());
        foldersPanel(w)->confirmFolderClicked();
        // The text box may hold the platform's own separators, so the path is converted before it
        // is compared.
        QCOMPARE(QDir::fromNativeSeparators(ui::control<QLineEdit>(foldersPanel(w), S("Text2_0"))->text()), QDir(base).filePath(S("导出")));
        foldersPanel(w)->pickFolderClicked(1);
        // The folder just chosen for index 0 is picked for index 1 as well, and the confirm
        // refuses the duplicate.
        folderPicker(w)->setPath(QDir(base).filePath(S("导出")));
        foldersPanel(w)->confirmFolderClicked();
        QCOMPARE(rec.last(), S("不能与其他两个目录中任何目录相同，请重新选择"));
        // The refused confirm did not put the picker away, so it is closed here before the folders
        // are saved.
        folderPicker(w)->close();
        // The program folder itself as the write-back folder: refused, nothing saved.
        ui::control<QLineEdit>(foldersPanel(w), S("Text2_1"))->setText(base);
        foldersPanel(w)->saveFoldersClicked();
        QVERIFY2(rec.last().contains(S("程序文件夹")), qPrintable(rec.last()));
        QVERIFY(foldersPanel(w)->isVisible());
        QVERIFY(!QFileInfo::exists(QDir(base).filePath(S("商业街.Cfg"))));
        // This folder does not exist yet; the save creates it, as the isDir check below shows.
        ui::control<QLineEdit>(foldersPanel(w), S("Text2_1"))->setText(QDir(base).filePath(S("回写")));
        // The same path as in Text2_0, and the save accepts it here: this box may share the export
        // folder, while index 1 was refused it above.
        ui::control<QLineEdit>(foldersPanel(w), S("Text2_3"))->setText(QDir(base).filePath(S("导出")));
        foldersPanel(w)->saveFoldersClicked();
        QVERIFY(!foldersPanel(w)->isVisible());
        QVERIFY(QFileInfo(QDir(base).filePath(S("回写"))).isDir());
        QStringList folders;
        QVERIFY(invoicing::readFolders(QDir(base).filePath(S("商业街.Cfg")), &folders));
        // Position 1 in the file matches the box Text2_1. value() gives an empty string if the
        // list is too short, so the comparison fails cleanly instead of asserting.
        QCOMPARE(folders.value(1), QDir(base).filePath(S("回写")));
        w.linkClicked(1);
        QCOMPARE(ui::control<QLineEdit>(foldersPanel(w), S("Text2_1"))->text(), QDir(base).filePath(S("回写")));
        for (const QSize& size : {QSize(1024, 768), QSize(1920, 1080)}) shoot(w, size, S("frm开票项目设置_目录"));
        w.linkClicked(2);
        shoot(w, QSize(1024, 768), S("frm开票项目设置_编号"));
    }

    void statisticsRunFilterAndExport()
    {
        MessageRecorder rec;
        frm开票数据统计 w;
        auto* offices = ui::control<QComboBox>(&w, S("Combo1"));
        Grid* stats = ui::control<Grid>(&w, S("MSFlexGrid1"));
        Grid* filtered = ui::control<Grid>(&w, S("MSFlexGrid2"));
        const QFrame* commands = ui::control<QFrame>(&w, S("Picture1"));
        QCOMPARE(offices->count(), 3);
        QCOMPARE(ui::control<QComboBox>(&w, S("Combo2"))->itemText(0), S("选择全部"));
        // Nothing chosen: nothing happens.
        w.统计开票明细();
        QVERIFY(rec.messages.isEmpty());
        offices->setCurrentIndex(0);
        w.统计开票明细();
        // Both fee items and receipt types are missing at this point. The fee items are checked
        // first, then the types, then the dates, and one message is given per attempt.
        QCOMPARE(rec.last(), S("请选择收费项目!"));
        QCOMPARE(rec.messages.last().title, S("提示"));
        // Ticking a category ticks its items.
        QTreeWidgetItem* category = ui::control<QTreeWidget>(&w, S("TreeView1"))->topLevelItem(0);
        category->setCheckState(0, Qt::Checked);
        QCOMPARE(category->child(0)->checkState(0), Qt::Checked);
        category->setCheckState(0, Qt::Unchecked);
        QCOMPARE(category->child(0)->checkState(0), Qt::Unchecked);
        // Check2 ticks the fee items as a whole, which moves the next refusal on to the receipt
        // types.
        ui::control<QCheckBox>(&w, S("Check2"))->click();
        w.统计开票明细();
        QCOMPARE(rec.last(), S("请选择票据类型!"));
        ui::control<QCheckBox>(&w, S("Check1"))->click();
        // The end date stands at today, so a start of tomorrow turns the range round.
        dateBox(w, "DTPicker1")->setDate(QDate::currentDate().addDays(1));
        w.统计开票明细();
        QCOMPARE(rec.last(), S("收款日期起始日期不能大于终止日期，请重新选择！"));
        dateBox(w, "DTPicker1")->setDate(QDate::currentDate().addDays(-7));
        w.统计开票明细();
        // The run goes on after the call returns. The next line keeps the event loop turning until
        // it finishes, or fails after 30 seconds.
        QVERIFY(w.isRunning());
        QTRY_VERIFY_WITH_TIMEOUT(!w.isRunning(), 30000);
        // The demo's four invoice lines, the exchanged one last, and the total.
        QCOMPARE(stats->Rows(), 6);
        QCOMPARE(stats->TextMatrix(4, 2), S("00000003(换票)"));
        QCOMPARE(stats->TextMatrix(5, 6), S("14645.00"));

        w.openFilter();
        // The window has not been shown yet, so isVisible would be false for its children.
        // isVisibleTo asks whether a child would show along with the window.
        QVERIFY(ui::control<QFrame>(&w, S("Picture3"))->isVisibleTo(&w) && !commands->isVisibleTo(&w));
        // The blanks round the name are trimmed before the search, and the export title below
        // shows the name without them.
        ui::control<QLineEdit>(&w, S("Text1"))->setText(S(" 乐购 "));
        w.filterByPayerClicked();
        QVERIFY(filtered->isVisibleTo(&w));
        // Header, two matching lines and their own total.
        QCOMPARE(filtered->Rows(), 4);
        QCOMPARE(filtered->TextMatrix(3, 6), S("1625.00"));
        for (const QSize& size : {QSize(1024, 768), QSize(1920, 1080)}) shoot(w, size, S("frm开票数据统计"));

        w.exportFilteredClicked();
        // One export window serves both exports: it is first set up for the filtered grid and
        // later for the full one, so the checks have to follow the export they belong to.
        frmToExcel* x = frmToExcel::shared();
        QCOMPARE(x->Tag, S("日期范围:") + QDate::currentDate().addDays(-7).toString(S("yyyy年MM月dd日")) + S("至") +
                             QDate::currentDate().toString(S("yyyy年MM月dd日")));
        QVERIFY(x->isConfiguredFor(filtered));
        // A filtered export carries the payer in its title, the full one further down the office's
        // name.
        QCOMPARE(exportwindow::field(x, 1)->text(), S("(乐购) 开票明细表"));
        QCOMPARE(exportwindow::field(x, 2)->text(), S("乐购开票明细表"));
        w.closeFilterClicked();
        QVERIFY(!filtered->isVisibleTo(&w) && commands->isVisibleTo(&w));
        w.exportResult();
        QVERIFY(x->isConfiguredFor(stats));
        QCOMPARE(exportwindow::field(x, 1)->text(), S("(购物中心一期) 开票明细表"));
        w.toggleConditionsClicked();
        QVERIFY(!ui::control<QFrame>(&w, S("Picture2"))->isVisibleTo(&w));
        // With the conditions hidden, the label offers to show them again.
        QCOMPARE(ui::control<QLabel>(&w, S("Label6"))->text(), S("显示"));
        // The export window is shared and not part of w, so it is closed separately.
        x->close();
    }

private:
    std::unique_ptr<TestDb> m_db;
};

// Widgets are created here, which needs a full QApplication.
QTEST_MAIN(TestInvoiceScreens)
#include "tst_invoicescreens.moc"
