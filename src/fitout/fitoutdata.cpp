/*
 * Stores fit-out registrations with their units and fees, and reads them back for display. A
 * registration is saved for a party picked from the contracts or the owners, with units taken from
 * that party; its fees are then booked on receipts, its units are ended, and the registration
 * itself is closed in a separate call. A refund ends a fee and writes a payment claim, linked back
 * to the fee by voucher number. Each saving function checks its input first or inside its
 * transaction and throws a DbError refusal when a rule is broken. The unit rows in 室表 carry a
 * fit-out day of their own, which registering sets and ending clears, so both tables have to
 * change together.
 */
#include "fitout/fitoutdata.h"

#include <QDateTime>
#include <QSqlQuery>

#include "collection/claims.h"
#include "collection/receiptbooking.h"
#include "common/dateparse.h"
#include "common/db.h"
#include "common/text.h"
#include "property/buildings.h"

namespace fitout::fitoutsql {

// Sorting by length before text puts "2" ahead of "10", which plain text order would reverse. A
// missing part counts as length 0 and comes first, and S_ID settles ties so the order is stable.
// The query using this must name 楼表 as b and 室表 as s.
QString unitOrder()
{
    return S("LENGTH(COALESCE(b.地址1, '')), b.地址1, LENGTH(COALESCE(b.地址2, '')), b.地址2, LENGTH(COALESCE(b.地址3, '')), b.地址3, "
             "LENGTH(COALESCE(b.地址4, '')), b.地址4, LENGTH(COALESCE(s.室, '')), s.室, s.S_ID");
}

// Each half falls back to empty text because joining with a NULL would make the whole unit name
// NULL. Expects 室表 under the alias s.
QString unitText()
{
    return S("COALESCE(s.室, '') || COALESCE(s.字, '')");
}

} // namespace fitout::fitoutsql

