/*
 * Runs the four arrears and advance reports from one screen whose kind is set at construction. The
 * constructor builds the ticked lists, the cut-off date and the buttons, lays out the year heads,
 * fills the lists and then connects the signals. A run copies the conditions, hands them to
 * reports::arrearsRows through runReport, and dressResult colours, widens and merges the grid when
 * the run ends. m_year holds the year the heads were laid out for, and the shown table is built
 * with it, so it must match the cut-off before a run starts.
 */
#include "reports/arrearsscreen.h"

#include <algorithm>

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include "common/db.h"
#include "common/fields.h"
#include "common/gridformat.h"
#include "common/listscreen.h"
#include "common/session.h"
#include "common/windowhost.h"
#include "reference/feeitems.h"
#include "reference/reference_data.h"

namespace feeitems = reference::feeitems;

namespace {

// The "全部" box the frame puts over a ticked list, under the control's own name.
QCheckBox* arrearsAllBox(QCheckBox* box, const QString& name)
{
    // A null box is passed on, so users of the result have to test it, as loadLists does.
    if (!box) return nullptr;
    box->setObjectName(name);
    box->setText(QStringLiteral("全部"));
    return box;
}

// Tints for every second office and every second row; the first, third and so on keep the window
// colour.
const QColor kArrearsOfficeBand(231, 249, 254);
const QColor kArrearsRowBand(254, 247, 231);

} // namespace

ArrearsReportScreen::ArrearsReportScreen(reports::ArrearsKind kind, QWidget* parent)
    : ReportScreen(reports::arrearsVariant(kind).formName, reports::arrearsVariant(kind).caption, parent,
                   reports::arrearsVariant(kind).maximised ? Placement::Maximised : Placement::Centred),
      m_kind(kind)
{
    const reports::ArrearsVariant& v = reports::arrearsVariant(kind);
    useUserStrip();
    m_offices = addTickTree(QStringLiteral("List1"), v.officeBox);
    m_allOffices = arrearsAllBox(tickAllBox(m_offices), QStringLiteral("Check1"));
    m_feeItems = addTickTree(QStringLiteral("List2"), v.itemBox);
    m_allFeeItems = arrearsAllBox(tickAllBox(m_feeItems), QStringLiteral("Check2"));
    auto* dateBox = new QGroupBox(QStringLiteral("截止日期"), conditionPanel());
    auto* dateLayout = new QHBoxLayout(dateBox);
    dateLayout->setContentsMargins(2, 2, 2, 2);
    m_cutOff = new DateBox(dateBox, QStringLiteral("DTPicker1"));
    m_cutOff->setAlwaysDated(true);
    // Set before dateChanged is connected, so this first date does not lay out the heads; the
    // direct call below does.
    m_cutOff->setDate(QDate::currentDate());
    dateLayout->addWidget(m_cutOff);
    addCondition(dateBox);
    m_runButton = addButton(QStringLiteral("Command1"), QStringLiteral("统计"));
    m_exportButton = addButton(QStringLiteral("Command2"), QStringLiteral("导出EXCEL"));
    m_exitButton = addButton(QStringLiteral("Command3"), QStringLiteral("退出"));
    resultGrid()->setObjectName(QStringLiteral("MSFlexGrid1"));
    layOutHeads();

    loadLists();
    // Every change of date lays out the heads again, even within one year, and puts the year
    // columns back to their set widths.
    connect(m_cutOff, &DateBox::dateChanged, this, [this] { layOutHeads(); });
    connect(m_runButton, &QPushButton::clicked, this, [this] { runClicked(); });
    connect(m_exportButton, &QPushButton::clicked, this, [this] { exportClicked(); });
    connect(m_exitButton, &QPushButton::clicked, this, [this] { closeScreen(this); });
    connect(this, &ReportScreen::runEnded, this, [this](bool shown) { dressResult(shown); });
    // The run's steps and its end are told in the strip's message panel, and on the
    // arrears reports its failure too; the advance reports leave the panel at the last
    // step when a run fails.
    connect(runner(), &ReportRunner::progress, this, [this](const QString& text) { messagePanel()->setText(text); });
    if (!reports::isAdvanceReport(kind))
        connect(runner(), &ReportRunner::failed, this, [this] { messagePanel()->setText(QStringLiteral("统计出现错误")); });
    // A cancelled run has no result to announce, so the text of its last step is removed.
    connect(runner(), &ReportRunner::cancelled, this, [this] { messagePanel()->clear(); });
}

void ArrearsReportScreen::loadLists()
{
    runGuarded([this] {
        Db& db = Db::shared();
        const Session& user = Session::current();
        const QList<reference::OfficeChoice> offices = reference::userOffices(db, user, true);
        // The code is the node's key and the longer text its label; conditions() later collects
        // the ticked keys and looks up these labels for the rows.
        for (const reference::OfficeChoice& o : offices) m_offices->addNode(nullptr, o.code, o.text());
        // Every fee item, retired ones too, by code as text ("10" before "9").
        QList<reference::feeitems::Record> items = reference::feeitems::list(db);
        std::stable_sort(items.begin(), items.end(), [](const reference::feeitems::Record& a, const reference::feeitems::Record& b) {
            return QString::compare(a.code, b.code, Qt::CaseSensitive) < 0;
        });
        for (const reference::feeitems::Record& f : items) m_feeItems->addNode(nullptr, f.code, f.code + QLatin1Char(' ') + f.name);
        // Superusers and departments with the right leave here with both lists free. The right is
        // looked up only for users who are not superusers.
        if (user.isSuperUser() || reports::hasBudgetReviewRight(db, user.CurrentDeptNo)) return;
        // Without the right the office is the user's own: the first listed office of the
        // department, fixed.
        for (const reference::OfficeChoice& o : offices)
            if (o.department == user.CurrentDeptNo) {
                m_offices->setTicked(o.code, true);
                break;
            }
        // The list and its "全部" box are both locked, so the choice cannot be changed. If no listed
        // office belongs to the department nothing is ticked, and a run is refused for want of an
        // office.
        m_offices->setEnabled(false);
        if (m_allOffices) m_allOffices->setEnabled(false);
    });
}

