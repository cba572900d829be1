/*
 * Drives the contract screen in a live window against a test database, with Qt Test running the
 * private slots in their declared order. Small lookup helpers reach panels and controls by object
 * name, and the tests set texts, call the screen's handlers directly, and then check captions,
 * grids and database rows. The database, the replaced unit picker and the recorded file openings
 * are shared by all tests. Order matters: the draft test needs the units that the first test frees
 * by termination, and the menu test comes last because it replaces the session.
 */
#include <QtTest/QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/mdiform1.h"
#include "common/fields.h"
#include "common/db.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/session.h"
#include "contracts/contractdata.h"
#include "contracts/contractattachments.h"
#include "contracts/frm合同信息.h"
#include "contracts/frm合同信息_columns.h"
#include "contracts/openers.h"
#include "contracts/satellites.h"
#include "contracts/tenantpicker.h"
#include "property/frm房源一览表.h"
#include "property/units.h"
#include "support/demosession.h"
#include "support/findcontrol.h"
#include "support/testdb.h"

using namespace contracts;

namespace {

// The screen's parts and controls, found by their control names.
template <class T> T* at(const QObject* owner, const char* name)
{
    // The names are UTF-8 literals, so they are converted explicitly. The type is part of the
    // request: asking for a name with a different class than the control has is a mistake in the
    // caller.
    return ui::control<T>(owner, QString::fromUtf8(name));
}
ContractListPanel* list(Frm合同信息& w)
{
    return at<ContractListPanel>(&w, "Picture5");
}
QComboBox* office(Frm合同信息& w)
{
    return at<QComboBox>(list(w), "Combo1");
}
QTreeWidget* tree(Frm合同信息& w)
{
    return at<QTreeWidget>(list(w), "TreeView1");
}
QRadioButton* stateFilter(Frm合同信息& w, int i)
{
    // Numbered controls carry their index after an underscore: i = 7 asks for "Option2_7".
    return ui::control<QRadioButton>(list(w), QStringLiteral("Option2_%1").arg(i));
}
QPushButton* bar(Frm合同信息& w, const char* name)
{
    return at<QPushButton>(at<QWidget>(&w, "Picture1"), name);
}
ContractPage* page(Frm合同信息& w)
{
    return at<ContractPage>(&w, "Picture3");
}
QLineEdit* box(Frm合同信息& w, int i)
{
    // Same naming as the filter buttons: box(w, 7) is "Text1_7". The tests use 0 for the contract
    // name, 1 for its number, 3 for the location, 4 for the area, 5 for the amount, and 6 and 7
    // for the lease start and end.
    return ui::control<QLineEdit>(page(w), QStringLiteral("Text1_%1").arg(i));
}
ContractStatusFrame* statusFrame(Frm合同信息& w)
{
    return at<ContractStatusFrame>(page(w), "Frame1");
}
ContractAttachments* attachments(Frm合同信息& w)
{
    return at<ContractAttachments>(page(w), "Frame3");
}
// The attachment tiles in list order.
QList<QLabel*> tiles(Frm合同信息& w)
{
    // The labels are looked up anew on each call, because tiles come and go with the contract
    // shown. Don't keep the result across an added attachment or a change of contract.
    QList<QLabel*> found;
    for (const QString& name : attachments(w)->tileNames()) found << ui::control<QLabel>(attachments(w), name);
    return found;
}
TenantPicker* tenantPanel(Frm合同信息& w)
{
    return at<TenantPicker>(&w, "Picture9");
}
ContractUnitsPanel* unitsPanel(Frm合同信息& w)
{
    return at<ContractUnitsPanel>(&w, "Picture8");
}
Grid* unitsGrid(Frm合同信息& w)
{
    return at<Grid>(unitsPanel(w), "MSFlexGrid2");
}
PaymentModePanel* paymentModes(Frm合同信息& w)
{
    return at<PaymentModePanel>(&w, "Picture12");
}
BaseRentPanel* baseRent(Frm合同信息& w)
{
    return at<BaseRentPanel>(&w, "Picture13");
}
Grid* tierGrid(Frm合同信息& w)
{
    return at<Grid>(baseRent(w), "MSFlexGrid4");
}

} // namespace

// The contract screen worked as a leasing user would: a new contract for a tenant
// with two units picked on a stand-in unit board, an attachment, payment modes and
// tiers, then signing, termination and deletion. Screenshots go to the temp folder.
class TestContractScreen : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;
    // Holds the file offered as an attachment. The folder and its content are removed when the
    // test object is destroyed.
    QTemporaryDir m_files;
    QString m_pickedOffice;
    // Paths passed to the replaced file opener. They are collected here instead of being handed to
    // the desktop, and the copy's bytes are then read back from the recorded path.
    QStringList m_opened;
    UnitPickerOpener m_board; // the program's own picker, the shop list board

    static qint64 unitId(const QString& number)
    {
        // Ids are looked up by unit number, so the tests don't depend on the ids the demo data
        // happens to get.
        return Db::shared().scalar(QStringLiteral("SELECT S_ID FROM 室表 WHERE 室 = ?"), {number}).toLongLong();
    }
    // Builds a row as a board would hand it back. The floor follows from the number: "A105" starts
    // with "A1" and lies on A座1层, any other number on A座2层. Every unit has an area of 130.5, which
    // the area total in the first test relies on.
    static UnitRow boardUnit(const QString& number)
    {
        UnitRow r;
        r.unitId = unitId(number);
        r.number = number;
        r.location = number.startsWith(QStringLiteral("A1")) ? QStringLiteral("A座1层") : QStringLiteral("A座2层");
        r.area = QStringLiteral("130.5");
        r.businessType = QStringLiteral("零售");
        r.state = QStringLiteral("可出租");
        return r;
    }
    // Chooses the office whose entry starts with the code and a space. The space keeps "32" from
    // also matching an entry such as "321 ...".
    static void chooseOffice(Frm合同信息& w, const QString& code)
    {
        for (int i = 0; i < office(w)->count(); ++i)
            if (office(w)->itemText(i).startsWith(code + QLatin1Char(' '))) office(w)->setCurrentIndex(i);
        // Setting the index from code doesn't emit the combo box's activated signal, which is
        // reserved for a user's choice, so the handler is called directly. It runs even when the
        // index was already right, which makes the list load in every case.
        w.officeChosen();
    }
    // Renders the widget itself, not the desktop, so overlapping windows don't show up in the
    // picture. The file name is fixed per view, and a later run replaces the earlier image.
    static void shoot(QWidget& w, const QString& name)
    {
        w.grab().save(QDir::temp().filePath(QStringLiteral("corvanta_contract_%1.png").arg(name)));
    }

