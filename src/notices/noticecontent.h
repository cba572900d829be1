#pragma once
// What the layout engine prints of a payment notice, read from the database: the
// header of a listed notice, its fee lines (one per display name, or one per
// receivable) and its total. Data access only: takes Db&, throws DbError.
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

#include "notices/noticedata.h"
#include "notices/noticeengine.h"

class Db;

namespace notices {

// The dates of a 日期范围 text "从<start>至<end>止": the start is the text from its
// second character up to the first "至", the end the text between that "至" and the
// next "止". Without "至" and a "止" after it neither date is read; a side that is
// not a date is an invalid date.
struct DateBounds {
    QDate start, end;
};
DateBounds dateRangeBounds(const QString& range);

// The header the engine prints for a listed notice; the bar code encodes its ID.
notices::noticeprint::Header noticeHeader(const NoticeRow& row);

// One line per display name of the notice's receivables whose item is known, by
// display name (no name first): months spanned, amount, earliest start 至 latest end.
QList<notices::noticeprint::Item> noticeItems(Db& db, qint64 noticeId);
// The same for many notices in one statement, by notice ID (every ID present).
QHash<qint64, QList<notices::noticeprint::Item>> noticeItems(Db& db, const QList<qint64>& noticeIds);
// One line per receivable of the notice, by item code, with its parking
// registration's fields; one blank line when the notice has none. `withRemark`:
// the fee note is 费用说明 followed by one blank and 备注 when the receivable has one
// (the second notice screen's fee note).
QList<notices::noticeprint::Detail> noticeDetails(Db& db, qint64 noticeId, bool withRemark = false);
QHash<qint64, QList<notices::noticeprint::Detail>> noticeDetails(Db& db, const QList<qint64>& noticeIds, bool withRemark = false);
// One line per fee item code of per-receivable lines in code order: the amounts
// summed, every other field from the item's last receivable. No lines: one blank line.
QList<notices::noticeprint::Detail> itemPrintRows(const QList<notices::noticeprint::Detail>& receivables);
// The sum of the notice's receivables as "#0.00"; "0" when it has none.
QString noticeTotal(Db& db, qint64 noticeId);
QHash<qint64, QString> noticeTotals(Db& db, const QList<qint64>& noticeIds);

// The fee item codes whose receivables a type prints as detail lines: its items
// marked 显示明细 = 1, by code, or every code of such a display name, in stored order.
QStringList detailItemCodes(Db& db, const QString& typeName, bool byDisplayName);
// The detail lines of a notice: its receivables of known fee items (only those of
// `codes` when not empty) with their parking registration's fields, by display name
// or by item name as the type names its items.
QList<notices::noticeprint::DetailLine> noticeDetailLines(Db& db, qint64 noticeId, bool byDisplayName, const QStringList& codes);
// The same for many notices in one statement, by notice ID (notices without lines absent).
QHash<qint64, QList<notices::noticeprint::DetailLine>> noticeDetailLines(Db& db, const QList<qint64>& noticeIds, bool byDisplayName,
                                                                const QStringList& codes);
// The sum of the notice's receivables of one fee item (trailing blanks of the code
// ignored), to the cent; 0 when it has none.
Decimal noticeItemSum(Db& db, qint64 noticeId, const QString& itemCode);
// Every item's sum of many notices in one statement: notice ID, then item code as stored.
QHash<qint64, QHash<QString, Decimal>> noticeItemSums(Db& db, const QList<qint64>& noticeIds);

// What a print run draws of its notices, read before the first page with a fixed
// number of statements whatever the number of notices (a statement and a round trip
// per notice made a run of thousands of pages wait on the database).
class NoticeContents {
public:
    // The fee lines of the type's kind and the totals; `second`: the second notice
    // screen's figures too (one line per item code, detail lines of `detailCodes`,
    // item sums).
    static NoticeContents load(Db& db, const QList<qint64>& noticeIds, bool byDisplayName, bool second = false,
                               const QStringList& detailCodes = {});
    // Fills `notice` as the screen's own per-notice reads would; false for a notice
    // the run did not load (the other lists of `notice` keep what they hold).
    bool fill(qint64 noticeId, notices::noticeprint::Notice& notice) const;
    // A loaded notice's sum of one fee item (trailing blanks of the code ignored), as
    // noticeItemSum reads it; nullopt when the notice or the second screen's figures
    // were not loaded.
    std::optional<Decimal> itemSum(qint64 noticeId, const QString& itemCode) const;

private:
    bool m_byDisplayName = false;
    bool m_second = false;
    QHash<qint64, QList<notices::noticeprint::Item>> m_items;
    QHash<qint64, QList<notices::noticeprint::Detail>> m_details;
    QHash<qint64, QString> m_totals;
    QHash<qint64, QList<notices::noticeprint::DetailLine>> m_detailLines;
    QHash<qint64, QHash<QString, Decimal>> m_itemSums;
};

// Loads the fee lines of the type's kind (the other list keeps what it holds) and
// the total into `notice`; `withRemark` as for noticeDetails.
void loadNoticeContent(Db& db, qint64 noticeId, bool byDisplayName, notices::noticeprint::Notice& notice, bool withRemark = false);

} // namespace notices
