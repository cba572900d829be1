/*
 * Runs receipt exchanges against a real test database and reads the stored rows back to check
 * them. A typical test turns the next blank sheet of book A01 into an issued receipt with
 * issueOld, builds the cashier's request with requestFor, hands it to confirmExchange or, for
 * printing, to issueExchange, and then inspects sheets and lines through the small query helpers.
 * The tests share one database and one sheet counter, nothing is reset between them, and Qt Test
 * runs them in declaration order. A new test must therefore take fresh sheet numbers and undo
 * whatever later tests could trip over.
 */
#include <QtTest/QtTest>

#include <QSqlQuery>

#include "common/db.h"
#include "common/session.h"
#include "exchange/exchangedata.h"
#include "exchange/taxmapping.h"
#include "support/receiptlinerows.h"
#include "support/savers.h"
#include "support/testdb.h"

using namespace exchange;

namespace {

// Decodes a literal as UTF-8, which the Chinese table names, column names and values in this file
// depend on; the source must stay saved in that encoding.
QString S(const char* s)
{
    return QString::fromUtf8(s);
}

const QString kBook = QStringLiteral("A01");

// Pads to eight digits with zeros, so 7 becomes 00000007. Sheets are inserted and looked up in
// this same form, so a number built any other way would match no row.
QString num(int n)
{
    return QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'));
}

// Needs the sheet's row to exist, blank or issued. toLongLong turns a NULL or invalid value into
// 0, so a mistyped number shows up as an ID of 0 and not as an error here.
qint64 sheetId(const QString& number)
{
    return Db::shared().scalar(S("SELECT ID FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?"), {kBook, number}).toLongLong();
}

QVariant sheetValue(const QString& column, const QString& number)
{
    // A placeholder can bind a value but not a column name, so the column is put into the SQL text
    // itself. Pass only fixed column names from the tests.
    return Db::shared().scalar(S("SELECT %1 FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?").arg(column), {kBook, number});
}

int lineCount(const QString& number)
{
    // Counts by book and number, not by 票据ID, so lines are found through the columns that name the
    // sheet. The red receipt test also counts by 票据ID and so covers the other link.
    return Db::shared().scalar(S("SELECT COUNT(*) FROM 票据开票数据 WHERE 入库单编号 = ? AND 票据编号 = ?"), {kBook, number}).toInt();
}

// Gives one string per stored line with the columns joined by a bar, and NULL written out, so that
// an empty value and a missing one compare differently.
QStringList storedLines(const QString& number)
{
    return receiptlinerows::storedLines(sheetId(number), kBook, number);
}

// The invoice-file window as a test sees it: each print takes the next sheet of the
// list and dates it as the real window does; a print may be abandoned.
class FakeWindow : public collection::InvoiceFileWindow {
public:
    QStringList sheets;
    // Zero-based index of the print to abandon: 2 gives up on the third. With -1 no print is
    // abandoned by index, because the request is appended before the comparison and the index is
    // then at least 0.
    int abandonAt = -1;
    QList<collection::InvoiceFileRequest> requests;
    collection::InvoiceFileResult print(const collection::InvoiceFileRequest& r, QWidget*) override
    {
        // Recorded before the abandon check, so an abandoned print still counts in requests and a
        // test can tell how far the caller went.
        requests << r;
        // An empty result stands for an abandoned print. It is returned before a sheet is taken or
        // dated, so the list and the database stay as they were; a window with no sheets left
        // abandons in the same way.
        if (requests.size() - 1 == abandonAt || sheets.isEmpty()) return {};
        const QString n = sheets.takeFirst();
        // Dating the sheet happens at print time, before the caller stores anything. After a later
        // abandon, the sheets already printed therefore keep their date but have no lines or
        // amount.
        Db::shared().execute(S("UPDATE 票据 SET 开票日期 = ? WHERE 入库单编号 = ? AND 票据编号 = ?"),
                             {dateTimeParam(QDateTime::currentDateTime()), kBook, n});
        return {kBook, n, sheetId(n)};
    }
};

} // namespace

