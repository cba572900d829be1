/*
 * Reads and writes the owner register, the holdings and the household accounts, which are tied
 * together by the owner number (业主编号). The reading functions turn query rows into Owner, Holding
 * and TreeRow values by column position, so each column list and its reader must change together.
 * Changes that span several tables run in one Transaction, and a refusal returns before commit so
 * that nothing of it stays. An owner's holdings must have their end dates before terminateOwner()
 * or deleteOwner() goes through. Deletion also consults the hooks in ownerReceivables(), which
 * have to be installed by then.
 */
#include "parties/owners.h"

#include "common/usage.h"
#include "property/buildings.h"
#include "common/numbering.h"
#include "common/db.h"

namespace parties::owners {

namespace {

// readOwner() takes these by position, 0 to 11. listOwners() puts its alias in by replacing each
// ", " with ", o.", so the separator must stay a comma and one blank.
const char* kOwnerColumns = "业主ID, 区域, 业主编号, 流水号, 业主姓名, 联系电话, 联系人, 合同产证编号, 商户业态, 业主属性, 中止日期, 终止";

// Expects the query to stand on a row. heldArea stays unset, since it is not a column of the
// register; listOwners() adds it.
Owner readOwner(const QSqlQuery& q)
{
    Owner o;
    o.id = q.value(0).toLongLong();
    o.office = nullableText(q.value(1));
    o.number = nullableText(q.value(2));
    o.serial = q.value(3).toLongLong();
    o.name = nullableText(q.value(4));
    o.phone = nullableText(q.value(5));
    o.contact = nullableText(q.value(6));
    o.certificate = nullableText(q.value(7));
    o.businessType = nullableText(q.value(8));
    o.attribute = nullableText(q.value(9));
    o.endDate = toDate(q.value(10));
    o.terminated = q.value(11).toInt() != 0;
    return o;
}

// The order matches the column lists of both insertOwner() and updateOwner(). The name is bound as
// it is, the other five go through textOrNull().
QVariantList ownerFields(const Owner& o)
{
    return {
        o.name, textOrNull(o.phone), textOrNull(o.contact), textOrNull(o.certificate), textOrNull(o.businessType), textOrNull(o.attribute)};
}

// The table is tested first, so that a column is not looked up in a table the database lacks.
bool hasColumn(Db& db, const QString& table, const QString& column)
{
    return db.tableExists(table) && db.columnExists(table, column);
}

} // namespace

// Serial 42 gives "C-00042". Numbers already present in 业主编号 are passed over, because a typed
// number may look like an automatic one while its serial is stored as 0.
RunningNumberSeries numberSeries()
{
    return RunningNumberSeries::bySerialColumn(QStringLiteral("业主信息"), QStringLiteral("流水号"), QStringLiteral("C-"), 5)
        .skippingNumbersIn(QStringLiteral("业主编号"));
}

QList<Owner> listOwners(Db& db, const QString& office, const QDate& today)
{
    const Dialect& d = db.dialect();
    const QString key = dateKeyOf(today);
    // The areas are summed per owner before the join, so each owner stays one row however many
    // units it holds. A holding counts from its start date up to, but not including, its end date:
    // one ending on the 31st counts on the 30th and no longer on the 31st. The two keys and the
    // office are bound in the order of the question marks.
    QSqlQuery q = db.exec(QStringLiteral("SELECT o.%1, a.area FROM 业主信息 o LEFT JOIN (SELECT 业主编号, SUM(面积) AS area FROM 业主产业 "
                                         "WHERE %2 <= ? AND (中止日期 IS NULL OR %3 > ?) GROUP BY 业主编号) a ON a.业主编号 = o.业主编号 "
                                         "WHERE o.区域 = ? ORDER BY o.业主ID")
                              .arg(QString::fromUtf8(kOwnerColumns).replace(QStringLiteral(", "), QStringLiteral(", o.")),
                                   d.dateKey(QStringLiteral("起始日期")), d.dateKey(QStringLiteral("中止日期"))),
                          {key, key, office});
    QList<Owner> out;
    while (q.next()) {
        Owner o = readOwner(q);
        // Column 12 follows the twelve register columns. It is NULL when the join found no current
        // holding, and heldArea then stays unset.
        if (!q.value(12).isNull()) o.heldArea = Decimal::fromVariant(q.value(12));
        out << o;
    }
    return out;
}

std::optional<Owner> loadOwner(Db& db, qint64 id)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM 业主信息 WHERE 业主ID = ?").arg(QString::fromUtf8(kOwnerColumns)), {id});
    if (!q.next()) return std::nullopt;
    return readOwner(q);
}

