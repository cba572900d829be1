/*
 * Checks which units count as lettable and as let on a given day, with their areas, and the rates
 * made from those figures. Before the first test buildQ9 writes one worked office, Q9, into a
 * SQLite and a PostgreSQL database, and the tests that load from a database share those rows. The
 * figures are reached in three ways that have to agree: totals worked by hand, a sweep over rows
 * loaded once for a period, and one SQL query per day. They are compared in a single text form, so
 * a mismatch shows area and row count together.
 */
#include <QtTest>
#include <memory>

#include "common/db.h"
#include "common/reportframe.h"
#include "property/board_data.h"
#include "reports/occupancy.h"
#include "support/reportcheck.h"

using reports::OccupancyFigures;
using reports::OccupancySweep;

namespace {

// Text that is not a valid ISO date and time gives an invalid QDateTime rather than an error, so a
// typing slip in a test row would act like a missing date.
QDateTime at(const char* iso)
{
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate);
}
// A null pointer becomes a null QVariant, which is bound as SQL NULL. That is how the fixture
// writes an open end or a missing start.
QVariant moment(const char* iso)
{
    return iso ? QVariant(at(iso)) : QVariant();
}

// Office Q9 of units U1..U8 (areas 100, 50, 30, 20, 10, 40, 60, 70; each in use from
// 2024-01-01), worked so that each unit shows one date rule:
//   U1 可出租, C1 2024-01-01..2024-06-30, never stopped: actual goes on after the end.
//   U2 不可出租, let by C2: never counted.
//   U3 without a state row, let by C2: never counted.
//   U4 可出租, the unit ends 2024-03-10: counted through 03-09.
//   U5 可出租, C3's link ends 2024-03-10 and C4's starts 03-10: two live links on 03-10.
//   U6 可出租, C5 starts 2024-03-15 10:00: let from 03-16.
//   U7 可出租, C6 without a start date and C7's link without one: never let.
//   U8 可出租, C8 2024-01-01..2024-12-31 stopped 2024-05-31.
void buildQ9(Db& db)
{
    Transaction tx(db);
    // The building goes in first because each unit row stores its key, and the query reaches the
    // office code through the building.
    const qint64 b = db.insert(QStringLiteral("INSERT INTO 楼表 (管理处, 楼编号, 开始日期) VALUES ('Q9', 'Q9L', ?)"), {QDate(2020, 1, 1)},
                               QStringLiteral("L_ID"));
    // The order matters: the first entry becomes U1 and the last U8, and the calls to link below
    // name units by that position. A null state means no state row at all, a null end means the
    // unit stays in use.
    const struct {
        int area;
        const char* state;
        const char* end;
    } units[] = {{100, "可出租", nullptr}, {50, "不可出租", nullptr}, {30, nullptr, nullptr}, {20, "可出租", "2024-03-10"},
                 {10, "可出租", nullptr},  {40, "可出租", nullptr},    {60, "可出租", nullptr}, {70, "可出租", nullptr}};
    QList<qint64> ids;
    int n = 0;
    for (const auto& u : units) {
        const qint64 id = db.insert(QStringLiteral("INSERT INTO 室表 (L_ID, 室, 建筑面积, 开始日期, 结束日期) VALUES (?, ?, ?, ?, ?)"),
                                    {b, QStringLiteral("U%1").arg(++n), u.area, QDate(2024, 1, 1),
                                     u.end ? QVariant(QDate::fromString(QString::fromLatin1(u.end), Qt::ISODate)) : QVariant()},
                                    QStringLiteral("S_ID"));
        ids << id;
        // U3 has no state, so it gets no row here. The per-day query starts from the state table
        // with an inner join, so such a unit drops out of the counted area as well as the let
        // area.
        if (u.state)
            db.execute(QStringLiteral("INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES (?, ?, ?)"),
                       {id, QDate(2024, 1, 1), QString::fromUtf8(u.state)});
    }
    // Returns the key of the new contract, which link needs as its first argument. The agreed end
    // and the stop date are separate columns, and theoretical and actual figures each read one of
    // them.
    const auto contract = [&](const char* no, const char* start, const char* end, const char* stop) {
        return db.insert(QStringLiteral("INSERT INTO 合同信息 (合同编号, 区域代号, 起租日期, 终止日期, 合同中止日期) VALUES (?, 'Q9', ?, ?, ?)"),
                         {QString::fromLatin1(no), moment(start), moment(end), moment(stop)});
    };
    // The unit is given by its number from 1, so unit 5 is ids.at(4).
    const auto link = [&](qint64 c, int unit, const char* start, const char* end) {
        db.execute(QStringLiteral("INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期, 终止日期) VALUES (?, ?, ?, ?)"),
                   {c, ids.at(unit - 1), moment(start), moment(end)});
    };
    link(contract("C1", "2024-01-01T00:00:00", "2024-06-30T00:00:00", nullptr), 1, "2024-01-01T00:00:00", nullptr);
    // The key is kept because two units hang on this one contract; the other contracts have a
    // single link and are created inside the call.
    const qint64 c2 = contract("C2", "2024-01-01T00:00:00", "2024-12-31T00:00:00", nullptr);
    link(c2, 2, "2024-01-01T00:00:00", nullptr);
    link(c2, 3, "2024-01-01T00:00:00", nullptr);
    // The link ends long before its contract does, so the link's own end is what closes this
    // letting. The end day still counts: 03-10 plus one day is later than the start of 03-10, but
    // not later than the start of 03-11.
    link(contract("C3", "2024-01-01T00:00:00", "2024-12-31T00:00:00", nullptr), 5, "2024-01-01T00:00:00", "2024-03-10T00:00:00");
    link(contract("C4", "2024-03-10T00:00:00", "2024-12-31T00:00:00", nullptr), 5, "2024-03-10T00:00:00", nullptr);
    // The link is open from 03-01, but both starts must have been reached, so the later one, the
    // contract's, decides. At the start of 03-15 the time 10:00 is still ahead, hence the first
    // let day is 03-16.
    link(contract("C5", "2024-03-15T10:00:00", "2024-12-31T00:00:00", nullptr), 6, "2024-03-01T00:00:00", nullptr);
    // A NULL start compared with the day is neither true nor false in SQL, so the row fails the
    // condition. This contract and the next one show it for the contract's start and for the
    // link's start.
    link(contract("C6", nullptr, "2024-12-31T00:00:00", nullptr), 7, "2024-01-01T00:00:00", nullptr);
    link(contract("C7", "2024-01-01T00:00:00", "2024-12-31T00:00:00", nullptr), 7, nullptr, nullptr);
    // The stop day itself is still let. For the actual figures 05-31 plus one day is 06-01, which
    // is not later than the start of 06-01, so U8 is out from that day; the theoretical figures go
    // on to 12-31.
    link(contract("C8", "2024-01-01T00:00:00", "2024-12-31T00:00:00", "2024-05-31T00:00:00"), 8, "2024-01-01T00:00:00", nullptr);
    // The fixture's own units get a state from mid-2024, one of them not lettable.
    db.execute(QStringLiteral("INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) SELECT S_ID, ?, CASE WHEN 室 = 'B102' THEN '不可出租' "
                              "ELSE '可出租' END FROM 室表 WHERE 室 <> '' AND 室 NOT LIKE 'U%'"),
               {QDate(2024, 6, 15)});
    tx.commit();
}

