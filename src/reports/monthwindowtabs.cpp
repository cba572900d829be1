/*
 * Builds the three tab pages, fills their choice lists from the database and writes report rows
 * into their grids. Choosing an office or building in a combo box clears the lists that depend on
 * it and reads them again; read failures go to Err_Msg under a handler's name. Each page makes its
 * grid with makeReportGrid and hands it to GridTab, whose startRun and print pass it on to Run and
 * Printing. The unit and building pages share a tick rule, held off by m_ticking while code
 * changes the rows.
 */
#include "reports/monthwindowtabs.h"

#include <algorithm>
#include <QComboBox>
#include <QLabel>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/grid.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/reportframe.h"
#include "reports/monthlyreport.h"
#include "reports/monthwindowprint.h"
#include "reports/monthwindowrun.h"

namespace reports::monthwindow {

namespace {

// The role QComboBox uses by default for an item's data, so currentData with and without a role
// reads what addItem stored.
constexpr int kItemRole = Qt::UserRole;
const QString kAll = QStringLiteral("(所有)");

// Ticking row 0 ticks or unticks every other row; changing another row unticks row 0.
void applyAllRule(QListWidget* list, QListWidgetItem* changed, bool& ticking)
{
    // setCheckState emits itemChanged and so calls back into this rule; the flag ends that at
    // once. With rows 0 to 3, ticking row 0 ticks 1 to 3; unticking row 2 then unticks row 0 and
    // leaves 1 and 3 ticked. Ticking row 2 again does not tick row 0.
    if (ticking || list->count() <= 1) return;
    ticking = true;
    const int row = list->row(changed);
    if (row != 0) {
        list->item(0)->setCheckState(Qt::Unchecked);
    } else {
        const Qt::CheckState state = changed->checkState();
        for (int r = 1; r < list->count(); ++r) list->item(r)->setCheckState(state);
    }
    ticking = false;
}

// A choice list that cannot be read is told by the window's error report under the
// name of the handler that reads it.
FailureReport toldAs(const QString& handler)
{
    // The name is captured by value, because the report is called after this function has
    // returned.
    return [handler](const DbError& e) { Err_Msg(handler, e.text()); };
}

void offerExport(Grid* grid)
{
    if (!Messages::askYesNo(QStringLiteral("是否要输出到Execl文件?"), Messages::programName(), MsgIcon::None)) return;
    report::exportGrid(grid, QString(), QString(), QString());
}

} // namespace

QListWidgetItem* addTickRow(QListWidget* list, const QString& text, const QVariant& data)
{
    // The item is in the list from here on, so the settings below already emit itemChanged;
    // callers whose list follows the "(所有)" rule set m_ticking first.
    auto* item = new QListWidgetItem(text, list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    item->setData(kItemRole, data);
    return item;
}

int twipsOf(const QFont& font, const QString& text)
{
    return QFontMetrics(font).horizontalAdvance(text) * Grid::kTwipsPerPixel;
}

Grid* makeReportGrid(const QString& name, bool unitGrid, const QFont& headFont)
{
    // Made without a parent; the page's layout gives it one when the grid is added, and the page
    // then owns it.
    auto* g = new Grid;
    g->setObjectName(name);
    g->setCols(reports::monthly::kColumns);
    g->setFixedRows(1);
    g->setRows(2);
    g->setFixedCols(2);
    const QStringList heads = reports::monthly::columnHeadings(unitGrid);
    for (int c = 0; c < heads.size(); ++c) {
        g->setTextMatrix(0, c, heads[c].trimmed());
        g->setColAlignment(c, c < 2 ? Grid::AlignLeft : Grid::AlignRight);
        g->setFixedAlignment(c, c < 2 ? Grid::AlignLeft : Grid::AlignRight);
        // Measured with the blanks that the shown heading loses, so they still widen the column: a
        // heading 600 twips wide with them gives 720.
        g->setColWidth(c, twipsOf(headFont, heads[c]) + 120);
    }
    g->setContextMenuPolicy(Qt::CustomContextMenu);
    // The grid is sender and context alike, so the connection, and the pointer it captures, end
    // with the grid.
    QObject::connect(g, &QWidget::customContextMenuRequested, g, [g] { offerExport(g); });
    return g;
}

void resetGrid(Grid* grid)
{
    // Column widths stay as earlier rows left them; only the texts go.
    grid->setRows(2);
    for (int c = 0; c < grid->Cols(); ++c) grid->setTextMatrix(1, c, QString());
}

void showRows(Grid* grid, const QList<QStringList>& rows, const QFont& measureFont)
{
    if (rows.isEmpty()) {
        resetGrid(grid);
        return;
    }
    // Drawing stays off until the last line, so the empty case has to return before this point.
    grid->setRedraw(false);
    // Row 0 is the header: three report rows make four grid rows, and the surplus rows of a longer
    // earlier result go.
    grid->setRows(1 + int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size() && c < grid->Cols(); ++c) grid->setTextMatrix(r + 1, c, rows[r][c]);
    // Columns widen to their texts plus 100 twips in the window's font; they never narrow.
    // The grid draws in its own font and pads its cells: measured in the wider of the
    // two with the padding added, so that no amount loses its first figures.
    const int padding = 100 + 2 * 4 * Grid::kTwipsPerPixel;
    for (const QStringList& row : rows)
        for (int c = 0; c < row.size() && c < grid->Cols(); ++c) {
            // A text of 900 twips in one font and 960 in the other needs 960 plus the padding; a
            // column at least that wide is left alone.
            const int w = std::max(twipsOf(measureFont, row[c]), twipsOf(grid->font(), row[c])) + padding;
            if (w > grid->ColWidth(c)) grid->setColWidth(c, w);
        }
    grid->setRedraw(true);
}

UnitTab::UnitTab(const QFont& headFont)
{
    auto* layout = new QHBoxLayout(this);
    auto* side = new QVBoxLayout;
    m_unitOffice = new QComboBox(this);
    m_unitOffice->setObjectName(QStringLiteral("cbo小区_0"));
    m_unitBuilding = new QComboBox(this);
    m_unitBuilding->setObjectName(QStringLiteral("cbo楼"));
    m_units = new QListWidget(this);
    m_units->setObjectName(QStringLiteral("lst单元"));
    side->addWidget(namedLabel(this, QStringLiteral("选择管理项目"), QStringLiteral("Label1")));
    side->addWidget(m_unitOffice);
    side->addWidget(namedLabel(this, QStringLiteral("选择楼"), QStringLiteral("Label1")));
    side->addWidget(m_unitBuilding);
    side->addWidget(namedLabel(this, QStringLiteral("选择单元"), QStringLiteral("Label1")));
    side->addWidget(m_units, 1);
    m_unitGrid = makeReportGrid(QStringLiteral("Grd单元"), true, headFont);
    // GridTab::print dereferences this pointer, so each page hands its grid over in its
    // constructor.
    setReportGrid(m_unitGrid);
    layout->addLayout(side);
    layout->addWidget(m_unitGrid, 1);
    for (QWidget* w : {static_cast<QWidget*>(m_unitOffice), static_cast<QWidget*>(m_unitBuilding), static_cast<QWidget*>(m_units)})
        w->setFixedWidth(150);

    // activated comes only from the user's choice, not from addItem or setCurrentIndex, so filling
    // a box reads nothing from the database.
    connect(m_unitOffice, &QComboBox::activated, this, [this] { officeChosen(); });
    connect(m_unitBuilding, &QComboBox::activated, this, [this] { buildingChosen(); });
    connect(m_units, &QListWidget::itemChanged, this, [this](QListWidgetItem* i) { applyAllRule(m_units, i, m_ticking); });
}

void UnitTab::listOffices(const QList<reference::OfficeChoice>& offices)
{
    for (const reference::OfficeChoice& o : offices) m_unitOffice->addItem(o.text(), o.code);
    // The first item added to an empty box becomes current by itself; -1 leaves the choice to the
    // user.
    m_unitOffice->setCurrentIndex(-1);
}

void UnitTab::officeChosen()
{
    const QString office = m_unitOffice->currentData(kItemRole).toString();
    // Both lists are emptied before the read, so a failure leaves them empty instead of showing
    // another office's buildings and units.
    m_unitBuilding->clear();
    m_units->clear();
    if (!runGuarded([&] {
            m_ticking = true;
            for (const reports::monthly::ListEntry& b : reports::monthly::officeBuildings(Db::shared(), office))
                m_unitBuilding->addItem(b.text, b.id);
            // A throwing read skips this line, hence the reset after a false result; a flag left
            // on would switch the "(所有)" rule off.
            m_ticking = false;
            m_unitBuilding->setCurrentIndex(-1);
        }, toldAs(QStringLiteral("cbo小区_Click"))))
        m_ticking = false;
}

void UnitTab::buildingChosen()
{
    m_ticking = true;
    m_units->clear();
    // Added before the read: after a failure this row stands alone, and the rule ignores a list of
    // one row.
    addTickRow(m_units, kAll);
    const qint64 building = m_unitBuilding->currentData().toLongLong();
    runGuarded([&] {
        for (const reports::monthly::ListEntry& u : reports::monthly::buildingUnits(Db::shared(), building))
            addTickRow(m_units, u.text, u.id);
    }, toldAs(QStringLiteral("cbo楼_Click")));
    // Reached after a reported failure as well, so one reset serves both outcomes.
    m_ticking = false;
}

BuildingTab::BuildingTab(const QFont& headFont)
{
    auto* layout = new QHBoxLayout(this);
    auto* side = new QVBoxLayout;
    m_buildingOffice = new QComboBox(this);
    m_buildingOffice->setObjectName(QStringLiteral("cbo小区_1"));
    m_buildings = new QListWidget(this);
    m_buildings->setObjectName(QStringLiteral("lst楼"));
    side->addWidget(namedLabel(this, QStringLiteral("选择管理项目"), QStringLiteral("Label1")));
    side->addWidget(m_buildingOffice);
    side->addWidget(namedLabel(this, QStringLiteral("选择楼"), QStringLiteral("Label1")));
    side->addWidget(m_buildings, 1);
    m_buildingGrid = makeReportGrid(QStringLiteral("Grd楼"), false, headFont);
    setReportGrid(m_buildingGrid);
    layout->addLayout(side);
    layout->addWidget(m_buildingGrid, 1);
    for (QWidget* w : {static_cast<QWidget*>(m_buildingOffice), static_cast<QWidget*>(m_buildings)}) w->setFixedWidth(150);

    connect(m_buildingOffice, &QComboBox::activated, this, [this] { officeChosen(); });
    connect(m_buildings, &QListWidget::itemChanged, this, [this](QListWidgetItem* i) { applyAllRule(m_buildings, i, m_ticking); });
    // The tip belongs to the whole list and shows the building clicked last, whose text may be
    // wider than the fixed 150 pixels.
    connect(m_buildings, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) { m_buildings->setToolTip(i->text()); });
}

void BuildingTab::listOffices(const QList<reference::OfficeChoice>& offices)
{
    for (const reference::OfficeChoice& o : offices) m_buildingOffice->addItem(o.text(), o.code);
    m_buildingOffice->setCurrentIndex(-1);
}

void BuildingTab::officeChosen()
{
    const QString office = m_buildingOffice->currentData(kItemRole).toString();
    m_ticking = true;
    m_buildings->clear();
    // This row carries no id; tickedBuildings skips it by position, so it has to stay first.
    addTickRow(m_buildings, kAll);
    m_ticking = false;
    if (!runGuarded([&] {
            m_ticking = true;
            for (const reports::monthly::ListEntry& b : reports::monthly::officeBuildings(Db::shared(), office))
                addTickRow(m_buildings, b.text, b.id);
            m_ticking = false;
        }, toldAs(QStringLiteral("cbo小区_Click"))))
        m_ticking = false;
}

QList<qint64> BuildingTab::tickedBuildings() const
{
    QList<qint64> ids;
    // With 11 and 13 ticked and 12 not, the result is 11, 13 in list order; it is empty when
    // nothing is ticked.
    for (int r = 1; r < m_buildings->count(); ++r)
        if (m_buildings->item(r)->checkState() == Qt::Checked) ids << m_buildings->item(r)->data(kItemRole).toLongLong();
    return ids;
}

OfficeTab::OfficeTab(const QFont& headFont)
{
    auto* layout = new QHBoxLayout(this);
    m_offices = new QListWidget(this);
    m_offices->setObjectName(QStringLiteral("List1"));
    m_officeGrid = makeReportGrid(QStringLiteral("MSFlexGrid1"), false, headFont);
    setReportGrid(m_officeGrid);
    layout->addWidget(m_offices);
    layout->addWidget(m_officeGrid, 1);
    m_offices->setFixedWidth(150);
}

void OfficeTab::listOffices(const QList<reference::OfficeChoice>& offices)
{
    // Rows are appended without clearing, so the offices are to be listed once.
    for (const reference::OfficeChoice& o : offices) addTickRow(m_offices, o.text(), o.code);
}

QStringList OfficeTab::tickedOffices() const
{
    QStringList codes;
    // Starts at row 0, unlike tickedBuildings: this list has no "(所有)" row and so no tick rule
    // either.
    for (int r = 0; r < m_offices->count(); ++r)
        if (m_offices->item(r)->checkState() == Qt::Checked) codes << m_offices->item(r)->data(kItemRole).toString();
    return codes;
}

bool GridTab::startRun(Run& run, const QString& operation, ReportRunner::Work work, const std::optional<QList<int>>& officeMonths)
{
    // The run's handlers hold the bare grid pointer until the run ends, so the page must live at
    // least that long.
    return run.start(m_reportGrid, operation, std::move(work), officeMonths);
}

void GridTab::print(Printing& printing, const QString& currentItem, const QStringList& tickedItems, const QString& fromMonth,
                    const QString& toMonth, PrintSurface& printer, const std::function<void(const QString&)>& tell)
{
    printing.print(*m_reportGrid, currentItem, tickedItems, fromMonth, toMonth, printer, tell);
}

} // namespace reports::monthwindow
