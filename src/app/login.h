#pragma once
// Start-up and login without a window: the launcher start, the interactive login
// and the post choice, working on Session::current() and the shared connection.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class Db;

namespace app::login {

// One current post of a staff member: the list text and the ten Session fields.
struct PostRow {
    QString listText;
    QStringList fields;
};

enum class Outcome {
    EmptyUser,     // "用户名不能为空!"
    EmptyPassword, // "密码不能为空!"
    ConnectFailed, // the connection messages have been shown; the program ends
    SuperUser,     // Session holds the super user
    BadPassword,   // "用户名或密码不正确,请重新输入!"
    NoPost,        // "对不起，您没有岗位，请选择系统管理员"
    Posts,         // posts listed in `posts`; one post means choose it at once
    Error,         // a query failed; its message has been shown
};

struct Result {
    Outcome outcome = Outcome::Error;
    QList<PostRow> posts;
};

// Reads the settings again, opens a new shared connection and prepares the
// schema. Shows the connection messages on failure.
bool LoadSettingsAndConnect();

// A settings file that exists but cannot be read, is no settings file or holds no
// "DBConfig": shows what is wrong with it, naming the file, and gives true (the
// program stops; nothing is created).
bool refuseBrokenSettingsFile();

// The start's database step. Refuses a broken settings file (false). On a machine
// without a server setting and without the embedded database file yet: creates the
// file with the schema and the demo installation, and, when there was no settings
// file at all, writes one naming it. False when that failed (its messages have been
// shown).
bool createEmbeddedDatabaseIfMissing();

// The interactive login (cmdOK): clears Session, connects, checks the staff
// member and lists his current posts. Shows the messages of each outcome.
Result login(const QString& staffNo, const QString& password);

// The post choice: copies a post record into Session, blanks trimmed.
void choosePost(const PostRow& row);

// The current posts of a staff number, from the shared connection (throws DbError).
QList<PostRow> currentPosts(Db& db, const QString& staffNo);

// The launcher's one-time ticket: "Launcher.Ticket" in the program folder, written by
// the launcher just before it starts the program, readable and writable by its owner
// (the user) only, holding the command line as its first line (UTF-8).
QString launcherTicketFile();
constexpr int kLauncherTicketLifeSeconds = 60;
constexpr int kLauncherTicketSkewSeconds = 5;
// Takes the ticket away (it serves once, whatever it says) and tells whether it let
// this command line in: there, a plain file of the user's own that no one else may
// read or write, written within the last minute, naming this command line.
bool takeLauncherTicket(const QString& commandLine, const QDateTime& now);

// A launcher start: accepted only when the installation's file allows it, the
// launcher's ticket names this command line and the ten fields name a current post
// of that staff member. Fills Session on success.
bool acceptLauncherStart(const QString& commandLine);

} // namespace app::login
