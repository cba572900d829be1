/*
 * Runs the month's analysis for one office and opens the receivables behind a clicked figure. The
 * choices in the condition panel are checked, kept in m_pending while the run goes on, and become
 * m_computed when its rows are shown. From then on the lists and the export headings read
 * m_computed, so changing the panel afterwards does not alter what the grid stands for. A click
 * marks a row and sets the grid's current cell, and the "…" button reads that cell to fetch its
 * list.
 */
#include "reports/frmRpt月应收帐款分析.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolButton>

#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/overlaypanel.h"
#include "common/session.h"
#include "common/windowhost.h"
#include "reference/feeitemtree.h"
#include "reference/reference_data.h"
#include "reports/floatingconditions.h"

namespace feeitems = reference::feeitems;

namespace {

// The ground of the row whose figure was clicked last; figureClicked moves it from row to row.
const QColor kAnalysisMark(192, 192, 255);

// The month line under both export headings: any day in March 2024 gives "统计年月:2024年03月".
QString analysisMonthTag(const QDate& d)
{
    return QStringLiteral("统计年月:") + d.toString(QStringLiteral("yyyy年MM月"));
}

// A refusal of the conditions, in its own box.
void showAnalysisRefusal(const MessageRequest& box)
{
    Messages::show(box.text, box.title, box.icon, box.buttons);
}

// The hourglass while a list is read, the normal pointer again on every way out.
struct AnalysisBusyPointer {
    // Override cursors form a stack in Qt, so each one set here needs exactly one restore. Tying
    // the pair to a scope keeps them matched on early returns and exceptions too.
    AnalysisBusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~AnalysisBusyPointer() { QApplication::restoreOverrideCursor(); }
    // A copy would restore the pointer a second time and take away an hourglass that belongs to
    // someone else.
    AnalysisBusyPointer(const AnalysisBusyPointer&) = delete;
    AnalysisBusyPointer& operator=(const AnalysisBusyPointer&) = delete;
};

} // namespace

