// The fee standards screen: a demo contract's periods with their totals and
// receivables, and a new contract taken from its first period to hand-edited
// receivables with due months.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest/QtTest>

#include "app/menurights.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/overlaypanel.h"
#include "common/session.h"
#include "commission/feeperiodeditor.h"
#include "commission/feeperiodlist.h"
#include "commission/frm收费标准设置.h"
#include "commission/periodcommissionpanel.h"
#include "receivables/frm收费标准设置浏览.h"
#include "receivables/periodreceivablespanel.h"
#include "support/findcontrol.h"
#include "support/testdb.h"

namespace rights = app::rights;

namespace {

template <typename T> T* child(QWidget& w, const char* name)
{
    T* c = w.findChild<T*>(QString::fromUtf8(name));
    if (!c) qFatal("no control %s", name);
    return c;
}

// The period's receivables (Frame4), driven through their controls: a click on a cell
// of MSFlexGrid2, Enter in the cell editor (Text7) and 应收核对 (Command9).
QWidget* receivables(QWidget& w)
{
    return ui::control<QWidget>(&w, QStringLiteral("Frame4"));
}
void clickReceivable(QWidget& w, int row, int column)
{
    emit ui::control<Grid>(receivables(w), QStringLiteral("MSFlexGrid2"))->cellClickedAt(row, column);
}
void enterReceivable(QWidget& w)
{
    emit ui::control<QLineEdit>(receivables(w), QStringLiteral("Text7"))->returnPressed();
}
void checkReceivables(QWidget& w)
{
    emit ui::control<QPushButton>(receivables(w), QStringLiteral("Command9"))->clicked();
}

DateBox* dateBox(QWidget& w, const char* editName)
{
    for (DateBox* d : w.findChildren<DateBox*>())
        if (d->edit()->objectName() == QString::fromUtf8(editName)) return d;
    qFatal("no date box %s", editName);
    return nullptr;
}

void type(QWidget& w, const char* name, const QString& text)
{
    child<QLineEdit>(w, name)->setText(text);
}

void shoot(QWidget& w, const QString& name)
{
    for (const QSize& size : {QSize(1024, 768), QSize(1920, 1080)}) {
        w.resize(size);
        QApplication::processEvents();
        w.grab().save(QDir::temp().filePath(QStringLiteral("corvanta_%1_%2.png").arg(name).arg(size.width())));
    }
}

// A new contract `number` with a rent period of 1000 a month over January to March
// 2025, saved and generated on the screen: three receivables.
void threeMonthPeriod(frm收费标准设置& w, const QString& number)
{
    Db::shared().execute(QStringLiteral("INSERT INTO 合同信息 (合同编号, 合同名称, 客户编号, 对方单位, 面积, 起租日期, 终止日期) "
                                        "VALUES (?, '三月租约', ?, '三月商户', 100, ?, ?)"),
                         {number, QStringLiteral("KH-") + number, QDate(2025, 1, 1), QDate(2025, 12, 31)});
    w.setContract(number, QString());
    w.chooseItem(QStringLiteral("01"));
    dateBox(w, "Text4(0)")->setDate(QDate(2025, 1, 1));
    dateBox(w, "Text4(1)")->setDate(QDate(2025, 3, 31));
    child<QRadioButton>(w, "Option1(0)")->setChecked(true);
    child<QCheckBox>(w, "Check2")->setChecked(false);
    type(w, "Text1(0)", QStringLiteral("1000"));
    type(w, "Text5(1)", QStringLiteral("1"));
    type(w, "Text5(2)", QStringLiteral("1"));
    type(w, "Text5(3)", QStringLiteral("15"));
    MessageRecorder rec;
    child<QPushButton>(w, "Command4")->click();
    if (rec.last() != QStringLiteral("收费标准保存成功！")) qFatal("period not saved: %s", qPrintable(rec.last()));
    child<QPushButton>(w, "Command6")->click();
}

// A new period of 2025 typed on the editor, billed monthly from the first of the month:
// its amount, rent-free months and days and payment term.
void typeNewYearPeriod(frm收费标准设置& w, const QString& amount, const QString& months, const QString& days, const QString& term)
{
    dateBox(w, "Text4(0)")->setDate(QDate(2025, 1, 1));
    dateBox(w, "Text4(1)")->setDate(QDate(2025, 12, 31));
    child<QRadioButton>(w, "Option1(0)")->setChecked(true);
    type(w, "Text1(0)", amount);
    type(w, "Text5(0)", months);
    type(w, "Text5(5)", days);
    type(w, "Text5(1)", QStringLiteral("1"));
    type(w, "Text5(2)", QStringLiteral("1"));
    type(w, "Text5(3)", term);
}

} // namespace

