#pragma once
// The processors screen's grids: the grants (the id hidden) and the department's
// staff list that drops under the name editor (the plain name hidden). The screen
// keeps the grants and the staff it listed, one per row; the cells are shown only.
#include <QDate>
#include <QString>
#include <QStringList>

#include "commission/processors.h"

namespace commission::processors::grantgrid {

enum Column { No = 0, Staff, Name, Post, Start, End, Id, Count };

inline QString dayText(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

} // namespace commission::processors::grantgrid

namespace commission::processors::staffgrid {

enum Column { Staff = 0, Post, Department, Name, Count };

// The staff member's line as the drop-down list shows it.
inline QStringList cellsOf(const StaffEntry& s)
{
    return {s.staffNo + QLatin1Char(' ') + s.name, s.postCode + QLatin1Char(' ') + s.postName, s.deptCode + QLatin1Char(' ') + s.deptName,
            s.name};
}

} // namespace commission::processors::staffgrid
