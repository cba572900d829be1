// The two apportioning reports: the sub-meter rows with own use and totals as shown,
// the summary's area, subtotal and total rows (numbering, plain totals, a null area sum
// counting 0), and both reports and the detail read from the demo's posted master; the
// two screens filled from their buttons.
#include <QtTest/QtTest>

#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include "common/db.h"
#include "common/fields.h"
#include "common/frmtoexcel.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/text.h"
#include "energy/apportioningreports.h"
#include "energy/frm能耗分摊情况表_columns.h"
#include "energy/frm能耗分摊汇总统计_columns.h"
#include "energy/frm能耗分摊情况表.h"
#include "energy/frm能耗分摊汇总统计.h"
#include "support/demosession.h"
#include "support/exportwindow.h"
#include "support/testdb.h"
#include "support/findcontrol.h"

namespace {

// The screen's controls, found by their names.
Grid* meterGrid(const frm能耗分摊情况表& w) { return ui::control<Grid>(&w, S("MSFlexGrid1")); }
// The lower-level list of the screen: it is filled by a click on a meter in the other grid.
Grid* usageGrid(const frm能耗分摊情况表& w) { return ui::control<Grid>(&w, S("MSFlexGrid2")); }

using namespace energy;

// A negative offset looks back; the demo's posted shares lie at -1.
QString reportMonth(int ahead)
{
    return monthKeyOf(QDate::currentDate().addMonths(ahead));
}

// Returns an optional because the amounts in the report rows are optional, with std::nullopt for a
// null in the database.
std::optional<Decimal> dec(const char* text)
{
    return Decimal::fromText(S(text));
}

} // namespace

