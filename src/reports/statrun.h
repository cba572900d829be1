#pragma once
// The run of a statistics window on a connection of its own: the progress bar and the
// cancel button shown while it goes, and the result it hands back when complete.
#include <QList>
#include <QObject>
#include <functional>
#include <memory>

class Db;
class QProgressBar;
class QPushButton;
class QWidget;
class ReportRunner;

namespace report {
class RunControl;
}

// One computed run: both series over the period (and what the window adds).
struct StatRunResult {
    QList<float> theoretical, actual;
    double letAreaAverage = 0; // the average-rent window's "平均已出租面积"
};
using StatCompute = std::function<StatRunResult(Db&, report::RunControl&)>;

class StatRunStrip : public QObject {
public:
    // Makes the progress bar and the cancel button on the window's surface, both hidden.
    StatRunStrip(QWidget* surface, QObject* parent);

    // Shows the progress, empty, over `steps` steps, with the cancel button.
    void showProgress(int steps);
    // Starts the work; false (and nothing starts) while a run is going.
    bool start(StatCompute work);
    bool isRunning() const;

    // Each progress text of the run.
    std::function<void(const QString& text)> progressed;
    // The complete run's result, once the progress is hidden.
    std::function<void(const StatRunResult& result)> completed;
    // A run cancelled or failed, once the progress is hidden (a failure's message follows).
    std::function<void()> stopped;

private:
    QProgressBar* m_progress = nullptr; // ProgressBar1: the run's progress, shown only while it goes
    QPushButton* m_cancelRun = nullptr; // CancelRun: stops the run going: "取消", shown with the progress

    void hideProgress();
    void stop();

    ReportRunner* m_runner = nullptr;
    std::shared_ptr<StatRunResult> m_pending;
};
