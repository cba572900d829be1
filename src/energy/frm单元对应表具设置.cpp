#include "energy/frm单元对应表具设置.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/overlaypanel.h"
#include "common/session.h"
#include "common/statusbar.h"
#include "common/text.h"
#include "common/windowhost.h"
#include "energy/frm表具属性设置.h"
#include "energy/meterkeys.h"
#include "energy/meterkinds.h"
#include "energy/meterlinks.h"
#include "energy/screenkit.h"
#include "property/buildingrange.h"
#include "reference/reference_data.h"

namespace {

// Node data: the key, and the tag (a meter node's "in use" flag, a unit node's meter).
constexpr int kLinkKeyRole = Qt::UserRole;
constexpr int kLinkTagRole = Qt::UserRole + 1;

const char* const kLinkMethods[] = {"实耗数*固定单价", "实耗数*每月测算单价+契约电费分摊数", "实耗数*每月测算单价"};

} // namespace

frm单元对应表具设置::frm单元对应表具设置(QWidget* parent) : QWidget(parent)
{
    setObjectName(S("frm单元对应表具设置"));
    setWindowTitle(S("对应表具设置"));
    centreWhenFirstShown(this);
    auto* outer = new QVBoxLayout(this);
    buildFilterStrip(outer);

    auto* body = new QHBoxLayout;
    buildMeterTreeColumn(body);
    buildLinkColumn(body);
    outer->addLayout(body, 1);
    StatusBar1 = makeOperatorStatusBar(this);
    outer->addWidget(StatusBar1);
    resize(960, 600);

    buildUnitPicker();
    buildEndPanel();
    connectSignals();

    Db& db = Db::shared();
    // Each list is read by itself: a failed one leaves the others filled.
    const auto reportWithNumber = [](const DbError& e) { Messages::tell(energy::errorNumberText(e)); };
    runGuarded([&] { energy::addMeterKinds(Combo1, db); }, reportWithNumber);
    runGuarded(
        [&] {
            energy::addUserOffices(Combo2, db);
            m_buildingRange = buildingrange::operatorBuildingList(db);
        },
        energy::reportFailure);
    runGuarded(
        [&] {
            // The fee items by code.
            QList<reference::FeeItemChoice> items = reference::currentFeeItems(db);
            std::stable_sort(items.begin(), items.end(),
                             [](const reference::FeeItemChoice& a, const reference::FeeItemChoice& b) { return a.code < b.code; });
            for (const reference::FeeItemChoice& f : std::as_const(items)) {
                if (f.category != S("日常收费") && f.category != S("代收费")) continue;
                Combo3->addCoded(f.code, f.name);
                Combo5->addCoded(f.code, f.name);
            }
        },
        reportWithNumber);
    for (const char* m : kLinkMethods) Combo4->addItem(S(m));
    Combo2->setCurrentIndex(-1);
    if (Combo1->count() > 0) {
        Combo1->setCurrentIndex(0);
        Combo1_Click();
    }
    清空关联输入();
    officeChoice();
}

void frm单元对应表具设置::setSearchNext(bool on)
{
    m_searchNext = on;
    Command7->setText(on ? S("下一个") : S("查找"));
}

void frm单元对应表具设置::buildFilterStrip(QVBoxLayout* outer)
{
    auto* top = new QHBoxLayout;
    Combo1 = energy::addNamedChoice(this, top, S("表具类别"), S("Combo1"), 110);
    top->addSpacing(12);
    Combo2 = energy::addOfficeChoice(this, top, S("管理处(项目)"), S("Combo2"), 180);
    top->addStretch(1);
    Image1 = new QLabel(this);
    Image1->setObjectName(S("Image1"));
    Image1->setFixedSize(56, 56);
    top->addWidget(Image1);
    outer->addLayout(top);
}

