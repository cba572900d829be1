/*
 * Checks, stores and reads back the commission bands of one fee period. A save runs
 * checkCommission first, then deletes the period's rows, inserts one row per band and writes the
 * mode into the period, all before a single commit. The values shared by the whole standard (mode,
 * take-higher items, algorithm, dates) are repeated on each band row, and readCommissionStandard
 * gathers them from there again. modeTemplate and amountMethods read the mode's own setup instead,
 * which is where a period without a stored standard gets its bands.
 */
#include "commission/periodstandard.h"

#include <QDateTime>
#include <QSqlQuery>

#include "common/db.h"
#include "common/decimal.h"
#include "common/numberentry.h"
#include "contracts/periodwrites.h"

namespace commission {

namespace {

// For the amount that the band's method does not use: checkCommission never looks at that text, so
// whatever Decimal::parse rejects is stored as NULL instead of stopping the save.
QVariant bandDecimalOrNull(const QString& text)
{
    const std::optional<Decimal> d = Decimal::parse(text);
    return d ? QVariant::fromValue(*d) : QVariant();
}

} // namespace

// Refusals of the whole standard come first, with row -1, then the bands in order, each tested for
// method, bounds and amount. The first failure ends the check, so a later band may still be wrong
// when one is reported.
CommissionRefusal checkCommission(const CommissionStandard& s)
{
    if (s.bands.isEmpty()) return {QStringLiteral("请选择一个收费提成标准模板！"), -1, BandField::None};
    if (s.modeCode.trimmed().isEmpty()) return {QStringLiteral("请选择提成模式！"), -1, BandField::None};
    if (s.takeHigher && s.takeHigherCodes.trimmed().isEmpty())
        return {QStringLiteral("取高收费，必须选择对应的收费项目！"), -1, BandField::None};
    for (int i = 0; i < s.bands.size(); ++i) {
        const CommissionBand& b = s.bands[i];
        if (b.method.trimmed().isEmpty()) return {QStringLiteral("请选择提成额方式！"), i, BandField::Method};
        // An empty bound takes the default Decimal and never reaches parse, so only text that was
        // really typed can be refused as not a number.
        const std::optional<Decimal> lower = b.lower.trimmed().isEmpty() ? Decimal() : Decimal::parse(b.lower);
        const std::optional<Decimal> upper = b.upper.trimmed().isEmpty() ? Decimal() : Decimal::parse(b.upper);
        if (!lower || !upper) return {QStringLiteral("营业额上下限必须是数字！"), i, BandField::Bounds};
        // Both optionals are known to hold a value from here on; the dereferences rely on the test
        // above. A band from 0 to 5000 passes, one from 0 to 0 does not.
        if (lower->isZero() && upper->isZero()) return {QStringLiteral("营业额下限和营业额上限不能同时为零！"), i, BandField::Bounds};
        // Equal bounds are accepted: 5000 to 5000 passes, 5000 to 4999 is refused.
        if (*upper < *lower) return {QStringLiteral("营业额下限不能大于营业额上限，请重新输入！"), i, BandField::Bounds};
        // Both bounds must also fit the money column, so that a number too large for it is refused
        // here with its band instead of failing in the insert.
        for (const Decimal& v : {*lower, *upper})
            if (const QString m = numberColumnRefusal(QStringLiteral("营业额"), v, NumberColumn::Money); !m.isEmpty())
                return {m, i, BandField::Bounds};
        // Only the amount the method uses is required. Any method other than 按比例 is treated as a
        // fixed amount, here and in saveCommission alike.
        if (b.method == QStringLiteral("按比例")) {
            const std::optional<Decimal> rate = Decimal::parse(b.rate);
            if (b.rate.trimmed().isEmpty() || !rate || rate->isZero()) return {QStringLiteral("请输入提成比例！"), i, BandField::Rate};
        } else {
            const std::optional<Decimal> fee = Decimal::parse(b.fixedFee);
            if (b.fixedFee.trimmed().isEmpty() || !fee || fee->isZero())
                return {QStringLiteral("请输入提成固定额！"), i, BandField::FixedAmount};
        }
    }
    return {};
}

::Outcome saveCommission(Db& db, qint64 periodId, const CommissionStandard& s, const QString& operatorNo)
{
    // Checked before the transaction opens, so a refused standard does not touch the database. It
    // also means that the bounds and the needed amount are readable numbers when the rows are
    // built below.
    if (const CommissionRefusal r = checkCommission(s); !r.message.isEmpty()) return ::Outcome::refused(r.message);
    Transaction tx(db);
    // The LEFT JOIN keeps a period whose contract has no row in 合同信息; its customer number is then
    // NULL. No row at all therefore means that the period itself is gone.
    QSqlQuery p = db.exec(QStringLiteral("SELECT p.合同编号, p.收费项目代号, p.收费项目名称, c.客户编号 FROM 合同收费标准设置 p "
                                         "LEFT JOIN 合同信息 c ON c.合同编号 = p.合同编号 WHERE p.ID = ?"),
                          {periodId});
    if (!p.next()) return ::Outcome::refused(QStringLiteral("该收费时段已不存在，请刷新后重试！"));
    const QString contractNo = p.value(0).toString();
    const QString itemCode = p.value(1).toString();
    // The name shown on the screen wins over the stored one, which may be older.
    const QVariant itemName = s.itemName.isEmpty() ? p.value(2) : QVariant(s.itemName);
    const QVariant customerNo = p.value(3);

    // Deletes by period alone, not by mode: a period stored under mode "01" and saved under "02"
    // must not keep its "01" bands. The period must have been found first, as its contract and
    // item go into the new rows.
    db.execute(QStringLiteral("DELETE FROM 合同收费提成标准设置 WHERE 收费时段ID = ?"), {periodId});
    // Taken once, so all bands of one save carry the same time.
    const QDateTime now = QDateTime::currentDateTime();
    QList<QVariantList> rows;
    for (const CommissionBand& b : s.bands) {
        const bool byRate = b.method == QStringLiteral("按比例");
        // The values go by position and must keep the order of the column list passed to
        // insertRows; note that the upper bound comes before the lower, unlike in CommissionBand.
        // The amount in use is rounded to two places, so a rate of 5.123 is stored as 5.12.
        // Without take-higher its three columns are NULL, and readCommissionStandard depends on
        // the codes being NULL then. The standard year is the year of the save, not that of the
        // period.
        rows.append({customerNo,
                     contractNo,
                     itemCode,
                     itemName,
                     s.modeCode,
                     b.method,
                     QVariant::fromValue(Decimal::fromText(b.upper)),
                     QVariant::fromValue(Decimal::fromText(b.lower)),
                     byRate ? QVariant::fromValue(Decimal::fromText(b.rate).round(2)) : bandDecimalOrNull(b.rate),
                     byRate ? bandDecimalOrNull(b.fixedFee) : QVariant::fromValue(Decimal::fromText(b.fixedFee).round(2)),
                     s.takeHigher ? QVariant(1) : QVariant(),
                     s.takeHigher ? textOrNull(s.takeHigherCodes) : QVariant(),
                     s.takeHigher ? textOrNull(s.takeHigherNames) : QVariant(),
                     QString::number(now.date().year()),
                     s.progressive ? 1 : 0,
                     periodId,
                     s.periodStart.isValid() ? QVariant(s.periodStart) : QVariant(),
                     s.periodEnd.isValid() ? QVariant(s.periodEnd) : QVariant(),
                     textOrNull(operatorNo),
                     now});
    }
    db.insertRows(QStringLiteral("合同收费提成标准设置"), {QStringLiteral("商户编号"),
                                                           QStringLiteral("合同编号"),
                                                           QStringLiteral("收费项目代号"),
                                                           QStringLiteral("收费项目名称"),
                                                           QStringLiteral("提成模式代号"),
                                                           QStringLiteral("提成额方式"),
                                                           QStringLiteral("营业额上限"),
                                                           QStringLiteral("营业额下限"),
                                                           QStringLiteral("提成比例"),
                                                           QStringLiteral("提成固定额"),
                                                           QStringLiteral("取高收费"),
                                                           QStringLiteral("取高对应项目代号"),
                                                           QStringLiteral("取高对应项目名称"),
                                                           QStringLiteral("标准年度"),
                                                           QStringLiteral("进阶算法"),
                                                           QStringLiteral("收费时段ID"),
                                                           QStringLiteral("时段开始日期"),
                                                           QStringLiteral("时段终止日期"),
                                                           QStringLiteral("czydh"),
                                                           QStringLiteral("updatedate")},
                  rows);
    // Inside the same transaction, so the mode named in the period and the mode code on its bands
    // change together.
    contracts::setPeriodMode(db, periodId, s.modeCode, s.modeName);
    tx.commit();
    return ::Outcome::done();
}

receivables::PeriodRowsResult deleteFeePeriod(Db& db, qint64 periodId, const QString& deptNo)
{
    // A refusal returns before the bands are deleted and before the commit. The bands go only
    // after the period's own delete has succeeded.
    Transaction tx(db);
    receivables::PeriodRowsResult r = receivables::deletePeriodWithReceivables(db, periodId, deptNo);
    if (!r.ok) return r;
    db.execute(QStringLiteral("DELETE FROM 合同收费提成标准设置 WHERE 收费时段ID = ?"), {periodId});
    tx.commit();
    return r;
}

QList<CommissionMode> commissionModes(Db& db)
{
    QList<CommissionMode> modes;
    QSqlQuery q = db.exec(QStringLiteral("SELECT 编号, 名称, 取高收费 FROM 提成模式设置 ORDER BY 编号"));
    while (q.next()) modes.append({q.value(0).toString(), q.value(1).toString(), storedFlag(q.value(2))});
    return modes;
}

// Pairs by position. Codes "01,02" with the single name "Rent" give "01 Rent,02 ": a code without
// a name keeps its trailing space, and names beyond the last code are dropped.
QString takeHigherPairs(const QString& codes, const QString& names)
{
    // Splitting an empty string gives one empty part, so without this return the result would be a
    // single space instead of empty text.
    if (codes.isEmpty()) return {};
    const QStringList c = codes.split(QLatin1Char(','));
    const QStringList n = names.split(QLatin1Char(','));
    QStringList pairs;
    for (int i = 0; i < c.size(); ++i) pairs << c[i] + QLatin1Char(' ') + (i < n.size() ? n[i] : QString());
    return pairs.join(QLatin1Char(','));
}

// Rows stored under another mode are not returned, so asking with a mode the period was not saved
// with gives no bands. The ID in the sort keeps bands with the same lower bound in a steady order.
ShownStandard readCommissionStandard(Db& db, qint64 periodId, const QString& modeCode)
{
    ShownStandard s;
    QSqlQuery q = db.exec(QStringLiteral("SELECT ID, 收费项目名称, 提成额方式, 营业额下限, 营业额上限, 提成比例, 提成固定额, "
                                         "取高对应项目代号, 取高对应项目名称, 进阶算法, 时段开始日期, 时段终止日期 "
                                         "FROM 合同收费提成标准设置 WHERE 收费时段ID = ? AND 提成模式代号 = ? ORDER BY 营业额下限, ID"),
                          {periodId, modeCode});
    while (q.next()) {
        ShownBand b;
        b.id = q.value(0).toLongLong();
        b.itemName = q.value(1).toString();
        // Filled by position: the selected columns follow the member order of CommissionBand.
        b.band = {q.value(2).toString(), nullableMoneyText(q.value(3)), nullableMoneyText(q.value(4)), nullableMoneyText(q.value(5)),
                  nullableMoneyText(q.value(6))};
        // The fields of the whole standard are overwritten by each row, so the last one read
        // decides. saveCommission writes the same values on all rows of a period, which is what
        // makes this work. A row with NULL codes leaves the take-higher fields as they are.
        if (!q.value(7).isNull()) {
            s.takeHigherCodes = q.value(7).toString();
            s.takeHigherNames = q.value(8).toString();
            b.takeHigherItems = takeHigherPairs(s.takeHigherCodes, s.takeHigherNames);
        }
        s.progressive = storedFlag(q.value(9));
        s.periodStart = toDate(q.value(10));
        s.periodEnd = toDate(q.value(11));
        s.bands << b;
    }
    return s;
}

// Leaves id at 0 and the item name empty, which tells these bands from stored ones.
// standardTemplate builds on this list too.
QList<ShownBand> modeTemplate(Db& db, const QString& modeCode)
{
    QList<ShownBand> bands;
    QSqlQuery q = db.exec(QStringLiteral("SELECT 提成额方式, 营业额下限, 营业额上限, 提成比例, 提成固定额 FROM 提成模式详细设置 "
                                         "WHERE 模式编号 = ? ORDER BY 营业额下限, ID"),
                          {modeCode});
    while (q.next()) {
        ShownBand b;
        b.band = {q.value(0).toString(), nullableMoneyText(q.value(1)), nullableMoneyText(q.value(2)), nullableMoneyText(q.value(3)),
                  nullableMoneyText(q.value(4))};
        bands << b;
    }
    return bands;
}

// NULL methods are filtered out in the query, as they would otherwise add an entry without text to
// the choices.
QStringList amountMethods(Db& db, const QString& modeCode)
{
    QStringList methods;
    QSqlQuery q = db.exec(QStringLiteral("SELECT DISTINCT 提成额方式 FROM 提成模式详细设置 WHERE 模式编号 = ? AND 提成额方式 IS NOT NULL "
                                         "ORDER BY 提成额方式"),
                          {modeCode});
    while (q.next()) methods << q.value(0).toString();
    // The first text must stay exactly as checkCommission and saveCommission compare it, or a band
    // by rate would be handled as a fixed amount.
    if (methods.isEmpty()) methods << QStringLiteral("按比例") << QStringLiteral("固定额");
    return methods;
}

} // namespace commission
