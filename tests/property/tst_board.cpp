// The board engine on in-memory records: layout, colours, validity on the date, picks.
#include <QtTest/QtTest>

#include "property/board.h"

using namespace property::board;

namespace {

// A fixed day passed to build() as the board date, so the expected rows and colours do not depend
// on the clock. Dates in the tests are set against it: a start on this day already counts, an end
// on this day no longer does.
const QDate kToday(2024, 6, 15);

// The end date stays unset, so the building is open from 2020 on until a test sets an end. The
// header address joins the parts in order: "9" and "号楼" give "9号楼", while an empty w1 leaves just
// "12".
BuildingRec building(int id, const QString& number, const QString& a1, const QString& w1 = QString())
{
    BuildingRec b;
    b.id = id;
    b.number = number;
    b.parts[0] = a1;
    b.parts[1] = w1;
    b.start = QDate(2020, 1, 1);
    return b;
}

// No end, fit-out date or owner is set; tests that need one set it on the returned record. The
// area comes as text and is parsed to Decimal, so 12.125 reaches the sums exactly and not by way
// of a double.
UnitRec unit(qint64 id, int building, const QString& no, const QString& floor, const char* area = "10")
{
    UnitRec u;
    u.id = id;
    u.buildingId = building;
    u.no = no;
    u.floor = floor;
    u.area = Decimal::fromText(QString::fromLatin1(area));
    u.start = QDate(2020, 1, 1);
    return u;
}

// An invalid end date, the default, means the state is still running.
StateRec state(qint64 id, qint64 unitId, const QString& word, QDate set = QDate(2020, 1, 1), QDate end = QDate())
{
    StateRec s;
    s.id = id;
    s.unitId = unitId;
    s.state = word;
    s.set = set;
    s.end = end;
    s.businessText = QStringLiteral("餐饮");
    return s;
}

// The contract id also makes the contract number, so a test can tell which link a cell took:
// contract 6 gives "HT6".
LinkRec link(qint64 unitId, qint64 contract, const QString& customer, QDate start, QDate end = QDate())
{
    LinkRec l;
    l.unitId = unitId;
    l.contractId = contract;
    l.customerNo = customer;
    l.customerName = customer + QStringLiteral("商户");
    l.contractNo = QStringLiteral("HT%1").arg(contract);
    l.start = start;
    l.end = end;
    return l;
}

QStringList unitNos(const Row& r)
{
    QStringList s;
    for (const Cell& c : r.cells) s << c.unitNo;
    return s;
}

} // namespace

