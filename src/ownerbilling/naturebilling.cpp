/*
 * Lists the choices for billing by house nature, writes receivables (WYZJ) from the rows of WYDJ,
 * gathers them into bills (HBDD), reads bills for printing and deletes them. WYZJ.HBDJHM holds the
 * HB_ID of a row's bill: makeBills has it set through linkBillableToOwnerBills, and removeBills
 * has it released before the bill goes. Generation and deletion check the month closing inside
 * their own transaction and throw a refusal. Months are six-digit keys such as 202403, compared as
 * text in the queries and turned into numbers for month arithmetic.
 */
#include "ownerbilling/naturebilling.h"

#include <algorithm>

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

#include "collection/deskchoices.h"
#include "common/amountwords.h"
#include "common/dateparse.h"
#include "common/db.h"
#include "common/text.h"
#include "ownerbilling/billingrules.h"
#include "property/buildings.h"
#include "receivables/monthclosing.h"
#include "reference/reference_data.h"
#include "receivables/receivablestate.h"
#include "receivables/receivablewriter.h"
#include "receivables/transitions.h"

namespace ownerbilling::naturebilling_detail {

// Pairs with bindMarks of the same list: one value for each mark, in the same order. The callers
// turn down empty lists beforehand, so no IN () without marks is built.
QVariantList textBinds(const QStringList& codes)
{
    QVariantList out;
    for (const QString& c : codes) out << c;
    return out;
}

// The office's closing or the signed-in department's has reached the month.
bool closedFor(Db& db, const QString& office, const QString& month)
{
    // Either closing is enough to block the month.
    return MonthClosing::readForOffice(db, office).blocksMonth(month) || MonthClosing::readForSignedInDepartment(db).blocksMonth(month);
}

int monthNumber(const QVariant& v)
{
    return v.toString().trimmed().toInt();
}

QString monthText(int m)
{
    return QString::number(m);
}

// The bills' receivables go: uncollected ones deleted by the receivables' writer (their
// readings marked not billed, 单据ID kept) when asked, every other one released, then
// the bills themselves.
void removeBills(Db& db, const QList<qint64>& bills, bool withReceivables)
{
    // Runs inside the caller's transaction. The refusal thrown below leaves that transaction
    // uncommitted, so the reading marks set before it do not last.
    if (bills.isEmpty()) return;
    const Dialect& d = db.dialect();
    // An id list travels as a single bind: inIdList writes the condition and idListParam its
    // value, however many ids there are.
    const QVariant ids = d.idListParam(bills);
    const QString onBills = d.inIdList(QStringLiteral("HBDJHM"));
    if (withReceivables) {
        QList<qint64> open;
        QSqlQuery q = db.exec(S("SELECT ZJ_ID FROM WYZJ WHERE ") + onBills + S(" AND ") + receivables::lacks(receivables::Mark::Collected), {ids});
        while (q.next()) open << q.value(0).toLongLong();
        if (!open.isEmpty()) {
            db.execute(S("UPDATE 单元抄表信息 SET 单据生成 = 0 WHERE ") + d.inIdList(S("单据ID")), {d.idListParam(open)});
            // A row collected since it was read keeps the whole deletion back.
            if (!receivables::deleteUncollected(db, open)) throw DbError::refusal(S("单据的应收款刚刚收款,请重新删除!"));
        }
    }
    // Released before the delete, so that no receivable is left pointing at a bill that is gone.
    receivables::unlinkFromOwnerBills(db, bills);
    db.execute(S("DELETE FROM HBDD WHERE ") + d.inIdList(QStringLiteral("HB_ID")), {ids});
}

} // namespace ownerbilling::naturebilling_detail

