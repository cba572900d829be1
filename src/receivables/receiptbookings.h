#pragma once
// The receivables a receipt settles, as the receipt stock needs them when a receipt
// is voided or stored again before it was handed out (transitions.h opens them again).
#include <QString>

class Db;

namespace receivables {

// How many receivables are booked on the receipt.
int countBookedOn(Db& db, const QString& book, const QString& number);

} // namespace receivables
