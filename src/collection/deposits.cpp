/*
 * Reads what the deposit screen lists: the tree of buildings and contracts, a contract's header
 * and predecessors, its deposits and other receivables, and the receipt books and sheets. The
 * caller gets the contracts from predecessors() first and hands them to openDeposits() or
 * depositStatus(), which search them all in one query. Which receivables count as owed, open or
 * standing is decided by the conditions from `receivables`, put into the SQL as text. Values from
 * the caller travel as binds, whose order must follow the question marks.
 */
#include "collection/deposits.h"

#include <QHash>
#include <QSqlQuery>

#include "collection/payers.h"
#include "common/db.h"
#include "receipts/sheetstate.h"
#include "common/text.h"
#include "receivables/receivablestate.h"

namespace collection::deposits {

namespace {

// "合同编号 IN (?, …)" of the contract and its predecessors, with their binds.
QString contractsIn(const QString& column, const QString& contractNo, const QStringList& predecessors, QVariantList& binds)
{
    // The contract itself is always bound, so the IN list is never empty; two predecessors give
    // three marks. The values are appended, so `binds` may already hold only those of marks
    // standing earlier in the statement.
    binds << contractNo;
    for (const QString& p : predecessors) binds << p;
    return QStringLiteral("%1 IN (%2)").arg(column, bindMarks(1 + predecessors.size()));
}

QString fromDeposits()
{
    // Ends inside the WHERE clause, so callers go on with AND, and they depend on the aliases w
    // and f set here.
    return S("FROM WYZJ w JOIN SetupSFXM f ON f.DH = w.ZJ_LX WHERE f.收费类别 = '押金' AND ") +
           receivables::condition(receivables::State::Owed, S("w"));
}

SourceRow sourceRow(const QSqlQuery& q)
{
    // Columns are read by position. Both queries that use this function must select item, month,
    // amount, account, date range, remark, item code and id in exactly this order.
    SourceRow r;
    r.item = nullableText(q.value(0)).trimmed();
    // The two blanks are added after trimming, so the same fee item has the same text from either
    // query and its rows can join one receipt line. An empty name stays empty.
    if (!r.item.isEmpty()) r.item += QStringLiteral("  ");
    r.month = nullableText(q.value(1));
    r.amount = Decimal::fromVariant(q.value(2));
    r.account = nullableText(q.value(3));
    r.dateRange = nullableText(q.value(4));
    r.remark = nullableText(q.value(5));
    r.itemCode = nullableText(q.value(6));
    r.id = q.value(7).toLongLong();
    return r;
}

} // namespace

QString ContractNode::text() const
{
    return contractNo + QLatin1Char(' ') + party + (overdue ? S(" [已超期]") : QString());
}

QList<BuildingNode> contractTree(Db& db, const QString& office, const QList<qint64>& range, const QDate& today)
{
    QList<BuildingNode> out;
    // Without ids the query would contain "IN ()", which is not valid SQL in common databases.
    if (range.isEmpty()) return out;
    QVariantList binds{office};
    for (qint64 id : range) binds << id;
    // Ordering by length before text puts numbers kept as text in counting order: "2" comes before
    // "10", which plain text order would reverse.
    QSqlQuery b = db.exec(QStringLiteral("SELECT b.L_ID, %1 FROM 楼表 b WHERE b.管理处 = ? AND b.L_ID IN (%2) "
                                         "ORDER BY LENGTH(b.楼编号), b.楼编号, b.路, LENGTH(b.弄), b.弄, LENGTH(b.支弄), b.支弄, "
                                         "LENGTH(b.号), b.号, b.L_ID")
                              .arg(collection::buildingAddressSql(), bindMarks(range.size())),
                          binds);
    // Maps a building id to its index in `out`. An index stays valid while the list grows, where a
    // pointer to an element might not.
    QHash<qint64, int> at;
    while (b.next()) {
        at.insert(b.value(0).toLongLong(), int(out.size()));
        out << BuildingNode{b.value(0).toLongLong(), b.value(1).toString(), {}, {}};
    }
    if (out.isEmpty()) return out;
    QVariantList ids;
    for (const BuildingNode& n : out) ids << n.id;
    const QString todayKey = dateKeyOf(today);
    // A contract with several rooms in one building would come back once per room, and DISTINCT
    // folds these into one row. A contract with rooms in two buildings appears under both.
    QSqlQuery c =
        db.exec(QStringLiteral("SELECT DISTINCT r.L_ID, h.合同编号, h.对方单位, h.座落, %1, %2, t.合同类型 FROM 合同信息 h "
                               "JOIN 合同单元信息 u ON u.合同ID = h.ID JOIN 室表 r ON r.S_ID = u.单元ID "
                               "LEFT JOIN 合同类型 t ON t.合同类型编号 = h.合同类型 WHERE r.L_ID IN (%3) ORDER BY r.L_ID, h.合同编号")
                    .arg(db.dialect().dateKey(QStringLiteral("h.终止日期")), db.dialect().dateKey(QStringLiteral("h.合同中止日期")),
                         bindMarks(ids.size())),
                ids);
    while (c.next()) {
        // The lookup cannot miss, because the query is limited to the ids that were put into `at`.
        BuildingNode& n = out[at.value(c.value(0).toLongLong())];
        ContractNode k{c.value(1).toString(), nullableText(c.value(2)), nullableText(c.value(3)), false};
        const QString endKey = nullableText(c.value(4));
        // Any termination date counts, even one in the future; it is not compared with today.
        const bool terminated = !nullableText(c.value(5)).isEmpty();
        if (!terminated) {
            // The end day itself already counts as overdue: a contract ending today is marked, one
            // ending tomorrow is not. Without an end date it is never overdue. The keys are
            // compared as text, so both sides need the same form.
            k.overdue = !endKey.isEmpty() && endKey <= todayKey;
            // Terminated contracts are kept only if their type is "租赁合同"; those of other types
            // appear in neither list. Ended ones are never marked overdue.
            n.inForce << k;
        } else if (nullableText(c.value(6)) == S("租赁合同")) {
            n.ended << k;
        }
    }
    return out;
}

std::optional<ContractHeader> contractHeader(Db& db, const QString& contractNo)
{
    QSqlQuery q =
        db.exec(S("SELECT 合同编号, 对方单位, 座落, 面积, 合同金额, 起租日期, 终止日期 FROM 合同信息 WHERE 合同编号 = ?"), {contractNo});
    if (!q.next()) return std::nullopt;
    ContractHeader h;
    h.contractNo = q.value(0).toString();
    h.party = nullableText(q.value(1));
    h.location = nullableText(q.value(2));
    // A missing area or amount gives an empty text, so it can be told from a stored zero.
    h.area = q.value(3).isNull() ? QString() : Decimal::fromVariant(q.value(3)).toPlainString();
    h.amount = q.value(4).isNull() ? QString() : Decimal::fromVariant(q.value(4)).toPlainString();
    h.start = toDate(q.value(5));
    h.end = toDate(q.value(6));
    return h;
}

QStringList predecessors(Db& db, const QString& contractNo)
{
    // Runs one query per step of the chain. A missing contract and one that renews nothing both
    // end the walk, and trimming makes a number of blanks only count as none.
    return renewalChain(contractNo, [&db](const QString& no) -> std::optional<QString> {
        QSqlQuery q = db.exec(S("SELECT 续签原合同编号 FROM 合同信息 WHERE 合同编号 = ?"), {no});
        if (!q.next()) return std::nullopt;
        return nullableText(q.value(0)).trimmed();
    });
}

QList<SourceRow> openDeposits(Db& db, const QString& contractNo, const QStringList& predecessors)
{
    QVariantList binds;
    // Filled before the query is run, since this call also puts the contract numbers into `binds`,
    // the only values this statement binds.
    const QString in = contractsIn(S("w.合同编号"), contractNo, predecessors, binds);
    QSqlQuery q = db.exec(S("SELECT f.XM, w.ZJ_CNY, w.ZJ_JE, f.对应科目, w.日期范围, w.备注, w.ZJ_LX, w.ZJ_ID ") + fromDeposits() +
                              S(" AND ") + in + S(" ORDER BY w.ZJ_CNY, f.XM, w.ZJ_ID"),
                          binds);
    QList<SourceRow> out;
    while (q.next()) out << sourceRow(q);
    return out;
}

QList<SourceRow> convertibleReceivables(Db& db, const QString& contractNo)
{
    // COALESCE keeps fee items without a category: NULL <> '押金' is not true in SQL, so their
    // receivables would otherwise drop out. Unlike the deposits, only the contract itself is
    // searched, not those it renews.
    QSqlQuery q = db.exec(S("SELECT f.XM, w.ZJ_CNY, w.ZJ_JE, f.对应科目, w.日期范围, w.备注, w.ZJ_LX, w.ZJ_ID FROM WYZJ w "
                            "JOIN SetupSFXM f ON f.DH = w.ZJ_LX WHERE COALESCE(f.收费类别, '') <> '押金' AND w.合同编号 = ? "
                            "AND ") +
                              receivables::condition(receivables::State::Open, S("w")) + S(" ORDER BY w.ZJ_CNY, w.ZJ_ID"),
                          {contractNo});
    QList<SourceRow> out;
    while (q.next()) out << sourceRow(q);
    return out;
}

QList<StatusRow> depositStatus(Db& db, const QString& contractNo, const QStringList& predecessors, bool collectedOnly, bool byMonth)
{
    QVariantList binds;
    const QString in = contractsIn(S("w.合同编号"), contractNo, predecessors, binds);
    // The sheet is joined on number and book together, so an equal number in another book does not
    // match. The LEFT JOIN keeps deposits that have no sheet.
    QString sql = S("SELECT w.ZJ_ID, w.ZJ_SKRQ, w.ZJ_TKRQ, f.XM, f.对应科目, w.ZJ_CNY, w.ZJ_JE, w.收款方式, w.收款人, w.发票号码, "
                    "w.票据入库单编号, p.内换日期, p.内换票据编号, w.备注 FROM WYZJ w JOIN SetupSFXM f ON f.DH = w.ZJ_LX "
                    "LEFT JOIN 票据 p ON p.票据编号 = w.发票号码 AND p.入库单编号 = w.票据入库单编号 "
                    "WHERE f.收费类别 = '押金' AND ") +
                  receivables::condition(receivables::State::Standing, S("w")) + S(" AND ") + in;
    // Adds no question mark, so the binds collected above fit with or without it.
    if (collectedOnly) sql += S(" AND ") + receivables::has(receivables::Mark::Collected, S("w"));
    sql += byMonth ? S(" ORDER BY w.ZJ_CNY, f.XM, w.ZJ_ID") : S(" ORDER BY f.XM, w.ZJ_CNY, w.ZJ_ID");
    QSqlQuery q = db.exec(sql, binds);
    QList<StatusRow> out;
    while (q.next()) {
        StatusRow r;
        r.id = q.value(0).toLongLong();
        // The two flags are derived from the dates through has(), so the meaning of collected and
        // refunded stays with the receivables rules.
        receivables::RowState state;
        state.collected = toDate(q.value(1));
        state.refunded = toDate(q.value(2));
        r.collectedOn = state.collected;
        r.collected = has(state, receivables::Mark::Collected);
        r.refunded = has(state, receivables::Mark::Refunded);
        r.item = nullableText(q.value(3));
        r.account = nullableText(q.value(4));
        r.month = nullableText(q.value(5));
        r.amount = Decimal::fromVariant(q.value(6));
        r.method = nullableText(q.value(7));
        r.collector = nullableText(q.value(8));
        r.receiptNo = nullableText(q.value(9));
        r.book = nullableText(q.value(10));
        const QDate exchanged = toDate(q.value(11));
        const QString invoice = nullableText(q.value(12));
        // The exchange text needs both a valid date and a sheet number; with either missing it
        // stays empty.
        if (exchanged.isValid() && !q.value(12).isNull())
            r.exchange = S("换票日期：") + exchanged.toString(QStringLiteral("yyyy/MM/dd")) + S(" 发票号码：") + invoice;
        r.remark = nullableText(q.value(13));
        out << r;
    }
    return out;
}

QList<BookEntry> receiptBooks(Db& db, const QString& department, std::optional<ReceiptKind> kind)
{
    QString sql = S("SELECT l.入库单编号, t.票据类型 FROM 票据领用记录 r JOIN 票据领用清单 l ON l.领用记录编号 = r.票据领用记录编号 "
                    "JOIN 票据入库单 k ON k.入库单编号 = l.入库单编号 JOIN 票据类型 t ON t.票据类型代号 = k.票据类型编号 "
                    "WHERE l.核销日期 IS NULL AND l.归还日期 IS NULL AND t.定额 = 0 AND r.领用部门代号 = ? "
                    "AND t.摘要 = 1 AND t.项目 = 1 AND t.单价 = 1 AND t.数量 = 1");
    QVariantList extra;
    if (kind == ReceiptKind::TaxInvoice) {
        sql += S(" AND k.税控 = 1");
    } else {
        // A book whose 税控 is NULL counts as not tax-controlled. Without a kind, books of every
        // category pass as long as they are not tax-controlled.
        sql += S(" AND COALESCE(k.税控, 0) = 0");
        if (kind) {
            sql += S(" AND t.类别 = ?");
            // Invoice needs its own word because its text on the screen is "非税控发票". Otherwise the
            // text is looked up by the enum's number, so receiptKindTexts() must keep the order of
            // ReceiptKind.
            extra << (*kind == ReceiptKind::Invoice ? S("发票") : receiptKindTexts().value(int(*kind)));
        }
    }
    sql += S(" ORDER BY l.入库单编号");
    QStringList departments{department};
    QSqlQuery shared = db.exec(S("SELECT 领用部门编号 FROM 票据共用设置 WHERE 共用部门编号 = ?"), {department});
    while (shared.next()) departments << nullableText(shared.value(0)).trimmed();
    QList<BookEntry> out;
    for (const QString& d : departments) {
        // The department is bound first because its mark stands before the one for 类别; a plain
        // receipt binds the department and then "收据". The department's own books come first,
        // followed by those of the departments sharing with it, each sorted by number.
        QSqlQuery q = db.exec(sql, QVariantList{d} + extra);
        while (q.next()) out << BookEntry{q.value(0).toString(), nullableText(q.value(1))};
    }
    return out;
}

QList<FreeSheet> freeSheets(Db& db, const QString& book)
{
    // Length before text again gives counting order, so sheet "99" comes before "100".
    QSqlQuery q = db.exec(S("SELECT 票据编号, ID FROM 票据 WHERE ") + receipts::condition(receipts::SheetState::Blank) +
                              S(" AND 入库单编号 = ? ORDER BY LENGTH(票据编号), 票据编号"),
                          {book});
    QList<FreeSheet> out;
    while (q.next()) out << FreeSheet{q.value(0).toString(), q.value(1).toLongLong()};
    return out;
}

} // namespace collection::deposits
