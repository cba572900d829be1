/*
 * Builds the monthly receivables report and the pieces its screens need around it. A run by
 * building, office or unit copies the matching receivables, grouped by their months, into a table
 * named after the run, reads them back as groups, decides for every group and report month which
 * sums the amount belongs to, and lays the sums out as rows of text. Months travel as yyyymm
 * integers, with 0 for "no such month", so plain comparisons order them. The refusal texts and the
 * month box check stand apart: the run functions do not call them, so a caller has to ask first.
 * The remaining functions read the pick lists and prepare titles and font size for printing.
 */
#include "reports/monthlyreport.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <QSqlQuery>

#include "common/db.h"
#include "common/grid.h"
#include "common/printsurface.h"

namespace reports::monthly {

namespace {

// Where a charge month stands relative to the report month. None means the row takes no part in
// that month at all.
enum class Period { None, EarlierYears, LastYear, ThisYear, Month, Later };

// Example for report month 202405: 202212 is EarlierYears, 202301 to 202312 LastYear, 202401 to
// 202404 ThisYear, 202405 Month and 202406 Later. The order of the tests matters, since each one
// relies on the earlier ones having failed.
Period periodOf(int charge, int month)
{
    if (charge <= 0) return Period::None;
    const int year = month / 100;
    if (charge < (year - 1) * 100 + 1) return Period::EarlierYears;
    if (charge <= (year - 1) * 100 + 12) return Period::LastYear;
    // For a January such as 202401 the upper bound is 202400, below the lower bound 202401, so no
    // charge can be ThisYear then.
    if (charge >= year * 100 + 1 && charge <= month - 1) return Period::ThisYear;
    if (charge == month) return Period::Month;
    if (charge > month) return Period::Later;
    return Period::None; // month 13 of last year, month 00 of this year
}

QString money(const Decimal& v)
{
    // Two decimals fixed here are also the precision of the later arithmetic, because gridRows
    // reads the cells back from this text.
    return report::formatNumber(v, QStringLiteral("#0.00"));
}

// Drops the run's table when the run leaves, whichever way it leaves.
class TableGuard {
public:
    // Create the guard before the table: the drop says IF EXISTS, so a failed creation is covered
    // too. The guard keeps a reference to the connection, which must outlive it.
    TableGuard(Db& db, const QString& table) : m_db(db), m_table(table) {}
    ~TableGuard()
    {
        // A destructor that lets an exception out ends the program, above all while another error
        // is already unwinding the run, so a failed drop is swallowed.
        try {
            m_db.exec(QStringLiteral("DROP TABLE IF EXISTS ") + m_table);
        } catch (const DbError&) {
            // The table is the connection's own and goes with it.
        }
    }
    TableGuard(const TableGuard&) = delete;
    TableGuard& operator=(const TableGuard&) = delete;

private:
    Db& m_db;
    QString m_table;
};

QString monthText(int m)
{
    return QString::number(m);
}

void createRunTable(Db& db, const QString& table)
{
    // The {money} and {datetime} marks stand for column types that the dialect fills in. The
    // charge month is kept as text of up to six characters, the other five months as dates.
    db.exec(db.dialect().expandTypes(db.dialect().createTempTable() + table +
                                     QStringLiteral(" (ZJ_je {money}, ZJ_CNY VARCHAR(6), ZJ_skrq {datetime}, ZJ_Jzrq {datetime}, "
                                                    "ZJ_Tzrq {datetime}, ZJ_Tkrq {datetime}, ZJ_Bdrq {datetime})")));
}

// The run table's columns, in the order of the groups' select.
const QStringList kRunColumns{QStringLiteral("ZJ_je"),   QStringLiteral("ZJ_CNY"),  QStringLiteral("ZJ_skrq"), QStringLiteral("ZJ_Jzrq"),
                              QStringLiteral("ZJ_Tzrq"), QStringLiteral("ZJ_Tkrq"), QStringLiteral("ZJ_Bdrq")};

// Copies the groups of a read (receivableGroups) into the run's table: rows of equal
// months added up as they go in. The classing looks only at months, so a row per
// combination of months with its exact sum (and a date of each month) is all the pass
// needs, and the table stays small however many receivables there are.
void copyReceivables(Db& db, const QString& table, const GroupsRead& read)
{
    // The statement's seven select columns must come in the order of kRunColumns: the sum, the
    // charge month, then the five dates. Both branches match them by position only.
    const BoundStatement statement = read.query.boundFor(db, read.values);
    if (db.dialect().isPostgres()) {
        // The server groups a plain select with its parallel workers and in memory, where
        // the same grouping feeding an insert runs alone and sorts on disk: the groups
        // (few, however many receivables) come here and go into the table as they are.
        QSqlQuery q = db.exec(statement.sql, statement.binds);
        // The groups are held in memory as a whole, so the reading query can be finished before
        // the same connection starts inserting.
        QList<QVariantList> groups;
        while (q.next()) {
            QVariantList row;
            row.reserve(7);
            for (int c = 0; c < 7; ++c) row << q.value(c);
            groups << row;
        }
        q.finish();
        db.insertRows(table, kRunColumns, groups);
        return;
    }
    // Here the database moves the groups itself in one INSERT ... SELECT, with no rows passing
    // through the program.
    db.exec(QStringLiteral("INSERT INTO %1 (%2) ").arg(table, kRunColumns.join(QStringLiteral(", "))) + statement.sql, statement.binds);
}

// Receivables of contracts, each under the building of its contract's first unit (the
// smallest 单元ID over all its unit links, ended ones included).
const QString kContractRows =
    QStringLiteral("FROM WYZJ z JOIN 合同信息 h ON h.合同编号 = z.合同编号 "
                   "JOIN (SELECT 合同ID, MIN(单元ID) AS 首单元 FROM 合同单元信息 GROUP BY 合同ID) f ON f.合同ID = h.ID "
                   "JOIN 室表 s ON s.S_ID = f.首单元 JOIN 楼表 b ON b.L_ID = s.L_ID JOIN 设置管理处 o ON o.GYD_DH = b.管理处 ");

} // namespace

// Writes the grouping select once for each backend around the caller's FROM and WHERE. Rows are
// grouped by charge month and the month of each of the five dates, and the earliest date of a
// group stands for its month. Three receivables with equal months collected on the 3rd, 9th and
// 20th thus become one row dated the 3rd with their exact sum. The keys of `values` must match the
// names used in the text.
GroupsRead receivableGroups(const QString& name, const std::function<QString(const Dialect&)>& fromWhere, const QVariantMap& values)
{
    const auto textFor = [&](const Dialect& d) {
        QStringList months{QStringLiteral("z.ZJ_CNY")};
        QStringList firstDates;
        // The order of these dates is the order of the run table's date columns; changing it here
        // alone would put dates under the wrong names.
        for (const char* c : {"z.ZJ_SKRQ", "z.ZJ_Jzrq", "z.ZJ_TZRQ", "z.ZJ_TKRQ", "z.ZJ_Bdrq"}) {
            months << d.monthKey(QString::fromLatin1(c));
            firstDates << d.dateTimeText(QStringLiteral("MIN(%1)").arg(QString::fromLatin1(c)));
        }
        // The server's sum comes here as text, read as the run table's money on the way
        // in; SQLite's goes straight into the table, a number.
        const QString sum = report::exactSum(d, QStringLiteral("z.ZJ_JE"), 4);
        return QStringLiteral("SELECT %1, z.ZJ_CNY, %2 %3 GROUP BY %4")
            .arg(d.isPostgres() ? sum : QStringLiteral("CAST(%1 AS NUMERIC)").arg(sum), firstDates.join(QStringLiteral(", ")), fromWhere(d),
                 months.join(QStringLiteral(", ")));
    };
    return {NamedQuery{name, textFor(Dialect(DbBackend::SQLite)), textFor(Dialect(DbBackend::PostgreSQL))}, values};
}

// `d` only shapes the bound lists for the connection in use, while the lambda gets the dialect
// whose text is being written, because both texts are made on each call.
GroupsRead buildingGroups(const Dialect& d, const BuildingConditions& c)
{
    return receivableGroups(
        QStringLiteral("月报表按楼"),
        [](const Dialect& text) {
            return kContractRows + QStringLiteral("WHERE %1 AND %2").arg(named(text.inIdList(QStringLiteral("b.L_ID")), QStringLiteral("buildings")),
                                                                          named(text.inTextList(QStringLiteral("z.ZJ_LX")), QStringLiteral("items")));
        },
        {{QStringLiteral("buildings"), d.idListParam(c.buildings)}, {QStringLiteral("items"), d.textListParam(c.items)}});
}

GroupsRead officeGroups(const Dialect& d, const OfficeConditions& c)
{
    // All ticked offices in one statement: a contract has one first unit, so each
    // receivable is copied once.
    return receivableGroups(
        QStringLiteral("月报表按管理处"),
        [](const Dialect& text) {
            return kContractRows + QStringLiteral("WHERE %1 AND %2").arg(named(text.inTextList(QStringLiteral("b.管理处")), QStringLiteral("offices")),
                                                                          named(text.inTextList(QStringLiteral("z.ZJ_LX")), QStringLiteral("items")));
        },
        {{QStringLiteral("offices"), d.textListParam(c.offices)}, {QStringLiteral("items"), d.textListParam(c.items)}});
}

// Reaches the unit through the receivable's account, not through a contract as the building and
// office reads do, and also filters by nature. With allUnits the name "scope" is bound to one
// building id, otherwise to the list of unit ids, so text and value must switch on the same flag.
GroupsRead unitGroups(const Dialect& d, const UnitConditions& c)
{
    // The accounts "新进户" and the others (an empty 说明 among them) alike.
    const bool allUnits = c.allUnits;
    return receivableGroups(
        QStringLiteral("月报表按户"),
        [allUnits](const Dialect& text) {
            const QString scope = allUnits ? QStringLiteral("s.L_ID = :scope") : named(text.inIdList(QStringLiteral("s.S_ID")), QStringLiteral("scope"));
            return QStringLiteral("FROM WYZJ z JOIN 业主表 y ON y.ZH_ID = z.ZH_ID JOIN 室表 s ON s.S_ID = y.S_ID WHERE %1 AND %2 AND %3")
                .arg(scope, named(text.inTextList(QStringLiteral("z.FWXZ_DH")), QStringLiteral("natures")),
                     named(text.inTextList(QStringLiteral("z.ZJ_LX")), QStringLiteral("items")));
        },
        {{QStringLiteral("scope"), allUnits ? QVariant(c.building) : d.idListParam(c.units)},
         {QStringLiteral("natures"), d.textListParam(c.natures)},
         {QStringLiteral("items"), d.textListParam(c.items)}});
}

// Tells which sums a group with these months enters in report month m: 1 adds its amount, -1
// subtracts it, 0 leaves it out. Several can be set at once. A row charged 202407 and collected
// 202405 gives Advance and AdvanceBalance in 202405, AdvanceBalance alone in 202406, and
// DueThisMonth with AdvanceCarriedIn in 202407.
Shares monthShares(const ReceivableMonths& r, int m)
{
    Shares s{};
    const Period p = periodOf(r.charge, m);
    // Leaves before the refund, adjustment and addition tests at the end, so a row without a
    // usable charge month enters no sum whatever its other dates say.
    if (p == Period::None) return s;
    const int c = r.charge;
    const bool collected = r.collected > 0, settled = r.settled > 0, adjusted = r.adjusted > 0;
    // A row collected in M itself still counts as unpaid, since arrears are those standing before
    // M's collections. It then appears in both the arrears and the collected sum of M, and the
    // balance takes one from the other.
    const bool unpaid = !collected || r.collected >= m;
    // A row without an addition date counts from the start; one with a date stays out of the
    // arrears and the month's due until that month.
    const bool addedBy = r.added == 0 || r.added <= m;
    const bool settledAndAdjusted = settled && adjusted;
    const bool notRefunded = r.refunded == 0 || r.refunded > m;
    // Settled and adjusted by M on a charge month at or after the settlement.
    const bool cancelled = settledAndAdjusted && c >= r.settled && r.adjusted <= m;
    const bool overpaid = collected && r.collected <= m && cancelled && notRefunded;

    switch (p) {
    case Period::EarlierYears:
    case Period::LastYear:
    case Period::ThisYear: {
        const Sum arrears = p == Period::EarlierYears ? ArrearsOld : p == Period::LastYear ? ArrearsLastYear : ArrearsThisYear;
        const Sum paid = p == Period::EarlierYears ? CollectedOld : p == Period::LastYear ? CollectedLastYear : CollectedThisYear;
        // An adjustment in M itself still leaves an earlier year's row owed at M.
        const bool adjustedLate = p == Period::EarlierYears ? r.adjusted >= m : r.adjusted > m;
        // An unsettled row is owed. A settled one is owed only if it was also adjusted, and then
        // either its charge month lies before the settlement or the adjustment comes late enough.
        // With charge 202403, settlement 202402 and adjustment 202406 it is owed in 202405 but no
        // longer in 202406.
        if (unpaid && addedBy && (!settled || (adjusted && (c < r.settled || adjustedLate)))) s[arrears] = 1;
        if (r.collected == m) s[paid] = 1;
        if (overpaid) s[Overpaid] = 1;
        break;
    }
    case Period::Month:
        // Whether the charge was already collected is not asked: a charge paid in advance is still
        // due in its month, and AdvanceCarriedIn below offsets it in the balance.
        if (addedBy && (!settled || c < r.settled || (adjusted && r.adjusted > m))) s[DueThisMonth] = 1;
        if (collected) {
            if (r.collected == m) {
                s[CollectedThisMonth] = 1;
                if (overpaid) s[Overpaid] = 1;
            } else if (r.collected < m) {
                if (cancelled) {
                    if (notRefunded) s[Overpaid] = 1;
                } else {
                    // Charge 202405 collected in 202403: for 202405 the amount is both due and
                    // carried in, so 100 due less 100 carried in leaves a balance of 0.
                    s[AdvanceCarriedIn] = 1;
                }
            }
        }
        break;
    case Period::Later:
        if (collected && r.collected <= m) {
            const bool inMonth = r.collected == m;
            if (cancelled) {
                // Advance marks money received in M and is set for that month only, while Overpaid
                // and AdvanceBalance repeat in later months as long as their conditions hold.
                if (inMonth) s[Advance] = 1;
                if (notRefunded) s[Overpaid] = 1;
            } else if ((settledAndAdjusted && c >= r.settled) || notRefunded) {
                // Settled and adjusted after M, or not refunded by M.
                if (inMonth) s[Advance] = 1;
                s[AdvanceBalance] = 1;
            }
        }
        break;
    case Period::None:
        break;
    }

    // These last three tests come after the switch because they do not belong to one period; they
    // can add to what a case has already set.
    if (r.refunded > 0 && r.refunded == m) s[Refunded] = 1;
    // The only negative share. Settled 202402, charge 202403, adjusted and collected 202405:
    // report month 202405 gets the amount subtracted under SettlementAdjustment.
    if (settledAndAdjusted && r.adjusted == m && collected && r.collected >= m && r.settled <= c && c < r.adjusted)
        s[SettlementAdjustment] = -1;
    // A row charged 202402 but added in 202405 is shown as a late addition of 202405. A row
    // charged and added in the same month is an ordinary charge of that month and is not listed
    // here.
    if (p != Period::Month && r.added > 0 && r.added == m) s[LateAddition] = 1;
    return s;
}

// Gives 0 for anything but six digits 0 to 9. The characters are tested first because toInt alone
// would take a sign, as in "-20240". The month part is not checked: "202413" gives 202413.
int monthNumber(const QString& text)
{
    if (text.size() != 6) return 0;
    for (QChar ch : text)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) return 0;
    return text.toInt();
}

