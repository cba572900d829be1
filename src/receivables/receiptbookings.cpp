#include "receivables/receiptbookings.h"

#include <QDate>

#include "common/db.h"

namespace receivables {

int reopenBookedOn(Db& db, const QString& book, const QString& number)
{
    if (book.isEmpty() || number.isEmpty()) return 0;
    return db.execute(QStringLiteral("UPDATE WYZJ SET ZJ_SKRQ = NULL, 收款方式 = NULL, 收款人 = NULL, 发票号码 = NULL, "
                                     "票据入库单编号 = NULL, 交易订单号 = NULL, 收入 = NULL, updatedate = ? "
                                     "WHERE 票据入库单编号 = ? AND 发票号码 = ?"),
                      {dateParam(QDate::currentDate()), book, number});
}

int countBookedOn(Db& db, const QString& book, const QString& number)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM WYZJ WHERE 票据入库单编号 = ? AND 发票号码 = ?"), {book, number}).toInt();
}

} // namespace receivables
