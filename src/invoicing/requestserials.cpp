/*
 * Keeps one table row for each invoice request through its life. newRequestSerial inserts the row
 * and returns its serial, the key by which completeRequest, deleteRequest and recordVoid find it
 * again. openRequests tells the state from two dates: a row counts as open while both the request
 * date and the void date are null, and completing or voiding it fills one of them.
 */
#include "invoicing/requestserials.h"

#include <QSqlQuery>

#include "common/db.h"
#include "receipts/sheettransitions.h"
#include "common/text.h"

namespace invoicing {

QString formatSerial(const QString& department, int year, qint64 running)
{
    // The numbers are padded but never cut: department 12, year 2024 and running number 57 give
    // 12202400000057, and a running number above 99999999 simply makes the serial longer.
    return department + QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0')) +
           QStringLiteral("%1").arg(running, 8, 10, QLatin1Char('0'));
}

QString newRequestSerial(Db& db, const PendingRequest& r, int year)
{
    for (int attempt = 1;; ++attempt) {
        // Each attempt opens its own transaction and reads the maximum anew, so a retry sees the
        // number that got in its way.
        Transaction tx(db);
        // One workstation of the department at a time picks the next number.
        db.lockUntilCommit(S("发票请求流水号:") + r.department);
        // With no rows yet the maximum is null, which converts to 0, so a department starts at 1.
        qint64 n = db.scalar(S("SELECT MAX(流水号) FROM 发票请求流水号 WHERE 部门代号 = ?"), {r.department}).toLongLong() + 1;
        QString serial = formatSerial(r.department, year, n);
        // A serial can be held by a row written without its running number: step over it.
        for (int pass = 0; db.exists(S("SELECT 1 FROM 发票请求流水号 WHERE 发票请求流水号 = ?"), {serial}); ++pass) {
            // Bounds the search, so a long run of taken serials ends in an error instead of
            // holding the department's lock without end.
            if (pass >= 100000) throw DbError(S("没有可用的发票请求流水号"));
            serial = formatSerial(r.department, year, ++n);
        }
        try {
            // `n` is stored as stepped in the loop above, so the next maximum already lies past
            // the serials skipped.
            db.execute(
                S("INSERT INTO 发票请求流水号 (发票请求流水号, 部门代号, 百旺发票类型代码, 流水号, 发票请求年度, 发票代码, 发票号码, "
                  "入库单编号, 开票类型) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {serial, r.department, r.typeCode, n, year, textOrNull(r.code), textOrNull(r.number), textOrNull(r.book),
                 textOrNull(r.kind)});
            tx.commit();
            return serial;
        } catch (const DbError& e) {
            // Only a clash on a unique key is tried again; any other error, and the twentieth
            // clash, goes to the caller.
            if (!e.isUniqueViolation() || attempt >= 20) throw;
        }
    }
}

void completeRequest(Db& db, const QString& serial, const Completion& c)
{
    // For any other kind the original invoice's code and number are written as null, even if `c`
    // carries them.
    const bool red = c.kind == S("负数票开具");
    // `value` yields an empty string past the end of the list, so a buyer with fewer than four
    // entries stores nulls for the rest.
    db.execute(S("UPDATE 发票请求流水号 SET 发票请求日期 = ?, 入库单编号 = ?, 发票代码 = ?, 发票号码 = ?, 开票类型 = ?, 原发票代码 = ?, "
                 "原发票号码 = ?, 购方名称 = ?, 购方税号 = ?, 购方地址电话 = ?, 购方银行账号 = ?, 合计金额 = ?, 合计税额 = ? "
                 "WHERE 发票请求流水号 = ?"),
               {dateTimeParam(c.confirmedAt), c.book, c.code, c.number, c.kind, red ? textOrNull(c.reversedCode) : textOrNull(QString()),
                red ? textOrNull(c.reversedNumber) : textOrNull(QString()), textOrNull(c.buyer.value(0)), textOrNull(c.buyer.value(1)),
                textOrNull(c.buyer.value(2)), textOrNull(c.buyer.value(3)), QVariant::fromValue(c.totalExTax),
                QVariant::fromValue(c.totalTax), serial});
}

void deleteRequest(Db& db, const QString& serial)
{
    db.execute(S("DELETE FROM 发票请求流水号 WHERE 发票请求流水号 = ?"), {serial});
}

void recordVoid(Db& db, const QString& serial, const QString& book, const QString& number, const QString& drawer, const QDateTime& at)
{
    // One text serves both rows, so the request and the receipt sheet give the same reason.
    const QString reason = S("纸质发票打印作废");
    Transaction tx(db);
    db.execute(S("UPDATE 发票请求流水号 SET 发票作废日期 = ?, 作废人 = ?, 作废原因 = ? WHERE 发票请求流水号 = ?"),
               {dateTimeParam(at), drawer, reason, serial});
    receipts::voidWhateverState(db, book, number, receipts::VoidMark{dateTimeParam(at), reason, drawer});
    tx.commit();
}

QList<OpenRequest> openRequests(Db& db, const QString& department)
{
    QSqlQuery q = db.exec(S("SELECT 发票请求流水号, 百旺发票类型代码, 发票代码, 发票号码, 入库单编号 FROM 发票请求流水号 "
                            "WHERE 部门代号 = ? AND 发票请求流水号 IS NOT NULL AND 发票请求日期 IS NULL AND 发票作废日期 IS NULL "
                            "ORDER BY 流水号"),
                          {department});
    QList<OpenRequest> out;
    while (q.next())
        out << OpenRequest{nullableText(q.value(0)), nullableText(q.value(1)), nullableText(q.value(2)), nullableText(q.value(3)),
                           nullableText(q.value(4))};
    return out;
}

} // namespace invoicing
