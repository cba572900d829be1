#include "common/db.h"
#include "common/dateparse.h"

#include <algorithm>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <sqlite3.h>
#include <ctime>
#include <utility>

DbError::DbError(const QString& text, const QString& nativeCode, const QString& sql)
    : std::runtime_error(text.toStdString()), m_text(text), m_description(text), m_native(nativeCode), m_sql(sql)
{}

namespace {

// The plain sentence, then the code and the database's words in the shape every
// database failure is shown in.
QString withCodeAndWords(const QString& sentence, const QString& code, const QString& words)
{
    return sentence + QStringLiteral("\r\n错误代码：") + code + QStringLiteral(" 错误描述：") + words;
}

bool saysAny(const QString& words, std::initializer_list<const char*> parts)
{
    for (const char* p : parts)
        if (words.contains(QLatin1String(p), Qt::CaseInsensitive)) return true;
    return false;
}

// The kind of a failure from its code: PostgreSQL's SQLSTATE (five characters) or
// SQLite's (extended) result code (a number); the client library's own failures come
// without a code and are known by their words.
DbFault faultOf(const QString& code, const QString& words, QSqlError::ErrorType type, bool connecting)
{
    if (code.size() == 5) {
        // PostgreSQL
        if (code.startsWith(QLatin1String("08")) || code == QLatin1String("57P01") || code == QLatin1String("57P02") ||
            code == QLatin1String("57P03"))
            return connecting ? DbFault::ServerUnreachable : DbFault::ConnectionLost;
        if (code == QLatin1String("28000") || code == QLatin1String("28P01")) return DbFault::LoginRefused;
        if (code == QLatin1String("53100")) return DbFault::DiskFull;
        if (code == QLatin1String("25006")) return DbFault::ReadOnlyFile;
        if (code == QLatin1String("55P03") || code == QLatin1String("40P01")) return DbFault::Locked;
        if (code == QLatin1String("XX001") || code == QLatin1String("XX002")) return DbFault::Damaged;
        if (code == QLatin1String("58030")) return DbFault::FileError;
        return DbFault::None;
    }
    bool numeric = false;
    const int result = code.toInt(&numeric);
    if (numeric && result > 0) {
        // SQLite: the primary result code is the low byte of the extended one.
        switch (result & 0xff) {
        case 5:  // SQLITE_BUSY
        case 6:  // SQLITE_LOCKED
            return DbFault::Locked;
        case 8: // SQLITE_READONLY
            return DbFault::ReadOnlyFile;
        case 10: // SQLITE_IOERR
        case 14: // SQLITE_CANTOPEN
            return DbFault::FileError;
        case 11: // SQLITE_CORRUPT
        case 26: // SQLITE_NOTADB
            return DbFault::Damaged;
        case 13: // SQLITE_FULL
            return DbFault::DiskFull;
        default:
            // Qt's SQLite driver calls every failed step a connection error: the code
            // alone tells.
            return DbFault::None;
        }
    }
    // The client library's own words (no SQLSTATE for a connection it lost or never made).
    if (saysAny(words, {"password authentication failed", "authentication failed", "no password supplied", "password is required"}))
        return DbFault::LoginRefused;
    if (saysAny(words, {"server closed the connection unexpectedly", "no connection to the server", "terminating connection",
                        "connection to server was lost", "could not send data to server", "could not receive data from server",
                        "SSL connection has been closed unexpectedly", "server conn crashed"}))
        return connecting ? DbFault::ServerUnreachable : DbFault::ConnectionLost;
    if (connecting && saysAny(words, {"connection refused", "could not connect", "timeout expired", "could not translate host name",
                                      "no route to host", "is the server running", "network is unreachable", "the database system is starting up",
                                      "the database system is shutting down"}))
        return DbFault::ServerUnreachable;
    if (!connecting && type == QSqlError::ConnectionError && code.isEmpty()) return DbFault::ConnectionLost;
    if (saysAny(words, {"database is locked"})) return DbFault::Locked;
    if (saysAny(words, {"database or disk is full"})) return DbFault::DiskFull;
    if (saysAny(words, {"readonly database", "read-only"})) return DbFault::ReadOnlyFile;
    if (saysAny(words, {"file is not a database", "database disk image is malformed"})) return DbFault::Damaged;
    if (saysAny(words, {"disk I/O error"})) return DbFault::FileError;
    return DbFault::None;
}

} // namespace

DbError::DbError(DbFault fault, const QString& sentence, const QString& description, const QString& nativeCode, const QString& sql)
    : DbError(withCodeAndWords(sentence, nativeCode, description), nativeCode, sql)
{
    m_fault = fault;
    m_sentence = sentence;
    m_description = description;
}

QString DbError::plainSentence(DbFault fault)
{
    switch (fault) {
    case DbFault::None:
        break;
    case DbFault::ConnectionLost:
        return QStringLiteral("与数据库服务器的连接已断开，请重新操作一次。");
    case DbFault::ServerUnreachable:
        return QStringLiteral("无法连接数据库服务器：请检查服务器是否已启动、网络是否正常，以及设置中的服务器地址。");
    case DbFault::LoginRefused:
        return QStringLiteral("数据库服务器拒绝登录：请检查设置中的数据库用户名和密码。");
    case DbFault::DiskFull:
        return QStringLiteral("数据库所在的磁盘已满，没有保存：请清理磁盘空间后再操作。");
    case DbFault::ReadOnlyFile:
        return QStringLiteral("数据库文件是只读的，不能保存：请让管理员恢复数据库文件的写权限。");
    case DbFault::Locked:
        return QStringLiteral("数据库正被另一个窗口锁定，没有保存：请稍后再试一次。");
    case DbFault::Damaged:
        return QStringLiteral("数据库文件已损坏，或不是本程序的数据库：请联系管理员从备份恢复。");
    case DbFault::FileError:
        return QStringLiteral("读写数据库文件时出错：请检查磁盘和数据库文件。");
    }
    return QString();
}

DbError DbError::fromDriver(const QSqlError& e, const QString& sql, bool connecting)
{
    const QString code = e.nativeErrorCode();
    const QString words = e.text();
    const DbFault fault = faultOf(code, words, e.type(), connecting);
    if (fault == DbFault::None) return DbError(words, code, sql);
    return DbError(fault, plainSentence(fault), words, code, sql);
}

QString DbError::plainLead() const
{
    return m_sentence.isEmpty() ? QString() : m_sentence + QStringLiteral("\r\n");
}

DbError DbError::refusal(const QString& message)
{
    DbError e(message);
    e.m_refusal = true;
    return e;
}

DbError DbError::connectionLostInSave(const QString& nativeCode, const QString& description, bool duringCommit)
{
    const QString sentence = duringCommit
                                 ? QStringLiteral("与数据库服务器的连接在提交时断开，不能确定本次操作是否已保存：请先查看结果，再决定是否重新操作。")
                                 : QStringLiteral("与数据库服务器的连接已断开，本次操作没有保存任何内容：请重新操作一次。");
    DbError e(DbFault::ConnectionLost, sentence, description, nativeCode, QString());
    e.m_refusal = true;
    return e;
}

