#include "reports/receivabledetail.h"

#include <QSqlQuery>

#include "common/db.h"
#include "common/namedquery.h"
#include "receivables/receivablestate.h"
#include "reports/collectionsources.h"

namespace reports {

namespace {

QString monthKeyText(const QDate& d)
{
    return d.toString(QStringLiteral("yyyyMM"));
}

QString shown(const Decimal& v)
{
    return v.toString(2);
}

QString collectedRow()
{
    return receivables::has(receivables::Mark::Collected, QStringLiteral("z"));
}

std::optional<Decimal> optionalDecimal(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return std::nullopt;
    return Decimal::fromVariant(v);
}

} // namespace

ReportRefusal receivableDetailRefusal(const ReceivableDetailConditions& c)
{
    if (c.buildings.isEmpty()) return {QStringLiteral("请选择统计区域！"), QStringLiteral("提示")};
    if (c.items.isEmpty()) return {QStringLiteral("请选择收费项目!"), QStringLiteral("提示")};
    return {};
}

QList<ReportColumn> receivableDetailColumns(const QList<FeeItemNode>& items)
{
    QList<ReportColumn> cols{{QStringLiteral("序"), 500, Grid::AlignLeft},
                             {QStringLiteral("合同编号"), -1, Grid::AlignLeft},
                             {QStringLiteral("客户名称"), -1, Grid::AlignLeft},
                             {QStringLiteral("座落"), -1, Grid::AlignLeft},
                             {QStringLiteral("面积"), -1, Grid::AlignRight}};
    for (const FeeItemNode& i : items) {
        cols.append({i.name, -1, Grid::AlignRight});
        cols.append({i.name + QStringLiteral("税额"), -1, Grid::AlignRight});
    }
    for (const char* head : {"应收合计", "应收合计税额", "已收合计", "已收合计税额", "欠收合计"})
        cols.append({QString::fromUtf8(head), -1, Grid::AlignRight});
    cols.append({QStringLiteral("明细"), -1, Grid::AlignGeneral});
    // The headings align as their columns: the texts left, the figures right.
    for (ReportColumn& col : cols) col.headingAsColumn = true;
    return cols;
}

// The receivables of the window are summed by contract and item first; only the
// sums meet the contract (its name, place and area, and whether a unit of it lies in
// a chosen building) and the item's rate at the contract's office (one of each: the
// contract number and the office's item are keys). Grouped on the two keys alone,
// and each contract tested once instead of each of its receivables.
//
// A receivable counts when its item is ticked and is a fee item. PostgreSQL tests
// each receivable against the ticked fee items, listed once before the scan; a join
// of the sums with the fee items instead makes it guess a few dozen groups out of
// thousands, and then it looks each contract and its units up one by one. SQLite
// tests the item once a group, by that join, and each receivable too (dropping the
// rows of unticked items before they are grouped) only while some fee item is not
// ticked: with every fee item ticked that test drops no row the join would keep,
// and it cost a probe of the ticked list for every receivable of the window.
const NamedQuery& receivableDetailQuery()
{
    const auto textFor = [](const Dialect& d) {
        const QString building =
            QStringLiteral("EXISTS (SELECT 1 FROM 合同单元信息 l JOIN 室表 u ON u.S_ID = l.单元ID WHERE l.合同ID = h.ID AND %1)")
                .arg(named(d.inIdList(QStringLiteral("u.L_ID")), QStringLiteral("buildings")));
        const QString ticked = named(d.inTextList(QStringLiteral("s.DH")), QStringLiteral("items"));
        QString receivableItem, groupItem;
        if (d.isPostgres()) {
            receivableItem = QStringLiteral("z.ZJ_LX = ANY (ARRAY(SELECT s.DH FROM SetupSFXM s WHERE %1))").arg(ticked);
        } else {
            receivableItem = QStringLiteral("(NOT EXISTS (SELECT 1 FROM SetupSFXM s WHERE NOT (%1)) OR %2)")
                                 .arg(ticked, named(d.inTextList(QStringLiteral("z.ZJ_LX")), QStringLiteral("items")));
            groupItem = QStringLiteral("JOIN SetupSFXM s ON s.DH = g.ZJ_LX AND %1").arg(ticked);
        }
        return QStringLiteral("SELECT h.合同编号, h.对方单位, h.座落, h.面积, g.ZJ_LX, t.税率, g.due, g.got, g.paid FROM "
                              "(SELECT z.合同编号, z.ZJ_LX, %1 AS due, %2 AS got, %3 AS paid FROM WYZJ z "
                              "WHERE %5 AND z.ZJ_CNY >= :fromMonth AND z.ZJ_CNY <= :toMonth GROUP BY z.合同编号, z.ZJ_LX) g "
                              "JOIN 合同信息 h ON h.合同编号 = g.合同编号 %6 "
                              "LEFT JOIN 税控盘收费项目设置 t ON t.DH = g.ZJ_LX AND t.管理处 = h.区域代号 "
                              "WHERE %4 ORDER BY h.合同编号, g.ZJ_LX")
            .arg(d.exactSum(QStringLiteral("z.ZJ_JE")),
                 d.exactSum(QStringLiteral("CASE WHEN %1 THEN z.ZJ_JE END").arg(collectedRow())),
                 // Tax paid: none on a collection that left its net 0 or empty (without a receipt).
                 d.exactSum(QStringLiteral("CASE WHEN %1 THEN z.ZJ_JE - %2 END").arg(collectedRow(), collected::netOfCollection(QStringLiteral("z")))),
                 building, receivableItem, groupItem);
    };
    static const NamedQuery query{QStringLiteral("应收款明细"), textFor(Dialect(DbBackend::SQLite)), textFor(Dialect(DbBackend::PostgreSQL))};
    return query;
}

QList<ReceivableDetailGroup> readReceivableDetail(Db& db, const ReceivableDetailConditions& c, report::RunControl& run)
{
    run.step(QStringLiteral("正在统计，稍等......"));
    const Dialect& d = db.dialect();
    QStringList codes;
    for (const FeeItemNode& i : c.items) codes << i.code;
    const BoundStatement statement =
        receivableDetailQuery().boundFor(db, {{QStringLiteral("items"), d.textListParam(codes)},
                                              {QStringLiteral("fromMonth"), monthKeyText(c.fromMonth)},
                                              {QStringLiteral("toMonth"), monthKeyText(c.toMonth)},
                                              {QStringLiteral("buildings"), d.idListParam(c.buildings)}});
    QSqlQuery q = db.exec(statement.sql, statement.binds);
    QList<ReceivableDetailGroup> out;
    QString previous;
    int contracts = 0;
    while (q.next()) {
        ReceivableDetailGroup g;
        g.contract = q.value(0).toString();
        g.customer = q.value(1).toString();
        g.location = q.value(2).toString();
        g.area = optionalDecimal(q.value(3));
        g.itemCode = q.value(4).toString();
        g.rate = optionalDecimal(q.value(5));
        g.due = d.exactValue(q.value(6));
        g.collected = d.exactValue(q.value(7));
        g.taxPaid = d.exactValue(q.value(8));
        if (g.contract != previous && ++contracts % 500 == 0)
            run.step(QStringLiteral("正在统计，稍等......已读取%1条记录").arg(contracts));
        previous = g.contract;
        out.append(g);
    }
    return out;
}

Decimal containedTax(Decimal gross, Decimal ratePercent)
{
    return gross * ratePercent / (Decimal(100) + ratePercent);
}

report::Rows receivableDetailTable(const QList<FeeItemNode>& items, const QList<ReceivableDetailGroup>& groups)
{
    const int n = int(items.size());
    const int width = 11 + 2 * n;
    QHash<QString, int> pairOf;
    for (int k = 0; k < n; ++k)
        if (!pairOf.contains(items.at(k).code)) pairOf.insert(items.at(k).code, k);
    report::Rows rows;
    // The 合计 row adds each column as shown. A figure is shown to two places, so what
    // it adds is its value rounded to two places (the number its text reads as); an
    // empty cell adds nothing. Each row keeps the figures of its cells beside their texts.
    const QVariantList blank(width, QVariant(QString()));
    QVariantList row;
    QList<Decimal> figures(width), totals(width);
    const auto put = [&](int c, const Decimal& v) {
        const Decimal figure = v.round(2);
        row[c] = shown(figure);
        figures[c] = figure;
    };
    Decimal due, tax, collected, taxPaid;
    const auto flush = [&] {
        if (row.isEmpty()) return;
        put(5 + 2 * n, due);
        put(6 + 2 * n, tax);
        put(7 + 2 * n, collected);
        put(8 + 2 * n, taxPaid);
        put(9 + 2 * n, figures.at(5 + 2 * n) - figures.at(7 + 2 * n));
        for (int c = 4; c < width; ++c) totals[c] += figures.at(c);
        rows << std::move(row);
        row.clear();
    };
    QString contract;
    for (const ReceivableDetailGroup& g : groups) {
        if (row.isEmpty() || g.contract != contract) {
            flush();
            contract = g.contract;
            due = tax = collected = taxPaid = Decimal();
            row = blank;
            figures.fill(Decimal());
            row[0] = QString::number(rows.size() + 1);
            row[1] = g.contract;
            row[2] = g.customer;
            row[3] = g.location;
            put(4, g.area.value_or(Decimal()));
        }
        const std::optional<Decimal> itemTax = g.rate ? std::optional<Decimal>(containedTax(g.due, *g.rate)) : std::nullopt;
        const auto k = pairOf.constFind(g.itemCode);
        if (k == pairOf.cend()) continue;
        put(5 + 2 * *k, g.due);
        if (itemTax) put(6 + 2 * *k, *itemTax);
        due += g.due;
        tax += itemTax.value_or(Decimal());
        collected += g.collected;
        taxPaid += g.taxPaid;
    }
    flush();
    if (rows.isEmpty()) return rows;
    // The 合计 row writes the plain number of each column's sum.
    QVariantList total;
    total.reserve(width);
    total << QString() << QStringLiteral("合计") << QString() << QString();
    for (int c = 4; c < width; ++c) total << totals.at(c).toPlainString();
    rows << total;
    return rows;
}

report::Rows receivableDetailRows(Db& db, const ReceivableDetailConditions& c, report::RunControl& run)
{
    return receivableDetailTable(c.items, readReceivableDetail(db, c, run));
}

QString receivableDetailTag(const QDate& fromMonth, const QDate& toMonth)
{
    return QStringLiteral("统计年月：") + monthKeyText(fromMonth) + QStringLiteral("--") + monthKeyText(toMonth);
}

QList<ReportColumn> contractArrearsColumns()
{
    return {{QStringLiteral("序"), 500, Grid::AlignLeft},          {QStringLiteral("合同编号"), 2000, Grid::AlignLeft},
            {QStringLiteral("客户名称"), 2800, Grid::AlignLeft},    {QStringLiteral("收费项目名称"), 1500, Grid::AlignLeft},
            {QStringLiteral("欠费年月"), 1200, Grid::AlignLeft},    {QStringLiteral("欠费金额"), 1300, Grid::AlignRight}};
}

QStringList contractArrearsPaddedHeads()
{
    const QList<ReportColumn> heads = contractArrearsColumns();
    const int blanks[] = {1, 28, 37, 6, 5, 6};
    QStringList out;
    for (int c = 0; c < heads.size(); ++c) out << heads.at(c).title + QString(blanks[c], QLatin1Char(' '));
    return out;
}

report::Rows contractArrearsRows(Db& db, const ContractArrearsConditions& c)
{
    report::Rows rows;
    if (c.contract.isEmpty() || c.items.isEmpty()) return rows;
    const Dialect& d = db.dialect();
    QSqlQuery q = db.exec(QStringLiteral("SELECT z.合同编号, h.对方单位, s.XM, z.ZJ_CNY, z.ZJ_JE FROM WYZJ z "
                                         "JOIN 合同信息 h ON h.合同编号 = z.合同编号 JOIN SetupSFXM s ON s.DH = z.ZJ_LX "
                                         "WHERE z.合同编号 = ? AND %1 AND z.ZJ_CNY >= ? AND z.ZJ_CNY <= ? AND %2 "
                                         "ORDER BY z.ZJ_CNY, z.ZJ_LX, z.ZJ_ID")
                              .arg(d.inTextList(QStringLiteral("z.ZJ_LX")), receivables::lacks(receivables::Mark::Collected, QStringLiteral("z"))),
                          {c.contract, d.textListParam(c.items), monthKeyText(c.fromMonth), monthKeyText(c.toMonth)});
    Decimal total;
    while (q.next()) {
        const QString amount = shown(Decimal::fromVariant(q.value(4)));
        total += Decimal::fromText(amount);
        rows << QVariantList{QString::number(rows.size() + 1), q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                             q.value(3).toString(), amount};
    }
    if (!rows.isEmpty())
        rows << QVariantList{QString(), QStringLiteral("合计"), QString(), QString(), QString(), shown(total)};
    return rows;
}

QString contractArrearsTag(const QDate& fromMonth, const QDate& toMonth)
{
    return QStringLiteral("统计年月：") + monthKeyText(fromMonth) + QStringLiteral("-") + monthKeyText(toMonth);
}

} // namespace reports
