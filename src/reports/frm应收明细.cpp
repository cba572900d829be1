/*
 * Shows receivables per contract and fee item for a month range, and on request the arrears of a
 * single contract. The floating panel's ticks and months become one conditions value, which 统计()
 * checks and hands to the report frame to run. A click on the last column of a contract's row puts
 * a button on that cell, and the button opens a second panel over the screen. m_arrearsRow links
 * the two steps: it names the row the button stands on, and a new run resets it because the rows
 * it points into are replaced. The arrears are read directly on the shared connection, not by the
 * runner.
 */
#include "reports/frm应收明细.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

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
#include "reports/collectiontrees.h"
#include "reports/floatingconditions.h"

namespace feeitems = reference::feeitems;

namespace {

// The box starts on the first day of the current month: opened on 17 May it holds 1 May and
// displays year and month only. The day stays part of the date that conditions() passes on.
DateBox* detailMonthBox(QWidget* parent, const QString& name)
{
    auto* box = new DateBox(parent, name);
    box->setAlwaysDated(true);
    box->setDisplayFormat(QStringLiteral("yyyy年MM月"));
    box->setDate(QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1));
    return box;
}

} // namespace

namespace {

// The contract number's column of the detail rows (after 序).
constexpr int kContractCol = 1;

} // namespace

