/*
 * Shows the yearly collections per office as a grid and opens the units behind one amount in a
 * panel over it. A run reads the sums first, because the years they cover decide the columns, and
 * then has the report frame lay out the rows. First year and office codes of that run wait in the
 * m_run members and pass to the m_shown members when a result is shown. A click on an amount turns
 * row and column back into office and year from the m_shown members, so these must match the grid
 * on screen.
 */
#include "reports/frm项目实收年度汇总统计.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>

#include "common/gridfit.h"
#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/overlaypanel.h"
#include "common/session.h"
#include "common/windowhost.h"
#include "reference/feeitemtree.h"
#include "reference/reference_data.h"
#include "reports/collectiontrees.h"
#include "reports/floatingconditions.h"

namespace feeitems = reference::feeitems;

namespace {

const QColor kYearlyTotalBack(234, 234, 234);  // &HEAEAEA
// The BGR literal holds blue E8, green DC and red D8, so QColor, which takes red first, gets 216,
// 220, 232.
const QColor kYearlySubtotalBack(216, 220, 232); // &HE8DCD8 (BGR)

// The summary's columns: 序, the office ("code name"), then one per year from the first shown, 实收合计.
constexpr int kFirstYearCol = 2;

} // namespace

// Builds the condition controls, the commands and the detail panel, fills the lists through load()
// and only then connects the signals. The two-column head stands until a run brings its year
// columns.
frm项目实收年度汇总统计::frm项目实收年度汇总统计(QWidget* parent)
    : ReportScreen(QStringLiteral("frm项目实收年度汇总统计"), QStringLiteral("项目实收年度汇总统计"), parent)
{
    useUserStrip();
    titleLabel()->setText(QStringLiteral("项目实收年度汇总表"));
    titleLabel()->setObjectName(QStringLiteral("Label2"));
    resultGrid()->setObjectName(QStringLiteral("MSFlexGrid1"));
    m_offices = addPickList(QStringLiteral("List1"), QStringLiteral("选择管理项目"), QStringLiteral("Check1"), &m_allOffices);
    m_feeItems = addTickTree(QStringLiteral("TreeView1"), QStringLiteral("收费项目"));
    m_allFeeItems = tickAllBox(m_feeItems);
    m_allFeeItems->setObjectName(QStringLiteral("Check2"));
    const auto dates = addDateRange(QStringLiteral("DTPicker1"), QStringLiteral("DTPicker2"), QStringLiteral("收款日期范围"));
    m_fromDate = dates.first;
    m_toDate = dates.second;
    m_runButton = addButton(QStringLiteral("Command1"), QStringLiteral("统计"));
    m_exportButton = addButton(QStringLiteral("Command2"), QStringLiteral("导出EXCEL"));
    m_exitButton = addButton(QStringLiteral("Command3"), QStringLiteral("退出"));
    m_detailButton = reports::makeCellButton(resultGrid(), QStringLiteral("Command4"));

    m_detailPanel = new OverlayPanel(this, QStringLiteral("Picture2"), QStringLiteral("项目实收年度汇总明细表"));
    m_detailPanel->titleLabel()->setObjectName(QStringLiteral("Label5"));
    m_detailGrid = new Grid(m_detailPanel->body());
    m_detailGrid->setObjectName(QStringLiteral("MSFlexGrid2"));
    report::declareReportColumns(m_detailGrid, reports::yearlyDetailColumns());
    m_detailGrid->setFixedCols(1);
    m_detailPanel->bodyLayout()->addWidget(m_detailGrid, 1);
    auto* detailRow = new QHBoxLayout;
    detailRow->addStretch(1);
    m_detailExportButton = namedButton(m_detailPanel->body(), QStringLiteral("导出明细"), QStringLiteral("Command6"));
    m_detailCloseButton = namedButton(m_detailPanel->body(), QStringLiteral("关闭"), QStringLiteral("Command5"));
    detailRow->addWidget(m_detailExportButton);
    detailRow->addWidget(m_detailCloseButton);
    m_detailPanel->bodyLayout()->addLayout(detailRow);
    m_detailPanel->setBounds([this] { return rect(); });

    setColumns({{QStringLiteral("序"), 500}, {QStringLiteral("管理处"), 2400}});
    load();

    connect(m_runButton, &QPushButton::clicked, this, [this] { runClicked(); });
    connect(m_exportButton, &QPushButton::clicked, this, [this] {
        report::exportGrid(resultGrid(), QStringLiteral("项目实收年度汇总表"), QStringLiteral("项目实收年度汇总表"),
                           reports::yearlyTag(m_fromDate->date(), m_toDate->date()), report::Showing::Modal);
    });
    connect(m_detailExportButton, &QPushButton::clicked, this, [this] {
        report::exportGrid(m_detailGrid, QStringLiteral("项目实收年度汇总明细表"), QStringLiteral("项目实收年度汇总明细表"),
                           reports::yearlyTag(m_fromDate->date(), m_toDate->date()), report::Showing::Modal);
    });
    connect(m_exitButton, &QPushButton::clicked, this, [this] { closeScreen(this); });
    connect(m_detailCloseButton, &QPushButton::clicked, this, [this] { m_detailPanel->close(); });
    connect(m_detailButton, &QPushButton::clicked, this, [this] { detailClicked(); });
    connect(resultGrid(), &Grid::cellClickedAt, this, [this](int row, int col) { gridClicked(row, col); });
    // Only a result that is shown replaces the m_shown values. After a run that ends without one
    // they stay as they were, and with them the mapping that detailClicked uses.
    connect(this, &ReportScreen::runEnded, this, [this](bool shown) {
        messagePanel()->setText(shown ? QStringLiteral("统计完成！") : QString());
        if (shown) {
            m_shownFirstYear = m_runFirstYear;
            m_shownOffices = m_runOffices ? *m_runOffices : QStringList();
            dressSummary();
        }
    });
}