namespace ownerbilling {

using naturebilling_detail::textBinds;

// ---- the screen's lists ----

namespace {

// Expects text, id and, if there is a third column, the code. Queries of two columns give entries
// with an empty code.
QList<ListEntry> entriesOf(QSqlQuery q)
{
    QList<ListEntry> out;
    const bool coded = q.record().count() > 2;
    while (q.next()) out << ListEntry{q.value(0).toString(), q.value(1).toLongLong(), coded ? q.value(2).toString() : QString()};
    return out;
}

// Joins the address parts that are filled, each with its suffix; a null part drops its suffix too.
// With 地址1 "3", 字1 "栋", the other parts null, 室 "101" and 字 "室" the result is "3栋101室". The query
// must name 楼表 b and 室表 s.
QString unitAddressSql()
{
    QString sql;
    for (int i = 1; i <= 4; ++i)
        sql += QStringLiteral("CASE WHEN b.地址%1 IS NULL THEN '' ELSE b.地址%1 || COALESCE(b.字%1, '') END || ").arg(i);
    return sql + S("COALESCE(s.室, '') || COALESCE(s.字, '')");
}

// Length before text puts numbers held as text in counting order: "2" comes before "10".
const char* const kBuildingOrder = "LENGTH(b.地址1), b.地址1, LENGTH(b.地址2), b.地址2, LENGTH(b.地址3), b.地址3, LENGTH(b.地址4), b.地址4";

} // namespace

QList<reference::OfficeChoice> billingOffices(Db& db, const Session& user, bool everyCommercial)
{
    QList<reference::OfficeChoice> out = reference::departmentOffices(db, user, everyCommercial);
    // The stable sort keeps offices whose codes are equally long in the order departmentOffices
    // gave them.
    if (!everyCommercial)
        std::stable_sort(out.begin(), out.end(), [](const reference::OfficeChoice& a, const reference::OfficeChoice& b) {
            return a.code.size() < b.code.size();
        });
    return out;
}

QList<ListEntry> officeBuildings(Db& db, const QString& office)
{
    return entriesOf(db.exec(S("SELECT ") + buildingAddressSql(S("b")) + S(", b.L_ID FROM 楼表 b WHERE b.管理处 = ? ORDER BY ") + S(kBuildingOrder),
                             {office}));
}

// The id of an entry is ZH_ID for owners but ZL_ID for tenants, so ids from here only make sense
// together with the same tenants flag in NatureSelection or BillRequest. A household with two
// running leases gives two tenant entries.
QList<ListEntry> unitEntries(Db& db, const QList<qint64>& buildings, bool tenants)
{
    if (buildings.isEmpty()) return {};
    const Dialect& d = db.dialect();
    if (!tenants)
        return entriesOf(db.exec(S("SELECT ") + unitAddressSql() + S(" || ' 业主：' || COALESCE(o.姓名, ''), o.ZH_ID FROM 室表 s "
                                                                     "JOIN 业主表 o ON o.S_ID = s.S_ID JOIN 楼表 b ON b.L_ID = s.L_ID WHERE ") +
                                     d.inIdList(S("s.L_ID")) + S(" AND o.说明 = '新进户' ORDER BY ") + S(kBuildingOrder) +
                                     S(", LENGTH(s.室), s.室"),
                                 {d.idListParam(buildings)}));
    return entriesOf(db.exec(S("SELECT ") + unitAddressSql() +
                                 S(" || ' 业主：' || COALESCE(o.姓名, '') || ' 租赁户：' || COALESCE(t.租赁人, ''), t.ZL_ID FROM 室表 s "
                                   "JOIN 业主表 o ON o.S_ID = s.S_ID JOIN 楼表 b ON b.L_ID = s.L_ID JOIN 租赁户表 t ON t.ZH_ID = o.ZH_ID WHERE ") +
                                 d.inIdList(S("s.L_ID")) + S(" AND o.说明 = '新进户' AND t.退租日期 IS NULL ORDER BY LENGTH(s.室), s.室, t.ZL_ID"),
                             {d.idListParam(buildings)}));
}

QList<ListEntry> dailyFeeItems(Db& db)
{
    return entriesOf(db.exec(
        S("SELECT DH || ' ' || XM, ID, DH FROM SetupSFXM WHERE 收费类别 = '日常收费' AND 终止日期 IS NULL ORDER BY LENGTH(DH), DH")));
}

QList<ListEntry> houseNatures(Db& db)
{
    return entriesOf(
        db.exec(S("SELECT FWXZ_DH || ' ' || COALESCE(FWXZ_xz, ''), ID, FWXZ_DH FROM FWXZK ORDER BY LENGTH(FWXZ_DH), FWXZ_DH")));
}

QList<HouseholdEntry> buildingHouseholds(Db& db, qint64 building, bool movedOut)
{
    // A null 说明 counts as moved out; without the COALESCE such a household would be in neither
    // list, as a comparison with null is not true.
    QSqlQuery q = db.exec(S("SELECT COALESCE(s.室, ''), COALESCE(o.姓名, '') || ' ' || CAST(o.ZH_ID AS VARCHAR(20)), o.ZH_ID "
                            "FROM 室表 s JOIN 业主表 o ON o.S_ID = s.S_ID WHERE s.L_ID = ? AND ") +
                              (movedOut ? S("COALESCE(o.说明, '') <> '新进户'") : S("o.说明 = '新进户'")) + S(" ORDER BY LENGTH(s.室), s.室"),
                          {building});
    QList<HouseholdEntry> out;
    while (q.next()) {
        const QString household = q.value(1).toString();
        out << HouseholdEntry{q.value(0).toString() + S("室 ") + household, q.value(2).toLongLong(), household};
    }
    return out;
}

// ---- receipt choice ----

QList<BillReceiptEntry> billReceiptTypes(Db& db, const QString& department)
{
    QList<BillReceiptEntry> out;
    QSqlQuery q = db.exec(S("SELECT 票据类型代号, 票据类型, 无票据编号 FROM 票据类型 WHERE 定额 = 0 AND COALESCE(票据类型, '') NOT LIKE ? "
                            "AND COALESCE(票据类型, '') NOT LIKE ? ORDER BY 票据类型代号"),
                          {S("%税%"), S("%电子%")});
    while (q.next()) {
        const QString code = q.value(0).toString();
        // The kind decides how the sheet is numbered, as receiptKindNote words it: 4 for a type
        // marked 无票据编号, 1 for the other types. Below, formats with 票据管理 = 1 are kind 3 for every
        // department, and the department's own remaining formats are kind 2.
        out << BillReceiptEntry{code + QLatin1Char(' ') + q.value(1).toString(), code, q.value(2).toInt() != 0 ? 4 : 1};
    }
    auto layouts = [&](const QString& sql, const QVariantList& binds, int kind) {
        QSqlQuery l = db.exec(sql, binds);
        while (l.next()) {
            const QString code = l.value(0).toString();
            out << BillReceiptEntry{code + QLatin1Char(' ') + l.value(1).toString(), code, kind};
        }
    };
    layouts(S("SELECT 编号字, 格式名称 FROM 票据自定义格式 WHERE 票据管理 = 1 ORDER BY ID"), {}, 3);
    layouts(S("SELECT 编号字, 格式名称 FROM 票据自定义格式 WHERE 部门编号 = ? AND COALESCE(票据管理, 0) = 0 ORDER BY ID"), {department}, 2);
    return out;
}

int defaultBillReceiptType(const QList<BillReceiptEntry>& entries, const QString& fileText)
{
    // Copied in the same order, so a position in the copy fits the entries as well.
    QList<collection::ReceiptTypeEntry> plain;
    for (const BillReceiptEntry& e : entries) plain << collection::ReceiptTypeEntry{e.text, e.code, e.kind};
    return collection::defaultReceiptType(plain, fileText);
}

QString receiptKindNote(int kind)
{
    switch (kind) {
    case 1: return S("【注】有票据编号，打印时选择票据簿。");
    case 2: return S("【注】部门自定义票据格式，打印时自动获取编号。");
    case 3: return S("【注】自定义票据格式，打印时选择票据簿。");
    case 4: return S("【注】无票据编号，打印时自动获取编号。");
    default: return S("说明:生成应收账后,才能打印通知单!");
    }
}

QList<BillBook> billReceiptBooks(Db& db, const QString& department, const BillReceiptEntry& entry)
{
    QList<BillBook> out;
    if (!entry.needsBook()) return out;
    // Takes the second word of the entry's text: "01 收据" gives "收据". A name that itself holds a
    // space is cut at that space.
    const QString typeName = entry.text.section(QLatin1Char(' '), 1, 1, QString::SectionSkipEmpty);
    const auto books =
        collection::receiptBooks(db, department, entry.code, collection::BookTypeCheck::Plain, collection::BookTypeCheck::Plain);
    for (const collection::ReceiptBook& b : books) out << BillBook{b.book, typeName};
    return out;
}

// ---- plain rules ----

bool monthsInOrder(const QString& first, const QString& last)
{
    // Comparing as text is enough, since keys of equal length sort like the months they name:
    // "202312" comes before "202401".
    return isMonthKey(first) && isMonthKey(last) && first <= last;
}

// Returns 0 when the text gives no usable count: "3.5" gives 3, "+4" gives 4, while "-2", "0",
// "abc" and an empty text give 0.
int mergeCount(const QString& typed)
{
    // The number the text begins with: a sign and digits; a fraction after a point is
    // no whole month and is left out.
    const QString t = typed.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t.at(i) == QLatin1Char('+') || t.at(i) == QLatin1Char('-'))) negative = t.at(i++) == QLatin1Char('-');
    // A count beyond every range of six-digit months makes one group all the same.
    constexpr qint64 kMostMonths = 120000;
    qint64 whole = 0;
    // Capping at each digit keeps a long run of digits from overflowing. isDigit also accepts
    // digits of other scripts, so the test below 128 limits the loop to 0 to 9.
    for (; i < t.size() && t.at(i).isDigit() && t.at(i).unicode() < 128; ++i) whole = qMin(kMostMonths, whole * 10 + t.at(i).digitValue());
    return negative || whole < 1 ? 0 : int(whole);
}

