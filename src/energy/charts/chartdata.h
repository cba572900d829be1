#pragma once
// What the energy charts read: the meter tree of an office and kind, the pie's
// consumption by attribute, the attribute and level lists, and the month pivot of
// one year that the trend and year screens show. Read only; values are bound.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "common/decimal.h"
#include "common/namedquery.h"
#include "reference/reference_data.h"

class Db;
struct Session;

namespace charts {

// A period of one year: "YYYY" and two months "01" to "12".
struct ChartPeriod {
    QString year;
    QString first;
    QString last;
    QString fromKey() const { return year + first; }
    QString toKey() const { return year + last; }
};

// The office list of the chart screens: the commercial offices of the user's department
// (all of them with the review right), by the length of the code, then the code.
QList<reference::OfficeChoice> chartOffices(Db& db, const Session& user, bool everyCommercial);

// One node of the meter tree: the root's key is "Root"; a meter's key is "L", its
// level and its number; its parent the root (level 1) or the master's node.
struct MeterNode {
    QString key;
    QString parentKey;
    QString meter;
    QString text;
    int level = 0;
    int image = 2; // 2 level 1 in use, 3 deeper in use, 4 out of use
};
// The meters of the office and kind that can be placed in the tree, parents first,
// each once, with the households linked to it in its text.
QList<MeterNode> meterTree(Db& db, const QString& office, const QString& kind);

struct PieAttribute {
    QString code;
    QString name;                 // "属性【业户表】" / "【非业户】"
    Decimal consumption;
};
// The consumption of the ticked meters' direct sub-meters in the period, by attribute.
QList<PieAttribute> pieAttributes(Db& db, const QString& office, const QString& kind, const ChartPeriod& period,
                                  const QStringList& ticked);
// The ticked meters' own consumption in the period.
Decimal tickedConsumption(Db& db, const QString& office, const QString& kind, const ChartPeriod& period, const QStringList& ticked);

struct AttributeItem {
    QString code;
    QString text;      // "编号 属性【单元表具】"
    bool household = false;
};
// The attributes of a kind, by the length of the code, then the code.
QList<AttributeItem> attributeItems(Db& db, const QString& kind);
// The meter levels of the kind in the office, ascending.
QList<int> meterLevels(Db& db, const QString& kind, const QString& office);
// "2 第2层级表具".
QString levelText(int level);

struct PivotRow {
    QString code;
    QString name;             // 属性, "【单元表具】" after a household attribute's
    QString bareName;         // 属性 alone
    QList<Decimal> months;    // first month first
};
struct MonthPivot {
    QList<PivotRow> rows;     // the ticked attributes, by code
    Decimal largest;          // the largest attribute-month total of every attribute; 0 when none
};
// The month pivot of one year: two statements (the totals by attribute and month,
// the ticked attributes).
MonthPivot monthPivot(Db& db, const QString& office, const QString& kind, int level, const ChartPeriod& period, const QStringList& codes);
// The month pivots of the years compared, months `first` to `last` of each, one a year
// in the order given (a year named twice gets its pivot twice): each as monthPivot
// gives it, in the same two statements for every year, so that the readings are
// scanned once whatever the number of years.
QList<MonthPivot> yearPivots(Db& db, const QString& office, const QString& kind, int level, const QStringList& years, const QString& first,
                             const QString& last, const QStringList& codes);
// yearPivots' read of the totals by attribute and month, with its values: both back
// ends' texts (SQLite's also bounds the months by one range around every year's, when
// the years and months are all digits; both run on either back end) for the distinct
// years given.
struct ChartRead {
    NamedQuery query;
    QVariantMap values;
};
ChartRead yearTotalsRead(const QString& office, const QString& kind, int level, const QStringList& distinct, const QString& first,
                         const QString& last);

} // namespace charts