// Special reviewers and super users get the offices in the order departmentOffices gives. For the
// others they are sorted again by code length; the sort is stable, so 0101, 12, 05 becomes 12, 05,
// 0101.
void frm项目实收年度汇总统计::load()
{
    runGuarded([this] {
        Db& db = Db::shared();
        const Session& user = Session::current();
        const bool every = AppContext::current().HasSpecialReview || user.isSuperUser();
        QList<reference::OfficeChoice> offices = reference::departmentOffices(db, user, every);
        if (!every)
            std::stable_sort(offices.begin(), offices.end(),
                             [](const reference::OfficeChoice& a, const reference::OfficeChoice& b) { return a.code.size() < b.code.size(); });
        m_offices->clear();
        for (const reference::OfficeChoice& o : offices) report::addCodedEntry(m_offices, o.text(), o.code);
        reference::feeitems::fillTree(m_feeItems, db, reference::feeitems::TreeLeaves::Current,
                                      {.categoryPrefix = QStringLiteral("L"), .icons = true});
    });
}

reports::YearlyConditions frm项目实收年度汇总统计::conditions() const
{
    reports::YearlyConditions c;
    c.offices = report::selectedCodes(m_offices);
    c.items = m_feeItems->tickedKeys(QStringLiteral("X"));
    c.from = m_fromDate->date();
    c.to = m_toDate->date();
    return c;
}

// Checks, reads and hands over in that order. A refusal, a failed read and an empty result each
// return false before runReport is reached, and the exits after the waiting message clear it
// again.
bool frm项目实收年度汇总统计::runClicked()
{
    if (isRunning()) return false;
    const reports::YearlyConditions c = conditions();
    if (const reports::ReportRefusal refusal = reports::yearlyRefusal(c); !refusal.isEmpty()) {
        Messages::info(refusal.text, Messages::appTitle(), MsgIcon::None);
        return false;
    }
    messagePanel()->setText(QStringLiteral("请稍候，正在进行统计！"));
    // Two outcomes are kept apart: runGuarded returns false when the read failed, while an empty
    // optional after a successful read means that nothing was found and gets its own message.
    std::optional<reports::YearlyCollections> sums;
    if (!runGuarded([&] { sums = reports::yearlyCollections(Db::shared(), c); })) {
        messagePanel()->clear();
        return false;
    }
    if (!sums) {
        messagePanel()->clear();
        Messages::info(reports::yearlyNothingFound(), Messages::appTitle(), MsgIcon::None);
        return false;
    }
    m_runFirstYear = sums->firstYear;
    auto offices = std::make_shared<QStringList>();
    // Position i in this list stands for data row i of the grid; detailClicked depends on the same
    // order.
    for (const reports::YearlyOffice& o : sums->offices) *offices << o.code;
    m_runOffices = offices;
    // The columns follow the year range of the statement read; the rows are laid out
    // from the same sums.
    return runReport(QString(), reports::yearlyColumns(sums->firstYear, sums->lastYear),
                     [s = std::move(*sums)](Db&, report::RunControl&) { return reports::yearlyRows(s); });
}

