/*
 * Counts customers by trade and lists them one by one, both from customers joined to their current
 * contracts. For the counts, customerClasses reads and sorts the groups, and one of the two row
 * builders turns them into grid text with shares. The builders rely on that order and on row i of
 * the grid standing for group i. The list has its own path: contractFilterOf turns two choices
 * into a filter, and customerListRows reads, sorts and formats in one go.
 */
#include "reports/customerclasses.h"

#include <QSqlQuery>
#include <algorithm>

#include "common/db.h"
#include "common/reportframe.h"

namespace reports {

namespace {

// Divides without a check, so callers must make sure that the whole is not 0.
QString shareText(qint64 part, qint64 whole)
{
    return report::formatNumber(Decimal(part) / Decimal(whole), QStringLiteral("#0.00%"));
}

QString shareText(const Decimal& part, const Decimal& whole)
{
    return report::formatNumber(part / whole, QStringLiteral("#0.00%"));
}

// A missing area gives an empty cell, which keeps it apart from a stored 0.
QString plainArea(const std::optional<Decimal>& area)
{
    return area ? report::formatNumber(*area, QString()) : QString();
}

} // namespace

QString customerClassRefusal(const QStringList& offices)
{
    return offices.isEmpty() ? QStringLiteral("请选择区域!") : QString();
}

QList<reference::OfficeChoice> reviewRightOffices(Db& db)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT GYD_ID, GYD_DH, GYD_Name FROM 设置管理处 WHERE 商用物业 = 3"));
    QList<reference::OfficeChoice> out;
    while (q.next()) {
        reference::OfficeChoice o;
        o.id = q.value(0).toLongLong();
        o.code = q.value(1).toString().trimmed();
        o.name = q.value(2).toString().trimmed();
        o.kind = 3;
        out << o;
    }
    // Sorted after trimming, as text and not as numbers: "10" comes before "9".
    std::stable_sort(out.begin(), out.end(), [](const reference::OfficeChoice& a, const reference::OfficeChoice& b) { return a.code < b.code; });
    return out;
}

// Counts joined rows, so a customer with two current contracts at ticked offices adds 2. With
// withoutContracts the join keeps customers who have none, and they add 1 and no area. Without
// byOffice two empty constants stand in for the office columns, so the reading below uses the same
// positions either way.
QList<CustomerClass> customerClasses(Db& db, const QStringList& offices, bool withoutContracts, bool byOffice)
{
    if (offices.isEmpty()) return {};
    const Dialect& d = db.dialect();
    const QVariant officeList = d.textListParam(offices);
    // A contract at an unticked office never joins; a customer of an unticked office never
    // counts; without a contract (left join) a customer counts once.
    const QString sql =
        QStringLiteral("SELECT %1, k.行业, COUNT(k.客户编号), %2 FROM 客户信息 k JOIN 设置管理处 g ON g.GYD_DH = k.区域 "
                       "%3 JOIN (SELECT 客户编号, 面积 FROM 合同信息 WHERE %4 AND 合同中止日期 IS NULL) h ON h.客户编号 = k.客户编号 "
                       "WHERE %5 GROUP BY %6k.行业")
            .arg(byOffice ? QStringLiteral("g.GYD_DH, g.GYD_Name") : QStringLiteral("'', ''"), report::exactSum(d, QStringLiteral("h.面积"), 4),
                 withoutContracts ? QStringLiteral("LEFT") : QString(), d.inTextList(QStringLiteral("区域代号")),
                 d.inTextList(QStringLiteral("k.区域")), byOffice ? QStringLiteral("g.GYD_DH, g.GYD_Name, ") : QString());
    // The list is bound twice: first for the contract's office inside the subquery, then for the
    // customer's own office.
    QSqlQuery q = db.exec(sql, {officeList, officeList});
    QList<CustomerClass> out;
    while (q.next()) {
        CustomerClass c;
        c.office = q.value(0).toString();
        c.officeName = q.value(1).toString();
        // A null trade stays unset, while an empty text is kept as a trade of its own.
        if (!q.value(2).isNull()) c.trade = q.value(2).toString();
        c.count = q.value(3).toLongLong();
        if (!q.value(4).isNull()) c.area = Decimal::fromVariant(q.value(4));
        out << c;
    }
    // Ordered here, the same on both back ends whatever their collations: by office code,
    // then the missing trade first, then the trade.
    std::stable_sort(out.begin(), out.end(), [](const CustomerClass& a, const CustomerClass& b) {
        if (a.office != b.office) return QString::compare(a.office, b.office) < 0;
        if (a.trade.has_value() != b.trade.has_value()) return !a.trade.has_value();
        // Two missing trades compare as equal; the sort needs false here.
        return a.trade && QString::compare(*a.trade, *b.trade) < 0;
    });
    return out;
}

