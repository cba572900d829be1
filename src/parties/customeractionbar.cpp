#include "parties/customeractionbar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "common/controls.h"
#include "common/fields.h"

using namespace customers;

CustomerActionBar::CustomerActionBar(QWidget* screen) : QWidget(screen)
{
    auto* top = new QHBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(new QLabel(QStringLiteral("商场"), this));
    officeChoice = new CodedCombo(this, QStringLiteral("Combo5"));
    officeChoice->setMinimumWidth(160);
    top->addWidget(officeChoice);
    toolStrip = new QWidget(this);
    toolStrip->setObjectName(QStringLiteral("Picture1"));
    auto* strip = new QHBoxLayout(toolStrip);
    strip->setContentsMargins(12, 0, 0, 0);
    strip->addWidget(new QLabel(QStringLiteral("查询方式"), toolStrip));
    searchBy = namedComboBox(toolStrip, "Combo6");
    searchBy->setMinimumWidth(110);
    strip->addWidget(searchBy);
    searchText = namedLineEdit(toolStrip, "Text13");
    searchText->setMinimumWidth(140);
    strip->addWidget(searchText);
    searchButton = namedButton(toolStrip, QStringLiteral("查询"), "Command4");
    addButton = namedButton(toolStrip, QStringLiteral("新增"), "Command1");
    editButton = namedButton(toolStrip, QStringLiteral("修改"), "Command14");
    deleteButton = namedButton(toolStrip, QStringLiteral("删除"), "Command3");
    exitButton = namedButton(toolStrip, QStringLiteral("退出"), "Command6");
    for (QPushButton* b : {searchButton, addButton, editButton, deleteButton}) strip->addWidget(b);
    strip->addStretch(1);
    strip->addWidget(exitButton);
    top->addWidget(toolStrip, 1);

    searchBy->addItems({QStringLiteral("按商户名称"), QStringLiteral("按店招名称"), QStringLiteral("按身份证号码")});
    searchBy->setCurrentIndex(-1);
    connect(searchBy, &QComboBox::activated, this, [this](int) { searchText->setFocus(); });
}

SearchMode CustomerActionBar::searchMode() const
{
    return searchBy->currentIndex() == 1 ? SearchMode::ShortName : searchBy->currentIndex() == 2 ? SearchMode::IdCard : SearchMode::Name;
}

void CustomerActionBar::enableCustomerCommands(bool on)
{
    editButton->setEnabled(on);
    deleteButton->setEnabled(on);
}
