// Payment claims and their two running numbers: the claim number behind a chosen
// prefix, the voucher number "TK-" + year, both stepping over numbers in use and
// staying distinct when several users write claims at once.
#include <QtTest>

#include "collection/claims.h"
#include "common/db.h"
#include "support/savers.h"
#include "support/testdb.h"

namespace claims = collection::claims;

namespace {

// The table and column names are Chinese, so literals are decoded as UTF-8 before they reach the
// database or a comparison.
QString S(const char* s)
{
    return QString::fromUtf8(s);
}

} // namespace

// The tests share one database, opened in initTestCase and reached through Db::shared(), and the
// running numbers depend on the claims already stored. So each test begins with clear(); without
// it the fixed numbers expected below, such as 0101-00000001, would shift with the rows another
// test left.
class TestClaims : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

    static void clear()
    {
        // Attachments point at claim lines and lines at claims, so the deletion runs from the
        // attachments up and no row is left pointing at one already gone.
        Db& db = Db::shared();
        db.execute(S("DELETE FROM 报销附件"));
        db.execute(S("DELETE FROM 报销单明细"));
        db.execute(S("DELETE FROM 报销单表"));
    }
    // A claim already stored: its number, serial and voucher number and serial.
    static void store(const QString& number, const QVariant& serial, const QVariant& voucher, const QVariant& voucherSerial)
    {
        // Stores the header alone, without lines. A null serial gives a claim whose number is
        // taken although it adds nothing to the highest serial.
        Db::shared().execute(S("INSERT INTO 报销单表 (报销单编号, 流水号, 凭证编号, 凭证流水号) VALUES (?, ?, ?, ?)"),
                             {number, serial, voucher, voucherSerial});
    }