// The last month of a group of n months that starts with the given one, which counts as the first:
// 202311 with n = 3 gives 202401.
int monthsAfter(int month, int n)
{
    const QDate d = QDate(month / 100, month % 100, 1).addMonths(n - 1);
    return d.year() * 100 + d.month();
}

QList<QPair<int, int>> mergeGroups(int first, int last, int n)
{
    QList<QPair<int, int>> out;
    // No count or a reversed range gives no groups.
    if (n < 1 || first > last) return out;
    int start = first;
    // The last group is cut at the end of the range: 202401 to 202405 by 2 gives 202401-202402,
    // 202403-202404 and 202405-202405. The loop ends because each end lies later than the one
    // before.
    while (true) {
        const int end = monthsAfter(start, n);
        if (last <= end) {
            out << qMakePair(start, last);
            break;
        }
        out << qMakePair(start, end);
        start = nextMonth(end);
    }
    return out;
}

// ---- generation ----

QString generationClosedMessage()
{
    return S("该月已封帐,不能生成应收账!");
}

// Returns the first rule broken. The order matters: the closing can be looked up only once the
// office is known and the months are valid.
GenerationRefusal generationRefusal(Db& db, const NatureSelection& s, const QDate& today)
{
    using Kind = GenerationRefusal::Kind;
    if (s.office.isEmpty()) return {Kind::Other, S("请选择管理处！")};
    if (!monthsInOrder(s.first, s.last)) return {Kind::Months, S("年月非法")};
    // Looks at the earlier of the first month and the current one. With today in 202403, a range
    // from 202406 is still refused if 202403 is closed.
    if (naturebilling_detail::closedFor(db, s.office, qMin(s.first, monthKeyOf(today)))) return {Kind::Closed, generationClosedMessage()};
    if (s.items.isEmpty()) return {Kind::Other, S("请选择收费项目!")};
    if (s.natures.isEmpty()) return {Kind::Other, S("请选择房屋性质!")};
    if (s.ids.isEmpty()) return {Kind::Other, S("请选择住户!")};
    return {};
}

