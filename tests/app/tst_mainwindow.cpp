/*
 * Drives the main window, its menu table and the screens opened from it against a demo database,
 * signed in by turns as different posts. A test chooses a post in the process-wide session, builds
 * an MDIForm1, and lets MDIForm_Load turn that post's rights into enabled menu entries and fill
 * the lists and flags in AppContext. Menu entries are then run by name, and the effects are read
 * back from the MDI area, the recorded messages or files on disk. Session, AppContext, settings
 * and the shared database outlive a single test, so tests that change them set up or clean up that
 * state themselves. The order within a test matters: sign in first, then load the window, since
 * rights are applied during the load.
 */
#include <QtTest/QtTest>

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

#include <QPushButton>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTimer>

#include "app/frmabout.h"
#include "app/login.h"
#include "app/mdiform1.h"
#include "app/menu.h"
#include "app/menurights.h"
#include "invoicing/taxdevicedata.h"
#include "app/programmark.h"
#include "app/modules.h"
#include "app/startup.h"
#include "collection/frontdesk.h"
#include "collection/receiptpanel.h"
#include "commission/frm提成模式详细设置.h"
#include "common/closingdate.h"
#include "common/frmtoexcel.h"
#include "commission/frm收费标准设置.h"
#include "contracts/openers.h"
#include "receivables/periodreceivablespanel.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/settings.h"
#include "support/exportwindow.h"
#include "support/findcontrol.h"
#include "support/testdb.h"

namespace rights = app::rights;
namespace login = app::login;

namespace {
// Goes through the posts the staff member currently holds and chooses the one whose code, in field
// 4, equals the wanted one. The closing comparison returns only from this helper when it fails:
// the failure is recorded, but the calling test carries on.
void signInAs(const QString& staff, const QString& post)
{
    for (const login::PostRow& p : login::currentPosts(Db::shared(), staff))
        if (p.fields.at(4) == post) login::choosePost(p);
    QCOMPARE(Session::current().CurrentPostCode, post);
}

// Collects the names of top-level menus and items that are enabled, whether or not they are
// visible. Separators are left out because rights do not touch them, so they would add the same
// names for every post.
QSet<QString> enabledNames(const MDIForm1& w)
{
    QSet<QString> on;
    for (const MenuEntry& e : menuEntries())
        if (e.kind != MenuEntry::Separator && w.isMenuEnabled(e.name)) on.insert(e.name);
    return on;
}

// The main window's MDI client area.
QMdiArea* mdiClient(const MDIForm1& w)
{
    return ui::control<QMdiArea>(&w, QStringLiteral("MDIClient"));
}
} // namespace