// Adding 88 to a month 13 leads to January of the next year: 202412 becomes 202413, then 202501.
int nextMonth(int m)
{
    ++m;
    if (m % 100 == 13) m += 88;
    return m;
}

// Both ends are included, and from after to gives an empty list. Callers pass real months in
// order; failingMonthBox reports when the two have to be swapped.
QList<int> monthRange(int from, int to)
{
    QList<int> months;
    for (int m = from; m <= to; ++m) {
        if (m % 100 == 13) m += 88;
        months << m;
    }
    return months;
}

QStringList columnHeadings(bool unitGrid)
{
    static const char* const names[kColumns] = {"序",     "年月",     "历年欠",   "上年欠",   "当年欠",   "当月应收", "应收合计",
                                                "收历年", "收上年欠", "收当年",   "收当月",   "预收",     "实收合计", "预收转入",
                                                "应收余额", "预收余额", "收缴率", "溢收",     "退款",     "结账调整", "补打调整"};
    // Trailing blanks for each heading, by column. The unit grid gets one more on column 16, 收缴率,
    // so three instead of two.
    static const int blanks[kColumns] = {1, 3, 3, 3, 3, 1, 1, 3, 1, 3, 3, 5, 1, 1, 1, 1, 2, 4, 4, 0, 0};
    QStringList out;
    for (int i = 0; i < kColumns; ++i)
        out << QString::fromUtf8(names[i]) + QString(blanks[i] + (unitGrid && i == 16 ? 1 : 0), QLatin1Char(' '));
    return out;
}

