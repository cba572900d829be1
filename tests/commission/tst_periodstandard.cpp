// The commission standard of a fee period: the band checks, the save that replaces
// the bands and names the mode in the period, the delete of a period with its
// receivables and bands in one transaction, and the texts the commission panel shows.
#include <QtTest/QtTest>
#include <QSqlQuery>

#include "commission/periodstandard.h"
#include "common/db.h"
#include "contracts/contractheader.h"
#include "contracts/feeperiods.h"
#include "receivables/generation.h"
#include "receivables/periodwriter.h"
#include "support/testdb.h"

// Runs the commission code and the period delete against a test database and compares returned
// messages, flagged fields and stored rows with exact expected values. One contract row is
// inserted for the whole run, while periods, bands, receivables and month closings are emptied
// before each test and each data row, so the tests can count whole tables. The band checks and the
// text helpers are called without a database handle. The save test goes through savePeriod and
// saveCommission, while the delete test writes its period and band by SQL and generates the
// receivables from them.
Q_DECLARE_METATYPE(commission::BandField)

using namespace commission;
using contracts::PeriodInput;
using contracts::PeriodSaveResult;
using contracts::savePeriod;
using receivables::PeriodRowsResult;

namespace {

// The department that generates the receivables and asks for the delete. The closing rows in
// periodDelete_data depend on it: '0101' has to equal this value and '0202' has to differ.
const QString kDept = QStringLiteral("0101");

// A valid monthly rent period of contract HT-1 (lease 2024-01-01 to 2026-12-31).
PeriodInput rentInput(QDate start, QDate end)
{
    // Amounts, interval and days are passed as text, as PeriodInput holds them; only the two dates
    // are typed.
    PeriodInput in;
    in.contractNo = QStringLiteral("HT-1");
    in.itemCode = QStringLiteral("01");
    in.itemName = QStringLiteral("租金");
    in.start = start;
    in.end = end;
    in.fixedAmount = QStringLiteral("1000");
    in.interval = QStringLiteral("1");
    in.billingDay = QStringLiteral("1");
    in.paymentTerm = QStringLiteral("15");
    return in;
}

// A monthly rent of 1000 over January to July 2024: seven rows.
qint64 insertPeriod(Db& db)
{
    // Written by SQL rather than through savePeriod, so the delete test does not depend on the
    // save. The interval of 1 month and the fixed 1000 give one row a month, 202401 to 202407.
    const qint64 id =
        db.insert(QStringLiteral("INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 收费项目名称, 起始日期, 终止日期, 按天计费, "
                                 "按数量, 按面积, 按抄见数, 单价, 固定金额, 计费间隔, 计费日期, 账期, 滞纳金费率, 首月独立, "
                                 "按年营业额提成) VALUES ('HT-1', '01', '租金', ?, ?, 0, 0, 0, 0, 0, 1000, 1, 1, 15, 0.5, 0, 0)"),
                  {QDate(2024, 1, 1), QDate(2024, 7, 31)});
    // The receivables are generated from the stored period, so the insert has to come first and
    // supply its id.
    const receivables::GenerationResult g = receivables::regenerateReceivables(db, id, 2, kDept);
    // QVERIFY leaves with a bare return, which a function returning a value cannot use, so a
    // failed setup aborts the run here instead.
    if (!g.ok) qFatal("%s", qPrintable(g.message));
    return id;
}

int count(Db& db, const QString& table)
{
    // A placeholder can bind a value but not a table name, hence the concatenation; callers pass
    // fixed names only.
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
}

} // namespace

class TestPeriodStandard : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;
    Db& db() { return Db::shared(); }

