#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QFileDialog>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "common/dateparse.h"
#include "common/db.h"
#include "common/reportframe.h"
#include "common/decimal.h"
#include "common/fields.h"
#include "common/frmtoexcel.h"
#include "common/messages.h"
#include "common/overlaypanel.h"
#include "common/spreadsheet.h"
#include "common/text.h"
#include "reports/Frm明细汇总表.h"
#include "reports/Frm综合月明细汇总表.h"
#include "reports/detaillistpanel.h"
#include "reports/detailsummary.h"
#include "reports/summaryworkbookpanel.h"
#include "support/findcontrol.h"
#include "support/exportwindow.h"
#include "support/reportcheck.h"

#ifndef CORVANTA_REPORTS_EXPECTED
#error "CORVANTA_REPORTS_EXPECTED names the folder of the expected tables (tests/reports/CMakeLists.txt)"
#endif

// A date control by its name: the name is its text box's, inside the date box.
static DateBox* dateControl(const QObject* owner, const QString& name)
{
    return qobject_cast<DateBox*>(ui::control<QLineEdit>(owner, name)->parentWidget());
}

using namespace reports::detailsummary;

namespace {

QVariant dsTestMoney(const char* text)
{
    return QVariant::fromValue(*Decimal::parse(QString::fromLatin1(text)));
}

// Offices 9 (no receivables), 10 (one line charged far ahead and never collected) and
// 43 (the rounding lines, items R1 to R3, charged 202001) beside the fixed mall.
void addDetailSummaryRows(Db& db)
{
    Transaction tx(db);
    db.execute(S("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 对应部门代号, 商用物业) VALUES "
                 "('9', '九号商场', '9', 1), ('10', '十号商场', '10', 1), ('43', '测试商场', '43', 1)"));
    db.execute(S("INSERT INTO SetupSFXM (DH, XM, 收费类别) VALUES ('R1', '取整一', '测试'), ('R2', '取整二', '测试'), ('R3', '取整三', '测试'), ('R4', '空金额', '测试')"));
    for (const char* office : {"10", "43"}) {
        const QString o = QString::fromLatin1(office);
        const qint64 lid = db.insert(S("INSERT INTO 楼表 (管理处, 楼编号, 地址1) VALUES (?, ?, ?)"), {o, S("L") + o, o + S("座")}, S("L_ID"));
        const qint64 sid = db.insert(S("INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积) VALUES (?, '101', 1, 50)"), {lid}, S("S_ID"));
        const qint64 hid = db.insert(S("INSERT INTO 合同信息 (合同编号, 区域代号, 合同名称, 对方单位, 座落, 合同状态) VALUES (?, ?, ?, ?, ?, '执行')"),
                                     {S("H") + o + S("-01"), o, S("合同"), S("商户") + o, o + S("座101")}, S("ID"));
        db.execute(S("INSERT INTO 合同单元信息 (合同ID, 单元ID) VALUES (?, ?)"), {hid, sid});
    }
    db.execute(S("INSERT INTO WYZJ (ZJ_LX, 合同编号, ZJ_CNY, ZJ_JE) VALUES ('01', 'H10-01', '202801', 1000)"));
    const QList<std::pair<const char*, const char*>> rounding{{"R1", "100.00"}, {"R1", "20.50"}, {"R2", "0.004"}, {"R2", "0.004"},
                                                              {"R2", "0.004"},  {"R3", "0.005"}, {"R3", "-0.005"}};
    for (const auto& [item, amount] : rounding)
        db.execute(S("INSERT INTO WYZJ (ZJ_LX, 合同编号, ZJ_CNY, ZJ_JE) VALUES (?, 'H43-01', '202001', ?)"),
                   {QString::fromLatin1(item), dsTestMoney(amount)});
    // A line without an amount counts 0 beside one of 5.00.
    db.execute(S("INSERT INTO WYZJ (ZJ_LX, 合同编号, ZJ_CNY, ZJ_JE) VALUES ('R4', 'H43-01', '202001', NULL), ('R4', 'H43-01', '202001', 5)"));
    tx.commit();
}

Conditions june2025(const QStringList& offices = {S("9"), S("41"), S("42"), S("10")})
{
    Conditions c;
    c.offices = offices;
    c.itemCodes = {S("01"), S("02"), S("03")};
    c.itemNames = {S("租金"), S("物业管理费"), S("电费")};
    c.month = QDate(2025, 6, 15);
    return c;
}

ReportCheck::Table summaryTable(Kind kind, const Conditions& c)
{
    return [kind, c](Db& db) { return report::shownRows(summaryColumns(kind, c.month), summaryReport(db, kind, c)); };
}

// A line of the measure cases: charge month, then collection, refund, settlement and
// adjustment dates ("" none), all as yyyyMMdd.
Line caseLine(const char* charge, const char* collected, const char* refunded = "", const char* settled = "", const char* adjusted = "")
{
    const auto month = [](const char* d) { return QString::fromLatin1(d).left(6); };
    Line l;
    l.charge = QString::fromLatin1(charge);
    l.collected = month(collected);
    l.refunded = month(refunded);
    l.settled = month(settled);
    l.adjusted = month(adjusted);
    l.amount = Decimal::fromText(S("100"));
    return l;
}

// The columns a line adds to, each with its net figure ("6=0.00" where it adds and takes off).
QStringList columnsOf(Kind kind, const QDate& month, const Line& line)
{
    QMap<int, Decimal> net;
    for (const Measure& m : measures(kind, month)) {
        const Decimal v = measureAmount(m, line, reportMonths(month).m);
        if (v.isZero()) continue;
        net[m.column] += v;
    }
    QStringList out;
    for (auto it = net.cbegin(); it != net.cend(); ++it) out << QStringLiteral("%1=%2").arg(it.key()).arg(it.value().toString(2));
    return out;
}

// The screen's controls and its panels' by their form control names.
QListWidget* dsOffices(DetailSummaryScreen& s) { return ui::control<QListWidget>(&s, S("Combo1")); }
QCheckBox* dsAllOffices(DetailSummaryScreen& s) { return ui::control<QCheckBox>(&s, S("Check3")); }
TickTree* dsFeeItems(DetailSummaryScreen& s) { return ui::control<TickTree>(&s, S("TreeView2")); }
QCheckBox* dsAllFeeItems(DetailSummaryScreen& s) { return ui::control<QCheckBox>(&s, S("Check6")); }
DateBox* dsMonth(DetailSummaryScreen& s) { return dateControl(&s, S("DTPicker1")); }
QToolButton* dsListButton(DetailSummaryScreen& s) { return ui::control<QToolButton>(&s, S("Command2")); }
OverlayPanel* dsListPanel(DetailSummaryScreen& s) { return ui::control<OverlayPanel>(&s, S("Picture2")); }
Grid* dsListGrid(DetailSummaryScreen& s) { return ui::control<Grid>(dsListPanel(s), S("MSFlexGrid2")); }
OverlayPanel* dsWorkbookPanel(DetailSummaryScreen& s) { return ui::control<OverlayPanel>(&s, S("Frame3")); }
QLineEdit* dsWorkbookPath(DetailSummaryScreen& s) { return ui::control<QLineEdit>(dsWorkbookPanel(s), S("Text2")); }

// A screen of either report with offices 41 and 42 and the items 01 to 03 to choose.
std::unique_ptr<DetailSummaryScreen> dsScreen(Kind kind)
{
    std::unique_ptr<DetailSummaryScreen> s;
    if (kind == Kind::Detail) s = std::make_unique<Frm明细汇总表>();
    else s = std::make_unique<Frm综合月明细汇总表>();
    dsOffices(*s)->clear();
    report::addCodedEntry(dsOffices(*s), S("41 东区商场"), S("41"));
    report::addCodedEntry(dsOffices(*s), S("42 西区商场"), S("42"));
    // The monthly summary's offices carry tick boxes, as the screen loads them.
    if (kind == Kind::Monthly)
        for (int i = 0; i < dsOffices(*s)->count(); ++i) {
            dsOffices(*s)->item(i)->setFlags(dsOffices(*s)->item(i)->flags() | Qt::ItemIsUserCheckable);
            dsOffices(*s)->item(i)->setCheckState(Qt::Unchecked);
        }
    dsFeeItems(*s)->clear();
    QTreeWidgetItem* rent = dsFeeItems(*s)->addNode(nullptr, S("S租金"), S("租金"));
    dsFeeItems(*s)->addNode(rent, S("X01"), S("租金"));
    QTreeWidgetItem* fee = dsFeeItems(*s)->addNode(nullptr, S("S物业"), S("物业"));
    dsFeeItems(*s)->addNode(fee, S("X02"), S("物业管理费"));
    QTreeWidgetItem* energy = dsFeeItems(*s)->addNode(nullptr, S("S能源"), S("能源"));
    dsFeeItems(*s)->addNode(energy, S("X03"), S("电费"));
    dsMonth(*s)->setDate(QDate(2025, 6, 20));
    return s;
}

// Chooses an office as its screen does: a selected entry, or a ticked one.
void dsChoose(DetailSummaryScreen& s, int row, bool on = true)
{
    if (s.kind() == Kind::Monthly)
        dsOffices(s)->item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    else
        dsOffices(s)->item(row)->setSelected(on);
}

bool dsRun(DetailSummaryScreen& s)
{
    QSignalSpy ended(&s, &ReportScreen::runEnded);
    if (!s.runClicked()) return false;
    return ended.wait(30000) && ended.at(0).at(0).toBool();
}

QStringList dsSheetRow(const Worksheet& ws, int row, int cols)
{
    QStringList out;
    for (int c = 0; c < cols; ++c) out << ws.text(row, c);
    return out;
}

} // namespace

