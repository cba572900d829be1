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

// Node data: the key, and the tag (a meter node's "in use" flag, a unit node's meter);
// a linked meter node and a picker's contract node keep the contract's number, and a
// linked meter node the contract label its text shows after the arrow.
constexpr int kLinkKeyRole = Qt::UserRole;
constexpr int kLinkTagRole = Qt::UserRole + 1;
constexpr int kLinkContractRole = Qt::UserRole + 2;
constexpr int kLinkLabelRole = Qt::UserRole + 3;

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
    m_operatorStatus = makeOperatorStatusBar(this);
    outer->addWidget(m_operatorStatus);
    resize(960, 600);

    m_unitPicker = new energy::LinkUnitPicker(this);
    m_unitPicker->setLocked({m_meterTree, m_kindBox, m_officeBox, m_linkFrame});
    m_endPanel = new energy::LinkEndPanel(this);
    m_endPanel->setLocked({m_meterTree, m_kindBox, m_officeBox, m_linkFrame});
    connectSignals();

    Db& db = Db::shared();
    // Each list is read by itself: a failed one leaves the others filled.
    const auto reportWithNumber = [](const DbError& e) { Messages::tell(energy::errorNumberText(e)); };
    runGuarded([&] { energy::addMeterKinds(m_kindBox, db); }, reportWithNumber);
    runGuarded(
        [&] {
            energy::addUserOffices(m_officeBox, db);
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
                m_feeItemBox->addCoded(f.code, f.name);
                m_surchargeItemBox->addCoded(f.code, f.name);
            }
        },
        reportWithNumber);
    for (const char* m : kLinkMethods) m_methodBox->addItem(S(m));
    m_officeBox->setCurrentIndex(-1);
    if (m_kindBox->count() > 0) {
        m_kindBox->setCurrentIndex(0);
        kindChosen();
    }
    清空关联输入();
    officeChoice();
}

void frm单元对应表具设置::setSearchNext(bool on)
{
    m_searchNext = on;
    m_findButton->setText(on ? S("下一个") : S("查找"));
}

void frm单元对应表具设置::buildFilterStrip(QVBoxLayout* outer)
{
    auto* top = new QHBoxLayout;
    m_kindBox = energy::addNamedChoice(this, top, S("表具类别"), S("Combo1"), 110);
    top->addSpacing(12);
    m_officeBox = energy::addOfficeChoice(this, top, S("管理处(项目)"), S("Combo2"), 180);
    top->addStretch(1);
    m_kindPicture = new QLabel(this);
    m_kindPicture->setObjectName(S("Image1"));
    m_kindPicture->setFixedSize(56, 56);
    top->addWidget(m_kindPicture);
    outer->addLayout(top);
}

void frm单元对应表具设置::buildMeterTreeColumn(QHBoxLayout* body)
{
    auto* left = new QVBoxLayout;
    auto* views = new QHBoxLayout;
    m_viewChoice[0] = new QRadioButton(S("显示已关联及未关联表具"), this);
    m_viewChoice[1] = new QRadioButton(S("显示已终止关联表具"), this);
    m_viewChoice[0]->setObjectName(S("Option1_0"));
    m_viewChoice[1]->setObjectName(S("Option1_1"));
    m_viewChoice[0]->setChecked(true);
    views->addWidget(m_viewChoice[0]);
    views->addWidget(m_viewChoice[1]);
    left->addLayout(views);
    m_meterTree = new QTreeWidget(this);
    m_meterTree->setObjectName(S("TreeView1"));
    m_meterTree->setHeaderHidden(true);
    m_meterTree->setMinimumWidth(260);
    m_meterTree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_meterTree->header()->setStretchLastSection(false);
    left->addWidget(m_meterTree, 1);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(S("查找关键字"), this));
    m_searchKey = namedLineEdit(this, S("Text5"));
    search->addWidget(m_searchKey, 1);
    m_findButton = namedButton(this, S("查找"), S("Command7"));
    search->addWidget(m_findButton);
    m_collectingNote = new QLabel(S("正在收集表具，请稍等..."), this);
    m_collectingNote->setObjectName(S("Picture3"));
    m_collectingNote->setAlignment(Qt::AlignCenter);
    m_collectingNote->setFrameShape(QFrame::Box);
    m_collectingNote->setAutoFillBackground(true);
    m_collectingNote->setMargin(12);
    m_collectingNote->hide();
    left->addLayout(search);
    body->addLayout(left, 2);
}

