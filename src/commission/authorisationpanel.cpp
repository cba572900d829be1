/*
 * Lets another account vouch for generating the commission receivables. ask() opens the panel with
 * empty boxes; the confirm button passes both texts to checkAuthoriser, and either a message sends
 * the focus back to a box or the panel closes and onAuthorised gets the account. Giving up goes
 * through cancelClicked(). On both ways out the password box is emptied before the screen's
 * callback runs.
 */
#include "commission/authorisationpanel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "commission/dbfailuretext.h"
#include "commission/processors.h"
#include "common/controls.h"
#include "common/db.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/text.h"

GenerationAuthorisationPanel::GenerationAuthorisationPanel(QWidget* screen, const QList<QWidget*>& locked)
    : OverlayPanel(screen, QStringLiteral("Picture8"), S("应收账处理授权"), QStringLiteral("Image2"))
{
    setLocked(locked);
    onClose = [this] { cancelClicked(); };
    auto* g = new QGridLayout;
    const char* labels[] = {"授权人账号", "授权人密码"};
    for (int i = 0; i < 2; ++i) {
        QLineEdit* e = namedLineEdit(body(), QStringLiteral("Text3(%1)").arg(i));
        // The order of this loop fixes index 0 as the account and 1 as the password; ask() and the
        // check rely on it.
        accountBoxes << e;
        g->addWidget(new QLabel(S(labels[i]), body()), i, 0);
        g->addWidget(e, i, 1);
    }
    // The password shows a star per character, whatever the style draws.
    accountBoxes[1]->setEchoMode(QLineEdit::Password);
    accountBoxes[1]->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    authoriseButton = namedButton(body(), S("确认授权"), QStringLiteral("Command6"));
    cancelButton = namedButton(body(), S("取消"), QStringLiteral("Command7"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(authoriseButton);
    buttons->addWidget(cancelButton);
    bodyLayout()->addLayout(g);
    bodyLayout()->addLayout(buttons);
    connect(authoriseButton, &QPushButton::clicked, this, [this] { authoriseClicked(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancelClicked(); });
}

void GenerationAuthorisationPanel::ask()
{
    accountBoxes[0]->clear();
    accountBoxes[1]->clear();
    openCentred();
    raise();
    accountBoxes[0]->setFocus();
}

void GenerationAuthorisationPanel::authoriseClicked()
{
    commission::processors::AuthorisationCheck check;
    // A database failure is told and ends the attempt: the panel stays open with both texts, so
    // the button can be pressed again.
    if (!runGuarded([&] { check = commission::processors::checkAuthoriser(Db::shared(), accountBoxes[0]->text(), accountBoxes[1]->text()); },
                    [](const DbError& e) { Messages::tell(commission::dbFailureText(e)); }))
        return;
    // An empty message means success. Otherwise focus is used as an index into accountBoxes, so it
    // has to be 0 or 1.
    if (!check.message.isEmpty()) {
        Messages::tell(check.message);
        accountBoxes[check.focus]->setFocus();
        return;
    }
    close();
    // Copied before the callback, which may open the panel again and so empty the box.
    const QString account = accountBoxes[0]->text();
    accountBoxes[1]->clear();
    if (onAuthorised) onAuthorised(account);
}

void GenerationAuthorisationPanel::cancelClicked()
{
    close();
    accountBoxes[1]->clear();
    if (onCancelled) onCancelled();
}
