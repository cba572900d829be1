#pragma once
// The invoicing statistics: every line of the receipts and invoices an office's
// department issued in a range of days, limited to chosen fee items, receipt
// types and payment methods; tax invoices issued for internal receipts listed
// last, their numbers marked "(换票)". Reads only.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "common/decimal.h"

class Db;
class Grid;

namespace invoicing {

struct StatsConditions {
    QString office; // GYD_DH
    QDate start, end;
    QStringList feeItems;
    QStringList receiptTypes;
    QStringList methods; // the payment methods chosen (every listed one for "选择全部")
    bool uncollectedOnly = false;
};

struct StatsLine {
    QString book, number, payer, item, summary; // summary "[…]" or empty
    Decimal amount;                             // rounded to two decimals
    QString issuedOn, collectedOn, issuer;      // dates yyyy-MM-dd
    QString tax;                                // "0.00" or empty
};

// The receipt-type condition list: every receipt type by code, with its tax-control
// flag (the fee-item list is reference/feeitemtree.h).
struct StatsReceiptType {
    QString code, name;
    bool taxControl = false;
};
QList<StatsReceiptType> statsReceiptTypes(Db& db);

// Why the run cannot start ("收款日期起始日期…", "请选择收费项目!", "请选择票据类型!"), or empty.
QString statsRefusal(const StatsConditions& c);
// Ordinary lines by book, number, payer; then the exchange invoices' lines.
QList<StatsLine> invoiceStatistics(Db& db, const StatsConditions& c);

// The twelve columns of the result grid (and the filter grid).
void declareStatsGrid(Grid* grid);
// Rows of the lines, and a shaded bold total row "合计：" when there are any.
void showStatsLines(Grid* grid, const QList<StatsLine>& lines);
// Shows the lines (those the result grid shows) whose payer contains `payer` (letter
// case counts) with a total row "合计" of their amounts as shown, the first four columns
// at least as wide as the result grid's; false (the filter grid untouched) when none
// matches.
bool filterByPayer(const QList<StatsLine>& lines, const Grid* result, Grid* filter, const QString& payer);

} // namespace invoicing
