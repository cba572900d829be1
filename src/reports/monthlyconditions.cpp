/*
 * Builds the condition controls of a report screen and translates between them and the report's
 * choices. A click does not alter other controls directly: the handler computes a new ScopeState,
 * stores it in m_scope and calls scopeChanged(), while apply() writes the state back to the
 * controls. The m_applying flag keeps those writes from being taken for clicks. For a run,
 * fillChoices() reads the controls themselves, together with the places held by the picker.
 */
#include "reports/monthlyconditions.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/guarded.h"
#include "common/text.h"
#include "reports/monthlychoices.h"
#include "reports/monthlyform.h"
#include "reports/monthlypanels.h"
#include "reports/tablenumbers.h"

namespace reports::monthlyform {

namespace {

// The object name identifies the control independently of its shown text, which varies with the
// screen's texts.
QRadioButton* namedRadio(QWidget* parent, const QString& name, const QString& text)
{
    auto* b = new QRadioButton(text, parent);
    b->setObjectName(name);
    return b;
}

// Un-chooses every button of an exclusive group (choosing none runs no handler).
void chooseNone(QButtonGroup* group)
{
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // for the loop and restored afterwards.
    group->setExclusive(false);
    for (QAbstractButton* b : group->buttons())
        b->setChecked(false);
    group->setExclusive(true);
}

} // namespace

// Creates the controls column by column and connects them last. The widgets have this panel or one
// of its frames as parent, so Qt deletes them with it. Button group IDs equal the array indexes,
// and fillChoices() and groupingHead() depend on that.
ConditionsPanel::ConditionsPanel(QWidget* screen, const Texts& texts, ScopeState& scope) : QFrame(screen), m_scope(scope)
{
    setObjectName(QStringLiteral("Frame7"));
    setFrameShape(QFrame::StyledPanel);
    // Margins and gaps kept small: the panel lies under the grid beside the office and
    // fee item lists, and at 1024 pixels its four columns must fit whole.
    auto* f7 = new QHBoxLayout(this);
    f7->setContentsMargins(4, 2, 4, 2);
    f7->setSpacing(4);
    auto* monthColumn = new QVBoxLayout;
    auto* monthRow = new QHBoxLayout;
    monthRow->addWidget(new QLabel(S("统计年月"), this));
    m_month = new QLineEdit(this);
    m_month->setObjectName(QStringLiteral("Text1"));
    // Room for a year and month written as yyyyMM, the form fillOnOpening() puts in.
    m_month->setMaxLength(6);
    m_month->setFixedWidth(70);
    monthRow->addWidget(m_month);
    if (texts.monthStretch)
        monthRow->addStretch(1);
    monthColumn->addLayout(monthRow);
    m_tableNumbers = new TableNumbersBox(this);
    monthColumn->addWidget(m_tableNumbers);
    monthColumn->addStretch(1);
    f7->addLayout(monthColumn);

    auto* dailyColumn = new QVBoxLayout;
    m_feeKind[0] = namedRadio(this, QStringLiteral("Option3_0"), S("日常收费统计范围设置"));
    dailyColumn->addWidget(m_feeKind[0]);
    m_dailyFrame = new QGroupBox(this);
    m_dailyFrame->setObjectName(QStringLiteral("Frame1"));
    auto* f1 = new QGridLayout(m_dailyFrame);
    f1->setContentsMargins(4, 4, 4, 4);
    f1->setHorizontalSpacing(4);
    f1->setVerticalSpacing(2);
    m_daily = new QButtonGroup(this);
    // Index order carries meaning: 0 office, 1 committee, 2 building, 3 unit, as fillChoices()
    // decodes the IDs. The shown texts come from the screen and must follow the same order.
    for (int i = 0; i < 4; ++i) {
        m_dailyGrouping[i] = namedRadio(m_dailyFrame, QStringLiteral("Option1_%1").arg(i), texts.dailyTexts.value(i));
        m_daily->addButton(m_dailyGrouping[i], i);
        f1->addWidget(m_dailyGrouping[i], i, 0);
    }
    m_officeBreakdownStrip = new QFrame(m_dailyFrame);
    m_officeBreakdownStrip->setObjectName(QStringLiteral("Picture2"));
    m_officeBreakdownStrip->setFrameShape(QFrame::StyledPanel);
    auto* p2 = new QVBoxLayout(m_officeBreakdownStrip);
    p2->setContentsMargins(4, 2, 4, 2);
    // A group of its own, so a breakdown can be chosen without clearing the grouping beside it. It
    // needs no handler, since it is read when the choices are filled.
    auto* subGroup = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        m_officeBreakdown[i] = namedRadio(m_officeBreakdownStrip, QStringLiteral("Option6_%1").arg(i), texts.subTexts.value(i));
        subGroup->addButton(m_officeBreakdown[i], i);
        p2->addWidget(m_officeBreakdown[i]);
    }
    m_officeBreakdown[0]->setChecked(true);
    f1->addWidget(m_officeBreakdownStrip, 0, 1, 3, 1);
    m_onlyPicked = new QCheckBox(S("有选择统计"), m_dailyFrame);
    m_onlyPicked->setObjectName(QStringLiteral("Check4"));
    m_pickPlaces = namedButton(m_dailyFrame, S("门牌号/室选择"), QStringLiteral("Command5"));
    f1->addWidget(m_onlyPicked, 3, 1);
    f1->addWidget(m_pickPlaces, 4, 0, 1, 2);
    dailyColumn->addWidget(m_dailyFrame, 1);
    f7->addLayout(dailyColumn);

