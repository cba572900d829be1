#pragma once
// Numbers typed into the boxes of money entries: amounts the program keeps to the
// cent, and whole numbers (months, days, counts).
#include <QString>
#include <optional>

#include "common/decimal.h"

// Why `v` cannot be stored as an amount kept to the cent (receivables, receipt amounts
// and taxes, contract amounts: a money column the program fills with two decimals),
// naming the box as `what`; empty when it can. A third decimal is refused, never
// rounded; so is a value of more than eleven digits before the point.
QString centsRefusal(const QString& what, Decimal v);

// Whether a text that Decimal::parse does not read is still a plain number, one with
// more decimals than a Decimal keeps (blanks around it, an optional sign, digits and
// one point): it is then refused as a number with too many decimals, not as no number.
bool hasTooManyDecimals(const QString& text);

// A whole number typed in a box: an optional sign and the digits 0-9 only, blanks
// around it ignored. nullopt for anything else: empty text, a decimal point, a NUL
// or any other character inside, a value beyond int.
std::optional<int> parseWholeNumber(const QString& text);