class TestFeeStandardScreen : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        // The run's fee items, as the main window loads them.
        AppContext::current().FeeItems = rights::loadFeeItems(Db::shared());
        Db::shared().execute(QStringLiteral("INSERT INTO 合同信息 (合同编号, 合同名称, 客户编号, 对方单位, 面积, 起租日期, 终止日期) "
                                            "VALUES ('HT-E2E', '新签租约', 'KH-E2E', '新商户', 100, ?, ?)"),
                             {QDate(2025, 1, 1), QDate(2025, 12, 31)});
    }
    void cleanupTestCase()
    {
        AppContext::current().FeeItems.clear();
        m_db.reset();
    }

    // A base-rent tier copied into a new period: its monthly rent and daily rent fill the
    // fixed amount and the unit price; under "按单价×建筑面积×365/12" the copied price
    // gives the fixed amount, as a typed one does.
    void tierCopyFillsThePeriod_data()
    {
        QTest::addColumn<bool>("areaRule");
        QTest::addColumn<QString>("fixedAmount");
        QTest::newRow("as listed") << false << QStringLiteral("10000.00");
        QTest::newRow("unit price x 100 m2 x 365 / 12") << true << QStringLiteral("1000008.75");
    }
    void tierCopyFillsThePeriod()
    {
        QFETCH(bool, areaRule);
        QFETCH(QString, fixedAmount);
        Db& db = Db::shared();
        if (!db.exists(QStringLiteral("SELECT 1 FROM 合同信息 WHERE 合同编号 = 'HT-TIER'"))) {
            db.execute(QStringLiteral("INSERT INTO 合同信息 (合同编号, 合同名称, 客户编号, 对方单位, 面积, 起租日期, 终止日期) "
                                      "VALUES ('HT-TIER', '档位租约', 'KH-TIER', '档位商户', 100, ?, ?)"),
                       {QDate(2025, 1, 1), QDate(2025, 12, 31)});
            db.execute(QStringLiteral("INSERT INTO 商铺基本租金设置 (合同编号, 租金档位, 开始日期, 结束日期, 基本月租金, 基本日租金) "
                                      "VALUES ('HT-TIER', '01', ?, ?, 10000, 328.77)"),
                       {QDate(2025, 1, 1), QDate(2025, 12, 31)});
        }
        frm收费标准设置 w;
        w.setContract(QStringLiteral("HT-TIER"), QStringLiteral("【HT-TIER 档位租约】"));
        w.chooseItem(QStringLiteral("01"));
        QCOMPARE(child<QPushButton>(w, "Command1")->text(), QStringLiteral("取消新增时段"));
        child<QCheckBox>(w, "Check4")->setChecked(areaRule);
        w.openTiers();
        auto* tiers = child<Grid>(w, "MSFlexGrid5");
        QCOMPARE(tiers->Rows(), 2);
        tiers->setRow(1);
        w.copyTier();
        QCOMPARE(child<QLineEdit>(w, "Text8")->text(), QStringLiteral("328.77"));
        QCOMPARE(child<QLineEdit>(w, "Text1(0)")->text(), fixedAmount);
        QCOMPARE(dateBox(w, "Text4(0)")->date(), QDate(2025, 1, 1));
    }

    void listsDemoPeriodsTotalsAndReceivables()
    {
        frm收费标准设置 w;
        w.setContract(QStringLiteral("HT33-0001"), QStringLiteral("HT33-0001"));
        w.chooseItem(QStringLiteral("02"));
        auto* periods = child<Grid>(w, "MSFlexGrid1");
        QCOMPARE(periods->Rows(), 2);
        QCOMPARE(periods->TextMatrix(1, 3), QStringLiteral("每一个计费间隔按固定标准×实际天数收费"));
        // 731 days less the 10 counted rent-free days at 25.00 a day.
        QCOMPARE(child<QLabel>(w, "Text6")->text(), QStringLiteral("18025.00"));
        QCOMPARE(child<QLabel>(w, "Label3")->text(), QStringLiteral("731"));
        // The period has ended: nothing is loaded until the user clicks it.
        w.loadPeriod(1);
        QCOMPARE(dateBox(w, "Text4(0)")->date(), QDate(2023, 1, 1));
        QVERIFY(child<QCheckBox>(w, "Check2")->isChecked());
        QCOMPARE(child<QLabel>(w, "labSetup(5)")->text(), QStringLiteral("减免天数"));
        QCOMPARE(child<QLineEdit>(w, "Text5(0)")->text(), QStringLiteral("2,8"));
        auto* rows = child<Grid>(w, "MSFlexGrid2");
        QCOMPARE(rows->Rows(), 9);
        QCOMPARE(child<QLabel>(w, "Label4(0)")->text(), QStringLiteral("生成了8份应收帐"));
        QVERIFY(child<QPushButton>(w, "Command6")->isEnabled());

        // Regenerating asks first; the rows come back the same.
        MessageRecorder rec;
        child<QPushButton>(w, "Command6")->click();
        QCOMPARE(rec.texts().value(0), QStringLiteral("已经生成了应收帐数据，是否要重新生成？"));
        QCOMPARE(rows->Rows(), 9);
    }

    // The browser shows the same periods and totals as the screen, read only.
    void browserShowsPeriodsWithTheSameTotals()
    {
        frm收费标准设置浏览 w;
        w.setContract(QStringLiteral("HT33-0001"), QStringLiteral("HT33-0001"));
        w.chooseItem(QStringLiteral("02"));
        auto* periods = child<Grid>(w, "MSFlexGrid1");
        QCOMPARE(periods->Rows(), 2);
        QCOMPARE(periods->TextMatrix(1, 4), QStringLiteral("25.000"));
        QCOMPARE(child<QLabel>(w, "Text6")->text(), QStringLiteral("18025.00"));
        QCOMPARE(child<QLabel>(w, "Label3")->text(), QStringLiteral("731"));
        w.showPeriod(1);
        QCOMPARE(child<QLineEdit>(w, "Text1(0)")->text(), QStringLiteral("25.00"));
        QCOMPARE(child<QLineEdit>(w, "Text5(0)")->text(), QStringLiteral("0,10"));
        QVERIFY(child<QWidget>(w, "Frame4")->isEnabled());
        shoot(w, QStringLiteral("feestandards_browser"));
    }

    // A period shown in the browser as stored: a surcharge names the fee item of its
    // own code, or "无" when none has it (the rate still shown); no fixed amount, no text.
    void browserShowsTheStoredSurchargeAndAmount_data()
    {
        QTest::addColumn<QString>("update");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("shown");
        const QString usage = QStringLiteral("按抄见数 = 1, 单价 = 2, 附加费费率 = 5, 附加费项目代号 = ");
        QTest::newRow("surcharge of a fee item") << usage + QStringLiteral("'01'") << "Combo2"
                                                 << "01 " + Db::shared().scalar(QStringLiteral("SELECT XM FROM SetupSFXM WHERE DH = '01'")).toString().trimmed();
        QTest::newRow("surcharge no fee item has") << usage + QStringLiteral("'9X'") << "Combo2" << "无";
        QTest::newRow("its rate shown all the same") << usage + QStringLiteral("'9X'") << "Text3(2)" << "5.00";
        QTest::newRow("no fixed amount") << QStringLiteral("固定金额 = NULL") << "Text1(0)" << "";
    }

    void browserShowsTheStoredSurchargeAndAmount()
    {
        QFETCH(QString, update);
        QFETCH(QString, box);
        QFETCH(QString, shown);
        Db& db = Db::shared();
        const qint64 id = db.scalar(QStringLiteral("SELECT ID FROM 合同收费标准设置 WHERE 合同编号 = 'HT33-0001' AND 收费项目代号 = '02'"))
                              .toLongLong();
        QSqlQuery before = db.exec(QStringLiteral("SELECT 按抄见数, 单价, 附加费费率, 附加费项目代号, 固定金额 FROM 合同收费标准设置 WHERE ID = ?"), {id});
        QVERIFY(before.next());
        QVariantList kept;
        for (int c = 0; c < 5; ++c) kept << before.value(c);
        auto restore = qScopeGuard([&] {
            db.execute(QStringLiteral("UPDATE 合同收费标准设置 SET 按抄见数 = ?, 单价 = ?, 附加费费率 = ?, 附加费项目代号 = ?, 固定金额 = ? WHERE ID = ?"),
                       kept + QVariantList{id});
        });
        db.execute(QStringLiteral("UPDATE 合同收费标准设置 SET %1 WHERE ID = ?").arg(update), {id});
        frm收费标准设置浏览 w;
        w.setContract(QStringLiteral("HT33-0001"), QStringLiteral("HT33-0001"));
        w.chooseItem(QStringLiteral("02"));
        w.showPeriod(1);
        QCOMPARE(child<QLineEdit>(w, box.toUtf8().constData())->text(), shown);
    }

    // The notice lines take scratch edits: a click on the month opens the date range,
    // Enter writes and moves right, the marker follows the row; nothing is stored.
    void browserNoticeLinesTakeScratchEdits()
    {
        Db& db = Db::shared();
        const bool made = !db.tableExists(QStringLiteral("收费通知单清单信息"));
        if (made)
            db.execute(QStringLiteral("CREATE TABLE 收费通知单清单信息 (ID INTEGER, 收费时段ID INTEGER, 收费年月 TEXT, 日期范围 TEXT, "
                                      "本月应收 TEXT, 单价 TEXT, 实耗数 TEXT, 说明 TEXT)"));
        auto cleanup = qScopeGuard([&] {
            if (made) db.execute(QStringLiteral("DROP TABLE 收费通知单清单信息"));
        });
        frm收费标准设置浏览 w;
        w.show();
        w.setContract(QStringLiteral("HT33-0001"), QStringLiteral("HT33-0001"));
        w.chooseItem(QStringLiteral("02"));
        auto* periods = child<Grid>(w, "MSFlexGrid1");
        const qint64 period = periods->RowData(1).toLongLong();
        for (int i = 1; i <= 2; ++i)
            db.execute(QStringLiteral("INSERT INTO 收费通知单清单信息 (ID, 收费时段ID, 收费年月, 日期范围, 本月应收) VALUES (?, ?, ?, '从', '10')"),
                       {900 + i, period, QStringLiteral("20250%1").arg(i)});
        w.showPeriod(1);
        auto* notices = child<Grid>(w, "MSFlexGrid2");
        auto* editor = child<QLineEdit>(w, "Text7");
        QCOMPARE(notices->Rows(), 3);
        w.noticeClicked(1, 1);
        QVERIFY(editor->isVisible());
        QCOMPARE(notices->Col(), 2);
        QCOMPARE(notices->TextMatrix(1, 0), QStringLiteral(">"));
        editor->setText(QStringLiteral("从2025-01-01至2025-01-31止"));
        w.noticeEnter();
        QCOMPARE(notices->TextMatrix(1, 2), QStringLiteral("从2025-01-01至2025-01-31止"));
        QCOMPARE(notices->Col(), 3);
        QCOMPARE(editor->text(), QStringLiteral("10"));
        w.noticeClicked(2, 6);
        QCOMPARE(notices->TextMatrix(1, 0), QStringLiteral("1"));
        QCOMPARE(notices->TextMatrix(2, 0), QStringLiteral(">"));
        w.noticeEnter();
        QVERIFY(!editor->isVisible());
        QCOMPARE(db.scalar(QStringLiteral("SELECT 日期范围 FROM 收费通知单清单信息 WHERE ID = 901")).toString(), QStringLiteral("从"));
    }

    // A settled contract is read only; the next contract handed over is not.
    void settledContractLockFollowsTheContract()
    {
        Db::shared().execute(QStringLiteral("UPDATE 合同信息 SET 结账日期 = ? WHERE 合同编号 = 'HT33-0001'"), {QDate(2025, 1, 31)});
        frm收费标准设置 w;
        w.setContract(QStringLiteral("HT33-0001"), QString());
        w.chooseItem(QStringLiteral("02"));
        w.loadPeriod(1);
        for (const char* name : {"Command1", "Command2", "Command4", "Command6", "Command9", "Command10"})
            QVERIFY2(!child<QPushButton>(w, name)->isEnabled(), name);
        QCOMPARE(child<Grid>(w, "MSFlexGrid2")->Rows(), 9);
        clickReceivable(w, 1, 4);
        QVERIFY(!child<QLineEdit>(w, "Text7")->isVisible());

        w.setContract(QStringLiteral("HT-E2E"), QString());
        QVERIFY(!w.settled());
        Db::shared().execute(QStringLiteral("UPDATE 合同信息 SET 结账日期 = NULL WHERE 合同编号 = 'HT33-0001'"));
    }

    // A leasing user adds a rent period and a management-fee period with rent-free
    // months, generates their receivables, adjusts one by hand and sets due months.
    void newContractFromFirstPeriodToDueMonths()
    {
        frm收费标准设置 w;
        w.show();
        w.setContract(QStringLiteral("HT-E2E"), QStringLiteral("【HT-E2E 新签租约】"));
        QCOMPARE(child<QComboBox>(w, "Combo4")->count(), 0);
        w.chooseItem(QStringLiteral("01"));
        auto* newPeriod = child<QPushButton>(w, "Command1");
        QCOMPARE(newPeriod->text(), QStringLiteral("取消新增时段"));
        QVERIFY(child<QPushButton>(w, "Command4")->isEnabled());
        QVERIFY(!child<QPushButton>(w, "Command2")->isEnabled());
        QVERIFY(!child<QPushButton>(w, "Command26")->isEnabled());

        // The rent: 10000.00 a month over the lease year.
        dateBox(w, "Text4(0)")->setDate(QDate(2025, 1, 1));
        QCOMPARE(child<QLineEdit>(w, "Text5(7)")->text(), QStringLiteral("202501"));
        dateBox(w, "Text4(1)")->setDate(QDate(2025, 12, 31));
        child<QRadioButton>(w, "Option1(0)")->setChecked(true);
        child<QCheckBox>(w, "Check2")->setChecked(false);
        type(w, "Text1(0)", QStringLiteral("10000"));
        type(w, "Text5(1)", QStringLiteral("1"));
        type(w, "Text5(2)", QStringLiteral("1"));
        type(w, "Text5(3)", QStringLiteral("15"));
        {
            MessageRecorder rec;
            child<QPushButton>(w, "Command4")->click();
            QCOMPARE(rec.texts(),
                     (QStringList{QStringLiteral("您确定要保存新增的收费时段设置吗？"), QStringLiteral("收费标准保存成功！")}));
        }
        auto* periods = child<Grid>(w, "MSFlexGrid1");
        QCOMPARE(periods->Rows(), 2);
        QCOMPARE(child<QLabel>(w, "Text6")->text(), QStringLiteral("120000.00"));
        QCOMPARE(newPeriod->text(), QStringLiteral("新增下一个时段"));
        QCOMPARE(child<QComboBox>(w, "Combo4")->count(), 1);
        auto* rows = child<Grid>(w, "MSFlexGrid2");
        child<QPushButton>(w, "Command6")->click();
        QCOMPARE(rows->Rows(), 13);
        QCOMPARE(child<QLabel>(w, "Label4(1)")->text(), QStringLiteral("总计金额：120000.00")); // what the generation wrote

        // The management fee: 20.00 a day, billed quarterly, ten days of February free.
        w.chooseItem(QStringLiteral("02"));
        QCOMPARE(newPeriod->text(), QStringLiteral("取消新增时段"));
        dateBox(w, "Text4(0)")->setDate(QDate(2025, 1, 1));
        dateBox(w, "Text4(1)")->setDate(QDate(2025, 12, 31));
        child<QCheckBox>(w, "Check2")->setChecked(true);
        type(w, "Text1(0)", QStringLiteral("20"));
        type(w, "Text5(0)", QStringLiteral("2,"));
        type(w, "Text5(5)", QStringLiteral("10"));
        type(w, "Text5(1)", QStringLiteral("3"));
        type(w, "Text5(2)", QStringLiteral("1"));
        {
            // The payment term left empty is a term of 0 days.
            MessageRecorder rec;
            child<QPushButton>(w, "Command4")->click();
            QCOMPARE(rec.last(), QStringLiteral("账期不能为0"));
            QCOMPARE(periods->Rows(), 1); // nothing stored for the item
        }
        type(w, "Text5(3)", QStringLiteral("30"));
        {
            MessageRecorder rec;
            child<QPushButton>(w, "Command4")->click();
            QCOMPARE(rec.last(), QStringLiteral("收费标准保存成功！"));
        }
        QCOMPARE(child<QLineEdit>(w, "Text5(0)")->text(), QStringLiteral("2"));
        QCOMPARE(periods->TextMatrix(1, 5), QStringLiteral("2"));
        child<QPushButton>(w, "Command6")->click();
        QCOMPARE(rows->Rows(), 5);
        QCOMPARE(child<QLabel>(w, "Label6(0)")->text(), QStringLiteral("7100.00")); // 355 days at 20.00
        QCOMPARE(child<QLabel>(w, "Label4(1)")->text(), QStringLiteral("总计金额：7100.00")); // what the generation wrote

        // A hand edit of the first row's amount; the collection columns take no typing.
        auto* editor = child<QLineEdit>(w, "Text7");
        clickReceivable(w, 1, 8);
        QVERIFY(!editor->isVisible());
        clickReceivable(w, 1, 4);
        QVERIFY(editor->isVisible());
        editor->setText(QStringLiteral("1700.50"));
        enterReceivable(w);
        QCOMPARE(rows->Col(), 5);
        {
            MessageRecorder rec;
            child<QPushButton>(w, "Command8")->click();
            QCOMPARE(rec.last(), QStringLiteral("应收账保存成功！"));
        }
        const qint64 firstId = rows->TextMatrix(1, 13).toLongLong();
        QCOMPARE(Decimal::fromVariant(Db::shared().scalar(QStringLiteral("SELECT ZJ_JE FROM WYZJ WHERE ZJ_ID = ?"), {firstId})).toString(2),
                 QStringLiteral("1700.50"));

        // A row added by hand gets its ID back, so a second save updates it.
        child<QPushButton>(w, "Command10")->click();
        QVERIFY(editor->isVisible());
        QCOMPARE(rows->Col(), 2);
        const QStringList cells = {QStringLiteral("2025-12"), QStringLiteral("补收"), QStringLiteral("100"),
                                   QStringLiteral("20"),      QStringLiteral("5"),    QStringLiteral("补收管理费")};
        {
            MessageRecorder rec;
            for (const QString& text : cells) {
                editor->setText(text);
                enterReceivable(w);
            }
            QCOMPARE(rec.last(), QStringLiteral("应收账保存成功！"));
        }
        const int added = rows->Rows() - 1;
        QVERIFY(rows->TextMatrix(added, 13).toLongLong() > 0);
        const auto count = [] { return Db::shared().scalar(QStringLiteral("SELECT COUNT(*) FROM WYZJ")).toInt(); };
        const int before = count();
        clickReceivable(w, added, 7);
        editor->setText(QStringLiteral("补收管理费（更正）"));
        {
            MessageRecorder rec;
            enterReceivable(w);
        }
        QCOMPARE(count(), before);
        // The remark shown after the description is never saved into it.
        const qint64 addedId = rows->TextMatrix(added, 13).toLongLong();
        Db::shared().execute(QStringLiteral("UPDATE WYZJ SET 备注 = '补录' WHERE ZJ_ID = ?"), {addedId});
        checkReceivables(w);
        QCOMPARE(rows->TextMatrix(added, 7), QStringLiteral("补收管理费（更正），补录"));
        clickReceivable(w, added, 7);
        QCOMPARE(editor->text(), QStringLiteral("补收管理费（更正）"));
        {
            MessageRecorder rec;
            enterReceivable(w);
        }
        QCOMPARE(Db::shared().scalar(QStringLiteral("SELECT 费用说明 FROM WYZJ WHERE ZJ_ID = ?"), {addedId}).toString(),
                 QStringLiteral("补收管理费（更正）"));

        // Due months from the first row on, three months to a payment.
        checkReceivables(w);
        clickReceivable(w, 1, 3);
        auto* rowButton = child<QToolButton>(w, "Command12");
        QVERIFY(rowButton->isVisible());
        rowButton->click();
        QVERIFY(child<OverlayPanel>(w, "Picture3")->isVisible());
        shoot(w, QStringLiteral("feestandards"));
        type(w, "Text9", QStringLiteral("202501"));
        type(w, "Text10", QStringLiteral("3"));
        {
            MessageRecorder rec;
            child<QPushButton>(w, "Command13")->click();
        }
        QCOMPARE(rows->TextMatrix(1, 1), QStringLiteral("2025-01"));
        QCOMPARE(rows->TextMatrix(4, 1), QStringLiteral("2025-04"));

        // The commission panel of the rent period lists the mode's template bands.
        w.chooseItem(QStringLiteral("01"));
        w.loadPeriod(1);
        {
            MessageRecorder rec;
            child<QPushButton>(w, "Command26")->click();
            QCOMPARE(rec.last(), QStringLiteral("选择的收费时段尚未设置对应的提成模式！"));
            auto* modes = child<CodedCombo>(w, "Combo5");
            modes->setCode(QStringLiteral("TC01"));
            child<PeriodCommissionPanel>(w, "Picture4")->chooseMode();
            QCOMPARE(child<Grid>(w, "MSFlexGrid4")->Rows(), 3);
            shoot(w, QStringLiteral("feestandards_commission"));
            // A band without its method is refused, its method cell current.
            auto* bands = child<Grid>(w, "MSFlexGrid4");
            const QString method = bands->TextMatrix(2, 3);
            bands->setTextMatrix(2, 3, QString());
            child<QPushButton>(w, "Command19")->click();
            QCOMPARE(rec.last(), QStringLiteral("请选择提成额方式！"));
            QCOMPARE(bands->Row(), 2);
            QCOMPARE(bands->Col(), 3);
            // The offending band is painted as the chosen one; another click moves the paint.
            const QColor chosen(229, 248, 252);
            QCOMPARE(bands->CellBackColor(2, 3), chosen);
            child<PeriodCommissionPanel>(w, "Picture4")->bandClicked(1);
            QCOMPARE(bands->CellBackColor(1, 1), chosen);
            QCOMPARE(bands->CellBackColor(2, 3), bands->palette().color(QPalette::Base));
            QCOMPARE(bands->CellBackColor(1, 0), bands->CellBackColor(2, 0));
            // Take-higher: the bands show the chosen item's name.
            auto* takeHigher = child<QCheckBox>(w, "Check6");
            auto* item = child<CodedCombo>(w, "Combo7");
            takeHigher->setChecked(true);
            QVERIFY(item->isEnabled() && item->count() > 0);
            item->setCurrentIndex(0);
            emit item->activated(0);
            QCOMPARE(bands->TextMatrix(1, 8), item->name());
            QCOMPARE(bands->TextMatrix(2, 8), item->name());
            takeHigher->setChecked(false);
            QVERIFY(bands->TextMatrix(1, 8).isEmpty());
            bands->setTextMatrix(2, 3, method);
            child<QPushButton>(w, "Command19")->click();
            QCOMPARE(rec.last(), QStringLiteral("收费时段提成标准保存成功！"));
        }
        QCOMPARE(periods->TextMatrix(1, 14), QStringLiteral("TC01"));
        child<QPushButton>(w, "Command17")->click();
        QVERIFY(child<QWidget>(w, "Frame1")->isEnabled());

        // A period with a collected receivable is not deleted.
        Db::shared().execute(QStringLiteral("UPDATE WYZJ SET ZJ_SKRQ = ? WHERE ZJ_ID = ?"),
                             {QDate(2025, 2, 1), rows->TextMatrix(1, 13).toLongLong()});
        {
            MessageRecorder rec;
            child<QPushButton>(w, "Command2")->click();
            QCOMPARE(rec.last(), QStringLiteral("该时段的应收已经存在收款记录，不能删除应收帐及时段设置！"));
        }
        QCOMPARE(periods->Rows(), 2);
        clickReceivable(w, 1, 4);
        QVERIFY(!editor->isVisible());
        QVERIFY(!child<QPushButton>(w, "Command7")->isEnabled());

        // The management-fee period goes with its open receivables after two questions;
        // the item then waits for its first period again.
        w.chooseItem(QStringLiteral("02"));
        w.loadPeriod(1);
        const qint64 feePeriod = w.currentPeriodId();
        {
            MessageRecorder rec;
            child<QPushButton>(w, "Command2")->click();
            QCOMPARE(rec.texts().size(), 2);
            QVERIFY(rec.texts()[1].contains(QStringLiteral("将删除该时段的应收帐")));
        }
        QCOMPARE(periods->Rows(), 1);
        QCOMPARE(newPeriod->text(), QStringLiteral("取消新增时段"));
        QVERIFY(child<QPushButton>(w, "Command4")->isEnabled());
        QCOMPARE(child<QLabel>(w, "Text6")->text(), QStringLiteral("0.00"));
        QVERIFY(child<QLabel>(w, "Label3")->text().isEmpty());
        QCOMPARE(Db::shared().scalar(QStringLiteral("SELECT COUNT(*) FROM WYZJ WHERE 收费时段ID = ?"), {feePeriod}).toInt(), 0);
        QCOMPARE(child<QComboBox>(w, "Combo4")->count(), 1);
    }

    // A row added on the screen and deleted before its save leaves no edit behind: the
    // next save writes the stored row's edit alone, to that row.
    void rowDeletedBeforeItsSaveLeavesNoEdit()
    {
        Db& db = Db::shared();
        frm收费标准设置 w;
        w.show();
        threeMonthPeriod(w, QStringLiteral("HT-ROW"));
        auto* rows = child<Grid>(w, "MSFlexGrid2");
        auto* editor = child<QLineEdit>(w, "Text7");
        {
            MessageRecorder rec;
            QCOMPARE(rows->Rows(), 4);
            child<QPushButton>(w, "Command10")->click();
            QVERIFY(rows->TextMatrix(4, 0).isEmpty()); // a row added here has no number
            editor->setText(QStringLiteral("2025-12"));
            enterReceivable(w);
            QCOMPARE(rows->Rows(), 5);
            child<QPushButton>(w, "Command7")->click();
            QCOMPARE(rows->Rows(), 4);
            clickReceivable(w, 1, 4);
            editor->setText(QStringLiteral("900"));
            enterReceivable(w);
            child<QPushButton>(w, "Command8")->click();
            QCOMPARE(rec.last(), QStringLiteral("应收账保存成功！"));
        }
        const qint64 period = w.currentPeriodId();
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM WYZJ WHERE 收费时段ID = ?"), {period}).toInt(), 3);
        QCOMPARE(Decimal::fromVariant(db.scalar(QStringLiteral("SELECT ZJ_JE FROM WYZJ WHERE ZJ_ID = ?"), {rows->TextMatrix(1, 13).toLongLong()}))
                     .toString(2),
                 QStringLiteral("900.00"));
        QCOMPARE(Decimal::fromVariant(db.scalar(QStringLiteral("SELECT SUM(ZJ_JE) FROM WYZJ WHERE 收费时段ID = ?"), {period})).toString(2),
                 QStringLiteral("2900.00"));
    }

    // The delete of a row: a month closed meanwhile is refused before the question, under
    // the information icon; a row that may no longer change is refused after it, without
    // an icon, by what it has. Both under the program's title; nothing is deleted.
    void deleteRefusalsOfARow_data()
    {
        QTest::addColumn<QString>("contract");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("icon");
        const QString question = QStringLiteral("确认要删除从2025-01-01至2025-01-31止 的金额为：1000.00的应收帐？");
        QTest::newRow("month closed") << "HT-DEL1"
                                      << "INSERT INTO 封帐 (职能部门代号, 封帐年月, 封帐日期) VALUES ('0101', '202501', '2025-02-05')"
                                      << QStringList{QStringLiteral("该月已封帐,不能收款!")} << int(MsgIcon::Information);
        QTest::newRow("collected") << "HT-DEL2"
                                   << "UPDATE WYZJ SET ZJ_SKRQ = '2025-01-10' WHERE ZJ_ID = ?"
                                   << QStringList{question, QStringLiteral("该应收账已经有收款记录，不能删除！")} << int(MsgIcon::None);
        QTest::newRow("on a notice") << "HT-DEL3"
                                     << "UPDATE WYZJ SET 收费通知ID = 5 WHERE ZJ_ID = ?"
                                     << QStringList{question, QStringLiteral("该应收账已经列入收费通知单，不能删除！")} << int(MsgIcon::None);
    }
    void deleteRefusalsOfARow()
    {
        QFETCH(QString, contract);
        QFETCH(QString, change);
        QFETCH(QStringList, texts);
        QFETCH(int, icon);
        Session& user = Session::current();
        const QString dept = user.CurrentDeptNo;
        user.CurrentDeptNo = QStringLiteral("0101");
        auto restore = qScopeGuard([&] {
            user.CurrentDeptNo = dept;
            Db::shared().execute(QStringLiteral("DELETE FROM 封帐 WHERE 职能部门代号 = '0101'"));
        });
        frm收费标准设置 w;
        w.show();
        threeMonthPeriod(w, contract);
        auto* rows = child<Grid>(w, "MSFlexGrid2");
        const qint64 id = rows->TextMatrix(1, 13).toLongLong();
        clickReceivable(w, 1, 3);
        QVERIFY(child<QPushButton>(w, "Command7")->isEnabled());
        // Changed by another user after the row was clicked.
        if (change.contains(QLatin1Char('?')))
            Db::shared().execute(change, {id});
        else
            Db::shared().execute(change);
        MessageRecorder rec;
        child<QPushButton>(w, "Command7")->click();
        QCOMPARE(rec.texts(), texts);
        QCOMPARE(int(rec.messages.last().icon), icon);
        QCOMPARE(rec.messages.last().title, Messages::appTitle());
        QCOMPARE(Db::shared().scalar(QStringLiteral("SELECT COUNT(*) FROM WYZJ WHERE ZJ_ID = ?"), {id}).toInt(), 1);
    }

    // A contract handed over lists no item until the user chooses one; on a settled
    // contract the period commands are disabled from the start, also while no period
    // is loaded.
    void settledContractLocksBeforeAnyPeriodIsLoaded()
    {
        Db::shared().execute(QStringLiteral("UPDATE 合同信息 SET 结账日期 = ? WHERE 合同编号 = 'HT33-0001'"), {QDate(2025, 1, 31)});
        frm收费标准设置 w;
        w.setContract(QStringLiteral("HT33-0001"), QString());
        QCOMPARE(child<QComboBox>(w, "Combo3")->currentIndex(), -1);
        QCOMPARE(child<Grid>(w, "MSFlexGrid1")->Rows(), 1);
        QVERIFY(child<QComboBox>(w, "Combo4")->count() > 0);
        for (const char* name : {"Command1", "Command2", "Command4", "Command6", "Command9", "Command10"})
            QVERIFY2(!child<QPushButton>(w, name)->isEnabled(), name);
        // Its periods have ended: none is loaded, the commands stay disabled.
        w.chooseItem(QStringLiteral("02"));
        QCOMPARE(w.currentPeriodId(), 0);
        for (const char* name : {"Command1", "Command2", "Command4"}) QVERIFY2(!child<QPushButton>(w, name)->isEnabled(), name);
        Db::shared().execute(QStringLiteral("UPDATE 合同信息 SET 结账日期 = NULL WHERE 合同编号 = 'HT33-0001'"));
        w.setContract(QStringLiteral("HT33-0001"), QString());
        QVERIFY(child<QPushButton>(w, "Command1")->isEnabled());
    }

    // The fee items and the units of measure are the run's lists, loaded when the main
    // window opened, in their order and trimmed; an item added to the catalogue since
    // is not offered until the next run.
    void feeItemsAndUnitsFollowTheRunsLists()
    {
        Db::shared().execute(QStringLiteral("INSERT INTO SetupSFXM (DH, XM) VALUES ('9', '临时项目')"));
        AppContext& run = AppContext::current();
        const QList<FeeItem> items = run.FeeItems;
        const QStringList units = run.MeasureUnits;
        auto restore = qScopeGuard([&] {
            run.FeeItems = items;
            run.MeasureUnits = units;
            Db::shared().execute(QStringLiteral("DELETE FROM SetupSFXM WHERE DH = '9'"));
        });
        run.FeeItems = {FeeItem{QStringLiteral("租金  "), QStringLiteral("01 "), 1}, FeeItem{QStringLiteral("物业管理费"), QStringLiteral("02"), 2}};
        run.MeasureUnits = {QStringLiteral("度").leftJustified(30, QLatin1Char(' ')), QStringLiteral("立方米").leftJustified(30, QLatin1Char(' '))};
        {
            frm收费标准设置 w;
            auto* list = child<QComboBox>(w, "Combo3");
            QCOMPARE(list->count(), 2);
            QCOMPARE(list->itemText(0), QStringLiteral("01 租金"));
            QCOMPARE(list->itemText(1), QStringLiteral("02 物业管理费"));
            auto* unit = child<QComboBox>(w, "Combo1");
            QCOMPARE(unit->count(), 2);
            QCOMPARE(unit->itemText(0), QStringLiteral("度"));
            QCOMPARE(unit->itemText(1), QStringLiteral("立方米"));
        }
        {
            frm收费标准设置浏览 w;
            auto* list = child<QComboBox>(w, "Combo3");
            QCOMPARE(list->count(), 2);
            QCOMPARE(list->itemText(0), QStringLiteral("01 租金"));
        }
    }

    // Loading another period empties the due-month boxes: a start month and a count
    // typed for one period are never there for the next.
    void dueMonthBoxesAreClearedWithTheEditor()
    {
        frm收费标准设置 w;
        w.setContract(QStringLiteral("HT33-0001"), QString());
        w.chooseItem(QStringLiteral("02"));
        w.loadPeriod(1);
        type(w, "Text9", QStringLiteral("202301"));
        type(w, "Text10", QStringLiteral("3"));
        w.loadPeriod(1);
        QVERIFY(child<QLineEdit>(w, "Text9")->text().isEmpty());
        QVERIFY(child<QLineEdit>(w, "Text10")->text().isEmpty());
        type(w, "Text9", QStringLiteral("202301"));
        w.chooseItem(QStringLiteral("01"));
        QVERIFY(child<QLineEdit>(w, "Text9")->text().isEmpty());
    }

    // A zero amount is asked about before the rent-free terms are checked.
    void zeroAmountIsAskedBeforeTheRentFreeChecks()
    {
        frm收费标准设置 w;
        w.setContract(QStringLiteral("HT-E2E"), QString());
        w.chooseItem(QStringLiteral("03"));
        QVERIFY(w.addingPeriod());
        typeNewYearPeriod(w, QStringLiteral("0"), QStringLiteral("13"), QStringLiteral("5"), QStringLiteral("10"));
        MessageRecorder rec;
        child<QPushButton>(w, "Command4")->click();
        QCOMPARE(rec.texts(), (QStringList{QStringLiteral("您确定要保存新增的收费时段设置吗？"), QStringLiteral("是否允许收费标准为零？"),
                                           QStringLiteral("减免的月份不会大于12，请核对！")}));
        QCOMPARE(Db::shared().scalar(QStringLiteral("SELECT COUNT(*) FROM 合同收费标准设置 WHERE 合同编号 = 'HT-E2E' AND 收费项目代号 = '03'"))
                     .toInt(),
                 0);
    }

    // A rent-free day count its month cannot hold and a payment term of 0 are told in a
    // plain box under the program's title; the other refusals are the screen's notes.
    void saveRefusalsAndTheirBoxes_data()
    {
        QTest::addColumn<QString>("months");
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("term");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("plain");
        QTest::newRow("february 29") << "2" << "29" << "10" << QStringLiteral("二月减免天数不可能>28天") << true;
        QTest::newRow("april 31") << "3,4" << "0,31" << "10" << QStringLiteral("小月减免天数不可能>30天") << true;
        QTest::newRow("term 0") << "" << "" << "0" << QStringLiteral("账期不能为0") << true;
        QTest::newRow("month 13") << "13" << "5" << "10" << QStringLiteral("减免的月份不会大于12，请核对！") << false;
    }
    void saveRefusalsAndTheirBoxes()
    {
        QFETCH(QString, months);
        QFETCH(QString, days);
        QFETCH(QString, term);
        QFETCH(QString, message);
        QFETCH(bool, plain);
        frm收费标准设置 w;
        w.setContract(QStringLiteral("HT-E2E"), QString());
        w.chooseItem(QStringLiteral("03"));
        QVERIFY(w.addingPeriod());
        typeNewYearPeriod(w, QStringLiteral("1000"), months, days, term);
        MessageRecorder rec;
        child<QPushButton>(w, "Command4")->click();
        QCOMPARE(rec.last(), message);
        const MessageRequest& box = rec.messages.last();
        QCOMPARE(box.icon, plain ? MsgIcon::None : MsgIcon::Information);
        QCOMPARE(box.title, plain ? Messages::appTitle() : Messages::systemTitle());
        QCOMPARE(box.buttons, MsgButtons::Ok);
        QCOMPARE(Db::shared().scalar(QStringLiteral("SELECT COUNT(*) FROM 合同收费标准设置 WHERE 合同编号 = 'HT-E2E' AND 收费项目代号 = '03'"))
                     .toInt(),
                 0);
    }

    // A save ends with the last period of the list current and loaded, also when an
    // earlier one was edited; the edit itself is stored on the period edited.
    void saveLeavesTheLastPeriodLoaded()
    {
        Db& db = Db::shared();
        db.execute(QStringLiteral("INSERT INTO 合同信息 (合同编号, 合同名称, 客户编号, 对方单位, 面积, 起租日期, 终止日期) "
                                  "VALUES ('HT-LAST', '两段租约', 'KH-LAST', '两段商户', 100, ?, ?)"),
                   {QDate(2025, 1, 1), QDate(2025, 12, 31)});
        for (const auto& [start, end] : {std::pair{QDate(2025, 1, 1), QDate(2025, 6, 30)}, std::pair{QDate(2025, 7, 1), QDate(2025, 12, 31)}})
            db.execute(QStringLiteral("INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 收费项目名称, 起始日期, 终止日期, 按天计费, 按数量, 按面积, "
                                      "按抄见数, 单价, 固定金额, 计费间隔, 计费日期, 账期, 滞纳金费率, 通知单打印月份数, 首月独立, 按年营业额提成) "
                                      "VALUES ('HT-LAST', '01', '租金', ?, ?, 0, 0, 0, 0, 0, 1000, 1, 1, 10, 1, 1, 0, 0)"),
                       {start, end});
        frm收费标准设置 w;
        w.setContract(QStringLiteral("HT-LAST"), QString());
        w.chooseItem(QStringLiteral("01"));
        w.loadPeriod(1);
        QCOMPARE(child<QLineEdit>(w, "Text4(0)")->text(), QStringLiteral("2025-01-01"));
        type(w, "Text1(0)", QStringLiteral("1200"));
        MessageRecorder rec;
        child<QPushButton>(w, "Command4")->click();
        QCOMPARE(rec.last(), QStringLiteral("收费标准保存成功！"));
        QCOMPARE(Decimal::fromVariant(
                     db.scalar(QStringLiteral("SELECT 固定金额 FROM 合同收费标准设置 WHERE 合同编号 = 'HT-LAST' AND 起始日期 = ?"), {QDate(2025, 1, 1)})),
                 Decimal(1200));
        QCOMPARE(child<Grid>(w, "MSFlexGrid1")->Row(), 2);
        QCOMPARE(child<QLineEdit>(w, "Text4(0)")->text(), QStringLiteral("2025-07-01"));
        QCOMPARE(child<QLineEdit>(w, "Text1(0)")->text(), QStringLiteral("1000.00"));
        QCOMPARE(w.addingPeriod(), false);
    }
};

QTEST_MAIN(TestFeeStandardScreen)
#include "tst_feestandardscreen.moc"
