#pragma once
// The occupancy rate of management offices day by day over a period: for each day
// the share of the counted units (by area or by number) that a live contract link
// covers, once with contracts counted through their agreed end date (theoretical)
// and once through the date they were actually ended (actual). The period's units,
// letting states and links are read once (property::boarddata::loadPeriod) and the days are
// swept in memory.
//
// A day D is compared as its first moment: a start counts on D when it lies on or
// before D 00:00, so a start carrying a time of day takes effect the next day; a
// unit's end must lie after D 00:00, so a unit ending on D no longer counts on D; a
// contract's or link's end counts through its own day (end plus one day after D 00:00).
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "common/decimal.h"
#include "property/board_data.h"

namespace report {
class RunControl;
}

namespace reports {

// The first day on which a start moment holds; invalid for no start (never).
QDate firstDayFrom(const QDateTime& start);
// The last day before an end moment (end after the day's start); invalid for no end (open).
QDate lastDayBefore(const QDateTime& end);
// The last day an end moment counts through (end plus one day after the day's start).
QDate lastDayThrough(const QDateTime& end);

// The counted and let figures of one day.
struct OccupancyFigures {
    Decimal countedArea, letArea;
    qint64 countedUnits = 0, letUnits = 0;
    // Let over counted, by area or by number; 0 unless both counted figures are non-zero.
    double rate(bool byArea) const;
};

struct OccupancySeries {
    QDate from, to;
    QList<float> theoretical, actual; // node i (from 1) at index i - 1
    double averageActual() const;
};

// The refusal before a run, in the window's order: "起始日期非法" (focus 0),
// "截止日期非法" (focus 1), "起始日期大于截止日期！", "未选择任何区域,请至少选择一个区域";
// then, once the dates are read, "日期不能为一天". Empty when the run may go.
struct StatisticsRefusal {
    QString message;
    int focusDate = -1; // 0 start box, 1 end box, -1 none
    bool openOffices = false;
};
StatisticsRefusal statisticsRefusal(const QString& startText, const QString& endText, const QStringList& offices);

// The sweep over records already read: every day from `from` to `to`.
class OccupancySweep {
public:
    explicit OccupancySweep(const property::boarddata::PeriodInput& in);
    OccupancyFigures figuresOn(const QDate& d, bool actual) const;
    // Every day from `from` to `to` at once: each unit is looked at only on the days
    // its state, links or validity change, and holds its figures in between.
    QList<OccupancyFigures> figuresOver(const QDate& from, const QDate& to, bool actual) const;

private:
    struct Unit {
        qint64 id;
        qint64 areaRaw;
        qint64 first, last; // julian days counted
        struct State {
            qint64 first;  // the day it takes effect
            qint64 moment; // its 设置日期 as a key (day and time of day)
            int kept;      // 1 a counted state, 0 not
        };
        QList<State> states; // by moment
        QList<int> links;                 // indices into m_links
    };
    struct Link {
        qint64 first;             // link and contract started
        qint64 lastLink;          // link's own end
        qint64 lastAgreed, lastStop;
    };
    // The unit's rows and let rows on a day (0 when it is not counted).
    void unitOn(const Unit& u, qint64 day, bool actual, qint64& rows, qint64& letRows) const;
    QList<Unit> m_units;
    QList<Link> m_links;
};

// The whole run: reads the period once, then sweeps its days, calling run.step
// before the read and every day (so a cancel ends it).
OccupancySeries occupancyRun(Db& db, const QStringList& offices, const QDate& from, const QDate& to, bool byArea,
                             report::RunControl& run);

} // namespace reports
