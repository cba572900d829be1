#pragma once
// The detail list of a payment notice: the receivables it covers, one line each,
// with the meter readings, the usage amount and the share of the master meter's
// difference (lease notices), or the amount and charge month (parking notices);
// a total line; and the footer text kept per notice type in the program folder
// ("<type>明细清单尾部.INI"). The reading takes Db& and throws DbError; the cell
// texts and the footer rules are plain functions.
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "common/decimal.h"

class Db;

namespace notices {

using OptionalAmount = std::optional<Decimal>;

// One receivable of the list as stored (nullopt / empty: no value).
struct DetailListRow {
    QString displayName;
    OptionalAmount unitPrice;
    QString meterNo;
    OptionalAmount previousReading, currentReading;
    QDate readOn;
    OptionalAmount multiplier, usage, fixedSubsidy, shared, amount;
    QString month;
    // The month's shares of the master meters this meter shares in (lease lines
    // with a meter number only); nullopt when there is none.
    OptionalAmount masterTotal;
};

// The notice's receivables whose item is known, by charge month, then item code,
// both as text. `filter` limits them to these display names (byDisplayName) or
// item codes; empty: all. The master totals are read in lease mode only.
QList<DetailListRow> detailListRows(Db& db, qint64 noticeId, bool byDisplayName, const QStringList& filter, bool lease);
// The same for many notices in one statement, by notice ID (notices without rows absent).
QHash<qint64, QList<DetailListRow>> detailListRows(Db& db, const QList<qint64>& noticeIds, bool byDisplayName,
                                                   const QStringList& filter, bool lease);

// The columns of the two lists: heading and alignment code (1 left, 7 right, 9 the grid's default).
struct DetailColumn {
    QString heading;
    int align;
};
QList<DetailColumn> detailColumns(bool lease);

// The grid's lines: one per row, numbered from 1, then the total line ("总计" and
// the sum of the last column) when that sum is not zero.
QList<QStringList> detailListLines(const QList<DetailListRow>& rows, bool lease);

// Rounded to `places` decimals, halves to the even neighbour.
Decimal roundHalfEven(const Decimal& v, int places);

// The footer box's text from the file's lines: joined by CR LF, lines read while
// the box is still empty (empty lines at the start) left out.
QString footerBoxText(const QStringList& fileLines);
// The footer file's name without ".INI" for a notice type.
QString footerName(const QString& typeName);
// Writes the box's text as the type's footer file (line ends CR LF, one line end
// after the text); false with *error on failure.
bool writeFooter(const QString& typeName, const QString& boxText, QString* error = nullptr);

} // namespace notices
