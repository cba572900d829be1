#pragma once
// The two ways a screen prints its grid on the program's printer.
//
// PrintGrid: a ruled list in a body font of the caller's choosing. Column widths
// follow the screen's, scaled by how much wider the printer sets the sample text
// "测试123" than the screen does. Title and subtitle centred over the table, row 0
// as the header on every page, rules between the columns placed by the header
// alignments, and a footer of print date, "审核", "制单" and page number. It goes
// straight to the printer.
//
// PrintGridReport: a ruled table in the grid's own font and widths, centred on
// the page, with a bold title, an optional subtitle and the header row on every
// page. Runs of equal texts in a column marked for merging print as one cell. A
// table wider than the page is asked about before anything is printed. Every page
// ends with the print date (or the lines of a page-footer file "<name>.INI" in the
// program folder), an optional reviewer and maker line, and "第n页 共m页".
//
// Both end the print document when done. A page too short to hold one row is
// reported and nothing is printed. A printer failure (PrintError) reaches the caller.
#include <QString>
#include <QStringList>

class Grid;
class PrintSurface;

// `referenceWidth` is the screen width in twips of "测试123" in the font the grid is
// shown in; `gap` the extra room after each right-aligned column. On return
// `rowsPerPage` holds the number of body rows a page takes. `ruleAboveLast` rules
// off the last row (a totals row); `rowRules` draws a rule under every body row.
// The grid's current cell ends on its last cell.
void PrintGrid(Grid& grid, const QString& title, const QString& subtitle, const QString& fontName, double fontSize, double referenceWidth,
               int& rowsPerPage, bool ruleAboveLast, double gap, bool rowRules);
void PrintGrid(Grid& grid, const QString& title, const QString& subtitle, const QString& fontName, double fontSize, double referenceWidth,
               int& rowsPerPage, bool ruleAboveLast, double gap, bool rowRules, PrintSurface& printer);

// `scaleMode` is the printer unit the caller works in (PrintUnit); the grid's
// twips are converted to it. `omittedColumns` leaves that many columns at the
// grid's right end out. `footerFileName` names the page-footer file without
// ".INI"; empty prints the date instead.
void PrintGridReport(const Grid& grid, int scaleMode, const QString& title, const QString& subtitle, bool printSignLine, int omittedColumns,
                     const QString& footerFileName);
void PrintGridReport(const Grid& grid, int scaleMode, const QString& title, const QString& subtitle, bool printSignLine, int omittedColumns,
                     const QString& footerFileName, PrintSurface& printer);

// The messages of the two printers.
namespace gridprint {
QString paperTooNarrowQuestion();
QString paperTooShortMessage();
// The lines of the page-footer file "<name>.INI" in the program folder, as they are
// printed: empty lines kept, no extra line for the final line break. A missing file
// gives no lines and *exists false; an unreadable one throws PrintError.
QStringList footerFileLines(const QString& footerFileName, bool* exists = nullptr);
} // namespace gridprint
