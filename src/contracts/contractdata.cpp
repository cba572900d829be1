/*
 * Reads and writes contracts, the links that tie them to units, and the letting state of those
 * units. Each change follows one path: open a transaction, load the contract again, test whether
 * its state allows the step, write, and commit last, so a refusal returns before the commit. A
 * link row says which contract holds a unit and for how long, while the unit's own state is
 * changed through property::units; letUnit() and releaseUnit() keep the two in step. Refusals come
 * back as an Outcome with a message and, where one input is at fault, the control to focus.
 * Database errors travel as DbError exceptions.
 */
#include "contracts/contractdata.h"

#include <QSqlQuery>
#include <algorithm>
#include <QSqlRecord>

#include "common/dateparse.h"
#include "common/db.h"
#include "common/numbering.h"
#include "common/session.h"
#include "property/buildings.h"
#include "property/units.h"

namespace contracts {

namespace {

// readHeader() reads these columns by position, so a column added, dropped or moved here needs the
// same change there.
const char* const kHeaderColumns =
    "ID, 合同编号, 流水号, 区域代号, 合同名称, 合同类型, 客户编号, 对方单位, 座落, 面积, 合同金额, 起租日期, 终止日期, "
    "主要条款, 对方签约人, 签约人, 合同状态, 提交日期, 流转结束日期, 流转通过, 合同签订日期, 合同生效日期, 合同中止日期, "
    "中止原因, 存档合同编号, 作废日期, 结账日期";

// `focus` is the control name of the input to correct, such as "Text1_11"; it stays empty when no
// single input is to blame.
Outcome refused(const QString& message, const QString& focus = QString())
{
    Outcome o;
    o.message = message;
    o.focus = focus;
    return o;
}

Outcome done()
{
    Outcome o;
    o.ok = true;
    return o;
}

// Keeps a missing figure apart from zero: NULL becomes no value, while a stored 0 becomes a
// Decimal of 0.
std::optional<Decimal> decimalOrNone(const QVariant& v)
{
    if (v.isNull()) return std::nullopt;
    return Decimal::fromVariant(v);
}

// The running index follows kHeaderColumns. The customer's number comes before the name here,
// while bindHeader() writes them the other way round, so the two orders must not be mixed.
ContractHeader readHeader(const QSqlQuery& q)
{
    ContractHeader h;
    int i = 0;
    h.id = q.value(i++).toLongLong();
    h.number = q.value(i++).toString();
    h.serial = q.value(i++).toLongLong();
    h.office = q.value(i++).toString();
    h.name = q.value(i++).toString();
    h.typeCode = q.value(i++).toString();
    h.tenantNo = q.value(i++).toString();
    h.tenantName = q.value(i++).toString();
    h.location = q.value(i++).toString();
    h.area = decimalOrNone(q.value(i++));
    h.amount = decimalOrNone(q.value(i++));
    h.start = toDate(q.value(i++));
    h.end = toDate(q.value(i++));
    h.terms = q.value(i++).toString();
    h.tenantSigner = q.value(i++).toString();
    h.ownSigner = q.value(i++).toString();
    h.state = q.value(i++).toString();
    h.submitted = toDate(q.value(i++));
    h.routeEnd = toDateTime(q.value(i++));
    const QVariant passed = q.value(i++);
    // NULL leaves routePassed as the header was built, so a route without a result is not read as
    // the 0 of a rejected one.
    if (!passed.isNull()) h.routePassed = passed.toInt();
    h.signedOn = toDate(q.value(i++));
    h.effectiveOn = toDate(q.value(i++));
    h.terminatedOn = toDate(q.value(i++));
    h.reason = q.value(i++).toString();
    h.archiveNo = q.value(i++).toString();
    h.voidedOn = toDate(q.value(i++));
    h.settledOn = toDate(q.value(i++));
    return h;
}

QVariant decimalParam(const std::optional<Decimal>& d)
{
    return d ? d->toDbValue() : QVariant();
}

QVariant dateOrNull(const QDate& d)
{
    return d.isValid() ? dateParam(d) : QVariant();
}

// Lets the unit from `day` (or from its open state's start when that is later),
// keeping its business type. The property area keeps the history.
Outcome letUnit(Db& db, qint64 unitId, const QDate& day)
{
    // A unit without an open state is let from `day` itself, with an empty business type.
    const std::optional<StateRow> open = property::units::openState(db, unitId);
    QDate from = day;
    // The new state must not begin before the one it follows: for a lease from 1 March on a unit
    // whose open state began on 10 March, the change is dated 10 March.
    if (open && open->from.isValid() && open->from > from) from = open->from;
    const ::Outcome r = property::units::changeState(db, unitId, from, property::unitstate::let(), open ? open->typeCode : QString(),
                                                     open ? open->typeName : QString());
    return r.ok ? done() : refused(r.message);
}

// Gives a unit back as lettable from `day`, unless another contract still holds
// it from that day on or its state is no longer the letting one.
Outcome releaseUnit(Db& db, qint64 contractId, qint64 unitId, const QDate& day)
{
    // A link of another contract that ends on `day` still counts as holding the unit, and so does
    // one without an end. With `day` 6 June, an end on 6 June keeps the unit let and an end on 5
    // June does not.
    const Dialect& d = db.dialect();
    if (db.exists(QStringLiteral("SELECT 1 FROM 合同单元信息 WHERE 单元ID = ? AND 合同ID <> ? AND (终止日期 IS NULL OR %1 >= ?)")
                      .arg(d.dateKey(QStringLiteral("终止日期"))),
                  {unitId, contractId, dateKeyOf(day)}))
        return done();
    const std::optional<StateRow> open = property::units::openState(db, unitId);
    // Only a unit that now reads as let is given back. Any other state was set for its own reason
    // and is left alone, which counts as success.
    if (!open || open->state != property::unitstate::let()) return done();
    QDate from = day;
    // As in letUnit(), the change is moved forward to the start of the open state when that is
    // later than `day`.
    if (open->from.isValid() && open->from > from) from = open->from;
    const ::Outcome r = property::units::changeState(db, unitId, from, property::unitstate::lettable(), open->typeCode, open->typeName);
    return r.ok ? done() : refused(r.message);
}

// `found` tells a missing lease type from one whose code is blank, which the returned text alone
// cannot do.
QString leaseTypeCode(Db& db, bool* found)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT 合同类型编号 FROM 合同类型 WHERE 合同类型 = ?"), {leaseTypeName()});
    *found = q.next();
    return *found ? q.value(0).toString().trimmed() : QString();
}

QString takenNumberMessage(const QString& number)
{
    return number + QStringLiteral("编号的合同已经存在，请输入其他的合同编号");
}

QString letUnitsMessage()
{
    return QStringLiteral("您所选择的商铺中存在已经被租赁掉的商铺，请核对！\r\n您重新进入房源选择，重新选择后再按确定按钮保存！");
}

// Appends twelve values in the order in which both statements of save() list their columns. The
// callers add their own values before and after, so a change here affects the INSERT and the
// UPDATE alike.
void bindHeader(QVariantList& b, const ContractHeader& h, const QString& typeCode)
{
    b << textOrNull(h.name) << textOrNull(typeCode) << textOrNull(h.tenantName) << textOrNull(h.tenantNo) << textOrNull(h.location)
      << decimalParam(h.area) << decimalParam(h.amount) << dateOrNull(h.start) << dateOrNull(h.end) << textOrNull(h.terms)
      << textOrNull(h.tenantSigner) << textOrNull(h.ownSigner);
}

// Some tables are used only if the database has them; callers skip the step, or return an empty
// list, when the table is absent.
bool tableThere(Db& db, const char* name)
{
    return db.tableExists(QString::fromUtf8(name));
}

} // namespace

