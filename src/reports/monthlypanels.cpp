/*
 * Provides the panels and boxes the monthly report screens place over or beside their grid:
 * choosing buildings or units, showing drill lines, writing the month sheet and keeping the table
 * numbers. PlacePicker holds the same buildings twice, in a flat list and in a tree whose units
 * are loaded on demand, and m_filling marks changes made by the code so that they are not taken
 * for the user's. DrillPanel fills and exports its own grid. MonthSheetPanel gathers a path and a
 * title, has the workbook written and opens it on request. TableNumbersBox moves two numbers
 * between its fields and a file.
 */
#include "reports/monthlypanels.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>
#include <QUrl>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/frmtoexcel.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/reportframe.h"
#include "common/settings.h"
#include "common/text.h"
#include "reports/monthlyform.h"
#include "reports/tablenumbers.h"

namespace reports::monthlyform {

// Giving the item its list appends it at once, and the list owns it from then on. The check state
// has to be set even for an unticked entry, because Qt draws no check box for an item without one.
QListWidgetItem* tickEntry(QListWidget* list, const QString& text, const QString& code)
{
    auto* item = new QListWidgetItem(text, list);
    item->setData(Qt::UserRole, code);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    return item;
}

// Answers in list order with the codes stored by tickEntry, not the texts shown.
QStringList tickedCodes(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            out << list->item(i)->data(Qt::UserRole).toString();
    return out;
}

namespace {

const QColor kEvenRowTint(208, 218, 250);

// Drops the one-letter prefix of a tree key: "L123" gives 123. A rest that is no number gives 0.
qint64 idOfKey(const QString& key)
{
    return key.mid(1).toLongLong();
}

} // namespace

// ---- PlacePicker -------------------------------------------------------------

PlacePicker::PlacePicker(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Frame2"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto* root = new QVBoxLayout(this);
    auto* caption = new QLabel(S("门牌号选择"), this);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    root->addWidget(caption);
    // The page order is fixed by the two addWidget calls below: the building list is page 0 and
    // the unit tree page 1, the indexes open() passes to m_stackSwitch.
    auto* stack = new QStackedLayout;
    m_buildings = new QListWidget(this);
    m_buildings->setObjectName(QStringLiteral("List2"));
    m_unitTree = new TickTree(this, QStringLiteral("TreeView1"));
    // The tree's own cascade is off because onTreeChanged spreads a building's tick itself, after
    // loading units that may not be in the tree yet.
    m_unitTree->setCascade(false);
    m_unitTree->setHeaderHidden(true);
    stack->addWidget(m_buildings);
    stack->addWidget(m_unitTree);
    root->addLayout(stack, 1);
    auto* row = new QHBoxLayout;
    m_tickAll = new QCheckBox(S("全部"), this);
    m_tickAll->setObjectName(QStringLiteral("Check8"));
    m_closeButtons[0] = new QPushButton(S("确定"), this);
    m_closeButtons[0]->setObjectName(QStringLiteral("Command6_0"));
    m_closeButtons[1] = new QPushButton(S("取消"), this);
    m_closeButtons[1]->setObjectName(QStringLiteral("Command6_1"));
    row->addWidget(m_tickAll);
    row->addStretch(1);
    row->addWidget(m_closeButtons[0]);
    row->addWidget(m_closeButtons[1]);
    root->addLayout(row);
    hide();

    // Closing keeps the ticks as they are, whichever button.
    for (QPushButton* b : m_closeButtons) connect(b, &QPushButton::clicked, this, &QWidget::hide);
    connect(m_tickAll, &QCheckBox::toggled, this, [this](bool on) { onAllClicked(on); });
    // A click on a building that has no child nodes fetches its units, so they are read when first
    // needed and not for the whole tree at once.
    connect(m_unitTree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (item->data(0, TickTree::kKeyRole).toString().startsWith(QLatin1Char('L')) && item->childCount() == 0)
            loadUnitsOf(item);
    });
    connect(m_unitTree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) { onTreeChanged(item); });
    // Keeps the local layout reachable for open(). The layout belongs to this frame through the
    // root layout, so the captured pointer lives as long as the picker's layout does.
    m_stackSwitch = [stack](int i) { stack->setCurrentIndex(i); };
}

// The flag is up while both views are emptied, so onTreeChanged ignores whatever the tree signals
// meanwhile.
void PlacePicker::clearBuildings()
{
    m_filling = true;
    m_buildings->clear();
    m_unitTree->clear();
    m_filling = false;
}