    auto* parkingColumn = new QVBoxLayout;
    m_feeKind[1] = namedRadio(this, QStringLiteral("Option3_1"), S("停车收费统计范围设置"));
    parkingColumn->addWidget(m_feeKind[1]);
    // The two fee kind buttons sit above different frames but exclude each other through this
    // group.
    auto* kindGroup = new QButtonGroup(this);
    kindGroup->addButton(m_feeKind[0], 0);
    kindGroup->addButton(m_feeKind[1], 1);
    m_feeKind[0]->setChecked(true);
    m_parkingFrame = new QGroupBox(this);
    m_parkingFrame->setObjectName(QStringLiteral("Frame8"));
    auto* f8 = new QGridLayout(m_parkingFrame);
    f8->setContentsMargins(4, 4, 4, 4);
    f8->setHorizontalSpacing(4);
    f8->setVerticalSpacing(2);
    const char* parkingTexts[] = {"按管理处(小区)统计", "按小区车库统计", "按车主及车位产权人统计"};
    m_parking = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        m_parkingGrouping[i] = namedRadio(m_parkingFrame, QStringLiteral("Option4_%1").arg(i), S(parkingTexts[i]));
        m_parking->addButton(m_parkingGrouping[i], i);
        f8->addWidget(m_parkingGrouping[i], i, 0);
    }
    auto* frame9 = new QGroupBox(S("统计方式"), m_parkingFrame);
    frame9->setObjectName(QStringLiteral("Frame9"));
    auto* f9 = new QVBoxLayout(frame9);
    f9->setContentsMargins(4, 2, 4, 2);
    auto* rowsGroup = new QButtonGroup(this);
    const char* rowTexts[] = {"按车位业主和租用户统计", "按车位业主统计", "按租用户统计"};
    for (int i = 0; i < 3; ++i) {
        m_parkingWhose[i] = namedRadio(frame9, QStringLiteral("Option2_%1").arg(i), S(rowTexts[i]));
        rowsGroup->addButton(m_parkingWhose[i], i);
        f9->addWidget(m_parkingWhose[i]);
    }
    m_parkingWhose[0]->setChecked(true);
    f8->addWidget(frame9, 0, 1, 4, 1);
    m_garagesButton = namedButton(m_parkingFrame, S("选择车库"), QStringLiteral("Command9"));
    // Two arrangements of the same controls. In the first the garage list belongs to the parking
    // frame but to no layout, so it has to be positioned through placeGarages(); in the second it
    // has a column of its own, 150 pixels wide.
    if (texts.garagesOverParking) {
        m_allGarages = new QCheckBox(S("全部"), m_parkingFrame);
        m_allGarages->setObjectName(QStringLiteral("Check5"));
        f8->addWidget(m_allGarages, 3, 0, Qt::AlignLeft);
        f8->addWidget(m_garagesButton, 4, 0);
        parkingColumn->addWidget(m_parkingFrame, 1);
        f7->addLayout(parkingColumn);
        f7->addStretch(1);
        // The garage list lies over the parking groupings while it is shown.
        m_garages = new QListWidget(m_parkingFrame);
        m_garages->setObjectName(QStringLiteral("List3"));
    } else {
        f8->addWidget(m_garagesButton, 3, 0);
        parkingColumn->addWidget(m_parkingFrame, 1);
        f7->addLayout(parkingColumn);
        auto* garageColumn = new QVBoxLayout;
        m_allGarages = new QCheckBox(S("全部"), this);
        m_allGarages->setObjectName(QStringLiteral("Check5"));
        m_garages = new QListWidget(this);
        m_garages->setObjectName(QStringLiteral("List3"));
        m_garages->setFixedWidth(150);
        garageColumn->addWidget(m_allGarages);
        garageColumn->addWidget(m_garages, 1);
        f7->addLayout(garageColumn);
        f7->addStretch(1);
    }
    // Hidden explicitly, so that isHidden() is true at the first click in garagesClicked() and
    // that click opens the list.
    m_garages->hide();
    m_allGarages->hide();
    // Connecting comes last, so the initial setChecked() calls above reach no handler.
    wire();
}

