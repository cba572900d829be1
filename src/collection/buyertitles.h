#pragma once
// The buyer title library: the buyers of earlier invoices (name, tax number,
// address and telephone, bank and account) as the invoicing screens recorded them in
// 发票请求流水号, one entry per invoice request that carried a tax number.
#include <QList>
#include <QString>
#include <optional>

class Db;

namespace collection {

struct BuyerTitle {
    qint64 id = 0;
    QString name;    // 购方名称
    QString taxNo;   // 购方税号
    QString address; // 购方地址电话; null when not recorded
    QString account; // 购方银行账号; null when not recorded
};

// Every entry, by name.
QList<BuyerTitle> buyerTitles(Db& db);
// Entries whose name contains the keyword (trimmed; "%" and "_" match themselves).
// None (the list stays as it is) for a blank keyword or when no request row's name
// contains it; an empty list when only rows without a tax number do.
std::optional<QList<BuyerTitle>> searchBuyerTitles(Db& db, const QString& keyword);
// One request row's title, when the row still exists.
std::optional<BuyerTitle> buyerTitle(Db& db, qint64 id);

} // namespace collection
