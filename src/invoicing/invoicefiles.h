#pragma once
// The files exchanged with the outside invoicing software: the invoice XML the
// program writes for one invoice, the result line the software writes back, the
// goods-code version file "商品编码版本号.BBH" in the program folder. All in the
// offices' code page (GBK).
#include <QList>
#include <QString>
#include <QStringList>

#include "collection/invoicewindows.h"
#include "common/decimal.h"

namespace invoicing {

// The document number: the prefix as a whole number, then the export number as
// eight digits ("888" and 1 give "88800000001"). It names the file and fills Djh.
QString documentNumber(const QString& prefix, qint64 number);
QString invoiceFileName(const QString& documentNumber); // + ".XML"
QString resultFileName(const QString& documentNumber);  // + "_开票结果.txt"

// A net figure of the file: the tax-inclusive text divided by (1 + rate), six
// decimals, half away from zero. A text that does not begin with a number counts 0.
Decimal leadingNumber(const QString& text);
QString netFigure(const QString& inclusive, const QString& rate);

struct InvoiceFileContent {
    QString documentNumber;
    QList<collection::InvoiceFileLine> lines;
    QStringList buyer; // name, taxpayer number, address and phone, bank and account, remark
    QString userName;  // reviewer and payee
    QString version;   // goods-code version
};
// The invoice as text, every element on its own line ended by CR LF; values
// escaped as XML needs.
QString invoiceXml(const InvoiceFileContent& content);
// The first character the code page cannot carry or XML cannot hold (a control
// character), as a message naming it; empty when there is none.
QString gbkRefusal(const QString& text);
// The first value of the invoice holding such a character, as a message naming its
// field ("【名称】字符“€”不能写入开票文件…"); empty when every value can be written.
QString invoiceFileRefusal(const InvoiceFileContent& content);
// Refuses (invoiceFileRefusal) before anything is written, then writes the invoice into `folder` under a passing name, then renames it to its own
// (a reader never sees half a file). The failure in words, or empty.
QString writeInvoiceFile(const QString& folder, const InvoiceFileContent& content, QString* path = nullptr);

// The first line of a result file.
struct ResultLine {
    enum Kind { Issued, Failed, Unreadable };
    Kind kind = Unreadable;
    QString number; // the invoice (sheet) number when issued
};
// Cut at "：", the third piece at "，": the first comma piece is the result code
// (a whole number: 0 failed, else issued), the third the sheet number. Fewer
// pieces, a code that is no number or an issued line without a number: unreadable.
ResultLine parseResultLine(const QString& line);
// The first line of the file (GBK); empty when it cannot be read.
QString firstLineOf(const QString& path);

// "商品编码版本号.BBH": "10.0" when the file is missing.
QString readGoodsCodeVersion();
QString writeGoodsCodeVersion(const QString& version); // failure, or empty

// A file the channel itself exchanges: an invoice file ("<document number>.XML") or a
// result file ("<document number>_开票结果.txt"), letter case not significant. The
// document number is a prefix of one to three digits and eight more.
bool isChannelFile(const QString& fileName);
// The channel's own files in the folder (not sub-folders) removed, every other file
// kept (an exchange folder may be shared with other programs); the failure in words,
// or empty.
QString clearChannelFiles(const QString& folder);
// Any file whose name ends in ".TXT" (letter case not significant), other than those
// left aside (full paths); empty when none.
QString findResultFile(const QString& folder, const QStringList& leftAside = {});

} // namespace invoicing
