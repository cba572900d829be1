/*
 * Polls a folder by timer until a new result file has settled or the time is up. start notes the
 * files already there, and each tick runs look, which passes over them. The timer is stopped
 * before either signal is emitted, so a slot may start the next wait at once.
 */
#include "invoicing/resultwait.h"

#include <QElapsedTimer>
#include <QFileInfo>

#include "invoicing/invoicefiles.h"

namespace invoicing {

namespace {

ResultWait::Clock& clockHook()
{
    static ResultWait::Clock c;
    return c;
}

} // namespace

void ResultWait::setClock(Clock clock)
{
    clockHook() = std::move(clock);
}

qint64 ResultWait::now()
{
    if (clockHook()) return clockHook()();
    // Counts from the first call, so only differences between two readings mean anything.
    static QElapsedTimer steady = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return steady.elapsed();
}

ResultWait::ResultWait(QObject* parent) : QObject(parent)
{
    connect(&m_timer, &QTimer::timeout, this, [this] { look(); });
}

void ResultWait::start(const QString& folder, qint64 limitMs, int intervalMs)
{
    m_folder = folder;
    m_limit = limitMs;
    m_started = now();
    m_seen.clear();
    // No file has this size, so even a finished file needs two looks before it is reported.
    m_seenSize = -1;
    m_there.clear();
    for (QString path = findResultFile(folder); !path.isEmpty(); path = findResultFile(folder, m_there)) m_there << path;
    m_timer.start(intervalMs);
}

void ResultWait::stop()
{
    m_timer.stop();
}

void ResultWait::look()
{
    const QString path = findResultFile(m_folder, m_there);
    if (!path.isEmpty()) {
        const qint64 size = QFileInfo(path).size();
        if (path == m_seen && size == m_seenSize) {
            stop();
            emit found(path);
            return;
        }
        m_seen = path;
        m_seenSize = size;
    }
    // Also reached while a file is there but still growing, so such a file cannot stretch the wait
    // past the limit.
    if (now() - m_started >= m_limit) {
        stop();
        emit timedOut();
    }
}

} // namespace invoicing
