/*
 * Drives the contract approval screen, the contract screen and the main window against a test
 * database with demo data. Each test puts a user into the shared Session, builds a screen, calls
 * its click handlers directly and then reads the grids, labels and database rows back. A
 * MessageRecorder supplies the answers to questions and keeps the messages shown. All tests share
 * one database that is created once, so rows changed by one test are seen by the following ones
 * unless a scope guard puts them back. Screenshots are written to the temp folder along the way.
 */
#include <QtTest/QtTest>

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QPushButton>
#include <QTreeWidget>

#include "app/mdiform1.h"
#include "common/blob.h"
#include "common/db.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/schema.h"
#include "common/session.h"
#include "contracts/approvalcontractpage.h"
#include "contracts/approvalpanels.h"
#include "contracts/approvalworklist.h"
#include "contracts/contractattachments.h"
#include "contracts/contractdata.h"
#include "contracts/frm合同会签.h"
#include "contracts/frm合同信息.h"
#include "contracts/route.h"
#include "support/demosession.h"
#include "support/findcontrol.h"
#include "support/testdb.h"

using namespace contracts;

namespace {

// The screens' controls, found by their control names.
template <class T> T* at(const QObject* owner, const char* name)
{
    return ui::control<T>(owner, QString::fromUtf8(name));
}
ApprovalWorklist* worklist(const Frm合同会签& w)
{
    return at<ApprovalWorklist>(&w, "TreeView1");
}
// The approval screen's button bar (Picture1) and a control on it.
template <class T = QPushButton> T* onBar(const Frm合同会签& w, const char* name)
{
    // The lookup takes two steps, first the bar and then the control inside it, so the name is
    // resolved among the bar's own descendants. T defaults to a push button; the check box needs
    // its type given.
    return at<T>(at<QWidget>(&w, "Picture1"), name);
}
// The contract screen's "提交" (Command9) and its page's "合同签订" (Command18).
QPushButton* submitButton(const Frm合同信息& c)
{
    return at<QPushButton>(at<QWidget>(&c, "Picture1"), "Command9");
}
QPushButton* signButton(const Frm合同信息& c)
{
    return at<QPushButton>(at<QWidget>(at<QWidget>(&c, "Picture3"), "Frame1"), "Command18");
}
// The route panel (Picture10) of either screen and its steps' grid.
QWidget* contractPage(const Frm合同会签& w)
{
    // The page with the contract's text fields, the day-count labels and the attachment frame
    // (Frame3). Checks on contract data go through it.
    return at<QWidget>(&w, "Picture3");
}

// Holds two grids: MSFlexGrid3 lists the fee periods and MSFlexGrid4 the receivables of a period.
QWidget* feePanel(const Frm合同会签& w)
{
    return at<QWidget>(&w, "Picture6");
}

// Takes a plain QWidget because both the approval screen and the contract screen are passed in,
// and both have a panel of this name.
QWidget* routePanel(const QWidget& w)
{
    return at<QWidget>(&w, "Picture10");
}
// In this grid row 0 is the heading, so step n of the route is read at row n. The tests read
// column 1 as department and post, 2 as person, 3 as decision time, 4 as opinion and 5 as result.
Grid* routeGrid(const QWidget& w)
{
    return at<Grid>(routePanel(w), "MSFlexGrid1");
}
// The attachment tiles in list order.
QList<QLabel*> tiles(const ContractAttachments* panel)
{
    // The order comes from tileNames(), so an index into this list can also be handed to
    // tileDoubleClicked().
    QList<QLabel*> found;
    for (const QString& name : panel->tileNames()) found << ui::control<QLabel>(panel, name);
    return found;
}

} // namespace

