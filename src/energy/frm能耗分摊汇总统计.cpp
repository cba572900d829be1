/*
 * Sets what each main meter was billed against what was charged on from it, building by building,
 * and opens one building's tenants on request. runClicked reads the meters and areas for the
 * current scope(), lets summaryGridRows turn them into finished texts, fills the grid and keeps
 * the same rows in m_rows. A click on a detail cell goes back through m_rows to the master and
 * building behind that line, so m_rows and the summary grid must stay in step. Both grids share
 * one stack, and exportClicked sends out whichever is in front.
 */
#include "energy/frm能耗分摊汇总统计.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QStatusBar>
#include <QTime>
#include <QVBoxLayout>

#include "common/gridfit.h"
#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/frmtoexcel.h"
#include "common/grid.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/reportframe.h"
#include "common/session.h"
#include "common/statusbar.h"
#include "common/text.h"
#include "common/windowhost.h"
#include "energy/frm能耗分摊汇总统计_columns.h"
#include "energy/meterkinds.h"
#include "energy/readingrules.h"
#include "energy/screenkit.h"

namespace energy {

namespace {

// A missing value becomes an empty cell, which keeps "no amount" apart from an amount of 0.00.
QString summaryFixed(const std::optional<Decimal>& v)
{
    return v ? v->toString(2) : QString();
}

} // namespace

QList<SummaryGridRow> summaryGridRows(const QList<SummaryMeter>& meters, const QList<SummaryArea>& areas)
{
    using namespace summarygrid;
    // The lists hold pointers into `areas`; they stay valid because that list outlives the call
    // and is not changed here.
    QHash<QString, QList<const SummaryArea*>> byMaster;
    for (const SummaryArea& a : areas) byMaster[a.master] << &a;
    QList<SummaryGridRow> out;
    Decimal chargedTotal, billTotal;
    // Starts a line, numbered from the count of lines already in `out`, so subtotals and the total
    // are numbered as well. A line must be appended before the next is started, or two would carry
    // the same number.
    auto row = [&](SummaryRowKind kind) {
        SummaryGridRow r{kind, QStringList(Count), QString(), 0};
        r.cells[No] = QString::number(out.size() + 1);
        return r;
    };
    for (const SummaryMeter& m : meters) {
        Decimal subtotal;
        const QString billText = m.bill ? m.bill->toString(2) : QString();
        for (const SummaryArea* a : byMaster.value(m.number)) {
            SummaryGridRow r = row(SummaryRowKind::Area);
            r.cells[Meter] = m.number;
            r.cells[Bill] = billText;
            r.cells[Address] = a->address;
            r.cells[Charged] = summaryFixed(a->charged);
            r.cells[Balance] = S("0");
            r.cells[Detail] = S("…");
            r.cells[Building] = QString::number(a->building);
            // The cells are display text; summaryGridClicked reads these two fields to know which
            // tenants to fetch.
            r.master = m.number;
            r.building = a->building;
            subtotal += a->charged.value_or(Decimal());
            out << r;
        }
        SummaryGridRow s = row(SummaryRowKind::Subtotal);
        s.cells[Meter] = m.number;
        s.cells[Bill] = billText;
        s.cells[Address] = S("小计：");
        s.cells[Charged] = subtotal.toString(2);
        // Positive when the bill exceeds the charges, negative when more was charged than billed.
        // A missing bill counts as 0 here although its own cell stays blank.
        s.cells[Balance] = (m.bill.value_or(Decimal()) - subtotal).toString(2);
        out << s;
        chargedTotal += subtotal;
        // Bills enter the total rounded to two decimals, the precision their cells show.
        billTotal += m.bill.value_or(Decimal()).round(2);
    }
    // Without meters the result is an empty list and not a lone total line; runClicked relies on
    // that to leave merging off.
    if (out.isEmpty()) return out;
    SummaryGridRow t = row(SummaryRowKind::Total);
    t.cells[Meter] = S("合计：");
    t.cells[Bill] = plainNumber(billTotal);
    t.cells[Charged] = plainNumber(chargedTotal);
    t.cells[Balance] = (billTotal - chargedTotal).toString(2);
    out << t;
    return out;
}

// A tenant without an amount gets a blank cell and adds 0; the others are rounded to two decimals
// before they are added. Amounts of 1.50, none and 2.25 give three numbered lines and an
// unnumbered total of 3.75.
QList<QStringList> tenantGridRows(const QList<TenantCharge>& rows)
{
    QList<QStringList> out;
    Decimal total;
    for (const TenantCharge& r : rows) {
        out << QStringList{QString::number(out.size() + 1), r.tenant, r.address, summaryFixed(r.charged)};
        total += r.charged.value_or(Decimal()).round(2);
    }
    if (!out.isEmpty()) out << QStringList{QString(), S("合计："), QString(), total.toString(2)};
    return out;
}

} // namespace energy

