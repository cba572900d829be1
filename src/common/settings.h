#pragma once
// The program's settings: the per-user store under the application key
// "Quillmere2011" (section "DBConfig" for the database) plus the installation's
// own choices. Tests point the store at a file of their own with CORVANTA_SETTINGS.
#include <QSettings>
#include <QString>
#include <QStringList>
#include <memory>

#include "common/db.h"

class AppSettings {
public:
    // The settings store (created on first use; readable by its owner only).
    static QSettings& store();
    // Drops the cached store, so that the next call reads the file again.
    static void reload();

    // "DBConfig" values. An empty server means the embedded database.
    static QString dbServer();
    static QString dbUser();
    static QString dbPassword();
    static QString dbName();
    static QString dbEdition(); // "2000" when missing
    // Connection parameters from the "DBConfig" values (with Service, SSLMode and
    // SSLRootCert for the server; an empty server and service mean the embedded database).
    static DbParams dbParams();

    // "The program folder": where MDI.BMP, the .INI files, Command.Dll, logs and
    // temporary files live. Created when missing.
    static QString dataFolder();
    // A file inside the data folder; `name` is reduced to a plain file name.
    static QString dataFile(const QString& name);

    static QString companyName();
    static QString companyNameEn();
    static QString superUserName();
    static QString superUserPasswordHash();
    static bool launcherStartEnabled();
    // Codes of the management offices the commercial screens serve ("32", "33", "34").
    static QStringList commercialOffices();
    static QString contactUrl();
    static QString browserProgram();

    static QString value(const QString& key, const QString& fallback = QString());
    static void setValue(const QString& key, const QString& value);
};
