#pragma once
// The two reports of apportioned energy: a month's top-level meters with the sub-meter
// receivables behind each (own use, subsidy, share, surcharge), and each top-level
// meter's bill set against what its sub-meters charged per building area, with the
// tenants of an area. Top-level meters are meters without a master. Reads only; the
// screens make their grids' rows (totals, plain texts) of the rows read.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "common/decimal.h"

class Db;

namespace energy {

struct ReportScope {
    QString office;
    QString kind;
    QString month;
};

// ---- Apportioning usage report ----

// A top-level meter's reading of the month: its amount and bill.
struct TopMeterReading {
    QString meter;
    std::optional<Decimal> amount, bill;
};
// The month's readings of the office's top-level meters of the kind, by number. One
// statement.
QList<TopMeterReading> usageTopMeters(Db& db, const ReportScope& scope);

// One receivable of a direct sub-meter.
struct UsageRow {
    QString meter, contract, customer, place;
    std::optional<Decimal> consumption, multiplier, price, amount, subsidy, share, surcharge, rate;
};
// The receivables of the month of the master's direct sub-meters' links valid in the
// month, by floor. One statement.
QList<UsageRow> usageRows(Db& db, const QString& master, const QString& kind, const QString& month);


// ---- Apportioning summary by building area ----

struct SummaryMeter {
    QString number;
    std::optional<Decimal> bill;
};
struct SummaryArea {
    QString master;
    qint64 building = 0;
    QString address;
    std::optional<Decimal> charged;
};
// The month's readings of the office's top-level meters of the kind, by the length of the
// number, then the number. One statement.
QList<SummaryMeter> summaryMeters(Db& db, const ReportScope& scope);
// What the month's receivables of the direct sub-meters of these masters charged per
// building, by master, building and address. One statement.
QList<SummaryArea> summaryAreas(Db& db, const ReportScope& scope, const QStringList& masters);


struct TenantCharge {
    QString address, tenant;
    std::optional<Decimal> charged;
};
// The tenants charged through the master's direct sub-meters on the building. One statement.
QList<TenantCharge> areaTenants(Db& db, const ReportScope& scope, const QString& master, qint64 building);

} // namespace energy
