#pragma once
// Arrears and amounts collected in advance at a cut-off date, in year buckets of the
// charge month around the cut-off year: per office and fee item over the contracts'
// receivables, or per owner household account and fee item over the accounts'.
//
// Arrears: charged for the cut-off month or earlier, neither collected nor adjusted by
// the start of the cut-off day. In advance: charged for a later month, collected by the
// start of the cut-off day and not adjusted by then. These dated windows are the
// reports' own measures, not the open-receivable rule of the front desk. Refund and
// settlement dates are not read.
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "common/namedquery.h"
#include "common/reportframe.h"

class Db;

namespace reports {

enum class ArrearsKind {
    ArrearsByOffice,  // 项目欠费汇总统计
    ArrearsByAccount, // 项目欠费统计
    AdvanceByOffice,  // 项目溢收汇总统计
    AdvanceByAccount  // 项目溢收统计
};

// What tells the four screens apart.
struct ArrearsVariant {
    QString formName;
    QString caption;    // window caption, export title and sheet name
    QString officeBox;  // caption of the office list's frame
    QString itemBox;    // caption of the fee-item list's frame
    bool maximised;     // maximised whenever it becomes the active window
};
const ArrearsVariant& arrearsVariant(ArrearsKind kind);
bool isAccountReport(ArrearsKind kind);
bool isAdvanceReport(ArrearsKind kind);

struct ArrearsConditions {
    ArrearsKind kind = ArrearsKind::ArrearsByOffice;
    QDate cutoff;
    QStringList offices; // office codes, in list order
    QStringList items;   // fee-item codes, in list order
    // The list entries ("code name") the rows show for a code.
    QHash<QString, QString> officeTexts;
    QHash<QString, QString> itemTexts;
};

// "请选择管理处！" without an office, "请选择收费项目！" without a fee item; empty otherwise.
QString arrearsRefusal(const ArrearsConditions& c);

// The grid's columns for a cut-off year: the year heads ("2021年前欠费" …
// "2025年后溢收"), widths (the year columns 1200 twips by office, 1100 by account),
// formats and the totals row ("合计" under office and the next column, shown figures
// added, the count added).
QList<ReportColumn> arrearsColumns(ArrearsKind kind, int year);
// The columns a new cut-off date sets back to their widths: every one on the office
// summaries; the year columns and the hidden last one on the account lists, whose
// other columns keep the widths the last run gave them.
bool arrearsWidthResets(ArrearsKind kind, int column);

// The summaries' read (not the accounts' list) with its values: both back ends' texts,
// the window's months and day, the offices and the items bound by name.
struct ArrearsSummaryRead {
    NamedQuery query;
    QVariantMap values;
};
ArrearsSummaryRead arrearsSummaryRead(const ArrearsConditions& c);

// One statement (none, and no rows, without an office or a fee item); the rows as
// the grid shows them, records that the report leaves out
// already skipped: an office row whose four buckets add up to zero (arrears summary),
// an account row whose four buckets are all zero (both account lists); the advance
// summary keeps every row. Each row is numbered (序) across offices.
// By office: 序, office, item, four buckets, total of the shown buckets, contracts, area 0.
// By account: 序, office, address, holder, item, standard, 起始时间, four buckets,
// the shown buckets' total as a plain number, 说明, and the hidden last column.
report::Rows arrearsRows(Db& db, const ArrearsConditions& c, report::RunControl& run = report::quietRun());

// The table as shown: the rows, then the totals row, whose figures stay empty when no
// row was shown.
QList<QStringList> arrearsShown(ArrearsKind kind, int year, const report::Rows& rows);

// The shading of each shown row: which office band (offices alternate) and which row
// band (rows alternate) it is in, true for the first, third … of each.
struct ArrearsBand {
    bool officeFirst = true;
    bool rowFirst = true;
};
QList<ArrearsBand> arrearsBands(const report::Rows& rows);
// The text columns whose equal neighbours merge: the office, and on the account
// lists the address and the holder.
QList<int> arrearsMergedColumns(ArrearsKind kind);

// Whether the department holds the right "预算执行情况", which frees the office choice
// (by department alone, whatever the post).
bool hasBudgetReviewRight(Db& db, const QString& departmentNo);

} // namespace reports
