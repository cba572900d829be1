#pragma once
// The operator building range (楼域范围设置): the buildings each staff member
// serves. Screens limit their building lists to the signed-in operator's range.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "property/buildings.h"

class Db;

namespace property::buildingrange {

// L_IDs of the staff member's range, every row counted; with `office` only the rows of that office.
QList<qint64> buildingIds(Db& db, const QString& staffNo, const QString& office = QString());
// The signed-in operator's range as the comma-separated list screens hand to each other.
QString operatorBuildingList(Db& db, const QString& office = QString());

struct RangeRow {
    qint64 buildingId = 0;
    QString officeCode;
    QString officeName;
    QString buildingName;
    QDate setDate;
};
// The range rows of a staff member whose office is one of `offices`,
// by office-code length, office code, then L_ID.
QList<RangeRow> rangeOf(Db& db, const QString& staffNo, const QStringList& offices);

struct TickedBuilding {
    qint64 id = 0;
    QString officeCode;
    QString officeName;
    QString buildingName;
};
// Files the buildings not yet in the staff member's range under him, dated `today`;
// all in one transaction. Returns the number of rows added. Nothing is written for an
// empty staff number. A range only grows: no row is ever changed or removed.
int add(Db& db, const QString& staffNo, const QString& staffName, const QList<TickedBuilding>& buildings, const QDate& today);

// What the range screen's trees show.
struct DepartmentRow {
    QString no;
    QString name;
    QString parent; // empty for a top department
};
// Current departments with the parent of their latest hierarchy row, by number length then number.
QList<DepartmentRow> departments(Db& db);

struct PostRow {
    QString code;
    QString name;
    QString staffNo; // empty for a vacant post
    QString staffName;
};
// Current posts of a current department whose department and post categories exist,
// each with its current holder (one row per holder; one row without holder for a vacant post).
QList<PostRow> postsOf(Db& db, const QString& departmentNo);

// Every building of an office, ended ones included, by the lengths and texts of 地址1..地址4.
QList<BuildingEntry> buildingsOfOffice(Db& db, const QString& office);

} // namespace property::buildingrange
