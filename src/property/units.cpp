/*
 * Reads and writes shop units and the dated rows of their letting state through the Db the caller
 * passes in. Reads share two fixed column lists and the row readers that match them. A write that
 * touches several rows runs in one Transaction and commits last, so a refusal returns before
 * anything is committed. Editor saves and direct state changes meet in applyChange, which corrects
 * the open row or ends it and starts the next. Rule failures come back as an Outcome, except from
 * addUnit, which returns the new id and throws its refusals.
 */
#include "property/units.h"

#include <QSqlQuery>

#include "common/dateparse.h"
#include "common/db.h"
#include "common/usage.h"
#include "property/buildings.h"
#include "property/propertyids.h"

namespace property::unitstate {

QStringList editorWords()
{
    // The stored word ownerUse() is not offered as an option of its own; shownAs maps it onto
    // ownUse().
    return {lettable(), ownUse(), reserved(), notLettable(), let()};
}

QString shownAs(const QString& stored)
{
    // The mapping goes one way and serves display and comparison. Writing its result back would
    // replace a stored 业主自用 with 自用.
    return stored == ownerUse() ? ownUse() : stored;
}

} // namespace property::unitstate

namespace {

// readUnit picks these columns by position, 0 to 7, so a change of order or a new column must be
// made in both places.
const QString kUnitColumns = QStringLiteral("S_ID, L_ID, 室, 层次, 建筑面积, 备注, 开始日期, 结束日期");
// The same tie holds between this list and readState, positions 0 to 6.
const QString kStateColumns = QStringLiteral("ID, 单元ID, 设置日期, 终止日期, 状态, 商铺业态, 业态编号");

QVariant nullText()
{
    // A null that still carries the text type, bound where a column is to be stored as NULL.
    return QVariant(QMetaType(QMetaType::QString));
}
QVariant dateOrNull(const QDate& d)
{
    return d.isValid() ? dateParam(d) : nullText();
}

UnitRecord readUnit(const QSqlQuery& q)
{
    UnitRecord u;
    u.id = q.value(0).toLongLong();
    u.buildingId = q.value(1).toLongLong();
    u.number = q.value(2).toString();
    // Floor and area stay unset when the column is NULL; converting the NULL would give 0, which
    // could not be told from a stored 0.
    if (!q.value(3).isNull()) u.floor = q.value(3).toInt();
    if (!q.value(4).isNull()) u.area = Decimal::fromVariant(q.value(4));
    u.remark = q.value(5).toString();
    u.start = toDate(q.value(6));
    u.end = toDate(q.value(7));
    return u;
}

StateRow readState(const QSqlQuery& q)
{
    StateRow s;
    s.id = q.value(0).toLongLong();
    s.unitId = q.value(1).toLongLong();
    s.from = toDate(q.value(2));
    s.to = toDate(q.value(3));
    s.state = q.value(4).toString();
    s.typeName = q.value(5).toString();
    s.typeCode = q.value(6).toString();
    return s;
}

QList<UnitRecord> readUnits(QSqlQuery& q)
{
    QList<UnitRecord> out;
    while (q.next()) out << readUnit(q);
    return out;
}

void insertOpenRow(Db& db, qint64 unitId, const QDate& from, const QString& state, const QString& typeCode, const QString& typeName)
{
    // 终止日期 is not in the column list, so the row starts open. Nothing here looks for another open
    // row: the caller must have ended it, or the unit would have two.
    db.execute(QStringLiteral("INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态, 商铺业态, 业态编号) VALUES (?, ?, ?, ?, ?)"),
               {unitId, dateParam(from), state, textOrNull(typeName), textOrNull(typeCode)});
}

// The state change inside an open transaction.
Outcome applyChange(Db& db, qint64 unitId, const QDate& day, const QString& state, const QString& typeCode, const QString& typeName)
{
    if (!day.isValid()) return Outcome::refused(QStringLiteral("请输入商铺状态设置日期！"));
    const std::optional<StateRow> open = property::units::openState(db, unitId);
    // An earlier day would make the open row end before it began. An open row without a set date
    // has nothing to compare with and passes.
    if (open && open->from.isValid() && day < open->from)
        return Outcome::refused(QStringLiteral("商铺状态设置日期不能早于当前状态的设置日期【%1】！").arg(userDateText(open->from)));
    if (open && open->from == day) {
        // Same day as the open row began: the row held for no day yet, so it is corrected.
        db.execute(QStringLiteral("UPDATE 单元出租状态 SET 状态 = ?, 商铺业态 = ?, 业态编号 = ? WHERE ID = ?"),
                   {state, textOrNull(typeName), textOrNull(typeCode), open->id});
        return Outcome::done();
    }
    // The old row ends on the very day the new one starts, and an end date is itself outside the
    // row's validity. With a row open from 1 March and a change on 10 March, the old state holds
    // through 9 March and the new one from 10 March, with no gap or overlap.
    if (open) db.execute(QStringLiteral("UPDATE 单元出租状态 SET 终止日期 = ? WHERE ID = ?"), {dateParam(day), open->id});
    insertOpenRow(db, unitId, day, state, typeCode, typeName);
    return Outcome::done();
}

} // namespace

