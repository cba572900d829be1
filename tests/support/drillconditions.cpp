/*
 * Writes a fixed table of receivable lines into WYZJ under the contract number DRILL and reads
 * back which of them an SQL condition takes. The two functions share only that number, so addLines
 * has to run first on the same database.
 */
#include "support/drillconditions.h"

#include <QDate>
#include <QList>
#include <QSqlQuery>

#include "common/db.h"
#include "common/decimal.h"

namespace drillconditions {

namespace {

struct Line {
    const char* name;
    const char* charge;
    QDate collected, refunded, changed, settled, adjusted;
};

const QList<Line>& lines()
{
    static const QList<Line> all{
        {"a", "202403", {}, {}, {}, {}, {}},
        {"b", "202403", QDate(2024, 3, 10), {}, {}, {}, {}},
        {"c", "202403", QDate(2024, 2, 10), {}, {}, {}, {}},
        {"d", "202402", QDate(2024, 3, 5), {}, {}, {}, {}},
        {"e", "202312", QDate(2024, 3, 5), {}, {}, {}, {}},
        {"f", "202312", {}, {}, {}, {}, {}},
        {"g", "202405", QDate(2024, 3, 15), {}, {}, {}, {}},
        {"h", "202403", QDate(2024, 1, 10), QDate(2024, 3, 20), {}, {}, {}},
        {"i", "202301", {}, {}, QDate(2024, 3, 2), {}, {}},
        {"j", "202402", QDate(2024, 4, 2), {}, {}, {}, {}},
        {"k", "202310", QDate(2024, 2, 1), {}, {}, QDate(2024, 2, 1), QDate(2024, 2, 1)},
        {"l", "202402", QDate(2024, 2, 1), {}, {}, QDate(2024, 1, 1), QDate(2024, 3, 1)},
        {"m", "202312", QDate(2023, 12, 10), {}, {}, {}, {}},
        {"n", "202402", QDate(2023, 12, 20), {}, {}, {}, {}},
    };
    return all;
}

// Turns the {} dates of the table into a null variant, so the column is stored as NULL and IS NULL
// conditions match it.
QVariant dateOrNull(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

} // namespace

void addLines(Db& db, const QString& feeItem)
{
    for (const Line& l : lines())
        db.exec(QStringLiteral("INSERT INTO WYZJ (ZJ_LX, 合同编号, 收款人, ZJ_CNY, ZJ_JE, ZJ_SKRQ, ZJ_TKRQ, ZJ_BDRQ, ZJ_Jzrq, ZJ_Tzrq) "
                               "VALUES (?, 'DRILL', ?, ?, ?, ?, ?, ?, ?, ?)"),
                {feeItem, QString::fromLatin1(l.name), QString::fromLatin1(l.charge), QVariant::fromValue(Decimal(1)), dateOrNull(l.collected),
                 dateOrNull(l.refunded), dateOrNull(l.changed), dateOrNull(l.settled), dateOrNull(l.adjusted)});
}

// The one-letter names are joined without a separator: after one addLines, "ZJ_SKRQ IS NULL" gives
// "afi". The condition may use the alias z, and one with a top-level OR needs its own parentheses
// because it is appended after AND. Lines of another fee item count too unless the condition
// excludes them.
QString namesTaken(Db& db, const QString& condition, const QVariantList& binds)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT 收款人 FROM WYZJ z WHERE 合同编号 = 'DRILL'%1 ORDER BY 收款人")
                              .arg(condition.isEmpty() ? QString() : QStringLiteral(" AND ") + condition),
                          binds);
    QString names;
    while (q.next())
        names += q.value(0).toString();
    return names;
}

} // namespace drillconditions
