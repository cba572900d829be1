/*
 * Lets the user choose an office, fee items and a month, runs a per-contract monthly analysis and
 * lists the result with a totals row last. runClicked checks the conditions, keeps them as pending
 * and starts the run through the base class. fillGrid writes and colours the rows, and once
 * runEnded reports that a result was shown, the pending conditions become the shown ones. Export
 * reads the shown conditions, so editing a field after a run does not change the condition line
 * that goes out with the grid.
 */
#include "reports/frm月分析报表.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/db.h"
#include "common/grid.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/windowhost.h"
#include "reference/feeitemtree.h"
#include "reference/reference_data.h"

namespace feeitems = reference::feeitems;

namespace {

// The legend labels and the grid cells take their backgrounds from these same constants, so a
// colour changed here changes in both places.
const QColor kDueColour(254, 255, 230);
const QColor kCollectedColour(242, 255, 255);
const QColor kOwedColour(255, 233, 232);
// The row number's column, left blank on the totals row.
constexpr int kNumberCol = 0;

QLabel* legendLabel(const QString& name, const QString& text, const QColor& colour, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    l->setFixedSize(390 / Grid::kTwipsPerPixel * 2, 285 / Grid::kTwipsPerPixel);
    // Without auto-fill a plain label leaves its background unpainted, and the Window colour set
    // below would not show.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, colour);
    l->setPalette(p);
    return l;
}

} // namespace

frm月分析报表::frm月分析报表(QWidget* parent) : ReportScreen(QStringLiteral("frm月分析报表"), QStringLiteral("综合月分析报表"), parent)
{
    useUserStrip();
    addPanelToggle();
    auto* officeCaption = new QLabel(QStringLiteral("选择管理处"), conditionPanel());
    officeCaption->setObjectName(QStringLiteral("Frame1"));
    addCondition(officeCaption);
    m_office = new QComboBox(conditionPanel());
    m_office->setObjectName(QStringLiteral("Combo1"));
    addCondition(m_office);
    m_feeItems = addTickTree(QStringLiteral("TreeView1"), QStringLiteral("收费项目"));
    // A category's tick is its own: it ticks none of its items, and alone it chooses no item.
    m_feeItems->setCascade(false);
    m_allFeeItems = tickAllBox(m_feeItems);
    if (m_allFeeItems) m_allFeeItems->setObjectName(QStringLiteral("Check2"));
    auto* monthRow = new QWidget(conditionPanel());
    monthRow->setObjectName(QStringLiteral("Picture1"));
    auto* monthLayout = new QHBoxLayout(monthRow);
    monthLayout->setContentsMargins(0, 0, 0, 0);
    monthLayout->addWidget(new QLabel(QStringLiteral("统计年月"), monthRow));
    m_month = new QLineEdit(monthRow);
    m_month->setObjectName(QStringLiteral("Text1"));
    monthLayout->addWidget(m_month, 1);
    addCondition(monthRow);
    m_runButton = addButton(QStringLiteral("Command1"), QStringLiteral("统计"));
    m_exportButton = addButton(QStringLiteral("Command2"), QStringLiteral("输出"));
    m_exitButton = addButton(QStringLiteral("Command3"), QStringLiteral("退出"));

    titleLabel()->setObjectName(QStringLiteral("Label2"));
    titleLabel()->setText(QStringLiteral("月综合分析表"));
    resultGrid()->setObjectName(QStringLiteral("Grid1"));
    setColumns(reports::analysis::columns());
    resultGrid()->setFixedCols(2);
    resultGrid()->setRows(resultGrid()->FixedRows() + 1); // the heading and one empty row

    auto* legend = new QWidget(this);
    auto* legendLayout = new QHBoxLayout(legend);
    legendLayout->setContentsMargins(0, 0, 0, 0);
    m_dueLabel = legendLabel(QStringLiteral("Label1_2"), QStringLiteral("应收"), kDueColour, legend);
    m_collectedLabel = legendLabel(QStringLiteral("Label1_1"), QStringLiteral("实收"), kCollectedColour, legend);
    m_owedLabel = legendLabel(QStringLiteral("Label1_3"), QStringLiteral("欠收"), kOwedColour, legend);
    legendLayout->addWidget(m_dueLabel);
    legendLayout->addWidget(m_collectedLabel);
    legendLayout->addWidget(m_owedLabel);
    legendLayout->addStretch(1);
    addBelowGrid(legend);

    // March 2024 gives 202403. The field stays free text and is judged by refusal() when a run is
    // asked for.
    m_month->setText(QDate::currentDate().toString(QStringLiteral("yyyyMM")));
    // Offices and fee items load under one guard, so an error while reading the offices leaves the
    // fee tree unfilled as well.
    runGuarded([this] {
        Db& db = Db::shared();
        // The offices linked to the user's department, for every user alike.
        for (const reference::OfficeChoice& o : reference::departmentLinkedOffices(db, Session::current().CurrentDeptNo))
            report::addCodedItem(m_office, o.text(), o.code, o.name);
        // A combo box selects the first item it receives. Clearing the index leaves no office
        // chosen until the user picks one.
        m_office->setCurrentIndex(-1);
        reference::feeitems::fillTree(m_feeItems, db, reference::feeitems::TreeLeaves::All);
    });
    connect(m_runButton, &QPushButton::clicked, this, [this] { runClicked(); });
    connect(m_exportButton, &QPushButton::clicked, this, [this] { exportClicked(); });
    connect(m_exitButton, &QPushButton::clicked, this, [this] { closeScreen(this); });
    // The run's progress ("记录数" so far, the time the statement took) in panel 7.
    connect(runner(), &ReportRunner::progress, this, [this](const QString& text) {
        if (QLabel* panel = messagePanel()) panel->setText(text);
    });
    // A run that showed nothing leaves m_shown and m_shownOffice as they were, so they keep
    // describing the last result that reached the grid.
    connect(this, &ReportScreen::runEnded, this, [this](bool shown) {
        if (!shown) return;
        m_shown = m_pending;
        m_shownOffice = m_pendingOffice;
        // The last row is the totals, so 13 rows count as 12 records, and an empty result gives 0
        // instead of -1. The time is measured from the click, so 2350 ms reads as 2.35.
        if (QLabel* panel = messagePanel())
            panel->setText(QStringLiteral("统计完成！记录数%1 耗时%2秒")
                               .arg(rows().isEmpty() ? 0 : rows().size() - 1)
                               .arg(double(QDateTime::currentMSecsSinceEpoch() - m_started) / 1000.0));
    });
}