QString DbError::unwritableCompanionSentence(const QString& companion)
{
    return QStringLiteral("数据库的附属文件“%1”是只读的，不能保存：请让管理员恢复它的写权限，与数据库文件相同。")
        .arg(QDir::toNativeSeparators(companion));
}

DbError DbError::unwritableCompanion(const QString& companion, const QString& description, const QString& nativeCode,
                                     const QString& sql)
{
    return DbError(DbFault::ReadOnlyFile, unwritableCompanionSentence(companion), description, nativeCode, sql);
}

QString unstorableTextReason(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() == 0) return QStringLiteral("输入的内容中含有空字符（NUL），不能保存，请删除后重新输入！");
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c.isSurrogate()) return QStringLiteral("输入的内容中含有无效的字符（不成对的代理字符），不能保存，请删除后重新输入！");
    }
    return QString();
}

bool DbError::isUniqueViolation() const
{
    // PostgreSQL reports SQLSTATE 23505; SQLite its constraint codes and text.
    return m_native == QLatin1String("23505") || m_native == QLatin1String("2067") || m_native == QLatin1String("1555") ||
           m_description.contains(QLatin1String("UNIQUE constraint failed"), Qt::CaseInsensitive) ||
           m_description.contains(QLatin1String("duplicate key"), Qt::CaseInsensitive);
}

namespace {

// A date's digits written by hand, `separator` between year, month and day (none when
// null) and the day left out when asked: Qt's format strings parse the pattern and go
// through the locale and calendar on every call, which a write of many rows pays per
// row and per date column. Years of four digits only; others take Qt's own formatting.
QString dateDigits(const QDate& d, QChar separator, bool withDay)
{
    if (!d.isValid()) return QString();
    int y = 0, m = 0, day = 0;
    d.getDate(&y, &m, &day);
    if (y < 1000 || y > 9999) {
        const QString sep = separator.isNull() ? QString() : QString(separator);
        return d.toString(QStringLiteral("yyyy") + sep + QStringLiteral("MM") + (withDay ? sep + QStringLiteral("dd") : QString()));
    }
    QChar out[10];
    qsizetype n = 0;
    auto two = [&](int v) {
        out[n++] = QChar(u'0' + v / 10);
        out[n++] = QChar(u'0' + v % 10);
    };
    two(y / 100);
    two(y % 100);
    if (!separator.isNull()) out[n++] = separator;
    two(m);
    if (withDay) {
        if (!separator.isNull()) out[n++] = separator;
        two(day);
    }
    return QString(out, n);
}

} // namespace

QString isoDateText(const QDate& d)
{
    return dateDigits(d, QLatin1Char('-'), true);
}

QVariant dateParam(const QDate& d)
{
    return d.isValid() ? QVariant(isoDateText(d)) : QVariant();
}

QVariant dateTimeParam(const QDateTime& dt)
{
    return dt.isValid() ? QVariant(dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))) : QVariant();
}

namespace dbdates {

// The value of n decimal digits at s[from], or -1 when one of them is not a digit.
int digitsAt(QStringView s, qsizetype from, qsizetype n)
{
    int v = 0;
    for (qsizetype i = from; i < from + n; ++i) {
        const char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9') return -1;
        v = v * 10 + (c - u'0');
    }
    return v;
}

// "yyyy-MM-dd" at the start of s, as the database writes it; invalid for any other shape.
QDate isoDate(QStringView s)
{
    if (s.size() < 10 || s[4] != u'-' || s[7] != u'-') return QDate();
    const int y = digitsAt(s, 0, 4), m = digitsAt(s, 5, 2), d = digitsAt(s, 8, 2);
    if (y < 0 || m < 0 || d < 0) return QDate();
    return QDate(y, m, d);
}

// "HH:mm:ss" at s[from] (a blank or "T" before it); invalid for any other shape.
QTime isoTime(QStringView s, qsizetype from)
{
    if (s.size() < from + 8 || s[from + 2] != u':' || s[from + 5] != u':') return QTime();
    const int h = digitsAt(s, from, 2), mi = digitsAt(s, from + 3, 2), sec = digitsAt(s, from + 6, 2);
    if (h < 0 || mi < 0 || sec < 0) return QTime();
    return QTime(h, mi, sec);
}

// "yyyy-MM-dd HH:mm:ss" (or with a "T"), as the database writes a date-time; false for
// any other shape.
bool storedDateAndTime(QStringView s, QDate* d, QTime* t)
{
    if (s.size() < 19 || (s[10] != u' ' && s[10] != u'T')) return false;
    *d = isoDate(s);
    *t = isoTime(s, 11);
    return d->isValid() && t->isValid();
}

// Without TZ the C library looks at /etc/localtime again (a file status call) on every
// local-time conversion, and Qt converts once for every date-time it makes: the reads
// of a long list spent most of their time there. ":/etc/localtime" names that same
// default zone file, which the library then reads once. A TZ the user set is kept.
void keepLocalZoneLoaded()
{
#ifdef Q_OS_UNIX
    static bool done = false;
    if (done) return;
    done = true;
    if (qEnvironmentVariableIsSet("TZ") || !QFileInfo::exists(QStringLiteral("/etc/localtime"))) return;
    qputenv("TZ", ":/etc/localtime");
    tzset();
#endif
}

} // namespace dbdates

QDate toDate(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return QDate();
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    // A stored text is looked at where it lies: a long list reads thousands of dates.
    QString converted;
    if (v.typeId() != QMetaType::QString) converted = v.toString();
    const QStringView s =
        QStringView(v.typeId() == QMetaType::QString ? *static_cast<const QString*>(v.constData()) : converted).trimmed();
    if (s.size() == 8 && s.at(4).isDigit()) {
        const int key = dbdates::digitsAt(s, 0, 8);
        if (key >= 0) return QDate(key / 10000, key / 100 % 100, key % 100);
        return QDate::fromString(s.toString(), QStringLiteral("yyyyMMdd"));
    }
    // The stored form is read by hand: the format parser costs far more than the row.
    if (const QDate d = dbdates::isoDate(s); d.isValid()) return d;
    return QDate::fromString(s.left(10).toString(), QStringLiteral("yyyy-MM-dd"));
}

QString storedDayText(const QVariant& v)
{
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString();
        // A valid day alone or before its time of day is its own text.
        if (s.size() >= 10 && (s.size() == 10 || s[10] == u' ' || s[10] == u'T') && s[4] == u'-' && s[7] == u'-') {
            const int y = dbdates::digitsAt(s, 0, 4), m = dbdates::digitsAt(s, 5, 2), d = dbdates::digitsAt(s, 8, 2);
            if (y >= 1 && m >= 0 && d >= 0 && QDate::isValid(y, m, d)) return s.size() == 10 ? s : s.left(10);
        }
    }
    return userDateText(toDate(v));
}

