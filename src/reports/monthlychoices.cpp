#include "reports/monthlychoices.h"

#include <QSqlQuery>

#include "common/db.h"
#include "common/text.h"
#include "property/buildingrange.h"
#include "property/buildings.h"

namespace monthlyform {

QList<PlaceChoice> officeBuildings(Db& db, const QString& office, const QString& staffNo)
{
    QList<PlaceChoice> out;
    const QList<qint64> range = buildingrange::buildingIds(db, staffNo, office);
    if (range.isEmpty())
        return out;
    QString order;
    for (int i = 1; i <= 4; ++i)
        order += S("LENGTH(COALESCE(地址%1, '')), COALESCE(地址%1, ''), ").arg(i);
    QSqlQuery q = db.exec(S("SELECT L_ID, %1 FROM 楼表 WHERE 管理处 = ? AND %2 ORDER BY %3L_ID")
                              .arg(buildingAddressSql(), db.dialect().inIdList(S("L_ID")), order),
                          {office, db.dialect().idListParam(range)});
    while (q.next())
        out << PlaceChoice{q.value(0).toLongLong(), q.value(1).toString()};
    return out;
}

QList<PlaceChoice> buildingUnits(Db& db, qint64 building)
{
    QList<PlaceChoice> out;
    QSqlQuery q = db.exec(S("SELECT S_ID, COALESCE(室, '') FROM 室表 WHERE L_ID = ? ORDER BY LENGTH(COALESCE(室, '')), COALESCE(室, ''), S_ID"),
                          {building});
    while (q.next())
        out << PlaceChoice{q.value(0).toLongLong(), q.value(1).toString()};
    return out;
}

QList<PlaceChoice> garages(Db& db, const QString& office)
{
    QList<PlaceChoice> out;
    const QString where = office.isEmpty() ? QString() : S(" WHERE 管理处 = ?");
    QVariantList binds;
    if (!office.isEmpty())
        binds << office;
    QSqlQuery q = db.exec(S("SELECT ID, 车库编号, COALESCE(车库名, '') FROM 车库名%1 ORDER BY 车库编号, ID").arg(where), binds);
    while (q.next())
        out << PlaceChoice{q.value(0).toLongLong(), q.value(1).toString() + QLatin1Char(' ') + q.value(2).toString()};
    return out;
}

} // namespace monthlyform