using namespace energy;

namespace {

const QColor kSummarySubtotal(224, 224, 224);
// Also marks the total line of the tenant detail.
const QColor kSummaryTotal(135, 161, 135);

// The summary's header, which also gives every column its starting width.
void declareSummaryColumns(Grid* g)
{
    // The order must follow summarygrid::Column, since the cells are written by those indexes; the
    // last column takes the building number.
    declareColumns(g, {{S("序号"), -1, Grid::AlignLeft},
                       {S("总表编号"), -1, Grid::AlignLeft},
                       {S("帐单金额"), -1, Grid::AlignRight},
                       {S("楼域"), -1, Grid::AlignRight},
                       {S("分摊金额"), -1, Grid::AlignRight},
                       {S("支付或溢收"), -1, Grid::AlignRight},
                       {S("明细"), -1, Grid::AlignCenter},
                       {S("L_ID"), -1, Grid::AlignLeft}});
    g->setFixedCols(1);
    for (int c = 0; c < g->Cols(); ++c) g->setFixedAlignment(c, Grid::AlignCenter);
}

} // namespace

frm能耗分摊汇总统计::frm能耗分摊汇总统计(QWidget* parent) : QWidget(parent)
{
    setObjectName(S("frm能耗分摊汇总统计"));
    setWindowTitle(S("能耗分摊汇总统计"));
    maximiseOnActivation(this);
    QFont f(S("微软雅黑"));
    f.setPointSizeF(9);
    setFont(f);
    auto* outer = new QVBoxLayout(this);
    m_title = new QLabel(S("能耗分摊汇总"), this);
    m_title->setObjectName(S("Label5"));
    QFont titleFont(S("黑体"));
    titleFont.setPointSize(16);
    m_title->setFont(titleFont);
    m_title->setAlignment(Qt::AlignCenter);
    outer->addWidget(m_title);

    auto* grids = new QWidget(this);
    // The stack shows one grid at a time, and detailShown() reads the state from it, so there is
    // no separate flag to keep in step.
    m_stack = new QStackedLayout(grids);
    m_summaryGrid = new Grid(grids);
    m_summaryGrid->setObjectName(S("MSFlexGrid1"));
    declareSummaryColumns(m_summaryGrid);
    m_detailGrid = new Grid(grids);
    m_detailGrid->setObjectName(S("MSFlexGrid2"));
    declareColumns(m_detailGrid, {{S("序"), -1, Grid::AlignLeft}, {S("公司名称"), -1, Grid::AlignLeft}, {S("楼域"), -1, Grid::AlignLeft},
                                 {S("应收金额"), -1, Grid::AlignLeft}});
    for (Grid* g : {m_summaryGrid, m_detailGrid}) {
        g->setFixedCols(1);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        for (int c = 0; c < g->Cols(); ++c) g->setFixedAlignment(c, Grid::AlignCenter);
        m_stack->addWidget(g);
    }
    m_stack->setCurrentWidget(m_summaryGrid);
    outer->addWidget(grids, 1);

    auto* strip = new QWidget(this);
    strip->setObjectName(S("Picture1"));
    auto* line = new QHBoxLayout(strip);
    line->setContentsMargins(0, 0, 0, 0);
    m_officeBox = addOfficeChoice(strip, line, S("管理处"), S("Combo1"), 150);
    m_kindBox = addNamedChoice(strip, line, S("表具种类"), S("Combo2"), 80);
    line->addWidget(new QLabel(S("统计年月"), strip));
    m_monthBox = new DateBox(strip, S("DTPicker1"));
    m_monthBox->setObjectName(S("monthPicker"));
    m_monthBox->setAlwaysDated(true);
    m_monthBox->setDisplayFormat(S("yyyyMM"));
    m_monthBox->setDate(QDate::currentDate());
    line->addWidget(m_monthBox);
    m_runButton = namedButton(strip, S("统计"), S("Command1"));
    m_exportButton = namedButton(strip, S("输出EXCEL"), S("Command4"));
    m_closeDetailButton = namedButton(strip, S("关闭明细"), S("Command3"));
    m_exitButton = namedButton(strip, S("退出"), S("Command2"));
    for (QPushButton* b : {m_runButton, m_exportButton, m_closeDetailButton, m_exitButton}) line->addWidget(b);
    line->addStretch(1);
    m_closeDetailButton->hide();
    outer->addWidget(strip);

    m_operatorStatus = newStatusBar(this);
    QStringList panels = operatorPanelTexts(Session::current());
    panels << QString() << QDate::currentDate().toString(S("yyyy-MM-dd")) << QTime::currentTime().toString(S("HH:mm"));
    // Index 6 is the blank text appended after the operator's panels as long as
    // operatorPanelTexts() gives six of them; another number there would move the message panel.
    m_message = addStatusPanels(m_operatorStatus, panels, 6).at(6);
    outer->addWidget(m_operatorStatus);
    resize(1000, 600);

    connect(m_runButton, &QPushButton::clicked, this, [this] { runClicked(); });
    connect(m_closeDetailButton, &QPushButton::clicked, this, [this] { closeDetailClicked(); });
    connect(m_exportButton, &QPushButton::clicked, this, [this] { exportClicked(); });
    connect(m_exitButton, &QPushButton::clicked, this, [this] { closeScreen(this); });
    connect(m_summaryGrid, &Grid::cellClickedAt, this, [this](int row, int col) { summaryGridClicked(row, col); });

    // A failed read is reported and noted in the status bar, but the window still opens with
    // whatever the boxes received before the error.
    const bool loaded = runGuarded(
        [&] {
            Db& db = Db::shared();
            addUserOffices(m_officeBox, db);
            addMeterKinds(m_kindBox, db);
        },
        [](const DbError& e) { Messages::info(e.plainLead() + S("出现一个错误：(") + e.nativeCode() + S(")") + e.description(), Messages::appTitle(), MsgIcon::None); });
    if (!loaded) m_message->setText(S("存在错误！"));
    m_officeBox->setCurrentIndex(m_officeBox->count() > 0 ? 0 : -1);
    // An empty box gets index -1, which scope() turns into an empty kind, so runClicked asks for a
    // choice and runs no query.
    m_kindBox->setCurrentIndex(m_kindBox->count() > 0 ? 0 : -1);
}

