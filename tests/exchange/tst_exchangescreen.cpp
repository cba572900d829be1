/*
 * Drives the whole exchange screen against a test database, from searching an old receipt to
 * storing its replacements and the red receipt. Helpers find controls by object name, set them and
 * call the click and key methods directly, as a user's action would. The finder supplies old
 * lines, the new receipt's parts collect and page through replacements, and the confirmation bar
 * holds the print and red receipt choices. One database serves all tests and keeps what they
 * store, so the order of the slots matters. Messages are read back from a recorder declared ahead
 * of each window.
 */
#include <QtTest/QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>

#include "common/db.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/settings.h"
#include "common/textcodec.h"
#include "exchange/exchangeconfirmbar.h"
#include "exchange/frm票据调换处理.h"
#include "exchange/newreceiptchoices.h"
#include "exchange/newreceiptlines.h"
#include "exchange/newreceiptpager.h"
#include "support/findcontrol.h"
#include "support/testdb.h"

namespace {

QString S(const char* s)
{
    return QString::fromUtf8(s);
}

// Sets the entry only; each test then calls the box's click method itself. A missing entry records
// a failure but returns just from this helper, so the test goes on with the old choice.
void choose(QComboBox* box, const QString& text)
{
    const int i = box->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    box->setCurrentIndex(i);
}

// The finder's controls by their names: the old receipts TreeView1, their lines
// MSFlexGrid1 and the widen mark Label2.
QWidget* finder(frm票据调换处理& w)
{
    return ui::control<QWidget>(&w, S("receiptFinder"));
}

QTreeWidget* foundList(frm票据调换处理& w)
{
    return ui::control<QTreeWidget>(finder(w), S("TreeView1"));
}

Grid* oldLines(frm票据调换处理& w)
{
    return ui::control<Grid>(finder(w), S("MSFlexGrid1"));
}

// The search conditions (Frame1) and the confirmation bar (Picture5), found by name.
QWidget* searchPanel(frm票据调换处理& w)
{
    return ui::control<QWidget>(&w, S("Frame1"));
}

ExchangeConfirmBar* confirmBar(frm票据调换处理& w)
{
    return ui::control<ExchangeConfirmBar>(&w, S("Picture5"));
}

// The new receipt (Picture2): a control of it by name, and its three parts.
template <class T> T* onNew(frm票据调换处理& w, const char* name)
{
    return ui::control<T>(ui::control<QWidget>(&w, S("Picture2")), S(name));
}

NewReceiptChoices* newChoices(frm票据调换处理& w)
{
    return ui::control<NewReceiptChoices>(&w, S("newReceiptChoices"));
}

NewReceiptLines* newLines(frm票据调换处理& w)
{
    return ui::control<NewReceiptLines>(&w, S("newReceiptLines"));
}

NewReceiptPager* newPager(frm票据调换处理& w)
{
    return ui::control<NewReceiptPager>(&w, S("newReceiptPager"));
}

// The receipts hang one level below the top nodes. The number is matched as the start of the
// node's text, so more text may follow it, and null means that the receipt is not listed.
QTreeWidgetItem* receiptNode(QTreeWidget* tree, const QString& number)
{
    for (int b = 0; b < tree->topLevelItemCount(); ++b)
        for (int i = 0; i < tree->topLevelItem(b)->childCount(); ++i)
            if (tree->topLevelItem(b)->child(i)->text(0).startsWith(number)) return tree->topLevelItem(b)->child(i);
    return nullptr;
}

// The click works on the grid's current row, so the row has to be set first. Row 0 is the heading,
// which makes 1 the first line.
void copyOldLine(frm票据调换处理& w, int row)
{
    oldLines(w)->setRow(row);
    w.MSFlexGrid1_Click();
}

// A line more on the old receipt, as the screen shows and keeps it.
void addOldLine(frm票据调换处理& w, QStringList cells)
{
    oldLines(w)->AddItem(cells);
    while (cells.size() < oldLines(w)->Cols()) cells << QString();
    w.oldLines << cells;
}

// Column 3 holds the quantity. The click opens the editor Text5 on the current cell, so row and
// column come first, and key 13, Enter, writes the text back and has the line recounted.
void typeQuantity(frm票据调换处理& w, int row, const char* quantity)
{
    onNew<Grid>(w, "MSFlexGrid2")->setRow(row);
    onNew<Grid>(w, "MSFlexGrid2")->setCol(3);
    newLines(w)->MSFlexGrid2_Click();
    QVERIFY(!onNew<QLineEdit>(w, "Text5")->isHidden());
    onNew<QLineEdit>(w, "Text5")->setText(S(quantity));
    QVERIFY(newLines(w)->Text5_KeyPress(13));
}

} // namespace

