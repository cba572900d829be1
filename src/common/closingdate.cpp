/*
 * Reads a department's latest closing date into AppContext and tests dates against that stored
 * text, so a failed read falls back on the date read last.
 */
#include "common/closingdate.h"

#include "common/db.h"
#include "common/session.h"

void refreshClosingDate(Db& db)
{
    const QVariant v =
        db.scalar(QStringLiteral("SELECT MAX(封帐日期) FROM 封帐 WHERE 职能部门代号 = ?"), {Session::current().CurrentDeptNo});
    const QDate d = toDate(v);
    AppContext::current().ClosingDate = d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

bool IsAfterClosingDate(const QDate& date, QString* refusal)
{
    try {
        if (Db::shared().isOpen()) refreshClosingDate(Db::shared());
    } catch (const DbError&) {
        // keep the closing date read last time
    }
    const QString text = AppContext::current().ClosingDate.trimmed();
    if (text.isEmpty()) return true;
    const QDate closing = toDate(text);
    if (!closing.isValid()) {
        if (refusal) *refusal = QStringLiteral("类型不匹配：\"%1\" 不是日期").arg(text);
        return false;
    }
    // Strictly after: with books closed to 2024-03-31, that day is refused and 2024-04-01 passes.
    return closing < date;
}