// The rate's figures as the statistics once read them: one aggregate query over the
// units with their latest state joined to the live links, asked of the database for
// one day, D as the start of that day.
OccupancyFigures literalFigures(Db& db, const QStringList& offices, const QDate& day, bool actual)
{
    const bool pg = (db.backend() == DbBackend::PostgreSQL);
    // SQLite compares these dates as text, so both sides need the same shape. datetime() turns a
    // bare date or one with a T into "yyyy-MM-dd HH:mm:ss", the form in which the day is bound
    // below. PostgreSQL compares real timestamps and takes the column as it is.
    const auto col = [pg](const char* c) { return pg ? QString::fromUtf8(c) : QStringLiteral("datetime(%1)").arg(QString::fromUtf8(c)); };
    // Makes the end dates of links and contracts inclusive. The end of a unit is compared without
    // it, so a unit ending 03-10 is already gone on 03-10 while a link ending 03-10 still counts
    // that day.
    const auto plusDay = [pg, &col](const char* c) {
        return pg ? QStringLiteral("(%1 + INTERVAL '1 day')").arg(QString::fromUtf8(c))
                  : QStringLiteral("datetime(%1, '+1 day')").arg(QString::fromUtf8(c));
    };
    const QString d = pg ? QStringLiteral("CAST(? AS timestamp)") : QStringLiteral("?");
    const QString marks = bindMarks(offices.size());
    // The actual figures look at the stop date alone and ignore the agreed end. A contract that
    // was never stopped has NULL there and stays live without limit, as C1 does after 06-30.
    const QString contractEnd = actual ? QStringLiteral("c.合同中止日期") : QStringLiteral("c.终止日期");
    // The left join gives one row per live link, so a unit with two links adds its area and its
    // row twice, to the counted side too. COUNT(k.单元ID) skips units without a link, while COUNT(*)
    // takes them. The nine texts are filled in by one arg() call, which leaves %D alone; replace()
    // then puts the day in at each place.
    const QString sql =
        QStringLiteral("SELECT SUM(u.建筑面积), COUNT(*), SUM(CASE WHEN k.单元ID IS NULL THEN NULL ELSE u.建筑面积 END), COUNT(k.单元ID) "
                       "FROM (SELECT z.单元ID, z.状态, s.建筑面积 FROM 单元出租状态 z JOIN 室表 s ON s.S_ID = z.单元ID "
                       "JOIN 楼表 b ON b.L_ID = s.L_ID WHERE b.管理处 IN (%1) AND %2 <= %D AND (s.结束日期 IS NULL OR %3 > %D) "
                       "AND z.设置日期 = (SELECT MAX(y.设置日期) FROM 单元出租状态 y WHERE y.单元ID = z.单元ID AND %4 <= %D)) u "
                       "LEFT JOIN (SELECT l.单元ID FROM 合同单元信息 l JOIN 合同信息 c ON c.ID = l.合同ID WHERE c.区域代号 IN (%1) "
                       "AND %5 <= %D AND %6 <= %D AND (l.终止日期 IS NULL OR %7 > %D) AND (%8 IS NULL OR %9 > %D)) k "
                       "ON k.单元ID = u.单元ID WHERE u.状态 <> '不可出租'")
            .arg(marks, col("s.开始日期"), col("s.结束日期"), col("y.设置日期"), col("c.起租日期"), col("l.起始日期"),
                 plusDay("l.终止日期"), contractEnd, plusDay(contractEnd.toUtf8().constData()))
            .replace(QStringLiteral("%D"), d);
    const QVariant dv = day.startOfDay().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The marks are positional, so this order must follow the SQL text: offices and three days for
    // the units, then offices and four days for the links. A condition added to the query needs
    // its bind at the matching place.
    QVariantList binds;
    for (const QString& o : offices) binds << o;
    binds << dv << dv << dv;
    for (const QString& o : offices) binds << o;
    binds << dv << dv << dv << dv;
    QSqlQuery q = db.exec(sql, binds);
    // An aggregate without GROUP BY gives exactly one row even when no unit qualifies, so a single
    // step is enough.
    q.next();
    OccupancyFigures f;
    f.countedArea = Decimal::fromVariant(q.value(0));
    f.countedUnits = q.value(1).toLongLong();
    f.letArea = Decimal::fromVariant(q.value(2));
    f.letUnits = q.value(3).toLongLong();
    return f;
}

