#pragma once
// What the layout engine prints of a payment notice, read from the database: the
// header of a listed notice, its fee lines (one per display name, or one per
// receivable) and its total. Data access only: takes Db&, throws DbError.
#include <QDate>
#include <QList>
#include <QString>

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
noticeprint::Header noticeHeader(const NoticeRow& row);

// One line per display name of the notice's receivables whose item is known, by
// display name (no name first): months spanned, amount, earliest start 至 latest end.
QList<noticeprint::Item> noticeItems(Db& db, qint64 noticeId);
// One line per receivable of the notice, by item code, with its parking
// registration's fields; one blank line when the notice has none.
QList<noticeprint::Detail> noticeDetails(Db& db, qint64 noticeId);
// One line per fee item code of per-receivable lines in code order: the amounts
// summed, every other field from the item's last receivable. No lines: one blank line.
QList<noticeprint::Detail> itemPrintRows(const QList<noticeprint::Detail>& receivables);
// The sum of the notice's receivables as "#0.00"; "0" when it has none.
QString noticeTotal(Db& db, qint64 noticeId);

// The fee item codes whose receivables a type prints as detail lines: its items
// marked 显示明细 = 1, by code, or every code of such a display name, in stored order.
QStringList detailItemCodes(Db& db, const QString& typeName, bool byDisplayName);
// The detail lines of a notice: its receivables of known fee items (only those of
// `codes` when not empty) with their parking registration's fields, by display name
// or by item name as the type names its items.
QList<noticeprint::DetailLine> noticeDetailLines(Db& db, qint64 noticeId, bool byDisplayName, const QStringList& codes);
// The sum of the notice's receivables of one fee item (trailing blanks of the code
// ignored), to the cent; 0 when it has none.
Decimal noticeItemSum(Db& db, qint64 noticeId, const QString& itemCode);

// Loads the fee lines of the type's kind (the other list keeps what it holds) and
// the total into `notice`.
void loadNoticeContent(Db& db, qint64 noticeId, bool byDisplayName, noticeprint::Notice& notice);

} // namespace notices
