#include <QtTest>

#include "common/db.h"
#include "common/decimal.h"
#include "reports/monthlyb.h"
#include "support/monthlyextras.h"
#include "support/reportcheck.h"

namespace monthlyb = reports::monthlyb;

using monthlyb::Grouping;

namespace {

using monthlyextras::Extras;

monthlyb::Choices choices(Grouping g, const QString& month, const QStringList& offices, const QStringList& items)
{
    monthlyb::Choices c;
    c.grouping = g;
    c.month = month;
    c.offices = offices;
    c.items = items;
    return c;
}

QStringList row(const QString& number, const QString& label, const QStringList& figures, const QString& key)
{
    QStringList r{number, label};
    r << figures;
    r << key;
    return r;
}

// A run's grid as a text block, one row a line, cells divided by "|" (a readable failure).
QString shown(const QList<QStringList>& rows)
{
    QStringList lines;
    for (const QStringList& r : rows) lines << r.join(QLatin1Char('|'));
    return lines.join(QLatin1Char('\n'));
}

// A control that cancels at a given step.
// The total row's figures of rent and management fee of both offices at 2025-03
// (worked in feeItemGrouping).
QStringList feeItemTotal()
{
    return {"9150.50", "0.00", "24151.50", "180.00", "24331.50", "9150.50", "-500.00", "0.00", "0.00", "8650.50", "0.00",
            "0.00", "23651.50", "0.00", "0.00", "100.00%", "97.93%", "0.00%", "97.21%", "500.00", "180.00", "680.00",
            "23651.50", "0.00", "-500.00", "0.00"};
}

class CancelAt : public report::RunControl {
public:
    explicit CancelAt(int step) : m_step(step) {}
    void step(const QString&) override
    {
        if (++m_seen >= m_step) throw report::Cancelled();
    }
    bool isCancelled() const override { return m_seen >= m_step; }

private:
    int m_step;
    int m_seen = 0;
};

class Steps : public report::RunControl {
public:
    void step(const QString& text) override { texts << text; }
    bool isCancelled() const override { return false; }
    QStringList texts;
};

} // namespace

// Report B's run on the report fixture (with the extras above), both back ends in one
// test; every figure worked by hand in the comments.
class TestMonthlyB : public QObject {
    Q_OBJECT
    std::unique_ptr<ReportCheck> m_check;
    Extras m_sqlite, m_postgres;

    QList<std::pair<Db*, Extras>> both() { return {{&m_check->sqlite(), m_sqlite}, {&m_check->postgres(), m_postgres}}; }

private slots:
    void initTestCase()
    {
        m_check = std::make_unique<ReportCheck>();
        m_sqlite = monthlyextras::add(m_check->sqlite());
        m_postgres = monthlyextras::add(m_check->postgres());
    }
    void cleanupTestCase() { m_check.reset(); }

    void checksInOrder_data()
    {
        QTest::addColumn<QStringList>("offices");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("month");
        QTest::addColumn<int>("grouping");
        QTest::addColumn<QString>("message");
        const QStringList o{"41"}, i{"01"};
        QTest::newRow("nothing chosen") << QStringList() << QStringList() << "2024" << int(Grouping::Building) << "请确定小区（项目）";
        QTest::newRow("no item") << o << QStringList() << "2024" << int(Grouping::Building) << "请选择收费项目!";
        QTest::newRow("month 13") << o << i << "202413" << int(Grouping::Office) << "统计年月非法";
        QTest::newRow("four digits") << o << i << "2024" << int(Grouping::Office) << "统计年月非法";
        QTest::newRow("empty month") << o << i << "" << int(Grouping::Office) << "统计年月非法";
        QTest::newRow("letter") << o << i << "20240a" << int(Grouping::Office) << "统计年月非法";
        QTest::newRow("month 00") << o << i << "202400" << int(Grouping::Office) << "统计年月非法";
        QTest::newRow("no building") << o << i << "202403" << int(Grouping::Building) << "请选择要统计的门牌号";
        QTest::newRow("no unit") << o << i << "202403" << int(Grouping::Unit) << "请选择要统计的室号";
        QTest::newRow("no garage") << o << i << "202403" << int(Grouping::ParkingCar) << "请选择车库";
        QTest::newRow("office grouping runs") << o << i << "202403" << int(Grouping::Office) << "";
        QTest::newRow("no grouping chosen runs nothing, quietly") << o << i << "202412" << int(Grouping::None) << "";
    }