// Reads as let area/let rows of counted area/counted rows, for example "180/3 of 300/6".
QString figuresText(const OccupancyFigures& f)
{
    return QStringLiteral("%1/%2 of %3/%4").arg(f.letArea.toPlainString()).arg(f.letUnits).arg(f.countedArea.toPlainString()).arg(f.countedUnits);
}

} // namespace

// Holds one pair of databases for the whole run. Tests whose name has a _data partner run once for
// each row added there.
class TestOccupancy : public QObject {
    Q_OBJECT
    std::unique_ptr<ReportCheck> m_check;

private slots:
    // Qt Test calls this once before the first test. Q9 has to be in both databases by then, since
    // the day figures, the sweep and the run all read it.
    void initTestCase()
    {
        m_check = std::make_unique<ReportCheck>();
        buildQ9(m_check->sqlite());
        buildQ9(m_check->postgres());
    }

    void dateRules_data()
    {
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("lastBefore");
        QTest::addColumn<QDate>("lastThrough");
        // A moment at midnight coincides with the start of its day, so as a start it counts from
        // 03-10 itself. As an exclusive end it leaves 03-09 as the last day, as an inclusive end
        // 03-10.
        QTest::newRow("midnight") << at("2024-03-10T00:00:00") << QDate(2024, 3, 10) << QDate(2024, 3, 9) << QDate(2024, 3, 10);
        // One second later the start of 03-10 lies before the moment, so all three results move on
        // by a day: a start waits until 03-11, and an inclusive end reaches 03-11 00:00:01, just
        // past the start of that day.
        QTest::newRow("time of day") << at("2024-03-10T00:00:01") << QDate(2024, 3, 11) << QDate(2024, 3, 10) << QDate(2024, 3, 11);
        // An invalid moment must give a null date from all three functions, which the callers can
        // tell from a real day.
        QTest::newRow("none") << QDateTime() << QDate() << QDate() << QDate();
    }
    void dateRules()
    {
        QFETCH(QDateTime, moment);
        QFETCH(QDate, first);
        QFETCH(QDate, lastBefore);
        QFETCH(QDate, lastThrough);
        QCOMPARE(reports::firstDayFrom(moment), first);
        QCOMPARE(reports::lastDayBefore(moment), lastBefore);
        QCOMPARE(reports::lastDayThrough(moment), lastThrough);
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QStringList>("offices");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("focus");
        const QStringList one{QStringLiteral("32")};
        // The rows also fix the order of the checks. Here the end is bad and no office is chosen
        // either, yet the start is reported; the reversed row shows that the order of the dates is
        // checked before the offices. Focus 0 is the start field, 1 the end field and -1 neither.
        QTest::newRow("bad start") << "2024-13-01" << "x" << QStringList() << "起始日期非法" << 0;
        QTest::newRow("bad end") << "2024-01-01" << "x" << one << "截止日期非法" << 1;
        QTest::newRow("reversed") << "2024-02-01" << "2024-01-01" << QStringList() << "起始日期大于截止日期！" << -1;
        QTest::newRow("no office") << "2024-01-01" << "2024-01-02" << QStringList() << "未选择任何区域,请至少选择一个区域" << -1;
        QTest::newRow("one day") << "2024-01-01" << "2024-01-01" << one << "日期不能为一天" << -1;
        QTest::newRow("two days") << "2024-01-01" << "2024-01-02" << one << "" << -1;
    }
    void refusals()
    {
        QFETCH(QString, message);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QStringList, offices);
        QFETCH(int, focus);
        const auto r = reports::statisticsRefusal(start, end, offices);
        QCOMPARE(r.message, message);
        QCOMPARE(r.focusDate, focus);
        // The office list is to be opened for the one refusal about a missing office, so the
        // expected value is taken from the message instead of a column of its own.
        QCOMPARE(r.openOffices, message.startsWith(QStringLiteral("未选择")));
    }

    // Worked by hand from the units of buildQ9: let area/let rows of counted area/rows.
    void figures_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("theoretical");
        QTest::addColumn<QString>("actual");
        // The day before the units and their states begin, so neither side has a row.
        QTest::newRow("nothing counted") << QDate(2023, 12, 31) << "0/0 of 0/0" << "0/0 of 0/0";
        // U1 U4 U5 U6 U7 U8 counted (300); let U1, U5 (C3), U8.
        QTest::newRow("before the changes") << QDate(2024, 3, 9) << "180/3 of 300/6" << "180/3 of 300/6";
        // U4 ends on the day; U5 has C3's last day and C4's first: two rows.
        QTest::newRow("unit ends, link ends, two links") << QDate(2024, 3, 10) << "190/4 of 290/6" << "190/4 of 290/6";
        // C3's link is over and U5 is back to one row: 100 + 10 + 40 + 60 + 70 = 280 counted, and
        // 100 + 10 + 70 = 180 let.
        QTest::newRow("after the link") << QDate(2024, 3, 11) << "180/3 of 280/5" << "180/3 of 280/5";
        QTest::newRow("start at 10:00 not yet") << QDate(2024, 3, 15) << "180/3 of 280/5" << "180/3 of 280/5";
        // U6 joins with its 40, so 180 becomes 220.
        QTest::newRow("start at 10:00 next day") << QDate(2024, 3, 16) << "220/4 of 280/5" << "220/4 of 280/5";
        // U8 with its 70 leaves the actual side: 220 - 70 = 150. The agreed end of C8 is still
        // ahead, so the theoretical side keeps it.
        QTest::newRow("stopped early") << QDate(2024, 6, 1) << "220/4 of 280/5" << "150/3 of 280/5";
        // C1's agreed end was 06-30, so the theoretical side loses U1: 220 - 100 = 120. The actual
        // side keeps U1 because C1 was never stopped.
        QTest::newRow("agreed end passed") << QDate(2024, 7, 1) << "120/3 of 280/5" << "150/3 of 280/5";
    }
    void figures()
    {
        QFETCH(QDate, day);
        QFETCH(QString, theoretical);
        QFETCH(QString, actual);
        const QStringList q9{QStringLiteral("Q9")};
        for (Db* db : {&m_check->sqlite(), &m_check->postgres()}) {
            // The loaded period is three days wide, yet states and contracts set months earlier
            // must be in it, or a day such as 07-01 would find no counted units.
            const OccupancySweep sweep(property::boarddata::loadPeriod(*db, q9, day.addDays(-1), day.addDays(1)));
            QCOMPARE(figuresText(sweep.figuresOn(day, false)), theoretical);
            QCOMPARE(figuresText(sweep.figuresOn(day, true)), actual);
        }
    }

    // A unit's state is the row, or the rows, set at the latest moment on or before the
    // day's start: an earlier row that takes effect the same day does not count again.
    void stateOfTheLatestMoment()
    {
        // Filled by hand without a database, and with no contracts or links, so the let side stays
        // 0/0 throughout.
        property::boarddata::PeriodInput in;
        const auto addUnit = [&in](qint64 id, int area, const QList<const char*>& sets) {
            property::boarddata::PeriodUnit u;
            u.rec.id = id;
            u.rec.area = Decimal(area);
            u.start = at("2024-01-01T00:00:00");
            in.units << u;
            for (const char* set : sets) {
                property::boarddata::PeriodState st;
                // Numbered over all units, so the ids run from 1 to 4 and no two state rows share
                // one.
                st.rec.id = in.states.size() + 1;
                st.rec.unitId = id;
                st.set = at(set);
                st.hasState = true;
                st.rec.state = QStringLiteral("可出租");
                in.states << st;
            }
        };
        addUnit(1, 50, {"2024-02-01T10:00:00", "2024-02-02T00:00:00"}); // both from 02-02: the later one alone
        addUnit(2, 30, {"2024-02-01T00:00:00", "2024-02-01T00:00:00"}); // two rows of one moment: two rows
        const OccupancySweep sweep(in);
        // Unit 1's first state is set at 10:00, after the start of 02-01, so it does not count
        // yet. Unit 2 counts once for each of its two rows: 30 + 30 = 60.
        QCOMPARE(figuresText(sweep.figuresOn(QDate(2024, 2, 1), false)), QStringLiteral("0/0 of 60/2"));
        // Unit 1 now adds one row of 50 to the 60 of unit 2, which makes 110 in three rows. Had
        // both of its states counted, this would be 160 in four.
        QCOMPARE(figuresText(sweep.figuresOn(QDate(2024, 2, 2), false)), QStringLiteral("0/0 of 110/3"));
        // One entry per day with both ends included, so index 1 is 02-02 and index 2 is 02-03. The
        // last shows that the state carries on after the day it was set.
        const QList<OccupancyFigures> over = sweep.figuresOver(QDate(2024, 2, 1), QDate(2024, 2, 3), true);
        QCOMPARE(figuresText(over.at(1)), QStringLiteral("0/0 of 110/3"));
        QCOMPARE(figuresText(over.at(2)), QStringLiteral("0/0 of 110/3"));
    }

    void rateByAreaAndByCount()
    {
        OccupancyFigures f;
        // With nothing counted the rate is 0, not a division by zero.
        QCOMPARE(f.rate(true), 0.0);
        f.countedArea = Decimal(280);
        f.countedUnits = 5;
        f.letArea = Decimal(120);
        f.letUnits = 3;
        QCOMPARE(f.rate(true), 120.0 / 280.0);
        // The argument picks the basis: true divides the areas, false the row counts, here 3 / 5.
        QCOMPARE(f.rate(false), 0.6);
    }

    // The sweep over one read gives, on every day of 14 months, what the per-day
    // query of the database gives.
    void sweepEqualsPerDayQuery()
    {
        const QStringList offices{QStringLiteral("41"), QStringLiteral("42"), QStringLiteral("Q9")};
        const QDate from(2024, 1, 1), to(2025, 2, 28);
        for (Db* db : {&m_check->sqlite(), &m_check->postgres()}) {
            const OccupancySweep sweep(property::boarddata::loadPeriod(*db, offices, from, to));
            // Index 0 holds the theoretical list and index 1 the actual one; the lookup in the
            // loop relies on it.
            const QList<OccupancyFigures> over[2] = {sweep.figuresOver(from, to, false), sweep.figuresOver(from, to, true)};
            QCOMPARE(over[0].size(), from.daysTo(to) + 1);
            int letDays = 0;
            for (QDate d = from; d <= to; d = d.addDays(1)) {
                for (bool actual : {false, true}) {
                    const OccupancyFigures got = over[actual ? 1 : 0].at(from.daysTo(d));
                    // The single-day call and the period call must agree with each other before
                    // either is held against the query.
                    QCOMPARE(figuresText(sweep.figuresOn(d, actual)), figuresText(got));
                    const QString want = figuresText(literalFigures(*db, offices, d, actual));
                    if (figuresText(got) != want)
                        QFAIL(qPrintable(QStringLiteral("%1 %2 %3: %4, the query %5")
                                             .arg((db->backend() == DbBackend::PostgreSQL) ? QStringLiteral("postgres") : QStringLiteral("sqlite"),
                                                  d.toString(Qt::ISODate), actual ? QStringLiteral("actual") : QStringLiteral("theoretical"),
                                                  figuresText(got), want)));
                    // Counts pairs of day and mode, so the 425 days can give up to 850 for each
                    // database.
                    if (got.letUnits > 0) ++letDays;
                }
            }
            // Guards against a comparison that passes because both sides are empty.
            QVERIFY(letDays > 300);
        }
    }

    void runGivesOneNodePerDay()
    {
        const auto s = reports::occupancyRun(m_check->sqlite(), {QStringLiteral("Q9")}, QDate(2024, 6, 30), QDate(2024, 7, 1), true,
                                             report::quietRun());
        QCOMPARE(s.theoretical.size(), 2);
        QCOMPARE(s.actual.size(), 2);
        // The true above asks for rates by area: on 06-30 C1 is on its last agreed day, so 220 of
        // 280. The quotient is narrowed to float to match the type of the series.
        QCOMPARE(s.theoretical.at(0), float(220.0 / 280.0));
        QCOMPARE(s.theoretical.at(1), float(120.0 / 280.0));
        QCOMPARE(s.actual.at(1), float(150.0 / 280.0));
    }
};

// The moc file has to be included below because the Q_OBJECT class is defined in this .cpp and not
// in a header.
QTEST_MAIN(TestOccupancy)
#include "tst_occupancy.moc"