// The detail summary (明细汇总表) and the monthly detail summary (综合月明细汇总表): the
// measure table case by case, the grids of the fixed mall on both back ends, the
// rounding of the sums, the lists behind the figures and the workbooks.
class TestDetailSummary : public QObject {
    Q_OBJECT
    std::unique_ptr<ReportCheck> m_check;

private slots:
    void initTestCase()
    {
        m_check = std::make_unique<ReportCheck>();
        addDetailSummaryRows(m_check->sqlite());
        addDetailSummaryRows(m_check->postgres());
    }
    void cleanupTestCase() { m_check.reset(); }

    // One receivable of 100.00, the statistics month March 2024.
    void detailMeasures_data()
    {
        QTest::addColumn<Line>("line");
        QTest::addColumn<QDate>("month");
        QTest::addColumn<QStringList>("columns");
        const QDate march(2024, 3, 1);
        QTest::newRow("2023-11 never collected") << caseLine("202311", "") << march << QStringList{"2=100.00", "4=100.00"};
        QTest::newRow("2023-11 collected 2024-02-10")
            << caseLine("202311", "20240210") << march << QStringList{"2=100.00", "3=100.00", "6=100.00", "7=100.00"};
        QTest::newRow("2023-11 collected after the month") << caseLine("202311", "20240405") << march << QStringList{"2=100.00", "4=100.00"};
        QTest::newRow("2024-02 collected 2023-12-20")
            << caseLine("202402", "20231220") << march << QStringList{"5=100.00", "8=100.00", "9=100.00", "13=100.00"};
        QTest::newRow("2024-05 collected 2024-01-15") << caseLine("202405", "20240115") << march
                                                      << QStringList{"6=100.00", "12=100.00", "13=100.00"};
        QTest::newRow("2024-05 collected and refunded") << caseLine("202405", "20240115", "20240201") << march
                                                        << QStringList{"6=0.00", "10=100.00", "13=100.00"};
        QTest::newRow("2025-01 collected 2024-03-31") << caseLine("202501", "20240331") << march
                                                      << QStringList{"6=100.00", "15=100.00", "17=100.00"};
        QTest::newRow("2026-01 collected 2024-03-01") << caseLine("202601", "20240301") << march << QStringList{"6=100.00", "16=100.00"};
        QTest::newRow("2024-04 unpaid, settled") << caseLine("202404", "", "", "20240410") << march << QStringList{"13=100.00"};
        QTest::newRow("2024-04 unpaid") << caseLine("202404", "") << march << QStringList{"13=100.00", "14=100.00"};
        QTest::newRow("2024-03 collected 2024-04-01")
            << caseLine("202403", "20240401") << march << QStringList{"8=100.00", "11=100.00", "13=100.00", "14=100.00"};
        QTest::newRow("the last day of the month counts as its first")
            << caseLine("202311", "20240210") << QDate(2024, 3, 31) << QStringList{"2=100.00", "3=100.00", "6=100.00", "7=100.00"};
        QTest::newRow("refunded in 2024 without a collection")
            << caseLine("202312", "", "20240220") << march << QStringList{"2=100.00", "4=100.00", "6=-100.00"};
        QTest::newRow("2024 collected and refunded in 2023") << caseLine("202406", "20231110", "20231215") << march << QStringList{"13=100.00"};
        QTest::newRow("no charge month: only windows of any month")
            << caseLine("", "20240210") << march << QStringList{"6=100.00"};
        // Charge months are compared as six-character texts: [7] takes what lies before
        // January, [16] what lies after next December, whatever the month digits.
        QTest::newRow("month 13 of last year is before January")
            << caseLine("202313", "20240210") << march << QStringList{"6=100.00", "7=100.00"};
        QTest::newRow("month 00 of the year is before January")
            << caseLine("202400", "20240210") << march << QStringList{"6=100.00", "7=100.00"};
        QTest::newRow("month 13 of next year is after its December")
            << caseLine("202513", "20240301") << march << QStringList{"6=100.00", "16=100.00"};
    }
    void detailMeasures()
    {
        QFETCH(Line, line);
        QFETCH(QDate, month);
        QFETCH(QStringList, columns);
        QCOMPARE(columnsOf(Kind::Detail, month, line), columns);
    }

