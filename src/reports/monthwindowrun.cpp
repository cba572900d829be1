/*
 * Runs a report in the background through one ReportRunner and brings its result back to a grid,
 * the progress bar and the buttons. start connects handlers for this run alone, then starts the
 * runner; finished, failed or cancelled each pass through `done`, which drops those handlers and
 * resets the controls. The controls exist only after placeRunButton and placeProgress, which
 * therefore come before start and whenRunClicked.
 */
#include "reports/monthwindowrun.h"

#include <QBoxLayout>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProgressBar>
#include <QPushButton>
#include <memory>

#include "common/controls.h"
#include "common/grid.h"
#include "common/messages.h"
#include "reports/monthlyreport.h"
#include "reports/monthwindowtabs.h"

namespace reports::monthwindow {

void Err_Msg(const QString& procedure, const QString& description)
{
    // Takes one cursor off Qt's override stack; with none set it does nothing.
    QGuiApplication::restoreOverrideCursor();
    Messages::show(procedure + QStringLiteral("出错\n错误为：") + description, QStringLiteral("Quillmere"), MsgIcon::None, MsgButtons::Ok);
}

// The font is kept by reference: it must outlive this object, and a change to it counts from the
// next rows shown. The runner belongs to `screen`.
Run::Run(QWidget* screen, const QFont& measureFont, std::function<void(const QString&)> tell)
    : QObject(screen), m_screen(screen), m_measureFont(measureFont), m_tell(std::move(tell)), m_runner(new ReportRunner(screen))
{
    connect(m_runner, &ReportRunner::progress, this, [this](const QString& text) { m_tell(text); });
}

void Run::placeRunButton(QWidget* frame, QBoxLayout* column)
{
    m_runButton = namedButton(frame, QStringLiteral("统计(&T)"), QStringLiteral("cmd统计"));
    column->addWidget(m_runButton);
}

void Run::placeProgress(QBoxLayout* row)
{
    m_progress = new QProgressBar(m_screen);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_cancelButton = new QPushButton(QStringLiteral("取消"), m_screen);
    m_cancelButton->setObjectName(QStringLiteral("cmdCancel"));
    m_cancelButton->setEnabled(false);
    row->addWidget(m_progress, 1);
    row->addWidget(m_cancelButton);
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
}

bool Run::isRunning() const
{
    return m_runner->isRunning();
}

void Run::cancel()
{
    m_runner->cancel();
}

bool Run::start(Grid* grid, const QString& operation, ReportRunner::Work work, const std::optional<QList<int>>& officeMonths)
{
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    auto links = std::make_shared<QList<QMetaObject::Connection>>();
    const auto done = [this, links](const QString& text) {
        // The runner serves every run, so handlers left connected would fire again in the next one
        // and write into this run's grid.
        for (const QMetaObject::Connection& c : *links) disconnect(c);
        m_progress->setRange(0, 100);
        m_progress->setValue(100);
        m_cancelButton->setEnabled(false);
        m_runButton->setEnabled(true);
        m_tell(text);
    };
    const auto elapsed = [clock] {
        // The clock counts milliseconds from the top of start: 2350 gives "统计完成!耗时2.35秒".
        return QStringLiteral("统计完成!耗时") + QString::number(double(clock->elapsed()) / 1000.0) + QStringLiteral("秒");
    };
    *links << connect(m_runner, &ReportRunner::finished, this, [this, grid, done, elapsed](const report::Rows& rows, qint64) {
        showRows(grid, reports::monthly::texts(rows), m_measureFont);
        done(elapsed());
    });
    // A failed run leaves no figures of an earlier run that could be read as its own: the
    // header and one empty row; a failure in the office tab's month pass is told as it
    // stands, over the laid-out months.
    auto inMonthPass = std::make_shared<bool>(false);
    if (officeMonths)
        *links << connect(m_runner, &ReportRunner::progress, this,
                          [inMonthPass](const QString& text) { *inMonthPass = text == reports::monthly::classifyStepText(); });
    const QList<int> months = officeMonths.value_or(QList<int>());
    *links << connect(m_runner, &ReportRunner::failed, this,
                      [this, grid, operation, done, elapsed, inMonthPass, months, isOffice = officeMonths.has_value()](const QString& message) {
                          // Handlers and buttons are put back before a message is shown. The flag
                          // follows the latest progress text, so the laid-out months appear only
                          // if the run failed while that step was the last one reported.
                          done(elapsed());
                          if (isOffice && *inMonthPass) {
                              showRows(grid, reports::monthly::laidOutRows(months), m_measureFont);
                              Messages::error(message);
                              return;
                          }
                          resetGrid(grid);
                          Err_Msg(operation, message);
                      });
    *links << connect(m_runner, &ReportRunner::cancelled, this, [done] { done(ReportScreen::cancelledText()); });
    // The handlers are connected before the start so that no signal is missed. When the start is
    // refused, only this call's connections go; those of the run under way are in their own list
    // and stay.
    if (!m_runner->start(std::move(work))) {
        for (const QMetaObject::Connection& c : *links) disconnect(c);
        return false;
    }
    m_tell(QStringLiteral("正在统计..."));
    // An empty range makes the bar show a moving busy sign; `done` sets 0 to 100 again.
    m_progress->setRange(0, 0);
    m_cancelButton->setEnabled(true);
    m_runButton->setEnabled(false);
    return true;
}

void Run::whenRunClicked(std::function<void()> clicked)
{
    connectRequest(m_runButton, this, std::move(clicked));
}

} // namespace reports::monthwindow
