#include <QRandomGenerator>
#include <QSqlQuery>
#include <QtTest>

#include "common/db.h"
#include "reports/monthlyc.h"
#include "support/monthlyextras.h"
#include "support/monthlylines.h"
#include "support/reportcheck.h"

namespace monthlyrules = reports::monthlyrules;
namespace monthlyb = reports::monthlyb;
namespace monthlyc = reports::monthlyc;

using monthlyc::Grouping;

namespace {

using monthlylines::monthText;
using monthlylines::nonZeroColumns;
using monthlylines::stamp;

monthlyrules::LineSource tagSource(const QString& tag)
{
    return monthlylines::tagSource(tag, monthlyc::edition().amounts);
}

// A taxed line: charge month, gross, net ("" for an empty 收入) and the five dates.
struct TaxedLine {
    QString charge;
    QString gross;
    QString net;
    QDate changed, settled, adjusted, collected, refunded;
};

monthlyrules::Line evaluatorLine(const TaxedLine& l)
{
    monthlyrules::Line line;
    line.months = {l.charge, monthText(l.changed), monthText(l.settled), monthText(l.adjusted), monthText(l.collected), monthText(l.refunded)};
    const Decimal gross = *Decimal::parse(l.gross);
    // A net left empty or 0 by the collection counts whole (collected::netOfCollection).
    const Decimal stored = l.net.isEmpty() ? Decimal() : *Decimal::parse(l.net);
    const Decimal net = stored.isZero() ? gross : stored;
    line.amounts = {gross, net, gross - net};
    return line;
}

// The lines under a 备注 tag of their own, as receivables of an item no fixture report reads.
void writeTaxed(Db& db, const QString& tag, const QList<TaxedLine>& lines)
{
    QList<QVariantList> rows;
    for (const TaxedLine& l : lines)
        rows << QVariantList{QStringLiteral("99"), l.charge, QVariant::fromValue(*Decimal::parse(l.gross)),
                             l.net.isEmpty() ? QVariant() : QVariant::fromValue(*Decimal::parse(l.net)),
                             stamp(l.changed), stamp(l.settled), stamp(l.adjusted), stamp(l.collected), stamp(l.refunded), tag};
    db.insertRows(QStringLiteral("WYZJ"),
                  {QStringLiteral("ZJ_LX"), QStringLiteral("ZJ_CNY"), QStringLiteral("ZJ_JE"), QStringLiteral("收入"), QStringLiteral("ZJ_Bdrq"),
                   QStringLiteral("ZJ_Jzrq"), QStringLiteral("ZJ_TZRQ"), QStringLiteral("ZJ_SKRQ"), QStringLiteral("ZJ_TKRQ"), QStringLiteral("备注")},
                  rows);
}

QDate on(int y, int m, int d = 10)
{
    return QDate(y, m, d);
}

monthlyc::Choices reportChoices(Grouping g, const QString& month, const QStringList& offices, const QStringList& items)
{
    monthlyc::Choices c;
    c.grouping = g;
    c.month = month;
    c.offices = offices;
    c.items = items;
    c.natures = {QStringLiteral("01")};
    return c;
}

QString gridText(const QList<QStringList>& rows)
{
    QStringList lines;
    for (const QStringList& r : rows) lines << r.join(QLatin1Char('|'));
    return lines.join(QLatin1Char('\n'));
}

// Report B's column of each of report C's columns that both have (C's tax columns and
// the rates on the whole receivable [22], [23] have none).
const QMap<int, int>& bColumnOfC()
{
    static const QMap<int, int> map{{0, 0},   {1, 1},   {2, 2},   {3, 3},   {4, 4},   {5, 5},   {6, 6},   {7, 7},   {8, 8},
                                    {9, 9},   {10, 10}, {12, 11}, {13, 12}, {14, 13}, {15, 14}, {17, 15}, {18, 16}, {19, 17},
                                    {20, 18}, {21, 19}, {24, 20}, {25, 21}, {26, 22}, {27, 23}, {28, 24}, {30, 24}, {31, 25},
                                    {32, 26}, {33, 27}, {34, 28}};
    return map;
}

} // namespace

// Report C (the VAT edition): its rule table on the shared engine, its rates, checks and
// runs on the report fixture, both back ends in one test; figures worked by hand.
class TestMonthlyC : public QObject {
    Q_OBJECT
    std::unique_ptr<ReportCheck> m_check;
    int m_tag = 0;