// Turns the sums into numbered month rows and a closing row. The derived cells are worked out from
// the shown text of other cells, so they agree with the figures the reader sees. The order of the
// steps counts: a cell must be filled before another reads it.
QList<QStringList> gridRows(const Figures& f)
{
    const int n = int(f.months.size());
    QList<QStringList> rows;
    rows.reserve(n + 1);
    for (int i = 0; i < n; ++i) {
        QStringList row(kColumns);
        row[0] = QString::number(i + 1);
        row[1] = monthText(f.months[i]);
        rows << row;
    }
    QStringList closing(kColumns);
    closing[0] = QString::number(n + 1);
    // Without figures the closing row carries the month after the last one, for instance 202501
    // after 202412; with figures this is replaced by the totals label.
    closing[1] = n > 0 ? monthText(nextMonth(f.months.last())) : QString();
    // A run that found no rows gets bare numbered months instead of zeros.
    if (!f.anyRows || n == 0) {
        rows << closing;
        return rows;
    }

    const auto num = [](const QStringList& row, int col) { return report::shownNumber(row[col]); };
    for (int i = 0; i < n; ++i) {
        QStringList& row = rows[i];
        const Sums& s = f.sums[i];
        for (int k = 0; k < kSums; ++k) {
            // Building and office runs leave the opening lists empty, and the size checks then
            // skip the addition.
            Decimal v = s[k];
            // The unit operation's opening figures stand in the cells before the pass adds.
            if (k == ArrearsOld && i < f.openingArrears.size()) v += f.openingArrears[i].round(2);
            if (k == CollectedOld && i < f.openingCollected.size()) v += f.openingCollected[i].round(2);
            row[kSumColumn[k]] = money(v);
        }
        const Decimal due = num(row, 2) + num(row, 3) + num(row, 4) + num(row, 5);
        row[6] = money(due);
        const Decimal paid = num(row, 7) + num(row, 8) + num(row, 9) + num(row, 10) + num(row, 11);
        row[12] = money(paid);
        // Balance: due less collected less advances carried in, with this month's advance receipts
        // added back because they pay no charge of this month. Due 200, collected 150 of which 30
        // in advance, carried in 20: 200 - 150 - 20 + 30 = 60.
        row[14] = money(num(row, 6) - num(row, 12) - num(row, 13) + num(row, 11));
        // The rate counts what was applied to the due amount. With the same figures, (150 - 30 +
        // 20) * 100 / 200 gives 70.00. Nothing due leaves the cell empty and avoids dividing by
        // zero.
        if (!num(row, 6).isZero())
            row[16] = money(((num(row, 12) - num(row, 11) + num(row, 13)) * Decimal(100)).dividedTo(num(row, 6), 2));
    }

    const QStringList& last = rows[n - 1];
    closing[1] = QStringLiteral("结余/合计");
    // Only amounts that belong to a single month are added up. Arrears, balances and 溢收 are
    // standing figures that repeat from month to month, so adding them would count the same money
    // several times.
    for (int col : {5, 7, 8, 9, 10, 11, 12, 13, 18, 19, 20}) {
        Decimal total;
        for (int i = 0; i < n; ++i) total += num(rows[i], col);
        closing[col] = money(total);
    }
    // What is left of the last month's arrears after its collections. Columns 2, 3 and 4 of the
    // closing row together make the last month's balance, which is why column 6 takes column 14
    // instead of a sum of its own; this month's charge, less its collections and the advances
    // carried in, goes into column 4.
    closing[2] = money(num(last, 2) - num(last, 7));
    closing[3] = money(num(last, 3) - num(last, 8));
    closing[4] = money(num(last, 4) + num(last, 5) - num(last, 9) - num(last, 10) - num(last, 13));
    closing[14] = last[14];
    closing[15] = last[15];
    closing[17] = last[17];
    closing[6] = closing[14];
    rows << closing;
    return rows;
}

