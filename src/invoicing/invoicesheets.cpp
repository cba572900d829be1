/*
 * Finds blank sheets, voids skipped ones and carries an export number from claim to print.
 * claimExportNumber reads the office's 起始编号 and records a row in 发票导出编号. After that either
 * releaseExportClaim deletes the row and leaves 起始编号 alone, or completePrint moves 起始编号 past the
 * number and deletes the row in the same transaction. Which sheets count as blank is decided by
 * receipts::condition.
 */
#include "invoicing/invoicesheets.h"

#include <QDateTime>
#include <QSqlQuery>

#include "common/db.h"
#include "receipts/sheetstate.h"
#include "receipts/sheettransitions.h"
#include "invoicing/invoicefiles.h"

namespace invoicing {

namespace {

// Claims left by a window that never closed (a workstation switched off) free
// their number again after a day.
constexpr int kClaimLifetimeHours = 24;

} // namespace

QList<std::pair<QString, QString>> fileChannelTypes(Db& db)
{
    QList<std::pair<QString, QString>> out;
    QSqlQuery q = db.exec(QStringLiteral("SELECT 票据类型代号, 票据类型 FROM 票据类型 WHERE 定额 = 0 ORDER BY 票据类型代号"));
    while (q.next()) out.append({nullableText(q.value(0)), nullableText(q.value(1))});
    return out;
}

QStringList booksWithFreeSheet(Db& db, const QString& number, const QStringList& books)
{
    QStringList out;
    // An empty list would build "IN ()", which is not portable SQL.
    if (books.isEmpty()) return out;
    QStringList marks;
    // The number comes first because its mark stands before the list in the statement; three books
    // give "?, ?, ?" and four binds.
    QVariantList binds{number.trimmed()};
    for (const QString& b : books) {
        marks << QStringLiteral("?");
        binds << b;
    }
    QSqlQuery q = db.exec(QStringLiteral("SELECT 入库单编号 FROM 票据 WHERE 票据编号 = ? AND 入库单编号 IN (%1) AND %2 ORDER BY 入库单编号")
                              .arg(marks.join(QStringLiteral(", ")), receipts::condition(receipts::SheetState::BlankNotWrittenOff)),
                          binds);
    while (q.next()) out << nullableText(q.value(0));
    return out;
}

QList<FreeSheet> freeSheetsUpTo(Db& db, const QString& book, const QString& number)
{
    QList<FreeSheet> out;
    // The comparison is on text, so it needs equal widths: "0099" sorts below "0100", but "99"
    // sorts above "100".
    QSqlQuery q = db.exec(QStringLiteral("SELECT 票据编号, ID FROM 票据 WHERE 入库单编号 = ? AND %1 AND 票据编号 <= ? ORDER BY 票据编号")
                              .arg(receipts::condition(receipts::SheetState::Blank)),
                          {book, number.trimmed()});
    while (q.next()) out << FreeSheet{nullableText(q.value(0)), q.value(1).toLongLong()};
    return out;
}

int voidSkippedSheets(Db& db, const QList<qint64>& ids, const QString& user)
{
    int voided = 0;
    Transaction tx(db);
    // Taken once, so all sheets of one call carry the same time.
    const QVariant now = dateTimeParam(QDateTime::currentDateTime());
    // Each call adds the sheets it really voided, so the total can be lower than the number of
    // ids.
    for (qint64 id : ids) voided += receipts::voidBlankNotWrittenOff(db, id, now, user);
    tx.commit();
    return voided;
}

QString ExportClaim::documentNumber() const
{
    // The qualification is needed: a bare documentNumber would find this member, not the
    // namespace's function.
    return invoicing::documentNumber(prefix, number);
}

std::optional<ExportClaim> claimExportNumber(Db& db, const QString& office, const QString& user)
{
    // Makes at most six tries (attempt 0 to 5). Each starts a new transaction and reads the
    // numbering and the claims afresh.
    for (int attempt = 0;; ++attempt) {
        try {
            Transaction tx(db);
            db.lockUntilCommit(QStringLiteral("发票导出编号:") + office);
            QSqlQuery q = db.exec(QStringLiteral("SELECT 编号字, 起始编号 FROM 设置管理处 WHERE GYD_DH = ?"), {office});
            if (!q.next() || nullableText(q.value(0)).trimmed().isEmpty()) return std::nullopt;
            ExportClaim c;
            c.office = office;
            c.prefix = nullableText(q.value(0)).trimmed();
            // A missing or smaller start counts as 1.
            c.number = q.value(1).isNull() ? 1 : std::max<qint64>(1, q.value(1).toLongLong());
            // Expired claims go before the held numbers are read, so this very claim can reuse
            // theirs.
            db.execute(QStringLiteral("DELETE FROM 发票导出编号 WHERE 管理处 = ? AND 领取时间 < ?"),
                       {office, dateTimeParam(QDateTime::currentDateTime().addSecs(-3600 * kClaimLifetimeHours))});
            // The walk needs ascending order: it steps up while the next held number equals the
            // candidate and stops at the first gap. From 5 with 5, 6 and 8 held, it passes 5 and 6
            // and takes 7.
            QSqlQuery held = db.exec(QStringLiteral("SELECT 导出编号 FROM 发票导出编号 WHERE 管理处 = ? AND 编号字 = ? AND 导出编号 >= ? "
                                                    "ORDER BY 导出编号"),
                                     {office, c.prefix, c.number});
            while (held.next() && held.value(0).toLongLong() == c.number) ++c.number;
            c.id = db.insert(QStringLiteral("INSERT INTO 发票导出编号 (管理处, 编号字, 导出编号, 工号, 领取时间) VALUES (?, ?, ?, ?, ?)"),
                             {office, c.prefix, c.number, user, dateTimeParam(QDateTime::currentDateTime())});
            tx.commit();
            return c;
        } catch (const DbError& e) {
            // Another workstation took the number between the look and the claim.
            if (!e.isUniqueViolation() || attempt >= 5) throw;
        }
    }
}

void releaseExportClaim(Db& db, const ExportClaim& claim)
{
    // An id of 0 marks a claim that was never stored.
    if (claim.id == 0) return;
    db.execute(QStringLiteral("DELETE FROM 发票导出编号 WHERE ID = ?"), {claim.id});
}

QString completePrint(Db& db, const PrintCompletion& done)
{
    Transaction tx(db);
    const QString taken = QStringLiteral("票据") + done.number + QStringLiteral("已被使用或作废，请重新定位票据");
    // Stamping doubles as the check: anything but exactly one changed row means the sheet was no
    // longer free. Without stamping, the sheet is only looked up by id, book and number together.
    // Both refusals return before the commit.
    if (done.stampSheet) {
        if (receipts::stampIssued(db, receipts::SheetKey{done.sheetId, done.book, done.number}, dateParam(QDate::currentDate())) != 1)
            return taken;
    } else if (!db.exists(QStringLiteral("SELECT 1 FROM 票据 WHERE ID = ? AND 入库单编号 = ? AND 票据编号 = ? AND %1")
                              .arg(receipts::condition(receipts::SheetState::BlankNotWrittenOff)),
                          {done.sheetId, done.book, done.number})) {
        return taken;
    }
    // Printing number 7 sets the start to 8; a start already at 10 stays. If the office changed
    // its prefix meanwhile, no row matches and the print still completes.
    db.execute(QStringLiteral("UPDATE 设置管理处 SET 起始编号 = ? WHERE GYD_DH = ? AND 编号字 = ? AND (起始编号 IS NULL OR 起始编号 < ?)"),
               {done.claim.number + 1, done.claim.office, done.claim.prefix, done.claim.number + 1});
    // Ended in the same transaction as the new start, so other exports never see the number
    // unclaimed while the start still points at it.
    releaseExportClaim(db, done.claim);
    tx.commit();
    return {};
}

} // namespace invoicing