    QMap<int, Decimal> sqlColumns(Db& db, const QList<TaxedLine>& lines, const QString& m)
    {
        Transaction tx(db);
        const QString tag = QStringLiteral("vat%1").arg(++m_tag);
        writeTaxed(db, tag, lines);
        QMap<int, Decimal> out;
        for (int c : monthlyrules::columnsOf(monthlyrules::ruleTableC())) out.insert(c, Decimal());
        for (const monthlyrules::KeySums& k : monthlyrules::sumByKey(db, tagSource(tag), monthlyrules::ruleTableC(), monthlyrules::Periods::of(m)))
            for (auto it = k.columns.begin(); it != k.columns.end(); ++it) out[it.key()] += it.value();
        return out;
    }

private slots:
    void initTestCase() { m_check = std::make_unique<ReportCheck>(); }
    void cleanupTestCase() { m_check.reset(); }

    // One line (gross 106.00, net 100.00 unless said) against M, by the evaluator and by the
    // SQL sums on both back ends.
    void columnRules_data()
    {
        QTest::addColumn<QString>("m");
        QTest::addColumn<QString>("charge");
        QTest::addColumn<QString>("net");
        QTest::addColumn<QDate>("changed");
        QTest::addColumn<QDate>("settled");
        QTest::addColumn<QDate>("adjusted");
        QTest::addColumn<QDate>("collected");
        QTest::addColumn<QDate>("refunded");
        QTest::addColumn<QString>("expected");
        const QDate none;
        // Charged in February, collected and refunded in March: [8] plus and minus is 0;
        // the month's tax [11] counts every line collected in M; the year's collections
        // [15] and their tax [16] are refunded away; the book collections [28] [29] too.
        QTest::newRow("Y03: charged Y02, collected and refunded in M") << "202503" << "202502" << "100.00" << none << none << none << on(2025, 3)
                                                                       << on(2025, 3, 20) << "4=106.00,11=6.00";
        // Charged in M instead: [7] the net amount, no refund branch.
        QTest::newRow("Y03: charged M, collected and refunded in M") << "202503" << "202503" << "100.00" << none << none << none << on(2025, 3)
                                                                     << on(2025, 3, 20) << "2=106.00,4=106.00,7=100.00,11=6.00";
        // Prepaid: [10] the gross 106.00, [11] the tax 6.00, [14] the balance (gross); [28] net, [29] tax.
        QTest::newRow("Y03: prepaid in M") << "202503" << "202505" << "100.00" << none << none << none << on(2025, 3) << none
                                           << "10=106.00,11=6.00,14=106.00,16=6.00,28=100.00,29=6.00";
        // Only a settlement date: not due, while the collections count.
        QTest::newRow("Y03: only a settlement date") << "202503" << "202503" << "100.00" << none << on(2025, 3, 31) << none << on(2025, 3) << none
                                                     << "7=100.00,11=6.00,15=100.00,16=6.00,28=100.00,29=6.00";
        // Charged and collected last year: not owed at the year's start.
        QTest::newRow("Y03: last year, collected last year") << "202503" << "202406" << "100.00" << none << none << none << on(2024, 7) << none << "";
        // Changed in M and voided in M: 当月调整 adds and takes off.
        QTest::newRow("Y03: changed and voided in M") << "202503" << "202502" << "100.00" << on(2025, 3, 2) << on(2025, 1, 31) << on(2025, 3, 20)
                                                      << none << none << "";
        // A collection that left 收入 empty or 0 (at the desk without a receipt) counts
        // whole as collected, no tax: not the whole gross booked as tax.
        QTest::newRow("Y03: empty net") << "202503" << "202503" << "" << none << none << none << on(2025, 3) << none
                                        << "2=106.00,4=106.00,7=106.00,15=106.00,28=106.00";
        QTest::newRow("Y03: net 0") << "202503" << "202503" << "0.00" << none << none << none << on(2025, 3) << none
                                    << "2=106.00,4=106.00,7=106.00,15=106.00,28=106.00";
        // M = Y01: no month of the year before M; December Y-3 is before the year before
        // last, January Y-2 the year before last; both collected in M: [9], [17].
        QTest::newRow("Y01: December Y-3 collected in M") << "202501" << "202212" << "100.00" << none << none << none << on(2025, 1) << none
                                                          << "5=106.00,9=100.00,11=6.00,16=6.00,17=100.00,28=100.00,29=6.00";
        QTest::newRow("Y01: January Y-2 collected in M") << "202501" << "202301" << "100.00" << none << none << none << on(2025, 1) << none
                                                         << "5=106.00,9=100.00,11=6.00,16=6.00,17=100.00,28=100.00,29=6.00";
        // Prepaid in December, falling due in January: [13] gross; the tax went with December.
        QTest::newRow("Y01: prepaid in December") << "202501" << "202501" << "100.00" << none << none << none << on(2024, 12, 20) << none
                                                  << "2=106.00,4=106.00,13=106.00,15=100.00";
        // Collected before the year, refunded in it: [18] the net refund.
        QTest::newRow("Y01: old line refunded in M") << "202501" << "202305" << "100.00" << none << none << none << on(2024, 5) << on(2025, 1, 5)
                                                     << "9=-100.00,18=100.00,28=-100.00,29=-6.00";
        // Settled and adjusted, the adjustment after M: still due, whatever the settlement month.
        QTest::newRow("Y03: adjusted after M") << "202503" << "202503" << "100.00" << none << on(2025, 2) << on(2025, 4, 5) << none << none
                                               << "2=106.00,4=106.00";
        // Paid ahead, falling due in M and refunded in M: still transferred in [13] (gross);
        // the book collections are refunded away.
        QTest::newRow("Y03: paid ahead, refunded in M") << "202503" << "202503" << "100.00" << none << none << none << on(2025, 2) << on(2025, 3, 15)
                                                        << "2=106.00,4=106.00,13=106.00";
        // Voided in M (settled in January, before its February charge month), refunded after
        // M: minus in [3], not due in [4], the overpayment in [31] until the refund month.
        QTest::newRow("Y03: voided in M, refunded after M") << "202503" << "202502" << "100.00" << none << on(2025, 1, 31) << on(2025, 3, 5)
                                                            << on(2025, 1) << on(2025, 4, 2)
                                                            << "3=-106.00,15=100.00,16=6.00,28=100.00,29=6.00,31=106.00";
        // Paid, then settled away by M: an overpayment (gross).
        QTest::newRow("Y03: settled away") << "202503" << "202504" << "100.00" << none << on(2025, 3, 15) << on(2025, 3, 20) << on(2025, 2) << none
                                           << "16=6.00,28=100.00,29=6.00,31=106.00";
    }

