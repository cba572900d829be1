#pragma once
// The database side of the invoice-file window: the receipt types it offers, the
// sheet a printed invoice used (located by its number in the department's books),
// the free sheets the printer passed over, the export number an export claims,
// and the print completion.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

class Db;

namespace invoicing {

// (code, name) of every receipt type without a fixed face value (定额 = 0), by code;
// choices show them as "code name".
QList<std::pair<QString, QString>> fileChannelTypes(Db& db);

// The listed books (in list order) holding a free sheet (not issued, voided or
// written off) of that number.
QStringList booksWithFreeSheet(Db& db, const QString& number, const QStringList& books);

struct FreeSheet {
    QString number;
    qint64 id = 0;
};
// The book's sheets neither issued nor voided whose number is not above `number`
// (fixed-width numbers compare as text), by number. The last is the located sheet.
QList<FreeSheet> freeSheetsUpTo(Db& db, const QString& book, const QString& number);

// Voids the sheets ("打印错误", now, the user) that are still free, in one
// transaction; returns how many were voided.
int voidSkippedSheets(Db& db, const QList<qint64>& ids, const QString& user);

// An export number claimed for one office: no other export, here or on another
// workstation, takes it until it is released or printed.
struct ExportClaim {
    qint64 id = 0;
    QString office;
    QString prefix;
    qint64 number = 0;
    QString documentNumber() const;
};
// Claims the lowest number from the office's 起始编号 (1 when none) that no
// other export holds. nullopt when the office has no prefix (编号字).
std::optional<ExportClaim> claimExportNumber(Db& db, const QString& office, const QString& user);
// Gives the number back for the next export.
void releaseExportClaim(Db& db, const ExportClaim& claim);

struct PrintCompletion {
    ExportClaim claim;
    QString book;
    QString number;
    qint64 sheetId = 0;
    bool stampSheet = false; // the exchange callers: the sheet's 开票日期 set here
};
// In one transaction: the sheet must still be free (else the refusal to show,
// nothing written); stamped today when asked; the office's 起始编号 moved to the
// claimed number + 1 (never lowered, and only while the prefix is the claimed
// one); the claim ended. Empty on success.
QString completePrint(Db& db, const PrintCompletion& done);

} // namespace invoicing
