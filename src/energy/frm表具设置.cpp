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
#include "energy/frm表具类型设置.h"
#include "energy/meterkeys.h"
#include "energy/meterregister.h"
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
    top->addWidget(new QLabel(S("管理处(项目)"), this));
    Combo1 = new CodedCombo(this, S("Combo1"));
    Combo1->setMinimumWidth(180);
    top->addWidget(Combo1);
    top->addSpacing(12);
    top->addWidget(new QLabel(S("表具类型"), this));
    Combo4 = namedComboBox(this, S("Combo4"));
    Combo4->setMinimumWidth(110);
    top->addWidget(Combo4);
    Label4 = namedButton(this, S("编 辑"), S("Label4"));
    Label4->setFlat(true);
    Label4->setStyleSheet(S("color: #0000c0; text-decoration: underline;"));
    top->addWidget(Label4);
    top->addStretch(1);
    Image1 = new QLabel(this);
    Image1->setObjectName(S("Image1"));
    Image1->setFixedSize(56, 56);
    Image1->setAlignment(Qt::AlignCenter);
    top->addWidget(Image1);
    outer->addLayout(top);

    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(S("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setMinimumWidth(240);
    TreeView1->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    TreeView1->header()->setStretchLastSection(false);
    left->addWidget(TreeView1, 1);
    auto* search = new QGridLayout;
    Combo2 = namedComboBox(this, S("Combo2"));
    Combo2->addItems({S("表具编号"), S("表具名称"), S("表具属性")});
    Combo2->setCurrentIndex(-1);
    search->addWidget(Combo2, 0, 0);
    search->addWidget(new QLabel(S("查找值"), this), 0, 1);
    Text3 = namedLineEdit(this, S("Text3"));
    search->addWidget(Text3, 0, 2);
    Command11 = namedButton(this, S("查找"), S("Command11"));
    search->addWidget(Command11, 0, 3);
    left->addLayout(search);
    body->addLayout(left, 2);

    Frame1 = new QGroupBox(S("表具信息"), this);
    Frame1->setObjectName(S("Frame1"));
    auto* form = new QGridLayout(Frame1);
    for (int i = 0; i < 13; ++i) {
        if (i == 4 || i == 8 || i == 10) {
            const QString button = i == 4 ? S("Command9") : i == 8 ? S("Command6") : S("Command12");
            dateBox[i] = new DateBox(Frame1, S("Text1_%1").arg(i), button);
            Text1[i] = dateBox[i]->edit();
        } else {
            Text1[i] = namedLineEdit(Frame1, S("Text1_%1").arg(i));
        }
    }
    // Two columns of boxes: identity and readings left, dates and state right.
    const int leftBoxes[] = {0, 1, 2, 3, 5, 7, 6, 12};
    const int rightBoxes[] = {4, 8, 9, 10, 11};
    int row = 0;
    for (int i : leftBoxes) {
        form->addWidget(new QLabel(S(kRegisterLabels[i]), Frame1), row, 0);
        if (i == 3) {
            auto* attr = new QHBoxLayout;
            attr->addWidget(Text1[3], 1);
            Command3 = namedButton(Frame1, S("▼"), S("Command3"));
            Command3->setFixedWidth(28);
            attr->addWidget(Command3);
            Label5 = namedButton(Frame1, S("编 辑"), S("Label5"));
            Label5->setFlat(true);
            Label5->setStyleSheet(S("color: #0000c0; text-decoration: underline;"));
            attr->addWidget(Label5);
            form->addLayout(attr, row, 1);
            ++row;
            List1 = new QListWidget(Frame1);
            List1->setObjectName(S("List1"));
            List1->setMaximumHeight(110);
            List1->hide();
            form->addWidget(List1, row, 1);
        } else {
            form->addWidget(Text1[i], row, 1);
        }
        ++row;
    }
    row = 0;
    for (int i : rightBoxes) {
        form->addWidget(new QLabel(S(kRegisterLabels[i]), Frame1), row, 2);
        form->addWidget(i == 4 || i == 8 || i == 10 ? static_cast<QWidget*>(dateBox[i]) : Text1[i], row, 3);
        ++row;
    }
    form->addWidget(new QLabel(S("上级表具号"), Frame1), row, 2);
    Text2 = namedLineEdit(Frame1, S("Text2"));
    Text2->setReadOnly(true);
    form->addWidget(Text2, row++, 3);
    form->addWidget(new QLabel(S("计量方式"), Frame1), row, 2);
    auto* options = new QHBoxLayout;
    Option1[0] = new QRadioButton(S("普通计量"), Frame1);
    Option1[1] = new QRadioButton(S("分时计量"), Frame1);
    Option1[0]->setObjectName(S("Option1_0"));
    Option1[1]->setObjectName(S("Option1_1"));
    options->addWidget(Option1[0]);
    options->addWidget(Option1[1]);
    form->addLayout(options, row++, 3);
    form->addWidget(new QLabel(S("每月单价测算方式"), Frame1), row, 2);
    Combo5 = namedComboBox(Frame1, S("Combo5"));
    Combo5->addItems({S("不需要进行测算"), S("不计契约电费测算"), S("计契约电费测算")});
    Combo5->setCurrentIndex(-1);
    form->addWidget(Combo5, row++, 3);
    Check1 = new QCheckBox(S("按耗量分摊补贴"), Frame1);
    Check1->setObjectName(S("Check1"));
    form->addWidget(Check1, row++, 3);
    Text1[11]->setMinimumWidth(150);
    Text1[3]->setMinimumWidth(150);
    Text1[9]->setReadOnly(true);
    Text1[3]->setReadOnly(true);
    // The start and stop dates take no typing; their calendar buttons fill them.
    dateBox[8]->setPickOnly(true);
    dateBox[10]->setPickOnly(true);
    dateBox[8]->button()->hide();
    dateBox[10]->button()->hide();
    body->addWidget(Frame1, 3);
    outer->addLayout(body, 1);

    auto* buttons = new QHBoxLayout;
    Command1 = namedButton(this, S("添加"), S("Command1"));
    Command2 = namedButton(this, S("保存"), S("Command2"));
    Command4 = namedButton(this, S("删除"), S("Command4"));
    Command10 = namedButton(this, S("调整上级表具"), S("Command10"));
    Command7 = namedButton(this, S("停用处理"), S("Command7"));
    Command8 = namedButton(this, S("重新启用"), S("Command8"));
    Command5 = namedButton(this, S("退出"), S("Command5"));
    buttons->addStretch(1);
    for (QPushButton* b : {Command1, Command2, Command4, Command10, Command7, Command8, Command5}) buttons->addWidget(b);
    outer->addLayout(buttons);
    StatusBar1 = newStatusBar(this);
    const QList<QLabel*> panels = addStatusPanels(StatusBar1, {S("就绪"), operatorPanelTexts(Session::current()).join(QLatin1Char(' '))}, 0);
    m_message = panels.value(0);
    outer->addWidget(StatusBar1);
    resize(940, 600);

    for (QPushButton* b : {Command2, Command4, Command10, Command7, Command8}) b->setEnabled(false);
    enterMovesFocus({Text1[0], Text1[1], Text1[2], Text1[5], Text1[6], Text1[7], Text1[11], Text1[12]});
    // The initial readings and the fixed subsidy take digits and one point, silently.
    for (int i : {5, 6, 7}) Text1[i]->setValidator(new QRegularExpressionValidator(QRegularExpression(S("[0-9]*\\.?[0-9]*")), Text1[i]));

    connect(Combo1, &QComboBox::activated, this, [this](int) { Combo1_Click(); });
    connect(Combo4, &QComboBox::activated, this, [this](int) { Combo4_Click(); });
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* it, int) { TreeView1_NodeClick(it); });
    connect(Command1, &QPushButton::clicked, this, &frm表具设置::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frm表具设置::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, [this] { List1->setVisible(!List1->isVisible()); });
    connect(Command4, &QPushButton::clicked, this, &frm表具设置::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, [this] { closeScreen(this); });
    connect(Command7, &QPushButton::clicked, this, &frm表具设置::Command7_Click);
    connect(Command8, &QPushButton::clicked, this, &frm表具设置::Command8_Click);
    connect(Command10, &QPushButton::clicked, this, &frm表具设置::Command10_Click);
    connect(Command11, &QPushButton::clicked, this, &frm表具设置::Command11_Click);
    connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { List1_Click(List1->row(it)); });
    connect(Check1, &QCheckBox::clicked, this, &frm表具设置::Check1_Click);
    connect(Label4, &QPushButton::clicked, this, &frm表具设置::Label4_Click);
    connect(Label5, &QPushButton::clicked, this, &frm表具设置::Label5_Click);
    connect(dateBox[10]->button(), &QToolButton::clicked, this, [this] { setMessage(S("请输入停用日期")); });
    connect(dateBox[8]->button(), &QToolButton::clicked, this, [this] { setMessage(S("请输入启用日期")); });
    for (int i : {4, 8, 10})
        connect(dateBox[i], &DateBox::dateChanged, this, [this, i](const QDate& d) {
            if (!m_filling && dateBox[i]->calendar() && dateBox[i]->calendar()->isVisible()) calendarPick(i, d);
        });

    runGuarded(
        [&] {
            // By the length of the code, then the code.
            QList<reference::OfficeChoice> offices =
                reference::departmentOffices(Db::shared(), Session::current(), AppContext::current().HasSpecialReview);
            std::stable_sort(offices.begin(), offices.end(), [](const reference::OfficeChoice& a, const reference::OfficeChoice& b) {
                return a.code.size() != b.code.size() ? a.code.size() < b.code.size() : a.code < b.code;
            });
            for (const reference::OfficeChoice& o : offices) Combo1->addCoded(o.code, o.name);
        },
        energy::reportFailure);
    Combo1->setCurrentIndex(-1);
    加载计量器具类型();
}