    void columnRules()
    {
        QFETCH(QString, m);
        QFETCH(QString, charge);
        QFETCH(QString, net);
        QFETCH(QDate, changed);
        QFETCH(QDate, settled);
        QFETCH(QDate, adjusted);
        QFETCH(QDate, collected);
        QFETCH(QDate, refunded);
        QFETCH(QString, expected);
        const TaxedLine line{charge, QStringLiteral("106.00"), net, changed, settled, adjusted, collected, refunded};
        QCOMPARE(nonZeroColumns(monthlyrules::columnValues(monthlyrules::ruleTableC(), evaluatorLine(line), monthlyrules::Periods::of(m))), expected);
        for (Db* db : m_check->both()) QCOMPARE(nonZeroColumns(sqlColumns(*db, {line}, m)), expected);
    }

    // Generated taxed lines under five keys: the SQL sums per key equal the evaluator's.
    void generatedLinesAgree()
    {
        QRandomGenerator rng(72);
        const auto someDay = [&]() { return QDate(2021 + int(rng.bounded(6)), 1 + int(rng.bounded(12)), 1 + int(rng.bounded(28))); };
        const auto maybe = [&](int percent) { return int(rng.bounded(100)) < percent ? someDay() : QDate(); };
        QHash<QString, QList<TaxedLine>> byKey;
        for (int i = 0; i < 400; ++i) {
            const Decimal gross = Decimal::fromRaw((qint64(rng.bounded(2000000)) - 400000) * 100);
            const Decimal net = (gross * Decimal(100)) / Decimal(106);
            byKey[QStringLiteral("k%1").arg(rng.bounded(5))]
                << TaxedLine{someDay().toString(QStringLiteral("yyyyMM")), gross.toString(4), rng.bounded(10) == 0 ? QString() : net.round(4).toString(4),
                             maybe(15), maybe(20), maybe(20), maybe(60), maybe(15)};
        }
        QHash<QString, QList<monthlyrules::Line>> evaluated;
        for (auto it = byKey.begin(); it != byKey.end(); ++it)
            for (const TaxedLine& l : it.value()) evaluated[it.key()] << evaluatorLine(l);
        for (const QString& m : {QStringLiteral("202501"), QStringLiteral("202403")}) {
            const monthlyrules::Periods p = monthlyrules::Periods::of(m);
            QMap<QString, QString> expected;
            monthlylines::windowSums(monthlyrules::ruleTableC(), evaluated, p, expected);
            if (QTest::currentTestFailed()) return;
            for (Db* db : m_check->both()) {
                Transaction tx(*db);
                const QString tag = QStringLiteral("vgen%1_").arg(++m_tag);
                for (auto it = byKey.begin(); it != byKey.end(); ++it) writeTaxed(*db, tag + it.key(), it.value());
                QCOMPARE(monthlylines::sumsByKey(*db, tagSource(tag), tag, monthlyrules::ruleTableC(), p), expected);
            }
        }
    }

