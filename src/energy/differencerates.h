#pragma once
// The allowed consumption difference per office and meter kind (能耗差异率设置), in
// percent: the grid's rows, the cell rule, the save (one transaction, one row per
// office and kind) and the workbook of the export.
#include <QList>
#include <QString>
#include <QStringList>

class Db;
class Worksheet;

namespace energy {

// The rate cell after Enter: the typed number at two decimals ("5" -> "5.00"); an
// empty text stays empty.
QString rateCellText(const QString& typed);
// Why a row's rate is not saved: "【office】能耗差异率不能为 0 !" when it reads as 0,
// or a number its column cannot hold; empty when it can be saved.
QString rateRefusal(const QString& officeText, const QString& rate);

struct RateRow {
    QString office;     // GYD_DH
    QString officeName; // GYD_Name
    QString department; // 对应部门代号
    qint64 id = 0;      // the stored row; 0 when none
    QString rate;       // "0.00"; empty when none
    // "code name", as the grid shows an office.
    QString text() const { return office + QLatin1Char(' ') + officeName; }
};

// The installation's current commercial offices of the department, each with its
// stored rate of the kind, by the length of the code, then the code. One statement.
QList<RateRow> rateRows(Db& db, const QString& kind, const QString& department);

// Saves the rows' rates of the kind in one transaction: an office with a row of the kind
// (looked up by office and kind, whatever the grid holds) is updated, otherwise a row is
// inserted. Each rate is checked first; a refusal is thrown before anything is written.
// Returns the stored IDs in the rows' order.
QList<qint64> saveRates(Db& db, const QString& kind, const QList<RateRow>& rows, const QString& staffNo);

// The export's worksheet: the title rows, the headings with their widths (twips) on a
// coloured row, the rows below (number, office, kind without line breaks, rate), fonts
// and borders.
Worksheet rateWorksheet(const QString& kind, const QStringList& headings, const QList<int>& widths, const QString& rowsKind,
                        const QList<RateRow>& rows);
// The file an export writes for a chosen path: its extension replaced by ".xlsx".
QString rateWorkbookPath(const QString& chosen);

// The schema step of the table.
void createDifferenceRates(Db& db);

} // namespace energy
