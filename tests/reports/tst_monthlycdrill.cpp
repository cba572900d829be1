/*
 * Checks that the list behind a report cell holds the right lines and adds up to the figure in
 * that cell. addFixture writes one household, one street committee and one parking space into both
 * databases, and the tests then only read these rows, apart from a short change of an address.
 * dailyChoices and request build the input, and tableOf joins charge lines, opening balances and
 * totals into the text rows that are compared. Since the rows are shared, a line added to the
 * fixture can change the expected figures of several tests. The IDs differ per database, so m_ids
 * and both() must be indexed alike.
 */
#include <QSqlQuery>
#include <QtTest>

#include "common/db.h"
#include "common/decimal.h"
#include "common/reportframe.h"
#include "reports/monthlyc.h"
#include "reports/monthlycdrill.h"
#include "support/drillconditions.h"
#include "support/reportcheck.h"

namespace monthlyc = reports::monthlyc;

namespace {

QString U(const char* s)
{
    return QString::fromUtf8(s);
}

// v has to be plain ASCII that Decimal can parse, because the result is dereferenced at once. The
// amount stays a Decimal and never passes through a double.
QVariant money(const char* v)
{
    return QVariant::fromValue(*Decimal::parse(QString::fromLatin1(v)));
}

// An invalid QDate becomes an empty QVariant, which is how the fixture writes a line that has not
// been collected.
QVariant dateOrNull(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

// Filled separately for each database; an ID taken from one must not be used as a key in the
// other.
struct Ids {
    qint64 building = 0;  // A座 (office 41)
    qint64 committee = 0; // its street committee
    qint64 registration = 0;
    qint64 ownership = 0;
};

// A household of A103 (A座, office 41) with its own lines in 202403 and opening
// balances; the street committee of A座; the parking space of office 42's registration
// with its garage, and an owner of that space with a line of its own.
Ids addFixture(Db& db)
{
    // The commit comes after the last insert, so the IDs are returned only once all the rows are
    // written.
    Transaction tx(db);
    Ids ids;
    drillconditions::addLines(db, QStringLiteral("02"));

    const QVariant unit = db.scalar(QStringLiteral("SELECT S_ID FROM 室表 WHERE 室 = 'A103'"));
    // Read from the same unit row as S_ID, so the household is sure to live in the building whose
    // ID the tests use as key.
    ids.building = db.scalar(QStringLiteral("SELECT L_ID FROM 室表 WHERE 室 = 'A103'")).toLongLong();
    const qint64 household = db.insert(QStringLiteral("INSERT INTO 业主表 (S_ID, 姓名) VALUES (?, ?)"), {unit, U("孙业主")},
                                       QStringLiteral("ZH_ID"));
    // 202403: 106.00 of which 100.00 net, collected in the month; 50.00 collected without
    // a net figure; 30.00 of another nature; 40.00 charged for March and unpaid.
    const auto line = [&](const char* nature, const char* amount, const QVariant& net, const QDate& collected) {
        // Type '02' and month 202403 are fixed here because dailyChoices asks for just these;
        // other values would drop the lines from the lists.
        db.exec(QStringLiteral("INSERT INTO WYZJ (ZJ_LX, ZH_ID, FWXZ_DH, ZJ_CNY, ZJ_JE, 收入, ZJ_SKRQ) VALUES ('02', ?, ?, '202403', ?, ?, ?)"),
                {household, QString::fromLatin1(nature), money(amount), net, dateOrNull(collected)});
    };
    line("01", "106.00", money("100.00"), QDate(2024, 3, 10));
    line("01", "50.00", QVariant(), QDate(2024, 3, 12));
    // The only line of nature 02. dailyChoices leaves it out, while the committee test chooses
    // both natures and so takes it in.
    line("02", "30.00", money("30.00"), QDate(2024, 3, 11));
    // Without a collection date this line counts in the gross amount but not in the date totals:
    // 196.00 against 156.00 under column 2.
    line("01", "40.00", QVariant(), QDate());
    const auto balance = [&](const char* amount) {
        return db.insert(QStringLiteral("INSERT INTO WYZQ (ZH_ID, QC_LX, QC_yszj, FWXZ_DH) VALUES (?, '02', ?, '01')"), {household, money(amount)},
                         QStringLiteral("QC_ID"));
    };
    const auto collect = [&](qint64 id, const char* amount, const QDate& day) {
        db.exec(QStringLiteral("INSERT INTO WYSZ (QC_ID, SZ_je, SZ_szrq) VALUES (?, ?, ?)"), {id, money(amount), day});
    };
    // Two payments on either side of the new year: 500.00 less 200.00 leaves 300.00 owed at
    // January, and the 50.00 of March is this year's collection.
    const qint64 owed = balance("500.00");
    collect(owed, "200.00", QDate(2023, 12, 15));
    collect(owed, "50.00", QDate(2024, 3, 12));
    collect(balance("80.00"), "80.00", QDate(2023, 6, 1));

    ids.committee = db.insert(QStringLiteral("INSERT INTO YWH (YWH_MC, GYD_DH) VALUES (?, '41')"), {U("东区街坊")}, QStringLiteral("YWH_ID"));
    // Ties the building to the committee. The committee test looks up the report row by the
    // committee's ID and expects the household's lines behind it.
    db.exec(QStringLiteral("INSERT INTO YWH_FW (YWH_ID, L_ID) VALUES (?, ?)"), {ids.committee, ids.building});

    db.exec(QStringLiteral("INSERT INTO 车库名 (管理处, 车库编号, 车库名) VALUES ('42', 'G1', ?)"), {U("一号车库")});
    const qint64 space = db.insert(QStringLiteral("INSERT INTO 车位说明表 (管理处, 车库编号, 车位编号) VALUES ('42', 'G1', 'P-01')"), {},
                                   QStringLiteral("ID"));
    // The registration is already there and is found by its space number; only the garage, the
    // space and the ownership are inserted here.
    ids.registration = db.scalar(QStringLiteral("SELECT 登记ID FROM 车位申请登记表 WHERE 车位编号 = 'P-01'")).toLongLong();
    // Registration and ownership now point to the same space, so one space gives two report rows,
    // told apart by ownerRow in parkingRows.
    db.exec(QStringLiteral("UPDATE 车位申请登记表 SET 车位ID = ? WHERE 登记ID = ?"), {space, ids.registration});
    ids.ownership = db.insert(QStringLiteral("INSERT INTO 车位产权 (车位ID, 产权人, 车牌号) VALUES (?, ?, 'A88888')"), {space, U("钱产权")},
                              QStringLiteral("ID"));
    // Charged to the ownership's ID, not to the space or the registration, so the line belongs to
    // the owner's row.
    db.exec(QStringLiteral("INSERT INTO WYZJ (ZJ_LX, CW_ID, ZJ_CNY, ZJ_JE) VALUES ('06', ?, '202503', 120)"), {ids.ownership});
    tx.commit();
    return ids;
}

QString namesListedC(Db& db, int column)
{
    // The condition and its binds have to travel together: the values belong to the placeholders
    // of this one condition.
    QVariantList binds;
    const QString cond = monthlyc::drillColumnSql(db.dialect(), column, QStringLiteral("202403"), binds);
    return drillconditions::namesTaken(db, cond, binds);
}

monthlyc::Choices dailyChoices(monthlyc::Grouping g, qint64 place)
{
    monthlyc::Choices c;
    c.month = QStringLiteral("202403");
    c.offices = {QStringLiteral("41")};
    c.items = {QStringLiteral("02")};
    c.itemNames = {U("物业管理费")};
    c.natures = {QStringLiteral("01")};
    c.grouping = g;
    // A place of 0 leaves places empty, which is how the committee test runs without picking a
    // building.
    if (place)
        c.places = {place};
    return c;
}

monthlyc::DrillRequest request(const monthlyc::Choices& c, int column, const QString& key)
{
    monthlyc::DrillRequest r;
    r.choices = c;
    r.column = column;
    r.key = key;
    // This text differs from the plain one in itemNames, so the expected item cells show which of
    // the two the lists use. Only item 02 is mapped; the parking test asks for item 06 and does
    // not check that cell.
    r.itemTexts = {{QStringLiteral("02"), U("物业管理费【2030-12-31】")}};
    return r;
}

QList<QStringList> tableOf(Db& db, const monthlyc::DrillRequest& r)
{
    QList<monthlyc::DrillLine> lines = monthlyc::drillLines(db, r);
    // Opening balances go after the charge lines. openingBalances relies on this order when it
    // looks for the balance in the row just above the totals.
    lines += monthlyc::openingLines(db, r);
    return monthlyc::drillTable(lines);
}

// The totals row continues the numbering, so its number is the count of lines plus one. Four
// leading cells and six figures make ten cells.
QStringList totalsRow(int number, const QStringList& figures)
{
    return QStringList{QString::number(number), U("合计"), U("合计"), U("合计")} + figures;
}

} // namespace

// The drill-down of report C on the report fixture: the column conditions, the amount
// of each column's kind, the opening balances, parking rows and the totals, on SQLite
// and PostgreSQL in each test.
class TestMonthlyCDrill : public QObject {
    Q_OBJECT
    std::unique_ptr<ReportCheck> m_check;
    Ids m_ids[2];

private slots:
    void initTestCase()
    {
        m_check = std::make_unique<ReportCheck>();
        for (int b = 0; b < 2; ++b)
            m_ids[b] = addFixture(*m_check->both()[b]);
    }
    void cleanupTestCase() { m_check.reset(); }

