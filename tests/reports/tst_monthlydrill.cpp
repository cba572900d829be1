/*
 * Tests the drill-down of report B on two databases, checking both the SQL conditions that pick a
 * column's lines and the lists those conditions produce. initTestCase builds one ReportCheck and
 * commits extra condition lines and opening balances into each database, and every later slot
 * reads through that shared object. A typical case builds Choices, wraps them in a DrillRequest
 * with a column and a row key, passes it to drillLines or openingLines, and formats the result
 * with drillTable. Row keys for buildings are database ids, so requests are built separately for
 * each database.
 */
#include <QSqlQuery>
#include <QtTest>

#include "common/db.h"
#include "common/decimal.h"
#include "common/reportframe.h"
#include "reports/monthlyb.h"
#include "reports/monthlydrill.h"
#include "support/drillconditions.h"
#include "support/reportcheck.h"

namespace monthlyb = reports::monthlyb;

namespace {

// Turns the UTF-8 bytes of a literal into a QString. The Chinese labels need this, since
// fromLatin1, used below for plain digits and codes, would make one character of each byte.
QString U(const char* s)
{
    return QString::fromUtf8(s);
}

// Adds lines for item 01 that columnConditions later finds by their one-letter names. They go in
// once per database, before any test runs, and stay for the whole run.
void addConditionLines(Db& db)
{
    Transaction tx(db);
    drillconditions::addLines(db, QStringLiteral("01"));
    tx.commit();
}

// The owner of A103 (office 41, building A座) with two opening balances of 02: 500.00
// of which 200.00 was collected before January 2025 and 50.00 in March 2025, and
// 80.00 collected in full in 2024.
void addOpeningBalances(Db& db)
{
    Transaction tx(db);
    // The room is found by name alone, without its building or office, so this relies on A103
    // naming one room in the fixture.
    const QVariant unit = db.scalar(QStringLiteral("SELECT S_ID FROM 室表 WHERE 室 = 'A103'"));
    const qint64 household = db.insert(QStringLiteral("INSERT INTO 业主表 (S_ID, 姓名, 业主编号) VALUES (?, ?, 'Y41-01')"),
                                       {unit, QString::fromUtf8("王业主")}, QStringLiteral("ZH_ID"));
    // Inserts one opening balance of item 02 for the household and returns its QC_ID, which
    // collect needs to attach payments to that balance. The amount must be valid decimal text,
    // because the parse result is dereferenced unchecked.
    const auto balance = [&](const char* amount) {
        return db.insert(QStringLiteral("INSERT INTO WYZQ (ZH_ID, QC_LX, QC_yszj) VALUES (?, '02', ?)"),
                         {household, QVariant::fromValue(*Decimal::parse(QString::fromLatin1(amount)))}, QStringLiteral("QC_ID"));
    };
    // Records a payment against an opening balance. The day decides which columns see it: a day
    // before 2025 lowers what was owed at January, a day in March 2025 counts as collected in the
    // month under test.
    const auto collect = [&](qint64 id, const char* amount, const QDate& day) {
        db.exec(QStringLiteral("INSERT INTO WYSZ (QC_ID, SZ_je, SZ_szrq) VALUES (?, ?, ?)"),
                {id, QVariant::fromValue(*Decimal::parse(QString::fromLatin1(amount))), day});
    };
    const qint64 owed = balance("500.00");
    collect(owed, "200.00", QDate(2024, 12, 15));
    collect(owed, "50.00", QDate(2025, 3, 12));
    // Payments equal the balance, 80.00 less 80.00, so nothing is owed at January 2025.
    // openingBalancesFollowTheirColumns depends on this one staying out, as it expects a single
    // opening line.
    collect(balance("80.00"), "80.00", QDate(2024, 6, 1));
    tx.commit();
}

// Returns the names of the lines that a column's condition lets through, joined into one string
// such as "abch". The month is fixed at 202403, so the expected letters in columnConditions_data
// hold for that month only.
QString namesListed(Db& db, int column, bool parking)
{
    // drillColumnSql fills binds to go with the text it returns, so the two must be passed on
    // together.
    QVariantList binds;
    const QString cond = monthlyb::drillColumnSql(db.dialect(), column, parking, QStringLiteral("202403"), binds);
    return drillconditions::namesTaken(db, cond, binds);
}

// Base choices shared by the tests: one office, one month, items 01 and 02, grouped by building.
// The items and itemNames lists run in parallel, so 01 is 租金 and 02 is 物业管理费. The places list is
// left empty, and callers that group by building or unit fill it from the database they are about
// to query.
monthlyb::Choices buildingChoices(const QString& office, const QString& month)
{
    monthlyb::Choices c;
    c.month = month;
    c.offices = {office};
    c.items = {QStringLiteral("01"), QStringLiteral("02")};
    c.itemNames = {U("租金"), U("物业管理费")};
    c.grouping = monthlyb::Grouping::Building;
    return c;
}

// Lists the ids of an office's buildings in ascending order. The order matters, since several
// tests take the first id of office 41 as A座. The office must be a single code: a joined value
// such as "41,42" would be compared as one string.
QList<qint64> buildingsOf(Db& db, const QString& office)
{
    QList<qint64> ids;
    QSqlQuery q = db.exec(QStringLiteral("SELECT L_ID FROM 楼表 WHERE 管理处 = ? ORDER BY L_ID"), {office});
    while (q.next())
        ids << q.value(0).toLongLong();
    return ids;
}

} // namespace

