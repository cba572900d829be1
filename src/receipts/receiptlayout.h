#pragma once
// A department's receipt layout: a sheet of paper in millimetres with lines, fixed
// texts and data fields, and the reads and writes of its four tables.
#include <QList>
#include <QString>
#include <QStringList>

class Db;

struct LayoutLine {
    qint64 id = 0; // 0: not stored yet
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int w = 1; // pen width in device pixels
};

struct LayoutText {
    qint64 id = 0;
    QString text;
    double l = 0, t = 0;
    QString font;
    double size = 9;
    bool bold = false;
};

struct LayoutField {
    qint64 id = 0;
    QString name; // which value: "项目", "付款人", ...
    double l = 0, t = 0, w = 30;
    int row = 1; // for a line field: the receipt line it shows, from 1
    QString font;
    double size = 9;
    bool bold = false;
};

struct ReceiptLayout {
    qint64 id = 0;
    QString dept;
    QString name;
    double height = 290;
    double width = 210;
    QString code;         // 编号字: the book numbered by the printer, or the managed receipt type
    bool managed = false; // 票据管理: sheets come from issued books
    int copies = 0;       // 份数
    QList<LayoutLine> lines;
    QList<LayoutText> texts;
    QList<LayoutField> fields;
};

namespace receipts {

// The field names, in the order the designer offers them; the first eight are per line.
QStringList fieldNames();
bool isLineField(const QString& name);
// True when the layout names its payer in one of "付款人", "地址" and "户名".
bool hasPayerField(const ReceiptLayout& layout);

struct LayoutEntry {
    qint64 id = 0;
    QString name;
};
// The department's layouts, in the order they were made.
QList<LayoutEntry> layoutsOf(Db& db, const QString& dept);
// The layout of that name within the department, with its elements; nullopt when none.
std::optional<ReceiptLayout> findLayout(Db& db, const QString& dept, const QString& name);
std::optional<ReceiptLayout> loadLayout(Db& db, qint64 id);

// Why the layout cannot be saved as it stands, or empty (the designer's checks).
QString layoutRefusal(const ReceiptLayout& layout);
// Writes the layout and its elements in one transaction: a new layout (id 0) is
// inserted for layout.dept, an existing one updated under its id; elements without
// an id are inserted, the others updated under theirs (none is deleted: deleteElement
// does that at once). Ids are written back. Throws DbError (a refusal for a taken name).
void saveLayout(Db& db, ReceiptLayout& layout);
// Deletes one stored element of a layout at once: a line (票据自定义格式线), text
// (票据自定义格式文字) or field (票据自定义格式内容) taken off the page. Throws DbError.
enum class ElementTable { Line, Text, Field };
void deleteElement(Db& db, ElementTable table, qint64 id);
// Writes only the paper of a stored layout (height, width and receipt code), leaving
// its name and elements as they are. Throws DbError.
void savePaper(Db& db, const ReceiptLayout& layout);

} // namespace receipts
