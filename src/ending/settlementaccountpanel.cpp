/*
 * Lets the user see, correct and store one payee's bank details in a panel laid over its screen.
 * The owner puts values in with fill or clear, places the panel with openBeside and reads the
 * result through the three payee getters, so the boxes are the panel's whole record of the
 * account. Saving refuses incomplete details, asks before replacing a stored account and then
 * leaves the write to the settlement data functions.
 */
#include "ending/settlementaccountpanel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/text.h"
#include "ending/settlementdata.h"

RefundAccountPanel::RefundAccountPanel(QWidget* screen) : OverlayPanel(screen, S("Picture3"), S("账号信息"), S("Command7_close"))
{
    auto* bank = new QGridLayout;
    const char* bankLabels[3] = {"名称", "银行", "账号"};
    // The label order decides what each index means: fill and the getters address the boxes by 0,
    // 1 and 2, so a change of order here must be made there too.
    for (int i = 0; i < 3; ++i) {
        fields[i] = new QLineEdit(body());
        fields[i]->setObjectName(QStringLiteral("Text2_%1").arg(i));
        fields[i]->setMinimumWidth(260);
        bank->addWidget(new QLabel(S(bankLabels[i]), body()), i, 0);
        bank->addWidget(fields[i], i, 1);
    }
    bodyLayout()->addLayout(bank);
    auto* bankButtons = new QHBoxLayout;
    bankButtons->addStretch();
    saveButton = namedButton(body(), S("保存"), S("Command6"));
    closeButton = namedButton(body(), S("退出"), S("Command7"));
    bankButtons->addWidget(saveButton);
    bankButtons->addWidget(closeButton);
    bodyLayout()->addLayout(bankButtons);
    onClose = [this] { closeClicked(); };
    connect(saveButton, &QPushButton::clicked, this, [this] { saveClicked(); });
    connect(closeButton, &QPushButton::clicked, this, [this] { closeClicked(); });
}

QString RefundAccountPanel::payeeName() const
{
    return fields[0]->text().trimmed();
}

QString RefundAccountPanel::payeeBank() const
{
    return fields[1]->text().trimmed();
}

QString RefundAccountPanel::payeeAccount() const
{
    return fields[2]->text().trimmed();
}

void RefundAccountPanel::fill(const QString& name, const QString& bank, const QString& account)
{
    fields[0]->setText(name);
    fields[1]->setText(bank);
    fields[2]->setText(account);
}

void RefundAccountPanel::clear()
{
    for (QLineEdit* t : fields) t->clear();
}

void RefundAccountPanel::openBeside(QWidget* button)
{
    // mapTo needs the button to lie inside the panel's parent. A button of 80 by 24 at (500, 300)
    // gives the corner (580, 324), and a panel of 320 by 160 then opens at (260, 164).
    const QPoint corner = button->mapTo(parentWidget(), QPoint(button->width(), button->height()));
    // The size must be settled before width() and height() are subtracted, or the panel would be
    // placed by an outdated size.
    adjustSize();
    openAt(corner - QPoint(width(), height()));
    raise();
}

void RefundAccountPanel::closeClicked()
{
    close();
}

void RefundAccountPanel::saveClicked()
{
    // The boxes are read once, so the check, the question and the write use the same trimmed
    // texts; blanks alone count as empty.
    const QString name = payeeName();
    const QString bank = payeeBank();
    const QString account = payeeAccount();
    if (name.isEmpty() || bank.isEmpty() || account.isEmpty()) {
        Messages::show(S("开户银行信息不完整，请核对"), Messages::appTitle(), MsgIcon::None, MsgButtons::Ok);
        return;
    }
    bool exists = false;
    // A failed lookup ends the save here. Going on would leave exists false and skip the question
    // about replacing the account.
    if (!runGuarded([&] { exists = ending::settlement::bankAccountExists(Db::shared(), name); })) return;
    // A name without a stored account is saved without asking; for an existing one, an answer
    // other than Yes leaves the stored row as it was.
    if (exists && Messages::show(name + S("的银行账号信息已经存在，是否要用当前的信息替换？"), Messages::appTitle(), MsgIcon::None,
                                 MsgButtons::YesNo) != MsgAnswer::Yes)
        return;
    runGuarded([&] { ending::settlement::saveBankAccount(Db::shared(), name, bank, account); });
}
