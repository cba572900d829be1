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
    w.treePanel()->officeBox->setCurrentIndex(w.treePanel()->officeBox->findText(S("32"), Qt::MatchStartsWith));
    w.officeChosen();
    QTreeWidgetItem* node = w.treePanel()->nodeOf(S("K%1").arg(id));
    if (!node) node = w.treePanel()->nodeOf(S("Y%1").arg(id));
    if (!node) return false;
    w.treePanel()->tree->setCurrentItem(node);
    w.registrationClicked(node);
    return w.loadedId() == id;
}

void typeCell(frm装修登记& w, int row, int col, const QString& text)
{
    w.feePanel()->clickFeeCell(row, col);
    w.feePanel()->cellEditor->setText(text);
    emit w.feePanel()->cellEditor->textEdited(text);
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
    const int row = int(w.feePanel()->rows().size());
    if (item >= 0) {
        w.feePanel()->clickFeeCell(row, kItemCol);
        w.feePanel()->feeItemChosen(item);
    } else {
        typeCell(w, row, kItemCol, typed);
    }
    typeCell(w, row, kQtyCol, S("1"));
    typeCell(w, row, kAmountCol, amount);
    w.feePanel()->clickFeeCell(row, kTypeCol);
    w.feePanel()->receiptTypeChosen(entryStartingWith(w.feePanel()->choices().typeList, type + QLatin1Char(' ')));
    if (sheet >= 0) {
        w.feePanel()->bookChosen(0);
        w.feePanel()->sheetChosen(sheet); // on the last row: a new empty row follows
    } else {
        w.feePanel()->clickFeeCell(row, kPrintCol);
        w.feePanel()->addRowClicked();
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
        w.treePanel()->officeBox->setCurrentIndex(w.treePanel()->officeBox->findText(S("32"), Qt::MatchStartsWith));
        w.officeChosen();
        QTreeWidgetItem* running = w.treePanel()->nodeOf(S("装修中"));
        QVERIFY(running && running->childCount() >= 1);
        const QString key = running->child(0)->data(0, Qt::UserRole).toString();
        w.registrationClicked(running->child(0));
        for (QPushButton* b : {w.m_endFitout, w.m_violations, w.documentsPanel()->addButton, w.documentsPanel()->removeButton, w.feePanel()->printSave, w.feePanel()->refund}) QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
        // The new fee row is marked, the marker centred in column 0.
        const int newRow = w.feePanel()->feeGrid->Rows() - 1;
        QVERIFY(w.feePanel()->rowMarker->isVisibleTo(&w));
        QCOMPARE(w.feePanel()->feeGrid->Col(), 0);
        const QRect cell = w.feePanel()->feeGrid->visualRect(w.feePanel()->feeGrid->model()->index(newRow, 0));
        QVERIFY(qAbs(w.feePanel()->rowMarker->geometry().center().x() - cell.center().x()) <= 1);
        QVERIFY(cell.contains(w.feePanel()->rowMarker->geometry().center()));

        const qint64 id = key.mid(1).toLongLong();
        db().execute(S("UPDATE 装修登记 SET 完工日期 = ? WHERE ID = ?"), {dateParam(QDate::currentDate()), id});
        w.officeChosen();
        QTreeWidgetItem* finished = w.treePanel()->nodeOf(S("J%1").arg(id));
        QVERIFY(finished);
        w.registrationClicked(finished);
        db().execute(S("UPDATE 装修登记 SET 完工日期 = NULL WHERE ID = ?"), {id});
        for (QPushButton* b : {w.m_endFitout, w.m_violations, w.feePanel()->refund}) QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
        for (QPushButton* b : {w.documentsPanel()->addButton, w.documentsPanel()->removeButton, w.feePanel()->printSave, w.m_register, w.feePanel()->deleteRow, w.feePanel()->addRow})
            QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
        QVERIFY(!w.feePanel()->rowMarker->isVisibleTo(&w)); // no new fee row, no marker
        emit w.documentsPanel()->list->itemClicked(nullptr);
        QVERIFY(!w.documentsPanel()->removeButton->isEnabled()); // a finished registration's documents are not deleted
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
        const int row = int(w.feePanel()->rows().size());
        typeCell(w, row, kAmountCol, S("55"));
        typeCell(w, row, kQtyCol, quantity);
        typeCell(w, row, 4, price);
        w.feePanel()->cellEntered();
        QCOMPARE(w.feePanel()->feeGrid->TextMatrix(row, kAmountCol), amount);
        QCOMPARE(w.feePanel()->rows().last().amount, amount);
        QCOMPARE(w.feePanel()->feeGrid->Col(), kAmountCol);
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
        const int row = int(w.feePanel()->rows().size());
        typeCell(w, row, kItemCol, S("垃圾清运费"));
        QVERIFY(w.feePanel()->choices().itemArrow->isVisibleTo(&w) && w.focusWidget() == w.feePanel()->choices().itemArrow);
        w.feePanel()->cellEntered();
        QCOMPARE(w.feePanel()->feeGrid->Col(), 2);
        QVERIFY(!w.feePanel()->cellEditor->isVisibleTo(&w));
        w.feePanel()->deleteRowClicked(); // the last row emptied
        w.feePanel()->addRowClicked();
        QCOMPARE(w.feePanel()->rows().size(), row);
        typeCell(w, row, kQtyCol, S("1"));
        w.feePanel()->addRowClicked();
        QCOMPARE(w.feePanel()->rows().size(), row + 1);
        QCOMPARE(w.feePanel()->feeGrid->Row(), row + 1);
        typeCell(w, row + 1, kQtyCol, S("2"));
        w.feePanel()->addRowClicked();
        QCOMPARE(w.feePanel()->rows().size(), row + 2);
        QCOMPARE(w.feePanel()->feeGrid->TextMatrix(row + 1, 0), QString());
        w.feePanel()->clickFeeCell(row, kItemCol);
        w.feePanel()->deleteRowClicked();
        QCOMPARE(rec.last(), S("确认要删除第%1行收费数据？").arg(row));
        QCOMPARE(w.feePanel()->rows().size(), row + 1);
        QCOMPARE(w.feePanel()->rows()[row - 1].quantity, S("2"));
        QCOMPARE(w.feePanel()->feeGrid->TextMatrix(row, 0), QString::number(row));
        QCOMPARE(w.feePanel()->feeGrid->TextMatrix(row + 1, 0), QString::number(row + 1));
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
        QVERIFY(w.treePanel()->officeBox->findText(S("32"), Qt::MatchStartsWith) >= 0);
        QCOMPARE(w.treePanel()->officeBox->findText(S("34"), Qt::MatchStartsWith), -1);
        QCOMPARE(w.treePanel()->officeBox->currentIndex(), -1);
    }

    // A ticked row of a plain receipt type shows the fixed receipt form with the row's
    // figures as plain numbers; the form hands nothing back, so nothing is written.
    void plainTypePrintWritesNothing()
    {
        MessageRecorder rec;
        frm装修登记 w;
        w.treePanel()->officeBox->setCurrentIndex(w.treePanel()->officeBox->findText(S("32"), Qt::MatchStartsWith));
        w.officeChosen();
        QTreeWidgetItem* running = w.treePanel()->nodeOf(S("装修中"));
        QVERIFY(running && running->childCount() >= 1);
        w.registrationClicked(running->child(0));
        const int before = db().scalar(S("SELECT COUNT(*) FROM 装修收款")).toInt();
        w.feePanel()->clickFeeCell(2, 1);
        w.feePanel()->feeItemChosen(1);
        w.feePanel()->cellEditor->setText(S("2"));
        w.feePanel()->cellEditor->textEdited(S("2"));
        w.feePanel()->clickFeeCell(2, 4);
        w.feePanel()->cellEditor->setText(S("400"));
        w.feePanel()->cellEditor->textEdited(S("400"));
        w.feePanel()->cellEntered();
        QCOMPARE(w.feePanel()->feeGrid->TextMatrix(2, 5), S("800.00"));
        w.feePanel()->clickFeeCell(2, 6);
        const QList<QListWidgetItem*> types = w.feePanel()->choices().typeList->findItems(S("ZXSJ"), Qt::MatchStartsWith);
        QVERIFY(!types.isEmpty());
        w.feePanel()->receiptTypeChosen(w.feePanel()->choices().typeList->row(types.first()));
        w.feePanel()->clickFeeCell(2, 7);
        QVERIFY(w.feePanel()->rows()[1].ticked);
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
        w.feePanel()->printSaveClicked();
        QCOMPARE(shown, (QStringList{S("装修登记"), w.registrationForm()->boxes[5]->text(), S("装修管理费"), S("400"), S("2"), S("800")}));
        QVERIFY(w.feePanel()->rows()[1].isNew());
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
        w.treePanel()->officeBox->setCurrentIndex(w.treePanel()->officeBox->findText(S("32"), Qt::MatchStartsWith));
        w.officeChosen();
        QVERIFY(w.m_newRegistration->isEnabled());
        w.newRegistrationClicked();
        QCOMPARE(w.m_newRegistration->text(), S("取消登记"));
        QVERIFY(w.partyPanel()->isVisible());
        QVERIFY(w.partyPanel()->partyGrid->Rows() > 1);
        w.partyPanel()->partyClicked(1);
        const QString name = w.partyPanel()->partyGrid->TextMatrix(1, 2);
        QCOMPARE(w.partyPanel()->chosenBoxes[0]->text(), name);
        QVERIFY(w.partyPanel()->unitGrid->Rows() > 1);
        // The chosen party's whole row is highlighted.
        const QList<QTableWidgetSelectionRange> chosen = w.partyPanel()->partyGrid->selectedRanges();
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.first().topRow(), 1);
        QCOMPARE(chosen.first().leftColumn(), 0);
        QCOMPARE(chosen.first().rightColumn(), w.partyPanel()->partyGrid->Cols() - 1);
        // No unit ticked yet: a plain box, the panel stays open.
        w.partyPanel()->confirmClicked();
        QCOMPARE(rec.last(), S("请选择客户和装修的单元"));
        QCOMPARE(rec.messages.last().icon, MsgIcon::None);
        QVERIFY(w.partyPanel()->isVisible());
        w.partyPanel()->unitClicked(1);
        const QString address = S("[") + w.partyPanel()->unitGrid->TextMatrix(1, 2) + QLatin1Char(' ') + w.partyPanel()->unitGrid->TextMatrix(1, 3) + S("]");
        QCOMPARE(w.partyPanel()->chosenBoxes[1]->text(), address);
        w.registerClicked();
        QCOMPARE(rec.last(), S("请选择客户和装修的单元"));
        w.partyPanel()->confirmClicked();
        QVERIFY(!w.partyPanel()->isVisible());
        QCOMPARE(w.registrationForm()->boxes[1]->text(), address);
        QCOMPARE(w.registrationForm()->boxes[2]->text(), name);
        const int before = db().scalar(S("SELECT COUNT(*) FROM 装修登记")).toInt();
        w.registrationForm()->boxes[5]->setText(S("安居装饰"));
        w.registrationForm()->boxes[6]->setText(S("孙亮"));
        w.registrationForm()->boxes[7]->setText(S("13500005555"));
        w.registerClicked();
        QCOMPARE(rec.last(), S("请输入业主的联系方式"));
        QCOMPARE(rec.messages.last().icon, MsgIcon::None);
        QCOMPARE(w.loadedId(), 0);
        w.registrationForm()->boxes[3]->setText(S("13400006666"));
        w.registerClicked();
        QVERIFY2(w.loadedId() != 0, qPrintable(rec.last()));
        QCOMPARE(db().scalar(S("SELECT COUNT(*) FROM 装修登记")).toInt(), before + 1);
        QCOMPARE(db().scalar(S("SELECT 地址 FROM 装修登记 WHERE ID = ?"), {w.loadedId()}).toString(), address);
        const qint64 unit = w.partyPanel()->unitGrid->TextMatrix(1, 4).toLongLong();
        QCOMPARE(db().scalar(S("SELECT 单元ID FROM 装修登记单元 WHERE 登记ID = ?"), {w.loadedId()}).toLongLong(), unit);
        QCOMPARE(toDate(db().scalar(S("SELECT 装修日期 FROM 室表 WHERE S_ID = ?"), {unit})), QDate::currentDate());
        QTreeWidgetItem* node = w.treePanel()->nodeOf(S("K%1").arg(w.loadedId()));
        QVERIFY(node && node->parent() == w.treePanel()->nodeOf(S("装修中")));
        QVERIFY(w.feePanel()->printSave->isEnabled() && !w.m_register->isEnabled());
        QCOMPARE(w.feePanel()->rows().size(), 1);
        // The first fee row is current and marked, no cell open; documents wait for the
        // registration to be loaded.
        QCOMPARE(w.feePanel()->feeGrid->Row(), 1);
        QVERIFY(w.feePanel()->rowMarker->isVisibleTo(&w));
        QVERIFY(!w.feePanel()->cellEditor->isVisibleTo(&w));
        QVERIFY(!w.documentsPanel()->addButton->isEnabled() && !w.feePanel()->refund->isEnabled());
        QVERIFY(w.m_violations->isEnabled() && w.m_endFitout->isEnabled());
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
        const int first = int(w.feePanel()->rows().size()); // the empty new row
        fillLastRow(w, 0, QString(), S("2000"), S("ZXSJ"), 0);
        fillLastRow(w, 1, QString(), S("300"), S("SKP"), -1);
        fillLastRow(w, -1, S("垃圾清运费"), S("150"), S("ZXSJ"), 1);
        QCOMPARE(w.feePanel()->rows().size(), first + 3);
        const fitout::FeeRow a = w.feePanel()->rows()[first - 1], c = w.feePanel()->rows()[first + 1];
        QCOMPARE(a.itemCode, S("81"));
        QVERIFY(w.feePanel()->rows()[first].ticked && w.feePanel()->rows()[first].taxControl);
        QVERIFY(c.itemCode.isEmpty() && c.sheetId != 0 && c.sheetId != a.sheetId);

        w.feePanel()->clickFeeCell(first + 1, kItemCol);
        QVERIFY(w.feePanel()->deleteRow->isEnabled());
        rec.answers << MsgAnswer::No;
        w.feePanel()->deleteRowClicked();
        QCOMPARE(w.feePanel()->rows().size(), first + 3);
        w.feePanel()->deleteRowClicked();
        QCOMPARE(rec.last(), S("确认要删除第%1行收费数据？").arg(first + 1));
        QCOMPARE(w.feePanel()->rows().size(), first + 2);
        const fitout::FeeRow& kept = w.feePanel()->rows()[first];
        QCOMPARE(kept.item, S("垃圾清运费"));
        QCOMPARE(kept.sheetId, c.sheetId);
        QVERIFY(kept.itemCode.isEmpty() && !kept.ticked && !kept.taxControl);
        QCOMPARE(w.feePanel()->rows()[first - 1].sheetId, a.sheetId);
        QCOMPARE(w.feePanel()->rows()[first - 1].itemCode, S("81"));
        QCOMPARE(w.feePanel()->feeGrid->TextMatrix(first + 1, kSheetCol), c.number);

        // No ticked row is left: saved without a window, each row on its own sheet.
        w.feePanel()->printSaveClicked();
        QVERIFY2(w.feePanel()->rows()[first].id != 0, qPrintable(rec.last()));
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
        receipt::addSheets(db(), {QVariantList{S("ZXF001"), S("F0000001")}, QVariantList{S("ZXF001"), S("F0000002")}});
        QList<collection::InvoiceFileRequest> seen;
        collection::installInvoiceFileWindow([&seen] { return std::make_unique<SheetHandingWindow>(&seen); });
        MessageRecorder rec;
        frm装修登记 w;
        const qint64 id = ownerRegistration();
        QVERIFY(openRegistration(w, id));
        const int first = int(w.feePanel()->rows().size());
        fillLastRow(w, 1, QString(), S("300"), S("SKP"), -1);
        fillLastRow(w, 0, QString(), S("1000"), S("SKP"), -1);
        fillLastRow(w, 1, QString(), S("120"), S("ZXSJ"), 0);
        const QString handChosen = w.feePanel()->rows()[first + 1].number;
        w.feePanel()->printSaveClicked();
        collection::installInvoiceFileWindow({});
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].source, S("装修登记"));
        QCOMPARE(seen[0].lines.size(), 2);
        QCOMPARE(seen[0].lines[1].amount, S("1000"));
        QCOMPARE(seen[0].buyer.value(0), w.registrationForm()->boxes[5]->text());
        for (int i : {first - 1, first}) {
            const fitout::FeeRow& f = w.feePanel()->rows()[i];
            QVERIFY2(f.id != 0, qPrintable(rec.last()));
            QCOMPARE(f.book, S("ZXF001"));
            QCOMPARE(f.number, S("F0000001"));
            QVERIFY(f.printed);
        }
        QCOMPARE(w.feePanel()->rows()[first + 1].number, handChosen);
        QVERIFY(!w.feePanel()->rows()[first + 1].printed && w.feePanel()->rows()[first + 1].id != 0);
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
        const int office = w.treePanel()->officeBox->findText(S("32"), Qt::MatchStartsWith);
        QVERIFY(office >= 0);
        w.treePanel()->officeBox->setCurrentIndex(office);
        w.officeChosen();
        QTreeWidgetItem* running = w.treePanel()->nodeOf(S("装修中"));
        QVERIFY(running && running->childCount() >= 1);
        QTreeWidgetItem* node = running->child(0);
        w.treePanel()->tree->setCurrentItem(node);
        w.registrationClicked(node);
        QVERIFY(w.loadedId() != 0);
        QCOMPARE(w.feePanel()->rows().size(), 2); // the demo deposit and the new row
        QCOMPARE(w.feePanel()->feeGrid->TextMatrix(1, 5), S("5000.00"));

        // A fee on a sheet chosen by hand.
        w.feePanel()->clickFeeCell(2, 1);
        w.feePanel()->feeItemChosen(1); // 装修管理费
        QCOMPARE(w.feePanel()->feeGrid->TextMatrix(2, 2), S("510102"));
        w.feePanel()->cellEditor->setText(S("1"));
        w.feePanel()->cellEditor->textEdited(S("1"));
        w.feePanel()->clickFeeCell(2, 4);
        w.feePanel()->cellEditor->setText(S("800"));
        w.feePanel()->cellEditor->textEdited(S("800"));
        w.feePanel()->cellEntered();
        QCOMPARE(w.feePanel()->feeGrid->TextMatrix(2, 5), S("800.00"));
        w.feePanel()->clickFeeCell(2, 6);
        const int type = [&] {
            for (int i = 0; i < w.feePanel()->choices().typeList->count(); ++i)
                if (w.feePanel()->choices().typeList->item(i)->text().startsWith(S("ZXSJ"))) return i;
            return -1;
        }();
        QVERIFY(type >= 0);
        w.feePanel()->receiptTypeChosen(type);
        QVERIFY(w.feePanel()->choices().bookList->count() >= 1);
        w.feePanel()->bookChosen(0);
        QVERIFY(w.feePanel()->choices().sheetList->count() >= 1);
        w.feePanel()->sheetChosen(0);
        QCOMPARE(w.feePanel()->rows().size(), 3);
        // The new last row is offered the sheet row 2 holds: rows on one sheet share its receipt.
        w.feePanel()->clickFeeCell(3, 6);
        w.feePanel()->receiptTypeChosen(type);
        w.feePanel()->bookChosen(0);
        QVERIFY(!w.feePanel()->choices().sheetList->findItems(w.feePanel()->rows()[1].number, Qt::MatchExactly).isEmpty());
        w.feePanel()->deleteRowClicked(); // the last row emptied again
        QVERIFY(w.feePanel()->rows()[2].book.isEmpty());
        shoot(w, "feegrid");
        w.feePanel()->printSaveClicked();
        QVERIFY2(w.feePanel()->rows()[1].id != 0, qPrintable(rec.last()));
        QCOMPARE(db().scalar(S("SELECT COUNT(*) FROM 装修收款 WHERE 装修ID = ?"), {w.loadedId()}).toInt(), 2);

        // Refund part of the deposit.
        w.feePanel()->clickFeeCell(1, 1);
        QVERIFY(w.feePanel()->refund->isEnabled());
        // A saved row is selected whole and opens no editor.
        QCOMPARE(w.feePanel()->feeGrid->Col(), 0);
        QCOMPARE(w.feePanel()->feeGrid->ColSel(), 11);
        QVERIFY(!w.feePanel()->cellEditor->isVisibleTo(&w));
        w.feePanel()->refundClicked();
        QVERIFY(w.refundPanel()->isVisible());
        QCOMPARE(w.refundPanel()->lineBoxes[0]->text(), S("退装修押金"));
        QCOMPARE(w.refundPanel()->lineBoxes[2]->text(), S("其他应付款"));
        w.refundPanel()->lineBoxes[3]->setText(S("6000"));
        w.refundPanel()->saveClicked();
        QCOMPARE(rec.last(), S("所退金额不能大于收款金额，请核对"));
        w.refundPanel()->lineBoxes[3]->setText(S("3000"));
        w.refundPanel()->saveClicked();
        QVERIFY(w.refundPanel()->voucherLabel->text().startsWith(S("TK-")));
        QVERIFY(w.refundPanel()->printButton->isEnabled() && !w.refundPanel()->saveButton->isEnabled());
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
        w.refundPanel()->printClicked();
        ScreenRegistry::setProgram(nullptr);
        QCOMPARE(opened, S("frm财务凭证打印"));
        const qint64 claim = db().scalar(S("SELECT 报销单ID FROM 报销单表 WHERE 凭证编号 = ?"), {w.refundPanel()->voucherLabel->text()}).toLongLong();
        QCOMPARE(claims, QList<qint64>{claim});
        QCOMPARE(sheets, 1);
        w.refundPanel()->close();
        w.feePanel()->clickFeeCell(1, 1);
        QVERIFY(!w.feePanel()->refund->isEnabled());

        // End both units: the registration moves under "装修结束" with its finished key.
        w.endFitoutClicked();
        QCOMPARE(w.endPanel()->unitGrid->DisplayAlignment(0, 1), Qt::AlignCenter);
        w.endPanel()->tickAllBox->setChecked(true);
        w.endPanel()->tickAllClicked();
        w.endPanel()->endUnitsClicked();
        QVERIFY(w.treePanel()->nodeOf(S("J%1").arg(w.loadedId())));
        QVERIFY(!w.documentsPanel()->addButton->isEnabled() && !w.feePanel()->printSave->isEnabled());
        QVERIFY(db().scalar(S("SELECT 完工日期 FROM 装修登记 WHERE ID = ?"), {w.loadedId()}).isValid());
    }
};

QTEST_MAIN(TestFitOutScreen)
#include "tst_fitoutscreen.moc"