// Takes the last column as the total and the last row as the subtotal. For the years 2019 to 2021
// the grid has 2 + 3 + 1 = 6 columns: the years in 2 to 4, the total in 5.
void frm项目实收年度汇总统计::dressSummary()
{
    Grid* g = resultGrid();
    const int first = g->FixedRows();
    const int totalCol = g->Cols() - 1;
    g->setRedraw(false);
    g->setCellFontBold(0, totalCol, true);
    g->setColAlignment(totalCol, Grid::AlignRight);
    for (int c = kFirstYearCol; c < g->Cols(); ++c) g->setColAlignment(c, Grid::AlignRight);
    for (int r = first; r < g->Rows(); ++r) {
        const bool subtotal = r == g->Rows() - 1;
        for (int c = 0; c < g->Cols(); ++c) {
            // Plain cells are painted as well, so that no colour of an earlier summary lingers. In
            // the last row the subtotal colour wins over that of the total column.
            QColor back = palette().color(QPalette::Base);
            if (subtotal && c >= 1) back = kYearlySubtotalBack;
            else if (c == totalCol) back = kYearlyTotalBack;
            g->setCellBackColor(r, c, back);
        }
        if (subtotal) g->setCellFontBold(r, 1, true);
    }
    g->setFixedCols(1);
    widenToRows(g, 200);
    g->setRedraw(true);
    reports::showFromStart(g);
}

// Hides the button first, so a click on a heading, on the first two columns or on the subtotal row
// leaves none behind. A single row below the heads is not enough, since it would be the subtotal.
void frm项目实收年度汇总统计::gridClicked(int row, int col)
{
    m_detailButton->hide();
    Grid* g = resultGrid();
    if (g->Rows() <= g->FixedRows() + 1 || col < kFirstYearCol || row < g->FixedRows() || row == g->Rows() - 1) return;
    reports::placeOverCell(m_detailButton, g, row, col);
}

// Repeats the cell checks of gridClicked because it works from the grid's current cell, not from
// the click that placed the button.
void frm项目实收年度汇总统计::detailClicked()
{
    const reports::YearlyConditions c = conditions();
    if (c.items.isEmpty()) {
        Messages::info(QStringLiteral("您没有选择收费项目，无法进行统计！"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    Grid* g = resultGrid();
    const int row = g->Row();
    const int col = g->Col();
    if (g->Rows() <= g->FixedRows() || row < g->FixedRows() || row == g->Rows() - 1 || col < kFirstYearCol) return;
    const int index = row - g->FixedRows();
    if (index >= rows().size() || index >= m_shownOffices.size()) return;
    const QString office = m_shownOffices.at(index);
    // The total column leaves the year empty, which asks for the office without a year limit.
    // Otherwise the column offset gives it: with 2019 as first year, column 4 is 2019 + (4 - 2) =
    // 2021.
    std::optional<int> year;
    if (col != g->Cols() - 1) year = m_shownFirstYear + (col - kFirstYearCol);
    messagePanel()->setText(QStringLiteral("请稍候，正在进行统计！"));
    const bool done = runGuarded([&] {
        const report::Rows rows = reports::yearlyDetailRows(Db::shared(), c, office, year);
        m_detailGrid->setRedraw(false);
        report::showReportRows(m_detailGrid, reports::yearlyDetailColumns(), rows, report::RowBands::Plain);
        // Without rows the last grid row would be a heading, which must not be dressed as the
        // subtotal.
        if (!rows.isEmpty()) {
            const int last = m_detailGrid->Rows() - 1;
            m_detailGrid->setCellFontBold(last, 1, true);
            for (int c2 = 1; c2 < m_detailGrid->Cols(); ++c2) m_detailGrid->setCellBackColor(last, c2, kYearlySubtotalBack);
        }
        widenToRows(m_detailGrid, 250);
        m_detailGrid->setRedraw(true);
    });
    messagePanel()->setText(done ? QStringLiteral("统计完成！") : QString());
    if (!done) return;
    // The panel starts at the title and leaves room for the operator bar and 2 pixels: with a
    // height of 700, a bar of 30 and the title at y 10 it becomes 700 - 30 - 2 - 10 = 658 high.
    const QRect area(titleLabel()->geometry().topLeft(), QSize(g->width(), height() - operatorBar()->height() - 2 - titleLabel()->y()));
    m_detailPanel->setGeometry(area);
    m_detailPanel->openAt(area.topLeft());
}
