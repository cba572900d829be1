// Voucher records on a real database: numbers, the department's list under each
// filter, payment methods, the transfer draft's gathering, its save (one transaction,
// exactly the draft's receivables), the lines a voucher refuses to store, submission
// and voiding, and several users saving transfer vouchers at once.
#include <QtTest/QtTest>

#include <QSet>
#include <QSqlQuery>

#include "common/db.h"
#include "common/text.h"
#include "common/session.h"
#include "support/savers.h"
#include "support/tablesnapshot.h"
#include "support/testdb.h"
#include "vouchers/transfer.h"
#include "vouchers/voucherrecords.h"

using namespace vouchers;

// addColumn and QFETCH carry these types in a QVariant, so Qt's metatype system has to know them.
// The macro specialises a Qt template and must therefore stand outside any namespace, with the
// names written in full.
Q_DECLARE_METATYPE(vouchers::ListFilter)
Q_DECLARE_METATYPE(vouchers::VoucherKind)
Q_DECLARE_METATYPE(QList<vouchers::VoucherLine>)

namespace {

// An office of a department with one building, one unit and its household; returns the
// household's ZH_ID.
qint64 household(Db& db, const QString& office, const QString& dept)
{
    // The office row is added only once, so a second household can join an existing office. In
    // that case `dept` has no effect, because the stored department stays as it is.
    if (!db.exists(S("SELECT 1 FROM 设置管理处 WHERE GYD_DH = ?"), {office}))
        db.execute(S("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 对应部门代号) VALUES (?, ?, ?)"), {office, office, dept});
    // Each insert returns the new value of the key column named last, and that key links the next
    // row: office to building, building to unit, unit to household.
    const qint64 building = db.insert(S("INSERT INTO 楼表 (管理处, 楼编号) VALUES (?, 'L')"), {office}, S("L_ID"));
    const qint64 unit = db.insert(S("INSERT INTO 室表 (L_ID, 室) VALUES (?, 'R')"), {building}, S("S_ID"));
    return db.insert(S("INSERT INTO 业主表 (S_ID, 姓名, 说明) VALUES (?, '业主', '新进户')"), {unit}, S("ZH_ID"));
}

// An argument left out is an invalid QVariant, which binds as NULL: parking(db, office) is a space
// with neither customer nor household. Passing a customer number makes the kind of space the
// transfer draft has to leave alone.
qint64 parking(Db& db, const QString& office, const QVariant& customer = QVariant(), const QVariant& zh = QVariant())
{
    return db.insert(S("INSERT INTO 车位申请登记表 (管理处, 客户编号, ZH_ID, 车主姓名) VALUES (?, ?, ?, '车主')"), {office, customer, zh},
                     S("登记ID"));
}

// One receivable of a payer key; collected on `paid` (none when invalid).
qint64 receivable(Db& db, const QString& payerColumn, const QVariant& key, const char* item, const char* month, const QDate& paid,
                  int amount, const QVariant& voucher = QVariant())
{
    // A column name cannot be bound, so payerColumn is spliced into the SQL; callers pass literals
    // such as ZH_ID, DJ_ID or 合同编号. `month` fills both ZJ_CNY and ZJ_NY, and a collected row gets
    // 10:00 as its time of day, so date comparisons meet a value that is not midnight.
    return db.insert(S("INSERT INTO WYZJ (%1, ZJ_LX, ZJ_CNY, ZJ_NY, ZJ_JE, ZJ_SKRQ, 凭证号码) VALUES (?, ?, ?, ?, ?, ?, ?)").arg(payerColumn),
                     {key, QString::fromLatin1(item), QString::fromLatin1(month), QString::fromLatin1(month), amount,
                      paid.isValid() ? dateTimeParam(QDateTime(paid, QTime(10, 0))) : QVariant(), voucher},
                     S("ZJ_ID"));
}

Session user(const QString& dept)
{
    // The blanks around the name are deliberate: the transfer test expects the maker to be stored
    // as "会计甲", without them.
    Session s;
    s.CurrentDeptNo = dept;
    s.CurrentUserName = S(" 会计甲 ");
    return s;
}

QStringList lineTexts(const VoucherPages& p)
{
    // The order is summary, account, debit, credit, although VoucherLine holds the credit before
    // the debit. An absent amount gives an empty cell, so a credit line of 40 reads "物业管理费收入
    // 510102  40.00" with two blanks, and a debit line ends in a blank.
    QStringList out;
    for (const VoucherLine& l : p.lines())
        out << QStringLiteral("%1 %2 %3 %4").arg(l.summary, l.accountCode, amountCell(l.debit), amountCell(l.credit));
    return out;
}

// Works on its own copy, so the caller's list keeps its order. It lets a test compare which
// receivables were gathered without fixing the order in which the draft returns them.
QList<qint64> sorted(QList<qint64> ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace

// The slots share one database and Qt Test runs them in the order declared, which matters here:
// transferVoucherRow reads the vouchers listFilters stored, and refusedSaveWritesNothing and
// voidingAndSubmission use the receivables left by transferDraftGathers. Moving a slot, or running
// one of these alone, changes what it finds.
class TestVoucherData : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

    // Empties the voucher tables, which also makes the serials start again at 1. Numbers already
    // written into WYZJ stay there, so tests that need free receivables reset 凭证号码 themselves.
    void clearVouchers()
    {
        Db& db = Db::shared();
        for (const char* t : {"收入凭证", "收入凭证明细", "收入凭证附件清单"}) db.execute(S("DELETE FROM %1").arg(S(t)));
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>();
        Db& db = Db::shared();
        // The income accounts (5101..) appear on the credit side of a transfer, the prepaid ones
        // (2203..) on the debit side; 660301 serves the fee of the payment methods.
        db.execute(S("INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('510102', '物业管理费收入'), ('510106', '停车费收入'), "
                     "('220301', '预收物业管理费'), ('220302', '预收停车费'), ('660301', '手续费')"));
        // Items 02 and 07 share the income account 510102. What separates them is the next table,
        // where 07 has no row at all; this is how the draft test gets its "no prepaid nature"
        // case.
        db.execute(S("INSERT INTO SetupSFXM (DH, XM, 对应科目) VALUES ('02', '物业管理费', '510102'), ('06', '停车费', '510106'), "
                     "('07', '垃圾清运费', '510102')"));
        // The draft finds its debit account by item and nature: 02 leads to 220301 for both
        // prepaid natures, 06 to 220302. The 收当年 row points at an income account and must not turn
        // up as a debit.
        const struct {
            const char* item;
            const char* name;
            const char* nature;
            const char* account;
        } natures[] = {{"02", "物业管理费", "收当年", "510102"},
                       {"02", "物业管理费", "预收当年", "220301"},
                       {"02", "物业管理费", "预收明年", "220301"},
                       {"06", "停车费", "预收当年", "220302"}};
        for (const auto& n : natures)
            db.execute(S("INSERT INTO 收款年月性质对应科目设置 (收费项目代号, 收费项目名称, 性质, 对应科目代号) VALUES (?, ?, ?, ?)"),
                       {S(n.item), S(n.name), S(n.nature), S(n.account)});
    }
    void cleanupTestCase() { m_db.reset(); }

    // A number is the kind's letter, the year and month of the voucher date, and the serial padded
    // to six digits. The serial is one sequence for both kinds and does not restart with the
    // month, as the rows with serial 41 show.
    void numbers_data()
    {
        QTest::addColumn<QStringList>("stored"); // number:serial rows already there
        QTest::addColumn<VoucherKind>("kind");
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("serial");
        QTest::newRow("first income") << QStringList{} << VoucherKind::Income << S("I202003000001") << 1;
        QTest::newRow("first transfer") << QStringList{} << VoucherKind::Transfer << S("C202003000001") << 1;
        QTest::newRow("after a transfer of serial 41") << QStringList{S("C202001000041:41")} << VoucherKind::Income << S("I202003000042")
                                                       << 42;
        QTest::newRow("after an income of serial 41") << QStringList{S("I201912000041:41")} << VoucherKind::Transfer
                                                      << S("C202003000042") << 42;
        // The highest stored serial is 5, so 6 would be next, but I202003000006 already exists
        // under serial 1. Both number and serial move on to 7, which keeps the two in step.
        QTest::newRow("a taken number is stepped over")
            << QStringList{S("C202001000005:5"), S("I202003000006:1")} << VoucherKind::Income << S("I202003000007") << 7;
        // 999999 + 1 no longer fits six digits: the number grows by one digit and is neither cut
        // nor wrapped round.
        QTest::newRow("a serial of seven digits") << QStringList{S("I202002999999:999999")} << VoucherKind::Income << S("I2020031000000")
                                                  << 1000000;
    }
    void numbers()
    {
        QFETCH(QStringList, stored);
        QFETCH(VoucherKind, kind);
        clearVouchers();
        Db& db = Db::shared();
        // The text before the colon is the number, the text after it the serial. The rows belong
        // to department X and to January 2020, while the new voucher is of D1 and March, so the
        // serial is seen to run across departments and months.
        for (const QString& s : stored)
            db.execute(S("INSERT INTO 收入凭证 (凭证编号, 流水号, 收款部门编号, 凭证日期, 收款方式, 金额) VALUES (?, ?, 'X', ?, '', 0)"),
                       {s.section(QLatin1Char(':'), 0, 0), s.section(QLatin1Char(':'), 1).toLongLong(), dateParam(QDate(2020, 1, 1))});
        VoucherHeader h;
        h.kind = kind;
        h.date = QDate(2020, 3, 15);
        h.dept = S("D1");
        h.method = S("现金");
        // insertVoucher runs inside a transaction that the caller opens and commits. saveTransfer,
        // further down, is called without one.
        Transaction tx(db);
        // The fields of a line are summary, account code, account name, credit, debit. An income
        // voucher may consist of credits alone; a transfer is refused unless its debits equal its
        // credits, hence the second line for that kind.
        QList<VoucherLine> lines{{S("收现金"), S("1001"), S("现金"), Decimal(5), std::nullopt}};
        if (kind == VoucherKind::Transfer) lines << VoucherLine{S("转预收"), S("2203"), S("预收账款"), std::nullopt, Decimal(5)};
        const SavedVoucher saved = insertVoucher(db, h, VoucherPages(lines));
        tx.commit();
        QTEST(saved.number.text, "number");
        // QTEST needs the same type on both sides, and the data column is an int, so the serial is
        // cast. The comparison after it checks that the stored row holds the serial that was
        // returned.
        QTEST(int(saved.number.serial), "serial");
        QCOMPARE(db.scalar(S("SELECT 流水号 FROM 收入凭证 WHERE ID = ?"), {saved.id}).toLongLong(), saved.number.serial);
    }

    // insertVoucher checks the lines it stores itself: a refused voucher takes no number
    // and writes no row; an accepted one reads back line by line as given.
    void refusedVouchersWriteNothing_data()
    {
        QTest::addColumn<VoucherKind>("kind");
        QTest::addColumn<QList<VoucherLine>>("lines");
        QTest::addColumn<QString>("message");
        const VoucherLine credit{S("收租金"), S("6001"), S("租金收入"), Decimal(100), std::nullopt};
        const VoucherLine debit{S("转预收"), S("2203"), S("预收账款"), std::nullopt, Decimal(100)};
        // Each variant is a copy of a valid line with one thing changed, so a row of the table
        // fails for one reason only.
        VoucherLine short90 = debit;
        short90.debit = Decimal(90);
        // Three decimals do not fit an amount column with two. The line must be refused, not
        // rounded to 12.35 or 12.34.
        VoucherLine fine = credit;
        fine.credit = Decimal::fromText(S("12.345"));
        VoucherLine bare = credit;
        bare.summary.clear();
        QTest::newRow("transfer, debits 90 against credits 100")
            << VoucherKind::Transfer << QList<VoucherLine>{credit, short90} << S("借方金额合计90.00与贷方金额合计100.00不相等，凭证不能保存！");
        QTest::newRow("transfer without debits") << VoucherKind::Transfer << QList<VoucherLine>{credit}
                                                 << S("借方金额合计0.00与贷方金额合计100.00不相等，凭证不能保存！");
        // Income needs no debit, but once one is present the totals have to match as they do for a
        // transfer.
        QTest::newRow("income with an unbalanced debit")
            << VoucherKind::Income << QList<VoucherLine>{credit, short90} << S("借方金额合计90.00与贷方金额合计100.00不相等，凭证不能保存！");
        QTest::newRow("a line of 12.345") << VoucherKind::Income << QList<VoucherLine>{credit, fine}
                                          << S("第1页第2行的贷方金额超出可以保存的范围：整数部分最多11位，小数最多2位！");
        QList<VoucherLine> eight(7, credit);
        eight << bare;
        QTest::newRow("a line without summary, second page") << VoucherKind::Income << eight << S("第2页第1行没有摘要，凭证不能保存！");
        // A line with nothing in it at all is skipped, unlike the one above that lacks only its
        // summary: of the three lines given, two are stored.
        QTest::newRow("income accepted, an empty line passed over")
            << VoucherKind::Income << QList<VoucherLine>{credit, VoucherLine{}, credit} << QString();
        QTest::newRow("transfer accepted") << VoucherKind::Transfer << QList<VoucherLine>{credit, debit} << QString();
    }
    void refusedVouchersWriteNothing()
    {
        QFETCH(VoucherKind, kind);
        QFETCH(QList<VoucherLine>, lines);
        QFETCH(QString, message);
        Db& db = Db::shared();
        const QStringList tables{S("收入凭证"), S("收入凭证明细")};
        // Vouchers of earlier rows stay in the tables, so the check compares the content before
        // and after and does not expect them to be empty.
        const QStringList before = tableSnapshot(db, tables);
        VoucherHeader h;
        h.kind = kind;
        h.date = QDate(2021, 6, 15);
        h.dept = S("D9");
        // A transfer has no payment method; its header carries an empty one.
        h.method = kind == VoucherKind::Income ? S("现金") : QString();
        h.maker = S("会计乙");
        const VoucherPages pages(lines);
        // The check that can be asked beforehand and the exception from insertVoucher must give
        // the same text, so each expected message is compared against both. An empty message means
        // the voucher is accepted.
        QCOMPARE(voucherRefusal(kind, pages), message);
        try {
            Transaction tx(db);
            const SavedVoucher saved = insertVoucher(db, h, pages);
            tx.commit();
            QVERIFY2(message.isEmpty(), "a refused voucher was stored");
            // An absent amount counts as zero here, because a side that was absent when given
            // comes back from the database as a zero.
            const auto text = [](const VoucherLine& l) {
                return QStringList{l.summary, l.accountCode, l.accountName, l.credit.value_or(Decimal()).toPlainString(),
                                   l.debit.value_or(Decimal()).toPlainString()}
                    .join(QLatin1Char('|'));
            };
            QStringList kept, stored;
            for (const VoucherLine& l : lines)
                if (!l.summary.isEmpty()) kept << text(l);
            const VoucherPages back = readStoredLines(db, saved.id);
            for (const VoucherLine& l : back.lines()) stored << text(l);
            QCOMPARE(stored, kept);
            // The header amount is the credit total. For the accepted income row that is 100 + 100
            // = 200, with the empty line adding nothing.
            QCOMPARE(Decimal::fromVariant(db.scalar(S("SELECT 金额 FROM 收入凭证 WHERE ID = ?"), {saved.id})), pages.credit());
        } catch (const DbError& e) {
            // The Transaction was a local of the try block, so it has already been destroyed when
            // this runs. The snapshot below therefore shows what remains after an uncommitted
            // insert.
            QVERIFY(e.isRefusal());
            QCOMPARE(e.text(), message);
            QCOMPARE(tableSnapshot(db, tables), before);
        }
    }

    void paymentMethods()
    {
        Db& db = Db::shared();
        db.execute(S("DELETE FROM 收款方式列表"));
        // Even with no method stored, the list offers one fixed entry that stands for all methods
        // without a fee. With methods stored, it comes last.
        QCOMPARE(readPaymentMethods(db).size(), 1);
        QCOMPARE(readPaymentMethods(db).first().text, S("全部无手续费方式"));
        // The four rows cover the fee cases: flag 0, flag 1 with a rate, flag 1 without a rate,
        // and a flag of NULL beside a rate. The last is expected to be listed like a method
        // without a fee.
        db.execute(S("INSERT INTO 收款方式列表 (收款方式, 手续费, 费率, 对应科目) VALUES ('现金', 0, NULL, NULL), ('刷卡', 1, 0.006, '660301'), "
                     "('微信', 1, NULL, '660301'), ('支票', NULL, 0.01, NULL)"));
        const QList<PaymentMethodItem> items = readPaymentMethods(db);
        QStringList keys, rates;
        for (const PaymentMethodItem& it : items) {
            // The part of the key before the first '*' is cut off and not compared. What remains
            // is account, account name and fee flag: "660301*手续费*1" for 刷卡, and "**0" for 现金,
            // which has no account.
            keys << it.key.section(QLatin1Char('*'), 1) + QLatin1Char('|') + QString::number(it.icon) + QLatin1Char('|') + it.text;
            rates << it.rate.toPlainString();
        }
        QCOMPARE(keys, (QStringList{S("**0|2|现金"), S("660301*手续费*1|1|刷卡"), S("660301*手续费*1|1|微信"), S("**0|2|支票"),
                                    S("**2|3|全部无手续费方式")}));
        // A rate of NULL reads as 0, as for 微信. Only the first three rates are compared.
        QCOMPARE(rates.mid(0, 3), (QStringList{S("0"), S("0.006"), S("0")}));
        // Choosing a method splits its entry up: the rate becomes the fee text, and account and
        // name become the tag, without the fee flag at the end of the key.
        const FeeChoice card = chooseMethod(items.at(1));
        QCOMPARE(card.feeText, S("0.006"));
        QCOMPARE(card.methodTag, S("660301*手续费"));
        QCOMPARE(chooseMethod(items.at(2)).feeTag, S("0"));
        db.execute(S("DELETE FROM 收款方式列表"));
    }

    // The list on 15 March 2020.
    void listFilters_data()
    {
        QTest::addColumn<ListFilter>("filter");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("listed");
        // Open vouchers are listed whatever their age, such as I202001000006 of January. Approved,
        // rejected and voided ones appear only when dated in the current month: I202002000002 was
        // approved on 2 March but is dated 28 February, so it is missing. The list runs in order
        // of number.
        QTest::newRow("默认") << ListFilter::Default << QString() << QString()
                              << QStringList{S("C202003000008 未提交"), S("I202001000006 审核中"), S("I202002000003 未提交"),
                                             S("I202003000001 审核通过"), S("I202003000004 已作废"), S("I202003000007 审核未通过")};
        QTest::newRow("未提交审批") << ListFilter::NotSubmitted << QString() << QString()
                                    << QStringList{S("C202003000008 未提交"), S("I202002000003 未提交")};
        QTest::newRow("审批中") << ListFilter::InReview << QString() << QString() << QStringList{S("I202001000006 审核中")};
        // Both ends of the range are included, and it is the voucher date that counts.
        // I202002000002 was approved on this very day, yet it belongs to the February row below.
        QTest::newRow("审批通过 one day") << ListFilter::Approved << S("2020-03-02") << S("2020-03-02")
                                          << QStringList{S("I202003000001 审核通过")};
        QTest::newRow("审批通过 February") << ListFilter::Approved << S("2020-02-01") << S("2020-02-29")
                                           << QStringList{S("I202002000002 审核通过")};
        // I202003000009 has a decision date but no approval value. A decided voucher counts as
        // rejected unless its approval is set.
        QTest::newRow("审批未通过") << ListFilter::Rejected << S("2020-01-01") << S("2020-12-31")
                                    << QStringList{S("I202003000007 审核未通过"), S("I202003000009 审核未通过")};
    }
    void listFilters()
    {
        QFETCH(ListFilter, filter);
        QFETCH(QString, from);
        QFETCH(QString, to);
        Db& db = Db::shared();
        // The first data row stores the vouchers; the following ones find this number and reuse
        // them.
        if (!db.exists(S("SELECT 1 FROM 收入凭证 WHERE 凭证编号 = 'I202003000001'"))) {
            clearVouchers();
            // An empty method and none at all differ: the transfer …08 has "" and is listed, while
            // …11 has NULL and is expected under no filter. …10 belongs to D2 and must stay out of
            // D1's list.
            const struct {
                const char* number;
                const char* dept;
                QDate date;
                const char* method; // nullptr: none
                QDate submitted, decided;
                int approval; // -1: none
                QDate voided;
            } rows[] = {
                {"I202003000001", "D1", {2020, 3, 2}, "现金", {2020, 3, 3}, {2020, 3, 4}, 1, {}},
                {"I202002000002", "D1", {2020, 2, 28}, "现金", {2020, 3, 1}, {2020, 3, 2}, 1, {}},
                {"I202002000003", "D1", {2020, 2, 28}, "现金", {}, {}, -1, {}},
                {"I202003000004", "D1", {2020, 3, 5}, "现金", {}, {}, -1, {2020, 3, 10}},
                {"I202002000005", "D1", {2020, 2, 10}, "现金", {}, {}, -1, {2020, 2, 11}},
                {"I202001000006", "D1", {2020, 1, 10}, "刷卡", {2020, 1, 11}, {}, -1, {}},
                {"I202003000007", "D1", {2020, 3, 15}, "现金", {2020, 3, 15}, {2020, 3, 15}, 0, {}},
                {"C202003000008", "D1", {2020, 3, 1}, "", {}, {}, -1, {}},
                {"I202003000009", "D1", {2020, 2, 20}, "现金", {2020, 2, 21}, {2020, 2, 22}, -1, {}},
                {"I202003000010", "D2", {2020, 3, 2}, "现金", {}, {}, -1, {}},
                {"I202003000011", "D1", {2020, 3, 2}, nullptr, {}, {}, -1, {}},
            };
            int serial = 0;
            // The markers of the table turn into NULL here: no method, an approval of -1, and a
            // date left as {}. The transfer flag follows from the leading C of the number.
            for (const auto& r : rows)
                db.execute(S("INSERT INTO 收入凭证 (凭证编号, 流水号, 收款部门编号, 凭证日期, 收款方式, 金额, 交审日期, 审批日期, 审批同意, "
                             "作废日期, 转帐) VALUES (?, ?, ?, ?, ?, 10, ?, ?, ?, ?, ?)"),
                           {S(r.number), ++serial, S(r.dept), dateParam(r.date), r.method ? QVariant(S(r.method)) : QVariant(),
                            r.submitted.isValid() ? dateParam(r.submitted) : QVariant(), r.decided.isValid() ? dateParam(r.decided) : QVariant(),
                            r.approval < 0 ? QVariant() : QVariant(r.approval), r.voided.isValid() ? dateParam(r.voided) : QVariant(),
                            r.number[0] == 'C' ? QVariant(1) : QVariant()});
        }
        QDate start, end;
        // An empty answer means the range is accepted, and start and end have been filled from the
        // texts. Filters without a range pass empty texts.
        QVERIFY(filterRefusal(filter, from, to, &start, &end).isEmpty());
        QStringList listed;
        // The current day is passed in, so the month used by the default list does not depend on
        // the clock of the machine.
        for (const VoucherRow& v : listVouchers(db, S("D1"), filter, start, end, QDate(2020, 3, 15)))
            listed << v.number + QLatin1Char(' ') + v.state;
        QTEST(listed, "listed");
    }

    void transferVoucherRow()
    {
        // Uses the vouchers stored by listFilters. The first open one is the transfer, the last an
        // income voucher whose insert gave no debit amount; that must read as absent, not as zero.
        Db& db = Db::shared();
        const QList<VoucherRow> rows = listVouchers(db, S("D1"), ListFilter::NotSubmitted, {}, {}, QDate(2020, 3, 15));
        QCOMPARE(rows.first().number, S("C202003000008"));
        QVERIFY(rows.first().transfer);
        QVERIFY(rows.first().method.isEmpty());
        QVERIFY(!rows.last().transfer);
        QVERIFY(!rows.last().debit.has_value());
    }

    // What the April draft of department D1 gathers, and what it leaves.
    void transferDraftGathers()
    {
        clearVouchers();
        Db& db = Db::shared();
        db.execute(S("DELETE FROM WYZJ"));
        const qint64 zh = household(db, S("A1"), S("D1"));
        const qint64 other = household(db, S("B1"), S("D2"));
        const qint64 space = parking(db, S("A1"));
        const qint64 customerSpace = parking(db, S("A1"), S("C001"));
        const QDate march(2020, 3, 5);
        // To be gathered, a receivable must be for April, collected before April began and without
        // a voucher number. The 40 was collected in 2019 and goes to the 历年 lines, the 100 and 300
        // in 2020 to the 今年 lines. The calls in the braces run from left to right, so the ids are
        // expected in rising order.
        const QList<qint64> gathered{receivable(db, S("ZH_ID"), zh, "02", "202004", march, 100),
                                     receivable(db, S("ZH_ID"), zh, "02", "202004", QDate(2019, 12, 20), 40),
                                     receivable(db, S("DJ_ID"), space, "06", "202004", QDate(2020, 2, 1), 300)};
        // Each entry breaks one condition of the draft, and its amount, 1 to 8, makes it easy to
        // spot in a wrong total. left[3] is used by position further down, so new cases belong at
        // the end.
        const struct {
            const char* why;
            qint64 id;
        } left[] = {
            {"collected in the month", receivable(db, S("ZH_ID"), zh, "02", "202004", QDate(2020, 4, 2), 1)},
            {"never collected", receivable(db, S("ZH_ID"), zh, "02", "202004", QDate(), 2)},
            {"another month", receivable(db, S("ZH_ID"), zh, "02", "202005", march, 3)},
            {"a number set", receivable(db, S("ZH_ID"), zh, "02", "202004", march, 4, S("C202003000009"))},
            {"a contract alone", receivable(db, S("合同编号"), S("HT1"), "02", "202004", march, 5)},
            {"another office", receivable(db, S("ZH_ID"), other, "02", "202004", march, 6)},
            {"a customer's space", receivable(db, S("DJ_ID"), customerSpace, "06", "202004", march, 7)},
            {"no prepaid nature", receivable(db, S("ZH_ID"), zh, "07", "202004", march, 8)},
        };
        // One that both payer sets name (the household and a registration of its office)
        // is gathered and counted once.
        db.execute(S("UPDATE WYZJ SET DJ_ID = ? WHERE ZJ_ID = ?"), {space, gathered.first()});
        const TransferDraft d = draftTransfer(db, S("D1"), QDate(2020, 4, 10));
        QCOMPARE(sorted(d.receivables), gathered);
        for (const auto& l : left) QVERIFY2(!d.receivables.contains(l.id), l.why);
        // Each group gives a pair: debit the prepaid account, credit the income account with the
        // same amount. Earlier years come first, then this year by item. The receivable named by
        // two payers would make the 100 a 200 if it were counted twice.
        QCOMPARE(lineTexts(d.pages), (QStringList{S("历年预收物业管理费款 220301 40.00 "), S("物业管理费收入 510102  40.00"),
                                                  S("今年预收物业管理费款 220301 100.00 "), S("物业管理费收入 510102  100.00"),
                                                  S("今年预收停车费款 220302 300.00 "), S("停车费收入 510106  300.00")}));
        QCOMPARE(d.prepaidItems, (QStringList{S("02"), S("06")}));

        // Saved: numbered and dated in April, the header's totals and summary, the lines
        // in order, and only the draft's receivables marked; one that came since stays free.
        const qint64 later = receivable(db, S("ZH_ID"), zh, "02", "202004", march, 9);
        const SavedVoucher saved = saveTransfer(db, d, user(S("D1")));
        QCOMPARE(saved.number.text, S("C202004000001"));
        QSqlQuery h = db.exec(S("SELECT 凭证日期, 收款方式, 摘要, 金额, 借方金额, 制单人, 转帐, 收款部门编号 FROM 收入凭证 WHERE ID = ?"), {saved.id});
        QVERIFY(h.next());
        QCOMPARE(toDate(h.value(0)), QDate(2020, 4, 10));
        // The method is stored as an empty string, not NULL, because the voucher list leaves out
        // vouchers whose method is NULL.
        QVERIFY(!h.value(1).isNull());
        QCOMPARE(h.value(1).toString(), QString());
        // The header takes its summary from the first line, and both totals are 40 + 100 + 300 =
        // 440.
        QCOMPARE(h.value(2).toString(), S("历年预收物业管理费款"));
        QCOMPARE(Decimal::fromVariant(h.value(3)), Decimal(440));
        QCOMPARE(Decimal::fromVariant(h.value(4)), Decimal(440));
        QCOMPARE(h.value(5).toString(), S("会计甲"));
        QCOMPARE(h.value(6).toInt(), 1);
        QCOMPARE(h.value(7).toString(), S("D1"));
        QCOMPARE(lineTexts(readStoredLines(db, saved.id)).first(), S("历年预收物业管理费款 220301 40.00 0.00"));
        QCOMPARE(readStoredLines(db, saved.id).lines().size(), 6);
        QList<qint64> marked;
        QSqlQuery m = db.exec(S("SELECT ZJ_ID FROM WYZJ WHERE 凭证号码 = ? ORDER BY ZJ_ID"), {saved.number.text});
        while (m.next()) marked << m.value(0).toLongLong();
        QCOMPARE(marked, gathered);
        // Any day of April gives the same draft month. The saved receivables now carry a number,
        // so only the late one is left to gather.
        QCOMPARE(draftTransfer(db, S("D1"), QDate(2020, 4, 1)).receivables, QList<qint64>{later});

        // Voiding frees them again, and only them: another voucher's number stays.
        QVERIFY(voidVoucher(db, saved.id, QDate(2020, 4, 12)).ok);
        // The one number still set is that of left[3], which belonged to another voucher from the
        // start.
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM WYZJ WHERE 凭证号码 IS NOT NULL")).toInt(), 1);
        QCOMPARE(db.scalar(S("SELECT 凭证号码 FROM WYZJ WHERE ZJ_ID = ?"), {left[3].id}).toString(), S("C202003000009"));
        QCOMPARE(sorted(draftTransfer(db, S("D1"), QDate(2020, 4, 1)).receivables), sorted(gathered + QList<qint64>{later}));
        QCOMPARE(readVoucher(db, saved.id).state, S("已作废"));
    }

    // A receivable taken by another voucher since the draft refuses the save after the
    // header and lines were written: nothing stays, and the draft can be fetched again.
    void refusedSaveWritesNothing()
    {
        clearVouchers();
        Db& db = Db::shared();
        // Frees every receivable the previous test left marked, so the new draft has several to
        // gather.
        db.execute(S("UPDATE WYZJ SET 凭证号码 = NULL"));
        const TransferDraft d = draftTransfer(db, S("D1"), QDate(2020, 4, 10));
        QVERIFY(d.receivables.size() >= 2);
        // Takes just one of the draft's receivables away. The save has to refuse as a whole and
        // not store a voucher for the rest.
        db.execute(S("UPDATE WYZJ SET 凭证号码 = 'C202004000099' WHERE ZJ_ID = ?"), {d.receivables.last()});
        try {
            saveTransfer(db, d, user(S("D1")));
            QFAIL("saved");
        } catch (const DbError& e) {
            QVERIFY(e.isRefusal());
            QVERIFY2(e.text().contains(S("已转帐到其他凭证")), qPrintable(e.text()));
        }
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM 收入凭证")).toInt(), 0);
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM 收入凭证明细")).toInt(), 0);
        // The one marked row is the one taken above; the marks the failed save may have set on the
        // others must be gone too.
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM WYZJ WHERE 凭证号码 IS NOT NULL")).toInt(), 1);
        db.execute(S("UPDATE WYZJ SET 凭证号码 = NULL"));
        // With the receivable free again, the same draft can be saved, and it gets serial 1: the
        // refused attempt used up no number.
        QCOMPARE(saveTransfer(db, d, user(S("D1"))).number.text, S("C202004000001"));
    }

    // Voiding an income voucher empties each receipt column that holds its number and
    // no other; a receivable is not touched. Submission and voiding act only on "未提交".
    void voidingAndSubmission()
    {
        clearVouchers();
        Db& db = Db::shared();
        db.execute(S("UPDATE WYZJ SET 凭证号码 = NULL"));
        // The kind keeps its default. That is income, since the lines below have credits only,
        // which a transfer would not be allowed.
        VoucherHeader h;
        h.date = QDate(2020, 3, 15);
        h.dept = S("D1");
        h.method = S("现金");
        Transaction tx(db);
        // Both vouchers go into one transaction, so the second number has to take account of the
        // first row before it is committed.
        const SavedVoucher income = insertVoucher(db, h, VoucherPages({{S("收现金"), S("1001"), S("现金"), Decimal(5), std::nullopt}}));
        const SavedVoucher other = insertVoucher(db, h, VoucherPages({{S("收现金"), S("1001"), S("现金"), Decimal(6), std::nullopt}}));
        tx.commit();
        const QString n = income.number.text, o = other.number.text;
        // The income number n stands in each of the four columns once, spread over three receipts,
        // and the other voucher's number o stands beside it in two of them. A void that emptied
        // whole rows, or missed a column, would show.
        db.execute(S("INSERT INTO 票据 (入库单编号, 票据编号, 收款凭证编号, 税额凭证编号, 退票凭证编号, 内换凭证编号) VALUES "
                     "('V1', '001', ?, ?, NULL, NULL), ('V1', '002', ?, NULL, ?, NULL), ('V1', '003', NULL, ?, NULL, ?)"),
                   {n, n, o, n, o, n});
        db.execute(S("UPDATE WYZJ SET 凭证号码 = ? WHERE ZJ_ID = (SELECT MIN(ZJ_ID) FROM WYZJ)"), {n});
        // Counts receipts, not columns: 001 holds the number twice and counts once, so the result
        // is 3 and not 4.
        QCOMPARE(countBookedReceipts(db, n), 3);

        QVERIFY(voidVoucher(db, income.id, QDate(2020, 3, 16)).ok);
        QSqlQuery q = db.exec(S("SELECT 票据编号, COALESCE(收款凭证编号, '-'), COALESCE(税额凭证编号, '-'), COALESCE(退票凭证编号, '-'), "
                                "COALESCE(内换凭证编号, '-') FROM 票据 WHERE 入库单编号 = 'V1' ORDER BY 票据编号"));
        QStringList rows;
        while (q.next()) rows << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(), q.value(4).toString()}.join(QLatin1Char(' '));
        QCOMPARE(rows, (QStringList{S("001 - - - -"), S("002 %1 - - -").arg(o), S("003 - %1 - -").arg(o)}));
        // The receivable marked with the income number keeps it; voiding frees receivables only
        // for a transfer.
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM WYZJ WHERE 凭证号码 = ?"), {n}).toInt(), 1);

        // A second void changes nothing. The answer carries the state found in the database, so
        // the caller can show why it was refused, and the voiding date stays that of the first
        // call, 16 March.
        const StateChange again = voidVoucher(db, income.id, QDate(2020, 3, 17));
        QVERIFY(!again.ok);
        QCOMPARE(again.stored.state, S("已作废"));
        QVERIFY2(again.message.contains(S("已作废")), qPrintable(again.message));
        QCOMPARE(toDate(db.scalar(S("SELECT 作废日期 FROM 收入凭证 WHERE ID = ?"), {income.id})), QDate(2020, 3, 16));
        QVERIFY(!submitVoucher(db, income.id, QDate(2020, 3, 17)).ok);

        const StateChange submitted = submitVoucher(db, other.id, QDate(2020, 3, 18));
        QVERIFY(submitted.ok);
        QCOMPARE(submitted.stored.state, S("审核中"));
        QCOMPARE(submitted.stored.submitted, QDate(2020, 3, 18));
        // Once submitted, a voucher can no longer be voided, and its two receipts keep their
        // number.
        QVERIFY(!voidVoucher(db, other.id, QDate(2020, 3, 18)).ok);
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM 票据 WHERE 收款凭证编号 = ? OR 税额凭证编号 = ?"), {o, o}).toInt(), 2);
        db.execute(S("UPDATE WYZJ SET 凭证号码 = NULL"));
        db.execute(S("DELETE FROM 票据 WHERE 入库单编号 = 'V1'"));
    }

