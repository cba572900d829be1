#pragma once
// What the bulk collection screen reads: its offices, house natures, receipt types
// and the open receivables of one fee item owed by an office's tenants or owner
// households. Every value from the screen is bound as a parameter.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "collection/bulkmatching.h"
#include "collection/deskchoices.h"
#include "common/decimal.h"

class Db;

namespace collection {

struct CodeName {
    QString code;
    QString name;
    QString text() const { return code + QLatin1Char(' ') + name; }
};

// The installation's commercial offices run by the department (every commercial
// office with the review right), by code.
QList<CodeName> bulkOffices(Db& db, const QString& deptNo, bool everyOffice);
// The house natures by code.
QList<CodeName> houseNatures(Db& db);

// The list conditions.
struct BulkListQuery {
    QString office;
    bool tenants = false;             // lease contracts; otherwise owner households
    std::optional<QString> name;      // part of the payer's name
    std::optional<QString> nature;    // FWXZ_DH
    QString itemCode;                 // ZJ_LX
    std::optional<QString> lastMonth; // ZJ_CNY not later than this "YYYYMM"
};

// One listed receivable with what the list shows of it.
struct BulkListRow {
    ListedReceivable r; // keys, month, amount
    QString address;
    QString payerName;
    QString itemName;
    QString account; // 对应科目
    bool hasAmount = true;
    bool tenant = false; // listed for a lease contract, not an owner household
};

// The open receivables of the fee item owed by the payers of the kind in the office
// (no collection, receipt, settlement or adjustment), each once: tenants by address,
// location and month; households by address and month.
QList<BulkListRow> bulkReceivables(Db& db, const BulkListQuery& q);

// The receipt-type list of the bulk screen.
struct BulkReceiptType {
    QString text; // "代号 名称", "编号字 格式名称" or "不记录票据信息"
    int code = 0; // 1 numbered type, 4 type without numbers, 3 shared layout, 2 the department's layout, 0 no receipt
    QString word() const { return text.section(QLatin1Char(' '), 0, 0); }
    QString name() const { return text.section(QLatin1Char(' '), 1); }
};
// Numbered and un-numbered types by code, the shared layouts, the department's own
// layouts, then "不记录票据信息".
QList<BulkReceiptType> bulkReceiptTypes(Db& db, const QString& deptNo);
// The books of a receipt type or shared layout (by its code word: 票据类型编号 of the
// book) issued to the department and still in use, by book number, then those of each
// department that shares its books with it; a book listed for two departments twice.
QStringList bulkBooks(Db& db, const QString& deptNo, const QString& typeWord);

// The sheet of that number (surrounding blanks removed) in the first of `books`, in
// their order, that has one, used or not; none when no listed book has it.
std::optional<SheetPlace> locateListedSheet(Db& db, const QString& typedNumber, const QStringList& books);

// The default: the entry whose text equals the first field of the default file's
// line; -1 when none does. Without a file the first entry.
int defaultBulkReceiptType(const QList<BulkReceiptType>& types, const std::optional<QString>& fileText);

} // namespace collection
