#pragma once
// The report printer: draws a database print format (notices/printformats.h) from
// its head query and its list query, in millimetres on a PrintSurface.
//
// A document is a head band and a foot band on every page, filled from the head
// query's first record, totals and capital figures over every list record, and a
// list band that takes one row a record, page after page. Both queries are read
// completely before the first item is drawn (`collectReport`); the drawing
// (`drawReport`) then works from memory.
//
// The two windows that print with it differ in a few points, which `Options`
// holds: the dunning notice screen (the default) and the print control window
// (`Options::printControl()`).
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

#include "common/decimal.h"
#include "notices/printformats.h"

class Db;
class PrintSurface;
class QPrinter;

namespace notices::reportprinter {

// A condition joined to a stored statement after " Where ": its text and the values
// of its "?" parameters, bound when the statement runs.
struct Condition {
    QString text;
    QVariantList values;
    bool isEmpty() const { return text.trimmed().isEmpty(); }
    // The text with its values, for showing.
    QString describe() const;
};

struct Options {
    int listPenFactor = 2;        // list line width = 字号 × this
    bool itemLinePens = false;    // 线段 lines take style and width from 字体 / 字号 (× 4)
    bool datedTitle = true;       // a 文字 item holding datedTitleText gets "yyyy-mm" appended
    bool fontOneKeeps = true;     // 字体 "1" keeps the font name already set
    bool dropNameBlanks = true;   // blanks are removed from list field names and item 内容
    QString datedTitleText;       // the installation's dated title (empty: none)
    std::function<QDateTime()> now; // the clock (empty: the system clock)

    // The dunning notice screen's printer, with the installation's dated title.
    static Options noticeScreen();
    // The print control window's printer.
    static Options printControl();
};

// A list line: a column line (x over the whole list band) or a row line (y offset
// within each row, from x1 to x2), with its pen.
struct ListLine {
    bool column = false;
    double x = 0, y = 0, x1 = 0, x2 = 0;
    int style = 0, width = 1;
};

// Everything one document needs, read before the first page.
struct ReportData {
    bool headMissing = false; // the head query returned no record: nothing is drawn
    QStringList headNames, footNames, totalNames, capitalNames, footTotalNames, footCapitalNames, listNames;
    QStringList headValues, footValues;
    QList<Decimal> totals, footTotals;
    QStringList capitals, footCapitals;
    QList<QStringList> rows; // one value a list field name
    QList<int> listItems;    // item indexes, in item order
    QList<ListLine> columnLines, rowLines;
    bool hasListQuery = false;
};

// ---- plain rules -----------------------------------------------------------------

// Whether a stored statement is one statement: nothing but blanks and comments after
// a ";" that stands outside quotes and comments.
bool isSingleStatement(const QString& sql);
// The point size an item is drawn in: 9 when 字号 is empty, else the number it holds;
// a 字号 that holds no number (or none above 0) ends the document (DbError::refusal).
double itemFontSize(const notices::printformats::PrintFormatItem& item);
// The number a text begins with, 0 when it begins with none.
double leadingNumber(const QString& text);
// Rounded to the nearest whole number, a half to the even neighbour.
int roundEven(double v);

// A value written with a pattern: digit placeholders 0 and #, the decimal point, the
// comma for thousands, "%", literal characters, and the date and time parts yyyy, mm,
// dd, hh, nn, ss. A text is read as the number or the date it holds; a text that is
// neither, or an empty pattern, is given back unchanged.
QString formatPattern(const QString& value, const QString& pattern);
// A number in plain decimal form ("1234.5", "3").
QString plainNumber(const Decimal& v);

// The picture text of a picture item painted on a white canvas of W × H twips at
// 15 twips a pixel: rows between CR-LF (all but the last two pieces), pixels between
// blanks (all but the last piece), each the colour (red in the low byte) or a
// negative number for a pixel left unpainted; pixels beyond the canvas are clipped. A
// value beyond a 32-bit number ends the document (DbError::refusal).
QImage pictureFromText(const QString& text, double widthTwips, double heightTwips);

// The rows-per-page value: ((page − head − foot) \ list) − 1 with both sides rounded
// half to even first; 0 when the list height is or rounds to 0. A page holds this
// value plus one rows, at least one.
int rowsPerPageValue(double pageHeight, double head, double foot, double list);
int rowsOnPage(int rowsPerPageValue);
// Pages the list rows fill; 1 without rows.
int pageCount(int rows, int rowsPerPageValue);

// The list lines of one item: style = 字体's number − 1, width = 字号's number ×
// factor, clamped to a pen the surface draws (style 0..6, width at least 1). False for
// a slanting line, which is dropped.
bool listLineOf(const notices::printformats::PrintFormatItem& item, int penFactor, ListLine* out);

// ---- the document -----------------------------------------------------------------

// Runs the format's queries with their conditions and collects names, values, totals,
// capital figures, rows and list lines. Each stored statement runs prepared, alone,
// in a read-only transaction of its own. A failing statement, a name that is no
// column of its query, or a summed value that is no number (NULL counts 0) throws
// DbError::refusal naming the format. Number columns are held in plain decimal form.
ReportData collectReport(Db& db, const notices::printformats::PrintFormat& format, const QList<notices::printformats::PrintFormatItem>& items,
                         const Condition& head, const Condition& list, const Options& options);

// Draws the collected document on the surface, which is set to millimetres; pages
// after the first begin with NewPage. `pageHeight` is the printed page's height (the
// surface's scale height) or, for a preview, the format's paper height; a preview
// draws only the first page. The document is never ended here.
void drawReport(PrintSurface& surface, const notices::printformats::PrintFormat& format,
                const QList<notices::printformats::PrintFormatItem>& items, const ReportData& data, double pageHeight,
                const Options& options, bool previewFirstPageOnly = false);

// Collects and draws one document: printing (pageHeight from the surface in
// millimetres) or, with `preview`, on the format's paper height, first page only.
void printReport(Db& db, PrintSurface& surface, const notices::printformats::PrintFormat& format,
                 const QList<notices::printformats::PrintFormatItem>& items, const Condition& head, const Condition& list,
                 const Options& options, bool preview = false);

// The printer behind a print surface (the program's preview or a printer), for its
// name, set-up and orientation; nullptr for a surface without one (a recording).
QPrinter* printerOf(PrintSurface& surface);

} // namespace notices::reportprinter