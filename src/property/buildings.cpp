/*
 * Composes building addresses, in SQL and in C++, and lists, loads, checks and writes the building
 * rows. Loading, inserting and updating all rest on one column order, set by columnList and
 * mirrored by columnValues, so a change to one must be made to the other and to load. Both writes
 * run check first and refuse by exception; an insert also looks for a taken number under a lock
 * held until commit.
 */
#include "property/buildings.h"

#include <QSqlQuery>
#include <QStringList>

#include "common/db.h"
#include "property/propertyids.h"

namespace {

// Number and word parts alternate in the order BuildingRecord::address() uses; both must agree, or
// the SQL address and the C++ address of one building would differ.
const char* const kParts[] = {"地址1", "字1", "地址2", "字2", "地址3", "字3", "地址4", "字4"};

QVariant decimalOrNull(const std::optional<Decimal>& d)
{
    return d ? d->toDbValue() : QVariant(QMetaType(QMetaType::QString));
}

// An invalid QDate is stored as null, which inUse reads as an open start or end.
QVariant dateOrNull(const QDate& d)
{
    return d.isValid() ? dateParam(d) : QVariant(QMetaType(QMetaType::QString));
}

// 22 columns, separated by exactly a comma and one space: update splits the text on that separator
// to build its SET list.
QString columnList()
{
    return QStringLiteral("楼编号, 地址1, 字1, 地址2, 字2, 地址3, 字3, 地址4, 字4, "
                          "地址1_ENG, 字1_ENG, 地址2_ENG, 字2_ENG, 地址3_ENG, 字3_ENG, 地址4_ENG, 字4_ENG, "
                          "建筑面积, 开始日期, 终止日期, 备注, 楼层");
}

// Gives the 22 values in columnList order: the number, eight address parts, eight English parts,
// then area, dates, remark and floor. A value out of place would be written to the wrong column
// without an SQL error as long as the types fit.
QVariantList columnValues(const BuildingRecord& r)
{
    QVariantList v;
    v << textOrNull(r.number);
    for (int i = 0; i < 4; ++i) v << textOrNull(r.addr[i]) << textOrNull(r.word[i]);
    for (int i = 0; i < 4; ++i) v << textOrNull(r.addrEng[i]) << textOrNull(r.wordEng[i]);
    v << decimalOrNull(r.area) << dateOrNull(r.start) << dateOrNull(r.end) << textOrNull(r.remark)
      << QVariant(r.floor.isNull() ? QStringLiteral("") : r.floor);
    return v;
}

} // namespace

QString buildingAddressSql(const QString& alias)
{
    const QString prefix = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    QStringList parts;
    // Joining with || gives null as soon as one operand is null, so without COALESCE one missing
    // part would blank the whole address.
    for (const char* p : kParts) parts << QStringLiteral("COALESCE(%1%2, '')").arg(prefix, QString::fromUtf8(p));
    return QStringLiteral("(") + parts.join(QStringLiteral(" || ")) + QStringLiteral(")");
}

QString composeBuildingAddress(const QStringList& parts)
{
    QString s;
    // Parts past the eighth are ignored and a short list just ends early: "3", "号楼", "2" gives
    // "3号楼2".
    for (int i = 0; i < 8 && i < parts.size(); ++i) s += parts[i];
    return s;
}

QString BuildingRecord::address() const
{
    return composeBuildingAddress({addr[0], word[0], addr[1], word[1], addr[2], word[2], addr[3], word[3]});
}

