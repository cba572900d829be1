#include <QtTest/QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "common/db.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/session.h"
#include "invoicing/frm内部凭证换税控发票处理.h"
#include "support/findcontrol.h"
#include "support/testdb.h"

namespace internalexchange = invoicing::internalexchange;

namespace {

QString S(const char* s)
{
    return QString::fromUtf8(s);
}

QTreeWidgetItem* findNode(QTreeWidgetItem* parent, const QString& keyStart)
{
    for (int i = 0; i < parent->childCount(); ++i) {
        QTreeWidgetItem* c = parent->child(i);
        if (c->data(0, Qt::UserRole).toString().startsWith(keyStart)) return c;
        if (QTreeWidgetItem* d = findNode(c, keyStart)) return d;
    }
    return nullptr;
}

// The screen's panels, found by their names, and a control of the new invoice's.
InternalNewInvoice* newInvoice(const QWidget& w)
{
    return ui::control<InternalNewInvoice>(&w, QStringLiteral("Picture1"));
}

InternalSearchPanel* searchPanel(const QWidget& w)
{
    return ui::control<InternalSearchPanel>(&w, QStringLiteral("Picture2"));
}

InternalPayerPicker* payerPicker(const QWidget& w)
{
    return ui::control<InternalPayerPicker>(&w, QStringLiteral("Picture6"));
}

template <class T> T* invoiceControl(const QWidget& w, const char* name)
{
    return ui::control<T>(newInvoice(w), QString::fromLatin1(name));
}

// The work area, a control of its own, and the receipts its finder found (TreeView1).
InternalWorkArea* workArea(const QWidget& w)
{
    return ui::control<InternalWorkArea>(&w, QStringLiteral("Picture3"));
}

template <class T> T* areaControl(const QWidget& w, const char* name)
{
    return ui::control<T>(workArea(w), QString::fromLatin1(name));
}

QTreeWidget* foundTree(const QWidget& w)
{
    return ui::control<QTreeWidget>(areaControl<QWidget>(w, "receiptFinder"), QStringLiteral("TreeView1"));
}

} // namespace

