#pragma once
// The contract as the fee standard screens head their panels with: its header cells,
// its lease term as text, and whether it is settled.
#include <QDate>
#include <QString>
#include <QStringList>

class Db;

namespace contracts {

// The contract header of the commission panel: customer number, counterparty,
// contract number and name, location, area, and the lease term "start 至 end".
QStringList contractHeaderCells(Db& db, const QString& contractNo);
// "yyyy-MM-dd 至 yyyy-MM-dd"; a missing end leaves "start 至 ", a missing start the end alone.
QString leaseTermText(const QDate& start, const QDate& end);

// Whether the contract is settled (结账日期 set): its fee standards are then read only.
bool contractSettled(Db& db, const QString& contractNo);

} // namespace contracts