QString frm表具设置::officeCode() const
{
    return Combo1->code();
}

QString frm表具设置::kindName() const
{
    return Combo4->currentIndex() < 0 ? QString() : Combo4->currentText();
}

QString frm表具设置::message() const
{
    return m_message ? m_message->text() : QString();
}

void frm表具设置::setMessage(const QString& text)
{
    if (m_message) m_message->setText(text);
}

void frm表具设置::加载计量器具类型()
{
    Combo4->clear();
    runGuarded(
        [&] {
            for (const energy::MeterKind& k : energy::meterKindList(Db::shared())) Combo4->addItem(k.name, k.id);
        },
        energy::reportFailure);
    if (Combo4->count() > 0) {
        Combo4->setCurrentIndex(0);
        Combo4_Click();
    } else {
        Combo1_Click();
    }
}

void frm表具设置::加载表具属性列表()
{
    energy::fillAttributeList(List1, kindName());
}

void frm表具设置::Combo4_Click()
{
    dateBox[8]->button()->hide();
    dateBox[10]->button()->hide();
    setSearchNext(false);
    // A failure of the picture or of the attribute list is told with its number and
    // description, and the steps after it are not done.
    QByteArray picture;
    if (!runGuarded([&] { picture = energy::kindPicture(Db::shared(), Combo4->currentData().toLongLong()); },
                    [](const DbError& e) { Messages::tell(energy::errorNumberText(e)); }))
        return;
    if (!energy::showPicture(Image1, picture) && !picture.isEmpty()) {
        Messages::tell(S("错误编号: 481 错误描述: 图片无效"));
        return;
    }
    if (!energy::fillAttributeList(List1, kindName(), [](const DbError& e) { Messages::tell(energy::errorNumberText(e)); })) return;
    Combo1_Click();
}

