// Confirming a collection: the checks and the matching of receivables to lines, the
// roads that write (a chosen sheet without printing, no receipt record, after a VAT
// invoice, an e-invoice), and the refusals when a sheet or a receivable was taken
// meanwhile, which write nothing.
#include <QtTest>

#include "collection/confirmation.h"
#include "collection/openreceivables.h"
#include "collection/taxsettings.h"
#include "common/db.h"
#include "receipts/receiptquery.h"
#include "receipts/receiptstore.h"
#include "support/desklines.h"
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

// The owner with the lowest id serves as the household payer. The id is read afresh on each call,
// so rows, requests and checks agree as long as no test adds an owner with a smaller one.
qint64 household()
{
    return db().scalar(S("SELECT MIN(ZH_ID) FROM 业主表")).toLongLong();
}

// New open receivables of the demo household: one per month, of one fee item and amount.
QList<OpenReceivable> addReceivables(const char* code, const char* amount, const QStringList& months)
{
    // Each row is inserted and mirrored in an OpenReceivable filled in by hand, not read back with
    // openReceivables. So a request holds just the new rows and not the open ones that other tests
    // left with the same household.
    QList<OpenReceivable> rows;
    for (const QString& m : months) {
        OpenReceivable r;
        r.id = db().insert(S("INSERT INTO WYZJ (ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_JE, ZH_ID) VALUES (?, ?, ?, ?, ?)"),
                           {S(code), m, m, S(amount), household()}, S("ZJ_ID"));
        r.itemCode = S(code);
        r.itemName = db().scalar(S("SELECT XM FROM SetupSFXM WHERE DH = ?"), {S(code)}).toString();
        r.month = m;
        // The same text goes into the column and into the Decimal, so the request carries the
        // stored amount. Confirming depends on that: a row whose stored amount differs is refused,
        // as refusedMeanwhile shows.
        r.amount = Decimal::fromText(S(amount));
        r.hasAmount = true;
        r.payerKey = QString::number(household());
        rows << r;
    }
    return rows;
}

// The request the desk makes after ticking every row.
CollectionRequest requestFor(const QList<OpenReceivable>& rows, ConfirmRoad road)
{
    // Takes the desk's path: load the rows, tick each one, then derive the receipt lines from the
    // state. A test then alters single fields of this acceptable request, so that a refusal can be
    // traced to the field it changed.
    FrontDeskState state;
    Payer p;
    p.kind = PayerKind::Household;
    p.keys = QStringList{QString::number(household())};
    state.load(p, rows);
    for (int i = 0; i < rows.size(); ++i) state.tick(i);
    CollectionRequest r;
    r.road = road;
    r.ticked = state.tickedIds();
    // Months of one fee item end up on one line, which keeps the ids of its receivables; the tax
    // rates are those set for office 32.
    r.lines = desklines::confirmLinesAtDesk(state, feeItemTaxes(db(), S("32")));
    r.collectionDate = r.issueDate = QDate::currentDate();
    r.paymentMethod = S("现金");
    r.issuer = r.collector = S("收款员");
    r.userNo = S("S01");
    // The user name has blanks around it and the collector has none; the tests expect 收款人 on the
    // receivables without blanks.
    r.userName = S(" 收款员 ");
    r.deptNo = S("0101");
    r.buyer.name = S("周建国");
    r.payer.type = PayerType::Household;
    r.payer.householdId = household();
    return r;
}

SheetRef firstBlankSheet()
{
    // Nothing is reserved here: until something is confirmed on the sheet, a second call can
    // return the same one, so a test confirms before it asks for the next. With no sheet left an
    // empty reference comes back, which the chosen-sheet road refuses with its message about
    // selecting a sheet.
    const QList<receipts::SheetEntry> free = receipts::freeSheets(db(), S("RK0001"));
    if (free.isEmpty()) return {};
    return SheetRef{S("RK0001"), free.first().number, free.first().id};
}

int openCount(const QList<qint64>& ids)
{
    // Open means neither a collection date nor a receipt number. A receivable on a pre-issued
    // receipt has the number but no date, so it is not counted.
    int n = 0;
    for (qint64 id : ids) n += db().exists(S("SELECT 1 FROM WYZJ WHERE ZJ_ID = ? AND ZJ_SKRQ IS NULL AND 发票号码 IS NULL"), {id}) ? 1 : 0;
    return n;
}

receipts::ReceiptLine handLine(const char* item, const char* code, const char* quantity, const char* price, const char* rate)
{
    // Builds a line as if typed by hand: 非日常 is set and no receivables are attached. The rate is a
    // fraction, so 0.13 is 13 percent.
    receipts::ReceiptLine l;
    l.项目 = S(item);
    l.非日常 = true;
    l.收费项目代号 = S(code);
    l.数量 = Decimal::fromText(S(quantity));
    l.单价 = Decimal::fromText(S(price));
    l.税率 = Decimal::fromText(S(rate));
    // Prices include the tax: 2 at 113 with a rate of 0.13 give an amount of 226, of which 26 is
    // tax. Changing a field of the finished line later does not recompute the others, which is how
    // tests obtain lines whose figures disagree.
    const LineFigures f = lineFigures(l.数量, l.单价, l.税率);
    l.金额 = f.amount;
    l.税额 = f.tax;
    l.不含税单价 = f.exTaxUnitPrice;
    l.不含税金额 = f.exTaxAmount;
    return l;
}

} // namespace

