/*
 * Signs in through the login call, the login dialogs and the launcher's command line, and checks
 * the outcome, the messages shown and the session that results. The staff, their posts and the
 * super user's settings are set up once, and the session is emptied before each row. A staff
 * sign-in takes two steps: login returns the posts and leaves the session empty, and choosing a
 * post fills it, while the super user's session is filled at once. The settings files, the
 * launcher's ticket, the database connection and the count of wrong passwords are shared by the
 * whole run, so tests that change them put them back for those that follow.
 */
#include <QtTest/QtTest>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>

#include "app/adminpassword.h"
#include "app/frmlogin.h"
#include "app/login.h"
#include "common/db.h"
#include "common/messages.h"
#include "common/password.h"
#include "common/session.h"
#include "common/settings.h"
#include "support/findcontrol.h"
#include "support/testdb.h"

namespace login = app::login;
namespace adminpassword = app::adminpassword;

// Login against a demo installation: admin holds two posts (manager P01 main,
// cashier P02 part-time); further staff are added by the fixture below.
class TestLogin : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;
    // Hash of the super user's password, "Top Secret". It is kept because several tests rewrite
    // the installation's settings and need the same value to put back.
    QString m_suHash;
    // A complete launcher record: ten fields in the order of Session::fields(), describing admin
    // in the post P01, which he really holds. The post's code is at index 4.
    const QString m_good = QStringLiteral("admin,管理员,0101,商业管理部,P01,经理,01,管理部门,01,管理岗");

    // The login windows' boxes and the post list, found by their names.
    static QLineEdit* box(const QDialog& dlg, const char* name) { return ui::control<QLineEdit>(&dlg, QString::fromLatin1(name)); }
    // The list is looked up in the dialog on each call, so the helper holds no pointer that could
    // outlive a dialog.
    static QListWidget* posts(const frmLogin& dlg) { return ui::control<QListWidget>(&dlg, QStringLiteral("List1")); }

    // The launcher's ticket as the launcher writes it: owner-only, the command line first.
    static void writeTicket(const QString& line, QFileDevice::Permissions perms = QFileDevice::ReadOwner | QFileDevice::WriteOwner)
    {
        QFile f(login::launcherTicketFile());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The line end belongs to the file and not to the record, so a ticket matches a command
        // line that has none.
        f.write(line.toUtf8() + "\r\n");
        f.close();
        // Set explicitly after writing, because the permissions of a newly created file depend on
        // the process's umask, and the tests turn on the exact bits.
        QVERIFY(f.setPermissions(perms));
    }

