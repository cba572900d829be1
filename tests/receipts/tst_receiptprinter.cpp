/*
 * Runs the receipt printing dialog against a test database and a recording print surface, then
 * compares the paper, the rows of 票据 and the message boxes. Answers to the boxes are queued in a
 * MessageRecorder before 打印 or 退出 is called, and handBack then tells whether the print was
 * confirmed and which sheet it used. Layouts outside stock mode get a new row on printing, while
 * managed layouts fill a sheet that is already in a book and must first be confirmed in the panel.
 * Database and session are shared, so rows and layouts saved by one test remain for those after
 * it.
 */
#include <QtTest/QtTest>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "common/db.h"
#include "common/messages.h"
#include "common/printsurface.h"
#include "common/session.h"
#include "receipts/frm自定义票据打印.h"
#include "receipts/receiptlayout.h"
#include "receipts/sheetchoicepanel.h"
#include "support/findcontrol.h"
#include "support/testdb.h"

namespace {
// Decodes literals as UTF-8 whatever the local 8-bit encoding is, so Chinese table names, captions
// and messages compare correctly.
QString S(const char* s)
{
    return QString::fromUtf8(s);
}

// Line i costs 100 + i, so the default two lines total 100 + 101 = 201. The tests look for that
// sum as 201.00 on paper and as 201 in 金额; changing the default count or the amounts breaks them.
receipts::ReceiptData collection(int lines = 2)
{
    receipts::ReceiptData d;
    d.layoutName = S("商业收款收据");
    d.issueDate = QDate::currentDate();
    d.collectionDate = d.issueDate;
    d.paymentMethod = S("现金");
    d.payer = S("张三商行");
    // Expected back in DJ_ID of the stored receipt.
    d.parkingRegId = 9;
    for (int i = 0; i < lines; ++i) {
        receipts::ReceiptLine l;
        l.项目 = S("物业管理费");
        l.摘要 = S("202401");
        l.金额 = Decimal(100 + i);
        d.lines << l;
    }
    return d;
}

// A copy of the demo layout under another name and book, without the fields named.
ReceiptLayout demoCopy(const QString& name, const QString& code, bool managed, const QStringList& without)
{
    std::optional<ReceiptLayout> l = receipts::findLayout(Db::shared(), QStringLiteral("0101"), S("商业收款收据"));
    // Without the demo layout an empty layout is returned, so callers test the name of the result
    // before they go on.
    if (!l) return {};
    ReceiptLayout c = *l;
    // The copy must not refer to the rows of the demo layout, which later lookups still have to
    // find unchanged. For that reason the ids of the layout, its lines, its texts and its fields
    // are all cleared before saving.
    c.id = 0;
    for (auto& e : c.lines) e.id = 0;
    for (auto& e : c.texts) e.id = 0;
    c.fields.clear();
    for (LayoutField f : l->fields)
        if (!without.contains(f.name)) {
            f.id = 0;
            c.fields << f;
        }
    c.name = name;
    c.code = code;
    c.managed = managed;
    c.copies = managed ? 50 : 0;
    receipts::saveLayout(Db::shared(), c);
    return c;
}

// The dialog's boxes carry neither a title nor an icon of their own.
bool plainBoxes(const MessageRecorder& rec)
{
    for (const MessageRequest& m : rec.messages)
        if (m.icon != MsgIcon::None || m.title != Messages::appTitle()) return false;
    // No box at all counts as a failure, so a test cannot pass merely because the expected message
    // never came.
    return !rec.messages.isEmpty();
}

// Receipts of earlier tests stay in the book, so callers compare this count with one taken
// beforehand and not with a fixed number.
int rowsOfBook(const QString& book)
{
    return Db::shared().scalar(S("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = ?"), {book}).toInt();
}

// The book and sheet choice (Picture4) of a layout whose receipts come from the books.
SheetChoicePanel* sheetChoice(QWidget& dlg)
{
    return ui::control<SheetChoicePanel>(&dlg, S("Picture4"));
}

// Types "Li Si" over the payer on the preview, checking that the payer box is open to
// typing and the total box is not.
void typeOverPayer(QWidget& dlg)
{
    QLineEdit* payer = nullptr;
    for (QLineEdit* box : dlg.findChildren<QLineEdit*>()) {
        // The payer box is recognised by the text it shows, which must still be the payer set by
        // collection(); the helper therefore works once per dialog.
        if (box->text() == S("张三商行")) payer = box;
        if (box->text() == QStringLiteral("201.00")) QVERIFY(box->isReadOnly());
    }
    // A failed check leaves only this helper, not the test that called it. Callers have to ask
    // QTest::currentTestFailed() afterwards and return themselves.
    QVERIFY(payer && !payer->isReadOnly());
    // With the old text selected, typing replaces it; otherwise "Li Si" would be added to the name
    // already there.
    payer->selectAll();
    QTest::keyClicks(payer, QStringLiteral("Li Si"));
}
} // namespace

