/*
 * Supports payment by scanned code: it builds the form body of a request, turns the service's
 * reply into an outcome with payment details, words that outcome for the cashier and records a
 * payment in the database. Sending the request is left to the caller, who gets the address and
 * timeout here. A reply is read by text replacement and splitting, not by a JSON parser, so the
 * order of those steps matters.
 */
#include "collection/scanpay.h"

#include <QStringList>

#include "collection/einvoice.h"
#include "common/db.h"
#include "common/settings.h"

namespace collection {

// The tests run in order, so a method naming both services counts as 1; 0 means the method is not
// paid by scanning.
int scanPayType(const QString& method)
{
    if (method.contains(QStringLiteral("微信"))) return 1;
    if (method.contains(QStringLiteral("支付宝"))) return 2;
    return 0;
}

QString scanPayKind(const QString& method)
{
    switch (scanPayType(method)) {
    case 1: return QStringLiteral("微信");
    case 2: return QStringLiteral("支付宝");
    default: return QString();
    }
}

QString scanPayBody(const ScanPayRequest& r)
{
    // All values go into one arg call. Chained calls would take percent signs from the escaped
    // text for place markers.
    return QStringLiteral("type=%1&money=%2&txm=%3&glc=%4&spxq=%5")
        .arg(QString::number(r.type), r.amount.toString(2), formEscape(r.barcode), formEscape(r.office), formEscape(r.goods));
}

QString goodsDescription(const QStringList& lineItems)
{
    if (lineItems.isEmpty()) return QString();
    return lineItems.size() > 1 ? lineItems.first() + QStringLiteral("等") : lineItems.first();
}

ScanPayReply readScanPayReply(const QString& reply)
{
    ScanPayReply out;
    if (reply.isEmpty()) return out;
    out.outcome = ScanPayReply::Unreadable;
    QString text = reply;
    // Marks the joint between a quoted name and a quoted value before the quotes are dropped, so
    // colons inside values do no harm. "code":100,"content":{"jyddh":"A1"} becomes
    // code:100,content:{jyddh|A1}.
    text.replace(QStringLiteral("\":\""), QStringLiteral("\"|\""));
    text.remove(QLatin1Char('"'));
    const qsizetype at = text.indexOf(QStringLiteral("content:"));
    if (at < 0) return out;
    const QString head = text.left(at);
    QString content = text.mid(at + 8);
    const qsizetype second = content.indexOf(QStringLiteral("content:"));
    if (second >= 0) content.truncate(second);

    const QStringList parts = head.split(QLatin1Char(':'));
    if (parts.size() < 2) return out;
    // The code is the number after the first ":", up to the member's end.
    QString code = parts.at(1);
    code = code.section(QLatin1Char(','), 0, 0).remove(QLatin1Char('{')).remove(QLatin1Char('}')).trimmed();
    out.code = code;
    if (code == QStringLiteral("102")) {
        out.outcome = ScanPayReply::Refused;
        return out;
    }
    if (code == QStringLiteral("103")) {
        out.outcome = ScanPayReply::Rescan;
        return out;
    }
    if (code != QStringLiteral("100")) {
        out.outcome = ScanPayReply::Other;
        return out;
    }

    content.remove(QLatin1Char('{')).remove(QLatin1Char('}'));
    bool haveAmount = false;
    QString amountText;
    for (const QString& piece : content.split(QLatin1Char(','))) {
        const qsizetype bar = piece.indexOf(QLatin1Char('|'));
        // Without a bar there was no quoted value, so the piece is skipped.
        if (bar < 0) continue;
        const QString key = piece.left(bar).trimmed();
        const QString value = piece.mid(bar + 1).section(QLatin1Char('|'), 0, 0).trimmed();
        if (key == QStringLiteral("jyddh"))
            out.payment.orderNumber = value;
        else if (key == QStringLiteral("shddh"))
            out.payment.merchantOrder = value;
        else if (key == QStringLiteral("jysj"))
            out.payment.paidAt = value;
        else if (key == QStringLiteral("openid"))
            out.payment.openId = value;
        else if (key == QStringLiteral("ssje")) {
            haveAmount = true;
            amountText = value;
        }
    }
    if (haveAmount) {
        const auto amount = Decimal::parse(amountText);
        if (!amount) {
            // Code 100 reported success, so the problem text is filled in; scanPayMessage uses it
            // to ask for a check with the service instead of suggesting cash.
            out.outcome = ScanPayReply::Unreadable;
            out.problem = QStringLiteral("实收金额“%1”不是数字").arg(amountText);
            return out;
        }
        out.payment.amount = *amount;
    }
    // A payment without an order number is not reported as paid, even when its amount was
    // readable.
    if (out.payment.orderNumber.isEmpty()) {
        out.outcome = ScanPayReply::Unreadable;
        out.problem = QStringLiteral("回复中没有交易单号");
        return out;
    }
    out.outcome = ScanPayReply::Paid;
    return out;
}

QString scanPayMessage(const ScanPayReply& r)
{
    switch (r.outcome) {
    case ScanPayReply::NoReply: return QStringLiteral("支付失败，可能是服务器没有工作，请改用现金支付方式");
    case ScanPayReply::Unreadable:
        if (!r.problem.isEmpty())
            return QStringLiteral("支付服务回复支付成功，但%1，支付没有记录。请向支付服务核对这笔支付。").arg(r.problem);
        return QStringLiteral("支付失败，请改用现金支付方式");
    case ScanPayReply::Refused: return QStringLiteral("支付失败，请改用现金支付方式");
    case ScanPayReply::Rescan: return QStringLiteral("支付失败，请正确扫码，或改用现金支付方式");
    case ScanPayReply::Paid: return QStringLiteral("支付成功，请按【收款确定】按钮，完成票据处理！");
    case ScanPayReply::Other: break;
    }
    return QString();
}

QDateTime scanPayTime(const QString& text)
{
    const QString t = text.trimmed();
    // The first layout that fits the whole text wins; ISO is the last resort, and the result is
    // invalid if that fails too.
    for (const char* f : {"yyyy-MM-dd HH:mm:ss", "yyyyMMddHHmmss", "yyyy/MM/dd HH:mm:ss", "yyyy-MM-dd"}) {
        const QDateTime dt = QDateTime::fromString(t, QString::fromLatin1(f));
        if (dt.isValid()) return dt;
    }
    return QDateTime::fromString(t, Qt::ISODate);
}

void recordScanPayment(Db& db, const ScanPayment& p, const QString& office, const QString& kind)
{
    const QDateTime at = scanPayTime(p.paidAt);
    // The one amount from the reply fills both amount columns, and a time that could not be read
    // is stored as NULL.
    db.execute(QStringLiteral("INSERT INTO 微信交易记录 (交易单号, 管理处代号, 应收金额, 实收金额, 微信号, 类型, 日期, ZH_ID, 商户订单号) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, NULL, ?)"),
               {p.orderNumber, textOrNull(office), QVariant::fromValue(p.amount), QVariant::fromValue(p.amount), textOrNull(p.openId),
                kind + QStringLiteral("扫码支付"), at.isValid() ? dateTimeParam(at) : QVariant(), textOrNull(p.merchantOrder)});
}

QString scanPayServiceUrl(Db& db)
{
    const QVariant v = db.scalar(QStringLiteral("SELECT 值 FROM 系统设置表 WHERE 名称 = ?"), {QStringLiteral("扫码支付接口URL")});
    // A missing row and a NULL value both give an empty address.
    return v.isValid() && !v.isNull() ? v.toString().trimmed() : QString();
}

int scanPayTimeoutMs()
{
    bool ok = false;
    const int s = AppSettings::value(QStringLiteral("Services/ScanPayTimeoutSeconds")).toInt(&ok);
    // A setting of 45 gives 45000; a missing, non-numeric, zero or negative one falls back to 30
    // seconds, 30000.
    return (ok && s > 0 ? s : 30) * 1000;
}

} // namespace collection
