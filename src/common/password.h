#pragma once
// Password hashing (libsodium's Argon2id). Staff passwords written by the staff
// program may be clear text; a typed password is checked against either form.
#include <QString>

namespace password {
// A salted hash in libsodium's text form ("$argon2id$...").
QString hash(const QString& plain);
bool isHash(const QString& stored);
// True when `typed` matches the stored hash or, for a clear-text column, the text itself.
bool matches(const QString& stored, const QString& typed);
} // namespace password
