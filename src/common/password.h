#pragma once
// Password hashing (libsodium's Argon2id). Staff passwords written by the staff
// program may be clear text; a typed password is checked against either form.
#include <QString>
#include <functional>

namespace password {
// A salted hash in libsodium's text form ("$argon2id$...").
QString hash(const QString& plain);
bool isHash(const QString& stored);
// True when `typed` matches the stored hash or, for a clear-text column, the text itself.
bool matches(const QString& stored, const QString& typed);

// Takes as long as checking a stored hash and matches nothing: an account that is not
// on file answers in the time of one that is.
void checkAgainstNothing(const QString& typed);

// The doors a password is typed at. Wrong passwords in a row are counted per door for
// the run; a right one starts the count again.
enum class Door { Login, CommissionAuthorisation };
// How long the answer to the n-th wrong password in a row waits, in milliseconds:
// nothing for the first, then 1 s doubling up to 16 s.
int wrongPasswordDelay(int wrongInARow);
// Counts a wrong password at the door and waits its delay.
void noteWrong(Door door);
void noteRight(Door door);
int wrongInARow(Door door);
// For tests: the wait in place of sleeping (an empty function sleeps again).
void setWaiterForTests(std::function<void(int ms)> waiter);
} // namespace password