// The exchange on a real database: the red receipt, the new receipts and the mark of
// the old one land together or not at all.
class TestExchangeData : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;
    // Next unused sheet of A01. issueOld takes one; requestFor in no-print mode takes one per new
    // receipt and then one for the red receipt. For old receipt 7 the new ones get 8 and 9 and the
    // red one 10. The printing tests use fixed sheets 60 to 65, so this counter must stay below
    // 60.
    int m_next = 1;

    // An issued receipt of book A01: 物业管理费 2 x 50.00 and 租金 1 x 200.00, paid
    // for a parking space, without address, tax number or account.
    QString issueOld()
    {
        const QString n = num(m_next++);
        Db& db = Db::shared();
        const qint64 id = sheetId(n);
        // Amounts include tax: 100 at 0.06 holds 100 - 100 / 1.06 = 5.66, and 200 at 0.09 holds
        // 16.51. Both lines are stored with 非日常 = 0, which lets the tests see that the exchange
        // writes 1 itself.
        db.execute(S("INSERT INTO 票据开票数据 (票据ID, 票据编号, 入库单编号, 项目, 摘要, 单位, 数量, 单价, 金额, 税率, 税额, 科目代号, "
                     "收费项目代号, 应税科目, 非日常) VALUES (?, ?, 'A01', '物业管理费', '202401,202402', '月', 2, 50, 100, 0.06, 5.66, "
                     "'510102', '02', '222101', 0), (?, ?, 'A01', '租金', '202401', '月', 1, 200, 200, 0.09, 16.51, '510101', '01', "
                     "'222101', 0)"),
                   {id, n, id, n});
        // The header totals must agree with the two lines, 100 + 200 = 300 and 5.66 + 16.51 =
        // 22.17, because the red receipt is checked against their negatives. The date three days
        // back is what the date search in searchConditions relies on.
        db.execute(S("UPDATE 票据 SET 开票部门编号 = '0101', 开票日期 = ?, 付款人 = '孙立', 金额 = 300, 税额 = 22.17, 收款方式 = '刷卡', "
                     "CW_ID = 17, 合同编号 = 'HT32-0001', 管理处 = '32', 开票人 = '管理员' WHERE ID = ?"),
                   {dateTimeParam(QDateTime(QDate::currentDate().addDays(-3), QTime(9, 0))), id});
        return n;
    }

    // The exchange a cashier makes of it: one new receipt per old line (copied
    // unchanged), no-print on the next blank sheets, with or without a red receipt.
    ExchangeRequest requestFor(const QString& old, bool red, bool noPrint = true)
    {
        Db& db = Db::shared();
        const qint64 id = sheetId(old);
        // Payer, amounts and the other header values come from the database as they are now. A
        // change made to the old receipt after this call is not in the request, which the tests
        // about concurrent changes make use of.
        const OldReceipt o = loadReceipt(db, id);
        FeeItemTaxTable taxes;
        taxes.收费项目设置刷新(db, S("32"));
        ExchangeRequest r;
        r.oldBook = kBook;
        r.oldNumber = old;
        r.payer = o.payer;
        r.address = o.address;
        r.taxNo = o.taxNo;
        r.account = o.account;
        r.oldAmount = o.amount;
        r.oldTax = o.tax;
        r.household = o.household;
        r.registration = o.registration;
        r.space = o.space;
        r.office = o.office;
        r.contract = o.contract;
        r.method = o.method;
        r.date = QDate::currentDate();
        r.department = S("0101");
        r.user = S("管理员");
        r.noPrint = noPrint;
        r.red = red;
        r.officeCode = S("32");
        r.officeName = S("购物中心一期");
        for (const QStringList& l : o.lines) {
            // Keeps the first 12 cells of the loaded line and pads with empty ones up to
            // kLineCols, so that the goods columns below can be assigned by index without running
            // past the end.
            QStringList cells = l.mid(0, 12);
            while (cells.size() < kLineCols) cells << QString();
            // The lookup for this line's fee item has to come before ItemTaxCode and ItemTaxName
            // are read, since both are taken from the same table object and must belong to the
            // same item as the rate.
            const Decimal rate = taxes.查找当前税率(cells.at(ColFeeItem));
            cells[ColGoodsCode] = taxes.ItemTaxCode;
            cells[ColGoodsName] = taxes.ItemTaxName;
            priceCopiedLine(cells, rate);
            NewReceipt n;
            n.type = S("ZZ 增值税专用发票");
            n.payer = o.payer;
            n.lines = packLines({cells});
            n.amount = columnSum({cells}, ColAmount).toPlainString();
            n.tax = columnSum({cells}, ColTax).toPlainString();
            // When printing, book and number stay empty here, because the sheet is known only once
            // the window has printed on it.
            if (noPrint) {
                n.book = kBook;
                n.number = num(m_next++);
            }
            r.receipts << n;
            // sheets runs parallel to receipts: entry i names the sheet for receipt i, so both
            // lists must grow together.
            r.sheets << SheetChoice{n.book, n.number, 0, false};
        }
        if (red) {
            // Taken after the new receipts' numbers, so in no-print mode the red sheet has the
            // highest number of the request.
            r.redSheet = SheetChoice{kBook, noPrint ? num(m_next++) : QString(), 0, false};
            r.redLines = redLines(cancelledLinesOf(o.lines), taxes);
        }
        return r;
    }

    // Searches with only the first character of the payer 孙立, so a partial match is enough.
    // Receipts left by other tests have the same payer, hence the count of this one number: 1
    // while it can still be exchanged, 0 once it has been replaced.
    int foundByPayer(const QString& number)
    {
        SearchRequest s;
        s.department = S("0101");
        s.type = TypeEntry{S("ZZ 增值税专用发票"), S("ZZ"), KindInvoice};
        s.byPayer = true;
        s.payer = S("孙");
        int n = 0;
        for (const FoundReceipt& f : findReceipts(Db::shared(), s))
            if (f.book == kBook && f.number == number) ++n;
        return n;
    }

