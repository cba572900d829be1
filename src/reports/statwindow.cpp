/*
 * Builds the shared statistics window and carries a run from the button to the chart. runClicked
 * checks the entries, has the subclass build the computation and hands it to the run strip. The
 * strip later calls finishRun, which fills the chart and the node list, or stopped, which only
 * frees the run button and clears the readout. Printing draws the same chart data on a print
 * surface.
 */
#include "reports/statwindow.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "common/grid.h"
#include "common/messages.h"
#include "common/printsurface.h"
#include "common/reportframe.h"
#include "common/windowhost.h"
#include "reports/statnodes.h"
#include "reports/statoffices.h"
#include "reports/statperiod.h"

namespace chart = reports::chart;

StatisticsWindow::StatisticsWindow(const QString& formName, const QString& caption, chart::Texts texts, QWidget* parent)
    : ListScreen(formName, caption, parent)
{
    setFont(QFont(QStringLiteral("微软雅黑"), 9));
    auto* inner = new QWidget(this);
    m_surface = inner;
    // The controls sit at absolute places, so the surface has a fixed size and no layout of its
    // own.
    inner->setFixedSize(10980 / Grid::kTwipsPerPixel, 7305 / Grid::kTwipsPerPixel);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(inner);
    m_operatorStatus = makeStatusBar();
    m_operatorStatus->setObjectName(QStringLiteral("StatusBar1"));
    mouseReadout = new QLabel(m_operatorStatus);
    m_operatorStatus->addWidget(mouseReadout, 1);
    root->addWidget(m_operatorStatus);

    const auto place = [](QWidget* w, const QString& name, const QRect& r) {
        w->setObjectName(name);
        w->setGeometry(r);
    };
    offices = new StatOfficePicker(inner);

    m_chartView = new StatChartView(inner);
    place(m_chartView, QStringLiteral("Picture1"), statTwipsRect(30, 420, int(chart::kWidth), int(chart::kHeight)));
    m_chartView->chart.texts = texts;
    runStrip = new StatRunStrip(inner, this);

    period = new StatPeriodPanel(inner);
    m_runButton = new QPushButton(QStringLiteral("统计"), inner);
    place(m_runButton, QStringLiteral("Command1"), statTwipsRect(9540, 3900, 1335, 345));
    m_printButton = new QPushButton(QStringLiteral("打印"), inner);
    place(m_printButton, QStringLiteral("Command2"), statTwipsRect(9540, 4290, 1335, 345));
    nodes = new StatNodeBrowser(inner, m_chartView, mouseReadout,
                                texts.figurePattern.endsWith(QLatin1Char('%')) ? QStringLiteral("出租率") : QStringLiteral("平均租金"));
    nodes->formatValue = [this](float v) { return readout(v); };

    offices->makeList();

    connect(m_runButton, &QPushButton::clicked, this, [this] { runClicked(); });
    connect(m_printButton, &QPushButton::clicked, this, [this] { printClicked(); });
    runStrip->progressed = [this](const QString& text) { mouseReadout->setText(text); };
    runStrip->completed = [this](const Result& r) { finishRun(r); };
    // The chart is not touched, so the last complete run stays on show after a cancel or a
    // failure.
    runStrip->stopped = [this] {
        m_runButton->setEnabled(true);
        mouseReadout->clear();
    };
    centreWhenFirstShown(this);
}

StatisticsWindow::~StatisticsWindow() = default;

bool StatisticsWindow::isRunning() const
{
    return runStrip->isRunning();
}

bool StatisticsWindow::runClicked()
{
    offices->closeList();
    // Done before the checks, so a refused attempt hides the cursor line too.
    nodes->clearChoice();
    attemptStarted();
    // The typed texts are checked first, and the days are parsed only once nothing is refused.
    const auto refusal = reports::statisticsRefusal(period->firstDayText(), period->lastDayText(), offices->tickedCodes());
    if (!refusal.message.isEmpty()) {
        Messages::info(refusal.message, Messages::appTitle(), MsgIcon::None);
        period->focusDay(refusal.focusDate);
        if (refusal.openOffices) offices->openList();
        return false;
    }
    if (!extraChecks()) return false;
    // Kept for finishRun, so the chart bears the period that was computed even if the day boxes
    // are edited during the run.
    m_from = period->firstDay();
    m_to = period->lastDay();
    // Both end days count: 1 to 31 January is 30 days apart and gives 31 nodes, and the bar below
    // gets 32 steps.
    const int n = int(m_from.daysTo(m_to)) + 1;
    // The days and the basis are passed as values read now, so changing those entries later does
    // not alter this run.
    Compute work = compute(m_from, m_to, period->byArea());
    runStrip->showProgress(n + 1);
    m_runButton->setEnabled(false);
    if (!runStrip->start(work)) {
        m_runButton->setEnabled(true);
        return false;
    }
    // True means only that the run has started; its result arrives through finishRun.
    return true;
}

void StatisticsWindow::finishRun(const Result& r)
{
    m_runButton->setEnabled(true);
    mouseReadout->clear();
    chart::Chart& c = m_chartView->chart;
    c.scale = scale();
    c.offices = offices->tickedNames();
    c.from = m_from;
    c.to = m_to;
    c.theoretical = r.theoretical;
    c.actual = r.actual;
    c.complete = true;
    // The node values come from the actual series; the theoretical one goes to the chart alone.
    nodes->listNodes(m_from, int(m_from.daysTo(m_to)) + 1, r.actual);
    runEnded(r);
    m_chartView->update();
    // Chooses the empty entry, so a new result starts without a cursor line or node number.
    nodes->showNode(0);
}

bool StatisticsWindow::printOn(PrintSurface& s)
{
    return runGuardedPrint(
        s,
        [&] {
            // The unit is set before anything is drawn, because the chart's width and height are
            // in twips.
            s.setScaleMode(UnitTwips);
            s.setDrawWidth(1);
            // The filled background goes first; drawn after the chart, it would cover it.
            s.Box(0, 0, chart::kWidth, chart::kHeight, chart::background(), true);
            chart::drawChart(s, m_chartView->chart);
            s.EndDoc();
        },
        {}, printFailureNote(MsgIcon::Warning, QStringLiteral("打印失败：")));
}

bool StatisticsWindow::printClicked()
{
    return printOn(PrintSurface::shared());
}

const chart::Chart& StatisticsWindow::chart() const
{
    return m_chartView->chart;
}