void ConditionsPanel::wire()
{
    m_tableNumbers->whenSaveClicked([this] { saveNumbersClicked(); });
    connect(m_garagesButton, &QPushButton::clicked, this, [this] { garagesClicked(); });
    // Uses clicked, which setChecked() does not emit, so the ticks are copied down to the garages
    // on a user's click alone.
    connect(m_allGarages, &QCheckBox::clicked, this, [this](bool on) {
        for (int i = 0; i < m_garages->count(); ++i) m_garages->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    });
    // Toggled also fires when apply() sets the box. Without the flag, writing the state would be
    // treated as a new choice and call scopeChanged() again.
    connect(m_onlyPicked, &QCheckBox::toggled, this, [this](bool on) {
        if (m_applying)
            return;
        m_scope = onlyTickedClicked(m_scope, on);
        scopeChanged();
    });
    // One connection covers both kinds: the buttons are exclusive, so choosing parking switches
    // this one off and arrives here with `on` false.
    connect(m_feeKind[0], &QRadioButton::toggled, this, [this](bool on) {
        if (m_applying)
            return;
        m_scope = feeKindChosen(m_scope, on);
        scopeChanged();
    });
    for (int i = 0; i < 4; ++i)
        connect(m_dailyGrouping[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // A change of choice toggles two buttons, the old one off and the new one on; reacting
            // to the second alone handles it once.
            if (on && !m_applying)
                dailyChosen(i);
        });
    for (int i = 0; i < 3; ++i)
        connect(m_parkingGrouping[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on && !m_applying)
                parkingChosen(i);
        });
}

// Sets the current month, for example 202405 in May 2024, and loads the saved table numbers.
void ConditionsPanel::fillOnOpening()
{
    m_month->setText(QDate::currentDate().toString(QStringLiteral("yyyyMM")));
    m_tableNumbers->load(tableNumbersPath());
}

// Writes m_scope to the controls without running the scope handlers. The flag must be set before
// the first setChecked() and cleared after the last.
void ConditionsPanel::apply()
{
    m_applying = true;
    const ScopeState& s = m_scope;
    m_dailyFrame->setEnabled(s.dailyFrameEnabled);
    m_parkingFrame->setEnabled(s.parkingFrameEnabled);
    // Starts at 1 because the office grouping has no switch of its own; it follows the enabled
    // state of the frame.
    for (int i = 1; i < 4; ++i) m_dailyGrouping[i]->setEnabled(s.finerGroupingsEnabled);
    m_onlyPicked->setEnabled(s.onlyTickedEnabled);
    m_onlyPicked->setChecked(s.onlyTicked);
    m_pickPlaces->setEnabled(s.pickerEnabled);
    m_parkingGrouping[1]->setEnabled(s.garageGroupingEnabled);
    m_parkingGrouping[2]->setEnabled(s.carGroupingEnabled);
    m_officeBreakdownStrip->setVisible(s.subGroupingShown);
    m_garagesButton->setEnabled(s.garageButtonEnabled);
    // A negative index means no grouping is chosen. Exclusive buttons cannot be cleared one by
    // one, so chooseNone() does it.
    if (s.dailyGrouping >= 0)
        m_dailyGrouping[s.dailyGrouping]->setChecked(true);
    else
        chooseNone(m_daily);
    if (s.parkingGrouping >= 0)
        m_parkingGrouping[s.parkingGrouping]->setChecked(true);
    else
        chooseNone(m_parking);
    m_applying = false;
}

void ConditionsPanel::dailyChosen(int index)
{
    m_scope = dailyGroupingChosen(m_scope, index);
    scopeChanged();
}

void ConditionsPanel::parkingChosen(int index)
{
    m_scope = parkingGroupingChosen(m_scope, index);
    // The parking-by-car grouping reloads the garages whenever it is chosen, which drops earlier
    // ticks. The query fills a local list first, so if it fails the old entries stay in place, and
    // the new scope is announced in both cases.
    if (index == 2) {
        QList<PlaceChoice> list;
        if (runGuarded([&] { list = garages(Db::shared(), garageOffice()); })) {
            m_garages->clear();
            for (const PlaceChoice& g : list) tickEntry(m_garages, g.text, g.code);
        }
    }
    scopeChanged();
}

void ConditionsPanel::garagesClicked()
{
    // isHidden() reports the list's own state; isVisible() would also be false while a parent is
    // not shown. Closing the list merely hides it, so its ticks remain for fillChoices().
    const bool show = m_garages->isHidden();
    m_garages->setVisible(show);
    m_allGarages->setVisible(show);
    // In the arrangement without a layout the list overlaps the parking buttons and must be on top
    // to be usable.
    if (show) m_garages->raise();
    m_garagesButton->setText(show ? S("选择确定") : S("选择车库"));
}

