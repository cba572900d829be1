/*
 * Builds a screen that adds up one department's fee figures for a chosen year and month, with a
 * prepayment matrix on the first tab and a collection table on the second. A run takes a snapshot
 * of the controls as conditions, checks it, clears the grid of the current tab, then reads the
 * database and writes the resulting text rows into that grid. The month box feeds both the
 * conditions and the matrix headings, which are rewritten when its editing ends. The tab index
 * decides which grid a run fills and which one an export writes.
 */
#include "reports/frm考核统计.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/db.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/reportframe.h"
#include "common/session.h"
#include "common/statusbar.h"
#include "common/windowhost.h"

namespace {

// The prepayment table: two heading rows (the group, then the months) over a column of row heads.
constexpr int kGroupRow = 0;
constexpr int kHeadRow = 1;
constexpr int kRowHeadCol = 0;
// 16 x 16: the row heads, fourteen figure columns, the last column hidden.
constexpr int kPrepaymentSize = 16;
// Index 15. The visible figures therefore lie in columns 1 to 14, between the row heads and this
// column.
constexpr int kHiddenCol = kPrepaymentSize - 1;

// The wait cursor while a run works, the normal one again on every way out.
class AssessmentWaitCursor {
public:
    AssessmentWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    // Qt keeps override cursors on a stack, so each override needs exactly one restore. Doing it
    // in the destructor covers early returns and exceptions.
    ~AssessmentWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    // A copy would restore a second time and take away a cursor that someone else had set.
    AssessmentWaitCursor(const AssessmentWaitCursor&) = delete;
    AssessmentWaitCursor& operator=(const AssessmentWaitCursor&) = delete;
};

void tellAssessment(const QString& text)
{
    Messages::info(text, Messages::programName());
}

} // namespace

