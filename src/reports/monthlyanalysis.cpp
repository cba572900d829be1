#include "reports/monthlyanalysis.h"

#include <QElapsedTimer>

#include <QSqlQuery>

#include "common/db.h"
#include "common/namedquery.h"
#include "common/decimal.h"
#include "common/messages.h"
#include "reports/monthlyreport.h"

namespace reports::analysis {

namespace {

QString analysisAmount(const Decimal& v)
{
    return report::formatNumber(v, QStringLiteral("0.000"));
}

// The measures in statement order: the charge rows taken (on the charge year and the
// charge month, compared as text with the bounds named: P last year, B January, M the
// report month) and what of them counts.
enum class AnalysisCounts { Owed, All, CollectedInMonth, CollectedBefore, CollectedByMonth };
enum class ChargeRows { BeforeLastYear, LastYear, ThisYearBefore, Month, Later };
struct AnalysisMeasure {
    ChargeRows rows;
    AnalysisCounts counts;
};
const AnalysisMeasure kAnalysisMeasures[] = {
    {ChargeRows::BeforeLastYear, AnalysisCounts::Owed},           // 历年欠
    {ChargeRows::LastYear, AnalysisCounts::Owed},                 // 上年欠
    {ChargeRows::ThisYearBefore, AnalysisCounts::Owed},           // 当年欠
    {ChargeRows::Month, AnalysisCounts::All},                     // 当月应收
    {ChargeRows::BeforeLastYear, AnalysisCounts::CollectedInMonth}, // 收历年欠
    {ChargeRows::LastYear, AnalysisCounts::CollectedInMonth},     // 收上年欠
    {ChargeRows::ThisYearBefore, AnalysisCounts::CollectedInMonth}, // 收当年欠
    {ChargeRows::Month, AnalysisCounts::CollectedInMonth},        // 收当月
    {ChargeRows::Later, AnalysisCounts::CollectedInMonth},        // 预收
    {ChargeRows::Month, AnalysisCounts::CollectedBefore},         // 预收转入
    {ChargeRows::Later, AnalysisCounts::CollectedByMonth},        // 预收余额
};
constexpr int kAnalysisMeasureCount = int(sizeof(kAnalysisMeasures) / sizeof(kAnalysisMeasures[0]));

} // namespace

MessageRequest refusal(const MonthConditions& c)
{
    if (c.office.isEmpty()) return {QStringLiteral("请选择管理项目"), Messages::programName(), MsgIcon::None};
    const int m = monthly::monthNumber(c.month);
    if (m / 100 <= 0 || m % 100 < 1 || m % 100 > 12) return {QStringLiteral("统计年月非法"), Messages::programName(), MsgIcon::None};
    if (c.items.isEmpty()) return {QStringLiteral("请选择收费项目!"), QStringLiteral("提示"), MsgIcon::Information};
    return {};
}

QList<ReportColumn> columns()
{
    QList<ReportColumn> cols{{QStringLiteral("序"), 500, Grid::AlignLeft}, {QStringLiteral("合同编号/客户名称"), 2600, Grid::AlignLeft}};
    for (const char* h : {"历年欠", "上年欠", "当年欠", "当月应收", "应收合计", "收历年欠", "收上年欠", "收当年欠", "收当月", "预收", "实收合计",
                          "预收转入", "预收余额", "欠收合计"})
        cols << ReportColumn{QString::fromUtf8(h), 1100, Grid::AlignRight};
    return cols;
}

bool isDueColumn(int col)
{
    return col >= 2 && col <= 6;
}
bool isCollectedColumn(int col)
{
    return col >= 7 && col <= 12;
}
bool isOwedColumn(int col)
{
    return col == 15;
}

// Each measure's sum, and for the three arrears the part collected before M, over the
// receivables of the office's contracts: each contract's are looked up through the
// contract index and summed contract by contract as they come, rather than every
// receivable of the mall read and its contract's office tested. The bounds (P last
// year, B January, M the month) are bound by name in each test. On SQLite each row's
// amount is taken in whole ten-thousandths, so that the sums add integers exactly; the
// server adds NUMERIC. 合同编号 is unique: one group a contract of the office, NULL
// sums for one without receivables of the items.
NamedQuery contractRowsQuery()
{
    const auto textFor = [](const Dialect& d) {
        QStringList sums;
        const QString chargeYear = QStringLiteral("SUBSTR(z.ZJ_CNY, 1, 4)");
        const QString collectedMonth = d.monthKey(QStringLiteral("z.ZJ_SKRQ"));
        const QString amount = d.exactAmount(QStringLiteral("z.ZJ_JE"));
        const auto condition = [&](const AnalysisMeasure& m, const char* collected) {
            QString cond;
            switch (m.rows) {
            case ChargeRows::BeforeLastYear: cond = chargeYear + QStringLiteral(" < :lastYear"); break;
            case ChargeRows::LastYear: cond = chargeYear + QStringLiteral(" = :lastYear"); break;
            case ChargeRows::ThisYearBefore: cond = QStringLiteral("z.ZJ_CNY >= :january AND z.ZJ_CNY < :month"); break;
            case ChargeRows::Month: cond = QStringLiteral("z.ZJ_CNY = :month"); break;
            case ChargeRows::Later: cond = QStringLiteral("z.ZJ_CNY > :month"); break;
            }
            // A row without a collection date has no collection month and meets no such test.
            if (collected) cond += QStringLiteral(" AND %1 %2 :month").arg(collectedMonth, QString::fromLatin1(collected));
            const QString taken = QStringLiteral("CASE WHEN %1 THEN %2 END").arg(cond, amount);
            sums << d.exactTotal(QStringLiteral("SUM(%1)").arg(taken));
        };
        for (const AnalysisMeasure& m : kAnalysisMeasures) {
            switch (m.counts) {
            case AnalysisCounts::Owed:
                condition(m, nullptr);
                condition(m, "<");
                break;
            case AnalysisCounts::All: condition(m, nullptr); break;
            case AnalysisCounts::CollectedInMonth: condition(m, "="); break;
            case AnalysisCounts::CollectedBefore: condition(m, "<"); break;
            case AnalysisCounts::CollectedByMonth: condition(m, "<="); break;
            }
        }
        return QStringLiteral("SELECT h.合同编号, h.对方单位, h.合同中止日期, h.合同编号, %1 FROM 合同信息 h "
                              "LEFT JOIN WYZJ z ON z.合同编号 = h.合同编号 AND %2 WHERE h.区域代号 = :office "
                              "GROUP BY h.合同编号, h.对方单位, h.合同中止日期 ORDER BY h.合同编号")
            .arg(sums.join(QStringLiteral(", ")), named(d.inTextList(QStringLiteral("z.ZJ_LX")), QStringLiteral("items")));
    };
    return NamedQuery{QStringLiteral("月分析报表"), textFor(Dialect(DbBackend::SQLite)), textFor(Dialect(DbBackend::PostgreSQL))};
}

QVariantMap contractRowsValues(const Dialect& d, const MonthConditions& c)
{
    const QString year = c.month.left(4);
    return {{QStringLiteral("lastYear"), QString::number(year.toInt() - 1)},
            {QStringLiteral("january"), year + QStringLiteral("01")},
            {QStringLiteral("month"), c.month},
            {QStringLiteral("items"), d.textListParam(c.items)},
            {QStringLiteral("office"), c.office}};
}

Decimal contractRowsSum(const Dialect& d, const QVariant& v)
{
    return d.exactValue(v);
}

report::Rows contractRows(Db& db, const MonthConditions& c, report::RunControl& run)
{
    QElapsedTimer clock;
    clock.start();
    run.step(QStringLiteral("正在统计，请稍等......记录数0"));
    const Dialect& d = db.dialect();
    static const NamedQuery query = contractRowsQuery();
    const BoundStatement statement = query.boundFor(db, contractRowsValues(d, c));
    // A sum as it comes back: NUMERIC text from the server, whole ten-thousandths on SQLite.
    const auto sumValue = [&](const QVariant& v) { return contractRowsSum(d, v); };
    QSqlQuery q = db.exec(statement.sql, statement.binds);
    run.step(QStringLiteral("打开数据库耗时%1秒").arg(double(clock.elapsed()) / 1000.0));

    report::Rows rows;
    QList<Decimal> totals(16);
    int number = 0;
    while (q.next()) {
        // The eleven measures: present (some row taken) or not.
        QList<std::optional<Decimal>> v;
        int col = 4; // after 合同编号, 对方单位, 合同中止日期 and the number again
        for (int i = 0; i < kAnalysisMeasureCount; ++i) {
            const QVariant total = q.value(col++);
            std::optional<Decimal> value;
            if (!total.isNull()) value = sumValue(total);
            if (kAnalysisMeasures[i].counts == AnalysisCounts::Owed) {
                const QVariant collected = q.value(col++);
                if (value && !collected.isNull()) *value -= sumValue(collected);
            }
            v << value;
        }
        const auto nonZero = [&](int i) { return v[i] && !v[i]->isZero(); };
        // 历年欠, 上年欠, 当年欠, 当月应收, 预收余额, 收历年欠, 收上年欠, 收当年欠, 收当月.
        if (!(nonZero(0) || nonZero(1) || nonZero(2) || nonZero(3) || nonZero(10) || nonZero(4) || nonZero(5) || nonZero(6) || nonZero(7))) continue;
        QStringList cells(16);
        cells[0] = QString::number(++number);
        QString name = q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString();
        if (!q.value(2).isNull() && !q.value(2).toString().trimmed().isEmpty()) name += QStringLiteral(" *已中止*");
        cells[1] = name;
        const int measureColumn[kAnalysisMeasureCount] = {2, 3, 4, 5, 7, 8, 9, 10, 11, 13, 14};
        for (int i = 0; i < kAnalysisMeasureCount; ++i) cells[measureColumn[i]] = v[i] ? analysisAmount(*v[i]) : QString();
        const auto n = [&](int k) { return report::shownNumber(cells[k]); };
        cells[6] = analysisAmount(n(2) + n(3) + n(4) + n(5));
        cells[12] = analysisAmount(n(7) + n(8) + n(9) + n(10) + n(11));
        cells[15] = analysisAmount(n(6) - (n(7) + n(8) + n(9) + n(10) + n(13)));
        for (int k = 2; k < 16; ++k) totals[k] += n(k);
        QVariantList row;
        for (const QString& t : cells) row << t;
        rows << row;
        run.step(QStringLiteral("正在统计，请稍等...... 记录数%1").arg(number));
    }
    QVariantList last{QString(), QStringLiteral("总计")};
    for (int k = 2; k < 16; ++k) last << (totals[k].isZero() ? QString() : analysisAmount(totals[k]));
    rows << last;
    return rows;
}

QString conditionLine(const QString& officeName, const QStringList& items, const QString& month)
{
    QStringList quoted;
    for (const QString& i : items) quoted << QLatin1Char('\'') + i + QLatin1Char('\'');
    return QStringLiteral("区域：") + officeName + QStringLiteral(" 收费项目：") + quoted.join(QLatin1Char(',')) + QStringLiteral("  年月：") + month;
}

} // namespace reports::analysis
