/*
 * Lists the contract receivables that carry an online transaction number and lays them out as a
 * workbook. onlineRows queries and formats the rows under the headings of onlineColumns;
 * onlineWorksheet takes the displayed table, heads included, and places it on a sheet;
 * writeOnlineWorkbook puts that sheet on disk under the name onlineWorkbookPath derives. The
 * column positions are shared by all of these, so moving a column means changing the query's row,
 * the merged columns and the sheet together.
 */
#include "reports/onlinepayments.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include "common/db.h"
#include "common/messages.h"
#include "common/spreadsheet.h"
#include "property/buildings.h"
#include "reports/collectionsources.h"
#include "receivables/receivablestate.h"

namespace reports {

ReportRefusal onlineRefusal(const OnlineConditions& c)
{
    const QString title = Messages::systemTitle();
    if (c.from > c.to) return {QStringLiteral("开始日期不能大于终止日期，请重新选择！"), title};
    if (c.offices.isEmpty()) return {QStringLiteral("请选择小区！"), title};
    return {};
}

QList<ReportColumn> onlineColumns()
{
    return {{QStringLiteral("序"), 500, Grid::AlignCenter},        {QStringLiteral("地址"), 2400, Grid::AlignLeft},
            {QStringLiteral("姓名"), 1300, Grid::AlignLeft},       {QStringLiteral("缴费日期"), 1300, Grid::AlignLeft},
            {QStringLiteral("缴费项目"), 1600, Grid::AlignLeft},   {QStringLiteral("缴费年月"), 1000, Grid::AlignLeft},
            {QStringLiteral("缴费金额"), 1200, Grid::AlignRight},  {QStringLiteral("交易单号"), 3600, Grid::AlignLeft},
            {QString(), 0, Grid::AlignLeft}};
}

// Covers the eight visible columns; the ninth, with its empty title and zero width, is left out.
// The blanks are matched to the columns by position.
QStringList onlinePaddedHeads()
{
    const QList<ReportColumn> heads = onlineColumns();
    const int blanks[] = {2, 16, 5, 9, 13, 1, 4, 49};
    QStringList out;
    for (int c = 0; c < 8; ++c) out << heads.at(c).title + QString(blanks[c], QLatin1Char(' '));
    return out;
}

QList<int> onlineMergedColumns()
{
    return {1, 2, 3, 7};
}

// The inner joins drop a receivable without a contract, fee item or first unit. The office tested
// is that of the unit's building, not one stored on the receivable.
report::Rows onlineRows(Db& db, const OnlineConditions& c, report::RunControl& run)
{
    run.step(QStringLiteral("正在查询…"));
    const Dialect& d = db.dialect();
    const QString address = buildingAddressSql(QStringLiteral("b"));
    QString order;
    // Each order ends in ZJ_ID, so rows that tie on the other keys keep the same sequence from run
    // to run. Descending reverses the date only.
    switch (c.order) {
    case OnlineOrder::DateAscending: order = QStringLiteral("z.ZJ_SKRQ, z.ZJ_ID"); break;
    case OnlineOrder::DateDescending: order = QStringLiteral("z.ZJ_SKRQ DESC, z.ZJ_ID"); break;
    case OnlineOrder::FeeItem: order = QStringLiteral("s.XM, z.ZJ_SKRQ, z.ZJ_ID"); break;
    case OnlineOrder::Address: order = address + QStringLiteral(", s.XM, z.ZJ_SKRQ, z.ZJ_ID"); break;
    }
    // The values are bound in the order their conditions stand in the text, dates before offices,
    // although the numbered parts are not in sequence. The second date is midnight after c.to, so
    // payments made during the last day are included.
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1, u.室, u.字, h.对方单位, z.ZJ_SKRQ, s.XM, z.ZJ_CNY, z.ZJ_JE, z.交易订单号 "
                                         "FROM WYZJ z JOIN SetupSFXM s ON s.DH = z.ZJ_LX JOIN 合同信息 h ON h.合同编号 = z.合同编号 "
                                         "JOIN %2 f ON f.合同ID = h.ID JOIN 室表 u ON u.S_ID = f.单元ID "
                                         "JOIN 楼表 b ON b.L_ID = u.L_ID JOIN 设置管理处 o ON o.GYD_DH = b.管理处 "
                                         "WHERE %5 AND %3 AND z.交易订单号 IS NOT NULL "
                                         "ORDER BY %4")
                              .arg(address, collected::firstUnitTable(), d.inTextList(QStringLiteral("b.管理处")), order,
                                   receivables::setWithin(receivables::Mark::Collected, QStringLiteral("z"))),
                          {dateTimeParam(QDateTime(c.from, QTime(0, 0))), dateTimeParam(QDateTime(c.to.addDays(1), QTime(0, 0))),
                           d.textListParam(c.offices)});
    report::Rows rows;
    Decimal total;
    while (q.next()) {
        // The unit number is followed by its own word, or by 室 when that is null or empty: 301
        // becomes 301室.
        const QString word = q.value(2).isNull() || q.value(2).toString().isEmpty() ? QStringLiteral("室") : q.value(2).toString();
        const Decimal amount = Decimal::fromVariant(q.value(7));
        // The exact amount is added, not the two-decimal text: three payments of 0.004 show as
        // 0.00 each, yet the total shows 0.01.
        total += amount;
        rows << QVariantList{QString::number(rows.size() + 1),
                             q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString() + word,
                             q.value(3).toString(),
                             toDateTime(q.value(4)).date().toString(QStringLiteral("yyyy-MM-dd")),
                             q.value(5).toString(),
                             q.value(6).toString(),
                             amount.toString(2),
                             q.value(8).toString(),
                             QString()};
    }
    // The total row leaves its number and date cells empty; onlineWorksheet relies on that to
    // write no value there.
    if (!rows.isEmpty())
        rows << QVariantList{QString(), QStringLiteral("合计"), QString(), QString(), QString(), QString(), total.toString(2), QString(), QString()};
    return rows;
}

