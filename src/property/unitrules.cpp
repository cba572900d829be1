/*
 * Checks typed text from the property screens and either parses it or gives the first reason to
 * refuse it, without taking a database handle. The unit check stops at the first failing box and
 * fills in the parsed values only after the last test. The facility check only reports, and the
 * template merge returns a new list, leaving the caller's list untouched.
 */
#include "property/unitrules.h"

#include <QSet>

#include "common/dateparse.h"
#include "property/propertyids.h"

// The number is copied without a test, and unitId and buildingId keep their default 0, so the
// caller must set the ids. addUnit and saveUnit refuse a blank number themselves.
UnitCheck checkUnitBoxes(const UnitBoxes& b)
{
    UnitCheck c;
    auto refuse = [&c](const QString& msg, UnitBox focus) {
        c.message = msg;
        c.focus = focus;
        return c;
    };
    if (b.state.isEmpty()) return refuse(QStringLiteral("您尚未确定商铺状态，请选择商铺状态！"), UnitBox::None);
    const QString floor = b.floor.trimmed();
    if (floor.isEmpty()) return refuse(QStringLiteral("请输入商铺所在楼层！"), UnitBox::Floor);
    const std::optional<Decimal> floorNumber = Decimal::parse(floor);
    if (!floorNumber || floor.contains(QLatin1Char(','))) return refuse(QStringLiteral("楼层输入值必须是数字！"), UnitBox::Floor);
    if (!floorNumber->hasAtMostPlaces(0) || floorNumber->abs() > Decimal(999))
        return refuse(QStringLiteral("楼层必须是整数！"), UnitBox::Floor);
    const QString area = b.area.trimmed();
    if (area.isEmpty()) return refuse(QStringLiteral("请输入商铺面积！"), UnitBox::None);
    const std::optional<Decimal> areaNumber = Decimal::parse(area);
    if (!areaNumber) return refuse(QStringLiteral("商铺面积必须是数字！"), UnitBox::Area);
    if (areaNumber->isNegative()) return refuse(QStringLiteral("商铺面积不能为负数！"), UnitBox::Area);
    if (const QString why = numberColumnRefusal(QStringLiteral("商铺面积"), *areaNumber, NumberColumn::Dec); !why.isEmpty())
        return refuse(why, UnitBox::Area);
    if (b.typeCode.isEmpty()) return refuse(QStringLiteral("请选择商铺业态！"), UnitBox::Type);
    const QDate setDate = parseUserDate(b.setDate);
    if (!setDate.isValid()) return refuse(QStringLiteral("请输入商铺状态设置日期！"), UnitBox::SetDate);
    QDate cancel;
    // A blank cancel date means none and leaves a null date; typed text that cannot be parsed is
    // refused, not dropped.
    if (!b.cancelDate.trimmed().isEmpty()) {
        cancel = parseUserDate(b.cancelDate);
        if (!cancel.isValid()) return refuse(QStringLiteral("请输入正确的取消日期！"), UnitBox::CancelDate);
    }
    c.input.number = b.number;
    // With no decimal places and at most 999 either side of zero, dividing the raw value by kOne
    // is exact and fits an int: -2 stays -2.
    c.input.floor = int(floorNumber->raw() / Decimal::kOne);
    c.input.area = *areaNumber;
    c.input.remark = b.remark;
    c.input.setDate = setDate;
    c.input.cancelDate = cancel;
    c.input.state = b.state;
    c.input.typeCode = b.typeCode;
    c.input.typeName = b.typeName;
    return c;
}

bool FacilityLine::isBlank() const
{
    return number.isEmpty() && name.isEmpty() && dimensions.isEmpty() && model.isEmpty() && quantity.trimmed().isEmpty() &&
           remark.isEmpty();
}

QString checkFacilityLines(const QList<FacilityLine>& lines)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const FacilityLine& l = lines[i];
        if (l.isBlank()) continue;
        if (l.number.isEmpty() && !(l.name.isEmpty() && l.dimensions.isEmpty() && l.model.isEmpty() && l.quantity.trimmed().isEmpty()))
            return QStringLiteral("请输入设备编号");
        if (l.quantity.trimmed().isEmpty()) continue;
        const std::optional<Decimal> quantity = Decimal::parse(l.quantity);
        // Blank lines are skipped but still counted, so the message names the line's place in the
        // list: index 2 gives 第3行.
        if (!quantity) return QStringLiteral("第%1行的数量必须是数字！").arg(i + 1);
        if (const QString why = numberColumnRefusal(QStringLiteral("第%1行的数量").arg(i + 1), *quantity, NumberColumn::Dec);
            !why.isEmpty())
            return why;
    }
    return QString();
}

QList<DetailLine> mergeTemplate(const QList<DetailLine>& lines, const QStringList& names)
{
    QList<DetailLine> out = lines;
    QSet<QString> have;
    for (const DetailLine& l : lines) have.insert(l.name);
    for (const QString& n : names) {
        if (have.contains(n)) continue;
        // Recording the appended name keeps a name repeated in the template single: lines A, B
        // with names B, C, C give A, B, C.
        have.insert(n);
        out.append(DetailLine{0, n, QString(), QString()});
    }
    return out;
}
