#pragma once
// Amounts of money in Chinese capital figures, as vouchers, receipts, notices and
// contracts print them beside the digits ("壹仟零壹拾圆整", "伍角").
#include <QString>

#include "common/decimal.h"

// The amount written in capital figures down to 毫 (four decimals, rounded half
// away from zero), the sign dropped, "整" after a last unit of 圆.
//
// The text is read like a number typed into a box: blanks, tabs and line feeds are
// ignored, the longest leading decimal number (sign, digits, one point, exponent)
// counts and reading stops at the first other character, so "1,234.50" reads as 1
// and a text with no number as 0. Zero gives the empty text.
//
// The integer part may have up to 15 digits; a larger amount gives the empty text
// (no capital figures can be written for it).
QString AmountInCapitals(const QString& amountText);
QString AmountInCapitals(const Decimal& amount);
// The same routine under the second name some screens use.
QString AmountInCapitals2(const QString& amountText);
