/*
 * Reads the receivables of notices with one SQL statement and turns them into the text cells of
 * the detail list. detailListRows keeps missing values apart from zero, and detailListLines then
 * formats, rounds and totals the rows without touching the database. The lease flag must be the
 * same in detailListRows, detailColumns and detailListLines, since it decides both which values
 * are read and which cells exist. The footer functions stand apart: they shape the box text and
 * write it to a file per notice type.
 */
#include "notices/detaillist.h"

#include <QSqlQuery>
#include <QVariant>

#include "common/dateparse.h"
#include "common/db.h"
#include "common/settings.h"
#include "common/textcodec.h"
#include "notices/layoutfile.h"
#include "common/text.h"

namespace notices {

namespace {

// A database null stays "no value" so that it later gives an empty cell, while a stored zero is
// still shown as a number.
OptionalAmount amount(const QVariant& v)
{
    if (v.isNull()) return std::nullopt;
    return Decimal::fromVariant(v);
}

QString plain(const OptionalAmount& v)
{
    return v ? v->toPlainString() : QString();
}

QString fixed(const OptionalAmount& v, int places)
{
    return v ? v->toString(places) : QString();
}

} // namespace

QHash<qint64, QList<DetailListRow>> detailListRows(Db& db, const QList<qint64>& noticeIds, bool byDisplayName,
                                                   const QStringList& filter, bool lease)
{
    QVariantList binds;
    // The condition text and the bound list belong together: inIdList writes the condition,
    // idListParam the single value bound to it. In lease mode the list is bound twice, once for
    // the join and once for the WHERE clause.
    const QString notices = db.dialect().inIdList(S("w.收费通知ID"));
    const QVariant noticeList = db.dialect().idListParam(noticeIds);
    // The master total: every share of the month of the master meters the line's
    // meter shares in (a meter under two masters gets both masters' shares; the
    // unique key of master, month and meter lists each master once a meter and month).
    // Worked out once for the meters and months of the listed lines, in one grouped
    // join, not per line; shown only on lines with a meter.
    QString masterJoin;
    if (lease) {
        // The inner query adds up the shares of each master meter and month, so shares of 30 and
        // 90 give 120; the outer one adds these totals per meter. Its grouping leaves at most one
        // row per meter and month, so the join cannot repeat a receivable, and the LEFT JOIN keeps
        // lines without a match.
        masterJoin = S(" LEFT JOIN (SELECT k.表具编号, k.年月, SUM(t.total) AS total FROM 差额分摊 k "
                       "JOIN (SELECT m.总表编号, m.年月, SUM(m.分摊金额) AS total FROM 差额分摊 m WHERE m.年月 IN (SELECT x.ZJ_CNY FROM WYZJ x WHERE ") +
                     db.dialect().inIdList(S("x.收费通知ID")) +
                     S(") GROUP BY m.总表编号, m.年月) t ON t.总表编号 = k.总表编号 AND t.年月 = k.年月 "
                       "GROUP BY k.表具编号, k.年月) mt ON mt.表具编号 = w.表具编号 AND mt.年月 = w.ZJ_CNY");
        binds << noticeList;
    }
    QString sql = S("SELECT s.显示名称, w.单价, w.表具编号, w.上次抄见数, w.本次抄见数, w.抄表日期, w.倍率, w.实耗数, w.固定补贴金额, "
                    "w.分摊金额, w.ZJ_JE, w.ZJ_CNY, ") +
                  (lease ? S("mt.total") : S("NULL")) + S(", w.收费通知ID FROM WYZJ w JOIN SetupSFXM s ON s.DH = w.ZJ_LX") + masterJoin +
                  S(" WHERE ") + notices;
    // Values are bound in the order their marks stand in the statement: the join's list, this
    // list, then the filter.
    binds << noticeList;
    if (!filter.isEmpty()) {
        sql += (byDisplayName ? S(" AND s.显示名称 IN (") : S(" AND s.DH IN (")) + bindMarks(filter.size()) + QLatin1Char(')');
        for (const QString& f : filter) binds << f;
    }
    // Sorting by notice ID first keeps the rows of a notice together, which the reading loop below
    // uses to look up the list only when the ID changes.
    sql += S(" ORDER BY w.收费通知ID, w.ZJ_CNY, w.ZJ_LX, w.ZJ_ID");
    QHash<qint64, QList<DetailListRow>> out;
    out.reserve(noticeIds.size());
    // Kept prepared on one plan, made at the first run: PostgreSQL would otherwise plan
    // the statement anew for each list, weighing every id of a long one.
    db.runKeptOnOnePlan(sql, binds, [&](QSqlQuery& q) {
        qint64 lastId = -1;
        QList<DetailListRow>* rows = nullptr;
        while (q.next()) {
            const qint64 id = q.value(13).toLongLong();
            if (!rows || id != lastId) {
                // The pointer leads into the hash and an insertion may move its entries, so it is
                // fetched anew with each change of ID and not used across one.
                rows = &out[id];
                lastId = id;
            }
            DetailListRow r;
            r.displayName = nullableText(q.value(0));
            r.unitPrice = amount(q.value(1));
            r.meterNo = nullableText(q.value(2));
            r.previousReading = amount(q.value(3));
            r.currentReading = amount(q.value(4));
            r.readOn = toDate(q.value(5));
            r.multiplier = amount(q.value(6));
            r.usage = amount(q.value(7));
            r.fixedSubsidy = amount(q.value(8));
            r.shared = amount(q.value(9));
            r.amount = amount(q.value(10));
            r.month = nullableText(q.value(11));
            if (!r.meterNo.isEmpty()) r.masterTotal = amount(q.value(12));
            rows->append(std::move(r));
        }
    });
    return out;
}

QList<DetailListRow> detailListRows(Db& db, qint64 noticeId, bool byDisplayName, const QStringList& filter, bool lease)
{
    // value() gives an empty list when the notice has no rows.
    return detailListRows(db, QList<qint64>{noticeId}, byDisplayName, filter, lease).value(noticeId);
}

QList<DetailColumn> detailColumns(bool lease)
{
    if (!lease) return {{S("序"), 9}, {S("费用名称"), 1}, {S("单价"), 7}, {S("应收年月"), 1}, {S("合计"), 7}};
    return {{S("序"), 9},       {S("费用名称"), 1}, {S("表号"), 1},     {S("上月读数"), 7}, {S("本月读数"), 7},
            {S("抄表日期"), 1}, {S("倍率"), 7},     {S("当月用量"), 7}, {S("单价"), 7},     {S("自用金额"), 7},
            {S("基本电费"), 7}, {S("用电比例"), 7}, {S("变耗电费"), 7}, {S("合计"), 7}};
}

// Works on the raw scaled integer. At a scale of 4, 0.25 to one place is raw 2500 with unit 1000:
// quotient 2, remainder 500, exactly half, and 2 is even, so it stays 0.2; 0.35 has the odd
// quotient 3 and becomes 0.4. Division truncates towards zero, so negative values step down
// instead of up and -0.35 becomes -0.4.
Decimal roundHalfEven(const Decimal& v, int places)
{
    places = std::clamp(places, 0, Decimal::kScale);
    std::int64_t unit = 1;
    for (int i = places; i < Decimal::kScale; ++i) unit *= 10;
    std::int64_t q = v.raw() / unit;
    const std::int64_t r = v.raw() % unit;
    const std::int64_t twice = 2 * (r < 0 ? -r : r);
    if (twice > unit || (twice == unit && q % 2 != 0)) q += v.raw() < 0 ? -1 : 1;
    return Decimal::fromRaw(q * unit);
}

QList<QStringList> detailListLines(const QList<DetailListRow>& rows, bool lease)
{
    QList<QStringList> out;
    out.reserve(rows.size() + 1);
    // A cell a column, the total line's too.
    static const qsizetype leaseColumns = detailColumns(true).size(), parkingColumns = detailColumns(false).size();
    const qsizetype columns = lease ? leaseColumns : parkingColumns;
    Decimal sum;
    for (const DetailListRow& r : rows) {
        QStringList cells;
        cells.reserve(columns);
        cells << QString::number(out.size() + 1) << r.displayName;
        if (lease) {
            const bool meter = !r.meterNo.isEmpty();
            QString own;
            // Rounded to one decimal but shown with two: 12.5 units at 0.9 are 11.25, which
            // becomes 11.2 and is shown as "11.20".
            if (meter && r.usage && r.unitPrice) own = roundHalfEven(*r.usage * *r.unitPrice, 1).toString(2);
            // No share of a master meter, or masters whose shares add up to nothing:
            // no ratio.
            QString ratio;
            // A share of 30 in a master total of 120 gives "25.00%". The zero test also keeps the
            // division from failing.
            if (r.shared && r.masterTotal && !r.masterTotal->isZero())
                ratio = (Decimal(100) * *r.shared / *r.masterTotal).toString(2) + QLatin1Char('%');
            cells << r.meterNo << plain(r.previousReading) << plain(r.currentReading) << userDateText(r.readOn) << plain(r.multiplier)
                  << (meter ? plain(r.usage) : QString()) << (meter ? fixed(r.unitPrice, 3) : QString()) << own << fixed(r.fixedSubsidy, 2)
                  << ratio << fixed(r.shared, 2) << fixed(r.amount, 2);
        } else {
            cells << plain(r.amount) << r.month << fixed(r.amount, 2);
        }
        // The last cell is the amount to two places (empty: nothing).
        if (r.amount) sum += r.amount->round(2);
        out << std::move(cells);
    }
    // Amounts that cancel out, such as 5.00 and -5.00, give no total line, nor does an empty list.
    if (!sum.isZero()) {
        QStringList total(columns);
        total[1] = S("总计");
        total.last() = sum.toString(2);
        out << total;
    }
    return out;
}

// Only leading empty lines go; later ones stay. The lines "", "a", "", "b" give "a", an empty line
// and "b".
QString footerBoxText(const QStringList& fileLines)
{
    QString box;
    for (const QString& line : fileLines) {
        if (box.isEmpty())
            box = line;
        else
            box += QStringLiteral("\r\n") + line;
    }
    return box;
}

QString footerName(const QString& typeName)
{
    return typeName + S("明细清单尾部");
}

bool writeFooter(const QString& typeName, const QString& boxText, QString* error)
{
    // The type name becomes part of a file name, so it is checked before anything is written.
    if (const QString refusal = notices::noticefile::typeNameRefusal(typeName); !refusal.isEmpty()) {
        if (error) *error = refusal;
        return false;
    }
    QString text = boxText;
    // Going through bare LF first keeps an existing CR LF from turning into CR CR LF.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return writeAnsiTextFile(AppSettings::dataFile(footerName(typeName) + QStringLiteral(".INI")), text + QStringLiteral("\r\n"), error);
}

} // namespace notices