int generateByNature(Db& db, const NatureSelection& s, const QDate& today, const QString& userNo,
                     const std::function<void(int)>& progress)
{
    const Dialect& d = db.dialect();
    Transaction tx(db);
    // Checked again here because a month may have been closed since the screen asked, and a caller
    // may not have asked at all.
    const GenerationRefusal refusal = generationRefusal(db, s, today);
    if (!refusal.isEmpty()) throw DbError::refusal(refusal.text);
    const QString current = monthKeyOf(today);

    // Both forms return seven columns, with NULL in the tenant's place for owners, so the reading
    // by position below serves either.
    QString sql = S("SELECT b.管理处, s.房屋性质, r.JE, r.DH, o.ZH_ID, o.开始收费日期, ");
    sql += s.tenants ? S("t.ZL_ID ") : S("NULL ");
    sql += S("FROM 楼表 b JOIN 室表 s ON s.L_ID = b.L_ID JOIN 业主表 o ON o.S_ID = s.S_ID JOIN WYDJ r ON r.ZH_ID = o.ZH_ID ");
    // A tenant takes only the WYDJ rows carrying its own ZL_ID, and an owner only those without
    // one, so neither is charged for the other's rows.
    if (s.tenants)
        sql += S("JOIN 租赁户表 t ON t.ZH_ID = o.ZH_ID WHERE ") + d.inIdList(S("t.ZL_ID")) + S(" AND t.退租日期 IS NULL AND r.ZL_ID = t.ZL_ID");
    else
        sql += S("WHERE ") + d.inIdList(S("o.ZH_ID")) + S(" AND r.ZL_ID IS NULL");
    sql += S(" AND COALESCE(r.Histroy, 0) = 0 AND o.说明 = '新进户' AND r.JE <> 0 AND s.房屋性质 IN (") + bindMarks(s.natures.size()) +
           S(") AND r.DH IN (") + bindMarks(s.items.size()) + S(") ORDER BY r.ID");
    // Follows the order of the marks in the text: ids, natures, items. A condition moved in the
    // SQL needs its bind moved too.
    QVariantList binds{d.idListParam(s.ids)};
    binds << textBinds(s.natures) << textBinds(s.items);

    struct Reg {
        QString office, nature, item;
        Decimal amount;
        qint64 household = 0;
        QVariant tenant;
        int startMonth = 0;
    };
    QList<Reg> regs;
    QList<qint64> households;
    QSqlQuery q = db.exec(sql, binds);
    while (q.next()) {
        Reg r;
        r.office = q.value(0).toString();
        r.nature = q.value(1).toString();
        r.amount = Decimal::fromVariant(q.value(2));
        r.item = q.value(3).toString();
        r.household = q.value(4).toLongLong();
        const QDate start = toDate(q.value(5));
        // 0 stands for no start date and sets no lower limit on the months.
        r.startMonth = start.isValid() ? monthOf(start) : 0;
        r.tenant = q.value(6);
        regs << r;
        households << r.household;
    }
    if (regs.isEmpty()) {
        tx.commit();
        return 0;
    }

    // The household's rows of the range, owner and tenant rows alike.
    QSet<QString> taken;
    // Household, item and month make the key, as in "57|02|202403". Item codes are trimmed on both
    // sides, so padding in the column does not hide a row already there.
    auto key = [](qint64 zh, const QString& item, const QString& month) { return QString::number(zh) + u'|' + item + u'|' + month; };
    // The tenant is not part of the key: an item already charged to the owner for a month is not
    // charged to the tenant again, nor the other way round.
    QSqlQuery e = db.exec(S("SELECT ZH_ID, ZJ_LX, ZJ_CNY FROM WYZJ WHERE ") + d.inIdList(S("ZH_ID")) + S(" AND ZJ_CNY >= ? AND ZJ_CNY <= ?"),
                          {d.idListParam(households), s.first, s.last});
    while (e.next()) taken.insert(key(e.value(0).toLongLong(), e.value(1).toString().trimmed(), e.value(2).toString().trimmed()));

    const QStringList columns{S("ZH_ID"),   S("ZL_ID"), S("ZJ_LX"), S("ZJ_CNY"), S("ZJ_JE"),     S("FWXZ_DH"),
                              S("ZJ_Bdrq"), S("ZJ_DX"), S("GYD"),   S("收款人ID"), S("updatedate")};
    const QVariant now = QDateTime::currentDateTime();
    const QVariant addedToday = QDateTime(today, QTime(0, 0));
    // Nulls with a type keep the binds of a column the same type in every row, filled or not.
    const QVariant noDate{QMetaType(QMetaType::QDateTime)};
    const QVariant noTenant{QMetaType(QMetaType::LongLong)};
    QList<QVariantList> rows;
    for (const Reg& r : regs) {
        const QVariant amount = QVariant::fromValue(r.amount);
        // The capitals of the amount as "#0.00" writes it.
        const QString words = AmountInCapitals(r.amount.round(2));
        for (int m : monthRange(s.first.toInt(), s.last.toInt())) {
            const QString month = naturebilling_detail::monthText(m);
            const QString k = key(r.household, r.item.trimmed(), month);
            // Months before the start are left out and the start month itself is charged in full:
            // a start within 202403 skips 202402 and takes 202403.
            if (taken.contains(k) || (r.startMonth && r.startMonth > m)) continue;
            // Also catches a second WYDJ row for the same household and item within this run. The
            // rows come by r.ID, so the lowest one wins.
            taken.insert(k);
            // The values must stand in the order of columns. ZJ_Bdrq gets today's date only for
            // months before the current one and stays null for the current and later months.
            rows << QVariantList{r.household, r.tenant.isNull() ? noTenant : r.tenant, r.item, month, amount, r.nature,
                                 month < current ? addedToday : noDate, words, r.office, userNo, now};
        }
    }
    // Called once with the full number, before anything is written.
    if (progress) progress(int(rows.size()));
    receivables::addReceivables(db, columns, rows);
    db.statisticsAfterLargeWrite(rows.size(), {S("WYZJ")});
    tx.commit();
    return int(rows.size());
}