// The layout tests fill an Input by hand, run Engine::build() on it and read the returned Layout,
// so neither a database nor a window takes part. Row 0 is the first building's header band, which
// is why the first floor row is at index 1 throughout.
class TestBoard : public QObject {
    Q_OBJECT
private slots:
    // Buildings by number (length first), a header band each; floors in numeric
    // order, a new row per floor and when a floor fills the row; units "2" before "10".
    void layoutOrdersBuildingsFloorsAndUnits()
    {
        Input in;
        in.buildings << building(1, QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("号楼"))
                     << building(2, QStringLiteral("9"), QStringLiteral("9"), QStringLiteral("号楼"))
                     << building(3, QStringLiteral("11"), QStringLiteral("11"), QStringLiteral("号楼"));
        // Both edges of the validity range are tried on buildings: this one ends on the board date
        // and is left out, number 12 starts on it and is shown.
        BuildingRec ended = building(4, QStringLiteral("1"), QStringLiteral("1"));
        ended.end = kToday; // ends today: not shown
        BuildingRec startsToday = building(5, QStringLiteral("12"), QStringLiteral("12"));
        startsToday.start = kToday;
        in.buildings << ended << startsToday;
        // Ten units are added in this test and seven are drawn. Unit 40 goes with its ended
        // building, 16 ends on the board date and 17 starts a day after it. The numbers are added
        // out of order so that the sorting has work to do.
        in.units << unit(10, 2, QStringLiteral("10"), QStringLiteral("1")) << unit(11, 2, QStringLiteral("2"), QStringLiteral("1"))
                 << unit(12, 2, QStringLiteral("3"), QStringLiteral("1")) << unit(13, 2, QStringLiteral("B1"), QStringLiteral("-1"))
                 << unit(14, 2, QStringLiteral("201"), QStringLiteral("2")) << unit(15, 2, QStringLiteral("x"), QString())
                 << unit(20, 1, QStringLiteral("A"), QStringLiteral("1")) << unit(40, 4, QStringLiteral("gone"), QStringLiteral("1"));
        UnitRec endedUnit = unit(16, 2, QStringLiteral("old"), QStringLiteral("1"));
        endedUnit.end = kToday;
        UnitRec futureUnit = unit(17, 2, QStringLiteral("new"), QStringLiteral("1"));
        futureUnit.start = kToday.addDays(1);
        in.units << endedUnit << futureUnit;

        // Two columns force a break: floor 1 of building 9 holds units 2, 3 and 10, so 2 and 3
        // fill row 3 and 10 goes on to row 4 under the same floor.
        const Layout l = Engine().build(in, kToday, 2);
        QStringList shape;
        for (const Row& r : l.rows)
            shape << (r.kind == Row::Header ? QStringLiteral("H:") + r.address
                                            : QStringLiteral("%1:%2").arg(r.floor, unitNos(r).join(QLatin1Char(','))));
        // Unit x has no floor and is placed and labelled as floor 0, between -1 and 1. A building
        // without units still gets one row with no floor and no cells, which prints as ":".
        const QStringList expected = {QStringLiteral("H:9号楼"),  QStringLiteral("-1:B1"), QStringLiteral("0:x"),
                                      QStringLiteral("1:2,3"),    QStringLiteral("1:10"),  QStringLiteral("2:201"),
                                      QStringLiteral("H:10号楼"), QStringLiteral("1:A"),   QStringLiteral("H:11号楼"),
                                      QStringLiteral(":"),        QStringLiteral("H:12"),  QStringLiteral(":")};
        QCOMPARE(shape, expected);
        QCOMPARE(l.unitCount, 7);
        QCOMPARE(l.rows.at(4).buildingId, 2); // a continued floor row keeps its building
        QVERIFY(!l.cellAt(0, 0));             // header cell
        QVERIFY(!l.cellAt(4, 1));             // right of the last unit
        QCOMPARE(l.cellAt(4, 0)->unitNo, QStringLiteral("10"));
        // The lookup is by unit id, not by the printed number; the two just happen to be equal for
        // this unit. An id that was not drawn, such as 16, gives an empty result.
        const auto pos = l.find(10);
        QVERIFY(pos);
        QCOMPARE(pos->row, 4);
        QCOMPARE(pos->col, 0);
        QVERIFY(!l.find(16));
    }

    void layoutFloorsByLengthThenText()
    {
        Input in;
        in.buildings << building(1, QStringLiteral("1"), QStringLiteral("A"));
        in.units << unit(1, 1, QStringLiteral("a"), QStringLiteral("10")) << unit(2, 1, QStringLiteral("b"), QStringLiteral("9"))
                 << unit(3, 1, QStringLiteral("c"), QStringLiteral("-1"));
        // Under this order "9" comes first as the shortest text, then "-1" and "10", which are
        // equally long and compare by character, '-' before '1'. Numeric order would have put -1
        // on top.
        Rules r = recordsRules();
        r.floorOrder = Rules::FloorOrder::LengthThenText;
        const Layout l = Engine(r).build(in, kToday, 5);
        QCOMPARE(l.rows.at(1).floor, QStringLiteral("9"));
        QCOMPARE(l.rows.at(2).floor, QStringLiteral("-1"));
        QCOMPARE(l.rows.at(3).floor, QStringLiteral("10"));
    }

