#pragma once
// The lists the comprehensive monthly report screens offer: an office's buildings in
// the operator's range, a building's units, the garages.
#include <QList>
#include <QString>

#include "reports/monthlypanels.h"

class Db;

namespace reports::monthlyform {

// Every building of an office, by address (each part by length, then text), whoever
// the staff member.
QList<PlaceChoice> officeBuildings(Db& db, const QString& office);
// A building's units (室), by the length of 室, then 室.
QList<PlaceChoice> buildingUnits(Db& db, qint64 building);
// The garages of an office (every office's when `office` is empty) as "number name",
// by number; the id is the garage record's.
QList<PlaceChoice> garages(Db& db, const QString& office);

// A fee item of the fee tree: its category (empty when it has none), its code and its
// text, the name followed by "【" end date "】" when the item has ended.
struct FeeItemNode {
    QString category;
    QString code;
    QString text;
};
// Every fee item, ended ones included, by category, then code.
QList<FeeItemNode> feeItemNodes(Db& db);
// The property natures by code, then name: text "code name", code FWXZ_DH.
QList<PlaceChoice> natureEntries(Db& db);

} // namespace reports::monthlyform
