#pragma once
// Carrying contracts' commission standards (合同收费提成标准设置) to a standard year
// and raising or lowering them: the rule, the lists the adjustment screen shows
// (a building's contracts in force, a contract's standards of one fee item) and the
// writers, one contract or a batch, each one transaction.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

#include "common/decimal.h"
#include "common/outcome.h"

class Db;

namespace commission {

// The number at the start of a typed text (blanks before it skipped; whatever
// follows ignored); 0 when the text does not begin with a number.
Decimal leadingNumber(const QString& typed);
// The adjustment value of a panel's box: refused ("请输入提成标准调整值！") when it
// reads as 0, or when it is beyond what a standard can hold.
struct AdjustValue {
    Decimal value;
    QString refusal;
};
AdjustValue readAdjustValue(const QString& typed);

// The rule on one standard, from its shown texts ("0.00"): a ratio standard (a
// percentage shown) gets the value added, not rounded; any other (a fixed amount)
// is multiplied by 1 + value/100 and rounded down to a whole number.
struct AdjustedFigures {
    bool ratio = false;
    Decimal rate;     // the new 提成比例 of a ratio standard
    Decimal fixedFee; // the new 提成固定额 of a fixed-amount standard
};
AdjustedFigures adjustFigures(const QString& shownRate, const QString& shownFixedFee, const Decimal& value);

// One row of a contract's standards list for a fee item, as the panel shows it,
// with the stored figures it was read with.
struct StandardRow {
    qint64 id = 0;
    QString contractNo;
    QString modeName; // 提成模式设置.名称
    QString cap;      // 提成上限金额, "0.00"
    QString method;   // 提成额方式
    QString lower;
    QString upper;
    QString rate;     // empty when NULL
    QString fixedFee; // empty when NULL
    QString takeHigherNames;
    QString year;     // 标准年度
    QVariant storedRate;
    QVariant storedFixedFee;
    QVariant storedYear;
    // The ten cells of the panel's list after "序": mode, cap, method, limits,
    // rate, fixed amount, take-higher items, ID.
    QStringList cells() const;
};
// The contract's standards for a fee item whose mode exists, by lower limit.
QList<StandardRow> contractStandards(Db& db, const QString& contractNo, const QString& itemCode);

// The contracts in force ("履行中", not ended early) of an office that have a unit
// in the building, each once, by number: number, name, tenant code, tenant name,
// location.
struct BuildingContract {
    QString contractNo;
    QString name;
    QString tenantCode;
    QString tenantName;
    QString location;
};
QList<BuildingContract> buildingContracts(Db& db, const QString& officeCode, qint64 buildingId);

// The buildings of an office among `range`, by the length of the address, then the
// address: (L_ID, address).
struct BuildingChoice {
    qint64 id = 0;
    QString address;
};
QList<BuildingChoice> officeBuildings(Db& db, const QString& officeCode, const QList<qint64>& range);

// The fee items any contract's fee periods use, still current, by code.
struct FeeItemNode {
    QString code;
    QString name;
};
QList<FeeItemNode> periodFeeItems(Db& db);

struct AdjustOutcome : ::Outcome { // the message: a refusal naming the contract
    int rowsChanged = 0;
};
// Applies the rule to the rows as listed and gives them the year, in one
// transaction; each row only while it still holds what the list read, otherwise
// nothing is written and the contract is named.
AdjustOutcome adjustStandards(Db& db, const QList<StandardRow>& rows, const Decimal& value, const QString& year);
// The batch: reads the contracts' standards for the fee item and adjusts them, all
// in one transaction. Contracts without standards are passed over.
AdjustOutcome adjustBatch(Db& db, const QStringList& contractNos, const QString& itemCode, const Decimal& value, const QString& year);
// Tests: runs in a batch between its read and its write.
void setBatchReadHook(std::function<void()> hook);

} // namespace commission
