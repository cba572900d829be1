// The screen 应收帐处理 as a new clerk works it on the demo database, opened by its
// form name (no menu entry): office, buildings, fee items, natures and households
// ticked, receivables generated, bills printed merged by three months (the bill
// print window previews them and prints them to a PDF file), a range reprinted with
// given numbers, and one bill deleted with its receivables on the deletion panel. Screenshots go to the temp folder.
#include <QtTest/QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>

#include "app/mdiform1.h"
#include "app/modules.h"
#include "common/module.h"
#include "common/windowhost.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/printsurface.h"
#include "common/session.h"
#include "common/text.h"
#include "ownerbilling/billdeletionpanel.h"
#include "ownerbilling/billprint.h"
#include "ownerbilling/billprintbox.h"
#include "ownerbilling/billreprintpanel.h"
#include "ownerbilling/billselection.h"
#include "ownerbilling/frm业主账单打印.h"
#include "ownerbilling/frm应收款处理.h"
#include "support/demosession.h"
#include "support/testdb.h"

class TestNatureBillingScreen : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

    static void snap(QWidget& w, const QString& name)
    {
        w.grab().save(QDir::temp().filePath(QStringLiteral("naturebilling_%1_%2x%3.png").arg(name).arg(w.width()).arg(w.height())));
    }
    static void tickAll(QCheckBox* box, frm应收款处理* w, int which)
    {
        box->setChecked(true);
        w->m_selection->allTicked(which);
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        QVERIFY(signInDemoManager());
    }
    void cleanupTestCase() { m_db.reset(); }

    void clerkGeneratesPrintsAndDeletes()
    {
        MessageRecorder rec;
        MDIForm1 main;
        main.MDIForm_Load();
        main.resize(1024, 768);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        allScreens(); // no menu entry: the screen is made by its form name
        QWidget* screen = ScreenRegistry::program()->create(S("frm应收款处理"));
        QVERIFY(screen);
        showChildWindow(screen);
        QCoreApplication::processEvents();
        QMdiSubWindow* sub = nullptr;
        for (QMdiSubWindow* s : main.mdiArea()->subWindowList())
            if (s->widget() == screen) sub = s;
        QVERIFY(sub);
        auto* w = static_cast<frm应收款处理*>(sub->widget());
        QVERIFY(sub->isMaximized());
        QVERIFY(w->m_deletionPanel->isHidden());

        // Generation: the demo office, every building, item, nature and household.
        w->m_selection->office->setCurrentIndex(w->m_selection->office->findText(S("32"), Qt::MatchStartsWith));
        w->m_selection->officeChosen();
        QVERIFY(w->m_selection->doors->count() > 0);
        tickAll(w->m_selection->allDoors, w, 1);
        QCOMPARE(w->m_selection->allDoors->text(), S("取消"));
        QVERIFY(w->m_selection->rooms->count() >= 3);
        QVERIFY(w->m_selection->roomsCaption->text().endsWith(S("【业主】")));
        tickAll(w->m_selection->allFeeItems, w, 2);
        tickAll(w->m_selection->allNatures, w, 3);
        tickAll(w->m_selection->allRooms, w, 4);
        const QDate next = QDate::currentDate().addMonths(1);
        const QString first = next.toString(QStringLiteral("yyyyMM")), last = next.addMonths(2).toString(QStringLiteral("yyyyMM"));
        w->m_selection->months[0]->setText(last);
        w->m_selection->months[1]->setText(first);
        w->generateClicked();
        QCOMPARE(rec.texts(), QStringList{S("年月非法")});
        rec.clear();
        w->m_selection->months[0]->setText(first);
        w->m_selection->months[1]->setText(last);
        w->generateClicked();
        const int written = Db::shared().scalar(S("SELECT COUNT(*) FROM WYZJ WHERE ZJ_CNY >= ? AND ZJ_CNY <= ? AND GYD = '32'"), {first, last}).toInt();
        QVERIFY(written >= 9); // the demo owners' three households: management fee, three months
        QVERIFY2(rec.last().startsWith(S("应收账生成完毕！记录数: %1 ").arg(written)), qPrintable(rec.last()));
        w->generateClicked(); // again: nothing missing
        QVERIFY2(rec.last().startsWith(S("应收账生成完毕！记录数: 0 ")), qPrintable(rec.last()));
        snap(*w, S("generation"));

        // Printing merged by three months: one bill a household.
        rec.clear();
        QVERIFY2(w->m_printBox->receiptTypeBox->currentIndex() >= 0, "a receipt type is chosen");
        w->m_printBox->mergeMonths->setChecked(true);
        w->m_printBox->monthsPerBill->setText(S("0.5"));
        ownerbilling::BillPrintRequest handed;
        int handOvers = 0;
        w->showBillWindow = [&](const ownerbilling::BillPrintRequest& r) {
            handed = r;
            ++handOvers;
        };
        w->printClicked();
        QCOMPARE(rec.texts(), QStringList{S("合并月份数必须大于等于1")});
        rec.clear();
        w->m_printBox->monthsPerBill->setText(S("3"));
        w->printClicked();
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(u'\n')));
        QCOMPARE(handOvers, 1);
        const int households = Db::shared().scalar(S("SELECT COUNT(*) FROM HBDD WHERE ZJ_CNY = ? AND ZJ_CNY1 = ?"), {first, last}).toInt();
        QVERIFY(households >= 3);
        QCOMPARE(handed.bills.size(), households);
        QCOMPARE(handed.bills.first().month, first);
        QCOMPARE(handed.bills.first().lastMonth, last);
        QCOMPARE(handed.fields.fields.size(), 8);

        // The bill print window previews them one a page.
        for (const QSize& size : {QSize(1024, 768), QSize(1920, 1080)}) {
            frm业主账单打印 window;
            window.setRequest(handed);
            window.resize(qMin(size.width(), 900), qMin(size.height() - 80, 650));
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QCOMPARE(window.pageCount(), households);
            window.m_next->click();
            QCOMPARE(window.page(), 2);
            snap(window, S("billwindow"));
        }

        // The window's print button on paper: one bill a page, written to a PDF file
        // in the temp folder for looking at after the run.
        const QString pdfFile = QDir::temp().filePath(S("业主账单.pdf"));
        QFile::remove(pdfFile);
        {
            std::unique_ptr<PrinterSurface> pdf = PrinterSurface::pdf(pdfFile);
            SharedPrinterScope onPaper(*pdf);
            frm业主账单打印 window;
            window.setRequest(handed);
            window.m_print->click();
        }
        QVERIFY(QFileInfo(pdfFile).size() > 1000);

        // A second print makes no bill and prints the same ones.
        const int bills = Db::shared().scalar(S("SELECT COUNT(*) FROM HBDD")).toInt();
        w->printClicked();
        QCOMPARE(Db::shared().scalar(S("SELECT COUNT(*) FROM HBDD")).toInt(), bills);
        QCOMPARE(handed.bills.size(), households);

        // Reprint with only the first number: it is the last number too.
        if (w->m_printBox->receiptBook->count()) w->m_printBox->receiptBook->setCurrentIndex(0);
        w->openReprintClicked();
        QVERIFY(w->m_reprintPanel->isVisible());
        w->m_reprintPanel->sheets[0]->setText(S("000101"));
        w->reprintClicked();
        QVERIFY(!w->m_reprintPanel->isVisible());
        QCOMPARE(handOvers, 3);
        QVERIFY(handed.reprint);
        QCOMPARE(handed.lastNumber, S("000101"));
        QCOMPARE(ownerbilling::reprintNumber(handed, 0), S("000101"));
        QCOMPARE(ownerbilling::reprintNumber(handed, 1), QString());
        // 确定 reprints the bills of the months the boxes show when it is pressed: from
        // the last month on there is none (the merged bills begin in the first).
        w->openReprintClicked();
        QVERIFY(w->m_reprintPanel->isVisible());
        w->m_selection->months[0]->setText(last);
        w->reprintClicked();
        QCOMPARE(handOvers, 4);
        QCOMPARE(handed.bills.size(), 0);
        w->m_selection->months[0]->setText(first);

        // Deletion panel: the household's bills, one deleted with its receivables.
        w->openDeletionClicked();
        QVERIFY(w->m_deletionPanel->isVisible());
        QVERIFY(!w->m_printBox->isEnabled());
        QVERIFY(w->rect().contains(w->m_deletionPanel->geometry()));
        w->m_deletionPanel->office->setCurrentIndex(w->m_deletionPanel->office->findText(S("32"), Qt::MatchStartsWith));
        w->m_deletionPanel->officeChosen();
        int chosen = -1;
        for (int b = 0; b < w->m_deletionPanel->door->count() && chosen < 0; ++b) {
            w->m_deletionPanel->door->setCurrentIndex(b);
            w->m_deletionPanel->doorChosen();
            for (int h = 0; h < w->m_deletionPanel->rooms->count() && chosen < 0; ++h) {
                w->m_deletionPanel->rooms->setCurrentRow(h);
                if (w->m_deletionPanel->notices->Rows() > 1) chosen = h;
            }
        }
        QVERIFY(chosen >= 0);
        // The name box shows the household's part of its entry, "姓名 ZH_ID".
        const QString entry = w->m_deletionPanel->rooms->currentItem()->text();
        QCOMPARE(w->m_deletionPanel->householdInfo[0]->text(), entry.mid(entry.indexOf(S("室 ")) + 2));
        QVERIFY(!w->m_deletionPanel->householdInfo[0]->text().isEmpty());
        const int before = w->m_deletionPanel->notices->Rows() - 1;
        w->m_deletionPanel->notices->setRow(before);
        w->m_deletionPanel->noticeClicked();
        QVERIFY(w->m_deletionPanel->noticeLines->Rows() > 1);
        snap(*w, S("deletion"));
        const qint64 bill = w->m_deletionPanel->notices->TextMatrix(before, 3).toLongLong();
        w->m_deletionPanel->withReceivables->setChecked(true);
        rec.clear();
        rec.answers = {MsgAnswer::Yes, MsgAnswer::Ok};
        w->m_deletionPanel->deleteChosenClicked();
        QCOMPARE(Db::shared().scalar(S("SELECT COUNT(*) FROM HBDD WHERE HB_ID = ?"), {bill}).toInt(), 0);
        QCOMPARE(Db::shared().scalar(S("SELECT COUNT(*) FROM WYZJ WHERE HBDJHM = ?"), {bill}).toInt(), 0);
        QCOMPARE(w->m_deletionPanel->notices->Rows() - 1, before - 1);
        // A batch over a closed range is refused before its question.
        const qint64 closing =
            Db::shared().insert(S("INSERT INTO 封帐 (职能部门代号, 管理处, 封帐年月) VALUES ('0199', '32', '209912')"), {}, S("ID"));
        w->m_deletionPanel->withReceivables->setChecked(false);
        w->m_deletionPanel->months[0]->setText(S("202501"));
        w->m_deletionPanel->months[1]->setText(S("202502"));
        rec.clear();
        w->m_deletionPanel->batchDeleteClicked();
        QVERIFY2(rec.texts() == QStringList{S("该月份范围已封帐,不能删除!")}, qPrintable(rec.texts().join(QLatin1Char('|'))));
        Db::shared().execute(S("DELETE FROM 封帐 WHERE ID = ?"), {closing});
        w->backToGenerationClicked();
        QVERIFY(w->m_deletionPanel->isHidden());
        QVERIFY(w->m_printBox->isEnabled());
    }

    // The screen in the main window of each size: maximised, every panel and the
    // deletion and reprint panels wholly inside it; the bill print window wholly on
    // the screen. Screenshots of each go to the temp folder.
    // Both office lists: without the review right the offices that belong to the
    // signed-in department (对应部门代号), not those merely linked to it; with the right
    // every commercial office.
    void officesFollowTheReviewRight()
    {
        Db& db = Db::shared();
        Session& user = Session::current();
        AppContext& run = AppContext::current();
        const Session before = user;
        const bool review = run.HasSpecialReview;
        auto restore = qScopeGuard([&] {
            user = before;
            run.HasSpecialReview = review;
            db.execute(S("UPDATE 设置管理处 SET 对应部门代号 = '0101' WHERE GYD_DH = '33'"));
            db.execute(S("DELETE FROM 职能部门对应管理项目设置 WHERE 职能部门编号 = '0199'"));
        });
        db.execute(S("UPDATE 设置管理处 SET 对应部门代号 = '0199' WHERE GYD_DH = '33'"));
        db.execute(S("INSERT INTO 职能部门对应管理项目设置 (职能部门编号, 管理处代号) VALUES ('0199', '32')"));
        user.CurrentDeptNo = S("0199");
        const auto codes = [](const CodedCombo* box) {
            QStringList out;
            for (int i = 0; i < box->count(); ++i) out << box->codeAt(i);
            return out;
        };
        for (const bool right : {false, true}) {
            run.HasSpecialReview = right;
            frm应收款处理 w;
            const QStringList expected = right ? QStringList{S("32"), S("33"), S("34")} : QStringList{S("33")};
            QCOMPARE(codes(w.m_selection->office), expected);
            QCOMPARE(codes(w.m_deletionPanel->office), expected);
        }
    }

    void screenAtBothSizes_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1024x768") << QSize(1024, 768);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
    }
    void screenAtBothSizes()
    {
        QFETCH(QSize, size);
        MessageRecorder rec;
        MDIForm1 main;
        main.MDIForm_Load();
        main.resize(size);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        allScreens();
        QWidget* screen = ScreenRegistry::program()->create(S("frm应收款处理"));
        QVERIFY(screen);
        showChildWindow(screen);
        QCoreApplication::processEvents();
        auto* w = static_cast<frm应收款处理*>(screen);
        QVERIFY(w->window() == &main);
        QMdiSubWindow* sub = main.mdiArea()->activeSubWindow();
        QVERIFY(sub && sub->widget() == screen && sub->isMaximized());
        QVERIFY(main.mdiArea()->viewport()->rect().contains(sub->geometry()));
        for (QWidget* part : {w->m_officeStrip, w->m_selection->leftColumn, w->m_selection->doorsBox, w->m_selection->feeItemsBox, w->m_selection->naturesBox, w->m_selection->roomsBox, static_cast<QWidget*>(w->m_printBox)})
            QVERIFY2(w->rect().contains(part->geometry()), qPrintable(part->objectName()));
        w->m_selection->office->setCurrentIndex(w->m_selection->office->findText(S("32"), Qt::MatchStartsWith));
        w->m_selection->officeChosen();
        tickAll(w->m_selection->allDoors, w, 1);
        tickAll(w->m_selection->allFeeItems, w, 2);
        tickAll(w->m_selection->allNatures, w, 3);
        tickAll(w->m_selection->allRooms, w, 4);
        const QString month = QDate::currentDate().toString(QStringLiteral("yyyyMM"));
        w->m_selection->months[0]->setText(month);
        w->m_selection->months[1]->setText(month);
        if (w->m_printBox->receiptBook->count()) w->m_printBox->receiptBook->setCurrentIndex(0);
        snap(*w, S("screen"));
        w->openReprintClicked();
        QVERIFY2(w->m_reprintPanel->isVisible(), qPrintable(rec.texts().join(u'\n')));
        QVERIFY(w->rect().contains(w->m_reprintPanel->geometry()));
        snap(*w, S("reprint"));
        w->openReprintClicked();
        QVERIFY(!w->m_reprintPanel->isVisible());
        w->openDeletionClicked();
        QVERIFY(w->m_deletionPanel->isVisible());
        QVERIFY(w->rect().contains(w->m_deletionPanel->geometry()));
        snap(*w, S("deletionpanel"));
        w->backToGenerationClicked();
    }
};

QTEST_MAIN(TestNatureBillingScreen)
#include "tst_naturebillingscreen.moc"
