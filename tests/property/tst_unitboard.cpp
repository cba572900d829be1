// The unit boards' rules on in-memory records: colours and area classes of the
// list and status boards, the statistics rows, and the pie drawn on a recording.
#include <QtTest/QtTest>

#include "common/printsurface.h"
#include "property/board.h"
#include "property/boardstats.h"
#include "property/piechart.h"

using namespace property::board;

namespace {

const QDate kToday(2024, 6, 15);

// One unit per text "state:area:flags", flags L (live contract), T (contract from
// tomorrow), F (fit-out), H (current owner holding).
Input building(const QStringList& units)
{
    Input in;
    BuildingRec b;
    b.id = 1;
    b.number = QStringLiteral("1");
    b.parts[0] = QStringLiteral("A");
    b.parts[1] = QStringLiteral("座");
    in.buildings << b;
    qint64 id = 0;
    for (const QString& unit : units) {
        const QStringList p = unit.split(QLatin1Char(':'));
        ++id;
        UnitRec u;
        u.id = id;
        u.buildingId = 1;
        u.no = QStringLiteral("A%1").arg(100 + id);
        u.floor = QStringLiteral("1");
        u.area = Decimal::fromText(p.value(1, QStringLiteral("10")));
        const QString flags = p.value(2);
        if (flags.contains(QLatin1Char('F'))) u.fitOut = QDate(2024, 1, 1);
        in.units << u;
        if (!p.at(0).isEmpty()) {
            StateRec s;
            s.id = id;
            s.unitId = id;
            s.state = p.at(0);
            s.set = QDate(2020, 1, 1);
            in.states << s;
        }
        if (flags.contains(QLatin1Char('L')) || flags.contains(QLatin1Char('T'))) {
            LinkRec l;
            l.unitId = id;
            l.contractId = id;
            l.customerNo = QStringLiteral("K%1").arg(id);
            l.customerName = QStringLiteral("商户%1").arg(id);
            l.start = flags.contains(QLatin1Char('T')) ? kToday.addDays(1) : QDate(2023, 1, 1);
            in.links << l;
        }
        if (flags.contains(QLatin1Char('H'))) in.holdings << HoldingRec{id, id, QStringLiteral("YZ1"), QStringLiteral("业主甲"), QString()};
    }
    return in;
}

} // namespace

