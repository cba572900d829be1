/*
 * Checks the list of units that are vacant on a day D or whose contract ends within N days of it,
 * from reading the day count to the screen and its spreadsheet export. One database is filled
 * before the first test and shared by the tests that follow, which Qt Test runs in the order they
 * are declared. Cases added later go under an office of their own, because the other tests count
 * the rows of V1 and V2. The last test replaces the connection behind Db::shared(), so a test that
 * reads the shared data has to stand before it.
 */
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "common/db.h"
#include "common/fields.h"
#include "common/frmtoexcel.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/reportframe.h"
#include "common/spreadsheet.h"
#include "property/unitextras.h"
#include "reports/frmRpt空置单元明细表.h"
#include "reports/vacancy.h"
#include "support/findcontrol.h"
#include "support/exportwindow.h"
#include "support/reportcheck.h"
#include "support/testdb.h"

#ifndef CORVANTA_REPORTS_EXPECTED
#error "CORVANTA_REPORTS_EXPECTED names the folder of the expected tables (tests/reports/CMakeLists.txt)"
#endif

// A date control by its name: the name is its text box's, inside the date box.
static DateBox* dateControl(const QObject* owner, const QString& name)
{
    // The text box is looked up first and its parent is taken as the date box. If the parent is of
    // another type the cast gives null.
    return qobject_cast<DateBox*>(ui::control<QLineEdit>(owner, name)->parentWidget());
}

