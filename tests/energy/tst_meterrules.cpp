// The plain rules of the meter register and links: the level shift of a moved
// meter's subtree, the row a register panel stores, the register tree, the node
// keys and texts read back, and the months a link counts in.
#include <QtTest/QtTest>

#include "common/text.h"
#include "energy/meterkeys.h"
#include "energy/meterrules.h"

namespace {
// A tree of office and kind: M1 (level 1) over A (2) over A1, A2 (3) over A11 (4);
// M2 (1) over B (2) over B1 (3).
QList<energy::MeterPlace> placesFixture()
{
    // Each entry is number, master and level, with an empty master for a top meter. A2 stands
    // before A11 here, yet the expected descendants are A1, A11, A2, so the result does not follow
    // the order of this list.
    return {{S("M1"), QString(), 1}, {S("A"), S("M1"), 2},  {S("A1"), S("A"), 3},  {S("A2"), S("A"), 3},
            {S("A11"), S("A1"), 4}, {S("M2"), QString(), 1}, {S("B"), S("M2"), 2}, {S("B1"), S("B"), 3}};
}
} // namespace

// Checks functions that work on values alone, so no database is opened and the tests can run in
// any order. Most pair a _data slot, whose rows Qt Test feeds one at a time, with a slot of the
// same name that fetches the columns and compares results. The fetched names and types must match
// the columns added. Keys and texts are checked by building them and reading them back, and the
// tree by flattening its nodes into strings.
class TestMeterRules : public QObject {
    Q_OBJECT
private slots:
    void levelShiftKeepsDistances_data()
    {
        QTest::addColumn<QString>("meter");
        QTest::addColumn<QString>("master");
        QTest::addColumn<int>("newLevel");
        QTest::addColumn<int>("difference");
        QTest::addColumn<QStringList>("descendants");
        QTest::addColumn<bool>("refused");
        // A goes from level 2 to 1, a difference of -1, which would take A1 and A2 from 3 to 2 and
        // A11 from 4 to 3.
        QTest::newRow("level 2 with two levels below to the root") << S("A") << QString() << 1 << -1 << QStringList{S("A1"), S("A11"), S("A2")} << false;
        // A1 is at level 3, so M2 lands on 4 and the difference is 4 - 1 = 3; B would go from 2 to
        // 5 and B1 from 3 to 6.
        QTest::newRow("level 1 under a level 3 meter") << S("M2") << S("A1") << 4 << 3 << QStringList{S("B"), S("B1")} << false;
        // The difference is still reported as 2 - 3 = -1 when the list of descendants is empty, so
        // an empty list is what tells that no other row needs shifting.
        QTest::newRow("no sub-meters: nothing to shift") << S("B1") << S("M1") << 2 << -1 << QStringList{} << false;
        // In the refused rows the difference and the descendants are fillers: the test returns
        // once the refusal has matched.
        QTest::newRow("under its own child refused") << S("A") << S("A1") << 4 << 0 << QStringList{} << true;
        QTest::newRow("under its own grandchild refused") << S("M1") << S("A11") << 5 << 0 << QStringList{} << true;
        QTest::newRow("under itself refused") << S("M2") << S("M2") << 2 << 0 << QStringList{} << true;
    }
    void levelShiftKeepsDistances()
    {
        QFETCH(QString, meter);
        QFETCH(QString, master);
        QFETCH(int, newLevel);
        QFETCH(int, difference);
        QFETCH(QStringList, descendants);
        QFETCH(bool, refused);
        const energy::LevelShift s = energy::levelShift(placesFixture(), meter, master, newLevel);
        QCOMPARE(!s.refusal.isEmpty(), refused);
        if (refused) return;
        QCOMPARE(s.difference, difference);
        QCOMPARE(s.descendants, descendants);
    }

    void levelShiftSurvivesAStoredCycle()
    {
        // X and Y name each other as master. A walk down from X reaches Y and then X again, so it
        // has to remember what it has visited or it would never end, and the moved meter must not
        // be listed as its own descendant.
        const QList<energy::MeterPlace> cycle{{S("X"), S("Y"), 3}, {S("Y"), S("X"), 4}};
        const energy::LevelShift s = energy::levelShift(cycle, S("X"), QString(), 1);
        QCOMPARE(s.descendants, QStringList{S("Y")});
    }

