/*
 * Lays out the choices and answers every question about them from the widgets themselves, so no
 * second copy of a choice can go stale. After construction, loadChoices fills the offices and
 * kinds and sets the month. Choosing an office relists the buildings; a kind, a building, a month
 * step or Enter in the month box calls onLoad, through which the screen loads its grid. The
 * callbacks may stay unset, as each is tested before it is called.
 */
#include "energy/readingchoicestrip.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/text.h"
#include "energy/meterrules.h"
#include "energy/screenkit.h"

using namespace energy;

ReadingChoiceStrip::ReadingChoiceStrip(QWidget* screen) : QWidget(screen)
{
    setObjectName(S("readingChoices"));
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    officeBox = addOfficeChoice(this, top, S("区域"), S("Combo1"), 150);
    kindBox = addNamedChoice(this, top, S("表具种类"), S("Combo2"), 90);
    buildingBox = addNamedChoice(this, top, S("楼域"), S("CbLou"), 180);
    top->addWidget(new QLabel(S("年月"), this));
    monthBox = addMonthStepper(this, top, monthSteps);
    top->addStretch(1);
    rows->addLayout(top);

    auto* options = new QHBoxLayout;
    meterModeCheck = new QCheckBox(S("上级表及非租户表抄见数"), this);
    meterModeCheck->setObjectName(S("Check2"));
    options->addWidget(meterModeCheck);
    QGroupBox* precisionBox = makePrecisionBox(this, S("精度"), precisionChoice);
    options->addWidget(precisionBox);
    auto* directionBox = new QGroupBox(S("输入方式"), this);
    auto* directionRow = new QHBoxLayout(directionBox);
    directionRow->setContentsMargins(6, 0, 6, 0);
    printOrientation[0] = new QRadioButton(S("横向"), directionBox);
    printOrientation[1] = new QRadioButton(S("纵向"), directionBox);
    for (int i = 0; i < 2; ++i) {
        printOrientation[i]->setObjectName(S("Option2_%1").arg(i));
        directionRow->addWidget(printOrientation[i]);
    }
    // setChecked does not emit clicked, so setting the starting choice calls no callback.
    printOrientation[0]->setChecked(true);
    options->addWidget(directionBox);
    options->addStretch(1);
    rows->addLayout(options);
    monthBox->installEventFilter(this);

    // activated is emitted for a user's choice and not for setCurrentIndex, so resetting a box in
    // code starts no load. Picking the entry already shown emits it too, which loads again.
    connect(officeBox, &QComboBox::activated, this, [this](int) { officeChosen(); });
    connect(kindBox, &QComboBox::activated, this, [this](int) {
        // The link grid needs a building before a kind can be loaded; the meter grid does not, so
        // the test is skipped in meter mode.
        if (!meterMode() && buildingBox->currentIndex() < 0) {
            Messages::info(S("请选择小区或者楼号！"), Messages::appTitle(), MsgIcon::None);
            return;
        }
        if (onLoad) onLoad();
    });
    connect(buildingBox, &QComboBox::activated, this, [this](int) {
        if (onLoad) onLoad();
    });
    connect(meterModeCheck, &QCheckBox::clicked, this, [this] {
        if (onModeClicked) onModeClicked();
    });
    connect(monthSteps[0], &QPushButton::clicked, this, [this] { monthStepClicked(0); });
    connect(monthSteps[1], &QPushButton::clicked, this, [this] { monthStepClicked(1); });
    for (QRadioButton* o : printOrientation)
        connect(o, &QRadioButton::clicked, this, [this] {
            if (onOrientationClicked) onOrientationClicked();
        });
}

void ReadingChoiceStrip::loadChoices(const QDate& day)
{
    runGuarded(
        [&] {
            Db& db = Db::shared();
            addMeterKinds(kindBox, db);
            addUserOffices(officeBox, db);
        },
        reportFailure);
    // Qt makes the first entry added to an empty combo box current. The boxes are cleared after
    // filling, or an office or kind nobody chose would pass choicesRefused.
    officeBox->setCurrentIndex(-1);
    kindBox->setCurrentIndex(-1);
    buildingBox->setCurrentIndex(-1);
    monthBox->setText(monthKeyOf(day));
}

QString ReadingChoiceStrip::officeCode() const
{
    return officeBox->code();
}

QString ReadingChoiceStrip::officeName() const
{
    return officeBox->name();
}

QString ReadingChoiceStrip::officeText() const
{
    return officeBox->currentText();
}

QString ReadingChoiceStrip::kindName() const
{
    return kindBox->currentIndex() < 0 ? QString() : kindBox->currentText();
}

bool ReadingChoiceStrip::buildingChosen() const
{
    return buildingBox->currentIndex() >= 0;
}

// Without a chosen building the item data is an invalid variant and the result is 0, so ask
// buildingChosen first.
qint64 ReadingChoiceStrip::buildingId() const
{
    return buildingBox->currentData().toLongLong();
}

QString ReadingChoiceStrip::buildingText() const
{
    return buildingBox->currentText();
}

void ReadingChoiceStrip::setBuildingEnabled(bool enabled)
{
    buildingBox->setEnabled(enabled);
}

QString ReadingChoiceStrip::monthText() const
{
    return monthBox->text();
}

// The buttons stand in the order 元, 角, 分. 角 is the fallback, so it is also the answer when no
// button is checked.
Precision ReadingChoiceStrip::precision() const
{
    if (precisionChoice[0]->isChecked()) return Precision::Yuan;
    if (precisionChoice[2]->isChecked()) return Precision::Fen;
    return Precision::Jiao;
}

bool ReadingChoiceStrip::meterMode() const
{
    return meterModeCheck->isChecked();
}

bool ReadingChoiceStrip::acrossEntry() const
{
    return printOrientation[0]->isChecked();
}

void ReadingChoiceStrip::officeChosen()
{
    fillReadingBuildings(buildingBox, officeCode());
}

// Index 0 goes back and any other index forward: 202401 becomes 202312 or 202402. A text that is
// no month stays in the box and nothing is loaded.
void ReadingChoiceStrip::monthStepClicked(int index)
{
    const std::optional<QString> month = stepMonth(monthBox->text(), index == 0 ? -1 : 1);
    if (!month) {
        Messages::info(monthFormatRefusal(), Messages::appTitle(), MsgIcon::None);
        return;
    }
    monthBox->setText(*month);
    if (onLoad) onLoad();
}

// Tests office, building, kind and month in that order and tells one message at most. With 202413
// in the box and all else chosen, the month message is told and true returned; the caller must
// then drop its write.
bool ReadingChoiceStrip::choicesRefused(bool needBuilding)
{
    QString why;
    if (officeCode().isEmpty())
        why = S("请选择小区!");
    else if (needBuilding && !buildingChosen())
        why = S("请选择楼号!");
    else if (kindName().isEmpty())
        why = S("请选择表具类型!");
    else if (!isMonthText(monthBox->text()))
        why = monthFormatRefusal();
    if (why.isEmpty()) return false;
    Messages::info(why, Messages::appTitle(), MsgIcon::None);
    return true;
}

// Enter on the main keys or the keypad is consumed by returning true, so it does not travel on to
// the box or its parents. Other keys return false and reach the box as usual. The month text is
// not checked before onLoad is called.
bool ReadingChoiceStrip::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == monthBox && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (onLoad) onLoad();
            return true;
        }
        return false;
    }
    return QWidget::eventFilter(watched, e);
}
