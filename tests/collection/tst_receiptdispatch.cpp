// Printing a collection and booking it from the dialog's hand-back, with stand-ins
// for the receipt printer and the invoicing dialog: printed and booked, cancelled,
// refused before any dialog, voided, unregistered, and issued but refused at
// booking, where the cashier is told exactly what was issued and nothing stays
// half booked.
#include <QtTest>
#include <functional>

#include "collection/invoicewindows.h"
#include "collection/receiptdispatch.h"
#include "collection/taxsettings.h"
#include "common/db.h"
#include "receipts/receiptstore.h"
#include "support/desklines.h"
#include "support/testdb.h"

using namespace collection;

namespace {

// The helpers and tests below go through this one shared connection, so what a helper inserts is
// visible to the code under test, and rows left by one test are still there for the next.
Db& db()
{
    return Db::shared();
}

// Decodes the literal as UTF-8 explicitly, because table names, column names and messages here are
// Chinese; read as Latin-1 they would be garbled and the SQL would name tables that do not exist.
QString S(const char* s)
{
    return QString::fromUtf8(s);
}

// Looks the highest ZH_ID up afresh on each call. addReceivables writes it on its rows and
// requestFor puts it in the payer, so both mean the same household as long as none is added in
// between.
qint64 household()
{
    return db().scalar(S("SELECT MAX(ZH_ID) FROM 业主表")).toLongLong();
}

// Inserts one WYZJ row per amount and returns the matching desk rows with the ids the database
// gave them. ZJ_SKRQ and 发票号码 are left out of the insert, which is what lets openCount see the
// rows as open.
QList<OpenReceivable> addReceivables(const char* code, const QStringList& amounts, const QString& month = S("202501"))
{
    QList<OpenReceivable> rows;
    for (const QString& a : amounts) {
        OpenReceivable r;
        r.id = db().insert(S("INSERT INTO WYZJ (ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_JE, ZH_ID) VALUES (?, ?, ?, ?, ?)"),
                           {S(code), month, month, a, household()}, S("ZJ_ID"));
        r.itemCode = S(code);
        r.itemName = db().scalar(S("SELECT XM FROM SetupSFXM WHERE DH = ?"), {S(code)}).toString();
        r.month = month;
        r.amount = Decimal::fromText(a);
        r.hasAmount = true;
        rows << r;
    }
    return rows;
}

// Builds the request by way of a FrontDeskState: the rows are loaded, all of them ticked, and the
// ids and lines are then read from that state. They agree as they do at the desk, where rows of
// one item and one amount share a line, so two rows of 860.00 give two ids but one line. Ticking
// has to come before both reads.
CollectionRequest requestFor(const QList<OpenReceivable>& rows)
{
    FrontDeskState state;
    state.load(Payer{PayerKind::Household, {QString::number(household())}, {}, {}}, rows);
    for (int i = 0; i < rows.size(); ++i) state.tick(i);
    CollectionRequest r;
    r.ticked = state.tickedIds();
    r.lines = desklines::confirmLinesAtDesk(state, feeItemTaxes(db(), S("32")));
    r.collectionDate = r.issueDate = QDate::currentDate();
    r.paymentMethod = S("现金");
    r.issuer = r.collector = r.userName = S("收款员");
    r.userNo = S("S01");
    r.deptNo = S("0101");
    r.buyer.name = S("吴晓燕");
    r.payer.type = PayerType::Household;
    r.payer.householdId = household();
    return r;
}

// Counts the ids whose row has neither ZJ_SKRQ nor 发票号码. A row with just one of the two set is not
// counted as open, and neither is an id missing from the table, so 0 means that none of the ids is
// free.
int openCount(const QList<qint64>& ids)
{
    int n = 0;
    for (qint64 id : ids) n += db().exists(S("SELECT 1 FROM WYZJ WHERE ZJ_ID = ? AND ZJ_SKRQ IS NULL AND 发票号码 IS NULL"), {id}) ? 1 : 0;
    return n;
}

// Both fakes take their sheet here, so a sheet that has been stored or dated drops out and the
// next call moves on. With no free sheet left, value(0) gives a default SheetEntry instead of
// failing.
receipts::SheetEntry firstBlank()
{
    return receipts::freeSheets(db(), S("RK0001")).value(0);
}

// Stores the receipt on the first blank sheet as the receipt printer does (booking
// what it settles in the same transaction); what happens before the store runs first.
// A refused store is told to the cashier and the dialog is left without a receipt.
class FakePrinter : public ReceiptPrinter {
public:
    int calls = 0;
    bool cancel = false;
    std::function<void()> before;
    QString refusal;
    receipts::ReceiptData last;
    // Works in a fixed order: count and keep the data, leave if cancelled, run the hook, pick the
    // sheet, store. The call is counted before the cancel check, so calls tells whether the
    // dispatch reached the printer at all, whatever the outcome.
    receipts::ReceiptHandBack print(const receipts::ReceiptData& data, QWidget*) override
    {
        ++calls;
        last = data;
        if (cancel) return {};
        if (before) before();
        const receipts::SheetEntry sheet = firstBlank();
        try {
            const receipts::StoredReceipt s = receipts::storeOnSheet(db(), sheet.id, data, {S("0101"), S("S01"), S("收款员")});
            return receipts::ReceiptHandBack{true, s.book, s.number, s.id};
        } catch (const DbError& e) {
            // Refusals alone are turned into an empty hand-back, which the dispatch reports as
            // Cancelled. Other database errors are thrown on, so a broken statement or schema
            // fails the test instead of passing for a cancelled print.
            if (!e.isRefusal()) throw;
            refusal = e.text();
            return {};
        }
    }
};

// Issues on the first blank sheet as the invoicing dialog records it.
class FakeInvoicing : public InvoicingDialog {
public:
    int calls = 0;
    QString status = S("打印成功");
    bool unregistered = false;
    bool close = false;
    std::function<void()> meanwhile;
    InvoiceRequest last;
    // Dates the sheet and hands back five comma-separated fields, without touching the receivables
    // or writing invoice lines. Those writes are left to printAndBook after the hand-back, so
    // unlike with FakePrinter a receivable can be lost when the sheet is already issued.
    InvoiceHandBack issue(const InvoiceRequest& request, QWidget*) override
    {
        ++calls;
        last = request;
        if (close) return {};
        const receipts::SheetEntry sheet = firstBlank();
        db().execute(S("UPDATE 票据 SET 开票日期 = ? WHERE ID = ?"), {dateTimeParam(QDateTime::currentDateTime()), sheet.id});
        // Runs after the sheet is dated and before the answer, so the invoice already exists when
        // the dispatch tries to book it and the outcome is NotBooked rather than Cancelled.
        if (meanwhile) meanwhile();
        // With unregistered set, the number is replaced while book and sheet id stay those of the
        // real sheet, so the number alone has to give the mismatch away.
        return InvoiceHandBack::parse(
            QStringList{S("RK0001"), unregistered ? S("99999999") : sheet.number, QString::number(sheet.id), status, S("3300191130")}.join(
                QLatin1Char(',')));
    }
};

// The first value goes with the road taken: kLayout with 2 reaches the receipt printer, kInvoice
// with 1 the invoicing dialog. With 1 the name must also be a VAT type, as refusedBeforeAnyDialog
// shows with {1, 收据}.
const ReceiptTypeChoice kLayout{2, S("商铺收据")};
const ReceiptTypeChoice kInvoice{1, S("增值税普通发票")};

} // namespace

