#pragma once
// The meter-unit links (单元表具设置) as the link screen reads and writes them: the
// meter tree's two views, the unit of a link, the contract units to pick from, one
// meter with its current link, and saving, ending and deleting a link. Reads take a
// fixed number of statements whatever the number of meters; every write is one
// transaction, a refusal thrown as DbError::refusal.
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "common/decimal.h"

class Db;
struct NamedQuery;

namespace energy {

// What the views show: one office and kind, the operator's buildings of that office.
struct LinkScope {
    QString office;
    QString kind;
    QString staffNo; // whose 楼域范围设置 rows give the buildings
};

// A node of the meter tree under the root.
struct LinkTreeEntry {
    QString meter;
    qint64 linkId = 0; // 0: shown without a link
    QString label;     // contract label; in the ended view followed by "合同已中止" when ended
    bool inUse = true;
    QString contract;  // the linked contract's number; empty without a link
};
// Current view: every meter of the office and kind without a stop date, each with its
// current tenant link on a running approved contract's unit in the operator's
// buildings (the first by 设置ID), by meter number. One statement.
QList<LinkTreeEntry> currentLinkTree(Db& db, const LinkScope& scope);
// Its read, both back ends' texts (they differ in the order asked for; both run on
// either back end): binds :kind, :office and :staffNo.
const NamedQuery& currentLinkTreeQuery();
// Ended view: the ended tenant links of the kind on units of the operator's
// buildings, one node per link, by meter number and link. One statement.
QList<LinkTreeEntry> endedLinkTree(Db& db, const LinkScope& scope);

struct LinkUnit {
    qint64 buildingId = 0;
    qint64 unitId = 0;
    qint64 linkId = 0;
    QString label; // unit label
};
// The unit of a link as its tree node shows it; nullopt when the unit lies outside
// the view (another building, a contract no longer running in the current view).
std::optional<LinkUnit> linkUnit(Db& db, const LinkScope& scope, const QString& meter, qint64 linkId, bool endedView);

struct PickerUnit {
    QString contract;
    QString counterparty;
    qint64 buildingId = 0;
    qint64 unitId = 0;
    QString unitLabel;
    QString meter; // a current link's meter on the unit; empty when none
};
// Units of approved contracts in the operator's buildings (running, or terminated),
// with the meter of each current link (a unit with two is listed twice), by
// contract, address length, address and unit.
QList<PickerUnit> contractUnits(Db& db, const LinkScope& scope, bool terminated);

// The entry area's values.
struct LinkValues {
    QString feeItem;
    QString startMonth;
    Decimal startReading;
    Decimal valleyStartReading;
    bool surcharge = false;
    Decimal surchargeRate;
    QString surchargeItem;
    bool fixedSubsidy = false;
    Decimal fixedPrice;
    bool fixedPriceBlank = false; // shown empty: a meter without link offers no price
    QString remark;
    Decimal multiplier{1};
    int method = -1;
    Decimal subsidyAmount;
    bool share = false;
};

// A meter with its current link (of the meter's own kind), as the entry area shows it.
struct MeterWithLink {
    QString meter;
    QString kind;
    QString attribute; // the meter's attribute code
    bool linked = false;
    qint64 linkId = 0;
    LinkValues values;
};
// The meter and its current link of `kind`; without one, the meter's defaults.
// nullopt when the meter does not exist.
std::optional<MeterWithLink> meterWithLink(Db& db, const QString& kind, const QString& meter);

// The entry area as typed.
struct LinkPanel {
    QString startReading, valleyStartReading, startMonth, fixedPrice, subsidyAmount, surchargeRate, multiplier, remark;
    QString feeItem, surchargeItem; // codes; empty when none chosen
    int method = -1;
    bool fixedSubsidy = false, surcharge = false, share = false;
};
enum class LinkBox { None, StartReading, StartMonth, Multiplier, FixedPrice, FeeItem, SurchargeRate, SurchargeItem };
struct LinkPanelRead {
    LinkValues values;
    QString refusal;
    LinkBox box = LinkBox::None;
    bool ok() const { return refusal.isEmpty(); }
};
LinkPanelRead readLinkPanel(const LinkPanel& panel);

struct LinkTarget {
    QString kind;
    QString meter;
    qint64 unitId = 0;
    QString contract;
    QString attribute; // the attribute box's code
};
struct LinkSaved {
    qint64 linkId = 0;
    bool added = false;
};
// Saves over the current link of the kind, meter and unit, or adds one (unit,
// contract and attribute only then); sets the meter's attribute in the register.
// A meter of another kind is refused.
LinkSaved saveLink(Db& db, const LinkTarget& target, const LinkValues& values);
// Ends the current links of the meter and kind under the contract; returns how many.
int endLinks(Db& db, const QString& kind, const QString& meter, const QString& contract, const QDate& ended);
// Deletes one ended link; a current one is refused.
void deleteEndedLink(Db& db, qint64 linkId);

} // namespace energy
