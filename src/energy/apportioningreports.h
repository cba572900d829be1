#pragma once
// The two reports of apportioned energy: a month's top-level meters with the sub-meter
// receivables behind each (own use, subsidy, share, surcharge), and each top-level
// meter's bill set against what its sub-meters charged per building area, with the
// tenants of an area. Top-level meters are meters without a master. Reads only; the
// grid rows (totals, plain texts) are plain functions of the rows read.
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

// "序", "总表编号", "分摊金额", "帐单金额": the month's readings of the office's top-level
// meters of the kind, by number. One statement.
QList<QStringList> usageTopMeters(Db& db, const ReportScope& scope);

// One receivable of a direct sub-meter.
struct UsageRow {
    QString meter, contract, customer, place;
    std::optional<Decimal> consumption, multiplier, price, amount, subsidy, share, surcharge, rate;
};
// The receivables of the month of the master's direct sub-meters' links valid in the
// month, by floor. One statement.
QList<UsageRow> usageRows(Db& db, const QString& master, const QString& kind, const QString& month);

namespace usagereport {
enum Column { No = 0, Meter, Contract, Customer, Place, Consumption, Multiplier, Price, OwnUse, Subsidy, Share, Surcharge, Rate, Amount,
              Received, Balance, Spare, Count };
}
// The grid's rows: one a receivable, then "合计" with the sums of own use, subsidy, share
// and amount as shown (two decimals) when there is any row. Own use is the amount less
// share, subsidy and surcharge; empty without an amount.
QList<QStringList> usageGridRows(const QList<UsageRow>& rows);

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

namespace summarygrid {
enum Column { No = 0, Meter, Bill, Address, Charged, Balance, Detail, Building, Count };
}
enum class SummaryRowKind { Area, Subtotal, Total };
struct SummaryGridRow {
    SummaryRowKind kind = SummaryRowKind::Area;
    QStringList cells;
};
// Per meter its area rows and a subtotal row ("小计：", bill − charged), then "合计：" with
// the bills and charged totals as plain numbers (when there is any row). An area whose
// sum is null counts 0.
QList<SummaryGridRow> summaryGridRows(const QList<SummaryMeter>& meters, const QList<SummaryArea>& areas);

struct TenantCharge {
    QString address, tenant;
    std::optional<Decimal> charged;
};
// The tenants charged through the master's direct sub-meters on the building. One statement.
QList<TenantCharge> areaTenants(Db& db, const ReportScope& scope, const QString& master, qint64 building);
// The detail grid's rows: one a tenant, then "合计：" when there is any.
QList<QStringList> tenantGridRows(const QList<TenantCharge>& rows);

} // namespace energy