// Built afresh from the boxes on each call, with the date reduced to a month key.
energy::ReportScope frm能耗分摊汇总统计::scope() const
{
    return ReportScope{m_officeBox->code(), m_kindBox->currentIndex() < 0 ? QString() : m_kindBox->currentText(), monthKeyOf(m_monthBox->date())};
}

bool frm能耗分摊汇总统计::detailShown() const
{
    return m_stack->currentWidget() == m_detailGrid;
}

// Everything is read and arranged before the grid is touched, so a failed query leaves the
// previous summary and its m_rows standing together.
void frm能耗分摊汇总统计::runClicked()
{
    const ReportScope s = scope();
    if (s.office.isEmpty()) {
        Messages::info(S("请选择管理处！"), Messages::programName());
        return;
    }
    if (s.kind.isEmpty()) {
        Messages::info(S("请选择表具类型！"), Messages::programName());
        return;
    }
    QList<SummaryGridRow> rows;
    if (!runGuarded(
            [&] {
                Db& db = Db::shared();
                const QList<SummaryMeter> meters = summaryMeters(db, s);
                // The meters have to be read first: their numbers are what the areas are asked for
                // by.
                QStringList masters;
                for (const SummaryMeter& m : meters) masters << m.number;
                rows = summaryGridRows(meters, summaryAreas(db, s, masters));
            },
            reportFailure))
        return;
    Grid* g = m_summaryGrid;
    g->setRedraw(false);
    // Merging is off while the lines are replaced and comes back on below only when there are
    // lines.
    g->setMergeMode(Grid::MergeNever);
    g->clearBody();
    // Each run starts from the header's widths.
    declareSummaryColumns(g);
    g->setRedraw(false);
    // One row more than the data for the header, hence the r + 1 in the calls below.
    g->setRows(int(rows.size()) + 1);
    for (int r = 0; r < rows.size(); ++r) {
        const SummaryGridRow& row = rows.at(r);
        for (int c = 0; c < summarygrid::Count; ++c) g->setTextMatrix(r + 1, c, row.cells.at(c));
        // Area lines alone widen the columns; subtotal and total texts have to fit the width these
        // give.
        if (row.kind == SummaryRowKind::Area) widenToRow(g, r + 1, summarygrid::Meter, summarygrid::Balance, 1000);
        // The colour starts at the address, leaving out the number, meter and bill cells, whose
        // columns are set to merge below.
        if (row.kind == SummaryRowKind::Subtotal)
            for (int c = summarygrid::Address; c < summarygrid::Count; ++c) g->setCellBackColor(r + 1, c, kSummarySubtotal);
        if (row.kind == SummaryRowKind::Total)
            for (int c = summarygrid::Meter; c < summarygrid::Count; ++c) g->setCellBackColor(r + 1, c, kSummaryTotal);
    }
    if (!rows.isEmpty()) {
        // A zero width takes the building number out of sight while its text stays in the cell.
        // The header was declared again above, so this has to be repeated on each run.
        g->setColWidth(summarygrid::Building, 0);
        for (int c : {summarygrid::No, summarygrid::Meter, summarygrid::Bill}) g->setMergeCol(c, true);
        g->setMergeMode(Grid::MergeRestrictColumns);
    }
    g->setRedraw(true);
    // Grid row r belongs to m_rows.at(r - 1), the rule summaryGridClicked and exportClicked count
    // on.
    m_rows = std::move(rows);
}

