#pragma once
// Fee standards of an owner household account (WYDJ): for one fee item a monthly
// rate, fixed or per square metre, with precision, rounding, charging department
// and a validity period [start, end) that owner billing reads month by month.
#include <QDate>
#include <QList>
#include <QString>

#include "common/decimal.h"

class Db;

namespace parties::ownerfees {

inline const QString kByArea = QStringLiteral("单价*建筑面积");

struct Standard {
    qint64 id = 0;
    qint64 accountId = 0;                     // ZH_ID
    QString item;                             // DH
    Decimal rate;                             // JE
    bool byArea = false;                      // 计算方式
    QString precision = QStringLiteral("元"); // 精度
    QString rounding;                         // 取舍, empty: none
    QString department;                       // 收费部门, empty: none
    QDate start, end;                         // StDate, 终止日期
    QString note;                             // 备注
};

QList<Standard> list(Db& db, qint64 accountId);

enum class Check { Ok, EndBeforeStart, Overlaps };
// Whether the standard may be stored: its end is not before its start, and no other
// standard of the same fee item for the account overlaps its period.
Check check(Db& db, const Standard& s);

// Why a rate cannot be stored: below zero ("收费标准不能小于零，请重新输入！": owner
// billing would write it as a negative charge every month), or beyond what the money
// column holds; empty when it can.
QString rateRefusal(const Decimal& rate);

// Inserts a new, open standard (no end date); sets s.id. Refuses as check() says;
// a rate that rateRefusal refuses is refused with DbError::refusal (update too).
Check insert(Db& db, Standard& s);
// Updates the standard s.id; an empty rounding or department keeps the stored one.
Check update(Db& db, const Standard& s);
// Deletes every standard of the fee item for the account, ended ones included;
// gives how many rows went.
int removeItem(Db& db, qint64 accountId, const QString& item);

} // namespace parties::ownerfees
