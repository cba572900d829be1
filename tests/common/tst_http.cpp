/*
 * Posts to a small server in the same process and checks what HttpPost returns, what the server
 * was sent and which messages were raised. The server runs in the test's own thread, so it can
 * answer only because HttpPost lets events run while it waits. The path in the address selects the
 * reply, and the server notes a complete request before answering it, so a test can read the note
 * once HttpPost has returned. One server serves the whole suite and its request count keeps
 * growing, so the tests compare the count before and after a call.
 */
#include <QtTest/QtTest>

#include <QTcpServer>
#include <QTcpSocket>

#include "common/http.h"
#include "common/messages.h"
#include "common/textcodec.h"

namespace {

// A tiny HTTP server on 127.0.0.1 for one test suite. It answers by path and
// remembers the last request it was sent.
class LoopbackServer {
public:
    struct Request {
        QByteArray method, path, body;
        QMap<QByteArray, QByteArray> headers; // names in lower case
    };
    Request last;
    // Counts requests that arrived whole, including those to /slow that get no reply.
    int requests = 0;

    // No port is given, so the system picks a free one. url() reads that port back from the
    // server, so it gives a usable address only after this has succeeded.
    bool listen()
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = m_server.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { onData(s); });
                // A socket is a child of the server and would otherwise stay in memory until the
                // server goes.
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
        return m_server.listen(QHostAddress::LocalHost);
    }
    QString url(const char* path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(QLatin1String(path));
    }

private:
    QTcpServer m_server;
    QHash<QTcpSocket*, QByteArray> m_buffers;

    // One readyRead may bring only part of a request. The pieces are gathered per socket, and the
    // function returns early until the head and the whole body are there.
    void onData(QTcpSocket* s)
    {
        QByteArray& buf = m_buffers[s];
        buf += s->readAll();
        const qsizetype end = buf.indexOf("\r\n\r\n");
        if (end < 0) return;
        Request r;
        const QList<QByteArray> lines = buf.left(end).split('\n');
        // Splitting at the line feed leaves a carriage return on each line, which trimmed()
        // removes: "POST /echo HTTP/1.1" gives the method, the path and the version. value()
        // yields an empty item where a part is absent.
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        r.method = first.value(0);
        r.path = first.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            // Only the first colon divides name from value, so "Host: a:80" keeps its port. A
            // repeated header replaces the earlier value.
            if (colon > 0) r.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
        }
        // Without this header the text is empty and converts to 0, so the request counts as
        // complete at the blank line.
        const qsizetype length = r.headers.value("content-length").toLongLong();
        // The 4 is the length of the blank-line mark. With the body "a=1" and a head ending at
        // 200, the request is complete at 207 bytes.
        if (buf.size() - end - 4 < length) return; // body not complete yet
        r.body = buf.mid(end + 4, length);
        // buf refers into this hash and is invalid after the removal, so the body has to be taken
        // out first.
        m_buffers.remove(s);
        last = r;
        ++requests;
        if (r.path == "/slow") return; // never answers
        // No Content-Length is sent, so the header does not warn the client of the size. It has to
        // notice the excess while the bytes come in.
        if (r.path == "/huge") {
            // Longer than a reply may be, announced or not.
            s->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n" + QByteArray(kHttpReplyLimit + 65536, 'x'));
            s->flush();
            // The socket closes only after the bytes already written have gone out, so the reply
            // is not cut short.
            s->disconnectFromHost();
            return;
        }
        respond(s, r.path);
    }

    static void respond(QTcpSocket* s, const QByteArray& path)
    {
        QByteArray status = "200 OK";
        QByteArray type = "text/plain; charset=utf-8";
        QByteArray body;
        if (path == "/text")
            body = QStringLiteral("<result>支付成功</result>").toUtf8();
        else if (path == "/bytes")
            body = QByteArray::fromHex("00ff0d0a80d6d0");
        else if (path == "/gbk") {
            // The type names no charset here, so the header does not tell how to read these bytes;
            // the caller's mode 3 does.
            body = encodeAnsiText(QStringLiteral("开票成功"));
            type = "text/plain";
        } else if (path == "/gbk-broken")
            body = QByteArray::fromHex("41d6");
        else if (path == "/utf16") {
            // The header still announces utf-8 for this body. The "utf-16 with mark" row therefore
            // requires the byte order mark to win over the announced charset.
            QStringEncoder enc(QStringConverter::Utf16LE, QStringEncoder::Flag::WriteBom);
            body = enc(QStringLiteral("订单号"));
        } else if (path == "/error") {
            status = "500 Internal Server Error";
            body = "服务器内部错误";
        } else if (path == "/echo")
            body = "echo";
        else if (path == "/moved") {
            // A redirect keeping the method: the form would be posted again to /echo.
            s->write("HTTP/1.1 307 Temporary Redirect\r\nLocation: /echo\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            s->flush();
            s->disconnectFromHost();
            return;
        } else {
            status = "404 Not Found";
            body = "not here";
        }
        // The length is that of the encoded bytes, not of the characters. Closing after each reply
        // fits onData(), which handles one request and then drops the socket's buffer.
        s->write("HTTP/1.1 " + status + "\r\nContent-Type: " + type + "\r\nContent-Length: " + QByteArray::number(body.size()) +
                 "\r\nConnection: close\r\n\r\n" + body);
        s->flush();
        s->disconnectFromHost();
    }
};

