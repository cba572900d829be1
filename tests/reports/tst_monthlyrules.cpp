#include <QRandomGenerator>
#include <QtTest>

#include "common/db.h"
#include "reports/monthlyb.h"
#include "reports/monthlyrules.h"
#include "support/monthlylines.h"
#include "support/reportcheck.h"

namespace monthlyrules = reports::monthlyrules;
namespace monthlyb = reports::monthlyb;

namespace {

using monthlylines::monthText;
using monthlylines::nonZeroColumns;
using monthlylines::stamp;

// A line of the tests: charge month, amount and the five dates ("" absent).
struct RuleLine {
    QString charge;
    QString amount;
    QDate changed, settled, adjusted, collected, refunded;
};

monthlyrules::Line toLine(const RuleLine& l)
{
    monthlyrules::Line line;
    line.months = {l.charge, monthText(l.changed), monthText(l.settled), monthText(l.adjusted), monthText(l.collected), monthText(l.refunded)};
    line.amounts = {*Decimal::parse(l.amount)};
    return line;
}

// Writes the lines under a key of their own (备注) as receivables of an item no
// report of the fixture reads.
void writeLines(Db& db, const QString& key, const QList<RuleLine>& lines)
{
    QList<QVariantList> rows;
    for (const RuleLine& l : lines)
        rows << QVariantList{QStringLiteral("99"), l.charge.isEmpty() ? QVariant() : QVariant(l.charge), QVariant::fromValue(*Decimal::parse(l.amount)),
                             stamp(l.changed), stamp(l.settled), stamp(l.adjusted), stamp(l.collected), stamp(l.refunded), key};
    db.insertRows(QStringLiteral("WYZJ"),
                  {QStringLiteral("ZJ_LX"), QStringLiteral("ZJ_CNY"), QStringLiteral("ZJ_JE"), QStringLiteral("ZJ_Bdrq"), QStringLiteral("ZJ_Jzrq"),
                   QStringLiteral("ZJ_TZRQ"), QStringLiteral("ZJ_SKRQ"), QStringLiteral("ZJ_TKRQ"), QStringLiteral("备注")},
                  rows);
}

// The lines of one 备注 tag as a report source keyed by the tag.
monthlyrules::LineSource taggedSource(const QString& tag)
{
    monthlyrules::LineSource s = monthlylines::tagSource(tag, {QStringLiteral("z.ZJ_JE")});
    s.label = QStringLiteral("z.备注");
    return s;
}

QDate day(int y, int m, int d = 10)
{
    return QDate(y, m, d);
}

} // namespace

// The column rules as a plain evaluator and as the grouped SQL sums, on both back ends.
class TestMonthlyRules : public QObject {
    Q_OBJECT
    std::unique_ptr<ReportCheck> m_check;
    int m_tag = 0;

    // The SQL sums of the lines on one back end (written under a new tag, taken back after).
    QMap<int, Decimal> sqlSums(Db& db, const QList<RuleLine>& lines, const QString& m)
    {
        Transaction tx(db);
        const QString tag = QStringLiteral("rule%1").arg(++m_tag);
        writeLines(db, tag, lines);
        const QList<monthlyrules::KeySums> sums = monthlyrules::sumByKey(db, taggedSource(tag), monthlyrules::ruleTableB(), monthlyrules::Periods::of(m));
        QMap<int, Decimal> out;
        for (int c : monthlyrules::columnsOf(monthlyrules::ruleTableB())) out.insert(c, Decimal());
        for (const monthlyrules::KeySums& k : sums)
            for (auto it = k.columns.begin(); it != k.columns.end(); ++it) out[it.key()] += it.value();
        return out;
    }

private slots:
    void initTestCase() { m_check = std::make_unique<ReportCheck>(); }
    void cleanupTestCase() { m_check.reset(); }

