#pragma once
// Choice lists the customer and owner screens share: the offices the user may work
// in, the attribute entries, and dates typed into text boxes.
#include <QDate>
#include <QStringList>

class Db;
class QComboBox;

namespace parties {

// Offices offered to the signed-in user: every commercial office with the special
// review right, else the commercial offices linked to the user's department.
// Each entry reads code, one space, name.
QStringList officeEntries(Db& db);
// The text before the first space of a choice entry.
QString codeOf(const QString& entry);
// Chooses the first item (from `from` on) whose code equals `code`; -1 (none) when absent.
void chooseByCode(QComboBox* box, const QString& code, int from = 0);
// A date typed or picked into a box: yyyy-mm-dd, yyyy/m/d, yyyy.m.d or yyyymmdd.
QDate parseDateText(const QString& text);
QString dateText(const QDate& d);

} // namespace parties
