/*
 * Lays out the meter form and carries a record between its boxes and the structures that the
 * register rules work on. The screen must set kindName before listAttributes runs and adding
 * before a date can be picked. After that showMeter or startNew fills the boxes and typed() hands
 * back their raw content, unchecked. m_filling is raised while dates are set by code, so that
 * their change signals are not taken for a pick by the user. Outside the entry of a new meter,
 * calendarPick turns a picked start or stop date into a change of state.
 */
#include "energy/meterrecordpanel.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QToolButton>

#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/text.h"
#include "energy/frm表具属性设置.h"
#include "energy/meterregister.h"
#include "energy/screenkit.h"

namespace energy {

namespace {

// Indexed by box number, as m_meterFields is, not by place on the form; the order on the form
// comes from leftBoxes and rightBoxes.
const char* const kRegisterLabels[13] = {"表具编号", "表具名称", "型号规格", "表具属性", "安装日期", "初始抄见数  平时", "固定补贴数",
                                         "谷时", "启用日期", "器具状态", "停用日期", "停用原因", "倍率"};

} // namespace

// The child widgets belong to this panel through their Qt parent. No data is read here: the
// attribute list stays empty until listAttributes is called, and the callbacks are looked up only
// when a signal arrives, so they may be set after construction.
MeterRecordPanel::MeterRecordPanel(QWidget* screen) : QGroupBox(S("表具信息"), screen)
{
    setObjectName(S("Frame1"));
    auto* form = new QGridLayout(this);
    for (int i = 0; i < 13; ++i) {
        if (i == 4 || i == 8 || i == 10) {
            const QString button = i == 4 ? S("Command9") : i == 8 ? S("Command6") : S("Command12");
            dateBox[i] = new DateBox(this, S("Text1_%1").arg(i), button);
            dateBox[i]->setObjectName(S("dateBox_%1").arg(i));
            // The date box's own line edit goes into the common array, so the loops and typed()
            // reach all 13 boxes by index. Its date must still be set through dateBox.
            m_meterFields[i] = dateBox[i]->edit();
        } else {
            m_meterFields[i] = namedLineEdit(this, S("Text1_%1").arg(i));
        }
    }
    // Two columns of boxes: identity and readings left, dates and state right.
    const int leftBoxes[] = {0, 1, 2, 3, 5, 7, 6, 12};
    const int rightBoxes[] = {4, 8, 9, 10, 11};
    int row = 0;
    for (int i : leftBoxes) {
        form->addWidget(new QLabel(S(kRegisterLabels[i]), this), row, 0);
        if (i == 3) {
            auto* attr = new QHBoxLayout;
            attr->addWidget(m_meterFields[3], 1);
            m_attributeDrop = namedButton(this, S("▼"), S("Command3"));
            m_attributeDrop->setFixedWidth(28);
            attr->addWidget(m_attributeDrop);
            m_editAttributes = namedButton(this, S("编 辑"), S("Label5"));
            m_editAttributes->setFlat(true);
            m_editAttributes->setStyleSheet(S("color: #0000c0; text-decoration: underline;"));
            attr->addWidget(m_editAttributes);
            form->addLayout(attr, row, 1);
            // The attribute box takes two rows: the hidden list lies in the one below it, so box 5
            // lands in row 5 and not in row 4.
            ++row;
            m_attributeList = new QListWidget(this);
            m_attributeList->setObjectName(S("List1"));
            m_attributeList->setMaximumHeight(110);
            m_attributeList->hide();
            form->addWidget(m_attributeList, row, 1);
        } else {
            form->addWidget(m_meterFields[i], row, 1);
        }
        ++row;
    }
    row = 0;
    for (int i : rightBoxes) {
        form->addWidget(new QLabel(S(kRegisterLabels[i]), this), row, 2);
        // For the dates the whole DateBox goes into the layout, since m_meterFields holds just the
        // edit inside it. The cast gives both branches one pointer type.
        form->addWidget(i == 4 || i == 8 || i == 10 ? static_cast<QWidget*>(dateBox[i]) : m_meterFields[i], row, 3);
        ++row;
    }
    form->addWidget(new QLabel(S("上级表具号"), this), row, 2);
    m_masterBox = namedLineEdit(this, S("Text2"));
    m_masterBox->setReadOnly(true);
    form->addWidget(m_masterBox, row++, 3);
    form->addWidget(new QLabel(S("计量方式"), this), row, 2);
    auto* options = new QHBoxLayout;
    m_measuring[0] = new QRadioButton(S("普通计量"), this);
    m_measuring[1] = new QRadioButton(S("分时计量"), this);
    m_measuring[0]->setObjectName(S("Option1_0"));
    m_measuring[1]->setObjectName(S("Option1_1"));
    options->addWidget(m_measuring[0]);
    options->addWidget(m_measuring[1]);
    form->addLayout(options, row++, 3);
    form->addWidget(new QLabel(S("每月单价测算方式"), this), row, 2);
    m_estimationBox = namedComboBox(this, S("Combo5"));
    // The position in this list is the number stored as the estimation mode (0, 1, 2), so the
    // order must not change.
    m_estimationBox->addItems({S("不需要进行测算"), S("不计契约电费测算"), S("计契约电费测算")});
    // Nothing is chosen at first; typed() then hands over -1 as the mode.
    m_estimationBox->setCurrentIndex(-1);
    form->addWidget(m_estimationBox, row++, 3);
    m_subsidyByUse = new QCheckBox(S("按耗量分摊补贴"), this);
    m_subsidyByUse->setObjectName(S("Check1"));
    form->addWidget(m_subsidyByUse, row++, 3);
    m_meterFields[11]->setMinimumWidth(150);
    m_meterFields[3]->setMinimumWidth(150);
    m_meterFields[9]->setReadOnly(true);
    m_meterFields[3]->setReadOnly(true);
    // The start and stop dates take no typing; their calendar buttons fill them.
    dateBox[8]->setPickOnly(true);
    dateBox[10]->setPickOnly(true);
    // The two buttons stay hidden until the screen calls one of the show functions, because a pick
    // on a stored meter changes its state.
    dateBox[8]->button()->hide();
    dateBox[10]->button()->hide();

    // Enter in any box of the record moves on to the next control, the read-only and date boxes too.
    QList<QWidget*> boxes;
    for (QLineEdit* e : m_meterFields) boxes << e;
    enterMovesFocus(boxes);
    // The initial readings and the fixed subsidy take digits and one point, silently.
    for (int i : {5, 6, 7}) m_meterFields[i]->setValidator(new QRegularExpressionValidator(QRegularExpression(S("[0-9]*\\.?[0-9]*")), m_meterFields[i]));

    connect(m_attributeDrop, &QPushButton::clicked, this, [this] { m_attributeList->setVisible(!m_attributeList->isVisible()); });
    connect(m_attributeList, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { attributePicked(m_attributeList->row(it)); });
    // clicked comes from the user alone, not from setChecked, so showing a stored meter with this
    // box ticked does not overwrite its subsidy with 0.
    connect(m_subsidyByUse, &QCheckBox::clicked, this, &MeterRecordPanel::subsidyByUseClicked);
    connect(m_editAttributes, &QPushButton::clicked, this, &MeterRecordPanel::editAttributesClicked);
    for (int i : {4, 8, 10})
        connect(dateBox[i], &DateBox::dateChanged, this, [this, i](const QDate& d) {
            // A date change counts as a pick only while the calendar is open and the program is
            // not filling the boxes. Without the test, loading a meter that has a start date would
            // run calendarPick and empty its stop date.
            if (!m_filling && dateBox[i]->calendar() && dateBox[i]->calendar()->isVisible()) calendarPick(i, d);
        });
    connect(dateBox[10]->button(), &QToolButton::clicked, this, [this] {
        if (onStopDateButton) onStopDateButton();
    });
    connect(dateBox[8]->button(), &QToolButton::clicked, this, [this] {
        if (onStartDateButton) onStartDateButton();
    });
}

bool MeterRecordPanel::listAttributes(const std::function<void(const DbError&)>& report)
{
    // An empty report is passed on as it is. kindName is called without a test, so it must be set
    // by now.
    return fillAttributeList(m_attributeList, kindName(), report);
}

QString MeterRecordPanel::attributeLineOf(const QString& code) const
{
    // The namespace is needed: inside the class the member of the same name hides the free
    // function.
    return energy::attributeLineOf(m_attributeList, code);
}

void MeterRecordPanel::clear()
{
    // Emptying the dates can signal a change too, so the flag covers the whole clearing. It is
    // lowered at the end, which is why callers raise it again for their own filling.
    m_filling = true;
    for (QLineEdit* e : m_meterFields) e->clear();
    for (int i : {4, 8, 10}) dateBox[i]->setDate(QDate());
    m_masterBox->clear();
    m_filling = false;
}

bool MeterRecordPanel::showMeter(const QString& number)
{
    std::optional<StoredMeter> m;
    // The read comes before clear(), so a failure returns with the boxes as they were. An empty m
    // after a successful read means that no such meter is stored.
    if (!runGuarded([&] { m = readMeter(Db::shared(), number); }, reportFailure)) return false;
    clear();
    if (!m) return false;
    const MeterRow& r = m->row;
    m_filling = true;
    m_meterFields[0]->setText(r.number);
    m_meterFields[1]->setText(r.name);
    m_meterFields[2]->setText(r.model);
    m_meterFields[3]->setText(attributeLineOf(r.attribute));
    dateBox[4]->setDate(r.installed);
    m_meterFields[5]->setText(r.initial.toPlainString());
    // A meter without a subsidy shows an empty box and not 0; readMeterPanel reads the empty box
    // back as no subsidy, so the difference survives a save.
    m_meterFields[6]->setText(r.subsidy ? r.subsidy->toString(2) : QString());
    m_meterFields[7]->setText(r.valleyInitial.toPlainString());
    dateBox[8]->setDate(r.started);
    // This text carries the state: typed() compares it with the same words to get inUse. Change
    // them here, in startNew, in calendarPick and in typed() together.
    m_meterFields[9]->setText(r.inUse ? S("正在使用") : S("停止使用"));
    dateBox[10]->setDate(r.stopped);
    m_meterFields[11]->setText(r.stopReason);
    m_meterFields[12]->setText(r.multiplier.toPlainString());
    m_filling = false;
    m_subsidyByUse->setChecked(r.byConsumption);
    m_masterBox->setText(r.master);
    m_masterLevel = r.level;
    // The way of measuring can be chosen only for a meter without a master; for a sub-meter
    // saveMeter stores 0 in any case.
    m_measuring[0]->setEnabled(r.master.isEmpty());
    m_measuring[1]->setEnabled(r.master.isEmpty());
    // A missing mode or one outside 0 to 2 leaves the box without a choice, so a stored 7 shows as
    // -1.
    m_estimationBox->setCurrentIndex(m->estimationNull || r.estimation < 0 || r.estimation > 2 ? -1 : r.estimation);
    (r.timeOfUse == 1 ? m_measuring[1] : m_measuring[0])->setChecked(true);
    // Typing is locked in the number and the two dates; the calendar buttons still work.
    m_meterFields[0]->setReadOnly(true);
    dateBox[10]->setPickOnly(true);
    // Locks the start date again, which showRestartDateButton may have opened for typing on the
    // meter shown before.
    dateBox[8]->setPickOnly(true);
    return true;
}

void MeterRecordPanel::startNew(const QString& master, int level)
{
    clear();
    // clear() has already emptied the master box, so an empty master needs nothing more.
    if (!master.isEmpty()) m_masterBox->setText(master);
    m_masterLevel = level;
    m_filling = true;
    m_meterFields[12]->setText(S("1"));
    dateBox[4]->setDate(QDate::currentDate());
    dateBox[8]->setDate(QDate::currentDate());
    m_filling = false;
    m_meterFields[9]->setText(S("正在使用"));
    // Undoes the lock that showMeter puts on the number of a stored meter.
    m_meterFields[0]->setReadOnly(false);
    m_meterFields[0]->setFocus();
}

void MeterRecordPanel::setMaster(const QString& number, int level)
{
    // Number and level belong together, as typed() hands both over. For a new or moved meter
    // saveMeter works the level out again from the stored master.
    m_masterBox->setText(number);
    m_masterLevel = level;
}

QString MeterRecordPanel::number() const
{
    return m_meterFields[0]->text().trimmed();
}

// Passes text on without trimming or checking; readMeterPanel does both and names the box when it
// refuses one.
MeterPanel MeterRecordPanel::typed() const
{
    MeterPanel p;
    p.number = m_meterFields[0]->text();
    p.name = m_meterFields[1]->text();
    p.model = m_meterFields[2]->text();
    p.attribute = m_meterFields[3]->text();
    p.installed = m_meterFields[4]->text();
    p.initial = m_meterFields[5]->text();
    p.subsidy = m_meterFields[6]->text();
    p.valleyInitial = m_meterFields[7]->text();
    p.started = m_meterFields[8]->text();
    p.inUse = m_meterFields[9]->text() == S("正在使用");
    p.stopped = m_meterFields[10]->text();
    p.stopReason = m_meterFields[11]->text();
    p.multiplier = m_meterFields[12]->text();
    p.byConsumption = m_subsidyByUse->isChecked();
    p.master = m_masterBox->text();
    p.level = m_masterLevel;
    // With neither button chosen this is false, which means ordinary measuring.
    p.timeOfUse = m_measuring[1]->isChecked();
    p.estimation = m_estimationBox->currentIndex();
    return p;
}

void MeterRecordPanel::pointAt(MeterBox box)
{
    // Attribute, start date and stop date give -1, and the focus stays where it is.
    const int focus = box == MeterBox::Number       ? 0
                      : box == MeterBox::Installed  ? 4
                      : box == MeterBox::Multiplier ? 12
                                                    : -1;
    if (focus >= 0) m_meterFields[focus]->setFocus();
}

void MeterRecordPanel::hideDateButtons()
{
    dateBox[8]->button()->hide();
    dateBox[10]->button()->hide();
}

void MeterRecordPanel::showDateButtons()
{
    dateBox[8]->button()->show();
    dateBox[10]->button()->show();
}

void MeterRecordPanel::showStopDateButton()
{
    dateBox[10]->button()->show();
    dateBox[10]->button()->raise();
}

void MeterRecordPanel::showRestartDateButton()
{
    dateBox[8]->button()->show();
    dateBox[8]->button()->raise();
    // Typing stays open until a showMeter that finds its meter locks the date again.
    dateBox[8]->setPickOnly(false);
}

// The state follows the picked date. For a stored meter, a start date empties the stop date and
// its reason and sets the meter in use; a stop date empties the start date and sets it stopped.
// While a new meter is entered, or for the install date (box 4), only the date itself is set.
void MeterRecordPanel::calendarPick(int box, const QDate& date)
{
    m_filling = true;
    dateBox[box]->setDate(date);
    m_filling = false;
    if (!adding()) {
        if (box == 8) {
            m_filling = true;
            dateBox[10]->setDate(QDate());
            m_filling = false;
            m_meterFields[11]->clear();
            m_meterFields[9]->setText(S("正在使用"));
            dateBox[10]->button()->hide();
        } else if (box == 10) {
            m_filling = true;
            dateBox[8]->setDate(QDate());
            m_filling = false;
            m_meterFields[9]->setText(S("停止使用"));
            // Only a reminder: the stop date and the state are already set and stay so, with or
            // without a reason.
            if (m_meterFields[11]->text().trimmed().isEmpty()) Messages::info(S("请输入停用原因"), QString(), MsgIcon::None);
            dateBox[8]->button()->hide();
        }
    }
    if (dateBox[box]->calendar()) dateBox[box]->calendar()->hide();
}

void MeterRecordPanel::attributePicked(int row)
{
    // The whole line goes into the box, and readMeterPanel later keeps just the code before the
    // first space. A row outside the list gives no item and leaves the box alone.
    if (QListWidgetItem* item = m_attributeList->item(row)) m_meterFields[3]->setText(item->text());
    m_attributeList->hide();
}

void MeterRecordPanel::subsidyByUseClicked()
{
    // Acts on ticking only; after unticking, the 0 stays in the box and would be saved as a
    // subsidy of 0, not as none.
    if (m_subsidyByUse->isChecked()) m_meterFields[6]->setText(S("0"));
}

void MeterRecordPanel::editAttributesClicked()
{
    frm表具属性设置 dialog(parentWidget());
    // exec() returns once the dialog is closed, so the list is read again with the changes made
    // there. The attribute already in the box is not touched.
    dialog.exec();
    listAttributes();
}

void MeterRecordPanel::clearMaster()
{
    // The kept level does no harm, because readMeterPanel gives level 1 to a meter without a
    // master.
    m_masterBox->clear();
}

} // namespace energy
