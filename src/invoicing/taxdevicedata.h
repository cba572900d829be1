#pragma once
// The tax-control channel's settings in the database: the one row of invoicing
// server and taxpayer data, each invoicing department's key row (with the invoice
// printer's margins), and the receipt sheet that carries an invoice number.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class Db;

namespace invoicing {

// --- invoicing server and taxpayer ------------------------------------------

struct TaxpayerSettings {
    QString host, port, taxId, name, addressPhone, bankAccount;
};
// The first row; nullopt when the table holds none.
std::optional<TaxpayerSettings> loadTaxpayer(Db& db);
// The first blank box (index 0 to 5, after trimming) and its message; box -1 when none.
struct BoxRefusal {
    QString message;
    int box = -1;
};
BoxRefusal taxpayerRefusal(const TaxpayerSettings& s);
// Rewrites the one row with the trimmed texts (inserts it into an empty table), in one transaction.
void saveTaxpayer(Db& db, const TaxpayerSettings& s);

// --- department keys -----------------------------------------------------------

struct KeyRow {
    qint64 id = 0;
    QString department, departmentName, officeCode, officeName;
    QString keyId, password, diskId, place, addressPhone, bankAccount, serial;
    bool retired = false;
    QString top, left; // margins as stored; empty for NULL
};
// The department's current key row (删除日期 empty), the first by ID.
std::optional<KeyRow> currentKey(Db& db, const QString& department);
// The row the key screen shows: the first of the department, retired ones only when asked.
std::optional<KeyRow> shownKey(Db& db, const QString& department, bool withRetired);
// The department's row of this computer's disk (current rows only).
std::optional<KeyRow> workstationKey(Db& db, const QString& department, const QString& diskId);

struct Office {
    qint64 id = 0;
    QString code, name;
    QString text() const { return code + QLatin1Char(' ') + name; }
};
// The first office linked to the department.
std::optional<Office> officeOfDepartment(Db& db, const QString& department);

// Full-width letters, digits and signs as half-width ones (and the ideographic blank).
QString toHalfWidth(const QString& text);

// The key screen's save: the boxes as typed and the row shown (id 0: none).
struct KeySave {
    qint64 shownId = 0;
    QString department, departmentName;
    Office office; // the department's office, as officeOfDepartment read it
    QString keyId, password, diskId, place, addressPhone, bankAccount, serial;
    QString operatorNo;
};
// Checks in the screen's order (box index 2 to 8 of Text1) and saves in one
// transaction: the key row, then the office's address and bank when they changed. A
// refusal changes nothing; so does a save of a current row whose boxes hold what it
// stores (`written` false, no refusal).
struct KeySaveResult : BoxRefusal {
    bool written = false;
};
KeySaveResult saveKey(Db& db, const KeySave& s);
// Deletes the department's rows carrying the key identifier; the number deleted.
int deleteKey(Db& db, const QString& department, const QString& keyId);
// Whether the user's department and post hold the special-review right.
bool hasSpecialReview(Db& db, const QString& department, const QString& post);

// --- margins ---------------------------------------------------------------------

// A margin box: empty, or a whole number from -32768 to 32767 (blanks around it allowed).
bool marginAcceptable(const QString& text);
// Why a margin box is refused, empty when it is acceptable: a text that is not a
// number at all, or a number the device cannot take as a margin.
QString marginRefusal(const QString& text);
// A stored margin as the device takes it: 0 for empty.
int marginValue(const QString& stored);
// Writes the printer name and the two margins (empty → NULL) into every row of the department.
void saveMargins(Db& db, const QString& department, const QString& printer, const QString& top, const QString& left);

// --- receipt sheets ------------------------------------------------------------

struct Sheet {
    qint64 id = 0;
    QString book;
};
// A free sheet with this number in the department's own or shared books of the
// invoice's receipt type (named as the caller named it); the first book by number.
std::optional<Sheet> freeSheet(Db& db, const QString& department, const QString& typeName, const QString& number);
// The book of those books holding a sheet of this number that is used already (issued,
// voided or written off), so that the refusal names the cause; empty when none does.
QString bookUsingSheet(Db& db, const QString& department, const QString& typeName, const QString& number);

// The values of 开票人配置.ini (section 开票人): 收款人, 复核人, 开票人; empty when missing.
QStringList invoicerNames(const QString& iniPath);

} // namespace invoicing