// Only the last ending of the file name goes: v1.2/list.old.xls becomes v1.2/list.old.xlsx. A name
// without a dot just gains the ending, and the folder part is kept as typed.
QString onlineWorkbookPath(const QString& chosen)
{
    const QFileInfo info(chosen);
    QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0) name.truncate(dot);
    const QString folder = chosen.left(chosen.size() - info.fileName().size());
    return folder + name + QStringLiteral(".xlsx");
}

QString onlineWorkbookProposal(const QDate& today)
{
    return QStringLiteral("线上收费查询_") + today.toString(QStringLiteral("yyyyMMdd"));
}

// Table row r lands on 0-based sheet row r + 3, below the title, a blank row and the date range. A
// table of 5 (heads, three rows, total) fills sheet rows 3 to 7, and last is 5 + 2 = 7.
Worksheet onlineWorksheet(const QList<QStringList>& table, const QList<int>& headWidths, const QDate& from, const QDate& to)
{
    Worksheet ws;
    ws.name = QStringLiteral("Sheet1");
    ws.makeVisible = true;
    constexpr int kCols = 8;
    ws.setText(0, 0, QStringLiteral("线上收费查询"));
    ws.merge(0, 0, 0, kCols - 1);
    ws.format(0, 0, 0, kCols - 1, [](SheetFormat& f) {
        f.hAlign = SheetFormat::HCenter;
        f.fontName = QStringLiteral("微软雅黑");
        f.bold = true;
    });
    ws.merge(1, 0, 1, 2);
    ws.format(1, 0, 1, 2, [](SheetFormat& f) { f.hAlign = SheetFormat::HLeft; });
    const QString day = QStringLiteral("yyyy-MM-dd");
    ws.setText(2, 0, QStringLiteral(" 收费日期: ") + from.toString(day) + QStringLiteral(" 至 ") + to.toString(day));
    ws.merge(2, 0, 2, 2);
    // value() gives an empty list or text for a missing entry, so a short table or row leaves
    // blank cells instead of failing.
    const QStringList heads = table.value(0);
    for (int c = 0; c < kCols; ++c) {
        ws.setText(3, c, heads.value(c));
        ws.setColumnWidth(c, headWidths.value(c) / 110.0);
    }
    ws.format(3, 0, 3, kCols - 1, [](SheetFormat& f) {
        f.hAlign = SheetFormat::HCenter;
        f.fill = QColor(192, 192, 255);
    });
    const int last = int(table.size()) + 2; // the total row's sheet row (0-based)
    for (int r = 1; r < table.size(); ++r) {
        const QStringList& row = table.at(r);
        const int sr = r + 3;
        for (int c : {0, 1, 2, 4}) ws.setText(sr, c, row.value(c));
        // Values are written only for cells with content, which leaves the number and date of the
        // total row blank.
        if (!row.value(0).isEmpty()) ws.setValue(sr, 0, row.value(0));
        if (!row.value(3).isEmpty()) ws.setValue(sr, 3, row.value(3));
        // Text keeps a long transaction number whole; a spreadsheet number holds only about 15
        // digits.
        ws.setText(sr, 5, row.value(5));
        ws.setText(sr, 7, row.value(7));
        if (!row.value(6).isEmpty()) ws.setValue(sr, 6, row.value(6));
    }
    // With the heads alone, last is 3, the head row itself, so these ranges would run backwards
    // and the total's fill would hit the heads.
    if (table.size() > 1) {
        ws.format(4, 6, last, 6, [](SheetFormat& f) {
            f.numFmtCode = QStringLiteral("#0.00");
            f.hAlign = SheetFormat::HRight;
        });
        ws.format(4, 3, last, 3, [](SheetFormat& f) {
            f.numFmtCode = QStringLiteral("yyyy-mm-dd");
            f.hAlign = SheetFormat::HCenter;
        });
        // The table's last row is taken to be the total, as onlineRows delivers it.
        ws.format(last, 0, last, kCols - 1, [](SheetFormat& f) { f.fill = QColor(192, 192, 255); });
    }
    // Starts below the title row, so the title does not get the small size.
    ws.format(1, 0, last + 1, kCols - 1, [](SheetFormat& f) {
        f.fontName = QStringLiteral("微软雅黑");
        f.fontSize = 9;
    });
    ws.format(3, 0, last, kCols - 1, [](SheetFormat& f) { f.border = true; });
    return ws;
}

