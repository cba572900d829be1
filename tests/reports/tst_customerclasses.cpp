#include <QCheckBox>
#include <QLabel>
#include <QStatusBar>
#include <QListWidget>
#include <QRadioButton>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "common/db.h"
#include "common/frmtoexcel.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/overlaypanel.h"
#include "common/reportframe.h"
#include "common/session.h"
#include "common/spreadsheet.h"
#include "reports/customerclasses.h"
#include "reports/frmrpt客户信息统计.h"
#include "reports/frmrpt客户分类统计.h"
#include "support/findcontrol.h"
#include "support/exportwindow.h"
#include "support/reportcheck.h"
#include "support/testdb.h"

#ifndef CORVANTA_REPORTS_EXPECTED
#error "CORVANTA_REPORTS_EXPECTED names the folder of the expected tables (tests/reports/CMakeLists.txt)"
#endif

using reports::CustomerClass;

namespace {

CustomerClass cls(const char* office, std::optional<QString> trade, qint64 count, const char* area)
{
    CustomerClass c;
    c.office = QString::fromLatin1(office);
    c.officeName = QStringLiteral("商场") + c.office;
    c.trade = std::move(trade);
    c.count = count;
    if (area) c.area = Decimal::fromText(QString::fromLatin1(area));
    return c;
}

// Offices C1 and C2. C1: customers 甲 (trade 餐饮, two current contracts of 30 and 20,
// one ended contract of 99), 乙 (trade 零售, one current contract of 100, one at C2 of 7),
// 丙 (no trade, a contract without area), 丁丁丁 (零售, no contract), 己己 (no trade, its
// only contract at C2, of 5). C2: 戊 (零售, 40).
void buildCustomers(Db& db)
{
    Transaction tx(db);
    db.execute(QStringLiteral("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业) VALUES ('C1', '东区', 3), ('C2', '西区', 3)"));
    db.execute(QStringLiteral("INSERT INTO 客户信息 (客户编号, 客户名称, 区域, 行业) VALUES ('K1', '甲', 'C1', '餐饮'), ('K2', '乙', 'C1', '零售'), "
                              "('K3', '丙', 'C1', NULL), ('K4', '丁丁丁', 'C1', '零售'), ('K5', '戊', 'C2', '零售'), ('K6', '己己', 'C1', NULL)"));
    db.execute(QStringLiteral("INSERT INTO 合同信息 (合同编号, 客户编号, 区域代号, 面积, 合同中止日期, 合同状态, 座落) VALUES "
                              "('H1', 'K1', 'C1', 30, NULL, '履行中', 'A-101'), ('H2', 'K1', 'C1', 20, NULL, '签约中', 'A-102'), "
                              "('H3', 'K1', 'C1', 99, ?, '履行中', 'A-103'), ('H4', 'K2', 'C1', 100, NULL, '履行中', 'B-201'), "
                              "('H5', 'K2', 'C2', 7, NULL, '履行中', 'W-1'), ('H6', 'K3', 'C1', NULL, NULL, '履行中', 'B-202'), "
                              "('H7', 'K5', 'C2', 40, NULL, '履行中', 'W-2'), ('H8', 'K6', 'C2', 5, NULL, '履行中', 'W-3')"),
               {dateTimeParam(QDateTime(QDate(2025, 1, 1), QTime(0, 0)))});
    tx.commit();
}

// The screens' controls by their form control names.
Grid* resultGrid(QWidget& s) { return ui::control<Grid>(&s, QStringLiteral("GridKH")); }
TickTree* offices(QWidget& s) { return ui::control<TickTree>(&s, QStringLiteral("TreeView1")); }

QList<QStringList> byTrade(Db& db, const QStringList& offices, bool withoutContracts)
{
    return reports::customerClassRowsByTrade(reports::customerClasses(db, offices, withoutContracts, false));
}

} // namespace

