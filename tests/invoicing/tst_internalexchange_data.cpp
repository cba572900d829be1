/*
 * Exercises the internal exchange of receipts against a real test database: finding receipts,
 * swapping them for a new invoice or receipt, reversing an old invoice in red, and drawing sheet
 * numbers. A typical test issues a receipt on a blank sheet, loads the tax table, builds a request
 * from what the search returns, passes it to issueExchange and reads the stored rows back.
 * Printing is replaced by a fake window or a callback that hands back a chosen sheet. The tests
 * share one database and one running receipt number, and rows written by one stay for the next, so
 * each works on sheet numbers of its own.
 */
#include <QtTest/QtTest>

#include <QSqlQuery>

#include "common/db.h"
#include "common/session.h"
#include "invoicing/internalexchange.h"
#include "exchange/taxmapping.h"
#include "support/receiptlinerows.h"
#include "support/savers.h"
#include "support/testdb.h"

namespace internalexchange = invoicing::internalexchange;
using namespace internalexchange;

namespace {

// Takes a plain pointer rather than a literal because some callers pass a runtime value, such as
// the column names looped over in noPrintExchange. The bytes are read as UTF-8, which the Chinese
// table and column names depend on.
QString S(const char* s)
{
    return QString::fromUtf8(s);
}

// Sheet numbers are text of eight digits, padded with zeros: num(31) gives 00000031. Lookups
// compare this text, so an unpadded number would match no sheet.
QString num(int n)
{
    return QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'));
}

// The number alone does not identify a sheet, since A01 and R01 both hold 00000001 to 00000080;
// the book is needed as well. An empty result converts to 0.
qint64 sheetId(const QString& book, const QString& number)
{
    return Db::shared().scalar(S("SELECT ID FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?"), {book, number}).toLongLong();
}

QVariant sheetValue(const QString& column, const QString& book, const QString& number)
{
    // A column name cannot be bound as a parameter, so it is spliced into the statement; callers
    // pass literals here. Book and number are bound.
    return Db::shared().scalar(S("SELECT %1 FROM 票据 WHERE 入库单编号 = ? AND 票据编号 = ?").arg(column), {book, number});
}

// Counts by book and number rather than by sheet ID, so it also works for a sheet that was never
// registered, such as A04/00000007 in layoutPrintedExchange, where it gives 0.
int lineCount(const QString& book, const QString& number)
{
    return Db::shared().scalar(S("SELECT COUNT(*) FROM 票据开票数据 WHERE 入库单编号 = ? AND 票据编号 = ?"), {book, number}).toInt();
}

QStringList storedLines(const QString& book, const QString& number)
{
    return receiptlinerows::storedLines(sheetId(book, number), book, number);
}

// The invoice-file window: each print takes the next sheet of the list and dates it
// as the real window does; a print may be abandoned.
class FakeWindow : public collection::InvoiceFileWindow {
public:
    QStringList sheets; // "book/number"
    // Zero-based index of the print to abandon. After the append in print() the index is at least
    // 0, so -1 matches no print.
    int abandonAt = -1;
    QList<collection::InvoiceFileRequest> requests;
    collection::InvoiceFileResult print(const collection::InvoiceFileRequest& r, QWidget*) override
    {
        // Recorded before the abandon check, so tests can also inspect a request whose print was
        // abandoned. An empty result stands for abandonment; no sheet is taken from the list or
        // dated in that case. Running out of sheets has the same effect.
        requests << r;
        if (requests.size() - 1 == abandonAt || sheets.isEmpty()) return {};
        const QString s = sheets.takeFirst();
        const QString book = s.section(QLatin1Char('/'), 0, 0), n = s.section(QLatin1Char('/'), 1, 1);
        // The date is what marks the sheet as issued, and it is written here and not by the test.
        // It therefore stays on a red sheet already printed when the following print is abandoned.
        Db::shared().execute(S("UPDATE 票据 SET 开票日期 = ? WHERE 入库单编号 = ? AND 票据编号 = ?"),
                             {dateTimeParam(QDateTime::currentDateTime()), book, n});
        return {book, n, sheetId(book, n)};
    }
};

} // namespace

