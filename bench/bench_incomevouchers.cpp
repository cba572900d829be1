// Income vouchers: the draft of one department's month among 60,000 receipts with
// 150,000 receipt lines and a receivable per daily line (about 2,000 receipts gathered:
// collections, issued ahead, refunds and exchanges, a twentieth in fixed-value books),
// against its floor: the same receipts in one plain select, every value read once, their
// lines' sums and their daily receivables' sums. The floor runs alternately with the
// program in one run; the figures and the ratio end the run ("its reads alone" sets the
// draft's reads beside the receipts' select alone).
// Runs on the back end that CORVANTA_TEST_BACKEND names.
#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include "benchfloor.h"
#include "common/db.h"
#include "common/text.h"
#include "support/testdb.h"
#include "vouchers/incomedraft.h"

namespace {

const QDate kFirstMonth(2023, 1, 1);
const QDate kCutOff(2024, 6, 30);
const QString kDept = QStringLiteral("0101");
int g_receipts = 60000;
int g_gathered = 0;

// Receipts of 18 months, the main department's a half of them; everything before the
// cut-off month booked, the cut-off month's of the main department not.
void generate(Db& db)
{
    Transaction tx(db);
    db.execute(
        S("INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('510101', '租金收入'), ('510102', '物业管理费收入'), ('222101', '销项税额')"));
    db.execute(S("INSERT INTO 收款年月性质对应科目设置 (收费项目代号, 收费项目名称, 性质, 对应科目代号) VALUES "
                 "('02', '物业管理费', '收当年', '510102'), ('02', '物业管理费', '收历年', '510102'), "
                 "('02', '物业管理费', '预收当年', '510102'), ('02', '物业管理费', '预收明年', '510102')"));
    db.execute(
        S("INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额, 类别) VALUES ('PT', '收款收据', 0, '收据'), ('DE', '定额发票', 1, '发票')"));
    const int months = 18;
    const int perBook = 100;
    QList<QVariantList> books, sheets, lines, receivables;
    for (int b = 0; b * perBook < g_receipts; ++b)
        books << QVariantList{QStringLiteral("B%1").arg(b, 5, 10, QLatin1Char('0')), b % 20 == 8 ? S("DE") : S("PT")};
    for (int i = 0; i < g_receipts; ++i) {
        const QString book = QStringLiteral("B%1").arg(i / perBook, 5, 10, QLatin1Char('0'));
        const bool fixed = (i / perBook) % 20 == 8;
        const QString number = QStringLiteral("%1").arg(i % perBook + 1, 6, 10, QLatin1Char('0'));
        const bool main = (i / perBook) % 2 == 0;
        const int month = months - 1 - (i / perBook / 2) % months; // the cut-off month first
        const QDate day = kFirstMonth.addMonths(month).addDays(i % 27);
        const bool current = main && day.year() == kCutOff.year() && day.month() == kCutOff.month();
        const QString booked = current ? QString() : QStringLiteral("I%1000001").arg(day.toString(QStringLiteral("yyyyMM")));
        const bool ahead = current && i % 13 == 0;
        const int amount = fixed ? 10 : 1060 + i % 500;
        const QVariant when = dateTimeParam(QDateTime(day, QTime(10, 0)));
        sheets << QVariantList{book,
                               number,
                               main ? kDept : S("0102"),
                               when,
                               ahead ? QVariant() : when,
                               S("现金"),
                               QStringLiteral("付款人%1").arg(i % 700),
                               S("中心路1号"),
                               amount,
                               fixed ? 0 : 60,
                               ahead ? 1 : 0,
                               current && i % 29 == 0 ? when : QVariant(),
                               textOrNull(booked),
                               textOrNull(booked),
                               S("管理员"),
                               S("管理员")};
        // Two lines and a third on every second receipt: 150,000 in all.
        const int count = i % 2 == 0 ? 3 : 2;
        for (int l = 0; l < count; ++l) {
            const bool daily = l == 0;
            lines << QVariantList{book,           number,     daily ? S("物业管理费") : S("租金"), daily ? S("02") : S("01"),
                                  amount / count, 60 / count, daily ? S("510102") : S("510101"),   S("222101"),
                                  daily ? 0 : 1};
        }
        receivables << QVariantList{S("02"), monthKeyOf(day), amount - 60, amount - 60, book, number, when};
    }
    db.insertRows(S("票据入库单"), {S("入库单编号"), S("票据类型编号")}, books);
    db.insertRows(S("票据"),
                  {S("入库单编号"), S("票据编号"), S("开票部门编号"), S("开票日期"), S("收款日期"), S("收款方式"), S("付款人"), S("地址"),
                   S("金额"), S("税额"), S("预开"), S("退票日期"), S("收款凭证编号"), S("税额凭证编号"), S("开票人"), S("收款人")},
                  sheets);
    db.insertRows(
        S("票据开票数据"),
        {S("入库单编号"), S("票据编号"), S("项目"), S("收费项目代号"), S("金额"), S("税额"), S("科目代号"), S("应税科目"), S("非日常")},
        lines);
    // The receipt store gives every line its sheet's ID.
    db.execute(S("UPDATE 票据开票数据 SET 票据ID = (SELECT p.ID FROM 票据 p WHERE p.入库单编号 = 票据开票数据.入库单编号 "
                 "AND p.票据编号 = 票据开票数据.票据编号)"));
    db.insertRows(S("WYZJ"), {S("ZJ_LX"), S("ZJ_CNY"), S("ZJ_JE"), S("收入"), S("票据入库单编号"), S("发票号码"), S("ZJ_SKRQ")},
                  receivables);
    tx.commit();
    db.refreshStatistics({S("票据"), S("票据开票数据"), S("票据入库单"), S("WYZJ")});
}

vouchers::IncomeDraftInput input()
{
    vouchers::IncomeDraftInput in;
    in.dept = kDept;
    in.cutOff = kCutOff;
    in.methodText = S("现金");
    in.methods = {S("现金")};
    return in;
}

// The floor of the draft: the department's receipts with a movement unbooked up to the
// cut-off (found by the partial index of unbooked receipts, as a plain query of that
// condition is), every value read once; then, by the IDs read, their lines (looked up receipt by receipt)
// summed by account, item, tax account and whether the line is daily income; then the
// receivables of the receipts with a daily line (looked up receipt by receipt) summed by
// fee item and charge month.
const char* const kPlainPending =
    "p.开票部门编号 = ? AND p.作废日期 IS NULL AND (p.收款凭证编号 IS NULL OR p.税额凭证编号 IS NULL "
    "OR (p.退票日期 IS NOT NULL AND p.退票凭证编号 IS NULL) OR (p.内换日期 IS NOT NULL AND p.内换凭证编号 IS NULL)) "
    "AND (p.收款日期 < ? OR p.开票日期 < ? OR p.退票日期 < ? OR p.内换日期 < ?)";

QVariantList plainBinds()
{
    const QVariant day = dateParam(kCutOff.addDays(1));
    return {kDept, day, day, day, day};
}

int plainReceipts(QList<qint64>* ids = nullptr)
{
    QSqlQuery q = Db::shared().exec(
        S("SELECT p.ID, p.入库单编号, p.票据编号, p.开票日期, p.收款日期, p.退票日期, p.内换日期, p.付款人, p.地址, p.金额, p.税额, "
          "p.预开, "
          "p.收款方式, p.开票人, p.收款人, p.收款凭证编号, p.税额凭证编号, p.退票凭证编号, p.内换凭证编号, p.被换票入库单编号, "
          "p.被换票票据编号, p.核销日期, p.核销人 FROM 票据 p WHERE %1")
            .arg(QString::fromUtf8(kPlainPending)),
        plainBinds());
    int n = 0;
    while (q.next()) {
        for (int c = 0; c < 23; ++c) benchmark::DoNotOptimize(q.value(c));
        if (ids) *ids << q.value(0).toLongLong();
        ++n;
    }
    return n;
}

int plainDraft()
{
    QList<qint64> ids;
    int n = plainReceipts(&ids);
    Db& db = Db::shared();
    // One statement reads the gathered receipts' lines once, looked up by their
    // receipts' IDs through the lines' index of their sheet: summed by account, item, tax
    // account and daily flag; and the receivables of the receipts with a daily line,
    // looked up receipt by receipt through the receivables' index of book and number
    // (on PostgreSQL a lateral look-up, which the planner would otherwise turn into a
    // hash of every receivable), summed by fee item and charge month.
    const QString eachReceivable =
        db.dialect().isPostgres()
            ? S("CROSS JOIN LATERAL (SELECT * FROM WYZJ z WHERE z.票据入库单编号 = d.b AND z.发票号码 = d.n OFFSET 0) z")
            : S("JOIN WYZJ z ON z.票据入库单编号 = d.b AND z.发票号码 = d.n");
    QSqlQuery sums = db.exec(
        S("WITH c AS (SELECT l.入库单编号 AS b, l.票据编号 AS n, l.科目代号 AS a, l.项目 AS t, l.应税科目 AS v, "
          "COALESCE(l.非日常, 0) AS f, l.金额 AS m, l.税额 AS x FROM 票据开票数据 l WHERE %1) "
          "SELECT 0, a, t, v, f, SUM(m), SUM(x) FROM c GROUP BY a, t, v, f "
          "UNION ALL SELECT 1, z.ZJ_LX, z.ZJ_CNY, NULL, NULL, "
          "SUM(CASE WHEN COALESCE(z.收入, 0) <> 0 THEN z.收入 ELSE COALESCE(z.ZJ_JE, 0) END), NULL "
          "FROM (SELECT DISTINCT b, n FROM c WHERE f = 0) d %2 GROUP BY z.ZJ_LX, z.ZJ_CNY")
            .arg(db.dialect().inLongIdList(S("l.票据ID")), eachReceivable),
        {db.dialect().idListParam(ids)});
    while (sums.next()) {
        for (int c = 0; c < 7; ++c) benchmark::DoNotOptimize(sums.value(c));
        ++n;
    }
    return n;
}

int draft()
{
    const vouchers::IncomeDraft d = vouchers::draftIncome(Db::shared(), input());
    return int(d.attachments.size());
}

void BM_PlainReceipts(benchmark::State& st)
{
    for (auto _ : st) benchmark::DoNotOptimize(plainReceipts());
}
BENCHMARK(BM_PlainReceipts)->Unit(benchmark::kMillisecond);

void BM_IncomeDraft(benchmark::State& st)
{
    for (auto _ : st) benchmark::DoNotOptimize(draft());
}
BENCHMARK(BM_IncomeDraft)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchfloor::takeQuickFlag(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Two sizes in one run: the time per gathered receipt should stay flat.
    for (const int receipts : {benchfloor::sized(60000, 1500), benchfloor::sized(120000, 3000)}) {
        g_receipts = receipts;
        TestDb db;
        generate(Db::shared());
        const int plain = plainReceipts();
        const vouchers::IncomeSources s = vouchers::readIncomeSources(Db::shared(), input());
        g_gathered = int(s.receipts.size());
        // The draft reads its receipts' lines and receivables as sums, not row by row.
        std::printf("receipts %d, gathered by the draft %d, by the plain select %d, line sums read %lld, income sums read %lld\n",
                    g_receipts, g_gathered, plain, qlonglong(s.accountSums.size()), qlonglong(s.incomeSums.size()));
        if (!benchfloor::quick() && receipts == 60000) benchmark::RunSpecifiedBenchmarks();
        benchfloor::compare(
            qPrintable(QStringLiteral("income draft of one department's month (%1 receipts)").arg(g_receipts)), [] { draft(); },
            [] { plainDraft(); }, 15, 2);
        benchfloor::compare(
            "its reads alone", [] { vouchers::readIncomeSources(Db::shared(), input()); }, [] { plainReceipts(); }, 15, 0);
    }
    benchmark::Shutdown();
    return 0;
}
