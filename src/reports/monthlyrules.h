#pragma once
// The column rules of the comprehensive monthly reports, as data.
//
// A rule looks at one receivable line and the report month M and answers with the
// line's amount, the amount negated, or 0: it adds the amount when its adding condition
// holds and then takes it off again when its subtracting condition holds. Conditions
// look only at months: the charge month and the months of the five dates (changed,
// settled, adjusted, collected, refunded), compared as six-character texts with M and
// the periods derived from it. A condition is a small tree (all of, any of, a date
// present or absent, a comparison), so one table of rules gives both a plain evaluator
// (tests, drill lists) and the SQL of the grouped sums the reports run.
//
// Report B's table is ruleTableB(); another report adds its own table and its own
// amount expressions (gross, net, tax …) and column numbers.
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

#include "common/decimal.h"

class Db;
class Dialect;

namespace reports::monthlyrules {

// The months a rule can look at.
enum class Field { Charge, Changed, Settled, Adjusted, Collected, Refunded };

// One line's months: six-character texts YYYYMM, empty when the date is absent.
struct LineMonths {
    QString charge, changed, settled, adjusted, collected, refunded;
    const QString& of(Field f) const;
};

// A receivable line as the rules see it: its months and its amounts (report B reads one
// amount; a report with net and tax figures hands more, in the order of its SQL amounts).
struct Line {
    LineMonths months;
    QList<Decimal> amounts;
};

// The report month and the periods the rules compare with.
enum class Period { M, YearStart, LastYearStart, YearBeforeLastStart };
struct Periods {
    QString m;                   // YYYYMM
    QString yearStart;           // YYYY01
    QString lastYearStart;       // (YYYY-1)01
    QString yearBeforeLastStart; // (YYYY-2)01
    static Periods of(const QString& month);
    const QString& of(Period p) const;
};

// What a comparison compares: a line's month or a period.
struct Term {
    bool isField = true;
    Field field = Field::Charge;
    Period period = Period::M;
};
Term month(Field f);
Term period(Period p);
enum class Cmp { Lt, Le, Eq, Ge, Gt };

// A condition over a line's months. A comparison with an absent month never holds (as
// a NULL in SQL, and there is no negation, so the two agree).
class Cond {
public:
    enum class Kind { All, Any, Present, Absent, Compare };
    static Cond all(std::vector<Cond> parts);
    static Cond any(std::vector<Cond> parts);
    static Cond present(Field f);
    static Cond absent(Field f);
    static Cond compare(Term a, Cmp op, Term b);

    bool holds(const LineMonths& line, const Periods& p) const;

    // The SQL of the condition. `fieldSql` gives each month's expression (a YYYYMM text,
    // NULL when absent); each period becomes a "?" whose value is appended to `binds`
    // in the order the marks appear.
    struct SqlTerms {
        QMap<Field, QString> months;
        // The date column of a month, where the statement reads one: a comparison of
        // that month with a period then tests the date itself against the first day of
        // a month (bound as a date), and presence tests the column, so that a row's
        // month need not be worked out to be kept or left.
        QMap<Field, QString> dates;
    };
    QString sql(const SqlTerms& terms, const Periods& p, QVariantList& binds) const;

private:
    Kind m_kind = Kind::All;
    std::vector<Cond> m_parts;
    Field m_field = Field::Charge;
    Term m_a, m_b;
    Cmp m_op = Cmp::Eq;
};

// One column rule: the column it adds into, the amount it takes (index into the
// report's amounts) and its conditions. A rule without a subtracting branch has
// `subtracts` false.
struct Rule {
    QString name;
    int column = 0;
    int amount = 0;
    Cond adds;
    bool subtracts = false;
    Cond takesOff;

    // +amount, -amount or 0 for one line.
    Decimal apply(const Line& line, const Periods& p) const;
};
using RuleTable = QList<Rule>;

// The line tests the rules share.
Cond existsBy();      // ZJ_Bdrq absent, or its month <= M
Cond settledAwayBy(); // settled and adjusted, adjusted by M, charge month >= settlement month
Cond unsettledAt();   // the three cases of a line not settled away at M
Cond collectedBy();   // collected, in a month <= M
Cond unrefundedAt();  // not refunded, or refunded after M

// Report B's 21 rules; columns as the report's grid numbers them ([2] … [25]).
const RuleTable& ruleTableB();
// Report C (the VAT edition): report B's rules moved to C's columns, collections net of
// tax, and three tax rules ([11] the month's, [16] the year's, [29] the book tax).
// Amounts: 0 gross (ZJ_JE), 1 net (收入), 2 tax (gross less net).
enum AmountC { Gross = 0, Net = 1, Tax = 2 };
const RuleTable& ruleTableC();
// The columns of a table, ascending.
QList<int> columnsOf(const RuleTable& table);

// The month window of the lines a report reads: a line the rules could count at M
// (every unpaid line, every line collected, adjusted or refunded from January on, …).
Cond lineWindow();

// One line's answer per column (the sum of the column's rules), unrounded.
QMap<int, Decimal> columnValues(const RuleTable& table, const Line& line, const Periods& p);
// What the report's cells show for many lines: per column, the sum of each line's
// answer rounded half away from zero to the cent.
QMap<int, Decimal> cellSums(const RuleTable& table, const QList<Line>& lines, const Periods& p);

// Where a report's lines come from: the FROM and WHERE text (aliases of the caller's
// choosing, "?" marks bound by `binds`), the key and label expressions, the SQL of each
// amount (report B: the line's ZJ_JE) and of each date (the columns, not their months).
struct LineSource {
    QString from;
    QString where;
    QVariantList binds;
    QString key;
    QString label; // empty: no label is read
    QStringList amounts;
    QMap<Field, QString> dates; // every field but Charge
    QString chargeMonth;        // the charge month column (YYYYMM text)
    // A key of its own for each of thousands of places (the units): their groups of key
    // and months are grouped with room on PostgreSQL (Db::runKeptWithRoom), in memory
    // where they would be sorted on disk. A few hundred keys are grouped faster without.
    bool manyKeys = false;
};

// The sums of one key: its label (the least label of its lines), the number of lines,
// and the sum of each column.
struct KeySums {
    QString key;
    QString label;
    qint64 lines = 0;
    QMap<int, Decimal> columns;
};

// The statement of the grouped sums: the lines of `source` inside the window, with a
// charge month and an amount, grouped by key and months and then by key, each column
// the exact sum of its lines' cent figures. `binds` receives the values to bind.
QString sumsSql(const Dialect& d, const LineSource& source, const RuleTable& table, const Periods& p, QVariantList& binds);
// Runs it: one row per key in key order.
QList<KeySums> sumByKey(Db& db, const LineSource& source, const RuleTable& table, const Periods& p);

} // namespace reports::monthlyrules
