#pragma once
// Other users at once: copies of the saver program (tests/saver) working on the
// suite's database while the test looks on. Bounded: every wait has a time-out.
#include <QList>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <vector>

// Several copies, each with its own command, started together.
class SaverRun {
public:
    // Starts one copy per command and waits until each has opened the database.
    explicit SaverRun(const QList<QStringList>& commands);
    ~SaverRun();
    // Lets every copy begin its saves at the same moment and waits until all have
    // ended; false when one did not end in time or ended badly.
    bool go(int timeoutMs = 60000);
    // Lets every copy begin and kills each (as a cashier's program dies) the moment it
    // prints `line`; false when a copy ended or ran out of time before printing it.
    bool goAndKillAt(const QByteArray& line, int timeoutMs = 60000);
    // The lines a copy printed for its saves ("ok …", "refused …", "error …").
    QStringList lines(int copy) const { return m_lines.value(copy); }
    QStringList allLines() const;
    // Lines of every copy that start with the word ("ok", "refused", "error").
    QStringList linesStarting(const QString& word) const;
    QString diagnostics() const { return m_diagnostics; }

private:
    QTemporaryDir m_dir;
    std::vector<std::unique_ptr<QProcess>> m_copies;
    QList<QStringList> m_lines;
    QString m_diagnostics;
};

// One copy that holds a write transaction on request, as another user's long save.
class SaverHolder {
public:
    SaverHolder();
    ~SaverHolder();
    // Takes the write transaction and returns once it is held; it ends by itself
    // after `ms` milliseconds.
    bool hold(int ms);
    // Waits until the held transaction has ended.
    bool waitReleased(int timeoutMs = 10000);

private:
    bool waitFor(const QByteArray& line, int timeoutMs);
    QProcess m_process;
};