    void periodsOfAMonth()
    {
        const monthlyrules::Periods p = monthlyrules::Periods::of(QStringLiteral("202501"));
        QCOMPARE(p.yearStart, QStringLiteral("202501"));
        QCOMPARE(p.lastYearStart, QStringLiteral("202401"));
        QCOMPARE(p.yearBeforeLastStart, QStringLiteral("202301"));
    }

    void oneLineEvaluatedAndSummedAlike_data()
    {
        QTest::addColumn<QString>("m");
        QTest::addColumn<QString>("charge");
        QTest::addColumn<QDate>("changed");
        QTest::addColumn<QDate>("settled");
        QTest::addColumn<QDate>("adjusted");
        QTest::addColumn<QDate>("collected");
        QTest::addColumn<QDate>("refunded");
        QTest::addColumn<QString>("expected");
        const QDate none;
        // Prepaid: charged after M, collected in M.
        QTest::newRow("prepaid in M") << "202503" << "202505" << none << none << none << day(2025, 3) << none << "10=100.00,13=100.00,24=100.00";
        // Charged three years back: open at the year's start when collected this year or later.
        QTest::newRow("three years back, collected this year") << "202503" << "202201" << none << none << none << day(2025, 2) << none
                                                               << "5=100.00,15=100.00,24=100.00";
        QTest::newRow("three years back, collected last year") << "202503" << "202201" << none << none << none << day(2024, 6) << none << "";
        QTest::newRow("three years back, collected a later year") << "202503" << "202201" << none << none << none << day(2026, 1) << none << "5=100.00";
        // Collected earlier in the year, refunded in M: the month's collection less the refund.
        QTest::newRow("refunded in M") << "202503" << "202502" << none << none << none << day(2025, 2) << day(2025, 3, 5) << "4=100.00,8=-100.00";
        // Changed in M and voided by a settlement adjusted in M: added, then taken off.
        QTest::newRow("changed and voided in M") << "202503" << "202502" << day(2025, 3, 2) << day(2025, 1, 31) << day(2025, 3, 20) << none << none << "";
        QTest::newRow("changed before, voided in M") << "202503" << "202502" << day(2025, 2, 5) << day(2025, 1, 31) << day(2025, 3, 20) << none << none
                                                     << "3=-100.00";
        // Only a settlement date: neither due nor settled away, while collections count.
        QTest::newRow("only a settlement date") << "202503" << "202503" << none << day(2025, 3, 31) << none << day(2025, 3) << none
                                                << "7=100.00,14=100.00,24=100.00";
        // Paid, then settled away by M: an overpayment.
        QTest::newRow("settled away") << "202503" << "202504" << none << day(2025, 3, 15) << day(2025, 3, 20) << day(2025, 2) << none << "24=100.00,25=100.00";
        // M = Y01: December of the year before is last year's arrears.
        QTest::newRow("January, last December collected") << "202501" << "202412" << none << none << none << day(2025, 1) << none
                                                           << "5=100.00,9=100.00,15=100.00,24=100.00";
        QTest::newRow("January, prepaid in December") << "202501" << "202501" << none << none << none << day(2024, 12, 20) << none
                                                      << "2=100.00,4=100.00,12=100.00,14=100.00";
        QTest::newRow("charged, collected and refunded in M") << "202503" << "202503" << none << none << none << day(2025, 3) << day(2025, 3, 20)
                                                              << "2=100.00,4=100.00,7=100.00";
        QTest::newRow("two years back, refunded in M") << "202503" << "202301" << none << none << none << day(2024, 5) << day(2025, 3, 5)
                                                       << "9=-100.00,16=100.00,24=-100.00";
        QTest::newRow("changed after M") << "202503" << "202503" << day(2025, 4, 1) << none << none << none << none << "";
        // Collected and refunded in M, charged earlier in the year: the month's collection
        // and the year's figures take it back whole.
        QTest::newRow("earlier this year, collected and refunded in M")
            << "202503" << "202502" << none << none << none << day(2025, 3) << day(2025, 3, 20) << "4=100.00";
        // Settled and adjusted: still due while adjusted after M, or charged before the
        // settlement month; settled away from the settlement month on.
        QTest::newRow("adjusted after M") << "202503" << "202503" << none << day(2025, 3, 1) << day(2025, 4, 5) << none << none << "2=100.00,4=100.00";
        QTest::newRow("charged before the settlement month") << "202503" << "202502" << none << day(2025, 3, 1) << day(2025, 3, 5) << none << none
                                                             << "4=100.00";
        QTest::newRow("settled away in M") << "202503" << "202503" << none << day(2025, 3, 1) << day(2025, 3, 5) << none << none << "";
        // Prepayments: refunded in the month they came in; paid in an earlier month.
        QTest::newRow("prepaid and refunded in M") << "202503" << "202505" << none << none << none << day(2025, 3) << day(2025, 3, 20) << "";
        QTest::newRow("prepaid before M") << "202503" << "202505" << none << none << none << day(2025, 2) << none << "13=100.00,24=100.00";
        // Charged in M and paid before: taken in from prepayments even when refunded in M,
        // not once refunded before M.
        QTest::newRow("paid ahead, refunded in M") << "202503" << "202503" << none << none << none << day(2025, 2) << day(2025, 3, 20)
                                                   << "2=100.00,4=100.00,12=100.00";
        QTest::newRow("paid ahead, refunded before M") << "202503" << "202503" << none << none << none << day(2025, 1) << day(2025, 2, 20)
                                                       << "2=100.00,4=100.00";
        // A refund without a collection: the month's collection loses it, the book figure not.
        QTest::newRow("refunded, never collected") << "202503" << "202502" << none << none << none << none << day(2025, 3, 5) << "4=100.00,8=-100.00";
        // Two years back, collected this year and refunded in M: the year's old-arrears
        // collections take it back, the refunds of earlier years do not count it.
        QTest::newRow("two years back, collected this year, refunded in M")
            << "202503" << "202301" << none << none << none << day(2025, 2) << day(2025, 3, 5) << "5=100.00,9=-100.00";
    }

