#pragma once
// How much of each contract's receivables of a period inside one year has been written
// off by collection (应收帐款销帐情况): per contract, a pair of columns per month (the
// receivable and its collection mark), the period's totals, a totals row and a row of
// collection rates. A receivable counts as collected once it has a collection date.
#include <QList>
#include <QString>
#include <QStringList>

#include "common/reportframe.h"
#include "reports/receivabledetail.h"

class Db;

namespace reports {

// The period list: its items and the months each presets.
struct WriteOffPeriod {
    QString name;
    QString fromMonth;
    QString toMonth;
};
const QList<WriteOffPeriod>& writeOffPeriods();

// The conditions as typed: the month and year fields are read by writeOffRefusal.
struct WriteOffConditions {
    QList<qint64> buildings;
    QStringList items;    // ticked item codes
    QString year;         // the year field
    QString fromMonth;    // the month fields ("1", "01", …)
    QString toMonth;
};

// In this order: "请选择统计区域！" (提示); a month field of more than two characters or
// not a number: "月份格式不正确，请重新输入(例：01)" (提醒); a year that is not four
// digits: "年份格式不正确，请输入四位数字年份(例：2024)" (提醒); the end month before the
// start: "起始年月不能大于结束年月" (提醒); "请选择收费项目!" (提示).
ReportRefusal writeOffRefusal(const WriteOffConditions& c);

// The months of the period as whole numbers (13 is kept: it matches nothing).
QList<int> writeOffMonths(const WriteOffConditions& c);

// 序, 合同编号/座落, 客户名称, 面积, per month "m月" and "收款", 合计应收, 合计已收, 合计欠收.
QList<ReportColumn> writeOffColumns(const QList<int>& months);
// The same heads with the blanks the run's format text pads them with; a column is
// never narrower than its padded head.
QStringList writeOffPaddedHeads(const QList<int>& months);
// The heading row of the window's design before any run: 序, 合同编号/座落, 客户名称 and
// an empty hidden column, and the first three padded.
QList<ReportColumn> writeOffDesignColumns();
QStringList writeOffDesignPaddedHeads();

// One grouped statement with a sum per month column. The rows as shown, by contract
// number: a row per contract (marks "-" and "√" in the month pairs), then, when there is
// one, "按金额统计：" (each column summed) and "按金额统计收缴率：" (collected over receivable
// per 收款 column and for the period).
report::Rows writeOffRows(Db& db, const WriteOffConditions& c, report::RunControl& run = report::quietRun());

// The export's condition line: "统计时段：2024年上半年".
QString writeOffTag(const QString& year, const QString& periodName);

} // namespace reports
