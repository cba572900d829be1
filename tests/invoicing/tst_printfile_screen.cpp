// The print-file screen driven as its callers use it (no menu opens it): one receipt
// for the front desk, then a batch of five for the fit-out screen over two books.
// Screenshots go to the temp folder (printfile_*.png).
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/overlaypanel.h"
#include "common/session.h"
#include "common/settings.h"
#include "common/spreadsheet.h"
#include "invoicing/frm打印文件导出.h"
#include "support/findcontrol.h"
#include "support/testdb.h"

using namespace invoicing::printfile;

namespace {

QString S(const char* s)
{
    return QString::fromUtf8(s);
}

// The screen's controls and panels, found by their names.
template <class T>
T* on(const QWidget* owner, const char* name)
{
    // Controls are found by name at run time, so renaming one on the screen breaks the tests
    // without a compile error.
    return ui::control<T>(owner, S(name));
}

BatchReceiptPanel* batchPanel(const QWidget& w)
{
    return on<BatchReceiptPanel>(&w, "Picture7");
}

PrintCompletionPanel* completion(const QWidget& w)
{
    return on<PrintCompletionPanel>(&w, "Picture6");
}

BatchPayerEditor* payerEditor(const QWidget& w)
{
    return on<BatchPayerEditor>(&w, "Picture8");
}

BatchNumberEditor* numberEditor(const QWidget& w)
{
    return on<BatchNumberEditor>(&w, "Picture11");
}

// Puts a book into stock, issues it to department D9 and gives it count sheets with consecutive
// numbers padded to eight digits: from 101 with count 3 makes 00000101 to 00000103. The department
// must be the one initTestCase sets in the session.
void addBook(Db& db, const QString& type, const QString& book, int from, int count)
{
    // Two books share type T5, so the type is inserted once and found on the next call; the issue
    // record FI1 is shared by all books in the same way.
    if (!db.exists(S("SELECT 1 FROM 票据类型 WHERE 票据类型代号 = ?"), {type}))
        db.execute(S("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额) VALUES (?, ?, 0)"), {type, S("地税通用发票")});
    db.execute(S("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES (?, ?)"), {book, type});
    if (!db.exists(S("SELECT 1 FROM 票据领用记录 WHERE 票据领用记录编号 = 'FI1'")))
        db.execute(S("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES ('FI1', 'D9')"));
    db.execute(S("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES ('FI1', ?)"), {book});
    for (int n = from; n < from + count; ++n)
        db.execute(S("INSERT INTO 票据 (入库单编号, 票据编号) VALUES (?, ?)"),
                   {book, QString::number(n).rightJustified(8, QLatin1Char('0'))});
}

// Five receipts with three detail lines each, alternating between organisations and individuals.
// The lines add up to the total: for i = 1 they are 2000 + 1000 + 500 = 3500, the same as 3000 +
// 500.
QList<BatchReceipt> fiveReceipts()
{
    QList<BatchReceipt> out;
    const char* payers[] = {"广州某某装饰有限公司", "李四", "王五餐饮店", "赵六", "钱七服饰"};
    for (int i = 0; i < 5; ++i) {
        BatchReceipt r;
        r.开票项目 = S("0706 租赁业");
        r.付款方式 = i % 2 ? S("0 个人") : S("1 单位");
        r.手机 = S("013800138%1").arg(i, 3, 10, QLatin1Char('0'));
        r.付款方 = S(payers[i]);
        r.证件类型 = i % 2 ? S("6 身份证") : S("8 纳税人识别号");
        r.证件号码 = S("44010119900101%1").arg(1000 + i);
        r.合计金额 = S("%1.00").arg(3000 + 500 * i);
        r.明细 = S("装修押金,2000.00,退场时退还|装修管理费,%1.00,|垃圾清运费,500.00,按次|").arg(500 + 500 * i);
        out << r;
    }
    return out;
}

} // namespace

