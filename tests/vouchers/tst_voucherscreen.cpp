// The voucher screen as an accountant uses it on the demo installation: the list
// under "默认", a transfer voucher drafted for next month, paged, saved once and
// submitted; another saved and voided, after which a new draft finds its
// receivables again. Screenshots go to the temp folder.
#include <QtTest/QtTest>

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/dateparse.h"
#include "common/db.h"
#include "common/text.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/frmtoexcel.h"
#include "common/printsurface.h"
#include "common/session.h"
#include "common/spreadsheet.h"
#include "support/demosession.h"
#include "support/findcontrol.h"
#include "support/exportwindow.h"
#include "support/testdb.h"
#include "vouchers/frm收入凭证.h"
#include "vouchers/voucherattachmentlist.h"
#include "vouchers/vouchercommandpanel.h"
#include "vouchers/voucherlistpanel.h"
#include "vouchers/voucherpageview.h"

namespace {

// The screen's panels, found by their names: the command panel (Frame1), the list
// panel with its list (MSFlexGrid1) and the page (Picture1); and their controls.
VoucherCommandPanel* commandPanel(const frm收入凭证& w)
{
    // The window is taken as const but the control comes back as a plain pointer, so a test can
    // press buttons through what a helper returns.
    return ui::control<VoucherCommandPanel>(&w, QStringLiteral("Frame1"));
}

VoucherListPanel* listPanel(const frm收入凭证& w)
{
    return ui::control<VoucherListPanel>(&w, QStringLiteral("voucherListPanel"));
}

VoucherPageView* pageView(const frm收入凭证& w)
{
    return ui::control<VoucherPageView>(&w, QStringLiteral("Picture1"));
}

// The search starts at the command panel and not at the window, so a name is looked up only among
// that panel's children. listControl and pageControl do the same for their panels, and a test has
// to pick the helper of the panel that holds the control.
template <class T> T* command(const frm收入凭证& w, const char* name)
{
    return ui::control<T>(commandPanel(w), QString::fromLatin1(name));
}

template <class T> T* listControl(const frm收入凭证& w, const char* name)
{
    return ui::control<T>(listPanel(w), QString::fromLatin1(name));
}

Grid* voucherList(const frm收入凭证& w)
{
    return listControl<Grid>(w, "MSFlexGrid1");
}

template <class T> T* pageControl(const frm收入凭证& w, const char* name)
{
    return ui::control<T>(pageView(w), QString::fromLatin1(name));
}

// Column 1 holds the voucher number. The search skips the heading rows and stops at the first
// match. The result is -1 when the number is not listed, which is not a row that can be selected,
// so a caller that is not sure of the number checks it first.
int rowOf(const Grid* g, const QString& number)
{
    for (int r = g->FixedRows(); r < g->Rows(); ++r)
        if (g->TextMatrix(r, 1) == number) return r;
    return -1;
}

} // namespace

