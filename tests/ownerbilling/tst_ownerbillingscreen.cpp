// The owner billing screen as a new clerk works it, from the hidden menu entry
// 业主账单管理 on the demo database: office, owner, fee items and months chosen,
// receivables generated and viewed, a closed month refused; then on the notice
// page the owner's notice generated, previewed, paged and printed to PDF.
// Screenshots go to the temp folder.
#include <QtTest/QtTest>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>

#include "app/mdiform1.h"
#include "common/db.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/printsurface.h"
#include "common/session.h"
#include "common/text.h"
#include "notices/noticepreview.h"
#include "ownerbilling/billingrules.h"
#include "ownerbilling/billscreenparts.h"
#include "ownerbilling/frm业主应收管理.h"
#include "ownerbilling/ownernoticechoice.h"
#include "ownerbilling/ownernoticeformat.h"
#include "ownerbilling/ownernoticelist.h"
#include "ownerbilling/ownernoticeviewer.h"
#include "ownerbilling/ownerreceivablepanel.h"
#include "ownerbilling/ownerticktree.h"
#include "support/demosession.h"
#include "support/findcontrol.h"
#include "support/testdb.h"

namespace {
// The screen's controls and parts, found by their names.
template <class T>
T* named(const QWidget* w, const char* name)
{
    return ui::control<T>(w, QString::fromLatin1(name));
}
ownerbilling::OwnerReceivablePanel* receivablePage(const QWidget* w) { return named<ownerbilling::OwnerReceivablePanel>(w, "Picture1"); }
ownerbilling::OwnerTickTree* receivableOwners(const QWidget* w) { return named<ownerbilling::OwnerTickTree>(receivablePage(w), "ownerTickTree"); }
ownerbilling::OwnerNoticeFormat* noticeFormat(const QWidget* w) { return named<ownerbilling::OwnerNoticeFormat>(w, "noticeFormat"); }
ownerbilling::OwnerNoticeChoice* noticeChoice(const QWidget* w) { return named<ownerbilling::OwnerNoticeChoice>(w, "Picture4"); }
ownerbilling::OwnerNoticeViewer* noticeViewer(const QWidget* w) { return named<ownerbilling::OwnerNoticeViewer>(w, "noticeViewer"); }
void tickEntries(QListWidget* list, const QStringList& codes)
{
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(codes.contains(list->item(i)->text().section(QLatin1Char(' '), 0, 0)) ? Qt::Checked : Qt::Unchecked);
}
QTreeWidgetItem* ownerNodeOf(QTreeWidget* tree, const QString& owner)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->data(0, Qt::UserRole).toString() == S("Y") + owner) return tree->topLevelItem(i);
    return nullptr;
}
} // namespace

