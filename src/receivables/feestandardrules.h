#pragma once
// Rules of the fee standards screen that do not need a window: which parts of the
// period editor a charging method opens, the label of the rent-free box, the notice
// start month of a new period, the period chosen when an item is listed, and which
// cells of the receivables list the user may type into.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "contracts/feeperiods.h"

namespace receivables::feestandard {

// What the method choice opens in the editor.
struct EditorSwitches {
    bool fixedFrame = true;             // 根据固定价格收费 and its boxes
    bool usageFrame = false;            // 根据使用数量收费 and its boxes
    bool quantityIsDaysEnabled = false; // 数量为租赁天数 (with 单价×租赁面积×数量 only)
    bool receivables = true;            // 生成应收帐 and the receivables list
};
EditorSwitches editorSwitches(bool usageBased, contracts::PeriodInput::Usage usage, bool quantityIsDays);

// The caption beside the rent-free month box: "减免天数" while 按天计费 is ticked,
// else "减免月数".
QString rentFreeLabel(bool byDay);

// The notice start month a new period's start date gives ("YYYYMM"; empty for no date).
QString noticeStartMonth(const QDate& start);

// The period an item's list makes current: the first (in list order) ending today
// or later; -1 when every period has ended.
int currentPeriodIndex(const QList<QDate>& ends, const QDate& today);

// The figures of a receivables list line the user may type.
enum class ReceivableField { ChargeMonth, DateRange, Amount, UnitPrice, Quantity, Description };
// Whether a figure takes typing: the charge month of a row not stored yet, and the
// date range, amount, unit price, quantity and description; nothing of a refunded row.
// The due month (the due-month panel sets it) and the collection, receipt and refund
// figures (the cashier's desk fills those) are no field and never typed.
bool receivableFieldEditable(ReceivableField field, bool stored, bool refunded);
// The field Enter moves the editor to; none when Enter on `field` ends the row and
// saves the list.
std::optional<ReceivableField> nextReceivableField(ReceivableField field, bool stored);
// Amount, unit price and quantity take numbers only.
bool receivableNumberField(ReceivableField field);

// The 11 cells of a period in the fee standard browser: number, dates, method text,
// amount or price with three decimals, rent-free count ("默认" when none), interval
// with "月" and billing day as stored (empty when none is), payment term with "天",
// late-fee rate ("0" when none), ID.
QStringList browserPeriodCells(const contracts::FeePeriod& p, int number);
// Its columns as the browser's grid lays them: the shown ones up to the late-fee rate,
// then the ID, hidden.
enum BrowserPeriodColumn { kBrowserPeriodLastShown = 9, kBrowserPeriodId = 10 };

// One notice line drawn from a fee period (收费通知单清单信息), as the browser shows it.
struct NoticeLine {
    qint64 id = 0;
    QString month; // 收费年月, YYYYMM
    QString dateRange;
    QString amount; // 本月应收, as stored
    QString unitPrice;
    QString quantity;
    QString description;
};
// The 8 cells of a notice line: number, month as YYYY-MM, date range, amount, unit
// price, quantity, description, ID.
QStringList noticeLineCells(const NoticeLine& l, int number);
enum NoticeColumn { kNoticeNumberCol = 0, kNoticeMonthCol, kNoticeDateRangeCol, kNoticeAmountCol, kNoticeUnitPriceCol,
                    kNoticeQuantityCol, kNoticeDescriptionCol, kNoticeIdCol };
// A stored month "YYYYMM" as the lists show it, "YYYY-MM"; any other text as it stands.
QString monthCellText(const QString& yyyymm);

} // namespace receivables::feestandard
