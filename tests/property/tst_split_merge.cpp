// Shop split and merge on the database: the rows they end and insert, the areas
// they keep, and their refusals, which write nothing.
#include <QtTest/QtTest>

#include "common/messages.h"
#include "common/prompter.h"
#include "property/board.h"
#include "property/board_data.h"
#include "property/shop_split.h"
#include "support/testdb.h"
#include "property/tst_board_fixture.h"

// The refusal table carries SplitField values in a column of its own, and QtTest moves column
// values through QVariant, so the enum is made known to the meta type system. The macro has to
// stand at global scope, outside the namespaces below.
Q_DECLARE_METATYPE(property::shops::SplitField)

using namespace fixture;

namespace {

// The day on which the splits and merges of these cases take effect. The literal '2023-06-01'
// dates lie before it, and the board is read on it and one day earlier. The expected row texts
// spell it out as 2024-06-01, so a change here has to be made there too.
const QDate kDate(2024, 6, 1);

// Builds a pick from the stored row instead of from a board. The end date is not looked at, so a
// unit that has already ended still gives a complete pick; the repeated split relies on this. The
// id must name an existing row.
property::board::Pick pickOf(Db& db, qint64 unitId)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT L_ID, 室, 层次, 建筑面积 FROM 室表 WHERE S_ID = ?"), {unitId});
    q.next();
    property::board::Pick p;
    p.unitId = unitId;
    p.buildingId = q.value(0).toInt();
    p.unitNo = q.value(1).toString();
    p.floor = q.value(2).toString();
    // The area goes into a Decimal, so sums such as 20.125 + 30.375 = 50.5 can be compared
    // exactly.
    p.area = Decimal::fromVariant(q.value(3));
    return p;
}

// Cuts a flat list into split lines of number, area and type: six texts give two lines. One or two
// texts left over at the end make no line, so a row with seven cells still gives two.
QList<property::shops::SplitLine> lines(const QStringList& cells)
{
    QList<property::shops::SplitLine> out;
    for (int i = 0; i + 2 < cells.size(); i += 3) out.append({cells.at(i), cells.at(i + 1), cells.at(i + 2)});
    return out;
}

// Counts the whole table, ended units included. A row written to another building would show up,
// but an end date set on an existing row would not, which is why the refusal cases look at the end
// dates as well.
int unitRows(Db& db)
{
    return count(db, QStringLiteral("SELECT COUNT(*) FROM 室表"));
}
// Like unitRows, this notices inserted or deleted state rows but not a state that was merely
// closed.
int stateRows(Db& db)
{
    return count(db, QStringLiteral("SELECT COUNT(*) FROM 单元出租状态"));
}

} // namespace

// The cases share one database and stay apart by working on buildings of their own. The refusal
// cases run once for each row of their data function, and each run builds a new building too.
class TestSplitMerge : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;
    // Raised before it is used, so the buildings are called T1, T2 and so on. It is never set
    // back, since the buildings of earlier cases stay in the database.
    int m_buildingNo = 0;

    // A building of its own for each case: A101 50.5, A102 30.25, A103 12.125 on floor 1, A201 on floor 2.
    struct Shops {
        int building;
        // Row ids (S_ID) of the four units, not their numbers; pickOf turns them into picks.
        qint64 a101, a102, a103, a201;
    };
    // Needs the database made by initTestCase. It inserts rows itself, so a case that compares row
    // counts has to take its first count after this call.
    Shops shopsFixture()
    {
        Db& db = Db::shared();
        Shops s;
        s.building = building(db, QStringLiteral("T%1").arg(++m_buildingNo));
        // The refusal rows for a split are built around this area: 25 + 25.5 matches it, while 25
        // + 25 falls short by 0.5 and brings up the question about differing areas.
        s.a101 = unit(db, s.building, QStringLiteral("A101"), 1, "50.5");
        s.a102 = unit(db, s.building, QStringLiteral("A102"), 1, "30.25");
        // Three decimals, so that rounding to two would show in the merged area: 30.25 + 12.125 =
        // 42.375.
        s.a103 = unit(db, s.building, QStringLiteral("A103"), 1, "12.125");
        // The only unit on another floor; the merge refusal for two floors needs it.
        s.a201 = unit(db, s.building, QStringLiteral("A201"), 2, "40");
        for (qint64 id : {s.a101, s.a102, s.a103, s.a201}) state(db, id, QStringLiteral("可出租"));
        return s;
    }

