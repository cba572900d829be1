/*
 * Reads the payers a cashier can choose from (contracts, households, parking) and what has been
 * charged to one of them. The trees are built in two steps: the parents (buildings or garages) are
 * read first and their list positions kept in a hash, then the children are read in whole-office
 * statements and hung under their parent by that position. The single-payer lookups return nullopt
 * when no row matches. The ids and contract numbers in the nodes are the keys that the lookups and
 * collectionHistory take, and historyColour then classes each history row.
 */
#include "collection/payers.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

#include "common/db.h"
#include "receivables/receivablestate.h"

namespace collection {

namespace {

// Approved lease contracts with a unit in one of the office's buildings.
const char* kContractJoins = " FROM 合同信息 h JOIN 合同单元信息 u ON u.合同ID = h.ID JOIN 室表 r ON r.S_ID = u.单元ID "
                             "JOIN 楼表 b ON b.L_ID = r.L_ID JOIN 合同类型 t ON t.合同类型编号 = h.合同类型 "
                             "WHERE t.合同类型 = '租赁合同' AND h.流转结束日期 IS NOT NULL AND h.流转通过 = 1 ";

} // namespace

// The expression names its columns through the alias b, so a statement using it must call 楼表 b.
// Each part is wrapped in COALESCE because one NULL would otherwise make the whole concatenation
// NULL.
QString buildingAddressSql()
{
    return QStringLiteral("COALESCE(b.地址1,'') || COALESCE(b.字1,'') || COALESCE(b.地址2,'') || COALESCE(b.字2,'') || "
                          "COALESCE(b.地址3,'') || COALESCE(b.字3,'') || COALESCE(b.地址4,'') || COALESCE(b.字4,'')");
}

QString ContractNode::text() const
{
    return contractNo + QLatin1Char(' ') + party + (overdue ? QStringLiteral(" [已超期]") : QString());
}

// An empty range means all buildings of the office. Buildings without contracts stay in the list
// with empty groups.
QList<ContractBuilding> contractTree(Db& db, const QString& office, const QList<qint64>& range, const QDate& today)
{
    // The marks are filled by position: the office comes first, then the building ids in the order
    // of the IN list.
    QVariantList binds{office};
    QString sql = QStringLiteral("SELECT b.L_ID, %1 FROM 楼表 b WHERE b.管理处 = ?").arg(buildingAddressSql());
    if (!range.isEmpty()) {
        sql += QStringLiteral(" AND b.L_ID IN (%1)").arg(bindMarks(range.size()));
        for (qint64 id : range) binds << id;
    }
    // Ordering by length before text puts numbers held as text in counting order: "9" comes before
    // "10", which plain text order would reverse. The id at the end settles ties.
    sql += QStringLiteral(
        " ORDER BY LENGTH(b.楼编号), b.楼编号, b.路, LENGTH(b.弄), b.弄, LENGTH(b.支弄), b.支弄, LENGTH(b.号), b.号, b.L_ID");
    QList<ContractBuilding> out;
    // Building id to position in the list. Positions stay valid while the list grows, where
    // pointers to its elements might not.
    QHash<qint64, int> at;
    QSqlQuery q = db.exec(sql, binds);
    while (q.next()) {
        ContractBuilding b;
        b.buildingId = q.value(0).toLongLong();
        b.address = nullableText(q.value(1));
        at.insert(b.buildingId, int(out.size()));
        out << b;
    }
    if (out.isEmpty()) return out;

    const QString todayKey = dateKeyOf(today);
    // A contract with several units in one building joins several times, and DISTINCT folds these
    // rows into one. Since the building id is among the columns, a contract with units in two
    // buildings is listed under both. The shared join text already ends in its WHERE clause, so
    // each use continues with AND.
    QSqlQuery c =
        db.exec(QStringLiteral("SELECT DISTINCT b.L_ID, h.合同编号, h.对方单位, h.终止日期, h.座落") + QString::fromUtf8(kContractJoins) +
                    QStringLiteral("AND b.管理处 = ? AND h.合同中止日期 IS NULL ORDER BY h.合同编号"),
                {office});
    while (c.next()) {
        const auto it = at.constFind(c.value(0).toLongLong());
        // The statement covers the whole office, so contracts of buildings left out by the range
        // arrive here and are dropped.
        if (it == at.constEnd()) continue;
        ContractNode n;
        n.contractNo = nullableText(c.value(1));
        n.party = nullableText(c.value(2));
        const QDate end = toDate(c.value(3));
        // The end date itself already counts as overdue: a contract ending today is marked. One
        // without a valid end date is not.
        n.overdue = end.isValid() && dateKeyOf(end) <= todayKey;
        n.location = nullableText(c.value(4));
        out[*it].inForce << n;
    }
    // Ended contracts are read only as building and date. The year is taken from the date in code,
    // so the statement needs no database-specific date function.
    QSqlQuery y = db.exec(QStringLiteral("SELECT DISTINCT b.L_ID, h.合同中止日期") + QString::fromUtf8(kContractJoins) +
                              QStringLiteral("AND b.管理处 = ? AND h.合同中止日期 IS NOT NULL"),
                          {office});
    QHash<qint64, QSet<QString>> years;
    while (y.next()) years[y.value(0).toLongLong()].insert(QString::number(toDate(y.value(1)).year()).rightJustified(4, QLatin1Char('0')));
    for (ContractBuilding& b : out) {
        QStringList ys(years.value(b.buildingId).begin(), years.value(b.buildingId).end());
        std::sort(ys.begin(), ys.end(), std::greater<QString>());
        b.terminationYears = ys;
    }
    return out;
}

// The ended contracts of one building for one year, given as plain digits such as "2023". All
// ended contracts of the building are read and the year is compared in code.
QList<ContractNode> terminatedContracts(Db& db, qint64 buildingId, const QString& year)
{
    QSqlQuery q =
        db.exec(QStringLiteral("SELECT DISTINCT h.合同编号, h.对方单位, h.座落, h.合同中止日期") + QString::fromUtf8(kContractJoins) +
                    QStringLiteral("AND r.L_ID = ? AND h.合同中止日期 IS NOT NULL ORDER BY h.合同编号"),
                {buildingId});
    QList<ContractNode> out;
    QSet<QString> seen;
    while (q.next()) {
        if (QString::number(toDate(q.value(3)).year()) != year) continue;
        ContractNode n;
        n.contractNo = nullableText(q.value(0));
        // DISTINCT compares whole rows, so one contract number can still arrive twice with, say,
        // another location; the first row is kept. The test follows the year filter, so a row of
        // another year does not hide one of the year asked for.
        if (seen.contains(n.contractNo)) continue;
        seen.insert(n.contractNo);
        n.party = nullableText(q.value(1));
        n.location = nullableText(q.value(2));
        out << n;
    }
    return out;
}

// The inner join means nullopt stands both for an unknown contract and for one whose customer
// number has no customer record.
std::optional<TenantFields> contractTenant(Db& db, const QString& contractNo)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT k.税号, k.账号 FROM 客户信息 k JOIN 合同信息 h ON h.客户编号 = k.客户编号 "
                                         "WHERE h.合同编号 = ?"),
                          {contractNo});
    if (!q.next()) return std::nullopt;
    return TenantFields{nullableText(q.value(0)), nullableText(q.value(1))};
}

