#pragma once
// The plain rules of the meter register and the meter-unit links: reading the
// number a box begins with, months, whether a link counts in a month, the register
// tree, the level shift of a moved meter's subtree and the row a panel saves.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "common/decimal.h"

class Dialect;

namespace energy {

// The number a text begins with (leading blanks ignored: sign, digits, one point);
// 0 for a text that does not begin with a number.
Decimal leadingNumber(const QString& text);
// True for six digits YYYYMM whose month is 01 to 12.
bool isMonthText(const QString& text);

// Whether a link counts in the charge month `month` (YYYYMM): its start month is
// not after it and it has not ended, or ended in that month or later.
bool linkCountsIn(const QString& startMonth, const QDate& ended, const QString& month);
// The same as an SQL condition on the link columns of `alias` (起始年月, 终止日期);
// binds the month twice (linkMonthBinds).
QString linkCountsInSql(const Dialect& dialect, const QString& alias);
QList<QVariant> linkMonthBinds(const QString& month);

// One stored meter as the register tree needs it, in the order level, number.
struct TreeMeter {
    QString number;
    QString name;
    QString master;
    int level = 1;
    bool inUse = false;
    QString attribute; // the attribute's code, for the search by attribute
};
// One node of the register tree: its key, text, the parent's key, picture (1 in
// use under the root, 2 in use under its master, 3 stopped) and level.
struct TreeNode {
    QString key;
    QString text;
    QString parentKey;
    int picture = 1;
    int level = 1;
};
// The meters of levels 1 and 2 under the root, deeper ones under their master;
// a meter whose master is not placed is left out with all below it.
QList<TreeNode> buildRegisterTree(const QList<TreeMeter>& meters);

// A stored meter's place in its tree, for moves.
struct MeterPlace {
    QString number;
    QString master;
    int level = 1;
};
struct LevelShift {
    QString refusal;        // the new master lies in the meter's own subtree
    int difference = 0;     // new level − stored level
    QStringList descendants; // every meter below the moved one, depth first
};
// What moving `meter` under `newMaster` (empty: no master) to level `newLevel` does
// to its subtree, from the stored places of its office and kind.
LevelShift levelShift(const QList<MeterPlace>& places, const QString& meter, const QString& newMaster, int newLevel);

// The register panel as typed.
struct MeterPanel {
    QString number, name, model, attribute; // attribute: the list entry ("code name")
    QString installed, started, stopped;   // date texts
    QString initial, subsidy, valleyInitial, multiplier, stopReason;
    bool inUse = true;
    bool byConsumption = false;
    QString master;
    int level = 1;
    bool timeOfUse = false;
    int estimation = -1; // position in the estimation list; -1 none chosen
};
// The row a panel stores.
struct MeterRow {
    QString number, name, model, attribute;
    QDate installed, started, stopped;
    Decimal initial, valleyInitial;
    std::optional<Decimal> subsidy;
    bool byConsumption = false;
    bool inUse = true;
    QString stopReason;
    Decimal multiplier{1};
    QString master;
    int level = 1;
    int timeOfUse = 0;
    int estimation = 0;
};
// Which panel box a refusal concerns.
enum class MeterBox { None, Number, Attribute, Installed, Started, Stopped, Multiplier, Reading };
struct MeterPanelRead {
    MeterRow row;
    QString refusal;
    MeterBox box = MeterBox::None;
    bool ok() const { return refusal.isEmpty(); }
};
MeterPanelRead readMeterPanel(const MeterPanel& panel);

// A date box's text: blank, or a date the program reads (parseUserDate).
std::optional<QDate> readDateText(const QString& text);

} // namespace energy
