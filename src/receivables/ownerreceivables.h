#pragma once
// The month closing of an owner's receivables, which leave with the owner.
#include <QString>

class Db;

namespace receivables {
// Whether a receivable of the owner may not be deleted under the signed-in
// department's month closing: its month or a later one is closed, or a closing date
// lies on or after its collection date.
bool ownerHasClosedReceivables(Db& db, const QString& ownerNumber);
} // namespace receivables
