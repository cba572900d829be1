// The invoice-file window with the stand-in of the invoicing software: automatic
// export answered, failed, answered under another name and unanswered for 90
// seconds of a test clock; the manual road; locating the printed sheet, voiding
// the skipped ones; "打印完成" with its stamp, numbering and hand-back; and the
// export numbers and completions of two workstations at once.
#include <QtTest>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "common/db.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/settings.h"
#include "invoicing/frm增值税发票打印.h"
#include "invoicing/invoicefiles.h"
#include "invoicing/invoiceitems.h"
#include "invoicing/invoicetypechoice.h"
#include "invoicing/invoicesheets.h"
#include "invoicing/resultwait.h"
#include "invoicing/sheetlocationpanel.h"
#include "invoicingsoftware.h"
#include "support/findcontrol.h"
#include "support/savers.h"
#include "support/testdb.h"

using namespace invoicing;

// The result wait runs on timers: a loaded machine (a parallel test run) gets time enough.
constexpr int kSlowMachine = 20000;
namespace {

// Fetched at each call, not kept in a constant, because a constant would be set before
// initTestCase has built the test database.
Db& db()
{
    return Db::shared();
}

QString S(const char* s)
{
    return QString::fromUtf8(s);
}

// The same code stands as a literal in startNumber and in the claims of the last two tests, so a
// change here has to be made there too.
const QString kOfficeCode = QStringLiteral("32");
const QString kOfficeName = QStringLiteral("购物中心一期");

// Sheet numbers are stored as text of eight digits: 101 becomes "00000101". A number bound without
// the zeros would match no row.
QString sheetNo(int n)
{
    return QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'));
}

// A book of the VAT type issued to the demo department, sheets from..to.
void addBook(const QString& book, int from, int to)
{
    // A sheet is reached through three tables: the book with its type, the issue record that holds
    // the book, and the sheets. Only the book is linked to LY0002 here; the issue record itself is
    // not created by this helper.
    db().execute(S("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES (?, 'ZP')"), {book});
    db().execute(S("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES ('LY0002', ?)"), {book});
    // Both ends are included, so 101 to 106 makes six sheets and 106 to 106 makes one.
    for (int i = from; i <= to; ++i) db().execute(S("INSERT INTO 票据 (入库单编号, 票据编号) VALUES (?, ?)"), {book, sheetNo(i)});
}

// A date in 开票日期 is what makes a sheet count as used. The tests call this to play another desk
// that takes a sheet, without going through the window.
void issue(const QString& book, int n)
{
    db().execute(S("UPDATE 票据 SET 开票日期 = ? WHERE 入库单编号 = ? AND 票据编号 = ?"),
                 {dateParam(QDate::currentDate()), book, sheetNo(n)});
}

// The book is needed as well as the number, since sheet 00000106 exists in both LOC1 and LOC2.
qint64 sheetId(const QString& book, int n)
{
    return db().scalar(S("SELECT ID FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?"), {book, sheetNo(n)}).toLongLong();
}

// Read from the database at each call. The tests keep the value from before an export and compare
// differences, because each completed print raises it for the tests that follow.
qint64 startNumber()
{
    return db().scalar(S("SELECT 起始编号 FROM 设置管理处 WHERE GYD_DH = '32'")).toLongLong();
}

// One line whose figures agree with each other: 2 at 53.00 is 106.00 with tax, of which 6.00 is
// tax at 0.06, so the net amount is 100.00 and the net unit price 50. The automatic export test
// looks for that 50 in the exported file, so a change of price, rate or quantity has to be carried
// through to it.
collection::InvoiceFileRequest request(const QString& source)
{
    collection::InvoiceFileRequest r;
    r.source = source;
    r.officeCode = kOfficeCode;
    r.officeName = kOfficeName;
    collection::InvoiceFileLine l;
    l.goodsName = S("物业管理费");
    l.quantity = S("2");
    l.unitPrice = S("53.00");
    l.amount = S("106.00");
    l.rate = S("0.06");
    l.tax = S("6.00");
    l.goodsCode = S("3040801");
    r.lines << l;
    // The buyer's name holds an ampersand, which is a reserved character in XML, and the last of
    // the five entries is empty.
    r.buyer = QStringList{S("A&B"), S("9133"), S("杭州"), S("工行"), QString()};
    r.totals = collection::invoiceTotalsText(Decimal(106), Decimal(6));
    // Of the sources used in these tests only 大业主收款 can be cancelled; 票据调换 and 内换票处理 cannot.
    r.cancelable = source == S("大业主收款");
    return r;
}

// The window's controls, found by their names: the invoice type (Combo1), chosen
// as a click on it chooses it, and the sheet locator (Picture1) with its controls.
QComboBox* typeBox(const QWidget& w)
{
    return ui::control<QComboBox>(&w, QStringLiteral("Combo1"));
}

// Setting the index from code does not emit activated, which Qt keeps for a choice made by the
// user. The signal is therefore emitted by hand, after the index is set, so that the window's
// reaction to a click runs.
void chooseTypeAsAClick(const QWidget& w)
{
    QComboBox* types = typeBox(w);
    emit types->activated(types->currentIndex());
}

SheetLocationPanel* locator(const QWidget& w)
{
    return ui::control<SheetLocationPanel>(&w, QStringLiteral("Picture1"));
}

// Searches below the Picture1 panel, not the whole window, and the names are plain ASCII, so
// Latin-1 is enough here where S has to decode UTF-8.
template <class T> T* locatorControl(const QWidget& w, const char* name)
{
    return ui::control<T>(locator(w), QString::fromLatin1(name));
}

// The window's own buttons: "批量导出文件" (Command1), "手动导出文件" (Command5) and
// "取消打印" (Command3).
QPushButton* batchExportButton(const QWidget& w)
{
    return ui::control<QPushButton>(&w, QStringLiteral("Command1"));
}

QPushButton* manualExportButton(const QWidget& w)
{
    return ui::control<QPushButton>(&w, QStringLiteral("Command5"));
}

QPushButton* cancelPrintButton(const QWidget& w)
{
    return ui::control<QPushButton>(&w, QStringLiteral("Command3"));
}

// The window with the VAT type chosen (not kept as the default).
std::unique_ptr<frm增值税发票打印> openWindow(const QString& source, MessageRecorder& rec)
{
    auto w = std::make_unique<frm增值税发票打印>();
    w->fill(request(source));
    typeBox(*w)->setCurrentIndex(typeBox(*w)->findText(S("ZP 增值税普通发票")));
    // The answer has to be queued before the click, because the question about the default type is
    // asked while the signal is being handled. The tests declare their recorder ahead of the
    // window, so it outlives the window that asks.
    rec.answers << MsgAnswer::No;
    chooseTypeAsAClick(*w);
    return w;
}

} // namespace

