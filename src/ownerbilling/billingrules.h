#pragma once
// The plain rules of owner billing: charge months as six-digit numbers YYYYMM, the
// months a fee registration applies to, and the two precision-and-rounding tables
// (generation rounds the raw product rate x area; the owner's difference row rounds
// the cent amount). Everything in Decimal, exact.
#include <QDate>
#include <QList>
#include <QString>

#include "common/decimal.h"

namespace ownerbilling {

// ---- offices ----

// The order of the office list: the shorter code first, then the code's text
// ("9" before "10").
bool officeCodeBefore(const QString& a, const QString& b);

// ---- months ----

// The month after m (202312 -> 202401).
int nextMonth(int month);
// The months from the smaller to the larger of the two, ascending.
QList<int> monthRange(int first, int last);
// Why two typed months cannot make a range, checked in this order over both texts:
// "起止年月非法" (not six digits), "起止年份不能小于2000年", "月份非法"; empty when they can.
QString monthRangeRefusal(const QString& first, const QString& last);
// Why one typed month is not a month YYYYMM ("收费年月非法"), or empty.
QString monthRefusal(const QString& month);
// The longest range (in months, both ends counted) generation writes without asking:
// a year, the most a household is billed ahead in one run. A longer range (a typo
// such as 212412 for 202412 writes a century of rows per registration) is confirmed.
inline constexpr int kMonthsWithoutQuestion = 12;
// The months of a valid range first..last (either order), both counted.
int monthsInRange(int first, int last);
// The question before a range longer than kMonthsWithoutQuestion; empty for one that
// needs none.
QString longRangeQuestion(int first, int last);
// The month of a day as a number (2024-01-31 -> 202401).
int monthOf(const QDate& d);

// A registration from `start` to `end` (either may be empty) applies to month m when
// it starts in m or earlier and ends in a later month: the start month is billed in
// full, the month it stops in is not.
bool appliesIn(const QDate& start, const QDate& end, int month);

// ---- amounts ----

// Precision words: "元", "角", "分". Rounding words: "四舍五入", "余数进位", "余数舍去".

// A by-area amount of generation: the product x rounded by the registration's
// precision and rounding, and the text of the grid's 说明 column ("12.345 精度：角
// [余数进位]"). An unknown precision or rounding leaves x as it is; the amount is
// then written with two decimals.
struct AreaAmount {
    Decimal amount; // two decimals
    QString note;
};
AreaAmount roundProduct(const Decimal& x, const QString& precision, const QString& rounding);

// The owner's by-area amount of a difference row: a (already two decimals) rounded
// to 元 or 角 by the rounding; "分", another precision or another rounding leave it.
// A negative amount rounds as its size does, the sign kept.
Decimal roundOwnerAmount(const Decimal& a, const QString& precision, const QString& rounding);

// Money as the grids show it: no trailing zeros (150, 12.5, 1.2345).
QString plainMoney(const Decimal& v);

} // namespace ownerbilling
