#include "energy/frm表具设置.h"

#include <QCalendarWidget>
#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/inputfilters.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/statusbar.h"
#include "common/text.h"
#include "common/windowhost.h"
#include "energy/frm表具属性设置.h"
#include "energy/meterkeys.h"
#include "energy/meterregister.h"
#include "energy/registercommandbar.h"
#include "energy/registerscopechoice.h"
#include "energy/registertree.h"
#include "energy/meterkinds.h"
#include "energy/screenkit.h"
#include "reference/reference_data.h"

namespace {

const char* const kRegisterLabels[13] = {"表具编号", "表具名称", "型号规格", "表具属性", "安装日期", "初始抄见数  平时", "固定补贴数",
                                         "谷时", "启用日期", "器具状态", "停用日期", "停用原因", "倍率"};

} // namespace

frm表具设置::frm表具设置(QWidget* parent) : QWidget(parent)
{
    setObjectName(S("frm表具设置"));
    setWindowTitle(S("表具设置"));
    centreWhenFirstShown(this);
    auto* outer = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    m_scope = new energy::RegisterScopeChoice(this, top);
    outer->addLayout(top);

    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    m_tree = new energy::RegisterTree(this, left);
    body->addLayout(left, 2);

    m_meterFrame = new QGroupBox(S("表具信息"), this);
    m_meterFrame->setObjectName(S("Frame1"));
    auto* form = new QGridLayout(m_meterFrame);
    for (int i = 0; i < 13; ++i) {
        if (i == 4 || i == 8 || i == 10) {
            const QString button = i == 4 ? S("Command9") : i == 8 ? S("Command6") : S("Command12");
            dateBox[i] = new DateBox(m_meterFrame, S("Text1_%1").arg(i), button);
            m_meterFields[i] = dateBox[i]->edit();
        } else {
            m_meterFields[i] = namedLineEdit(m_meterFrame, S("Text1_%1").arg(i));
        }
    }
    // Two columns of boxes: identity and readings left, dates and state right.
    const int leftBoxes[] = {0, 1, 2, 3, 5, 7, 6, 12};
    const int rightBoxes[] = {4, 8, 9, 10, 11};
    int row = 0;
    for (int i : leftBoxes) {
        form->addWidget(new QLabel(S(kRegisterLabels[i]), m_meterFrame), row, 0);
        if (i == 3) {
            auto* attr = new QHBoxLayout;
            attr->addWidget(m_meterFields[3], 1);
            m_attributeDrop = namedButton(m_meterFrame, S("▼"), S("Command3"));
            m_attributeDrop->setFixedWidth(28);
            attr->addWidget(m_attributeDrop);
            m_editAttributes = namedButton(m_meterFrame, S("编 辑"), S("Label5"));
            m_editAttributes->setFlat(true);
            m_editAttributes->setStyleSheet(S("color: #0000c0; text-decoration: underline;"));
            attr->addWidget(m_editAttributes);
            form->addLayout(attr, row, 1);
            ++row;
            m_attributeList = new QListWidget(m_meterFrame);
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
        form->addWidget(new QLabel(S(kRegisterLabels[i]), m_meterFrame), row, 2);
        form->addWidget(i == 4 || i == 8 || i == 10 ? static_cast<QWidget*>(dateBox[i]) : m_meterFields[i], row, 3);
        ++row;
    }
    form->addWidget(new QLabel(S("上级表具号"), m_meterFrame), row, 2);
    m_masterBox = namedLineEdit(m_meterFrame, S("Text2"));
    m_masterBox->setReadOnly(true);
    form->addWidget(m_masterBox, row++, 3);
    form->addWidget(new QLabel(S("计量方式"), m_meterFrame), row, 2);
    auto* options = new QHBoxLayout;
    m_measuring[0] = new QRadioButton(S("普通计量"), m_meterFrame);
    m_measuring[1] = new QRadioButton(S("分时计量"), m_meterFrame);
    m_measuring[0]->setObjectName(S("Option1_0"));
    m_measuring[1]->setObjectName(S("Option1_1"));
    options->addWidget(m_measuring[0]);
    options->addWidget(m_measuring[1]);
    form->addLayout(options, row++, 3);
    form->addWidget(new QLabel(S("每月单价测算方式"), m_meterFrame), row, 2);
    m_estimationBox = namedComboBox(m_meterFrame, S("Combo5"));
    m_estimationBox->addItems({S("不需要进行测算"), S("不计契约电费测算"), S("计契约电费测算")});
    m_estimationBox->setCurrentIndex(-1);
    form->addWidget(m_estimationBox, row++, 3);
    m_subsidyByUse = new QCheckBox(S("按耗量分摊补贴"), m_meterFrame);
    m_subsidyByUse->setObjectName(S("Check1"));
    form->addWidget(m_subsidyByUse, row++, 3);
    m_meterFields[11]->setMinimumWidth(150);
    m_meterFields[3]->setMinimumWidth(150);
    m_meterFields[9]->setReadOnly(true);
    m_meterFields[3]->setReadOnly(true);
    // The start and stop dates take no typing; their calendar buttons fill them.
    dateBox[8]->setPickOnly(true);
    dateBox[10]->setPickOnly(true);
    dateBox[8]->button()->hide();
    dateBox[10]->button()->hide();
    body->addWidget(m_meterFrame, 3);
    outer->addLayout(body, 1);

    auto* buttons = new QHBoxLayout;
    m_commands = new energy::RegisterCommandBar(this, buttons);
    outer->addLayout(buttons);
    m_operatorStatus = newStatusBar(this);
    const QList<QLabel*> panels = addStatusPanels(m_operatorStatus, {S("就绪"), operatorPanelTexts(Session::current()).join(QLatin1Char(' '))}, 0);
    m_message = panels.value(0);
    outer->addWidget(m_operatorStatus);
    resize(940, 600);

    energy::RegisterCommandBar* c = m_commands;
    for (QPushButton* b : {c->m_saveButton, c->m_deleteButton, c->m_moveButton, c->m_stopButton, c->m_restartButton}) b->setEnabled(false);
    enterMovesFocus({m_meterFields[0], m_meterFields[1], m_meterFields[2], m_meterFields[5], m_meterFields[6], m_meterFields[7], m_meterFields[11], m_meterFields[12]});
    // The initial readings and the fixed subsidy take digits and one point, silently.
    for (int i : {5, 6, 7}) m_meterFields[i]->setValidator(new QRegularExpressionValidator(QRegularExpression(S("[0-9]*\\.?[0-9]*")), m_meterFields[i]));

    m_scope->officeChosen = [this] { officeChosen(); };
    m_scope->kindChosen = [this] { kindChosen(); };
    m_tree->nodeFound = [this](QTreeWidgetItem* node) { meterNodeClicked(node); };
    connect(m_tree->m_meterTree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* it, int) { meterNodeClicked(it); });
    connect(c->m_addButton, &QPushButton::clicked, this, &frm表具设置::addClicked);
    connect(c->m_saveButton, &QPushButton::clicked, this, &frm表具设置::saveClicked);
    connect(m_attributeDrop, &QPushButton::clicked, this, [this] { m_attributeList->setVisible(!m_attributeList->isVisible()); });
    connect(c->m_deleteButton, &QPushButton::clicked, this, &frm表具设置::deleteClicked);
    connect(c->m_exitButton, &QPushButton::clicked, this, [this] { closeScreen(this); });
    connect(c->m_stopButton, &QPushButton::clicked, this, &frm表具设置::stopClicked);
    connect(c->m_restartButton, &QPushButton::clicked, this, &frm表具设置::restartClicked);
    connect(c->m_moveButton, &QPushButton::clicked, this, &frm表具设置::moveClicked);
    connect(m_attributeList, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { attributePicked(m_attributeList->row(it)); });
    connect(m_subsidyByUse, &QCheckBox::clicked, this, &frm表具设置::subsidyByUseClicked);
    connect(m_editAttributes, &QPushButton::clicked, this, &frm表具设置::editAttributesClicked);
    connect(dateBox[10]->button(), &QToolButton::clicked, this, [this] { setMessage(S("请输入停用日期")); });
    connect(dateBox[8]->button(), &QToolButton::clicked, this, [this] { setMessage(S("请输入启用日期")); });
    for (int i : {4, 8, 10})
        connect(dateBox[i], &DateBox::dateChanged, this, [this, i](const QDate& d) {
            if (!m_filling && dateBox[i]->calendar() && dateBox[i]->calendar()->isVisible()) calendarPick(i, d);
        });

    m_scope->loadOffices();
    m_scope->loadKinds();
}