QString ListEntry::text() const
{
    return number + QLatin1Char(' ') + tenant + (terminated ? QStringLiteral(" 已终止") : QString());
}

std::optional<ContractHeader> loadByNumber(Db& db, const QString& number)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM 合同信息 WHERE 合同编号 = ?").arg(QString::fromUtf8(kHeaderColumns)), {number});
    if (!q.next()) return std::nullopt;
    return readHeader(q);
}

std::optional<ContractHeader> loadById(Db& db, qint64 id)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM 合同信息 WHERE ID = ?").arg(QString::fromUtf8(kHeaderColumns)), {id});
    if (!q.next()) return std::nullopt;
    return readHeader(q);
}

// A link must end after `today` to count, so a unit whose link ends today is no longer listed.
// With lettingStateRequired a unit without an open state drops out; otherwise it stays, with empty
// business type and state.
QList<UnitRow> currentUnits(Db& db, qint64 contractId, const QDate& today, bool lettingStateRequired)
{
    const Dialect& d = db.dialect();
    QSqlQuery q = db.exec(QStringLiteral("SELECT l.ID, l.单元ID, s.室, s.建筑面积, %1, z.商铺业态, z.状态 FROM 合同单元信息 l "
                                         "JOIN 室表 s ON s.S_ID = l.单元ID JOIN 楼表 b ON b.L_ID = s.L_ID "
                                         "%3 JOIN 单元出租状态 z ON z.单元ID = l.单元ID AND z.终止日期 IS NULL "
                                         "WHERE l.合同ID = ? AND (l.终止日期 IS NULL OR %2 > ?) ORDER BY l.ID")
                              .arg(buildingAddressSql(QStringLiteral("b")), d.dateKey(QStringLiteral("l.终止日期")),
                                   lettingStateRequired ? QStringLiteral("INNER") : QStringLiteral("LEFT")),
                          {contractId, dateKeyOf(today)});
    QList<UnitRow> out;
    while (q.next()) {
        UnitRow r;
        r.linkId = q.value(0).toLongLong();
        r.unitId = q.value(1).toLongLong();
        r.number = q.value(2).toString().trimmed();
        // The area is kept twice: as text for display, and below as the plain stored number, empty
        // when the column is NULL.
        r.area = nullableMoneyText(q.value(3));
        r.storedArea = q.value(3).isNull() ? QString() : Decimal::fromVariant(q.value(3)).toPlainString();
        r.location = q.value(4).toString();
        r.businessType = q.value(5).toString();
        r.state = q.value(6).toString();
        out << r;
    }
    return out;
}