// Qt Test runs the slots in the order they are declared, and they share one database and one set
// of folders. The order matters: location expects sheets 101 and 103 to be free, and
// skippedSheetsVoidedOnlyWhileFree later issues the one and voids the other. The printing tests
// each take different sheets of book ZP0001 (4, 5, 7, 20 and 25), so a new test needs a sheet that
// is still free.
class TestInvoiceWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        Session s;
        s.CurrentUserNo = S("admin");
        s.CurrentUserName = S("管理员");
        s.CurrentDeptNo = S("0101");
        // The user set here is the one a voided sheet is later expected to carry in 作废人.
        Session::current() = s;
        const QDir root(AppSettings::dataFolder());
        for (const char* f : {"x/out", "x/back", "x/keep", "x/hand"}) root.mkpath(S(f));
        // The position in the list gives a folder its role: index 0 receives the automatic
        // exports, 1 the results and 3 the manual exports. The order has to match what the folder
        // file holds.
        m_folders =
            QStringList{root.filePath(S("x/out")), root.filePath(S("x/back")), root.filePath(S("x/keep")), root.filePath(S("x/hand"))};
        // An empty text means that the file was written; the same convention holds for
        // clearChannelFiles and completePrint below.
        QCOMPARE(writeFolders(folderFilePath(kOfficeName), m_folders), QString());
        // With 102 and 104 issued, LOC1 keeps 101, 103, 105 and 106 free. LOC2 holds a second
        // sheet 106, so that one typed number fits two books.
        addBook(S("LOC1"), 101, 106);
        addBook(S("LOC2"), 106, 106);
        issue(S("LOC1"), 102);
        issue(S("LOC1"), 104);
    }

    void cleanup()
    {
        // Runs after every test, also after a failed one. The test clock captures a local variable
        // by reference, so it must not stay installed once its test has returned.
        ResultWait::setClock({});
        // A claim left behind would hold its number, and the next test would then get a document
        // number above the start number it expects.
        db().execute(S("DELETE FROM 发票导出编号"));
    }

    void location_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("books");
        QTest::addColumn<QStringList>("skipped");
        QTest::addColumn<QString>("message");
        // Below 105 the book LOC1 has 101 to 104, of which 102 and 104 are issued, so only 101 and
        // 103 are listed as skipped.
        QTest::newRow("skipped below") << sheetNo(105) << QStringList{S("LOC1")} << QStringList{sheetNo(101), sheetNo(103)}
                                       << S("请核对票据入库单编号");
        // Both books are offered, but the skipped sheets come from the first one, LOC1, where 101,
        // 103 and 105 are free below 106.
        QTest::newRow("one number in two books") << sheetNo(106) << QStringList{S("LOC1"), S("LOC2")}
                                                 << QStringList{sheetNo(101), sheetNo(103), sheetNo(105)} << S("请核对票据入库单编号");
        // An issued sheet is not located: the message says so, no sheet is listed as skipped, and
        // the book box shows LOC1, LOC2 and ZP0001 for the user to choose from.
        QTest::newRow("issued sheet") << sheetNo(104) << QStringList{S("LOC1"), S("LOC2"), S("ZP0001")} << QStringList{}
                                      << S("票据定位失败，请核对票据的编号是否正确");
    }
    void location()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, books);
        QFETCH(QStringList, skipped);
        QFETCH(QString, message);
        MessageRecorder rec;
        auto w = openWindow(S("大业主收款"), rec);
        locatorControl<QLineEdit>(*w, "Text1")->setText(typed);
        locator(*w)->票据定位();
        QCOMPARE(rec.last(), message);
        QStringList listed;
        const QComboBox* bookBox = locatorControl<QComboBox>(*w, "Combo2");
        for (int i = 0; i < bookBox->count(); ++i) listed << bookBox->itemText(i);
        QCOMPARE(listed, books);
        QStringList shown;
        const QListWidget* sheetList = locatorControl<QListWidget>(*w, "List1");
        for (int i = 0; i < sheetList->count(); ++i) shown << sheetList->item(i)->text();
        QCOMPARE(shown, skipped);
        QCOMPARE(locatorControl<QPushButton>(*w, "Command4")->isEnabled(), !skipped.isEmpty());
        // In this table a sheet is located exactly in the rows that have skipped sheets, so the
        // count also stands for "a sheet was found". A row with a located sheet and nothing
        // skipped would need a column of its own.
        QCOMPARE(locatorControl<QPushButton>(*w, "Command2")->isEnabled(), skipped.size() > 0);
        // toInt reads the text as decimal despite its leading zeros, so "00000106" gives 106, and
        // sheetId pads it again. For the number in two books the expected sheet is that of the
        // first book.
        if (!skipped.isEmpty()) QCOMPARE(locator(*w)->locatedSheet(), sheetId(books.first(), typed.toInt()));
    }

    void noBookOfTheType()
    {
        MessageRecorder rec;
        // Built by hand because openWindow chooses the ZP type, while this case needs SJ.
        frm增值税发票打印 w;
        w.fill(request(S("大业主收款")));
        typeBox(w)->setCurrentIndex(typeBox(w)->findText(S("SJ 收据")));
        rec.answers << MsgAnswer::No;
        chooseTypeAsAClick(w);
        // With the book box empty, locating has no book to search and the message names the type
        // by its full entry, code and name.
        locatorControl<QComboBox>(w, "Combo2")->clear();
        locator(w)->票据定位();
        QCOMPARE(rec.last(), S("没有领用过 SJ 收据 票据"));
    }

    void skippedSheetsVoidedOnlyWhileFree()
    {
        MessageRecorder rec;
        auto w = openWindow(S("大业主收款"), rec);
        locatorControl<QLineEdit>(*w, "Text1")->setText(sheetNo(105));
        locator(*w)->票据定位();
        QCOMPARE(locatorControl<QListWidget>(*w, "List1")->count(), 2);
        // Sheet 101 is used at another desk meanwhile; 103 is still free.
        issue(S("LOC1"), 101);
        // The entries stand in number order, so item 0 is sheet 101 and item 1 is sheet 103.
        locatorControl<QListWidget>(*w, "List1")->item(0)->setSelected(true);
        locatorControl<QListWidget>(*w, "List1")->item(1)->setSelected(true);
        locator(*w)->markVoidClicked();
        QCOMPARE(rec.last(), S("作废处理完成"));
        // Sheet 101 was free when it was listed but was issued before the click. It is passed over
        // without an error, the closing message is the same, and only 103 receives the reason and
        // the user.
        QVERIFY(db().scalar(S("SELECT 作废日期 FROM 票据 WHERE ID = ?"), {sheetId(S("LOC1"), 101)}).isNull());
        QCOMPARE(db().scalar(S("SELECT 作废原因 FROM 票据 WHERE ID = ?"), {sheetId(S("LOC1"), 103)}).toString(), S("打印错误"));
        QCOMPARE(db().scalar(S("SELECT 作废人 FROM 票据 WHERE ID = ?"), {sheetId(S("LOC1"), 103)}).toString(), S("admin"));
        // The list is emptied completely, including the sheet that was not voided, so the second
        // click finds nothing selected.
        QCOMPARE(locatorControl<QListWidget>(*w, "List1")->count(), 0);
        locator(*w)->markVoidClicked();
        QCOMPARE(rec.last(), S("您没有选择任何要标志为作废的票据"));
    }

    void automaticExportIssuedAndPrinted()
    {
        MessageRecorder rec;
        InvoicingSoftwareStandIn software(m_folders[0], m_folders[1]);
        software.sheetNumber = S("00000004");
        // Taken before the export, because the finished print raises the start number and the
        // document number has to be compared with the old value.
        const qint64 before = startNumber();
        // A result of an earlier export is cleared first; another program's text file
        // stays where it is and does not end the wait either.
        const QString earlier = QDir(m_folders[1]).filePath(resultFileName(documentNumber(S("888"), before - 1)));
        const QString otherProgram = QDir(m_folders[1]).filePath(S("旧的.TXT"));
        writeAnsiTextFile(earlier, S("单据号：x：1，3300194130，00000099，20261217"));
        writeAnsiTextFile(otherProgram, S("x"));
        auto w = openWindow(S("票据调换"), rec);
        // Returns at once while the wait goes on in the background, which is why the disabled
        // buttons can be checked directly afterwards.
        w->batchExportClicked();
        QVERIFY(!batchExportButton(*w)->isEnabled() && !manualExportButton(*w)->isEnabled());
        QVERIFY(locatorControl<QLabel>(*w, "Label1_3")->text().startsWith(S("自动导入，导入文件：")));
        // The macro keeps the event loop running while it retries, and the timers of the result
        // wait need that loop. A plain check or a sleep would stop them.
        QTRY_VERIFY_WITH_TIMEOUT(locator(*w)->isVisibleTo(w.get()), kSlowMachine);
        QCOMPARE(software.documents, QStringList{documentNumber(S("888"), before)});
        // The file carries the unit price without tax: 53.00 / 1.06 = 50, written with six
        // decimals.
        QVERIFY(software.files.first().contains(S("<Dj>50.000000</Dj>")));
        QCOMPARE(locatorControl<QLineEdit>(*w, "Text1")->text(), S("00000004"));
        QCOMPARE(locatorControl<QComboBox>(*w, "Combo2")->currentText(), S("ZP0001"));
        QCOMPARE(rec.last(), S("请核对票据入库单编号"));
        w->printedClicked();
        // The caller gets book, sheet number and sheet ID in one text, separated by commas.
        QCOMPARE(w->result().text(), S("ZP0001,00000004,") + QString::number(sheetId(S("ZP0001"), 4)));
        QCOMPARE(w->result().sheetId, sheetId(S("ZP0001"), 4));
        QCOMPARE(startNumber(), before + 1);
        // For this source the completion stamps the sheet with today's date; the next test shows a
        // source for which it does not.
        QCOMPARE(toDate(db().scalar(S("SELECT 开票日期 FROM 票据 WHERE ID = ?"), {sheetId(S("ZP0001"), 4)})), QDate::currentDate());
        // Completing the print also removes the claim on the export number, while the raised start
        // number keeps it from being given out again.
        QCOMPARE(db().scalar(S("SELECT COUNT(*) FROM 发票导出编号")).toInt(), 0);
        QVERIFY(!QFileInfo::exists(earlier));
        QVERIFY(QFileInfo::exists(otherProgram));
        // The folder is shared by the later tests, so the file that survived on purpose is taken
        // away here.
        QFile::remove(otherProgram);
    }

    void bulkCollectionSheetNotStamped()
    {
        MessageRecorder rec;
        InvoicingSoftwareStandIn software(m_folders[0], m_folders[1]);
        software.sheetNumber = S("00000005");
        const qint64 before = startNumber();
        auto w = openWindow(S("大业主收款"), rec);
        w->batchExportClicked();
        QTRY_COMPARE_WITH_TIMEOUT(locatorControl<QLineEdit>(*w, "Text1")->text(), S("00000005"), kSlowMachine);
        w->printedClicked();
        QVERIFY(w->result().printed());
        QCOMPARE(startNumber(), before + 1);
        // The print counts as done and the number is used up, yet the sheet stays without an issue
        // date for 大业主收款. Compare 票据调换 in the test above, where the date is set.
        QVERIFY(db().scalar(S("SELECT 开票日期 FROM 票据 WHERE ID = ?"), {sheetId(S("ZP0001"), 5)}).isNull());
    }

    void resultZeroLeavesTheNumber()
    {
        MessageRecorder rec;
        InvoicingSoftwareStandIn software(m_folders[0], m_folders[1]);
        software.code = 0;
        const qint64 before = startNumber();
        auto w = openWindow(S("大业主收款"), rec);
        w->batchExportClicked();
        // A result code of 0 ends the wait with a message and gives both export buttons back, but
        // leaves cancelling disabled.
        QTRY_COMPARE_WITH_TIMEOUT(rec.last(), S("批量导出失败"), kSlowMachine);
        QVERIFY(batchExportButton(*w)->isEnabled() && manualExportButton(*w)->isEnabled());
        QVERIFY(!cancelPrintButton(*w)->isEnabled());
        // Exported again: the same document number.
        software.code = 1;
        software.sheetNumber = S("00000006");
        w->batchExportClicked();
        QTRY_COMPARE_WITH_TIMEOUT(locatorControl<QLineEdit>(*w, "Text1")->text(), S("00000006"), kSlowMachine);
        // The failed export did not use up its number, so both documents carry the same one.
        QCOMPARE(software.documents, (QStringList{documentNumber(S("888"), before), documentNumber(S("888"), before)}));
        cancelPrintButton(*w)->setEnabled(true);
        w->cancelPrintClicked();
        QVERIFY(!w->result().printed());
        // Cancelling removes the claim without raising the start number, so the next export begins
        // at the same number again.
        QCOMPARE(startNumber(), before);
        QCOMPARE(db().scalar(S("SELECT COUNT(*) FROM 发票导出编号")).toInt(), 0);
    }

    void foreignTextFileLeadsToManualLocation()
    {
        MessageRecorder rec;
        InvoicingSoftwareStandIn software(m_folders[0], m_folders[1]);
        software.answerForeign = true;
        auto w = openWindow(S("大业主收款"), rec);
        w->batchExportClicked();
        // A text file that arrives during the wait ends it even under another name, unlike one
        // that already lay there before the export. The message names the result file that was
        // expected.
        QTRY_VERIFY_WITH_TIMEOUT(rec.last().startsWith(S("未找到")), kSlowMachine);
        QVERIFY(rec.last().endsWith(S("_开票结果.txt文件")));
        QCOMPARE(locatorControl<QLabel>(*w, "Label1_5")->text(), S("请手动定位票据编号"));
        QVERIFY(locator(*w)->isVisibleTo(w.get()));
        // Nothing is read from the foreign file, so the number stays empty for the user to type.
        QVERIFY(locatorControl<QLineEdit>(*w, "Text1")->text().isEmpty());
        QFile::remove(QDir(m_folders[1]).filePath(S("日志.TXT")));
    }

    void unansweredFor90Seconds()
    {
        MessageRecorder rec;
        qint64 clock = 1000;
        ResultWait::setClock([&] { return clock; });
        auto w = openWindow(S("大业主收款"), rec);
        w->batchExportClicked();
        QVERIFY(w->wait()->isWaiting());
        clock += 89000;
        // Real time has to pass for the timers to fire and look at the test clock; at 89 seconds
        // they must still find the wait open.
        QTest::qWait(300);
        QVERIFY(w->wait()->isWaiting());
        // Yes, then no manual mode: the export buttons come back.
        rec.answers << MsgAnswer::Yes << MsgAnswer::No;
        // Brings the elapsed time to 89000 + 1000 = 90000, so the wait is over on reaching 90
        // seconds, not only after passing them.
        clock += 1000;
        QTRY_VERIFY_WITH_TIMEOUT(!w->wait()->isWaiting(), kSlowMachine);
        QVERIFY(rec.texts().contains(S("是否要转成手动导出模式？")));
        QVERIFY(batchExportButton(*w)->isEnabled() && cancelPrintButton(*w)->isEnabled());
        // The next wait given up: No closes the window without a print.
        w->batchExportClicked();
        rec.answers << MsgAnswer::No;
        // The second wait began at 91000 on the test clock, so a full 90000 has to be added for it
        // to run out at 181000.
        clock += 90000;
        QTRY_VERIFY_WITH_TIMEOUT(!w->wait()->isWaiting(), kSlowMachine);
        QCOMPARE(w->result().printed(), false);
        QCOMPARE(w->result().text(), QString());
        QCOMPARE(db().scalar(S("SELECT COUNT(*) FROM 发票导出编号")).toInt(), 0);
    }

    void manualExport()
    {
        MessageRecorder rec;
        // The invoice file of an earlier export goes; another program's file stays.
        writeAnsiTextFile(QDir(m_folders[3]).filePath(invoiceFileName(documentNumber(S("888"), startNumber() - 1))), S("x"));
        writeAnsiTextFile(QDir(m_folders[3]).filePath(S("上次.XML")), S("x"));
        auto w = openWindow(S("内换票处理"), rec);
        w->manualExportClicked();
        const QStringList files = QDir(m_folders[3]).entryList(QDir::Files, QDir::Name);
        // The leftover file of the earlier number is gone, and the new one carries the current
        // start number. The order is by name, as asked of entryList.
        QCOMPARE(files, (QStringList{invoiceFileName(documentNumber(S("888"), startNumber())), S("上次.XML")}));
        QFile::remove(QDir(m_folders[3]).filePath(S("上次.XML")));
        QVERIFY(locatorControl<QLabel>(*w, "Label1_3")->text().startsWith(S("手动导入，导入文件：")));
        QVERIFY(locatorControl<QPushButton>(*w, "Command6")->isVisibleTo(w.get()) &&
                locatorControl<QPushButton>(*w, "Command7")->isVisibleTo(w.get()));
        // Stays disabled until the user reports that the manual import succeeded, because no
        // result file is awaited on this road.
        QVERIFY(!locatorControl<QPushButton>(*w, "Command2")->isEnabled());
        w->exportSucceededClicked();
        QVERIFY(locatorControl<QPushButton>(*w, "Command2")->isEnabled());
        const QString shots = qEnvironmentVariable("CORVANTA_SCREENSHOTS");
        // The window is resized and shown at both sizes in every run; pictures are saved only if
        // the environment variable names a folder.
        for (const QSize& size : {QSize(1000, 640), QSize(1600, 900)}) {
            w->resize(size);
            w->show();
            // Lets the layout and the painting for the new size happen before the picture is
            // taken.
            QCoreApplication::processEvents();
            if (!shots.isEmpty())
                w->grab().save(QDir(shots).filePath(QStringLiteral("frm增值税发票打印_%1x%2.png").arg(size.width()).arg(size.height())));
        }
        // Print done before a sheet is located.
        w->printedClicked();
        QCOMPARE(rec.last(), S("请定位票据"));
        locatorControl<QLineEdit>(*w, "Text1")->setText(S("00000007"));
        locator(*w)->票据定位();
        w->printedClicked();
        QCOMPARE(w->result().number, S("00000007"));
    }

    void checksBeforeExport()
    {
        // Emptied first, so that the last check of this test proves that none of the refused
        // exports wrote a file.
        QCOMPARE(clearChannelFiles(m_folders[0]), QString());
        MessageRecorder rec;
        frm增值税发票打印 w;
        collection::InvoiceFileRequest r = request(S("大业主收款"));
        // The request lacks two things at once, the type and the goods code. The messages show the
        // order of the checks: type, goods code, folder file of the office, numbering rule.
        r.lines[0].goodsCode.clear();
        w.fill(r);
        w.batchExportClicked();
        QCOMPARE(rec.last(), S("请选择票据类型"));
        // No activated signal is sent, so no question about the default comes up and no answer has
        // to be queued.
        typeBox(w)->setCurrentIndex(typeBox(w)->findText(S("ZP 增值税普通发票")));
        w.batchExportClicked();
        QCOMPARE(rec.last(),
                 S("未设置物业管理费项目的商品编号，暂时无法打印\r\n按取消打印后，按[开票项目设置]按钮在开票项目设置中进行设置"));
        QVERIFY(batchExportButton(w)->isEnabled());
        // A fresh request has its goods code again, which lets the export get as far as the folder
        // file that office 33 does not have yet.
        r = request(S("大业主收款"));
        r.officeCode = S("33");
        r.officeName = S("购物中心二期");
        w.fill(r);
        w.batchExportClicked();
        QVERIFY(rec.last().startsWith(S("未找到“")));
        QVERIFY(rec.last().contains(S("购物中心二期.Cfg”这个接口配置文件，暂时无法打印")));
        writeFolders(folderFilePath(r.officeName), m_folders);
        w.batchExportClicked();
        QCOMPARE(rec.last(), S("未设置导出文件编号规则，请先设置规则。暂时无法导出文件"));
        QVERIFY(QDir(m_folders[0]).entryList(QDir::Files).isEmpty());
    }

    void exportNumbersOfTwoWorkstations()
    {
        Db second(QStringLiteral("second"));
        m_db->openSecond(second);
        const qint64 start = startNumber();
        const auto a = claimExportNumber(db(), S("32"), S("admin"));
        // The claim of the first workstation is still open, so the second gets the next number
        // although the start number itself has not moved.
        const auto b = claimExportNumber(second, S("32"), S("0002"));
        QVERIFY(a && b);
        QCOMPARE(a->number, start);
        QCOMPARE(b->number, start + 1);
        QVERIFY(a->documentNumber() != b->documentNumber());
        // Abandoned: the number is free for the next export.
        releaseExportClaim(db(), *a);
        const auto c = claimExportNumber(second, S("32"), S("0002"));
        QCOMPARE(c->number, start);
        // An office code for which no number can be claimed gives an empty result, not a number.
        QVERIFY(!claimExportNumber(db(), S("34"), S("admin")));

        // Two completions on one sheet: one stamps, the other is told.
        const qint64 id = sheetId(S("ZP0001"), 20);
        PrintCompletion one{*b, S("ZP0001"), sheetNo(20), id, true};
        PrintCompletion two{*c, S("ZP0001"), sheetNo(20), id, true};
        // Completes with b, the higher number start + 1, so the start number goes to start + 2
        // although the lower number held by c was not used.
        QCOMPARE(completePrint(db(), one), QString());
        QCOMPARE(completePrint(second, two), S("票据00000020已被使用或作废，请重新定位票据"));
        // The start number only rises.
        QCOMPARE(startNumber(), start + 2);
        // The refused print is given up, so its claim is handed back.
        releaseExportClaim(second, *c);
    }

    // Other workstations at the same moment: every export gets a number of its own,
    // and of two completions on one sheet one stamps it and the other is told.
    void workstationsAtOnce()
    {
        db().execute(S("DELETE FROM 发票导出编号"));
        const qint64 start = startNumber();
        {
            // Three runs of five claims each make fifteen numbers. The block ends this run before
            // its claims are deleted below.
            SaverRun run(
                {{S("export-claims"), S("32"), S("5")}, {S("export-claims"), S("32"), S("5")}, {S("export-claims"), S("32"), S("5")}});
            QVERIFY2(run.go(), qPrintable(run.diagnostics()));
            const QStringList ok = run.linesStarting(S("ok"));
            QCOMPARE(ok.size(), 15);
            // The set drops equal lines, so a size of 15 means that no number was given out twice;
            // the loop then shows that start to start + 14 are used without a gap.
            QCOMPARE(QSet<QString>(ok.begin(), ok.end()).size(), 15);
            for (int i = 0; i < 15; ++i) QVERIFY(ok.contains(S("ok ") + documentNumber(S("888"), start + i)));
        }
        db().execute(S("DELETE FROM 发票导出编号"));
        const QString id = QString::number(sheetId(S("ZP0001"), 25));
        SaverRun run({{S("print-done"), S("32"), S("ZP0001"), sheetNo(25), id}, {S("print-done"), S("32"), S("ZP0001"), sheetNo(25), id}});
        QVERIFY2(run.go(), qPrintable(run.diagnostics()));
        QCOMPARE(run.linesStarting(S("ok")).size(), 1);
        QCOMPARE(run.linesStarting(S("refused")), QStringList{S("refused 票据00000025已被使用或作废，请重新定位票据")});
        // The fifteen claims left the start number where it was; only the one accepted completion
        // raised it.
        QCOMPARE(startNumber(), start + 1);
    }

private:
    std::unique_ptr<TestDb> m_db;
    // Filled once in initTestCase and only read afterwards.
    QStringList m_folders;
};

QTEST_MAIN(TestInvoiceWindow)
#include "tst_invoicewindow.moc"
