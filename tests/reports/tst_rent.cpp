/*
 * Checks the rent averages of reports/rent on SQLite and PostgreSQL, against figures worked by
 * hand. One small office is built in both databases before the tests, and its ids are shared
 * through the class. The figure tests load rent rows for a span, reduce them to one day and
 * compare the result as text. The run test then requires the day series of a long run to agree
 * with that one-day path, while the bounds test needs no database.
 */
#include <QtTest>
#include <memory>

#include "common/db.h"
#include "common/reportframe.h"
#include "reports/rent.h"
#include "support/reportcheck.h"

namespace {

QVariant when(const char* iso)
{
    // A null pointer gives an empty QVariant, which is how buildR7 leaves out a start date or a
    // 设置日期.
    return iso ? QVariant(QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate)) : QVariant();
}

// Office R7 and its rents:
//   R1 100 m², 5.00/m², 500.00 a month; contract A 2024-01-01..2024-06-30, never stopped.
//   R2 area 0, 9.00/m², 300.00 a month; contract B 2024-01-01..2024-12-31.
//   R3 50 m² on B, its rent row without a 设置日期: never counts.
//   R4 50 m² on contract C without a start date: never counts.
qint64 buildR7(Db& db)
{
    // The rows are kept only through the commit at the end, so an insert added below has to stay
    // before it.
    Transaction tx(db);
    const qint64 office = db.insert(QStringLiteral("INSERT INTO 设置管理处 (GYD_DH, GYD_Name) VALUES ('R7', '七区')"), {},
                                    QStringLiteral("GYD_ID"));
    const auto contract = [&](const char* no, const char* start, const char* end) {
        return db.insert(QStringLiteral("INSERT INTO 合同信息 (合同编号, 区域代号, 区域ID, 起租日期, 终止日期) VALUES (?, 'R7', ?, ?, ?)"),
                         {QString::fromLatin1(no), office, when(start), when(end)});
    };
    const qint64 a = contract("RA", "2024-01-01T00:00:00", "2024-06-30T00:00:00");
    const qint64 b = contract("RB", "2024-01-01T00:00:00", "2024-12-31T00:00:00");
    const qint64 c = contract("RC", nullptr, "2024-12-31T00:00:00");
    qint64 unit = 990000;
    // The inserts go in the order of their ids: the unit, then its link to contract k, then the
    // rent row that carries the link's id. The counter rises before use, so the first unit is
    // 990001. Area and rents are passed as text, with no detour through binary floating point.
    const auto rent = [&](qint64 k, const char* area, const char* perMetre, const char* monthly, const char* set) {
        ++unit;
        db.execute(QStringLiteral("INSERT INTO 单元信息 (ID, 面积) VALUES (?, ?)"), {unit, QString::fromLatin1(area)});
        const qint64 link = db.insert(QStringLiteral("INSERT INTO 合同单元信息 (合同ID, 单元ID) VALUES (?, ?)"), {k, unit});
        db.execute(QStringLiteral("INSERT INTO 合同单元 (合同单元信息ID, 单元ID, 设置日期, 单位租金, 月租金) VALUES (?, ?, ?, ?, ?)"),
                   {link, unit, when(set), QString::fromLatin1(perMetre), QString::fromLatin1(monthly)});
    };
    rent(a, "100", "5", "500", "2024-01-01T00:00:00");
    rent(b, "0", "9", "300", "2024-01-01T00:00:00");
    rent(b, "50", "4", "200", nullptr);
    rent(c, "50", "6", "300", "2024-01-01T00:00:00");
    tx.commit();
    return office;
}

// Puts the sums and the average on one line, so that a mismatch shows which part differs: 100 m²,
// 1 unit, 500 and 800 by area read "100 1 500 800 -> 5.0000".
QString text(const reports::RentFigures& f, bool byArea)
{
    return QStringLiteral("%1 %2 %3 %4 -> %5")
        .arg(f.letArea.toPlainString())
        .arg(f.letUnits)
        .arg(f.areaRentTotal.toPlainString(), f.monthlyRentTotal.toPlainString(),
             report::formatNumber(Decimal::fromDouble(f.value(byArea)), QStringLiteral("#0.0000")));
}

} // namespace

class TestRent : public QObject {
    Q_OBJECT
    std::unique_ptr<ReportCheck> m_check;
    // Index 0 is the office id on SQLite, 1 on PostgreSQL. Each database returns its own id, so
    // the loops must pair index and database in the same way.
    qint64 m_office[2] = {0, 0};

private slots:
    void initTestCase()
    {
        m_check = std::make_unique<ReportCheck>();
        m_office[0] = buildR7(m_check->sqlite());
        m_office[1] = buildR7(m_check->postgres());
    }