// ---- bills ----

namespace {

// What a bill copies from its household. nature goes to FWXZ_DH, by which billsToPrint later
// filters.
struct BillHousehold {
    qint64 household = 0;
    QString address, unit, cybh, nature, name;
};

// The current households of the request's ids (tenants: their let households, the
// tenant's name on the bill), by id.
QHash<qint64, BillHousehold> billHouseholds(Db& db, const BillRequest& r)
{
    // The result is keyed by the payer's id, ZL_ID or ZH_ID, while the household field holds ZH_ID
    // in both cases. An id whose household is no longer current has no entry, and makeBills then
    // makes no bill for it.
    const Dialect& d = db.dialect();
    QString sql = S("SELECT ") + (r.tenants ? S("t.ZL_ID") : S("o.ZH_ID")) + S(", o.ZH_ID, ") + buildingAddressSql(S("b")) +
                  S(", s.室, s.S_CYBH, s.房屋性质, ") + (r.tenants ? S("t.租赁人") : S("o.姓名"));
    if (r.tenants)
        sql += S(" FROM 租赁户表 t JOIN 业主表 o ON o.ZH_ID = t.ZH_ID");
    else
        sql += S(" FROM 业主表 o");
    sql += S(" JOIN 室表 s ON s.S_ID = o.S_ID JOIN 楼表 b ON b.L_ID = s.L_ID WHERE o.说明 = '新进户' AND ") +
           d.inIdList(r.tenants ? S("t.ZL_ID") : S("o.ZH_ID"));
    QHash<qint64, BillHousehold> out;
    QSqlQuery q = db.exec(sql, {d.idListParam(r.ids)});
    while (q.next())
        out.insert(q.value(0).toLongLong(), BillHousehold{q.value(1).toLongLong(), q.value(2).toString(), q.value(3).toString(),
                                                          q.value(4).toString(), q.value(5).toString(), q.value(6).toString()});
    return out;
}

} // namespace

