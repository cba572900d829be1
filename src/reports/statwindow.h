#pragma once
// The frame the occupancy-rate and average-rent windows share: the office list with
// its tick boxes and text, the period, by area or by count, the chart with its cursor
// line, the node list and readout, the stepping buttons with their repeat, printing,
// and the run on a connection of its own with progress and cancel. Each window gives
// its computation, its texts and its checks.
#include <QElapsedTimer>
#include <functional>
#include <memory>

#include "common/listscreen.h"
#include "reports/occupancy.h"
#include "reports/statchart.h"
#include "reports/statchartview.h"
#include "reports/statrun.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTimer;
class QToolButton;
class StatOfficePicker;
class StatPeriodPanel;
class StatRunStrip;
class PrintSurface;

class StatisticsWindow : public ListScreen {
public:
    using Result = StatRunResult;
    using Compute = StatCompute;

    StatisticsWindow(const QString& formName, const QString& caption, reports::chart::Texts texts, QWidget* parent = nullptr);
    ~StatisticsWindow() override;

    // "统计": the checks, then the run; false when refused. The run itself ends later (runStrip->isRunning).
    bool runClicked();
    // The node choice: 0 the empty entry, i node i.
    void chooseNode(int i);
    // Stepping button 0..3 (a click).
    void stepClicked(int button);
    // A press and release on a stepping button, with the repeat in between.
    void stepPressed(int button);
    void stepReleased(int button);
    // Ticks of the repeat timer as if `ms` passed (a test clock); returns the steps made.
    int advanceRepeat(int ms);
    // The cursor line: mouse press, move and release at x twips on the chart.
    void chartPress(double x);
    void chartMove(double x);
    void chartRelease(double x);
    // "打印": the chart at the page's origin, unscaled, on the program's printer.
    bool printClicked();
    bool printOn(PrintSurface& s);
    const reports::chart::Chart& chart() const;
    double cursorX() const;
    bool cursorShown() const;
    bool cursorGrabbed() const;

    // The panels
    StatOfficePicker* offices = nullptr; // Label1(18), Text3, Command4 and the office list Combo1
    StatPeriodPanel* period = nullptr;   // Label1(0), Text1(0), Label1(1), Text1(1) and the basis frame Frame1(0)
    StatRunStrip* runStrip = nullptr;    // ProgressBar1 and CancelRun, with the run on a connection of its own
    // The chart and the run
    StatChartView* m_chartView = nullptr; // Picture1: the chart with its cursor line
    // Commands
    QPushButton* m_runButton = nullptr;   // Command1: run: "统计", disabled while a run goes
    QPushButton* m_printButton = nullptr; // Command2: print the chart: "打印"
    // Stepping through the nodes (Command3(i)): 0 first "第一个", 1 previous "上一个",
    // 2 next "下一个", 3 last "最后一个"; held down, they repeat
    QToolButton* m_stepButtons[4] = {}; // Command3
    // The chosen node
    QLabel* m_nodeNumber = nullptr;         // Label2: the node's number, empty when none is chosen
    QComboBox* m_nodeChoice = nullptr;      // Combo2: node: an empty entry, then each day of the run's period
    QLabel* m_valueCaption = nullptr;       // Label1(2), caption of Text2: "出租率" or "平均租金" by window
    QLineEdit* m_nodeValue = nullptr;       // Text2: the node's value, read-only
    QStatusBar* m_operatorStatus = nullptr; // StatusBar1: holds mouseReadout
    QLabel* mouseReadout = nullptr;         // the run's progress text, or the cursor line's and the mouse's x in twips

protected:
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
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void finishRun(const Result& r);
    void setPosition(int pos);

    QList<float> m_values; // node values, node i at index i - 1
    float m_spacing = 0;
    QDate m_from, m_to;
    QTimer* m_repeat = nullptr;
    int m_repeatButton = -1;
    int m_repeatRemainder = 0;
};
