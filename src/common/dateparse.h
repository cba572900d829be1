#pragma once
// The program's one reading of a date typed into a box.
#include <QDate>
#include <QString>

// A date as users type it: yyyy-m-d with "-", "/" or "." between the parts,
// yyyymmdd, optionally followed by a time of day (h:m or h:m:s) that is checked
// and dropped. Leading and trailing blanks are ignored. The year has four
// digits and is at least 1; an impossible date, a sign, or anything else gives
// an invalid QDate.
QDate parseUserDate(const QString& text);

// How the program shows a date in a box or a grid cell: "yyyy-MM-dd", blank
// for no date. parseUserDate reads it back.
QString userDateText(const QDate& d);