    void oneLineEvaluatedAndSummedAlike()
    {
        QFETCH(QString, m);
        QFETCH(QString, charge);
        QFETCH(QDate, changed);
        QFETCH(QDate, settled);
        QFETCH(QDate, adjusted);
        QFETCH(QDate, collected);
        QFETCH(QDate, refunded);
        QFETCH(QString, expected);
        const RuleLine line{charge, QStringLiteral("100.00"), changed, settled, adjusted, collected, refunded};
        const monthlyrules::Periods p = monthlyrules::Periods::of(m);
        QCOMPARE(nonZeroColumns(monthlyrules::columnValues(monthlyrules::ruleTableB(), toLine(line), p)), expected);
        for (Db* db : m_check->both()) QCOMPARE(nonZeroColumns(sqlSums(*db, {line}, m)), expected);
    }

    void lineWindow_data()
    {
        QTest::addColumn<QString>("charge");
        QTest::addColumn<QDate>("settled");
        QTest::addColumn<QDate>("adjusted");
        QTest::addColumn<QDate>("collected");
        QTest::addColumn<bool>("inside");
        const QDate none;
        QTest::newRow("unpaid 2021-01") << "202101" << none << none << none << true;
        QTest::newRow("charged and paid in 2022") << "202205" << none << none << day(2022, 6) << false;
        QTest::newRow("2024-06 collected 2024-05") << "202406" << none << none << day(2024, 5) << true;
        QTest::newRow("settled and adjusted long ago, settlement before the charge") << "202205" << day(2022, 1) << day(2022, 2) << day(2022, 6) << true;
        QTest::newRow("settled and adjusted long ago, settlement from the charge month") << "202205" << day(2022, 6) << day(2022, 7) << day(2022, 6) << true;
    }

