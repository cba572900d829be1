#pragma once
// Splitting one shop unit into two or more new units, and merging two or more
// units of one floor into one, as of a date. Neither changes a unit in place:
// the old 室表 rows and their open letting-state rows are ended with the date and
// the new units start on it, each with an open "可出租" row.
//
// The checks are plain functions; saveSplit and saveMerge write in one
// transaction and return what happened, showing nothing. split and merge are the
// dialogue of the board around them: refusals and questions first, through the
// screen's prompter, then the save, then its message; no question is asked while a
// transaction is open.
#include <QDate>
#include <QList>
#include <QString>

#include "common/outcome.h"
#include "property/board.h"

class Db;
class Prompter;

namespace property::shops {

// A business type as the lists show it: code, one blank, name.
struct TypeChoice {
    QString code;
    QString name;
    static TypeChoice fromText(const QString& text);
    bool isEmpty() const { return code.isEmpty() && name.isEmpty(); }
};

struct SplitLine {
    QString unitNo; // as typed
    QString area;   // as typed
    QString type;   // "code name"
};

// The field of a split line a refusal concerns.
enum class SplitField { None, Number, Area, Type };

// The message: the refusal or failure to show, or the success message; empty after the
// user said no.
struct SplitOutcome : ::Outcome {
    // Where the screen puts the focus after a refusal: the line (0-based; -1 when
    // none) and its field.
    int line = -1;
    SplitField field = SplitField::None;
    QList<qint64> newIds;
};

// Sum of the areas typed (text that is no number counts 0).
Decimal typedAreaSum(const QList<SplitLine>& lines);

// The refusal of the typed lines (at least two, each with number, area above zero
// and business type, no number twice); not ok and an empty message when they pass.
SplitOutcome checkSplitLines(const QList<SplitLine>& lines);
// Writes the split after the checks: refused (nothing written) when a new number is
// taken among the building's current units or the old unit is no longer current.
SplitOutcome saveSplit(Db& db, const property::board::Pick& old, const QDate& date, const QList<SplitLine>& lines);
// The dialogue: refusals, "您确定要保存新拆分的商铺信息？", the area question, the save.
SplitOutcome split(Db& db, const property::board::Pick& old, const QDate& date, const QList<SplitLine>& lines, Prompter& prompter);

struct MergeRequest {
    QList<property::board::Pick> units; // in the order picked
    QString unitNo;           // as typed
    QString type;             // "code name"; empty when none chosen
    QDate date;
    QString remark;
    bool copyFacilities = false;
};

struct MergeOutcome : ::Outcome { // the message as SplitOutcome's
    enum Focus { None, UnitNo, Type } focus = None;
    qint64 newId = 0;
};

// The refusal of picks that do not lie on one floor; empty when they do.
QString floorRefusal(const QList<property::board::Pick>& units);
// The picked units lie on one floor; otherwise shows the refusal and returns false.
bool checkSameFloor(const QList<property::board::Pick>& units, Prompter& prompter);
// "原A101、A102 合并而成"
QString mergeRemark(const QList<property::board::Pick>& units);
Decimal mergedArea(const QList<property::board::Pick>& units);

// The refusal of the picks before anything is asked (fewer than two, two
// buildings, two floors); empty when they may be merged.
QString mergePicksRefusal(const QList<property::board::Pick>& units);
// The refusal of the typed number and business type, with where the focus goes.
MergeOutcome checkMergeEntry(const MergeRequest& r);
// Writes the merge after the checks: refused (nothing written) when the number is
// taken among the building's current units or a picked unit is no longer current.
MergeOutcome saveMerge(Db& db, const MergeRequest& r);
// The dialogue: refusals, "您确定要保存新合并的商铺信息？", the entry checks, the save.
MergeOutcome merge(Db& db, const MergeRequest& r, Prompter& prompter);

} // namespace property::shops
