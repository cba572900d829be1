#include "common/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
std::unique_ptr<QSettings>& cached()
{
    static std::unique_ptr<QSettings> s;
    return s;
}
} // namespace

QSettings& AppSettings::store()
{
    auto& s = cached();
    if (!s) {
        const QString path = qEnvironmentVariable("CORVANTA_SETTINGS");
        if (!path.isEmpty())
            s = std::make_unique<QSettings>(path, QSettings::IniFormat);
        else
            s = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Quillmere2011"),
                                            QStringLiteral("Quillmere2011"));
        // The file holds the database password: owner only.
        if (QFile::exists(s->fileName())) QFile::setPermissions(s->fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    return *s;
}

void AppSettings::reload()
{
    cached().reset();
}

QString AppSettings::value(const QString& key, const QString& fallback)
{
    return store().value(key, fallback).toString();
}

void AppSettings::setValue(const QString& key, const QString& value)
{
    QSettings& s = store();
    s.setValue(key, value);
    s.sync();
    QFile::setPermissions(s.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QString AppSettings::dbServer()
{
    return value(QStringLiteral("DBConfig/Svr"));
}
QString AppSettings::dbUser()
{
    return value(QStringLiteral("DBConfig/UID"));
}
QString AppSettings::dbPassword()
{
    return value(QStringLiteral("DBConfig/PWD"));
}
QString AppSettings::dbName()
{
    return value(QStringLiteral("DBConfig/DBname"));
}
QString AppSettings::dbEdition()
{
    return value(QStringLiteral("DBConfig/Edition"), QStringLiteral("2000"));
}

DbParams AppSettings::dbParams()
{
    DbParams p;
    p.server = dbServer();
    p.user = dbUser();
    p.password = dbPassword();
    p.database = dbName();
    p.service = value(QStringLiteral("DBConfig/Service"));
    p.sslMode = value(QStringLiteral("DBConfig/SSLMode"));
    p.sslRootCert = value(QStringLiteral("DBConfig/SSLRootCert"));
    // A service of PostgreSQL's service file names the server too.
    if (p.server.trimmed().isEmpty() && p.service.trimmed().isEmpty()) {
        p.backend = DbBackend::SQLite;
        p.sqliteFile = dataFile(p.database.isEmpty() ? QStringLiteral("corvanta.db") : p.database + QStringLiteral(".db"));
    } else {
        p.backend = DbBackend::PostgreSQL;
    }
    return p;
}

QString AppSettings::dataFolder()
{
    QString dir = value(QStringLiteral("Installation/DataFolder"));
    if (dir.isEmpty()) {
        dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Corvanta");
    }
    QDir().mkpath(dir);
    return QDir(dir).absolutePath();
}

QString AppSettings::dataFile(const QString& name)
{
    return QDir(dataFolder()).filePath(QFileInfo(name).fileName());
}

QString AppSettings::companyName()
{
    return value(QStringLiteral("Installation/CompanyName"));
}
QString AppSettings::companyNameEn()
{
    return value(QStringLiteral("Installation/CompanyNameEn"));
}
QString AppSettings::superUserName()
{
    return value(QStringLiteral("Installation/SuperUserName"));
}
QString AppSettings::superUserPasswordHash()
{
    return value(QStringLiteral("Installation/SuperUserPasswordHash"));
}

bool AppSettings::launcherStartEnabled()
{
    const QString v = value(QStringLiteral("Installation/LauncherStart")).trimmed().toLower();
    return v == QLatin1String("1") || v == QLatin1String("true") || v == QLatin1String("yes");
}

QStringList AppSettings::commercialOffices()
{
    const QString v = value(QStringLiteral("Installation/CommercialOffices"), QStringLiteral("32,33,34"));
    QStringList out;
    for (const QString& s : v.split(QLatin1Char(','), Qt::SkipEmptyParts)) out << s.trimmed();
    return out;
}

QString AppSettings::contactUrl()
{
    return value(QStringLiteral("Installation/ContactUrl"));
}
QString AppSettings::browserProgram()
{
    return value(QStringLiteral("Installation/Browser"), QStringLiteral("xdg-open"));
}
