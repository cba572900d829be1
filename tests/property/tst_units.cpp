/*
 * Follows units of a building through adding, editing, changes of state, cancelling and deletion,
 * and checks the tree, the uniqueness of unit numbers and the editor's box checks. One database
 * and one building serve the whole run, and slots use different unit numbers so that they do not
 * collide. The helpers addUnit and edit build the input, property::units does the work, and the
 * outcome is read back with historyOf, load or openState. A state row covers its start day but not
 * its end day, so one row ends on the very date the next begins.
 */
#include <QtTest>

#include "common/dateparse.h"
#include "common/db.h"
#include "property/buildings.h"
#include "property/propertyids.h"
#include "property/unitrules.h"
#include "property/units.h"
#include "support/testdb.h"

namespace {
QDate d(int y, int m, int day)
{
    return QDate(y, m, day);
}

// "state from..to" lines of a unit's history, to compare whole histories at once.
QStringList historyOf(qint64 unit)
{
    QStringList out;
    // Rows come oldest first. An open row has no end date and userDateText gives no text for it,
    // so its line stops after the two dots, as in "可出租 2023-01-01..".
    for (const StateRow& r : property::units::history(Db::shared(), unit))
        out << QStringLiteral("%1 %2..%3").arg(r.state, userDateText(r.from), userDateText(r.to));
    return out;
}
} // namespace