// Adds the test for the same contract that overlapBlocker() leaves out, as that one ignores the
// contract's own links. A contract not yet saved has id 0 and no links, so only the overlap
// counts. An empty result means the unit may be linked.
QString linkBlocker(Db& db, qint64 contractId, qint64 unitId, const QDate& start, const QDate& end)
{
    if (contractId > 0 &&
        db.exists(QStringLiteral("SELECT 1 FROM 合同单元信息 WHERE 合同ID = ? AND 单元ID = ? AND 终止日期 IS NULL"), {contractId, unitId}))
        return QStringLiteral("商铺已在本合同中，不能重复选择！");
    return overlapBlocker(db, contractId, unitId, start, end);
}

// Both ends of a period are inclusive. If another lease runs from 1 January to 30 June, a new one
// from 30 June is refused and one from 1 July passes. A missing date counts as unbounded on that
// side, a link without its own start takes the contract's, and voided contracts hold nothing.
QString overlapBlocker(Db& db, qint64 contractId, qint64 unitId, const QDate& start, const QDate& end)
{
    const Dialect& d = db.dialect();
    // The values are bound in the order of the conditions: the three end dates are compared with
    // the new start, and only the start date with the new end.
    const QString s = dateKeyOf(start), e = dateKeyOf(end);
    // A link ending on or after the new start still holds the unit; so does a
    // contract whose lease reaches into the new one.
    const bool taken =
        db.exists(QStringLiteral("SELECT 1 FROM 合同单元信息 l JOIN 合同信息 c ON c.ID = l.合同ID "
                                 "WHERE l.单元ID = ? AND l.合同ID <> ? AND c.作废日期 IS NULL "
                                 "AND (l.终止日期 IS NULL OR %1 >= ?) AND (c.合同中止日期 IS NULL OR %2 >= ?) "
                                 "AND (COALESCE(l.起始日期, c.起租日期) IS NULL OR %3 <= ?) AND (c.终止日期 IS NULL OR %4 >= ?)")
                      .arg(d.dateKey(QStringLiteral("l.终止日期")), d.dateKey(QStringLiteral("c.合同中止日期")),
                           d.dateKey(QStringLiteral("COALESCE(l.起始日期, c.起租日期)")), d.dateKey(QStringLiteral("c.终止日期"))),
                  {unitId, contractId, s, s, e, s});
    return taken ? letUnitsMessage() : QString();
}

