#pragma once
// The two layout files of a notice type in the program folder: the paper file
// ("<type>.INI", one line "width,height" in millimetres) and the element file
// ("<type>Print.INI", one record of ten values per element). Both are GBK text with
// CRLF line ends, always written whole. Every reader (the designer, the notice
// printers) parses them here, by one set of stream rules; file names match
// ignoring letter case.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// One element as the element file holds it, the ten fields in file order.
struct NoticeLayoutRecord {
    QString name;
    int type = 0;
    qint16 flag = 0; // -1: in use; 0: left out
    double x = 0, y = 0, x2 = 0, y2 = 0;
    QString fontName;
    double fontSize = 0;
    QString tag;
    // The ten values as read, so a record no reader turns into an element is
    // written back unchanged. Empty for records built in memory.
    QStringList raw;
};

namespace notices::noticefile {

// Element types of the file.
enum Type {
    HeaderField = 1,
    OfficeField = 2,
    Line = 3,
    FreeText = 4,
    FeeItemField = 5,
    PrintDate = 6,
    Total = 7,
    TotalInCapitals = 8,
    BarCode = 9,
    DetailField = 10,
    Picture = 99,
};

// Positions as written: one decimal, no integer part when it is zero
// (0 -> ".0", 0.5 -> ".5", -0.5 -> "-.5", 12.34 -> "12.3").
QString formatPosition(double mm);
// A font size in its shortest plain decimal form (9, 10.5).
QString formatFontSize(double points);

// The values of a text by the stream rules: a value ends at a comma or a line
// end, blanks around an unquoted one are dropped, a value that begins with a double quote runs
// to the next one (quotes dropped). Blank lines carry no value.
QStringList parseValues(const QString& text);
// Ten consecutive values make a record; line ends count only as separators. A
// numeric value that is empty or no number reads as 0. A last record cut short by
// the end of the file is dropped.
QList<NoticeLayoutRecord> parseRecords(const QString& text);
// One record per line, each ended by CRLF. A value holding a comma is written in
// double quotes; a record read from a file is written as it was read.
QString writeRecords(const QList<NoticeLayoutRecord>& records);
// The record of one line as the designer writes it (no CRLF).
QString recordLine(const NoticeLayoutRecord& r);

// Why a type name cannot name the layout files, or empty when it can: empty, or
// holding / \ : * ? " < > | or a control character.
QString typeNameRefusal(const QString& name);
// Why a free text or tag cannot be written into the element file (a double quote
// or a line break), or empty.
QString valueRefusal(const QString& text);
// Why a paper width or height is refused (not a number, or 0 or less), or empty.
QString paperSizeRefusal(const QString& width, const QString& height);

QString paperFileName(const QString& typeName);   // "<type>.INI"
QString elementFileName(const QString& typeName); // "<type>Print.INI"
// The path of a file in `folder` whose name equals `fileName` ignoring letter
// case (an existing one, else folder/fileName).
QString findFile(const QString& folder, const QString& fileName);

struct Paper {
    QString width; // as typed
    QString height;
};
// The first two values of the paper file; nullopt when there is no file.
std::optional<Paper> readPaper(const QString& folder, const QString& typeName);
// Writes "width,height" + CRLF; false with *error on failure.
bool writePaper(const QString& path, const QString& width, const QString& height, QString* error = nullptr);
bool writePaper(const QString& folder, const QString& typeName, const Paper& paper, QString* error = nullptr);
// The element file's records; empty when there is no file.
QList<NoticeLayoutRecord> readElements(const QString& folder, const QString& typeName);
// The element file's text as it stands; nullopt when there is none.
std::optional<QString> readElementText(const QString& folder, const QString& typeName);
bool writeElements(const QString& folder, const QString& typeName, const QList<NoticeLayoutRecord>& records, QString* error = nullptr);
// Writes text as the element file (GBK), as it stands.
bool writeElementText(const QString& folder, const QString& typeName, const QString& text, QString* error = nullptr);

// The lines of an element text that do not hold one record each: a line with other
// than ten values, or text where a number belongs (kind, print flag, X, Y, X2, Y2,
// font size; an empty one reads as 0). One message per such line, naming it by its number; blank lines pass.
QStringList recordLineProblems(const QString& text);

// The records a notice printer uses: print flag -1.
QList<NoticeLayoutRecord> printedRecords(const QList<NoticeLayoutRecord>& records);

} // namespace notices::noticefile