namespace property::units {

bool unitExistsOn(const UnitRecord& u, const QDate& d)
{
    // The start day counts and the end day does not: a unit from 1 May to 10 May exists on 1 May
    // and on 9 May, but not on 10 May. unitsOn applies the same rule in SQL, so the two must
    // change together.
    return (!u.start.isValid() || u.start <= d) && (!u.end.isValid() || u.end > d);
}

QList<BusinessType> businessTypes(Db& db)
{
    QList<BusinessType> out;
    QSqlQuery q = db.exec(QStringLiteral("SELECT 业态编号, 业态名称, 颜色 FROM 业态表设置 ORDER BY 业态编号"));
    while (q.next()) {
        bool ok = false;
        // The whole text must be a number for ok to be set, so a stored 0 is a real colour while
        // an empty text is none.
        const int colour = nullableText(q.value(2)).trimmed().toInt(&ok);
        out.append({q.value(0).toString(), q.value(1).toString(), ok ? colour : 0, ok});
    }
    return out;
}

QList<UnitTreeRow> editorTree(Db& db, const QString& office, const QList<qint64>& range)
{
    QList<UnitTreeRow> out;
    // Without this return the query would be built with an empty IN list.
    if (range.isEmpty()) return out;
    const QString dz = buildingAddressSql(QStringLiteral("b"));
    // The binds follow the order of the question marks: the office first, then one id for each
    // mark in the IN list.
    QVariantList binds{office};
    propertyids::appendBinds(binds, range);
    // The end-date test stands on the joined unit: a building with no unit at all still
    // shows, one whose units have all ended does not.
    QSqlQuery q = db.exec(QStringLiteral("SELECT b.L_ID, %1 AS DZ, s.S_ID, s.室 FROM 楼表 b LEFT JOIN 室表 s ON s.L_ID = b.L_ID "
                                         "WHERE b.管理处 = ? AND s.结束日期 IS NULL AND b.L_ID IN (%2) "
                                         "ORDER BY LENGTH(%1), DZ, LENGTH(COALESCE(b.楼编号, '')), b.楼编号, b.L_ID, "
                                         "s.层次, LENGTH(s.室), s.室")
                              .arg(dz, bindMarks(range.size())),
                          binds);
    // A building comes back once per current unit, and sorting by L_ID before the unit columns
    // keeps its rows together. Sorting by length before text puts unit 9 ahead of unit 10. A NULL
    // S_ID from the outer join becomes 0, the mark of a building without units.
    while (q.next())
        out.append({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).isNull() ? 0 : q.value(2).toLongLong(),
                    q.value(3).toString().trimmed()});
    return out;
}

QList<UnitRecord> unitsOn(Db& db, qint64 buildingId, const QDate& day)
{
    const Dialect& d = db.dialect();
    // One key serves both ends of the validity test, which is why it is bound twice after the
    // building id.
    const QString key = dateKeyOf(day);
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM 室表 WHERE L_ID = ? AND (开始日期 IS NULL OR %2 <= ?) "
                                         "AND (结束日期 IS NULL OR %3 > ?) ORDER BY 层次, LENGTH(室), 室, S_ID")
                              .arg(kUnitColumns, d.dateKey(QStringLiteral("开始日期")), d.dateKey(QStringLiteral("结束日期"))),
                          {buildingId, key, key});
    return readUnits(q);
}

