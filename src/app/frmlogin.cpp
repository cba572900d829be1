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

    TxtUser = namedLineEdit(this, QStringLiteral("TxtUser"));
    txtPassword = namedLineEdit(this, QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    cmdOK = namedButton(this, QStringLiteral("登录"), QStringLiteral("cmdOK"));
    cmdOK->setAutoDefault(false);
    cmdCancel = namedButton(this, QStringLiteral("退出"), QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignRight);
    Label2 = new QLabel(QStringLiteral("请您选择要登录的岗位"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->hide();
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->hide();

    auto* form = new QGridLayout;
    form->addWidget(new QLabel(QStringLiteral("工号："), this), 0, 0);
    form->addWidget(TxtUser, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("密码："), this), 1, 0);
    form->addWidget(txtPassword, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(title);
    lay->addLayout(form);
    lay->addLayout(buttons);
    lay->addWidget(Label2);
    lay->addWidget(List1);
    lay->addWidget(Label1);
    setMinimumWidth(380);

    setTabOrder(TxtUser, txtPassword);
    setTabOrder(txtPassword, cmdOK);
    setTabOrder(cmdOK, cmdCancel);

    TxtUser->installEventFilter(this);
    txtPassword->installEventFilter(this);
    cmdOK->installEventFilter(this);

    Label1->setText(QStringLiteral("V%1.%2版").arg(CORVANTA_VERSION_MAJOR).arg(CORVANTA_VERSION_MINOR));

    connect(cmdOK, &QPushButton::clicked, this, &frmLogin::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmLogin::cmdCancel_Click);
    connect(List1, &QListWidget::itemDoubleClicked, this, &frmLogin::List1_DblClick);
    TxtUser->setFocus();
}

bool frmLogin::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
            if (watched == TxtUser) {
                txtPassword->setFocus();
                return true;
            }
            if (watched == txtPassword) {
                cmdOK->setFocus();
                return true;
            }
            if (watched == cmdOK) {
                cmdOK->click();
                return true;
            }
        }
    } else if (event->type() == QEvent::FocusIn) {
        if (watched == TxtUser) {
            Label2->hide();
            List1->hide();
            QTimer::singleShot(0, TxtUser, &QLineEdit::selectAll);
        } else if (watched == txtPassword) {
            QTimer::singleShot(0, txtPassword, &QLineEdit::selectAll);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmLogin::cmdOK_Click()
{
    const login::Result r = login::login(TxtUser->text(), txtPassword->text());
    switch (r.outcome) {
    case login::Outcome::ConnectFailed: done(EndProgram); return;
    case login::Outcome::SuperUser: accept(); return;
    case login::Outcome::Posts: break;
    default: return;
    }
    List1->clear();
    PostRows = r.posts;
    for (const login::PostRow& p : PostRows) List1->addItem(p.listText);
    if (PostRows.size() == 1) {
        List1->setCurrentRow(0);
        List1_DblClick();
        return;
    }
    Label2->show();
    List1->show();
}

void frmLogin::List1_DblClick()
{
    const int i = List1->currentRow();
    if (i < 0 || i >= PostRows.size()) return;
    login::choosePost(PostRows.at(i));
    accept();
}

void frmLogin::cmdCancel_Click()
{
    done(EndProgram);
}

void frmLogin::reject()
{
    // Esc ends the program, in the switch mode too.
    done(EndProgram);
}

void frmLogin::closeEvent(QCloseEvent* event)
{
    // The close box is no cancel: while switching user the main window goes on with
    // whatever the session then holds; at start no one is signed in and the program ends.
    if (isVisible()) done(QDialog::Rejected);
    event->accept();
}
