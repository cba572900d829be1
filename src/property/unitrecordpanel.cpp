/*
 * Shows one unit's record in a form and reads it back as a UnitBoxes. m_binder ties the editable
 * controls to the members of UnitBoxes, so showUnit() and read() go through the same bindings; the
 * building, tenant and contract boxes are outside it and are set directly. The boxes sit in m_text
 * under fixed numbers that also pick their captions, with 4 and 5 being the editors inside the two
 * date boxes. The state is held by its shown word alone, and the word loaded is kept so that a
 * change of state can ask for a new date.
 */
#include "property/unitrecordpanel.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>

#include "common/controls.h"
#include "common/dateparse.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/guarded.h"
#include "common/inputfilters.h"

using namespace property;

namespace {
// Red is in the lowest byte: 65280, or 0x00FF00, gives red 0, green 255 and blue 0.
QColor colourOf(int rgb)
{
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}
} // namespace

UnitRecordPanel::UnitRecordPanel(QWidget* parent) : QWidget(parent)
{
    auto* g = new QGridLayout(this);
    m_grid = g;
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(8);
    const QStringList captions{QStringLiteral("商场楼宇"), QStringLiteral("商铺编号"), QStringLiteral("商铺楼层"),
                               QStringLiteral("商铺面积"), QStringLiteral("设置日期"), QStringLiteral("取消日期"),
                               QStringLiteral("备注"),     QStringLiteral("商户名称"), QStringLiteral("合同编号"),
                               QStringLiteral("合同名称")};
    // The state dates are chosen in the calendar, never typed.
    m_setDate = new DateBox(this, QStringLiteral("Text1_4"), QStringLiteral("Command13"));
    m_cancelDate = new DateBox(this, QStringLiteral("Text1_5"), QStringLiteral("Command19"));
    for (DateBox* d : {m_setDate, m_cancelDate}) d->setPickOnly(true);
    // The order of filling sets the numbers used everywhere below. Places 4 and 5 take the date
    // boxes' own editors, so clearing or focusing m_text[4] acts on the set date itself.
    for (int i = 0; i < 10; ++i) {
        if (i == 4 || i == 5) {
            m_text << (i == 4 ? m_setDate : m_cancelDate)->edit();
            continue;
        }
        m_text << namedLineEdit(this, QStringLiteral("Text1_%1").arg(i));
    }
    m_text[2]->setToolTip(QStringLiteral("地下楼层用负数表示"));
    NumberKeyFilter::install(m_text[2], NumberKeyFilter::Integer, true);
    NumberKeyFilter::install(m_text[3], NumberKeyFilter::Decimal, true);
    // Kept though hidden, so that 7 to 9 hold their places in step with the captions.
    m_text[6]->hide(); // the remark is the several-line box below
    m_remark = new QPlainTextEdit(this);
    m_remark->setObjectName(QStringLiteral("Text1_6"));
    m_remark->setFixedHeight(52);

    auto* areaRow = new QWidget(this);
    auto* ah = new QHBoxLayout(areaRow);
    ah->setContentsMargins(0, 0, 0, 0);
    ah->addWidget(m_text[3], 1);
    ah->addWidget(new QLabel(QStringLiteral("M²"), areaRow));

    // Column pair 1: the unit's own boxes; pair 2: dates and the contract.
    g->addWidget(rightCaption(this, captions[0]), 0, 0);
    g->addWidget(m_text[0], 0, 1, 1, 3);
    g->addWidget(rightCaption(this, captions[1]), 1, 0);
    g->addWidget(m_text[1], 1, 1);
    g->addWidget(rightCaption(this, captions[2]), 2, 0);
    g->addWidget(m_text[2], 2, 1);
    g->addWidget(rightCaption(this, captions[3]), 3, 0);
    g->addWidget(areaRow, 3, 1);
    g->addWidget(rightCaption(this, captions[4]), 1, 2);
    g->addWidget(m_setDate, 1, 3);
    g->addWidget(rightCaption(this, captions[5]), 2, 2);
    g->addWidget(m_cancelDate, 2, 3);
    g->addWidget(rightCaption(this, captions[7]), 4, 0);
    g->addWidget(m_text[7], 4, 1, 1, 3);
    g->addWidget(rightCaption(this, captions[8]), 5, 0);
    g->addWidget(m_text[8], 5, 1);
    g->addWidget(rightCaption(this, captions[9]), 5, 2);
    g->addWidget(m_text[9], 5, 3);
    g->addWidget(rightCaption(this, captions[6]), 6, 0, Qt::AlignRight | Qt::AlignTop);
    g->addWidget(m_remark, 6, 1, 1, 3);

    const QString typeCaption = QStringLiteral("商铺业态");
    auto* typeLabel = rightCaption(this, typeCaption);
    m_types = new CodedCombo(this, QStringLiteral("Combo2"));
    m_swatch = new QLabel(this);
    m_swatch->setObjectName(QStringLiteral("Label6"));
    m_swatch->setFixedSize(40, 22);
    m_swatch->setAutoFillBackground(true);
    m_swatch->setFrameShape(QFrame::Box);
    auto* typeRow = new QWidget(this);
    auto* th = new QHBoxLayout(typeRow);
    th->setContentsMargins(0, 0, 0, 0);
    th->addWidget(m_types, 1);
    th->addWidget(m_swatch);
    g->addWidget(typeLabel, 3, 2);
    g->addWidget(typeRow, 3, 3);
    // Connected before the types are loaded, so the swatch follows the changes of choice made
    // during loading too.
    connect(m_types, &QComboBox::currentIndexChanged, this, [this] { typeChosen(); });

    m_stateFrame = new QGroupBox(QStringLiteral("商铺状态"), this);
    m_stateFrame->setObjectName(QStringLiteral("Frame2"));
    auto* sh = new QHBoxLayout(m_stateFrame);
    m_optionGroup = new QButtonGroup(this);
    const QStringList words = property::unitstate::editorWords();
    for (int i = 0; i < words.size(); ++i) {
        auto* o = new QRadioButton(words[i], m_stateFrame);
        o->setObjectName(QStringLiteral("Option1_%1").arg(i));
        m_options << o;
        m_optionGroup->addButton(o, i);
        sh->addWidget(o);
        // A different state than the one loaded needs the date of the change.
        connect(o, &QRadioButton::clicked, this, [this, o] {
            if (!m_loadedState.isEmpty() && m_loadedState != o->text()) m_text[4]->clear();
        });
    }
    m_options.first()->setChecked(true); // "可出租" until a choice in the tree clears the options
    g->addWidget(m_stateFrame, 7, 0, 1, 4);
    auto* reminder = new QLabel(QStringLiteral("提醒：修改商铺状态时请不要忘记修改商铺状态设置日期"), this);
    reminder->setObjectName(QStringLiteral("Label2"));
    reminder->setStyleSheet(QStringLiteral("color: red;"));
    g->addWidget(reminder, 8, 0, 1, 4);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    // A failed read leaves the type list empty and the rest of the form is still built.
    runGuarded([&] {
        for (const BusinessType& t : property::units::businessTypes(Db::shared())) m_types->addCoded(t.code, t.name, t.colour);
    });
    // Takes away the first type, which became current as the list was filled.
    m_types->setCurrentIndex(-1);

    // The unit's own boxes; the rules check what they read (checkUnitBoxes).
    auto plain = [this](QLineEdit* box, QString UnitBoxes::*member, const QString& label) {
        m_binder.text(box, member, label, RecordBinder<UnitBoxes>::Optional, /*trimmed=*/false);
    };
    plain(m_text[1], &UnitBoxes::number, captions[1]);
    plain(m_text[2], &UnitBoxes::floor, captions[2]);
    plain(m_text[3], &UnitBoxes::area, captions[3]);
    plain(m_text[4], &UnitBoxes::setDate, captions[4]);
    plain(m_text[5], &UnitBoxes::cancelDate, captions[5]);
    // The remark box is not a line edit, so it is bound by two functions: the first writes the
    // record into the control, the second reads the control into the record.
    m_binder.field(
        m_remark, captions[6], [this](const UnitBoxes& b) { m_remark->setPlainText(b.remark); },
        [this](UnitBoxes& b) {
            b.remark = m_remark->toPlainText();
            return true;
        });
    m_binder.field(
        m_types, typeCaption,
        [this](const UnitBoxes& b) {
            m_types->setCode(b.typeCode);
            // Called directly because setCode() may leave the index as it was, and a combo box
            // sends no currentIndexChanged then.
            typeChosen();
        },
        [this](UnitBoxes& b) {
            // Code and name are both read, but showing needs the code alone; showUnit() leaves
            // typeName empty.
            b.typeCode = m_types->code();
            b.typeName = m_types->name();
            return true;
        });
    // The whole group of options is bound as one field whose value is the chosen word.
    m_binder.field(
        m_stateFrame, m_stateFrame->title(), [this](const UnitBoxes& b) { selectState(b.state); },
        [this](UnitBoxes& b) {
            b.state = selectedState();
            return true;
        });
}