// Takes two passes, because a share needs the totals of all groups. Counts of 3 and 1 give a total
// of 4, then shares of 3/4 and 1/4.
QList<QStringList> customerClassRowsByTrade(const QList<CustomerClass>& classes)
{
    QList<QStringList> out;
    qint64 count = 0;
    Decimal area;
    for (const CustomerClass& c : classes) {
        out << QStringList{QString::number(out.size() + 1), c.trade.value_or(QStringLiteral("无")), QString::number(c.count), QString(),
                           plainArea(c.area), QString()};
        count += c.count;
        if (c.area) area += *c.area;
    }
    for (qsizetype i = 0; i < out.size(); ++i) {
        const CustomerClass& c = classes.at(i);
        if (count != 0) out[i][3] = shareText(c.count, count);
        // A trade without an area keeps an empty share, even when others have one.
        if (!area.isZero() && c.area) out[i][5] = shareText(*c.area, area);
    }
    // Must follow the share loop, which looks up a group for every row and would run past the end
    // of classes on a totals row.
    if (!out.isEmpty())
        out << QStringList{QStringLiteral("序"), QString(), QString::number(count), QString(), report::formatNumber(area, QStringLiteral("#0.00")),
                           QString()};
    return out;
}

// Needs the groups of one office next to each other, as customerClasses returns them with
// byOffice; an office that came up again later would get separate shares.
QList<QStringList> customerClassRowsByOffice(const QList<CustomerClass>& classes)
{
    QList<QStringList> out;
    qsizetype first = 0; // first row of the office being filled
    qint64 count = 0;
    Decimal area;
    // Fills the shares from row first to the last row so far, using the running totals of that
    // office.
    const auto closeOffice = [&] {
        for (qsizetype i = first; i < out.size(); ++i) {
            const CustomerClass& c = classes.at(i);
            if (count != 0) out[i][4] = shareText(c.count, count);
            if (!area.isZero()) out[i][6] = shareText(c.area.value_or(Decimal()), area);
        }
    };
    for (qsizetype i = 0; i < classes.size(); ++i) {
        const CustomerClass& c = classes.at(i);
        // Runs before row i is added, so the closing covers the previous office alone. With
        // offices A, A, B it happens at i = 2, fills rows 0 and 1, and starts again from 2.
        if (i > 0 && c.office != classes.at(i - 1).office) {
            closeOffice();
            first = i;
            count = 0;
            area = Decimal();
        }
        out << QStringList{QString::number(i + 1), c.office + QLatin1Char(' ') + c.officeName, c.trade.value_or(QString()),
                           QString::number(c.count), QString(), plainArea(c.area), QString()};
        count += c.count;
        if (c.area) area += *c.area;
    }
    // The last office has no successor to trigger its closing.
    if (!out.isEmpty()) closeOffice();
    return out;
}

ContractFilter contractFilterOf(bool withChosen, bool withoutChosen)
{
    if (withChosen == withoutChosen) return ContractFilter::Any;
    return withChosen ? ContractFilter::WithContract : ContractFilter::WithoutContract;
}