// A cashier on the demo: finds a receipt by payer, replaces it by two receipts with
// copied and edited lines, cancels it with a red receipt (no printing) and confirms.
class TestExchangeScreen : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

    // Finds receipts of one type by part of the payer's name; the ticked box makes that condition
    // count. If the receipt is not listed, the helper stops before the click and the calling test
    // goes on without an opened receipt.
    void openOn(frm票据调换处理& w, const char* number)
    {
        choose(ui::control<QComboBox>(searchPanel(w), S("Combo2")), S("ZZ 增值税专用发票"));
        w.Combo2_Click();
        ui::control<QCheckBox>(searchPanel(w), S("Check1"))->setChecked(true);
        ui::control<QLineEdit>(searchPanel(w), S("Text1"))->setText(S("恒远"));
        w.Command1_Click();
        QTreeWidgetItem* node = receiptNode(foundList(w), S(number));
        QVERIFY(node);
        w.TreeView1_NodeClick(node);
    }

private slots:
    // Runs once before all tests. The session must be set before a window is made, because the
    // window takes its office and the user's name from it while opening.
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        Session& s = Session::current();
        s.CurrentDeptNo = S("0101");
        s.CurrentDeptName = S("商业管理部");
        s.CurrentUserName = S("管理员");
    }
    void cleanupTestCase() { m_db.reset(); }

    void opening()
    {
        MessageRecorder rec;
        frm票据调换处理 w;
        // The one mall office of the department, chosen and not to be changed.
        QCOMPARE(onNew<QComboBox>(w, "Combo6")->count(), 1);
        QCOMPARE(onNew<QComboBox>(w, "Combo6")->currentText(), S("35 购物中心商场"));
        QVERIFY(!onNew<QComboBox>(w, "Combo6")->isEnabled());
        // An unloaded table already has one empty row, so only more than one row shows that the
        // mapping was read.
        QVERIFY(newChoices(w)->taxes.rows().size() > 1);
        QCOMPARE(onNew<QLineEdit>(w, "Text3_4")->text(), S("管理员"));
        QVERIFY(ui::control<QComboBox>(searchPanel(w), S("Combo2"))->findText(S("ZZ 增值税专用发票")) >= 0);
        QVERIFY(!ui::control<QComboBox>(confirmBar(w), S("Combo3"))->isEnabled()); // print mode: the printer locates the red sheet
        QCOMPARE(onNew<QLabel>(w, "Label1_13")->text(), S("第   份共   份"));      // no receipt yet
        // The button's caption names what the next click will do, so it changes with each click
        // and is back at the start after two.
        w.Label2_Click();
        QCOMPARE(ui::control<QPushButton>(finder(w), S("Label2"))->text(), S("恢复"));
        w.Label2_Click();
        QCOMPARE(ui::control<QPushButton>(finder(w), S("Label2"))->text(), S("展开"));
        // No condition ticked.
        choose(ui::control<QComboBox>(searchPanel(w), S("Combo2")), S("ZZ 增值税专用发票"));
        w.Combo2_Click();
        w.Command1_Click();
        QCOMPARE(rec.last(), S("请选择查询条件"));
    }

    // The boxes of the three panels take the focus one after the other in the order of
    // the form's box array, as they did when the screen made them in one run.
    void boxesKeepTheFormsTabOrder()
    {
        // The focus chain is a ring, so the walk ends once 23 names are collected. Every widget
        // that takes the focus by Tab is noted, not just the boxes, so a foreign control between
        // two boxes also makes the comparison fail.
        MessageRecorder rec;
        frm票据调换处理 w;
        QStringList form, chain;
        for (int i = 0; i < 23; ++i) form << QStringLiteral("Text3_%1").arg(i);
        for (QWidget* f = ui::control<QLineEdit>(&w, S("Text3_0")); f && chain.size() < form.size(); f = f->nextInFocusChain())
            if (f->focusPolicy() & Qt::TabFocus) chain << f->objectName();
        QCOMPARE(chain, form);
    }

    // The file may hold the name quoted and followed by a number, or bare. A name that the list
    // does not have leaves the type unchosen and raises no other entry in its place.
    void defaultTypeFromTheFile_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("named entry") << S("\"ZZ 增值税专用发票\",1") << S("ZZ 增值税专用发票");
        QTest::newRow("no such entry") << S("XX 其他") << QString();
    }
    void defaultTypeFromTheFile()
    {
        QFETCH(QString, line);
        QFETCH(QString, chosen);
        QFile f(AppSettings::dataFile(QStringLiteral("ZPDYPJLX.INI")));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(encodeAnsiText(line + QStringLiteral("\r\n")));
        f.close();
        // The file has to be gone even if a check fails, or later windows would open with a type
        // already chosen. It is written before the window is made, since the default is taken
        // while opening.
        const auto removeFile = qScopeGuard([&] { f.remove(); });
        MessageRecorder rec;
        frm票据调换处理 w;
        QCOMPARE(onNew<QComboBox>(w, "Combo4")->currentIndex() < 0 ? QString() : onNew<QComboBox>(w, "Combo4")->currentText(), chosen);
        // The limit of 8 belongs to this type and differs from the general 12, so it shows that a
        // type set from the file also has its limit loaded.
        if (!chosen.isEmpty()) QCOMPARE(newChoices(w)->lineLimit(), 8);
    }

    void cashierReplacesAReceiptByTwoWithARedReceipt()
    {
        MessageRecorder rec;
        frm票据调换处理 w;
        w.resize(1200, 760);
        w.show();
        // The window is really shown here because isVisible, used further down for the sheet list,
        // is false as long as a parent is hidden. Tests that never show their window ask isHidden
        // instead.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        openOn(w, "00000001");
        // The heading and two lines: rent of 21800.00 and two months of management fee at 1060.00
        // each, together 23920.00.
        QCOMPARE(oldLines(w)->Rows(), 3);
        QCOMPARE(ui::control<QLineEdit>(&w, S("Text3_3"))->text(), S("23920.00"));
        QCOMPARE(onNew<QLineEdit>(w, "Text3_6")->text(), S("杭州恒远贸易有限公司"));
        QVERIFY(ui::control<QCheckBox>(confirmBar(w), S("Check5"))->isEnabled());

        choose(onNew<QComboBox>(w, "Combo4"), S("ZZ 增值税专用发票"));
        newChoices(w)->Combo4_Click();
        QCOMPARE(newChoices(w)->lineLimit(), 8);
        // Without printing nobody else supplies numbers, so from here each new receipt and the red
        // one need a book and a sheet chosen on the screen.
        ui::control<QCheckBox>(confirmBar(w), S("Check4"))->setChecked(true);
        confirmBar(w)->Check4_Click();
        ui::control<QCheckBox>(confirmBar(w), S("Check5"))->setChecked(true);
        confirmBar(w)->Check5_Click();
        QVERIFY(ui::control<QComboBox>(confirmBar(w), S("Combo3"))->isEnabled());
        choose(onNew<QComboBox>(w, "Combo1"), S("ZZ0001"));
        newChoices(w)->Combo1_Click();
        QCOMPARE(onNew<QLineEdit>(w, "Text4")->text(), S("00000005")); // the lowest blank sheet

        // Receipt 1: the rent as it was, the management fee for one month.
        copyOldLine(w, 1);
        copyOldLine(w, 2);
        QCOMPARE(onNew<Grid>(w, "MSFlexGrid2")->Rows(), 3);
        // Column 7 is the tax contained in the amount: 2120 / 1.06 * 0.06 = 120.00. With quantity
        // 1 below, the amount in column 5 falls to 1060.00 and the tax to 60.00.
        QCOMPARE(onNew<Grid>(w, "MSFlexGrid2")->TextMatrix(2, 7), S("120.00"));
        typeQuantity(w, 2, "1");
        QCOMPARE(onNew<Grid>(w, "MSFlexGrid2")->TextMatrix(2, 5), S("1060.00"));
        QCOMPARE(onNew<Grid>(w, "MSFlexGrid2")->TextMatrix(2, 7), S("60.00"));
        QCOMPARE(onNew<QLineEdit>(w, "Text3_7")->text(), S("22860.00"));
        // Copying a line already on the receipt selects it.
        copyOldLine(w, 1);
        QCOMPARE(onNew<Grid>(w, "MSFlexGrid2")->Rows(), 3);
        // Stores the receipt and opens an empty one after it. Text3_7 starts again at 0 for the
        // new receipt, while Text3_9 keeps the sum of those stored.
        newPager(w)->下一张();
        QCOMPARE(newPager(w)->receipts.count(), 1);
        QCOMPARE(onNew<QLabel>(w, "Label1_13")->text(), S("第 2 份共 1 份"));
        QCOMPARE(onNew<QLineEdit>(w, "Text3_7")->text(), S("0"));
        QCOMPARE(onNew<QLineEdit>(w, "Text3_9")->text(), S("22860.00"));

        // Receipt 2: the other month of the management fee.
        choose(onNew<QComboBox>(w, "Combo1"), S("ZZ0001"));
        newChoices(w)->Combo1_Click();
        copyOldLine(w, 2);
        typeQuantity(w, 1, "1");
        newPager(w)->下一张();
        QCOMPARE(rec.last(), S("票据编号【00000005】已经被使用，请选择其他票据编号"));
        QVERIFY(ui::control<QListWidget>(&w, S("List1"))->isVisible());
        // Row 0 is the sheet already used, 00000005, so row 1 is the next blank one.
        ui::control<QListWidget>(&w, S("List1"))->setCurrentRow(1);
        newChoices(w)->List1_Click();
        QCOMPARE(onNew<QLineEdit>(w, "Text4")->text(), S("00000006"));
        newPager(w)->下一张();
        QCOMPARE(newPager(w)->receipts.count(), 2);
        QCOMPARE(onNew<QLineEdit>(w, "Text3_9")->text(), S("23920.00"));

        // The red receipt first proposes a sheet the new receipts use.
        choose(ui::control<QComboBox>(confirmBar(w), S("Combo3")), S("ZZ0001"));
        confirmBar(w)->Combo3_Click();
        QCOMPARE(ui::control<QLineEdit>(confirmBar(w), S("Text6"))->text(), S("00000005"));
        // Clears the earlier messages, so that the one read next can only come from this
        // confirmation.
        rec.clear();
        w.Command4_Click();
        QCOMPARE(rec.last(), S("负票票据与新票据重复，请核对"));
        // A plain box under the program's title, without an icon.
        QCOMPARE(rec.messages.last().title, Messages::appTitle());
        QCOMPARE(rec.messages.last().icon, MsgIcon::None);
        // Sheets 5 and 6 belong to the new receipts, which leaves the third entry as the first one
        // free for the red receipt.
        ui::control<QListWidget>(&w, S("List3"))->setCurrentRow(2);
        confirmBar(w)->List3_Click();
        QCOMPARE(ui::control<QLineEdit>(confirmBar(w), S("Text6"))->text(), S("00000007"));

        // Steps back from the empty receipt behind the last one to stored receipt 2, so the
        // confirmation also runs while a stored receipt is on display.
        newPager(w)->Command3_Click(1);
        QCOMPARE(onNew<QLabel>(w, "Label1_13")->text(), S("第 2 份共 2 份"));
        // Pictures are taken only if the variable names a folder, and no check depends on them.
        // The short wait lets the new size be laid out before the window is grabbed.
        const QString shots = qEnvironmentVariable("CORVANTA_SHOTS");
        if (!shots.isEmpty())
            for (const QSize& size : {QSize(1024, 768), QSize(1920, 1080)}) {
                w.resize(size.width() - 20, size.height() - 110);
                QTest::qWait(50);
                w.grab().save(QStringLiteral("%1/exchange_%2.png").arg(shots).arg(size.width()));
            }

        rec.clear();
        w.Command4_Click();
        QCOMPARE(rec.last(), S("更换票据完成"));
        QCOMPARE(onNew<QLabel>(w, "Label1_13")->text(), S("第 0 份共 0 份"));
        QCOMPARE(newPager(w)->receipts.count(), 0);
        Db& db = Db::shared();
        // The old receipt and the red one point to each other: the old row holds the number of the
        // red sheet, and the reason on the red row names the book and number of the old receipt.
        QCOMPARE(db.scalar(S("SELECT 对应调换票据编号 FROM 票据 WHERE 入库单编号 = 'ZZ0001' AND 票据编号 = '00000001'")).toString(),
                 S("00000007"));
        QCOMPARE(db.scalar(S("SELECT 退款原因 FROM 票据 WHERE 入库单编号 = 'ZZ0001' AND 票据编号 = '00000007'")).toString(),
                 S("红冲 ZZ0001 00000001"));
        QCOMPARE(
            Decimal::fromVariant(db.scalar(S("SELECT 金额 FROM 票据 WHERE 入库单编号 = 'ZZ0001' AND 票据编号 = '00000006'"))).toString(2),
            S("1060.00"));
        // The search no longer lists it.
        w.Command1_Click();
        QVERIFY(!receiptNode(foundList(w), S("00000001")));
        // Receipt 00000004 is still found by the same conditions, so the missing one was left out
        // for being exchanged and not because the search came back empty.
        QVERIFY(receiptNode(foundList(w), S("00000004")));
    }

    void lineEntryLimitsAndRefusals()
    {
        MessageRecorder rec;
        frm票据调换处理 w;
        openOn(w, "00000004");
        // Without a type there is no line limit to check against, so a click on an old line is
        // refused before anything is copied.
        w.MSFlexGrid1_Click();
        QCOMPARE(rec.last(), S("请先确定新票据的票据类型"));
        choose(onNew<QComboBox>(w, "Combo4"), S("ZZ 增值税专用发票"));
        newChoices(w)->Combo4_Click();
        copyOldLine(w, 1);
        // Scrolled sideways, the editor would stand over another cell: it goes.
        QVERIFY(!onNew<QLineEdit>(w, "Text5")->isHidden());
        QScrollBar* across = onNew<Grid>(w, "MSFlexGrid2")->horizontalScrollBar();
        // The window is not shown, so the bar may have no range of its own. Without one, the value
        // 40 would be held at 0 and no scrolling would be reported.
        across->setRange(0, 100);
        across->setValue(40);
        QVERIFY(onNew<QLineEdit>(w, "Text5")->isHidden());
        // The packing marks are refused in the editor.
        onNew<Grid>(w, "MSFlexGrid2")->setRow(1);
        onNew<Grid>(w, "MSFlexGrid2")->setCol(1);
        newLines(w)->MSFlexGrid2_Click();
        // 0x2503 is the code of ┃. Text set directly, as by pasting, does not pass the key check,
        // so Enter examines the whole text again and leaves the cell at 202403.
        QVERIFY(!newLines(w)->Text5_KeyPress(0x2503));
        onNew<QLineEdit>(w, "Text5")->setText(S("a┓b"));
        QVERIFY(!newLines(w)->Text5_KeyPress(13));
        QCOMPARE(onNew<Grid>(w, "MSFlexGrid2")->TextMatrix(1, 1), S("202403"));
        // Letters are refused in the quantity.
        onNew<Grid>(w, "MSFlexGrid2")->setCol(3);
        newLines(w)->MSFlexGrid2_Click();
        QVERIFY(!newLines(w)->Text5_KeyPress('a'));
        QCOMPARE(rec.last(), S("只能输入数字和小数点"));
        // A full receipt: the type holds one line.
        Db::shared().exec(S("UPDATE 票据类型 SET 行数 = 1 WHERE 票据类型代号 = 'ZZ'"));
        // The changed limit sits in the shared database, so it is put back even when a check
        // fails; the next test needs room for two lines.
        const auto restore = qScopeGuard([] { Db::shared().exec(S("UPDATE 票据类型 SET 行数 = 8 WHERE 票据类型代号 = 'ZZ'")); });
        // Choosing the type again makes the screen read the limit anew, as the change was made
        // behind its back.
        newChoices(w)->Combo4_Click();
        QCOMPARE(newChoices(w)->lineLimit(), 1);
        addOldLine(w, {S("水费"), S("x"), QString(), S("1"), S("1.00"), S("1.00")});
        copyOldLine(w, 2);
        QCOMPARE(rec.last(), S("【ZZ 增值税专用发票】类票据最多可输入1行，请新建一张票据"));
        QCOMPARE(onNew<Grid>(w, "MSFlexGrid2")->Rows(), 2);
    }

    // "删除一行" on a stored receipt whose rewrite is refused keeps its lines and remark.
    void refusedLineDeletionKeepsTheReceipt()
    {
        MessageRecorder rec;
        frm票据调换处理 w;
        openOn(w, "00000004");
        choose(onNew<QComboBox>(w, "Combo4"), S("ZZ 增值税专用发票"));
        newChoices(w)->Combo4_Click();
        copyOldLine(w, 1);
        // Brings the first line to 1130.00. With the added line of 1.00 the receipt comes to
        // 1131.00, the figure that must survive the refused deletion.
        typeQuantity(w, 1, "1");
        addOldLine(w, {S("水费"), S("x"), QString(), S("1"), S("1.00"), S("1.00")});
        copyOldLine(w, 2);
        onNew<QLineEdit>(w, "Text3_22")->setText(S("备注一"));
        newPager(w)->下一张(); // print mode: stored without a number
        QCOMPARE(newPager(w)->receipts.count(), 1);
        // Goes back to the stored receipt, so deleting a line now rewrites that receipt in the set
        // and not just the grid.
        newPager(w)->Command3_Click(1);
        QCOMPARE(onNew<Grid>(w, "MSFlexGrid2")->Rows(), 3);
        ui::control<QCheckBox>(confirmBar(w), S("Check4"))->setChecked(true); // no-print now: the rewrite needs a book
        // With no printing and no book chosen, the rewrite is refused. The grid, the packed lines,
        // the remark and the amount box are then each checked, since a deletion done halfway would
        // leave them disagreeing.
        onNew<QComboBox>(w, "Combo1")->setCurrentIndex(-1);
        onNew<Grid>(w, "MSFlexGrid2")->setRow(2);
        newLines(w)->Command7_Click();
        QCOMPARE(rec.last(), S("请选择新票据的票据簿编号"));
        QCOMPARE(onNew<Grid>(w, "MSFlexGrid2")->Rows(), 3);
        QCOMPARE(exchange::unpackLines(newPager(w)->receipts.at(1).lines).size(), 2);
        QCOMPARE(newPager(w)->receipts.at(1).remark, S("备注一"));
        QCOMPARE(onNew<QLineEdit>(w, "Text3_7")->text(), S("1131.00"));
        // Printing again, the deletion lands and the boxes follow it.
        ui::control<QCheckBox>(confirmBar(w), S("Check4"))->setChecked(false);
        onNew<Grid>(w, "MSFlexGrid2")->setRow(2);
        newLines(w)->Command7_Click();
        QCOMPARE(onNew<Grid>(w, "MSFlexGrid2")->Rows(), 2);
        QCOMPARE(exchange::unpackLines(newPager(w)->receipts.at(1).lines).size(), 1);
        QCOMPARE(onNew<QLineEdit>(w, "Text3_7")->text(), S("1130.00"));
        QCOMPARE(onNew<QLineEdit>(w, "Text3_9")->text(), S("1130.00"));
        // One line is left, and a receipt may not be without lines. Getting rid of it takes the
        // deletion of the whole receipt, which follows.
        newLines(w)->Command7_Click();
        QCOMPARE(rec.last(), S("每张票据至少有一个项目，不能删除这一行"));
        // Deleting the only stored receipt empties the set.
        newPager(w)->Command8_Click();
        QCOMPARE(newPager(w)->receipts.count(), 0);
        // The one remaining row is the heading.
        QCOMPARE(onNew<Grid>(w, "MSFlexGrid2")->Rows(), 1);
    }
};

// Creates a full application with widgets, which the screen and its controls need before they can
// be constructed.
QTEST_MAIN(TestExchangeScreen)
#include "tst_exchangescreen.moc"