private slots:
    // Runs once before the cases. The database has to exist before Db::shared() is used, here and
    // in the cases; the business types are filled in after it.
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>();
        businessTypes(Db::shared());
    }
    void cleanupTestCase() { m_db.reset(); }

    // The old unit and its open state end on the date, its earlier state keeps its
    // end; the new units start on it, lettable, with exact areas; the board shows
    // the old unit the day before and the new ones from the date on.
    void splitEndsOldUnitAndStartsNewOnes()
    {
        Db& db = Db::shared();
        const Shops s = shopsFixture();
        // Moves the start of the open state to 2023-06-01, so that the earlier state added next
        // ends where this one begins. The update reaches each state row of the unit, so it has to
        // come before that insert.
        db.execute(QStringLiteral("UPDATE 单元出租状态 SET 设置日期 = '2023-06-01' WHERE 单元ID = ?"), {s.a101});
        // A state that ended long before the split. Its end differs from kDate, so the counts
        // below can tell a state closed by the split from one that must keep its own end.
        state(db, s.a101, QStringLiteral("自用"), kStart, QDate(2023, 6, 1));
        RecordingPrompter rec;
        // 20.125 + 30.375 is exactly 50.5, so no question about differing areas may come up. The
        // type is given as one text, "YT-001 餐饮", and is stored as code and name in two columns,
        // as the joined rows below show.
        const auto out = property::shops::split(db, pickOf(db, s.a101), kDate,
                                                lines({QStringLiteral("A101-1"), QStringLiteral("20.125"), QStringLiteral("YT-001 餐饮"),
                                                       QStringLiteral("A101-2"), QStringLiteral("30.375"), QStringLiteral("YT-002 服装")}),
                                                rec);
        QVERIFY(out.ok);
        // The whole list is compared, so an extra question or message fails the case as well.
        QCOMPARE(rec.texts(), QStringList({QStringLiteral("您确定要保存新拆分的商铺信息？"), QStringLiteral("商铺拆分成功！")}));
        QCOMPARE(out.newIds.size(), 2);
        QCOMPARE(toDate(db.scalar(QStringLiteral("SELECT 结束日期 FROM 室表 WHERE S_ID = ?"), {s.a101})), kDate);
        QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM 单元出租状态 WHERE 单元ID = ? AND 终止日期 IS NULL"), {s.a101}), 0);
        QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM 单元出租状态 WHERE 单元ID = ? AND 终止日期 = ?"), {s.a101, kDate}), 1);
        QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM 单元出租状态 WHERE 单元ID = ? AND 终止日期 = '2023-06-01'"), {s.a101}), 1);

        // The join gives one row for each state of a new unit. A second state on either of them
        // would add a row and break the comparison. Sorting by number makes the result independent
        // of the order of insertion.
        QSqlQuery q = db.exec(QStringLiteral("SELECT s.室, s.层次, s.建筑面积, s.开始日期, s.结束日期, z.状态, z.业态编号, z.商铺业态, "
                                             "z.设置日期, z.终止日期 FROM 室表 s JOIN 单元出租状态 z ON z.单元ID = s.S_ID "
                                             "WHERE s.S_ID IN (?, ?) ORDER BY s.室"),
                              {out.newIds.at(0), out.newIds.at(1)});
        QStringList got;
        // The first arg call fills nine places at once and the second fills %10. The two end dates
        // become words, since what matters is whether they are null.
        while (q.next())
            got << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9|%10")
                       .arg(q.value(0).toString(), q.value(1).toString(), Decimal::fromVariant(q.value(2)).toPlainString(),
                            toDate(q.value(3)).toString(Qt::ISODate), q.value(4).isNull() ? QStringLiteral("-") : QStringLiteral("ended"),
                            q.value(5).toString(), q.value(6).toString(), q.value(7).toString(), toDate(q.value(8)).toString(Qt::ISODate))
                       .arg(q.value(9).isNull() ? QStringLiteral("open") : QStringLiteral("ended"));
        QCOMPARE(got, QStringList({QStringLiteral("A101-1|1|20.125|2024-06-01|-|可出租|YT-001|餐饮|2024-06-01|open"),
                                   QStringLiteral("A101-2|1|30.375|2024-06-01|-|可出租|YT-002|服装|2024-06-01|open")}));

        // Loads and builds the board as of day d and lists its unit numbers in board order, row by
        // row.
        auto unitsOnBoard = [&](const QDate& d) {
            const property::board::Layout l =
                property::board::Engine().build(property::boarddata::load(db, QStringLiteral("32"), {s.building}, d), d, 20);
            QStringList nos;
            for (const property::board::Row& r : l.rows)
                for (const property::board::Cell& c : r.cells) nos << c.unitNo;
            return nos;
        };
        QCOMPARE(unitsOnBoard(kDate.addDays(-1)),
                 QStringList({QStringLiteral("A101"), QStringLiteral("A102"), QStringLiteral("A103"), QStringLiteral("A201")}));
        // The end date is exclusive: on the day itself A101 is gone. The order is checked too: the
        // new units follow A102 and A103 within floor 1, before A201 of floor 2.
        QCOMPARE(unitsOnBoard(kDate), QStringList({QStringLiteral("A102"), QStringLiteral("A103"), QStringLiteral("A101-1"),
                                                   QStringLiteral("A101-2"), QStringLiteral("A201")}));

        // The same pick saved again (a second window, a stale board): refused, nothing written.
        rec.clear();
        // Counted after the first split, so its two new units are part of the number that must not
        // change.
        const int units = unitRows(db);
        // Apart from the ended unit this request is sound: 25.25 + 25.25 = 50.5, and Z1 and Z2 are
        // not in use. Only the end of A101 can be the cause of the refusal.
        const auto again = property::shops::split(db, pickOf(db, s.a101), kDate,
                                                  lines({QStringLiteral("Z1"), QStringLiteral("25.25"), QStringLiteral("YT-001 餐饮"),
                                                         QStringLiteral("Z2"), QStringLiteral("25.25"), QStringLiteral("YT-001 餐饮")}),
                                                  rec);
        QVERIFY(!again.ok);
        QCOMPARE(rec.last(), QStringLiteral("商铺【A101】已经拆分或合并，请重新选择商铺！"));
        QCOMPARE(unitRows(db), units);
    }

    // Each row is a split of A101 (50.5) that must fail for one reason. The line column counts
    // from 0 and is -1 where no single line is to blame. The message column holds the last text
    // shown, which is the question itself where the user answered no.
    void splitRefusals_data()
    {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QList<int>>("answers"); // 1 yes, 0 no, in order
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("line");
        QTest::addColumn<property::shops::SplitField>("field");
        const QString t = QStringLiteral("YT-001 餐饮");
        QTest::newRow("answered no") << QStringList{"X1", "25", t, "X2", "25.5", t} << QList<int>{0}
                                     << QStringLiteral("您确定要保存新拆分的商铺信息？") << -1 << property::shops::SplitField::None;
        // 25 + 25 = 50 against 50.5. The first yes confirms the save, the no then answers the
        // question about the areas.
        QTest::newRow("areas differ, no") << QStringList{"X1", "25", t, "X2", "25", t} << QList<int>{1, 0}
                                          << QStringLiteral("拆分后新的商铺面积不等于原商铺面积！是否继续保存？") << -1
                                          << property::shops::SplitField::None;
        // The single line carries the full 50.5, so the number of lines is the only thing wrong.
        QTest::newRow("one new unit") << QStringList{"X1", "50.5", t} << QList<int>{1} << QStringLiteral("至少要拆分为两个新商铺！") << -1
                                      << property::shops::SplitField::None;
        // A number made only of blanks counts as missing.
        QTest::newRow("no number") << QStringList{"X1", "25", t, "  ", "25.5", t} << QList<int>{1} << QStringLiteral("请输入新商铺编号！")
                                   << 1 << property::shops::SplitField::Number;
        // The other line carries the whole 50.5, so the total is right and the empty area itself
        // is what gets refused.
        QTest::newRow("no area") << QStringList{"X1", "", t, "X2", "50.5", t} << QList<int>{1} << QStringLiteral("请输入新商铺面积！") << 0
                                 << property::shops::SplitField::Area;
        QTest::newRow("no type") << QStringList{"X1", "25", t, "X2", "25.5", ""} << QList<int>{1} << QStringLiteral("请输入新商铺业态！")
                                 << 1 << property::shops::SplitField::Type;
        // A second yes is queued because "2x5" cannot bring the total to 50.5. Agreeing to
        // differing areas must not let an unreadable one through.
        QTest::newRow("area not a number") << QStringList{"X1", "2x5", t, "X2", "25.5", t} << QList<int>{1, 1}
                                           << QStringLiteral("新商铺面积必须是大于零的数字！") << 0 << property::shops::SplitField::Area;
        // 0 + 50.5 gives the right total, so one yes is enough and the zero is refused for itself.
        QTest::newRow("area zero") << QStringList{"X1", "0", t, "X2", "50.5", t} << QList<int>{1}
                                   << QStringLiteral("新商铺面积必须是大于零的数字！") << 0 << property::shops::SplitField::Area;
        QTest::newRow("same number twice") << QStringList{"X1", "25", t, "X1", "25.5", t} << QList<int>{1}
                                           << QStringLiteral("新设置的商铺编号【'X1'】\r\n重复，请重新设置商铺编号！") << 1
                                           << property::shops::SplitField::Number;
        // The message lists the new numbers together without saying which is taken, so the field
        // is known but the line stays -1.
        QTest::newRow("number taken") << QStringList{"A102", "25", t, "X2", "25.5", t} << QList<int>{1}
                                      << QStringLiteral("新设置的商铺编号【'A102','X2'】\r\n中有被使用的商铺编号，请重新设置商铺编号！")
                                      << -1 << property::shops::SplitField::Number;
        // A101 is still in use while the split is being saved, so one of its parts cannot take
        // over its number.
        QTest::newRow("old unit's own number") << QStringList{"X1", "25", t, "A101", "25.5", t} << QList<int>{1}
                                               << QStringLiteral(
                                                      "新设置的商铺编号【'X1','A101'】\r\n中有被使用的商铺编号，请重新设置商铺编号！")
                                               << -1 << property::shops::SplitField::Number;
    }
    void splitRefusals()
    {
        QFETCH(QStringList, cells);
        QFETCH(QList<int>, answers);
        QFETCH(QString, message);
        QFETCH(int, line);
        QFETCH(property::shops::SplitField, field);
        Db& db = Db::shared();
        const Shops s = shopsFixture();
        // Both counts are taken after the fixture, which inserts four units and their states.
        const int units = unitRows(db);
        const int states = stateRows(db);
        RecordingPrompter rec;
        for (int a : answers) rec.answers << (a ? MsgAnswer::Yes : MsgAnswer::No);
        const auto out = property::shops::split(db, pickOf(db, s.a101), kDate, lines(cells), rec);
        QVERIFY(!out.ok);
        QCOMPARE(rec.last(), message);
        QCOMPARE(out.line, line);
        QCOMPARE(out.field, field);
        QCOMPARE(unitRows(db), units);
        QCOMPARE(stateRows(db), states);
        // Ending the old unit would leave both row counts as they were, so its end date is read
        // directly.
        QVERIFY(db.scalar(QStringLiteral("SELECT 结束日期 FROM 室表 WHERE S_ID = ?"), {s.a101}).isNull());
    }

    // Two units of one floor into one: the exact sum of the areas, the remark, the
    // old units and their open states ended, the facilities copied (scrapped ones too).
    void mergeJoinsUnitsOfOneFloor()
    {
        Db& db = Db::shared();
        const Shops s = shopsFixture();
        db.execute(
            QStringLiteral("INSERT INTO 单元设施设备 (单元ID, 编号, 名称, 数量) VALUES (?, 'S1', '空调', 2), (?, 'S2', '卷帘门', 1)"),
            {s.a102, s.a103});
        // A scrapped facility. With it A102 has one facility row and A103 has two, so three copies
        // are expected on the new unit.
        db.execute(
            QStringLiteral("INSERT INTO 单元设施设备 (单元ID, 编号, 名称, 数量, 报废日期) VALUES (?, 'S3', '旧灯', 4, '2023-05-01')"),
            {s.a103});
        property::shops::MergeRequest r;
        // The order of the picks is also the order of the numbers in the remark.
        r.units = {pickOf(db, s.a102), pickOf(db, s.a103)};
        r.unitNo = QStringLiteral("A102+");
        r.type = QStringLiteral("YT-002 服装");
        r.date = kDate;
        // The remark is made from the picks beforehand and travels in the request; the stored row
        // must hold the same text.
        r.remark = property::shops::mergeRemark(r.units);
        r.copyFacilities = true;
        QCOMPARE(r.remark, QStringLiteral("原A102、A103 合并而成"));
        QCOMPARE(property::shops::mergedArea(r.units).toPlainString(), QStringLiteral("42.375"));
        RecordingPrompter rec;
        const auto out = property::shops::merge(db, r, rec);
        QVERIFY(out.ok);
        QCOMPARE(rec.texts(), QStringList({QStringLiteral("您确定要保存新合并的商铺信息？"), QStringLiteral("商铺合并成功！")}));
        QSqlQuery q = db.exec(QStringLiteral("SELECT L_ID, 室, 层次, 建筑面积, 开始日期, 备注 FROM 室表 WHERE S_ID = ?"), {out.newId});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), s.building);
        QCOMPARE(q.value(1).toString(), QStringLiteral("A102+"));
        QCOMPARE(q.value(2).toInt(), 1);
        QCOMPARE(Decimal::fromVariant(q.value(3)).toPlainString(), QStringLiteral("42.375"));
        QCOMPARE(toDate(q.value(4)), kDate);
        QCOMPARE(q.value(5).toString(), QStringLiteral("原A102、A103 合并而成"));
        QCOMPARE(count(db,
                       QStringLiteral("SELECT COUNT(*) FROM 单元出租状态 WHERE 单元ID = ? AND 状态 = '可出租' AND 终止日期 IS NULL "
                                      "AND 业态编号 = 'YT-002' AND 商铺业态 = '服装'"),
                       {out.newId}),
                 1);
        QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM 室表 WHERE S_ID IN (?, ?) AND 结束日期 = ?"), {s.a102, s.a103, kDate}), 2);
        QCOMPARE(
            count(db, QStringLiteral("SELECT COUNT(*) FROM 单元出租状态 WHERE 单元ID IN (?, ?) AND 终止日期 IS NULL"), {s.a102, s.a103}),
            0);
        QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM 单元设施设备 WHERE 单元ID = ?"), {out.newId}), 3);
        // The facilities are copied, not moved: the old units keep their three rows.
        QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM 单元设施设备 WHERE 单元ID IN (?, ?)"), {s.a102, s.a103}), 3);
        // The scrapped facility keeps its scrap date in the copy, so it does not come back as one
        // in use.
        QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM 单元设施设备 WHERE 单元ID = ? AND 报废日期 IS NOT NULL"), {out.newId}), 1);
    }

    // Rows with an empty answer list are refused before the save is confirmed. The others get
    // their one answer first, and after a yes the check of the boxes names the box that should
    // take the focus.
    void mergeRefusals_data()
    {
        QTest::addColumn<QString>("which"); // picked units, by number
        QTest::addColumn<QString>("unitNo");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("focus");
        const QString t = QStringLiteral("YT-001 餐饮");
        QTest::newRow("nothing picked") << ""
                                        << "M1" << t << QList<int>{} << QStringLiteral("请至少选择两个待合并的商铺！") << 0;
        QTest::newRow("one picked") << "A101"
                                    << "M1" << t << QList<int>{} << QStringLiteral("请至少选择两个待合并的商铺！") << 0;
        QTest::newRow("two floors") << "A101,A201"
                                    << "M1" << t << QList<int>{} << QStringLiteral("待合并的商铺必须是在同一楼层，请重选待合并商铺！") << 0;
        QTest::newRow("answered no") << "A101,A102"
                                     << "M1" << t << QList<int>{0} << QStringLiteral("您确定要保存新合并的商铺信息？") << 0;
        QTest::newRow("blank number") << "A101,A102"
                                      << "   " << t << QList<int>{1} << QStringLiteral("请输入新的商铺编号！")
                                      << int(property::shops::MergeOutcome::UnitNo);
        QTest::newRow("no type") << "A101,A102"
                                 << "M1"
                                 << "" << QList<int>{1} << QStringLiteral("请选择商铺业态！") << int(property::shops::MergeOutcome::Type);
        // A102 would end with this merge, yet its number still counts as taken.
        QTest::newRow("number of a merged unit")
            << "A101,A102"
            << "A102" << t << QList<int>{1} << QStringLiteral("新商铺编号【A102】已经存在，请重新输入！")
            << int(property::shops::MergeOutcome::UnitNo);
    }
    void mergeRefusals()
    {
        QFETCH(QString, which);
        QFETCH(QString, unitNo);
        QFETCH(QString, type);
        QFETCH(QList<int>, answers);
        QFETCH(QString, message);
        QFETCH(int, focus);
        Db& db = Db::shared();
        const Shops s = shopsFixture();
        // Only these three units can be named in the data rows. Another name would look up id 0,
        // so a new row that picks A103 needs its entry here first.
        const QHash<QString, qint64> ids{
            {QStringLiteral("A101"), s.a101}, {QStringLiteral("A102"), s.a102}, {QStringLiteral("A201"), s.a201}};
        property::shops::MergeRequest r;
        // Skipping empty parts turns "" into no picks at all, which the row with nothing picked
        // depends on; otherwise it would give one pick with an empty name.
        for (const QString& no : which.split(QLatin1Char(','), Qt::SkipEmptyParts)) r.units << pickOf(db, ids.value(no));
        r.unitNo = unitNo;
        r.type = type;
        r.date = kDate;
        const int units = unitRows(db);
        const int states = stateRows(db);
        RecordingPrompter rec;
        for (int a : answers) rec.answers << (a ? MsgAnswer::Yes : MsgAnswer::No);
        const auto out = property::shops::merge(db, r, rec);
        QVERIFY(!out.ok);
        QCOMPARE(rec.last(), message);
        QCOMPARE(int(out.focus), focus);
        QCOMPARE(unitRows(db), units);
        QCOMPARE(stateRows(db), states);
        // The fixture's units have no end date, so a single ended unit in this building means that
        // the refused merge wrote something.
        QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM 室表 WHERE L_ID = ? AND 结束日期 IS NOT NULL"), {s.building}), 0);
    }

    // The saves only write and report: no message is shown and no question asked,
    // so nothing waits for the user while their transaction is open.
    void savesShowNothing()
    {
        Db& db = Db::shared();
        const Shops s = shopsFixture();
        // Not handed to the saves: it records the messages shown while it exists, so it has to be
        // created before the first save.
        MessageRecorder rec;
        const auto taken = property::shops::saveSplit(db, pickOf(db, s.a101), kDate,
                                                      lines({QStringLiteral("A102"), QStringLiteral("25"), QStringLiteral("YT-001 餐饮"),
                                                             QStringLiteral("N2"), QStringLiteral("25.5"), QStringLiteral("YT-001 餐饮")}));
        QVERIFY(!taken.ok);
        QVERIFY(taken.message.contains(QStringLiteral("中有被使用的商铺编号")));
        // The same unit splits after the refusal, so the refused save left A101 open. 25 + 25.5 =
        // 50.5.
        const auto split = property::shops::saveSplit(db, pickOf(db, s.a101), kDate,
                                                      lines({QStringLiteral("N1"), QStringLiteral("25"), QStringLiteral("YT-001 餐饮"),
                                                             QStringLiteral("N2"), QStringLiteral("25.5"), QStringLiteral("YT-001 餐饮")}));
        QVERIFY(split.ok);
        QCOMPARE(split.message, QStringLiteral("商铺拆分成功！"));
        property::shops::MergeRequest r;
        r.units = {pickOf(db, s.a102), pickOf(db, s.a103)};
        // N1 was created by the split just saved, so it is taken by now.
        r.unitNo = QStringLiteral("N1");
        r.type = QStringLiteral("YT-002 服装");
        r.date = kDate;
        const auto refused = property::shops::saveMerge(db, r);
        QCOMPARE(refused.message, QStringLiteral("新商铺编号【N1】已经存在，请重新输入！"));
        QCOMPARE(int(refused.focus), int(property::shops::MergeOutcome::UnitNo));
        // Only the number changes; the same picks must still be open after the refused merge.
        r.unitNo = QStringLiteral("N3");
        QVERIFY(property::shops::saveMerge(db, r).ok);
        QVERIFY(rec.messages.isEmpty());
    }
};

// The cases use no widgets, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TestSplitMerge)
#include "tst_split_merge.moc"
