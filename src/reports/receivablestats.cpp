/*
 * Checks the conditions of a receivable statistic, lays out its columns, works out its rows and
 * reads the choices its window offers. receivableStats gathers the texts of the contracts in
 * scope, then adds the database's sums to groups held in memory and found by those texts. Its
 * cells follow receivableStatColumns position by position, so a column added in one needs a cell
 * in the other. It does not call receivableStatRefusal, and an unset grouping would be worked out
 * like a statistic by building.
 */
#include "reports/receivablestats.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>

#include "common/db.h"
#include "common/decimal.h"
#include "property/buildings.h"
#include "reports/collectiontrees.h"

namespace reports {

namespace {

// A shorter text comes first, and texts of one length compare as text, which puts plain digit
// strings in number order without parsing them: "9" precedes "10", where an ordinary comparison
// would put "10" first. An empty text precedes the rest.
int statLengthThenText(const QString& a, const QString& b)
{
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return QString::compare(a, b);
}

} // namespace

MessageRequest receivableStatRefusal(const ReceivableStatConditions& c)
{
    const auto plain = [](const char* text) { return MessageRequest{QString::fromUtf8(text), Messages::appTitle(), MsgIcon::None}; };
    // Each grouping demands only the list that receivableStats will filter by, so ticked offices
    // do not matter by building or by contract.
    switch (c.grouping) {
    case StatGrouping::None: return plain("请选择统计方式！");
    case StatGrouping::ByOffice:
        if (c.offices.isEmpty()) return plain("请选择区域！");
        break;
    case StatGrouping::ByBuilding:
    case StatGrouping::ByContract:
        if (c.buildings.isEmpty()) return plain("请选择楼域！");
        break;
    }
    if (c.items.isEmpty()) return {QStringLiteral("请选择收费项目!"), QStringLiteral("提示"), MsgIcon::Information};
    // An empty method list is refused only while methods apply, because receivableStats ignores
    // the list otherwise.
    if (c.methodsApply && c.methods.isEmpty()) return plain("请选择付款方式！");
    return {};
}

QList<ReportColumn> receivableStatColumns(StatGrouping grouping)
{
    QList<ReportColumn> cols{{QStringLiteral("序"), -1, Grid::AlignGeneral}, {QStringLiteral("区域"), -1, Grid::AlignLeft}};
    if (grouping == StatGrouping::ByBuilding || grouping == StatGrouping::ByContract) cols << ReportColumn{QStringLiteral("楼域"), -1, Grid::AlignLeft};
    if (grouping == StatGrouping::ByContract)
        cols << ReportColumn{QStringLiteral("合同编号"), -1, Grid::AlignLeft} << ReportColumn{QStringLiteral("对方单位"), -1, Grid::AlignLeft}
             << ReportColumn{QStringLiteral("座落"), -1, Grid::AlignLeft};
    cols << ReportColumn{QStringLiteral("收费项目"), -1, Grid::AlignLeft} << ReportColumn{QStringLiteral("应收金额"), -1, Grid::AlignRight, 2}
         << ReportColumn{QStringLiteral("实收金额"), -1, Grid::AlignRight} << ReportColumn{QStringLiteral("欠费金额"), -1, Grid::AlignRight};
    return cols;
}

int receivableStatFixedColumns(StatGrouping grouping)
{
    return grouping == StatGrouping::ByContract ? 4 : 2;
}

report::Rows receivableStats(Db& db, const ReceivableStatConditions& c, report::RunControl& run)
{
    const Dialect& d = db.dialect();
    const bool byOffice = c.grouping == StatGrouping::ByOffice;
    const bool byContract = c.grouping == StatGrouping::ByContract;

    // The contracts in scope (their first unit in a ticked building, or their office ticked)
    // with the texts of their group: office code and name, [address], [number, party, location].
    run.step(QStringLiteral("正在读取合同…"));
    // The subquery leaves one unit per contract, so a contract of many units is not repeated for
    // each of them. Both forms select seven values, NULLs standing in by office, so the positions
    // read below hold for every grouping.
    QString sql = QStringLiteral("SELECT c.合同编号, o.GYD_DH, o.GYD_Name, %1 FROM 合同信息 c "
                                 "JOIN (SELECT 合同ID, MIN(单元ID) AS 单元ID FROM 合同单元信息 GROUP BY 合同ID) u ON u.合同ID = c.ID "
                                 "JOIN 室表 s ON s.S_ID = u.单元ID %2JOIN 设置管理处 o ON o.GYD_DH = c.区域代号 WHERE ")
                      .arg(byOffice ? QStringLiteral("NULL, NULL, NULL, NULL")
                                    : buildingAddressSql(QStringLiteral("b")) + QStringLiteral(", c.合同编号, c.对方单位, c.座落"),
                           byOffice ? QString() : QStringLiteral("JOIN 楼表 b ON b.L_ID = s.L_ID "));
    QVariantList binds;
    if (byOffice) {
        sql += d.inTextList(QStringLiteral("c.区域代号"));
        binds << d.textListParam(c.offices);
    } else {
        sql += d.inIdList(QStringLiteral("s.L_ID"));
        binds << d.idListParam(c.buildings);
    }
    QHash<QString, QList<QStringList>> groupsOf; // contract number -> the group texts of each such contract
    QStringList numbers;
    {
        QSqlQuery q = db.exec(sql, binds);
        while (q.next()) {
            const QString number = nullableText(q.value(0));
            QStringList texts{nullableText(q.value(1)), nullableText(q.value(2))};
            if (!byOffice) texts << nullableText(q.value(3));
            if (byContract) texts << nullableText(q.value(4)) << nullableText(q.value(5)) << nullableText(q.value(6));
            // operator[] creates an empty list at a number's first contract, so the test below
            // enters a number in numbers once, however many contracts carry it.
            QList<QStringList>& list = groupsOf[number];
            if (list.isEmpty()) numbers << number;
            list << texts;
        }
    }
    if (numbers.isEmpty()) return {};

    // The ticked fee items' names. The list of fee items is short: read whole, it tells
    // whether every item is ticked, and then the receivables need no test of their item
    // (a receivable of an item not on the list finds no name below and is left out).
    QHash<QString, QString> itemNames;
    bool everyItem = true;
    {
        const QSet<QString> ticked(c.items.begin(), c.items.end());
        QSqlQuery q = db.exec(QStringLiteral("SELECT DH, XM FROM SetupSFXM"));
        while (q.next()) {
            // A fee item without a code cannot be ticked, so it must not clear everyItem and force
            // the item test on.
            if (q.value(0).isNull()) continue;
            const QString code = q.value(0).toString();
            if (ticked.contains(code))
                itemNames.insert(code, nullableText(q.value(1)));
            else
                everyItem = false;
        }
    }
    if (itemNames.isEmpty()) return {};

    // The receivables of those contracts by contract number and fee item, each sum exact
    // (whole ten-thousandths on SQLite, NUMERIC on the server).
    run.step(QStringLiteral("正在统计应收帐款…"));
    // Both end months are included; keys of the fixed width yyyyMM sort as text in time order, so
    // 202312 comes before 202401.
    QString sums = QStringLiteral("SELECT z.合同编号, z.ZJ_LX, %1 FROM WYZJ z WHERE z.ZJ_CNY >= ? AND z.ZJ_CNY <= ? AND %2")
                       .arg(d.exactSum(QStringLiteral("z.ZJ_JE")), d.inTextList(QStringLiteral("z.合同编号")));
    QVariantList sumBinds{c.fromMonth, c.toMonth, d.textListParam(numbers)};
    // Each optional condition appends its text and its value together, since the values bind to
    // the marks by position.
    if (!everyItem) {
        sums += QStringLiteral(" AND ") + d.inTextList(QStringLiteral("z.ZJ_LX"));
        sumBinds << d.textListParam(c.items);
    }
    if (c.methodsApply) {
        sums += QStringLiteral(" AND ") + d.inTextList(QStringLiteral("z.收款方式"));
        sumBinds << d.textListParam(c.methods);
    }
    if (!c.propertyTypes.isEmpty()) {
        sums += QStringLiteral(" AND ") + d.inTextList(QStringLiteral("z.FWXZ_DH"));
        sumBinds << d.textListParam(c.propertyTypes);
    }
    sums += QStringLiteral(" GROUP BY z.合同编号, z.ZJ_LX");

    // Added up by the group's texts and the item's name: two of one name are one row.
    struct Group {
        QStringList texts; // office code, office name, [address], [contract, party, location], item
        Decimal sum;
        bool hasSum = false; // false while every amount is empty
    };
    QList<Group> groups;
    // Maps a group's texts to its position in groups rather than to its address, because appending
    // to the list may move the elements.
    QHash<QStringList, int> index;
    {
        QSqlQuery q = db.exec(sums, sumBinds);
        while (q.next()) {
            if (q.value(1).isNull()) continue;
            const auto name = itemNames.constFind(q.value(1).toString());
            if (name == itemNames.constEnd()) continue;
            const QVariant value = q.value(2);
            const bool hasSum = !value.isNull();
            const Decimal sum = d.exactValue(value);
            // The sum is known only per contract number, so each contract in scope with that
            // number receives it whole: 100.00 under a number shared by contracts in two offices
            // adds 100.00 to a row in each.
            for (const QStringList& texts : groupsOf.value(nullableText(q.value(0)))) {
                const QStringList key = texts + QStringList{*name};
                auto at = index.constFind(key);
                if (at == index.constEnd()) {
                    at = index.insert(key, int(groups.size()));
                    groups << Group{key, Decimal(), false};
                }
                Group& g = groups[*at];
                // An empty sum still creates the row but leaves hasSum false, so its amount cell
                // stays empty instead of showing 0.
                if (hasSum) {
                    g.sum = g.sum + sum;
                    g.hasSum = true;
                }
            }
        }
    }
    // By office: code, then item; by building: code, name, address, item; by contract the
    // texts from the office name on.
    const int from = byContract ? 1 : 0;
    // All groups of one run have the same number of texts (3 by office, 4 by building, 7 by
    // contract), so b can be indexed by a's size. Groups equal in every compared text keep the
    // order in which they were first met.
    std::stable_sort(groups.begin(), groups.end(), [from, byOffice](const Group& a, const Group& b) {
        for (int i = from; i < a.texts.size(); ++i) {
            if (byOffice && i == 1) continue;
            if (int k = QString::compare(a.texts.at(i), b.texts.at(i))) return k < 0;
        }
        return false;
    });

    report::Rows rows;
    rows.reserve(groups.size());
    for (const Group& g : groups) {
        QVariantList cells{qint64(rows.size() + 1)};
        // Starts at 1 to leave out the office code, which is not shown but, as part of the key,
        // keeps two offices of one name in separate rows.
        for (int i = 1; i < g.texts.size(); ++i) cells << g.texts.at(i);
        cells << (g.hasSum ? QVariant::fromValue(g.sum) : QVariant()) << QString() << QString();
        rows << cells;
    }
    return rows;
}

// Keeps the address parts beside the composed text, because the sort needs them one by one. The
// office is not a sort key, so the buildings of several offices come mixed by number.
QList<StatBuilding> statBuildings(Db& db, const QStringList& offices, const QList<qint64>& ids)
{
    if (ids.isEmpty() || offices.isEmpty()) return {};
    const Dialect& d = db.dialect();
    QSqlQuery q = db.exec(QStringLiteral("SELECT L_ID, 管理处, 楼编号, 地址1, 字1, 地址2, 字2, 地址3, 字3, 地址4, 字4 FROM 楼表 WHERE %1 AND %2")
                              .arg(d.inTextList(QStringLiteral("管理处")), d.inIdList(QStringLiteral("L_ID"))),
                          {d.textListParam(offices), d.idListParam(ids)});
    struct Read {
        StatBuilding b;
        QString number;
        QStringList parts;
    };
    QList<Read> read;
    while (q.next()) {
        Read r;
        r.b.id = q.value(0).toLongLong();
        r.b.office = nullableText(q.value(1));
        r.number = nullableText(q.value(2));
        for (int i = 0; i < 8; ++i) r.parts << nullableText(q.value(3 + i));
        r.b.address = composeBuildingAddress(r.parts);
        read << r;
    }
    std::stable_sort(read.begin(), read.end(), [](const Read& a, const Read& b) {
        if (int k = statLengthThenText(a.number, b.number)) return k < 0;
        // Even positions hold the 地址 values and odd ones the 字 values, so the step of 2 leaves 字
        // out of the order.
        for (int i = 0; i < 8; i += 2)
            if (int k = statLengthThenText(a.parts.at(i), b.parts.at(i))) return k < 0;
        // The id settles full ties, so the order does not depend on how the database returns the
        // rows.
        return a.b.id < b.b.id;
    });
    QList<StatBuilding> out;
    out.reserve(read.size());
    for (const Read& r : read) out << r.b;
    return out;
}

QList<PropertyTypeEntry> propertyTypeEntries(Db& db)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT FWXZ_DH, FWXZ_xz FROM FWXZK"));
    QList<QPair<QString, QString>> read;
    while (q.next()) read << qMakePair(nullableText(q.value(0)), nullableText(q.value(1)));
    std::stable_sort(read.begin(), read.end(), [](const auto& a, const auto& b) { return statLengthThenText(a.first, b.first) < 0; });
    QList<PropertyTypeEntry> out;
    for (const auto& r : read) out << PropertyTypeEntry{r.first, r.second};
    return out;
}

QStringList paymentMethodEntries(Db& db)
{
    // The table's own ID order is kept, and each stored row gives one entry, repeats included.
    QSqlQuery q = db.exec(QStringLiteral("SELECT 收款方式 FROM 收款方式列表 ORDER BY ID"));
    QStringList out;
    while (q.next()) out << nullableText(q.value(0));
    return out;
}

} // namespace reports
