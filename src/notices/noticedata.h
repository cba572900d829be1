#pragma once
// Payment notices in the database: the contracts and parking holders due a notice,
// the fee periods due in a month, generating notices (收费通知单信息) and linking
// their receivables (WYZJ.收费通知ID), deleting them, the notice lists and the check
// for contracts whose fee periods or receivables are missing. Data access only: it
// takes Db&, throws DbError and never shows a message.
#include <functional>
#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

#include "common/decimal.h"
#include "contracts/feeperiods.h"

class Db;

namespace notices {

// What every query of a run reads from the screen's choices.
struct Choice {
    QString office;             // GYD_DH
    QString month;              // "YYYYMM", already checked
    QString typeName;           // 通知单类型.类型名称
    bool byDisplayName = false; // the type names its items by display name
    QStringList itemKeys;       // display names, or fee item codes
};

// A fee item of a notice type as the item lists keep it: the key the queries take
// (the display name, or the fee item code), its name, and the entry shown.
struct TypeItem {
    QString key;   // 显示名称, or SetupSFXM.DH
    QString name;  // 显示名称, or SetupSFXM.XM
    QString entry; // the display name, or "code name"
};
// The fee items of a type in the item lists' order: display names (one per name), or
// fee items by code; items without a SetupSFXM row are left out.
QList<TypeItem> typeItems(Db& db, const QString& typeName, bool byDisplayName);
// The keys of `items` as the queries take them: each once, none empty.
QStringList itemKeys(const QList<TypeItem>& items);

// ---- contracts due ----

// A fee period due a notice in the month: the stored period, with the months its
// notice covers as the notices read them.
struct DueFeePeriod : contracts::FeePeriod {
    int monthCount = 1; // 通知单打印月份数, 1 when none is stored
    QString startMonth; // 通知单打印起始月份 as stored, or the month when empty
};

// The fee periods of the office's contracts, of the type's items, that run in the
// month (start month to end month, both included; a period without end date is
// never due) and whose notice cycle falls on it. In stored order.
QList<DueFeePeriod> dueFeePeriods(Db& db, const Choice& c);
// The month count of a contract's first due fee period (0 stays 0); 1 when it has none.
int monthCountOf(const QList<DueFeePeriod>& due, const QString& contractNo);

struct ContractNode {
    QString contractNo;
    QString name;     // 对方单位
    QString location; // 座落
    bool overdue = false;
    QString text() const; // "number name", " [已超期]" when overdue
};
struct BuildingNode {
    qint64 id = 0;
    QString address;
    QList<ContractNode> inForce;
    QList<ContractNode> ended;
};
// Tree keys: building "L<id>", groups "L<id> LX" / "Z<id> ZZ", contract "H<no>@<id>".
QString contractKey(const QString& contractNo, qint64 buildingId);
// The contract number of a contract key; empty for other keys.
QString contractOfKey(const QString& key);

// The office's buildings among `buildingIds` (the operator's range), in building
// order, each with the contracts that have units in it and receivables still owed of the
// type's items charged in or before the month on no notice yet. `dueContracts`
// limits the contracts when given.
QList<BuildingNode> contractTree(Db& db, const Choice& c, const QList<qint64>& buildingIds, const std::optional<QStringList>& dueContracts,
                                 const QDate& today);

// ---- parking holders due ----
struct Holder {
    qint64 registrationId = 0;
    QString space; // 车位编号
    QString name;  // 车主姓名
    QString plate; // 牌照号
    QString customerNo;
    QString text() const; // "[space] name 牌照：plate"
};
struct Garage {
    QString code;
    QString name;
    QList<Holder> holders;
};
// One node per registration with receivables still owed of the type's items charged in
// or before the month on no notice yet; garages by code, holders by space.
QList<Garage> holderTree(Db& db, const Choice& c);

// The registrations one parking notice covers.
struct HolderGroup {
    QList<qint64> registrations;
    QList<qint64> leaving; // the registrations that leave the holder list with it
    QString name;          // the holder's name, blanks around it removed
    QString customerNo;    // of the ticked holder the notice is made for, as listed
};
// One group per ticked holder, in list order; merged: a ticked holder takes the later
// listed registrations of the same name (blanks around it ignored, customer numbers
// not looked at), and every registration of that name leaves the list with it, so a
// ticked holder of a name already handled makes no group of its own.
QList<HolderGroup> holderGroups(const QList<Holder>& listed, const QSet<qint64>& ticked, bool merge);

// ---- generation and deletion ----

// One notice as it is stored: the payer's columns (names and values), the notice
// month, the format (格式) and the day it is made.
struct NoticeHead {
    QStringList columns;
    QVariantList values;
    QString month;
    QString format;
    QDate created;
};
// What a notice may take besides being on no notice yet: open receivables (owner
// notices), or those still owed (contract and parking notices: uncollected, on a
// receipt or not, neither settled nor adjusted).
enum class NoticeTakes { Open, Owed };
// Stores one notice and links the receivables that `rows` (a condition on WYZJ w
// joined with its fee item SetupSFXM s, with its binds) selects, each only while
// `takes` lets it and it is on no notice, in one transaction. The total is the sum
// linked; a notice that links nothing, whose rows have no amount, or that totals zero
// (unless `keepZeroTotal`) is not kept (0 is returned). Every notice generation stores
// its notices here.
qint64 storeLinkedNotice(Db& db, const NoticeHead& head, const QString& rows, const QVariantList& rowBinds,
                         NoticeTakes takes = NoticeTakes::Open, bool keepZeroTotal = false);

// Each notice is stored and linked in one transaction: only receivables still on no
// notice are linked, the total is the sum linked, and a notice that links nothing or
// totals zero is not kept. Returns the ids of the notices made.
// Contracts: each once, however often listed; the month count is the contract's
// first due fee period's (1 when none).
// `contracts` holds one entry per node of the contract tree, in tree order, empty for
// a node that makes no notice; `progress` hears the 1-based position of every entry,
// used or skipped, once it is done.
QList<qint64> generateContractNotices(Db& db, const Choice& c, const QStringList& contracts, const QList<DueFeePeriod>& due,
                                      const QDate& today, const std::function<void(int)>& progress = {});
// The second notice screen's contract notices: as above, but each due fee period of
// the contract brings the receivables of its own fee item up to the last month of its
// own month count, a contract without a due fee period gets none, and a notice whose
// receivables total zero is kept.
QList<qint64> generateDuePeriodNotices(Db& db, const Choice& c, const QStringList& contracts, const QList<DueFeePeriod>& due,
                                       const QDate& today, const std::function<void(int)>& progress = {});
// The contracts of `contracts` (each once, in order) that none of the notices `made` is for.
QStringList contractsWithoutNotice(Db& db, const QStringList& contracts, const QList<qint64>& made);
QList<qint64> generateParkingNotices(Db& db, const Choice& c, const QList<HolderGroup>& groups, const QDate& today);
// Deletes a notice and releases its receivables in one transaction; false when it is gone.
bool deleteNotice(Db& db, qint64 id);

// ---- notice lists ----
struct NoticeRow {
    qint64 id = 0;
    QString contractNo;
    QString customerNo;
    QString customerName;
    QString location; // 座落, whole
    QString month;
    Decimal amount;
    QString inWords;
    QDate created;
    Decimal area;
};
// The month's notices of the type for contracts of the office with units in the building;
// building 0: every contract of the office whose location is set.
QList<NoticeRow> leaseNotices(Db& db, const QString& office, const QString& month, const QString& typeName, qint64 buildingId);
// The month's parking notices of the office whose holder has a registration in the garage.
QList<NoticeRow> parkingNotices(Db& db, const QString& office, const QString& month, const QString& garageCode);

// ---- the check ----
struct CheckRow {
    QString contractNo;
    QString customerNo;
    QString customerName;
    QString kind; // "收费时段未设置" or "应收帐未生成"
    QString item;
};
// Contracts of the office not stopped by the month that lack a fee period of an
// item covering it (one row per item lacked, item as its entry), then fee periods of
// the type's items covering the month that produced no receivable. A period covers
// its start month through its end month; one without end date covers none.
QList<CheckRow> missingPeriodCheck(Db& db, const Choice& c, const QList<TypeItem>& items);

// ---- screen lists ----
struct GarageChoice {
    QString code;
    QString name;
};
QList<GarageChoice> garages(Db& db, const QString& office);
struct OfficeContact {
    QString name, address, phone;
};
OfficeContact officeContact(Db& db, const QString& office);

} // namespace notices
