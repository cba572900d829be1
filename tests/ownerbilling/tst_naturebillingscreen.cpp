// The screen 应收帐处理 as a new clerk works it on the demo database, opened by its
// form name (no menu entry): office, buildings, fee items, natures and households
// ticked, receivables generated, bills printed merged by three months (the bill
// print window previews them and prints them to a PDF file), a range reprinted with
// given numbers, and one bill deleted with its receivables on the deletion panel. Screenshots go to the temp folder.
#include <QtTest/QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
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
#include "support/findcontrol.h"
#include "support/testdb.h"

class TestNatureBillingScreen : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

    // The screen's controls and parts, found by their names.
    template <class T>
    static T* named(const QWidget* w, const char* name)
    {
        return ui::control<T>(w, QString::fromLatin1(name));
    }
    static ownerbilling::BillSelection* selectionOf(const QWidget* w) { return named<ownerbilling::BillSelection>(w, "billSelection"); }
    static ownerbilling::BillDeletionPanel* deletionPanelOf(const QWidget* w) { return named<ownerbilling::BillDeletionPanel>(w, "Picture1"); }
    static void snap(QWidget& w, const QString& name)
    {
        w.grab().save(QDir::temp().filePath(QStringLiteral("naturebilling_%1_%2x%3.png").arg(name).arg(w.width()).arg(w.height())));
    }
    static void tickAll(QCheckBox* box, frm应收款处理* w, int which)
    {
        box->setChecked(true);
        selectionOf(w)->allTicked(which);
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
        for (QMdiSubWindow* s : ui::control<QMdiArea>(&main, S("MDIClient"))->subWindowList())
            if (s->widget() == screen) sub = s;
        QVERIFY(sub);
        auto* w = static_cast<frm应收款处理*>(sub->widget());
        QVERIFY(sub->isMaximized());
        QVERIFY(deletionPanelOf(w)->isHidden());

        // Generation: the demo office, every building, item, nature and household.
        named<CodedCombo>(w, "cobGYD")->setCurrentIndex(named<CodedCombo>(w, "cobGYD")->findText(S("32"), Qt::MatchStartsWith));
        selectionOf(w)->officeChosen();
        QVERIFY(named<QListWidget>(w, "List1")->count() > 0);
        tickAll(named<QCheckBox>(w, "Check1"), w, 1);
        QCOMPARE(named<QCheckBox>(w, "Check1")->text(), S("取消"));
        QVERIFY(named<QListWidget>(w, "List4")->count() >= 3);
        QVERIFY(named<QLabel>(w, "Label2_4")->text().endsWith(S("【业主】")));
        tickAll(named<QCheckBox>(w, "Check2"), w, 2);
        tickAll(named<QCheckBox>(w, "Check3"), w, 3);
        tickAll(named<QCheckBox>(w, "Check4"), w, 4);
        const QDate next = QDate::currentDate().addMonths(1);
        const QString first = next.toString(QStringLiteral("yyyyMM")), last = next.addMonths(2).toString(QStringLiteral("yyyyMM"));
        named<QLineEdit>(w, "Text5_0")->setText(last);
        named<QLineEdit>(w, "Text5_1")->setText(first);
        w->generateClicked();
        QCOMPARE(rec.texts(), QStringList{S("年月非法")});
        rec.clear();
        named<QLineEdit>(w, "Text5_0")->setText(first);
        named<QLineEdit>(w, "Text5_1")->setText(last);
        w->generateClicked();
        const int written = Db::shared().scalar(S("SELECT COUNT(*) FROM WYZJ WHERE ZJ_CNY >= ? AND ZJ_CNY <= ? AND GYD = '32'"), {first, last}).toInt();
        QVERIFY(written >= 9); // the demo owners' three households: management fee, three months
        QVERIFY2(rec.last().startsWith(S("应收账生成完毕！记录数: %1 ").arg(written)), qPrintable(rec.last()));
        w->generateClicked(); // again: nothing missing
        QVERIFY2(rec.last().startsWith(S("应收账生成完毕！记录数: 0 ")), qPrintable(rec.last()));
        snap(*w, S("generation"));

        // Printing merged by three months: one bill a household.
        rec.clear();
        QVERIFY2(named<QComboBox>(w, "Combo1")->currentIndex() >= 0, "a receipt type is chosen");
        named<QCheckBox>(w, "Check5")->setChecked(true);
        named<QLineEdit>(w, "Text7")->setText(S("0.5"));
        ownerbilling::BillPrintRequest handed;
        int handOvers = 0;
        w->showBillWindow = [&](const ownerbilling::BillPrintRequest& r) {
            handed = r;
            ++handOvers;
        };
        w->printClicked();
        QCOMPARE(rec.texts(), QStringList{S("合并月份数必须大于等于1")});
        rec.clear();
        named<QLineEdit>(w, "Text7")->setText(S("3"));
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
            named<QPushButton>(&window, "Command2")->click();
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
            named<QPushButton>(&window, "Command3")->click();
        }
        QVERIFY(QFileInfo(pdfFile).size() > 1000);

        // A second print makes no bill and prints the same ones.
        const int bills = Db::shared().scalar(S("SELECT COUNT(*) FROM HBDD")).toInt();
        w->printClicked();
        QCOMPARE(Db::shared().scalar(S("SELECT COUNT(*) FROM HBDD")).toInt(), bills);
        QCOMPARE(handed.bills.size(), households);

        // Reprint with only the first number: it is the last number too.
        if (named<CodedCombo>(w, "Combo4")->count()) named<CodedCombo>(w, "Combo4")->setCurrentIndex(0);
        w->openReprintClicked();
        QVERIFY(named<QWidget>(w, "Picture9")->isVisible());
        named<QLineEdit>(w, "Text1_0")->setText(S("000101"));
        w->reprintClicked();
        QVERIFY(!named<QWidget>(w, "Picture9")->isVisible());
        QCOMPARE(handOvers, 3);
        QVERIFY(handed.reprint);
        QCOMPARE(handed.lastNumber, S("000101"));
        QCOMPARE(ownerbilling::reprintNumber(handed, 0), S("000101"));
        QCOMPARE(ownerbilling::reprintNumber(handed, 1), QString());
        // 确定 reprints the bills of the months the boxes show when it is pressed: from
        // the last month on there is none (the merged bills begin in the first).
        w->openReprintClicked();
        QVERIFY(named<QWidget>(w, "Picture9")->isVisible());
        named<QLineEdit>(w, "Text5_0")->setText(last);
        w->reprintClicked();
        QCOMPARE(handOvers, 4);
        QCOMPARE(handed.bills.size(), 0);
        named<QLineEdit>(w, "Text5_0")->setText(first);

        // Deletion panel: the household's bills, one deleted with its receivables.
        w->openDeletionClicked();
        QVERIFY(deletionPanelOf(w)->isVisible());
        QVERIFY(!named<QWidget>(w, "Picture8")->isEnabled());
        QVERIFY(w->rect().contains(deletionPanelOf(w)->geometry()));
        named<CodedCombo>(w, "Combo2")->setCurrentIndex(named<CodedCombo>(w, "Combo2")->findText(S("32"), Qt::MatchStartsWith));
        deletionPanelOf(w)->officeChosen();
        int chosen = -1;
        for (int b = 0; b < named<QComboBox>(w, "Combo3")->count() && chosen < 0; ++b) {
            named<QComboBox>(w, "Combo3")->setCurrentIndex(b);
            deletionPanelOf(w)->doorChosen();
            for (int h = 0; h < named<QListWidget>(w, "List5")->count() && chosen < 0; ++h) {
                named<QListWidget>(w, "List5")->setCurrentRow(h);
                if (named<Grid>(w, "Grid2")->Rows() > 1) chosen = h;
            }
        }
        QVERIFY(chosen >= 0);
        // The name box shows the household's part of its entry, "姓名 ZH_ID".
        const QString entry = named<QListWidget>(w, "List5")->currentItem()->text();
        QCOMPARE(named<QLineEdit>(w, "Text6_0")->text(), entry.mid(entry.indexOf(S("室 ")) + 2));
        QVERIFY(!named<QLineEdit>(w, "Text6_0")->text().isEmpty());
        const int before = named<Grid>(w, "Grid2")->Rows() - 1;
        named<Grid>(w, "Grid2")->setRow(before);
        deletionPanelOf(w)->noticeClicked();
        QVERIFY(named<Grid>(w, "Grid3")->Rows() > 1);
        snap(*w, S("deletion"));
        const qint64 bill = named<Grid>(w, "Grid2")->TextMatrix(before, 3).toLongLong();
        named<QCheckBox>(w, "Check7")->setChecked(true);
        rec.clear();
        rec.answers = {MsgAnswer::Yes, MsgAnswer::Ok};
        deletionPanelOf(w)->deleteChosenClicked();
        QCOMPARE(Db::shared().scalar(S("SELECT COUNT(*) FROM HBDD WHERE HB_ID = ?"), {bill}).toInt(), 0);
        QCOMPARE(Db::shared().scalar(S("SELECT COUNT(*) FROM WYZJ WHERE HBDJHM = ?"), {bill}).toInt(), 0);
        QCOMPARE(named<Grid>(w, "Grid2")->Rows() - 1, before - 1);
        // A batch over a closed range is refused before its question.
        const qint64 closing =
            Db::shared().insert(S("INSERT INTO 封帐 (职能部门代号, 管理处, 封帐年月) VALUES ('0199', '32', '209912')"), {}, S("ID"));
        named<QCheckBox>(w, "Check7")->setChecked(false);
        named<QLineEdit>(w, "Text8_0")->setText(S("202501"));
        named<QLineEdit>(w, "Text8_1")->setText(S("202502"));
        rec.clear();
        deletionPanelOf(w)->batchDeleteClicked();
        QVERIFY2(rec.texts() == QStringList{S("该月份范围已封帐,不能删除!")}, qPrintable(rec.texts().join(QLatin1Char('|'))));
        Db::shared().execute(S("DELETE FROM 封帐 WHERE ID = ?"), {closing});
        w->backToGenerationClicked();
        QVERIFY(deletionPanelOf(w)->isHidden());
        QVERIFY(named<QWidget>(w, "Picture8")->isEnabled());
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
            QCOMPARE(codes(named<CodedCombo>(&w, "cobGYD")), expected);
            QCOMPARE(codes(named<CodedCombo>(&w, "Combo2")), expected);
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
        QMdiSubWindow* sub = ui::control<QMdiArea>(&main, S("MDIClient"))->activeSubWindow();
        QVERIFY(sub && sub->widget() == screen && sub->isMaximized());
        QVERIFY(ui::control<QMdiArea>(&main, S("MDIClient"))->viewport()->rect().contains(sub->geometry()));
        for (const char* name : {"Picture2", "Picture3", "Picture4", "Picture5", "Picture6", "Picture7", "Picture8"}) {
            const QWidget* part = named<QWidget>(w, name);
            QVERIFY2(w->rect().contains(part->geometry()), qPrintable(part->objectName()));
        }
        named<CodedCombo>(w, "cobGYD")->setCurrentIndex(named<CodedCombo>(w, "cobGYD")->findText(S("32"), Qt::MatchStartsWith));
        selectionOf(w)->officeChosen();
        tickAll(named<QCheckBox>(w, "Check1"), w, 1);
        tickAll(named<QCheckBox>(w, "Check2"), w, 2);
        tickAll(named<QCheckBox>(w, "Check3"), w, 3);
        tickAll(named<QCheckBox>(w, "Check4"), w, 4);
        const QString month = QDate::currentDate().toString(QStringLiteral("yyyyMM"));
        named<QLineEdit>(w, "Text5_0")->setText(month);
        named<QLineEdit>(w, "Text5_1")->setText(month);
        if (named<CodedCombo>(w, "Combo4")->count()) named<CodedCombo>(w, "Combo4")->setCurrentIndex(0);
        snap(*w, S("screen"));
        w->openReprintClicked();
        QVERIFY2(named<QWidget>(w, "Picture9")->isVisible(), qPrintable(rec.texts().join(u'\n')));
        QVERIFY(w->rect().contains(named<QWidget>(w, "Picture9")->geometry()));
        snap(*w, S("reprint"));
        w->openReprintClicked();
        QVERIFY(!named<QWidget>(w, "Picture9")->isVisible());
        w->openDeletionClicked();
        QVERIFY(deletionPanelOf(w)->isVisible());
        QVERIFY(w->rect().contains(deletionPanelOf(w)->geometry()));
        snap(*w, S("deletionpanel"));
        w->backToGenerationClicked();
    }
};

QTEST_MAIN(TestNatureBillingScreen)
#include "tst_naturebillingscreen.moc"