// The drill-down of report B: the column conditions over lines made for them, and the
// lists behind the cells of a run on the report fixture, on SQLite and PostgreSQL.
class TestMonthlyDrill : public QObject {
    Q_OBJECT
    std::unique_ptr<ReportCheck> m_check;

private slots:
    // QtTest calls this once before the test slots. The rows it commits are also present for
    // eachListTotalsItsCell, so the report cells and the drill lists there both have to account
    // for them.
    void initTestCase()
    {
        m_check = std::make_unique<ReportCheck>();
        for (Db* db : m_check->both()) {
            addConditionLines(*db);
            addOpeningBalances(*db);
        }
    }
    void cleanupTestCase() { m_check.reset(); }

    // Each row gives a column, the parking flag and the letters of the lines expected. The sets
    // fit together, which helps when changing one: [5] "efik" is [15] "ek" plus [22] "fi", and
    // [26] "de" is [8] "d" plus [9] "e".
    void columnConditions_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("parking");
        QTest::addColumn<QString>("listed");
        QTest::newRow("2 charged in the month") << 2 << false << "abch";
        QTest::newRow("3 changed in the month") << 3 << false << "i";
        QTest::newRow("5 old arrears owed") << 5 << false << "efik";
        QTest::newRow("7 month collected or refunded") << 7 << false << "bh";
        // Line h, which [16] lists as refunded, counts under [7] for ordinary fees but drops out
        // for parking.
        QTest::newRow("7 parking: collected only") << 7 << true << "b";
        QTest::newRow("8 this year") << 8 << false << "d";
        QTest::newRow("9 old arrears") << 9 << false << "e";
        QTest::newRow("10 ahead") << 10 << false << "g";
        QTest::newRow("12 paid before, due now") << 12 << false << "ch";
        QTest::newRow("13 paid ahead so far") << 13 << false << "g";
        QTest::newRow("14 this year so far") << 14 << false << "bcdhln";
        // The parking form of [14] leaves out n, which the ordinary form includes.
        QTest::newRow("14 parking: collected this year") << 14 << true << "bcdhl";
        QTest::newRow("15 old arrears so far") << 15 << false << "ek";
        QTest::newRow("16 refunds this year") << 16 << false << "h";
        QTest::newRow("21 this year unpaid") << 21 << false << "aj";
        QTest::newRow("22 old arrears unpaid") << 22 << false << "fi";
        // This set is the parking form of [14] "bcdhl" together with [15] "ek" and [13] "g".
        QTest::newRow("24 collected this year") << 24 << false << "bcdeghkl";
        QTest::newRow("25 settled away") << 25 << false << "l";
        QTest::newRow("26 arrears collected") << 26 << false << "de";
        QTest::newRow("27 this month unpaid") << 27 << false << "a";
        // The condition for column 4 filters nothing out. That drillLines still returns no lines
        // for column 4, as listOfACell checks, therefore cannot come from this condition.
        QTest::newRow("4 lists every line") << 4 << false << "abcdefghijklmn";
    }
    void columnConditions()
    {
        QFETCH(int, column);
        QFETCH(bool, parking);
        QFETCH(QString, listed);
        for (Db* db : m_check->both())
            QCOMPARE(namesListed(*db, column, parking), listed);
    }

    // Every drillable cell of a building run lists lines whose total is the cell, and
    // the lists are alike on both back ends.
    void eachListTotalsItsCell_data()
    {
        QTest::addColumn<QString>("office");
        QTest::addColumn<QString>("month");
        QTest::addColumn<int>("grouping");
        using G = monthlyb::Grouping;
        QTest::newRow("buildings 41 202503") << "41" << "202503" << int(G::Building);
        QTest::newRow("buildings 41 202601") << "41" << "202601" << int(G::Building);
        QTest::newRow("buildings 42 202502") << "42" << "202502" << int(G::Building);
        QTest::newRow("units 41 202506") << "41" << "202506" << int(G::Unit);
        // A refund (H42-04's 202502 rent, refunded 2025-03-05) takes the line out of the run's
        // [7], [8] and [14] of 2025, while the lists, by their columns' conditions, still
        // show it: the offices and items are drilled in months it does not touch.
        QTest::newRow("offices 202412") << "41,42" << "202412" << int(G::Office);
        QTest::newRow("fee items 202601") << "41,42" << "202601" << int(G::FeeItem);
        QTest::newRow("parking offices 202503") << "41,42" << "202503" << int(G::ParkingOffice);
    }
    void eachListTotalsItsCell()
    {
        QFETCH(QString, office);
        QFETCH(QString, month);
        QFETCH(int, grouping);
        // One flat list of table rows per database, compared after both have been read. Every
        // table ends in its totals row, so a line that moved from one cell's list to another would
        // also show up as a difference.
        QList<QStringList> lists[2];
        for (int b = 0; b < 2; ++b) {
            Db& db = *m_check->both()[b];
            // buildingChoices takes a single office, so the first code is passed here and the full
            // list replaces it on the next line.
            monthlyb::Choices c = buildingChoices(office.section(QLatin1Char(','), 0, 0), month);
            c.offices = office.split(QLatin1Char(','));
            c.grouping = monthlyb::Grouping(grouping);
            if (c.grouping == monthlyb::Grouping::ParkingOffice)
                c.items << QStringLiteral("06");
            // Places are ids of the database being queried, so they are read inside the loop. The
            // building and unit data rows name a single office, which lets the office text serve
            // directly as the bind value.
            if (c.grouping == monthlyb::Grouping::Building)
                c.places = buildingsOf(db, office);
            if (c.grouping == monthlyb::Grouping::Unit) {
                QSqlQuery q = db.exec(QStringLiteral("SELECT s.S_ID FROM 室表 s JOIN 楼表 b ON b.L_ID = s.L_ID WHERE b.管理处 = ? ORDER BY s.S_ID"), {office});
                while (q.next())
                    c.places << q.value(0).toLongLong();
            }
            QList<QStringList> grid;
            try {
                grid = monthlyb::runTexts(db, c);
            } catch (const DbError& e) {
                QFAIL(qPrintable(QStringLiteral("run: ") + e.text()));
            }
            // Without this check a grid holding only its last row would skip the loop below, and
            // the test would pass having compared nothing.
            QVERIFY(grid.size() >= 2);
            // The last grid row is not drilled, hence the bound of r + 1.
            for (int r = 0; r + 1 < grid.size(); ++r) {
                for (int col = 2; col <= 27; ++col) {
                    // Columns 2 to 27 are tried, and those that offer no drill-down are passed
                    // over.
                    if (!monthlyb::isDrillColumn(col))
                        continue;
                    monthlyb::DrillRequest req;
                    req.choices = c;
                    req.column = col;
                    // Cell 28, beyond the last column tried here, carries the key that identifies
                    // the row to the drill. For a building run it is a database id, so it has to
                    // come from this database's own grid.
                    req.key = grid[r][28];
                    // An owner row is recognised by the marker in its label, and the request must
                    // say so because the key alone does not carry it.
                    req.ownerRow = grid[r][1].contains(U("[产权人]"));
                    QList<monthlyb::DrillLine> lines;
                    try {
                        lines = monthlyb::drillLines(db, req);
                        // A cell's amount can include opening balances, which drillLines does not
                        // return. For [5] of A座 in 202503, for example, the 300.00 still owed at
                        // January comes from here.
                        lines += monthlyb::openingLines(db, req);
                    } catch (const DbError& e) {
                        QFAIL(qPrintable(QStringLiteral("drill: ") + e.text()));
                    }
                    const QList<QStringList> table = monthlyb::drillTable(lines);
                    // drillTable adds a totals row even when there are no lines, so last() has a
                    // row to return for an empty cell too.
                    const QStringList& total = table.last();
                    QCOMPARE(total.mid(1, 4), (QStringList{U("合计"), U("合计"), U("合计"), U("合计")}));
                    const Decimal cell = report::shownNumber(grid[r][col]);
                    // Both texts are turned into numbers first, so the comparison is of values and
                    // not of how the grid and the list format them.
                    QVERIFY2(report::shownNumber(total[5]) == cell,
                             qPrintable(QStringLiteral("row %1 column %2: cell %3, list %4").arg(grid[r][1]).arg(col).arg(grid[r][col], total[5])));
                    // Building keys differ between the databases; the lists must not.
                    for (const QStringList& row : table)
                        lists[b] << row;
                }
            }
        }
        QCOMPARE(lists[1], lists[0]);
    }

    // The drill's read, the SQLite and the PostgreSQL text (a building's lines numbered
    // in room order each in its own way), gives the same lines in the same order; the
    // building keys are each database's own.
    void bothTextsGiveTheSameLines_data()
    {
        QTest::addColumn<int>("grouping");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("byMonth");
        using G = monthlyb::Grouping;
        QTest::newRow("building, month's charges by item") << int(G::Building) << 2 << false;
        QTest::newRow("building, month's charges by month") << int(G::Building) << 2 << true;
        QTest::newRow("building, collected since January") << int(G::Building) << 14 << false;
        QTest::newRow("office, month's charges") << int(G::Office) << 2 << false;
    }
    void bothTextsGiveTheSameLines()
    {
        QFETCH(int, grouping);
        QFETCH(int, column);
        QFETCH(bool, byMonth);
        // Builds the same request for whichever database is passed in. Only the building ids can
        // differ, which is why the bind values below are computed per database.
        const auto request = [&](Db& db) {
            monthlyb::DrillRequest req;
            req.choices = buildingChoices(QStringLiteral("41"), QStringLiteral("202503"));
            req.choices.grouping = monthlyb::Grouping(grouping);
            req.column = column;
            req.byMonth = byMonth;
            if (req.choices.grouping == monthlyb::Grouping::Building) {
                req.choices.places = buildingsOf(db, QStringLiteral("41"));
                req.key = QString::number(req.choices.places.first()); // A座
            } else {
                // An office row's key is the office code itself, the same in both databases.
                req.key = QStringLiteral("41");
            }
            return req;
        };
        namedqueries::SameRows how;
        // Defines how a result row becomes comparable text. SQLite has no date type of its own, so
        // the two drivers can hand back different types for the same moment.
        how.read = [](const QSqlQuery& q, const Dialect&) {
            QStringList row;
            for (int col = 0; col < 5; ++col)
                row << namedqueries::cellText(q.value(col));
            // Columns 5 to 9 hold date-times. They are converted and written in one fixed format,
            // down to the second, so that equal moments give equal text on both sides.
            for (int col = 5; col < 10; ++col)
                row << toDateTime(q.value(col)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            return row;
        };
        // The query comes from one request, while the lambda supplies the values for each database
        // with its own building key. The result is an empty string when the rows agree, and
        // otherwise the explanation printed on failure.
        const QString why = m_check->sameRows(monthlyb::drillLinesRead(request(m_check->sqlite())).query,
                                              [&](Db& db) { return monthlyb::drillLinesRead(request(db)).values; }, how);
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }

    // The list of one cell: its lines in order, the totals row, nothing behind a cell
    // without lines.
    void listOfACell()
    {
        for (Db* db : m_check->both()) {
            monthlyb::Choices c = buildingChoices(QStringLiteral("41"), QStringLiteral("202503"));
            c.places = buildingsOf(*db, QStringLiteral("41"));
            monthlyb::DrillRequest req;
            req.choices = c;
            req.column = 2;
            req.key = QString::number(c.places.first()); // A座: A101 H41-01, A102 H41-02
            req.byMonth = false;
            QList<QStringList> table = monthlyb::drillTable(monthlyb::drillLines(*db, req));
            // Four lines and the totals row, which carries the next running number, 5.
            QCOMPARE(table.size(), 5);
            QCOMPARE(table[0].mid(3, 3), (QStringList{QStringLiteral("202503"), U("租金"), QStringLiteral("1000.00")}));
            // Cell 6 of a line is a date, while the same cell of the totals row below holds an
            // amount.
            QCOMPARE(table[0][6], QStringLiteral("2025-03-10"));
            QCOMPARE(table[4], (QStringList{QStringLiteral("5"), U("合计"), U("合计"), U("合计"), U("合计"), QStringLiteral("3250.00"),
                                            QStringLiteral("3250.00"), QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("0.00"),
                                            QStringLiteral("0.00")}));
            // Column 9 (old arrears collected in the month): nothing was.
            req.column = 9;
            table = monthlyb::drillTable(monthlyb::drillLines(*db, req));
            // With no lines the table is just the totals row, numbered 1 and with every amount at
            // 0.00.
            QCOMPARE(table, (QList<QStringList>{{QStringLiteral("1"), U("合计"), U("合计"), U("合计"), U("合计"), QStringLiteral("0.00"),
                                                  QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("0.00"),
                                                  QStringLiteral("0.00"), QStringLiteral("0.00")}}));
            // A column that lists no lines, and a key of another grouping, list nothing.
            req.column = 4;
            QVERIFY(monthlyb::drillLines(*db, req).isEmpty());
        }
    }

    // The opening balances behind [5], [9], [15], [22], [24] and [26] of daily fees: what
    // was still owed at January, what was collected in the month and since January, what
    // is still owed; a balance settled before the year and every other column list none.
    void openingBalancesFollowTheirColumns_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("amount"); // empty: no opening balance listed
        // The balance of 500.00 less the 200.00 paid in December 2024 leaves 300.00 at January.
        // The March payment of 50.00 gives [9], [15], [24] and [26], and leaves 250.00 for [22].
        QTest::newRow("5 owed at January") << 5 << "300.00";
        QTest::newRow("9 collected in the month") << 9 << "50.00";
        QTest::newRow("15 collected this year") << 15 << "50.00";
        QTest::newRow("24 collected this year") << 24 << "50.00";
        QTest::newRow("22 still owed") << 22 << "250.00";
        QTest::newRow("26 collected in the month") << 26 << "50.00";
        QTest::newRow("2 none") << 2 << "";
        QTest::newRow("21 none") << 21 << "";
    }
    void openingBalancesFollowTheirColumns()
    {
        QFETCH(int, column);
        QFETCH(QString, amount);
        for (Db* db : m_check->both()) {
            monthlyb::Choices c = buildingChoices(QStringLiteral("41"), QStringLiteral("202503"));
            c.places = buildingsOf(*db, QStringLiteral("41"));
            monthlyb::DrillRequest req;
            req.choices = c;
            req.column = column;
            req.key = QString::number(c.places.first());
            const QList<monthlyb::DrillLine> lines = monthlyb::openingLines(*db, req);
            if (amount.isEmpty()) {
                QVERIFY(lines.isEmpty());
                // Moves on to the other database instead of returning, so that both are checked
                // for the columns without opening balances.
                continue;
            }
            // Only the 500.00 balance may appear, since the 80.00 one was settled in 2024.
            QCOMPARE(lines.size(), 1);
            QCOMPARE(lines[0].month, U("期初"));
            QCOMPARE(lines[0].item, U("物业管理费"));
            QCOMPARE(lines[0].amount.toString(2), amount);
            // Only the end of the place text is checked, so what comes before the room name is
            // left open.
            QVERIFY(lines[0].place.endsWith(U("A103室")));
            // Added after the lines, into the list's total.
            QList<monthlyb::DrillLine> all = monthlyb::drillLines(*db, req);
            // Summed before the opening line is appended. The expected total can then be stated as
            // the lines' sum plus the opening amount, independent of the table's own adding.
            Decimal linesTotal;
            for (const monthlyb::DrillLine& l : all)
                linesTotal += l.amount;
            all += lines;
            const QList<QStringList> table = monthlyb::drillTable(all);
            QCOMPARE(table.last()[5], (linesTotal + lines[0].amount).toString(2));
            // The second row from the end is the last line before the totals, which is where the
            // appended opening balance must stand.
            QCOMPARE(table[table.size() - 2][3], U("期初"));
            QCOMPARE(table[table.size() - 2][6], QString()); // no dates
            // Under parking fees there are none.
            req.choices.grouping = monthlyb::Grouping::ParkingOffice;
            QVERIFY(monthlyb::openingLines(*db, req).isEmpty());
        }
    }

    // A building's lines come in room order, a shorter room name first, whatever order
    // the units were made in, and each shows its contract's whole area, a unit in
    // another building included. Office 43 is this case's own.
    void buildingLinesInRoomOrderWithWholeAreas()
    {
        for (Db* db : m_check->both()) {
            // These rows are committed and not removed afterwards. QtTest runs slots in the order
            // they are declared, so this one comes last, and the report runs above ask for offices
            // 41 and 42 only.
            Transaction tx(*db);
            db->execute(QStringLiteral("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 对应部门代号, 商用物业) VALUES ('43', '北区', '43', 1)"));
            const auto building = [&](const char* name) {
                return db->insert(QStringLiteral("INSERT INTO 楼表 (管理处, 楼编号, 地址1, 开始日期) VALUES ('43', ?, ?, ?)"),
                                  {QString::fromUtf8(name), QString::fromUtf8(name), QDate(2020, 1, 1)}, QStringLiteral("L_ID"));
            };
            const qint64 e = building("E座");
            const qint64 f = building("F座");
            const auto unit = [&](qint64 lid, const char* room, const char* area) {
                return db->insert(QStringLiteral("INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期) VALUES (?, ?, 1, ?, ?)"),
                                  {lid, QString::fromLatin1(room), QVariant::fromValue(*Decimal::parse(QString::fromLatin1(area))),
                                   QDate(2020, 1, 1)},
                                  QStringLiteral("S_ID"));
            };
            // The order is deliberate: E10 is made before E9, so sorting by id would put E10
            // first, and so would plain text order. Only shorter names first gives E9, then E10.
            const qint64 e10 = unit(e, "E10", "70.25");
            const qint64 f1 = unit(f, "F1", "30.5");
            const qint64 e9 = unit(e, "E9", "50");
            // Creates a contract, ties it to its units in the order given and charges each item
            // for 202503. The contract number doubles as its name and counterparty, and the
            // charges refer to the contract by that number, not by the new id.
            const auto contract = [&](const char* number, const QList<qint64>& units, const QList<QPair<const char*, const char*>>& charges) {
                const qint64 hid = db->insert(QStringLiteral("INSERT INTO 合同信息 (合同编号, 区域代号, 合同名称, 对方单位, 合同状态) "
                                                             "VALUES (?, '43', ?, ?, '执行')"),
                                              {QString::fromLatin1(number), QString::fromLatin1(number), QString::fromLatin1(number)},
                                              QStringLiteral("ID"));
                for (qint64 u : units)
                    db->execute(QStringLiteral("INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期) VALUES (?, ?, ?)"),
                                {hid, u, QDateTime(QDate(2025, 1, 1), QTime(0, 0))});
                for (const auto& [item, amount] : charges)
                    db->execute(QStringLiteral("INSERT INTO WYZJ (ZJ_LX, 合同编号, GYD, ZJ_CNY, 日期, ZJ_JE) VALUES (?, ?, '43', '202503', ?, ?)"),
                                {QString::fromLatin1(item), QString::fromLatin1(number), QDateTime(QDate(2025, 3, 1), QTime(0, 0)),
                                 QVariant::fromValue(*Decimal::parse(QString::fromLatin1(amount)))});
            };
            // One contract over units in two buildings. Its line under E座 must show the whole
            // area, 70.25 plus 30.5, which is 100.75.
            contract("H43-10", {e10, f1}, {{"01", "700.00"}});
            contract("H43-09", {e9}, {{"01", "500.00"}, {"02", "90.00"}});
            // A second contract on E9: the lines of one unit go by item, whichever contract.
            contract("H43-11", {e9}, {{"01", "300.00"}});
            tx.commit();

            monthlyb::Choices c = buildingChoices(QStringLiteral("43"), QStringLiteral("202503"));
            c.places = {e, f};
            monthlyb::DrillRequest req;
            req.choices = c;
            req.column = 2;
            req.key = QString::number(e);
            QList<QStringList> listed;
            for (const monthlyb::DrillLine& l : monthlyb::drillLines(*db, req))
                listed << QStringList{l.place, l.area, l.amount.toString(2)};
            // E9 comes first with its two 01 charges, 500.00 and 300.00, then its 02 charge of
            // 90.00, so H43-09 appears on both sides of H43-11. E10 follows with 700.00. The space
            // that opens each place is part of the expected text.
            QCOMPARE(listed, (QList<QStringList>{{QStringLiteral(" H43-09"), QStringLiteral("50.00"), QStringLiteral("500.00")},
                                                 {QStringLiteral(" H43-11"), QStringLiteral("50.00"), QStringLiteral("300.00")},
                                                 {QStringLiteral(" H43-09"), QStringLiteral("50.00"), QStringLiteral("90.00")},
                                                 {QStringLiteral(" H43-10"), QStringLiteral("100.75"), QStringLiteral("700.00")}}));
            // The other building lists no line: each contract's first unit is in E座.
            req.key = QString::number(f);
            QVERIFY(monthlyb::drillLines(*db, req).isEmpty());
        }
    }
};

// Supplies main() and runs the slots. The moc include after it is needed because the Q_OBJECT
// class is defined in a source file, not in a header.
QTEST_MAIN(TestMonthlyDrill)
#include "tst_monthlydrill.moc"
