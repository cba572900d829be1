// The owner billing screen as a new clerk works it, from the hidden menu entry
// 业主账单管理 on the demo database: office, owner, fee items and months chosen,
// receivables generated and viewed, a closed month refused; then on the notice
// page the owner's notice generated, previewed, paged and printed to PDF.
// Screenshots go to the temp folder.
#include <QtTest/QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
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
#include "support/testdb.h"

namespace {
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
        w.m_area->setCurrentIndex(w.m_area->findText(S("32"), Qt::MatchStartsWith));
        w.areaChosen();
        w.m_receivablePage->owners->all->setChecked(true);
        w.m_receivablePage->owners->allClicked();
        QTreeWidgetItem* owner = ownerNodeOf(w.m_receivablePage->owners->tree, S("C-00002"));
        QCOMPARE(owner->childCount(), 0);
        QCOMPARE(owner->checkState(0), Qt::Checked);
        w.m_receivablePage->owners->ownerClicked(owner);
        QCOMPARE(owner->childCount(), 2);
        for (int i = 0; i < 2; ++i) owner->child(i)->setCheckState(0, Qt::Unchecked);
        owner->setCheckState(0, Qt::Unchecked);
        owner->setCheckState(0, Qt::Checked);
        QCOMPARE(owner->child(0)->checkState(0), Qt::Checked);
        QCOMPARE(owner->child(1)->checkState(0), Qt::Checked);
        owner->setCheckState(0, Qt::Unchecked);
        ownerNodeOf(w.m_receivablePage->owners->tree, S("C-00001"))->setCheckState(0, Qt::Unchecked);
        owner->child(0)->setCheckState(0, Qt::Checked);
        w.m_receivablePage->viewClicked();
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
        QListWidget* list = w.m_receivablePage->feeItems;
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
        QListWidget* list = w.m_receivablePage->feeItems;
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
        w.m_area->setCurrentIndex(w.m_area->findText(S("32"), Qt::MatchStartsWith));
        w.areaChosen();
        ownerbilling::OwnerTickTree* owners = w.m_receivablePage->owners;
        QTreeWidgetItem* first = ownerNodeOf(owners->tree, S("C-00001"));
        QTreeWidgetItem* second = ownerNodeOf(owners->tree, S("C-00002"));
        QVERIFY(owners->tree->indexOfTopLevelItem(first) < owners->tree->indexOfTopLevelItem(second));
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
        w.m_area->setCurrentIndex(w.m_area->findText(S("32"), Qt::MatchStartsWith));
        w.areaChosen();
        w.m_receivablePage->owners->all->setChecked(true);
        w.m_receivablePage->owners->allClicked(); // owners only: nothing to bill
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
        w.m_receivablePage->generate->click();
        QCOMPARE(rec.texts(), QStringList{S("请选择收费项目")});
        QVERIFY(!probeGone());
        w.m_receivablePage->feeItems->item(0)->setCheckState(Qt::Checked);
        w.m_receivablePage->generate->click();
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
        QVERIFY(!w->m_receivablePage->generate->isEnabled());

