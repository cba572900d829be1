/*
 * Builds and runs the queries that list the single lines behind one figure of the monthly report.
 * A column number picks a condition template whose marks stand for the report month, its January
 * and the line's dates. The marks become positional parameters in boundMonths, or named ones when
 * drillLinesRead writes the same statement for SQLite and PostgreSQL over one shared map of
 * values. drillLines then runs the text that suits the database, while openingLines computes the
 * opening balances that some columns add. Both give DrillLine rows, which drillTable turns into
 * text cells closed by a total row.
 */
#include "reports/monthlydrill.h"

#include <QRegularExpression>
#include <QSqlQuery>

#include "common/dateparse.h"
#include "common/db.h"
#include "common/text.h"
#include "property/buildings.h"
#include "receivables/receivablestate.h"

namespace reports::monthlyb {

namespace {

// The same columns as the cases of columnTemplate; keep the two in step. A column listed here
// without a template would get no condition in drillLinesRead, and the drill would show every line
// of the key.
const QList<int> kDrillColumns = {2, 3, 5, 7, 8, 9, 10, 12, 13, 14, 15, 16, 21, 22, 24, 25, 26, 27};

// The text with its date marks ({SK}, {TK}, {BD}, {JZ}, {TZ}) turned into the months
// of z's dates in the dialect's form.
QString dateMonths(const Dialect& d, QString text)
{
    // Only the date marks are resolved here. {M} and {Y} stay in the text, because the callers
    // differ in how they pass the months: "?" or a name.
    const QList<QPair<QString, QString>> dates = {{QStringLiteral("{SK}"), QStringLiteral("z.ZJ_SKRQ")},
                                                  {QStringLiteral("{TK}"), QStringLiteral("z.ZJ_TKRQ")},
                                                  {QStringLiteral("{BD}"), QStringLiteral("z.ZJ_BDRQ")},
                                                  {QStringLiteral("{JZ}"), QStringLiteral("z.ZJ_Jzrq")},
                                                  {QStringLiteral("{TZ}"), QStringLiteral("z.ZJ_Tzrq")}};
    for (const auto& [mark, column] : dates)
        text.replace(mark, d.monthKey(column));
    return text;
}

} // namespace

// Appends one value to `binds` for each {M} or {Y}, in the order the marks stand in the text. With
// month 202405, "{Y} <= x AND x <= {M}" becomes "? <= x AND x <= ?" and appends 202401 and 202405.
// The values of any SQL placed before this text must already be in `binds`. A text without these
// marks adds no values.
QString boundMonths(const Dialect& d, QString text, const QString& month, QVariantList& binds)
{
    const QString january = month.left(4) + QStringLiteral("01");
    text = dateMonths(d, text);
    static const QRegularExpression marks(QStringLiteral("\\{[MY]\\}"));
    QString out;
    qsizetype from = 0;
    // One pass over both marks at once: replacing all {M} and then all {Y} would bind the values
    // out of the order of their "?" marks.
    for (auto it = marks.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += text.mid(from, m.capturedStart() - from) + QLatin1Char('?');
        binds << (m.captured() == QStringLiteral("{M}") ? month : january);
        from = m.capturedEnd();
    }
    return out + text.mid(from);
}

namespace {

using receivables::Mark;

// A dated mark as it stood at the report's month ({M}) or before its January ({Y}),
// compared by month key.
QString unpaidAt(const QString& moment)
{
    return receivables::lackedAt(Mark::Collected, QStringLiteral("z"), QStringLiteral("{SK}"), moment);
}
QString unpaidBefore(const QString& moment)
{
    return receivables::lackedBefore(Mark::Collected, QStringLiteral("z"), QStringLiteral("{SK}"), moment);
}
// Collected by the month and not refunded at its end.
QString paidUnrefundedAt()
{
    return receivables::hadBy(Mark::Collected, QStringLiteral("z"), QStringLiteral("{SK}"), QStringLiteral("{M}")) + QStringLiteral(" AND ") +
           receivables::lackedAt(Mark::Refunded, QStringLiteral("z"), QStringLiteral("{TK}"), QStringLiteral("{M}"));
}

// The column conditions; the parking form where it differs (collections only, no refunds).
QString columnTemplate(int column, bool parking)
{
    const QString cny = QStringLiteral("z.ZJ_CNY");
    // For daily fees a refund in the month counts like a collection in it, so a line collected in
    // March and refunded in May answers to both months. The brackets keep the OR together when
    // further conditions are joined with AND. Columns 7 to 10 share this condition and split it by
    // ZJ_CNY: the month itself, earlier this year, before January, and after the month, so no line
    // falls into two of them.
    const QString paidInMonth = parking ? QStringLiteral("{SK} = {M}") : QStringLiteral("({SK} = {M} OR {TK} = {M})");
    switch (column) {
    case 2:
        return cny + QStringLiteral(" = {M}");
    case 3:
        return receivables::setAt(Mark::AddedLater, QStringLiteral("z"), QStringLiteral("{BD}"), QStringLiteral("{M}"));
    case 5:
        // Lines from before January, not added after the month and still unpaid when January
        // began. They must also meet one of three alternatives: standing; settled and adjusted,
        // with the adjustment in January or later; or settled in a month after the line's own. The
        // outer bracket holds the three together; without it the ORs would let lines past the
        // first conditions.
        return cny + QStringLiteral(" < {Y} AND ") +
               receivables::notSetAfter(Mark::AddedLater, QStringLiteral("z"), QStringLiteral("{BD}"), QStringLiteral("{M}")) +
               QStringLiteral(" AND ") + unpaidBefore(QStringLiteral("{Y}")) + QStringLiteral(" AND (") + receivables::condition(receivables::State::Standing, QStringLiteral("z")) + QStringLiteral(" OR (") +
               receivables::has(Mark::Settled, QStringLiteral("z")) + QStringLiteral(" AND ") + receivables::has(Mark::Adjusted, QStringLiteral("z")) +
               QStringLiteral(" AND {TZ} >= {Y}) OR (") + receivables::has(Mark::Settled, QStringLiteral("z")) + QStringLiteral(" AND ") + cny +
               QStringLiteral(" < {JZ}))");
    case 7:
        return cny + QStringLiteral(" = {M} AND ") + paidInMonth;
    case 8:
        // January up to the month before the report's: for 202405 that is 202401 to 202404. For a
        // January report the range is empty, and so is the column.
        return QStringLiteral("{Y} <= ") + cny + QStringLiteral(" AND ") + cny + QStringLiteral(" < {M} AND ") + paidInMonth;
    case 9:
        return cny + QStringLiteral(" < {Y} AND ") + paidInMonth;
    case 10:
        return cny + QStringLiteral(" > {M} AND ") + paidInMonth;
    case 12:
        return cny + QStringLiteral(" = {M} AND {SK} < {M}");
    case 13:
        return cny + QStringLiteral(" > {M} AND {SK} <= {M}");
    case 14:
        // Parking asks for a collection within the year, daily fees for one at any time up to the
        // month. A line of 202402 collected in 202312 is therefore listed for daily fees but not
        // for parking.
        return QStringLiteral("{Y} <= ") + cny + QStringLiteral(" AND ") + cny + QStringLiteral(" <= {M} AND ")
               + (parking ? QStringLiteral("{Y} <= {SK} AND {SK} <= {M}") : QStringLiteral("{SK} <= {M}"));
    case 15:
        return cny + QStringLiteral(" < {Y} AND {Y} <= {SK} AND {SK} <= {M}");
    case 16:
        return QStringLiteral("{Y} <= {TK} AND {TK} <= {M}");
    case 21:
        return QStringLiteral("{Y} <= ") + cny + QStringLiteral(" AND ") + cny + QStringLiteral(" <= {M} AND ") + unpaidAt(QStringLiteral("{M}"));
    case 22:
        return cny + QStringLiteral(" < {Y} AND ") + unpaidAt(QStringLiteral("{M}"));
    case 24:
        return QStringLiteral("{Y} <= {SK} AND {SK} <= {M}");
    case 25:
        // Narrows the paid and unrefunded lines to those that are adjusted by the month and
        // settled, and whose own month is not before the settlement month.
        return paidUnrefundedAt() + QStringLiteral(" AND ") +
               receivables::hadBy(Mark::Adjusted, QStringLiteral("z"), QStringLiteral("{TZ}"), QStringLiteral("{M}")) + QStringLiteral(" AND ") +
               receivables::has(Mark::Settled, QStringLiteral("z")) + QStringLiteral(" AND ") + cny + QStringLiteral(" >= {JZ}");
    case 26:
        return cny + QStringLiteral(" < {M} AND {SK} = {M}");
    case 27:
        return cny + QStringLiteral(" = {M} AND ") + unpaidAt(QStringLiteral("{M}"));
    default:
        // An empty text means the column has no condition; callers test for it before joining it
        // with AND.
        return QString();
    }
}

} // namespace

// Groupings whose key is a numeric id. The others, such as office or fee item, are keyed by text
// codes and must not pass through a number, which would lose leading zeros.
bool numericKey(Grouping g)
{
    switch (g) {
    case Grouping::Committee:
    case Grouping::Building:
    case Grouping::Unit:
    case Grouping::ParkingGarage:
    case Grouping::ParkingCar:
        return true;
    default:
        return false;
    }
}

// Turns the key's text into the type its column is compared with: "12" becomes the number 12 for a
// building, while an office code stays text. Empty text is no number either and ends as -1.
QVariant keyValue(Grouping g, const QString& key)
{
    if (!numericKey(g))
        return key;
    bool ok = false;
    const qint64 id = key.toLongLong(&ok);
    return ok ? QVariant(id) : QVariant(qint64(-1)); // a key that is no id matches nothing
}

namespace {

// In SQL, joining NULL to a text gives NULL, so a missing value takes its prefix away with it
// instead of leaving a stray separator. An empty but non-NULL value still shows the prefix. The
// prefix goes straight into a quoted SQL literal, so it must hold no single quote.
QString piece(const QString& prefix, const QString& expr)
{
    return QStringLiteral("COALESCE('%1' || %2, '')").arg(prefix, expr);
}

} // namespace

// `b` and `s` are the aliases of the building and unit tables in the caller's FROM. Each part
// brings its own suffix and vanishes with it when NULL: 弄 12, 号 3 and 室 401 give "12弄3号401室", and
// without the 弄 "3号401室".
QString streetAddress(const QString& b, const QString& s)
{
    return QStringLiteral("COALESCE(%1.路, '') || COALESCE(%1.弄 || '弄', '') || COALESCE(%1.支弄 || '支弄', '') || "
                          "COALESCE(%1.号 || '号', '') || COALESCE(%2.室 || '室', '')")
        .arg(b, s);
}

namespace {

// Sorts numbers held as text by their size: "2" comes before "10" because it is shorter, where
// plain text order would put "10" first. NULL counts as empty and comes first.
QString byLengthThenText(const QString& expr)
{
    return QStringLiteral("LENGTH(COALESCE(%1, '')), COALESCE(%1, '')").arg(expr);
}

} // namespace

// Sorts only as deep as the grouping leaves open: one unit needs no address, one building only its
// rooms. The Building form names the alias `s` alone, which lets drillLinesRead use it in
// subqueries that have no `b`. Ending on S_ID keeps units with the same room text apart.
QString dailyPlaceOrder(Grouping g)
{
    if (g == Grouping::Unit)
        return QStringLiteral("s.S_ID");
    const QString room = byLengthThenText(QStringLiteral("s.室")) + QStringLiteral(", s.S_ID");
    if (g == Grouping::Building)
        return room;
    return QStringLiteral("b.管理处, COALESCE(b.路, ''), ") + byLengthThenText(QStringLiteral("b.弄")) + QStringLiteral(", ")
           + byLengthThenText(QStringLiteral("b.支弄")) + QStringLiteral(", ") + byLengthThenText(QStringLiteral("b.号"))
           + QStringLiteral(", ") + room;
}

namespace {

// Reads by position, so the order here must follow the SELECT list at the end of drillLinesRead.
DrillLine lineOf(const QSqlQuery& q)
{
    DrillLine l;
    l.place = q.value(0).toString();
    // A NULL area, as parking lines have, leaves the cell empty rather than showing a figure.
    if (!q.value(1).isNull())
        l.area = Decimal::fromVariant(q.value(1)).toString(2);
    l.month = q.value(2).toString();
    l.item = q.value(3).toString();
    l.amount = Decimal::fromVariant(q.value(4));
    l.collected = toDate(q.value(5));
    l.settled = toDate(q.value(6));
    l.adjusted = toDate(q.value(7));
    l.changed = toDate(q.value(8));
    l.refunded = toDate(q.value(9));
    return l;
}

QString dateText(const QDate& d)
{
    return d.isValid() ? userDateText(d) : QString();
}

} // namespace

bool isDrillColumn(int column)
{
    return kDrillColumns.contains(column);
}

bool drillHasOpenings(int column)
{
    // [5], [9], [15] and [24] add opening balances, and so do [22] = [5] − [15] and
    // [26] = [8] + [9], which the run takes from those shown figures.
    return column == 5 || column == 9 || column == 15 || column == 22 || column == 24 || column == 26;
}

// The column's condition with positional marks, for statements bound in order. A column without a
// template gives an empty text and leaves `binds` untouched.
QString drillColumnSql(const Dialect& d, int column, bool parking, const QString& month, QVariantList& binds)
{
    const QString t = columnTemplate(column, parking);
    return t.isEmpty() ? QString() : boundMonths(d, t, month, binds);
}

// A derived table `p` with one row per opening balance (QC_ID). For 202405, `before` sums
// collections earlier than 202401, `inmonth` those of 202405, and `inyear` those from 202401 to
// 202405, so `inyear` includes `inmonth`. An opening balance without collections has no row, hence
// the caller's outer join.
QString openingCollectionsSql(const Dialect& d, const QString& month, QVariantList& binds)
{
    // The months are bound in the inner select: the exact sum may repeat its expression.
    const QString collected = d.monthKey(QStringLiteral("y.SZ_szrq"));
    // A CASE without ELSE gives NULL for collections outside its period, and sums pass over NULL.
    const QString sums =
        QStringLiteral("(SELECT x.QC_ID, %1 AS before, %2 AS inmonth, %3 AS inyear FROM (SELECT y.QC_ID, "
                       "CASE WHEN %4 < ? THEN y.SZ_je END AS je_before, CASE WHEN %4 = ? THEN y.SZ_je END AS je_month, "
                       "CASE WHEN %4 >= ? AND %4 <= ? THEN y.SZ_je END AS je_year FROM WYSZ y) x GROUP BY x.QC_ID) p")
            .arg(report::exactSum(d, QStringLiteral("x.je_before")), report::exactSum(d, QStringLiteral("x.je_month")),
                 report::exactSum(d, QStringLiteral("x.je_year")), collected);
    const QString january = month.left(4) + QStringLiteral("01");
    // Follows the "?" marks of the inner select from left to right: before, in month, then the two
    // ends of the year's range.
    binds << january << month << january << month;
    return sums;
}

namespace {

// A column's condition with its months named: {M} ":month", {Y} ":january" (values
// set by drillLinesRead), the dates' months in the dialect's form.
QString namedMonths(const Dialect& d, const QString& text)
{
    // A name may occur several times and still needs a single value, so unlike boundMonths nothing
    // is collected here.
    return dateMonths(d, text).replace(QStringLiteral("{M}"), QStringLiteral(":month")).replace(QStringLiteral("{Y}"), QStringLiteral(":january"));
}

// A fragment of the run's line source with its "?" marks (outside quoted texts) named
// ":<prefix>0", ":<prefix>1", … in the order they fall, their values from `binds` set
// under those names. A count of marks other than the values' is a programming error.
QString namedMarks(const QString& fragment, const QVariantList& binds, const QString& prefix, QVariantMap& values)
{
    QString out;
    out.reserve(fragment.size() + 4 * binds.size());
    qsizetype n = 0;
    bool quoted = false;
    for (const QChar ch : fragment) {
        // A doubled quote inside a literal flips the flag twice and so leaves it as it was: in
        // 'a''?' the "?" still counts as quoted.
        if (ch == u'\'') quoted = !quoted;
        if (ch != u'?' || quoted) {
            out += ch;
            continue;
        }
        if (n >= binds.size()) throw DbError(QStringLiteral("明细语句的片段比它的值多出参数 ?"));
        const QString name = prefix + QString::number(n);
        out += u':' + name;
        values.insert(name, binds.at(n++));
    }
    // Values left over mean that marks and values are out of step, so the statement stops here
    // rather than running with shifted values.
    if (n != binds.size()) throw DbError(QStringLiteral("明细语句的片段少了参数 ?"));
    return out;
}

} // namespace

DrillRead drillLinesRead(const DrillRequest& r)
{
    DrillRead read;
    const Choices& c = r.choices;
    const bool parking = c.scope() == Scope::Parking;
    // Owner rows exist only in parking; for daily fees the flag has no effect.
    const Pass pass = parking && r.ownerRow ? Pass::SpaceOwners : Pass::Lines;
    QVariantMap& values = read.values;
    values.insert(QStringLiteral("key"), keyValue(c.grouping, r.key));
    values.insert(QStringLiteral("month"), c.month);
    values.insert(QStringLiteral("january"), c.month.left(4) + QStringLiteral("01"));
    // The building grouping filters inside subqueries as well as in the WHERE, so its id goes in
    // under a second name.
    if (!parking && c.grouping == Grouping::Building) values.insert(QStringLiteral("building"), keyValue(c.grouping, r.key));

    // Writes the statement for one dialect and, as a side effect, puts the line source's values
    // into `values`.
    const auto textFor = [&](const Dialect& d) {
        const monthlyrules::LineSource src = lineSource(d, c, pass);
        QString place;
        QString area = QStringLiteral("NULL");
        QString from = src.from;
        QString order;
        if (!parking) {
            if (c.grouping == Grouping::Committee) {
                // Owners' lines: the unit's address and its own area.
                place = buildingAddressSql(QStringLiteral("b")) + QStringLiteral(" || COALESCE(s.室, '')");
                area = QStringLiteral("s.建筑面积");
                order = dailyPlaceOrder(c.grouping);
            } else if (c.grouping == Grouping::Building) {
                // One building: its units are numbered in room order once, so that the lines
                // sort on that number rather than on the room texts of every line; the areas
                // are summed for the building's contracts alone.
                const QString buildingContracts =
                    QStringLiteral("(SELECT bu.合同ID FROM 合同单元信息 bu JOIN 室表 bs ON bs.S_ID = bu.单元ID WHERE bs.L_ID = :building)");
                place = QStringLiteral("COALESCE(h.座落, '') || ' ' || COALESCE(h.对方单位, '')");
                if (d.isPostgres()) {
                    // The server numbers the building's units in the unit scan and looks each
                    // contract's lines up from there.
                    from = contractPathThrough(
                        QStringLiteral("(SELECT s.*, ROW_NUMBER() OVER (ORDER BY %1) AS 次序 FROM 室表 s WHERE s.L_ID = :building)")
                            .arg(dailyPlaceOrder(c.grouping)));
                    order = QStringLiteral("s.次序");
                } else {
                    // SQLite would start from every contract of the mall, or match each line
                    // against all of the building's numbered units (a derived table has no
                    // index): the first units of the building's contracts alone are ranked in
                    // room order where they are gathered (a contract's first unit is still
                    // the least of all its units; contracts sharing a first unit share its
                    // rank), and each line's unit is found by its key.
                    from = contractPathThrough(
                        QStringLiteral("室表"),
                        QStringLiteral("(SELECT x.合同ID, x.单元ID, DENSE_RANK() OVER (ORDER BY %1) AS 次序 FROM (SELECT 合同ID, MIN(单元ID) AS 单元ID "
                                       "FROM 合同单元信息 WHERE 合同ID IN %2 GROUP BY 合同ID) x JOIN 室表 s ON s.S_ID = x.单元ID WHERE s.L_ID = :building)")
                            .arg(dailyPlaceOrder(c.grouping), buildingContracts));
                    order = QStringLiteral("fu.次序");
                }
                // Restricted by contract, not by unit: a contract with 100 m² in this building and
                // 50 m² in another shows 150, its whole area. The outer join keeps lines whose
                // contract has no area.
                from += QStringLiteral(" LEFT JOIN (SELECT cu.合同ID, SUM(su.建筑面积) AS 面积 FROM 合同单元信息 cu "
                                       "JOIN 室表 su ON su.S_ID = cu.单元ID WHERE cu.合同ID IN %1 GROUP BY cu.合同ID) ar ON ar.合同ID = h.ID")
                            .arg(buildingContracts);
                area = QStringLiteral("ar.面积");
            } else {
                place = QStringLiteral("COALESCE(h.座落, '') || ' ' || COALESCE(h.对方单位, '')");
                // The areas are summed per contract before joining. Joining the units directly
                // would repeat each fee line once per unit of its contract and inflate the
                // amounts.
                from += QStringLiteral(" LEFT JOIN (SELECT cu.合同ID, SUM(su.建筑面积) AS 面积 FROM 合同单元信息 cu "
                                       "JOIN 室表 su ON su.S_ID = cu.单元ID GROUP BY cu.合同ID) ar ON ar.合同ID = h.ID");
                area = QStringLiteral("ar.面积");
                order = dailyPlaceOrder(c.grouping);
            }
        } else if (pass == Pass::SpaceOwners) {
            place = QStringLiteral("'[' || v.车库编号 || '] ' || COALESCE(v.车位编号, '') || ") + piece(QStringLiteral(" "), QStringLiteral("c.产权人"))
                    + QStringLiteral(" || ") + piece(QStringLiteral(" |"), QStringLiteral("c.车牌号")) + QStringLiteral(" || ' [产权人]'");
            order = QStringLiteral("v.管理处, v.车库编号, COALESCE(v.车位编号, ''), c.ID");
        } else {
            // A registration without a space number shows its id instead: 登记ID 15 reads "非固定15".
            // Every part that may be missing is guarded, since a single NULL would blank the whole
            // text.
            place = QStringLiteral("'[' || COALESCE(r.车库编号, '') || '] ' || COALESCE(r.车位编号, '非固定' || CAST(r.登记ID AS VARCHAR(30))) || ")
                    + piece(QStringLiteral(" "), QStringLiteral("r.地址")) + QStringLiteral(" || ") + piece(QStringLiteral(" "), QStringLiteral("r.车主姓名"))
                    + QStringLiteral(" || ") + piece(QStringLiteral(" |"), QStringLiteral("r.牌照号"));
            order = QStringLiteral("r.管理处, COALESCE(r.车库编号, ''), COALESCE(r.车位编号, ''), r.登记ID");
        }
        // The place always leads; the flag only decides whether a place's lines run by month and
        // then item, or the other way round.
        order += r.byMonth ? QStringLiteral(", z.ZJ_CNY, z.ZJ_LX") : QStringLiteral(", z.ZJ_LX, z.ZJ_CNY");
        // The line's own id comes last, so lines equal in all else keep the same order from one
        // run to the next.
        order += QStringLiteral(", z.ZJ_ID");

        // The line source's offices or places and items, named in the order they fall.
        QString where = namedMarks(src.where, src.binds, QStringLiteral("source"), values);
        where += QStringLiteral(" AND ") + src.key + QStringLiteral(" = :key");
        // The column's condition: each lies within the run's month window (lines open or
        // collected since January, …), so the lines listed are the lines the cell adds.
        const QString column = columnTemplate(r.column, parking);
        if (!column.isEmpty())
            where += QStringLiteral(" AND ") + namedMonths(d, column);

        // The ten columns stand in the order lineOf reads them. All five fragments go into a
        // single arg call, which does not look for place marks inside the inserted text.
        return QStringLiteral("SELECT %1, %2, z.ZJ_CNY, f.XM, z.ZJ_JE, z.ZJ_SKRQ, z.ZJ_Jzrq, z.ZJ_Tzrq, z.ZJ_BDRQ, z.ZJ_TKRQ "
                              "FROM %3 WHERE %4 ORDER BY %5")
            .arg(place, area, from, where, order);
    };
    // Both calls write the same names into the one `values` map, the second over the first. The
    // line source must therefore give the same values in the same order for both dialects.
    read.query = NamedQuery{QStringLiteral("综合月报表B明细"), textFor(Dialect(DbBackend::SQLite)), textFor(Dialect(DbBackend::PostgreSQL))};
    return read;
}

QList<DrillLine> drillLines(Db& db, const DrillRequest& r, report::RunControl& control)
{
    QList<DrillLine> out;
    const Choices& c = r.choices;
    // Without a grouping there is no key to filter by, and without a template no condition, so the
    // list stays empty and no query runs.
    if (c.grouping == Grouping::None || !isDrillColumn(r.column))
        return out;
    const DrillRead read = drillLinesRead(r);
    const BoundStatement statement = read.query.boundFor(db, read.values);
    control.step(S("正在从数据库获得数据,稍等..."));
    // Kept prepared: a drill is asked again and again with the same form, cell after cell.
    db.runKept(statement.sql, statement.binds, [&](QSqlQuery& q) {
        // Starts the list over, so that rows are not doubled if this handler is run again for the
        // same statement.
        out.clear();
        control.step(S("正在列表从数据库获得的数据,稍等..."));
        while (q.next())
            out << lineOf(q);
    });
    return out;
}

// Lists what opening balances contribute to a figure. They are kept apart from the fee lines, so
// this runs its own query over WYZQ and works out the amount per column in code.
QList<DrillLine> openingLines(Db& db, const DrillRequest& r, report::RunControl& control)
{
    QList<DrillLine> out;
    const Choices& c = r.choices;
    // Parking figures take no opening balances. Empty offices or items return here too, before
    // they could make an IN list with nothing in it.
    if (c.scope() != Scope::Daily || !drillHasOpenings(r.column) || c.grouping == Grouping::None || c.offices.isEmpty()
        || c.items.isEmpty())
        return out;
    const Dialect& d = db.dialect();
    QVariantList binds;
    // Must come first: its four values belong to the join, which stands before the WHERE. The
    // offices, the items and the key follow in the order of their marks.
    const QString sums = openingCollectionsSql(d, c.month, binds);

    QString from = QStringLiteral("WYZQ q JOIN 业主表 ho ON ho.ZH_ID = q.ZH_ID JOIN 室表 s ON s.S_ID = ho.S_ID JOIN 楼表 b ON b.L_ID = s.L_ID");
    // Joined only for the committee grouping. Elsewhere it would drop buildings without a
    // committee and repeat the balances of a building that has several.
    if (c.grouping == Grouping::Committee)
        from += QStringLiteral(" JOIN YWH_FW wf ON wf.L_ID = b.L_ID JOIN YWH w ON w.YWH_ID = wf.YWH_ID");
    // The outer join keeps balances on which nothing was ever collected.
    from += QStringLiteral(" LEFT JOIN ") + sums + QStringLiteral(" ON p.QC_ID = q.QC_ID JOIN SetupSFXM f ON f.DH = q.QC_LX");

    QString where = QStringLiteral("b.管理处 IN (%1) AND f.DH IN (%2)").arg(bindMarks(c.offices.size()), bindMarks(c.items.size()));
    for (const QString& o : c.offices)
        binds << o;
    for (const QString& i : c.items)
        binds << i;
    QString keyColumn;
    switch (c.grouping) {
    case Grouping::Office: keyColumn = QStringLiteral("b.管理处"); break;
    case Grouping::Nature: keyColumn = QStringLiteral("q.FWXZ_DH"); break;
    case Grouping::FeeItem: keyColumn = QStringLiteral("q.QC_LX"); break;
    case Grouping::Committee: keyColumn = QStringLiteral("w.YWH_ID"); break;
    case Grouping::Building: keyColumn = QStringLiteral("b.L_ID"); break;
    case Grouping::Unit: keyColumn = QStringLiteral("s.S_ID"); break;
    default: return out;
    }
    where += QStringLiteral(" AND ") + keyColumn + QStringLiteral(" = ?");
    binds << keyValue(c.grouping, r.key);

    const QString sql = QStringLiteral("SELECT %1, q.QC_yszj, p.before, p.inmonth, p.inyear, f.XM FROM %2 WHERE %3 ORDER BY %4, q.QC_LX, q.QC_ID")
                            .arg(streetAddress(QStringLiteral("b"), QStringLiteral("s")), from, where, dailyPlaceOrder(c.grouping));
    control.step(S("正在从数据库获得数据,稍等..."));
    db.runKept(sql, binds, [&](QSqlQuery& q) {
        out.clear();
        control.step(S("正在列表从数据库获得的数据,稍等..."));
        while (q.next()) {
            // What was still open when January began: the opening balance less the collections
            // before it.
            const Decimal owedAtJanuary = Decimal::fromVariant(q.value(1)) - Decimal::fromVariant(q.value(2));
            Decimal amount;
            // With a balance of 1000, 300 collected before January, 250 since then and 100 of that
            // in the month, column 5 gives 700, columns 9 and 26 give 100, column 22 gives 450,
            // and columns 15 and 24 give 250.
            if (r.column == 5)
                amount = owedAtJanuary;
            else if (r.column == 9 || r.column == 26)
                amount = Decimal::fromVariant(q.value(3));
            else if (r.column == 22)
                amount = owedAtJanuary - Decimal::fromVariant(q.value(4));
            else
                amount = Decimal::fromVariant(q.value(4));
            // A balance that adds nothing to the column is left out, such as one fully collected
            // before January in column 5.
            if (amount.isZero())
                continue;
            DrillLine l;
            l.place = q.value(0).toString();
            // Opening balances have no month of their own, so this text stands in its place. Area
            // and dates stay unset and show as empty cells.
            l.month = S("期初");
            l.item = q.value(5).toString();
            l.amount = amount;
            out << l;
        }
    });
    return out;
}

// Eleven heads, matching cell for cell the rows of drillTable: number, four descriptive columns,
// amount and the five dates.
QStringList drillHeads()
{
    // The trailing blanks give the columns their first widths.
    return {S("序 "),
            S("地址/车位               "),
            S("建筑面积"),
            S("年月   "),
            S("项目              "),
            S("金额     "),
            S("收款日期    "),
            S("结账日期    "),
            S("调整日期    "),
            S("补打日期    "),
            S("退款日期    ")};
}

// Appends the five date cells to `row` and adds the amount to the total of each date that is set.
// A line of 100 both collected and settled raises `total` once and two dated totals by 100 each,
// so the dated totals need not add up to `total`. The order of `dates` must be that of the heads.
void DrillTotals::add(QStringList& row, const Decimal& amount, const QDate (&dates)[5])
{
    total += amount;
    for (int i = 0; i < 5; ++i) {
        row << dateText(dates[i]);
        if (dates[i].isValid())
            dated[i] += amount;
    }
}

// `labels` is the number of columns between the number and the amount; each is filled with the
// label so that the sums land under their heads. With 4 the row has 1 + 4 + 1 + 5 = 11 cells.
QStringList DrillTotals::row(int number, int labels) const
{
    QStringList cells{QString::number(number)};
    for (int i = 0; i < labels; ++i)
        cells << S("合计");
    cells << total.toString(2);
    for (const Decimal& v : dated)
        cells << v.toString(2);
    return cells;
}

QList<QStringList> drillTable(const QList<DrillLine>& lines)
{
    QList<QStringList> out;
    out.reserve(lines.size() + 1);
    DrillTotals totals;
    for (const DrillLine& l : lines) {
        // The number comes from the rows already in `out`, so it must be taken before this row is
        // appended.
        QStringList row{QString::number(out.size() + 1), l.place, l.area, l.month, l.item, l.amount.toString(2)};
        totals.add(row, l.amount, {l.collected, l.settled, l.adjusted, l.changed, l.refunded});
        out << row;
    }
    // The total row carries on the numbering: after three lines it is number 4. An empty list
    // still gives this one row, numbered 1.
    out << totals.row(int(out.size()) + 1, 4);
    return out;
}

} // namespace reports::monthlyb
