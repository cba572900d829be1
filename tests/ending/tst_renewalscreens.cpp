// The renewal, reminder settings and reminder list screens driven as a user
// would, on the demo installation. Screenshots go to the temp folder.
#include <QtTest/QtTest>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "common/db.h"
#include "common/fields.h"
#include "common/frmtoexcel.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/module.h"
#include "common/settings.h"
#include "common/spreadsheet.h"
#include "common/textcodec.h"
#include "ending/contractdocument.h"
#include "ending/ending_module.h"
#include "ending/frm合同到期提醒.h"
#include "ending/frm合同打印.h"
#include "ending/frm合同提醒设置.h"
#include "ending/frm合同续签处理.h"
#include "ending/frm应收帐款到期提醒.h"
#include "ending/renewalchecklist.h"
#include "ending/renewalcontractpicker.h"
#include "contracts/frm合同信息.h"
#include "support/demosession.h"
#include "support/findcontrol.h"
#include "support/exportwindow.h"
#include "support/testdb.h"

namespace {

QString S(const char* s)
{
    return QString::fromUtf8(s);
}

void shoot(QWidget* w, const QString& name)
{
    for (const QSize& size : {QSize(1024, 768), QSize(1920, 1080)}) {
        w->resize(size);
        QCoreApplication::processEvents();
        w->grab().save(QDir::temp().filePath(QStringLiteral("%1_%2x%3.png").arg(name).arg(size.width()).arg(size.height())));
    }
}

// A screen's control, found by its control name.
template <class T> T* at(const QObject* owner, const char* name)
{
    return ui::control<T>(owner, S(name));
}
// The renewal screen's old contract (Text1) and renewal (Text4) boxes.
QLineEdit* oldField(const frm合同续签处理& w, int i)
{
    return ui::control<QLineEdit>(&w, QStringLiteral("Text1(%1)").arg(i));
}
QLineEdit* renewalField(const frm合同续签处理& w, int i)
{
    return ui::control<QLineEdit>(&w, QStringLiteral("Text4(%1)").arg(i));
}
RenewalContractPicker* picker(const frm合同续签处理& w)
{
    return at<RenewalContractPicker>(&w, "contractPicker");
}
RenewalCheckList* checkList(const frm合同续签处理& w)
{
    return at<RenewalCheckList>(&w, "checkList");
}

QTreeWidgetItem* nodeOf(QTreeWidget* tree, const QString& key)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == key) return *it;
    return nullptr;
}

} // namespace

