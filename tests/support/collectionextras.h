#pragma once
// Small additions to the report fixture for the collection report tests: a building of
// its own per case, contracts on its units and their receivables, each written the same
// way into every database a check runs on.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class Db;

namespace extras {

// A building (地址1 = name) of an office with units "<name>-1" … "<name>-n"; its L_ID.
qint64 addBuilding(Db& db, const QString& office, const QString& name, int units = 2);
// The L_ID of a building by its 地址1; the S_ID of a unit by its 室.
qint64 buildingId(Db& db, const QString& name);
qint64 unitId(Db& db, const QString& unit);

struct ContractSpec {
    QString number = {};
    QString office = {};          // 区域代号
    QStringList units = {};       // 室 of its units, linked in this order
    QVariant area = {};           // 面积 (a Decimal text), null when none
    QString location = {};        // 座落
    QDate terminated = {};        // 合同中止日期
    QString customer = {};        // 对方单位; "商户" + number when empty
};
void addContract(Db& db, const ContractSpec& c);

struct ReceivableSpec {
    QString contract = {};
    QString item = {};
    QString month = {};           // ZJ_CNY
    QString amount = {};
    QDateTime collected = {};     // ZJ_SKRQ; invalid: not collected
    QVariant income = {};         // 收入; null when none
    QDateTime refunded = {};      // ZJ_TKRQ
    QString order = {};           // 交易订单号
    QDateTime settled = {};       // ZJ_Jzrq
};
void addReceivable(Db& db, const ReceivableSpec& r);

} // namespace extras
