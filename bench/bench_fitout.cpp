// The fit-out registration tree of an office with 5,000 registrations of two units
// each (10,000 units; every fifth ended within the range, the others running) in
// fifty buildings of the operator's range, against one plain select of the same
// rows in the same order (goal within 1.5x; one statement whatever the count).
// Program and floor run alternately in one run; the back end is the run's
// (CORVANTA_TEST_BACKEND). --quick: 200 registrations, two rounds.
// Each run times half the size and then the whole, each on a database of its own.
#include <QCoreApplication>
#include <QSqlQuery>
#include <cstdio>

#include "benchfloor.h"
#include "common/db.h"
#include "common/text.h"
#include "fitout/fitoutdata.h"
#include "support/testdb.h"

namespace {

const QDate kFrom(2025, 1, 1), kTo(2025, 12, 31);

QList<qint64> makeOffice(Db& db, int registrations)
{
    QList<qint64> buildings;
    Transaction tx(db);
    for (int b = 0; b < 50; ++b)
        buildings << db.insert(S("INSERT INTO 楼表 (管理处, 地址1, 字1) VALUES ('32', ?, '号楼')"), {QString::number(b + 1)}, S("L_ID"));
    QList<QVariantList> units;
    for (int i = 0; i < registrations * 2; ++i) units << QVariantList{buildings[i % 50], QString::number(100 + i)};
    db.insertRows(S("室表"), {S("L_ID"), S("室")}, units);
    QList<qint64> unitIds;
    QSqlQuery u = db.exec(S("SELECT S_ID FROM 室表 ORDER BY S_ID"));
    while (u.next()) unitIds << u.value(0).toLongLong();
    QList<QVariantList> regs;
    for (int i = 0; i < registrations; ++i) {
        const bool ended = i % 5 == 0;
        regs << QVariantList{i,
                             i % 7 == 0 ? 1 : 0,
                             S("32"),
                             QDate(2024, 1, 1).addDays(i % 600),
                             QStringLiteral("[%1号楼 %2]").arg(i % 50 + 1).arg(100 + 2 * i),
                             QStringLiteral("商户%1").arg(i),
                             ended ? QVariant(QDate(2025, 1, 1).addDays(i % 360)) : QVariant(QMetaType(QMetaType::QDate))};
    }
    db.insertRows(S("装修登记"), {S("ZH_ID"), S("业主"), S("区域代号"), S("登记日期"), S("地址"), S("业主姓名"), S("完工日期")}, regs);
    QList<qint64> regIds;
    QSqlQuery r = db.exec(S("SELECT ID FROM 装修登记 ORDER BY ID"));
    while (r.next()) regIds << r.value(0).toLongLong();
    QList<QVariantList> links;
    for (int i = 0; i < regIds.size(); ++i)
        for (int k = 0; k < 2; ++k) links << QVariantList{regIds[i], unitIds.value(2 * i + k)};
    db.insertRows(S("装修登记单元"), {S("登记ID"), S("单元ID")}, links);
    tx.commit();
    db.refreshStatistics({S("楼表"), S("室表"), S("装修登记"), S("装修登记单元")});
    return buildings;
}

int plainTree(Db& db, const QList<qint64>& buildings)
{
    const Dialect& d = db.dialect();
    QSqlQuery q = db.exec(S("SELECT r.ID, r.地址, r.业主姓名, r.业主, r.完工日期 FROM 装修登记 r WHERE r.区域代号 = '32' AND r.ID IN "
                            "(SELECT u.登记ID FROM 装修登记单元 u JOIN 室表 s ON s.S_ID = u.单元ID WHERE ") +
                              d.inIdList(S("s.L_ID")) + S(") AND (r.完工日期 IS NULL OR (") + d.dateKey(S("r.完工日期")) +
                              S(" BETWEEN ? AND ?)) ") + S("ORDER BY r.完工日期, r.登记日期"),
                          {d.idListParam(buildings), dateKeyOf(kFrom), dateKeyOf(kTo)});
    int n = 0;
    while (q.next()) {
        for (int c = 0; c < 5; ++c) (void)q.value(c).toString();
        ++n;
    }
    return n;
}

} // namespace

int main(int argc, char** argv)
{
    benchfloor::takeQuickFlag(argc, argv);
    QCoreApplication app(argc, argv);
    // Half the registrations and then all of them, each on a database of its own.
    for (const int part : {2, 1}) {
        TestDb scratch(false);
        Db& db = Db::shared();
        const int registrations = benchfloor::sized(5000, 200) / part;
        const QList<qint64> buildings = makeOffice(db, registrations);
        std::printf("%s: %d registrations, %d units\n", db.dialect().isPostgres() ? "PostgreSQL" : "SQLite", registrations,
                    registrations * 2);

        int listed = 0, floorListed = 0;
        qint64 statements = 0;
        benchfloor::compare(
            "registration tree",
            [&] {
                const qint64 before = db.statementCount();
                listed = int(fitout::registrationTree(db, S("32"), buildings, kFrom, kTo).size());
                statements = db.statementCount() - before;
            },
            [&] { floorListed = plainTree(db, buildings); }, 9, 1.5);
        std::printf("  rows: program %d, floor %d; statements %lld\n", listed, floorListed, static_cast<long long>(statements));
    }
    return 0;
}
