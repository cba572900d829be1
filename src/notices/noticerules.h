#pragma once
// The rules of payment notices that need no database: the due-month cycle of a fee
// period, the last month a notice covers, the month typed on the screen, the item
// keys of a notice type and the scroll range of the preview page.
#include <QString>
#include <QStringList>

namespace noticerules {

// Whether the month of year of `chargeMonth` ("YYYYMM") lies on the cycle that starts
// at the month of `startMonth` (its last two decimal digits: 200803 -> 3, 12 -> 12)
// and advances `count` months at a time. A count of 0 gives the start month only.
bool isDueMonth(qint64 startMonth, int count, const QString& chargeMonth);

// The last month ("YYYYMM") a notice of `month` covering `count` months reaches:
// month + count - 1 in true month arithmetic; a count below 1 counts as 1.
QString endMonth(const QString& month, int count);

// Six digits YYYYMM with a month of 01 to 12.
bool isValidMonth(const QString& month);

// The item key of an item-list entry: the whole entry for a type by display name,
// else the fee item code before its first blank.
QString itemKey(const QString& entry, bool byDisplayName);
QStringList itemKeys(const QStringList& entries, bool byDisplayName);

// The text a number stored as text starts with, read as a number (no digits: 0).
qint64 leadingNumber(const QString& text);

// The maximum of a preview scroll bar: page − viewport + 7 millimetres, to the
// nearest whole number (halves to the even one).
int scrollMaximum(double page, double viewport);

// The notice list's address: the text after the first "]" (all of it when there is none).
QString shortAddress(const QString& location);

} // namespace noticerules
