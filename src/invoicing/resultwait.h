#pragma once
// The wait for the invoicing software's result: a timer looks into the write-back
// folder while the window stays painted, and reports once a ".TXT" file is there
// that was not there when the wait began (the folder keeps other programs' files)
// and its size has held still between two looks, or once the time limit has
// passed by a monotonic clock (a clock change or midnight plays no part).
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

namespace invoicing {

class ResultWait : public QObject {
    Q_OBJECT
public:
    // Milliseconds of a monotonic clock; tests set their own.
    using Clock = std::function<qint64()>;
    static void setClock(Clock clock); // empty: the steady clock
    static qint64 now();

    explicit ResultWait(QObject* parent = nullptr);
    // Starts looking into `folder` every `intervalMs`; `limitMs` after the start it gives up.
    void start(const QString& folder, qint64 limitMs = 90000, int intervalMs = 200);
    void stop();
    bool isWaiting() const { return m_timer.isActive(); }

signals:
    void found(const QString& path); // a result file whose size held still
    void timedOut();

private:
    void look();
    QTimer m_timer;
    QString m_folder;
    qint64 m_started = 0;
    qint64 m_limit = 0;
    QStringList m_there; // the ".TXT" files there at the start
    QString m_seen;
    qint64 m_seenSize = -1;
};

} // namespace invoicing
