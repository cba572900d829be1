// The cashier's collection screen on the demo installation: a contract, a household
// and parking payers found in their trees and by the locate bar, months ticked into
// receipt lines, merged parking collection, and screenshots at two window sizes.
#include <QtTest>
#include <QScopeGuard>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QListWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "collection/deskchoices.h"
#include "collection/frm前台收款处理.h"
#include "collection/receiptpanel.h"
#include "collection/confirmation.h"
#include "collection/receiptdispatch.h"
#include "common/printsurface.h"
#include "common/db.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/settings.h"
#include "receipts/frm自定义票据打印.h"
#include "support/demosession.h"
#include "support/deskcontrols.h"
#include "support/findcontrol.h"
#include "support/testdb.h"

using namespace collection;

namespace {

QTreeWidgetItem* findNode(frm前台收款处理& w, PayerType t, const QString& keyPrefix)
{
    for (QTreeWidgetItem* n : desk::finder(w)->nodes(t))
        if (n->data(0, Qt::UserRole + 1).toString().startsWith(keyPrefix)) return n;
    return nullptr;
}

void shoot(QWidget& w, const QSize& size, const QString& name)
{
    w.resize(size);
    w.show();
    QCoreApplication::processEvents();
    const QString dir = qEnvironmentVariable("CORVANTA_SCREENSHOTS");
    if (!dir.isEmpty()) w.grab().save(dir + QLatin1Char('/') + name);
}

} // namespace