class TestUnitBoard : public QObject {
    Q_OBJECT
private slots:
    // Colour and area class of one unit on each board: a fit-out wins the colour, a
    // live contract beats the state on the list board, an owner's holding makes a
    // lettable unit sold on the status board.
    void precedence_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<int>("listShade");
        QTest::addColumn<int>("listClass");
        QTest::addColumn<int>("statusShade");
        QTest::addColumn<int>("statusClass");
        QTest::addColumn<bool>("statusTenant");
        auto row = [](const char* name, const char* unit, Shade ls, AreaClass lc, Shade ss, AreaClass sc, bool tenant) {
            QTest::newRow(name) << QString::fromUtf8(unit) << int(ls) << int(lc) << int(ss) << int(sc) << tenant;
        };
        row("vacant", "可出租:10:", Shade::Vacant, AreaClass::Vacant, Shade::Vacant, AreaClass::Vacant, false);
        row("let", "可出租:10:L", Shade::Let, AreaClass::Let, Shade::Let, AreaClass::Let, true);
        row("fit-out over contract", "可出租:10:LF", Shade::FitOut, AreaClass::Let, Shade::FitOut, AreaClass::Let, true);
        row("fit-out of a vacant unit", "可出租:10:F", Shade::FitOut, AreaClass::Vacant, Shade::FitOut, AreaClass::Let, false);
        row("reserved", "保留用房:10:", Shade::Reserved, AreaClass::Reserved, Shade::Reserved, AreaClass::Reserved, false);
        row("reserved under contract", "保留用房:10:L", Shade::Let, AreaClass::Let, Shade::Reserved, AreaClass::Reserved, false);
        row("own use", "自用:10:", Shade::OwnUse, AreaClass::OwnUse, Shade::OwnUse, AreaClass::OwnUse, false);
        row("owner's own use", "业主自用:10:", Shade::OwnUse, AreaClass::OwnUse, Shade::Sold, AreaClass::Sold, false);
        row("let word without contract", "已出租:10:", Shade::OwnUse, AreaClass::OwnUse, Shade::Other, AreaClass::None, false);
        row("let word under contract", "已出租:10:L", Shade::Let, AreaClass::Let, Shade::Other, AreaClass::None, false);
        row("no state", ":10:", Shade::Other, AreaClass::None, Shade::Other, AreaClass::None, false);
        row("no state under contract", ":10:L", Shade::Let, AreaClass::Let, Shade::Other, AreaClass::None, false);
        row("held by an owner", "可出租:10:H", Shade::Vacant, AreaClass::Vacant, Shade::Sold, AreaClass::Sold, false);
        row("held and let", "可出租:10:HL", Shade::Let, AreaClass::Let, Shade::Sold, AreaClass::Sold, false);
        // A link written ahead of its start lets the unit on the list board; the status
        // board counts only started links.
        row("contract from tomorrow", "可出租:10:T", Shade::Let, AreaClass::Let, Shade::Vacant, AreaClass::Vacant, false);
    }
    void precedence()
    {
        QFETCH(QString, unit);
        QFETCH(int, listShade);
        QFETCH(int, listClass);
        QFETCH(int, statusShade);
        QFETCH(int, statusClass);
        QFETCH(bool, statusTenant);
        const Input in = building({unit});
        const Layout list = Engine(listRules()).build(in, kToday, 5);
        const Cell* c = list.cellAt(1, 0);
        QVERIFY(c);
        QCOMPARE(int(c->shade), listShade);
        QCOMPARE(int(c->areaClass), listClass);
        QVERIFY(c->holderNo.isEmpty() || unit.contains(QLatin1Char('H')));
        const Layout status = Engine(statusRules()).build(in, kToday, 5);
        c = status.cellAt(1, 0);
        QCOMPARE(int(c->shade), statusShade);
        QCOMPARE(int(c->areaClass), statusClass);
        QCOMPARE(c->hasContract(), statusTenant);
        // Only a lettable unit that an owner holds carries the owner.
        QCOMPARE(!c->holderNo.isEmpty(), unit.startsWith(QStringLiteral("可出租")) && unit.contains(QLatin1Char('H')));
        QCOMPARE(c->lettable, unit.startsWith(QStringLiteral("可出租")) && !unit.contains(QLatin1Char('H')));
        QCOMPARE(c->pickable(), statusShade == int(Shade::Vacant));
    }

    // The statistics rows of a building: areas to the cent, percentages to two
    // decimals; each unit counts once, so no share is negative.
    void summary_data()
    {
        QTest::addColumn<QStringList>("units");
        QTest::addColumn<bool>("status");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("mixed") << QStringList{"可出租:100", "可出租:50:L", "保留用房:30", "自用:20"} << false << "A座总面积：200"
                               << QStringList{"已出租 50.00 25.00%", "未出租 100.00 50.00%", "保留用房 30.00 15.00%",
                                              "业主自用 20.00 10.00%"};
        QTest::newRow("reserved unit under contract")
            << QStringList{"保留用房:80:L", "可出租:20"} << false << "A座总面积：100"
            << QStringList{"已出租 80.00 80.00%", "未出租 20.00 20.00%", "保留用房 0.00 0.00%", "业主自用 0.00 0.00%"};
        QTest::newRow("unit without state") << QStringList{"可出租:60.25", ":40"} << false << "A座总面积：100.25"
                                            << QStringList{"已出租 0.00 0.00%", "未出租 60.25 60.10%", "保留用房 0.00 0.00%",
                                                           "业主自用 0.00 0.00%"};
        QTest::newRow("no area") << QStringList{"可出租:0"} << false << "A座总面积：0"
                                 << QStringList{"已出租 0.00 0.00%", "未出租 0.00 0.00%", "保留用房 0.00 0.00%", "业主自用 0.00 0.00%"};
        // Each unit's area counts to the cent, on the cards as in the details.
        QTest::newRow("areas to the cent") << QStringList{"可出租:33.335", "可出租:10.004:L"} << false << "A座总面积：43.34"
                                           << QStringList{"已出租 10.00 23.07%", "未出租 33.34 76.93%", "保留用房 0.00 0.00%",
                                                          "业主自用 0.00 0.00%"};
        QTest::newRow("status: areas to the cent") << QStringList{"可出租:20.125:H", "自用:9.994"} << true << "A座 总面积：30.12"
                                                   << QStringList{"已出租 0.00 0.00%", "未出租 0.00 0.00%", "保留用房 0.00 0.00%",
                                                                  "自用 9.99 33.17%", "出售 20.13 66.83%"};
        QTest::newRow("status: sold") << QStringList{"可出租:40:H", "业主自用:10", "可出租:30", "可出租:20:F"} << true << "A座 总面积：100"
                                      << QStringList{"已出租 20.00 20.00%", "未出租 30.00 30.00%", "保留用房 0.00 0.00%", "自用 0.00 0.00%",
                                                     "出售 50.00 50.00%"};
        QTest::newRow("status: let word counts in total only")
            << QStringList{"已出租:50:L", "自用:50"} << true << "A座 总面积：100"
            << QStringList{"已出租 0.00 0.00%", "未出租 0.00 0.00%", "保留用房 0.00 0.00%", "自用 50.00 50.00%", "出售 0.00 0.00%"};
    }
    void summary()
    {
        QFETCH(QStringList, units);
        QFETCH(bool, status);
        QFETCH(QString, title);
        QFETCH(QStringList, rows);
        const BoardKind kind = status ? BoardKind::Status : BoardKind::List;
        const Layout l = Engine(status ? statusRules() : listRules()).build(building(units), kToday, 5);
        QCOMPARE(l.summaries.size(), 1);
        QCOMPARE(cardTitle(l.summaries.first(), kind), title);
        QStringList got;
        for (const QStringList& r : statisticsRows(l.summaries.first(), kind)) got << r.join(QLatin1Char(' '));
        QCOMPARE(got, rows);
        for (const PieSlice& s : pieSlices(l.summaries.first(), kind)) QVERIFY(s.share >= 0);
    }

    // The list board counts each unit's area to the cent: the building's sums add the
    // rounded areas, and a pick carries the rounded area on to the contract (10.005
    // three times is 30.03, not 30.015 shown as 30.02).
    void listBoardAreasToTheCent()
    {
        const Layout l = Engine(listRules()).build(building({"可出租:10.005", "可出租:10.005", "可出租:10.005:L"}), kToday, 5);
        QCOMPARE(l.cellAt(1, 0)->area.toPlainString(), QStringLiteral("10.01"));
        const BuildingSummary& s = l.summaries.first();
        QCOMPARE(s.total.toPlainString(), QStringLiteral("30.03"));
        QCOMPARE(s.lettable.toPlainString(), QStringLiteral("30.03"));
        QCOMPARE(s.let.toPlainString(), QStringLiteral("10.01"));
        Picker p(false);
        QCOMPARE(p.click(*l.cellAt(1, 0)), Picker::Result::Picked);
        QCOMPARE(p.click(*l.cellAt(1, 1)), Picker::Result::Picked);
        QCOMPARE(p.totalArea().toPlainString(), QStringLiteral("20.02"));
        QCOMPARE(p.picks().first().area.toPlainString(), QStringLiteral("10.01"));
    }

    // A unit with two states and two links that hold on the date shows once, with
    // the latest of each; a building without units keeps its header, empty row and zeros.
    void unitCountedOnce()
    {
        Input in = building({"可出租:50:L"});
        StateRec older = in.states.first();
        older.id = 9;
        older.state = QStringLiteral("保留用房");
        older.set = QDate(2019, 1, 1);
        in.states << older;
        LinkRec later = in.links.first();
        later.contractId = 8;
        later.customerNo = QStringLiteral("K-NEW");
        later.start = QDate(2024, 1, 1);
        in.links << later;
        BuildingRec empty = in.buildings.first();
        empty.id = 2;
        empty.number = QStringLiteral("2");
        in.buildings << empty;
        const Layout l = Engine(listRules()).build(in, kToday, 5);
        QCOMPARE(l.unitCount, 1);
        QCOMPARE(l.cellAt(1, 0)->customerNo, QStringLiteral("K-NEW"));
        QCOMPARE(l.summaries.size(), 2);
        QCOMPARE(l.summaries.at(0).let.toString(2), QStringLiteral("50.00"));
        QCOMPARE(l.summaries.at(0).total.toString(2), QStringLiteral("50.00"));
        QCOMPARE(l.rows.size(), 4); // header, units; header, empty row
        QVERIFY(l.summaries.at(1).total.isZero());
    }

    // The pie on a recording: title first; a slice on the back half only has no side
    // wall; a front slice has its wall one shade darker; a zero or negative share
    // draws nothing.
    void pieDrawnOnRecording()
    {
        RecordingSurface rec(QSizeF(3405, 1950));
        const QColor let(253, 205, 140), vacant(182, 250, 192), reserved(255, 255, 255), own(192, 192, 255);
        drawPieCard(rec, QStringLiteral("A座总面积：200"), {{50, let}, {50, vacant}, {0, reserved}, {-5, own}});
        rec.EndDoc();
        QVERIFY(rec.findText(QStringLiteral("A座总面积：200")));
        QCOMPARE(rec.findText(QStringLiteral("A座总面积：200"))->p1, QPointF(0, 0));
        QHash<QRgb, int> byColour;
        for (const PrintOp& op : rec.lines()) ++byColour[op.color.rgb()];
        QCOMPARE(pieSideColour(let), QColor(193, 145, 80));
        QCOMPARE(pieSideColour(vacant), QColor(122, 190, 132));
        QVERIFY(byColour.value(let.rgb()) > 1500);             // back half: left end to the top
        QCOMPARE(byColour.value(pieSideColour(let).rgb()), 0); // ... without a wall
        QVERIFY(byColour.value(vacant.rgb()) > 3000);
        QVERIFY(byColour.value(pieSideColour(vacant).rgb()) > 1500);
        QCOMPARE(byColour.value(reserved.rgb()), 0);
        QCOMPARE(byColour.value(own.rgb()), 0);
        // Every radial stroke starts at the centre and ends on the rim.
        for (const PrintOp& op : rec.lines()) {
            if (op.color != let && op.color != vacant) continue;
            QCOMPARE(op.p1, QPointF(kPieCentreX, kPieCentreY));
            const double u = (op.p2.x() - kPieCentreX) / kPieRadiusX, w = (op.p2.y() - kPieCentreY) / kPieRadiusY;
            QVERIFY(qAbs(u * u + w * w - 1) < 1e-6);
        }

        // The card as shown: the let colour on the top face, the wall below the front.
        const QImage img = pieCardImage(QString(), {{100, let}}, QSizeF(3405, 1950), Qt::white);
        QCOMPARE(img.pixelColor(qRound(kPieCentreX / 15), qRound(500.0 / 15)), let);
        QCOMPARE(img.pixelColor(qRound(kPieCentreX / 15), qRound((kPieCentreY + kPieRadiusY + 100) / 15)), pieSideColour(let));
        QCOMPARE(plainNumber(1234.5), QStringLiteral("1234.5"));
    }
};

QTEST_MAIN(TestUnitBoard)
#include "tst_unitboard.moc"