// The order matters here: the grids get their size and the month box its text before the headings
// are written, because writing them reads the box and addresses fixed cells of the matrix.
frm考核统计::frm考核统计(QWidget* parent) : ListScreen(QStringLiteral("frm考核统计"), QStringLiteral("考核统计"), parent)
{
    QFont f(QStringLiteral("微软雅黑"), 9);
    setFont(f);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(6, 6, 6, 0);

    auto* top = new QHBoxLayout;
    m_departmentCaption = new QLabel(QStringLiteral("考核统计部门"), this);
    m_departmentCaption->setObjectName(QStringLiteral("Label1"));
    m_department = new QComboBox(this);
    m_department->setObjectName(QStringLiteral("Combo1"));
    m_department->setEditable(true);
    // Without this, pressing Return on typed text would add that text to the list as an entry with
    // no department code behind it.
    m_department->setInsertPolicy(QComboBox::NoInsert);
    m_department->setMinimumWidth(260);
    top->addWidget(m_departmentCaption);
    top->addWidget(m_department);
    top->addStretch(1);
    root->addLayout(top);

    auto* body = new QHBoxLayout;
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    m_prepaymentsGrid = new Grid;
    m_prepaymentsGrid->setObjectName(QStringLiteral("MSFlexGrid2"));
    m_collectionsGrid = new Grid;
    m_collectionsGrid->setObjectName(QStringLiteral("MSFlexGrid1"));
    // The tab order is relied on elsewhere: running and exporting both test for index 1 to mean
    // collections, and treat any other index as prepayments.
    m_tabs->addTab(m_prepaymentsGrid, QStringLiteral("预收"));
    m_tabs->addTab(m_collectionsGrid, QStringLiteral("实收"));
    body->addWidget(m_tabs, 1);

    auto* side = new QVBoxLayout;
    m_feeItemFrame = new QGroupBox(QStringLiteral("收费项目"), this);
    m_feeItemFrame->setObjectName(QStringLiteral("Frame1_1"));
    auto* items = new QVBoxLayout(m_feeItemFrame);
    m_allFeeItems = new QCheckBox(QStringLiteral("全选"), m_feeItemFrame);
    m_allFeeItems->setObjectName(QStringLiteral("Check3"));
    m_feeItems = new QListWidget(m_feeItemFrame);
    m_feeItems->setObjectName(QStringLiteral("Combo2"));
    // Each click switches one entry on or off and leaves the others alone. The selection itself is
    // what conditions() reads.
    m_feeItems->setSelectionMode(QAbstractItemView::MultiSelection);
    items->addWidget(m_allFeeItems);
    items->addWidget(m_feeItems, 1);
    m_feeItemFrame->setFixedWidth(210);
    side->addWidget(m_feeItemFrame, 1);

    m_monthStrip = new QWidget(this);
    m_monthStrip->setObjectName(QStringLiteral("Picture1"));
    auto* panel = new QVBoxLayout(m_monthStrip);
    panel->setContentsMargins(0, 0, 0, 0);
    m_monthFrame = new QGroupBox(QStringLiteral("统计年月范围"), m_monthStrip);
    m_monthFrame->setObjectName(QStringLiteral("Frame1_0"));
    auto* month = new QHBoxLayout(m_monthFrame);
    m_month = new QLineEdit(m_monthFrame);
    m_month->setObjectName(QStringLiteral("Text1"));
    month->addWidget(m_month);
    panel->addWidget(m_monthFrame);
    auto* buttons = new QHBoxLayout;
    m_runButton = new QPushButton(QStringLiteral("统计"), m_monthStrip);
    m_runButton->setObjectName(QStringLiteral("Command1"));
    m_exportButton = new QPushButton(QStringLiteral("输出Excel"), m_monthStrip);
    m_exportButton->setObjectName(QStringLiteral("Command2"));
    buttons->addWidget(m_runButton);
    buttons->addWidget(m_exportButton);
    panel->addLayout(buttons);
    m_monthStrip->setFixedWidth(210);
    side->addWidget(m_monthStrip);
    body->addLayout(side);
    root->addLayout(body, 1);
    // The operator's nine panels: "操作员", name, "部门", department, "岗位", post, an
    // empty panel, the date and the time.
    QStatusBar* status = newStatusBar(this);
    QStringList panels = operatorPanelTexts(Session::current());
    // These three texts take indices 6 to 8: index 6 stays empty, while the date and time clocks
    // below write into 7 and 8.
    panels << QString() << QString() << QString();
    const QList<QLabel*> shown = addStatusPanels(status, panels, 6);
    runStatusClock(shown.at(7), QStringLiteral("yyyy-MM-dd"), 60000);
    runStatusClock(shown.at(8), QStringLiteral("HH:mm:ss"), 1000);
    root->addWidget(status);

    // The collection grid: heads and one empty row.
    m_collectionsGrid->setCols(6);
    m_collectionsGrid->setFixedCols(1);
    m_collectionsGrid->setFixedRows(1);
    // The column count has to be set by now, since the reset blanks cells up to Cols().
    resetCollectionGrid(1);
    // Widths are in twips. This one is a minimum for the name column, which later grows with
    // longer names and is not narrowed again.
    m_collectionsGrid->setColWidth(0, 1500);
    for (int c = 1; c < 6; ++c) {
        m_collectionsGrid->setColWidth(c, 1400);
        m_collectionsGrid->setColAlignment(c, Grid::AlignRight);
    }
    m_collectionsGrid->setColAlignment(0, Grid::AlignCenter);

    // The prepayment matrix: 16 x 16, two fixed rows and one fixed column, the last column hidden.
    m_prepaymentsGrid->setRows(kPrepaymentSize);
    m_prepaymentsGrid->setCols(kPrepaymentSize);
    m_prepaymentsGrid->setFixedRows(2);
    m_prepaymentsGrid->setFixedCols(1);
    m_prepaymentsGrid->setColWidth(0, 900);
    for (int c = kRowHeadCol + 1; c < kHiddenCol; ++c) {
        m_prepaymentsGrid->setColWidth(c, 1000);
        m_prepaymentsGrid->setColAlignment(c, Grid::AlignRight);
    }
    m_prepaymentsGrid->setColWidth(kHiddenCol, 0);

    m_month->setText(QDate::currentDate().toString(QStringLiteral("yyyyMM")));
    m_tabs->setCurrentIndex(0);
    // Both lists are read in one guarded call, so a department read that throws leaves the fee
    // items unread as well.
    guarded([this] {
        Db& db = Db::shared();
        for (const reports::AssessmentDepartment& d : reports::assessmentDepartments(db)) m_department->addItem(d.text(), d.code);
        // Adding the first item to an empty combo box selects it. Dropping that selection makes
        // the operator choose, and until then conditions() gives an empty department.
        m_department->setCurrentIndex(-1);
        for (const reports::AssessmentItem& i : reports::assessmentItems(db))
            report::addCodedEntry(m_feeItems, i.code + QLatin1Char(' ') + i.name, i.code, i.name);
    });
    writePrepaymentHeads();

    connect(m_month, &QLineEdit::editingFinished, this, [this] { writePrepaymentHeads(); });
    // The clicked signal comes from the user's clicks and not from setChecked(), so changing the
    // box in code would leave the list's selection as it is.
    connect(m_allFeeItems, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            m_feeItems->selectAll();
        else
            m_feeItems->clearSelection();
    });
    connect(m_runButton, &QPushButton::clicked, this, [this] { runClicked(); });
    connect(m_exportButton, &QPushButton::clicked, this, [this] { exportClicked(); });
    resize(1000, 600);
    centreWhenFirstShown(this);
}

