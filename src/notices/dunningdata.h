#pragma once
// Dunning notices: the contracts of an office's buildings that still owe receivables
// of chosen fee items up to a month (the arrears tree of both dunning screens), the
// conditions that select one contract's notice for the report printer, and the
// check that a dunning print format is there. Data access only: it takes Db&,
// throws DbError and never shows a message.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "notices/reportprinter.h"

class Db;

namespace notices::dunning {

// The form names the dunning formats are meant for (自定义打印格式.窗体名称).
inline constexpr const char* kNoticeScreen = "frm缴款通知书打印";
inline constexpr const char* kSecondScreen = "frm催缴通知单打印";

// The marker after a contract's name: "【已中止】" when it was stopped early,
// "【已超期】" when its end date is today or earlier, else nothing.
QString markerOf(const QDate& stopped, const QDate& end, const QDate& today);

struct ArrearsContract {
    QString contractNo; // 合同编号
    QString party;      // 对方单位
    QString marker;
    // "number party" with the marker right after the name.
    QString text() const { return contractNo + QLatin1Char(' ') + party + marker; }
};

struct ArrearsBuilding {
    qint64 id = 0;
    QString address;
    QList<ArrearsContract> contracts;
};

// The office's buildings among `range` (the operator's buildings), building 2 before
// 10, each with the contracts of a listed type that have a unit in it and an open
// receivable of one of `items` charged in `month` ("YYYYMM") or before (not collected,
// neither settled nor adjusted: what is still owed, receipt or not), by contract
// number. A contract with units in several buildings is listed once, under the first.
// A building without such contracts keeps its place without any. Two statements.
QList<ArrearsBuilding> arrearsTree(Db& db, const QString& office, const QList<qint64>& range, const QStringList& items,
                                   const QString& month, const QDate& today);

// A fee item of the dunning screens' item tree.
struct TreeFeeItem {
    QString code;     // DH, as stored
    QString name;     // XM
    QString category; // 收费类别
};
// Every fee item, stopped ones included (their receivables may still be owed), by
// category and then code as the database orders them. Throws DbError.
QList<TreeFeeItem> feeItemTree(Db& db);

// How the list condition groups the notice's rows.
enum class Grouping {
    None,          // every open receivable ("明细")
    ByItem,        // "GROUP BY SETUPSFXM.XM" ("汇总")
    ByItemAmount,  // "GROUP BY SETUPSFXM.XM, WYZJ.ZJ_JE" (the notice screen)
};

// The head condition of one contract's notice: 合同信息.合同编号 = the number.
notices::reportprinter::Condition headCondition(const QString& contractNo);
// The list condition: the contract's open receivables of `items` up to `month`,
// grouped as asked. Every value is bound.
notices::reportprinter::Condition listCondition(const QString& contractNo, const QStringList& items, const QString& month, Grouping grouping);

// The dunning formats of the department ("number name") for the second screen, by
// name: what its "打印" offers. Throws DbError.
QList<notices::printformats::PrintFormat> secondScreenFormats(Db& db, const QString& deptNo, const QString& deptName);
// 检查通知格式: yes when the department has a dunning format for the second screen.
bool 检查通知格式(Db& db, const QString& deptNo, const QString& deptName);

// The message of a month text that is no month ("是非法日期" after the text); empty
// when it is six characters that read as a year and month.
QString monthTextRefusal(const QString& text);

} // namespace notices::dunning