// An automatic number is drawn and inserted by the number series; a typed one is checked and
// inserted here. A blank typed number throws, a number in use returns false, and other database
// errors pass to the caller.
bool insertOwner(Db& db, Owner& o, bool automatic)
{
    const QString sql =
        QStringLiteral("INSERT INTO 业主信息 (区域, 业主编号, 流水号, 业主姓名, 联系电话, 联系人, 合同产证编号, 商户业态, 业主属性, 终止) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0)");
    auto insertRow = [&](const QString& number, qint64 serial) {
        return db.insert(sql, QVariantList{o.office, number, serial} + ownerFields(o), QStringLiteral("业主ID"));
    };
    if (automatic) {
        // The callback inserts the row under the number it is offered and notes the new id; number
        // and serial are copied into o from the result once the insert has gone through.
        const RunningNumber row = numberSeries().insertNext(db, [&](const RunningNumber& n) { o.id = insertRow(n.text, n.serial); });
        o.number = row.text;
        o.serial = row.serial;
        return true;
    }
    o.serial = 0;
    if (o.number.trimmed().isEmpty()) throw DbError::refusal(QStringLiteral("请输入业主编号！"));
    // Looks through the register of all offices, not just this owner's. It answers the usual case;
    // a number taken by another user between this test and the insert shows up as the unique
    // violation caught below.
    if (db.exists(QStringLiteral("SELECT 1 FROM 业主信息 WHERE 业主编号 = ?"), {o.number})) return false;
    try {
        Transaction tx(db);
        o.id = insertRow(o.number, 0);
        tx.commit();
    } catch (const DbError& e) {
        if (e.isUniqueViolation()) return false;
        throw;
    }
    return true;
}

bool updateOwner(Db& db, const Owner& o)
{
    return db.execute(QStringLiteral("UPDATE 业主信息 SET 业主姓名 = ?, 联系电话 = ?, 联系人 = ?, 合同产证编号 = ?, "
                                     "商户业态 = ?, 业主属性 = ? WHERE 业主ID = ?"),
                      ownerFields(o) + QVariantList{o.id}) > 0;
}

int openHoldings(Db& db, const QString& ownerNumber)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM 业主产业 WHERE 业主编号 = ? AND 中止日期 IS NULL"), {ownerNumber}).toInt();
}

// One set of hooks for the whole program, returned by reference so that it can be filled in from
// outside. Each hook starts empty, so test it before calling it.
OwnerReceivables& ownerReceivables()
{
    static OwnerReceivables r;
    return r;
}

EndResult terminateOwner(Db& db, const QString& ownerNumber, const QDate& today)
{
    // The count and the update share the transaction. Both early returns leave it uncommitted.
    Transaction tx(db);
    if (openHoldings(db, ownerNumber) > 0) return EndResult::HoldingsOpen;
    if (db.execute(QStringLiteral("UPDATE 业主信息 SET 中止日期 = ?, 终止 = 1 WHERE 业主编号 = ?"), {dateParam(today), ownerNumber}) == 0)
        return EndResult::NotFound;
    tx.commit();
    return EndResult::Done;
}

bool hasCollections(Db& db, const QString& ownerNumber)
{
    const OwnerReceivables& r = ownerReceivables();
    return r.collected && r.collected(db, ownerNumber);
}

// The three refusals are tested before the first DELETE. The household accounts are kept and
// marked as moved out, because an account left at 新进户 would make saveHolding() answer
// AccountExists for the unit's next owner.
EndResult deleteOwner(Db& db, const QString& ownerNumber, const QDate& today)
{
    Transaction tx(db);
    if (openHoldings(db, ownerNumber) > 0) return EndResult::HoldingsOpen;
    if (hasCollections(db, ownerNumber)) return EndResult::Collected;
    const OwnerReceivables& receivables = ownerReceivables();
    // A closed month keeps its rows.
    if (receivables.inClosedMonth && receivables.inClosedMonth(db, ownerNumber)) return EndResult::MonthClosed;
    db.execute(QStringLiteral("DELETE FROM 业主产业 WHERE 业主编号 = ?"), {ownerNumber});
    // The holdings are already deleted at this point; returning without commit takes that back
    // when no such owner exists.
    if (db.execute(QStringLiteral("DELETE FROM 业主信息 WHERE 业主编号 = ?"), {ownerNumber}) == 0) return EndResult::NotFound;
    // The fee table may be missing or lack the owner column in some databases, and the DELETE
    // would then fail and stop the whole deletion.
    if (hasColumn(db, QStringLiteral("业主收费标准"), QStringLiteral("业主编号")))
        db.execute(QStringLiteral("DELETE FROM 业主收费标准 WHERE 业主编号 = ?"), {ownerNumber});
    if (receivables.remove) receivables.remove(db, ownerNumber);
    // Touches the accounts still marked 新进户. COALESCE keeps a move-out date already noted: an
    // account with 1 March keeps it, one without gets today.
    db.execute(QStringLiteral("UPDATE 业主表 SET 说明 = ?, 迁出注记日期 = COALESCE(迁出注记日期, ?) "
                              "WHERE 业主编号 = ? AND 说明 = ?"),
               {kMovedOut, dateParam(today), ownerNumber, kCurrentAccount});
    tx.commit();
    return EndResult::Done;
}