QDateTime toDateTime(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return QDateTime();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
    if (v.typeId() == QMetaType::QDate) return v.toDate().startOfDay();
    QString s = v.toString().trimmed();
    QDate d;
    QTime t;
    if (dbdates::storedDateAndTime(s, &d, &t)) {
        const QDateTime dt(d, t);
        if (dt.isValid()) return dt;
    }
    s.replace(QLatin1Char('T'), QLatin1Char(' '));
    QDateTime dt = QDateTime::fromString(s.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid()) dt = toDate(v).startOfDay();
    return dt;
}

QDateTime toNaiveDateTime(const QVariant& v)
{
    if (!v.isNull() && v.isValid() && v.typeId() != QMetaType::QDateTime && v.typeId() != QMetaType::QDate) {
        QDate d;
        QTime t;
        if (dbdates::storedDateAndTime(v.toString(), &d, &t)) return QDateTime(d, t, Qt::UTC);
    }
    const QDateTime local = toDateTime(v);
    return local.isValid() ? QDateTime(local.date(), local.time(), Qt::UTC) : QDateTime();
}

QString dateKeyOf(const QDate& d)
{
    return dateDigits(d, QChar(), true);
}

QString monthKeyOf(const QDate& d)
{
    return dateDigits(d, QChar(), false);
}

bool isMonthKey(const QString& text)
{
    if (text.size() != 6) return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    const int month = QStringView(text).mid(4).toInt();
    return month >= 1 && month <= 12 && QStringView(text).left(4).toInt() >= 1;
}

QString bindMarks(qsizetype n)
{
    return QStringList(n, QStringLiteral("?")).join(QStringLiteral(", "));
}

namespace {
// One row's bind marks for VALUES: "(?, ?, ?)".
QString rowMarks(qsizetype n)
{
    return QLatin1Char('(') + bindMarks(n) + QLatin1Char(')');
}
} // namespace

QVariant textOrNull(const QString& s)
{
    return s.isEmpty() ? QVariant() : QVariant(s);
}

QVariant textAsIs(const QString& s)
{
    return QVariant(s.isNull() ? QStringLiteral("") : s);
}