// Works in five steps within one transaction: sums the open rows by payer and group of months,
// inserts a bill for each sum, reads back the new ids, links the receivables to them, and compares
// what was linked with what was summed. Bills that no longer match are removed again. Returns the
// number of bills that remain.
int makeBills(Db& db, const BillRequest& r, const std::function<void(int)>& progress)
{
    if (!monthsInOrder(r.first, r.last) || r.items.isEmpty() || r.ids.isEmpty()) return 0;
    const Dialect& d = db.dialect();
    const QString payer = r.tenants ? S("ZL_ID") : S("ZH_ID");
    const QString w = S("WYZJ");
    // The rows a bill takes: of the chosen fee items; an owner's bill leaves the tenants'
    // rows out. The sums read them uncollected and on no bill, as the link takes them.
    QString taken = S("WYZJ.ZJ_LX IN (") + bindMarks(r.items.size()) + QLatin1Char(')');
    if (!r.tenants) taken += S(" AND WYZJ.ZL_ID IS NULL");
    if (r.differenceOnly) taken += S(" AND WYZJ.ZJ_BZ = '差额'");
    const QString open = taken + S(" AND ") + receivables::ownerBillable(w);

    Transaction tx(db);
    // Taken before the sums are read and held to the commit, so two runs cannot sum the same rows.
    // Finding this run's bills by HB_ID above lastBill also rests on it.
    db.lockUntilCommit(S("HBDD-业主账单"));

    // The groups of months a bill takes: merged ones, or one a month. Group i holds the
    // months i * n to i * n + n - 1 after the first.
    QList<QPair<int, int>> groups;
    const int first = r.first.toInt(), last = r.last.toInt();
    // Single months are groups of length 1, so the same index formula serves both cases.
    const int n = r.merge > 0 ? r.merge : 1;
    if (r.merge > 0)
        groups = mergeGroups(first, last, r.merge);
    else
        for (int m : monthRange(first, last)) groups << qMakePair(m, m);

    // Each payer's group: the sum, the count and the sum of the IDs of its open rows.
    struct Sums {
        Decimal amount;
        qint64 count = 0, idSum = 0;
    };
    QHash<qint64, QHash<int, Sums>> sums;
    qint64 lastRow = 0;
    // Counts months from the first one and divides by the group length in whole numbers. From
    // 202311 with n = 3, 202401 is 24289 - 24287 = 2, and 2 / 3 gives group 0; 202402 gives 3 / 3,
    // group 1. The result must match the positions in groups.
    const QString monthIndex = S("(CAST(WYZJ.ZJ_CNY AS INTEGER) / 100 * 12 + CAST(WYZJ.ZJ_CNY AS INTEGER) % 100 - ?) / ?");
    // The two numbers for the month index come first because its marks stand in the SELECT list,
    // ahead of those in the WHERE.
    QVariantList binds{first / 100 * 12 + first % 100, n, d.idListParam(r.ids), r.first, r.last};
    binds << textBinds(r.items);
    QSqlQuery q = db.exec(S("SELECT WYZJ.") + payer + S(", ") + monthIndex +
                              S(", SUM(WYZJ.ZJ_JE), COUNT(*), SUM(WYZJ.ZJ_ID), MAX(WYZJ.ZJ_ID) FROM WYZJ WHERE ") + d.inIdList(S("WYZJ.") + payer) +
                              S(" AND WYZJ.ZJ_CNY >= ? AND WYZJ.ZJ_CNY <= ? AND ") + open + S(" GROUP BY 1, 2"),
                          binds);
    while (q.next()) {
        Sums& m = sums[q.value(0).toLongLong()][q.value(1).toInt()];
        m.amount = Decimal::fromVariant(q.value(2));
        m.count = q.value(3).toLongLong();
        m.idSum = q.value(4).toLongLong();
        // The highest receivable read so far. The link below stops at it, so rows added after the
        // sums were read stay off these bills.
        lastRow = qMax(lastRow, q.value(5).toLongLong());
    }
    q.finish();
    if (sums.isEmpty()) {
        tx.commit();
        return 0;
    }
    const QHash<qint64, BillHousehold> households = billHouseholds(db, r);

    // The bills: by group of months, then payer in the request's order; a sum of 0 makes none.
    struct Bill {
        qint64 payer = 0;
        int month = 0;
        Sums sums;
    };
    QList<Bill> bills;
    QList<QVariantList> rows;
    // Stored in LXTJ and compared there as a whole by billsToPrint, so the order counts: a bill
    // made for "01,02" is not found by "02,01".
    const QString plainItems = r.items.join(QLatin1Char(','));
    const QVariant noTenant{QMetaType(QMetaType::LongLong)}, noLastMonth{QMetaType(QMetaType::QString)};
    for (int i = 0; i < groups.size(); ++i) {
        const auto& g = groups.at(i);
        for (qint64 payerId : r.ids) {
            const auto h = households.constFind(payerId);
            const auto byGroup = sums.constFind(payerId);
            // Payers without a current household or without open rows are passed over.
            if (h == households.constEnd() || byGroup == sums.constEnd()) continue;
            const Sums sum = byGroup->value(i);
            // A group without rows gives the default sum with count 0. Rows of 50 and -50 add up
            // to 0, make no bill and stay open.
            if (!sum.count || sum.amount.isZero()) continue;
            bills << Bill{payerId, g.first, sum};
            // The values follow the column list of insertRows below. The last month is null for
            // single months; a merged bill fills it even when its group is only one month long.
            rows << QVariantList{h->household, r.tenants ? QVariant(payerId) : noTenant, h->address, h->unit, h->cybh, h->name,
                                 naturebilling_detail::monthText(g.first),
                                 r.merge > 0 ? QVariant(naturebilling_detail::monthText(g.second)) : noLastMonth,
                                 QVariant::fromValue(sum.amount), AmountInCapitals(sum.amount), plainItems, h->nature};
        }
    }
    if (bills.isEmpty()) {
        tx.commit();
        return 0;
    }

    // Written as one block; the bill runs take turns, so the bills after the last one
    // before are this run's.
    const qint64 lastBill = db.scalar(S("SELECT COALESCE(MAX(HB_ID), 0) FROM HBDD")).toLongLong();
    db.insertRows(S("HBDD"),
                  {S("ZH_ID"), S("ZL_ID"), S("DZ"), S("S_sh"), S("S_CYBH"), S("ZH_Name"), S("ZJ_CNY"), S("ZJ_CNY1"), S("JinE"), S("DaXie"),
                   S("LXTJ"), S("FWXZ_DH")},
                  rows);
    // Payer and first month identify a bill within the run, as groups start in different months.
    QHash<QPair<qint64, int>, qint64> billIds;
    QSqlQuery made = db.exec(S("SELECT HB_ID, ") + payer + S(", ZJ_CNY FROM HBDD WHERE HB_ID > ?"), {lastBill});
    while (made.next())
        billIds.insert(qMakePair(made.value(1).toLongLong(), naturebilling_detail::monthNumber(made.value(2))), made.value(0).toLongLong());
    made.finish();
    // Each bill needs its own id for the check below. A mismatch throws before any receivable is
    // linked and leaves the transaction uncommitted.
    if (billIds.size() != bills.size()) throw DbError(S("生成的通知单与应收帐对不上,请重新打印"));

    // Each bill marks the rows of its payer and months that were read above and are
    // still open and on no bill. The payers of the new bills and the run's months
    // are named again on the receivables' side: they bound the rows looked at through
    // the payer's index to those of this run, where the join alone lets SQLite walk
    // every owner's rows of every year. (The payers come from the new bills rather than
    // as a bound list, which PostgreSQL would take up again for every bill.)
    QVariantList markBinds{lastBill, lastRow, lastBill, r.first, r.last};
    markBinds << textBinds(r.items);
    // The marks read in the order of markBinds: last bill, last row, last bill again, first and
    // last month, then the items. Where ZJ_CNY1 is null the COALESCE narrows the bill to its
    // single month.
    receivables::linkBillableToOwnerBills(
        db,
        S("h.HB_ID > ? AND h.") + payer + S(" = WYZJ.") + payer + (r.tenants ? QString() : S(" AND h.ZL_ID IS NULL")) +
            S(" AND WYZJ.ZJ_CNY >= h.ZJ_CNY AND WYZJ.ZJ_CNY <= COALESCE(h.ZJ_CNY1, h.ZJ_CNY) AND WYZJ.ZJ_ID <= ? AND ") + S("WYZJ.") +
            payer + S(" IN (SELECT b.") + payer + S(" FROM HBDD b WHERE b.HB_ID > ?) AND WYZJ.ZJ_CNY >= ? AND WYZJ.ZJ_CNY <= ? AND ") +
            taken,
        markBinds);

    // A bill whose rows changed meanwhile (another user collected or billed one) does
    // not carry its sum: it is taken back, its rows left for the next run.
    QHash<qint64, QPair<qint64, qint64>> marked;
    // Count and sum of ids serve as a fingerprint of the linked rows. If rows 11 and 12 were
    // summed (2, 23) and 12 was collected meanwhile, only (1, 11) is linked and the bill counts as
    // changed.
    QSqlQuery check = db.exec(S("SELECT HBDJHM, COUNT(*), SUM(ZJ_ID) FROM WYZJ WHERE HBDJHM > ? GROUP BY HBDJHM"), {lastBill});
    while (check.next()) marked.insert(check.value(0).toLongLong(), qMakePair(check.value(1).toLongLong(), check.value(2).toLongLong()));
    check.finish();
    QList<qint64> changed;
    for (const Bill& b : bills) {
        const qint64 id = billIds.value(qMakePair(b.payer, b.month));
        // A bill that got no rows at all is missing from marked and reads as (0, 0). That differs
        // too, since each bill was made from at least one row.
        if (marked.value(id) != qMakePair(b.sums.count, b.sums.idSum)) changed << id;
    }
    if (!changed.isEmpty()) {
        receivables::unlinkFromOwnerBills(db, changed);
        db.execute(S("DELETE FROM HBDD WHERE ") + d.inIdList(S("HB_ID")), {d.idListParam(changed)});
    }
    tx.commit();
    // Bills taken back are not counted, and progress hears the number only after the commit.
    const int count = int(bills.size() - changed.size());
    if (progress) progress(count);
    return count;
}

