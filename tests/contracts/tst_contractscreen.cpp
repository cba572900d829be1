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
#include "contracts/openers.h"
#include "contracts/satellites.h"
#include "contracts/tenantpicker.h"
#include "property/frm房源一览表.h"
#include "property/units.h"
#include "support/demosession.h"
#include "support/testdb.h"

using namespace contracts;

// The contract screen worked as a leasing user would: a new contract for a tenant
// with two units picked on a stand-in unit board, an attachment, payment modes and
// tiers, then signing, termination and deletion. Screenshots go to the temp folder.
class TestContractScreen : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;
    QTemporaryDir m_files;
    QString m_pickedOffice;
    QStringList m_opened;
    UnitPickerOpener m_board; // the program's own picker, the shop list board

    static qint64 unitId(const QString& number)
    {
        return Db::shared().scalar(QStringLiteral("SELECT S_ID FROM 室表 WHERE 室 = ?"), {number}).toLongLong();
    }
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
    static void chooseOffice(Frm合同信息& w, const QString& code)
    {
        for (int i = 0; i < w.Combo1->count(); ++i)
            if (w.Combo1->itemText(i).startsWith(code + QLatin1Char(' '))) w.Combo1->setCurrentIndex(i);
        w.Combo1_Click();
    }
    static void shoot(QWidget& w, const QString& name)
    {
        w.grab().save(QDir::temp().filePath(QStringLiteral("corvanta_contract_%1.png").arg(name)));
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        Session& s = Session::current();
        s.CurrentUserNo = QStringLiteral("admin");
        s.CurrentUserName = QStringLiteral("管理员");
        s.CurrentDeptNo = QStringLiteral("0101");
        s.CurrentDeptName = QStringLiteral("商业管理部");
        s.CurrentPostName = QStringLiteral("经理");
        if (!Db::shared().tableExists(QStringLiteral("合同收费标准设置")))
            Db::shared().execute(
                QStringLiteral("CREATE TABLE 合同收费标准设置 (ID INTEGER, 合同编号 TEXT, 收费项目代号 TEXT, 收费项目名称 TEXT)"));
        // A stand-in board hands back two units at once.
        m_board = unitPicker();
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

    void enterSignAndTerminate()
    {
        MessageRecorder rec;
        Frm合同信息 w;
        w.resize(1280, 860);
        w.show();
        QVERIFY(w.Combo1->count() >= 3);
        chooseOffice(w, QStringLiteral("32"));
        QCOMPARE(w.TreeView1->topLevelItemCount(), 3); // the demo contracts in force, as the front desk lists them
        w.Option2[7]->click();
        QVERIFY(w.TreeView1->topLevelItemCount() >= 2);

        // New contract: name, dates, tenant, units, amount.
        // "取消" leaves an empty page without adding; the caption follows the mode.
        w.Command1_Click();
        QCOMPARE(w.mode(), ListScreen::Mode::Adding);
        w.Command1_Click();
        QCOMPARE(w.mode(), ListScreen::Mode::Browse);
        QCOMPARE(w.Command1->text(), QStringLiteral("新增"));
        QVERIFY(!w.Command2->isEnabled());
        w.Command1_Click();
        QCOMPARE(w.Command1->text(), QStringLiteral("取消"));
        QCOMPARE(w.Text1[1]->text(), QStringLiteral("<保存时自动生成编号>"));
        w.Text1[0]->setText(QStringLiteral("新开店铺租赁合同"));
        w.Text1[6]->setText(QStringLiteral("2025-01-01"));
        w.Text1[7]->setText(QStringLiteral("2025-12-31"));
        QCOMPARE(w.Label1_17->text(), QStringLiteral("共承租 365 天"));
        w.Command2_Click();
        QCOMPARE(rec.last(), QStringLiteral("请选择承租商户！"));

        w.Command16_Click();
        QVERIFY(w.Picture9->isVisible());
        QVERIFY(w.Picture9->MSFlexGrid3->Rows() >= 5);
        w.Picture9->Text2->setText(QStringLiteral("悦"));
        w.Picture9->Text2_Change();
        QCOMPARE(w.Picture9->Text2->text(), QStringLiteral("悦读文化传媒有限公司"));
        QCOMPARE(w.Picture9->Text2->selectedText(), QStringLiteral("读文化传媒有限公司"));
        shoot(w, QStringLiteral("tenant_panel"));
        w.Picture9->Command24_Click();
        QVERIFY(!w.Picture9->isVisible());
        QCOMPARE(w.tenantNo(), QStringLiteral("KH-000004"));

        w.Command5_Click();
        QVERIFY(w.Picture8->isVisible());
        w.Picture8->Command21_Click();
        QCOMPARE(m_pickedOffice, QStringLiteral("32"));
        QCOMPARE(w.Picture8->MSFlexGrid2->Rows(), 3);
        shoot(w, QStringLiteral("units_panel"));
        w.Picture8->Command22_Click();
        QCOMPARE(w.Text1[3]->text(), QStringLiteral("[A座1层]A105，[A座2层]A205"));
        QCOMPARE(w.Text1[4]->text(), QStringLiteral("261"));
        w.Text1[5]->setText(QStringLiteral("480000"));
        w.Command2_Click();
        QCOMPARE(w.Command1->text(), QStringLiteral("新增"));
        QCOMPARE(w.mode(), ListScreen::Mode::Editing); // the saved draft stays open for changes
        const qint64 id = w.contractId();
        QVERIFY2(id > 0, qPrintable(rec.last()));
        QCOMPARE(w.Label1_18->text(), QStringLiteral("签约中"));
        QVERIFY(w.TreeView1->topLevelItem(0)->text(0).endsWith(QStringLiteral("悦读文化传媒有限公司")));
        QCOMPARE(units::openState(Db::shared(), unitId(QStringLiteral("A105")))->state, QStringLiteral("已出租"));
        QVERIFY(w.Command3->isEnabled() && w.Frame3->Command11->isEnabled() && !w.Command18->isEnabled());
        const QString number = w.Text1[1]->text();

        // An attachment of three bytes, opened from its working copy; a program is not opened.
        QFile f(QDir(m_files.path()).filePath(QStringLiteral("租赁合同.pdf")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("%PD");
        f.close();
        ContractAttachments::chooseFile() = [&](QWidget*) { return f.fileName(); };
        w.Frame3->Command11_Click();
        QCOMPARE(w.Frame3->Label3.size(), 1);
        QCOMPARE(w.Frame3->Label3.first()->toolTip(), QStringLiteral("租赁合同.pdf"));
        w.Frame3->Label3_DblClick(0);
        QCOMPARE(m_opened.size(), 1);
        QFile copy(m_opened.first());
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), QByteArray("%PD"));
        QVERIFY(w.Frame3->selectedAttachmentId() > 0);

        // Payment modes for the contract's fee item, the end date suggested from the months.
        Db::shared().execute(QStringLiteral("INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 收费项目名称) VALUES (?, '01', '租金')"),
                             {number});
        w.Command20_Click();
        QVERIFY(w.Picture12->isVisible());
        QCOMPARE(w.Picture12->Combo2->count(), 1);
        w.Picture12->Command31_Click();
        w.Picture12->Combo2->setCurrentIndex(0);
        w.Picture12->Text3->setText(QStringLiteral("2025-01-01"));
        w.Picture12->Text5->setText(QStringLiteral("3"));
        QCOMPARE(w.Picture12->Text4->text(), QStringLiteral("2025-10-01"));
        w.Picture12->Check3->setChecked(true);
        w.Picture12->Command32_Click();
        QCOMPARE(w.Picture12->Grid4->Rows(), 2);
        QCOMPARE(w.Picture12->Grid4->TextMatrix(1, 5), QStringLiteral("是"));
        QCOMPARE(w.Picture12->Command31->text(), QStringLiteral("新增"));
        // The suggestion follows the lease end as the contract page shows it, typed or stored.
        const QString storedEnd = w.Text1[7]->text();
        w.Text1[7]->setText(QStringLiteral("2025-06-30"));
        w.Picture12->Text5->setText(QStringLiteral("2"));
        QCOMPARE(w.Picture12->Text4->text(), QStringLiteral("2025-05-01"));
        w.Text1[7]->setText(storedEnd);
        shoot(w, QStringLiteral("payment_panel"));
        w.Picture12->Command34->click();

        // Two base-rent tiers edited in the list.
        w.Command35_Click();
        QVERIFY(w.Picture13->isVisible());
        QVERIFY(!w.Picture2->isEnabled());
        for (const auto& [start, end, rent] :
             {std::tuple{"2025-01-01", "2025-06-30", "20000"}, std::tuple{"2025-07-01", "2025-12-31", "21000"}}) {
            w.Picture13->Command36_Click();
            const int r = w.Picture13->MSFlexGrid4->Rows() - 1;
            w.Picture13->MSFlexGrid4->setTextMatrix(r, 2, QString::fromLatin1(start));
            w.Picture13->MSFlexGrid4->setTextMatrix(r, 3, QString::fromLatin1(end));
            // Saved without a rent: the refusal opens the monthly rent cell.
            w.Picture13->Command37_Click();
            QCOMPARE(rec.last(), QStringLiteral("请输入月租金！"));
            QCOMPARE(w.Picture13->MSFlexGrid4->Row(), r);
            QCOMPARE(w.Picture13->MSFlexGrid4->Col(), 4);
            QVERIFY(w.Picture13->Text7->isVisible());
            w.Picture13->MSFlexGrid4->setRow(r);
            w.Picture13->MSFlexGrid4->setCol(4);
            w.Picture13->MSFlexGrid4_Click();
            QVERIFY(w.Picture13->Text7->isVisible());
            for (const QString& typed : {QStringLiteral("abc"), QString()}) {
                w.Picture13->Text7->setText(typed);
                rec.clear();
                w.Picture13->Text7_Commit(true);
                QCOMPARE(rec.last(), QStringLiteral("请输入数字！"));
                QVERIFY(w.Picture13->Text7->isVisible());
            }
            w.Picture13->Text7->setText(QString::fromLatin1(rent));
            w.Picture13->Text7_Commit(true);
            QCOMPARE(w.Picture13->MSFlexGrid4->TextMatrix(r, 4), QString::fromLatin1(rent) + QStringLiteral(".00"));
            w.Picture13->Command37_Click();
            QCOMPARE(rec.last(), QStringLiteral("商铺基本租金保存成功！"));
        }
        QCOMPARE(w.Picture13->MSFlexGrid4->Rows(), 3);
        QCOMPARE(w.Picture13->MSFlexGrid4->TextMatrix(2, 1), QStringLiteral("02"));
        // An end picked before the start and a start before the tier above ends: both are said.
        {
            auto* tiers = w.Picture13->MSFlexGrid4;
            tiers->setTextMatrix(2, 2, QStringLiteral("2025-06-01"));
            tiers->setRow(2);
            tiers->setCol(3);
            rec.clear();
            w.Picture13->MonthView2_DateClick(QDate(2025, 5, 1));
            QCOMPARE(rec.texts(), (QStringList{QStringLiteral("结束日期不能小于开始日期，请重新设置！"),
                                               QStringLiteral("第02档位租金开始执行日期\n不能小于\n第01档位租金结束执行日期！\n\n请重新设置！")}));
        }
        shoot(w, QStringLiteral("tier_panel"));
        w.Picture13->Image2_Click();
        QVERIFY(w.Picture2->isEnabled());

        // Approved elsewhere; signed at once and in force; the units stay let.
        Db::shared().execute(
            QStringLiteral("UPDATE 合同信息 SET 提交日期 = ?, 流转结束日期 = ?, 流转通过 = 1, 合同状态 = '审批中' WHERE ID = ?"),
            {dateParam(QDate(2024, 12, 20)), dateTimeParam(QDateTime(QDate(2024, 12, 21), QTime(9, 0))), id});
        w.TreeView1_NodeClick(QStringLiteral("H") + number);
        QVERIFY(!w.Command2->isEnabled() && !w.Command3->isEnabled() && !w.Frame3->Command11->isEnabled());
        QVERIFY(w.Command18->isEnabled());
        QCOMPARE(w.Command18->text(), QStringLiteral("合同签订"));
        QVERIFY(w.Check2->isChecked());
        w.Text1[11]->setText(QStringLiteral("2024-12-25"));
        w.Command18_Click();
        QCOMPARE(rec.last(), QStringLiteral("请输入正式合同编号！"));
        w.Text1[16]->setText(QStringLiteral("ZS-2024-101"));
        w.Command18_Click();
        QVERIFY(w.Label1_18->text().startsWith(QStringLiteral("履行中"))); // "(已到期)" once the lease end has passed
        QVERIFY(w.Command19->isEnabled());
        QVERIFY(!w.Command18->isEnabled());
        QCOMPARE(units::openState(Db::shared(), unitId(QStringLiteral("A205")))->state, QStringLiteral("已出租"));
        shoot(w, QStringLiteral("in_force"));

        // Terminated: the units are lettable again from the next day.
        w.Text1[12]->setText(QStringLiteral("2025-08-31"));
        w.Text1[15]->setText(QStringLiteral("提前退租"));
        w.Command19_Click();
        QCOMPARE(w.Label1_18->text(), QStringLiteral("已中止"));
        QVERIFY(!w.Command19->isEnabled() && !w.Command18->isEnabled() && !w.Frame3->Command8->isEnabled());
        const std::optional<StateRow> back = units::openState(Db::shared(), unitId(QStringLiteral("A105")));
        QCOMPARE(back->state, QStringLiteral("可出租"));
        QCOMPARE(back->from, QDate(2025, 9, 1));
        QVERIFY(w.TreeView1->topLevelItem(0)->text(0).endsWith(QStringLiteral(" 已终止")));
        QCOMPARE(w.Picture8->MSFlexGrid2->Rows(), 1); // ended links are not listed

        // The picked attachment goes with the contract shown before.
        w.Command1_Click();
        QCOMPARE(w.Frame3->selectedAttachmentId(), 0);
        QCOMPARE(w.Frame3->Label3.size(), 0);
        w.Command1_Click();
    }

    // Two customers of one name: the one clicked is the tenant, not the first listed;
    // the search still completes to the first in the list's order.
    void tenantOfASharedNameIsTheOneClicked()
    {
        Db& db = Db::shared();
        for (const char* code : {"KH-DUP1", "KH-DUP2"})
            db.execute(QStringLiteral("INSERT INTO 客户信息 (客户编号, 客户名称, 区域) VALUES (?, '同名商户', '32')"), {QString::fromLatin1(code)});
        auto cleanup = qScopeGuard([&] { db.execute(QStringLiteral("DELETE FROM 客户信息 WHERE 客户名称 = '同名商户'")); });
        MessageRecorder rec;
        Frm合同信息 w;
        w.show();
        chooseOffice(w, QStringLiteral("32"));
        w.Command1_Click();
        w.Command16_Click();
        TenantPicker* p = w.Picture9;
        auto rowOf = [&](const QString& code) {
            for (int r = 1; r < p->MSFlexGrid3->Rows(); ++r)
                if (p->MSFlexGrid3->TextMatrix(r, 1) == code) return r;
            return -1;
        };
        const int second = rowOf(QStringLiteral("KH-DUP2"));
        QVERIFY(second > 0 && rowOf(QStringLiteral("KH-DUP1")) < second);
        p->MSFlexGrid3->setRow(second);
        p->MSFlexGrid3_Click();
        QCOMPARE(p->Text2->text(), QStringLiteral("同名商户"));
        p->Command24_Click();
        QCOMPARE(w.tenantNo(), QStringLiteral("KH-DUP2"));

        w.Command16_Click();
        p->Text2->setText(QStringLiteral("同名"));
        p->Text2_Change();
        p->Command24_Click();
        QCOMPARE(w.tenantNo(), QStringLiteral("KH-DUP1"));
    }

    void draftIsDeletedWithItsUnitsGivenBack()
    {
        MessageRecorder rec;
        Frm合同信息 w;
        w.resize(1280, 860);
        w.show();
        chooseOffice(w, QStringLiteral("32"));
        w.Command1_Click();
        w.Check1->setChecked(false);
        w.Check1_Click();
        QCOMPARE(w.Text1[1]->text(), QStringLiteral("<请输入合同编号>"));
        w.Text1[1]->setText(QStringLiteral(" HT-SCREEN-1 "));
        w.Text1[0]->setText(QStringLiteral("草稿合同"));
        w.setTenant(QStringLiteral("李明"), QStringLiteral("KH-000003"));
        w.Text1[6]->setText(QStringLiteral("2026-01-01"));
        w.Text1[7]->setText(QStringLiteral("2026-12-31"));
        w.Picture8->Command21_Click();
        // A205 is free again after the first test's termination; A105 too.
        w.Picture8->Command22_Click();
        w.Text1[5]->setText(QStringLiteral("十万"));
        w.Command2_Click();
        QCOMPARE(rec.last(), QStringLiteral("合同金额只能输入数字，请核对！"));
        w.Text1[5]->setText(QStringLiteral("100000"));
        w.Command2_Click();
        QCOMPARE(w.Text1[1]->text(), QStringLiteral("HT-SCREEN-1"));
        const qint64 id = w.contractId();
        QVERIFY(id > 0);

        // Removing a saved unit deletes its link at once.
        w.Command5_Click();
        w.Picture8->MSFlexGrid2->setRow(2);
        w.Picture8->MSFlexGrid2_Click();
        w.Picture8->Command23_Click();
        QCOMPARE(w.Picture8->MSFlexGrid2->Rows(), 2);
        QCOMPARE(currentUnits(Db::shared(), id, QDate::currentDate()).size(), 1);

        shoot(w, QStringLiteral("draft"));
        w.resize(1024 - 20, 768 - 90);
        shoot(w, QStringLiteral("draft_1024"));
        w.resize(1920 - 20, 1080 - 90);
        shoot(w, QStringLiteral("draft_1920"));

        rec.answers = {MsgAnswer::No};
        w.Command3_Click();
        QVERIFY(loadById(Db::shared(), id));
        w.Command3_Click();
        QCOMPARE(rec.last(), QStringLiteral("删除操作完成！"));
        QVERIFY(!loadById(Db::shared(), id));
        QCOMPARE(units::openState(Db::shared(), unitId(QStringLiteral("A105")))->state, QStringLiteral("可出租"));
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
        const std::optional<ContractHeader> before = loadByNumber(Db::shared(), number);
        QVERIFY(before);
        w.TreeView1_NodeClick(QStringLiteral("H") + number);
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
        for (const auto& [box, text] : shown) QCOMPARE(w.Text1[box]->text(), text);
        // The box keeps its lines apart with "\n" alone, as the document writer reads them.
        const auto lines = [](QString t) { return t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); };
        QCOMPARE(w.Text1_8->toPlainText(), lines(before->terms));
        QCOMPARE(w.tenantNo(), QStringLiteral("KH-000003"));
        QCOMPARE(w.Label1_17->text(), leaseDaysCaption(QDate(2026, 1, 1), QDate(2028, 12, 31)));

        w.Command2_Click();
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
        QCOMPARE(currentUnits(Db::shared(), after->id, QDate::currentDate()).size(), 1);
    }

    void searchWalksTheHits()
    {
        MessageRecorder rec;
        Frm合同信息 w;
        w.show();
        chooseOffice(w, QStringLiteral("32"));
        w.Option2[7]->click();
        int hits = 0;
        for (int i = 0; i < w.TreeView1->topLevelItemCount(); ++i)
            if (w.TreeView1->topLevelItem(i)->text(0).contains(QStringLiteral("有限公司"))) ++hits;
        QVERIFY(hits >= 2);
        w.Combo6->setCurrentIndex(0);
        w.Text13->setText(QStringLiteral("有限公司"));
        w.Command4_Click();
        QCOMPARE(w.Command4->text(), QStringLiteral("下一个"));
        QVERIFY(!w.Text1[1]->text().isEmpty());
        for (int i = 1; i < hits; ++i) {
            w.Command4_Click();
            QCOMPARE(w.Command4->text(), QStringLiteral("下一个"));
        }
        w.Command4_Click();
        QCOMPARE(rec.last(), QStringLiteral("查询结束！"));
        QCOMPARE(w.Command4->text(), QStringLiteral("查询"));
        w.Combo6->setCurrentIndex(1);
        w.Text13->setText(QStringLiteral("A104"));
        w.Command4_Click();
        QCOMPARE(w.Text1[2]->text(), QStringLiteral("星河餐饮管理有限公司"));
    }

    void aDatabaseFailureIsReportedAndThePointerRestored()
    {
        Frm合同信息 w;
        w.resize(1280, 860);
        w.show();
        chooseOffice(w, QStringLiteral("32"));
        QVERIFY(w.TreeView1->topLevelItemCount() >= 1);
        const QString key = w.TreeView1->topLevelItem(0)->data(0, Qt::UserRole).toString();
        // Without the attachments table, loading the contract's attachments fails.
        Db::shared().execute(QStringLiteral("ALTER TABLE 合同信息附件 RENAME TO 合同信息附件_暂存"));
        const auto restore =
            qScopeGuard([] { Db::shared().execute(QStringLiteral("ALTER TABLE 合同信息附件_暂存 RENAME TO 合同信息附件")); });
        MessageRecorder rec;
        w.TreeView1_NodeClick(key);
        QCOMPARE(rec.messages.size(), 1);
        QCOMPARE(rec.messages.last().title, Messages::programName()); // the system's error message
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(!w.Text1[1]->text().isEmpty()); // the record itself is shown
    }

    void pickingOnTheShopListBoard()
    {
        MessageRecorder rec;
        const UnitPickerOpener standIn = unitPicker();
        unitPicker() = m_board;
        Frm合同信息 w;
        w.show();
        chooseOffice(w, QStringLiteral("32"));
        w.Command1_Click();
        w.Text1[6]->setText(QStringLiteral("2027-01-01"));
        w.Command5_Click();
        w.Picture8->Command21_Click();
        frm房源一览表* board = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* b = dynamic_cast<frm房源一览表*>(top); b && b->isVisible()) board = b;
        QVERIFY(board);
        QVERIFY(board->picking());
        QCOMPARE(board->DTPicker1->date(), QDate(2027, 1, 1));
        const auto at = board->layout().find(unitId(QStringLiteral("A105")));
        QVERIFY(at);
        board->clickCell(at->row, at->col);
        board->Command2_Click();
        unitPicker() = standIn;
        QCOMPARE(w.Picture8->MSFlexGrid2->Rows(), 2);
        QCOMPARE(w.Picture8->MSFlexGrid2->TextMatrix(1, 2), QStringLiteral("A105"));
        QCOMPARE(w.Picture8->MSFlexGrid2->TextMatrix(1, 6).toLongLong(), unitId(QStringLiteral("A105")));
        QVERIFY(w.Picture8->MSFlexGrid2->TextMatrix(1, 7).isEmpty());
        w.Picture8->Command22_Click();
        QCOMPARE(w.Text1[3]->text(), QStringLiteral("[A座1层]A105"));
        w.Command1_Click();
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
        chooseOffice(*w, QStringLiteral("32"));
        QVERIFY(w->TreeView1->topLevelItemCount() >= 1);
        w->TreeView1_NodeClick(w->TreeView1->topLevelItem(0)->data(0, Qt::UserRole).toString());
        QVERIFY(w->Label1_18->text().startsWith(QStringLiteral("履行中")));
        QCOMPARE(w->Frame3->Label3.size(), 1);
        QCoreApplication::processEvents();
        shoot(main, QStringLiteral("menu_1024"));
        // Every panel of the page stays inside the window.
        for (QWidget* part : {static_cast<QWidget*>(w->Frame1), static_cast<QWidget*>(w->Frame3), static_cast<QWidget*>(w->Picture1)}) {
            const QRect r(part->mapTo(w, QPoint(0, 0)), part->size());
            QVERIFY2(w->rect().contains(r), qPrintable(part->objectName()));
        }
        main.resize(1920, 1080);
        QCoreApplication::processEvents();
        w->Command20_Click();
        shoot(main, QStringLiteral("menu_1920"));
        w->Picture12->Command34->click();
        w->Command35_Click();
        QCoreApplication::processEvents();
        shoot(main, QStringLiteral("menu_1920_tiers"));
        w->Picture13->Image2_Click();
    }
};

QTEST_MAIN(TestContractScreen)
#include "tst_contractscreen.moc"