// Takes a copy of what the controls hold now. The fee items come in list order, whatever order
// they were clicked in, and an unset department stays empty.
reports::AssessmentConditions frm考核统计::conditions() const
{
    reports::AssessmentConditions c;
    // Text typed into the box, not an entry of its list, is no department.
    const int i = m_department->currentIndex();
    // While the user types, an editable combo box can keep the index of the earlier choice.
    // Comparing the texts stops that old department from being used under a different typed name.
    if (i >= 0 && m_department->currentText() == m_department->itemText(i)) c.department = m_department->itemData(i).toString();
    const QString t = m_month->text().trimmed();
    // "202403" gives year 2024 and month 3. Text that is no number gives 0 here; the run's check
    // looks at the box's raw text instead.
    c.year = t.left(4).toInt();
    c.month = t.right(2).toInt();
    for (int r = 0; r < m_feeItems->count(); ++r) {
        const QListWidgetItem* item = m_feeItems->item(r);
        if (!item->isSelected()) continue;
        // The entry shows code and name joined by a space, so the two parts are taken from its
        // data roles rather than cut out of the shown text.
        c.items << reports::AssessmentItem{item->data(Qt::UserRole).toString(), item->data(report::kEntryNameRole).toString()};
    }
    return c;
}

// Uses the year in two forms: as a number to ask for the heads, and as the box's first four
// characters to write them. With "202405" in the box, a month head ending in "01" becomes
// "202401".
void frm考核统计::writePrepaymentHeads()
{
    const int year = m_month->text().trimmed().left(4).toInt();
    const QString yearText = m_month->text().trimmed().left(4);
    m_prepaymentsGrid->setTextMatrix(kGroupRow, kRowHeadCol, QStringLiteral("业户"));
    m_prepaymentsGrid->setTextMatrix(kHeadRow, kRowHeadCol, QStringLiteral("业户"));
    const QStringList columns = reports::prepaymentColumnHeads(year);
    const QStringList rows = reports::prepaymentRowHeads(year);
    for (int c = 0; c < columns.size(); ++c) {
        m_prepaymentsGrid->setTextMatrix(kGroupRow, c + 1, QStringLiteral("预收月份"));
        // The heads take the box's four characters as they stand, as the figures' year does.
        const QString head = c < 12 ? yearText + columns.at(c).right(2) : columns.at(c);
        m_prepaymentsGrid->setTextMatrix(kHeadRow, c + 1, head);
    }
    // Heads start at grid row 2, below the two heading rows. Entries 1 to 12 get the year text in
    // front of their last two characters; entry 0 and those after 12 keep their own text.
    for (int r = 0; r < rows.size(); ++r)
        m_prepaymentsGrid->setTextMatrix(kHeadRow + 1 + r, kRowHeadCol, r >= 1 && r <= 12 ? yearText + rows.at(r).right(2) : rows.at(r));
    // Merging is why the same text was written into both heading cells of column 0 and repeated
    // along the group row: equal neighbours can then show as one cell.
    m_prepaymentsGrid->setMergeCells(true);
    m_prepaymentsGrid->setMergeRow(0, true);
    m_prepaymentsGrid->setMergeCol(0, true);
    m_prepaymentsGrid->setColWidth(kHiddenCol, 0);
}

