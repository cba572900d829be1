#pragma once
// Bringing a database to the program's schema, and the demo installation that a
// new embedded database starts with.
#include <QString>
#include <functional>

class Db;

namespace app::installation {
// Asked once on the first start of a new embedded database: the demo
// administrator's password (empty: cancelled, the demo staff member gets no password).
using PasswordPrompt = std::function<QString()>;
void setAdminPasswordPrompt(PasswordPrompt prompt);

// Creates or upgrades the schema. On a new embedded database it also loads the
// demo installation. Throws DbError.
void prepare(Db& db);
// The demo rows of every area plus the administrator (staff number "admin").
void loadDemo(Db& db, const QString& adminPassword);
} // namespace app::installation