void frm单元对应表具设置::buildLinkColumn(QHBoxLayout* body)
{
    auto* right = new QVBoxLayout;
    m_linkFrame = new QGroupBox(S("表具初始数据设置"), this);
    m_linkFrame->setObjectName(S("Frame1"));
    auto* form = new QGridLayout(m_linkFrame);
    for (int i = 0; i < 9; ++i) {
        if (i == 6) {
            endDateBox = new DateBox(m_linkFrame, S("Text1_6"), S("Command6"));
            endDateBox->setPickOnly(true);
            m_linkFields[6] = endDateBox->edit();
        } else {
            m_linkFields[i] = namedLineEdit(m_linkFrame, i == 7 ? S("Text1_7_line") : S("Text1_%1").arg(i));
        }
    }
    remarkBox = new QPlainTextEdit(m_linkFrame);
    remarkBox->setObjectName(S("Text1_7"));
    remarkBox->setFixedHeight(48);
    m_linkFields[7]->hide();
    m_meterBox = namedLineEdit(m_linkFrame, S("Text4"));
    m_meterBox->setReadOnly(true);
    m_attributeBox = namedLineEdit(m_linkFrame, S("Text3"));
    m_attributeBox->setReadOnly(true);
    m_attributeDrop = namedButton(m_linkFrame, S("▼"), S("Command12"));
    m_attributeDrop->setFixedWidth(28);
    m_editAttributes = namedButton(m_linkFrame, S("编辑属性"), S("Command13"));
    m_attributeList = new QListWidget(m_linkFrame);
    m_attributeList->setObjectName(S("List1"));
    m_attributeList->setMaximumHeight(100);
    m_attributeList->hide();
    m_feeItemBox = new CodedCombo(m_linkFrame, S("Combo3"));
    m_methodBox = namedComboBox(m_linkFrame, S("Combo4"));
    m_surchargeItemBox = new CodedCombo(m_linkFrame, S("Combo5"));
    for (QComboBox* c : QList<QComboBox*>{m_feeItemBox, m_methodBox, m_surchargeItemBox}) c->setMinimumWidth(150);
    m_fixedSubsidy = new QCheckBox(S("固定补贴"), m_linkFrame);
    m_takesSurcharge = new QCheckBox(S("收取附加费"), m_linkFrame);
    m_apportioned = new QCheckBox(S("分摊"), m_linkFrame);
    m_fixedSubsidy->setObjectName(S("Check1"));
    m_takesSurcharge->setObjectName(S("Check2"));
    m_apportioned->setObjectName(S("Check3"));
    int row = 0;
    auto addRow = [&](const QString& label, QWidget* w, int col = 0) {
        form->addWidget(new QLabel(label, m_linkFrame), row, col);
        form->addWidget(w, row, col + 1);
    };
    addRow(S("表具编号"), m_meterBox);
    auto* attr = new QWidget(m_linkFrame);
    auto* attrRow = new QHBoxLayout(attr);
    attrRow->setContentsMargins(0, 0, 0, 0);
    attrRow->addWidget(m_attributeBox, 1);
    attrRow->addWidget(m_attributeDrop);
    attrRow->addWidget(m_editAttributes);
    form->addWidget(new QLabel(S("表具属性"), m_linkFrame), row, 2);
    form->addWidget(attr, row, 3, 1, 2);
    m_attributeBox->setMinimumWidth(170);
    ++row;
    form->addWidget(m_attributeList, row++, 3, 1, 2);
    addRow(S("初始抄见数  平时"), m_linkFields[0]);
    addRow(S("谷时"), m_linkFields[8], 2);
    ++row;
    addRow(S("起始年月"), m_linkFields[1]);
    m_linkFields[1]->setPlaceholderText(S("格式:YYYYMM"));
    addRow(S("倍率"), m_linkFields[5], 2);
    ++row;
    addRow(S("对应收费项目"), m_feeItemBox);
    addRow(S("计费方式"), m_methodBox, 2);
    ++row;
    addRow(S("固定单价"), m_linkFields[2]);
    addRow(S("固定补贴额"), m_linkFields[3], 2);
    form->addWidget(m_fixedSubsidy, row, 4);
    ++row;
    form->addWidget(m_takesSurcharge, row, 0);
    form->addWidget(m_apportioned, row, 1);
    ++row;
    addRow(S("附加费费率"), m_linkFields[4]);
    addRow(S("附加费对应项目"), m_surchargeItemBox, 2);
    ++row;
    addRow(S("终止日期"), endDateBox);
    ++row;
    form->addWidget(new QLabel(S("备注"), m_linkFrame), row, 0);
    form->addWidget(remarkBox, row++, 1, 1, 4);
    right->addWidget(m_linkFrame);
    auto* hint = new QLabel(S("提示：对应收费项目只显示按抄见数收费的项目"), this);
    hint->setStyleSheet(S("color: #800000;"));
    right->addWidget(hint);
    m_chosenLink = new QPlainTextEdit(this);
    m_chosenLink->setObjectName(S("Text6"));
    m_chosenLink->setReadOnly(true);
    m_chosenLink->setFixedHeight(52);
    right->addWidget(m_chosenLink);
    auto* commands = new QHBoxLayout;
    m_contractButton = namedButton(this, S("合同设置"), S("Command1"));
    m_endButton = namedButton(this, S("终止关联"), S("Command2"));
    m_saveButton = namedButton(this, S("保存关联"), S("Command8"));
    m_deleteButton = namedButton(this, S("删除关联"), S("Command9"));
    m_exitButton = namedButton(this, S("退出"), S("Command3"));
    commands->addStretch(1);
    for (QPushButton* b : {m_contractButton, m_endButton, m_saveButton, m_deleteButton, m_exitButton}) commands->addWidget(b);
    right->addLayout(commands);
    right->addStretch(1);
    body->addLayout(right, 3);
}

