// Booking a bulk collection on the real database: on a blank sheet with the line and
// the correction rows, after the receipt printer stored the sheet, refusals when the
// sheet or a receivable was taken meanwhile, a failure in the last statement, and two
// cashiers booking one sheet over overlapping receivables at once.
#include <QtTest>

#include "collection/bulkdata.h"
#include "collection/deskchoices.h"
#include "collection/receiptbooking.h"
#include "collection/taxsettings.h"
#include "common/db.h"
#include "receipts/receiptquery.h"
#include "receivables/monthclosing.h"
#include "support/savers.h"
#include "support/testdb.h"

using namespace collection;

namespace {

Db& db()
{
    return Db::shared();
}

QString S(const char* s)
{
    return QString::fromUtf8(s);
}

// The lowest household id, so that repeated calls name the same household as long as the table is
// unchanged.
qint64 household()
{
    return db().scalar(S("SELECT MIN(ZH_ID) FROM 业主表")).toLongLong();
}

// Open receivables of item 04 of the demo household, as the list shows them.
QList<ListedReceivable> addReceivables(const QStringList& amounts, const QStringList& months)
{
    // Stores each receivable and returns it in the form the list would give, so a test can match
    // and book without a screen. The row and the returned struct must agree, because the matching
    // works on the struct and the booking on the row.
    QList<ListedReceivable> out;
    for (int i = 0; i < amounts.size(); ++i) {
        ListedReceivable r;
        r.amount = Decimal::fromText(amounts.at(i));
        // A missing month falls back to 203001, so the list of months may be shorter than the list
        // of amounts.
        r.month = months.value(i, S("203001"));
        r.householdId = household();
        r.itemCode = S("04");
        r.nature = S("01");
        r.ticked = true;
        r.id = db().insert(S("INSERT INTO WYZJ (ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_JE, ZH_ID, FWXZ_DH) VALUES ('04', ?, ?, ?, ?, '01')"),
                           {r.month, r.month, amounts.at(i), r.householdId}, S("ZJ_ID"));
        out << r;
    }
    return out;
}

SheetRef blankSheet()
{
    const QList<BlankSheet> free = blankSheets(db(), S("RK0001"));
    // Looks up a sheet without reserving it: until something issues that sheet, another call may
    // name the same one. An empty SheetRef comes back when the book is used up.
    return free.isEmpty() ? SheetRef{} : SheetRef{S("RK0001"), free.first().number, free.first().id};
}

// The booking of a payment over the rows in the mode, at the office's rate of item 04.
ReceiptBooking bookingOf(const QList<ListedReceivable>& rows, BulkMode mode, const char* payment, SheetUse use, const SheetRef& sheet)
{
    // Builds a booking the way a collection goes: the ticked total, the line with its tax at the
    // office's rate, the payment matched to the receivables, and the tax divided among the matched
    // rows. Nothing is written here, so a test can change the database between building and
    // booking.
    Decimal ticked;
    for (const ListedReceivable& r : rows) ticked += r.amount;
    // Kept in a variable because findFeeItemTax returns a pointer, which would dangle if the list
    // were a temporary that ended before its use.
    const QList<FeeItemTax> taxes = feeItemTaxes(db(), S("32"));
    const receipts::ReceiptLine line = bulkLine(S("04"), S("物业管理费"), Decimal::fromText(S(payment)), findFeeItemTax(taxes, S("04")));
    // The mode settles what happens when payment and ticked total differ. With AsListed the tests
    // pass a payment equal to the total.
    MatchResult m = matchPayment(rows, mode, line.金额, ticked);
    // Has to come before receivableWrites below, which takes the rows over with their share of the
    // tax.
    splitTax(m.rows, line.税额, line.税率);
    ReceiptBooking b;
    b.use = use;
    b.sheet = sheet;
    b.office = S("32");
    b.issueDate = b.collectionDate = QDate::currentDate();
    b.buyer.name = S("周建国");
    b.issuer = b.collector = S("收款员");
    b.paymentMethod = S("现金");
    // The name carries blanks on both sides, while the proportional test looks for 收款人 without
    // them.
    b.userName = S(" 收款员 ");
    b.deptNo = S("0101");
    // The line's item, figures and code; no accounts or goods codes.
    receipts::ReceiptLine l;
    l.项目 = line.项目;
    l.数量 = line.数量;
    l.单价 = line.单价;
    l.金额 = line.金额;
    l.税率 = line.税率;
    l.税额 = line.税额;
    l.收费项目代号 = line.收费项目代号;
    b.lines = {l};
    b.receivables = receivableWrites(m.rows);
    return b;
}

int count(const QString& sql, const QVariantList& binds = {})
{
    return db().scalar(sql, binds).toInt();
}

QString idList(const QList<ListedReceivable>& rows)
{
    // The ids come from the database as integers, so joining them into the SQL adds digits and
    // commas alone. The list must not be empty, as PostgreSQL rejects IN ().
    QStringList ids;
    for (const ListedReceivable& r : rows) ids << QString::number(r.id);
    return ids.join(QLatin1Char(','));
}

} // namespace

