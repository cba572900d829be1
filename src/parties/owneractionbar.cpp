/*
 * Lays out the office combo and the command buttons and passes each user action to a std::function
 * that the screen fills in. The enabling methods set the buttons outright and remember nothing of
 * their earlier state, so the last call wins.
 */
#include "parties/owneractionbar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "common/controls.h"
#include "common/fields.h"

OwnerActionBar::OwnerActionBar(QWidget* screen) : QWidget(screen)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(QStringLiteral("商场"), this));
    m_officeChoice = new CodedCombo(this, QStringLiteral("Combo1"));
    m_officeChoice->setMinimumWidth(180);
    row->addWidget(m_officeChoice);
    row->addSpacing(20);
    m_addButton = namedButton(this, QStringLiteral("新增"), QStringLiteral("Command1"));
    m_editButton = namedButton(this, QStringLiteral("修改"), QStringLiteral("Command2"));
    m_deleteButton = namedButton(this, QStringLiteral("删除"), QStringLiteral("Command3"));
    m_terminateButton = namedButton(this, QStringLiteral("终止"), QStringLiteral("Command4"));
    m_holdingsButton = namedButton(this, QStringLiteral("产业设置"), QStringLiteral("Command6"));
    m_exitButton = namedButton(this, QStringLiteral("退出"), QStringLiteral("Command5"));
    for (QPushButton* b : {m_addButton, m_editButton, m_deleteButton, m_terminateButton, m_holdingsButton}) row->addWidget(b);
    row->addStretch(1);
    row->addWidget(m_exitButton);
    // A hook that is not set is skipped. Each hook is read at the moment of the click, so the
    // screen can assign it after construction.
    const auto tell = [](const std::function<void()>& hook) {
        if (hook) hook();
    };
    // Only a choice made by the user emits activated; chooseNoOffice therefore does not trigger
    // onOfficeChosen.
    connect(m_officeChoice, &QComboBox::activated, this, [this, tell](int) { tell(onOfficeChosen); });
    connect(m_addButton, &QPushButton::clicked, this, [this, tell] { tell(onAdd); });
    connect(m_editButton, &QPushButton::clicked, this, [this, tell] { tell(onEdit); });
    connect(m_deleteButton, &QPushButton::clicked, this, [this, tell] { tell(onDelete); });
    connect(m_terminateButton, &QPushButton::clicked, this, [this, tell] { tell(onTerminate); });
    connect(m_holdingsButton, &QPushButton::clicked, this, [this, tell] { tell(onHoldings); });
    connect(m_exitButton, &QPushButton::clicked, this, [this, tell] { tell(onExit); });
}

void OwnerActionBar::enableOwnerCommands(bool on)
{
    for (QPushButton* b : {m_editButton, m_deleteButton, m_terminateButton, m_holdingsButton}) b->setEnabled(on);
}

// Unlocking turns on 新增 and all four owner commands, whether or not an owner is chosen and
// whatever enableAdd last set. A screen without a chosen owner has to call
// enableOwnerCommands(false) after lock(false).
void OwnerActionBar::lock(bool locked)
{
    m_addButton->setEnabled(!locked);
    enableOwnerCommands(!locked);
    m_officeChoice->setEnabled(!locked);
}

void OwnerActionBar::enableAdd(bool on)
{
    m_addButton->setEnabled(on);
}

void OwnerActionBar::addOffice(const QString& code, const QString& name)
{
    m_officeChoice->addCoded(code, name);
}

void OwnerActionBar::chooseNoOffice()
{
    m_officeChoice->setCurrentIndex(-1);
}

QString OwnerActionBar::office() const
{
    return m_officeChoice->code();
}

QString OwnerActionBar::officeName() const
{
    return m_officeChoice->name();
}