void frm表具设置::Combo1_Click()
{
    dateBox[8]->button()->hide();
    dateBox[10]->button()->hide();
    setSearchNext(false);
    m_searchFrom = 1;
    m_filling = true;
    for (int i : {4, 8, 10}) dateBox[i]->setDate(QDate());
    m_filling = false;
    m_attributeLines.clear();
    m_nodes.clear();
    TreeView1->clear();
    auto* root = new QTreeWidgetItem(TreeView1, {kindName()});
    root->setData(0, Qt::UserRole, energy::rootKey());
    root->setIcon(0, energy::nodeIcon(4, true));
    m_nodes << root;
    if (!officeCode().isEmpty() && !kindName().isEmpty()) {
        QList<energy::TreeMeter> meters;
        // A failing read shows no message: the tree keeps its root alone.
        runGuarded([&] { meters = energy::registerTreeMeters(Db::shared(), officeCode(), kindName()); }, [](const DbError&) {});
        QHash<QString, QTreeWidgetItem*> byKey;
        byKey.insert(energy::rootKey(), root);
        for (const energy::TreeNode& n : energy::buildRegisterTree(meters)) {
            QTreeWidgetItem* parentItem = byKey.value(n.parentKey);
            if (!parentItem) continue;
            auto* item = new QTreeWidgetItem(parentItem, {n.text});
            item->setData(0, Qt::UserRole, n.key);
            item->setData(0, Qt::UserRole + 1, n.level);
            item->setIcon(0, energy::nodeIcon(n.picture, false));
            byKey.insert(n.key, item);
            m_nodes << item;
        }
        // The attribute line of each node, for the search by attribute.
        QHash<QString, QString> codes;
        for (const energy::TreeMeter& m : std::as_const(meters)) codes.insert(m.number, m.attribute);
        for (QTreeWidgetItem* item : std::as_const(m_nodes))
            if (item != root)
                m_attributeLines.insert(item, energy::attributeLineOf(List1, codes.value(energy::meterOfRegisterKey(item->data(0, Qt::UserRole).toString()))));
        TreeView1->expandAll();
    }
    root->setExpanded(true);
    Command1->setEnabled(true);
    setAdding(false);
    // The panel's meter is not one of the rebuilt tree until a node is shown again: it
    // is emptied, and the commands on a shown meter wait for that.
    clearPanel();
    m_masterLevel = 1;
    setShownButtons(false);
    if (m_moving) setMoving(false);
    m_masterPick = false;
}

