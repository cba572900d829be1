#pragma once
// A small HTTP service on 127.0.0.1 for the front desk's outside services: it keeps
// every request body it is sent and answers each with the reply set beforehand, or
// not at all (a service that hangs).
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>

class LocalService {
public:
    QList<QByteArray> bodies;           // request bodies, in order
    QByteArray reply;                   // the next reply's body (UTF-8 text)
    bool answer = true;                 // false: read the request and never answer
    std::function<void()> whileWaiting; // run when a request has arrived, before answering

    bool listen()
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = m_server.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { onData(s); });
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
        return m_server.listen(QHostAddress::LocalHost);
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/service").arg(m_server.serverPort()); }
    QString lastBody() const { return bodies.isEmpty() ? QString() : QString::fromUtf8(bodies.last()); }

private:
    QTcpServer m_server;
    QHash<QTcpSocket*, QByteArray> m_buffers;

    void onData(QTcpSocket* s)
    {
        QByteArray& buf = m_buffers[s];
        buf += s->readAll();
        const qsizetype end = buf.indexOf("\r\n\r\n");
        if (end < 0) return;
        qsizetype length = 0;
        for (const QByteArray& line : buf.left(end).split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().toLower() == "content-length") length = line.mid(colon + 1).trimmed().toLongLong();
        }
        if (buf.size() - end - 4 < length) return;
        bodies << buf.mid(end + 4, length);
        m_buffers.remove(s);
        if (whileWaiting) whileWaiting();
        if (!answer) return;
        s->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " + QByteArray::number(reply.size()) +
                 "\r\nConnection: close\r\n\r\n" + reply);
        s->flush();
        s->disconnectFromHost();
    }
};
