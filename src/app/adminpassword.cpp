/*
 * Builds a dialog with two masked password fields and hands the typed password back as a string,
 * storing nothing itself. confirm() passes both texts to refusal(): an empty answer closes the
 * dialog as accepted, any other is shown to the user and the dialog stays open. askAdminPassword()
 * runs the dialog and turns its result into the password or an empty string.
 */
#include "app/adminpassword.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/messages.h"

namespace adminpassword = app::adminpassword;

namespace app::adminpassword {
QString refusal(const QString& first, const QString& repeated)
{
    // Only the first text is tested for blanks: a blank second one beside a real first fails the
    // comparison below. Both sides are trimmed there, so "abc " and " abc" agree, which matches
    // the trimmed text password() returns.
    if (first.trimmed().isEmpty()) return QStringLiteral("密码不能为空!");
    if (first.trimmed() != repeated.trimmed()) return QStringLiteral("两次输入的密码不一致，请重新输入!");
    return {};
}
} // namespace app::adminpassword

AdminPasswordDialog::AdminPasswordDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AdminPasswordDialog"));
    setWindowTitle(Messages::appTitle());
    m_password = namedLineEdit(this, QStringLiteral("txtPassword"));
    m_repeat = namedLineEdit(this, QStringLiteral("txtRepeat"));
    for (QLineEdit* e : {m_password, m_repeat}) e->setEchoMode(QLineEdit::Password);
    m_ok = namedButton(this, QStringLiteral("确定"), QStringLiteral("cmdOK"));
    m_ok->setDefault(true);
    m_cancel = namedButton(this, QStringLiteral("取消"), QStringLiteral("cmdCancel"));

    auto* form = new QGridLayout;
    form->addWidget(new QLabel(QStringLiteral("密码："), this), 0, 0);
    form->addWidget(m_password, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("再次输入："), this), 1, 0);
    form->addWidget(m_repeat, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("新建的演示数据库：请为管理员（工号 admin）设置登录密码。"), this));
    lay->addLayout(form);
    lay->addLayout(buttons);

    connect(m_password, &QLineEdit::returnPressed, this, [this] { m_repeat->setFocus(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { confirm(); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString AdminPasswordDialog::password() const
{
    return m_password->text().trimmed();
}

void AdminPasswordDialog::confirm()
{
    const QString why = adminpassword::refusal(m_password->text(), m_repeat->text());
    if (why.isEmpty()) {
        accept();
        return;
    }
    // Either box may hold the slip: both are typed again.
    Messages::info(why);
    m_password->clear();
    m_repeat->clear();
    m_password->setFocus();
}

QString askAdminPassword()
{
    AdminPasswordDialog dlg;
    // Empty can stand for a cancelled dialog because refusal() lets no blank password through to
    // accept().
    return dlg.exec() == QDialog::Accepted ? dlg.password() : QString();
}
