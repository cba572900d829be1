#pragma once
// Receivable statistics ("应收帐款综合统计"): the amounts of contracts' receivables of
// a range of charge months, summed by fee item within office, building or contract.
// A contract belongs to the building of its first unit (the smallest 单元ID over all
// its links) and, in every grouping, to its own office (区域代号); a contract without a
// unit, or whose first unit is gone, counts nowhere. Fee items are grouped by name and
// buildings by their address text, so two of one name make one row. The amount is
// ZJ_JE whatever the row's collection; 实收金额 and 欠费金额 stay empty. Three statements:
// the contracts in scope with their texts, the fee items' names, and the sums by contract
// number and fee item, added up by the group's texts in memory.
#include <QList>
#include <QString>
#include <QStringList>

#include "common/messages.h"
#include "common/reportframe.h"

class Db;

namespace reports {

enum class StatGrouping { None = -1, ByOffice = 0, ByBuilding = 1, ByContract = 2 };

struct ReceivableStatConditions {
    StatGrouping grouping = StatGrouping::None;
    QStringList offices;        // ticked office codes (by office)
    QList<qint64> buildings;    // ticked building ids (by building, by contract)
    QStringList items;          // ticked fee item codes
    QStringList propertyTypes;  // FWXZ_DH; empty: no condition
    bool methodsApply = false;  // "统计实收" with "付款方式" ticked
    QStringList methods;        // 收款方式
    QString fromMonth, toMonth; // "yyyyMM"; a first month after the last finds nothing
};

// The first refusal in its box, or an empty text: "请选择区域！", "请选择楼域！",
// "请选择收费项目!", "请选择付款方式！" (and "请选择统计方式！" before a grouping is
// chosen). The fee items under "提示" with the information icon, the others in a plain
// box under the program's title.
MessageRequest receivableStatRefusal(const ReceivableStatConditions& c);

// 序, 区域, [楼域,] [合同编号, 对方单位, 座落,] 收费项目, 应收金额, 实收金额, 欠费金额.
QList<ReportColumn> receivableStatColumns(StatGrouping grouping);
// The fixed columns of a grouping: 2, or 4 by contract.
int receivableStatFixedColumns(StatGrouping grouping);

// Rows as the columns give them (the sum a Decimal, the last two cells empty), in the
// order of the grouping's texts (office code first by office).
report::Rows receivableStats(Db& db, const ReceivableStatConditions& c, report::RunControl& run = report::quietRun());

// What the window offers.
struct StatBuilding {
    qint64 id = 0;
    QString office;
    QString address;
};
// The buildings of the offices among `ids`, each office's by number (length first), then
// each address part (length first). Nothing without ids.
QList<StatBuilding> statBuildings(Db& db, const QStringList& offices, const QList<qint64>& ids);
// FWXZK by code length, then code (the list shows "code name"), and 收款方式列表 as stored.
struct PropertyTypeEntry {
    QString code; // FWXZ_DH
    QString name; // FWXZ_xz
    QString text() const { return code + QLatin1Char(' ') + name; }
};
QList<PropertyTypeEntry> propertyTypeEntries(Db& db);
QStringList paymentMethodEntries(Db& db);

} // namespace reports
