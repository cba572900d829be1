// Vouchers: the transfer draft of one department's month over an office of 72,000
// receivables (2,000 households x 36 months, a tenth paid before their month),
// against one plain select of the same prepaid rows; and the voucher list of 5,000
// vouchers under "默认" against one plain select of the same vouchers, every value read
// once. The floors run
// alternately with the program in one run; the figures and ratios end the run.
// Runs on the back end that CORVANTA_TEST_BACKEND names; "--quick" for a smoke run.
// Each run times half the size and then the whole, each on a database of its own.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "benchfloor.h"
#include "common/db.h"
#include "support/testdb.h"
#include "vouchers/transfer.h"
#include "vouchers/voucherrecords.h"

namespace {

int g_households = 2000; // smaller in a smoke run (main)
constexpr int kMonths = 36;
int g_vouchers = 5000;
int g_rounds = 21;
const QDate kFirstMonth(2023, 1, 1);
const QDate kTransfer(2024, 7, 10); // month 19 of 36
const QDate kToday(2024, 7, 20);
const QString kDept = QStringLiteral("0101");

void generate(Db& db)
{
    Transaction tx(db);
    db.execute(
        QStringLiteral("INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('510102', '物业管理费收入'), ('220301', '预收物业管理费')"));
    db.execute(QStringLiteral("INSERT INTO SetupSFXM (DH, XM, 对应科目) VALUES ('02', '物业管理费', '510102')"));
    db.execute(QStringLiteral("INSERT INTO 收款年月性质对应科目设置 (收费项目代号, 收费项目名称, 性质, 对应科目代号) VALUES "
                              "('02', '物业管理费', '预收当年', '220301'), ('02', '物业管理费', '收当年', '510102')"));
    db.execute(
        QStringLiteral("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 对应部门代号) VALUES ('32', '一期', '0101'), ('33', '二期', '0102')"));
    const qint64 building = db.insert(QStringLiteral("INSERT INTO 楼表 (管理处, 楼编号) VALUES ('32', 'A')"), {}, QStringLiteral("L_ID"));
    QList<QVariantList> units;
    for (int h = 0; h < g_households; ++h) units << QVariantList{building, QStringLiteral("U%1").arg(h)};
    db.insertRows(QStringLiteral("室表"), {QStringLiteral("L_ID"), QStringLiteral("室")}, units);
    db.exec(QStringLiteral("INSERT INTO 业主表 (S_ID, 姓名, 说明) SELECT S_ID, 室, '新进户' FROM 室表"));
    QList<QVariantList> rows;
    QSqlQuery zh = db.exec(QStringLiteral("SELECT ZH_ID FROM 业主表 ORDER BY ZH_ID"));
    int i = 0;
    while (zh.next()) {
        const qint64 id = zh.value(0).toLongLong();
        for (int m = 0; m < kMonths; ++m, ++i) {
            const QDate month = kFirstMonth.addMonths(m);
            // A tenth paid the month before; most of the rest in their month up to today.
            const bool ahead = i % 10 == 0;
            const QVariant paid = ahead                          ? dateTimeParam(QDateTime(month.addMonths(-1).addDays(9), QTime(10, 0)))
                                  : month < kToday && i % 3 != 0 ? dateTimeParam(QDateTime(month.addDays(4), QTime(10, 0)))
                                                                 : QVariant();
            rows << QVariantList{id, QStringLiteral("02"), monthKeyOf(month), monthKeyOf(month), QStringLiteral("860"), paid};
        }
    }
    db.insertRows(QStringLiteral("WYZJ"),
                  {QStringLiteral("ZH_ID"), QStringLiteral("ZJ_LX"), QStringLiteral("ZJ_CNY"), QStringLiteral("ZJ_NY"),
                   QStringLiteral("ZJ_JE"), QStringLiteral("ZJ_SKRQ")},
                  rows);
    QList<QVariantList> vouchers;
    for (int v = 1; v <= g_vouchers; ++v) {
        const QDate d = kToday.addDays(-(v % 19));
        vouchers << QVariantList{QStringLiteral("I%1%2").arg(d.toString(QStringLiteral("yyyyMM"))).arg(v, 6, 10, QLatin1Char('0')),
                                 v,
                                 v % 7 == 0 ? QStringLiteral("0102") : kDept,
                                 dateParam(d),
                                 QStringLiteral("现金"),
                                 QStringLiteral("收物业管理费"),
                                 QStringLiteral("%1.50").arg(v),
                                 QStringLiteral("会计"),
                                 v % 5 == 0 ? dateParam(d) : QVariant()};
    }
    db.insertRows(QStringLiteral("收入凭证"),
                  {QStringLiteral("凭证编号"), QStringLiteral("流水号"), QStringLiteral("收款部门编号"), QStringLiteral("凭证日期"),
                   QStringLiteral("收款方式"), QStringLiteral("摘要"), QStringLiteral("金额"), QStringLiteral("制单人"),
                   QStringLiteral("交审日期")},
                  vouchers);
    tx.commit();
    db.refreshStatistics({QStringLiteral("WYZJ"), QStringLiteral("业主表"), QStringLiteral("室表"), QStringLiteral("收入凭证")});
}

int plainPrepaid()
{
    Db& db = Db::shared();
    QSqlQuery q =
        db.exec(QStringLiteral("SELECT ZJ_ID, ZJ_SKRQ, ZJ_JE, ZJ_LX FROM WYZJ WHERE ZJ_CNY = ? AND ZJ_SKRQ < ? AND 凭证号码 IS NULL"),
                {monthKeyOf(kTransfer), dateParam(QDate(kTransfer.year(), kTransfer.month(), 1))});
    int n = 0;
    while (q.next()) {
        benchmark::DoNotOptimize(q.value(2).toString());
        ++n;
    }
    return n;
}

int draft()
{
    return int(vouchers::draftTransfer(Db::shared(), kDept, kTransfer).receivables.size());
}

int plainList()
{
    QSqlQuery q =
        Db::shared().exec(QStringLiteral("SELECT ID, 凭证编号, 凭证日期, 摘要, 收款方式, 借方金额, 金额, 交审日期, 打印, 审批日期, "
                                         "审批同意, 作废日期, 制单人, 转帐 FROM 收入凭证 WHERE 收款部门编号 = ?"),
                          {kDept});
    // Every value read once, as the list reads them.
    int n = 0;
    while (q.next()) {
        for (int c = 0; c < 14; ++c) benchmark::DoNotOptimize(q.value(c));
        ++n;
    }
    return n;
}

int list()
{
    return int(vouchers::listVouchers(Db::shared(), kDept, vouchers::ListFilter::Default, {}, {}, kToday).size());
}

void BM_PlainPrepaid(benchmark::State& st)
{
    for (auto _ : st) benchmark::DoNotOptimize(plainPrepaid());
}
BENCHMARK(BM_PlainPrepaid)->Unit(benchmark::kMillisecond);

void BM_TransferDraft(benchmark::State& st)
{
    for (auto _ : st) benchmark::DoNotOptimize(draft());
}
BENCHMARK(BM_TransferDraft)->Unit(benchmark::kMillisecond);

void BM_PlainList(benchmark::State& st)
{
    for (auto _ : st) benchmark::DoNotOptimize(plainList());
}
BENCHMARK(BM_PlainList)->Unit(benchmark::kMillisecond);

void BM_VoucherList(benchmark::State& st)
{
    for (auto _ : st) benchmark::DoNotOptimize(list());
}
BENCHMARK(BM_VoucherList)->Unit(benchmark::kMillisecond);

// Program and floor alternately (benchfloor::compare), then the rows both read.
void compare(const char* what, const std::function<int()>& floor, const std::function<int()>& program)
{
    int n = 0, m = 0;
    benchfloor::compare(what, [&] { n = program(); }, [&] { m = floor(); }, g_rounds, 1.5);
    std::printf("  rows: program %d, plain select %d\n", n, m);
}

} // namespace

int main(int argc, char** argv)
{
    if (benchfloor::takeQuickFlag(argc, argv)) {
        g_households = 100;
        g_vouchers = 200;
        g_rounds = 3;
    }
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const int households = g_households, vouchers = g_vouchers;
    // Half the households and vouchers and then all of them, each on a database of its own.
    for (const int part : {2, 1}) {
        g_households = households / part;
        g_vouchers = vouchers / part;
        TestDb db;
        generate(Db::shared());
        if (part == 1) benchmark::RunSpecifiedBenchmarks();
        std::printf("\n");
        const QByteArray draftLabel =
            QStringLiteral("transfer draft of one month among %L1 receivables").arg(g_households * kMonths).toUtf8();
        const QByteArray listLabel = QStringLiteral("voucher list under 默认 (%L1 vouchers)").arg(g_vouchers).toUtf8();
        compare(draftLabel.constData(), plainPrepaid, draft);
        compare(listLabel.constData(), plainList, list);
    }
    benchmark::Shutdown();
    return 0;
}
