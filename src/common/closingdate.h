#pragma once
// The test receipts must pass before they are voided or reopened: their dates
// must lie after the date up to which the books are closed.
#include <QDate>
#include <QString>

class Db;

// Reads the closing date of the signed-in user's department from the month
// closing table (the latest 封帐日期) into AppContext::ClosingDate ("yyyy-MM-dd",
// empty when the department has never closed a month).
void refreshClosingDate(Db& db);

// True when no closing date applies or `date` lies after it. A closing date that
// cannot be read as a date answers false, with the text the caller shows (titled
// with the program name) in *refusal.
bool IsAfterClosingDate(const QDate& date, QString* refusal = nullptr);