QString frm表具设置::message() const
{
    return m_message ? m_message->text() : QString();
}

void frm表具设置::setMessage(const QString& text)
{
    if (m_message) m_message->setText(text);
}

void frm表具设置::加载表具属性列表()
{
    energy::fillAttributeList(m_attributeList, m_scope->kindName());
}

void frm表具设置::kindChosen()
{
    dateBox[8]->button()->hide();
    dateBox[10]->button()->hide();
    m_tree->restartSearch();
    // A failure of the picture or of the attribute list is told with its number and
    // description, and the steps after it are not done.
    if (!m_scope->showKindPicture()) return;
    if (!energy::fillAttributeList(m_attributeList, m_scope->kindName(), [](const DbError& e) { Messages::tell(energy::errorNumberText(e)); })) return;
    officeChosen();
}

void frm表具设置::officeChosen()
{
    dateBox[8]->button()->hide();
    dateBox[10]->button()->hide();
    m_filling = true;
    for (int i : {4, 8, 10}) dateBox[i]->setDate(QDate());
    m_filling = false;
    m_tree->load(m_scope->officeCode(), m_scope->kindName(), [this](const QString& code) { return energy::attributeLineOf(m_attributeList, code); });
    m_commands->m_addButton->setEnabled(true);
    m_commands->setAdding(false);
    // The panel's meter is not one of the rebuilt tree until a node is shown again: it
    // is emptied, and the commands on a shown meter wait for that.
    clearPanel();
    m_masterLevel = 1;
    m_commands->enableShownCommands(false);
    if (m_commands->moving()) m_commands->setMoving(false);
    m_masterPick = false;
}