// The filter picks the join: WithContract uses an inner join, the others a left join, and
// WithoutContract then keeps the rows where nothing joined. As only contracts at ticked offices
// can join, a customer whose current contract is at an unticked office is listed as having none.
QList<QStringList> customerListRows(Db& db, const CustomerListConditions& c)
{
    if (c.offices.isEmpty()) return {};
    const Dialect& d = db.dialect();
    const QVariant officeList = d.textListParam(c.offices);
    const QString sql =
        QStringLiteral("SELECT g.GYD_Name, k.区域, k.客户编号, k.客户名称, k.客户类别, k.行业, h.座落, h.面积, k.联系人, k.联系电话, k.注册地址, "
                       "k.法人代表, k.注册资金, k.主营范围, k.员工人数, k.备注 FROM 客户信息 k JOIN 设置管理处 g ON g.GYD_DH = k.区域 "
                       "%1 JOIN (SELECT 客户编号, 座落, 面积 FROM 合同信息 WHERE %2 AND 合同中止日期 IS NULL) h ON h.客户编号 = k.客户编号 "
                       "WHERE %3%4")
            .arg(c.filter == ContractFilter::WithContract ? QString() : QStringLiteral("LEFT"), d.inTextList(QStringLiteral("区域代号")),
                 d.inTextList(QStringLiteral("k.区域")),
                 c.filter == ContractFilter::WithoutContract ? QStringLiteral(" AND h.客户编号 IS NULL") : QString());
    QSqlQuery q = db.exec(sql, {officeList, officeList});
    // Carries the office code and the unformatted area beside the cells, since the sort needs both
    // and the cells hold the area as text.
    struct Listed {
        QString office;
        QStringList cells;
        std::optional<Decimal> area;
    };
    QList<Listed> rows;
    while (q.next()) {
        Listed r;
        r.office = q.value(1).toString();
        if (!q.value(7).isNull()) r.area = Decimal::fromVariant(q.value(7));
        const auto text = [&](int i) { return q.value(i).isNull() ? QString() : q.value(i).toString(); };
        if (c.byOffice) r.cells << text(0);
        // The empty text before the last cell holds the place of 办公时间, so 备注 lands in its own
        // column.
        r.cells << text(2) << text(3) << text(4) << text(5) << text(6) << plainArea(r.area) << text(8) << text(9) << text(10) << text(11)
                << text(12) << text(13) << text(14) << QString() << text(15);
        rows << r;
    }
    if (c.order >= 0) {
        // The leading office name moves every cell one to the right; the cell numbers below are
        // counted without it.
        const int shift = c.byOffice ? 1 : 0;
        // Shorter texts come first, so "9" precedes "10", which plain text order would reverse.
        const auto byLength = [](const QString& a, const QString& b) {
            return a.size() != b.size() ? (a.size() < b.size() ? -1 : 1) : QString::compare(a, b);
        };
        // Being stable, the sort leaves rows with equal keys in the order the database gave them.
        std::stable_sort(rows.begin(), rows.end(), [&](const Listed& a, const Listed& b) {
            if (const int o = byLength(a.office, b.office)) return o < 0;
            switch (c.order) {
            case 0: return byLength(a.cells.at(shift), b.cells.at(shift)) < 0;
            case 1: return byLength(a.cells.at(shift + 1), b.cells.at(shift + 1)) < 0;
            case 2: return byLength(a.cells.at(shift + 3), b.cells.at(shift + 3)) < 0;
            // Rows without an area come first; two such rows count as equal.
            case 3: return a.area.has_value() != b.area.has_value() ? !a.area.has_value() : a.area && *a.area < *b.area;
            case 4: return QString::compare(a.cells.at(shift + 4), b.cells.at(shift + 4)) < 0;
            case 5: return report::shownNumber(a.cells.at(shift + 12)) < report::shownNumber(b.cells.at(shift + 12));
            default: return false;
            }
        });
    }
    QList<QStringList> out;
    out.reserve(rows.size());
    for (const Listed& r : rows) out << r.cells;
    return out;
}

} // namespace reports
