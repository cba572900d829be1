// The fit-out screen on the demo: the office's tree, a new registration made through
// the party panel, a registration loaded with its fee rows, fees typed on sheets chosen
// by hand or printed (the fixed form, the invoice-file window), a middle row deleted,
// the refund and its voucher window, the end of fit-out moving the node; screenshots
// of the fee grid and the refund panel.
#include <QtTest/QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>

#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/overlaypanel.h"
#include "common/session.h"
#include "common/text.h"
#include "collection/deskchoices.h"
#include "collection/frm票据打印.h"
#include "collection/invoicewindows.h"
#include "common/module.h"
#include "fitout/fitoutfeechoices.h"
#include "fitout/frm装修登记.h"
#include "receipts/receiptstore.h"
#include "support/demosession.h"
#include "support/findcontrol.h"
#include "support/testdb.h"
#include "vouchers/frm财务凭证打印.h"
#include "vouchers/vouchers_module.h"

namespace {

// The screen's commands, found by their control names: Command1 登记确定, Command3 装修结束处理,
// Command16 违章处理, Command17 新登记.
QPushButton* command(const frm装修登记& w, const char* name)
{
    return ui::control<QPushButton>(&w, QString::fromLatin1(name));
}

// A control by its control name under `owner` (the screen, or one of its panels).
template <class T>
T* in(const QObject* owner, const char* name)
{
    return ui::control<T>(owner, QString::fromLatin1(name));
}
// The screen's panels, found by their names.
FitoutTreePanel* treePanel(const QWidget& w)
{
    return in<FitoutTreePanel>(&w, "treePanel");
}
FitoutFeePanel* feePanel(const QWidget& w)
{
    return in<FitoutFeePanel>(&w, "feePanel");
}
FitoutPartyPanel* partyPanel(const QWidget& w)
{
    return in<FitoutPartyPanel>(&w, "Picture4");
}
FitoutEndPanel* endPanel(const QWidget& w)
{
    return in<FitoutEndPanel>(&w, "Picture5");
}
FitoutRefundPanel* refundPanel(const QWidget& w)
{
    return in<FitoutRefundPanel>(&w, "Picture2");
}
FitoutDocumentsPanel* documentsPanel(const QWidget& w)
{
    return in<FitoutDocumentsPanel>(&w, "Frame2");
}
// Text1(0..7): the registration's boxes.
QLineEdit* formBox(const QWidget& w, int i)
{
    return ui::control<QLineEdit>(&w, QStringLiteral("Text1_%1").arg(i));
}
Grid* feeGrid(const QWidget& w)
{
    return in<Grid>(feePanel(w), "MSFlexGrid1");
}

Db& db()
{
    return Db::shared();
}
void shoot(QWidget& w, const char* name)
{
    w.grab().save(QDir::temp().filePath(S("fitout_%1.png").arg(S(name))));
}

enum { kItemCol = 1, kQtyCol = 3, kAmountCol = 5, kTypeCol = 6, kPrintCol = 7, kSheetCol = 9 };

// Office 32's tree with the registration loaded from its node.
bool openRegistration(frm装修登记& w, qint64 id)
{
    in<QComboBox>(treePanel(w), "Combo1")->setCurrentIndex(in<QComboBox>(treePanel(w), "Combo1")->findText(S("32"), Qt::MatchStartsWith));
    w.officeChosen();
    QTreeWidgetItem* node = treePanel(w)->nodeOf(S("K%1").arg(id));
    if (!node) node = treePanel(w)->nodeOf(S("Y%1").arg(id));
    if (!node) return false;
    in<QTreeWidget>(treePanel(w), "TreeView1")->setCurrentItem(node);
    w.registrationClicked(node);
    return w.loadedId() == id;
}

void typeCell(frm装修登记& w, int row, int col, const QString& text)
{
    feePanel(w)->clickFeeCell(row, col);
    in<QLineEdit>(feePanel(w), "Text2")->setText(text);
    emit in<QLineEdit>(feePanel(w), "Text2")->textEdited(text);
}

int entryStartingWith(const QListWidget* list, const QString& start)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().startsWith(start)) return i;
    return -1;
}

