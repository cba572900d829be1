// Renewing a running contract: the period amounts and the check's marks, the
// refusals before anything is written, and the renewal on a real database with
// its units and meter settings, a failure half way and two clerks at once.
#include <QtTest/QtTest>

#include "common/db.h"
#include "ending/renewal.h"
#include "support/savers.h"
#include "support/testdb.h"

using namespace ending::renewal;

namespace {

QString S(const char* s)
{
    return QString::fromUtf8(s);
}

// A room number can have closed rows as well; the one without 结束日期 is the current unit.
qint64 unitOf(Db& db, const char* room)
{
    return db.scalar(S("SELECT S_ID FROM 室表 WHERE 室 = ? AND 结束日期 IS NULL"), {S(room)}).toLongLong();
}

// Adds a running contract from 2023-04-01 to 2024-03-31 and returns its ID. Tenant, customer
// number, area and amount are the same for each contract, so tests tell contracts apart by number.
qint64 addContract(Db& db, const QString& number, const QList<qint64>& units, const QString& office = S("32"))
{
    const qint64 id = db.insert(S("INSERT INTO 合同信息 (合同编号, 区域代号, 合同名称, 客户编号, 对方单位, 座落, 面积, 合同金额, 起租日期, "
                                  "终止日期, 合同状态) VALUES (?, ?, '续签测试合同', 'KH-000003', '李明', '[A座1层]A105', 88.5, 1000, "
                                  "?, ?, '履行中')"),
                                {number, office, dateParam(QDate(2023, 4, 1)), dateParam(QDate(2024, 3, 31))});
    // The links get no 终止日期, which makes them current. An empty list leaves the contract without
    // units, as the RN-2 test needs.
    for (qint64 u : units)
        db.execute(S("INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期) VALUES (?, ?, ?)"), {id, u, dateParam(QDate(2023, 4, 1))});
    return id;
}

// Adds a meter setting that starts in 202304 at reading 100. It is current unless `ended` holds a
// date. Without `meter` the number is derived from the unit, for example M-7 for unit 7, so a
// second current meter on the same unit should be given its own number. The other columns get
// distinct values so that a copy can be checked column by column.
qint64 addMeter(Db& db, const QString& contract, qint64 unit, const QVariant& ended = QVariant(QMetaType(QMetaType::QString)),
                const QString& meter = QString())
{
    // The key column is passed by name because this table's key is 设置ID, not ID.
    return db.insert(
        S("INSERT INTO 单元表具设置 (表具种类, 表具编号, 起始年月, 起始抄见数, 单元ID, 合同编号, 项目ID, 附加费项目ID, 收附加费, "
          "附加费费率, 固定单价, 表具属性编号, 谷时起始抄见数, 备注, 终止日期) "
          "VALUES ('电表', ?, '202304', 100, ?, ?, '03', '05', 0, 0.5, 1.2, '0001', 20, '东墙', ?)"),
        {meter.isEmpty() ? S("M-%1").arg(unit) : meter, unit, contract, ended}, S("设置ID"));
}

// The old contract ends on 2024-03-31 and the new one starts the next day, so there is no gap or
// overlap. Renewal date and signers stay unset; a test that needs one sets it afterwards.
RenewalInput inputOf(const QString& oldNumber, const QString& newNumber)
{
    RenewalInput in;
    in.oldNumber = oldNumber;
    in.newNumber = newNumber;
    in.start = QDate(2024, 4, 1);
    in.end = QDate(2027, 3, 31);
    in.amount = Decimal::fromText(S("360000"));
    in.actualEnd = QDate(2024, 3, 31);
    in.leaseType = S("01");
    return in;
}

// The rows of the three tables a renewal writes, as text, to compare before and after.
QStringList snapshot(Db& db)
{
    // Rows are read in key order, so two snapshots are equal when the selected columns hold the
    // same values. Added rows and changed dates or states both show up as a difference.
    QStringList out;
    const char* queries[] = {
        "SELECT 合同编号, 合同状态, 合同中止日期, 结账日期, 中止原因 FROM 合同信息 ORDER BY ID",
        "SELECT 合同ID, 单元ID, 起始日期, 终止日期 FROM 合同单元信息 ORDER BY ID",
        "SELECT 设置ID, 合同编号, 单元ID, 起始年月, 起始抄见数, 终止日期 FROM 单元表具设置 ORDER BY 设置ID",
    };
    for (const char* sql : queries) {
        QSqlQuery q = db.exec(S(sql));
        while (q.next()) {
            QStringList cells;
            // A null value becomes an empty cell, so a date that gets filled in still changes the
            // text.
            for (int c = 0; c < q.record().count(); ++c) cells << q.value(c).toString();
            out << cells.join(QLatin1Char('|'));
        }
    }
    return out;
}

} // namespace

