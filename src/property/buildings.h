#pragma once
// Buildings (楼表) and their composed address, the name under which every screen
// shows and sorts a building.
#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <optional>

#include "common/decimal.h"

// SQL expression of the composed address: 地址1 字1 地址2 字2 地址3 字3 地址4 字4,
// a null part taken as empty text. `alias` qualifies the columns ("b" -> b.地址1).
QString buildingAddressSql(const QString& alias = QString());
// The same in C++ for the eight parts in that order (null or missing parts are empty).
QString composeBuildingAddress(const QStringList& parts);

struct BuildingRecord {
    qint64 id = 0;
    QString office;
    QString number;                 // 楼编号
    std::array<QString, 4> addr;    // 地址1..4
    std::array<QString, 4> word;    // 字1..4
    std::array<QString, 4> addrEng; // 地址1_ENG..
    std::array<QString, 4> wordEng; // 字1_ENG..
    std::optional<Decimal> area;    // 建筑面积
    QDate start;
    QDate end;
    QString remark;
    QString floor; // 楼层, stored as empty text rather than null

    QString address() const;
};

struct BuildingEntry {
    qint64 id = 0;
    QString address;
};

class Db;

namespace property::buildings {
// Buildings of an office within a building range, ended ones included, in
// descending order of their address (the building editor's list). An empty range gives none.
QList<BuildingEntry> listForEditor(Db& db, const QString& office, const QList<qint64>& range);
// Buildings of an office within a range that are in use on `day`, by address length then address.
QList<BuildingEntry> inUse(Db& db, const QString& office, const QList<qint64>& range, const QDate& day);
std::optional<BuildingRecord> load(Db& db, qint64 id);
// Whether a building of the office already has this 楼编号 or 地址1 (ended buildings included).
bool numberTaken(Db& db, const QString& office, const QString& number);
// Why the record cannot be stored (an area the column cannot hold); empty when it can.
QString check(const BuildingRecord& r);
// Inserts a new building of r.office; returns its L_ID. A record that fails check(),
// or a number that numberTaken() finds (looked up under a lock that adds of the
// office share), is refused: DbError::refusal with the message to show.
qint64 insert(Db& db, const BuildingRecord& r);
// Writes every column but the office; false when the row no longer exists. A record
// that fails check() is refused; the number is not looked up.
bool update(Db& db, const BuildingRecord& r);
// Unit rows (ended ones included) that refer to the building.
int unitCount(Db& db, qint64 id);
void remove(Db& db, qint64 id);
} // namespace property::buildings