// A table name cannot be bound as a value, so it passes checkedSqlName before it is joined into
// statements. Prefix ZJTJ and a start of 2024-05-06 07:08:09 give ZJTJ20240506070809.
QString tableName(const QString& prefix, const QDateTime& start)
{
    return checkedSqlName(prefix + start.toString(QStringLiteral("yyyyMMddhhmmss")));
}

// Shared by classify and by byOffice's failing path, so both announce the same step.
QString classifyStepText()
{
    return QStringLiteral("正在统计...");
}

// The grid before any figures exist: gridRows gets months but no rows and stops after the month
// and closing rows.
QList<QStringList> laidOutRows(const QList<int>& months)
{
    Figures f;
    f.months = months;
    return gridRows(f);
}

// Reads the run table back grouped by its six months and adds each group's amount to the sums of
// every report month it has a share in. The query ends with this function, so no open read is left
// on the table when the caller's TableGuard drops it.
Figures classify(Db& db, const QString& table, const QList<int>& months, report::RunControl& run)
{
    Figures f;
    f.months = months;
    f.sums = QList<Sums>(months.size());
    run.step(classifyStepText());
    const Dialect& d = db.dialect();
    // GROUP BY 1 to 6 means the first six select columns, the charge month and the five month
    // keys. The sum must stay seventh.
    const QString sql = QStringLiteral("SELECT ZJ_CNY, %1, %2, %3, %4, %5, %6 FROM %7 GROUP BY 1, 2, 3, 4, 5, 6")
                            .arg(d.monthKey(QStringLiteral("ZJ_skrq")), d.monthKey(QStringLiteral("ZJ_Jzrq")),
                                 d.monthKey(QStringLiteral("ZJ_Tzrq")), d.monthKey(QStringLiteral("ZJ_Tkrq")),
                                 d.monthKey(QStringLiteral("ZJ_Bdrq")), report::exactSum(d, QStringLiteral("ZJ_je"), 4), table);
    QSqlQuery q = db.exec(sql);
    // A missing date becomes 0, which monthShares reads as "has not happened".
    const auto monthOfValue = [](const QVariant& v) { return v.isNull() ? 0 : monthNumber(v.toString()); };
    while (q.next()) {
        // Set before zero amounts are skipped: receivables that cancel out still count as found,
        // and the grid then shows zeros instead of blank cells.
        f.anyRows = true;
        ReceivableMonths r;
        r.charge = monthNumber(q.value(0).toString().trimmed());
        r.collected = monthOfValue(q.value(1));
        r.settled = monthOfValue(q.value(2));
        r.adjusted = monthOfValue(q.value(3));
        r.refunded = monthOfValue(q.value(4));
        r.added = monthOfValue(q.value(5));
        const Decimal amount = Decimal::fromVariant(q.value(6));
        if (amount.isZero()) continue;
        for (int i = 0; i < months.size(); ++i) {
            const Shares s = monthShares(r, months[i]);
            Sums& sums = f.sums[i];
            for (int k = 0; k < kSums; ++k) {
                if (s[k] > 0)
                    sums[k] += amount;
                else if (s[k] < 0)
                    sums[k] -= amount;
            }
        }
    }
    return f;
}