// The order matters in places: the conditions and the two panel buttons are added before
// floatConditions() is called, and both trees exist before load() fills them. The signals are
// connected last, so nothing reacts while the controls are being set up.
frm应收明细::frm应收明细(QWidget* parent) : ReportScreen(QStringLiteral("frm应收明细"), QStringLiteral("应收明细表"), parent)
{
    titleLabel()->setText(QStringLiteral("应收明细统计表"));
    titleLabel()->setObjectName(QStringLiteral("Label5"));
    resultGrid()->setObjectName(QStringLiteral("MSFlexGrid1"));

    auto* months = new QGroupBox(QStringLiteral("统计年月"), conditionPanel());
    auto* monthRow = new QHBoxLayout(months);
    monthRow->setContentsMargins(2, 2, 2, 2);
    m_fromMonth = detailMonthBox(months, QStringLiteral("DTPicker1"));
    m_toMonth = detailMonthBox(months, QStringLiteral("DTPicker2"));
    monthRow->addWidget(m_fromMonth, 1);
    monthRow->addWidget(new QLabel(QStringLiteral("至"), months));
    monthRow->addWidget(m_toMonth, 1);
    addCondition(months);
    m_feeItems = addTickTree(QStringLiteral("TreeView1"), QStringLiteral("收费项目"));
    m_allFeeItems = tickAllBox(m_feeItems);
    m_allFeeItems->setObjectName(QStringLiteral("Check3"));
    m_places = addTickTree(QStringLiteral("TreeView2"), QStringLiteral("区域"));
    m_allPlaces = tickAllBox(m_places);
    m_allPlaces->setObjectName(QStringLiteral("Check2"));
    // Slot 0 of m_panelButtons stays null, so a loop over the array would have to test each
    // pointer.
    m_panelButtons[1] = addButton(QStringLiteral("Command2_1"), QStringLiteral("统计"));
    m_panelButtons[2] = addButton(QStringLiteral("Command2_2"), QStringLiteral("退出"));
    m_conditionsPanel = reports::floatConditions(this, QStringLiteral("Picture3"), QStringLiteral("统计条件"), QSize(420, 560));

    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("Picture1"));
    auto* stripRow = new QHBoxLayout(strip);
    stripRow->setContentsMargins(0, 2, 0, 2);
    stripRow->addStretch(1);
    m_conditionsButton = namedButton(strip, QStringLiteral("统计"), QStringLiteral("cmdTJ"));
    m_exportButton = namedButton(strip, QStringLiteral("输出"), QStringLiteral("cmdExcel"));
    m_exitButton = namedButton(strip, QStringLiteral("退出"), QStringLiteral("cmdExit"));
    for (QPushButton* b : {m_conditionsButton, m_exportButton, m_exitButton}) stripRow->addWidget(b);
    addBelowGrid(strip);

    // One button serves the whole grid: gridClicked() moves it to the cell clicked instead of each
    // row having its own.
    m_arrearsButton = reports::makeCellButton(resultGrid(), QStringLiteral("Command1"));

    m_arrearsPanel = new OverlayPanel(this, QStringLiteral("Picture4"), QStringLiteral("应收欠费明细统计表"));
    m_arrearsTitle = m_arrearsPanel->titleLabel();
    m_arrearsTitle->setObjectName(QStringLiteral("Label7"));
    m_arrearsGrid = new Grid(m_arrearsPanel->body());
    m_arrearsGrid->setObjectName(QStringLiteral("mxGrid"));
    report::declareReportColumns(m_arrearsGrid, reports::contractArrearsColumns());
    m_arrearsGrid->setFixedCols(1);
    reports::setPaddedHeadWidths(m_arrearsGrid, reports::contractArrearsPaddedHeads());
    m_arrearsPanel->bodyLayout()->addWidget(m_arrearsGrid, 1);
    auto* arrearsStrip = new QWidget(m_arrearsPanel->body());
    arrearsStrip->setObjectName(QStringLiteral("Picture5"));
    auto* arrearsRow = new QHBoxLayout(arrearsStrip);
    arrearsRow->setContentsMargins(0, 0, 0, 0);
    arrearsRow->addStretch(1);
    m_arrearsExportButton = namedButton(arrearsStrip, QStringLiteral("输出"), QStringLiteral("Command4"));
    m_arrearsCloseButton = namedButton(arrearsStrip, QStringLiteral("退出"), QStringLiteral("Command5"));
    arrearsRow->addWidget(m_arrearsExportButton);
    arrearsRow->addWidget(m_arrearsCloseButton);
    m_arrearsPanel->bodyLayout()->addWidget(arrearsStrip);
    // The function reads rect() when it is called, so the bounds follow the screen's present size
    // and not the one it has during construction.
    m_arrearsPanel->setBounds([this] { return rect(); });
    m_arrearsPanel->onClose = [this] { m_arrearsPanel->close(); };

    // The grid keeps its own colours: a run colours no cell.
    setRowBands(report::RowBands::Plain);
    // No fee item is chosen yet, so the grid opens with the columns of an empty item list. 统计()
    // passes the columns anew, built from the items ticked for that run.
    setColumns(reports::receivableDetailColumns({}));
    load();

    connect(m_conditionsButton, &QPushButton::clicked, this, [this] { m_conditionsPanel->openCentred(); });
    connect(m_panelButtons[1], &QPushButton::clicked, this, [this] { 统计(); });
    connect(m_panelButtons[2], &QPushButton::clicked, this, [this] { m_conditionsPanel->close(); });
    connect(m_exportButton, &QPushButton::clicked, this, [this] {
        report::exportGridOwnList(resultGrid(), QStringLiteral("应收明细"), QStringLiteral("应收款明细表"),
                                  reports::receivableDetailTag(m_fromMonth->date(), m_toMonth->date()), report::Showing::Modal);
    });
    connect(m_exitButton, &QPushButton::clicked, this, [this] { closeScreen(this); });
    connect(resultGrid(), &Grid::cellClickedAt, this, [this](int row, int col) { gridClicked(row, col); });
    connect(m_arrearsButton, &QPushButton::clicked, this, [this] { openArrears(); });
    connect(m_arrearsCloseButton, &QPushButton::clicked, this, [this] { m_arrearsPanel->close(); });
    connect(m_arrearsExportButton, &QPushButton::clicked, this, [this] {
        report::exportGridOwnList(m_arrearsGrid, QStringLiteral("应收款欠费明细表"), QStringLiteral("应收款欠费明细表"),
                                  reports::contractArrearsTag(m_fromMonth->date(), m_toMonth->date()), report::Showing::Modal);
    });
    // The run's completion with the seconds it took.
    connect(runner(), &ReportRunner::finished, this, [this](const report::Rows&, qint64 ms) {
        // The runner reports milliseconds; 1530 of them read as 1.53 seconds.
        progressLine()->setText(QStringLiteral("统计完成！耗时%1秒").arg(double(ms) / 1000.0));
    });
    // The columns depend on the fee items of the run, so the fixed columns and the widths are set
    // again once new rows are shown. A run that ended without showing rows changes nothing here.
    connect(this, &ReportScreen::runEnded, this, [this](bool shown) {
        if (!shown) return;
        // Capped by the column count, so that a grid of two columns would get two fixed ones and
        // not three.
        resultGrid()->setFixedCols(qMin(3, resultGrid()->Cols()));
        widenToRows(resultGrid(), 200);
        reports::showFromStart(resultGrid());
    });
}

// Fills both trees in one guarded block, the places by the current department and user. An
// exception while the fee items are read skips the places too.
void frm应收明细::load()
{
    runGuarded([this] {
        Db& db = Db::shared();
        const Session& user = Session::current();
        reference::feeitems::fillTree(m_feeItems, db, reference::feeitems::TreeLeaves::All, {.icons = true});
        reports::fillRegionTree(m_places, reports::regionOffices(db, user.CurrentDeptNo, user.CurrentUserNo));
    });
}