// Qt Test runs the private slots in the order they are declared, and that order matters here: the
// layout 管理收据 is saved by stockModeFillsTheChosenSheetOnly and used by the two stock mode tests
// that follow it.
class TestReceiptPrinter : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        Session& s = Session::current();
        // The demo layout is looked up under department 0101. User number and user name differ on
        // purpose for the checks: 作废人 holds the name 收款员 after the dialog is left, but the number
        // S1 after a stock sheet is voided.
        s.CurrentDeptNo = QStringLiteral("0101");
        s.CurrentUserNo = QStringLiteral("S1");
        s.CurrentUserName = S("收款员");
    }
    void cleanupTestCase() { m_db.reset(); }

    void confirmedPrintHandsBackTheStoredNumber()
    {
        // The recorder has to exist before the dialog is built, because the constructor can
        // already raise a message, as the refused receipts further down show.
        MessageRecorder rec;
        RecordingSurface paper;
        frm自定义票据打印 dlg(collection(), nullptr, &paper);
        QVERIFY(dlg.layoutFound());
        auto* print = dlg.findChild<QPushButton*>(QStringLiteral("Command1"));
        // On failure the recorded messages are printed, which usually name the reason why the
        // button is off.
        QVERIFY2(print->isEnabled(), qPrintable(rec.texts().join(QLatin1Char('/'))));
        // The payer typed over on the preview is printed and stored; the total cannot be typed over.
        typeOverPayer(dlg);
        if (QTest::currentTestFailed()) return;
        // Queued before the call, since 打印 asks whether the print came out well and needs its
        // answer while it runs.
        rec.answers << MsgAnswer::Yes;
        dlg.打印();
        const receipts::ReceiptHandBack h = dlg.handBack();
        QVERIFY(h.printed);
        QCOMPARE(h.book, QStringLiteral("ZDY"));
        QCOMPARE(h.number.size(), 8);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        // The number printed is the number stored, and so is the total.
        QVERIFY(paper.findText(h.number));
        QVERIFY(paper.findText(QStringLiteral("201.00")));
        QVERIFY(paper.findText(QStringLiteral("Li Si")));
        // The payer handed in was 张三商行, so finding the typed text shows that the preview, not the
        // original data, is stored.
        QCOMPARE(Db::shared().scalar(S("SELECT 付款人 FROM 票据 WHERE ID = ?"), {h.sheetId}).toString(), QStringLiteral("Li Si"));
        QSqlQuery q = Db::shared().exec(S("SELECT 票据编号, 金额, DJ_ID, 作废日期 FROM 票据 WHERE ID = ?"), {h.sheetId});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), h.number);
        QCOMPARE(Decimal::fromVariant(q.value(1)), Decimal(201));
        QCOMPARE(q.value(2).toLongLong(), 9);
        QVERIFY(q.value(3).isNull());
        // Comparing the whole list also proves that no other box appeared on the way.
        QCOMPARE(rec.texts(), QStringList{S("是否正常打印票据了？")});
    }

    // The receipt is stored by the first print, even though it is answered with "No". Printing
    // again must take that row and its number instead of using up a new one.
    void reprintUsesTheSameRow()
    {
        MessageRecorder rec;
        RecordingSurface paper;
        const int before = rowsOfBook(QStringLiteral("ZDY"));
        frm自定义票据打印 dlg(collection(), nullptr, &paper);
        // "No" says the print came out wrongly; "Ok" is for the box that follows.
        rec.answers << MsgAnswer::No << MsgAnswer::Ok;
        dlg.打印();
        auto* print = dlg.findChild<QPushButton*>(QStringLiteral("Command1"));
        QCOMPARE(print->text(), S("重新打印"));
        QCOMPARE(rowsOfBook(QStringLiteral("ZDY")), before + 1);
        rec.answers << MsgAnswer::Yes;
        dlg.打印();
        QVERIFY(dlg.handBack().printed);
        QCOMPARE(rowsOfBook(QStringLiteral("ZDY")), before + 1);
        // Two documents on paper stand against one new row in the book.
        QCOMPARE(paper.documentsEnded(), 2);
    }

    void leavingAfterAnUnconfirmedPrintVoidsTheReceipt()
    {
        MessageRecorder rec;
        RecordingSurface paper;
        frm自定义票据打印 dlg(collection(), nullptr, &paper);
        rec.answers << MsgAnswer::No << MsgAnswer::Ok;
        dlg.打印();
        // The receipt just printed is taken to be the one with the highest ID in its book.
        const qint64 id = Db::shared().scalar(S("SELECT MAX(ID) FROM 票据 WHERE 入库单编号 = 'ZDY'")).toLongLong();
        // "No" to the question keeps the dialog and the receipt as they are.
        rec.answers << MsgAnswer::No;
        // 退出 returns false when the user decides to stay.
        QVERIFY(!dlg.退出());
        QVERIFY(Db::shared().scalar(S("SELECT 作废日期 FROM 票据 WHERE ID = ?"), {id}).isNull());
        // Closing the window asks the same.
        rec.answers << MsgAnswer::Yes;
        dlg.close();
        QVERIFY(dlg.handBack().cancelled());
        // Voided on the day, by the user's name.
        QSqlQuery q = Db::shared().exec(S("SELECT 作废日期, 作废原因, 作废人 FROM 票据 WHERE ID = ?"), {id});
        QVERIFY(q.next());
        // The void date is stored as midnight of the day, without the time of the click.
        QCOMPARE(toDateTime(q.value(0)), QDateTime(QDate::currentDate(), QTime(0, 0)));
        QCOMPARE(q.value(1).toString(), S("打印失败"));
        QCOMPARE(q.value(2).toString(), S("收款员"));
        // The list also holds the questions asked while printing, so the text is searched for and
        // not compared as a whole.
        QVERIFY(rec.texts().contains(S("确认不再重新打印票据？\n如果您选择[是]，系统将自动作废该票据")));
        QVERIFY(plainBoxes(rec));
    }

    // As long as nothing was printed there is no receipt to void: 退出 returns true without a
    // question, and the number of rows stays the same.
    void leavingBeforePrintingStoresNothing()
    {
        MessageRecorder rec;
        RecordingSurface paper;
        const int before = rowsOfBook(QStringLiteral("ZDY"));
        frm自定义票据打印 dlg(collection(), nullptr, &paper);
        QVERIFY(dlg.退出());
        QVERIFY(dlg.handBack().cancelled());
        QCOMPARE(rowsOfBook(QStringLiteral("ZDY")), before);
        QVERIFY(rec.messages.isEmpty());
    }

    void refusedReceiptsCannotBePrinted_data()
    {
        QTest::addColumn<QString>("dept");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("message");
        // The layout exists under department 0101 only as far as this test goes, so the same name
        // asked for from 0202 is not found.
        QTest::newRow("layout of another department") << "0202" << 1 << S("没有找到自定义票据格式设置");
        QTest::newRow("more lines than the layout")
            << "0101" << 5 << S("您所选择的自定义票据格式的行数少于应打票据的行数，请重新选择自定义票据格式");
    }
    void refusedReceiptsCannotBePrinted()
    {
        QFETCH(QString, dept);
        QFETCH(int, lines);
        QFETCH(QString, message);
        Session::current().CurrentDeptNo = dept;
        MessageRecorder rec;
        RecordingSurface paper;
        frm自定义票据打印 dlg(collection(lines), nullptr, &paper);
        // Restored before the first check, because a failing check returns at once and the
        // following tests would then run under the wrong department.
        Session::current().CurrentDeptNo = QStringLiteral("0101");
        QCOMPARE(rec.texts(), QStringList{message});
        QVERIFY(plainBoxes(rec));
        QVERIFY(!dlg.findChild<QPushButton*>(QStringLiteral("Command1"))->isEnabled());
        // Calling the method directly goes past the disabled button, and still nothing may reach
        // the paper.
        dlg.打印();
        QCOMPARE(paper.documentsEnded(), 0);
    }

    // A layout that cannot be read is not reported missing: the failure alone is told.
    void unreadableLayoutToldOnce()
    {
        Db& db = Db::shared();
        // With the table renamed, reading the layout fails in the database, which is a different
        // case from a layout that does not exist.
        db.execute(S("ALTER TABLE 票据自定义格式内容 RENAME TO 票据自定义格式内容_away"));
        MessageRecorder rec;
        RecordingSurface paper;
        frm自定义票据打印 dlg(collection(), nullptr, &paper);
        // The name is put back before any check can end the test, otherwise all later layout
        // lookups would fail too.
        db.execute(S("ALTER TABLE 票据自定义格式内容_away RENAME TO 票据自定义格式内容"));
        QVERIFY(!dlg.layoutFound());
        QCOMPARE(rec.messages.size(), 1);
        QVERIFY(!rec.texts().contains(S("没有找到自定义票据格式设置")));
        QVERIFY(!dlg.findChild<QPushButton*>(QStringLiteral("Command1"))->isEnabled());
    }

    void stockModeFillsTheChosenSheetOnly()
    {
        Db& db = Db::shared();
        // A managed layout: its receipts come from the department's books of type SJ.
        std::optional<ReceiptLayout> l = receipts::findLayout(db, QStringLiteral("0101"), S("商业收款收据"));
        QVERIFY(l);
        ReceiptLayout managed = *l;
        // Ids are cleared so that the demo layout itself stays as it is; later tests look it up
        // again.
        managed.id = 0;
        for (auto& e : managed.lines) e.id = 0;
        for (auto& e : managed.texts) e.id = 0;
        for (auto& e : managed.fields) e.id = 0;
        managed.name = S("管理收据");
        managed.code = QStringLiteral("SJ");
        managed.managed = true;
        managed.copies = 50;
        receipts::saveLayout(db, managed);

        MessageRecorder rec;
        RecordingSurface paper;
        receipts::ReceiptData d = collection();
        d.layoutName = managed.name;
        frm自定义票据打印 dlg(d, nullptr, &paper);
        QVERIFY(dlg.stockMode());
        auto* print = dlg.findChild<QPushButton*>(QStringLiteral("Command1"));
        auto* sheets = dlg.findChild<QComboBox*>(QStringLiteral("Combo2"));
        QVERIFY(!print->isEnabled()); // a sheet is chosen first
        // Index 1 is used next, so at least two sheets are needed.
        QVERIFY(sheets->count() > 1);
        // Taking the second sheet and not the first shows that the user's choice is filled, not
        // simply the next free one.
        sheets->setCurrentIndex(1);
        const qint64 chosen = sheets->currentData().toLongLong();
        // Selecting a number is not enough; 确定编号 takes it over and enables printing.
        sheetChoice(dlg)->确定编号();
        QVERIFY2(print->isEnabled(), qPrintable(rec.texts().join(QLatin1Char('/'))));
        // The payer typed over on the preview is printed and stored; the total cannot be typed over.
        typeOverPayer(dlg);
        if (QTest::currentTestFailed()) return;
        rec.answers << MsgAnswer::Yes;
        dlg.打印();
        const receipts::ReceiptHandBack h = dlg.handBack();
        QVERIFY(h.printed);
        QCOMPARE(h.sheetId, chosen);
        // In stock mode the book is the registered one the sheet lies in, not the code SJ of the
        // layout.
        QCOMPARE(h.book, QStringLiteral("RK0001"));
        QVERIFY(paper.findText(h.number));
        // The sheet row existed before printing, so a filled issue date is what marks it as used.
        QVERIFY(!db.scalar(S("SELECT 开票日期 FROM 票据 WHERE ID = ?"), {chosen}).isNull());
    }

    // A sheet that came out wrongly is voided from the panel, and the next print fills
    // the sheet chosen then; "确定" wants a number.
    void stockModeMisprintVoidedAndAnotherSheetChosen()
    {
        Db& db = Db::shared();
        MessageRecorder rec;
        RecordingSurface paper;
        receipts::ReceiptData d = collection();
        d.layoutName = S("管理收据"); // stored by the test before
        frm自定义票据打印 dlg(d, nullptr, &paper);
        QVERIFY(dlg.stockMode());
        auto* print = dlg.findChild<QPushButton*>(QStringLiteral("Command1"));
        auto* sheets = dlg.findChild<QComboBox*>(QStringLiteral("Combo2"));
        auto* voidButton = dlg.findChild<QPushButton*>(QStringLiteral("Command6"));
        // With no number selected, confirming has to be refused and printing stays off.
        sheets->setCurrentIndex(-1);
        sheetChoice(dlg)->确定编号();
        QCOMPARE(rec.last(), S("请确定票据编号"));
        QVERIFY(!print->isEnabled());
        sheets->setCurrentIndex(0);
        const qint64 spoilt = sheets->currentData().toLongLong();
        sheetChoice(dlg)->确定编号();
        rec.answers << MsgAnswer::No << MsgAnswer::Ok;
        dlg.打印();
        // An unconfirmed print hands back nothing, and the print button goes off until a sheet is
        // confirmed again.
        QVERIFY(dlg.handBack().cancelled());
        QVERIFY(!print->isEnabled());
        // The dialog is never shown, so isVisible() would be false for every control; isHidden()
        // reads the button's own setting.
        QVERIFY(!voidButton->isHidden());
        QCOMPARE(sheets->currentData().toLongLong(), spoilt); // the misprinted sheet is offered first
        rec.answers << MsgAnswer::Yes;
        sheetChoice(dlg)->票据作废();
        QSqlQuery q = db.exec(S("SELECT 作废原因, 作废人, 作废日期 FROM 票据 WHERE ID = ?"), {spoilt});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), S("打印错误"));
        // Voiding from the panel records the user number, where leaving the dialog records the
        // name.
        QCOMPARE(q.value(1).toString(), QStringLiteral("S1"));
        QVERIFY(toDateTime(q.value(2)).isValid());
        q.finish();
        // findData returns -1 for a missing entry, so the voided sheet is no longer offered.
        QVERIFY(sheets->findData(spoilt) < 0);
        // The sheet the box has moved on to is noted before it is confirmed and printed.
        const qint64 next = sheets->currentData().toLongLong();
        sheetChoice(dlg)->确定编号();
        QVERIFY(print->isEnabled());
        rec.answers << MsgAnswer::Yes;
        dlg.打印();
        QCOMPARE(dlg.handBack().sheetId, next);
        QCOMPARE(paper.documentsEnded(), 2);
        // Both lines of collection() are stored under the second sheet.
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据ID = ?"), {next}).toInt(), 2);
        QVERIFY(plainBoxes(rec));
    }

    // After a misprint another sheet is chosen without voiding the first: printing asks
    // before the misprinted sheet is voided; "No" prints nothing and keeps it.
    void stockModeAnotherSheetAsksBeforeTheMisprintIsVoided()
    {
        Db& db = Db::shared();
        MessageRecorder rec;
        RecordingSurface paper;
        receipts::ReceiptData d = collection();
        d.layoutName = S("管理收据");
        frm自定义票据打印 dlg(d, nullptr, &paper);
        QVERIFY(dlg.stockMode());
        auto* sheets = dlg.findChild<QComboBox*>(QStringLiteral("Combo2"));
        QVERIFY(sheets->count() > 2);
        sheets->setCurrentIndex(0);
        const qint64 misprinted = sheets->currentData().toLongLong();
        // The number is kept because the question asked later contains it.
        const QString misprintedNo = sheets->currentText();
        sheetChoice(dlg)->确定编号();
        rec.answers << MsgAnswer::No << MsgAnswer::Ok;
        dlg.打印();
        sheets->setCurrentIndex(1);
        const qint64 other = sheets->currentData().toLongLong();
        sheetChoice(dlg)->确定编号();
        // This "No" answers the question about voiding, which comes before anything is printed.
        rec.answers << MsgAnswer::No;
        dlg.打印();
        QCOMPARE(rec.last(), S("确认要作废") + misprintedNo + S(" 这张单据"));
        // Still the misprint alone: the refused attempt sent nothing to the paper.
        QCOMPARE(paper.documentsEnded(), 1);
        QVERIFY(db.scalar(S("SELECT 作废日期 FROM 票据 WHERE ID = ?"), {misprinted}).isNull());
        QVERIFY(db.scalar(S("SELECT 开票日期 FROM 票据 WHERE ID = ?"), {other}).isNull());
        // The first "Yes" lets the misprinted sheet be voided, the second confirms that the new
        // print came out well.
        rec.answers << MsgAnswer::Yes << MsgAnswer::Yes;
        dlg.打印();
        QCOMPARE(dlg.handBack().sheetId, other);
        QSqlQuery q = db.exec(S("SELECT 作废原因, 作废人 FROM 票据 WHERE ID = ?"), {misprinted});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), S("打印错误"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("S1"));
    }

    // The payer and remark stored are those the sheet prints: a layout without them
    // stores no payer on a numbered receipt and leaves a pre-registered sheet's as they were.
    void textsTheLayoutDoesNotPrintAreNotStored()
    {
        Db& db = Db::shared();
        const QStringList without{S("付款人"), S("备注")};
        // An empty name would mean that the demo layout was not found and nothing was saved.
        QVERIFY(!demoCopy(S("无付款人收据"), QStringLiteral("ZDYN"), false, without).name.isEmpty());
        QVERIFY(!demoCopy(S("无付款人管理收据"), QStringLiteral("SJ"), true, without).name.isEmpty());
        receipts::ReceiptData d = collection();
        // Address and remark are given, so a null found later comes from the layout and not from
        // missing data.
        d.address = S("人民路1号");
        d.remark = S("五月");

        MessageRecorder rec;
        RecordingSurface paper;
        d.layoutName = S("无付款人收据");
        frm自定义票据打印 numbered(d, nullptr, &paper);
        // Amount boxes show their text at the right, also on a line the receipt leaves empty.
        auto* amount = numbered.findChild<QLineEdit*>(QStringLiteral("TextJE_4"));
        auto* item = numbered.findChild<QLineEdit*>(QStringLiteral("TextXM_4"));
        // The receipt has two lines only, so the boxes ending in _4 belong to a row it leaves
        // empty.
        QVERIFY(amount && item && amount->text().isEmpty());
        QVERIFY(amount->alignment() & Qt::AlignRight);
        QVERIFY(item->alignment() & Qt::AlignLeft);
        rec.answers << MsgAnswer::Yes;
        numbered.打印();
        QVERIFY(numbered.handBack().printed);
        QSqlQuery q = db.exec(S("SELECT 付款人, 地址, 备注 FROM 票据 WHERE ID = ?"), {numbered.handBack().sheetId});
        QVERIFY(q.next());
        QVERIFY(q.value(0).isNull());
        QCOMPARE(q.value(1).toString(), S("人民路1号")); // the receipt's address, printed or not
        QVERIFY(q.value(2).isNull());
        q.finish();

        d.layoutName = S("无付款人管理收据");
        frm自定义票据打印 stock(d, nullptr, &paper);
        QVERIFY(stock.stockMode());
        // No selection is made here; the sheet the panel offers by itself is confirmed.
        sheetChoice(stock)->确定编号();
        rec.answers << MsgAnswer::Yes;
        stock.打印();
        QVERIFY2(stock.handBack().printed, qPrintable(rec.texts().join(QLatin1Char('/'))));
        q = db.exec(S("SELECT 付款人, 地址, 备注, 开票日期 FROM 票据 WHERE ID = ?"), {stock.handBack().sheetId});
        QVERIFY(q.next());
        QVERIFY(q.value(0).isNull());
        // Unlike on the numbered receipt above, the address of a stock sheet is not written when
        // printing.
        QVERIFY(q.value(1).isNull());
        QVERIFY(q.value(2).isNull());
        QVERIFY(!q.value(3).isNull());
    }
};

// Supplies main() with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestReceiptPrinter)
#include "tst_receiptprinter.moc"
