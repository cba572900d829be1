// Deposits on a real database: collected on a chosen sheet, without a receipt, or
// booked from a print window's hand-back; refunded through a payment claim, refused
// in a closed period and when pressed twice; converted into rent, all or nothing.
// Two users refunding the same deposits at once give one claim and one refund.
#include <QtTest>

#include "collection/depositbooking.h"
#include "collection/deposits.h"
#include "common/db.h"
#include "support/savers.h"
#include "support/testdb.h"

namespace deposits = collection::deposits;
using namespace deposits;

namespace {

QString S(const char* s)
{
    return QString::fromUtf8(s);
}

const QString kContract = QStringLiteral("HT32-0103");

Operator cashier()
{
    return Operator{S("admin"), S("管理员"), S("0101"), S("01")};
}

qint64 receivable(const char* item, const QString& month, const char* amount, bool collected = false, const QString& contract = kContract)
{
    Db& db = Db::shared();
    return db.insert(S("INSERT INTO WYZJ (ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_JE, 合同编号, ZJ_SKRQ) VALUES (?, ?, ?, ?, ?, ?)"),
                     {S(item), month, month, S(amount), contract,
                      collected ? QVariant(QDateTime(QDate(2024, 1, 5), QTime(0, 0))) : QVariant(QMetaType(QMetaType::QDateTime))},
                     S("ZJ_ID"));
}

// A free sheet of the demo receipt book.
Sheet freeSheet()
{
    const QList<FreeSheet> free = freeSheets(Db::shared(), S("RK0001"));
    return free.isEmpty() ? Sheet{} : Sheet{S("RK0001"), free.first().number, free.first().id};
}

ReceiptBooking lines(const QList<qint64>& ids)
{
    ReceiptBooking b;
    ReceiptLines l;
    for (qint64 id : ids) {
        QSqlQuery q =
            Db::shared().exec(S("SELECT w.ZJ_JE, w.ZJ_CNY, f.XM, f.对应科目, w.ZJ_LX FROM WYZJ w JOIN SetupSFXM f ON f.DH = w.ZJ_LX "
                                "WHERE w.ZJ_ID = ?"),
                              {id});
        q.next();
        SourceRow r{id,
                    q.value(2).toString() + S("  "),
                    q.value(1).toString(),
                    Decimal::fromVariant(q.value(0)),
                    q.value(3).toString(),
                    q.value(4).toString(),
                    QString(),
                    QString()};
        l.apply(r, true, ReceiptKind::Receipt, true);
        b.total += r.amount;
    }
    b.lines = l.lines();
    b.issuer = b.collector = S("管理员");
    b.payer = S("蓝湾服饰贸易有限公司");
    return b;
}

int count(const char* sql, const QVariantList& binds = {})
{
    return Db::shared().scalar(S(sql), binds).toInt();
}

QVariant value(const char* sql, const QVariantList& binds = {})
{
    return Db::shared().scalar(S(sql), binds);
}

} // namespace

