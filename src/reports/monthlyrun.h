#pragma once
// The button bar's controls of the comprehensive monthly report screens and the work
// they run: the progress bar, the run, month sheet, exit and cancel buttons, and the
// runner that takes a report run or a drill-down off the screen's thread, one at a
// time. The screen wires the buttons' commands and hears the runner's ends.
#include <QString>
#include <functional>

#include "common/reportframe.h"

class QGridLayout;
class QObject;
class QProgressBar;
class QPushButton;
class QRect;
class QWidget;

namespace reports::monthlyform {

class RunControls {
public:
    // What the runner is doing.
    enum class Work { None, Report, Drill };

    // The runner works for `screen`.
    explicit RunControls(QWidget* screen);

    // The progress bar and the run, sheet, exit and cancel buttons on `bar`.
    void build(QWidget* bar, const QString& runText, const QString& sheetText);

    bool isRunning() const;
    // Runs `work` off the screen's thread with progress shown; nothing while a run is going.
    void start(ReportRunner::Work work, Work kind);
    // A run over: the wait cursor, the progress and the cancel button gone; the work it was.
    Work ended();
    ReportRunner* runner() const { return m_runner; }

    // The buttons' commands: run, exit and the month sheet panel.
    void wire(QObject* context, std::function<void()> run, std::function<void()> exit, std::function<void()> sheet);
    void setRunEnabled(bool on);
    // On a grid bar: the progress over row 0's six columns, ten pixels high; the cancel,
    // run, sheet and exit buttons in columns 2 to 5 of row 1.
    void placeProgressInGrid(QGridLayout* bar);
    void placeButtonsInGrid(QGridLayout* bar);
    // On a bar laid out by hand: each part at its rectangle.
    void setGeometries(const QRect& progress, const QRect& run, const QRect& sheet, const QRect& cancel, const QRect& exit);

private:
    QProgressBar* m_progress = nullptr;        // ProgressBar1: busy while a run or a drill-down is going
    QPushButton* m_runButton = nullptr;        // Command1: run, captioned by the edition ("统计", "统计确定")
    QPushButton* m_monthSheetButton = nullptr; // Command13: open the month sheet panel, captioned by the edition ("输出", "输出Excel")
    QPushButton* m_exitButton = nullptr;       // Command4: close: "退出"
    QPushButton* cancelButton = nullptr;       // CommandCancel: stops the run going, "取消统计", shown only while one is

    ReportRunner* m_runner = nullptr;
    Work m_work = Work::None;
};

} // namespace reports::monthlyform
