#pragma once
// The monthly meter readings (单元抄表信息) as the readings screen reads and writes
// them: the month's lines of a building's meter-unit links and of an office's master
// and other meters, saving and deleting lines, and billing the stored readings of a
// month as receivables. Reads take a fixed number of statements whatever the number
// of lines; the save is one transaction, the billing one run (under a lock that
// serialises runs) writing blocks of readings in bulk, each under a save point, and a
// block that fails again reading by reading; a refusal is thrown as DbError::refusal
// or returned with the line it names.
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

#include "common/db.h"
#include "common/outcome.h"
#include "energy/readingrules.h"

namespace energy {

// "(表具已停用)", after the meter number of an ended link.
QString endedLinkMark();
// The meter number without the ended link's mark.
QString plainMeterNumber(const QString& shown);

// A number cell as it is stored: null when empty (a cell that is no number was refused
// before; it would store 0).
QVariant readingCellValue(const QString& text);

struct ReadingBuilding {
    qint64 id = 0;
    QString text;
};
// The buildings of the office in the staff member's range, by the lengths and texts
// of 地址1 to 地址4.
QList<ReadingBuilding> readingBuildings(Db& db, const QString& office, const QString& staffNo);

// One link's line of the month: the link, its stored row, what it charges, and the
// figures as they were computed or entered (plain number texts, the date as a date text).
struct LinkReading {
    qint64 linkId = 0;
    qint64 rowId = 0;        // the month's stored row; 0: none
    qint64 receivableId = 0; // the stored row's receivable; 0: none
    QString contract;
    QString place;           // the building, room and suite
    QString customer;
    QString meter;           // the meter number
    bool ended = false;      // the link has ended: shown with endedLinkMark()
    QString feeItem, feeItemName, surchargeItem, surchargeItemName;
    std::optional<bool> billed; // the stored row's mark; empty without a row or mark
    EntryFigures figures;    // with the contract share a link under billing method 1 adds
    QString date;
};
// The links of the kind on the building's units, valid in the month, each once with
// its month's reading row, by floor, unit and contract. Two statements (with the
// item names), one round trip on PostgreSQL.
QList<LinkReading> linkLines(Db& db, qint64 buildingId, const QString& buildingText, const QString& kind, const QString& month);

// What a link's reading of the month is priced with besides the link's own figures:
// its billing method, the estimated price and share coefficient of its meter's master
// for the month, and its unit's floor area (each empty when there is none), as the
// month's lines read them.
struct LinkPricing {
    std::optional<int> method;
    std::optional<Decimal> estimated, coefficient, area;
};
// The pricing of these links in the month, by link. One statement.
QHash<qint64, LinkPricing> linkPricing(Db& db, const QString& month, const QList<qint64>& links);

// One master or other meter's line of the month, its figures as for a link.
struct MeterReading {
    qint64 rowId = 0;    // the month's stored row; 0: none
    QString meter;       // the meter number
    QString attribute;   // the meter's attribute name
    bool shares = false; // its link shares its difference
    QString last, current, date, multiplier, consumption, amount, bill;
};
// The master and other meters of the office and kind installed by the month (whose
// attribute is not a tenant meter's, or that are some meter's master), each once with
// the multiplier and share flag of a link of theirs: the first valid in the month, else
// the latest; by number. One statement. A month whose year or month is no number is
// refused (monthFormatRefusal()).
QList<MeterReading> meterLines(Db& db, const QString& office, const QString& kind, const QString& month);

// What a save or a billing run works on: the grid's loaded office, kind and month.
struct ReadingScope {
    QString office;
    QString kind;
    QString month;
    QString reader; // the signed-in user's name, stored with tenant rows
};

// Where a refused save points: the line and the field, and the message.
struct ReadingRefusal {
    int line = 0;   // 1-based data line; 0: none
    int field = -1; // the line's field (a LinkField, MeterField or UsageField); -1: none
    QString message;
    bool ok() const { return message.isEmpty(); }
};
// The lines' cells that a save stores, checked before anything is written: numbers
// that are numbers the columns hold, and a reading date (a valid date) on every saved
// link line with an amount. The first fault, in line order.
ReadingRefusal checkLinkLines(const QList<LinkReading>& lines);
ReadingRefusal checkMeterLines(const QList<MeterReading>& lines);

struct SaveResult {
    QHash<int, qint64> rowIds; // line index (0-based) -> the row now stored for it
    int written = 0;
    int billedSkipped = 0;
};
// Saves the link lines of the scope's month in one transaction: a line with a
// consumption or a subsidy, or with a stored row, is written; a line whose stored row
// is billed never is. A line without a row takes the month's row of its link when
// one exists meanwhile, else a new row with the scope's office, kind and month.
// Checks the scope's month (monthFormatRefusal) and the lines (checkLinkLines) first,
// throwing the refusal.
SaveResult saveLinkLines(Db& db, const ReadingScope& scope, const QList<LinkReading>& lines);
// Saves every meter line in one transaction (a new row looked up again by office, kind,
// meter and month). The month and the lines are checked first, as for link lines.
SaveResult saveMeterLines(Db& db, const ReadingScope& scope, const QList<MeterReading>& lines);

// Deletes a stored reading row; a billed one is refused with "单据已经生成,不能删除!",
// a master's row whose difference was shared with "已经进行过分摊,不能删除!".
// False when the row no longer exists.
bool deleteLinkReading(Db& db, qint64 rowId);
bool deleteMeterReading(Db& db, qint64 rowId);

// "<month>已经封帐,不能再生成该月份的单据" when the office closed the month or a later one;
// empty otherwise.
QString closedMonthRefusal(Db& db, const QString& office, const QString& month);

struct BilledReading {
    qint64 linkId = 0;
    qint64 rowId = 0;
    qint64 receivableId = 0;
    qint64 surchargeId = 0; // 0: none made
};
// Not ok: refused (the message: the month that is closed or no month), nothing billed.
struct BillingResult : ::Outcome {
    QList<BilledReading> billed;
    // The reading that failed, which stopped the run: nothing of it is written, the
    // readings before it (billed) are kept.
    std::optional<DbError> failure;
    qint64 failedLink = 0;
    QString failedMeter;
};
// Bills the stored, unbilled rows of the scope's month of these links (fee item set),
// in the order of the links, in one run (RowRun) under a lock that serialises billing
// runs: per reading its receivable, its surcharge receivable (a surcharge with an
// item, unless the row's surcharge receivable still exists) and the mark, which stand
// or fall together, so that no receivable stands without its marked reading. Readings
// are billed a block at a time in bulk under a save point; a block that fails is billed
// again reading by reading, each under a save point of its own: the reading that fails
// is rolled back alone and stops the run (failure); the readings before it stay billed.
// The receivables are open and unnumbered: no ZJ_HM.
// `precision` writes the surcharge into the description. A month that is no YYYYMM
// (refusal monthFormatRefusal()) or a closed month bills nothing.
BillingResult billReadings(Db& db, const ReadingScope& scope, const QList<qint64>& linkIds, Precision precision);
// Tests: runs before each reading's mark, with the reading row's ID (again for the
// readings of a block that failed, as they are billed one by one).
void setBeforeBillingMarkHook(std::function<void(qint64 rowId)> hook);

} // namespace energy