void frm表具设置::clearPanel()
{
    m_filling = true;
    for (QLineEdit* e : m_meterFields) e->clear();
    for (int i : {4, 8, 10}) dateBox[i]->setDate(QDate());
    m_masterBox->clear();
    m_filling = false;
}

void frm表具设置::showMeter(const QString& number)
{
    std::optional<energy::StoredMeter> m;
    if (!runGuarded([&] { m = energy::readMeter(Db::shared(), number); }, energy::reportFailure)) return;
    clearPanel();
    if (!m) return;
    const energy::MeterRow& r = m->row;
    m_filling = true;
    m_meterFields[0]->setText(r.number);
    m_meterFields[1]->setText(r.name);
    m_meterFields[2]->setText(r.model);
    m_meterFields[3]->setText(energy::attributeLineOf(m_attributeList, r.attribute));
    dateBox[4]->setDate(r.installed);
    m_meterFields[5]->setText(r.initial.toPlainString());
    m_meterFields[6]->setText(r.subsidy ? r.subsidy->toString(2) : QString());
    m_meterFields[7]->setText(r.valleyInitial.toPlainString());
    dateBox[8]->setDate(r.started);
    m_meterFields[9]->setText(r.inUse ? S("正在使用") : S("停止使用"));
    dateBox[10]->setDate(r.stopped);
    m_meterFields[11]->setText(r.stopReason);
    m_meterFields[12]->setText(r.multiplier.toPlainString());
    m_filling = false;
    m_subsidyByUse->setChecked(r.byConsumption);
    m_masterBox->setText(r.master);
    m_masterLevel = r.level;
    m_measuring[0]->setEnabled(r.master.isEmpty());
    m_measuring[1]->setEnabled(r.master.isEmpty());
    m_estimationBox->setCurrentIndex(m->estimationNull || r.estimation < 0 || r.estimation > 2 ? -1 : r.estimation);
    (r.timeOfUse == 1 ? m_measuring[1] : m_measuring[0])->setChecked(true);
    m_commands->enableShownCommands(true);
    m_commands->setAdding(false);
    // Typing is locked in the number and the two dates; the calendar buttons still work.
    m_meterFields[0]->setReadOnly(true);
    dateBox[10]->setPickOnly(true);
    dateBox[8]->setPickOnly(true);
}