// A cashier on the demo picks the tenant in the payer picker, lists its receipts,
// adds them (the older tax invoice marked red) and exchanges them without printing.
class TestInternalExchangeScreen : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        Session& s = Session::current();
        s.CurrentDeptNo = S("0101");
        s.CurrentUserNo = S("0001");
        s.CurrentUserName = S("管理员");
        // The picker offers the offices of the exchanges' kind. The demo's mall office
        // holds no tenants (the desk's offices are of commercial property); here the
        // first mall is one of that kind too, as in an installation whose mall office
        // holds the tenants, so that its tenants can be picked.
        Db::shared().execute(S("UPDATE 设置管理处 SET 商用物业 = 3 WHERE GYD_DH = '32'"));
    }

    void exchangesWithoutPrinting()
    {
        MessageRecorder rec;
        frm内部凭证换税控发票处理 w;
        w.resize(1004, 658);
        w.show();
        QVERIFY(invoiceControl<QComboBox>(w, "Combo6")->currentIndex() >= 0);
        QVERIFY(!searchPanel(w)->isVisible());

        // The payer picker: office, building, contract.
        w.openSearchClicked();
        QVERIFY(searchPanel(w)->isVisible());
        ui::control<QRadioButton>(searchPanel(w), S("Option1_1"))->setChecked(true);
        w.pickPayerClicked();
        auto* offices = ui::control<QComboBox>(payerPicker(w), S("Combo5"));
        offices->setCurrentIndex(offices->findText(S("32"), Qt::MatchStartsWith));
        payerPicker(w)->officeChosen();
        QTreeWidgetItem* contract =
            findNode(ui::control<QTreeWidget>(payerPicker(w), S("TreeView2"))->invisibleRootItem(), S("*HT32-0001*"));
        QVERIFY(contract);
        payerPicker(w)->nodeClicked(contract);
        QVERIFY(ui::control<QPushButton>(payerPicker(w), S("Command14"))->isEnabled());
        const QString shots = qEnvironmentVariable("CORVANTA_SHOTS");
        if (!shots.isEmpty()) w.grab().save(QStringLiteral("%1/internalexchange_picker.png").arg(shots));
        payerPicker(w)->confirm();
        if (!shots.isEmpty()) w.grab().save(QStringLiteral("%1/internalexchange_search.png").arg(shots));
        QVERIFY(!payerPicker(w)->isVisible());
        w.searchClicked();
        QVERIFY2(rec.messages.isEmpty(), qPrintable(rec.last()));
        QCOMPARE(foundTree(w)->topLevelItemCount(), 3);

        // Add every receipt.
        auto* type = invoiceControl<QComboBox>(w, "Combo2");
        type->setCurrentIndex(type->findText(S("ZP"), Qt::MatchStartsWith));
        newInvoice(w)->typeChosen();
        for (int guard = 0; guard < 10 && foundTree(w)->topLevelItemCount() > 0; ++guard) {
            workArea(w)->TreeView1_NodeClick(foundTree(w)->topLevelItem(0));
            QVERIFY(areaControl<QPushButton>(w, "Command3")->isEnabled());
            rec.answers << MsgAnswer::Yes;
            w.addToListClicked();
        }
        QCOMPARE(workArea(w)->rows.size(), 3);
        QVERIFY(invoiceControl<QPushButton>(w, "Command5")->isEnabled());
        int red = -1;
        for (int i = 0; i < workArea(w)->rows.size(); ++i)
            if (workArea(w)->rows.at(i).red) red = i;
        QVERIFY(red >= 0);
        const QString invoiceBook = workArea(w)->rows.at(red).key.book;
        // A receipt that is no tax invoice reads "否"; marked by a click it keeps the word
        // under the mark, and a second click takes the mark off again.
        const int plain = red == 0 ? 2 : 1;
        QCOMPARE(areaControl<Grid>(w, "MSFlexGrid2")->TextMatrix(plain, 7), S("否"));
        workArea(w)->MSFlexGrid2_Click(plain, 7);
        QVERIFY(workArea(w)->rows.at(plain - 1).red);
        QCOMPARE(areaControl<Grid>(w, "MSFlexGrid2")->TextMatrix(plain, 7), S("否"));
        QVERIFY(!areaControl<Grid>(w, "MSFlexGrid2")->CellPicture(plain, 7).isNull());
        workArea(w)->MSFlexGrid2_Click(plain, 7);
        QVERIFY(!workArea(w)->rows.at(plain - 1).red);

        // The new invoice's type, book and number.
        invoiceControl<QCheckBox>(w, "Check1")->setChecked(true);
        newInvoice(w)->noPrintClicked();
        type->setCurrentIndex(type->findText(workArea(w)->rows.at(red).key.typeCode + QLatin1Char(' '), Qt::MatchStartsWith));
        newInvoice(w)->typeChosen();
        auto* book = invoiceControl<QComboBox>(w, "Combo3");
        book->setCurrentIndex(book->findText(invoiceBook));
        newInvoice(w)->bookChosen();
        QVERIFY(!invoiceControl<QLineEdit>(w, "Text3")->text().isEmpty());
        QCOMPARE(invoiceControl<Grid>(w, "MSFlexGrid3")->Rows(), 3); // 物业管理费 merged, 电费

        // The red sheet, picked from the book's blank sheets.
        workArea(w)->MSFlexGrid2_Click(red + 1, 9);
        QCOMPARE(rec.last(), S("请选择票据簿"));
        QVERIFY(areaControl<QListWidget>(w, "List2")->count() > 0);
        const QList<QListWidgetItem*> books = areaControl<QListWidget>(w, "List2")->findItems(invoiceBook, Qt::MatchExactly);
        QCOMPARE(books.size(), 1);
        areaControl<QListWidget>(w, "List2")->setCurrentItem(books.first());
        workArea(w)->List2_Click();
        workArea(w)->MSFlexGrid2_Click(red + 1, 9);
        QVERIFY(areaControl<QListWidget>(w, "List3")->count() > 1);
        areaControl<QListWidget>(w, "List3")->setCurrentRow(1);
        workArea(w)->List3_Click();
        QCOMPARE(areaControl<Grid>(w, "MSFlexGrid2")->TextMatrix(red + 1, 9), areaControl<QListWidget>(w, "List3")->item(1)->text());

        if (!shots.isEmpty())
            for (const QSize& size : {QSize(1024, 768), QSize(1920, 1080)}) {
                w.resize(size.width() - 20, size.height() - 110);
                QTest::qWait(50);
                w.grab().save(QStringLiteral("%1/internalexchange_%2.png").arg(shots).arg(size.width()));
            }

        const QString number = invoiceControl<QLineEdit>(w, "Text3")->text();
        const QList<internalexchange::ListedReceipt> listed = workArea(w)->rows;
        rec.clear();
        rec.answers << MsgAnswer::Yes;
        w.confirmClicked();
        QCOMPARE(rec.messages.size(), 1);
        QCOMPARE(workArea(w)->rows.size(), 0);
        Db& db = Db::shared();
        QCOMPARE(
            db.scalar(S("SELECT COUNT(*) FROM 票据 WHERE 对应调换票据入库单 = ? AND 对应调换票据编号 = ?"), {invoiceBook, number}).toInt(),
            3);

        // None is found again.
        internalexchange::SearchRequest all;
        all.department = S("0101");
        all.from = QDate::currentDate().addMonths(-2);
        all.to = QDate::currentDate();
        const QList<internalexchange::ReceiptKey> left = internalexchange::findReceipts(db, all);
        for (const internalexchange::ListedReceipt& r : listed)
            for (const internalexchange::ReceiptKey& k : left) QVERIFY(k.id != r.key.id);
    }

    // A search the panel cannot run says so in a plain box under the program's title and
    // changes nothing; each panel's close mark closes it as its "取消" does.
    void searchChecksAndCloseMarks()
    {
        MessageRecorder rec;
        frm内部凭证换税控发票处理 w;
        w.show();
        w.openSearchClicked();
        ui::control<QRadioButton>(searchPanel(w), S("Option1_3"))->setChecked(true);
        ui::control<QPushButton>(searchPanel(w), S("Command1"))->click();
        QCOMPARE(rec.messages.size(), 1);
        QCOMPARE(rec.last(), S("请输入车位产权人姓名"));
        QCOMPARE(rec.messages.last().title, Messages::appTitle());
        QCOMPARE(rec.messages.last().icon, MsgIcon::None);
        QVERIFY(searchPanel(w)->isVisible());

        w.pickPayerClicked();
        ui::control<QPushButton>(payerPicker(w), S("Image4"))->click();
        QVERIFY(!payerPicker(w)->isVisible());
        QVERIFY(searchPanel(w)->isVisible());
        w.pickPayerClicked();
        ui::control<QPushButton>(searchPanel(w), S("Image3"))->click();
        QVERIFY(!searchPanel(w)->isVisible());
        QVERIFY(!payerPicker(w)->isVisible());
    }

    // The new invoice is stored as its first receipt's office's, so its lines take that
    // office's rates, whatever 税率标准 showed: a receipt of the second mall, where the
    // management fee is taxed at 3 %, gives 3.09 of 106.00, not the first mall's 6.00. A
    // removal that leaves another first receipt prices the lines again at its office's.
    void theInvoiceTakesItsFirstReceiptsOfficesRates()
    {
        Db& db = Db::shared();
        db.execute(S("UPDATE 税控盘收费项目设置 SET 税率 = 3 WHERE 管理处 = '33' AND DH = '02'"));
        // Both malls of the exchanges' kind here, so that 税率标准 offers each.
        db.execute(S("UPDATE 设置管理处 SET 商用物业 = 3 WHERE GYD_DH = '33'"));
        const auto restoreKind = qScopeGuard([&] { db.execute(S("UPDATE 设置管理处 SET 商用物业 = 1 WHERE GYD_DH = '33'")); });
        db.execute(S("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('RT01', 'SJ')"));
        const QDateTime today(QDate::currentDate(), QTime(9, 0));
        for (const char* office : {"32", "33"}) {
            const QString number = S("000000") + S(office);
            const qint64 id = db.insert(S("INSERT INTO 票据 (入库单编号, 票据编号, 开票部门编号, 开票日期, 付款人, 金额, 收款方式, 管理处) "
                                          "VALUES ('RT01', ?, '0101', ?, '税率户', 106, '现金', ?)"),
                                        {number, dateTimeParam(today), S(office)}, S("ID"));
            db.execute(S("INSERT INTO 票据开票数据 (票据ID, 票据编号, 入库单编号, 项目, 摘要, 数量, 单价, 金额, 税率, 税额, 收费项目代号) "
                         "VALUES (?, ?, 'RT01', '物业管理费', ?, 1, 106, 106, 0.06, 6, '02')"),
                       {id, number, S("2024") + S(office)});
        }
        MessageRecorder rec;
        frm内部凭证换税控发票处理 w;
        QCOMPARE(invoiceControl<QComboBox>(w, "Combo6")->currentData().toString(), S("32"));
        auto* type = invoiceControl<QComboBox>(w, "Combo2");
        type->setCurrentIndex(type->findText(S("ZP"), Qt::MatchStartsWith));
        newInvoice(w)->typeChosen();
        w.openSearchClicked();
        ui::control<QRadioButton>(searchPanel(w), S("Option1_0"))->setChecked(true);
        ui::control<QLineEdit>(searchPanel(w), S("Text1_0"))->setText(S("税率户"));
        w.searchClicked();
        QCOMPARE(foundTree(w)->topLevelItemCount(), 2);
        const auto add = [&](const QString& number) {
            QTreeWidget* found = foundTree(w);
            QTreeWidgetItem* node = nullptr;
            for (int i = 0; i < found->topLevelItemCount(); ++i)
                if (found->topLevelItem(i)->text(0).startsWith(number)) node = found->topLevelItem(i);
            QVERIFY(node);
            workArea(w)->TreeView1_NodeClick(node);
            rec.answers << MsgAnswer::Yes;
            w.addToListClicked();
        };
        const auto taxes = [&] {
            QStringList out;
            for (const internalexchange::InvoiceLine& l : newInvoice(w)->lines()) out << l.rate.toString(2) + S("/") + l.tax.toString(2);
            return out;
        };

        add(S("00000033"));
        QCOMPARE(invoiceControl<QComboBox>(w, "Combo6")->currentData().toString(), S("33"));
        QCOMPARE(taxes(), QStringList{S("0.03/3.09")});
        QCOMPARE(invoiceControl<QLineEdit>(w, "Text7_6")->text(), S("3.09"));

        // A second receipt, of the first mall, merges into the line at the invoice's office's
        // rate: 212.00 at 3 %.
        add(S("00000032"));
        QCOMPARE(invoiceControl<QComboBox>(w, "Combo6")->currentData().toString(), S("33"));
        QCOMPARE(taxes(), QStringList{S("0.03/6.17")});

        // The first removed: the first mall's receipt is first now, and its rates apply.
        areaControl<Grid>(w, "MSFlexGrid2")->setRow(1);
        rec.answers << MsgAnswer::Yes;
        w.removeOneClicked();
        QCOMPARE(workArea(w)->rows.size(), 1);
        QCOMPARE(invoiceControl<QComboBox>(w, "Combo6")->currentData().toString(), S("32"));
        QCOMPARE(taxes(), QStringList{S("0.06/6.00")});
        QVERIFY2(rec.messages.isEmpty() || !rec.last().startsWith(S("未设置")), qPrintable(rec.last()));
    }
};

QTEST_MAIN(TestInternalExchangeScreen)
#include "tst_internalexchange_screen.moc"