    // The month window at M = 2024-03.
    void lineWindow_data()
    {
        QTest::addColumn<QString>("charge");
        QTest::addColumn<QDate>("settled");
        QTest::addColumn<QDate>("adjusted");
        QTest::addColumn<QDate>("collected");
        QTest::addColumn<bool>("in");
        const QDate none;
        QTest::newRow("open 2026-01") << "202601" << none << none << none << true;
        QTest::newRow("2022-05 collected 2022-07") << "202205" << none << none << on(2022, 7) << false;
        QTest::newRow("settled before the charge month, adjusted, no refund") << "202205" << on(2022, 3) << on(2022, 4) << on(2022, 6) << true;
    }

    void lineWindow()
    {
        QFETCH(QString, charge);
        QFETCH(QDate, settled);
        QFETCH(QDate, adjusted);
        QFETCH(QDate, collected);
        QFETCH(bool, in);
        monthlyrules::LineMonths months{charge, QString(), monthText(settled), monthText(adjusted), monthText(collected), QString()};
        QCOMPARE(monthlyrules::lineWindow().holds(months, monthlyrules::Periods::of(QStringLiteral("202403"))), in);
    }

    // Cells add each line's cent figure: three lines of 0.004 net show 0.00 (0.012 rounded
    // once would be 0.01); 0.005 and -0.005 give 0.00.
    void centsPerLine_data()
    {
        QTest::addColumn<QStringList>("nets");
        QTest::addColumn<QString>("expected");
        QTest::newRow("three fractions of a cent") << QStringList{"0.004", "0.004", "0.004"} << "0.00";
        QTest::newRow("half a cent each way") << QStringList{"0.005", "-0.005"} << "0.00";
    }

    void centsPerLine()
    {
        QFETCH(QStringList, nets);
        QFETCH(QString, expected);
        QList<TaxedLine> lines;
        for (const QString& n : nets) lines << TaxedLine{QStringLiteral("202503"), n, n, {}, {}, {}, on(2025, 3), {}};
        for (Db* db : m_check->both()) QCOMPARE(sqlColumns(*db, lines, QStringLiteral("202503")).value(7).toString(2), expected);
    }

    void ratesAndShortfalls_data()
    {
        QTest::addColumn<QStringList>("cells"); // [2] [4] [5] [6] [7] [13] [15] [17]
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("year only") << QStringList{"0", "1000.00", "", "", "", "", "250.00", ""}
                                   << QStringList{"—", "25.00%", "—", "—", "—", "—", "750.00", "0.00", "750.00"};
        QTest::newRow("paid wholly in advance") << QStringList{"300.00", "", "", "", "0", "300.00", "", ""}
                                                << QStringList{"100.00%", "—", "—", "—", "—", "—", "0.00", "0.00", "0.00"};
        QTest::newRow("negative receivable") << QStringList{"-200.00", "", "", "", "100.00", "", "", ""}
                                             << QStringList{"-50.00%", "—", "—", "—", "—", "—", "0.00", "0.00", "0.00"};
        QTest::newRow("empty") << QStringList{"", "", "", "", "", "", "", ""} << QStringList{"—", "—", "—", "—", "—", "—", "0.00", "0.00", "0.00"};
        // 87.51 / 1002.98 = 8.7249995…%: rounded once, not first to six places.
        QTest::newRow("rounded once") << QStringList{"1002.98", "", "", "", "87.51", "", "", ""}
                                      << QStringList{"8.72%", "—", "—", "—", "—", "—", "0.00", "0.00", "0.00"};
        QTest::newRow("year and arrears") << QStringList{"", "1000.00", "300.00", "1300.00", "", "", "250.00", "360.00"}
                                          << QStringList{"—", "25.00%", "120.00%", "19.23%", "27.69%", "46.92%", "750.00", "-60.00", "690.00"};
    }

