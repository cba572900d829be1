#pragma once
// What the benchmarks of the comprehensive monthly report screens share: the generated
// mall (1,000,000 receivables, a small one under --quick), the building with the most
// receivables of contracts, the fee item codes, and the month sheet of a 300-row grid
// beside typing the same cells into a plain worksheet and writing it.
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

#include "benchfloor.h"
#include "common/db.h"
#include "common/spreadsheet.h"
#include "reports/monthlyform.h"
#include "reports/monthlysheet.h"
#include "support/mallgenerator.h"

namespace benchmonthly {

// The first units of contracts, as a table to join.
inline constexpr const char* kFirstUnits = "(SELECT 合同ID, MIN(单元ID) AS 单元ID FROM 合同单元信息 GROUP BY 合同ID)";

inline mallgen::MallSize mallSize(const QStringList& arguments)
{
    mallgen::MallSize size;
    size.targetReceivables = 1000000;
    if (benchfloor::quick()) {
        size.contracts = 100;
        size.targetReceivables = 50000;
    }
    return mallgen::sizeFromArguments(arguments, size);
}

struct Largest {
    QString office;
    qint64 building = 0;
};

// The building with the most receivables of contracts, and its office.
inline Largest largestBuilding(Db& db)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT b.管理处, b.L_ID, COUNT(*) FROM WYZJ z JOIN 合同信息 h ON h.合同编号 = z.合同编号 "
                                         "JOIN %1 fu ON fu.合同ID = h.ID JOIN 室表 s ON s.S_ID = fu.单元ID JOIN 楼表 b ON b.L_ID = s.L_ID "
                                         "GROUP BY b.管理处, b.L_ID ORDER BY 3 DESC, 2")
                              .arg(QString::fromUtf8(kFirstUnits)));
    Largest l;
    if (q.next()) {
        l.office = q.value(0).toString();
        l.building = q.value(1).toLongLong();
    }
    return l;
}

inline QStringList itemCodes(Db& db)
{
    QStringList codes;
    QSqlQuery q = db.exec(QStringLiteral("SELECT DH FROM SetupSFXM ORDER BY DH"));
    while (q.next())
        codes << q.value(0).toString();
    return codes;
}

// Grid rows of figures up to column `lastFigure`, percentages in `percentFrom`..`percentTo`.
inline QList<QStringList> syntheticRows(int rows, int lastFigure, int percentFrom, int percentTo)
{
    QList<QStringList> out;
    for (int r = 0; r < rows; ++r) {
        QStringList cells{QString::number(r + 1), QStringLiteral("[%1] 商户%1").arg(r + 1)};
        for (int c = 2; c <= lastFigure; ++c)
            cells << (c >= percentFrom && c <= percentTo ? QStringLiteral("%1.25%").arg(r % 100)
                                                         : QStringLiteral("%1.%2").arg(1000 + r * c).arg(r % 100, 2, 10, QLatin1Char('0')));
        out << cells;
    }
    return out;
}

// The month sheet of `rows`, and the same cells as a plain worksheet, compared.
inline void compareMonthSheet(const reports::monthlyform::Descriptor& form, const QString& month, const QString& groupingHead, const QList<QStringList>& rows)
{
    QTemporaryDir dir;
    reports::monthlyform::MonthSheetInput in;
    in.month = month;
    in.itemNames = QStringLiteral("租金、物业管理费");
    in.tableNumber = QStringLiteral("统01-2表");
    in.groupingHead = groupingHead;
    in.rows = rows;
    const QString sheetPath = dir.filePath(QStringLiteral("month.xlsx"));
    const QString plainPath = dir.filePath(QStringLiteral("plain.xlsx"));
    const QByteArray name = QStringLiteral("month sheet, %1 rows").arg(rows.size()).toUtf8();
    benchfloor::compare(
        name.constData(),
        [&] {
            if (!reports::monthlyform::writeMonthSheet(sheetPath, form, in))
                std::printf("month sheet not written\n");
        },
        [&] {
            // The grid's texts typed into the cells (as the month sheet types them), then
            // written.
            Worksheet plain;
            plain.name = reports::monthlyform::monthSheetName(form, month);
            for (int row = 0; row < in.rows.size(); ++row)
                for (int col = 0; col < in.rows[row].size(); ++col)
                    plain.setValue(8 + row, col, in.rows[row][col]);
            if (!writeWorksheet(plainPath, plain))
                std::printf("plain sheet not written\n");
        },
        benchfloor::sized(9, 2), 2);
}

} // namespace benchmonthly
