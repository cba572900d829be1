#pragma once
// Owners of the commercial units: the register, their holdings (业主产业) and the
// household accounts (业主表) under which owner fees are charged.
#include <functional>
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "common/numbering.h"
#include "common/decimal.h"
#include "common/outcome.h"

class Db;

namespace parties::owners {

inline const QString kAutoPlaceholder = QStringLiteral("<保存时自动生成>");
inline const QString kCurrentAccount = QStringLiteral("新进户");
inline const QString kMovedOut = QStringLiteral("迁出");

struct Owner {
    qint64 id = 0;     // 业主ID
    QString office;    // 区域
    QString number;    // 业主编号
    qint64 serial = 0; // 流水号 (0 for a typed number)
    QString name;      // 业主姓名
    QString phone, contact, certificate, businessType, attribute;
    QDate endDate; // 中止日期
    bool terminated = false;
    std::optional<Decimal> heldArea; // area held today; none when nothing is held
};

// Automatic owner numbers: "C-" and a serial of at least five digits.
RunningNumberSeries numberSeries();

// The owners of an office with the area each holds today.
QList<Owner> listOwners(Db& db, const QString& office, const QDate& today);
std::optional<Owner> loadOwner(Db& db, qint64 id);

// Inserts a new owner; with `automatic` the number "C-" + serial is made here and
// written back into o. False when a typed number is in use; a blank typed number
// is refused (DbError::refusal).
bool insertOwner(Db& db, Owner& o, bool automatic);
// Changes name, contacts, certificate, business type and attribute of the owner
// with this 业主ID (never its number, office or serial). False when it is gone.
bool updateOwner(Db& db, const Owner& o);

// The owner has receivables with a payment already collected (an owner the
// delete refuses).
bool hasCollections(Db& db, const QString& ownerNumber);
enum class EndResult { Done, HoldingsOpen, Collected, MonthClosed, NotFound };
// Holdings without an end date. One whose end date is still to come counts as ended:
// the owner may be terminated or deleted once every holding has its end date.
int openHoldings(Db& db, const QString& ownerNumber);
// Terminates: end date today and the terminated flag, once every holding has ended.
EndResult terminateOwner(Db& db, const QString& ownerNumber, const QDate& today);
// Deletes the owner with its holdings, fee rows and uncollected receivables in one
// transaction; its household accounts still current are moved out, so that the
// units can take their next owner. Refused (MonthClosed, nothing deleted) when a
// receivable of the owner lies in a month the signed-in department has closed.
EndResult deleteOwner(Db& db, const QString& ownerNumber, const QDate& today);

// What an owner's deletion needs of the owner's receivables. The receivables area,
// built after this one, installs it when the areas are wired (at start, and in the
// test database); before that an owner has no receivables.
struct OwnerReceivables {
    // A receivable of the owner has been collected.
    std::function<bool(Db&, const QString& ownerNumber)> collected;
    // A receivable of the owner lies in a month the signed-in department has closed.
    std::function<bool(Db&, const QString& ownerNumber)> inClosedMonth;
    // Deletes the owner's receivables, none of them collected (inside the caller's transaction).
    std::function<void(Db&, const QString& ownerNumber)> remove;
};
OwnerReceivables& ownerReceivables();

// ---- Holdings -------------------------------------------------------------

struct Holding {
    qint64 id = 0;
    qint64 unitId = 0;
    qint64 accountId = 0; // ZH_ID
    QString building;     // display address
    QString room;         // 室
    Decimal area;
    QDate purchase, apportionStart, transfer, apportionStop, start, end, moveIn;
};

// Holdings of an owner, once per household account of the same owner and unit.
QList<Holding> listHoldings(Db& db, const QString& ownerNumber);
std::optional<Holding> loadHolding(Db& db, qint64 holdingId);
// Sum of the areas held on `day`.
Decimal heldArea(Db& db, const QString& ownerNumber, const QDate& day);

struct TreeRow {
    qint64 buildingId = 0;
    QString address;
    qint64 unitId = 0; // 0: a building without current units
    QString room;
};
// Every building of an office with its current units, in display order (the owner's
// unit picker is not narrowed to the operator's building range).
QList<TreeRow> unitTree(Db& db, const QString& office);

// Name of the owner that holds the unit with an open holding; empty when none.
QString currentHolder(Db& db, qint64 unitId);
// Whether the unit's current letting state is "可出租".
bool isLettable(Db& db, qint64 unitId);
// Gross area of the unit (0 when not recorded); nullopt when the unit is unknown.
std::optional<Decimal> unitArea(Db& db, qint64 unitId);
// Tenant of a lease on the unit valid today; nullopt when the unit is not leased.
std::optional<QString> currentTenant(Db& db, qint64 unitId, const QDate& today);

struct HoldingSave {
    bool adding = true;
    qint64 holdingId = 0; // editing
    qint64 accountId = 0; // editing
    qint64 unitId = 0;
    QString ownerNumber, ownerName, ownerContact;
    Decimal area;
    QDate purchase, apportionStart, transfer, apportionStop, start, end;
    bool lettable = false;
    bool loadedLettable = false;
};

// Ok when saved; the message says why only when Refused (the screen words the others).
struct HoldingResult : ::Outcome {
    enum Kind { Saved, LeasedRefused, AccountExists, Refused } kind = Saved;
    QString tenant;      // a current lease's tenant (message), also when Saved
    QString accountName; // AccountExists: the current account's name
    bool lettingWritten = false;
};
// Why the area of a holding being added cannot be stored (negative, more than six
// decimals or beyond the column); empty when it can.
QString holdingAreaRefusal(const Decimal& area);
// Saves a holding in one transaction: the unit's letting state (unless leased),
// the holding and, when adding, the new household account; a transfer date moves
// the account out. An area that cannot be stored is Refused with nothing written.
HoldingResult saveHolding(Db& db, const HoldingSave& s, const QDate& today);

} // namespace parties::owners