// The approval screen on the demo installation: the leasing officer and the manager
// take a contract through the demo's two-step route.
class TestApprovalScreen : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

    // Fills the shared Session by hand, with no password or login window involved. It is cleared
    // first so that nothing of the previous user remains in fields that are not set here. Call it
    // before building a screen, as the tests do.
    static void signIn(const QString& no, const QString& name, const QString& dept, const QString& deptName, const QString& post,
                       const QString& postName)
    {
        Session& s = Session::current();
        s.clear();
        s.CurrentUserNo = no;
        s.CurrentUserName = name;
        s.CurrentDeptNo = dept;
        s.CurrentDeptName = deptName;
        s.CurrentPostCode = post;
        s.CurrentPostName = postName;
    }
    // Department 0103 with post P11 is the first step of the demo route, shown in the grid as "招商部
    // 招商专员".
    static void asOfficer()
    {
        signIn(QStringLiteral("0002"), QStringLiteral("李娜"), QStringLiteral("0103"), QStringLiteral("招商部"), QStringLiteral("P11"),
               QStringLiteral("招商专员"));
    }
    // The manager holds the second and last step of the demo route.
    static void asManager()
    {
        signIn(QStringLiteral("admin"), QStringLiteral("管理员"), QStringLiteral("0101"), QStringLiteral("商业管理部"),
               QStringLiteral("P01"), QStringLiteral("经理"));
    }
    // Flattens the two levels of the worklist into one list: groups as they stand, their children
    // indented by two spaces. One comparison then checks order, nesting and captions together.
    static QStringList treeTexts(const Frm合同会签& w)
    {
        QStringList out;
        for (int i = 0; i < worklist(w)->topLevelItemCount(); ++i) {
            QTreeWidgetItem* g = worklist(w)->topLevelItem(i);
            out << g->text(0);
            for (int j = 0; j < g->childCount(); ++j) out << QStringLiteral("  ") + g->child(j)->text(0);
        }
        return out;
    }
    // Looks the contract number up by the contract's name, so the tests do not depend on the
    // numbers the demo data happens to use.
    static QString number(const char* name)
    {
        return Db::shared()
            .scalar(QStringLiteral("SELECT 合同编号 FROM 合同信息 WHERE 合同名称 = ?"), {QString::fromUtf8(name)})
            .toString();
    }
    // Selects the contract's node and then calls the click handler itself, as a mouse click would
    // do both. A failed QVERIFY2 leaves just this helper; the calling test is marked as failed but
    // may run on.
    static void choose(Frm合同会签& w, const QString& no)
    {
        QTreeWidgetItem* n = worklist(w)->nodeOf(no);
        QVERIFY2(n, qPrintable(no));
        worklist(w)->setCurrentItem(n);
        w.contractClicked(n);
    }
    // Saves the widget at a small and a large size, with the width in the file name so that the
    // two pictures do not overwrite each other. Events are processed after each resize so that the
    // layout has settled before the grab. The widget keeps the larger size afterwards.
    static void shoot(QWidget& w, const QString& name)
    {
        for (const QSize& s : {QSize(1020, 690), QSize(1916, 1000)}) {
            w.resize(s);
            QCoreApplication::processEvents();
            QVERIFY(w.grab().save(QDir::temp().filePath(QStringLiteral("corvanta_approval_%1_%2.png").arg(name).arg(s.width()))));
        }
    }

