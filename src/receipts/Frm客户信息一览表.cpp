/*
 * Lists customers' fee rows for ticked buildings and a month, narrows them by customer text and
 * passes either list to the Excel window. computeClicked starts a run whose result waits in
 * m_feeRows; when the runner finishes, buildRows turns it into m_rows, which fills the main grid.
 * Filtering and the export by customer work from m_rows without another query, so they find
 * nothing before a first run. The filtered grid and the condition panel float above the layout and
 * are positioned by hand.
 */
#include "receipts/Frm客户信息一览表.h"

#include <algorithm>
#include <QCheckBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/frmtoexcel.h"
#include "common/grid.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/statusbar.h"
#include "common/windowhost.h"
#include "common/text.h"

using namespace receipts::customerlist;

namespace {

// Both grids are declared here, so the filtered one can cover the full list with the same columns.
void declareListColumns(Grid* g)
{
    const QStringList h = headers();
    // Positions in headers(), counted from 0; a change in the order of the headings has to be
    // followed here.
    const int right[] = {4, 5, 12, 13, 14};
    QList<GridColumn> cols;
    for (int i = 0; i < h.size(); ++i) {
        const bool r = std::find(std::begin(right), std::end(right), i) != std::end(right);
        cols << GridColumn{h[i], i == 0 ? 500 : -1, r ? Grid::AlignRight : Grid::AlignLeft};
    }
    declareColumns(g, cols);
    // Columns 0 to 3 stay in place while the rest scroll sideways. The widths set below are the
    // same minimums that fillGrid starts from.
    g->setFixedCols(4);
    g->setColWidth(1, 1500);
    g->setColWidth(2, 3000);
    g->setColWidth(3, 4000);
}

} // namespace