reports::ReceivableDetailConditions frm应收明细::conditions() const
{
    reports::ReceivableDetailConditions c;
    // toLongLong() yields 0 for text that is not a number, so the keys must arrive without their
    // prefix: the building keyed "L12" has to come as "12" to give 12.
    for (const QString& key : m_places->tickedKeys(QStringLiteral("L"))) c.buildings << key.toLongLong();
    c.items = reports::tickedFeeItems(m_feeItems);
    c.fromMonth = m_fromMonth->date();
    c.toMonth = m_toMonth->date();
    return c;
}

// The conditions are taken once and captured by copy, so changing ticks or months after the start
// does not affect the run going.
bool frm应收明细::统计()
{
    const reports::ReceivableDetailConditions c = conditions();
    m_conditionsPanel->close();
    if (const reports::ReportRefusal refusal = reports::receivableDetailRefusal(c); !refusal.isEmpty()) {
        Messages::info(refusal.text, refusal.title);
        return false;
    }
    // The rows are about to change, so the button and the row it stands for are dropped together;
    // otherwise a click could list a contract by its position in the old result.
    m_arrearsButton->hide();
    m_arrearsRow = -1;
    // A refusal has already been shown above with its own title, so none is handed to the frame.
    return runReport(QString(), reports::receivableDetailColumns(c.items),
                     [c](Db& db, report::RunControl& run) { return reports::receivableDetailRows(db, c, run); });
}

// With two heading rows, grid row 2 gives index 0 and grid row 1 gives -1. Both the placing of the
// button and the arrears query go through this test.
int frm应收明细::contractIndex(int row) const
{
    // The rows shown follow the heading rows; their last, the totals row, lists no contract.
    const int index = row - resultGrid()->FixedRows();
    // The range test comes first because at() needs a valid index.
    if (index < 0 || index >= rows().size()) return -1;
    return rows().at(index).value(kContractCol).toString() == QStringLiteral("合计") ? -1 : index;
}

void frm应收明细::gridClicked(int row, int col)
{
    Grid* g = resultGrid();
    // A contract's row only: the totals row has no contract to list.
    if (col == g->Cols() - 1 && contractIndex(row) >= 0) {
        m_arrearsRow = row;
        reports::placeOverCell(m_arrearsButton, g, row, col, reports::CellButtonWidth::Cell);
    } else {
        // A click anywhere else clears the row and hides the button, keeping the two in step.
        m_arrearsRow = -1;
        m_arrearsButton->hide();
    }
}

// The button goes but m_arrearsRow is kept, since 欠费明细统计() reads it next. The panel is already
// open when the query begins; the button returns with the next click on a contract's last cell.
void frm应收明细::openArrears()
{
    m_arrearsButton->hide();
    m_arrearsPanel->resize(size());
    m_arrearsPanel->openAt(QPoint(0, 0));
    欠费明细统计();
}

// Runs in the caller's thread, so it has no cancel. The contract comes from the row kept by
// gridClicked(), while fee items and months are read from the controls at the time of the call.
void frm应收明细::欠费明细统计()
{
    const QList<reports::FeeItemNode> items = reports::tickedFeeItems(m_feeItems);
    if (items.isEmpty()) {
        Messages::info(QStringLiteral("请选择收费项目!"), QStringLiteral("提示"));
        return;
    }
    // The row the button was placed on, whatever cell is current now.
    const int row = m_arrearsRow;
    // With no row kept, -1 less the heading rows is negative, the contract stays empty and the
    // method ends without a query.
    const int index = contractIndex(row);
    const QString contract = index >= 0 ? rows().at(index).value(kContractCol).toString() : QString();
    if (contract.isEmpty()) return;
    reports::ContractArrearsConditions c{contract, {}, m_fromMonth->date(), m_toMonth->date()};
    for (const reports::FeeItemNode& i : items) c.items << i.code;
    // The time shown covers the query and the filling of the grid.
    QElapsedTimer clock;
    clock.start();
    runGuarded([&] {
        const report::Rows rows = reports::contractArrearsRows(Db::shared(), c);
        report::showReportRows(m_arrearsGrid, reports::contractArrearsColumns(), rows, report::RowBands::Plain);
        progressLine()->setText(QStringLiteral("统计完成！耗时%1秒").arg(double(clock.elapsed()) / 1000.0));
    });
}