class TestRenewalScreens : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        QVERIFY(signInDemoManager());
    }
    void cleanupTestCase() { m_db.reset(); }

    void expiryListAndItsExport()
    {
        MessageRecorder rec;
        frm合同到期提醒 w;
        w.runClicked();
        QCOMPARE(rec.last(), S("请选择统计区域！"));
        at<QCheckBox>(&w, "Check1")->setChecked(true);
        w.allPlacesClicked();
        at<QLineEdit>(&w, "Text1(0)")->setText(S("0天"));
        w.runClicked();
        QCOMPARE(rec.last(), S("天数输入有误!"));
        at<QLineEdit>(&w, "Text1(0)")->setText(S("30"));
        at<DateBox>(&w, "firstEnd")->setDate(QDate::currentDate().addDays(1));
        at<DateBox>(&w, "lastEnd")->setDate(QDate::currentDate());
        w.runClicked();
        QCOMPARE(rec.last(), S("起始日期不能大于结束日期，请重新选择日期。"));
        QCOMPARE(at<Grid>(&w, "MSFlexGrid1")->Rows(), 1);
        at<DateBox>(&w, "firstEnd")->setDate(QDate::currentDate());
        rec.clear();
        w.runClicked();
        QVERIFY(w.isRunning());
        QTRY_VERIFY_WITH_TIMEOUT(!w.isRunning(), 30000);
        QVERIFY(rec.messages.isEmpty());
        QStringList numbers;
        for (int r = 1; r < at<Grid>(&w, "MSFlexGrid1")->Rows(); ++r) numbers << at<Grid>(&w, "MSFlexGrid1")->TextMatrix(r, 3);
        QVERIFY2(numbers.contains(S("HT33-0901")), qPrintable(numbers.join(QLatin1Char(','))));
        shoot(&w, S("expiry_list"));

        // The export: title and sheet, the date pickers' months as the condition (A2), then the list.
        w.excelClicked();
        frmToExcel* x = frmToExcel::shared();
        const QString month = QDate::currentDate().toString(S("yyyyMM"));
        QCOMPARE(x->Tag, S("统计年月：") + month + S("--") + month);
        QCOMPARE(exportwindow::field(x, 1)->text(), S("合同到期清单"));
        QCOMPARE(exportwindow::field(x, 2)->text(), S("合同到期清单"));
        // The list waits while the export window is open.
        QCOMPARE(x->windowModality(), Qt::ApplicationModal);
        Worksheet ws;
        QVERIFY(x->buildWorksheet(*at<Grid>(&w, "MSFlexGrid1"), exportwindow::field(x, 1)->text(), exportwindow::field(x, 2)->text(), &ws));
        QCOMPARE(ws.text(1, 0), x->Tag);
        QCOMPARE(ws.text(3, 3), S("合同编号"));
        x->close();
    }

    void clerkChecksAndRenewsTheDemoContract()
    {
        MessageRecorder rec;
        frm合同续签处理 w;
        w.show();
        QVERIFY(!w.LeaseTypeCode.isEmpty());
        at<QComboBox>(&w, "Combo1")->setCurrentIndex(at<QComboBox>(&w, "Combo1")->findData(S("33")));
        w.officeChosen();
        QTreeWidgetItem* node = nodeOf(at<QTreeWidget>(&w, "TreeView1"), S("HT33-0901").prepend(QLatin1Char('H')));
        QVERIFY(node);
        w.contractClicked(node);
        QCOMPARE(oldField(w, 0)->text(), S("HT33-0901"));
        QCOMPARE(at<Grid>(&w, "MSFlexGrid1")->Rows(), 2);
        QCOMPARE(at<Grid>(&w, "MSFlexGrid1")->TextMatrix(1, 6), S("72000.00"));
        QCOMPARE(at<Grid>(&w, "MSFlexGrid1")->TextMatrix(1, 3), S("月份数×收费标准"));

        // Renewal before the check is refused.
        renewalField(w, 0)->setText(S("HT33-0901-XQ"));
        renewalField(w, 1)->setText(oldField(w, 3)->text());
        w.renewClicked();
        QCOMPARE(rec.last(), S("在做合同续签之前请先做数据核对，以确保数据准确。"));

        w.checkClicked();
        QVERIFY(checkList(w)->checked());
        QCOMPARE(at<Grid>(&w, "MSFlexGrid2")->Rows(), 2);
        QCOMPARE(at<Grid>(&w, "MSFlexGrid2")->TextMatrix(1, 7), S("√"));
        QCOMPARE(at<Grid>(&w, "MSFlexGrid2")->TextMatrix(1, 6), S("0.00"));

        const QDate start = QDate::fromString(oldField(w, 3)->text(), Qt::ISODate).addDays(1);
        renewalField(w, 1)->setText(start.toString(Qt::ISODate));
        renewalField(w, 2)->setText(start.addYears(2).addDays(-1).toString(Qt::ISODate));
        w.renewalKeyPressed(2, 13);
        QCOMPARE(renewalField(w, 7)->text(), QString::number(start.daysTo(start.addYears(2))));
        renewalField(w, 3)->setText(S("150000"));
        renewalField(w, 5)->setText(S("管理员"));
        shoot(&w, S("renewal_checked"));
        rec.clear();
        w.renewClicked();
        QCOMPARE(rec.texts(), QStringList{S("处理成功，请核对！")});
        QCOMPARE(ui::control<QStatusBar>(&w, QStringLiteral("StatusBar1"))->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly).at(6)->text(), S("处理完成！"));
        QCOMPARE(Db::shared().scalar(S("SELECT 续签原合同编号 FROM 合同信息 WHERE 合同编号 = 'HT33-0901-XQ'")).toString(), S("HT33-0901"));
        // Pressed again: the number now exists.
        rec.clear();
        w.renewClicked();
        QCOMPARE(rec.last(), S("已存在相同编号的合同信息，请重新输入！"));

        // Another contract clears the check.
        w.loadContract(S("HT33-0901-XQ"));
        QVERIFY(!checkList(w)->checked());
    }

    void checkBrokenOffDoesNotCount()
    {
        MessageRecorder rec;
        frm合同续签处理 w;
        w.loadContract(S("HT32-0001"));
        QVERIFY(at<Grid>(&w, "MSFlexGrid1")->Rows() > 1);
        Db::shared().exec(S("ALTER TABLE WYZJ RENAME TO WYZJ_x"));
        w.checkClicked();
        Db::shared().exec(S("ALTER TABLE WYZJ_x RENAME TO WYZJ"));
        QCOMPARE(rec.messages.size(), 1); // the database's error, shown
        QVERIFY(!checkList(w)->checked());
        renewalField(w, 0)->setText(S("HT32-0001-XQ"));
        w.renewClicked();
        QCOMPARE(rec.last(), S("在做合同续签之前请先做数据核对，以确保数据准确。"));
        // Checked through, the unpaid rent keeps the renewal refused.
        w.checkClicked();
        QVERIFY(checkList(w)->checked());
        QCOMPARE(at<Grid>(&w, "MSFlexGrid2")->TextMatrix(1, 7), S("补收"));
        w.renewClicked();
        QCOMPARE(rec.last(), S("应收帐款列表中有应收帐款尚未处理完成，无法进行续签。"));
    }

    void searchRunsInSeries()
    {
        MessageRecorder rec;
        frm合同续签处理 w;
        at<QComboBox>(&w, "Combo1")->setCurrentIndex(at<QComboBox>(&w, "Combo1")->findData(S("32")));
        w.officeChosen();
        const int contracts = at<QTreeWidget>(&w, "TreeView1")->topLevelItemCount();
        QVERIFY(contracts >= 2);
        at<QLineEdit>(&w, "Text13")->setText(S("  "));
        for (int i = 0; i < contracts; ++i) {
            picker(w)->searchClicked();
            QCOMPARE(picker(w)->searchPosition(), i + 1);
            QCOMPARE(at<QPushButton>(&w, "Command4")->text(), S("下一个"));
        }
        picker(w)->searchClicked();
        QCOMPARE(rec.last(), S("查询结束！"));
        QCOMPARE(at<QPushButton>(&w, "Command4")->text(), S("查询"));
        at<QLineEdit>(&w, "Text13")->setText(S("无此商户"));
        picker(w)->searchClicked();
        QCOMPARE(rec.last(), S("未能定位到您所查询的客户信息！"));
    }

    void settingsKeepTheirRow()
    {
        MessageRecorder rec;
        Db::shared().execute(S("DELETE FROM 合同提醒设置"));
        Frm合同提醒设置 w;
        QCOMPARE(at<QLineEdit>(&w, "Text1")->text(), S("0"));
        QVERIFY(!at<QCheckBox>(&w, "Check3")->isChecked());
        at<QLineEdit>(&w, "Text1")->setText(S("15天"));
        at<QCheckBox>(&w, "Check3")->setChecked(true);
        w.saveExpiryClicked();
        w.saveExpiryClicked();
        QCOMPARE(rec.texts(), (QStringList{S("保存成功!"), S("修改成功!")}));
        Frm合同提醒设置 again;
        QCOMPARE(at<QLineEdit>(&again, "Text1")->text(), S("15"));
        QVERIFY(at<QCheckBox>(&again, "Check3")->isChecked());
        QVERIFY(at<QCheckBox>(&again, "Check1")->isChecked()); // the demo's arrears setting
        shoot(&again, S("reminder_settings"));
        // Days that are no number are refused with a message; the stored 15 stays.
        for (const char* bad : {"ab", "1234567890"}) {
            at<QLineEdit>(&again, "Text1")->setText(S(bad));
            again.saveExpiryClicked();
            QCOMPARE(rec.last(), S("合同到期提前天数必须是整数，请重新输入！"));
        }
        QCOMPARE(Db::shared().scalar(S("SELECT 提前天数 FROM 合同提醒设置")).toInt(), 15);
    }

    // A settings table that cannot be read is told under the program's name, as a note
    // with the database's words and number; the screen still opens.
    void settingsThatCannotBeReadAreTold()
    {
        Db& db = Db::shared();
        db.execute(S("ALTER TABLE 合同提醒设置 RENAME TO 合同提醒设置_暂存"));
        auto back = qScopeGuard([&] { db.execute(S("ALTER TABLE 合同提醒设置_暂存 RENAME TO 合同提醒设置")); });
        QString code;
        try {
            db.exec(S("SELECT 1 FROM 合同提醒设置"));
        } catch (const DbError& e) {
            code = e.nativeCode();
        }
        QVERIFY(!code.isEmpty());
        MessageRecorder rec;
        Frm合同提醒设置 w;
        QCOMPARE(rec.messages.size(), 1);
        QCOMPARE(rec.messages.last().title, Messages::programName());
        QCOMPARE(rec.messages.last().icon, MsgIcon::Information);
        QVERIFY2(rec.last().endsWith(QLatin1Char(' ') + code), qPrintable(rec.last()));
    }

    void dueListWithDetail()
    {
        QString error;
        QVERIFY(writeAnsiTextFile(AppSettings::dataFile(S("应收帐款提醒设置.INI")), S("\"租金\",10,0,1\r\n"), &error));
        MessageRecorder rec;
        frm应收帐款到期提醒 w;
        w.show();
        QCOMPARE(w.ReminderRules.size(), 1);
        w.runClicked();
        QCOMPARE(rec.last(), S("请选择收费项目!"));

        // An item without a rule: nothing happens.
        nodeOf(at<QTreeWidget>(&w, "TreeView1"), S("X02"))->setCheckState(0, Qt::Checked);
        rec.clear();
        w.runClicked();
        QVERIFY(!w.isRunning());
        QVERIFY(rec.messages.isEmpty());
        QCOMPARE(at<Grid>(&w, "MSFlexGrid1")->Rows(), 1);

        // Ticking the category ticks its items.
        nodeOf(at<QTreeWidget>(&w, "TreeView1"), S("S日常收费"))->setCheckState(0, Qt::Checked);
        QCOMPARE(nodeOf(at<QTreeWidget>(&w, "TreeView1"), S("X01"))->checkState(0), Qt::Checked);
        w.runClicked();
        QVERIFY(w.isRunning());
        QTRY_VERIFY_WITH_TIMEOUT(!w.isRunning(), 30000);
        const int last = at<Grid>(&w, "MSFlexGrid1")->Rows() - 1;
        QVERIFY(last >= 2);
        QCOMPARE(at<Grid>(&w, "MSFlexGrid1")->TextMatrix(last, 1), S("合计金额："));
        Decimal sum;
        for (int r = 1; r < last; ++r) sum += Decimal::fromText(at<Grid>(&w, "MSFlexGrid1")->TextMatrix(r, 7));
        QCOMPARE(at<Grid>(&w, "MSFlexGrid1")->TextMatrix(last, 7), sum.toString(2));
        QCOMPARE(at<Grid>(&w, "MSFlexGrid1")->CellBackColor(2, 5), QColor(224, 224, 224));
        QVERIFY(at<Grid>(&w, "MSFlexGrid1")->CellBackColor(1, 5) != QColor(224, 224, 224));

        w.dueListClicked(1, 8);
        QVERIFY(at<QPushButton>(&w, "Command4")->isVisible());
        w.detailClicked();
        QVERIFY(at<QWidget>(&w, "Picture2")->isVisible());
        QVERIFY(at<Grid>(&w, "MSFlexGrid2")->Rows() > 2);
        QCOMPARE(at<Grid>(&w, "MSFlexGrid2")->TextMatrix(at<Grid>(&w, "MSFlexGrid2")->Rows() - 1, 1), S("合计"));
        shoot(&w, S("due_list_detail"));
        w.excelClicked();
        QCOMPARE(frmToExcel::shared()->Tag, S("统计截止年月：") + QDate::currentDate().toString(S("yyyyMM")));
        QCOMPARE(exportwindow::field(frmToExcel::shared(), 1)->text(), S("应收帐款到期提醒清单"));
        QCOMPARE(exportwindow::columns(frmToExcel::shared())->Cols(), at<Grid>(&w, "MSFlexGrid1")->Cols());
        QCOMPARE(frmToExcel::shared()->windowModality(), Qt::ApplicationModal);
        frmToExcel::shared()->close();
        at<QPushButton>(&w, "Command5")->click();
        QVERIFY(!at<QWidget>(&w, "Picture2")->isVisible());
        // The total line has no detail.
        w.dueListClicked(last, 8);
        at<Grid>(&w, "MSFlexGrid2")->clearBody();
        w.detailClicked();
        QCOMPARE(at<Grid>(&w, "MSFlexGrid2")->Rows(), 1);

        // Nothing due: the total line alone.
        QVERIFY(writeAnsiTextFile(AppSettings::dataFile(S("应收帐款提醒设置.INI")), S("\"租金\",10,-600,-600\r\n"), &error));
        frm应收帐款到期提醒 none;
        nodeOf(at<QTreeWidget>(&none, "TreeView1"), S("X01"))->setCheckState(0, Qt::Checked);
        none.runClicked();
        QTRY_VERIFY_WITH_TIMEOUT(!none.isRunning(), 30000);
        QCOMPARE(at<Grid>(&none, "MSFlexGrid1")->Rows(), 2);
        QCOMPARE(at<Grid>(&none, "MSFlexGrid1")->TextMatrix(1, 1), S("合计金额："));
        QCOMPARE(at<Grid>(&none, "MSFlexGrid1")->TextMatrix(1, 7), S("0.00"));
    }

    void contractScreenMakesTheDocument()
    {
        QString error;
        const QString templatePath = AppSettings::dataFile(S("合同模板.docx"));
        QVERIFY(ending::contractdoc::writeSampleTemplate(templatePath, &error));
        QVERIFY(ending::contractdoc::writeTemplateSetting(templatePath, &error));
        QStringList opened;
        ending::contractdoc::documentOpener() = [&](const QString& p) {
            opened << p;
            return true;
        };
        ScreenRegistry registry;
        endingModule().screens(registry);
        MessageRecorder rec;
        Frm合同信息 w;
        w.show();
        auto* office = ui::control<QComboBox>(ui::control<QWidget>(&w, S("Picture5")), S("Combo1"));
        for (int i = 0; i < office->count(); ++i)
            if (office->itemText(i).startsWith(S("33 "))) office->setCurrentIndex(i);
        w.officeChosen();
        w.contractClicked(S("HHT33-0901"));
        QString proposed;
        QTimer::singleShot(0, [&] {
            if (auto* d = dynamic_cast<frm合同打印*>(QApplication::activeModalWidget())) {
                proposed = ui::control<QLineEdit>(d, QStringLiteral("Text1(1)"))->text();
                d->Command1_Click();
                d->reject();
            }
        });
        ui::control<QPushButton>(ui::control<QWidget>(&w, S("Picture1")), S("Command30"))->click();
        QCOMPARE(proposed, QDir::toNativeSeparators(AppSettings::dataFile(S("周强.docx"))));
        QCOMPARE(opened, QStringList{AppSettings::dataFile(S("周强.docx"))});
        QVERIFY2(rec.messages.isEmpty(), qPrintable(rec.texts().join(QLatin1Char('\n'))));
        ending::contractdoc::documentOpener() = [](const QString&) { return true; };
    }

    void listsReportDatabaseFailures()
    {
        MessageRecorder rec;
        frm应收帐款到期提醒 w;
        nodeOf(at<QTreeWidget>(&w, "TreeView1"), S("X01"))->setCheckState(0, Qt::Checked);
        QVERIFY(writeAnsiTextFile(AppSettings::dataFile(S("应收帐款提醒设置.INI")), S("\"租金\",10,0,1\r\n"), nullptr));
        Db::shared().exec(S("ALTER TABLE 设置管理处 RENAME TO 设置管理处_x"));
        w.runClicked();
        QTRY_VERIFY_WITH_TIMEOUT(!w.isRunning(), 30000);
        Db::shared().exec(S("ALTER TABLE 设置管理处_x RENAME TO 设置管理处"));
        QCOMPARE(rec.messages.size(), 1);
        QVERIFY(w.isEnabled());
    }
};

QTEST_MAIN(TestRenewalScreens)
#include "tst_renewalscreens.moc"
