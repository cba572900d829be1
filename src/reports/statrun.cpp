/*
 * Runs a statistics computation through a ReportRunner and shows its progress with a cancel
 * button. The caller calls showProgress and then start; the outcome comes back through completed,
 * or through stopped after a failure or a cancel. The result travels in a shared StatRunResult,
 * not in the runner's rows.
 */
#include "reports/statrun.h"

#include <QProgressBar>
#include <QPushButton>
#include <algorithm>

#include "common/messages.h"
#include "common/reportframe.h"
#include "reports/statchartview.h"

StatRunStrip::StatRunStrip(QWidget* surface, QObject* parent) : QObject(parent)
{
    m_progress = new QProgressBar(surface);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setGeometry(statTwipsRect(30, 6690, 8400, 225));
    m_progress->setTextVisible(false);
    m_progress->hide();
    m_cancelRun = new QPushButton(QStringLiteral("取消"), surface);
    m_cancelRun->setObjectName(QStringLiteral("CancelRun"));
    m_cancelRun->setGeometry(statTwipsRect(8490, 6645, 945, 315));
    m_cancelRun->hide();

    m_runner = new ReportRunner(this);
    connect(m_cancelRun, &QPushButton::clicked, m_runner, &ReportRunner::cancel);
    connect(m_runner, &ReportRunner::progress, this, [this](const QString& text) {
        // Each progress text counts as one step whatever it says, and the bar stays full if more
        // texts come than steps were set.
        m_progress->setValue(std::min(m_progress->maximum(), m_progress->value() + 1));
        if (progressed) progressed(text);
    });
    connect(m_runner, &ReportRunner::finished, this, [this](const report::Rows&, qint64) {
        if (!m_pending) return;
        hideProgress();
        if (completed) completed(*m_pending);
    });
    connect(m_runner, &ReportRunner::failed, this, [this](const QString& message) {
        // The caller's controls are restored by stopped before the message is shown.
        stop();
        Messages::error(message);
    });
    connect(m_runner, &ReportRunner::cancelled, this, [this] { stop(); });
}

void StatRunStrip::showProgress(int steps)
{
    m_progress->setRange(0, steps);
    m_progress->setValue(0);
    m_progress->show();
    m_cancelRun->show();
}

bool StatRunStrip::start(StatCompute work)
{
    auto pending = std::make_shared<StatRunResult>();
    m_pending = pending;
    // The work keeps its own reference to the result, so the object it writes to lives as long as
    // the work does.
    return m_runner->start([work, pending](Db& db, report::RunControl& run) {
        *pending = work(db, run);
        // The runner expects rows; these are empty, and the finished handler ignores them.
        return report::Rows{};
    });
}

bool StatRunStrip::isRunning() const
{
    return m_runner->isRunning();
}

void StatRunStrip::hideProgress()
{
    m_progress->hide();
    m_cancelRun->hide();
}

void StatRunStrip::stop()
{
    hideProgress();
    if (stopped) stopped();
}
