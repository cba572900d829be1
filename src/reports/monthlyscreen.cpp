/*
 * Joins the parts of a monthly report screen: a click changes the shared scope state, and apply
 * then refreshes the conditions panel and the run button. A run ends through one of the runner's
 * signals, and the kind of work that RunControls::ended returns decides where its rows or its
 * message go. The derived edition has to create the conditions panel and call
 * buildOfficeAndFeeFrames and buildFloatingParts before wireShared, which dereferences those
 * parts. fillOnOpening needs the status bar built as well, since it writes into the panels by
 * index.
 */
#include "reports/monthlyscreen.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>

#include "common/db.h"
#include "common/grid.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/statusbar.h"
#include "common/text.h"
#include "common/windowhost.h"
#include "reports/monthlyform.h"
#include "reports/monthlypanels.h"
#include "reports/monthlysheet.h"
#include "reports/tablenumbers.h"

namespace reports::monthlyform {

// Turns the runner's values into grid text, row by row and in the same column order. A null value
// becomes an empty cell, so the columns after it do not shift.
QList<QStringList> MonthlyScreen::rowTexts(const report::Rows& rows)
{
    QList<QStringList> out;
    out.reserve(rows.size());
    for (const QVariantList& r : rows) {
        QStringList cells;
        cells.reserve(r.size());
        for (const QVariant& v : r)
            cells << v.toString();
        out << cells;
    }
    return out;
}

// The descriptor is kept by reference and must outlive the screen. The report view is given the
// parameter, not m_form, because m_form is declared later and is not bound yet at that point.
MonthlyScreen::MonthlyScreen(const Descriptor& form, QString (*messageTitle)(), QWidget* parent)
    : QWidget(parent), m_report(this, form), m_run(this), m_form(form), m_messageTitle(messageTitle)
{
}

MonthlyScreen::~MonthlyScreen() = default;

// ---- building ------------------------------------------------------------------

void MonthlyScreen::buildOfficeAndFeeFrames(QWidget* panel, const QString& officeCaption, const QString& feeCaption)
{
    m_officeFrame = new TickListFrame(officeCaption, panel, QStringLiteral("Frame5"), QStringLiteral("Check3"), QStringLiteral("Combo1"));
    m_feeItemFrame = new FeeItemFrame(feeCaption, panel);
}

QStatusBar* MonthlyScreen::buildStatusBar()
{
    QStatusBar* status = newStatusBar(this);
    // The order here fixes the indexes used elsewhere: 1, 3 and 5 for the user's details, 7 for
    // the run's status, 8 and 9 for date and clock. A panel inserted in between would shift them
    // all.
    m_statusPanels = addStatusPanels(
        status, {S("操作员"), QString(), S("部门"), QString(), S("岗位"), QString(), S("状态"), QString(), QString(), QString()}, 7);
    // Named as the form's panels, counted from one.
    for (int i = 0; i < m_statusPanels.size(); ++i) m_statusPanels[i]->setObjectName(QStringLiteral("StatusBar1_%1").arg(i + 1));
    // The date is written once, when the bar is built.
    m_statusPanels[8]->setText(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    runStatusClock(m_statusPanels[9], QStringLiteral("HH:mm:ss"));
    return status;
}

void MonthlyScreen::buildFloatingParts()
{
    m_placePicker = new PlacePicker(this);
    m_placePicker->loadUnits = [](qint64 building) {
        QList<PlaceChoice> units;
        // When the guarded read assigns nothing, the picker gets the empty list declared above.
        runGuarded([&] { units = buildingUnits(Db::shared(), building); });
        return units;
    };
    m_drillPanel = new DrillPanel(this);
    m_monthSheetPanel = new MonthSheetPanel(this);
    m_monthSheetPanel->filters = m_form.workbookFilters;
    m_monthSheetPanel->form = &m_form;
    m_monthSheetPanel->noteTitle = m_messageTitle;
    // The input is gathered when the panel asks for it, so it reflects the grid and the conditions
    // at that moment.
    m_monthSheetPanel->sheetInput = [this] { return monthSheetInput(); };
    m_report.buildDrillButton();

    ReportRunner* runner = m_run.runner();
    connect(runner, &ReportRunner::progress, this, [this](const QString& t) { setStatus(t); });
    connect(runner, &ReportRunner::finished, this, [this](const report::Rows& rows, qint64) {
        // Called before anything is shown, because it both ends the busy display and returns the
        // kind of work, which the branches below need.
        const Work work = m_run.ended();
        const QList<QStringList> texts = rowTexts(rows);
        if (work == Work::Drill) {
            showDrill(texts);
            return;
        }
        // Rows of work other than a drill-down go to the grid. gridFilled comes last, as it
        // expects them to be there already.
        m_report.showRows(texts);
        gridFilled();
    });
    connect(runner, &ReportRunner::failed, this, [this](const QString& message) {
        const Work work = m_run.ended();
        // A failed run shows the database's description alone, without an icon.
        if (work == Work::Report)
            Messages::info(message, Messages::appTitle(), MsgIcon::None);
        else if (work == Work::Drill)
            Messages::info(m_drillFailurePrefix + message, Messages::appTitle(), m_drillFailureIcon);
        else
            Messages::info(message);
    });
    connect(runner, &ReportRunner::cancelled, this, [this] {
        // The kind of work is not needed here: a cancelled report and a cancelled drill-down end
        // alike, and the grid keeps its rows.
        m_run.ended();
        setStatus(ReportScreen::cancelledText());
    });
}

void MonthlyScreen::wireShared()
{
    m_run.wire(this, [this] { runClicked(); }, [this] { closeScreen(this); }, [this] { openMonthSheetClicked(); });
    m_report.whenDrillClicked(this, [this] { drillClicked(); });
    m_conditionsPanel->whenPickPlacesClicked([this] { pickPlacesClicked(); });
    m_officeFrame->ticked = [this] { officesClicked(); };
    m_officeFrame->whenAllClicked([this](bool on) { allOfficesClicked(on); });
    // This changes only unitTicked, which pickerDropsBuildingTicks reads, and no enabled or shown
    // flag, so no apply follows.
    connect(m_placePicker, &PlacePicker::unitTreeTicked, this, [this] { m_scope = unitTreeTicked(m_scope); });
    m_conditionsPanel->scopeChanged = [this] { apply(); };
    m_conditionsPanel->garageOffice = [this] { return firstTickedOffice(); };
}

void MonthlyScreen::fillOnOpening()
{
    const Session& s = Session::current();
    m_statusPanels[1]->setText(s.CurrentUserName);
    m_statusPanels[3]->setText(s.CurrentDeptName);
    m_statusPanels[5]->setText(s.CurrentPostName);
    loadLists();
    m_report.resetHeader(m_form, S("按小区统计"));
    m_conditionsPanel->fillOnOpening();
    m_monthSheetPanel->clearTitle();
    // Runs last, once the lists and conditions are filled. In a new ScopeState runEnabled is
    // false, so the run button stays off until an office is ticked.
    apply();
}

// ---- the scope choices -------------------------------------------------------

void MonthlyScreen::apply()
{
    m_conditionsPanel->apply();
    m_run.setRunEnabled(m_scope.runEnabled);
}

QString MonthlyScreen::firstTickedOffice() const
{
    // With no office ticked, value(0) gives an empty string where an index would be out of range;
    // the garageOffice callback can ask at such a time.
    return m_officeFrame->tickedCodes().value(0);
}

void MonthlyScreen::officesClicked()
{
    // Override cursors stack, so each way out of this method needs its own restore, the early
    // return included.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int n = m_officeFrame->tickedCount();
    if (n == 1) {
        // The picker lists the buildings of a single office, so they are read only when exactly
        // one is ticked. The read comes before officesTicked, so that a failure leaves the
        // groupings and the run button as they were.
        const std::optional<QList<PlaceChoice>> buildings = officeBuildingList(firstTickedOffice());
        if (!buildings) {
            // Only the daily frame's enabling came before the read.
            m_scope.dailyFrameEnabled = true;
            apply();
            QApplication::restoreOverrideCursor();
            return;
        }
        m_placePicker->setBuildings(*buildings);
    } else {
        m_placePicker->clearBuildings();
    }
    m_scope = officesTicked(m_scope, n);
    // True exactly when at least one office is ticked: officesTicked then chooses parking grouping
    // 0, while with none ticked it turns 0 into -1.
    if (m_scope.parkingGrouping == 0)
        m_conditionsPanel->parkingChosen(0);
    apply();
    QApplication::restoreOverrideCursor();
}

void MonthlyScreen::allOfficesClicked(bool on)
{
    // Counted before the ticks change, because the scope rule replays the steps from this number.
    // With 1 of 3 offices ticked, it replays 2 and 3.
    const int before = m_officeFrame->tickedCount();
    m_officeFrame->tickAllQuietly(on);
    m_placePicker->hide();
    if (m_officeFrame->tickedCount() == 1 && on) {
        if (const std::optional<QList<PlaceChoice>> buildings = officeBuildingList(firstTickedOffice()))
            m_placePicker->setBuildings(*buildings);
    } else {
        m_placePicker->clearBuildings();
    }
    // The namespace is spelled out because the member function of the same name hides the free
    // one.
    m_scope = monthlyform::allOfficesClicked(m_scope, on, m_officeFrame->entryCount(), before);
    apply();
}

void MonthlyScreen::fillChoices(monthlyb::Choices& c) const
{
    c.offices = m_officeFrame->tickedCodes();
    m_feeItemFrame->tickedItems(c.items, c.itemNames);
    m_conditionsPanel->fillChoices(c, *m_placePicker);
}

// ---- the run -----------------------------------------------------------------

bool MonthlyScreen::isRunning() const
{
    return m_run.isRunning();
}

void MonthlyScreen::setStatus(const QString& text)
{
    m_statusPanels[7]->setText(text);
}

// ---- the month sheet ---------------------------------------------------------

void MonthlyScreen::reportCellClicked(int row, int col)
{
    m_report.reportCellClicked(row, col);
}

QString MonthlyScreen::drillTag() const
{
    return m_report.drillTag();
}

void MonthlyScreen::openMonthSheetClicked()
{
    m_monthSheetPanel->openOver(m_report.gridGeometry());
}

QStringList MonthlyScreen::sheetItemNames() const
{
    const monthlyb::Choices* last = lastChoices();
    // The names come from the last run's choices, not from the present ticks, so they match the
    // rows in the grid.
    return last ? last->itemNames : QStringList();
}

MonthSheetInput MonthlyScreen::monthSheetInput() const
{
    MonthSheetInput in;
    in.month = m_conditionsPanel->monthText();
    // Two fee items A and B give "A、B", which monthSheet puts between the brackets of its third
    // row; before the first run the text is empty by default.
    in.itemNames = sheetItemNames().join(S("、"));
    in.tableNumber = m_conditionsPanel->collectionsTableNumber();
    in.groupingHead = m_conditionsPanel->groupingHead(m_form);
    in.rows = m_report.sheetRows(m_form);
    return in;
}

} // namespace reports::monthlyform
