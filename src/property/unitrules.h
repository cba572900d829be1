#pragma once
// Checks of the property screens' boxes before anything reaches the database.
#include <QString>
#include <QStringList>

#include "property/units.h"

// The unit editor's boxes as typed.
struct UnitBoxes {
    QString state; // caption of the selected state option; empty when none
    QString number;
    QString floor;
    QString area;
    QString typeCode; // the chosen business type; empty when none
    QString typeName;
    QString setDate;
    QString cancelDate;
    QString remark;
};

// Which box a refused check points at.
enum class UnitBox { None, Number, Floor, Area, Type, SetDate, CancelDate };

struct UnitCheck {
    QString message; // empty when the boxes pass
    UnitBox focus = UnitBox::None;
    UnitInput input; // the parsed values when they pass
    bool ok() const { return message.isEmpty(); }
};

// The checks of a unit save, in the order the user meets them.
UnitCheck checkUnitBoxes(const UnitBoxes& b);

// One facility line as the grid holds it.
struct FacilityLine {
    qint64 id = 0; // 0 for a line not yet stored
    QString number, name, dimensions, model, quantity, remark;
    bool isBlank() const;
};
// Why a list of facility lines cannot be stored (the first fault), empty when it can.
QString checkFacilityLines(const QList<FacilityLine>& lines);

// One room-detail line.
struct DetailLine {
    qint64 id = 0;
    QString name, value, remark;
};
// The lines after loading a template: the lines already listed stay, and each template
// name that no line has yet is appended as a new line. Loading twice adds nothing more.
QList<DetailLine> mergeTemplate(const QList<DetailLine>& lines, const QStringList& names);
