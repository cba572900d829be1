#pragma once
// Spreadsheet files (.xlsx): one worksheet written into a workbook, new or
// existing, and worksheets read back as text.
//
// Writing into an existing workbook replaces (or adds) only the named worksheet:
// every other part of the file keeps its bytes. The file is written to a
// temporary file beside it and renamed, so a failure never damages the workbook.
// Rows and columns are counted from 0 here (row 0 is worksheet row 1).
//
// A written file keeps the mode of the file it replaces; a new one takes the user's
// usual mode. A replaced worksheet takes none of the old one's notes, drawings or
// other parts with it, the workbook asks its reader to calculate its formulas again
// on load, and identical fonts, fills, borders and cell formats are shared, not
// added again with every write.
#include <QColor>
#include <QDate>
#include <QHash>
#include <QImage>
#include <QList>
#include <QMap>
#include <QRect>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>

struct SheetFormat {
    static constexpr int kTextFormat = 49; // the built-in format "@": the cell keeps its text as typed
    enum HAlign { HGeneral, HLeft, HCenter, HRight };
    enum VAlign { VBottom, VTop, VCenter };
    HAlign hAlign = HGeneral;
    VAlign vAlign = VBottom;
    bool border = false; // thin lines on all four sides
    double fontSize = 0; // 0: the workbook's default size
    QString fontName;    // empty: the workbook's default face
    bool bold = false;
    QColor fill;         // a solid background; invalid: none
    int numFmt = 0;      // built-in number format (14 = date)
    // A number format of its own ("#0.00", "yyyy-mm-dd"); set, it replaces numFmt when
    // written, and a read gives it back with numFmt the workbook's id for it.
    QString numFmtCode;
    bool operator==(const SheetFormat&) const = default;
};

// A picture placed at its own size with its top-left corner at a cell.
struct SheetPicture {
    int row = 0;
    int col = 0;
    QImage image;
};

struct SheetCell {
    QString text; // as shown for a text cell; the number for a numeric one
    bool numeric = false;
    SheetFormat format;
};

class Worksheet {
public:
    QString name;
    // Set, writeWorksheet also shows the worksheet (a hidden one is unhidden) and the
    // workbook's first window, as a file another program opens must show its data.
    bool makeVisible = false;

    // Text as typed into a spreadsheet: numbers, percentages ("98.50%": 0.985 shown
    // "0.00%"), dates and date-times ("2024-03-15 10:20[:30]") become numbers with
    // their formats; codes with leading zeros and digit strings too long for a number
    // stay text.
    void setValue(int row, int col, const QString& text);
    void setText(int row, int col, const QString& text);
    void setNumber(int row, int col, double value);
    // Formats a block of cells (cells that have no value yet get one, empty).
    void format(int row1, int col1, int row2, int col2, const std::function<void(SheetFormat&)>& change);
    void setColumnWidth(int col, double width); // in characters, as spreadsheets count
    void merge(int row1, int col1, int row2, int col2);
    // A picture anchored at the cell (row, col), kept as PNG at its pixel size.
    void addPicture(int row, int col, const QImage& image);
    const QList<SheetPicture>& pictures() const { return m_pictures; }

    const QMap<QPair<int, int>, SheetCell>& cells() const { return m_cells; }
    const QMap<int, double>& columnWidths() const { return m_widths; }
    const QList<QRect>& merges() const { return m_merges; }
    QString text(int row, int col) const { return m_cells.value({row, col}).text; }

    QMap<QPair<int, int>, SheetCell> m_cells;
    QMap<int, double> m_widths;
    QList<QRect> m_merges; // x = column, y = row
    QList<SheetPicture> m_pictures;
};

// A spreadsheet's size: rows, columns and characters in a cell. A write past them is
// refused, saying which.
struct SheetLimits {
    static constexpr int kRows = 1048576;
    static constexpr int kColumns = 16384;
    static constexpr int kCellChars = 32767;
};