namespace {

// The day D of the cases below. 30 days on is 2024-07-01, the limit that units 101 and 102 lie on
// either side of.
const QDate kDay(2024, 6, 1);

QVariant at(int y, int m, int d)
{
    // Every date made here is midnight; hours within a day have a test of their own.
    return dateTimeParam(QDateTime(QDate(y, m, d), QTime(0, 0)));
}

// Office V1 东区, building 甲座 with units 101 … 111 in force, and one ended unit:
//   101 link from 2024-01-01, contract ends 2024-07-01
//   102 link from 2024-01-01, contract ends 2024-07-02
//   103 nothing                                   (vacant; details 朝向 南, 层高 4.5 and 5.0)
//   104 an owner holding, no contract             (not vacant)
//   105 a contract whose customer is not on record (vacant)
//   106 two links: contracts ending 2024-06-20 and 2025-12-31; an owner holding too
//   107 a link without a start                    (vacant)
//   108 an owner holding ended 2024-05-31         (vacant)
//   109 a contract without an end date
//   110 a link ended 2024-05-31                   (vacant)
//   111 contract ends 2024-06-01 (on D itself), two links to it
//   199 the unit ended 2024-05-01                 (never listed)
// Office V2 乙区: building 乙座, unit 201, nothing (vacant).
void buildVacancy(Db& db)
{
    // The rows are written in one transaction and take effect with the commit at the end.
    Transaction tx(db);
    db.execute(QStringLiteral("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业) VALUES ('V1', '东区', 1), ('V2', '乙区', 1)"));
    // The address is split over two columns here and stands whole in the first one for the next
    // building. The list shows them as 甲座 and 乙座, so both ways of storing it are covered.
    const qint64 b1 = db.insert(QStringLiteral("INSERT INTO 楼表 (管理处, 楼编号, 地址1, 字1) VALUES ('V1', '1', '甲', '座')"), {}, QStringLiteral("L_ID"));
    const qint64 b2 = db.insert(QStringLiteral("INSERT INTO 楼表 (管理处, 楼编号, 地址1) VALUES ('V2', '2', '乙座')"), {}, QStringLiteral("L_ID"));
    // Maps the unit number to its database key. A number that was never inserted would quietly
    // give key 0, so links and holdings may name only the units created below.
    QHash<QString, qint64> unit;
    for (int n = 101; n <= 111; ++n)
        unit.insert(QString::number(n), db.insert(QStringLiteral("INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期) VALUES (?, ?, 1, 60.25, ?)"),
                                                  {b1, QString::number(n), at(2020, 1, 1)}, QStringLiteral("S_ID")));
    // Nothing is linked to this unit, so only its own end date, a month before D, keeps it from
    // being listed as vacant.
    unit.insert(QStringLiteral("199"), db.insert(QStringLiteral("INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 结束日期) VALUES (?, '199', 1, 10, ?, ?)"),
                                                 {b1, at(2020, 1, 1), at(2024, 5, 1)}, QStringLiteral("S_ID")));
    // No start date and no area: the unit still counts as in force, and the area shows as an empty
    // cell.
    unit.insert(QStringLiteral("201"),
                db.insert(QStringLiteral("INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积) VALUES (?, '201', 2, NULL)"), {b2}, QStringLiteral("S_ID")));
    // K1 is the only customer on record. Contract C105 names K9, and that gap is what makes unit
    // 105 vacant.
    db.execute(QStringLiteral("INSERT INTO 客户信息 (客户编号, 客户名称, 区域) VALUES ('K1', '商户一', 'V1')"));
    const auto contract = [&](const QString& number, const QString& customer, const QVariant& end) {
        return db.insert(QStringLiteral("INSERT INTO 合同信息 (合同编号, 区域代号, 客户编号, 终止日期) VALUES (?, 'V1', ?, ?)"), {number, customer, end},
                         QStringLiteral("ID"));
    };
    const auto link = [&](qint64 c, const QString& u, const QVariant& start, const QVariant& end) {
        db.execute(QStringLiteral("INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期, 终止日期) VALUES (?, ?, ?, ?)"), {c, unit.value(u), start, end});
    };
    // An empty variant is stored as NULL, which stands for an open start or end.
    const QVariant none;
    link(contract(QStringLiteral("C101"), QStringLiteral("K1"), at(2024, 7, 1)), QStringLiteral("101"), at(2024, 1, 1), none);
    link(contract(QStringLiteral("C102"), QStringLiteral("K1"), at(2024, 7, 2)), QStringLiteral("102"), at(2024, 1, 1), none);
    link(contract(QStringLiteral("C105"), QStringLiteral("K9"), at(2024, 7, 1)), QStringLiteral("105"), at(2024, 1, 1), none);
    link(contract(QStringLiteral("C106a"), QStringLiteral("K1"), at(2024, 6, 20)), QStringLiteral("106"), at(2024, 1, 1), none);
    // This later contract runs far past every limit used, yet the unit is listed with the end of
    // the first one, 2024-06-20, once the limit reaches that day.
    link(contract(QStringLiteral("C106b"), QStringLiteral("K1"), at(2025, 12, 31)), QStringLiteral("106"), at(2024, 2, 1), none);
    link(contract(QStringLiteral("C107"), QStringLiteral("K1"), at(2024, 7, 1)), QStringLiteral("107"), none, none);
    link(contract(QStringLiteral("C109"), QStringLiteral("K1"), none), QStringLiteral("109"), at(2024, 1, 1), none);
    // The contract itself runs to 2024-07-01, but the unit's link to it ended the day before D.
    // The link decides, so the unit is vacant and shows no date.
    link(contract(QStringLiteral("C110"), QStringLiteral("K1"), at(2024, 7, 1)), QStringLiteral("110"), at(2024, 1, 1), at(2024, 5, 31));
    const qint64 c111 = contract(QStringLiteral("C111"), QStringLiteral("K1"), at(2024, 6, 1));
    link(c111, QStringLiteral("111"), at(2024, 1, 1), none);
    // A second link to the same contract must not give the unit a second row.
    link(c111, QStringLiteral("111"), at(2024, 3, 1), none);
    db.execute(QStringLiteral("INSERT INTO 业主信息 (区域, 业主编号, 业主姓名) VALUES ('V1', 'Y1', '业主')"));
    // A holding that is still open keeps 104 off the list but doesn't hide 106, whose contract is
    // about to end. The holding of 108 ended the day before D, so it no longer counts.
    for (const auto& [u, end] : {std::pair{QStringLiteral("104"), none}, std::pair{QStringLiteral("106"), none},
                                 std::pair{QStringLiteral("108"), at(2024, 5, 31)}})
        db.execute(QStringLiteral("INSERT INTO 业主产业 (业主编号, S_ID, 中止日期) VALUES ('Y1', ?, ?)"), {unit.value(u), end});
    // Unit 103 has two values for 层高, of which the greater as text is shown: 5.0 over 4.5, though
    // as text 10.0 would lose to both. 电量 isn't among the names the tests ask for, so it must
    // appear nowhere.
    for (const auto& [u, name, value] : {std::tuple{"103", "朝向", "南"}, std::tuple{"103", "层高", "4.5"}, std::tuple{"103", "层高", "5.0"},
                                         std::tuple{"101", "朝向", "东"}, std::tuple{"101", "电量", "50"}})
        db.execute(QStringLiteral("INSERT INTO 室详细 (S_ID, 名称, 大小) VALUES (?, ?, ?)"),
                   {unit.value(QString::fromLatin1(u)), QString::fromUtf8(name), QString::fromUtf8(value)});
    tx.commit();
}

reports::VacancyConditions conditionsOf(const QString& days, const QStringList& offices = {QStringLiteral("V1")})
{
    // The day count stays text, as typed on the screen, because reading it is part of what is
    // tested.
    return {offices, {QStringLiteral("朝向"), QStringLiteral("层高")}, kDay, days};
}

// Each listed row as "unit:√" or "unit:end date".
QStringList listedOf(const report::Rows& rows)
{
    QStringList out;
    for (const QVariantList& r : rows) {
        // The cell holds building and unit with a space between, such as "甲座 101"; the part after
        // the last space is the unit. Cell 3 is the contract's end and is null for a vacant unit,
        // which has its mark in cell 2.
        const QString unit = r.at(4).toString().section(QLatin1Char(' '), -1);
        out << unit + QLatin1Char(':') + (r.at(3).isNull() ? r.at(2).toString() : r.at(3).toDate().toString(Qt::ISODate));
    }
    return out;
}

} // namespace

