/*
 * Reads meter links for the trees, the unit picker and the entry area, and saves, ends and deletes
 * them. A link is current while its 终止日期 is NULL: saveLink updates or inserts such a row, endLinks
 * sets the date, and deleteEndedLink accepts a row only once the date is set. What the user types
 * goes through readLinkPanel first, whose LinkValues saveLink then writes. The tree, unit and
 * picker queries share one building condition, which limits them to the office and the operator's
 * range.
 */
#include "energy/meterlinks.h"

#include <QHash>

#include "common/db.h"
#include "common/namedquery.h"
#include "common/text.h"
#include "energy/meterkeys.h"
#include "energy/meterrules.h"
#include "property/buildings.h"

namespace energy {

namespace {

// The buildings of the view: of the office and in the operator's range (their values
// bound by mark, or by the names given).
QString linkBuildingCondition(const QString& alias, const QString& office = S("?"), const QString& staffNo = S("?"))
{
    // With the default marks the office has to be bound before the staff number, at the place
    // where the condition stands in the statement. A caller with marks of its own ahead of it puts
    // their values first, as endedLinkTree does with the kind.
    return S("%1.管理处 = %2 AND %1.L_ID IN (SELECT r.L_ID FROM 楼域范围设置 r WHERE r.工号 = %3)").arg(alias, office, staffNo);
}

QString approvedContract(const QString& alias)
{
    // Both parts are needed: a flow that has ended without 流转通过 being 1 does not count as
    // approved.
    return S("%1.流转结束日期 IS NOT NULL AND %1.流转通过 = 1").arg(alias);
}

QVariant boolValue(bool on)
{
    return on ? 1 : 0;
}

} // namespace

// The meters, each joined to its current links of the kind with their units'
// contracts and buildings, by meter. A link it shows is a tenant link on a unit of a
// running approved contract in the view's buildings: of a meter's such rows, the first
// by 设置ID and then contract unit gives its link. SQLite walks the indexes in that
// full order without a sort; PostgreSQL is asked for the meter order alone, which it
// reads off the meters' unique index and merges with the links sorted by meter,
// instead of hashing the links and sorting every row on three keys. Either way the
// rows of a meter are together, and the reader keeps the first of them.
const NamedQuery& currentLinkTreeQuery()
{
    const auto textWith = [](const QString& order) {
        // The conditions on link, contract and building stand in the ON clauses, so a meter
        // without a matching link still yields a row, with nulls. Moved to WHERE, they would drop
        // such meters from the tree. currentLinkTree reads the columns by position, so their order
        // is fixed.
        return S("SELECT m.电表编号, m.状态, k.设置ID, c.合同编号, c.对方单位, c.ID, l.L_ID, cu.ID FROM 电表设置 m "
                 "LEFT JOIN 单元表具设置 k ON k.表具编号 = m.电表编号 AND k.ZH_ID IS NULL AND k.表具种类 = :kind AND k.终止日期 IS NULL "
                 "LEFT JOIN 合同单元信息 cu ON cu.单元ID = k.单元ID "
                 "LEFT JOIN 合同信息 c ON c.ID = cu.合同ID AND ") +
               approvedContract(S("c")) +
               S(" AND c.合同中止日期 IS NULL LEFT JOIN 室表 s ON s.S_ID = k.单元ID "
                 "LEFT JOIN 楼表 l ON l.L_ID = s.L_ID AND ") +
               linkBuildingCondition(S("l"), S(":office"), S(":staffNo")) + S(" WHERE m.管理处 = :office AND m.种类 = :kind AND m.停用日期 IS NULL ORDER BY ") +
               order;
    };
    static const NamedQuery query{S("电表对应树"), textWith(S("m.电表编号, k.设置ID, cu.ID")), textWith(S("m.电表编号"))};
    return query;
}

QList<LinkTreeEntry> currentLinkTree(Db& db, const LinkScope& scope)
{
    const BoundStatement statement =
        currentLinkTreeQuery().boundFor(db, {{S("kind"), scope.kind}, {S("office"), scope.office}, {S("staffNo"), scope.staffNo}});
    QList<LinkTreeEntry> entries;
    // Not reset for a new meter: it is compared only once that meter's linkId is set, and both are
    // set together.
    qint64 shownUnitRow = 0; // the contract unit row of the link the last meter shows
    // Kept prepared: the screen reads the tree again after each save, end or delete of a
    // link and each switch of view, and a join of seven tables costs PostgreSQL nearly
    // as much to plan as to run.
    db.runKept(statement.sql, statement.binds, [&](QSqlQuery& q) {
        while (q.next()) {
            const QString meter = q.value(0).toString();
            // Rows of one meter are together, so a look at the last entry is enough to notice a
            // new one.
            if (entries.isEmpty() || entries.last().meter != meter) {
                LinkTreeEntry e;
                e.meter = meter;
                const QVariant state = q.value(1);
                // Only state 1 counts as in use; NULL does not.
                e.inUse = !state.isNull() && state.toInt() == 1;
                entries << e;
            }
            LinkTreeEntry& e = entries.last();
            // No running approved contract, or no building in the view: the row gives no link, but
            // the meter's entry stays, with linkId 0 unless another of its rows fits.
            if (q.value(5).isNull() || q.value(6).isNull()) continue;
            const qint64 link = q.value(2).toLongLong();
            const qint64 unitRow = q.value(7).toLongLong();
            // Keeps the smallest pair of link and contract unit row, whatever order the rows of a
            // meter come in. With rows 12/5, 9/8 and 9/3, the first is taken, 9/8 replaces it
            // because 9 is below 12, and 9/3 replaces that because 3 is below 8. A later 9/8 would
            // be skipped.
            if (e.linkId != 0 && (e.linkId < link || (e.linkId == link && shownUnitRow < unitRow))) continue;
            e.linkId = link;
            shownUnitRow = unitRow;
            e.contract = q.value(3).toString();
            e.label = contractLabel(e.contract, nullableText(q.value(4)));
        }
    });
    return entries;
}

QList<LinkTreeEntry> endedLinkTree(Db& db, const LinkScope& scope)
{
    QList<LinkTreeEntry> entries;
    // The contract is found by the number kept in the link itself, not through the unit's contract
    // rows as in the current tree, because the unit may belong to another contract by now. A link
    // without a contract number therefore has no entry. There is a row per link, so a meter with
    // several ended links is listed several times.
    QSqlQuery q = db.exec(S("SELECT k.表具编号, k.设置ID, c.合同编号, c.对方单位, c.合同中止日期 FROM 单元表具设置 k "
                            "JOIN 合同信息 c ON c.合同编号 = k.合同编号 JOIN 室表 s ON s.S_ID = k.单元ID JOIN 楼表 l ON l.L_ID = s.L_ID "
                            "WHERE k.终止日期 IS NOT NULL AND k.表具种类 = ? AND k.ZH_ID IS NULL AND ") +
                              linkBuildingCondition(S("l")) + S(" ORDER BY k.表具编号, k.设置ID"),
                          {scope.kind, scope.office, scope.staffNo});
    while (q.next()) {
        LinkTreeEntry e;
        e.meter = q.value(0).toString();
        e.linkId = q.value(1).toLongLong();
        e.contract = q.value(2).toString();
        // A link can end while its contract goes on, so the label says when the contract has been
        // terminated as well.
        e.label = contractLabel(e.contract, nullableText(q.value(3))) + (q.value(4).isNull() ? QString() : S("合同已中止"));
        entries << e;
    }
    return entries;
}

std::optional<LinkUnit> linkUnit(Db& db, const LinkScope& scope, const QString& meter, qint64 linkId, bool endedView)
{
    // The current view asks for a contract and a contract unit row that are both still running.
    // For ended links neither is required, as the contract may be long over.
    const QString running = endedView ? QString() : S(" AND c.合同中止日期 IS NULL AND cu.终止日期 IS NULL");
    QSqlQuery q = db.exec(S("SELECT l.L_ID, s.S_ID, %1, s.室 FROM 单元表具设置 k JOIN 合同单元信息 cu ON cu.单元ID = k.单元ID "
                            "JOIN 合同信息 c ON c.ID = cu.合同ID JOIN 室表 s ON s.S_ID = k.单元ID JOIN 楼表 l ON l.L_ID = s.L_ID "
                            "WHERE k.表具编号 = ? AND k.设置ID = ? AND ")
                                  .arg(buildingAddressSql(S("l"))) +
                              approvedContract(S("c")) + running + S(" AND ") + linkBuildingCondition(S("l")) + S(" ORDER BY cu.ID"),
                          {meter, linkId, scope.office, scope.staffNo});
    // A unit can have several contract rows; the one with the lowest cu.ID is used. No value means
    // that the link has no unit the operator may see under these conditions.
    if (!q.next()) return std::nullopt;
    return LinkUnit{q.value(0).toLongLong(), q.value(1).toLongLong(), linkId, unitLabel(q.value(2).toString(), nullableText(q.value(3)))};
}

QList<PickerUnit> contractUnits(Db& db, const LinkScope& scope, bool terminated)
{
    const QString address = buildingAddressSql(S("l"));
    // The left join keeps units without a current link, with an empty meter, and repeats a unit
    // for each of its current links. Sorting by the length of the address before its text puts
    // "2号" ahead of "10号", which plain text order would reverse.
    QSqlQuery q = db.exec(S("SELECT c.合同编号, c.对方单位, l.L_ID, s.S_ID, %1, s.室, k.表具编号 FROM 合同信息 c "
                            "JOIN 合同单元信息 cu ON cu.合同ID = c.ID JOIN 室表 s ON s.S_ID = cu.单元ID JOIN 楼表 l ON l.L_ID = s.L_ID "
                            "LEFT JOIN 单元表具设置 k ON k.单元ID = s.S_ID AND k.终止日期 IS NULL WHERE ")
                                  .arg(address) +
                              approvedContract(S("c")) + (terminated ? S(" AND c.合同中止日期 IS NOT NULL") : S(" AND c.合同中止日期 IS NULL")) +
                              S(" AND ") + linkBuildingCondition(S("l")) +
                              S(" ORDER BY c.合同编号, LENGTH(%1), %1, s.室, k.表具编号").arg(address),
                          {scope.office, scope.staffNo});
    QList<PickerUnit> units;
    while (q.next())
        units << PickerUnit{q.value(0).toString(), nullableText(q.value(1)), q.value(2).toLongLong(), q.value(3).toLongLong(),
                            unitLabel(q.value(4).toString(), nullableText(q.value(5))), nullableText(q.value(6))};
    return units;
}

// Works in two steps: the meter's own figures are filled in first as a proposal for a new link,
// and a current link then replaces them altogether. Without one, or for a meter of another kind,
// the proposal is returned with linked not set.
std::optional<MeterWithLink> meterWithLink(Db& db, const QString& kind, const QString& meter)
{
    QSqlQuery m = db.exec(S("SELECT 电表编号, 种类, 属性, 初始数, 谷时初始数, 安装日期, 固定补贴数, 倍率, 状态, 停用日期, 停用原因 "
                            "FROM 电表设置 WHERE 电表编号 = ?"),
                          {meter});
    if (!m.next()) return std::nullopt;
    MeterWithLink r;
    r.meter = m.value(0).toString();
    r.kind = m.value(1).toString();
    r.attribute = nullableText(m.value(2));
    // A reference into the result, so the assignments below, including the reset for a found link,
    // change r directly.
    LinkValues& v = r.values;
    // Without a current link: the meter's own readings, month and figures; no price.
    v.startReading = Decimal::fromVariant(m.value(3));
    v.valleyStartReading = Decimal::fromVariant(m.value(4));
    const QDate installed = toDate(m.value(5));
    // "0" stands for an unknown month here and for a link with a NULL month below.
    v.startMonth = installed.isValid() ? monthKeyOf(installed) : S("0");
    v.fixedPriceBlank = true;
    v.subsidyAmount = Decimal::fromVariant(m.value(6));
    // A missing multiplier means 1, the neutral factor; readLinkPanel would refuse a zero.
    v.multiplier = m.value(7).isNull() ? Decimal(1) : Decimal::fromVariant(m.value(7));
    // An explicit 0 marks a stopped meter, while NULL says nothing. The remark then tells the date
    // and reason, with today's date if none is stored and "无停用原因" if no reason is.
    if (!m.value(8).isNull() && m.value(8).toInt() == 0) {
        const QDate stopped = toDate(m.value(9));
        const QString reason = nullableText(m.value(10));
        v.remark = S("停用日期:") + (stopped.isValid() ? stopped : QDate::currentDate()).toString(S("yyyy-MM-dd")) +
                   (reason.isEmpty() ? S("无停用原因") : reason);
    }
    m.finish();
    // The links of another kind are not looked up, and the caller can compare r.kind with the kind
    // it asked for.
    if (r.kind != kind) return r;
    // Of several current links with a contract number, the one with the lowest 设置ID is shown.
    QSqlQuery k = db.exec(S("SELECT 设置ID, 项目ID, 起始年月, 起始抄见数, 谷时起始抄见数, 收附加费, 附加费费率, 附加费项目ID, 固定补贴, 固定单价, "
                            "备注, 倍率, 处理流程, 固定补贴金额, 分摊 FROM 单元表具设置 "
                            "WHERE 表具编号 = ? AND 表具种类 = ? AND 终止日期 IS NULL AND 合同编号 IS NOT NULL ORDER BY 设置ID"),
                          {meter, kind});
    if (!k.next()) return r;
    r.linked = true;
    r.linkId = k.value(0).toLongLong();
    // Clears the meter's figures first, so that nothing of them, such as the remark on a stopped
    // meter or the blank price, shows up as part of the link.
    v = LinkValues();
    v.feeItem = nullableText(k.value(1));
    v.startMonth = k.value(2).isNull() ? S("0") : k.value(2).toString();
    v.startReading = Decimal::fromVariant(k.value(3));
    v.valleyStartReading = Decimal::fromVariant(k.value(4));
    v.surcharge = k.value(5).toInt() != 0;
    v.surchargeRate = Decimal::fromVariant(k.value(6));
    v.surchargeItem = nullableText(k.value(7));
    v.fixedSubsidy = k.value(8).toInt() != 0;
    v.fixedPrice = Decimal::fromVariant(k.value(9));
    v.remark = nullableText(k.value(10));
    v.multiplier = k.value(11).isNull() ? Decimal(1) : Decimal::fromVariant(k.value(11));
    // NULL becomes -1, no method, since 0 is a real method.
    v.method = k.value(12).isNull() ? -1 : k.value(12).toInt();
    v.subsidyAmount = Decimal::fromVariant(k.value(13));
    v.share = k.value(14).toInt() != 0;
    return r;
}

// Checks the boxes one after another and stops at the first refusal, so the order of the checks
// decides which message the user sees. After a refusal the values may be partly filled, so the
// caller has to look at the refusal before using them.
LinkPanelRead readLinkPanel(const LinkPanel& p)
{
    LinkPanelRead r;
    // Fills the outer result through the reference and returns a copy of it, so a check can refuse
    // in one statement.
    auto refuse = [&](const QString& text, LinkBox box) {
        r.refusal = text;
        r.box = box;
        return r;
    };
    // A box of blanks is as empty as an empty one.
    if (p.startReading.trimmed().isEmpty()) return refuse(S("初始抄见数不能为空,请输入数据!"), LinkBox::StartReading);
    const QString month = p.startMonth.trimmed();
    if (month.isEmpty()) return refuse(S("起始年月不能为空,请输入!"), LinkBox::StartMonth);
    if (!isMonthText(month)) return refuse(S("起始年月输入格式错误,请重新输入! 格式为YYYYMM"), LinkBox::StartMonth);
    const Decimal multiplier = leadingNumber(p.multiplier);
    if (multiplier.isZero()) return refuse(S("倍率不能为 0 , 如果无倍率,即默认为 1 "), LinkBox::Multiplier);
    LinkValues& v = r.values;
    v.fixedPrice = leadingNumber(p.fixedPrice);
    // Method 0 multiplies by the fixed price and can't do without one. The other methods, and no
    // method at all, pass with a zero price.
    if (p.method == 0 && v.fixedPrice.isZero()) return refuse(S("请输入固定单价!"), LinkBox::FixedPrice);
    if (p.feeItem.isEmpty()) return refuse(S("请设置对应收费项目"), LinkBox::FeeItem);
    v.surchargeRate = leadingNumber(p.surchargeRate);
    // Rate and item are demanded only while the surcharge is ticked; unticked, whatever stands in
    // the boxes is still taken over.
    if (p.surcharge && v.surchargeRate.isZero()) return refuse(S("请输入附加费费率"), LinkBox::SurchargeRate);
    if (p.surcharge && p.surchargeItem.isEmpty()) return refuse(S("请设置附加费对应收费项目"), LinkBox::SurchargeItem);
    v.feeItem = p.feeItem;
    v.startMonth = month;
    v.startReading = leadingNumber(p.startReading);
    v.valleyStartReading = leadingNumber(p.valleyStartReading);
    v.surcharge = p.surcharge;
    v.surchargeItem = p.surchargeItem;
    v.fixedSubsidy = p.fixedSubsidy;
    v.remark = p.remark; // as typed; an empty box is stored as NULL
    v.multiplier = multiplier;
    // Any other index becomes -1, the value the entry area shows as no choice.
    v.method = p.method >= 0 && p.method <= 2 ? p.method : -1;
    v.subsidyAmount = leadingNumber(p.subsidyAmount);
    v.share = p.share;
    return r;
}

LinkSaved saveLink(Db& db, const LinkTarget& t, const LinkValues& v)
{
    Transaction tx(db);
    // Two users saving a link of one meter wait for each other; the second saves over the first's row.
    db.lockUntilCommit(S("单元表具设置"));
    // Read anew inside the transaction, because the meter may have been deleted or changed since
    // the screen listed it. A missing meter and one without a kind are refused alike.
    const QVariant kind = db.scalar(S("SELECT 种类 FROM 电表设置 WHERE 电表编号 = ?"), {t.meter});
    if (!kind.isValid() || kind.isNull()) throw DbError::refusal(S("表具【") + t.meter + S("】已经不存在，请重新选择！"));
    // A link stored under a kind other than the meter's own would not be found again by
    // meterWithLink, which compares the two before it looks.
    if (kind.toString() != t.kind)
        throw DbError::refusal(S("表具【") + t.meter + S("】是") + kind.toString() + S("，不能按") + t.kind + S("保存关联！"));
    if (t.unitId <= 0) throw DbError::refusal(S("请选择合同对应的单元!"));
    LinkSaved saved;
    // Has to run after the lock: otherwise two users could both find no row and both insert one.
    // The same meter on another unit is not matched and gets a row of its own.
    const QVariant current = db.scalar(S("SELECT 设置ID FROM 单元表具设置 WHERE 表具编号 = ? AND 单元ID = ? AND 表具种类 = ? AND 终止日期 IS NULL"),
                                       {t.meter, t.unitId, t.kind});
    // These fourteen values serve both statements below by position. Their order must match the
    // SET list of the update and the columns after 表具属性编号 in the insert; a new value has to be
    // added in all three places.
    const QVariantList values{textOrNull(v.feeItem),
                              v.startMonth,
                              v.startReading.toDbValue(),
                              boolValue(v.surcharge),
                              v.surchargeRate.toDbValue(),
                              boolValue(v.fixedSubsidy),
                              v.fixedPrice.toDbValue(),
                              textOrNull(v.remark),
                              v.valleyStartReading.toDbValue(),
                              v.multiplier.toDbValue(),
                              v.method,
                              textOrNull(v.surchargeItem),
                              v.subsidyAmount.toDbValue(),
                              boolValue(v.share)};
    if (current.isValid() && !current.isNull()) {
        saved.linkId = current.toLongLong();
        QVariantList binds = values;
        // The key goes last, for the mark in the WHERE clause.
        binds << saved.linkId;
        db.execute(S("UPDATE 单元表具设置 SET 项目ID = ?, 起始年月 = ?, 起始抄见数 = ?, 收附加费 = ?, 附加费费率 = ?, 固定补贴 = ?, 固定单价 = ?, "
                     "备注 = ?, 谷时起始抄见数 = ?, 倍率 = ?, 处理流程 = ?, 附加费项目ID = ?, 固定补贴金额 = ?, 分摊 = ?, 终止日期 = NULL "
                     "WHERE 设置ID = ?"),
                   binds);
    } else {
        QVariantList binds{t.kind, t.meter, t.unitId, textOrNull(t.contract), textOrNull(t.attribute)};
        // Appends the fourteen values one by one to the five that identify the link, nineteen in
        // all; bindMarks is given that count, so marks and values stay equal in number.
        binds << values;
        saved.linkId = db.insert(S("INSERT INTO 单元表具设置 (表具种类, 表具编号, 单元ID, 合同编号, 表具属性编号, 项目ID, 起始年月, 起始抄见数, 收附加费, "
                                   "附加费费率, 固定补贴, 固定单价, 备注, 谷时起始抄见数, 倍率, 处理流程, 附加费项目ID, 固定补贴金额, 分摊) "
                                   "VALUES (%1)")
                                     .arg(bindMarks(binds.size())),
                                 binds, S("设置ID"));
        saved.added = true;
    }
    // Done after an update as well as an insert: meterWithLink takes the attribute from the
    // meter's row, not from the link, so the choice would not show again without this.
    db.execute(S("UPDATE 电表设置 SET 属性 = ? WHERE 电表编号 = ?"), {textOrNull(t.attribute), t.meter});
    tx.commit();
    return saved;
}

int endLinks(Db& db, const QString& kind, const QString& meter, const QString& contract, const QDate& ended)
{
    Transaction tx(db);
    // Ends every current link of the meter under this contract and kind, on whichever units. Links
    // already ended keep their date. The result is the number of links ended; 0 is no error here.
    const int n = db.execute(S("UPDATE 单元表具设置 SET 终止日期 = ? WHERE 合同编号 = ? AND 表具编号 = ? AND 表具种类 = ? AND 终止日期 IS NULL"),
                             {dateParam(ended), contract, meter, kind});
    tx.commit();
    return n;
}

void deleteEndedLink(Db& db, qint64 linkId)
{
    Transaction tx(db);
    // The test for an ended link is part of the DELETE itself, so nothing can change between test
    // and delete. A link that is still current and one that no longer exists both give no row and
    // the same refusal.
    if (db.execute(S("DELETE FROM 单元表具设置 WHERE 设置ID = ? AND 终止日期 IS NOT NULL"), {linkId}) == 0)
        throw DbError::refusal(S("只能删除已终止的关联设置!"));
    tx.commit();
}

} // namespace energy