// Fills the grid's last row: a listed fee item (item >= 0) or a typed name, the amount
// and the receipt type; then the sheet at `sheet` of the type's first book, or the
// print tick (sheet < 0). The row then holds what it needs to be saved.
void fillLastRow(frm装修登记& w, int item, const QString& typed, const QString& amount, const QString& type, int sheet)
{
    const int row = int(feePanel(w)->rows().size());
    if (item >= 0) {
        feePanel(w)->clickFeeCell(row, kItemCol);
        feePanel(w)->feeItemChosen(item);
    } else {
        typeCell(w, row, kItemCol, typed);
    }
    typeCell(w, row, kQtyCol, S("1"));
    typeCell(w, row, kAmountCol, amount);
    feePanel(w)->clickFeeCell(row, kTypeCol);
    feePanel(w)->receiptTypeChosen(entryStartingWith(in<QListWidget>(&w, "List2"), type + QLatin1Char(' ')));
    if (sheet >= 0) {
        feePanel(w)->bookChosen(0);
        feePanel(w)->sheetChosen(sheet); // on the last row: a new empty row follows
    } else {
        feePanel(w)->clickFeeCell(row, kPrintCol);
        feePanel(w)->addRowClicked();
    }
}

qint64 ownerRegistration()
{
    return db().scalar(S("SELECT MIN(ID) FROM 装修登记 WHERE 业主 = 1 AND 区域代号 = '32'")).toLongLong();
}

// The invoice-file window as a test wants it: prints each request on the next blank
// sheet of one book and keeps the requests.
class SheetHandingWindow : public collection::InvoiceFileWindow {
public:
    explicit SheetHandingWindow(QList<collection::InvoiceFileRequest>* seen) : m_seen(seen) {}
    collection::InvoiceFileResult print(const collection::InvoiceFileRequest& request, QWidget*) override
    {
        *m_seen << request;
        const QList<collection::BlankSheet> sheets = collection::blankSheets(Db::shared(), S("ZXF001"));
        if (sheets.isEmpty()) return {};
        return {S("ZXF001"), sheets.first().number, sheets.first().id};
    }

private:
    QList<collection::InvoiceFileRequest>* m_seen;
};
} // namespace

