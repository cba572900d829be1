/*
 * Supplies the SQL fragments and bind helpers from which the collection reports put their
 * statements together. The fragments refer to each other's fixed aliases, so a caller has to
 * combine them under those names. Helpers that take a bind list add values in the order of their
 * marks, the named ones under keys that may be repeated within a statement.
 */
#include "reports/collectionsources.h"

#include "common/db.h"
#include "receipts/sheetstate.h"
#include "property/buildings.h"
#include "receivables/receivablestate.h"

namespace reports::collected {

// The office is joined by department, so a line appears once for each office of that department
// until receiptOfOffice or a similar test narrows it.
QString officeReceiptLinesFrom()
{
    return QStringLiteral("票据开票数据 l JOIN 票据 p ON p.ID = l.票据ID JOIN 设置管理处 o ON o.对应部门代号 = p.开票部门编号");
}

QString receiptOfOffice(const QString& p, const QString& o)
{
    return QStringLiteral("(COALESCE(%1.管理处, '') = '' OR %1.管理处 = %2.GYD_DH)").arg(p, o);
}

QString receiptCounts(const QString& p)
{
    using receipts::SheetMark;
    // The arguments are numbered by their place in arg, not by their place in the text: %4 is the
    // test for a voided receipt.
    return QStringLiteral("(%1 AND %4 AND NOT %2 AND NOT %3)")
        .arg(receipts::lacks(SheetMark::Refunded, p), receipts::has(SheetMark::Replacement, p),
             receipts::exchangedFor(p, QStringLiteral("xc")), receipts::lacks(SheetMark::Voided, p));
}

QString firstUnitTable()
{
    return QStringLiteral("(SELECT 合同ID, MIN(单元ID) AS 单元ID FROM 合同单元信息 GROUP BY 合同ID)");
}

QString contractRowsFrom(const Dialect& d, const QString& rows)
{
    // Both forms pick the smallest 单元ID and have to stay in step. In both a contract without units
    // yields no row: here the subquery gives NULL, below the join finds nothing.
    if (!d.isPostgres())
        return QStringLiteral("%1 w JOIN 合同信息 h ON h.合同编号 = w.合同编号 "
                              "JOIN 室表 s ON s.S_ID = (SELECT MIN(cu.单元ID) FROM 合同单元信息 cu WHERE cu.合同ID = h.ID) "
                              "JOIN 楼表 b ON b.L_ID = s.L_ID")
            .arg(rows);
    return QStringLiteral("%1 w JOIN 合同信息 h ON h.合同编号 = w.合同编号 JOIN %2 u ON u.合同ID = h.ID "
                          "JOIN 室表 s ON s.S_ID = u.单元ID JOIN 楼表 b ON b.L_ID = s.L_ID")
        .arg(rows, firstUnitTable());
}

QString receivableRows(const QString& name, const QString& where)
{
    // The select list has to hold whatever column a report reads through this table. The trailing
    // blank lets the main SELECT follow directly.
    return QStringLiteral("WITH %1 AS MATERIALIZED (SELECT w.合同编号, w.DJ_ID, w.CW_ID, w.ZH_ID, w.ZJ_LX, w.ZJ_CNY, w.ZJ_JE, w.收入, "
                          "w.ZJ_SKRQ, w.ZJ_TKRQ, w.收款人, w.收款方式, w.票据入库单编号, w.发票号码 FROM WYZJ w WHERE %2) ")
        .arg(name, where);
}

QString contractPayerSql()
{
    // COALESCE is needed because joining text with a NULL gives NULL and would blank the whole
    // payer.
    return QStringLiteral("(%1 || COALESCE(s.室, '') || '室 ' || COALESCE(h.对方单位, ''))").arg(buildingAddressSql(QStringLiteral("b")));
}

QString withoutReceipt(const QString& w)
{
    return QStringLiteral("(%1 AND %2)")
        .arg(receivables::has(receivables::Mark::Collected, w), receivables::lacks(receivables::Mark::Receipted, w));
}

QString netOfCollection(const QString& w)
{
    // A 收入 of 1000 on a ZJ_JE of 1050 gives 1000; a 收入 of 0 or NULL gives 1050.
    return QStringLiteral("(CASE WHEN COALESCE(%1.收入, 0) <> 0 THEN %1.收入 ELSE %1.ZJ_JE END)").arg(w);
}

QString dayWindow(const QString& column)
{
    return QStringLiteral("(%1 >= ? AND %1 < ?)").arg(column);
}

QVariantList dayWindowBinds(const QDate& from, const QDate& to)
{
    // For 1 to 31 March this binds 1 March and 1 April, so a collection on the 31st at 17:00 is
    // inside.
    return {dateParam(from), dateParam(to.addDays(1))};
}

QString namedDayWindow(const QString& column)
{
    return QStringLiteral("(%1 >= :fromDay AND %1 < :pastDay)").arg(column);
}

void addDayWindowValues(QVariantMap& values, const QDate& from, const QDate& to)
{
    values.insert(QStringLiteral("fromDay"), dateParam(from));
    values.insert(QStringLiteral("pastDay"), dateParam(to.addDays(1)));
}

QStringList chosenMethods(const QStringList& entries, int chosen)
{
    // No valid choice gives an empty list, which inList turns into a test that finds nothing.
    if (chosen < 0 || chosen >= entries.size()) return {};
    if (chosen == 0) return entries.mid(1);
    return {entries.at(chosen)};
}

QString inList(const QString& column, const QStringList& values, QVariantList& binds)
{
    if (values.isEmpty()) return QStringLiteral("1 = 0");
    for (const QString& v : values) binds << v;
    return QStringLiteral("%1 IN (%2)").arg(column, bindMarks(values.size()));
}

QString inNamedList(const QString& column, const QStringList& list, const QString& name, QVariantMap& values)
{
    if (list.isEmpty()) return QStringLiteral("1 = 0");
    QStringList marks;
    marks.reserve(list.size());
    for (qsizetype k = 0; k < list.size(); ++k) {
        // One list's name must not be another's plus digits: "item" at index 10 and "item1" at
        // index 0 would both give item10.
        const QString key = name + QString::number(k);
        marks << QLatin1Char(':') + key;
        values.insert(key, list.at(k));
    }
    return QStringLiteral("%1 IN (%2)").arg(column, marks.join(QStringLiteral(", ")));
}

} // namespace reports::collected
