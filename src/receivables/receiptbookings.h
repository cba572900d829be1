#pragma once
// The receivables a receipt settles, as the receipt stock needs them when a receipt
// is voided or stored again before it was handed out.
#include <QString>

class Db;

namespace receivables {

// Opens again every receivable booked on the receipt (book and number): collection
// date, payment method, collector, receipt, order number and net income are cleared.
// Runs inside the caller's transaction; gives the number of rows opened.
int reopenBookedOn(Db& db, const QString& book, const QString& number);

// How many receivables are booked on the receipt.
int countBookedOn(Db& db, const QString& book, const QString& number);

} // namespace receivables
