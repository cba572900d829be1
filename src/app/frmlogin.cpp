/*
 * Runs the sign-in dialog in one or two steps: the typed user number and password go to
 * login::login(), whose outcome closes the dialog, leaves it open or fills the list of posts.
 * PostRows matches that list row for row, so postChosen() can use the current row as an index into
 * it. The dialog closes with Accepted after a completed sign-in, EndProgram when the connection
 * fails or the user cancels, and Rejected from the close box.
 */
#include "app/frmlogin.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "common/controls.h"

namespace login = app::login;

frmLogin::frmLogin(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Quillmere"));

    auto* title = new QLabel(QStringLiteral("Corvanta 商场管理系统"), this);
    QFont tf = title->font();
    tf.setPointSizeF(tf.pointSizeF() * 1.5);
    tf.setBold(true);
    title->setFont(tf);
    title->setAlignment(Qt::AlignCenter);

    m_user = namedLineEdit(this, QStringLiteral("TxtUser"));
    m_password = namedLineEdit(this, QStringLiteral("txtPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    // Every typed character shows as "*", whatever the style would draw.
    m_password->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    m_ok = namedButton(this, QStringLiteral("登录"), QStringLiteral("cmdOK"));
    // Push buttons in a QDialog are auto-default, so Enter in another widget could press one. That
    // is switched off because eventFilter() decides what Enter does.
    m_ok->setAutoDefault(false);
    m_cancel = namedButton(this, QStringLiteral("退出"), QStringLiteral("cmdCancel"));
    m_cancel->setAutoDefault(false);
    m_version = new QLabel(this);
    m_version->setObjectName(QStringLiteral("Label1"));
    m_version->setAlignment(Qt::AlignRight);
    m_postPrompt = new QLabel(QStringLiteral("请您选择要登录的岗位"), this);
    m_postPrompt->setObjectName(QStringLiteral("Label2"));
    m_postPrompt->hide();
    m_posts = new QListWidget(this);
    m_posts->setObjectName(QStringLiteral("List1"));
    m_posts->hide();

    auto* form = new QGridLayout;
    form->addWidget(new QLabel(QStringLiteral("工号："), this), 0, 0);
    form->addWidget(m_user, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("密码："), this), 1, 0);
    form->addWidget(m_password, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(title);
    lay->addLayout(form);
    lay->addLayout(buttons);
    lay->addWidget(m_postPrompt);
    lay->addWidget(m_posts);
    lay->addWidget(m_version);
    setMinimumWidth(380);

    setTabOrder(m_user, m_password);
    setTabOrder(m_password, m_ok);
    setTabOrder(m_ok, m_cancel);

    m_user->installEventFilter(this);
    m_password->installEventFilter(this);
    m_ok->installEventFilter(this);

    m_version->setText(QStringLiteral("V%1.%2版").arg(CORVANTA_VERSION_MAJOR).arg(CORVANTA_VERSION_MINOR));

    connect(m_ok, &QPushButton::clicked, this, &frmLogin::okClicked);
    connect(m_cancel, &QPushButton::clicked, this, &frmLogin::cancelClicked);
    connect(m_posts, &QListWidget::itemDoubleClicked, this, &frmLogin::postChosen);
    m_user->setFocus();
}

bool frmLogin::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        // Return is the main key, Enter the one on the keypad. Each Enter moves one step, from
        // user number to password to button to sign-in, and returning true stops the key from
        // travelling on to the dialog.
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
            if (watched == m_user) {
                m_password->setFocus();
                return true;
            }
            if (watched == m_password) {
                m_ok->setFocus();
                return true;
            }
            if (watched == m_ok) {
                m_ok->click();
                return true;
            }
        }
    } else if (event->type() == QEvent::FocusIn) {
        if (watched == m_user) {
            // A list of posts belongs to the user who was checked, so going back to the user
            // number hides it until the next sign-in.
            m_postPrompt->hide();
            m_posts->hide();
            // The zero timer selects the text after the current event is done; selecting at once
            // would be undone when a mouse click that brought the focus then places the cursor.
            QTimer::singleShot(0, m_user, &QLineEdit::selectAll);
        } else if (watched == m_password) {
            QTimer::singleShot(0, m_password, &QLineEdit::selectAll);
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Prepares the dialog without showing it. The user number stays as it was; only the password has
// to be typed again.
void frmLogin::openToSwitchUser()
{
    tag = QStringLiteral("切换");
    m_password->clear();
}

void frmLogin::okClicked()
{
    const login::Result r = login::login(m_user->text(), m_password->text());
    // A super user is accepted without choosing a post. An outcome not named here leaves the
    // dialog open for another try.
    switch (r.outcome) {
    case login::Outcome::ConnectFailed: done(EndProgram); return;
    case login::Outcome::SuperUser: accept(); return;
    case login::Outcome::Posts: break;
    default: return;
    }
    // Cleared first, so a second sign-in does not append to the posts of the one before and shift
    // the rows against PostRows.
    m_posts->clear();
    PostRows = r.posts;
    for (const login::PostRow& p : PostRows) m_posts->addItem(p.listText);
    if (PostRows.size() == 1) {
        // A single post is taken without asking. The row must be set first, because postChosen()
        // reads the current row and would return at once without one.
        m_posts->setCurrentRow(0);
        postChosen();
        return;
    }
    m_postPrompt->show();
    m_posts->show();
}

void frmLogin::postChosen()
{
    const int i = m_posts->currentRow();
    // The current row is -1 when nothing is selected.
    if (i < 0 || i >= PostRows.size()) return;
    // The post is set before accept(), so it is already in place when the dialog's caller goes on.
    login::choosePost(PostRows.at(i));
    accept();
}

void frmLogin::cancelClicked()
{
    done(EndProgram);
}

void frmLogin::reject()
{
    // Esc ends the program, in the switch mode too.
    done(EndProgram);
}

// Uses done() directly because reject() is overridden to give EndProgram. The visibility test
// keeps a dialog that is already hidden from having its result replaced by Rejected.
void frmLogin::closeEvent(QCloseEvent* event)
{
    // The close box is no cancel: while switching user the main window goes on with
    // whatever the session then holds; at start no one is signed in and the program ends.
    if (isVisible()) done(QDialog::Rejected);
    event->accept();
}
