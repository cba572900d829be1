/*
 * Shows the type, office and fee mode choices and answers queries straight from the controls, so
 * no copy of the choice can go stale. The screen fills the boxes with addType and addOffice, may
 * clear them with chooseNone, and hears of user choices through the callbacks given to
 * setRequests. Changes made by the program do not reach those callbacks.
 */
#include "notices/noticechoicestrip.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "common/controls.h"
#include "common/text.h"

NoticeChoiceStrip::NoticeChoiceStrip(QWidget* screen) : QWidget(screen)
{
    auto* strip = new QHBoxLayout(this);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->setSpacing(2); // as the screen spaces its rows
    typeCaption = namedLabel(this, S("通知单格式"), S("Label1_0"));
    strip->addWidget(typeCaption);
    typeChoice = new QComboBox(this);
    typeChoice->setObjectName(S("Combo1"));
    typeChoice->setMinimumWidth(160);
    strip->addWidget(typeChoice);
    officeCaption = namedLabel(this, S("区域"), S("Label1_1"));
    strip->addWidget(officeCaption);
    officeChoice = new QComboBox(this);
    officeChoice->setObjectName(S("Combo2"));
    officeChoice->setMinimumWidth(140);
    strip->addWidget(officeChoice);
    modeChoice[0] = new QRadioButton(S("租赁费用"), this);
    modeChoice[1] = new QRadioButton(S("停车费用"), this);
    for (int i = 0; i < 2; ++i) {
        modeChoice[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        strip->addWidget(modeChoice[i]);
    }
    // The two radio buttons share a parent and so exclude each other; with one checked from the
    // start, parkingMode needs to look at the second alone.
    modeChoice[0]->setChecked(true);
    layoutButton = namedButton(this, S("格式编辑"), S("Command11"));
    strip->addWidget(layoutButton);
    locationLabel = namedLabel(this, QString(), S("Label2"));
    locationLabel->setStyleSheet(QStringLiteral("color: rgb(0,0,192)"));
    strip->addWidget(locationLabel, 1);
}

QString NoticeChoiceStrip::typeName() const
{
    return typeChosen() ? typeChoice->currentText() : QString();
}

// False also when no type is chosen, so a caller that must tell the two apart asks typeChosen
// first.
bool NoticeChoiceStrip::byDisplayName() const
{
    return typeChosen() && typeChoice->currentData().toInt() == 1;
}

bool NoticeChoiceStrip::typeChosen() const
{
    return typeChoice->currentIndex() >= 0;
}

QString NoticeChoiceStrip::officeCode() const
{
    return officeChoice->currentIndex() < 0 ? QString() : officeChoice->currentData().toString();
}

bool NoticeChoiceStrip::parkingMode() const
{
    return modeChoice[1]->isChecked();
}

// Call it once, as every call adds further connections to the same controls.
void NoticeChoiceStrip::setRequests(const Requests& requests)
{
    m_requests = requests;
    // activated comes from the user's choice alone, and also when the same entry is picked again;
    // setCurrentIndex in chooseNone does not set it off.
    connect(typeChoice, qOverload<int>(&QComboBox::activated), this, [this] {
        if (m_requests.typePicked) m_requests.typePicked();
    });
    connect(officeChoice, qOverload<int>(&QComboBox::activated), this, [this] {
        if (m_requests.officePicked) m_requests.officePicked();
    });
    // clicked also comes when the button already checked is pressed, so modeSwitched may be called
    // without a change of mode.
    for (QRadioButton* o : modeChoice)
        connect(o, &QRadioButton::clicked, this, [this] {
            if (m_requests.modeSwitched) m_requests.modeSwitched();
        });
    connect(layoutButton, &QPushButton::clicked, this, [this] {
        if (m_requests.layout) m_requests.layout();
    });
}

void NoticeChoiceStrip::addOffice(const QString& text, const QString& code)
{
    officeChoice->addItem(text, code);
}

void NoticeChoiceStrip::addType(const QString& name, bool byDisplayName)
{
    typeChoice->addItem(name, byDisplayName ? 1 : 0);
}

// A combo box selects its first entry by itself when it is filled from empty, so this belongs
// after the filling if nothing is to be preselected.
void NoticeChoiceStrip::chooseNone()
{
    typeChoice->setCurrentIndex(-1);
    officeChoice->setCurrentIndex(-1);
}

void NoticeChoiceStrip::focusOffice()
{
    officeChoice->setFocus();
}

void NoticeChoiceStrip::setOfficeCaption(const QString& text)
{
    officeCaption->setText(text);
}

void NoticeChoiceStrip::setLocation(const QString& text)
{
    locationLabel->setText(text);
}

// mapTo requires `in` to be an ancestor of the button, such as the screen that holds the strip.
QRect NoticeChoiceStrip::layoutButtonRect(const QWidget* in) const
{
    return QRect(layoutButton->mapTo(in, QPoint(0, 0)), layoutButton->size());
}