    void checksInOrder()
    {
        QFETCH(QStringList, offices);
        QFETCH(QStringList, items);
        QFETCH(QString, month);
        QFETCH(int, grouping);
        QFETCH(QString, message);
        QCOMPARE(monthlyb::refusal(choices(Grouping(grouping), month, offices, items)).text, message);
    }

    // Each refusal's box: the fee items under "提示", the month, buildings and units
    // under the program's name without an icon, the garages without an icon.
    void refusalBoxes_data()
    {
        QTest::addColumn<QStringList>("offices");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("month");
        QTest::addColumn<int>("grouping");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("icon");
        const QStringList o{"41"}, i{"01"};
        QTest::newRow("office") << QStringList() << i << "202403" << int(Grouping::Office) << "请确定小区（项目）" << Messages::appTitle()
                                << int(MsgIcon::Information);
        QTest::newRow("items") << o << QStringList() << "202403" << int(Grouping::Office) << "请选择收费项目!"
                               << "提示" << int(MsgIcon::Information);
        QTest::newRow("month") << o << i << "2024" << int(Grouping::Office) << "统计年月非法" << Messages::programName() << int(MsgIcon::None);
        QTest::newRow("building") << o << i << "202403" << int(Grouping::Building) << "请选择要统计的门牌号" << Messages::programName()
                                  << int(MsgIcon::None);
        QTest::newRow("unit") << o << i << "202403" << int(Grouping::Unit) << "请选择要统计的室号" << Messages::programName()
                              << int(MsgIcon::None);
        QTest::newRow("garage") << o << i << "202403" << int(Grouping::ParkingCar) << "请选择车库" << Messages::appTitle() << int(MsgIcon::None);
    }
    void refusalBoxes()
    {
        QFETCH(QStringList, offices);
        QFETCH(QStringList, items);
        QFETCH(QString, month);
        QFETCH(int, grouping);
        QFETCH(QString, message);
        QFETCH(QString, title);
        QFETCH(int, icon);
        const MessageRequest box = monthlyb::refusal(choices(Grouping(grouping), month, offices, items));
        QCOMPARE(box.text, message);
        QCOMPARE(box.title, title);
        QCOMPARE(int(box.icon), icon);
    }

    void noGroupingGivesNoRows()
    {
        QCOMPARE(monthlyb::runTexts(m_check->sqlite(), choices(Grouping::None, "202503", {"41"}, {"01"})).size(), 0);
    }

    // Office 41, rent and management fee, M = 2025-03 (lines of 202412 were collected in
    // 2024: outside the window).
    //   [2]  due in M: H41-01 1000.00 + 100.00, H41-02 2000.00 + 150.00, H41-03 1500.50 = 4750.50, all collected in M ([7]).
    //   [4]  202501-202503: H41-01 3 x 1100.00, H41-02 2150.00, H41-03 3 x 1500.50 = 9951.50, all collected: [14], [24].
    //   Opening balance of E座 201 (item 02): 500.00 less 320.00 collected before 2025 -> 180.00 in [5] and [6];
    //   no collection in 2025: [9], [11], [15], [26] rewritten, [24] left.
    //   [6] 9951.50 + 180.00 = 10131.50; [20] 9951.50 / 10131.50 = 98.22%; [22], [23] 180.00.
    void officeGrouping()
    {
        const QStringList figures{"4750.50", "0.00", "9951.50", "180.00", "10131.50", "4750.50", "0.00", "0.00", "0.00", "4750.50", "0.00",
                                  "0.00",    "9951.50", "0.00", "0.00",    "100.00%",  "100.00%", "0.00%", "98.22%", "0.00", "180.00", "180.00",
                                  "9951.50", "0.00", "0.00", "0.00"};
        for (const auto& [db, extras] : both()) {
            Q_UNUSED(extras);
            const QList<QStringList> got = monthlyb::runTexts(*db, choices(Grouping::Office, "202503", {"41"}, {"01", "02"}));
            const QList<QStringList> expected{row("1", "[41] 东区商场 ", figures, "41"), row("2", "合计", figures, "")};
            QVERIFY2(got == expected, qPrintable(shown(got)));
        }
    }

