/*
 * Checks the arrears and advance reports, from the queries up to the screen and the exported
 * workbook. ReportCheck supplies a SQLite and a PostgreSQL database, and addArrearsRows() puts the
 * same charges into both before the first test. The figure tests build conditions with
 * arrearsOn(), read rows with arrearsRows() and turn them into text with arrearsShown(). The
 * screen tests fill the office and fee item lists by hand, start a run and wait for its end
 * signal. They work on the shared database, so a test that alters a table there must put it back
 * for the next one.
 */
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "common/db.h"
#include "common/decimal.h"
#include "common/fields.h"
#include "common/frmtoexcel.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/spreadsheet.h"
#include "common/text.h"
#include "reports/arrears.h"
#include "reports/arrearsscreen.h"
#include "support/findcontrol.h"
#include "support/exportwindow.h"
#include "support/reportcheck.h"

#ifndef CORVANTA_REPORTS_EXPECTED
#error "CORVANTA_REPORTS_EXPECTED names the folder of the expected tables (tests/reports/CMakeLists.txt)"
#endif

// A date control by its name: the name is its text box's, inside the date box.
static DateBox* dateControl(const QObject* owner, const QString& name)
{
    // The cast gives null when the text box does not sit directly inside a DateBox, so a changed
    // nesting of the widget shows up here.
    return qobject_cast<DateBox*>(ui::control<QLineEdit>(owner, name)->parentWidget());
}

// The screen's controls by their form control names.
static TickTree* arOffices(ArrearsReportScreen& s) { return ui::control<TickTree>(&s, S("List1")); }
static QCheckBox* arAllOffices(ArrearsReportScreen& s) { return ui::control<QCheckBox>(&s, S("Check1")); }
static TickTree* arFeeItems(ArrearsReportScreen& s) { return ui::control<TickTree>(&s, S("List2")); }
static QCheckBox* arAllFeeItems(ArrearsReportScreen& s) { return ui::control<QCheckBox>(&s, S("Check2")); }
static DateBox* arCutOff(ArrearsReportScreen& s) { return dateControl(&s, S("DTPicker1")); }

using reports::ArrearsKind;

namespace {

QString arrearsExpected(const QString& name)
{
    return QStringLiteral(CORVANTA_REPORTS_EXPECTED "/") + name;
}

QVariant money(const char* text)
{
    // The parse result is dereferenced without a check, so the text must be a valid number.
    // Passing text instead of a double keeps amounts such as 0.004 exact.
    return QVariant::fromValue(*Decimal::parse(QString::fromLatin1(text)));
}

// Midnight is the default. The hour matters for one row, collected at 9:00 on the cut-off day,
// which the advance report must tell from a collection at 0:00 that day.
QVariant at(int y, int m, int d, int h = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, 0));
}