frmRpt月应收帐款分析::frmRpt月应收帐款分析(QWidget* parent)
    : ReportScreen(QStringLiteral("frmRpt月应收帐款分析"), QStringLiteral("月应收帐款分析"), parent)
{
    useUserStrip();
    auto* officeBox = new QGroupBox(QStringLiteral("管理项目"), conditionPanel());
    auto* officeLayout = new QVBoxLayout(officeBox);
    officeLayout->setContentsMargins(2, 2, 2, 2);
    m_office = new QComboBox(officeBox);
    m_office->setObjectName(QStringLiteral("Combo1"));
    officeLayout->addWidget(m_office);
    addCondition(officeBox);
    auto* monthBox = new QGroupBox(QStringLiteral("应收年月"), conditionPanel());
    auto* monthLayout = new QVBoxLayout(monthBox);
    monthLayout->setContentsMargins(2, 2, 2, 2);
    m_month = new DateBox(monthBox, QStringLiteral("DTPicker1"));
    m_month->setAlwaysDated(true);
    m_month->setDisplayFormat(QStringLiteral("yyyyMM"));
    m_month->setDate(QDate::currentDate());
    monthLayout->addWidget(m_month);
    addCondition(monthBox);
    m_feeItems = addTickTree(QStringLiteral("TreeView1"), QStringLiteral("收费项目"));
    m_allFeeItems = tickAllBox(m_feeItems);
    if (m_allFeeItems) m_allFeeItems->setObjectName(QStringLiteral("Check1"));
    // Both buttons are added before floatConditions moves the condition panel, and travel with it
    // into the overlay.
    m_computeButton = addButton(QStringLiteral("Command5"), QStringLiteral("确定"));
    m_hideConditionsButton = addButton(QStringLiteral("Command4"), QStringLiteral("取消"));
    // The conditions float over the screen, hidden until "统计" opens them.
    m_conditionsPanel = reports::floatConditions(this, QStringLiteral("Picture2"), QStringLiteral("统计条件"),
                                                 QSize(7395 / Grid::kTwipsPerPixel, 5715 / Grid::kTwipsPerPixel));
    m_conditionsPanel->onClose = [this] { hideConditionsClicked(); };

    Grid* g = resultGrid();
    g->setObjectName(QStringLiteral("Grid1"));
    // A run colours no cell: the marked row is the only colour the grid shows.
    setRowBands(report::RowBands::Plain);
    // Before the first run: two heading rows over one empty row, the headings to the left.
    setColumns({{QStringLiteral("序"), 450, Grid::AlignLeft}, {QStringLiteral("内容"), 3000, Grid::AlignLeft},
                {QStringLiteral("应收"), 1100, Grid::AlignLeft}, {QStringLiteral("实收"), 1100, Grid::AlignLeft}});
    g->setRows(3);
    g->setFixedRows(2);
    g->setFixedCols(2);
    for (int c = 0; c < g->Cols(); ++c) g->setFixedAlignment(c, Grid::AlignLeft);

    // The button bar under the grid.
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("Picture1"));
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(0, 2, 0, 2);
    barLayout->addStretch(1);
    m_conditionsButton = namedButton(bar, QStringLiteral("统计"), QStringLiteral("Command1"));
    m_exportButton = namedButton(bar, QStringLiteral("输出"), QStringLiteral("Command2"));
    m_exitButton = namedButton(bar, QStringLiteral("退出"), QStringLiteral("Command3"));
    for (QPushButton* b : {m_conditionsButton, m_exportButton, m_exitButton}) barLayout->addWidget(b);
    addBelowGrid(bar);

    // On the grid's cells, so that it stays on its cell when the grid moves.
    m_listButton = new QToolButton(g->viewport());
    m_listButton->setObjectName(QStringLiteral("Command6"));
    m_listButton->setText(QStringLiteral("…"));
    m_listButton->hide();

    // The detail panel, over the whole screen when shown.
    m_listPanel = new QFrame(this);
    m_listPanel->setObjectName(QStringLiteral("Picture4"));
    m_listPanel->setFrameShape(QFrame::StyledPanel);
    m_listPanel->setAutoFillBackground(true);
    auto* detail = new QVBoxLayout(m_listPanel);
    auto* title = new QLabel(QStringLiteral("明细清单"), m_listPanel);
    title->setObjectName(QStringLiteral("Label3"));
    title->setAlignment(Qt::AlignCenter);
    QFont big = title->font();
    big.setPointSize(12);
    big.setBold(true);
    title->setFont(big);
    detail->addWidget(title);
    m_listGrid = new Grid(m_listPanel);
    m_listGrid->setObjectName(QStringLiteral("Grid2"));
    detail->addWidget(m_listGrid, 1);
    auto* detailBar = new QHBoxLayout;
    detailBar->addStretch(1);
    m_listExportButton = namedButton(m_listPanel, QStringLiteral("输出"), QStringLiteral("Command7"));
    m_listCloseButton = namedButton(m_listPanel, QStringLiteral("关闭"), QStringLiteral("Command8"));
    detailBar->addWidget(m_listExportButton);
    detailBar->addWidget(m_listCloseButton);
    detail->addLayout(detailBar);
    m_listPanel->hide();

    loadChoices();
    connect(m_conditionsButton, &QPushButton::clicked, this, [this] { showConditionsClicked(); });
    connect(m_exportButton, &QPushButton::clicked, this, [this] { exportClicked(); });
    connect(m_exitButton, &QPushButton::clicked, this, [this] { closeScreen(this); });
    connect(m_hideConditionsButton, &QPushButton::clicked, this, [this] { hideConditionsClicked(); });
    connect(m_computeButton, &QPushButton::clicked, this, [this] { computeClicked(); });
    connect(m_listButton, &QToolButton::clicked, this, [this] { showListClicked(); });
    connect(m_listExportButton, &QPushButton::clicked, this, [this] { exportListClicked(); });
    connect(m_listCloseButton, &QPushButton::clicked, this, [this] { closeListClicked(); });
    // The row and column count the fixed headings as well; cellHasList takes the heading rows off.
    connect(g, &Grid::cellClickedAt, this, [this](int row, int col) { figureClicked(row, col); });
    // "…" never stays on a cell that has no list.
    connect(g, &Grid::cellEntered, this, [this](int row, int col) {
        if (!cellHasList(row, col)) m_listButton->hide();
    });
    // Computing ends here rather than in computeClicked, which only starts the run.
    connect(this, &ReportScreen::runEnded, this, [this](bool shown) { showComputed(shown); });
    connect(runner(), &ReportRunner::progress, this, [this](const QString& text) { messagePanel()->setText(text); });
}