    void ratesAndShortfalls()
    {
        QFETCH(QStringList, cells);
        QFETCH(QStringList, expected);
        QStringList r(monthlyc::kColumns);
        const int cols[] = {2, 4, 5, 6, 7, 13, 15, 17};
        for (int i = 0; i < 8; ++i) r[cols[i]] = cells.at(i);
        QCOMPARE(monthlyc::ratesOf(r), expected);
    }

    void checksInOrder_data()
    {
        QTest::addColumn<QStringList>("offices");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("natures");
        QTest::addColumn<QString>("month");
        QTest::addColumn<int>("grouping");
        QTest::addColumn<QString>("message");
        const QStringList o{"41"}, i{"01"}, n{"01"};
        QTest::newRow("nothing chosen") << QStringList() << QStringList() << QStringList() << "2024" << int(Grouping::Building) << "请确定小区（项目）";
        QTest::newRow("offices only") << o << QStringList() << QStringList() << "2024" << int(Grouping::Building) << "请确定收费项目";
        QTest::newRow("daily without nature") << o << i << QStringList() << "2024" << int(Grouping::Office) << "请确定房屋性质目";
        QTest::newRow("parking without nature runs") << o << i << QStringList() << "202403" << int(Grouping::ParkingOffice) << "";
        QTest::newRow("month 13") << o << i << n << "202413" << int(Grouping::Office) << "统计年月非法！";
        QTest::newRow("four digits") << o << i << n << "2024" << int(Grouping::Office) << "统计年月非法！";
        QTest::newRow("empty month") << o << i << n << "" << int(Grouping::Office) << "统计年月非法！";
        QTest::newRow("no building") << o << i << n << "202403" << int(Grouping::Building) << "请选择要统计的门牌号";
        QTest::newRow("no unit") << o << i << n << "202403" << int(Grouping::Unit) << "请选择要统计的室号";
        QTest::newRow("no garage") << o << i << QStringList() << "202403" << int(Grouping::ParkingCar) << "请选择车库";
    }

    void checksInOrder()
    {
        QFETCH(QStringList, offices);
        QFETCH(QStringList, items);
        QFETCH(QStringList, natures);
        QFETCH(QString, month);
        QFETCH(int, grouping);
        QFETCH(QString, message);
        monthlyc::Choices c = reportChoices(Grouping(grouping), month, offices, items);
        c.natures = natures;
        const MessageRequest box = monthlyc::refusal(c);
        QCOMPARE(box.text, message);
        // Every refusal under "系统提示": the month with the exclamation mark, the others informed.
        if (!message.isEmpty()) {
            QCOMPARE(box.title, monthlyc::messageTitle());
            QCOMPARE(box.icon, message == QStringLiteral("统计年月非法！") ? MsgIcon::Warning : MsgIcon::Information);
        }
    }

    // On the fixture without tax (收入 = ZJ_JE on every line), every grouping of report C
    // equals report B's mapped columns, and the tax columns are 0 where a row has lines.
    void withoutTaxEqualsReportB_data()
    {
        QTest::addColumn<int>("grouping");
        QTest::addColumn<QStringList>("items");
        const QStringList both{"01", "02"};
        QTest::newRow("office") << int(Grouping::Office) << both;
        QTest::newRow("nature") << int(Grouping::Nature) << both;
        QTest::newRow("fee item") << int(Grouping::FeeItem) << both;
        QTest::newRow("building") << int(Grouping::Building) << both;
        QTest::newRow("unit") << int(Grouping::Unit) << both;
        QTest::newRow("parking office") << int(Grouping::ParkingOffice) << QStringList{"06"};
        QTest::newRow("committee") << int(Grouping::Committee) << both;
        QTest::newRow("parking garage") << int(Grouping::ParkingGarage) << QStringList{"06"};
        QTest::newRow("parking by car") << int(Grouping::ParkingCar) << QStringList{"06"};
    }

