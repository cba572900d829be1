#pragma once
// Start-up and login without a window: the launcher start, the interactive login
// and the post choice, working on Session::current() and the shared connection.
#include <QList>
#include <QString>
#include <QStringList>

class Db;

namespace login {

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

// On a machine without a server setting and without the embedded database file
// yet: creates the file with the schema and the demo installation. False when that
// failed (its messages have been shown).
bool createEmbeddedDatabaseIfMissing();

// The interactive login (cmdOK): clears Session, connects, checks the staff
// member and lists his current posts. Shows the messages of each outcome.
Result login(const QString& staffNo, const QString& password);

// The post choice: copies a post record into Session, blanks trimmed.
void choosePost(const PostRow& row);

// The current posts of a staff number, from the shared connection (throws DbError).
QList<PostRow> currentPosts(Db& db, const QString& staffNo);

// A launcher start: accepted only when the installation allows it and the ten
// fields name a current post of that staff member. Fills Session on success.
bool acceptLauncherStart(const QString& commandLine);

} // namespace login
