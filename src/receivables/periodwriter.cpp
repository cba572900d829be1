#include "receivables/periodwriter.h"

#include "common/db.h"
#include "receivables/receivablewriter.h"
#include "receivables/receivablestate.h"
#include "receivables/transitions.h"
#include "receivables/monthclosing.h"
#include "receivables/receivable.h"

namespace receivables {

namespace {

const QString kManualHint = QStringLiteral("\n您可以用手工处理方式添加或删除应收帐！");

GenerationResult refused(GenerationResult::Status status, const QString& message)
{
    GenerationResult r;
    r.status = status;
    r.message = message;
    return r;
}

QList<QVariantList> rowValues(const contracts::FeePeriod& p, const QList<GeneratedRow>& rows)
{
    QList<QVariantList> values;
    values.reserve(rows.size());
    for (const GeneratedRow& r : rows) values.append(generatedValues(p, r));
    return values;
}

} // namespace

QString periodLockName(qint64 periodId)
{
    return QStringLiteral("合同收费标准设置:%1").arg(periodId);
}

QStringList generatedColumns()
{
    return {QStringLiteral("收费时段ID"), QStringLiteral("ZJ_LX"), QStringLiteral("合同编号"),     QStringLiteral("ZJ_CNY"),
            QStringLiteral("日期"),       QStringLiteral("帐期"),  QStringLiteral("收滞纳金费率"), QStringLiteral("实耗数"),
            QStringLiteral("单价"),       QStringLiteral("ZJ_JE"), QStringLiteral("日期范围"),     QStringLiteral("费用说明")};
}

QVariantList generatedValues(const contracts::FeePeriod& p, const GeneratedRow& r)
{
    return {p.id,
            p.itemCode,
            p.contractNo,
            r.chargeMonth(),
            r.first,
            p.paymentTerm,
            p.lateFeeRate,
            r.days,
            QVariant::fromValue(r.unitPrice),
            QVariant::fromValue(r.amount),
            r.dateRange(),
            r.description};
}

namespace {

// The stored period's columns with its contract's lease area, as periodFromRow reads them.
const QString kPeriodColumns = contracts::feePeriodColumns(QStringLiteral("p.")) + QStringLiteral(", c.面积");
const QString kPeriodFrom = QStringLiteral("合同收费标准设置 p LEFT JOIN 合同信息 c ON c.合同编号 = p.合同编号");
constexpr int kPeriodColumnCount = contracts::kFeePeriodColumnCount + 1;

contracts::FeePeriod periodFromRow(const QSqlQuery& q)
{
    contracts::FeePeriod p = contracts::feePeriodFromRow(q, 0);
    p.leaseArea = Decimal::fromVariant(q.value(contracts::kFeePeriodColumnCount));
    return p;
}

// What a generation decides on, read in one statement after the period's lock: the
// period, what its stored rows hold, and the department's month closing.
struct PeriodState {
    contracts::FeePeriod period;
    int stored = 0;
    bool processed = false;
    bool noticed = false;
    QString firstStoredMonth;
    MonthClosing closing;
};

// The read of a period's state, run as the period's lock is taken; `found` is left
// empty when the period is gone.
Db::KeptRead periodStateRead(qint64 periodId, const QString& deptNo, std::optional<PeriodState>& found)
{
    // Every stored row of the period decides, not only the rows a screen lists.
    // Kept prepared: a generation of many periods runs it once per period.
    const QString stored = QStringLiteral("(SELECT COUNT(*) AS n, MAX(CASE WHEN %1 THEN 1 ELSE 0 END) AS processed, "
                                          "MAX(CASE WHEN %2 THEN 1 ELSE 0 END) AS noticed, MIN(ZJ_CNY) AS first_month "
                                          "FROM WYZJ WHERE 收费时段ID = ?) w")
                               .arg(condition(State::Processed), condition(State::Noticed));
    return {QStringLiteral("SELECT %1, w.n, w.processed, w.noticed, w.first_month, m.last_month, m.last_date FROM %2 "
                           "CROSS JOIN %3 CROSS JOIN (%4) m WHERE p.ID = ?")
                .arg(kPeriodColumns, kPeriodFrom, stored, MonthClosing::departmentClosingSql()),
            {periodId, deptNo, periodId},
            [&found](QSqlQuery& q) {
                if (!q.next()) return;
                PeriodState& s = found.emplace();
                s.period = periodFromRow(q);
                constexpr int c = kPeriodColumnCount;
                s.stored = q.value(c).toInt();
                s.processed = q.value(c + 1).toInt() == 1;
                s.noticed = q.value(c + 2).toInt() == 1;
                s.firstStoredMonth = q.value(c + 3).toString();
                s.closing = MonthClosing::fromValues(q.value(c + 4), q.value(c + 5));
            }};
}

} // namespace

std::optional<contracts::FeePeriod> readFeePeriod(Db& db, qint64 periodId)
{
    // Kept prepared: a generation of many periods reads each before writing it.
    std::optional<contracts::FeePeriod> found;
    db.runKept(QStringLiteral("SELECT %1 FROM %2 WHERE p.ID = ?").arg(kPeriodColumns, kPeriodFrom), {periodId}, [&](QSqlQuery& q) {
        if (q.next()) found = periodFromRow(q);
    });
    return found;
}

bool periodHasReceivables(Db& db, qint64 periodId)
{
    return db.exists(QStringLiteral("SELECT 1 FROM WYZJ WHERE 收费时段ID = ?") + db.dialect().limit(1), {periodId});
}

GenerationResult regenerateReceivables(Db& db, qint64 periodId, int precision, const QString& deptNo)
{
    // Everything below runs under the period's lock, taken as the transaction opens: a
    // second generation of the same period waits there, and the read after the lock
    // then sees the first one's rows.
    std::optional<PeriodState> state;
    Transaction tx(db, periodLockName(periodId), periodStateRead(periodId, deptNo, state));
    if (!state) return refused(GenerationResult::PeriodGone, QStringLiteral("该收费时段已不存在，请刷新后重试！"));
    const contracts::FeePeriod& period = state->period;
    const QString invalid = checkPeriod(period);
    if (!invalid.isEmpty()) return refused(GenerationResult::InvalidPeriod, invalid);

    if (state->processed)
        return refused(GenerationResult::Processed, QStringLiteral("已经做过收费处理，不能重新生成应收帐！") + kManualHint);
    if (state->noticed)
        return refused(GenerationResult::OnNotice, QStringLiteral("应收帐已经开出收费通知单，不能重新生成应收帐！") + kManualHint);

    const Generation g = generateRows(period, precision);
    QString firstMonth = state->firstStoredMonth;
    if (!g.rows.isEmpty() && (firstMonth.isEmpty() || g.rows.first().chargeMonth() < firstMonth)) firstMonth = g.rows.first().chargeMonth();
    if (state->closing.blocksPeriodRow(firstMonth)) return refused(GenerationResult::MonthClosed, MonthClosing::anyActionRefused());

    // Only editable rows go, those with due months too (the new rows are given theirs
    // again); should one have been collected since it was read (a
    // cashier at another desk), it stays, and the replacement is refused as a whole.
    // The delete and the insert are kept prepared too. A period with no stored rows has
    // nothing to delete: a writer adding rows of the period after the read would have
    // met the same gap between the delete and the insert.
    int deleted = 0;
    if (state->stored > 0) {
        deleted = deleteEditableOfPeriod(db, periodId);
        if (deleted != state->stored)
            return refused(GenerationResult::Processed, QStringLiteral("已经做过收费处理，不能重新生成应收帐！") + kManualHint);
    }
    db.statisticsAfterLargeWrite(deleted + g.rows.size(), {QStringLiteral("WYZJ")});
    // The last insert goes to the server with the commit.
    addReceivablesAndCommit(tx, db, generatedColumns(), rowValues(period, g.rows));

    GenerationResult r = Outcome::done<GenerationResult>();
    r.rowCount = int(g.rows.size());
    r.total = g.total;
    return r;
}

} // namespace receivables
