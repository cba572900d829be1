#pragma once
// The monthly receivables analysis of one office (应收帐款分析): for the ticked fee
// items and a month M, the contract receivables due in M (正常小计) and those due in the
// months before it and still open at the start of M, in five age classes by the month
// they fell due (ZJ_NY); what of them was collected in M, per item and in all; what of
// M's receivables was collected in the months before M (上月预收, aged by the month of
// collection); what stays unpaid; and the collection rate of M.
//
// The figures come from one grouped statement (item x age class x collection class);
// the grid's texts are written by a plain function with the screen's patterns, its
// subtotals and totals added from the texts shown. Behind every figure a detail list
// names the receivables, with the same conditions as the figure.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "common/messages.h"
#include "common/namedquery.h"
#include "common/reportframe.h"

class Db;

namespace reports {

struct AnalysisItem {
    QString code; // SetupSFXM.DH
    QString name; // SetupSFXM.XM, the item column's heading
};

struct AnalysisConditions {
    QString office;     // office code; empty: none chosen
    QString officeName; // the office's name, for the export title
    QList<AnalysisItem> items; // ticked, in tree order
    QDate month;               // any day of M
};

// The refusal of the conditions in its box, or an empty text: "请选择管理项目！" without
// an office, in a plain box under the program's title; "请选择收费项目!" without a
// ticked item, under "提示" with the information icon.
MessageRequest analysisRefusal(const AnalysisConditions& c);

// The figure rows of the grid, from the top, and their labels.
enum AnalysisRow { Over180 = 0, Days90To180, Days61To90, Days31To60, Days1To30, OverdueSubtotal, CurrentSubtotal, GrandTotal };
QStringList analysisRowLabels();

// The grid's columns for the ticked items: 序, 内容, 应收, 实收 per item and 合计,
// 上月预收, 未收账款, 回款率 (two heading rows).
QList<ReportColumn> analysisColumns(const QList<AnalysisItem>& items);
// The first heading of each column with the blanks that widen it on the screen.
QStringList analysisPaddedHeads(int itemCount);
// The columns whose equal neighbours merge down the grid: 序, 内容, 应收 and the last three.
QList<int> analysisMergedColumns(int itemCount);

// What one item adds to an age class: due, collected in M and, in the class of M
// itself, what was collected one, two, three, four to six and more than six months
// before M.
struct AnalysisFigure {
    Decimal due;
    Decimal collected;
    Decimal prepaid[5];
};
// Per ticked item (in the conditions' order), per class: 0 = due in M, 1..5 = the
// overdue classes (M-1, M-2, M-3, M-6..M-4, M-7 and before).
using AnalysisFigures = QList<QList<AnalysisFigure>>;
// The figures' one read with its values: both back ends' texts, the class months
// (:m0 … :m7), the collection days (:since0 … :since7), the office and the items bound by name.
struct AnalysisRead {
    NamedQuery query;
    QVariantMap values;
};
AnalysisRead analysisRead(const AnalysisConditions& c);
AnalysisFigures analysisFigures(Db& db, const AnalysisConditions& c, report::RunControl& run = report::quietRun());

// The eight figure rows as the grid shows them: number, label, then the n + 5 figure
// cells written with the analysis' patterns ("#0.00", "#.00", " #0.00", "#0.00%").
report::Rows analysisGrid(const AnalysisConditions& c, const AnalysisFigures& figures);
// Both in one: the rows of a run.
report::Rows analysisRows(Db& db, const AnalysisConditions& c, report::RunControl& run = report::quietRun());

// Whether a cell (figure row, grid column) has a detail list: not the subtotal and the
// grand total rows, not 序, 内容 and 回款率.
bool analysisCellHasList(int itemCount, int row, int column);
// The receivables behind a figure: 序, 合同编号, 客户名称, 座落, 收费项目名称, 应收年月,
// 收费年月, 应收金额 (as the list writes it), 收款日期. Empty for a cell without a list.
report::Rows analysisDetail(Db& db, const AnalysisConditions& c, int row, int column);
// The list's columns: the 合计 line adds the amounts as shown.
QList<ReportColumn> analysisDetailColumns();

} // namespace reports
