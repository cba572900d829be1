#pragma once
// What the front desk reads about payers: the three payer trees of an office, the
// header of a chosen payer, the shop-number search and a payer's collection history.
// Each tree is read in a fixed number of statements, however many buildings or
// garages the office has.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "common/decimal.h"

class Db;

namespace collection {

// "地址1字1地址2字2地址3字3地址4字4" of 楼表 (alias b), nulls as empty text.
QString buildingAddressSql();

// --- contracts ----------------------------------------------------------------
struct ContractNode {
    QString contractNo;
    QString party;    // 对方单位
    QString location; // 座落, the node's tag
    bool overdue = false;
    QString text() const; // "合同编号 对方单位[ [已超期]]"
};
struct ContractBuilding {
    qint64 buildingId = 0;
    QString address;
    QList<ContractNode> inForce;
    QStringList terminationYears; // latest first
};
// Approved lease contracts of the office's buildings (the operator's range when not
// empty): in force, and the years of the terminated ones. Overdue when the end date
// is today or earlier.
QList<ContractBuilding> contractTree(Db& db, const QString& office, const QList<qint64>& range, const QDate& today);
// The terminated contracts of one building and termination year.
QList<ContractNode> terminatedContracts(Db& db, qint64 buildingId, const QString& year);

struct TenantFields {
    QString taxNo;
    QString account;
};
std::optional<TenantFields> contractTenant(Db& db, const QString& contractNo);
// Contract numbers with a unit whose shop number is `shop` in the office (repeats kept).
QStringList contractsByShopNumber(Db& db, const QString& office, const QString& shop);

// --- households -----------------------------------------------------------------
struct BuildingEntry {
    qint64 id = 0;
    QString address;
};
QList<BuildingEntry> householdBuildings(Db& db, const QString& office);
struct HouseholdNode {
    qint64 unitId = 0;
    qint64 householdId = 0;
    QString text; // "室字 姓名"
};
// Units of a building with their current ('新进户') household.
QList<HouseholdNode> householdsOfBuilding(Db& db, qint64 buildingId);
struct HouseholdSummary {
    QString address;
    QString name;
    QString natureCode;
    QString natureName;
    QString mobile;
    QString phone;
};
std::optional<HouseholdSummary> householdSummary(Db& db, qint64 householdId);

// --- parking -------------------------------------------------------------------------
struct ParkingNode {
    qint64 id = 0; // 登记ID or 车位产权.ID
    QString text;  // "车位：x 车牌：y name"
};
struct Garage {
    QString number;
    QString name;
    QList<ParkingNode> rented;
    QList<ParkingNode> owned;
    QString text() const { return number + QLatin1Char(' ') + name; }
};
// Garages of the office by number; garages that share a number are shown once.
QList<Garage> parkingTree(Db& db, const QString& office);
struct ParkingPayer {
    QString owner;
    QString space;
    QString plate;
    QString phone;
};
std::optional<ParkingPayer> registration(Db& db, qint64 id);
std::optional<ParkingPayer> ownedSpace(Db& db, qint64 id);

// --- history ---------------------------------------------------------------------------
enum class HistoryPayer { Household, ParkingRegistration, ParkingOwned, Contract };
struct HistoryRow {
    bool collected = false;
    QString item;
    QString month;
    Decimal amount;
    QDate collectedOn;
    QString method;
    QString collector;
    QString receiptNo;
    QString book;
    QString exchange; // "换票日期：yyyy/MM/dd 发票号码：n"
    QString note;
    QString dateRange;
    bool hasAmount = false;
    // The amount "#0.00"; empty when none is stored.
    QString amountText() const { return hasAmount ? amount.toString(2) : QString(); }
};
// Every receivable of the payer not settled or adjusted away, collected or not.
QList<HistoryRow> collectionHistory(Db& db, HistoryPayer kind, const QString& key, bool byMonth);
enum class HistoryColour { DueCollected, DueOpen, AheadCollected, AheadOpen };
HistoryColour historyColour(const HistoryRow& r, const QString& currentMonth);

} // namespace collection