// Stores a new contract (id 0) or changes an existing one, together with its newly picked units.
// Units are checked for overlap twice, before writing and again after it, and the commit is
// reached only when both passes found nothing. The returned units carry the link ids and states as
// written.
SaveOutcome save(Db& db, const SaveInput& in, const Session& user, const QDateTime& now)
{
    SaveOutcome out;
    // Returns a copy of `out`, so a refusal kind set before the call travels with the message.
    auto refuse = [&](const QString& msg, const QString& focus = QString()) {
        out.message = msg;
        out.focus = focus;
        return out;
    };
    // The header's numbers are checked here too: a caller other than the screen's form
    // check must not store what the columns cannot hold.
    QString numbersFocus;
    if (const QString why = headerNumbersRefusal(in.header, &numbersFocus); !why.isEmpty()) return refuse(why, numbersFocus);
    Transaction tx(db);
    bool typeFound = false;
    const QString typeCode = leaseTypeCode(db, &typeFound);
    if (!typeFound) return refuse(QStringLiteral("合同类型设置中尚未设置租赁合同，无法新增合同！"));

    const ContractHeader& h = in.header;
    const bool isNew = h.id == 0;
    bool periodChanged = false;
    if (!isNew) {
        // The stored row decides whether saving is allowed, not the header passed in, which may
        // have been loaded before someone submitted or deleted the contract.
        const std::optional<ContractHeader> stored = loadById(db, h.id);
        if (!stored) return refuse(QStringLiteral("该合同已经被删除，不能保存！"));
        if (!isEditable(*stored)) return refuse(QStringLiteral("该合同已经提交审批或已经中止，不能修改！"));
        // Moving either date makes the units already saved subject to the overlap checks too.
        periodChanged = stored->start != h.start || stored->end != h.end;
    }

    // Units picked since the last save: none twice, none held by another lease.
    QSet<qint64> seen;
    for (const UnitRow& r : in.units) {
        // The database check in linkBlocker() cannot see this case, because neither of the two
        // picks has a link row yet.
        if (seen.contains(r.unitId)) return refuse(QStringLiteral("商铺【%1】重复选择，请删除重复的商铺！").arg(r.number));
        seen.insert(r.unitId);
    }
    // One save at a time decides about a unit (PostgreSQL; SQLite's write lock already
    // serialises), taken in key order so that two saves never wait on each other.
    QList<qint64> unitKeys;
    for (const UnitRow& r : in.units) unitKeys << r.unitId;
    std::sort(unitKeys.begin(), unitKeys.end());
    for (qint64 unit : unitKeys) db.lockUntilCommit(QStringLiteral("contract-unit-%1").arg(unit));

    // Saved units too when the lease period moved: it must not run into another lease.
    for (const UnitRow& r : in.units) {
        if (r.linkId != 0 && !periodChanged) continue;
        // A saved unit goes straight to overlapBlocker(): linkBlocker() would find the unit's own
        // open link and refuse it as a duplicate.
        const QString why =
            r.linkId != 0 ? overlapBlocker(db, h.id, r.unitId, h.start, h.end) : linkBlocker(db, h.id, r.unitId, h.start, h.end);
        if (!why.isEmpty()) return refuse(why);
    }

    QString number = h.number;
    qint64 id = h.id;
    if (isNew) {
        const QString head = QStringLiteral("INSERT INTO 合同信息 (合同编号, 流水号, 区域代号, 合同状态, 合同名称, 合同类型, 对方单位, "
                                            "客户编号, 座落, 面积, 合同金额, 起租日期, 终止日期, 主要条款, 对方签约人, 签约人, CzyDH, "
                                            "updatedate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        // Shared by automatic and typed numbers. It also sets `id`, which the link rows and the
        // second overlap check need.
        auto insertRow = [&](const QString& no, const QVariant& serial) {
            QVariantList b{no, serial, h.office, state::drafting()};
            bindHeader(b, h, typeCode);
            b << textOrNull(user.CurrentUserNo) << dateTimeParam(now);
            id = db.insert(head, b);
        };
        if (in.automaticNumber) {
            // Without a numbering rule the prefix is empty and the number begins with the dash.
            const QString prefix = DocumentNumberPrefix(db, numberingRule(), user, now.date());
            const RunningNumberSeries series =
                RunningNumberSeries::bySerialColumn(QStringLiteral("合同信息"), QStringLiteral("流水号"), prefix + QLatin1Char('-'), 6)
                    .skippingNumbersIn(QStringLiteral("合同编号"));
            // The row is inserted inside the callback, so choosing the number and storing it are
            // one step of insertNext().
            number = series.insertNext(db, [&](const RunningNumber& n) { insertRow(n.text, n.serial); }).text;
        } else {
            number = number.trimmed();
            // Finds the usual duplicate before the insert, so that it comes back as a refusal with
            // the number field to focus.
            if (db.exists(QStringLiteral("SELECT 1 FROM 合同信息 WHERE 合同编号 = ?"), {number})) {
                out.refusal = Outcome::Refusal::NumberTaken;
                return refuse(takenNumberMessage(number), QStringLiteral("Text1_1"));
            }
            try {
                // A typed number is stored without a serial.
                insertRow(number, QVariant());
            } catch (const DbError& e) {
                // Another save may take the number between the check above and this insert. The
                // unique key then reports it, and the user gets the same refusal; other database
                // errors are passed on.
                if (e.isUniqueViolation()) {
                    out.refusal = Outcome::Refusal::NumberTaken;
                    return refuse(takenNumberMessage(number), QStringLiteral("Text1_1"));
                }
                throw;
            }
        }
    } else {
        QVariantList b;
        bindHeader(b, h, typeCode);
        // The id comes last because its placeholder stands in the WHERE clause.
        b << textOrNull(user.CurrentUserNo) << dateTimeParam(now) << id;
        db.execute(QStringLiteral("UPDATE 合同信息 SET 合同名称 = ?, 合同类型 = ?, 对方单位 = ?, 客户编号 = ?, 座落 = ?, 面积 = ?, "
                                  "合同金额 = ?, 起租日期 = ?, 终止日期 = ?, 主要条款 = ?, 对方签约人 = ?, 签约人 = ?, CzyDH = ?, "
                                  "updatedate = ? WHERE ID = ?"),
                   b);
        // The UPDATE does not touch the number, so the stored one is reported, whatever the
        // caller's header held.
        number = loadById(db, id)->number;
    }

    // Link ids are filled in on this copy. in.units keeps its zeros, which is how the loops below
    // still tell new units from saved ones.
    out.units = in.units;
    for (UnitRow& r : out.units) {
        if (r.linkId != 0) continue;
        // The link starts with the lease and gets no end date; it stays open until terminate()
        // closes it or the row is deleted.
        r.linkId = db.insert(QStringLiteral("INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期) VALUES (?, ?, ?)"),
                             {id, r.unitId, dateParam(h.start)});
        const Outcome let = letUnit(db, r.unitId, h.start);
        // The header and earlier links are already written at this point, but not committed.
        if (!let.ok) return refuse(QStringLiteral("商铺【%1】：%2").arg(r.number, let.message));
        r.state = property::unitstate::let();
    }
    // The saved units are let again: a unit of the contract whose current state was
    // changed meanwhile reads "已出租" once more. A unit without a current state gets none.
    for (int i = 0; i < out.units.size(); ++i) {
        UnitRow& r = out.units[i];
        // New units were let in the loop above. Their copies in out.units now have link ids, so
        // the test has to read in.units.
        if (in.units.at(i).linkId == 0) continue;
        const std::optional<StateRow> open = property::units::openState(db, r.unitId);
        if (!open || open->state == property::unitstate::let()) continue;
        const Outcome let = letUnit(db, r.unitId, h.start);
        if (!let.ok) return refuse(QStringLiteral("商铺【%1】：%2").arg(r.number, let.message));
        r.state = property::unitstate::let();
    }
    // Looked at again now that the units' letting rows are written (and so locked):
    // another user's save of the same unit, committed meanwhile, is seen here.
    for (int i = 0; i < out.units.size(); ++i) {
        const UnitRow& r = out.units.at(i);
        if (in.units.at(i).linkId != 0 && !periodChanged) continue;
        // This uses `id`, not h.id: for a new contract h.id is still 0, and its own fresh links
        // would count as another contract's. linkBlocker() would not do here, since it would find
        // those links and call them duplicates.
        const QString why = overlapBlocker(db, id, r.unitId, h.start, h.end);
        if (!why.isEmpty()) return refuse(why);
    }
    tx.commit();
    out.ok = true;
    out.id = id;
    out.number = number;
    return out;
}

// Takes one unit out of a contract that may still change. The link row is deleted, not ended, and
// the unit becomes lettable from tomorrow: removed on 5 June, it can be let from 6 June unless
// releaseUnit() finds another holder.
Outcome removeUnit(Db& db, qint64 contractId, qint64 linkId, const QDate& today)
{
    Transaction tx(db);
    const std::optional<ContractHeader> c = loadById(db, contractId);
    if (!c) return refused(QStringLiteral("该合同已经被删除！"));
    if (!isEditable(*c)) return refused(QStringLiteral("该合同已经提交审批或已经中止，不能删除商铺！"));
    // Matching the contract as well as the link id keeps a stale or foreign link id from deleting
    // a unit of another contract.
    QSqlQuery q = db.exec(QStringLiteral("SELECT 单元ID FROM 合同单元信息 WHERE ID = ? AND 合同ID = ?"), {linkId, contractId});
    if (!q.next()) return refused(QStringLiteral("该商铺已经不在本合同中！"));
    const qint64 unitId = q.value(0).toLongLong();
    db.execute(QStringLiteral("DELETE FROM 合同单元信息 WHERE ID = ?"), {linkId});
    const Outcome r = releaseUnit(db, contractId, unitId, today.addDays(1));
    if (!r.ok) return r;
    tx.commit();
    return done();
}

// Deletes a contract that may still change, with its links, attachments, payment and rent settings
// and route rows. Fee standards are not deleted along with it: they block the deletion until the
// user has removed them.
Outcome remove(Db& db, qint64 contractId, const QDate& today)
{
    Transaction tx(db);
    const std::optional<ContractHeader> c = loadById(db, contractId);
    if (!c) return refused(QStringLiteral("该合同已经被删除！"));
    if (!isEditable(*c)) return refused(QStringLiteral("该合同已经提交审批或已经中止，不能删除！"));
    if (tableThere(db, "合同收费标准设置") && db.exists(QStringLiteral("SELECT 1 FROM 合同收费标准设置 WHERE 合同编号 = ?"), {c->number})) {
        Outcome o = refused(QStringLiteral("已设置合同对应的收费标准。如需删除合同信息，请先删除对应的收费标准和应收帐款！"));
        // The refusal kind lets a caller recognise this case without comparing message texts.
        o.refusal = Outcome::Refusal::FeeStandardsSet;
        return o;
    }

    QList<qint64> unitIds;
    // The units are collected before the links go, since the link rows are the only place here
    // that names them.
    QSqlQuery q = db.exec(QStringLiteral("SELECT 单元ID FROM 合同单元信息 WHERE 合同ID = ?"), {contractId});
    while (q.next()) unitIds << q.value(0).toLongLong();
    db.execute(QStringLiteral("DELETE FROM 合同单元信息 WHERE 合同ID = ?"), {contractId});
    for (qint64 unit : unitIds) {
        const Outcome r = releaseUnit(db, contractId, unit, today.addDays(1));
        if (!r.ok) return r;
    }
    db.execute(QStringLiteral("DELETE FROM 合同信息附件 WHERE 合同ID = ?"), {contractId});
    db.execute(QStringLiteral("DELETE FROM 合同支付方式设置 WHERE 合同ID = ?"), {contractId});
    // Some of these tables refer to the contract by ID and others by its number, which is why the
    // header was loaded before anything is deleted.
    db.execute(QStringLiteral("DELETE FROM 商铺基本租金设置 WHERE 合同编号 = ?"), {c->number});
    for (const char* route : {"合同流转信息表", "合同实际流转路径设置"})
        if (tableThere(db, route))
            db.execute(QStringLiteral("DELETE FROM %1 WHERE 合同编号 = ?").arg(checkedSqlName(QString::fromUtf8(route))), {c->number});
    // The header goes last, after the rows that refer to it.
    db.execute(QStringLiteral("DELETE FROM 合同信息 WHERE ID = ?"), {contractId});
    tx.commit();
    return done();
}

// Records the signing of a contract that canSign() accepts. With `immediate`, signing and taking
// effect are one step with the same date; otherwise the contract waits for putInForce().
Outcome sign(Db& db, qint64 contractId, const QString& signDate, const QString& archiveNo, bool immediate)
{
    Transaction tx(db);
    const std::optional<ContractHeader> c = loadById(db, contractId);
    if (!c) return refused(QStringLiteral("该合同已经被删除！"));
    if (!canSign(*c)) return refused(QStringLiteral("该合同尚未审批通过，或已经签订、中止，不能签订！"));
    const QDate day = parseUserDate(signDate);
    if (!day.isValid()) return refused(QStringLiteral("请输入正确的签订日期"), QStringLiteral("Text1_11"));
    // The archive number is required here, though putInForce() accepts a blank one.
    if (archiveNo.trimmed().isEmpty()) return refused(QStringLiteral("请输入正式合同编号！"), QStringLiteral("Text1_16"));
    if (immediate)
        db.execute(QStringLiteral("UPDATE 合同信息 SET 合同签订日期 = ?, 合同生效日期 = ?, 合同状态 = ?, 存档合同编号 = ? WHERE ID = ?"),
                   {dateParam(day), dateParam(day), state::inForce(), archiveNo.trimmed(), contractId});
    else
        db.execute(QStringLiteral("UPDATE 合同信息 SET 合同签订日期 = ?, 合同状态 = ?, 存档合同编号 = ? WHERE ID = ?"),
                   {dateParam(day), state::signedNotInForce(), archiveNo.trimmed(), contractId});
    tx.commit();
    return done();
}

// Second step for a contract signed without `immediate`. The archive number is written again, so
// the caller must pass the existing one to keep it.
Outcome putInForce(Db& db, qint64 contractId, const QString& effectiveDate, const QString& archiveNo)
{
    Transaction tx(db);
    const std::optional<ContractHeader> c = loadById(db, contractId);
    if (!c) return refused(QStringLiteral("该合同已经被删除！"));
    if (!canPutInForce(*c)) return refused(QStringLiteral("该合同尚未签订，或已经生效、中止，不能生效！"));
    const QDate day = parseUserDate(effectiveDate);
    if (!day.isValid()) return refused(QStringLiteral("请输入正确的生效日期！"), QStringLiteral("Text1_14"));
    db.execute(QStringLiteral("UPDATE 合同信息 SET 合同生效日期 = ?, 合同状态 = ?, 存档合同编号 = ? WHERE ID = ?"),
               {dateParam(day), state::inForce(), textOrNull(archiveNo.trimmed()), contractId});
    tx.commit();
    return done();
}

// Ends a contract in force as of `date`, which still belongs to the lease. Ended on 15 May, a link
// running to 31 December is cut to 15 May, a link that ended on 30 April keeps its date, and the
// units still held are released from 16 May.
Outcome terminate(Db& db, qint64 contractId, const QString& date, const QString& reason)
{
    Transaction tx(db);
    const std::optional<ContractHeader> c = loadById(db, contractId);
    if (!c) return refused(QStringLiteral("该合同已经被删除！"));
    if (!canTerminate(*c)) return refused(QStringLiteral("该合同不在履行中，不能中止！"));
    const QDate day = parseUserDate(date);
    if (date.trimmed().isEmpty() || !day.isValid())
        return refused(QStringLiteral("尚未输入中止日期，请输入中止日期！"), QStringLiteral("Text1_12"));
    // Ending on the first day of the lease is allowed; only an earlier day is refused.
    if (c->start.isValid() && day < c->start)
        return refused(QStringLiteral("中止日期不能早于合同的起租日期（%1），请核对！").arg(userDateText(c->start)),
                       QStringLiteral("Text1_12"));
    db.execute(QStringLiteral("UPDATE 合同信息 SET 合同中止日期 = ?, 合同状态 = ?, 中止原因 = ? WHERE ID = ?"),
               {dateParam(day), state::ended(), textOrNull(reason), contractId});
    const Dialect& d = db.dialect();
    QList<qint64> unitIds;
    // Must run before the UPDATE below: once the links end on `day`, the same condition no longer
    // matches them and no unit would be released.
    QSqlQuery q = db.exec(QStringLiteral("SELECT 单元ID FROM 合同单元信息 WHERE 合同ID = ? AND (终止日期 IS NULL OR %1 > ?)")
                              .arg(d.dateKey(QStringLiteral("终止日期"))),
                          {contractId, dateKeyOf(day)});
    while (q.next()) unitIds << q.value(0).toLongLong();
    db.execute(QStringLiteral("UPDATE 合同单元信息 SET 终止日期 = ? WHERE 合同ID = ? AND (终止日期 IS NULL OR %1 > ?)")
                   .arg(d.dateKey(QStringLiteral("终止日期"))),
               {dateParam(day), contractId, dateKeyOf(day)});
    // Meter settings are found by contract number, and only those without an end date are closed.
    if (tableThere(db, "单元表具设置"))
        db.execute(QStringLiteral("UPDATE 单元表具设置 SET 终止日期 = ? WHERE 合同编号 = ? AND 终止日期 IS NULL"),
                   {dateParam(day), c->number});
    for (qint64 unit : unitIds) {
        const Outcome r = releaseUnit(db, contractId, unit, day.addDays(1));
        if (!r.ok) return r;
    }
    tx.commit();
    return done();
}

// Lists the office's contracts that have a unit in one of the buildings, in order of number.
// `filter` is a position in the table below, so the order of its entries must match the values
// callers pass.
QList<ListEntry> list(Db& db, const QString& office, const QList<qint64>& buildings, int filter)
{
    QList<ListEntry> out;
    // Without buildings no contract can match, so the database is not asked.
    if (buildings.isEmpty()) return out;
    // From 0 to 7: in force, ended, not yet submitted, on its route, passed but unsigned, signed
    // but not in effect, rejected, and no condition. A finished route whose result is NULL matches
    // neither the passed nor the rejected entries.
    static const char* const filters[] = {
        "AND c.合同中止日期 IS NULL AND c.合同生效日期 IS NOT NULL AND c.合同状态 = '履行中'",
        "AND c.合同中止日期 IS NOT NULL",
        "AND c.合同中止日期 IS NULL AND c.提交日期 IS NULL",
        "AND c.提交日期 IS NOT NULL AND c.流转结束日期 IS NULL",
        "AND c.提交日期 IS NOT NULL AND c.流转结束日期 IS NOT NULL AND c.流转通过 = 1 AND c.合同签订日期 IS NULL",
        "AND c.提交日期 IS NOT NULL AND c.流转结束日期 IS NOT NULL AND c.流转通过 = 1 AND c.合同签订日期 IS NOT NULL "
        "AND c.合同生效日期 IS NULL",
        "AND c.提交日期 IS NOT NULL AND c.流转结束日期 IS NOT NULL AND c.流转通过 = 0",
        "",
    };
    // A filter outside 0 to 7 behaves like the last entry and adds no condition, so the array is
    // not read out of bounds.
    const QString condition = filter >= 0 && filter < 8 ? QString::fromUtf8(filters[filter]) : QString();
    // A contract with a unit in the buildings: the contracts of those units are gathered
    // once (the buildings bound as one list) and each contract looked up among them;
    // testing each contract's units one by one, or joining every unit row and removing
    // the repeats afterwards, cost more than the list itself. The number is a unique
    // key, so no row repeats. The list is read again on every office, range and filter
    // change: the statement stays prepared on the connection.
    db.runKept(QStringLiteral("SELECT c.合同编号, c.对方单位, c.合同中止日期 FROM 合同信息 c "
                              "WHERE c.区域代号 = ? AND c.ID IN (SELECT l.合同ID FROM 合同单元信息 l JOIN 室表 s ON s.S_ID = l.单元ID "
                              "WHERE %1) %2 ORDER BY c.合同编号")
                   .arg(db.dialect().inIdList(QStringLiteral("s.L_ID")), condition),
               {office, db.dialect().idListParam(buildings)}, [&](QSqlQuery& q) {
                   while (q.next()) out.append({q.value(0).toString(), q.value(1).toString(), !q.value(2).isNull()});
               });
    return out;
}

// If several contracts have had a unit with this number in the office, the one whose contract
// number sorts first is returned.
QString contractWithUnit(Db& db, const QString& office, const QString& unitNumber)
{
    return db
        .scalar(QStringLiteral("SELECT c.合同编号 FROM 合同信息 c JOIN 合同单元信息 l ON l.合同ID = c.ID JOIN 室表 s ON s.S_ID = l.单元ID "
                               "JOIN 楼表 b ON b.L_ID = s.L_ID WHERE s.室 = ? AND b.管理处 = ? ORDER BY c.合同编号"),
                {unitNumber.trimmed(), office})
        .toString();
}

// Sorted by name, customers who share a name are ordered by number, so the list does not change
// order between calls.
QList<Tenant> tenants(Db& db, const QString& office, bool byName)
{
    QList<Tenant> out;
    QSqlQuery q = db.exec(QStringLiteral("SELECT 客户编号, 客户名称, 简称 FROM 客户信息 WHERE 区域 = ? ORDER BY %1")
                              .arg(byName ? QStringLiteral("客户名称, 客户编号") : QStringLiteral("客户编号")),
                          {office});
    while (q.next()) out.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    return out;
}

// DISTINCT because one fee item may have several standards in a contract, while the choice should
// offer it once.
QList<FeeChoice> feeItems(Db& db, const QString& contractNumber)
{
    QList<FeeChoice> out;
    if (!tableThere(db, "合同收费标准设置")) return out;
    QSqlQuery q = db.exec(QStringLiteral("SELECT DISTINCT 收费项目代号, 收费项目名称 FROM 合同收费标准设置 WHERE 合同编号 = ? "
                                         "ORDER BY 收费项目代号, 收费项目名称"),
                          {contractNumber});
    while (q.next()) out.append({q.value(0).toString().trimmed(), q.value(1).toString().trimmed()});
    return out;
}

} // namespace contracts