void ConditionsPanel::saveNumbersClicked()
{
    m_tableNumbers->save(tableNumbersPath());
}

bool ConditionsPanel::dailyFees() const
{
    return m_feeKind[0]->isChecked();
}

// Collects the choices for a run from the current state of the controls. With no button checked,
// checkedId() is -1 and the grouping becomes None.
void ConditionsPanel::fillChoices(monthlyb::Choices& c, const PlacePicker& picker) const
{
    c.month = m_month->text();
    using G = monthlyb::Grouping;
    if (dailyFees()) {
        // The breakdown counts under the office grouping alone: Option1_0 with Option6_2 gives
        // FeeItem, while Option1_2 gives Building whatever the breakdown says.
        const int sub = m_officeBreakdown[1]->isChecked() ? 1 : m_officeBreakdown[2]->isChecked() ? 2 : 0;
        switch (m_daily->checkedId()) {
        case 0: c.grouping = sub == 1 ? G::Nature : sub == 2 ? G::FeeItem : G::Office; break;
        case 1: c.grouping = G::Committee; break;
        case 2: c.grouping = G::Building; break;
        case 3: c.grouping = G::Unit; break;
        default: c.grouping = G::None; break;
        }
    } else {
        switch (m_parking->checkedId()) {
        case 0: c.grouping = G::ParkingOffice; break;
        case 1: c.grouping = G::ParkingGarage; break;
        case 2: c.grouping = G::ParkingCar; break;
        default: c.grouping = G::None; break;
        }
    }
    // Filled for daily fees as well, from whichever button is checked; neither of the last two
    // checked means renters and owners.
    c.parkingLines = m_parkingWhose[1]->isChecked()   ? monthlyb::ParkingLines::OwnersOnly
                     : m_parkingWhose[2]->isChecked() ? monthlyb::ParkingLines::RentersOnly
                                                      : monthlyb::ParkingLines::RentersAndOwners;
    // Buildings are the ticked ones or all of them, depending on the box; units are the ticked
    // ones regardless of it. Other groupings leave c.places as the caller passed it.
    if (c.grouping == G::Building)
        c.places = m_onlyPicked->isChecked() ? picker.tickedBuildings() : picker.allBuildings();
    else if (c.grouping == G::Unit)
        c.places = picker.tickedUnits();
    c.garages = tickedCodes(m_garages);
}

// Finds the sheet head by the grouping's name in the form's descriptor. Parking with ID 1 looks up
// "按车库_车位"; with nothing chosen, or a name the descriptor lacks, the head is empty. The office
// breakdown plays no part.
QString ConditionsPanel::groupingHead(const Descriptor& form) const
{
    // Indexed by the button IDs, so the order must match the radio buttons, and the names must
    // match the descriptor's exactly.
    static const char* daily[] = {"按小区统计", "按街坊统计", "按门牌统计", "按室号统计"};
    static const char* parking[] = {"按小区统计_车位", "按车库_车位", "按车主_车位"};
    const int index = dailyFees() ? m_daily->checkedId() : m_parking->checkedId();
    if (index < 0)
        return QString();
    const Grouping* g = form.grouping(S(dailyFees() ? daily[index] : parking[index]));
    return g ? g->sheetHead : QString();
}

QString ConditionsPanel::monthText() const
{
    return m_month->text();
}

QString ConditionsPanel::collectionsTableNumber() const
{
    return m_tableNumbers->numbers().collections;
}

void ConditionsPanel::whenPickPlacesClicked(std::function<void()> clicked)
{
    connectRequest(m_pickPlaces, this, std::move(clicked));
}

// The rectangle is in the coordinates of the list's parent, which is the parking frame when the
// list lies over it.
void ConditionsPanel::placeGarages(const QRect& r)
{
    m_garages->setGeometry(r);
}

// Gives the frame's top left corner in the ancestor's coordinates; mapTo() requires that widget to
// be a real ancestor of the frame.
QPoint ConditionsPanel::dailyFrameOn(const QWidget* ancestor) const
{
    return m_dailyFrame->mapTo(ancestor, QPoint(0, 0));
}

// Reckoned from the frame's bottom edge in panel coordinates, not from the button's own position:
// a frame at 24 with height 180 and a button 25 high give 179. The frame needs its laid-out size
// for this to mean anything.
int ConditionsPanel::pickPlacesTop() const
{
    return m_dailyFrame->y() + m_dailyFrame->height() - m_pickPlaces->height();
}

} // namespace reports::monthlyform
