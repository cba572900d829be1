/*
 * Lays out the office choice, the search and the command buttons, and passes user actions on
 * through the std::function hooks. The hooks are looked up when a signal arrives, so the owner may
 * assign or replace them after construction. In the other direction the owner enables commands and
 * locks the row through the small setters.
 */
#include "parties/customeractionbar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/controls.h"
#include "common/fields.h"

using namespace parties::customers;

CustomerActionBar::CustomerActionBar(QWidget* screen) : QWidget(screen)
{
    auto* top = new QHBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(new QLabel(QStringLiteral("商场"), this));
    m_officeChoice = new CodedCombo(this, QStringLiteral("Combo5"));
    m_officeChoice->setMinimumWidth(160);
    top->addWidget(m_officeChoice);
    m_toolStrip = new QWidget(this);
    m_toolStrip->setObjectName(QStringLiteral("Picture1"));
    auto* strip = new QHBoxLayout(m_toolStrip);
    strip->setContentsMargins(12, 0, 0, 0);
    strip->addWidget(new QLabel(QStringLiteral("查询方式"), m_toolStrip));
    m_searchBy = namedComboBox(m_toolStrip, "Combo6");
    m_searchBy->setMinimumWidth(110);
    strip->addWidget(m_searchBy);
    m_searchText = namedLineEdit(m_toolStrip, "Text13");
    m_searchText->setMinimumWidth(140);
    strip->addWidget(m_searchText);
    m_searchButton = namedButton(m_toolStrip, QStringLiteral("查询"), "Command4");
    m_addButton = namedButton(m_toolStrip, QStringLiteral("新增"), "Command1");
    m_editButton = namedButton(m_toolStrip, QStringLiteral("修改"), "Command14");
    m_deleteButton = namedButton(m_toolStrip, QStringLiteral("删除"), "Command3");
    m_exitButton = namedButton(m_toolStrip, QStringLiteral("退出"), "Command6");
    for (QPushButton* b : {m_searchButton, m_addButton, m_editButton, m_deleteButton}) strip->addWidget(b);
    strip->addStretch(1);
    strip->addWidget(m_exitButton);
    top->addWidget(m_toolStrip, 1);

    m_searchBy->addItems({QStringLiteral("按商户名称"), QStringLiteral("按店招名称"), QStringLiteral("按身份证号码")});
    // Starting without a choice is allowed, since searchMode() treats index -1 as a search by
    // name.
    m_searchBy->setCurrentIndex(-1);
    // activated comes only from the user, so the focus does not jump when code sets the index.
    connect(m_searchBy, &QComboBox::activated, this, [this](int) { m_searchText->setFocus(); });
    // Calling an empty std::function would throw, so a hook nobody has assigned is skipped.
    const auto tell = [](const std::function<void()>& hook) {
        if (hook) hook();
    };
    // setCurrentIndex() does not emit activated, so chooseNoOffice() does not trigger
    // onOfficeChosen.
    connect(m_officeChoice, &QComboBox::activated, this, [this, tell](int) { tell(onOfficeChosen); });
    connect(m_searchButton, &QPushButton::clicked, this, [this, tell] { tell(onSearch); });
    connect(m_searchText, &QLineEdit::returnPressed, this, [this, tell] { tell(onSearch); });
    connect(m_addButton, &QPushButton::clicked, this, [this, tell] { tell(onAdd); });
    connect(m_editButton, &QPushButton::clicked, this, [this, tell] { tell(onEdit); });
    connect(m_deleteButton, &QPushButton::clicked, this, [this, tell] { tell(onDelete); });
    connect(m_exitButton, &QPushButton::clicked, this, [this, tell] { tell(onExit); });
}

void CustomerActionBar::enableAdd(bool on)
{
    m_addButton->setEnabled(on);
}

// Writes the same button as enableCustomerCommands(), so the later of the two calls decides; call
// this one second to keep deletion off while editing is on.
void CustomerActionBar::enableDelete(bool on)
{
    m_deleteButton->setEnabled(on);
}

void CustomerActionBar::addOffice(const QString& code, const QString& name)
{
    m_officeChoice->addCoded(code, name);
}

void CustomerActionBar::chooseNoOffice()
{
    m_officeChoice->setCurrentIndex(-1);
}

QString CustomerActionBar::office() const
{
    return m_officeChoice->code();
}

QString CustomerActionBar::searchText() const
{
    return m_searchText->text();
}

// Disabling the strip disables its children without changing their own settings. A delete button
// that was off before locking is therefore still off after unlocking.
void CustomerActionBar::setLocked(bool on)
{
    m_officeChoice->setEnabled(!on);
    m_toolStrip->setEnabled(!on);
}

// The indexes follow the order of addItems() in the constructor: 1 is the shop sign, 2 the
// identity number; 0 and -1 both mean the name.
SearchMode CustomerActionBar::searchMode() const
{
    return m_searchBy->currentIndex() == 1 ? SearchMode::ShortName : m_searchBy->currentIndex() == 2 ? SearchMode::IdCard : SearchMode::Name;
}

void CustomerActionBar::enableCustomerCommands(bool on)
{
    m_editButton->setEnabled(on);
    m_deleteButton->setEnabled(on);
}