QString nullableText(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

QString nullableMoneyText(const QVariant& v)
{
    return v.isNull() ? QString() : Decimal::fromVariant(v).toString(2);
}

bool storedFlag(const QVariant& v)
{
    return !v.isNull() && v.toInt() != 0;
}

// ---------------------------------------------------------------- Db

Db::Db(const QString& connectionName) : m_name(connectionName) {}

Db::~Db()
{
    close();
    if (QSqlDatabase::contains(m_name)) QSqlDatabase::removeDatabase(m_name);
}

Db& Db::shared()
{
    // Never destroyed: Qt's own connection registry is gone by the time statics die.
    static Db* db = new Db(QStringLiteral("DbConnection"));
    return *db;
}

QSqlDatabase Db::handle() const
{
    return QSqlDatabase::database(m_name, false);
}

bool Db::isOpen() const
{
    // A connection lost outside a save counts as open: its next statement opens it again.
    return (QSqlDatabase::contains(m_name) && handle().isOpen()) || (m_opened && m_reopenDue);
}

void Db::close()
{
    m_opened = false;
    m_reopenDue = false;
    if (!QSqlDatabase::contains(m_name)) {
        m_depth = 0;
        m_lostInSave = false;
        return;
    }
    m_kept.clear(); // before the connection closes under them
    m_ownPrepared.clear(); // gone with the server's session
    QSqlDatabase h = handle();
    if (h.isOpen()) {
        // SQLite's advice for a connection that wrote: PRAGMA optimize as it closes,
        // which gathers statistics for the tables its reads needed them for.
        if (m_wrote && m_params.backend == DbBackend::SQLite && m_depth == 0 && !m_readOnlyFile)
            QSqlQuery(h).exec(QStringLiteral("PRAGMA optimize"));
        h.close();
    }
    m_depth = 0;
    m_lostInSave = false;
    m_wrote = false;
}

void Db::dropConnection()
{
    // The session is gone: its statements and prepared names with it; nothing is said
    // to the server.
    m_kept.clear();
    m_ownPrepared.clear();
    m_statisticsDue.clear();
    if (QSqlDatabase::contains(m_name)) {
        QSqlDatabase h = handle();
        if (h.isOpen()) h.close();
    }
    m_reopenDue = true;
    if (m_depth > 0) m_lostInSave = true;
}

QString Db::readOnlyReason() const
{
    if (!m_readOnlyFile && !m_unwritableCompanion.isEmpty())
        return QStringLiteral("数据库文件“%1”的附属文件“%2”是只读的：现在只能查看，不能保存任何内容。请让管理员恢复它的写权限，与数据库文件相同；恢复后不必重新启动程序。")
            .arg(QDir::toNativeSeparators(m_params.sqliteFile), QDir::toNativeSeparators(m_unwritableCompanion));
    if (!m_readOnlyFile) return QString();
    return QStringLiteral("数据库文件“%1”是只读的：现在只能查看，不能保存任何内容。请让管理员恢复数据库文件的写权限；恢复后不必重新启动程序。")
        .arg(QDir::toNativeSeparators(m_params.sqliteFile));
}

void Db::refreshStatistics(const QStringList& tables)
{
    if (tables.isEmpty()) {
        exec(QStringLiteral("ANALYZE"));
        return;
    }
    for (const QString& t : tables) exec(QStringLiteral("ANALYZE ") + checkedSqlName(t));
}

void Db::statisticsAfterLargeWrite(qint64 rows, const QStringList& tables)
{
    if (rows < kLargeWriteRows || tables.isEmpty()) return;
    for (const QString& t : tables)
        if (!m_statisticsDue.contains(t)) m_statisticsDue << t;
    if (m_depth == 0) gatherDueStatistics();
}

void Db::gatherDueStatistics() noexcept
{
    const QStringList tables = std::exchange(m_statisticsDue, {});
    if (tables.isEmpty() || !isOpen()) return;
    // One statement at a time, each failure only logged: the run has committed, and
    // statistics only make the next reads faster.
    auto run = [this](const QString& sql) {
        try {
            exec(sql);
        } catch (const std::exception& e) {
            qWarning("statistics not gathered after a large write (%s): %s", qPrintable(sql), e.what());
        }
    };
    if (m_dialect.isPostgres()) {
        for (const QString& t : tables) {
            QString name;
            try {
                name = checkedSqlName(t);
            } catch (const std::exception&) {
                qWarning("statistics not gathered for a table of no valid name: %s", qPrintable(t));
                continue;
            }
            run(QStringLiteral("ANALYZE ") + name);
        }
    } else {
        // SQLite's way: optimize within an analysis limit (the rows it looks at per
        // index), so that it stays quick on a large file; then back to no limit, so a
        // full ANALYZE stays full.
        run(QStringLiteral("PRAGMA analysis_limit=1000"));
        run(QStringLiteral("PRAGMA optimize"));
        run(QStringLiteral("PRAGMA analysis_limit=0"));
    }
}

namespace {

// A value of a PostgreSQL connection option, quoted as the client library reads it.
QString connectValue(const QString& v)
{
    QString out = v;
    out.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    out.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}

// The options the connection is opened with, or the reason a setting cannot be one.
QString connectOptions(const DbParams& p, QString* refusal)
{
    QStringList options{QStringLiteral("connect_timeout=30")};
    static const QStringList modes{QStringLiteral("disable"), QStringLiteral("allow"), QStringLiteral("prefer"), QStringLiteral("require"),
                                   QStringLiteral("verify-ca"), QStringLiteral("verify-full")};
    const QString mode = p.sslMode.trimmed().toLower();
    if (!mode.isEmpty()) {
        if (!modes.contains(mode)) {
            *refusal = QStringLiteral("设置中的加密方式“%1”无效：应为 %2 之一。").arg(p.sslMode, modes.join(QStringLiteral("、")));
            return QString();
        }
        options << QStringLiteral("sslmode=") + mode;
    }
    // Qt hands the options over separated by ";", which it turns into blanks.
    for (const auto& [key, value] : {std::pair{QStringLiteral("sslrootcert"), p.sslRootCert.trimmed()},
                                     std::pair{QStringLiteral("service"), p.service.trimmed()}}) {
        if (value.isEmpty()) continue;
        if (value.contains(QLatin1Char(';'))) {
            *refusal = QStringLiteral("设置中的“%1”不能含有分号：%2").arg(key, value);
            return QString();
        }
        options << key + QLatin1Char('=') + connectValue(value);
    }
    return options.join(QLatin1Char(';'));
}

// The companion files SQLite keeps beside a database in write-ahead logging.
QStringList companionsOf(const QString& file)
{
    return {file + QStringLiteral("-wal"), file + QStringLiteral("-shm")};
}

// A companion that cannot be written while the database file can, or empty. SQLite
// opens such a -shm for reading only and then refuses every write as a read-only
// database, though the database file itself could take it.
QString unwritableCompanionOf(const QString& file)
{
    if (file.isEmpty() || file == QLatin1String(":memory:") || !QFileInfo(file).isWritable()) return QString();
    for (const QString& c : companionsOf(file))
        if (QFileInfo::exists(c) && !QFileInfo(c).isWritable()) return c;
    return QString();
}

// A connection made while the database file could not be written leaves its -shm (and
// -wal) with the file's mode of then: once the file can be written again they take its
// mode, as SQLite gives them when it makes them. One that cannot be changed (another
// user's, an immutable one) stays and is named.
QString mendCompanions(const QString& file)
{
    if (unwritableCompanionOf(file).isEmpty()) return QString();
    const QFileDevice::Permissions mode = QFile::permissions(file);
    for (const QString& c : companionsOf(file))
        if (QFileInfo::exists(c) && !QFileInfo(c).isWritable()) QFile::setPermissions(c, mode);
    return unwritableCompanionOf(file);
}

bool openHandle(const QString& name, const DbParams& p, std::optional<DbError>* failure, bool* readOnly, QString* unwritableCompanion)
{
    *readOnly = false;
    unwritableCompanion->clear();
    if (QSqlDatabase::contains(name)) QSqlDatabase::removeDatabase(name);
    QSqlDatabase h;
    if (p.backend == DbBackend::SQLite) {
        h = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        QFileInfo fi(p.sqliteFile);
        if (!fi.absoluteDir().exists()) QDir().mkpath(fi.absolutePath());
        if (!fi.exists() && !p.sqliteFile.isEmpty() && p.sqliteFile != QLatin1String(":memory:")) {
            // A new database is readable by its owner only; SQLite gives its -wal and
            // -shm files the mode of the database file.
            QFile f(p.sqliteFile);
            if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
                *failure = DbError(f.errorString());
                return false;
            }
        }
        *unwritableCompanion = mendCompanions(p.sqliteFile);
        h.setDatabaseName(p.sqliteFile);
        h.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    } else {
        QString refusal;
        const QString options = connectOptions(p, &refusal);
        if (!refusal.isEmpty()) {
            *failure = DbError::refusal(refusal);
            return false;
        }
        h = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        QString host = p.server;
        int colon = host.lastIndexOf(QLatin1Char(':'));
        if (colon > 0) {
            h.setPort(host.mid(colon + 1).toInt());
            host = host.left(colon);
        }
        h.setHostName(host);
        h.setUserName(p.user);
        // Left out when empty: the client library then takes it from PostgreSQL's own
        // password file, or the service's.
        h.setPassword(p.password);
        h.setDatabaseName(p.database);
        h.setConnectOptions(options);
        // NUMERIC values as their exact text, never through a double.
        h.setNumericalPrecisionPolicy(QSql::HighPrecision);
    }
    if (!h.open()) {
        *failure = DbError::fromDriver(h.lastError(), QString(), true);
        return false;
    }
    QSqlQuery q(h);
    if (p.backend == DbBackend::SQLite) {
        // A file that is no database, or a damaged one, fails on its first read, here
        // rather than at the first screen that reads.
        if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"))) {
            *failure = DbError::fromDriver(q.lastError(), QString(), true);
            q.finish();
            h.close();
            return false;
        }
        q.finish();
        // SQLite opens a file it may not write for reading only, and says nothing.
        const QVariant driverHandle = h.driver()->handle();
        if (driverHandle.isValid() && qstrcmp(driverHandle.typeName(), "sqlite3*") == 0) {
            sqlite3* const raw = *static_cast<sqlite3* const*>(driverHandle.constData());
            *readOnly = raw && sqlite3_db_readonly(raw, "main") == 1;
        }
        if (!*readOnly) q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
        q.exec(QStringLiteral("PRAGMA foreign_keys=ON"));
    } else {
        q.exec(QStringLiteral("SET client_min_messages TO WARNING"));
        // No compiling of statements to machine code (JIT): the program's reports and
        // searches are plans the server prices dear (many sums, many conditions) over a
        // few thousand groups, where compiling costs more than running the statement.
        q.exec(QStringLiteral("SET jit = off"));
    }
    return true;
}

} // namespace

std::optional<DbError> Db::openWith()
{
    m_kept.clear();
    m_ownPrepared.clear();
    m_reopenDue = false;
    std::optional<DbError> failure;
    m_fileWritableAtOpen = m_params.backend == DbBackend::SQLite && QFileInfo(m_params.sqliteFile).isWritable();
    const bool ok = openHandle(m_name, m_params, &failure, &m_readOnlyFile, &m_unwritableCompanion);
    if (ok) ++m_generation;
    m_opened = ok;
    return failure;
}