void frm单元对应表具设置::buildMeterTreeColumn(QHBoxLayout* body)
{
    auto* left = new QVBoxLayout;
    auto* views = new QHBoxLayout;
    Option1[0] = new QRadioButton(S("显示已关联及未关联表具"), this);
    Option1[1] = new QRadioButton(S("显示已终止关联表具"), this);
    Option1[0]->setObjectName(S("Option1_0"));
    Option1[1]->setObjectName(S("Option1_1"));
    Option1[0]->setChecked(true);
    views->addWidget(Option1[0]);
    views->addWidget(Option1[1]);
    left->addLayout(views);
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(S("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setMinimumWidth(260);
    TreeView1->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    TreeView1->header()->setStretchLastSection(false);
    left->addWidget(TreeView1, 1);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(S("查找关键字"), this));
    Text5 = namedLineEdit(this, S("Text5"));
    search->addWidget(Text5, 1);
    Command7 = namedButton(this, S("查找"), S("Command7"));
    search->addWidget(Command7);
    Picture3 = new QLabel(S("正在收集表具，请稍等..."), this);
    Picture3->setObjectName(S("Picture3"));
    Picture3->setAlignment(Qt::AlignCenter);
    Picture3->setFrameShape(QFrame::Box);
    Picture3->setAutoFillBackground(true);
    Picture3->setMargin(12);
    Picture3->hide();
    left->addLayout(search);
    body->addLayout(left, 2);
}

void frm单元对应表具设置::buildLinkColumn(QHBoxLayout* body)
{
    auto* right = new QVBoxLayout;
    Frame1 = new QGroupBox(S("表具初始数据设置"), this);
    Frame1->setObjectName(S("Frame1"));
    auto* form = new QGridLayout(Frame1);
    for (int i = 0; i < 9; ++i) {
        if (i == 6) {
            endDateBox = new DateBox(Frame1, S("Text1_6"), S("Command6"));
            endDateBox->setPickOnly(true);
            Text1[6] = endDateBox->edit();
        } else {
            Text1[i] = namedLineEdit(Frame1, i == 7 ? S("Text1_7_line") : S("Text1_%1").arg(i));
        }
    }
    remarkBox = new QPlainTextEdit(Frame1);
    remarkBox->setObjectName(S("Text1_7"));
    remarkBox->setFixedHeight(48);
    Text1[7]->hide();
    Text4 = namedLineEdit(Frame1, S("Text4"));
    Text4->setReadOnly(true);
    Text3 = namedLineEdit(Frame1, S("Text3"));
    Text3->setReadOnly(true);
    Command12 = namedButton(Frame1, S("▼"), S("Command12"));
    Command12->setFixedWidth(28);
    Command13 = namedButton(Frame1, S("编辑属性"), S("Command13"));
    List1 = new QListWidget(Frame1);
    List1->setObjectName(S("List1"));
    List1->setMaximumHeight(100);
    List1->hide();
    Combo3 = new CodedCombo(Frame1, S("Combo3"));
    Combo4 = namedComboBox(Frame1, S("Combo4"));
    Combo5 = new CodedCombo(Frame1, S("Combo5"));
    for (QComboBox* c : QList<QComboBox*>{Combo3, Combo4, Combo5}) c->setMinimumWidth(150);
    Check1 = new QCheckBox(S("固定补贴"), Frame1);
    Check2 = new QCheckBox(S("收取附加费"), Frame1);
    Check3 = new QCheckBox(S("分摊"), Frame1);
    Check1->setObjectName(S("Check1"));
    Check2->setObjectName(S("Check2"));
    Check3->setObjectName(S("Check3"));
    int row = 0;
    auto addRow = [&](const QString& label, QWidget* w, int col = 0) {
        form->addWidget(new QLabel(label, Frame1), row, col);
        form->addWidget(w, row, col + 1);
    };
    addRow(S("表具编号"), Text4);
    auto* attr = new QWidget(Frame1);
    auto* attrRow = new QHBoxLayout(attr);
    attrRow->setContentsMargins(0, 0, 0, 0);
    attrRow->addWidget(Text3, 1);
    attrRow->addWidget(Command12);
    attrRow->addWidget(Command13);
    form->addWidget(new QLabel(S("表具属性"), Frame1), row, 2);
    form->addWidget(attr, row, 3, 1, 2);
    Text3->setMinimumWidth(170);
    ++row;
    form->addWidget(List1, row++, 3, 1, 2);
    addRow(S("初始抄见数  平时"), Text1[0]);
    addRow(S("谷时"), Text1[8], 2);
    ++row;
    addRow(S("起始年月"), Text1[1]);
    Text1[1]->setPlaceholderText(S("格式:YYYYMM"));
    addRow(S("倍率"), Text1[5], 2);
    ++row;
    addRow(S("对应收费项目"), Combo3);
    addRow(S("计费方式"), Combo4, 2);
    ++row;
    addRow(S("固定单价"), Text1[2]);
    addRow(S("固定补贴额"), Text1[3], 2);
    form->addWidget(Check1, row, 4);
    ++row;
    form->addWidget(Check2, row, 0);
    form->addWidget(Check3, row, 1);
    ++row;
    addRow(S("附加费费率"), Text1[4]);
    addRow(S("附加费对应项目"), Combo5, 2);
    ++row;
    addRow(S("终止日期"), endDateBox);
    ++row;
    form->addWidget(new QLabel(S("备注"), Frame1), row, 0);
    form->addWidget(remarkBox, row++, 1, 1, 4);
    right->addWidget(Frame1);
    auto* hint = new QLabel(S("提示：对应收费项目只显示按抄见数收费的项目"), this);
    hint->setStyleSheet(S("color: #800000;"));
    right->addWidget(hint);
    Text6 = new QPlainTextEdit(this);
    Text6->setObjectName(S("Text6"));
    Text6->setReadOnly(true);
    Text6->setFixedHeight(52);
    right->addWidget(Text6);
    auto* commands = new QHBoxLayout;
    Command1 = namedButton(this, S("合同设置"), S("Command1"));
    Command2 = namedButton(this, S("终止关联"), S("Command2"));
    Command8 = namedButton(this, S("保存关联"), S("Command8"));
    Command9 = namedButton(this, S("删除关联"), S("Command9"));
    Command3 = namedButton(this, S("退出"), S("Command3"));
    commands->addStretch(1);
    for (QPushButton* b : {Command1, Command2, Command8, Command9, Command3}) commands->addWidget(b);
    right->addLayout(commands);
    right->addStretch(1);
    body->addLayout(right, 3);
}

void frm单元对应表具设置::buildUnitPicker()
{
    // The contract-unit picker.
    Picture1 = new OverlayPanel(this, S("Picture1"), S("请选择合同对应单元"), S("Image2_0"));
    auto* pickerViews = new QHBoxLayout;
    Option2[0] = new QRadioButton(S("显示履行中"), Picture1->body());
    Option2[1] = new QRadioButton(S("显示已中止合同单元"), Picture1->body());
    Option2[0]->setObjectName(S("Option2_0"));
    Option2[1]->setObjectName(S("Option2_1"));
    Option2[0]->setChecked(true);
    pickerViews->addWidget(Option2[0]);
    pickerViews->addWidget(Option2[1]);
    Picture1->bodyLayout()->addLayout(pickerViews);
    TreeView3 = new QTreeWidget(Picture1->body());
    TreeView3->setObjectName(S("TreeView3"));
    TreeView3->setHeaderHidden(true);
    TreeView3->setMinimumSize(420, 300);
    TreeView3->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    TreeView3->header()->setStretchLastSection(false);
    Picture1->bodyLayout()->addWidget(TreeView3, 1);
    auto* pickerButtons = new QHBoxLayout;
    Command4 = namedButton(Picture1->body(), S("确定"), S("Command4"));
    Command5 = namedButton(Picture1->body(), S("关闭"), S("Command5"));
    pickerButtons->addStretch(1);
    pickerButtons->addWidget(Command4);
    pickerButtons->addWidget(Command5);
    Picture1->bodyLayout()->addLayout(pickerButtons);
    Picture1->setLocked({TreeView1, Combo1, Combo2, Frame1});
    Picture1->hide();
}

void frm单元对应表具设置::buildEndPanel()
{
    // The end panel.
    Picture2 = new OverlayPanel(this, S("Picture2"), S("表具终止合同单元关联操作"), S("Image2_1"));
    Text2 = new QPlainTextEdit(Picture2->body());
    Text2->setObjectName(S("Text2"));
    Text2->setReadOnly(true);
    Text2->setFixedSize(360, 60);
    Picture2->bodyLayout()->addWidget(Text2);
    auto* endRow = new QHBoxLayout;
    endRow->addWidget(new QLabel(S("终止日期"), Picture2->body()));
    DTPicker1 = new DateBox(Picture2->body(), S("DTPicker1"), S("DTPicker1_button"));
    DTPicker1->setAlwaysDated(true);
    DTPicker1->setDate(QDate::currentDate());
    endRow->addWidget(DTPicker1, 1);
    Picture2->bodyLayout()->addLayout(endRow);
    auto* endButtons = new QHBoxLayout;
    Command10 = namedButton(Picture2->body(), S("确定终止"), S("Command10"));
    Command11 = namedButton(Picture2->body(), S("关闭"), S("Command11"));
    endButtons->addStretch(1);
    endButtons->addWidget(Command10);
    endButtons->addWidget(Command11);
    Picture2->bodyLayout()->addLayout(endButtons);
    Picture2->setLocked({TreeView1, Combo1, Combo2, Frame1});
    Picture2->hide();
}

void frm单元对应表具设置::connectSignals()
{
    connect(Combo1, &QComboBox::activated, this, [this](int) { Combo1_Click(); });
    connect(Combo2, &QComboBox::activated, this, [this](int) { officeChoice(); });
    for (QRadioButton* o : Option1)
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (on) officeChoice();
        });
    for (QRadioButton* o : Option2)
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (on) Command1_Click();
        });
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* it, int) { TreeView1_NodeClick(it); });
    connect(Command7, &QPushButton::clicked, this, &frm单元对应表具设置::Command7_Click);
    connect(Command1, &QPushButton::clicked, this, &frm单元对应表具设置::Command1_Click);
    connect(Command4, &QPushButton::clicked, this, &frm单元对应表具设置::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &frm单元对应表具设置::Command5_Click);
    connect(Command8, &QPushButton::clicked, this, &frm单元对应表具设置::Command8_Click);
    connect(Command2, &QPushButton::clicked, this, &frm单元对应表具设置::Command2_Click);
    connect(Command10, &QPushButton::clicked, this, &frm单元对应表具设置::Command10_Click);
    connect(Command11, &QPushButton::clicked, this, [this] { Picture2->close(); });
    connect(Command9, &QPushButton::clicked, this, &frm单元对应表具设置::Command9_Click);
    connect(Command12, &QPushButton::clicked, this, [this] { List1->setVisible(!List1->isVisible()); });
    connect(Command13, &QPushButton::clicked, this, &frm单元对应表具设置::Command13_Click);
    connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { List1_Click(List1->row(it)); });
    connect(Command3, &QPushButton::clicked, this, [this] { closeScreen(this); });
    // Enter moves on by box number: the end date and the valley reading (the last box)
    // keep the focus, the remark moves on to the valley reading.
    QWidget::setTabOrder(remarkBox, Text1[8]);
    enterMovesFocus({Text1[0], Text1[1], Text1[2], Text1[3], Text1[4], Text1[5], remarkBox});
}

