#pragma once
// Scan-to-pay: the payer shows a WeChat or Alipay payment code, the cashier scans it,
// and the outside scan-to-pay service takes the receipt's total. A successful payment
// is recorded in 微信交易记录 at once (the money has moved); its order number goes onto
// the receivables only when the collection is confirmed.
//
// The request is a form body "type=…&money=…&txm=…&glc=…&spxq=…" (values form-escaped).
// The reply is a JSON text whose numeric result code stands before a member
// "content" holding the payment's string members; the code must be exactly 100 for a
// payment, 102 is a refusal, 103 asks for a new scan.
#include <QDateTime>
#include <QList>
#include <QString>

#include "common/decimal.h"

class Db;

namespace collection {

// A payment method taken through the service: 1 WeChat ("微信" in its name, which wins),
// 2 Alipay ("支付宝"), 0 any other method.
int scanPayType(const QString& method);
// "微信" or "支付宝" for a scan method, empty otherwise.
QString scanPayKind(const QString& method);

// What the scan panel sends: the receipt's total, the scanned code, the office and
// the goods description (the first line's item, "等" when there are more lines).
struct ScanPayRequest {
    int type = 0;
    Decimal amount;
    QString barcode;
    QString office;
    QString goods;
};
QString scanPayBody(const ScanPayRequest& r);
// The goods description of a receipt from its line items.
QString goodsDescription(const QStringList& lineItems);

struct ScanPayment {
    QString orderNumber;   // jyddh
    QString merchantOrder; // shddh
    QString paidAt;        // jysj, as the service gives it
    Decimal amount;        // ssje
    QString openId;        // openid
};

struct ScanPayReply {
    enum Outcome {
        NoReply,    // empty: the service did not answer
        Unreadable, // no result code or no content
        Paid,       // code 100 and a readable payment
        Refused,    // code 102
        Rescan,     // code 103
        Other,      // any other code: nothing to say
    };
    Outcome outcome = NoReply;
    QString code;
    ScanPayment payment;
    QString problem; // why a code-100 reply could not be booked (no order number, amount unreadable)
};
ScanPayReply readScanPayReply(const QString& reply);

// The message the cashier sees for an outcome (empty for Other).
QString scanPayMessage(const ScanPayReply& r);

// Records a successful payment (one 微信交易记录 row); throws DbError.
void recordScanPayment(Db& db, const ScanPayment& p, const QString& office, const QString& kind);

// The service's address: 系统设置表 "扫码支付接口URL"; empty when there is no row.
QString scanPayServiceUrl(Db& db);
// Time-out of one scan-to-pay request in milliseconds: setting "Services/ScanPayTimeoutSeconds", 30.
int scanPayTimeoutMs();

// The payment time as stored: "yyyy-MM-dd HH:mm:ss", "yyyyMMddHHmmss" or ISO text;
// invalid when the text is none of them.
QDateTime scanPayTime(const QString& text);

} // namespace collection
