// Commission standards of a building with 1,500 contracts in force, three bands each
// (two percentages, one fixed amount) on one fee item: the batch adjustment of every
// contract against one plain update of the listed contracts' rows in one transaction
// (goal within 2x), and the building's contract list against one plain select of the
// same contracts (goal within 1.5x). Program and floor run alternately in one run; the back
// end is the run's (CORVANTA_TEST_BACKEND). --quick: 60 contracts, two rounds.
// Each run times half the size and then the whole, each on a database of its own.
#include <QCoreApplication>
#include <QSqlQuery>
#include <cstdio>

#include "benchfloor.h"
#include "commission/adjustment.h"
#include "common/db.h"
#include "common/text.h"
#include "support/testdb.h"

namespace {

qint64 makeBuilding(Db& db, int contracts)
{
    Transaction tx(db);
    db.execute(S("INSERT INTO 设置管理处 (GYD_DH, GYD_Name) VALUES ('32', '一期')"));
    db.execute(S("INSERT INTO 提成模式设置 (编号, 名称, 取高收费, 提成上限金额, 流水号) VALUES ('TC01', '阶梯', 0, 0, 1)"));
    const qint64 building = db.insert(S("INSERT INTO 楼表 (管理处, 楼编号, 地址1) VALUES ('32', 'A', 'A座')"), {}, S("L_ID"));
    QList<QVariantList> units, heads, bands;
    for (int i = 0; i < contracts; ++i) {
        const QString no = QStringLiteral("HT-%1").arg(i, 5, 10, QLatin1Char('0'));
        units << QVariantList{building, no};
        heads << QVariantList{no, S("32"), S("履行中"), S("合同") + no, QStringLiteral("KH-%1").arg(i), S("商户") + no, S("A座") + no};
        const struct {
            const char* method;
            int lower, upper;
            QVariant rate, fee;
        } three[] = {
            {"按比例", 0, 100000, 5, QVariant()}, {"按比例", 100000, 300000, 7, QVariant()}, {"固定额", 300000, 9999999, QVariant(), 1000}};
        for (const auto& b : three) bands << QVariantList{no, S("01"), S("TC01"), S("2025"), S(b.method), b.lower, b.upper, b.rate, b.fee};
    }
    db.insertRows(S("室表"), {S("L_ID"), S("室")}, units);
    db.insertRows(S("合同信息"), {S("合同编号"), S("区域代号"), S("合同状态"), S("合同名称"), S("客户编号"), S("对方单位"), S("座落")},
                  heads);
    db.exec(S("INSERT INTO 合同单元信息 (合同ID, 单元ID) SELECT c.ID, s.S_ID FROM 合同信息 c JOIN 室表 s ON s.室 = c.合同编号"));
    db.insertRows(S("合同收费提成标准设置"),
                  {S("合同编号"), S("收费项目代号"), S("提成模式代号"), S("标准年度"), S("提成额方式"), S("营业额下限"), S("营业额上限"),
                   S("提成比例"), S("提成固定额")},
                  bands);
    tx.commit();
    db.refreshStatistics({S("室表"), S("合同信息"), S("合同单元信息"), S("合同收费提成标准设置")});
    return building;
}

int plainList(Db& db, qint64 building)
{
    QSqlQuery q =
        db.exec(S("SELECT DISTINCT c.合同编号, c.合同名称, c.客户编号, c.对方单位, c.座落 FROM 室表 s "
                  "JOIN 合同单元信息 u ON u.单元ID = s.S_ID JOIN 合同信息 c ON c.ID = u.合同ID "
                  "WHERE c.区域代号 = '32' AND s.L_ID = ? AND c.合同状态 = '履行中' AND c.合同中止日期 IS NULL ORDER BY c.合同编号"),
                {building});
    int n = 0;
    while (q.next()) {
        for (int c = 0; c < 5; ++c) (void)q.value(c).toString();
        ++n;
    }
    return n;
}

// The floor of the batch adjustment: the listed contracts' standard rows of the fee
// item (the list bound as one value), each rate raised by one or each fixed amount by
// ten and the year set, in one update of one transaction.
int plainUpdate(Db& db, const QStringList& numbers)
{
    Transaction tx(db);
    const int n = db.execute(S("UPDATE 合同收费提成标准设置 SET 提成比例 = CASE WHEN 提成比例 IS NULL THEN NULL ELSE 提成比例 + 1 END, "
                               "提成固定额 = CASE WHEN 提成比例 IS NULL THEN 提成固定额 + 10 ELSE 提成固定额 END, 标准年度 = '2026' "
                               "WHERE 收费项目代号 = '01' AND %1")
                                 .arg(db.dialect().inTextList(S("合同编号"))),
                             {db.dialect().textListParam(numbers)});
    tx.commit();
    return n;
}

} // namespace

int main(int argc, char** argv)
{
    benchfloor::takeQuickFlag(argc, argv);
    QCoreApplication app(argc, argv);
    // Half the contracts and then all of them, each on a database of its own.
    for (const int part : {2, 1}) {
        TestDb scratch(false);
        Db& db = Db::shared();
        const int contracts = benchfloor::sized(1500, 60) / part;
        const qint64 building = makeBuilding(db, contracts);
        std::printf("%s: %d contracts, %d standard rows\n", db.dialect().isPostgres() ? "PostgreSQL" : "SQLite", contracts, contracts * 3);

        int listed = 0, floorListed = 0;
        QStringList numbers;
        benchfloor::compare(
            "building contract list", [&] { listed = int(commission::buildingContracts(db, QStringLiteral("32"), building).size()); },
            [&] { floorListed = plainList(db, building); }, 15, 1.5);
        std::printf("  rows: program %d, floor %d\n", listed, floorListed);
        for (const commission::BuildingContract& c : commission::buildingContracts(db, QStringLiteral("32"), building))
            numbers << c.contractNo;

        int changed = 0, floorChanged = 0;
        benchfloor::compare(
            "batch adjustment",
            [&] {
                const commission::AdjustOutcome o =
                    commission::adjustBatch(db, numbers, QStringLiteral("01"), Decimal(1), QStringLiteral("2026"));
                if (!o.ok) std::printf("  refused: %s\n", qPrintable(o.message));
                changed = o.rowsChanged;
            },
            [&] { floorChanged = plainUpdate(db, numbers); }, 9, 2);
        std::printf("  rows: program %d, floor %d\n", changed, floorChanged);
    }
    return 0;
}
