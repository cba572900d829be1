/*
 * Shows the month's notices in a grid, with a building or a garage chooser above it. The screen
 * fills the choosers, showNotices() rebuilds the grid, and user picks go back through the
 * callbacks given to setRequests(). Three things run in step for each list: the grid rows,
 * m_listed and m_headers. Grid row 0 holds the headings, so notices start at row 1; m_headers has
 * a blank entry for row 0, while m_listed has none and is read at row - 1.
 */
#include "notices/noticelistpanel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/dateparse.h"
#include "common/grid.h"
#include "common/gridfit.h"
#include "common/text.h"
#include "notices/noticerules.h"

namespace {

// The notice list's place column (a lease notice's; a parking notice has none).
constexpr int kPlaceCol = 1;

// Leaves the grid with its heading row alone, so notices listed before are dropped from it.
// `heads` sets the number of columns; a width or alignment missing from the shorter lists falls
// back to 0.
void setupGrid(Grid* g, const QStringList& heads, const QList<int>& widths, const QList<int>& aligns)
{
    g->setRows(1);
    g->setCols(heads.size());
    g->setFixedRows(1);
    g->setFixedCols(0);
    for (int c = 0; c < heads.size(); ++c) {
        g->setTextMatrix(0, c, heads[c]);
        g->setColWidth(c, widths.value(c));
        g->setColAlignment(c, aligns.value(c));
    }
}

} // namespace

NoticeListPanel::NoticeListPanel(QWidget* parent, bool second) : QWidget(parent), m_second(second)
{
    setObjectName(S("Picture3"));
    auto* p3 = new QVBoxLayout(this);
    auto* choose = new QHBoxLayout;
    buildingCaption = namedLabel(this, second ? S("楼宇") : S("楼域"), S("Label3"));
    buildingChoice = new QComboBox(this);
    buildingChoice->setObjectName(S("Combo3"));
    garageCaption = namedLabel(this, S("车库"), S("Label4"));
    garageChoice = new QComboBox(this);
    garageChoice->setObjectName(S("Combo4"));
    choose->addWidget(buildingCaption);
    choose->addWidget(buildingChoice, 1);
    choose->addWidget(garageCaption);
    choose->addWidget(garageChoice, 1);
    p3->addLayout(choose);
    grid = new Grid(this);
    grid->setObjectName(S("MSFlexGrid1"));
    p3->addWidget(grid, 1);
    // Lease notices first.
    garageCaption->hide();
    garageChoice->hide();
}

// Swaps only the choosers. The grid's columns follow the flag given to setColumns() or
// showNotices(), so the caller has to pass the same mode to both.
void NoticeListPanel::showMode(bool parking)
{
    buildingCaption->setVisible(!parking);
    buildingChoice->setVisible(!parking);
    garageCaption->setVisible(parking);
    garageChoice->setVisible(parking);
}

void NoticeListPanel::setBuildings(const QList<notices::BuildingNode>& buildings)
{
    buildingChoice->clear();
    for (const notices::BuildingNode& b : buildings) buildingChoice->addItem(b.address, b.id);
    // Filling an empty combo box makes its first item current by itself. Setting -1 undoes that,
    // so buildingChosen() stays false until a building is picked.
    buildingChoice->setCurrentIndex(-1);
}

void NoticeListPanel::setGarages(const QList<notices::GarageChoice>& garages)
{
    garageChoice->clear();
    // The garage's code is the item data and the text is for reading only, so garageCode() never
    // has to take the shown text apart.
    for (const notices::GarageChoice& g : garages) garageChoice->addItem(g.code + QLatin1Char(' ') + g.name, g.code);
    garageChoice->setCurrentIndex(-1);
}

bool NoticeListPanel::buildingChosen() const
{
    return buildingChoice->currentIndex() >= 0;
}

qint64 NoticeListPanel::buildingId() const
{
    return buildingChosen() ? buildingChoice->currentData().toLongLong() : 0;
}

bool NoticeListPanel::garageChosen() const
{
    return garageChoice->currentIndex() >= 0;
}

QString NoticeListPanel::garageCode() const
{
    return garageChosen() ? garageChoice->currentData().toString() : QString();
}

