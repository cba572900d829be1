#pragma once
// Shop units (室表) and their letting-state history (单元出租状态).
//
// Validity, as every screen applies it (dates compared as calendar days):
//  - a unit is current when 结束日期 is null;
//  - a unit exists on D when 开始日期 is null or <= D, and 结束日期 is null or > D;
//  - the open state row of a unit is the one whose 终止日期 is null (at most one);
//  - a state row is valid on D when 设置日期 <= D and 终止日期 is null or > D.
// A change of state never rewrites history: it ends the open row on the day of the
// change and opens a new row from that day.
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "common/decimal.h"
#include "common/outcome.h"

namespace property::unitstate {
inline QString lettable()
{
    return QStringLiteral("可出租");
}
inline QString ownUse()
{
    return QStringLiteral("自用");
}
inline QString reserved()
{
    return QStringLiteral("保留用房");
}
inline QString notLettable()
{
    return QStringLiteral("不可出租");
}
inline QString let()
{
    return QStringLiteral("已出租");
}
inline QString ownerUse()
{
    return QStringLiteral("业主自用");
}
// The five words the unit editor offers, in its option order.
QStringList editorWords();
// The word an editor option shows for a stored word ("业主自用" shows as "自用").
QString shownAs(const QString& stored);
} // namespace property::unitstate

struct BusinessType {
    QString code;
    QString name;
    int colour = 0;
    // False when the stored colour is empty or not a whole number (colour is then 0).
    bool hasColour = true;
    // "code name", as choice lists show a business type.
    QString entryText() const { return code + QLatin1Char(' ') + name; }
};

struct UnitRecord {
    qint64 id = 0;
    qint64 buildingId = 0;
    QString number;              // 室
    std::optional<int> floor;    // 层次
    std::optional<Decimal> area; // 建筑面积
    QString remark;
    QDate start;
    QDate end;
};

struct StateRow {
    qint64 id = 0;
    qint64 unitId = 0;
    QDate from; // 设置日期
    QDate to;   // 终止日期, null while open
    QString state;
    QString typeName;
    QString typeCode;
    bool isOpen() const { return !to.isValid(); }
    bool validOn(const QDate& d) const { return from.isValid() && from <= d && (!to.isValid() || to > d); }
};

// What the unit editor shows for a unit.
struct UnitView {
    UnitRecord unit;
    std::optional<StateRow> open;
    QString typeName; // 业态名称 of the open row's type
    int typeColour = 0;
    QString tenant; // 合同信息.对方单位
    QString contractNo;
    QString contractName;
};

// One line of the unit editor's tree query.
struct UnitTreeRow {
    qint64 buildingId = 0;
    QString address;
    qint64 unitId = 0; // 0 for a building without current units
    QString number;
};

// A save of the unit editor: the boxes, already checked.
struct UnitInput {
    qint64 unitId = 0; // 0 to add
    qint64 buildingId = 0;
    QString number;
    int floor = 0;
    Decimal area;
    QString remark;
    QDate setDate;    // start of the unit (add) or of a new state (edit)
    QDate cancelDate; // edit only: ends the open state row; null for none
    QString state;
    QString typeCode;
    QString typeName;
};

class Db;

namespace property::units {

bool unitExistsOn(const UnitRecord& u, const QDate& d);

QList<BusinessType> businessTypes(Db& db);
// Current units of the office's buildings in the range, as the editor's tree lists them.
QList<UnitTreeRow> editorTree(Db& db, const QString& office, const QList<qint64>& range);
// Units of a building that exist on `day`, by floor, number length, number.
QList<UnitRecord> unitsOn(Db& db, qint64 buildingId, const QDate& day);
// Current units of a building, same order.
QList<UnitRecord> currentUnits(Db& db, qint64 buildingId);
std::optional<UnitRecord> load(Db& db, qint64 unitId);
std::optional<UnitView> loadView(Db& db, qint64 unitId);

std::optional<StateRow> openState(Db& db, qint64 unitId);
// The state row valid on `day` (the latest such row should several be), if any.
std::optional<StateRow> stateOn(Db& db, qint64 unitId, const QDate& day);
// Every state row of the unit by set date.
QList<StateRow> history(Db& db, qint64 unitId);

// Whether a current unit of the building already has this number.
bool numberTaken(Db& db, qint64 buildingId, const QString& number);

// Adds the unit with its first (open) state row, in one transaction; returns the S_ID.
// A blank number, an area the column cannot hold, or a number another current unit
// of the building has (also when another user saved it a moment ago) is refused:
// DbError::refusal with the message to show.
qint64 addUnit(Db& db, const UnitInput& in);

// Saves an edit in one transaction. The unit's own columns are rewritten; the start
// date moves only while the state is unchanged (it is the unit's start, not the day of
// a change). A changed state or business type ends the open row on in.setDate and opens
// a new one; a cancel date ends the (resulting) open row. A blank number, or the
// number of another current unit of the building, is refused.
::Outcome saveUnit(Db& db, const UnitInput& in);
// Changes a unit's state as of `day`: ends the open row and opens a new one (or, when the
// open row starts on `day`, corrects it). Used by the editor and by other screens.
::Outcome changeState(Db& db, qint64 unitId, const QDate& day, const QString& state, const QString& typeCode = QString(),
                      const QString& typeName = QString());
// Why the unit cannot be deleted (a contract, owner, meter or fit-out still uses it); empty when it can.
QString deleteBlocker(Db& db, qint64 unitId, const QString& shownNumber);
// Deletes the unit and its state rows in one transaction; refused while something uses it.
::Outcome deleteUnit(Db& db, qint64 unitId, const QString& shownNumber);

// The history panel's single-row edits. An open row may only be added or kept open
// when the unit has no other open row; an end date must be after the set date.
::Outcome addStateRow(Db& db, qint64 unitId, const QString& state, const QDate& from, const QDate& to);
::Outcome correctStateRow(Db& db, qint64 rowId, const QString& state, const QDate& from, const QDate& to);
void deleteStateRow(Db& db, qint64 rowId);

} // namespace property::units