void frmRpt月应收帐款分析::loadChoices()
{
    // One guard covers both reads, so a failure on the offices leaves the fee items unfilled as
    // well.
    runGuarded([this] {
        Db& db = Db::shared();
        for (const reference::OfficeChoice& o : reference::userOffices(db, Session::current())) m_office->addItem(o.text(), o.code);
        // A combo box selects its first item as soon as one is added. Clearing that makes the user
        // choose an office, and until then panelConditions gives an empty office code.
        m_office->setCurrentIndex(-1);
        reference::feeitems::fillTree(m_feeItems, db, reference::feeitems::TreeLeaves::All, {.icons = true, .expanded = true});
    });
}

reports::AnalysisConditions frmRpt月应收帐款分析::panelConditions() const
{
    reports::AnalysisConditions c;
    // With no office selected the code and the name both stay empty, and the refusal check decides
    // what comes of it.
    if (m_office->currentIndex() >= 0) {
        c.office = m_office->currentData().toString();
        const QString text = m_office->currentText();
        // The name is what follows the first blank of the item's text: "01 东区" gives "东区". A text
        // without a blank is taken whole. The name goes into the export headings, while the code
        // comes from the item data.
        const qsizetype blank = text.indexOf(QLatin1Char(' '));
        c.officeName = blank >= 0 ? text.mid(blank + 1) : text;
    }
    // The ticked leaves come back as bare codes, so the "X" is put in front again to find the node
    // whose text names the item.
    for (const QString& code : m_feeItems->tickedKeys(QStringLiteral("X")))
        c.items << reports::AnalysisItem{code, m_feeItems->node(QStringLiteral("X") + code)->text(0)};
    c.month = m_month->date();
    return c;
}

void frmRpt月应收帐款分析::showConditionsClicked()
{
    // The button goes away with the old click; clicking a figure that has a list brings it back.
    m_listButton->hide();
    m_conditionsPanel->openCentred();
}

void frmRpt月应收帐款分析::hideConditionsClicked()
{
    m_conditionsPanel->close();
}

bool frmRpt月应收帐款分析::computeClicked()
{
    // A second start during a run would overwrite m_pending, and showComputed would then take the
    // wrong conditions for the rows that arrive.
    if (isRunning()) return false;
    const reports::AnalysisConditions c = panelConditions();
    // An empty text means that the conditions are accepted.
    if (const MessageRequest refusal = reports::analysisRefusal(c); !refusal.text.isEmpty()) {
        showAnalysisRefusal(refusal);
        return false;
    }
    // Set before the run starts, because showComputed reads it when the run ends. m_computed is
    // left alone until then, as it still describes the last result shown.
    m_pending = c;
    // The run works on its own copy of the conditions, so the panel may change meanwhile. Columns
    // and rows come from the same items and therefore agree.
    return runReport(QString(), reports::analysisColumns(c.items),
                     [c](Db& db, report::RunControl& run) { return reports::analysisRows(db, c, run); });
}