class TestUnits : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(false);
        BuildingRecord b;
        // treeListsCurrentUnitsOfTheRange depends on this office being other than 33: it passes
        // this building along and expects it to be left out.
        b.office = QStringLiteral("32");
        b.addr[0] = QStringLiteral("T");
        b.word[0] = QStringLiteral("座");
        b.start = d(2020, 1, 1);
        m_building = property::buildings::insert(Db::shared(), b);
        // addUnit gives its units YT-001. YT-002 is there for the change of business type in
        // unitLifeKeepsATrueHistory.
        Db::shared().execute(QStringLiteral("INSERT INTO 业态表设置 (业态编号, 业态名称, 颜色) VALUES ('YT-001', '餐饮', 255), "
                                            "('YT-002', '服装', 65280)"));
    }
    void cleanupTestCase() { m_db.reset(); }

    void unitLifeKeepsATrueHistory()
    {
        // The set date of a new unit becomes both the unit's start and the start of its first
        // state row.
        const qint64 id = addUnit(QStringLiteral("H1"), d(2023, 1, 1), property::unitstate::lettable());
        QCOMPARE(historyOf(id), QStringList{QStringLiteral("可出租 2023-01-01..")});

        // Remark only: neither the start date nor the history move.
        UnitInput e = edit(id);
        // edit() has filled in the unit's own start date, state and type, so the remark is the
        // only difference saveUnit can find.
        e.remark = QStringLiteral("靠近入口");
        QVERIFY(property::units::saveUnit(Db::shared(), e).ok);
        QCOMPARE(property::units::load(Db::shared(), id)->start, d(2023, 1, 1));
        QCOMPARE(property::units::load(Db::shared(), id)->remark, QStringLiteral("靠近入口"));
        QCOMPARE(historyOf(id), QStringList{QStringLiteral("可出租 2023-01-01..")});

        // A change of state ends the open row on the day of the change and opens a new one.
        e.state = property::unitstate::ownUse();
        // The set date has two roles. Together with a new state or type it dates the change, as
        // here, and the unit's start stays 2023-01-01. With nothing else changed it corrects the
        // start itself, as startDateCorrectionMovesTheFirstRowOnly shows.
        e.setDate = d(2023, 6, 1);
        QVERIFY(property::units::saveUnit(Db::shared(), e).ok);
        QCOMPARE(historyOf(id), (QStringList{QStringLiteral("可出租 2023-01-01..2023-06-01"), QStringLiteral("自用 2023-06-01..")}));
        QCOMPARE(property::units::load(Db::shared(), id)->start, d(2023, 1, 1));

        // A second change on the same day corrects that day's row.
        e.state = property::unitstate::reserved();
        QVERIFY(property::units::saveUnit(Db::shared(), e).ok);
        // Still two rows: ending 自用 on its own first day would have left a row from 2023-06-01 to
        // 2023-06-01 that covers no day.
        QCOMPARE(historyOf(id), (QStringList{QStringLiteral("可出租 2023-01-01..2023-06-01"), QStringLiteral("保留用房 2023-06-01..")}));

        // A change of business type alone is a change too.
        e.typeCode = QStringLiteral("YT-002");
        e.typeName = QStringLiteral("服装");
        e.setDate = d(2023, 9, 1);
        QVERIFY(property::units::saveUnit(Db::shared(), e).ok);
        QCOMPARE(property::units::openState(Db::shared(), id)->typeCode, QStringLiteral("YT-002"));
        // The state is still 保留用房, but its row ends on 2023-09-01 and a new one with the other
        // type begins that day.
        QCOMPARE(historyOf(id).size(), 3);

        // A change dated before the open row began is refused and changes nothing.
        e.state = property::unitstate::lettable();
        // 2023-08-01 lies before 2023-09-01, where the open row starts, and the message names that
        // date. The remark goes into the same save to show that a refusal holds back the plain
        // fields as well.
        e.setDate = d(2023, 8, 1);
        e.remark = QStringLiteral("不应写入");
        const Outcome r = property::units::saveUnit(Db::shared(), e);
        QVERIFY(!r.ok);
        QVERIFY(r.message.contains(QStringLiteral("2023-09-01")));
        QCOMPARE(historyOf(id).size(), 3);
        QCOMPARE(property::units::load(Db::shared(), id)->remark, QStringLiteral("靠近入口"));

        // Delete: the unit and its state rows go; stale boxes cannot bring it back.
        QVERIFY(property::units::deleteUnit(Db::shared(), id, QStringLiteral("H1")).ok);
        QVERIFY(!property::units::load(Db::shared(), id));
        QVERIFY(historyOf(id).isEmpty());
        // A date later than every former row rules out the date check as the reason for the
        // refusal. What remains is that the unit is gone, and saveUnit must not insert it again.
        e.setDate = d(2024, 1, 1);
        QVERIFY(!property::units::saveUnit(Db::shared(), e).ok);
        QVERIFY(!property::units::load(Db::shared(), id));
        QVERIFY(historyOf(id).isEmpty());
    }

    void startDateCorrectionMovesTheFirstRowOnly()
    {
        const qint64 id = addUnit(QStringLiteral("H2"), d(2023, 1, 1), property::unitstate::lettable());
        UnitInput e = edit(id);
        // This date is earlier than the open row's start, yet it is accepted because state and
        // type are unchanged. It counts as a correction, and the single row moves along with the
        // unit.
        e.setDate = d(2022, 12, 1);
        QVERIFY(property::units::saveUnit(Db::shared(), e).ok);
        QCOMPARE(property::units::load(Db::shared(), id)->start, d(2022, 12, 1));
        QCOMPARE(historyOf(id), QStringList{QStringLiteral("可出租 2022-12-01..")});

        // Once the unit has a history, correcting its start leaves the rows alone.
        QVERIFY(property::units::changeState(Db::shared(), id, d(2023, 3, 1), property::unitstate::let()).ok);
        e.setDate = d(2022, 11, 1);
        // The boxes are read again and only the typed date is taken from e. Passing e itself would
        // send the old state 可出租, which would count as a change dated before the open row's start
        // of 2023-03-01.
        QVERIFY(property::units::saveUnit(Db::shared(), edit(id, e)).ok);
        QCOMPARE(historyOf(id), (QStringList{QStringLiteral("可出租 2022-12-01..2023-03-01"), QStringLiteral("已出租 2023-03-01..")}));
    }

    void ownerUseShownAsOwnUseIsNoChange()
    {
        const qint64 id = addUnit(QStringLiteral("H3"), d(2023, 1, 1), property::unitstate::lettable());
        QVERIFY(property::units::changeState(Db::shared(), id, d(2023, 2, 1), property::unitstate::ownerUse(), QStringLiteral("YT-001"),
                                             QStringLiteral("餐饮"))
                    .ok);
        UnitInput e = edit(id);
        // The editor shows owner use under another state's label, and that label is what comes
        // back on saving. saveUnit must compare labels, or each plain save would overwrite the
        // stored state with the one shown.
        e.state = property::unitstate::shownAs(property::unitstate::ownerUse());
        // This is the unit's start, a month before the open row begins, so a save that took the
        // label for a change would also be refused for its date.
        e.setDate = d(2023, 1, 1);
        QVERIFY(property::units::saveUnit(Db::shared(), e).ok);
        QCOMPARE(property::units::openState(Db::shared(), id)->state, property::unitstate::ownerUse());
        // The lettable row up to 2023-02-01 and the owner-use row after it, with none added by the
        // save.
        QCOMPARE(historyOf(id).size(), 2);
    }

    void failedSaveWritesNothing()
    {
        // The cancel date is checked after the state change was written: the whole save rolls back.
        const qint64 id = addUnit(QStringLiteral("H4"), d(2023, 1, 1), property::unitstate::lettable());
        UnitInput e = edit(id);
        e.state = property::unitstate::ownUse();
        e.setDate = d(2023, 5, 1);
        // The cancel date falls before the new state's first day, 2023-05-01, which makes the save
        // fail. The changed number shows that the unit's own row is rolled back too, not just its
        // history.
        e.cancelDate = d(2023, 4, 1);
        e.number = QStringLiteral("H4-改");
        QVERIFY(!property::units::saveUnit(Db::shared(), e).ok);
        QCOMPARE(historyOf(id), QStringList{QStringLiteral("可出租 2023-01-01..")});
        QCOMPARE(property::units::load(Db::shared(), id)->number, QStringLiteral("H4"));

        // The same input passes once the cancel date follows the change. Cancelling ends the new
        // row on that date and opens no other, so the unit is left without an open state.
        e.cancelDate = d(2023, 7, 1);
        QVERIFY(property::units::saveUnit(Db::shared(), e).ok);
        QCOMPARE(historyOf(id),
                 (QStringList{QStringLiteral("可出租 2023-01-01..2023-05-01"), QStringLiteral("自用 2023-05-01..2023-07-01")}));
        QVERIFY(!property::units::openState(Db::shared(), id));
    }

    void deleteRefusedWhileAContractUsesTheUnit()
    {
        Db& db = Db::shared();
        // The table is created only if the database lacks it, with the few columns this slot
        // fills. expandTypes replaces the names in braces with the column types of the database in
        // use.
        if (!db.tableExists(QStringLiteral("合同单元信息")))
            db.exec(db.dialect().expandTypes(
                QStringLiteral("CREATE TABLE 合同单元信息 (ID {id}, 合同ID {int}, 单元ID {int}, 起始日期 {date}, 终止日期 {date})")));
        const qint64 id = addUnit(QStringLiteral("H5"), d(2023, 1, 1), property::unitstate::lettable());
        // The contract ran from 2020 to 2021, before the unit even began, so a contract long over
        // still blocks the deletion.
        db.execute(QStringLiteral("INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期, 终止日期) VALUES (1, ?, ?, ?)"),
                   {id, dateParam(d(2020, 1, 1)), dateParam(d(2021, 1, 1))});
        // The number is passed for the wording of the message. The unit itself is found by its id.
        const Outcome r = property::units::deleteUnit(Db::shared(), id, QStringLiteral("H5"));
        QVERIFY(!r.ok);
        QCOMPARE(r.message, QStringLiteral("商铺【H5】已经关联合同，不可删除！"));
        QVERIFY(property::units::load(Db::shared(), id));
        QCOMPARE(historyOf(id).size(), 1);
    }

    void historyPanelKeepsOneOpenRow()
    {
        const qint64 id = addUnit(QStringLiteral("H6"), d(2023, 1, 1), property::unitstate::lettable());
        // An open row added later ends the current one on its set date.
        QVERIFY(property::units::addStateRow(Db::shared(), id, property::unitstate::ownUse(), d(2023, 4, 1), QDate()).ok);
        // An invalid QDate as the end means an open row, so adding 自用 has to close 可出租 first to
        // keep a single open row.
        QCOMPARE(historyOf(id), (QStringList{QStringLiteral("可出租 2023-01-01..2023-04-01"), QStringLiteral("自用 2023-04-01..")}));
        // One dated before the open row is refused.
        QVERIFY(!property::units::addStateRow(Db::shared(), id, property::unitstate::reserved(), d(2023, 3, 1), QDate()).ok);
        // A closed row in the past is fine.
        QVERIFY(property::units::addStateRow(Db::shared(), id, property::unitstate::reserved(), d(2022, 6, 1), d(2022, 12, 31)).ok);
        QCOMPARE(historyOf(id).size(), 3);
        // Ordered by start date, not by order of entry: rows[0] is the reserved row from 2022,
        // rows[1] the ended lettable one, rows[2] the open one. The list is a snapshot, and its
        // ids stay usable after the corrections below.
        const QList<StateRow> rows = property::units::history(Db::shared(), id);
        // Reopening an ended row while another is open is refused; an end before the start too.
        QVERIFY(!property::units::correctStateRow(Db::shared(), rows[1].id, rows[1].state, rows[1].from, QDate()).ok);
        // The end equals the start here. As the end day is not covered, such a row would be valid
        // on no day.
        QVERIFY(!property::units::correctStateRow(Db::shared(), rows[1].id, rows[1].state, rows[1].from, rows[1].from).ok);
        QVERIFY(
            property::units::correctStateRow(Db::shared(), rows[0].id, property::unitstate::ownUse(), d(2022, 6, 1), d(2022, 12, 1)).ok);
        QCOMPARE(historyOf(id).first(), QStringLiteral("自用 2022-06-01..2022-12-01"));
        // Deleting a row leaves its neighbours as they are: the other two remain.
        property::units::deleteStateRow(Db::shared(), rows[0].id);
        QCOMPARE(historyOf(id).size(), 2);
    }

    // Pins the bounds of a period: with an end of 2023-05-01 a row is valid on 2023-04-30 but not
    // on 2023-05-01. A row without a start is valid on no day.
    void validOnDate_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<bool>("valid");
        QTest::newRow("starts that day") << d(2023, 5, 1) << QDate() << d(2023, 5, 1) << true;
        QTest::newRow("before start") << d(2023, 5, 1) << QDate() << d(2023, 4, 30) << false;
        QTest::newRow("ends that day") << d(2023, 1, 1) << d(2023, 5, 1) << d(2023, 5, 1) << false;
        QTest::newRow("day before end") << d(2023, 1, 1) << d(2023, 5, 1) << d(2023, 4, 30) << true;
        QTest::newRow("no start") << QDate() << QDate() << d(2023, 4, 30) << false;
    }
    void validOnDate()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QDate, day);
        QFETCH(bool, valid);
        StateRow r;
        r.from = from;
        r.to = to;
        QCOMPARE(r.validOn(day), valid);

        // The database query agrees with the rule, and so does the unit's own existence.
        Db& db = Db::shared();
        // Written with plain SQL because one case has no start date at all. A missing date is
        // bound as a null QVariant, and unit and state row get the same period so that their
        // answers can be compared.
        const qint64 unit = db.insert(
            QStringLiteral("INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 结束日期) "
                           "VALUES (?, 'V', 1, 10, ?, ?)"),
            {m_building, from.isValid() ? dateParam(from) : QVariant(), to.isValid() ? dateParam(to) : QVariant()}, QStringLiteral("S_ID"));
        db.execute(QStringLiteral("INSERT INTO 单元出租状态 (单元ID, 设置日期, 终止日期, 状态) VALUES (?, ?, ?, '可出租')"),
                   {unit, from.isValid() ? dateParam(from) : QVariant(), to.isValid() ? dateParam(to) : QVariant()});
        QCOMPARE(property::units::stateOn(Db::shared(), unit, day).has_value(), valid);
        const bool exists = property::units::unitExistsOn(*property::units::load(Db::shared(), unit), day);
        // Unit and state row differ when the start is missing: the unit then counts as existing
        // until its end, or for good without one, while the state row is not valid. In the "no
        // start" case exists is true and valid is false.
        QCOMPARE(exists, !from.isValid() ? (!to.isValid() || to > day) : valid);
        bool listed = false;
        // Looked up by id, because units of other slots may stand in the same building.
        for (const UnitRecord& u : property::units::unitsOn(Db::shared(), m_building, day)) listed = listed || u.id == unit;
        QCOMPARE(listed, exists);
        // The slot runs once for each data row and always uses the number V. Without this cleanup
        // the second case would add another V without an end date to the building and hit the
        // unique key.
        db.execute(QStringLiteral("DELETE FROM 单元出租状态 WHERE 单元ID = ?"), {unit});
        db.execute(QStringLiteral("DELETE FROM 室表 WHERE S_ID = ?"), {unit});
    }

    void treeListsCurrentUnitsOfTheRange()
    {
        BuildingRecord b;
        b.office = QStringLiteral("33");
        b.addr[0] = QStringLiteral("Q");
        const qint64 lid = property::buildings::insert(Db::shared(), b);
        // Three buildings of one office differ in address only: Q gets the units, R stays empty,
        // and S is left out of the list passed to editorTree.
        BuildingRecord empty = b;
        empty.addr[0] = QStringLiteral("R");
        const qint64 emptyId = property::buildings::insert(Db::shared(), empty);
        BuildingRecord outside = b;
        outside.addr[0] = QStringLiteral("S");
        const qint64 outsideId = property::buildings::insert(Db::shared(), outside);
        for (const char* n : {"A10", "A2", "B1"}) addUnit(QString::fromLatin1(n), d(2023, 1, 1), property::unitstate::lettable(), lid);
        const qint64 ended = addUnit(QStringLiteral("A1"), d(2023, 1, 1), property::unitstate::lettable(), lid);
        // Only the unit's own row is ended, with a date in the past. That is enough to drop A1
        // from the tree, although its state row is still open.
        Db::shared().execute(QStringLiteral("UPDATE 室表 SET 结束日期 = ? WHERE S_ID = ?"), {dateParam(d(2023, 2, 1)), ended});
        addUnit(QStringLiteral("X1"), d(2023, 1, 1), property::unitstate::lettable(), outsideId);

        QStringList seen;
        for (const UnitTreeRow& r : property::units::editorTree(Db::shared(), QStringLiteral("33"), {lid, emptyId, m_building}))
            seen << r.address + QLatin1Char(':') + r.number;
        // A10 comes last although it was added first and would precede A2 in plain text order. The
        // empty building R still gives one row, with no number. S is missing because it was not
        // asked for, and m_building because of its office.
        QCOMPARE(seen, (QStringList{QStringLiteral("Q:A2"), QStringLiteral("Q:B1"), QStringLiteral("Q:A10"), QStringLiteral("R:")}));
        // An empty list of buildings means none, not all of them.
        QVERIFY(property::units::editorTree(Db::shared(), QStringLiteral("33"), {}).isEmpty());
    }

    // Unit numbers are unique among a building's current units: the database's key
    // refuses a second current unit of one number, ended units and other buildings
    // aside, whoever writes it.
    void indexRefusesASecondCurrentUnitOfOneNumber()
    {
        Db& db = Db::shared();
        // Writing directly to the table bypasses the checks in property::units, so only the
        // database itself can refuse. A NULL 结束日期 makes the unit a current one.
        const QString insert = QStringLiteral("INSERT INTO 室表 (L_ID, 室, 结束日期) VALUES (?, ?, ?)");
        db.insert(insert, {m_building, QStringLiteral("K1"), QVariant()}, QStringLiteral("S_ID"));
        try {
            db.insert(insert, {m_building, QStringLiteral("K1"), QVariant()}, QStringLiteral("S_ID"));
            QFAIL("a second current unit K1 was stored");
        } catch (const DbError& e) {
            // Any other DbError, such as a wrong column name, must not pass for the refusal
            // expected here.
            QVERIFY2(e.isUniqueViolation(), qPrintable(e.text()));
        }
        // Ended units may share the number with the current one and with each other, here with
        // different end dates. The lower-case k1 counts as another number.
        db.insert(insert, {m_building, QStringLiteral("K1"), dateParam(QDate(2023, 1, 1))}, QStringLiteral("S_ID"));
        db.insert(insert, {m_building, QStringLiteral("K1"), dateParam(QDate(2023, 6, 1))}, QStringLiteral("S_ID"));
        db.insert(insert, {m_building, QStringLiteral("k1"), QVariant()}, QStringLiteral("S_ID"));
        // One current and two ended units. The refused insert left nothing, and k1 is not matched
        // because the comparison heeds case.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM 室表 WHERE L_ID = ? AND 室 = 'K1'"), {m_building}).toInt(), 3);
    }

    // The adds and the edit refuse a number another current unit of the building has
    // (also one saved by another user a moment ago), and a number of blanks.
    void unitNumbersTakenOrBlankAreRefused()
    {
        const qint64 a = addUnit(QStringLiteral("N1"), QDate(2023, 1, 1), property::unitstate::lettable());
        const qint64 b = addUnit(QStringLiteral("N2"), QDate(2023, 1, 1), property::unitstate::lettable());
        try {
            // Adding reports a refusal by throwing, whereas saveUnit below returns an Outcome.
            addUnit(QStringLiteral("N1"), QDate(2023, 1, 1), property::unitstate::lettable());
            QFAIL("a second N1 was added");
        } catch (const DbError& e) {
            QVERIFY(e.isRefusal());
            // Only the beginning is compared, since the text goes on with the building's name.
            QVERIFY2(e.text().startsWith(QStringLiteral("新增编号为【N1】的商铺\n在商场楼号【")), qPrintable(e.text()));
        }
        try {
            addUnit(QStringLiteral("  "), QDate(2023, 1, 1), property::unitstate::lettable());
            QFAIL("a unit without a number was added");
        } catch (const DbError& e) {
            QCOMPARE(e.text(), QStringLiteral("请输入商铺编号！"));
        }
        UnitInput e = edit(b);
        e.number = QStringLiteral("N1");
        Outcome r = property::units::saveUnit(Db::shared(), e);
        QVERIFY(!r.ok);
        QVERIFY2(r.message.startsWith(QStringLiteral("编号为【N1】的商铺")), qPrintable(r.message));
        e.number = QStringLiteral(" ");
        r = property::units::saveUnit(Db::shared(), e);
        QCOMPARE(r.message, QStringLiteral("请输入商铺编号！"));
        // Checked after both refusals, so neither the taken number nor the blank one was written.
        QCOMPARE(property::units::load(Db::shared(), b)->number, QStringLiteral("N2"));
        // Its own number, and a free one, are kept.
        e.number = QStringLiteral("N2");
        // The search for a taken number must skip the unit being saved, or no unit could be saved
        // without renumbering it.
        QVERIFY(property::units::saveUnit(Db::shared(), e).ok);
        e.number = QStringLiteral("N3");
        QVERIFY(property::units::saveUnit(Db::shared(), e).ok);
        QCOMPARE(property::units::load(Db::shared(), b)->number, QStringLiteral("N3"));
        QCOMPARE(property::units::load(Db::shared(), a)->number, QStringLiteral("N1"));
    }

    // Each row holds the raw text of the boxes and the message expected, and an empty message
    // means the input is accepted. Apart from the good ones, a row has a single wrong box, so the
    // message shows which check answered.
    void unitBoxes_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("floor");
        QTest::addColumn<QString>("area");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("message");
        // Code and name in one text, split at the first blank in unitBoxes. The "no type" row
        // leaves both parts empty.
        const QString t = QStringLiteral("YT-001 餐饮");
        const QString day = QStringLiteral("2023-04-26");
        // A negative floor is accepted, while B1 and 1.5 below fail with separate messages: not a
        // number, and not a whole one.
        QTest::newRow("fine") << "可出租"
                              << "-1"
                              << "120.5" << t << day << "";
        QTest::newRow("no state") << ""
                                  << "1"
                                  << "1" << t << day << "您尚未确定商铺状态，请选择商铺状态！";
        QTest::newRow("blank floor") << "自用"
                                     << "  "
                                     << "1" << t << day << "请输入商铺所在楼层！";
        QTest::newRow("floor B1") << "自用"
                                  << "B1"
                                  << "1" << t << day << "楼层输入值必须是数字！";
        QTest::newRow("floor 1.5") << "自用"
                                   << "1.5"
                                   << "1" << t << day << "楼层必须是整数！";
        QTest::newRow("blank area") << "自用"
                                    << "1"
                                    << " " << t << day << "请输入商铺面积！";
        QTest::newRow("area text") << "自用"
                                   << "1"
                                   << "12a" << t << day << "商铺面积必须是数字！";
        QTest::newRow("no type") << "自用"
                                 << "1"
                                 << "1"
                                 << "" << day << "请选择商铺业态！";
        QTest::newRow("no date") << "自用"
                                 << "1"
                                 << "1" << t << ""
                                 << "请输入商铺状态设置日期！";
        // The six decimals are within the limit, but the whole part has 13 digits where 9 are
        // allowed.
        QTest::newRow("area past the range") << "自用"
                                             << "1"
                                             << "9223372036854.775807" << t << day
                                             << "商铺面积超出可以保存的范围：整数部分最多9位，小数最多6位！";
        // A date that cannot be used gets the same message as a blank one.
        QTest::newRow("negative year") << "自用"
                                       << "1"
                                       << "1" << t << "-2023-01-01"
                                       << "请输入商铺状态设置日期！";
        // Slashes and a month or day of one digit are accepted.
        QTest::newRow("slashed date") << "自用"
                                      << "1"
                                      << "1" << t << "2023/4/6"
                                      << "";
    }
    void unitBoxes()
    {
        QFETCH(QString, state);
        QFETCH(QString, floor);
        QFETCH(QString, area);
        QFETCH(QString, type);
        QFETCH(QString, date);
        QFETCH(QString, message);
        UnitBoxes b;
        b.state = state;
        b.floor = floor;
        b.area = area;
        // The code ends at the first blank, and the name is everything after it.
        b.typeCode = type.section(QLatin1Char(' '), 0, 0);
        b.typeName = type.section(QLatin1Char(' '), 1);
        b.setDate = date;
        const UnitCheck c = checkUnitBoxes(b);
        QCOMPARE(c.message, message);
        // The parsed input is examined only for accepted boxes. Both accepted rows use the same
        // type.
        if (c.ok()) {
            QCOMPARE(c.input.typeCode, QStringLiteral("YT-001"));
            QCOMPARE(c.input.typeName, QStringLiteral("餐饮"));
        }
    }

