// Turnover rent: the commission by band and progressively, the yearly months and the
// guaranteed rent's window, the road and texts of a commission receivable, and on the
// database the save, the generation of one record (its receivable, mark, refusals and
// rollback), the authoriser's checks and two users generating one record at once.
#include <QtTest/QtTest>

#include <QSqlQuery>

#include "commission/processors.h"
#include "commission/turnover.h"
#include "common/db.h"
#include "common/password.h"
#include "common/session.h"
#include "common/text.h"
#include "receivables/receivablewriter.h"
#include "support/demosession.h"
#include "support/savers.h"
#include "support/tablesnapshot.h"
#include "support/testdb.h"

namespace processors = commission::processors;
namespace turnover = commission::turnover;

namespace {

// Builds one band from whole-number bounds. An empty `rate` or `fixedFee` leaves that member at
// its default instead of setting it to zero, so a band can carry a percentage, a fixed fee or
// both, as the second and third progressive bands do.
turnover::StandardBand turnoverBand(int lower, int upper, const QString& rate, const QString& fixedFee)
{
    turnover::StandardBand b;
    b.lower = Decimal(lower);
    b.upper = Decimal(upper);
    if (!rate.isEmpty()) b.rate = Decimal::fromText(rate);
    if (!fixedFee.isEmpty()) b.fixedFee = Decimal::fromText(fixedFee);
    return b;
}

// Folds a commission into one text, so that a data row can expect a fault or an amount in the same
// column. The fault wins: the amount is printed just when there is none, with two decimals, so 500
// reads "500.00".
QString commissionText(const turnover::Commission& c)
{
    switch (c.fault) {
    case turnover::CommissionFault::Negative:
        return QStringLiteral("negative");
    case turnover::CommissionFault::NoStandard:
        return QStringLiteral("none");
    case turnover::CommissionFault::Zero:
        return QStringLiteral("zero");
    case turnover::CommissionFault::OutOfRange:
        return QStringLiteral("out");
    // Leaves the switch for the amount below. There is no default label, so a fault added to the
    // enum without a case here would also fall out of the switch and be printed as an amount.
    case turnover::CommissionFault::None:
        break;
    }
    return c.amount.toString(2);
}

// A fee period of the rent item with one band of `rate` percent (or a fixed amount),
// under TC01; returns the period's ID.
qint64 turnoverPeriod(const QString& contract, bool yearly, const QString& takeHigher = QString())
{
    Db& db = Db::shared();
    // The period goes in first because its ID is a column of the standard row below. Its span
    // covers the months the tests work with, and `yearly` is stored as 1 or 0.
    const qint64 period = db.insert(S("INSERT INTO 合同收费标准设置 (合同编号, 收费项目代号, 收费项目名称, 起始日期, 终止日期, 按年营业额提成) "
                                      "VALUES (?, '01', '租金', ?, ?, ?)"),
                                    {contract, QDate(2020, 1, 1), QDate(2030, 12, 31), yearly ? 1 : 0});
    // The single band runs from 0 to 99999999 at 5 percent; the deleted-mode test relies on
    // 100000000 lying just above it. Without a take-higher item the column is bound as NULL, not
    // as an empty text.
    db.execute(S("INSERT INTO 合同收费提成标准设置 (合同编号, 收费项目代号, 收费时段ID, 提成模式代号, 提成额方式, 营业额下限, 营业额上限, "
                 "提成比例, 取高对应项目代号) VALUES (?, '01', ?, 'TC01', '按比例', 0, 99999999, 5, ?)"),
               {contract, period, takeHigher.isEmpty() ? QVariant() : QVariant(takeHigher)});
    return period;
}

// Adds an unsettled turnover record and returns its ID. The turnover is stored as twenty times the
// amount, so that the 5 percent band of `turnoverPeriod` fits it: an amount of 1500 goes with a
// turnover of 30000.
qint64 turnoverRecord(const QString& contract, qint64 period, const QString& month, const Decimal& amount)
{
    return Db::shared().insert(S("INSERT INTO 商户营业额采集信息 (合同编号, 收费项目代号, 收费时段ID, 数据年月, 营业额, 应收金额, 单据生成) "
                                 "VALUES (?, '01', ?, ?, ?, ?, 0)"),
                               {contract, period, month, QVariant::fromValue(amount * Decimal(20)), QVariant::fromValue(amount)});
}

// Adds the rent that a take-higher commission is compared with, and returns its ID. It goes
// through the receivable writer, carries the period's ID and is left unnumbered, while the
// receivables that generation writes are expected to have a number.
qint64 rentReceivable(const QString& contract, qint64 period, const QString& month, int amount)
{
    return receivables::addReceivable(Db::shared(),
                                      receivables::NewReceivable()
                                          .set("合同编号", contract)
                                          .set("ZJ_LX", QStringLiteral("01"))
                                          .set("ZJ_CNY", month)
                                          .amount(Decimal(amount))
                                          .set("收费时段ID", period),
                                      receivables::Numbering::Unnumbered);
}

// Fills a request for one record as a screen would hand it over. `month` becomes both the selected
// month and the row's own month; a test that charges a record of an earlier month overwrites
// `r.row.month` afterwards. The yearly flag is not set here either, so a yearly test sets it
// itself.
turnover::GenerationRequest generationOf(qint64 record, const QString& contract, qint64 period, const QString& month, const QString& amount,
                                         const QString& takeHigher = QString())
{
    turnover::GenerationRequest r;
    r.recordId = record;
    r.contractNo = contract;
    r.tenantCode = QStringLiteral("KH-1");
    r.feeItem = QStringLiteral("01");
    r.periodId = period;
    r.selectedMonth = month;
    r.modeEntry = S("TC01 营业额阶梯提成");
    r.authoriser = QStringLiteral("admin");
    r.row.month = month;
    r.row.amountText = amount;
    r.row.turnoverText = QStringLiteral("30000.00");
    // The rate is given and no fixed fee is, so the receivable's description is expected to name
    // the 5 percent. The turnover text is the same for any amount; it matters for the description,
    // while the charge comes from the amount text.
    r.row.rateText = QStringLiteral("5");
    r.row.takeHigherCodes = takeHigher;
    return r;
}

// Counts by contract across all its periods. Several tests share a contract and leave their
// receivables behind, so callers compare the count before and after a step and don't expect a
// fixed number.
int receivablesOf(const QString& contract)
{
    return Db::shared().scalar(S("SELECT COUNT(*) FROM WYZJ WHERE 合同编号 = ?"), {contract}).toInt();
}

// Reads the mark from the database and not from a request, so it shows what was really stored. A
// NULL mark counts as not settled.
bool settled(qint64 record)
{
    return Db::shared().scalar(S("SELECT COALESCE(单据生成, 0) FROM 商户营业额采集信息 WHERE ID = ?"), {record}).toInt() == 1;
}

// 0002 granted (password pw-7731), 0003 never granted, 0004 granted and ended.
void addAuthorisers(Db& db)
{
    // The function is called for each row of `authoriser` and again by the waiting test, on one
    // database. Without this early return the second call would insert the same staff and grants
    // again. Staff 0004 serves as the sign, being added by the first statement below.
    if (db.exists(S("SELECT 1 FROM 员工档案 WHERE 工号 = '0004'"))) return;
    db.execute(S("INSERT INTO 员工档案 (工号, 姓名, 帐号密码) VALUES ('0003', '王五', 'pw-7731'), ('0004', '赵六', 'pw-7731')"));
    // An UPDATE and not an INSERT, so 0002 has to be in the demo data already. This account gets a
    // hashed password because it is the one whose password check is expected to succeed.
    db.execute(S("UPDATE 员工档案 SET 帐号密码 = ? WHERE 工号 = '0002'"), {password::hash(QStringLiteral("pw-7731"))});
    processors::Grant g{0, QStringLiteral("0101"), QStringLiteral("P01"), {}, QStringLiteral("0002"), S("李娜"), QDate(2020, 1, 1), {}};
    processors::addGrant(db, g, QStringLiteral("admin"));
    g.staffNo = QStringLiteral("0004");
    // `addGrant` returns the grant's ID, which `endGrant` needs. The grant ends today, and the
    // tests expect 0004 to be without the right on the same day, so the end day itself no longer
    // counts as granted.
    processors::endGrant(db, processors::addGrant(db, g, QStringLiteral("admin")), QDate::currentDate());
}
} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot with a `_data` partner
// once for each of its rows. They share one database that is not reset in between, so a test that
// writes adds its own fee period and looks at that period, or at the change in a count. Hooks and
// the password count are shared as well and must be put back by the test that changes them.
class TestTurnover : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    // Creates the database before signing in. When a check fails here, Qt Test runs none of the
    // test functions, so the later tests can take both the database and the signed-in user for
    // granted.
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        QVERIFY(signInDemoManager());
    }
    // Destroys the database helper while Qt Test is still running, not later together with the
    // test object.
    void cleanupTestCase() { m_db.reset(); }

    // Band: cap 3000, [0,10000) 500 / [10000,50000) 5 % / [50000,100000) 8 %.
    void bandCommission_data()
    {
        QTest::addColumn<QString>("turnover");
        QTest::addColumn<QString>("result");
        QTest::newRow("8000 fixed") << "8000" << "500.00";
        QTest::newRow("10000 lower bound included") << "10000" << "500.00";
        QTest::newRow("40000") << "40000" << "2000.00";
        // 8 percent of 60000 would be 4800, so the cap of 3000 decides.
        QTest::newRow("60000 capped") << "60000" << "3000.00";
        // The last band ends before 100000, so no band holds this turnover and the result is the
        // out-of-range fault, not the capped amount.
        QTest::newRow("100000 upper excluded") << "100000" << "out";
        // Zero lies inside the first band, whose fixed fee is 500, and still gives the zero fault.
        // The check for zero must therefore come before the band is looked up.
        QTest::newRow("0") << "0" << "zero";
        QTest::newRow("-1") << "-1" << "negative";
        // 5 percent of 12345.67 is 617.2835, which is stored with two decimals as 617.28.
        QTest::newRow("12345.67 rounds half away") << "12345.67" << "617.28";
    }
    void bandCommission()
    {
        QFETCH(QString, turnover);
        QFETCH(QString, result);
        turnover::Standard s;
        s.cap = Decimal(3000);
        s.modeCode = QStringLiteral("TC01");
        // The first band has a fixed fee and no rate, the other two a rate and no fee, so one
        // standard covers both ways of charging.
        s.bands = {turnoverBand(0, 10000, {}, QStringLiteral("500")), turnoverBand(10000, 50000, QStringLiteral("5"), {}),
                   turnoverBand(50000, 100000, QStringLiteral("8"), {})};
        const turnover::Commission c = turnover::bandCommission(Decimal::fromText(turnover), s);
        QCOMPARE(commissionText(c), result);
        // This is the row for 40000, charged at 5 percent. A commission by band also hands back
        // the band it used: the rate and both bounds are set, and the fixed fee stays unset
        // because that band has none.
        if (result == QStringLiteral("2000.00")) {
            QCOMPARE(*c.rate, Decimal(5));
            QVERIFY(!c.fixedFee);
            QCOMPARE(*c.lower, Decimal(10000));
            QCOMPARE(*c.upper, Decimal(50000));
        }
        // A standard without bands gives the "no standard" fault for a turnover above zero, which
        // is a different answer from a turnover that lies outside the bands that exist.
        QCOMPARE(commissionText(turnover::bandCommission(Decimal(5000), turnover::Standard{})), QStringLiteral("none"));
    }

    // Progressive 2/5/8 % over [0,10000] [10000,50000] [50000,100000].
    void progressiveCommission_data()
    {
        QTest::addColumn<QString>("turnover");
        QTest::addColumn<int>("cap");
        QTest::addColumn<bool>("fixed");
        QTest::addColumn<QString>("result");
        QTest::newRow("5000") << "5000" << 0 << false << "100.00";
        // Each band charges its own slice: 10000 at 2 percent is 200, the next 20000 at 5 percent
        // are 1000, together 1200.
        QTest::newRow("30000") << "30000" << 0 << false << "1200.00";
        // 200 from the first slice, 2000 from the full second one and 800 from 10000 at 8 percent
        // make 3000. The two cap rows below use the same turnover.
        QTest::newRow("60000") << "60000" << 0 << false << "3000.00";
        // The full slices give 200 + 2000 + 4000 = 6200. Here the largest bound still belongs to
        // the last band, whereas `bandCommission` treats its upper bound as outside; 100001 is the
        // first whole figure refused.
        QTest::newRow("100000 the largest bound") << "100000" << 0 << false << "6200.00";
        QTest::newRow("100001 above") << "100001" << 0 << false << "out";
        // The cap applies to the sum of the slices: 3000 is cut to 2500. In the next row a cap of
        // 0 leaves the 3000 alone, so zero must not be taken as a limit.
        QTest::newRow("cap 2500") << "60000" << 2500 << false << "2500.00";
        QTest::newRow("cap 0 no cap") << "60000" << 0 << false << "3000.00";
        // The first slice gives 200, the single unit above 10000 gives 0.05, and the second band
        // adds its fixed fee of 100: 300.05.
        QTest::newRow("fixed 10001") << "10001" << 0 << true << "300.05";
        // Exactly at 10000 the second band's fee already counts, 200 + 100 = 300. Exactly at 50000
        // the expected 2300 is 200 + 2000 + 100, without the third band's 300. A change to how
        // bounds are compared has to keep both figures.
        QTest::newRow("fixed 10000") << "10000" << 0 << true << "300.00";
        QTest::newRow("fixed 50000") << "50000" << 0 << true << "2300.00";
        QTest::newRow("0") << "0" << 0 << false << "zero";
        QTest::newRow("-1") << "-1" << 0 << false << "negative";
    }
    void progressiveCommission()
    {
        QFETCH(QString, turnover);
        QFETCH(int, cap);
        QFETCH(bool, fixed);
        QFETCH(QString, result);
        turnover::Standard s;
        s.cap = Decimal(cap);
        // With `fixed` set, the second and third bands carry a fee on top of their rate; the first
        // one never does. The fees of 100 and 300 differ, so the sum shows which of them was
        // charged.
        s.bands = {turnoverBand(0, 10000, QStringLiteral("2"), {}),
                   turnoverBand(10000, 50000, QStringLiteral("5"), fixed ? QStringLiteral("100") : QString()),
                   turnoverBand(50000, 100000, QStringLiteral("8"), fixed ? QStringLiteral("300") : QString())};
        const turnover::Commission c = turnover::progressiveCommission(Decimal::fromText(turnover), s);
        QCOMPARE(commissionText(c), result);
        // The check applies to real amounts; rows that expect a fault are settled by the text
        // comparison above.
        if (c.fault == turnover::CommissionFault::None) {
            QVERIFY(!c.rate && !c.fixedFee && !c.upper && !c.lower); // a progressive row keeps no band
        }
    }

    // A mode deleted under a contract's standard: the largest bound of the contract's rows
    // still tells a turnover above it, before the missing standard is named.
    void progressiveUnderADeletedMode_data()
    {
        QTest::addColumn<QString>("turnover");
        QTest::addColumn<QString>("result");
        QTest::newRow("above the rows' bound") << "100000000" << "out";
        QTest::newRow("within it") << "5000" << "none";
    }
    void progressiveUnderADeletedMode()
    {
        QFETCH(QString, turnover);
        QFETCH(QString, result);
        Db& db = Db::shared();
        const qint64 period = turnoverPeriod(QStringLiteral("HT-GONE-MODE"), false);
        // Gives the contract's row a mode code that no mode has, which leaves the same state as
        // deleting the mode: the row with its bounds remains, and `readStandard` finds no bands
        // for it.
        db.execute(S("UPDATE 合同收费提成标准设置 SET 提成模式代号 = 'TC-GONE' WHERE 收费时段ID = ?"), {period});
        const turnover::Standard s = turnover::readStandard(db, period, QStringLiteral("TC-GONE"));
        QVERIFY(s.bands.isEmpty());
        // 100000000 lies above the row's bound of 99999999 and is reported as out of range; 5000
        // lies within it and gets as far as the missing standard. The bound must therefore come
        // along in the standard although its bands are empty.
        QCOMPARE(commissionText(turnover::progressiveCommission(Decimal::fromText(turnover), s)), result);
        // The commission by band does not make this distinction: with no bands it names the
        // missing standard for both turnovers.
        QCOMPARE(commissionText(turnover::bandCommission(Decimal::fromText(turnover), s)), QStringLiteral("none"));
    }

    void windows_data()
    {
        QTest::addColumn<QString>("month");
        QTest::addColumn<bool>("yearly");
        QTest::addColumn<QString>("from");
        QTest::newRow("202108 monthly") << "202108" << false << "202108";
        // A yearly window is the twelve months that end with the given one: 202009 to 202108 means
        // going back eleven months, not twelve. The rows below check the same across a change of
        // year. A monthly window begins and ends with the given month.
        QTest::newRow("202108 yearly") << "202108" << true << "202009";
        QTest::newRow("202101 yearly") << "202101" << true << "202002";
        QTest::newRow("202403 yearly") << "202403" << true << "202304";
    }
    void windows()
    {
        QFETCH(QString, month);
        QFETCH(bool, yearly);
        QFETCH(QString, from);
        QCOMPARE(turnover::guaranteeFrom(month, yearly), from);
    }

    void yearlyMonthsAndOpeningMonth()
    {
        // Gives one month for each contract year, the month in which its twelfth month begins.
        // From 25 August the twelfth month begins on 25 July, hence July, although the year itself
        // runs on into August.
        QCOMPARE(turnover::yearlyMonths(QDate(2021, 8, 25), QDate(2024, 8, 24)),
                 QStringList({QStringLiteral("2022-07"), QStringLiteral("2023-07"), QStringLiteral("2024-07")}));
        // With a start on the 31st the expected month is March, the month in which the year ends.
        // Month arithmetic that clips the 31st to the end of February would give another result
        // here.
        QCOMPARE(turnover::yearlyMonths(QDate(2021, 3, 31), QDate(2022, 3, 30)), QStringList{QStringLiteral("2022-03")});
        // From 29 February the next year starts on 28 February, so each twelfth month is January.
        QCOMPARE(turnover::yearlyMonths(QDate(2020, 2, 29), QDate(2023, 2, 28)),
                 QStringList({QStringLiteral("2021-01"), QStringLiteral("2022-01"), QStringLiteral("2023-01")}));
        // An end date that is not set gives an empty list; the function must not go on adding
        // years without a limit.
        QVERIFY(turnover::yearlyMonths(QDate(2021, 3, 31), QDate()).isEmpty());
        // `previousMonth` writes six digits without a hyphen, the form in which records store
        // their month, unlike the list above. It has to step back over the new year, and from the
        // 31st into a shorter month.
        QCOMPARE(turnover::previousMonth(QDate(2027, 1, 15)), QStringLiteral("202612"));
        QCOMPARE(turnover::previousMonth(QDate(2027, 3, 31)), QStringLiteral("202702"));
    }

    // The road of a row and what its receivable carries.
    void plans_data()
    {
        QTest::addColumn<bool>("yearly");
        QTest::addColumn<QString>("takeHigher");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("fixed");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("guarantee");
        // 0 stands for no rent receivable in the charged month; the 7 used below is just some ID
        // that is present.
        QTest::addColumn<qint64>("itemReceivable");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("charged");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("remark");
        // The outcomes are cast to int because the column holds plain numbers; the test casts the
        // plan's outcome the same way before comparing.
        const int direct = int(turnover::Outcome::Direct), missing = int(turnover::Outcome::NoItemReceivable),
                  below = int(turnover::Outcome::BelowGuarantee), difference = int(turnover::Outcome::Difference);
        // With no take-higher item a monthly commission is compared with nothing: the full amount
        // is charged, to the record's own month 202107 and not to the selected 202108.
        QTest::newRow("monthly, no take-higher: own month") << false << "" << "5" << "" << "1500.00" << 0 << qint64(0) << direct << "202107"
                                                            << "1500.00" << S("提成比例：5，月营业额：30000.00")
                                                            << S("提成应收账。时段提成模式：TC01 营业额阶梯提成");
        // There is a guarantee of 1000, but no receivable of the item to compare with. The missing
        // receivable decides, so the whole 1500 is charged, now to the selected month. The empty
        // rate makes the description name the fixed fee.
        QTest::newRow("month receivable missing") << false << "01" << "" << "500" << "1500.00" << 1000 << qint64(0) << missing << "202108"
                                                  << "1500.00" << S("提成固定额：500，月营业额：30000.00")
                                                  << S("提成应收账。时段提成模式：TC01 营业额阶梯提成");
        // 800 does not reach 1000, so nothing is to be charged. The plan keeps the 800 as its
        // amount and has no description; its remark is meant for the rent receivable that stays in
        // force.
        QTest::newRow("800 below 1000") << false << "01" << "5" << "" << "800" << 1000 << qint64(7) << below << "202108" << "800.00" << ""
                                        << S("月提成小于月保底收账，不再生成提成账，月提成额：800.00");
        QTest::newRow("yearly below") << true << "01" << "5" << "" << "800" << 1000 << qint64(7) << below << "202108" << "800.00" << ""
                                      << S("年提成小于年保底收账，不再生成提成账，年提成额：800.00");
        // An amount equal to the guarantee is not below it. It still takes the difference road and
        // gives a receivable of 0.00.
        QTest::newRow("equal gives 0.00") << false << "01" << "5" << "" << "1000.00" << 1000 << qint64(7) << difference << "202108" << "0.00"
                                          << S("提成比例：5，月营业额：30000.00")
                                          << S("月提成应收账，取高收费补差额。时段提成模式：TC01 营业额阶梯提成");
        // 1500 less the guarantee of 1000 leaves 500. With neither a rate nor a fixed fee in the
        // row, the description says that the amount was worked out progressively.
        QTest::newRow("1500 over 1000") << false << "01" << "" << "" << "1500.00" << 1000 << qint64(7) << difference << "202108" << "500.00"
                                        << S("进阶算法计算按比例提成，月营业额：30000.00")
                                        << S("月提成应收账，取高收费补差额。时段提成模式：TC01 营业额阶梯提成");
        // A yearly commission is compared with the guarantee even when no take-higher item is set,
        // which a monthly one is not. The description says so and names the full 1500, while 500
        // is charged.
        QTest::newRow("yearly without take-higher") << true << "" << "5" << "" << "1500.00" << 1000 << qint64(7) << difference << "202108"
                                                    << "500.00" << S("没有设置时段提成模式，默认取高收费模式，年提成金额：1500.00")
                                                    << S("年提成应收账，取高收费补差额。时段提成模式：TC01 营业额阶梯提成");
        QTest::newRow("yearly with take-higher") << true << "01" << "5" << "" << "1500.00" << 1000 << qint64(7) << difference << "202108"
                                                 << "500.00" << S("提成比例：5，年营业额：30000.00")
                                                 << S("年提成应收账，取高收费补差额。时段提成模式：TC01 营业额阶梯提成");
    }
    void plans()
    {
        QFETCH(bool, yearly);
        QFETCH(QString, takeHigher);
        QFETCH(QString, rate);
        QFETCH(QString, fixed);
        QFETCH(QString, amount);
        QFETCH(int, guarantee);
        QFETCH(qint64, itemReceivable);
        QFETCH(int, outcome);
        QFETCH(QString, month);
        QFETCH(QString, charged);
        QFETCH(QString, description);
        QFETCH(QString, remark);
        // The members are filled by position: month, turnover, amount, take-higher items, rate,
        // fixed fee, settled. All but the last are texts, so changing the order of two of them in
        // the struct would still compile and just mix up the values.
        turnover::GenerationRow r{QStringLiteral("202107"), QStringLiteral("30000.00"), amount, takeHigher, rate, fixed, false};
        // The direct row keeps 202107, a month before the selected one, so the comparison of
        // `chargeMonth` can tell the record's own month from the selected one.
        if (outcome != int(turnover::Outcome::Direct)) r.month = QStringLiteral("202108");
        const turnover::Plan p = turnover::planRow(r, yearly, QStringLiteral("202108"), S("TC01 营业额阶梯提成"), Decimal(guarantee), itemReceivable);
        QCOMPARE(int(p.outcome), outcome);
        QCOMPARE(p.chargeMonth, month);
        QCOMPARE(p.amount.toString(2), charged);
        QCOMPARE(p.description, description);
        QCOMPARE(p.remark, remark);
        // The flag belongs to the difference road alone. In the database it shows as `ZJ_Bdrq`:
        // set on the difference receivable and NULL on the direct one, as the next two tests
        // check.
        QCOMPARE(p.addedAfterwards, outcome == int(turnover::Outcome::Difference));
        // Rows passed over: settled, or an amount not above zero.
        QCOMPARE(turnover::roadOf({r.month, {}, QStringLiteral("0"), takeHigher, {}, {}, false}), turnover::Road::Skip);
        // Here the amount is the real one, so the settled flag must be what makes the row pass
        // over. The call before it has the flag off and an amount of 0.
        QCOMPARE(turnover::roadOf({r.month, {}, amount, takeHigher, {}, {}, true}), turnover::Road::Skip);
    }

    // A direct row: a numbered receivable of its own month, then the record marked.
    void directReceivableAndMark()
    {
        Db& db = Db::shared();
        const qint64 period = turnoverPeriod(S("HT32-0001"), false);
        const qint64 record = turnoverRecord(S("HT32-0001"), period, QStringLiteral("202107"), Decimal(1500));
        turnover::GenerationRequest r = generationOf(record, S("HT32-0001"), period, QStringLiteral("202108"), QStringLiteral("1500.00"));
        // The record is a month older than the selected one. A direct row must be charged to its
        // own month, which the first column read back below confirms.
        r.row.month = QStringLiteral("202107");
        const turnover::Generated g = turnover::generateRow(db, r);
        QSqlQuery q = db.exec(S("SELECT ZJ_CNY, ZJ_JE, ZJ_DX, 单价, ZJ_Bdrq, 费用说明, 备注, 收费时段ID, ZJ_HM, 客户编号, ZJ_SKRQ FROM WYZJ WHERE ZJ_ID = ?"),
                              {g.receivableId});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("202107"));
        QCOMPARE(Decimal::fromVariant(q.value(1)), Decimal(1500));
        // The amount is also stored written out in Chinese capital numerals, so it has to be
        // worked out from the same figure as `ZJ_JE`.
        QCOMPARE(q.value(2).toString(), S("壹仟伍佰圆整"));
        QCOMPARE(Decimal::fromVariant(q.value(3)), Decimal(1500));
        QVERIFY(q.value(4).isNull());
        QCOMPARE(q.value(5).toString(), S("提成比例：5，月营业额：30000.00"));
        QCOMPARE(q.value(6).toString(), S("提成应收账。时段提成模式：TC01 营业额阶梯提成"));
        QCOMPARE(q.value(7).toLongLong(), period);
        QVERIFY(!q.value(8).toString().isEmpty());
        QCOMPARE(q.value(9).toString(), QStringLiteral("KH-1"));
        QVERIFY(q.value(10).isNull()); // open
        // The mark is more than a flag: it ties the record to its receivable and keeps the
        // authoriser and the day. Later steps find the receivable through this ID.
        QSqlQuery m = db.exec(S("SELECT 单据生成, 单据ID, 授权账号, 单据生成日期 FROM 商户营业额采集信息 WHERE ID = ?"), {record});
        QVERIFY(m.next());
        QCOMPARE(m.value(0).toInt(), 1);
        QCOMPARE(m.value(1).toLongLong(), g.receivableId);
        QCOMPARE(m.value(2).toString(), QStringLiteral("admin"));
        QVERIFY(!m.value(3).isNull());

        // Settled: a second run of the same record is refused and adds nothing.
        const int before = receivablesOf(S("HT32-0001"));
        // The request is the same as before and knows nothing of the first run, so the refusal has
        // to come from the mark stored on the record.
        QVERIFY_THROWS_EXCEPTION(DbError, turnover::generateRow(db, r));
        QCOMPARE(receivablesOf(S("HT32-0001")), before);
    }

    // Take-higher against the month's rent of 1000: the difference row, the remark on
    // the rent below it, and the rent of other months and items left out of the sum.
    void takeHigherRoads()
    {
        Db& db = Db::shared();
        const QString c = S("HT32-0002");
        const qint64 period = turnoverPeriod(c, false, QStringLiteral("01"));
        const qint64 rent = rentReceivable(c, period, QStringLiteral("202108"), 1000);
        // A rent of the month before, there to be left out of the monthly sum and taken into the
        // yearly one.
        rentReceivable(c, period, QStringLiteral("202107"), 900);
        // The monthly window holds just 202108: the sum is 1000 and the ID is that of the month's
        // own rent, which a commission below the guarantee later writes its remark on.
        const turnover::Guarantee g = turnover::guaranteedRent(db, c, {QStringLiteral("01")}, period, QStringLiteral("202108"), false,
                                                               QStringLiteral("01"));
        QCOMPARE(g.sum, Decimal(1000));
        QCOMPARE(g.itemReceivableId, rent);
        // The yearly window reaches back to 202009 and so takes in both rents: 1000 + 900 = 1900.
        QCOMPARE(turnover::guaranteedRent(db, c, {QStringLiteral("01")}, period, QStringLiteral("202108"), true, QStringLiteral("01")).sum,
                 Decimal(1900));

        const qint64 over = turnoverRecord(c, period, QStringLiteral("202108"), Decimal(1500));
        const turnover::Generated d =
            turnover::generateRow(db, generationOf(over, c, period, QStringLiteral("202108"), QStringLiteral("1500.00"), QStringLiteral("01")));
        QCOMPARE(int(d.plan.outcome), int(turnover::Outcome::Difference));
        QSqlQuery q = db.exec(S("SELECT ZJ_JE, ZJ_Bdrq, ZJ_CNY FROM WYZJ WHERE ZJ_ID = ?"), {d.receivableId});
        QVERIFY(q.next());
        QCOMPARE(Decimal::fromVariant(q.value(0)), Decimal(500));
        // A set date marks the receivable as added afterwards to make up the difference; the
        // direct receivable in the test before has NULL here.
        QVERIFY(!q.value(1).isNull());
        QCOMPARE(q.value(2).toString(), QStringLiteral("202108"));

        // Removes the settled record so that another one of the same month can take its place. Its
        // receivable of 500 stays in the table, which is why the count is taken again on the next
        // line.
        db.execute(S("DELETE FROM 商户营业额采集信息 WHERE ID = ?"), {over});
        const int before = receivablesOf(c);
        const qint64 low = turnoverRecord(c, period, QStringLiteral("202108"), Decimal(800));
        const turnover::Generated b =
            turnover::generateRow(db, generationOf(low, c, period, QStringLiteral("202108"), QStringLiteral("800.00"), QStringLiteral("01")));
        // When the commission stays below the guarantee, the result names the existing rent
        // receivable. The count stays as it was, the rent gets the remark, and the record is
        // marked as settled by the rent.
        QCOMPARE(b.receivableId, rent);
        QCOMPARE(receivablesOf(c), before);
        QCOMPARE(db.scalar(S("SELECT 备注 FROM WYZJ WHERE ZJ_ID = ?"), {rent}).toString(),
                 S("月提成小于月保底收账，不再生成提成账，月提成额：800.00"));
        QCOMPARE(db.scalar(S("SELECT 单据ID FROM 商户营业额采集信息 WHERE ID = ?"), {low}).toLongLong(), rent);
    }

    // A failure between the receivable and the mark, a closed month and an authoriser
    // without the right each leave nothing behind.
    void refusedRowsLeaveNothing()
    {
        Db& db = Db::shared();
        const QString c = S("HT33-0001");
        const qint64 period = turnoverPeriod(c, false);
        const qint64 record = turnoverRecord(c, period, QStringLiteral("202109"), Decimal(1500));
        const turnover::GenerationRequest r = generationOf(record, c, period, QStringLiteral("202109"), QStringLiteral("1500.00"));
        const int before = receivablesOf(c);

        // The hook runs after the receivable has been written and before the record is marked.
        // Throwing from it shows that both steps share one transaction: the receivable must be
        // gone afterwards too.
        turnover::setBeforeMarkHook([](qint64) { throw DbError(QStringLiteral("injected")); });
        QVERIFY_THROWS_EXCEPTION(DbError, turnover::generateRow(db, r));
        // The hook stays in force until it is replaced. It is removed at once because the calls
        // below are meant to fail for reasons of their own, and the last one to succeed.
        turnover::setBeforeMarkHook({});
        QCOMPARE(receivablesOf(c), before);
        QVERIFY(!settled(record));

        turnover::GenerationRequest noRight = r;
        // Account 0002 has no grant yet, because `addAuthorisers` is first called by tests
        // declared further down. Moving this test behind them would change what it checks.
        noRight.authoriser = QStringLiteral("0002");
        try {
            turnover::generateRow(db, noRight);
            QFAIL("generated without the processing right");
        } catch (const DbError& e) {
            // `isRefusal` tells a refusal by the program's own rules from a database error, which
            // arrives as the same exception type.
            QVERIFY(e.isRefusal());
        }

        // Closes the record's month for department 0101. The message is compared because other
        // failures would throw a `DbError` as well, and just the text proves that the closed month
        // was the reason.
        db.execute(S("INSERT INTO 封帐 (职能部门代号, 封帐年月, 封帐日期) VALUES ('0101', '202109', ?)"), {QDate(2021, 10, 5)});
        try {
            turnover::generateRow(db, r);
            QFAIL("generated into a closed month");
        } catch (const DbError& e) {
            QVERIFY2(e.text().contains(S("该月已封帐")), qPrintable(e.text()));
        }
        // Opens the month again. The unchanged request must now go through and add one receivable,
        // which shows that the refused attempts left nothing that blocks the record.
        db.execute(S("DELETE FROM 封帐 WHERE 职能部门代号 = '0101'"));
        QCOMPARE(receivablesOf(c), before);
        QVERIFY(!settled(record));
        turnover::generateRow(db, r);
        QCOMPARE(receivablesOf(c), before + 1);
    }

    // A run whose middle record fails after its receivable is written: the record
    // before it keeps its numbered receivable and mark, the failed one leaves nothing,
    // and the run stops before the last.
    void failingMiddleRecordKeepsTheOnesBefore_data()
    {
        QTest::addColumn<bool>("settledMeanwhile");
        QTest::newRow("failure before the mark") << false;
        QTest::newRow("settled by another user") << true;
    }
    void failingMiddleRecordKeepsTheOnesBefore()
    {
        QFETCH(bool, settledMeanwhile);
        Db& db = Db::shared();
        const QString c = S("HT33-0001");
        const qint64 period = turnoverPeriod(c, false);
        QList<qint64> records;
        QList<turnover::GenerationRequest> requests;
        for (const QString& month : {QStringLiteral("202110"), QStringLiteral("202111"), QStringLiteral("202112")}) {
            records << turnoverRecord(c, period, month, Decimal(1500));
            requests << generationOf(records.last(), c, period, month, QStringLiteral("1500.00"));
        }
        // Marks the middle record after its request was built, as if another user had been faster.
        // No receivable ID is stored with the mark, so the check further down can tell whether the
        // run wrote one.
        if (settledMeanwhile)
            db.execute(S("UPDATE 商户营业额采集信息 SET 单据生成 = 1 WHERE ID = ?"), {records[1]});
        else
            turnover::setBeforeMarkHook([&](qint64 record) {
                // Throws for the middle record alone, so the first one passes the hook and can be
                // completed.
                if (record == records[1]) throw DbError(QStringLiteral("injected"));
            });
        // Unlike `generateRow`, a run does not throw on a failing record. It returns the rows
        // completed so far together with the failure that stopped it.
        const turnover::GenerationRun run = turnover::generateRows(db, requests);
        // The hook is removed before the first check. A failed check returns from the test at once
        // and would leave behind a hook that refers to local variables which no longer exist.
        turnover::setBeforeMarkHook({});

        QCOMPARE(run.rows.size(), 1);
        QVERIFY(run.failure);
        if (settledMeanwhile)
            QCOMPARE(run.failure->text(), S("合同【HT33-0001】202111的营业额已生成应收账或已被删除，没有生成应收账！"));
        else
            QCOMPARE(run.failure->text(), QStringLiteral("injected"));
        // No transaction may stay open after a failed run, otherwise the receivable counted as
        // kept would still depend on a later commit.
        QCOMPARE(db.transactionDepth(), 0);
        // The contract has receivables from other tests, so the query goes by this test's own
        // period. It must give exactly one row, the one of 202110.
        QSqlQuery q = db.exec(S("SELECT ZJ_ID, ZJ_CNY, ZJ_HM FROM WYZJ WHERE 收费时段ID = ?"), {period});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toLongLong(), run.rows[0].receivableId);
        QCOMPARE(q.value(1).toString(), QStringLiteral("202110"));
        QVERIFY(!q.value(2).toString().isEmpty()); // numbered
        QVERIFY(!q.next());
        QVERIFY(settled(records[0]));
        QCOMPARE(db.scalar(S("SELECT 单据ID FROM 商户营业额采集信息 WHERE ID = ?"), {records[0]}).toLongLong(), run.rows[0].receivableId);
        // The middle record keeps the state it had before the run: marked when the test had marked
        // it, unmarked when the hook threw. It has no receivable ID in either case.
        QCOMPARE(settled(records[1]), settledMeanwhile);
        QVERIFY(db.scalar(S("SELECT 单据ID FROM 商户营业额采集信息 WHERE ID = ?"), {records[1]}).isNull());
        // The last record would have gone through by itself, so its missing mark shows that the
        // run stopped at the failure and did not skip over it.
        QVERIFY(!settled(records[2]));
    }

    // Records generated together: written as one block, each record is marked with its
    // own receivable, of its own month, numbered, with the authoriser and the day of the
    // mark.
    void recordsGeneratedTogetherEachGetTheirOwnReceivable()
    {
        Db& db = Db::shared();
        const QString c = S("HT33-0001");
        const qint64 period = turnoverPeriod(c, false);
        QList<qint64> records;
        QList<turnover::GenerationRequest> requests;
        const QStringList months{QStringLiteral("202201"), QStringLiteral("202202"), QStringLiteral("202203")};
        for (int i = 0; i < months.size(); ++i) {
            records << turnoverRecord(c, period, months[i], Decimal(1000 * (i + 1)));
            requests << generationOf(records.last(), c, period, months[i], QStringLiteral("%1.00").arg(1000 * (i + 1)));
        }
        // Written together: each record comes to its mark once (a block given back and
        // written record by record would come twice).
        int marks = 0;
        // Counts how often a record reaches its mark. Three records written as one block give 3; a
        // block that was rolled back and repeated record by record would give more, although the
        // stored result might look the same.
        turnover::setBeforeMarkHook([&](qint64) { ++marks; });
        const turnover::GenerationRun run = turnover::generateRows(db, requests);
        turnover::setBeforeMarkHook({});
        // The conditional keeps `failure` from being read when the run has none, in case the macro
        // works out its message for a passing check too.
        QVERIFY2(!run.failure, run.failure ? qPrintable(run.failure->text()) : "");
        QCOMPARE(run.rows.size(), 3);
        QCOMPARE(marks, 3);
        // A record generated alone is marked record by record: the block's marks store
        // what that road stores.
        const qint64 alone = turnoverRecord(c, period, QStringLiteral("202204"), Decimal(4000));
        const turnover::Generated single =
            turnover::generateRow(db, generationOf(alone, c, period, QStringLiteral("202204"), QStringLiteral("4000.00")));
        // Reads the flag and the two times of a mark. A record that isn't found gives an empty
        // list, which is why the size is checked before `at` is used on the result.
        const auto markOf = [&](qint64 record) {
            QSqlQuery q = db.exec(S("SELECT 单据生成, 单据生成日期, updatedate FROM 商户营业额采集信息 WHERE ID = ?"), {record});
            return q.next() ? QVariantList{q.value(0), q.value(1), q.value(2)} : QVariantList{};
        };
        const QVariantList aloneMark = markOf(alone);
        QCOMPARE(aloneMark.size(), 3);
        QVERIFY(single.receivableId > 0);
        for (int i = 0; i < months.size(); ++i) {
            QVERIFY(settled(records[i]));
            // Joins each record to the receivable it is marked with, so a block that handed out
            // its IDs in the wrong order shows up as a wrong month. The results must also stand in
            // the order of the requests.
            QSqlQuery q = db.exec(S("SELECT t.单据ID, w.ZJ_CNY, w.ZJ_HM, t.授权账号, t.单据生成日期 FROM 商户营业额采集信息 t JOIN WYZJ w ON w.ZJ_ID = t.单据ID "
                                    "WHERE t.ID = ?"),
                                  {records[i]});
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toLongLong(), run.rows[i].receivableId);
            QCOMPARE(q.value(1).toString(), months[i]);
            QVERIFY(!q.value(2).toString().isEmpty());
            QCOMPARE(q.value(3).toString(), requests[i].authoriser);
            QVERIFY(!q.value(4).isNull());
            const QVariantList mark = markOf(records[i]);
            QCOMPARE(mark.at(0).toInt(), aloneMark.at(0).toInt());
            QCOMPARE(mark.at(2), mark.at(1)); // changed when marked
            // Compares the two times, at positions 1 and 2, by type and text length, so both roads
            // must store them in the same form. The values may lie up to a minute apart because
            // the marks are made at different moments.
            for (int k = 1; k < 3; ++k) {
                QCOMPARE(mark.at(k).typeId(), aloneMark.at(k).typeId());
                QCOMPARE(mark.at(k).toString().size(), aloneMark.at(k).toString().size());
                QVERIFY(qAbs(mark.at(k).toDateTime().secsTo(aloneMark.at(k).toDateTime())) < 60);
            }
        }
    }

    // Two records of one contract charged to one month, the later one compared with a
    // guarantee that holds the earlier one's receivable: generated in one run (two
    // contracts' records interleaved, written as a block) or record by record, the
    // receivables are the same, each record compared with what the one before it left.
    void blockingLeavesTheFiguresAlone_data()
    {
        QTest::addColumn<bool>("yearly");
        QTest::addColumn<QString>("takeHigher");
        QTest::addColumn<QString>("rentMonth"); // a rent receivable of 1000 before the run; empty: none
        QTest::addColumn<QString>("receivables"); // the contract's receivables afterwards, by ZJ_ID
        QTest::newRow("monthly, direct") << false << QString() << QString() << QStringLiteral("202103 500.00|202104 1500.00");
        // The 500 finds no rent and is charged in full to 202104. That receivable is then the
        // guarantee for the second record: 1500 - 500 = 1000.
        QTest::newRow("monthly, take-higher, no rent") << false << QStringLiteral("01") << QString()
                                                       << QStringLiteral("202104 500.00|202104 1000.00");
        // With a rent of 1000 in the selected month the 500 stays below it and adds no receivable;
        // the second record gives 1500 - 1000 = 500.
        QTest::newRow("monthly, take-higher, rent") << false << QStringLiteral("01") << QStringLiteral("202104")
                                                    << QStringLiteral("202104 1000.00|202104 500.00");
        QTest::newRow("yearly, no take-higher item") << true << QString() << QString() << QStringLiteral("202104 500.00|202104 1000.00");
        // The rent lies in the yearly window but not in the selected month, so the 500 is charged
        // in full. The sum is then 1000 + 500, and the second record's 1500 leaves a difference of
        // 0.00, still written as a receivable.
        QTest::newRow("yearly, take-higher, earlier rent") << true << QStringLiteral("01") << QStringLiteral("202103")
                                                           << QStringLiteral("202103 1000.00|202104 500.00|202104 0.00");
        QTest::newRow("yearly, take-higher, rent of the month") << true << QStringLiteral("01") << QStringLiteral("202104")
                                                                << QStringLiteral("202104 1000.00|202104 500.00");
    }
    void blockingLeavesTheFiguresAlone()
    {
        QFETCH(bool, yearly);
        QFETCH(QString, takeHigher);
        QFETCH(QString, rentMonth);
        QFETCH(QString, receivables);
        Db& db = Db::shared();
        const QString selected = QStringLiteral("202104");
        // Keeps its value from one data row to the next, so each row gets contract numbers of its
        // own, such as HT34-1B0. Without it the receivables of earlier rows would count in the
        // figures.
        static int setUps = 0;
        ++setUps;
        // The same two contracts twice: one run, then record by record.
        QList<QList<turnover::GenerationRequest>> runs(2);
        QList<QStringList> contracts(2);
        for (int run = 0; run < 2; ++run) {
            // B stands for the contracts generated in one run, R for those generated record by
            // record, followed by 0 or 1 for the contract within the pair.
            for (int k = 0; k < 2; ++k) contracts[run] << S("HT34-%1%2%3").arg(setUps).arg(QLatin1Char(run ? 'R' : 'B')).arg(k);
            QList<turnover::GenerationRequest> byContract[2];
            for (int k = 0; k < 2; ++k) {
                const QString& c = contracts[run][k];
                const qint64 period = turnoverPeriod(c, yearly, takeHigher);
                if (!rentMonth.isEmpty()) rentReceivable(c, period, rentMonth, 1000);
                const struct {
                    const char* month;
                    int amount;
                } records[] = {{"202103", 500}, {"202104", 1500}};
                for (const auto& rec : records) {
                    turnover::GenerationRequest r = generationOf(turnoverRecord(c, period, QString::fromLatin1(rec.month), Decimal(rec.amount)), c,
                                                                 period, selected, QStringLiteral("%1.00").arg(rec.amount), takeHigher);
                    // Both records are charged under the selected month 202104, but the first one
                    // belongs to 202103. Just the row's own month is changed; the selected month
                    // stays.
                    r.row.month = QString::fromLatin1(rec.month);
                    r.yearly = yearly;
                    byContract[k] << r;
                }
            }
            // Mixes the two contracts but keeps each one's records in order of month. The second
            // record must be compared with what the first one left, even though a record of the
            // other contract stands between them.
            runs[run] = {byContract[0][0], byContract[1][0], byContract[0][1], byContract[1][1]};
        }

        int marks = 0;
        turnover::setBeforeMarkHook([&](qint64) { ++marks; });
        const turnover::GenerationRun together = turnover::generateRows(db, runs[0]);
        turnover::setBeforeMarkHook({});
        QVERIFY2(!together.failure, together.failure ? qPrintable(together.failure->text()) : "");
        // Two contracts with two records each. A higher count would mean that the block was given
        // up and repeated, and the comparison below would then set the same road against itself.
        QCOMPARE(marks, 4); // written as a block, not given back to be written record by record
        for (const turnover::GenerationRequest& r : runs[1]) turnover::generateRow(db, r);

        // A contract's receivables as month and amount, each with its remark, and which
        // of them settles each record.
        const auto figures = [&](const QString& c) {
            QStringList out;
            QList<qint64> ids;
            QSqlQuery q = db.exec(S("SELECT ZJ_ID, ZJ_CNY, ZJ_JE, 备注, 费用说明, ZJ_Bdrq FROM WYZJ WHERE 合同编号 = ? ORDER BY ZJ_ID"), {c});
            QStringList remarks;
            while (q.next()) {
                ids << q.value(0).toLongLong();
                out << q.value(1).toString() + QLatin1Char(' ') + Decimal::fromVariant(q.value(2)).toString(2);
                // Joins remark and description and adds a sign when the receivable was added
                // afterwards, so the two roads must agree on the texts and the kind of each
                // receivable as well as on its amount.
                remarks << q.value(3).toString() + QLatin1Char('/') + q.value(4).toString() + (q.value(5).isNull() ? QString() : S("/补"));
            }
            QStringList settling;
            QSqlQuery m = db.exec(S("SELECT 单据ID FROM 商户营业额采集信息 WHERE 合同编号 = ? ORDER BY 数据年月"), {c});
            while (m.next()) settling << QString::number(ids.indexOf(m.value(0).toLongLong()));
            return QStringList{out.join(QLatin1Char('|')), remarks.join(QLatin1Char('|')), settling.join(QLatin1Char(','))};
        };
        for (int k = 0; k < 2; ++k) {
            const QStringList inOneRun = figures(contracts[0][k]);
            const QStringList oneByOne = figures(contracts[1][k]);
            QCOMPARE(inOneRun.value(0), receivables);
            QCOMPARE(oneByOne, inOneRun);
            QVERIFY(!inOneRun.value(2).contains(QStringLiteral("-1")));
        }
    }

    // The authoriser's account and password, refused in this order; the password is
    // never part of a message.
    void authoriser_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // 0 puts the cursor back on the account, 1 on the password, matching the field that the
        // message asks for again.
        QTest::addColumn<int>("focus");
        QTest::newRow("blank account") << "  " << "pw-7731" << S("请输入授权人账号！") << 0;
        QTest::newRow("blank password") << "0002" << " " << S("请输入授权人密码！") << 1;
        // The right password does not help here: the grant is checked before the password, so an
        // account without the right hears about the right and not about its password.
        QTest::newRow("never granted") << "0003" << "pw-7731" << S("账号【0003】无提成应收账处理权限，请重新输入账号！") << 0;
        QTest::newRow("grant ended") << "0004" << "pw-7731" << S("账号【0004】无提成应收账处理权限，请重新输入账号！") << 0;
        QTest::newRow("wrong password") << "0002" << "pw-0000" << S("账号【0002】密码输入错误，请重新输入密码！") << 1;
        // Blanks around the account are dropped before it is looked up. An empty message means
        // that the check passed, and the focus is then not compared.
        QTest::newRow("blanks around, as typed") << " 0002 " << "pw-7731" << "" << 0;
    }
    void authoriser()
    {
        QFETCH(QString, account);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(int, focus);
        Db& db = Db::shared();
        addAuthorisers(db);
        const processors::AuthorisationCheck check = processors::checkAuthoriser(db, account, typed);
        QCOMPARE(check.message, message);
        if (!message.isEmpty()) QCOMPARE(check.focus, focus);
        // The second half is needed for the blank password: its trimmed text is empty, and every
        // text contains the empty one.
        QVERIFY(!check.message.contains(typed.trimmed()) || typed.trimmed().isEmpty());
        QCOMPARE(processors::isCurrentCommissionProcessor(db, QStringLiteral("0004")), false);
    }

    // Wrong authoriser passwords in a row wait longer each time; a right one starts the
    // count again. A granted account without a staff record still checks a hash.
    void wrongAuthoriserPasswordsWaitLonger()
    {
        Db& db = Db::shared();
        addAuthorisers(db);
        QList<int> waits;
        // Notes the requested waits in place of sleeping, so the test runs at full speed and can
        // compare the exact times.
        password::setWaiterForTests([&](int ms) { waits << ms; });
        // Sets the count to zero first, because the tests before this one also typed wrong
        // passwords through the same door.
        password::noteRight(password::Door::CommissionAuthorisation);
        for (int i = 0; i < 4; ++i) QCOMPARE(processors::checkAuthoriser(db, QStringLiteral("0002"), QStringLiteral("pw-0000")).focus, 1);
        // Four wrong passwords give three waits: the first costs none, then one second, doubling
        // each time. The list is compared before the right password is tried, so nothing that
        // check does can disturb it.
        QCOMPARE(waits, QList<int>({1000, 2000, 4000}));
        QVERIFY(processors::checkAuthoriser(db, QStringLiteral("0002"), QStringLiteral("pw-7731")).message.isEmpty());
        QCOMPARE(password::wrongInARow(password::Door::CommissionAuthorisation), 0);

        // Account 0099 has a grant but no staff record. It must get the same answer as a wrong
        // password and count as one, so that the message does not tell the two cases apart.
        processors::Grant g{0, QStringLiteral("0101"), QStringLiteral("P01"), {}, QStringLiteral("0099"), S("无档案"), QDate(2020, 1, 1),
                            {}};
        processors::addGrant(db, g, QStringLiteral("admin"));
        QCOMPARE(processors::checkAuthoriser(db, QStringLiteral("0099"), QStringLiteral("pw-7731")).message,
                 S("账号【0099】密码输入错误，请重新输入密码！"));
        QCOMPARE(password::wrongInARow(password::Door::CommissionAuthorisation), 1);
        password::noteRight(password::Door::CommissionAuthorisation);
        // The notes went into a local list, so the waiter is replaced before that list goes out of
        // scope. The new one does nothing, and later tests don't sleep either.
        password::setWaiterForTests([](int) {});
    }

    // The save: new records once per contract, fee item, period and month; a settled
    // record is not rewritten.
    void saveKeepsOneRecordPerMonth()
    {
        Db& db = Db::shared();
        const qint64 period = turnoverPeriod(S("HT32-0001"), false);
        const turnover::ListRequest l{QStringLiteral("01"), {period}, QStringLiteral("202110"), QDate(2021, 10, 20)};
        // The last argument asks for the selected month even when it has no record yet. It comes
        // back as a line with ID 0, filled from the period's standard, and a line with ID 0 is
        // what the save stores as new.
        const QList<turnover::TurnoverLine> rows = turnover::turnoverRows(db, l, QString(), QString(), true);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].month, QStringLiteral("202110"));
        QCOMPARE(rows[0].collected, QStringLiteral("2021-10-20"));
        QVERIFY(!rows[0].settled);
        QCOMPARE(rows[0].algorithm, S("区间"));
        QVERIFY(rows[0].hasStandard);
        QCOMPARE(rows[0].cap, QStringLiteral("0"));
        QCOMPARE(rows[0].id, 0);

        turnover::TurnoverLine cells = rows[0];
        cells.turnover = QStringLiteral("30000.00");
        cells.amount = QStringLiteral("1500.00");
        cells.rate = QStringLiteral("5");
        cells.mode = QStringLiteral("TC01");
        // A row without a tenant code or name keeps its cells' empty texts.
        cells.tenantCode = QString();
        cells.tenantName = QString();
        const turnover::TurnoverSave s{QStringLiteral("32"), QStringLiteral("01"), period, QStringLiteral("admin"), {cells}};
        turnover::saveTurnover(db, s);
        // A null `QString` is commonly bound as NULL, but these two columns must hold empty texts.
        // For the remark and the take-higher item the rule is the other way round: the check
        // further down expects NULL.
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM 商户营业额采集信息 WHERE 收费时段ID = ? AND 商户编号 = '' AND 商户名称 = ''"), {period}).toInt(),
                 1);
        try {
            // The cells still have ID 0, so this asks for a second new record of the same
            // contract, item, period and month. It must end as a refusal that the user can read,
            // not as a plain database error.
            turnover::saveTurnover(db, s); // another user's screen still shows the row unsaved
            QFAIL("a second record of the month was stored");
        } catch (const DbError& e) {
            QVERIFY(e.isRefusal());
        }
        const QList<turnover::TurnoverLine> stored = turnover::turnoverRows(db, l, QStringLiteral("202101"), QStringLiteral("202110"), false);
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored[0].turnover, QStringLiteral("30000.00"));
        QVERIFY(stored[0].remark.isEmpty());
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM 商户营业额采集信息 WHERE 收费时段ID = ? AND 备注 IS NULL AND 取高对应项目代号 IS NULL"), {period})
                     .toInt(),
                 1);

        // The line in `stored` was read before this update and still shows the record as open.
        // Both the save and the deletion must therefore look at the stored mark.
        db.execute(S("UPDATE 商户营业额采集信息 SET 单据生成 = 1 WHERE ID = ?"), {stored[0].id});
        QVERIFY_THROWS_EXCEPTION(DbError, turnover::saveTurnover(db, {QStringLiteral("32"), QStringLiteral("01"), period, QStringLiteral("admin"),
                                                                      {stored[0]}}));
        // The deletion answers a settled record with false, while the save throws for it.
        QVERIFY(!turnover::deleteTurnover(db, stored[0].id));
    }

    // The save checks the figures and the month it stores itself, with the screen's
    // message where the screen has one: a refused grid writes nothing, an accepted
    // figure reads back exactly.
    void saveRefusesWhatTheScreenRefuses_data()
    {
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("turnover");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");
        // The messages about the range begin with the contract and month so that the user finds
        // the row in a grid; those for a turnover that is no number or not above zero have no such
        // beginning.
        const QString where = S("合同【HT32-0001】202112：");
        QTest::newRow("turnover -5000") << "202112" << "-5000.00" << "" << S("营业额数据必须大于零，请重新输入！");
        QTest::newRow("turnover 0.001") << "202112" << "0.001" << "" << where + S("营业额超出可以保存的范围：整数部分最多11位，小数最多2位！");
        QTest::newRow("amount 12.345") << "202112" << "5000.00" << "12.345" << where + S("应收金额超出可以保存的范围：整数部分最多11位，小数最多2位！");
        // Nine decimals give another message than the three decimals of 0.001 above, so the two
        // figures fail at different checks, and the order of those checks matters.
        QTest::newRow("turnover nine decimals") << "202112" << "0.000000001" << "" << where + S("营业额最多两位小数，请重新输入！");
        QTest::newRow("turnover letters") << "202112" << "5千" << "" << S("营业额不是数字，请重新输入！");
        QTest::newRow("month 13") << "202113" << "5000.00" << "" << S("合同【HT32-0001】的应收年月“202113”不是有效的年月！");
        QTest::newRow("month letters") << "abcdef" << "5000.00" << "" << S("合同【HT32-0001】的应收年月“abcdef”不是有效的年月！");
        // The smallest amount that two decimals can hold, with a receivable amount ending in five
        // hundredths, so rounding or a detour over a floating-point number would show when it is
        // read back.
        QTest::newRow("accepted") << "202112" << "0.01" << "250.05" << QString();
    }
    void saveRefusesWhatTheScreenRefuses()
    {
        QFETCH(QString, month);
        QFETCH(QString, turnover);
        QFETCH(QString, amount);
        QFETCH(QString, message);
        Db& db = Db::shared();
        const qint64 period = turnoverPeriod(S("HT32-0001"), false);
        const turnover::ListRequest l{QStringLiteral("01"), {period}, QStringLiteral("202112"), QDate(2021, 12, 20)};
        const QList<turnover::TurnoverLine> rows = turnover::turnoverRows(db, l, QString(), QString(), true);
        QCOMPARE(rows.size(), 1);
        turnover::TurnoverLine cells = rows[0];
        cells.month = month;
        cells.turnover = turnover;
        cells.amount = amount;
        const turnover::TurnoverSave s{QStringLiteral("32"), QStringLiteral("01"), period, QStringLiteral("admin"), {cells}};
        // `saveRefusal` works on the cells alone, without the database. The save below must then
        // throw with the same text, so a caller may ask first and will hear nothing different
        // afterwards.
        QCOMPARE(turnover::saveRefusal(s), message);
        const QStringList before = tableSnapshot(db, {S("商户营业额采集信息")});
        try {
            turnover::saveTurnover(db, s);
            // Reached when the save went through. That is right just for the row with an empty
            // message; an accepted row that throws is caught below, where its text differs from
            // the empty message.
            QVERIFY2(message.isEmpty(), "a refused turnover was saved");
        } catch (const DbError& e) {
            QCOMPARE(e.text(), message);
            // The whole table is compared with its state before, so a part of the grid that was
            // written before the refusal would be noticed as well.
            QCOMPARE(tableSnapshot(db, {S("商户营业额采集信息")}), before);
            return;
        }
        QSqlQuery q = db.exec(S("SELECT 营业额, 应收金额, 数据年月 FROM 商户营业额采集信息 WHERE 收费时段ID = ?"), {period});
        QVERIFY(q.next());
        QCOMPARE(Decimal::fromVariant(q.value(0)), Decimal::fromText(turnover));
        QCOMPARE(Decimal::fromVariant(q.value(1)), Decimal::fromText(amount));
        QCOMPARE(q.value(2).toString(), month);
        QVERIFY(!q.next());
        // Ends the open query before the rows it read are deleted through the same connection.
        q.finish();
        db.execute(S("DELETE FROM 商户营业额采集信息 WHERE 收费时段ID = ?"), {period});
    }

    // The lists of two periods in one read: each period's earlier months from its start
    // by month, then the selected month (the contract alone when it has none), numbered
    // on per period; the caller's order of periods; records of other months, items or
    // periods left out. A stored month of other text than digits lists in the same order.
    void listsOfSeveralPeriods_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::newRow("month of digits") << QStringLiteral("202206");
        QTest::newRow("month of other text") << QStringLiteral("2022Q6");
    }
    void listsOfSeveralPeriods()
    {
        QFETCH(QString, selected);
        Db& db = Db::shared();
        const qint64 a = turnoverPeriod(S("HT32-0002"), false);
        const qint64 b = turnoverPeriod(S("HT33-0001"), false);
        // The period begins in the middle of March, yet the record of 202203 is expected in the
        // list: the start counts by month, not by day. 202202 falls out.
        db.execute(S("UPDATE 合同收费标准设置 SET 起始日期 = ? WHERE ID = ?"), {QDate(2022, 3, 15), a});
        // The records are added out of order, so the list can't come out right merely by the order
        // of insertion.
        turnoverRecord(S("HT32-0002"), a, QStringLiteral("202205"), Decimal(10));
        turnoverRecord(S("HT32-0002"), a, QStringLiteral("202203"), Decimal(30));
        turnoverRecord(S("HT32-0002"), a, QStringLiteral("202202"), Decimal(20)); // before the period's start month
        turnoverRecord(S("HT32-0002"), a, selected, Decimal(60));
        turnoverRecord(S("HT32-0002"), a, QStringLiteral("202207"), Decimal(70)); // after the selected month
        turnoverRecord(S("HT33-0001"), b, QStringLiteral("202204"), Decimal(40));
        // Period `b` stands before `a` although it was created later; the list must follow this
        // order and not the IDs.
        const turnover::ListRequest l{QStringLiteral("01"), {b, a}, selected, QDate(2022, 6, 30)};
        QStringList seen;
        for (const turnover::TurnoverLine& c : turnover::turnoverRows(db, l, QString(), QStringLiteral("202205"), true))
            seen << QString::number(c.no) + QLatin1Char(' ') + c.contractNo + QLatin1Char(' ') + c.month + QLatin1Char(' ') + c.amount;
        // The numbers start again at 1 for each period. The first contract has no record in the
        // selected month, so that line shows the contract and month with an empty amount.
        QCOMPARE(seen, (QStringList{S("1 HT33-0001 202204 40.00"), S("2 HT33-0001 ") + selected + S(" "), S("1 HT32-0002 202203 30.00"),
                                    S("2 HT32-0002 202205 10.00"), S("3 HT32-0002 ") + selected + S(" 60.00")}));
    }

    // Each record of a period lists its own stored standard, whether the record before
    // held the same figures and texts or other ones; the month without a record shows none.
    void consecutiveRecordsListTheirOwnStandard()
    {
        Db& db = Db::shared();
        const qint64 period = turnoverPeriod(S("HT32-0003"), false);
        const char* insert = "INSERT INTO 商户营业额采集信息 (合同编号, 收费项目代号, 收费时段ID, 数据年月, 营业额, 单据生成, 提成比例, 提成上限, 提成固定额, "
                             "营业额上限, 营业额下限, 提成模式编号, 备注, 取高对应项目代号) VALUES ('HT32-0003', '01', ?, ?, 1000, 0, ?, ?, ?, ?, ?, ?, ?, ?)";
        // An invalid `QVariant` is bound as NULL, so a column can be left without a value in one
        // record and filled in the next.
        const QVariant none;
        db.execute(S(insert), {period, S("202201"), 5, none, none, 300000, 0, S("TC01"), S("甲"), none});
        // Repeats the rate, bounds and remark of the record before and adds a cap, a fixed fee and
        // a take-higher item. The third record then drops the rate and the remark, so a value
        // carried over from the line above would show.
        db.execute(S(insert), {period, S("202202"), 5, 100, 1000, 300000, 0, S("TC01"), S("甲"), S("02")});
        db.execute(S(insert), {period, S("202203"), none, 100, 1000, 200000, 100000, S("TC02"), none, S("02")});
        const turnover::ListRequest l{QStringLiteral("01"), {period}, QStringLiteral("202204"), QDate(2022, 4, 30)};
        QStringList seen;
        for (const turnover::TurnoverLine& c : turnover::turnoverRows(db, l, QString(), QStringLiteral("202203"), true))
            seen << QStringList{c.month, c.rate, c.cap, c.fixed, c.upper, c.lower, c.mode, c.remark, c.takeHigher}.join(u'|');
        // A missing cap is listed as 0, whereas a missing rate, fixed fee, bound or text is listed
        // as empty. The last line has no record and shows the same pattern.
        QCOMPARE(seen, (QStringList{S("202201|5|0||300000|0|TC01|甲|"), S("202202|5|100|1000|300000|0|TC01|甲|02"),
                                    S("202203||100|1000|200000|100000|TC02||02"), S("202204||0||||||")}));
    }

    // Two users generating the same record at once: one receivable.
    void twoUsersGenerateOnce()
    {
        const QString c = S("HT202401-000001");
        const qint64 period = turnoverPeriod(c, false);
        const qint64 record = turnoverRecord(c, period, QStringLiteral("202111"), Decimal(700));
        const int before = receivablesOf(c);
        // One command describes the whole generation of the record. It is given to the run twice,
        // so both users ask for exactly the same thing.
        const QStringList command{QStringLiteral("turnover-generate"), QString::number(record), c, QString::number(period),
                                  QStringLiteral("202111"), QStringLiteral("700.00")};
        SaverRun run({command, command});
        QVERIFY2(run.go(), qPrintable(run.diagnostics()));
        // Which of the two wins is open, so the answers are counted and not assigned: one success
        // and one proper refusal. Two successes would mean that the mark was checked before the
        // other user's was visible.
        QCOMPARE(run.linesStarting(QStringLiteral("ok")).size(), 1);
        QCOMPARE(run.linesStarting(QStringLiteral("refused")).size(), 1);
        QCOMPARE(receivablesOf(c), before + 1);
        QVERIFY(settled(record));
    }
};

// Supplies `main`, which runs the slots of the class. The class is declared in a source file, so
// the code that moc generates for it has to be included at the end, after the declaration.
QTEST_MAIN(TestTurnover)
#include "tst_turnover.moc"