private slots:
    void initTestCase()
    {
        // The database must exist before Db::shared() is used below, and the contracts looked up
        // by name in the tests come from its demo data.
        m_db = std::make_unique<TestDb>(true);
        // Fee periods and receivables of the waiting contract, for the fee panel.
        Db& db = Db::shared();
        if (!db.tableExists(QStringLiteral("合同收费标准设置")))
            schema::createTable(
                db, QStringLiteral("合同收费标准设置"),
                QStringLiteral("CREATE TABLE 合同收费标准设置 (ID {id}, 合同编号 {text} NOT NULL, 收费项目代号 {text}, "
                               "收费项目名称 {text}, 起始日期 {date}, 终止日期 {date}, 按天计费 {bool}, 按数量 {bool}, "
                               "按面积 {bool}, 按抄见数 {bool}, 单价 {dec}, 固定金额 {money}, 减免月份 {text}, 减免天数 {text}, "
                               "计费间隔 {int}, 计费日期 {int}, 账期 {int}, 滞纳金费率 {dec}, 通知单打印起始月份 {text}, "
                               "通知单打印月份数 {int}, 首月独立 {bool})"));
        if (!db.tableExists(QStringLiteral("WYZJ")))
            schema::createTable(db, QStringLiteral("WYZJ"),
                                QStringLiteral("CREATE TABLE WYZJ (ZJ_ID {id}, ZJ_CNY {text}, 日期范围 {text}, ZJ_JE {money}, 单价 {dec}, "
                                               "实耗数 {dec}, 费用说明 {text}, ZJ_SKRQ {datetime}, 票据入库单编号 {text}, 发票号码 {text}, "
                                               "ZJ_TKRQ {datetime}, 收费时段ID {bigint})"));
        const QString waiting = number("悦读书屋租赁合同");
        // Only the periods below, whatever the demo gave the contract.
        db.execute(QStringLiteral("DELETE FROM WYZJ WHERE 收费时段ID IN (SELECT ID FROM 合同收费标准设置 WHERE 合同编号 = ?)"), {waiting});
        // The receivables had to go first: their DELETE finds them through the period rows removed
        // here. In the reverse order the subquery would return nothing and the old receivables
        // would stay behind.
        db.execute(QStringLiteral("DELETE FROM 合同收费标准设置 WHERE 合同编号 = ?"), {waiting});
        // A fixed amount of 15000 a month with an interval of three months. The new row's ID is
        // kept because the receivables below refer to their period by it.
        const qint64 rent = db.insert(
            QStringLiteral(
                "INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 收费项目名称, 起始日期, 终止日期, 按天计费, 按数量, 按面积, "
                "按抄见数, 单价, 固定金额, 计费间隔, 计费日期, 账期, 滞纳金费率, 通知单打印月份数, 通知单打印起始月份, 首月独立) "
                "VALUES (?, '01', '租金', ?, ?, 0, 0, 0, 0, 0, 15000, 3, 1, 10, 0.0005, 3, '202507', 0)"),
            {waiting, dateParam(QDate(2025, 7, 1)), dateParam(QDate(2027, 6, 30))});
        // A second period, charged by area at a unit price of 35. It gets no receivables, so the
        // four below belong to the rent alone.
        db.insert(QStringLiteral(
                      "INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 收费项目名称, 起始日期, 终止日期, 按天计费, 按数量, 按面积, "
                      "按抄见数, 单价, 固定金额, 计费间隔, 计费日期, 账期, 首月独立) "
                      "VALUES (?, '02', '物业管理费', ?, ?, 0, 0, 1, 0, 35, 0, 1, 1, 10, 0)"),
                  {waiting, dateParam(QDate(2025, 7, 1)), dateParam(QDate(2027, 6, 30))});
        // Four quarters in a row, each 3 x 15000 = 45000. For m = 1, from is 2025-10-01, the month
        // is stored as "202510" and the range text runs from 2025-10-01 to 2025-12-31, because
        // addMonths(3).addDays(-1) gives the last day of the quarter.
        for (int m = 0; m < 4; ++m) {
            const QDate from = QDate(2025, 7, 1).addMonths(3 * m);
            db.execute(QStringLiteral(
                           "INSERT INTO WYZJ (ZJ_CNY, 日期范围, ZJ_JE, 单价, 实耗数, 费用说明, 收费时段ID) VALUES (?, ?, 45000, 15000, 3, "
                           "'季度租金', ?)"),
                       {from.toString(QStringLiteral("yyyyMM")),
                        QStringLiteral("从%1至%2止").arg(from.toString(Qt::ISODate), from.addMonths(3).addDays(-1).toString(Qt::ISODate)),
                        rent});
        }
    }
    void cleanupTestCase() { m_db.reset(); }

    // Walks the manager through the pending list, the detail panels, a group node and the answered
    // list on one screen instance, so each part starts from what the part before it left behind.
    void managerSeesPendingAndAnswered()
    {
        asManager();
        MessageRecorder rec;
        Frm合同会签 w;
        w.show();
        // Three entries are expected: the contract type, the department with its count, and one
        // indented contract. The department is a top-level item beside the type, not its child,
        // which is why topLevelItem(1) is used further down.
        QCOMPARE(treeTexts(w), (QStringList{QStringLiteral("租赁合同"), QStringLiteral("0103 招商部(共1份)"),
                                            QStringLiteral("  ") + number("悦读书屋租赁合同") + QStringLiteral(" 悦读文化传媒有限公司")}));
        const QString waiting = number("悦读书屋租赁合同");
        // Current links only: one ended yesterday is hidden, one ending next month shows.
        const qint64 waitingId = loadByNumber(Db::shared(), waiting)->id;
        // Both end dates are taken relative to today, so the hidden and the shown link keep their
        // meaning whenever the test runs.
        for (const auto& [room, end] :
             {std::pair{"A203", QDate::currentDate().addDays(-1)}, std::pair{"A205", QDate::currentDate().addMonths(1)}})
            Db::shared().execute(
                QStringLiteral("INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期, 终止日期) SELECT ?, S_ID, ?, ? FROM 室表 WHERE 室 = ?"),
                {waitingId, dateParam(QDate(2025, 7, 1)), dateParam(end), QString::fromLatin1(room)});
        // The area shows as stored, with no places added or cut.
        Db::shared().execute(QStringLiteral("UPDATE 室表 SET 建筑面积 = ? WHERE 室 = 'A205'"), {Decimal::fromText(QStringLiteral("85.125")).toDbValue()});
        choose(w, waiting);
        QCOMPARE(at<QLineEdit>(contractPage(w), "Text1_0")->text(), QStringLiteral("悦读书屋租赁合同"));
        QCOMPARE(at<QLineEdit>(contractPage(w), "Text1_3")->text(), QStringLiteral("租赁合同"));
        QCOMPARE(at<QLineEdit>(contractPage(w), "Text1_4")->text(), QStringLiteral("360000.00"));
        // 730 days equals the inclusive length of 2025-07-01 to 2027-06-30, the dates also used
        // for the fee periods in initTestCase().
        QCOMPARE(at<QLabel>(contractPage(w), "Label1_17")->text(), QStringLiteral("共 730 天"));
        QVERIFY(at<QLabel>(contractPage(w), "Label1_16")->isHidden());
        // The heading plus two units: A204 from the demo data and A205 added above. A203 would
        // make it four if ended links were listed.
        QCOMPARE(at<Grid>(at<QWidget>(&w, "Picture8"), "MSFlexGrid2")->Rows(), 3);
        QCOMPARE(at<Grid>(at<QWidget>(&w, "Picture8"), "MSFlexGrid2")->TextMatrix(1, 2), QStringLiteral("A204"));
        QCOMPARE(at<Grid>(at<QWidget>(&w, "Picture8"), "MSFlexGrid2")->TextMatrix(2, 2), QStringLiteral("A205"));
        QCOMPARE(at<Grid>(at<QWidget>(&w, "Picture8"), "MSFlexGrid2")->TextMatrix(2, 3), QStringLiteral("85.125"));
        // The heading plus both steps. The first is answered and the second waits for this
        // manager, so its decision time in column 3 is still empty.
        QCOMPARE(routeGrid(w)->Rows(), 3);
        QCOMPARE(routeGrid(w)->TextMatrix(1, 1), QStringLiteral("招商部 招商专员"));
        QCOMPARE(routeGrid(w)->TextMatrix(1, 2), QStringLiteral("李娜"));
        QCOMPARE(routeGrid(w)->TextMatrix(1, 5), QStringLiteral("同意"));
        QCOMPARE(routeGrid(w)->TextMatrix(2, 2), QStringLiteral("管理员")); // the post's holder while open
        QCOMPARE(routeGrid(w)->TextMatrix(2, 3), QString());

        // The fee panel follows the contract: the first period's receivables show.
        w.feesClicked();
        QVERIFY(feePanel(w)->isVisible());
        // The heading plus the two periods set up in initTestCase().
        QCOMPARE(at<Grid>(feePanel(w), "MSFlexGrid3")->Rows(), 3);
        QCOMPARE(at<Grid>(feePanel(w), "MSFlexGrid3")->TextMatrix(1, 4), QStringLiteral("每月按固定标准收费"));
        QCOMPARE(at<Grid>(feePanel(w), "MSFlexGrid3")->TextMatrix(1, 5), QStringLiteral("15000.000"));
        // The heading plus the four quarterly receivables, which the caption below counts without
        // the heading. The stored month "202507" is shown as "2025-07".
        QCOMPARE(at<Grid>(feePanel(w), "MSFlexGrid4")->Rows(), 5);
        QCOMPARE(at<QLabel>(feePanel(w), "Label4")->text(), QStringLiteral("生成了4份应收帐"));
        QCOMPARE(at<Grid>(feePanel(w), "MSFlexGrid4")->TextMatrix(1, 1), QStringLiteral("2025-07"));
        shoot(w, QStringLiteral("fees"));
        at<QPushButton>(feePanel(w), "Command5")->click();
        w.othersDecisionsClicked();
        QVERIFY(routePanel(w)->isVisible());
        shoot(w, QStringLiteral("pending"));
        at<QPushButton>(routePanel(w), "Command27")->click();

        // A group node empties the view and every grid; decisions then do nothing.
        worklist(w)->setCurrentItem(worklist(w)->topLevelItem(1));
        // The handler receives a department node, which stands for no single contract. What the
        // previous contract showed must be gone, or a decision might appear to concern it.
        w.contractClicked(worklist(w)->topLevelItem(1));
        QCOMPARE(at<QLineEdit>(contractPage(w), "Text1_1")->text(), QString());
        QCOMPARE(at<QLabel>(contractPage(w), "Label1_17")->text(), QString());
        QCOMPARE(at<Grid>(at<QWidget>(&w, "Picture8"), "MSFlexGrid2")->Rows(), 1);
        QCOMPARE(routeGrid(w)->Rows(), 1);
        QCOMPARE(at<Grid>(feePanel(w), "MSFlexGrid4")->Rows(), 1);
        w.agreeClicked();
        w.disagreeClicked();
        w.saveOpinionClicked();
        // The count covers everything since the recorder was created, so neither the browsing
        // above nor the three decision handlers may have shown a message.
        QCOMPARE(rec.messages.size(), 0);

        // The answered list: the contract in force, with the manager's own opinion;
        // the decision buttons are off.
        onBar<QCheckBox>(w, "Check1")->setChecked(true);
        // setChecked() does not emit clicked(), so the handler is called by hand after the box has
        // changed. The order matters because the handler has to find the new state.
        w.showAnsweredClicked();
        QVERIFY(!onBar(w, "Command2")->isEnabled() && !onBar(w, "Command1")->isEnabled() && !onBar(w, "Command3")->isEnabled());
        const QString done = number("星河小馆租赁合同");
        QVERIFY(worklist(w)->nodeOf(done));
        choose(w, done);
        QCOMPARE(at<QPlainTextEdit>(contractPage(w), "Text1_10")->toPlainText(), QStringLiteral("同意，租金按季度预付。"));
        QCOMPARE(tiles(at<ContractAttachments>(contractPage(w), "Frame3")).size(), 1);
        QVERIFY(tiles(at<ContractAttachments>(contractPage(w), "Frame3")).at(0)->isVisible());
        // An answered step carries its decision time, in contrast to the empty cell of the open
        // step seen earlier.
        QCOMPARE(routeGrid(w)->TextMatrix(2, 3), QStringLiteral("2023-12-18 10:00:00"));
        shoot(w, QStringLiteral("answered"));
        // Going back to the pending list must enable the decision buttons again.
        onBar<QCheckBox>(w, "Check1")->setChecked(false);
        w.showAnsweredClicked();
        QVERIFY(onBar(w, "Command2")->isEnabled());
    }

    // An attachment is judged by the copy that is opened, not by its stored name:
    // "tool.jar " is copied as "…_tool.jar" and must not be handed to the desktop.
    void attachmentJudgedByTheCopyOpened()
    {
        asManager();
        const QString done = number("星河小馆租赁合同");
        const qint64 id = loadByNumber(Db::shared(), done)->id;
        Db::shared().execute(QStringLiteral("INSERT INTO 合同信息附件 (合同ID, 名称, 附件, 类别) VALUES (?, ?, NULL, ?)"),
                             {id, QStringLiteral("tool.jar "), QStringLiteral("文件")});
        // The guard removes the row even when a QVERIFY below returns early, so later tests do not
        // find the extra attachment on this contract.
        auto cleanup = qScopeGuard([&] {
            Db::shared().execute(QStringLiteral("DELETE FROM 合同信息附件 WHERE 合同ID = ? AND 名称 = ?"), {id, QStringLiteral("tool.jar ")});
        });
        QStringList opened;
        const auto before = attachmentOpener();
        // Replaces the function that opens a file with one that notes the path, so no desktop
        // program is started. It captures opened by reference; the guard below is declared after
        // opened and is therefore destroyed first, which restores the old function while the list
        // still exists.
        attachmentOpener() = [&](const QString& path) { opened << path; };
        auto restore = qScopeGuard([&] { attachmentOpener() = before; });
        MessageRecorder rec;
        Frm合同会签 w;
        w.show();
        onBar<QCheckBox>(w, "Check1")->setChecked(true);
        w.showAnsweredClicked();
        choose(w, done);
        // Finds the tile by its tooltip, which holds the stored name with its trailing space. The
        // index stays -1 when no tile matches, and the check after the loop stops the test before
        // it is used.
        int jar = -1;
        for (int i = 0; i < tiles(at<ContractAttachments>(contractPage(w), "Frame3")).size(); ++i)
            if (tiles(at<ContractAttachments>(contractPage(w), "Frame3")).at(i)->toolTip() == QStringLiteral("tool.jar ")) jar = i;
        QVERIFY(jar >= 0);
        at<ContractAttachments>(contractPage(w), "Frame3")->tileDoubleClicked(jar);
        QVERIFY(opened.isEmpty());
        QCOMPARE(rec.last(), QStringLiteral("该附件是可以运行的程序文件，为安全起见不能直接打开！"));
        // The approval screen only shows attachments.
        QVERIFY(at<QPushButton>(at<ContractAttachments>(contractPage(w), "Frame3"), "Command11")->isHidden() &&
                at<QPushButton>(at<ContractAttachments>(contractPage(w), "Frame3"), "Command8")->isHidden());
    }

    // A leasing user submits the draft; the officer agrees; the manager passes it;
    // the contract is approved and ready to sign.
    void draftTakenThroughTheRoute()
    {
        // One recorder serves every screen of this test. The answers are set anew before each
        // decision, while the messages accumulate.
        MessageRecorder rec;
        const QString draft = number("李明数码租赁合同");
        // The ID is read once and used for fresh loads later, so the checks see what was written
        // to the database and not what a screen holds in memory.
        const qint64 id = loadByNumber(Db::shared(), draft)->id;
        {
            // Submitted on the contract screen; the same button then shows the route.
            asOfficer();
            // The contract screen lives just in this block and is gone before the approval screen
            // opens.
            Frm合同信息 c;
            c.show();
            // The contract screen takes a node key, the letter H followed by the contract number,
            // where the approval screen takes the tree item.
            c.contractClicked(QStringLiteral("H") + draft);
            QCOMPARE(submitButton(c)->text(), QStringLiteral("提交"));
            c.submitClicked();
            // A contract with a route is submitted without a question, unlike one without a route,
            // which is tested further down.
            QCOMPARE(rec.messages.size(), 0);
            QCOMPARE(submitButton(c)->text(), QStringLiteral("流转信息"));
            QCOMPARE(loadById(Db::shared(), id)->state, QStringLiteral("审批中"));
            c.submitClicked();
            QVERIFY(routePanel(c)->isVisible());
            // The heading plus one step: directly after submission the grid lists the officer's
            // step and not yet the manager's.
            QCOMPARE(routeGrid(c)->Rows(), 2);
            QCOMPARE(routeGrid(c)->TextMatrix(1, 1), QStringLiteral("招商部 招商专员"));
            QCOMPARE(routeGrid(c)->TextMatrix(1, 2), QStringLiteral("李娜")); // the post's holder while open
            // A second submission (another user's screen still showing "提交") is refused.
            QCOMPARE(int(submit(Db::shared(), id, QDate::currentDate(), true).result), int(SubmitOutcome::Refused));
        }

        asOfficer();
        {
            Frm合同会签 w;
            w.show();
            QVERIFY(worklist(w)->nodeOf(draft));
            // With a single type waiting, the group caption carries the count itself, and it must
            // match the one contract just submitted.
            QCOMPARE(worklist(w)->topLevelItem(0)->text(0), QStringLiteral("租赁合同 (共1份)"));
            choose(w, draft);
            // A rejection without an opinion is refused and writes nothing.
            rec.answers = {MsgAnswer::Yes};
            // Yes is already set as the answer, so the refusal comes from the missing opinion and
            // not from a declined question.
            w.disagreeClicked();
            QCOMPARE(rec.last(), QStringLiteral("请输入您的审批意见！"));
            // Read from the database: the first step still has no result.
            QCOMPARE(routeSteps(Db::shared(), draft).first().agreedText(), QString());
            // "No" to the question changes nothing either.
            at<QPlainTextEdit>(contractPage(w), "Text1_10")->setPlainText(QStringLiteral("同意，按招商指导价执行"));
            rec.answers = {MsgAnswer::No};
            w.agreeClicked();
            QVERIFY(worklist(w)->nodeOf(draft));
            rec.answers = {MsgAnswer::Yes};
            w.agreeClicked();
            QCOMPARE(rec.messages.last().text, QStringLiteral("确定要审批通过该合同吗？"));
            // The officer's step is answered, so the contract leaves this pending list although
            // the route goes on with the manager.
            QVERIFY(!worklist(w)->nodeOf(draft));
            QCOMPARE(worklist(w)->topLevelItemCount(), 0); // the group went with its last contract
            QCOMPARE(at<QLineEdit>(contractPage(w), "Text1_1")->text(), QString());
        }
        // One of two steps is answered, so the contract must still be in approval and not yet
        // approved.
        QCOMPARE(stageOf(*loadById(Db::shared(), id)), Stage::InApproval);

        asManager();
        // Built after the session changed to the manager; the list must now offer the contract
        // that just left the officer's.
        Frm合同会签 w;
        w.show();
        QVERIFY(worklist(w)->nodeOf(draft));
        choose(w, draft);
        // The officer's opinion reaches the next approver through the route grid.
        QCOMPARE(routeGrid(w)->TextMatrix(1, 4), QStringLiteral("同意，按招商指导价执行"));
        rec.answers = {MsgAnswer::Yes};
        // No opinion is entered here: agreeing goes through without one, while the rejection above
        // was refused for lack of it.
        w.agreeClicked();
        QVERIFY(!worklist(w)->nodeOf(draft));
        const std::optional<ContractHeader> c = loadById(Db::shared(), id);
        // The stage is approved while the stored state text still reads "审批中". Code that needs to
        // know whether a contract may be signed has to use stageOf() or canSign(), not the text.
        QCOMPARE(stageOf(*c), Stage::Approved);
        QCOMPARE(c->state, QStringLiteral("审批中"));
        QVERIFY(canSign(*c));
        QVERIFY(commandsFor(*c).sign);
        QCOMPARE(commandsFor(*c).signCaption, QStringLiteral("合同签订"));
    }

    // No lease route (no type named "租赁合同"): the user is asked, and "No" leaves it unsubmitted.
    void contractWithoutRouteApprovedAtOnceOnYes()
    {
        asOfficer();
        MessageRecorder rec;
        Db::shared().execute(QStringLiteral("UPDATE 合同类型 SET 合同类型 = '租赁合同（停用）' WHERE 合同类型 = '租赁合同'"));
        // Renames the type back at the end of the test, also after an early return, because the
        // lease route is found through this name.
        auto restore = qScopeGuard(
            [] { Db::shared().execute(QStringLiteral("UPDATE 合同类型 SET 合同类型 = '租赁合同' WHERE 合同类型 = '租赁合同（停用）'")); });
        Db::shared().execute(QStringLiteral("INSERT INTO 合同信息 (合同编号, 区域代号, 合同名称, 合同类型, 对方单位, 合同状态) "
                                            "VALUES ('WY-0001', '32', '物业服务合同', '02', '李明', '签约中')"));
        Frm合同信息 c;
        c.show();
        c.contractClicked(QStringLiteral("HWY-0001"));
        QCOMPARE(submitButton(c)->text(), QStringLiteral("提交"));
        rec.answers = {MsgAnswer::No};
        // After "No" the button keeps its caption and the submission date stays unset, so the same
        // contract can be submitted again below.
        c.submitClicked();
        QCOMPARE(rec.last(), noRouteQuestion());
        QCOMPARE(submitButton(c)->text(), QStringLiteral("提交"));
        QVERIFY(!loadByNumber(Db::shared(), QStringLiteral("WY-0001"))->submitted.isValid());
        rec.answers = {MsgAnswer::Yes};
        c.submitClicked();
        const std::optional<ContractHeader> h = loadByNumber(Db::shared(), QStringLiteral("WY-0001"));
        // Without a route the state text itself becomes "审批通过", whereas the contract taken through
        // the route kept "审批中". Both count as passed.
        QCOMPARE(h->state, QStringLiteral("审批通过"));
        QCOMPARE(h->routePassed, std::optional<int>(1));
        QCOMPARE(submitButton(c)->text(), QStringLiteral("流转信息"));
        QVERIFY(signButton(c)->isEnabled()); // ready to sign
    }

    // Last: the menu entry opens the screen maximised in the main window; every
    // panel of the page stays inside it at 1024x768 and at 1920x1080.
    void openedFromTheMenu()
    {
        QVERIFY(signInDemoManager());
        MDIForm1 main;
        // The load handler is called by hand before the window is sized and shown.
        main.MDIForm_Load();
        main.resize(1024, 768);
        main.show();
        main.runMenuEntry(QStringLiteral("合同审批处理"));
        // The menu entry has already opened the screen; this call fetches its sub-window so that
        // the test can reach it.
        QMdiSubWindow* sub = main.openChild(QStringLiteral("Frm合同会签"));
        QVERIFY(sub);
        QVERIFY(sub->isMaximized());
        // The cast is unchecked and relies on the sub-window holding the approval screen requested
        // by name above.
        auto* w = static_cast<Frm合同会签*>(sub->widget());
        const QString done = number("星河小馆租赁合同");
        onBar<QCheckBox>(*w, "Check1")->setChecked(true);
        w->showAnsweredClicked();
        choose(*w, done);
        for (const QSize& size : {QSize(1024, 768), QSize(1920, 1080)}) {
            main.resize(size);
            // Events are processed twice: once so that the resize reaches the child window, and
            // again after the route panel is opened so that its final position is measured.
            QCoreApplication::processEvents();
            w->othersDecisionsClicked();
            QCoreApplication::processEvents();
            for (QWidget* part : {at<QWidget>(contractPage(*w), "Frame1"), static_cast<QWidget*>(at<ContractAttachments>(contractPage(*w), "Frame3")),
                                  static_cast<QWidget*>(at<QWidget>(w, "Picture1")), static_cast<QWidget*>(routePanel(*w)),
                                  static_cast<QWidget*>(worklist(*w))}) {
                // The part's top left corner is mapped into the screen's coordinates, since the
                // parts have different parents. contains() then requires the whole rectangle to
                // lie inside, not just a corner.
                const QRect r(part->mapTo(w, QPoint(0, 0)), part->size());
                QVERIFY2(w->rect().contains(r), qPrintable(part->objectName()));
            }
            QVERIFY(main.grab().save(QDir::temp().filePath(QStringLiteral("corvanta_approval_menu_%1.png").arg(size.width()))));
        }
    }
};

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(TestApprovalScreen)
#include "tst_approvalscreen.moc"
