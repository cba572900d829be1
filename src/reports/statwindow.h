#pragma once
// The frame the occupancy-rate and average-rent windows share. Each job is a panel
// with its own controls and state: the offices with their tick boxes and names
// (StatOfficePicker), the period by area or by count (StatPeriodPanel), the run on a
// connection of its own with its progress and cancel (StatRunStrip) and the chosen
// node: the node list and readout, the stepping buttons with their repeat and the
// cursor line dragged on the chart (StatNodeBrowser). The window keeps the chart and
// the period of the run on show; it checks and starts a run, draws its result and
// prints the chart. Each window gives its computation, its texts and its checks.
#include <QDate>
#include <utility>

#include "common/listscreen.h"
#include "reports/occupancy.h"
#include "reports/statchart.h"
#include "reports/statchartview.h"
#include "reports/statrun.h"

class QLabel;
class QPushButton;
class QStatusBar;
class StatNodeBrowser;
class StatOfficePicker;
class StatPeriodPanel;
class PrintSurface;

class StatisticsWindow : public ListScreen {
public:
    using Result = StatRunResult;
    using Compute = StatCompute;

    StatisticsWindow(const QString& formName, const QString& caption, reports::chart::Texts texts, QWidget* parent = nullptr);
    ~StatisticsWindow() override;

    // "统计": the checks, then the run; false when refused. The run itself ends later (isRunning).
    bool runClicked();
    bool isRunning() const;
    // "打印": the chart at the page's origin, unscaled, on the program's printer.
    bool printClicked();
    bool printOn(PrintSurface& s);
    const reports::chart::Chart& chart() const;

protected:
    // The panels
    StatOfficePicker* offices = nullptr; // Label1(18), Text3, Command4 and the office list Combo1
    StatPeriodPanel* period = nullptr;   // Label1(0), Text1(0), Label1(1), Text1(1) and the basis frame Frame1(0)
    StatRunStrip* runStrip = nullptr;    // ProgressBar1 and CancelRun, with the run on a connection of its own
    StatNodeBrowser* nodes = nullptr;    // Command3(0..3), Label2, Combo2, Label1(2), Text2 and the cursor line

    // A control of the window's own made on the surface the panels and the chart sit on,
    // as `new W(args…, surface)`.
    template <class W, class... Args> W* makeOnSurface(Args&&... args) { return new W(std::forward<Args>(args)..., m_surface); }

    // The window's own checks after the common ones (the rent bounds); empty to go on.
    virtual bool extraChecks() { return true; }
    // The computation of a run over the ticked offices and the period.
    virtual Compute compute(const QDate& from, const QDate& to, bool byArea) = 0;
    // The node readout of a value ("#0.00%" or "#0.0000").
    virtual QString readout(float v) const = 0;
    // The scale the frame is drawn with (read when a run starts).
    virtual reports::chart::Scale scale() const { return {}; }
    // After a complete run (the rent window shows its average let area).
    virtual void runEnded(const Result&) {}
    // Called at the start of every attempt (the rent window empties its boxes).
    virtual void attemptStarted() {}

private:
    QWidget* m_surface = nullptr; // the fixed-size surface the panels, the chart and the commands sit on

    // The chart
    StatChartView* m_chartView = nullptr; // Picture1: the chart with its cursor line
    // Commands
    QPushButton* m_runButton = nullptr;     // Command1: run: "统计", disabled while a run goes
    QPushButton* m_printButton = nullptr;   // Command2: print the chart: "打印"
    QStatusBar* m_operatorStatus = nullptr; // StatusBar1: holds mouseReadout
    QLabel* mouseReadout = nullptr;         // the run's progress text, or the cursor line's and the mouse's x in twips

    void finishRun(const Result& r);

    QDate m_from, m_to; // the period of the run on show
};