void UnitRecordPanel::layCommands(QLayout* row)
{
    // Row 9 lies just below the reminder, the last row the constructor fills.
    m_grid->addLayout(row, 9, 0, 1, 4);
}

void UnitRecordPanel::clear()
{
    // Starts at 1, so the building's caption in box 0 stays. This has to come before the set date
    // is filled: m_text[4] is that date's editor, and clearing it afterwards would wipe today's
    // date. The cancel date stays blank. The type and the state options are not touched here.
    for (int i = 1; i < 10; ++i) m_text[i]->clear();
    m_remark->clear();
    m_setDate->setDate(QDate::currentDate());
    for (int i : {0, 7, 8, 9}) m_text[i]->setReadOnly(true);
}

void UnitRecordPanel::clearStates()
{
    // An exclusive group does not let its checked button be unchecked, so the rule is lifted while
    // all options are cleared and then put back.
    m_optionGroup->setExclusive(false);
    for (QRadioButton* o : m_options) o->setChecked(false);
    m_optionGroup->setExclusive(true);
}

void UnitRecordPanel::selectState(const QString& shownWord)
{
    // Cleared first, so a word that matches no option, the empty one included, leaves none chosen
    // and selectedState() returns an empty string.
    clearStates();
    for (QRadioButton* o : m_options)
        if (o->text() == shownWord) o->setChecked(true);
}