bool Db::open(const DbParams& params, QString* error)
{
    dbdates::keepLocalZoneLoaded();
    close();
    m_params = params;
    m_dialect = Dialect(params.backend);
    m_depth = 0;
    m_lostInSave = false;
    const std::optional<DbError> failure = openWith();
    if (failure && error) *error = failure->text();
    return !failure;
}

void Db::reopen()
{
    close();
    if (const std::optional<DbError> failure = openWith()) throw *failure;
}

QSqlDatabase Db::ready(const QString& sql)
{
    if (m_lostInSave) {
        if (m_depth > 0) throw DbError::connectionLostInSave(m_lostCode, m_lostText, false);
        m_lostInSave = false;
    }
    if (m_depth == 0) {
        // Lost outside a save, or the embedded file writable again: opened anew.
        // Only a file, or a companion of it, that could not be written when it was opened
        // (else every statement would open it again when SQLite keeps it read-only for a
        // reason of its own).
        const bool writableAgain = m_opened && ((m_readOnlyFile && !m_fileWritableAtOpen && QFileInfo(m_params.sqliteFile).isWritable()) ||
                                                (!m_unwritableCompanion.isEmpty() && QFileInfo(m_unwritableCompanion).isWritable()));
        if (m_reopenDue || writableAgain) {
            if (QSqlDatabase::contains(m_name) && handle().isOpen()) handle().close();
            if (const std::optional<DbError> failure = openWith()) {
                m_reopenDue = true; // tried again by the next statement
                throw *failure;
            }
        }
    }
    QSqlDatabase h = handle();
    if (!h.isOpen()) throw DbError(QStringLiteral("数据库连接未打开"), QString(), sql);
    return h;
}

DbError Db::companionNamed(const DbError& e) const
{
    if (e.fault() == DbFault::ReadOnlyFile && m_params.backend == DbBackend::SQLite)
        if (const QString companion = unwritableCompanionOf(m_params.sqliteFile); !companion.isEmpty())
            return DbError::unwritableCompanion(companion, e.description(), e.nativeCode(), e.sql());
    return e;
}

DbError Db::failed(const DbError& e)
{
    if (e.fault() == DbFault::ReadOnlyFile) return companionNamed(e);
    if (!e.isConnectionLost() || e.isRefusal()) return e;
    const bool inSave = m_depth > 0;
    m_lostCode = e.nativeCode();
    m_lostText = e.description();
    dropConnection();
    if (inSave) return DbError::connectionLostInSave(m_lostCode, m_lostText, false);
    return e;
}

DbError Db::failed(const QSqlError& e, const QString& sql)
{
    return failed(DbError::fromDriver(e, sql));
}

template <class Run>
auto Db::retryingOnce(Run&& run) -> decltype(run())
{
    // A statement a reader runs has a flag of its own; the reader's own stays set.
    struct Flag {
        bool& flag;
        bool outer;
        ~Flag() { flag = outer || flag; }
    } keep{m_readersCalled, std::exchange(m_readersCalled, false)};
    try {
        return run();
    } catch (const DbError& e) {
        // Only a failure outside a transaction for a lost connection is run again, and
        // only before any of its rows reached a reader: the connection is opened anew
        // by ready() before the second run.
        if (!e.isConnectionLost() || e.isRefusal() || m_depth > 0 || m_readersCalled) throw;
    }
    return run();
}

// Binds positional values: money as exact decimal text, dates as ISO text.
static void bindValues(QSqlQuery& q, const QVariantList& binds)
{
    for (int i = 0; i < binds.size(); ++i) {
        const QVariant& v = binds.at(i);
        if (v.typeId() == QMetaType::QString) {
            // Refused before the database sees it: PostgreSQL rejects a NUL with a raw
            // error, and the back ends store a broken surrogate pair differently.
            if (const QString why = unstorableTextReason(v.toString()); !why.isEmpty()) throw DbError::refusal(why);
        }
        if (v.typeId() == qMetaTypeId<Decimal>())
            q.bindValue(i, v.value<Decimal>().toDbValue());
        else if (v.typeId() == QMetaType::QDate)
            q.bindValue(i, dateParam(v.toDate()));
        else if (v.typeId() == QMetaType::QDateTime)
            q.bindValue(i, dateTimeParam(v.toDateTime()));
        else
            q.bindValue(i, v);
    }
}

QSqlQuery Db::exec(const QString& sql, const QVariantList& binds)
{
    return retryingOnce([&] {
        QSqlDatabase h = ready(sql);
        ++m_statements;
        QSqlQuery q(h);
        q.setForwardOnly(true);
        if (binds.isEmpty()) {
            // Unprepared: PostgreSQL cannot prepare DDL, and a fixed statement needs no plan.
            if (!q.exec(sql)) throw failed(q.lastError(), sql);
            return q;
        }
        if (!q.prepare(sql)) throw failed(q.lastError(), sql);
        bindValues(q, binds);
        if (!q.exec()) throw failed(q.lastError(), sql);
        return q;
    });
}

PreparedStatement::PreparedStatement(Db& db, const QString& sql) : m_db(db), m_sql(sql)
{
    m_db.retryingOnce([&] { prepareOnConnection(); });
}

void PreparedStatement::prepareOnConnection()
{
    m_query = QSqlQuery(m_db.ready(m_sql));
    m_generation = m_db.m_generation;
    m_query.setForwardOnly(true);
    if (!m_query.prepare(m_sql)) throw m_db.failed(m_query.lastError(), m_sql);
}

int PreparedStatement::execute(const QVariantList& binds)
{
    return m_db.retryingOnce([&] {
        // Prepared again when the connection was opened anew since.
        if (m_generation != m_db.m_generation || m_db.m_lostInSave || m_db.m_reopenDue) prepareOnConnection();
        ++m_db.m_statements;
        m_db.m_wrote = true;
        bindValues(m_query, binds);
        if (!m_query.exec()) throw m_db.failed(m_query.lastError(), m_sql);
        return m_query.numRowsAffected();
    });
}

PreparedInsert::PreparedInsert(Db& db, const QString& sql, const QString& idColumn)
    : m_db(db), m_sql(db.dialect().isPostgres() ? sql + QStringLiteral(" RETURNING ") + checkedSqlName(idColumn) : sql)
{
    m_db.retryingOnce([&] { prepareOnConnection(); });
}

void PreparedInsert::prepareOnConnection()
{
    m_query = QSqlQuery(m_db.ready(m_sql));
    m_generation = m_db.m_generation;
    m_query.setForwardOnly(true);
    if (!m_query.prepare(m_sql)) throw m_db.failed(m_query.lastError(), m_sql);
}

qint64 PreparedInsert::insert(const QVariantList& binds)
{
    return m_db.retryingOnce([&] {
        if (m_generation != m_db.m_generation || m_db.m_lostInSave || m_db.m_reopenDue) prepareOnConnection();
        ++m_db.m_statements;
        m_db.m_wrote = true;
        bindValues(m_query, binds);
        if (!m_query.exec()) throw m_db.failed(m_query.lastError(), m_sql);
        if (!m_db.dialect().isPostgres()) return m_query.lastInsertId().toLongLong();
        if (!m_query.next()) throw DbError(QStringLiteral("新记录没有返回编号"), QString(), m_sql);
        const qint64 id = m_query.value(0).toLongLong();
        m_query.finish();
        return id;
    });
}