// Gives the text to show for the first missing condition, or an empty string when the run may
// start. The two refusals below work the same way.
QString buildingRefusal(const BuildingConditions& c)
{
    if (c.buildings.isEmpty()) return QStringLiteral("请选择楼号");
    if (c.items.isEmpty()) return QStringLiteral("请选择收费项目");
    return QString();
}

// Ticking no office is not refused here; byOffice raises that as an error once it has started.
QString officeRefusal(const OfficeConditions& c)
{
    if (c.items.isEmpty()) return QStringLiteral("请选择收费项目");
    return QString();
}

// Units need to be ticked only when the whole building is not asked for.
QString unitRefusal(const UnitConditions& c)
{
    if (!c.allUnits && c.units.isEmpty()) return QStringLiteral("请确定室号");
    if (c.natures.isEmpty()) return QStringLiteral("请选定房屋性质");
    if (c.items.isEmpty()) return QStringLiteral("请选择收费项目");
    return QString();
}

// The common path of the three runs: guard, table, copy, classify, lay out. The rows are plain
// text by the time the guard drops the table, so the result does not depend on it.
report::Rows byBuilding(Db& db, const BuildingConditions& c, const QDateTime& start, report::RunControl& run)
{
    const QString table = tableName(QStringLiteral("ZJTJ"), start);
    const QList<int> months = monthRange(c.fromMonth, c.toMonth);
    run.step(QStringLiteral("正在复制应收记录..."));
    TableGuard guard(db, table);
    createRunTable(db, table);
    copyReceivables(db, table, buildingGroups(db.dialect(), c));
    return report::textRows(gridRows(classify(db, table, months, run)));
}