class TestFrontDeskScreen : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        QVERIFY(signInDemoManager());
    }
    void cleanupTestCase() { m_db.reset(); }

    void defaultPaymentMethod_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("chosen");
        QTest::newRow("last containing, after the plain name") << QStringList{"现金", "刷卡", "现金支票"} << 2;
        QTest::newRow("plain name last") << QStringList{"现金支票", "现金", "刷卡"} << 1;
        QTest::newRow("last containing") << QStringList{"现金支票", "刷卡", "现金券"} << 2;
        QTest::newRow("none") << QStringList{"刷卡"} << -1;
    }
    void defaultPaymentMethod()
    {
        QFETCH(QStringList, names);
        QFETCH(int, chosen);
        QList<PaymentMethod> methods;
        for (const QString& n : names) methods << PaymentMethod{0, n};
        QCOMPARE(collection::defaultPaymentMethod(methods), chosen);
    }

    // The desk's offices by code, whatever order they were entered in; an ended office
    // and an office outside the commercial set are left out.
    void officesByCode()
    {
        Db& db = Db::shared();
        const QString kept = AppSettings::commercialOffices().join(QLatin1Char(','));
        AppSettings::setValue(QStringLiteral("Installation/CommercialOffices"), QStringLiteral("34,31,32,30"));
        db.execute(QStringLiteral("INSERT INTO 设置管理处 (GYD_DH, GYD_Name) VALUES ('31', '后建')"));
        db.execute(QStringLiteral("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 终止日期) VALUES ('30', '已撤', ?)"), {dateParam(QDate(2020, 1, 1))});
        const QList<DeskOffice> offices = deskOffices(db);
        db.execute(QStringLiteral("DELETE FROM 设置管理处 WHERE GYD_DH IN ('30', '31')"));
        AppSettings::setValue(QStringLiteral("Installation/CommercialOffices"), kept);
        QStringList codes;
        for (const DeskOffice& o : offices) codes << o.code;
        QCOMPARE(codes, (QStringList{QStringLiteral("31"), QStringLiteral("32"), QStringLiteral("34")}));
        QCOMPARE(offices.first().text, QStringLiteral("31 后建"));
    }

    void defaultReceiptTypeFile()
    {
        const QList<ReceiptTypeEntry> e{{QStringLiteral("SJ 收据"), QStringLiteral("SJ"), 1},
                                        {QStringLiteral("FP 发票"), {}, 1},
                                        {QStringLiteral("不记录票据信息"), {}, 0}};
        QCOMPARE(defaultReceiptType(e, QString()), 0);
        QCOMPARE(defaultReceiptType(e, QStringLiteral("  FP 发票,其他\r\n")), 1);
        QCOMPARE(defaultReceiptType(e, QStringLiteral("XX")), -1);
    }

    // An overdue contract's payer is its counterparty alone: the mark goes to the state
    // box, and no blank is left on the name that the receipt takes.
    void overdueContractPayerName()
    {
        Db& db = Db::shared();
        const QVariant kept = db.scalar(QStringLiteral("SELECT 终止日期 FROM 合同信息 WHERE 合同编号 = 'HT32-0002'"));
        db.execute(QStringLiteral("UPDATE 合同信息 SET 终止日期 = ? WHERE 合同编号 = 'HT32-0002'"), {dateParam(QDate::currentDate())});
        frm前台收款处理 w;
        desk::office(w)->setCurrentIndex(0);
        w.chooseOffice();
        db.execute(QStringLiteral("UPDATE 合同信息 SET 终止日期 = ? WHERE 合同编号 = 'HT32-0002'"), {kept});
        QTreeWidgetItem* node = findNode(w, PayerType::Merchant, QStringLiteral("HHT32-0002"));
        QVERIFY(node);
        QVERIFY2(node->text(0).endsWith(QStringLiteral(" [已超期]")), qPrintable(node->text(0)));
        w.merchantNodeClicked(node);
        QCOMPARE(desk::payerBox(w, 10)->text(), QStringLiteral("HT32-0002"));
        QCOMPARE(desk::payerBox(w, 13)->text(), QStringLiteral("已超期"));
        QVERIFY(!desk::payerBox(w, 11)->text().isEmpty());
        QCOMPARE(node->text(0), QStringLiteral("HT32-0002 ") + desk::payerBox(w, 11)->text() + QStringLiteral(" [已超期]"));
        QCOMPARE(ui::control<QLineEdit>(desk::choices(w), QStringLiteral("Text5_0"))->text(), desk::payerBox(w, 11)->text());
    }

    void contractPayerTicksAndLines()
    {
        MessageRecorder rec;
        frm前台收款处理 w;
        QCOMPARE(desk::office(w)->currentIndex(), -1);
        w.choosePayerKind(0);
        QCOMPARE(rec.last(), QStringLiteral("请选择管理处！"));
        QCOMPARE(desk::fixedAmountMethods(w)->currentText(), QStringLiteral("现金"));
        QCOMPARE(ui::control<QComboBox>(desk::choices(w), QStringLiteral("Combo1"))->currentIndex(), -1);

        desk::office(w)->setCurrentIndex(0);
        w.chooseOffice();
        QTreeWidgetItem* contract = findNode(w, PayerType::Merchant, QStringLiteral("HHT32-0001"));
        QVERIFY(contract);
        w.merchantNodeClicked(contract);
        QCOMPARE(desk::payerBox(w, 10)->text(), QStringLiteral("HT32-0001"));
        QCOMPARE(ui::control<QLineEdit>(desk::choices(w), QStringLiteral("Text5_0"))->text(), QStringLiteral("星河餐饮管理有限公司"));
        // Nothing ticked yet: every total reads "0".
        for (const char* box : {"Text1_0", "Text1_1", "Text1_2", "Text1_3"})
            QCOMPARE(ui::control<QLineEdit>(&w, QString::fromLatin1(box))->text(), QStringLiteral("0"));
        // Two years of rent less both Januaries, the first four months collected.
        QCOMPARE(desk::receivablesGrid(w)->Rows() - 1, 18);
        QCOMPARE(desk::receivablesGrid(w)->TextMatrix(1, 2), QStringLiteral("租金  "));
        QCOMPARE(desk::receivablesGrid(w)->TextMatrix(1, 4), QStringLiteral("8000.00"));
        // A due contract row is coloured from the item on; its tick cell keeps the grid's colour.
        QCOMPARE(desk::receivablesGrid(w)->CellBackColor(1, 2), QColor(249, 243, 214));
        QVERIFY(desk::receivablesGrid(w)->CellBackColor(1, 1) != QColor(249, 243, 214));

        desk::receivables(w)->rowClicked(1, 1);
        desk::receivables(w)->rowClicked(2, 1);
        desk::receivables(w)->rowClicked(5, 1);
        QCOMPARE(desk::tickedTotal(w)->text(), QStringLiteral("24000.00"));
        QCOMPARE(desk::receiptLines(w)->Rows() - 1, 1);
        QCOMPARE(desk::receiptLines(w)->TextMatrix(1, 3), QStringLiteral("3"));
        QCOMPARE(desk::receiptLines(w)->TextMatrix(1, 1), desk::receivablesGrid(w)->TextMatrix(1, 3) + QLatin1Char('-') +
                                                              desk::receivablesGrid(w)->TextMatrix(2, 3) + QLatin1Char(',') +
                                                              desk::receivablesGrid(w)->TextMatrix(5, 3));
        shoot(w, QSize(1024, 768), QStringLiteral("frontdesk_contract_1024.png"));
        shoot(w, QSize(1920, 1080), QStringLiteral("frontdesk_contract_1920.png"));
        w.receiptDetailsClicked();
        QVERIFY(desk::receipt(w)->isVisible());
        shoot(w, QSize(1024, 768), QStringLiteral("frontdesk_receipt_1024.png"));
        // Unticking takes the row off its line.
        desk::receivables(w)->rowClicked(5, 1);
        QCOMPARE(desk::receiptLines(w)->TextMatrix(1, 3), QStringLiteral("2"));
        QCOMPARE(desk::tickedTotal(w)->text(), QStringLiteral("16000.00"));

        // Month order loads the payer again, unticked.
        desk::order(w, 1)->setChecked(true);
        w.orderChanged();
        QVERIFY(desk::receivablesGrid(w)->TextMatrix(1, 3) < desk::receivablesGrid(w)->TextMatrix(2, 3));
        QCOMPARE(desk::tickedTotal(w)->text(), QStringLiteral("0"));
        desk::order(w, 0)->setChecked(true);

        // Locate by name, then step on; the history shows collected months too.
        desk::locateBy(w)->setCurrentIndex(0);
        desk::locateValue(w)->setText(QStringLiteral(" 李明 "));
        desk::finder(w)->locateValueChanged();
        desk::finder(w)->locateClicked();
        QCOMPARE(desk::payerBox(w, 10)->text(), QStringLiteral("HT32-0002"));
        QCOMPARE(desk::locateButton(w)->text(), QStringLiteral("下一个"));
        desk::finder(w)->locateClicked();
        QCOMPARE(rec.last(), QStringLiteral("查询结束！"));
        w.historyClicked();
        QVERIFY(desk::historyPanel(w)->isVisible());
        QCOMPARE(desk::historyGrid(w)->Rows() - 1, 22);
        shoot(w, QSize(1024, 768), QStringLiteral("frontdesk_history_1024.png"));
    }

    // Choosing the same office again builds its payer tree again, so a building added
    // meanwhile is there; the payer label names the chosen type; a receipt type choice
    // offers "添加其它项目" whether or not the receipt has lines yet.
    void sameOfficeAgainRebuildsThePayerTree()
    {
        MessageRecorder rec;
        frm前台收款处理 w;
        desk::office(w)->setCurrentIndex(0);
        w.chooseOffice();
        QCOMPARE(desk::payerKindLabel(w)->text(), QStringLiteral("收费对象：") + desk::payerKind(w, 4)->text());
        w.choosePayerKind(0);
        const auto buildings = [&w] {
            int n = 0;
            for (QTreeWidgetItem* node : desk::finder(w)->nodes(PayerType::Household))
                if (node->data(0, Qt::UserRole + 1).toString().startsWith(QLatin1Char('$'))) ++n;
            return n;
        };
        const int before = buildings();
        const QString office = desk::office(w)->currentText().section(QLatin1Char(' '), 0, 0);
        const qint64 id = Db::shared().insert(QStringLiteral("INSERT INTO 楼表 (管理处, 地址1, 字1) VALUES (?, '新建楼', '栋')"), {office},
                                              QStringLiteral("L_ID"));
        w.chooseOffice();
        QCOMPARE(buildings(), before + 1);
        QCOMPARE(desk::payerKindLabel(w)->text(), QStringLiteral("收费对象：") + desk::payerKind(w, 0)->text());
        Db::shared().execute(QStringLiteral("DELETE FROM 楼表 WHERE L_ID = ?"), {id});

        ReceiptPanel* p = desk::receipt(w);
        QVERIFY(desk::receiptLines(w)->Rows() <= 1);
        ui::control<QComboBox>(desk::choices(w), QStringLiteral("Combo2"))->setCurrentIndex(0);
        p->chooseReceiptType();
        QVERIFY(ui::control<QPushButton>(p, QStringLiteral("Command2"))->isEnabled());
    }

    // A year under "已中止合同" lists the building's contracts ended in that year, the
    // year taken from the node itself, whatever its caption says.
    void terminatedYearListsItsContracts()
    {
        Db& db = Db::shared();
        db.execute(QStringLiteral("UPDATE 合同信息 SET 合同中止日期 = ? WHERE 合同编号 = 'HT32-0002'"),
                   {dateTimeParam(QDateTime(QDate(2025, 6, 30), QTime(0, 0)))});
        const auto restore =
            qScopeGuard([&db] { db.execute(QStringLiteral("UPDATE 合同信息 SET 合同中止日期 = NULL WHERE 合同编号 = 'HT32-0002'")); });
        frm前台收款处理 w;
        desk::office(w)->setCurrentIndex(0);
        w.chooseOffice();
        QTreeWidgetItem* year = findNode(w, PayerType::Merchant, QStringLiteral("@2025L"));
        QVERIFY(year);
        QCOMPARE(year->text(0), QStringLiteral("2025年"));
        year->setText(0, QStringLiteral("二〇二五年"));
        w.merchantNodeClicked(year);
        QCOMPARE(year->childCount(), 1);
        QVERIFY(year->child(0)->data(0, Qt::UserRole + 1).toString().startsWith(QStringLiteral("HHT32-0002")));
    }

    // Switching payer types for one office keeps each tree as it was left (the units a
    // building click loaded stay, a closed branch stays closed); the office choice
    // builds it again.
    void typeChoiceKeepsATreeBuiltForTheOffice()
    {
        MessageRecorder rec;
        frm前台收款处理 w;
        desk::office(w)->setCurrentIndex(0);
        w.chooseOffice();
        QTreeWidgetItem* first = desk::merchantTree(w)->topLevelItem(0);
        QVERIFY(first && first->isExpanded());
        QVERIFY(!first->child(0)->isExpanded()); // the building opens on its two groups only
        first->setExpanded(false);
        w.choosePayerKind(0);
        QTreeWidgetItem* building = desk::householdTree(w)->topLevelItem(0);
        w.householdNodeClicked(building);
        const int units = building->childCount();
        QVERIFY(units > 0);
        w.choosePayerKind(4);
        QVERIFY(!desk::merchantTree(w)->topLevelItem(0)->isExpanded());
        w.choosePayerKind(0);
        QCOMPARE(desk::householdTree(w)->topLevelItem(0)->childCount(), units);
        w.chooseOffice();
        QCOMPARE(desk::householdTree(w)->topLevelItem(0)->childCount(), 0);
        w.choosePayerKind(4);
        QVERIFY(desk::merchantTree(w)->topLevelItem(0)->isExpanded());
    }

    // The receipt type's note names a missing printing device only: a device row of the
    // department gives its line count, 200 included, and no note.
    void receiptTypeNoteOnlyWithoutADevice()
    {
        Db& db = Db::shared();
        db.execute(QStringLiteral("INSERT INTO 票据税控机 (行数, 使用单位, 对应票据类型) VALUES (200, ?, 'SJ')"),
                   {Session::current().CurrentDeptNo});
        auto drop = qScopeGuard([&] { db.execute(QStringLiteral("DELETE FROM 票据税控机 WHERE 对应票据类型 = 'SJ'")); });
        MessageRecorder rec;
        frm前台收款处理 w;
        ReceiptPanel* p = desk::receipt(w);
        auto* types = ui::control<QComboBox>(desk::choices(w), QStringLiteral("Combo2"));
        auto choose = [&](int kind, const QString& code) {
            for (int i = 0; i < desk::choices(w)->receiptTypes().size(); ++i)
                if (desk::choices(w)->receiptTypes().at(i).kind == kind &&
                    (code.isEmpty() || desk::choices(w)->receiptTypes().at(i).code == code)) {
                    types->setCurrentIndex(i);
                    p->chooseReceiptType();
                    return true;
                }
            return false;
        };
        auto* note = ui::control<QLabel>(p, QStringLiteral("Label1_25"));
        note->clear();
        QVERIFY(choose(1, QStringLiteral("SJ")));
        QCOMPARE(note->text(), QString());
        QCOMPARE(w.state().receiptChoice().maxLines, 200);
        db.execute(QStringLiteral("DELETE FROM 票据税控机 WHERE 对应票据类型 = 'SJ'"));
        QVERIFY(choose(1, QStringLiteral("SJ")));
        QCOMPARE(note->text(), QStringLiteral("【注】未设置票据打印软件，只能用无需打印票据模式处理。"));
    }

    // "收款确定" comes back with any payment method that is not scanned, as after a
    // printed invoice whose sheet is not in the stock; while the other-items strip holds
    // the receipt it stays off.
    void plainMethodConfirmsAgain()
    {
        MessageRecorder rec;
        frm前台收款处理 w;
        ReceiptPanel* p = desk::receipt(w);
        auto* methods = ui::control<QComboBox>(desk::choices(w), QStringLiteral("Combo1"));
        const int cash = methods->findText(QStringLiteral("现金"));
        const int transfer = methods->findText(QStringLiteral("银行转账"));
        QVERIFY(cash >= 0 && transfer >= 0);
        p->setButtonEnabled(ReceiptPanel::Button::Confirm, false); // the invoice's sheet was not registered
        methods->setCurrentIndex(cash);
        QVERIFY(p->buttonEnabled(ReceiptPanel::Button::Confirm));
        p->otherItemsClicked();
        QVERIFY(p->otherItemsMode());
        QVERIFY(!p->buttonEnabled(ReceiptPanel::Button::Confirm));
        methods->setCurrentIndex(transfer);
        QVERIFY(!p->buttonEnabled(ReceiptPanel::Button::Confirm));
    }

    // Two months of rent ticked: one line with its tax and totals; the demo book's
    // first blank sheet chosen without printing; the confirmation hands over exactly
    // what the screen shows.
    void receiptHalfWithTax()
    {
        MessageRecorder rec;
        frm前台收款处理 w;
        desk::office(w)->setCurrentIndex(0);
        w.chooseOffice();
        w.merchantNodeClicked(findNode(w, PayerType::Merchant, QStringLiteral("HHT32-0001")));
        desk::receivables(w)->rowClicked(1, 1);
        desk::receivables(w)->rowClicked(2, 1);
        ReceiptPanel* p = desk::receipt(w);
        QCOMPARE(desk::receiptLines(w)->Rows() - 1, 1);
        QCOMPARE(desk::receiptLines(w)->TextMatrix(1, ColQuantity), QStringLiteral("2"));
        QCOMPARE(desk::receiptLines(w)->TextMatrix(1, ColAmount), QStringLiteral("16000.00"));
        QCOMPARE(desk::receiptLines(w)->TextMatrix(1, ColRate), QStringLiteral("0.09"));
        QCOMPARE(desk::receiptLines(w)->TextMatrix(1, ColTax), QStringLiteral("1321.10"));
        QCOMPARE(desk::receiptLines(w)->TextMatrix(1, ColItemCode), QStringLiteral("01"));
        QCOMPARE(desk::receiptLines(w)->RowData(1).toInt(), 1);
        QCOMPARE(desk::lineTotal(w, 1)->text(), QStringLiteral("16000.00"));
        QCOMPARE(desk::lineTotal(w, 3)->text(), QStringLiteral("1321.10"));
        QCOMPARE(desk::lineTotal(w, 2)->text(), QStringLiteral("14678.90"));
        QVERIFY(desk::lineTotal(w, 1)->isReadOnly());

        w.receiptDetailsClicked();
        QCOMPARE(ui::control<QComboBox>(desk::choices(w), QStringLiteral("Combo2"))->currentText(), QStringLiteral("SJ 收据"));
        ui::control<QCheckBox>(desk::choices(w), QStringLiteral("Check6"))->setChecked(true);
        p->noPrintClicked();
        QCOMPARE(ui::control<QComboBox>(desk::choices(w), QStringLiteral("Combo5"))->count(), 1);
        ui::control<QComboBox>(desk::choices(w), QStringLiteral("Combo5"))->setCurrentIndex(0);
        desk::choices(w)->chooseBook();
        QCOMPARE(desk::choices(w)->chosenBook(), QStringLiteral("RK0001"));
        QCOMPARE(desk::choices(w)->chosenSheet(), QStringLiteral("00000001"));
        ui::control<QLineEdit>(desk::choices(w), QStringLiteral("Text10"))->setText(QStringLiteral(" 00000003 "));
        desk::choices(w)->locateSheetKey(Qt::Key_Return);
        QCOMPARE(desk::choices(w)->chosenSheet(), QStringLiteral("00000003"));
        ui::control<QComboBox>(desk::choices(w), QStringLiteral("Combo8"))->setCurrentIndex(0);
        shoot(w, QSize(1024, 768), QStringLiteral("frontdesk_lines_1024.png"));
        shoot(w, QSize(1920, 1080), QStringLiteral("frontdesk_lines_1920.png"));

        // Without a payment method the collection is refused.
        w.confirmClicked();
        QCOMPARE(rec.last(), QStringLiteral("请选择收款方式!"));
        ui::control<QComboBox>(desk::choices(w), QStringLiteral("Combo1"))
            ->setCurrentIndex(ui::control<QComboBox>(desk::choices(w), QStringLiteral("Combo1"))->findText(QStringLiteral("现金")));
        const QList<qint64> ids = w.state().tickedIds();
        const CollectionRequest r = w.collectionRequest(ConfirmRoad::OnChosenSheet);
        QCOMPARE(r.sheet.book, QStringLiteral("RK0001"));
        QCOMPARE(r.sheet.number, QStringLiteral("00000001"));
        QCOMPARE(r.payer.contractNo, QStringLiteral("HT32-0001"));
        QCOMPARE(r.lines.size(), 1);
        QCOMPARE(r.lines.first().receivables, ids);
        QCOMPARE(r.lines.first().税额.toString(2), QStringLiteral("1321.10"));

        // Printing first: a printer closed without printing writes nothing and keeps the lines.
        struct ClosedPrinter : ReceiptPrinter {
            int shown = 0;
            receipts::ReceiptHandBack print(const receipts::ReceiptData&, QWidget*) override
            {
                ++shown;
                return {};
            }
        };
        auto printer = std::make_unique<ClosedPrinter>();
        ClosedPrinter* closedPrinter = printer.get();
        w.setPrinting(std::move(printer), nullptr);
        ui::control<QComboBox>(desk::choices(w), QStringLiteral("Combo2"))
            ->setCurrentIndex(ui::control<QComboBox>(desk::choices(w), QStringLiteral("Combo2"))->count() - 2); // the department's layout
        QCOMPARE(desk::choices(w)->chosenType()->kind, 2);
        {
            p->chooseReceiptType();
            w.printClicked();
            QCOMPARE(closedPrinter->shown, 1);
            QCOMPARE(desk::receiptLines(w)->Rows() - 1, 1);
            ui::control<QComboBox>(desk::choices(w), QStringLiteral("Combo2"))->setCurrentIndex(0);
            p->chooseReceiptType();
            ui::control<QCheckBox>(desk::choices(w), QStringLiteral("Check6"))->setChecked(true);
            p->noPrintClicked();
            ui::control<QComboBox>(desk::choices(w), QStringLiteral("Combo5"))->setCurrentIndex(0);
            desk::choices(w)->chooseBook();
        }

        // Confirmed without printing on the chosen sheet: receivables, lines and sheet in one go.
        const int open = desk::receivablesGrid(w)->Rows() - 1;
        w.confirmClicked();
        QCOMPARE(rec.last(), QStringLiteral("收款记录处理完成！"));
        Db& db = Db::shared();
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM WYZJ WHERE 发票号码 = '00000001' AND 票据入库单编号 = 'RK0001' "
                                          "AND ZJ_SKRQ IS NOT NULL"))
                     .toInt(),
                 2);
        QCOMPARE(
            Decimal::fromVariant(db.scalar(QStringLiteral("SELECT 税额 FROM 票据 WHERE 入库单编号 = 'RK0001' AND 票据编号 = '00000001'"))),
            Decimal::fromText(QStringLiteral("1321.10")));
        QCOMPARE(db.scalar(QStringLiteral("SELECT 无需打印票据 FROM 票据 WHERE 入库单编号 = 'RK0001' AND 票据编号 = '00000001'")).toInt(),
                 1);
        QCOMPARE(desk::receivablesGrid(w)->Rows() - 1, open - 2);
        QCOMPARE(desk::receiptLines(w)->Rows() - 1, 0);
        // The totals start again from "0".
        QCOMPARE(desk::lineTotal(w, 1)->text(), QStringLiteral("0"));
        // The used sheet leaves the list.
        QCOMPARE(desk::choices(w)->chosenSheet(), QStringLiteral("00000002"));
    }

    // A receipt printed on the department's own layout (numbered by the printer in book
    // ZDY) keeps what the cashier chose and typed: the office, the tenant's contract and
    // the buyer's tax number; the cashier is told it is done and the panel closes.
    void layoutReceiptKeepsOfficeContractAndTaxNumber()
    {
        MessageRecorder rec;
        frm前台收款处理 w;
        desk::office(w)->setCurrentIndex(0);
        w.chooseOffice();
        const QString office = desk::office(w)->currentText().section(QLatin1Char(' '), 0, 0);
        QTreeWidgetItem* payer = findNode(w, PayerType::Merchant, QStringLiteral("HHT32-0001"));
        QVERIFY(payer);
        desk::merchantTree(w)->setCurrentItem(payer);
        w.merchantNodeClicked(payer);
        desk::receivables(w)->rowClicked(1, 1);
        ReceiptPanel* p = desk::receipt(w);
        w.receiptDetailsClicked();
        QVERIFY(!p->isHidden());
        ui::control<QComboBox>(desk::choices(w), QStringLiteral("Combo2"))
            ->setCurrentIndex(ui::control<QComboBox>(desk::choices(w), QStringLiteral("Combo2"))->count() - 2); // the department's layout
        p->chooseReceiptType();
        QCOMPARE(desk::choices(w)->chosenType()->kind, 2);
        ui::control<QCheckBox>(desk::choices(w), QStringLiteral("Check6"))->setChecked(false);
        ui::control<QComboBox>(desk::choices(w), QStringLiteral("Combo1"))
            ->setCurrentIndex(ui::control<QComboBox>(desk::choices(w), QStringLiteral("Combo1"))->findText(QStringLiteral("现金")));
        const QString account = ui::control<QLineEdit>(desk::choices(w), QStringLiteral("Text5_3"))->text();
        ui::control<QLineEdit>(desk::choices(w), QStringLiteral("Text5_1"))->setText(QStringLiteral(" 91310000MA1FL0XX3K "));
        ui::control<QLineEdit>(desk::choices(w), QStringLiteral("Text5_3"))->setText(QStringLiteral("工商银行 6222000011112222"));

        // The program's receipt printer, printing on a recording instead of paper.
        struct DialogPrinter : ReceiptPrinter {
            QString accountName;
            receipts::ReceiptHandBack print(const receipts::ReceiptData& data, QWidget* parent) override
            {
                accountName = data.accountName;
                RecordingSurface paper;
                frm自定义票据打印 dlg(data, parent, &paper);
                dlg.打印();
                return dlg.handBack();
            }
        };
        auto printer = std::make_unique<DialogPrinter>();
        DialogPrinter* dialogPrinter = printer.get();
        const QString tenant = desk::payerBox(w, 11)->text();
        w.setPrinting(std::move(printer), nullptr);
        w.confirmClicked(); // "是否要开始打印票据？" and "是否正常打印票据了？" answered Yes
        // "户名" is the tenant's name, not the bank account.
        QVERIFY(!tenant.isEmpty());
        QCOMPARE(dialogPrinter->accountName, tenant);
        QVERIFY(!rec.texts().contains(QStringLiteral("收款处理完成！")));
        // The payer chosen in the tree is read again and the emptied receipt stays open,
        // with the buyer's texts filled again as a click on the payer fills them.
        QVERIFY(!p->isHidden());
        QCOMPARE(desk::receiptLines(w)->Rows(), 1);
        QCOMPARE(ui::control<QLineEdit>(desk::choices(w), QStringLiteral("Text5_0"))->text(), tenant);
        QCOMPARE(ui::control<QLineEdit>(desk::choices(w), QStringLiteral("Text5_1"))->text(), QStringLiteral("91330100MA2B1234X1"));
        QCOMPARE(ui::control<QLineEdit>(desk::choices(w), QStringLiteral("Text5_3"))->text(), account);
        QSqlQuery q = Db::shared().exec(
            QStringLiteral("SELECT 管理处, 合同编号, 税号, 付款人 FROM 票据 WHERE 入库单编号 = 'ZDY' ORDER BY ID DESC"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), office);
        QCOMPARE(q.value(1).toString(), QStringLiteral("HT32-0001"));
        QCOMPARE(q.value(2).toString(), QStringLiteral("91310000MA1FL0XX3K"));
        QVERIFY(!q.value(3).toString().isEmpty());
    }

    // The other-items strip looks at its first line only: with an amount on the second
    // line alone, closing asks nothing and drops the lines, and the save without
    // printing says no amount was entered; an item on the first line makes closing ask.
    void otherItemsFirstLineDecides()
    {
        MessageRecorder rec;
        frm前台收款处理 w;
        desk::office(w)->setCurrentIndex(0);
        w.chooseOffice();
        w.merchantNodeClicked(findNode(w, PayerType::Merchant, QStringLiteral("HHT32-0002")));
        ReceiptPanel* p = desk::receipt(w);
        w.receiptDetailsClicked();
        ui::control<QCheckBox>(desk::choices(w), QStringLiteral("Check6"))->setChecked(true);
        p->noPrintClicked();
        ui::control<QComboBox>(desk::choices(w), QStringLiteral("Combo5"))->setCurrentIndex(0);
        desk::choices(w)->chooseBook();
        ui::control<QComboBox>(desk::choices(w), QStringLiteral("Combo1"))
            ->setCurrentIndex(ui::control<QComboBox>(desk::choices(w), QStringLiteral("Combo1"))->findText(QStringLiteral("现金")));
        auto itemNode = [&](const QString& code) -> QTreeWidgetItem* {
            for (QTreeWidgetItemIterator it(desk::feeItemTree(w)); *it; ++it)
                if ((*it)->data(0, Qt::UserRole + 1).toString() == QStringLiteral("X") + code) return *it;
            return nullptr;
        };
        auto type = [&](int col, const QString& text) {
            desk::receiptLines(w)->setCol(col);
            desk::linesEditor(w)->linesClicked();
            desk::cellEditor(w)->setText(text);
            desk::linesEditor(w)->cellEditorKey(Qt::Key_Return);
        };
        auto fillSecondLine = [&] {
            p->otherItemsClicked();
            QCOMPARE(desk::receiptLines(w)->Rows() - 1, 1);
            desk::otherStrip(w)->newItemLineClicked();
            desk::linesEditor(w)->feeItemChosen(itemNode(QStringLiteral("02")));
            type(ColQuantity, QStringLiteral("1"));
            type(ColPrice, QStringLiteral("50"));
            QCOMPARE(desk::receiptLines(w)->TextMatrix(2, ColAmount), QStringLiteral("50.00"));
            QCOMPARE(desk::receiptLines(w)->TextMatrix(1, ColAmount), QString());
        };
        fillSecondLine();
        rec.clear();
        desk::otherStrip(w)->saveOtherItemsClicked();
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("您没有输入金额")});
        QCOMPARE(ui::control<QPushButton>(p, QStringLiteral("Command4"))->text(), ReceiptPanel::kOtherMode);
        rec.clear();
        p->otherItemsClicked();
        QCOMPARE(rec.texts(), QStringList{});
        QCOMPARE(ui::control<QPushButton>(p, QStringLiteral("Command4"))->text(), ReceiptPanel::kDailyMode);
        QCOMPARE(desk::receiptLines(w)->Rows() - 1, 0);

        // An item on the first line shows its amount cell ("0.00"): closing asks, No drops.
        p->otherItemsClicked();
        desk::receiptLines(w)->setRow(1);
        desk::linesEditor(w)->feeItemChosen(itemNode(QStringLiteral("02")));
        QCOMPARE(desk::receiptLines(w)->TextMatrix(1, ColAmount), QStringLiteral("0.00"));
        rec.clear();
        rec.answers = {MsgAnswer::No};
        p->otherItemsClicked();
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("您是否要保存已处理其他收费项目票据数据？")});
        QCOMPARE(ui::control<QPushButton>(p, QStringLiteral("Command4"))->text(), ReceiptPanel::kDailyMode);

        // With the fixed-amount panel open, cancelling closes that panel alone.
        p->otherItemsClicked();
        ui::control<QCheckBox>(desk::otherStrip(w), QStringLiteral("Check3"))->setChecked(true);
        QWidget* fixed = w.findChild<QWidget*>(QStringLiteral("Picture2"));
        QVERIFY(fixed && !fixed->isHidden());
        rec.clear();
        p->otherItemsClicked();
        QVERIFY(fixed->isHidden());
        QCOMPARE(rec.texts(), QStringList{});
        QCOMPARE(ui::control<QPushButton>(p, QStringLiteral("Command4"))->text(), ReceiptPanel::kOtherMode);
        QVERIFY(!desk::otherStrip(w)->isHidden() && ui::control<QPushButton>(desk::otherStrip(w), QStringLiteral("Command5"))->isEnabled());
        QCOMPARE(desk::receiptLines(w)->Rows() - 1, 1);
    }

    // An other-items receipt: lines entered by hand through the item tree and the
    // cell editor, every line stored with its tax, the sheet filled once.
    void otherItemsReceipt()
    {
        MessageRecorder rec;
        frm前台收款处理 w;
        desk::office(w)->setCurrentIndex(0);
        w.chooseOffice();
        w.merchantNodeClicked(findNode(w, PayerType::Merchant, QStringLiteral("HHT32-0002")));
        ReceiptPanel* p = desk::receipt(w);
        w.receiptDetailsClicked();
        ui::control<QCheckBox>(desk::choices(w), QStringLiteral("Check6"))->setChecked(true);
        p->noPrintClicked();
        ui::control<QComboBox>(desk::choices(w), QStringLiteral("Combo5"))->setCurrentIndex(0);
        desk::choices(w)->chooseBook();
        const QString sheet = desk::choices(w)->chosenSheet();
        ui::control<QComboBox>(desk::choices(w), QStringLiteral("Combo1"))
            ->setCurrentIndex(ui::control<QComboBox>(desk::choices(w), QStringLiteral("Combo1"))->findText(QStringLiteral("现金")));
        p->otherItemsClicked();
        QCOMPARE(ui::control<QPushButton>(p, QStringLiteral("Command4"))->text(), ReceiptPanel::kOtherMode);
        QVERIFY(!desk::receivablesGrid(w)->isEnabled());
        QCOMPARE(ui::control<QLineEdit>(desk::choices(w), QStringLiteral("Text5_0"))->text(), desk::payerBox(w, 11)->text().trimmed());
        auto itemNode = [&](const QString& code) -> QTreeWidgetItem* {
            for (QTreeWidgetItemIterator it(desk::feeItemTree(w)); *it; ++it)
                if ((*it)->data(0, Qt::UserRole + 1).toString() == QStringLiteral("X") + code) return *it;
            return nullptr;
        };
        auto type = [&](int col, const QString& text) {
            desk::receiptLines(w)->setCol(col);
            desk::linesEditor(w)->linesClicked();
            desk::cellEditor(w)->setText(text);
            desk::linesEditor(w)->cellEditorKey(Qt::Key_Return);
        };
        for (const auto& [code, qty, price] : {std::tuple{"02", "3", "100"}, std::tuple{"04", "2", "12.5"}}) {
            if (desk::receiptLines(w)->Rows() - 1 < 2 && QString::fromLatin1(code) == QStringLiteral("04"))
                desk::otherStrip(w)->newItemLineClicked();
            desk::linesEditor(w)->feeItemChosen(itemNode(QString::fromLatin1(code)));
            type(ColSummary, QStringLiteral("手工项目"));
            type(ColQuantity, QString::fromLatin1(qty));
            type(ColPrice, QString::fromLatin1(price));
        }
        QCOMPARE(desk::receiptLines(w)->Rows() - 1, 2);
        QCOMPARE(desk::receiptLines(w)->TextMatrix(1, ColAmount), QStringLiteral("300.00"));
        QCOMPARE(desk::receiptLines(w)->TextMatrix(1, ColNetPrice), QStringLiteral("94.339623"));
        QCOMPARE(desk::receiptLines(w)->TextMatrix(1, ColTax), QStringLiteral("16.98"));
        QCOMPARE(desk::lineTotal(w, 1)->text(), QStringLiteral("325.00"));
        shoot(w, QSize(1024, 768), QStringLiteral("frontdesk_otheritems_1024.png"));
        desk::otherStrip(w)->saveOtherItemsClicked();
        QCOMPARE(ui::control<QPushButton>(p, QStringLiteral("Command4"))->text(), ReceiptPanel::kDailyMode);
        QVERIFY(desk::receivablesGrid(w)->isEnabled());
        Db& db = Db::shared();
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM 票据开票数据 WHERE 入库单编号 = 'RK0001' AND 票据编号 = ? AND 非日常 = 1"),
                           {sheet})
                     .toInt(),
                 2);
        QCOMPARE(
            Decimal::fromVariant(db.scalar(QStringLiteral("SELECT 金额 FROM 票据 WHERE 入库单编号 = 'RK0001' AND 票据编号 = ?"), {sheet})),
            Decimal(325));
        QCOMPARE(db.scalar(QStringLiteral("SELECT 合同编号 FROM 票据 WHERE 入库单编号 = 'RK0001' AND 票据编号 = ?"), {sheet}).toString(),
                 QStringLiteral("HT32-0002"));
        QVERIFY(desk::choices(w)->chosenSheet() != sheet);

        // The tenant's other-items receipts in the collection-status panel.
        w.historyClicked();
        desk::showOtherItems(w)->setChecked(true);
        w.showOtherItemsClicked();
        QVERIFY(desk::otherItemsGrid(w)->isVisible());
        QCOMPARE(desk::otherItemsGrid(w)->Rows() - 1, 2);
        QCOMPARE(desk::otherItemsGrid(w)->TextMatrix(1, 10), sheet);
        desk::showOtherItems(w)->setChecked(false);
        w.showOtherItemsClicked();
        QVERIFY(desk::historyGrid(w)->isVisible());

        // The no-payer-link box stays open after the save without printing, until the
        // next payer: then it is unticked and disabled, so a daily receipt cannot be
        // issued without its payer.
        auto* noLink = ui::control<QCheckBox>(desk::choices(w), QStringLiteral("Check4"));
        QVERIFY(noLink->isEnabled());
        noLink->setChecked(true);
        w.merchantNodeClicked(findNode(w, PayerType::Merchant, QStringLiteral("HHT32-0001")));
        QVERIFY(!noLink->isChecked());
        QVERIFY(!noLink->isEnabled());
    }

    // A hand line typed as a cashier types it, in a shown window: Enter on each cell moves
    // the editor one cell on, so the quantity then the unit price make the amount. (Hiding
    // the focused editor once handed the grid a Tab, and the price went into 金额.)
    void handLineTypedWithEnter()
    {
        MessageRecorder rec;
        frm前台收款处理 w;
        w.resize(1024, 768);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        desk::office(w)->setCurrentIndex(0);
        w.chooseOffice();
        w.merchantNodeClicked(findNode(w, PayerType::Merchant, QStringLiteral("HHT32-0002")));
        ReceiptPanel* p = desk::receipt(w);
        w.receiptDetailsClicked();
        p->otherItemsClicked();
        QTreeWidgetItem* item = nullptr;
        for (QTreeWidgetItemIterator it(desk::feeItemTree(w)); *it; ++it)
            if ((*it)->data(0, Qt::UserRole + 1).toString() == QStringLiteral("X02")) item = *it;
        QVERIFY(item);
        desk::linesEditor(w)->feeItemChosen(item);
        Grid* lines = desk::receiptLines(w);
        auto type = [&](int expectedCol, const QString& text) {
            QCOMPARE(lines->Col(), expectedCol);
            QCOMPARE(QApplication::focusWidget(), desk::cellEditor(w));
            QTest::keyClicks(desk::cellEditor(w), text);
            QTest::keyClick(desk::cellEditor(w), Qt::Key_Return);
        };
        for (const auto& [col, text] : {std::pair{ColSummary, "2026 A"}, std::pair{ColUnit, "m2"}, std::pair{ColQuantity, "1"},
                                        std::pair{ColPrice, "750"}}) {
            type(col, QString::fromLatin1(text));
            if (QTest::currentTestFailed()) return;
        }
        QCOMPARE(lines->TextMatrix(1, ColSummary), QStringLiteral("2026 A"));
        QCOMPARE(lines->TextMatrix(1, ColUnit), QStringLiteral("m2"));
        QCOMPARE(lines->TextMatrix(1, ColQuantity), QStringLiteral("1"));
        QCOMPARE(lines->TextMatrix(1, ColPrice), QStringLiteral("750.00"));
        QCOMPARE(lines->TextMatrix(1, ColAmount), QStringLiteral("750.00"));
        // The last line's price typed: the strip's new-line button is next.
        QCOMPARE(QApplication::focusWidget(), ui::control<QPushButton>(desk::otherStrip(w), QStringLiteral("Command5")));
        QCOMPARE(rec.texts(), QStringList());
    }

    // Another payer type and back keeps the last hit's position: a search for a name
    // that is not there ends the walk rather than saying nothing was ever found.
    void locateAcrossPayerTypes()
    {
        MessageRecorder rec;
        frm前台收款处理 w;
        desk::office(w)->setCurrentIndex(0);
        w.chooseOffice();
        desk::locateBy(w)->setCurrentIndex(0);
        desk::locateValue(w)->setText(QStringLiteral("李明"));
        desk::finder(w)->locateClicked();
        QCOMPARE(desk::locateButton(w)->text(), QStringLiteral("下一个"));
        w.choosePayerKind(1);
        w.choosePayerKind(4);
        // The type choice leaves the button's caption; the way list it emptied asks for
        // a way, and choosing one starts again.
        QCOMPARE(desk::locateButton(w)->text(), QStringLiteral("下一个"));
        QCOMPARE(desk::locateBy(w)->currentIndex(), -1);
        desk::locateBy(w)->setCurrentIndex(0);
        desk::finder(w)->locateWayChosen();
        QCOMPARE(desk::locateButton(w)->text(), QStringLiteral("查询"));
        desk::locateValue(w)->setText(QStringLiteral("无此客户"));
        desk::finder(w)->locateClicked();
        QCOMPARE(rec.last(), QStringLiteral("查询结束！"));
        desk::finder(w)->locateClicked();
        QCOMPARE(rec.last(), QStringLiteral("未能定位到您所查询的客户信息！"));
    }

    // The merged contract list: "确定" with every entry removed leaves the list open; a
    // list opened with no contract chosen holds a blank entry that loads nothing.
    void mergedContractsList()
    {
        MessageRecorder rec;
        frm前台收款处理 w;
        w.resize(1024, 768);
        w.show();
        desk::office(w)->setCurrentIndex(0);
        w.chooseOffice();
        QTreeWidgetItem* contract = findNode(w, PayerType::Merchant, QStringLiteral("HHT32-0001"));
        QVERIFY(contract);
        w.merchantNodeClicked(contract);
        w.mergeContractsClicked();
        QVERIFY(desk::mergePanel(w)->isVisible());
        QCOMPARE(desk::mergeList(w)->count(), 1);
        desk::mergeList(w)->setCurrentRow(0);
        desk::mergePanel(w)->removeCurrent();
        w.loadMergedClicked();
        QVERIFY(desk::mergePanel(w)->isVisible());
        w.mergeContractsClicked();
        QVERIFY(!desk::mergePanel(w)->isVisible());

        w.chooseOffice(); // no contract chosen
        w.mergeContractsClicked();
        QCOMPARE(desk::mergeList(w)->count(), 1);
        QCOMPARE(desk::mergeList(w)->item(0)->text(), QStringLiteral(" "));
        w.loadMergedClicked();
        QVERIFY(!desk::mergePanel(w)->isVisible());
        QCOMPARE(desk::receivablesGrid(w)->Rows(), 1);
    }

    void householdAndParkingPayers()
    {
        MessageRecorder rec;
        frm前台收款处理 w;
        desk::office(w)->setCurrentIndex(0);
        w.chooseOffice();
        w.choosePayerKind(0);
        QCOMPARE(desk::payerKindLabel(w)->text(), QStringLiteral("收款对象：本区域业户"));
        QCOMPARE(desk::locateBy(w)->count(), 0);
        QTreeWidgetItem* building = desk::householdTree(w)->topLevelItem(0);
        QVERIFY(building);
        w.householdNodeClicked(building);
        QCOMPARE(building->childCount(), 2);
        w.householdNodeClicked(building->child(0));
        QCOMPARE(desk::payerBox(w, 1)->text(), QStringLiteral("周建国"));
        // The household path leaves the receipt's payer for the cashier to write.
        QVERIFY(ui::control<QLineEdit>(desk::choices(w), QStringLiteral("Text5_0"))->text().isEmpty());
        QCOMPARE(desk::receivablesGrid(w)->Rows() - 1, 9); // five water months, four fee months still open
        // Item groups are banded from the tick cell on.
        QCOMPARE(desk::receivablesGrid(w)->CellBackColor(1, 1), QColor(249, 243, 214));
        desk::tickDue(w)->setChecked(true);
        desk::receivables(w)->tickDueClicked(true);
        QVERIFY(w.state().tickedRows().size() >= 6);
        QCOMPARE(w.state().tickedTotal(), w.state().linesTotal());
        shoot(w, QSize(1024, 768), QStringLiteral("frontdesk_household_1024.png"));

        // Two households merged on one receipt.
        w.mergeHouseholdsClicked();
        QVERIFY(desk::mergePanel(w)->isVisible());
        w.householdNodeClicked(building->child(1));
        QCOMPARE(desk::mergeList(w)->count(), 2);
        w.loadMergedClicked();
        QCOMPARE(desk::receivablesGrid(w)->Rows() - 1, 18);
        desk::receivables(w)->tickDueClicked(true);
        QCOMPARE(w.state().tickedPayerKeys().size(), 2);

        // Parking: a registration, then two registrations merged, and an owned space.
        w.choosePayerKind(1);
        // The merge list opened with no registration chosen starts empty and leaves the grids.
        w.mergeParkingClicked();
        QVERIFY(desk::parkingMergePanel(w)->isVisible());
        QCOMPARE(desk::parkingMergeList(w)->count(), 0);
        w.mergeParkingClicked();
        QVERIFY(!desk::parkingMergePanel(w)->isVisible());
        QCOMPARE(desk::locateBy(w)->itemText(1), QStringLiteral("按车牌号码"));
        QTreeWidgetItem* first = findNode(w, PayerType::Parking, QStringLiteral("D"));
        QVERIFY(first);
        w.parkingNodeClicked(first);
        QCOMPARE(desk::header(w)->shown().parkingKind, QStringLiteral("登记"));
        QCOMPARE(desk::receivablesGrid(w)->Rows() - 1, 3);
        QLineEdit* buyerName = ui::control<QLineEdit>(desk::choices(w), QStringLiteral("Text5_0"));
        const QString owner = buyerName->text();
        QVERIFY(!owner.isEmpty());
        w.mergeParkingClicked();
        QCOMPARE(desk::parkingMergeList(w)->count(), 1);
        // The grids are emptied; the registration shown stays the receipt's payer.
        QCOMPARE(desk::receivablesGrid(w)->Rows() - 1, 0);
        QCOMPARE(buyerName->text(), owner);
        // A removed entry can be listed again.
        desk::parkingMergeList(w)->setCurrentRow(0);
        desk::parkingMergePanel(w)->removeCurrent();
        QCOMPARE(desk::parkingMergeList(w)->count(), 0);
        w.parkingNodeClicked(first);
        QCOMPARE(desk::parkingMergeList(w)->count(), 1);
        w.parkingNodeClicked(first);
        QCOMPARE(rec.last(), QStringLiteral("列表中已存在相同的车位登记信息，请重新选择"));
        QTreeWidgetItem* second = first->parent()->child(1);
        w.parkingNodeClicked(second);
        QCOMPARE(desk::parkingMergeList(w)->count(), 2);
        w.loadParkingMergedClicked();
        QCOMPARE(desk::receivablesGrid(w)->Rows() - 1, 6);
        w.parkingNodeClicked(findNode(w, PayerType::Parking, QStringLiteral("Q")));
        QCOMPARE(desk::header(w)->shown().parkingKind, QStringLiteral("产权"));
        QCOMPARE(desk::receivablesGrid(w)->Rows() - 1, 3);
        desk::receivables(w)->rowClicked(1, 1);
        w.receiptDetailsClicked();
        shoot(w, QSize(1024, 768), QStringLiteral("frontdesk_parking_1024.png"));

        // A registration removed after the tree was built loads nothing.
        Db::shared().execute(QStringLiteral("UPDATE WYZJ SET DJ_ID = NULL WHERE DJ_ID = ?"), {second->data(0, Qt::UserRole + 2)});
        Db::shared().execute(QStringLiteral("DELETE FROM 车位申请登记表 WHERE 登记ID = ?"), {second->data(0, Qt::UserRole + 2)});
        w.parkingNodeClicked(second);
        QCOMPARE(desk::receivablesGrid(w)->Rows() - 1, 0);
        QVERIFY(desk::header(w)->shown().parkingId.isEmpty());

        // An owned space removed after the tree was built still shows its open receivables,
        // kept by its key, and names nobody in the frame.
        QTreeWidgetItem* ownedNode = findNode(w, PayerType::Parking, QStringLiteral("Q"));
        const QVariant ownedId = ownedNode->data(0, Qt::UserRole + 2);
        QSqlQuery kept = Db::shared().exec(QStringLiteral("SELECT 车位ID, 收费项目, 费用, 产权人, 车牌号, 联系电话 FROM 车位产权 WHERE ID = ?"),
                                           {ownedId});
        QVERIFY(kept.next());
        const QVariantList columns{ownedId,        kept.value(0), kept.value(1), kept.value(2),
                                   kept.value(3), kept.value(4), kept.value(5)};
        Db::shared().execute(QStringLiteral("DELETE FROM 车位产权 WHERE ID = ?"), {ownedId});
        const QString before = rec.last();
        w.parkingNodeClicked(ownedNode);
        QCOMPARE(rec.last(), before);
        QCOMPARE(desk::receivablesGrid(w)->Rows() - 1, 3);
        QCOMPARE(desk::header(w)->shown().parkingKind, QStringLiteral("产权"));
        QCOMPARE(desk::header(w)->shown().parkingId, ownedId.toString());
        QVERIFY(desk::payerBox(w, 5)->text().isEmpty());
        Db::shared().execute(QStringLiteral("INSERT INTO 车位产权 (ID, 车位ID, 收费项目, 费用, 产权人, 车牌号, 联系电话) "
                                            "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                             columns);
    }

    // A household's management fee and a parking fee, each on the next sheet of the demo book.
    void householdAndParkingCollected()
    {
        MessageRecorder rec;
        frm前台收款处理 w;
        desk::office(w)->setCurrentIndex(0);
        w.chooseOffice();
        ReceiptPanel* p = desk::receipt(w);
        auto collectFirstRow = [&] {
            const int open = desk::receivablesGrid(w)->Rows() - 1;
            QVERIFY(open > 0);
            desk::receivables(w)->rowClicked(1, 1);
            QCOMPARE(desk::receiptLines(w)->Rows() - 1, 1);
            w.receiptDetailsClicked();
            ui::control<QCheckBox>(desk::choices(w), QStringLiteral("Check6"))->setChecked(true);
            p->noPrintClicked();
            ui::control<QComboBox>(desk::choices(w), QStringLiteral("Combo5"))->setCurrentIndex(0);
            desk::choices(w)->chooseBook();
            const QString sheet = desk::choices(w)->chosenSheet();
            ui::control<QComboBox>(desk::choices(w), QStringLiteral("Combo1"))
                ->setCurrentIndex(ui::control<QComboBox>(desk::choices(w), QStringLiteral("Combo1"))->findText(QStringLiteral("现金")));
            w.confirmClicked();
            QCOMPARE(rec.last(), QStringLiteral("收款记录处理完成！"));
            QCOMPARE(desk::receivablesGrid(w)->Rows() - 1, open - 1);
            QCOMPARE(Db::shared()
                         .scalar(QStringLiteral("SELECT COUNT(*) FROM WYZJ WHERE 票据入库单编号 = 'RK0001' AND 发票号码 = ?"), {sheet})
                         .toInt(),
                     1);
        };
        w.choosePayerKind(0);
        QTreeWidgetItem* building = desk::householdTree(w)->topLevelItem(0);
        w.householdNodeClicked(building);
        w.householdNodeClicked(building->child(0));
        collectFirstRow();
        QVERIFY(!Db::shared().scalar(QStringLiteral("SELECT ZH_ID FROM 票据 WHERE 入库单编号 = 'RK0001' AND ZH_ID IS NOT NULL")).isNull());
        w.choosePayerKind(1);
        w.parkingNodeClicked(findNode(w, PayerType::Parking, QStringLiteral("D")));
        collectFirstRow();
        QVERIFY(!Db::shared().scalar(QStringLiteral("SELECT DJ_ID FROM 票据 WHERE 入库单编号 = 'RK0001' AND DJ_ID IS NOT NULL")).isNull());
    }
};

QTEST_MAIN(TestFrontDeskScreen)
#include "tst_frontdesk_screen.moc"
