#pragma once
// The owner screen's three grids: the owners (the attribute and the id hidden), an
// owner's holdings (the account, unit and holding ids hidden) and a household
// account's fee standards (the id hidden). The screen keeps the rows it listed;
// the cells are shown only.
#include <QString>

#include "parties/ownerfees.h"
#include "parties/owners.h"

namespace parties::owners::ownergrid {
// Certificate sits under the heading "合同编号".
enum Column { No = 0, Number, Name, Phone, Contact, Certificate, Area, BusinessType, Terminated, Attribute, Id, Count };
} // namespace parties::owners::ownergrid

namespace parties::owners::holdinggrid {
enum Column { No = 0, Building, Room, Area, Purchase, Transfer, Account, Unit, Id, Count };
} // namespace parties::owners::holdinggrid

namespace parties::owners::feegrid {
// Two unnamed hidden columns stand between the note and the id.
enum Column { No = 0, Item, Rate, ByArea, Precision, Rounding, Department, Start, End, Note, Id = 12, Count };
} // namespace parties::owners::feegrid

namespace parties::owners {

// An owner as its list row shows it: the record and the area text its row shows.
struct ListedOwner {
    Owner owner;
    QString area;
};

// A fee standard as its row shows it: the record, the fee item's entry and the
// department's text.
struct ListedFee {
    ownerfees::Standard standard;
    QString itemEntry;
    QString departmentEntry;
};

} // namespace parties::owners
