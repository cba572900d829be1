// Income vouchers on a real database: what a draft gathers (every kind of receipt
// event, nothing of other departments or voided receipts, the cut-off day whole),
// reversals, receipts of one number in two books, the save with its marks (a new draft
// then finds nothing, voiding gives the receipts back), a receipt booked after the
// draft, a save failing at its last statement, and two users saving one receipt.
#include <QtTest/QtTest>

#include <QSet>
#include <QSqlQuery>

#include "common/db.h"
#include "common/text.h"
#include "common/session.h"
#include "support/savers.h"
#include "support/testdb.h"
#include "vouchers/incomedraft.h"
#include "vouchers/voucherrecords.h"

using namespace vouchers;

namespace {

const QDate kDay(2026, 3, 15);

// One receipt sheet of a department; the fields a test sets.
struct Sheet {
    QString book = QStringLiteral("B1");
    QString number;
    QString dept;
    QDateTime issued = QDateTime(kDay.addDays(-5), QTime(9, 0));
    QDateTime collected;
    QDateTime refunded;
    QDateTime exchanged;
    QDateTime voided;
    QString method = S("现金");
    QString payer = S("王五");
    int amount = 106;
    int tax = 6;
    bool preIssued = false;
    QString collectionVoucher, taxVoucher, exchangeVoucher;
    QString replacedBook, replacedNumber;
};

QVariant orNull(const QDateTime& t)
{
    return t.isValid() ? dateTimeParam(t) : QVariant();
}

qint64 addSheet(Db& db, const Sheet& s)
{
    const qint64 id = db.insert(
        S("INSERT INTO 票据 (入库单编号, 票据编号, 开票部门编号, 开票日期, 收款日期, 退票日期, 内换日期, 作废日期, 收款方式, 金额, 税额, 预开, "
          "付款人, 地址, 收款凭证编号, 税额凭证编号, 内换凭证编号, 被换票入库单编号, 被换票票据编号) "
          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {s.book, s.number, s.dept, orNull(s.issued), orNull(s.collected), orNull(s.refunded), orNull(s.exchanged), orNull(s.voided), s.method,
         s.amount, s.tax, s.preIssued ? 1 : 0, s.payer, S("地址"), textOrNull(s.collectionVoucher), textOrNull(s.taxVoucher),
         textOrNull(s.exchangeVoucher), textOrNull(s.replacedBook), textOrNull(s.replacedNumber)});
    // One daily line of the management fee, its receivable collected on the sheet.
    db.execute(S("INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 项目, 金额, 税额, 科目代号, 收费项目代号, 应税科目, 非日常) "
                 "VALUES (?, ?, ?, '物业管理费', ?, ?, '510102', '02', '222101', 0)"),
               {id, s.book, s.number, s.amount, s.tax});
    db.execute(S("INSERT INTO WYZJ (ZJ_LX, ZJ_CNY, ZJ_JE, 收入, 票据入库单编号, 发票号码) VALUES ('02', '202603', ?, ?, ?, ?)"),
               {s.amount, s.amount - s.tax, s.book, s.number});
    return id;
}

// A receipt of the department paid in cash the day before kDay.
Sheet paidYesterday(const QString& dept, const QString& number = {})
{
    Sheet s;
    s.dept = dept;
    s.number = number;
    s.collected = QDateTime(kDay.addDays(-1), QTime(9, 0));
    return s;
}

IncomeDraftInput cash(const QString& dept, const QDate& day = kDay)
{
    IncomeDraftInput in;
    in.dept = dept;
    in.cutOff = day;
    in.methodText = S("现金");
    in.methods = {S("现金")};
    return in;
}

QSet<qint64> gathered(const IncomeSources& s)
{
    QSet<qint64> ids;
    for (const ReceiptFacts& r : s.receipts) ids.insert(r.id);
    return ids;
}

QStringList lineTexts(const VoucherPages& p)
{
    QStringList out;
    for (const VoucherLine& l : p.lines()) out << QStringLiteral("%1 %2 %3").arg(l.accountCode, l.summary, amountCell(l.credit));
    return out;
}

QStringList listTexts(const IncomeDraft& d)
{
    QStringList out;
    for (const DraftAttachment& a : d.attachments) out << a.row.book + QLatin1Char(' ') + a.row.number + QLatin1Char(' ') + a.row.amount.toString(2);
    return out;
}

Session accountant(const QString& dept)
{
    Session s;
    s.CurrentDeptNo = dept;
    s.CurrentUserName = S("会计乙");
    return s;
}

QStringList voucherColumns(Db& db, qint64 id)
{
    QSqlQuery q = db.exec(S("SELECT 收款凭证编号, 税额凭证编号, 退票凭证编号, 内换凭证编号 FROM 票据 WHERE ID = ?"), {id});
    q.next();
    QStringList out;
    for (int i = 0; i < 4; ++i) out << nullableText(q.value(i));
    return out;
}

} // namespace

class TestIncomeData : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>();
        Db& db = Db::shared();
        db.execute(S("INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('510102', '物业管理费收入'), ('222101', '销项税额'), "
                     "('6001', '租金收入'), ('2241', '其他应付款')"));
        db.execute(S("INSERT INTO 收款年月性质对应科目设置 (收费项目代号, 收费项目名称, 性质, 对应科目代号) "
                     "VALUES ('02', '物业管理费', '收当年', '510102')"));
        db.execute(S("INSERT INTO SetupSFXM (DH, XM) VALUES ('01', '租金')"));
        db.execute(S("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额, 类别) VALUES ('PT', '收款收据', 0, '收据'), ('DE', '定额发票', 1, '发票')"));
        for (const char* book : {"B1", "B2"})
            db.execute(S("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES (?, 'PT')"), {S(book)});
        db.execute(S("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('D1', 'DE')"));
    }
    void cleanupTestCase() { m_db.reset(); }

    // Each kind of event once, on books, on a layout without books and in a
    // fixed-value book; a collection late on the cut-off day counts.
    void draftGathersEveryKindOfEvent()
    {
        Db& db = Db::shared();
        const QString dept = QStringLiteral("A1");
        db.execute(S("INSERT INTO 票据自定义格式 (部门编号, 格式名称, 编号字, 票据管理) VALUES (?, '自定义收据A1', 'ZA1', 0)"), {dept});
        const QDateTime before(kDay.addDays(-40), QTime(9, 0));
        QSet<qint64> want;
        auto add = [&](Sheet s, bool taken) {
            s.dept = s.dept.isEmpty() ? dept : s.dept;
            const qint64 id = addSheet(db, s);
            if (taken) want.insert(id);
            return id;
        };
        Sheet s;
        s.number = QStringLiteral("100001");
        s.collected = QDateTime(kDay, QTime(23, 30));
        const qint64 collected = add(s, true);
        s = Sheet{};
        s.number = QStringLiteral("100002");
        s.preIssued = true;
        s.method = S("刷卡"); // its tax is taken whatever its method
        const qint64 preIssued = add(s, true);
        s = Sheet{};
        s.number = QStringLiteral("100003");
        s.issued = s.collected = before;
        s.collectionVoucher = s.taxVoucher = QStringLiteral("I202601000001");
        s.refunded = QDateTime(kDay, QTime(8, 0));
        add(s, true);
        s.number = QStringLiteral("100004");
        s.refunded = QDateTime();
        s.exchanged = QDateTime(kDay.addDays(-1), QTime(8, 0));
        add(s, true);
        for (const char* n : {"000001", "000002"}) {
            s = Sheet{};
            s.book = QStringLiteral("ZA1");
            s.number = S(n);
            s.collected = before;
            if (s.number == QLatin1String("000002")) {
                s.collectionVoucher = s.taxVoucher = QStringLiteral("I202601000001");
                s.refunded = QDateTime(kDay, QTime());
            }
            add(s, true);
        }
        for (const char* n : {"000101", "000105"}) {
            s = Sheet{};
            s.book = QStringLiteral("D1");
            s.number = S(n);
            s.amount = 10;
            s.tax = 0;
            s.collected = QDateTime(kDay, QTime(10, 0));
            add(s, true);
        }
        // Not taken: issued and paid after the day, another department, voided, a card
        // collection whose tax is booked, everything booked.
        s = Sheet{};
        s.number = QStringLiteral("100005");
        s.issued = s.collected = QDateTime(kDay.addDays(1), QTime(0, 0));
        add(s, false);
        s.number = QStringLiteral("100006");
        s.issued = s.collected = before;
        s.dept = QStringLiteral("A2");
        add(s, false);
        s.dept.clear();
        s.number = QStringLiteral("100007");
        s.voided = before;
        add(s, false);
        s.voided = QDateTime();
        s.number = QStringLiteral("100008");
        s.method = S("刷卡");
        s.taxVoucher = QStringLiteral("I202601000001");
        add(s, false);
        s.number = QStringLiteral("100009");
        s.method = S("现金");
        s.collectionVoucher = QStringLiteral("I202601000001");
        add(s, false);

        const qint64 before0 = db.statementCount();
        const IncomeSources src = readIncomeSources(db, cash(dept));
        // Whatever the number of receipts; PostgreSQL's receipts' read sets its plan mode
        // before it and resets it after.
        QCOMPARE(db.statementCount() - before0, qint64(db.dialect().isPostgres() ? 5 : 3));
        QCOMPARE(gathered(src), want);

        const IncomeDraft d = draftIncome(db, cash(dept));
        QCOMPARE(listTexts(d), (QStringList{S("B1 100001 106.00"), S("B1 100002(预开) 6.00"), S("B1 100003(退票) 100.00"),
                                            S("B1 100004(换票) -106.00"), S("ZA1 000001 106.00"), S("ZA1 000002(退票) 100.00"),
                                            S("D1 000101-000105 20.00")}));
        QCOMPARE(d.count, 6 + 5);
        QCOMPARE(d.attachments.first().sheets, QList<qint64>{collected});
        QCOMPARE(d.attachments.at(1).sheets, QList<qint64>{preIssued});
        // An empty method set finds nothing.
        IncomeDraftInput none = cash(dept);
        none.methods.clear();
        QVERIFY(draftIncome(db, none).attachments.isEmpty());
    }

    // A receipt of a book whose receipt type is not among the types counts on the
    // voucher like any other, so it is listed and the save books it.
    void receiptOfABookOfAnUnknownTypeIsListed()
    {
        Db& db = Db::shared();
        const QString dept = QStringLiteral("A8");
        db.execute(S("INSERT INTO 票据入库单 (入库单编号, 票据类型编号) VALUES ('X1', 'ZZ')"));
        Sheet s = paidYesterday(dept, QStringLiteral("400001"));
        s.book = QStringLiteral("X1");
        const qint64 id = addSheet(db, s);
        const IncomeDraft d = draftIncome(db, cash(dept));
        QCOMPARE(lineTexts(d.pages), (QStringList{S("222101 增值税额 6.00"), S("510102 收当年物业管理费 100.00")}));
        QCOMPARE(listTexts(d), QStringList{S("X1 400001 106.00")});
        QCOMPARE(d.count, 1);
        const SavedVoucher saved = saveIncome(db, d, accountant(dept), kDay);
        QCOMPARE(voucherColumns(db, id), (QStringList{saved.number.text, saved.number.text, QString(), QString()}));
        QVERIFY(draftIncome(db, cash(dept)).isEmpty());
    }

    // Collected and refunded before the cut-off, neither booked: one list row, income
    // and reversal cancel, VAT too. A refund of three lines is reversed once, line by line.
    void reversalsCountEachReceiptOnce()
    {
        Db& db = Db::shared();
        const QString dept = QStringLiteral("A3");
        Sheet s;
        s.dept = dept;
        s.number = QStringLiteral("300001");
        s.collected = QDateTime(kDay.addDays(-2), QTime(9, 0));
        s.refunded = QDateTime(kDay.addDays(-1), QTime(9, 0));
        addSheet(db, s);
        IncomeDraft d = draftIncome(db, cash(dept));
        QCOMPARE(listTexts(d), QStringList{S("B1 300001(退票) 106.00")});
        QCOMPARE(lineTexts(d.pages), (QStringList{S("510102 收当年物业管理费 100.00"), S("510102 物业管理费 -100.00")}));
        QCOMPARE(d.pages.credit(), Decimal());

        s.number = QStringLiteral("300002");
        s.collected = QDateTime(kDay.addDays(-40), QTime(9, 0));
        s.collectionVoucher = s.taxVoucher = QStringLiteral("I202601000001");
        const qint64 three = addSheet(db, s);
        db.execute(S("DELETE FROM 票据开票数据 WHERE 票据ID = ?"), {three});
        for (const auto& [text, amount, tax, account] :
             {std::tuple{"租金", 530, 30, "6001"}, std::tuple{"租金", 318, 18, "6001"}, std::tuple{"押金", 212, 12, "2241"}})
            db.execute(S("INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 项目, 金额, 税额, 科目代号, 非日常) VALUES (?, 'B1', '300002', ?, ?, ?, ?, 1)"),
                       {three, S(text), amount, tax, S(account)});
        d = draftIncome(db, cash(dept));
        QCOMPARE(lineTexts(d.pages), (QStringList{S("2241 押金 -200.00"), S("510102 收当年物业管理费 100.00"), S("510102 物业管理费 -100.00"),
                                                  S("6001 租金 -800.00")}));
    }

    // A receipt's daily receivables count once, however many of its daily lines are of a
    // fee item with natures; a collected receipt of no amount counts them too; one whose
    // daily lines are all of a fee item without natures stops the draft, which names it.
    void dailyReceivablesCountOncePerReceipt()
    {
        Db& db = Db::shared();
        const QString dept = QStringLiteral("A9");
        Sheet s = paidYesterday(dept, QStringLiteral("900001"));
        const qint64 twoLines = addSheet(db, s);
        db.execute(S("INSERT INTO 票据开票数据 (票据ID, 入库单编号, 票据编号, 项目, 金额, 税额, 科目代号, 收费项目代号, 应税科目, 非日常) "
                     "VALUES (?, 'B1', '900001', '物业管理费', 0, 0, '510102', '02', '222101', 0)"),
                   {twoLines});
        s.number = QStringLiteral("900002");
        s.amount = s.tax = 0;
        addSheet(db, s);
        s.number = QStringLiteral("900003");
        s.amount = 53;
        s.tax = 3;
        const qint64 otherItem = addSheet(db, s);
        db.execute(S("UPDATE 票据开票数据 SET 收费项目代号 = '09' WHERE 票据ID = ?"), {otherItem});
        // 900004, paid by cheque, is not gathered though its number lies between gathered
        // ones; 90006 is gathered, a number of another length.
        s.amount = 106;
        s.tax = 6;
        s.number = QStringLiteral("900004");
        s.method = S("支票");
        addSheet(db, s);
        s.method = S("现金");
        s.number = QStringLiteral("900005");
        addSheet(db, s);
        s.number = QStringLiteral("90006");
        addSheet(db, s);
        db.execute(S("UPDATE WYZJ SET ZJ_JE = 40, 收入 = 0 WHERE 票据入库单编号 = 'B1' AND 发票号码 = '900002'"));
        IncomeDraft d = draftIncome(db, cash(dept));
        QVERIFY(d.isEmpty());
        QVERIFY2(d.refusal.contains(S("收费项目 09 物业管理费 没有对应科目，金额 50.00")), qPrintable(d.refusal));
        // Its line of the management fee: receivables of 100 (900001, once), 40 (900002:
        // no 收入, so its ZJ_JE), 50 (900003), 100 (900005) and 100 (90006); not 100
        // (900004). The lines give the VAT and nothing else.
        db.execute(S("UPDATE 票据开票数据 SET 收费项目代号 = '02' WHERE 票据ID = ?"), {otherItem});
        d = draftIncome(db, cash(dept));
        QVERIFY(d.refusal.isEmpty());
        QCOMPARE(lineTexts(d.pages), (QStringList{S("222101 增值税额 21.00"), S("510102 收当年物业管理费 390.00")}));
    }

    // A draft that cannot book what a receipt collected is refused, naming what lacks an
    // account, and neither drafts nor saves anything: a daily line of a fee item without
    // natures, a receivable of a month whose nature has no account, a line on an account
    // the chart lacks. Mapped and charted, the receipt's amount is the voucher's.
    void unbookableReceiptRefusesTheDraft_data()
    {
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("item");    // the daily line's and its receivable's fee item
        QTest::addColumn<QString>("month");   // the receivable's charge month
        QTest::addColumn<QString>("account"); // the line's account; a line of another account is no daily one
        QTest::addColumn<QString>("refusal"); // empty: drafted
        QTest::newRow("booked whole") << "C1" << "02" << "202603" << "510102" << "";
        QTest::newRow("fee item without natures") << "C2" << "01" << "202603" << "510102" << "收费项目 01 租金 没有对应科目，金额 100.00";
        QTest::newRow("nature without account") << "C3" << "02" << "202512" << "510102"
                                                << "收费项目 02 物业管理费 没有收历年的对应科目，金额 100.00";
        QTest::newRow("account not in the chart") << "C4" << "02" << "202603" << "7777"
                                                  << "物业管理费 的科目 7777 不在财务科目中，金额 100.00";
    }
    void unbookableReceiptRefusesTheDraft()
    {
        QFETCH(QString, dept);
        QFETCH(QString, item);
        QFETCH(QString, month);
        QFETCH(QString, account);
        QFETCH(QString, refusal);
        Db& db = Db::shared();
        const QString number = QStringLiteral("11000") + dept.mid(1);
        const qint64 id = addSheet(db, paidYesterday(dept, number));
        db.execute(S("UPDATE 票据开票数据 SET 收费项目代号 = ?, 科目代号 = ?, 非日常 = ? WHERE 票据ID = ?"),
                   {item, account, account == QLatin1String("510102") ? 0 : 1, id});
        db.execute(S("UPDATE WYZJ SET ZJ_LX = ?, ZJ_CNY = ? WHERE 票据入库单编号 = 'B1' AND 发票号码 = ?"), {item, month, number});
        const IncomeDraft d = draftIncome(db, cash(dept));
        if (refusal.isEmpty()) {
            QVERIFY(d.refusal.isEmpty());
            QCOMPARE(lineTexts(d.pages), (QStringList{S("222101 增值税额 6.00"), S("510102 收当年物业管理费 100.00")}));
            QCOMPARE(d.pages.credit(), attachmentTotals({d.attachments.first().row}).amount);
            return;
        }
        QVERIFY2(d.refusal.contains(refusal), qPrintable(d.refusal));
        QVERIFY(d.isEmpty());
        QVERIFY(d.attachments.isEmpty());
        try {
            saveIncome(db, d, accountant(dept), kDay);
            QFAIL("saved a draft it could not book");
        } catch (const DbError& e) {
            QVERIFY(e.isRefusal());
            QCOMPARE(e.text(), d.refusal);
        }
        QCOMPARE(voucherColumns(db, id), (QStringList{QString(), QString(), QString(), QString()}));
    }

    // Receipt 200001 of book B1 was exchanged this month with everything booked; its
    // replacement is listed at zero and not gathered. Receipt 200001 of book B2 is another
    // receipt: its replacement counts as any receipt.
    void replacedReceiptIsMatchedByBookAndNumber()
    {
        Db& db = Db::shared();
        const QString dept = QStringLiteral("A4");
        Sheet x;
        x.dept = dept;
        x.number = QStringLiteral("200001");
        x.issued = x.collected = QDateTime(kDay.addMonths(-1), QTime(9, 0));
        x.exchanged = QDateTime(kDay.addDays(-3), QTime(9, 0));
        x.collectionVoucher = x.taxVoucher = x.exchangeVoucher = QStringLiteral("I202603000001");
        addSheet(db, x);
        Sheet y = x;
        y.book = QStringLiteral("B2");
        y.exchanged = QDateTime();
        y.exchangeVoucher.clear();
        addSheet(db, y);
        Sheet r = paidYesterday(dept, QStringLiteral("300001"));
        r.book = QStringLiteral("B2");
        r.replacedBook = QStringLiteral("B1");
        r.replacedNumber = QStringLiteral("200001");
        const qint64 replacement = addSheet(db, r);
        r.number = QStringLiteral("300002");
        r.replacedBook = QStringLiteral("B2");
        const qint64 other = addSheet(db, r);

        QVERIFY(内换已记账判断(db, QStringLiteral("B1"), QStringLiteral("200001"), kDay));
        QVERIFY(!内换已记账判断(db, QStringLiteral("B2"), QStringLiteral("200001"), kDay));
        const IncomeSources src = readIncomeSources(db, cash(dept));
        QCOMPARE(gathered(src), QSet<qint64>{other});
        const IncomeDraft d = draftIncome(db, cash(dept));
        QCOMPARE(listTexts(d), (QStringList{S("B2 300002 106.00"), S("B2 300001 0.00")}));
        QCOMPARE(d.count, 1);
        QCOMPARE(d.attachments.last().sheets, QList<qint64>{replacement});
        QCOMPARE(lineTexts(d.pages), (QStringList{S("222101 增值税额 6.00"), S("510102 收当年物业管理费 100.00")}));
    }

    // The save books exactly the gathered sheets (a book row by its sheets, not by the
    // numbers of its range); a new draft finds nothing; voiding gives them back.
    void saveBooksTheSheetsAndVoidingGivesThemBack()
    {
        Db& db = Db::shared();
        const QString dept = QStringLiteral("A5");
        QList<qint64> ids;
        Sheet s = paidYesterday(dept, QStringLiteral("500001"));
        ids << addSheet(db, s);
        s.number = QStringLiteral("500002");
        s.preIssued = true;
        s.collected = QDateTime();
        ids << addSheet(db, s);
        s = paidYesterday(dept);
        s.book = QStringLiteral("D1");
        s.amount = 10;
        s.tax = 0;
        for (const char* n : {"700001", "700003"}) {
            s.number = S(n);
            ids << addSheet(db, s);
        }
        s.number = QStringLiteral("700002"); // in the range's gap, paid later
        s.collected = QDateTime(kDay.addDays(5), QTime(9, 0));
        s.issued = s.collected;
        const qint64 gap = addSheet(db, s);

        const IncomeDraft d = draftIncome(db, cash(dept));
        QCOMPARE(listTexts(d), (QStringList{S("B1 500001 106.00"), S("B1 500002(预开) 6.00"), S("D1 700001-700003 20.00")}));
        const SavedVoucher v = saveIncome(db, d, accountant(dept), kDay.addDays(3));
        const QString n = v.number.text;
        QVERIFY2(n.startsWith(QStringLiteral("I202603")), qPrintable(n));
        QCOMPARE(voucherColumns(db, ids[0]), (QStringList{n, n, QString(), QString()}));
        QCOMPARE(voucherColumns(db, ids[1]), (QStringList{QString(), n, QString(), QString()}));
        QCOMPARE(voucherColumns(db, ids[2]), (QStringList{n, n, QString(), QString()}));
        QCOMPARE(voucherColumns(db, ids[3]), (QStringList{n, n, QString(), QString()}));
        QCOMPARE(voucherColumns(db, gap), (QStringList{QString(), QString(), QString(), QString()}));
        const VoucherRow stored = readVoucher(db, v.id);
        QCOMPARE(stored.method, S("现金"));
        QCOMPARE(stored.credit, d.pages.credit());
        QCOMPARE(stored.maker, S("会计乙"));
        const QList<AttachmentRow> att = readAttachments(db, v.id);
        QCOMPARE(att.size(), 3);
        QCOMPARE(att.at(1).number, S("500002(预开)"));
        QCOMPARE(att.at(2).number, S("700001-700003"));
        QCOMPARE(lineTexts(readStoredLines(db, v.id)), lineTexts(d.pages));

        QVERIFY(draftIncome(db, cash(dept)).attachments.isEmpty());
        QVERIFY(voidVoucher(db, v.id, kDay.addDays(3)).ok);
        QCOMPARE(listTexts(draftIncome(db, cash(dept))), listTexts(d));
    }

    // A receipt another voucher booked after the draft stops the save, naming it;
    // a save failing at its last statement leaves nothing either.
    void refusedOrFailedSaveWritesNothing()
    {
        Db& db = Db::shared();
        const QString dept = QStringLiteral("A6");
        Sheet s = paidYesterday(dept, QStringLiteral("600001"));
        const qint64 first = addSheet(db, s);
        s.number = QStringLiteral("600002");
        const qint64 second = addSheet(db, s);
        const IncomeDraft d = draftIncome(db, cash(dept));
        QCOMPARE(d.attachments.size(), 2);
        const int vouchersBefore = db.scalar(S("SELECT COUNT(*) FROM 收入凭证")).toInt();
        db.execute(S("UPDATE 票据 SET 收款凭证编号 = 'I202603999999' WHERE ID = ?"), {second});
        try {
            saveIncome(db, d, accountant(dept), kDay);
            QFAIL("saved over a receipt booked meanwhile");
        } catch (const DbError& e) {
            QVERIFY(e.isRefusal());
            QVERIFY2(e.text().contains(QStringLiteral("B1 600002")) && !e.text().contains(QStringLiteral("600001")), qPrintable(e.text()));
        }
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM 收入凭证")).toInt(), vouchersBefore);
        QCOMPARE(voucherColumns(db, first), (QStringList{QString(), QString(), QString(), QString()}));
        db.execute(S("UPDATE 票据 SET 收款凭证编号 = NULL WHERE ID = ?"), {second});

        // The tax number is written last; make that statement fail.
        if (db.dialect().isPostgres()) {
            db.exec(S("CREATE FUNCTION 凭证测试_拒绝() RETURNS trigger AS $$ BEGIN IF NEW.税额凭证编号 IS NOT NULL AND NEW.开票部门编号 = 'A6' "
                      "THEN RAISE EXCEPTION 'no tax voucher here'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"));
            db.exec(S("CREATE TRIGGER 凭证测试_拒绝 BEFORE UPDATE ON 票据 FOR EACH ROW EXECUTE FUNCTION 凭证测试_拒绝()"));
        } else {
            db.exec(S("CREATE TRIGGER 凭证测试_拒绝 BEFORE UPDATE ON 票据 WHEN NEW.税额凭证编号 IS NOT NULL AND NEW.开票部门编号 = 'A6' "
                      "BEGIN SELECT RAISE(ABORT, 'no tax voucher here'); END"));
        }
        bool failed = false;
        try {
            saveIncome(db, d, accountant(dept), kDay);
        } catch (const DbError& e) {
            failed = !e.isRefusal();
        }
        db.exec(S("DROP TRIGGER 凭证测试_拒绝") + (db.dialect().isPostgres() ? S(" ON 票据") : QString()));
        QVERIFY(failed);
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM 收入凭证")).toInt(), vouchersBefore);
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM 收入凭证明细 WHERE 凭证ID NOT IN (SELECT ID FROM 收入凭证)")).toInt(), 0);
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM 收入凭证附件清单 WHERE 凭证ID NOT IN (SELECT ID FROM 收入凭证)")).toInt(), 0);
        QCOMPARE(voucherColumns(db, first), (QStringList{QString(), QString(), QString(), QString()}));
        QCOMPARE(draftIncome(db, cash(dept)).attachments.size(), 2);
    }

    // Two users who drafted the same receipts save at once: one lands, the other is told.
    void sameReceiptLandsOnce()
    {
        Db& db = Db::shared();
        const QString dept = QStringLiteral("A7");
        Sheet s = paidYesterday(dept);
        for (const char* n : {"800001", "800002"}) {
            s.number = S(n);
            addSheet(db, s);
        }
        const QStringList c{S("income"), dept, S("800"), kDay.toString(Qt::ISODate), S("现金")};
        SaverRun run({c, c});
        QVERIFY2(run.go(120000), qPrintable(run.diagnostics()));
        QCOMPARE(run.linesStarting(S("ok")).size(), 1);
        const QStringList refused = run.linesStarting(S("refused"));
        QCOMPARE(refused.size(), 1);
        QVERIFY2(refused.first().contains(S("800001")), qPrintable(refused.first()));
        const QString number = run.linesStarting(S("ok")).first().section(QLatin1Char(' '), 1, 1);
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM 票据 WHERE 开票部门编号 = ? AND 收款凭证编号 = ?"), {dept, number}).toInt(), 2);
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM 收入凭证 WHERE 凭证编号 = ?"), {number}).toInt(), 1);
    }
};

QTEST_GUILESS_MAIN(TestIncomeData)
#include "tst_incomedata.moc"