report::Rows byOffice(Db& db, const OfficeConditions& c, const QDateTime& start, report::RunControl& run)
{
    const QString table = tableName(QStringLiteral("ZJTJ_"), start);
    const QList<int> months = monthRange(c.fromMonth, c.toMonth);
    run.step(QStringLiteral("正在复制应收记录..."));
    // The table is made from the ticked offices' receivables: with no office ticked there
    // is none, and the month pass, having no table to read, fails over the laid-out months.
    if (c.offices.isEmpty()) {
        // Announces the step of the month pass first, so the error appears at the same point as if
        // the pass itself had failed.
        run.step(classifyStepText());
        throw DbError(QStringLiteral("没有勾选管理处，统计表%1没有建立，无法统计。").arg(table));
    }
    TableGuard guard(db, table);
    createRunTable(db, table);
    copyReceivables(db, table, officeGroups(db.dialect(), c));
    return report::textRows(gridRows(classify(db, table, months, run)));
}

// Does what the other two runs do and also brings in the opening balances of the accounts, which
// are kept apart from the receivables. These are read before the run table is made.
report::Rows byUnit(Db& db, const UnitConditions& c, const QDateTime& start, report::RunControl& run)
{
    const QString table = tableName(QStringLiteral("ZJTJ_"), start);
    const QList<int> months = monthRange(c.fromMonth, c.toMonth);
    const Dialect& d = db.dialect();
    // The same choice as in unitGroups, written with positional marks. The two must agree, or
    // balances and receivables would cover different units.
    const QString scope = c.allUnits ? QStringLiteral("s.L_ID = ?") : d.inIdList(QStringLiteral("s.S_ID"));
    const QVariant scopeValue = c.allUnits ? QVariant(c.building) : d.idListParam(c.units);

    // Opening balances of the accounts in scope, and their collections by month.
    run.step(QStringLiteral("正在读取期初余额..."));
    const QString balances = QStringLiteral("FROM WYZQ q JOIN 业主表 y ON y.ZH_ID = q.ZH_ID JOIN 室表 s ON s.S_ID = y.S_ID "
                                            "WHERE %1 AND %2 AND %3")
                                 .arg(scope, d.inTextList(QStringLiteral("q.FWXZ_DH")), d.inTextList(QStringLiteral("q.QC_lx")));
    // Bound by position, in the order scope, natures, items of the shared text above; both
    // statements below use this one list.
    const QVariantList binds{scopeValue, d.textListParam(c.natures), d.textListParam(c.items)};
    const Decimal opening =
        Decimal::fromVariant(db.scalar(QStringLiteral("SELECT %1 ").arg(report::exactSum(d, QStringLiteral("q.QC_yszj"))) + balances, binds));
    QList<QPair<int, Decimal>> collections;
    {
        // The shared text serves as a subselect that picks the opening balances in scope; their
        // collections are then summed by month.
        QSqlQuery q = db.exec(QStringLiteral("SELECT %1, %2 FROM WYSZ p JOIN (SELECT q.QC_ID %3) k ON k.QC_ID = p.QC_ID GROUP BY 1")
                                  .arg(d.monthKey(QStringLiteral("p.sz_szrq")), report::exactSum(d, QStringLiteral("p.SZ_je")), balances),
                              binds);
        while (q.next())
            if (!q.value(0).isNull()) collections << qMakePair(monthNumber(q.value(0).toString()), Decimal::fromVariant(q.value(1)));
    }

    run.step(QStringLiteral("正在复制应收记录..."));
    TableGuard guard(db, table);
    createRunTable(db, table);
    copyReceivables(db, table, unitGroups(d, c));
    Figures f = classify(db, table, months, run);
    // Opening 1000 with 300 collected in 202401 and 200 in 202403: month 202402 gets arrears 700
    // and collected 0, month 202403 gets 700 and 200. The 200 lowers the arrears only from the
    // following month on, as with ordinary receivables. One entry is appended per month, in the
    // order of the month rows.
    for (int m : months) {
        Decimal before, in;
        for (const auto& [month, amount] : collections) {
            if (month < m) before += amount;
            if (month == m) in += amount;
        }
        f.openingArrears << opening - before;
        f.openingCollected << in;
    }
    return report::textRows(gridRows(f));
}

