/*
 * Posts a form and waits for the answer in a nested event loop, so the call looks synchronous
 * while other handlers keep running. Since such a handler may call in again, a shared set of
 * waiting callers refuses a second request from the same one. The address is checked before
 * anything is sent. After the loop the causes of failure are tested in a fixed order, and what
 * remains is decoded as the mode asks.
 */
#include "common/http.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSet>
#include <QStringDecoder>
#include <QTimer>
#include <QUrl>

#include "common/messages.h"
#include "common/settings.h"
#include "common/textcodec.h"

namespace {

// Callers with a request outstanding (a null caller counts as one caller).
QSet<const QObject*>& busyCallers()
{
    static QSet<const QObject*> set;
    return set;
}

// Holds the caller in the busy set for as long as it lives, so each way out of HttpPost releases
// it. It is not copyable, since a copy's destructor would release the caller early.
struct BusyMark {
    const QObject* key;
    explicit BusyMark(const QObject* k) : key(k) { busyCallers().insert(k); }
    ~BusyMark() { busyCallers().remove(key); }
    BusyMark(const BusyMark&) = delete;
    BusyMark& operator=(const BusyMark&) = delete;
};

QVariant failed(const QString& description)
{
    Messages::show(description, Messages::appTitle(), MsgIcon::None, MsgButtons::Ok);
    return QString();
}

QString decodeReplyText(const QByteArray& body)
{
    const auto encoding = QStringConverter::encodingForData(body).value_or(QStringConverter::Utf8);
    QStringDecoder dec(encoding);
    return dec(body);
}

} // namespace

int httpPostTimeoutMs()
{
    bool ok = false;
    const int seconds = AppSettings::value(QStringLiteral("Installation/HttpTimeoutSeconds")).toInt(&ok);
    // A missing, non-numeric, zero or negative setting gives 30 seconds; a setting of 45 gives
    // 45000.
    return (ok && seconds > 0 ? seconds : 30) * 1000;
}

QVariant HttpPost(const QString& url, const QString& body, int mode, QObject* caller, int timeoutMs, HttpScheme allowed)
{
    // This must come before the mark is made: the set holds a caller once, so a second mark would
    // free the first request's entry when it ended.
    if (busyCallers().contains(caller)) return failed(QStringLiteral("上一个请求还在等待服务器回复，请稍候再试。"));

    const QUrl target(url.trimmed(), QUrl::StrictMode);
    const QString scheme = target.scheme().toLower();
    if (!target.isValid() || target.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return failed(QStringLiteral("服务地址无效：%1").arg(url));
    if (allowed == HttpScheme::HttpsOnly && scheme == QLatin1String("http"))
        return failed(QStringLiteral("服务地址必须以 https:// 开头（加密连接）：%1").arg(url));

    // Only a negative value asks for the setting; 0 stays 0 and runs out as soon as the loop
    // turns.
    if (timeoutMs < 0) timeoutMs = httpPostTimeoutMs();
    // The mark lasts until the function has returned, so the caller still counts as busy while a
    // failure message below is open.
    BusyMark mark(caller);

    const QByteArray payload = body.toUtf8();
    QNetworkRequest request(target);
    request.setRawHeader("CONTENT-TYPE", "application/x-www-form-urlencoded");
    request.setHeader(QNetworkRequest::ContentLengthHeader, payload.size());
    // A redirect comes back as the reply: the form is never posted again elsewhere.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

    // The reply is a child of this local manager and is deleted with it on return.
    QNetworkAccessManager manager;
    QNetworkReply* reply = manager.post(request, payload);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool timedOut = false;
    bool tooLong = false;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64 total) {
        // The total is -1 while the length is unknown, so then only the received bytes count. The
        // flag keeps abort from being called twice.
        if (tooLong || (received <= kHttpReplyLimit && total <= kHttpReplyLimit)) return;
        tooLong = true;
        reply->abort();
    });
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    timer.start(timeoutMs);
    // A reply that has already finished will not signal again, so entering the loop then would
    // leave nothing to end it.
    if (!reply->isFinished()) loop.exec();
    timer.stop();

    // Both flags are tested before the reply's own state: an aborted reply may already carry an
    // HTTP status and would pass for an answer with half a body.
    if (tooLong) return failed(QStringLiteral("服务器的回复超过 %1 字节，没有读取：%2").arg(kHttpReplyLimit).arg(url));
    if (timedOut) return failed(QStringLiteral("服务器在 %1 秒内没有回复：%2").arg(timeoutMs / 1000.0, 0, 'g', 3).arg(url));
    // An HTTP status means the service answered: its body is the reply, also for errors.
    const bool answered = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    if (!answered && reply->error() != QNetworkReply::NoError) return failed(QStringLiteral("请求服务失败：%1").arg(reply->errorString()));

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 300 && status < 400)
        return failed(
            QStringLiteral("服务器要求转到其他地址（%1），请求没有转去：%2").arg(QString::fromUtf8(reply->rawHeader("Location")), url));
    const QByteArray replyBody = reply->readAll();
    switch (mode) {
    case HttpReplyText: return decodeReplyText(replyBody);
    case HttpReplyBytes: return replyBody;
    case HttpReplyMultibyte: try { return DecodeMultibyte(replyBody);
        } catch (const DecodeError& e) {
            return failed(e.text());
        }
    default: return QString();
    }
}
