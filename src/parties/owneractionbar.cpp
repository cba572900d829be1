#include "parties/owneractionbar.h"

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
    officeChoice = new CodedCombo(this, QStringLiteral("Combo1"));
    officeChoice->setMinimumWidth(180);
    row->addWidget(officeChoice);
    row->addSpacing(20);
    addButton = namedButton(this, QStringLiteral("新增"), QStringLiteral("Command1"));
    editButton = namedButton(this, QStringLiteral("修改"), QStringLiteral("Command2"));
    deleteButton = namedButton(this, QStringLiteral("删除"), QStringLiteral("Command3"));
    terminateButton = namedButton(this, QStringLiteral("终止"), QStringLiteral("Command4"));
    holdingsButton = namedButton(this, QStringLiteral("产业设置"), QStringLiteral("Command6"));
    exitButton = namedButton(this, QStringLiteral("退出"), QStringLiteral("Command5"));
    for (QPushButton* b : {addButton, editButton, deleteButton, terminateButton, holdingsButton}) row->addWidget(b);
    row->addStretch(1);
    row->addWidget(exitButton);
}

void OwnerActionBar::enableOwnerCommands(bool on)
{
    for (QPushButton* b : {editButton, deleteButton, terminateButton, holdingsButton}) b->setEnabled(on);
}

void OwnerActionBar::lock(bool locked)
{
    addButton->setEnabled(!locked);
    enableOwnerCommands(!locked);
    officeChoice->setEnabled(!locked);
}
