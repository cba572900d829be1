#pragma once
// The readings workbook the readings screen imports: the first worksheet whose name
// holds "抄见数", the month above the "序" header row, and one row per meter below it
// (column D the meter number, F this month's reading, G the reading date, J the unit
// price) up to the first row whose column A is empty.
//
// The sheet is read as it is inflated, row by row, within stated limits (the inflated
// size of each part, the rows of the sheet), so a large or hostile file neither fills
// memory nor hangs the screen; the read can run on a worker thread with progress and
// cancel. A cell of the wrong kind (a number where a date belongs, a date where a
// reading belongs) or a value beyond what its column keeps refuses the whole import,
// naming its sheet row and column. What the import then takes and what it skips is
// planned row by row against the grid, each skipped row with its reason.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "common/decimal.h"
#include "common/spreadsheet.h"
#include "energy/readingrules.h"

namespace energy {

struct SheetReading {
    int sheetRow = 0; // 1-based, as the spreadsheet numbers it
    QString meter;
    Decimal reading; // 0: none given
    QDate date;      // invalid: none given
    Decimal price;   // 0: none given
};
struct SheetImport {
    QList<SheetReading> rows;
    QString refusal;
    bool cancelled = false;
};

// Takes the rows of the readings sheet as the workbook hands them over.
class ReadingSheetReader {
public:
    explicit ReadingSheetReader(const QString& month) : m_month(month) {}
    // One sheet row (from 0) with its cells; false when the reading is over (the data
    // rows have ended, or the sheet is refused).
    bool row(int row, const StreamRow& cells);
    // What was read, once the sheet has ended or the reader said it was over.
    SheetImport finish();

private:
    bool refuse(const QString& why);
    QString m_month;
    bool m_monthSeen = false;
    int m_header = -1;
    int m_next = -1; // the data row expected next
    bool m_over = false;
    SheetImport m_out;
};

// A sheet given as rows of cells (row i is sheet row i + 1).
SheetImport readReadingsSheet(const QList<StreamRow>& rows, const QString& month);
// The workbook's readings sheet; an .xls file, a workbook without such a sheet, one that
// cannot be read or passes the limits is refused. `control` (may be null) cancels the
// read and follows its progress from another thread.
SheetImport readReadingsWorkbook(const QString& path, const QString& month, SheetReadControl* control = nullptr,
                                 const SheetReadLimits& limits = SheetReadLimits());

// What an import does with each sheet row against the link grid.
struct SheetTake {
    int sheetRow = 0;
    int gridRow = 0; // 1-based data row of the grid
    SheetReading reading;
};
struct SheetSkip {
    int sheetRow = 0;
    QString meter;
    QString reason;
};
struct SheetPlan {
    QList<SheetTake> taken;
    QList<SheetSkip> skipped;
};
// The grid's data rows in order (row 1 first): each row's meter text and whether its
// receivable has been generated. A sheet row is taken into the first grid row of its
// meter; skipped when the grid has no such meter, when that row is billed, or when a
// later sheet row names the same meter (the later row is the one taken).
SheetPlan planSheetImport(const QList<SheetReading>& rows, const QStringList& gridMeters, const QList<bool>& billed);
// One line per skipped row: "第12行 表具M9：…".
QStringList skippedLines(const QList<SheetSkip>& skipped);

// A line's figures once a sheet row is written into it: the consumption, amount and
// surcharge they give must fit their columns; the refusal names the sheet row.
QString importedFiguresRefusal(const EntryFigures& f, int sheetRow);

// Keeps an import's report as a text file in the program's data folder (导入记录) and
// gives its path; empty with *error when it cannot be written. The file is written
// beside its name and renamed when whole, so that it is never found cut short.
QString keepImportRecord(const QString& what, const QStringList& lines, QString* error);

} // namespace energy