    // The month window at M = 2024-03, as the evaluator and as SQL.
    void lineWindow()
    {
        QFETCH(QString, charge);
        QFETCH(QDate, settled);
        QFETCH(QDate, adjusted);
        QFETCH(QDate, collected);
        QFETCH(bool, inside);
        const RuleLine line{charge, QStringLiteral("1.00"), QDate(), settled, adjusted, collected, QDate()};
        QCOMPARE(monthlyrules::lineWindow().holds(toLine(line).months, monthlyrules::Periods::of(QStringLiteral("202403"))), inside);
        for (Db* db : m_check->both()) {
            Transaction tx(*db);
            const QString tag = QStringLiteral("window%1").arg(++m_tag);
            writeLines(*db, tag, {line});
            QVariantList binds{tag};
            const QString window = monthlyb::lineWindowSql(db->dialect(), QStringLiteral("202403"), binds);
            QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM WYZJ z WHERE z.备注 = ? AND ") + window, binds).toInt(), inside ? 1 : 0);
        }
    }

    void centFiguresOfTheLines_data()
    {
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<QString>("cell");
        QTest::newRow("two amounts") << QStringList{"100.00", "20.50"} << "120.50";
        // Each line adds its cent figure into the cell: three lines of 0.004 leave it at 0.00
        // (their sum rounded once would be 0.01).
        QTest::newRow("three fractions of a cent") << QStringList{"0.004", "0.004", "0.004"} << "0.00";
        QTest::newRow("half a cent each way") << QStringList{"0.005", "-0.005"} << "0.00";
        QTest::newRow("half a cent") << QStringList{"0.005"} << "0.01";
    }

    // Lines due in M add into [2]: the evaluator's cell sums and the SQL sums agree.
    void centFiguresOfTheLines()
    {
        QFETCH(QStringList, amounts);
        QFETCH(QString, cell);
        QList<RuleLine> lines;
        QList<monthlyrules::Line> plain;
        for (const QString& a : amounts) {
            lines << RuleLine{QStringLiteral("202503"), a, {}, {}, {}, {}, {}};
            plain << toLine(lines.last());
        }
        const monthlyrules::Periods p = monthlyrules::Periods::of(QStringLiteral("202503"));
        QCOMPARE(monthlyrules::cellSums(monthlyrules::ruleTableB(), plain, p).value(2).toString(2), cell);
        for (Db* db : m_check->both()) QCOMPARE(sqlSums(*db, lines, QStringLiteral("202503")).value(2).toString(2), cell);
    }

    // Generated lines under five keys: each key's SQL sums equal the evaluator's over the
    // window's lines, and no rule counts a line the window leaves out.
    void generatedLinesAgreePerKey()
    {
        QRandomGenerator rng(20261218);
        const auto someMonth = [&]() { return QDate(2021 + int(rng.bounded(6)), 1 + int(rng.bounded(12)), 1 + int(rng.bounded(28))); };
        const auto maybe = [&](int percent) { return int(rng.bounded(100)) < percent ? someMonth() : QDate(); };
        QHash<QString, QList<RuleLine>> byKey;
        for (int i = 0; i < 600; ++i) {
            const QString key = QStringLiteral("k%1").arg(rng.bounded(5));
            const qint64 tenThousandths = qint64(rng.bounded(2000000)) - 400000;
            const Decimal amount = Decimal::fromRaw(tenThousandths * 100);
            byKey[key] << RuleLine{someMonth().toString(QStringLiteral("yyyyMM")), amount.toString(4), maybe(15), maybe(20), maybe(20), maybe(60), maybe(15)};
        }
        QHash<QString, QList<monthlyrules::Line>> evaluated;
        for (auto it = byKey.begin(); it != byKey.end(); ++it)
            for (const RuleLine& l : it.value()) evaluated[it.key()] << toLine(l);
        for (const QString& m : {QStringLiteral("202501"), QStringLiteral("202403"), QStringLiteral("202512")}) {
            const monthlyrules::Periods p = monthlyrules::Periods::of(m);
            QMap<QString, QString> expected;
            monthlylines::windowSums(monthlyrules::ruleTableB(), evaluated, p, expected);
            if (QTest::currentTestFailed()) return;
            for (Db* db : m_check->both()) {
                Transaction tx(*db);
                const QString tag = QStringLiteral("gen%1_").arg(++m_tag);
                for (auto it = byKey.begin(); it != byKey.end(); ++it) writeLines(*db, tag + it.key(), it.value());
                QCOMPARE(monthlylines::sumsByKey(*db, taggedSource(tag), tag, monthlyrules::ruleTableB(), p), expected);
            }
        }
    }