// The first two tests work on rows built by hand. demoReadsBack opens the database and signs in,
// and the later tests that read the demo use both, so the order of the slots matters.
class TestApportioningReports : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void ownUseAndTotalsAsShown()
    {
        UsageRow a;
        a.meter = S("F1");
        a.amount = dec("100");
        a.share = dec("20");
        a.subsidy = dec("5");
        a.surcharge = dec("3");
        a.rate = dec("5");
        UsageRow b;
        b.meter = S("F2");
        b.share = dec("1.004"); // no amount: no own use, but the share counts as shown
        const QList<QStringList> rows = usageGridRows({a, b});
        QCOMPARE(rows.size(), 3);
        // Own use is what remains of the amount after share, subsidy and surcharge: 100 - 20 - 5 -
        // 3 = 72.
        QCOMPARE(rows.at(0).at(usagereport::OwnUse), S("72.00"));
        QCOMPARE(rows.at(0).at(usagereport::Rate), S("5"));
        // Without an amount there is nothing to subtract from, so the cell stays empty instead of
        // showing -1.00.
        QCOMPARE(rows.at(1).at(usagereport::OwnUse), QString());
        QCOMPARE(rows.at(1).at(usagereport::Amount), QString());
        QCOMPARE(rows.at(1).at(usagereport::Share), S("1.00"));
        const QStringList total = rows.at(2);
        QCOMPARE(total.at(usagereport::Meter), S("合计"));
        QCOMPARE(total.at(usagereport::No), QString());
        // The empty own use of the second row adds nothing, so the total is the first row's 72.00.
        QCOMPARE(total.at(usagereport::OwnUse), S("72.00"));
        QCOMPARE(total.at(usagereport::Subsidy), S("5.00"));
        // 20.00 and 1.00 as shown in the rows. A reader adding up the printed column gets the same
        // figure.
        QCOMPARE(total.at(usagereport::Share), S("21.00"));
        QCOMPARE(total.at(usagereport::Amount), S("100.00"));
        // Without rows there is no total row either, so an empty report shows no lone line of
        // zeros.
        QVERIFY(usageGridRows({}).isEmpty());
    }

    void summaryRows()
    {
        using namespace summarygrid;
        // One meter with two areas: rows 1 and 2, its subtotal 3 and the total 4.
        QList<SummaryGridRow> rows = summaryGridRows({{S("Z1"), dec("100")}},
                                                      {{S("Z1"), 7, S("A座"), dec("30")}, {S("Z1"), 8, S("B座"), std::nullopt}});
        QCOMPARE(rows.size(), 4);
        // The numbering runs on through the subtotal and total rows, not just the areas.
        for (int i = 0; i < 4; ++i) QCOMPARE(rows.at(i).cells.at(No), QString::number(i + 1));
        QCOMPARE(rows.at(0).cells.at(Detail), S("…"));
        // An area row shows a plain 0 here, because the bill belongs to the whole meter; the real
        // balance stands in the subtotal.
        QCOMPARE(rows.at(0).cells.at(Balance), S("0"));
        QCOMPARE(rows.at(0).cells.at(Building), S("7"));
        QCOMPARE(rows.at(0).master, S("Z1"));
        // The row keeps the building's number next to the text in the cells, which lets the detail
        // be looked up for the right area.
        QCOMPARE(rows.at(1).building, qint64(8));
        QCOMPARE(rows.at(1).cells.at(Charged), QString()); // a null sum shows empty and counts 0
        QCOMPARE(rows.at(2).kind, SummaryRowKind::Subtotal);
        QCOMPARE(rows.at(2).cells.at(Address), S("小计："));
        QCOMPARE(rows.at(2).cells.at(Charged), S("30.00"));
        // The bill of 100 less the 30 charged; the area with the null sum takes nothing off.
        QCOMPARE(rows.at(2).cells.at(Balance), S("70.00"));
        QCOMPARE(rows.at(3).cells.at(Meter), S("合计："));
        // The total row writes bill and charges as plain numbers, 100 and 30, while the subtotal
        // above shows two decimals.
        QCOMPARE(rows.at(3).cells.at(Bill), S("100"));
        QCOMPARE(rows.at(3).cells.at(Charged), S("30"));
        // A bill of 12.50 with nothing charged.
        rows = summaryGridRows({{S("Z2"), dec("12.50")}}, {});
        // A meter without areas still gets its subtotal, here as the first row, followed by the
        // total.
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).cells.at(Balance), S("12.50"));
        // Plain again, so 12.50 loses its last zero, whereas the balance in the same row keeps two
        // decimals.
        QCOMPARE(rows.at(1).cells.at(Bill), S("12.5"));
        QCOMPARE(rows.at(1).cells.at(Charged), S("0"));
        QCOMPARE(rows.at(1).cells.at(Balance), S("12.50"));
        // A null bill: an empty cell, minus the charges.
        rows = summaryGridRows({{S("Z3"), std::nullopt}}, {{S("Z3"), 9, S("C座"), dec("8")}});
        QCOMPARE(rows.at(0).cells.at(Bill), QString());
        // Row 0 is the area and row 1 the subtotal: the null bill counts 0, and 0 - 8 gives -8.00.
        QCOMPARE(rows.at(1).cells.at(Balance), S("-8.00"));
        QVERIFY(summaryGridRows({}, {}).isEmpty());
        // 1.005 and 2 make 3.005, which two decimals show as 3.01.
        QCOMPARE(tenantGridRows({{S("A座"), S("甲"), dec("1.005")}, {S("A座"), S("乙"), dec("2")}}).last(),
                 (QStringList{QString(), S("合计："), QString(), S("3.01")}));
    }

    void demoReadsBack()
    {
        // Made here and kept in the member, because the screen tests further down read the same
        // demo data.
        m_db = std::make_unique<TestDb>(true);
        QVERIFY(signInDemoManager());
        Db& db = Db::shared();
        const ReportScope scope{S("32"), S("电表"), reportMonth(-1)};
        const QList<TopMeterReading> tops = usageTopMeters(db, scope);
        QStringList numbers;
        for (const TopMeterReading& t : tops) numbers << t.meter;
        QVERIFY(numbers.contains(S("DB32-Z01")));
        QVERIFY(!numbers.contains(S("DB32-01"))); // sub-meters are not top-level
        const QList<UsageRow> rows = usageRows(db, S("DB32-Z01"), scope.kind, scope.month);
        QCOMPARE(rows.size(), 3);
        Decimal shares;
        // A null share counts 0, as it does in the SUM of the query it is compared with.
        for (const UsageRow& r : rows) shares += r.share.value_or(Decimal());
        QCOMPARE(shares, Decimal::fromVariant(db.scalar(S("SELECT SUM(分摊金额) FROM 差额分摊 WHERE 总表编号 = 'DB32-Z01' AND 年月 = ?"), {scope.month})));

        const QList<SummaryMeter> meters = summaryMeters(db, scope);
        QStringList masters;
        for (const SummaryMeter& m : meters) masters << m.number;
        QVERIFY(masters.contains(S("DB32-Z01")));
        // Takes the meter numbers just collected, so the areas cover the same masters as the
        // summary's meter list.
        const QList<SummaryArea> areas = summaryAreas(db, scope, masters);
        Decimal charged;
        for (const SummaryArea& a : areas)
            if (a.master == S("DB32-Z01")) charged += a.charged.value_or(Decimal());
        Decimal receivables;
        for (const UsageRow& r : rows) receivables += r.amount.value_or(Decimal());
        // Two ways to the same money: the summary groups the charges by building and the usage
        // report lists them by sub-meter. A receivable lost or doubled by either query shows up as
        // a difference.
        QCOMPARE(charged, receivables);
        // The iterator is dereferenced directly, so the list has to hold at least one area of
        // DB32-Z01.
        const SummaryArea& first = *std::find_if(areas.cbegin(), areas.cend(), [](const SummaryArea& a) { return a.master == S("DB32-Z01"); });
        const QList<TenantCharge> tenants = areaTenants(db, scope, S("DB32-Z01"), first.building);
        QVERIFY(!tenants.isEmpty());
        Decimal tenantSum;
        for (const TenantCharge& t : tenants) tenantSum += t.charged.value_or(Decimal());
        // The detail must add up to the area row it was opened from.
        QCOMPARE(tenantSum, first.charged.value_or(Decimal()));
    }

    void usageScreen()
    {
        // Stands before the screen so that messages from the first click on are recorded.
        MessageRecorder rec;
        frm能耗分摊情况表 w;
        w.runClicked(); // nothing chosen: nothing happens
        QCOMPARE(meterGrid(w)->Rows(), 1);
        QVERIFY(rec.messages.isEmpty());
        ui::control<CodedCombo>(&w, S("Combo1"))->setCurrentIndex(ui::control<CodedCombo>(&w, S("Combo1"))->indexOfCode(S("32")));
        ui::control<QComboBox>(&w, S("Combo2"))->setCurrentIndex(ui::control<QComboBox>(&w, S("Combo2"))->findText(S("电表")));
        // The demo's posted shares lie in the month before the current one.
        ui::control<DateBox>(&w, S("monthPicker"))->setDate(QDate::currentDate().addMonths(-1));
        w.runClicked();
        int row = -1;
        // Row 0 is the header, so the search starts at 1.
        for (int r = 1; r < meterGrid(w)->Rows(); ++r)
            if (meterGrid(w)->TextMatrix(r, 1) == S("DB32-Z01")) row = r;
        QVERIFY(row > 0);
        // Taken before the grid is filled, for the comparison after the click.
        const int contractWidth = usageGrid(w)->ColWidth(usagereport::Contract);
        // The click handler takes no row; it works from the grid's current one, which therefore
        // has to be set first.
        meterGrid(w)->setRow(row);
        w.meterGridClicked();
        // The header counts as a row as well: 1 + 3 + 1 = 5, which puts the total at index 4.
        QCOMPARE(usageGrid(w)->Rows(), 5); // three receivables and the total
        QCOMPARE(usageGrid(w)->TextMatrix(4, usagereport::Meter), S("合计"));
        QVERIFY(!usageGrid(w)->TextMatrix(1, usagereport::Contract).isEmpty());
        QCOMPARE(usageGrid(w)->ColWidth(usagereport::Contract), contractWidth); // fixed columns keep their widths
        w.toggleConditionsClicked();
        QVERIFY(ui::control<QWidget>(&w, S("Picture3"))->isHidden());
        w.exportClicked();
        // The export window is one shared object. It is closed at the end so that the next test
        // doesn't meet it still open.
        frmToExcel* x = frmToExcel::shared();
        QCOMPARE(exportwindow::field(x, 1)->text(), S("能耗分摊使用情况表"));
        QVERIFY(x->Tag.startsWith(S("表具种类：电表 年月：")));
        QCOMPARE(x->windowModality(), Qt::NonModal);
        // Every column goes ticked with the grid's width, the last one without a header too.
        QCOMPARE(exportwindow::columns(x)->Cols(), usagereport::Count);
        for (int c = 0; c < usagereport::Count; ++c) {
            QCOMPARE(exportwindow::columns(x)->TextMatrix(1, c), S("√"));
            QCOMPARE(exportwindow::columns(x)->ColWidth(c), usageGrid(w)->ColWidth(c));
        }
        x->close();
    }

    // The usage report opens maximised and then keeps the size the user gives it; the
    // summary maximises at every activation.
    void usageScreenOpensMaximisedOnce()
    {
        QMdiArea area;
        area.resize(900, 700);
        area.show();
        // Activation and window states need a window that is really on screen, so the test waits
        // for it.
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        // Opened as the main window opens a screen.
        const auto open = [&](QWidget* screen) {
            QMdiSubWindow* sub = area.addSubWindow(screen);
            sub->show();
            area.setActiveSubWindow(sub);
            return sub;
        };
        QMdiSubWindow* usage = open(new frm能耗分摊情况表);
        QVERIFY(usage->isMaximized());
        // Plays the part of the user who makes the window smaller.
        usage->showNormal();
        QMdiSubWindow* summary = open(new frm能耗分摊汇总统计);
        QVERIFY(summary->isMaximized());
        summary->showNormal();
        // Leaves the summary and comes back to the usage report, which must keep its normal size;
        // doing the same with the summary below has to maximise it again.
        area.setActiveSubWindow(usage);
        QVERIFY(!usage->isMaximized());
        area.setActiveSubWindow(summary);
        QVERIFY(summary->isMaximized());
    }

    void summaryScreenWithDetail()
    {
        MessageRecorder rec;
        frm能耗分摊汇总统计 w;
        QList<int> headerWidths;
        // The widths before any run, used at the end to show that an empty result puts them back.
        for (int c = 0; c < summarygrid::Count; ++c) headerWidths << ui::control<Grid>(&w, S("MSFlexGrid1"))->ColWidth(c);
        ui::control<CodedCombo>(&w, S("Combo1"))->setCurrentIndex(ui::control<CodedCombo>(&w, S("Combo1"))->indexOfCode(S("32")));
        ui::control<QComboBox>(&w, S("Combo2"))->setCurrentIndex(ui::control<QComboBox>(&w, S("Combo2"))->findText(S("电表")));
        ui::control<DateBox>(&w, S("monthPicker"))->setDate(QDate::currentDate().addMonths(-1));
        w.runClicked();
        Grid* g = ui::control<Grid>(&w, S("MSFlexGrid1"));
        QVERIFY(g->Rows() > 2);
        // Filling the grid widens the address column to suit its texts.
        QVERIFY(g->ColWidth(summarygrid::Address) > headerWidths.at(summarygrid::Address));
        QCOMPARE(g->TextMatrix(g->Rows() - 1, summarygrid::Meter), S("合计："));
        // The building's number is kept in a column of width 0: there for the code, hidden from
        // the user.
        QCOMPARE(g->ColWidth(summarygrid::Building), 0);
        int area = -1;
        // Stops at the first row with the marker, which only area rows carry.
        for (int r = 1; r < g->Rows() && area < 0; ++r)
            if (g->TextMatrix(r, summarygrid::Detail) == S("…")) area = r;
        QVERIFY(area > 0);
        g->setRow(area);
        w.summaryGridClicked(area, summarygrid::Detail);
        QVERIFY(w.detailShown());
        // The button stays disabled as long as the detail is open and comes back when it is
        // closed.
        QVERIFY(!ui::control<QPushButton>(&w, S("Command1"))->isEnabled());
        QCOMPARE(ui::control<Grid>(&w, S("MSFlexGrid2"))->TextMatrix(ui::control<Grid>(&w, S("MSFlexGrid2"))->Rows() - 1, 1), S("合计："));
        w.exportClicked();
        frmToExcel* x = frmToExcel::shared();
        QCOMPARE(exportwindow::field(x, 1)->text(), S("能耗分摊明细表"));
        // The second title puts the address of the clicked area in front, so the sheet tells which
        // area it covers.
        QCOMPARE(exportwindow::field(x, 2)->text(), g->TextMatrix(area, summarygrid::Address) + S("能耗分摊明细表"));
        QCOMPARE(x->windowModality(), Qt::ApplicationModal); // the report waits for the export
        x->close();
        w.closeDetailClicked();
        QVERIFY(!w.detailShown());
        QVERIFY(ui::control<QPushButton>(&w, S("Command1"))->isEnabled());
        // Clicking anything but an area's marker opens nothing.
        w.summaryGridClicked(g->Rows() - 1, summarygrid::Detail);
        QVERIFY(!w.detailShown());
        // A month without readings: the header alone, every column back at its header's width.
        ui::control<DateBox>(&w, S("monthPicker"))->setDate(QDate(2001, 1, 1));
        w.runClicked();
        QCOMPARE(g->Rows(), 1);
        for (int c = 0; c < summarygrid::Count; ++c) QCOMPARE(g->ColWidth(c), headerWidths.at(c));
        // No office chosen: the run asks for one in a message, where the usage screen does nothing
        // and stays silent.
        ui::control<CodedCombo>(&w, S("Combo1"))->setCurrentIndex(-1);
        w.runClicked();
        QCOMPARE(rec.last(), S("请选择管理处！"));
    }
};

// The screens are widgets and need a full application object, unlike tests that only use the
// database.
QTEST_MAIN(TestApportioningReports)
#include "tst_apportioningreports.moc"