// Reads the controls afresh on each call and validates nothing; runClicked passes the result to
// refusal() before using it.
reports::analysis::MonthConditions frm月分析报表::conditions() const
{
    reports::analysis::MonthConditions c;
    c.office = report::chosenCode(m_office);
    c.month = m_month->text();
    c.items = m_feeItems->tickedKeys(QStringLiteral("X"));
    return c;
}

bool frm月分析报表::runClicked()
{
    // This has to come before the pending fields are touched. Otherwise a second click during a
    // run would replace them, and the running report's figures would be labelled with the wrong
    // conditions.
    if (isRunning()) return false;
    const reports::analysis::MonthConditions c = conditions();
    if (const MessageRequest why = reports::analysis::refusal(c); !why.text.isEmpty()) {
        Messages::info(why.text, why.title, why.icon);
        return false;
    }
    // Held apart from m_shown until the run ends, because the grid may still hold the previous
    // figures while this one is working.
    m_pending = c;
    m_pendingOffice = report::chosenName(m_office).trimmed();
    m_started = QDateTime::currentMSecsSinceEpoch();
    // The job owns a copy of the conditions, so edits made during the run do not reach it. If no
    // run starts, the pending fields have changed but the shown ones have not, and export is
    // unaffected.
    if (!runReport(QString(), [c](Db& db, report::RunControl& run) { return reports::analysis::contractRows(db, c, run); })) return false;
    if (QLabel* panel = messagePanel()) panel->setText(QStringLiteral("正在统计，请稍等......记录数0"));
    return true;
}

void frm月分析报表::fillGrid(const report::Rows& rows)
{
    Grid* g = resultGrid();
    g->setRedraw(false);
    // One heading row plus the data, which is why data row r is written to grid row r + 1 below.
    // An empty result leaves just the heading.
    g->setRows(1 + int(rows.size()));
    const QFontMetrics fm(g->font());
    // A single row is the totals row on its own, meaning that no contract was found.
    const bool anyContract = rows.size() > 1;
    for (int r = 0; r < rows.size(); ++r) {
        const bool totals = r == rows.size() - 1;
        // The shorter of the data row and the grid sets the limit, so surplus values are dropped
        // rather than written past the last column.
        for (int c = 0; c < rows[r].size() && c < g->Cols(); ++c) {
            const QString text = rows[r][c].toString();
            g->setTextMatrix(r + 1, c, text);
            // Columns widen to their texts plus 90 twips; they never narrow.
            const int w = fm.horizontalAdvance(text) * Grid::kTwipsPerPixel + 90;
            if (w > g->ColWidth(c)) g->setColWidth(c, w);
            // Skips only the colouring: a lone totals row stays unpainted, but its texts have
            // already been written and have widened their columns.
            if (totals && !anyContract) continue;
            if (reports::analysis::isDueColumn(c)) g->setCellBackColor(r + 1, c, kDueColour);
            else if (reports::analysis::isCollectedColumn(c)) g->setCellBackColor(r + 1, c, kCollectedColour);
            else if (reports::analysis::isOwedColumn(c)) g->setCellBackColor(r + 1, c, kOwedColour);
        }
        // Cleared after the loop, because the loop copies whatever the data holds in this column.
        if (totals) g->setTextMatrix(r + 1, kNumberCol, QString());
    }
    g->setRedraw(true);
}

void frm月分析报表::exportClicked()
{
    // The condition line names the office, items and month of the figures shown.
    report::exportGridOwnList(resultGrid(), QStringLiteral("月综合分析表"), QStringLiteral("月综合分析表"),
                              reports::analysis::conditionLine(m_shownOffice, m_shown.items, m_shown.month), report::Showing::Modal);
}