namespace fitout {

// Finished is tested before owner, so an owner's registration 12 is "Y12" while running and "J12"
// once finished; a running tenant's is "K12". The key of a finished registration no longer tells
// owner from tenant.
QString TreeEntry::key() const
{
    return (finished ? S("J") : owner ? S("Y") : S("K")) + QString::number(id);
}

QString nodeText(const QString& address, const QString& name)
{
    return address + S(" [") + name + QLatin1Char(']');
}

// The reverse of TreeEntry::key for the id alone: "J12" gives 12. An empty key, another first
// letter or a rest that is no number gives 0, which callers can treat as no registration.
qint64 keyId(const QString& key)
{
    if (key.isEmpty() || !QStringLiteral("YKJ").contains(key.at(0))) return 0;
    return key.mid(1).toLongLong();
}

// Running registrations are listed whatever the dates; from and to, both inclusive, limit only the
// finished ones. One unit in the chosen buildings is enough, and EXISTS keeps a registration with
// several such units from appearing twice. Running ones come first, then finished ones by their
// end day.
QList<TreeEntry> registrationTree(Db& db, const QString& office, const QList<qint64>& buildings, const QDate& from, const QDate& to)
{
    const Dialect& d = db.dialect();
    QSqlQuery q = db.exec(S("SELECT r.ID, r.地址, r.业主姓名, r.业主, r.完工日期 FROM 装修登记 r WHERE r.区域代号 = ? "
                            "AND EXISTS (SELECT 1 FROM 装修登记单元 u JOIN 室表 s ON s.S_ID = u.单元ID WHERE u.登记ID = r.ID AND ") +
                              d.inIdList(S("s.L_ID")) + S(") AND (r.完工日期 IS NULL OR (") + d.dateKey(S("r.完工日期")) + S(" >= ? AND ") +
                              d.dateKey(S("r.完工日期")) + S(" <= ?)) ORDER BY CASE WHEN r.完工日期 IS NULL THEN 0 ELSE 1 END, r.完工日期, r.登记日期, r.ID"),
                          {office, d.idListParam(buildings), dateKeyOf(from), dateKeyOf(to)});
    QList<TreeEntry> out;
    while (q.next()) {
        TreeEntry e;
        e.id = q.value(0).toLongLong();
        e.text = nodeText(q.value(1).toString(), q.value(2).toString());
        e.owner = q.value(3).toInt() != 0;
        e.finished = !q.value(4).isNull();
        out << e;
    }
    return out;
}

// A contract counts as current when it has an effective date and no termination date; neither is
// compared with today. The party key is the contract's ID, which partyUnits uses to find the
// units.
QList<Party> tenants(Db& db, const QString& office, const QList<qint64>& buildings)
{
    QSqlQuery q = db.exec(S("SELECT c.ID, c.合同编号, c.对方单位, c.座落 FROM 合同信息 c WHERE c.区域代号 = ? AND c.合同中止日期 IS NULL "
                            "AND c.合同生效日期 IS NOT NULL AND EXISTS (SELECT 1 FROM 合同单元信息 l JOIN 室表 s ON s.S_ID = l.单元ID "
                            "WHERE l.合同ID = c.ID AND ") +
                              db.dialect().inIdList(S("s.L_ID")) + S(") ORDER BY c.合同编号"),
                          {office, db.dialect().idListParam(buildings)});
    QList<Party> out;
    while (q.next()) out << Party{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
    return out;
}

// Owners are found through the owner number on the unit row, whereas partyUnits looks up their
// holdings in 业主产业 by that same number. The key is 业主ID, so an owner party needs both key and
// number filled.
QList<Party> owners(Db& db, const QString& office, const QList<qint64>& buildings)
{
    QSqlQuery q = db.exec(S("SELECT o.业主ID, o.业主编号, o.业主姓名 FROM 业主信息 o WHERE COALESCE(o.终止, 0) = 0 AND o.业主编号 IN "
                            "(SELECT s.业主编号 FROM 室表 s JOIN 楼表 b ON b.L_ID = s.L_ID WHERE b.管理处 = ? AND ") +
                              db.dialect().inIdList(S("b.L_ID")) + S(") ORDER BY o.业主编号"),
                          {office, db.dialect().idListParam(buildings)});
    QList<Party> out;
    while (q.next()) out << Party{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), QString()};
    return out;
}

QList<PartyUnit> partyUnits(Db& db, bool owner, const Party& party)
{
    // The two kinds of party are looked up by different fields: an owner by number among holdings
    // not yet ended, a tenant by contract ID. The result covers all the party's units, not just
    // those in the buildings used to list the party.
    const QString which = owner ? S("s.S_ID IN (SELECT p.S_ID FROM 业主产业 p WHERE p.业主编号 = ? AND p.中止日期 IS NULL)")
                                : S("s.S_ID IN (SELECT l.单元ID FROM 合同单元信息 l WHERE l.合同ID = ?)");
    QSqlQuery q = db.exec(S("SELECT s.S_ID, ") + buildingAddressSql(S("b")) + S(", ") + fitoutsql::unitText() +
                              S(" FROM 室表 s JOIN 楼表 b ON b.L_ID = s.L_ID WHERE ") + which + S(" ORDER BY ") + fitoutsql::unitOrder(),
                          {owner ? QVariant(party.number) : QVariant(party.key)});
    QList<PartyUnit> out;
    while (q.next()) out << PartyUnit{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), false};
    return out;
}

// Refuses before opening the transaction, form first and then party, so nothing is written for
// incomplete input. The registration, its unit rows and the marks on the units are committed
// together. Returns the new registration's ID.
qint64 saveRegistration(Db& db, const NewRegistration& r, const QDate& today)
{
    const QString refusal = formRefusal(r.form);
    if (!refusal.isEmpty()) throw DbError::refusal(refusal);
    if (r.partyKey == 0 || r.units.isEmpty() || r.name.isEmpty() || r.address.isEmpty()) throw DbError::refusal(partyRefusal(r.owner));
    Transaction tx(db);
    const qint64 id =
        db.insert(S("INSERT INTO 装修登记 (ZH_ID, 业主, 区域代号, 登记日期, 地址, 业主姓名, 业主联系方法, 开工日期, 装修单位, 装修负责人, "
                    "装修负责人联系方法, 设计图, 领取须知, 认可, 办理人) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {r.partyKey, r.owner ? 1 : 0, r.office, dateParam(today), r.address, r.name, r.form.phone,
                   dateParam(parseUserDate(r.form.startText.trimmed())), r.form.contractor, r.form.manager, r.form.managerPhone,
                   r.design ? 1 : 0, r.rules ? 1 : 0, r.approved ? 1 : 0, r.userName},
                  S("ID"));
    PreparedStatement unit(db, S("INSERT INTO 装修登记单元 (登记ID, 单元ID) VALUES (?, ?)"));
    for (qint64 s : r.units) unit.execute({id, s});
    // Clearing the end day matters for a unit fitted out before: it would otherwise show a new
    // start beside an old end. endUnits later empties 装修日期 again.
    db.execute(S("UPDATE 室表 SET 装修日期 = ?, 装修结束日期 = NULL WHERE ") + db.dialect().inIdList(S("S_ID")),
               {dateParam(today), db.dialect().idListParam(r.units)});
    tx.commit();
    return id;
}