void ArrearsReportScreen::layOutHeads()
{
    // An invalid date falls back to today, so the heads always have a year.
    const QDate d = m_cutOff->date().isValid() ? m_cutOff->date() : QDate::currentDate();
    // Widths the last run gave the columns that a new date leaves alone (none before the
    // first layout).
    Grid* g = resultGrid();
    // The widths have to be read before setColumns applies the new layout.
    QList<int> widths;
    if (m_year != 0)
        for (int c = 0; c < g->Cols(); ++c) widths << g->ColWidth(c);
    m_year = d.year();
    setColumns(reports::arrearsColumns(m_kind, m_year));
    // On an account list an address column grown to 3000 twips stays at 3000, while the year
    // columns return to 1100. On the office summaries nothing is restored, as every column resets.
    for (int c = 0; c < widths.size() && c < g->Cols(); ++c)
        if (!reports::arrearsWidthResets(m_kind, c)) g->setColWidth(c, widths.at(c));
    g->setFixedCols(1);
    for (int r = 0; r < g->Rows(); ++r) g->setRowHeight(r, 300);
}

reports::ArrearsConditions ArrearsReportScreen::conditions() const
{
    reports::ArrearsConditions c;
    c.kind = m_kind;
    c.cutoff = m_cutOff->date();
    c.offices = m_offices->tickedKeys();
    c.items = m_feeItems->tickedKeys();
    // The keys come from the ticked nodes of the same list, so each lookup finds its node.
    for (const QString& o : c.offices) c.officeTexts.insert(o, m_offices->node(o)->text(0));
    for (const QString& i : c.items) c.itemTexts.insert(i, m_feeItems->node(i)->text(0));
    return c;
}

bool ArrearsReportScreen::runClicked()
{
    const reports::ArrearsConditions c = conditions();
    // Heads laid out for another year would stand over the wrong buckets, so they are renewed
    // before the run.
    if (c.cutoff.year() != m_year) layOutHeads();
    // The conditions are captured by value and the read uses the database handed to it, so it
    // touches no widget and later ticks do not affect a run under way.
    return runReport(reports::arrearsRefusal(c), [c](Db& db, report::RunControl& run) { return reports::arrearsRows(db, c, run); });
}

void ArrearsReportScreen::dressResult(bool shown)
{
    // A run that ended without a result leaves the grid as it is.
    if (!shown) return;
    Grid* g = resultGrid();
    const report::Rows& result = rows();
    const int first = g->FixedRows();
    const QColor window = palette().color(QPalette::Base);
    const QList<reports::ArrearsBand> bands = reports::arrearsBands(result);
    const bool byAccount = reports::isAccountReport(m_kind);
    const QList<QStringList> shownTable = reports::arrearsShown(m_kind, m_year, result);
    // Redrawing is off while cells, colours and widths change one by one, and must be switched on
    // again below.
    g->setRedraw(false);
    const QFontMetrics fm(g->font());
    for (int i = 0; i < shownTable.size(); ++i) {
        const int r = first + i;
        const bool total = i == bands.size();
        for (int c = 0; c < g->Cols(); ++c) {
            const QString text = shownTable.at(i).value(c);
            g->setTextMatrix(r, c, text);
            QColor back = window;
            if (!total && c >= 1) {
                const reports::ArrearsBand& b = bands.at(i);
                // The office summaries tint whole rows by office. The account lists tint only
                // column 1 by office and columns from 4 on by row; address and holder keep the
                // window colour, so row stripes do not cut through their merged cells.
                if (!byAccount || c == 1) back = b.officeFirst ? window : kArrearsOfficeBand;
                else if (c >= 4) back = b.rowFirst ? window : kArrearsRowBand;
            }
            if (c >= 1) g->setCellBackColor(r, c, back); // the fixed number column keeps its colour
            // Columns only grow to their texts; the hidden last one stays hidden.
            if (c >= 1 && g->ColWidth(c) > 0) {
                // The text width in pixels is turned into twips, the unit of the column widths,
                // with 90 twips added as margin.
                const int need = fm.horizontalAdvance(text) * Grid::kTwipsPerPixel + 90;
                if (need > g->ColWidth(c)) g->setColWidth(c, need);
            }
        }
        g->setRowHeight(r, 300);
    }
    g->setMergeCells(true);
    for (int c : reports::arrearsMergedColumns(m_kind)) g->setMergeCol(c, true);
    // The last row is the totals row, where the neighbouring "合计" labels join into one cell.
    g->setMergeRow(g->Rows() - 1, true);
    g->setRedraw(true);
    g->refreshMerges();
    // The result from its start, nothing selected.
    g->clearSelection();
    g->horizontalScrollBar()->setValue(0);
    g->verticalScrollBar()->setValue(0);
    statusLine()->setText(QStringLiteral("统计完成！"));
    messagePanel()->setText(QStringLiteral("统计完成！"));
}

void ArrearsReportScreen::exportClicked()
{
    const QString caption = reports::arrearsVariant(m_kind).caption;
    // Exports the grid as it stands, with the caption used both as title and as sheet name.
    report::exportGrid(resultGrid(), caption, caption, QString(), report::Showing::Modal);
}