    void bounds_data()
    {
        QTest::addColumn<QString>("top");
        QTest::addColumn<QString>("bottom");
        QTest::addColumn<bool>("byArea");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("refusal");
        const QString area = QStringLiteral("按面积统计平均租金单价,最高租金请设置小于10元\n是否要继续？");
        const QString count = QStringLiteral("按套数统计平均月租金,最高租金请设置大于4000元\n是否要继续？");
        const QString noTop = QStringLiteral("请设置纵坐标最大租金额");
        const QString equal = QStringLiteral("最高租金额不能小于等于最低租金额");
        QTest::newRow("by area 12") << "12" << "0" << true << area << "";
        // The limit itself passes without a question: 10 by area here, 4000 by count below.
        QTest::newRow("by area 10") << "10" << "0" << true << "" << "";
        QTest::newRow("by count 3999") << "3999" << "0" << false << count << "";
        QTest::newRow("by count 4000") << "4000" << "0" << false << "" << "";
        QTest::newRow("equal bounds") << "5" << "5" << true << "" << equal;
        // The leading number counts: "8abc" has to be read as 8 to lie above 5. Read as 0 it would
        // bring no refusal.
        QTest::newRow("bottom above") << "5" << "8abc" << true << "" << equal;
        QTest::newRow("empty top") << "" << "0" << true << "" << noTop;
        // Text without a number is refused like an empty top, and the question about 4000 is not
        // asked first.
        QTest::newRow("top not a number") << "abc" << "0" << false << "" << noTop;
    }
    void bounds()
    {
        QFETCH(QString, top);
        QFETCH(QString, bottom);
        QFETCH(bool, byArea);
        QFETCH(QString, question);
        QFETCH(QString, refusal);
        const auto c = reports::rentBoundsCheck(top, bottom, byArea);
        QCOMPARE(c.question, question);
        QCOMPARE(c.refusal, refusal);
    }

    // let area, let units, area rent, monthly rent -> value; worked by hand from buildR7.
    void figures_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<bool>("actual");
        QTest::addColumn<bool>("byArea");
        QTest::addColumn<QString>("want");
        QTest::newRow("nothing let") << QDate(2023, 12, 31) << false << true << "0 0 0 0 -> 0.0000";
        // R1 and R2: the area-0 row adds only its monthly rent.
        QTest::newRow("by area") << QDate(2024, 3, 1) << false << true << "100 1 500 800 -> 5.0000";
        // By count the monthly total is divided by the let units: (500 + 300) / 1 = 800. By area
        // it is 100 × 5 / 100 = 5.
        QTest::newRow("by count") << QDate(2024, 3, 1) << false << false << "100 1 500 800 -> 800.0000";
        // A's agreed end day no longer counts in the theoretical value; never stopped, it does in the actual one.
        QTest::newRow("end day theoretical") << QDate(2024, 6, 30) << false << true << "0 0 0 300 -> 0.0000";
        QTest::newRow("end day actual") << QDate(2024, 6, 30) << true << true << "100 1 500 800 -> 5.0000";
        QTest::newRow("day before the end") << QDate(2024, 6, 29) << false << true << "100 1 500 800 -> 5.0000";
    }
    void figures()
    {
        QFETCH(QDate, day);
        QFETCH(bool, actual);
        QFETCH(bool, byArea);
        QFETCH(QString, want);
        for (int i = 0; i < 2; ++i) {
            Db& db = i == 0 ? m_check->sqlite() : m_check->postgres();
            // The rows cover a day on either side, so rentFiguresOn has to pick out the day
            // itself.
            const auto rows = reports::rentRows(db, {m_office[i]}, day.addDays(-1), day.addDays(1));
            QCOMPARE(text(reports::rentFiguresOn(rows, day, actual), byArea), want);
        }
    }

    void averageLetArea()
    {
        for (int i = 0; i < 2; ++i) {
            Db& db = i == 0 ? m_check->sqlite() : m_check->postgres();
            // The month lies before both contracts, so the average has to come out as zero with no
            // let area at all.
            const auto none = reports::rentRun(db, {m_office[i]}, QDate(2023, 11, 1), QDate(2023, 11, 30), true, report::quietRun());
            QCOMPARE(report::formatNumber(Decimal::fromDouble(none.letAreaAverage), QStringLiteral("0.000")), QStringLiteral("0.000"));
            // 2024-06-29..07-02: A counts in the actual series on all four days.
            const auto s = reports::rentRun(db, {m_office[i]}, QDate(2024, 6, 29), QDate(2024, 7, 2), true, report::quietRun());
            // On 29 June A gives 500 / 100 = 5. From its end day on only R2 is left, whose area of
            // 0 must give 0.
            QCOMPARE(s.theoretical, QList<float>({5.0f, 0.0f, 0.0f, 0.0f}));
            QCOMPARE(s.actual, QList<float>({5.0f, 5.0f, 5.0f, 5.0f}));
            QCOMPARE(s.letAreaAverage, 100.0);
            // The run over a year gives each day what the rows give on that day alone.
            const QDate from(2023, 12, 1), to(2025, 1, 31);
            // The span starts before the first contract and ends after B's, so days with nothing
            // let and both end dates are compared too.
            const auto year = reports::rentRun(db, {m_office[i]}, from, to, false, report::quietRun());
            const auto rows = reports::rentRows(db, {m_office[i]}, from, to);
            for (QDate d = from; d <= to; d = d.addDays(1)) {
                // The series holds one value per day from the first, so the distance in days is
                // the index. The one-day value is narrowed to float to match the element type.
                QCOMPARE(year.theoretical.at(from.daysTo(d)), float(reports::rentFiguresOn(rows, d, false).value(false)));
                QCOMPARE(year.actual.at(from.daysTo(d)), float(reports::rentFiguresOn(rows, d, true).value(false)));
            }
        }
    }
};

QTEST_MAIN(TestRent)
#include "tst_rent.moc"