// Parking lists have five columns and lease lists six, with the place as the extra one at
// kPlaceCol. The second screen changes only two lease headings. The last column, of width 0 and
// without a heading, takes the notice id. The cells built in showNotices() must keep to this order
// and number.
void NoticeListPanel::setColumns(bool parking)
{
    if (parking) {
        setupGrid(grid, {S("序"), S("车主"), S("合计金额"), S("账单日期"), QString()}, {350, 2200, 1000, 1000, 0}, {1, 1, 7, 1, 1});
        return;
    }
    setupGrid(grid,
              {S("序"), m_second ? S("商铺") : S("坐落"), m_second ? S("客户名称") : S("客户姓名"), S("合计金额"), S("账单日期"), QString()},
              {350, 700, 1500, 1000, 1000, 0}, {1, 1, 1, 7, 1, 1});
}

void NoticeListPanel::showNotices(const QList<notices::NoticeRow>& rows, bool parking)
{
    setColumns(parking);
    grid->setRedraw(false);
    // The blank header stands for the heading row, so that header(1) is the first notice's header
    // without any shift.
    m_headers = {notices::noticeprint::Header{}};
    m_listed = rows;
    int r = 0;
    for (const notices::NoticeRow& n : rows) {
        ++r;
        QStringList cells{QString::number(r)};
        if (!parking) cells << notices::noticerules::shortAddress(n.location);
        // A parking notice's amount as stored, a lease notice's with two decimals.
        cells << n.customerName << (parking ? n.amount.toPlainString() : n.amount.toString(2)) << userDateText(n.created)
              << QString::number(n.id);
        grid->AddItem(cells);
        grid->setRowData(r, n.id);
        // The second screen's lease columns grow to what they show.
        if (m_second && !parking) widenToRow(grid, r, 0, 4, 90);
        m_headers << notices::noticeHeader(n);
    }
    // Merging is for the place column of a lease list. In a parking list the same column number
    // holds the customer's name, so it is switched off there, also to undo what an earlier lease
    // list set.
    grid->setMergeMode(parking ? Grid::MergeNever : Grid::MergeRestrictColumns);
    grid->setMergeCol(kPlaceCol, !parking);
    grid->setRedraw(true);
}

void NoticeListPanel::clear()
{
    // Only the grid is cut back to its heading row. count() then gives 0, while listedNotice() and
    // header() still answer from the last list.
    grid->setRows(1);
}

int NoticeListPanel::count() const
{
    return grid->Rows() - 1;
}

int NoticeListPanel::currentRow() const
{
    return grid->Row();
}

notices::NoticeRow NoticeListPanel::listedNotice(int row) const
{
    // With three notices listed, row 3 reads index 2, and rows 0 and 4 give an empty notice.
    return row >= 1 && row <= m_listed.size() ? m_listed.at(row - 1) : notices::NoticeRow();
}

notices::noticeprint::Header NoticeListPanel::header(int row) const
{
    return m_headers.value(row);
}

qint64 NoticeListPanel::noticeIdAt(int row) const
{
    return grid->RowData(row).toLongLong();
}

qint64 NoticeListPanel::currentNoticeId() const
{
    // A grid with only its headings, or with the heading row current, has no notice to name.
    if (grid->Rows() <= 1 || grid->Row() < 1) return 0;
    return noticeIdAt(grid->Row());
}

// To be called once for a panel, as each call adds another set of connections. The slots read
// m_requests when they run, and a callback left empty is passed over. QComboBox::activated comes
// only from the user, so setBuildings() and setGarages() do not set off a request.
void NoticeListPanel::setRequests(const Requests& requests)
{
    m_requests = requests;
    connect(buildingChoice, qOverload<int>(&QComboBox::activated), this, [this] {
        if (m_requests.buildingPicked) m_requests.buildingPicked();
    });
    connect(garageChoice, qOverload<int>(&QComboBox::activated), this, [this] {
        if (m_requests.garagePicked) m_requests.garagePicked();
    });
    connect(grid, &Grid::cellClickedAt, this, [this] {
        if (m_requests.noticeClicked) m_requests.noticeClicked();
    });
}

void NoticeListPanel::setCurrentRow(int row)
{
    grid->setRow(row);
}

// Spans the columns from first to last and leaves the row alone, so setCurrentRow() comes first
// when another row is wanted.
void NoticeListPanel::selectWholeRow()
{
    grid->setCol(0);
    grid->setColSel(grid->Cols() - 1);
}

void NoticeListPanel::centreHeadings()
{
    grid->setFixedAlignment(-1, 4);
}