void frm单元对应表具设置::connectSignals()
{
    connect(m_kindBox, &QComboBox::activated, this, [this](int) { kindChosen(); });
    connect(m_officeBox, &QComboBox::activated, this, [this](int) { officeChoice(); });
    for (QRadioButton* o : m_viewChoice)
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (on) officeChoice();
        });
    m_unitPicker->viewChanged = [this] { contractClicked(); };
    m_unitPicker->unitPicked = [this](const energy::LinkUnitPicker::Picked& unit) { unitPicked(unit); };
    m_unitPicker->closePressed = [this] { closePickerClicked(); };
    connect(m_meterTree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* it, int) { meterNodeClicked(it); });
    connect(m_findButton, &QPushButton::clicked, this, &frm单元对应表具设置::findClicked);
    connect(m_contractButton, &QPushButton::clicked, this, &frm单元对应表具设置::contractClicked);
    connect(m_saveButton, &QPushButton::clicked, this, &frm单元对应表具设置::saveLinkClicked);
    connect(m_endButton, &QPushButton::clicked, this, &frm单元对应表具设置::endLinkClicked);
    m_endPanel->confirmed = [this] { confirmEndClicked(); };
    connect(m_deleteButton, &QPushButton::clicked, this, &frm单元对应表具设置::deleteLinkClicked);
    connect(m_attributeDrop, &QPushButton::clicked, this, [this] { m_attributeList->setVisible(!m_attributeList->isVisible()); });
    connect(m_editAttributes, &QPushButton::clicked, this, &frm单元对应表具设置::editAttributesClicked);
    connect(m_attributeList, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { attributePicked(m_attributeList->row(it)); });
    connect(m_exitButton, &QPushButton::clicked, this, [this] { closeScreen(this); });
    // Enter moves on by box number: the end date and the valley reading (the last box)
    // keep the focus, the remark moves on to the valley reading.
    QWidget::setTabOrder(remarkBox, m_linkFields[8]);
    enterMovesFocus({m_linkFields[0], m_linkFields[1], m_linkFields[2], m_linkFields[3], m_linkFields[4], m_linkFields[5], remarkBox});
}

QString frm单元对应表具设置::officeCode() const
{
    return m_officeBox->code();
}

QString frm单元对应表具设置::kindName() const
{
    return m_kindBox->currentIndex() < 0 ? QString() : m_kindBox->currentText();
}

bool frm单元对应表具设置::endedView() const
{
    return m_viewChoice[1]->isChecked();
}

QString frm单元对应表具设置::remarkText() const
{
    return remarkBox->toPlainText();
}

