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
#include "reference/reference_data.h"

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
// The offices a user with the review right chooses from: every office of kind 3
// (商用物业), a closed one too (its customers stay on record), by code as text.
QList<reference::OfficeChoice> reviewRightOffices(Db& db);

// By trade (ordered by trade) or by office and trade (ordered by office code).
QList<CustomerClass> customerClasses(Db& db, const QStringList& offices, bool withoutContracts, bool byOffice);

// The grid rows as shown. By trade: 序号, 所属行业 ("无" without a trade), 数量, 数量百分比,
// 面积, 面积百分比, and the totals row ("序", total count, total area "#0.00") when there
// is a row. By office: 序号, "code name", 所属行业, 数量, 数量百分比, 面积, 面积百分比,
// shares within the office, no totals row. A share column stays empty while its total is 0.
QList<QStringList> customerClassRowsByTrade(const QList<CustomerClass>& classes);
QList<QStringList> customerClassRowsByOffice(const QList<CustomerClass>& classes);

// The customer list ("客户信息统计"): one row per customer of the ticked offices and
// current contract at a ticked office, or the customer once without one.
enum class ContractFilter {
    Any,             // neither or both entries chosen: every customer, without a contract once
    WithContract,    // "合同在履行客户"
    WithoutContract, // "无在履行合同客户"
};
// Exactly one entry chosen filters; neither or both is Any.
ContractFilter contractFilterOf(bool withChosen, bool withoutChosen);

// The sort options: none (-1, the order the database gives), then after the office code
// (by length, then text): 0 客户编号, 1 客户名称, 2 行业 (each by length, then text),
// 3 the contract's area, 4 the contract's location, 5 员工人数 (as a number).
struct CustomerListConditions {
    QStringList offices;
    ContractFilter filter = ContractFilter::Any;
    bool byOffice = false; // the office name leads each row
    int order = -1;
};

// The grid's cells after the row number: [区域名称,] 客户编号, 客户名称, 客户类别, 行业,
// 坐落, 租赁面积, 联系人, 联系电话, 注册地址, 企业法人, 注册资金, 企业简介, 公司人数,
// 办公时间 (always empty), 备注. Values as stored, the area as a plain number.
QList<QStringList> customerListRows(Db& db, const CustomerListConditions& c);

} // namespace reports
