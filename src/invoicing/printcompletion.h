#pragma once
// Print completion of the print-file screen: the receipt sheets the printed
// receipts used, the numbers the outside program actually printed on them, the
// void of a spoiled sheet, and the text handed back to the calling screen.
//
// A free sheet is a row of 票据 with neither 开票日期 nor 作废日期. Every write
// takes a sheet only while it is still free (row count checked) and runs in one
// transaction; a sheet taken meanwhile is reported with nothing written.
#include <QList>
#include <QString>

#include "collection/deskchoices.h"
#include "invoicing/printfile.h"

class Db;

namespace invoicing::printfile {

// A book of the department's (or a sharing department's) receipt type with free sheets.
struct CompletionBook {
    QString book;
    int freeSheets = 0;
};
// The books the department may use for the receipt type, each with its count of
// free sheets; books without a free sheet are left out.
QList<CompletionBook> completionBooks(Db& db, const QString& department, const QString& typeCode);
// The book's free sheets in number order.
QList<collection::BlankSheet> freeSheets(Db& db, const QString& book);

// Voids a free sheet ("打印错误", now, the user); a refusal when it is no longer free.
QString voidSheet(Db& db, qint64 sheetId, const QString& userNo);

// Single receipt: records the printed number (Null when empty) on the chosen
// sheet, only while it is free; a refusal otherwise.
QString confirmSingle(Db& db, qint64 sheetId, const QString& actualNumber);

// Gives the receipts from `from` (0-based) on the free sheets in order, book and
// sheet, the printed number emptied. Returns the index of the first receipt left
// without a sheet (receipts.size() when every receipt has one).
int assignSheets(QList<BatchReceipt>& receipts, int from, const QList<collection::BlankSheet>& sheets, const QString& book);

// True when a receipt other than `self` (0-based) holds that sheet (票据.ID as text;
// two books may have sheets of the same number).
bool sheetConflict(const QList<BatchReceipt>& receipts, int self, const QString& sheetId);

// The batch: every receipt must have its sheet ("第k份票据没有确认票据编号" names
// the first that has none) and no sheet may serve two receipts; then each sheet's
// printed number (Null when empty) is recorded, only while the sheet is free, all
// in one transaction. A refusal, or empty when written.
QString confirmBatch(Db& db, const QList<BatchReceipt>& receipts);

// Caller words and what they are handed back.
inline const char* const kFrontDesk = "前台收款";
inline const char* const kFitOut = "装修登记";
inline const char* const kBankDebit = "银行扣缴处理";
inline const char* const kBatchDone = "批处理完成";
// "book,number,ID" after a single receipt for the front desk and fit-out,
// "批处理完成" after a batch for those two and the bank debit; empty otherwise.
QString handBackText(const QString& caller, bool batch, const QString& book, const QString& number, qint64 sheetId);

} // namespace invoicing::printfile