int Db::execute(const QString& sql, const QVariantList& binds)
{
    m_wrote = true;
    QSqlQuery q = exec(sql, binds);
    return q.numRowsAffected();
}

int Db::runKept(const QString& sql, const QVariantList& binds, const std::function<void(QSqlQuery&)>& read)
{
    return retryingOnce([&] {
        QSqlDatabase h = ready(sql);
        ++m_statements;
        std::shared_ptr<QSqlQuery> kept = m_kept.value(sql);
        if (!kept) {
            kept = std::make_shared<QSqlQuery>(h);
            kept->setForwardOnly(true);
            if (!kept->prepare(sql)) throw failed(kept->lastError(), sql);
            m_kept.insert(sql, kept);
        }
        QSqlQuery& q = *kept;
        bindValues(q, binds);
        if (!q.exec()) {
            const QSqlError error = q.lastError();
            q.finish();
            throw failed(error, sql);
        }
        if (!q.isSelect()) m_wrote = true;
        // Reset whatever `read` does: a statement left running would hold SQLite's read
        // snapshot open.
        struct Finish {
            QSqlQuery& query;
            ~Finish() { query.finish(); }
        } finish{q};
        const int changed = q.numRowsAffected();
        m_readersCalled = m_readersCalled || bool(read);
        if (read) read(q);
        return changed;
    });
}

int Db::runKeptOnOnePlan(const QString& sql, const QVariantList& binds, const std::function<void(QSqlQuery&)>& read)
{
    return runKeptOnOnePlan(QList<KeptRead>{{sql, binds, read}});
}

int Db::runKeptOnOnePlan(const QList<KeptRead>& reads)
{
    if (!dialect().isPostgres()) {
        int changed = 0;
        for (const KeptRead& r : reads) changed = runKept(r.sql, r.binds, r.read);
        return changed;
    }
    return runKeptBetween(QStringLiteral("SET plan_cache_mode = force_generic_plan"), QStringLiteral("RESET plan_cache_mode"), reads);
}

int Db::runKeptWithRoom(const QString& sql, const QVariantList& binds, const std::function<void(QSqlQuery&)>& read)
{
    if (!dialect().isPostgres()) return runKept(sql, binds, read);
    // Room for the guessed groups of a report over a large mall; a hash takes only what
    // the real groups need.
    return runKeptBetween(QStringLiteral("SET work_mem = '64MB'"), QStringLiteral("RESET work_mem"), {{sql, binds, read}});
}

int Db::runKeptBetween(const QString& setting, const QString& reset, const QList<KeptRead>& reads)
{
    return retryingOnce([&] {
        QSqlDatabase h = ready(QString());
        // The setting, the statements and the reset go as one text, one round trip. The
        // server runs the reset whatever the client does with the rows; a failing
        // statement stops the text, and its rollback (the text's own transaction when
        // none is open) undoes the setting.
        QString text = setting;
        for (const KeptRead& r : reads) text += QStringLiteral("; ") + executeText(r.sql, r.binds);
        text += QStringLiteral("; ") + reset;
        m_statements += reads.size() + 2;
        QSqlQuery q(h);
        q.setForwardOnly(true);
        if (!q.exec(text)) throw failed(q.lastError(), text);
        struct Finish {
            QSqlQuery& query;
            ~Finish() { query.finish(); }
        } finish{q};
        int changed = 0;
        for (const KeptRead& r : reads) {
            if (!q.nextResult()) throw failed(q.lastError(), r.sql);
            if (!q.isSelect()) m_wrote = true;
            changed = q.numRowsAffected();
            // A reader has taken rows: the text is not run a second time.
            m_readersCalled = m_readersCalled || bool(r.read);
            if (r.read) r.read(q);
        }
        return changed;
    });
}

QVariant Db::scalar(const QString& sql, const QVariantList& binds)
{
    QSqlQuery q = exec(sql, binds);
    if (q.next()) return q.value(0);
    return QVariant();
}

bool Db::exists(const QString& sql, const QVariantList& binds)
{
    QSqlQuery q = exec(sql, binds);
    return q.next();
}

qint64 Db::insert(const QString& sql, const QVariantList& binds, const QString& idColumn)
{
    m_wrote = true;
    if (m_dialect.isPostgres()) {
        QSqlQuery q = exec(sql + QStringLiteral(" RETURNING ") + idColumn, binds);
        if (q.next()) return q.value(0).toLongLong();
        throw DbError(QStringLiteral("新记录没有返回编号"), QString(), sql);
    }
    QSqlQuery q = exec(sql, binds);
    return q.lastInsertId().toLongLong();
}

void Db::insertRows(const QString& table, const QStringList& columns, const QList<QVariantList>& rows)
{
    if (rows.isEmpty()) return;
    if (m_dialect.rowsPerInsert() <= 1) {
        PreparedStatement insert(*this, insertHead(table, columns) + rowMarks(columns.size()));
        for (const QVariantList& r : rows) insert.execute(r);
        return;
    }
    forEachInsertChunk(table, columns, rows, [&](const QString& sql, const QVariantList& binds, qsizetype) { execute(sql, binds); });
}

QList<qint64> Db::insertRowsReturningIds(const QString& table, const QStringList& columns, const QList<QVariantList>& rows,
                                         const QString& idColumn, Keep keep)
{
    QList<qint64> ids;
    if (rows.isEmpty()) return ids;
    ids.reserve(rows.size());
    const QString head = insertHead(table, columns);
    if (!m_dialect.isPostgres()) {
        PreparedInsert insert(*this, head + rowMarks(columns.size()), idColumn);
        for (const QVariantList& r : rows) ids << insert.insert(r);
        return ids;
    }
    m_wrote = true;
    const QString returning = QStringLiteral(" RETURNING ") + checkedSqlName(idColumn);
    const auto insertChunk = [&](const QString& sql, const QVariantList& binds, qsizetype n) {
        // One statement draws its identities in the order of its rows; sorted, they
        // stand in that order whatever order the rows come back in.
        QList<qint64> drawn;
        drawn.reserve(n);
        const auto read = [&](QSqlQuery& q) {
            while (q.next()) drawn << q.value(0).toLongLong();
        };
        if (keep == Keep::Prepared) {
            runKept(sql, binds, read);
        } else {
            QSqlQuery q = exec(sql, binds);
            read(q);
        }
        if (drawn.size() != n) throw DbError(QStringLiteral("新记录没有返回编号"), QString(), head);
        std::sort(drawn.begin(), drawn.end());
        ids += drawn;
    };
    forEachInsertChunk(table, columns, rows, insertChunk, returning);
    return ids;
}