QString frm单元对应表具设置::officeCode() const
{
    return Combo2->code();
}

QString frm单元对应表具设置::kindName() const
{
    return Combo1->currentIndex() < 0 ? QString() : Combo1->currentText();
}

bool frm单元对应表具设置::endedView() const
{
    return Option1[1]->isChecked();
}

QString frm单元对应表具设置::remarkText() const
{
    return remarkBox->toPlainText();
}

void frm单元对应表具设置::清空关联输入()
{
    for (QLineEdit* e : Text1) e->clear();
    endDateBox->setDate(QDate());
    remarkBox->clear();
    Text3->clear();
    m_attribute.clear();
    Text4->clear();
    Text1[5]->setText(S("1"));
    for (QCheckBox* c : {Check1, Check2, Check3}) c->setChecked(false);
    for (QComboBox* c : QList<QComboBox*>{Combo3, Combo4, Combo5}) c->setCurrentIndex(-1);
    for (QPushButton* b : {Command1, Command2, Command8, Command9}) b->setEnabled(false);
}

void frm单元对应表具设置::Combo1_Click()
{
    QByteArray picture;
    if (!runGuarded([&] { picture = energy::kindPicture(Db::shared(), Combo1->currentData().toLongLong()); }, energy::reportFailure)) return;
    energy::showPicture(Image1, picture);
    energy::fillAttributeList(List1, kindName());
    // Another kind: what the entry area held belongs to a meter of the former kind.
    m_meter.clear();
    m_contract.clear();
    m_unitId = 0;
    Text6->clear();
    Picture1->close();
    清空关联输入();
    officeChoice();
}