// Rows around the cut-off date 2025-05-10 beside the fixed mall: a contract H41-09 of
// office 41 (unit B103) and two owner accounts, A103 (office 41) and C103 (office 42).
void addArrearsRows(Db& db)
{
    // The contract and the owner accounts are inserted before the charges that refer to them, and
    // a single commit at the end covers the lot.
    Transaction tx(db);
    db.execute(S("INSERT INTO 合同信息 (合同编号, 区域代号, 合同名称, 对方单位, 座落, 合同状态) "
                 "VALUES ('H41-09', '41', '租赁合同H41-09', '商户H41-09', 'B座B103', '执行')"));
    // An empty QVariant stands for NULL, here a date that has not happened or the key that a
    // charge does not use.
    const QVariant none;
    struct Line {
        const char* item;
        const char* month;
        const char* amount;
        QVariant collected;
        QVariant adjusted;
        QVariant refunded;
    };
    // For item 01 the rows marked as owed are 300, 70, 10, 20 and 40, together 440.00. By year
    // that is 10.00 before 2023, 20.00 for 2023, 70.00 for 2024 and 340.00 for 2025. The advance
    // rows of item 01 that count are 600, 60, 70 and 80, together 810.00, one for each year
    // column: 2025, 2026, 2027 and later. Changing an amount or a date means working the expected
    // tables out again.
    const QList<Line> contract{
        {"01", "202505", "500.00", at(2025, 5, 10), none, none},     // collected on the day: not owed
        {"01", "202505", "300.00", at(2025, 5, 11), none, none},     // collected the day after: owed
        {"01", "202412", "100.00", none, at(2025, 5, 10), none},     // adjusted on the day: not owed
        {"01", "202412", "70.00", none, at(2025, 5, 11), none},      // adjusted after: owed
        {"01", "202506", "999.00", none, none, none},                // charged after the month: never owed
        {"01", "202212", "10.00", none, none, none},                 // before 2023
        {"01", "202301", "20.00", none, none, none},                 // 2023
        {"01", "202503", "40.00", at(2025, 6, 1), none, at(2025, 7, 1)}, // collected later, refunded: owed
        {"03", "202401", "100.00", none, none, none},                // +100 and -100 in two years:
        {"03", "202501", "-100.00", none, none, none},               //   left out of the summary
        // In advance
        {"01", "202506", "600.00", at(2025, 5, 10), none, none},     // collected on the day: counts
        {"01", "202507", "50.00", at(2025, 5, 11), none, none},      // collected the day after: not
        {"01", "202612", "60.00", at(2025, 4, 1), none, none},
        {"01", "202701", "70.00", at(2025, 4, 1), none, none},
        {"01", "202801", "80.00", at(2025, 4, 1), at(2025, 6, 1), none},  // adjusted after: counts
        {"01", "202601", "5.00", at(2025, 4, 1), at(2025, 5, 1), none},   // adjusted before: not
        {"02", "202506", "50.00", at(2025, 5, 1), none, none},       // +50 and -50: the advance
        {"02", "202607", "-50.00", at(2025, 5, 1), none, none},      //   summary keeps the row
    };
    // A charge belongs either to a contract or to an owner account; the other of the two keys
    // stays NULL. ZJ_CNY and ZJ_NY get the same month from both loops, so these rows cannot show
    // which of the two a report reads.
    const QString insert = S("INSERT INTO WYZJ (ZJ_LX, 合同编号, ZH_ID, ZJ_CNY, ZJ_NY, ZJ_JE, ZJ_SKRQ, ZJ_TZRQ, ZJ_TKRQ) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const Line& l : contract)
        db.execute(insert, {QString::fromLatin1(l.item), S("H41-09"), none, QString::fromLatin1(l.month), QString::fromLatin1(l.month),
                            money(l.amount), l.collected, l.adjusted, l.refunded});

    // Looks a unit up by its room text, so the rooms must already be in the fixed mall that
    // ReportCheck sets up.
    const auto unit = [&db](const char* room) { return db.scalar(S("SELECT S_ID FROM 室表 WHERE 室 = ?"), {QString::fromLatin1(room)}); };
    // The third argument names the key column whose new value comes back; the standards and
    // charges below need it.
    const qint64 wang = db.insert(S("INSERT INTO 业主表 (S_ID, 姓名, 开始收费日期, 说明) VALUES (?, '王业主', ?, '新进户')"),
                                  {unit("A103"), QDate(2024, 12, 1)}, S("ZH_ID"));
    const qint64 zhao = db.insert(S("INSERT INTO 业主表 (S_ID, 姓名) VALUES (?, '赵业主')"), {unit("C103")}, S("ZH_ID"));
    // 王业主: 02 at 88.88 (a former standard 77.77 is history); two current standards of 03.
    for (const auto& [item, amount, history] : {std::tuple{"02", "88.88", 0}, std::tuple{"02", "77.77", 1}, std::tuple{"03", "5.00", 0},
                                                std::tuple{"03", "6.00", 0}})
        db.execute(S("INSERT INTO WYDJ (ZH_ID, DH, JE, Histroy) VALUES (?, ?, ?, ?)"),
                   {wang, QString::fromLatin1(item), money(amount), history});
    // The three amounts of 0.004 test the order of rounding and adding. Added first they make
    // 0.012, which shows as 0.01; rounded first they make 0.00. Beside the 1500.00 of item 06 this
    // is the difference between a total of 1500.01 and 1500.00.
    const QList<std::pair<qint64, Line>> owner{
        {wang, {"01", "202401", "100.00", none, none, none}},  // +100 and -100: kept, total 0
        {wang, {"01", "202501", "-100.00", none, none, none}},
        {wang, {"02", "202505", "88.88", none, none, none}},
        {wang, {"02", "202504", "88.88", at(2025, 5, 11), none, none}},
        {wang, {"02", "202506", "88.88", at(2025, 5, 1), none, none}},     // in advance
        {wang, {"02", "202606", "88.88", at(2025, 5, 10, 9), none, none}}, // collected in the day: not
        {wang, {"03", "202412", "10.00", none, none, none}},
        {wang, {"03", "202501", "10.00", none, none, none}},
        {zhao, {"01", "202505", "0.004", none, none, none}},  // three rows of 0.004: 0.00 each
        {zhao, {"02", "202505", "0.004", none, none, none}},
        {zhao, {"03", "202505", "0.004", none, none, none}},
        {zhao, {"06", "202505", "1500.00", none, none, none}},
    };
    for (const auto& [account, l] : owner)
        db.execute(insert, {QString::fromLatin1(l.item), none, account, QString::fromLatin1(l.month), QString::fromLatin1(l.month),
                            money(l.amount), l.collected, l.adjusted, l.refunded});
    // Until this point nothing is kept, so a failure halfway does not leave a database with part
    // of the rows.
    tx.commit();
}

// The conditions shared by the tests: four fee items and, unless the caller narrows them, both
// offices. The text maps stay complete even when fewer offices are asked for.
reports::ArrearsConditions arrearsOn(ArrearsKind kind, const QDate& cutoff, const QStringList& offices = {S("41"), S("42")})
{
    reports::ArrearsConditions c;
    c.kind = kind;
    c.cutoff = cutoff;
    c.offices = offices;
    c.items = QStringList{S("01"), S("02"), S("03"), S("06")};
    c.officeTexts = {{S("41"), S("41 东区商场")}, {S("42"), S("42 西区商场")}};
    c.itemTexts = {{S("01"), S("01 租金")}, {S("02"), S("02 物业管理费")}, {S("03"), S("03 电费")}, {S("06"), S("06 停车费")}};
    return c;
}

ReportCheck::Table arrearsTable(const reports::ArrearsConditions& c)
{
    // The conditions are captured by value, because the returned function runs after this one has
    // ended. The year passed to arrearsShown() comes from the same cut-off date as the query, so
    // heads and figures cannot drift apart.
    return [c](Db& db) { return reports::arrearsShown(c.kind, c.cutoff.year(), reports::arrearsRows(db, c)); };
}

} // namespace