private slots:
    void initTestCase() { m_db = std::make_unique<TestDb>(); }
    void cleanupTestCase() { m_db.reset(); }

    void numbers_data()
    {
        QTest::addColumn<QString>("series");     // "claim" (department form), "settlement" or "voucher"
        QTest::addColumn<QStringList>("stored"); // number|serial|voucher|voucher serial
        QTest::addColumn<QString>("expected");
        QTest::addColumn<qint64>("serial");
        QTest::newRow("empty table") << S("claim") << QStringList() << S("0101-00000001") << qint64(1);
        // Serial 7 belongs to department 0202, yet 0101 gets 8: the prefix has no count of its
        // own.
        QTest::newRow("serial over every department")
            << S("claim") << QStringList{S("0202-00000007|7||")} << S("0101-00000008") << qint64(8);
        // The highest stored serial is 1, so 2 would be next; 0101-00000002 is already there
        // without a serial, so the result is 3.
        QTest::newRow("taken number skipped") << S("claim") << QStringList{S("0101-00000001|1||"), S("0101-00000002|||")}
                                              << S("0101-00000003") << qint64(3);
        // The form with the year continues the serial of the department form: 4 is followed by 5,
        // here padded to six digits instead of eight.
        QTest::newRow("settlement form, same serial")
            << S("settlement") << QStringList{S("0101-00000004|4||")} << S("2024-0101-000005") << qint64(5);
        // The voucher serial does not restart with the year: 122 under 2022 is followed by 123
        // under 2023.
        QTest::newRow("voucher, serial 123 in 2023")
            << S("voucher") << QStringList{S("0101-00000001|1|TK-202200000122|122")} << S("TK-202300000123") << qint64(123);
        QTest::newRow("voucher, empty table") << S("voucher") << QStringList() << S("TK-202300000001") << qint64(1);
        QTest::newRow("voucher, taken number skipped")
            << S("voucher") << QStringList{S("0101-00000001|1|TK-202300000001|1"), S("0101-00000002|2|TK-202300000002|")}
            << S("TK-202300000003") << qint64(3);
    }
    void numbers()
    {
        QFETCH(QString, series);
        QFETCH(QStringList, stored);
        QFETCH(QString, expected);
        QFETCH(qint64, serial);
        clear();
        // An empty field becomes a null that still carries a type, so it is stored as Null and not
        // as 0 or an empty text. Each return is written as QVariant because the lambda's return
        // type is deduced from them.
        auto orNull = [](const QString& t, bool number) {
            if (t.isEmpty()) return QVariant(QMetaType(number ? QMetaType::LongLong : QMetaType::QString));
            return number ? QVariant(t.toLongLong()) : QVariant(t);
        };
        for (const QString& row : stored) {
            // split keeps empty parts, so "0202-00000007|7||" gives the number, 7 and two empty
            // texts. A row needs its three bars, or f[3] would run past the end.
            const QStringList f = row.split(QLatin1Char('|'));
            store(f[0], orNull(f[1], true), orNull(f[2], false), orNull(f[3], true));
        }
        Db& db = Db::shared();
        const RunningNumber n = series == S("voucher") ? collection::claims::voucherSeries(2023).next(db)
                                : series == S("settlement")
                                    ? collection::claims::claimSeries(collection::claims::yearDepartmentForm(2024, S("0101"))).next(db)
                                    : collection::claims::claimSeries(collection::claims::departmentForm(S("0101"))).next(db);
        QCOMPARE(n.text, expected);
        QCOMPARE(n.serial, serial);
    }

    // The whole claim: header with both numbers, a line per account, one attachment
    // row per line; the next claim of another department takes the next serial.
    void writesClaimLinesAndAttachments()
    {
        clear();
        Db& db = Db::shared();
        collection::claims::Claim c;
        c.form = collection::claims::departmentForm(S("0101"));
        c.voucherYear = 2024;
        c.deptNo = S("0101");
        c.category = S("租赁押金");
        c.claimKind = S("押金退款");
        c.approved = 1;
        c.claimDate = QDate(2024, 3, 5);
        c.operatorNo = S("0002");
        c.lines = {{S("2241"), S("202401,202402 租赁押金"), Decimal::fromText(S("2000.50")), S("租赁押金"), S("租赁押金 退款")},
                   {S("2242"), S("202401 装修押金"), Decimal(500), S("装修押金"), S("装修押金 退款")}};
        // The first claim is written inside the caller's transaction; the second one further down
        // has none around it, so writeClaim has to work both ways.
        Transaction tx(db);
        const collection::claims::WrittenClaim w = collection::claims::writeClaim(db, c);
        tx.commit();
        QCOMPARE(w.number.text, S("0101-00000001"));
        QCOMPARE(w.voucher.text, S("TK-202400000001"));
        QCOMPARE(w.lineIds.size(), 2);
        QSqlQuery q =
            db.exec(S("SELECT 报销单编号, 流水号, 凭证编号, 凭证流水号, 报销日期, 审批通过 FROM 报销单表 WHERE 报销单ID = ?"), {w.id});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), S("0101-00000001"));
        QCOMPARE(q.value(1).toLongLong(), 1);
        QCOMPARE(q.value(2).toString(), S("TK-202400000001"));
        QCOMPARE(q.value(3).toLongLong(), 1);
        QCOMPARE(toDate(q.value(4)), QDate(2024, 3, 5));
        QCOMPARE(q.value(5).toInt(), 1);
        QCOMPARE(Decimal::fromVariant(db.scalar(S("SELECT SUM(金额) FROM 报销单明细 WHERE 报销单ID = ?"), {w.id})),
                 Decimal::fromText(S("2500.50")));
        QCOMPARE(
            db.scalar(S("SELECT SUM(a.附件数量) FROM 报销附件 a JOIN 报销单明细 l ON l.ID = a.报销单明细ID WHERE l.报销单ID = ?"), {w.id})
                .toInt(),
            2);
        // lineIds follows the order of c.lines: index 1 is the second line, with its own
        // attachment type.
        QCOMPARE(db.scalar(S("SELECT 附件类型 FROM 报销附件 WHERE 报销单明细ID = ?"), {w.lineIds[1]}).toString(), S("装修押金 退款"));

        c.form = collection::claims::departmentForm(S("0202"));
        const collection::claims::WrittenClaim second = collection::claims::writeClaim(db, c);
        QCOMPARE(second.number.text, S("0202-00000002"));
        QCOMPARE(second.voucher.text, S("TK-202400000002"));
    }

    // A failure after the header (a line the database refuses) leaves no claim.
    void failedLineLeavesNoClaim()
    {
        clear();
        Db& db = Db::shared();
        collection::claims::Claim c;
        c.form = collection::claims::departmentForm(S("0101"));
        // The first line is acceptable and the second holds a single null character as its text,
        // which is a text of length one and not an empty one.
        c.lines = {{S("2241"), S("x"), Decimal(1), QString(), QString()}, {S("2241"), QString(QChar(0)), Decimal(1), QString(), QString()}};
        // No transaction is opened around the call, so it is up to writeClaim that neither the
        // header nor the first line remains when the DbError comes out.
        QVERIFY_THROWS_EXCEPTION(DbError, collection::claims::writeClaim(db, c));
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM 报销单表")).toInt(), 0);
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM 报销单明细")).toInt(), 0);
    }

    // Several users writing claims at once: every claim and voucher number once.
    void claimsNumberedAtOnceAreDistinct()
    {
        clear();
        const int users = TestDb::isPostgres() ? 4 : 2;
        const int each = 10;
        QList<QStringList> commands;
        for (int u = 0; u < users; ++u)
            commands << QStringList{S("claims"), QStringLiteral("%1").arg(u + 1, 4, 10, QLatin1Char('0')), QString::number(each)};
        SaverRun run(commands);
        QVERIFY2(run.go(120000), qPrintable(run.diagnostics()));
        // Errors are looked at before the count, so a failed writer shows its own message instead
        // of just a wrong total.
        QVERIFY2(run.linesStarting(S("error")).isEmpty(), qPrintable(run.linesStarting(S("error")).join(QLatin1Char('\n'))));
        const QStringList ok = run.linesStarting(S("ok"));
        QCOMPARE(ok.size(), users * each);
        QSet<QString> numbers, vouchers;
        for (const QString& line : ok) {
            // A success line holds ok, the claim number and the voucher number, separated by
            // blanks.
            numbers << line.section(QLatin1Char(' '), 1, 1);
            vouchers << line.section(QLatin1Char(' '), 2, 2);
        }
        QCOMPARE(numbers.size(), users * each);
        QCOMPARE(vouchers.size(), users * each);
        Db& db = Db::shared();
        // With 4 users of 10 claims the highest serial must be 40. The number texts alone would
        // not show this, as two of them can differ in the prefix and still share a serial.
        QCOMPARE(db.scalar(S("SELECT MAX(流水号) FROM 报销单表")).toInt(), users * each);
        QCOMPARE(db.scalar(S("SELECT COUNT(DISTINCT 凭证流水号) FROM 报销单表")).toInt(), users * each);
    }
};

QTEST_GUILESS_MAIN(TestClaims)
#include "tst_claims.moc"
