#pragma once
// Collections of a date window per office and charge year (项目实收年度汇总), and the
// units behind one office's amount.
//
// The collected rows: contract receivables of the ticked fee items, collected within the
// window (the whole last day counts), not refunded, placed in the office of the
// contract's first unit's building. Amounts are the gross ZJ_JE; the charge year is the
// first four characters of ZJ_CNY.
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "common/decimal.h"
#include "common/reportframe.h"
#include "reports/receivabledetail.h"

class Db;

namespace reports {

struct YearlyConditions {
    QStringList offices; // selected office codes
    QStringList items;   // ticked item codes
    QDate from;          // collection days, both whole
    QDate to;
};

// "您没有选择管理项目，无法进行统计！" without an office, "您没有选择收费项目，无法进行统计！"
// without an item.
ReportRefusal yearlyRefusal(const YearlyConditions& c);
// "未找到相应记录，无法统计！".
QString yearlyNothingFound();

// One office's collections by charge year (the first four characters of ZJ_CNY), exact.
struct YearlyOffice {
    QString code;
    QString name;
    QHash<QString, Decimal> byYear;
};
// The collections of the conditions, read in one statement: the first and the last
// charge year of every collected row, and the offices with collections (by the length
// of the code, then the code).
struct YearlyCollections {
    int firstYear = 0;
    int lastYear = 0;
    QList<YearlyOffice> offices;
};
// None when there is no collected row.
std::optional<YearlyCollections> yearlyCollections(Db& db, const YearlyConditions& c, report::RunControl& run = report::quietRun());
// 序, 管理处, "2019年度" … one per year of the range, 实收合计.
QList<ReportColumn> yearlyColumns(int firstYear, int lastYear);
// One row per office, its sum for each year of the range (0.00 for none), the office's
// total (its exact year sums added), then the "实收小计" row adding the figures as shown.
report::Rows yearlyRows(const YearlyCollections& sums);

// 序, 地址, 对方单位, 建筑面积, 实收金额.
QList<ReportColumn> yearlyDetailColumns();
// The units behind one office's amount, every year or one: a row per unit address,
// counterparty and area, the amount as a plain number, then the "合计" row when there is
// a row.
report::Rows yearlyDetailRows(Db& db, const YearlyConditions& c, const QString& office, std::optional<int> year);

// "收款日期范围：2023年04月01日至2023年04月26日".
QString yearlyTag(const QDate& from, const QDate& to);

} // namespace reports