void frm表具设置::meterNodeClicked(QTreeWidgetItem* node)
{
    if (!node || m_scope->officeCode().isEmpty()) return;
    dateBox[8]->button()->hide();
    dateBox[10]->button()->hide();
    const QString key = node->data(0, Qt::UserRole).toString();
    const bool root = key == energy::rootKey();
    if (!m_masterPick) {
        setMessage(S("就绪"));
        if (root) {
            clearPanel();
            m_masterLevel = 1;
            m_commands->enableShownCommands(false);
            return;
        }
        showMeter(energy::meterOfRegisterKey(key));
        return;
    }
    if (root) {
        m_masterBox->clear();
        m_masterLevel = 1;
        setMessage(S("无上级表"));
        return;
    }
    const QString number = energy::meterOfRegisterKey(key);
    if (number == m_meterFields[0]->text().trimmed()) {
        Messages::tell(S("上级表具号非法,请重新选择表具!"));
        m_masterBox->clear();
        return;
    }
    m_masterBox->setText(number);
    m_masterLevel = node->data(0, Qt::UserRole + 1).toInt() + 1;
    setMessage(S("上级表：") + node->text(0));
}

void frm表具设置::addClicked()
{
    dateBox[8]->button()->show();
    dateBox[10]->button()->show();
    if (m_commands->adding()) {
        m_commands->setAdding(false);
        m_masterPick = false;
        dateBox[8]->button()->hide();
        dateBox[10]->button()->hide();
        QTreeWidget* tree = m_tree->m_meterTree;
        QTreeWidgetItem* node = tree->currentItem() ? tree->currentItem() : m_tree->root();
        if (node) {
            m_tree->bringUp(node);
            meterNodeClicked(node);
        }
        return;
    }
    m_commands->setAdding(true);
    if (m_commands->moving()) m_commands->setMoving(false);
    setMessage(S("默认添加同级表具，如要修改上级表，请在表具列表中点击对应表具"));
    QTreeWidget* tree = m_tree->m_meterTree;
    if (!tree->currentItem() && m_tree->root()) tree->setCurrentItem(m_tree->root());
    QTreeWidgetItem* selected = tree->currentItem();
    QTreeWidgetItem* parentNode = selected ? selected->parent() : nullptr;
    clearPanel();
    if (parentNode && parentNode != m_tree->root()) {
        m_masterBox->setText(energy::meterOfRegisterKey(parentNode->data(0, Qt::UserRole).toString()));
        m_masterLevel = parentNode->data(0, Qt::UserRole + 1).toInt() + 1;
    } else {
        m_masterLevel = 1;
    }
    m_filling = true;
    m_meterFields[12]->setText(S("1"));
    dateBox[4]->setDate(QDate::currentDate());
    dateBox[8]->setDate(QDate::currentDate());
    m_filling = false;
    m_meterFields[9]->setText(S("正在使用"));
    m_meterFields[0]->setReadOnly(false);
    m_meterFields[0]->setFocus();
    m_commands->m_saveButton->setEnabled(true);
    m_commands->m_deleteButton->setEnabled(false);
    m_masterPick = true;
}