QTreeWidgetItem* frm表具设置::nodeOf(const QString& number) const
{
    for (int i = 1; i < m_nodes.size(); ++i)
        if (energy::meterOfRegisterKey(m_nodes.at(i)->data(0, Qt::UserRole).toString()) == number) return m_nodes.at(i);
    return nullptr;
}

void frm表具设置::clearPanel()
{
    m_filling = true;
    for (QLineEdit* e : Text1) e->clear();
    for (int i : {4, 8, 10}) dateBox[i]->setDate(QDate());
    Text2->clear();
    m_filling = false;
}

void frm表具设置::setShownButtons(bool on)
{
    for (QPushButton* b : {Command2, Command4, Command7, Command8, Command10}) b->setEnabled(on);
}

void frm表具设置::showMeter(const QString& number)
{
    std::optional<energy::StoredMeter> m;
    if (!runGuarded([&] { m = energy::readMeter(Db::shared(), number); }, energy::reportFailure)) return;
    clearPanel();
    if (!m) return;
    const energy::MeterRow& r = m->row;
    m_filling = true;
    Text1[0]->setText(r.number);
    Text1[1]->setText(r.name);
    Text1[2]->setText(r.model);
    Text1[3]->setText(energy::attributeLineOf(List1, r.attribute));
    dateBox[4]->setDate(r.installed);
    Text1[5]->setText(r.initial.toPlainString());
    Text1[6]->setText(r.subsidy ? r.subsidy->toString(2) : QString());
    Text1[7]->setText(r.valleyInitial.toPlainString());
    dateBox[8]->setDate(r.started);
    Text1[9]->setText(r.inUse ? S("正在使用") : S("停止使用"));
    dateBox[10]->setDate(r.stopped);
    Text1[11]->setText(r.stopReason);
    Text1[12]->setText(r.multiplier.toPlainString());
    m_filling = false;
    Check1->setChecked(r.byConsumption);
    Text2->setText(r.master);
    m_masterLevel = r.level;
    Option1[0]->setEnabled(r.master.isEmpty());
    Option1[1]->setEnabled(r.master.isEmpty());
    Combo5->setCurrentIndex(m->estimationNull || r.estimation < 0 || r.estimation > 2 ? -1 : r.estimation);
    (r.timeOfUse == 1 ? Option1[1] : Option1[0])->setChecked(true);
    setShownButtons(true);
    setAdding(false);
    // Typing is locked in the number and the two dates; the calendar buttons still work.
    Text1[0]->setReadOnly(true);
    dateBox[10]->setPickOnly(true);
    dateBox[8]->setPickOnly(true);
}