void frm能耗分摊汇总统计::summaryGridClicked(int row, int col)
{
    // Row 0 is the header, and a row beyond m_rows has no data behind it; both must be turned away
    // before at(row - 1) is used.
    if (m_summaryGrid->Rows() <= 1 || row < 1 || row > m_rows.size() || col != summarygrid::Detail) return;
    // Subtotal and total lines have no single building whose tenants could be listed.
    if (m_rows.at(row - 1).kind != SummaryRowKind::Area) return;
    const ReportScope s = scope();
    const QString master = m_rows.at(row - 1).master;
    const qint64 building = m_rows.at(row - 1).building;
    QList<QStringList> rows;
    // The tenants are fetched before anything changes on screen, so after a failure the summary is
    // still in front.
    if (!runGuarded([&] { rows = tenantGridRows(areaTenants(Db::shared(), s, master, building)); }, reportFailure)) return;
    Grid* g = m_detailGrid;
    g->clearBody();
    g->setRows(int(rows.size()) + 1);
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < 4; ++c) g->setTextMatrix(r + 1, c, rows.at(r).at(c));
        // tenantGridRows puts the total last whenever there are tenants, so the last line is the
        // coloured one. Without tenants the loop does not run and the detail shows just its
        // header.
        if (r == rows.size() - 1)
            for (int c = 1; c < 4; ++c) g->setCellBackColor(r + 1, c, kSummaryTotal);
        else
            widenToRow(g, r + 1, 1, 3, 1000);
    }
    m_stack->setCurrentWidget(m_detailGrid);
    m_closeDetailButton->show();
    // While the detail is open the run button cannot rebuild the summary and m_rows, where
    // exportClicked looks up the area's name. closeDetailClicked enables both buttons again.
    m_runButton->setEnabled(false);
    m_exitButton->setEnabled(false);
}

void frm能耗分摊汇总统计::closeDetailClicked()
{
    m_stack->setCurrentWidget(m_summaryGrid);
    m_runButton->setEnabled(true);
    m_exitButton->setEnabled(true);
    m_closeDetailButton->hide();
}

void frm能耗分摊汇总统计::exportClicked()
{
    const bool detail = detailShown();
    const QString title = detail ? S("能耗分摊明细表") : S("能耗分摊汇总表");
    Grid* source = detail ? m_detailGrid : m_summaryGrid;
    const int row = m_summaryGrid->Row();
    // The area's name comes from the summary grid's current row, even though the detail is in
    // front. An address "A座" gives the sheet name "A座能耗分摊明细表"; a row outside m_rows gives the
    // title without a prefix.
    const QString area = row >= 1 && row <= m_rows.size() ? m_rows.at(row - 1).cells.at(summarygrid::Address) : QString();
    const QString sheet = detail ? area + title : title;
    // The report waits until the export window closes.
    report::exportGridOwnList(source, sheet, title, S("管理处：") + m_officeBox->name(), report::Showing::Modal);
}