void frm单元对应表具设置::清空关联输入()
{
    for (QLineEdit* e : m_linkFields) e->clear();
    endDateBox->setDate(QDate());
    remarkBox->clear();
    m_attributeBox->clear();
    m_attribute.clear();
    m_meterBox->clear();
    m_linkFields[5]->setText(S("1"));
    for (QCheckBox* c : {m_fixedSubsidy, m_takesSurcharge, m_apportioned}) c->setChecked(false);
    for (QComboBox* c : QList<QComboBox*>{m_feeItemBox, m_methodBox, m_surchargeItemBox}) c->setCurrentIndex(-1);
    for (QPushButton* b : {m_contractButton, m_endButton, m_saveButton, m_deleteButton}) b->setEnabled(false);
}

void frm单元对应表具设置::kindChosen()
{
    QByteArray picture;
    if (!runGuarded([&] { picture = energy::kindPicture(Db::shared(), m_kindBox->currentData().toLongLong()); }, energy::reportFailure)) return;
    energy::showPicture(m_kindPicture, picture);
    energy::fillAttributeList(m_attributeList, kindName());
    // Another kind: what the entry area held belongs to a meter of the former kind.
    m_meter.clear();
    m_contract.clear();
    m_unitId = 0;
    m_chosenLink->clear();
    m_unitPicker->close();
    清空关联输入();
    officeChoice();
}

