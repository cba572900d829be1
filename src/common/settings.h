#pragma once
// The program's settings: the per-user store under the application key
// "Quillmere2011" (section "DBConfig" for the database) plus the installation's
// own choices. Tests point the store at a file of their own with CORVANTA_SETTINGS.
//
// The keys that grant rights (the super user, the launcher start) are read from the
// installation's file alone: the system-wide "/etc/xdg/Quillmere2011/Quillmere2011.ini",
// which only the administrator writes, never from the per-user store.
#include <QSettings>
#include <QString>
#include <QStringList>
#include <memory>

#include "common/db.h"

class AppSettings {
public:
    // The settings store (created on first use; readable by its owner only).
    static QSettings& store();
    // Drops the cached stores, so that the next call reads the files again.
    static void reload();

    // The installation's file, read only: the system-wide settings file that users
    // cannot write. Holds the keys that grant rights.
    static const QSettings& installationStore();
    static QString installationFile();
    // For tests only: reads the installation's keys from `path` instead of the system
    // file (empty: the system file again). Only code inside the process can call it.
    static void useInstallationFileForTests(const QString& path);

    // The settings file's path, and whether it is there at all.
    static QString fileName();
    static bool fileExists();
    // What keeps the program from starting on the settings file: it exists but cannot be
    // read, is no settings file, or holds no "DBConfig". The message names the file;
    // empty when the file is fine or when there is no file at all.
    static QString fileProblem();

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
    // From the installation's file only.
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
