/*
 * Turns the bulk screen's choices into SQL and the results into plain value lists; no state is
 * kept between calls. The main query is built in two halves: a subquery that finds the payers of
 * one office, and an outer select that joins their open receivables to it. Optional conditions
 * append their SQL text and their bound value together, so the order of appending is also the
 * order of the placeholders. The receipt side runs as a chain: a chosen type's code word selects
 * the books, and the books in their order decide where a typed sheet number is found.
 */
#include "collection/bulkdata.h"

#include <QSet>
#include <QSqlQuery>

#include "common/db.h"
#include "receivables/receivablestate.h"
#include "common/settings.h"
#include "common/text.h"

namespace collection {

namespace {

// A building's address: its parts in order, a missing part empty.
const char* kBuildingAddress = "COALESCE(l.地址1, '') || COALESCE(l.字1, '') || COALESCE(l.地址2, '') || COALESCE(l.字2, '') || "
                               "COALESCE(l.地址3, '') || COALESCE(l.字3, '') || COALESCE(l.地址4, '') || COALESCE(l.字4, '')";

// Pairs with the ESCAPE '\' of the LIKE clauses, so a typed % or _ is matched as itself. An empty
// text gives %%, which matches every name; the COALESCE around the column lets a NULL name match
// too.
QString containing(const QString& typed)
{
    return S("%") + likeEscape(typed) + S("%");
}

} // namespace

QList<CodeName> bulkOffices(Db& db, const QString& deptNo, bool everyOffice)
{
    const QStringList commercial = AppSettings::commercialOffices();
    // With no office configured the list would become IN (), which PostgreSQL rejects as a syntax
    // error.
    if (commercial.isEmpty()) return {};
    // One placeholder per office: three configured offices give IN (?,?,?) and three binds.
    QStringList marks;
    QVariantList binds;
    for (const QString& c : commercial) {
        marks << S("?");
        binds << c;
    }
    QString sql = S("SELECT GYD_DH, GYD_Name FROM 设置管理处 WHERE GYD_DH IN (") + marks.join(QLatin1Char(',')) + S(")");
    // The department's placeholder stands after the IN list, so its value is bound last. With
    // everyOffice set, deptNo plays no part.
    if (!everyOffice) {
        sql += S(" AND 对应部门代号 = ?");
        binds << deptNo;
    }
    QSqlQuery q = db.exec(sql + S(" ORDER BY GYD_DH"), binds);
    QList<CodeName> out;
    while (q.next()) out << CodeName{nullableText(q.value(0)), nullableText(q.value(1))};
    return out;
}

QList<CodeName> houseNatures(Db& db)
{
    QSqlQuery q = db.exec(S("SELECT FWXZ_DH, FWXZ_XZ FROM FWXZK ORDER BY FWXZ_DH"));
    QList<CodeName> out;
    while (q.next()) out << CodeName{nullableText(q.value(0)), nullableText(q.value(1))};
    return out;
}

QList<BulkListRow> bulkReceivables(Db& db, const BulkListQuery& c)
{
    // The binds must follow the placeholders through the finished text: office, then the name
    // inside the payer subquery, then fee item, nature and last month. A new condition has to add
    // its value at the matching point.
    QVariantList binds{c.office};
    QString payers;
    if (c.tenants) {
        // A contract at several addresses of the office is one payer: its first address.
        payers = S("SELECT ct.合同编号 AS k, MIN(") + S(kBuildingAddress) +
                 S(") AS addr, MIN(ct.对方单位) AS pname, MIN(ct.座落) AS zl FROM 合同信息 ct "
                   "JOIN 合同单元信息 u ON u.合同ID = ct.ID JOIN 室表 r ON r.S_ID = u.单元ID JOIN 楼表 l ON l.L_ID = r.L_ID "
                   "JOIN 合同类型 t ON t.合同类型编号 = ct.合同类型 "
                   "WHERE l.管理处 = ? AND t.合同类型 = '租赁合同' AND ct.合同中止日期 IS NULL AND ct.流转结束日期 IS NOT NULL "
                   "AND ct.流转通过 = 1");
        if (c.name) {
            payers += S(" AND COALESCE(ct.对方单位, '') LIKE ? ESCAPE '\\'");
            binds << containing(*c.name);
        }
        // Grouping leaves one row per contract number. Without it a contract with units in two
        // buildings would list every receivable twice. The other selected columns are wrapped in
        // MIN because PostgreSQL refuses ungrouped plain columns.
        payers += S(" GROUP BY ct.合同编号");
    } else {
        // Both branches must yield the same four columns k, addr, pname and zl, as the outer
        // select names them. For households zl is empty and the room is already part of addr.
        payers = S("SELECT h.ZH_ID AS k, ") + S(kBuildingAddress) +
                 S(" || COALESCE(r.室, '') || COALESCE(r.字, '') AS addr, h.姓名 AS pname, '' AS zl FROM 业主表 h "
                   "JOIN 室表 r ON r.S_ID = h.S_ID JOIN 楼表 l ON l.L_ID = r.L_ID WHERE l.管理处 = ?");
        if (c.name) {
            // The name is searched in 业主信息 while the list shows 姓名 of 业主表, so a listed name need
            // not contain the typed text. IN is used instead of a join so that several matching
            // records do not repeat a household.
            payers += S(" AND h.业主编号 IN (SELECT o.业主编号 FROM 业主信息 o WHERE COALESCE(o.业主姓名, '') LIKE ? ESCAPE '\\')");
            binds << containing(*c.name);
        }
    }
    // Every row is of the one fee item: its name and account are read once, not joined
    // to each row.
    QString itemName, account;
    {
        // An unknown fee item leaves both texts empty; the receivables are still listed.
        QSqlQuery item = db.exec(S("SELECT XM, 对应科目 FROM SetupSFXM WHERE DH = ?"), {c.itemCode});
        if (item.next()) {
            itemName = nullableText(item.value(0));
            account = nullableText(item.value(1));
        }
    }
    // The open-state condition goes in as plain text for the alias w. Nothing is bound for it
    // here, so it must not contain a placeholder.
    QString sql =
        S("SELECT w.ZJ_ID, p.addr, p.pname, w.ZJ_CNY, w.ZJ_JE, w.合同编号, w.ZH_ID, w.FWXZ_DH, w.客户编号, p.zl FROM WYZJ w JOIN (") +
        payers + S(") p ON p.k = ") + (c.tenants ? S("w.合同编号") : S("w.ZH_ID AND w.ZH_ID IS NOT NULL")) + S(" WHERE ") +
        receivables::condition(receivables::State::Open, S("w")) + S(" AND w.ZJ_LX = ?");
    binds << c.itemCode;
    if (c.nature) {
        sql += S(" AND w.FWXZ_DH = ?");
        binds << *c.nature;
    }
    // Months of the form YYYYMM sort as dates: with a last month of 202401, 202312 stays and
    // 202402 goes. A receivable without a month drops out once this condition is set, since NULL
    // compares as unknown.
    if (c.lastMonth) {
        sql += S(" AND w.ZJ_CNY <= ?");
        binds << *c.lastMonth;
    }
    // ZJ_ID comes last to break ties, so receivables of the same address and month keep a fixed
    // order between two loads.
    sql += c.tenants ? S(" ORDER BY p.addr, p.zl, w.ZJ_CNY, w.ZJ_ID") : S(" ORDER BY p.addr, w.ZJ_CNY, w.ZJ_ID");
    QSqlQuery q = db.exec(sql, binds);
    QList<BulkListRow> out;
    // PostgreSQL hands the whole result over and knows its size; SQLite does not.
    if (const int size = q.size(); size > 0) out.reserve(size);
    while (q.next()) {
        BulkListRow row;
        row.r.id = q.value(0).toLongLong();
        // A tenant's address is the building's followed directly by the contract's 座落.
        row.address = nullableText(q.value(1)) + nullableText(q.value(9));
        row.payerName = nullableText(q.value(2));
        row.itemName = itemName;
        row.r.month = nullableText(q.value(3));
        const QVariant amount = q.value(4);
        // Keeps a NULL amount distinguishable from a real zero.
        row.hasAmount = !amount.isNull();
        row.r.amount = Decimal::fromVariant(amount);
        row.account = account;
        row.r.contractNo = nullableText(q.value(5));
        // A NULL ZH_ID reads as 0 here.
        row.r.householdId = q.value(6).toLongLong();
        row.r.nature = nullableText(q.value(7));
        row.r.itemCode = c.itemCode;
        row.r.customerNo = nullableText(q.value(8));
        row.tenant = c.tenants;
        out.append(std::move(row));
    }
    return out;
}

// The code goes before the first blank because BulkReceiptType::word() and name() split the text
// there; a code must therefore hold no blank itself. The closing entry without a receipt is added
// unconditionally, so the list is not empty even when the tables are.
QList<BulkReceiptType> bulkReceiptTypes(Db& db, const QString& deptNo)
{
    QList<BulkReceiptType> out;
    QSqlQuery t = db.exec(S("SELECT 票据类型代号, 票据类型, 无票据编号 FROM 票据类型 WHERE 定额 = 0 ORDER BY 票据类型代号"));
    // A nonzero 无票据编号 gives code 4; zero or NULL gives code 1.
    while (t.next())
        out << BulkReceiptType{nullableText(t.value(0)) + QLatin1Char(' ') + nullableText(t.value(1)), t.value(2).toInt() != 0 ? 4 : 1};
    QSqlQuery shared = db.exec(S("SELECT 编号字, 格式名称 FROM 票据自定义格式 WHERE 票据管理 = 1 ORDER BY ID"));
    while (shared.next()) out << BulkReceiptType{nullableText(shared.value(0)) + QLatin1Char(' ') + nullableText(shared.value(1)), 3};
    QSqlQuery own = db.exec(S("SELECT 编号字, 格式名称 FROM 票据自定义格式 WHERE 部门编号 = ? AND 票据管理 = 0 ORDER BY ID"), {deptNo});
    while (own.next()) out << BulkReceiptType{nullableText(own.value(0)) + QLatin1Char(' ') + nullableText(own.value(1)), 2};
    out << BulkReceiptType{S("不记录票据信息"), 0};
    return out;
}

// Runs one query per department, not one for all, so the department's own books stay ahead of the
// shared ones. That order matters to locateListedSheet, which prefers the earlier book.
QStringList bulkBooks(Db& db, const QString& deptNo, const QString& typeWord)
{
    QStringList departments{deptNo};
    QSqlQuery shared = db.exec(S("SELECT 领用部门编号 FROM 票据共用设置 WHERE 共用部门编号 = ? ORDER BY ID"), {deptNo});
    while (shared.next()) departments << nullableText(shared.value(0)).trimmed();
    QStringList out;
    for (const QString& d : departments) {
        // A book counts as in use while it is neither written off (核销日期) nor handed back (归还日期).
        QSqlQuery q = db.exec(S("SELECT b.入库单编号 FROM 票据领用记录 r JOIN 票据领用清单 l ON l.领用记录编号 = r.票据领用记录编号 "
                                "JOIN 票据入库单 b ON b.入库单编号 = l.入库单编号 WHERE l.核销日期 IS NULL AND l.归还日期 IS NULL "
                                "AND r.领用部门代号 = ? AND b.票据类型编号 = ? ORDER BY b.入库单编号"),
                              {d, typeWord});
        while (q.next()) out << nullableText(q.value(0));
    }
    return out;
}

std::optional<SheetPlace> locateListedSheet(Db& db, const QString& typedNumber, const QStringList& books)
{
    const QString number = typedNumber.trimmed();
    // An empty book list ends here as well, before it could produce an empty IN ().
    if (number.isEmpty() || books.isEmpty()) return std::nullopt;
    QVariantList binds{number};
    for (const QString& b : books) binds << b;
    QSqlQuery q = db.exec(S("SELECT DISTINCT 入库单编号 FROM 票据 WHERE 票据编号 = ? AND 入库单编号 IN (") + bindMarks(books.size()) + S(")"), binds);
    QSet<QString> holding;
    while (q.next()) holding.insert(nullableText(q.value(0)));
    // The query returns the books in no set order, so the caller's list is walked to pick the
    // winner: with books B2, B1 both holding sheet 00015, the result is B2.
    for (const QString& b : books)
        if (holding.contains(b)) return SheetPlace{b, number};
    return std::nullopt;
}

// Compares the text exactly, case included. A file that matches nothing gives -1 and does not fall
// back to the first entry, unlike a missing file.
int defaultBulkReceiptType(const QList<BulkReceiptType>& types, const std::optional<QString>& fileText)
{
    if (!fileText) return types.isEmpty() ? -1 : 0;
    // Takes the first line up to its first comma: "01 收据,x" gives "01 收据". Removing the carriage
    // return matters for a CRLF file whose first line has no comma, where it would otherwise spoil
    // the comparison.
    QString first = fileText->section(QLatin1Char('\n'), 0, 0).section(QLatin1Char(','), 0, 0);
    first.remove(QLatin1Char('\r'));
    for (int i = 0; i < types.size(); ++i)
        if (types.at(i).text == first) return i;
    return -1;
}

} // namespace collection