void frm单元对应表具设置::officeChoice()
{
    TreeView1->clear();
    m_unitNodes.clear();
    setSearchNext(false);
    m_searchFrom = 1;
    if (!m_meter.isEmpty() || m_unitId != 0) {
        // Another office or view: the entry area starts afresh.
        m_meter.clear();
        m_contract.clear();
        m_unitId = 0;
        Text6->clear();
        清空关联输入();
    }
    auto* root = new QTreeWidgetItem(TreeView1, {endedView() ? S("已终止关联") + kindName() : kindName()});
    root->setData(0, kLinkKeyRole, energy::rootKey());
    root->setIcon(0, energy::nodeIcon(4, true));
    if (kindName().isEmpty() || officeCode().isEmpty()) return;
    const energy::LinkScope scope{officeCode(), kindName(), Session::current().CurrentUserNo};
    // The wait panel, centred over the window, and the hourglass while the tree fills.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    Picture3->adjustSize();
    Picture3->move((width() - Picture3->width()) / 2, (height() - Picture3->height()) / 2);
    Picture3->show();
    Picture3->raise();
    Picture3->repaint();
    bool waiting = true;
    const auto endWait = [this, &waiting] {
        if (!waiting) return;
        waiting = false;
        Picture3->hide();
        QGuiApplication::restoreOverrideCursor();
    };
    const auto waitDone = qScopeGuard(endWait);
    runGuarded(
        [&] {
            const QList<energy::LinkTreeEntry> entries =
                endedView() ? energy::endedLinkTree(Db::shared(), scope) : energy::currentLinkTree(Db::shared(), scope);
            for (const energy::LinkTreeEntry& e : entries) {
                auto* node = new QTreeWidgetItem(root, {energy::linkMeterText(e.meter, e.label)});
                node->setData(0, kLinkKeyRole, energy::linkMeterKey(e.meter, e.linkId));
                if (!endedView()) node->setData(0, kLinkTagRole, e.inUse ? S("1") : S("0"));
                node->setIcon(0, energy::nodeIcon(endedView() || e.inUse ? 1 : 3, false));
            }
        },
        [&endWait](const DbError& e) {
            endWait();
            Messages::tell(e.plainLead() + S("错误号:") + e.nativeCode() + S(" 错误描述: ") + e.description());
        });
    root->setExpanded(true);
}