// ---- Holdings -------------------------------------------------------------

namespace {
// Seven columns in the order readDates() takes them; a query using them must name 业主产业 as p.
const char* kHoldingDates = "p.购买日期, p.起始分摊日期, p.转让日期, p.停止分摊日期, p.起始日期, p.中止日期, p.进驻日期";

// `first` is the position of the purchase date in the query: 6 in listHoldings(), 3 in
// loadHolding().
void readDates(const QSqlQuery& q, int first, Holding& h)
{
    h.purchase = toDate(q.value(first));
    h.apportionStart = toDate(q.value(first + 1));
    h.transfer = toDate(q.value(first + 2));
    h.apportionStop = toDate(q.value(first + 3));
    h.start = toDate(q.value(first + 4));
    h.end = toDate(q.value(first + 5));
    h.moveIn = toDate(q.value(first + 6));
}
} // namespace

QList<Holding> listHoldings(Db& db, const QString& ownerNumber)
{
    const QString addr = buildingAddressSql(QStringLiteral("l"));
    // The inner join to the accounts leaves out a holding whose owner has no account for that
    // unit, and repeats one with two accounts, each time with its own ZH_ID. A missing unit or
    // building just leaves those texts empty. Sorting by length before text puts room "101" before
    // "1001", which plain text order would reverse.
    QSqlQuery q = db.exec(QStringLiteral("SELECT p.ID, p.S_ID, z.ZH_ID, %1, s.室, p.面积, %2 FROM 业主产业 p "
                                         "JOIN 业主表 z ON z.S_ID = p.S_ID AND z.业主编号 = p.业主编号 "
                                         "LEFT JOIN 室表 s ON s.S_ID = p.S_ID LEFT JOIN 楼表 l ON l.L_ID = s.L_ID "
                                         "WHERE p.业主编号 = ? ORDER BY %1, LENGTH(s.室), s.室, z.ZH_ID")
                              .arg(addr, QString::fromUtf8(kHoldingDates)),
                          {ownerNumber});
    QList<Holding> out;
    while (q.next()) {
        Holding h;
        h.id = q.value(0).toLongLong();
        h.unitId = q.value(1).toLongLong();
        h.accountId = q.value(2).toLongLong();
        h.building = nullableText(q.value(3));
        h.room = nullableText(q.value(4));
        h.area = Decimal::fromVariant(q.value(5));
        readDates(q, 6, h);
        out << h;
    }
    return out;
}

// Reads the holding alone: accountId stays 0 and building and room stay empty, so take those from
// listHoldings().
std::optional<Holding> loadHolding(Db& db, qint64 holdingId)
{
    QSqlQuery q =
        db.exec(QStringLiteral("SELECT p.ID, p.S_ID, p.面积, %1 FROM 业主产业 p WHERE p.ID = ?").arg(QString::fromUtf8(kHoldingDates)),
                {holdingId});
    if (!q.next()) return std::nullopt;
    Holding h;
    h.id = q.value(0).toLongLong();
    h.unitId = q.value(1).toLongLong();
    h.area = Decimal::fromVariant(q.value(2));
    readDates(q, 3, h);
    return h;
}

// Uses the same date test as listOwners(), so that the owner's total and the area in the list
// agree for the same day; change both together.
Decimal heldArea(Db& db, const QString& ownerNumber, const QDate& day)
{
    const Dialect& d = db.dialect();
    const QString key = dateKeyOf(day);
    return Decimal::fromVariant(
        db.scalar(QStringLiteral("SELECT SUM(面积) FROM 业主产业 WHERE 业主编号 = ? AND %1 <= ? AND (中止日期 IS NULL OR %2 > ?)")
                      .arg(d.dateKey(QStringLiteral("起始日期")), d.dateKey(QStringLiteral("中止日期"))),
                  {ownerNumber, key, key}));
}

