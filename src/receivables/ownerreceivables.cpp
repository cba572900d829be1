#include "receivables/ownerreceivables.h"

#include "common/db.h"
#include "receivables/monthclosing.h"

namespace receivables {
bool ownerHasClosedReceivables(Db& db, const QString& ownerNumber)
{
    const MonthClosing closing = MonthClosing::readForSignedInDepartment(db);
    QSqlQuery q = db.exec(QStringLiteral("SELECT ZJ_CNY, ZJ_SKRQ FROM WYZJ WHERE 业主编号 = ?"), {ownerNumber});
    while (q.next())
        if (closing.blocksDelete(q.value(0).toString().trimmed(), toDate(q.value(1)))) return true;
    return false;
}
} // namespace receivables
