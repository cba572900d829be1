// Report C's screen work on the generated mall (1,000,000 receivables by default; a
// small mall with --quick): the drills of [28] (net of tax), [29] (tax) and [2] (gross)
// for the building with the most receivables, its lines made owner households' lines
// (one household per unit, the contracts' lines moved to the household of their first
// unit, collected lines net of 6% tax), each beside its floor, one plain scan of the
// same lines with the joins the list shows (household, unit, building) in the list's
// order; and the month sheet of a 300-row grid, beside writing the same cells as a
// plain worksheet. The back end is the run's (CORVANTA_TEST_BACKEND). Goal: ratio <= 3.
#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

#include "benchfloor.h"
#include "common/db.h"
#include "common/spreadsheet.h"
#include "property/buildings.h"
#include "reports/monthlycdrill.h"
#include "reports/monthlyform.h"
#include "reports/monthlysheet.h"
#include "support/mallgenerator.h"
#include "support/testdb.h"

namespace {

struct LargestC {
    QString office;
    qint64 building = 0;
};

const char* kFirstUnitsC = "(SELECT 合同ID, MIN(单元ID) AS 单元ID FROM 合同单元信息 GROUP BY 合同ID)";

LargestC largestBuildingC(Db& db)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT b.管理处, b.L_ID, COUNT(*) FROM WYZJ z JOIN 合同信息 h ON h.合同编号 = z.合同编号 "
                                         "JOIN %1 fu ON fu.合同ID = h.ID JOIN 室表 s ON s.S_ID = fu.单元ID JOIN 楼表 b ON b.L_ID = s.L_ID "
                                         "GROUP BY b.管理处, b.L_ID ORDER BY 3 DESC, 2")
                              .arg(QString::fromUtf8(kFirstUnitsC)));
    LargestC l;
    if (q.next()) {
        l.office = q.value(0).toString();
        l.building = q.value(1).toLongLong();
    }
    return l;
}

// One household per unit of the building; the contracts' lines of the building go to the
// household of their contract's first unit, of nature 01, collected ones net of 6% tax.
int makeHouseholdLines(Db& db, qint64 building)
{
    Transaction tx(db);
    db.execute(QStringLiteral("INSERT INTO FWXZK (FWXZ_DH, FWXZ_xz) SELECT '01', '商铺' WHERE NOT EXISTS (SELECT 1 FROM FWXZK WHERE FWXZ_DH = '01')"));
    db.execute(QStringLiteral("INSERT INTO 业主表 (S_ID, 姓名) SELECT S_ID, 'B' || CAST(S_ID AS VARCHAR(20)) FROM 室表 WHERE L_ID = ?"), {building});
    const int n = db.execute(
        QStringLiteral("UPDATE WYZJ SET FWXZ_DH = '01', "
                       "收入 = CASE WHEN ZJ_SKRQ IS NULL THEN NULL ELSE ROUND(ZJ_JE * 100 / 106, 2) END, "
                       "ZH_ID = (SELECT MIN(ho.ZH_ID) FROM 业主表 ho JOIN %1 fu ON fu.单元ID = ho.S_ID "
                       "JOIN 合同信息 h ON h.ID = fu.合同ID WHERE h.合同编号 = WYZJ.合同编号) "
                       "WHERE 合同编号 IN (SELECT h.合同编号 FROM 合同信息 h JOIN %1 fu ON fu.合同ID = h.ID "
                       "JOIN 室表 s ON s.S_ID = fu.单元ID WHERE s.L_ID = ?)")
            .arg(QString::fromUtf8(kFirstUnitsC)),
        {building});
    tx.commit();
    db.refreshStatistics({QStringLiteral("WYZJ"), QStringLiteral("业主表"), QStringLiteral("FWXZK")});
    return n;
}

QStringList itemCodesC(Db& db)
{
    QStringList codes;
    QSqlQuery q = db.exec(QStringLiteral("SELECT DH FROM SetupSFXM ORDER BY DH"));
    while (q.next())
        codes << q.value(0).toString();
    return codes;
}

// The floor of a drill: the same lines (the column's condition), with the joins the list
// shows and in its order, each value read.
qsizetype floorScanC(Db& db, const monthlyc::Choices& c, int column, qint64 building)
{
    const Dialect& d = db.dialect();
    QVariantList binds{building};
    for (const QString& i : c.items)
        binds << i;
    const QString cond = monthlyc::drillColumnSql(d, column, c.month, binds);
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 || COALESCE(s.室 || '室', ''), z.ZJ_CNY, z.ZJ_LX, z.ZJ_JE, z.收入, z.ZJ_SKRQ, z.ZJ_Jzrq, "
                                         "z.ZJ_Tzrq, z.ZJ_BDRQ, z.ZJ_TKRQ FROM WYZJ z JOIN 业主表 ho ON ho.ZH_ID = z.ZH_ID "
                                         "JOIN 室表 s ON s.S_ID = ho.S_ID JOIN 楼表 b ON b.L_ID = s.L_ID "
                                         "WHERE b.L_ID = ? AND z.ZJ_LX IN (%2) AND z.FWXZ_DH = '01'%3 "
                                         "ORDER BY LENGTH(COALESCE(s.室, '')), COALESCE(s.室, ''), s.S_ID, z.ZJ_LX, z.ZJ_CNY, z.ZJ_ID")
                              .arg(buildingAddressSql(QStringLiteral("b")), bindMarks(c.items.size()),
                                   cond.isEmpty() ? QString() : QStringLiteral(" AND ") + cond),
                          binds);
    qsizetype n = 0;
    while (q.next()) {
        for (int i = 0; i < 5; ++i)
            (void)q.value(i);
        for (int i = 5; i < 10; ++i)
            (void)toDate(q.value(i));
        ++n;
    }
    return n;
}