class TestDeposits : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        // A second deposit item on its own ledger account.
        Db::shared().execute(
            S("INSERT INTO SetupSFXM (DH, XM, 显示名称, 收费类别, 对应科目) VALUES ('07', '装修押金', '装修押金', '押金', '2242')"));
    }
    void cleanupTestCase() { m_db.reset(); }

    // The demo's renewed contract: its predecessor, and the open deposits of both.
    void renewedContractListsDepositsOfTheChain()
    {
        Db& db = Db::shared();
        QCOMPARE(predecessors(db, kContract), QStringList{S("HT32-0003")});
        const qint64 old = receivable("05", S("202301"), "500.00", false, S("HT32-0003"));
        QList<qint64> ids;
        for (const SourceRow& r : openDeposits(db, kContract, predecessors(db, kContract))) ids << r.id;
        QVERIFY(ids.contains(old));
        QCOMPARE(ids.size(), 3); // the new contract's two, the old one's open one
        for (const SourceRow& r : convertibleReceivables(db, kContract)) QCOMPARE(r.itemCode, S("01"));
        db.execute(S("DELETE FROM WYZJ WHERE ZJ_ID = ?"), {old});
    }

    // Two deposits equal in every shown column, one on each contract of the chain,
    // are both listed; a receivable carrying a receipt number is not offered for rent.
    void listsShowEveryDepositAndOnlyOpenReceivables()
    {
        Db& db = Db::shared();
        const qint64 mine = receivable("05", S("202201"), "700.00", true);
        const qint64 old = receivable("05", S("202201"), "700.00", true, S("HT32-0003"));
        QList<qint64> listed;
        for (const StatusRow& r : depositStatus(db, kContract, predecessors(db, kContract), true, true)) listed << r.id;
        QVERIFY(listed.contains(mine) && listed.contains(old));
        const qint64 receipted = receivable("01", S("202212"), "100.00");
        db.execute(S("UPDATE WYZJ SET 发票号码 = '99' WHERE ZJ_ID = ?"), {receipted});
        for (const SourceRow& r : convertibleReceivables(db, kContract)) QVERIFY(r.id != receipted);
        db.execute(S("DELETE FROM WYZJ WHERE ZJ_ID IN (?, ?, ?)"), {mine, old, receipted});
    }

    void collectWithoutPrinting()
    {
        Db& db = Db::shared();
        const qint64 a = receivable("05", S("202501"), "1000.00");
        const qint64 b = receivable("07", S("202501"), "300.00");
        CollectRequest r;
        r.ids = {a, b};
        r.date = QDate(2025, 1, 10);
        r.method = S("现金");
        r.noPrint = true;
        r.kind = ReceiptKind::Receipt;
        r.sheet = freeSheet();
        r.receipt = lines(r.ids);
        r.user = cashier();
        const deposits::Outcome o = collect(db, r, QDate(2025, 1, 11));
        QVERIFY2(o.ok, qPrintable(o.message));
        QCOMPARE(
            count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_ID IN (?, ?) AND 发票号码 = ? AND 票据入库单编号 = 'RK0001' AND 收款人 = '管理员'",
                  {a, b, r.sheet.number}),
            2);
        QCOMPARE(count("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据ID = ? AND 非日常 = 0 AND 单位 IS NULL", {r.sheet.id}), 2);
        QCOMPARE(Decimal::fromVariant(value("SELECT 金额 FROM 票据 WHERE ID = ?", {r.sheet.id})), Decimal(1300));
        QCOMPARE(value("SELECT 无需打印票据 FROM 票据 WHERE ID = ?", {r.sheet.id}).toInt(), 1);

        // A second press on the same deposits writes nothing and says so.
        const Sheet next = freeSheet();
        r.sheet = next;
        const deposits::Outcome again = collect(db, r, QDate(2025, 1, 11));
        QVERIFY(!again.ok);
        QCOMPARE(again.message, depositTakenMessage());
        QVERIFY(value("SELECT 开票日期 FROM 票据 WHERE ID = ?", {next.id}).isNull());
    }

    // The stored lines of a collection on a sheet: two deposits of one item and amount
    // share a line (quantity 2, the months in tick order), the other item has its own;
    // no unit, rate or tax, and every line built from receivables is a daily one.
    void storedLinesOfACollection()
    {
        Db& db = Db::shared();
        const qint64 a1 = receivable("05", S("202507"), "1000.00");
        const qint64 b = receivable("07", S("202507"), "300.00");
        const qint64 a2 = receivable("05", S("202508"), "1000.00");
        CollectRequest r;
        r.ids = {a1, b, a2};
        r.date = QDate(2025, 1, 20);
        r.method = S("现金");
        r.noPrint = true;
        r.kind = ReceiptKind::Receipt;
        r.sheet = freeSheet();
        r.receipt = lines(r.ids);
        r.user = cashier();
        const deposits::Outcome o = collect(db, r, QDate(2025, 1, 20));
        QVERIFY2(o.ok, qPrintable(o.message));
        QSqlQuery q = db.exec(S("SELECT 项目, 摘要, 单位, 数量, 单价, 金额, 税率, 税额, 不含税单价, 不含税金额, 科目代号, 应税科目, "
                                "收费项目代号, 非日常 FROM 票据开票数据 WHERE 票据ID = ? ORDER BY ID"),
                              {r.sheet.id});
        QStringList stored;
        while (q.next()) {
            QStringList row;
            for (int c = 0; c < 14; ++c) {
                const QVariant v = q.value(c);
                row << (v.isNull() ? S("NULL") : (c >= 3 && c <= 9) ? Decimal::fromVariant(v).toPlainString() : v.toString());
            }
            stored << row.join(QLatin1Char('|'));
        }
        QCOMPARE(stored, (QStringList{S("押金  |202507,202508|NULL|2|1000|2000|NULL|NULL|NULL|NULL|2241|NULL|05|0"),
                                      S("装修押金  |202507|NULL|1|300|300|NULL|NULL|NULL|NULL|2242|NULL|07|0")}));
    }

    // "不记录票据信息": collected, and no book or sheet number reaches the receivables
    // even when a sheet is still chosen from an earlier receipt kind: both are empty
    // text, not NULL.
    void collectWithoutReceipt()
    {
        Db& db = Db::shared();
        const qint64 a = receivable("05", S("202502"), "1000.00");
        CollectRequest r;
        r.ids = {a};
        r.date = QDate(2025, 2, 10);
        r.method = S("现金");
        r.noPrint = true;
        r.kind = ReceiptKind::NoRecord;
        r.sheet = freeSheet();
        r.receipt = lines(r.ids);
        r.user = cashier();
        QVERIFY(collect(db, r, QDate(2025, 2, 10)).ok);
        QCOMPARE(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_ID = ? AND ZJ_SKRQ IS NOT NULL AND 发票号码 = '' "
                       "AND 票据入库单编号 = '' AND updatedate IS NOT NULL",
                       {a}),
                 1);
        QVERIFY(value("SELECT 开票日期 FROM 票据 WHERE ID = ?", {r.sheet.id}).isNull());
        QCOMPARE(count("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据ID = ?", {r.sheet.id}), 0);
    }

    // A cashier who is not among the department's staff has no issuer and no
    // collector chosen, and a contract may have no counterparty: the sheet keeps
    // the empty texts as they are, not as missing values.
    void emptyNamesAreStoredAsEmptyText()
    {
        Db& db = Db::shared();
        const qint64 a = receivable("05", S("202504"), "400.00");
        CollectRequest r;
        r.ids = {a};
        r.date = QDate(2025, 4, 10);
        r.method = S("现金");
        r.noPrint = true;
        r.kind = ReceiptKind::Receipt;
        r.sheet = freeSheet();
        r.receipt = lines(r.ids);
        r.receipt.issuer.clear();
        r.receipt.collector.clear();
        r.receipt.payer.clear();
        r.user = cashier();
        const deposits::Outcome o = collect(db, r, QDate(2025, 4, 10));
        QVERIFY2(o.ok, qPrintable(o.message));
        QCOMPARE(count("SELECT COUNT(*) FROM 票据 WHERE ID = ? AND 开票人 = '' AND 收款人 = '' AND 付款人 = '' AND 收款方式 = '现金'",
                       {r.sheet.id}),
                 1);
    }

    // Only books of a type marked as not fixed-amount are offered; a type that says
    // nothing either way is left out, as the other receipt lists do.
    void booksOfAnUnmarkedTypeAreNotOffered()
    {
        Db& db = Db::shared();
        auto offered = [&db] {
            for (const BookEntry& b : receiptBooks(db, S("0101"), ReceiptKind::Receipt))
                if (b.book == S("RK0001")) return true;
            return false;
        };
        QVERIFY(offered());
        db.execute(S("UPDATE 票据类型 SET 定额 = NULL WHERE 票据类型代号 = 'SJ'"));
        const bool unmarked = offered();
        db.execute(S("UPDATE 票据类型 SET 定额 = 0 WHERE 票据类型代号 = 'SJ'"));
        QVERIFY(!unmarked);
    }

    // Printed: the collection writes nothing; the deposits are collected with the
    // receipt the print window hands back, at the collection's date, the receipt
    // dated the day of the hand-back. A print that hands nothing back leaves them open.
    void printedDepositIsCollectedOnlyWithItsReceipt()
    {
        Db& db = Db::shared();
        const qint64 a = receivable("05", S("202503"), "600.00");
        CollectRequest r;
        r.ids = {a};
        r.date = QDate(2025, 3, 10);
        r.method = S("现金");
        r.kind = ReceiptKind::TaxInvoice;
        r.receipt = lines(r.ids);
        r.user = cashier();
        QVERIFY(collect(db, r, QDate(2025, 3, 10)).ok);
        QCOMPARE(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_ID = ? AND ZJ_SKRQ IS NULL AND 收款方式 IS NULL AND 收款人 IS NULL", {a}), 1);

        HandBackRequest h;
        h.ids = {a};
        h.collectedOn = r.date;
        h.method = S("现金");
        h.sheet = freeSheet();
        h.receipt = r.receipt;
        h.user = cashier();
        const QDate later(2025, 3, 12);
        const deposits::Outcome o = bookHandBack(db, h, later);
        QVERIFY2(o.ok, qPrintable(o.message));
        QCOMPARE(value("SELECT 发票号码 FROM WYZJ WHERE ZJ_ID = ?", {a}).toString(), h.sheet.number);
        QCOMPARE(toDate(value("SELECT ZJ_SKRQ FROM WYZJ WHERE ZJ_ID = ?", {a})), r.date);
        QCOMPARE(value("SELECT 收款方式 FROM WYZJ WHERE ZJ_ID = ?", {a}).toString(), S("现金"));
        QCOMPARE(toDate(value("SELECT 开票日期 FROM 票据 WHERE ID = ?", {h.sheet.id})), later);
        QCOMPARE(toDate(value("SELECT 收款日期 FROM 票据 WHERE ID = ?", {h.sheet.id})), later);
        QCOMPARE(count("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据ID = ?", {h.sheet.id}), 1);

        // Handed back again: the deposit is collected already, the other sheet stays free.
        h.sheet = freeSheet();
        const deposits::Outcome again = bookHandBack(db, h, later);
        QVERIFY(!again.ok);
        QCOMPARE(again.message, depositTakenMessage());
        QVERIFY(value("SELECT 开票日期 FROM 票据 WHERE ID = ?", {h.sheet.id}).isNull());
    }

    void refundThroughClaim()
    {
        Db& db = Db::shared();
        const qint64 a1 = receivable("05", S("202401"), "1000.00", true);
        const qint64 b = receivable("07", S("202401"), "300.00", true);
        const qint64 a2 = receivable("05", S("202402"), "1000.00", true);
        const int claimsBefore = count("SELECT COUNT(*) FROM 报销单表");
        const deposits::Outcome o = refund(db, RefundRequest{{a1, b, a2}, QDate(2025, 4, 2), cashier()}, QDate(2025, 4, 3));
        QVERIFY2(o.ok, qPrintable(o.message));
        QCOMPARE(o.message, S("退款成功！"));
        QVERIFY(o.claim.number.text.startsWith(S("0101-")));
        QVERIFY(o.claim.voucher.text.startsWith(S("TK-2025")));
        QSqlQuery q = db.exec(S("SELECT 科目代号, 摘要, 金额 FROM 报销单明细 WHERE 报销单ID = ? ORDER BY ID"), {o.claim.id});
        QStringList got;
        while (q.next())
            got << q.value(0).toString() + S("|") + q.value(1).toString() + S("|") + Decimal::fromVariant(q.value(2)).toString(2);
        QCOMPARE(got, (QStringList{S("2241|202401,202402 押金|2000.00"), S("2242|202401 装修押金|300.00")}));
        QCOMPARE(count("SELECT COUNT(*) FROM 报销附件 a JOIN 报销单明细 l ON l.ID = a.报销单明细ID WHERE l.报销单ID = ? AND a.附件数量 = 1",
                       {o.claim.id}),
                 2);
        QCOMPARE(value("SELECT 报销费用类别 FROM 报销单表 WHERE 报销单ID = ?", {o.claim.id}).toString(), S("租赁押金"));
        QCOMPARE(toDate(value("SELECT 报销日期 FROM 报销单表 WHERE 报销单ID = ?", {o.claim.id})), QDate(2025, 4, 2));
        QCOMPARE(toDate(value("SELECT 审批日期 FROM 报销单表 WHERE 报销单ID = ?", {o.claim.id})), QDate(2025, 4, 3));
        // The operator and the time stand on the claim's lines and attachments, not on the claim itself.
        QCOMPARE(count("SELECT COUNT(*) FROM 报销单表 WHERE 报销单ID = ? AND CzyDH IS NULL AND updatedate IS NULL", {o.claim.id}), 1);
        QCOMPARE(count("SELECT COUNT(*) FROM 报销单明细 WHERE 报销单ID = ? AND CzyDH IS NOT NULL AND updatedate IS NOT NULL", {o.claim.id}),
                 2);
        QCOMPARE(count("SELECT COUNT(*) FROM WYZJ WHERE ZJ_ID IN (?, ?, ?) AND 退款凭证编号 = ? AND 退款说明 = '退押金'",
                       {a1, b, a2, o.claim.voucher.text}),
                 3);
        QCOMPARE(toDate(value("SELECT ZJ_TKRQ FROM WYZJ WHERE ZJ_ID = ?", {a1})), QDate(2025, 4, 2));

        // A second press refunds nothing and writes no second claim.
        const deposits::Outcome again = refund(db, RefundRequest{{a1, b, a2}, QDate(2025, 4, 2), cashier()}, QDate(2025, 4, 3));
        QVERIFY(!again.ok);
        QCOMPARE(again.message, alreadyRefundedMessage());
        QCOMPARE(count("SELECT COUNT(*) FROM 报销单表"), claimsBefore + 1);
    }

    // Every claim line of a refund carries its attachment sheet, also for an item
    // whose name is empty: the voucher print counts the sheets from these rows.
    void refundOfAnUnnamedItemStillCountsItsSheet()
    {
        Db& db = Db::shared();
        db.execute(S("INSERT INTO SetupSFXM (DH, XM, 显示名称, 收费类别, 对应科目) VALUES ('08', '', '', '押金', '2243')"));
        const qint64 named = receivable("05", S("202405"), "400.00", true);
        const qint64 unnamed = receivable("08", S("202405"), "250.00", true);
        const deposits::Outcome o = refund(db, RefundRequest{{named, unnamed}, QDate(2025, 4, 2), cashier()}, QDate(2025, 4, 3));
        QVERIFY2(o.ok, qPrintable(o.message));
        QSqlQuery q = db.exec(S("SELECT a.项目, a.附件类型, a.金额, a.附件数量 FROM 报销附件 a JOIN 报销单明细 l ON l.ID = a.报销单明细ID "
                                "WHERE l.报销单ID = ? ORDER BY l.ID"),
                              {o.claim.id});
        QStringList got;
        while (q.next())
            got << (q.value(0).isNull() ? S("NULL") : q.value(0).toString()) + S("|") + q.value(1).toString() + S("|") +
                       Decimal::fromVariant(q.value(2)).toString(2) + S("|") + q.value(3).toString();
        db.execute(S("DELETE FROM SetupSFXM WHERE DH = '08'"));
        QCOMPARE(got, (QStringList{S("押金|押金 退款|400.00|1"), S("| 退款|250.00|1")}));
    }

    // The claim takes the item's name as the refund list shows it, blanks and all: in the
    // line's summary, the attachment's item and its kind.
    void refundKeepsTheItemNameAsListed()
    {
        Db& db = Db::shared();
        db.execute(S("INSERT INTO SetupSFXM (DH, XM, 显示名称, 收费类别, 对应科目) VALUES ('09', ' 保证金 ', '保证金', '押金', '2244')"));
        const qint64 id = receivable("09", S("202406"), "150.00", true);
        const deposits::Outcome o = refund(db, RefundRequest{{id}, QDate(2025, 4, 2), cashier()}, QDate(2025, 4, 3));
        QVERIFY2(o.ok, qPrintable(o.message));
        QSqlQuery q = db.exec(S("SELECT l.摘要, a.项目, a.附件类型 FROM 报销附件 a JOIN 报销单明细 l ON l.ID = a.报销单明细ID "
                                "WHERE l.报销单ID = ?"),
                              {o.claim.id});
        QVERIFY(q.next());
        const QStringList got{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
        q.finish();
        db.execute(S("DELETE FROM SetupSFXM WHERE DH = '09'"));
        QCOMPARE(got, (QStringList{S("202406  保证金 "), S(" 保证金 "), S(" 保证金  退款")}));
    }

    void refundInClosedPeriodIsRefused()
    {
        Db& db = Db::shared();
        const qint64 a = receivable("05", S("202401"), "1000.00", true);
        db.execute(S("INSERT INTO 封帐 (职能部门代号, 封帐年月, 封帐日期) VALUES ('0101', '202504', ?)"), {QDate(2025, 4, 30)});
        const int claims = count("SELECT COUNT(*) FROM 报销单表");
        const deposits::Outcome o = refund(db, RefundRequest{{a}, QDate(2025, 4, 30), cashier()}, QDate(2025, 5, 1));
        db.execute(S("DELETE FROM 封帐"));
        QVERIFY(!o.ok);
        QCOMPARE(o.message, refundClosedMessage());
        QCOMPARE(count("SELECT COUNT(*) FROM 报销单表"), claims);
        QVERIFY(value("SELECT ZJ_TKRQ FROM WYZJ WHERE ZJ_ID = ?", {a}).isNull());
    }

    // A deposit item without a ledger account and a user without a post class: the
    // claim stores their empty texts as text, as the screen has them.
    void refundStoresEmptyTextsAsText()
    {
        Db& db = Db::shared();
        db.execute(S("INSERT INTO SetupSFXM (DH, XM, 显示名称, 收费类别) VALUES ('09', '其他押金', '其他押金', '押金')"));
        const qint64 d = receivable("09", S("202406"), "80.00", true);
        Operator user = cashier();
        user.postClassNo.clear();
        const deposits::Outcome o = refund(db, RefundRequest{{d}, QDate(2025, 4, 2), user}, QDate(2025, 4, 3));
        db.execute(S("DELETE FROM SetupSFXM WHERE DH = '09'"));
        QVERIFY2(o.ok, qPrintable(o.message));
        QCOMPARE(count("SELECT COUNT(*) FROM 报销单明细 WHERE 报销单ID = ? AND 科目代号 = '' AND 摘要 = '202406 其他押金'", {o.claim.id}), 1);
        QCOMPARE(count("SELECT COUNT(*) FROM 报销单表 WHERE 报销单ID = ? AND 部门类别编号 = '' AND 报销费用类别 = '租赁押金'", {o.claim.id}),
                 1);
    }

    void conversion_data()
    {
        QTest::addColumn<QString>("deposit");
        QTest::addColumn<QString>("rent");
        QTest::addColumn<bool>("usedSheet"); // the chosen sheet was issued meanwhile
        QTest::addColumn<QString>("refusal");
        QTest::newRow("120.00 against 120") << S("120.00") << S("120") << false << QString();
        QTest::newRow("0.01 off") << S("120.00") << S("120.01") << false << totalsDifferMessage();
        QTest::newRow("sheet update fails: all rolled back") << S("120.00") << S("120") << true << S("sheet");
    }
    void conversion()
    {
        QFETCH(QString, deposit);
        QFETCH(QString, rent);
        QFETCH(bool, usedSheet);
        QFETCH(QString, refusal);
        Db& db = Db::shared();
        const qint64 d = receivable("05", S("202401"), deposit.toLatin1().constData(), true);
        const qint64 r = receivable("01", S("202506"), rent.toLatin1().constData());
        ConvertRequest c;
        c.deposits = {d};
        c.receivables = {r};
        c.date = QDate(2025, 6, 5);
        c.method = S("现金");
        c.noPrint = true;
        c.kind = ReceiptKind::Receipt;
        c.sheet = freeSheet();
        c.receipt = lines({r});
        c.user = cashier();
        if (usedSheet) db.execute(S("UPDATE 票据 SET 开票日期 = ? WHERE ID = ?"), {QDateTime(QDate(2025, 6, 1), QTime(0, 0)), c.sheet.id});
        const int claims = count("SELECT COUNT(*) FROM 报销单表");
        const deposits::Outcome o = convert(db, c, QDate(2025, 6, 5));
        if (refusal.isEmpty()) {
            QVERIFY2(o.ok, qPrintable(o.message));
            QCOMPARE(value("SELECT 报销费用类别 FROM 报销单表 WHERE 报销单ID = ?", {o.claim.id}).toString(), S("押金"));
            QCOMPARE(value("SELECT 退款凭证编号 FROM WYZJ WHERE ZJ_ID = ?", {d}).toString(), o.claim.voucher.text);
            QCOMPARE(value("SELECT 发票号码 FROM WYZJ WHERE ZJ_ID = ?", {r}).toString(), c.sheet.number);
            QCOMPARE(Decimal::fromVariant(value("SELECT 金额 FROM 票据 WHERE ID = ?", {c.sheet.id})), Decimal(120));
            QCOMPARE(count("SELECT COUNT(*) FROM 报销单表"), claims + 1);
            return;
        }
        QVERIFY(!o.ok);
        QCOMPARE(o.message, usedSheet ? sheetTakenMessage(c.sheet.number) : refusal);
        QCOMPARE(count("SELECT COUNT(*) FROM 报销单表"), claims);
        QVERIFY(value("SELECT ZJ_TKRQ FROM WYZJ WHERE ZJ_ID = ?", {d}).isNull());
        QVERIFY(value("SELECT ZJ_SKRQ FROM WYZJ WHERE ZJ_ID = ?", {r}).isNull());
        QCOMPARE(count("SELECT COUNT(*) FROM 票据开票数据 WHERE 票据ID = ?", {c.sheet.id}), 0);
        if (usedSheet) db.execute(S("UPDATE 票据 SET 开票日期 = NULL WHERE ID = ?"), {c.sheet.id});
    }

    // Two users refunding the same deposits at once: one claim, one refund.
    void refundsAtOnceGiveOneClaim()
    {
        const qint64 a = receivable("05", S("202403"), "1000.00", true);
        const qint64 b = receivable("07", S("202403"), "300.00", true);
        const int claims = count("SELECT COUNT(*) FROM 报销单表");
        const QStringList cmd{S("refund"), QString::number(a), QString::number(b)};
        SaverRun run({cmd, cmd});
        QVERIFY2(run.go(60000), qPrintable(run.diagnostics()));
        QVERIFY2(run.linesStarting(S("error")).isEmpty(), qPrintable(run.allLines().join(QLatin1Char('\n'))));
        QCOMPARE(run.linesStarting(S("ok")).size(), 1);
        QCOMPARE(run.linesStarting(S("refused")).size(), 1);
        QCOMPARE(count("SELECT COUNT(*) FROM 报销单表"), claims + 1);
        QCOMPARE(count("SELECT COUNT(DISTINCT 退款凭证编号) FROM WYZJ WHERE ZJ_ID IN (?, ?)", {a, b}), 1);
    }
};

QTEST_GUILESS_MAIN(TestDeposits)
#include "tst_deposits.moc"