// Qt Test runs the private slots in the order they are declared, after initTestCase. Later tests
// see the receipts and books left by earlier ones, so a new test needs target sheets no other test
// uses.
class TestInternalExchangeData : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;
    // One counter serves both books, so a number handed out in A01 is not handed out again in R01.
    // Issued receipts take the low numbers while the tests write their new and red sheets from
    // 00000031 upwards in A01; the counter has to stay below that.
    int m_next = 1;

    // An internal receipt of book R01 (or an invoice of A01): 物业管理费 1 x 106.00.
    QString issue(const QString& book, const QDate& when = QDate::currentDate())
    {
        const QString n = num(m_next++);
        Db& db = Db::shared();
        // The sheet must already be registered, because the receipt is made by filling in an
        // existing row. That limits the counter to the 80 sheets per book set up in initTestCase.
        const qint64 id = sheetId(book, n);
        // The line is stored at rate 0.09 with tax 8.75 (106 / 1.09 x 0.09). The current mapping
        // gives this item 0.06, hence 106 / 1.06 x 0.06 = 6.00, so an expected 6 shows that the
        // exchange recalculated the tax instead of copying it.
        db.execute(S("INSERT INTO 票据开票数据 (票据ID, 票据编号, 入库单编号, 项目, 摘要, 单位, 数量, 单价, 金额, 税率, 税额, 科目代号, "
                     "收费项目代号, 应税科目, 非日常) VALUES (?, ?, ?, '物业管理费', '202401', '月', 1, 106, 106, 0.09, 8.75, '510102', "
                     "'02', '222101', 0)"),
                   {id, n, book});
        // The payer ends in the two SQL wildcards % and _, which search() relies on to tell a
        // literal match from a pattern match.
        db.execute(S("UPDATE 票据 SET 开票部门编号 = '0101', 开票日期 = ?, 付款人 = '孙立%_', 金额 = 106, 税额 = 8.75, 收款方式 = '现金', "
                     "合同编号 = 'HT32-0001', 管理处 = '32' WHERE ID = ?"),
                   {dateTimeParam(QDateTime(when, QTime(9, 0))), id});
        return n;
    }

    // The range reaches back two months so that it covers the invoices that tests date one month
    // ago. Other criteria keep their defaults; tests narrow a copy.
    SearchRequest everything() const
    {
        SearchRequest s;
        s.department = S("0101");
        s.from = QDate::currentDate().addMonths(-2);
        s.to = QDate::currentDate();
        return s;
    }

    bool found(const QString& book, const QString& number, const SearchRequest& s)
    {
        for (const ReceiptKey& k : findReceipts(Db::shared(), s))
            if (k.book == book && k.number == number) return true;
        return false;
    }

    // Builds the request the way a user would, from search results, so a receipt the search does
    // not return is silently left out. The tax table must have been loaded for the office
    // beforehand, since each line is mapped as it is added. Sheet, book and no-print settings are
    // left to the caller.
    ExchangeRequest requestFor(const QList<QPair<QString, QString>>& receipts, exchange::FeeItemTaxTable& taxes)
    {
        ExchangeRequest r;
        SearchRequest s = everything();
        // Rows follow the order of the search, not the order of the wanted list, so a caller must
        // not assume that its second receipt is row 1.
        for (const ReceiptKey& k : findReceipts(Db::shared(), s))
            for (const auto& want : receipts)
                if (k.book == want.first && k.number == want.second) {
                    ListedReceipt row;
                    row.key = k;
                    r.rows << row;
                    // Lines of successive receipts accumulate in one list, where equal ones may
                    // merge: three receipts of 106 end up as a single line of 318.
                    addToInvoice(r.lines, receiptLines(Db::shared(), k.book, k.number), taxes);
                }
        r.buyer = {S("孙立"), QString(), QString(), QString(), QString()};
        r.date = QDate::currentDate();
        r.department = S("0101");
        r.user = S("管理员");
        r.type = exchange::TypeEntry{S("ZP 增值税普通发票"), S("ZP"), exchange::KindInvoice};
        r.officeCode = S("32");
        r.officeName = S("购物中心一期");
        return r;
    }

