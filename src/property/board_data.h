#pragma once
// The shop board's reads: offices, the operator's buildings, business types, the
// board's records as of a date (a fixed number of queries, whatever the number of
// units) and a let unit's contract details. Contract and customer tables are read
// only where this database has them.
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "property/board.h"

class Db;

namespace boarddata {

struct Office {
    QString code;
    QString name;
    QString text() const { return code + QLatin1Char(' ') + name; }
};

// Offices the board lists: with the special-review right every commercial office
// (by code as text), otherwise the department's current offices among them (by code length, then code).
QList<Office> offices(Db& db, bool specialReview, const QString& deptNo, const QStringList& commercialCodes);

// Everything the board shows for an office, limited to the given buildings, as of a date.
// An empty building list reads nothing.
board::Input load(Db& db, const QString& officeCode, const QList<int>& buildingIds, const QDate& date);

struct ContractDetail {
    QString contractNo, contractName;
    QDate start, end;
    QString remark, signName;
};
// The unit's contract link that holds on the date (the latest started), with its tenant's remark and sign name.
std::optional<ContractDetail> contractDetail(Db& db, qint64 unitId, const QDate& date);

// Counts the statements that load() runs (for the benchmark and tests).
int lastLoadQueryCount();

} // namespace boarddata