namespace property::buildings {

QList<BuildingEntry> listForEditor(Db& db, const QString& office, const QList<qint64>& range)
{
    QList<BuildingEntry> out;
    if (range.isEmpty()) return out;
    const QString dz = buildingAddressSql();
    QVariantList binds{office};
    propertyids::appendBinds(binds, range);
    // The address is compared as text, so in this descending order "9" stands before "12".
    QSqlQuery q = db.exec(QStringLiteral("SELECT L_ID, %1 AS DZ FROM 楼表 WHERE 管理处 = ? AND L_ID IN (%2) "
                                         "ORDER BY DZ DESC, L_ID")
                              .arg(dz, bindMarks(range.size())),
                          binds);
    while (q.next()) out.append({q.value(0).toLongLong(), q.value(1).toString()});
    return out;
}

QList<BuildingEntry> inUse(Db& db, const QString& office, const QList<qint64>& range, const QDate& day)
{
    QList<BuildingEntry> out;
    if (range.isEmpty()) return out;
    const Dialect& d = db.dialect();
    const QString dz = buildingAddressSql();
    const QString key = dateKeyOf(day);
    // The day is bound twice, once for the start test and once for the end test, between the
    // office and the range ids as the marks stand in the SQL.
    QVariantList binds{office, key, key};
    propertyids::appendBinds(binds, range);
    // The start day counts as in use and the end day does not: a building from the 1st to the 10th
    // is listed for the 1st and the 9th but not for the 10th. A null date leaves that side open.
    QSqlQuery q =
        db.exec(QStringLiteral("SELECT L_ID, %1 AS DZ FROM 楼表 WHERE 管理处 = ? "
                               "AND (开始日期 IS NULL OR %2 <= ?) AND (终止日期 IS NULL OR %3 > ?) AND L_ID IN (%4) "
                               "ORDER BY LENGTH(%1), DZ, L_ID")
                    .arg(dz, d.dateKey(QStringLiteral("开始日期")), d.dateKey(QStringLiteral("终止日期")), bindMarks(range.size())),
                binds);
    while (q.next()) out.append({q.value(0).toLongLong(), q.value(1).toString()});
    return out;
}

std::optional<BuildingRecord> load(Db& db, qint64 id)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT L_ID, 管理处, %1 FROM 楼表 WHERE L_ID = ?").arg(columnList()), {id});
    if (!q.next()) return std::nullopt;
    BuildingRecord r;
    r.id = q.value(0).toLongLong();
    r.office = q.value(1).toString();
    r.number = q.value(2).toString();
    // Columns 0 to 2 are L_ID, office and number. From 3 the counter walks columnList: 3 to 10
    // address, 11 to 18 English address, 19 area, 20 and 21 dates, 22 remark, 23 floor.
    int c = 3;
    for (int i = 0; i < 4; ++i) {
        r.addr[i] = q.value(c++).toString();
        r.word[i] = q.value(c++).toString();
    }
    for (int i = 0; i < 4; ++i) {
        r.addrEng[i] = q.value(c++).toString();
        r.wordEng[i] = q.value(c++).toString();
    }
    const QVariant area = q.value(c++);
    // A null area stays unset, so it is kept apart from an area of 0 and goes back as null on
    // update.
    if (!area.isNull()) r.area = Decimal::fromVariant(area);
    r.start = toDate(q.value(c++));
    r.end = toDate(q.value(c++));
    r.remark = q.value(c++).toString();
    r.floor = q.value(c++).toString();
    return r;
}

bool numberTaken(Db& db, const QString& office, const QString& number)
{
    // The number is also compared with 地址1, so a building without a number whose 地址1 is "5" still
    // blocks "5".
    return db.exists(QStringLiteral("SELECT 1 FROM 楼表 WHERE 管理处 = ? AND (楼编号 = ? OR 地址1 = ?)"), {office, number, number});
}

QString check(const BuildingRecord& r)
{
    // An unset area passes, since it is stored as null.
    if (r.area) return numberColumnRefusal(QStringLiteral("建筑面积"), *r.area, NumberColumn::Dec);
    return QString();
}

qint64 insert(Db& db, const BuildingRecord& r)
{
    if (const QString why = check(r); !why.isEmpty()) throw DbError::refusal(why);
    Transaction tx(db);
    // Adds of one office take turns from the look to the insert, so two users adding
    // one number at once cannot both store it. (An edit may give a building the
    // number of another: floors of one building share it.)
    db.lockUntilCommit(QStringLiteral("楼表:") + r.office);
    // An empty number skips the lookup, so an office can hold several buildings without one.
    if (!r.number.isEmpty() && numberTaken(db, r.office, r.number))
        throw DbError::refusal(QStringLiteral("楼号及楼层【%1】已经被使用，请重新输入地址1！").arg(r.number));
    QVariantList binds{r.office};
    binds << columnValues(r);
    // The office has its own mark in the text, hence one mark fewer than the 23 bound values.
    const qint64 id =
        db.insert(QStringLiteral("INSERT INTO 楼表 (管理处, %1) VALUES (?, %2)").arg(columnList(), bindMarks(binds.size() - 1)), binds,
                  QStringLiteral("L_ID"));
    tx.commit();
    return id;
}

bool update(Db& db, const BuildingRecord& r)
{
    if (const QString why = check(r); !why.isEmpty()) throw DbError::refusal(why);
    QStringList sets;
    // Each column becomes "name = ?", in the order columnValues fills them; the id is bound last
    // for the WHERE.
    for (const QString& c : columnList().split(QStringLiteral(", "))) sets << c + QStringLiteral(" = ?");
    QVariantList binds = columnValues(r);
    binds << r.id;
    return db.execute(QStringLiteral("UPDATE 楼表 SET %1 WHERE L_ID = ?").arg(sets.join(QStringLiteral(", "))), binds) > 0;
}

int unitCount(Db& db, qint64 id)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM 室表 WHERE L_ID = ?"), {id}).toInt();
}

// Does not look at 室表 itself; unitCount is the separate call that tells whether units still refer
// to the building.
void remove(Db& db, qint64 id)
{
    db.execute(QStringLiteral("DELETE FROM 楼表 WHERE L_ID = ?"), {id});
}

} // namespace property::buildings