QList<UnitRecord> currentUnits(Db& db, qint64 buildingId)
{
    // No day is involved, unlike in unitsOn: a unit with a future end date is already left out,
    // and one with a future start date is listed.
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM 室表 WHERE L_ID = ? AND 结束日期 IS NULL "
                                         "ORDER BY 层次, LENGTH(室), 室, S_ID")
                              .arg(kUnitColumns),
                          {buildingId});
    return readUnits(q);
}

std::optional<UnitRecord> load(Db& db, qint64 unitId)
{
    // Ended units are found as well; a caller that must not touch them tests the end date, as
    // saveUnitRows does.
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM 室表 WHERE S_ID = ?").arg(kUnitColumns), {unitId});
    if (!q.next()) return std::nullopt;
    return readUnit(q);
}

std::optional<UnitView> loadView(Db& db, qint64 unitId)
{
    const std::optional<UnitRecord> unit = load(db, unitId);
    if (!unit) return std::nullopt;
    UnitView v;
    v.unit = *unit;
    v.open = openState(db, unitId);
    // Without an open row the type, tenant and contract stay empty, whatever contracts are linked
    // to the unit.
    if (!v.open) return v;
    if (!v.open->typeCode.isEmpty()) {
        QSqlQuery t = db.exec(QStringLiteral("SELECT 业态名称, 颜色 FROM 业态表设置 WHERE 业态编号 = ?"), {v.open->typeCode});
        // The name comes from the type settings, while the name stored in the state row stays in
        // v.open. A code no longer in the settings leaves the name empty and the colour 0.
        if (t.next()) {
            v.typeName = t.value(0).toString();
            v.typeColour = t.value(1).toInt();
        }
    }
    // Both tables are looked for first, since the join would fail in a database that lacks either.
    if (db.tableExists(QStringLiteral("合同单元信息")) && db.tableExists(QStringLiteral("合同信息"))) {
        // The open link first, then the latest contract.
        QSqlQuery c =
            db.exec(QStringLiteral("SELECT c.对方单位, c.合同编号, c.合同名称 FROM 合同单元信息 l JOIN 合同信息 c ON c.ID = l.合同ID "
                                   "WHERE l.单元ID = ? AND (c.合同中止日期 IS NULL OR c.合同状态 = '已中止') "
                                   "ORDER BY CASE WHEN l.终止日期 IS NULL THEN 0 ELSE 1 END, l.起始日期 DESC, c.ID DESC"),
                    {unitId});
        // Only the first row is used. A link without an end date that began in 2022 wins over an
        // ended one from 2024; among equals the later start, then the higher contract ID, decides.
        if (c.next()) {
            v.tenant = c.value(0).toString();
            v.contractNo = c.value(1).toString();
            v.contractName = c.value(2).toString();
        }
    }
    return v;
}

std::optional<StateRow> openState(Db& db, qint64 unitId)
{
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT %1 FROM 单元出租状态 WHERE 单元ID = ? AND 终止日期 IS NULL ORDER BY ID").arg(kStateColumns), {unitId});
    // Should a unit have several open rows, the one with the lowest ID is taken, so callers that
    // end or correct the open row work on that one.
    if (!q.next()) return std::nullopt;
    return readState(q);
}

std::optional<StateRow> stateOn(Db& db, qint64 unitId, const QDate& day)
{
    const Dialect& d = db.dialect();
    const QString key = dateKeyOf(day);
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM 单元出租状态 WHERE 单元ID = ? AND 设置日期 IS NOT NULL "
                                         "AND %2 <= ? AND (终止日期 IS NULL OR %3 > ?) ORDER BY 设置日期 DESC, ID DESC")
                              .arg(kStateColumns, d.dateKey(QStringLiteral("设置日期")), d.dateKey(QStringLiteral("终止日期"))),
                          {unitId, key, key});
    // The sort puts the latest set date first, and the higher ID first among rows set on the same
    // date, so one read is enough. Rows without a set date are never valid on a day.
    if (!q.next()) return std::nullopt;
    return readState(q);
}

QList<StateRow> history(Db& db, qint64 unitId)
{
    QList<StateRow> out;
    QSqlQuery q =
        db.exec(QStringLiteral("SELECT %1 FROM 单元出租状态 WHERE 单元ID = ? ORDER BY 设置日期, ID").arg(kStateColumns), {unitId});
    while (q.next()) out << readState(q);
    return out;
}