// The tests share one database and use up blank sheets of RK0001 as they go. They give their
// receivables different months and mostly check by id or sheet number, so rows left by earlier
// tests do not disturb the counts.
class TestBulkBooking : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        // Item 04 of the first office at one and a half percent.
        db().execute(S("UPDATE 税控盘收费项目设置 SET 税率 = 1.5 WHERE 管理处 = '32' AND DH = '04'"));
    }
    void cleanupTestCase() { m_db.reset(); }

    // Pays 812.00 on 1000.00 listed, so each receivable gets 0.812 of its amount: 406.00, 243.60
    // and 162.40. The listed rows stay at 500, 300 and 200, and the corrections of -94.00, -56.40
    // and -37.60 become three added rows.
    void proportionalOnABlankSheet()
    {
        const QList<ListedReceivable> rows = addReceivables({"500.00", "300.00", "200.00"}, {"203001", "203002", "203003"});
        const SheetRef sheet = blankSheet();
        const BookingOutcome o = bookReceipt(db(), bookingOf(rows, BulkMode::Proportional, "812.00", SheetUse::Blank, sheet));
        QVERIFY2(o.ok, qPrintable(o.message));
        QCOMPARE(o.added.size(), 3);

        QSqlQuery s = db().exec(S("SELECT 金额, 税额, 付款人, 无需打印票据, 管理处, 税号 FROM 票据 WHERE ID = ?"), {sheet.id});
        QVERIFY(s.next());
        QCOMPARE(Decimal::fromVariant(s.value(0)), Decimal::fromText(S("812")));
        QCOMPARE(Decimal::fromVariant(s.value(1)), Decimal::fromText(S("12.00"))); // 812 x 0.015 / 1.015
        QCOMPARE(s.value(2).toString(), S("周建国"));
        QCOMPARE(s.value(3).toInt(), 0);
        QCOMPARE(s.value(4).toString(), S("32"));
        // The booking has no tax number, and an absent text is stored as NULL instead of an empty
        // string.
        QVERIFY(s.value(5).isNull());
        QSqlQuery l = db().exec(S("SELECT 税率, 金额, 非日常, 票据编号 FROM 票据开票数据 WHERE 票据ID = ?"), {sheet.id});
        QVERIFY(l.next());
        // A column of two decimals would turn 0.015 into 0.02 and no longer fit the stored tax.
        QCOMPARE(Decimal::fromVariant(l.value(0)), Decimal::fromText(S("0.015"))); // stored exact
        QCOMPARE(l.value(2).toInt(), 0);
        QCOMPARE(l.value(3).toString(), sheet.number);
        // One line was booked, so a second row would mean that it had been stored twice.
        QVERIFY(!l.next());

        // Own rows keep their listed amounts; the corrections are collected on added rows;
        // the net amounts of all rows add up to the payment less the tax.
        QCOMPARE(Decimal::fromVariant(
                     db().scalar(S("SELECT SUM(ZJ_JE) FROM WYZJ WHERE 发票号码 = ? AND 票据入库单编号 = 'RK0001'"), {sheet.number})),
                 Decimal::fromText(S("812")));
        // Income is the amount without its tax: 812.00 - 12.00 = 800.00, added up over listed and
        // added rows. The tax has to be divided without losing a cent for this to hold.
        QCOMPARE(Decimal::fromVariant(
                     db().scalar(S("SELECT SUM(收入) FROM WYZJ WHERE 发票号码 = ? AND 票据入库单编号 = 'RK0001'"), {sheet.number})),
                 Decimal::fromText(S("800")));
        // Three listed rows and three corrections, collected together under the same sheet number.
        QCOMPARE(count(S("SELECT COUNT(*) FROM WYZJ WHERE 发票号码 = ? AND 收款人 = '收款员' AND ZJ_SKRQ IS NOT NULL"), {sheet.number}), 6);
        // An added row has to take over household and nature from the receivable it corrects,
        // otherwise it would be missing from that household's account.
        const int added = count(S("SELECT COUNT(*) FROM WYZJ WHERE 备注 = ? AND ZH_ID = ? AND FWXZ_DH = '01' AND ZJ_Bdrq IS NOT NULL "
                                  "AND 发票号码 = ?"),
                                {addedReceivableRemark(), household(), sheet.number});
        QCOMPARE(added, 3);
    }

    // Pays 110.00 on 130.00: 60 for the oldest month, 40 for the next row, and the last 10 goes to
    // the row of 30. That row is reduced to the 10 collected and the other 20 becomes a new open
    // row.
    void automaticLeavesTheRestOpen()
    {
        const QList<ListedReceivable> rows = addReceivables({"60.00", "40.00", "30.00"}, {"203101", "203102", "203102"});
        const SheetRef sheet = blankSheet();
        const BookingOutcome o = bookReceipt(db(), bookingOf(rows, BulkMode::Automatic, "110.00", SheetUse::Blank, sheet));
        QVERIFY2(o.ok, qPrintable(o.message));
        QCOMPARE(o.added.size(), 1);
        QSqlQuery a = db().exec(S("SELECT ZJ_JE, 收入, ZJ_SKRQ, 发票号码, ZJ_CNY, ZH_ID FROM WYZJ WHERE ZJ_ID = ?"), {o.added.first()});
        QVERIFY(a.next());
        QCOMPARE(Decimal::fromVariant(a.value(0)), Decimal::fromText(S("20")));
        QCOMPARE(Decimal::fromVariant(a.value(1)), Decimal());
        // The remainder carries neither a collection date nor a sheet number, so it can be listed
        // and collected later like another open receivable.
        QVERIFY(a.value(2).isNull());
        QVERIFY(a.value(3).isNull());
        QCOMPARE(a.value(4).toString(), S("203102"));
        QCOMPARE(a.value(5).toLongLong(), household());
        // The original row shrinks to the part that was paid, 10, so that together with the added
        // 20 it still makes up the 30 once owed.
        QCOMPARE(Decimal::fromVariant(db().scalar(S("SELECT ZJ_JE FROM WYZJ WHERE ZJ_ID = ?"), {rows.at(2).id})),
                 Decimal::fromText(S("10")));
    }

    void takenMeanwhileWritesNothing_data()
    {
        QTest::addColumn<bool>("sheetTaken");
        QTest::newRow("sheet issued by another cashier") << true;
        QTest::newRow("receivable collected by another cashier") << false;
    }
    // The booking is valid when it is built and checked; then the sheet or one receivable is taken
    // before it is booked. An earlier check is no promise, so bookReceipt has to look again
    // itself.
    void takenMeanwhileWritesNothing()
    {
        QFETCH(bool, sheetTaken);
        const QList<ListedReceivable> rows = addReceivables({"10.00", "20.00"}, {"203201", "203202"});
        const SheetRef sheet = blankSheet();
        const ReceiptBooking b = bookingOf(rows, BulkMode::AsListed, "30.00", SheetUse::Blank, sheet);
        QVERIFY(checkBooking(db(), b).ok);
        // Writes directly to the table what another cashier's finished booking would have left
        // there: a date on the sheet, or on the second receivable.
        if (sheetTaken)
            db().execute(S("UPDATE 票据 SET 开票日期 = ? WHERE ID = ?"), {dateParam(QDate::currentDate()), sheet.id});
        else
            db().execute(S("UPDATE WYZJ SET ZJ_SKRQ = ? WHERE ZJ_ID = ?"), {dateParam(QDate::currentDate()), rows.at(1).id});
        const BookingOutcome o = bookReceipt(db(), b);
        QVERIFY(!o.ok);
        QCOMPARE(o.message, sheetTaken ? sheetTakenMessage(sheet.number) : receivableTakenMessage());
        // The check alone gives the same message as the booking, so a screen can show it before
        // printing.
        QCOMPARE(checkBooking(db(), b).message, o.message);
        QCOMPARE(count(S("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据ID = ?"), {sheet.id}), 0);
        // The first receivable was free in both cases and still stays open: a booking is carried
        // out whole or not at all.
        QCOMPARE(count(S("SELECT COUNT(*) FROM WYZJ WHERE ZJ_ID = ? AND ZJ_SKRQ IS NULL"), {rows.at(0).id}), 1);
        // Checked only when the receivable was taken, because in the other case the test itself
        // put the date on the sheet.
        if (!sheetTaken) QCOMPARE(count(S("SELECT COUNT(*) FROM 票据 WHERE ID = ? AND 开票日期 IS NULL"), {sheet.id}), 1);
    }

    // A booking stores no figures before tax, even when its line carries them.
    void noFiguresBeforeTaxStored()
    {
        const QList<ListedReceivable> rows = addReceivables({"25.00"}, {"204101"});
        const SheetRef sheet = blankSheet();
        ReceiptBooking b = bookingOf(rows, BulkMode::AsListed, "25.00", SheetUse::Blank, sheet);
        // Given on purpose as input that has to be left out. The two counts below separate a line
        // stored with NULLs from no line at all.
        b.lines.first().不含税单价 = b.lines.first().不含税金额 = Decimal(20);
        const BookingOutcome o = bookReceipt(db(), b);
        QVERIFY2(o.ok, qPrintable(o.message));
        QCOMPARE(count(S("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据ID = ?"), {sheet.id}), 1);
        QCOMPARE(count(S("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据ID = ? AND 不含税单价 IS NULL AND 不含税金额 IS NULL"), {sheet.id}),
                 1);
    }

    // With SheetUse::Printed the sheet and its line belong to the printer, and the booking is
    // limited to the receivables. Such a sheet must be dated already, unlike a blank one, and must
    // not be voided.
    void printedSheetBooksTheReceivablesOnly()
    {
        const QList<ListedReceivable> rows = addReceivables({"100.00", "100.00"}, {"203301", "203302"});
        // The receipt printer stored and printed the sheet with its line.
        const SheetRef sheet = blankSheet();
        db().execute(S("UPDATE 票据 SET 开票日期 = ?, 金额 = 150 WHERE ID = ?"), {dateParam(QDate::currentDate()), sheet.id});
        // 150 is paid on two rows of 100, so what the booking adds has to come to -50 for the
        // sheet's receivables to sum to 150.
        const BookingOutcome o = bookReceipt(db(), bookingOf(rows, BulkMode::OneRow, "150.00", SheetUse::Printed, sheet));
        QVERIFY2(o.ok, qPrintable(o.message));
        // The line was not inserted by the test, so a count of 0 shows that the booking did not
        // store one of its own beside the printer's.
        QCOMPARE(count(S("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据ID = ?"), {sheet.id}), 0);
        QCOMPARE(Decimal::fromVariant(db().scalar(S("SELECT SUM(ZJ_JE) FROM WYZJ WHERE 发票号码 = ?"), {sheet.number})),
                 Decimal::fromText(S("150")));
        // A voided printed sheet books nothing.
        const QList<ListedReceivable> more = addReceivables({"5.00"}, {"203401"});
        const SheetRef voided = blankSheet();
        // Issued and voided: the date alone would let the booking through, so the refusal rests on
        // the void date.
        db().execute(S("UPDATE 票据 SET 开票日期 = ?, 作废日期 = ? WHERE ID = ?"),
                     {dateParam(QDate::currentDate()), dateParam(QDate::currentDate()), voided.id});
        QVERIFY(!bookReceipt(db(), bookingOf(more, BulkMode::AsListed, "5.00", SheetUse::Printed, voided)).ok);
        QCOMPARE(count(S("SELECT COUNT(*) FROM WYZJ WHERE ZJ_ID = ? AND ZJ_SKRQ IS NULL"), {more.first().id}), 1);
    }

    void handedSheetIsFilledUnlessItSettlesReceivables()
    {
        // The invoice window marked its sheet issued: the booking fills it and stores the line.
        const QList<ListedReceivable> rows = addReceivables({"70.00"}, {"203801"});
        const SheetRef sheet = blankSheet();
        db().execute(S("UPDATE 票据 SET 开票日期 = ? WHERE ID = ?"), {dateParam(QDate::currentDate()), sheet.id});
        // A dated sheet is refused for SheetUse::Blank but accepted for Handed, where the date is
        // the window's own mark. What decides here is whether receivables are already collected on
        // the sheet.
        const BookingOutcome o = bookReceipt(db(), bookingOf(rows, BulkMode::AsListed, "70.00", SheetUse::Handed, sheet));
        QVERIFY2(o.ok, qPrintable(o.message));
        QCOMPARE(count(S("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据ID = ?"), {sheet.id}), 1);
        // Handed back again for another collection: refused, the first one's line stays.
        const QList<ListedReceivable> more = addReceivables({"8.00"}, {"203802"});
        const BookingOutcome again = bookReceipt(db(), bookingOf(more, BulkMode::AsListed, "8.00", SheetUse::Handed, sheet));
        QCOMPARE(again.message, sheetTakenMessage(sheet.number));
        // The amount in the condition tells the lines apart: the 70 of the first collection is
        // still there, neither replaced nor changed to 8.
        QCOMPARE(count(S("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据ID = ? AND 金额 = 70"), {sheet.id}), 1);
    }

    // A bulk receipt booked without printing is not one the receipt query offers to void
    // or re-open: re-opening it would give back receivables whose amounts the matching
    // changed and leave the correction rows collected.
    void bulkReceiptIsNotOfferedForReopen()
    {
        const QList<ListedReceivable> rows = addReceivables({"90.00", "60.00"}, {"203901", "203902"});
        const SheetRef sheet = blankSheet();
        // Proportional with 100 paid on 150, so the booking leaves correction rows, the very case
        // in which giving the receivables back would go wrong.
        QVERIFY(bookReceipt(db(), bookingOf(rows, BulkMode::Proportional, "100.00", SheetUse::Blank, sheet)).ok);
        const receipts::receiptquery::ReceiptDetail d = receipts::receiptquery::loadDetail(db(), sheet.book, sheet.number);
        QVERIFY(d.found);
        QVERIFY(!d.noPaper);
        // The buttons depend on two facts, whether the sheet has lines and whether it was recorded
        // as needing no paper. The booking stores 0 for the latter, and both buttons stay hidden.
        const receipts::receiptquery::Visibility v = receipts::receiptquery::visibilityFor(!d.lines.isEmpty(), d.noPaper);
        QVERIFY(!v.reopenShown);
        QVERIFY(!v.voidShown);
    }

    // The buyer's texts are stored as typed, empty ones as NULL; a sheet the invoice
    // window handed back keeps the lines it already holds, the booking adds its own.
    void buyerAsTypedAndHandedLinesAdded()
    {
        const QList<ListedReceivable> rows = addReceivables({"30.00"}, {"204001"});
        const SheetRef sheet = blankSheet();
        db().execute(S("UPDATE 票据 SET 开票日期 = ? WHERE ID = ?"), {dateParam(QDate::currentDate()), sheet.id});
        // A line the window stored itself, with no receivable collected on the sheet. Existing
        // lines alone are thus no ground for refusal, and the booking brings the count to 2.
        db().execute(S("INSERT INTO 票据开票数据 (票据ID, 票据编号, 入库单编号, 项目, 金额) VALUES (?, ?, ?, '已有明细', 1)"),
                     {sheet.id, sheet.number, sheet.book});
        ReceiptBooking b = bookingOf(rows, BulkMode::AsListed, "30.00", SheetUse::Handed, sheet);
        b.buyer.taxNumber = S(" 91320000 ");
        b.buyer.address = S("新街口 1 号 ");
        // An account that was not given is expected as NULL, while the blanks around the other
        // texts have to survive unchanged.
        b.buyer.account = QString();
        b.buyer.remark = S(" 备注");
        const BookingOutcome o = bookReceipt(db(), b);
        QVERIFY2(o.ok, qPrintable(o.message));
        QCOMPARE(count(S("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据ID = ?"), {sheet.id}), 2);
        QSqlQuery s = db().exec(S("SELECT 税号, 地址, 账号, 备注 FROM 票据 WHERE ID = ?"), {sheet.id});
        QVERIFY(s.next());
        QCOMPARE(s.value(0).toString(), S(" 91320000 "));
        QCOMPARE(s.value(1).toString(), S("新街口 1 号 "));
        QVERIFY(s.value(2).isNull());
        QCOMPARE(s.value(3).toString(), S(" 备注"));
    }

    // The bulk screen takes a setting's taxable account as stored; the desk its code alone.
    void taxAccountWholeForBulkFirstWordAtDesk()
    {
        db().execute(S("UPDATE 税控盘收费项目设置 SET 应税科目 = '222101 销项' WHERE 管理处 = '32' AND DH = '04'"));
        const QList<FeeItemTax> taxes = feeItemTaxes(db(), S("32"));
        const FeeItemTax* bulk = findFeeItemTax(taxes, S("04"));
        QVERIFY(bulk);
        QCOMPARE(bulk->taxAccount, S("222101 销项"));
        const QList<FeeItemTax> desk = feeItemTaxes(db(), S("32"), TaxAccountTaken::FirstWord);
        QCOMPARE(findFeeItemTax(desk, S("04"))->taxAccount, S("222101"));
        // Later tests read the same setting, so the account is left as a bare code that both ways
        // of reading give alike.
        db().execute(S("UPDATE 税控盘收费项目设置 SET 应税科目 = '222101' WHERE 管理处 = '32' AND DH = '04'"));
    }

    // By category, then code, both as text, the items without a category first: the
    // same list, positions and tree on either back end.
    void feeItemsByCategoryThenCode()
    {
        // An item with no category and a high code: sorted by code alone it would come near the
        // end, sorted by category first it belongs among the leading ones. It is deleted right
        // after the read and before the checks, so a failing check does not leave it behind.
        db().execute(S("INSERT INTO SetupSFXM (DH, XM) VALUES ('Z9', '无类别项目')"));
        const QList<FeeItemTax> items = feeItemTaxes(db(), S("32"));
        db().execute(S("DELETE FROM SetupSFXM WHERE DH = 'Z9'"));
        QVERIFY(items.size() > 2);
        QVERIFY(items.first().category.isEmpty());
        bool seenZ9 = false;
        for (int i = 0; i < items.size(); ++i) {
            const FeeItemTax& b = items.at(i);
            if (b.code == S("Z9")) {
                seenZ9 = true;
                QVERIFY2(i == 0 || items.at(i - 1).category.isEmpty(), "an item without a category after one with a category");
            }
            if (i == 0) continue;
            const FeeItemTax& a = items.at(i - 1);
            // Neighbours must be strictly ascending, which also rules out an item listed twice.
            // QString compares by code unit and not by language, so an order that follows the
            // database's locale would fail here.
            QVERIFY2(a.category < b.category || (a.category == b.category && a.code < b.code),
                     qPrintable(a.category + S(" ") + a.code + S(" before ") + b.category + S(" ") + b.code));
        }
        // Without this the check on Z9 above could pass by not finding the item at all.
        QVERIFY(seenZ9);
    }

    void monthClosingRefuses()
    {
        const QList<ListedReceivable> rows = addReceivables({"10.00"}, {"203501"});
        ReceiptBooking b = bookingOf(rows, BulkMode::AsListed, "10.00", SheetUse::Blank, blankSheet());
        // Closes the months up to the end of 2099 for department 0101, the department of the
        // booking, so today's collection date falls into a closed period.
        db().execute(S("INSERT INTO 封帐 (职能部门代号, 封帐年月, 封帐日期) VALUES ('0101', '209912', ?)"),
                     {dateParam(QDate(2099, 12, 31))});
        const BookingOutcome o = bookReceipt(db(), b);
        // The closing is lifted before the checks; left in place it would refuse the bookings of
        // the tests that follow.
        db().execute(S("DELETE FROM 封帐 WHERE 封帐年月 = '209912'"));
        QCOMPARE(o.message, MonthClosing::collectionRefused());
        QCOMPARE(count(S("SELECT COUNT(*) FROM WYZJ WHERE ZJ_ID = ? AND ZJ_SKRQ IS NULL"), {rows.first().id}), 1);
    }

    // Lets the sheet, its line and the listed receivables be written and then makes the database
    // refuse the first added row. What was written before has to be undone with it.
    void failureInTheLastStatementLeavesNothing()
    {
        const QList<ListedReceivable> rows = addReceivables({"50.00", "30.00", "20.00"}, {"203601", "203602", "203603"});
        const SheetRef sheet = blankSheet();
        // The added rows are written last; the database refuses them.
        if (TestDb::isPostgres()) {
            // The condition on 备注 lets other inserts through. Its text must equal
            // addedReceivableRemark(), or the trigger would not fire and failed would stay false.
            // PostgreSQL needs a function for the trigger body, SQLite takes it inline.
            db().exec(S("CREATE FUNCTION refuse_added() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'injected'; END $$ LANGUAGE plpgsql"));
            db().exec(S("CREATE TRIGGER refuse_added BEFORE INSERT ON WYZJ FOR EACH ROW WHEN (NEW.备注 = '大业主收款处理调整应收账') "
                        "EXECUTE FUNCTION refuse_added()"));
        } else {
            db().exec(S("CREATE TRIGGER refuse_added BEFORE INSERT ON WYZJ WHEN NEW.备注 = '大业主收款处理调整应收账' "
                        "BEGIN SELECT RAISE(ABORT, 'injected'); END"));
        }
        bool failed = false;
        try {
            // 90 paid on 100 makes corrections necessary. A payment of 100 would add no row, and
            // the trigger would have nothing to refuse.
            bookReceipt(db(), bookingOf(rows, BulkMode::Proportional, "90.00", SheetUse::Blank, sheet));
        } catch (const DbError&) {
            failed = true;
        }
        // Dropped before the checks so that later tests can add rows again, and before its
        // function, which PostgreSQL does not drop while a trigger depends on it.
        db().exec(TestDb::isPostgres() ? S("DROP TRIGGER refuse_added ON WYZJ") : S("DROP TRIGGER refuse_added"));
        if (TestDb::isPostgres()) db().exec(S("DROP FUNCTION refuse_added()"));
        QVERIFY(failed);
        // The payer is checked besides the date, so a sheet that was filled in but not dated would
        // be noticed as well.
        QCOMPARE(count(S("SELECT COUNT(*) FROM 票据 WHERE ID = ? AND 开票日期 IS NULL AND 付款人 IS NULL"), {sheet.id}), 1);
        QCOMPARE(count(S("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据ID = ?"), {sheet.id}), 0);
        const int open =
            count(S("SELECT COUNT(*) FROM WYZJ WHERE ZJ_ID IN (") + idList(rows) + S(") AND ZJ_SKRQ IS NULL AND 收入 IS NULL"));
        QCOMPARE(open, 3);
    }

    void twoCashiersOneSheet_data()
    {
        QTest::addColumn<bool>("sameSheet");
        QTest::newRow("one sheet, separate receivables") << true;
        QTest::newRow("two sheets, overlapping receivables") << false;
    }
    // Runs two bookings against each other in one of two conflicts: over the same sheet, or over a
    // shared receivable on different sheets. Which one wins is left open; what counts is that one
    // is booked and the other refused.
    void twoCashiersOneSheet()
    {
        QFETCH(bool, sameSheet);
        const QList<ListedReceivable> a = addReceivables({"10.00", "20.00"}, {"203701", "203702"});
        // In the overlapping case the second cashier takes a's second row and one row of its own,
        // so the refused booking also holds a receivable that was free.
        const QList<ListedReceivable> b = sameSheet ? addReceivables({"30.00", "40.00"}, {"203701", "203702"})
                                                    : QList<ListedReceivable>{a.at(1), addReceivables({"40.00"}, {"203703"}).first()};
        const QList<BlankSheet> free = blankSheets(db(), S("RK0001"));
        QVERIFY(free.size() >= 2);
        const QString first = free.at(0).number;
        const QString second = sameSheet ? first : free.at(1).number;
        // Builds the arguments of one saver: the kind of booking, the book, the sheet, the payment
        // and the ids. For the first cashier the payment is 10 + 20, "30.00", which equals the
        // listed total and so needs no correction rows.
        auto command = [](const QString& sheet, const QList<ListedReceivable>& rows) {
            QStringList c{S("bulk"), S("RK0001"), sheet};
            Decimal total;
            for (const ListedReceivable& r : rows) total += r.amount;
            c << total.toString(2);
            for (const ListedReceivable& r : rows) c << QString::number(r.id);
            return c;
        };
        SaverRun run({command(first, a), command(second, b)});
        QVERIFY2(run.go(), qPrintable(run.diagnostics()));
        QCOMPARE(run.linesStarting(S("ok")).size(), 1);
        QCOMPARE(run.linesStarting(S("refused")).size(), 1);
        // A refusal is an orderly answer. A deadlock or a violated constraint would come back as
        // an error and is not accepted as one.
        QVERIFY(run.linesStarting(S("error")).isEmpty());
        // The refused one wrote nothing: only one receipt's receivables are collected.
        const QList<ListedReceivable> all = a + b;
        // Both bookings cover two receivables, so 2 means the winner's alone. The shared row
        // occurs twice in the id list, but IN counts it once.
        const int collected = count(S("SELECT COUNT(*) FROM WYZJ WHERE ZJ_ID IN (") + idList(all) + S(") AND ZJ_SKRQ IS NOT NULL"));
        QCOMPARE(collected, 2);
        const int lines = count(S("SELECT COUNT(*) FROM 票据开票数据 WHERE 入库单编号 = 'RK0001' AND 票据编号 IN (?, ?)"), {first, second});
        QCOMPARE(lines, 1);
    }
};

// No widgets are used, so a QCoreApplication is enough and the test runs without a display.
QTEST_GUILESS_MAIN(TestBulkBooking)
#include "tst_bulkbooking.moc"