// All tests work on one database and run in the order of declaration. Each database test that
// writes uses its own contract numbers, RN-1 to RN-4, but units are shared: A103 serves both RN-1
// and RN-3, so what the first test leaves behind matters to the later one.
class TestRenewal : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void initTestCase() { m_db = std::make_unique<TestDb>(true); }
    void cleanupTestCase() { m_db.reset(); }

    // The amount is the count of months or days, less the relief, times the fixed amount or times
    // price and area. Each row sets either `price` or `fixed` and leaves the other at 0.
    void periodAmounts_data()
    {
        QTest::addColumn<bool>("byDay");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("relief");
        QTest::addColumn<QString>("fixed");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QString>("area");
        QTest::addColumn<QString>("amount");
        // January, February and March each count as a whole month although the period starts on
        // the 15th and ends on the 10th: 3 x 1000.
        QTest::newRow("monthly: three months, the days ignored") << false << "0"
                                                                 << "0"
                                                                 << "1000" << QDate(2012, 1, 15) << QDate(2012, 3, 10) << "0"
                                                                 << "3000.00";
        // Both end days count: 17 in January, 29 in February of the leap year 2012 and 10 in March
        // make 56.
        QTest::newRow("daily: 56 days") << true << "0"
                                        << "0"
                                        << "1000" << QDate(2012, 1, 15) << QDate(2012, 3, 10) << "0"
                                        << "56000.00";
        QTest::newRow("per area: 2.5 x 31 days x 100") << true << "2.5"
                                                       << "0"
                                                       << "0" << QDate(2012, 1, 1) << QDate(2012, 1, 31) << "100"
                                                       << "7750.00";
        // Relief is in the unit of the count, here months: (12 - 2) x 1000 = 10000.
        QTest::newRow("rent-free units come off the count") << false << "0"
                                                            << "2"
                                                            << "1000" << QDate(2012, 1, 1) << QDate(2012, 12, 31) << "0"
                                                            << "10000.00";
        // One day at price 1 gives 100.256, which is rounded only for output. An area cut to two
        // places beforehand would give 100.25.
        QTest::newRow("the stored area counts in full") << true << "1"
                                                        << "0"
                                                        << "0" << QDate(2012, 1, 1) << QDate(2012, 1, 1) << "100.256"
                                                        << "100.26";
    }
    void periodAmounts()
    {
        QFETCH(bool, byDay);
        QFETCH(QString, price);
        QFETCH(QString, relief);
        QFETCH(QString, fixed);
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(QString, area);
        QFETCH(QString, amount);
        QCOMPARE(periodAmount(byDay, Decimal::fromText(price), Decimal::fromText(relief), Decimal::fromText(fixed), start, end,
                              Decimal::fromText(area))
                     .toString(2),
                 amount);
    }

    // The same period object is changed step by step, so the order of the lines matters: the last
    // check uses billing day 15 and the relief "0,10" set before it.
    void checkUnitsFollowTheBillingDay()
    {
        contracts::FeePeriod p;
        p.start = QDate(2012, 3, 1);
        p.end = QDate(2012, 5, 20);
        p.fixedAmount = Decimal(1000);
        p.billingDay = 1;
        // With billing day 1, March to 20 May counts 3 units. Day 15 below gives 2 for the same
        // dates, so the count depends on the billing day as well as on the span.
        QCOMPARE(billingUnits(p), Decimal(3));
        p.billingDay = 15;
        QCOMPARE(billingUnits(p), Decimal(2));
        p.rentFreeDays = S("0,10"); // several values: the first counts
        // Of "0,10" the 0 is used, so the 10 has no effect. A text that is no number also counts
        // as no relief.
        QCOMPARE(reliefOf(p.rentFreeDays), Decimal(0));
        QCOMPARE(reliefOf(S("15")), Decimal(15));
        QCOMPARE(reliefOf(S("abc")), Decimal(0));
        // (2 units - 0 relief) x 1000 = 2000. The area is zero here and plays no part, since the
        // period has a fixed amount.
        QCOMPARE(amountDue(p, Decimal()), Decimal(2000));
    }

    // A difference is settled when its size is at most the tolerance, limit included: 5.00 passes
    // at 5 and 5.01 does not. Beyond that the sign decides: positive means more is to be
    // collected, negative means a refund.
    void marks_data()
    {
        QTest::addColumn<QString>("difference");
        QTest::addColumn<QString>("tolerance");
        QTest::addColumn<QString>("mark");
        QTest::newRow("within: +5.00") << "5.00"
                                       << "5"
                                       << "√";
        QTest::newRow("within: -5.00") << "-5.00"
                                       << "5"
                                       << "√";
        QTest::newRow("above: 5.01") << "5.01"
                                     << "5"
                                     << "补收";
        QTest::newRow("below: -5.01") << "-5.01"
                                      << "5"
                                      << "退款";
        QTest::newRow("settled without tolerance") << "0"
                                                   << "0"
                                                   << "√";
        QTest::newRow("no tolerance: any difference") << "0.01"
                                                      << "0"
                                                      << "补收";
        // No size is within -1, and a difference of 0 has no sign to choose a mark by, so the mark
        // stays empty.
        QTest::newRow("negative tolerance: never settled") << "0"
                                                           << "-1"
                                                           << "";
    }
    void marks()
    {
        QFETCH(QString, difference);
        QFETCH(QString, tolerance);
        QFETCH(QString, mark);
        QCOMPARE(checkMark(Decimal::fromText(difference), Decimal::fromText(tolerance)), mark);
    }

    // Due is 12 months x 100 = 1200. Of the two sums passed in, 1200 and 1000, the difference is
    // taken from the second: 1200 - 1000 = 200. Measured against the first it would be 0 and the
    // row would look settled. The tolerance is zero, so 200 gives 补收.
    void uncollectedReceivablesCountAsMissing()
    {
        contracts::FeePeriod p;
        p.start = QDate(2024, 1, 1);
        p.end = QDate(2024, 12, 31);
        p.fixedAmount = Decimal(100);
        p.billingDay = 1;
        const CheckRow r = checkRow(p, {Decimal(1200), Decimal(1000)}, Decimal(), Decimal());
        QCOMPARE(r.due.toString(2), S("1200.00"));
        QCOMPARE(r.difference.toString(2), S("200.00"));
        QCOMPARE(r.mark, S("补收"));
    }

    // Every refusal row breaks one condition and leaves the rest good, so the expected message can
    // come from that condition alone. Focus 0 goes with the two refusals that concern no input
    // box, and with success.
    void refusalsBeforeWriting_data()
    {
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("settled");
        QTest::addColumn<QStringList>("texts"); // number, start, end, amount, renewal date
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("focus");
        const QStringList good{"HT-NEW", "2024-04-01", "2025-03-31", "120000", ""};
        // Returns a copy of `good` with text `i` replaced; `good` itself stays as it is for the
        // other rows.
        auto with = [&](int i, const char* v) {
            QStringList t = good;
            t[i] = S(v);
            return t;
        };
        QTest::newRow("no check yet") << false << true << good << "在做合同续签之前请先做数据核对，以确保数据准确。" << 0;
        QTest::newRow("a line not settled") << true << false << good << "应收帐款列表中有应收帐款尚未处理完成，无法进行续签。" << 0;
        // Blanks alone count as empty, so the number is trimmed before the test.
        QTest::newRow("number of blanks") << true << true << with(0, "   ") << "续签合同编号不能为空！" << int(RenewalBox::Number);
        // A date that cannot be read gets the same message as an empty one. The renewal date
        // differs: empty is accepted, and a bad date such as 30 February has a message about its
        // format.
        QTest::newRow("start no date") << true << true << with(1, "2024-13-01") << "续签合同起始日期不能为空！" << int(RenewalBox::Start);
        QTest::newRow("end empty") << true << true << with(2, "") << "续签合同终止日期不能为空！" << int(RenewalBox::End);
        // 2024-03-31 is one day before the start, the nearest end date that must be refused.
        QTest::newRow("end before start") << true << true << with(2, "2024-03-31") << "续签合同终止日期不能早于起始日期，请重新输入！"
                                          << int(RenewalBox::End);
        QTest::newRow("amount empty") << true << true << with(3, " ") << "续签合同总金额不能为空！" << int(RenewalBox::Amount);
        QTest::newRow("amount no number") << true << true << with(3, "十二万") << "续签合同总金额必须是数字，请重新输入！"
                                          << int(RenewalBox::Amount);
        QTest::newRow("renewal date no date") << true << true << with(4, "2024-02-30") << "续签日期输入不正确，请按照例[2012-01-01]输入！"
                                              << int(RenewalBox::RenewalDate);
        QTest::newRow("all good") << true << true << good << "" << 0;
    }
    void refusalsBeforeWriting()
    {
        QFETCH(bool, checked);
        QFETCH(bool, settled);
        QFETCH(QStringList, texts);
        QFETCH(QString, message);
        QFETCH(int, focus);
        RenewalInput in;
        // The first five texts come from the data row. The last two are the same in each run and
        // have no refusal of their own here.
        const RenewalOutcome o = checkTexts(checked, settled, {texts[0], texts[1], texts[2], texts[3], texts[4], S("甲"), QString()}, &in);
        QCOMPARE(o.message, message);
        QCOMPARE(int(o.focus), focus);
        // The outcome is ok exactly when there is no message, so a caller can test either one.
        QCOMPARE(o.ok, message.isEmpty());
        if (o.ok) {
            QCOMPARE(in.start, QDate(2024, 4, 1));
            QCOMPARE(in.amount, Decimal(120000));
            // The empty optional date is passed on as an invalid QDate, not as a refusal.
            QVERIFY(!in.renewalDate.isValid());
        }
    }

    // Follows one renewal through the contract, unit link and meter tables. The setup has one case
    // for each rule: two current links and an ended one, a meter with readings, one without, one
    // already ended, and one on a unit whose link has ended.
    void renewalMovesUnitsAndMeters()
    {
        Db& db = Db::shared();
        const qint64 a105 = unitOf(db, "A105"), a202 = unitOf(db, "A202"), a103 = unitOf(db, "A103");
        const qint64 old = addContract(db, S("RN-1"), {a105, a202});
        // An ended link keeps its date and is not copied.
        db.execute(S("INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期, 终止日期) VALUES (?, ?, ?, ?)"),
                   {old, a103, dateParam(QDate(2023, 4, 1)), dateParam(QDate(2023, 9, 30))});
        // Current meter on a current unit: it must be ended and get a successor.
        const qint64 read = addMeter(db, S("RN-1"), a105);
        // The months are inserted out of order. The successor must start at 1730, the reading of
        // 202402, and not at the setting's own starting value of 100.
        for (const auto& [month, value] : QList<QPair<const char*, int>>{{"202401", 1500}, {"202312", 1720}, {"202402", 1730}})
            db.execute(S("INSERT INTO 单元抄表信息 (设置ID, 年月, 本月抄见数) VALUES (?, ?, ?)"), {read, S(month), value});
        const qint64 unread = addMeter(db, S("RN-1"), a202);
        // This meter ended in 2023. It must keep that date and get no successor, although its unit
        // moves to the new contract.
        const qint64 ended = addMeter(db, S("RN-1"), a105, dateParam(QDate(2023, 12, 31)));
        // The contract's link to A103 has ended, so this meter is not part of the renewal: it gets
        // neither an end date nor a successor, even though it is current itself.
        const qint64 unlinked = addMeter(db, S("RN-1"), a103);

        RenewalInput in = inputOf(S("RN-1"), S("RN-1-X"));
        in.tenantSigner = S("李明");
        const RenewalOutcome o = renew(db, in);
        QVERIFY2(o.ok, qPrintable(o.message));

        QSqlQuery n =
            db.exec(S("SELECT 合同状态, 续签原合同编号, 合同类型, 对方单位, 区域代号, 座落, 起租日期, 终止日期, 续签日期, 签约人, "
                      "对方签约人, 合同金额, 合同签订日期 FROM 合同信息 WHERE ID = ?"),
                    {o.newId});
        QVERIFY(n.next());
        // The new contract starts as 签约中, not in the running state 履行中 of the one it replaces.
        QCOMPARE(n.value(0).toString(), S("签约中"));
        QCOMPARE(n.value(1).toString(), S("RN-1"));
        QCOMPARE(n.value(2).toString(), S("01"));
        // The input has no tenant, office or premises; these values are carried over from the old
        // contract.
        QCOMPARE(n.value(3).toString(), S("李明"));
        QCOMPARE(n.value(4).toString(), S("32"));
        QCOMPARE(toDate(n.value(6)), QDate(2024, 4, 1));
        QCOMPARE(toDate(n.value(7)), QDate(2027, 3, 31));
        QVERIFY(n.value(8).isNull()); // empty optional inputs store no value
        QVERIFY(n.value(9).isNull());
        QCOMPARE(n.value(10).toString(), S("李明"));
        QCOMPARE(Decimal::fromVariant(n.value(11)), Decimal(360000));
        QVERIFY(n.value(12).isNull());

        // The old contract is closed in the same renewal: state, reason, and both its end and
        // settlement dates set to `actualEnd`.
        QSqlQuery c = db.exec(S("SELECT 合同状态, 中止原因, 合同中止日期, 结账日期 FROM 合同信息 WHERE ID = ?"), {old});
        QVERIFY(c.next());
        QCOMPARE(c.value(0).toString(), S("已中止"));
        QCOMPARE(c.value(1).toString(), S("合同续签"));
        QCOMPARE(toDate(c.value(2)), QDate(2024, 3, 31));
        QCOMPARE(toDate(c.value(3)), QDate(2024, 3, 31));

        // Links: the two current ones moved, the ended one left alone.
        QSqlQuery l = db.exec(S("SELECT 单元ID, 起始日期, 终止日期 FROM 合同单元信息 WHERE 合同ID = ? ORDER BY 单元ID"), {o.newId});
        QList<qint64> moved;
        while (l.next()) {
            moved << l.value(0).toLongLong();
            // Moving a link means a new row that starts with the new contract and is open-ended;
            // the old row stays and gets an end date.
            QCOMPARE(toDate(l.value(1)), QDate(2024, 4, 1));
            QVERIFY(l.value(2).isNull());
        }
        // The query sorts by 单元ID, and the ids depend on the test data, so the expected pair is
        // put in order here.
        QCOMPARE(moved, (QList<qint64>{qMin(a105, a202), qMax(a105, a202)}));
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM 合同单元信息 WHERE 合同ID = ? AND 终止日期 IS NULL"), {old}).toInt(), 0);
        // The link that ended in September 2023 must not be overwritten with the contract's end
        // date.
        QCOMPARE(toDate(db.scalar(S("SELECT 终止日期 FROM 合同单元信息 WHERE 合同ID = ? AND 单元ID = ?"), {old, a103})),
                 QDate(2023, 9, 30));

        // Meters: a successor from the month of D at the latest reading; none without a reading.
        QSqlQuery m = db.exec(S("SELECT 单元ID, 起始年月, 起始抄见数, 处理流程, 倍率, 收附加费, 固定单价, 项目ID, 附加费项目ID, 附加费费率, "
                                "表具属性编号, 谷时起始抄见数, 备注 FROM 单元表具设置 "
                                "WHERE 合同编号 = 'RN-1-X' ORDER BY 设置ID"));
        QVERIFY(m.next());
        QCOMPARE(m.value(0).toLongLong(), a105);
        // The start month comes from `actualEnd`, 2024-03-31, and not from the new contract's
        // start in April.
        QCOMPARE(m.value(1).toString(), S("202403"));
        QCOMPARE(Decimal::fromVariant(m.value(2)), Decimal(1730));
        QCOMPARE(m.value(3).toInt(), 0);
        QCOMPARE(Decimal::fromVariant(m.value(4)), Decimal(1));
        QCOMPARE(m.value(5).toInt(), 0);
        QCOMPARE(Decimal::fromVariant(m.value(6)).toString(2), S("1.20"));
        // Every column of the link is carried, the fee items in the columns the meter screens read.
        QCOMPARE(m.value(7).toString(), S("03"));
        QCOMPARE(m.value(8).toString(), S("05"));
        QCOMPARE(Decimal::fromVariant(m.value(9)).toString(2), S("0.50"));
        QCOMPARE(m.value(10).toString(), S("0001"));
        QCOMPARE(Decimal::fromVariant(m.value(11)), Decimal(20));
        QCOMPARE(m.value(12).toString(), S("东墙"));
        // Successors come in the order of the old settings, A105 before A202. A202 had no reading,
        // so its start value stays null instead of 0 or the old 100. A third row would mean that
        // the ended or the unlinked meter had been copied.
        QVERIFY(m.next());
        QCOMPARE(m.value(0).toLongLong(), a202);
        QVERIFY(m.value(2).isNull());
        QVERIFY(!m.next());
        // Both meters that got a successor end on the old contract's last day.
        for (qint64 id : {read, unread})
            QCOMPARE(toDate(db.scalar(S("SELECT 终止日期 FROM 单元表具设置 WHERE 设置ID = ?"), {id})), QDate(2024, 3, 31));
        QCOMPARE(toDate(db.scalar(S("SELECT 终止日期 FROM 单元表具设置 WHERE 设置ID = ?"), {ended})), QDate(2023, 12, 31));
        QVERIFY(db.scalar(S("SELECT 终止日期 FROM 单元表具设置 WHERE 设置ID = ?"), {unlinked}).isNull());

        // The same contract again, or its number again: refused with nothing written.
        const QStringList before = snapshot(db);
        // RN-1 is already closed, so a fresh number does not help.
        const RenewalOutcome again = renew(db, inputOf(S("RN-1"), S("RN-1-Y")));
        QVERIFY(!again.ok);
        QCOMPARE(again.message, S("原合同已中止或已结账，无法进行续签。"));
        // The old contract still occupies its number after being closed, so RN-1 cannot be used
        // for the renewal of RN-1-X.
        const RenewalOutcome taken = renew(db, inputOf(S("RN-1-X"), S("RN-1")));
        QVERIFY(!taken.ok);
        QCOMPARE(taken.message, S("已存在相同编号的合同信息，请重新输入！"));
        QCOMPARE(taken.focus, RenewalBox::Number);
        // One comparison after both attempts covers them both.
        QCOMPARE(snapshot(db), before);
    }

    // A contract needs at least one current link to be renewed. This one has a link, but it ended
    // in June 2023, so having any link at all is not enough.
    void contractWithoutCurrentUnitsIsRefused()
    {
        Db& db = Db::shared();
        const qint64 id = addContract(db, S("RN-2"), {});
        db.execute(S("INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期, 终止日期) VALUES (?, ?, ?, ?)"),
                   {id, unitOf(db, "A205"), dateParam(QDate(2023, 4, 1)), dateParam(QDate(2023, 6, 30))});
        const QStringList before = snapshot(db);
        const RenewalOutcome o = renew(db, inputOf(S("RN-2"), S("RN-2-X")));
        QVERIFY(!o.ok);
        QCOMPARE(o.message, S("原合同没有当前的商铺单元，无法进行续签。"));
        QCOMPARE(snapshot(db), before);
    }

    // A database error in the middle of a renewal must undo the contract and link rows already
    // written. The trigger lets these pass and fails at the meter insert, so there is something to
    // roll back.
    void failureHalfWayLeavesTheTablesUnchanged()
    {
        Db& db = Db::shared();
        addContract(db, S("RN-3"), {unitOf(db, "A103")});
        // A meter of its own: the unit's meter of the first test is still current there.
        addMeter(db, S("RN-3"), unitOf(db, "A103"), QVariant(QMetaType(QMetaType::QString)), S("M-RN3"));
        // The meter successor is the last write; make it fail.
        if (TestDb::isPostgres()) {
            // PostgreSQL needs a function for the trigger to call, while SQLite takes the
            // condition and RAISE in the trigger itself. Both react to RN-3-X alone, so other
            // meter inserts still work.
            db.exec(S("CREATE FUNCTION rn_fail() RETURNS trigger AS $$ BEGIN IF NEW.合同编号 = 'RN-3-X' THEN "
                      "RAISE EXCEPTION 'injected failure'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"));
            db.exec(S("CREATE TRIGGER rn_fail BEFORE INSERT ON 单元表具设置 FOR EACH ROW EXECUTE FUNCTION rn_fail()"));
        } else {
            db.exec(S("CREATE TRIGGER rn_fail BEFORE INSERT ON 单元表具设置 WHEN NEW.合同编号 = 'RN-3-X' "
                      "BEGIN SELECT RAISE(ABORT, 'injected failure'); END"));
        }
        const QStringList before = snapshot(db);
        bool failed = false;
        try {
            // A refusal comes back as an outcome, but a database failure leaves renew() as a
            // DbError. The message text proves that it was the injected one.
            renew(db, inputOf(S("RN-3"), S("RN-3-X")));
        } catch (const DbError& e) {
            failed = e.text().contains(S("injected failure"));
        }
        // The trigger is dropped before the checks: a failing QVERIFY returns at once and would
        // leave it in place for later tests. PostgreSQL wants the table named in DROP TRIGGER.
        db.exec(S("DROP TRIGGER rn_fail") + (TestDb::isPostgres() ? S(" ON 单元表具设置") : QString()));
        QVERIFY(failed);
        // Depth 0 shows that the transaction was closed on the way out. Left open, it would take
        // in the writes of the next renewal.
        QCOMPARE(db.transactionDepth(), 0);
        QCOMPARE(snapshot(db), before);
        // Once the fault is gone the same renewal goes through.
        QVERIFY(renew(db, inputOf(S("RN-3"), S("RN-3-X"))).ok);
    }

    // Two savers renew RN-4 at the same time. Exactly one may succeed; the other must see the
    // contract as already closed.
    void twoClerksRenewingOneContract()
    {
        Db& db = Db::shared();
        addContract(db, S("RN-4"), {unitOf(db, "A205")});
        const QStringList common{S("2024-04-01"), S("2025-03-31"), S("2024-03-31")};
        // The new numbers differ, RN-4-A and RN-4-B, so the check for a duplicate number cannot be
        // what stops the second saver. The state of the old contract has to.
        SaverRun run({QStringList{S("renew"), S("RN-4"), S("RN-4-A")} + common, QStringList{S("renew"), S("RN-4"), S("RN-4-B")} + common});
        QVERIFY2(run.go(), qPrintable(run.diagnostics()));
        // The loser must get an ordinary refusal. A lock or constraint error reported by the
        // database would fail the test here.
        QVERIFY2(run.linesStarting(S("error")).isEmpty(), qPrintable(run.allLines().join(QLatin1Char('\n'))));
        QCOMPARE(run.linesStarting(S("ok")).size(), 1);
        const QStringList refused = run.linesStarting(S("refused"));
        QCOMPARE(refused.size(), 1);
        QVERIFY2(refused.first().contains(S("原合同已中止或已结账")), qPrintable(refused.first()));
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM 合同信息 WHERE 续签原合同编号 = 'RN-4'")).toInt(), 1);
        // RN-4 has one unit, so a single link across all its renewals shows that the loser left
        // none behind.
        QCOMPARE(db.scalar(S("SELECT COUNT(*) FROM 合同单元信息 u JOIN 合同信息 h ON h.ID = u.合同ID "
                             "WHERE h.续签原合同编号 = 'RN-4'"))
                     .toInt(),
                 1);
    }

    // Uses a contract from the prepared data and writes nothing. It runs the steps of the check in
    // turn: load the contract, find its fee period, compare due with collected, and look the
    // contract up among the renewable ones.
    void demoContractPassesItsCheck()
    {
        Db& db = Db::shared();
        const std::optional<ContractHead> h = loadContract(db, S("HT33-0901"));
        QVERIFY(h);
        // The end date is compared with the current date, so the contract has to be created
        // relative to the day of the run; a fixed date would make this fail in time.
        QVERIFY(h->end >= QDate::currentDate() && h->end <= QDate::currentDate().addDays(30));
        const QList<contracts::FeePeriod> periods = feePeriods(db, h->number);
        QCOMPARE(periods.size(), 1);
        // The area is optional and is dereferenced without a test, so this contract must have one
        // stored. The tolerance is read for office 33.
        const std::optional<CheckRow> r = checkPeriod(db, periods.first().id, *h->area, officeTolerance(db, S("33")));
        QVERIFY(r);
        QCOMPARE(r->due.toString(2), S("72000.00"));
        QCOMPARE(r->collected.toString(2), S("72000.00"));
        QCOMPARE(r->mark, S("√"));
        bool listed = false;
        // The list is narrowed to the building of room B102 and may hold other contracts too, so
        // the loop looks for this number instead of comparing the whole list.
        for (const TreeContract& c :
             renewableContracts(db, S("33"), {db.scalar(S("SELECT L_ID FROM 室表 WHERE 室 = 'B102'")).toLongLong()}))
            listed = listed || c.number == h->number;
        QVERIFY(listed);
    }
};

// As the test class is defined in this .cpp, its .moc has to be included after it; without that
// the Q_OBJECT code would be missing when linking.
QTEST_MAIN(TestRenewal)
#include "tst_renewal.moc"