private slots:
    void initTestCase()
    {
        // Comes before any use of the shared connection in this class. It is held in a member
        // because a local would be destroyed before the tests ran.
        m_db = std::make_unique<TestDb>(true);
        Session& s = Session::current();
        s.CurrentDeptNo = S("0101");
        s.CurrentUserName = S("管理员");
        Db& db = Db::shared();
        db.execute(S("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('A01', 'ZP'), ('R01', 'SJ'), ('NB', 'NB')"));
        db.execute(S("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES ('LYA01', '0101')"));
        // Both books reach department 0101 through this issue record. NB is not listed in it and
        // gets no sheets, which numbering() needs for its first number to be 1.
        db.execute(S("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES ('LYA01', 'A01'), ('LYA01', 'R01')"));
        QList<QVariantList> rows;
        // Registers 80 blank sheets in each book, 160 rows in all. The highest fixed number used
        // by a test is 71.
        for (int i = 1; i <= 80; ++i) rows << QVariantList{S("A01"), num(i)} << QVariantList{S("R01"), num(i)};
        db.insertRows(S("票据"), {S("入库单编号"), S("票据编号")}, rows);
    }

    // The search finds the department's unexchanged receipts; a typed payer matches literally.
    void search()
    {
        const QString n = issue(S("R01"));
        SearchRequest s = everything();
        QVERIFY(found(S("R01"), n, s));
        s.typeCode = S("SJ");
        s.option = PayerOption::Payer;
        s.text = S("立%_");
        QVERIFY(found(S("R01"), n, s));
        // As an unescaped LIKE pattern this text would match the payer, with _ standing for the %
        // and % for the rest. Taken literally it does not occur there, so finding nothing proves
        // the escaping.
        s.text = S("立_%");
        QVERIFY(!found(S("R01"), n, s));
        s.typeCode = S("ZP");
        s.option = PayerOption::None;
        QVERIFY(!found(S("R01"), n, s));
        s = everything();
        // With the bounds reversed the range is empty, and the search finds nothing rather than
        // reordering the dates.
        std::swap(s.from, s.to);
        QVERIFY(!found(S("R01"), n, s));

        // By plate or car owner, and by parking-space owner, within the department's offices.
        Db& db = Db::shared();
        const qint64 reg =
            db.insert(S("INSERT INTO 车位申请登记表 (管理处, 牌照号, 车主姓名) VALUES ('32', '浙A%123', '王五')"), {}, S("登记ID"));
        const qint64 place = db.insert(S("INSERT INTO 车位说明表 (管理处, 车库编号, 车位编号) VALUES ('32', 'K1', 'P1')"), {}, S("ID"));
        const qint64 owned = db.insert(S("INSERT INTO 车位产权 (车位ID, 产权人) VALUES (?, '赵六')"), {place}, S("ID"));
        // CW_ID points to the ownership row, not to the parking space itself; the owner's name is
        // reached through that row.
        db.execute(S("UPDATE 票据 SET DJ_ID = ?, CW_ID = ? WHERE 入库单编号 = 'R01' AND 票据编号 = ?"), {reg, owned, n});
        s = everything();
        s.option = PayerOption::Car;
        s.carMode = S("按车牌号");
        s.text = S("A%1");
        QVERIFY(found(S("R01"), n, s));
        // The same check for plates: as a wildcard, _ would match the % in the plate, but
        // literally A_1 is not part of it.
        s.text = S("A_1");
        QVERIFY(!found(S("R01"), n, s));
        s.carMode = S("按车主姓名");
        s.text = S("王");
        QVERIFY(found(S("R01"), n, s));
        s.option = PayerOption::Space;
        s.text = S("赵");
        QVERIFY(found(S("R01"), n, s));
        // This is the car owner's surname on the same receipt. Searching by space must not find
        // it, which shows that the two owner searches stay apart.
        s.text = S("王");
        QVERIFY(!found(S("R01"), n, s));
    }

    // No-print on a layout without managed books: the number is drawn and the sheet
    // registered within the exchange.
    void layoutNumberDrawnOnConfirmation()
    {
        Db& db = Db::shared();
        const QString a = issue(S("R01"));
        exchange::FeeItemTaxTable taxes;
        taxes.收费项目设置刷新(db, S("32"));
        ExchangeRequest r = requestFor({{S("R01"), a}}, taxes);
        r.type = exchange::TypeEntry{S("换票收据"), S("NL"), exchange::KindLayout};
        r.noPrint = true;
        // Only the book is given. The number is left unset and becomes 00000001, the first one
        // drawn from this book.
        r.book = S("NL");
        QVERIFY(!confirmRefusal(r).stop);
        FakeWindow window;
        const internalexchange::Outcome out = issueExchange(db, r, taxes, window, {}, nullptr);
        QVERIFY2(out.ok, qPrintable(out.message));
        QCOMPARE(out.book, S("NL"));
        QCOMPARE(out.number, num(1));
        QCOMPARE(lineCount(S("NL"), num(1)), 1);
        QCOMPARE(sheetValue(S("内换票据编号"), S("R01"), a).toString(), num(1));
    }

    // No-print: three receipts, the second (an invoice of last month) marked red,
    // the new invoice on A02-like sheet A01/00000031.
    void noPrintExchange()
    {
        Db& db = Db::shared();
        const QString a = issue(S("R01"));
        const QString b = issue(S("A01"), QDate::currentDate().addMonths(-1));
        const QString c = issue(S("R01"));
        exchange::FeeItemTaxTable taxes;
        taxes.收费项目设置刷新(db, S("32"));
        ExchangeRequest r = requestFor({{S("R01"), a}, {S("A01"), b}, {S("R01"), c}}, taxes);
        QCOMPARE(r.rows.size(), 3);
        // The position of the A01 invoice depends on the search order, so it is looked up. The
        // size check above guards the loop: with the invoice absent it would run past the end of
        // the list.
        int red = 0;
        while (r.rows.at(red).key.book != S("A01")) ++red;
        r.rows[red].red = true;
        r.rows[red].redBook = S("A01");
        r.rows[red].redNumber = num(50);
        r.noPrint = true;
        r.book = S("A01");
        r.number = num(31);
        QVERIFY(!confirmRefusal(r).stop);
        FakeWindow window;
        const internalexchange::Outcome out = issueExchange(db, r, taxes, window, {}, nullptr);
        QVERIFY2(out.ok, qPrintable(out.message));
        // No-print mode must not open the window for the red sheet or for the new invoice.
        QVERIFY(window.requests.isEmpty());
        QCOMPARE(lineCount(S("A01"), num(31)), 1); // three lines of one item and price merged
        QCOMPARE(sheetValue(S("无需打印票据"), S("A01"), num(31)).toInt(), 1);
        // The buyer's empty address, tax number and account are stored as Null; the
        // contract and office come from the first listed receipt.
        for (const char* column : {"地址", "税号", "账号", "ZH_ID"}) QVERIFY2(sheetValue(S(column), S("A01"), num(31)).isNull(), column);
        QCOMPARE(sheetValue(S("合同编号"), S("A01"), num(31)).toString(), S("HT32-0001"));
        QCOMPARE(sheetValue(S("收款方式"), S("A01"), num(31)).toString(), S("现金"));
        QCOMPARE(sheetValue(S("开票人"), S("A01"), num(31)).toString(), S("管理员"));
        // The new invoice carries all three receipts, 3 x 106 = 318, including the one reversed in
        // red; the red sheet cancels that one separately with -106.
        QCOMPARE(Decimal::fromVariant(sheetValue(S("金额"), S("A01"), num(31))).toString(2), S("318.00"));
        QCOMPARE(sheetValue(S("退款原因"), S("A01"), num(50)).toString(), S("红冲 A01 ") + b);
        QCOMPARE(Decimal::fromVariant(sheetValue(S("金额"), S("A01"), num(50))).toString(2), S("-106.00"));
        // The receipts that were not reversed get the exchange number as well as the link to the
        // new sheet. The reversed invoice below gets the link, but its exchange date stays empty.
        for (const QString& n : {a, c}) {
            QCOMPARE(sheetValue(S("内换票据编号"), S("R01"), n).toString(), num(31));
            QCOMPARE(sheetValue(S("对应调换票据入库单"), S("R01"), n).toString(), S("A01"));
        }
        QVERIFY(sheetValue(S("内换日期"), S("A01"), b).isNull());
        QCOMPARE(sheetValue(S("对应调换票据编号"), S("A01"), b).toString(), num(31));
        // None is found again; a second exchange of one of them is refused whole.
        QVERIFY(!found(S("R01"), a, everything()));
        QVERIFY(!found(S("A01"), b, everything()));
        // The request is reused with its old rows, as if held by a second cashier who searched
        // earlier. Fresh target sheets ensure that the refusal comes from the receipts already
        // exchanged, and the missing dates show that neither sheet was used up.
        r.number = num(32);
        r.rows[red].redNumber = num(51);
        const internalexchange::Outcome again = issueExchange(db, r, taxes, window, {}, nullptr);
        QVERIFY(!again.ok);
        QVERIFY(sheetValue(S("开票日期"), S("A01"), num(32)).isNull());
        QVERIFY(sheetValue(S("开票日期"), S("A01"), num(51)).isNull());
    }

    // Every column of the lines stored for an internal exchange: the red invoice's
    // lines at the current mapping, the new invoice's lines (a line stored without
    // unit, quantity or account keeps them empty and counts no quantity), no figures
    // before tax on either, every line not daily.
    void storedColumnsOfTheExchangesLines()
    {
        Db& db = Db::shared();
        const QString a = issue(S("A01"), QDate::currentDate().addMonths(-1));
        const qint64 id = sheetId(S("A01"), a);
        // This row has no unit, quantity, price or accounts, and its stored rate is 0.05. The
        // exchange stores it at 0.09, so the tax becomes 200 / 1.09 x 0.09 = 16.51 instead of
        // 9.52.
        db.execute(S("INSERT INTO 票据开票数据 (票据ID, 票据编号, 入库单编号, 项目, 摘要, 金额, 税率, 税额, 收费项目代号, 非日常) "
                     "VALUES (?, ?, 'A01', '租金', NULL, 200, 0.05, 9.52, '01', 1)"),
                   {id, a});
        exchange::FeeItemTaxTable taxes;
        taxes.收费项目设置刷新(db, S("32"));
        ExchangeRequest r = requestFor({{S("A01"), a}}, taxes);
        r.rows[0].red = true;
        r.rows[0].redBook = S("A01");
        r.rows[0].redNumber = num(65);
        r.noPrint = true;
        r.book = S("A01");
        r.number = num(66);
        FakeWindow window;
        const internalexchange::Outcome out = issueExchange(db, r, taxes, window, {}, nullptr);
        QVERIFY2(out.ok, qPrintable(out.message));
        // On the red sheet the sign sits on price, amount and tax while the quantity stays
        // positive. The line without a quantity gets 1 here, but 0 on the new invoice below.
        QCOMPARE(storedLines(S("A01"), num(65)),
                 QStringList({S("物业管理费|202401|月|1|-106|-106|0.06|-6|NULL|NULL|510102|222101|02|1|NULL|NULL"),
                              S("租金|NULL|NULL|1|0|-200|0.09|-16.51|NULL|NULL|NULL|222101|01|1|NULL|NULL")}));
        QCOMPARE(storedLines(S("A01"), num(66)),
                 QStringList({S("物业管理费|202401|月|1|106|106|0.06|6|NULL|NULL|510102|222101|02|1|NULL|NULL"),
                              S("租金|NULL|NULL|0|0|200|0.09|16.51|NULL|NULL|NULL|222101|01|1|NULL|NULL")}));
    }

    // Print mode: the invoice-file window hands back the sheet; its ID carries the lines.
    void printedExchange()
    {
        Db& db = Db::shared();
        const QString a = issue(S("R01"));
        exchange::FeeItemTaxTable taxes;
        taxes.收费项目设置刷新(db, S("32"));
        ExchangeRequest r = requestFor({{S("R01"), a}}, taxes);
        FakeWindow window;
        window.sheets << S("A01/") + num(44);
        const internalexchange::Outcome out = issueExchange(db, r, taxes, window, {}, nullptr);
        QVERIFY2(out.ok, qPrintable(out.message));
        QCOMPARE(window.requests.size(), 1);
        QCOMPARE(window.requests.first().source, S("内换票处理"));
        QCOMPARE(window.requests.first().title, S("换票新发票打印"));
        // The window receives the line with the recalculated tax of 6.00, not the 8.75 stored on
        // the old receipt.
        QCOMPARE(receiptlinerows::sentLines(window.requests.first()), QStringList({S("物业管理费|202401|月|1|106|106|0.06|6.00|30405")}));
        // The lines must hang on the ID the window handed back, not just repeat its book and
        // number.
        QCOMPARE(db.scalar(S("SELECT MIN(票据ID) FROM 票据开票数据 WHERE 入库单编号 = 'A01' AND 票据编号 = ?"), {num(44)}).toLongLong(),
                 sheetId(S("A01"), num(44)));
        QCOMPARE(sheetValue(S("无需打印票据"), S("A01"), num(44)).toInt(), 0);
        QCOMPARE(sheetValue(S("对应调换票据编号"), S("R01"), a).toString(), num(44));
    }

    // A layout printer stores its own document: only the marks come from the exchange.
    void layoutPrintedExchange()
    {
        Db& db = Db::shared();
        const QString a = issue(S("R01"));
        exchange::FeeItemTaxTable taxes;
        taxes.收费项目设置刷新(db, S("32"));
        ExchangeRequest r = requestFor({{S("R01"), a}}, taxes);
        r.type = exchange::TypeEntry{S("换票收据"), S("A04"), exchange::KindManagedLayout};
        // No sheets are loaded, so a request to this window would count as an abandoned print.
        // This type of receipt has to go through the callback instead.
        FakeWindow window;
        int printed = 0;
        QList<receipts::ReceiptLine> handed;
        const internalexchange::Outcome out = issueExchange(
            db, r, taxes, window,
            [&](const receipts::ReceiptData& d) {
                ++printed;
                handed = d.lines;
                // The sheet shows each line's quantity, price and amount as the lines grid does.
                for (int i = 0; i < d.lines.size() && i < r.lines.size(); ++i) {
                    const QStringList cells = r.lines[i].cells(i + 1);
                    if (!d.lines[i].shown || d.lines[i].shown->数量 != cells[4] || d.lines[i].shown->单价 != cells[5] ||
                        d.lines[i].shown->金额 != cells[6])
                        return receipts::ReceiptHandBack{};
                }
                return receipts::ReceiptHandBack{!d.lines.isEmpty(), S("A04"), num(7), 0};
            },
            nullptr);
        QVERIFY2(out.ok, qPrintable(out.message));
        QCOMPARE(printed, 1);
        // The lines the printer stores, column by column: every one not daily, with
        // its quantity, rate and tax and no figures before tax.
        QStringList lines;
        for (const receipts::ReceiptLine& l : handed)
            lines << QStringList{l.项目,
                                 l.摘要,
                                 l.单位,
                                 l.数量.toPlainString(),
                                 l.单价.toPlainString(),
                                 l.金额.toPlainString(),
                                 l.税率.toPlainString(),
                                 l.税额.toPlainString(),
                                 l.不含税单价 ? l.不含税单价->toPlainString() : S("none"),
                                 l.不含税金额 ? l.不含税金额->toPlainString() : S("none"),
                                 l.科目代号,
                                 l.应税科目,
                                 l.收费项目代号,
                                 QString::number(l.非日常),
                                 QString::number(l.hasQuantities),
                                 QString::number(l.hasRate),
                                 QString::number(l.hasTax),
                                 QString::number(l.receivables.size())}
                         .join(QLatin1Char('|'));
        QCOMPARE(lines, QStringList({S("物业管理费|202401|月|1|106|106|0.06|6|none|none|510102|222101|02|1|1|1|1|0")}));
        // The callback stores nothing, so any line found here would have been written by the
        // exchange in addition to the printer's own document.
        QCOMPARE(lineCount(S("A04"), num(7)), 0);
        QCOMPARE(sheetValue(S("对应调换票据入库单"), S("R01"), a).toString(), S("A04"));
        QCOMPARE(sheetValue(S("内换票据编号"), S("R01"), a).toString(), num(7));
    }

    // An abandoned print stores nothing and names the red sheet already issued.
    void abandonedPrintLeavesNothing()
    {
        Db& db = Db::shared();
        const QString a = issue(S("A01"), QDate::currentDate().addMonths(-1));
        exchange::FeeItemTaxTable taxes;
        taxes.收费项目设置刷新(db, S("32"));
        ExchangeRequest r = requestFor({{S("A01"), a}}, taxes);
        r.rows[0].red = true;
        FakeWindow window;
        window.sheets << S("A01/") + num(60) << S("A01/") + num(61);
        // The red sheet prints first, at index 0, and succeeds as 00000060. Index 1 is the new
        // invoice, which is abandoned.
        window.abandonAt = 1;
        const internalexchange::Outcome out = issueExchange(db, r, taxes, window, {}, nullptr);
        QVERIFY(!out.ok);
        QVERIFY2(out.message.contains(S("A01 ") + num(60)), qPrintable(out.message));
        QCOMPARE(window.requests.first().title, S("换票负发票打印"));
        QCOMPARE(receiptlinerows::sentLines(window.requests.first()),
                 QStringList({S("物业管理费|202401|月|1|-106|-106|0.06|-6.00|30405")}));
        QCOMPARE(lineCount(S("A01"), num(60)), 0);
        // The old invoice carries no mark, so the search still offers it and the exchange can be
        // repeated.
        QVERIFY(sheetValue(S("对应调换票据入库单"), S("A01"), a).isNull());
        QVERIFY(found(S("A01"), a, everything()));
    }

    // A layout book without pre-registered sheets: largest 流水号 + 1, past numbers taken.
    // The red sheet comes from the department's own books; the new invoice may also use
    // the books another department shares with it.
    void redSheetsFromOwnBooksOnly()
    {
        Db& db = Db::shared();
        db.execute(S("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('A09', 'ZP')"));
        db.execute(S("INSERT INTO 票据领用记录 (票据领用记录编号, 领用部门代号) VALUES ('LYA09', '0202')"));
        db.execute(S("INSERT INTO 票据领用清单 (领用记录编号, 入库单编号) VALUES ('LYA09', 'A09')"));
        // Department 0202 lends its books to 0101. That makes A09 usable for new invoices of 0101,
        // but not for its red sheets.
        db.execute(S("INSERT INTO 票据共用设置 (领用部门编号, 共用部门编号) VALUES ('0202', '0101')"));
        const QStringList invoiceBooks = typeBooks(db, S("0101"), S("ZP"));
        QVERIFY(invoiceBooks.contains(S("A01")) && invoiceBooks.contains(S("A09")));
        const QStringList redBooks = redSheetBooks(db, S("0101"), S("ZP"));
        QVERIFY(redBooks.contains(S("A01")));
        QVERIFY(!redBooks.contains(S("A09")));
        // Ends the sharing so that later tests of department 0101 do not pick up A09. The book
        // itself stays, belonging to 0202.
        db.execute(S("DELETE FROM 票据共用设置 WHERE 领用部门编号 = '0202'"));
    }

    // Covers both ways to get a number: 获取编号 proposes one without storing anything, while
    // 无管理收据编号获取 also registers the sheet, so that the next call moves on.
    void numbering()
    {
        Db& db = Db::shared();
        QCOMPARE(获取编号(db, S("NB")), num(1));
        // The largest serial is 41, which suggests 42. That number is already taken by a sheet
        // without a serial, so the result is 43.
        db.execute(S("INSERT INTO 票据 (入库单编号, 票据编号, 流水号) VALUES ('NB', ?, 41), ('NB', ?, NULL)"), {num(41), num(42)});
        QCOMPARE(获取编号(db, S("NB")), num(43));
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = 'NB'")).toInt(), 2);
        // Both draws share one transaction, and the second must already see the sheet registered
        // by the first: 43, then 44.
        Transaction tx(db);
        const exchange::SheetChoice first = 无管理收据编号获取(db, S("NB"));
        const exchange::SheetChoice second = 无管理收据编号获取(db, S("NB"));
        tx.commit();
        QCOMPARE(first.number, num(43));
        QCOMPARE(second.number, num(44));
        QCOMPARE(sheetId(S("NB"), num(44)), second.sheetId);
    }

    // Two cashiers exchanging one receipt at once: one lands, the other sheet stays blank.
    // Two stations drawing from one layout book: distinct numbers.
    void concurrentExchangesAndDraws()
    {
        const QString old = issue(S("R01"));
        const QString a = num(70), b = num(71);
        {
            // Both runs name the same old receipt but different new sheets, so they compete for
            // the receipt and not for a sheet number.
            SaverRun run({{S("internal"), S("R01"), old, S("A01"), a}, {S("internal"), S("R01"), old, S("A01"), b}});
            QVERIFY2(run.go(), qPrintable(run.diagnostics()));
            QCOMPARE(run.linesStarting(S("ok")).size(), 1);
            QCOMPARE(run.linesStarting(S("refused")).size(), 1);
        }
        const QString landed = sheetValue(S("对应调换票据编号"), S("R01"), old).toString();
        QVERIFY(landed == a || landed == b);
        // Which run wins depends on timing, so the losing sheet is worked out from the link stored
        // on the old receipt. It must have neither a date nor lines.
        const QString lost = landed == a ? b : a;
        QVERIFY(sheetValue(S("开票日期"), S("A01"), lost).isNull());
        QCOMPARE(lineCount(S("A01"), lost), 0);

        SaverRun draws({{S("draws"), S("DB"), S("5")}, {S("draws"), S("DB"), S("5")}});
        QVERIFY2(draws.go(), qPrintable(draws.diagnostics()));
        const QStringList ok = draws.linesStarting(S("ok"));
        QCOMPARE(ok.size(), 10);
        // The set drops repeated lines; if 10 remain from two runs of 5 draws, no result was given
        // twice. The row count below shows that each draw registered exactly one sheet.
        QCOMPARE(QSet<QString>(ok.begin(), ok.end()).size(), 10);
        QCOMPARE(Db::shared().scalar(S("SELECT COUNT(*) FROM 票据 WHERE 入库单编号 = 'DB'")).toInt(), 10);
    }
};

// Creates a core application without GUI, so no widget can be opened. That is why the tests pass a
// null parent and a fake window. The moc output is included afterwards because the Q_OBJECT class
// is defined in this source file.
QTEST_GUILESS_MAIN(TestInternalExchangeData)
#include "tst_internalexchange_data.moc"
