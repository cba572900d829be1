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
    m_unitPicker->setLocked({m_meterTree, m_kindBox, m_officeBox, m_entry});
    m_endPanel = new energy::LinkEndPanel(this);
    m_endPanel->setLocked({m_meterTree, m_kindBox, m_officeBox, m_entry});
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
    runGuarded([&] { m_entry->loadFeeItems(db); }, reportWithNumber);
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
    m_entry = new energy::MeterLinkEntry(this);
    right->addWidget(m_entry);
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
    connect(m_exitButton, &QPushButton::clicked, this, [this] { closeScreen(this); });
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

void frm单元对应表具设置::清空关联输入()
{
    m_entry->clear();
    for (QPushButton* b : {m_contractButton, m_endButton, m_saveButton, m_deleteButton}) b->setEnabled(false);
}

void frm单元对应表具设置::kindChosen()
{
    QByteArray picture;
    if (!runGuarded([&] { picture = energy::kindPicture(Db::shared(), m_kindBox->currentData().toLongLong()); }, energy::reportFailure)) return;
    energy::showPicture(m_kindPicture, picture);
    m_entry->listAttributesOf(kindName());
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
    m_entry->showMeter(kindName(), meter);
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
    m_entry->hideAttributeList();
    if (kindName().isEmpty() || officeCode().isEmpty()) return;
    if (m_buildingRange.isEmpty()) {
        Messages::info(S("未设置登陆用户对应楼域范围，请设置对应楼域范围！"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    if (m_entry->attributeBlank()) {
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
    m_entry->hideAttributeList();
    const energy::LinkPanelRead read = energy::readLinkPanel(m_entry->typed());
    if (!read.ok()) {
        Messages::tell(read.refusal);
        m_entry->pointAt(read.box);
        return;
    }
    if (m_meter.isEmpty() || m_meter == S("0")) return;
    const energy::LinkTarget target{kindName(), m_meter, m_unitId, m_contract, m_entry->attributeNumber()};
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
    m_entry->hideAttributeList();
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
    m_entry->hideAttributeList();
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
