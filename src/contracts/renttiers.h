#pragma once
// The base-rent tiers of a contract (商铺基本租金设置), offered for copying into a new
// fee period.
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include "common/decimal.h"

class Db;

namespace contracts {

struct RentTier {
    qint64 id = 0;
    QString tier; // 租金档位
    QDate start;
    QDate end;
    Decimal monthly;
    QVariant daily;
    QString remark;
};
// The contract's tiers in tier, start and end order.
QList<RentTier> readRentTiers(Db& db, const QString& contractNo);

} // namespace contracts
