#pragma once
// Customers of the ticked offices counted by trade (客户信息.行业), once for each current
// contract (no 合同中止日期, whatever its state) at a ticked office, with the contracts'
// area and each trade's share of the count and of the area; optionally customers
// without a current contract counted once, and the figures split by the customer's
// office with the shares taken within each office. One grouped statement.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "common/decimal.h"

class Db;

namespace reports {

struct CustomerClass {
    QString office;               // GYD_DH
    QString officeName;           // GYD_Name
    std::optional<QString> trade; // 行业; none when the customer has none
    qint64 count = 0;             // joined rows, not distinct customers
    std::optional<Decimal> area;  // none when no joined row has an area
};

// "请选择区域!" without a ticked office; empty when the run may go.
QString customerClassRefusal(const QStringList& offices);

// By trade (ordered by trade) or by office and trade (ordered by office code).
QList<CustomerClass> customerClasses(Db& db, const QStringList& offices, bool withoutContracts, bool byOffice);

// The grid rows as shown. By trade: 序号, 所属行业 ("无" without a trade), 数量, 数量百分比,
// 面积, 面积百分比, and the totals row ("序", total count, total area "#0.00") when there
// is a row. By office: 序号, "code name", 所属行业, 数量, 数量百分比, 面积, 面积百分比,
// shares within the office, no totals row. A share column stays empty while its total is 0.
QList<QStringList> customerClassRowsByTrade(const QList<CustomerClass>& classes);
QList<QStringList> customerClassRowsByOffice(const QList<CustomerClass>& classes);

} // namespace reports