QList<QStringList> syntheticRowsC(int rows)
{
    QList<QStringList> out;
    for (int r = 0; r < rows; ++r) {
        QStringList cells{QString::number(r + 1), QStringLiteral("[%1] 商户%1").arg(r + 1)};
        for (int c = 2; c <= 33; ++c)
            cells << (c >= 19 && c <= 24 ? QStringLiteral("%1.25%").arg(r % 100) : QStringLiteral("%1.%2").arg(1000 + r * c).arg(r % 100, 2, 10, QLatin1Char('0')));
        out << cells;
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    benchfloor::takeQuickFlag(argc, argv);
    QCoreApplication app(argc, argv);
    mallgen::MallSize size;
    size.targetReceivables = 1000000;
    if (benchfloor::quick()) {
        size.contracts = 100;
        size.targetReceivables = 50000;
    }
    size = mallgen::sizeFromArguments(app.arguments(), size);
    TestDb db(false);
    Db& shared = Db::shared();
    mallgen::generateAndTell(shared, size);

    const LargestC largest = largestBuildingC(shared);
    const int moved = makeHouseholdLines(shared, largest.building);
    monthlyc::Choices c;
    // The month of the building's last collection, so that [28] and [29] list the year's.
    const QDate lastCollected = toDate(shared.scalar(QStringLiteral("SELECT MAX(ZJ_SKRQ) FROM WYZJ WHERE ZH_ID IS NOT NULL")));
    const QDate lastMonth = lastCollected.isValid() ? lastCollected : size.firstMonth.addMonths(size.months - 1);
    c.month = lastMonth.toString(QStringLiteral("yyyyMM"));
    c.offices = {largest.office};
    c.items = itemCodesC(shared);
    c.natures = {QStringLiteral("01")};
    c.grouping = monthlyc::Grouping::Building;
    c.places = {largest.building};
    std::printf("building %lld of office %s: %d lines made households' lines; month %s\n", static_cast<long long>(largest.building),
                qPrintable(largest.office), moved, qPrintable(c.month));

    for (const int column : {28, 29, 2}) {
        monthlyc::DrillRequest r;
        r.choices = c;
        r.column = column;
        r.key = QString::number(largest.building);
        const qsizetype listed = monthlyc::drillLines(shared, r).size();
        const qsizetype scanned = floorScanC(shared, c, column, largest.building);
        std::printf("drill of [%d]: %lld lines listed, %lld scanned by the floor\n", column, static_cast<long long>(listed),
                    static_cast<long long>(scanned));
        const QByteArray name = QStringLiteral("drill of [%1], largest building").arg(column).toUtf8();
        benchfloor::compare(
            name.constData(),
            [&] {
                QList<monthlyc::DrillLine> lines = monthlyc::drillLines(shared, r);
                lines += monthlyc::openingLines(shared, r);
                (void)monthlyc::drillTable(lines);
            },
            [&] { (void)floorScanC(shared, c, column, largest.building); }, benchfloor::sized(9, 2), 3);
    }

    // The month sheet of a 300-row grid, and the same cells as a plain worksheet.
    QTemporaryDir dir;
    monthlyform::MonthSheetInput in;
    in.month = c.month;
    in.itemNames = QStringLiteral("租金、物业管理费");
    in.tableNumber = QStringLiteral("统01-2表");
    in.groupingHead = QStringLiteral("门牌号");
    in.rows = syntheticRowsC(benchfloor::sized(300, 30));
    Worksheet plain;
    plain.name = monthlyform::monthSheetName(monthlyform::reportC(), c.month);
    for (int row = 0; row < in.rows.size(); ++row)
        for (int col = 0; col < in.rows[row].size(); ++col)
            plain.setValue(8 + row, col, in.rows[row][col]);
    const QString sheetPath = dir.filePath(QStringLiteral("month.xlsx"));
    const QString plainPath = dir.filePath(QStringLiteral("plain.xlsx"));
    benchfloor::compare(
        "month sheet, 300 rows",
        [&] {
            if (!monthlyform::writeMonthSheet(sheetPath, monthlyform::reportC(), in))
                std::printf("month sheet not written\n");
        },
        [&] {
            if (!writeWorksheet(plainPath, plain))
                std::printf("plain sheet not written\n");
        },
        benchfloor::sized(9, 2), 3);
    return 0;
}
