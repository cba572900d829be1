#include "app/startup.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>

#include "app/frmlogin.h"
#include "app/installation.h"
#include "app/login.h"
#include "app/mdiform1.h"
#include "common/session.h"

namespace {
QString askAdminPassword()
{
    for (;;) {
        bool ok = false;
        const QString pw = QInputDialog::getText(nullptr, QStringLiteral("Corvanta"),
                                                 QStringLiteral("新建的演示数据库：请为管理员（工号 admin）设置登录密码："),
                                                 QLineEdit::Password, QString(), &ok);
        if (!ok) return QString();
        if (!pw.trimmed().isEmpty()) return pw.trimmed();
    }
}
} // namespace

int runProgram(QApplication& app)
{
    installation::setAdminPasswordPrompt(askAdminPassword);
    // A new embedded database is created before the login window opens, so that
    // the administrator's password is set before anybody types it.
    if (!login::createEmbeddedDatabaseIfMissing()) return 1;

    // The launcher's command line: everything after the program name, unchanged.
    QStringList args = app.arguments();
    args.removeFirst();
    AppContext::current().LaunchCommandLine = args.join(QLatin1Char(' '));

    bool signedIn = false;
    if (!AppContext::current().LaunchCommandLine.isEmpty()) signedIn = login::acceptLauncherStart(AppContext::current().LaunchCommandLine);
    if (!signedIn) {
        // A refused launcher start goes on as an interactive session, so that the
        // log-out offers the login again instead of handing over to no launcher.
        AppContext::current().LaunchCommandLine.clear();
        frmLogin dlg;
        if (dlg.exec() != QDialog::Accepted) return 0;
    }

    MDIForm1 w;
    w.MDIForm_Load();
    w.showMaximized();
    w.raise();
    return app.exec();
}