private slots:
    void initTestCase()
    {
        // Created once for the whole run. The later setup goes through Db::shared(), so the
        // database has to be there first.
        m_db = std::make_unique<TestDb>(true);
        Session& s = Session::current();
        s.CurrentDeptNo = S("0101");
        s.CurrentUserName = S("管理员");
        Db& db = Db::shared();
        // The type, the hand-over to department 0101 and the book are tied together by A01 and
        // LYA01. The sheets start without a date, which is what makes them blank for an exchange.
        db.execute(S("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('A01', 'ZZ')"));
        db.execute(S("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES ('LYA01', '0101')"));
        db.execute(S("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES ('LYA01', 'A01')"));
        for (int i = 1; i <= 80; ++i) db.execute(S("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('A01', ?)"), {num(i)});
        m_next = 7; // the first old receipt is A01 00000007
    }
    void cleanupTestCase() { m_db.reset(); }

    void typesBooksAndOffices()
    {
        Db& db = Db::shared();
        const QList<TypeEntry> types = receiptTypes(db, S("0101"));
        auto kindOf = [&](const QString& code) {
            for (const TypeEntry& t : types)
                if (t.code == code) return t.kind;
            // No kind is expected to equal -1 here, so it marks a code that is not offered at all.
            return -1;
        };
        QCOMPARE(kindOf(S("ZZ")), int(KindInvoice));
        QCOMPARE(kindOf(S("SJ")), int(KindReceipt));
        // A type of kind "Z收据" is a layout type, numbered by its layout or not as its flag
        // says: no invoice, so no red receipt and the layouts' line limit. Of the
        // department's own layouts only those that do not manage numbers (0, never Null).
        db.execute(S("INSERT INTO 票据类型 (票据类型代号, 票据类型, 类别, 定额, 行数, 无票据编号) VALUES "
                     "('ZA', '自编收据', 'Z收据', 0, 5, 1), ('ZB', '无号收据', 'Z收据', 0, 5, 0)"));
        db.execute(S("INSERT INTO 票据自定义格式 (部门编号, 格式名称, 编号字, 票据管理) VALUES ('0101', '空管理格式', 'LN', NULL)"));
        // Read again because the first list was fetched before the extra types and the layout were
        // inserted.
        const QList<TypeEntry> again = receiptTypes(db, S("0101"));
        auto kindIn = [&](const QString& code) {
            for (const TypeEntry& t : again)
                if (t.code == code) return t.kind;
            return -1;
        };
        QCOMPARE(kindIn(S("ZA")), int(KindManagedLayout));
        QCOMPARE(kindIn(S("ZB")), int(KindLayout));
        QCOMPARE(kindIn(S("LN")), -1);
        // The row for ZB holds 5 in 行数, yet the limit for this kind is expected to be 12, so the
        // stored value must not be used here.
        QCOMPARE(typeLineLimit(db, TypeEntry{S("ZB 无号收据"), S("ZB"), KindLayout}), 12);
        // The added rows are removed so that later tests see the type and layout tables as they
        // were.
        db.execute(S("DELETE FROM 票据类型 WHERE 票据类型代号 IN ('ZA', 'ZB')"));
        db.execute(S("DELETE FROM 票据自定义格式 WHERE 编号字 = 'LN'"));
        // Both calls pass KindInvoice but expect 8 and 12, so the limit depends on the type code
        // and not on the kind alone.
        QCOMPARE(typeLineLimit(db, TypeEntry{S("ZZ x"), S("ZZ"), KindInvoice}), 8);
        QCOMPARE(typeLineLimit(db, TypeEntry{S("QQ x"), S("QQ"), KindInvoice}), 12);
        // The department's mall office only: the desk's offices are of commercial property.
        QCOMPARE(exchangeOffices(db, S("0101")), QStringList{S("35 购物中心商场")});
        QVERIFY(exchangeOffices(db, S("0199")).isEmpty());
    }

    void noPrintExchangeWithRedReceipt()
    {
        const QString old = issueOld();
        // Holds only while this is the first test to call issueOld; a test placed earlier that
        // takes sheets would shift the number.
        QCOMPARE(old, S("00000007"));
        QCOMPARE(foundByPayer(old), 1);
        const ExchangeRequest r = requestFor(old, true);
        confirmExchange(Db::shared(), r);
        const QString red = r.redSheet.number;

        QCOMPARE(sheetValue(S("退款原因"), red).toString(), S("红冲 A01 00000007"));
        QCOMPARE(Decimal::fromVariant(sheetValue(S("金额"), red)).toString(2), S("-300.00"));
        QCOMPARE(Decimal::fromVariant(sheetValue(S("税额"), red)).toString(2), S("-22.17")); // -5.66 - 16.51
        for (const char* c : {"地址", "税号", "账号", "ZH_ID", "DJ_ID"}) QVERIFY2(sheetValue(S(c), red).isNull(), c);
        QCOMPARE(sheetValue(S("CW_ID"), red).toLongLong(), 17);
        QCOMPARE(sheetValue(S("合同编号"), red).toString(), S("HT32-0001"));
        QCOMPARE(sheetValue(S("收款方式"), red).toString(), S("刷卡"));
        QCOMPARE(sheetValue(S("无需打印票据"), red).toInt(), 1);
        QCOMPARE(lineCount(red), 2);
        // Counts through 票据ID, and requires both lines to be negative and marked not daily
        // although the old lines carry 0 there.
        QCOMPARE(Db::shared()
                     .scalar(S("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据ID = ? AND 非日常 = 1 AND 金额 < 0"), {sheetId(red)})
                     .toInt(),
                 2);

        for (const NewReceipt& n : r.receipts) {
            QCOMPARE(sheetValue(S("被换票入库单编号"), n.number).toString(), kBook);
            QCOMPARE(sheetValue(S("被换票票据编号"), n.number).toString(), old);
            QCOMPARE(sheetValue(S("CW_ID"), n.number).toLongLong(), 17);
            QVERIFY(sheetValue(S("ZH_ID"), n.number).isNull());
            QVERIFY(sheetValue(S("地址"), n.number).isNull());
            QCOMPARE(sheetValue(S("开票人"), n.number).toString(), S("管理员"));
            QCOMPARE(lineCount(n.number), 1);
        }
        QCOMPARE(Decimal::fromVariant(sheetValue(S("金额"), r.receipts.at(1).number)).toString(2), S("200.00"));
        // The unit price before tax keeps six decimals: 50 / 1.06 = 47.169811.
        QCOMPARE(Decimal::fromVariant(
                     Db::shared().scalar(S("SELECT 不含税单价 FROM 票据开票数据 WHERE 票据ID = ?"), {sheetId(r.receipts.at(0).number)}))
                     .toString(6),
                 S("47.169811"));

        // With a red receipt the old one points to the red sheet and 内换日期 stays NULL; without one
        // the date is set and the pointer stays NULL. The two marks exclude each other.
        QCOMPARE(sheetValue(S("对应调换票据入库单"), old).toString(), kBook);
        QCOMPARE(sheetValue(S("对应调换票据编号"), old).toString(), red);
        QVERIFY(sheetValue(S("内换日期"), old).isNull());
        QCOMPARE(lineCount(old), 2); // the old lines stay
        // Replaced by a red receipt: never found again, so never exchanged twice.
        QCOMPARE(foundByPayer(old), 0);
    }

    // Every column of the lines stored for an exchange: the red lines (quantity kept,
    // figures negated, rate and taxable account of the current mapping, no figures
    // before tax), the new receipts' lines as their cells hold them, and a hand line's
    // blanks as NULL; every one not daily.
    void storedColumnsOfTheExchangesLines()
    {
        const QString old = issueOld();
        ExchangeRequest r = requestFor(old, true);
        QList<QStringList> first = unpackLines(r.receipts.at(0).lines);
        // Sized in advance so that single columns can be set by index; the cells not set stay
        // empty and stand for what a cashier left blank.
        QStringList hand(kLineCols);
        hand[ColItem] = S("押金");
        hand[ColAmount] = S("10");
        first << hand;
        r.receipts[0].lines = packLines(first);
        confirmExchange(Db::shared(), r);

        // Only price, amount and tax change sign: 2 x -50 = -100. Negating the quantity as well
        // would make the product positive again.
        QCOMPARE(storedLines(r.redSheet.number),
                 QStringList({S("物业管理费|202401,202402|月|2|-50|-100|0.06|-5.66|NULL|NULL|510102|222101|02|1|NULL|NULL"),
                              S("租金|202401|月|1|-200|-200|0.09|-16.51|NULL|NULL|510101|222101|01|1|NULL|NULL")}));
        // The copied line's amount before tax is 100 - 5.66 = 94.34. In the hand line, blank
        // numbers are stored as 0 while blank texts and codes become NULL.
        QCOMPARE(storedLines(r.receipts.at(0).number),
                 QStringList({S("物业管理费|202401,202402|月|2|50|100|0.06|5.66|47.169811|94.34|510102|222101|02|1|NULL|NULL"),
                              S("押金|NULL|NULL|0|0|10|0|0|0|0|NULL|NULL|NULL|1|NULL|NULL")}));
        QCOMPARE(storedLines(r.receipts.at(1).number),
                 QStringList({S("租金|202401|月|1|200|200|0.09|16.51|183.486239|183.49|510101|222101|01|1|NULL|NULL")}));
    }

    void withoutRedTheOldReceiptIsDated()
    {
        const QString old = issueOld();
        confirmExchange(Db::shared(), requestFor(old, false));
        QCOMPARE(toDate(sheetValue(S("内换日期"), old)), QDate::currentDate());
        QVERIFY(sheetValue(S("对应调换票据入库单"), old).isNull());
        QCOMPARE(foundByPayer(old), 0);
    }

    // A receipt without payer or payment method: the new and the red receipts store empty
    // text in both, as they store NULL only for an empty address, tax number or account.
    void emptyPayerAndMethodStayEmptyText()
    {
        const QString old = issueOld();
        // Has to run before requestFor, which reads payer and method from the stored receipt.
        Db::shared().execute(S("UPDATE 票据 SET 付款人 = NULL, 收款方式 = NULL WHERE ID = ?"), {sheetId(old)});
        const ExchangeRequest r = requestFor(old, true);
        QVERIFY(r.payer.isEmpty());
        confirmExchange(Db::shared(), r);
        QStringList written{r.redSheet.number};
        for (const NewReceipt& n : r.receipts) written << n.number;
        for (const QString& n : written)
            for (const char* c : {"付款人", "收款方式"}) {
                const QVariant v = sheetValue(S(c), n);
                // This check tells the two cases apart, since toString gives an empty string for
                // NULL as well.
                QVERIFY2(!v.isNull(), qPrintable(n + QLatin1Char(' ') + S(c)));
                QCOMPARE(v.toString(), QString());
            }
        QVERIFY(sheetValue(S("地址"), r.receipts.at(0).number).isNull());
    }

    // Two cashiers exchange one receipt: the second is told and writes nothing.
    void twoConnectionsExchangeOneReceipt()
    {
        const QString old = issueOld();
        const ExchangeRequest first = requestFor(old, false);
        // Both requests are built before either is confirmed, so the second still believes the
        // receipt is open. It has blank sheets of its own, which leaves the old receipt as the
        // only conflict.
        const ExchangeRequest second = requestFor(old, true);
        Db other(QStringLiteral("second"));
        m_db->openSecond(other);
        confirmExchange(other, first);
        try {
            confirmExchange(Db::shared(), second);
            QFAIL("the second exchange landed");
        } catch (const DbError& e) {
            // A refusal is a DbError that isRefusal recognises, and its text must name the receipt
            // so the cashier knows which one is affected. QFAIL returns from the test without
            // throwing, so it does not end up in this handler.
            QVERIFY(e.isRefusal());
            QVERIFY2(e.text().contains(old), qPrintable(e.text()));
        }
        QVERIFY(sheetValue(S("开票日期"), second.redSheet.number).isNull());
        for (const NewReceipt& n : second.receipts) {
            QVERIFY(sheetValue(S("开票日期"), n.number).isNull());
            QCOMPARE(lineCount(n.number), 0);
        }
        other.close();
    }

    // Another cashier issues a chosen blank sheet first: nothing of the exchange lands.
    void sheetTakenMeanwhile()
    {
        const QString old = issueOld();
        const ExchangeRequest r = requestFor(old, true);
        Db other(QStringLiteral("third"));
        m_db->openSecond(other);
        // The sheet of the second new receipt is the one taken, so the checks below also cover the
        // red receipt and the first new one, whose own sheets were still free.
        other.execute(S("UPDATE 票据 SET 开票日期 = ? WHERE 入库单编号 = 'A01' AND 票据编号 = ?"),
                      {dateTimeParam(QDateTime::currentDateTime()), r.receipts.at(1).number});
        other.close();
        try {
            confirmExchange(Db::shared(), r);
            QFAIL("a taken sheet was written");
        } catch (const DbError& e) {
            QVERIFY(e.isRefusal());
            QVERIFY2(e.text().contains(r.receipts.at(1).number), qPrintable(e.text()));
        }
        QVERIFY(sheetValue(S("开票日期"), r.redSheet.number).isNull());
        QCOMPARE(lineCount(r.redSheet.number), 0);
        QCOMPARE(lineCount(r.receipts.at(0).number), 0);
        QVERIFY(sheetValue(S("对应调换票据入库单"), old).isNull());
        // The old receipt is still found, so the cashier can try again with another sheet.
        QCOMPARE(foundByPayer(old), 1);
    }

    // The mark of the old receipt is the last statement; when it fails (voided
    // meanwhile) the red and new receipts written before it are rolled back.
    void failingLastStatementLeavesNothing()
    {
        const QString old = issueOld();
        const ExchangeRequest r = requestFor(old, true);
        // Voided after the request was built, so the request itself is complete and its blank
        // sheets are free; only the old receipt stands in the way.
        Db::shared().execute(S("UPDATE 票据 SET 作废日期 = ? WHERE 入库单编号 = 'A01' AND 票据编号 = ?"),
                             {dateTimeParam(QDateTime::currentDateTime()), old});
        QVERIFY_THROWS_EXCEPTION(DbError, confirmExchange(Db::shared(), r));
        for (const QString& n : {r.redSheet.number, r.receipts.at(0).number, r.receipts.at(1).number}) {
            QVERIFY(sheetValue(S("开票日期"), n).isNull());
            QCOMPARE(lineCount(n), 0);
        }
        // Takes the voiding back, so the receipt is left as an ordinary open one in the shared
        // database.
        Db::shared().execute(S("UPDATE 票据 SET 作废日期 = NULL WHERE 入库单编号 = 'A01' AND 票据编号 = ?"), {old});
    }

    // Two cashiers at the same moment: one exchanging the same receipt, then two
    // using the same blank sheet for different receipts. One lands each time.
    void twoCashiersAtOnce()
    {
        const QString old = issueOld();
        const QString a = num(m_next++), b = num(m_next++), ra = num(m_next++), rb = num(m_next++);
        {
            // Each entry gives the action, book, old receipt, red sheet and new sheet. The two
            // savers share only the old receipt, so either may win, and the checks below must not
            // assume which.
            SaverRun run({{S("exchange"), kBook, old, ra, a}, {S("exchange"), kBook, old, rb, b}});
            QVERIFY2(run.go(), qPrintable(run.diagnostics()));
            QCOMPARE(run.linesStarting(S("ok")).size(), 1);
            QCOMPARE(run.linesStarting(S("refused")).size(), 1);
            QVERIFY(run.linesStarting(S("error")).isEmpty());
        }
        const QString landedRed = sheetValue(S("对应调换票据编号"), old).toString();
        QVERIFY(landedRed == ra || landedRed == rb);
        // The old receipt's pointer names the winner's red sheet: if it is ra, saver one landed
        // and b must be untouched, otherwise a.
        const QString lost = landedRed == ra ? b : a;
        QVERIFY(sheetValue(S("开票日期"), lost).isNull());
        QCOMPARE(lineCount(lost), 0);

        const QString first = issueOld(), second = issueOld();
        const QString shared = num(m_next++);
        {
            // A dash in place of the red sheet asks for an exchange without one, which is why the
            // result shows in 内换日期. Here the old receipts differ and the new sheet is the
            // conflict.
            SaverRun run({{S("exchange"), kBook, first, S("-"), shared}, {S("exchange"), kBook, second, S("-"), shared}});
            QVERIFY2(run.go(), qPrintable(run.diagnostics()));
            QCOMPARE(run.linesStarting(S("ok")).size(), 1);
            QCOMPARE(run.linesStarting(S("refused")).size(), 1);
        }
        QCOMPARE(lineCount(shared), 2); // one receipt's lines, not two
        // Adds two truth values: a sum of 1 means exactly one old receipt was dated, whichever
        // saver was faster.
        QCOMPARE(sheetValue(S("内换日期"), first).isNull() + sheetValue(S("内换日期"), second).isNull(), 1);
    }

    void printModeThroughTheWindow()
    {
        const QString old = issueOld();
        const ExchangeRequest r = requestFor(old, true, false);
        FakeWindow w;
        // Handed out in print order: the red receipt gets 60 and the new receipts 61 and 62.
        w.sheets = {num(60), num(61), num(62)};
        const ExchangeOutcome out = issueExchange(Db::shared(), r, w, nullptr);
        QVERIFY2(out.ok, qPrintable(out.message));
        QCOMPARE(w.requests.size(), 3);
        const collection::InvoiceFileRequest& red = w.requests.at(0);
        QCOMPARE(red.source, S("票据调换"));
        QCOMPARE(red.title, S("票据调换负发票打印"));
        QVERIFY(!red.cancelable);
        // The totals text shows 300.00 and 22.17 without a sign, while the lines of the same
        // request are negative.
        QCOMPARE(red.totals, S("价税合计：300.00元     税额：22.17元"));
        QCOMPARE(red.lines.at(0).amount, S("-100"));
        QCOMPARE(red.lines.at(0).model, S("202401,202402"));
        QCOMPARE(receiptlinerows::sentLines(red), QStringList({S("物业管理费|202401,202402|月|2|-50|-100|0.06|-5.66|30405"),
                                                               S("租金|202401|月|1|-200|-200|0.09|-16.51|30405")}));
        QCOMPARE(receiptlinerows::sentLines(w.requests.at(1)), QStringList({S("物业管理费|202401,202402|月|2|50|100|0.06|5.66|30405")}));
        QCOMPARE(receiptlinerows::sentLines(w.requests.at(2)), QStringList({S("租金|202401|月|1|200|200|0.09|16.51|30405")}));
        QCOMPARE(red.buyer.at(0), S("孙立"));
        QCOMPARE(w.requests.at(1).title, S("票据调换新发票打印"));
        QCOMPARE(w.requests.at(1).officeCode, S("32"));
        QCOMPARE(w.requests.at(1).officeName, S("购物中心一期"));
        QCOMPARE(sheetValue(S("退款原因"), num(60)).toString(), S("红冲 A01 ") + old);
        // A sheet printed through the window is stored with 0, where the no-print exchange stores
        // 1.
        QCOMPARE(sheetValue(S("无需打印票据"), num(60)).toInt(), 0);
        QCOMPARE(sheetValue(S("被换票票据编号"), num(61)).toString(), old);
        QCOMPARE(lineCount(num(62)), 1);
        QCOMPARE(sheetValue(S("对应调换票据编号"), old).toString(), num(60));
    }

    void abandonedPrintStoresNothing()
    {
        const QString old = issueOld();
        const ExchangeRequest r = requestFor(old, true, false);
        FakeWindow w;
        w.sheets = {num(63), num(64), num(65)};
        w.abandonAt = 2; // red receipt and receipt 1 printed, receipt 2 abandoned
        const ExchangeOutcome out = issueExchange(Db::shared(), r, w, nullptr);
        QVERIFY(!out.ok);
        // The message counts new receipts from 1 without the red one, so the third print is
        // reported as number 2.
        QVERIFY2(out.message.contains(S("第2份")), qPrintable(out.message));
        QVERIFY2(out.message.contains(S("A01 ") + num(63)) && out.message.contains(S("A01 ") + num(64)), qPrintable(out.message));
        QCOMPARE(out.printedSheets.size(), 2);
        // The two printed sheets were dated by the window but must get neither lines nor an
        // amount, because nothing is stored until every print has succeeded.
        for (int i : {63, 64}) {
            QCOMPARE(lineCount(num(i)), 0);
            QVERIFY(sheetValue(S("金额"), num(i)).isNull());
        }
        QVERIFY(sheetValue(S("对应调换票据入库单"), old).isNull());
        QVERIFY(sheetValue(S("内换日期"), old).isNull());
        QCOMPARE(foundByPayer(old), 1);

        // An abandoned red print stops before any new receipt is printed.
        FakeWindow none;
        const ExchangeOutcome stopped = issueExchange(Db::shared(), r, none, nullptr);
        QVERIFY(!stopped.ok);
        QCOMPARE(none.requests.size(), 1);
    }

    void searchConditions()
    {
        const QString old = issueOld();
        // One request is reused and changed step by step, so each check depends on the flags set
        // before it.
        SearchRequest s;
        s.department = S("0101");
        s.type = TypeEntry{S("ZZ 增值税专用发票"), S("ZZ"), KindInvoice};
        s.byNumber = true;
        s.number = old;
        QCOMPARE(findReceipts(Db::shared(), s).size(), 1);
        s.byDate = true;
        s.from = s.to = QDate::currentDate();
        // Number and date must both match: the receipt is dated three days ago, so a range of
        // today alone excludes it. Moving from back to that day includes it, as the first day
        // counts.
        QCOMPARE(findReceipts(Db::shared(), s).size(), 0);
        s.from = QDate::currentDate().addDays(-3);
        QCOMPARE(findReceipts(Db::shared(), s).size(), 1);
        s.byNumber = false;
        s.byDate = false;
        s.byPayer = true;
        s.payer = S("%"); // typed text matches literally
        // Taken as a wildcard, the percent sign would match 孙立 and return receipts; zero hits
        // prove it is compared as text.
        QCOMPARE(findReceipts(Db::shared(), s).size(), 0);
        s.payer = QString();
        // An empty payer does not narrow the search. Only a lower bound is checked, since the
        // number of open receipts depends on the tests that ran before.
        QVERIFY(findReceipts(Db::shared(), s).size() >= 1);
        s.department = S("0202");
        QCOMPARE(findReceipts(Db::shared(), s).size(), 0);
    }
};

// Starts a core application without a GUI, so no real widgets can be created; the tests use
// FakeWindow and pass nullptr as parent.
QTEST_GUILESS_MAIN(TestExchangeData)
#include "tst_exchangedata.moc"
