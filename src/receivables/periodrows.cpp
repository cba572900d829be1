/*
 * Reads and writes the WYZJ rows that hang on one fee period, a row of 合同收费标准设置, and works out
 * their due months. The four writers share one shape: open a Transaction, take the lock named
 * after the period, read the rows again under it, hold them against the month closing and the
 * Editable condition, write, then commit. The write helpers return the number of rows they
 * reached, and a count short of the expected one means a row changed state in between. A refusal
 * returns before the commit, so the writes made up to then do not stand. The due-month assignment
 * differs in that it passes over rows it may not touch instead of refusing.
 */
#include "receivables/periodrows.h"

#include <QDateTime>
#include <QRegularExpression>
#include <iterator>
#include <optional>

#include "common/db.h"
#include "common/session.h"
#include "contracts/periodwrites.h"
#include "receivables/receivablewriter.h"
#include "receivables/receivablestate.h"
#include "receivables/monthclosing.h"
#include "receivables/periodwriter.h"
#include "receivables/transitions.h"

namespace receivables {

namespace {

PeriodRowsResult refused(const QString& message, int row = -1, std::optional<feestandard::ReceivableField> field = std::nullopt)
{
    PeriodRowsResult r;
    r.message = message;
    r.row = row;
    r.field = field;
    return r;
}

// What keeps a stored row from a hand edit, in the words of its refusals: the first
// the row has, a collection before anything else ("有收款记录"). A row found editable
// after all (changed meanwhile) is named by its collection, the usual reason.
QString heldBy(Db& db, qint64 id)
{
    // The order is the priority: a row both collected and booked is reported as collected. The
    // index of a pair is also the number the query answers with, so one list serves the SQL and
    // the wording.
    const std::pair<QString, QString> marks[] = {
        {has(Mark::Collected), QStringLiteral("有收款记录")},
        {QStringLiteral("(") + has(Mark::Receipted) + QStringLiteral(" OR ") + has(Mark::ReceiptIssued) + QStringLiteral(")"),
         QStringLiteral("使用过票据")},
        {has(Mark::Booked), QStringLiteral("记账")},
        {has(Mark::Settled), QStringLiteral("结帐")},
        {has(Mark::Adjusted), QStringLiteral("调整")},
        {has(Mark::Refunded), QStringLiteral("退款")},
        {has(Mark::OnNotice), QStringLiteral("列入收费通知单")},
        {has(Mark::OnOwnerBill), QStringLiteral("列入业主账单")},
    };
    QString sql = QStringLiteral("SELECT CASE");
    // Each mark becomes one WHEN branch, and CASE stops at the first that holds. A row that is
    // only booked matches the third branch, yields 2 and picks 记账.
    for (int i = 0; i < int(std::size(marks)); ++i) sql += QStringLiteral(" WHEN %1 THEN %2").arg(marks[i].first).arg(i);
    sql += QStringLiteral(" ELSE 0 END FROM WYZJ WHERE ZJ_ID = ?");
    const QVariant which = db.scalar(sql, {id});
    // Null, as for a row that is gone, falls back to the first wording just as the ELSE branch
    // does, so a refusal always has a reason to show.
    const int i = which.isNull() ? 0 : which.toInt();
    return QStringLiteral("该应收账已经") + marks[i >= 0 && i < int(std::size(marks)) ? i : 0].second;
}

QString editRefused(Db& db, qint64 id)
{
    return heldBy(db, id) + QStringLiteral("，不能处理！");
}

QString deleteRefused(Db& db, qint64 id)
{
    return heldBy(db, id) + QStringLiteral("，不能删除！");
}

} // namespace

QList<PeriodRowView> readPeriodRows(Db& db, qint64 periodId)
{
    QList<PeriodRowView> rows;
    QSqlQuery q =
        db.exec(QStringLiteral("SELECT ZJ_ID, ZJ_NY, ZJ_CNY, 日期范围, ZJ_JE, 单价, 实耗数, 费用说明, 备注, ZJ_SKRQ, 票据入库单编号, "
                               "发票号码, ZJ_TKRQ FROM WYZJ WHERE 收费时段ID = ? ORDER BY ZJ_CNY, ZJ_ID"),
                {periodId});
    while (q.next()) {
        PeriodRowView r;
        r.id = q.value(0).toLongLong();
        r.dueMonth = q.value(1).toString();
        r.chargeMonth = q.value(2).toString();
        r.dateRange = q.value(3).toString();
        // A null figure stays a null QVariant, which lets the list tell "no amount" from an amount
        // of zero.
        r.amount = q.value(4).isNull() ? QVariant() : QVariant::fromValue(Decimal::fromVariant(q.value(4)));
        r.unitPrice = q.value(5).isNull() ? QVariant() : QVariant::fromValue(Decimal::fromVariant(q.value(5)));
        r.quantity = q.value(6).isNull() ? QVariant() : QVariant::fromValue(Decimal::fromVariant(q.value(6)));
        r.description = q.value(7).toString();
        // Taken before the remark is joined on. With 费用说明 "A" and 备注 "B" the list shows "A，B"
        // while this stays "A"; a hand edit that started from the joined text would store the
        // remark inside the description.
        r.plainDescription = r.description;
        if (!q.value(8).toString().isEmpty()) r.description += QStringLiteral("，") + q.value(8).toString();
        r.collected = toDate(q.value(9));
        r.receiptBook = q.value(10).toString();
        r.receiptNo = q.value(11).toString();
        r.refunded = toDate(q.value(12));
        rows << r;
    }
    return rows;
}

QList<QStringList> readNoticeLines(Db& db, qint64 periodId)
{
    QList<QStringList> lines;
    // Selecting from a table that does not exist would fail, so its absence is answered as no
    // lines.
    if (!db.tableExists(QStringLiteral("收费通知单清单信息"))) return lines;
    QSqlQuery q = db.exec(QStringLiteral("SELECT ID, 收费年月, 日期范围, 本月应收, 单价, 实耗数, 说明 FROM 收费通知单清单信息 "
                                         "WHERE 收费时段ID = ? ORDER BY 收费年月, ID"),
                          {periodId});
    while (q.next()) {
        QStringList line;
        // The seven values keep the order of the SELECT, so a reader finds them by position; null
        // becomes an empty string.
        for (int i = 0; i < 7; ++i) line << (q.value(i).isNull() ? QString() : q.value(i).toString());
        lines << line;
    }
    return lines;
}

QList<std::pair<QString, QString>> feeItemChoices()
{
    QList<std::pair<QString, QString>> items;
    // The run's fee item list, in its order (the code's length, then the code). The
    // blank element of an empty catalogue names no item and is not offered.
    for (const FeeItem& f : AppContext::current().FeeItems) {
        const QString code = f.DH.trimmed();
        if (!code.isEmpty()) items.append({code, f.XM.trimmed()});
    }
    return items;
}

PeriodRowsResult deletePeriodWithReceivables(Db& db, qint64 periodId, const QString& deptNo)
{
    Transaction tx(db);
    // The other writers here lock the same name, so edits, deletes and due-month changes of this
    // period wait for each other. It comes before the reads so that what is checked is still true
    // when it is written.
    db.lockUntilCommit(periodLockName(periodId));
    if (!db.exists(QStringLiteral("SELECT 1 FROM 合同收费标准设置 WHERE ID = ?"), {periodId}))
        return refused(QStringLiteral("该收费时段已不存在，请刷新后重试！"));
    // Counts the rows that are not editable; a single one keeps the whole period.
    QSqlQuery q = db.exec(QStringLiteral("SELECT COUNT(*), MIN(ZJ_CNY) FROM WYZJ WHERE 收费时段ID = ? AND NOT (") +
                              condition(State::Editable) + QStringLiteral(")"),
                          {periodId});
    q.next();
    if (q.value(0).toInt() > 0) return refused(QStringLiteral("该时段的应收已经存在收款记录，不能删除应收帐及时段设置！"));
    // Counts all rows of the period, for comparison with the number deleted, and finds the
    // earliest charge month, the one put to the month closing. A period without rows gives a null
    // month and passes that check.
    QSqlQuery all = db.exec(QStringLiteral("SELECT MIN(ZJ_CNY), COUNT(*) FROM WYZJ WHERE 收费时段ID = ?"), {periodId});
    all.next();
    const QString firstMonth = all.value(0).toString();
    const int rows = all.value(1).toInt();
    all.finish();
    if (!firstMonth.isEmpty() && MonthClosing::read(db, deptNo).blocksPeriodRow(firstMonth))
        return refused(MonthClosing::anyActionRefused());
    PeriodRowsResult r;
    // The delete reaches editable rows only. If 12 rows were counted and 11 went, one was
    // processed in between, and returning before the commit keeps the other 11 as well.
    r.changed = deleteEditableOfPeriod(db, periodId);
    // A row collected meanwhile stays: refused as the check above, nothing deleted.
    if (r.changed != rows) return refused(QStringLiteral("该时段的应收已经存在收款记录，不能删除应收帐及时段设置！"));
    contracts::deletePeriod(db, periodId);
    tx.commit();
    r.ok = true;
    return r;
}

// Stops at the first figure that fails, in the order of the list below. The messages begin with 行
// because the caller puts 第 and the row number in front, giving for instance 第3行数据不完整. On success
// the field is reset, so nothing is left from an earlier check.
QString checkReceivableEdit(const ReceivableEdit& e, std::optional<feestandard::ReceivableField>* field)
{
    using feestandard::ReceivableField;
    auto fail = [&](ReceivableField f, const QString& m) {
        if (field) *field = f;
        return m;
    };
    // All six figures are required, the description included, and the charge month is checked for
    // stored rows too although only new rows write it.
    const std::pair<ReceivableField, QString> figures[] = {{ReceivableField::ChargeMonth, e.chargeMonth}, {ReceivableField::DateRange, e.dateRange},
                                                           {ReceivableField::Amount, e.amount},           {ReceivableField::UnitPrice, e.unitPrice},
                                                           {ReceivableField::Quantity, e.quantity},       {ReceivableField::Description, e.description}};
    for (const auto& [f, figure] : figures) {
        const QString text = figure.trimmed();
        if (text.isEmpty()) return fail(f, QStringLiteral("行数据不完整，请核对！"));
        if (f == ReceivableField::ChargeMonth) {
            // The length and the dash are tested first so that the cuts below take the right
            // characters: "2024-03" passes, "2024-3" and "202403" do not.
            if (text.size() != 7 || text.at(4) != QLatin1Char('-')) return fail(f, QStringLiteral("行收费年月有误（YYYY-MM），请核对！"));
            bool yearOk = false, monthOk = false;
            const int year = text.left(4).toInt(&yearOk);
            const int month = text.right(2).toInt(&monthOk);
            if (!yearOk || !monthOk || year < 1900 || month < 1 || month > 12)
                return fail(f, QStringLiteral("行收费年月有误（YYYYMM），请核对！"));
        }
        if (feestandard::receivableNumberField(f)) {
            const std::optional<Decimal> d = Decimal::parse(text);
            if (!d) return fail(f, QStringLiteral("行只能输入数字，请核对！"));
            // The amount is measured against the money column, the other numbers against the
            // decimal column. Only whether a refusal came back matters, hence the empty column
            // name.
            const QString m = numberColumnRefusal(QString(), *d, f == ReceivableField::Amount ? NumberColumn::Money : NumberColumn::Dec);
            if (!m.isEmpty()) return fail(f, QStringLiteral("行数值超出范围，请核对！"));
        }
    }
    if (field) *field = std::nullopt;
    return {};
}

PeriodRowsResult saveReceivableEdits(Db& db, qint64 periodId, const QList<ReceivableEdit>& edits, const QString& deptNo)
{
    // Every edit is checked before the transaction opens, so a typing mistake never takes the
    // lock. The refusal names the row's own number, or its place when that is 0, while the
    // returned index stays the place in the list.
    for (int i = 0; i < edits.size(); ++i) {
        std::optional<feestandard::ReceivableField> field;
        const QString m = checkReceivableEdit(edits[i], &field);
        if (!m.isEmpty()) return refused(QStringLiteral("第%1").arg(edits[i].rowNumber > 0 ? edits[i].rowNumber : i + 1) + m, i, field);
    }
    Transaction tx(db);
    db.lockUntilCommit(periodLockName(periodId));
    QSqlQuery p = db.exec(QStringLiteral("SELECT 合同编号, 收费项目代号, 账期, 滞纳金费率 FROM 合同收费标准设置 WHERE ID = ?"), {periodId});
    if (!p.next()) return refused(QStringLiteral("该收费时段已不存在，请刷新后重试！"));
    // New rows take contract, fee item, term and late-fee rate from the period, not from the
    // screen; a null rate stays null.
    const QVariant contractNo = p.value(0), itemCode = p.value(1), term = p.value(2);
    const QVariant lateFee = p.value(3).isNull() ? QVariant() : QVariant::fromValue(Decimal::fromVariant(p.value(3)));
    const MonthClosing closing = MonthClosing::read(db, deptNo);
    const QDateTime now = QDateTime::currentDateTime();

    PeriodRowsResult r;
    for (int i = 0; i < edits.size(); ++i) {
        const ReceivableEdit& e = edits[i];
        const QString prefix = QStringLiteral("第%1").arg(e.rowNumber > 0 ? e.rowNumber : i + 1);
        if (e.id != 0) {
            // The state is selected as a value instead of filtered on, so that a missing row and a
            // processed one get different refusals.
            QSqlQuery s = db.exec(QStringLiteral("SELECT 收费时段ID, ZJ_CNY, CASE WHEN ") + condition(State::Editable) +
                                      QStringLiteral(" THEN 1 ELSE 0 END FROM WYZJ WHERE ZJ_ID = ?"),
                                  {e.id});
            if (!s.next() || s.value(0).toLongLong() != periodId)
                return refused(prefix + QStringLiteral("行应收帐已不存在，请刷新后重试！"), i, feestandard::ReceivableField::ChargeMonth);
            if (s.value(2).toInt() != 1) {
                s.finish();
                return refused(prefix + QStringLiteral("行") + editRefused(db, e.id), i, feestandard::ReceivableField::Amount);
            }
            // The stored month decides, since the typed one is not written to an existing row.
            if (closing.blocksPeriodRow(s.value(1).toString())) return refused(MonthClosing::anyActionRefused(), i, feestandard::ReceivableField::ChargeMonth);
            // Only the amount is rounded, to two decimals: 99.994 is stored as 99.99. Price and
            // quantity go in as typed.
            const int edited =
                editEditablePeriodRow(db, e.id,
                                      {e.dateRange.trimmed(), QVariant::fromValue(Decimal::fromText(e.amount).round(2)),
                                       QVariant::fromValue(Decimal::fromText(e.unitPrice)), QVariant::fromValue(Decimal::fromText(e.quantity)),
                                       e.description, now});
            // Anything but one row means the state changed after the read, and the whole save is
            // refused, including rows already written in this loop.
            if (edited != 1) return refused(prefix + QStringLiteral("行") + editRefused(db, e.id), i, feestandard::ReceivableField::Amount);
            // The 0 keeps insertedIds in step with the edits: entry i always belongs to edit i.
            r.insertedIds << 0;
        } else {
            // ZJ_CNY holds the month without the dash, so "2024-03" becomes "202403" before it is
            // compared or stored.
            const QString month = e.chargeMonth.trimmed().remove(QLatin1Char('-'));
            if (closing.blocksPeriodRow(month)) return refused(MonthClosing::anyActionRefused(), i, feestandard::ReceivableField::ChargeMonth);
            const qint64 id = addReceivable(db,
                                            NewReceivable()
                                                .set("收费时段ID", periodId)
                                                .set("ZJ_LX", itemCode)
                                                .set("合同编号", contractNo)
                                                .set("ZJ_CNY", month)
                                                .set("帐期", term)
                                                .set("收滞纳金费率", lateFee)
                                                .set("实耗数", QVariant::fromValue(Decimal::fromText(e.quantity)))
                                                .set("单价", QVariant::fromValue(Decimal::fromText(e.unitPrice)))
                                                .set("ZJ_JE", QVariant::fromValue(Decimal::fromText(e.amount).round(2)))
                                                .set("日期范围", e.dateRange.trimmed())
                                                .set("费用说明", e.description),
                                            Numbering::Unnumbered);
            r.insertedIds << id;
        }
        ++r.changed;
    }
    tx.commit();
    r.ok = true;
    return r;
}

PeriodRowsResult deleteReceivable(Db& db, qint64 periodId, qint64 rowId, const QString& deptNo)
{
    Transaction tx(db);
    db.lockUntilCommit(periodLockName(periodId));
    QSqlQuery s = db.exec(QStringLiteral("SELECT 收费时段ID, ZJ_CNY, CASE WHEN ") + condition(State::Editable) +
                              QStringLiteral(" THEN 1 ELSE 0 END FROM WYZJ WHERE ZJ_ID = ?"),
                          {rowId});
    if (!s.next() || s.value(0).toLongLong() != periodId) return refused(QStringLiteral("该应收帐已不存在，请刷新后重试！"));
    const QString month = s.value(1).toString();
    const bool editable = s.value(2).toInt() == 1;
    s.finish();
    // The closing is asked before the row's state, so a processed row in a closed month is refused
    // for the month. The flag lets the caller tell this refusal from the others without reading
    // the message.
    if (MonthClosing::read(db, deptNo).blocksPeriodRow(month)) {
        PeriodRowsResult closed = refused(MonthClosing::collectionRefused());
        closed.monthClosed = true;
        return closed;
    }
    if (!editable) return refused(deleteRefused(db, rowId));
    PeriodRowsResult r;
    // The count is tested again because the row may have been processed since it was read.
    r.changed = deleteEditablePeriodRow(db, rowId);
    if (r.changed != 1) return refused(deleteRefused(db, rowId));
    tx.commit();
    r.ok = true;
    return r;
}

// Accepts a six-digit month from 01 to 12 and a whole number from 1 to 120. Both are trimmed only
// for the test, so a caller has to trim them again before use.
QString checkDueMonthInput(const QString& startMonth, const QString& monthsPerPayment)
{
    static const QRegularExpression yyyymm(QStringLiteral("^\\d{4}(0[1-9]|1[0-2])$"));
    if (!yyyymm.match(startMonth.trimmed()).hasMatch()) return QStringLiteral("应收年月有误，样式：YYYYMM，请核对！");
    bool ok = false;
    const int n = monthsPerPayment.trimmed().toInt(&ok);
    if (!ok || n < 1 || n > 120) return QStringLiteral("支付月份数必须是不小于1的整数！");
    return {};
}

// Needs input that passed checkDueMonthInput, as a group size of 0 would divide by zero.
QStringList dueMonths(int count, const QString& startMonth, int monthsPerPayment)
{
    QStringList months;
    const QDate first(startMonth.left(4).toInt(), startMonth.mid(4, 2).toInt(), 1);
    // The integer division gives rows of one group the same offset. Five rows from 202411 in
    // groups of 2 have offsets 0, 0, 2, 2, 4 and get 202411, 202411, 202501, 202501, 202503.
    for (int k = 0; k < count; ++k) months << first.addMonths((k / monthsPerPayment) * monthsPerPayment).toString(QStringLiteral("yyyyMM"));
    return months;
}

QString impliedDueMonth(const QDate& periodStart, int interval, const QString& chargeMonth)
{
    if (!isMonthKey(chargeMonth)) return {};
    if (interval <= 1 || !periodStart.isValid()) return chargeMonth;
    const QDate month(chargeMonth.left(4).toInt(), chargeMonth.mid(4, 2).toInt(), 1);
    const QDate start(periodStart.year(), periodStart.month(), 1);
    // Whole months between the two first days. With a start in February 2024, an interval of 3 and
    // charge month 202407 this is 5; 5 / 3 is 1, so the block begins 3 months after the start, at
    // 202405.
    const int since = (month.year() - start.year()) * 12 + (month.month() - start.month());
    // Division rounds toward zero, so a month just before the start would otherwise land in the
    // first block and fall due after itself.
    if (since < 0) return chargeMonth;
    return start.addMonths((since / interval) * interval).toString(QStringLiteral("yyyyMM"));
}

PeriodRowsResult assignDueMonths(Db& db, qint64 periodId, const QList<qint64>& rowIds, const QString& startMonth,
                                 const QString& monthsPerPayment, const QString& deptNo)
{
    if (const QString m = checkDueMonthInput(startMonth, monthsPerPayment); !m.isEmpty()) return refused(m);
    // Months are dealt out over the whole list before any row is looked at, so a skipped row still
    // uses up its place. With groups of 2 and the second row skipped, the third still opens the
    // next group.
    const QStringList months = dueMonths(int(rowIds.size()), startMonth.trimmed(), monthsPerPayment.trimmed().toInt());
    Transaction tx(db);
    db.lockUntilCommit(periodLockName(periodId));
    const MonthClosing closing = MonthClosing::read(db, deptNo);
    PeriodRowsResult r;
    for (int k = 0; k < rowIds.size(); ++k) {
        // A row that is gone, belongs to another period or is processed gives no result here, and
        // all three count as skipped.
        QSqlQuery s =
            db.exec(QStringLiteral("SELECT ZJ_CNY FROM WYZJ WHERE ZJ_ID = ? AND 收费时段ID = ? AND ") + condition(State::Editable),
                    {rowIds[k], periodId});
        if (!s.next() || closing.blocksPeriodRow(s.value(0).toString())) {
            ++r.skipped;
            continue;
        }
        // A row processed meanwhile is passed over, as the check above passes it.
        if (setDueMonthOfEditable(db, rowIds[k], months[k], QDateTime::currentDateTime()) != 1) {
            ++r.skipped;
            continue;
        }
        ++r.changed;
    }
    tx.commit();
    // Success even when every row was skipped; the caller learns that from the two counts.
    r.ok = true;
    return r;
}

} // namespace receivables