void PlacePicker::setBuildings(const QList<PlaceChoice>& buildings)
{
    clearBuildings();
    // Raised again because clearBuildings has just lowered it; without this the new nodes could
    // reach onTreeChanged, which would load units for the buildings being added.
    m_filling = true;
    for (const PlaceChoice& b : buildings) {
        auto* item = new QListWidgetItem(b.text, m_buildings);
        item->setData(Qt::UserRole, b.id);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        m_unitTree->addNode(nullptr, QStringLiteral("L%1").arg(b.id), b.text);
    }
    m_filling = false;
}

// The "全部" box is cleared before m_mode changes. If it was ticked, that runs onAllClicked(false):
// with the picker last in the building list, the buildings lose their ticks even when the unit
// tree is being opened. If it was already clear, Qt sends no signal and the ticks stay.
void PlacePicker::open(Mode mode, bool dropTicks)
{
    if (mode == Mode::Buildings) {
        if (dropTicks)
            for (int i = 0; i < m_buildings->count(); ++i) m_buildings->item(i)->setCheckState(Qt::Unchecked);
    } else if (dropTicks) {
        m_unitTree->clearSelection();
    }
    // Unticking "全部" acts in the mode the picker was last in.
    m_tickAll->setChecked(false);
    m_mode = mode;
    m_stackSwitch(mode == Mode::Buildings ? 0 : 1);
    show();
    raise();
}

// Reads the flat list, whose ticks are separate from those of the same buildings in the tree.
QList<qint64> PlacePicker::tickedBuildings() const
{
    QList<qint64> out;
    for (int i = 0; i < m_buildings->count(); ++i)
        if (m_buildings->item(i)->checkState() == Qt::Checked) out << m_buildings->item(i)->data(Qt::UserRole).toLongLong();
    return out;
}

QList<qint64> PlacePicker::allBuildings() const
{
    QList<qint64> out;
    for (int i = 0; i < m_buildings->count(); ++i) out << m_buildings->item(i)->data(Qt::UserRole).toLongLong();
    return out;
}

// Finds just units that are already in the tree, since a building whose units were not loaded has
// no "S" nodes to tick.
QList<qint64> PlacePicker::tickedUnits() const
{
    QList<qint64> out;
    for (const QString& key : m_unitTree->tickedKeys(QStringLiteral("S"))) out << key.toLongLong();
    return out;
}

// The change of tick reaches onTreeChanged, which loads the building's units and gives them the
// same tick. An id that is not in the tree does nothing.
void PlacePicker::tickTreeBuilding(qint64 id, bool on)
{
    if (QTreeWidgetItem* n = m_unitTree->node(QStringLiteral("L%1").arg(id))) n->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
}