private:
    // Adds a unit with fixed floor, area and type, so a slot states only what it is about. A
    // building of 0 means the shared one. A refusal arrives as a DbError, which
    // unitNumbersTakenOrBlankAreRefused relies on.
    qint64 addUnit(const QString& number, const QDate& start, const QString& state, qint64 building = 0)
    {
        UnitInput in;
        in.buildingId = building ? building : m_building;
        in.number = number;
        in.floor = 1;
        in.area = Decimal(100);
        in.setDate = start;
        in.state = state;
        in.typeCode = QStringLiteral("YT-001");
        in.typeName = QStringLiteral("餐饮");
        return property::units::addUnit(Db::shared(), in);
    }
    // The boxes as the editor shows the unit now (optionally keeping the typed set date).
    UnitInput edit(qint64 id, const UnitInput& typed = {})
    {
        // The result is dereferenced at once, so the id must belong to an existing unit.
        const UnitView v = *property::units::loadView(Db::shared(), id);
        UnitInput e;
        e.unitId = id;
        e.buildingId = v.unit.buildingId;
        e.number = v.unit.number;
        e.floor = v.unit.floor.value_or(0);
        e.area = v.unit.area.value_or(Decimal());
        e.remark = v.unit.remark;
        // Falling back to the unit's start keeps an untouched save from moving any date.
        e.setDate = typed.setDate.isValid() ? typed.setDate : v.unit.start;
        // The state goes through shownAs because the editor holds the label, not the stored state.
        // A unit without an open row gets an empty state and type.
        e.state = v.open ? property::unitstate::shownAs(v.open->state) : QString();
        e.typeCode = v.open ? v.open->typeCode : QString();
        e.typeName = v.open ? v.open->typeName : QString();
        return e;
    }

    std::unique_ptr<TestDb> m_db;
    // Id of the building made in initTestCase, used by addUnit when no other is given.
    qint64 m_building = 0;
};

QTEST_MAIN(TestUnits)
#include "tst_units.moc"
