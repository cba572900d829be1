#include "invoicing/invoicestats.h"

#include <QSqlQuery>
#include <algorithm>

#include "common/db.h"
#include "receipts/sheetstate.h"
#include "common/grid.h"

namespace invoicing {

QList<StatsReceiptType> statsReceiptTypes(Db& db)
{
    QList<StatsReceiptType> out;
    QSqlQuery q = db.exec(QStringLiteral("SELECT 票据类型代号, 票据类型, 税控 FROM 票据类型 ORDER BY 票据类型代号"));
    while (q.next()) out << StatsReceiptType{nullableText(q.value(0)), nullableText(q.value(1)), q.value(2).toInt() != 0};
    return out;
}

QString statsRefusal(const StatsConditions& c)
{
    if (c.start > c.end) return QStringLiteral("收款日期起始日期不能大于终止日期，请重新选择！");
    if (c.feeItems.isEmpty()) return QStringLiteral("请选择收费项目!");
    if (c.receiptTypes.isEmpty()) return QStringLiteral("请选择票据类型!");
    return {};
}

QList<StatsLine> invoiceStatistics(Db& db, const StatsConditions& c)
{
    QList<StatsLine> out;
    // Tax invoices that replaced internal receipts: by the book and number the exchange
    // recorded (numbers repeat in every book, so a sheet of another book is ordinary).
    const QString exchanged = receipts::exchangedFor(QStringLiteral("p"), QStringLiteral("x"));
    // Receipts not exchanged first, then the exchanged ones: one read, the exchange
    // test worked out once per line. A department serving several offices records on a
    // receipt the office it collected for: the receipt counts there alone; one naming
    // no office counts in every office of its department. The ticked items (of the
    // item table) and the books of the ticked receipt types are each listed once, not
    // looked up line by line (both codes are unique in their tables); so is the office's
    // department, found once before the sheets by the office's unique code.
    // The two days come as the stored text (PostgreSQL's driver would make a local
    // date-time of each, which costs more than the line) and only their day is shown.
    const Dialect& d = db.dialect();
    QString sql =
        QStringLiteral("SELECT p.入库单编号, p.票据编号, p.付款人, l.项目, l.摘要, l.金额, l.税额, %6, p.开票人, %7, "
                       "CASE WHEN %2 THEN 1 ELSE 0 END AS swapped "
                       "FROM 票据开票数据 l JOIN 票据 p ON p.ID = l.票据ID "
                       "WHERE p.开票部门编号 = (SELECT o.对应部门代号 FROM 设置管理处 o WHERE o.GYD_DH = ?) "
                       "AND (COALESCE(p.管理处, '') = '' OR p.管理处 = ?) "
                       "AND %9 AND %8 AND %5 "
                       "AND NOT %1 AND l.收费项目代号 IN (SELECT f.DH FROM SetupSFXM f WHERE f.DH IN (%3)) "
                       "AND p.入库单编号 IN (SELECT b.入库单编号 FROM 票据入库单 b WHERE b.票据类型编号 IN (%4)) ")
            .arg(receipts::has(receipts::SheetMark::Replacement, QStringLiteral("p")), exchanged, bindMarks(c.feeItems.size()),
                 bindMarks(c.receiptTypes.size()), receipts::lacks(receipts::SheetMark::Voided, QStringLiteral("p")),
                 d.dateTimeText(QStringLiteral("p.开票日期")), d.dateTimeText(QStringLiteral("p.收款日期")),
                 receipts::lacks(receipts::SheetMark::Refunded, QStringLiteral("p")),
                 receipts::setWithin(receipts::SheetMark::Issued, QStringLiteral("p")));
    // The stored value's own range (the issue days from the first to the last), so
    // that the department's index by issue day finds them.
    QVariantList binds{c.office, c.office, dateParam(c.start), dateParam(c.end.addDays(1))};
    for (const QString& f : c.feeItems) binds << f;
    for (const QString& t : c.receiptTypes) binds << t;
    const QString uncollected = receipts::lacks(receipts::SheetMark::Collected, QStringLiteral("p"));
    if (c.methods.isEmpty()) {
        sql += QStringLiteral("AND %1 ").arg(uncollected);
    } else {
        sql += QStringLiteral("AND (p.收款方式 IN (%1) OR %2) ").arg(bindMarks(c.methods.size()), uncollected);
        for (const QString& m : c.methods) binds << m;
    }
    if (c.uncollectedOnly) sql += QStringLiteral("AND %1 ").arg(uncollected);
    sql += QStringLiteral("ORDER BY swapped, p.入库单编号, p.票据编号, p.付款人, l.ID");
    QSqlQuery q = db.exec(sql, binds);
    if (q.size() > 0) out.reserve(q.size());
    while (q.next()) {
        StatsLine s;
        s.book = nullableText(q.value(0));
        s.number = nullableText(q.value(1));
        if (q.value(10).toInt() != 0) s.number += QStringLiteral("(换票)");
        s.payer = nullableText(q.value(2));
        s.item = nullableText(q.value(3));
        const QString summary = nullableText(q.value(4));
        if (!summary.isEmpty()) s.summary = QLatin1Char('[') + summary + QLatin1Char(']');
        s.amount = Decimal::fromVariant(q.value(5)).round(2);
        s.tax = nullableMoneyText(q.value(6));
        s.issuedOn = storedDayText(q.value(7));
        s.issuer = nullableText(q.value(8));
        s.collectedOn = storedDayText(q.value(9));
        out << std::move(s);
    }
    return out;
}

namespace {
// The statistics grid's columns, the last one hidden.
enum StatsCol { kStatsNumber = 0, kStatsBook, kStatsSheet, kStatsPayer, kStatsItem, kStatsSummary, kStatsAmount, kStatsTax, kStatsIssuedOn, kStatsIssuer, kStatsCollectedOn, kStatsSpare,
                kStatsCols };
// The widths of the book, sheet, payer and item columns grow to their texts.
constexpr int kStatsFirstWidened = kStatsBook;
constexpr int kStatsLastWidened = kStatsItem;

QStringList statsLineCells(int number, const StatsLine& l)
{
    return {QString::number(number), l.book, l.number,   l.payer,  l.item,        l.summary,
            l.amount.toString(2),    l.tax,  l.issuedOn, l.issuer, l.collectedOn, QString()};
}
} // namespace

void declareStatsGrid(Grid* grid)
{
    const QStringList heads{QStringLiteral("序"),       QStringLiteral("票据簿编号"), QStringLiteral("票据号码"), QStringLiteral("付款人"),
                            QStringLiteral("收费项目"), QStringLiteral("摘    要"),   QStringLiteral("金额"),     QStringLiteral("税额"),
                            QStringLiteral("开票日期"), QStringLiteral("开票人"),     QStringLiteral("收款日期"), QString()};
    const int widths[] = {500, 1200, 1300, 2200, 1200, 2400, 1100, 1000, 1100, 800, 1100, 0};
    const int aligns[] = {Grid::AlignCenter, Grid::AlignLeft,  Grid::AlignLeft, Grid::AlignLeft, Grid::AlignLeft, Grid::AlignLeft,
                          Grid::AlignRight,  Grid::AlignRight, Grid::AlignLeft, Grid::AlignLeft, Grid::AlignLeft, Grid::AlignLeft};
    grid->setCols(kStatsCols);
    grid->setRows(1);
    grid->setFixedRows(1);
    grid->setFixedCols(1);
    for (int c = 0; c < kStatsCols; ++c) {
        grid->setTextMatrix(0, c, heads[c]);
        grid->setFixedAlignment(c, Grid::AlignCenter);
        grid->setColAlignment(c, aligns[c]);
        grid->setColWidth(c, widths[c]);
    }
}

void showStatsLines(Grid* grid, const QList<StatsLine>& lines)
{
    grid->setRedraw(false);
    grid->setRows(1);
    const QFontMetrics fm(grid->font());
    Decimal amount, tax;
    for (int i = 0; i < lines.size(); ++i) {
        const StatsLine& l = lines[i];
        const QStringList cells = statsLineCells(i + 1, l);
        grid->AddItem(cells);
        for (int c = kStatsFirstWidened; c <= kStatsLastWidened; ++c) {
            const int need = fm.horizontalAdvance(cells[c]) * Grid::kTwipsPerPixel + 95;
            if (need > grid->ColWidth(c)) grid->setColWidth(c, need);
        }
        amount += l.amount;
        tax += Decimal::fromText(l.tax);
    }
    if (!lines.isEmpty()) {
        QStringList total(kStatsCols);
        total[kStatsBook] = QStringLiteral("合计：");
        total[kStatsAmount] = amount.toString(2);
        total[kStatsTax] = tax.toString(2);
        const int row = grid->AddItem(total);
        for (int c = 1; c < kStatsCols; ++c) {
            grid->setCellBackColor(row, c, QColor(224, 224, 224));
            grid->setCellFontBold(row, c, true);
        }
    }
    grid->setMergeMode(Grid::MergeRestrictColumns);
    for (int c = kStatsNumber; c <= kStatsSheet; ++c) grid->setMergeCol(c, true);
    grid->setColWidth(kStatsSpare, 0);
    grid->setRedraw(true);
}

bool filterByPayer(const QList<StatsLine>& lines, const Grid* result, Grid* filter, const QString& payer)
{
    QList<QStringList> rows;
    Decimal total;
    filter->setRows(1);
    for (const StatsLine& l : lines) {
        if (!l.payer.contains(payer, Qt::CaseSensitive)) continue;
        const QStringList cells = statsLineCells(rows.size() + 1, l);
        total += Decimal::fromText(cells[kStatsAmount]);
        rows << cells;
    }
    if (rows.isEmpty()) return false;
    for (int c = kStatsFirstWidened; c <= kStatsLastWidened; ++c) filter->setColWidth(c, std::max(filter->ColWidth(c), result->ColWidth(c)));
    for (const QStringList& cells : rows) filter->AddItem(cells);
    QStringList last(kStatsCols);
    last[kStatsBook] = QStringLiteral("合计");
    last[kStatsAmount] = total.toString(2);
    filter->AddItem(last);
    return true;
}

} // namespace invoicing