// Matches on the unit's number alone within the office. Unlike the contract tree it does not test
// type, approval or termination, and a contract with matching units in two buildings appears once
// for each, in the order of the unit links.
QStringList contractsByShopNumber(Db& db, const QString& office, const QString& shop)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT h.合同编号 FROM 合同信息 h JOIN 合同单元信息 u ON u.合同ID = h.ID "
                                         "JOIN 室表 r ON r.S_ID = u.单元ID JOIN 楼表 b ON b.L_ID = r.L_ID "
                                         "WHERE r.室 = ? AND b.管理处 = ? ORDER BY u.ID"),
                          {shop, office});
    QStringList out;
    while (q.next()) out << nullableText(q.value(0));
    return out;
}

// The four address number parts are each ordered by length and then text, so "2" precedes "12".
QList<BuildingEntry> householdBuildings(Db& db, const QString& office)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT b.L_ID, %1 FROM 楼表 b WHERE b.管理处 = ? ORDER BY LENGTH(b.地址1), b.地址1, "
                                         "LENGTH(b.地址2), b.地址2, LENGTH(b.地址3), b.地址3, LENGTH(b.地址4), b.地址4, b.L_ID")
                              .arg(buildingAddressSql()),
                          {office});
    QList<BuildingEntry> out;
    while (q.next()) out << BuildingEntry{q.value(0).toLongLong(), nullableText(q.value(1))};
    return out;
}

