/*
 * Decides who gets in and fills the session for them, by two routes: a staff number with a
 * password, or a command line backed by a one-time ticket file. Both routes reload the settings
 * and open the shared connection through one common step, which also brings the schema up to date.
 * The password route ends with a list of current posts, and the session stays empty until one is
 * handed to choosePost; the super user and the launcher route fill it directly. A DbError from
 * currentPosts is caught by both routes.
 */
#include "app/login.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <unistd.h>

#include "app/installation.h"
#include "common/db.h"
#include "common/messages.h"
#include "common/password.h"
#include "common/session.h"
#include "common/settings.h"

namespace app::login {

namespace {
// Cuts trailing white space only, so that blanks padding a stored password hash don't spoil the
// comparison: "ab  " has size 4, n stops at 2 and "ab" is left. An all-blank or null value gives
// an empty string.
QString rtrim(const QString& s)
{
    int n = s.size();
    while (n > 0 && s.at(n - 1).isSpace()) --n;
    return s.left(n);
}

void showQueryError(const DbError& e)
{
    Messages::error(e.plainLead() + (e.nativeCode().isEmpty() ? QStringLiteral("0") : e.nativeCode()) + QLatin1Char(' ') + e.description());
}
} // namespace

bool refuseBrokenSettingsFile()
{
    const QString problem = AppSettings::fileProblem();
    if (problem.isEmpty()) return false;
    Messages::info(problem, Messages::appTitle(), MsgIcon::Critical);
    return true;
}

// Reloading comes first, so the file check and the connection both work on the settings as they
// are now. It runs again at each login; prepare loads the demo rows only while the "common" schema
// version is still 0.
bool LoadSettingsAndConnect()
{
    AppSettings::reload();
    if (refuseBrokenSettingsFile()) return false;
    AppContext& ctx = AppContext::current();
    ctx.CompanyName = AppSettings::companyName();
    ctx.CompanyNameEn = AppSettings::companyNameEn();
    ctx.DbEdition = AppSettings::dbEdition();

    QString err;
    bool ok = Db::shared().open(AppSettings::dbParams(), &err);
    if (ok) {
        try {
            // A schema that cannot be prepared counts as a failed connection and ends in the same
            // two messages as a failed open.
            installation::prepare(Db::shared());
        } catch (const DbError& e) {
            err = e.text();
            ok = false;
        }
    }
    if (!ok) {
        Messages::info(QStringLiteral("错误信息：") + err, QStringLiteral("Cnndb信息文本"), MsgIcon::Information);
        Messages::info(QStringLiteral("数据库连接失败!"), QStringLiteral("连接提示"), MsgIcon::Information);
        return false;
    }
    // A database file that cannot be written is said before anyone types a save.
    if (const QString readOnly = Db::shared().readOnlyReason(); !readOnly.isEmpty())
        Messages::info(readOnly, QStringLiteral("连接提示"), MsgIcon::Warning);
    // A read-only database gives a warning but still counts as connected.
    return true;
}

bool createEmbeddedDatabaseIfMissing()
{
    AppSettings::reload();
    if (refuseBrokenSettingsFile()) return false;
    // Without a settings file the program starts on its embedded demo database; the
    // file is then written naming it, so that the next start takes it as settings.
    const bool noFile = !AppSettings::fileExists();
    const DbParams p = AppSettings::dbParams();
    // Connects only for SQLite with its file missing. In every other case this is skipped, so true
    // from this function doesn't mean that a connection is open.
    if (p.backend == DbBackend::SQLite && !QFile::exists(p.sqliteFile) && !LoadSettingsAndConnect()) return false;
    if (noFile) {
        AppSettings::setValue(QStringLiteral("DBConfig/Svr"), QString());
        AppSettings::setValue(QStringLiteral("DBConfig/DBname"), QString());
    }
    return true;
}

// All joins are inner: a post without its department, department class or post class row is left
// out. There is no ORDER BY, so callers can't rely on the order of the rows.
QList<PostRow> currentPosts(Db& db, const QString& staffNo)
{
    QSqlQuery q = db.exec(QStringLiteral("SELECT e.姓名, c.部门类别代号, c.部门类别名称, pc.岗位类别编号, pc.岗位类别名称, d.职能部门编号, "
                                         "d.职能部门名称, p.岗位代号, p.岗位名称, a.主要岗位 "
                                         "FROM 岗位员工new a "
                                         "JOIN 岗位信息new p ON a.岗位代号 = p.岗位代号 "
                                         "JOIN 职能部门new d ON p.职能部门代号 = d.职能部门编号 "
                                         "JOIN 岗位类别 pc ON p.岗位类别代号 = pc.岗位类别编号 "
                                         "JOIN 职能部门类别 c ON d.职能部门类别代号 = c.部门类别代号 "
                                         "JOIN 员工档案 e ON a.员工代号 = e.工号 "
                                         "WHERE a.员工代号 = ? AND a.离岗日期 IS NULL AND e.离职日期 IS NULL"),
                          {staffNo});
    QList<PostRow> rows;
    while (q.next()) {
        // A null 主要岗位 reads as 0, so the post is listed as 兼职.
        const bool main = q.value(9).toInt() != 0;
        PostRow r;
        r.listText = q.value(6).toString() + QLatin1Char(' ') + q.value(8).toString() + QLatin1Char('(') +
                     (main ? QStringLiteral("主要") : QStringLiteral("兼职")) + QLatin1Char(')');
        // Session order: staff no, name, dept no, dept name, post code, post name,
        // dept class code and name, post class no and name.
        r.fields = {staffNo,
                    q.value(0).toString(),
                    q.value(5).toString(),
                    q.value(6).toString(),
                    q.value(7).toString(),
                    q.value(8).toString(),
                    q.value(1).toString(),
                    q.value(2).toString(),
                    q.value(3).toString(),
                    q.value(4).toString()};
        rows.append(r);
    }
    return rows;
}

Result login(const QString& staffNo, const QString& typedPassword)
{
    Result res;
    if (staffNo.isEmpty()) {
        Messages::info(QStringLiteral("用户名不能为空!"));
        res.outcome = Outcome::EmptyUser;
        return res;
    }
    if (typedPassword.isEmpty()) {
        Messages::info(QStringLiteral("密码不能为空!"));
        res.outcome = Outcome::EmptyPassword;
        return res;
    }
    // Cleared before connecting, so every unsuccessful outcome from here on leaves no earlier user
    // signed in. The two empty-input returns above leave the session untouched.
    Session::current().clear();
    if (!LoadSettingsAndConnect()) {
        res.outcome = Outcome::ConnectFailed;
        return res;
    }

    // The configured super user: name exact, password checked against its stored hash.
    const QString suName = AppSettings::superUserName();
    // Any condition that fails here just falls through to the staff table, where a wrong password
    // is then counted and reported. The super user's password is compared as typed, the staff
    // password trimmed.
    const QString suHash = AppSettings::superUserPasswordHash();
    if (!suName.isEmpty() && !suHash.isEmpty() && staffNo == suName && password::isHash(suHash) &&
        password::matches(suHash, typedPassword)) {
        password::noteRight(password::Door::Login);
        Session::current().becomeSuperUser();
        res.outcome = Outcome::SuperUser;
        return res;
    }

    try {
        Db& db = Db::shared();
        const QString pw = typedPassword.trimmed();
        QSqlQuery q = db.exec(QStringLiteral("SELECT 帐号密码 FROM 员工档案 WHERE 工号 = ?"), {staffNo});
        bool ok = false;
        bool onFile = false;
        // Stops at the first matching row; onFile records that the number exists even when its
        // password doesn't match.
        while (q.next() && !ok) {
            onFile = true;
            ok = password::matches(rtrim(q.value(0).toString()), pw);
        }
        // An unknown staff number answers in the time of a known one.
        if (!onFile) password::checkAgainstNothing(pw);
        if (!ok) {
            password::noteWrong(password::Door::Login);
            Messages::info(QStringLiteral("用户名或密码不正确,请重新输入!"));
            res.outcome = Outcome::BadPassword;
            return res;
        }
        // Counted before the posts are read, so a right password is noted even if the outcome
        // becomes NoPost or Error.
        password::noteRight(password::Door::Login);
        res.posts = currentPosts(db, staffNo);
    } catch (const DbError& e) {
        showQueryError(e);
        res.outcome = Outcome::Error;
        return res;
    }
    if (res.posts.isEmpty()) {
        Messages::info(QStringLiteral("对不起，您没有岗位，请选择系统管理员"), Messages::appTitle(), MsgIcon::None);
        res.outcome = Outcome::NoPost;
        return res;
    }
    res.outcome = Outcome::Posts;
    return res;
}

void choosePost(const PostRow& row)
{
    QStringList f;
    for (const QString& s : row.fields) f << s.trimmed();
    Session::current().setFields(f);
}

QString launcherTicketFile()
{
    return AppSettings::dataFile(QStringLiteral("Launcher.Ticket"));
}

// All checks only clear the flag and none returns early, because the file has to be removed
// whatever they find. The content is read before the removal.
bool takeLauncherTicket(const QString& commandLine, const QDateTime& now)
{
    const QString path = launcherTicketFile();
    const QFileInfo fi(path);
    // exists() follows links and is false for a dangling one; the second test sends that on to be
    // removed as well.
    if (!fi.exists() && !fi.isSymLink()) return false;
    bool sound = fi.isFile() && !fi.isSymLink() && fi.ownerId() == uint(::geteuid());
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    if (fi.permissions() & others) sound = false;
    const QDateTime written = fi.lastModified().toUTC();
    const qint64 age = written.secsTo(now.toUTC());
    // Both limits are inclusive: ages from -5 to 60 seconds pass, 61 fails. The negative side
    // allows for a file time slightly ahead of the clock.
    if (age < -kLauncherTicketSkewSeconds || age > kLauncherTicketLifeSeconds) sound = false;
    QByteArray content;
    if (sound) {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            content = f.read(4096);
        else
            sound = false;
    }
    // Used up whatever it says: a ticket that cannot be taken away could serve twice.
    if (!QFile::remove(path)) return false;
    if (!sound) return false;
    // Only the first line counts, with either line ending: "a,b\r\n" is cut to "a,b\r" and then to
    // "a,b". The comparison is exact, blanks and case included.
    QString line = QString::fromUtf8(content);
    const qsizetype end = line.indexOf(QLatin1Char('\n'));
    if (end >= 0) line.truncate(end);
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    return !commandLine.isEmpty() && line == commandLine;
}

bool acceptLauncherStart(const QString& commandLine)
{
    // Tested before the ticket is touched, so a start without a command line, or with launcher
    // starts switched off, leaves the file in place.
    if (commandLine.isEmpty() || !AppSettings::launcherStartEnabled()) return false;
    if (!takeLauncherTicket(commandLine, QDateTime::currentDateTimeUtc())) return false;
    // Every launcher start reads the settings and connects before its record is looked
    // at, also one too short to check: a connection that fails is told at once.
    const QStringList fields = commandLine.split(QLatin1Char(','));
    if (!LoadSettingsAndConnect()) return false;
    // Guards the at() calls below, which need these positions to exist. Extra fields are tolerated
    // and cut off by mid().
    if (fields.size() < Session::kFieldCount) return false;
    try {
        const QList<PostRow> posts = currentPosts(Db::shared(), fields.at(0));
        for (const PostRow& p : posts) {
            // Positions 2 and 4 are the department number and the post code, in the order
            // currentPosts builds its fields.
            if (p.fields.at(2) == fields.at(2) && p.fields.at(4) == fields.at(4)) {
                Session::current().setFields(fields.mid(0, Session::kFieldCount));
                return true;
            }
        }
    } catch (const DbError&) {}
    // Reached when no post matches or the query failed; neither shows a message here.
    return false;
}

} // namespace app::login
