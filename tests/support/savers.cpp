/*
 * Drives copies of the saver program through their standard output and a start file. A SaverRun
 * starts its copies and waits for "ready" from them; creating the file then lets them go, and
 * their output is gathered per copy, either at their end or up to the line at which they are
 * killed. A SaverHolder drives a single copy by commands on its standard input instead. Both read
 * by whole lines, and reading consumes them.
 */
#include "savers.h"

#include <QDeadlineTimer>
#include <QFile>

namespace {

const QString kProgram = QStringLiteral(CORVANTA_TEST_SAVER);

// Reads whole lines until one equals `line`, within the time.
bool readUntil(QProcess& p, const QByteArray& line, int timeoutMs, QString* seen = nullptr)
{
    // One deadline covers the whole wait, however many lines arrive. Lines passed over are gone
    // from the process and survive only in `seen`.
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        while (p.canReadLine()) {
            const QByteArray l = p.readLine().trimmed();
            if (l == line) return true;
            if (seen) *seen += QString::fromUtf8(l) + QLatin1Char('\n');
        }
        // Checked after the buffered lines are used up, so the last words of an ended copy still
        // count.
        if (p.state() == QProcess::NotRunning) return false;
        p.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
    }
    return false;
}

} // namespace

SaverRun::SaverRun(const QList<QStringList>& commands)
{
    // Only the path is handed out here; the file must not exist until go() or goAndKillAt()
    // creates it.
    const QString goFile = m_dir.filePath(QStringLiteral("go"));
    for (const QStringList& c : commands) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::SeparateChannels);
        p->start(kProgram, QStringList{goFile} + c);
        m_copies.push_back(std::move(p));
    }
    for (auto& p : m_copies) {
        QString seen;
        // A failed start does not stop the constructor: the text left in m_diagnostics makes the
        // later go() return false.
        if (!readUntil(*p, "ready", 30000, &seen))
            m_diagnostics += QStringLiteral("a copy did not start: %1 %2\n").arg(seen, QString::fromUtf8(p->readAllStandardError()));
    }
}

SaverRun::~SaverRun()
{
    for (auto& p : m_copies) {
        if (p->state() != QProcess::NotRunning) {
            p->kill();
            p->waitForFinished(5000);
        }
    }
}

bool SaverRun::go(int timeoutMs)
{
    QFile go(m_dir.filePath(QStringLiteral("go")));
    if (!go.open(QIODevice::WriteOnly)) return false;
    go.close();
    // Shared by the copies: if the first takes 50 of 60 seconds, the rest have 10 left.
    QDeadlineTimer deadline(timeoutMs);
    bool ok = m_diagnostics.isEmpty();
    m_lines.clear();
    for (auto& p : m_copies) {
        if (!p->waitForFinished(int(qMax<qint64>(1, deadline.remainingTime())))) {
            m_diagnostics += QStringLiteral("a copy did not end in time\n");
            ok = false;
        } else if (p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0) {
            m_diagnostics += QStringLiteral("a copy ended badly: %1\n").arg(QString::fromUtf8(p->readAllStandardError()));
            ok = false;
        }
        QStringList lines;
        for (const QByteArray& l : p->readAllStandardOutput().split('\n'))
            if (!l.trimmed().isEmpty()) lines << QString::fromUtf8(l.trimmed());
        // Added for a failed copy too, so that index i stays the copy of command i.
        m_lines << lines;
    }
    return ok;
}

bool SaverRun::goAndKillAt(const QByteArray& line, int timeoutMs)
{
    QFile go(m_dir.filePath(QStringLiteral("go")));
    if (!go.open(QIODevice::WriteOnly)) return false;
    go.close();
    QDeadlineTimer deadline(timeoutMs);
    bool ok = m_diagnostics.isEmpty();
    m_lines.clear();
    for (auto& p : m_copies) {
        QString seen;
        if (!readUntil(*p, line, int(qMax<qint64>(1, deadline.remainingTime())), &seen)) {
            m_diagnostics += QStringLiteral("a copy did not say %1: %2 %3\n")
                                 .arg(QString::fromUtf8(line), seen, QString::fromUtf8(p->readAllStandardError()));
            ok = false;
        }
        // Killed whether or not the line came. Copies are handled in turn, so a later one runs on
        // until its turn.
        p->kill();
        p->waitForFinished(5000);
        // Holds the lines before `line`, not `line` itself.
        m_lines << seen.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    return ok;
}

QStringList SaverRun::allLines() const
{
    QStringList out;
    for (const QStringList& l : m_lines) out += l;
    return out;
}

QStringList SaverRun::linesStarting(const QString& word) const
{
    QStringList out;
    // Whole word only: "ok" matches "ok" and "ok 12", not "okay".
    for (const QString& l : allLines())
        if (l == word || l.startsWith(word + QLatin1Char(' '))) out << l;
    return out;
}

SaverHolder::SaverHolder()
{
    // "-" stands where a SaverRun copy gets its start file.
    m_process.start(kProgram, {QStringLiteral("-"), QStringLiteral("hold")});
    waitFor("ready", 30000);
}

SaverHolder::~SaverHolder()
{
    // End of input asks the copy to finish; it is killed if it has not done so in 5 seconds.
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool SaverHolder::waitFor(const QByteArray& line, int timeoutMs)
{
    return readUntil(m_process, line, timeoutMs);
}

bool SaverHolder::hold(int ms)
{
    m_process.write(QStringLiteral("hold %1\n").arg(ms).toUtf8());
    return waitFor("held", 10000);
}

bool SaverHolder::waitReleased(int timeoutMs)
{
    // Call after hold(), which has read the output up to "held".
    return waitFor("released", timeoutMs);
}