// Only owner rows marked 新进户 are listed. A unit with several such rows gives several nodes that
// share the unitId and differ in householdId.
QList<HouseholdNode> householdsOfBuilding(Db& db, qint64 buildingId)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT r.S_ID, r.室, r.字, y.姓名, y.ZH_ID FROM 室表 r JOIN 业主表 y ON y.S_ID = r.S_ID "
                                         "WHERE y.说明 = '新进户' AND r.L_ID = ? ORDER BY LENGTH(r.室), r.室, y.ZH_ID"),
                          {buildingId});
    QList<HouseholdNode> out;
    while (q.next()) {
        HouseholdNode n;
        n.unitId = q.value(0).toLongLong();
        n.householdId = q.value(4).toLongLong();
        // Without a room number the suffix is dropped as well, and the node's text begins with the
        // space before the name.
        const QString unit = q.value(1).isNull() ? QString() : nullableText(q.value(1)) + nullableText(q.value(2));
        n.text = unit + QLatin1Char(' ') + nullableText(q.value(3));
        out << n;
    }
    return out;
}

// The property type is joined with LEFT JOIN, so a household whose unit has an unknown type code
// is still found; the unit and building must exist.
std::optional<HouseholdSummary> householdSummary(Db& db, qint64 householdId)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 || COALESCE(r.室,'') || COALESCE(r.字,''), y.姓名, f.FWXZ_DH, f.FWXZ_xz, "
                                         "y.移动电话, y.固定电话 FROM 楼表 b JOIN 室表 r ON r.L_ID = b.L_ID "
                                         "JOIN 业主表 y ON y.S_ID = r.S_ID LEFT JOIN FWXZK f ON f.FWXZ_DH = r.房屋性质 "
                                         "WHERE y.ZH_ID = ?")
                              .arg(buildingAddressSql()),
                          {householdId});
    if (!q.next()) return std::nullopt;
    return HouseholdSummary{nullableText(q.value(0)), nullableText(q.value(1)), nullableText(q.value(2)),
                            nullableText(q.value(3)), nullableText(q.value(4)), nullableText(q.value(5))};
}

