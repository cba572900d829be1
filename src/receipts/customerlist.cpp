/*
 * Turns lease contracts and their fee standards into the text rows of a grid. officeTree supplies
 * the buildings to tick, loadFeeRows queries the contracts of the chosen ids, buildRows formats
 * them, and totalRow and filterRows work on the formatted rows. Only the two functions that take a
 * Db touch the database. buildRows depends on the row order set by the query in loadFeeRows,
 * because it compares a row only with what it remembers from the rows above it.
 */
#include "receipts/customerlist.h"

#include <QSqlQuery>

#include "common/db.h"
#include "common/reportframe.h"
#include "common/session.h"
#include "contracts/feeperiods.h"
#include "property/buildingrange.h"
#include "property/buildings.h"
#include "reference/reference_data.h"
#include "common/text.h"

namespace receipts::customerlist {

namespace {

QString textOf(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// A database NULL stays distinct from zero, so areaText can print "0" for a missing value and
// "0.00" for a stored zero.
std::optional<Decimal> decimalOf(const QVariant& v)
{
    if (v.isNull()) return std::nullopt;
    return Decimal::fromVariant(v);
}

QString dateText(const QDate& d)
{
    return d.isValid() ? d.toString(Qt::ISODate) : QString();
}

// Takes a fraction, not a percentage: 0.25 becomes "25.00%".
QString percent(Decimal v)
{
    return (v * Decimal(100)).toString(2) + QLatin1Char('%');
}

} // namespace

// The order fixes the cell indexes that buildRows, totalRow and filterRows use: 2 is the customer,
// 13 the standard amount, 14 the ratio. The number of captions must stay equal to kColumns.
QStringList headers()
{
    return {S("序"),       S("合同编号"), S("客户名称"), S("座落"),     S("租赁面积"), S("合同金额"), S("合同起始日期"), S("合同终止日期"),
            S("收费项目"), S("起始日期"), S("终止日期"), S("收费方式"), S("单价"),     S("标准金额"), S("变动比例"),     S("主营范围")};
}

contracts::FeePeriod noFeePeriod()
{
    contracts::FeePeriod p;
    p.fixedAmountStored = false;
    p.unitPriceStored = false;
    return p;
}

// Drops each usage flag that a higher one outranks before calling periodMethod, so at most one
// reaches it. With quantity and reading both set, byReading is false and the row is charged by
// quantity.
contracts::PeriodMethod listMethod(const FeeRow& r)
{
    const contracts::FeePeriod& p = r.period;
    if (p.byDay) return contracts::PeriodMethod::DailyFixed;
    // The first usage flag set in the list's order decides; none set: a fixed amount.
    const bool byArea = p.byArea && !p.byQuantity;
    const bool byReading = p.byMeter && !p.byQuantity && !p.byArea;
    return contracts::periodMethod(false, p.byQuantity, byArea, byReading, false);
}

QString methodText(const FeeRow& r)
{
    switch (listMethod(r)) {
    case contracts::PeriodMethod::DailyFixed: return S("按天计费");
    case contracts::PeriodMethod::ByQuantity: return S("按实际发生数×单价");
    case contracts::PeriodMethod::AreaByQuantity: return S("租赁面积×单价×数量");
    case contracts::PeriodMethod::ByMeter: return S("按抄见数×单价");
    default: return S("按固定金额");
    }
}

bool standardIsFixedAmount(const FeeRow& r)
{
    const contracts::PeriodMethod m = listMethod(r);
    return m == contracts::PeriodMethod::DailyFixed || m == contracts::PeriodMethod::MonthlyFixed;
}

// An amount or price that is not stored gives an empty cell, not a zero.
QString standardText(const FeeRow& r)
{
    const contracts::FeePeriod& p = r.period;
    if (standardIsFixedAmount(r)) return p.fixedAmountStored ? p.fixedAmount.toString(2) : QString();
    return p.unitPriceStored ? p.unitPrice.toPlainString() : QString();
}

QString areaText(const std::optional<Decimal>& v)
{
    return v ? v->toString(2) : QStringLiteral("0");
}

// The change is measured against q, the earlier price: from 20 to 15 gives (20 - 15) / 20, shown
// as "-25.00%", and from 20 to 24 gives "20.00%".
QString ratioText(Decimal p, Decimal q)
{
    if (p < q && !q.isZero()) return QLatin1Char('-') + percent((q - p) / q);
    if (p > q && !q.isZero()) return percent((p - q) / q);
    // Reached only when q is zero, where no ratio to q exists. The new price itself is then read
    // as a percentage, so 35 against 0 shows "35.00%".
    if (p > q) return percent(p / Decimal(100));
    return percent(Decimal());
}

// Walks the rows once and remembers the contract, item and price of the current run. The row that
// opens a run has an empty ratio cell; a later row of the same contract and item is compared with
// the price before it and then becomes the new base. Prices of 10, 12 and 9 for one item give an
// empty cell, "20.00%" and "-25.00%".
QList<ListRow> buildRows(const QList<FeeRow>& rows)
{
    QList<ListRow> out;
    QString prevContract, prevItem;
    Decimal prevPrice;
    for (const FeeRow& r : rows) {
        ListRow l;
        l.cells.fill(QString(), kColumns);
        l.cells[0] = QString::number(out.size() + 1);
        const contracts::FeePeriod& period = r.period;
        // A price that is not stored counts as zero in the comparison, although its own cell stays
        // empty.
        const Decimal p = period.unitPriceStored ? period.unitPrice : Decimal();
        if (r.contract == prevContract && period.itemName.isEmpty() && !out.isEmpty()) {
            // A fee standard without an item is never compared and leaves the run as it was.
        } else if (r.contract != prevContract || period.itemName != prevItem) {
            prevContract = r.contract;
            prevItem = period.itemName;
            prevPrice = p;
        } else {
            l.cells[14] = ratioText(p, prevPrice);
            prevPrice = p;
        }
        l.cells[1] = r.contract;
        l.cells[2] = r.customer;
        l.cells[3] = r.location;
        l.cells[4] = areaText(r.area);
        l.cells[5] = areaText(r.contractAmount);
        l.cells[6] = dateText(r.start);
        l.cells[7] = dateText(r.end);
        l.cells[8] = period.itemName;
        l.cells[9] = dateText(period.start);
        l.cells[10] = dateText(period.end);
        l.cells[11] = methodText(r);
        l.cells[12] = period.unitPriceStored ? period.unitPrice.toString(2) : QString();
        l.cells[13] = standardText(r);
        l.cells[15] = r.business;
        // The total adds up the standard amount column as shown: a unit price where the
        // row is charged by quantity, area or reading.
        l.counted = report::shownNumber(l.cells[13]);
        out << l;
    }
    return out;
}

// An empty list gives this row as well, with a total of zero.
QStringList totalRow(const QList<ListRow>& rows)
{
    Decimal total;
    for (const ListRow& r : rows) total += r.counted;
    QStringList cells;
    cells.fill(QString(), kColumns);
    cells[1] = S("合计");
    cells[13] = total.toString(2);
    return cells;
}

QList<ListRow> filterRows(const QList<ListRow>& rows, const QString& text)
{
    const QString t = text.trimmed();
    QList<ListRow> out;
    if (t.isEmpty()) return out;
    for (const ListRow& r : rows) {
        if (!r.cells.value(2).contains(t, Qt::CaseSensitive)) continue;
        // Only the running number changes in the copy. The ratio and the counted amount stay as
        // computed for the full list, so totalRow can be run on the filtered rows too.
        ListRow c = r;
        c.cells[0] = QString::number(out.size() + 1);
        out << c;
    }
    return out;
}

// Runs one query for each office. An office with no building in the range stays in the tree as a
// node without children.
QList<OfficeNode> officeTree(Db& db, const Session& user)
{
    const QList<qint64> range = property::buildingrange::buildingIds(db, user.CurrentUserNo);
    QList<OfficeNode> out;
    for (const reference::OfficeChoice& o : reference::userOffices(db, user)) {
        OfficeNode n{o.code, o.name, {}};
        // An empty range skips the query, since an IN list without values is not standard SQL.
        if (!range.isEmpty()) {
            QStringList marks;
            QVariantList binds{o.code};
            for (qint64 id : range) {
                marks << QStringLiteral("?");
                binds << id;
            }
            // Sorting by length before text puts numbers kept as text in numeric order: "2" comes
            // before "10", which plain text order would reverse.
            QSqlQuery q = db.exec(S("SELECT L_ID, ") + buildingAddressSql() + S(" FROM 楼表 WHERE 管理处 = ? AND L_ID IN (") +
                                      marks.join(QLatin1Char(',')) +
                                      S(") ORDER BY LENGTH(楼编号), 楼编号, LENGTH(地址1), 地址1, LENGTH(地址2), 地址2, "
                                        "LENGTH(地址3), 地址3, LENGTH(地址4), 地址4"),
                                  binds);
            while (q.next()) n.buildings << BuildingNode{q.value(0).toLongLong(), textOf(q.value(1))};
        }
        out << n;
    }
    return out;
}

// The left join keeps a contract without any fee standard as one row, while a contract with three
// standards gives three rows that repeat its own columns. A contract without a unit drops out at
// the inner joins.
QList<FeeRow> loadFeeRows(Db& db, const QList<qint64>& buildingIds, const QDate& month)
{
    QList<FeeRow> out;
    if (buildingIds.isEmpty()) return out;
    QStringList marks;
    QVariantList binds;
    for (qint64 id : buildingIds) {
        marks << QStringLiteral("?");
        binds << id;
    }
    // Bound last, as its placeholder follows the IN list. The query takes one unit for each
    // contract, the one with the smallest 单元ID, so a contract over several units is filed under
    // the building of that unit alone and its rows are not multiplied.
    binds << monthKeyOf(month);
    // One contract's rows of one fee item come by period start, so that each ratio
    // compares a period with the one before it.
    QSqlQuery q = db.exec(
        S("SELECT h.合同编号, h.对方单位, h.座落, h.面积, h.合同金额, h.起租日期, h.终止日期, k.主营范围, ") +
            contracts::feePeriodColumns(S("s.")) +
            S(" FROM 合同信息 h LEFT JOIN 合同收费标准设置 s ON s.合同编号 = h.合同编号 "
          "LEFT JOIN 客户信息 k ON k.客户编号 = h.客户编号 "
          "JOIN (SELECT 合同ID, MIN(单元ID) AS 单元ID FROM 合同单元信息 GROUP BY 合同ID) f ON f.合同ID = h.ID "
          "JOIN 室表 r ON r.S_ID = f.单元ID "
          "WHERE r.L_ID IN (") +
            marks.join(QLatin1Char(',')) + S(") AND h.起租日期 IS NOT NULL AND ") + db.dialect().monthKey(S("h.起租日期")) +
            S(" <= ? ORDER BY r.层次, h.合同编号, s.收费项目名称, s.起始日期, s.ID"),
        binds);
    while (q.next()) {
        FeeRow r;
        r.contract = textOf(q.value(0));
        r.customer = textOf(q.value(1));
        r.location = textOf(q.value(2));
        r.area = decimalOf(q.value(3));
        r.contractAmount = decimalOf(q.value(4));
        r.start = toDate(q.value(5));
        r.end = toDate(q.value(6));
        r.business = textOf(q.value(7));
        // The fee period's columns begin at index 8, right after the eight contract and customer
        // columns. A column added before them shifts this offset.
        r.period = contracts::feePeriodFromRow(q, 8);
        out << r;
    }
    return out;
}

} // namespace receipts::customerlist
