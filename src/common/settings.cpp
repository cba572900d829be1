#include "common/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>

#include "common/ownerfiles.h"

namespace {
std::unique_ptr<QSettings>& cached()
{
    static std::unique_ptr<QSettings> s;
    return s;
}

std::unique_ptr<QSettings>& cachedInstallation()
{
    static std::unique_ptr<QSettings> s;
    return s;
}

// Qt's system scope for the program's organisation and application on this platform,
// written out so that nothing in the user's environment moves it.
QString systemInstallationFile()
{
    return QStringLiteral("/etc/xdg/Quillmere2011/Quillmere2011.ini");
}

QString& installationPath()
{
    static QString path = systemInstallationFile();
    return path;
}

// A value as the file spells it. Qt's reader takes an unquoted value with commas for a
// list ("$argon2id$v=19$m=65536,t=2,p=1$…" comes back as three texts): put together
// again it is the whole value (blanks beside a comma are Qt's and are not kept).
QString wholeValue(const QVariant& v)
{
    if (v.typeId() == QMetaType::QStringList) return v.toStringList().join(QLatin1Char(','));
    return v.toString();
}

QString installationValue(const QString& key)
{
    return wholeValue(AppSettings::installationStore().value(key));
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
        // The file holds the database password: owner only. A missing one is not made
        // here (no file at all is what starts the demo): the first write makes it.
        if (QFile::exists(s->fileName()))
            QFile::setPermissions(s->fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    return *s;
}

void AppSettings::reload()
{
    cached().reset();
    cachedInstallation().reset();
}

const QSettings& AppSettings::installationStore()
{
    auto& s = cachedInstallation();
    if (!s) s = std::make_unique<QSettings>(installationPath(), QSettings::IniFormat);
    return *s;
}

QString AppSettings::installationFile()
{
    return installationPath();
}

void AppSettings::useInstallationFileForTests(const QString& path)
{
    installationPath() = path.isEmpty() ? systemInstallationFile() : path;
    cachedInstallation().reset();
}

QString AppSettings::fileName()
{
    return store().fileName();
}

bool AppSettings::fileExists()
{
    const QFileInfo fi(fileName());
    return fi.exists() || fi.isSymLink();
}

QString AppSettings::fileProblem()
{
    const QString path = fileName();
    if (!fileExists()) return {};
    const QString named = QStringLiteral("设置文件“%1”").arg(QDir::toNativeSeparators(path));
    const QString stop = QStringLiteral("，程序不能启动。请系统管理员检查该文件。");
    const QString unreadable = named + QStringLiteral("无法读取") + stop;
    QFile f(path);
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly)) return unreadable;
    f.close();
    // Qt keeps a file it parsed for later readers of the same unchanged file and reports
    // its fault only to the first: the fault is remembered with the file's size and time.
    static QHash<QString, QPair<QString, QSettings::Status>> faults;
    const QFileInfo fi(path);
    const QString stamp = QString::number(fi.size()) + QLatin1Char('@') + QString::number(fi.lastModified().toMSecsSinceEpoch());
    const QSettings& s = store();
    QSettings::Status status = s.status();
    if (status != QSettings::NoError)
        faults.insert(path, {stamp, status});
    else if (const auto it = faults.constFind(path); it != faults.constEnd() && it->first == stamp)
        status = it->second;
    if (status == QSettings::AccessError) return unreadable;
    if (status == QSettings::FormatError) return named + QStringLiteral("不是有效的设置文件") + stop;
    if (!s.childGroups().contains(QStringLiteral("DBConfig"))) return named + QStringLiteral("中没有数据库设置（DBConfig）") + stop;
    return {};
}

QString AppSettings::value(const QString& key, const QString& fallback)
{
    return wholeValue(store().value(key, fallback));
}

void AppSettings::setValue(const QString& key, const QString& value)
{
    QSettings& s = store();
    // A new file is owner-only from its creation (the store writes an existing file in
    // place and keeps its mode).
    if (!QFile::exists(s.fileName()) && makeOwnerFolder(QFileInfo(s.fileName()).absolutePath()))
        prepareOwnerFile(s.fileName());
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
    makeOwnerFolder(dir); // a new folder is the user's alone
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
    return installationValue(QStringLiteral("Installation/SuperUserName"));
}
QString AppSettings::superUserPasswordHash()
{
    return installationValue(QStringLiteral("Installation/SuperUserPasswordHash"));
}

bool AppSettings::launcherStartEnabled()
{
    const QString v = installationValue(QStringLiteral("Installation/LauncherStart")).trimmed().toLower();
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