    void colours_data()
    {
        // The columns must be declared before the first row, and their names and types must match
        // the QFETCH lines in colours().
        QTest::addColumn<QString>("stateWord");
        QTest::addColumn<QDate>("stateEnd");
        QTest::addColumn<QDate>("linkStart"); // invalid: no link
        QTest::addColumn<QDate>("linkEnd");
        QTest::addColumn<bool>("fitOut");
        QTest::addColumn<int>("shade");
        QTest::addColumn<bool>("lettable");
        const QDate none;
        const QDate past(2023, 1, 1);
        // The rows show the precedence of the shade: a fit-out date beats a link, a link beats the
        // state word, and the word decides last. The lettable flag follows the word alone, so a
        // lettable unit with a link is shaded Let yet stays lettable. The word "已出租" without a
        // link gives Other, because a unit counts as let through its link.
        QTest::newRow("lettable") << "可出租" << none << none << none << false << int(Shade::Vacant) << true;
        QTest::newRow("reserved") << "保留用房" << none << none << none << false << int(Shade::Reserved) << false;
        QTest::newRow("own use") << "自用" << none << none << none << false << int(Shade::Other) << false;
        QTest::newRow("let word without link") << "已出租" << none << none << none << false << int(Shade::Other) << false;
        QTest::newRow("no state") << "" << none << none << none << false << int(Shade::Other) << false;
        QTest::newRow("state ended today") << "可出租" << kToday << none << none << false << int(Shade::Other) << false;
        QTest::newRow("lettable with link") << "可出租" << none << past << none << false << int(Shade::Let) << true;
        QTest::newRow("reserved with link") << "保留用房" << none << past << none << false << int(Shade::Let) << false;
        QTest::newRow("link starts today") << "可出租" << none << kToday << none << false << int(Shade::Let) << true;
        // Links have no lower date bound, unlike buildings and units: one that starts tomorrow
        // already takes the unit off the market.
        QTest::newRow("link starts tomorrow: already let") << "可出租" << none << kToday.addDays(1) << none << false << int(Shade::Let) << true;
        QTest::newRow("link ended today") << "可出租" << none << past << kToday << false << int(Shade::Vacant) << true;
        QTest::newRow("fit-out over link") << "可出租" << none << past << none << true << int(Shade::FitOut) << true;
    }
    void colours()
    {
        QFETCH(QString, stateWord);
        QFETCH(QDate, stateEnd);
        QFETCH(QDate, linkStart);
        QFETCH(QDate, linkEnd);
        QFETCH(bool, fitOut);
        QFETCH(int, shade);
        QFETCH(bool, lettable);
        Input in;
        in.buildings << building(1, QStringLiteral("1"), QStringLiteral("A"));
        UnitRec u = unit(7, 1, QStringLiteral("101"), QStringLiteral("1"));
        if (fitOut) u.fitOut = QDate(2024, 1, 1);
        in.units << u;
        // An empty word adds no state record at all, so the "no state" row tests a unit without
        // states, not one with a blank state. An invalid link start leaves out the link in the
        // same way.
        if (!stateWord.isEmpty()) in.states << state(1, 7, stateWord, QDate(2020, 1, 1), stateEnd);
        if (linkStart.isValid()) in.links << link(7, 5, QStringLiteral("K1"), linkStart, linkEnd);
        const Layout l = Engine().build(in, kToday, 4);
        const Cell* c = l.cellAt(1, 0);
        QVERIFY(c);
        QCOMPARE(int(c->shade), shade);
        QCOMPARE(c->lettable, lettable);
        // A cell can be picked exactly when it is shaded Vacant. The lettable flag is not enough,
        // as the rows with a link or a fit-out show.
        QCOMPARE(c->pickable(), shade == int(Shade::Vacant));
    }

    // Two states or two links valid on the date draw the unit once, with the latest of each.
    void unitDrawnOnceWithLatestStateAndLink()
    {
        Input in;
        in.buildings << building(1, QStringLiteral("1"), QStringLiteral("A"));
        // The same unit record is added twice on purpose; the layout must count and draw it once.
        in.units << unit(7, 1, QStringLiteral("101"), QStringLiteral("1")) << unit(7, 1, QStringLiteral("101"), QStringLiteral("1"));
        // Both states are open on the board date, and the later set date wins, 2023 over 2021.
        // Links go by their start date likewise, so contract 6 from 2024 is the one shown.
        in.states << state(1, 7, QStringLiteral("自用"), QDate(2021, 1, 1)) << state(2, 7, QStringLiteral("可出租"), QDate(2023, 1, 1));
        in.links << link(7, 5, QStringLiteral("OLD"), QDate(2022, 1, 1)) << link(7, 6, QStringLiteral("NEW"), QDate(2024, 1, 1));
        const Layout l = Engine().build(in, kToday, 4);
        QCOMPARE(l.unitCount, 1);
        QCOMPARE(l.rows.at(1).cells.size(), 1);
        const Cell* c = l.cellAt(1, 0);
        QCOMPARE(c->lettingState, QStringLiteral("可出租"));
        QCOMPARE(c->customerNo, QStringLiteral("NEW"));
        QCOMPARE(c->contractNo, QStringLiteral("HT6"));
    }

    // Every colour the rules paint has a swatch of that colour, captioned for what it shows.
    void legendMatchesPaint()
    {
        const auto& legend = recordsLegend();
        // A shade without a swatch gives an empty string, so the comparison with its caption
        // fails.
        auto caption = [&](Shade s) {
            for (const Swatch& w : legend)
                if (w.shade == s) return w.caption;
            return QString();
        };
        QCOMPARE(caption(Shade::Reserved), QStringLiteral("保留用房"));
        QCOMPARE(caption(Shade::Vacant), QStringLiteral("未出租"));
        QCOMPARE(caption(Shade::Let), QStringLiteral("已出租"));
        QCOMPARE(caption(Shade::FitOut), QStringLiteral("装修中"));
        QCOMPARE(colourOf(Shade::Reserved), QColor(192, 192, 255));
        QCOMPARE(colourOf(Shade::Vacant), QColor(182, 250, 192));
        QCOMPARE(colourOf(Shade::Other), QColor(255, 255, 255));
        // The set drops equal colours, so its size matches the legend's only if the swatches all
        // differ.
        QSet<QRgb> colours;
        for (const Swatch& w : legend) colours.insert(w.colour.rgb());
        QCOMPARE(colours.size(), legend.size()); // no two swatches alike
        QVERIFY(!colours.contains(headerColour().rgb()));
    }

