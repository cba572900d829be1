// The dunning screens on the demo: the notice screen lists the office's contracts in
// arrears, previews one and prints it as one document; its refusals; the second
// screen's format check, fee item refusal, tick spreading and the hand-over of the
// ticked contracts to the print control window, printed there on both demo formats;
// the dunning sheet opened by the demo caller, paged, printed over a range typed
// backwards, and its work table dropped when it closes.
#include <QtTest/QtTest>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QResizeEvent>
#include <QSqlQuery>
#include <QTreeWidget>

#include "common/amountwords.h"
#include "common/db.h"
#include "common/fields.h"
#include <QCheckBox>
#include "common/messages.h"
#include "common/printsurface.h"
#include "common/session.h"
#include "common/text.h"
#include "notices/dunningconditions.h"
#include "notices/dunningcontracts.h"
#include "notices/dunningtree.h"
#include "notices/frm催缴通知单.h"
#include "notices/frm催缴通知单打印.h"
#include "notices/frm打印控制.h"
#include "notices/frm缴款通知书打印.h"
#include "notices/noticepreview.h"
#include "support/demosession.h"
#include "support/dunningcaller.h"
#include "support/findcontrol.h"
#include "support/testdb.h"

namespace {

// The conditions column's and the contract column's controls, found by name.
QTreeWidget* itemTree(QWidget& w) { return ui::control<QTreeWidget>(&w, QStringLiteral("TreeView3")); }
QTreeWidget* contractTree(QWidget& w) { return ui::control<QTreeWidget>(&w, QStringLiteral("TreeView1")); }
QLineEdit* monthBox(QWidget& w) { return ui::control<QLineEdit>(&w, QStringLiteral("Text1")); }
DateBox* monthPicker(QWidget& w) { return ui::control<DateBox>(&w, QStringLiteral("monthPicker")); }
QCheckBox* allItems(QWidget& w) { return ui::control<QCheckBox>(&w, QStringLiteral("Check2")); }

// The contract nodes of a tree, in tree order.
QList<QTreeWidgetItem*> dsContracts(QTreeWidget* tree)
{
    QList<QTreeWidgetItem*> out;
    // A node's key is a one-letter prefix and a value: H marks a contract, X a fee item. The
    // callers below cut the prefix with mid(1), so a key H123 would stand for contract 123.
    // Buildings fall out here because their keys do not begin with H.
    for (QTreeWidgetItem* n : notices::dunningtree::nodesOf(tree))
        if (notices::dunningtree::keyOf(n).startsWith(QLatin1Char('H'))) out << n;
    return out;
}

// The node is looked up by its full key, prefix included, such as X01. QVERIFY2 returns from this
// helper only: a missing key is recorded as a failure, but the calling test runs on with nothing
// ticked, so later failures in that test may be mere consequences.
void dsTick(QTreeWidget* tree, const QString& key, bool on = true)
{
    QTreeWidgetItem* n = notices::dunningtree::nodeOf(tree, key);
    QVERIFY2(n, qPrintable(key));
    n->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
}

} // namespace