QTreeWidgetItem* frm单元对应表具设置::meterNode(const QString& meter) const
{
    QTreeWidgetItem* root = TreeView1->topLevelItem(0);
    if (!root) return nullptr;
    for (int i = 0; i < root->childCount(); ++i)
        if (energy::readLinkMeterKey(root->child(i)->data(0, kLinkKeyRole).toString()).meter == meter) return root->child(i);
    return nullptr;
}

void frm单元对应表具设置::showMeterWithLink(const QString& meter)
{
    std::optional<energy::MeterWithLink> m;
    if (!runGuarded([&] { m = energy::meterWithLink(Db::shared(), kindName(), meter); }, energy::reportFailure) || !m) return;
    Text4->setText(m->meter);
    Text3->setText(energy::attributeLineOf(List1, m->attribute));
    m_attribute = Text3->text().isEmpty() ? QString() : m->attribute;
    const energy::LinkValues& v = m->values;
    Text1[0]->setText(v.startReading.toPlainString());
    Text1[8]->setText(v.valleyStartReading.toPlainString());
    Text1[1]->setText(v.startMonth);
    Combo3->setCode(v.feeItem);
    Combo4->setCurrentIndex(v.method >= 0 && v.method <= 2 ? v.method : -1);
    Text1[2]->setText(v.fixedPriceBlank ? QString() : v.fixedPrice.toPlainString());
    Text1[3]->setText(v.subsidyAmount.toPlainString());
    Check1->setChecked(v.fixedSubsidy);
    Text1[4]->setText(m->linked ? v.surchargeRate.toPlainString() : QString());
    Check2->setChecked(v.surcharge);
    Combo5->setCode(v.surchargeItem);
    Check3->setChecked(v.share);
    Text1[5]->setText(v.multiplier.toPlainString());
    remarkBox->setPlainText(v.remark);
}

