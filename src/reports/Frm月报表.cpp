/*
 * Builds the monthly report window, fills its lists and turns the two commands into a background
 * run or a print. A run copies the ticked choices into a conditions value, checks it, and passes
 * it with the report function to the current tab, which starts it through the shared Run object.
 * Run and Printing report back as text in the message panel. The tab index chooses the report and
 * the grid, so the order in which the pages are added matters.
 */
#include "reports/Frm月报表.h"

#include <QComboBox>
#include <QDateTime>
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
#include "common/printsurface.h"
#include "common/session.h"
#include "common/statusbar.h"
#include "common/windowhost.h"
#include "reference/reference_data.h"
#include "reports/monthwindowchoices.h"
#include "reports/monthwindowprint.h"
#include "reports/monthwindowrun.h"
#include "reports/monthwindowtabs.h"

using namespace reports::monthwindow;

namespace {

const QString kCaption = QStringLiteral("月报表");

} // namespace

Frm月报表::Frm月报表(QWidget* parent) : ListScreen(QStringLiteral("Frm月报表"), kCaption, parent)
{
    // Made before the run, which takes the print font from it.
    m_printing = new Printing(this);
    // The callback looks up messagePanel when it is called, not now. The panel is still null here,
    // so nothing may report a text until the status bar below is built.
    m_run = new Run(this, m_printing->font(), [this](const QString& text) { messagePanel->setText(text); });
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(6, 6, 6, 0);

    auto* top = new QHBoxLayout;
    m_printing->placeTitle(top);
    root->addLayout(top);

    auto* body = new QHBoxLayout;
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("STab"));
    // The pages are made without a parent; addTab hands them to the tab widget, which then owns
    // them.
    m_unitTab = new UnitTab(font());
    m_buildingTab = new BuildingTab(font());
    m_officeTab = new OfficeTab(font());
    // This order fixes the indexes 0, 1 and 2 that runClicked and tabAt test; moving a page means
    // changing both.
    m_tabs->addTab(m_unitTab, QStringLiteral("按单元统计"));
    m_tabs->addTab(m_buildingTab, QStringLiteral("按楼统计"));
    m_tabs->addTab(m_officeTab, QStringLiteral("按管理项目统计"));
    body->addWidget(m_tabs, 1);

    m_choices = new FeeItemsAndMonths(this);
    // The run and print buttons share the command column of m_choices, which therefore has to
    // exist first.
    m_run->placeRunButton(m_choices, m_choices->commandColumn());
    m_printing->placeButtons(m_choices, m_choices->commandColumn());
    body->addWidget(m_choices);
    root->addLayout(body, 1);

    auto* progress = new QHBoxLayout;
    m_run->placeProgress(progress);
    root->addLayout(progress);
    // "操作员", the name, "部门", the department, "岗位", the post, the message panel
    // taking the spare width, the date and the time.
    QStatusBar* bar = newStatusBar(this);
    // The three empty texts add the message, date and time panels at indexes 6, 7 and 8 after the
    // six operator texts. The object name below counts from 1, so index 6 is "StatusBar1_7".
    const QList<QLabel*> panels = addStatusPanels(bar, operatorPanelTexts(Session::current()) << QString() << QString() << QString(), 6);
    messagePanel = panels.at(6);
    messagePanel->setObjectName(QStringLiteral("StatusBar1_7"));
    runStatusClock(panels.at(7), QStringLiteral("yyyy-MM-dd"), 60000);
    runStatusClock(panels.at(8), QStringLiteral("HH:mm:ss"), 1000);
    root->addWidget(bar);

    m_tabs->setCurrentIndex(0);
    guarded([this] {
        Db& db = Db::shared();
        // Read once and given to the three tabs, so they offer the same offices: those of the
        // user's department, or every commercial office with the review right.
        const QList<reference::OfficeChoice> offices = reference::departmentOffices(db, Session::current(), AppContext::current().HasSpecialReview);
        m_unitTab->listOffices(offices);
        m_buildingTab->listOffices(offices);
        m_officeTab->listOffices(offices);
        m_choices->listFeeItems(reports::monthly::feeItemEntries(db));
    });

    m_run->whenRunClicked([this] { runClicked(); });
    m_printing->whenPrintClicked([this] { printClicked(); });
    maximiseOnActivation(this);
}

Frm月报表::~Frm月报表() = default;

