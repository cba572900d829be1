#pragma once
// The monthly report window's run: "统计" starts a tab's report in the background, one
// at a time; the progress bar is busy and "取消" cancels while it goes. The rows reach
// the tab's grid; a failed run leaves the header and one empty row (the office tab's
// month pass shows its laid-out months) and is told under the operation's name. The
// window places the run button among its commands and the progress under them.
#include <QList>
#include <QObject>
#include <functional>
#include <optional>

#include "common/reportframe.h"

class Grid;
class QBoxLayout;
class QFont;
class QProgressBar;
class QPushButton;

namespace reports::monthwindow {

// The window's own error report: the normal pointer, then `procedure` + "出错", a line
// break, "错误为：" + the description, under "Quillmere".
void Err_Msg(const QString& procedure, const QString& description);

class Run : public QObject {
public:
    // `measureFont` is the window's font the grids' cells are measured in; `tell` is
    // given the run's progress and result texts.
    Run(QWidget* screen, const QFont& measureFont, std::function<void(const QString&)> tell);

    // cmd统计 in `column` of `frame`.
    void placeRunButton(QWidget* frame, QBoxLayout* column);
    // ProgressBar1 and cmdCancel in `row`.
    void placeProgress(QBoxLayout* row);

    // Starts `work` for `grid`; false when a run is going. `officeMonths`: the office
    // tab's months, laid out when its month pass fails.
    bool start(Grid* grid, const QString& operation, ReportRunner::Work work, const std::optional<QList<int>>& officeMonths);
    bool isRunning() const;
    void cancel();
    // `clicked` runs on a click of cmd统计.
    void whenRunClicked(std::function<void()> clicked);

private:
    QPushButton* m_runButton = nullptr;    // cmd统计: run the current tab: "统计(&T)"
    QProgressBar* m_progress = nullptr;    // ProgressBar1: busy while a run goes
    QPushButton* m_cancelButton = nullptr; // cmdCancel: cancels the run going: "取消"

    QWidget* m_screen = nullptr;
    const QFont& m_measureFont;
    std::function<void(const QString&)> m_tell;
    ReportRunner* m_runner = nullptr;
};

} // namespace reports::monthwindow
