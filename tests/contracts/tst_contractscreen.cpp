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
        for (int i = 0; i < w.m_list->m_office->count(); ++i)
            if (w.m_list->m_office->itemText(i).startsWith(code + QLatin1Char(' '))) w.m_list->m_office->setCurrentIndex(i);
        w.officeChosen();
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
        QVERIFY(w.m_list->m_office->count() >= 3);
        chooseOffice(w, QStringLiteral("32"));
        QCOMPARE(w.m_list->m_contracts->topLevelItemCount(), 3); // the demo contracts in force, as the front desk lists them
        w.m_list->m_stateFilter[7]->click();
        QVERIFY(w.m_list->m_contracts->topLevelItemCount() >= 2);

        // New contract: name, dates, tenant, units, amount.
        // "取消" leaves an empty page without adding; the caption follows the mode.
        w.addNewClicked();
        QCOMPARE(w.mode(), ListScreen::Mode::Adding);
        w.addNewClicked();
        QCOMPARE(w.mode(), ListScreen::Mode::Browse);
        QCOMPARE(w.m_bar->m_addNew->text(), QStringLiteral("新增"));
        QVERIFY(!w.m_bar->m_confirm->isEnabled());
        w.addNewClicked();
        QCOMPARE(w.m_bar->m_addNew->text(), QStringLiteral("取消"));
        QCOMPARE(w.m_page->m_fields[1]->text(), QStringLiteral("<保存时自动生成编号>"));
        w.m_page->m_fields[0]->setText(QStringLiteral("新开店铺租赁合同"));
        w.m_page->m_fields[6]->setText(QStringLiteral("2025-01-01"));
        w.m_page->m_fields[7]->setText(QStringLiteral("2025-12-31"));
        QCOMPARE(w.m_page->m_leaseLength->text(), QStringLiteral("共承租 365 天"));
        w.confirmClicked();
        QCOMPARE(rec.last(), QStringLiteral("请选择承租商户！"));

        w.tenantClicked();
        QVERIFY(w.m_tenantPanel->isVisible());
        QVERIFY(w.m_tenantPanel->m_tenantGrid->Rows() >= 5);
        w.m_tenantPanel->m_nameBox->setText(QStringLiteral("悦"));
        w.m_tenantPanel->nameChanged();
        QCOMPARE(w.m_tenantPanel->m_nameBox->text(), QStringLiteral("悦读文化传媒有限公司"));
        QCOMPARE(w.m_tenantPanel->m_nameBox->selectedText(), QStringLiteral("读文化传媒有限公司"));
        shoot(w, QStringLiteral("tenant_panel"));
        w.m_tenantPanel->confirmClicked();
        QVERIFY(!w.m_tenantPanel->isVisible());
        QCOMPARE(w.m_page->tenantNo(), QStringLiteral("KH-000004"));

        w.unitsClicked();
        QVERIFY(w.m_unitsPanel->isVisible());
        w.m_unitsPanel->pickClicked();
        QCOMPARE(m_pickedOffice, QStringLiteral("32"));
        QCOMPARE(w.m_unitsPanel->m_units->Rows(), 3);
        shoot(w, QStringLiteral("units_panel"));
        w.m_unitsPanel->closeClicked();
        QCOMPARE(w.m_page->m_fields[3]->text(), QStringLiteral("[A座1层]A105，[A座2层]A205"));
        QCOMPARE(w.m_page->m_fields[4]->text(), QStringLiteral("261"));
        w.m_page->m_fields[5]->setText(QStringLiteral("480000"));
        w.confirmClicked();
        QCOMPARE(w.m_bar->m_addNew->text(), QStringLiteral("新增"));
        QCOMPARE(w.mode(), ListScreen::Mode::Editing); // the saved draft stays open for changes
        const qint64 id = w.contractId();
        QVERIFY2(id > 0, qPrintable(rec.last()));
        QCOMPARE(w.m_page->m_statusFrame->m_stateLabel->text(), QStringLiteral("签约中"));
        // The saved contract's entry comes after the listed ones, chosen.
        QTreeWidgetItem* added = w.m_list->m_contracts->topLevelItem(w.m_list->m_contracts->topLevelItemCount() - 1);
        QVERIFY(added->text(0).endsWith(QStringLiteral("悦读文化传媒有限公司")));
        QCOMPARE(w.m_list->m_contracts->currentItem(), added);
        QCOMPARE(units::openState(Db::shared(), unitId(QStringLiteral("A105")))->state, QStringLiteral("已出租"));
        QVERIFY(w.m_bar->m_delete->isEnabled() && w.m_page->m_attachments->m_addButton->isEnabled() &&
                !w.m_page->m_statusFrame->m_sign->isEnabled());
        const QString number = w.m_page->m_fields[1]->text();

        // An attachment of three bytes, opened from its working copy; a program is not opened.
        QFile f(QDir(m_files.path()).filePath(QStringLiteral("租赁合同.pdf")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("%PD");
        f.close();
        ContractAttachments::chooseFile() = [&](QWidget*) { return f.fileName(); };
        w.m_page->m_attachments->addClicked();
        QCOMPARE(w.m_page->m_attachments->m_tiles.size(), 1);
        QCOMPARE(w.m_page->m_attachments->m_tiles.first()->toolTip(), QStringLiteral("租赁合同.pdf"));
        w.m_page->m_attachments->tileDoubleClicked(0);
        QCOMPARE(m_opened.size(), 1);
        QFile copy(m_opened.first());
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), QByteArray("%PD"));
        QVERIFY(w.m_page->m_attachments->selectedAttachmentId() > 0);

        // Payment modes for the contract's fee item, the end date suggested from the months.
        Db::shared().execute(QStringLiteral("INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 收费项目名称) VALUES (?, '01', '租金')"),
                             {number});
        w.paymentModesClicked();
        QVERIFY(w.m_paymentModes->isVisible());
        QCOMPARE(w.m_paymentModes->m_feeItem->count(), 1);
        w.m_paymentModes->addClicked();
        w.m_paymentModes->m_feeItem->setCurrentIndex(0);
        w.m_paymentModes->m_startDate->setText(QStringLiteral("2025-01-01"));
        w.m_paymentModes->m_monthsPerPayment->setText(QStringLiteral("3"));
        QCOMPARE(w.m_paymentModes->m_endDate->text(), QStringLiteral("2025-10-01"));
        w.m_paymentModes->m_includeThisMonth->setChecked(true);
        w.m_paymentModes->confirmClicked();
        QCOMPARE(w.m_paymentModes->m_modeGrid->Rows(), 2);
        QCOMPARE(w.m_paymentModes->m_modeGrid->TextMatrix(1, 5), QStringLiteral("是"));
        QCOMPARE(w.m_paymentModes->m_addButton->text(), QStringLiteral("新增"));
        // The suggestion follows the lease end as the contract page shows it, typed or stored.
        const QString storedEnd = w.m_page->m_fields[7]->text();
        w.m_page->m_fields[7]->setText(QStringLiteral("2025-06-30"));
        w.m_paymentModes->m_monthsPerPayment->setText(QStringLiteral("2"));
        QCOMPARE(w.m_paymentModes->m_endDate->text(), QStringLiteral("2025-05-01"));
        w.m_page->m_fields[7]->setText(storedEnd);
        shoot(w, QStringLiteral("payment_panel"));
        w.m_paymentModes->m_closeButton->click();

        // Two base-rent tiers edited in the list.
        w.baseRentClicked();
        QVERIFY(w.m_baseRent->isVisible());
        QVERIFY(!w.m_pageArea->isEnabled());
        for (const auto& [start, end, rent] :
             {std::tuple{"2025-01-01", "2025-06-30", "20000"}, std::tuple{"2025-07-01", "2025-12-31", "21000"}}) {
            w.m_baseRent->addClicked();
            const int r = w.m_baseRent->m_tierGrid->Rows() - 1;
            // The dates are picked in the calendar of each date cell.
            for (const auto& [col, day] : {std::pair{2, start}, std::pair{3, end}}) {
                w.m_baseRent->m_tierGrid->setRow(r);
                w.m_baseRent->m_tierGrid->setCol(col);
                w.m_baseRent->calendarDateClicked(QDate::fromString(QString::fromLatin1(day), Qt::ISODate));
            }
            // Saved without a rent: the refusal opens the monthly rent cell.
            w.m_baseRent->saveClicked();
            QCOMPARE(rec.last(), QStringLiteral("请输入月租金！"));
            QCOMPARE(w.m_baseRent->m_tierGrid->Row(), r);
            QCOMPARE(w.m_baseRent->m_tierGrid->Col(), 4);
            QVERIFY(w.m_baseRent->m_cellEditor->isVisible());
            w.m_baseRent->m_tierGrid->setRow(r);
            w.m_baseRent->m_tierGrid->setCol(4);
            w.m_baseRent->tierCellClicked();
            QVERIFY(w.m_baseRent->m_cellEditor->isVisible());
            for (const QString& typed : {QStringLiteral("abc"), QString()}) {
                w.m_baseRent->m_cellEditor->setText(typed);
                rec.clear();
                w.m_baseRent->cellCommitted(true);
                QCOMPARE(rec.last(), QStringLiteral("请输入数字！"));
                QVERIFY(w.m_baseRent->m_cellEditor->isVisible());
            }
            w.m_baseRent->m_cellEditor->setText(QString::fromLatin1(rent));
            w.m_baseRent->cellCommitted(true);
            QCOMPARE(w.m_baseRent->m_tierGrid->TextMatrix(r, 4), QString::fromLatin1(rent) + QStringLiteral(".00"));
            w.m_baseRent->saveClicked();
            QCOMPARE(rec.last(), QStringLiteral("商铺基本租金保存成功！"));
        }
        QCOMPARE(w.m_baseRent->m_tierGrid->Rows(), 3);
        QCOMPARE(w.m_baseRent->m_tierGrid->TextMatrix(2, 1), QStringLiteral("02"));
        // An end picked before the start and a start before the tier above ends: both are said.
        {
            auto* tiers = w.m_baseRent->m_tierGrid;
            tiers->setRow(2);
            tiers->setCol(2);
            w.m_baseRent->calendarDateClicked(QDate(2025, 6, 1));
            tiers->setCol(3);
            rec.clear();
            w.m_baseRent->calendarDateClicked(QDate(2025, 5, 1));
            QCOMPARE(rec.texts(), (QStringList{QStringLiteral("结束日期不能小于开始日期，请重新设置！"),
                                               QStringLiteral("第02档位租金开始执行日期\n不能小于\n第01档位租金结束执行日期！\n\n请重新设置！")}));
        }
        shoot(w, QStringLiteral("tier_panel"));
        w.m_baseRent->closeClicked();
        QVERIFY(w.m_pageArea->isEnabled());

        // Approved elsewhere; signed at once and in force; the units stay let.
        Db::shared().execute(
            QStringLiteral("UPDATE 合同信息 SET 提交日期 = ?, 流转结束日期 = ?, 流转通过 = 1, 合同状态 = '审批中' WHERE ID = ?"),
            {dateParam(QDate(2024, 12, 20)), dateTimeParam(QDateTime(QDate(2024, 12, 21), QTime(9, 0))), id});
        w.contractClicked(QStringLiteral("H") + number);
        QVERIFY(!w.m_bar->m_confirm->isEnabled() && !w.m_bar->m_delete->isEnabled() && !w.m_page->m_attachments->m_addButton->isEnabled());
        QVERIFY(w.m_page->m_statusFrame->m_sign->isEnabled());
        QCOMPARE(w.m_page->m_statusFrame->m_sign->text(), QStringLiteral("合同签订"));
        QVERIFY(w.m_page->m_statusFrame->m_signedIsEffective->isChecked());
        w.m_page->m_fields[11]->setText(QStringLiteral("2024-12-25"));
        w.m_page->m_statusFrame->signClicked();
        QCOMPARE(rec.last(), QStringLiteral("请输入正式合同编号！"));
        w.m_page->m_fields[16]->setText(QStringLiteral("ZS-2024-101"));
        w.m_page->m_statusFrame->signClicked();
        QVERIFY(
            w.m_page->m_statusFrame->m_stateLabel->text().startsWith(QStringLiteral("履行中"))); // "(已到期)" once the lease end has passed
        QVERIFY(w.m_page->m_statusFrame->m_terminate->isEnabled());
        QVERIFY(!w.m_page->m_statusFrame->m_sign->isEnabled());
        QCOMPARE(units::openState(Db::shared(), unitId(QStringLiteral("A205")))->state, QStringLiteral("已出租"));
        shoot(w, QStringLiteral("in_force"));

        // Terminated: the units are lettable again from the next day.
        w.m_page->m_fields[12]->setText(QStringLiteral("2025-08-31"));
        w.m_page->m_fields[15]->setText(QStringLiteral("提前退租"));
        w.m_page->m_statusFrame->terminateClicked();
        QCOMPARE(w.m_page->m_statusFrame->m_stateLabel->text(), QStringLiteral("已中止"));
        QVERIFY(!w.m_page->m_statusFrame->m_terminate->isEnabled() && !w.m_page->m_statusFrame->m_sign->isEnabled() &&
                !w.m_page->m_attachments->m_deleteButton->isEnabled());
        const std::optional<StateRow> back = units::openState(Db::shared(), unitId(QStringLiteral("A105")));
        QCOMPARE(back->state, QStringLiteral("可出租"));
        QCOMPARE(back->from, QDate(2025, 9, 1));
        QVERIFY(added->text(0).endsWith(QStringLiteral(" 已终止")));
        QCOMPARE(w.m_unitsPanel->m_units->Rows(), 1); // ended links are not listed

        // The picked attachment goes with the contract shown before.
        w.addNewClicked();
        QCOMPARE(w.m_page->m_attachments->selectedAttachmentId(), 0);
        QCOMPARE(w.m_page->m_attachments->m_tiles.size(), 0);
        w.addNewClicked();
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
        w.addNewClicked();
        w.tenantClicked();
        TenantPicker* p = w.m_tenantPanel;
        auto rowOf = [&](const QString& code) {
            for (int r = 1; r < p->m_tenantGrid->Rows(); ++r)
                if (p->m_tenantGrid->TextMatrix(r, 1) == code) return r;
            return -1;
        };
        const int second = rowOf(QStringLiteral("KH-DUP2"));
        QVERIFY(second > 0 && rowOf(QStringLiteral("KH-DUP1")) < second);
        p->m_tenantGrid->setRow(second);
        p->tenantClicked();
        QCOMPARE(p->m_nameBox->text(), QStringLiteral("同名商户"));
        p->confirmClicked();
        QCOMPARE(w.m_page->tenantNo(), QStringLiteral("KH-DUP2"));

        w.tenantClicked();
        p->m_nameBox->setText(QStringLiteral("同名"));
        p->nameChanged();
        p->confirmClicked();
        QCOMPARE(w.m_page->tenantNo(), QStringLiteral("KH-DUP1"));
    }

    void draftIsDeletedWithItsUnitsGivenBack()
    {
        MessageRecorder rec;
        Frm合同信息 w;
        w.resize(1280, 860);
        w.show();
        chooseOffice(w, QStringLiteral("32"));
        w.addNewClicked();
        // Unticking empties the number box for typing; a new contract begun unticked asks for one.
        w.m_page->m_autoNumber->setChecked(false);
        w.m_page->autoNumberClicked();
        QCOMPARE(w.m_page->m_fields[1]->text(), QString());
        QVERIFY(!w.m_page->m_fields[1]->isReadOnly());
        w.addNewClicked();
        w.addNewClicked();
        QCOMPARE(w.m_page->m_fields[1]->text(), QStringLiteral("<请输入合同编号>"));
        QVERIFY(!w.m_page->m_fields[1]->isReadOnly());
        w.m_page->m_fields[1]->setText(QStringLiteral(" HT-SCREEN-1 "));
        w.m_page->m_fields[0]->setText(QStringLiteral("草稿合同"));
        w.m_page->setTenant(QStringLiteral("李明"), QStringLiteral("KH-000003"));
        w.m_page->m_fields[6]->setText(QStringLiteral("2026-01-01"));
        w.m_page->m_fields[7]->setText(QStringLiteral("2026-12-31"));
        w.m_unitsPanel->pickClicked();
        // A205 is free again after the first test's termination; A105 too.
        w.m_unitsPanel->closeClicked();
        w.m_page->m_fields[5]->setText(QStringLiteral("十万"));
        w.confirmClicked();
        QCOMPARE(rec.last(), QStringLiteral("合同金额只能输入数字，请核对！"));
        w.m_page->m_fields[5]->setText(QStringLiteral("100000"));
        w.confirmClicked();
        QCOMPARE(w.m_page->m_fields[1]->text(), QStringLiteral("HT-SCREEN-1"));
        const qint64 id = w.contractId();
        QVERIFY(id > 0);

        // Removing a saved unit deletes its link at once.
        w.unitsClicked();
        w.m_unitsPanel->m_units->setRow(2);
        w.m_unitsPanel->unitClicked();
        w.m_unitsPanel->removeClicked();
        QCOMPARE(w.m_unitsPanel->m_units->Rows(), 2);
        QCOMPARE(currentUnits(Db::shared(), id, QDate::currentDate()).size(), 1);

        shoot(w, QStringLiteral("draft"));
        w.resize(1024 - 20, 768 - 90);
        shoot(w, QStringLiteral("draft_1024"));
        w.resize(1920 - 20, 1080 - 90);
        shoot(w, QStringLiteral("draft_1920"));

        rec.answers = {MsgAnswer::No};
        w.deleteClicked();
        QVERIFY(loadById(Db::shared(), id));
        w.deleteClicked();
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
        for (const auto& [box, text] : shown) QCOMPARE(w.m_page->m_fields[box]->text(), text);
        // The box keeps its lines apart with "\n" alone, as the document writer reads them.
        const auto lines = [](QString t) { return t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); };
        QCOMPARE(w.m_page->m_mainTerms->toPlainText(), lines(before->terms));
        QCOMPARE(w.m_page->tenantNo(), QStringLiteral("KH-000003"));
        QCOMPARE(w.m_page->m_leaseLength->text(), leaseDaysCaption(QDate(2026, 1, 1), QDate(2028, 12, 31)));

        w.confirmClicked();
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
        w.m_list->m_stateFilter[7]->click();
        int hits = 0;
        for (int i = 0; i < w.m_list->m_contracts->topLevelItemCount(); ++i)
            if (w.m_list->m_contracts->topLevelItem(i)->text(0).contains(QStringLiteral("有限公司"))) ++hits;
        QVERIFY(hits >= 2);
        w.m_list->m_searchBy->setCurrentIndex(0);
        w.m_list->m_searchText->setText(QStringLiteral("有限公司"));
        w.m_list->searchClicked();
        QCOMPARE(w.m_list->m_search->text(), QStringLiteral("下一个"));
        QVERIFY(!w.m_page->m_fields[1]->text().isEmpty());
        for (int i = 1; i < hits; ++i) {
            w.m_list->searchClicked();
            QCOMPARE(w.m_list->m_search->text(), QStringLiteral("下一个"));
        }
        w.m_list->searchClicked();
        QCOMPARE(rec.last(), QStringLiteral("查询结束！"));
        QCOMPARE(w.m_list->m_search->text(), QStringLiteral("查询"));
        w.m_list->m_searchBy->setCurrentIndex(1);
        w.m_list->m_searchText->setText(QStringLiteral("A104"));
        w.m_list->searchClicked();
        QCOMPARE(w.m_page->m_fields[2]->text(), QStringLiteral("星河餐饮管理有限公司"));
    }

    void aDatabaseFailureIsReportedAndThePointerRestored()
    {
        Frm合同信息 w;
        w.resize(1280, 860);
        w.show();
        chooseOffice(w, QStringLiteral("32"));
        QVERIFY(w.m_list->m_contracts->topLevelItemCount() >= 1);
        const QString key = w.m_list->m_contracts->topLevelItem(0)->data(0, Qt::UserRole).toString();
        // Without the attachments table, loading the contract's attachments fails.
        Db::shared().execute(QStringLiteral("ALTER TABLE 合同信息附件 RENAME TO 合同信息附件_暂存"));
        const auto restore =
            qScopeGuard([] { Db::shared().execute(QStringLiteral("ALTER TABLE 合同信息附件_暂存 RENAME TO 合同信息附件")); });
        MessageRecorder rec;
        w.contractClicked(key);
        QCOMPARE(rec.messages.size(), 1);
        QCOMPARE(rec.messages.last().title, Messages::programName()); // the system's error message
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(!w.m_page->m_fields[1]->text().isEmpty()); // the record itself is shown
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
        w.m_page->m_fields[6]->setText(QStringLiteral("2027-01-01"));
        w.unitsClicked();
        w.m_unitsPanel->pickClicked();
        frm房源一览表* board = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* b = dynamic_cast<frm房源一览表*>(top); b && b->isVisible()) board = b;
        QVERIFY(board);
        QVERIFY(board->picking());
        QCOMPARE(board->m_boardDate->date(), QDate(2027, 1, 1));
        const auto at = board->layout().find(unitId(QStringLiteral("A105")));
        QVERIFY(at);
        board->clickCell(at->row, at->col);
        board->pickConfirmClicked();
        unitPicker() = standIn;
        QCOMPARE(w.m_unitsPanel->m_units->Rows(), 2);
        QCOMPARE(w.m_unitsPanel->m_units->TextMatrix(1, 2), QStringLiteral("A105"));
        QCOMPARE(w.m_unitsPanel->m_units->TextMatrix(1, 6).toLongLong(), unitId(QStringLiteral("A105")));
        QVERIFY(w.m_unitsPanel->m_units->TextMatrix(1, 7).isEmpty());
        w.m_unitsPanel->closeClicked();
        QCOMPARE(w.m_page->m_fields[3]->text(), QStringLiteral("[A座1层]A105"));
        w.addNewClicked();
    }

    // The units list widens a visible column to a longer text (plus a margin) as it
    // fills; a shorter list later narrows nothing, and the two key columns stay hidden.
    void unitColumnsWidenToTheirTexts()
    {
        QWidget host;
        host.resize(900, 600);
        ContractUnitsPanel panel(&host);
        Grid* g = panel.m_units;
        const int before = g->ColWidth(kUnitLocation);
        UnitRow wide = boardUnit(QStringLiteral("A105"));
        wide.location = QStringLiteral("中心广场东区购物中心A座商业裙楼第一层南侧步行街");
        panel.showRows({wide});
        const int text = QFontMetrics(g->font()).horizontalAdvance(wide.location) * Grid::kTwipsPerPixel;
        QVERIFY(before < text);
        QCOMPARE(g->ColWidth(kUnitLocation), text + 90);
        panel.showRows({boardUnit(QStringLiteral("A205"))});
        QCOMPARE(g->ColWidth(kUnitLocation), text + 90);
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
        chooseOffice(*w, QStringLiteral("32"));
        QVERIFY(w->m_list->m_contracts->topLevelItemCount() >= 1);
        w->contractClicked(w->m_list->m_contracts->topLevelItem(0)->data(0, Qt::UserRole).toString());
        QVERIFY(w->m_page->m_statusFrame->m_stateLabel->text().startsWith(QStringLiteral("履行中")));
        QCOMPARE(w->m_page->m_attachments->m_tiles.size(), 1);
        QCoreApplication::processEvents();
        shoot(main, QStringLiteral("menu_1024"));
        // Every panel of the page stays inside the window.
        for (QWidget* part : {static_cast<QWidget*>(w->m_page->m_statusFrame), static_cast<QWidget*>(w->m_page->m_attachments),
                              static_cast<QWidget*>(w->m_bar)}) {
            const QRect r(part->mapTo(w, QPoint(0, 0)), part->size());
            QVERIFY2(w->rect().contains(r), qPrintable(part->objectName()));
        }
        main.resize(1920, 1080);
        QCoreApplication::processEvents();
        w->paymentModesClicked();
        shoot(main, QStringLiteral("menu_1920"));
        w->m_paymentModes->m_closeButton->click();
        w->baseRentClicked();
        QCoreApplication::processEvents();
        shoot(main, QStringLiteral("menu_1920_tiers"));
        w->m_baseRent->closeClicked();
    }
};

QTEST_MAIN(TestContractScreen)
#include "tst_contractscreen.moc"
