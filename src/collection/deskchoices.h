#pragma once
// The choice lists of the cashier's collection screen: receipt types and layouts,
// payment methods, collectors, and the line count of a receipt type.
#include <QList>
#include <QString>
#include <QStringList>

class Db;

namespace collection {

struct ReceiptTypeEntry {
    QString text; // "代号 名称", a layout's name, or "不记录票据信息"
    QString code; // receipt type code; empty for a layout or the last entry
    int kind = 0; // 1 receipt type, 2 receipt layout, 0 "不记录票据信息"
};
// Ordinary receipt types by code, the department's receipt layouts, then "不记录票据信息".
QList<ReceiptTypeEntry> receiptTypes(Db& db, const QString& department);
// The entry whose text equals the first value of the default file's first line
// (text up to the first comma, leading blanks dropped); -1 when none. Without a file
// (fileText null) the first entry.
int defaultReceiptType(const QList<ReceiptTypeEntry>& entries, const QString& fileText);
// Lines one receipt of the type takes for the department: the device row's 行数
// (12 when 0 or empty), 200 without a row.
int receiptLines(Db& db, const QString& typeCode, const QString& department);

struct PaymentMethod {
    qint64 id = 0;
    QString name;
};
QList<PaymentMethod> paymentMethods(Db& db);
// The default method: the one named "现金" exactly when present, else the last one
// whose name contains "现金"; -1 when none does.
int defaultPaymentMethod(const QList<PaymentMethod>& methods);

// Staff of the department's posts by post code (a person once per post).
QStringList collectors(Db& db, const QString& department);

} // namespace collection