    void withoutTaxEqualsReportB()
    {
        QFETCH(int, grouping);
        QFETCH(QStringList, items);
        for (Db* db : m_check->both()) {
            Transaction tx(*db);
            // The committees and the garage of report B's own tests, kept only inside this transaction.
            const bool extra = Grouping(grouping) == Grouping::Committee || Grouping(grouping) == Grouping::ParkingGarage ||
                               Grouping(grouping) == Grouping::ParkingCar;
            if (extra) monthlyextras::add(*db);
            db->execute(QStringLiteral("UPDATE WYZJ SET 收入 = ZJ_JE"));
            monthlyc::Choices c = reportChoices(Grouping(grouping), QStringLiteral("202503"), {"41", "42"}, items);
            const auto ids = [&](const char* sql) {
                QList<qint64> out;
                QSqlQuery q = db->exec(QString::fromUtf8(sql));
                while (q.next()) out << q.value(0).toLongLong();
                return out;
            };
            if (c.grouping == Grouping::Building) c.places = ids("SELECT L_ID FROM 楼表 ORDER BY L_ID");
            if (c.grouping == Grouping::Unit) c.places = ids("SELECT S_ID FROM 室表 ORDER BY S_ID");
            if (c.grouping == Grouping::ParkingCar) c.garages = QStringList{QStringLiteral("G1")};
            const QList<QStringList> b = monthlyb::runTexts(*db, c);
            const QList<QStringList> got = monthlyc::runTexts(*db, c);
            QVERIFY2(got.size() == b.size() && b.size() > 1, qPrintable(gridText(got)));
            for (int r = 0; r < got.size(); ++r) {
                QCOMPARE(got.at(r).size(), monthlyc::kColumns);
                for (auto it = bColumnOfC().begin(); it != bColumnOfC().end(); ++it) {
                    if (it.key() == 1 && Grouping(grouping) == Grouping::FeeItem) continue; // C labels items "[code] name"
                    if (got.at(r).at(it.key()) != b.at(r).at(it.value()))
                        QFAIL(qPrintable(QStringLiteral("row %1 [%2]: %3 against B's [%4] %5\n%6")
                                             .arg(r).arg(it.key()).arg(got.at(r).at(it.key()), QString::number(it.value()), b.at(r).at(it.value()), gridText(got))));
                }
                for (int col : {11, 16, 29})
                    QVERIFY2(got.at(r).at(col).isEmpty() || got.at(r).at(col) == QStringLiteral("0.00"), qPrintable(gridText(got)));
            }
        }
    }

