#pragma once
// Splitting one shop unit into two or more new units, and merging two or more
// units of one floor into one, as of a date. Neither changes a unit in place:
// the old 室表 rows and their open letting-state rows are ended with the date and
// the new units start on it, each with an open "可出租" row. Each save asks its
// questions and shows its refusals through Messages, and writes in one transaction.
#include <QDate>
#include <QList>
#include <QString>

#include "property/board.h"

class Db;

namespace shops {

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

struct SplitOutcome {
    bool saved = false;
    // Where the screen puts the focus after a refusal: the line (0-based) and the
    // column (1 number, 2 area, 3 business type); -1 when none.
    int line = -1;
    int column = -1;
    QList<qint64> newIds;
};

// Sum of the areas typed (text that is no number counts 0).
Decimal typedAreaSum(const QList<SplitLine>& lines);

// Splits `old` into `lines` as of `date`.
SplitOutcome split(Db& db, const board::Pick& old, const QDate& date, const QList<SplitLine>& lines);

struct MergeRequest {
    QList<board::Pick> units; // in the order picked
    QString unitNo;           // as typed
    QString type;             // "code name"; empty when none chosen
    QDate date;
    QString remark;
    bool copyFacilities = false;
};

struct MergeOutcome {
    bool saved = false;
    enum Focus { None, UnitNo, Type } focus = None;
    qint64 newId = 0;
};

// The picked units lie on one floor; otherwise shows the refusal and returns false.
bool checkSameFloor(const QList<board::Pick>& units);
// "原A101、A102 合并而成"
QString mergeRemark(const QList<board::Pick>& units);
Decimal mergedArea(const QList<board::Pick>& units);

MergeOutcome merge(Db& db, const MergeRequest& r);

} // namespace shops
