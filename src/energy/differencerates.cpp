/*
 * Keeps the energy difference rate of each commercial office per meter kind: lists the rates,
 * checks and saves them, and lays them out as a worksheet. rateRows gives the rows for editing,
 * rateCellText normalises typed text, and saveRates applies rateRefusal to every row before it
 * writes. rateWorksheet works on the same RateRow list without touching the database.
 * createDifferenceRates must have made the table before rates are listed or saved.
 */
#include "energy/differencerates.h"

#include <QColor>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include "common/db.h"
#include "common/decimal.h"
#include "common/schema.h"
#include "common/settings.h"
#include "common/spreadsheet.h"
#include "common/text.h"
#include "energy/meterrules.h"

namespace energy {

QString rateCellText(const QString& typed)
{
    // Blank stays blank and does not become 0.00, so an office without a rate still looks unset. A
    // typed 1.5 becomes 1.50.
    if (typed.trimmed().isEmpty()) return {};
    return leadingNumber(typed).toString(2);
}

// An empty result means the rate is accepted. Zero is refused first with its own message; other
// values go to the check of the decimal column.
QString rateRefusal(const QString& officeText, const QString& rate)
{
    const Decimal v = leadingNumber(rate);
    if (v.isZero()) return S("【") + officeText + S("】能耗差异率不能为 0 !");
    return numberColumnRefusal(S("【") + officeText + S("】能耗差异率"), v, NumberColumn::Dec);
}

QList<RateRow> rateRows(Db& db, const QString& kind, const QString& department)
{
    const QStringList commercial = AppSettings::commercialOffices();
    // An empty list would produce IN () with nothing between the brackets, so there is no query to
    // run.
    if (commercial.isEmpty()) return {};
    // The values must follow the order of the marks in the SQL: the kind in the join, then one per
    // office in the IN list, then the department.
    QVariantList binds{kind};
    for (const QString& c : commercial) binds << c;
    binds << department;
    // The kind is tested in the join and not in WHERE, so offices without a rate still appear,
    // with ID 0 and a blank rate. Sorting by length first puts numeric codes in number order: 2,
    // 9, 10.
    QSqlQuery q = db.exec(S("SELECT o.GYD_DH, o.GYD_Name, o.对应部门代号, r.ID, r.差异率 FROM 设置管理处 o "
                            "LEFT JOIN 能耗差异率设置 r ON r.管理处ID = o.GYD_DH AND r.表具种类 = ? "
                            "WHERE o.终止日期 IS NULL AND o.GYD_DH IN (%1) AND o.对应部门代号 = ? ORDER BY LENGTH(o.GYD_DH), o.GYD_DH")
                              .arg(bindMarks(commercial.size())),
                          binds);
    QList<RateRow> rows;
    while (q.next()) {
        RateRow r;
        r.office = q.value(0).toString();
        r.officeName = nullableText(q.value(1)).trimmed();
        r.department = nullableText(q.value(2));
        r.id = q.value(3).toLongLong();
        r.rate = q.value(4).isNull() ? QString() : Decimal::fromVariant(q.value(4)).toString(2);
        rows << r;
    }
    return rows;
}

QList<qint64> saveRates(Db& db, const QString& kind, const QList<RateRow>& rows, const QString& staffNo)
{
    // All rows are checked before the transaction starts, so one bad rate stops the save with
    // nothing written.
    for (const RateRow& r : rows) {
        const QString refusal = rateRefusal(r.text(), r.rate);
        if (!refusal.isEmpty()) throw DbError::refusal(refusal);
    }
    Transaction tx(db);
    // The IDs already stored for this kind, by office. They decide between update and insert; the
    // id held in the incoming row is not consulted.
    QHash<QString, qint64> stored;
    QSqlQuery q = db.exec(S("SELECT 管理处ID, ID FROM 能耗差异率设置 WHERE 表具种类 = ?"), {kind});
    while (q.next()) stored.insert(q.value(0).toString(), q.value(1).toLongLong());
    q.finish();
    const QDateTime now = QDateTime::currentDateTime();
    QList<qint64> ids;
    ids.reserve(rows.size());
    for (const RateRow& r : rows) {
        const QVariant rate = leadingNumber(r.rate).toDbValue();
        // An office not in the map gives 0 and is inserted. With office 32 stored under ID 7, a
        // row for 32 updates 7, while a row for 40 gets a new ID.
        qint64 id = stored.value(r.office);
        if (id > 0) {
            db.execute(S("UPDATE 能耗差异率设置 SET 差异率 = ?, updatedate = ?, CzyDH = ? WHERE ID = ?"), {rate, now, staffNo, id});
        } else {
            id = db.insert(S("INSERT INTO 能耗差异率设置 (管理处ID, 管理处, 对应部门代号, 表具种类, 差异率, updatedate, CzyDH) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                           {r.office, r.officeName, textOrNull(r.department), kind, rate, now, staffNo}, S("ID"));
            // If the same office comes again in the list, it now updates this record instead of
            // inserting a second one for the same office and kind.
            stored.insert(r.office, id);
        }
        // One ID per row in the order of the input, so the caller can match them by index.
        ids << id;
    }
    tx.commit();
    return ids;
}

Worksheet rateWorksheet(const QString& kind, const QStringList& headings, const QList<int>& widths, const QString& rowsKind,
                        const QList<RateRow>& rows)
{
    Worksheet ws;
    ws.name = S("Sheet1");
    const int lastCol = 9; // the fixed formatting covers A to J
    ws.setText(0, 0, S("年度 ") + kind);
    ws.merge(0, 0, 0, lastCol);
    ws.format(0, 0, 0, lastCol, [](SheetFormat& f) { f.hAlign = SheetFormat::HCenter; });
    ws.setText(1, 0, S(" 考核项目: ") + kind);
    ws.merge(1, 0, 1, 2);
    ws.format(1, 0, 1, 2, [](SheetFormat& f) { f.hAlign = SheetFormat::HLeft; });
    ws.setText(2, 0, S(" 考评年度: 年"));
    ws.merge(2, 0, 2, 2);
    ws.format(3, 0, 3, lastCol, [](SheetFormat& f) {
        f.hAlign = SheetFormat::HCenter;
        f.fill = QColor(192, 192, 255);
    });
    for (int c = 0; c < headings.size(); ++c) {
        ws.setText(3, c, headings.at(c).trimmed());
        // value(c) gives 0 when there are fewer widths than headings, so a short list does not
        // read out of range.
        ws.setColumnWidth(c, widths.value(c) / 110.0);
    }
    const QString shownKind = QString(rowsKind).remove(S("\r\n"));
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList cells{QString::number(r + 1), rows.at(r).text(), shownKind, rows.at(r).rate};
        // As typed into a spreadsheet: the number and the rate are numbers, the rate
        // shown with its two decimals.
        for (int c = 0; c < cells.size(); ++c) ws.setValue(r + 4, c, cells.at(c));
        // A blank rate is not numeric and keeps the default format.
        if (ws.cells().value({r + 4, 3}).numeric) ws.format(r + 4, 3, r + 4, 3, [](SheetFormat& f) { f.numFmt = 2; });
    }
    // Rows count from 0 and the data starts at row 4. Three rates fill rows 4 to 6, the fonts
    // reach row 7, and the borders below stop at lastRow - 1, which is 6.
    const int lastRow = int(rows.size()) + 4; // A2 to the row below the last, as the fonts have always gone
    ws.format(0, 0, 0, lastCol, [](SheetFormat& f) {
        f.fontName = S("微软雅黑");
        f.bold = true;
    });
    ws.format(1, 0, lastRow, lastCol, [](SheetFormat& f) {
        f.fontName = S("微软雅黑");
        f.fontSize = 10;
    });
    ws.format(3, 0, lastRow - 1, lastCol, [](SheetFormat& f) { f.border = true; });
    return ws;
}

QString rateWorkbookPath(const QString& chosen)
{
    const QFileInfo fi(chosen);
    // Replaces just the last suffix: rates.2024.xls becomes rates.2024.xlsx. A name without a dot
    // simply gains the suffix.
    return QDir(fi.path()).filePath(fi.completeBaseName() + S(".xlsx"));
}

void createDifferenceRates(Db& db)
{
    schema::createTable(db, S("能耗差异率设置"),
                        S("CREATE TABLE 能耗差异率设置 (ID {id}, 管理处ID {text} NOT NULL, 管理处 {text}, 对应部门代号 {text}, 表具种类 {text} NOT NULL, "
                          "差异率 {dec}, updatedate {datetime}, CzyDH {text})"));
    // One rate per office and meter kind; saveRates relies on this when it keeps a single ID for
    // each office.
    schema::createIndex(db, S("ux_能耗差异率设置_管理处种类"), S("能耗差异率设置"), S("管理处ID, 表具种类"), true);
}

} // namespace energy