    // A line without a charge month or without an amount adds nothing (and ends nothing).
    void linesWithoutMonthOrAmountAddNothing()
    {
        for (Db* db : m_check->both()) {
            Transaction tx(*db);
            const QString tag = QStringLiteral("empty%1").arg(++m_tag);
            db->execute(QStringLiteral("INSERT INTO WYZJ (ZJ_LX, ZJ_CNY, ZJ_JE, 备注) VALUES ('99', NULL, 5, ?), ('99', '', 5, ?), ('99', '202503', NULL, ?)"),
                        {tag, tag, tag});
            writeLines(*db, tag + QStringLiteral("b"), {RuleLine{QStringLiteral("202503"), QStringLiteral("7.00"), {}, {}, {}, {}, {}}});
            const QList<monthlyrules::KeySums> sums = monthlyrules::sumByKey(*db, taggedSource(tag), monthlyrules::ruleTableB(), monthlyrules::Periods::of(QStringLiteral("202503")));
            QCOMPARE(sums.size(), 1);
            QCOMPARE(sums.first().key, tag + QStringLiteral("b"));
            QCOMPARE(sums.first().lines, 1);
            QCOMPARE(sums.first().columns.value(2).toString(2), QStringLiteral("7.00"));
        }
    }

    void ratesAndShortfalls_data()
    {
        QTest::addColumn<QStringList>("cells"); // [2] [4] [5] [6] [7] [12] [14] [15]
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("month collected with prepayments") << QStringList{"1000.00", "", "", "", "600.00", "150.00", "", ""}
                                                          << QStringList{"75.00%", "—", "—", "—", "0.00", "0.00", "0.00"};
        QTest::newRow("nothing") << QStringList{"", "", "", "", "", "", "", ""} << QStringList{"—", "—", "—", "—", "0.00", "0.00", "0.00"};
        QTest::newRow("negative base") << QStringList{"-200.00", "", "", "", "100.00", "", "", ""}
                                       << QStringList{"-50.00%", "—", "—", "—", "0.00", "0.00", "0.00"};
        // 87.51 / 1002.98 = 8.7249995…%: rounded once, not first to six places.
        QTest::newRow("rounded once") << QStringList{"1002.98", "", "", "", "87.51", "", "", ""}
                                      << QStringList{"8.72%", "—", "—", "—", "0.00", "0.00", "0.00"};
        QTest::newRow("year and arrears") << QStringList{"", "1000.00", "300.00", "1300.00", "", "", "250.00", "500.00"}
                                          << QStringList{"—", "25.00%", "166.67%", "57.69%", "750.00", "-200.00", "550.00"};
    }

    void ratesAndShortfalls()
    {
        QFETCH(QStringList, cells);
        QFETCH(QStringList, expected);
        QStringList row(monthlyb::kColumns);
        const int cols[] = {2, 4, 5, 6, 7, 12, 14, 15};
        for (int i = 0; i < 8; ++i) row[cols[i]] = cells.at(i);
        QCOMPARE(monthlyb::ratesOf(row), expected);
    }
};

QTEST_MAIN(TestMonthlyRules)
#include "tst_monthlyrules.moc"