void frm表具设置::TreeView1_NodeClick(QTreeWidgetItem* node)
{
    if (!node || officeCode().isEmpty()) return;
    dateBox[8]->button()->hide();
    dateBox[10]->button()->hide();
    const QString key = node->data(0, Qt::UserRole).toString();
    const bool root = key == energy::rootKey();
    if (!m_masterPick) {
        setMessage(S("就绪"));
        if (root) {
            clearPanel();
            m_masterLevel = 1;
            setShownButtons(false);
            return;
        }
        showMeter(energy::meterOfRegisterKey(key));
        return;
    }
    if (root) {
        Text2->clear();
        m_masterLevel = 1;
        setMessage(S("无上级表"));
        return;
    }
    const QString number = energy::meterOfRegisterKey(key);
    if (number == Text1[0]->text().trimmed()) {
        Messages::tell(S("上级表具号非法,请重新选择表具!"));
        Text2->clear();
        return;
    }
    Text2->setText(number);
    m_masterLevel = node->data(0, Qt::UserRole + 1).toInt() + 1;
    setMessage(S("上级表：") + node->text(0));
}

void frm表具设置::setAdding(bool on)
{
    m_adding = on;
    Command1->setText(on ? S("取消添加") : S("添加"));
}

void frm表具设置::setMoving(bool on)
{
    m_moving = on;
    Command10->setText(on ? S("取消调整") : S("调整上级表具"));
}

void frm表具设置::setSearchNext(bool on)
{
    m_searchNext = on;
    Command11->setText(on ? S("下一个") : S("查找"));
}

void frm表具设置::Command1_Click()
{
    dateBox[8]->button()->show();
    dateBox[10]->button()->show();
    if (m_adding) {
        setAdding(false);
        m_masterPick = false;
        dateBox[8]->button()->hide();
        dateBox[10]->button()->hide();
        QTreeWidgetItem* node = TreeView1->currentItem() ? TreeView1->currentItem() : m_nodes.value(0);
        if (node) {
            TreeView1->setCurrentItem(node);
            TreeView1->scrollToItem(node);
            TreeView1_NodeClick(node);
        }
        return;
    }
    setAdding(true);
    if (m_moving) setMoving(false);
    setMessage(S("默认添加同级表具，如要修改上级表，请在表具列表中点击对应表具"));
    if (!TreeView1->currentItem() && !m_nodes.isEmpty()) TreeView1->setCurrentItem(m_nodes.first());
    QTreeWidgetItem* selected = TreeView1->currentItem();
    QTreeWidgetItem* parentNode = selected ? selected->parent() : nullptr;
    clearPanel();
    if (parentNode && parentNode != m_nodes.value(0)) {
        Text2->setText(energy::meterOfRegisterKey(parentNode->data(0, Qt::UserRole).toString()));
        m_masterLevel = parentNode->data(0, Qt::UserRole + 1).toInt() + 1;
    } else {
        m_masterLevel = 1;
    }
    m_filling = true;
    Text1[12]->setText(S("1"));
    dateBox[4]->setDate(QDate::currentDate());
    dateBox[8]->setDate(QDate::currentDate());
    m_filling = false;
    Text1[9]->setText(S("正在使用"));
    Text1[0]->setReadOnly(false);
    Text1[0]->setFocus();
    Command2->setEnabled(true);
    Command4->setEnabled(false);
    m_masterPick = true;
}

