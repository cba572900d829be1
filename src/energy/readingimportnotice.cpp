/*
 * Reads a workbook on a worker thread while a local event loop keeps the window painting and the
 * cancel button live. A SheetReadControl links the two sides, bringing the progress here and
 * taking the cancel request to the read. m_control points to it only during the read, and running,
 * holdClose and the cancel button go by that pointer. finish must follow readAside, since a held
 * close is carried out there.
 */
#include "energy/readingimportnotice.h"

#include <QDir>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include "common/controls.h"
#include "common/messages.h"
#include "common/spreadsheet.h"
#include "common/text.h"
#include "common/windowhost.h"

using namespace energy;

ReadingImportNotice::ReadingImportNotice(QWidget* screen) : QWidget(screen)
{
    setObjectName(S("Picture2"));
    // A QWidget subclass needs this attribute to paint a style sheet background. The selector
    // matches the object name, so the children keep their own look.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(S("#Picture2 { background: #fffbe6; border: 1px solid #c0a000; }"));
    auto* busy = new QVBoxLayout(this);
    busy->setContentsMargins(12, 12, 12, 12);
    auto* text = new QLabel(S("正在导入数据，请稍等......"), this);
    text->setAlignment(Qt::AlignCenter);
    busy->addWidget(text);
    progress = new QProgressBar(this);
    progress->setObjectName(S("ProgressBar1"));
    progress->setRange(0, 1000);
    progress->setTextVisible(false);
    busy->addWidget(progress);
    cancelButton = namedButton(this, S("取消"), S("Command9"));
    busy->addWidget(cancelButton, 0, Qt::AlignCenter);
    hide();
    connect(cancelButton, &QPushButton::clicked, this, [this] {
        if (m_control) m_control->cancel.store(true);
    });
}

SheetImport ReadingImportNotice::readAside(const QString& path, const QString& month, const QList<QWidget*>& lock)
{
    QWidget* screen = parentWidget();
    progress->setValue(0);
    cancelButton->setEnabled(true);
    adjustSize();
    move((screen->width() - width()) / 2, (screen->height() - height()) / 2);
    raise();
    show();
    // The screen takes no other input meanwhile; the notice's cancel stays live.
    QList<QWidget*> locked;
    for (QWidget* w : lock)
        if (w != this && w->isEnabled()) {
            // Only controls enabled now are remembered, so one that was disabled before stays
            // disabled afterwards. Locking a parent disables its children, which are then passed
            // over later in the list.
            w->setEnabled(false);
            locked << w;
        }
    // The worker holds a reference to this local, so the function must not return before the read
    // is over; result() at the end waits for it too.
    SheetReadControl control;
    m_control = &control;
    QFutureWatcher<SheetImport> watcher;
    QEventLoop loop;
    // Connected before setFuture, so that the end of a very short read cannot be missed.
    connect(&watcher, &QFutureWatcher<SheetImport>::finished, &loop, &QEventLoop::quit);
    QTimer tick;
    connect(&tick, &QTimer::timeout, this, [&] { progress->setValue(control.permille.load()); });
    tick.start(100);
    watcher.setFuture(QtConcurrent::run([path, month, &control] { return readReadingsWorkbook(path, month, &control); }));
    if (!watcher.isFinished()) loop.exec();
    tick.stop();
    m_control = nullptr;
    for (QWidget* w : locked) w->setEnabled(true);
    hide();
    return watcher.result();
}

void ReadingImportNotice::finish(const QString& message, const QStringList& skipped, const QStringList& taken)
{
    m_report = taken + skipped;
    QString text = message;
    if (!skipped.isEmpty()) {
        // The message shows the first rows skipped; the whole list is kept as a file.
        constexpr int kShown = 20;
        // With 25 skipped rows, 20 are shown, followed by a line giving the total of 25.
        text += S("\r\n") + skipped.mid(0, kShown).join(S("\r\n"));
        if (skipped.size() > kShown) text += S("\r\n……（共%1行）").arg(skipped.size());
    }
    if (!m_report.isEmpty()) {
        QString error;
        // The file holds the message, the rows taken, then those skipped. An empty path means it
        // was not kept, and the error is shown instead.
        const QString kept = keepImportRecord(S("抄表数导入"), QStringList{message} + m_report, &error);
        text += kept.isEmpty() ? S("\r\n") + error : S("\r\n全部清单已保存在：") + QDir::toNativeSeparators(kept);
    }
    Messages::tell(text);
    // Closing comes last because the notice is a child of the screen and may go with it.
    if (m_closeAfter) {
        m_closeAfter = false;
        closeScreen(parentWidget());
    }
}

// On true the caller must hold back its close; finish closes the screen later.
bool ReadingImportNotice::holdClose()
{
    if (!m_control) return false;
    m_control->cancel.store(true);
    m_closeAfter = true;
    return true;
}
