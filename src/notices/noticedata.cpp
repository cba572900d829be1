/*
 * Finds which payers still owe something, turns the chosen ones into stored payment notices and
 * reads the notices back for listing. A Choice (office, month, notice type, item keys) drives the
 * selection: the two trees offer contracts and garage holders, and the generate functions pass the
 * picked ones to storeLinkedNotice, which writes the header, ties WYZJ rows to it through 收费通知ID
 * and totals them. Deleting a notice unties those rows again. The SQL is put together from
 * fragments with positional marks, so each fragment that appends binds has to enter the text in
 * the order in which its values are appended.
 */
#include "notices/noticedata.h"

#include <QHash>
#include <QSqlQuery>
#include <QVariant>

#include "common/amountwords.h"
#include "common/db.h"
#include "receivables/receivablestate.h"
#include "receivables/transitions.h"
#include "notices/noticerules.h"
#include "property/buildings.h"
#include "common/text.h"

namespace notices {

namespace {

QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// "col IN (?,?,…)" with the values appended to binds; "1=0" for an empty list.
QString inList(const QString& column, const QStringList& values, QVariantList& binds)
{
    if (values.isEmpty()) return QStringLiteral("1=0");
    for (const QString& v : values) binds << v;
    // The values are already in `binds` here, so the returned text must stand after the marks
    // bound earlier and before those bound later; otherwise values shift to the wrong columns.
    return column + QStringLiteral(" IN (") + bindMarks(values.size()) + QLatin1Char(')');
}

QString inIds(const QString& column, const QList<qint64>& values, QVariantList& binds)
{
    if (values.isEmpty()) return QStringLiteral("1=0");
    for (qint64 v : values) binds << v;
    return column + QStringLiteral(" IN (") + bindMarks(values.size()) + QLatin1Char(')');
}

// The type's items on SetupSFXM s.
QString itemCondition(const Choice& c, QVariantList& binds)
{
    // The keys are display names or item codes depending on the same flag that picks the column,
    // so a Choice must set both together. With no keys the condition is 1=0 and the type takes no
    // receivables.
    return inList(c.byDisplayName ? S("s.显示名称") : S("s.DH"), c.itemKeys, binds);
}

// A receivable w that a contract or parking notice may take, as its link takes it: on no
// notice yet and still owed (uncollected, whether on a receipt or not, neither settled
// nor adjusted away, so a notice never demands what is owed no more).
QString owedForNotice()
{
    return receivables::condition(receivables::State::Owed, S("w")) + S(" AND ") + receivables::lacks(receivables::Mark::OnNotice, S("w"));
}

// Month of a date column as "YYYYMM" text.
QString monthOf(Db& db, const QString& column)
{
    return db.dialect().monthKey(column);
}

// A fee period p runs in the month (bound twice): its start month through its end
// month, both included, so the month it ends in counts, as it does for the notices
// due; a period without end date runs in no month.
QString periodRunsToItsEnd(Db& db)
{
    // Comparing whole months makes the days irrelevant: a period from 2024-03-15 to 2024-05-02
    // runs in 202403, 202404 and 202405.
    return monthOf(db, S("p.起始日期")) + S(" <= ? AND p.终止日期 IS NOT NULL AND ") + monthOf(db, S("p.终止日期")) + S(" >= ?");
}

// Stores one notice of the run's type and links the payer's open receivables of the
// type's items up to `lastMonth`. `payer` is a condition on WYZJ w with its binds.
qint64 storeNotice(Db& db, const Choice& c, const QString& payer, const QVariantList& payerBinds, const QString& lastMonth,
                   const QVariantList& noticeColumns, const QString& noticeColumnNames, const QDate& today)
{
    NoticeHead head{noticeColumnNames.split(S(", ")), noticeColumns, c.month, c.typeName, today};
    // Bind order follows the marks in `rows`: the payer's values, then the last month, then the
    // item keys that itemCondition appends. The text uses the aliases w and s, which the linking
    // statement has to supply.
    QVariantList binds = payerBinds;
    binds << lastMonth;
    const QString rows = payer + S(" AND w.ZJ_CNY <= ? AND ") + itemCondition(c, binds);
    return storeLinkedNotice(db, head, rows, binds, NoticeTakes::Owed);
}

} // namespace

// Works in the order header, links, sum, update, all in one transaction: the links need the
// header's ID and the total needs the links. Returns the new ID, or 0 when no notice is kept.
qint64 storeLinkedNotice(Db& db, const NoticeHead& head, const QString& rows, const QVariantList& rowBinds, NoticeTakes takes,
                         bool keepZeroTotal)
{
    Transaction tx(db);
    QVariantList binds = head.values;
    // These six values match the six columns named after the caller's own in the INSERT. The
    // amounts and their wording are placeholders until the linked rows have been summed.
    binds << head.month << QVariant::fromValue(Decimal()) << QVariant::fromValue(Decimal()) << QString() << dateParam(head.created)
          << head.format;
    const qint64 id = db.insert(S("INSERT INTO 收费通知单信息 (") + head.columns.join(S(", ")) +
                                    S(", 单据年月, 本月应收, 合计金额, 大写, 生成日期, 格式) VALUES (") + bindMarks(head.values.size()) +
                                    S(", ?, ?, ?, ?, ?, ?)"),
                                binds);
    // Owner notices take open rows; contract and parking notices the rows still owed.
    const int linked = takes == NoticeTakes::Owed ? receivables::linkOwedToNotice(db, id, rows, rowBinds)
                                                  : receivables::linkOpenToNotice(db, id, rows, rowBinds);
    if (linked == 0) return 0; // rolled back
    // Summing the rows that now carry this ID, rather than the selection, makes the total agree
    // with what the notice really holds.
    const QVariant sum = db.scalar(S("SELECT SUM(ZJ_JE) FROM WYZJ WHERE 收费通知ID = ?"), {id});
    const Decimal total = Decimal::fromVariant(sum);
    // SUM is NULL when none of the linked rows has an amount, and such a notice is dropped even
    // with keepZeroTotal. Rows that cancel out, such as 100.00 and -100.00, give a real zero,
    // which is kept only when the caller asks for it. Returning before the commit discards the
    // header and the links together.
    if (sum.isNull() || (total.isZero() && !keepZeroTotal)) return 0;
    db.execute(S("UPDATE 收费通知单信息 SET 本月应收 = ?, 合计金额 = ?, 大写 = ? WHERE ID = ?"),
               {QVariant::fromValue(total), QVariant::fromValue(total), AmountInCapitals2(total.toString(2)), id});
    tx.commit();
    return id;
}

QList<TypeItem> typeItems(Db& db, const QString& typeName, bool byDisplayName)
{
    QList<TypeItem> out;
    // Several item codes can share a display name, so grouping yields one entry per name, placed
    // by the type's earliest row for it. The join leaves out names that SetupSFXM does not know.
    if (byDisplayName) {
        QSqlQuery q = db.exec(S("SELECT s.显示名称 FROM 通知单类型对应收费项目 t JOIN SetupSFXM s ON s.显示名称 = t.收费项目 "
                                "WHERE t.类型 = ? GROUP BY s.显示名称 ORDER BY MIN(t.ID)"),
                              {typeName});
        while (q.next()) {
            const QString name = q.value(0).toString();
            out << TypeItem{name, name, name};
        }
    } else {
        // Here the key is the item code and the entry shown is code, blank, name: code 12 named
        // Rent gives "12 Rent". The type's own row order is kept.
        QSqlQuery q = db.exec(S("SELECT s.DH, s.XM FROM 通知单类型对应收费项目 t JOIN SetupSFXM s ON s.DH = t.收费项目 "
                                "WHERE t.类型 = ? ORDER BY t.ID"),
                              {typeName});
        while (q.next()) {
            const QString code = q.value(0).toString(), name = text(q.value(1));
            out << TypeItem{code, name, code + QLatin1Char(' ') + name};
        }
    }
    return out;
}

// Gives the keys for inList in first-seen order, without empty or repeated ones, so an item the
// type lists twice is bound once.
QStringList itemKeys(const QList<TypeItem>& items)
{
    QStringList out;
    for (const TypeItem& i : items)
        if (!i.key.isEmpty() && !out.contains(i.key)) out << i.key;
    return out;
}

// SQL narrows the periods to the office, the type's items and those running in the month; the
// notice rhythm is then tested row by row, since it depends on each period's start month and month
// count.
QList<DueFeePeriod> dueFeePeriods(Db& db, const Choice& c)
{
    QVariantList binds{c.office, c.month, c.month};
    QString sql = S("SELECT ") + contracts::feePeriodColumns(S("p.")) +
                  S(" FROM 合同收费标准设置 p "
                    "JOIN 合同信息 c ON c.合同编号 = p.合同编号 JOIN SetupSFXM s ON s.DH = p.收费项目代号 "
                    "WHERE c.区域代号 = ? AND ") +
                  periodRunsToItsEnd(db) + S(" AND ");
    sql += itemCondition(c, binds) + S(" ORDER BY p.ID");
    QList<DueFeePeriod> out;
    QSqlQuery q = db.exec(sql, binds);
    while (q.next()) {
        DueFeePeriod d;
        // Fills just the FeePeriod part of the object, reading from column 0, so the SELECT must
        // begin with feePeriodColumns. The month count and start month are worked out below.
        static_cast<contracts::FeePeriod&>(d) = contracts::feePeriodFromRow(q, 0);
        const QString start = d.noticeStartMonth;
        // A period without a notice length counts as monthly.
        d.monthCount = d.noticeMonths.isNull() ? 1 : d.noticeMonths.toInt();
        // Without a first notice month there is no rhythm to test, so the period is due in
        // whichever month is chosen and its notice starts there.
        if (start.trimmed().isEmpty()) {
            d.startMonth = c.month;
        } else {
            if (!notices::noticerules::isDueMonth(notices::noticerules::leadingNumber(start), d.monthCount, c.month)) continue;
            d.startMonth = start;
        }
        out << d;
    }
    return out;
}

int monthCountOf(const QList<DueFeePeriod>& due, const QString& contractNo)
{
    // The first matching period decides, which is the lowest ID in a list from dueFeePeriods. With
    // periods of 3 and then 12 months the answer is 3; a contract without a due period gets 1.
    for (const DueFeePeriod& d : due)
        if (d.contractNo == contractNo) return d.monthCount;
    return 1;
}

QString ContractNode::text() const
{
    return contractNo + QLatin1Char(' ') + name + (overdue ? S(" [已超期]") : QString());
}

// A contract with units in two buildings appears under both, so the building ID is needed to tell
// its nodes apart.
QString contractKey(const QString& contractNo, qint64 buildingId)
{
    return QLatin1Char('H') + contractNo + QLatin1Char('@') + QString::number(buildingId);
}

QString contractOfKey(const QString& key)
{
    if (!key.startsWith(QLatin1Char('H'))) return {};
    const int at = key.indexOf(QLatin1Char('@'));
    // For "HHT-01@7" the "@" is at index 6, so five characters from index 1 give "HT-01". Without
    // an "@" the length -1 takes the rest of the key. A key not starting with H gives an empty
    // string, which the generate functions skip.
    return key.mid(1, at < 0 ? -1 : at - 1);
}

QList<BuildingNode> contractTree(Db& db, const Choice& c, const QList<qint64>& buildingIds, const std::optional<QStringList>& dueContracts,
                                 const QDate& today)
{
    QList<BuildingNode> out;
    QVariantList binds{c.office};
    const QString ids = inIds(S("b.L_ID"), buildingIds, binds);
    // Sorting by length before text puts number 2 ahead of number 10, which plain text order would
    // reverse.
    QSqlQuery b = db.exec(S("SELECT b.L_ID, ") + buildingAddressSql(S("b")) + S(" FROM 楼表 b WHERE b.管理处 = ? AND ") + ids +
                              S(" ORDER BY LENGTH(COALESCE(b.楼编号,'')), b.楼编号, b.路, LENGTH(COALESCE(b.弄,'')), b.弄, "
                                "LENGTH(COALESCE(b.支弄,'')), b.支弄, LENGTH(COALESCE(b.号,'')), b.号, b.L_ID"),
                          binds);
    while (b.next()) out << BuildingNode{b.value(0).toLongLong(), text(b.value(1)), {}, {}};
    if (out.isEmpty()) return out;

    QStringList due;
    // No list means no filter, whereas a list that is present but empty becomes 1=0 below and
    // leaves every building without contracts.
    if (dueContracts) {
        for (const QString& k : *dueContracts)
            if (!due.contains(k)) due << k;
    }
    for (BuildingNode& node : out) {
        // Binds in text order: building, month, item keys, then the due contracts if they filter.
        QVariantList cb{node.id, c.month};
        // EXISTS rather than joins lists a contract once per building, however many units or open
        // receivables it has there.
        QString sql = S("SELECT c.合同编号, c.对方单位, c.座落, c.终止日期, c.合同中止日期 FROM 合同信息 c "
                        "WHERE EXISTS (SELECT 1 FROM 合同单元信息 u JOIN 室表 r ON r.S_ID = u.单元ID WHERE u.合同ID = c.ID AND r.L_ID = ?) "
                        "AND EXISTS (SELECT 1 FROM WYZJ w JOIN SetupSFXM s ON s.DH = w.ZJ_LX WHERE w.合同编号 = c.合同编号 "
                        "AND w.ZJ_CNY <= ? AND ") +
                      owedForNotice() + S(" AND ");
        // The bracket closes the receivables EXISTS, so the item condition applies inside it,
        // where s is defined. The due filter that follows belongs to the contract itself.
        sql += itemCondition(c, cb) + QLatin1Char(')');
        if (dueContracts) sql += S(" AND ") + inList(S("c.合同编号"), due, cb);
        sql += S(" ORDER BY c.合同编号");
        QSqlQuery q = db.exec(sql, cb);
        while (q.next()) {
            ContractNode n;
            n.contractNo = text(q.value(0));
            n.name = text(q.value(1));
            n.location = text(q.value(2));
            // 合同中止日期 alone decides whether a contract has ended. One that is merely past its 终止日期
            // stays among those in force and is flagged overdue, beginning on the end date itself.
            if (q.value(4).isNull()) {
                const QDate end = toDate(q.value(3));
                n.overdue = end.isValid() && end <= today;
                node.inForce << n;
            } else {
                node.ended << n;
            }
        }
    }
    return out;
}

QString Holder::text() const
{
    return QLatin1Char('[') + space + S("] ") + name + S(" 牌照：") + plate;
}

QList<Garage> holderTree(Db& db, const Choice& c)
{
    // The month comes before the office here, because the receivable condition precedes the office
    // condition in the text.
    QVariantList binds{c.month, c.office};
    QString sql = S("SELECT DISTINCT r.登记ID, r.车主姓名, r.车位编号, r.客户编号, r.车库编号, g.车库名, r.牌照号 FROM WYZJ w "
                    "JOIN 车位申请登记表 r ON r.登记ID = w.DJ_ID JOIN 车库名 g ON g.管理处 = r.管理处 AND g.车库编号 = r.车库编号 "
                    "JOIN SetupSFXM s ON s.DH = w.ZJ_LX WHERE w.ZJ_CNY <= ? AND r.管理处 = ? AND ") +
                  owedForNotice() + S(" AND ");
    sql += itemCondition(c, binds) + S(" ORDER BY r.车库编号, r.车位编号, r.登记ID");
    QList<Garage> out;
    QSet<qint64> seen;
    QSqlQuery q = db.exec(sql, binds);
    while (q.next()) {
        Holder h;
        h.registrationId = q.value(0).toLongLong();
        // DISTINCT removes the repeats caused by several receivables, but two names for one garage
        // code still give two different rows. The first one read wins.
        if (seen.contains(h.registrationId)) continue; // a garage code named twice
        seen.insert(h.registrationId);
        h.name = text(q.value(1));
        h.space = text(q.value(2));
        h.customerNo = text(q.value(3));
        h.plate = text(q.value(6));
        const QString garage = text(q.value(4));
        // Starting a new garage whenever the code changes works because the rows are ordered by
        // 车库编号 first; another order would split a garage into several nodes.
        if (out.isEmpty() || out.last().code != garage) out << Garage{garage, text(q.value(5)), {}};
        out.last().holders << h;
    }
    return out;
}

namespace {

// A holder's name without the blanks before and after it; other spacing (a tab, a
// full-width blank) is part of the name.
QString withoutBlanksAround(const QString& name)
{
    qsizetype from = 0, to = name.size();
    while (from < to && name.at(from) == QLatin1Char(' ')) ++from;
    while (to > from && name.at(to - 1) == QLatin1Char(' ')) --to;
    return name.mid(from, to - from);
}

} // namespace

// Walks the list once and opens a group for each ticked registration that no earlier group has
// removed. `registrations` are billed on the notice, while `leaving` are those to take off the
// list.
QList<HolderGroup> holderGroups(const QList<Holder>& listed, const QSet<qint64>& ticked, bool merge)
{
    QList<HolderGroup> out;
    QSet<qint64> left;
    for (qsizetype i = 0; i < listed.size(); ++i) {
        const Holder& h = listed[i];
        if (!ticked.contains(h.registrationId) || left.contains(h.registrationId)) continue;
        HolderGroup g;
        g.name = withoutBlanksAround(h.name);
        g.customerNo = h.customerNo;
        g.registrations << h.registrationId;
        g.leaving << h.registrationId;
        if (merge) {
            // The holder's later registrations join the notice; all of the holder's
            // registrations, earlier ones included, leave the list.
            for (qsizetype j = 0; j < listed.size(); ++j) {
                const Holder& o = listed[j];
                if (j == i || left.contains(o.registrationId) || withoutBlanksAround(o.name) != g.name) continue;
                // For a list A1, B, A2 of which A1 and A2 belong to one holder, ticking A1 bills
                // A1 and A2, even if A2 is not ticked. Ticking just A2 bills A2 alone, yet A1
                // leaves the list too.
                if (j > i) g.registrations << o.registrationId;
                g.leaving << o.registrationId;
            }
        }
        // Marking them now keeps a second ticked registration of the same merged holder from
        // opening another group.
        for (qint64 r : g.leaving) left.insert(r);
        out << g;
    }
    return out;
}

namespace {

// Makes one notice for each contract of the list, each once, in list order (empty
// entries skipped), telling progress after every entry; the ids of the notices kept.
QList<qint64> eachContractOnce(const QStringList& contracts, const std::function<void(int)>& progress,
                               const std::function<qint64(const QString&)>& make)
{
    QList<qint64> out;
    QSet<QString> done;
    for (int i = 0; i < contracts.size(); ++i) {
        const QString& contract = contracts[i];
        if (!contract.isEmpty() && !done.contains(contract)) {
            done.insert(contract);
            // An ID of 0 means that no notice was kept for the contract, so it is not reported as
            // made.
            if (const qint64 id = make(contract)) out << id;
        }
        // Skipped entries are counted as well, so the progress reaches the size of the list.
        if (progress) progress(i + 1);
    }
    return out;
}

} // namespace

QList<qint64> generateContractNotices(Db& db, const Choice& c, const QStringList& contracts, const QList<DueFeePeriod>& due,
                                      const QDate& today, const std::function<void(int)>& progress)
{
    return eachContractOnce(contracts, progress, [&](const QString& contract) {
        // One last month applies to all items of the contract, taken from its first due period.
        // generateDuePeriodNotices instead gives each due period its own limit.
        const QString last = notices::noticerules::endMonth(c.month, monthCountOf(due, contract));
        return storeNotice(db, c, S("w.合同编号 = ?"), {contract}, last, {contract}, S("合同编号"), today);
    });
}

QList<qint64> generateDuePeriodNotices(Db& db, const Choice& c, const QStringList& contracts, const QList<DueFeePeriod>& due,
                                       const QDate& today, const std::function<void(int)>& progress)
{
    return eachContractOnce(contracts, progress, [&](const QString& contract) -> qint64 {
        // Each due fee period of the contract brings its item's receivables up to the
        // last month its own notice covers.
        QStringList periods;
        QVariantList binds{contract};
        // With item 01 due monthly and item 02 due every 3 months, 01 is taken up to the end of a
        // one-month notice and 02 up to the end of a three-month one. If two due periods share an
        // item, the later limit prevails, as the alternatives are joined by OR.
        for (const DueFeePeriod& d : due) {
            if (d.contractNo != contract) continue;
            periods << S("(w.ZJ_LX = ? AND w.ZJ_CNY <= ?)");
            binds << d.itemCode << notices::noticerules::endMonth(c.month, d.monthCount);
        }
        // Without a due period the OR group would be empty and the SQL invalid, so nothing is
        // stored.
        if (periods.isEmpty()) return 0;
        // The brackets around the alternatives keep the contract and item conditions in force for
        // each of them. Binds follow the text: contract, the item and month pairs, then the type's
        // item keys.
        const QString rows = S("w.合同编号 = ? AND (") + periods.join(S(" OR ")) + S(") AND ") + itemCondition(c, binds);
        return storeLinkedNotice(db, NoticeHead{{S("合同编号")}, {contract}, c.month, c.typeName, today}, rows, binds, NoticeTakes::Owed,
                                 /*keepZeroTotal=*/true);
    });
}

// Reads the contract numbers back from the stored notices, so the result reflects what was kept.
// When none was made the query matches nothing and each distinct non-empty contract is returned.
QStringList contractsWithoutNotice(Db& db, const QStringList& contracts, const QList<qint64>& made)
{
    QSet<QString> given;
    QVariantList binds;
    QSqlQuery q = db.exec(S("SELECT 合同编号 FROM 收费通知单信息 WHERE ") + inIds(S("ID"), made, binds), binds);
    while (q.next()) given.insert(q.value(0).toString());
    QStringList out;
    for (const QString& c : contracts)
        if (!c.isEmpty() && !given.contains(c) && !out.contains(c)) out << c;
    return out;
}

QList<qint64> generateParkingNotices(Db& db, const Choice& c, const QList<HolderGroup>& groups, const QDate& today)
{
    QList<qint64> out;
    for (const HolderGroup& g : groups) {
        if (g.registrations.isEmpty()) continue;
        QVariantList payerBinds;
        const QString payer = inIds(S("w.DJ_ID"), g.registrations, payerBinds);
        // Parking notices reach just to the chosen month, with no month count. The three values
        // must stay in the order of the column names beside them. The office goes into 车库区域, and
        // parkingNotices falls back to the holder's name where 客户编号 is NULL, so a missing number
        // must not be stored as empty text.
        const qint64 id = storeNotice(db, c, payer, payerBinds, c.month, {textOrNull(g.customerNo), g.name, c.office},
                                      S("客户编号, 车主, 车库区域"), today);
        if (id) out << id;
    }
    return out;
}

// Removing the header and freeing its receivables happen in one transaction, so no row is left
// pointing to a deleted notice. The unlinking runs even if the header was already gone; the result
// tells whether there was one.
bool deleteNotice(Db& db, qint64 id)
{
    Transaction tx(db);
    const int gone = db.execute(S("DELETE FROM 收费通知单信息 WHERE ID = ?"), {id});
    receivables::unlinkFromNotice(db, id);
    tx.commit();
    return gone > 0;
}

namespace {

// Expects ID, month, amount, creation date and amount in words as columns 0 to 4. Both notice
// queries start with these and put their own columns from 5 on.
NoticeRow noticeRow(const QSqlQuery& q)
{
    NoticeRow r;
    r.id = q.value(0).toLongLong();
    r.month = text(q.value(1));
    r.amount = Decimal::fromVariant(q.value(2));
    r.created = toDate(q.value(3));
    r.inWords = text(q.value(4));
    return r;
}

} // namespace

QList<NoticeRow> leaseNotices(Db& db, const QString& office, const QString& month, const QString& typeName, qint64 buildingId)
{
    QVariantList binds{office, month, typeName};
    // Building 0 stands for all buildings and then requires just a recorded location. Otherwise
    // the contract needs a unit in that building, and the extra bind comes last because the
    // condition ends the WHERE clause.
    QString building = S("c.座落 IS NOT NULL");
    if (buildingId != 0) {
        building = S("EXISTS (SELECT 1 FROM 合同单元信息 u JOIN 室表 r ON r.S_ID = u.单元ID WHERE u.合同ID = c.ID AND r.L_ID = ?)");
        binds << buildingId;
    }
    QSqlQuery q = db.exec(S("SELECT n.ID, n.单据年月, n.本月应收, n.生成日期, n.大写, c.面积, c.对方单位, c.客户编号, c.合同编号, c.座落 "
                            "FROM 收费通知单信息 n JOIN 合同信息 c ON c.合同编号 = n.合同编号 "
                            "WHERE c.区域代号 = ? AND n.单据年月 = ? AND n.格式 = ? AND ") +
                              building + S(" ORDER BY LENGTH(COALESCE(c.座落,'')), c.座落, c.合同编号, n.ID"),
                          binds);
    QList<NoticeRow> out;
    while (q.next()) {
        NoticeRow r = noticeRow(q);
        r.area = Decimal::fromVariant(q.value(5));
        r.customerName = text(q.value(6));
        r.customerNo = text(q.value(7));
        r.contractNo = text(q.value(8));
        r.location = text(q.value(9));
        out << r;
    }
    return out;
}

QList<NoticeRow> parkingNotices(Db& db, const QString& office, const QString& month, const QString& garageCode)
{
    // The office is matched against 车库区域, where generateParkingNotices stores it. The garage is
    // not on the notice, so it is found through the holder's registrations: by customer number if
    // the notice has one, else by name. A holder registered in two garages is therefore listed
    // under both, once in each.
    QSqlQuery q =
        db.exec(S("SELECT n.ID, n.单据年月, n.本月应收, n.生成日期, n.大写, n.客户编号, n.车主 FROM 收费通知单信息 n "
                  "WHERE n.车库区域 = ? AND n.单据年月 = ? AND EXISTS (SELECT 1 FROM 车位申请登记表 r WHERE r.管理处 = n.车库区域 "
                  "AND r.车库编号 = ? AND ((n.客户编号 IS NOT NULL AND r.客户编号 = n.客户编号) "
                  "OR (n.客户编号 IS NULL AND r.车主姓名 = n.车主))) ORDER BY n.ID"),
                {office, month, garageCode});
    QList<NoticeRow> out;
    while (q.next()) {
        NoticeRow r = noticeRow(q);
        r.customerNo = text(q.value(5));
        r.customerName = text(q.value(6));
        out << r;
    }
    return out;
}

// Reports two gaps in one list: contracts with no fee period for an item in the month, then
// periods running in the month that have no receivable.
QList<CheckRow> missingPeriodCheck(Db& db, const Choice& c, const QList<TypeItem>& items)
{
    QList<CheckRow> out;
    // Without items the UNION below would have no parts and the statement would be invalid.
    if (items.isEmpty()) return out;
    const QString column = c.byDisplayName ? S("s.显示名称") : S("s.DH");
    // List 1: one part per item, in list order; the part's number names its entry.
    QStringList parts;
    QVariantList binds;
    for (int i = 0; i < items.size(); ++i) {
        // The part number is written into the SQL as k, so that each result row can be traced back
        // to its item. A terminated contract is checked only while its termination month is later
        // than the chosen one: one ended in 202405 is left out for 202405 but still checked for
        // 202404.
        parts << S("SELECT %1 AS k, c.合同编号, c.客户编号, c.对方单位 FROM 合同信息 c WHERE c.区域代号 = ? "
                   "AND (c.合同中止日期 IS NULL OR %2 > ?) AND NOT EXISTS (SELECT 1 FROM 合同收费标准设置 p "
                   "JOIN SetupSFXM s ON s.DH = p.收费项目代号 WHERE p.合同编号 = c.合同编号 AND %3 = ? AND %4)")
                     .arg(i)
                     .arg(monthOf(db, S("c.合同中止日期")), column, periodRunsToItsEnd(db));
        // Five values per part, in mark order: office, month against the termination, item key,
        // and the month twice for the period.
        binds << c.office << c.month << items[i].key << c.month << c.month;
    }
    QSqlQuery q1 =
        db.exec(S("SELECT k, 合同编号, 客户编号, 对方单位 FROM (") + parts.join(S(" UNION ALL ")) + S(") x ORDER BY k, 合同编号"), binds);
    while (q1.next())
        out << CheckRow{text(q1.value(1)), text(q1.value(2)), text(q1.value(3)), S("收费时段未设置"), items.value(q1.value(0).toInt()).entry};

    // The office follows the two months here, unlike in dueFeePeriods, because the period
    // condition comes first in this text.
    QVariantList b2{c.month, c.month, c.office};
    // A single receivable of the period, whatever its month, is enough to keep the period off this
    // list.
    QString sql2 = S("SELECT p.合同编号, c.客户编号, c.对方单位, p.收费项目代号, p.收费项目名称 FROM 合同收费标准设置 p "
                     "JOIN 合同信息 c ON c.合同编号 = p.合同编号 JOIN SetupSFXM s ON s.DH = p.收费项目代号 "
                     "WHERE NOT EXISTS (SELECT 1 FROM WYZJ w WHERE w.收费时段ID = p.ID) AND ") +
                   periodRunsToItsEnd(db) + S(" AND c.区域代号 = ? AND ");
    sql2 += inList(column, itemKeys(items), b2) + S(" ORDER BY p.合同编号, p.ID");
    QSqlQuery q2 = db.exec(sql2, b2);
    while (q2.next())
        out << CheckRow{text(q2.value(0)), text(q2.value(1)), text(q2.value(2)), S("应收帐未生成"),
                        text(q2.value(3)) + QLatin1Char(' ') + text(q2.value(4))};
    return out;
}

QList<GarageChoice> garages(Db& db, const QString& office)
{
    QList<GarageChoice> out;
    // A garage code stored under several names is offered once, with the name that sorts first.
    // Ordering by length puts code 2 before code 10.
    QSqlQuery q = db.exec(S("SELECT 车库编号, MIN(车库名) FROM 车库名 WHERE 管理处 = ? GROUP BY 车库编号 "
                            "ORDER BY LENGTH(车库编号), 车库编号"),
                          {office});
    while (q.next()) out << GarageChoice{text(q.value(0)), text(q.value(1))};
    return out;
}

OfficeContact officeContact(Db& db, const QString& office)
{
    OfficeContact o;
    QSqlQuery q = db.exec(S("SELECT GYD_Name, GYD_DZ, GYD_TEL FROM 设置管理处 WHERE GYD_DH = ?"), {office});
    // An unknown office leaves the contact as constructed instead of failing.
    if (q.next()) o = {text(q.value(0)), text(q.value(1)), text(q.value(2))};
    return o;
}

} // namespace notices