Frm客户信息一览表::Frm客户信息一览表(QWidget* parent) : QWidget(parent)
{
    setObjectName(S("Frm客户信息一览表"));
    setWindowTitle(S("客户信息一览表"));
    resize(1000, 640);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    titleLabel = new QLabel(S("客户信息一览表"), this);
    titleLabel->setObjectName(S("Label5"));
    titleLabel->setAlignment(Qt::AlignCenter);
    QFont f = titleLabel->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    titleLabel->setFont(f);
    outer->addWidget(titleLabel);
    m_listGrid = new Grid(this);
    m_listGrid->setObjectName(S("Grid1"));
    declareListColumns(m_listGrid);
    outer->addWidget(m_listGrid, 1);
    // Not added to the layout: applyFilterClicked gives it the main grid's geometry, and
    // resizeEvent keeps it there.
    m_filteredGrid = new Grid(this);
    m_filteredGrid->setObjectName(S("Grid2"));
    declareListColumns(m_filteredGrid);
    m_filteredGrid->hide();

    commandBar = new QFrame(this);
    commandBar->setObjectName(S("Picture2"));
    auto* bar = new QHBoxLayout(commandBar);
    bar->setContentsMargins(0, 2, 6, 2);
    bar->addStretch();
    conditionsButton = namedButton(commandBar, S("统计"), S("cmdTJ"));
    exportButton = namedButton(commandBar, S("输出"), S("cmdExcel"));
    exportByCustomerButton = namedButton(commandBar, S("按客户输出"), S("cmdExcelMX"));
    closeButton = namedButton(commandBar, S("退出"), S("cmdExit"));
    for (QPushButton* b : {conditionsButton, exportButton, exportByCustomerButton, closeButton}) bar->addWidget(b);
    outer->addWidget(commandBar);
    m_statusBar = newStatusBar(this);
    // The empty text appended to the operator's texts makes one more panel at the end, and the
    // clock below writes into that last one.
    const QList<QLabel*> panels = addStatusPanels(m_statusBar, operatorPanelTexts(Session::current()) << QString(), 5);
    runStatusClock(panels.last(), S("yyyy-MM-dd HH:mm"), 30000);
    outer->addWidget(m_statusBar);

    // The condition panel, laid over the list.
    conditionPanel = new QFrame(this);
    conditionPanel->setObjectName(S("Picture3"));
    conditionPanel->setFrameShape(QFrame::Box);
    conditionPanel->setAutoFillBackground(true);
    auto* pl = new QVBoxLayout(conditionPanel);
    auto* strip = new QLabel(S("统计条件"), conditionPanel);
    strip->setObjectName(S("Label3"));
    strip->setStyleSheet(QStringLiteral("background: #2a5caa; color: white; padding: 3px;"));
    pl->addWidget(strip);
    auto* area = new QHBoxLayout;
    area->addWidget(new QLabel(S("区域"), conditionPanel));
    area->addStretch();
    m_selectAll = new QCheckBox(S("全选"), conditionPanel);
    m_selectAll->setObjectName(S("Check2"));
    area->addWidget(m_selectAll);
    pl->addLayout(area);
    m_places = new TickTree(conditionPanel, S("TreeView2"));
    m_places->setMinimumSize(320, 260);
    pl->addWidget(m_places, 1);
    monthRow = new QFrame(conditionPanel);
    monthRow->setObjectName(S("Picture1"));
    auto* p1 = new QHBoxLayout(monthRow);
    p1->setContentsMargins(0, 0, 0, 0);
    p1->addWidget(new QLabel(S("统计年月"), monthRow));
    m_month = new QDateEdit(monthRow);
    m_month->setObjectName(S("DTPicker1"));
    m_month->setDisplayFormat(S("yyyy年MM月"));
    const QDate today = QDate::currentDate();
    // The box shows year and month, so the hidden day is pinned to 1: opened on the 17th, it still
    // holds the 1st. The whole date goes to loadFeeRows and into the export's period text.
    m_month->setDate(QDate(today.year(), today.month(), 1));
    p1->addWidget(m_month);
    computeButton = namedButton(monthRow, S("统计"), S("Command1"));
    filterButton = namedButton(monthRow, S("筛选"), S("Command7"));
    closeConditionsButton = namedButton(monthRow, S("关闭"), S("Command3"));
    for (QPushButton* b : {computeButton, filterButton, closeConditionsButton}) p1->addWidget(b);
    pl->addWidget(monthRow);
    filterRow = new QFrame(conditionPanel);
    filterRow->setObjectName(S("Picture4"));
    auto* p4 = new QHBoxLayout(filterRow);
    p4->setContentsMargins(0, 0, 0, 0);
    p4->addWidget(new QLabel(S("输入客户"), filterRow));
    m_customer = new QLineEdit(filterRow);
    m_customer->setObjectName(S("Text1"));
    p4->addWidget(m_customer, 1);
    applyFilterButton = namedButton(filterRow, S("确定"), S("Command6"));
    closeFilterButton = namedButton(filterRow, S("关闭"), S("Command4"));
    p4->addWidget(applyFilterButton);
    p4->addWidget(closeFilterButton);
    pl->addWidget(filterRow);
    // monthRow and filterRow take turns in the same place; one is hidden whenever the other is
    // shown.
    filterRow->hide();
    conditionPanel->adjustSize();
    conditionPanel->hide();

    connect(conditionsButton, &QPushButton::clicked, this, [this] { openConditionsClicked(); });
    connect(closeConditionsButton, &QPushButton::clicked, conditionPanel, &QWidget::hide);
    connect(filterButton, &QPushButton::clicked, this, [this] {
        monthRow->hide();
        filterRow->show();
    });
    connect(closeFilterButton, &QPushButton::clicked, this, [this] { closeFilterClicked(); });
    connect(m_selectAll, &QCheckBox::clicked, this, [this] { selectAllClicked(); });
    connect(computeButton, &QPushButton::clicked, this, [this] { computeClicked(); });
    connect(applyFilterButton, &QPushButton::clicked, this, [this] { applyFilterClicked(); });
    connect(exportButton, &QPushButton::clicked, this, [this] { exportListClicked(); });
    connect(exportByCustomerButton, &QPushButton::clicked, this, [this] { exportByCustomerClicked(); });
    connect(closeButton, &QPushButton::clicked, this, [this] { closeScreen(this); });
    m_runner = new ReportRunner(this);
    connect(m_runner, &ReportRunner::finished, this, [this] {
        // m_feeRows is empty until a run has been started. The rows are built and shown here,
        // after the run, and the condition panel closes to uncover them.
        if (!m_feeRows) return;
        m_rows = buildRows(*m_feeRows);
        fillGrid(m_listGrid, m_rows);
        conditionPanel->hide();
    });
    // A failed run leaves m_rows, the grid and the open condition panel as they were, so the user
    // can try again at once.
    connect(m_runner, &ReportRunner::failed, this, [](const QString& message) { Messages::error(message); });
    maximiseOnActivation(this);
    loadTree();
}