// The main window on the demo installation: P01 (manager) is granted every entry,
// P02 (cashier) the collection side.
class TestMainWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    // The rows put in here stay for the whole run. The new post is given to admin because signInAs
    // finds a post only among those the staff member holds.
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        Db& db = Db::shared();
        // A third post with one group that grants one entry, refuses another, and a
        // grant filed under another program.
        db.execute(QStringLiteral(
            "INSERT INTO 岗位信息new (岗位代号, 岗位名称, 职能部门代号, 岗位类别代号) VALUES ('P03', '出纳', '0101', '02')"));
        db.execute(QStringLiteral("INSERT INTO 岗位员工new (员工代号, 岗位代号, 主要岗位) VALUES ('admin', 'P03', 0)"));
        // P03 belongs to three groups, but its row for G05 carries 授权 0. What G05 grants must
        // therefore not reach the post.
        db.execute(QStringLiteral(
            "INSERT INTO 岗位权限设置 (组代号, 岗位代号, 授权) VALUES ('G03', 'P03', 1), ('G04', 'P03', 1), ('G05', 'P03', 0)"));
        const QString prog = Messages::programName();
        // Expected outcome for P03: 收费管理 and 房产状态 enabled by G03, and 收款处理 enabled because G04's 1
        // outweighs G03's 0. 押金处理 stays off, having only a refusal, 统计报表 because its row is filed
        // under OtherProgram, and 商户管理 because only the unauthorised G05 grants it. The six bound
        // values all go to the Memo column.
        db.execute(QStringLiteral("INSERT INTO GroupPrivilege (GroupID, FormName, Popedom, Memo) VALUES "
                                  "('G03', '收费管理', 1, ?), ('G03', '收款处理', 0, ?), ('G04', '收款处理', 1, ?), "
                                  "('G03', '押金处理', 0, ?), ('G03', '房产状态', 1, ?), ('G03', '统计报表', 1, 'OtherProgram'), "
                                  "('G05', '商户管理', 1, ?)"),
                   {prog, prog, prog, prog, prog, prog});
        // Gives the special review right to P01 in department 0101. P03 is in the same department
        // but has no such row, so tests can tell that the post counts as well as the department.
        db.execute(QStringLiteral("INSERT INTO 专项审核权限表 (类型, 部门代号, 岗位代号) VALUES ('商用项目管理', '0101', 'P01')"));
    }
    void cleanupTestCase() { m_db.reset(); }

    void menuTable()
    {
        int top = 0, items = 0, seps = 0, hiddenItems = 0, hiddenSeps = 0;
        QSet<QString> names;
        for (const MenuEntry& e : menuEntries()) {
            // Names must be unique, as entries are looked up, enabled and run by name alone.
            QVERIFY2(!names.contains(e.name), qPrintable(e.name));
            names.insert(e.name);
            if (e.kind == MenuEntry::TopLevel) ++top;
            if (e.kind == MenuEntry::Item) {
                ++items;
                // Adds the negated flag as 0 or 1, so the counter rises only for hidden entries.
                hiddenItems += !e.visible;
            }
            if (e.kind == MenuEntry::Separator) {
                ++seps;
                hiddenSeps += !e.visible;
            }
        }
        // The 10 top-level menus and 88 items add up to the 98 names superUserSeesEverything
        // expects. A change to the menu table has to be carried into both tests.
        QCOMPARE(top, 10);
        QCOMPARE(items, 88);
        QCOMPARE(seps, 22);
        QCOMPARE(hiddenItems, 16);
        QCOMPARE(hiddenSeps, 1);
        // An entry's name and its caption can differ: the name is the lookup key, the caption is
        // what the user reads.
        QCOMPARE(findMenuEntry(QStringLiteral("应收帐款综合统计"))->caption, QStringLiteral("客户信息统计"));
    }

    void rightsOfARestrictedPost()
    {
        signInAs(QStringLiteral("admin"), QStringLiteral("P03"));
        MDIForm1 w;
        // Created before the load so that messages raised while the window opens are recorded too;
        // the test ends by requiring that there were none.
        MessageRecorder rec;
        w.MDIForm_Load();
        // The exempt entries, the granted menu, the entry one group refuses and another
        // grants, and the hidden entry (enabled, still hidden).
        QCOMPARE(enabledNames(w),
                 QSet<QString>({"退出系统", "退出", "注销", "关于", "关于软件", "联系我们", "收费管理", "收款处理", "房产状态"}));
        // Rights switch an entry on or off but do not reveal it: this one is in the enabled set
        // above and still not visible.
        QVERIFY(!w.menuAction(QStringLiteral("房产状态"))->isVisible());
        QVERIFY(w.isMenuEnabled(QStringLiteral("m1"))); // separators untouched
        // The window is shown before the popup, whose place is worked out from the window's
        // position on the screen.
        w.show();
        QMenu* menu = w.menuAction(QStringLiteral("收费管理"))->menu();
        menu->popup(w.mapToGlobal(QPoint(280, 20)));
        QVERIFY(menu->grab().save(QDir::temp().filePath(QStringLiteral("corvanta-menu.png"))));
        menu->hide();
        QVERIFY(!AppContext::current().HasSpecialReview);
        QVERIFY(rec.messages.isEmpty());
    }

    // A screen needs the right of its menu entry wherever it is opened from: the front
    // desk's invoicing items (the invoicing settings' right) and receipt query (the
    // desk's right), the commission modes' band window (its hidden entry).
    void screensOpenedFromScreensNeedTheirRight_data()
    {
        // Each row gives the post to sign in with, the form to create and whether that post may
        // open it. The last row covers a form with no menu entry, which is not refused even to the
        // cashier.
        QTest::addColumn<QString>("post");
        QTest::addColumn<QString>("form");
        QTest::addColumn<bool>("opens");
        QTest::newRow("cashier, invoicing items") << "P02"
                                                  << "frm开票项目设置" << false;
        QTest::newRow("manager, invoicing items") << "P01"
                                                  << "frm开票项目设置" << true;
        QTest::newRow("cashier, receipt query") << "P02"
                                                << "frm票据查询" << true;
        QTest::newRow("cashier, commission bands") << "P02"
                                                   << "frm提成模式详细设置" << false;
        QTest::newRow("manager, commission bands") << "P01"
                                                   << "frm提成模式详细设置" << true;
        QTest::newRow("one entry granted, receipt query") << "P03"
                                                          << "frm票据查询" << true;
        QTest::newRow("one entry granted, commission modes") << "P03"
                                                             << "frm提成模式设置" << false;
        QTest::newRow("a window without an entry of its own") << "P02"
                                                              << "frm应收帐款统计" << true;
    }
    void screensOpenedFromScreensNeedTheirRight()
    {
        QFETCH(QString, post);
        QFETCH(QString, form);
        QFETCH(bool, opens);
        signInAs(QStringLiteral("admin"), post);
        MDIForm1 w;
        w.MDIForm_Load();
        // Starts recording after the load, so the counts below cover only what creating the screen
        // reports.
        MessageRecorder rec;
        // A form that is not registered yields no widget even when the right is held, so the
        // expectation is lowered for it. The checks on messages stay the same either way.
        const bool registered = allScreens().has(form);
        // The pointer owns the created screen and is declared after the window, so the screen is
        // destroyed first.
        std::unique_ptr<QWidget> made(allScreens().create(form));
        QCOMPARE(bool(made), opens && registered);
        if (opens) {
            QVERIFY(rec.messages.isEmpty());
        } else {
            // A refusal is told exactly once, and the text must speak of the missing right.
            QCOMPARE(rec.messages.size(), 1);
            QVERIFY(rec.last().contains(QStringLiteral("权限")));
        }
    }

    // The cashier's post cannot open the invoicing items from the front desk's button,
    // nor the band window from the commission modes.
    void cashierCannotOpenTheInvoicingItemsFromTheDesk()
    {
        signInAs(QStringLiteral("admin"), QStringLiteral("P02"));
        MDIForm1 w;
        w.MDIForm_Load();
        allScreens();
        MessageRecorder rec;
        collection::FrontDeskState state;
        collection::ReceiptPanel panel(state, nullptr);
        QString opened;
        // Queued before the click. Should the click open a modal dialog, the dialog's own event
        // loop runs this, notes its name and rejects it, so the test cannot hang there.
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            opened = modal ? modal->objectName() : QString();
            if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
        });
        ui::control<QPushButton>(&panel, QStringLiteral("Command22"))->click();
        // Without a dialog nothing has run the queued call yet, so it is run here. It must happen
        // before the function returns, because the lambda holds references to local variables.
        QCoreApplication::processEvents();
        QVERIFY(opened.isEmpty());
        // The message names the invoicing settings entry, whose right is the one being asked for,
        // not the button that was clicked.
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("对不起，您没有【开票服务器及纳税人设置】的权限，请与系统管理员联系！")});
        rec.clear();
        // Called directly, without going through the commission modes screen, so the right has to
        // be checked in openFor itself or in what it calls.
        QVERIFY(!frm提成模式详细设置::openFor(QStringLiteral("TC01")));
        QCOMPARE(rec.messages.size(), 1);
    }

    void superUserSeesEverything()
    {
        Session::current().becomeSuperUser();
        MDIForm1 w;
        w.MDIForm_Load();
        // All 10 menus and 88 items, hidden ones included, since visibility plays no part in the
        // count.
        QCOMPARE(enabledNames(w).size(), 98);
        // Seeing every menu entry does not bring the special review right, which depends on a
        // matching table row.
        QVERIFY(!AppContext::current().HasSpecialReview);
    }

    void listsLoadedOnOpening()
    {
        signInAs(QStringLiteral("admin"), QStringLiteral("P01"));
        MDIForm1 w;
        w.MDIForm_Load();
        QVERIFY(AppContext::current().HasSpecialReview);
        // Filled by MDIForm_Load; the test reads the context, not the database.
        const auto& items = AppContext::current().FeeItems;
        QVERIFY(items.size() >= 5);
        QCOMPARE(items.first().DH, QStringLiteral("01"));
        QVERIFY(items.first().ID > 0);
        // Units are held at a fixed width of 30 characters, padded with blanks. Code comparing or
        // displaying one has to trim it, as the next check does.
        for (const QString& u : AppContext::current().MeasureUnits) QCOMPARE(u.size(), 30);
        QCOMPARE(AppContext::current().MeasureUnits.first().trimmed(), QStringLiteral("平方米"));
    }

    // A special-right row without department and post names nobody, for the main window
    // and the tax-key screen alike.
    void specialRightNeedsItsDepartmentAndPost()
    {
        Db& db = Db::shared();
        db.execute(QStringLiteral("INSERT INTO 专项审核权限表 (类型, 部门代号, 岗位代号) VALUES ('商用项目管理', NULL, NULL)"));
        const QString none = QStringLiteral("");
        // The right is worked out by two separate functions, one for the main window and one for
        // the tax-key screen. Both are asked the same questions so that they cannot drift apart.
        QVERIFY(!rights::hasSpecialReviewRight(db, none, none));
        QVERIFY(!invoicing::hasSpecialReview(db, none, none));
        // The P01 row from initTestCase still counts with the NULL row beside it.
        QVERIFY(rights::hasSpecialReviewRight(db, QStringLiteral("0101"), QStringLiteral("P01")));
        QVERIFY(invoicing::hasSpecialReview(db, QStringLiteral("0101"), QStringLiteral("P01")));
        // Removes only the row added here; the P01 row is needed by other tests.
        db.execute(QStringLiteral("DELETE FROM 专项审核权限表 WHERE 部门代号 IS NULL"));
    }

    // The super user's record names no department and no post: a row with both empty
    // gives him the right, in the main window and on the tax-key screen alike.
    void superUserHoldsTheRightOfARowWithoutDepartmentAndPost()
    {
        Db& db = Db::shared();
        db.execute(QStringLiteral("INSERT INTO 专项审核权限表 (类型, 部门代号, 岗位代号) VALUES ('商用项目管理', '', '')"));
        Session::current().becomeSuperUser();
        bool mainWindow = false;
        {
            // The flag lives in the shared context and the next load overwrites it, so it is
            // copied into a local while this window's result is current.
            MDIForm1 w;
            w.MDIForm_Load();
            mainWindow = AppContext::current().HasSpecialReview;
        }
        const bool taxKeys = invoicing::hasSpecialReview(db, Session::current().CurrentDeptNo, Session::current().CurrentPostCode);
        // Deleted before the checks below: a failing QVERIFY leaves the function at once, and the
        // row would then stay for later tests.
        db.execute(QStringLiteral("DELETE FROM 专项审核权限表 WHERE 部门代号 = ''"));
        QVERIFY(mainWindow);
        QVERIFY(taxKeys);
    }

    void emptyListsHoldOneBlankElement()
    {
        Db second(QStringLiteral("empty-lists"));
        TestDb* unused = nullptr;
        Q_UNUSED(unused);
        m_db->openSecond(second);
        // Declared after the connection and so destroyed before it, which lets the rollback run
        // while the connection still exists. The deletions never become permanent.
        Transaction tx(second);
        second.execute(QStringLiteral("DELETE FROM 计量单位列表"));
        // An empty table gives one element of 30 blanks, the same width as a real unit, so code
        // that takes the first element still finds one.
        QCOMPARE(rights::loadMeasureUnits(second), QStringList(QString(30, QLatin1Char(' '))));
        second.execute(QStringLiteral("DELETE FROM SetupSFXM"));
        const auto items = rights::loadFeeItems(second);
        // The fee item list follows the same rule: one placeholder with ID 0 and no code, where
        // real items have an ID above 0.
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.first().ID, 0);
        QVERIFY(items.first().DH.isEmpty());
        // rolled back when tx goes out of scope
    }

    void switchingUserReappliesRights()
    {
        signInAs(QStringLiteral("admin"), QStringLiteral("P01"));
        MDIForm1 w;
        w.MDIForm_Load();
        QVERIFY(w.isMenuEnabled(QStringLiteral("商户信息处理")));
        // Stands in for the sign-in dialog. 注销_Click calls it and afterwards applies the rights of
        // whoever is then signed in.
        w.switchUserPrompt = [] { signInAs(QStringLiteral("admin"), QStringLiteral("P03")); };
        w.注销_Click();
        // Going from P01 to P03 must take rights away as well as give them: the manager's entry
        // goes off, the cashier work stays on, and the review flag is cleared.
        QVERIFY(!w.isMenuEnabled(QStringLiteral("商户信息处理")));
        QVERIFY(w.isMenuEnabled(QStringLiteral("收款处理")));
        QVERIFY(!AppContext::current().HasSpecialReview);
        w.switchUserPrompt = [] { Session::current().becomeSuperUser(); };
        w.注销_Click();
        QVERIFY(w.isMenuEnabled(QStringLiteral("商户信息处理")));
    }

    void oneWindowPerScreen()
    {
        signInAs(QStringLiteral("admin"), QStringLiteral("P01"));
        MDIForm1 w;
        w.MDIForm_Load();
        w.show();
        w.runMenuEntry(QStringLiteral("关于软件"));
        // openChild returns the window already open for that name, or null if there is none; it
        // does not open one.
        QMdiSubWindow* first = w.openChild(QStringLiteral("frmAbout"));
        QVERIFY(first);
        w.runMenuEntry(QStringLiteral("关于软件"));
        QCOMPARE(mdiClient(w)->subWindowList().size(), 1);
        QCOMPARE(w.openChild(QStringLiteral("frmAbout")), first);
        auto* about = qobject_cast<frmAbout*>(first->widget());
        QVERIFY(about);
        QCOMPARE(ui::control<QLabel>(about, QStringLiteral("Label7"))->text(), QStringLiteral("Halvenor1.0.0"));
        QCOMPARE(ui::control<QLabel>(about, QStringLiteral("lblTitle"))->text(), QStringLiteral("Quillmere2011版的一部分"));
        // The program's own mark, not the toolkit's, on the main window and its children.
        const qint64 mark = programIcon().cacheKey();
        QCOMPARE(w.windowIcon().cacheKey(), mark);
        QCOMPARE(first->windowIcon().cacheKey(), mark);
        QCOMPARE(QApplication::windowIcon().cacheKey(), mark);
        first->close();
        // Closing only schedules the child for deletion. The deferred deletes are delivered by
        // hand because the test does not return to the event loop, and openChild is then expected
        // to find nothing.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!w.openChild(QStringLiteral("frmAbout")));
        w.runMenuEntry(QStringLiteral("关于软件"));
        QVERIFY(w.openChild(QStringLiteral("frmAbout")));
        // 联系我们 without an address set says so and opens nothing.
        {
            MessageRecorder rec;
            w.runMenuEntry(QStringLiteral("联系我们"));
            QCOMPARE(rec.messages.size(), 1);
            QVERIFY(rec.last().contains(QStringLiteral("没有设置联系网址")));
        }
        // Items without a screen, and the two that do nothing, open nothing.
        w.runMenuEntry(QStringLiteral("装修状况一栏表"));
        w.runMenuEntry(QStringLiteral("业主收费处理"));
        // The one window is the about window reopened above; neither of the two entries added
        // another.
        QCOMPARE(mdiClient(w)->subWindowList().size(), 1);
        QVERIFY(w.grab().save(QDir::temp().filePath(QStringLiteral("corvanta-mainwindow.png"))));
    }

    // A child window that closes gives the front back to the screen it was opened from:
    // the fee standards of a contract export their receivables, and after the export the
    // fee standards are in front again, not the contract screen opened before them.
    void closedChildHandsTheFrontBack()
    {
        signInAs(QStringLiteral("admin"), QStringLiteral("P01"));
        MDIForm1 w;
        w.MDIForm_Load();
        w.show();
        w.runMenuEntry(QStringLiteral("合同信息处理"));
        QVERIFY(w.openChild(QStringLiteral("Frm合同信息")));
        // Asks for the opener and calls it at once with the contract's data, the way another
        // screen would open the fee standards.
        contracts::feeStandardScreen()({QStringLiteral("【HT32-0001】"), QStringLiteral("HT32-0001"), QStringLiteral("100")});
        QMdiSubWindow* fees = mdiClient(w)->activeSubWindow();
        auto* screen = fees ? dynamic_cast<frm收费标准设置*>(fees->widget()) : nullptr;
        QVERIFY(screen);
        // Emits the signal directly, so the handler runs even if the button is disabled, when
        // click() would do nothing. The search starts from Frame4 to pick the Command11 inside
        // that frame.
        emit ui::control<QPushButton>(ui::control<QWidget>(screen, QStringLiteral("Frame4")), QStringLiteral("Command11"))->clicked();
        QMdiSubWindow* exporting = mdiClient(w)->activeSubWindow();
        // The export must have come up as a further child window in front of the fee standards,
        // not have replaced them.
        QVERIFY(exporting && exporting != fees);
        auto* x = dynamic_cast<frmToExcel*>(exporting->widget());
        QVERIFY(x);
        QTemporaryDir dir;
        exportwindow::field(x, 0)->setText(dir.filePath(QStringLiteral("应收帐款明细.xlsx")));
        x->exportClicked();
        // Lets the closed export window really go, so that the count and the active window below
        // reflect the state after it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("应收帐款明细.xlsx"))));
        // The contract screen and the fee standards remain.
        QCOMPARE(mdiClient(w)->subWindowList().size(), 2);
        QCOMPARE(mdiClient(w)->activeSubWindow(), fees);
    }

    // Shown on a screen, the main window lies within the screen's free area, whether
    // or not a window manager maximises it.
    void mainWindowTakesTheScreen()
    {
        signInAs(QStringLiteral("admin"), QStringLiteral("P01"));
        MDIForm1 w;
        w.MDIForm_Load();
        showMainWindow(w);
        // Position and size are settled by the window system, so they are read only once the
        // window has been exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QRect free = w.screen()->availableGeometry();
        // geometry() leaves the window frame out. On failure the message gives both sizes, for
        // example 1930x1050 on 1920x1040.
        QVERIFY2(free.contains(w.geometry()), qPrintable(QStringLiteral("%1x%2 on %3x%4")
                                                              .arg(w.width())
                                                              .arg(w.height())
                                                              .arg(free.width())
                                                              .arg(free.height())));
        // Near the whole free area, not a first size of its own (its frame aside).
        QVERIFY(w.frameGeometry().width() >= free.width() - 8 && w.frameGeometry().height() >= free.height() - 8);
    }

    void launcherLogoutWritesHandOff()
    {
        signInAs(QStringLiteral("admin"), QStringLiteral("P01"));
        MDIForm1 w;
        w.MDIForm_Load();
        w.runMenuEntry(QStringLiteral("关于软件"));
        // A link planted under the hand-off's name is replaced, its target left alone.
        QTemporaryDir elsewhere;
        const QString victim = elsewhere.filePath(QStringLiteral("victim"));
        QFile v(victim);
        QVERIFY(v.open(QIODevice::WriteOnly));
        v.write("keep");
        v.close();
        const QString handOff = AppSettings::dataFile(QStringLiteral("Command.Dll"));
        // QFile::link does not overwrite an existing file, so a hand-off left by an earlier run
        // has to go first.
        QFile::remove(handOff);
        QVERIFY(QFile::link(victim, handOff));
        // With a launch command line set, logging out writes the hand-off file for the launcher
        // and closes the open child windows.
        AppContext::current().LaunchCommandLine = QStringLiteral("a,b,c,d,e,f,g,h,i,j");
        // Logging out twice must leave the six bytes checked below once, so the file is written
        // anew and not appended to.
        w.注销_Click();
        w.注销_Click();
        // Cleared before the checks, so that a failing one does not leave launcher mode on for the
        // tests that follow.
        AppContext::current().LaunchCommandLine.clear();
        QCOMPARE(mdiClient(w)->subWindowList().size(), 0);
        QFile f(handOff);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray::fromHex("D7A2CFFA0D0A"));
        QVERIFY(!QFileInfo(handOff).isSymLink());
        // Masks out the read bits for group and others; neither may be set on the new file.
        QCOMPARE(QFileInfo(handOff).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
        QVERIFY(v.open(QIODevice::ReadOnly));
        QCOMPARE(v.readAll(), QByteArray("keep"));
    }

    // No program to start, or one that cannot run: the about window says so and stays.
    void systemInformationWithoutAProgramIsTold()
    {
        QTemporaryFile notRunnable;
        QVERIFY(notRunnable.open());
        // The file exists but carries no execute permission, the second way for a start to fail
        // beside a path that does not exist.
        QFile::setPermissions(notRunnable.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        frmAbout about;
        // One about window serves both rounds, which works because the program setting is read
        // when StartSysInfo runs.
        for (const QString& program : {QStringLiteral("/no/such/folder/msinfo32"), notRunnable.fileName()}) {
            AppSettings::setValue(QStringLiteral("Installation/SysInfoProgram"), program);
            MessageRecorder rec;
            about.StartSysInfo();
            QCOMPARE(rec.texts(), QStringList{QStringLiteral("此时系统信息不可用")});
            QCOMPARE(rec.messages.first().title, Messages::appTitle());
        }
        AppSettings::setValue(QStringLiteral("Installation/SysInfoProgram"), QString());
    }

    void closingDateTest()
    {
        signInAs(QStringLiteral("admin"), QStringLiteral("P01"));
        Db::shared().execute(QStringLiteral("DELETE FROM 封帐")); // the demo's closed month
        // With no closing row at all, even a date as early as 1990 counts as open.
        QVERIFY(IsAfterClosingDate(QDate(1990, 1, 1)));
        // Filed under 0101, the department the P01 sign-in belongs to.
        Db::shared().execute(QStringLiteral("INSERT INTO 封帐 (职能部门代号, 封帐年月, 封帐日期) VALUES ('0101', '202312', ?)"),
                             {QDate(2023, 12, 31)});
        // The closing day itself is still closed: 2023-12-31 is refused and 2024-01-01 is the
        // first open day.
        QVERIFY(!IsAfterClosingDate(QDate(2023, 12, 31)));
        QVERIFY(IsAfterClosingDate(QDate(2024, 1, 1)));
        Db::shared().execute(QStringLiteral("DELETE FROM 封帐"));
        // The same date is open again as soon as the row is gone, so the answer must follow the
        // table and not be kept from an earlier call.
        QVERIFY(IsAfterClosingDate(QDate(2023, 12, 31)));
    }
};

// Creates the QApplication the widgets need and runs the private slots in the order they are
// declared. The moc file is included below because the Q_OBJECT class is defined in this source
// file and not in a header.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