class TestOwnerBillingScreen : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

    static void shot(QWidget& w, const QString& name)
    {
        w.grab().save(QDir::temp().filePath(QStringLiteral("ownerbilling_%1_%2x%3.png").arg(name).arg(w.width()).arg(w.height())));
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        QVERIFY(signInDemoManager());
    }
    void cleanupTestCase() { m_db.reset(); }

    // The owner tree: a tick of an owner loads and ticks its accounts; the select-all
    // box ticks only the nodes present; the view takes ticked owners only.
    void ownerTreeTicks()
    {
        MessageRecorder rec;
        frm业主应收管理 w;
        named<QComboBox>(&w, "Combo1")->setCurrentIndex(named<QComboBox>(&w, "Combo1")->findText(S("32"), Qt::MatchStartsWith));
        w.areaChosen();
        named<QCheckBox>(&w, "Check1")->setChecked(true);
        receivableOwners(&w)->allClicked();
        QTreeWidgetItem* owner = ownerNodeOf(named<QTreeWidget>(&w, "TreeView1"), S("C-00002"));
        QCOMPARE(owner->childCount(), 0);
        QCOMPARE(owner->checkState(0), Qt::Checked);
        receivableOwners(&w)->ownerClicked(owner);
        QCOMPARE(owner->childCount(), 2);
        for (int i = 0; i < 2; ++i) owner->child(i)->setCheckState(0, Qt::Unchecked);
        owner->setCheckState(0, Qt::Unchecked);
        owner->setCheckState(0, Qt::Checked);
        QCOMPARE(owner->child(0)->checkState(0), Qt::Checked);
        QCOMPARE(owner->child(1)->checkState(0), Qt::Checked);
        owner->setCheckState(0, Qt::Unchecked);
        ownerNodeOf(named<QTreeWidget>(&w, "TreeView1"), S("C-00001"))->setCheckState(0, Qt::Unchecked);
        owner->child(0)->setCheckState(0, Qt::Checked);
        receivablePage(&w)->viewClicked();
        QCOMPARE(rec.texts(), QStringList{S("请选择业主")});
    }

    // The fee items are the run's list, loaded when the main window opened, in its
    // order and trimmed: an item added to the catalogue since is not offered.
    void feeItemsFollowTheRunsList()
    {
        Db::shared().execute(QStringLiteral("INSERT INTO SetupSFXM (DH, XM) VALUES ('9', '临时项目')"));
        AppContext& run = AppContext::current();
        const QList<FeeItem> items = run.FeeItems;
        auto restore = qScopeGuard([&] {
            run.FeeItems = items;
            Db::shared().execute(QStringLiteral("DELETE FROM SetupSFXM WHERE DH = '9'"));
        });
        run.FeeItems = {FeeItem{S("租金  "), S("01 "), 1}, FeeItem{S("物业管理费"), S("02"), 2}};
        frm业主应收管理 w;
        QListWidget* list = named<QListWidget>(&w, "List1");
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->item(0)->text(), S("01 租金"));
        QCOMPARE(list->item(1)->text(), S("02 物业管理费"));
    }

    // The fee items are those the main window loaded at sign-in, trimmed, in their order,
    // ticked by their codes.
    void feeItemsAreThoseLoadedAtSignIn()
    {
        const QList<FeeItem> before = AppContext::current().FeeItems;
        AppContext::current().FeeItems = {FeeItem{S(" 物业管理费 "), S(" 9 "), 1}, FeeItem{S("签到后不见"), S("99"), 2}};
        frm业主应收管理 w;
        AppContext::current().FeeItems = before;
        QListWidget* list = named<QListWidget>(&w, "List1");
        QStringList texts;
        for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
        QCOMPARE(texts, (QStringList{S("9 物业管理费"), S("99 签到后不见")}));
        list->item(0)->setCheckState(Qt::Checked);
        QCOMPARE(ownerbilling::tickedCodes(list), QStringList{S("9")});
    }

    // Accounts are billed in the order they were loaded: the owner clicked first comes
    // first, wherever it stands in the tree.
    void accountsInTheOrderTheyWereLoaded()
    {
        frm业主应收管理 w;
        named<QComboBox>(&w, "Combo1")->setCurrentIndex(named<QComboBox>(&w, "Combo1")->findText(S("32"), Qt::MatchStartsWith));
        w.areaChosen();
        ownerbilling::OwnerTickTree* owners = receivableOwners(&w);
        QTreeWidgetItem* first = ownerNodeOf(named<QTreeWidget>(&w, "TreeView1"), S("C-00001"));
        QTreeWidgetItem* second = ownerNodeOf(named<QTreeWidget>(&w, "TreeView1"), S("C-00002"));
        QVERIFY(named<QTreeWidget>(&w, "TreeView1")->indexOfTopLevelItem(first) < named<QTreeWidget>(&w, "TreeView1")->indexOfTopLevelItem(second));
        second->setCheckState(0, Qt::Checked);
        first->setCheckState(0, Qt::Checked);
        QStringList order;
        for (const ownerbilling::TickedAccount& a : owners->tickedAccounts()) order << a.owner;
        QCOMPARE(order, (QStringList{S("C-00002"), S("C-00002"), S("C-00001"), S("C-00001")}));
    }

    // A run past its checks starts on a connection opened afresh (a temporary table of
    // the old one is gone); a refused run leaves the connection as it was.
    void generationOpensTheConnectionAfresh()
    {
        MessageRecorder rec;
        const QList<FeeItem> before = AppContext::current().FeeItems;
        AppContext::current().FeeItems = {FeeItem{S("物业管理费"), S("02"), 1}};
        frm业主应收管理 w;
        AppContext::current().FeeItems = before;
        named<QComboBox>(&w, "Combo1")->setCurrentIndex(named<QComboBox>(&w, "Combo1")->findText(S("32"), Qt::MatchStartsWith));
        w.areaChosen();
        named<QCheckBox>(&w, "Check1")->setChecked(true);
        receivableOwners(&w)->allClicked(); // owners only: nothing to bill
        Db& db = Db::shared();
        db.execute(S("CREATE TEMPORARY TABLE probe_connection (a INTEGER)"));
        auto probeGone = [&] {
            try {
                db.scalar(S("SELECT COUNT(*) FROM probe_connection"));
            } catch (const DbError&) {
                return true;
            }
            return false;
        };
        named<QPushButton>(&w, "Command1")->click();
        QCOMPARE(rec.texts(), QStringList{S("请选择收费项目")});
        QVERIFY(!probeGone());
        named<QListWidget>(&w, "List1")->item(0)->setCheckState(Qt::Checked);
        named<QPushButton>(&w, "Command1")->click();
        QCOMPARE(rec.texts().size(), 1);
        QVERIFY(probeGone());
    }

    void newClerkBillsAndNotifies()
    {
        MessageRecorder rec;
        MDIForm1 main;
        main.MDIForm_Load();
        main.resize(1024, 768);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        main.runMenuEntry(S("业主账单管理"));
        QCoreApplication::processEvents();
        QMdiSubWindow* sub = main.openChild(S("frm业主应收管理"));
        QVERIFY(sub);
        auto* w = static_cast<frm业主应收管理*>(sub->widget());
        QVERIFY(!named<QPushButton>(w, "Command1")->isEnabled());

        // The demo office, its owner and both accounts ticked by the owner's tick.
        named<QComboBox>(w, "Combo1")->setCurrentIndex(named<QComboBox>(w, "Combo1")->findText(S("32"), Qt::MatchStartsWith));
        w->areaChosen();
        QVERIFY(named<QPushButton>(w, "Command1")->isEnabled());
        QTreeWidgetItem* owner = ownerNodeOf(named<QTreeWidget>(w, "TreeView1"), S("C-00001"));
        QVERIFY(owner);
        owner->setCheckState(0, Qt::Checked);
        QCOMPARE(owner->childCount(), 2);
        QCOMPARE(owner->child(1)->checkState(0), Qt::Checked);
        tickEntries(named<QListWidget>(w, "List1"), {S("02"), S("04")});
        const QDate next = QDate::currentDate().addMonths(1);
        const QString first = next.toString(QStringLiteral("yyyyMM")), last = next.addMonths(1).toString(QStringLiteral("yyyyMM"));
        named<QLineEdit>(w, "Text1_0")->setText(last);
        named<QLineEdit>(w, "Text1_1")->setText(first);
        named<QPushButton>(w, "Command1")->click();
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(QLatin1Char('\n'))));
        QCOMPARE(named<Grid>(w, "MSFlexGrid1")->Rows() - 1, 8); // two accounts, two items, two months
        QCOMPARE(named<Grid>(w, "MSFlexGrid1")->TextMatrix(1, 2), S("02 物业管理费"));
        QVERIFY(named<Grid>(w, "MSFlexGrid1")->TextMatrix(1, 7).endsWith(S("精度：角 [余数进位]")));
        QCOMPARE(receivablePage(w)->collectedRegistrations().size(), 4);
        shot(*sub, S("generated"));

        // Generating again writes nothing; the view lists the rows stored.
        named<QPushButton>(w, "Command1")->click();
        QCOMPARE(named<Grid>(w, "MSFlexGrid1")->Rows(), 1);
        named<QPushButton>(w, "Command2")->click();
        QVERIFY(named<Grid>(w, "MSFlexGrid1")->Rows() - 1 >= 8);

        // The demo's closed month: a registration running then makes the run refused, whole.
        const qint64 zh = owner->child(0)->data(0, Qt::UserRole).toString().mid(1).toLongLong();
        Db::shared().execute(S("INSERT INTO WYDJ (ZH_ID, StDate, DH, JE, 精度, 收费部门) VALUES (?, ?, '04', 10, '元', '0101')"),
                             {zh, dateParam(QDate(2009, 1, 1))});
        named<QLineEdit>(w, "Text1_0")->setText(S("200911"));
        named<QLineEdit>(w, "Text1_1")->setText(S("200912"));
        named<QPushButton>(w, "Command1")->click();
        QCOMPARE(rec.texts(), QStringList{S("200911 该月已封帐,不能做任何处理!")});
        QCOMPARE(Db::shared().scalar(S("SELECT COUNT(*) FROM WYZJ WHERE ZH_ID = ? AND ZJ_CNY < '201001'"), {zh}).toInt(), 0);
        // The refused run leaves no registrations of the earlier run for the owner's difference row.
        QVERIFY(receivablePage(w)->collectedRegistrations().isEmpty());
        receivablePage(w)->应收生成(first.toInt(), S("C-00001"), S("张建国"));
        QCOMPARE(Db::shared().scalar(S("SELECT COUNT(*) FROM WYZJ WHERE ZH_ID IS NULL AND 业主编号 = 'C-00001'")).toInt(), 0);
        // Refusals before anything is read.
        named<QLineEdit>(w, "Text1_0")->setText(S("20241"));
        named<QPushButton>(w, "Command1")->click();
        QCOMPARE(rec.texts().last(), S("起止年月非法"));
        // A century of months is asked about first; No writes nothing.
        const int rowsBefore = Db::shared().scalar(S("SELECT COUNT(*) FROM WYZJ")).toInt();
        named<QLineEdit>(w, "Text1_0")->setText(first);
        named<QLineEdit>(w, "Text1_1")->setText(S("212412"));
        rec.answers << MsgAnswer::No;
        named<QPushButton>(w, "Command1")->click();
        QVERIFY2(rec.texts().last().startsWith(S("所选年月共")), qPrintable(rec.texts().last()));
        QCOMPARE(Db::shared().scalar(S("SELECT COUNT(*) FROM WYZJ")).toInt(), rowsBefore);

        // The notice page: the department's one format is chosen at opening.
        named<QTabBar>(w, "TabStrip1")->setCurrentIndex(1);
        QCOMPARE(named<QComboBox>(w, "Combo2")->currentText(), S("业主缴费通知单"));
        QVERIFY(named<QListWidget>(w, "List2")->count() > 0);
        QVERIFY(!noticeFormat(w)->elements().isEmpty());
        ownerNodeOf(named<QTreeWidget>(w, "TreeView2"), S("C-00001"))->setCheckState(0, Qt::Checked);
        named<QCheckBox>(w, "Check4")->setChecked(true);
        noticeChoice(w)->allItemsClicked();
        named<QLineEdit>(w, "Text2")->setText(S("202413"));
        w->GenerateOwnerNotices();
        QCOMPARE(rec.texts().last(), S("收费年月非法"));
        QCOMPARE(named<Grid>(w, "MSFlexGrid2")->Rows(), 1);
        named<QLineEdit>(w, "Text2")->setText(first);
        const int before = int(rec.texts().size());
        w->GenerateOwnerNotices();
        QCOMPARE(int(rec.texts().size()), before);
        QCOMPARE(named<Grid>(w, "MSFlexGrid2")->Rows() - 1, 1);
        QVERIFY(named<QAction>(w, "printNotices")->isEnabled());
        QVERIFY(noticeViewer(w)->shownPage());
        QVERIFY(noticeViewer(w)->shownPage()->findText(S("张建国")));
        QVERIFY(noticeViewer(w)->shownPage()->findText(S("物业管理费")));
        QCOMPARE(named<QLabel>(w, "Label4")->text(), S("共 1 份第 1 份"));
        sub->showMaximized();
        QCoreApplication::processEvents();
        shot(*sub, S("notice"));

        // The search finds this month's notices of both demo owners of the format.
        ownerNodeOf(named<QTreeWidget>(w, "TreeView2"), S("C-00002"))->setCheckState(0, Qt::Checked);
        named<QLineEdit>(w, "Text2")->setText(QDate::currentDate().toString(QStringLiteral("yyyyMM")));
        named<QPushButton>(w, "Command3")->click();
        QCOMPARE(named<Grid>(w, "MSFlexGrid2")->Rows() - 1, 2);
        noticeViewer(w)->navigate(3);
        QCOMPARE(named<QLabel>(w, "Label4")->text(), S("共 2 份第 2 份"));

        // Printed one notice a page, to a PDF file and on the program's printer.
        const QString pdf = QDir::temp().filePath(S("ownerbilling_notices.pdf"));
        QFile::remove(pdf);
        {
            auto surface = PrinterSurface::pdf(pdf);
            QVERIFY(noticeViewer(w)->printListed(*surface));
        }
        QVERIFY(QFileInfo(pdf).size() > 1000);
        RecordingSurface rec2;
        SharedPrinterScope scope(rec2);
        noticeViewer(w)->printClicked();
        QCOMPARE(rec2.pageCount(), 2);
        QVERIFY(rec2.findText(S("华润置业有限公司")));
        QCOMPARE(rec.texts().size(), before);
    }
};

QTEST_MAIN(TestOwnerBillingScreen)
#include "tst_ownerbillingscreen.moc"
