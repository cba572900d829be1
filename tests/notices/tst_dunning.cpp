// Dunning notices without windows: the contract markers, the month text check, the
// arrears tree of an office (buildings 2 before 10, a contract once under its first
// building, collected rows and later months left out, every listed building kept),
// the conditions handed to the report printer, the preview box, and the dunning
// sheet's items, page range and months cell wrapping.
#include <QtTest/QtTest>

#include <QSqlQuery>

#include "common/db.h"
#include "common/decimal.h"
#include "common/text.h"
#include "notices/dunningdata.h"
#include "notices/dunningsheet.h"
#include "notices/noticerules.h"
#include "support/testdb.h"

namespace {

// The fixed day that the tests pass in as today, so markers and overdue results do not depend on
// the clock. It lies in 202405, the month the tree tests ask for.
const QDate kDnToday(2024, 5, 15);

} // namespace

// The cases share one database, filled once by initTestCase. A case that adds rows must either
// delete them again or hang them on contracts and a building of its own, as the building numbered
// 4 does; otherwise the counts and lists expected by other cases shift.
class tst_dunning : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(false);
        Db& db = Db::shared();
        // The tree tests ask for item 01 alone, so a receivable under item 02 must not bring a
        // contract into the tree.
        db.exec(S("INSERT INTO SetupSFXM (DH, XM, 收费类别) VALUES ('01', '租金', '租金'), ('02', '管理费', '其他')"));
        // Z1 is the one contract type registered. HT-E carries ZZ, which has no row here, and the
        // expected tree leaves it out although it owes the same as the others.
        db.exec(S("INSERT INTO 合同类型 (合同类型编号, 合同类型) VALUES ('Z1', '租赁')"));
        // Buildings of office 32 numbered 10, 2 and 3 (3 without arrears), one of office 33.
        for (const char* b : {"10", "2", "3"})
            m_buildings.insert(S(b), db.insert(S("INSERT INTO 楼表 (管理处, 楼编号, 地址1, 字1) VALUES ('32', ?, ?, '号楼')"),
                                               {S(b), S(b)}, S("L_ID")));
        // A building of another office, kept under the key "other". It is handed to the tree in
        // the range together with those of office 32, to show that the office filters the range.
        m_buildings.insert(S("other"), db.insert(S("INSERT INTO 楼表 (管理处, 楼编号, 地址1) VALUES ('33', '1', '外')"), {}, S("L_ID")));
        const struct {
            const char* number;
            const char* type;
            // An invalid QDate in end or stopped means no such date; the insert below turns it
            // into a null QVariant.
            QDate end;
            QDate stopped;
            QStringList buildings;
        } contracts[] = {
            {"HT-A", "Z1", kDnToday, {}, {S("10"), S("2")}}, // units in two buildings
            {"HT-B", "Z1", kDnToday.addDays(1), {}, {S("10")}},
            {"HT-C", "Z1", {}, kDnToday.addDays(-3), {S("10")}},
            {"HT-D", "Z1", {}, {}, {S("2"), S("2")}}, // two units in one building
            {"HT-E", "ZZ", {}, {}, {S("2")}},         // a type that is not listed
            {"HT-F", "Z1", {}, {}, {S("2")}},         // only collected and later rows
        };
        for (const auto& c : contracts) {
            const qint64 id = db.insert(S("INSERT INTO 合同信息 (合同编号, 对方单位, 合同类型, 终止日期, 合同中止日期, 区域代号) VALUES (?, ?, ?, ?, ?, '32')"),
                                        {S(c.number), S("对方") + S(c.number), S(c.type), c.end.isValid() ? dateParam(c.end) : QVariant(),
                                         c.stopped.isValid() ? dateParam(c.stopped) : QVariant()},
                                        S("ID"));
            // Numbers the units of one contract, so that two units in the same building get
            // different names, such as HT-D1 and HT-D2.
            int k = 0;
            // One unit row and one link row per entry. HT-D therefore reaches building 2 through
            // two links, and HT-A reaches buildings 10 and 2, which is what makes a plain join
            // return the contract twice.
            for (const QString& b : c.buildings) {
                const qint64 unit = db.insert(S("INSERT INTO 室表 (L_ID, 室) VALUES (?, ?)"),
                                              {m_buildings.value(b), S(c.number) + QString::number(++k)}, S("S_ID"));
                db.exec(S("INSERT INTO 合同单元信息 (合同ID, 单元ID) VALUES (?, ?)"), {id, unit});
            }
        }
        const QString insert = S("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, ZJ_SKRQ) VALUES (?, ?, ?, ?, ?)");
        // One open row per contract: item 01, month 202405, no collection date.
        for (const char* c : {"HT-A", "HT-B", "HT-C", "HT-D", "HT-E"}) db.exec(insert, {S(c), S("01"), S("202405"), 100, QVariant()});
        // The three rows of HT-F each miss on one point: this one is collected, the next is for a
        // month after 202405, the last is for item 02. If one of these filters were dropped, HT-F
        // would turn up under building 2.
        db.exec(insert, {S("HT-F"), S("01"), S("202404"), 100, dateParam(kDnToday)});
        db.exec(insert, {S("HT-F"), S("01"), S("202406"), 100, QVariant()});
        db.exec(insert, {S("HT-F"), S("02"), S("202405"), 100, QVariant()});
    }
    void cleanupTestCase() { m_db.reset(); }

    void markers_data()
    {
        QTest::addColumn<QDate>("stopped");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QString>("marker");
        // The end lies a year ahead and yet the marker is the stopped one, so the stop date has to
        // be looked at before the end date.
        QTest::newRow("stopped, whatever its end") << kDnToday.addDays(-9) << kDnToday.addYears(1) << S("【已中止】");
        // The end day itself already counts as expired: with today at 15 May, an end on 15 May is
        // marked and one on 16 May is not.
        QTest::newRow("ends today") << QDate() << kDnToday << S("【已超期】");
        QTest::newRow("ended") << QDate() << kDnToday.addDays(-1) << S("【已超期】");
        QTest::newRow("ends tomorrow") << QDate() << kDnToday.addDays(1) << QString();
        QTest::newRow("no end date") << QDate() << QDate() << QString();
    }
    void markers()
    {
        QFETCH(QDate, stopped);
        QFETCH(QDate, end);
        QFETCH(QString, marker);
        QCOMPARE(notices::dunning::markerOf(stopped, end, kDnToday), marker);
    }

    void monthText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("a month") << S("202405") << true;
        QTest::newRow("five digits") << S("20245") << false;
        QTest::newRow("month 13") << S("202413") << false;
        QTest::newRow("month 00") << S("202400") << false;
        QTest::newRow("seven digits") << S("2024051") << false;
        QTest::newRow("empty") << QString() << false;
    }
    void monthText()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        // An empty refusal means the month is accepted; otherwise the refusal is the typed text
        // followed by the message. For empty input that leaves the message alone.
        const QString refusal = notices::dunning::monthTextRefusal(text);
        QCOMPARE(refusal.isEmpty(), valid);
        if (!valid) QCOMPARE(refusal, text + S("是非法日期"));
    }

    void arrearsTreeListsEachContractOnce()
    {
        // The range is given out of order on purpose. The expected order 2, 3, 10 is neither the
        // order of this list nor that of text, where "10" comes before "2".
        const QList<qint64> range{m_buildings.value(S("10")), m_buildings.value(S("3")), m_buildings.value(S("2")), m_buildings.value(S("other"))};
        const auto tree = notices::dunning::arrearsTree(Db::shared(), S("32"), range, {S("01")}, S("202405"), kDnToday);
        // Flattens the tree to one string per building, so a single comparison covers order,
        // address, contracts and markers.
        QStringList shown;
        for (const auto& b : tree) {
            QStringList contracts;
            for (const auto& c : b.contracts) contracts << c.text();
            shown << b.address + S(": ") + contracts.join(S(", "));
        }
        // HT-A has its first unit in building 10 but stands under 2, the first of its buildings in
        // the sorted tree, and is not repeated under 10. Building 3 stays with an empty list. HT-A
        // ends today and is marked; HT-B ends tomorrow and is not.
        QCOMPARE(shown, (QStringList{S("2号楼: HT-A 对方HT-A【已超期】, HT-D 对方HT-D"), S("3号楼: "),
                                     S("10号楼: HT-B 对方HT-B, HT-C 对方HT-C【已中止】")}));
    }

    // What a notice counts is what is still owed: a row on a receipt not yet collected
    // counts; a collected, settled or adjusted row does not.
    void arrearsTreeCountsWhatIsStillOwed()
    {
        Db& db = Db::shared();
        // A building of its own keeps these contracts out of the other trees, which name their
        // buildings in the range.
        const qint64 building = db.insert(S("INSERT INTO 楼表 (管理处, 楼编号, 地址1, 字1) VALUES ('32', '4', '4', '号楼')"), {}, S("L_ID"));
        const struct {
            const char* number;
            const char* column; // the mark its only row carries
        } rows[] = {{"HT-R", "票据入库单编号"}, {"HT-S", "ZJ_SKRQ"}, {"HT-J", "ZJ_Jzrq"}, {"HT-T", "ZJ_TZRQ"}};
        for (const auto& r : rows) {
            const qint64 id = db.insert(S("INSERT INTO 合同信息 (合同编号, 对方单位, 合同类型, 区域代号) VALUES (?, ?, 'Z1', '32')"),
                                        {S(r.number), S("对方") + S(r.number)}, S("ID"));
            const qint64 unit = db.insert(S("INSERT INTO 室表 (L_ID, 室) VALUES (?, ?)"), {building, S(r.number)}, S("S_ID"));
            db.exec(S("INSERT INTO 合同单元信息 (合同ID, 单元ID) VALUES (?, ?)"), {id, unit});
            // The receipt column takes a number as text, the other three a date.
            const QVariant mark = QString::fromUtf8(r.column) == S("票据入库单编号") ? QVariant(S("RK0001")) : dateParam(kDnToday);
            // A column name cannot be bound as a parameter, so it is put into the text from the
            // fixed table above; the contract number and the mark are bound.
            db.exec(S("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE, %1) VALUES (?, '01', '202405', 100, ?)").arg(S(r.column)),
                    {S(r.number), mark});
        }
        const auto tree = notices::dunning::arrearsTree(db, S("32"), {building}, {S("01")}, S("202405"), kDnToday);
        // Checked before first(), which must not be called on an empty list.
        QCOMPARE(tree.size(), 1);
        QStringList listed;
        for (const auto& c : tree.first().contracts) listed << c.contractNo;
        QCOMPARE(listed, QStringList{S("HT-R")});
        // The notice's own list condition counts the same rows.
        QSqlQuery q = db.exec(S("SELECT COUNT(*) FROM 合同信息 JOIN WYZJ ON WYZJ.合同编号 = 合同信息.合同编号 WHERE ") +
                                  notices::dunning::listCondition(S("HT-R"), {S("01")}, S("202405"), notices::dunning::Grouping::None).text,
                              notices::dunning::listCondition(S("HT-R"), {S("01")}, S("202405"), notices::dunning::Grouping::None).values);
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1);
        for (const char* number : {"HT-S", "HT-J", "HT-T"}) {
            const notices::reportprinter::Condition c = notices::dunning::listCondition(S(number), {S("01")}, S("202405"), notices::dunning::Grouping::None);
            QSqlQuery none = db.exec(S("SELECT COUNT(*) FROM 合同信息 JOIN WYZJ ON WYZJ.合同编号 = 合同信息.合同编号 WHERE ") + c.text, c.values);
            // COUNT without a GROUP BY returns one row even when nothing matches, so next()
            // succeeds here and the zero is read from the value. This relies on Grouping::None
            // adding no grouping.
            QVERIFY(none.next());
            QCOMPARE(none.value(0).toInt(), 0);
        }
    }

    // The item tree holds every fee item, a stopped one too, by category and code.
    void feeItemTreeHoldsStoppedItems()
    {
        Db& db = Db::shared();
        db.exec(S("INSERT INTO SetupSFXM (DH, XM, 收费类别, 终止日期) VALUES ('03', '旧管理费', '其他', ?)"), {dateParam(kDnToday)});
        QStringList shown;
        for (const auto& i : notices::dunning::feeItemTree(db)) shown << i.category + S("/") + i.code + S(" ") + i.name;
        // Deleted before the comparisons, because a failing QCOMPARE leaves the function at once
        // and item 03 would stay in the shared database.
        db.exec(S("DELETE FROM SetupSFXM WHERE DH = '03'"));
        // The database's order of the two category names is its own; the codes follow
        // each other within a category.
        QCOMPARE(shown.size(), 3);
        QVERIFY(shown.contains(S("租金/01 租金")));
        // Holds whichever category comes first: the two codes are at 0 and 1, or at 1 and 2.
        QCOMPARE(shown.indexOf(S("其他/02 管理费")) + 1, shown.indexOf(S("其他/03 旧管理费")));
    }

    void arrearsTreeWithoutRangeOrItems()
    {
        // An empty range or an empty office gives an empty tree, whereas an empty item list still
        // gives the building, just without contracts.
        QVERIFY(notices::dunning::arrearsTree(Db::shared(), S("32"), {}, {S("01")}, S("202405"), kDnToday).isEmpty());
        QVERIFY(notices::dunning::arrearsTree(Db::shared(), QString(), {m_buildings.value(S("2"))}, {S("01")}, S("202405"), kDnToday).isEmpty());
        const auto noItems = notices::dunning::arrearsTree(Db::shared(), S("32"), {m_buildings.value(S("2"))}, {}, S("202405"), kDnToday);
        QCOMPARE(noItems.size(), 1);
        QVERIFY(noItems.first().contracts.isEmpty());
    }

    // The conditions run against the tables the formats join: the month and the
    // items are bound, the grouping ends the text.
    void listConditionSelectsOpenRows_data()
    {
        // The grouping travels as an int and is cast back to the enum in the test.
        QTest::addColumn<int>("grouping");
        QTest::addColumn<QString>("ending");
        QTest::addColumn<QString>("select");
        QTest::addColumn<int>("rows");
        const QString summed = S("SELECT MIN(SETUPSFXM.XM) AS 项目, SUM(WYZJ.ZJ_JE) AS 金额");
        // HT-D has two open rows of 100 during this test, for 202403 and 202405. Detail lists
        // both; grouping by item joins them into one; grouping by item and amount also gives one,
        // because the amounts are equal.
        QTest::newRow("detail") << int(notices::dunning::Grouping::None) << S("IS NULL)") << S("SELECT WYZJ.ZJ_CNY") << 2;
        QTest::newRow("summed") << int(notices::dunning::Grouping::ByItem) << S(" GROUP BY SETUPSFXM.XM") << summed << 1;
        QTest::newRow("by amount") << int(notices::dunning::Grouping::ByItemAmount) << S(" GROUP BY SETUPSFXM.XM, WYZJ.ZJ_JE") << summed << 1;
    }
    void listConditionSelectsOpenRows()
    {
        QFETCH(int, grouping);
        QFETCH(QString, ending);
        QFETCH(QString, select);
        QFETCH(int, rows);
        Db& db = Db::shared();
        // Adds an earlier month to the 202405 row of the fixture, so the condition must take in
        // months before the one asked for.
        db.exec(S("INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES ('HT-D', '01', '202403', 100)"));
        const auto c = notices::dunning::listCondition(S("HT-D"), {S("01")}, S("202405"), notices::dunning::Grouping(grouping));
        QVERIFY2(c.text.endsWith(ending), qPrintable(c.text));
        // The contract number has to travel in the bound values, not in the text.
        QVERIFY(!c.text.contains(S("HT-D")));
        // The text is appended straight after Where, so it must start with a condition and may
        // carry its own GROUP BY at the end.
        QSqlQuery q = db.exec(select + S(" FROM 合同信息 INNER JOIN WYZJ ON WYZJ.合同编号 = 合同信息.合同编号 "
                                "INNER JOIN SETUPSFXM ON SETUPSFXM.DH = WYZJ.ZJ_LX Where ") +
                                  c.text,
                              c.values);
        int n = 0;
        while (q.next()) ++n;
        // Removed before the count is compared, so a wrong count does not leave the extra row to
        // later cases.
        db.exec(S("DELETE FROM WYZJ WHERE 合同编号 = 'HT-D' AND ZJ_CNY = '202403'"));
        QCOMPARE(n, rows);
    }

    void previewBox_data()
    {
        QTest::addColumn<QSizeF>("page");
        QTest::addColumn<QSizeF>("box");
        QTest::addColumn<bool>("hBar");
        QTest::addColumn<bool>("vBar");
        QTest::addColumn<int>("hMax");
        QTest::addColumn<int>("vMax");
        // Each bar takes 7 units from the box, so the scroll range is page − box + 7: 300 − 250 +
        // 7 = 57 across and 200 − 150 + 7 = 57 down.
        QTest::newRow("larger both ways") << QSizeF(300, 200) << QSizeF(250, 150) << true << true << 57 << 57;
        // The width of 240 would fit in 245, but the height needs a vertical bar, which leaves
        // 238. A horizontal bar follows, with a range of 240 − 238 = 2.
        QTest::newRow("the vertical bar leaves too little width") << QSizeF(240, 200) << QSizeF(245, 150) << true << true << 2 << 57;
        QTest::newRow("fits") << QSizeF(210, 148) << QSizeF(250, 160) << false << false << 0 << 0;
    }
    void previewBox()
    {
        QFETCH(QSizeF, page);
        QFETCH(QSizeF, box);
        QFETCH(bool, hBar);
        QFETCH(bool, vBar);
        QFETCH(int, hMax);
        QFETCH(int, vMax);
        // The box comes first and the page second, the reverse of the data columns.
        const auto p = notices::noticerules::previewPlace(box.width(), box.height(), page.width(), page.height());
        QCOMPARE(p.hBar, hBar);
        QCOMPARE(p.vBar, vBar);
        QCOMPARE(p.hMax, hMax);
        QCOMPARE(p.vMax, vMax);
        // A page that scrolls sideways starts at the left edge of the box.
        if (hBar) QCOMPARE(p.left, 0.0);
    }

    void sheetItems()
    {
        using notices::dunningsheet::Row;
        // Five rows but four items: the two rent rows differ in month and are to be merged. The
        // water row has no second name and must still form an item.
        const QList<Row> rows{{S("租金"), S("Rent"), S("202401"), Decimal::fromText(S("100"))},
                              {S("租金"), S("Rent"), S("202402"), Decimal::fromText(S("100.5"))},
                              {S("水费"), QString(), S("202401"), Decimal::fromText(S("3"))},
                              {S("电费"), S("Power"), S("202401"), Decimal::fromText(S("4"))},
                              {S("杂费"), S("Misc"), S("202402"), Decimal::fromText(S("0.25"))}};
        const auto items = notices::dunningsheet::noticeItemsOf(rows);
        QCOMPARE(items.size(), 4);
        // Amounts are written with two decimals and months are parted by a blank, the place where
        // wrapCell may break a line.
        QCOMPARE(items.at(0).months, S("202401[100.00] 202402[100.50]"));
        QCOMPARE(items.at(0).total.toString(2), S("200.50"));
        QCOMPARE(items.at(1).months, S("202401[3.00]"));
        // 200.50 + 3.00 + 4.00 + 0.25.
        QCOMPARE(notices::dunningsheet::grandTotal(items).toString(2), S("207.75"));
        QCOMPARE(notices::dunningsheet::grandTotal({}).toString(2), S("0.00"));
    }

    void pageRange_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        // Ends typed the wrong way round are swapped, and ends outside the list are drawn in to 1
        // and the count.
        QTest::newRow("typed backwards") << 5 << 2 << 9 << 2 << 5;
        QTest::newRow("beyond the list") << 0 << 20 << 9 << 1 << 9;
        QTest::newRow("as typed") << 3 << 4 << 9 << 3 << 4;
        // With no accounts the range is 1 to 0, so a loop running from first to last does nothing.
        QTest::newRow("no accounts") << 1 << 1 << 0 << 1 << 0;
    }
    void pageRange()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, count);
        QFETCH(int, first);
        QFETCH(int, last);
        const auto r = notices::dunningsheet::pageRange(from, to, count);
        QCOMPARE(r.from, first);
        QCOMPARE(r.to, last);
    }

    // Widths are one unit a character at any size; the height of "8" is the size.
    void monthsCellWraps_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("size");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("fits") << S("aaaa bbbb") << 30.0 << 9.0 << QStringList{S("aaaa bbbb")};
        // The cell is 10 wide. "aaaa bbbb" takes 9 and a third word would make 14, so the line
        // breaks there; two lines of 9 take 18 of the 30 in height, and the size stays.
        QTest::newRow("wraps at blanks") << S("aaaa bbbb cccc dddd") << 30.0 << 9.0 << QStringList{S("aaaa bbbb"), S("cccc dddd")};
        // Three lines at size 9 need 27 and only 20 are there, so the size goes down until they
        // fit.
        QTest::newRow("shrinks until the lines fit") << S("aaaa bbbb cccc dddd eeee ffff") << 20.0 << 9.0
                                                     << QStringList{S("aaaa bbbb"), S("cccc dddd"), S("eeee ffff")};
    }
    void monthsCellWraps()
    {
        QFETCH(QString, text);
        QFETCH(double, height);
        QFETCH(double, size);
        QFETCH(QStringList, lines);
        // The two functions stand in for font metrics: the first measures a text's width, the
        // second the line height at a size. As the width ignores the size, shrinking changes the
        // height but not the line breaks.
        const auto cell = notices::dunningsheet::wrapCell(
            text, 10, height, size, [](const QString& t, double) { return double(t.size()); }, [](double s) { return s; });
        QCOMPARE(cell.lines, lines);
        if (lines.size() == 3) QCOMPARE(cell.fontSize, 6.0); // 3 × 6 < 20, 3 × 7 is not
        else QCOMPARE(cell.fontSize, size);
    }

    void workTableNames()
    {
        QCOMPARE(notices::dunningsheet::checkedTableName(S("dunning_20240501_1")), S("dunning_20240501_1"));
        // WYZJ is a well-formed table name and is still refused, so the check asks for the
        // dunning_ prefix and something after it. The prefix must stand at the very start, and the
        // whole name must match, not just its beginning.
        for (const char* bad : {"x; DROP TABLE WYZJ", "", "1abc", "表", "WYZJ", "业主表", "dunning_", "xdunning_1", "dunning_1; DROP TABLE WYZJ"})
            QVERIFY_THROWS_EXCEPTION(DbError, notices::dunningsheet::checkedTableName(S(bad)));
        // A sheet handed the receivables' own table leaves it in place when it closes.
        const qint64 before = Db::shared().scalar(S("SELECT COUNT(*) FROM WYZJ")).toLongLong();
        // The refusal has to come before any DROP is run; the unchanged row count afterwards shows
        // that the table and its rows are still there.
        QVERIFY_THROWS_EXCEPTION(DbError, notices::dunningsheet::dropWorkTable(Db::shared(), S("WYZJ")));
        QCOMPARE(Db::shared().scalar(S("SELECT COUNT(*) FROM WYZJ")).toLongLong(), before);
    }

private:
    std::unique_ptr<TestDb> m_db;
    // Maps a building's number, or "other" for the one of office 33, to the L_ID the database gave
    // it.
    QHash<QString, qint64> m_buildings;
};

// The Q_OBJECT class is defined in this .cpp, so its moc output is included below, after the class
// definition it needs.
QTEST_MAIN(tst_dunning)
#include "tst_dunning.moc"
