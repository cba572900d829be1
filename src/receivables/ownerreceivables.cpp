/*
 * Tests whether receivables of an owner in WYZJ are closed or collected, and deletes the
 * uncollected ones; deleteOwnerReceivables itself calls neither test.
 */
#include "receivables/ownerreceivables.h"

#include "common/db.h"
#include "receivables/monthclosing.h"
#include "receivables/receivablestate.h"
#include "receivables/transitions.h"

namespace receivables {
bool ownerHasClosedReceivables(Db& db, const QString& ownerNumber)
{
    const MonthClosing closing = MonthClosing::readForSignedInDepartment(db);
    // The closing is read once and applied to each row until one is blocked; an owner without
    // receivables is not blocked.
    QSqlQuery q = db.exec(QStringLiteral("SELECT ZJ_CNY, ZJ_SKRQ FROM WYZJ WHERE 业主编号 = ?"), {ownerNumber});
    while (q.next())
        if (closing.blocksDelete(q.value(0).toString().trimmed(), toDate(q.value(1)))) return true;
    return false;
}

bool ownerHasCollectedReceivables(Db& db, const QString& ownerNumber)
{
    return db.exists(QStringLiteral("SELECT 1 FROM WYZJ WHERE 业主编号 = ? AND %1").arg(has(Mark::Collected)), {ownerNumber});
}

void deleteOwnerReceivables(Db& db, const QString& ownerNumber)
{
    deleteUncollectedOfOwner(db, ownerNumber);
}
} // namespace receivables
