#pragma once
// The turnover records (商户营业额采集信息) of a contract's fee period and what the
// turnover screen reads around them: the contracts of an office, the text of a fee
// period in its list and the period's modes, the commission standard of a period
// under a mode, the three lists of records, the save and the delete, the guaranteed rent and the
// generation run of the records' commission receivables. Every write is one transaction;
// a refusal is thrown as DbError::refusal with the message to show.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

#include "commission/turnoverrules.h"
#include "common/db.h"
#include "contracts/feeperiods.h"

namespace commission::turnover {

// The contracts in force of an office with a unit among `range`, each once, by
// number: "number tenant".
struct ContractChoice {
    QString contractNo;
    QString tenantName;
};
QList<ContractChoice> officeContracts(Db& db, const QString& officeCode, const QList<qint64>& range);

// A fee period as the period list shows it (contracts::readPeriods gives a contract's
// periods of a fee item, by start): "收费时段：yyyy-MM-dd至yyyy-MM-dd".
QString periodChoiceText(const contracts::FeePeriod& p);
// The modes of the period's standard, by code.
struct ModeChoice {
    QString code; // 提成模式代号
    QString name; // 提成模式设置.名称, empty when none
    QString text() const { return code + QLatin1Char(' ') + name; } // as the mode list shows it
};
QList<ModeChoice> periodModes(Db& db, const QString& contractNo, const QString& itemCode, qint64 periodId);

// The algorithm of the period's standard ("进阶", "区间", empty when it has none) and
// the mode of its first band.
struct Algorithm {
    QString kind;
    QString modeCode;
};
Algorithm commissionAlgorithm(Db& db, const QString& contractNo, const QString& itemCode, qint64 periodId);

// The standard of a period under a mode, for the computation; no bands when the
// period has none under that mode or the mode is gone.
Standard readStandard(Db& db, qint64 periodId, const QString& modeCode);

// The standards panel: the rows as shown ("序" left to the caller), the algorithm
// text and the period's dates; rows empty when there is none.
struct StandardsView {
    QList<QStringList> rows; // mode name, cap, method, lower, upper, rate, fixed amount, take-higher names, ID
    QString algorithm;
    QString period;
};
StandardsView standardsView(Db& db, qint64 periodId, const QString& modeCode);

// One turnover record (or a contract still without one) as the lists give it and the
// save takes it; the figures are texts as shown, "" where there is none.
struct TurnoverLine {
    int no = 0;           // 序, from 1 within its period
    QString tenantCode;   // 客户编号
    QString tenantName;   // 对方单位
    QString contractNo;
    QString contractName;
    QString month;        // 数据年月, "YYYYMM"
    QString turnover;     // 营业额
    QString collected;    // 采集日期, "yyyy-MM-dd"
    QString amount;       // 应收金额
    QString remark;
    bool settled = false; // 单据生成
    QString algorithm;    // the period's: "进阶", "区间" or ""
    bool hasStandard = false; // a standard to show (the "查看" link)
    QString cap;          // 提成上限
    QString takeHigher;   // 取高对应项目代号
    QString rate;         // 提成比例
    QString fixed;        // 提成固定额
    QString upper;        // 营业额上限
    QString lower;        // 营业额下限
    QString mode;         // 提成模式编号
    qint64 receivableId = 0; // 单据ID; 0: none
    qint64 id = 0;           // the record's ID; 0: not stored
};

} // namespace commission::turnover

// Its texts, numbers and marks move as bytes: a long list grows without copying them.
Q_DECLARE_TYPEINFO(commission::turnover::TurnoverLine, Q_RELOCATABLE_TYPE);

namespace commission::turnover {

// The lines of a load: the lines of each period in the given
// order, numbered from 1 for each. One statement for the records and one for the
// periods' algorithms, whatever the number of periods.
struct ListRequest {
    QString itemCode;
    QList<qint64> periods; // fee periods (合同收费标准设置.ID); each names its contract
    QString selectedMonth; // "YYYYMM"
    QDate today;
};
// The stored records (joined with their contract) of the months `from` (empty: each
// period's start month) through `to` (empty: none), by month; with `withMonth`, then
// the selected month's records, or the contract alone when it has none.
QList<TurnoverLine> turnoverRows(Db& db, const ListRequest& r, const QString& from, const QString& to, bool withMonth);

// The save of the grid's lines: every line not settled and with a turnover other than
// 0, an update of its record or a new one. One transaction; a record settled
// meanwhile, or one another user stored first, refuses the whole save.
struct TurnoverSave {
    QString officeCode;
    QString itemCode;
    qint64 periodId = 0;
    QString operatorNo;
    QList<TurnoverLine> rows;
};
// The rows the save writes, with the first refusal of their figures (empty when none).
QString saveRefusal(const TurnoverSave& s);
void saveTurnover(Db& db, const TurnoverSave& s);

// Deletes an unsettled record; false when it is settled or gone.
bool deleteTurnover(Db& db, qint64 id);

// The guaranteed rent of a row: the receivables of the items for the contract and
// period over the window ending with `month`, whatever their state, and the first
// receivable of the chosen fee item for the contract, month and period (0: none).
struct Guarantee {
    Decimal sum;
    qint64 itemReceivableId = 0;
};
Guarantee guaranteedRent(Db& db, const QString& contractNo, const QStringList& items, qint64 periodId, const QString& month,
                         bool yearly, const QString& feeItem);

// One row of a generation run.
struct GenerationRequest {
    qint64 recordId = 0;
    QString contractNo;
    QString tenantCode;
    QString feeItem;
    qint64 periodId = 0;
    QString selectedMonth;
    QString modeEntry;
    bool yearly = false;
    QString authoriser; // 授权账号; empty: none
    GenerationRow row;
};
// Generates the receivable of one record, or writes the remark of the month's
// receivable below the guarantee, and marks the record: the authoriser must hold a
// current processing right, the charge month must be open in the signed-in
// department's closing, and the record is marked only while still unsettled.
struct Generated {
    qint64 receivableId = 0; // the settling ZJ_ID
    Plan plan;
};
// A generation run: the records in the order given, in one transaction (RowRun), the
// new receivables numbered before the run commits. Records go in blocks, each block's
// receivables inserted with their numbers and its records marked set-wise under a save
// point, each record planned after the records before it of its contract and period are
// written (the figures never depend on the blocking); a block that fails is taken back and written record by record, each record's
// receivable (or remark) and mark under a save point of their own: the record that
// fails is rolled back alone and stops the run, the records before it are kept. The
// right and the closing are read once, inside the run.
struct GenerationRun {
    QList<Generated> rows;          // the records generated, in order
    std::optional<DbError> failure; // why record rows.size() was not (a refusal naming contract and month)
};
GenerationRun generateRows(Db& db, const QList<GenerationRequest>& requests);
// A run of one record; throws its DbError with nothing written.
Generated generateRow(Db& db, const GenerationRequest& r);
// Tests: runs between a record's receivable and its mark, with the record's ID (again
// when a block that failed is written record by record).
void setBeforeMarkHook(std::function<void(qint64 recordId)> hook);

} // namespace commission::turnover