// Day numbers of the 1900 date system: 1 is 1900-01-01, 60 the 1900-02-29 the system
// counts, 61 1900-03-01. A number that names no day (below 1, 60, past 9999) gives an
// invalid date; a time of day is dropped.
double sheetDateSerial(const QDate& date);
QDate sheetSerialDate(double serial);

// True when a name may name a worksheet (1 to 31 characters, none of : \ / ? * [ ]).
bool isValidSheetName(const QString& name, QString* why = nullptr);

// Writes the worksheet into the workbook at path: the file is created when
// missing; an existing worksheet of the same name (exact comparison) is replaced,
// otherwise the worksheet is added behind the last one. A name that differs from
// an existing one only in letter case is refused, as spreadsheets refuse it.
bool writeWorksheet(const QString& path, const Worksheet& sheet, QString* error = nullptr);

// Writes the cells of `values` into its worksheet (values.name) of the existing workbook
// at path, in place: the cells in `cleared` (x = column, y = row) lose their values
// first, and every cell written replaces its value (a formula there goes). What the
// worksheet holds besides (formulas and values of other cells, every cell's style,
// validation lists, conditional formats, merges, widths, its drawings) stays as it
// is. A written cell's number format (numFmt or numFmtCode), when set, replaces the
// number format of the cell's own style; its other format fields are not used.
bool fillWorksheet(const QString& path, const Worksheet& values, const QRect& cleared, QString* error = nullptr);

// Names of the worksheets of a workbook, in order; empty with error set on failure.
QStringList worksheetNames(const QString& path, QString* error = nullptr);

// Reads a worksheet (by name; the first one when name is empty): values as text
// (shared and inline strings, numbers as written), widths, merges and formats.
bool readWorksheet(const QString& path, const QString& name, Worksheet* out, QString* error = nullptr);
// The worksheet's values as a text matrix (rows x columns up to the last used cell).
QList<QStringList> worksheetMatrix(const Worksheet& sheet);

// ---- A worksheet read row by row as its part is inflated -------------------
//
// For workbooks that may be large or hostile: the sheet's XML is parsed as it is
// inflated and handed over a row at a time, so memory stays bounded by one row and the
// workbook's shared strings. Every part read is refused once its inflated size passes
// maxPartBytes (the sheet list and its relationships, read whole, past kListBytes), the
// sheet once it holds more than maxRows rows, a row of more cells than a spreadsheet has
// columns and a cell of more than 32,767 characters; the message says the limit. The
// shared strings' table counts against maxPartBytes as it is kept.
struct StreamCell {
    enum Kind { Text, Number, Date, Boolean, Error };
    int col = 0;      // from 0 (column A)
    Kind kind = Text;
    QString text;     // the text; for a number or a date, the number as written (a date's day number)
};
using StreamRow = QList<StreamCell>;

struct SheetReadLimits {
    static constexpr qint64 kPartBytes = 64LL * 1024 * 1024;
    static constexpr int kRows = 100000;
    static constexpr qint64 kListBytes = 4LL * 1024 * 1024; // the workbook's sheet list and its relationships
    qint64 maxPartBytes = kPartBytes;
    int maxRows = kRows;
};

// Shared with a reading thread: cancel asks the read to stop at the next row; progress
// is the share of the sheet's part inflated so far, in thousandths.
struct SheetReadControl {
    std::atomic<bool> cancel{false};
    std::atomic<int> permille{0};
};

enum class SheetReadEnd { Done, Stopped, Cancelled, Failed };
// Reads the worksheet `name` (the first one when empty), calling onRow(row, cells) for
// every row that holds a cell with a value, in sheet order (row from 0); onRow returning
// false stops the read (Stopped). Failed sets *error.
SheetReadEnd readWorksheetRows(const QString& path, const QString& name, const SheetReadLimits& limits, SheetReadControl* control,
                               const std::function<bool(int row, const StreamRow& cells)>& onRow, QString* error);
// Whether a cell format (built-in id, or its own code) shows a number as a date or time.
bool isDateFormat(int numFmtId, const QString& code);