// Returns a copy of the choices, so a run working from it is not affected by ticks changed later.
reports::monthly::BuildingConditions Frm月报表::buildingConditions() const
{
    reports::monthly::BuildingConditions c;
    c.buildings = m_buildingTab->tickedBuildings();
    c.items = m_choices->tickedItems();
    c.fromMonth = m_choices->fromMonth();
    c.toMonth = m_choices->toMonth();
    return c;
}

reports::monthly::OfficeConditions Frm月报表::officeConditions() const
{
    reports::monthly::OfficeConditions c;
    c.offices = m_officeTab->tickedOffices();
    c.items = m_choices->tickedItems();
    c.fromMonth = m_choices->fromMonth();
    c.toMonth = m_choices->toMonth();
    return c;
}

bool Frm月报表::isRunning() const
{
    return m_run->isRunning();
}

const QFont& Frm月报表::printFont() const
{
    return m_printing->font();
}

// The checks go from the general to the particular: a run already going, the months, then what the
// current tab needs. The first that fails ends the call with false.
bool Frm月报表::runClicked()
{
    // A second click during a run is ignored without a message.
    if (m_run->isRunning()) return false;
    if (!m_choices->DateCheck()) return false;
    // A refused run leaves panel 7 as it was: "正在统计..." and "统计完成!耗时…" are the run's
    // own, so no completion is shown for a run that never started.
    switch (m_tabs->currentIndex()) {
    case 0:
        Messages::show(QStringLiteral("商用物业无法按单元进行统计！"), Messages::appTitle(), MsgIcon::None, MsgButtons::Ok);
        return false;
    case 1: {
        // Taken once, so the conditions checked here are exactly those the report receives.
        const reports::monthly::BuildingConditions c = buildingConditions();
        if (c.buildings.isEmpty()) {
            Messages::show(QStringLiteral("请选择楼号"), kCaption, MsgIcon::None, MsgButtons::Ok);
            return false;
        }
        if (c.items.isEmpty()) {
            Messages::show(QStringLiteral("请选择收费项目"), Messages::programName(), MsgIcon::None, MsgButtons::Ok);
            return false;
        }
        // The clock starts at the click, after the checks, and not when the report function gets
        // its turn.
        const QDateTime start = QDateTime::currentDateTime();
        // The lambda holds c and start by value because the run goes on after this function has
        // returned; references to these locals would dangle. It works on the Db it is handed, not
        // on the window's shared one.
        return m_buildingTab->startRun(
            *m_run, QStringLiteral("按楼统计"),
            [c, start](Db& db, report::RunControl& run) { return reports::monthly::byBuilding(db, c, start, run); }, std::nullopt);
    }
    // Takes the office tab and any index other than 0 and 1, the same fallback as in tabAt.
    default: {
        const reports::monthly::OfficeConditions c = officeConditions();
        // The report's own rules decide here; an empty text means the run may start.
        const QString refusal = reports::monthly::officeRefusal(c);
        if (!refusal.isEmpty()) {
            Messages::show(refusal, Messages::programName(), MsgIcon::None, MsgButtons::Ok);
            return false;
        }
        const QDateTime start = QDateTime::currentDateTime();
        // Unlike the building tab, this one also passes the text of the month range.
        return m_officeTab->startRun(
            *m_run, QStringLiteral("按小区统计"),
            [c, start](Db& db, report::RunControl& run) { return reports::monthly::byOffice(db, c, start, run); },
            reports::monthly::monthRange(c.fromMonth, c.toMonth));
    }
    }
}

reports::monthwindow::GridTab& Frm月报表::tabAt(int tab) const
{
    if (tab == 0) return *m_unitTab;
    if (tab == 1) return *m_buildingTab;
    return *m_officeTab;
}

void Frm月报表::printClicked()
{
    // The printer is a parameter of printTab, so a caller can print a given tab on another
    // surface; the button uses the program's shared one.
    printTab(m_tabs->currentIndex(), PrintSurface::shared());
}

void Frm月报表::printTab(int tab, PrintSurface& printer)
{
    // The item and month texts come from the controls at the moment of printing. The tab supplies
    // its grid, and progress goes to the same panel the run writes to.
    tabAt(tab).print(*m_printing, m_choices->currentItemText(), m_choices->tickedTexts(), m_choices->fromMonthText(),
                     m_choices->toMonthText(), printer, [this](const QString& text) { messagePanel->setText(text); });
}