QList<TreeRow> unitTree(Db& db, const QString& office)
{
    // Every building of the office, whatever the operator's building range. The end-date
    // test stands on the joined unit: a building with no unit at all still shows, one
    // whose units have all ended does not.
    const QString dz = buildingAddressSql(QStringLiteral("b"));
    // Shorter addresses come first, so that building 9 precedes building 10. L_ID after the
    // address and number keeps the units of one building together even when two buildings share
    // both.
    QSqlQuery q = db.exec(QStringLiteral("SELECT b.L_ID, %1 AS DZ, s.S_ID, s.室 FROM 楼表 b LEFT JOIN 室表 s ON s.L_ID = b.L_ID "
                                         "WHERE b.管理处 = ? AND s.结束日期 IS NULL "
                                         "ORDER BY LENGTH(%1), DZ, LENGTH(COALESCE(b.楼编号, '')), b.楼编号, b.L_ID, "
                                         "s.层次, LENGTH(s.室), s.室")
                              .arg(dz),
                          {office});
    QList<TreeRow> out;
    while (q.next())
        out << TreeRow{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).isNull() ? 0 : q.value(2).toLongLong(),
                       q.value(3).toString().trimmed()};
    return out;
}

// Should several holdings of the unit be open, the one with the lowest ID gives the name.
QString currentHolder(Db& db, qint64 unitId)
{
    return nullableText(db.scalar(QStringLiteral("SELECT o.业主姓名 FROM 业主产业 p JOIN 业主信息 o ON o.业主编号 = p.业主编号 "
                                                 "WHERE p.S_ID = ? AND p.中止日期 IS NULL ORDER BY p.ID"),
                                  {unitId}));
}

// The newest open state decides. A unit without one yields an empty text and so counts as not
// lettable.
bool isLettable(Db& db, qint64 unitId)
{
    return nullableText(db.scalar(QStringLiteral("SELECT 状态 FROM 单元出租状态 WHERE 单元ID = ? AND 终止日期 IS NULL ORDER BY ID DESC"),
                                  {unitId})) == QStringLiteral("可出租");
}

std::optional<Decimal> unitArea(Db& db, qint64 unitId)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT 建筑面积 FROM 室表 WHERE S_ID = ?"), {unitId});
    if (!q.next()) return std::nullopt;
    return Decimal::fromVariant(q.value(0));
}

// nullopt and an empty text differ: the first means no lease today, the second a lease with no
// name recorded. The customer's name is preferred, then the other party written in the contract. A
// lease whose end date is today no longer counts; of several, the one entered first answers.
std::optional<QString> currentTenant(Db& db, qint64 unitId, const QDate& today)
{
    const Dialect& d = db.dialect();
    const QString key = dateKeyOf(today);
    QSqlQuery q = db.exec(QStringLiteral("SELECT COALESCE(c.客户名称, h.对方单位) FROM 合同单元信息 u JOIN 合同信息 h ON h.ID = u.合同ID "
                                         "LEFT JOIN 客户信息 c ON c.客户编号 = h.客户编号 "
                                         "WHERE u.单元ID = ? AND %1 <= ? AND (u.终止日期 IS NULL OR %2 > ?) ORDER BY u.ID")
                              .arg(d.dateKey(QStringLiteral("u.起始日期")), d.dateKey(QStringLiteral("u.终止日期"))),
                          {unitId, key, key});
    if (!q.next()) return std::nullopt;
    return nullableText(q.value(0));
}

QString holdingAreaRefusal(const Decimal& area)
{
    if (area.isNegative()) return QStringLiteral("面积不能为负数！");
    return numberColumnRefusal(QStringLiteral("面积"), area, NumberColumn::Dec);
}