void Frm客户信息一览表::loadTree()
{
    m_places->clear();
    QList<OfficeNode> offices;
    // On a database error the message is shown and offices stays empty, which leaves the tree
    // without nodes.
    runGuarded([&] { offices = officeTree(Db::shared(), Session::current()); },
               [](const DbError& e) { Messages::info(e.plainLead() + e.nativeCode() + QLatin1Char(' ') + e.description(), Messages::programName()); });
    const QIcon officeIcon = style()->standardIcon(QStyle::SP_DirHomeIcon);
    const QIcon buildingIcon = style()->standardIcon(QStyle::SP_FileIcon);
    for (const OfficeNode& o : offices) {
        // Offices are keyed "Q" plus code and buildings "L" plus id. The prefix lets
        // computeClicked collect ticked buildings without the offices above them.
        QTreeWidgetItem* node = m_places->addNode(nullptr, QString(QLatin1Char('Q') + o.code), o.code + QLatin1Char(' ') + o.name);
        node->setIcon(0, officeIcon);
        for (const BuildingNode& b : o.buildings) m_places->addNode(node, QStringLiteral("L%1").arg(b.id), b.address)->setIcon(0, buildingIcon);
        node->setExpanded(true);
    }
}

void Frm客户信息一览表::placePanel()
{
    conditionPanel->adjustSize();
    // Centres the panel but never moves it past the left or top edge. With a panel 400 wide, a
    // window of 1000 gives x = 300, and one of 300 gives -50, raised to 0.
    conditionPanel->move(qMax(0, (width() - conditionPanel->width()) / 2), qMax(0, (height() - conditionPanel->height()) / 2));
}

void Frm客户信息一览表::openConditionsClicked()
{
    placePanel();
    conditionPanel->show();
    conditionPanel->raise();
}

void Frm客户信息一览表::selectAllClicked()
{
    m_places->tickAll(m_selectAll->isChecked());
}

// Replaces a grid's body with the given rows and a total row, then fits the widths and sets the
// merging. Redraw is off from start to end, so any early return added here must switch it on
// again.
void Frm客户信息一览表::fillGrid(Grid* grid, const QList<ListRow>& rows)
{
    grid->setRedraw(false);
    grid->clearBody();
    const QFontMetrics fm(font());
    for (const ListRow& r : rows) {
        const int row = appendGridRow(grid, QVariant(), r.cells);
        for (int c = 4; c < kColumns; ++c) {
            // Column widths are in twips while the font measures pixels, hence the factor; a text
            // of 100 pixels needs 100 * kTwipsPerPixel + 90. These columns only ever grow, so a
            // width reached in an earlier fill remains.
            const int w = fm.horizontalAdvance(r.cells[c]) * Grid::kTwipsPerPixel + 90;
            if (w > grid->ColWidth(c)) grid->setColWidth(c, w);
        }
        Q_UNUSED(row);
    }
    // An empty list gets no total row and leaves just the headings.
    if (!rows.isEmpty()) appendGridRow(grid, QVariant(), totalRow(rows));
    // The contract, customer and location columns take their set widths, widened where
    // this font needs more for a text, so that no contract number is cut.
    const int least[] = {0, 1500, 3000, 4000};
    for (int c = 1; c <= 3; ++c) {
        // Starts again from the minimum on each fill, so unlike the columns above these three can
        // become narrower when the long texts are gone.
        int w = least[c];
        for (const ListRow& r : rows) w = std::max(w, fm.horizontalAdvance(r.cells[c]) * Grid::kTwipsPerPixel + 180);
        grid->setColWidth(c, w);
    }
    grid->setMergeMode(Grid::MergeRestrictColumns);
    // Merging is limited to columns 1 to 3, where neighbouring rows repeat the same contract,
    // customer or location. Equal amounts in the other columns stay in separate cells.
    for (int c = 0; c < kColumns; ++c) grid->setMergeCol(c, c >= 1 && c <= 3);
    grid->setRedraw(true);
}