void frm表具设置::Command2_Click()
{
    energy::MeterPanel p;
    p.number = Text1[0]->text();
    p.name = Text1[1]->text();
    p.model = Text1[2]->text();
    p.attribute = Text1[3]->text();
    p.installed = Text1[4]->text();
    p.initial = Text1[5]->text();
    p.subsidy = Text1[6]->text();
    p.valleyInitial = Text1[7]->text();
    p.started = Text1[8]->text();
    p.inUse = Text1[9]->text() == S("正在使用");
    p.stopped = Text1[10]->text();
    p.stopReason = Text1[11]->text();
    p.multiplier = Text1[12]->text();
    p.byConsumption = Check1->isChecked();
    p.master = Text2->text();
    p.level = m_masterLevel;
    p.timeOfUse = Option1[1]->isChecked();
    p.estimation = Combo5->currentIndex();
    const energy::MeterPanelRead read = energy::readMeterPanel(p);
    // A new meter's number is checked against the register right after it is found
    // not empty, before the other boxes.
    if (m_adding && read.box != energy::MeterBox::Number) {
        bool taken = false;
        if (!runGuarded([&] { taken = energy::meterNumberTaken(Db::shared(), read.row.number); }, energy::reportFailure)) return;
        if (taken) {
            Messages::tell(energy::takenNumberMessage(read.row.number));
            return;
        }
    }
    if (!read.ok()) {
        const bool warn = read.box == energy::MeterBox::Number && Text1[0]->text().trimmed().isEmpty();
        Messages::tell(read.refusal, warn ? MsgIcon::Warning : MsgIcon::Information);
        const int focus = read.box == energy::MeterBox::Number        ? 0
                          : read.box == energy::MeterBox::Installed   ? 4
                          : read.box == energy::MeterBox::Multiplier ? 12
                                                                      : -1;
        if (focus >= 0) Text1[focus]->setFocus();
        return;
    }
    const bool adding = m_adding;
    const bool moving = m_moving;
    const energy::MeterSaveMode mode = adding ? energy::MeterSaveMode::Add : moving ? energy::MeterSaveMode::Move : energy::MeterSaveMode::Edit;
    if (!runGuarded([&] { energy::saveMeter(Db::shared(), mode, officeCode(), kindName(), read.row); },
                    [&](const DbError& e) {
                        energy::reportFailure(e);
                        if (!e.isRefusal()) setMessage(S("存在错误！"));
                    }))
        return;
    Combo1_Click();
    setMoving(false);
    if (QTreeWidgetItem* node = nodeOf(read.row.number)) {
        TreeView1->setCurrentItem(node);
        TreeView1->scrollToItem(node);
        TreeView1_NodeClick(node);
    }
    setAdding(false);
}

void frm表具设置::Command4_Click()
{
    const QString number = Text1[0]->text().trimmed();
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
    if (QTreeWidgetItem* node = nodeOf(number)) {
        m_nodes.removeAll(node);
        m_attributeLines.remove(node);
        delete node;
    }
    clearPanel();
    Command2->setEnabled(false);
    Command4->setEnabled(false);
}