// The temporary file lies in the target's own folder, so the final rename stays on one volume. Its
// name carries the process id, which keeps two running copies of the program from writing to the
// same one. Each failing step removes it before returning false.
bool writeOnlineWorkbook(const QString& path, const Worksheet& sheet, QString* error)
{
    const QFileInfo target(path);
    const QString beside = target.dir().filePath(QStringLiteral(".%1.%2.part.xlsx").arg(target.completeBaseName()).arg(QCoreApplication::applicationPid()));
    QFile::remove(beside);
    if (!writeWorksheet(beside, sheet, error)) {
        QFile::remove(beside);
        return false;
    }
    // The old workbook goes only once the new one is fully written, and it has to go first because
    // QFile::rename does not overwrite. If it cannot be removed, for instance because another
    // program holds it open, it stays as it was.
    if (QFile::exists(path) && !QFile::remove(path)) {
        QFile::remove(beside);
        if (error) *error = QStringLiteral("无法替换文件 %1").arg(QDir::toNativeSeparators(path));
        return false;
    }
    if (!QFile::rename(beside, path)) {
        QFile::remove(beside);
        if (error) *error = QStringLiteral("无法写入文件 %1").arg(QDir::toNativeSeparators(path));
        return false;
    }
    return true;
}

} // namespace reports
