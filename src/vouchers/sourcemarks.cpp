#include "vouchers/sourcemarks.h"

#include "common/db.h"

namespace vouchers::marks {

int markTransferred(Db& db, const QList<qint64>& receivableIds, const QString& number)
{
    int marked = 0;
    constexpr qsizetype kChunk = 400;
    for (qsizetype at = 0; at < receivableIds.size(); at += kChunk) {
        const QList<qint64> chunk = receivableIds.mid(at, kChunk);
        QVariantList binds{number};
        for (qint64 id : chunk) binds << id;
        marked += db.execute(QStringLiteral("UPDATE WYZJ SET 凭证号码 = ? WHERE ZJ_ID IN (%1) AND COALESCE(凭证号码, '') = ''")
                                 .arg(bindMarks(chunk.size())),
                             binds);
    }
    return marked;
}

int clearTransferred(Db& db, const QString& number)
{
    return db.execute(QStringLiteral("UPDATE WYZJ SET 凭证号码 = NULL WHERE 凭证号码 = ?"), {number});
}

void clearReceiptVouchers(Db& db, const QString& number)
{
    for (const char* column : {"收款凭证编号", "税额凭证编号", "退票凭证编号", "内换凭证编号"})
        db.execute(QStringLiteral("UPDATE 票据 SET %1 = NULL WHERE %1 = ?").arg(QString::fromUtf8(column)), {number});
}

} // namespace vouchers::marks