// Checks the area, then the unit's account and lease, and only then writes letting state, holding
// and account, all under one transaction. Returns before the final commit leave the database as it
// was, with the reason in r.kind. For an edit, s must carry the holding's and account's ids and
// loadedLettable as it was read.
HoldingResult saveHolding(Db& db, const HoldingSave& s, const QDate& today)
{
    HoldingResult r;
    // The area is written only when the holding is added; an edit leaves it as stored.
    if (s.adding) {
        r.message = holdingAreaRefusal(s.area);
        if (!r.message.isEmpty()) {
            r.kind = HoldingResult::Refused;
            return r;
        }
    }
    Transaction tx(db);
    // Asked before adding and again after a failed account insert. nullopt means the unit has no
    // current account, an empty text an account without a name.
    auto currentAccountName = [&]() -> std::optional<QString> {
        QSqlQuery q = db.exec(QStringLiteral("SELECT 姓名 FROM 业主表 WHERE S_ID = ? AND 说明 = ?"), {s.unitId, kCurrentAccount});
        if (!q.next()) return std::nullopt;
        return nullableText(q.value(0));
    };
    if (s.adding) {
        if (auto name = currentAccountName()) {
            r.kind = HoldingResult::AccountExists;
            r.accountName = *name;
            return r;
        }
    }
    // An edit gets in here when the letting mark was on as read and is now off; other edits leave
    // the letting state alone. Adding always does, since a new owner starts a new state.
    if (s.adding || (!s.lettable && s.loadedLettable)) {
        if (auto tenant = currentTenant(db, s.unitId, today)) {
            // A lease stops an edit but not an addition: the new holding is saved, the letting
            // state stays untouched, and the tenant's name goes back with the result.
            r.tenant = *tenant;
            if (!s.adding) {
                r.kind = HoldingResult::LeasedRefused;
                return r;
            }
        } else {
            // The open state is closed before the new one is inserted, so that the unit keeps a
            // single open row for isLettable() to find.
            db.execute(QStringLiteral("UPDATE 单元出租状态 SET 终止日期 = ? WHERE 单元ID = ? AND 终止日期 IS NULL"),
                       {dateParam(today), s.unitId});
            db.insert(QStringLiteral("INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES (?, ?, ?)"),
                      {s.unitId, dateParam(today), s.lettable ? QStringLiteral("可出租") : QStringLiteral("业主自用")});
            r.lettingWritten = true;
        }
    }
    // The order is shared by the INSERT and the UPDATE of 业主产业 below. The move-in date is not
    // among them, so an edit leaves it as stored.
    const QVariantList dates = {dateParam(s.purchase),      dateParam(s.apportionStart), dateParam(s.transfer),
                                dateParam(s.apportionStop), dateParam(s.start),          dateParam(s.end)};
    if (s.adding) {
        db.insert(QStringLiteral("INSERT INTO 业主产业 (S_ID, 业主编号, 面积, 购买日期, 起始分摊日期, 转让日期, 停止分摊日期, "
                                 "起始日期, 中止日期) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  QVariantList{s.unitId, s.ownerNumber, s.area.toDbValue()} + dates);
        // An account whose holding is already transferred is entered as moved out.
        const bool movedOut = s.transfer.isValid();
        try {
            // The inner transaction holds just the account insert and has ended when the catch
            // block runs, where the account's name is queried again. The return there leaves the
            // outer one uncommitted, so the holding inserted above goes too.
            Transaction inner(db);
            db.insert(QStringLiteral("INSERT INTO 业主表 (S_ID, 姓名, 进户日期, 开始收费日期, 联系方式, 业主编号, 说明, 迁出注记日期) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                      {s.unitId, textOrNull(s.ownerName), dateParam(s.purchase), dateParam(s.start), textOrNull(s.ownerContact),
                       s.ownerNumber, movedOut ? kMovedOut : kCurrentAccount, dateParam(s.transfer)},
                      QStringLiteral("ZH_ID"));
            inner.commit();
        } catch (const DbError& e) {
            if (!e.isUniqueViolation()) throw;
            r.kind = HoldingResult::AccountExists; // another user added an owner of the unit meanwhile
            r.accountName = currentAccountName().value_or(QString());
            return r;
        }
    } else {
        db.execute(QStringLiteral("UPDATE 业主产业 SET 购买日期 = ?, 起始分摊日期 = ?, 转让日期 = ?, 停止分摊日期 = ?, "
                                  "起始日期 = ?, 中止日期 = ? WHERE ID = ?"),
                   dates + QVariantList{s.holdingId});
        // A transfer date moves the account out as of that day. An edit without one does not touch
        // the account.
        if (s.transfer.isValid())
            db.execute(QStringLiteral("UPDATE 业主表 SET 迁出注记日期 = ?, 说明 = ? WHERE ZH_ID = ?"),
                       {dateParam(s.transfer), kMovedOut, s.accountId});
    }
    tx.commit();
    // Set after the commit, so that a commit that throws cannot be taken for a saved holding.
    r.ok = true;
    return r;
}

} // namespace parties::owners