private slots:
    // Runs once before all tests. The session is filled by hand here, so the tests up to the last
    // one work without going through the login.
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        Session& s = Session::current();
        s.CurrentUserNo = QStringLiteral("admin");
        s.CurrentUserName = QStringLiteral("管理员");
        s.CurrentDeptNo = QStringLiteral("0101");
        s.CurrentDeptName = QStringLiteral("商业管理部");
        s.CurrentPostName = QStringLiteral("经理");
        // The first test inserts a fee item into this table, so it is created when the database
        // doesn't have it yet. Only the columns needed here are declared.
        if (!Db::shared().tableExists(QStringLiteral("合同收费标准设置")))
            Db::shared().execute(
                QStringLiteral("CREATE TABLE 合同收费标准设置 (ID INTEGER, 合同编号 TEXT, 收费项目代号 TEXT, 收费项目名称 TEXT)"));
        // A stand-in board hands back two units at once.
        m_board = unitPicker();
        // The hand-back is called before the opener returns, so the units are in the grid as soon
        // as pickClicked() comes back. With the real board they arrive only after its confirm
        // button.
        unitPicker() = [this](const QString& office, const QDate&, const UnitPickHandler& handBack) {
            m_pickedOffice = office;
            handBack({boardUnit(QStringLiteral("A105")), boardUnit(QStringLiteral("A205"))});
        };
        ContractAttachments::openFile() = [this](const QString& path) { m_opened << path; };
    }
    void cleanupTestCase()
    {
        unitPicker() = nullptr;
        m_db.reset();
    }

    // One contract is carried through its whole life, and each step builds on the state left by
    // the one before: adding, attachment, payment modes, rent tiers, signing, termination. A
    // failed check leaves the function at once, so later steps don't run on a half-built contract.
    void enterSignAndTerminate()
    {
        MessageRecorder rec;
        Frm合同信息 w;
        w.resize(1280, 860);
        w.show();
        QVERIFY(office(w)->count() >= 3);
        chooseOffice(w, QStringLiteral("32"));
        QCOMPARE(tree(w)->topLevelItemCount(), 3); // the demo contracts in force, as the front desk lists them
        stateFilter(w, 7)->click();
        QVERIFY(tree(w)->topLevelItemCount() >= 2);

        // New contract: name, dates, tenant, units, amount.
        // "取消" leaves an empty page without adding; the caption follows the mode.
        w.addNewClicked();
        // addNewClicked() is a toggle: called while browsing it starts a new contract, called
        // while adding it cancels. The tests use the second call to leave a page without saving.
        QCOMPARE(w.mode(), ListScreen::Mode::Adding);
        w.addNewClicked();
        QCOMPARE(w.mode(), ListScreen::Mode::Browse);
        QCOMPARE(bar(w, "Command1")->text(), QStringLiteral("新增"));
        QVERIFY(!bar(w, "Command2")->isEnabled());
        w.addNewClicked();
        QCOMPARE(bar(w, "Command1")->text(), QStringLiteral("取消"));
        QCOMPARE(box(w, 1)->text(), QStringLiteral("<保存时自动生成编号>"));
        box(w, 0)->setText(QStringLiteral("新开店铺租赁合同"));
        box(w, 6)->setText(QStringLiteral("2025-01-01"));
        box(w, 7)->setText(QStringLiteral("2025-12-31"));
        // Both end days count: from 1 January to 31 December 2025 is a difference of 364 days,
        // plus one gives 365.
        QCOMPARE(at<QLabel>(page(w), "Label1_17")->text(), QStringLiteral("共承租 365 天"));
        w.confirmClicked();
        // Name and dates are filled in, so the missing tenant is what the refusal names. The page
        // stays in adding mode and the entries are kept for the next attempt.
        QCOMPARE(rec.last(), QStringLiteral("请选择承租商户！"));

        w.tenantClicked();
        QVERIFY(tenantPanel(w)->isVisible());
        QVERIFY(at<Grid>(tenantPanel(w), "MSFlexGrid3")->Rows() >= 5);
        at<QLineEdit>(tenantPanel(w), "Text2")->setText(QStringLiteral("悦"));
        // The handler completes the typed text to the first matching customer and selects the part
        // it added. Here "悦" was typed, so the remaining nine characters are selected and further
        // typing would replace them.
        tenantPanel(w)->nameChanged();
        QCOMPARE(at<QLineEdit>(tenantPanel(w), "Text2")->text(), QStringLiteral("悦读文化传媒有限公司"));
        QCOMPARE(at<QLineEdit>(tenantPanel(w), "Text2")->selectedText(), QStringLiteral("读文化传媒有限公司"));
        shoot(w, QStringLiteral("tenant_panel"));
        tenantPanel(w)->confirmClicked();
        QVERIFY(!tenantPanel(w)->isVisible());
        // The customer number is what identifies the tenant. The name in the box alone wouldn't
        // do, since two customers can share one.
        QCOMPARE(page(w)->tenantNo(), QStringLiteral("KH-000004"));

        w.unitsClicked();
        QVERIFY(unitsPanel(w)->isVisible());
        unitsPanel(w)->pickClicked();
        QCOMPARE(m_pickedOffice, QStringLiteral("32"));
        // Row 0 is the heading, so two picked units make three rows.
        QCOMPARE(unitsGrid(w)->Rows(), 3);
        shoot(w, QStringLiteral("units_panel"));
        unitsPanel(w)->closeClicked();
        // Closing the panel carries the picked units over to the page: the location text joins
        // them as "[floor]number", and the area is their sum, 130.5 + 130.5 = 261, written without
        // trailing zeros.
        QCOMPARE(box(w, 3)->text(), QStringLiteral("[A座1层]A105，[A座2层]A205"));
        QCOMPARE(box(w, 4)->text(), QStringLiteral("261"));
        box(w, 5)->setText(QStringLiteral("480000"));
        w.confirmClicked();
        QCOMPARE(bar(w, "Command1")->text(), QStringLiteral("新增"));
        QCOMPARE(w.mode(), ListScreen::Mode::Editing); // the saved draft stays open for changes
        const qint64 id = w.contractId();
        // The id is positive only once the record is stored. On failure the last recorded message
        // is printed, which tells why saving was refused.
        QVERIFY2(id > 0, qPrintable(rec.last()));
        QCOMPARE(at<QLabel>(statusFrame(w), "Label1_18")->text(), QStringLiteral("签约中"));
        // The saved contract's entry comes after the listed ones, chosen.
        QTreeWidgetItem* added = tree(w)->topLevelItem(tree(w)->topLevelItemCount() - 1);
        // The item pointer is kept and read again after termination, so the test also relies on
        // the list changing this entry's text in place rather than building the list anew.
        QVERIFY(added->text(0).endsWith(QStringLiteral("悦读文化传媒有限公司")));
        QCOMPARE(tree(w)->currentItem(), added);
        // The unit counts as let from the moment the draft is saved, not only after signing. That
        // keeps it from being offered for another contract in the meantime.
        QCOMPARE(property::units::openState(Db::shared(), unitId(QStringLiteral("A105")))->state, QStringLiteral("已出租"));
        // A draft can still be changed and given attachments, but not signed: signing opens only
        // after the approval set further down.
        QVERIFY(bar(w, "Command3")->isEnabled() && at<QPushButton>(attachments(w), "Command11")->isEnabled() &&
                !at<QPushButton>(statusFrame(w), "Command18")->isEnabled());
        // Read after saving, because until then the box holds the placeholder text and not a
        // number.
        const QString number = box(w, 1)->text();

        // An attachment of three bytes, opened from its working copy; a program is not opened.
        QFile f(QDir(m_files.path()).filePath(QStringLiteral("租赁合同.pdf")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("%PD");
        f.close();
        // Replaces the file dialog, which would otherwise wait for a user. The handler takes the
        // returned path as the chosen file.
        ContractAttachments::chooseFile() = [&](QWidget*) { return f.fileName(); };
        attachments(w)->addClicked();
        QCOMPARE(tiles(w).size(), 1);
        QCOMPARE(tiles(w).first()->toolTip(), QStringLiteral("租赁合同.pdf"));
        attachments(w)->tileDoubleClicked(0);
        QCOMPARE(m_opened.size(), 1);
        QFile copy(m_opened.first());
        QVERIFY(copy.open(QIODevice::ReadOnly));
        // Comparing the bytes shows that the content came through storing and writing out again,
        // not just that some file was opened.
        QCOMPARE(copy.readAll(), QByteArray("%PD"));
        // A selection must exist at this point, as the check at the end of this test expects it to
        // be dropped for a new contract.
        QVERIFY(attachments(w)->selectedAttachmentId() > 0);

        // Payment modes for the contract's fee item, the end date suggested from the months.
        Db::shared().execute(QStringLiteral("INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 收费项目名称) VALUES (?, '01', '租金')"),
                             {number});
        // The fee item was stored under the contract's number just before, so the panel offers
        // exactly one item.
        w.paymentModesClicked();
        QVERIFY(paymentModes(w)->isVisible());
        QCOMPARE(at<QComboBox>(paymentModes(w), "Combo2")->count(), 1);
        paymentModes(w)->addClicked();
        at<QComboBox>(paymentModes(w), "Combo2")->setCurrentIndex(0);
        at<QLineEdit>(paymentModes(w), "Text3")->setText(QStringLiteral("2025-01-01"));
        at<QLineEdit>(paymentModes(w), "Text5")->setText(QStringLiteral("3"));
        // The suggestion is the start of the last period that begins within the lease. Three-month
        // steps from 2025-01-01 give April, July and October; the next, 2026-01-01, lies after the
        // lease end of 2025-12-31, so 2025-10-01 is left. Setting the months is enough to trigger
        // it.
        QCOMPARE(at<QLineEdit>(paymentModes(w), "Text4")->text(), QStringLiteral("2025-10-01"));
        at<QCheckBox>(paymentModes(w), "Check3")->setChecked(true);
        paymentModes(w)->confirmClicked();
        QCOMPARE(at<Grid>(paymentModes(w), "Grid4")->Rows(), 2);
        // Row 1 is the new mode under the heading, and column 5 shows the ticked Check3 as a word.
        QCOMPARE(at<Grid>(paymentModes(w), "Grid4")->TextMatrix(1, 5), QStringLiteral("是"));
        QCOMPARE(at<QPushButton>(paymentModes(w), "Command31")->text(), QStringLiteral("新增"));
        // The suggestion follows the lease end as the contract page shows it, typed or stored.
        const QString storedEnd = box(w, 7)->text();
        // Changed only for this check and put back below. With the end at 2025-06-30, two-month
        // steps give 1 March and 1 May; 1 July is too late, so 2025-05-01 is expected. The months
        // are entered after the end date, as that entry makes the panel compute again.
        box(w, 7)->setText(QStringLiteral("2025-06-30"));
        at<QLineEdit>(paymentModes(w), "Text5")->setText(QStringLiteral("2"));
        QCOMPARE(at<QLineEdit>(paymentModes(w), "Text4")->text(), QStringLiteral("2025-05-01"));
        box(w, 7)->setText(storedEnd);
        shoot(w, QStringLiteral("payment_panel"));
        at<QPushButton>(paymentModes(w), "Command34")->click();

        // Two base-rent tiers edited in the list.
        w.baseRentClicked();
        QVERIFY(baseRent(w)->isVisible());
        // Picture2 is locked while the tier panel is open, and closing the panel must unlock it
        // again.
        QVERIFY(!at<QWidget>(&w, "Picture2")->isEnabled());
        for (const auto& [start, end, rent] :
             {std::tuple{"2025-01-01", "2025-06-30", "20000"}, std::tuple{"2025-07-01", "2025-12-31", "21000"}}) {
            baseRent(w)->addClicked();
            // A new tier is appended, so it is the last row.
            const int r = tierGrid(w)->Rows() - 1;
            // The dates are picked in the calendar of each date cell.
            for (const auto& [col, day] : {std::pair{2, start}, std::pair{3, end}}) {
                // The calendar writes into the grid's current cell, so row and column are set
                // before each pick. Column 2 holds the start, column 3 the end and column 4 the
                // monthly rent.
                tierGrid(w)->setRow(r);
                tierGrid(w)->setCol(col);
                baseRent(w)->calendarDateClicked(QDate::fromString(QString::fromLatin1(day), Qt::ISODate));
            }
            // Saved without a rent: the refusal opens the monthly rent cell.
            baseRent(w)->saveClicked();
            // The refusal also moves the current cell to the missing rent and opens the edit box
            // there, so the user can type straight away.
            QCOMPARE(rec.last(), QStringLiteral("请输入月租金！"));
            QCOMPARE(tierGrid(w)->Row(), r);
            QCOMPARE(tierGrid(w)->Col(), 4);
            QVERIFY(at<QLineEdit>(baseRent(w), "Text7")->isVisible());
            tierGrid(w)->setRow(r);
            tierGrid(w)->setCol(4);
            baseRent(w)->tierCellClicked();
            QVERIFY(at<QLineEdit>(baseRent(w), "Text7")->isVisible());
            // Text that is no number and an empty box are refused alike, and the edit box stays
            // open. The messages are cleared before each try; otherwise the first refusal would
            // satisfy the check for the second.
            for (const QString& typed : {QStringLiteral("abc"), QString()}) {
                at<QLineEdit>(baseRent(w), "Text7")->setText(typed);
                rec.clear();
                baseRent(w)->cellCommitted(true);
                QCOMPARE(rec.last(), QStringLiteral("请输入数字！"));
                QVERIFY(at<QLineEdit>(baseRent(w), "Text7")->isVisible());
            }
            at<QLineEdit>(baseRent(w), "Text7")->setText(QString::fromLatin1(rent));
            baseRent(w)->cellCommitted(true);
            // The rent is shown with two decimals: "20000" becomes "20000.00".
            QCOMPARE(tierGrid(w)->TextMatrix(r, 4), QString::fromLatin1(rent) + QStringLiteral(".00"));
            baseRent(w)->saveClicked();
            QCOMPARE(rec.last(), QStringLiteral("商铺基本租金保存成功！"));
        }
        QCOMPARE(tierGrid(w)->Rows(), 3);
        // Tiers are numbered with two digits in row order, so the second row carries "02".
        QCOMPARE(tierGrid(w)->TextMatrix(2, 1), QStringLiteral("02"));
        // An end picked before the start and a start before the tier above ends: both are said.
        {
            // The second tier is bent in two steps. Its start moves to 1 June, before the first
            // tier ends on 30 June, then its end to 1 May, before its own start. Clearing between
            // the picks leaves only the messages of the second one, and their order is checked
            // too.
            auto* tiers = tierGrid(w);
            tiers->setRow(2);
            tiers->setCol(2);
            baseRent(w)->calendarDateClicked(QDate(2025, 6, 1));
            tiers->setCol(3);
            rec.clear();
            baseRent(w)->calendarDateClicked(QDate(2025, 5, 1));
            QCOMPARE(rec.texts(),
                     (QStringList{QStringLiteral("结束日期不能小于开始日期，请重新设置！"),
                                  QStringLiteral("第02档位租金开始执行日期\n不能小于\n第01档位租金结束执行日期！\n\n请重新设置！")}));
        }
        shoot(w, QStringLiteral("tier_panel"));
        baseRent(w)->closeClicked();
        QVERIFY(at<QWidget>(&w, "Picture2")->isEnabled());

        // Approved elsewhere; signed at once and in force; the units stay let.
        Db::shared().execute(
            QStringLiteral("UPDATE 合同信息 SET 提交日期 = ?, 流转结束日期 = ?, 流转通过 = 1, 合同状态 = '审批中' WHERE ID = ?"),
            {dateParam(QDate(2024, 12, 20)), dateTimeParam(QDateTime(QDate(2024, 12, 21), QTime(9, 0))), id});
        // The approval was written to the database behind the screen's back, so the contract is
        // chosen again to load it. The list key is the letter H followed by the contract number.
        w.contractClicked(QStringLiteral("H") + number);
        // Once under approval the contract is closed to changes, so editing, Command3 and adding
        // attachments are locked while signing becomes possible.
        QVERIFY(!bar(w, "Command2")->isEnabled() && !bar(w, "Command3")->isEnabled() &&
                !at<QPushButton>(attachments(w), "Command11")->isEnabled());
        QVERIFY(at<QPushButton>(statusFrame(w), "Command18")->isEnabled());
        QCOMPARE(at<QPushButton>(statusFrame(w), "Command18")->text(), QStringLiteral("合同签订"));
        QVERIFY(at<QCheckBox>(statusFrame(w), "Check2")->isChecked());
        box(w, 11)->setText(QStringLiteral("2024-12-25"));
        statusFrame(w)->signClicked();
        // The signing date alone isn't enough: without a formal number in box 16 signing is
        // refused, and the same click succeeds once the number is there.
        QCOMPARE(rec.last(), QStringLiteral("请输入正式合同编号！"));
        box(w, 16)->setText(QStringLiteral("ZS-2024-101"));
        statusFrame(w)->signClicked();
        QVERIFY(at<QLabel>(statusFrame(w), "Label1_18")
                    ->text()
                    .startsWith(QStringLiteral("履行中"))); // "(已到期)" once the lease end has passed
        QVERIFY(at<QPushButton>(statusFrame(w), "Command19")->isEnabled());
        QVERIFY(!at<QPushButton>(statusFrame(w), "Command18")->isEnabled());
        // Signing must not touch the units, which were already marked as let when the draft was
        // saved.
        QCOMPARE(property::units::openState(Db::shared(), unitId(QStringLiteral("A205")))->state, QStringLiteral("已出租"));
        shoot(w, QStringLiteral("in_force"));

        // Terminated: the units are lettable again from the next day.
        box(w, 12)->setText(QStringLiteral("2025-08-31"));
        // The end date and the reason are both filled in before the contract is terminated.
        box(w, 15)->setText(QStringLiteral("提前退租"));
        statusFrame(w)->terminateClicked();
        QCOMPARE(at<QLabel>(statusFrame(w), "Label1_18")->text(), QStringLiteral("已中止"));
        QVERIFY(!at<QPushButton>(statusFrame(w), "Command19")->isEnabled() && !at<QPushButton>(statusFrame(w), "Command18")->isEnabled() &&
                !at<QPushButton>(attachments(w), "Command8")->isEnabled());
        const std::optional<StateRow> back = property::units::openState(Db::shared(), unitId(QStringLiteral("A105")));
        QCOMPARE(back->state, QStringLiteral("可出租"));
        // The last day of the lease, 31 August, still belongs to the tenant, so the unit is free
        // from 1 September.
        QCOMPARE(back->from, QDate(2025, 9, 1));
        QVERIFY(added->text(0).endsWith(QStringLiteral(" 已终止")));
        QCOMPARE(unitsGrid(w)->Rows(), 1); // ended links are not listed

        // The picked attachment goes with the contract shown before.
        w.addNewClicked();
        // An id left over from the previous contract would let attachment commands act on a record
        // that is no longer shown.
        QCOMPARE(attachments(w)->selectedAttachmentId(), 0);
        QCOMPARE(tiles(w).size(), 0);
        w.addNewClicked();
    }

    // Two customers of one name: the one clicked is the tenant, not the first listed;
    // the search still completes to the first in the list's order.
    void tenantOfASharedNameIsTheOneClicked()
    {
        Db& db = Db::shared();
        for (const char* code : {"KH-DUP1", "KH-DUP2"})
            db.execute(QStringLiteral("INSERT INTO 客户信息 (客户编号, 客户名称, 区域) VALUES (?, '同名商户', '32')"), {QString::fromLatin1(code)});
        // The guard removes both customers however the test ends, including after a failed check,
        // so later tests see the plain customer list again.
        auto cleanup = qScopeGuard([&] { db.execute(QStringLiteral("DELETE FROM 客户信息 WHERE 客户名称 = '同名商户'")); });
        MessageRecorder rec;
        Frm合同信息 w;
        w.show();
        chooseOffice(w, QStringLiteral("32"));
        w.addNewClicked();
        w.tenantClicked();
        TenantPicker* p = tenantPanel(w);
        // Finds a customer's row by the number in column 1, starting below the heading, and gives
        // -1 when it isn't listed.
        auto rowOf = [&](const QString& code) {
            for (int r = 1; r < at<Grid>(p, "MSFlexGrid3")->Rows(); ++r)
                if (at<Grid>(p, "MSFlexGrid3")->TextMatrix(r, 1) == code) return r;
            return -1;
        };
        const int second = rowOf(QStringLiteral("KH-DUP2"));
        // The second customer has to come after the first in the list. Otherwise a picker that
        // just takes the first match by name would pass this test.
        QVERIFY(second > 0 && rowOf(QStringLiteral("KH-DUP1")) < second);
        at<Grid>(p, "MSFlexGrid3")->setRow(second);
        p->tenantClicked();
        // The name box reads the same for both customers, so the clicked row has to be remembered
        // apart from the text until the choice is confirmed.
        QCOMPARE(at<QLineEdit>(p, "Text2")->text(), QStringLiteral("同名商户"));
        p->confirmClicked();
        QCOMPARE(page(w)->tenantNo(), QStringLiteral("KH-DUP2"));

        w.tenantClicked();
        at<QLineEdit>(p, "Text2")->setText(QStringLiteral("同名"));
        p->nameChanged();
        p->confirmClicked();
        // Typing replaces the earlier click: the completion goes to the first match in list order,
        // and the remembered second customer must no longer be used.
        QCOMPARE(page(w)->tenantNo(), QStringLiteral("KH-DUP1"));
    }

    // Covers a contract with a number typed by hand, from entry to deletion. The screen's refusals
    // and questions go to the recorder, so no message box stops the run.
    void draftIsDeletedWithItsUnitsGivenBack()
    {
        MessageRecorder rec;
        Frm合同信息 w;
        w.resize(1280, 860);
        w.show();
        chooseOffice(w, QStringLiteral("32"));
        w.addNewClicked();
        // Unticking empties the number box for typing; a new contract begun unticked asks for one.
        at<QCheckBox>(page(w), "Check1")->setChecked(false);
        // setChecked() is not a click, so the handler is called as well.
        page(w)->autoNumberClicked();
        QCOMPARE(box(w, 1)->text(), QString());
        QVERIFY(!box(w, 1)->isReadOnly());
        // The first call cancels, the second begins anew. The tick stays off across the two, and
        // the number box now starts with a prompt instead of being empty.
        w.addNewClicked();
        w.addNewClicked();
        QCOMPARE(box(w, 1)->text(), QStringLiteral("<请输入合同编号>"));
        QVERIFY(!box(w, 1)->isReadOnly());
        // The spaces around the number are there on purpose: the saved number must come back
        // trimmed.
        box(w, 1)->setText(QStringLiteral(" HT-SCREEN-1 "));
        box(w, 0)->setText(QStringLiteral("草稿合同"));
        // Sets the tenant without the picker panel, which has its own test; the name comes first,
        // then the customer number.
        page(w)->setTenant(QStringLiteral("李明"), QStringLiteral("KH-000003"));
        box(w, 6)->setText(QStringLiteral("2026-01-01"));
        box(w, 7)->setText(QStringLiteral("2026-12-31"));
        unitsPanel(w)->pickClicked();
        // A205 is free again after the first test's termination; A105 too.
        unitsPanel(w)->closeClicked();
        // The amount in words must be refused before anything is stored; with digits the same page
        // then saves.
        box(w, 5)->setText(QStringLiteral("十万"));
        w.confirmClicked();
        QCOMPARE(rec.last(), QStringLiteral("合同金额只能输入数字，请核对！"));
        box(w, 5)->setText(QStringLiteral("100000"));
        w.confirmClicked();
        QCOMPARE(box(w, 1)->text(), QStringLiteral("HT-SCREEN-1"));
        const qint64 id = w.contractId();
        QVERIFY(id > 0);

        // Removing a saved unit deletes its link at once.
        w.unitsClicked();
        // Row 2 is A205, the second unit handed back. Removing it leaves the heading and A105, and
        // the database must agree without another save.
        unitsGrid(w)->setRow(2);
        unitsPanel(w)->unitClicked();
        unitsPanel(w)->removeClicked();
        QCOMPARE(unitsGrid(w)->Rows(), 2);
        QCOMPARE(currentUnits(Db::shared(), id, QDate::currentDate()).size(), 1);

        shoot(w, QStringLiteral("draft"));
        w.resize(1024 - 20, 768 - 90);
        shoot(w, QStringLiteral("draft_1024"));
        w.resize(1920 - 20, 1080 - 90);
        shoot(w, QStringLiteral("draft_1920"));

        // The first deletion question is answered with No and the contract must still be there.
        // The second deletion goes through.
        rec.answers = {MsgAnswer::No};
        w.deleteClicked();
        QVERIFY(loadById(Db::shared(), id));
        w.deleteClicked();
        QCOMPARE(rec.last(), QStringLiteral("删除操作完成！"));
        QVERIFY(!loadById(Db::shared(), id));
        // Deleting the draft frees the unit that was still linked to it.
        QCOMPARE(property::units::openState(Db::shared(), unitId(QStringLiteral("A105")))->state, QStringLiteral("可出租"));
    }

    // The page shows each stored field in its own box and reads them back: a draft
    // saved again without a change keeps every field.
    void aDraftIsShownAndSavedBackUnchanged()
    {
        MessageRecorder rec;
        Frm合同信息 w;
        w.show();
        chooseOffice(w, QStringLiteral("32"));
        const QString number =
            Db::shared().scalar(QStringLiteral("SELECT 合同编号 FROM 合同信息 WHERE 合同名称 = '李明数码租赁合同'")).toString();
        // Read from the database before the page touches the record, as the measure for the
        // comparison after saving.
        const std::optional<ContractHeader> before = loadByNumber(Db::shared(), number);
        QVERIFY(before);
        w.contractClicked(QStringLiteral("H") + number);
        const QList<std::pair<int, QString>> shown{{0, QStringLiteral("李明数码租赁合同")},
                                                   {1, number},
                                                   {2, QStringLiteral("李明")},
                                                   {3, QStringLiteral("[A座2层]A202")},
                                                   {4, QStringLiteral("100.50")},
                                                   {5, QStringLiteral("288000.00")},
                                                   {6, QStringLiteral("2026-01-01")},
                                                   {7, QStringLiteral("2028-12-31")},
                                                   {9, QStringLiteral("李明")},
                                                   {10, QStringLiteral("李娜")},
                                                   {11, QString()},
                                                   {16, QString()}};
        // Area and amount are shown with two decimals. Boxes 11 and 16 are empty because the draft
        // has neither a signing date nor a formal number.
        for (const auto& [index, text] : shown) QCOMPARE(box(w, index)->text(), text);
        // The box keeps its lines apart with "\n" alone, as the document writer reads them.
        const auto lines = [](QString t) { return t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); };
        // The stored text may use "\r\n", while the box gives "\n" alone. Both sides are brought
        // to "\n", so only real differences in the text count.
        QCOMPARE(at<QPlainTextEdit>(page(w), "Text1_8")->toPlainText(), lines(before->terms));
        QCOMPARE(page(w)->tenantNo(), QStringLiteral("KH-000003"));
        QCOMPARE(at<QLabel>(page(w), "Label1_17")->text(), leaseDaysCaption(QDate(2026, 1, 1), QDate(2028, 12, 31)));

        w.confirmClicked();
        // A save without changes raises no message at all. If one does appear, its text is printed
        // with the failure.
        QVERIFY2(rec.messages.isEmpty(), qPrintable(rec.texts().join(QLatin1Char('\n'))));
        const std::optional<ContractHeader> after = loadByNumber(Db::shared(), number);
        QCOMPARE(after->name, before->name);
        QCOMPARE(after->tenantNo, before->tenantNo);
        QCOMPARE(after->tenantName, before->tenantName);
        QCOMPARE(after->location, before->location);
        QCOMPARE(after->area, before->area);
        QCOMPARE(after->amount, before->amount);
        QCOMPARE(after->start, before->start);
        QCOMPARE(after->end, before->end);
        QCOMPARE(lines(after->terms), lines(before->terms));
        QCOMPARE(after->tenantSigner, before->tenantSigner);
        QCOMPARE(after->ownSigner, before->ownSigner);
        // Saving again must neither drop the unit link nor add a second one.
        QCOMPARE(currentUnits(Db::shared(), after->id, QDate::currentDate()).size(), 1);
    }

    void searchWalksTheHits()
    {
        MessageRecorder rec;
        Frm合同信息 w;
        w.show();
        chooseOffice(w, QStringLiteral("32"));
        stateFilter(w, 7)->click();
        // The expected hits are counted from the list itself, so the test holds whatever contracts
        // the earlier tests have left in it.
        int hits = 0;
        for (int i = 0; i < tree(w)->topLevelItemCount(); ++i)
            if (tree(w)->topLevelItem(i)->text(0).contains(QStringLiteral("有限公司"))) ++hits;
        QVERIFY(hits >= 2);
        at<QComboBox>(&w, "Combo6")->setCurrentIndex(0);
        at<QLineEdit>(&w, "Text13")->setText(QStringLiteral("有限公司"));
        list(w)->searchClicked();
        QCOMPARE(at<QPushButton>(&w, "Command4")->text(), QStringLiteral("下一个"));
        QVERIFY(!box(w, 1)->text().isEmpty());
        // The first search has already reached the first hit, so hits - 1 more reach the rest.
        // With three hits, calls one to three each land on a contract and the fourth reports the
        // end and resets the button's caption.
        for (int i = 1; i < hits; ++i) {
            list(w)->searchClicked();
            QCOMPARE(at<QPushButton>(&w, "Command4")->text(), QStringLiteral("下一个"));
        }
        list(w)->searchClicked();
        QCOMPARE(rec.last(), QStringLiteral("查询结束！"));
        QCOMPARE(at<QPushButton>(&w, "Command4")->text(), QStringLiteral("查询"));
        // The second search mode finds a contract by one of its units: A104 leads to the contract
        // of the tenant checked below.
        at<QComboBox>(&w, "Combo6")->setCurrentIndex(1);
        at<QLineEdit>(&w, "Text13")->setText(QStringLiteral("A104"));
        list(w)->searchClicked();
        QCOMPARE(box(w, 2)->text(), QStringLiteral("星河餐饮管理有限公司"));
    }

    void aDatabaseFailureIsReportedAndThePointerRestored()
    {
        Frm合同信息 w;
        w.resize(1280, 860);
        w.show();
        chooseOffice(w, QStringLiteral("32"));
        QVERIFY(tree(w)->topLevelItemCount() >= 1);
        const QString key = tree(w)->topLevelItem(0)->data(0, Qt::UserRole).toString();
        // Without the attachments table, loading the contract's attachments fails.
        Db::shared().execute(QStringLiteral("ALTER TABLE 合同信息附件 RENAME TO 合同信息附件_暂存"));
        // Set up right after the renaming, so the table gets its name back on every way out of the
        // test. Later tests load attachments and would fail without it.
        const auto restore =
            qScopeGuard([] { Db::shared().execute(QStringLiteral("ALTER TABLE 合同信息附件_暂存 RENAME TO 合同信息附件")); });
        MessageRecorder rec;
        w.contractClicked(key);
        // Exactly one message: the failure is reported once, not again by each step of the
        // loading.
        QCOMPARE(rec.messages.size(), 1);
        QCOMPARE(rec.messages.last().title, Messages::programName()); // the system's error message
        // A wait cursor left on the stack would stay over the whole application, so it has to be
        // taken off on the failure path as well.
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(!box(w, 1)->text().isEmpty()); // the record itself is shown
    }

    void pickingOnTheShopListBoard()
    {
        MessageRecorder rec;
        const UnitPickerOpener standIn = unitPicker();
        unitPicker() = m_board;
        Frm合同信息 w;
        w.show();
        chooseOffice(w, QStringLiteral("32"));
        w.addNewClicked();
        // The lease start is set before picking, since the board is expected to open at that date.
        box(w, 6)->setText(QStringLiteral("2027-01-01"));
        w.unitsClicked();
        unitsPanel(w)->pickClicked();
        frm房源一览表* board = nullptr;
        // The board is a window of its own and isn't returned by the call, so it is searched among
        // the top-level windows. The cast drops windows of other types, and the visibility check
        // skips a board that was closed before.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* b = dynamic_cast<frm房源一览表*>(top); b && b->isVisible()) board = b;
        QVERIFY(board);
        QVERIFY(board->picking());
        QCOMPARE(at<DateBox>(board, "boardDate")->date(), QDate(2027, 1, 1));
        // From here to the end of the test, "at" is the found cell and hides the lookup helper of
        // that name. Controls have to be reached through the other helpers.
        const auto at = board->layout().find(unitId(QStringLiteral("A105")));
        QVERIFY(at);
        board->clickCell(at->row, at->col);
        board->pickConfirmClicked();
        unitPicker() = standIn;
        QCOMPARE(unitsGrid(w)->Rows(), 2);
        QCOMPARE(unitsGrid(w)->TextMatrix(1, 2), QStringLiteral("A105"));
        // Column 6 carries the unit's id, while column 7 is blank for a unit that was picked but
        // not yet saved with a contract.
        QCOMPARE(unitsGrid(w)->TextMatrix(1, 6).toLongLong(), unitId(QStringLiteral("A105")));
        QVERIFY(unitsGrid(w)->TextMatrix(1, 7).isEmpty());
        unitsPanel(w)->closeClicked();
        QCOMPARE(box(w, 3)->text(), QStringLiteral("[A座1层]A105"));
        // Cancels the new contract, so nothing of it reaches the database.
        w.addNewClicked();
    }

    // The units list widens a visible column to a longer text (plus a margin) as it
    // fills; a shorter list later narrows nothing, and the two key columns stay hidden.
    void unitColumnsWidenToTheirTexts()
    {
        QWidget host;
        host.resize(900, 600);
        // Declared after its host, so it is destroyed first and takes itself off the host's child
        // list. In the other order the host would delete an object on the stack.
        ContractUnitsPanel panel(&host);
        Grid* g = at<Grid>(&panel, "MSFlexGrid2");
        const int before = g->ColWidth(kUnitLocation);
        UnitRow wide = boardUnit(QStringLiteral("A105"));
        wide.location = QStringLiteral("中心广场东区购物中心A座商业裙楼第一层南侧步行街");
        panel.showRows({wide});
        // The font measures in pixels while the grid's widths are in twips, hence the factor. The
        // margin of 90 in the checks below is in twips too.
        const int text = QFontMetrics(g->font()).horizontalAdvance(wide.location) * Grid::kTwipsPerPixel;
        // Makes sure the text really exceeds the starting width; otherwise the widening would go
        // untested.
        QVERIFY(before < text);
        QCOMPARE(g->ColWidth(kUnitLocation), text + 90);
        panel.showRows({boardUnit(QStringLiteral("A205"))});
        QCOMPARE(g->ColWidth(kUnitLocation), text + 90);
        // A width of 0 is how the grid hides a column, so filling the list must not widen these
        // two.
        QCOMPARE(g->ColWidth(kUnitId), 0);
        QCOMPARE(g->ColWidth(kUnitLinkId), 0);
    }

    // Last: signs in through the login's post choice, which replaces the session.
    void openedFromTheMenu()
    {
        QVERIFY(signInDemoManager());
        MDIForm1 main;
        main.MDIForm_Load();
        main.resize(1024, 768);
        main.show();
        main.runMenuEntry(QStringLiteral("合同信息处理"));
        QMdiSubWindow* sub = main.openChild(QStringLiteral("Frm合同信息"));
        QVERIFY(sub);
        QVERIFY(sub->isMaximized());
        auto* w = static_cast<Frm合同信息*>(sub->widget());
        // The sub-window's widget is the contract screen itself, so the helpers work on it as on a
        // free-standing one.
        chooseOffice(*w, QStringLiteral("32"));
        QVERIFY(tree(*w)->topLevelItemCount() >= 1);
        w->contractClicked(tree(*w)->topLevelItem(0)->data(0, Qt::UserRole).toString());
        QVERIFY(at<QLabel>(statusFrame(*w), "Label1_18")->text().startsWith(QStringLiteral("履行中")));
        QCOMPARE(tiles(*w).size(), 1);
        // Pending layout and resize events are handled first; without that, the picture and the
        // positions below could be taken from an unfinished layout.
        QCoreApplication::processEvents();
        shoot(main, QStringLiteral("menu_1024"));
        // Every panel of the page stays inside the window.
        for (QWidget* part : {static_cast<QWidget*>(statusFrame(*w)), static_cast<QWidget*>(attachments(*w)),
                              static_cast<QWidget*>(at<QWidget>(w, "Picture1"))}) {
            // The part's corner is translated into the screen's own coordinates, because its
            // position is otherwise relative to its direct parent. The name in the failure message
            // tells which panel sticks out.
            const QRect r(part->mapTo(w, QPoint(0, 0)), part->size());
            QVERIFY2(w->rect().contains(r), qPrintable(part->objectName()));
        }
        main.resize(1920, 1080);
        QCoreApplication::processEvents();
        w->paymentModesClicked();
        shoot(main, QStringLiteral("menu_1920"));
        at<QPushButton>(paymentModes(*w), "Command34")->click();
        w->baseRentClicked();
        QCoreApplication::processEvents();
        shoot(main, QStringLiteral("menu_1920_tiers"));
        baseRent(*w)->closeClicked();
    }
};

// Supplies main() with the application object the widgets need. The include after it brings in the
// meta-object code, which must be compiled here because the Q_OBJECT class is declared in a source
// file and not in a header.
QTEST_MAIN(TestContractScreen)
#include "tst_contractscreen.moc"