    // One line of 100.00, the report month May 2023 unless a case names another.
    void monthlyMeasures_data()
    {
        QTest::addColumn<Line>("line");
        QTest::addColumn<QDate>("month");
        QTest::addColumn<QStringList>("columns");
        const QDate may(2023, 5, 1);
        QTest::newRow("refunded after the year it was collected") << caseLine("202212", "20221220", "20230201") << may << QStringList{"2=100.00"};
        QTest::newRow("refund without collection") << caseLine("202208", "", "20221015") << may << QStringList{"2=-100.00", "4=100.00"};
        QTest::newRow("July collected the year before")
            << caseLine("202307", "20221130") << may << QStringList{"3=100.00", "11=100.00", "18=100.00", "21=100.00"};
        QTest::newRow("March collected the year before") << caseLine("202303", "20221215") << may
                                                         << QStringList{"7=100.00", "17=100.00", "21=100.00"};
        QTest::newRow("next year collected in April") << caseLine("202401", "20230410") << may << QStringList{"19=100.00", "21=100.00"};
        QTest::newRow("settled only: void in 18") << caseLine("202306", "20230420", "", "20230430") << may
                                                  << QStringList{"10=100.00", "21=100.00"};
        QTest::newRow("adjusted after the report month")
            << caseLine("202312", "20230420", "", "20230831", "20230910") << may << QStringList{"16=100.00", "18=100.00", "21=100.00"};
        QTest::newRow("adjusted by October: void") << caseLine("202312", "20230420", "", "20230831", "20230910") << QDate(2023, 10, 1)
                                                   << QStringList{"16=100.00", "21=100.00"};
        QTest::newRow("charged before the settlement month")
            << caseLine("202311", "20230915", "", "20231215", "20231005") << QDate(2023, 10, 1)
            << QStringList{"15=100.00", "18=100.00", "21=100.00"};
        QTest::newRow("collected and refunded in May") << caseLine("202305", "20230510", "20230520") << may << QStringList{};
        QTest::newRow("May collected in June") << caseLine("202305", "20230602") << may << QStringList{"20=100.00"};
        QTest::newRow("December: nothing in 18") << caseLine("202312", "20231105") << QDate(2023, 12, 1)
                                                 << QStringList{"16=100.00", "17=100.00", "21=100.00"};
        QTest::newRow("January: 17 is January alone")
            << caseLine("202301", "20230105") << QDate(2023, 1, 1) << QStringList{"5=100.00", "17=100.00", "21=100.00", "22=100.00"};
        QTest::newRow("January: 18 from February")
            << caseLine("202302", "20230105") << QDate(2023, 1, 1) << QStringList{"6=100.00", "18=100.00", "21=100.00", "22=100.00"};
        // Charge months are compared as six-character texts: one with the month digits 13
        // or 00 falls where its text falls, after or before the months around it.
        QTest::newRow("month 13 of the report year is after December")
            << caseLine("202313", "20231105") << QDate(2023, 12, 1) << QStringList{"19=100.00", "21=100.00"};
        QTest::newRow("month 00 of next year is after the report month")
            << caseLine("202400", "20221105") << QDate(2023, 12, 1) << QStringList{"3=100.00", "19=100.00", "21=100.00"};
        QTest::newRow("month 13 of last year is before the report year") << caseLine("202213", "") << may << QStringList{"4=100.00"};
    }
    void monthlyMeasures()
    {
        QFETCH(Line, line);
        QFETCH(QDate, month);
        QFETCH(QStringList, columns);
        QCOMPARE(columnsOf(Kind::Monthly, month, line), columns);
    }

