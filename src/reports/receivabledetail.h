#pragma once
// Receivables of a range of charge months with the VAT they contain, per contract and
// fee item (应收明细), and one contract's uncollected receivables (its arrears list).
//
// Every receivable of the contracts holding a unit in a chosen building counts,
// whatever its state; collected means it has a collection date. The tax of an item is
// the item's receivable sum × r / (100 + r), r the rate of the contract's own office
// (区域代号) for the item, kept exact and rounded once where shown; the contract's tax
// total adds the exact item taxes.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "common/decimal.h"
#include "common/reportframe.h"
#include "reports/collectiontrees.h"

class Db;
struct NamedQuery;

namespace reports {

// A message that stops a run before any statement, with its title.
struct ReportRefusal {
    QString text;
    QString title;
    bool isEmpty() const { return text.isEmpty(); }
};

struct ReceivableDetailConditions {
    QList<qint64> buildings;     // ticked buildings (L_ID)
    QList<FeeItemNode> items;    // ticked fee items in tree order: each owns a pair of columns
    QDate fromMonth;             // only year and month count
    QDate toMonth;
};

// "请选择统计区域！" without a building, then "请选择收费项目!" without an item (title "提示").
ReportRefusal receivableDetailRefusal(const ReceivableDetailConditions& c);

// 序, 合同编号, 客户名称, 座落, 面积, a pair (item, item + "税额") per item, 应收合计,
// 应收合计税额, 已收合计, 已收合计税额, 欠收合计, 明细 (the grid's general alignment).
QList<ReportColumn> receivableDetailColumns(const QList<FeeItemNode>& items);

// One contract and fee item of the range.
struct ReceivableDetailGroup {
    QString contract;
    QString customer;
    QString location;
    std::optional<Decimal> area;
    QString itemCode;
    Decimal due;                 // 本时段应收
    std::optional<Decimal> rate; // the office's rate for the item; none without a setting
    Decimal collected;           // 本时段实收
    Decimal taxPaid;             // 本时段实缴税额: ZJ_JE − 收入 of collected rows with a 收入
};
// The read of the groups, both back ends' texts: binds :items (the ticked item codes,
// a textListParam), :fromMonth and :toMonth (yyyyMM), :buildings (an idListParam).
const NamedQuery& receivableDetailQuery();
// One statement: the groups by contract number, then item code.
QList<ReceivableDetailGroup> readReceivableDetail(Db& db, const ReceivableDetailConditions& c,
                                                  report::RunControl& run = report::quietRun());

// The tax contained in a gross amount at a rate in percent: gross × r / (100 + r), not rounded.
Decimal containedTax(Decimal gross, Decimal ratePercent);

// The grid as shown: a row per contract (the item pairs found by item code), then the
// "合计" row (each column from 面积 on summed as shown, written as a plain number; "0"
// under 明细) when there is a contract row.
report::Rows receivableDetailTable(const QList<FeeItemNode>& items, const QList<ReceivableDetailGroup>& groups);
report::Rows receivableDetailRows(Db& db, const ReceivableDetailConditions& c, report::RunControl& run = report::quietRun());

// The export's condition line: "统计年月：202401--202412".
QString receivableDetailTag(const QDate& fromMonth, const QDate& toMonth);

// The arrears list of one contract.
struct ContractArrearsConditions {
    QString contract;
    QStringList items; // ticked item codes
    QDate fromMonth;
    QDate toMonth;
};
// 序, 合同编号, 客户名称, 收费项目名称, 欠费年月, 欠费金额.
QList<ReportColumn> contractArrearsColumns();
// The same heads as the list's design pads them: the blanks after each set its width.
QStringList contractArrearsPaddedHeads();
// The contract's receivables of the items and months without a collection date, then
// a "合计" row (the amounts as shown, added) when there is one. By month, item, then row.
report::Rows contractArrearsRows(Db& db, const ContractArrearsConditions& c);
// "统计年月：202401-202412".
QString contractArrearsTag(const QDate& fromMonth, const QDate& toMonth);

} // namespace reports