// Sizes the table to one heading row plus itemRows, then blanks every data cell so no figure of an
// earlier run remains. An argument of 3 gives four rows with data in rows 1 to 3; 0 leaves the
// heading alone.
void frm考核统计::resetCollectionGrid(int itemRows)
{
    m_collectionsGrid->setRows(1 + itemRows);
    const QStringList heads = reports::collectionHeads();
    for (int c = 0; c < heads.size(); ++c) m_collectionsGrid->setTextMatrix(0, c, heads.at(c));
    for (int r = 1; r < m_collectionsGrid->Rows(); ++r)
        for (int c = 0; c < m_collectionsGrid->Cols(); ++c) m_collectionsGrid->setTextMatrix(r, c, QString());
}

// Only ever widens the column. At 15 twips per pixel, a name 100 pixels wide needs 100 * 15 + 90 =
// 1590 twips, so a column of 1500 grows to 1590, while a shorter name changes nothing.
void frm考核统计::widenNameColumn(const QString& text)
{
    const int twips = QFontMetrics(m_collectionsGrid->font()).horizontalAdvance(text) * Grid::kTwipsPerPixel + 90;
    if (twips > m_collectionsGrid->ColWidth(0)) m_collectionsGrid->setColWidth(0, twips);
}

void frm考核统计::showCollections(const QList<QStringList>& rows)
{
    resetCollectionGrid(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows.at(r).size(); ++c) m_collectionsGrid->setTextMatrix(r + 1, c, rows.at(r).at(c));
        // value(0) yields an empty string for a row without cells, where at(0) would be out of
        // range.
        widenNameColumn(rows.at(r).value(0));
    }
}

// Writes from grid cell (2, 1) on and does not resize the matrix, so a table may have at most 14
// rows of 15 cells. Cells the table doesn't cover keep their text, which is why a run passes a
// full blank table first.
void frm考核统计::showPrepayments(const QList<QStringList>& rows)
{
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size(); ++c) m_prepaymentsGrid->setTextMatrix(r + 2, c + 1, rows.at(r).at(c));
}

// Returns true when the figures were read and shown, and false when a check refused the run or the
// guarded part failed.
bool frm考核统计::runClicked()
{
    AssessmentWaitCursor wait;
    const reports::AssessmentConditions c = conditions();
    const QString refusal = reports::assessmentRefusal(c.department, m_month->text());
    if (!refusal.isEmpty()) {
        tellAssessment(refusal);
        // With a department chosen, the focus goes to the month box so that it can be corrected at
        // once.
        if (!c.department.isEmpty()) m_month->setFocus();
        return false;
    }
    const bool collections = m_tabs->currentIndex() == 1;
    // Each tab first clears its own grid.
    if (collections)
        resetCollectionGrid(0);
    else
        showPrepayments(QList<QStringList>(14, QStringList(15)));
    // This check comes after the clearing, so a run without fee items leaves an empty grid rather
    // than the previous figures.
    if (c.items.isEmpty()) {
        tellAssessment(QStringLiteral("请选择收费项目！"));
        return false;
    }
    // The rows are read and computed before the grid is written, so a read that throws leaves the
    // grid cleared, not half filled.
    return guarded([&] {
        Db& db = Db::shared();
        if (collections)
            showCollections(reports::collectionRows(c, reports::collectionsOfYear(db, c)));
        else
            showPrepayments(reports::prepaymentRows(c, reports::prepaymentsOfYear(db, c)));
    });
}

// Exports the current tab's grid as it stands, without running the figures again or looking at the
// conditions.
void frm考核统计::exportClicked()
{
    if (m_tabs->currentIndex() == 1)
        report::exportGrid(m_collectionsGrid, QStringLiteral("实收考核统计"), QStringLiteral("实收考核统计"), QString());
    else
        report::exportGrid(m_prepaymentsGrid, QStringLiteral("预收考核统计"), QStringLiteral("预收考核统计"), QString());
}