    // The lists' charge windows on months at their edges. The monthly summary: [3]
    // after the report month, [4] before January, [18] after the report month up to
    // December, [19] from the next January on (so a month 13 of the year is in no list).
    // The detail summary: [7] before January, [12] after the report month up to
    // December, [16] after next December.
    void listWindowEdges_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("column");
        QTest::addColumn<QDate>("month");
        QTest::addColumn<QString>("charge");
        QTest::addColumn<bool>("listed");
        const int m = int(Kind::Monthly);
        const int d = int(Kind::Detail);
        const QDate may(2023, 5, 1);
        QTest::newRow("3: the report month") << m << 3 << may << "202305" << false;
        QTest::newRow("3: month 00 of next year") << m << 3 << QDate(2023, 12, 1) << "202400" << true;
        QTest::newRow("4: December before") << m << 4 << may << "202212" << true;
        QTest::newRow("4: month 13 of last year") << m << 4 << may << "202213" << true;
        QTest::newRow("4: January") << m << 4 << may << "202301" << false;
        QTest::newRow("18: June") << m << 18 << may << "202306" << true;
        QTest::newRow("18: the report month") << m << 18 << may << "202305" << false;
        QTest::newRow("19: next January") << m << 19 << QDate(2023, 12, 1) << "202401" << true;
        QTest::newRow("19: month 13 of the year") << m << 19 << QDate(2023, 12, 1) << "202313" << false;
        QTest::newRow("detail 7: month 13 of last year") << d << 7 << may << "202213" << true;
        QTest::newRow("detail 7: January") << d << 7 << may << "202301" << false;
        QTest::newRow("detail 12: the report month") << d << 12 << may << "202305" << false;
        QTest::newRow("detail 12: December") << d << 12 << may << "202312" << true;
        QTest::newRow("detail 16: next December") << d << 16 << may << "202412" << false;
        QTest::newRow("detail 16: month 13 of next year") << d << 16 << may << "202413" << true;
    }
    void listWindowEdges()
    {
        QFETCH(int, kind);
        QFETCH(int, column);
        QFETCH(QDate, month);
        QFETCH(QString, charge);
        QFETCH(bool, listed);
        const QList<ListWindow> windows = listWindows(Kind(kind), month, column);
        QCOMPARE(windows.size(), 1);
        QCOMPARE(windows.first().charge.holds(charge), listed);
    }

    // Both grids of June 2025 on the fixed mall and offices 9, 10 against the tables
    // worked by hand, on SQLite and PostgreSQL.
    void gridsMatchTheHandWorkedTables_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("file");
        QTest::newRow("明细汇总表") << int(Kind::Detail) << "detailsummary.tsv";
        QTest::newRow("综合月明细汇总表") << int(Kind::Monthly) << "monthlydetailsummary.tsv";
    }
    void gridsMatchTheHandWorkedTables()
    {
        QFETCH(int, kind);
        QFETCH(QString, file);
        const QString why = m_check->check(summaryTable(Kind(kind), june2025()), QStringLiteral(CORVANTA_REPORTS_EXPECTED "/") + file);
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }

    // Each line is rounded to the cent before it is added, as the screens' two-decimal
    // cells add them: 0.004 three times is 0.00 (rounded once it would be 0.01), and a
    // pair of half cents of opposite sign is 0.00 whatever order the lines come in.
    void roundingPerLine_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("figure");
        QTest::newRow("100.00 + 20.50") << "R1" << "120.50";
        QTest::newRow("0.004 three times") << "R2" << "0.00";
        QTest::newRow("0.005 and -0.005") << "R3" << "0.00";
        QTest::newRow("an empty amount counts 0") << "R4" << "5.00";
    }
    void roundingPerLine()
    {
        QFETCH(QString, item);
        QFETCH(QString, figure);
        for (Db* db : {&m_check->sqlite(), &m_check->postgres()})
            for (Kind kind : {Kind::Detail, Kind::Monthly}) {
                Conditions c = june2025({S("43")});
                c.itemCodes = {item};
                const report::Rows rows = summaryReport(*db, kind, c);
                // 明细汇总表: 以前年度合同应收; 综合月: 上年欠收 (never collected).
                const int col = kind == Kind::Detail ? 2 : 4;
                QCOMPARE(rows.at(0).at(col).toString(), figure);
                QCOMPARE(rows.at(1).at(col).toString(), figure);
            }
    }

    // The heading rows of both grids.
    void headings_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QDate>("month");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("heading");
        const auto d = int(Kind::Detail);
        const auto m = int(Kind::Monthly);
        QTest::newRow("2024: 5") << d << QDate(2024, 5, 1) << 5 << "以前年度|预收2024年度|[5]";
        QTest::newRow("2024: 6") << d << QDate(2024, 5, 1) << 6 << " 2024年|累计实收(现金)|[6]=[7]+[9]+[12]+[15]-[5]-[10]";
        QTest::newRow("2024: 7") << d << QDate(2024, 5, 1) << 7 << "2024年|截止日收以前年度|[7]";
        QTest::newRow("2024: 15") << d << QDate(2024, 5, 1) << 15 << "以后年度|预收2025年度|[15]";
        QTest::newRow("2024: 17") << d << QDate(2024, 5, 1) << 17 << "以后年度|2025合同预计可收|[17]";
        QTest::newRow("2023-04: 2") << m << QDate(2023, 4, 1) << 2 << "2022年|实收|[2]";
        QTest::newRow("2023-04: 5") << m << QDate(2023, 4, 1) << 5 << " 2023年月收入|1月|[5]";
        QTest::newRow("2023-04: 16") << m << QDate(2023, 4, 1) << 16 << "2023年月收入|12月|[16]";
        QTest::newRow("2023-04: 17") << m << QDate(2023, 4, 1) << 17 << "2023年1-4月实收合计|2023年1-4月实收合计|[17]";
        QTest::newRow("2023-04: 18") << m << QDate(2023, 4, 1) << 18 << "2023年5-12月实收合计|2023年5-12月实收合计|[18]";
        QTest::newRow("2023-04: 19") << m << QDate(2023, 4, 1) << 19 << "2024年及以后年度已预收合计|2024年及以后年度已预收合计|[19]";
        QTest::newRow("2023-04: 20") << m << QDate(2023, 4, 1) << 20 << "2023年欠收合计|2023年欠收合计|[20]";
        QTest::newRow("2023-04: 21") << m << QDate(2023, 4, 1) << 21 << "至2023年收入总计|至2023年收入总计|[21]";
        QTest::newRow("2023-04: 22") << m << QDate(2023, 4, 1) << 22 << " 2023年04月实收|2023年04月实收|[22]";
        QTest::newRow("December: 18") << m << QDate(2023, 12, 1) << 18 << "2023年实收合计|2023年实收合计|[18]";
        QTest::newRow("January: 17") << m << QDate(2023, 1, 1) << 17 << "2023年1-1月实收合计|2023年1-1月实收合计|[17]";
        QTest::newRow("January: 18") << m << QDate(2023, 1, 1) << 18 << "2023年2-12月实收合计|2023年2-12月实收合计|[18]";
    }
    void headings()
    {
        QFETCH(int, kind);
        QFETCH(QDate, month);
        QFETCH(int, column);
        QFETCH(QString, heading);
        const QList<ReportColumn> cols = summaryColumns(Kind(kind), month);
        QCOMPARE(cols.size(), keyColumn(Kind(kind)) + 1);
        QCOMPARE(cols.at(column).title, heading);
        QCOMPARE(cols.last().width, 0);
    }

    // The monthly summary's totals [17] to [22] stand under headings far longer than
    // a figure: each of those columns is at least as wide as its heading (measured in
    // the window's font), the others keep the figure width.
    void totalsHeadingsAreReadWhole()
    {
        const TextTwips twips = [](const QString& text) { return int(text.size()) * 180; };
        const QList<ReportColumn> cols = summaryColumns(Kind::Monthly, QDate(2023, 4, 1), twips);
        const int figure = twips(QStringLiteral("累计回收率率")) + 90;
        for (int c = 2; c <= 16; ++c) QCOMPARE(cols.at(c).width, figure);
        for (int c = 17; c <= 22; ++c) {
            const QString heading = cols.at(c).title.section(QLatin1Char('|'), 0, 0);
            QVERIFY2(cols.at(c).width >= twips(heading) + 90, qPrintable(heading));
        }
    }

    // Offices by code as text, numbered from 1, the totals row n + 1; an office without
    // receivables keeps empty cells, one whose lines fall in no window shows 0.00.
    void officeRows()
    {
        for (Kind kind : {Kind::Detail, Kind::Monthly}) {
            const report::Rows rows = summaryReport(m_check->sqlite(), kind, june2025());
            QCOMPARE(rows.size(), 5);
            QStringList labels;
            for (const QVariantList& r : rows) labels << r.at(1).toString();
            QCOMPARE(labels, (QStringList{"[10] 十号商场 ", "[41] 东区商场 ", "[42] 西区商场 ", "[9] 九号商场 ", "合计"}));
            QCOMPARE(rows.at(4).at(0).toString(), S("5"));
            const int last = lastFigureColumn(kind);
            for (int c = 2; c <= last; ++c) {
                QCOMPARE(rows.at(0).at(c).toString(), S("0.00"));
                QCOMPARE(rows.at(3).at(c).toString(), QString());
            }
            QCOMPARE(rows.at(0).at(last + 1).toString(), S("10"));
            // Offices only: the totals row's cells stay empty.
            const report::Rows none = summaryRows(kind, QDate(2025, 6, 1), {}, {});
            QCOMPARE(none.size(), 1);
            QCOMPARE(none.at(0).at(1).toString(), S("合计"));
            QCOMPARE(none.at(0).at(2).toString(), QString());
        }
    }

    // Where a list holds the rows its figure counts, its total is the figure, for every
    // office (column 6 of 明细汇总表: its balance line, or its only total without refunds).
    void listsTotalTheirFigures_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<int>>("columns");
        QTest::newRow("明细汇总表") << int(Kind::Detail) << QList<int>{2, 3, 4, 6, 8, 9, 11, 13, 17};
        QTest::newRow("综合月明细汇总表") << int(Kind::Monthly) << QList<int>{3, 4, 20};
    }
    void listsTotalTheirFigures()
    {
        QFETCH(int, kind);
        QFETCH(QList<int>, columns);
        // Whole cents: a list adds the amounts as they stand, the figure each line's cent
        // figure, so the meter lines of 0.004 (item 03) show 4200.01 in the list of 42's
        // column 17 beside the figure 4199.99.
        Conditions c = june2025();
        c.itemCodes = {S("01"), S("02")};
        for (Db* db : {&m_check->sqlite(), &m_check->postgres()}) {
            const report::Rows grid = summaryReport(*db, Kind(kind), c);
            for (int r = 0; r + 1 < grid.size(); ++r) {
                const QString office = grid.at(r).last().toString();
                for (int col : columns) {
                    const DetailList list = detailList(*db, Kind(kind), c, office, col, ListOrder::ByItem);
                    // The list's own total; column 6's figure is its balance line where refunds make one.
                    const int line = col == 6 && list.summaryLines.size() == 3 ? list.summaryLines.last() : list.summaryLines.first();
                    const QVariantList& closing = list.rows.at(line);
                    const Decimal listed = report::shownNumber(closing.at(5).toString());
                    const Decimal figure = report::shownNumber(grid.at(r).at(col).toString());
                    QVERIFY2(listed == figure,
                             qPrintable(QStringLiteral("office %1 column %2: list %3, figure %4").arg(office).arg(col).arg(listed.toString(2), figure.toString(2))));
                }
            }
        }
    }

    void listShapes()
    {
        Conditions c = june2025();
        for (Db* db : {&m_check->sqlite(), &m_check->postgres()}) {
            // Nothing listed: the totals line alone.
            const DetailList none = detailList(*db, Kind::Monthly, c, S("9"), 21, ListOrder::ByItem);
            QCOMPARE(none.rows.size(), 1);
            QCOMPARE(none.rows.at(0).at(0).toString(), S("1"));
            QCOMPARE(none.rows.at(0).at(4).toString(), S("合计"));
            QCOMPARE(none.rows.at(0).at(10).toString(), S("0.00"));

            // Column 6 of 42: 20 collections, their total, the refund, its total, the balance.
            const DetailList six = detailList(*db, Kind::Detail, c, S("42"), 6, ListOrder::ByItem);
            QCOMPARE(six.summaryLines, (QList<int>{20, 22, 23}));
            QCOMPARE(six.rows.at(20).at(5).toString(), S("27400.00"));
            QCOMPARE(six.rows.at(20).at(10).toString(), S("0.00")); // refund dates left empty in the collections
            QCOMPARE(six.rows.at(21).at(6).toString(), QString());  // and collection dates in the refunds
            QCOMPARE(six.rows.at(21).at(10), QVariant(userDateText(QDate(2025, 3, 5))));
            QCOMPARE(six.rows.at(22).at(10).toString(), S("500.00"));
            QCOMPARE(six.rows.at(23).at(0).toString(), S("24"));
            QCOMPARE(six.rows.at(23).at(1).toString(), S("余额"));
            QCOMPARE(six.rows.at(23).at(6).toString(), S("26900.00"));

            // Column 10: refunds only, so a balance of 0.00 follows.
            const DetailList ten = detailList(*db, Kind::Detail, c, S("42"), 10, ListOrder::ByItem);
            QCOMPARE(ten.rows.size(), 3);
            QCOMPARE(ten.rows.at(2).at(5).toString(), S("0.00"));

            // The unit's rows by item, then by month: H41-01 (A101) first.
            const DetailList byItem = detailList(*db, Kind::Detail, c, S("41"), 8, ListOrder::ByItem);
            const DetailList byMonth = detailList(*db, Kind::Detail, c, S("41"), 8, ListOrder::ByMonth);
            const auto head = [](const DetailList& l) {
                QStringList out;
                for (int i = 0; i < 3; ++i) out << l.rows.at(i).at(3).toString() + l.rows.at(i).at(4).toString();
                return out;
            };
            QCOMPARE(head(byItem), (QStringList{"202501租金", "202502租金", "202503租金"}));
            QCOMPARE(head(byMonth), (QStringList{"202501租金", "202501物业管理费", "202502租金"}));
            QCOMPARE(byItem.rows.at(0).at(1).toString(), S(" 商户H41-01"));
            QCOMPARE(byItem.rows.at(0).at(2).toString(), S("120.50"));
        }
    }

    // Refused before any query, with the reports' texts and titles.
    void refusals_data()
    {
        QTest::addColumn<bool>("office");
        QTest::addColumn<bool>("item");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::newRow("no office") << false << true << "请确定小区（项目）" << Messages::appTitle();
        QTest::newRow("no office, no item") << false << false << "请确定小区（项目）" << Messages::appTitle();
        QTest::newRow("no item") << true << false << "请选择收费项目!" << "提示";
    }
    void refusals()
    {
        QFETCH(bool, office);
        QFETCH(bool, item);
        QFETCH(QString, message);
        QFETCH(QString, title);
        for (Kind kind : {Kind::Detail, Kind::Monthly}) {
            MessageRecorder rec;
            auto s = dsScreen(kind);
            if (office) dsChoose(*s, 0);
            if (item) dsFeeItems(*s)->setTicked(S("X01"), true);
            QVERIFY(!s->runClicked());
            QVERIFY(!s->isRunning());
            QCOMPARE(rec.texts(), QStringList{message});
            QCOMPARE(rec.messages.at(0).title, title);
            // The header of the month stands over one empty row.
            QCOMPARE(s->resultGrid()->Rows(), 4);
            QCOMPARE(s->resultGrid()->TextMatrix(2, 2), S("[2]"));
            QCOMPARE(s->resultGrid()->TextMatrix(3, 1), QString());
        }
        MessageRecorder rec;
        auto s = dsScreen(Kind::Detail);
        dsWorkbookPath(*s)->clear();
        QVERIFY(!s->writeWorkbookClicked());
        QCOMPARE(rec.texts(), QStringList{S("请输入输出文件名")});
    }

    // A refused run after a run shows the new month's header over one empty row: the
    // earlier offices are gone and their figures give no "…".
    void refusedRunAfterARunEmptiesTheGrid()
    {
        for (Kind kind : {Kind::Detail, Kind::Monthly}) {
            MessageRecorder rec;
            auto s = dsScreen(kind);
            dsAllOffices(*s)->click();
            dsAllFeeItems(*s)->click();
            QVERIFY2(dsRun(*s), qPrintable(rec.texts().join('\n')));
            QCOMPARE(s->resultGrid()->Rows(), 6);
            dsFeeItems(*s)->tickAll(false);
            dsMonth(*s)->setDate(QDate(2024, 3, 1));
            QVERIFY(!s->runClicked());
            QCOMPARE(rec.last(), S("请选择收费项目!"));
            Grid* g = s->resultGrid();
            QCOMPARE(g->Rows(), 4);
            for (int c = 0; c < g->Cols(); ++c) QCOMPARE(g->TextMatrix(3, c), QString());
            QVERIFY(g->TextMatrix(0, kind == Kind::Detail ? 6 : 5).contains(S("2024")));
            s->figureClicked(3, 2);
            QVERIFY(dsListButton(*s)->isHidden());
        }
    }

    // "统计完成" takes its "！" only when a receivable was read.
    void completionText_data()
    {
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<QString>("text");
        QTest::newRow("figures on an office row") << QList<QStringList>{{"1", "[9] 九 ", "0.00"}, {"2", "合计", "0.00"}} << "统计完成！";
        QTest::newRow("offices without receivables") << QList<QStringList>{{"1", "[9] 九 ", ""}, {"2", "合计", "0.00"}} << "统计完成";
        QTest::newRow("no office") << QList<QStringList>{{"1", "合计", ""}} << "统计完成";
    }
    void completionText()
    {
        QFETCH(QList<QStringList>, rows);
        QFETCH(QString, text);
        QCOMPARE(reports::detailsummary::completionText(report::textRows(rows)), text);
    }

    // Each screen runs June 2025, a figure's "…" lists its receivables over the grid,
    // the list exports, and the grid goes into a workbook as the month's sheet.
    void screensRunListAndWrite_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("closing"); // the list's last line: column 1 and column 5
        QTest::newRow("明细汇总表") << int(Kind::Detail) << 6 << "余额 26900.00";
        QTest::newRow("综合月明细汇总表") << int(Kind::Monthly) << 20 << "合计 32399.94";
    }
    void screensRunListAndWrite()
    {
        QFETCH(int, kind);
        QFETCH(int, column);
        QFETCH(QString, closing);
        const Kind k = Kind(kind);
        MessageRecorder rec;
        QTemporaryDir dir;
        auto s = dsScreen(k);
        s->resize(1200, 760);
        s->show();
        QVERIFY(QTest::qWaitForWindowExposed(s.get()));
        if (!s->conditionsShown()) s->togglePanel();
        dsAllOffices(*s)->click();
        dsAllFeeItems(*s)->click();
        QVERIFY2(dsRun(*s), qPrintable(rec.texts().join('\n')));
        Grid* g = s->resultGrid();
        QCOMPARE(g->Rows(), 6);
        QCOMPARE(g->TextMatrix(5, 1), S("合计"));
        QCOMPARE(g->TextMatrix(5, 0), S("3"));
        QCOMPARE(s->messagePanel()->text(), S("统计完成！"));
        // Figure widths from the screen's font, whatever the heading texts; the monthly
        // summary's totals as wide as their headings that stand alone over two rows, the
        // detail summary's columns as wide as their captions and legends ([6], [14]).
        const QFontMetrics fm(s->font());
        const auto twips = [&](const QString& t) { return fm.horizontalAdvance(t) * Grid::kTwipsPerPixel; };
        const int figure = k == Kind::Detail ? twips(S("当年合同可收租金")) + 120 : twips(S("累计回收率率")) + 90;
        for (int c = 2; c <= lastFigureColumn(k); ++c) {
            if (k == Kind::Monthly && c >= 17)
                QCOMPARE(g->ColWidth(c), qMax(figure, twips(g->TextMatrix(0, c)) + 90));
            else if (k == Kind::Detail)
                QCOMPARE(g->ColWidth(c), qMax(figure, qMax(twips(g->TextMatrix(1, c)), twips(g->TextMatrix(2, c))) + 120));
            else
                QCOMPARE(g->ColWidth(c), figure);
        }
        if (k == Kind::Detail) QVERIFY(g->ColWidth(14) >= twips(S("[14]=[13]-[9]-[12]")) + 120);

        // The totals row and the heading cells give no "…"; a figure of 42 does.
        s->figureClicked(5, column);
        QVERIFY(dsListButton(*s)->isHidden());
        s->figureClicked(3, 1);
        QVERIFY(dsListButton(*s)->isHidden());
        QCOMPARE(s->markedRow(), 3);
        s->figureClicked(4, column);
        QVERIFY(!dsListButton(*s)->isHidden());
        QCOMPARE(s->markedRow(), 4);
        QCOMPARE(g->CellBackColor(3, column), s->palette().color(QPalette::Base));
        // The panel changing after the run does not change the list.
        dsMonth(*s)->setDate(QDate(2030, 1, 1));
        ui::control<QRadioButton>(dsListPanel(*s), S("Option5_0"))->setChecked(true);
        QVERIFY(s->showListClicked());
        QVERIFY(dsListPanel(*s)->isVisible());
        Grid* d = dsListGrid(*s);
        QCOMPARE(d->TextMatrix(d->Rows() - 1, 1) + QLatin1Char(' ') + d->TextMatrix(d->Rows() - 1, 5), closing);
        s->grab().save(QDir::temp().filePath(k == Kind::Detail ? S("detailsummary_list.png") : S("monthlydetailsummary_list.png")));

        s->exportListClicked();
        frmToExcel* x = frmToExcel::shared();
        QCOMPARE(exportwindow::field(x, 1)->text(), S("明细汇总表清单"));
        QCOMPARE(x->Tag, S("统计年月：2025年06月"));
        x->close();
        dsListPanel(*s)->close();
        QVERIFY(!dsListPanel(*s)->isVisible());

        // Hiding the conditions closes an open list.
        QVERIFY(s->showListClicked());
        s->togglePanel();
        QVERIFY(!dsListPanel(*s)->isVisible());
        s->togglePanel();

        // Two months into one workbook: the run's sheet, then again, then another run.
        const QString path = dir.filePath(S("summary.xlsx"));
        s->openWorkbookClicked();
        QVERIFY(dsWorkbookPanel(*s)->isVisible());
        dsWorkbookPath(*s)->setText(path);
        QVERIFY(s->writeWorkbookClicked());
        QVERIFY(!dsWorkbookPanel(*s)->isVisible());
        const QString june = sheetName(k, QDate(2025, 6, 1));
        QCOMPARE(worksheetNames(path), (QStringList{S("Sheet1"), june}));
        QVERIFY(s->writeWorkbookClicked());
        QCOMPARE(worksheetNames(path), (QStringList{S("Sheet1"), june}));
        const QString juneFigure = g->TextMatrix(4, column);
        dsMonth(*s)->setDate(QDate(2025, 7, 1));
        QVERIFY(dsRun(*s));
        QVERIFY(s->writeWorkbookClicked());
        const QString july = sheetName(k, QDate(2025, 7, 1));
        QCOMPARE(worksheetNames(path), (QStringList{S("Sheet1"), june, july}));
        Worksheet ws;
        QString error;
        QVERIFY2(readWorksheet(path, june, &ws, &error), qPrintable(error));
        QCOMPARE(ws.text(2, 0), S("(收费类别：租金、物业管理费、电费)"));
        QCOMPARE(ws.text(3, 0), S("2025年06月"));
        QCOMPARE(ws.text(8, 1), S("[41] 东区商场 "));
        QCOMPARE(ws.text(10, 1), S("合计"));
        QCOMPARE(ws.text(11, 0), S("说明： "));
        QCOMPARE(report::shownNumber(ws.text(9, column)), report::shownNumber(juneFigure));
        QCOMPARE(ws.cells().value({9, column}).numeric, true);
        QVERIFY(rec.texts().isEmpty());
        s->grab().save(QDir::temp().filePath(k == Kind::Detail ? S("detailsummary_grid.png") : S("monthlydetailsummary_grid.png")));
    }

    // Before any run: the item line empty, the legend on row 9 and the signatures on
    // row 10; a workbook that cannot be read is left as it was, byte for byte.
    void workbookBeforeAnyRunAndAFailedWrite()
    {
        MessageRecorder rec;
        QTemporaryDir dir;
        for (Kind kind : {Kind::Detail, Kind::Monthly}) {
            auto s = dsScreen(kind);
            const QString path = dir.filePath(kind == Kind::Detail ? S("empty1.xlsx") : S("empty2.xlsx"));
            dsWorkbookPath(*s)->setText(path);
            QVERIFY(s->writeWorkbookClicked());
            Worksheet ws;
            QVERIFY(readWorksheet(path, sheetName(kind, QDate(2025, 6, 1)), &ws));
            QCOMPARE(ws.text(2, 0), S("(收费类别：)"));
            QCOMPARE(ws.text(8, 0), S("说明： "));
            QCOMPARE(ws.text(9, kind == Kind::Detail ? 2 : 1), S("经理："));
            QCOMPARE(ws.text(5, 0), S("序号"));
            if (kind == Kind::Detail) {
                QCOMPARE(dsSheetRow(ws, 6, 6).mid(2), (QStringList{"合同应收", "合同实收", "合同欠收", "预收2025年"}));
                QCOMPARE(ws.text(6, 17), S("2026合同预计可收"));
            } else {
                QCOMPARE(ws.text(5, 17), S("2025年1月-6月实收合计"));
                QCOMPARE(ws.text(5, 18), S("2025年7月-12月已预收合计"));
                QCOMPARE(ws.text(5, 20), S("2025 年欠收合计"));
                QCOMPARE(ws.text(7, 22), S("[22]"));
            }
        }
        const QString broken = dir.filePath(S("broken.xlsx"));
        {
            QFile f(broken);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a workbook");
        }
        for (Kind kind : {Kind::Detail, Kind::Monthly}) {
            rec.clear();
            auto s = dsScreen(kind);
            s->openWorkbookClicked();
            dsWorkbookPath(*s)->setText(broken);
            QVERIFY(!s->writeWorkbookClicked());
            QCOMPARE(rec.texts().size(), 1);
            QCOMPARE(rec.messages.at(0).title, Messages::programName());
            // The monthly summary tells a failed write with the critical icon.
            if (kind == Kind::Monthly) QCOMPARE(rec.messages.at(0).icon, MsgIcon::Critical);
            QVERIFY(!dsWorkbookPanel(*s)->isHidden());
        }
        QFile f(broken);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("not a workbook"));
    }

    // A refused run leaves the workbook the grid as it stands (one empty row) and the
    // fee items of the last run that reached them: an office refusal keeps them, a
    // refusal of the items empties them.
    void refusedRunsAndTheWorkbook()
    {
        QTemporaryDir dir;
        for (Kind kind : {Kind::Detail, Kind::Monthly}) {
            MessageRecorder rec;
            auto s = dsScreen(kind);
            dsAllOffices(*s)->click();
            dsAllFeeItems(*s)->click();
            QVERIFY(dsRun(*s));
            dsAllOffices(*s)->click(); // no office
            QVERIFY(!s->runClicked());
            const QString path = dir.filePath(kind == Kind::Detail ? S("d.xlsx") : S("m.xlsx"));
            dsWorkbookPath(*s)->setText(path);
            QVERIFY(s->writeWorkbookClicked());
            Worksheet ws;
            QVERIFY(readWorksheet(path, sheetName(kind, QDate(2025, 6, 1)), &ws));
            QCOMPARE(ws.text(2, 0), S("(收费类别：租金、物业管理费、电费)"));
            QCOMPARE(ws.text(8, 1), QString());
            QCOMPARE(ws.text(9, 0), S("说明： "));
            dsChoose(*s, 1);
            dsFeeItems(*s)->tickAll(false);
            QVERIFY(!s->runClicked());
            QVERIFY(s->writeWorkbookClicked());
            QVERIFY(readWorksheet(path, sheetName(kind, QDate(2025, 6, 1)), &ws));
            QCOMPARE(ws.text(2, 0), S("(收费类别：)"));
            QCOMPARE(rec.texts(), (QStringList{S("请确定小区（项目）"), S("请选择收费项目!")}));
        }
    }

    // The monthly summary's offices are ticked: a tick chooses, "全部" ticks them all.
    void monthlyOfficesAreTicked()
    {
        auto s = dsScreen(Kind::Monthly);
        QCOMPARE(dsOffices(*s)->selectionMode(), QAbstractItemView::NoSelection);
        dsChoose(*s, 1);
        QCOMPARE(s->panelConditions().offices, QStringList{S("42")});
        dsAllOffices(*s)->click();
        QCOMPARE(s->panelConditions().offices, (QStringList{S("41"), S("42")}));
        QCOMPARE(dsOffices(*s)->item(0)->checkState(), Qt::Checked);
        dsAllOffices(*s)->click();
        QVERIFY(s->panelConditions().offices.isEmpty());
        QCOMPARE(s->titleLabel()->font().family(), S("黑体"));
    }

    // The monthly summary opens in 微软雅黑 9 over the grid's design layout (one heading
    // row, two columns, no texts), which a click leaves alone. A run lays the header;
    // the numbers of column 0 keep the grid's general alignment under centred headings,
    // and every column of the list keeps the general alignment, its headings too.
    void monthlyGridLooks()
    {
        auto s = dsScreen(Kind::Monthly);
        QCOMPARE(s->font().family(), S("微软雅黑"));
        QCOMPARE(s->font().pointSize(), 9);
        Grid* g = s->resultGrid();
        QCOMPARE(g->Rows(), 3);
        QCOMPARE(g->Cols(), 2);
        QCOMPARE(g->FixedRows(), 1);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 2; ++c) QVERIFY(g->TextMatrix(r, c).isEmpty());
        s->figureClicked(2, 1);
        QVERIFY(dsListButton(*s)->isHidden());
        QCOMPARE(s->markedRow(), 0);

        dsAllOffices(*s)->click();
        dsAllFeeItems(*s)->click();
        QVERIFY(dsRun(*s));
        QCOMPARE(g->FixedRows(), 3);
        QCOMPARE(g->Cols(), 24);
        QCOMPARE(g->ColAlignment(0), int(Grid::AlignGeneral));
        QCOMPARE(g->FixedAlignment(0), int(Grid::AlignCenter));
        s->figureClicked(4, 20);
        QVERIFY(s->showListClicked());
        const Grid* d = dsListGrid(*s);
        QCOMPARE(d->Cols(), 11);
        for (int c = 0; c < d->Cols(); ++c) {
            QCOMPARE(d->ColAlignment(c), int(Grid::AlignGeneral));
            QCOMPARE(d->FixedAlignment(c), int(Grid::AlignGeneral));
        }
    }

    // A list that cannot be read is told in a plain box under the program's title and
    // shows no panel; the monthly summary's list rows are at least 400 twips high.
    void listFailure_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("column");
        QTest::newRow("明细汇总表") << int(Kind::Detail) << 6;
        QTest::newRow("综合月明细汇总表") << int(Kind::Monthly) << 20;
    }
    void listFailure()
    {
        QFETCH(int, kind);
        QFETCH(int, column);
        MessageRecorder rec;
        auto s = dsScreen(Kind(kind));
        dsAllOffices(*s)->click();
        dsAllFeeItems(*s)->click();
        QVERIFY(dsRun(*s));
        s->figureClicked(4, column);
        QVERIFY(s->showListClicked());
        if (Kind(kind) == Kind::Monthly)
            for (int r = 0; r < dsListGrid(*s)->Rows(); ++r) QVERIFY(dsListGrid(*s)->RowHeight(r) >= 400);
        dsListPanel(*s)->close();
        s->figureClicked(4, column);
        Db::shared().exec(S("ALTER TABLE WYZJ RENAME TO WYZJ_aside"));
        const bool listed = s->showListClicked();
        Db::shared().exec(S("ALTER TABLE WYZJ_aside RENAME TO WYZJ"));
        QVERIFY(!listed);
        QVERIFY(!dsListPanel(*s)->isVisible());
        QCOMPARE(rec.messages.size(), 1);
        QCOMPARE(rec.messages.at(0).icon, MsgIcon::None);
        QCOMPARE(rec.messages.at(0).title, Messages::appTitle());
    }

    // December's S caption is the grid's.
    void decemberSheetCaption()
    {
        const Worksheet ws = summaryWorksheet(Kind::Monthly, QDate(2025, 12, 1), QString(), {});
        QCOMPARE(ws.text(5, 18), S("2025年实收合计"));
        QCOMPARE(ws.name, S("2025年12月汇总表"));
    }

    // "浏览" offers the one workbook type and asks nothing when an existing workbook is
    // picked: the output replaces only the month's sheet.
    void browseOffersTheWorkbookType()
    {
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        SummaryWorkbookPanel::setUpDialog(dialog);
        QCOMPARE(dialog.nameFilters(), QStringList{S("Excel文件 *.XLS (*.XLS)")});
        QVERIFY(dialog.testOption(QFileDialog::DontConfirmOverwrite));
    }
};

QTEST_MAIN(TestDetailSummary)
#include "tst_detailsummary.moc"
