#pragma once
// Readings taken with the phone app (能耗APP抄见数, written by the app): the review of a
// month's unimported readings of an office and meter kind beside their history (the
// previous reading, the same month of last year, the average of the twelve months
// before) and the office's difference rate, the plain checks of a row, and the import
// of the accepted rows into the month's readings with the app readings' stamps.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "common/decimal.h"
#include "common/outcome.h"

class Db;
class Dialect;

namespace energy {

// The record of a listed app reading: what the import writes.
struct AppReadingRow {
    qint64 appId = 0;      // 能耗APP抄见数.ID
    QDateTime readingTime; // the app's 抄表日期
    QString reading;       // the app's reading as stored
    // Why the import cannot take the reading (one beyond the range of a number, as
    // the app may store it); empty when it can. Such a reading is listed as it is
    // stored, with no figures, never normal.
    QString unreadable;
    QString reader;
    bool hasPhoto = false; // the app stored a picture of at least one byte
    qint64 linkId = 0;     // tenant meters: the link
    QString contract, item, surchargeItem; // tenant meters: the link's
    QString kind, meter, office, month;
    QString last;          // the previous reading, "0.000"; empty when none
    Decimal price, subsidy, surchargeRate, multiplier; // 0 when none
};

// A listed app reading: its record, the meter as named, and the figures as the review
// shows them (one decimal; the rate two), with the checks made of them.
struct AppLine {
    AppReadingRow record;
    std::optional<QString> meterName; // the register's 器具名称; none: no name row
    bool meterStopped = false;        // the register marks the meter stopped
    QString attribute;
    QString address, tenant; // tenant meters only
    QString date, reading, last, consumption, lastYear, average, rate, multiplier;
    bool sameOk = false;    // 同期值比较 √
    bool averageOk = false; // 平均值比较 √
    bool duplicate = false; // 重复抄表: another listed reading of the meter in its month
    bool normal = false;    // 耗量正常 √
};

// What a review lists: an office, a meter kind and a month YYYYMM.
struct AppQuery {
    QString office;
    QString kind;
    QString month;
};

// How a listing reads the twelve months before its month. Keyed: grouped with a
// "month:reading" text a row, whose greatest gives the latest reading; both back ends
// run it. BareColumns: where the back end gives a group's bare columns the row of its
// only MAX (Dialect::bareColumnsOfOnlyMax, SQLite), grouped by meter without the text
// a row, the meters that rule does not settle read again keyed; elsewhere it reads
// keyed. Both give the same lines; a listing reads the back end's own way
// (appWindowReadOf).
enum class AppWindowRead { Keyed, BareColumns };
AppWindowRead appWindowReadOf(const Dialect& d);

// A reading the app stored that no figure can be made of is listed as not importable
// (AppReadingRow::unreadable), the other readings as always.
// The unimported readings of tenant meters: links of the kind in force in the month
// (the shared link rule) with a tenant attribute, a fee item, a unit of one of the
// office's buildings tied to the link's contract, and a meter in the register; by unit
// number, contract and reading time. Statements whatever the number of meters: the
// lines; the window; read bare, once more for the meters it does not settle; and, when
// some link has no reading in the window, the latest reading before it.
QList<AppLine> tenantAppLines(Db& db, const AppQuery& q, AppWindowRead how);
QList<AppLine> tenantAppLines(Db& db, const AppQuery& q);
// The unimported readings of the office's meters of the kind, installed by the month,
// that serve no tenant or are some meter's master; by meter number. Statements as the
// tenant lines take them.
QList<AppLine> otherAppLines(Db& db, const AppQuery& q, AppWindowRead how);
QList<AppLine> otherAppLines(Db& db, const AppQuery& q);

// The marks of one row, from its shown texts: whether each comparison passes.
struct AppChecks {
    bool same;    // 同期值比较
    bool average; // 平均值比较 (and 耗量正常)
};
// A comparison passes when there is no reference (0), else when P lies within
// reference ± |P − reference| × rate / 100.
bool withinDifference(const Decimal& p, const Decimal& reference, const Decimal& ratePercent);
AppChecks appChecks(const QString& consumption, const QString& lastYear, const QString& average, const QString& rate);
// 本期耗量 as shown: (N − L) × multiplier at one decimal.
QString appConsumption(const QString& reading, const QString& last, const QString& multiplier);
// 12个月平均耗量 as shown: the sum ÷ 12 at one decimal.
QString appAverage(const Decimal& sum);
// The rows read twice: a row whose meter text and reading month another row shares.
QList<bool> secondReadings(const QList<std::pair<QString, QString>>& meterAndMonth);
// Whether the import takes a row: consumption not 0 and 耗量正常 or 检查确认.
bool appRowAccepted(const QString& consumption, bool normal, bool confirmed);

// One listed reading handed to the import: its record, its consumption as shown, and
// whether it is normal and whether the user confirmed it.
struct AppImportLine {
    AppReadingRow record;
    QString consumption;
    bool normal = false;
    bool confirmed = false;
};
// Whether the import takes a line: as appRowAccepted, except that a negative reading is
// never taken as normal, only when the user confirmed it.
bool appLineAccepted(const AppImportLine& line);
// A row the import took or passed over, and why (row: the grid row, from 1; 0 for an app
// reading that no grid lists).
struct AppImportRow {
    int row = 0;
    QString meter;
    QString what;
};
// Not ok: refused, nothing was written; the message says why.
struct AppImportResult : ::Outcome {
    int imported = 0;
    int stamped = 0;
    QStringList billed;  // meters whose month's reading is billed: left as they are, unstamped
    QStringList elsewhere; // meters whose app reading another user imported meanwhile
    QList<AppImportRow> taken;
    QList<AppImportRow> skipped;
};
// The first value of an accepted line that its column cannot keep (the reading, the
// previous reading, the consumption, multiplier, price, subsidy or surcharge rate),
// naming the grid row (from 1); empty when every value fits.
QString appLineRefusal(int row, const AppImportLine& line, bool tenant);
// One line per row of a report: "第3行 表具DB32-01：…".
QStringList appImportLines(const QList<AppImportRow>& rows);
// The import in one transaction: each accepted row writes the month's reading row of
// its meter (added, or the stored one updated, never a billed one; a tenant's with the
// price the readings screen takes and the amount and surcharge of the consumption at
// it, to the fen, replacing what an earlier consumption left), and every listed
// app reading is stamped while still unstamped. A row whose meter the register does
// not hold is refused (nothing is written); an unreadable one is never taken. A value beyond its column refuses the
// whole import before anything is written; a failure leaves everything as it was. The
// result lists every row taken and skipped with the reason, and the month's app
// readings of meters the register does not know (never listed, left unstamped).
AppImportResult importAppReadings(Db& db, bool tenant, const QList<AppImportLine>& lines, const QString& userName);

// The month's unimported app readings (office, kind) of meters the register does not
// know, which neither listing shows: one row each, with its reading.
QList<AppImportRow> unknownMeterAppReadings(Db& db, const AppQuery& q);

struct AppBuilding {
    qint64 id = 0;
    QString text;
};
// Every building of the office with its address text, by the length and text of each
// address part.
QList<AppBuilding> appBuildings(Db& db, const QString& office);

// The phone app's side: stores a reading as the app does (tests and demo data).
qint64 writeAppReading(Db& db, const QString& office, const QString& kind, const QString& meter, const Decimal& reading, const QDateTime& taken,
                       const QString& reader, const QByteArray& photo = QByteArray());

// The schema step of the app's table.
void createAppReadings(Db& db);

} // namespace energy
