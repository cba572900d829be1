#pragma once
// Posting a form to an outside service (scan-to-pay, e-invoice) and waiting for
// its reply while the windows stay usable.
#include <QString>
#include <QVariant>

class QObject;

// What HttpPost hands back.
enum HttpReplyMode : int {
    HttpReplyText = 1,      // the body as text: UTF-8, or the Unicode form its byte-order mark names
    HttpReplyBytes = 2,     // the raw body (QByteArray)
    HttpReplyMultibyte = 3, // the body decoded by DecodeMultibyte (GBK)
};

// Which addresses a post may go to: the services that take money and buyers' data
// only over https; plain http only where the installation allows it (a test service).
enum class HttpScheme { HttpsOnly, PlainAllowed };

// The most bytes a reply body may have; a longer one is cut off and refused.
constexpr qint64 kHttpReplyLimit = 2 * 1024 * 1024;

// Sends one form-encoded POST (body sent as UTF-8, exactly as given: nothing is
// escaped) and waits for the reply in a local event loop, so that windows repaint
// and other handlers run meanwhile. The reply's body is returned whatever its
// HTTP status; any other mode than the three above gives the empty text after the
// request has been sent and answered.
//
// An empty text means that no reply was obtained: a malformed address, a plain http
// address where only https is allowed, a refused or broken connection, no answer
// within the time-out, a redirect (never followed: the form would go to wherever it
// names), a body longer than kHttpReplyLimit, an undecodable reply in mode 3, or a
// request from a caller whose previous request is still waiting; each is shown in a
// message box first. `caller` is the screen asking (requests
// of different screens may overlap); timeoutMs < 0 takes the setting
// "Installation/HttpTimeoutSeconds" (30 seconds when not set).
QVariant HttpPost(const QString& url, const QString& body, int mode, QObject* caller = nullptr, int timeoutMs = -1,
                  HttpScheme scheme = HttpScheme::HttpsOnly);

// The time-out HttpPost waits for when it is given none, in milliseconds.
int httpPostTimeoutMs();
