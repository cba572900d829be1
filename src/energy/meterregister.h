#pragma once
// The meter register (电表设置): the meters of an office and kind, one meter's
// row, the save of the register panel (with the move of a meter and its subtree
// under another master), and the delete. Every write is one transaction; a
// refusal throws DbError::refusal with the message to show.
#include <QList>
#include <QString>

#include "energy/meterrules.h"

class Db;

namespace energy {

// A stored meter, every column.
struct StoredMeter {
    QString office, kind;
    MeterRow row;
    bool stateNull = false;      // 状态 Null: shown as stopped
    bool timeOfUseNull = false;  // 分时电表 Null
    bool estimationNull = false; // 单价测算 Null: no mode shown
};

// The meters of an office and kind, by level, then number.
QList<TreeMeter> registerTreeMeters(Db& db, const QString& office, const QString& kind);
// One meter; nullopt when it does not exist.
std::optional<StoredMeter> readMeter(Db& db, const QString& number);

enum class MeterSaveMode { Add, Edit, Move };
// Saves a panel read by readMeterPanel. Add inserts the meter under `office` and
// `kind` (refused without either; a number already stored anywhere is refused with
// "[N] 编号已经存在，请输入新的编号。"); Edit rewrites the stored row keeping its master
// and level; Move also puts it under row.master (level from the stored master) and
// shifts its subtree by the same difference. Returns the level stored.
int saveMeter(Db& db, MeterSaveMode mode, const QString& office, const QString& kind, const MeterRow& row);
// Deletes a meter without sub-meters, links or readings; refused otherwise.
void deleteMeter(Db& db, const QString& number);

QString takenNumberMessage(const QString& number);
// True when a meter with this number is stored in any office and kind.
bool meterNumberTaken(Db& db, const QString& number);

} // namespace energy
