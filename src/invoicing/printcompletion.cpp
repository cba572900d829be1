/*
 * Ties printed invoices to the blank sheets of receipt books: it offers books and sheets, assigns
 * sheets to a batch, and records the printed numbers or voids a spoiled sheet. The writing
 * functions return an empty string on success and otherwise a message for the user, and they
 * commit only when each sheet concerned was updated. The assignment and conflict checks work on
 * the batch in memory alone.
 */
#include "invoicing/printcompletion.h"

#include <QDateTime>
#include <QHash>
#include <QSet>

#include "common/db.h"
#include "receipts/sheetstate.h"
#include "receipts/sheettransitions.h"
#include "common/text.h"

namespace invoicing::printfile {

QList<CompletionBook> completionBooks(Db& db, const QString& department, const QString& typeCode)
{
    // Every book of the type code, whatever its type row says (a fixed-amount type's
    // books are offered too).
    const QList<collection::ReceiptBook> books =
        collection::receiptBooks(db, department, typeCode, collection::BookTypeCheck::Plain, collection::BookTypeCheck::Plain);
    // Without books the IN list below would have no values.
    if (books.isEmpty()) return {};
    QVariantList binds;
    for (const collection::ReceiptBook& b : books) binds << b.book;
    QHash<QString, int> free;
    QSqlQuery q = db.exec(QStringLiteral("SELECT 入库单编号, COUNT(*) FROM 票据 WHERE %1 AND 入库单编号 IN (%2) GROUP BY 入库单编号")
                              .arg(receipts::condition(receipts::SheetState::Blank), bindMarks(binds.size())),
                          binds);
    while (q.next()) free.insert(q.value(0).toString(), q.value(1).toInt());
    QList<CompletionBook> out;
    // Books without a blank sheet get no row from the grouped query, so value() gives 0 and they
    // drop out. The rest keep the order of receiptBooks.
    for (const collection::ReceiptBook& b : books)
        if (free.value(b.book) > 0) out << CompletionBook{b.book, free.value(b.book)};
    return out;
}

QList<collection::BlankSheet> freeSheets(Db& db, const QString& book)
{
    return collection::blankSheets(db, book);
}

QString voidSheet(Db& db, qint64 sheetId, const QString& userNo)
{
    Transaction tx(db);
    const int n = receipts::voidBlank(db, sheetId, receipts::VoidMark{QDateTime::currentDateTime(), S("打印错误"), userNo});
    // A count other than 1 means the sheet was no longer blank, for instance because another
    // workstation used it after it was listed; returning here skips the commit.
    if (n != 1) return S("这张票据已经开具或作废，不能再作废");
    tx.commit();
    return {};
}

QString confirmSingle(Db& db, qint64 sheetId, const QString& actualNumber)
{
    Transaction tx(db);
    const int n = receipts::setActualNumber(db, sheetId, textOrNull(actualNumber));
    if (n != 1) return S("所选票据已经开具或作废，请重新选择票据");
    tx.commit();
    return {};
}

// Hands out sheets in order from receipt `from` on and returns the index of the first receipt left
// without one, or the batch size when all are served. With 5 receipts, from 2 and 2 sheets,
// receipts 2 and 3 are filled and 4 is returned, where a next book can continue.
int assignSheets(QList<BatchReceipt>& receipts, int from, const QList<collection::BlankSheet>& sheets, const QString& book)
{
    int next = 0;
    for (int k = qMax(0, from); k < receipts.size(); ++k) {
        if (next >= sheets.size()) return k;
        BatchReceipt& r = receipts[k];
        r.票据编号 = sheets.at(next).number;
        r.票据ID = QString::number(sheets.at(next).id);
        r.入库单编号 = book;
        // A printed number entered for the earlier sheet must not carry over to the new one.
        r.实际票据编号.clear();
        ++next;
    }
    return int(receipts.size());
}

bool sheetConflict(const QList<BatchReceipt>& receipts, int self, const QString& sheetId)
{
    // Receipts with no sheet yet have an empty ID and do not conflict with each other.
    for (int k = 0; k < receipts.size(); ++k)
        if (k != self && !sheetId.isEmpty() && receipts.at(k).票据ID == sheetId) return true;
    return false;
}

QString confirmBatch(Db& db, const QList<BatchReceipt>& receipts)
{
    // Missing and repeated sheets are found before the transaction opens, so these errors touch no
    // data. Messages count receipts from 1.
    QSet<QString> ids;
    for (int k = 0; k < receipts.size(); ++k) {
        const QString id = receipts.at(k).票据ID;
        if (id.isEmpty()) return S("第%1份票据没有确认票据编号").arg(k + 1);
        if (ids.contains(id)) return S("第%1份票据的票据编号已经被其他票据选择").arg(k + 1);
        ids.insert(id);
    }
    Transaction tx(db);
    for (int k = 0; k < receipts.size(); ++k) {
        const BatchReceipt& r = receipts.at(k);
        const int n = receipts::setActualNumber(db, r.票据ID.toLongLong(), textOrNull(r.实际票据编号));
        // One refused sheet ends the whole batch before the commit, including the receipts already
        // handled in this loop.
        if (n != 1) return S("第%1份票据所用的票据 %2 %3 已经开具或作废，请重新选择票据").arg(k + 1).arg(r.入库单编号, r.票据编号);
    }
    tx.commit();
    return {};
}

// A single print gives the front desk and fit-out callers book, number and sheet ID joined by
// commas, such as "ZP0001,00000007,42". The bank debit caller gets a text only for a batch; other
// callers get an empty string.
QString handBackText(const QString& caller, bool batch, const QString& book, const QString& number, qint64 sheetId)
{
    const bool deskOrFitOut = caller == S(kFrontDesk) || caller == S(kFitOut);
    if (batch) return deskOrFitOut || caller == S(kBankDebit) ? S(kBatchDone) : QString();
    if (!deskOrFitOut) return {};
    return book + QLatin1Char(',') + number + QLatin1Char(',') + QString::number(sheetId);
}

} // namespace invoicing::printfile