void frm单元对应表具设置::officeChoice()
{
    m_meterTree->clear();
    m_unitNodes.clear();
    setSearchNext(false);
    m_searchFrom = 1;
    if (!m_meter.isEmpty() || m_unitId != 0) {
        // Another office or view: the entry area starts afresh.
        m_meter.clear();
        m_contract.clear();
        m_unitId = 0;
        m_chosenLink->clear();
        清空关联输入();
    }
    auto* root = new QTreeWidgetItem(m_meterTree, {endedView() ? S("已终止关联") + kindName() : kindName()});
    root->setData(0, kLinkKeyRole, energy::rootKey());
    root->setIcon(0, energy::nodeIcon(4, true));
    if (kindName().isEmpty() || officeCode().isEmpty()) return;
    const energy::LinkScope scope{officeCode(), kindName(), Session::current().CurrentUserNo};
    // The wait panel, centred over the window, and the hourglass while the tree fills.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_collectingNote->adjustSize();
    m_collectingNote->move((width() - m_collectingNote->width()) / 2, (height() - m_collectingNote->height()) / 2);
    m_collectingNote->show();
    m_collectingNote->raise();
    m_collectingNote->repaint();
    bool waiting = true;
    const auto endWait = [this, &waiting] {
        if (!waiting) return;
        waiting = false;
        m_collectingNote->hide();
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
                node->setData(0, kLinkContractRole, e.contract);
                node->setData(0, kLinkLabelRole, e.label);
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
    QTreeWidgetItem* root = m_meterTree->topLevelItem(0);
    if (!root) return nullptr;
    for (int i = 0; i < root->childCount(); ++i)
        if (energy::readLinkMeterKey(root->child(i)->data(0, kLinkKeyRole).toString()).meter == meter) return root->child(i);
    return nullptr;
}

void frm单元对应表具设置::showMeterWithLink(const QString& meter)
{
    std::optional<energy::MeterWithLink> m;
    if (!runGuarded([&] { m = energy::meterWithLink(Db::shared(), kindName(), meter); }, energy::reportFailure) || !m) return;
    m_meterBox->setText(m->meter);
    m_attributeBox->setText(energy::attributeLineOf(m_attributeList, m->attribute));
    m_attribute = m_attributeBox->text().isEmpty() ? QString() : m->attribute;
    const energy::LinkValues& v = m->values;
    m_linkFields[0]->setText(v.startReading.toPlainString());
    m_linkFields[8]->setText(v.valleyStartReading.toPlainString());
    m_linkFields[1]->setText(v.startMonth);
    m_feeItemBox->setCode(v.feeItem);
    m_methodBox->setCurrentIndex(v.method >= 0 && v.method <= 2 ? v.method : -1);
    m_linkFields[2]->setText(v.fixedPriceBlank ? QString() : v.fixedPrice.toPlainString());
    m_linkFields[3]->setText(v.subsidyAmount.toPlainString());
    m_fixedSubsidy->setChecked(v.fixedSubsidy);
    m_linkFields[4]->setText(m->linked ? v.surchargeRate.toPlainString() : QString());
    m_takesSurcharge->setChecked(v.surcharge);
    m_surchargeItemBox->setCode(v.surchargeItem);
    m_apportioned->setChecked(v.share);
    m_linkFields[5]->setText(v.multiplier.toPlainString());
    remarkBox->setPlainText(v.remark);
}

void frm单元对应表具设置::meterNodeClicked(QTreeWidgetItem* node)
{
    if (!node) return;
    if (m_meterTree->currentItem() != node) m_meterTree->setCurrentItem(node);
    m_contract.clear();
    m_buildingId.clear();
    m_unitId = 0;
    清空关联输入();
    m_unitPicker->close();
    m_chosenLink->clear();
    const QString key = node->data(0, kLinkKeyRole).toString();
    if (key == energy::rootKey()) return;
    const energy::LinkScope scope{officeCode(), kindName(), Session::current().CurrentUserNo};
    QString meter;
    QString tag;
    const energy::LinkMeterKey meterKey = energy::readLinkMeterKey(key);
    if (meterKey.valid && node->parent() == m_meterTree->topLevelItem(0)) {
        tag = node->data(0, kLinkTagRole).toString();
        meter = meterKey.meter;
        const QString label = node->data(0, kLinkLabelRole).toString();
        if (!label.isEmpty()) {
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
            m_contract = node->data(0, kLinkContractRole).toString();
            if (QTreeWidgetItem* child = node->child(0)) {
                const energy::UnitKey u = energy::readUnitKey(child->data(0, kLinkKeyRole).toString());
                m_buildingId = QString::number(u.buildingId);
                m_unitId = u.unitId;
                m_chosenLink->setPlainText(QChar(energy::kArrow) + label + QLatin1Char('\n') + child->text(0));
            } else {
                m_chosenLink->setPlainText(QChar(energy::kArrow) + label);
            }
        }
    } else {
        meter = node->data(0, kLinkTagRole).toString();
        const energy::UnitKey u = energy::readUnitKey(key);
        m_buildingId = QString::number(u.buildingId);
        m_unitId = u.unitId;
        QTreeWidgetItem* meterItem = node->parent();
        const QString label = meterItem ? meterItem->data(0, kLinkLabelRole).toString() : QString();
        m_contract = meterItem ? meterItem->data(0, kLinkContractRole).toString() : QString();
        m_chosenLink->setPlainText(QChar(energy::kArrow) + label + QLatin1Char('\n') + node->text(0));
    }
    m_meter = meter;
    showMeterWithLink(meter);
    if (tag == S("0")) return;
    if (endedView()) {
        m_deleteButton->setEnabled(true);
    } else if (!m_buildingId.isEmpty() || !m_contract.isEmpty()) {
        m_endButton->setEnabled(true);
        m_saveButton->setEnabled(true);
    } else {
        m_contractButton->setEnabled(true);
    }
}

void frm单元对应表具设置::findClicked()
{
    if (kindName().isEmpty() || m_searchKey->text().isEmpty()) return;
    QList<QTreeWidgetItem*> order;
    QTreeWidgetItem* root = m_meterTree->topLevelItem(0);
    if (root) {
        order << root;
        // The meter nodes, then the unit nodes in the order clicks on meters added them.
        for (int i = 0; i < root->childCount(); ++i) order << root->child(i);
        order << m_unitNodes;
    }
    const int from = !m_searchNext ? 1 : m_searchFrom;
    for (int i = from; i < order.size(); ++i) {
        if (!order.at(i)->text(0).contains(m_searchKey->text())) continue;
        m_meterTree->setCurrentItem(order.at(i));
        m_meterTree->scrollToItem(order.at(i));
        meterNodeClicked(order.at(i));
        m_searchFrom = i + 1;
        setSearchNext(true);
        return;
    }
    setSearchNext(false);
    m_searchFrom = 1;
    Messages::tell(S("未找到符合条件的表具"));
}

void frm单元对应表具设置::contractClicked()
{
    m_attributeList->hide();
    if (kindName().isEmpty() || officeCode().isEmpty()) return;
    if (m_buildingRange.isEmpty()) {
        Messages::info(S("未设置登陆用户对应楼域范围，请设置对应楼域范围！"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    if (m_attributeBox->text().trimmed().isEmpty()) {
        const QString name = m_meterTree->currentItem() ? m_meterTree->currentItem()->text(0) : m_meter;
        Messages::tell(S("表具【") + name + S("】的属性未设置，不能与单元关联！\n请去进行表具设置!"));
        return;
    }
    const energy::LinkScope scope{officeCode(), kindName(), Session::current().CurrentUserNo};
    m_unitPicker->fill(scope);
    m_chosenLink->clear();
    m_unitPicker->openCentred();
}

void frm单元对应表具设置::unitPicked(const energy::LinkUnitPicker::Picked& unit)
{
    m_unitId = unit.unitId;
    m_contract = unit.contract;
    m_chosenLink->setPlainText(unit.link);
    m_unitPicker->close();
    m_saveButton->setEnabled(true);
    m_deleteButton->setEnabled(false);
}

void frm单元对应表具设置::closePickerClicked()
{
    m_meter = S("0");
    清空关联输入();
    m_chosenLink->clear();
    m_unitPicker->close();
}

void frm单元对应表具设置::saveLinkClicked()
{
    m_attributeList->hide();
    energy::LinkPanel p;
    p.startReading = m_linkFields[0]->text();
    p.valleyStartReading = m_linkFields[8]->text();
    p.startMonth = m_linkFields[1]->text();
    p.fixedPrice = m_linkFields[2]->text();
    p.subsidyAmount = m_linkFields[3]->text();
    p.surchargeRate = m_linkFields[4]->text();
    p.multiplier = m_linkFields[5]->text();
    p.remark = remarkText();
    p.feeItem = m_feeItemBox->code();
    p.surchargeItem = m_surchargeItemBox->code();
    p.method = m_methodBox->currentIndex();
    p.fixedSubsidy = m_fixedSubsidy->isChecked();
    p.surcharge = m_takesSurcharge->isChecked();
    p.share = m_apportioned->isChecked();
    const energy::LinkPanelRead read = energy::readLinkPanel(p);
    if (!read.ok()) {
        Messages::tell(read.refusal);
        switch (read.box) {
        case energy::LinkBox::StartReading: m_linkFields[0]->setFocus(); break;
        case energy::LinkBox::StartMonth: m_linkFields[1]->setFocus(); break;
        case energy::LinkBox::Multiplier: m_linkFields[5]->setText(S("1")); break;
        case energy::LinkBox::FixedPrice: m_linkFields[2]->setFocus(); break;
        case energy::LinkBox::SurchargeRate: m_linkFields[4]->setFocus(); break;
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
            m_meterTree->setCurrentItem(node);
            meterNodeClicked(node);
        }
    }
}

void frm单元对应表具设置::endLinkClicked()
{
    m_attributeList->hide();
    if (endedView()) return;
    // The end date keeps what was picked last (today when the screen opened).
    m_endPanel->openFor(m_chosenLink->toPlainText());
}

void frm单元对应表具设置::confirmEndClicked()
{
    const QDate ended = m_endPanel->endDate();
    if (!runGuarded([&] { energy::endLinks(Db::shared(), kindName(), m_meter, m_contract, ended); }, energy::reportFailure)) return;
    m_endPanel->close();
    officeChoice();
}

void frm单元对应表具设置::deleteLinkClicked()
{
    m_attributeList->hide();
    if (officeCode().isEmpty()) return;
    QTreeWidgetItem* node = m_meterTree->currentItem();
    if (!node) return;
    QTreeWidgetItem* meterItem = node->parent() && node->parent() != m_meterTree->topLevelItem(0) ? node->parent() : node;
    const QString name = meterItem->text(0);
    if (!Messages::ask(S("您确定删除 ") + name + S("关联设置?"), MsgIcon::Question)) return;
    // Only the chosen ended link, read from its node.
    const energy::LinkMeterKey k = energy::readLinkMeterKey(meterItem->data(0, kLinkKeyRole).toString());
    if (!k.valid || k.linkId == 0 || m_meter.isEmpty()) return;
    if (!runGuarded([&] { energy::deleteEndedLink(Db::shared(), k.linkId); }, energy::reportFailure)) return;
    officeChoice();
}

void frm单元对应表具设置::editAttributesClicked()
{
    m_attributeList->hide();
    frm表具属性设置 dialog(this);
    dialog.exec();
    energy::fillAttributeList(m_attributeList, kindName());
}

void frm单元对应表具设置::attributePicked(int row)
{
    if (QListWidgetItem* item = m_attributeList->item(row)) {
        m_attributeBox->setText(item->text());
        m_attribute = item->data(energy::kAttributeNumberRole).toString();
    }
    m_attributeList->hide();
}
