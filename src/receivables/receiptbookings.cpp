/*
 * Counts the WYZJ rows that match both the book and the number of a receipt.
 */
#include "receivables/receiptbookings.h"

#include "common/db.h"

namespace receivables {

int countBookedOn(Db& db, const QString& book, const QString& number)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM WYZJ WHERE 票据入库单编号 = ? AND 发票号码 = ?"), {book, number}).toInt();
}

} // namespace receivables
