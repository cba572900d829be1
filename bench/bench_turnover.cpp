// Turnover rent of an office with 2,000 contracts (and at half that, in the same run),
// each with a fee period under a three-band standard and twelve months of turnover
// records: the turnover lists of every contract's period (the year before the month and
// the month, as the screen loads one period, read for all of them at once) against one
// plain select of the same records with their contract and standard (goal within 1.5x),
// and the commission receivables of the month's records (one run: each record's
// receivable and mark under a save point of their own) against the same receivables
// written by one Db::insertRows and the records marked as the program marks them
// (generated, the receivable's ID, the day, the authoriser) by one plain update, in one
// transaction (goal within 2x). Program and floor run alternately in one run; the back
// end is the run's (CORVANTA_TEST_BACKEND). --quick: 30 and 60 contracts, two rounds.
#include <QCoreApplication>
#include <QSqlQuery>
#include <cstdio>

#include "benchfloor.h"
#include "commission/turnover.h"
#include "common/db.h"
#include "common/text.h"
#include "support/testdb.h"

namespace {

const QString kMonth = QStringLiteral("202512");

struct Office {
    QStringList contracts;
    QList<qint64> periods;
    QList<qint64> monthRecords; // the records of kMonth, by contract
};

Office makeOffice(Db& db, int contracts)
{
    Office o;
    Transaction tx(db);
    db.execute(S("INSERT INTO 设置管理处 (GYD_DH, GYD_Name) VALUES ('32', '一期')"));
    db.execute(S("INSERT INTO 提成模式设置 (编号, 名称, 取高收费, 提成上限金额, 流水号) VALUES ('TC01', '阶梯', 0, 0, 1)"));
    db.execute(S("INSERT INTO 提成应收账处理人员 (部门编号, 岗位编号, 工号, 姓名, 开始日期) VALUES ('0101', 'P01', 'admin', '管理员', ?)"),
               {QDate(2025, 1, 1)});
    QList<QVariantList> heads, periods;
    for (int i = 0; i < contracts; ++i) {
        const QString no = QStringLiteral("HT-%1").arg(i, 5, 10, QLatin1Char('0'));
        o.contracts << no;
        heads << QVariantList{no, S("32"), S("履行中"), S("合同") + no, QStringLiteral("KH-%1").arg(i), S("商户") + no};
        periods << QVariantList{no, S("01"), S("租金"), QDate(2025, 1, 1), QDate(2027, 12, 31), 0};
    }
    db.insertRows(S("合同信息"), {S("合同编号"), S("区域代号"), S("合同状态"), S("合同名称"), S("客户编号"), S("对方单位")}, heads);
    db.insertRows(S("合同收费标准设置"),
                  {S("合同编号"), S("收费项目代号"), S("收费项目名称"), S("起始日期"), S("终止日期"), S("按年营业额提成")}, periods);
    QSqlQuery q = db.exec(S("SELECT ID FROM 合同收费标准设置 WHERE 收费项目代号 = '01' ORDER BY 合同编号"));
    while (q.next()) o.periods << q.value(0).toLongLong();
    QList<QVariantList> bands, records;
    for (int i = 0; i < contracts; ++i) {
        const struct {
            int lower, upper;
            QVariant rate, fee;
        } three[] = {{0, 100000, QVariant(), 1000}, {100000, 300000, 5, QVariant()}, {300000, 9999999, 8, QVariant()}};
        for (const auto& b : three)
            bands << QVariantList{o.contracts[i], S("01"), o.periods[i], S("TC01"), b.rate.isNull() ? S("固定额") : S("按比例"),
                                  b.lower,        b.upper, b.rate,       b.fee,     0};
        for (int m = 1; m <= 12; ++m) {
            const int turnover = 150000 + 1000 * ((i + m) % 50);
            records << QVariantList{S("32"),
                                    QStringLiteral("KH-%1").arg(i),
                                    o.contracts[i],
                                    S("01"),
                                    o.periods[i],
                                    QStringLiteral("2025%1").arg(m, 2, 10, QLatin1Char('0')),
                                    turnover,
                                    QDate(2025, m, 28),
                                    turnover / 20,
                                    S("TC01"),
                                    5,
                                    300000,
                                    100000,
                                    0,
                                    0};
        }
    }
    db.insertRows(S("合同收费提成标准设置"),
                  {S("合同编号"), S("收费项目代号"), S("收费时段ID"), S("提成模式代号"), S("提成额方式"), S("营业额下限"), S("营业额上限"),
                   S("提成比例"), S("提成固定额"), S("进阶算法")},
                  bands);
    db.insertRows(S("商户营业额采集信息"),
                  {S("管理处"), S("商户编号"), S("合同编号"), S("收费项目代号"), S("收费时段ID"), S("数据年月"), S("营业额"), S("采集日期"),
                   S("应收金额"), S("提成模式编号"), S("提成比例"), S("营业额上限"), S("营业额下限"), S("提成上限"), S("单据生成")},
                  records);
    tx.commit();
    db.refreshStatistics({S("合同信息"), S("合同收费标准设置"), S("合同收费提成标准设置"), S("商户营业额采集信息")});
    QSqlQuery r = db.exec(S("SELECT ID FROM 商户营业额采集信息 WHERE 数据年月 = ? ORDER BY 合同编号"), {kMonth});
    while (r.next()) o.monthRecords << r.value(0).toLongLong();
    return o;
}

// The screen's load of a period (the year before the month, then the month), for
// every contract's period at once.
int programLists(Db& db, const Office& o)
{
    const commission::turnover::ListRequest r{QStringLiteral("01"), o.periods, kMonth, QDate(2025, 12, 31)};
    return int(commission::turnover::turnoverRows(db, r, QStringLiteral("202501"), QStringLiteral("202511"), true).size());
}

int plainLists(Db& db)
{
    QSqlQuery q = db.exec(
        S("SELECT c.客户编号, c.对方单位, c.合同编号, c.合同名称, t.数据年月, t.营业额, t.采集日期, t.应收金额, t.备注, t.单据生成, "
          "t.提成上限, t.取高对应项目代号, t.提成比例, t.提成固定额, t.营业额上限, t.营业额下限, t.提成模式编号, t.单据ID, t.ID, "
          "(SELECT MIN(s.进阶算法) FROM 合同收费提成标准设置 s WHERE s.收费时段ID = t.收费时段ID) FROM 商户营业额采集信息 t "
          "JOIN 合同信息 c ON c.合同编号 = t.合同编号 WHERE t.管理处 = '32' AND t.收费项目代号 = '01' "
          "AND t.数据年月 >= '202501' AND t.数据年月 <= ? ORDER BY t.合同编号, t.数据年月"),
        {kMonth});
    int n = 0;
    while (q.next()) {
        for (int c = 0; c < 20; ++c) (void)q.value(c).toString();
        ++n;
    }
    return n;
}

int programGeneration(Db& db, const Office& o)
{
    QList<commission::turnover::GenerationRequest> requests;
    requests.reserve(o.contracts.size());
    for (int i = 0; i < o.contracts.size(); ++i) {
        commission::turnover::GenerationRequest r;
        r.recordId = o.monthRecords.value(i);
        r.contractNo = o.contracts[i];
        r.tenantCode = QStringLiteral("KH-%1").arg(i);
        r.feeItem = QStringLiteral("01");
        r.periodId = o.periods[i];
        r.selectedMonth = kMonth;
        r.modeEntry = S("TC01 阶梯");
        r.authoriser = QStringLiteral("admin");
        r.row = {kMonth, QStringLiteral("200000.00"), QStringLiteral("10000.00"), {}, QStringLiteral("5"), {}, false};
        requests << r;
    }
    const commission::turnover::GenerationRun run = commission::turnover::generateRows(db, requests);
    if (run.failure) std::printf("  generation stopped at row %d: %s\n", int(run.rows.size()), qPrintable(run.failure->text()));
    return int(run.rows.size());
}

int plainGeneration(Db& db, const Office& o)
{
    QList<QVariantList> rows;
    rows.reserve(o.contracts.size());
    for (int i = 0; i < o.contracts.size(); ++i)
        rows << QVariantList{o.contracts[i],
                             QStringLiteral("KH-%1").arg(i),
                             S("01"),
                             kMonth,
                             10000,
                             S("壹万圆整"),
                             10000,
                             S("提成比例：5，月营业额：200000.00"),
                             S("提成应收账。时段提成模式：TC01 阶梯"),
                             o.periods[i]};
    Transaction tx(db);
    db.insertRows(S("WYZJ"),
                  {S("合同编号"), S("客户编号"), S("ZJ_LX"), S("ZJ_CNY"), S("ZJ_JE"), S("ZJ_DX"), S("单价"), S("费用说明"), S("备注"),
                   S("收费时段ID")},
                  rows);
    // The records marked as the program marks them: generated, the receivable's ID, the
    // day and the authoriser.
    db.execute(
        S("UPDATE 商户营业额采集信息 SET 单据生成 = 1, 单据ID = (SELECT w.ZJ_ID FROM WYZJ w WHERE w.合同编号 = 商户营业额采集信息.合同编号 "
          "AND w.ZJ_CNY = ? AND w.ZJ_LX = '01'), 单据生成日期 = ?, 授权账号 = ?, updatedate = ? "
          "WHERE 数据年月 = ? AND 管理处 = '32' AND 收费项目代号 = '01' AND COALESCE(单据生成, 0) <> 1"),
        {kMonth, dateParam(QDate::currentDate()), S("admin"), QDateTime::currentDateTime(), kMonth});
    tx.commit();
    return int(rows.size());
}

void resetGeneration(Db& db)
{
    Transaction tx(db);
    db.execute(S("DELETE FROM WYZJ WHERE ZJ_CNY = ?"), {kMonth});
    db.execute(S("UPDATE 商户营业额采集信息 SET 单据生成 = 0, 单据ID = NULL, 单据生成日期 = NULL, 授权账号 = NULL WHERE 数据年月 = ?"),
               {kMonth});
    tx.commit();
    // SQLite checkpoints its write-ahead log on its own once the log passes a size, in
    // whichever commit crosses it: left as the reset leaves it, one side or the other
    // would pay that checkpoint by luck of the order and of the size (at one size in the
    // reset, at another in both timed sides). Emptied here, each side starts on an empty
    // log.
    if (!db.dialect().isPostgres()) db.exec(S("PRAGMA wal_checkpoint(TRUNCATE)")).finish();
}

} // namespace

