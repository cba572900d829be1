/*
 * Works out what a contract's fee periods should have brought in, compares that with what was
 * collected, and replaces a running contract by its successor. checkPeriod brings the terms and
 * sums of a period to checkRow, where amountDue and checkMark decide between further payment,
 * refund and agreement. For the renewal, checkTexts turns typed texts into a RenewalInput without
 * touching the database, and renew then closes the old contract and moves its units and meter
 * settings in one transaction. Both report a refusal through RenewalOutcome, as a message and the
 * box to focus.
 */
#include "ending/renewal.h"

#include <QSqlQuery>
#include <QVariant>

#include "common/dateparse.h"
#include "common/db.h"
#include "common/text.h"
#include "receivables/receivablestate.h"

namespace ending::renewal {

int leaseDays(const QDate& start, const QDate& end)
{
    // The first and the last day both belong to the lease, hence the 1 added to dayCount.
    return dayCount(start, end) + 1;
}

Decimal reliefOf(const QString& text)
{
    // The longest leading decimal number: sign, digits, one point.
    const QString t = text.trimmed();
    // n ends up as the length of the usable prefix: "3.5天" leaves "3.5", and "1.2.3" leaves "1.2"
    // because a second point stops the scan.
    int n = 0;
    if (n < t.size() && (t[n] == QLatin1Char('-') || t[n] == QLatin1Char('+'))) ++n;
    bool digits = false, point = false;
    for (; n < t.size(); ++n) {
        const QChar c = t[n];
        if (c.unicode() >= '0' && c.unicode() <= '9')
            digits = true;
        else if (c == QLatin1Char('.') && !point)
            point = true;
        else
            break;
    }
    // A sign or point alone is no number and counts as no relief, as does a prefix that
    // Decimal::parse turns down.
    if (!digits) return Decimal();
    return Decimal::parse(t.left(n)).value_or(Decimal());
}

Decimal periodAmount(bool byDay, const Decimal& unitPrice, const Decimal& relief, const Decimal& fixedAmount, const QDate& start,
                     const QDate& end, const Decimal& area)
{
    // A non-zero fixed amount wins over unit price and area. Relief comes off the count, so it is
    // in days when byDay is set and in months otherwise: a count of 3, a relief of 0.5 and a fixed
    // amount of 1000 give 2.5 × 1000 = 2500.
    if (!fixedAmount.isZero()) {
        const int count = byDay ? dayCount(start, end) + 1 : monthCount(start, end) + 1;
        return (Decimal(count) - relief) * fixedAmount;
    }
    // The unit price is charged by day and area here, whatever byDay says. The product stays
    // unrounded, unlike in amountDue.
    return (Decimal(dayCount(start, end) + 1) - relief) * unitPrice * area;
}

Decimal periodAmount(const contracts::FeePeriod& p, const Decimal& area)
{
    return periodAmount(p.byDay, p.unitPrice, reliefOf(p.rentFreeDays), p.fixedAmount, p.start, p.end, area);
}

Decimal billingUnits(const contracts::FeePeriod& p)
{
    int n;
    // Without byDay the billing day decides: when monthCount returns 3, a period billed on day 1
    // has 4 units and one billed on another day has 3.
    if (p.byDay)
        n = dayCount(p.start, p.end) + 1;
    else if (contracts::billingDayNumber(p) == 1)
        n = monthCount(p.start, p.end) + 1;
    else
        n = monthCount(p.start, p.end);
    // Relief is taken off in the unit just chosen, and the result may be a fraction: 3 months less
    // 0.5 are 2.5 units.
    return Decimal(n) - reliefOf(p.rentFreeDays);
}

Decimal amountDue(const contracts::FeePeriod& p, const Decimal& area)
{
    const Decimal n = billingUnits(p);
    // byArea decides here, not whether a fixed amount is set as in periodAmount. Only the finished
    // product is rounded: 0.333 × 30 × 10 is 99.90, while a price rounded first to 0.33 would give
    // 99.00.
    return (p.byArea ? p.unitPrice * n * area : p.fixedAmount * n).round(2);
}

QString checkMark(const Decimal& difference, const Decimal& tolerance)
{
    const Decimal a = difference.abs();
    // A difference equal to the tolerance still passes: with a tolerance of 1, 1.00 gets √, 1.01
    // becomes 补收 and -1.01 becomes 退款.
    if (a > tolerance.round(4)) {
        if (difference > Decimal()) return S("补收");
        if (difference < Decimal()) return S("退款");
        // Reached only when the tolerance is negative and the difference is exactly zero.
        return QString();
    }
    return S("√");
}

// ---------------------------------------------------------------- reading

QString leaseTypeCode(Db& db)
{
    return nullableText(db.scalar(S("SELECT 合同类型编号 FROM 合同类型 WHERE 合同类型 = ? ORDER BY ID"), {S("租赁合同")}));
}

Decimal officeTolerance(Db& db, const QString& officeCode)
{
    return Decimal::fromVariant(db.scalar(S("SELECT 结帐差额基数 FROM 设置管理处 WHERE GYD_DH = ?"), {officeCode}));
}

QList<TreeContract> renewableContracts(Db& db, const QString& officeCode, const QList<qint64>& buildings)
{
    QList<TreeContract> out;
    if (buildings.isEmpty()) return out;
    QVariantList binds{officeCode};
    for (qint64 b : buildings) binds << b;
    // EXISTS keeps a contract to one line however many of its units lie in the buildings. A unit
    // link that has ended still counts, since its 终止日期 is not tested.
    QSqlQuery q = db.exec(S("SELECT h.合同编号, h.对方单位 FROM 合同信息 h WHERE h.区域代号 = ? AND h.结账日期 IS NULL "
                            "AND h.合同中止日期 IS NULL AND EXISTS (SELECT 1 FROM 合同单元信息 u JOIN 室表 r ON r.S_ID = u.单元ID "
                            "WHERE u.合同ID = h.ID AND r.L_ID IN (%1)) ORDER BY h.合同编号")
                              .arg(bindMarks(buildings.size())),
                          binds);
    while (q.next()) out << TreeContract{q.value(0).toString(), nullableText(q.value(1))};
    return out;
}

std::optional<ContractHead> loadContract(Db& db, const QString& number)
{
    QSqlQuery q = db.exec(S("SELECT ID, 合同编号, 对方单位, 起租日期, 终止日期, 面积, 座落 FROM 合同信息 WHERE 合同编号 = ?"), {number});
    if (!q.next()) return std::nullopt;
    ContractHead h;
    h.id = q.value(0).toLongLong();
    h.number = q.value(1).toString();
    h.tenant = nullableText(q.value(2));
    h.start = toDate(q.value(3));
    h.end = toDate(q.value(4));
    if (!q.value(5).isNull()) h.area = Decimal::fromVariant(q.value(5));
    h.location = nullableText(q.value(6));
    return h;
}

QList<contracts::FeePeriod> feePeriods(Db& db, const QString& contractNumber)
{
    // Keeps periods with a fixed amount or with a price by day and area; a null 固定金额 fails the
    // first test, so such a row needs the second. feePeriodFromRow reads from column 0, so the
    // select list must stay that of feePeriodColumns.
    QSqlQuery q = db.exec(S("SELECT %1 FROM 合同收费标准设置 WHERE 合同编号 = ? AND (固定金额 <> 0 OR (按天计费 = 1 AND 按面积 = 1)) "
                            "ORDER BY 收费项目代号, 起始日期, ID")
                              .arg(contracts::feePeriodColumns(QString())),
                          {contractNumber});
    QList<contracts::FeePeriod> out;
    while (q.next()) out << contracts::feePeriodFromRow(q, 0);
    return out;
}

PeriodSums periodSums(Db& db, qint64 periodId)
{
    // The CASE has no ELSE, so uncollected rows give null, which SUM passes over: 100 collected
    // and 50 open give 150 billed and 100 collected.
    QSqlQuery q = db.exec(S("SELECT SUM(ZJ_JE), SUM(CASE WHEN %1 THEN ZJ_JE END) FROM WYZJ WHERE 收费时段ID = ?")
                              .arg(receivables::has(receivables::Mark::Collected)),
                          {periodId});
    PeriodSums s;
    if (q.next()) {
        s.billed = Decimal::fromVariant(q.value(0));
        s.collected = Decimal::fromVariant(q.value(1));
    }
    return s;
}

CheckRow checkRow(const contracts::FeePeriod& p, const PeriodSums& sums, const Decimal& area, const Decimal& tolerance)
{
    CheckRow r;
    r.periodId = p.id;
    r.item = p.itemCode + QLatin1Char(' ') + p.itemName;
    r.span = userDateText(p.start) + S(" 至 ") + userDateText(p.end);
    r.due = amountDue(p, area);
    r.billed = sums.billed.round(2);
    r.collected = sums.collected.round(2);
    // The due amount is held against what was collected; billed does not enter the difference.
    // Both sides are already rounded to two places, so the figures of the row agree: 3000.00 due
    // less 2999.50 collected is 0.50, a √ at a tolerance of 1.
    r.difference = r.due - r.collected;
    r.mark = checkMark(r.difference, tolerance);
    return r;
}

std::optional<CheckRow> checkPeriod(Db& db, qint64 periodId, const Decimal& area, const Decimal& tolerance)
{
    // Terms and sums are read anew on each call, so the row reflects receivables changed since the
    // last one. A period that is not found gives nullopt.
    const std::optional<contracts::FeePeriod> p = contracts::readPeriodTerms(db, periodId);
    if (!p) return std::nullopt;
    return checkRow(*p, periodSums(db, periodId), area, tolerance);
}

// ---------------------------------------------------------------- the renewal

RenewalOutcome checkTexts(bool dataChecked, bool allSettled, const RenewalTexts& t, RenewalInput* input)
{
    RenewalOutcome o;
    auto refuse = [&](const char* message, RenewalBox box) {
        o.message = S(message);
        o.focus = box;
        return o;
    };
    if (!dataChecked) return refuse("在做合同续签之前请先做数据核对，以确保数据准确。", RenewalBox::None);
    if (!allSettled) return refuse("应收帐款列表中有应收帐款尚未处理完成，无法进行续签。", RenewalBox::None);
    if (t.number.trimmed().isEmpty()) return refuse("续签合同编号不能为空！", RenewalBox::Number);
    const QDate start = parseUserDate(t.start);
    if (!start.isValid()) return refuse("续签合同起始日期不能为空！", RenewalBox::Start);
    const QDate end = parseUserDate(t.end);
    if (!end.isValid()) return refuse("续签合同终止日期不能为空！", RenewalBox::End);
    if (end < start) return refuse("续签合同终止日期不能早于起始日期，请重新输入！", RenewalBox::End);
    if (t.amount.trimmed().isEmpty()) return refuse("续签合同总金额不能为空！", RenewalBox::Amount);
    const std::optional<Decimal> amount = Decimal::parse(t.amount.trimmed());
    if (!amount) return refuse("续签合同总金额必须是数字，请重新输入！", RenewalBox::Amount);
    if (const QString why = numberColumnRefusal(S("续签合同总金额"), *amount, NumberColumn::Money); !why.isEmpty()) {
        o.message = why;
        o.focus = RenewalBox::Amount;
        return o;
    }
    // A blank renewal date is allowed: renewed stays an invalid QDate, which renew stores as NULL
    // through dateOrNull. Only text that cannot be read as a date is refused.
    QDate renewed;
    if (!t.renewalDate.trimmed().isEmpty()) {
        renewed = parseUserDate(t.renewalDate);
        if (!renewed.isValid()) return refuse("续签日期输入不正确，请按照例[2012-01-01]输入！", RenewalBox::RenewalDate);
    }
    // Written only after the last test, so a refusal leaves input untouched. oldNumber, actualEnd
    // and leaseType are not set here; renew reads them, so the caller must fill them in.
    input->newNumber = t.number.trimmed();
    input->start = start;
    input->end = end;
    input->amount = *amount;
    input->renewalDate = renewed;
    input->ownSigner = t.ownSigner;
    input->tenantSigner = t.tenantSigner;
    o.ok = true;
    return o;
}

namespace {

// Shared by the test before the insert and the unique violation during it, so both cases read the
// same to the user.
const char* kTaken = "已存在相同编号的合同信息，请重新输入！";

QVariant dateOrNull(const QDate& d)
{
    return d.isValid() ? dateParam(d) : QVariant(QMetaType(QMetaType::QString));
}

} // namespace

RenewalOutcome renew(Db& db, const RenewalInput& in)
{
    RenewalOutcome o;
    auto refuse = [&](const QString& message, RenewalBox box = RenewalBox::None) {
        o.message = message;
        o.focus = box;
        return o;
    };
    if (in.newNumber.trimmed().isEmpty()) return refuse(S("续签合同编号不能为空！"), RenewalBox::Number);
    if (!in.actualEnd.isValid()) return refuse(S("请选择原合同实际中止日期！"));
    const QVariant d = dateParam(in.actualEnd);

    // Nothing below lasts until tx.commit(). Some refusals return after the old contract has
    // already been updated and count on the uncommitted transaction being undone.
    Transaction tx(db);
    // Catches a taken number before anything is written; one taken between this test and the
    // insert is caught there by the unique key.
    if (db.exists(S("SELECT 1 FROM 合同信息 WHERE 合同编号 = ?"), {in.newNumber})) return refuse(S(kTaken), RenewalBox::Number);
    QSqlQuery old =
        db.exec(S("SELECT ID, 对方单位, 合同名称, 客户编号, 区域代号, 座落, 面积 FROM 合同信息 WHERE 合同编号 = ?"), {in.oldNumber});
    if (!old.next()) return refuse(S("未找到原合同信息，无法进行续签。"));
    const qint64 oldId = old.value(0).toLongLong();
    // Positions leave out the ID: carried[0] is 对方单位, carried[3] is 区域代号 and carried[5] is 面积. The
    // insert picks by position, so both lists must change together.
    const QVariantList carried{old.value(1), old.value(2), old.value(3), old.value(4), old.value(5), old.value(6)};

    // Closing the old contract first: it must still be running and unsettled, and the
    // row lock keeps a second renewal of it waiting until this one ends.
    const int closed = db.execute(S("UPDATE 合同信息 SET 合同中止日期 = ?, 合同状态 = '已中止', 中止原因 = '合同续签', 结账日期 = ? "
                                    "WHERE ID = ? AND 合同中止日期 IS NULL AND 结账日期 IS NULL"),
                                  {d, d, oldId});
    if (closed != 1) return refuse(S("原合同已中止或已结账，无法进行续签。"));

    // Read before the old links get their end date further down; after that, 终止日期 IS NULL would
    // find none of them.
    QList<qint64> units;
    QSqlQuery u = db.exec(S("SELECT 单元ID FROM 合同单元信息 WHERE 合同ID = ? AND 终止日期 IS NULL ORDER BY ID"), {oldId});
    while (u.next()) units << u.value(0).toLongLong();
    if (units.isEmpty()) return refuse(S("原合同没有当前的商铺单元，无法进行续签。"));

    const QVariant none(QMetaType(QMetaType::QString));
    // Empty signer names and an empty lease type are stored as NULL, not as empty text.
    auto textOrNone = [&](const QString& s) { return s.isEmpty() ? none : QVariant(s); };
    qint64 newId = 0;
    try {
        // The new contract starts as 签约中 with signing and effective dates empty. Its type comes
        // from in.leaseType, not from the old contract, and 续签原合同编号 points back to the old number.
        newId = db.insert(S("INSERT INTO 合同信息 (合同编号, 对方单位, 合同类型, 合同名称, 合同签订日期, 合同生效日期, 合同金额, 签约人, "
                            "对方签约人, 合同状态, 客户编号, 区域代号, 座落, 面积, 起租日期, 终止日期, 续签日期, 续签原合同编号) "
                            "VALUES (?, ?, ?, ?, NULL, NULL, ?, ?, ?, '签约中', ?, ?, ?, ?, ?, ?, ?, ?)"),
                          {in.newNumber, carried[0], textOrNone(in.leaseType), carried[1], QVariant::fromValue(in.amount),
                           textOrNone(in.ownSigner), textOrNone(in.tenantSigner), carried[2], carried[3], carried[4], carried[5],
                           dateParam(in.start), dateParam(in.end), dateOrNull(in.renewalDate), in.oldNumber});
    } catch (const DbError& e) {
        if (e.isUniqueViolation()) return refuse(S(kTaken), RenewalBox::Number);
        throw;
    }

    for (qint64 unit : units)
        db.execute(S("INSERT INTO 合同单元信息 (合同ID, 单元ID, 起始日期) VALUES (?, ?, ?)"), {newId, unit, dateParam(in.start)});
    // Bound to oldId, so the links just inserted for the new contract, which have no end date
    // either, stay open.
    db.execute(S("UPDATE 合同单元信息 SET 终止日期 = ? WHERE 合同ID = ? AND 终止日期 IS NULL"), {d, oldId});

    // Each current meter setting of the old contract on a moved unit gets a successor
    // from the month of D, starting at the meter's latest reading.
    QVariantList binds{in.oldNumber};
    // units cannot be empty here, as that was refused above, so the IN list has at least one mark.
    for (qint64 unit : units) binds << unit;
    QSqlQuery m = db.exec(S("SELECT 设置ID, 表具种类, 表具编号, 收附加费, 附加费费率, 按使用数量, 固定补贴, 固定补贴金额, 处理流程, "
                            "倍率, 固定单价, 单元ID, 项目ID, 附加费项目ID, 分摊, ZH_ID, 表具属性编号, 谷时起始抄见数, 备注 FROM 单元表具设置 "
                            "WHERE 合同编号 = ? AND 终止日期 IS NULL AND 单元ID IN (%1) ORDER BY 设置ID")
                              .arg(bindMarks(units.size())),
                          binds);
    struct Setting {
        qint64 id;
        QVariantList values;
    };
    // The settings are read out in full before the loop, because the loop changes the same table
    // and the same column, 终止日期, that the query filters on.
    QList<Setting> settings;
    while (m.next()) {
        Setting s{m.value(0).toLongLong(), {}};
        // Column c lands in values[c - 1]: in the insert below 表具种类 is v[0], 单元ID is v[10] and 备注
        // is v[17]. A column added to the select moves the positions after it.
        for (int c = 1; c <= 18; ++c) s.values << m.value(c);
        settings << s;
    }
    const QString month = monthKeyOf(in.actualEnd);
    // Null flags become 0 in the successor. In the insert 处理流程 falls back to 0 as well, but 倍率 to
    // 1, the neutral factor.
    auto orFalse = [](const QVariant& v) { return v.isNull() ? QVariant(0) : v; };
    for (const Setting& s : settings) {
        // The newest month with a reading wins, and within it the highest reading: 1180 in 202402
        // and null in 202403 give 1180. When no reading is found, the successor's 起始抄见数 is NULL.
        const QVariant reading = db.scalar(S("SELECT 本月抄见数 FROM 单元抄表信息 WHERE 设置ID = ? AND 本月抄见数 IS NOT NULL "
                                             "ORDER BY 年月 DESC, 本月抄见数 DESC ") +
                                               db.dialect().limit(1),
                                           {s.id});
        const QVariantList& v = s.values;
        // The old link ends first: one link of a kind, meter and unit is current at a time.
        db.execute(S("UPDATE 单元表具设置 SET 终止日期 = ? WHERE 设置ID = ?"), {d, s.id});
        // Every column of the link moves to the successor: fee items, attribute, remark and all.
        db.execute(S("INSERT INTO 单元表具设置 (表具种类, 表具编号, 起始年月, 起始抄见数, 收附加费, 附加费费率, 按使用数量, 固定补贴, "
                     "固定补贴金额, 处理流程, 倍率, 固定单价, 单元ID, 合同编号, 项目ID, 附加费项目ID, 分摊, ZH_ID, 表具属性编号, "
                     "谷时起始抄见数, 备注) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {v[0], v[1], month, reading.isValid() ? reading : none, orFalse(v[2]), v[3], orFalse(v[4]), orFalse(v[5]), v[6],
                    v[7].isNull() ? QVariant(0) : v[7], v[8].isNull() ? QVariant(1) : v[8], v[9], v[10], in.newNumber, v[11], v[12],
                    orFalse(v[13]), v[14], v[15], v[16], v[17]});
    }
    // The only commit: the closed contract, its successor, the units and the meter settings take
    // effect together or not at all.
    tx.commit();
    o.ok = true;
    o.newId = newId;
    return o;
}

} // namespace ending::renewal
