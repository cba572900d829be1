#include "app/startup.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMainWindow>
#include <QScreen>
#include <QTranslator>

#include "app/adminpassword.h"
#include "app/frmlogin.h"
#include "app/installation.h"
#include "app/login.h"
#include "app/mdiform1.h"
#include "app/programmark.h"
#include "common/session.h"

namespace login = app::login;
namespace installation = app::installation;

namespace {
// The standard dialogs, the calendar and the number forms speak Chinese as the
// program does: Qt's own translations (Debian's qt6-translations-l10n) and a
// Chinese locale. Without the translation files they stay in English.
void speakChinese(QApplication& app)
{
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto* t = new QTranslator(&app);
    if (t->load(QStringLiteral("qtbase_zh_CN"), folder)) {
        app.installTranslator(t);
    } else {
        delete t;
    }
}
} // namespace

void showMainWindow(QMainWindow& w)
{
    if (const QScreen* screen = w.screen()) w.setGeometry(screen->availableGeometry());
    w.showMaximized();
    w.raise();
}

int runProgram(QApplication& app)
{
    speakChinese(app);
    useProgramIcon();
    installation::setAdminPasswordPrompt(askAdminPassword);
    // A settings file that cannot be read stops the program here, naming the file.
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
    showMainWindow(w);
    return app.exec();
}