void frm单元对应表具设置::TreeView1_NodeClick(QTreeWidgetItem* node)
{
    if (!node) return;
    if (TreeView1->currentItem() != node) TreeView1->setCurrentItem(node);
    m_contract.clear();
    m_buildingId.clear();
    m_unitId = 0;
    清空关联输入();
    Picture1->close();
    Text6->clear();
    const QString key = node->data(0, kLinkKeyRole).toString();
    if (key == energy::rootKey()) return;
    const energy::LinkScope scope{officeCode(), kindName(), Session::current().CurrentUserNo};
    QString meter;
    QString tag;
    const energy::LinkMeterKey meterKey = energy::readLinkMeterKey(key);
    if (meterKey.valid && node->parent() == TreeView1->topLevelItem(0)) {
        tag = node->data(0, kLinkTagRole).toString();
        const energy::MeterText text = energy::readLinkMeterText(node->text(0));
        meter = text.meter;
        if (!text.label.isEmpty()) {
            if (node->childCount() == 0) {
                std::optional<energy::LinkUnit> unit;
                runGuarded([&] { unit = energy::linkUnit(Db::shared(), scope, meter, meterKey.linkId, endedView()); }, energy::reportFailure);
                if (unit) {
                    auto* child = new QTreeWidgetItem(node, {unit->label});
                    child->setData(0, kLinkKeyRole, energy::linkUnitKey(unit->buildingId, unit->unitId, unit->linkId));
                    child->setData(0, kLinkTagRole, meter);
                    child->setIcon(0, energy::nodeIcon(2, true));
                    m_unitNodes << child;
                    node->setExpanded(true);
                }
            }
            m_contract = energy::contractOfLabel(text.label);
            if (QTreeWidgetItem* child = node->child(0)) {
                const energy::UnitKey u = energy::readUnitKey(child->data(0, kLinkKeyRole).toString());
                m_buildingId = QString::number(u.buildingId);
                m_unitId = u.unitId;
                Text6->setPlainText(QChar(energy::kArrow) + text.label + QLatin1Char('\n') + child->text(0));
            } else {
                Text6->setPlainText(QChar(energy::kArrow) + text.label);
            }
        }
    } else {
        meter = node->data(0, kLinkTagRole).toString();
        const energy::UnitKey u = energy::readUnitKey(key);
        m_buildingId = QString::number(u.buildingId);
        m_unitId = u.unitId;
        const QString label = node->parent() ? energy::readLinkMeterText(node->parent()->text(0)).label : QString();
        m_contract = energy::contractOfLabel(label);
        Text6->setPlainText(QChar(energy::kArrow) + label + QLatin1Char('\n') + node->text(0));
    }
    m_meter = meter;
    showMeterWithLink(meter);
    if (tag == S("0")) return;
    if (endedView()) {
        Command9->setEnabled(true);
    } else if (!m_buildingId.isEmpty() || !m_contract.isEmpty()) {
        Command2->setEnabled(true);
        Command8->setEnabled(true);
    } else {
        Command1->setEnabled(true);
    }
}