// Gives nullopt when the ID is not found, so a registration that has gone is distinct from one
// with empty fields.
std::optional<Registration> registration(Db& db, qint64 id)
{
    QSqlQuery q = db.exec(S("SELECT ID, 业主, ZH_ID, 区域代号, 地址, 业主姓名, 业主联系方法, 装修单位, 装修负责人, 装修负责人联系方法, "
                            "登记日期, 开工日期, 完工日期, 设计图, 领取须知, 认可 FROM 装修登记 WHERE ID = ?"),
                          {id});
    if (!q.next()) return std::nullopt;
    Registration r;
    r.id = q.value(0).toLongLong();
    r.owner = q.value(1).toInt() != 0;
    r.partyKey = q.value(2).toLongLong();
    r.office = q.value(3).toString();
    r.address = q.value(4).toString();
    r.name = q.value(5).toString();
    r.phone = q.value(6).toString();
    r.contractor = q.value(7).toString();
    r.manager = q.value(8).toString();
    r.managerPhone = nullableText(q.value(9));
    r.registered = toDate(q.value(10));
    r.start = toDate(q.value(11));
    r.finished = toDate(q.value(12));
    r.design = q.value(13).toInt() != 0;
    r.rules = q.value(14).toInt() != 0;
    r.approved = q.value(15).toInt() != 0;
    return r;
}

// Each row carries two ids: its own in 装修登记单元, which endUnits expects, and the unit's S_ID. Units
// still being fitted out come first, then the ended ones by end day.
QList<UnitRow> unitRows(Db& db, qint64 registrationId)
{
    QSqlQuery q = db.exec(S("SELECT u.ID, u.单元ID, ") + buildingAddressSql(S("b")) + S(", ") + fitoutsql::unitText() +
                              S(", u.完工日期 FROM 装修登记单元 u JOIN 室表 s ON s.S_ID = u.单元ID JOIN 楼表 b ON b.L_ID = s.L_ID "
                                "WHERE u.登记ID = ? ORDER BY CASE WHEN u.完工日期 IS NULL THEN 0 ELSE 1 END, u.完工日期, s.装修日期, u.ID"),
                          {registrationId});
    QList<UnitRow> out;
    while (q.next()) out << UnitRow{q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toString(), q.value(3).toString(), toDate(q.value(4))};
    return out;
}

// Takes row ids of 装修登记单元, not unit ids. With an empty list nothing is changed, but the state of
// the registration is still reported. The registration's own end day is left alone here;
// endRegistration sets it.
EndOutcome endUnits(Db& db, qint64 registrationId, const QList<qint64>& rowIds, const QDate& date)
{
    const Dialect& d = db.dialect();
    Transaction tx(db);
    EndOutcome o;
    if (!rowIds.isEmpty()) {
        QList<qint64> units;
        // Has to run before the update below: once the rows have their end day, the test for a
        // missing one would no longer find them and the units would keep their mark.
        QSqlQuery q = db.exec(S("SELECT 单元ID FROM 装修登记单元 WHERE 登记ID = ? AND 完工日期 IS NULL AND ") + d.inIdList(S("ID")),
                              {registrationId, d.idListParam(rowIds)});
        while (q.next()) units << q.value(0).toLongLong();
        // A row still ticked from an earlier press takes the date chosen now; only the
        // units that were still open lose their mark (a unit registered again since keeps it).
        db.execute(S("UPDATE 装修登记单元 SET 完工日期 = ? WHERE 登记ID = ? AND ") + d.inIdList(S("ID")),
                   {dateParam(date), registrationId, d.idListParam(rowIds)});
        if (!units.isEmpty())
            db.execute(S("UPDATE 室表 SET 装修日期 = NULL WHERE ") + d.inIdList(S("S_ID")), {d.idListParam(units)});
    }
    // Counted after the update, so the units just ended are no longer included: of three open
    // units with two ended now, openLeft is 1.
    o.openLeft = db.scalar(S("SELECT COUNT(*) FROM 装修登记单元 WHERE 登记ID = ? AND 完工日期 IS NULL"), {registrationId}).toInt();
    o.unsettled = db.exists(S("SELECT 1 FROM 装修收款 WHERE 装修ID = ? AND 处理结束 = 0"), {registrationId});
    o.alreadyEnded = db.exists(S("SELECT 1 FROM 装修登记 WHERE ID = ? AND 完工日期 IS NOT NULL"), {registrationId});
    tx.commit();
    return o;
}

