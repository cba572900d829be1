#pragma once
// The keys and texts of the meter trees, made (and the keys read back) in one place.
//
// Register tree: the root "Root", a meter "D" + number.
// Link tree: a meter "D" + number + "S" + link id (0 without a link), its text the
// number alone or number + "→" + contract label; a unit of a link
// L_ID + "L" + S_ID + "L" + link id. Picker: a contract "R" + contract number, a unit
// L_ID + "L" + S_ID + "L" + meter mark (+ "#" and a running number, so that a unit
// listed twice keeps unique keys).
// Contract label: number + "【" + counterparty + "】". Meter numbers never hold a
// blank, "→" or "【" (meterNumberRefusal). The numbers a node stands for are kept in
// its data; the texts are only shown (and searched).
#include <QString>

namespace energy {

inline constexpr char16_t kArrow = u'→';
QString rootKey();

QString registerMeterKey(const QString& number);
// The meter number of a register key; empty for the root or another key.
QString meterOfRegisterKey(const QString& key);

struct LinkMeterKey {
    QString meter;
    qint64 linkId = 0;
    bool valid = false;
};
QString linkMeterKey(const QString& meter, qint64 linkId);
LinkMeterKey readLinkMeterKey(const QString& key);

struct UnitKey {
    qint64 buildingId = 0;
    qint64 unitId = 0;
    QString rest; // the link id (meter tree) or the meter mark (picker)
    bool valid = false;
};
QString linkUnitKey(qint64 buildingId, qint64 unitId, qint64 linkId);
QString pickerUnitKey(qint64 buildingId, qint64 unitId, const QString& meterMark, int serial);
UnitKey readUnitKey(const QString& key);
QString contractKey(const QString& contractNo);

QString contractLabel(const QString& contractNo, const QString& counterparty);
// The meter tree's text of a meter: the number, or number + "→" + label.
QString linkMeterText(const QString& meter, const QString& label);
// The unit label: building address, unit number and "室".
QString unitLabel(const QString& address, const QString& room);
// "<meter>" for a unit with a current link, "<无关联表具>" without.
QString meterMark(const QString& meter);

// Why a meter number cannot be stored: empty, or it holds a blank, "→" or "【",
// which the trees' texts use as separators. Empty when acceptable.
QString meterNumberRefusal(const QString& number);

} // namespace energy
