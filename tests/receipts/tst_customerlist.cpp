/*
 * Checks the customer list at two levels. The calculation tests build FeeRow values by hand and
 * pass them through buildRows, filterRows and totalRow, comparing single cells. The database tests
 * compare loadFeeRows with a separate SQL query, then drive the real window from ticking buildings
 * to the written workbook. Those tests share one TestDb, the current Session and the single export
 * window. The session has to be filled before a window is created, and a computation has to finish
 * before its grid is read.
 */
#include <QFontMetrics>
#include <QtTest/QtTest>

#include <QSqlQuery>

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTreeWidget>

#include "common/db.h"
#include "common/decimal.h"
#include "common/frmtoexcel.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/reportframe.h"
#include "common/session.h"
#include "common/spreadsheet.h"
#include "receipts/Frm客户信息一览表.h"
#include "receipts/customerlist.h"
#include "support/exportwindow.h"
#include "support/findcontrol.h"
#include "support/testdb.h"

using namespace receipts::customerlist;

namespace {
// Decodes the Chinese literals as UTF-8, so this source has to stay saved in that encoding for the
// text comparisons to hold.
QString S(const char* s)
{
    return QString::fromUtf8(s);
}

// A null price or fixed amount leaves its stored flag false, which is how a fee row says "no
// amount" as distinct from a stored zero. Non-null text must be a valid decimal, because the parse
// result is dereferenced unchecked.
FeeRow fee(const char* contract, const char* customer, const char* item, const char* price, const char* fixed = nullptr)
{
    FeeRow r;
    r.contract = S(contract);
    r.customer = S(customer);
    r.period.itemName = S(item);
    r.period.unitPriceStored = price != nullptr;
    if (price) r.period.unitPrice = *Decimal::parse(QString::fromLatin1(price));
    r.period.fixedAmountStored = fixed != nullptr;
    if (fixed) r.period.fixedAmount = *Decimal::parse(QString::fromLatin1(fixed));
    return r;
}

// Grid1: the list computed; Grid2: the customers the filter found.
Grid* listGrid(const Frm客户信息一览表& w)
{
    return ui::control<Grid>(&w, S("Grid1"));
}
Grid* filteredGrid(const Frm客户信息一览表& w)
{
    return ui::control<Grid>(&w, S("Grid2"));
}
} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data fills the
// table for the slot of the same name, which then runs once per row and reads the columns by name
// with QFETCH.
class TestCustomerList : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    // Runs once before the first test, and cleanupTestCase once after the last, so the one TestDb
    // object outlives every window and query the tests create.
    void initTestCase() { m_db = std::make_unique<TestDb>(true); }
    void cleanupTestCase() { m_db.reset(); }

    void ratios_data()
    {
        QTest::addColumn<QString>("previous");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("ratio");
        QTest::newRow("fall") << "40"
                              << "30"
                              << "-25.00%";
        QTest::newRow("rise") << "30"
                              << "36"
                              << "20.00%";
        // A zero previous price cannot be divided by, so a rise from 0 shows the new price itself
        // as the percentage: 0 to 35 gives 35.00%. The ordinary case is the difference over the
        // previous price: 40 to 30 is -10 / 40, or -25.00%.
        QTest::newRow("from zero") << "0"
                                   << "35"
                                   << "35.00%";
        QTest::newRow("same") << "30"
                              << "30"
                              << "0.00%";
        // The rule for a zero previous price covers rises only; a negative current price gives
        // 0.00%, not -5.00%.
        QTest::newRow("fall from zero") << "0"
                                        << "-5"
                                        << "0.00%";
    }
    void ratios()
    {
        QFETCH(QString, previous);
        QFETCH(QString, current);
        QFETCH(QString, ratio);
        QCOMPARE(ratioText(*Decimal::parse(current), *Decimal::parse(previous)), ratio);
        // Through the rows: the second period of one contract and item carries it.
        const QList<ListRow> rows = buildRows(
            {fee("HT1", "甲", "租金", previous.toLatin1().constData()), fee("HT1", "甲", "租金", current.toLatin1().constData())});
        // The first period has nothing before it, so its ratio is blank, not 0.00%. The tests
        // address cells by position: 0 is the row number, 2 the customer, 11 the method, 12 the
        // unit price, 13 the standard amount and 14 the ratio. Moving a column means changing
        // these indexes too.
        QCOMPARE(rows[0].cells[14], QString());
        QCOMPARE(rows[1].cells[14], ratio);
    }

    void noRatioAcrossItemsOrContracts()
    {
        // The row without an item sits between two periods of the same contract and item. It must
        // neither get a ratio itself nor break the comparison around it.
        FeeRow noItem = fee("HT2", "乙", "", "50");
        const QList<ListRow> rows = buildRows({fee("HT1", "甲", "租金", "40"), fee("HT1", "甲", "物业费", "30"),
                                               fee("HT2", "乙", "物业费", "20"), noItem, fee("HT2", "乙", "物业费", "25")});
        for (int i = 0; i < 4; ++i) QCOMPARE(rows[i].cells[14], QString());
        // Row 4 is compared with row 2, the last row of the same contract and item: (25 - 20) / 20
        // is 25.00%. Had the price 50 of the row between been used, the result would be -50.00%.
        QCOMPARE(rows[4].cells[14], S("25.00%"));
        QCOMPARE(rows[4].cells[0], QStringLiteral("5"));
    }

    void areas()
    {
        // A missing area shows as a bare 0, while a known one has two decimals, so the two cases
        // stay distinguishable in the list.
        QCOMPARE(areaText(std::nullopt), QStringLiteral("0"));
        QCOMPARE(areaText(Decimal(85)), QStringLiteral("85.00"));
    }

    // Method texts and standard amounts; the total adds the standard amount as shown,
    // a unit price on the unit-price rows.
    void methods_data()
    {
        QTest::addColumn<int>("flag"); // 0 none, 1 by day, 2 quantity, 3 area, 4 reading
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("standard");
        QTest::addColumn<QString>("counted");
        QTest::newRow("fixed") << 0 << S("按固定金额") << "1000.00"
                               << "1000.00";
        QTest::newRow("by day") << 1 << S("按天计费") << "1000.00"
                                << "1000.00";
        QTest::newRow("by quantity") << 2 << S("按实际发生数×单价") << "12.5"
                                     << "12.50";
        QTest::newRow("by area") << 3 << S("租赁面积×单价×数量") << "12.5"
                                 << "12.50";
        QTest::newRow("by reading") << 4 << S("按抄见数×单价") << "12.5"
                                    << "12.50";
    }
    void methods()
    {
        QFETCH(int, flag);
        QFETCH(QString, method);
        QFETCH(QString, standard);
        QFETCH(QString, counted);
        // Every case carries both a unit price of 12.50 and a fixed amount of 1000, so the flag
        // alone decides which of them becomes the standard amount.
        FeeRow r = fee("HT1", "甲", "租金", "12.50", "1000");
        r.period.byDay = flag == 1;
        r.period.byQuantity = flag == 2;
        r.period.byArea = flag == 3;
        r.period.byMeter = flag == 4;
        QCOMPARE(methodText(r), method);
        const QList<ListRow> rows = buildRows({r});
        // The same price appears in two forms: column 12 keeps two decimals, 12.50, while column
        // 13 drops the trailing zero on unit-price rows, 12.5. The total row formats its sum with
        // two decimals again, giving 12.50.
        QCOMPARE(rows[0].cells[13], standard);
        QCOMPARE(rows[0].cells[12], QStringLiteral("12.50"));
        QCOMPARE(totalRow(rows)[13], counted);
        QCOMPARE(totalRow(rows)[1], S("合计"));
    }

    // Several flags set: by day wins, then quantity, area and reading in that order
    // (a fee period reads them the other way round).
    void methodFlagOrder_data()
    {
        QTest::addColumn<QString>("flags"); // by day, quantity, area, reading
        QTest::addColumn<QString>("method");
        QTest::addColumn<bool>("fixed");
        QTest::newRow("area before reading") << "0011" << S("租赁面积×单价×数量") << false;
        QTest::newRow("quantity before reading") << "0101" << S("按实际发生数×单价") << false;
        QTest::newRow("quantity before area") << "0110" << S("按实际发生数×单价") << false;
        QTest::newRow("all usage flags") << "0111" << S("按实际发生数×单价") << false;
        QTest::newRow("by day before reading") << "1001" << S("按天计费") << true;
        QTest::newRow("by day before area") << "1010" << S("按天计费") << true;
        QTest::newRow("by day before quantity") << "1100" << S("按天计费") << true;
        QTest::newRow("every flag") << "1111" << S("按天计费") << true;
    }
    void methodFlagOrder()
    {
        QFETCH(QString, flags);
        QFETCH(QString, method);
        QFETCH(bool, fixed);
        FeeRow r = fee("HT1", "甲", "租金", "12.50", "1000");
        // Each character of the flags text is one switch, in the order by day, quantity, area,
        // reading. "0110" therefore sets quantity and area, and quantity must win.
        const auto on = [&](int i) { return flags.at(i) == QLatin1Char('1'); };
        r.period.byDay = on(0);
        r.period.byQuantity = on(1);
        r.period.byArea = on(2);
        r.period.byMeter = on(3);
        QCOMPARE(methodText(r), method);
        // The choice between fixed amount and unit price has to follow the same precedence as the
        // method text; otherwise a row could name one method and show the amount of another.
        QCOMPARE(standardIsFixedAmount(r), fixed);
    }

    void contractWithoutFeeStandards()
    {
        // Only the contract number is set, the shape a contract takes when it has no fee
        // standards. With no flag set the method falls back to the fixed-amount text, while both
        // amounts stay blank instead of showing zero.
        FeeRow r;
        r.contract = QStringLiteral("HT9");
        const ListRow l = buildRows({r})[0];
        QCOMPARE(l.cells[11], S("按固定金额"));
        QCOMPARE(l.cells[12], QString());
        QCOMPARE(l.cells[13], QString());
    }

    // A list mixing fixed amounts, a unit price and a row without an amount: the total is
    // the standard amount column added up, for the whole list and for a filter of it.
    void totalAddsTheStandardAmountColumn()
    {
        FeeRow byQuantity = fee("HT2", "明远商贸", "电费", "1.25");
        byQuantity.period.byQuantity = true;
        const QList<ListRow> rows = buildRows({fee("HT1", "明远商贸", "租金", "40", "1000"), byQuantity,
                                               fee("HT3", "东方商场", "租金", "30", "800.5"), fee("HT4", "东方商场", "物业费", "5")});
        QCOMPARE(rows[1].cells[13], QStringLiteral("1.25"));
        QCOMPARE(rows[3].cells[13], QString());
        // 1000 + 1.25 + 800.5 is 1801.75. The last row has a unit price of 5 but no usage flag and
        // no fixed amount, so its standard amount is blank and the 5 must not enter the sum.
        QCOMPARE(totalRow(rows)[13], QStringLiteral("1801.75"));
        // The filter keeps the first two rows, and the total is worked out from those alone: 1000
        // + 1.25 is 1001.25.
        QCOMPARE(totalRow(filterRows(rows, S("明远")))[13], QStringLiteral("1001.25"));
    }

    void filter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("found");
        QTest::newRow("one character") << S("商") << 2;
        QTest::newRow("blanks around") << S("  商贸 ") << 1;
        QTest::newRow("case counts") << S("abc") << 0;
        QTest::newRow("same case") << S("ABC") << 1;
        // Text that is blank after trimming finds nothing; it does not mean "no filter" and return
        // the whole list.
        QTest::newRow("empty") << S("  ") << 0;
    }
    void filter()
    {
        QFETCH(QString, text);
        QFETCH(int, found);
        const QList<ListRow> rows =
            buildRows({fee("HT1", "明远商贸", "租金", nullptr, "100"), fee("HT2", "ABC Ltd", "租金", nullptr, "200"),
                       fee("HT3", "东方商场", "租金", nullptr, "300")});
        const QList<ListRow> f = filterRows(rows, text);
        QCOMPARE(f.size(), found);
        // Matches are numbered again from 1: the customer found by "ABC" is row 2 of the full list
        // but row 1 of the result.
        for (int i = 0; i < f.size(); ++i) QCOMPARE(f[i].cells[0], QString::number(i + 1));
    }

    // The list's rows carry the stored fee periods of every placed contract, in the list's
    // order: the item, the dates, the four flags (empty as unset) and the amounts (empty as none).
    void feeRowsCarryTheStoredPeriods()
    {
        Db& db = Db::shared();
        QList<qint64> buildings;
        QSqlQuery b = db.exec(S("SELECT L_ID FROM 楼表 ORDER BY L_ID"));
        while (b.next()) buildings << b.value(0).toLongLong();
        // A month one year ahead also takes in contracts that start within the coming year, since
        // the query keeps starts up to and including that month.
        const QDate month = QDate::currentDate().addYears(1);
        const QList<FeeRow> rows = loadFeeRows(db, buildings, month);
        QVariantList binds;
        QStringList marks;
        for (qint64 id : buildings) {
            binds << id;
            marks << S("?");
        }
        // Placeholders are bound by position, so the month key has to follow all the building ids,
        // as its question mark does in the SQL text.
        binds << monthKeyOf(month);
        // The LEFT JOIN keeps contracts without fee standards as one row of nulls. Joining only
        // the lowest unit id of each contract stops a contract with several units from repeating
        // its fee rows. The comparison below goes row by row, so the ORDER BY has to agree with
        // the order loadFeeRows returns.
        QSqlQuery q = db.exec(
            S("SELECT h.合同编号, s.收费项目名称, s.起始日期, s.终止日期, s.按天计费, s.按数量, s.按面积, s.按抄见数, s.固定金额, s.单价 "
              "FROM 合同信息 h LEFT JOIN 合同收费标准设置 s ON s.合同编号 = h.合同编号 "
              "JOIN (SELECT 合同ID, MIN(单元ID) AS 单元ID FROM 合同单元信息 GROUP BY 合同ID) f ON f.合同ID = h.ID "
              "JOIN 室表 r ON r.S_ID = f.单元ID WHERE r.L_ID IN (") +
                marks.join(QLatin1Char(',')) + S(") AND h.起租日期 IS NOT NULL AND ") + db.dialect().monthKey(S("h.起租日期")) +
                S(" <= ? ORDER BY r.层次, h.合同编号, s.收费项目名称, s.起始日期, s.ID"),
            binds);
        int n = 0, withItem = 0;
        while (q.next()) {
            // Stops the test before an index past the end when the query returns more rows than
            // were loaded; the count check after the loop catches the opposite case.
            QVERIFY(n < rows.size());
            const FeeRow& r = rows.at(n++);
            const contracts::FeePeriod& p = r.period;
            QCOMPARE(r.contract, q.value(0).toString());
            QCOMPARE(p.itemName, q.value(1).isNull() ? QString() : q.value(1).toString());
            if (!p.itemName.isEmpty()) ++withItem;
            QCOMPARE(p.start, toDate(q.value(2)));
            QCOMPARE(p.end, toDate(q.value(3)));
            // The outer parentheses are needed because the macro would otherwise split the braced
            // lists at their commas.
            QCOMPARE((QList<bool>{p.byDay, p.byQuantity, p.byArea, p.byMeter}),
                     (QList<bool>{q.value(4).toInt() != 0, q.value(5).toInt() != 0, q.value(6).toInt() != 0, q.value(7).toInt() != 0}));
            QCOMPARE(p.fixedAmountStored, !q.value(8).isNull());
            if (p.fixedAmountStored) QCOMPARE(p.fixedAmount, Decimal::fromVariant(q.value(8)));
            QCOMPARE(p.unitPriceStored, !q.value(9).isNull());
            if (p.unitPriceStored) QCOMPARE(p.unitPrice, Decimal::fromVariant(q.value(9)));
        }
        QCOMPARE(n, rows.size());
        // Without this the loop could pass on nothing but contracts with null fee columns, proving
        // little about the stored values.
        QVERIFY2(withItem > 0, "the demo's contracts have fee standards");
    }

    // The screen on the demo: tick all, compute, filter and export the filtered list.
    void screenComputesFiltersAndExports()
    {
        Session& s = Session::current();
        const QVariant staff = Db::shared().scalar(S("SELECT MIN(工号) FROM 楼域范围设置"));
        // The session is filled before the window is created, because the status bar is checked
        // right after construction and must already show this user, department and post.
        s.CurrentUserNo = staff.toString();
        s.CurrentDeptNo = QStringLiteral("0101");
        s.CurrentUserName = S("管理员");
        s.CurrentDeptName = S("商业管理部");
        s.CurrentPostName = S("经理");
        MessageRecorder rec;
        Frm客户信息一览表 w;
        QVERIFY(ui::control<TickTree>(&w, S("TreeView2"))->topLevelItemCount() > 0);
        QStringList panels;
        for (QLabel* l : ui::control<QStatusBar>(&w, S("StatusBar1"))->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            panels << l->text();
        QCOMPARE(panels.mid(0, 6), (QStringList{S("操作员"), S("管理员"), S("部门"), S("商业管理部"), S("岗位"), S("经理")}));
        QCOMPARE(panels.size(), 7);
        w.computeClicked();
        // Nothing is ticked yet, so computing only reports that a building must be chosen.
        // Matching the whole list also proves that opening the window raised no message.
        QCOMPARE(rec.texts(), QStringList{S("请选择统计楼域！")});
        ui::control<QCheckBox>(&w, S("Check2"))->setChecked(true);
        // Setting the box from code does not emit its clicked signal, so the handler is called
        // directly afterwards.
        w.selectAllClicked();
        ui::control<QDateEdit>(&w, S("DTPicker1"))->setDate(QDate::currentDate().addYears(1));
        w.computeClicked();
        QVERIFY(w.isRunning());
        // computeClicked returns while the work is still running. This wait keeps the event loop
        // turning for up to 30 seconds, and the grid is read only once the run has ended.
        QTRY_VERIFY_WITH_TIMEOUT(!w.isRunning(), 30000);
        // More than two rows means a header, at least one contract and the total row.
        QVERIFY2(listGrid(w)->Rows() > 2, "the demo contracts are listed");
        QCOMPARE(listGrid(w)->TextMatrix(listGrid(w)->Rows() - 1, 1), S("合计"));
        QCOMPARE(listGrid(w)->mergeMode(), Grid::MergeRestrictColumns);
        // The contract numbers are whole in the grid's font (column 1 at least its 1500 twips).
        const QFontMetrics fm(listGrid(w)->font());
        // Column widths are in twips and text widths in pixels, hence the division in the loop.
        // The loop skips the header but includes the total row, and asks for 8 pixels beyond the
        // text.
        QVERIFY(listGrid(w)->ColWidth(1) >= 1500);
        for (int r = 1; r < listGrid(w)->Rows(); ++r)
            QVERIFY2(fm.horizontalAdvance(listGrid(w)->TextMatrix(r, 1)) + 8 <= listGrid(w)->ColWidth(1) / Grid::kTwipsPerPixel,
                     qPrintable(listGrid(w)->TextMatrix(r, 1)));
        const int rows = listGrid(w)->Rows();
        w.computeClicked();
        QTRY_VERIFY_WITH_TIMEOUT(!w.isRunning(), 30000);
        // A second run with the same choices must replace the rows; appending them would raise the
        // count.
        QCOMPARE(listGrid(w)->Rows(), rows);
        const QString customer = listGrid(w)->TextMatrix(1, 2);
        QVERIFY(!customer.isEmpty());
        // Takes the first two characters of a listed customer, so at least one match is certain,
        // and adds blanks that the filter has to trim.
        ui::control<QLineEdit>(&w, S("Text1"))->setText(QLatin1Char(' ') + customer.left(2) + QLatin1Char(' '));
        w.applyFilterClicked();
        QVERIFY(filteredGrid(w)->Rows() >= 3);
        QCOMPARE(filteredGrid(w)->TextMatrix(1, 0), QStringLiteral("1"));
        QCOMPARE(filteredGrid(w)->TextMatrix(filteredGrid(w)->Rows() - 1, 1), S("合计"));
        const QString shots = qEnvironmentVariable("CORVANTA_SHOTS");
        // Pictures are saved only when the environment variable names a folder. The filter is
        // closed so that they show the full list, and applied again afterwards because the export
        // check below uses the filtered grid.
        if (!shots.isEmpty()) {
            w.closeFilterClicked();
            for (const QSize& size : {QSize(1024, 768), QSize(1920, 1080)}) {
                w.resize(size.width() - 40, size.height() - 120);
                w.show();
                QTest::qWait(50);
                w.grab().save(QStringLiteral("%1/customerlist_%2.png").arg(shots).arg(size.width()));
            }
            w.applyFilterClicked();
        }
        w.prepareExport(filteredGrid(w), S("(x)客户信息一览表"));
        QVERIFY(frmToExcel::shared()->Tag.startsWith(S("统计时段：")));
    }

    // Both exports open the shared export window on their own grid, every column ticked,
    // under their title; what it writes (into a temporary folder) is that grid's rows.
    void exportsOpenTheWindowOnTheirRows()
    {
        Session& s = Session::current();
        s.CurrentUserNo = Db::shared().scalar(S("SELECT MIN(工号) FROM 楼域范围设置")).toString();
        s.CurrentDeptNo = QStringLiteral("0101");
        MessageRecorder rec;
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        Frm客户信息一览表 w;
        w.resize(984, 648);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        ui::control<QCheckBox>(&w, S("Check2"))->setChecked(true);
        w.selectAllClicked();
        ui::control<QDateEdit>(&w, S("DTPicker1"))->setDate(QDate::currentDate().addYears(1));
        w.computeClicked();
        QTRY_VERIFY_WITH_TIMEOUT(!w.isRunning(), 30000);
        QVERIFY(listGrid(w)->Rows() > 2);

        // Exports the window as shown and reads back the rows written from sheet row 4.
        auto written = [&](const QString& file, const QString& sheet, QList<QStringList>* rows) {
            // Field 0 of the export window takes the target path. Here the sheet name equals the
            // title, so one text serves both to find the sheet and to check its first cell. Title
            // and period fill the first two rows, and the grid's header is the fourth, which is
            // why three rows are skipped.
            exportwindow::field(frmToExcel::shared(), 0)->setText(dir.filePath(file));
            frmToExcel::shared()->exportClicked();
            QCoreApplication::processEvents();
            Worksheet ws;
            QString error;
            QVERIFY2(readWorksheet(dir.filePath(file), sheet, &ws, &error), qPrintable(error));
            QCOMPARE(ws.text(0, 0), sheet);
            QCOMPARE(ws.text(1, 0), S("统计时段：") + ui::control<QDateEdit>(&w, S("DTPicker1"))->date().toString(Qt::ISODate));
            *rows = worksheetMatrix(ws).mid(3);
        };
        auto sameRows = [](const QList<QStringList>& rows, const Grid* g) {
            // The header and total rows count too, so the sheet must have exactly as many rows as
            // the grid. Reading cells with value() gives an empty text for a short row instead of
            // failing on the index.
            QCOMPARE(rows.size(), g->Rows());
            for (int r = 0; r < g->Rows(); ++r)
                for (int c : {1, 2, 3}) QCOMPARE(rows[r].value(c), g->TextMatrix(r, c));
        };
        auto opened = [&](const Grid* g, const QString& title) {
            frmToExcel* x = frmToExcel::shared();
            QVERIFY(x->isVisible());
            QVERIFY(x->isConfiguredFor(g));
            QCOMPARE(exportwindow::field(x, 1)->text(), title);
            QCOMPARE(exportwindow::field(x, 2)->text(), title);
            QCOMPARE(exportwindow::columns(x)->Cols(), g->Cols());
            // Row 1 of the column table holds the tick marks, one cell for each column of the
            // exported grid.
            for (int c = 0; c < g->Cols(); ++c) QCOMPARE(exportwindow::columns(x)->TextMatrix(1, c), S("√"));
        };

        w.exportListClicked();
        opened(listGrid(w), S("客户信息一览表"));
        // A failed check inside a lambda returns only from the lambda, so the test has to ask for
        // itself whether to go on.
        if (QTest::currentTestFailed()) return;
        QList<QStringList> all;
        written(QStringLiteral("all.xlsx"), S("客户信息一览表"), &all);
        if (QTest::currentTestFailed()) return;
        sameRows(all, listGrid(w));
        QCOMPARE(all.last().value(1), S("合计"));
        QVERIFY(!frmToExcel::shared()->isVisible());

        // No filter text: the export by customer does nothing.
        ui::control<QLineEdit>(&w, S("Text1"))->setText(QStringLiteral("  "));
        w.exportByCustomerClicked();
        QVERIFY(!frmToExcel::shared()->isVisible());

        const QString part = listGrid(w)->TextMatrix(1, 2).left(2);
        ui::control<QLineEdit>(&w, S("Text1"))->setText(part);
        w.exportByCustomerClicked();
        const QString title = QLatin1Char('(') + part + S(")客户信息一览表");
        opened(filteredGrid(w), title);
        if (QTest::currentTestFailed()) return;
        QList<QStringList> mine;
        written(QStringLiteral("mine.xlsx"), title, &mine);
        if (QTest::currentTestFailed()) return;
        sameRows(mine, filteredGrid(w));
        QVERIFY(mine.size() >= 3);
        // The first and last rows are the header and the total, which hold no customer to compare.
        for (int r = 1; r < mine.size() - 1; ++r) QVERIFY2(mine[r].value(2).contains(part), qPrintable(mine[r].value(2)));
        QCOMPARE(mine.last().value(1), S("合计"));
        // No message may appear in the whole run, including for the export refused on blank filter
        // text, which has to be silent.
        QVERIFY(rec.texts().isEmpty());
    }
};

// Supplies main with a QApplication, which the widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestCustomerList)
#include "tst_customerlist.moc"
