#pragma once
// A fresh database for one test suite, on the back end that CORVANTA_TEST_BACKEND
// names: "sqlite" (default, a file in a temporary folder) or "postgres" (a new
// database on the server of CORVANTA_TEST_PG_HOST / _USER / _PASSWORD, dropped at the end).
// The settings store is pointed at a temporary file whose "DBConfig" names the same
// database, so the login's own connection step reaches it too.
//
// Every area's schema is built once into a template (a file in the build folder's
// testtemplates/, a database corvanta_tpl_… on the server), one per kind (with or
// without the demo rows, per demo password) and per state of the program's sources;
// a suite gets a copy of it. The first suite that needs a template builds it while
// the others wait; a template made from other sources is dropped and built anew.
#include <QString>
#include <QTemporaryDir>

#include "common/db.h"

class TestDb {
public:
    // Creates the database with every area's schema (and the demo rows when asked)
    // and opens Db::shared() on it.
    explicit TestDb(bool withDemo = false, const QString& adminPassword = QStringLiteral("admin123"));
    ~TestDb();

    static bool isPostgres();
    const DbParams& params() const { return m_params; }
    QString folder() const { return m_dir.path(); }
    // Writes a key of the installation's file (the system-wide file of the shipped
    // program; here a file of the suite's own) and reads the settings again.
    static void setInstallationValue(const QString& key, const QString& value);
    // Opens another connection on the same database (two users at once).
    void openSecond(Db& other) const;

private:
    QTemporaryDir m_dir;
    DbParams m_params;
    QString m_pgName;
};