class TestVacancy : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>();
        // This writes through the shared connection, so the test database has to be in place
        // first.
        buildVacancy(Db::shared());
    }
    void cleanupTestCase() { m_db.reset(); }

    void dayCountIsAWholeNumberInRange_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("days"); // -99999: refused
        QTest::newRow("plain") << "30" << 30;
        QTest::newRow("blanks around") << " 12 " << 12;
        // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
        QTest::newRow("half to even down") << "2.5" << 2;
        QTest::newRow("half to even up") << "3.5" << 4;
        QTest::newRow("negative") << "-7" << -7;
        // The number is rounded before the range is tested: 32767.4 becomes 32767 and passes,
        // while 32767.5 becomes 32768 and is refused.
        QTest::newRow("top of range") << "32767.4" << 32767;
        QTest::newRow("rounds out of range") << "32767.5" << -99999;
        QTest::newRow("below range") << "-32769" << -99999;
        QTest::newRow("empty") << "" << -99999;
        QTest::newRow("not a number") << "三十" << -99999;
    }
    void dayCountIsAWholeNumberInRange()
    {
        QFETCH(QString, typed);
        QFETCH(int, days);
        // The value for a refusal lies outside the accepted range, so no count that was read can
        // be mistaken for it.
        QCOMPARE(reports::readDayCount(typed).value_or(-99999), days);
    }

    void refusalsComeBeforeAnyQuery_data()
    {
        QTest::addColumn<QStringList>("offices");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("message");
        // The day count is empty here as well, which shows that the missing office is reported
        // first.
        QTest::newRow("no office") << QStringList{} << QStringList{"朝向"} << "" << "您没有选择管理项目，无法进行统计！";
        QTest::newRow("no template") << QStringList{"V1"} << QStringList{} << "30" << "无SXX.INI文件，无法统计！";
        QTest::newRow("empty days") << QStringList{"V1"} << QStringList{"朝向"} << "" << "请输入天数";
        QTest::newRow("days out of range") << QStringList{"V1"} << QStringList{"朝向"} << "99999" << "请输入天数";
        // An empty message means the run may start; 0 days is a proper count, not a missing one.
        QTest::newRow("runs") << QStringList{"V1"} << QStringList{"朝向"} << "0" << "";
    }
    void refusalsComeBeforeAnyQuery()
    {
        QFETCH(QStringList, offices);
        QFETCH(QStringList, names);
        QFETCH(QString, days);
        QFETCH(QString, message);
        // The function is given the conditions and no database, so a refusal costs no statement.
        QCOMPARE(reports::vacancyRefusal({offices, names, kDay, days}), message);
    }

    // D 2024-06-01: which units are listed, vacant or with the contract end by D + N.
    void listedUnitsByTheDayCount_data()
    {
        QTest::addColumn<QString>("days");
        QTest::addColumn<QStringList>("listed");
        // These five are in every row below: the day count only decides which contract ends are
        // added to them.
        const QStringList vacant{"103:√", "105:√", "107:√", "108:√", "110:√"};
        // The limit is D + 30 = 2024-07-01 with that day included, so 101 is in and 102, ending a
        // day later, is out. 109 has no end date and therefore never falls due.
        QTest::newRow("N 30: ends by 07-01, not 07-02")
            << "30" << QStringList{"101:2024-07-01", "103:√", "105:√", "106:2024-06-20", "107:√", "108:√", "110:√", "111:2024-06-01"};
        QTest::newRow("N 0: ends on D") << "0" << QStringList{"103:√", "105:√", "107:√", "108:√", "110:√", "111:2024-06-01"};
        // The limit is now 2024-05-31, before D, so even 111, which ends on D itself, drops out.
        QTest::newRow("N negative: vacant only") << "-1" << vacant;
        // 20 days reach 2024-06-21, past the first contract end of 106 on 06-20 but short of 101.
        QTest::newRow("N 19.5 rounds to 20") << "19.5" << QStringList{"103:√", "105:√", "106:2024-06-20", "107:√", "108:√", "110:√", "111:2024-06-01"};
    }
    void listedUnitsByTheDayCount()
    {
        QFETCH(QString, days);
        QFETCH(QStringList, listed);
        QCOMPARE(listedOf(reports::vacantUnits(Db::shared(), conditionsOf(days))), listed);
    }

    // The times of day on D and W (D 2024-06-01, 30 days: W 2024-07-01), in office V3:
    //   301 an owner holding ending on D at 00:00 (over: vacant), 302 on D + 1 (held);
    //   303 a contract ending on W at 00:00 (listed), 304 on W at 10:00 (not by W);
    //   305 a link ending on D + 1 at 00:00 (in force), 306 on D at 23:00 (over: vacant);
    //   307 a link starting on D at 23:00 (in force), 308 on D + 1 at 00:00 (not yet: vacant).
    void timesOfDayCountAsTheRulesSay()
    {
        Db& db = Db::shared();
        const auto moment = [](int m, int d, int h) { return dateTimeParam(QDateTime(QDate(2024, m, d), QTime(h, 0))); };
        {
            // The inner block ends the transaction before the units are queried.
            Transaction tx(db);
            db.execute(QStringLiteral("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业) VALUES ('V3', '西区', 1)"));
            const qint64 b = db.insert(QStringLiteral("INSERT INTO 楼表 (管理处, 楼编号, 地址1) VALUES ('V3', '3', '丙座')"), {}, QStringLiteral("L_ID"));
            QHash<int, qint64> unit;
            for (int n = 301; n <= 308; ++n)
                unit.insert(n, db.insert(QStringLiteral("INSERT INTO 室表 (L_ID, 室, 层次) VALUES (?, ?, 1)"), {b, QString::number(n)},
                                         QStringLiteral("S_ID")));
            // Customer K1 and owner Y1 come from buildVacancy. A holding that ends at the first
            // moment of D is already over, while one that ends a day later still keeps unit 302
            // off the list.
            for (const auto& [n, end] : {std::pair{301, moment(6, 1, 0)}, std::pair{302, moment(6, 2, 0)}})
                db.execute(QStringLiteral("INSERT INTO 业主产业 (业主编号, S_ID, 中止日期) VALUES ('Y1', ?, ?)"), {unit.value(n), end});
            const QVariant none;
            // The contract ends are chosen so that a wrong answer shows. 306 and 308 have
            // contracts ending on 06-20, inside the 30 days, so taking their links as in force
            // would list a date and not the mark. 305 and 307 have contracts running to September,
            // so they are absent as long as their links count, and would turn up with the mark if
            // they didn't.
            const struct {
                int unit;
                QVariant start, end, contractEnd;
            } links[] = {{303, moment(1, 1, 0), none, moment(7, 1, 0)},   {304, moment(1, 1, 0), none, moment(7, 1, 10)},
                         {305, moment(1, 1, 0), moment(6, 2, 0), moment(9, 1, 0)}, {306, moment(1, 1, 0), moment(6, 1, 23), moment(6, 20, 0)},
                         {307, moment(6, 1, 23), none, moment(9, 1, 0)},  {308, moment(6, 2, 0), none, moment(6, 20, 0)}};
            for (const auto& l : links) {
                const qint64 contract = db.insert(QStringLiteral("INSERT INTO 合同信息 (合同编号, 区域代号, 客户编号, 终止日期) VALUES (?, 'V3', 'K1', ?)"),
                                                  {QStringLiteral("C%1").arg(l.unit), l.contractEnd}, QStringLiteral("ID"));
                db.execute(QStringLiteral("INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期, 终止日期) VALUES (?, ?, ?, ?)"),
                           {contract, unit.value(l.unit), l.start, l.end});
            }
            tx.commit();
        }
        // A link is judged by whole days: an end at 23:00 on D counts as ended on D, and a start
        // at 23:00 on D counts as begun. A contract's end is held against midnight of W, so 10:00
        // on that day is too late for 304.
        QCOMPARE(listedOf(reports::vacantUnits(db, conditionsOf(QStringLiteral("30"), {QStringLiteral("V3")}))),
                 (QStringList{"301:√", "303:2024-07-01", "306:√", "308:√"}));
    }

    // The cells of a row, the details (greatest value of a name by text; empty without one),
    // the numbering over offices, and the two statements whatever the number of units.
    void rowsCarryTheDetailColumnsInTwoStatements()
    {
        // Six fixed columns and one for each detail name. Without names only the three columns of
        // the placeholder header remain.
        QCOMPARE(reports::vacancyColumns({QStringLiteral("朝向"), QStringLiteral("层高")}).size(), 8);
        QCOMPARE(reports::vacancyColumns({}).size(), 3);
        Db& db = Db::shared();
        const qint64 before = db.statementCount();
        const report::Rows rows = reports::vacantUnits(db, conditionsOf(QStringLiteral("30"), {QStringLiteral("V1"), QStringLiteral("V2")}));
        // Nine units in two offices still take two statements; reading the details unit by unit
        // would make this number grow with the list.
        QCOMPARE(db.statementCount() - before, 2);
        const QList<QStringList> shown = report::shownRows(reports::vacancyColumns({QStringLiteral("朝向"), QStringLiteral("层高")}), rows);
        // Eight rows of V1 and one of V2.
        QCOMPARE(shown.size(), 9);
        // Unit 101 has no 层高 on record, so the cell is empty, and its 电量 value doesn't slip into
        // it.
        QCOMPARE(shown.at(0), (QStringList{"1", "东区", "", "2024-07-01", "甲座 101", "60.25", "东", ""}));
        QCOMPARE(shown.at(1), (QStringList{"2", "东区", "√", "", "甲座 103", "60.25", "南", "5.0"}));
        // The numbering runs on into the second office and doesn't start again at 1.
        QCOMPARE(shown.at(8), (QStringList{"9", "乙区", "√", "", "乙座 201", "", "", ""}));
    }

    // The screen: the template read when it opens, the refusals, a run, the export tagged
    // with the warning day of the rows shown and read back.
    void screenRunsAndExports()
    {
        MessageRecorder rec;
        // The screen reads the template when it opens, so a file left by an earlier run has to go
        // before the first screen is made.
        QFile::remove(property::roomdetails::templatePath());
        {
            frmRpt空置单元明细表 bare;
            auto* offices = ui::control<TickTree>(&bare, QStringLiteral("List1"));
            QCOMPARE(bare.resultGrid()->Cols(), 3);
            QCOMPARE(bare.resultGrid()->TextMatrix(0, 1), QStringLiteral("管理处"));
            offices->addNode(nullptr, QStringLiteral("V1"), QStringLiteral("V1 东区"));
            // The office is in the tree but not ticked, and only ticked ones count.
            QVERIFY(!bare.runClicked());
            QCOMPARE(rec.last(), QStringLiteral("您没有选择管理项目，无法进行统计！"));
            offices->setTicked(QStringLiteral("V1"), true);
            QVERIFY(!bare.runClicked());
            QCOMPARE(rec.last(), QStringLiteral("无SXX.INI文件，无法统计！"));
        }
        {
            // A template that is there but cannot be read is told when the screen opens,
            // which still opens with the placeholder header.
            QVERIFY(QDir().mkpath(property::roomdetails::templatePath()));
            const int before = int(rec.texts().size());
            frmRpt空置单元明细表 unreadable;
            QCOMPARE(rec.texts().size(), before + 1);
            QVERIFY(!rec.last().isEmpty());
            QCOMPARE(rec.messages.last().icon, MsgIcon::None);
            QCOMPARE(rec.messages.last().title, Messages::appTitle());
            QCOMPARE(unreadable.resultGrid()->Cols(), 3);
            // The folder has to go again, or the template file couldn't be written at the same
            // path just below.
            QVERIFY(QDir().rmdir(property::roomdetails::templatePath()));
        }
        QVERIFY(
            property::roomdetails::writeTemplate(property::roomdetails::templatePath(), {QStringLiteral("朝向"), QStringLiteral("层高")}));
        frmRpt空置单元明细表 screen;
        auto* offices = ui::control<TickTree>(&screen, QStringLiteral("List1"));
        auto* cutOff = dateControl(&screen, QStringLiteral("DTPicker1"));
        auto* dayCount = ui::control<QLineEdit>(&screen, QStringLiteral("Text1"));
        auto* runButton = ui::control<QPushButton>(&screen, QStringLiteral("Command1"));
        screen.resize(1024, 768);
        screen.show();
        // The six fixed columns and the two names of the template written above.
        QCOMPARE(screen.resultGrid()->Cols(), 8);
        QCOMPARE(screen.resultGrid()->Rows(), 2); // the header and one empty row
        // Whatever offices the tree held are dropped, so the run covers V1 alone and its row count
        // is known.
        offices->clear();
        offices->addNode(nullptr, QStringLiteral("V1"), QStringLiteral("V1 东区"));
        offices->setTicked(QStringLiteral("V1"), true);
        cutOff->setDate(kDay);
        QVERIFY(!screen.runClicked());
        QCOMPARE(rec.last(), QStringLiteral("请输入天数"));
        dayCount->setText(QStringLiteral("30"));
        // The spy has to be listening before the click, or the end of a quick run could be missed.
        QSignalSpy ended(&screen, &ReportScreen::runEnded);
        QTest::mouseClick(runButton, Qt::LeftButton);
        QVERIFY(ended.wait(30000));
        // The signal's first argument tells whether the run succeeded; if not, the messages
        // recorded so far are printed with the failure.
        QVERIFY2(ended.at(0).at(0).toBool(), qPrintable(rec.texts().join(QLatin1Char('|'))));
        // The header and the eight units of V1. Row 2 is unit 103, a vacant one.
        QCOMPARE(screen.resultGrid()->Rows(), 9);
        QCOMPARE(screen.resultGrid()->TextMatrix(2, 2), QStringLiteral("√"));
        QCOMPARE(screen.messagePanel()->text(), QStringLiteral("统计完成，请核对！")); // status panel 7

        // The tag follows the rows shown, not a day count typed since.
        dayCount->setText(QStringLiteral("5"));
        QTemporaryDir dir;
        const QString book = dir.filePath(QStringLiteral("vacancy.xlsx"));
        screen.exportClicked();
        frmToExcel* window = frmToExcel::shared();
        QVERIFY(window);
        // 2024-07-01 is D plus the 30 days of the run; the 5 typed afterwards would have given
        // 2024-06-06.
        QCOMPARE(window->Tag, QStringLiteral("统计截止日期:2024年07月01"));
        exportwindow::field(window, 0)->setText(book);
        QVERIFY2(window->To_Execl(QStringLiteral("空置单元明细表"), QStringLiteral("空置单元明细表")), qPrintable(window->lastError()));
        Worksheet ws;
        QVERIFY(readWorksheet(book, QStringLiteral("空置单元明细表"), &ws));
        QCOMPARE(ws.text(0, 0), QStringLiteral("空置单元明细表"));
        // Rows and columns of the sheet count from 0: the title is in row 0, the tag in row 1, and
        // the first unit in row 4.
        QCOMPARE(ws.text(1, 0), QStringLiteral("统计截止日期:2024年07月01"));
        QCOMPARE(ws.text(4, 4), QStringLiteral("甲座 101"));
        window->close();
        // The template lies outside the temporary folder, so it has to be removed by hand.
        QFile::remove(property::roomdetails::templatePath());
    }

    // A failed run tells the database's words without an icon, OK only, under the
    // application's title.
    void failedRunIsToldWithoutAnIcon()
    {
        MessageRecorder rec;
        QVERIFY(
            property::roomdetails::writeTemplate(property::roomdetails::templatePath(), {QStringLiteral("朝向"), QStringLiteral("层高")}));
        // A failing QVERIFY returns from the test at once. The guard removes the template on that
        // way out too, so the file can't reach another test.
        auto noTemplate = qScopeGuard([] { QFile::remove(property::roomdetails::templatePath()); });
        frmRpt空置单元明细表 screen;
        auto* offices = ui::control<TickTree>(&screen, QStringLiteral("List1"));
        offices->clear();
        offices->addNode(nullptr, QStringLiteral("V1"), QStringLiteral("V1 东区"));
        offices->setTicked(QStringLiteral("V1"), true);
        dateControl(&screen, QStringLiteral("DTPicker1"))->setDate(kDay);
        ui::control<QLineEdit>(&screen, QStringLiteral("Text1"))->setText(QStringLiteral("30"));
        Db& db = Db::shared();
        // Renaming the table makes the query fail inside the database while the conditions on the
        // screen stay valid.
        db.execute(QStringLiteral("ALTER TABLE 室表 RENAME TO 室表_暂存"));
        // Runs however the test ends. A table left under the other name would break whatever reads
        // the units afterwards.
        auto back = qScopeGuard([&] { db.execute(QStringLiteral("ALTER TABLE 室表_暂存 RENAME TO 室表")); });
        // Messages from opening the screen are dropped, so the single one counted below belongs to
        // the run.
        rec.clear();
        QSignalSpy ended(&screen, &ReportScreen::runEnded);
        // The click is accepted because nothing is wrong with the conditions; the failure arrives
        // later, through runEnded.
        QVERIFY(screen.runClicked());
        QVERIFY(ended.wait(30000));
        QVERIFY(!ended.at(0).at(0).toBool());
        QCOMPARE(rec.messages.size(), 1);
        const MessageRequest& m = rec.messages.last();
        QVERIFY(!m.text.isEmpty());
        QCOMPARE(m.icon, MsgIcon::None);
        QCOMPARE(m.buttons, MsgButtons::Ok);
        QCOMPARE(m.title, Messages::appTitle());
        QCOMPARE(screen.progressLine()->text(), ReportScreen::failedText());
    }

    // The fixed mall of the report checks on 2025-11-15 with 30 days, against the
    // hand-worked table, on SQLite and PostgreSQL in one test. Last: the check takes
    // over the program's connection.
    void fixtureMatchesTheHandWorkedTableOnBothBackEnds()
    {
        ReportCheck check;
        // The limit here is 2025-11-15 plus 30 days, 2025-12-15.
        const reports::VacancyConditions c{{QStringLiteral("41"), QStringLiteral("42")},
                                           {QStringLiteral("朝向"), QStringLiteral("层高")},
                                           QDate(2025, 11, 15),
                                           QStringLiteral("30")};
        // The conditions are captured by value, and the query uses the database handed in, not the
        // shared one, so the same code serves both back ends. The answer is empty when the rows
        // match and otherwise says what differs.
        const QString why = check.check([c](Db& db) { return report::shownRows(reports::vacancyColumns(c.detailNames), reports::vacantUnits(db, c)); },
                                        QStringLiteral(CORVANTA_REPORTS_EXPECTED "/vacancy.tsv"));
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }
};

QTEST_MAIN(TestVacancy)
#include "tst_vacancy.moc"