// QtTest runs the private slots in the order they are declared, all on one database and one
// signed-in session. A test that changes either must put it back, also when it fails halfway; the
// scope guards below do that. Each test builds its own windows, so no choice made on a screen
// carries over to the next test.
class tst_dunningscreens : public QObject {
    Q_OBJECT

private slots:
    // The database is set up before the sign-in. If the sign-in check fails, QtTest runs none of
    // the test functions, so they can take the session for granted.
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        QVERIFY(signInDemoManager());
    }
    void cleanupTestCase() { m_db.reset(); }

    // Takes one window through the steps in the order they build on each other: office, format,
    // fee item, month, refresh, contract, print. Swapping them changes what is tested, since the
    // screen then refuses instead of listing or printing.
    void noticeScreenPreviewsAndPrints()
    {
        // The surface is declared before the scope that refers to it, and both before the window.
        // Locals are destroyed in reverse, so the window goes first and the surface outlives
        // everything that might draw on it.
        RecordingSurface rec;
        SharedPrinterScope scope(rec);
        MessageRecorder messages;
        frm缴款通知书打印 w;
        QVERIFY(w.chooseOffice(S("32")));
        // findText gives -1 for an unknown name, and setting that as the index would merely clear
        // the choice. The check stops the test here, with the real cause.
        const int format = ui::control<QComboBox>(&w, S("Combo2"))->findText(S("催缴通知书"));
        QVERIFY(format >= 0);
        ui::control<QComboBox>(&w, S("Combo2"))->setCurrentIndex(format);
        // Setting the index only shows the name in the box; this call loads the format.
        w.formatChosen();
        w.feeItemClicked(notices::dunningtree::nodeOf(itemTree(w), S("X04")));
        QCOMPARE(w.feeItems(), QStringList{S("04")});
        monthPicker(w)->setDate(QDate::currentDate().addMonths(2));
        // A stale month is put in the text box after the picker is set. The refresh must overwrite
        // it with the picker's month: on a day in November 2024 the picker stands in January 2025
        // and the text must end as 202501, not 190001.
        monthBox(w)->setText(S("190001"));
        w.refreshClicked();
        QCOMPARE(monthBox(w)->text(), QDate::currentDate().addMonths(2).toString(S("yyyyMM")));
        // No message at all means that the refresh met none of its refusals.
        QVERIFY(messages.messages.isEmpty());
        // Two buildings, contracts owing water under both.
        QCOMPARE(contractTree(w)->topLevelItemCount(), 2);
        for (int i = 0; i < 2; ++i) QVERIFY(contractTree(w)->topLevelItem(i)->childCount() > 0);
        const QList<QTreeWidgetItem*> contracts = dsContracts(contractTree(w));
        QTreeWidgetItem* first = contracts.first();
        const QString number = notices::dunningtree::keyOf(first).mid(1);
        // Making an item current from code does not send the tree's itemClicked signal, so the
        // click handler is called by hand. Both are needed to stand for a user's click.
        contractTree(w)->setCurrentItem(first);
        w.contractClicked(first);
        QVERIFY(messages.messages.isEmpty());
        QVERIFY(ui::control<NoticePreview>(&w, S("picPrint"))->page());
        QVERIFY(ui::control<NoticePreview>(&w, S("picPrint"))->page()->findText(number));
        // endsWith and not contains: the grouping has to be the last thing in the statement, as
        // conditions added behind it would not be valid SQL.
        QVERIFY(w.listCondition().text.endsWith(S("GROUP BY SETUPSFXM.XM, WYZJ.ZJ_JE")));

        // The answer is queued beforehand because printClicked returns only when it has finished;
        // there is no moment in between at which the test could reply.
        messages.answers << MsgAnswer::Yes;
        w.printClicked();
        QCOMPARE(messages.last(), S("通知书打印完毕！"));
        QCOMPARE(rec.documentsEnded(), 1);
        QVERIFY(rec.findText(number));
        QVERIFY(rec.findText(S("催 缴 通 知 单")));

        // The preview closed without printing: not told as printed.
        {
            // Plays a print preview that is shut without printing: the document is ended, so it
            // counts in documentsEnded, but it is marked as not printed. The screen must go by
            // that mark and not by the count when it picks its closing message.
            struct ClosedPreview : RecordingSurface {
                void documentEnded() override { setDocumentPrinted(false); }
            } closed;
            SharedPrinterScope closedScope(closed);
            messages.answers << MsgAnswer::Yes;
            w.printClicked();
            QCOMPARE(closed.documentsEnded(), 1);
            QVERIFY(!closed.documentPrinted());
            QCOMPARE(messages.last(), S("您取消了打印操作!"));
        }

        // A building chosen: no print; the page keeps its notice.
        QTreeWidgetItem* building = contractTree(w)->topLevelItem(0);
        contractTree(w)->setCurrentItem(building);
        w.contractClicked(building);
        w.printClicked();
        QCOMPARE(messages.last(), S("请选择合同！"));
        QVERIFY(ui::control<NoticePreview>(&w, S("picPrint"))->page());
        // Still the one document from the first print: the cancelled one went to the other
        // surface, and the refused one was not started.
        QCOMPARE(rec.documentsEnded(), 1);
    }

    // The prerequisites are met one at a time, office, then format, then fee item, so that each
    // step uncovers the next refusal.
    void noticeScreenRefusals()
    {
        MessageRecorder messages;
        frm缴款通知书打印 w;
        w.printClicked();
        QCOMPARE(messages.last(), S("您取消了打印操作!"));
        QVERIFY(w.chooseOffice(S("32")));
        // Neither a format nor a fee item is chosen at this point. The message about the format
        // shows that it is tested before the fee item.
        w.refreshClicked();
        QCOMPARE(messages.last(), S("请选择通知书！"));
        ui::control<QComboBox>(&w, S("Combo2"))->setCurrentIndex(0);
        w.formatChosen();
        // A real fee item is clicked first so that there is a choice to lose; the click on the
        // category must then leave the list empty.
        w.feeItemClicked(notices::dunningtree::nodeOf(itemTree(w), S("X01")));
        w.feeItemClicked(itemTree(w)->topLevelItem(0)); // a category: no fee item
        QVERIFY(w.feeItems().isEmpty());
        w.refreshClicked();
        QCOMPARE(messages.last(), S("请选择收费项目！"));
        QCOMPARE(contractTree(w)->topLevelItemCount(), 0);
        // Check: a month of five digits, with an office chosen.
        monthBox(w)->setText(S("20245"));
        // Check is called directly because a refresh writes the picker's month over the text,
        // which would hide the bad value. The message starts with the text as typed.
        QVERIFY(!ui::control<DunningConditions>(&w, S("dunningConditions"))->Check());
        QCOMPARE(messages.last(), S("20245是非法日期"));
    }

    // Choosing an office empties the contract list; a resized preview box clears the
    // page; a format whose name is gone since the list was read is no format: nothing
    // previews or prints on it. A building chosen is told before anything else.
    void noticeScreenForgetsWhatNoLongerHolds()
    {
        RecordingSurface rec;
        SharedPrinterScope scope(rec);
        MessageRecorder messages;
        frm缴款通知书打印 w;
        QVERIFY(w.chooseOffice(S("32")));
        const int format = ui::control<QComboBox>(&w, S("Combo2"))->findText(S("催缴通知书"));
        QVERIFY(format >= 0);
        ui::control<QComboBox>(&w, S("Combo2"))->setCurrentIndex(format); // shown, not yet loaded
        w.feeItemClicked(notices::dunningtree::nodeOf(itemTree(w), S("X04")));
        monthPicker(w)->setDate(QDate::currentDate().addMonths(2));
        // The refresh lists contracts although the format is only shown in the box. The print that
        // follows therefore has two things against it, a building chosen and no format loaded, and
        // must name the building.
        w.refreshClicked();
        QVERIFY(contractTree(w)->topLevelItemCount() > 0);
        w.printClicked(); // the first building is chosen
        QCOMPARE(messages.last(), S("请选择合同！"));

        w.formatChosen();
        // value(0) yields a null pointer for an empty list, where first() would assert, so the
        // next check can report the failure in the normal way.
        QTreeWidgetItem* first = dsContracts(contractTree(w)).value(0);
        QVERIFY(first);
        contractTree(w)->setCurrentItem(first);
        w.contractClicked(first);
        QVERIFY(ui::control<NoticePreview>(&w, S("picPrint"))->page());
        // The window is not shown, so no real resize arrives. The event carries a new size of 400
        // by 300 with the current size as the old one; sendEvent delivers it before returning, so
        // the page can be checked at once.
        QResizeEvent resized(QSize(400, 300), ui::control<QWidget>(&w, S("PicBOX"))->size());
        QCoreApplication::sendEvent(ui::control<QWidget>(&w, S("PicBOX")), &resized);
        QVERIFY(!ui::control<NoticePreview>(&w, S("picPrint"))->page());

        // The same office is chosen again: even without a change of office the contract list must
        // be emptied.
        QVERIFY(w.chooseOffice(S("32")));
        QCOMPARE(contractTree(w)->topLevelItemCount(), 0);
        QVERIFY(!w.headCondition().isEmpty()); // the remembered contract stays

        Db& db = Db::shared();
        // The format is renamed in the table while the combo box still holds the old name, so
        // formatChosen looks for a name that no longer exists.
        db.exec(S("UPDATE 自定义打印格式 SET 格式名称 = '催缴通知书（停用）' WHERE 格式名称 = '催缴通知书'"));
        // A failed QVERIFY or QCOMPARE returns from the test at once, so the name is put back by a
        // guard and not by a last statement. Without it the later tests would not find this
        // format.
        const auto restore = qScopeGuard([&] { db.exec(S("UPDATE 自定义打印格式 SET 格式名称 = '催缴通知书' WHERE 格式名称 = '催缴通知书（停用）'")); });
        w.formatChosen();
        w.refreshClicked();
        // The pointer has to be fetched again: the item it referred to went when choosing the
        // office emptied the tree.
        first = dsContracts(contractTree(w)).value(0);
        QVERIFY(first);
        contractTree(w)->setCurrentItem(first);
        w.contractClicked(first);
        QVERIFY(!ui::control<NoticePreview>(&w, S("picPrint"))->page());
        w.printClicked();
        QCOMPARE(messages.last(), S("您取消了打印操作!"));
        // Covers the whole test: neither the print with a building chosen nor the one without a
        // usable format reached the surface.
        QCOMPARE(rec.documentsEnded(), 0);
    }

    // "全选" ticks every fee item: the refresh lists the contracts owing any of them
    // without a fee item clicked, and the notice lists the same items.
    void noticeScreenTakesTickedItems()
    {
        MessageRecorder messages;
        frm缴款通知书打印 w;
        QVERIFY(w.chooseOffice(S("32")));
        ui::control<QComboBox>(&w, S("Combo2"))->setCurrentIndex(ui::control<QComboBox>(&w, S("Combo2"))->findText(S("催缴通知书")));
        w.formatChosen();
        monthPicker(w)->setDate(QDate::currentDate().addMonths(2));
        // click() toggles the box and sends the clicked signal like a user's click, whereas
        // setChecked would not send clicked.
        allItems(w)->click();
        w.refreshClicked();
        // The recorded texts are joined into the failure output, so a refusal shows up there with
        // its wording.
        QVERIFY2(messages.messages.isEmpty(), qPrintable(messages.texts().join(QLatin1Char('/'))));
        QVERIFY(w.feeItems().contains(S("01")) && w.feeItems().contains(S("04")));
        QVERIFY(!dsContracts(contractTree(w)).isEmpty());
        // Cleared again, a clicked item chooses alone.
        allItems(w)->click();
        w.feeItemClicked(notices::dunningtree::nodeOf(itemTree(w), S("X04")));
        w.refreshClicked();
        QCOMPARE(w.feeItems(), QStringList{S("04")});
    }

    void monthTextTakesDigitsOnly()
    {
        frm缴款通知书打印 w;
        monthBox(w)->clear();
        // The keys are sent one by one, as typed input, and not set as a text. The letters a to d
        // are dropped and 2, 0, 2, 4, 0, 5 remain. The box is cleared first because text already
        // in it would mix with the result.
        QTest::keyClicks(monthBox(w), S("2a0b2c4d05"));
        QCOMPARE(monthBox(w)->text(), S("202405"));
    }

    // Needs at least three contracts owing item 01. The same three are handed over twice, first
    // with the detailed option and then with the summed one, each time to a surface of its own.
    void secondScreenHandsTickedContractsOver()
    {
        RecordingSurface rec;
        SharedPrinterScope scope(rec);
        MessageRecorder messages;
        frm催缴通知单打印 w;
        // Option1(1), the summed notice, is the choice the screen opens with; the detailed run
        // below has to switch away from it.
        QVERIFY(ui::control<QRadioButton>(ui::control<QWidget>(&w, S("Picture2")), S("Option1(1)"))->isChecked());
        QVERIFY(w.chooseOffice(S("32")));
        monthPicker(w)->setDate(QDate::currentDate().addMonths(2));
        // Nothing is ticked yet, so the refresh must refuse and leave the contract list empty.
        w.Command2_Click();
        QCOMPARE(messages.last(), S("请至少勾选一个应收费用项目！"));
        QCOMPARE(contractTree(w)->topLevelItemCount(), 0);
        dsTick(itemTree(w), S("X01"));
        w.Command2_Click();
        QCOMPARE(w.feeItems(), QStringList{S("01")});
        const QList<QTreeWidgetItem*> contracts = dsContracts(contractTree(w));
        QVERIFY(contracts.size() >= 3);

        // A building's tick spreads to its contracts; a contract's never to its building.
        QTreeWidgetItem* building = contracts.first()->parent();
        // The tree reports the change while setCheckState is still running, so the children can be
        // checked right after it.
        building->setCheckState(0, Qt::Checked);
        for (int i = 0; i < building->childCount(); ++i) QCOMPARE(building->child(i)->checkState(0), Qt::Checked);
        // The other direction: a contract loses its tick and the building must keep its own.
        building->child(0)->setCheckState(0, Qt::Unchecked);
        QCOMPARE(building->checkState(0), Qt::Checked);
        building->setCheckState(0, Qt::Unchecked);
        // The contracts are cleared one by one and not left to the building's spreading, since
        // some may stand under another building. After this the three ticked next are the only
        // ones.
        for (QTreeWidgetItem* c : contracts) c->setCheckState(0, Qt::Unchecked);
        for (int i = 0; i < 3; ++i) contracts.at(i)->setCheckState(0, Qt::Checked);

        QList<QStringList> handed;
        // Takes the place of showing the print control window and runs inside Command3_Click, when
        // the two lists are already filled. It copies them for the checks below and picks the
        // format a user would pick. A failed QVERIFY in here leaves only the lambda, not the test.
        w.showControl = [&](frm打印控制* control) {
            QStringList heads, lists;
            const QListWidget* headList = ui::control<QListWidget>(control, S("List1"));
            const QListWidget* listList = ui::control<QListWidget>(control, S("List2"));
            for (int i = 0; i < headList->count(); ++i) heads << headList->item(i)->text();
            for (int i = 0; i < listList->count(); ++i) lists << listList->item(i)->text();
            // Adds two entries, the heads at index 0 and the lists at index 1.
            handed << heads << lists;
            control->loadFormats();
            const int detail = ui::control<QComboBox>(control, S("Combo1"))->findText(S("催缴通知单（明细）"));
            QVERIFY(detail >= 0);
            ui::control<QComboBox>(control, S("Combo1"))->setCurrentIndex(detail);
            control->formatChosen(detail);
        };
        ui::control<QRadioButton>(ui::control<QWidget>(&w, S("Picture2")), S("Option1(0)"))->setChecked(true); // 明细
        QVERIFY(w.Command3_Click());
        // Two entries mean that the window was handed over exactly once; a second call would have
        // made four. Both lists hold one row for each ticked contract.
        QCOMPARE(handed.size(), 2);
        QCOMPARE(handed.at(0).size(), 3);
        QCOMPARE(handed.at(1).size(), 3);
        QVERIFY(handed.at(0).first().contains(notices::dunningtree::keyOf(contracts.first()).mid(1)));
        // The detailed notice wants single entries, so its condition must come without the
        // grouping that the first screen's list ends with.
        QVERIFY(!handed.at(1).first().contains(S("GROUP BY")));
        // The control is still there after Command3_Click has returned and can be printed from
        // outside the hook.
        QVERIFY(w.printControl()->printAll());
        QCOMPARE(rec.documentsEnded(), 1);
        QCOMPARE(rec.pageCount(), 3);
        // Pages count from 1 and the list from 0, so page 1 must carry the number of
        // contracts.at(0). This also pins the printing order to the tree order.
        for (int page = 1; page <= 3; ++page) QVERIFY(rec.findText(notices::dunningtree::keyOf(contracts.at(page - 1)).mid(1), page));

        // Summed, on the summed format.
        RecordingSurface summed;
        SharedPrinterScope summedScope(summed);
        handed.clear();
        // This hook prints by itself, so the pages are already recorded when Command3_Click
        // returns.
        w.showControl = [&](frm打印控制* control) {
            control->loadFormats();
            const int i = ui::control<QComboBox>(control, S("Combo1"))->findText(S("催缴通知单（汇总）"));
            ui::control<QComboBox>(control, S("Combo1"))->setCurrentIndex(i);
            control->formatChosen(i);
            QVERIFY(control->printAll());
        };
        ui::control<QRadioButton>(ui::control<QWidget>(&w, S("Picture2")), S("Option1(1)"))->setChecked(true);
        QVERIFY(w.Command3_Click());
        QCOMPARE(summed.pageCount(), 3);
    }

    void secondScreenWithoutFormatRefusesEverything()
    {
        MessageRecorder messages;
        // The same department number under another name: its offices, none of its formats.
        Session& s = Session::current();
        const QString dept = s.CurrentDeptName;
        // Changed before the window is built, so that the window sees the other name from the
        // start.
        s.CurrentDeptName = S("别的部门");
        // Puts the name back on any way out of the test, since the tests that follow need the
        // department's formats.
        const auto restore = qScopeGuard([&] { s.CurrentDeptName = dept; });
        frm催缴通知单打印 w;
        QVERIFY(w.chooseOffice(S("32")));
        dsTick(itemTree(w), S("X01"));
        w.Command2_Click();
        // Kept before Command3_Click runs, as that call may add a message of its own and last()
        // would then give the wrong one.
        const QString said = messages.last();
        bool opened = false;
        w.showControl = [&](frm打印控制*) { opened = true; };
        const bool handed = w.Command3_Click();
        QCOMPARE(said, S("没有设置缴款通知格式，不能打印缴款通知书！"));
        QCOMPARE(contractTree(w)->topLevelItemCount(), 0);
        QVERIFY(!handed);
        QVERIFY(!opened);
    }

    void sheetPagesPrintsAndDropsItsTable()
    {
        RecordingSurface rec;
        SharedPrinterScope scope(rec);
        MessageRecorder messages;
        // The caller's window comes back through this pointer. The test owns both windows and
        // deletes the sheet before the window it was opened from.
        frm催缴通知单打印* second = nullptr;
        frm催缴通知单* sheet = openDunningSheet(S("32"), &second);
        QVERIFY(sheet);
        // The tag holds the name of the work table. It is copied now because the sheet is gone
        // when the last check needs it.
        const QString table = sheet->tag();
        QVERIFY(!table.isEmpty());
        QVERIFY(sheet->accountCount() >= 2);
        QCOMPARE(sheet->accountPosition(), 1);
        QVERIFY(!ui::control<QLabel>(sheet, S("Label2(0)"))->text().isEmpty());
        QVERIFY(!ui::control<QLabel>(sheet, S("Label2(16)"))->text().isEmpty());
        // Positions count from 1 and do not wrap: R on the first account stays there, L goes to
        // the last one, and N on the last stays there.
        sheet->toolbarClicked(S("R"));
        QCOMPARE(sheet->accountPosition(), 1);
        sheet->toolbarClicked(S("L"));
        QCOMPARE(sheet->accountPosition(), sheet->accountCount());
        sheet->toolbarClicked(S("N"));
        QCOMPARE(sheet->accountPosition(), sheet->accountCount());

        // A range typed backwards prints in ascending order, one document an account.
        const int count = sheet->accountCount();
        // Stands for the print dialog: the range is returned through the references, and true
        // means go ahead. With three accounts it asks for 3 to 1, which must give three documents
        // and leave the position at 3.
        sheet->printDialog = [&](int, int, bool& all, int& from, int& to) {
            all = false;
            from = count;
            to = 1;
            return true;
        };
        sheet->toolbarClicked(S("P"));
        QCOMPARE(rec.documentsEnded(), count);
        QCOMPARE(sheet->accountPosition(), count);
        QVERIFY(rec.findText(S("催 缴 通 知")));
        QVERIFY(rec.findText(S("Not yet pays for month & amount")));

        // A dialog that returns false is a cancelled one: the number of documents must not grow.
        sheet->printDialog = [](int, int, bool&, int&, int&) { return false; };
        sheet->toolbarClicked(S("P"));
        QCOMPARE(rec.documentsEnded(), count);
        QVERIFY(!messages.messages.isEmpty());

        sheet->toolbarClicked(S("C"));
        delete sheet;
        delete second;
        // Asking for a table that does not exist raises DbError, which is the proof that it was
        // dropped.
        QVERIFY_THROWS_EXCEPTION(DbError, Db::shared().exists(S("SELECT 1 FROM ") + table));
    }

    // An account owing four items shows three, with the total and capitals of all four;
    // an account owing nothing shows "0.00" and no capitals; a long months cell prints
    // wrapped at blanks in a smaller font.
    void sheetShowsThreeItemsAndTotalsAll()
    {
        Db& db = Db::shared();
        QList<qint64> accounts;
        {
            // Read in a block of its own, so the query is gone and holds no cursor when the work
            // table is created. The sort order makes the choice of accounts repeatable.
            QSqlQuery q = db.exec(S("SELECT ZH_ID FROM 业主表 ORDER BY ZH_ID"));
            while (q.next()) accounts << q.value(0).toLongLong();
        }
        // mid cuts to what is there, so the size check also catches a database with fewer than two
        // accounts.
        accounts = accounts.mid(0, 2);
        QCOMPARE(accounts.size(), 2);
        const QString table = S("dunning_test_work");
        // The types in braces are replaced by those of the database in use before the statement
        // runs.
        db.exec(db.dialect().expandTypes(S("CREATE TABLE dunning_test_work (ZH_ID {bigint}, ZJ_LX {text}, ZJ_CNY VARCHAR(6), ZJ_JE {money})")));
        const QString insert = S("INSERT INTO dunning_test_work VALUES (?, ?, ?, ?)");
        // Twelve months, 202401 to 202412, at 1000 each: 12000.00 for the first item. With 20.5,
        // 30 and 4.25 from the next three rows the account owes 12054.75.
        for (int m = 1; m <= 12; ++m) db.exec(insert, {accounts.at(0), S("01"), QStringLiteral("2024%1").arg(m, 2, 10, QLatin1Char('0')), 1000});
        db.exec(insert, {accounts.at(0), S("02"), S("202401"), S("20.5")});
        db.exec(insert, {accounts.at(0), S("03"), S("202401"), 30});
        db.exec(insert, {accounts.at(0), S("04"), S("202401"), S("4.25")});
        // The second account needs a row to be counted at all; its amount of 0 makes it the one
        // that owes nothing.
        db.exec(insert, {accounts.at(1), S("01"), S("202401"), 0});

        RecordingSurface rec;
        frm催缴通知单 sheet;
        // Office and work table are set before activate, which reads the accounts from that table.
        sheet.setOffice(S("32"));
        sheet.setTag(table);
        sheet.activate();
        QCOMPARE(sheet.accountCount(), 2);
        // The test does not assume which account the sheet puts first. The one with four items is
        // the owing one; if it is not on show, it must be the second.
        int owing = sheet.accountPosition();
        if (sheet.noticeItems().size() != 4) {
            sheet.ShowSheet(2);
            owing = 2;
        }
        QCOMPARE(sheet.noticeItems().size(), 4);
        QCOMPARE(ui::control<QLabel>(&sheet, S("Label2(3)"))->text(), S("租金"));
        QCOMPARE(ui::control<QLabel>(&sheet, S("Label2(4)"))->text(), S("Rent"));
        QCOMPARE(ui::control<QLabel>(&sheet, S("Label2(6)"))->text(), S("12000.00"));
        // The amounts of the rows lie in labels 6 and 14 for the first and third item. The fourth
        // item, 4.25, has no row but is part of the total in label 16: 12000 + 20.5 + 30 + 4.25 =
        // 12054.75.
        QCOMPARE(ui::control<QLabel>(&sheet, S("Label2(14)"))->text(), S("30.00"));
        QCOMPARE(ui::control<QLabel>(&sheet, S("Label2(16)"))->text(), S("12054.75"));
        QCOMPARE(ui::control<QLabel>(&sheet, S("Label2(15)"))->text(), AmountInCapitals(S("12054.75")));
        // Without this the comparison above would also pass if both texts were empty.
        QVERIFY(!ui::control<QLabel>(&sheet, S("Label2(15)"))->text().isEmpty());

        // A range from the account to itself prints just that one. The surface is passed in
        // directly, so no shared printer is set up here.
        sheet.printNotes(owing, owing, rec);
        QCOMPARE(rec.documentsEnded(), 1);
        QVERIFY(!rec.findText(ui::control<QLabel>(&sheet, S("Label2(5)"))->text()));  // too wide for one line
        QVERIFY(!rec.findText(S("202401[1000.00]"))); // the entries print as lines of several, not one by one
        int monthLines = 0;
        double size = 0;
        // Picks out the printed lines of the months cell, which start with a month and hold
        // entries such as 202401[1000.00]. Twelve entries must take at least two lines, in a font
        // of 9 or less.
        for (const PrintOp& op : rec.ops())
            if (op.kind == PrintOp::Text && op.text.startsWith(S("2024")) && op.text.contains(S("[1000.00]"))) {
                ++monthLines;
                size = op.fontSize;
            }
        QVERIFY(monthLines >= 2);
        QVERIFY(size > 0 && size <= 9);

        // Switches to the other of the two accounts, the one owing nothing.
        sheet.ShowSheet(owing == 1 ? 2 : 1);
        QCOMPARE(ui::control<QLabel>(&sheet, S("Label2(16)"))->text(), S("0.00"));
        QVERIFY(ui::control<QLabel>(&sheet, S("Label2(15)"))->text().isEmpty());
        sheet.close();
        QVERIFY_THROWS_EXCEPTION(DbError, db.exists(S("SELECT 1 FROM dunning_test_work")));
    }

    // The first account's items cannot be read (a work table without its columns): the
    // activation tells it and the window stays usable; closing drops the table.
    void sheetTellsAFailureOnActivation()
    {
        Db& db = Db::shared();
        QSqlQuery q = db.exec(S("SELECT ZH_ID FROM 业主表 ORDER BY ZH_ID"));
        QVERIFY(q.next());
        const qint64 id = q.value(0).toLongLong();
        // This query lives until the end of the test, so its cursor is released by hand before the
        // table is created.
        q.finish();
        // The table has the account number but no item columns. The list of accounts can be read
        // and only the items fail, which is why one account is counted and exactly one message is
        // told.
        db.exec(db.dialect().expandTypes(S("CREATE TABLE dunning_test_broken (ZH_ID {bigint})")));
        db.exec(S("INSERT INTO dunning_test_broken VALUES (?)"), {id});
        MessageRecorder messages;
        frm催缴通知单 sheet;
        sheet.setOffice(S("32"));
        sheet.setTag(S("dunning_test_broken"));
        sheet.activate();
        QCOMPARE(sheet.accountCount(), 1);
        QCOMPARE(messages.messages.size(), 1);
        sheet.toolbarClicked(S("C"));
        QVERIFY_THROWS_EXCEPTION(DbError, db.exists(S("SELECT 1 FROM dunning_test_broken")));
    }

    // The notice of the first contract in arrears and the first account's sheet, printed
    // to PDF files in the temp folder for looking at after the run.
    void noticeAndSheetPrintToPdf()
    {
        MessageRecorder messages;
        const QString noticeFile = QDir::temp().filePath(S("催缴通知书.pdf"));
        const QString sheetFile = QDir::temp().filePath(S("催缴通知单.pdf"));
        {
            // The window and the scope are destroyed before the surface at the end of the block,
            // and the file is looked at only after that, when the surface has let go of it.
            std::unique_ptr<PrinterSurface> pdf = PrinterSurface::pdf(noticeFile);
            SharedPrinterScope scope(*pdf);
            frm缴款通知书打印 w;
            QVERIFY(w.chooseOffice(S("32")));
            ui::control<QComboBox>(&w, S("Combo2"))->setCurrentIndex(ui::control<QComboBox>(&w, S("Combo2"))->findText(S("催缴通知书")));
            w.formatChosen();
            w.feeItemClicked(notices::dunningtree::nodeOf(itemTree(w), S("X04")));
            w.refreshClicked();
            QTreeWidgetItem* first = dsContracts(contractTree(w)).value(0);
            QVERIFY(first);
            contractTree(w)->setCurrentItem(first);
            w.contractClicked(first);
            messages.answers << MsgAnswer::Yes;
            w.printClicked();
            QCOMPARE(messages.last(), S("通知书打印完毕！"));
        }
        {
            std::unique_ptr<PrinterSurface> pdf = PrinterSurface::pdf(sheetFile);
            frm催缴通知单打印* second = nullptr;
            frm催缴通知单* sheet = openDunningSheet(S("32"), &second);
            QVERIFY(sheet);
            // The sheet prints straight to the surface it is given, so this block needs no shared
            // printer.
            sheet->printNotes(1, 1, *pdf);
            delete sheet;
            delete second;
        }
        // The size is 0 for a file that does not exist, so this also catches a print that wrote
        // nothing.
        QVERIFY(QFileInfo(noticeFile).size() > 0);
        QVERIFY(QFileInfo(sheetFile).size() > 0);
    }

private:
    // Held by pointer so that the database is set up in initTestCase and not when the test object
    // is constructed.
    std::unique_ptr<TestDb> m_db;
};

// Supplies main with an application object, which the widgets need. The generated moc code is
// included after it because a class with Q_OBJECT defined in a source file must be complete before
// that code.
QTEST_MAIN(tst_dunningscreens)
#include "tst_dunningscreens.moc"
