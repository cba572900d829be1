#pragma once
// The print file of the batch receipt print-file screen: receipts handed to an
// outside receipt-printing program as rows of the worksheet "GDDSFP" in a copy of
// a template workbook. The checks that come first, the file name, the rows of one
// receipt or of a batch, and the copy and write, which leave either a complete file
// or none. Also the screen's settings file "票据模板文件.ini".
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

#include "common/outcome.h"

namespace invoicing::printfile {

// One detail line of a receipt: item, amount, remark.
struct DetailLine {
    QString item;
    QString amount;
    QString remark;
    bool isEmpty() const { return item.isEmpty() && amount.isEmpty() && remark.isEmpty(); }
    // Item and amount both given: the line is printed.
    bool isComplete() const { return !item.isEmpty() && !amount.isEmpty(); }
};

// The receipt typed into the screen's own boxes.
struct SingleReceipt {
    QString kind;             // invoice kind (Text4)
    QString item;             // invoicing item (Text3)
    bool organisation = true; // payer kind: 单位 (Option1(0)) or 个人
    QString phone;            // Text5
    QString payer;            // Text6
    QString idType;           // Text7
    QString idNumber;         // Text8
    std::array<DetailLine, 5> lines;
    QString total; // Text14
    QString note;  // Text13
};

// One receipt of a batch, as the caller hands it over; the sheet members are given
// by the print completion.
struct BatchReceipt {
    QString 开票项目;
    QString 付款方式; // "0 个人" or "1 单位"
    QString 手机;
    QString 证件类型;
    QString 证件号码;
    QString 付款方;
    QString 入库单编号;
    QString 票据编号;
    QString 票据ID;
    QString 实际票据编号;
    QString 合计金额;
    // Detail lines: item, amount and remark separated by ",", each line closed by "|".
    QString 明细;
};

// The receipt's detail lines as the batch grid shows them: the lines closed by "|"
// (text after the last "|" is not a line), at most five; missing values are empty.
QList<DetailLine> detailLines(const QString& details);

// The fixed choice lists of the screen.
QStringList invoiceKinds();
QStringList invoicingItems();
QStringList idTypes();
QStringList payerKinds();

// Why a single receipt cannot be exported, or empty.
QString singleRefusal(const SingleReceipt& r);
// Why a batch cannot be exported (kind and item are the screen's), or empty.
QString batchRefusal(const QString& kind, const QString& item, const QList<BatchReceipt>& receipts);

// The print file's name without folder: the payer name with blanks, line breaks
// and the characters a file name cannot hold left out (no leading dots), then the
// template's ending. Empty when nothing is left of the name.
QString singleFileName(const QString& payer, const QString& templatePath);
// "批处理票据打印文件" + the second (yyyyMMddHHmmss) + the template's ending.
QString batchFileName(const QDateTime& now, const QString& templatePath);

// Worksheet rows of columns A to M (13 texts each; A is the receipt's number).
using SheetRows = QList<QStringList>;
// One row per detail line up to the first line without an item; the receipt's own
// columns A to J on the first row.
SheetRows singleRows(const SingleReceipt& r);
// Every receipt keeps its own rows: one per complete detail line, columns A to J on
// the first; a receipt without a complete line gets one row with K to M empty.
SheetRows batchRows(const QString& kind, const QList<BatchReceipt>& receipts);

inline const char* const kSheetName = "GDDSFP";

// Copies the template to `target` and writes the rows into the copy's worksheet
// "GDDSFP" from row 2 down (the old rows emptied, row 1 and every other part of the
// workbook kept; phone and ID numbers as text, numbers as numbers; the worksheet and
// the workbook's window shown). The copy is made under a temporary name and
// renamed at the end, replacing an earlier file; on any failure no file is left and
// the message says why.
::Outcome writePrintFile(const QString& templatePath, const QString& target, const SheetRows& rows);

// The screen's settings, one value a line of "票据模板文件.ini".
struct Settings {
    QString templatePath;
    QString exportFolder;
    QString item;
    QString kind;
    QString payeeName;
    QString payeeId;
    QString taxOffice;
    QString idType;
    QStringList values() const;
};
inline const char* const kSettingsFile = "票据模板文件.ini";
// Reads up to eight values, one per line (a value enclosed in double quotes loses
// them); missing lines leave their values empty.
Settings readSettings(const QString& path);
// A value the file cannot hold (a line break or a double quote), or empty.
QString settingsRefusal(const Settings& s);
// Writes the file whole in the offices' code page, lines ended by CR LF.
bool writeSettings(const QString& path, const Settings& s, QString* error);

} // namespace invoicing::printfile