    void panelStoresRow_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("multiplier");
        QTest::addColumn<QString>("master");
        QTest::addColumn<bool>("timeOfUse");
        QTest::addColumn<int>("estimation");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("storedMultiplier");
        QTest::addColumn<int>("storedTimeOfUse");
        QTest::addColumn<int>("storedEstimation");
        // Serves both as "no master" and as "no refusal", since a null QString compares equal to
        // an empty one.
        const QString none;
        QTest::newRow("multiplier -1 refused") << S("E1") << S("-1") << none << false << -1 << S("倍率必须大于0，默认值为1 !") << none << 0 << 0;
        // Zero falls back to 1 just as empty or unreadable text does, while a negative multiplier
        // is refused.
        QTest::newRow("multiplier 0 stored as 1") << S("E1") << S("0") << none << false << -1 << none << S("1") << 0 << 0;
        QTest::newRow("empty multiplier stored as 1") << S("E1") << S("") << none << false << -1 << none << S("1") << 0 << 0;
        QTest::newRow("letters stored as 1") << S("E1") << S("abc") << none << false << -1 << none << S("1") << 0 << 0;
        QTest::newRow("2.5 kept") << S("E1") << S(" 2.5倍") << none << false << -1 << none << S("2.5") << 0 << 0;
        // Having a master overrides the panel: the ticked time-of-use and mode 2 are both stored
        // as 0.
        QTest::newRow("sub-meter never time-of-use") << S("E1") << S("1") << S("M1") << true << 2 << none << S("1") << 0 << 0;
        // A time-of-use meter with no mode chosen keeps -1, which stays distinct from the 0 an
        // ordinary meter stores.
        QTest::newRow("time-of-use without mode") << S("E1") << S("1") << none << true << -1 << none << S("1") << 1 << -1;
        QTest::newRow("time-of-use with mode") << S("E1") << S("1") << none << true << 2 << none << S("1") << 1 << 2;
        QTest::newRow("ordinary keeps no mode") << S("E1") << S("1") << none << false << 2 << none << S("1") << 0 << 0;
        // Blanks at the end are cut before the check for inner blanks, so this passes as E1 while
        // "E 1" below is refused.
        QTest::newRow("trailing blanks dropped") << S("E1  ") << S("1") << none << false << -1 << none << S("1") << 0 << 0;
        QTest::newRow("blank number") << S("   ") << S("1") << none << false << -1 << S("表具编号不能为空，请输入！") << none << 0 << 0;
        QTest::newRow("inner blank") << S("E 1") << S("1") << none << false << -1 << S("表具编号不能含有空格、“→”或“【”，请重新输入！") << none << 0 << 0;
        QTest::newRow("arrow") << S("E→1") << S("1") << none << false << -1 << S("表具编号不能含有空格、“→”或“【”，请重新输入！") << none << 0 << 0;
        QTest::newRow("bracket") << S("E【1") << S("1") << none << false << -1 << S("表具编号不能含有空格、“→”或“【”，请重新输入！") << none << 0 << 0;
    }
    void panelStoresRow()
    {
        QFETCH(QString, number);
        QFETCH(QString, multiplier);
        QFETCH(QString, master);
        QFETCH(bool, timeOfUse);
        QFETCH(int, estimation);
        QFETCH(QString, refusal);
        QFETCH(QString, storedMultiplier);
        QFETCH(int, storedTimeOfUse);
        QFETCH(int, storedEstimation);
        energy::MeterPanel p;
        p.number = number;
        // The box holds the number followed by its description; the row keeps just the leading
        // 0001.
        p.attribute = S("0001 商铺用电[租户用]");
        p.multiplier = multiplier;
        p.master = master;
        // A sub-meter is given level 3 so that the last comparison shows the panel's level being
        // carried into the row unchanged.
        p.level = master.isEmpty() ? 1 : 3;
        p.timeOfUse = timeOfUse;
        p.estimation = estimation;
        const energy::MeterPanelRead r = energy::readMeterPanel(p);
        QCOMPARE(r.refusal, refusal);
        if (!refusal.isEmpty()) return;
        QCOMPARE(r.row.number, S("E1"));
        QCOMPARE(r.row.attribute, S("0001"));
        QCOMPARE(r.row.multiplier.toPlainString(), storedMultiplier);
        QCOMPARE(r.row.timeOfUse, storedTimeOfUse);
        QCOMPARE(r.row.estimation, storedEstimation);
        QCOMPARE(r.row.level, master.isEmpty() ? 1 : 3);
    }

    void panelEmptyBoxes()
    {
        energy::MeterPanel p;
        p.number = S("E1");
        p.attribute = S("0002 总表");
        // Two blank boxes with different results: an empty initial reading becomes zero, whereas a
        // blank subsidy stays without a value, so "none" can be told from 0.
        p.initial = S("");
        p.subsidy = S(" ");
        energy::MeterPanelRead r = energy::readMeterPanel(p);
        QVERIFY(r.ok());
        QVERIFY(r.row.initial.isZero());
        QVERIFY(!r.row.subsidy.has_value());
        QVERIFY(!r.row.installed.isValid());
        p.attribute = S("");
        QCOMPARE(energy::readMeterPanel(p).refusal, S("请选择表具属性!"));
        // The attribute is put back first, otherwise its own refusal could hide the one for the
        // date. Month 13 does not exist, and the result names the box at fault.
        p.attribute = S("0002 总表");
        p.installed = S("2024-13-01");
        QCOMPARE(energy::readMeterPanel(p).box, energy::MeterBox::Installed);
    }

    void registerTreePlacesMeters()
    {
        // B2 (level 2) hangs under the root beside its master; C3's master is not
        // among the rows, so C3 and C4 below it are left out, nothing else.
        const QString none;
        const QList<energy::TreeMeter> meters{{S("M1"), S("总表"), none, 1, true, none},  {S("B2"), none, S("M1"), 2, true, none},
                                              {S("B3"), S("分表"), S("B2"), 3, true, none}, {S("C3"), none, S("GONE"), 3, true, none},
                                              {S("B4"), none, S("B3"), 4, false, none},   {S("C4"), none, S("C3"), 4, true, none}};
        const QList<energy::TreeNode> nodes = energy::buildRegisterTree(meters);
        QStringList seen;
        // Folds each node into key<parent:picture, so one comparison covers the order, the links
        // and the pictures together.
        for (const energy::TreeNode& n : nodes) seen << n.key + QLatin1Char('<') + n.parentKey + QLatin1Char(':') + QString::number(n.picture);
        QCOMPARE(seen, (QStringList{S("DM1<Root:1"), S("DB2<Root:1"), S("DB3<DB2:2"), S("DB4<DB3:3")}));
        QCOMPARE(nodes.at(0).text, S("M1 总表"));
        // With no name the text is the bare number, without a trailing blank.
        QCOMPARE(nodes.at(1).text, S("B2"));
    }

    void nodeKeysReadBack_data()
    {
        QTest::addColumn<QString>("meter");
        QTest::addColumn<qint64>("linkId");
        QTest::newRow("plain") << S("DB33-01") << qint64(0);
        // These numbers contain letters and digits that a key may also use as marks, so reading
        // back must not cut at the first one that looks like a mark.
        QTest::newRow("number holding S and digits") << S("DS12S3") << qint64(45);
        QTest::newRow("number holding L") << S("L1L2") << qint64(7);
    }
    void nodeKeysReadBack()
    {
        QFETCH(QString, meter);
        QFETCH(qint64, linkId);
        QCOMPARE(energy::meterOfRegisterKey(energy::registerMeterKey(meter)), meter);
        const energy::LinkMeterKey k = energy::readLinkMeterKey(energy::linkMeterKey(meter, linkId));
        QVERIFY(k.valid);
        QCOMPARE(k.meter, meter);
        QCOMPARE(k.linkId, linkId);
        const energy::UnitKey u = energy::readUnitKey(energy::linkUnitKey(12, 345, linkId));
        QVERIFY(u.valid);
        QCOMPARE(u.buildingId, qint64(12));
        QCOMPARE(u.unitId, qint64(345));
        // Whatever follows the building and unit comes back as text, here the link id, for example
        // "45".
        QCOMPARE(u.rest, QString::number(linkId));
        const energy::UnitKey p = energy::readUnitKey(energy::pickerUnitKey(12, 345, energy::meterMark(meter), 3));
        QCOMPARE(p.unitId, qint64(345));
        // The last argument, 3, does not show up in the rest, which is exactly the meter's mark.
        QCOMPARE(p.rest, energy::meterMark(meter));
        const QString label = energy::contractLabel(S("HT-01"), QString());
        QCOMPARE(label, S("HT-01【】"));
        QCOMPARE(energy::linkMeterText(meter, label + S("合同已中止")), meter + QChar(energy::kArrow) + S("HT-01【】合同已中止"));
        // An empty label leaves the number alone, with no arrow after it.
        QCOMPARE(energy::linkMeterText(meter, QString()), meter);
        QVERIFY(!energy::readLinkMeterKey(S("Root")).valid);
        QVERIFY(energy::meterOfRegisterKey(S("Root")).isEmpty());
    }

    void linkCountsInMonths_data()
    {
        QTest::addColumn<QString>("month");
        QTest::addColumn<bool>("counts");
        QTest::newRow("April") << S("202404") << false;
        QTest::newRow("May") << S("202405") << true;
        QTest::newRow("June") << S("202406") << true;
        QTest::newRow("July, the month it ended") << S("202407") << true;
        QTest::newRow("August") << S("202408") << false;
    }
    void linkCountsInMonths()
    {
        QFETCH(QString, month);
        QFETCH(bool, counts);
        // The link starts in 202405 and ends on 10 July 2024. Months count whole, so 202407 is
        // still in although the link ends within it, and 202408 is out.
        QCOMPARE(energy::linkCountsIn(S("202405"), QDate(2024, 7, 10), month), counts);
        // An invalid end date means the link is still open, so a month years later counts.
        QVERIFY(energy::linkCountsIn(S("202405"), QDate(), S("203001")));
    }

    void monthTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("month");
        QTest::newRow("202412") << S("202412") << true;
        QTest::newRow("202401") << S("202401") << true;
        // Six digits are not enough: the last two must lie between 01 and 12, which rules out 13
        // here and 00 below.
        QTest::newRow("202413") << S("202413") << false;
        QTest::newRow("202400") << S("202400") << false;
        QTest::newRow("year alone") << S("2024") << false;
        QTest::newRow("letters") << S("2024ab") << false;
    }
    void monthTexts()
    {
        QFETCH(QString, text);
        QFETCH(bool, month);
        QCOMPARE(energy::isMonthText(text), month);
    }

    void leadingNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value");
        QTest::newRow("blank") << S("") << S("0");
        QTest::newRow("letters") << S("abc") << S("0");
        // The comparison is on the text, so a zero must come out as plain "0" without its
        // decimals.
        QTest::newRow("0.0") << S("0.0") << S("0");
        // Leading blanks are skipped and reading stops at the first character that cannot continue
        // the number, here the k.
        QTest::newRow("leading blanks and tail") << S("  12.5kWh") << S("12.5");
        QTest::newRow("second point ends it") << S("1.2.3") << S("1.2");
        // The sign is kept, so a caller can tell a negative entry from an unreadable one, which
        // gives 0.
        QTest::newRow("negative") << S("-3") << S("-3");
    }
    void leadingNumbers()
    {
        QFETCH(QString, text);
        QFETCH(QString, value);
        QCOMPARE(energy::leadingNumber(text).toPlainString(), value);
    }
};

QTEST_MAIN(TestMeterRules)
#include "tst_meterrules.moc"