// Garages with their rented and owned spaces, limited to parking not tied to a household (ZH_ID is
// NULL) and not yet closed by a 结账日期. Garages are matched by number within the office, and parking
// whose garage number is not listed is left out.
QList<Garage> parkingTree(Db& db, const QString& office)
{
    QList<Garage> out;
    QHash<QString, int> at;
    QSqlQuery g = db.exec(QStringLiteral("SELECT 车库编号, 车库名 FROM 车库名 WHERE 管理处 = ? ORDER BY 车库编号, ID"), {office});
    while (g.next()) {
        const QString number = nullableText(g.value(0));
        if (at.contains(number)) continue; // a second garage of one number shares the first one's node
        at.insert(number, int(out.size()));
        out << Garage{number, nullableText(g.value(1)), {}, {}};
    }
    if (out.isEmpty()) return out;
    QSqlQuery r = db.exec(QStringLiteral("SELECT 车库编号, 登记ID, 车位编号, 牌照号, 车主姓名 FROM 车位申请登记表 "
                                         "WHERE ZH_ID IS NULL AND 管理处 = ? AND 结账日期 IS NULL ORDER BY 车库编号, 车位编号, 登记ID"),
                          {office});
    while (r.next()) {
        const auto it = at.constFind(nullableText(r.value(0)));
        if (it == at.constEnd()) continue;
        out[*it].rented << ParkingNode{r.value(1).toLongLong(), QStringLiteral("车位：") + nullableText(r.value(2)) +
                                                                    QStringLiteral(" 车牌：") + nullableText(r.value(3)) +
                                                                    QLatin1Char(' ') + nullableText(r.value(4))};
    }
    // Owned spaces are offered only when they carry a fee: NULL and 0 are both excluded. The
    // garage number comes from the space's own record, so ownership rows without one drop out of
    // the join.
    QSqlQuery o = db.exec(QStringLiteral("SELECT c.车库编号, p.ID, c.车位编号, p.车牌号, p.产权人 FROM 车位产权 p "
                                         "JOIN 车位说明表 c ON c.ID = p.车位ID WHERE p.结账日期 IS NULL AND p.费用 IS NOT NULL "
                                         "AND p.费用 <> 0 AND c.管理处 = ? AND p.ZH_ID IS NULL ORDER BY c.车库编号, c.车位编号, p.ID"),
                          {office});
    while (o.next()) {
        const auto it = at.constFind(nullableText(o.value(0)));
        if (it == at.constEnd()) continue;
        out[*it].owned << ParkingNode{o.value(1).toLongLong(), QStringLiteral("车位：") + nullableText(o.value(2)) +
                                                                   QStringLiteral(" 车牌：") + nullableText(o.value(3)) + QLatin1Char(' ') +
                                                                   nullableText(o.value(4))};
    }
    return out;
}

// Looks up by id alone, so a registration that is closed or belongs to a household, and is
// therefore absent from the tree, is still found.
std::optional<ParkingPayer> registration(Db& db, qint64 id)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT 车主姓名, 车位编号, 牌照号, 联系电话 FROM 车位申请登记表 WHERE 登记ID = ?"), {id});
    if (!q.next()) return std::nullopt;
    return ParkingPayer{nullableText(q.value(0)), nullableText(q.value(1)), nullableText(q.value(2)), nullableText(q.value(3))};
}

// Fills the fields in the same order as registration: person, space number, plate, phone. The LEFT
// JOIN keeps the payer when the space's record is missing.
std::optional<ParkingPayer> ownedSpace(Db& db, qint64 id)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT p.产权人, c.车位编号, p.车牌号, p.联系电话 FROM 车位产权 p "
                                         "LEFT JOIN 车位说明表 c ON c.ID = p.车位ID WHERE p.ID = ?"),
                          {id});
    if (!q.next()) return std::nullopt;
    return ParkingPayer{nullableText(q.value(0)), nullableText(q.value(1)), nullableText(q.value(2)), nullableText(q.value(3))};
}

