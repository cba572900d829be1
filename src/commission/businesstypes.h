#pragma once
// Business types (业态表设置): the trade a shop unit is let for, with the colour the
// unit boards paint it in. Codes are "YT-" and at least three digits over 流水号.
#include <QColor>
#include <QList>
#include <QString>

#include "common/numbering.h"

class Db;

namespace commission {

struct BusinessType {
    qint64 id = 0;   // 0: a new type
    QString code;    // 业态编号
    QString name;    // 业态名称, as typed
    int colour = -1; // 颜色: RGB with red in the lowest byte; -1 when none is chosen
    QString note;    // 备注, empty when none
    // "code name", the tree node's text.
    QString text() const { return code + QLatin1Char(' ') + name; }
};

// The eighteen palette colours, swatch 0 to 17, as stored.
const QList<int>& businessTypePalette();
// A stored colour as a QColor.
QColor storedColour(int rgb);

// Every type by code.
QList<BusinessType> listBusinessTypes(Db& db);
RunningNumberSeries businessTypeSeries();
// The largest serial a type can carry (a 16-bit column).
constexpr qint64 kLargestTypeSerial = 32767;

// Why a type cannot be saved ("请输入业态名称！", "请选择颜色！"); empty when it can.
// A name of blanks counts as a name.
QString businessTypeRefusal(const BusinessType& t);
// Saves a type: a new one (id 0) numbered by businessTypeSeries() in one transaction,
// refused when the serial would pass kLargestTypeSerial; an existing one updated
// (name, colour, note; the code and serial stay). Returns the saved type with its
// id and code. Refusals throw DbError::refusal.
BusinessType saveBusinessType(Db& db, const BusinessType& t);

} // namespace commission