QString PrintFields::value(const QString& name) const
{
    // The first field of that name wins; an unknown name gives an empty text.
    for (const auto& f : fields)
        if (f.first == name) return f.second;
    return {};
}

PrintFields officePrintFields(Db& db, const QString& office, const QDate& today)
{
    PrintFields p;
    QSqlQuery q = db.exec(S("SELECT 物业公司名, GYD_Name, 办公地址, 联系电话1, 联系电话2, 银行账号, 开户银行 FROM 设置管理处 WHERE GYD_DH = ?"), {office});
    // Without a row for the office the same eight fields are still returned, with the office's
    // values empty, so a drawing that looks them up by name finds each of them.
    const bool found = q.next();
    auto v = [&](int i) { return found ? q.value(i).toString() : QString(); };
    p.fields = {{S("GLC"), v(0) + v(1)},
                {S("GLCDZ"), v(2)},
                {S("YWDH"), v(3)},
                {S("BXDH"), v(4)},
                {S("JKRQ"), QString()},
                {S("DYRQ"), S("打印日期:") + userDateText(today)},
                {S("YHZH"), v(5)},
                {S("KHYH"), v(6)}};
    return p;
}

QList<BillPrintRow> billsToPrint(Db& db, const BillRequest& r, const QStringList& natures)
{
    QList<BillPrintRow> out;
    // Empty lists end here, before an IN () without marks could be built.
    if (!monthsInOrder(r.first, r.last) || r.ids.isEmpty() || natures.isEmpty()) return out;
    const Dialect& d = db.dialect();
    // The joins are inner ones: a bill is left out when its household is no longer current or its
    // nature is not in FWXZK. The building address is read afresh from 楼表, while room, name and
    // amount are those stored on the bill.
    QString sql = S("SELECT ") + buildingAddressSql(S("b")) +
                  S(", h.S_sh, h.HB_ID, h.ZJ_CNY, h.ZJ_CNY1, h.JinE, h.DaXie, h.ZH_Name, h.S_CYBH, h.FWXZ_DH, x.FWXZ_xz "
                    "FROM HBDD h JOIN 业主表 o ON o.ZH_ID = h.ZH_ID JOIN 室表 s ON s.S_ID = o.S_ID "
                    "JOIN FWXZK x ON x.FWXZ_DH = h.FWXZ_DH JOIN 楼表 b ON b.L_ID = s.L_ID "
                    "WHERE o.说明 = '新进户' AND h.ZJ_CNY >= ? AND h.ZJ_CNY <= ? AND ");
    // The test for no tenant belongs to the owners' branch alone, as + binds tighter than the
    // conditional operator. It keeps tenants' bills of the same household out of the owners'
    // print.
    sql += r.tenants ? d.inIdList(S("h.ZL_ID")) : d.inIdList(S("h.ZH_ID")) + S(" AND h.ZL_ID IS NULL");
    sql += S(" AND h.FWXZ_DH IN (") + bindMarks(natures.size()) +
           S(") AND h.LXTJ = ? ORDER BY LENGTH(b.地址1), b.地址1, LENGTH(b.地址2), b.地址2, LENGTH(b.地址3), b.地址3, "
             "LENGTH(b.地址4), b.地址4, LENGTH(h.S_sh), h.S_sh, h.ZJ_CNY, h.HB_ID");
    QVariantList binds{r.first, r.last, d.idListParam(r.ids)};
    binds << textBinds(natures) << r.items.join(QLatin1Char(','));
    QSqlQuery q = db.exec(sql, binds);
    while (q.next()) {
        BillPrintRow p;
        p.address = q.value(0).toString() + q.value(1).toString() + S("室");
        p.id = q.value(2).toLongLong();
        p.month = q.value(3).toString();
        p.lastMonth = q.value(4).toString();
        p.amount = Decimal::fromVariant(q.value(5));
        p.words = q.value(6).toString();
        p.name = q.value(7).toString();
        p.cybh = q.value(8).toString();
        p.nature = q.value(9).toString();
        p.natureName = q.value(10).toString();
        out << p;
    }
    return out;
}