    // The owner's management fee (88.88 a month, never collected) through the household
    // of A103, at M = 2025-03: 202412 is last year's arrears [5]; 202501-202503 the year
    // [4]; 202503 the month [2]. A座 is served by 东区一街坊 (office 41, a row head) and by
    // 西区街坊 (office 42: no row head, so a row of its own after it).
    void committeeOfAnotherOfficeGetsItsOwnRow()
    {
        const QStringList figures{"88.88", "0.00", "266.64", "88.88", "355.52", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00",
                                  "0.00",  "0.00", "0.00",   "0.00",  "0.00%",  "0.00%", "0.00%", "0.00%", "266.64", "88.88", "355.52",
                                  "0.00",  "0.00", "0.00",   "88.88"};
        const QStringList total{"177.76", "0.00", "533.28", "177.76", "711.04", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00",
                                "0.00",   "0.00", "0.00",   "0.00",   "0.00%",  "0.00%", "0.00%", "0.00%", "533.28", "177.76", "711.04",
                                "0.00",   "0.00", "0.00",   "177.76"};
        for (const auto& [db, extras] : both()) {
            Q_UNUSED(extras);
            const QList<QStringList> got = monthlyb::runTexts(*db, choices(Grouping::Committee, "202503", {"41"}, {"02"}));
            QCOMPARE(got.size(), 3);
            QCOMPARE(got.at(0).mid(0, 28), row("1", "东区一街坊 ", figures, "").mid(0, 28));
            QCOMPARE(got.at(1).mid(0, 28), row("2", "西区街坊", figures, "").mid(0, 28));
            QVERIFY(got.at(0).at(28) != got.at(1).at(28));
            QCOMPARE(got.at(2), row("3", "合计", total, ""));
        }
    }

    // Parking by car, garage G1, both passes, M = 2025-03:
    //   the registration without a space (no lines): "[G1] 非固定" + id filled to 30, empty figures;
    //   P-01 (300.00 a month 202501-202506, never collected): [2] 300.00, [4] 900.00, [27] 300.00;
    //   the owned space P-09, keyed by its ownership record and kept apart from the
    //   registrations: 202502 collected in M [8] 120.00, 202503 collected in M [2] [7] 120.00;
    //   [4], [14], [24] 240.00.
    void parkingByCarKeepsOwnersApart()
    {
        for (const auto& [db, extras] : both()) {
            monthlyb::Choices c = choices(Grouping::ParkingCar, "202503", {"42"}, {"06"});
            c.garages = QStringList{"G1"};
            const QList<QStringList> got = monthlyb::runTexts(*db, c);
            QCOMPARE(got.size(), 4);
            const QString id = QString::number(extras.floating);
            QCOMPARE(got.at(0), row("1", "[G1] 非固定" + id + QString(30 - id.size(), QLatin1Char(' ')) + " 孙车主 ", QStringList(26), id));
            QCOMPARE(got.at(1).mid(1, 27),
                     QStringList({"[G1] P-01 赵车主 |浙A12345 ", "300.00", "0.00", "900.00", "0.00", "900.00", "0.00", "0.00", "0.00",
                                  "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00%", "0.00%", "—", "0.00%", "900.00",
                                  "0.00", "900.00", "0.00", "0.00", "0.00", "300.00"}));
            QCOMPARE(got.at(2), row("3", "[G1] P-09 钱产权 |浙B00001 [产权人]",
                                    {"120.00", "0.00", "240.00", "0.00", "240.00", "120.00", "120.00", "0.00", "0.00", "240.00", "0.00",
                                     "0.00", "240.00", "0.00", "0.00", "100.00%", "100.00%", "—", "100.00%", "0.00", "0.00", "0.00",
                                     "240.00", "0.00", "120.00", "0.00"},
                                    QString::number(extras.ownership)));
            // Total: [17] 120.00 / 420.00, [18] and [20] 240.00 / 1140.00.
            QCOMPARE(got.at(3), row("4", "合计",
                                    {"420.00", "0.00", "1140.00", "0.00", "1140.00", "120.00", "120.00", "0.00", "0.00", "240.00", "0.00",
                                     "0.00", "240.00", "0.00", "0.00", "28.57%", "21.05%", "—", "21.05%", "900.00", "0.00", "900.00",
                                     "240.00", "0.00", "120.00", "300.00"},
                                    ""));
        }
    }

