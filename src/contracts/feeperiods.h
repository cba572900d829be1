#pragma once
// Fee periods of a contract (合同收费标准设置): the amount and length of a period,
// the totals of a fee item's periods, and the checked save of a period. Every
// place that shows a period's amount or the totals of a list reads them here, so
// they never disagree with each other or with the generated receivables.
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>
#include <QStringList>

#include "common/decimal.h"
#include "common/outcome.h"

class Db;
class QSqlQuery;

namespace contracts {

// The six charging methods the four method flags encode.
enum class PeriodMethod {
    MonthlyFixed,   // 每月按固定标准收费
    DailyFixed,     // 每一个计费间隔按固定标准×实际天数收费
    ByMeter,        // 按抄见数×单价收费
    AreaByQuantity, // 按租赁面积×单价×数量收费
    AreaByDays,     // 每一个计费间隔按单价×租赁面积×实际天数收费
    ByQuantity,     // 按实际发生数×单价收费
    None,           // a usage-based row with no usage flag set
};

// One fee period as stored (合同收费标准设置): the one record of a period that the
// amount rules, the period lists and editor, the receivable generation, the renewal,
// the early settlement and the turnover screen read (feePeriodFromRow, readPeriods).
// The lease area is the contract's, filled where the reader joins it.
struct FeePeriod {
    qint64 id = 0;
    QString contractNo; // 合同编号
    QString itemCode;   // 收费项目代号
    QString itemName;   // 收费项目名称
    QDate start;        // 起始日期, first day charged
    QDate end;          // 终止日期, last day charged
    bool byDay = false;      // 按天计费
    bool byQuantity = false; // 按数量
    bool byArea = false;     // 按面积
    bool byMeter = false;    // 按抄见数
    // A usage flag is not stored as unset (1 or Null): the row is usage-based, and
    // with none of the three set it has no method.
    bool usageBased = false;
    Decimal fixedAmount;    // 固定金额: per day when charged by day, else per row
    Decimal unitPrice;      // 单价
    // Whether 固定金额, 单价 and 计费日期 are stored (not NULL): the lists show an empty
    // rate or billing day where none is, and so does the period editor.
    bool fixedAmountStored = true;
    bool unitPriceStored = true;
    bool billingDayStored = true;
    QString description;    // 说明
    QString rentFreeMonths; // 减免月份, month numbers separated by ","
    QString rentFreeDays;   // 减免天数, one day count per month, 0 = the whole month
    // 计费间隔 in months, as stored (a bad value must be seen); nullopt when none is stored.
    std::optional<Decimal> interval = Decimal(1);
    Decimal billingDay = 1; // 计费日期, as stored (0 when none is)
    QVariant paymentTerm;   // 账期, copied into the receivables as stored
    QVariant lateFeeRate;   // 滞纳金费率 (a Decimal), copied into the receivables as stored
    QVariant noticeMonths;  // 通知单打印月份数
    QString noticeStartMonth;        // 通知单打印起始月份
    bool firstMonthSeparate = false; // 首月独立
    bool annualCommission = false;   // 按年营业额提成
    QString modeCode;                // 提成模式编号
    QString modeName;                // 提成模式名称
    QString unit;                    // 计量单位 of a usage-based period
    QString surchargeCode;           // 附加费项目代号
    QString surchargeName;           // 附加费项目名称
    QVariant surchargeRate;          // 附加费费率 as stored (the editor alone reads it as a number)
    Decimal leaseArea;               // 合同信息.面积, where the reader joins it
};

// The interval in whole months as the amount rules and the lists read it: 1 when none is stored.
int intervalMonths(const FeePeriod& p);
// The billing day as a whole number.
int billingDayNumber(const FeePeriod& p);

// The one reading of the method flags. `usageBased`: the row is not stored with all
// three usage flags unset (see FeePeriod); with none of them set it has no method.
PeriodMethod periodMethod(bool byDay, bool byQuantity, bool byArea, bool byMeter, bool usageBased);
PeriodMethod periodMethod(const FeePeriod& t);
// The SQL condition of the periods charged by quantity (PeriodMethod::ByQuantity) on the
// columns of `prefix` (a table alias with its dot, or empty): 按数量 stored as 1, 按抄见数
// and 按面积 stored as 0 or not at all. Unlike periodMethod, it takes a 按数量 stored as
// any value but 1 as unset: the usage lists have always read the flag so.
QString byQuantitySql(const QString& prefix);
QString periodMethodText(PeriodMethod m);
// Whether receivables are generated from periods of this method.
bool methodGeneratesReceivables(PeriodMethod m);

// The sum of a rent-free day list ("15,0" gives 15); entries that are no number count 0.
int rentFreeDaySum(const QString& list);

// A period's own length and amount.
struct PeriodAmount {
    int days = 0;  // calendar days, both ends counted
    int count = 0; // the charged count (days or months) less the rent-free days
    Decimal amount;
};
// The count is the days for the per-day methods; for the monthly method the
// calendar months from start to end, plus one when the billing day is the 1st
// (natural months), at least 1. Each interval of N months charges the amount
// once: (count div N) × amount. Amounts are rounded to `precision` decimals.
// Methods without a computed amount give the days and 0.
PeriodAmount periodAmount(const FeePeriod& t, const Decimal& leaseArea, int precision);

// The totals of a fee item's periods: the days of all of them and the sum of
// their amounts (to the cent).
struct PeriodTotals {
    int days = 0;
    Decimal amount;
};
PeriodTotals periodTotals(const QList<FeePeriod>& periods, const Decimal& leaseArea);

// The columns of a stored period as feePeriodFromRow reads them, each prefixed by
// `prefix` (a table alias with its dot, or empty); the lease area is not among them.
QString feePeriodColumns(const QString& prefix);
constexpr int kFeePeriodColumnCount = 29;
// The period read from `q`, its columns as feePeriodColumns names them from `first` on.
FeePeriod feePeriodFromRow(const QSqlQuery& q, int first);

// The fee periods of a contract's fee item as stored, in start order, with their IDs.
QList<FeePeriod> readPeriods(Db& db, const QString& contractNo, const QString& itemCode);
// The one stored period with this ID; nullopt when gone.
std::optional<FeePeriod> readPeriodTerms(Db& db, qint64 periodId);
// The 17 cells of a period's row in the period list: number, dates, method text,
// amount, rent-free months and days, interval, billing day, payment term, late-fee
// rate, notice months and start, first month, commission mode code and name, ID.
QStringList periodListCells(const FeePeriod& p, int number);
// The contract's lease area (0 when it has none).
Decimal contractLeaseArea(Db& db, const QString& contractNo);

// A period as the editor holds it, texts as typed: what the editor's boxes show and
// what savePeriod checks and stores. It is the editor's input, not a reading of the
// table: editorInputOf fills it from a stored period.
struct PeriodInput {
    QString contractNo;
    QString itemCode;
    QString itemName;
    QDate start;
    QDate end;
    bool usageBased = false; // 根据使用数量收费
    enum Usage { NoUsage, Meter, AreaQuantity, Quantity } usage = NoUsage;
    bool quantityIsDays = false; // 数量为租赁天数
    bool byDay = false;          // 按天计费
    QString fixedAmount;         // 收费标准
    QString fixedUnitPrice;      // the price beside 按单价×建筑面积×365/12
    QString fixedRemark;
    QString unitPrice; // 单价 of a usage-based period
    QString unit;      // 计量单位
    QString usageRemark;
    QString surchargeCode; // empty: "无"
    QString surchargeName;
    QString surchargeRate;
    QString rentFreeMonths;
    QString interval;
    QString billingDay;
    QString paymentTerm;
    QString lateFeeRate;
    QString rentFreeDays;
    QString noticeMonths;
    QString noticeStartMonth; // YYYYMM
    bool firstMonthSeparate = false;
    bool annualCommission = false;
};

// A stored period as the editor's boxes show it: each value as stored, nothing where
// none is; the boxes of the other kind (fixed or usage-based) stay empty.
PeriodInput editorInputOf(const FeePeriod& p);

// The rent-free day check of one month: empty when `days` fits the month. February
// takes 29 only when `leapFebruary` (the period covers a 29 February).
QString rentFreeDaysRefusal(int month, int days, bool leapFebruary);

// Trims a comma list and drops one trailing comma ("3,4," gives "3,4").
QString cleanCommaList(const QString& text);

// The question the screen asks before a save, empty when none: a fixed price of 0,
// or a unit price of 0 for the area and quantity methods.
QString zeroAmountQuestion(const PeriodInput& in);

// The checks that come before the zero-amount question: the dates, the interval and
// the billing day. Empty when they pass.
QString checkPeriodDatesAndInterval(const PeriodInput& in);

// A refusal of the editor's values. `plain`: told in a plain box (no icon, the
// application's title), as a rent-free day count too large for its month and a
// payment term of 0 are; the others are the screen's notes.
struct PeriodRefusal {
    PeriodRefusal(QString text = {}, bool plainBox = false) : message(std::move(text)), plain(plainBox) {}
    QString message;
    bool plain = false;
};

// Checks the editor's values without the database (those above first); cleans the
// rent-free lists in place. Empty when the period may be stored, otherwise the refusal.
PeriodRefusal checkPeriodRefusal(PeriodInput& in);
QString checkPeriodInput(PeriodInput& in);

// The 365/12 rule: a monthly fixed amount from a price per area unit, rounded to
// `precision` decimals.
Decimal monthlyAmountFromAreaPrice(const Decimal& leaseArea, const Decimal& price, int precision);

struct PeriodSaveResult : ::Outcome { // the message: the refusal
    qint64 id = 0;                      // the stored period
};
// Stores the period: a new one when `periodId` is 0, else the stored one. An empty
// late-fee rate is stored as 1 and empty print months as 1, as the notices and the
// receivables expect them; an empty payment term is refused as a term of 0. One
// transaction; refuses what checkPeriodInput refuses, a period that overlaps another
// of the same contract and fee item or lies outside the contract's lease term, and
// a period that is gone. Throws DbError on a database failure.
PeriodSaveResult savePeriod(Db& db, PeriodInput in, qint64 periodId);

// The fee items a contract has periods of, in code order (code, name).
QList<std::pair<QString, QString>> contractPeriodItems(Db& db, const QString& contractNo);
} // namespace contracts