    void columnConditions_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("listed");
        QTest::newRow("2 charged in the month") << 2 << "abch";
        QTest::newRow("3 changed in the month") << 3 << "i";
        QTest::newRow("5 old arrears owed") << 5 << "efik";
        QTest::newRow("7 month collected") << 7 << "b";
        QTest::newRow("8 this year") << 8 << "d";
        QTest::newRow("9 old arrears") << 9 << "e";
        QTest::newRow("10 ahead") << 10 << "g";
        QTest::newRow("11 the month's tax") << 11 << "b";
        QTest::newRow("13 paid before, due now") << 13 << "ch";
        QTest::newRow("14 paid ahead so far") << 14 << "g";
        QTest::newRow("15 this year so far") << 15 << "bcdhl";
        QTest::newRow("16 collected this year, not refunded") << 16 << "bcdegkl";
        QTest::newRow("17 old arrears so far") << 17 << "ek";
        QTest::newRow("18 refunds this year") << 18 << "h";
        // This is the union of columns 14, 15 and 17: g, bcdhl and ek give bcdeghkl. Column 16 is
        // the same set without h, the one line listed under 18.
        QTest::newRow("28 collected this year") << 28 << "bcdeghkl";
        QTest::newRow("29 as 16") << 29 << "bcdegkl";
        QTest::newRow("31 settled away") << 31 << "l";
        QTest::newRow("4 lists every line") << 4 << "abcdefghijklmn";
    }
    void columnConditions()
    {
        QFETCH(int, column);
        QFETCH(QString, listed);
        // QCOMPARE leaves the function at the first mismatch, so a failure on the first database
        // means the second was not tried.
        for (Db* db : m_check->both())
            QCOMPARE(namesListedC(*db, column), listed);
    }