void frmRpt月应收帐款分析::showComputed(bool shown)
{
    // A run that showed nothing leaves m_computed as it was and the condition panel as it stands,
    // so the user can try again with the same choices.
    if (!shown) return;
    // Taken over first, since the widths and merged columns below depend on the number of items in
    // this computation.
    m_computed = m_pending;
    // The grid is laid out for the items of this computation, its figures under it.
    Grid* g = resultGrid();
    g->setRedraw(false);
    g->setFixedCols(2);
    // Each column as wide as its first heading with the design's blanks.
    reports::setPaddedHeadWidths(g, reports::analysisPaddedHeads(int(m_computed.items.size())));
    g->setMergeCells(true);
    for (int c : reports::analysisMergedColumns(int(m_computed.items.size()))) g->setMergeCol(c, true);
    g->setRedraw(true);
    // Comes after every merge flag is set, so that the merges are worked out for the whole new
    // layout.
    g->refreshMerges();
    g->clearSelection();
    g->horizontalScrollBar()->setValue(0);
    g->verticalScrollBar()->setValue(0);
    messagePanel()->setText(QStringLiteral("统计完成，请核对！"));
    m_conditionsPanel->close();
}

// Tells whether "…" may stand on a cell. The rule counts rows from the first one under the
// headings: with two fixed rows, grid row 2 is passed as 0 and heading row 1 as -1. The column is
// passed as the grid counts it.
bool frmRpt月应收帐款分析::cellHasList(int row, int col) const
{
    // Before the first computation there are no items to judge a cell by, and the single empty row
    // has no list.
    if (!hasComputed()) return false;
    return reports::analysisCellHasList(int(m_computed.items.size()), row - resultGrid()->FixedRows(), col);
}

void frmRpt月应收帐款分析::figureClicked(int row, int col)
{
    Grid* g = resultGrid();
    if (!cellHasList(row, col)) {
        m_listButton->hide();
        return;
    }
    // The old row simply gets the base colour back. That is enough only because the grid is set to
    // plain rows; with row bands the old colour would have to be worked out.
    const QColor window = palette().color(QPalette::Base);
    const int last = g->Cols() - 1;
    g->setRedraw(false);
    // Row 0 is a heading, so 0 stands for no row marked yet. The upper test is needed because a
    // later computation may have left fewer rows than the marked one's number.
    if (m_markedRow > 0 && m_markedRow < g->Rows()) {
        for (int c = 2; c <= last; ++c) {
            // The old row is cleared before the new one is coloured. When the same row is clicked
            // again the two are one row, and this order leaves it marked.
            g->setCellBackColor(m_markedRow, c, window);
            g->setCellBackColor(row, c, kAnalysisMark);
        }
    } else {
        for (int c = 2; c < last; ++c) g->setCellBackColor(row, c, kAnalysisMark);
    }
    m_markedRow = row;
    g->setRedraw(true);
    // showListClicked has no cell passed to it and reads the grid's current row and column, so the
    // clicked cell must be made current here.
    g->setRow(row);
    g->setCol(col);
    const QRect cellRect = g->visualRect(g->model()->index(row, col));
    // visualRect gives viewport coordinates, which fit because the button is a child of the
    // viewport. The width is at least 21 pixels: a size hint of 18 gives 21, one of 30 gives 30.
    // The height follows the row.
    m_listButton->setGeometry(cellRect.x(), cellRect.y(), qMax(21, m_listButton->sizeHint().width()), cellRect.height());
    m_listButton->show();
    m_listButton->raise();
}