// Qt Test runs the slots in the order they are declared, and all of them work on the one database
// in m_db, so what one test saves is still there for the next. The months are kept apart for that
// reason: the transfer test uses next month, the voiding test last month. staleRowIsToldAndShown
// can draft last month again only because the voucher saved there before it was voided. Moving or
// removing a test can change what the later ones find.
class TestVoucherScreen : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void initTestCase()
    {
        // The database has to exist before the sign-in on the next line. If that sign-in fails, Qt
        // Test skips all the test functions, since a failure in initTestCase ends the run.
        m_db = std::make_unique<TestDb>(true);
        QVERIFY(signInDemoManager());
    }
    void cleanupTestCase() { m_db.reset(); }

    // Reads the list as it stands when the window has just been built, before any filter is
    // chosen, so it depends on the demo data alone. Column 1 is the voucher number and column 9
    // the state.
    void demoVouchersAreListed()
    {
        frm收入凭证 w;
        const Grid* g = voucherList(w);
        QStringList states;
        for (int r = g->FixedRows(); r < g->Rows(); ++r) states << g->TextMatrix(r, 9);
        // The states found are joined into the failure message, so a failed run shows what the
        // list did contain.
        QVERIFY2(states.contains(S("已作废")) && states.contains(S("审核中")), qPrintable(states.join(QLatin1Char(','))));
        QVERIFY(g->TextMatrix(g->FixedRows(), 1).startsWith(QLatin1Char('C')));
        QVERIFY(g->TextMatrix(g->FixedRows(), 4).isEmpty());
        QVERIFY(!g->TextMatrix(g->FixedRows(), 5).isEmpty());
        QCOMPARE(g->CellBackColor(g->FixedRows(), 1), QColor(255, 255, 128));
        // The card method's fee rate shows, locked.
        const int card = command<QComboBox>(w, "ImageCombo1")->findText(S("刷卡"));
        // findText gives -1 for a missing entry, and setting that index would silently leave the
        // box with nothing chosen. Checking here makes a missing method fail at its cause.
        QVERIFY(card >= 0);
        command<QComboBox>(w, "ImageCombo1")->setCurrentIndex(card);
        // The handler is called directly after the index is set, so the test does not depend on
        // which signal of the combo box the panel listens to.
        commandPanel(w)->paymentMethodChosen();
        QCOMPARE(command<QLineEdit>(w, "Text6")->text(), S("0.006"));
        QVERIFY(command<QLineEdit>(w, "Text6")->isReadOnly());
        QCOMPARE(commandPanel(w)->methodAccount(), S("660301*手续费"));
        QCOMPARE(command<QComboBox>(w, "ImageCombo1")->itemText(command<QComboBox>(w, "ImageCombo1")->count() - 1), S("全部无手续费方式"));
    }

    // Follows one voucher through its states: TransferDraft after Command2, Stored and 未提交 after
    // Command3, 审核中 after Command4. At each step it checks the page, the list row and which
    // commands are enabled, because the three have to change together.
    void transferVoucherFromDraftToSubmission()
    {
        // Rent (prepaid on the demo's 220305) and two more prepaid items, so that next
        // month's voucher has two pages.
        Db& db = Db::shared();
        // addMonths falls back to the last day of a shorter month, so 31 January gives the end of
        // February and the date is valid on any day the test runs. Both the receivables and the
        // voucher number are built from this month.
        const QDate next = QDate::currentDate().addMonths(1);
        db.execute(S("INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('220306', '预收广告位费'), ('220307', '预收场地费')"));
        db.execute(S("INSERT INTO SetupSFXM (DH, XM, 对应科目) VALUES ('91', '广告位费', '510101'), ('92', '场地费', '510101')"));
        db.execute(S("INSERT INTO 收款年月性质对应科目设置 (收费项目代号, 收费项目名称, 性质, 对应科目代号) VALUES "
                     "('91', '广告位费', '预收当年', '220306'), ('92', '场地费', '预收当年', '220307')"));
        // Each pass adds one row of 88, three in all. The aggregate MIN(ZH_ID) makes the SELECT
        // return exactly one row and borrows an account that already has receivables, so no
        // account has to be created. Item 01 relies on the demo's own subject settings, while 91
        // and 92 use those inserted above.
        for (const char* item : {"01", "91", "92"})
            db.execute(S("INSERT INTO WYZJ (ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_JE, ZH_ID, ZJ_SKRQ) SELECT ?, ?, ?, 88, MIN(ZH_ID), ? FROM WYZJ "
                         "WHERE ZH_ID IS NOT NULL"),
                       {QString::fromLatin1(item), monthKeyOf(next), monthKeyOf(next), dateTimeParam(QDateTime(QDate::currentDate(), QTime(9, 0)))});
        // Declared before the window, so it is already in place while the window is built and is
        // destroyed after it.
        MessageRecorder rec;
        frm收入凭证 w;
        w.resize(1280, 800);
        w.show();
        // isVisible is true for a child only once its window is shown, so the visibility checks
        // below need the window on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Taken before anything is saved. Drafting must not add a row, and saving must add exactly
        // one.
        const int listed = voucherList(w)->Rows();
        command<QRadioButton>(w, "Option1_1")->click();
        QVERIFY(command<QFrame>(w, "Picture2")->isVisible());
        QVERIFY(!command<QComboBox>(w, "ImageCombo1")->isVisible());
        command<QDateEdit>(w, "DTPicker2")->setDate(next);
        command<QPushButton>(w, "Command2")->click();
        QCOMPARE(w.pageHolds(), frm收入凭证::PageHolds::TransferDraft);
        const int pages = pageView(w)->pages().pageCount();
        QCOMPARE(pages, 2);
        QVERIFY(command<QPushButton>(w, "Command3")->isEnabled());
        QCOMPARE(pageControl<QLabel>(w, "Label3")->text(), S("第 1 张 共 %1 张").arg(pages));
        // A draft has no number yet, so the label holds only the page suffix. After saving, the
        // same label reads the number followed by -01.
        QCOMPARE(pageControl<QLabel>(w, "Label5_0")->text(), S("-01"));
        QVERIFY(pageControl<QLineEdit>(w, "Text1_0")->text().contains(S("预收")));
        QCOMPARE(pageControl<QLabel>(w, "Label6_0")->text(), S("贷方总计：") + pageView(w)->pages().credit().toString(2));
        QCOMPARE(pageView(w)->pages().credit(), pageView(w)->pages().debit());
        // With two pages, Command1_3 leads from page 1 to page 2. Command1_2 pressed there must
        // leave page 2 shown and not run past the end.
        pageControl<QPushButton>(w, "Command1_3")->click();
        QCOMPARE(pageView(w)->shownPage(), pages);
        pageControl<QPushButton>(w, "Command1_2")->click();
        QCOMPARE(pageView(w)->shownPage(), pages);
        QCOMPARE(pageControl<QLabel>(w, "Label3")->text(), S("第 2 张 共 2 张"));
        // This box totals the shown page alone, unlike Label6_0, which gives the credit of the
        // whole voucher. Pages count from 1, so 2 is the last page here.
        QCOMPARE(pageControl<QLineEdit>(w, "Text5_7")->text(), pageView(w)->pages().pageCredit(2).toString(2));
        w.grab().save(QDir::temp().filePath(QStringLiteral("vouchers_transfer_draft_page%1.png").arg(pages)));
        pageControl<QPushButton>(w, "Command1_0")->click();
        QCOMPARE(pageView(w)->shownPage(), 1);

        // Choosing the income kind before saving does not change what is saved.
        command<QRadioButton>(w, "Option1_0")->click();
        command<QPushButton>(w, "Command3")->click();
        QCOMPARE(w.pageHolds(), frm收入凭证::PageHolds::Stored);
        QVERIFY2(rec.messages.isEmpty(), qPrintable(rec.texts().join(QLatin1Char('\n'))));
        QCOMPARE(voucherList(w)->Rows(), listed + 1);
        // Saving leaves the new voucher as the list's current row, which is how its number is
        // learned. The row is kept for the state checks further down.
        const int row = voucherList(w)->Row();
        const QString number = voucherList(w)->TextMatrix(row, 1);
        // The number carries the month of the voucher's date, not of the day it was made: a
        // voucher dated in February 2025 starts with C202502.
        QVERIFY2(number.startsWith(QStringLiteral("C") + next.toString(QStringLiteral("yyyyMM"))), qPrintable(number));
        QCOMPARE(voucherList(w)->TextMatrix(row, 9), S("未提交"));
        QCOMPARE(pageControl<QLabel>(w, "Label5_0")->text(), number + QStringLiteral("-01"));
        QCOMPARE(pageControl<QLabel>(w, "Label5_1")->text(), userDateText(QDate::currentDate())); // made today, dated next month
        QVERIFY(!command<QPushButton>(w, "Command3")->isEnabled());
        QVERIFY(command<QPushButton>(w, "Command4")->isEnabled() && command<QPushButton>(w, "Command5")->isEnabled());
        // click does nothing on a disabled button, so this second press must not store a second
        // voucher. The count goes by the month's prefix and expects 1, so it also relies on no
        // other C voucher existing for next month.
        command<QPushButton>(w, "Command3")->click(); // saved once
        QCOMPARE(Db::shared().scalar(S("SELECT COUNT(*) FROM 收入凭证 WHERE 凭证编号 LIKE ?"), {QStringLiteral("C") + next.toString(QStringLiteral("yyyyMM")) + QLatin1Char('%')}).toInt(), 1);

        command<QPushButton>(w, "Command4")->click();
        // Submitting updates the row in place: the state in column 9 and today's date in column 7.
        // After that the voucher can be neither submitted again nor voided.
        QCOMPARE(voucherList(w)->TextMatrix(row, 9), S("审核中"));
        QCOMPARE(voucherList(w)->TextMatrix(row, 7), userDateText(QDate::currentDate()));
        QVERIFY(!command<QPushButton>(w, "Command4")->isEnabled() && !command<QPushButton>(w, "Command5")->isEnabled());

        // The stored voucher shown from the list: its lines, no attachments, 凭证打印 enabled.
        voucherList(w)->setRow(row);
        w.voucherClicked();
        QCOMPARE(pageView(w)->pages().pageCount(), pages);
        QCOMPARE(pageControl<QLabel>(w, "Label4")->text(), S("制单人：管理员"));
        // Opened from the list, the label shows the voucher's own date in next month, where right
        // after saving it showed today.
        QCOMPARE(pageControl<QLabel>(w, "Label5_1")->text(), userDateText(next));
        QVERIFY(command<QPushButton>(w, "Command6")->isEnabled());
        QVERIFY(!command<QPushButton>(w, "Command4")->isEnabled());
        QCOMPARE(pageControl<QLineEdit>(w, "Text4_1")->text(), S("0.00")); // a stored blank amount reads 0
    }

    // A saved voucher holds on to its receivables, and voiding releases them. The same month is
    // fetched three times: the first draft has lines, the second, after saving, is empty, and the
    // third, after voiding, has the first one's lines again.
    void voidedReceivablesAreFoundAgain()
    {
        MessageRecorder rec;
        frm收入凭证 w;
        command<QRadioButton>(w, "Option1_1")->click();
        const QDate last = QDate::currentDate().addMonths(-1);
        command<QDateEdit>(w, "DTPicker2")->setDate(last);
        command<QPushButton>(w, "Command2")->click();
        QVERIFY(command<QPushButton>(w, "Command3")->isEnabled());
        // Copied by value, because the view's own pages are replaced by the next fetch and the
        // draft is compared again at the end.
        const vouchers::VoucherPages drafted = pageView(w)->pages();
        command<QPushButton>(w, "Command3")->click();
        const int row = voucherList(w)->Row();
        const QString number = voucherList(w)->TextMatrix(row, 1);
        command<QPushButton>(w, "Command2")->click();
        // An empty result also clears the page, leaving nothing to save and a page label that
        // reads 0 of 0.
        QVERIFY(pageView(w)->pages().isEmpty());
        QVERIFY(!command<QPushButton>(w, "Command3")->isEnabled());
        QCOMPARE(pageControl<QLabel>(w, "Label3")->text(), S("第 0 张 共 0 张"));

        // The empty fetch took the voucher off the page, so it has to be found by number and
        // opened again before Command5 can act on it.
        voucherList(w)->setRow(rowOf(voucherList(w), number));
        w.voucherClicked();
        QVERIFY(command<QPushButton>(w, "Command5")->isEnabled());
        // The answer is queued before the click, because the question is asked and answered while
        // the click is being handled. No must leave the state as it was. Only the Yes queued below
        // voids the voucher.
        rec.answers << MsgAnswer::No;
        command<QPushButton>(w, "Command5")->click();
        QCOMPARE(rec.last(), S("是否确认要作废 %1 ？").arg(number));
        QCOMPARE(voucherList(w)->TextMatrix(row, 9), S("未提交"));
        rec.answers << MsgAnswer::Yes;
        command<QPushButton>(w, "Command5")->click();
        QCOMPARE(voucherList(w)->TextMatrix(row, 9), S("已作废"));
        QCOMPARE(voucherList(w)->CellBackColor(row, 9), QColor(255, 200, 200));
        QVERIFY(!command<QPushButton>(w, "Command5")->isEnabled());
        command<QPushButton>(w, "Command2")->click();
        // Compares the lines themselves and not just their number, so a receivable that came back
        // with another subject or amount would be noticed.
        QCOMPARE(pageView(w)->pages().lines(), drafted.lines());
    }

    // Submitting a voucher another user voided meanwhile: told, and the row shows it.
    // An accountant drafts the cash receipts up to today, saves the voucher, opens it
    // from the list, prints and exports its attachment list; a second draft finds nothing.
    void incomeVoucherFromDraftToExport()
    {
        MessageRecorder rec;
        frm收入凭证 w;
        w.resize(1280, 860);
        command<QComboBox>(w, "ImageCombo1")->setCurrentIndex(command<QComboBox>(w, "ImageCombo1")->findText(S("现金")));
        commandPanel(w)->paymentMethodChosen();
        w.fetchClicked();
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(QLatin1Char('\n'))));
        QCOMPARE(w.pageHolds(), frm收入凭证::PageHolds::IncomeDraft);
        QVERIFY(command<QPushButton>(w, "Command3")->isEnabled());
        QVERIFY(!command<QPushButton>(w, "Command8")->isEnabled());
        // The grid is fetched once and used to the end of the test. It is the same control for the
        // draft, the stored voucher and the empty second draft, so the pointer shows whatever was
        // filled in last.
        const Grid* list = pageControl<Grid>(w, "MSFlexGrid3");
        const int rows = list->Rows();
        // With one heading row and the total row at the bottom, more than three rows means at
        // least two attachments.
        QVERIFY(rows > 3);
        QCOMPARE(list->TextMatrix(rows - 1, 1), S("合计"));
        QStringList marks;
        // The loop stops before the last row, which is the total and not an attachment.
        for (int r = list->FixedRows(); r < rows - 1; ++r) marks << list->TextMatrix(r, 2);
        const QString joined = marks.join(QLatin1Char(' '));
        for (const char* m : {"(退票)", "(换票)", "(预开)"}) QVERIFY2(joined.contains(S(m)), qPrintable(joined));
        QVERIFY2(joined.contains(QLatin1Char('-')), qPrintable(joined)); // a fixed-value book's range
        // The heading and the total are left out of the comparison. The count may exceed the rows
        // because one row can stand for a range: 12 rows hold 10 attachment rows, and the label
        // must then say 10 or more.
        QVERIFY(pageControl<QLabel>(w, "Label5_5")->text().toInt() >= rows - 2);
        QCOMPARE(pageControl<QLabel>(w, "Label6_0")->text(), S("总计：") + pageView(w)->pages().credit().toString(2));
        w.grab().save(QDir::temp().filePath(QStringLiteral("vouchers_income_draft.png")));

        w.confirmClicked();
        QVERIFY2(rec.texts().isEmpty(), qPrintable(rec.texts().join(QLatin1Char('\n'))));
        QVERIFY(!command<QPushButton>(w, "Command3")->isEnabled() && command<QPushButton>(w, "Command5")->isEnabled());
        // The label reads number, dash, page, so the part before the first dash is the voucher
        // number.
        const QString number = pageControl<QLabel>(w, "Label5_0")->text().section(QLatin1Char('-'), 0, 0);
        QVERIFY2(number.startsWith(QLatin1Char('I')), qPrintable(number));
        const int row = rowOf(voucherList(w), number);
        // Above 0 rules out both -1 for a number that is not listed and the heading row.
        QVERIFY(row > 0);
        voucherList(w)->setRow(row);
        w.voucherClicked();
        // The list read back from the stored voucher must be as long as the one drafted.
        QCOMPARE(list->Rows(), rows);
        QVERIFY(command<QPushButton>(w, "Command8")->isEnabled());

        const QSizeF a4 = RecordingSurface::a4PrintableTwips();
        RecordingSurface printer(a4.transposed()); // landscape: the list is wider than a portrait page
        {
            // The recording surface is used only while this scope lives. The block ends it right
            // after printing, and what was printed is then read from the surface.
            SharedPrinterScope scope(printer);
            w.printAttachmentsClicked();
        }
        QStringList printed;
        for (const PrintOp& op : printer.texts()) printed << op.text.trimmed();
        QVERIFY2(printer.findText(number + S("凭证附件清单")), qPrintable(printed.join(QLatin1Char('|')) + rec.texts().join(QLatin1Char('|'))));
        QVERIFY(printer.findText(list->TextMatrix(1, 2)));
        QVERIFY(printed.contains(S("收入")) && printed.contains(S("合计")));
        // Column 11 holds the ID, which must appear neither on paper nor in the export. The
        // highest one has to exceed the number of rows, or its absence would prove little: in a
        // list of 12 rows, a 9 could just as well be some count or line number.
        int highest = 0;
        for (int r = list->FixedRows(); r < rows - 1; ++r) highest = std::max(highest, list->TextMatrix(r, 11).toInt());
        QVERIFY(highest > rows);
        QVERIFY(!printer.findText(QString::number(highest))); // the ID column is left out

        // The directory is new and is removed with its contents when the test ends, so the export
        // meets no file left by an earlier run.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("attachments.xlsx"));
        w.exportAttachmentsClicked();
        frmToExcel* x = frmToExcel::shared();
        // The export window comes up with the title already filled in. The same text is then the
        // name of the sheet that is read back from the saved file.
        QCOMPARE(exportwindow::field(x, 2)->text(), S("收入凭证附件列表"));
        exportwindow::field(x, 0)->setText(path);
        x->exportClicked();
        Worksheet sheet;
        QVERIFY(readWorksheet(path, S("收入凭证附件列表"), &sheet));
        QStringList texts;
        for (const SheetCell& c : sheet.cells()) texts << c.text;
        QVERIFY(texts.contains(list->TextMatrix(1, 2)));
        QVERIFY(texts.contains(S("收入凭证附件列表")));
        QVERIFY(!texts.contains(QString::number(highest)));
        x->close();

        command<QRadioButton>(w, "Option1_0")->setChecked(true);
        w.fetchClicked();
        QVERIFY(!command<QPushButton>(w, "Command3")->isEnabled());
        // Nothing is left to fetch, as the saved voucher holds these receipts. An empty result has
        // no total row either, so only the heading rows remain.
        QCOMPARE(list->Rows(), list->FixedRows());
        QCOMPARE(pageControl<QLabel>(w, "Label5_5")->text(), QStringLiteral("0"));
    }

    void incomeDraftChecksAreToldPlainly()
    {
        // No method chosen, or a method with a fee whose fee box is empty: a note
        // without an icon under the program's title, and no draft.
        MessageRecorder rec;
        frm收入凭证 w;
        w.fetchClicked();
        // The message count goes up by one with each refused fetch, 1 here and 2 below, so a note
        // shown twice would fail as well.
        QCOMPARE(rec.messages.size(), 1);
        QCOMPARE(rec.messages.last().text, S("请选择收款方式"));
        QCOMPARE(rec.messages.last().title, Messages::appTitle());
        QCOMPARE(rec.messages.last().icon, MsgIcon::None);
        command<QComboBox>(w, "ImageCombo1")->setCurrentIndex(command<QComboBox>(w, "ImageCombo1")->findText(S("微信")));
        commandPanel(w)->paymentMethodChosen();
        QCOMPARE(command<QLabel>(w, "Label1_7")->text(), S("手续费费用"));
        const QLineEdit* feeRate = command<QLineEdit>(w, "Text6");
        // The fee box is open and empty for this method, unlike the card method, whose rate is
        // filled in and locked. That is why the user has to enter 0 to say that no fee applies.
        QVERIFY(feeRate->isEnabled() && !feeRate->isReadOnly() && feeRate->text().isEmpty());
        w.fetchClicked();
        QCOMPARE(rec.messages.size(), 2);
        QCOMPARE(rec.messages.last().text, S("您没有输入微信的手续费费用\r\n【提醒】本次不计算手续费，请输入0"));
        QCOMPARE(rec.messages.last().title, Messages::appTitle());
        QCOMPARE(rec.messages.last().icon, MsgIcon::None);
        QCOMPARE(w.pageHolds(), frm收入凭证::PageHolds::Nothing);
        QVERIFY(!command<QPushButton>(w, "Command3")->isEnabled());
    }

    // The voucher is voided directly in the database while the list still shows it as not
    // submitted. Command4 therefore has to go by the stored state and not by the row: it tells the
    // user, corrects the row and writes no submission date.
    void staleRowIsToldAndShown()
    {
        MessageRecorder rec;
        frm收入凭证 w;
        command<QRadioButton>(w, "Option1_1")->click();
        command<QDateEdit>(w, "DTPicker2")->setDate(QDate::currentDate().addMonths(-1));
        command<QPushButton>(w, "Command2")->click();
        command<QPushButton>(w, "Command3")->click();
        const int row = voucherList(w)->Row();
        // Column 11 of the voucher list holds the record's ID, which identifies the row in the
        // table.
        Db::shared().execute(S("UPDATE 收入凭证 SET 作废日期 = ? WHERE ID = ?"),
                             {dateParam(QDate::currentDate()), voucherList(w)->TextMatrix(row, 11).toLongLong()});
        command<QPushButton>(w, "Command4")->click();
        QVERIFY2(rec.last().contains(S("已作废")), qPrintable(rec.last()));
        QCOMPARE(voucherList(w)->TextMatrix(row, 9), S("已作废"));
        const qint64 id = voucherList(w)->TextMatrix(row, 11).toLongLong();
        // A null date shows that the voucher was really not submitted, whatever the list says.
        QVERIFY(Db::shared().scalar(S("SELECT 交审日期 FROM 收入凭证 WHERE ID = ?"), {id}).isNull());
    }

    // A new fill leaves its last row current, which nobody chose: a voucher chosen
    // before it is neither submitted nor voided through that row.
    void refreshedListAsksForAVoucherAgain()
    {
        MessageRecorder rec;
        frm收入凭证 w;
        const Grid* g = voucherList(w);
        // Finds the first voucher not yet submitted. The loop ends as soon as pending is set, and
        // -1 means that there is none.
        int pending = -1;
        for (int r = g->FixedRows(); r < g->Rows() && pending < 0; ++r)
            if (g->TextMatrix(r, 9) == S("未提交")) pending = r;
        QVERIFY(pending >= 0);
        voucherList(w)->setRow(pending);
        w.voucherClicked();
        QVERIFY(command<QPushButton>(w, "Command4")->isEnabled() && command<QPushButton>(w, "Command5")->isEnabled());
        // Counted before the refill and again after the press on Command4, so a submission of any
        // voucher would show, not only of the chosen one.
        const int submitted = Db::shared().scalar(S("SELECT COUNT(*) FROM 收入凭证 WHERE 交审日期 IS NOT NULL")).toInt();
        listControl<QPushButton>(w, "Command7")->click();
        QVERIFY(!command<QPushButton>(w, "Command4")->isEnabled() && !command<QPushButton>(w, "Command5")->isEnabled());
        command<QPushButton>(w, "Command4")->click();
        QCOMPARE(Db::shared().scalar(S("SELECT COUNT(*) FROM 收入凭证 WHERE 交审日期 IS NOT NULL")).toInt(), submitted);
        // Chosen again, it can be.
        voucherList(w)->setRow(pending);
        w.voucherClicked();
        QVERIFY(command<QPushButton>(w, "Command4")->isEnabled());
    }

    // The list is filtered only when the dates can be read. An empty date and a malformed one get
    // different messages, and the refused filter leaves the list with the rows it had.
    void filterDatesAreChecked()
    {
        MessageRecorder rec;
        frm收入凭证 w;
        const int rows = voucherList(w)->Rows();
        listControl<QRadioButton>(w, "Option4_3")->setChecked(true);
        listControl<QLineEdit>(w, "Text11_0")->setText(QString());
        listControl<QPushButton>(w, "Command7")->click();
        QCOMPARE(rec.last(), S("起始日期不能为空!"));
        QCOMPARE(voucherList(w)->Rows(), rows);
        // Month 13 gives the text the shape of a date without being one, so a check of the pattern
        // alone would let it through.
        listControl<QLineEdit>(w, "Text11_0")->setText(S("2020-13-01"));
        listControl<QPushButton>(w, "Command7")->click();
        QCOMPARE(rec.last(), S("日期格式输入不正确!"));
    }
};

// Supplies main with an application object and runs the slots. The class carries Q_OBJECT in a
// source file and not in a header, so its moc output has to be included below, or the program
// would not link.
QTEST_MAIN(TestVoucherScreen)
#include "tst_voucherscreen.moc"