// Columns 0 to 11 are the same for every kind of payer, and the household kind appends its parking
// columns as 12 to 14. The reading loop depends on these positions, so a new common column would
// shift the household ones.
QList<HistoryRow> collectionHistory(Db& db, HistoryPayer kind, const QString& key, bool byMonth)
{
    QString sql = QStringLiteral("SELECT s.XM, w.ZJ_CNY, w.ZJ_JE, w.ZJ_SKRQ, w.收款方式, w.收款人, w.发票号码, w.票据入库单编号, "
                                 "p.内换日期, p.内换票据编号, w.日期范围, w.ZJ_TKRQ");
    // A receipt is matched on its number together with its book, so an equal number in another
    // book does not match. LEFT JOIN keeps rows that have no receipt, while the inner join on the
    // fee items leaves out rows whose item code is not set up.
    QString from = QStringLiteral(" FROM WYZJ w JOIN SetupSFXM s ON s.DH = w.ZJ_LX "
                                  "LEFT JOIN 票据 p ON p.票据编号 = w.发票号码 AND p.入库单编号 = w.票据入库单编号");
    QVariant bind;
    QString where;
    switch (kind) {
    case HistoryPayer::Household:
        sql += QStringLiteral(", d.车库编号, d.车位编号, d.牌照号");
        from += QStringLiteral(" LEFT JOIN 车位申请登记表 d ON d.登记ID = w.DJ_ID");
        where = QStringLiteral("w.ZH_ID = ?");
        // Text that is not a number converts to 0 here, so callers must pass a numeric key for
        // households and parking. Contract numbers are bound as text.
        bind = key.toLongLong();
        break;
    case HistoryPayer::ParkingRegistration:
        where = QStringLiteral("w.DJ_ID = ?");
        bind = key.toLongLong();
        break;
    case HistoryPayer::ParkingOwned:
        where = QStringLiteral("w.CW_ID = ?");
        bind = key.toLongLong();
        break;
    case HistoryPayer::Contract:
        where = QStringLiteral("w.合同编号 = ?");
        bind = key;
        break;
    }
    // The receivables area decides which rows stand. Both orders end in the row id, so rows with
    // equal item and month keep a fixed order between loads.
    sql += from + QStringLiteral(" WHERE ") + where + QStringLiteral(" AND ") +
           receivables::condition(receivables::State::Standing, QStringLiteral("w")) + QStringLiteral(" ORDER BY ") +
           (byMonth ? QStringLiteral("w.ZJ_CNY, s.XM, w.ZJ_ID") : QStringLiteral("s.XM, w.ZJ_CNY, w.ZJ_ID"));
    QSqlQuery q = db.exec(sql, {bind});
    QList<HistoryRow> out;
    while (q.next()) {
        HistoryRow r;
        r.item = nullableText(q.value(0));
        r.month = nullableText(q.value(1));
        // Keeps a missing amount distinguishable from a stored zero.
        r.hasAmount = !q.value(2).isNull();
        r.amount = Decimal::fromVariant(q.value(2));
        // Only the collection date is filled in, and the receivables area's own test decides
        // whether it counts as collected.
        receivables::RowState state;
        state.collected = toDate(q.value(3));
        r.collectedOn = state.collected;
        r.collected = has(state, receivables::Mark::Collected);
        r.method = nullableText(q.value(4));
        r.collector = nullableText(q.value(5));
        r.receiptNo = nullableText(q.value(6));
        r.book = nullableText(q.value(7));
        const QDate exchanged = toDate(q.value(8));
        // The exchange text needs both the date and the new receipt number; with either missing it
        // stays as it was, empty.
        if (exchanged.isValid() && !q.value(9).isNull())
            r.exchange = QStringLiteral("换票日期：") + exchanged.toString(QStringLiteral("yyyy/MM/dd")) + QStringLiteral(" 发票号码：") +
                         nullableText(q.value(9));
        r.dateRange = nullableText(q.value(10));
        // A household can have several parking spaces, so its note tells which one the row is for,
        // skipping absent parts. The other kinds use the note for the refund date, which household
        // rows do not show.
        if (kind == HistoryPayer::Household) {
            if (!q.value(12).isNull()) r.note += QStringLiteral("车库：") + nullableText(q.value(12));
            if (!q.value(13).isNull()) r.note += QStringLiteral("车位：") + nullableText(q.value(13));
            if (!q.value(14).isNull()) r.note += QStringLiteral("车牌：") + nullableText(q.value(14));
        } else if (!q.value(11).isNull()) {
            r.note = QStringLiteral("退款日期:") + toDate(q.value(11)).toString(QStringLiteral("yyyy/MM/dd"));
        }
        out << r;
    }
    return out;
}

// Months are compared as text, which matches calendar order for "YYYYMM": with "202406" current,
// "202405" and "202406" are due and "202407" is ahead. An empty month sorts before any other and
// so counts as due.
HistoryColour historyColour(const HistoryRow& r, const QString& currentMonth)
{
    const bool due = r.month <= currentMonth;
    if (due) return r.collected ? HistoryColour::DueCollected : HistoryColour::DueOpen;
    return r.collected ? HistoryColour::AheadCollected : HistoryColour::AheadOpen;
}

} // namespace collection