QList<QStringList> texts(const report::Rows& rows)
{
    QList<QStringList> out;
    out.reserve(rows.size());
    for (const QVariantList& r : rows) {
        QStringList t;
        for (const QVariant& v : r) t << v.toString();
        out << t;
    }
    return out;
}

// Takes the current entry or, if that is blank, the first ticked one, and drops everything up to
// the first blank: "01 东区" gives "东区月表报", while an entry without a blank is used whole. With
// neither, the title is empty.
QString printTitle(const QString& currentEntry, const QStringList& tickedEntries)
{
    QString entry = currentEntry.trimmed();
    if (entry.isEmpty() && !tickedEntries.isEmpty()) entry = tickedEntries.first().trimmed();
    if (entry.isEmpty()) return QString();
    const int blank = entry.indexOf(QLatin1Char(' '));
    const QString name = blank < 0 ? entry : entry.mid(blank + 1).trimmed();
    return name + QStringLiteral("月表报");
}

// Finds the largest size, going down from fontSize, at which the table fits the paper's width. The
// paper is left in twips and with the last font measured, which is not the returned one when the
// search ends at 1 point, so the caller should set the font itself.
double printFontSize(PrintSurface& paper, const Grid& grid, const QString& fontName, double fontSize, double referenceWidth, double gap)
{
    paper.setScaleMode(UnitTwips);
    // The right edge at a given size. The width of a sample text serves both as the left margin
    // and, against referenceWidth, as the scale for the column widths; right-aligned columns get
    // the gap on top. A reference of 0 or less leaves the widths unscaled.
    const auto tableRight = [&](double size) {
        paper.setFont(fontName, size, false);
        const double left = paper.TextWidth(QStringLiteral("测试123"));
        const double ratio = referenceWidth > 0 ? left / referenceWidth : 1.0;
        double width = 0;
        for (int c = 0; c < grid.Cols(); ++c) width += grid.ColWidth(c) * ratio + (grid.ColAlignment(c) == Grid::AlignRight ? gap : 0);
        return left + width + 100;
    };
    double size = fontSize;
    while (size > 1.0 && tableRight(size) > paper.ScaleWidth()) size = std::max(1.0, std::ceil(size * 2 - 1) / 2);
    return size;
}

