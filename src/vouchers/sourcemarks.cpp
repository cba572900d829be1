/*
 * Puts a voucher's number on the receivables and receipts it covers and takes it off again, by
 * calling the receivables and receipts modules. Three of the functions pass straight through.
 * Marking receipts first groups the sheets, so that one call serves all sheets sharing a link and
 * a held value, then reads back any group that came up short. No transaction is opened here, so
 * undoing a partial marking is up to the caller.
 */
#include "vouchers/sourcemarks.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

#include "common/db.h"
#include "receipts/sheettransitions.h"
#include "receivables/transitions.h"

namespace vouchers::marks {

int markTransferred(Db& db, const QList<qint64>& receivableIds, const QString& number)
{
    return receivables::linkToVoucher(db, receivableIds, number);
}

int clearTransferred(Db& db, const QString& number)
{
    return receivables::unlinkFromVoucher(db, number);
}

void clearReceiptVouchers(Db& db, const QString& number)
{
    receipts::unlinkFromVoucher(db, number);
}

QStringList markReceipts(Db& db, const QList<ReceiptMark>& sheets, const QString& number)
{
    // Sheets grouped by link and the value the link held when drafted.
    QMap<receipts::VoucherLink, QMap<QString, QList<qint64>>> groups;
    // Two sheets with the same link and the same held value share one group; a sheet with two
    // links lands in two.
    for (const ReceiptMark& m : sheets) {
        for (auto c = m.columns.cbegin(); c != m.columns.cend(); ++c) groups[c.key()][c.value()] << m.sheet;
    }
    const Dialect& d = db.dialect();
    QSet<qint64> taken;
    for (auto g = groups.cbegin(); g != groups.cend(); ++g) {
        const QString column = QString::fromUtf8(receipts::voucherColumnOf(g.key()));
        for (auto h = g.value().cbegin(); h != g.value().cend(); ++h) {
            const QList<qint64>& ids = h.value();
            const int n = receipts::linkToVoucher(db, g.key(), ids, h.key(), number);
            // A full count means the whole group was marked, so the read back is needed only when
            // the count differs.
            if (n == ids.size()) continue;
            // Some sheet no longer held what the draft read: name the ones that now hold
            // another voucher's number (or are gone).
            QSet<qint64> marked;
            QSqlQuery q = db.exec(QStringLiteral("SELECT ID FROM 票据 WHERE %1 AND %2 = ?").arg(d.inIdList(QStringLiteral("ID")), column),
                                  {d.idListParam(ids), number});
            while (q.next()) marked.insert(q.value(0).toLongLong());
            for (qint64 id : ids)
                if (!marked.contains(id)) taken.insert(id);
        }
    }
    // Going through the input again keeps its order, and the set keeps a sheet that failed on two
    // links from counting twice.
    QStringList out;
    for (const ReceiptMark& m : sheets)
        if (taken.contains(m.sheet)) out << m.book + QLatin1Char(' ') + m.number;
    return out;
}

} // namespace vouchers::marks