// "INSERT INTO table (columns) VALUES ", the names checked.
QString Db::insertHead(const QString& table, const QStringList& columns) const
{
    QStringList names;
    names.reserve(columns.size());
    for (const QString& c : columns) names << checkedSqlName(c);
    return QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(checkedSqlName(table), names.join(QStringLiteral(", ")));
}

void Db::forEachInsertChunk(const QString& table, const QStringList& columns, const QList<QVariantList>& rows,
                            const std::function<void(const QString&, const QVariantList&, qsizetype)>& run, const QString& tail) const
{
    const QString head = insertHead(table, columns);
    const QString marks = rowMarks(columns.size());
    const qsizetype perStatement = std::max(1, m_dialect.rowsPerInsert());
    for (qsizetype from = 0; from < rows.size(); from += perStatement) {
        const qsizetype n = std::min(perStatement, rows.size() - from);
        QVariantList binds;
        binds.reserve(n * columns.size());
        for (qsizetype i = 0; i < n; ++i) binds += rows.at(from + i);
        run(head + QStringList(n, marks).join(QStringLiteral(", ")) + tail, binds, n);
    }
}

bool Db::tableExists(const QString& table)
{
    if (m_dialect.isPostgres()) {
        return exists(QStringLiteral("SELECT 1 FROM information_schema.tables WHERE table_name = ?"), {table.toLower()});
    }
    return exists(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name = ? "
                                 "UNION ALL SELECT 1 FROM sqlite_temp_master WHERE type='table' AND name = ?"),
                  {table, table});
}

bool Db::columnExists(const QString& table, const QString& column)
{
    if (m_dialect.isPostgres()) {
        return exists(QStringLiteral("SELECT 1 FROM information_schema.columns WHERE table_name = ? AND column_name = ?"),
                      {table.toLower(), column.toLower()});
    }
    QSqlRecord rec = handle().record(table);
    return rec.indexOf(column) >= 0;
}

void Db::begin()
{
    m_rowSavepointLeft = 0;
    if (m_depth == 0) {
        // A deferred transaction that reads first cannot wait for the lock when it
        // later writes (SQLite reports "database is locked" at once); IMMEDIATE
        // takes it here, under the busy time-out. Run as a statement, so that a
        // connection found closed or lost is opened again first.
        exec(m_dialect.isPostgres() ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
        // Counted as before, when the server's BEGIN went through the driver's own call.
        if (m_dialect.isPostgres()) --m_statements;
    } else {
        exec(QStringLiteral("SAVEPOINT sp%1").arg(m_depth));
    }
    m_wrote = true;
    ++m_depth;
}

void Db::commit()
{
    if (m_depth <= 0) return;
    m_rowSavepointLeft = 0; // released or committed with this level
    if (m_lostInSave) {
        // The save's connection is gone: nothing of it is kept, whichever level this is.
        if (--m_depth == 0) m_lostInSave = false;
        throw DbError::connectionLostInSave(m_lostCode, m_lostText, false);
    }
    if (m_depth > 1) {
        --m_depth;
        exec(QStringLiteral("RELEASE SAVEPOINT sp%1").arg(m_depth));
        return;
    }
    // COMMIT run as a statement, so that its failure keeps its code (Qt's commit()
    // gives SQLite's without one); run once, never again on a new connection.
    // Not counted as a statement, as the driver's own commit was not.
    QSqlQuery q(handle());
    const bool open = handle().isOpen();
    if (open && q.exec(QStringLiteral("COMMIT"))) {
        m_depth = 0;
        q.finish();
        if (!m_statisticsDue.isEmpty()) gatherDueStatistics();
        return;
    }
    const DbError e = open ? companionNamed(DbError::fromDriver(q.lastError(), QStringLiteral("COMMIT"))) : DbError(QStringLiteral("数据库连接未打开"));
    q.finish();
    m_depth = 0;
    m_statisticsDue.clear();
    if (e.isConnectionLost()) {
        // The answer to the COMMIT is the server's word that it ended the session
        // (terminated by an administrator, or a fast shutdown: it ends a session between
        // statements, never inside a commit): nothing was kept. Any other loss there (the
        // connection broken, a crash) leaves it open whether the server committed.
        m_lostCode = e.nativeCode();
        m_lostText = e.description();
        dropConnection();
        m_lostInSave = false;
        throw DbError::connectionLostInSave(m_lostCode, m_lostText, m_lostCode != QLatin1String("57P01"));
    }
    // PostgreSQL ends the transaction with a failed COMMIT; SQLite may keep it open.
    if (!m_dialect.isPostgres()) QSqlQuery(handle()).exec(QStringLiteral("ROLLBACK"));
    throw e;
}

void Db::commitAfter(const QString& sql, const QVariantList& binds)
{
    if (m_depth <= 0) throw DbError(QStringLiteral("commitAfter needs an open transaction"));
    if (m_lostInSave) {
        commit(); // throws the save's refusal
        return;
    }
    if (!m_dialect.isPostgres()) {
        try {
            runKept(sql, binds);
        } catch (...) {
            rollback();
            throw;
        }
        commit();
        return;
    }
    QString text;
    try {
        text = executeText(sql, binds);
    } catch (...) {
        rollback();
        throw;
    }
    const bool outermost = m_depth == 1;
    text += outermost ? QStringLiteral("; COMMIT") : QStringLiteral("; RELEASE SAVEPOINT sp%1").arg(m_depth - 1);
    m_statements += 2;
    m_wrote = true;
    QSqlQuery q(ready(sql));
    q.setForwardOnly(true);
    // The write's result comes first; when it fails the server skips the commit.
    if (!q.exec(text)) {
        const DbError e = failed(q.lastError(), sql);
        q.finish();
        rollback();
        throw e;
    }
    --m_depth;
    m_rowSavepointLeft = 0; // released or committed with this level
    const bool done = q.nextResult();
    const QSqlError error = q.lastError();
    q.finish();
    if (!done) {
        const DbError e = companionNamed(DbError::fromDriver(error, text.section(QLatin1Char(';'), -1)));
        if (e.isConnectionLost()) {
            m_lostCode = e.nativeCode();
            m_lostText = e.description();
            if (outermost) {
                // The commit went with the write: as at a COMMIT of its own.
                dropConnection();
                m_lostInSave = false;
                throw DbError::connectionLostInSave(m_lostCode, m_lostText, m_lostCode != QLatin1String("57P01"));
            }
            dropConnection(); // the outer levels are let go by the caller's unwinding
            throw DbError::connectionLostInSave(m_lostCode, m_lostText, false);
        }
        if (outermost) {
            QSqlQuery(handle()).exec(QStringLiteral("ROLLBACK"));
            m_statisticsDue.clear();
        }
        throw e;
    }
    if (outermost && !m_statisticsDue.isEmpty()) gatherDueStatistics();
}

void Db::rollback()
{
    if (m_depth <= 0) return;
    --m_depth;
    m_rowSavepointLeft = 0;
    if (m_lostInSave) {
        // Nothing to undo on the server: the session that held it is gone.
        if (m_depth == 0) m_lostInSave = false;
        return;
    }
    if (m_depth == 0) {
        if (handle().isOpen()) QSqlQuery(handle()).exec(QStringLiteral("ROLLBACK"));
        m_statisticsDue.clear();
    } else {
        // Back to the save point, then off the stack, so that a run of many inner
        // transactions does not pile up save points.
        try {
            exec(QStringLiteral("ROLLBACK TO SAVEPOINT sp%1").arg(m_depth));
            exec(QStringLiteral("RELEASE SAVEPOINT sp%1").arg(m_depth));
        } catch (const DbError&) {}
    }
}

void Db::beginRow()
{
    if (m_depth <= 0) throw DbError(QStringLiteral("beginRow needs an open transaction"));
    const bool release = m_rowSavepointLeft == m_depth;
    m_rowSavepointLeft = 0;
    for (const QString& sql : m_dialect.nextRowSavepoint(QStringLiteral("sp%1").arg(m_depth), release)) exec(sql);
    ++m_depth;
}

void Db::endRow()
{
    if (m_depth <= 1) return;
    --m_depth;
    m_rowSavepointLeft = m_depth;
}

void Db::lockUntilCommit(const QString& name)
{
    if (m_depth <= 0) throw DbError(QStringLiteral("lockUntilCommit needs an open transaction"));
    // Kept prepared: a run of saves takes a lock in each.
    if (m_dialect.isPostgres()) runKept(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(?))"), {name});
}

// A bound value as Qt's PostgreSQL driver puts it into the EXECUTE of a prepared
// statement: converted as bindValues converts it, then formatted by the driver.
QString Db::literal(const QVariant& v) const
{
    QVariant value = v;
    if (v.typeId() == QMetaType::QString) {
        if (const QString why = unstorableTextReason(v.toString()); !why.isEmpty()) throw DbError::refusal(why);
    } else if (v.typeId() == qMetaTypeId<Decimal>()) {
        value = v.value<Decimal>().toDbValue();
    } else if (v.typeId() == QMetaType::QDate) {
        value = dateParam(v.toDate());
    } else if (v.typeId() == QMetaType::QDateTime) {
        value = dateTimeParam(v.toDateTime());
    }
    QSqlField field(QString(), value.metaType());
    field.setValue(value);
    return handle().driver()->formatValue(field);
}

// The EXECUTE of a statement this connection prepared on the server, with its values
// as the driver formats bound values: one statement of a text that beginLocked or
// commitAfter sends with others in one round trip.
QString Db::executeText(const QString& sql, const QVariantList& binds)
{
    QStringList values;
    values.reserve(binds.size());
    for (const QVariant& v : binds) values << literal(v);
    QString text = QStringLiteral("EXECUTE ") + serverPrepared(sql);
    if (!values.isEmpty()) text += QStringLiteral(" (") + values.join(QStringLiteral(", ")) + QLatin1Char(')');
    return text;
}

// The server-side name of a statement this connection prepared for executeText,
// preparing it on first use ("?" marks become $1, $2, ... outside quoted text).
QString Db::serverPrepared(const QString& sql)
{
    if (const QString name = m_ownPrepared.value(sql); !name.isEmpty()) return name;
    QString numbered;
    numbered.reserve(sql.size() + 16);
    QChar quote;
    int n = 0;
    for (const QChar c : sql) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('?')) {
            numbered += QLatin1Char('$') + QString::number(++n);
            continue;
        }
        numbered += c;
    }
    const QString name = QStringLiteral("corvanta_kept_%1").arg(m_ownPrepared.size() + 1);
    // Not counted as a statement of its own, as Qt's prepare of a runKept statement is not.
    const QString prepare = QStringLiteral("PREPARE %1 AS %2").arg(name, numbered);
    QSqlQuery q(ready(prepare));
    if (!q.exec(prepare)) throw failed(q.lastError(), prepare);
    m_ownPrepared.insert(sql, name);
    return name;
}