bool numberTaken(Db& db, qint64 buildingId, const QString& number)
{
    // An ended unit frees its number for a new one. The answer can be out of date by the time of
    // the save, so addUnit does not rely on it but on the unique key.
    return db.exists(QStringLiteral("SELECT 1 FROM 室表 WHERE L_ID = ? AND 室 = ? AND 结束日期 IS NULL"), {buildingId, number});
}

// "新增编号为【A101】的商铺 在商场楼号【A座1层】中已存在！..." (without "新增" for a rename).
static QString numberTakenMessage(Db& db, qint64 buildingId, const QString& number, bool adding)
{
    const QString building =
        db.scalar(QStringLiteral("SELECT %1 FROM 楼表 WHERE L_ID = ?").arg(buildingAddressSql()), {buildingId}).toString();
    return QStringLiteral("%1编号为【%2】的商铺\n在商场楼号【%3】中已存在！\n请重新输入商铺编号！")
        .arg(adding ? QStringLiteral("新增") : QString(), number, building);
}

qint64 addUnit(Db& db, const UnitInput& in)
{
    // The trim serves the test only; the number is stored as it was given.
    if (in.number.trimmed().isEmpty()) throw DbError::refusal(QStringLiteral("请输入商铺编号！"));
    if (const QString why = numberColumnRefusal(QStringLiteral("商铺面积"), in.area, NumberColumn::Dec); !why.isEmpty())
        throw DbError::refusal(why);
    try {
        // The transaction lives inside the try block, so it is gone before the handler runs, and
        // the message's own query for the building's address is not part of it.
        Transaction tx(db);
        const qint64 id =
            db.insert(QStringLiteral("INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 备注, 开始日期) VALUES (?, ?, ?, ?, ?, ?)"),
                      {in.buildingId, in.number, in.floor, in.area.toDbValue(), textOrNull(in.remark), dateOrNull(in.setDate)},
                      QStringLiteral("S_ID"));
        // The first state row gets the same date as the unit's start. saveUnitRows later compares
        // the two dates to recognise a unit still in its first state.
        insertOpenRow(db, id, in.setDate, in.state, in.typeCode, in.typeName);
        tx.commit();
        return id;
    } catch (const DbError& e) {
        // Another user added the number since the screen looked: the key refuses ours.
        if (e.isUniqueViolation()) throw DbError::refusal(numberTakenMessage(db, in.buildingId, in.number, true));
        throw;
    }
}