// The four arrears and advance reports at the cut-off date 2025-05-10, against the
// hand-worked tables of tests/reports/expected/arrears_*.tsv on both back ends.
class TestArrears : public QObject {
    Q_OBJECT
    std::unique_ptr<ReportCheck> m_check;

private slots:
    void initTestCase()
    {
        m_check = std::make_unique<ReportCheck>();
        // Both back ends get identical rows, which lets one expected table serve for the two.
        addArrearsRows(m_check->sqlite());
        addArrearsRows(m_check->postgres());
    }
    void cleanupTestCase() { m_check.reset(); }

    void figuresMatchTheHandWorkedTables_data()
    {
        // The kind travels through the data table as an int and is cast back to ArrearsKind in the
        // test function.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("file");
        QTest::newRow("arrears by office") << int(ArrearsKind::ArrearsByOffice) << "arrears_byoffice.tsv";
        QTest::newRow("arrears by account") << int(ArrearsKind::ArrearsByAccount) << "arrears_byaccount.tsv";
        QTest::newRow("advance by office") << int(ArrearsKind::AdvanceByOffice) << "advance_byoffice.tsv";
        QTest::newRow("advance by account") << int(ArrearsKind::AdvanceByAccount) << "advance_byaccount.tsv";
    }
    void figuresMatchTheHandWorkedTables()
    {
        QFETCH(int, kind);
        QFETCH(QString, file);
        // check() answers with a description of the difference, or with an empty text when the
        // tables match; the text becomes the failure message.
        const QString why = m_check->check(arrearsTable(arrearsOn(ArrearsKind(kind), QDate(2025, 5, 10))), arrearsExpected(file));
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }

