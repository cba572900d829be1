/*
 * Turns entered quantities into stored fee rows and those rows into receivables, for one office,
 * fee item and month. usageLines merges each contract's valid standard with its stored row.
 * saveUsage has checkUsageLines pass the lines, then inserts or updates, and billUsage creates
 * receivables and marks the rows with their IDs. The mark 单据生成 governs what follows: a marked row
 * is neither changed by a save nor billed again. deleteUsage uses the stored IDs to remove the
 * receivables with the row. Billing and deletion first ask usageClosedRefusal whether the month is
 * closed.
 */
#include "energy/usagequantities.h"

#include <QHash>
#include <QSet>

#include "common/amountwords.h"
#include "common/dateparse.h"
#include "common/db.h"
#include "common/schema.h"
#include "common/text.h"
#include "contracts/feeperiods.h"
#include "energy/meterrules.h"
#include "receivables/monthclosing.h"
#include "receivables/receivablewriter.h"

namespace energy {

QString usageAmount(const QString& price, const QString& quantity, Precision p)
{
    // An amount is the exact product, brought to the precision once at the end: 1.25 × 10 is 12.5
    // before that step.
    return atPrecision(leadingNumber(price) * leadingNumber(quantity), p);
}

QString usageSurcharge(const QString& amount, const QString& rate, Precision p)
{
    // Works from the amount's text, so a rounded amount gives a surcharge that agrees with what is
    // shown. 200 at a rate of 5 gives 200 × 5 / 100 = 10.
    return atPrecision(leadingNumber(amount) * leadingNumber(rate) / Decimal(100), p);
}

QString usageSurchargeRemark(const QString& rate)
{
    // An empty rate is allowed and leaves nothing after the colon; billUsage passes one when the
    // stored rate is null.
    return S("[附加费费率][备注：") + rate + S("]");
}

namespace {

QString usageDecimalText(const QVariant& v)
{
    // Null stays an empty cell, so a missing figure can be told from a stored 0.
    return v.isNull() ? QString() : Decimal::fromVariant(v).toString(3);
}

} // namespace

QList<UsageLine> usageLines(Db& db, const UsageScope& scope, bool withoutEnded)
{
    QHash<QString, QString> names;
    QSqlQuery items = db.exec(S("SELECT DH, XM FROM SetupSFXM"));
    while (items.next()) names.insert(items.value(0).toString(), items.value(1).toString().trimmed());
    // Releases the finished query before the next one runs on the same connection.
    items.finish();
    const Dialect& d = db.dialect();
    // The item and month of the stored row belong to the LEFT JOIN, so contracts with nothing
    // entered yet still get a line. The binds follow the text: item and month for the join, office
    // and item, then the month against the start and the end of the standard.
    QString sql = S("SELECT c.合同编号, c.座落, c.对方单位, c.合同中止日期, s.单价, s.附加费项目代号, s.附加费费率, u.ID, u.数量, u.输入日期, u.单价, "
                    "u.应收, u.附加费收费项目代号, u.附加费费率, u.附加费, u.单据生成 "
                    "FROM 合同信息 c JOIN 合同收费标准设置 s ON s.合同编号 = c.合同编号 "
                    "LEFT JOIN 使用数量信息 u ON u.合同编号 = c.合同编号 AND u.收费项目代号 = ? AND u.应收年月 = ? "
                    "WHERE c.区域代号 = ? AND s.收费项目代号 = ? AND ") +
                  contracts::byQuantitySql(S("s.")) + S(" AND ") + d.monthKey(S("s.起始日期")) +
                  S(" <= ? AND s.终止日期 IS NOT NULL AND ") + d.monthKey(S("s.终止日期")) + S(" >= ?");
    if (withoutEnded) sql += S(" AND c.合同中止日期 IS NULL");
    // Sorting by contract keeps its standards together, with the latest start first and the higher
    // ID deciding a tie. The loop below keeps the first row of each contract and relies on this
    // order.
    sql += S(" ORDER BY c.合同编号, s.起始日期 DESC, s.ID DESC");
    QSqlQuery q = db.exec(sql, {scope.item, scope.month, scope.office, scope.item, scope.month, scope.month});
    QList<UsageLine> lines;
    QString lastContract;
    while (q.next()) {
        const QString contract = q.value(0).toString();
        // The list is tested for being empty because lastContract starts out empty too, and a
        // first row with an empty contract number would otherwise be skipped.
        if (!lines.isEmpty() && contract == lastContract) continue; // the standard valid in the month with the latest start
        lastContract = contract;
        UsageLine line;
        line.place = nullableText(q.value(1));
        line.customer = nullableText(q.value(2));
        line.ended = !q.value(3).isNull();
        // The joined row's ID tells whether a quantity is stored, since its other columns may be
        // null in a row that exists.
        const bool stored = !q.value(7).isNull();
        if (stored) {
            line.quantity = usageDecimalText(q.value(8));
            line.entryDate = q.value(9).isNull() ? QString() : userDateText(toDate(q.value(9)));
            line.amount = usageDecimalText(q.value(11));
            line.rowId = q.value(7).toLongLong();
            line.billed = q.value(15).toInt() == 1;
        }
        // A price stored with the quantity wins over the standard's. With 2.3 stored and a
        // standard now at 2.5, the line shows 2.3.
        const QVariant price = stored && !q.value(10).isNull() ? q.value(10) : q.value(4);
        line.price = price.isNull() ? QString() : plainNumber(Decimal::fromVariant(price));
        // Item, rate and surcharge are taken together from the stored row when it names an item.
        // Otherwise item and rate come from the standard and the surcharge stays empty, as none
        // has been stored for them.
        if (stored && !nullableText(q.value(12)).isEmpty()) {
            line.surchargeItem = nullableText(q.value(12));
            line.rate = q.value(13).isNull() ? QString() : plainNumber(Decimal::fromVariant(q.value(13)));
            line.surcharge = usageDecimalText(q.value(14));
        } else if (!nullableText(q.value(5)).isEmpty()) {
            line.surchargeItem = nullableText(q.value(5));
            line.rate = q.value(6).isNull() ? QString() : plainNumber(Decimal::fromVariant(q.value(6)));
        }
        // A code missing from the fee items gives an empty name.
        line.surchargeItemName = names.value(line.surchargeItem);
        line.contract = contract;
        lines << std::move(line);
    }
    return lines;
}

ReadingRefusal checkUsageLines(const UsageScope& scope, const QList<UsageLine>& lines)
{
    // Row 0 and column -1 mean that no cell is at fault; cell refusals carry a row number counted
    // from 1.
    if (!isMonthText(scope.month)) return {0, -1, monthFormatRefusal()};
    struct CheckedCell {
        UsageField field;
        QString UsageLine::* text;
        const char* heading;
        NumberColumn kind;
    };
    // The table ties each figure to its heading and column type, and its order decides which bad
    // cell of a line is reported first. The date is looked at only after all five numbers pass.
    const CheckedCell cells[] = {{UsageField::Quantity, &UsageLine::quantity, "使用数", NumberColumn::Dec},
                                 {UsageField::Price, &UsageLine::price, "单价", NumberColumn::Dec},
                                 {UsageField::Amount, &UsageLine::amount, "应收金额", NumberColumn::Money},
                                 {UsageField::Rate, &UsageLine::rate, "附加费费率", NumberColumn::Dec},
                                 {UsageField::Surcharge, &UsageLine::surcharge, "附加费", NumberColumn::Money}};
    for (int i = 0; i < lines.size(); ++i) {
        const UsageLine& l = lines.at(i);
        // Billed lines are not checked because saveUsage does not write them, so an odd value in
        // one cannot block the rest.
        if (l.billed) continue;
        for (const CheckedCell& cell : cells) {
            const QString refusal = numberCellRefusal(i + 1, S(cell.heading), l.*cell.text, cell.kind);
            if (!refusal.isEmpty()) return {i + 1, int(cell.field), refusal};
        }
        const QString date = l.entryDate.trimmed();
        if (!date.isEmpty() && !parseUserDate(date).isValid())
            return {i + 1, int(UsageField::EntryDate), S("第%1行【输入日期】").arg(i + 1) + S("输入非法的抄表日期")};
        // A new quantity without its date would not be stored: the save says so rather
        // than report a success for it.
        if (l.rowId == 0 && date.isEmpty() && !l.quantity.trimmed().isEmpty())
            return {i + 1, int(UsageField::EntryDate), S("第%1行【输入日期】").arg(i + 1) + S("没有输入日期，不能存盘")};
    }
    return {};
}

namespace {

// The order is shared by the INSERT and the UPDATE in saveUsage, which also relies on the quantity
// being first and the three surcharge values last. Dates are parsed without a test here because
// checkUsageLines has already refused invalid ones.
QVariantList usageValues(const UsageLine& line)
{
    const bool surcharge = !line.surchargeItem.isEmpty();
    const QString date = line.entryDate.trimmed();
    return {readingCellValue(line.quantity),
            date.isEmpty() ? QVariant() : dateParam(parseUserDate(date)),
            readingCellValue(line.price),
            readingCellValue(line.amount),
            surcharge ? QVariant(line.surchargeItem) : QVariant(),
            surcharge ? readingCellValue(line.rate) : QVariant(),
            surcharge ? readingCellValue(line.surcharge) : QVariant()};
}

} // namespace

SaveResult saveUsage(Db& db, const UsageScope& scope, const QList<UsageLine>& lines)
{
    // Everything is checked before the transaction opens, so one bad line stops the whole save
    // with nothing written.
    const ReadingRefusal refusal = checkUsageLines(scope, lines);
    if (!refusal.ok()) throw DbError::refusal(refusal.message);
    SaveResult result;
    Transaction tx(db);
    // The item's rows of the month by contract, read once inside the transaction: a line
    // without a row takes the one another user stored meanwhile.
    QHash<QString, qint64> rowOfContract;
    QSqlQuery stored = db.exec(S("SELECT 合同编号, ID FROM 使用数量信息 WHERE 收费项目代号 = ? AND 应收年月 = ?"), {scope.item, scope.month});
    while (stored.next()) rowOfContract.insert(stored.value(0).toString(), stored.value(1).toLongLong());
    stored.finish();
    for (int i = 0; i < lines.size(); ++i) {
        const UsageLine& line = lines.at(i);
        if (line.billed) continue;
        qint64 id = line.rowId;
        if (id == 0) {
            if (line.amount.trimmed().isEmpty() || line.entryDate.trimmed().isEmpty()) continue;
            // Gives 0 when the contract has no row yet, which leads to the insert below. Otherwise
            // the line becomes an update of the row found.
            id = rowOfContract.value(line.contract);
        }
        QVariantList values = usageValues(line);
        if (id == 0) {
            // A new row takes the quantity's number: a date confirmed without one stores 0.
            if (line.quantity.trimmed().isEmpty()) values[0] = Decimal(0).toDbValue();
            QVariantList binds{line.contract, scope.item, scope.month};
            binds << values;
            id = db.insert(S("INSERT INTO 使用数量信息 (合同编号, 收费项目代号, 应收年月, 数量, 输入日期, 单价, 应收, 附加费收费项目代号, 附加费费率, 附加费) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           binds, S("ID"));
            // Remembers the new row, so a later line of the same contract updates it instead of
            // breaking the unique key on contract, item and month.
            rowOfContract.insert(line.contract, id);
            // Row IDs are keyed by the line's position in the list, counted from 0, unlike the row
            // numbers in refusals.
            result.rowIds.insert(i, id);
            ++result.written;
            continue;
        }
        // A line without a surcharge item keeps the stored surcharge columns.
        const bool withSurcharge = !line.surchargeItem.isEmpty();
        const QString set = withSurcharge ? S("数量 = ?, 输入日期 = ?, 单价 = ?, 应收 = ?, 附加费收费项目代号 = ?, 附加费费率 = ?, 附加费 = ?")
                                          : S("数量 = ?, 输入日期 = ?, 单价 = ?, 应收 = ?");
        // Keeps quantity, date, price and amount, to match the four placeholders of the shorter
        // SET text. The ID then follows for the WHERE.
        if (!withSurcharge) values = values.mid(0, 4);
        values << id;
        // The condition on 单据生成 is tested again in the statement, because the row may have been
        // billed after the line was loaded; its figures must then stay as they were billed.
        const int changed = db.execute(S("UPDATE 使用数量信息 SET ") + set + S(" WHERE ID = ? AND COALESCE(单据生成, 0) = 0"), values);
        if (changed > 0) {
            result.rowIds.insert(i, id);
            ++result.written;
        } else if (db.exists(S("SELECT 1 FROM 使用数量信息 WHERE ID = ?"), {id})) {
            ++result.billedSkipped;
        }
    }
    tx.commit();
    return result;
}

QString usageMonthClosedText()
{
    return S("该月已封帐,不能处理!");
}

QString usageClosedRefusal(Db& db, const UsageScope& scope)
{
    // The office's closing alone decides, whatever department closed it or signed in.
    if (MonthClosing::readForOffice(db, scope.office).blocksMonth(scope.month)) return usageMonthClosedText();
    return {};
}

namespace {

// A zero amount gets empty text instead of capitals.
QVariant usageCapitals(const Decimal& amount)
{
    return amount.isZero() ? QString() : AmountInCapitals(amount);
}

} // namespace

UsageBilling billUsage(Db& db, const UsageScope& scope, const QList<qint64>& rowIds)
{
    UsageBilling result;
    if (!isMonthText(scope.month)) {
        result.message = monthFormatRefusal();
        return result;
    }
    Transaction tx(db);
    // The named lock is taken before the closing and the unbilled rows are read and is held to the
    // commit, so two runs cannot both find the same row unbilled.
    db.lockUntilCommit(S("使用数量信息-生成应收"));
    result.message = usageClosedRefusal(db, scope);
    if (!result.message.isEmpty()) return result;
    // Set before the work is done: from here on a failure leaves as an exception and no result is
    // returned.
    result.ok = true;
    struct UsageCandidate {
        qint64 id;
        QString contract, surchargeItem;
        QVariant quantity, date, price, amount, rate, surcharge;
    };
    QList<UsageCandidate> candidates;
    QSqlQuery q = db.exec(S("SELECT u.ID, u.合同编号, u.附加费收费项目代号, u.数量, u.输入日期, u.单价, u.应收, u.附加费费率, u.附加费 "
                            "FROM 使用数量信息 u JOIN 合同信息 c ON c.合同编号 = u.合同编号 "
                            "WHERE u.收费项目代号 = ? AND u.应收年月 = ? AND c.区域代号 = ? AND COALESCE(u.单据生成, 0) = 0 ORDER BY u.合同编号"),
                          {scope.item, scope.month, scope.office});
    // The query picks the unbilled rows of the scope and this set narrows them to the given IDs.
    // An ID from another office, item or month, or one billed already, therefore drops out without
    // a message.
    const QSet<qint64> shown(rowIds.cbegin(), rowIds.cend());
    while (q.next())
        if (shown.contains(q.value(0).toLongLong()))
            candidates << UsageCandidate{q.value(0).toLongLong(), q.value(1).toString(), nullableText(q.value(2)), q.value(3), q.value(4),
                                     q.value(5), q.value(6), q.value(7), q.value(8)};
    // The candidates have been copied out, so the query can be closed before the writes begin.
    q.finish();
    // The month's receivables the candidates' contracts have already, by contract and
    // item, read once; the rows written below join them.
    QSet<std::pair<QString, QString>> standing;
    QSqlQuery w = db.exec(S("SELECT DISTINCT 合同编号, ZJ_LX FROM WYZJ WHERE ZJ_CNY = ? AND 合同编号 IN (SELECT 合同编号 FROM 使用数量信息 "
                            "WHERE 收费项目代号 = ? AND 应收年月 = ? AND COALESCE(单据生成, 0) = 0)"),
                          {scope.month, scope.item, scope.month});
    while (w.next()) standing.insert({w.value(0).toString(), nullableText(w.value(1))});
    w.finish();
    for (const UsageCandidate& c : candidates) {
        // The quantity row stays unbilled in this case; only the contract number is reported.
        if (standing.contains({c.contract, scope.item})) {
            result.standing << c.contract;
            continue;
        }
        const Decimal amount = Decimal::fromVariant(c.amount);
        // Example: quantity 10 at price 2 with amount 20, rate 5 and surcharge 1 gives a
        // receivable of 20 here and a second one of 1, whose remark holds the rate. The stored
        // amounts are used as they are and not computed again.
        receivables::NewReceivable row;
        row.set("ZJ_CNY", scope.month)
            .set("ZJ_LX", scope.item)
            .set("合同编号", c.contract)
            .set("实耗数", c.quantity.isNull() ? QVariant() : Decimal::fromVariant(c.quantity).toDbValue())
            .set("抄表日期", c.date.isNull() ? QVariant() : dateParam(toDate(c.date)))
            .set("单价", c.price.isNull() ? QVariant() : Decimal::fromVariant(c.price).toDbValue())
            .set("ZJ_JE", amount.toDbValue())
            .set("ZJ_DX", usageCapitals(amount));
        const qint64 receivable = receivables::addReceivable(db, row, receivables::Numbering::Unnumbered);
        // Recorded before the surcharge test, so a surcharge whose item is the billed item itself
        // adds no second receivable for the same contract and month.
        standing.insert({c.contract, scope.item});
        qint64 surchargeId = 0;
        const Decimal surcharge = Decimal::fromVariant(c.surcharge);
        // An existing receivable of the surcharge item holds back only the surcharge; the quantity
        // is still billed and its surcharge ID stays null. A stored surcharge of 0 is not null and
        // does get a receivable.
        if (!c.surcharge.isNull() && !c.surchargeItem.isEmpty() && !standing.contains({c.contract, c.surchargeItem})) {
            receivables::NewReceivable extra;
            extra.set("ZJ_CNY", scope.month)
                .set("ZJ_LX", c.surchargeItem)
                .set("合同编号", c.contract)
                .set("抄表日期", c.date.isNull() ? QVariant() : dateParam(toDate(c.date)))
                .set("ZJ_JE", surcharge.toDbValue())
                .set("ZJ_DX", usageCapitals(surcharge))
                .set("ZJ_bz", usageSurchargeRemark(c.rate.isNull() ? QString() : plainNumber(Decimal::fromVariant(c.rate))));
            surchargeId = receivables::addReceivable(db, extra, receivables::Numbering::Unnumbered);
            standing.insert({c.contract, c.surchargeItem});
        }
        const int marked = db.execute(S("UPDATE 使用数量信息 SET 单据生成 = 1, 单据ID = ?, 附加费单据ID = ? WHERE ID = ? AND COALESCE(单据生成, 0) = 0"),
                                      {receivable, surchargeId > 0 ? QVariant(surchargeId) : QVariant(), c.id});
        // The receivables for this row are already inserted, so a failed mark must end the run.
        // The exception leaves before the commit and gives up the whole run, not just this row.
        if (marked != 1) throw DbError(S("使用数量信息已被他人修改,请重新生成"));
        ++result.billed;
    }
    tx.commit();
    return result;
}

UsageRefusal deleteUsage(Db& db, const UsageScope& scope, qint64 rowId)
{
    Transaction tx(db);
    // The closing is read inside the transaction. The true in the result marks this refusal as the
    // closing's; the one for collected money leaves it false.
    const QString closed = usageClosedRefusal(db, scope);
    if (!closed.isEmpty()) return {closed, true};
    QSqlQuery q = db.exec(S("SELECT 单据ID, 附加费单据ID FROM 使用数量信息 WHERE ID = ?"), {rowId});
    if (!q.next()) return {};
    // Holds the receivable, the surcharge receivable, both or neither: a row not yet billed has
    // null in both columns.
    QList<qint64> receivableIds;
    for (int i = 0; i < 2; ++i)
        if (!q.value(i).isNull()) receivableIds << q.value(i).toLongLong();
    q.finish();
    // The receivables go first, and the quantity row is deleted only when that succeeds. A refusal
    // returns before the commit, so the row and its receivables stay together.
    if (!receivables::deleteUncollected(db, receivableIds)) return {S("已经收款，不能删除应收帐款和使用数量信息！")};
    db.execute(S("DELETE FROM 使用数量信息 WHERE ID = ?"), {rowId});
    tx.commit();
    return {};
}

void createUsageQuantities(Db& db)
{
    schema::createTable(db, S("使用数量信息"),
                        S("CREATE TABLE 使用数量信息 (ID {id}, 合同编号 {text} NOT NULL, 收费项目代号 {text} NOT NULL, 应收年月 VARCHAR(6) NOT NULL, "
                          "数量 {dec}, 单价 {dec}, 输入日期 {date}, 应收 {money}, 附加费收费项目代号 {text}, 附加费费率 {dec}, 附加费 {money}, "
                          "数量说明 {text}, 单据生成 {int}, 单据ID {bigint}, 附加费单据ID {bigint})"));
    // One row per contract, item and month is what lets saveUsage keep a single row ID per
    // contract.
    schema::createIndex(db, S("ux_使用数量信息_合同项目月"), S("使用数量信息"), S("合同编号, 收费项目代号, 应收年月"), true);
}

} // namespace energy
