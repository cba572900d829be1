#pragma once
// The log of tax-control invoice requests (发票请求流水号): one row per issue
// request, born before the request is sent, completed when the device confirms
// the invoice, deleted only when the device refuses it, voided with the receipt
// sheet in one transaction.
//
// A serial is the department code, the year in four digits and the department's
// running number with at least eight digits. The running number counts per
// department over all years; a serial taken meanwhile (a unique key) is retried
// with the next number.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "common/decimal.h"

class Db;

namespace invoicing {

QString formatSerial(const QString& department, int year, qint64 running);

// What the request row holds from its birth: the invoice shown as the next blank
// one and the receipt sheet that carries its number.
struct PendingRequest {
    QString department;
    QString typeCode;
    QString code;   // shown invoice code
    QString number; // shown invoice number
    QString book;   // 入库单编号 of the receipt sheet
    QString kind;   // 开票类型
};

// Makes the next serial of the department and inserts its row (one transaction);
// a serial another workstation took meanwhile is retried. Throws DbError.
QString newRequestSerial(Db& db, const PendingRequest& request, int year);

// The completion of a confirmed issue.
struct Completion {
    QDateTime confirmedAt;
    QString book;
    QString code, number; // from the device
    QString kind;
    QString reversedCode, reversedNumber; // 负数票开具 only
    QStringList buyer;                    // name, tax id, address and phone, bank and account; empty → NULL
    Decimal totalExTax, totalTax;
};
void completeRequest(Db& db, const QString& serial, const Completion& c);
void deleteRequest(Db& db, const QString& serial);

// Records a void of the device on the request row and on the receipt sheet, both
// in one transaction. Throws DbError (nothing written).
void recordVoid(Db& db, const QString& serial, const QString& book, const QString& number, const QString& drawer, const QDateTime& at);

// A request of the department the device never answered: born, neither completed nor deleted.
struct OpenRequest {
    QString serial;
    QString typeCode;
    QString code, number, book;
};
QList<OpenRequest> openRequests(Db& db, const QString& department);

} // namespace invoicing