QString printSubtitle(const QString& titleText, const QString& fromText, const QString& toText)
{
    // The report has no nature to name: the text after " 统计性质：" stays empty.
    return QStringLiteral("统计范围：") + titleText + QStringLiteral(" 统计性质：") + QStringLiteral(" 统计日期：") + fromText +
           QStringLiteral(" - ") + toText;
}

// Returns 0 for a bad first box, 1 for a bad second one and -1 when both are good. Both lengths
// are checked before either month, so "202413" with "2024" reports box 1. `swap` may be null; it
// becomes true only when both months are valid and the second is earlier.
int failingMonthBox(const QString& fromText, const QString& toText, bool* swap)
{
    if (swap) *swap = false;
    if (fromText.size() != 6) return 0;
    if (toText.size() != 6) return 1;
    const auto valid = [](const QString& t) {
        const int m = monthNumber(t);
        return m / 100 > 0 && m % 100 >= 1 && m % 100 <= 12;
    };
    if (!valid(fromText)) return 0;
    if (!valid(toText)) return 1;
    if (swap) *swap = monthNumber(toText) < monthNumber(fromText);
    return -1;
}

} // namespace reports::monthly

namespace reports::monthly {

// Sorts by the length of each address part before its text, so that "2" comes before "10". Missing
// parts count as empty and come first, and the id settles ties.
QList<ListEntry> officeBuildings(Db& db, const QString& office)
{
    QString order;
    for (int i = 1; i <= 4; ++i)
        order += QStringLiteral("%1LENGTH(COALESCE(地址%2, '')), COALESCE(地址%2, '')").arg(i > 1 ? QStringLiteral(", ") : QString()).arg(i);
    QSqlQuery q = db.exec(QStringLiteral("SELECT L_ID, 地址1, 字1, 地址2, 字2, 地址3, 字3, 地址4, 字4 FROM 楼表 WHERE 管理处 = ? ORDER BY %1, L_ID").arg(order),
                          {office});
    QList<ListEntry> out;
    while (q.next()) {
        // Each address part with its suffix; a part that is not there takes its suffix with it.
        QString name;
        // Steps through the select's pairs of part and suffix, columns 1 and 2 up to 7 and 8.
        for (int i = 1; i <= 7; i += 2)
            if (!q.value(i).isNull()) name += q.value(i).toString() + q.value(i + 1).toString();
        out << ListEntry{q.value(0).toLongLong(), name};
    }
    return out;
}

// Ordered by length first, like the buildings, so room "9" precedes "10". A unit without a room
// number stays in the list with an empty name, its suffix dropped.
QList<ListEntry> buildingUnits(Db& db, qint64 building)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT S_ID, 室, 字 FROM 室表 WHERE L_ID = ? ORDER BY LENGTH(COALESCE(室, '')), 室, S_ID"), {building});
    QList<ListEntry> out;
    while (q.next())
        out << ListEntry{q.value(0).toLongLong(), q.value(1).isNull() ? QString() : q.value(1).toString() + q.value(2).toString()};
    return out;
}

QList<FeeItemEntry> feeItemEntries(Db& db)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT DH, XM FROM SetupSFXM ORDER BY DH"));
    QList<FeeItemEntry> out;
    while (q.next()) out << FeeItemEntry{q.value(0).toString().trimmed(), q.value(1).toString().trimmed()};
    return out;
}

} // namespace reports::monthly
