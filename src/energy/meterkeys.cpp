/*
 * Builds the string keys of the tree nodes and takes them apart again, along with the labels shown
 * on them. Each reader depends on the exact layout of its builder, so the two change together. The
 * readers report a malformed key through valid.
 */
#include "energy/meterkeys.h"

#include "common/text.h"

namespace energy {

QString rootKey()
{
    return QStringLiteral("Root");
}

QString registerMeterKey(const QString& number)
{
    return QLatin1Char('D') + number;
}

QString meterOfRegisterKey(const QString& key)
{
    if (!key.startsWith(QLatin1Char('D'))) return {};
    return key.mid(1);
}

QString linkMeterKey(const QString& meter, qint64 linkId)
{
    return QLatin1Char('D') + meter + QLatin1Char('S') + QString::number(linkId);
}

// DS12S7 splits at the last S into meter S12 and link 7. On failure linkId may already be filled,
// as with DS7, where the meter is empty, so callers must test valid first.
LinkMeterKey readLinkMeterKey(const QString& key)
{
    LinkMeterKey k;
    if (!key.startsWith(QLatin1Char('D'))) return k;
    // The link id is all digits, so the last "S" is the separator whatever the number holds.
    const qsizetype s = key.lastIndexOf(QLatin1Char('S'));
    if (s < 1) return k;
    bool ok = false;
    k.linkId = key.mid(s + 1).toLongLong(&ok);
    if (!ok) return k;
    k.meter = key.mid(1, s - 1);
    k.valid = !k.meter.isEmpty();
    return k;
}

QString linkUnitKey(qint64 buildingId, qint64 unitId, qint64 linkId)
{
    return QStringLiteral("%1L%2L%3").arg(buildingId).arg(unitId).arg(linkId);
}

QString pickerUnitKey(qint64 buildingId, qint64 unitId, const QString& mark, int serial)
{
    return QStringLiteral("%1L%2L%3#%4").arg(buildingId).arg(unitId).arg(mark).arg(serial);
}

// Only the first two L separate, so 3L15L<AL1>#4 gives building 3, unit 15 and rest <AL1>.
UnitKey readUnitKey(const QString& key)
{
    UnitKey k;
    const qsizetype a = key.indexOf(QLatin1Char('L'));
    if (a < 1) return k;
    const qsizetype b = key.indexOf(QLatin1Char('L'), a + 1);
    if (b < 0) return k;
    bool ok1 = false, ok2 = false;
    k.buildingId = key.left(a).toLongLong(&ok1);
    k.unitId = key.mid(a + 1, b - a - 1).toLongLong(&ok2);
    k.rest = key.mid(b + 1);
    const qsizetype hash = k.rest.lastIndexOf(QLatin1Char('#'));
    // The serial is cut off only behind a mark, which starts with <; the link id in a key from
    // linkUnitKey stays whole. Taking the last # spares one inside the meter number.
    if (hash >= 0 && k.rest.startsWith(QLatin1Char('<'))) k.rest.truncate(hash);
    k.valid = ok1 && ok2;
    return k;
}

QString contractKey(const QString& contractNo)
{
    return QLatin1Char('R') + contractNo;
}

QString contractLabel(const QString& contractNo, const QString& counterparty)
{
    return contractNo + S("【") + counterparty + S("】");
}

QString linkMeterText(const QString& meter, const QString& label)
{
    return label.isEmpty() ? meter : meter + QChar(kArrow) + label;
}

QString unitLabel(const QString& address, const QString& room)
{
    return address + room + S("室");
}

QString meterMark(const QString& meter)
{
    return meter.isEmpty() ? S("<无关联表具>") : QLatin1Char('<') + meter + QLatin1Char('>');
}

QString meterNumberRefusal(const QString& number)
{
    if (number.trimmed().isEmpty()) return S("表具编号不能为空，请输入！");
    // The arrow is what linkMeterText puts between meter and label; 0x3000 is the full-width
    // space.
    if (number.contains(QChar(kArrow)) || number.contains(S("【")) || number.contains(QLatin1Char(' ')) ||
        number.contains(QChar(0x3000)))
        return S("表具编号不能含有空格、“→”或“【”，请重新输入！");
    return {};
}

} // namespace energy