    // Opening balances at M = 2025-01 (the unit grouping): 中山路5弄3号 201, no contract
    // (so no row head: the balance makes its row after the last), owes 500.00 on item 02;
    // 600.00 was collected in December 2023 (over-collected: -100.00 owed at the year's
    // start in [5] and [6]) and 40.00 on 2025-01-08, which in January is both the month's and
    // the year's collection: [9], [12], [17], [28], and [30] = [28] + [29], [32] = [8] + [9].
    // Rates: [21] 40 / -100 = -40.00%, [22] 0 / -100 = 0.00%, [23] [24] -40.00%;
    // shortfalls [25] 0.00, [26] -100.00 - 40.00 = -140.00, [27] -140.00.
    void openingBalancesInJanuary()
    {
        for (Db* db : m_check->both()) {
            Transaction tx(*db);
            const qint64 road = db->insert(QStringLiteral("INSERT INTO 楼表 (管理处, 楼编号, 地址1, 路, 弄, 号) VALUES ('41', 'L9', 'E座', '中山路', '5', '3')"),
                                           {}, QStringLiteral("L_ID"));
            const qint64 unit = db->insert(QStringLiteral("INSERT INTO 室表 (L_ID, 室, 层次) VALUES (?, '201', 2)"), {road}, QStringLiteral("S_ID"));
            const qint64 owner = db->insert(QStringLiteral("INSERT INTO 业主表 (S_ID, 姓名, 说明) VALUES (?, '李业主', '新进户')"), {unit},
                                            QStringLiteral("ZH_ID"));
            const qint64 qc = db->insert(QStringLiteral("INSERT INTO WYZQ (ZH_ID, QC_lx, QC_yszj, FWXZ_DH) VALUES (?, '02', ?, '01')"),
                                         {owner, QVariant::fromValue(*Decimal::parse(QStringLiteral("500.00")))}, QStringLiteral("QC_ID"));
            for (const auto& [amount, when] : {std::pair{"600.00", QDate(2023, 12, 15)}, std::pair{"40.00", QDate(2025, 1, 8)}})
                db->execute(QStringLiteral("INSERT INTO WYSZ (QC_ID, SZ_je, sz_szrq) VALUES (?, ?, ?)"),
                            {qc, QVariant::fromValue(*Decimal::parse(QString::fromLatin1(amount))), dateParam(when)});
            monthlyc::Choices c = reportChoices(Grouping::Unit, QStringLiteral("202501"), {"41"}, {"02"});
            c.places = {unit};
            const QList<QStringList> got = monthlyc::runTexts(*db, c);

            QStringList data(monthlyc::kColumns);
            data[0] = QStringLiteral("1");
            data[1] = QStringLiteral("中山路5弄3号201室");
            for (int col : {5, 6}) data[col] = QStringLiteral("-100.00");
            for (int col : {9, 12, 17, 28, 30, 32}) data[col] = QStringLiteral("40.00");
            const QStringList rates{"—", "—", "-40.00%", "0.00%", "-40.00%", "-40.00%", "0.00", "-140.00", "-140.00"};
            for (int k = 0; k < rates.size(); ++k) data[19 + k] = rates.at(k);
            data[34] = QString::number(unit);
            QStringList total = data;
            total[0] = QStringLiteral("2");
            total[1] = QStringLiteral("合计");
            total[34] = QString();
            for (int col = 2; col <= 33; ++col)
                if ((col < 19 || col > 27) && total[col].isEmpty()) total[col] = QStringLiteral("0.00");
            const QList<QStringList> expected{data, total};
            QVERIFY2(got == expected, qPrintable(gridText(got)));
        }
    }

    // Office 41, rent and management fee, M = 2025-03, every line's net one yuan under its
    // gross: the month's five lines (H41-01 1000.00 + 100.00, H41-02 2000.00 + 150.00, H41-03
    // 1500.50 = 4750.50 gross, all collected in M) give [7] 4745.50 net and [11] 5.00 tax,
    // [12] 4750.50; the year's eleven lines (9951.50 gross, all collected) give [15] and [28]
    // 9940.50 net, [16] and [29] 11.00 tax, [30] 9951.50. The receivables stay gross: [2] 4750.50,
    // [4] 9951.50; [33] = [2] - [7] - [13] = 5.00; [20] 9940.50 / 9951.50 = 99.89%.
    void taxedOfficeRow()
    {
        for (Db* db : m_check->both()) {
            Transaction tx(*db);
            db->execute(QStringLiteral("UPDATE WYZJ SET 收入 = ZJ_JE - 1"));
            const QList<QStringList> got = monthlyc::runTexts(*db, reportChoices(Grouping::Office, QStringLiteral("202503"), {"41"}, {"01", "02"}));
            QCOMPARE(got.size(), 2);
            const QStringList& r = got.first();
            const QMap<int, QString> expected{{2, "4750.50"},  {4, "9951.50"},  {7, "4745.50"},  {11, "5.00"},    {12, "4750.50"},
                                              {15, "9940.50"}, {16, "11.00"},   {20, "99.89%"},  {28, "9940.50"}, {29, "11.00"},
                                              {30, "9951.50"}, {33, "5.00"}};
            for (auto it = expected.begin(); it != expected.end(); ++it)
                QVERIFY2(r.at(it.key()) == it.value(), qPrintable(QStringLiteral("[%1] %2\n").arg(it.key()).arg(r.at(it.key())) + gridText(got)));
            QCOMPARE(got.last().at(11), QStringLiteral("5.00"));
        }
    }
};

QTEST_MAIN(TestMonthlyC)
#include "tst_monthlyc.moc"
