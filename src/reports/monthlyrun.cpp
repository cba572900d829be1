/*
 * Holds the progress bar and buttons of a report screen and switches them between idle and
 * running. build creates the widgets and must come before wiring, placing or starting. A
 * successful start is to be paired with one call of ended, which undoes the visible changes and
 * tells the caller what kind of work it was.
 */
#include "reports/monthlyrun.h"

#include <QApplication>
#include <QGridLayout>
#include <QProgressBar>
#include <QPushButton>

#include "common/controls.h"
#include "common/text.h"

namespace reports::monthlyform {

RunControls::RunControls(QWidget* screen) : m_runner(new ReportRunner(screen))
{
}

void RunControls::build(QWidget* bar, const QString& runText, const QString& sheetText)
{
    m_progress = new QProgressBar(bar);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setTextVisible(false);
    // A range of 0 to 1 at value 0 shows an empty, idle bar.
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_runButton = namedButton(bar, runText, QStringLiteral("Command1"));
    m_monthSheetButton = namedButton(bar, sheetText, QStringLiteral("Command13"));
    m_exitButton = namedButton(bar, S("退出"), QStringLiteral("Command4"));
    cancelButton = namedButton(bar, S("取消统计"), QStringLiteral("CommandCancel"));
    cancelButton->hide();
    QObject::connect(cancelButton, &QPushButton::clicked, m_runner, &ReportRunner::cancel);
}

// The connections end when context is destroyed. The callbacks must not be empty, as calling an
// empty std::function throws.
void RunControls::wire(QObject* context, std::function<void()> run, std::function<void()> exit, std::function<void()> sheet)
{
    QObject::connect(m_runButton, &QPushButton::clicked, context, [run = std::move(run)] { run(); });
    QObject::connect(m_exitButton, &QPushButton::clicked, context, [exit = std::move(exit)] { exit(); });
    QObject::connect(m_monthSheetButton, &QPushButton::clicked, context, [sheet = std::move(sheet)] { sheet(); });
}

void RunControls::setRunEnabled(bool on)
{
    m_runButton->setEnabled(on);
}

void RunControls::placeProgressInGrid(QGridLayout* bar)
{
    m_progress->setFixedHeight(10);
    bar->addWidget(m_progress, 0, 0, 1, 6);
}

void RunControls::placeButtonsInGrid(QGridLayout* bar)
{
    bar->addWidget(cancelButton, 1, 2);
    bar->addWidget(m_runButton, 1, 3);
    bar->addWidget(m_monthSheetButton, 1, 4);
    bar->addWidget(m_exitButton, 1, 5);
}

void RunControls::setGeometries(const QRect& progress, const QRect& run, const QRect& sheet, const QRect& cancel, const QRect& exit)
{
    m_progress->setGeometry(progress);
    m_runButton->setGeometry(run);
    m_monthSheetButton->setGeometry(sheet);
    cancelButton->setGeometry(cancel);
    m_exitButton->setGeometry(exit);
}

bool RunControls::isRunning() const
{
    return m_runner->isRunning();
}

void RunControls::start(ReportRunner::Work work, Work kind)
{
    // If the runner refuses, nothing has been changed yet, so there is no cursor to restore.
    if (!m_runner->start(std::move(work)))
        return;
    m_work = kind;
    // Override cursors form a stack; this push is popped in ended.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Equal limits of 0 make Qt show a moving busy indicator.
    m_progress->setRange(0, 0);
    cancelButton->show();
}

RunControls::Work RunControls::ended()
{
    // Saved before the reset so the caller still learns which work ended.
    const Work work = m_work;
    m_work = Work::None;
    QApplication::restoreOverrideCursor();
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    cancelButton->hide();
    return work;
}

} // namespace reports::monthlyform