void frm单元对应表具设置::Command7_Click()
{
    if (kindName().isEmpty() || Text5->text().isEmpty()) return;
    QList<QTreeWidgetItem*> order;
    QTreeWidgetItem* root = TreeView1->topLevelItem(0);
    if (root) {
        order << root;
        // The meter nodes, then the unit nodes in the order clicks on meters added them.
        for (int i = 0; i < root->childCount(); ++i) order << root->child(i);
        order << m_unitNodes;
    }
    const int from = !m_searchNext ? 1 : m_searchFrom;
    for (int i = from; i < order.size(); ++i) {
        if (!order.at(i)->text(0).contains(Text5->text())) continue;
        TreeView1->setCurrentItem(order.at(i));
        TreeView1->scrollToItem(order.at(i));
        TreeView1_NodeClick(order.at(i));
        m_searchFrom = i + 1;
        setSearchNext(true);
        return;
    }
    setSearchNext(false);
    m_searchFrom = 1;
    Messages::tell(S("未找到符合条件的表具"));
}

void frm单元对应表具设置::Command1_Click()
{
    List1->hide();
    if (kindName().isEmpty() || officeCode().isEmpty()) return;
    if (m_buildingRange.isEmpty()) {
        Messages::info(S("未设置登陆用户对应楼域范围，请设置对应楼域范围！"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    if (Text3->text().trimmed().isEmpty()) {
        const QString name = TreeView1->currentItem() ? TreeView1->currentItem()->text(0) : m_meter;
        Messages::tell(S("表具【") + name + S("】的属性未设置，不能与单元关联！\n请去进行表具设置!"));
        return;
    }
    const energy::LinkScope scope{officeCode(), kindName(), Session::current().CurrentUserNo};
    TreeView3->clear();
    runGuarded(
        [&] {
            QTreeWidgetItem* contractNode = nullptr;
            QString last;
            int serial = 0;
            for (const energy::PickerUnit& u : energy::contractUnits(Db::shared(), scope, Option2[1]->isChecked())) {
                if (!contractNode || u.contract != last) {
                    contractNode = new QTreeWidgetItem(TreeView3, {energy::contractLabel(u.contract, u.counterparty)});
                    contractNode->setData(0, kLinkKeyRole, energy::contractKey(u.contract));
                    contractNode->setIcon(0, energy::nodeIcon(1, false));
                    last = u.contract;
                }
                const QString mark = energy::meterMark(u.meter);
                auto* unit = new QTreeWidgetItem(contractNode, {u.unitLabel + mark});
                unit->setData(0, kLinkKeyRole, energy::pickerUnitKey(u.buildingId, u.unitId, mark, ++serial));
                unit->setIcon(0, energy::nodeIcon(2, true));
            }
        },
        energy::reportFailure);
    TreeView3->expandAll();
    Text6->clear();
    Picture1->openCentred();
}

void frm单元对应表具设置::Command4_Click()
{
    if (Option2[1]->isChecked()) {
        Messages::tell(S("您选择的是已中止的合同单元!"));
        return;
    }
    QTreeWidgetItem* node = TreeView3->currentItem();
    const energy::UnitKey u = node ? energy::readUnitKey(node->data(0, kLinkKeyRole).toString()) : energy::UnitKey();
    if (!node || !node->parent() || !u.valid) {
        Messages::tell(S("请选择合同对应的单元!"));
        return;
    }
    m_unitId = u.unitId;
    m_contract = energy::contractOfLabel(node->parent()->text(0));
    Text6->setPlainText(QChar(energy::kArrow) + node->parent()->text(0) + QLatin1Char('\n') + node->text(0));
    Picture1->close();
    Command8->setEnabled(true);
    Command9->setEnabled(false);
}

void frm单元对应表具设置::Command5_Click()
{
    m_meter = S("0");
    清空关联输入();
    Text6->clear();
    Picture1->close();
}

void frm单元对应表具设置::Command8_Click()
{
    List1->hide();
    energy::LinkPanel p;
    p.startReading = Text1[0]->text();
    p.valleyStartReading = Text1[8]->text();
    p.startMonth = Text1[1]->text();
    p.fixedPrice = Text1[2]->text();
    p.subsidyAmount = Text1[3]->text();
    p.surchargeRate = Text1[4]->text();
    p.multiplier = Text1[5]->text();
    p.remark = remarkText();
    p.feeItem = Combo3->code();
    p.surchargeItem = Combo5->code();
    p.method = Combo4->currentIndex();
    p.fixedSubsidy = Check1->isChecked();
    p.surcharge = Check2->isChecked();
    p.share = Check3->isChecked();
    const energy::LinkPanelRead read = energy::readLinkPanel(p);
    if (!read.ok()) {
        Messages::tell(read.refusal);
        switch (read.box) {
        case energy::LinkBox::StartReading: Text1[0]->setFocus(); break;
        case energy::LinkBox::StartMonth: Text1[1]->setFocus(); break;
        case energy::LinkBox::Multiplier: Text1[5]->setText(S("1")); break;
        case energy::LinkBox::FixedPrice: Text1[2]->setFocus(); break;
        case energy::LinkBox::SurchargeRate: Text1[4]->setFocus(); break;
        default: break;
        }
        return;
    }
    if (m_meter.isEmpty() || m_meter == S("0")) return;
    const energy::LinkTarget target{kindName(), m_meter, m_unitId, m_contract, m_attribute};
    energy::LinkSaved saved;
    // A failed save stores nothing and leaves the entry area as typed.
    if (!runGuarded([&] { saved = energy::saveLink(Db::shared(), target, read.values); }, energy::reportFailure)) return;
    if (saved.added) {
        const QString meter = m_meter;
        officeChoice();
        if (QTreeWidgetItem* node = meterNode(meter)) {
            TreeView1->setCurrentItem(node);
            TreeView1_NodeClick(node);
        }
    }
}

void frm单元对应表具设置::Command2_Click()
{
    List1->hide();
    if (endedView()) return;
    Text2->setPlainText(Text6->toPlainText());
    // The end date keeps what was picked last (today when the screen opened).
    Picture2->openCentred();
}

void frm单元对应表具设置::Command10_Click()
{
    const QDate ended = DTPicker1->date().isValid() ? DTPicker1->date() : QDate::currentDate();
    if (!runGuarded([&] { energy::endLinks(Db::shared(), kindName(), m_meter, m_contract, ended); }, energy::reportFailure)) return;
    Picture2->close();
    officeChoice();
}

void frm单元对应表具设置::Command9_Click()
{
    List1->hide();
    if (officeCode().isEmpty()) return;
    QTreeWidgetItem* node = TreeView1->currentItem();
    if (!node) return;
    QTreeWidgetItem* meterItem = node->parent() && node->parent() != TreeView1->topLevelItem(0) ? node->parent() : node;
    const QString name = meterItem->text(0);
    if (!Messages::ask(S("您确定删除 ") + name + S("关联设置?"), MsgIcon::Question)) return;
    // Only the chosen ended link, read from its node.
    const energy::LinkMeterKey k = energy::readLinkMeterKey(meterItem->data(0, kLinkKeyRole).toString());
    if (!k.valid || k.linkId == 0 || m_meter.isEmpty()) return;
    if (!runGuarded([&] { energy::deleteEndedLink(Db::shared(), k.linkId); }, energy::reportFailure)) return;
    officeChoice();
}

void frm单元对应表具设置::Command13_Click()
{
    List1->hide();
    frm表具属性设置 dialog(this);
    dialog.exec();
    energy::fillAttributeList(List1, kindName());
}

void frm单元对应表具设置::List1_Click(int row)
{
    if (QListWidgetItem* item = List1->item(row)) {
        Text3->setText(item->text());
        m_attribute = item->data(energy::kAttributeNumberRole).toString();
    }
    List1->hide();
}
