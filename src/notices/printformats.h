#pragma once
// Print formats kept in the database by the format designer (another program):
// 自定义打印格式 (one row per format) and 自定义打印格式详细 (the items of a
// format). This program only reads them, here and nowhere else.
//
// A format is offered to a department ("number name", one blank between) on the
// screens whose names its 窗体名称 contains. Lengths are millimetres from the top
// left of the page; an item's 类别 word says its band and what it draws.
#include <QList>
#include <QString>

class Db;

namespace notices::printformats {

struct PrintFormat {
    QString id; // ID as stored
    QString name, department, screens, sql, listSql, listOrder, previewCondition, description;
    double head = 0, list = 0, foot = 0, paperHeight = 0, paperWidth = 0;
};

struct PrintFormatItem {
    QString id, category, name, content;
    double top = 0, left = 0, width = 0, height = 0;
    QString fontName, fontSize;
    bool bold = false, italic = false, underline = false, strikeOut = false, wrap = false;
    double lineSpacing = 0;
    QString formatString;
    qint16 alignment = 0;
};

// The department as 使用部门 names it: number, one blank, name.
QString departmentText(const QString& deptNo, const QString& deptName);

// The formats of the department whose 窗体名称 contains `screenName`, by name.
// Empty columns read as empty text or 0. Throws DbError.
QList<PrintFormat> departmentFormats(Db& db, const QString& department, const QString& screenName);

// The formats whose 窗体名称 contains `screenName`, whatever their department,
// in ID order. Throws DbError.
QList<PrintFormat> screenFormats(Db& db, const QString& screenName);

// The first format the database returns under `name`; false when there is none.
// Throws DbError.
bool formatByName(Db& db, const QString& name, PrintFormat* out);

// The items of one format in the order the database returns them (by ID here).
// Throws DbError.
QList<PrintFormatItem> formatItems(Db& db, qint64 formatId);

// The whole number a format's ID text begins with (half to even); 0 when none.
qint64 formatNumber(const QString& id);

} // namespace notices::printformats