        // The demo office, its owner and both accounts ticked by the owner's tick.
        w->m_area->setCurrentIndex(w->m_area->findText(S("32"), Qt::MatchStartsWith));
        w->areaChosen();
        QVERIFY(w->m_receivablePage->generate->isEnabled());
        QTreeWidgetItem* owner = ownerNodeOf(w->m_receivablePage->owners->tree, S("C-00001"));
        QVERIFY(owner);
        owner->setCheckState(0, Qt::Checked);
        QCOMPARE(owner->childCount(), 2);
        QCOMPARE(owner->child(1)->checkState(0), Qt::Checked);
        tickEntries(w->m_receivablePage->feeItems, {S("02"), S("04")});
        const QDate next = QDate::currentDate().addMonths(1);
        const QString first = next.toString(QStringLiteral("yyyyMM")), last = next.addMonths(1).toString(QStringLiteral("yyyyMM"));
        w->m_receivablePage->months[0]->setText(last);
        w->m_receivablePage->months[1]->setText(first);
        w->m_receivablePage->generate->click();
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(QLatin1Char('\n'))));
        QCOMPARE(w->m_receivablePage->grid->Rows() - 1, 8); // two accounts, two items, two months
        QCOMPARE(w->m_receivablePage->grid->TextMatrix(1, 2), S("02 物业管理费"));
        QVERIFY(w->m_receivablePage->grid->TextMatrix(1, 7).endsWith(S("精度：角 [余数进位]")));
        QCOMPARE(w->m_receivablePage->collectedRegistrations().size(), 4);
        shot(*sub, S("generated"));

        // Generating again writes nothing; the view lists the rows stored.
        w->m_receivablePage->generate->click();
        QCOMPARE(w->m_receivablePage->grid->Rows(), 1);
        w->m_receivablePage->view->click();
        QVERIFY(w->m_receivablePage->grid->Rows() - 1 >= 8);

        // The demo's closed month: a registration running then makes the run refused, whole.
        const qint64 zh = owner->child(0)->data(0, Qt::UserRole).toString().mid(1).toLongLong();
        Db::shared().execute(S("INSERT INTO WYDJ (ZH_ID, StDate, DH, JE, 精度, 收费部门) VALUES (?, ?, '04', 10, '元', '0101')"),
                             {zh, dateParam(QDate(2009, 1, 1))});
        w->m_receivablePage->months[0]->setText(S("200911"));
        w->m_receivablePage->months[1]->setText(S("200912"));
        w->m_receivablePage->generate->click();
        QCOMPARE(rec.texts(), QStringList{S("200911 该月已封帐,不能做任何处理!")});
        QCOMPARE(Db::shared().scalar(S("SELECT COUNT(*) FROM WYZJ WHERE ZH_ID = ? AND ZJ_CNY < '201001'"), {zh}).toInt(), 0);
        // The refused run leaves no registrations of the earlier run for the owner's difference row.
        QVERIFY(w->m_receivablePage->collectedRegistrations().isEmpty());
        w->m_receivablePage->应收生成(first.toInt(), S("C-00001"), S("张建国"));
        QCOMPARE(Db::shared().scalar(S("SELECT COUNT(*) FROM WYZJ WHERE ZH_ID IS NULL AND 业主编号 = 'C-00001'")).toInt(), 0);
        // Refusals before anything is read.
        w->m_receivablePage->months[0]->setText(S("20241"));
        w->m_receivablePage->generate->click();
        QCOMPARE(rec.texts().last(), S("起止年月非法"));
        // A century of months is asked about first; No writes nothing.
        const int rowsBefore = Db::shared().scalar(S("SELECT COUNT(*) FROM WYZJ")).toInt();
        w->m_receivablePage->months[0]->setText(first);
        w->m_receivablePage->months[1]->setText(S("212412"));
        rec.answers << MsgAnswer::No;
        w->m_receivablePage->generate->click();
        QVERIFY2(rec.texts().last().startsWith(S("所选年月共")), qPrintable(rec.texts().last()));
        QCOMPARE(Db::shared().scalar(S("SELECT COUNT(*) FROM WYZJ")).toInt(), rowsBefore);

        // The notice page: the department's one format is chosen at opening.
        w->m_tabs->setCurrentIndex(1);
        QCOMPARE(w->m_format->box->currentText(), S("业主缴费通知单"));
        QVERIFY(w->m_noticeChoice->feeItems->count() > 0);
        QVERIFY(!w->m_format->elements().isEmpty());
        ownerNodeOf(w->m_noticeOwners->tree, S("C-00001"))->setCheckState(0, Qt::Checked);
        w->m_noticeChoice->allItems->setChecked(true);
        w->m_noticeChoice->allItemsClicked();
        w->m_noticeChoice->month->setText(S("202413"));
        w->GenerateOwnerNotices();
        QCOMPARE(rec.texts().last(), S("收费年月非法"));
        QCOMPARE(w->m_noticeList->grid->Rows(), 1);
        w->m_noticeChoice->month->setText(first);
        const int before = int(rec.texts().size());
        w->GenerateOwnerNotices();
        QCOMPARE(int(rec.texts().size()), before);
        QCOMPARE(w->m_noticeList->grid->Rows() - 1, 1);
        QVERIFY(w->m_print->isEnabled());
        QVERIFY(w->m_viewer->page->page());
        QVERIFY(w->m_viewer->page->page()->findText(S("张建国")));
        QVERIFY(w->m_viewer->page->page()->findText(S("物业管理费")));
        QCOMPARE(w->m_viewer->shown->text(), S("共 1 份第 1 份"));
        sub->showMaximized();
        QCoreApplication::processEvents();
        shot(*sub, S("notice"));

        // The search finds this month's notices of both demo owners of the format.
        ownerNodeOf(w->m_noticeOwners->tree, S("C-00002"))->setCheckState(0, Qt::Checked);
        w->m_noticeChoice->month->setText(QDate::currentDate().toString(QStringLiteral("yyyyMM")));
        w->m_noticeChoice->search->click();
        QCOMPARE(w->m_noticeList->grid->Rows() - 1, 2);
        w->m_viewer->navigate(3);
        QCOMPARE(w->m_viewer->shown->text(), S("共 2 份第 2 份"));

        // Printed one notice a page, to a PDF file and on the program's printer.
        const QString pdf = QDir::temp().filePath(S("ownerbilling_notices.pdf"));
        QFile::remove(pdf);
        {
            auto surface = PrinterSurface::pdf(pdf);
            QVERIFY(w->m_viewer->printListed(*surface));
        }
        QVERIFY(QFileInfo(pdf).size() > 1000);
        RecordingSurface rec2;
        SharedPrinterScope scope(rec2);
        w->m_viewer->printClicked();
        QCOMPARE(rec2.pageCount(), 2);
        QVERIFY(rec2.findText(S("华润置业有限公司")));
        QCOMPARE(rec.texts().size(), before);
    }
};

QTEST_MAIN(TestOwnerBillingScreen)
#include "tst_ownerbillingscreen.moc"