class TestCustomerClasses : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>();
        buildCustomers(Db::shared());
    }
    void cleanupTestCase() { m_db.reset(); }

    // Shares and totals as shown; a missing trade is "无" by trade and empty by office.
    void rowsShowSharesAndTotals()
    {
        QCOMPARE(reports::customerClassRowsByTrade({cls("C1", QStringLiteral("A"), 1, "50"), cls("C1", QStringLiteral("B"), 2, "100")}),
                 (QList<QStringList>{{"1", "A", "1", "33.33%", "50", "33.33%"},
                                     {"2", "B", "2", "66.67%", "100", "66.67%"},
                                     {"序", "", "3", "", "150.00", ""}}));
        // No area anywhere: no area shares, the total area 0.00.
        QCOMPARE(reports::customerClassRowsByTrade({cls("C1", std::nullopt, 2, nullptr)}),
                 (QList<QStringList>{{"1", "无", "2", "100.00%", "", ""}, {"序", "", "2", "", "0.00", ""}}));
        QVERIFY(reports::customerClassRowsByTrade({}).isEmpty());
        // By office: shares within each office, no totals row; an empty area reads 0.00%.
        QCOMPARE(reports::customerClassRowsByOffice({cls("C1", std::nullopt, 1, nullptr), cls("C1", QStringLiteral("A"), 3, "60"),
                                                     cls("C2", QStringLiteral("A"), 2, "10")}),
                 (QList<QStringList>{{"1", "C1 商场C1", "", "1", "25.00%", "", "0.00%"},
                                     {"2", "C1 商场C1", "A", "3", "75.00%", "60", "100.00%"},
                                     {"3", "C2 商场C2", "A", "2", "100.00%", "10", "100.00%"}}));
    }

    void readCountsCurrentContractsAtTickedOffices_data()
    {
        QTest::addColumn<QStringList>("offices");
        QTest::addColumn<bool>("withoutContracts");
        QTest::addColumn<QList<QStringList>>("rows");
        // 甲 counts its two current contracts (50), 乙 only its C1 contract, 丙 has no area.
        QTest::newRow("C1") << QStringList{"C1"} << false
                            << QList<QStringList>{{"1", "无", "1", "25.00%", "", ""},
                                                  {"2", "零售", "1", "25.00%", "100", "66.67%"},
                                                  {"3", "餐饮", "2", "50.00%", "50", "33.33%"},
                                                  {"序", "", "4", "", "150.00", ""}};
        // 丁丁丁 and 己己 (its contract lies at C2, not ticked) count once and add no area.
        QTest::newRow("C1 with customers without contract")
            << QStringList{"C1"} << true
            << QList<QStringList>{{"1", "无", "2", "33.33%", "", ""},
                                  {"2", "零售", "2", "33.33%", "100", "66.67%"},
                                  {"3", "餐饮", "2", "33.33%", "50", "33.33%"},
                                  {"序", "", "6", "", "150.00", ""}};
        // 乙's contract at C2 does not count: 乙 belongs to C1, which is not ticked.
        QTest::newRow("C2") << QStringList{"C2"} << false
                            << QList<QStringList>{{"1", "零售", "1", "100.00%", "40", "100.00%"}, {"序", "", "1", "", "40.00", ""}};
    }
    void readCountsCurrentContractsAtTickedOffices()
    {
        QFETCH(QStringList, offices);
        QFETCH(bool, withoutContracts);
        QFETCH(QList<QStringList>, rows);
        QCOMPARE(byTrade(Db::shared(), offices, withoutContracts), rows);
    }

    void customerListByConditionAndOrder_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("numbers"); // 客户编号 of the rows, in order
        QTest::addColumn<QString>("names");
        QTest::newRow("every customer, by number") << int(reports::ContractFilter::Any) << 0 << "K1,K1,K2,K3,K4,K6" << "甲,甲,乙,丙,丁丁丁,己己";
        QTest::newRow("with contract, by number") << int(reports::ContractFilter::WithContract) << 0 << "K1,K1,K2,K3" << "甲,甲,乙,丙";
        QTest::newRow("without contract, by number") << int(reports::ContractFilter::WithoutContract) << 0 << "K4,K6" << "丁丁丁,己己";
        // Shorter names first, whatever the characters.
        QTest::newRow("every customer, by name") << int(reports::ContractFilter::Any) << 1 << "K3,K2,K1,K1,K6,K4" << "丙,乙,甲,甲,己己,丁丁丁";
        QTest::newRow("every customer, by area") << int(reports::ContractFilter::Any) << 3 << "K3,K4,K6,K1,K1,K2" << "丙,丁丁丁,己己,甲,甲,乙";
    }
    void customerListByConditionAndOrder()
    {
        QFETCH(int, filter);
        QFETCH(int, order);
        QFETCH(QString, numbers);
        QFETCH(QString, names);
        reports::CustomerListConditions c;
        c.offices = {QStringLiteral("C1")};
        c.filter = reports::ContractFilter(filter);
        c.order = order;
        const QList<QStringList> rows = reports::customerListRows(Db::shared(), c);
        QStringList gotNumbers, gotNames;
        for (const QStringList& r : rows) {
            QCOMPARE(r.size(), 15);
            gotNumbers << r.at(0);
            gotNames << r.at(1);
            QCOMPARE(r.at(13), QString()); // 办公时间 stays empty
            if (r.at(0) == QStringLiteral("K6") || r.at(0) == QStringLiteral("K4")) QCOMPARE(r.at(4) + r.at(5), QString());
        }
        QCOMPARE(gotNumbers.join(QLatin1Char(',')), numbers);
        QCOMPARE(gotNames.join(QLatin1Char(',')), names);
        // Neither or both entries chosen is the same list; the office name leads by office.
        QCOMPARE(reports::contractFilterOf(true, true), reports::ContractFilter::Any);
        c.byOffice = true;
        QCOMPARE(reports::customerListRows(Db::shared(), c).value(0).value(0), QStringLiteral("东区"));
    }

    // With the review right every office of kind 3 is offered, a closed one too,
    // by code; offices of other kinds are not.
    void reviewRightOffersEveryOfficeOfItsKind()
    {
        Db& db = Db::shared();
        db.execute(QStringLiteral("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 商用物业, 终止日期) VALUES ('C0', '旧区', 3, ?), ('C8', '住宅', 1, NULL)"),
                   {dateTimeParam(QDateTime(QDate(2024, 6, 30), QTime(0, 0)))});
        const bool kept = AppContext::current().HasSpecialReview;
        AppContext::current().HasSpecialReview = true;
        QStringList codes;
        {
            MessageRecorder rec;
            frmrpt客户分类统计 screen;
            for (int i = 0; i < offices(screen)->topLevelItemCount(); ++i)
                codes << offices(screen)->topLevelItem(i)->data(0, TickTree::kKeyRole).toString().mid(1);
        }
        AppContext::current().HasSpecialReview = kept;
        db.execute(QStringLiteral("DELETE FROM 设置管理处 WHERE GYD_DH IN ('C0', 'C8')"));
        QCOMPARE(codes, (QStringList{QStringLiteral("C0"), QStringLiteral("C1"), QStringLiteral("C2")}));
    }

    // The screen: no office refused, a run in both layouts, the layout switch empties the
    // grid, the export read back.
    void screenRunsAndExports()
    {
        MessageRecorder rec;
        frmrpt客户分类统计 screen;
        screen.resize(1024, 768);
        screen.show();
        // The operator's nine status panels.
        const QList<QLabel*> panels = screen.findChild<QStatusBar*>(QStringLiteral("StatusBar1"))->findChildren<QLabel*>();
        QCOMPARE(panels.size(), 9);
        QCOMPARE(panels.at(0)->text(), QStringLiteral("操作员"));
        QCOMPARE(panels.at(4)->text(), QStringLiteral("岗位"));
        offices(screen)->clear();
        offices(screen)->addNode(nullptr, QStringLiteral("XC1"), QStringLiteral("东区"));
        offices(screen)->addNode(nullptr, QStringLiteral("XC2"), QStringLiteral("西区"));
        QTest::mouseClick(ui::control<QPushButton>(&screen, QStringLiteral("cmdTJ")), Qt::LeftButton);
        QVERIFY(ui::control<OverlayPanel>(&screen, QStringLiteral("showPic"))->isVisible());
        QVERIFY(!screen.runClicked());
        QCOMPARE(rec.last(), QStringLiteral("请选择区域!"));
        QVERIFY(ui::control<OverlayPanel>(&screen, QStringLiteral("showPic"))->isVisible());
        offices(screen)->setTicked(QStringLiteral("XC1"), true);
        offices(screen)->setTicked(QStringLiteral("XC2"), true);
        QVERIFY(screen.runClicked());
        QVERIFY(!ui::control<OverlayPanel>(&screen, QStringLiteral("showPic"))->isVisible());
        QCOMPARE(resultGrid(screen)->Rows(), 5);
        QCOMPARE(resultGrid(screen)->TextMatrix(4, 0), QStringLiteral("序"));
        QCOMPARE(resultGrid(screen)->TextMatrix(4, 4), QStringLiteral("202.00")); // the contracts at C2 of 乙 and 己己 count now
        ui::control<QCheckBox>(&screen, QStringLiteral("Check1"))->click();
        QCOMPARE(resultGrid(screen)->Rows(), 1);
        QCOMPARE(resultGrid(screen)->Cols(), 7);
        QVERIFY(screen.runClicked());
        QCOMPARE(resultGrid(screen)->TextMatrix(4, 1), QStringLiteral("C2 西区"));
        QCOMPARE(resultGrid(screen)->TextMatrix(4, 4), QStringLiteral("100.00%"));

        QTemporaryDir dir;
        const QString book = dir.filePath(QStringLiteral("classes.xlsx"));
        screen.exportClicked();
        frmToExcel* window = frmToExcel::shared();
        QVERIFY(window);
        QVERIFY(window->Tag.startsWith(QStringLiteral("统计日期:")));
        exportwindow::field(window, 0)->setText(book);
        QVERIFY2(window->To_Execl(QStringLiteral("客户分类信息统计表"), QStringLiteral("客户分类信息统计表")),
                 qPrintable(window->lastError()));
        Worksheet ws;
        QVERIFY(readWorksheet(book, QStringLiteral("客户分类信息统计表"), &ws));
        QCOMPARE(ws.text(0, 0), QStringLiteral("客户分类信息统计表"));
        QVERIFY(ws.text(1, 0).startsWith(QStringLiteral("统计日期:")));
        QCOMPARE(ws.text(3, 1), QStringLiteral("区域名称"));
        window->close();
    }

    // The list screen: the contract condition, an order, rows shaded, the layout switch.
    void listScreenRunsItsConditions()
    {
        MessageRecorder rec;
        frmrpt客户信息统计 screen;
        screen.resize(1024, 768);
        screen.show();
        // Three status panels: a spare one, the department, the post and the user.
        const QList<QLabel*> panels = screen.findChild<QStatusBar*>(QStringLiteral("StatusBar1"))->findChildren<QLabel*>();
        QCOMPARE(panels.size(), 3);
        QCOMPARE(panels.at(1)->text(), QLatin1Char(' ') + Session::current().CurrentDeptName);
        QCOMPARE(panels.at(2)->text(), QLatin1Char(' ') + Session::current().CurrentPostName + QLatin1Char(' ') + Session::current().CurrentUserName);
        // The start header: captions without their widening blanks, the blanks setting the widths.
        QCOMPARE(resultGrid(screen)->Cols(), 16);
        QCOMPARE(resultGrid(screen)->TextMatrix(0, 5), QStringLiteral("坐落"));
        QVERIFY(resultGrid(screen)->ColWidth(5) > resultGrid(screen)->ColWidth(2)); // 43 blanks against 27
        QVERIFY(resultGrid(screen)->ColWidth(2) > resultGrid(screen)->ColWidth(3));
        QCOMPARE(resultGrid(screen)->ColAlignment(9), int(Grid::AlignGeneral)); // 注册地址 has no mark
        QCOMPARE(resultGrid(screen)->ColAlignment(6), int(Grid::AlignRight));
        offices(screen)->clear();
        offices(screen)->addNode(nullptr, QStringLiteral("XC1"), QStringLiteral("东区"));
        QVERIFY(!screen.runClicked());
        QCOMPARE(rec.last(), QStringLiteral("请选择区域!"));
        offices(screen)->setTicked(QStringLiteral("XC1"), true);
        ui::control<QListWidget>(&screen, QStringLiteral("List1"))->item(0)->setSelected(true);
        ui::control<QRadioButton>(&screen, QStringLiteral("Option1_0"))->setChecked(true);
        QVERIFY(screen.runClicked());
        QCOMPARE(resultGrid(screen)->Rows(), 5);
        QCOMPARE(resultGrid(screen)->TextMatrix(4, 1), QStringLiteral("K3"));
        QCOMPARE(resultGrid(screen)->TextMatrix(1, 6), QStringLiteral("30"));
        QCOMPARE(resultGrid(screen)->CellBackColor(2, 1), QColor(239, 239, 239));
        ui::control<QCheckBox>(&screen, QStringLiteral("Check2"))->click(); // both entries: every customer
        QVERIFY(screen.runClicked());
        QCOMPARE(resultGrid(screen)->Rows(), 7);
        ui::control<QCheckBox>(&screen, QStringLiteral("Check1"))->click();
        QCOMPARE(resultGrid(screen)->Rows(), 1);
        QCOMPARE(resultGrid(screen)->Cols(), 17);
        QVERIFY(screen.runClicked());
        QCOMPARE(resultGrid(screen)->TextMatrix(1, 1), QStringLiteral("东区"));
    }

    // The fixed mall of the report checks: by trade with customers without a contract, by
    // office, and the customer list by office in name order, against the hand-worked
    // tables on SQLite and PostgreSQL in one test. Last: the check takes over the
    // program's connection.
    void fixtureMatchesTheHandWorkedTablesOnBothBackEnds()
    {
        ReportCheck check;
        const QStringList offices{QStringLiteral("41"), QStringLiteral("42")};
        const struct {
            const char* file;
            ReportCheck::Table table;
        } checks[] = {
            {"customerclasses_bytrade.tsv",
             [&](Db& db) { return reports::customerClassRowsByTrade(reports::customerClasses(db, offices, true, false)); }},
            {"customerclasses_byoffice.tsv",
             [&](Db& db) { return reports::customerClassRowsByOffice(reports::customerClasses(db, offices, false, true)); }},
            {"customerlist_byname.tsv",
             [&](Db& db) { return reports::customerListRows(db, {offices, reports::ContractFilter::Any, true, 1}); }},
        };
        for (const auto& c : checks) {
            const QString why = check.check(c.table, QStringLiteral(CORVANTA_REPORTS_EXPECTED "/") + QString::fromLatin1(c.file));
            QVERIFY2(why.isEmpty(), qPrintable(why));
        }
    }
};

QTEST_MAIN(TestCustomerClasses)
#include "tst_customerclasses.moc"