    // Each back end's text of the summaries' read gives the same rows on one data set.
    void summaryTextsAgree_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("arrears") << int(ArrearsKind::ArrearsByOffice);
        QTest::newRow("advances") << int(ArrearsKind::AdvanceByOffice);
    }
    void summaryTextsAgree()
    {
        QFETCH(int, kind);
        const reports::ArrearsSummaryRead read = reports::arrearsSummaryRead(arrearsOn(ArrearsKind(kind), QDate(2025, 5, 10)));
        // The query text may differ by back end but the bound values do not, so the function
        // ignores the database it is given.
        const QString why = m_check->sameRows(read.query, [&](Db&) { return read.values; });
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }

    // The year heads follow the cut-off year.
    void headsFollowTheCutOffYear_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("first");
        QTest::addColumn<QStringList>("heads");
        QTest::addColumn<int>("yearWidth");
        // With 2023 as the cut-off year the arrears columns look back: before 2021, 2021, 2022,
        // 2023. The advance columns look ahead: 2023, 2024, 2025, after 2025. The year columns
        // start at 3 on the summaries and at 7 on the account lists, which have more columns in
        // front.
        QTest::newRow("arrears") << int(ArrearsKind::ArrearsByOffice) << 3
                                 << QStringList{"2021年前欠费", "2021年欠费", "2022年欠费", "2023年欠费", "欠费合计金额"} << 1200;
        QTest::newRow("advance") << int(ArrearsKind::AdvanceByOffice) << 3
                                 << QStringList{"2023年溢收", "2024年溢收", "2025年溢收", "2025年后溢收", "溢收合计金额"} << 1200;
        QTest::newRow("arrears by account") << int(ArrearsKind::ArrearsByAccount) << 7
                                            << QStringList{"2021年前欠费", "2021年欠费", "2022年欠费", "2023年欠费", "欠费合计金额"} << 1100;
        QTest::newRow("advance by account") << int(ArrearsKind::AdvanceByAccount) << 7
                                            << QStringList{"2023年溢收", "2024年溢收", "2025年溢收", "2025年后溢收", "溢费合计金额"} << 1100;
    }
    void headsFollowTheCutOffYear()
    {
        QFETCH(int, kind);
        QFETCH(int, first);
        QFETCH(QStringList, heads);
        QFETCH(int, yearWidth);
        const QList<ReportColumn> cols = reports::arrearsColumns(ArrearsKind(kind), 2023);
        for (int i = 0; i < heads.size(); ++i) QCOMPARE(cols.at(first + i).title, heads.at(i));
        // The loop stops at four because the fifth head is the total, whose width is not part of
        // this test.
        for (int i = 0; i < 4; ++i) QCOMPARE(cols.at(first + i).width, yearWidth);
    }

    // A new cut-off date sets the widths back: every column on the summaries; on the
    // account lists only the year columns and the hidden last one, the others keep the
    // widths a run gave them.
    void newDateSetsTheHeadWidthsBack_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("widened");   // a column a run widened
        QTest::addColumn<int>("afterDate"); // its width after a new date
        QTest::newRow("summary: office") << int(ArrearsKind::ArrearsByOffice) << 1 << 2500;
        QTest::newRow("summary: year column") << int(ArrearsKind::AdvanceByOffice) << 4 << 1200;
        // On an account list columns 7 to 10 are the years and 11 is the total. The address in
        // column 2 and the total therefore keep the 5000 set by the test, while column 8 falls
        // back to 1100.
        QTest::newRow("account: address kept") << int(ArrearsKind::ArrearsByAccount) << 2 << 5000;
        QTest::newRow("account: total kept") << int(ArrearsKind::AdvanceByAccount) << 11 << 5000;
        QTest::newRow("account: year column") << int(ArrearsKind::ArrearsByAccount) << 8 << 1100;
    }
    void newDateSetsTheHeadWidthsBack()
    {
        QFETCH(int, kind);
        QFETCH(int, widened);
        QFETCH(int, afterDate);
        Session::current().SuperUser = true;
        ArrearsReportScreen screen{ArrearsKind(kind)};
        Grid* g = screen.resultGrid();
        g->setColWidth(widened, 5000);
        // Going one day on from whatever date the screen opened with makes sure that the date
        // really changes.
        arCutOff(screen)->setDate(arCutOff(screen)->date().addDays(1));
        QCOMPARE(g->ColWidth(widened), afterDate);
        // The last column is hidden by width 0 on the account lists; on the summaries it is an
        // ordinary column of 1200.
        QCOMPARE(g->ColWidth(g->Cols() - 1), reports::isAccountReport(ArrearsKind(kind)) ? 0 : 1200);
    }

    // Nothing found: only the totals row, its figures empty.
    void nothingFoundLeavesAnEmptyTotalsRow()
    {
        // The advance rows added above belong to office 41. The account in office 42 has charges
        // of May 2025 that are not collected, so nothing there is paid ahead.
        const reports::ArrearsConditions c = arrearsOn(ArrearsKind::AdvanceByOffice, QDate(2025, 5, 10), {S("42")});
        for (Db* db : {&m_check->sqlite(), &m_check->postgres()}) {
            const QList<QStringList> shown = reports::arrearsShown(c.kind, 2025, reports::arrearsRows(*db, c));
            // The label stands in columns 1 and 2, and the figures are empty texts instead of
            // 0.00.
            QCOMPARE(shown, (QList<QStringList>{{"", "合计", "合计", "", "", "", "", "", "", ""}}));
        }
    }

    // The data run called without an office or a fee item lists nothing, on both back
    // ends (an empty list is never sent as IN ()).
    void emptyListsListNothing_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("offices");
        QTest::newRow("arrears by office, no office") << int(ArrearsKind::ArrearsByOffice) << false;
        QTest::newRow("arrears by account, no office") << int(ArrearsKind::ArrearsByAccount) << false;
        QTest::newRow("advance by office, no item") << int(ArrearsKind::AdvanceByOffice) << true;
        QTest::newRow("advance by account, no item") << int(ArrearsKind::AdvanceByAccount) << true;
    }
    void emptyListsListNothing()
    {
        QFETCH(int, kind);
        QFETCH(bool, offices);
        // The flag offices says which list stays filled. When true, office 41 is kept and the
        // items are cleared; when false, the office list is empty and the four items stay.
        reports::ArrearsConditions c = arrearsOn(ArrearsKind(kind), QDate(2025, 5, 10), offices ? QStringList{S("41")} : QStringList{});
        if (offices) c.items.clear();
        // This looks at the raw rows, before arrearsShown() adds the totals row, so the result is
        // really empty.
        for (Db* db : {&m_check->sqlite(), &m_check->postgres()}) QVERIFY(reports::arrearsRows(*db, c).isEmpty());
    }

    void refusalsComeBeforeAnyQuery_data()
    {
        QTest::addColumn<bool>("office");
        QTest::addColumn<bool>("item");
        QTest::addColumn<QString>("message");
        QTest::newRow("no office") << false << true << "请选择管理处！";
        // With both missing, the office message alone is expected: the offices are checked first
        // and the first refusal ends the run.
        QTest::newRow("no office, no item") << false << false << "请选择管理处！";
        QTest::newRow("no item") << true << false << "请选择收费项目！";
    }
    void refusalsComeBeforeAnyQuery()
    {
        QFETCH(bool, office);
        QFETCH(bool, item);
        QFETCH(QString, message);
        Session::current().SuperUser = true;
        MessageRecorder rec;
        ArrearsReportScreen screen(ArrearsKind::ArrearsByOffice);
        // The lists are emptied and given one known entry each, so the outcome does not depend on
        // what the screen loaded when it was built.
        arOffices(screen)->clear();
        arFeeItems(screen)->clear();
        arOffices(screen)->addNode(nullptr, S("41"), S("41 东区商场"));
        arFeeItems(screen)->addNode(nullptr, S("01"), S("01 租金"));
        arOffices(screen)->setTicked(S("41"), office);
        arFeeItems(screen)->setTicked(S("01"), item);
        QVERIFY(!screen.runClicked());
        // A refusal must come before the runner starts; otherwise a query would be under way
        // behind the message.
        QVERIFY(!screen.isRunning());
        QCOMPARE(rec.texts(), QStringList{message});
    }

    // A failed run says "统计出现错误" in the message panel on the arrears reports; the
    // advance reports leave the panel at the run's last step. The database's words come
    // in a box on every kind.
    void failedRunIsToldInThePanelOnArrearsOnly_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("arrears by office") << int(ArrearsKind::ArrearsByOffice);
        QTest::newRow("arrears by account") << int(ArrearsKind::ArrearsByAccount);
        QTest::newRow("advance by office") << int(ArrearsKind::AdvanceByOffice);
        QTest::newRow("advance by account") << int(ArrearsKind::AdvanceByAccount);
    }
    void failedRunIsToldInThePanelOnArrearsOnly()
    {
        QFETCH(int, kind);
        Session::current().SuperUser = true;
        MessageRecorder rec;
        ArrearsReportScreen screen{ArrearsKind(kind)};
        arOffices(screen)->clear();
        arFeeItems(screen)->clear();
        arOffices(screen)->addNode(nullptr, S("41"), S("41 东区商场"));
        arFeeItems(screen)->addNode(nullptr, S("01"), S("01 租金"));
        arOffices(screen)->setTicked(S("41"), true);
        arFeeItems(screen)->setTicked(S("01"), true);
        Db& db = Db::shared();
        // With the charges table renamed, the run's query fails in the database itself, while the
        // screen's own checks on offices and items still pass.
        db.execute(S("ALTER TABLE WYZJ RENAME TO WYZJ_暂存"));
        // A failing QVERIFY or QCOMPARE returns from the function at once. The guard restores the
        // table name on that path too; without it the tests that follow would find no WYZJ.
        auto back = qScopeGuard([&] { db.execute(S("ALTER TABLE WYZJ_暂存 RENAME TO WYZJ")); });
        // Taken after the screen is built and before the run, this is the text to expect if the
        // run fails without having reported a step.
        const QString before = screen.messagePanel()->text();
        QSignalSpy steps(screen.runner(), &ReportRunner::progress);
        // Both spies are connected before the start, so no step or end signal is missed.
        QSignalSpy ended(&screen, &ReportScreen::runEnded);
        QVERIFY(screen.runClicked());
        // wait() reacts to signals that arrive while it is waiting, so the run has to end through
        // the event loop and not inside runClicked().
        QVERIFY(ended.wait(30000));
        QVERIFY(!ended.at(0).at(0).toBool());
        QCOMPARE(rec.messages.size(), 1); // the database's words
        // The advance reports write nothing on failure, so the panel must still show the last
        // progress text, or the earlier text if there was none.
        const QString lastStep = steps.isEmpty() ? before : steps.last().at(0).toString();
        QCOMPARE(screen.messagePanel()->text(), reports::isAdvanceReport(ArrearsKind(kind)) ? lastStep : S("统计出现错误"));
    }

    // The screen runs on the shared database (the SQLite fixture), shows the figures,
    // stripes offices, merges the office column and exports the grid.
    void screenShowsAndExportsTheFigures()
    {
        Session::current().SuperUser = true;
        MessageRecorder rec;
        QTemporaryDir dir;
        ArrearsReportScreen screen(ArrearsKind::ArrearsByOffice);
        screen.resize(1100, 700);
        screen.show();
        arOffices(screen)->clear();
        arFeeItems(screen)->clear();
        const reports::ArrearsConditions c = arrearsOn(ArrearsKind::ArrearsByOffice, QDate(2025, 5, 10));
        for (const QString& o : c.offices) arOffices(screen)->addNode(nullptr, o, c.officeTexts.value(o));
        for (const QString& i : c.items) arFeeItems(screen)->addNode(nullptr, i, c.itemTexts.value(i));
        // A click on each of the two boxes ticks its whole list, so the boxes are clicked after
        // the entries are in.
        arAllOffices(screen)->click();
        arAllFeeItems(screen)->click();
        arCutOff(screen)->setDate(QDate(2025, 5, 10));
        // The first year column gathers what is older than two years before the cut-off year: 2025
        // less 2 gives 2023年前.
        QCOMPARE(screen.resultGrid()->TextMatrix(0, 3), S("2023年前欠费"));
        QSignalSpy ended(&screen, &ReportScreen::runEnded);
        QVERIFY(screen.runClicked());
        QVERIFY(ended.wait(30000));
        // On failure the recorded message boxes are printed, which brings the database's own words
        // into the test log.
        QVERIFY2(ended.at(0).at(0).toBool(), qPrintable(rec.texts().join('\n')));
        QVERIFY(screen.messagePanel()); // the operator's nine panels, the run's texts in the seventh
        QCOMPARE(screen.messagePanel()->text(), S("统计完成！"));
        const Grid* g = screen.resultGrid();
        // One row of heads, four rows of figures and the totals in row 5.
        QCOMPARE(g->Rows(), 6);
        // Item 01 of office 41, with the 440.00 of contract H41-09 included; the rest comes from
        // the charges of the fixed mall.
        QCOMPARE(g->TextMatrix(1, 7), S("4940.50"));
        QCOMPARE(g->TextMatrix(5, 1), S("合计"));
        QVERIFY(g->MergeCol(1));
        QVERIFY(g->CellBackColor(3, 1) != g->CellBackColor(1, 1)); // the second office in the other band

        screen.grab().save(QDir::temp().filePath(S("arrears_summary.png")));

        // A new date clears the grid down to its heads.
        arCutOff(screen)->setDate(QDate(2025, 6, 1));
        // Old figures must not stand under the heads of a new date, so just the row of heads is
        // left.
        QCOMPARE(screen.resultGrid()->Rows(), 1);
        arCutOff(screen)->setDate(QDate(2025, 5, 10));
        // The date change emptied the grid, so a second run is needed before there is something to
        // export. The workbook checks below read the figures of this run.
        QVERIFY(screen.runClicked());
        QVERIFY(ended.wait(30000));

        screen.exportClicked();
        frmToExcel* x = frmToExcel::shared();
        QCOMPARE(x->windowModality(), Qt::ApplicationModal);
        QCOMPARE(exportwindow::field(x, 1)->text(), S("项目欠费汇总统计"));
        // The file goes into the temporary folder, which is deleted with its contents when dir
        // goes out of scope.
        exportwindow::field(x, 0)->setText(dir.filePath(S("arrears.xlsx")));
        x->exportClicked();
        Worksheet ws;
        QString error;
        // The report title serves both as the name of the sheet and as the text of its first cell.
        QVERIFY2(readWorksheet(dir.filePath(S("arrears.xlsx")), S("项目欠费汇总统计"), &ws, &error), qPrintable(error));
        QCOMPARE(ws.text(0, 0), S("项目欠费汇总统计"));
        QCOMPARE(ws.text(1, 0), QString());
        const QList<QStringList> m = worksheetMatrix(ws);
        QCOMPARE(m.at(4).value(2), S("01 租金"));
        // Row 4 of the sheet holds row 1 of the grid. The amount comes back as 4940.5 where the
        // grid shows 4940.50, because the cell holds a number and not the formatted text.
        QCOMPARE(m.at(4).value(7), S("4940.5"));
        x->close();
    }
};

// The moc include has to follow the class, since Q_OBJECT is used in this .cpp file and not in a
// header.
QTEST_MAIN(TestArrears)
#include "tst_arrears.moc"