    // Four users saving transfer vouchers of their own receivables at once: every
    // voucher lands, each with a number of its own.
    void concurrentTransfersAreNumberedOnce()
    {
        clearVouchers();
        Db& db = Db::shared();
        const int users = 4, months = 5;
        // Each user has a department, office and household of their own, so the drafts never
        // overlap and any refusal would come from the numbering. All was collected in December
        // 2020, before each of the months drafted.
        for (int u = 0; u < users; ++u) {
            const qint64 zh = household(db, QStringLiteral("P%1").arg(u), QStringLiteral("DP%1").arg(u));
            for (int m = 1; m <= months; ++m)
                receivable(db, S("ZH_ID"), zh, "02", qPrintable(QStringLiteral("2021%1").arg(m, 2, 10, QLatin1Char('0'))), QDate(2020, 12, 1),
                           100 + u);
        }
        QList<QStringList> commands;
        for (int u = 0; u < users; ++u) {
            // One command for each saver: the department, then a date in each month. Every date is
            // expected to give one "ok" line with the voucher number as its second word.
            QStringList c{S("transfer"), QStringLiteral("DP%1").arg(u), QStringLiteral("0")};
            for (int m = 1; m <= months; ++m) c << QDate(2021, m, 10).toString(Qt::ISODate);
            commands << c;
        }
        SaverRun run(commands);
        QVERIFY2(run.go(120000), qPrintable(run.diagnostics()));
        QVERIFY2(run.linesStarting(S("error")).isEmpty() && run.linesStarting(S("refused")).isEmpty(),
                 qPrintable(run.allLines().join(QLatin1Char('\n'))));
        const QStringList ok = run.linesStarting(S("ok"));
        QCOMPARE(ok.size(), users * months);
        QSet<QString> numbers;
        for (const QString& line : ok) numbers << line.section(QLatin1Char(' '), 1, 1);
        QCOMPARE(numbers.size(), users * months);
        // 4 × 5 = 20 different serials with 20 as the highest leave no gap, since the emptied
        // tables start at 1. Savers that read the same last serial would produce a duplicate here.
        QCOMPARE(db.scalar(S("SELECT COUNT(DISTINCT 流水号) FROM 收入凭证")).toInt(), users * months);
        QCOMPARE(db.scalar(S("SELECT MAX(流水号) FROM 收入凭证")).toInt(), users * months);
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM WYZJ WHERE 凭证号码 LIKE 'C2021%'")).toInt(), users * months);
    }