const HttpScheme kPlain = HttpScheme::PlainAllowed; // the loopback server speaks plain http

} // namespace

// Posting to a service on the loopback address and reading its reply.
class TestHttp : public QObject {
    Q_OBJECT
    LoopbackServer m_server;

private slots:
    void initTestCase() { QVERIFY(m_server.listen()); }

    void replyModes_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<int>("mode");
        // A QVariant column lets a row fix the type of the result as well as its value: text for
        // modes 1 and 3, raw bytes for mode 2.
        QTest::addColumn<QVariant>("result");
        QTest::newRow("text") << QByteArray("/text") << 1 << QVariant(QStringLiteral("<result>支付成功</result>"));
        QTest::newRow("bytes") << QByteArray("/bytes") << 2 << QVariant(QByteArray::fromHex("00ff0d0a80d6d0"));
        QTest::newRow("gbk") << QByteArray("/gbk") << 3 << QVariant(QStringLiteral("开票成功"));
        QTest::newRow("utf-16 with mark") << QByteArray("/utf16") << 1 << QVariant(QStringLiteral("订单号"));
        // The body of an error reply is the service's answer like any other.
        QTest::newRow("status 500") << QByteArray("/error") << 1 << QVariant(QStringLiteral("服务器内部错误"));
        // A mode outside 1 to 3 still posts the request, but the reply is dropped and an empty
        // string comes back without a message.
        QTest::newRow("mode 0") << QByteArray("/text") << 0 << QVariant(QString());
        QTest::newRow("mode 4") << QByteArray("/text") << 4 << QVariant(QString());
    }
    void replyModes()
    {
        QFETCH(QByteArray, path);
        QFETCH(int, mode);
        QFETCH(QVariant, result);
        MessageRecorder rec;
        const int before = m_server.requests;
        const QVariant v = HttpPost(m_server.url(path.constData()), QStringLiteral("a=1"), mode, this, 5000, kPlain);
        // An invalid QVariant would not do for modes 0 and 4: the type has to be QString even when
        // there is nothing in it.
        QCOMPARE(v.typeId(), result.typeId());
        QCOMPARE(v, result);
        QCOMPARE(m_server.requests, before + 1); // sent and answered in every mode
        QVERIFY(rec.messages.isEmpty());
    }

    void requestIsFormPostInUtf8()
    {
        MessageRecorder rec;
        // The plus sign, the "%20" and the angle brackets would all change if the body were
        // encoded as a form on the way. The caller has to escape what needs escaping.
        const QString body = QStringLiteral("nextContent=<xml><名称>商场</名称></xml>&x=a+b%20");
        QCOMPARE(HttpPost(m_server.url("/echo"), body, 1, this, 5000, kPlain).toString(), QStringLiteral("echo"));
        const LoopbackServer::Request& r = m_server.last;
        QCOMPARE(r.method, QByteArray("POST"));
        QCOMPARE(r.path, QByteArray("/echo"));
        QCOMPARE(r.headers.value("content-type"), QByteArray("application/x-www-form-urlencoded"));
        // Bytes sent, not characters; and nothing escaped on the way.
        QCOMPARE(r.headers.value("content-length").toLongLong(), qint64(body.toUtf8().size()));
        // Guards the test itself: the text has 43 characters but 55 bytes, as six of them take
        // three bytes each. With plain ASCII the length check could not tell the two counts apart.
        QVERIFY(body.toUtf8().size() > body.size());
        QCOMPARE(r.body, body.toUtf8());
    }

    void failuresGiveEmptyTextAfterAMessage_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<int>("mode");
        // An empty value means that the wording is left open; the message must then only have some
        // text.
        QTest::addColumn<QString>("expect");
        // A port that was just free: nothing listens there.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        const quint16 closedPort = probe.serverPort();
        probe.close();
        QTest::newRow("refused") << QStringLiteral("http://127.0.0.1:%1/text").arg(closedPort) << 1 << QString();
        QTest::newRow("malformed url") << QStringLiteral("http//127.0.0.1 x") << 1 << QStringLiteral("服务地址无效");
        // This row asks for mode 2 on purpose: a failure gives an empty QString even where success
        // would give a QByteArray.
        QTest::newRow("not http") << QStringLiteral("file:///etc/passwd") << 2 << QStringLiteral("服务地址无效");
        // The body ends on a lead byte with no second byte. The whole reply is refused, and the
        // readable first letter is not returned either.
        QTest::newRow("lone lead byte") << m_server.url("/gbk-broken") << 3 << QString();
    }
    void failuresGiveEmptyTextAfterAMessage()
    {
        QFETCH(QString, url);
        QFETCH(int, mode);
        QFETCH(QString, expect);
        MessageRecorder rec;
        const QVariant v = HttpPost(url, QStringLiteral("a=1"), mode, this, 5000, kPlain);
        QCOMPARE(v.typeId(), int(QMetaType::QString));
        QVERIFY(v.toString().isEmpty());
        QCOMPARE(rec.messages.size(), 1);
        QCOMPARE(rec.messages[0].title, Messages::appTitle());
        QCOMPARE(rec.messages[0].buttons, MsgButtons::Ok);
        QVERIFY(!rec.messages[0].text.isEmpty());
        if (!expect.isEmpty()) QVERIFY2(rec.messages[0].text.contains(expect), qPrintable(rec.messages[0].text));
    }

    // Plain http only where allowed; a redirect is not followed and a body over the
    // limit is not taken: each is a message and no reply, and nothing is posted again.
    void guardedPosts_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<bool>("plainAllowed");
        QTest::addColumn<int>("requests"); // what the server is sent
        QTest::addColumn<QString>("expect");
        QTest::newRow("http refused") << QByteArray("/echo") << false << 0 << QStringLiteral("https://");
        // /echo is on the same server, so following the redirect would make the count 2.
        QTest::newRow("307 not followed") << QByteArray("/moved") << true << 1 << QStringLiteral("/echo");
        QTest::newRow("body over the limit") << QByteArray("/huge") << true << 1 << QStringLiteral("超过");
    }
    void guardedPosts()
    {
        QFETCH(QByteArray, path);
        QFETCH(bool, plainAllowed);
        QFETCH(int, requests);
        QFETCH(QString, expect);
        MessageRecorder rec;
        const int before = m_server.requests;
        const QVariant v = HttpPost(m_server.url(path.constData()), QStringLiteral("a=1"), 1, this, 5000,
                                    plainAllowed ? HttpScheme::PlainAllowed : HttpScheme::HttpsOnly);
        QVERIFY2(v.toString().isEmpty(), qPrintable(v.toString()));
        QCOMPARE(m_server.requests - before, requests);
        QCOMPARE(rec.messages.size(), 1);
        QVERIFY2(rec.messages[0].text.contains(expect), qPrintable(rec.messages[0].text));
    }

    void noAnswerTimesOut()
    {
        MessageRecorder rec;
        QElapsedTimer t;
        t.start();
        const QVariant v = HttpPost(m_server.url("/slow"), QStringLiteral("a=1"), 1, this, 300, kPlain);
        QVERIFY(v.toString().isEmpty());
        // The bound is far above the 300 ms limit to allow for a slow machine, yet below the 5000
        // ms used elsewhere, so it shows that the limit passed in is the one obeyed.
        QVERIFY(t.elapsed() < 4000);
        QCOMPARE(rec.messages.size(), 1);
        QVERIFY(rec.messages[0].text.contains(QStringLiteral("没有回复")));
        // The caller is free again afterwards.
        QCOMPARE(HttpPost(m_server.url("/text"), QString(), 1, this, 5000, kPlain).toString(), QStringLiteral("<result>支付成功</result>"));
    }

    // Events keep flowing while a request waits; a second request of the same
    // screen is refused, another screen's request goes through.
    void waitKeepsEventsFlowingAndBlocksSameCaller()
    {
        MessageRecorder rec;
        // Serves only as a second caller; HttpPost tells callers apart by this object.
        QObject otherScreen;
        bool ticked = false;
        QVariant sameCaller, otherCaller;
        // Fires inside the wait of the /slow request below, which starts at once and lasts 1500
        // ms. The lambda writes to locals by reference, which is sound because that call has not
        // returned yet.
        QTimer::singleShot(50, this, [&] {
            ticked = true;
            sameCaller = HttpPost(m_server.url("/text"), QString(), 1, this, 5000, kPlain);
            otherCaller = HttpPost(m_server.url("/gbk"), QString(), 3, &otherScreen, 5000, kPlain);
        });
        const QVariant v = HttpPost(m_server.url("/slow"), QString(), 1, this, 1500, kPlain);
        QVERIFY(ticked);
        QVERIFY(v.toString().isEmpty()); // the slow one timed out on its own
        QVERIFY(sameCaller.toString().isEmpty());
        QCOMPARE(otherCaller.toString(), QStringLiteral("开票成功"));
        // The refusal of the second request comes first, at about 50 ms; the time-out of the slow
        // one follows. The other caller's request adds no message.
        QCOMPARE(rec.messages.size(), 2);
        QVERIFY(rec.messages[0].text.contains(QStringLiteral("上一个请求")));
    }
};

QTEST_MAIN(TestHttp)
#include "tst_http.moc"