void frm表具设置::Command7_Click()
{
    dateBox[10]->button()->show();
    dateBox[10]->button()->raise();
}

void frm表具设置::Command8_Click()
{
    dateBox[8]->button()->show();
    dateBox[8]->button()->raise();
    dateBox[8]->setPickOnly(false);
}

void frm表具设置::Command10_Click()
{
    if (!m_moving) {
        setMoving(true);
        m_masterPick = true;
        setMessage(S("请在表具列表中单击其调整的上级表具"));
        return;
    }
    // Cancelled: the stored master and level come back.
    setMoving(false);
    m_masterPick = false;
    setMessage(QString());
    if (!Text1[0]->text().trimmed().isEmpty()) {
        std::optional<energy::StoredMeter> m;
        if (runGuarded([&] { m = energy::readMeter(Db::shared(), Text1[0]->text().trimmed()); }, energy::reportFailure) && m) {
            Text2->setText(m->row.master);
            m_masterLevel = m->row.level;
        }
    }
}

void frm表具设置::calendarPick(int box, const QDate& date)
{
    m_filling = true;
    dateBox[box]->setDate(date);
    m_filling = false;
    if (!m_adding) {
        if (box == 8) {
            m_filling = true;
            dateBox[10]->setDate(QDate());
            m_filling = false;
            Text1[11]->clear();
            Text1[9]->setText(S("正在使用"));
            dateBox[10]->button()->hide();
        } else if (box == 10) {
            m_filling = true;
            dateBox[8]->setDate(QDate());
            m_filling = false;
            Text1[9]->setText(S("停止使用"));
            if (Text1[11]->text().trimmed().isEmpty()) Messages::info(S("请输入停用原因"), QString(), MsgIcon::None);
            dateBox[8]->button()->hide();
        }
    }
    if (dateBox[box]->calendar()) dateBox[box]->calendar()->hide();
}

void frm表具设置::List1_Click(int row)
{
    if (QListWidgetItem* item = List1->item(row)) Text1[3]->setText(item->text());
    List1->hide();
}

void frm表具设置::Check1_Click()
{
    if (Check1->isChecked()) Text1[6]->setText(S("0"));
}

void frm表具设置::Label4_Click()
{
    const QString remembered = kindName();
    frm表具类型设置 dialog(this);
    dialog.exec();
    加载计量器具类型();
    if (!remembered.isEmpty()) {
        const int at = Combo4->findText(remembered);
        if (at > 0) {
            Combo4->setCurrentIndex(at);
            Combo4_Click();
        }
    }
}

void frm表具设置::Label5_Click()
{
    frm表具属性设置 dialog(this);
    dialog.exec();
    加载表具属性列表();
}

void frm表具设置::Command11_Click()
{
    const QString value = Text3->text();
    const int from = !m_searchNext ? 1 : m_searchFrom;
    const int field = Combo2->currentIndex();
    for (int i = from; i < m_nodes.size(); ++i) {
        QTreeWidgetItem* node = m_nodes.at(i);
        QString part;
        if (field == 2) {
            part = m_attributeLines.value(node);
        } else if (field == 0) {
            part = node->text(0).section(QLatin1Char(' '), 0, 0);
        } else {
            const QStringList words = node->text(0).split(QLatin1Char(' '));
            if (words.size() < 2) continue;
            part = words.at(1);
        }
        if (!part.contains(value, Qt::CaseInsensitive)) continue;
        if (field == 2 && part.isEmpty()) continue;
        TreeView1->setCurrentItem(node);
        TreeView1->scrollToItem(node);
        TreeView1_NodeClick(node);
        m_searchFrom = i + 1;
        setSearchNext(true);
        return;
    }
    setSearchNext(false);
    m_searchFrom = 1;
    Messages::info(S("未找到符合条件的表具"), QString(), MsgIcon::None);
}
