/*
 * Builds condition trees over a line's months and evaluates them two ways that must agree:
 * Cond::holds in memory and Cond::sql as statement text. The rule tables are built on first use,
 * and C's is derived from B's by rule name. For lines in memory, cellSums calls columnValues,
 * which calls Rule::apply. For the database, sumByKey runs the statement from sumsSql, which turns
 * the same conditions into CASE expressions over grouped lines. Bind lists pass through the SQL
 * builders, and their values must be appended in the order the marks appear in the final text.
 */
#include "reports/monthlyrules.h"

#include <QHash>
#include <QSqlQuery>

#include "common/db.h"
#include "common/reportframe.h"

namespace reports::monthlyrules {

// Returns a reference into this LineMonths, so the result must not outlive the line.
const QString& LineMonths::of(Field f) const
{
    switch (f) {
    case Field::Charge: return charge;
    case Field::Changed: return changed;
    case Field::Settled: return settled;
    case Field::Adjusted: return adjusted;
    case Field::Collected: return collected;
    case Field::Refunded: return refunded;
    }
    return charge;
}

// Expects a YYYYMM text. For "202403" the starts are "202401", "202301" and "202201". All have the
// same width, so comparing them as text orders them by time.
Periods Periods::of(const QString& m)
{
    Periods p;
    p.m = m;
    const QString year = m.left(4);
    const int y = year.toInt();
    p.yearStart = year + QStringLiteral("01");
    p.lastYearStart = QString::number(y - 1) + QStringLiteral("01");
    p.yearBeforeLastStart = QString::number(y - 2) + QStringLiteral("01");
    return p;
}

const QString& Periods::of(Period which) const
{
    switch (which) {
    case Period::M: return m;
    case Period::YearStart: return yearStart;
    case Period::LastYearStart: return lastYearStart;
    case Period::YearBeforeLastStart: return yearBeforeLastStart;
    }
    return m;
}

Term month(Field f)
{
    Term t;
    t.isField = true;
    t.field = f;
    return t;
}

Term period(Period p)
{
    Term t;
    t.isField = false;
    t.period = p;
    return t;
}

Cond Cond::all(std::vector<Cond> parts)
{
    Cond c;
    c.m_kind = Kind::All;
    c.m_parts = std::move(parts);
    return c;
}

Cond Cond::any(std::vector<Cond> parts)
{
    Cond c;
    c.m_kind = Kind::Any;
    c.m_parts = std::move(parts);
    return c;
}

Cond Cond::present(Field f)
{
    Cond c;
    c.m_kind = Kind::Present;
    c.m_field = f;
    return c;
}

Cond Cond::absent(Field f)
{
    Cond c;
    c.m_kind = Kind::Absent;
    c.m_field = f;
    return c;
}

// Either term may be a line's month or a period, in either order; holds and sql both handle the
// four combinations.
Cond Cond::compare(Term a, Cmp op, Term b)
{
    Cond c;
    c.m_kind = Kind::Compare;
    c.m_a = a;
    c.m_op = op;
    c.m_b = b;
    return c;
}

namespace {

// Compares by character value, which is chronological for YYYYMM: "202312" < "202401".
bool compareTexts(const QString& a, Cmp op, const QString& b)
{
    const int r = a.compare(b);
    switch (op) {
    case Cmp::Lt: return r < 0;
    case Cmp::Le: return r <= 0;
    case Cmp::Eq: return r == 0;
    case Cmp::Ge: return r >= 0;
    case Cmp::Gt: return r > 0;
    }
    return false;
}

const char* cmpSql(Cmp op)
{
    switch (op) {
    case Cmp::Lt: return " < ";
    case Cmp::Le: return " <= ";
    case Cmp::Eq: return " = ";
    case Cmp::Ge: return " >= ";
    case Cmp::Gt: return " > ";
    }
    return " = ";
}

} // namespace

// Walks the tree and stops at the first part that decides. An empty All holds and an empty Any
// does not. A default-constructed Cond is an empty All, so it holds for every line.
bool Cond::holds(const LineMonths& line, const Periods& p) const
{
    switch (m_kind) {
    case Kind::All:
        for (const Cond& c : m_parts)
            if (!c.holds(line, p)) return false;
        return true;
    case Kind::Any:
        for (const Cond& c : m_parts)
            if (c.holds(line, p)) return true;
        return false;
    case Kind::Present: return !line.of(m_field).isEmpty();
    case Kind::Absent: return line.of(m_field).isEmpty();
    case Kind::Compare: {
        const QString& a = m_a.isField ? line.of(m_a.field) : p.of(m_a.period);
        const QString& b = m_b.isField ? line.of(m_b.field) : p.of(m_b.period);
        // Tested before comparing because an empty text sorts before any month, so Lt or Le would
        // otherwise hold for a line without that date.
        if (a.isEmpty() || b.isEmpty()) return false; // an absent month meets no comparison
        return compareTexts(a, m_op, b);
    }
    }
    return false;
}

// Writes the same tree as text. Parts are visited left to right and append their values as they
// go, so the order of binds follows the order of the marks; a change that builds text out of order
// must keep the two in step.
QString Cond::sql(const SqlTerms& terms, const Periods& p, QVariantList& binds) const
{
    switch (m_kind) {
    case Kind::All:
    case Kind::Any: {
        // Empty groups get constants that match what holds answers: true for All, false for Any.
        if (m_parts.empty()) return m_kind == Kind::All ? QStringLiteral("1 = 1") : QStringLiteral("1 = 0");
        QStringList parts;
        for (const Cond& c : m_parts) parts << c.sql(terms, p, binds);
        // A lone part needs no parentheses of its own: a nested group has already added them, and
        // a comparison binds tighter than AND or OR.
        if (parts.size() == 1) return parts.first();
        return QLatin1Char('(') + parts.join(m_kind == Kind::All ? QStringLiteral(" AND ") : QStringLiteral(" OR ")) + QLatin1Char(')');
    }
    case Kind::Present:
        // Tests the stored date column when the caller gave one, otherwise falls back to the month
        // expression.
        return terms.dates.value(m_field, terms.months.value(m_field)) + QStringLiteral(" IS NOT NULL");
    case Kind::Absent: return terms.dates.value(m_field, terms.months.value(m_field)) + QStringLiteral(" IS NULL");
    case Kind::Compare: {
        // A dated month against a period: the date against the first day of the period's
        // month or of the month after it (a date is in month P when it is on or after P's
        // first day and before the next month's).
        const bool aDated = m_a.isField && !m_b.isField && terms.dates.contains(m_a.field);
        const bool bDated = m_b.isField && !m_a.isField && terms.dates.contains(m_b.field);
        if (aDated || bDated) {
            const QString date = terms.dates.value(aDated ? m_a.field : m_b.field);
            const QString& key = p.of(aDated ? m_b.period : m_a.period);
            // The key "202403" gives 2024-03-01.
            const QDate first(key.left(4).toInt(), key.mid(4, 2).toInt(), 1);
            Cmp op = m_op;
            // The date is always written on the left below, so the operator is mirrored: M >=
            // Collected becomes Collected <= M. Eq reads the same both ways.
            if (bDated) { // P op date, turned round: date op' P
                switch (m_op) {
                case Cmp::Lt: op = Cmp::Gt; break;
                case Cmp::Le: op = Cmp::Ge; break;
                case Cmp::Ge: op = Cmp::Le; break;
                case Cmp::Gt: op = Cmp::Lt; break;
                case Cmp::Eq: break;
                }
            }
            // Appends one value and returns the text with its one mark, so calls must happen in
            // the order their texts are joined.
            const auto on = [&](const char* cmp, const QDate& day) {
                binds << dateParam(day);
                return date + QLatin1String(cmp) + QStringLiteral("?");
            };
            switch (op) {
            case Cmp::Lt: return on(" < ", first);
            // "In month P or before" ends at the next month's first day: for 202403 the test is
            // date < 2024-04-01, which keeps a date on 31 March whatever its time of day.
            case Cmp::Le: return on(" < ", first.addMonths(1));
            case Cmp::Ge: return on(" >= ", first);
            // After month P starts at the next month's first day, so for 202403 a date on 31 March
            // does not pass and 1 April does.
            case Cmp::Gt: return on(" >= ", first.addMonths(1));
            case Cmp::Eq: {
                // Built in its own statement so that its value is bound before the upper limit's;
                // C++ does not fix the order in which the operands of + are evaluated.
                const QString from = on(" >= ", first);
                return QLatin1Char('(') + from + QStringLiteral(" AND ") + on(" < ", first.addMonths(1)) + QLatin1Char(')');
            }
            }
        }
        // Reached when neither side is a dated month against a period. Two months of the line,
        // such as Settled against Charge, are compared through their month expressions even if
        // date columns were given.
        const auto side = [&](const Term& t) {
            if (t.isField) return terms.months.value(t.field);
            binds << p.of(t.period);
            return QStringLiteral("?");
        };
        // Separate statements for the two sides keep a's value ahead of b's in binds.
        const QString a = side(m_a);
        const QString b = side(m_b);
        return a + QLatin1String(cmpSql(m_op)) + b;
    }
    }
    return QStringLiteral("1 = 0");
}

// The two branches are tested independently. For an amount of 100, adding alone gives 100, taking
// off alone gives -100, and both together give 0. An amount index beyond the line's list yields a
// default Decimal.
Decimal Rule::apply(const Line& line, const Periods& p) const
{
    const Decimal value = line.amounts.value(amount);
    Decimal result;
    if (adds.holds(line.months, p)) result = value;
    // The flag must be tested first: a rule without this branch keeps a default takesOff, which is
    // an empty All and would hold for every line.
    if (subtracts && takesOff.holds(line.months, p)) result -= value;
    return result;
}

// The shared line tests.
namespace {

Cond cmp(Field f, Cmp op, Period p)
{
    return Cond::compare(month(f), op, period(p));
}

Cond cmp(Field a, Cmp op, Field b)
{
    return Cond::compare(month(a), op, month(b));
}

// lo <= field < hi, as two comparisons.
Cond band(Field f, Period lo, Period hi)
{
    // The upper end is excluded so that neighbouring bands can share a boundary without counting a
    // line twice.
    return Cond::all({cmp(f, Cmp::Ge, lo), cmp(f, Cmp::Lt, hi)});
}

} // namespace

// Absence needs its own branch because a comparison with an absent month never holds.
Cond existsBy()
{
    return Cond::any({Cond::absent(Field::Changed), cmp(Field::Changed, Cmp::Le, Period::M)});
}

// With M = 202403, a line charged in 202402, settled in 202402 and adjusted in 202403 qualifies;
// the same line charged in 202401 does not, and unsettledAt takes it instead.
Cond settledAwayBy()
{
    return Cond::all({Cond::present(Field::Settled), Cond::present(Field::Adjusted), cmp(Field::Adjusted, Cmp::Le, Period::M),
                      cmp(Field::Charge, Cmp::Ge, Field::Settled)});
}

// Not a plain negation of settledAwayBy. When both dates are present, the adjustment month and
// then settlement against charge decide between the two. A line with just one of the two dates
// meets neither condition.
Cond unsettledAt()
{
    return Cond::any({Cond::all({Cond::absent(Field::Settled), Cond::absent(Field::Adjusted)}),
                      Cond::all({Cond::present(Field::Settled), Cond::present(Field::Adjusted), cmp(Field::Adjusted, Cmp::Gt, Period::M)}),
                      Cond::all({Cond::present(Field::Settled), Cond::present(Field::Adjusted), cmp(Field::Adjusted, Cmp::Le, Period::M),
                                 cmp(Field::Settled, Cmp::Gt, Field::Charge)})});
}

Cond collectedBy()
{
    return Cond::all({Cond::present(Field::Collected), cmp(Field::Collected, Cmp::Le, Period::M)});
}

// A refund in M itself already counts as refunded.
Cond unrefundedAt()
{
    return Cond::any({Cond::absent(Field::Refunded), cmp(Field::Refunded, Cmp::Gt, Period::M)});
}

namespace {

// The amount index stays 0, the first amount, unless the caller changes it afterwards. The name is
// read as UTF-8.
Rule addOnly(const char* name, int column, Cond adds)
{
    Rule r;
    r.name = QString::fromUtf8(name);
    r.column = column;
    r.adds = std::move(adds);
    return r;
}

Rule both(const char* name, int column, Cond adds, Cond takesOff)
{
    Rule r = addOnly(name, column, std::move(adds));
    r.subtracts = true;
    r.takesOff = std::move(takesOff);
    return r;
}

RuleTable makeTableB()
{
    using F = Field;
    using P = Period;
    const Cond chargedM = cmp(F::Charge, Cmp::Eq, P::M);
    // Empty when M is January: for 202401 no month is both >= 202401 and < 202401. thisYearToM
    // includes M and so still matches that month.
    const Cond earlierThisYear = band(F::Charge, P::YearStart, P::M); // YearStart <= C < M
    const Cond thisYearToM = Cond::all({cmp(F::Charge, Cmp::Ge, P::YearStart), cmp(F::Charge, Cmp::Le, P::M)});
    // With M = 202403 the three old bands are before 202201, 202201 to 202212, and 202301 to
    // 202312. Together they cover every charge month before the report year without overlap.
    const Cond olderBand = cmp(F::Charge, Cmp::Lt, P::YearBeforeLastStart);
    const Cond twoYearsBand = band(F::Charge, P::YearBeforeLastStart, P::LastYearStart);
    const Cond lastYearBand = band(F::Charge, P::LastYearStart, P::YearStart);
    const Cond collectedInM = cmp(F::Collected, Cmp::Eq, P::M);
    const Cond refundedInM = cmp(F::Refunded, Cmp::Eq, P::M);
    // Old arrears still open at the start of the report year: not collected, or
    // collected in the report year or later (compared by year).
    const Cond openAtYearStart = Cond::any({Cond::absent(F::Collected), cmp(F::Collected, Cmp::Ge, P::YearStart)});
    // These helpers combine a band with shared conditions, so the rules for the three old bands
    // differ only in the charge months they cover.
    const auto oldDue = [&](const Cond& bandCond) { return Cond::all({bandCond, openAtYearStart, existsBy(), unsettledAt()}); };
    const auto collectedFor = [&](const Cond& bandCond) { return Cond::all({bandCond, collectedInM}); };
    const auto refundedFor = [&](const Cond& bandCond) { return Cond::all({bandCond, refundedInM}); };
    // Collected from January to M; refunded from January to M.
    const Cond collectedThisYear = Cond::all({Cond::present(F::Collected), cmp(F::Collected, Cmp::Ge, P::YearStart), cmp(F::Collected, Cmp::Le, P::M)});
    const Cond refundedThisYear = Cond::all({Cond::present(F::Refunded), cmp(F::Refunded, Cmp::Ge, P::YearStart), cmp(F::Refunded, Cmp::Le, P::M)});
    const auto oldCollectedThisYear = [&](const Cond& bandCond) { return Cond::all({bandCond, collectedThisYear}); };
    // The refund branch also requires collection this year. A refund this year of old arrears
    // collected before January goes to column 16 instead.
    const auto oldRefundedThisYear = [&](const Cond& bandCond) { return Cond::all({bandCond, collectedThisYear, refundedThisYear}); };

    RuleTable t;
    t << addOnly("当月应收", 2, Cond::all({chargedM, existsBy(), unsettledAt()}));
    // With M = 202403, a line charged in 202402 and changed in 202403 is added. One charged in
    // 202402, settled in 202401 and adjusted in 202403 is taken off. A line meeting both
    // conditions comes to 0.
    t << both("当月调整", 3, Cond::all({earlierThisYear, Cond::present(F::Changed), cmp(F::Changed, Cmp::Eq, P::M)}),
              Cond::all({earlierThisYear, existsBy(), Cond::present(F::Settled), Cond::present(F::Adjusted), cmp(F::Adjusted, Cmp::Eq, P::M),
                         cmp(F::Settled, Cmp::Le, F::Charge), cmp(F::Charge, Cmp::Lt, F::Adjusted)}));
    // Unlike existsBy, a change month has a lower limit here too: with M = 202403 a line changed
    // in 202312 is left out.
    t << addOnly("当年累计应收", 4,
                 Cond::all({thisYearToM,
                            Cond::any({Cond::absent(F::Changed), Cond::all({cmp(F::Changed, Cmp::Ge, P::YearStart), cmp(F::Changed, Cmp::Le, P::M)})}),
                            unsettledAt()}));
    // Three rules share column 5. Their bands are disjoint, so a line is counted there at most
    // once.
    t << addOnly("前年前旧欠应收", 5, oldDue(olderBand));
    t << addOnly("前年旧欠应收", 5, oldDue(twoYearsBand));
    t << addOnly("去年旧欠应收", 5, oldDue(lastYearBand));
    t << addOnly("收当月", 7, Cond::all({chargedM, collectedInM}));
    // Money collected and refunded in the same month comes to 0; a refund in M of an earlier
    // collection gives a negative amount.
    t << both("收当年", 8, collectedFor(earlierThisYear), refundedFor(earlierThisYear));
    t << both("收前年前旧欠", 9, collectedFor(olderBand), refundedFor(olderBand));
    t << both("收前年旧欠", 9, collectedFor(twoYearsBand), refundedFor(twoYearsBand));
    t << both("收去年旧欠", 9, collectedFor(lastYearBand), refundedFor(lastYearBand));

    const Cond chargedAfterM = cmp(F::Charge, Cmp::Gt, P::M);
    t << both("预收", 10, Cond::all({chargedAfterM, Cond::present(F::Collected), collectedInM}),
              Cond::all({chargedAfterM, Cond::present(F::Refunded), refundedInM}));
    // Charged in M but collected before it. A refund in M or later does not remove the line; one
    // before M does.
    t << addOnly("预收转入", 12,
                 Cond::all({chargedM, Cond::present(F::Collected), cmp(F::Collected, Cmp::Lt, P::M),
                            Cond::any({Cond::absent(F::Refunded), cmp(F::Refunded, Cmp::Ge, P::M)}), unsettledAt()}));
    t << addOnly("预收余额", 13, Cond::all({chargedAfterM, collectedBy(), unrefundedAt(), unsettledAt()}));
    // The collection month has no lower limit, so a charge for 202402 that was paid in 202312
    // counts when M is 202403.
    t << addOnly("当年累计数", 14, Cond::all({thisYearToM, collectedBy(), unrefundedAt()}));
    t << both("前年前旧欠累计", 15, oldCollectedThisYear(olderBand), oldRefundedThisYear(olderBand));
    t << both("前年旧欠累计", 15, oldCollectedThisYear(twoYearsBand), oldRefundedThisYear(twoYearsBand));
    t << both("去年旧欠累计", 15, oldCollectedThisYear(lastYearBand), oldRefundedThisYear(lastYearBand));
    t << addOnly("旧欠退款累计", 16,
                 Cond::all({cmp(F::Charge, Cmp::Lt, P::YearStart), Cond::present(F::Collected), cmp(F::Collected, Cmp::Lt, P::YearStart),
                            refundedThisYear}));
    // Looks at no charge month. The refund branch asks just for some collection, so money
    // collected in 202311 and refunded in 202402 gives a negative amount when M is 202403.
    t << both("账面累计实收", 24, collectedThisYear,
              Cond::all({Cond::present(F::Collected), cmp(F::Refunded, Cmp::Ge, P::YearStart), cmp(F::Refunded, Cmp::Le, P::M)}));
    t << addOnly("溢收累计", 25, Cond::all({collectedBy(), settledAwayBy(), unrefundedAt()}));
    return t;
}

// Report C: each of B's rules at C's column with the amount it takes, then the tax rules.
RuleTable makeTableC()
{
    struct Move {
        int column;
        int amount;
    };
    // Keyed by the rule names of table B, so a rule renamed or added there needs the same change
    // here. A name not found gives column 0, which the assertion below catches in debug builds.
    const QHash<QString, Move> moves{
        {QStringLiteral("当月应收"), {2, Gross}},      {QStringLiteral("当月调整"), {3, Gross}},
        {QStringLiteral("当年累计应收"), {4, Gross}},  {QStringLiteral("前年前旧欠应收"), {5, Gross}},
        {QStringLiteral("前年旧欠应收"), {5, Gross}},  {QStringLiteral("去年旧欠应收"), {5, Gross}},
        {QStringLiteral("收当月"), {7, Net}},          {QStringLiteral("收当年"), {8, Net}},
        {QStringLiteral("收前年前旧欠"), {9, Net}},    {QStringLiteral("收前年旧欠"), {9, Net}},
        {QStringLiteral("收去年旧欠"), {9, Net}},      {QStringLiteral("预收"), {10, Gross}},
        {QStringLiteral("预收转入"), {13, Gross}},     {QStringLiteral("预收余额"), {14, Gross}},
        {QStringLiteral("当年累计数"), {15, Net}},     {QStringLiteral("前年前旧欠累计"), {17, Net}},
        {QStringLiteral("前年旧欠累计"), {17, Net}},   {QStringLiteral("去年旧欠累计"), {17, Net}},
        {QStringLiteral("旧欠退款累计"), {18, Net}},   {QStringLiteral("账面累计实收"), {28, Net}},
        {QStringLiteral("溢收累计"), {31, Gross}},
    };
    RuleTable t;
    // Takes each rule by value, so changing column and amount leaves B's shared table as it is.
    for (Rule r : ruleTableB()) {
        const Move m = moves.value(r.name);
        Q_ASSERT(m.column > 0);
        r.column = m.column;
        r.amount = m.amount;
        t << r;
        if (r.name == QStringLiteral("收当月")) {
            // Covers any charge month, as long as the line was collected in M.
            t << addOnly("当月税额", 11, cmp(Field::Collected, Cmp::Eq, Period::M));
            t.last().amount = Tax;
        } else if (r.name == QStringLiteral("当年累计数")) {
            // Selects by collection month from January to M rather than by charge month, then
            // drops lines refunded by M.
            const Cond collectedThisYear = Cond::all({Cond::present(Field::Collected), cmp(Field::Collected, Cmp::Ge, Period::YearStart),
                                                      cmp(Field::Collected, Cmp::Le, Period::M)});
            t << addOnly("当年累计税额", 16, Cond::all({collectedThisYear, unrefundedAt()}));
            t.last().amount = Tax;
        } else if (r.name == QStringLiteral("账面累计实收")) {
            // Copied from the rule just moved, so the tax uses the same adding and subtracting
            // conditions and refunds reduce it too.
            Rule tax = r;
            tax.name = QStringLiteral("账面累计实收税额");
            tax.column = 29;
            tax.amount = Tax;
            t << tax;
        }
    }
    return t;
}

} // namespace

// The static is built once, on the first call, and the reference stays valid until the program's
// statics are destroyed. Building C calls this function, so B is ready whenever C needs it.
const RuleTable& ruleTableB()
{
    static const RuleTable table = makeTableB();
    return table;
}

const RuleTable& ruleTableC()
{
    static const RuleTable table = makeTableC();
    return table;
}

// Lists a column once however many rules share it. sumsSql writes its sums in this order and
// sumByKey reads them back by position, so both depend on the order being stable.
QList<int> columnsOf(const RuleTable& table)
{
    QList<int> out;
    for (const Rule& r : table)
        if (!out.contains(r.column)) out << r.column;
    std::sort(out.begin(), out.end());
    return out;
}

// One matching alternative is enough to let a line in. That puts nothing in a column by itself,
// but the line is included in KeySums::lines. sumsSql applies this window while cellSums does not,
// so a new rule whose lines fall outside it would make the two results differ.
Cond lineWindow()
{
    using F = Field;
    using P = Period;
    return Cond::any({
        Cond::all({cmp(F::Charge, Cmp::Ge, P::YearStart), cmp(F::Charge, Cmp::Le, P::M)}),
        Cond::all({cmp(F::Charge, Cmp::Gt, P::M), Cond::present(F::Collected), cmp(F::Collected, Cmp::Le, P::M)}),
        Cond::all({cmp(F::Charge, Cmp::Le, P::YearStart), Cond::any({Cond::absent(F::Collected), cmp(F::Collected, Cmp::Ge, P::YearStart)})}),
        Cond::all({Cond::present(F::Adjusted), cmp(F::Adjusted, Cmp::Ge, P::YearStart)}),
        Cond::all({Cond::present(F::Refunded), cmp(F::Refunded, Cmp::Ge, P::YearStart)}),
        Cond::all({Cond::present(F::Changed), cmp(F::Changed, Cmp::Ge, P::YearStart), cmp(F::Changed, Cmp::Le, P::M)}),
        Cond::any({Cond::absent(F::Collected), cmp(F::Collected, Cmp::Ge, P::YearStart)}),
        Cond::all({Cond::present(F::Collected), Cond::present(F::Settled), Cond::present(F::Adjusted),
                   Cond::any({Cond::absent(F::Refunded), cmp(F::Refunded, Cmp::Gt, P::M)}), cmp(F::Settled, Cmp::Ge, F::Charge)}),
        Cond::all({Cond::present(F::Settled), Cond::present(F::Adjusted), Cond::absent(F::Refunded), cmp(F::Settled, Cmp::Lt, F::Charge)}),
    });
}

// Touches the column of each rule even when the answer is 0, so the result has an entry for every
// column of the table.
QMap<int, Decimal> columnValues(const RuleTable& table, const Line& line, const Periods& p)
{
    QMap<int, Decimal> out;
    for (const Rule& r : table) out[r.column] += r.apply(line, p);
    return out;
}

QMap<int, Decimal> cellSums(const RuleTable& table, const QList<Line>& lines, const Periods& p)
{
    QMap<int, Decimal> out;
    // Seeds all columns so that an empty list of lines still gives a full set of zero cells.
    for (int c : columnsOf(table)) out.insert(c, Decimal());
    for (const Line& l : lines) {
        const QMap<int, Decimal> v = columnValues(table, l, p);
        // Rounds before adding, so the order matters: two lines of 0.005 give 0.01 + 0.01 = 0.02,
        // whereas rounding their total would give 0.01.
        for (auto it = v.begin(); it != v.end(); ++it) out[it.key()] += it.value().round(2);
    }
    return out;
}

namespace {

// Charge is left out because it is stored as a month text already and needs no conversion from a
// date.
const Field kDateFields[] = {Field::Changed, Field::Settled, Field::Adjusted, Field::Collected, Field::Refunded};

// Aliases given to the months in the inner select. The outer conditions read them through the
// prefix g., so both levels must take them from here.
QString monthColumnName(Field f)
{
    switch (f) {
    case Field::Charge: return QStringLiteral("m_cny");
    case Field::Changed: return QStringLiteral("m_bd");
    case Field::Settled: return QStringLiteral("m_jz");
    case Field::Adjusted: return QStringLiteral("m_tz");
    case Field::Collected: return QStringLiteral("m_sk");
    case Field::Refunded: return QStringLiteral("m_tk");
    }
    return QString();
}

// The cent figure of one amount, exact: NUMERIC on the server, whole cents in integers
// on SQLite (money keeps four decimals; half away from zero, as the frame rounds).
QString centsSql(const Dialect& d, const QString& expr)
{
    return d.exactAmount(expr, 2);
}

// The exact sum of cent figures: NUMERIC on the server, whole cents on SQLite
// (read back by centsValue).
QString centsTotalSql(const QString& expr)
{
    return QStringLiteral("SUM(%1)").arg(expr);
}

Decimal centsValue(const Dialect& d, const QVariant& v)
{
    // The scale of 2 must match the one in centsSql, since this reads back sums of those figures.
    return d.exactValue(v, 2);
}

} // namespace

// The result columns are key, label, line count and then one sum per column in columnsOf order;
// sumByKey relies on those positions.
QString sumsSql(const Dialect& d, const LineSource& source, const RuleTable& table, const Periods& p, QVariantList& binds)
{
    // Inner: the window's lines grouped by key and months, each amount the exact sum of
    // its lines' cent figures; every rule answers alike for lines of equal months, so the
    // outer level adds each group's sums through the rules' conditions.
    Cond::SqlTerms raw;
    raw.months.insert(Field::Charge, source.chargeMonth);
    for (Field f : kDateFields) raw.months.insert(f, d.monthKey(source.dates.value(f)));
    // No dates are set here, so the outer conditions compare the grouped month texts and never
    // refer to a stored date column.
    Cond::SqlTerms grouped;
    for (Field f : {Field::Charge, Field::Changed, Field::Settled, Field::Adjusted, Field::Collected, Field::Refunded})
        grouped.months.insert(f, QStringLiteral("g.") + monthColumnName(f));

    // Kept apart from the inner values until both halves are written, because the final order
    // follows the text.
    QVariantList outerBinds;
    QStringList outerCols;
    for (int column : columnsOf(table)) {
        QString expr;
        for (const Rule& r : table) {
            if (r.column != column) continue;
            const QString a = QStringLiteral("g.a%1").arg(r.amount);
            if (!expr.isEmpty()) expr += QStringLiteral(" + ");
            // The adding condition is turned into SQL before the subtracting one, as its marks
            // come first. Passing both texts in one arg call keeps a percent sign inside a
            // condition from being taken for a placeholder.
            expr += QStringLiteral("CASE WHEN %1 THEN %2 ELSE 0 END").arg(r.adds.sql(grouped, p, outerBinds), a);
            if (r.subtracts) expr += QStringLiteral(" - CASE WHEN %1 THEN %2 ELSE 0 END").arg(r.takesOff.sql(grouped, p, outerBinds), a);
        }
        outerCols << centsTotalSql(QLatin1Char('(') + expr + QLatin1Char(')'));
    }

    QStringList innerCols{source.key + QStringLiteral(" AS k")};
    // A source without a label still yields a dz column, so the positions of the later columns do
    // not shift.
    innerCols << (source.label.isEmpty() ? QStringLiteral("MIN('') AS dz") : QStringLiteral("MIN(%1) AS dz").arg(source.label));
    QStringList groupBy{source.key};
    innerCols << source.chargeMonth + QStringLiteral(" AS m_cny");
    groupBy << source.chargeMonth;
    for (Field f : kDateFields) {
        innerCols << raw.months.value(f) + QStringLiteral(" AS ") + monthColumnName(f);
        groupBy << raw.months.value(f);
    }
    // The suffix is the index a rule's amount refers to, so a0 is the first expression. Table C
    // uses indexes up to 2 and therefore needs a source with three amounts.
    for (int i = 0; i < source.amounts.size(); ++i)
        innerCols << QStringLiteral("SUM(%1) AS a%2").arg(centsSql(d, source.amounts.at(i))).arg(i);
    innerCols << QStringLiteral("COUNT(*) AS n");

    // The source's own values go first, since its FROM and WHERE text comes ahead of the window's
    // marks.
    QVariantList innerBinds = source.binds;
    // The parentheses keep an OR in the caller's text from escaping the AND conditions that
    // follow.
    QString where = source.where.isEmpty() ? QString() : QStringLiteral("(%1) AND ").arg(source.where);
    where += QStringLiteral("%1 IS NOT NULL AND %1 <> '' AND %2 IS NOT NULL AND ").arg(source.chargeMonth, source.amounts.value(0));
    // The window keeps or leaves a line by its dates as they are stored; only the
    // groups' months are worked out.
    Cond::SqlTerms window = raw;
    // Having dates set makes Cond::sql test the stored columns against bound days. Charge has no
    // entry and is still compared as text.
    for (Field f : kDateFields) window.dates.insert(f, source.dates.value(f));
    where += lineWindow().sql(window, p, innerBinds);

    const QString inner = QStringLiteral("SELECT %1 FROM %2 WHERE %3 GROUP BY %4")
                              .arg(innerCols.join(QStringLiteral(", ")), source.from, where, groupBy.join(QStringLiteral(", ")));
    // The outer select list stands before the nested statement in the text, so its values must be
    // bound first.
    binds << outerBinds << innerBinds;
    // Folds the month groups of a key into one row: groups of 2 and 1 lines give a count of 3.
    return QStringLiteral("SELECT g.k, MIN(g.dz), SUM(g.n), %1 FROM (%2) g GROUP BY g.k ORDER BY g.k")
        .arg(outerCols.join(QStringLiteral(", ")), inner);
}

QList<KeySums> sumByKey(Db& db, const LineSource& source, const RuleTable& table, const Periods& p)
{
    QVariantList binds;
    const QString sql = sumsSql(db.dialect(), source, table, p, binds);
    const QList<int> columns = columnsOf(table);
    QList<KeySums> out;
    // Shared by both ways of running the statement, so rows are decoded identically.
    const auto read = [&](QSqlQuery& q) {
        while (q.next()) {
            KeySums k;
            k.key = q.value(0).toString();
            k.label = q.value(1).toString();
            k.lines = q.value(2).toLongLong();
            // The first three result columns are key, label and count, so sums start at index 3,
            // in the same order as columns.
            for (int i = 0; i < columns.size(); ++i) k.columns.insert(columns.at(i), centsValue(db.dialect(), q.value(3 + i)));
            out << k;
        }
    };
    if (source.manyKeys) {
        db.runKeptWithRoom(sql, binds, read);
    } else {
        QSqlQuery q = db.exec(sql, binds);
        read(q);
    }
    return out;
}

} // namespace reports::monthlyrules