// The usual path is to insert receivables, build a request, pass it to confirmCollection and read
// the tables back. The database is shared and not reset between tests, so sheets are used up and
// open receivables pile up. Tests therefore bring new receivables, ask for a blank sheet when they
// need one, and check their own ids or compare counts taken before and after.
class TestConfirmation : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    // The tests rely on rows this database comes with: an owner in 业主表, the receipt book RK0001,
    // the contract HT32-0001, a parking registration and the fee items with their rates.
    void initTestCase() { m_db = std::make_unique<TestDb>(true); }

    // Lines of the state carry the office's rate and split their net income.
    void linesFromTheDesk()
    {
        const QList<OpenReceivable> rows = addReceivables("02", "100.00", {"202501", "202502", "202503"});
        // The Check road accepts a request without a sheet. planCollection gets the request and no
        // database, so the plan can be examined without anything being written.
        const CollectionRequest r = requestFor(rows, ConfirmRoad::Check);
        QCOMPARE(r.lines.size(), 1);
        const receipts::ReceiptLine& l = r.lines.first();
        // Three months of 100.00 make one line of 300.00. At 0.06 the net is 300 / 1.06 = 283.02,
        // which leaves 16.98 of tax and splits into three shares of 94.34.
        QCOMPARE(l.税率, Decimal::fromText(S("0.06")));
        QCOMPARE(l.金额.toString(2), S("300.00"));
        QCOMPARE(l.税额.toString(2), S("16.98"));
        QCOMPARE(l.摘要, S("202501-202503"));
        QCOMPARE(l.项目, S("物业管理费"));
        const CollectionPlan plan = planCollection(r);
        QVERIFY2(plan.refusal.isEmpty(), qPrintable(plan.refusal));
        QStringList shares;
        for (const ReceivableBooking& b : plan.bookings) shares << b.income.toString(2);
        QCOMPARE(shares, (QStringList{"94.34", "94.34", "94.34"}));
        QCOMPARE(plan.total.toString(2), S("300.00"));
        QCOMPARE(plan.tax.toString(2), S("16.98"));
    }

    // Each row names a change that planRefusals applies to an acceptable request, and the message
    // it must lead to; an empty message means that the request passes. Lines are counted from 1 in
    // the messages: the desk's line is 第1行 and the first hand line 第2行.
    void planRefusals_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("nothing ticked") << "untick"
                                        << "没有选择任何收费项目，请至少选择一个收费项目!";
        QTest::newRow("no payment method") << "method"
                                           << "请选择收款方式!";
        QTest::newRow("pre-issued needs none") << "pre-issued"
                                               << "";
        QTest::newRow("no sheet") << "sheet"
                                  << "请选择票据！";
        QTest::newRow("ticked row on no line") << "extra tick"
                                               << "票据记录与所选择收费项目不符，请核对";
        QTest::newRow("line of another fee item") << "item code"
                                                  << "票据记录与所选择收费项目不符，请核对";
        QTest::newRow("daily line without receivables") << "empty line"
                                                        << "您没有选择任何应收，不需要做收费！";
        QTest::newRow("hand line without item") << "hand line"
                                                << "第2行没有选择收费项目";
        QTest::newRow("hand line without amount") << "hand amount"
                                                  << "第2行没有输入金额";
        // One such line is 100 times 900000000 = 90000000000, eleven digits and still within the
        // column. Two of them and the desk's 100.00 make 180000000100.00, twelve digits, so it is
        // the total that is out of range and not a line.
        QTest::newRow("total beyond the column") << "huge"
                                                 << "合计超出可以保存的范围：整数部分最多11位，小数最多4位！";
        // A hand line never takes money off the receivables the receipt settles.
        QTest::newRow("negative hand amount") << "hand -100"
                                              << "第2行金额不能为负数";
        QTest::newRow("negative hand quantity") << "hand quantity -1"
                                                << "第2行数量不能为负数";
        // The tax is part of its amount.
        QTest::newRow("tax larger than its amount") << "tax 200"
                                                    << "第1行税额不能大于金额，也不能与金额的正负相反";
        QTest::newRow("tax of the other sign") << "tax -1"
                                               << "第1行税额不能大于金额，也不能与金额的正负相反";
        QTest::newRow("hand tax larger than its amount") << "hand tax 200"
                                                         << "第2行税额不能大于金额，也不能与金额的正负相反";
        // Amounts and taxes are kept to the cent.
        QTest::newRow("amount of three decimals") << "hand 10.005"
                                                  << "第2行金额超出可以保存的范围：整数部分最多11位，小数最多2位！";
        QTest::newRow("tax of four decimals") << "hand tax 0.0001"
                                              << "第2行税额超出可以保存的范围：整数部分最多11位，小数最多2位！";
    }
    void planRefusals()
    {
        QFETCH(QString, change);
        QFETCH(QString, refusal);
        // Checks only: nothing is written, whatever passes.
        CollectionRequest r = requestFor(addReceivables("02", "50.00", {"202401", "202402"}), ConfirmRoad::Check);
        r.sheet = SheetRef{S("RK0001"), S("00000001"), 1};
        // Copied before the changes, since "untick" empties r.ticked while the last check still
        // has to look at both receivables.
        const QList<qint64> ids = r.ticked;
        if (change == QLatin1String("untick")) r.ticked.clear();
        if (change == QLatin1String("method") || change == QLatin1String("pre-issued")) r.paymentMethod.clear();
        if (change == QLatin1String("pre-issued")) r.preIssued = true;
        // The request has a sheet from the start and the Check road does not ask for one, so this
        // case needs both the other road and an empty sheet.
        if (change == QLatin1String("sheet")) {
            r.road = ConfirmRoad::OnChosenSheet;
            r.sheet = {};
        }
        // This id is on no line, so the ticks and the lines disagree; the change of item code
        // below makes a line disagree with its own receivables. Both lead to the same message.
        if (change == QLatin1String("extra tick")) r.ticked << 999999;
        if (change == QLatin1String("item code")) r.lines.first().收费项目代号 = S("01");
        // The ids stay ticked, so they are now on no line either. The message expected is still
        // the one for a daily line without receivables, so that check has to win over the
        // comparison of ticks and lines.
        if (change == QLatin1String("empty line")) r.lines.first().receivables.clear();
        if (change == QLatin1String("hand line")) r.lines << handLine("", "05", "1", "10", "0");
        if (change == QLatin1String("hand amount")) r.lines << handLine("押金", "05", "0", "10", "0");
        // The prefix also matches "hand line" and "hand amount", so those two get a further,
        // correct hand line behind the faulty one. The faulty line remains the second, as their
        // messages say.
        if (change.startsWith(QLatin1String("hand "))) {
            receipts::ReceiptLine l = handLine("押金", "05", "1", "100", "0");
            // Both amounts are set together, so the line is refused for its sign and not for a net
            // amount that contradicts the gross one. The case with 10.005 does the same.
            if (change == QLatin1String("hand -100")) l.不含税金额 = l.金额 = Decimal(-100);
            if (change == QLatin1String("hand quantity -1")) l.数量 = Decimal(-1);
            if (change == QLatin1String("hand tax 200")) l.税额 = Decimal(200);
            if (change == QLatin1String("hand 10.005")) l.不含税金额 = l.金额 = Decimal::fromText(S("10.005"));
            if (change == QLatin1String("hand tax 0.0001")) l.税额 = Decimal::fromText(S("0.0001"));
            r.lines << l;
        }
        // The desk's line is two months of 50.00, so its tax becomes 200 on an amount of 100.
        if (change == QLatin1String("tax 200")) r.lines.first().税额 = r.lines.first().金额 + Decimal(100);
        if (change == QLatin1String("tax -1")) r.lines.first().税额 = Decimal(-1);
        if (change == QLatin1String("huge")) {
            receipts::ReceiptLine l = handLine("押金", "05", "100", "900000000", "0");
            r.lines << l << l;
        }
        const ConfirmOutcome o = confirmCollection(db(), r);
        QCOMPARE(o.message, refusal);
        QCOMPARE(o.ok, refusal.isEmpty());
        // Passed or refused, a check leaves both receivables open.
        QCOMPARE(openCount(ids), 2);
    }

    // Other-items receipts: every line checked, the payer of the chosen kind required.
    void otherItemsChecks_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("registration");
        QTest::addColumn<bool>("noLink");
        QTest::addColumn<QString>("refusal");
        // The payer type decides which link is asked for. Parking has two: with the registration
        // flag the vehicle owner is missing, without it the owner of the space. The last row shows
        // that noLink lifts the demand.
        QTest::newRow("tenant") << int(PayerType::Merchant) << true << false << "请选择合同";
        QTest::newRow("household") << int(PayerType::Household) << true << false << "请选择业主";
        QTest::newRow("parking registration") << int(PayerType::Parking) << true << false << "请选择车主";
        QTest::newRow("owned space") << int(PayerType::Parking) << false << false << "请选择车位业主";
        QTest::newRow("no payer link asked") << int(PayerType::Household) << true << true << "";
    }
    void otherItemsChecks()
    {
        QFETCH(int, type);
        QFETCH(bool, registration);
        QFETCH(bool, noLink);
        QFETCH(QString, refusal);
        CollectionRequest r;
        r.road = ConfirmRoad::OnChosenSheet;
        r.otherItems = true;
        r.sheet = SheetRef{S("RK0001"), S("00000001"), 1};
        r.collectionDate = r.issueDate = QDate::currentDate();
        r.paymentMethod = S("现金");
        r.payer.type = PayerType(type);
        r.payer.parkingRegistration = registration;
        r.payer.none = noLink;
        r.lines << handLine("押金", "05", "1", "500", "0");
        QCOMPARE(planCollection(r).refusal, refusal);
        // A payer refusal says so in its kind (the screen shows it without an icon).
        QCOMPARE(planCollection(r).payerRefused, !refusal.isEmpty());
        // Confirmed just where a refusal is expected: on the chosen-sheet road a request that
        // passes would issue the sheet.
        if (!refusal.isEmpty()) {
            const ConfirmOutcome o = confirmCollection(db(), r);
            QVERIFY(!o.ok && o.payerRefused);
            QCOMPARE(o.message, refusal);
        }
        // The payer demand is lifted so that the fault of the second line can show. That refusal
        // must leave payerRefused false, since the flag is what tells the two kinds apart.
        r.payer.none = true;
        r.lines << handLine("押金", "05", "1", "0", "0");
        QCOMPARE(planCollection(r).refusal, S("第2行没有输入金额"));
        QVERIFY(!planCollection(r).payerRefused);
    }

    // An other-items receipt charges what its lines say: no line of less than nothing,
    // so no receipt of 0 or less; the chosen sheet stays blank.
    void otherItemsNeverNegative_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("negative quantity") << "-1" << "500" << "第2行数量不能为负数";
        QTest::newRow("negative unit price") << "1" << "-500" << "第2行单价不能为负数";
        // Lines of 100 and -100 would add up to 0, but the refusal names the unit price of the
        // second line and not the total.
        QTest::newRow("lines adding to 0") << "1" << "-100" << "第2行单价不能为负数";
    }
    void otherItemsNeverNegative()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, price);
        QFETCH(QString, refusal);
        CollectionRequest r;
        r.road = ConfirmRoad::OnChosenSheet;
        r.otherItems = true;
        r.sheet = firstBlankSheet();
        r.collectionDate = r.issueDate = QDate::currentDate();
        r.paymentMethod = S("现金");
        r.deptNo = S("0101");
        r.payer.none = true;
        // The temporaries made by toLatin1() live to the end of this statement, long enough for
        // handLine to copy the texts; pointers kept in variables would be left dangling. Digits
        // and a minus sign are the same bytes in Latin-1 and UTF-8.
        r.lines << handLine("押金", "05", "1", "100", "0")
                << handLine("押金", "05", quantity.toLatin1().constData(), price.toLatin1().constData(), "0");
        const ConfirmOutcome o = confirmCollection(db(), r);
        QVERIFY(!o.ok);
        QCOMPARE(o.message, refusal);
        // A sheet is blank while it has no issue date. The count after it makes sure that no line
        // was left behind on the blank sheet either.
        QVERIFY(db().scalar(S("SELECT 开票日期 FROM 票据 WHERE ID = ?"), {r.sheet.id}).isNull());
        QCOMPARE(db().scalar(S("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据ID = ?"), {r.sheet.id}).toInt(), 0);
    }

    // Two months of one fee and a credit line on the chosen sheet: the sheet's totals
    // are the lines', each receivable takes its net share, the rate is stored as given.
    void chosenSheetWithoutPrinting()
    {
        const QList<OpenReceivable> rows = addReceivables("02", "860.00", {"202601", "202602"});
        CollectionRequest r = requestFor(rows, ConfirmRoad::OnChosenSheet);
        // The rate has three decimals and is compared exactly when read back below, so storing it
        // with two decimals as an amount would fail here.
        receipts::ReceiptLine hand = handLine("押金", "05", "1", "200", "0.015");
        hand.摘要 = S("手工");
        r.lines << hand;
        r.sheet = firstBlankSheet();
        // Buyer texts are stored as typed; an empty one is Null.
        r.buyer.taxNumber = S(" 91330100MA ");
        const ConfirmOutcome o = confirmCollection(db(), r);
        QVERIFY2(o.ok, qPrintable(o.message));
        QCOMPARE(o.message, S("收款记录处理完成！"));
        // The outcome names the collected receivables in the order in which they were ticked.
        QCOMPARE(o.collected, r.ticked);

        QSqlQuery s = db().exec(
            S("SELECT 金额, 税额, 无需打印票据, 开票部门编号, ZH_ID, 税号, 收款人, 付款人, 预开, 地址 FROM 票据 WHERE ID = ?"), {r.sheet.id});
        QVERIFY(s.next());
        // Two months of 860.00 and the hand line of 200 make 1920.00. The tax is the sum of the
        // line taxes; a tax worked out from the total would be wrong, since the two lines have
        // different rates.
        QCOMPARE(Decimal::fromVariant(s.value(0)).toString(2), S("1920.00"));
        QCOMPARE(Decimal::fromVariant(s.value(1)), r.lines.at(0).税额 + r.lines.at(1).税额);
        QCOMPARE(s.value(2).toInt(), 1);
        QCOMPARE(s.value(3).toString(), S("0101"));
        QCOMPARE(s.value(4).toLongLong(), household());
        QCOMPARE(s.value(5).toString(), S(" 91330100MA "));
        QVERIFY(s.value(9).isNull());
        QCOMPARE(s.value(6).toString(), S("收款员"));
        QCOMPARE(s.value(8).toInt(), 0);

        QSqlQuery l =
            db().exec(S("SELECT 税率, 非日常, 金额, 收费项目代号, 票据编号 FROM 票据开票数据 WHERE 票据ID = ? ORDER BY ID"), {r.sheet.id});
        QVERIFY(l.next());
        QCOMPARE(Decimal::fromVariant(l.value(0)), Decimal::fromText(S("0.06")));
        QCOMPARE(l.value(1).toInt(), 0);
        QVERIFY(l.next());
        QCOMPARE(Decimal::fromVariant(l.value(0)), Decimal::fromText(S("0.015")));
        QCOMPARE(l.value(1).toInt(), 1);
        QCOMPARE(l.value(4).toString(), r.sheet.number);
        // Two lines and not three: both months share the first.
        QVERIFY(!l.next());

        // The income of the two receivables must add up to the net of the daily line. The hand
        // line belongs to no receivable, so its net stays out of this sum.
        const Decimal net = r.lines.at(0).金额 - r.lines.at(0).税额;
        QSqlQuery w = db().exec(S("SELECT 收入, 发票号码, 票据入库单编号, 收款人, 收款方式 FROM WYZJ WHERE ZJ_ID IN (?, ?) ORDER BY ZJ_ID"),
                                {rows.at(0).id, rows.at(1).id});
        Decimal sum;
        while (w.next()) {
            sum += Decimal::fromVariant(w.value(0));
            QCOMPARE(w.value(1).toString(), r.sheet.number);
            QCOMPARE(w.value(2).toString(), S("RK0001"));
            QCOMPARE(w.value(3).toString(), S("收款员"));
            QCOMPARE(w.value(4).toString(), S("现金"));
        }
        QCOMPARE(sum, net);
        QCOMPARE(openCount(r.ticked), 0);

        // The same collection again: the receivables are gone and the sheet is used.
        const ConfirmOutcome again = confirmCollection(db(), r);
        QVERIFY(!again.ok);
        // By now the sheet is issued and the receivables are collected, so two refusals are
        // possible; the one about the sheet comes first.
        QCOMPARE(again.message, sheetTakenMessage(r.sheet.number));
    }

    // Each row is something another user can do between the moment the desk loads its rows and the
    // confirmation. That is why the test builds the request first and changes the database
    // afterwards.
    void refusedMeanwhile_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::newRow("sheet issued by another cashier") << "sheet issued";
        QTest::newRow("sheet voided") << "sheet voided";
        QTest::newRow("receivable collected") << "collected";
        QTest::newRow("receivable amount changed") << "amount";
        QTest::newRow("month closed") << "closed";
    }
    void refusedMeanwhile()
    {
        QFETCH(QString, meanwhile);
        const QList<OpenReceivable> rows = addReceivables("04", "126.50", {"202603", "202604"});
        CollectionRequest r = requestFor(rows, ConfirmRoad::OnChosenSheet);
        r.sheet = firstBlankSheet();
        QString expected;
        if (meanwhile == QLatin1String("sheet issued")) {
            db().execute(S("UPDATE 票据 SET 开票日期 = ? WHERE ID = ?"), {dateTimeParam(QDateTime::currentDateTime()), r.sheet.id});
            expected = sheetTakenMessage(r.sheet.number);
        } else if (meanwhile == QLatin1String("sheet voided")) {
            db().execute(S("UPDATE 票据 SET 作废日期 = ? WHERE ID = ?"), {dateTimeParam(QDateTime::currentDateTime()), r.sheet.id});
            expected = sheetTakenMessage(r.sheet.number);
        } else if (meanwhile == QLatin1String("collected")) {
            db().execute(S("UPDATE WYZJ SET ZJ_SKRQ = ? WHERE ZJ_ID = ?"), {dateTimeParam(QDateTime::currentDateTime()), rows.at(1).id});
            expected = receivableTakenMessage();
        } else if (meanwhile == QLatin1String("amount")) {
            // The request still carries 126.50 for this row while the table now says 120, so a
            // receipt written from it would no longer match the receivable.
            db().execute(S("UPDATE WYZJ SET ZJ_JE = 120 WHERE ZJ_ID = ?"), {rows.at(1).id});
            expected = S("应收款已被修改，请重新选择收费项目");
        } else {
            // The closing is dated today, and that already refuses a collection of today. The row
            // stays in the database, so it belongs to department 0102, for which no other test
            // collects; under 0101 it would block later ones.
            db().execute(S("INSERT INTO 封帐 (职能部门代号, 封帐年月, 封帐日期) VALUES ('0102', ?, ?)"),
                         {monthKeyOf(QDate::currentDate()), dateParam(QDate::currentDate())});
            r.deptNo = S("0102");
            expected = S("该月已封帐,不能收款!");
        }
        const qint64 linesBefore = db().scalar(S("SELECT COUNT(*) FROM 票据开票数据")).toLongLong();
        const ConfirmOutcome o = confirmCollection(db(), r);
        QVERIFY(!o.ok);
        QCOMPARE(o.message, expected);
        QCOMPARE(db().scalar(S("SELECT COUNT(*) FROM 票据开票数据")).toLongLong(), linesBefore);
        // The first receivable is untouched in each case. It must stay open even when it is the
        // second one that causes the refusal, since a request is collected whole or not at all.
        QVERIFY(db().exists(S("SELECT 1 FROM WYZJ WHERE ZJ_ID = ? AND ZJ_SKRQ IS NULL AND 发票号码 IS NULL"), {rows.at(0).id}));
        // Looked at where the test itself left the sheet alone: a refusal caused by a receivable
        // or by the closing must not use the sheet up.
        if (meanwhile == QLatin1String("collected") || meanwhile == QLatin1String("amount") || meanwhile == QLatin1String("closed"))
            QVERIFY(db().exists(S("SELECT 1 FROM 票据 WHERE ID = ? AND 开票日期 IS NULL"), {r.sheet.id}));
    }

    // A closing date one day before the collection lets it through.
    void closingTheDayBefore()
    {
        // The month key is the same as for a closing of today, but the date is yesterday, so it is
        // the date that decides and not the month alone. Together with the "closed" case this
        // fixes the limit: a closing on the collection day refuses, one a day earlier does not.
        db().execute(S("INSERT INTO 封帐 (职能部门代号, 封帐年月, 封帐日期) VALUES ('0103', ?, ?)"),
                     {monthKeyOf(QDate::currentDate()), dateParam(QDate::currentDate().addDays(-1))});
        CollectionRequest r = requestFor(addReceivables("04", "10.00", {"202605"}), ConfirmRoad::NoRecord);
        r.deptNo = S("0103");
        QVERIFY(confirmCollection(db(), r).ok);
    }

    // Without a receipt record: collected with no income and no receipt; pre-issue
    // plays no part.
    void noRecord()
    {
        const QList<OpenReceivable> rows = addReceivables("02", "860.00", {"202607", "202608"});
        CollectionRequest r = requestFor(rows, ConfirmRoad::NoRecord);
        // This road needs no receipt lines; the ticked ids are enough.
        r.lines.clear();
        // On the chosen-sheet road this flag keeps the collection date Null. Here the date must be
        // written all the same, as ZJ_SKRQ shows below.
        r.preIssued = true;
        // Counts the issued sheets, so that one filled by mistake anywhere in the table would show
        // in the comparison at the end.
        const qint64 sheets = db().scalar(S("SELECT COUNT(*) FROM 票据 WHERE 开票日期 IS NOT NULL")).toLongLong();
        const ConfirmOutcome o = confirmCollection(db(), r);
        QVERIFY2(o.ok, qPrintable(o.message));
        QCOMPARE(o.message, S("不记录票据信息收款处理完成！"));
        QSqlQuery w = db().exec(S("SELECT 收入, 发票号码, ZJ_SKRQ, 收款人 FROM WYZJ WHERE ZJ_ID = ?"), {rows.at(0).id});
        QVERIFY(w.next());
        QCOMPARE(Decimal::fromVariant(w.value(0)), Decimal());
        QVERIFY(w.value(1).isNull());
        QCOMPARE(toDate(w.value(2)), QDate::currentDate());
        QCOMPARE(w.value(3).toString(), S("收款员"));
        QCOMPARE(db().scalar(S("SELECT COUNT(*) FROM 票据 WHERE 开票日期 IS NOT NULL")).toLongLong(), sheets);
    }

    // A pre-issued receipt gives the receivables its number and their income but no
    // collection; the sheet has no collection fields.
    void preIssued()
    {
        const QList<OpenReceivable> rows = addReceivables("02", "100.00", {"202609"});
        CollectionRequest r = requestFor(rows, ConfirmRoad::OnChosenSheet);
        r.preIssued = true;
        // A pre-issued receipt passes without a payment method.
        r.paymentMethod.clear();
        r.sheet = firstBlankSheet();
        r.orderNumber = S("WX0001");
        const ConfirmOutcome o = confirmCollection(db(), r);
        QVERIFY2(o.ok, qPrintable(o.message));
        QSqlQuery w = db().exec(S("SELECT ZJ_SKRQ, 发票号码, 收入, 交易订单号 FROM WYZJ WHERE ZJ_ID = ?"), {rows.at(0).id});
        QVERIFY(w.next());
        QVERIFY(w.value(0).isNull());
        QCOMPARE(w.value(1).toString(), r.sheet.number);
        // 100.00 at a rate of 0.06 leaves 94.34. The income is already booked with the receipt,
        // while the collection date has to wait for the money.
        QCOMPARE(Decimal::fromVariant(w.value(2)).toString(2), S("94.34"));
        QCOMPARE(w.value(3).toString(), S("WX0001"));
        QSqlQuery s = db().exec(S("SELECT 预开, 收款日期, 收款方式 FROM 票据 WHERE ID = ?"), {r.sheet.id});
        QVERIFY(s.next());
        QCOMPARE(s.value(0).toInt(), 1);
        QVERIFY(s.value(1).isNull());
        QVERIFY(s.value(2).isNull());
    }

    // An other-items receipt stores every line and touches no receivable.
    void otherItemsOnChosenSheet()
    {
        CollectionRequest r;
        r.road = ConfirmRoad::OnChosenSheet;
        r.otherItems = true;
        r.collectionDate = r.issueDate = QDate::currentDate();
        r.paymentMethod = S("现金");
        r.deptNo = S("0101");
        r.payer.type = PayerType::Merchant;
        r.payer.contractNo = S("HT32-0001");
        r.buyer.name = S("商户");
        r.sheet = firstBlankSheet();
        // 500 without tax and 2 at 113 with 0.13, that is 226 holding 26 of tax, make a total of
        // 726.00.
        r.lines << handLine("押金", "05", "1", "500", "0") << handLine("电费", "03", "2", "113", "0.13");
        const ConfirmOutcome o = confirmCollection(db(), r);
        QVERIFY2(o.ok, qPrintable(o.message));
        QCOMPARE(o.total.toString(2), S("726.00"));
        QCOMPARE(db().scalar(S("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据ID = ? AND 非日常 = 1"), {r.sheet.id}).toInt(), 2);
        // Saved without printing, the lines keep no figures before tax.
        QCOMPARE(db().scalar(S("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据ID = ? AND (不含税单价 IS NOT NULL OR 不含税金额 IS NOT NULL)"),
                             {r.sheet.id})
                     .toInt(),
                 0);
        QSqlQuery s = db().exec(S("SELECT 合同编号, 金额, 税额, 无需打印票据 FROM 票据 WHERE ID = ?"), {r.sheet.id});
        QVERIFY(s.next());
        QCOMPARE(s.value(0).toString(), S("HT32-0001"));
        QCOMPARE(Decimal::fromVariant(s.value(1)).toString(2), S("726.00"));
        QCOMPARE(Decimal::fromVariant(s.value(2)).toString(2), S("26.00"));
        // The daily receipt of chosenSheetWithoutPrinting takes the same road and stores 1 in this
        // column; an other-items receipt stores 0.
        QCOMPARE(s.value(3).toInt(), 0);
    }

    // The daily collection saved without printing links its sheet to the payer whatever
    // the no-payer-link box says (an other-items save leaves it ticked); the other-items
    // receipt honours the box.
    void dailySheetAlwaysLinksItsPayer_data()
    {
        QTest::addColumn<bool>("otherItems");
        QTest::addColumn<bool>("linked");
        QTest::newRow("daily") << false << true;
        QTest::newRow("other items") << true << false;
    }
    void dailySheetAlwaysLinksItsPayer()
    {
        QFETCH(bool, otherItems);
        QFETCH(bool, linked);
        // requestFor also inserts its receivable, and the conditional runs it for the daily case
        // alone, so the other case leaves no unused open row.
        CollectionRequest r =
            otherItems ? CollectionRequest{} : requestFor(addReceivables("02", "100.00", {"202703"}), ConfirmRoad::OnChosenSheet);
        if (otherItems) {
            r.road = ConfirmRoad::OnChosenSheet;
            r.otherItems = true;
            r.collectionDate = r.issueDate = QDate::currentDate();
            r.paymentMethod = S("现金");
            r.deptNo = S("0101");
            r.payer.type = PayerType::Household;
            r.payer.householdId = household();
            r.lines << handLine("押金", "05", "1", "500", "0");
        }
        // Set in both cases, each of which also names the household, so the difference in ZH_ID
        // can come from otherItems alone.
        r.payer.none = true;
        r.sheet = firstBlankSheet();
        const ConfirmOutcome o = confirmCollection(db(), r);
        QVERIFY2(o.ok, qPrintable(o.message));
        const QVariant zh = db().scalar(S("SELECT ZH_ID FROM 票据 WHERE ID = ?"), {r.sheet.id});
        if (linked)
            QCOMPARE(zh.toLongLong(), household());
        else
            QVERIFY(zh.isNull());
    }

    // A line stored on a filled sheet keeps the figures before tax it carries; one that
    // carries none stores 0 rather than Null.
    void figuresBeforeTaxOnStoredLines()
    {
        CollectionRequest r = requestFor(addReceivables("02", "100.00", {"202701"}), ConfirmRoad::OnChosenSheet);
        receipts::ReceiptLine bare = handLine("押金", "05", "1", "50", "0");
        // The figures before tax are optional. After reset the line has none at all, which is not
        // the same as having figures of 0.
        bare.不含税单价.reset();
        bare.不含税金额.reset();
        r.lines << bare;
        r.sheet = firstBlankSheet();
        const ConfirmOutcome o = confirmCollection(db(), r);
        QVERIFY2(o.ok, qPrintable(o.message));
        QSqlQuery q = db().exec(S("SELECT 不含税单价, 不含税金额 FROM 票据开票数据 WHERE 票据ID = ? ORDER BY ID"), {r.sheet.id});
        QVERIFY(q.next());
        // Makes sure that the desk's line does carry a net amount other than 0. Otherwise the
        // comparison below could not tell a stored figure from the 0 written for a missing one.
        QVERIFY(r.lines.at(0).不含税金额 && !r.lines.at(0).不含税金额->isZero());
        QCOMPARE(Decimal::fromVariant(q.value(0)), *r.lines.at(0).不含税单价);
        QCOMPARE(Decimal::fromVariant(q.value(1)), *r.lines.at(0).不含税金额);
        QVERIFY(q.next());
        // Null is ruled out on the raw values first, because the zero check that follows sees just
        // the converted Decimal.
        QVERIFY(!q.value(0).isNull() && !q.value(1).isNull());
        QVERIFY(Decimal::fromVariant(q.value(0)).isZero() && Decimal::fromVariant(q.value(1)).isZero());
    }

    // After a VAT invoice the sheet the dialog recorded is filled with the code, and
    // the lines and receivables are written; a voided sheet is refused.
    void afterTaxInvoice()
    {
        const QList<OpenReceivable> rows = addReceivables("01", "3000.00", {"202610"});
        CollectionRequest r = requestFor(rows, ConfirmRoad::AfterTaxInvoice);
        r.sheet = firstBlankSheet();
        r.invoiceCode = S("3300191130");
        r.payer.none = true;
        // This road works on a sheet that is already issued, so the issue date is set here in
        // place of the invoice dialog. The chosen-sheet road refuses a sheet in that state.
        db().execute(S("UPDATE 票据 SET 开票日期 = ? WHERE ID = ?"), {dateTimeParam(QDateTime::currentDateTime()), r.sheet.id});
        const ConfirmOutcome o = confirmCollection(db(), r);
        QVERIFY2(o.ok, qPrintable(o.message));
        QSqlQuery s = db().exec(S("SELECT 发票代码, ZH_ID, 税额 FROM 票据 WHERE ID = ?"), {r.sheet.id});
        QVERIFY(s.next());
        QCOMPARE(s.value(0).toString(), S("3300191130"));
        // The no-link setting holds on this road for a daily collection too, unlike on the
        // chosen-sheet road.
        QVERIFY(s.value(1).isNull());
        // The tax is contained in the 3000.00: at 0.09 the net is 3000 / 1.09 = 2752.29, which
        // leaves 247.71.
        QCOMPARE(Decimal::fromVariant(s.value(2)).toString(2), S("247.71"));
        QCOMPARE(openCount(r.ticked), 0);
    }

    // The e-invoice is a new sheet of a book named after its code; a second invoice
    // of that code joins the book; recording one invoice twice is refused.
    void electronicInvoice()
    {
        // Counted before the loop, because two invoices of one code must add one book and not two.
        const qint64 books = db().scalar(S("SELECT COUNT(*) FROM 票据入库单")).toLongLong();
        for (const char* number : {"00000101", "00000102"}) {
            // Each round inserts its own receivable. Both have the same month and amount, so it is
            // the invoice number that tells them apart in the count below.
            CollectionRequest r = requestFor(addReceivables("02", "50.00", {"202611"}), ConfirmRoad::ElectronicInvoice);
            r.eInvoice = EInvoiceRecord{S("044001900111"),   S(number),       S("DZ"),          S("32"),
                                        S("http://x/a.pdf"), S("http://x/s"), S("13900002222"), QString()};
            const ConfirmOutcome o = confirmCollection(db(), r);
            QVERIFY2(o.ok, qPrintable(o.message));
            QCOMPARE(o.message, S("收款处理完成！"));
            QCOMPARE(
                db().scalar(S("SELECT COUNT(*) FROM WYZJ WHERE 票据入库单编号 = '044001900111' AND 发票号码 = ?"), {S(number)}).toInt(), 1);
        }
        QCOMPARE(db().scalar(S("SELECT COUNT(*) FROM 票据入库单")).toLongLong(), books + 1);
        QSqlQuery s = db().exec(
            S("SELECT PDFURL, 手机号码, 邮箱地址, 管理处, 无需打印票据 FROM 票据 WHERE 入库单编号 = '044001900111' ORDER BY 票据编号"));
        // Ordered by number, the first row is 00000101. The mail text passed in was empty and must
        // come back as Null.
        QVERIFY(s.next());
        QCOMPARE(s.value(0).toString(), S("http://x/a.pdf"));
        QCOMPARE(s.value(1).toString(), S("13900002222"));
        QVERIFY(s.value(2).isNull());
        QCOMPARE(s.value(3).toString(), S("32"));

        CollectionRequest again = requestFor(addReceivables("02", "50.00", {"202612"}), ConfirmRoad::ElectronicInvoice);
        again.eInvoice = EInvoiceRecord{S("044001900111"), S("00000101"), {}, {}, {}, {}, {}, {}};
        const ConfirmOutcome o = confirmCollection(db(), again);
        QVERIFY(!o.ok);
        // The new receivable must still be open: refusing the repeated invoice may not collect it
        // without a receipt of its own.
        QCOMPARE(openCount(again.ticked), 1);
    }

    // An e-invoice issued ahead of its money is a pre-issued receipt like any other:
    // its receivables carry the invoice but stay uncollected, the sheet has no
    // collection (so no collection report counts it), and the receipt query collects
    // both later.
    void preIssuedElectronicInvoiceAwaitsCollection()
    {
        const QList<OpenReceivable> rows = addReceivables("02", "50.00", {"202610"});
        CollectionRequest r = requestFor(rows, ConfirmRoad::ElectronicInvoice);
        r.preIssued = true;
        r.paymentMethod.clear();
        // A different invoice code puts this sheet in another book than those of
        // electronicInvoice, so the two tests do not meet in one book.
        r.eInvoice = EInvoiceRecord{S("044001900222"), S("00000201"), {}, S("32"), {}, {}, S("13900002222"), {}};
        const ConfirmOutcome o = confirmCollection(db(), r);
        QVERIFY2(o.ok, qPrintable(o.message));
        const QString sheetColumns = S("SELECT 预开, 收款日期, 收款方式, 收款人, 开票日期 FROM 票据 WHERE 入库单编号 = '044001900222' AND 票据编号 = '00000201'");
        QSqlQuery s = db().exec(sheetColumns);
        QVERIFY(s.next());
        QCOMPARE(s.value(0).toInt(), 1);
        QVERIFY(s.value(1).isNull());
        QVERIFY(s.value(2).isNull());
        QVERIFY(s.value(3).isNull());
        // The sheet has an issue date while its collection date, method and collector are Null.
        // Issuing and collecting are recorded separately, so the second can follow later.
        QCOMPARE(toDate(s.value(4)), QDate::currentDate());
        const QString receivable = S("SELECT 发票号码, ZJ_SKRQ, 收款方式 FROM WYZJ WHERE ZJ_ID = ?");
        QSqlQuery w = db().exec(receivable, {rows.first().id});
        QVERIFY(w.next());
        QCOMPARE(w.value(0).toString(), S("00000201"));
        QVERIFY(w.value(1).isNull());

        const QDate paid = QDate::currentDate();
        // An empty text is the success result. Book and number together name the receipt to
        // collect, and no receivable ids are passed: they have to be found through the receipt.
        QCOMPARE(
            receipts::receiptquery::collectPreIssued(db(), {S("044001900222"), S("00000201"), paid, S("收款员"), S("微信"), S("0101")}),
            QString());
        // The same two queries run again. Date and method must have gone from Null to those of the
        // payment on the sheet and on the receivable alike, or the two would disagree on whether
        // the invoice is paid.
        s = db().exec(sheetColumns);
        QVERIFY(s.next());
        QCOMPARE(toDate(s.value(1)), paid);
        QCOMPARE(s.value(2).toString(), S("微信"));
        w = db().exec(receivable, {rows.first().id});
        QVERIFY(w.next());
        QCOMPARE(toDate(w.value(1)), paid);
        QCOMPARE(w.value(2).toString(), S("微信"));
    }

    // The demo desk: two months of a tenant's rent, a household's management fee and a
    // parking fee, each on a sheet of the demo book, then an other-items receipt.
    void demoDesk()
    {
        // kind and key select the open rows at the desk, type is the matching payer type on the
        // request, and months is how many rows are ticked from the top.
        struct Case {
            PayerKind kind;
            QString key;
            PayerType type;
            int months;
        };
        const QString dj = db().scalar(S("SELECT MIN(登记ID) FROM 车位申请登记表")).toString();
        const Case cases[] = {{PayerKind::Contract, S("HT32-0001"), PayerType::Merchant, 2},
                              {PayerKind::Household, QString::number(household()), PayerType::Household, 1},
                              {PayerKind::ParkingRegistration, dj, PayerType::Parking, 1}};
        const QList<FeeItemTax> taxes = feeItemTaxes(db(), S("32"));
        QList<qint64> collected;
        QStringList used;
        for (const Case& c : cases) {
            FrontDeskState state;
            // Here the rows come from openReceivables and not from addReceivables, so the query,
            // the ticking and the confirmation run on the same stored data.
            state.load(Payer{c.kind, {c.key}, {}, {}}, openReceivables(db(), c.kind, {c.key}));
            // Other tests may have left open rows with the household, so the number of rows is
            // just a lower bound.
            QVERIFY(state.rows().size() >= c.months);
            for (int i = 0; i < c.months; ++i) QVERIFY(state.tick(i).ok);
            CollectionRequest r;
            r.road = ConfirmRoad::OnChosenSheet;
            r.ticked = state.tickedIds();
            r.lines = desklines::confirmLinesAtDesk(state, taxes);
            r.collectionDate = r.issueDate = QDate::currentDate();
            r.paymentMethod = S("现金");
            r.issuer = r.collector = r.userName = S("管理员");
            r.deptNo = S("0101");
            r.payer.type = c.type;
            // The key goes into the one field that belongs to the payer's kind; the others stay
            // empty or 0, so the receipt is not linked to a second payer.
            r.payer.contractNo = c.kind == PayerKind::Contract ? c.key : QString();
            r.payer.householdId = c.kind == PayerKind::Household ? c.key.toLongLong() : 0;
            r.payer.parkingId = c.kind == PayerKind::ParkingRegistration ? c.key.toLongLong() : 0;
            r.sheet = firstBlankSheet();
            const ConfirmOutcome o = confirmCollection(db(), r);
            QVERIFY2(o.ok, qPrintable(o.message));
            // A tax of 0 would mean that the rate from the settings did not reach the line.
            QVERIFY(!r.lines.first().税额.isZero());
            collected << o.collected;
            used << r.sheet.number;
            // state still holds the rows as they were loaded before the confirmation, so the fresh
            // query must be shorter by exactly the ticked ones.
            QCOMPARE(openReceivables(db(), c.kind, {c.key}).size(), state.rows().size() - c.months);
        }
        CollectionRequest other;
        other.road = ConfirmRoad::OnChosenSheet;
        other.otherItems = true;
        other.collectionDate = other.issueDate = QDate::currentDate();
        other.paymentMethod = S("现金");
        other.deptNo = S("0101");
        other.payer.type = PayerType::Merchant;
        other.payer.contractNo = S("HT32-0001");
        other.sheet = firstBlankSheet();
        other.lines << handLine("押金", "05", "1", "2000", "0");
        QVERIFY(confirmCollection(db(), other).ok);
        used << other.sheet.number;

        // Three daily receipts and one for other items take four sheets. The set drops duplicates,
        // so a sheet handed out twice would leave fewer than four numbers.
        QCOMPARE(QSet<QString>(used.cbegin(), used.cend()).size(), 4);
        // Follows each receivable to its sheet through book and number together. A count of 1
        // rules out both a missing sheet and a second one that matches.
        for (qint64 id : collected)
            QCOMPARE(db().scalar(S("SELECT COUNT(*) FROM WYZJ w JOIN 票据 s ON s.入库单编号 = w.票据入库单编号 AND s.票据编号 = w.发票号码 "
                                   "WHERE w.ZJ_ID = ?"),
                                 {id})
                         .toInt(),
                     1);
    }
};

// Runs without a GUI application, which is enough as long as no test creates a widget.
QTEST_GUILESS_MAIN(TestConfirmation)
#include "tst_confirmation.moc"