void Frm客户信息一览表::computeClicked()
{
    QList<qint64> ids;
    // The keys are converted straight to numbers, which relies on tickedKeys returning them
    // without the "L".
    for (const QString& id : m_places->tickedKeys(S("L"))) ids << id.toLongLong();
    if (ids.isEmpty()) {
        Messages::info(S("请选择统计楼域！"), S("提示"));
        return;
    }
    // Shared between the job and this window, so the list lives as long as either needs it. The
    // job fills it directly, which is why it returns an empty report::Rows.
    auto feeRows = std::make_shared<QList<FeeRow>>();
    if (m_runner->start([feeRows, ids, day = m_month->date()](Db& db, report::RunControl&) {
            *feeRows = loadFeeRows(db, ids, day);
            return report::Rows();
        }))
        m_feeRows = feeRows;
}

// Filters the rows already computed. A blank text does nothing; a text without a match empties the
// filtered grid and neither shows nor hides it.
void Frm客户信息一览表::applyFilterClicked()
{
    if (m_customer->text().trimmed().isEmpty()) return;
    const QList<ListRow> found = filterRows(m_rows, m_customer->text());
    if (found.isEmpty()) {
        m_filteredGrid->clearBody();
        return;
    }
    fillGrid(m_filteredGrid, found);
    m_filteredGrid->setGeometry(m_listGrid->geometry());
    m_filteredGrid->show();
    m_filteredGrid->raise();
    // The filtered grid was just raised above everything, so the condition panel has to be lifted
    // again to stay usable.
    conditionPanel->raise();
}

// The full list lies unchanged beneath the filtered grid, so hiding that is enough to bring it
// back. The customer text is kept, and exportByCustomerClicked still reads it.
void Frm客户信息一览表::closeFilterClicked()
{
    m_filteredGrid->clearBody();
    m_filteredGrid->hide();
    filterRow->hide();
    monthRow->show();
}

void Frm客户信息一览表::prepareExport(Grid* source, const QString& title)
{
    // One export window is shared by both exports, so its period text, source grid and titles are
    // set anew before each showing.
    frmToExcel* x = frmToExcel::shared();
    x->Tag = S("统计时段：") + m_month->date().toString(Qt::ISODate);
    x->Config(source, title, title);
}

void Frm客户信息一览表::exportListClicked()
{
    prepareExport(m_listGrid, S("客户信息一览表"));
    frmToExcel::shared()->setWindowModality(Qt::ApplicationModal);
    showChildWindow(frmToExcel::shared());
}

void Frm客户信息一览表::exportByCustomerClicked()
{
    const QString text = m_customer->text().trimmed();
    if (text.isEmpty()) return;
    // The export carries what the filter text finds now, under the title built from it.
    fillGrid(m_filteredGrid, filterRows(m_rows, text));
    prepareExport(m_filteredGrid, QLatin1Char('(') + text + QLatin1Char(')') + S("客户信息一览表"));
    frmToExcel::shared()->setWindowModality(Qt::ApplicationModal);
    showChildWindow(frmToExcel::shared());
}

void Frm客户信息一览表::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // Neither overlay belongs to the layout, so both must follow a resize here. Hidden ones are
    // skipped, as each is positioned again when it is opened.
    if (m_filteredGrid->isVisible()) m_filteredGrid->setGeometry(m_listGrid->geometry());
    if (conditionPanel->isVisible()) placePanel();
}