void frm表具设置::saveClicked()
{
    energy::MeterPanel p;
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
    p.timeOfUse = m_measuring[1]->isChecked();
    p.estimation = m_estimationBox->currentIndex();
    const energy::MeterPanelRead read = energy::readMeterPanel(p);
    // A new meter's number is checked against the register right after it is found
    // not empty, before the other boxes.
    if (m_commands->adding() && read.box != energy::MeterBox::Number) {
        bool taken = false;
        if (!runGuarded([&] { taken = energy::meterNumberTaken(Db::shared(), read.row.number); }, energy::reportFailure)) return;
        if (taken) {
            Messages::tell(energy::takenNumberMessage(read.row.number));
            return;
        }
    }
    if (!read.ok()) {
        const bool warn = read.box == energy::MeterBox::Number && m_meterFields[0]->text().trimmed().isEmpty();
        Messages::tell(read.refusal, warn ? MsgIcon::Warning : MsgIcon::Information);
        const int focus = read.box == energy::MeterBox::Number        ? 0
                          : read.box == energy::MeterBox::Installed   ? 4
                          : read.box == energy::MeterBox::Multiplier ? 12
                                                                      : -1;
        if (focus >= 0) m_meterFields[focus]->setFocus();
        return;
    }
    const bool adding = m_commands->adding();
    const bool moving = m_commands->moving();
    const energy::MeterSaveMode mode = adding ? energy::MeterSaveMode::Add : moving ? energy::MeterSaveMode::Move : energy::MeterSaveMode::Edit;
    if (!runGuarded([&] { energy::saveMeter(Db::shared(), mode, m_scope->officeCode(), m_scope->kindName(), read.row); },
                    [&](const DbError& e) {
                        energy::reportFailure(e);
                        if (!e.isRefusal()) setMessage(S("存在错误！"));
                    }))
        return;
    officeChosen();
    m_commands->setMoving(false);
    if (QTreeWidgetItem* node = m_tree->nodeOf(read.row.number)) {
        m_tree->bringUp(node);
        meterNodeClicked(node);
    }
    m_commands->setAdding(false);
}

void frm表具设置::deleteClicked()
{
    const QString number = m_meterFields[0]->text().trimmed();
    if (number.isEmpty()) return;
    if (!Messages::ask(S("是否删除编号为【 ") + number + S("】的计量器具?"), MsgIcon::Information)) return;
    if (!runGuarded([&] { energy::deleteMeter(Db::shared(), number); },
                    [&](const DbError& e) {
                        if (e.isRefusal()) {
                            energy::reportFailure(e);
                            return;
                        }
                        Messages::tell(energy::errorNumberText(e));
                        setMessage(S("存在错误！"));
                    }))
        return;
    m_tree->removeMeter(number);
    clearPanel();
    m_commands->m_saveButton->setEnabled(false);
    m_commands->m_deleteButton->setEnabled(false);
}

void frm表具设置::stopClicked()
{
    dateBox[10]->button()->show();
    dateBox[10]->button()->raise();
}

void frm表具设置::restartClicked()
{
    dateBox[8]->button()->show();
    dateBox[8]->button()->raise();
    dateBox[8]->setPickOnly(false);
}

void frm表具设置::moveClicked()
{
    if (!m_commands->moving()) {
        m_commands->setMoving(true);
        m_masterPick = true;
        setMessage(S("请在表具列表中单击其调整的上级表具"));
        return;
    }
    // Cancelled: the stored master and level come back.
    m_commands->setMoving(false);
    m_masterPick = false;
    setMessage(QString());
    if (!m_meterFields[0]->text().trimmed().isEmpty()) {
        std::optional<energy::StoredMeter> m;
        if (runGuarded([&] { m = energy::readMeter(Db::shared(), m_meterFields[0]->text().trimmed()); }, energy::reportFailure) && m) {
            m_masterBox->setText(m->row.master);
            m_masterLevel = m->row.level;
        }
    }
}

void frm表具设置::calendarPick(int box, const QDate& date)
{
    m_filling = true;
    dateBox[box]->setDate(date);
    m_filling = false;
    if (!m_commands->adding()) {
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
            if (m_meterFields[11]->text().trimmed().isEmpty()) Messages::info(S("请输入停用原因"), QString(), MsgIcon::None);
            dateBox[8]->button()->hide();
        }
    }
    if (dateBox[box]->calendar()) dateBox[box]->calendar()->hide();
}

void frm表具设置::attributePicked(int row)
{
    if (QListWidgetItem* item = m_attributeList->item(row)) m_meterFields[3]->setText(item->text());
    m_attributeList->hide();
}

void frm表具设置::subsidyByUseClicked()
{
    if (m_subsidyByUse->isChecked()) m_meterFields[6]->setText(S("0"));
}

void frm表具设置::editAttributesClicked()
{
    frm表具属性设置 dialog(this);
    dialog.exec();
    加载表具属性列表();
}