private slots:
    void initTestCase()
    {
        // The test database has to exist before the first statement goes through db(), and it
        // stays until cleanupTestCase.
        m_db = std::make_unique<TestDb>();
        // This row survives init(), and the save test relies on it: the customer KH-1 is expected
        // to turn up in the bands.
        db().execute(
            QStringLiteral("INSERT INTO 合同信息 (合同编号, 客户编号, 面积, 起租日期, 终止日期) VALUES ('HT-1', 'KH-1', 100, ?, ?)"),
            {QDate(2024, 1, 1), QDate(2026, 12, 31)});
    }
    void cleanupTestCase() { m_db.reset(); }
    // QtTest calls this before every test function and again before every data row, so a closing
    // or a band left by one row cannot influence the next.
    void init()
    {
        db().execute(QStringLiteral("DELETE FROM WYZJ"));
        db().execute(QStringLiteral("DELETE FROM 合同收费提成标准设置"));
        db().execute(QStringLiteral("DELETE FROM 合同收费标准设置"));
        db().execute(QStringLiteral("DELETE FROM 封帐"));
    }

    void commissionChecks_data()
    {
        // The names and types declared here must match the QFETCH calls in commissionChecks. An
        // empty message stands for an accepted band.
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("lower");
        QTest::addColumn<QString>("upper");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("fee");
        QTest::addColumn<QString>("message");
        QTest::addColumn<BandField>("field");
        QTest::newRow("rate band") << "按比例"
                                   << "0"
                                   << "100000"
                                   << "5"
                                   << ""
                                   << "" << BandField::None;
        QTest::newRow("no method") << ""
                                   << "0"
                                   << "100000"
                                   << "5"
                                   << ""
                                   << "请选择提成额方式！" << BandField::Method;
        // The empty upper bound counts as zero, so "0" and "" together are refused.
        QTest::newRow("both bounds 0") << "按比例"
                                       << "0"
                                       << ""
                                       << "5"
                                       << ""
                                       << "营业额下限和营业额上限不能同时为零！" << BandField::Bounds;
        QTest::newRow("lower above upper") << "按比例"
                                           << "200"
                                           << "100"
                                           << "5"
                                           << ""
                                           << "营业额下限不能大于营业额上限，请重新输入！" << BandField::Bounds;
        // Which amount is required follows from the method: 按比例 needs the rate, while 固定额 in the
        // next row needs the fixed fee.
        QTest::newRow("no rate") << "按比例"
                                 << "0"
                                 << "100"
                                 << ""
                                 << ""
                                 << "请输入提成比例！" << BandField::Rate;
        QTest::newRow("no fixed fee") << "固定额"
                                      << "0"
                                      << "100"
                                      << ""
                                      << ""
                                      << "请输入提成固定额！" << BandField::FixedAmount;
        // The fee of 50 is filled in, so the text "x" in the lower bound is the only thing left to
        // refuse.
        QTest::newRow("bound text") << "固定额"
                                    << "x"
                                    << "100"
                                    << ""
                                    << "50"
                                    << "营业额上下限必须是数字！" << BandField::Bounds;
    }
    void commissionChecks()
    {
        QFETCH(QString, method);
        QFETCH(QString, lower);
        QFETCH(QString, upper);
        QFETCH(QString, rate);
        QFETCH(QString, fee);
        QFETCH(QString, message);
        QFETCH(BandField, field);
        // Only the mode code and one band are set. The accepted "rate band" row thus also shows
        // that the check does not ask for a mode name or period dates.
        CommissionStandard s;
        s.modeCode = QStringLiteral("TC01");
        s.bands = {{method, lower, upper, rate, fee}};
        const CommissionRefusal r = checkCommission(s);
        QCOMPARE(r.message, message);
        QCOMPARE(r.field, field);
    }

    void commissionSaveReplacesTheBandsAndNamesTheMode()
    {
        const PeriodSaveResult p = savePeriod(db(), rentInput(QDate(2024, 1, 1), QDate(2024, 12, 31)), 0);
        QVERIFY(p.ok);
        CommissionStandard s;
        s.modeCode = QStringLiteral("TC01");
        s.modeName = QStringLiteral("阶梯提成");
        s.progressive = true;
        s.periodStart = QDate(2024, 1, 1);
        s.periodEnd = QDate(2024, 12, 31);
        s.bands = {{QStringLiteral("按比例"), QStringLiteral("0"), QStringLiteral("100000"), QStringLiteral("5"), {}},
                   {QStringLiteral("固定额"), QStringLiteral("100000"), QStringLiteral("999999"), {}, QStringLiteral("6000")}};
        QVERIFY(saveCommission(db(), p.id, s, QStringLiteral("001")).ok);
        // Dropping the fixed-fee band and saving again tells replacing from appending: one row
        // must remain, where appending would leave 2 + 1 = 3.
        s.bands.removeLast();
        QVERIFY(saveCommission(db(), p.id, s, QStringLiteral("001")).ok);
        // With a single row left, each MAX simply returns that row's value, so one query covers
        // the count and the columns.
        QSqlQuery q = db().exec(
            QStringLiteral("SELECT COUNT(*), MAX(商户编号), MAX(进阶算法), MAX(提成固定额) FROM 合同收费提成标准设置 WHERE 收费时段ID = ?"),
            {p.id});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1);
        // The customer number is not part of the standard passed in; it matches the contract's row
        // from initTestCase.
        QCOMPARE(q.value(1).toString(), QStringLiteral("KH-1"));
        QCOMPARE(q.value(2).toInt(), 1);
        // The 6000 of the dropped band is gone, and the empty fee of the percentage band is stored
        // as NULL, not as 0.
        QVERIFY(q.value(3).isNull());
        QCOMPARE(db().scalar(QStringLiteral("SELECT 提成模式名称 FROM 合同收费标准设置 WHERE ID = ?"), {p.id}).toString(),
                 QStringLiteral("阶梯提成"));
        // The bands carry the item's name as the screen shows it, a name given after the
        // period was made; without one, the period's.
        s.itemName = QStringLiteral("租金（新）");
        QVERIFY(saveCommission(db(), p.id, s, QStringLiteral("001")).ok);
        QCOMPARE(db().scalar(QStringLiteral("SELECT MAX(收费项目名称) FROM 合同收费提成标准设置 WHERE 收费时段ID = ?"), {p.id}).toString(),
                 QStringLiteral("租金（新）"));
        s.itemName.clear();
        QVERIFY(saveCommission(db(), p.id, s, QStringLiteral("001")).ok);
        // The period still carries 租金 from rentInput, so this save has to overwrite the 租金（新）
        // stored just before.
        QCOMPARE(db().scalar(QStringLiteral("SELECT MAX(收费项目名称) FROM 合同收费提成标准设置 WHERE 收费时段ID = ?"), {p.id}),
                 db().scalar(QStringLiteral("SELECT 收费项目名称 FROM 合同收费标准设置 WHERE ID = ?"), {p.id}));
        // A refused save keeps the stored bands.
        s.bands.first().rate.clear();
        // A percentage band without a rate is the "no rate" case of commissionChecks, here reached
        // through the save.
        QVERIFY(!saveCommission(db(), p.id, s, QStringLiteral("001")).ok);
        QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM 合同收费提成标准设置")).toInt(), 1);
    }

    void periodDelete_data()
    {
        // "change" is a statement run between setup and delete, and an empty "message" means the
        // delete must succeed.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        QTest::newRow("untouched rows") << ""
                                        << "";
        // Sets ZJ_NY on all seven rows, which alone does not block the delete.
        QTest::newRow("due months given") << "UPDATE WYZJ SET ZJ_NY = '202401'"
                                          << "";
        // Touches only the 202403 row; one collected month out of seven is enough to keep all of
        // them.
        QTest::newRow("one collected") << "UPDATE WYZJ SET ZJ_SKRQ = '2024-03-01' WHERE ZJ_CNY = '202403'"
                                       << "该时段的应收已经存在收款记录，不能删除应收帐及时段设置！";
        // A row on a notice is refused with the same text as a collected one, though no collection
        // date is set.
        QTest::newRow("on a notice") << "UPDATE WYZJ SET 收费通知ID = 7 WHERE ZJ_CNY = '202403'"
                                     << "该时段的应收已经存在收款记录，不能删除应收帐及时段设置！";
        QTest::newRow("month closed") << "INSERT INTO 封帐 (职能部门代号, 封帐年月, 封帐日期) VALUES ('0101', '202401', '2024-01-31')"
                                      << "该月已封帐,不能做任何处理!";
        // The same month closed for department 0202 does not stop a delete made for 0101.
        QTest::newRow("other department closed")
            << "INSERT INTO 封帐 (职能部门代号, 封帐年月, 封帐日期) VALUES ('0202', '202401', '2024-01-31')"
            << "";
    }
    void periodDelete()
    {
        QFETCH(QString, change);
        QFETCH(QString, message);
        const qint64 period = insertPeriod(db());
        db().execute(QStringLiteral("INSERT INTO 合同收费提成标准设置 (合同编号, 收费时段ID, 提成额方式) VALUES ('HT-1', ?, '按比例')"),
                     {period});
        // Runs after insertPeriod because the UPDATE statements need the generated rows to act on.
        if (!change.isEmpty()) db().execute(change);
        const PeriodRowsResult r = deleteFeePeriod(db(), period, kDept);
        QCOMPARE(r.message, message);
        QCOMPARE(r.ok, message.isEmpty());
        const bool kept = !message.isEmpty();
        // The three counts move together: a refusal leaves 7 receivables, 1 period and 1 band, a
        // success leaves none, so a partial delete fails here.
        QCOMPARE(count(db(), QStringLiteral("WYZJ")), kept ? 7 : 0);
        QCOMPARE(count(db(), QStringLiteral("合同收费标准设置")), kept ? 1 : 0);
        QCOMPARE(count(db(), QStringLiteral("合同收费提成标准设置")), kept ? 1 : 0);
    }

    void commissionTexts()
    {
        // Entries are paired by position, the first of one list with the first of the other.
        QCOMPARE(commission::takeHigherPairs(QStringLiteral("A,B"), QStringLiteral("X,Y")), QStringLiteral("A X,B Y"));
        QCOMPARE(commission::takeHigherPairs(QString(), QString()), QString());
        // Without a start the end stands alone, with no 至; without an end the separator and its
        // trailing space remain.
        QCOMPARE(contracts::leaseTermText(QDate(), QDate(2025, 6, 30)), QStringLiteral("2025-06-30"));
        QCOMPARE(contracts::leaseTermText(QDate(2024, 7, 1), QDate()), QStringLiteral("2024-07-01 至 "));
        QCOMPARE(contracts::leaseTermText(QDate(2024, 7, 1), QDate(2025, 6, 30)), QStringLiteral("2024-07-01 至 2025-06-30"));
    }
};

// The guiless main creates no GUI application, so no widgets can be used in this test.
QTEST_GUILESS_MAIN(TestPeriodStandard)
#include "tst_periodstandard.moc"