    // Two users who drafted the same receivables save at once: one lands, the other is told.
    void sameReceivablesLandOnce()
    {
        // The vouchers of the previous test are still stored, so the counts below are limited to
        // June 2021.
        Db& db = Db::shared();
        const qint64 zh = household(db, S("Q1"), S("DQ1"));
        for (int i = 0; i < 3; ++i) receivable(db, S("ZH_ID"), zh, "02", "202106", QDate(2021, 5, 1), 50 + i);
        const QStringList c{S("transfer"), S("DQ1"), S("800"), S("2021-06-10")};
        // The same command twice: both savers draft the same three receivables, and the marking of
        // these rows decides which one wins.
        SaverRun run({c, c});
        QVERIFY2(run.go(120000), qPrintable(run.diagnostics()));
        QCOMPARE(run.linesStarting(S("ok")).size(), 1);
        const QStringList refused = run.linesStarting(S("refused"));
        QCOMPARE(refused.size(), 1);
        QVERIFY2(refused.first().contains(S("已转帐到其他凭证")), qPrintable(refused.first()));
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM 收入凭证 WHERE 凭证编号 LIKE 'C202106%'")).toInt(), 1);
        // COUNT(DISTINCT) passes over NULL, so 1 means that a single voucher number marks these
        // receivables and the loser left none of its own.
        QCOMPARE(db.scalar(S("SELECT COUNT(DISTINCT 凭证号码) FROM WYZJ WHERE ZJ_CNY = '202106'")).toInt(), 1);
    }
};

// The guiless main creates a QCoreApplication, so the test needs no display. The moc include after
// it is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestVoucherData)
#include "tst_voucherdata.moc"