// Searches by id and changes the flat list alone; tickTreeBuilding is the counterpart for the
// tree.
void PlacePicker::tickListBuilding(qint64 id, bool on)
{
    for (int i = 0; i < m_buildings->count(); ++i)
        if (m_buildings->item(i)->data(Qt::UserRole).toLongLong() == id)
            m_buildings->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

// Works on a unit whose node exists. Its building must have been loaded before, for example
// through tickTreeBuilding; otherwise the call has no effect.
void PlacePicker::tickTreeUnit(qint64 id, bool on)
{
    if (QTreeWidgetItem* n = m_unitTree->node(QStringLiteral("S%1").arg(id))) n->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
}

// Counts the units loaded so far. The 0 can mean an unknown building, one without units or one not
// loaded yet.
int PlacePicker::unitCount(qint64 building) const
{
    QTreeWidgetItem* n = m_unitTree->node(QStringLiteral("L%1").arg(building));
    return n ? n->childCount() : 0;
}

// Loads a building once, since existing children end the call early; a building that turned out to
// have no units is asked for again next time. The key's number goes to the loadUnits hook, and
// without a hook nothing is loaded.
void PlacePicker::loadUnitsOf(QTreeWidgetItem* building)
{
    if (!loadUnits || building->childCount() > 0)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The earlier value is kept and put back because onAllClicked calls this with the flag already
    // up; lowering it here would let the rest of its ticks through as the user's.
    const bool filling = m_filling;
    m_filling = true;
    for (const PlaceChoice& u : loadUnits(idOfKey(building->data(0, TickTree::kKeyRole).toString())))
        m_unitTree->addNode(building, QStringLiteral("S%1").arg(u.id), u.text);
    m_filling = filling;
    QApplication::restoreOverrideCursor();
}

// Handles ticks made by the user or by the tickTree methods. A building passes its state down, and
// each unit that changes comes back through this method: ticking a building with three unticked
// units emits unitTreeTicked four times, so a listener must bear repeats. Nothing is passed
// upwards, so unticking one unit leaves its building ticked.
void PlacePicker::onTreeChanged(QTreeWidgetItem* item)
{
    if (m_filling)
        return;
    const QString key = item->data(0, TickTree::kKeyRole).toString();
    if (key.startsWith(QLatin1Char('L'))) {
        loadUnitsOf(item);
        const Qt::CheckState state = item->checkState(0);
        for (int i = 0; i < item->childCount(); ++i)
            item->child(i)->setCheckState(0, state);
    }
    emit unitTreeTicked();
}

// Acts on the view of the current mode and leaves the other alone. With the tree in use, m_filling
// keeps onTreeChanged out, so the units are set here one by one and unitTreeTicked is not emitted.
// Clearing loads no units, as those not in the tree have no tick to lose.
void PlacePicker::onAllClicked(bool on)
{
    if (m_mode == Mode::Buildings) {
        for (int i = 0; i < m_buildings->count(); ++i) m_buildings->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        return;
    }
    // Every node takes the box's tick, a unit changed by hand as well; a building's units
    // are loaded first when ticking. These ticks are the box's, not a tick on the tree.
    const Qt::CheckState state = on ? Qt::Checked : Qt::Unchecked;
    const bool filling = m_filling;
    m_filling = true;
    for (int i = 0; i < m_unitTree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* b = m_unitTree->topLevelItem(i);
        if (on)
            loadUnitsOf(b);
        for (int u = 0; u < b->childCount(); ++u) b->child(u)->setCheckState(0, state);
        b->setCheckState(0, state);
    }
    m_filling = filling;
}

// ---- DrillPanel --------------------------------------------------------------

DrillPanel::DrillPanel(QWidget* screen, const QString& objectName) : OverlayPanel(screen, objectName, S("统计详细信息"))
{
    auto* row = new QHBoxLayout;
    m_sortBy[0] = new QRadioButton(S("按年月排序"), body());
    m_sortBy[0]->setObjectName(QStringLiteral("Option5_0"));
    m_sortBy[1] = new QRadioButton(S("按项目排序"), body());
    m_sortBy[1]->setObjectName(QStringLiteral("Option5_1"));
    // The list starts ordered by item, in line with byMonth() being false until the other button
    // is chosen.
    m_sortBy[1]->setChecked(true);
    m_exportButton = new QPushButton(S("输出Excel"), body());
    m_exportButton->setObjectName(QStringLiteral("Command11"));
    // "关闭" beside "输出Excel" closes as the panel's close mark does.
    m_closeButton = new QPushButton(S("关闭"), body());
    m_closeButton->setObjectName(QStringLiteral("Command12"));
    // Passing the click on to the close mark keeps one way of closing, so whatever hangs on the
    // mark happens for this button too.
    connect(m_closeButton, &QPushButton::clicked, closeMark(), &QPushButton::click);
    row->addWidget(m_sortBy[0]);
    row->addWidget(m_sortBy[1]);
    row->addStretch(1);
    row->addWidget(m_exportButton);
    row->addWidget(m_closeButton);
    bodyLayout()->addLayout(row);
    m_detailGrid = new Grid(body());
    m_detailGrid->setObjectName(QStringLiteral("MSFlexGrid2"));
    m_detailGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_detailGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    bodyLayout()->addWidget(m_detailGrid, 1);
    connect(m_exportButton, &QPushButton::clicked, this, [this] { exportList(); });
    // Clicks on the head row are ignored. For a body row the current cell goes to column 0 first,
    // and the selection is then stretched to the last column, so the whole row is marked.
    connect(m_detailGrid, &Grid::cellClickedAt, this, [this](int r, int) {
        if (r < m_detailGrid->FixedRows()) return;
        m_detailGrid->setRow(r);
        m_detailGrid->setCol(0);
        m_detailGrid->setColSel(m_detailGrid->Cols() - 1);
    });
}

bool DrillPanel::byMonth() const
{
    return m_sortBy[0]->isChecked();
}

// Replaces the whole list: the grid is cut back to its head row and the rows are added again, with
// redrawing off until the end. Column widths outlive a refill with the same number of columns, so
// widths set by hand stay, and they grow when a longer text arrives but do not shrink.
void DrillPanel::showTable(const QStringList& heads, const QList<QStringList>& rows)
{
    Grid* g = m_detailGrid;
    g->setRedraw(false);
    // Must be read before setCols below makes the two counts equal.
    const bool fresh = g->Cols() != heads.size();
    g->setMergeCells(false);
    g->setFixedRows(1);
    g->setFixedCols(0);
    g->setCols(heads.size());
    g->setRows(1);
    for (int c = 0; c < heads.size(); ++c)
        g->setTextMatrix(0, c, heads[c]);
    const QFontMetrics fm(font());
    // Measures in the panel's font and adds 150 twips so that the text does not touch the cell
    // border.
    auto widthOf = [&](const QString& t) { return fm.horizontalAdvance(t) * Grid::kTwipsPerPixel + 150; };
    if (fresh)
        for (int c = 0; c < heads.size(); ++c)
            g->setColWidth(c, widthOf(heads[c]));
    for (const QStringList& cells : rows) {
        const int r = g->AddItem(cells);
        for (int c = 0; c < cells.size() && c < heads.size(); ++c)
            if (widthOf(cells[c]) > g->ColWidth(c))
                g->setColWidth(c, widthOf(cells[c]));
        // The head is row 0, so the first line (row 1) stays plain and the second is tinted.
        // Columns 0 and 1 are left out of the banding.
        if (r % 2 == 0)
            for (int c = 2; c < heads.size(); ++c)
                g->setCellBackColor(r, c, kEvenRowTint);
    }
    // Repeated places (and areas), and the "合计" cells, show as one cell.
    for (int c = 0; c < heads.size(); ++c)
        g->setMergeCol(c, mergedColumns.contains(c));
    // Sideways merging is for the last row, the totals. The second condition keeps the head row
    // from merging when no rows were given.
    for (int r = 0; r < g->Rows(); ++r)
        g->setMergeRow(r, r == g->Rows() - 1 && g->Rows() > 1);
    g->setMergeCells(true);
    g->setRedraw(true);
    g->refreshMerges();
}

// The shared export object gets a file name when this panel has one; otherwise the name it already
// holds stays. The date line carries today's date, not the month of the report.
void DrillPanel::exportList()
{
    if (!listExport.fileName.isEmpty())
        frmToExcel::shared()->setFileName(AppSettings::dataFile(listExport.fileName));
    report::exportGridOwnList(m_detailGrid, listExport.sheet, listExport.title,
                              S("统计日期：") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")), listExport.showing);
}

// ---- MonthSheetPanel ---------------------------------------------------------

MonthSheetPanel::MonthSheetPanel(QWidget* screen) : OverlayPanel(screen, QStringLiteral("Frame3"), S("输出至Excel"), QStringLiteral("Command7_close"))
{
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(S("输出Excel路径文件名"), body()), 0, 0);
    m_workbookPath = new QLineEdit(body());
    m_workbookPath->setObjectName(QStringLiteral("Text2"));
    m_workbookPath->setMinimumWidth(320);
    grid->addWidget(m_workbookPath, 0, 1);
    m_browseButton = new QPushButton(S("浏览"), body());
    m_browseButton->setObjectName(QStringLiteral("Command3"));
    grid->addWidget(m_browseButton, 0, 2);
    grid->addWidget(new QLabel(S("用户名（标题）"), body()), 1, 0);
    title = new QLineEdit(body());
    title->setObjectName(QStringLiteral("Text3_0"));
    grid->addWidget(title, 1, 1, 1, 2);
    bodyLayout()->addLayout(grid);
    auto* row = new QHBoxLayout;
    m_openWhenWritten = new QCheckBox(S("启动Excel"), body());
    m_openWhenWritten->setObjectName(QStringLiteral("Check1"));
    m_writeButton = new QPushButton(S("确定"), body());
    m_writeButton->setObjectName(QStringLiteral("Command8"));
    m_cancelSheetButton = new QPushButton(S("取消"), body());
    m_cancelSheetButton->setObjectName(QStringLiteral("Command7"));
    row->addWidget(m_openWhenWritten);
    row->addStretch(1);
    row->addWidget(m_writeButton);
    row->addWidget(m_cancelSheetButton);
    bodyLayout()->addLayout(row);
    connect(m_browseButton, &QPushButton::clicked, this, [this] { browse(); });
    connect(m_cancelSheetButton, &QPushButton::clicked, this, [this] { close(); });
    connect(m_writeButton, &QPushButton::clicked, this, [this] { writeClicked(); });
}

// The size is settled first because centring needs it: a panel 400 wide over an area at x = 200
// that is 1000 wide opens at 200 + 600 / 2 = 500.
void MonthSheetPanel::openOver(const QRect& area)
{
    adjustSize();
    openAt(QPoint(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2));
    raise();
}

// Runs the export in order: check the path, collect the figures from the screen, write, close,
// then open the workbook if asked. An empty path or a failed write ends with a message and leaves
// the panel open, so the entries can be corrected. `form` is dereferenced without a test and must
// be set before the button can be used.
void MonthSheetPanel::writeClicked()
{
    if (m_workbookPath->text().isEmpty()) {
        Messages::info(S("请输入输出文件名"), noteTitle(), form->emptyPathNoteIcon ? MsgIcon::Information : MsgIcon::None);
        return;
    }
    MonthSheetInput in = sheetInput();
    // The title field overrides whatever title sheetInput put into the data.
    in.title = title->text();
    // The path is worked out once, so the file written and the file opened at the end are the same
    // even if the typed text differs from it.
    const QString path = monthWorkbookPath(m_workbookPath->text());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString why;
    const bool written = writeMonthSheet(path, *form, in, &why);
    // The wait cursor goes before any message is shown, so the user does not answer a box under an
    // hourglass.
    QApplication::restoreOverrideCursor();
    if (!written) {
        Messages::info(why, Messages::programName(), MsgIcon::Critical);
        return;
    }
    close();
    if (m_openWhenWritten->isChecked()) QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

// Lets a name be typed that does not exist yet, and switches off the dialog's own question about
// replacing a file. The first filter is chosen just when there is one, as first() needs a list
// that is not empty.
void MonthSheetPanel::setUpDialog(QFileDialog& dialog, const QStringList& filters)
{
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDirectory(AppSettings::dataFile(QString()));
    dialog.selectFile(QString());
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    // The entries show as their words ("Excel文件 *.XLS"), not their patterns again.
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    dialog.setNameFilters(filters);
    if (!filters.isEmpty()) dialog.selectNameFilter(filters.first());
}

// Puts the chosen name into the path field and writes nothing; a cancelled dialog leaves the field
// as it was.
void MonthSheetPanel::browse()
{
    QFileDialog dialog(this);
    setUpDialog(dialog, filters);
    if (dialog.exec() != QDialog::Accepted) return;
    const QStringList chosen = dialog.selectedFiles();
    if (!chosen.isEmpty() && !chosen.first().isEmpty()) m_workbookPath->setText(chosen.first());
}

// ---- TableNumbersBox ---------------------------------------------------------

TableNumbersBox::TableNumbersBox(QWidget* parent) : QGroupBox(parent)
{
    setObjectName(QStringLiteral("Frame10"));
    auto* grid = new QGridLayout(this);
    // Narrow margins: the box shares the conditions panel's width with the scope frames.
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setHorizontalSpacing(4);
    grid->addWidget(new QLabel(S("应收表编号"), this), 0, 0);
    receivables = new QLineEdit(this);
    receivables->setObjectName(QStringLiteral("Text3_1"));
    grid->addWidget(receivables, 0, 1);
    grid->addWidget(new QLabel(S("实收表编号"), this), 1, 0);
    collections = new QLineEdit(this);
    collections->setObjectName(QStringLiteral("Text3_2"));
    grid->addWidget(collections, 1, 1);
    m_saveButton = new QPushButton(S("保存编号"), this);
    m_saveButton->setObjectName(QStringLiteral("Command2"));
    grid->addWidget(m_saveButton, 2, 1);
    // Starts the fields from a default TableNumbers, so they agree with numbers() before load()
    // has run.
    setNumbers(TableNumbers());
}

void MonthSheetPanel::clearTitle()
{
    title->clear();
}

TableNumbers TableNumbersBox::numbers() const
{
    return {receivables->text(), collections->text()};
}

void TableNumbersBox::setNumbers(const TableNumbers& n)
{
    receivables->setText(n.receivables);
    collections->setText(n.collections);
}

// The fields are set after a failed read as well, from what `n` then holds, so the numbers of a
// file loaded earlier do not stay on screen beside the error.
void TableNumbersBox::load(const QString& path)
{
    TableNumbers n;
    QString why;
    if (!readTableNumbers(path, &n, &why))
        Messages::error(S("无法读取") + path + QStringLiteral(": ") + why);
    setNumbers(n);
}

// Writes what the fields show at this moment. A failure is reported here, so the caller needs the
// result just to decide how to go on.
bool TableNumbersBox::save(const QString& path)
{
    QString why;
    if (writeTableNumbers(path, numbers(), &why))
        return true;
    Messages::info(why, Messages::programName(), MsgIcon::Critical);
    return false;
}

void TableNumbersBox::whenSaveClicked(std::function<void()> clicked)
{
    connectRequest(m_saveButton, this, std::move(clicked));
}

} // namespace reports::monthlyform
