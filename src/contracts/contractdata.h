#pragma once
// Data access of the lease contract: the header, its unit links with the units'
// letting states, the life-cycle steps (save, sign, put in force, terminate,
// delete), the contract list and search, and the tenants to choose from.
//
// Every write runs in one transaction. A refusal comes back as an Outcome with
// the message the screen shows; database failures throw DbError.
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "common/outcome.h"
#include "contracts/contractrules.h"

class Db;
struct Session;

namespace contracts {

struct Outcome : ::Outcome {
    QString focus; // object name of the box to put the focus in
    // The refusals the screen tells its own way: the contract number taken by another
    // contract (a save), fee standards still set for the contract (a delete).
    enum class Refusal { Other, NumberTaken, FeeStandardsSet };
    Refusal refusal = Refusal::Other;
};

// The numbering rule contract numbers take their prefix from.
inline QString numberingRule()
{
    return QStringLiteral("租赁合同");
}
// The contract type this screen writes.
inline QString leaseTypeName()
{
    return QStringLiteral("租赁合同");
}

std::optional<ContractHeader> loadByNumber(Db& db, const QString& number);
std::optional<ContractHeader> loadById(Db& db, qint64 id);

// The contract's current unit links (open, or ending after today), each with its
// unit, building address and open letting state, in link order. With
// `lettingStateRequired` a unit without an open letting state is left out.
QList<UnitRow> currentUnits(Db& db, qint64 contractId, const QDate& today, bool lettingStateRequired = false);

// A save of the record: the checked header (id 0 for a new contract), the unit rows
// of the grid, and for a new contract whether the number is made automatically.
struct SaveInput {
    ContractHeader header;
    bool automaticNumber = false;
    QList<UnitRow> units;
};
struct SaveOutcome : Outcome {
    qint64 id = 0;
    QString number;
    QList<UnitRow> units; // the rows with the link IDs written
};
SaveOutcome save(Db& db, const SaveInput& in, const Session& user, const QDateTime& now);

// Why a unit may not be linked to the contract for [start, end]: already linked to it,
// or linked to another contract whose lease overlaps. Empty when it may.
QString linkBlocker(Db& db, qint64 contractId, qint64 unitId, const QDate& start, const QDate& end);
// The second half alone: another contract's lease of the unit overlapping [start, end].
QString overlapBlocker(Db& db, qint64 contractId, qint64 unitId, const QDate& start, const QDate& end);

// Removes a saved unit link of a contract not yet submitted; the unit is lettable
// again from tomorrow.
Outcome removeUnit(Db& db, qint64 contractId, qint64 linkId, const QDate& today);

// Deletes a contract not yet submitted and without fee standards, with its unit
// links (units given back from tomorrow), attachments, payment modes, base-rent
// tiers and route rows.
Outcome remove(Db& db, qint64 contractId, const QDate& today);

// Signing: with `immediate` also puts the contract in force on the signing date.
Outcome sign(Db& db, qint64 contractId, const QString& signDate, const QString& archiveNo, bool immediate);
Outcome putInForce(Db& db, qint64 contractId, const QString& effectiveDate, const QString& archiveNo);
// Ends the contract on `date`: the header, its unit links and meter links; the units
// are lettable again from the next day.
Outcome terminate(Db& db, qint64 contractId, const QString& date, const QString& reason);

// The contract list of an office within the operator's buildings, by state filter
// (the eight options, 0 "履行中" ... 7 "全部").
struct ListEntry {
    QString number;
    QString tenant;
    bool terminated = false;
    QString text() const;
};
QList<ListEntry> list(Db& db, const QString& office, const QList<qint64>& buildings, int filter);
// The number of the first contract (by number) with a link to a unit of that number in a
// building of the office, whatever office the contract names.
QString contractWithUnit(Db& db, const QString& office, const QString& unitNumber);

// The customers of an office for the tenant panel.
struct Tenant {
    QString number;
    QString name;
    QString shortName;
};
QList<Tenant> tenants(Db& db, const QString& office, bool byName);

// A fee item of the contract's fee standards, as the payment-mode panel offers it.
struct FeeChoice {
    QString code; // 收费项目代号
    QString name; // 收费项目名称
    QString text() const { return code + QLatin1Char(' ') + name; }
    bool operator==(const FeeChoice&) const = default;
};
// The contract's fee items from its fee standards, by code and name.
QList<FeeChoice> feeItems(Db& db, const QString& contractNumber);

} // namespace contracts
