#pragma once
// The customer list report: for the ticked buildings and a month, every lease
// contract placed by its first unit with its fee standards, the charging method,
// the standard amount and the change of the unit price against the previous fee
// period of the same fee item, closed by a total of the standard amount column.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "common/decimal.h"
#include "contracts/feeperiods.h"

class Db;
struct Session;

namespace receipts::customerlist {

constexpr int kColumns = 16;
QStringList headers();

// A fee period as the list holds one a contract lacks: no item, no amount stored.
contracts::FeePeriod noFeePeriod();

// One contract and fee standard as the query returns it: the contract's columns and
// the stored fee period (its item name empty when missing, none when the contract has
// no fee standard).
struct FeeRow {
    QString contract, customer, location;
    std::optional<Decimal> area, contractAmount;
    QDate start, end;
    contracts::FeePeriod period = noFeePeriod();
    QString business;
};

// The method as the list reads the flags: by day before every usage flag (a row by
// day is a fixed amount by day, whatever else is set), then quantity, area and
// reading in that order, where a fee period takes reading, area, quantity; none set:
// the monthly fixed amount.
contracts::PeriodMethod listMethod(const FeeRow& r);
// "按天计费", "按实际发生数×单价", "租赁面积×单价×数量", "按抄见数×单价" or "按固定金额".
QString methodText(const FeeRow& r);
// True when the row's standard amount is its fixed amount (by day or no method flag).
bool standardIsFixedAmount(const FeeRow& r);
// The standard amount: the fixed amount "#0.00" or the unit price as a plain number.
QString standardText(const FeeRow& r);
// "#0.00", or "0" when missing.
QString areaText(const std::optional<Decimal>& v);
// Change of the unit price from q (previous) to p: "-25.00%", "20.00%", "35.00%", "0.00%".
QString ratioText(Decimal p, Decimal q);

// A grid row of the list and what it adds to the total.
struct ListRow {
    QStringList cells; // kColumns texts
    Decimal counted;   // what it adds to the total: its standard amount as shown (a unit price on unit-price rows)
};
// The rows of a list, numbered from 1, with the change ratios.
QList<ListRow> buildRows(const QList<FeeRow>& rows);
// The total row: "合计" in column 1, the total in column 13.
QStringList totalRow(const QList<ListRow>& rows);
// The rows whose customer name contains the text (blanks around it removed, case
// counting), renumbered from 1; an empty text finds nothing.
QList<ListRow> filterRows(const QList<ListRow>& rows, const QString& text);

struct BuildingNode {
    qint64 id = 0;
    QString address;
};
struct OfficeNode {
    QString code, name;
    QList<BuildingNode> buildings;
};
// The user's offices with the buildings of the operator's range.
QList<OfficeNode> officeTree(Db& db, const Session& user);

// The contracts placed in the buildings that started in or before the month.
QList<FeeRow> loadFeeRows(Db& db, const QList<qint64>& buildingIds, const QDate& month);

} // namespace receipts::customerlist
