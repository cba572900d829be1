/*
 * Lists what lies behind one grid cell: the column number selects an SQL condition and the kind of
 * amount, while the run's choices and the row key select the joins and the row filter.
 * drillLines() and openingLines() each assemble one statement with positional binds, so values
 * must be appended in the order in which their marks stand in the finished text. A request without
 * a grouping, a listed column or a fee item gives an empty list before a query is run.
 * drillTable() then numbers the lines for display and closes them with the totals.
 */
#include "reports/monthlycdrill.h"

#include <QSqlQuery>

#include "common/db.h"
#include "common/text.h"
#include "property/buildings.h"
#include "reports/monthlydrill.h"
#include "receivables/receivablestate.h"

namespace reports::monthlyc {

namespace {

// Must name the same columns as the cases of columnTemplateC(): drillLines() leaves out an empty
// condition, so a column listed here without a case would show the row's lines unfiltered by
// column.
const QList<int> kDrillColumnsC = {2, 3, 5, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18, 28, 29, 31};

using receivables::Mark;

// Collected by the month and not refunded at its end, compared by month key.
QString paidUnrefundedAtC()
{
    return receivables::hadBy(Mark::Collected, QStringLiteral("z"), QStringLiteral("{SK}"), QStringLiteral("{M}")) + QStringLiteral(" AND ") +
           receivables::lackedAt(Mark::Refunded, QStringLiteral("z"), QStringLiteral("{TK}"), QStringLiteral("{M}"));
}

// Collected in the window from January to the month and not refunded by its end.
QString collectedNotRefunded()
{
    // The lower bound is what separates columns 16 and 29 from 31, which uses the helper above
    // without it. For month 202405, a line collected in 202311 and not refunded passes the helper
    // but fails here, because 202401 <= 202311 is false.
    return paidUnrefundedAtC() + QStringLiteral(" AND {Y} <= {SK}");
}

// The column conditions (the same for daily fees and parking).
QString columnTemplateC(int column)
{
    // The names in braces remain in the template until drillColumnSql() hands it to
    // monthlyb::boundMonths(). {M} is the report month and {Y} the January that opens its window.
    const QString cny = QStringLiteral("z.ZJ_CNY");
    switch (column) {
    case 2: return cny + QStringLiteral(" = {M}");
    case 3: return receivables::setAt(Mark::AddedLater, QStringLiteral("z"), QStringLiteral("{BD}"), QStringLiteral("{M}"));
    // Older lines still open when the year began. The three alternatives are a standing line, a
    // settled line adjusted in {Y} or later, and a settled line whose own month precedes its
    // settling month. They sit inside one pair of brackets because the caller joins this text with
    // AND, and a bare OR would escape the row filter.
    case 5:
        return cny + QStringLiteral(" < {Y} AND ") +
               receivables::notSetAfter(Mark::AddedLater, QStringLiteral("z"), QStringLiteral("{BD}"), QStringLiteral("{M}")) +
               QStringLiteral(" AND ") +
               receivables::lackedBefore(Mark::Collected, QStringLiteral("z"), QStringLiteral("{SK}"), QStringLiteral("{Y}")) +
               QStringLiteral(" AND (") + receivables::condition(receivables::State::Standing, QStringLiteral("z")) + QStringLiteral(" OR (") +
               receivables::has(Mark::Settled, QStringLiteral("z")) + QStringLiteral(" AND ") + receivables::has(Mark::Adjusted, QStringLiteral("z")) +
               QStringLiteral(" AND {TZ} >= {Y}) OR (") + receivables::has(Mark::Settled, QStringLiteral("z")) + QStringLiteral(" AND ") + cny +
               QStringLiteral(" < {JZ}))");
    // Columns 7 and 11 list the same lines and differ in the amount that amountOf() selects: net
    // for 7, tax for 11.
    case 7:
    case 11: return cny + QStringLiteral(" = {M} AND {SK} = {M}");
    // Earlier months of the same year collected in the report month. In a January report {Y}
    // equals {M}, so no line can match.
    case 8: return QStringLiteral("{Y} <= ") + cny + QStringLiteral(" AND ") + cny + QStringLiteral(" < {M} AND {SK} = {M}");
    case 9: return cny + QStringLiteral(" < {Y} AND {SK} = {M}");
    case 10: return cny + QStringLiteral(" > {M} AND {SK} = {M}");
    case 13: return cny + QStringLiteral(" = {M} AND {SK} < {M}");
    case 14: return cny + QStringLiteral(" > {M} AND {SK} <= {M}");
    // Columns 15, 17 and 28 share the collection window and differ in the line's own month. With
    // month 202405 and three lines collected in 202404, the line of 202402 falls in 15, that of
    // 202312 in 17, and that of 202407 in neither; 28 takes all three.
    case 15:
        return QStringLiteral("{Y} <= ") + cny + QStringLiteral(" AND ") + cny + QStringLiteral(" <= {M} AND {Y} <= {SK} AND {SK} <= {M}");
    case 16:
    case 29: return collectedNotRefunded();
    case 17: return cny + QStringLiteral(" < {Y} AND {Y} <= {SK} AND {SK} <= {M}");
    case 18: return QStringLiteral("{Y} <= {TK} AND {TK} <= {M}");
    case 28: return QStringLiteral("{Y} <= {SK} AND {SK} <= {M}");
    // The mirror of the last alternative in column 5: here the line's month is not before its
    // settling month.
    case 31:
        return paidUnrefundedAtC() + QStringLiteral(" AND ") +
               receivables::hadBy(Mark::Adjusted, QStringLiteral("z"), QStringLiteral("{TZ}"), QStringLiteral("{M}")) + QStringLiteral(" AND ") +
               receivables::has(Mark::Settled, QStringLiteral("z")) + QStringLiteral(" AND ") + cny + QStringLiteral(" >= {JZ}");
    default: return QString();
    }
}

// " piece" when the field holds text; an empty or missing field adds nothing.
QString optionalPart(const QString& prefix, const QString& expr)
{
    // Relies on NULL spreading through ||: NULLIF turns an empty text into NULL, the joined text
    // becomes NULL, and COALESCE makes it empty, so no stray separator remains. With prefix ' |'
    // the value 'A1' gives ' |A1'. The prefix is written between SQL quotes and must not contain
    // one itself.
    return QStringLiteral("COALESCE('%1' || NULLIF(%2, ''), '')").arg(prefix, expr);
}

QString marks(qsizetype n)
{
    return bindMarks(n);
}

// Goes with a marks() call of the same list size; a different count or order would shift the later
// values onto the wrong marks.
void appendAll(QVariantList& binds, const QStringList& values)
{
    for (const QString& v : values)
        binds << v;
}

} // namespace

// Selects what a line contributes, not which lines are listed. A line of 106.00 with 100.00 stored
// as net shows 100.00 in column 7, 6.00 in column 11 and 106.00 in column 13.
Amount amountOf(int column)
{
    switch (column) {
    case 7:
    case 8:
    case 9:
    case 15:
    case 17:
    case 28: return Amount::Net;
    case 11:
    case 16:
    case 29: return Amount::Tax;
    default: return Amount::Gross;
    }
}

bool isDrillColumn(int column)
{
    return kDrillColumnsC.contains(column);
}

// openingLines() relies on this set: its last branch takes the January-to-month sum for whatever
// is neither 5 nor 9, which is right for 17 and 28.
bool drillHasOpenings(int column)
{
    return column == 5 || column == 9 || column == 17 || column == 28;
}

// Call this after the binds of the preceding conditions are in place, since the months are added
// to the same list. Without a template it returns before touching `binds`.
QString drillColumnSql(const Dialect& d, int column, const QString& month, QVariantList& binds)
{
    const QString t = columnTemplateC(column);
    return t.isEmpty() ? QString() : monthlyb::boundMonths(d, t, month, binds);
}

// Builds the statement in pieces: fee items first, then the row's filter, then the column's
// condition, with the binds following the same sequence. The daily and the parking branch differ
// in the key that ties a receivable to its place: ZH_ID for households, DJ_ID for registrations,
// CW_ID for ownerships.
QList<DrillLine> drillLines(Db& db, const DrillRequest& r, report::RunControl& control)
{
    QList<DrillLine> out;
    const Choices& c = r.choices;
    if (c.grouping == Grouping::None || !isDrillColumn(r.column) || c.items.isEmpty())
        return out;
    const bool parking = c.scope() == Scope::Parking;
    // Natures restrict daily fees alone, so a parking request may leave them empty.
    if (!parking && c.natures.isEmpty())
        return out;
    const Dialect& d = db.dialect();
    QString from;
    QString place;
    QString order;
    QString where = QStringLiteral("z.ZJ_LX IN (%1)").arg(marks(c.items.size()));
    QVariantList binds;
    appendAll(binds, c.items);
    const QVariant key = monthlyb::keyValue(c.grouping, r.key);

    if (!parking) {
        from = QStringLiteral("WYZJ z JOIN 业主表 ho ON ho.ZH_ID = z.ZH_ID JOIN 室表 s ON s.S_ID = ho.S_ID JOIN 楼表 b ON b.L_ID = s.L_ID");
        // A household whose 室 is NULL still shows its building address, because the unit part then
        // falls back to an empty text.
        place = buildingAddressSql(QStringLiteral("b")) + QStringLiteral(" || COALESCE(s.室 || '室', '')");
        where += QStringLiteral(" AND z.FWXZ_DH IN (%1)").arg(marks(c.natures.size()));
        appendAll(binds, c.natures);
        switch (c.grouping) {
        case Grouping::Office: where += QStringLiteral(" AND b.管理处 = ?"); break;
        // These two rows can span several offices, so the run's offices are bound before the key,
        // matching the order of the marks.
        case Grouping::Nature:
        case Grouping::FeeItem:
            where += QStringLiteral(" AND b.管理处 IN (%1) AND %2 = ?")
                         .arg(marks(c.offices.size()), c.grouping == Grouping::Nature ? QStringLiteral("z.FWXZ_DH") : QStringLiteral("z.ZJ_LX"));
            appendAll(binds, c.offices);
            break;
        case Grouping::Committee:
            // Joined for this grouping alone: a building linked to several committees would
            // otherwise repeat its lines. The filter on YWH_ID picks the row's committee.
            from += QStringLiteral(" JOIN YWH_FW wf ON wf.L_ID = b.L_ID");
            where += QStringLiteral(" AND wf.YWH_ID = ?");
            break;
        case Grouping::Building: where += QStringLiteral(" AND b.L_ID = ?"); break;
        default: where += QStringLiteral(" AND s.S_ID = ?"); break;
        }
        binds << key;
        order = monthlyb::dailyPlaceOrder(c.grouping);
    } else {
        // An inner join on office and garage number together, as the number is matched within an
        // office. A space without such a garage record is left out.
        const QString garage = QStringLiteral(" JOIN 车库名 g ON g.管理处 = v.管理处 AND g.车库编号 = v.车库编号");
        const QString space = QStringLiteral("'[' || v.车库编号 || '] ' || COALESCE(v.车位编号, '')");
        if (r.ownerRow && c.grouping == Grouping::ParkingCar) {
            // A space owner's row lists the lines of the ownership.
            from = QStringLiteral("WYZJ z JOIN 车位产权 cp ON cp.ID = z.CW_ID JOIN 车位说明表 v ON v.ID = cp.车位ID") + garage;
            place = space + QStringLiteral(" || ") + optionalPart(QStringLiteral(" "), QStringLiteral("cp.产权人")) + QStringLiteral(" || ")
                    + optionalPart(QStringLiteral(" |"), QStringLiteral("cp.车牌号")) + QStringLiteral(" || ' [产权人]'");
            where += QStringLiteral(" AND cp.ID = ?");
            binds << key;
        } else {
            // Renters' lines hang on the registration, so the path runs from space to registration
            // to receivable.
            from = QStringLiteral("车位说明表 v JOIN 车位申请登记表 r ON r.车位ID = v.ID JOIN WYZJ z ON z.DJ_ID = r.登记ID") + garage;
            place = space + QStringLiteral(" || ") + optionalPart(QStringLiteral(" "), QStringLiteral("r.地址")) + QStringLiteral(" || ")
                    + optionalPart(QStringLiteral(" "), QStringLiteral("r.车主姓名")) + QStringLiteral(" || ")
                    + optionalPart(QStringLiteral(" |"), QStringLiteral("r.牌照号"));
            switch (c.grouping) {
            case Grouping::ParkingOffice:
                where += QStringLiteral(" AND v.管理处 = ?");
                binds << key;
                break;
            case Grouping::ParkingGarage:
                // The garage's office is the run's first office: a garage row of another
                // office lists nothing.
                if (!c.offices.isEmpty()) {
                    where += QStringLiteral(" AND v.管理处 = ? AND g.ID = ?");
                    binds << c.offices.first() << key;
                }
                break;
            // A renter's row of the parking-by-car grouping: its key is the registration's ID.
            default:
                where += QStringLiteral(" AND r.登记ID = ?");
                binds << key;
                break;
            }
        }
        order = QStringLiteral("v.管理处, v.车库编号, COALESCE(v.车位编号, '')");
    }
    // Comes after the items, natures, offices and key, because the condition is appended at the
    // end of WHERE and its months must be the last binds.
    const QString column = drillColumnSql(d, r.column, c.month, binds);
    if (!column.isEmpty())
        where += QStringLiteral(" AND ") + column;
    order += r.byMonth ? QStringLiteral(", z.ZJ_CNY, z.ZJ_LX") : QStringLiteral(", z.ZJ_LX, z.ZJ_CNY");
    // The record ID settles ties, so equal item and month always list in the same order.
    order += QStringLiteral(", z.ZJ_ID");

    // The four pieces go in through one arg() call, so a percent sign inside one of them is not
    // taken for a place marker. The code below reads the fields by position: the place is 0, the
    // amounts 3 and 4, and the dates 5 to 9.
    const QString sql = QStringLiteral("SELECT %1, z.ZJ_CNY, TRIM(z.ZJ_LX), z.ZJ_JE, z.收入, z.ZJ_SKRQ, z.ZJ_Jzrq, z.ZJ_Tzrq, z.ZJ_BDRQ, z.ZJ_TKRQ "
                                       "FROM %2 WHERE %3 ORDER BY %4")
                            .arg(place, from, where, order);
    control.step(S("正在从数据库获得数据,稍等..."));
    QSqlQuery q = db.exec(sql, binds);
    control.step(S("正在列表从数据库获得的数据,稍等..."));
    const Amount kind = amountOf(r.column);
    while (q.next()) {
        DrillLine l;
        l.place = q.value(0).toString();
        l.month = q.value(1).toString();
        // The code is trimmed in the query so that it can match the keys of itemTexts; a code
        // missing there gives an empty text.
        l.item = r.itemTexts.value(q.value(2).toString());
        const Decimal gross = Decimal::fromVariant(q.value(3));
        // A net left 0 or empty by the collection counts whole, as in the report's cells.
        const Decimal stored = Decimal::fromVariant(q.value(4));
        // The fallback makes the tax zero: gross 50.00 with an empty 收入 shows 50.00 as net and
        // 0.00 as tax.
        const Decimal net = q.value(4).isNull() || stored.isZero() ? gross : stored;
        switch (kind) {
        case Amount::Gross: l.amount = gross; break;
        case Amount::Net: l.amount = net; break;
        case Amount::Tax: l.amount = gross - net; break;
        }
        l.collected = toDate(q.value(5));
        l.settled = toDate(q.value(6));
        l.adjusted = toDate(q.value(7));
        l.changed = toDate(q.value(8));
        l.refunded = toDate(q.value(9));
        out << l;
    }
    return out;
}

// Lists balances instead of receivables, with the amount depending on the column. The IN lists
// need at least one office, item and nature, hence the checks before the statement is built.
QList<DrillLine> openingLines(Db& db, const DrillRequest& r, report::RunControl& control)
{
    QList<DrillLine> out;
    const Choices& c = r.choices;
    if (c.scope() != Scope::Daily || !drillHasOpenings(r.column) || c.grouping == Grouping::None || c.offices.isEmpty()
        || c.items.isEmpty() || c.natures.isEmpty())
        return out;
    const Dialect& d = db.dialect();
    QVariantList binds;
    // The collections on each balance: before the year, in the month, from January to the month.
    const QString sums = monthlyb::openingCollectionsSql(d, c.month, binds);

    QString from = QStringLiteral("WYZQ q JOIN 业主表 ho ON ho.ZH_ID = q.ZH_ID JOIN 室表 s ON s.S_ID = ho.S_ID JOIN 楼表 b ON b.L_ID = s.L_ID");
    // The committee grouping reaches its rows through the building's committee link, the others
    // through the office's own record; as both are inner joins, a building lacking that record
    // drops out.
    from += c.grouping == Grouping::Committee ? QStringLiteral(" JOIN YWH_FW wf ON wf.L_ID = b.L_ID JOIN YWH w ON w.YWH_ID = wf.YWH_ID")
                                              : QStringLiteral(" JOIN 设置管理处 o ON o.GYD_DH = b.管理处");
    // Stands in FROM, ahead of WHERE, which is why its months were bound first. The left join
    // keeps balances on which nothing was collected.
    from += QStringLiteral(" LEFT JOIN ") + sums + QStringLiteral(" ON p.QC_ID = q.QC_ID");

    QString where = QStringLiteral("b.管理处 IN (%1) AND q.QC_lx IN (%2) AND q.FWXZ_DH IN (%3)")
                        .arg(marks(c.offices.size()), marks(c.items.size()), marks(c.natures.size()));
    appendAll(binds, c.offices);
    appendAll(binds, c.items);
    appendAll(binds, c.natures);
    switch (c.grouping) {
    case Grouping::Office: where += QStringLiteral(" AND b.管理处 = ?"); break;
    case Grouping::Nature: where += QStringLiteral(" AND q.FWXZ_DH = ?"); break;
    case Grouping::FeeItem: where += QStringLiteral(" AND q.QC_lx = ?"); break;
    case Grouping::Committee: where += QStringLiteral(" AND wf.YWH_ID = ?"); break;
    case Grouping::Building: where += QStringLiteral(" AND b.L_ID = ?"); break;
    case Grouping::Unit: where += QStringLiteral(" AND s.S_ID = ?"); break;
    default: return out;
    }
    // The key's mark is the last one in WHERE, after the three IN lists.
    binds << monthlyb::keyValue(c.grouping, r.key);

    const QString sql = QStringLiteral("SELECT %1, q.QC_yszj, p.before, p.inmonth, p.inyear, TRIM(q.QC_lx) FROM %2 WHERE %3 ORDER BY %4, q.QC_lx, q.QC_ID")
                            .arg(monthlyb::streetAddress(QStringLiteral("b"), QStringLiteral("s")), from, where,
                                 monthlyb::dailyPlaceOrder(c.grouping));
    control.step(S("正在从数据库获得数据,稍等..."));
    QSqlQuery q = db.exec(sql, binds);
    control.step(S("正在列表从数据库获得的数据,稍等..."));
    while (q.next()) {
        Decimal amount;
        // Column 5 is what was still owed when the year began: a balance of 500.00 with 120.00
        // collected before the year shows 380.00. Column 9 takes the month's collections, 17 and
        // 28 those from January to the month.
        if (r.column == 5)
            amount = Decimal::fromVariant(q.value(1)) - Decimal::fromVariant(q.value(2));
        else if (r.column == 9)
            amount = Decimal::fromVariant(q.value(3));
        else
            amount = Decimal::fromVariant(q.value(4));
        // Keeps out balances that add nothing to the cell, such as one fully collected before the
        // year in column 5.
        if (amount.isZero())
            continue;
        DrillLine l;
        l.place = q.value(0).toString();
        l.month = S("期初");
        l.item = r.itemTexts.value(q.value(5).toString());
        l.amount = amount;
        out << l;
    }
    return out;
}

QStringList drillHeads()
{
    // Each padded with the blanks that give its column its first width.
    const auto head = [](const char* text, int blanks) { return S(text) + QString(blanks, QLatin1Char(' ')); };
    return {head("序", 5),        head("地址/车位", 15), head("年月", 8),     head("项目", 25),     head("金额", 9),
            head("收款日期", 8), head("结账日期", 8),   head("调整日期", 8), head("补打日期", 8), head("退款日期", 8)};
}

// Numbers rows by the table's current size, so the totals row follows on: three lines give a
// totals row numbered 4, and an empty list gives a single totals row numbered 1.
QList<QStringList> drillTable(const QList<DrillLine>& lines)
{
    QList<QStringList> out;
    out.reserve(lines.size() + 1);
    monthlyb::DrillTotals totals;
    for (const DrillLine& l : lines) {
        QStringList row{QString::number(out.size() + 1), l.place, l.month, l.item, l.amount.toString(2)};
        // The dates are passed in the order of the last five heads; changing one order without the
        // other would put dates and their totals under the wrong head.
        totals.add(row, l.amount, {l.collected, l.settled, l.adjusted, l.changed, l.refunded});
        out << row;
    }
    out << totals.row(int(out.size()) + 1, 3);
    return out;
}

} // namespace reports::monthlyc