// ---- the deletion panel ----

QList<HouseholdBill> householdBills(Db& db, qint64 household)
{
    // Starts from the receivables joined to a bill, so a bill with none linked is not listed.
    // DISTINCT folds a bill's rows into one, but a bill whose receivables carry different receipt
    // numbers appears once for each.
    QList<HouseholdBill> out;
    QSqlQuery q = db.exec(S("SELECT DISTINCT h.HB_ID, h.ZJ_CNY, h.ZJ_CNY1, w.发票号码, w.票据入库单编号 FROM HBDD h "
                            "JOIN WYZJ w ON w.HBDJHM = h.HB_ID WHERE h.ZH_ID = ? AND h.ZJ_CNY IS NOT NULL ORDER BY h.ZJ_CNY, h.HB_ID"),
                          {household});
    while (q.next()) {
        HouseholdBill b;
        b.id = q.value(0).toLongLong();
        b.months = q.value(1).toString();
        // A merged bill reads "202401-202403", a single month just "202401".
        if (!q.value(2).isNull()) b.months += u'-' + q.value(2).toString();
        b.receiptNo = q.value(3).toString();
        b.book = q.value(4).toString();
        out << b;
    }
    return out;
}

QList<BillReceivable> billReceivables(Db& db, qint64 bill)
{
    QList<BillReceivable> out;
    QSqlQuery q = db.exec(S("SELECT ZJ_CNY, ZJ_LX, ZJ_JE FROM WYZJ WHERE HBDJHM = ? ORDER BY ZJ_CNY, ZJ_LX"), {bill});
    while (q.next()) out << BillReceivable{q.value(0).toString(), q.value(1).toString().trimmed(), Decimal::fromVariant(q.value(2))};
    return out;
}

bool batchRangeClosed(Db& db, const QString& office, const QString& first)
{
    // Asks about the first month alone, as deleteBillsInRange does again within its transaction.
    return naturebilling_detail::closedFor(db, office, first);
}

// A bill belongs to the range by its first month. One merged over 202401 to 202403 goes with a
// range of 202401 alone, but stays when the range starts at 202402. Returns the number of bills
// removed; finding none is no error.
int deleteBillsInRange(Db& db, const BatchDeletion& del)
{
    if (del.office.isEmpty()) throw DbError::refusal(S("请选择管理处(小区)"));
    if (!monthsInOrder(del.first, del.last)) throw DbError::refusal(S("年月非法"));
    if (del.scope == BatchScope::Building && !del.key) throw DbError::refusal(S("请选择门牌号"));
    if (del.scope == BatchScope::Household && !del.key) throw DbError::refusal(S("请确定住户"));
    Transaction tx(db);
    // Refuses a closed month whether or not the receivables are to go, unlike deleteBill.
    if (naturebilling_detail::closedFor(db, del.office, del.first)) throw DbError::refusal(S("该月份范围已封帐,不能删除!"));
    QString sql = S("SELECT h.HB_ID FROM HBDD h ");
    // The two months come first in each scope's SQL, and the office or key is added after them.
    QVariantList binds{del.first, del.last};
    switch (del.scope) {
    case BatchScope::Office:
        sql += S("JOIN 业主表 o ON o.ZH_ID = h.ZH_ID JOIN 室表 s ON s.S_ID = o.S_ID JOIN 楼表 b ON b.L_ID = s.L_ID "
                 "WHERE h.ZJ_CNY >= ? AND h.ZJ_CNY <= ? AND b.管理处 = ?");
        binds << del.office;
        break;
    case BatchScope::Building:
        sql += S("JOIN 业主表 o ON o.ZH_ID = h.ZH_ID JOIN 室表 s ON s.S_ID = o.S_ID WHERE h.ZJ_CNY >= ? AND h.ZJ_CNY <= ? AND s.L_ID = ?");
        binds << del.key;
        break;
    case BatchScope::Household:
        sql += S("WHERE h.ZJ_CNY >= ? AND h.ZJ_CNY <= ? AND h.ZH_ID = ?");
        binds << del.key;
        break;
    }
    QList<qint64> bills;
    QSqlQuery q = db.exec(sql, binds);
    while (q.next()) bills << q.value(0).toLongLong();
    naturebilling_detail::removeBills(db, bills, del.withReceivables);
    tx.commit();
    return int(bills.size());
}

// The closing is checked only when the receivables are to go as well; releasing them and removing
// the bill alone is allowed in a closed month.
void deleteBill(Db& db, const QString& office, qint64 bill, bool withReceivables)
{
    Transaction tx(db);
    const QVariant first = db.scalar(S("SELECT ZJ_CNY FROM HBDD WHERE HB_ID = ?"), {bill});
    // A bill that is no longer there ends the call quietly, with nothing changed.
    if (!first.isValid()) return;
    if (withReceivables && naturebilling_detail::closedFor(db, office, first.toString().trimmed()))
        throw DbError::refusal(S("该月已封帐,不能删除单据!"));
    naturebilling_detail::removeBills(db, {bill}, withReceivables);
    tx.commit();
}

} // namespace ownerbilling