    // Parking by office: the renters' and the owners' lines in the one office row; only
    // the owners, or only the renters, when asked.
    void parkingPassesShareTheOfficeRow_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("due");   // [2]
        QTest::addColumn<QString>("year");  // [4]
        QTest::addColumn<QString>("month"); // [7]
        QTest::newRow("renters and owners") << int(monthlyb::ParkingLines::RentersAndOwners) << "420.00" << "1140.00" << "120.00";
        QTest::newRow("owners") << int(monthlyb::ParkingLines::OwnersOnly) << "120.00" << "240.00" << "120.00";
        QTest::newRow("renters") << int(monthlyb::ParkingLines::RentersOnly) << "300.00" << "900.00" << "0.00";
    }

    void parkingPassesShareTheOfficeRow()
    {
        QFETCH(int, lines);
        QFETCH(QString, due);
        QFETCH(QString, year);
        QFETCH(QString, month);
        for (const auto& [db, extras] : both()) {
            Q_UNUSED(extras);
            monthlyb::Choices c = choices(Grouping::ParkingOffice, "202503", {"42"}, {"06"});
            c.parkingLines = monthlyb::ParkingLines(lines);
            const QList<QStringList> got = monthlyb::runTexts(*db, c);
            QCOMPARE(got.size(), 2);
            QCOMPARE(got.at(0).at(1), QStringLiteral("[42] 西区商场 "));
            QCOMPARE((QStringList{got.at(0).at(2), got.at(0).at(4), got.at(0).at(7)}), (QStringList{due, year, month}));
        }
    }

    // Opening balances at M = 2024-03 for unit 201 of 中山路5弄3号, a unit of no contract:
    // no row head, so the balance makes its row. 500.00 less 200.00 collected in 2023 ->
    // 300.00 in [5] and [6]; 50.00 collected in M -> [9], [11], [26]; 30.00 + 50.00 from
    // January to M -> [15], [24]; April's 40.00 nowhere. [19] and [20] 80.00 / 300.00.
    void openingBalanceMakesItsRow()
    {
        const QStringList figures{"", "", "", "300.00", "300.00", "", "", "50.00", "", "50.00", "", "", "", "80.00", "",
                                  "—", "—", "26.67%", "26.67%", "0.00", "220.00", "220.00", "80.00", "", "50.00", ""};
        for (const auto& [db, extras] : both()) {
            monthlyb::Choices c = choices(Grouping::Unit, "202403", {"41"}, {"02"});
            c.places = {extras.unit201};
            const QList<QStringList> got = monthlyb::runTexts(*db, c);
            QStringList total = figures;
            for (int col : {2, 3, 4, 7, 8, 10, 12, 13, 14, 16, 25, 27}) total[col - 2] = QStringLiteral("0.00");
            const QList<QStringList> expected{row("1", "中山路5弄3号201室", figures, QString::number(extras.unit201)), row("2", "合计", total, "")};
            QVERIFY2(got == expected, qPrintable(shown(got)));
        }
    }

    // A selection without rows: the total row at grid row 3, numbered 1, empty sums.
    void emptySelectionGivesTheTotalRowAlone()
    {
        const QStringList figures{"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "—", "—", "—", "—", "0.00", "0.00", "0.00",
                                  "", "", "", ""};
        for (const auto& [db, extras] : both()) {
            Q_UNUSED(extras);
            QCOMPARE(monthlyb::runTexts(*db, choices(Grouping::Office, "202503", {"99"}, {"01"})), QList<QStringList>{row("1", "合计", figures, "")});
        }
    }

    // Rent and management fee of both offices by fee item, M = 2025-03 (contract lines;
    // the owner's lines are not on the contract path):
    //   01 租金: due in M 1000.00 + 2000.00 + 1500.50 (41) + 3000.00 + 1200.00 (42) = 8700.50, all
    //      collected in M; 202501-202503: 41 9501.50, 42 13600.00 = 23101.50; H42-04's 202502 rent
    //      (500.00, collected in February) refunded in M: [8] -500.00, out of [14] and [24]
    //      (22601.50). [18] [20] 22601.50 / 23101.50 = 97.84%.
    //   02 物业管理费: due in M 100.00 + 150.00 + 200.00 = 450.00; the year 300.00 + 150.00 + 600.00
    //      = 1050.00, all collected; E座 201's opening balance (item 02) 500.00 less 320.00 collected
    //      before 2025 -> [5] 180.00; [20] 1050.00 / 1230.00 = 85.37%.
    //   Total: [18] 23651.50 / 24151.50 = 97.93%, [20] 23651.50 / 24331.50 = 97.21%.
    void feeItemGrouping()
    {
        const QStringList rent{"8700.50", "0.00", "23101.50", "0.00", "23101.50", "8700.50", "-500.00", "0.00", "0.00", "8200.50", "0.00",
                               "0.00", "22601.50", "0.00", "0.00", "100.00%", "97.84%", "—", "97.84%", "500.00", "0.00", "500.00",
                               "22601.50", "0.00", "-500.00", "0.00"};
        const QStringList fee{"450.00", "0.00", "1050.00", "180.00", "1230.00", "450.00", "0.00", "0.00", "0.00", "450.00", "0.00",
                              "0.00", "1050.00", "0.00", "0.00", "100.00%", "100.00%", "0.00%", "85.37%", "0.00", "180.00", "180.00",
                              "1050.00", "0.00", "0.00", "0.00"};
        const QStringList total = feeItemTotal();
        for (const auto& [db, extras] : both()) {
            Q_UNUSED(extras);
            const QList<QStringList> got = monthlyb::runTexts(*db, choices(Grouping::FeeItem, "202503", {"41", "42"}, {"01", "02"}));
            const QList<QStringList> expected{row("1", "租金 ", rent, "01"), row("2", "物业管理费 ", fee, "02"), row("3", "合计", total, "")};
            QVERIFY2(got == expected, qPrintable(shown(got)));
        }
    }

    // The same lines by property nature: H42-01's rows are 02 办公 (3000.00 + 200.00 a month),
    // the other contract rows 01 商铺, and the opening balance is of nature 01.
    //   01: [2] 9150.50 - 3200.00 = 5950.50; [4] 24151.50 - 9600.00 = 14551.50; [14] 14051.50;
    //       [5] 180.00, [6] 14731.50; [18] 14051.50 / 14551.50 = 96.56%, [20] / 14731.50 = 95.38%.
    //   02: [2] 3200.00, [4] [14] [24] 9600.00.
    void natureGrouping()
    {
        const QStringList shop{"5950.50", "0.00", "14551.50", "180.00", "14731.50", "5950.50", "-500.00", "0.00", "0.00", "5450.50", "0.00",
                               "0.00", "14051.50", "0.00", "0.00", "100.00%", "96.56%", "0.00%", "95.38%", "500.00", "180.00", "680.00",
                               "14051.50", "0.00", "-500.00", "0.00"};
        const QStringList office{"3200.00", "0.00", "9600.00", "0.00", "9600.00", "3200.00", "0.00", "0.00", "0.00", "3200.00", "0.00",
                                 "0.00", "9600.00", "0.00", "0.00", "100.00%", "100.00%", "—", "100.00%", "0.00", "0.00", "0.00",
                                 "9600.00", "0.00", "0.00", "0.00"};
        for (const auto& [db, extras] : both()) {
            Q_UNUSED(extras);
            const QList<QStringList> got = monthlyb::runTexts(*db, choices(Grouping::Nature, "202503", {"41", "42"}, {"01", "02"}));
            QCOMPARE(got.size(), 3);
            QCOMPARE(got.at(0), row("1", "[01] 商铺 ", shop, "01"));
            QCOMPARE(got.at(1), row("2", "[02] 办公 ", office, "02"));
            QCOMPARE(got.at(2).mid(2, 26), feeItemTotal());
        }
    }

    // Rent by building, every building, M = 2025-03: A座 (H41-01, H41-02), B座 (H41-03; H41-04
    // starts in June: reached, nothing counted), C座 (H42-01, H42-02), D座 (H42-04's two months,
    // one refunded in M; H42-03 from July), E座 without contracts: empty figures, yet the rates
    // of the last row head, which the pass computes before its first line. Five rows, so the
    // total is numbered 6; its figures are the rent row of the fee item grouping.
    void buildingGrouping()
    {
        const auto collectedYear = [](const char* month, const char* year) {
            return QStringList{month, "0.00", year, "0.00", year, month, "0.00", "0.00", "0.00", month, "0.00", "0.00", year, "0.00", "0.00",
                               "100.00%", "100.00%", "—", "100.00%", "0.00", "0.00", "0.00", year, "0.00", "0.00", "0.00"};
        };
        const QStringList d{"0.00", "0.00", "1000.00", "0.00", "1000.00", "0.00", "-500.00", "0.00", "0.00", "-500.00", "0.00", "0.00",
                            "500.00", "0.00", "0.00", "—", "50.00%", "—", "50.00%", "500.00", "0.00", "500.00", "500.00", "0.00", "-500.00",
                            "0.00"};
        QStringList e(26);
        for (int col = 17; col <= 20; ++col) e[col - 2] = QStringLiteral("—");
        for (int col = 21; col <= 23; ++col) e[col - 2] = QStringLiteral("0.00");
        const QStringList total{"8700.50", "0.00", "23101.50", "0.00", "23101.50", "8700.50", "-500.00", "0.00", "0.00", "8200.50", "0.00",
                                "0.00", "22601.50", "0.00", "0.00", "100.00%", "97.84%", "—", "97.84%", "500.00", "0.00", "500.00",
                                "22601.50", "0.00", "-500.00", "0.00"};
        for (const auto& [db, extras] : both()) {
            Q_UNUSED(extras);
            QStringList keys;
            QList<qint64> ids;
            QSqlQuery q = db->exec(QStringLiteral("SELECT L_ID FROM 楼表 ORDER BY 地址1"));
            while (q.next()) {
                ids << q.value(0).toLongLong();
                keys << q.value(0).toString();
            }
            QCOMPARE(ids.size(), 5);
            monthlyb::Choices c = choices(Grouping::Building, "202503", {"41"}, {"01"});
            c.places = ids;
            const QList<QStringList> got = monthlyb::runTexts(*db, c);
            const QList<QStringList> expected{row("1", "A座 ", collectedYear("3000.00", "5000.00"), keys.at(0)),
                                              row("2", "B座 ", collectedYear("1500.50", "4501.50"), keys.at(1)),
                                              row("3", "C座 ", collectedYear("4200.00", "12600.00"), keys.at(2)), row("4", "D座 ", d, keys.at(3)),
                                              row("5", "E座 ", e, keys.at(4)), row("6", "合计", total, "")};
            QVERIFY2(got == expected, qPrintable(shown(got)));
        }
    }

    // Parking by garage: the renters' and the owners' lines of G1 in its one row.
    void parkingByGarage()
    {
        for (const auto& [db, extras] : both()) {
            Q_UNUSED(extras);
            const QList<QStringList> got = monthlyb::runTexts(*db, choices(Grouping::ParkingGarage, "202503", {"42"}, {"06"}));
            QCOMPARE(got.size(), 2);
            QCOMPARE(got.at(0).at(1), QStringLiteral("[42管理处] G1 一号车库 "));
            QCOMPARE(got.at(0).mid(2, 26), got.at(1).mid(2, 26));
            QCOMPARE((QStringList{got.at(0).at(2), got.at(0).at(4), got.at(0).at(7), got.at(0).at(17)}),
                     (QStringList{"420.00", "1140.00", "120.00", "28.57%"}));
        }
    }

    void stagesAreShownAndACancelLeavesNoGrid()
    {
        Steps steps;
        monthlyb::runTexts(m_check->sqlite(), choices(Grouping::Office, "202503", {"41"}, {"01"}), steps);
        QCOMPARE(steps.texts.first(), QStringLiteral("正在从数据库获得数据,稍等..."));
        QVERIFY(steps.texts.contains(QStringLiteral("正在统计,稍等...")));
        QCOMPARE(steps.texts.last(), QStringLiteral("统计完成"));
        for (int at = 1; at < steps.texts.size(); ++at) {
            CancelAt cancel(at);
            QVERIFY_THROWS_EXCEPTION(report::Cancelled, monthlyb::runTexts(m_check->sqlite(), choices(Grouping::Office, "202503", {"41"}, {"01"}), cancel));
        }
    }
};

QTEST_MAIN(TestMonthlyB)
#include "tst_monthlyb.moc"