int main(int argc, char** argv)
{
    benchfloor::takeQuickFlag(argc, argv);
    QCoreApplication app(argc, argv);
    // Two sizes in one run: the time per record should stay flat. Both write at least the
    // receivables (Db::kLargeWriteRows) after which a run gathers the statistics of what it
    // wrote, so that both time that step: at 750 and 1,500 only the larger did.
    for (const int contracts : {benchfloor::sized(1000, 30), benchfloor::sized(2000, 60)}) {
        TestDb scratch(false);
        Db& db = Db::shared();
        const Office o = makeOffice(db, contracts);
        std::printf("%s: %d contracts, %d turnover records\n", db.dialect().isPostgres() ? "PostgreSQL" : "SQLite", contracts,
                    contracts * 12);

        int listed = 0, floorListed = 0;
        benchfloor::compare(
            "turnover lists", [&] { listed = programLists(db, o); }, [&] { floorListed = plainLists(db); }, 9, 1.5);
        std::printf("  rows: program %d, floor %d\n", listed, floorListed);

        int generated = 0, floorGenerated = 0;
        benchfloor::compare(
            "commission receivables", [&] { generated = programGeneration(db, o); }, [&] { floorGenerated = plainGeneration(db, o); }, 5, 2,
            [&] { resetGeneration(db); });
        std::printf("  rows: program %d, floor %d\n", generated, floorGenerated);
    }
    return 0;
}
