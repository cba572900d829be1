/*
 * Reads owners, accounts and fee registrations and turns registrations into receivables. In
 * generate, collectRegistrations picks what overlaps the range, planRows works out the rows still
 * missing without touching the database itself, and those rows are written in one transaction.
 * addDifferenceRows takes registrations already collected and writes, for one owner and month, the
 * gap between what is due and what is stored. Both refuse negative rates and closed months by
 * throwing before the commit. Throughout, binds must be appended in the order of the question
 * marks in the statement.
 */
#include "ownerbilling/billingdata.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

#include "common/amountwords.h"
#include "common/db.h"
#include "common/text.h"
#include "ownerbilling/billingrules.h"
#include "property/buildings.h"
#include "receivables/monthclosing.h"
#include "receivables/receivablewriter.h"

namespace ownerbilling {

namespace {

// "col IN (?, ?)" with the values appended to binds; "1=0" for none.
QString billingInList(const QString& column, const QStringList& values, QVariantList& binds)
{
    // An IN list with nothing in it is not standard SQL; "1=0" keeps the statement valid, selects
    // no row and needs no bind.
    if (values.isEmpty()) return QStringLiteral("1=0");
    for (const QString& v : values) binds << v;
    return column + QStringLiteral(" IN (") + bindMarks(values.size()) + QLatin1Char(')');
}

// Keeps "no number" apart from zero: NULL or blank text gives nullopt, "0" gives 0. planRows
// depends on this to skip a registration without a rate while a rate of 0 still yields a row.
std::optional<Decimal> optionalNumber(const QVariant& v)
{
    if (v.isNull() || v.toString().trimmed().isEmpty()) return std::nullopt;
    return Decimal::fromVariant(v);
}

QString monthText(int month)
{
    return QString::number(month);
}

// Refuses a write into a month the department has closed.
void refuseClosedMonth(const MonthClosing& closing, int month)
{
    if (closing.blocksPeriodRow(monthText(month)))
        throw DbError::refusal(QStringLiteral("%1 ").arg(month) + MonthClosing::anyActionRefused());
}

} // namespace

QList<Owner> ownersOf(Db& db, const QString& office)
{
    QSqlQuery q = db.exec(S("SELECT 业主编号, 业主姓名, 终止 FROM 业主信息 WHERE 区域 = ? ORDER BY 业主编号"), {office});
    QList<Owner> out;
    while (q.next()) out << Owner{q.value(0).toString(), nullableText(q.value(1)), q.value(2).toInt() != 0};
    return out;
}

QString Account::text() const
{
    return movedOut ? address + S(" [已转入]") : address;
}

QList<Account> accountsOf(Db& db, const QString& owner)
{
    const QString address = buildingAddressSql(S("b"));
    // The inner joins leave out a holding that has no household record of the same owner. Within
    // one building, sorting by length before text puts room "302" ahead of "1201", which plain
    // text order would reverse.
    QSqlQuery q = db.exec(S("SELECT h.ZH_ID, ") + address + S(" AS DZ, r.室, h.说明, p.面积 FROM 业主产业 p "
                                                              "JOIN 室表 r ON r.S_ID = p.S_ID JOIN 楼表 b ON b.L_ID = r.L_ID "
                                                              "JOIN 业主表 h ON h.S_ID = p.S_ID AND h.业主编号 = p.业主编号 "
                                                              "WHERE p.业主编号 = ? ORDER BY DZ, LENGTH(r.室), r.室, h.ZH_ID"),
                          {owner});
    QList<Account> out;
    while (q.next()) {
        Account a;
        a.id = q.value(0).toLongLong();
        a.address = nullableText(q.value(1)) + nullableText(q.value(2));
        a.movedOut = nullableText(q.value(3)) == S("迁出");
        a.area = optionalNumber(q.value(4));
        out << a;
    }
    return out;
}

QList<FeeItemEntry> feeItemEntries(const QList<FeeItem>& items)
{
    QList<FeeItemEntry> out;
    out.reserve(items.size());
    for (const FeeItem& f : items) out << FeeItemEntry{f.DH.trimmed(), f.XM.trimmed()};
    return out;
}

QList<FeeRegistration> collectRegistrations(Db& db, const QList<TickedAccount>& accounts, const QStringList& items, int first, int last)
{
    if (last < first) std::swap(first, last);
    QList<qint64> ids;
    ids.reserve(accounts.size());
    for (const TickedAccount& a : accounts) ids << a.account;
    if (ids.isEmpty() || items.isEmpty()) return {};
    const Dialect& d = db.dialect();
    // The start test takes `last` and the end test takes `first`; billingInList adds the item
    // codes after them. For 202403 to 202405, a registration starting in 202405 is read, and one
    // ending in 202403 is not, because the end month itself is not charged.
    QVariantList binds{d.idListParam(ids), monthText(last), monthText(first)};
    const QString sql = S("SELECT ZH_ID, DH, 计算方式, JE, 精度, 取舍, StDate, 终止日期, 备注, 收费部门 FROM WYDJ WHERE ") +
                        d.inIdList(S("ZH_ID")) + S(" AND (StDate IS NULL OR ") + d.monthKey(S("StDate")) + S(" <= ?) AND (终止日期 IS NULL OR ") +
                        d.monthKey(S("终止日期")) + S(" > ?) AND ") + billingInList(S("DH"), items, binds) + S(" ORDER BY ZH_ID, ID");
    QSqlQuery q = db.exec(sql, binds);
    // Grouping by account lets the result follow the order of the ticked accounts instead of the
    // query's order.
    QHash<qint64, QList<FeeRegistration>> byAccount;
    while (q.next()) {
        FeeRegistration r;
        r.account = q.value(0).toLongLong();
        r.item = q.value(1).toString();
        r.byArea = !nullableText(q.value(2)).isEmpty();
        r.rate = optionalNumber(q.value(3));
        r.precision = nullableText(q.value(4));
        r.rounding = nullableText(q.value(5));
        r.start = toDate(q.value(6));
        r.end = toDate(q.value(7));
        r.remark = nullableText(q.value(8));
        r.department = nullableText(q.value(9));
        byAccount[r.account] << r;
    }
    QList<FeeRegistration> out;
    QSet<qint64> done;
    for (const TickedAccount& a : accounts) {
        // An account ticked twice is taken once; otherwise its registrations would be charged
        // twice.
        if (done.contains(a.account)) continue;
        done.insert(a.account);
        // Each registration is taken by value, since the label, owner and area of the ticked
        // account are filled into the copy.
        for (FeeRegistration r : byAccount.value(a.account)) {
            r.label = a.label;
            r.owner = a.owner;
            r.area = a.area;
            out << r;
        }
    }
    return out;
}

// Rows come out registration by registration, with the months in the given order within each.
// row.registration is an index into `registrations`, so the caller must keep that list unchanged
// while it uses the rows.
QList<GeneratedRow> planRows(const QList<FeeRegistration>& registrations, const QList<int>& months,
                             const std::function<bool(qint64, const QString&, int)>& taken)
{
    QList<GeneratedRow> out;
    for (int i = 0; i < registrations.size(); ++i) {
        const FeeRegistration& r = registrations[i];
        if (!r.rate) continue;                // no rate: nothing to charge
        if (r.byArea && !r.area) continue;    // by area, but the holding has no area
        for (int m : months) {
            // The registrations were collected for the range as a whole, so each month is tested
            // again: one that starts in 202404 gives nothing for 202403.
            if (!appliesIn(r.start, r.end, m) || taken(r.account, r.item, m)) continue;
            GeneratedRow row;
            row.registration = i;
            row.month = m;
            if (r.byArea) {
                // By area, the product goes through the registration's rounding: a rate of 1.5 on
                // an area of 80 enters as 120. A fixed rate is charged as it stands.
                const AreaAmount a = roundProduct(*r.rate * *r.area, r.precision, r.rounding);
                row.amount = a.amount;
                row.note = a.note;
            } else {
                row.amount = *r.rate;
            }
            out << row;
        }
    }
    return out;
}

// An empty text means the rate is accepted, and a rate of zero passes.
QString negativeRateRefusal(const QString& who, const QString& item, const Decimal& rate)
{
    if (!rate.isNegative()) return QString();
    return S("%1 收费项目%2的收费标准为%3，小于零，不能生成应收款！请先改正收费登记。").arg(who.trimmed(), item, rate.toPlainString());
}

GenerationRun generate(Db& db, const QString& deptNo, const QList<TickedAccount>& accounts, const QStringList& items, int first, int last)
{
    // The screen's own test of the typed months, so that no caller writes month 13 or 0.
    if (const QString why = monthRangeRefusal(monthText(first), monthText(last)); !why.isEmpty()) throw DbError::refusal(why);
    if (last < first) std::swap(first, last);
    Transaction tx(db);
    const MonthClosing closing = MonthClosing::read(db, deptNo);
    GenerationRun run;
    run.registrations = collectRegistrations(db, accounts, items, first, last);
    if (run.registrations.isEmpty()) return run;
    // The rates are checked before planning, so one negative rate stops the whole run before a row
    // is written.
    for (const FeeRegistration& r : run.registrations)
        if (r.rate)
            if (const QString why = negativeRateRefusal(r.label, r.item, *r.rate); !why.isEmpty()) throw DbError::refusal(why);
    // The rows the accounts have already, whatever their state.
    QList<qint64> ids;
    // collectRegistrations puts an account's registrations side by side, so comparing with the
    // last id is enough to list each account once.
    for (const FeeRegistration& r : run.registrations)
        if (ids.isEmpty() || ids.last() != r.account) ids << r.account;
    const Dialect& d = db.dialect();
    QSet<QString> taken;
    {
        QVariantList binds{d.idListParam(ids), monthText(first), monthText(last)};
        const QString itemTest = billingInList(S("ZJ_LX"), items, binds);
        QSqlQuery q = db.exec(S("SELECT ZH_ID, ZJ_LX, ZJ_CNY FROM WYZJ WHERE ") + d.inIdList(S("ZH_ID")) + S(" AND ZJ_CNY >= ? AND ZJ_CNY <= ? AND ") +
                                  itemTest,
                              binds);
        while (q.next())
            taken.insert(q.value(0).toString() + QLatin1Char('|') + q.value(1).toString() + QLatin1Char('|') + q.value(2).toString());
    }
    // This key must be built exactly like the one stored in `taken`: account 17, item "A01" and
    // month 202403 give "17|A01|202403".
    run.rows = planRows(run.registrations, monthRange(first, last), [&](qint64 account, const QString& item, int month) {
        return taken.contains(QString::number(account) + QLatin1Char('|') + item + QLatin1Char('|') + monthText(month));
    });
    QList<QVariantList> rows;
    rows.reserve(run.rows.size());
    int checkedMonth = 0;
    for (const GeneratedRow& g : run.rows) {
        // Remembering the previous row's month spares repeated checks where neighbours share it. A
        // closed month stops the run only if a row is planned for it; one whose rows exist already
        // does not.
        if (g.month != checkedMonth) {
            refuseClosedMonth(closing, g.month);
            checkedMonth = g.month;
        }
        const FeeRegistration& r = run.registrations[g.registration];
        // The values stand in the order of the column names passed to addReceivables below.
        rows << QVariantList{r.account, r.item, monthText(g.month), QVariant::fromValue(g.amount), textOrNull(r.department), r.owner};
    }
    if (!rows.isEmpty())
        receivables::addReceivables(db, {S("ZH_ID"), S("ZJ_LX"), S("ZJ_CNY"), S("ZJ_JE"), S("收费部门"), S("业主编号")}, rows);
    db.statisticsAfterLargeWrite(rows.size(), {S("WYZJ")});
    tx.commit();
    return run;
}

QList<ViewRow> viewReceivables(Db& db, const QStringList& owners, const QStringList& items, QString first, QString last)
{
    // The months are compared as text, which orders them correctly while both have the same number
    // of digits.
    if (first > last) std::swap(first, last);
    // Each list appends its binds, so the pieces are made in the statement's order.
    QVariantList binds;
    const QString ownerTest = billingInList(S("业主编号"), owners, binds);
    const QString itemTest = billingInList(S("ZJ_LX"), items, binds);
    const QString sql = S("SELECT ZJ_ID, ZJ_CNY, ZJ_JE, ZJ_LX, 单价, 实耗数, 费用说明, 业主编号 FROM WYZJ WHERE ") + ownerTest + S(" AND ") + itemTest +
                        S(" AND ZJ_CNY >= ? AND ZJ_CNY <= ? ORDER BY 业主编号, ZJ_LX, ZJ_CNY, ZJ_ID");
    binds << first << last;
    QSqlQuery q = db.exec(sql, binds);
    QList<ViewRow> out;
    while (q.next()) {
        ViewRow r;
        r.id = q.value(0).toLongLong();
        r.month = nullableText(q.value(1));
        r.amount = Decimal::fromVariant(q.value(2));
        r.item = nullableText(q.value(3));
        if (const auto price = optionalNumber(q.value(4))) r.price = price->toPlainString();
        // A usage of zero is left blank, while a price of zero is shown.
        if (const auto usage = optionalNumber(q.value(5)); usage && !usage->isZero()) r.usage = usage->toPlainString();
        r.note = nullableText(q.value(6));
        r.owner = nullableText(q.value(7));
        out << r;
    }
    return out;
}

QList<DifferenceRow> addDifferenceRows(Db& db, const QString& deptNo, int month, const QString& owner, const QStringList& items,
                                       const QList<FeeRegistration>& collected)
{
    if (const QString why = monthRefusal(monthText(month)); !why.isEmpty()) throw DbError::refusal(why);
    QList<DifferenceRow> out;
    Transaction tx(db);
    const MonthClosing closing = MonthClosing::read(db, deptNo);
    const Dialect& d = db.dialect();
    // The owner's area: the holdings valid in the month.
    std::optional<Decimal> area;
    {
        QSqlQuery q = db.exec(S("SELECT SUM(面积), COUNT(*) FROM 业主产业 WHERE 业主编号 = ? AND (起始日期 IS NULL OR ") + d.monthKey(S("起始日期")) +
                                  S(" <= ?) AND (中止日期 IS NULL OR ") + d.monthKey(S("中止日期")) + S(" > ?)"),
                              {owner, monthText(month), monthText(month)});
        // A SUM without GROUP BY returns one row even when no holding matches, so the count
        // decides whether there is an area. Holdings of 80 and 45.5 give 125.5.
        if (q.next() && q.value(1).toInt() > 0) area = Decimal::fromVariant(q.value(0));
    }
    for (const QString& item : items) {
        for (const FeeRegistration& r : collected) {
            if (r.item != item || r.owner != owner || !r.rate || !appliesIn(r.start, r.end, month)) continue;
            if (const QString why = negativeRateRefusal(r.label, r.item, *r.rate); !why.isEmpty()) throw DbError::refusal(why);
            if (r.byArea && !area) continue; // no holding valid in the month
            // The owner's whole area is charged here, not a single account's: 125.5 at 1.2 gives
            // 150.60, rounded to two places before the registration's own rounding applies.
            const Decimal a = r.byArea ? roundOwnerAmount((*area * *r.rate).round(2), r.precision, r.rounding) : *r.rate;
            // The sum is read again for each registration, inside the transaction, so rows just
            // written count. A second registration of the item with the same amount finds no gap
            // and is skipped.
            const Decimal sum = Decimal::fromVariant(
                db.scalar(S("SELECT SUM(ZJ_JE) FROM WYZJ WHERE 业主编号 = ? AND ZJ_LX = ? AND ZJ_CNY = ?"), {owner, item, monthText(month)}));
            if (a == sum) continue;
            // The month is tested once a gap is known, so a closed month with nothing to add
            // raises no refusal.
            refuseClosedMonth(closing, month);
            DifferenceRow row;
            row.item = item;
            row.month = month;
            row.rate = *r.rate;
            if (r.byArea && !area->isZero()) row.area = *area;
            // With 150.60 due and 100 stored the new row is 50.60. When more is stored than is
            // due, the row is negative and brings the sum down.
            row.amount = a - sum;
            // The remark stands alone while the stored sum is zero; otherwise the row is marked as
            // making up a difference.
            row.note = sum.isZero() ? r.remark : r.remark + S("补差额");
            receivables::NewReceivable w;
            w.set("ZJ_CNY", monthText(month))
                .set("ZJ_JE", QVariant::fromValue(row.amount))
                .set("ZJ_LX", item)
                .set("ZJ_DX", AmountInCapitals(row.amount.toString(2)))
                .set("费用说明", textOrNull(row.note))
                .set("单价", QVariant::fromValue(row.rate))
                .set("实耗数", row.area ? QVariant::fromValue(*row.area) : QVariant())
                .set("业主编号", owner)
                // The owner's row keeps an empty department as empty text (generation writes NULL).
                .set("收费部门", r.department.isNull() ? QStringLiteral("") : r.department);
            // Like generation's rows, the owner's row carries no receivable number.
            row.id = receivables::addReceivable(db, w, receivables::Numbering::Unnumbered);
            out << row;
        }
    }
    tx.commit();
    return out;
}

} // namespace ownerbilling
