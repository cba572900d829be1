#pragma once
// The collection assessment of one department and a year up to a chosen month: what
// its contracts' receivables collected per fee item, split by the period of charge
// months paid for ("实收"), and the prepayments by month received and charge month
// ("预收"). A contract belongs to the office of its first unit (the smallest unit id of
// its unit rows, whatever their dates), the office to its department. A receivable
// counts by its collection date alone. Each table is one grouped statement; the
// placing of its sums into rows and columns is a plain function over those sums.
#include <QList>
#include <QString>
#include <QStringList>

#include "common/decimal.h"

class Db;

namespace reports {

// "请选择考核统计部门！" without a department, "年月非法" unless the month text is exactly
// six digits whose last two are a month 01..12; empty when the run may go.
QString assessmentRefusal(const QString& departmentCode, const QString& monthText);

struct AssessmentItem {
    QString code; // SetupSFXM.DH
    QString name; // SetupSFXM.XM
};

struct AssessmentConditions {
    QString department;          // 职能部门编号
    int year = 0;                // Y
    int month = 0;               // M, 1..12
    QList<AssessmentItem> items; // the ticked fee items, in list order
};

// One grouped sum: the collections of a fee item for one charge month, received before
// the year (receivedMonth empty) or in the month receivedMonth (yyyyMM).
struct CollectedSum {
    QString item;
    QString receivedMonth;
    QString chargeMonth;
    Decimal amount;
    bool hasAmount = false; // false: every amount of the group was empty
};

// The "实收" heads and the "预收" row and column heads of year Y.
QStringList collectionHeads();
QStringList prepaymentColumnHeads(int year); // Y01..Y12, "以后年度", "合计"
QStringList prepaymentRowHeads(int year);    // "以前年度", Y01..Y12, "合计"

// The "实收" table from the year's collections (received from 1 January of Y up to the
// end of month M): a row per fee item in list order (name, 合计, 以前年度, 年初至当前月,
// 当前次月至年末, 以后年度) and the totals row "合计". A period cell shows its sum as a
// plain number (1200, 1234.5), empty without collections; the 合计 column and the
// totals row show "#.00" (1200.00, .50). Sums go to their row by fee-item code.
QList<QStringList> collectionRows(const AssessmentConditions& c, const QList<CollectedSum>& sums);
// The "预收" matrix: 14 rows (以前年度, Y01..Y12, 合计) of 14 cells (Y01..Y12,
// 以后年度, 合计), "#.00" each ("0.00" for a sum of empty amounts, as for an empty
// 以后年度 cell). A month received after M stays empty; a collection counts
// only for a charge month after the month it was received in; the "以前年度" row adds a
// month of Y into its total only once M has reached it; the totals row adds the rows
// of the twelve months.
QList<QStringList> prepaymentRows(const AssessmentConditions& c, const QList<CollectedSum>& sums);

// The departments that a commercial office names, each once, by code (a department
// serving three offices is one choice, not three entries of one code).
struct AssessmentDepartment {
    QString code; // 职能部门编号, trimmed
    QString name; // 职能部门名称, trimmed
    QString text() const { return code + QLatin1Char(' ') + name; } // as the list shows it
};
QList<AssessmentDepartment> assessmentDepartments(Db& db);
// Every fee item, retired ones too, ordered by code as text.
QList<AssessmentItem> assessmentItems(Db& db);
// The sums of the year's collections up to the end of month M ("实收").
QList<CollectedSum> collectionsOfYear(Db& db, const AssessmentConditions& c);
// The sums of collections up to the end of month M for charge months from Y01 on,
// those received before the year with an empty month ("预收").
QList<CollectedSum> prepaymentsOfYear(Db& db, const AssessmentConditions& c);

} // namespace reports