class TestFitOutScreen : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        QVERIFY(signInDemoManager());
    }
    void cleanupTestCase() { m_db.reset(); }

    // A registration in progress opens its documents for adding and deleting; a finished
    // one shows them only, and allows end of fit-out, violations and refunds alone.
    void loadingEnablesByState()
    {
        MessageRecorder rec;
        frm装修登记 w;
        in<QComboBox>(treePanel(w), "Combo1")->setCurrentIndex(in<QComboBox>(treePanel(w), "Combo1")->findText(S("32"), Qt::MatchStartsWith));
        w.officeChosen();
        QTreeWidgetItem* running = treePanel(w)->nodeOf(S("装修中"));
        QVERIFY(running && running->childCount() >= 1);
        const QString key = running->child(0)->data(0, Qt::UserRole).toString();
        w.registrationClicked(running->child(0));
        for (QPushButton* b : {command(w, "Command3"), command(w, "Command16"), in<QPushButton>(documentsPanel(w), "Command4"),
                               in<QPushButton>(documentsPanel(w), "Command5"), in<QPushButton>(feePanel(w), "Command9"), in<QPushButton>(feePanel(w), "Command10")})
            QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
        // The new fee row is marked, the marker centred in column 0.
        const int newRow = feeGrid(w)->Rows() - 1;
        QVERIFY(in<QLabel>(feePanel(w), "Picture1")->isVisibleTo(&w));
        QCOMPARE(feeGrid(w)->Col(), 0);
        const QRect cell = feeGrid(w)->visualRect(feeGrid(w)->model()->index(newRow, 0));
        QVERIFY(qAbs(in<QLabel>(feePanel(w), "Picture1")->geometry().center().x() - cell.center().x()) <= 1);
        QVERIFY(cell.contains(in<QLabel>(feePanel(w), "Picture1")->geometry().center()));

        const qint64 id = key.mid(1).toLongLong();
        db().execute(S("UPDATE 装修登记 SET 完工日期 = ? WHERE ID = ?"), {dateParam(QDate::currentDate()), id});
        w.officeChosen();
        QTreeWidgetItem* finished = treePanel(w)->nodeOf(S("J%1").arg(id));
        QVERIFY(finished);
        w.registrationClicked(finished);
        db().execute(S("UPDATE 装修登记 SET 完工日期 = NULL WHERE ID = ?"), {id});
        for (QPushButton* b : {command(w, "Command3"), command(w, "Command16"), in<QPushButton>(feePanel(w), "Command10")})
            QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
        for (QPushButton* b : {in<QPushButton>(documentsPanel(w), "Command4"), in<QPushButton>(documentsPanel(w), "Command5"), in<QPushButton>(feePanel(w), "Command9"),
                               command(w, "Command1"), in<QPushButton>(feePanel(w), "Command8"), in<QPushButton>(feePanel(w), "Command20")})
            QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
        QVERIFY(!in<QLabel>(feePanel(w), "Picture1")->isVisibleTo(&w)); // no new fee row, no marker
        emit in<QListWidget>(documentsPanel(w), "ListView1")->itemClicked(nullptr);
        QVERIFY(!in<QPushButton>(documentsPanel(w), "Command5")->isEnabled()); // a finished registration's documents are not deleted
    }

    // Enter in the unit price cell: the amount is the price times the quantity, each read
    // by its leading number; a price of 0 or no number leaves the amount as it was.
    void unitPriceEnterGivesTheAmount_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("amount");
        QTest::newRow("plain") << S("2") << S("400") << S("800.00");
        QTest::newRow("quantity with its unit") << S("2件") << S("400") << S("800.00");
        QTest::newRow("no quantity") << QString() << S("400") << S("0.00");
        QTest::newRow("price with its unit") << S("3") << S("12.5元") << S("37.50");
        QTest::newRow("price 0") << S("2") << S("0") << S("55");
        QTest::newRow("price no number") << S("2") << S("abc") << S("55");
    }
    void unitPriceEnterGivesTheAmount()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, price);
        QFETCH(QString, amount);
        MessageRecorder rec;
        frm装修登记 w;
        QVERIFY(openRegistration(w, ownerRegistration()));
        const int row = int(feePanel(w)->rows().size());
        typeCell(w, row, kAmountCol, S("55"));
        typeCell(w, row, kQtyCol, quantity);
        typeCell(w, row, 4, price);
        feePanel(w)->cellEntered();
        QCOMPARE(feeGrid(w)->TextMatrix(row, kAmountCol), amount);
        QCOMPARE(feePanel(w)->rows().last().amount, amount);
        QCOMPARE(feeGrid(w)->Col(), kAmountCol);
    }

    // Enter moves to the next column (the item's to the account code, which takes no
    // editor); "新增一行" reuses a last row without text, any typed cell makes it append;
    // a deletion numbers the rows below it.
    void feeGridMovesAddsAndNumbers()
    {
        MessageRecorder rec;
        frm装修登记 w;
        w.resize(1280, 800);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(openRegistration(w, ownerRegistration()));
        const int row = int(feePanel(w)->rows().size());
        typeCell(w, row, kItemCol, S("垃圾清运费"));
        QVERIFY(in<QPushButton>(&w, "Command7")->isVisibleTo(&w) && w.focusWidget() == in<QPushButton>(&w, "Command7"));
        feePanel(w)->cellEntered();
        QCOMPARE(feeGrid(w)->Col(), 2);
        QVERIFY(!in<QLineEdit>(feePanel(w), "Text2")->isVisibleTo(&w));
        feePanel(w)->deleteRowClicked(); // the last row emptied
        feePanel(w)->addRowClicked();
        QCOMPARE(feePanel(w)->rows().size(), row);
        typeCell(w, row, kQtyCol, S("1"));
        feePanel(w)->addRowClicked();
        QCOMPARE(feePanel(w)->rows().size(), row + 1);
        QCOMPARE(feeGrid(w)->Row(), row + 1);
        typeCell(w, row + 1, kQtyCol, S("2"));
        feePanel(w)->addRowClicked();
        QCOMPARE(feePanel(w)->rows().size(), row + 2);
        QCOMPARE(feeGrid(w)->TextMatrix(row + 1, 0), QString());
        feePanel(w)->clickFeeCell(row, kItemCol);
        feePanel(w)->deleteRowClicked();
        QCOMPARE(rec.last(), S("确认要删除第%1行收费数据？").arg(row));
        QCOMPARE(feePanel(w)->rows().size(), row + 1);
        QCOMPARE(feePanel(w)->rows()[row - 1].quantity, S("2"));
        QCOMPARE(feeGrid(w)->TextMatrix(row, 0), QString::number(row));
        QCOMPARE(feeGrid(w)->TextMatrix(row + 1, 0), QString::number(row + 1));
    }

    // The review right widens nothing here: the offices are those linked to
    // the user's department.
    void officesAreTheDepartmentsWhateverTheReviewRight()
    {
        MessageRecorder rec;
        AppContext::current().HasSpecialReview = true;
        db().execute(S("UPDATE 职能部门对应管理项目设置 SET 终止日期 = ? WHERE 职能部门编号 = '0101' AND 管理处代号 = '34'"),
                     {dateParam(QDate::currentDate())});
        frm装修登记 w;
        db().execute(S("UPDATE 职能部门对应管理项目设置 SET 终止日期 = NULL WHERE 职能部门编号 = '0101' AND 管理处代号 = '34'"));
        AppContext::current().HasSpecialReview = false;
        QVERIFY(in<QComboBox>(treePanel(w), "Combo1")->findText(S("32"), Qt::MatchStartsWith) >= 0);
        QCOMPARE(in<QComboBox>(treePanel(w), "Combo1")->findText(S("34"), Qt::MatchStartsWith), -1);
        QCOMPARE(in<QComboBox>(treePanel(w), "Combo1")->currentIndex(), -1);
    }

    // A ticked row of a plain receipt type shows the fixed receipt form with the row's
    // figures as plain numbers; the form hands nothing back, so nothing is written.
    void plainTypePrintWritesNothing()
    {
        MessageRecorder rec;
        frm装修登记 w;
        in<QComboBox>(treePanel(w), "Combo1")->setCurrentIndex(in<QComboBox>(treePanel(w), "Combo1")->findText(S("32"), Qt::MatchStartsWith));
        w.officeChosen();
        QTreeWidgetItem* running = treePanel(w)->nodeOf(S("装修中"));
        QVERIFY(running && running->childCount() >= 1);
        w.registrationClicked(running->child(0));
        const int before = db().scalar(S("SELECT COUNT(*) FROM 装修收款")).toInt();
        feePanel(w)->clickFeeCell(2, 1);
        feePanel(w)->feeItemChosen(1);
        in<QLineEdit>(feePanel(w), "Text2")->setText(S("2"));
        in<QLineEdit>(feePanel(w), "Text2")->textEdited(S("2"));
        feePanel(w)->clickFeeCell(2, 4);
        in<QLineEdit>(feePanel(w), "Text2")->setText(S("400"));
        in<QLineEdit>(feePanel(w), "Text2")->textEdited(S("400"));
        feePanel(w)->cellEntered();
        QCOMPARE(feeGrid(w)->TextMatrix(2, 5), S("800.00"));
        feePanel(w)->clickFeeCell(2, 6);
        const QList<QListWidgetItem*> types = in<QListWidget>(&w, "List2")->findItems(S("ZXSJ"), Qt::MatchStartsWith);
        QVERIFY(!types.isEmpty());
        feePanel(w)->receiptTypeChosen(in<QListWidget>(&w, "List2")->row(types.first()));
        feePanel(w)->clickFeeCell(2, 7);
        QVERIFY(feePanel(w)->rows()[1].ticked);
        QStringList shown;
        QTimer::singleShot(0, [&] {
            auto* form = dynamic_cast<frm票据打印*>(QApplication::activeModalWidget());
            if (!form) return;
            shown = QStringList{form->tag(),
                                ui::control<QLineEdit>(form, S("Text15"))->text(),
                                ui::control<QLineEdit>(form, S("Text1"))->text(),
                                ui::control<QLineEdit>(form, S("Text2"))->text(),
                                ui::control<QLineEdit>(form, S("Text3"))->text(),
                                ui::control<QLineEdit>(form, S("Text4"))->text()};
            form->reject();
        });
        feePanel(w)->printSaveClicked();
        QCOMPARE(shown, (QStringList{S("装修登记"), formBox(w, 5)->text(), S("装修管理费"), S("400"), S("2"), S("800")}));
        QVERIFY(feePanel(w)->rows()[1].isNew());
        QCOMPARE(db().scalar(S("SELECT COUNT(*) FROM 装修收款")).toInt(), before);
    }

    // "新登记": the panel lists the office's tenants, a unit ticked composes the address;
    // the save is refused while the panel is open and with a field missing, then stores
    // the registration with its unit marked and opens its fee grid.
    void newRegistrationThroughPanel()
    {
        MessageRecorder rec;
        frm装修登记 w;
        w.resize(1024, 700);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        in<QComboBox>(treePanel(w), "Combo1")->setCurrentIndex(in<QComboBox>(treePanel(w), "Combo1")->findText(S("32"), Qt::MatchStartsWith));
        w.officeChosen();
        QVERIFY(command(w, "Command17")->isEnabled());
        w.newRegistrationClicked();
        QCOMPARE(command(w, "Command17")->text(), S("取消登记"));
        QVERIFY(partyPanel(w)->isVisible());
        QVERIFY(in<Grid>(partyPanel(w), "MSFlexGrid2")->Rows() > 1);
        partyPanel(w)->partyClicked(1);
        const QString name = in<Grid>(partyPanel(w), "MSFlexGrid2")->TextMatrix(1, 2);
        QCOMPARE(in<QLineEdit>(partyPanel(w), "Text7_0")->text(), name);
        QVERIFY(in<Grid>(partyPanel(w), "MSFlexGrid3")->Rows() > 1);
        // The chosen party's whole row is highlighted.
        const QList<QTableWidgetSelectionRange> chosen = in<Grid>(partyPanel(w), "MSFlexGrid2")->selectedRanges();
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.first().topRow(), 1);
        QCOMPARE(chosen.first().leftColumn(), 0);
        QCOMPARE(chosen.first().rightColumn(), in<Grid>(partyPanel(w), "MSFlexGrid2")->Cols() - 1);
        // No unit ticked yet: a plain box, the panel stays open.
        partyPanel(w)->confirmClicked();
        QCOMPARE(rec.last(), S("请选择客户和装修的单元"));
        QCOMPARE(rec.messages.last().icon, MsgIcon::None);
        QVERIFY(partyPanel(w)->isVisible());
        partyPanel(w)->unitClicked(1);
        const QString address = S("[") + in<Grid>(partyPanel(w), "MSFlexGrid3")->TextMatrix(1, 2) + QLatin1Char(' ') + in<Grid>(partyPanel(w), "MSFlexGrid3")->TextMatrix(1, 3) + S("]");
        QCOMPARE(in<QLineEdit>(partyPanel(w), "Text7_1")->text(), address);
        w.registerClicked();
        QCOMPARE(rec.last(), S("请选择客户和装修的单元"));
        partyPanel(w)->confirmClicked();
        QVERIFY(!partyPanel(w)->isVisible());
        QCOMPARE(formBox(w, 1)->text(), address);
        QCOMPARE(formBox(w, 2)->text(), name);
        const int before = db().scalar(S("SELECT COUNT(*) FROM 装修登记")).toInt();
        formBox(w, 5)->setText(S("安居装饰"));
        formBox(w, 6)->setText(S("孙亮"));
        formBox(w, 7)->setText(S("13500005555"));
        w.registerClicked();
        QCOMPARE(rec.last(), S("请输入业主的联系方式"));
        QCOMPARE(rec.messages.last().icon, MsgIcon::None);
        QCOMPARE(w.loadedId(), 0);
        formBox(w, 3)->setText(S("13400006666"));
        w.registerClicked();
        QVERIFY2(w.loadedId() != 0, qPrintable(rec.last()));
        QCOMPARE(db().scalar(S("SELECT COUNT(*) FROM 装修登记")).toInt(), before + 1);
        QCOMPARE(db().scalar(S("SELECT 地址 FROM 装修登记 WHERE ID = ?"), {w.loadedId()}).toString(), address);
        const qint64 unit = in<Grid>(partyPanel(w), "MSFlexGrid3")->TextMatrix(1, 4).toLongLong();
        QCOMPARE(db().scalar(S("SELECT 单元ID FROM 装修登记单元 WHERE 登记ID = ?"), {w.loadedId()}).toLongLong(), unit);
        QCOMPARE(toDate(db().scalar(S("SELECT 装修日期 FROM 室表 WHERE S_ID = ?"), {unit})), QDate::currentDate());
        QTreeWidgetItem* node = treePanel(w)->nodeOf(S("K%1").arg(w.loadedId()));
        QVERIFY(node && node->parent() == treePanel(w)->nodeOf(S("装修中")));
        QVERIFY(in<QPushButton>(feePanel(w), "Command9")->isEnabled() && !command(w, "Command1")->isEnabled());
        QCOMPARE(feePanel(w)->rows().size(), 1);
        // The first fee row is current and marked, no cell open; documents wait for the
        // registration to be loaded.
        QCOMPARE(feeGrid(w)->Row(), 1);
        QVERIFY(in<QLabel>(feePanel(w), "Picture1")->isVisibleTo(&w));
        QVERIFY(!in<QLineEdit>(feePanel(w), "Text2")->isVisibleTo(&w));
        QVERIFY(!in<QPushButton>(documentsPanel(w), "Command4")->isEnabled() && !in<QPushButton>(feePanel(w), "Command10")->isEnabled());
        QVERIFY(command(w, "Command16")->isEnabled() && command(w, "Command3")->isEnabled());
    }

    // Deleting a new row between two others: each remaining row keeps its own fee item
    // code, sheet, tick and type, and the save stores them so (a typed item name
    // without a code).
    void deletingMiddleRowKeepsEachRowsRecord()
    {
        MessageRecorder rec;
        frm装修登记 w;
        const qint64 id = ownerRegistration();
        QVERIFY2(id != 0, "the demo has an owner's registration");
        QVERIFY(openRegistration(w, id));
        const int first = int(feePanel(w)->rows().size()); // the empty new row
        fillLastRow(w, 0, QString(), S("2000"), S("ZXSJ"), 0);
        fillLastRow(w, 1, QString(), S("300"), S("SKP"), -1);
        fillLastRow(w, -1, S("垃圾清运费"), S("150"), S("ZXSJ"), 1);
        QCOMPARE(feePanel(w)->rows().size(), first + 3);
        const fitout::FeeRow a = feePanel(w)->rows()[first - 1], c = feePanel(w)->rows()[first + 1];
        QCOMPARE(a.itemCode, S("81"));
        QVERIFY(feePanel(w)->rows()[first].ticked && feePanel(w)->rows()[first].taxControl);
        QVERIFY(c.itemCode.isEmpty() && c.sheetId != 0 && c.sheetId != a.sheetId);

        feePanel(w)->clickFeeCell(first + 1, kItemCol);
        QVERIFY(in<QPushButton>(feePanel(w), "Command8")->isEnabled());
        rec.answers << MsgAnswer::No;
        feePanel(w)->deleteRowClicked();
        QCOMPARE(feePanel(w)->rows().size(), first + 3);
        feePanel(w)->deleteRowClicked();
        QCOMPARE(rec.last(), S("确认要删除第%1行收费数据？").arg(first + 1));
        QCOMPARE(feePanel(w)->rows().size(), first + 2);
        const fitout::FeeRow& kept = feePanel(w)->rows()[first];
        QCOMPARE(kept.item, S("垃圾清运费"));
        QCOMPARE(kept.sheetId, c.sheetId);
        QVERIFY(kept.itemCode.isEmpty() && !kept.ticked && !kept.taxControl);
        QCOMPARE(feePanel(w)->rows()[first - 1].sheetId, a.sheetId);
        QCOMPARE(feePanel(w)->rows()[first - 1].itemCode, S("81"));
        QCOMPARE(feeGrid(w)->TextMatrix(first + 1, kSheetCol), c.number);

        // No ticked row is left: saved without a window, each row on its own sheet.
        feePanel(w)->printSaveClicked();
        QVERIFY2(feePanel(w)->rows()[first].id != 0, qPrintable(rec.last()));
        QSqlQuery q = db().exec(S("SELECT 收费项目代号, 票据编号, 票据打印 FROM 装修收款 WHERE 装修ID = ? ORDER BY ID"), {id});
        QStringList stored;
        while (q.next()) stored << q.value(0).toString() + QLatin1Char('/') + q.value(1).toString() + QLatin1Char('/') + q.value(2).toString();
        QCOMPARE(stored, (QStringList{S("81/") + a.number + S("/0"), S("/") + c.number + S("/0")}));
    }

    // Ticked rows of a tax-control type go through the invoice-file window as one
    // sheet ("装修登记", the contractor as buyer); its hand-back is booked with the
    // lines and the rows stored as printed, beside a row on a sheet chosen by hand.
    void taxControlGroupThroughInvoiceFileWindow()
    {
        db().execute(S("INSERT INTO 票据入库单 (入库单编号, 票据类型编号, 入库时间) VALUES ('ZXF001', 'SKP', ?)"), {dateParam(QDate::currentDate())});
        receipts::addSheets(db(), {QVariantList{S("ZXF001"), S("F0000001")}, QVariantList{S("ZXF001"), S("F0000002")}});
        QList<collection::InvoiceFileRequest> seen;
        collection::installInvoiceFileWindow([&seen] { return std::make_unique<SheetHandingWindow>(&seen); });
        MessageRecorder rec;
        frm装修登记 w;
        const qint64 id = ownerRegistration();
        QVERIFY(openRegistration(w, id));
        const int first = int(feePanel(w)->rows().size());
        fillLastRow(w, 1, QString(), S("300"), S("SKP"), -1);
        fillLastRow(w, 0, QString(), S("1000"), S("SKP"), -1);
        fillLastRow(w, 1, QString(), S("120"), S("ZXSJ"), 0);
        const QString handChosen = feePanel(w)->rows()[first + 1].number;
        feePanel(w)->printSaveClicked();
        collection::installInvoiceFileWindow({});
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].source, S("装修登记"));
        QCOMPARE(seen[0].lines.size(), 2);
        QCOMPARE(seen[0].lines[1].amount, S("1000"));
        QCOMPARE(seen[0].buyer.value(0), formBox(w, 5)->text());
        for (int i : {first - 1, first}) {
            const fitout::FeeRow& f = feePanel(w)->rows()[i];
            QVERIFY2(f.id != 0, qPrintable(rec.last()));
            QCOMPARE(f.book, S("ZXF001"));
            QCOMPARE(f.number, S("F0000001"));
            QVERIFY(f.printed);
        }
        QCOMPARE(feePanel(w)->rows()[first + 1].number, handChosen);
        QVERIFY(!feePanel(w)->rows()[first + 1].printed && feePanel(w)->rows()[first + 1].id != 0);
        QCOMPARE(db().scalar(S("SELECT COUNT(*) FROM 装修收款 WHERE 装修ID = ? AND 票据入库单编号 = 'ZXF001' AND 票据打印 = 1"), {id}).toInt(), 2);
        QCOMPARE(Decimal::fromVariant(db().scalar(S("SELECT 金额 FROM 票据 WHERE 入库单编号 = 'ZXF001' AND 票据编号 = 'F0000001'"))),
                 Decimal::fromText(S("1300")));
        QCOMPARE(db().scalar(S("SELECT COUNT(*) FROM 票据开票数据 WHERE 入库单编号 = 'ZXF001' AND 票据编号 = 'F0000001'")).toInt(), 2);
    }

    void feeOnSheetRefundAndEnd()
    {
        MessageRecorder rec;
        frm装修登记 w;
        w.resize(1280, 800);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const int office = in<QComboBox>(treePanel(w), "Combo1")->findText(S("32"), Qt::MatchStartsWith);
        QVERIFY(office >= 0);
        in<QComboBox>(treePanel(w), "Combo1")->setCurrentIndex(office);
        w.officeChosen();
        QTreeWidgetItem* running = treePanel(w)->nodeOf(S("装修中"));
        QVERIFY(running && running->childCount() >= 1);
        QTreeWidgetItem* node = running->child(0);
        in<QTreeWidget>(treePanel(w), "TreeView1")->setCurrentItem(node);
        w.registrationClicked(node);
        QVERIFY(w.loadedId() != 0);
        QCOMPARE(feePanel(w)->rows().size(), 2); // the demo deposit and the new row
        QCOMPARE(feeGrid(w)->TextMatrix(1, 5), S("5000.00"));

        // A fee on a sheet chosen by hand.
        feePanel(w)->clickFeeCell(2, 1);
        feePanel(w)->feeItemChosen(1); // 装修管理费
        QCOMPARE(feeGrid(w)->TextMatrix(2, 2), S("510102"));
        in<QLineEdit>(feePanel(w), "Text2")->setText(S("1"));
        in<QLineEdit>(feePanel(w), "Text2")->textEdited(S("1"));
        feePanel(w)->clickFeeCell(2, 4);
        in<QLineEdit>(feePanel(w), "Text2")->setText(S("800"));
        in<QLineEdit>(feePanel(w), "Text2")->textEdited(S("800"));
        feePanel(w)->cellEntered();
        QCOMPARE(feeGrid(w)->TextMatrix(2, 5), S("800.00"));
        feePanel(w)->clickFeeCell(2, 6);
        const int type = [&] {
            for (int i = 0; i < in<QListWidget>(&w, "List2")->count(); ++i)
                if (in<QListWidget>(&w, "List2")->item(i)->text().startsWith(S("ZXSJ"))) return i;
            return -1;
        }();
        QVERIFY(type >= 0);
        feePanel(w)->receiptTypeChosen(type);
        QVERIFY(in<QListWidget>(&w, "List3")->count() >= 1);
        feePanel(w)->bookChosen(0);
        QVERIFY(in<QListWidget>(&w, "List4")->count() >= 1);
        feePanel(w)->sheetChosen(0);
        QCOMPARE(feePanel(w)->rows().size(), 3);
        // The new last row is offered the sheet row 2 holds: rows on one sheet share its receipt.
        feePanel(w)->clickFeeCell(3, 6);
        feePanel(w)->receiptTypeChosen(type);
        feePanel(w)->bookChosen(0);
        QVERIFY(!in<QListWidget>(&w, "List4")->findItems(feePanel(w)->rows()[1].number, Qt::MatchExactly).isEmpty());
        feePanel(w)->deleteRowClicked(); // the last row emptied again
        QVERIFY(feePanel(w)->rows()[2].book.isEmpty());
        shoot(w, "feegrid");
        feePanel(w)->printSaveClicked();
        QVERIFY2(feePanel(w)->rows()[1].id != 0, qPrintable(rec.last()));
        QCOMPARE(db().scalar(S("SELECT COUNT(*) FROM 装修收款 WHERE 装修ID = ?"), {w.loadedId()}).toInt(), 2);

        // Refund part of the deposit.
        feePanel(w)->clickFeeCell(1, 1);
        QVERIFY(in<QPushButton>(feePanel(w), "Command10")->isEnabled());
        // A saved row is selected whole and opens no editor.
        QCOMPARE(feeGrid(w)->Col(), 0);
        QCOMPARE(feeGrid(w)->ColSel(), 11);
        QVERIFY(!in<QLineEdit>(feePanel(w), "Text2")->isVisibleTo(&w));
        feePanel(w)->refundClicked();
        QVERIFY(refundPanel(w)->isVisible());
        QCOMPARE(in<QLineEdit>(refundPanel(w), "Text3_0")->text(), S("退装修押金"));
        QCOMPARE(in<QLineEdit>(refundPanel(w), "Text3_2")->text(), S("其他应付款"));
        in<QLineEdit>(refundPanel(w), "Text3_3")->setText(S("6000"));
        refundPanel(w)->saveClicked();
        QCOMPARE(rec.last(), S("所退金额不能大于收款金额，请核对"));
        in<QLineEdit>(refundPanel(w), "Text3_3")->setText(S("3000"));
        refundPanel(w)->saveClicked();
        QVERIFY(in<QLabel>(refundPanel(w), "Label1_19")->text().startsWith(S("TK-")));
        QVERIFY(in<QPushButton>(refundPanel(w), "Command15")->isEnabled() && !in<QPushButton>(refundPanel(w), "Command6")->isEnabled());
        shoot(w, "refund");
        // "凭证打印": the payment voucher window of the refund's claim.
        ScreenRegistry screens;
        vouchersModule().screens(screens);
        ScreenRegistry::setProgram(&screens);
        QString opened;
        QList<qint64> claims;
        int sheets = 0;
        QTimer::singleShot(0, [&] {
            auto* v = dynamic_cast<frm财务凭证打印*>(QApplication::activeModalWidget());
            if (!v) return;
            if (v->sheetCount() == 0) v->Form_Activate();
            opened = v->objectName();
            claims = v->claimIds();
            sheets = v->sheetCount();
            v->cancelClicked();
        });
        refundPanel(w)->printClicked();
        ScreenRegistry::setProgram(nullptr);
        QCOMPARE(opened, S("frm财务凭证打印"));
        const qint64 claim = db().scalar(S("SELECT 报销单ID FROM 报销单表 WHERE 凭证编号 = ?"), {in<QLabel>(refundPanel(w), "Label1_19")->text()}).toLongLong();
        QCOMPARE(claims, QList<qint64>{claim});
        QCOMPARE(sheets, 1);
        refundPanel(w)->close();
        feePanel(w)->clickFeeCell(1, 1);
        QVERIFY(!in<QPushButton>(feePanel(w), "Command10")->isEnabled());

        // End both units: the registration moves under "装修结束" with its finished key.
        w.endFitoutClicked();
        QCOMPARE(in<Grid>(endPanel(w), "MSFlexGrid4")->DisplayAlignment(0, 1), Qt::AlignCenter);
        in<QCheckBox>(endPanel(w), "Check3")->setChecked(true);
        endPanel(w)->tickAllClicked();
        endPanel(w)->endUnitsClicked();
        QVERIFY(treePanel(w)->nodeOf(S("J%1").arg(w.loadedId())));
        QVERIFY(!in<QPushButton>(documentsPanel(w), "Command4")->isEnabled() && !in<QPushButton>(feePanel(w), "Command9")->isEnabled());
        QVERIFY(db().scalar(S("SELECT 完工日期 FROM 装修登记 WHERE ID = ?"), {w.loadedId()}).isValid());
    }
};

QTEST_MAIN(TestFitOutScreen)
#include "tst_fitoutscreen.moc"