// QtTest runs the slots in the order they are declared, all on the one database from initTestCase.
// Receivables, issued sheets and booked receipts carry over from test to test, so a new test
// should check the ids or sheets it made itself, or compare a count taken before and after.
class TestReceiptDispatch : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void initTestCase() { m_db = std::make_unique<TestDb>(true); }

    void handBackParsed()
    {
        const InvoiceHandBack h = InvoiceHandBack::parse(S("RK0001,00000007,12,发票作废,3300191130"));
        QCOMPARE(h.book, S("RK0001"));
        QCOMPARE(h.number, S("00000007"));
        QCOMPARE(h.sheetId, 12);
        QVERIFY(h.voided());
        QCOMPARE(h.code, S("3300191130"));
        QVERIFY(InvoiceHandBack::parse(QString()).closed());
    }

    // The invoice-file window's hand-back, its totals line, and the stand-in that
    // answers until the invoicing area installs the window.
    void invoiceFileWindowHandOver()
    {
        // The three fields are book, sheet number and sheet id, and text() writes them back in the
        // same order, so parse and text have to change together.
        const auto r = collection::InvoiceFileResult::parse(QStringLiteral("A01,00000105,77"));
        QVERIFY(r.printed());
        QCOMPARE(r.book, QStringLiteral("A01"));
        QCOMPARE(r.number, QStringLiteral("00000105"));
        QCOMPARE(r.sheetId, qint64(77));
        QCOMPARE(r.text(), QStringLiteral("A01,00000105,77"));
        QVERIFY(!collection::InvoiceFileResult::parse(QString()).printed());
        QCOMPARE(collection::invoiceTotalsText(Decimal::fromText(QStringLiteral("1060")), Decimal::fromText(QStringLiteral("60"))),
                 QStringLiteral("价税合计：1060.00元     税额：60.00元"));

        QVERIFY(!collection::makeInvoiceFileWindow()->print({}, nullptr).printed());
        struct Fixed : collection::InvoiceFileWindow {
            collection::InvoiceFileResult print(const collection::InvoiceFileRequest&, QWidget*) override
            {
                return collection::InvoiceFileResult::parse(QStringLiteral("B1,00000001,5"));
            }
        };
        // The installed factory outlives this block and serves later calls too. Installing an
        // empty function afterwards brings the unprinted answer back; without that, later callers
        // would keep getting sheet 5 from Fixed.
        collection::installInvoiceFileWindow([] { return std::make_unique<Fixed>(); });
        QCOMPARE(collection::makeInvoiceFileWindow()->print({}, nullptr).sheetId, qint64(5));
        collection::installInvoiceFileWindow({});
        QVERIFY(!collection::makeInvoiceFileWindow()->print({}, nullptr).printed());
    }

    // box is the index in the buyer list of the field to complete, or -1 when nothing is missing.
    // The list follows the first four fields of Buyer. In the first row all four are blank and the
    // name is reported, so the check stops at the first gap, and a single space counts as blank.
    void buyerChecks_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("buyer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("box");
        QTest::newRow("special: name first") << "增值税专用发票" << QStringList{" ", "", "", ""} << "增值税专用发票必须填写购货人名称！"
                                             << 0;
        QTest::newRow("special: account") << "增值税专用发票" << QStringList{"a", "b", "c", ""}
                                          << "增值税专用发票必须填写购货人银行及账号！" << 3;
        QTest::newRow("ordinary: name") << "增值税普通发票" << QStringList{"", "", "", ""} << "增值税普通发票必须填写购货人名称！" << 0;
        QTest::newRow("ordinary: name is enough") << "增值税普通发票" << QStringList{"a", "", "", ""} << "" << -1;
        QTest::newRow("other VAT type: no check") << "增值税电子发票" << QStringList{"", "", "", ""} << "" << -1;
    }
    void buyerChecks()
    {
        QFETCH(QString, type);
        QFETCH(QStringList, buyer);
        const BuyerRefusal r = buyerRefusal(type, Buyer{buyer[0], buyer[1], buyer[2], buyer[3], {}});
        QTEST(r.message, "message");
        QTEST(r.box, "box");
    }

    void layoutPrintedAndBooked()
    {
        const CollectionRequest r = requestFor(addReceivables("02", {"860.00", "860.00"}));
        FakePrinter printer;
        FakeInvoicing invoicing;
        const DispatchOutcome o = printAndBook(db(), r, kLayout, S("32"), printer, invoicing, nullptr);
        QCOMPARE(int(o.result), int(DispatchOutcome::Result::Booked));
        QVERIFY(o.printDone && o.refreshPayer && o.otherItemsAgain);
        QVERIFY(o.message.isEmpty()); // the print itself is the cashier's answer
        QCOMPARE(printer.last.layoutName, S("商铺收据"));
        QCOMPARE(printer.last.householdId, household());
        // The receipt carries one tax figure for the whole sheet. It can be compared with the
        // first line because both 860.00 rows fall into one line; a second taxed line would make
        // the two differ.
        QCOMPARE(printer.last.tax, r.lines.first().税额);
        // The desk's lines carry their figures before tax; the layout receipt stores none.
        QVERIFY(r.lines.first().不含税金额);
        QCOMPARE(printer.last.lines.size(), r.lines.size());
        QVERIFY(!printer.last.lines.first().不含税单价 && !printer.last.lines.first().不含税金额);
        QCOMPARE(openCount(r.ticked), 0);
        // A booked row is tied to its sheet by book and number together, so both are searched. The
        // 2 is one hit for each 860.00 row, although they share a receipt line.
        QCOMPARE(db().scalar(S("SELECT COUNT(*) FROM WYZJ WHERE 票据入库单编号 = ? AND 发票号码 = ?"),
                             {o.booking.sheet.book, o.booking.sheet.number})
                     .toInt(),
                 2);
    }

    void layoutCancelled()
    {
        const CollectionRequest r = requestFor(addReceivables("02", {"860.00"}));
        FakePrinter printer;
        printer.cancel = true;
        FakeInvoicing invoicing;
        const DispatchOutcome o = printAndBook(db(), r, kLayout, S("32"), printer, invoicing, nullptr);
        QCOMPARE(int(o.result), int(DispatchOutcome::Result::Cancelled));
        QVERIFY(o.message.isEmpty());
        QCOMPARE(openCount(r.ticked), 1);
    }

    // Nothing is printed for a collection that cannot be booked.
    void refusedBeforeAnyDialog()
    {
        CollectionRequest r = requestFor(addReceivables("02", {"860.00"}));
        // The row is taken after the request was built from it, so the request is out of date when
        // it is dispatched.
        db().execute(S("UPDATE WYZJ SET ZJ_SKRQ = ? WHERE ZJ_ID = ?"), {dateTimeParam(QDateTime::currentDateTime()), r.ticked.first()});
        FakePrinter printer;
        FakeInvoicing invoicing;
        DispatchOutcome o = printAndBook(db(), r, kLayout, S("32"), printer, invoicing, nullptr);
        QCOMPARE(int(o.result), int(DispatchOutcome::Result::Refused));
        QCOMPARE(o.message, receivableTakenMessage());
        QCOMPARE(printer.calls, 0);
        // The row in this request is still taken, but the answers are now about the receipt type
        // and then the buyer, so those checks come before the look at the receivables. A test that
        // expects receivableTakenMessage has to pass a valid type and, for an ordinary VAT
        // invoice, a buyer name.
        o = printAndBook(db(), r, ReceiptTypeChoice{}, S("32"), printer, invoicing, nullptr);
        QCOMPARE(o.message, S("请选择票据类型"));
        QCOMPARE(int(o.mend), int(DispatchOutcome::Mend::ReceiptType));
        o = printAndBook(db(), r, ReceiptTypeChoice{1, S("收据")}, S("32"), printer, invoicing, nullptr);
        QCOMPARE(o.message, S("【收据】不是增值税票据类型！\n请选择增值税票据类型！"));
        r.buyer.name = S("  ");
        o = printAndBook(db(), r, kInvoice, S("32"), printer, invoicing, nullptr);
        QCOMPARE(int(o.mend), int(DispatchOutcome::Mend::BuyerName));
        QCOMPARE(invoicing.calls, 0);
    }

    // A receivable collected by another cashier after the check, before the store: the
    // store refuses the receipt with its booking, so nothing is printed or written and
    // the other receivable stays open.
    void collectedBeforeTheStore()
    {
        const CollectionRequest r = requestFor(addReceivables("04", {"126.50", "126.50"}));
        FakePrinter printer;
        printer.before = [&] {
            db().execute(S("UPDATE WYZJ SET ZJ_SKRQ = ? WHERE ZJ_ID = ?"), {dateTimeParam(QDateTime::currentDateTime()), r.ticked.last()});
        };
        FakeInvoicing invoicing;
        // Noted before the print. Nothing takes a sheet in between, so the fake's own firstBlank
        // returns the same one and the checks below look at exactly the sheet the refused store
        // tried to fill.
        const receipts::SheetEntry sheet = firstBlank();
        const DispatchOutcome o = printAndBook(db(), r, kLayout, S("32"), printer, invoicing, nullptr);
        QCOMPARE(int(o.result), int(DispatchOutcome::Result::Cancelled));
        QVERIFY(o.refreshPayer);
        QCOMPARE(printer.refusal, receivableTakenMessage());
        QVERIFY(db().scalar(S("SELECT 开票日期 FROM 票据 WHERE ID = ?"), {sheet.id}).isNull());
        QCOMPARE(db().scalar(S("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据ID = ?"), {sheet.id}).toInt(), 0);
        // The last id is left out because the hook marked it and it stays taken. The first one
        // shows that no part of the refused booking remained.
        QCOMPARE(openCount({r.ticked.first()}), 1);
    }

    // The receipt and its receivables are stored together before anything prints; a
    // print that failed leaves the receipt for a reprint, and its void opens them again.
    void voidOfAStoredReceiptReopensItsReceivables()
    {
        const CollectionRequest r = requestFor(addReceivables("02", {"75.00", "75.00"}, S("202503")));
        FakePrinter printer;
        FakeInvoicing invoicing;
        const DispatchOutcome o = printAndBook(db(), r, kLayout, S("32"), printer, invoicing, nullptr);
        QCOMPARE(int(o.result), int(DispatchOutcome::Result::Booked));
        QCOMPARE(openCount(r.ticked), 0);
        QVERIFY(receipts::voidSheet(db(), o.booking.sheet.id, S("打印失败"), {S("0101"), S("S01"), S("收款员")}));
        QCOMPARE(openCount(r.ticked), 2);
        // openCount looks at ZJ_SKRQ and 发票号码. This looks at 收入 and 收款人, so a void that cleared
        // the first pair and left the second would be noticed.
        QCOMPARE(db().scalar(S("SELECT COUNT(*) FROM WYZJ WHERE ZJ_ID IN (?, ?) AND (收入 IS NOT NULL OR 收款人 IS NOT NULL)"),
                             {r.ticked.first(), r.ticked.last()})
                     .toInt(),
                 0);
        // Collected again on another receipt.
        const DispatchOutcome again = printAndBook(db(), r, kLayout, S("32"), printer, invoicing, nullptr);
        // The old request was sent again unchanged; it passes because the void freed the same two
        // ids.
        QCOMPARE(int(again.result), int(DispatchOutcome::Result::Booked));
        QCOMPARE(openCount(r.ticked), 0);
    }

    // A receipt stored in a layout's own book by an older version that never booked it
    // is found for the department (and only while unbooked and not voided).
    void unbookedReceiptsAreFound()
    {
        // The receipt line below names no receivable, so storing the receipt settles nothing and
        // this row is still open at the end.
        const QList<OpenReceivable> rows = addReceivables("02", {"88.00"}, S("202504"));
        receipts::ReceiptData d;
        d.issueDate = d.collectionDate = QDate::currentDate();
        d.paymentMethod = S("现金");
        d.payer = S("吴晓燕");
        receipts::ReceiptLine l;
        l.项目 = S("物业管理费");
        l.金额 = l.单价 = Decimal(88);
        l.数量 = Decimal(1);
        l.收费项目代号 = S("02");
        d.lines << l;
        const receipts::Issuer who{S("0101"), S("S01"), S("收款员")};
        const receipts::StoredReceipt half = receipts::storeNumbered(db(), S("LAYOUT-OLD"), d, who);
        QList<receipts::UnbookedReceipt> found = receipts::unbookedReceipts(db(), S("0101"));
        // Counts the whole department, so the tests before this one must leave no unbooked receipt
        // for 0101.
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first().number, half.number);
        QCOMPARE(found.first().total, Decimal(88));
        QVERIFY(receipts::unbookedReceipts(db(), S("0102")).isEmpty());
        // Hand lines alone settle nothing: not counted as unbooked.
        d.lines.first().非日常 = true;
        receipts::storeNumbered(db(), S("LAYOUT-OLD"), d, who);
        QCOMPARE(receipts::unbookedReceipts(db(), S("0101")).size(), 1);
        // Voided, it is gone from the list.
        QVERIFY(receipts::voidSheet(db(), half.id, S("收款未记账"), who));
        QVERIFY(receipts::unbookedReceipts(db(), S("0101")).isEmpty());
        QCOMPARE(openCount({rows.first().id}), 1);
    }

    // The invoicing dialog gets every line, however many; the issued invoice is booked.
    void invoiceWithEveryLine()
    {
        FakePrinter printer;
        FakeInvoicing invoicing;
        // Seven different amounts are needed for seven lines, since equal amounts of one item
        // would be merged. They add up to 2800.00, the grandTotal expected below.
        const CollectionRequest r =
            requestFor(addReceivables("01", {"100.00", "200.00", "300.00", "400.00", "500.00", "600.00", "700.00"}));
        // Without the invoicing server's table the dialog is not opened.
        db().execute(S("ALTER TABLE 开票服务器及纳税人设置 RENAME TO 开票服务器及纳税人设置_hidden"));
        DispatchOutcome o = printAndBook(db(), r, kInvoice, S("32"), printer, invoicing, nullptr);
        // Renamed back before the first check: a failing QCOMPARE leaves the function at once, and
        // the invoice tests that follow would then start without the table.
        db().execute(S("ALTER TABLE 开票服务器及纳税人设置_hidden RENAME TO 开票服务器及纳税人设置"));
        QCOMPARE(o.message, S("开票服务器及纳税人信息没有设置！\n请先去进行【开票服务器及纳税人设置】！"));

        // The last argument turns a line's summary into its model text. Here it puts 规格 in front,
        // so month 202501 arrives in the dialog as 规格202501.
        o = printAndBook(db(), r, kInvoice, S("32"), printer, invoicing, nullptr, [](const QString& s) { return S("规格") + s; });
        QCOMPARE(int(o.result), int(DispatchOutcome::Result::Booked));
        QCOMPARE(o.message, S("增值税发票打印完成！"));
        QCOMPARE(invoicing.last.lines.size(), 7);
        QCOMPARE(invoicing.last.lines.last().exTaxAmount, r.lines.last().不含税金额.value_or(Decimal()).toString(2));
        QCOMPARE(invoicing.last.lines.first().model, S("规格202501"));
        QCOMPARE(invoicing.last.lines.first().goodsCode, S("30405"));
        QCOMPARE(invoicing.last.grandTotal, S("2800.00"));
        QCOMPARE(invoicing.last.office, S("32"));
        // FakeInvoicing writes no line data, so these seven rows come from the booking.
        QCOMPARE(db().scalar(S("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据ID = ?"), {o.booking.sheet.id}).toInt(), 7);
        QCOMPARE(db().scalar(S("SELECT 发票代码 FROM 票据 WHERE ID = ?"), {o.booking.sheet.id}).toString(), S("3300191130"));
        QCOMPARE(openCount(r.ticked), 0);
    }

    void invoiceHandBacks_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<int>("result");
        QTest::newRow("closed") << "closed" << int(DispatchOutcome::Result::Cancelled);
        QTest::newRow("voided in the dialog") << "voided" << int(DispatchOutcome::Result::Voided);
        QTest::newRow("sheet not in the stock") << "unregistered" << int(DispatchOutcome::Result::Unregistered);
        QTest::newRow("collected meanwhile") << "meanwhile" << int(DispatchOutcome::Result::NotBooked);
    }
    // Whatever the dialog hands back short of a booked invoice, nothing is written by
    // the desk and the receivables stay open.
    void invoiceHandBacks()
    {
        QFETCH(QString, road);
        QFETCH(int, result);
        // The dispatch turns an invoice away when this table is missing, and the roads would then
        // end before the dialog is reached.
        if (!db().tableExists(S("开票服务器及纳税人设置"))) db().execute(S("CREATE TABLE 开票服务器及纳税人设置 (ID INTEGER)"));
        const CollectionRequest r = requestFor(addReceivables("02", {"300.00", "300.00"}, S("202502")));
        FakePrinter printer;
        FakeInvoicing invoicing;
        // Each road changes one setting of the fake and leaves the others as they are for a booked
        // invoice, so the result shows the effect of that setting alone.
        invoicing.close = road == QLatin1String("closed");
        if (road == QLatin1String("voided")) invoicing.status = S("发票作废");
        invoicing.unregistered = road == QLatin1String("unregistered");
        if (road == QLatin1String("meanwhile"))
            invoicing.meanwhile = [&] {
                db().execute(S("UPDATE WYZJ SET ZJ_SKRQ = ? WHERE ZJ_ID = ?"),
                             {dateTimeParam(QDateTime::currentDateTime()), r.ticked.first()});
            };
        // Counted over the whole table, because an invoice booked by an earlier test has left
        // lines there; the same figure afterwards shows that this call added none.
        const qint64 lines = db().scalar(S("SELECT COUNT(*) FROM 票据开票数据")).toLongLong();
        const DispatchOutcome o = printAndBook(db(), r, kInvoice, S("32"), printer, invoicing, nullptr);
        QCOMPARE(int(o.result), result);
        QCOMPARE(db().scalar(S("SELECT COUNT(*) FROM 票据开票数据")).toLongLong(), lines);
        // Looks at the last row because the meanwhile road takes the first one itself.
        QCOMPARE(openCount({r.ticked.last()}), 1);
        if (road == QLatin1String("meanwhile")) {
            QVERIFY2(o.message.contains(S("发票代码 3300191130")), qPrintable(o.message));
            QVERIFY(o.message.contains(receivableTakenMessage()));
        }
        // A voided invoice still counts as a finished print and lets the cashier confirm again,
        // whereas an unregistered sheet blocks confirming.
        if (road == QLatin1String("voided")) QVERIFY(o.confirmAgain && o.printDone);
        if (road == QLatin1String("unregistered")) QVERIFY(o.confirmBlocked);
    }
};

QTEST_MAIN(TestReceiptDispatch)
#include "tst_receiptdispatch.moc"