// The tests share one database but draw on different types: the single receipt uses T9, the batch
// T5. Sheets used up or voided in one therefore do not change the counts the other expects.
class TestPrintFileScreen : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;
    QTemporaryDir m_dir;

    // The result of saving is not checked, so a picture that cannot be written does not fail a
    // test.
    void grabTo(QWidget& w, const QString& name) { w.grab().save(QDir::temp().filePath(S("printfile_%1.png").arg(name))); }

private slots:
    void initTestCase()
    {
        // Built before Db::shared() is first used below, so the books go into the test database.
        m_db = std::make_unique<TestDb>(true);
        Session::current().CurrentDeptNo = S("D9");
        Session::current().CurrentUserNo = S("0007");
        Db& db = Db::shared();
        // Three sheets for T9, and 3 + 4 = 7 for T5. Five batch receipts thus need both T5 books,
        // and the change from one to the other gets exercised.
        addBook(db, S("T9"), S("PB1"), 101, 3);
        addBook(db, S("T5"), S("QB1"), 301, 3);
        addBook(db, S("T5"), S("QB2"), 401, 4);
        // The template and the settings a user saved once.
        Worksheet ws;
        ws.name = S("GDDSFP");
        const char* heads[] = {"序号",     "发票种类", "开票项目", "付款方类型", "手机", "付款方", "证件类型",
                               "证件号码", "合计",     "附注",     "项目",       "金额", "备注"};
        for (int c = 0; c < 13; ++c) ws.setText(0, c, S(heads[c]));
        QVERIFY(writeWorksheet(m_dir.filePath(S("票据模板.xlsx")), ws));
        Settings s;
        s.templatePath = m_dir.filePath(S("票据模板.xlsx"));
        // The folder is just named here and not created; the exports below are expected to succeed
        // all the same.
        s.exportFolder = m_dir.filePath(S("导出"));
        s.item = S("0706 租赁业");
        s.kind = invoiceKinds().first();
        s.idType = S("6 身份证");
        s.payeeName = S("Tesselby商业管理有限公司");
        // Must be in place before a screen is built, since the first test expects the export
        // button to be enabled as soon as the screen shows.
        QVERIFY(writeSettings(AppSettings::dataFile(QString::fromUtf8(kSettingsFile)), s, nullptr));
    }
    void cleanupTestCase() { m_db.reset(); }

    void singleReceiptForTheFrontDesk()
    {
        // Collects the messages for the checks. The question about voiding a sheet is also taken
        // as confirmed, for the sheet is gone right after it.
        MessageRecorder rec;
        PrintFileRequest req;
        req.caller = S("前台收款");
        req.receiptTypeCode = S("T9");
        req.receiptTypeText = S("地税通用发票");
        req.single.payer = S("张三 商行");
        req.single.phone = S("013800138000");
        req.single.idNumber = S("440101199001011234");
        req.single.total = S("1200.50");
        req.single.lines[0] = {S("租金"), S("1200.50"), S("2024年3月")};
        frm打印文件导出 w(req);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(on<QPushButton>(&w, "Command4")->isEnabled()); // the settings are there
        // The request names no kind; the text shown is the one from the saved settings.
        QCOMPARE(on<QLineEdit>(&w, "Text4")->text(), invoiceKinds().first());
        grabTo(w, S("single"));
        // A click on the screen itself closes a dropped list.
        on<QToolButton>(&w, "Picture3")->click();
        QVERIFY(on<QListWidget>(&w, "List1")->isVisible());
        QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(2, 2));
        QVERIFY(!on<QListWidget>(&w, "List1")->isVisible());

        w.Command4_Click();
        // The first nine characters are the fixed part of the message, in front of the file path.
        QCOMPARE(rec.last().left(9), S("打印文件已保存为："));
        QCOMPARE(rec.messages.last().title, Messages::systemTitle());
        const QString file = w.exportFile();
        QVERIFY(file.endsWith(S("张三商行.xlsx")));
        QVERIFY(QFile::exists(file));
        QVERIFY(on<QPushButton>(&w, "Command5")->isEnabled() && on<QPushButton>(&w, "Command1")->isEnabled());

        w.Command1_Click();
        // The department holds three books, but PB1 is the one of the requested type T9.
        QCOMPARE(on<QComboBox>(completion(w), "Combo1")->count(), 1);
        // Without a chosen book the completion is refused, and the screen stays usable for the
        // steps that follow.
        w.Command10_Click();
        QCOMPARE(rec.last(), S("请选择票据簿"));
        on<QComboBox>(completion(w), "Combo1")->setCurrentIndex(0);
        completion(w)->Combo1_Click();
        QCOMPARE(on<QLabel>(completion(w), "Label1(7)")->text(), S("票据剩余张数：3"));
        // Choosing a book also selects its first free sheet.
        QCOMPARE(on<QListWidget>(&w, "List4")->currentItem()->text(), S("00000101"));
        // A spoiled sheet voided: the count drops, the sheet is no longer offered.
        on<QListWidget>(&w, "List4")->setCurrentRow(0);
        completion(w)->List4_Click();
        QVERIFY(on<QPushButton>(completion(w), "Command12")->isEnabled());
        completion(w)->Command12_Click();
        QCOMPARE(rec.messages.at(rec.messages.size() - 1).text, S("确定要作废 00000101 这张票据？"));
        QCOMPARE(on<QLabel>(completion(w), "Label1(7)")->text(), S("票据剩余张数：2"));
        QCOMPARE(on<QListWidget>(&w, "List4")->currentItem()->text(), S("00000102"));
        // The void button is disabled again although a sheet is selected: another one has to be
        // clicked before it can be voided.
        QVERIFY(!on<QPushButton>(completion(w), "Command12")->isEnabled());
        on<QLineEdit>(completion(w), "Text2")->setText(S("A0102"));
        grabTo(w, S("single_completion"));
        // Read before completing, to compare with the ID handed back and to find the record in the
        // database.
        const qint64 id = on<QListWidget>(&w, "List4")->currentItem()->data(Qt::UserRole).toLongLong();
        w.Command10_Click();
        QCOMPARE(rec.last(), S("打印处理完成！"));
        // The caller gets book, sheet number and sheet ID, separated by commas. The number typed
        // into Text2 is not among them; it goes into the sheet's record, as checked below.
        QCOMPARE(w.handBack(), S("PB1,00000102,%1").arg(id));
        // The print file is removed once the printing is confirmed.
        QVERIFY(!QFile::exists(file));
        QCOMPARE(Db::shared().scalar(S("SELECT 实际票据编号 FROM 票据 WHERE ID = ?"), {id}).toString(), S("A0102"));
    }

    void batchOfFiveForTheFitOut()
    {
        MessageRecorder rec;
        PrintFileRequest req;
        req.caller = S("装修登记");
        req.batch = true;
        req.receipts = fiveReceipts();
        req.receiptTypeCode = S("T5");
        req.receiptTypeText = S("地税通用发票");
        frm打印文件导出 w(req);
        w.resize(960, 640);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        Grid* g = on<Grid>(batchPanel(w), "MSFlexGrid1");
        // One head row and five rows per receipt: 1 + 5 × 5 = 26. Receipt 2 takes rows 6 to 10, so
        // its second detail line is in row 7.
        QCOMPARE(g->Rows(), 26);
        QCOMPARE(g->TextMatrix(7, 2), S("装修管理费"));
        QVERIFY(!g->CellPicture(6, 1).isNull());
        // QRect takes column, row, width and height: column 1 is merged over the five rows from
        // row 6.
        QCOMPARE(g->MergedRange(6, 1), QRect(1, 6, 1, 5));

        // The payer editor: receipt 2's name corrected before export.
        batchPanel(w)->gridClicked(8, 1);
        // Row 8 lies inside receipt 2's merged cell, so a click below its first row must still
        // find the right receipt: (8 - 1) / 5 = 1, counted from 0.
        QVERIFY(payerEditor(w)->isVisible());
        QCOMPARE(on<QLineEdit>(payerEditor(w), "Text15(2)")->text(), S("李四"));
        on<QLineEdit>(payerEditor(w), "Text15(2)")->setText(S("李四（个体）"));
        payerEditor(w)->savePayerEditor();
        QCOMPARE(batchPanel(w)->receipts().at(1).付款方, S("李四（个体）"));
        batchPanel(w)->gridClicked(8, 5); // no number editor before the sheets are given
        QVERIFY(!numberEditor(w)->isVisible());

        w.Command4_Click();
        QVERIFY2(QFile::exists(w.exportFile()), qPrintable(rec.last()));
        Worksheet ws;
        QVERIFY(readWorksheet(w.exportFile(), S("GDDSFP"), &ws));
        QCOMPARE(ws.text(4, 5), S("李四（个体）")); // receipt 2 starts on sheet row 5
        {
            // A picture of the print file's sheet as a spreadsheet program shows it.
            const QList<QStringList> m = worksheetMatrix(ws);
            Grid sheet;
            sheet.setCols(14);
            sheet.setRows(int(m.size()) + 1);
            sheet.setFixedCols(1);
            // Column 0 holds the row numbers, so sheet column A lands in grid column 1; the cells
            // below are shifted in the same way.
            for (int c = 0; c < 13; ++c) sheet.setTextMatrix(0, c + 1, QString(QLatin1Char('A' + c)));
            for (int r = 0; r < m.size(); ++r) {
                sheet.setTextMatrix(r + 1, 0, QString::number(r + 1));
                for (int c = 0; c < m.at(r).size() && c < 13; ++c) sheet.setTextMatrix(r + 1, c + 1, m.at(r).at(c));
            }
            sheet.resize(1600, 420);
            sheet.show();
            QVERIFY(QTest::qWaitForWindowExposed(&sheet));
            sheet.grab().save(QDir::temp().filePath(S("printfile_gddsfp.png")));
        }

        w.Command1_Click();
        QCOMPARE(on<QComboBox>(completion(w), "Combo1")->count(), 2);
        on<QComboBox>(completion(w), "Combo1")->setCurrentIndex(0);
        completion(w)->Combo1_Click();
        // Hands out the sheets of the chosen book in turn. QB1 has three, enough for receipts 1 to
        // 3; nextReceipt then gives 3, counted from 0, which is receipt 4.
        w.Command10_Click();
        QCOMPARE(rec.last(), S("QB1 地税通用发票 的票据已经用完，请选择另外的票据簿"));
        QCOMPARE(batchPanel(w)->nextReceipt(), 3);
        QCOMPARE(on<QComboBox>(completion(w), "Combo1")->currentIndex(), 1); // the next book is chosen
        QCOMPARE(batchPanel(w)->receipts().at(2).票据编号, S("00000303"));
        // Finishing is refused while a receipt has no sheet, and the message names the first such
        // receipt.
        w.Command13_Click();
        QCOMPARE(rec.last(), S("第4份票据没有确认票据编号"));
        // Continues with receipts 4 and 5 from QB2, leaving the first three as they are.
        w.Command10_Click();
        QCOMPARE(batchPanel(w)->receipts().at(3).票据编号, S("00000401"));
        QCOMPARE(batchPanel(w)->receipts().at(4).入库单编号, S("QB2"));
        // Receipt 5 starts at row 1 + 4 × 5 = 21; its number picture is in column 5.
        QVERIFY(!g->CellPicture(21, 5).isNull());

        // The number editor: a sheet another receipt holds is refused; the printed number is kept.
        batchPanel(w)->gridClicked(1, 5);
        QVERIFY(numberEditor(w)->isVisible());
        on<QLineEdit>(numberEditor(w), "Text17(1)")->setText(S("P301"));
        numberEditor(w)->saveNumberEditor();
        QCOMPARE(batchPanel(w)->receipts().at(0).实际票据编号, S("P301"));
        QCOMPARE(batchPanel(w)->receipts().at(0).入库单编号, S("QB1")); // its sheet, and book, unchanged
        batchPanel(w)->gridClicked(6, 5);
        on<QListWidget>(&w, "List6")->setCurrentRow(0); // 00000401, receipt 4's sheet
        numberEditor(w)->List6_Click();
        QCOMPARE(rec.last(), S("00000401号票据已经被选择，请选择其他编号票据"));
        // Closed by hand after the refusal, so the screenshot shows the batch without the editor
        // over it.
        numberEditor(w)->hide();
        grabTo(w, S("batch"));

        w.Command13_Click();
        QCOMPARE(rec.last(), S("打印处理完成！"));
        // A batch hands back a fixed text, not the sheet numbers; those are in the receipts and in
        // the database.
        QCOMPARE(w.handBack(), S("批处理完成"));
        QCOMPARE(Db::shared().scalar(S("SELECT 实际票据编号 FROM 票据 WHERE 入库单编号 = 'QB1' AND 票据编号 = '00000301'")).toString(),
                 S("P301"));
    }

    // The sheet the number editor hands back: one chosen from the list (another ID) is
    // of the book chosen now; the receipt's own sheet keeps the book it came from.
    void editedSheetTakesTheBookChosenNow_data()
    {
        QTest::addColumn<QString>("sheetId");
        QTest::addColumn<QString>("book");
        // The receipt in the test holds sheet ID 11 of QB1, so 11 means the same sheet and 12 a
        // different one.
        QTest::newRow("own sheet, printed number typed") << S("11") << S("QB1");
        QTest::newRow("another sheet from the list") << S("12") << S("QB2");
    }
    void editedSheetTakesTheBookChosenNow()
    {
        QFETCH(QString, sheetId);
        QFETCH(QString, book);
        BatchReceipt r = fiveReceipts().first();
        r.入库单编号 = S("QB1");
        r.票据编号 = S("00000301");
        r.票据ID = S("11");
        // Declared before the panel, which is its child: the panel is destroyed first and leaves
        // its parent, so the parent does not delete an object on the stack.
        QWidget screen;
        BatchReceiptPanel panel(&screen, &screen, {r});
        panel.showReceipts();
        // The sheet number and the chosen book are the same in both cases; the ID alone decides
        // whether the receipt moves to QB2.
        panel.setSheet(0, BatchSheet{S("00000302"), S("P302"), sheetId}, S("QB2"));
        const BatchReceipt& got = panel.receipts().at(0);
        QCOMPARE(got.入库单编号, book);
        QCOMPARE(got.票据ID, sheetId);
        QCOMPARE(got.票据编号, S("00000302"));
        QCOMPARE(got.实际票据编号, S("P302"));
        QCOMPARE(got.付款方, r.付款方); // the payer stays
        QVERIFY(!on<Grid>(&panel, "MSFlexGrid1")->CellPicture(1, 5).isNull());
    }

    void cancelHandsNothingBack()
    {
        PrintFileRequest req;
        req.caller = S("前台收款");
        frm打印文件导出 w(req);
        w.show();
        on<QPushButton>(&w, "Command9")->click();
        QCOMPARE(w.result(), int(QDialog::Rejected));
        // An empty text tells the caller that nothing was completed, in contrast to the sheet or
        // the batch text handed back above.
        QVERIFY(w.handBack().isEmpty());
    }
};

QTEST_MAIN(TestPrintFileScreen)
#include "tst_printfile_screen.moc"
