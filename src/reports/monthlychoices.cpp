/*
 * Reads the entries that the report screens offer for picking, one query per list and nothing kept
 * between calls. Places carry a record ID, a shown text and, where the choice is made by code,
 * that code; fee items come as nodes with their category. The sorting is done in SQL.
 */
#include "reports/monthlychoices.h"

#include <QSqlQuery>

#include "common/dateparse.h"
#include "common/db.h"
#include "common/text.h"
#include "property/buildings.h"

namespace reports::monthlyform {

QList<PlaceChoice> officeBuildings(Db& db, const QString& office)
{
    QList<PlaceChoice> out;
    // Length before text sorts numbers held as text naturally: "9" comes before "10". The pieces
    // end in a comma, so L_ID must follow them in the statement.
    QString order;
    for (int i = 1; i <= 4; ++i)
        order += S("LENGTH(COALESCE(地址%1, '')), COALESCE(地址%1, ''), ").arg(i);
    QSqlQuery q = db.exec(S("SELECT L_ID, %1 FROM 楼表 WHERE 管理处 = ? ORDER BY %2L_ID").arg(buildingAddressSql(), order), {office});
    while (q.next())
        out << PlaceChoice{q.value(0).toLongLong(), q.value(1).toString(), QString()};
    return out;
}

QList<PlaceChoice> buildingUnits(Db& db, qint64 building)
{
    QList<PlaceChoice> out;
    QSqlQuery q = db.exec(S("SELECT S_ID, COALESCE(室, '') FROM 室表 WHERE L_ID = ? ORDER BY LENGTH(COALESCE(室, '')), COALESCE(室, ''), S_ID"),
                          {building});
    while (q.next())
        out << PlaceChoice{q.value(0).toLongLong(), q.value(1).toString(), QString()};
    return out;
}

QList<PlaceChoice> garages(Db& db, const QString& office)
{
    QList<PlaceChoice> out;
    // The mark and its value depend on the same test, so the statement and the binds stay in step.
    const QString where = office.isEmpty() ? QString() : S(" WHERE 管理处 = ?");
    QVariantList binds;
    if (!office.isEmpty())
        binds << office;
    QSqlQuery q = db.exec(S("SELECT ID, 车库编号, COALESCE(车库名, '') FROM 车库名%1 ORDER BY 车库编号, ID").arg(where), binds);
    // The garage number is also stored as the code, which the conditions panel gives to its tick
    // entries.
    while (q.next())
        out << PlaceChoice{q.value(0).toLongLong(), q.value(1).toString() + QLatin1Char(' ') + q.value(2).toString(), q.value(1).toString()};
    return out;
}

QList<FeeItemNode> feeItemNodes(Db& db)
{
    QList<FeeItemNode> out;
    QSqlQuery q = db.exec(S("SELECT COALESCE(收费类别, ''), DH, COALESCE(XM, ''), 终止日期 FROM SetupSFXM ORDER BY COALESCE(收费类别, ''), DH"));
    while (q.next()) {
        FeeItemNode n{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
        // An item without an end date yields an invalid date here and keeps its plain name.
        const QDate end = toDate(q.value(3));
        if (end.isValid())
            n.text += S("【") + userDateText(end) + S("】");
        out << n;
    }
    return out;
}

QList<PlaceChoice> natureEntries(Db& db)
{
    QList<PlaceChoice> out;
    QSqlQuery q = db.exec(S("SELECT FWXZ_DH, COALESCE(FWXZ_xz, '') FROM FWXZK ORDER BY FWXZ_DH, FWXZ_xz"));
    while (q.next())
        out << PlaceChoice{0, q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString(), q.value(0).toString()};
    return out;
}

} // namespace reports::monthlyform