void Db::beginLocked(const QString& name, const KeptRead& then)
{
    if (!m_dialect.isPostgres()) {
        begin(); // SQLite's write transaction already excludes every other writer
        if (then.sql.isEmpty()) return;
        try {
            runKept(then.sql, then.binds, then.read);
        } catch (...) {
            rollback();
            throw;
        }
        return;
    }
    retryingOnce([&] { beginLockedOnce(name, then); });
}

void Db::beginLockedOnce(const QString& name, const KeptRead& then)
{
    QSqlDatabase h = ready(QString());
    const QString open = m_depth == 0 ? QStringLiteral("BEGIN") : QStringLiteral("SAVEPOINT sp%1").arg(m_depth);
    QString sql = open + QStringLiteral("; SELECT pg_advisory_xact_lock(hashtext(%1))").arg(literal(name));
    if (!then.sql.isEmpty()) {
        sql += QStringLiteral("; ") + executeText(then.sql, then.binds);
        ++m_statements;
    }
    ++m_statements;
    m_wrote = true;
    m_rowSavepointLeft = 0;
    QSqlQuery q(h);
    q.setForwardOnly(true);
    // The first result is the BEGIN's: failing there, nothing is open.
    if (!q.exec(sql)) throw failed(q.lastError(), sql);
    ++m_depth;
    try {
        if (!q.nextResult()) throw failed(q.lastError(), sql);
        if (!then.sql.isEmpty()) {
            if (!q.nextResult()) throw failed(q.lastError(), then.sql);
            if (then.read) then.read(q);
        }
        q.finish();
    } catch (...) {
        q.finish();
        rollback();
        throw;
    }
}

Transaction::Transaction(Db& db) : m_db(db)
{
    m_db.begin();
}

Transaction::Transaction(Db& db, const QString& lockName, const Db::KeptRead& then) : m_db(db)
{
    m_db.beginLocked(lockName, then);
}

Transaction::~Transaction()
{
    if (!m_done) m_db.rollback();
}

void Transaction::commit()
{
    m_done = true;
    m_db.commit();
}

void Transaction::commitAfter(const QString& sql, const QVariantList& binds)
{
    m_done = true;
    m_db.commitAfter(sql, binds);
}

RowRun::RowRun(Db& db) : m_db(db), m_tx(db) {}

bool RowRun::row(const std::function<void()>& write)
{
    if (m_failure) return false;
    const int depth = m_db.transactionDepth();
    try {
        m_db.beginRow();
        try {
            write();
        } catch (...) {
            // Back to the row's save point, whatever the writer left open inside it.
            while (m_db.transactionDepth() > depth) m_db.rollback();
            throw;
        }
        m_db.endRow();
    } catch (const DbError& e) {
        // A lost connection took the whole run with it: it ends here, with its refusal.
        if (e.isConnectionLost()) throw;
        m_failure = e;
        return false;
    }
    ++m_written;
    return true;
}

void RowRun::commit()
{
    m_tx.commit();
}
