#pragma once
// The collection summary (收款汇总表): per ticked office, fee class and fee item, the
// gross amount, the tax and the net income collected in a range of days, from four
// sources (the office's receipt lines, contract, parking-registration and
// parking-space collections without receipt), each its own row; office subtotals
// "小计" and one "合计". One statement for all ticked offices.
//
// The detail list behind a row (收费明细清单): the office's receipt lines and its
// collections without receipt of one fee item, one statement, and a "合计" whose tax is
// the sum of the shown taxes. Month lists in its summaries are shortened by
// mergeSummaryMonths (摘要月份合并).
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "common/decimal.h"
#include "common/reportframe.h"
#include "reports/collectionsources.h"
#include "reports/dailycollections.h"

class Db;
class Dialect;

namespace reports {

enum class SummaryMode {
    AllReceipts,  // "不分部门统计": every receipt the office's department issued
    ByDepartment, // "按部门统计": receipts of the user's department that carry no office
    ByOffice,     // "按管理项目统计": receipts of the department that carry the office
};
QStringList summaryModeNames();

struct SummaryConditions {
    QStringList offices; // GYD_DH of the ticked offices, in list order
    QStringList items;   // DH
    QStringList methods;
    SummaryMode mode = SummaryMode::AllReceipts;
    QString userDept; // CurrentDeptNo (按部门统计)
    QDate from, to;
};

// The first refusal of the conditions in its box, or an empty text: reversed dates, no
// item (the daily lists' boxes). No office ticked is no refusal: the run shows the head
// row alone.
MessageRequest summaryRefusal(const SummaryConditions& c);

// One office-class-item row of one source.
struct SummaryRow {
    QString office, officeName, feeClass, item, itemName;
    QVariant amount; // Decimal or null
    QVariant net;    // Decimal or null
};

// The rows of every ticked office, office by office in the order of the list, each
// office's rows ordered by class, item and source.
QList<SummaryRow> collectionSummary(Db& db, const SummaryConditions& c, report::RunControl& run);
// The one read of every ticked office: both back ends' texts (contract rows placed by
// their first unit in each one's way), the conditions bound by name.
collected::CollectionRead summaryRead(const SummaryConditions& c);

// The nine columns as shown: 序, office, class, item, 金额, 税额, 收入, "明细", key.
// Bands (subtotal and total) carry band = true; the total row is the last.
QList<ShownRow> summaryGrid(const QList<SummaryRow>& rows);
QStringList summaryHeads();

// The office code and the fee item of a summary row's key ("41 01").
struct DetailKey {
    QString office, item;
};
DetailKey detailKeyOf(const QString& key);

struct DetailConditions {
    QString office, item;
    QStringList methods;
    QDate from, to;
};

// The fifteen columns of the detail list, with "合计" after the rows when there are any.
QList<ShownRow> collectionDetail(Db& db, const DetailConditions& c, report::RunControl& run);
// Its one read, both back ends' texts, the conditions bound by name.
collected::CollectionRead detailRead(const DetailConditions& c);
QStringList detailHeads();

// 摘要月份合并: runs of consecutive months (YYYYMM) in a comma list become
// "first-last"; a text without a comma stays as it is.
QString mergeSummaryMonths(const QString& text);

} // namespace reports
