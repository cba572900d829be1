#pragma once
// An owner's receivables, which leave with the owner: their collection and month closing tests, and their deletion.
#include <QString>

class Db;

namespace receivables {
// Whether a receivable of the owner may not be deleted under the signed-in
// department's month closing: its month or a later one is closed, or a closing date
// lies on or after its collection date.
bool ownerHasClosedReceivables(Db& db, const QString& ownerNumber);
// Whether a receivable of the owner has been collected.
bool ownerHasCollectedReceivables(Db& db, const QString& ownerNumber);
// Deletes the owner's receivables not collected (an owner who leaves takes them along).
void deleteOwnerReceivables(Db& db, const QString& ownerNumber);
} // namespace receivables