static Outcome saveUnitRows(Db& db, const UnitInput& in)
{
    Transaction tx(db);
    // The unit is read again inside the transaction, so the tests work on the stored row and its
    // building, not on what the screen loaded earlier.
    const std::optional<UnitRecord> cur = load(db, in.unitId);
    if (!cur) return Outcome::refused(QStringLiteral("该商铺已经被删除，不能保存！"));
    if (cur->end.isValid()) return Outcome::refused(QStringLiteral("该商铺已经终止，不能修改！"));
    if (!in.setDate.isValid()) return Outcome::refused(QStringLiteral("请输入商铺状态设置日期！"));
    // Only a changed number is looked up, and the unit itself is excluded from the search.
    if (in.number != cur->number &&
        db.exists(QStringLiteral("SELECT 1 FROM 室表 WHERE L_ID = ? AND 室 = ? AND 结束日期 IS NULL AND S_ID <> ?"),
                  {cur->buildingId, in.number, in.unitId}))
        return Outcome::refused(numberTakenMessage(db, cur->buildingId, in.number, false));
    const std::optional<StateRow> open = openState(db, in.unitId);
    // Both words go through shownAs, so a unit stored as 业主自用 and saved from the option 自用 counts
    // as unchanged; compared directly, a mere edit of the remark would end its state row. A
    // different type code alone is a change. A missing open row counts as one too, which is why
    // the other branch can use open without a test.
    const bool changed =
        !open || property::unitstate::shownAs(open->state) != property::unitstate::shownAs(in.state) || open->typeCode != in.typeCode;
    if (changed) {
        const Outcome r = applyChange(db, in.unitId, in.setDate, in.state, in.typeCode, in.typeName);
        if (!r.ok) return r;
        // 开始日期 is left out here, because the set date is now the day of the change and not the
        // unit's start.
        db.execute(QStringLiteral("UPDATE 室表 SET 室 = ?, 层次 = ?, 建筑面积 = ?, 备注 = ? WHERE S_ID = ?"),
                   {in.number, in.floor, in.area.toDbValue(), textOrNull(in.remark), in.unitId});
    } else {
        // With the state unchanged the set date is the unit's start. A unit and its single state
        // row both dated 1 March move together to 5 March; once a second state row exists, only
        // the unit's own date is rewritten.
        db.execute(QStringLiteral("UPDATE 室表 SET 室 = ?, 层次 = ?, 建筑面积 = ?, 备注 = ?, 开始日期 = ? WHERE S_ID = ?"),
                   {in.number, in.floor, in.area.toDbValue(), textOrNull(in.remark), dateParam(in.setDate), in.unitId});
        // A unit still in its first state: that row began with the unit and moves with its start.
        if (cur->start != in.setDate && open->from == cur->start &&
            db.scalar(QStringLiteral("SELECT COUNT(*) FROM 单元出租状态 WHERE 单元ID = ?"), {in.unitId}).toInt() == 1)
            db.execute(QStringLiteral("UPDATE 单元出租状态 SET 设置日期 = ? WHERE ID = ?"), {dateParam(in.setDate), open->id});
    }
    if (in.cancelDate.isValid()) {
        // The open row is read again because the steps above may have replaced it or moved its set
        // date. After a change on 10 March a cancel date of 10 March is refused, and so the change
        // is not committed either; 11 March is accepted. Only the state row ends: the unit's 结束日期
        // is not touched.
        const std::optional<StateRow> now = openState(db, in.unitId);
        if (now && now->from.isValid() && in.cancelDate <= now->from)
            return Outcome::refused(QStringLiteral("取消日期必须晚于商铺状态设置日期【%1】！").arg(userDateText(now->from)));
        if (now) db.execute(QStringLiteral("UPDATE 单元出租状态 SET 终止日期 = ? WHERE ID = ?"), {dateParam(in.cancelDate), now->id});
    }
    tx.commit();
    return Outcome::done();
}

Outcome saveUnit(Db& db, const UnitInput& in)
{
    if (in.number.trimmed().isEmpty()) return Outcome::refused(QStringLiteral("请输入商铺编号！"));
    if (const QString why = numberColumnRefusal(QStringLiteral("商铺面积"), in.area, NumberColumn::Dec); !why.isEmpty())
        return Outcome::refused(why);
    try {
        return saveUnitRows(db, in);
    } catch (const DbError& e) {
        // Another save can take the number between the lookup in saveUnitRows and its update; the
        // key violation then becomes the same message as the lookup gives. Other database errors
        // go on to the caller.
        if (e.isUniqueViolation()) return Outcome::refused(numberTakenMessage(db, in.buildingId, in.number, false));
        throw;
    }
}

Outcome changeState(Db& db, qint64 unitId, const QDate& day, const QString& state, const QString& typeCode, const QString& typeName)
{
    Transaction tx(db);
    if (!load(db, unitId)) return Outcome::refused(QStringLiteral("该商铺已经被删除！"));
    const Outcome r = applyChange(db, unitId, day, state, typeCode, typeName);
    // A refusal from applyChange is handed back without a commit.
    if (r.ok) tx.commit();
    return r;
}

QString deleteBlocker(Db& db, qint64 unitId, const QString& shownNumber)
{
    // Each entry holds a table, its column with the unit's id, and the words for the message: a
    // contract link on A101 gives 商铺【A101】已经关联合同，不可删除！ A new table that refers to units needs an
    // entry here. State rows are not listed, since deleteUnit removes them itself.
    static const QList<UseSite> uses = {
        {"合同单元信息", "单元ID", "已经关联合同"}, {"业主产业", "S_ID", "已经登记业主"},       {"业主表", "S_ID", "已经登记业主"},
        {"单元表具设置", "单元ID", "已经设置表具"}, {"装修登记单元", "单元ID", "已经登记装修"},
    };
    const QString what = firstUse(db, uses, unitId);
    return what.isEmpty() ? QString() : QStringLiteral("商铺【%1】%2，不可删除！").arg(shownNumber, what);
}