// Lists the receivables behind the grid's current cell. It passes four gates in turn: the
// conditions of the last computation, the cell, the read and an empty result. Each of them returns
// false without opening the detail panel.
bool frmRpt月应收帐款分析::showListClicked()
{
    // Before the first computation its conditions are empty and refused.
    if (const MessageRequest refusal = reports::analysisRefusal(m_computed); !refusal.text.isEmpty()) {
        showAnalysisRefusal(refusal);
        return false;
    }
    Grid* g = resultGrid();
    const int row = g->Row() - g->FixedRows();
    const int col = g->Col();
    // The current cell may have moved since figureClicked set it, so it is tested again before
    // anything is read.
    if (!reports::analysisCellHasList(int(m_computed.items.size()), row, col)) {
        m_listButton->hide();
        return false;
    }
    messagePanel()->setText(QStringLiteral("正在统计，请稍候..."));
    report::Rows lines;
    bool read = false;
    runGuarded([&] {
        // Back to the normal pointer before a failure is told.
        AnalysisBusyPointer reading;
        // Reads with the conditions of the computation, not those now standing in the panel, so
        // the list belongs to the figure on the screen.
        lines = reports::analysisDetail(Db::shared(), m_computed, row, col);
        // Reached only when the read did not throw. This tells a failed read from one that found
        // no lines.
        read = true;
    });
    if (!read) {
        // Takes away the waiting text, which would otherwise stay after the failure.
        messagePanel()->clear();
        return false;
    }
    // A second hourglass for filling the list; it lasts until the function returns, by either way
    // out below.
    AnalysisBusyPointer filling;
    const QList<ReportColumn> cols = reports::analysisDetailColumns();
    report::declareReportColumns(m_listGrid, cols);
    m_listGrid->setFixedCols(0);
    if (lines.isEmpty()) {
        // Nothing lies behind the figure: the message says the work is done, but the panel stays
        // closed and the caller gets false.
        messagePanel()->setText(QStringLiteral("统计完成！"));
        return false;
    }
    report::showReportRows(m_listGrid, cols, lines, report::RowBands::Plain);
    m_listGrid->setFixedCols(2);
    m_listGrid->setMergeMode(Grid::MergeRestrictColumns);
    // Columns 1 to 4 are flagged for merging; the flags and the rows are both in place before the
    // merges are refreshed.
    for (int c = 1; c <= 4; ++c) m_listGrid->setMergeCol(c, true);
    m_listGrid->refreshMerges();
    m_listGrid->clearSelection();
    m_listGrid->horizontalScrollBar()->setValue(0);
    m_listGrid->verticalScrollBar()->setValue(0);
    messagePanel()->setText(QStringLiteral("统计完成！"));
    // Must come before each show, because resizeEvent passes over a hidden panel and the screen
    // may have changed size since the last list.
    placeDetailPanel();
    m_listPanel->show();
    m_listPanel->raise();
    return true;
}

void frmRpt月应收帐款分析::placeDetailPanel()
{
    // Leaves one pixel free on each side and the height of the operator bar: a screen of 800 by
    // 600 with a bar 24 high gives a panel of 798 by 574.
    m_listPanel->setGeometry(1, 1, width() - 2, height() - operatorBar()->height() - 2);
}

void frmRpt月应收帐款分析::resizeEvent(QResizeEvent* e)
{
    ReportScreen::resizeEvent(e);
    // A hidden panel needs no placing, since showListClicked does it before showing. The pointer
    // test covers a resize that arrives before the constructor has made the panel.
    if (m_listPanel && m_listPanel->isVisible()) placeDetailPanel();
}

void frmRpt月应收帐款分析::exportClicked()
{
    // After a computation the heading names the office and month of the figures in the grid, even
    // if the panel has changed since. Before the first one the panel's choices stand in.
    const reports::AnalysisConditions c = hasComputed() ? m_computed : panelConditions();
    report::exportGrid(resultGrid(), QStringLiteral("应收帐款分析"), QStringLiteral("(") + c.officeName + QStringLiteral(")应收帐款分析"),
                       analysisMonthTag(c.month));
}

void frmRpt月应收帐款分析::exportListClicked()
{
    // Needs no fallback to the panel: the list opens only after showListClicked has accepted
    // m_computed. For the office "东区" the heading reads "(东区)应收帐款明细清单".
    report::exportGrid(m_listGrid, QStringLiteral("应收帐款明细清单"),
                       QStringLiteral("(") + m_computed.officeName + QStringLiteral(")应收帐款明细清单"),
                       analysisMonthTag(m_computed.month));
}

void frmRpt月应收帐款分析::closeListClicked()
{
    // Only hides the panel. The marked row and the "…" stay on the analysis, and the next list
    // refills the same grid.
    m_listPanel->hide();
}