    // The household's lines of 202403 under a column of each kind: net (a line collected
    // without 收入 counts whole, as the report's cell does), tax (none on that line), gross;
    // only the run's natures; the date totals add the lines whose date is set.
    void amountsByColumn_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<QStringList>("totals");
        QTest::newRow("7 net") << 7 << QStringList{QStringLiteral("100.00"), QStringLiteral("50.00")}
                               << QStringList{QStringLiteral("150.00"), QStringLiteral("150.00"), QStringLiteral("0.00"),
                                              QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("0.00")};
        // Tax is gross less net: 106.00 - 100.00 = 6.00. The line without a net figure counts
        // whole as net, so its tax is 0.00.
        QTest::newRow("11 tax") << 11 << QStringList{QStringLiteral("6.00"), QStringLiteral("0.00")}
                                << QStringList{QStringLiteral("6.00"), QStringLiteral("6.00"), QStringLiteral("0.00"),
                                               QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("0.00")};
        // 106.00 + 50.00 + 40.00 = 196.00. The second figure takes only dated lines, so the 40.00
        // drops out and 156.00 remains.
        QTest::newRow("2 gross") << 2 << QStringList{QStringLiteral("106.00"), QStringLiteral("50.00"), QStringLiteral("40.00")}
                                 << QStringList{QStringLiteral("196.00"), QStringLiteral("156.00"), QStringLiteral("0.00"),
                                                QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("0.00")};
    }
    void amountsByColumn()
    {
        QFETCH(int, column);
        QFETCH(QStringList, amounts);
        QFETCH(QStringList, totals);
        for (int b = 0; b < 2; ++b) {
            Db& db = *m_check->both()[b];
            const monthlyc::Choices c = dailyChoices(monthlyc::Grouping::Building, m_ids[b].building);
            monthlyc::DrillRequest r = request(c, column, QString::number(m_ids[b].building));
            r.byMonth = true;
            const QList<QStringList> table = tableOf(db, r);
            // The extra row is the totals. Checking the size first keeps the indexing below in
            // range, and an opening balance listed by mistake would fail here too.
            QCOMPARE(table.size(), amounts.size() + 1);
            for (int i = 0; i < amounts.size(); ++i) {
                QCOMPARE(table[i][0], QString::number(i + 1));
                QCOMPARE(table[i][1], U("A座A103室"));
                QCOMPARE(table[i][2], QStringLiteral("202403"));
                QCOMPARE(table[i][3], U("物业管理费【2030-12-31】"));
                QCOMPARE(table[i][4], amounts[i]);
            }
            QCOMPARE(table.last(), totalsRow(amounts.size() + 1, totals));
        }
    }

    // A cell with nothing behind it: the totals row alone.
    void nothingListedGivesTheTotalsRowAlone()
    {
        for (int b = 0; b < 2; ++b) {
            const monthlyc::Choices c = dailyChoices(monthlyc::Grouping::Building, m_ids[b].building);
            QCOMPARE(tableOf(*m_check->both()[b], request(c, 3, QString::number(m_ids[b].building))),
                     QList<QStringList>{totalsRow(1, QStringList(6, QStringLiteral("0.00")))});
        }
    }

    // The opening balances after the lines: [5] what was owed at January (500.00 less the
    // 200.00 collected before), [9], [17] and [28] what was collected in the month and
    // since January; a balance collected in full before the year is never listed.
    void openingBalances_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("amount");
        QTest::newRow("5 owed at January") << 5 << "300.00";
        QTest::newRow("9 collected in the month") << 9 << "50.00";
        // Equal to column 9 only because the fixture has no balance payment in January or
        // February; adding one would part the two figures.
        QTest::newRow("17 collected this year") << 17 << "50.00";
        QTest::newRow("28 as 17") << 28 << "50.00";
        // An empty amount means that no opening balance may be listed under this column.
        QTest::newRow("2 none") << 2 << "";
        QTest::newRow("15 none") << 15 << "";
    }
    void openingBalances()
    {
        QFETCH(int, column);
        QFETCH(QString, amount);
        for (int b = 0; b < 2; ++b) {
            Db& db = *m_check->both()[b];
            monthlyc::Choices c = dailyChoices(monthlyc::Grouping::Building, m_ids[b].building);
            const monthlyc::DrillRequest r = request(c, column, QString::number(m_ids[b].building));
            const QList<monthlyc::DrillLine> lines = monthlyc::openingLines(db, r);
            if (amount.isEmpty()) {
                QVERIFY(lines.isEmpty());
                // Goes on to the other database; a return would leave it unchecked.
                continue;
            }
            QCOMPARE(lines.size(), 1);
            QCOMPARE(lines[0].month, U("期初"));
            // An opening balance shows the unit without its building, whereas the charge lines in
            // amountsByColumn read A座A103室.
            QCOMPARE(lines[0].place, U("A103室"));
            QCOMPARE(lines[0].item, U("物业管理费【2030-12-31】"));
            QCOMPARE(lines[0].amount.toString(2), amount);
            // After the lines, into the amount total; its dates stay empty.
            const QList<QStringList> table = tableOf(db, r);
            QCOMPARE(table[table.size() - 2][2], U("期初"));
            QCOMPARE(table[table.size() - 2][5], QString());
            Decimal sum;
            // Stops before the last row, since adding the totals row to its own sum would double
            // it.
            for (int i = 0; i + 1 < table.size(); ++i)
                sum += report::shownNumber(table[i][4]);
            QCOMPARE(table.last()[4], sum.toString(2));
            // Natures not chosen list none.
            c.natures = {QStringLiteral("02")};
            // The balances were entered with nature 01, so choosing 02 alone must leave nothing.
            QVERIFY(monthlyc::openingLines(db, request(c, column, r.key)).isEmpty());
        }
    }

    // [17] and [28] list the same opening balances; their lines differ only by the
    // charge months [17] leaves out.
    void columns17And28ListAlike()
    {
        for (int b = 0; b < 2; ++b) {
            Db& db = *m_check->both()[b];
            const monthlyc::Choices c = dailyChoices(monthlyc::Grouping::Building, m_ids[b].building);
            const QString key = QString::number(m_ids[b].building);
            QCOMPARE(monthlyc::openingLines(db, request(c, 17, key)).size(), 1);
            // The balance is the very first row, so no charge line stands before it: the
            // household's charges are all of March 2024, not old arrears.
            QCOMPARE(tableOf(db, request(c, 17, key)).first()[2], U("期初"));
            const QList<QStringList> t28 = tableOf(db, request(c, 28, key));
            QCOMPARE(t28.last()[4], QStringLiteral("200.00")); // 100.00 and 50.00 net of the month, 50.00 opening
        }
    }

    // Under the committee grouping (the run counts the households' lines) with both
    // natures chosen, every list totals its cell; the lists are alike on both back ends.
    void committeeListsTotalTheirCells()
    {
        QList<QStringList> lists[2];
        for (int b = 0; b < 2; ++b) {
            Db& db = *m_check->both()[b];
            monthlyc::Choices c = dailyChoices(monthlyc::Grouping::Committee, 0);
            c.natures = {QStringLiteral("01"), QStringLiteral("02")};
            const QList<QStringList> grid = monthlyc::runTexts(db, c);
            int row = -1;
            // The last grid row holds the totals and is skipped. Column 34 carries the row's key,
            // here the committee's ID, which is also what a drill request expects.
            for (int r = 0; r + 1 < grid.size(); ++r)
                if (grid[r][34] == QString::number(m_ids[b].committee))
                    row = r;
            QVERIFY(row >= 0);
            for (int col = 2; col <= 33; ++col) {
                if (!monthlyc::isDrillColumn(col))
                    continue;
                const QList<QStringList> table = tableOf(db, request(c, col, grid[row][34]));
                // Compared as numbers, so a difference in how the cell and the list write the same
                // figure does not count.
                QVERIFY2(report::shownNumber(table.last()[4]) == report::shownNumber(grid[row][col]),
                         qPrintable(QStringLiteral("column %1: cell %2, list %3").arg(col).arg(grid[row][col], table.last()[4])));
                lists[b] += table;
            }
        }
        // Works across databases because the compared cells hold shown texts; the committee IDs
        // serve only as keys.
        QCOMPARE(lists[1], lists[0]);
    }

    // Parking rows list the registration's lines; the owner's row of the parking-by-car
    // grouping lists the ownership's; a garage row takes the run's first office.
    void parkingRows()
    {
        for (int b = 0; b < 2; ++b) {
            Db& db = *m_check->both()[b];
            monthlyc::Choices c;
            c.month = QStringLiteral("202503");
            c.offices = {QStringLiteral("42")};
            c.items = {QStringLiteral("06")};
            c.garages = {QStringLiteral("G1")};
            c.grouping = monthlyc::Grouping::ParkingCar;
            const QList<QStringList> grid = monthlyc::runTexts(db, c);
            QCOMPARE(grid.size(), 3); // the registration, the owner, 合计
            for (int r = 0; r < 2; ++r) {
                monthlyc::DrillRequest req = request(c, 2, grid[r][34]);
                // The key is a bare number from either the registration or the ownership table, so
                // the request must say which one it means.
                req.ownerRow = grid[r][1].contains(U("[产权人]"));
                const QList<QStringList> table = tableOf(db, req);
                QCOMPARE(table.size(), 2);
                QCOMPARE(report::shownNumber(table.last()[4]), report::shownNumber(grid[r][2]));
                QCOMPARE(table[0][1], req.ownerRow ? U("[G1] P-01 钱产权 |A88888 [产权人]") : U("[G1] P-01 赵车主 |浙A12345"));
            }
            {
                // An empty address, like a missing one, adds nothing to the label.
                Transaction tx(db);
                // Unlike addFixture, this block ends without calling commit; the change is read
                // back through the same connection while tx is still open.
                db.exec(QStringLiteral("UPDATE 车位申请登记表 SET 地址 = '' WHERE 登记ID = ?"), {m_ids[b].registration});
                QCOMPARE(tableOf(db, request(c, 2, QString::number(m_ids[b].registration)))[0][1], U("[G1] P-01 赵车主 |浙A12345"));
            }
            c.grouping = monthlyc::Grouping::ParkingOffice;
            // The key of an office row is the office code itself, while a garage row below is
            // keyed by the garage's table ID, not by its code G1.
            QCOMPARE(tableOf(db, request(c, 2, QStringLiteral("42"))).last()[4], QStringLiteral("300.00"));
            c.grouping = monthlyc::Grouping::ParkingGarage;
            const QString garage = db.scalar(QStringLiteral("SELECT ID FROM 车库名 WHERE 车库编号 = 'G1'")).toString();
            QCOMPARE(tableOf(db, request(c, 2, garage)).last()[4], QStringLiteral("300.00"));
            c.offices = {QStringLiteral("41"), QStringLiteral("42")};
            // Office 41 now comes first and the garage belongs to 42, so the same key that gave
            // 300.00 lists nothing.
            QCOMPARE(tableOf(db, request(c, 2, garage)).last()[4], QStringLiteral("0.00"));
        }
    }
};

// The class with Q_OBJECT is declared in this .cpp, so the moc output has to be included below it
// or the build fails.
QTEST_MAIN(TestMonthlyCDrill)
#include "tst_monthlycdrill.moc"