Outcome deleteUnit(Db& db, qint64 unitId, const QString& shownNumber)
{
    Transaction tx(db);
    if (!load(db, unitId)) return Outcome::refused(QStringLiteral("商铺【%1】已经被删除！").arg(shownNumber));
    // The uses are looked up here inside the transaction, even if a screen has already asked
    // deleteBlocker.
    const QString blocker = deleteBlocker(db, unitId, shownNumber);
    if (!blocker.isEmpty()) return Outcome::refused(blocker);
    db.execute(QStringLiteral("DELETE FROM 室表 WHERE S_ID = ?"), {unitId});
    db.execute(QStringLiteral("DELETE FROM 单元出租状态 WHERE 单元ID = ?"), {unitId});
    tx.commit();
    return Outcome::done();
}

Outcome addStateRow(Db& db, qint64 unitId, const QString& state, const QDate& from, const QDate& to)
{
    if (!from.isValid()) return Outcome::refused(QStringLiteral("请输入设置日期！"));
    // An end date is outside the row's validity, so a row ending on its set date would hold on no
    // day.
    if (to.isValid() && to <= from) return Outcome::refused(QStringLiteral("终止日期必须晚于设置日期！"));
    Transaction tx(db);
    if (!load(db, unitId)) return Outcome::refused(QStringLiteral("该商铺已经被删除！"));
    // Only a row without an end date affects the open one, which must have begun earlier and is
    // ended on the new set date: open since 1 June, it ends on 15 June when the new row starts
    // then. A row with an end date is inserted without touching the others.
    if (!to.isValid()) {
        const std::optional<StateRow> open = openState(db, unitId);
        if (open && open->from.isValid() && open->from >= from)
            return Outcome::refused(
                QStringLiteral("该商铺已有未终止的状态记录（设置日期 %1），新记录的设置日期必须晚于它！").arg(userDateText(open->from)));
        if (open) db.execute(QStringLiteral("UPDATE 单元出租状态 SET 终止日期 = ? WHERE ID = ?"), {dateParam(from), open->id});
    }
    // No business type is written with a row added this way.
    db.execute(QStringLiteral("INSERT INTO 单元出租状态 (单元ID, 设置日期, 终止日期, 状态) VALUES (?, ?, ?, ?)"),
               {unitId, dateParam(from), dateOrNull(to), state});
    tx.commit();
    return Outcome::done();
}

Outcome correctStateRow(Db& db, qint64 rowId, const QString& state, const QDate& from, const QDate& to)
{
    if (!from.isValid()) return Outcome::refused(QStringLiteral("请输入设置日期！"));
    if (to.isValid() && to <= from) return Outcome::refused(QStringLiteral("终止日期必须晚于设置日期！"));
    Transaction tx(db);
    // The row is looked up for its unit, which the search for another open row needs; an invalid
    // result means that no such row is left.
    const QVariant unit = db.scalar(QStringLiteral("SELECT 单元ID FROM 单元出租状态 WHERE ID = ?"), {rowId});
    if (!unit.isValid()) return Outcome::refused(QStringLiteral("该变更记录已经被删除！"));
    // Clearing the end date reopens the row, so it is refused while another row of the unit is
    // open. Unlike addStateRow, this does not end the other row.
    if (!to.isValid() &&
        db.exists(QStringLiteral("SELECT 1 FROM 单元出租状态 WHERE 单元ID = ? AND 终止日期 IS NULL AND ID <> ?"), {unit, rowId}))
        return Outcome::refused(QStringLiteral("该商铺已有未终止的状态记录，请先设置其终止日期！"));
    db.execute(QStringLiteral("UPDATE 单元出租状态 SET 状态 = ?, 设置日期 = ?, 终止日期 = ? WHERE ID = ?"),
               {state, dateParam(from), dateOrNull(to), rowId});
    tx.commit();
    return Outcome::done();
}

void deleteStateRow(Db& db, qint64 rowId)
{
    // The neighbouring rows keep their dates. Deleting the open row does not reopen the one before
    // it, and the next saveUnit then treats the state as changed.
    db.execute(QStringLiteral("DELETE FROM 单元出租状态 WHERE ID = ?"), {rowId});
}

} // namespace property::units