// True only if this call closed the registration. An unknown ID, one already ended, or one with a
// unit still open changes no row and gives false.
bool endRegistration(Db& db, qint64 registrationId, const QDate& today)
{
    // One statement: the day is given only while running and without a running unit.
    return db.execute(S("UPDATE 装修登记 SET 完工日期 = ? WHERE ID = ? AND 完工日期 IS NULL AND NOT EXISTS "
                        "(SELECT 1 FROM 装修登记单元 u WHERE u.登记ID = 装修登记.ID AND u.完工日期 IS NULL)"),
                      {dateParam(today), registrationId}) == 1;
}

// The inner join leaves out a fee item whose account is not in 财务科目, so each item offered has an
// account that exists.
QList<FeeItem> feeItems(Db& db)
{
    QSqlQuery q = db.exec(S("SELECT f.XM, f.DH, f.对应科目, a.科目名称 FROM SetupSFXM f JOIN 财务科目 a ON a.科目代号 = f.对应科目 "
                            "WHERE f.收费类别 = '装修收费' AND f.终止日期 IS NULL ORDER BY f.ID"));
    QList<FeeItem> out;
    while (q.next()) out << FeeItem{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
    return out;
}

QList<ReceiptType> receiptTypes(Db& db)
{
    QSqlQuery q = db.exec(S("SELECT 票据类型代号, 票据类型, 税控 FROM 票据类型 ORDER BY 票据类型代号"));
    QList<ReceiptType> out;
    while (q.next()) out << ReceiptType{q.value(0).toString(), q.value(1).toString(), q.value(2).toInt() != 0};
    return out;
}

// Numbers become text with two decimals, as the grid's cells hold text that saveFees parses again.
QList<FeeRow> feeRows(Db& db, qint64 registrationId)
{
    QSqlQuery q = db.exec(S("SELECT ID, 收费项目, 收费项目代号, 科目编号, 数量, 单价, 金额, 票据类型, 票据入库单编号, 票据编号, 处理结束, 票据打印 "
                            "FROM 装修收款 WHERE 装修ID = ? ORDER BY ID"),
                          {registrationId});
    QList<FeeRow> out;
    while (q.next()) {
        FeeRow r;
        r.id = q.value(0).toLongLong();
        r.item = q.value(1).toString();
        r.itemCode = q.value(2).toString();
        r.account = q.value(3).toString();
        r.quantity = Decimal::fromVariant(q.value(4)).toString(2);
        r.unitPrice = Decimal::fromVariant(q.value(5)).toString(2);
        r.amount = Decimal::fromVariant(q.value(6)).toString(2);
        r.typeText = q.value(7).toString();
        r.book = q.value(8).toString();
        r.number = q.value(9).toString();
        r.ended = q.value(10).toInt() != 0;
        r.printed = q.value(11).toInt() != 0;
        // A row already stored as printed starts out locked.
        r.printLocked = r.printed;
        out << r;
    }
    return out;
}

// Saves the new rows only, booking one receipt per sheet before storing the fees. The result runs
// parallel to s.rows, with 0 for rows stored earlier, so a caller can match ids to rows by index.
QList<qint64> saveFees(Db& db, const FeeSave& s)
{
    const FeeRefusal refusal = feeRefusal(s.rows);
    if (!refusal.ok()) throw DbError::refusal(refusal.message);
    const QString office = db.scalar(S("SELECT 区域代号 FROM 装修登记 WHERE ID = ?"), {s.registrationId}).toString();
    // The sheets in order of first appearance, each with its rows.
    QList<QList<int>> sheets;
    // Groups row indexes by book and number. New rows on sheets 1, 2 and 1 give the groups {0, 2}
    // and {1}, hence two receipts, the first with two lines.
    for (int i = 0; i < s.rows.size(); ++i) {
        const FeeRow& r = s.rows[i];
        if (!r.isNew()) continue;
        bool placed = false;
        for (QList<int>& g : sheets)
            if (s.rows[g.first()].book == r.book && s.rows[g.first()].number == r.number) {
                g << i;
                placed = true;
                break;
            }
        if (!placed) sheets << QList<int>{i};
    }
    Transaction tx(db);
    for (const QList<int>& g : sheets) {
        const FeeRow& first = s.rows[g.first()];
        collection::ReceiptBooking b;
        // The first row of a group decides for the whole sheet, both its use and its sheet id. The
        // fee rows below still store each row's own tick as 票据打印.
        b.use = first.ticked ? collection::SheetUse::Handed : collection::SheetUse::Blank;
        b.receivablesRequired = false;
        b.untaxed = true;
        b.sheet = {first.book, first.number, first.sheetId};
        b.office = office;
        // Receipts are dated on the registration day, not on the day the fees are entered.
        b.issueDate = s.registered;
        b.collectionDate = s.registered;
        b.buyer.name = s.payer;
        b.issuer = s.user.userName;
        b.collector = s.user.userName;
        b.userName = s.user.userName;
        b.paymentMethod = S("现金");
        b.deptNo = s.user.deptNo;
        for (int i : g) {
            const FeeRow& r = s.rows[i];
            receipts::ReceiptLine l;
            l.项目 = r.item;
            l.收费项目代号 = r.itemCode;
            l.科目代号 = r.account;
            // The three numbers are dereferenced without a test, so each cell must parse;
            // feeRefusal at the top is the check that comes before this.
            l.数量 = *cellNumber(r.quantity);
            l.单价 = *cellNumber(r.unitPrice);
            l.金额 = *cellNumber(r.amount);
            l.非日常 = true; // fees entered on the registration, settling no receivable
            b.lines << l;
        }
        const collection::BookingOutcome o = collection::bookReceipt(db, b);
        // The message names the sheet's first row, counted from 1 over all rows including stored
        // ones: index 2 reads as row 3. Throwing here skips the commit, so receipts booked for
        // earlier groups are not committed either.
        if (!o.ok) throw DbError::refusal(S("第%1行：").arg(g.first() + 1) + o.message);
    }
    QList<qint64> ids;
    for (const FeeRow& r : s.rows) {
        if (!r.isNew()) {
            ids << 0;
            continue;
        }
        ids << db.insert(S("INSERT INTO 装修收款 (装修ID, 收费项目, 收费项目代号, 科目编号, 数量, 单价, 金额, 票据类型, 票据入库单编号, 票据编号, "
                           "票据打印, 处理结束) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                         {s.registrationId, r.item, r.itemCode, r.account, QVariant::fromValue(*cellNumber(r.quantity)),
                          QVariant::fromValue(*cellNumber(r.unitPrice)), QVariant::fromValue(*cellNumber(r.amount)), r.typeText,
                          r.book, r.number, r.ticked ? 1 : 0},
                         S("ID"));
    }
    tx.commit();
    return ids;
}

// Ends the fee, writes the claim and links the two in one transaction, so a fee is not left ended
// without its claim. The amount is checked against the collected sum read from the database, not
// against what a screen shows.
RefundDone saveRefund(Db& db, const Refund& r, const QDate& today)
{
    Transaction tx(db);
    QSqlQuery q = db.exec(S("SELECT 金额, 处理结束 FROM 装修收款 WHERE ID = ?"), {r.feeId});
    if (!q.next()) throw DbError::refusal(S("该收费记录已不存在"));
    const Decimal collected = Decimal::fromVariant(q.value(0));
    const bool ended = q.value(1).toInt() != 0;
    const QString refusal = refundRefusal(r.amountText, collected);
    if (!refusal.isEmpty()) throw DbError::refusal(refusal);
    if (ended) throw DbError::refusal(S("该收费已经退款，不能再次退款"));
    const Decimal amount = *Decimal::parse(r.amountText);
    // Taken first: a second workstation refunding the same fee waits here, then finds it ended.
    if (db.execute(S("UPDATE 装修收款 SET 处理结束 = 1, 退款日期 = ?, 退款金额 = ?, 退款说明 = ? WHERE ID = ? AND 处理结束 = 0"),
                   {dateParam(r.date), QVariant::fromValue(amount), textOrNull(r.explanation), r.feeId}) != 1)
        throw DbError::refusal(S("该收费已经退款，不能再次退款"));

    collection::claims::Claim c;
    c.form = collection::claims::departmentForm(r.user.deptNo);
    // The voucher year follows today, while the claim and submit dates follow the chosen refund
    // date. A refund dated 31 December but entered on 2 January is numbered in the new year.
    c.voucherYear = today.year();
    c.deptClassNo = r.user.postClassNo;
    c.deptNo = r.user.deptNo;
    c.category = S("装修收费");
    c.budgetKind = r.budget ? S("预算") : S("非预算");
    c.paymentMethod = S("现金");
    c.claimDate = r.date;
    c.submitDate = r.date;
    c.maker = r.user.userName;
    c.claimant = r.payee;
    c.financeDate = today;
    c.claimKind = S("装修退款");
    // The claim is written as already approved, with today as both approval and finance day.
    c.approvalDate = today;
    c.approved = 1;
    c.oneMatter = 0;
    // Summary "A" and explanation "B" give "A /B"; the separator stays even when the explanation
    // is empty.
    c.remark = r.summary + S(" /") + r.explanation;
    c.operatorNo = r.user.userNo;
    c.updated = QDateTime::currentDateTime();
    // The claim header carries no operator stamp (its line and attachment row do), and
    // keeps what was typed: an emptied payee or a fee without account as empty text.
    c.stamped = false;
    c.textsAsTyped = true;
    c.lines << collection::claims::ClaimLine{r.account, r.summary, amount, r.item, r.item + S("装修退款")};
    const collection::claims::WrittenClaim written = collection::claims::writeClaim(db, c);
    // The voucher number exists only after writeClaim, hence this second update. storedRefund
    // joins on this text, so without it the refund could not be found again.
    db.execute(S("UPDATE 装修收款 SET 退款支付凭证编号 = ? WHERE ID = ?"), {written.voucher.text, r.feeId});
    tx.commit();
    return {written.id, written.voucher.text};
}

// Gives nullopt for a fee that is missing or has no voucher number, as the inner joins then match
// nothing. The outer join on 财务科目 keeps a refund whose account is not listed there. Of several
// claim lines the one with the lowest ID is taken; saveRefund writes one.
std::optional<StoredRefund> storedRefund(Db& db, qint64 feeId)
{
    QSqlQuery q = db.exec(S("SELECT c.凭证编号, c.报销类型, l.科目代号, l.摘要, a.科目名称, c.制单人, c.报销人, f.退款说明, l.金额, f.退款日期, "
                            "c.报销单ID FROM 装修收款 f JOIN 报销单表 c ON c.凭证编号 = f.退款支付凭证编号 "
                            "JOIN 报销单明细 l ON l.报销单ID = c.报销单ID LEFT JOIN 财务科目 a ON a.科目代号 = l.科目代号 "
                            "WHERE f.ID = ? ORDER BY l.ID"),
                          {feeId});
    if (!q.next()) return std::nullopt;
    StoredRefund s;
    s.voucher = q.value(0).toString();
    s.budgetKind = q.value(1).toString();
    s.account = q.value(2).toString();
    s.summary = q.value(3).toString();
    s.accountName = nullableText(q.value(4));
    s.maker = q.value(5).toString();
    s.payee = q.value(6).toString();
    s.explanation = nullableText(q.value(7));
    s.amount = Decimal::fromVariant(q.value(8));
    s.date = toDate(q.value(9));
    s.claimId = q.value(10).toLongLong();
    return s;
}

} // namespace fitout