private slots:
    void initTestCase()
    {
        // "secret" is the password that admin signs in with throughout these tests.
        m_db = std::make_unique<TestDb>(true, QStringLiteral("secret"));
        Db& db = Db::shared();
        // clerk: one current post (clear-text password as the staff program may write it),
        // plus an ended assignment; gone: has left; nopost: no assignment.
        db.execute(QStringLiteral("INSERT INTO 员工档案 (工号, 姓名, 帐号密码) VALUES ('clerk', '张三', 'pw1  ')"));
        // The ended assignment to P01 must not be offered at login, which leaves clerk with one
        // post. The launcher row "post not his" claims exactly this P01.
        db.execute(QStringLiteral("INSERT INTO 岗位员工new (员工代号, 岗位代号, 主要岗位, 离岗日期) VALUES "
                                  "('clerk', 'P02', 1, NULL), ('clerk', 'P01', 0, '2020-01-01')"));
        // The password is stored hashed, and the post added next has no end date. It is therefore
        // the leaving date that keeps this person out, and not a wrong password or a missing post.
        db.execute(QStringLiteral("INSERT INTO 员工档案 (工号, 姓名, 帐号密码, 离职日期) VALUES ('gone', '李四', ?, '2021-05-01')"),
                   {password::hash(QStringLiteral("pw2"))});
        db.execute(QStringLiteral("INSERT INTO 岗位员工new (员工代号, 岗位代号, 主要岗位) VALUES ('gone', 'P02', 1)"));
        db.execute(QStringLiteral("INSERT INTO 员工档案 (工号, 姓名, 帐号密码) VALUES ('nopost', '王五', 'pw3')"));
        m_suHash = password::hash(QStringLiteral("Top Secret"));
        // The name and the hash go into the installation's own file; the same keys elsewhere have
        // no effect, as a later test shows.
        TestDb::setInstallationValue(QStringLiteral("Installation/SuperUserName"), QStringLiteral("root"));
        TestDb::setInstallationValue(QStringLiteral("Installation/SuperUserPasswordHash"), m_suHash);
    }
    void cleanupTestCase() { m_db.reset(); }
    // Qt Test calls this before each data row too, so a session left by one row cannot make the
    // next one pass.
    void init() { Session::current().clear(); }

    // An empty message means that none may be shown. The number of posts is above 0 just for the
    // outcome Posts, where the user still has to take one.
    void outcomes_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("posts");
        using O = login::Outcome;
        QTest::newRow("empty staff number") << ""
                                            << "x" << int(O::EmptyUser) << "用户名不能为空!" << 0;
        QTest::newRow("empty password") << "admin"
                                        << "" << int(O::EmptyPassword) << "密码不能为空!" << 0;
        QTest::newRow("unknown staff") << "nobody"
                                       << "x" << int(O::BadPassword) << "用户名或密码不正确,请重新输入!" << 0;
        QTest::newRow("wrong password") << "admin"
                                        << "wrong" << int(O::BadPassword) << "用户名或密码不正确,请重新输入!" << 0;
        // Blanks count in the staff number, although they do not around the password: " admin" is
        // unknown, while "  secret " in the next row is accepted.
        QTest::newRow("staff number not trimmed") << " admin"
                                                  << "secret" << int(O::BadPassword) << "用户名或密码不正确,请重新输入!" << 0;
        QTest::newRow("hashed password, blanks around") << "admin"
                                                        << "  secret " << int(O::Posts) << "" << 2;
        // The stored text is "pw1" with two blanks after it, and the typed one has none, so
        // trailing blanks in a clear-text password are ignored.
        QTest::newRow("clear-text password") << "clerk"
                                             << "pw1" << int(O::Posts) << "" << 1;
        // The password is right, so the answer concerns the post and not the password.
        QTest::newRow("left the company") << "gone"
                                          << "pw2" << int(O::NoPost) << "对不起，您没有岗位，请选择系统管理员" << 0;
        QTest::newRow("no post") << "nopost"
                                 << "pw3" << int(O::NoPost) << "对不起，您没有岗位，请选择系统管理员" << 0;
        QTest::newRow("super user") << "root"
                                    << "Top Secret" << int(O::SuperUser) << "" << 0;
        // A single wrong letter case is enough for refusal, with the same message as for an
        // unknown user.
        QTest::newRow("super user, case matters") << "root"
                                                  << "top secret" << int(O::BadPassword) << "用户名或密码不正确,请重新输入!" << 0;
    }
    void outcomes()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(int, outcome);
        QFETCH(QString, message);
        QFETCH(int, posts);
        MessageRecorder rec;
        const login::Result r = login::login(user, password);
        QCOMPARE(int(r.outcome), outcome);
        QCOMPARE(rec.last(), message);
        QCOMPARE(r.posts.size(), posts);
        // The super user has no post to choose, so login itself fills the session: the first of
        // its fields holds the title and the rest are empty. In the other outcomes the session
        // must still be empty, even after a right password, until a post is chosen.
        if (outcome == int(login::Outcome::SuperUser)) {
            QStringList expected(Session::kFieldCount, QString());
            expected[0] = QStringLiteral("超级用户");
            QCOMPARE(Session::current().fields(), expected);
        } else {
            QCOMPARE(Session::current(), Session());
        }
    }

    // The installation file as the README shows it, the hash unquoted with its commas:
    // the super user signs in with it, and a value the program reads the same way (the
    // commercial offices) comes whole too.
    void installationFileWrittenAsTheReadmeShowsIt()
    {
        // Makes sure that the hash really contains commas, as in "m=65536,t=2,p=1". QSettings
        // reads an unquoted INI value with commas as a list of strings, which is the case this
        // test is about.
        QVERIFY(m_suHash.startsWith(QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$")));
        const QString path = AppSettings::installationFile();
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The file is kept byte for byte, so that it can be put back exactly, whatever else it
        // holds.
        const QByteArray before = saved.readAll();
        saved.close();
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Written as plain text and not through QSettings, which would put quotes around the value
        // and hide the case.
        f.write("[Installation]\nSuperUserName=root\nSuperUserPasswordHash=" + m_suHash.toLatin1() + "\nLauncherStart=1\n");
        f.close();
        // The file was changed behind the settings object's back, so it has to be read anew.
        AppSettings::reload();
        QCOMPARE(AppSettings::superUserPasswordHash(), m_suHash);
        QVERIFY(AppSettings::launcherStartEnabled());
        MessageRecorder rec;
        QCOMPARE(int(login::login(QStringLiteral("root"), QStringLiteral("Top Secret")).outcome), int(login::Outcome::SuperUser));
        QVERIFY(rec.messages.isEmpty());

        // A value of the user's own file typed by hand the same way.
        AppSettings::setValue(QStringLiteral("Installation/CommercialOffices"), QStringLiteral("hand"));
        // Forces the value to disk, since the file is read directly next.
        AppSettings::store().sync();
        QFile user(AppSettings::fileName());
        QVERIFY(user.open(QIODevice::ReadOnly));
        const QByteArray userBefore = user.readAll();
        user.close();
        QVERIFY(user.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Now the value stands unquoted with its comma, as a person would type it, and must come
        // back as the two offices 32 and 33.
        user.write(QByteArray(userBefore).replace("CommercialOffices=hand", "CommercialOffices=32,33"));
        user.close();
        AppSettings::reload();
        QCOMPARE(AppSettings::commercialOffices(), (QStringList{QStringLiteral("32"), QStringLiteral("33")}));
        // Taken out again, so the later tests run without this setting.
        AppSettings::store().remove(QStringLiteral("Installation/CommercialOffices"));
        AppSettings::store().sync();

        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(before);
        f.close();
        AppSettings::reload();
        Session::current().clear();
    }

    // Super-user rights come only from the super user's own setting and hash: a
    // staff member numbered like the super user signs in as staff.
    void staffNumberedLikeTheSuperUserIsStaff_data()
    {
        // Both numbers might be mistaken for the super user: the name set in the installation's
        // file, and the number that a super user's session carries.
        QTest::addColumn<QString>("staffNo");
        QTest::newRow("the configured name") << QStringLiteral("root");
        QTest::newRow("the super user's user number") << Session::superUserNo();
    }
    void staffNumberedLikeTheSuperUserIsStaff()
    {
        QFETCH(QString, staffNo);
        Db& db = Db::shared();
        // This person's password differs from the super user's, so signing in with "pw9" can
        // succeed only through the staff record.
        db.execute(QStringLiteral("INSERT INTO 员工档案 (工号, 姓名, 帐号密码) VALUES (?, '赵六', ?)"),
                   {staffNo, password::hash(QStringLiteral("pw9"))});
        db.execute(QStringLiteral("INSERT INTO 岗位员工new (员工代号, 岗位代号, 主要岗位) VALUES (?, 'P02', 1)"), {staffNo});
        MessageRecorder rec;
        const login::Result r = login::login(staffNo, QStringLiteral("pw9"));
        QCOMPARE(int(r.outcome), int(login::Outcome::Posts));
        QCOMPARE(r.posts.size(), 1);
        // The session is empty until the post is taken, so the check for super-user rights has to
        // come after this.
        login::choosePost(r.posts.first());
        QCOMPARE(Session::current().CurrentUserNo, staffNo);
        QVERIFY(!Session::current().isSuperUser());
        // Removed again, so that "root" afterwards means the super user alone.
        db.execute(QStringLiteral("DELETE FROM 岗位员工new WHERE 员工代号 = ?"), {staffNo});
        db.execute(QStringLiteral("DELETE FROM 员工档案 WHERE 工号 = ?"), {staffNo});
    }

    void postListAndChoice()
    {
        MessageRecorder rec;
        const login::Result r = login::login(QStringLiteral("admin"), QStringLiteral("secret"));
        QCOMPARE(r.posts.size(), 2);
        // The texts are sorted before they are compared, so the test does not depend on the order
        // in which the posts are returned.
        QStringList texts;
        for (const auto& p : r.posts) texts << p.listText;
        texts.sort();
        QCOMPARE(texts, QStringList({QStringLiteral("商业管理部 收银员(兼职)"), QStringLiteral("商业管理部 经理(主要)")}));
        for (const auto& p : r.posts) {
            // Index 4 is the post's code. The part-time post is chosen on purpose, to show that
            // the session takes the chosen post and not the main one.
            if (p.fields.at(4) != QLatin1String("P02")) continue;
            login::choosePost(p);
        }
        const Session& s = Session::current();
        // The fields about the person and the department are the same for both posts; the post and
        // its category are those of P02.
        QCOMPARE(s.fields(), QStringList({"admin", "管理员", "0101", "商业管理部", "P02", "收银员", "01", "管理部门", "02", "收费岗"}));
    }

    void onePostIsTakenAtOnce()
    {
        MessageRecorder rec;
        frmLogin dlg;
        box(dlg, "TxtUser")->setText(QStringLiteral("clerk"));
        box(dlg, "txtPassword")->setText(QStringLiteral("pw1"));
        // Calls the handler directly, so the window need not be shown. With one post there is
        // nothing to choose, and the dialog accepts straight away.
        dlg.okClicked();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        // isHidden tells whether the list itself was hidden, which holds good in a window that was
        // never shown; isVisible would be false here in any case.
        QVERIFY(posts(dlg)->isHidden());
        QCOMPARE(Session::current().CurrentPostCode, QStringLiteral("P02"));
        QCOMPARE(Session::current().CurrentUserName, QStringLiteral("张三"));
    }

    void severalPostsWaitForDoubleClick()
    {
        MessageRecorder rec;
        frmLogin dlg;
        // Needed for the checks below: a widget counts as visible only when its window is shown.
        dlg.show();
        box(dlg, "TxtUser")->setText(QStringLiteral("admin"));
        box(dlg, "txtPassword")->setText(QStringLiteral("secret"));
        dlg.okClicked();
        QVERIFY(posts(dlg)->isVisible());
        QVERIFY(ui::control<QLabel>(&dlg, QStringLiteral("Label2"))->isVisible());
        QCOMPARE(posts(dlg)->count(), 2);
        // Keeps a picture of the window in the temporary directory. The test checks that it could
        // be saved, not what it shows.
        QVERIFY(dlg.grab().save(QDir::temp().filePath(QStringLiteral("corvanta-login.png"))));
        // Two posts are on offer and none is taken yet, so the session must still be empty.
        QCOMPARE(Session::current(), Session());
        posts(dlg)->setCurrentRow(1);
        // Stands for the double click and takes the current row. The list and PostRows share their
        // order, so row 1 of the one must give entry 1 of the other.
        dlg.postChosen();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(Session::current().fields().at(4), dlg.PostRows.at(1).fields.at(4));
    }

    // The first start's password is typed twice: a slip in either box is caught and
    // both are typed again; only two equal passwords are taken.
    void adminPasswordTypedTwice_data()
    {
        // The column refusal holds the expected message; empty means that the password is taken.
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("repeated");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("equal") << "secret" << "secret" << "";
        QTest::newRow("blanks around do not count") << " secret" << "secret " << "";
        QTest::newRow("slip") << "secret" << "secert" << "两次输入的密码不一致，请重新输入!";
        // Blanks alone are an empty password once trimmed. The two entries agree, so it is
        // emptiness that is reported and not a difference.
        QTest::newRow("empty") << "  " << "  " << "密码不能为空!";
    }
    void adminPasswordTypedTwice()
    {
        QFETCH(QString, first);
        QFETCH(QString, repeated);
        QFETCH(QString, refusal);
        // The rule is tested by itself first and then through the dialog, which must come to the
        // same answer.
        QCOMPARE(adminpassword::refusal(first, repeated), refusal);
        MessageRecorder rec;
        AdminPasswordDialog dlg;
        box(dlg, "txtPassword")->setText(first);
        box(dlg, "txtRepeat")->setText(repeated);
        ui::control<QPushButton>(&dlg, QStringLiteral("cmdOK"))->click();
        if (refusal.isEmpty()) {
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
            // Both accepted rows give "secret", so the dialog hands on the password without the
            // blanks around it.
            QCOMPARE(dlg.password(), QStringLiteral("secret"));
            QVERIFY(rec.messages.isEmpty());
        } else {
            // Rejected is also the result a QDialog starts with. Here it shows that the OK button
            // did not accept the dialog.
            QCOMPARE(dlg.result(), int(QDialog::Rejected));
            QCOMPARE(rec.texts(), QStringList{refusal});
            // Both boxes are emptied, since nobody can tell which of the two entries had the slip.
            QVERIFY(box(dlg, "txtPassword")->text().isEmpty() && box(dlg, "txtRepeat")->text().isEmpty());
        }
    }

    // Cancel and Esc end the program, in the switch mode too; the close box only
    // closes the window, so that a switch of user goes on with the session it leaves.
    void waysOutOfTheLoginWindow_data()
    {
        // EndProgram is a result of its own beside Rejected, so the caller can tell leaving the
        // program from closing the window.
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("result");
        QTest::newRow("cancel button") << "cancel" << int(frmLogin::EndProgram);
        QTest::newRow("Esc") << "esc" << int(frmLogin::EndProgram);
        QTest::newRow("close box") << "close" << int(QDialog::Rejected);
    }
    void waysOutOfTheLoginWindow()
    {
        QFETCH(QString, way);
        QFETCH(int, result);
        frmLogin dlg;
        // This tag puts the window in the mode for switching users, where the difference between
        // the ways out matters.
        dlg.tag = QStringLiteral("切换");
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        // Esc is sent to the box for the user name, where the cursor would be, and has to take
        // effect from there. The close box is imitated by close().
        if (way == QLatin1String("cancel"))
            ui::control<QPushButton>(&dlg, QStringLiteral("cmdCancel"))->click();
        else if (way == QLatin1String("esc"))
            QTest::keyClick(box(dlg, "TxtUser"), Qt::Key_Escape);
        else
            dlg.close();
        QVERIFY(dlg.isHidden());
        QCOMPARE(dlg.result(), result);
    }

    void versionText()
    {
        frmLogin dlg;
        QCOMPARE(ui::control<QLabel>(&dlg, QStringLiteral("Label1"))->text(), QStringLiteral("V1.0版"));
    }

    // The four characters of "pw1 " include a blank and must give four stars. displayText returns
    // what the box shows, so this also checks that the star is used in place of the style's own
    // password character.
    void passwordShowsAStarPerCharacter()
    {
        frmLogin dlg;
        dlg.show();
        box(dlg, "txtPassword")->setText(QStringLiteral("pw1 "));
        QCOMPARE(box(dlg, "txtPassword")->displayText(), QStringLiteral("****"));
    }

    void launcher_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("accepted") << true << m_good << true;
        // Fields after the tenth are ignored; the session is then compared with the first ten.
        QTest::newRow("eleven fields") << true << m_good + QStringLiteral(",extra") << true;
        QTest::newRow("turned off") << false << m_good << false;
        // One field short, though each value that is given would be right.
        QTest::newRow("nine fields") << true << QStringLiteral("admin,管理员,0101,商业管理部,P01,经理,01,管理部门,01") << false;
        // The record names a real person and a real post, but clerk's time in P01 has ended, so
        // the database does not bear it out.
        QTest::newRow("post not his") << true << QStringLiteral("clerk,张三,0101,商业管理部,P01,经理,01,管理部门,01,管理岗") << false;
        // Ten fields, as in a super user's session, with just the title filled in. The launcher
        // cannot hand out that session, because the title is not a staff number on file.
        QTest::newRow("super user is not on file") << true << QStringLiteral("超级用户,,,,,,,,,") << false;
    }
    void launcher()
    {
        QFETCH(bool, enabled);
        QFETCH(QString, line);
        QFETCH(bool, accepted);
        TestDb::setInstallationValue(QStringLiteral("Installation/LauncherStart"), enabled ? QStringLiteral("1") : QStringLiteral("0"));
        // The ticket matches the line in every row, so a refusal comes from the switch or from the
        // record itself.
        writeTicket(line);
        MessageRecorder rec;
        QCOMPARE(login::acceptLauncherStart(line), accepted);
        if (accepted)
            QCOMPARE(Session::current().fields(), line.split(QLatin1Char(',')).mid(0, 10));
        else
            QCOMPARE(Session::current(), Session());
        // Back to off, so that a later test has to turn the switch on for itself.
        TestDb::setInstallationValue(QStringLiteral("Installation/LauncherStart"), QStringLiteral("0"));
        // Clears away a ticket that may still be there, whatever the outcome of the row.
        QFile::remove(login::launcherTicketFile());
    }

    // The switch alone lets no one in: the launcher's ticket must name this very command
    // line, be the user's own and no one else's, be fresh, and it serves once.
    void launcherTicket_data()
    {
        QTest::addColumn<QString>("ticket"); // "none": no ticket at all
        // Taken off the present time to set the file's date, so a negative age gives a date in the
        // future.
        QTest::addColumn<int>("ageSeconds");
        QTest::addColumn<int>("others"); // permission bits for group and others
        QTest::addColumn<bool>("accepted");
        QTest::newRow("fresh, owner only") << m_good << 0 << 0 << true;
        QTest::newRow("missing") << QStringLiteral("none") << 0 << 0 << false;
        QTest::newRow("another command line") << QStringLiteral("clerk,张三,0101,商业管理部,P02,收银员,01,管理部门,02,收费岗") << 0 << 0
                                              << false;
        // The file exists and passes on age and permissions; it holds no more than a line end.
        QTest::newRow("empty") << QString() << 0 << 0 << false;
        // Five seconds past the ticket's life, with everything else in order.
        QTest::newRow("stale") << m_good << login::kLauncherTicketLifeSeconds + 5 << 0 << false;
        // A date slightly ahead is tolerated up to the skew. Thirty seconds beyond that leaves
        // room for the time the test itself takes, as the date draws nearer while it runs.
        QTest::newRow("from the future") << m_good << -(login::kLauncherTicketSkewSeconds + 30) << 0 << false;
        // Being readable by others is already enough for refusal; the next row does the same for a
        // group that may write.
        QTest::newRow("others may read it") << m_good << 0 << int(QFileDevice::ReadOther) << false;
        QTest::newRow("the group may write it") << m_good << 0 << int(QFileDevice::WriteGroup) << false;
    }
    void launcherTicket()
    {
        QFETCH(QString, ticket);
        QFETCH(int, ageSeconds);
        QFETCH(int, others);
        QFETCH(bool, accepted);
        TestDb::setInstallationValue(QStringLiteral("Installation/LauncherStart"), QStringLiteral("1"));
        // Makes sure that "missing" really finds no ticket, even if an earlier test left one.
        QFile::remove(login::launcherTicketFile());
        if (ticket != QLatin1String("none")) {
            writeTicket(ticket, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::Permissions(others));
            QFile f(login::launcherTicketFile());
            // setFileTime works on an open file, hence the opening here although nothing is
            // written.
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-ageSeconds), QFileDevice::FileModificationTime));
        }
        MessageRecorder rec;
        QCOMPARE(login::acceptLauncherStart(m_good), accepted);
        // The session is filled exactly when the start is accepted; a refused one must leave no
        // trace in it.
        QCOMPARE(Session::current() != Session(), accepted);
        // Used up, taken or not.
        QVERIFY(!QFileInfo::exists(login::launcherTicketFile()));
        // The same start again finds no ticket.
        Session::current().clear();
        // The switch is still on and the command line is the same, so the used ticket is what
        // makes the difference.
        QVERIFY(!login::acceptLauncherStart(m_good));
        QCOMPARE(Session::current(), Session());
        TestDb::setInstallationValue(QStringLiteral("Installation/LauncherStart"), QStringLiteral("0"));
    }

    void launcherTicketThroughALinkIsRefused()
    {
        TestDb::setInstallationValue(QStringLiteral("Installation/LauncherStart"), QStringLiteral("1"));
        // The target has the right content and is the owner's alone, so a refusal can only be due
        // to the link.
        const QString real = login::launcherTicketFile() + QStringLiteral(".real");
        {
            QFile f(real);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(m_good.toUtf8());
        }
        QVERIFY(QFile::setPermissions(real, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QFile::remove(login::launcherTicketFile());
        QVERIFY(QFile::link(real, login::launcherTicketFile()));
        MessageRecorder rec;
        QVERIFY(!login::acceptLauncherStart(m_good));
        // The link was used up like an ordinary ticket. The target is a file of its own, which the
        // test removes itself.
        QVERIFY(!QFileInfo(login::launcherTicketFile()).isSymLink());
        QFile::remove(real);
        TestDb::setInstallationValue(QStringLiteral("Installation/LauncherStart"), QStringLiteral("0"));
    }

    // The keys that grant rights count only in the installation's file: the same key in
    // the user's own settings file, or in a file CORVANTA_SETTINGS names, grants nothing.
    void onlyTheInstallationFileGrantsRights_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("right");
        QTest::addColumn<bool>("granted");
        // Two rights in three places give six rows, and just the two for the installation's file
        // are granted.
        for (const char* right : {"super user", "launcher start"}) {
            const QString r = QString::fromLatin1(right);
            QTest::addRow("installation file, %s", right) << QStringLiteral("installation") << r << true;
            QTest::addRow("user's file, %s", right) << QStringLiteral("user") << r << false;
            QTest::addRow("CORVANTA_SETTINGS file, %s", right) << QStringLiteral("named") << r << false;
        }
    }
    void onlyTheInstallationFileGrantsRights()
    {
        QFETCH(QString, where);
        QFETCH(QString, right);
        QFETCH(bool, granted);
        const bool superUser = right == QLatin1String("super user");
        // The name "boss" differs from the suite's "root", so a super user left over from the
        // usual settings cannot make a row succeed.
        const QList<QPair<QString, QString>> keys =
            superUser ? QList<QPair<QString, QString>>{{QStringLiteral("Installation/SuperUserName"), QStringLiteral("boss")},
                                                       {QStringLiteral("Installation/SuperUserPasswordHash"), m_suHash}}
                      : QList<QPair<QString, QString>>{{QStringLiteral("Installation/LauncherStart"), QStringLiteral("1")}};
        // Nothing granted anywhere to begin with.
        const QString installation = AppSettings::installationFile();
        // remove returns false when there is no file, which is fine here; what matters is that
        // none is left.
        QVERIFY(QFile::remove(installation) || !QFile::exists(installation));
        AppSettings::reload();

        const QByteArray named = qgetenv("CORVANTA_SETTINGS");
        // Declared before the guard below, so the guard runs first at the end and the directory is
        // still there while the settings are switched back.
        QTemporaryDir userHome;
        // Back to the suite's settings however the row ends: the keys out of the named
        // file, the installation's file as it was.
        const auto restore = qScopeGuard([&] {
            // The variable comes first and the reload after it: only then does store() mean the
            // named file again, from which the keys are to be removed. The guard also runs when a
            // failed check leaves the test early.
            qputenv("CORVANTA_SETTINGS", named);
            AppSettings::reload();
            for (const auto& [k, v] : keys) AppSettings::store().remove(k);
            AppSettings::store().sync();
            QFile::remove(login::launcherTicketFile());
            QFile::remove(installation);
            TestDb::setInstallationValue(QStringLiteral("Installation/SuperUserName"), QStringLiteral("root"));
            TestDb::setInstallationValue(QStringLiteral("Installation/SuperUserPasswordHash"), m_suHash);
        });
        if (where == QLatin1String("installation")) {
            for (const auto& [k, v] : keys) TestDb::setInstallationValue(k, v);
        } else if (where == QLatin1String("named")) {
            for (const auto& [k, v] : keys) AppSettings::setValue(k, v);
        } else {
            // The per-user file: the same database settings, and the keys, with no
            // CORVANTA_SETTINGS to point elsewhere.
            QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, userHome.path());
            // This is the place where the program looks for the user's file once the INI path
            // points to the temporary directory.
            const QString userFile = userHome.filePath(QStringLiteral("Quillmere2011/Quillmere2011.ini"));
            QVERIFY(QDir().mkpath(QFileInfo(userFile).path()));
            // Copied from the suite's settings so that the login can still reach the test
            // database; otherwise the row would fail on the connection and say nothing about
            // rights.
            QVERIFY(QFile::copy(QString::fromUtf8(named), userFile));
            qunsetenv("CORVANTA_SETTINGS");
            AppSettings::reload();
            // Confirms that the user's file is the one in use, without which a refusal would prove
            // nothing.
            QCOMPARE(AppSettings::fileName(), userFile);
            for (const auto& [k, v] : keys) AppSettings::setValue(k, v);
        }

        MessageRecorder rec;
        if (superUser) {
            // There is no staff member "boss", so where the keys do not count the login is refused
            // altogether.
            const login::Result r = login::login(QStringLiteral("boss"), QStringLiteral("Top Secret"));
            QCOMPARE(r.outcome == login::Outcome::SuperUser, granted);
            QCOMPARE(Session::current().isSuperUser(), granted);
        } else {
            // The ticket is a good one, so the place where the switch was set decides.
            writeTicket(m_good);
            QCOMPARE(login::acceptLauncherStart(m_good), granted);
            QCOMPARE(Session::current() != Session(), granted);
        }
    }

    // An unknown staff number is checked against a hash as a known one is, and each wrong
    // password after the first in a row waits longer; a right one starts again.
    void wrongPasswordsWaitLonger()
    {
        QList<int> waits;
        // Records the waits instead of sleeping through them. The lambda refers to the local list,
        // so it has to be replaced before this function returns.
        password::setWaiterForTests([&](int ms) { waits << ms; });
        MessageRecorder rec;
        // Earlier tests have entered wrong passwords too; the count must start at zero for the
        // waits below to come out as listed.
        password::noteRight(password::Door::Login);
        // Seven failures in a row, with two different numbers: the count belongs to the login as a
        // whole, so changing the number does not start it afresh.
        for (const char* user : {"admin", "nobody", "admin", "nobody", "admin", "admin", "admin"})
            QCOMPARE(int(login::login(QString::fromLatin1(user), QStringLiteral("wrong")).outcome), int(login::Outcome::BadPassword));
        // Six waits for seven attempts, as the first one is free. They double from 1000 ms up to
        // 16000 and stay there.
        QCOMPARE(waits, QList<int>({1000, 2000, 4000, 8000, 16000, 16000}));
        QCOMPARE(int(login::login(QStringLiteral("admin"), QStringLiteral("secret")).outcome), int(login::Outcome::Posts));
        QCOMPARE(password::wrongInARow(password::Door::Login), 0);
        waits.clear();
        // The first mistake after a right password costs no wait again.
        QCOMPARE(int(login::login(QStringLiteral("admin"), QStringLiteral("wrong")).outcome), int(login::Outcome::BadPassword));
        QVERIFY(waits.isEmpty());
        password::noteRight(password::Door::Login);
        // Takes out the lambda that refers to the local list. The waits stay empty, so the times
        // measured next are those of the password checks alone.
        password::setWaiterForTests([](int) {});

        // The unknown number takes about as long as the known one (both check a hash).
        QElapsedTimer t;
        t.start();
        login::login(QStringLiteral("admin"), QStringLiteral("wrong"));
        const qint64 known = t.restart();
        login::login(QStringLiteral("nobody"), QStringLiteral("wrong"));
        const qint64 unknown = t.elapsed();
        // A generous margin, since timings vary: if the known number took 90 ms, the unknown one
        // must take at least 30. Without a hash check it would be answered far sooner.
        QVERIFY2(unknown * 3 >= known, qPrintable(QStringLiteral("known %1 ms, unknown %2 ms").arg(known).arg(unknown)));
        password::noteRight(password::Door::Login);
    }

    void failedConnectionShowsBothMessages()
    {
        const QString saved = AppSettings::value(QStringLiteral("DBConfig/Svr"));
        const QString savedDb = AppSettings::value(QStringLiteral("DBConfig/DBname"));
        // Points to a port on this machine where no database server is expected, so the connection
        // is refused quickly and no outside server is needed.
        AppSettings::setValue(QStringLiteral("DBConfig/Svr"), QStringLiteral("127.0.0.1:1"));
        AppSettings::setValue(QStringLiteral("DBConfig/DBname"), QStringLiteral("none"));
        MessageRecorder rec;
        QCOMPARE(int(login::login(QStringLiteral("admin"), QStringLiteral("secret")).outcome), int(login::Outcome::ConnectFailed));
        // The first message gives the cause, and the second is the login's own note that the
        // connection failed.
        QCOMPARE(rec.messages.size(), 2);
        // The plain sentence first, the code and the client library's words after it.
        QVERIFY2(rec.messages[0].text.startsWith(QStringLiteral("错误信息：") + DbError::plainSentence(DbFault::ServerUnreachable)),
                 qPrintable(rec.messages[0].text));
        QVERIFY(rec.messages[0].text.contains(QStringLiteral("错误描述：")));
        QCOMPARE(rec.messages[0].title, QStringLiteral("Cnndb信息文本"));
        QCOMPARE(rec.messages[1].text, QStringLiteral("数据库连接失败!"));
        QCOMPARE(rec.messages[1].title, QStringLiteral("连接提示"));
        AppSettings::setValue(QStringLiteral("DBConfig/Svr"), saved);
        AppSettings::setValue(QStringLiteral("DBConfig/DBname"), savedDb);
        // Putting the settings back is not enough: the shared connection has to be opened again
        // for the tests that follow.
        QVERIFY(login::LoadSettingsAndConnect());
    }

    // A launcher start connects before it looks at the record: a failed connection is
    // told whether the record has its ten fields or not, and the login window follows.
    void launcherStartWithoutAServerTellsIt_data()
    {
        QTest::addColumn<QString>("line");
        QTest::newRow("ten fields") << m_good;
        // Fields 0 to 8, which makes nine, from a record that is otherwise right.
        QTest::newRow("nine fields") << m_good.section(QLatin1Char(','), 0, 8);
    }
    void launcherStartWithoutAServerTellsIt()
    {
        QFETCH(QString, line);
        const QString saved = AppSettings::value(QStringLiteral("DBConfig/Svr"));
        const QString savedDb = AppSettings::value(QStringLiteral("DBConfig/DBname"));
        // Reconnecting comes last in the guard, after the right server and database are set again.
        // As a guard it also runs when a check fails, so one failure does not leave the other
        // tests without a connection.
        auto restore = qScopeGuard([&] {
            AppSettings::setValue(QStringLiteral("DBConfig/Svr"), saved);
            AppSettings::setValue(QStringLiteral("DBConfig/DBname"), savedDb);
            TestDb::setInstallationValue(QStringLiteral("Installation/LauncherStart"), QStringLiteral("0"));
            QFile::remove(login::launcherTicketFile());
            QVERIFY(login::LoadSettingsAndConnect());
        });
        AppSettings::setValue(QStringLiteral("DBConfig/Svr"), QStringLiteral("127.0.0.1:1"));
        AppSettings::setValue(QStringLiteral("DBConfig/DBname"), QStringLiteral("none"));
        TestDb::setInstallationValue(QStringLiteral("Installation/LauncherStart"), QStringLiteral("1"));
        writeTicket(line);
        MessageRecorder rec;
        QVERIFY(!login::acceptLauncherStart(line));
        // The same two messages are expected for both records, so the number of fields makes no
        // difference to what the user is told.
        QCOMPARE(rec.texts().size(), 2);
        QCOMPARE(rec.last(), QStringLiteral("数据库连接失败!"));
        QCOMPARE(Session::current(), Session());
    }
};

// The dialogs need a full QApplication, which this macro sets up.
QTEST_MAIN(TestLogin)
#include "tst_login.moc"