    // Picks hold the unit: a rebuild with another column count keeps them in order;
    // a unit let meanwhile drops out; checks of building and owner refuse with their texts.
    void picksSurviveRebuild()
    {
        Input in;
        in.buildings << building(1, QStringLiteral("1"), QStringLiteral("A")) << building(2, QStringLiteral("2"), QStringLiteral("B"));
        in.units << unit(1, 1, QStringLiteral("101"), QStringLiteral("1"), "50.5")
                 << unit(2, 1, QStringLiteral("102"), QStringLiteral("1"), "30.25")
                 << unit(3, 1, QStringLiteral("103"), QStringLiteral("1"), "12.125")
                 << unit(4, 2, QStringLiteral("B1"), QStringLiteral("1")) << unit(5, 1, QStringLiteral("104"), QStringLiteral("1"));
        // Index 4 is unit id 5, number 104. It shares building 1 with the picked units, so the
        // owner is the one reason left to refuse it.
        in.units[4].ownerNo = QStringLiteral("YZ9");
        for (qint64 id = 1; id <= 5; ++id) in.states << state(id, id, QStringLiteral("可出租"));
        Layout l = Engine().build(in, kToday, 10);
        Picker p;
        // Captures the layout variable by reference, so after a rebuild it looks in the new
        // layout. The id must be on the board, since the position is used unchecked. The cell is
        // returned as a copy.
        auto at = [&](qint64 id) {
            const auto pos = l.find(id);
            return *l.cellAt(pos->row, pos->col);
        };
        QCOMPARE(p.click(at(1)), Picker::Result::Picked);
        QCOMPARE(p.click(at(2)), Picker::Result::Picked);
        QCOMPARE(p.click(at(3)), Picker::Result::Picked);
        // A refused click leaves the picks as they were: the count stays 3 and the area 50.5 +
        // 30.25 + 12.125 = 92.875.
        QCOMPARE(p.click(at(4)), Picker::Result::OtherBuilding);
        QCOMPARE(Picker::refusal(Picker::Result::OtherBuilding), QStringLiteral("两个不同楼域的单元，不能合并！"));
        QCOMPARE(p.click(at(5)), Picker::Result::OtherOwner);
        QCOMPARE(Picker::refusal(Picker::Result::OtherOwner), QStringLiteral("两个不同业主的产业，不能合并！"));
        QCOMPARE(p.count(), 3);
        QCOMPARE(p.totalArea().toPlainString(), QStringLiteral("92.875"));

        // With two columns unit 103 moves from row 1, column 2 to row 2, column 0. reconcile()
        // returns how many picks it dropped, here none, because it goes by unit and not by
        // position.
        l = Engine().build(in, kToday, 2); // narrower board: other positions
        QCOMPARE(p.reconcile(l), 0);
        QCOMPARE(p.count(), 3);
        QVERIFY(p.canMerge());

        // The link turns unit 102 from Vacant to Let, so reconcile() drops that pick and the other
        // two close up in their old order.
        in.links << link(2, 9, QStringLiteral("K"), QDate(2024, 1, 1));
        l = Engine().build(in, kToday, 2);
        QCOMPARE(p.reconcile(l), 1);
        QCOMPARE(p.picks().at(0).unitNo, QStringLiteral("101"));
        QCOMPARE(p.picks().at(1).unitNo, QStringLiteral("103"));
        QCOMPARE(p.click(at(1)), Picker::Result::Unpicked); // a second click unpicks
        QVERIFY(p.canSplit());
        QCOMPARE(p.totalArea(), Decimal::fromText(QStringLiteral("12.125")));
        // The area text has at least two decimals but never cuts a longer one: 3 becomes "3.00"
        // and 12.125 keeps its three.
        QCOMPARE(areaText(p.totalArea()), QStringLiteral("12.125"));
        QCOMPARE(areaText(Decimal::fromText(QStringLiteral("80.75"))), QStringLiteral("80.75"));
        QCOMPARE(areaText(Decimal(3)), QStringLiteral("3.00"));
    }
};

// A core application is enough here, because QColor is a plain value type that needs no window
// system.
QTEST_GUILESS_MAIN(TestBoard)
#include "tst_board.moc"