QString UnitRecordPanel::selectedState() const
{
    for (QRadioButton* o : m_options)
        if (o->isChecked()) return o->text();
    return QString();
}

void UnitRecordPanel::showUnit(const UnitView& v)
{
    UnitBoxes b;
    b.number = v.unit.number.trimmed();
    // A missing floor or area shows as an empty box, while floor 0 shows as "0".
    b.floor = v.unit.floor ? QString::number(*v.unit.floor) : QString();
    b.area = v.unit.area ? v.unit.area->toString(3) : QString();
    b.setDate = userDateText(v.unit.start);
    b.cancelDate = userDateText(v.unit.end);
    b.remark = v.unit.remark;
    // Type and state come from the open state row. Without one both stay empty, and showing them
    // leaves no option chosen.
    if (v.open) {
        b.typeCode = v.open->typeCode;
        b.state = property::unitstate::shownAs(v.open->state);
    }
    m_binder.show(b);
    m_text[7]->setText(v.tenant);
    m_text[8]->setText(v.contractNo);
    m_text[9]->setText(v.contractName);
    // Taken from the options after m_binder.show() has set them, not from the stored state,
    // because the click handler compares it with an option's text. A state that has no option
    // gives an empty word, and clicks then keep the date.
    if (v.open) m_loadedState = selectedState();
}

void UnitRecordPanel::setAdding(bool on)
{
    // Adding opens the number box; ending it does not lock the box again, which is left to
    // lockNumber().
    if (on) m_text[1]->setReadOnly(false);
    // The date can only be picked, so with its button off a unit being added cannot be given a
    // cancel date.
    m_cancelDate->button()->setEnabled(!on);
}

void UnitRecordPanel::lockNumber()
{
    m_text[1]->setReadOnly(true);
}

UnitBoxes UnitRecordPanel::read()
{
    UnitBoxes b;
    // Fills the bound members only: the building, tenant and contract are not in the result.
    // Nothing is refused here, since the text boxes are Optional and the other readers return
    // true.
    m_binder.read(b);
    return b;
}

void UnitRecordPanel::focusBox(UnitBox which)
{
    QWidget* w = nullptr;
    switch (which) {
    case UnitBox::Floor: w = m_text[2]; break;
    case UnitBox::Area: w = m_text[3]; break;
    case UnitBox::Type: w = m_types; break;
    case UnitBox::SetDate: w = m_text[4]; break;
    case UnitBox::CancelDate: w = m_text[5]; break;
    // A value without a case of its own leaves the focus where it is.
    default: break;
    }
    if (w) w->setFocus();
}

QString UnitRecordPanel::building() const
{
    return m_text[0]->text();
}

void UnitRecordPanel::setBuilding(const QString& caption)
{
    m_text[0]->setText(caption);
}

QString UnitRecordPanel::number() const
{
    // The text as it stands in the box, not trimmed, although showUnit() trims the stored number
    // before showing it.
    return m_text[1]->text();
}

void UnitRecordPanel::focusNumber()
{
    m_text[1]->setFocus();
}

void UnitRecordPanel::typeChosen()
{
    QPalette p = m_swatch->palette();
    // The type's colour number was stored as its extra value when the list was loaded. With no
    // type chosen the swatch takes the panel's own background, so no earlier colour stays behind.
    p.setColor(QPalette::Window, m_types->currentIndex() >= 0 ? colourOf(m_types->extra().toInt()) : palette().color(QPalette::Window));
    m_swatch->setPalette(p);
}
