#pragma once
// The shop boards' reads: offices, the board's records as of a date (a fixed
// number of statements, whatever the number of units), a let unit's contract details, its
// fee standards and billed turnover. Fee-standard and turnover tables are read
// only where this database has them.
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "property/board.h"

class Db;

namespace property::boarddata {

// Everything the board shows for an office, limited to the given buildings, as of a
// date: the buildings, the business types, the units with the letting states that
// hold on the date, and the contract links (four statements); with `holdingsAt`
// valid also the owner holdings current at that moment whose owner is on record (a
// fifth). An empty building list reads nothing.
property::board::Input load(Db& db, const QString& officeCode, const QList<int>& buildingIds, const QDate& date,
                            const QDateTime& holdingsAt = QDateTime());

struct ContractDetail {
    QString contractNo, contractName;
    QDate start, end;
    QString remark, signName;
};
// The unit's contract link not ended before the date (one ending on it counts), whatever
// its start: a started one before one that starts later, then the latest started; with
// its tenant's remark and sign name. A contract whose tenant is not on record is not
// found, as the board does not show it let.
std::optional<ContractDetail> contractDetail(Db& db, qint64 unitId, const QDate& date);

// A line of a contract's fee list: fee standards with a fixed amount, then the
// turnover rows whose receivable has been generated.
struct FeeLine {
    QString item;   // SetupSFXM.XM
    QString period; // fee period, or the commission's description
    QString price;  // "0.00"; empty when the database holds none
    QString amount; // "0.00"; empty when the database holds none
};
QList<FeeLine> feeLines(Db& db, const QString& contractNo);

// The fee list's first part: the contract's fee periods charged a fixed amount. The
// contracts area, built after this one, owns the periods and installs their reader
// when the areas are wired (at start, and in the test database); before that a
// contract lists none.
using FixedFeeLines = std::function<QList<FeeLine>(Db&, const QString& contractNo)>;
FixedFeeLines& fixedFeeLines();

// The tenant or owner attribute list ("客户属性" or "业主属性"), by code: the
// legends of the attribute colour modes. Appended to `into` in code order; a row
// whose colour is empty or not a whole number ends the read with a DbError naming
// it, the rows before it kept in `into`.
struct AttributeColour {
    QString code, name;
    qint64 colour = 0;
};
void attributeColours(Db& db, const QString& table, QList<AttributeColour>& into);

// The records of the given offices that a day-by-day statistic over a period needs,
// read once in two statements whatever the length of the period: the units of
// the offices' buildings in use at some moment of it, their letting states set
// before its end (the latest one before it included), and the links of the offices'
// contracts that started before its end and had not ended before its start. Each
// stored moment is kept as it stands (a time of day matters to the rules that read it).
struct PeriodUnit {
    property::board::UnitRec rec; // id, building, area
    QDateTime start, end;
};
struct PeriodState {
    property::board::StateRec rec; // unit id and state
    QDateTime set;
    bool hasState = false; // 状态 is not null
};
struct PeriodLink {
    property::board::LinkRec rec;                       // unit id and contract id
    QDateTime start, end;                               // 合同单元信息.起始日期, 终止日期
    QDateTime contractStart, contractEnd, contractStop; // 合同信息.起租日期, 终止日期, 合同中止日期
};
struct PeriodInput {
    QList<PeriodUnit> units;
    QList<PeriodState> states;
    QList<PeriodLink> links;
};
// Units and states through 楼表.管理处, links through 合同信息.区域代号; an empty office
// list reads nothing.
PeriodInput loadPeriod(Db& db, const QStringList& officeCodes, const QDate& from, const QDate& to);

// A stored date or date-time as a read hands it back (ISO text on SQLite, values on
// PostgreSQL), with its time of day; ISO text is read without a format parser.
QDateTime storedMoment(const QVariant& v);

// Counts the statements that load() runs (for the benchmark and tests).
int lastLoadQueryCount();

} // namespace property::boarddata
