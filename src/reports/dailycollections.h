#pragma once
// The daily collection report (收款日报表) and the receipts-and-refunds list
// (收退款明细统计) of one office and a range of collection days.
//
// dailyCollections reads two lists with two statements: what was collected (the
// office's receipt lines, then contract and parking collections without receipt,
// summed per payer, item, day, collector and method) and what was refunded (contract
// and parking refunds of the range). dailyGrid lays them out as the screen shows them:
// collection rows, "收款小计：", refund rows numbered on after the subtotal,
// "退款小计：" and "余额：". receiptsAndRefunds is one statement: each receipt line with
// the amount refunded of its item on that receipt, and the collections without
// receipt with their refunded sum; refundsGrid closes it with "合计".
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "common/decimal.h"
#include "common/messages.h"
#include "common/reportframe.h"
#include "reports/collectionsources.h"

class Db;

namespace reports {

struct DailyConditions {
    QString office;      // GYD_DH
    QStringList items;   // fee-item codes (DH); display names for the receipts-and-refunds list
    QStringList methods; // payment methods (collections only)
    QString collector;   // empty: every collector (collections only)
    QDate from, to;
};

// The first refusal of the conditions, in the box it is shown in; an empty text when
// they can run. No office: the system's message. Reversed dates: titled with the
// program's name, the critical icon (its style joins the information and the critical
// flag; a box shows one icon, the graver). No item: titled "提示", the information icon.
MessageRequest dailyRefusal(const DailyConditions& c);
// The two the collection summary shares, the missing item in its window's wording.
MessageRequest reversedDatesRefusal();
MessageRequest missingItemRefusal(const QString& text);

struct DailyLine {
    QString book, number, payer, item, summary; // summary as shown: "[…]" or empty
    Decimal amount;                             // two decimals
    QString day;                                // yyyy-MM-dd or empty
    QString collector;                          // collections only
};

struct DailyLists {
    QList<DailyLine> collections;
    QList<DailyLine> refunds;
};

DailyLists dailyCollections(Db& db, const DailyConditions& c, report::RunControl& run);
// The two reads of dailyCollections, each with both back ends' texts (contract rows
// placed by their first unit in each one's way) and the conditions bound by name.
collected::CollectionRead dailyCollectionsRead(const DailyConditions& c);
collected::CollectionRead dailyRefundsRead(const DailyConditions& c);

// A grid row as shown; `band` marks a subtotal or balance row (grey, bold).
struct ShownRow {
    QStringList cells;
    bool band = false;
};

// The eleven columns of the daily report.
QList<ShownRow> dailyGrid(const DailyLists& lists);

struct RefundLine {
    QString book, number, payer, item, summary;
    QVariant amount; // Decimal, or null
    QString day, collector;
    QVariant refunded; // Decimal, or null
};

QList<RefundLine> receiptsAndRefunds(Db& db, const DailyConditions& c, report::RunControl& run);
// Its one read, both back ends' texts, the conditions bound by name.
collected::CollectionRead receiptsAndRefundsRead(const DailyConditions& c);
QList<ShownRow> refundsGrid(const QList<RefundLine>& lines);

// Shown rows through a report runner and back: each row its cells, then the band flag.
report::Rows toRows(const QList<ShownRow>& rows);
QList<ShownRow> fromRows(const report::Rows& rows);

} // namespace reports
