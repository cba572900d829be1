#include "parties/frmowner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/overlaypanel.h"
#include "common/session.h"
#include "common/statusbar.h"
#include "common/windowhost.h"
#include "parties/attributes.h"
#include "common/dateparse.h"
#include "parties/choices.h"
#include "parties/frmowner_columns.h"
#include "reference/hierarchytree.h"
#include "reference/reference_data.h"

using namespace owners;
namespace OC = owners::ownergrid;
namespace HC = owners::holdinggrid;
namespace FC = owners::feegrid;

namespace {

const QColor kEnded(149, 253, 235); // RGB(235,253,149) as the legend shows it
const QColor kGreyText(150, 150, 150);

// The holdings and fee standard panels tell their checks in plain boxes: no icon, no title of their own.
void plainNote(const QString& text)
{
    Messages::info(text, Messages::appTitle(), MsgIcon::None);
}

QString areaText(const std::optional<Decimal>& a)
{
    return a ? a->toPlainString() : QString();
}

} // namespace

Frm业主信息::Frm业主信息(QWidget* parent) : ListScreen(QStringLiteral("Frm业主信息"), QStringLiteral("商户信息"), parent)
{
    buildUi();
    maximiseOnActivation(this);
    const Session& s = Session::current();
    addStatusPanels(statusBar, operatorPanelTexts(s), 5);
    runGuarded([&] {
        Db& db = Db::shared();
        for (const reference::OfficeChoice& o : reference::userOffices(db, Session::current(), AppContext::current().HasSpecialReview))
            officeChoice->addCoded(o.code, o.name);
        attributeChoice->addNone(QStringLiteral("无"));
        for (const attributes::Attribute& a : attributes::list(db, attributes::kOwnerTable))
            attributeChoice->addCoded(a.number, a.name, QString::number(a.colour));
        for (const FeeItem& f : AppContext::current().FeeItems)
            if (!f.DH.trimmed().isEmpty()) feeItemChoice->addCoded(f.DH.trimmed(), f.XM.trimmed());
        fillDepartmentTree();
    });
    officeChoice->setCurrentIndex(-1);
    feeItemChoice->setCurrentIndex(-1);
    autoNumber->setChecked(true);
    for (QPushButton* b : {addButton, editButton, deleteButton, terminateButton, holdingsButton, feesButton}) b->setEnabled(false);
    resize(1100, 640);
}

void Frm业主信息::setAddingFee(bool on)
{
    m_addingFee = on;
    addFeeButton->setText(on ? QStringLiteral("取消新增") : QStringLiteral("新增"));
}

void Frm业主信息::setTransferring(bool on)
{
    m_transferring = on;
    transferButton->setText(on ? QStringLiteral("取消转让") : QStringLiteral("转让"));
}

void Frm业主信息::setAddingHolding(bool on)
{
    m_addingHolding = on;
    addHoldingButton->setText(on ? QStringLiteral("取消新增") : QStringLiteral("新增"));
}

void Frm业主信息::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    for (QWidget* p : {static_cast<QWidget*>(editPanel), static_cast<QWidget*>(holdingsPanel), static_cast<QWidget*>(feePanel)})
        if (p->isVisible()) centre(p);
}

void Frm业主信息::centre(QWidget* panel)
{
    panel->move(centredIn(m_area->rect(), panel->size()));
}

void Frm业主信息::lockList(bool locked)
{
    for (QPushButton* b : {addButton, editButton, deleteButton, terminateButton, holdingsButton, feesButton}) b->setEnabled(!locked);
    ownerList->setEnabled(!locked);
    officeChoice->setEnabled(!locked);
}

int Frm业主信息::ownerRow() const
{
    const int r = ownerList->Row();
    return r >= 1 && r < ownerList->Rows() ? r : -1;
}

ListedOwner* Frm业主信息::ownerAt(int row)
{
    return row >= 1 && row <= m_owners.size() ? &m_owners[row - 1] : nullptr;
}

const Holding* Frm业主信息::holdingAt(int row) const
{
    return row >= 1 && row <= m_holdings.size() ? &m_holdings[row - 1] : nullptr;
}

const ListedFee* Frm业主信息::feeAt(int row) const
{
    return row >= 1 && row <= m_fees.size() ? &m_fees[row - 1] : nullptr;
}

void Frm业主信息::paintAttribute()
{
    const QString colour = attributeChoice->currentIndex() <= 0 ? attributes::kNoColourText : attributeChoice->extra().toString();
    QPalette p = attributeSample->palette();
    p.setColor(QPalette::Window, attributes::fromColourValue(attributes::parseColourText(colour)));
    attributeSample->setPalette(p);
}

void Frm业主信息::fillDepartmentTree()
{
    fillHierarchyTree(departmentTree, buildHierarchy(departments::load(Db::shared(), departments::Order::ByDisplayPosition)));
    departmentTree->expandAll();
}

void Frm业主信息::writeOwnerRow(int row, const Owner& o)
{
    if (ListedOwner* kept = ownerAt(row)) kept->owner = o;
    Grid* g = ownerList;
    g->setTextMatrix(row, OC::Number, o.number);
    g->setTextMatrix(row, OC::Name, o.name);
    g->setTextMatrix(row, OC::Phone, o.phone);
    g->setTextMatrix(row, OC::Contact, o.contact);
    g->setTextMatrix(row, OC::Certificate, o.certificate);
    g->setTextMatrix(row, OC::BusinessType, o.businessType);
    g->setTextMatrix(row, OC::Terminated, o.terminated ? QStringLiteral("是") : QString());
    g->setTextMatrix(row, OC::Attribute, o.attribute);
    g->setTextMatrix(row, OC::Id, QString::number(o.id));
    g->setRowData(row, o.id);
}

void Frm业主信息::officeChosen()
{
    const QString office = officeChoice->code();
    unitPickerTitle->setText(QStringLiteral("商场：") + officeChoice->name());
    Grid* g = ownerList;
    g->setRedraw(false);
    g->clearBody();
    m_owners.clear();
    runGuarded([&] {
        const QList<Owner> list = listOwners(Db::shared(), office, QDate::currentDate());
        for (const Owner& o : list) m_owners.append({o, areaText(o.heldArea)});
        g->setRows(1 + int(list.size()));
        int r = 0;
        for (const Owner& o : list) {
            ++r;
            g->setTextMatrix(r, OC::No, QString::number(r));
            writeOwnerRow(r, o);
            g->setTextMatrix(r, OC::Area, m_owners.at(r - 1).area);
            if (o.terminated)
                for (int c = 1; c <= OC::Attribute; ++c) g->setCellForeColor(r, c, kGreyText);
        }
        fillUnitTree(office);
    });
    g->setRedraw(true);
    addButton->setEnabled(true);
    for (QPushButton* b : {editButton, deleteButton, terminateButton, holdingsButton, feesButton}) b->setEnabled(false);
}

void Frm业主信息::fillUnitTree(const QString& office)
{
    unitPickerTree->clear();
    QHash<qint64, QTreeWidgetItem*> buildings;
    for (const TreeRow& r : unitTree(Db::shared(), office)) {
        QTreeWidgetItem* b = buildings.value(r.buildingId);
        if (!b) {
            b = new QTreeWidgetItem(unitPickerTree, {r.address});
            b->setData(0, Qt::UserRole, QStringLiteral("L%1").arg(r.buildingId));
            buildings.insert(r.buildingId, b);
        }
        if (r.unitId) {
            auto* u = new QTreeWidgetItem(b, {r.room});
            u->setData(0, Qt::UserRole, QStringLiteral("D%1").arg(r.unitId));
        }
    }
}

void Frm业主信息::rowClick()
{
    editPanel->hide();
    holdingsPanel->hide();
    const int row = ownerRow();
    if (ownerList->Rows() <= 1 || row < 0) return;
    ownerList->selectRow(row);
    const ListedOwner* kept = ownerAt(row);
    const bool active = !kept || !kept->owner.terminated;
    for (QPushButton* b : {editButton, deleteButton, terminateButton, holdingsButton, feesButton}) b->setEnabled(active);
}

void Frm业主信息::addOwner()
{
    editTitle->setText(QStringLiteral("新增业主信息"));
    for (int i = 1; i <= 6; ++i) ownerBoxes[i]->clear();
    autoNumber->setEnabled(true);
    // The mode first: the tick only switches the number box of a new owner.
    setMode(Mode::Adding);
    autoNumberClicked();
    attributeChoice->setCurrentIndex(0);
    centre(editPanel);
    editPanel->show();
    editPanel->raise();
    lockList(true);
}

void Frm业主信息::autoNumberClicked()
{
    if (mode() == Mode::Editing) return;
    if (autoNumber->isChecked()) {
        ownerBoxes[0]->setText(kAutoPlaceholder);
        ownerBoxes[0]->setReadOnly(true);
    } else {
        ownerBoxes[0]->clear();
        ownerBoxes[0]->setReadOnly(false);
        ownerBoxes[0]->setFocus();
    }
}

void Frm业主信息::editOwner()
{
    const ListedOwner* kept = ownerAt(ownerRow());
    if (!kept) return;
    editTitle->setText(QStringLiteral("修改业主信息"));
    m_ownerBinder.show(kept->owner);
    ownerBoxes[5]->setText(kept->area);
    // The owner is the row's; its number cannot be edited into another owner's.
    ownerBoxes[0]->setReadOnly(true);
    autoNumber->setEnabled(false);
    setMode(Mode::Editing);
    centre(editPanel);
    editPanel->show();
    editPanel->raise();
    lockList(true);
}

void Frm业主信息::saveOwner()
{
    if (ownerBoxes[0]->text().isEmpty()) {
        Messages::tell(QStringLiteral("请输入业主编号！"));
        return;
    }
    if (ownerBoxes[1]->text().isEmpty()) {
        Messages::tell(QStringLiteral("请输入业主名称！"));
        return;
    }
    Owner o;
    m_ownerBinder.read(o);
    Db& db = Db::shared();
    int row = ownerRow();
    if (!runGuarded([&] {
            if (mode() != Mode::Adding) {
                const ListedOwner* kept = ownerAt(row);
                if (!kept) return false;
                o.id = kept->owner.id;
                o.number = kept->owner.number;
                if (!updateOwner(db, o)) {
                    Messages::tell(QStringLiteral("出现未知错误！"));
                    return false;
                }
                o.terminated = kept->owner.terminated;
            } else {
                o.office = officeChoice->code();
                if (!insertOwner(db, o, autoNumber->isChecked())) {
                    Messages::tell(QStringLiteral("您输入的业主编号已经被使用，请输入新的编号！"));
                    return false;
                }
                ownerBoxes[0]->setText(o.number);
                row = ownerList->Rows();
                ownerList->setRows(row + 1);
                m_owners.append(ListedOwner());
                ownerList->setTextMatrix(row, OC::No, QString::number(row));
                ownerList->setRow(row);
            }
            return true;
        }))
        return;
    writeOwnerRow(row, o);
    rowClick();
    editPanel->hide();
    lockList(false);
    rowClick();
}

void Frm业主信息::closeEdit()
{
    editPanel->hide();
    lockList(false);
    for (QPushButton* b : {editButton, deleteButton, terminateButton, holdingsButton, feesButton}) b->setEnabled(false);
    rowClick();
}

void Frm业主信息::endOwner()
{
    const int row = ownerRow();
    ListedOwner* kept = ownerAt(row);
    if (!kept) return;
    const QString number = kept->owner.number;
    const QString name = kept->owner.name;
    if (!runGuarded([&] {
            Db& db = Db::shared();
            if (openHoldings(db, number) > 0) {
                Messages::info(name + QStringLiteral("的产业未全部终止或删除，不能终止该业主！"));
                return false;
            }
            if (!Messages::askYesNo(QStringLiteral("确认要终止") + name + QStringLiteral("？"))) return false;
            if (terminateOwner(db, number, QDate::currentDate()) == EndResult::HoldingsOpen) {
                Messages::info(name + QStringLiteral("的产业未全部终止或删除，不能终止该业主！"));
                return false;
            }
            return true;
        }))
        return;
    kept->owner.terminated = true;
    ownerList->setTextMatrix(row, OC::Terminated, QStringLiteral("是"));
    for (QPushButton* b : {editButton, deleteButton, terminateButton, holdingsButton, feesButton}) b->setEnabled(false);
}

void Frm业主信息::removeOwner()
{
    const int row = ownerRow();
    const ListedOwner* kept = ownerAt(row);
    if (!kept) return;
    const QString number = kept->owner.number;
    const QString name = kept->owner.name;
    const QString openText = name + QStringLiteral("的产业未全部终止或删除，业主不能删除！");
    const QString paidText = name + QStringLiteral("已经建立应收帐并有收款记录，业主不能删除！");
    if (!runGuarded([&] {
            Db& db = Db::shared();
            if (openHoldings(db, number) > 0) {
                Messages::info(openText);
                return false;
            }
            if (hasCollections(db, number)) {
                Messages::info(paidText);
                return false;
            }
            if (!Messages::askYesNo(QStringLiteral("确认要删除") + name + QStringLiteral("？"))) return false;
            switch (deleteOwner(db, number, QDate::currentDate())) {
            case EndResult::HoldingsOpen: Messages::info(openText); return false;
            case EndResult::Collected: Messages::info(paidText); return false;
            case EndResult::MonthClosed: Messages::info(QStringLiteral("该月已封帐,不能删除!")); return false;
            default: break;
            }
            return true;
        }))
        return;
    if (ownerList->Rows() == 2) {
        ownerList->clearBody();
        m_owners.clear();
    } else {
        ownerList->RemoveItem(row);
        m_owners.removeAt(row - 1);
    }
    addButton->setEnabled(true);
    for (QPushButton* b : {editButton, deleteButton, terminateButton, holdingsButton, feesButton}) b->setEnabled(false);
}

// ---- Holdings -------------------------------------------------------------------

void Frm业主信息::showTotal()
{
    const Decimal total = heldArea(Db::shared(), m_panelOwner, QDate::currentDate());
    totalArea->setText(QStringLiteral("总面积：") + total.toPlainString());
    const int row = ownerRow();
    if (row > 0) {
        const QString shown = total.isZero() ? QString() : total.toPlainString();
        if (ListedOwner* kept = ownerAt(row)) kept->area = shown;
        ownerList->setTextMatrix(row, OC::Area, shown);
    }
}

void Frm业主信息::refreshHoldings()
{
    for (QLineEdit* e : holdingBoxes) e->clear();
    transferButton->setEnabled(false);
    feesButton->setEnabled(false);
    transferHint->show();
    holdingMessage->clear();
    showTotal();
    Grid* g = holdingList;
    g->clearBody();
    m_holdings.clear();
    const QList<Holding> list = listHoldings(Db::shared(), m_panelOwner);
    m_holdings = list;
    g->setRows(1 + int(list.size()));
    int r = 0;
    for (const Holding& h : list) {
        ++r;
        const QStringList cells = {QString::number(r),
                                   h.building,
                                   h.room,
                                   h.area.toPlainString(),
                                   userDateText(h.purchase),
                                   userDateText(h.transfer),
                                   QString::number(h.accountId),
                                   QString::number(h.unitId),
                                   QString::number(h.id)};
        setGridRow(g, r, h.id, cells);
        if (h.end.isValid())
            for (int c = HC::Building; c <= HC::Area; ++c) g->setCellBackColor(r, c, QColor(235, 253, 149));
    }
    if (list.isEmpty()) {
        // An owner without holdings starts adding at once, with the save ready.
        setAddingHolding(true);
        saveHoldingButton->setEnabled(true);
        pickUnitButton->show();
    } else {
        setAddingHolding(false);
        saveHoldingButton->setEnabled(false);
        pickUnitButton->hide();
    }
}

void Frm业主信息::showHoldings()
{
    const ListedOwner* kept = ownerAt(ownerRow());
    if (!kept) return;
    m_panelOwner = kept->owner.number;
    if (!runGuarded([&] { refreshHoldings(); })) return;
    centre(holdingsPanel);
    holdingsPanel->show();
    holdingsPanel->raise();
    holdingBoxes[0]->setFocus();
    lockList(true);
}

void Frm业主信息::chooseUnit(QTreeWidgetItem* node)
{
    holdingMessage->clear();
    const QString key = node ? node->data(0, Qt::UserRole).toString() : QString();
    if (m_addingHolding && key.startsWith(QLatin1Char('D'))) {
        const qint64 unit = key.mid(1).toLongLong();
        for (const Holding& listed : std::as_const(m_holdings)) {
            if (listed.unitId == unit) {
                holdingMessage->setText(QStringLiteral("已经在列表中"));
                return;
            }
        }
        if (!runGuarded([&] {
                Db& db = Db::shared();
                const QString holder = currentHolder(db, unit);
                if (!holder.isEmpty()) {
                    holdingMessage->setText(QStringLiteral("目前产权人：") + holder);
                    return false;
                }
                lettableCheck->setChecked(isLettable(db, unit));
                m_loadedLettable = lettableCheck->isChecked();
                holdingBoxes[0]->setText(node->parent() ? node->parent()->text(0) : QString());
                holdingBoxes[1]->setText(node->text(0));
                if (auto a = unitArea(db, unit)) holdingBoxes[2]->setText(a->toPlainString());
                m_unitId = unit;
                return true;
            }))
            return;
    }
    unitPicker->hide();
}

void Frm业主信息::loadHolding()
{
    pickUnitButton->hide();
    const int row = holdingList->Row();
    if (holdingList->Rows() <= 1 || row < 1) return;
    const Holding* listed = holdingAt(row);
    if (!listed) return;
    if (!runGuarded([&] {
            Db& db = Db::shared();
            const qint64 unit = listed->unitId;
            lettableCheck->setChecked(isLettable(db, unit));
            m_loadedLettable = lettableCheck->isChecked();
            holdingBoxes[0]->setText(listed->building);
            holdingBoxes[1]->setText(listed->room);
            holdingBoxes[2]->setText(listed->area.toPlainString());
            if (auto h = owners::loadHolding(db, listed->id)) {
                holdingBoxes[3]->setText(userDateText(h->purchase));
                holdingBoxes[4]->setText(userDateText(h->apportionStart));
                holdingBoxes[5]->setText(userDateText(h->transfer));
                holdingBoxes[6]->setText(userDateText(h->apportionStop));
                holdingBoxes[7]->setText(userDateText(h->start));
                holdingBoxes[8]->setText(userDateText(h->end));
            }
            m_unitId = unit;
        }))
        return;
    setAddingHolding(false);
    saveHoldingButton->setEnabled(true);
    transferButton->setEnabled(true);
    setTransferring(false);
    transferHint->show();
    if (!holdingBoxes[5]->text().isEmpty()) {
        transferButton->setEnabled(false);
        transferHint->hide();
    }
    feesButton->setEnabled(true);
    holdingList->selectRow(row);
}

void Frm业主信息::toggleAddHolding()
{
    if (!m_addingHolding) {
        setAddingHolding(true);
        for (QLineEdit* e : holdingBoxes) e->clear();
        m_unitId = 0;
        saveHoldingButton->setEnabled(true);
        pickUnitButton->show();
        transferButton->setEnabled(false);
        feesButton->setEnabled(false);
        transferHint->show();
    } else {
        setAddingHolding(false);
        saveHoldingButton->setEnabled(false);
        pickUnitButton->hide();
    }
}

void Frm业主信息::toggleTransfer()
{
    if (!m_transferring) {
        setTransferring(true);
        transferHint->hide();
    } else {
        setTransferring(false);
        transferHint->show();
    }
}

void Frm业主信息::saveHoldingEntry()
{
    if (holdingBoxes[0]->text().isEmpty()) return plainNote(QStringLiteral("楼信息没有选择，请选择楼信息！"));
    if (holdingBoxes[1]->text().isEmpty() || m_unitId == 0) return plainNote(QStringLiteral("室信息没有选择，请选择室信息"));
    struct DateCheck {
        int box;
        const char* bad;
    };
    const DateCheck checks[] = {{3, "购房日期非法"}, {4, "分摊开始日期非法"}, {5, "转让日期非法"}, {6, "停止分摊日期非法"}};
    for (const DateCheck& c : checks)
        if (!holdingBoxes[c.box]->text().isEmpty() && !parseUserDate(holdingBoxes[c.box]->text()).isValid())
            return plainNote(QString::fromUtf8(c.bad));
    if (holdingBoxes[7]->text().isEmpty()) return plainNote(QStringLiteral("请输入起始日期"));
    if (!parseUserDate(holdingBoxes[7]->text()).isValid()) return plainNote(QStringLiteral("起始日期非法"));
    if (!holdingBoxes[8]->text().isEmpty()) {
        if (!parseUserDate(holdingBoxes[8]->text()).isValid()) return plainNote(QStringLiteral("终止日期非法"));
        if (!Messages::askYesNo(QStringLiteral("确认") + holdingBoxes[0]->text() + QStringLiteral("\\") + holdingBoxes[1]->text() +
                                QStringLiteral("不属于其产业了？"))) {
            holdingBoxes[8]->clear();
            return;
        }
    }
    const std::optional<Decimal> area =
        holdingBoxes[2]->text().trimmed().isEmpty() ? std::optional<Decimal>(Decimal()) : Decimal::parse(holdingBoxes[2]->text());
    if (!area) return plainNote(QStringLiteral("面积必须是数字！"));

    HoldingSave s;
    s.adding = m_addingHolding;
    const int hrow = holdingList->Row();
    if (!s.adding) {
        if (hrow < 1) return;
        const Holding* listed = holdingAt(hrow);
        s.holdingId = listed ? listed->id : 0;
        s.accountId = listed ? listed->accountId : 0;
    }
    const ListedOwner* owner = ownerAt(ownerRow());
    s.unitId = m_unitId;
    s.ownerNumber = m_panelOwner;
    s.ownerName = owner ? owner->owner.name : QString();
    s.ownerContact = owner ? owner->owner.contact : QString();
    s.area = *area;
    s.purchase = parseUserDate(holdingBoxes[3]->text());
    s.apportionStart = parseUserDate(holdingBoxes[4]->text());
    s.transfer = parseUserDate(holdingBoxes[5]->text());
    s.apportionStop = parseUserDate(holdingBoxes[6]->text());
    s.start = parseUserDate(holdingBoxes[7]->text());
    s.end = parseUserDate(holdingBoxes[8]->text());
    s.lettable = lettableCheck->isChecked();
    s.loadedLettable = m_loadedLettable;
    if (!runGuarded([&] {
            const HoldingResult r = saveHolding(Db::shared(), s, QDate::currentDate());
            if (r.kind == HoldingResult::Refused) {
                plainNote(r.message);
                return false;
            }
            const QString leased = QStringLiteral("所选房产目前有租赁客户 %1，暂不能修改成不可出租状态。").arg(r.tenant);
            if (r.kind == HoldingResult::LeasedRefused) {
                plainNote(leased);
                return false;
            }
            if (r.kind == HoldingResult::AccountExists) {
                plainNote(QStringLiteral(
                              "所选房产目前已经有业主：%1，请核对业主信息。要在把原业主迁出处理完成后才能把现在的业主信息添加到数据库中。")
                              .arg(r.accountName));
                return false;
            }
            if (s.adding && !r.tenant.isNull() && !r.lettingWritten) plainNote(leased);
            if (r.lettingWritten) m_loadedLettable = s.lettable;
            refreshHoldings();
            showTotal();
            return true;
        }))
        return;
    if (keepAdding->isChecked()) {
        setAddingHolding(false);
        toggleAddHolding();
    } else {
        setAddingHolding(false);
        saveHoldingButton->setEnabled(false);
        pickUnitButton->hide();
    }
}

void Frm业主信息::leaveHoldings()
{
    holdingsPanel->hide();
    unitPicker->hide();
    lockList(false);
}

// ---- Fee standards --------------------------------------------------------------

QString Frm业主信息::feeItemEntry(const QString& code) const
{
    const int i = feeItemChoice->indexOfCode(code);
    if (i >= 0) return feeItemChoice->itemText(i);
    return QString();
}

QString Frm业主信息::departmentEntry(const QString& number) const
{
    if (number.isEmpty()) return QString();
    const QString key = QStringLiteral("$") + number;
    for (QTreeWidgetItemIterator it(departmentTree); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == key) return (*it)->text(0);
    return QString();
}

void Frm业主信息::showFeeLine(int row, const ownerfees::Standard& s, const QString& itemEntry, const QString& deptEntry)
{
    Grid* g = feeList;
    const QStringList cells = {QString::number(row),
                               itemEntry,
                               s.rate.toPlainString(),
                               s.byArea ? QStringLiteral("是") : QString(),
                               s.precision,
                               s.rounding,
                               deptEntry,
                               userDateText(s.start),
                               userDateText(s.end),
                               s.note};
    for (int c = 0; c < cells.size(); ++c) g->setTextMatrix(row, c, cells[c]);
    g->setTextMatrix(row, FC::Id, QString::number(s.id));
    g->setRowData(row, s.id);
    const ListedFee line{s, itemEntry, deptEntry};
    if (row - 1 < m_fees.size())
        m_fees[row - 1] = line;
    else
        m_fees.append(line);
}

void Frm业主信息::openFees()
{
    const int hrow = holdingList->Row();
    if (hrow < 1) return;
    const Holding* listed = holdingAt(hrow);
    m_account = listed ? listed->accountId : 0;
    Grid* g = feeList;
    g->clearBody();
    m_fees.clear();
    if (!runGuarded([&] {
            const QList<ownerfees::Standard> list = ownerfees::list(Db::shared(), m_account);
            g->setRows(1 + int(list.size()));
            int r = 0;
            for (const ownerfees::Standard& s : list) {
                ++r;
                showFeeLine(r, s, feeItemEntry(s.item), departmentEntry(s.department));
                g->setRow(r);
            }
            if (list.isEmpty()) {
                setAddingFee(false);
                toggleAddFee();
            } else {
                setAddingFee(false);
                saveFeeButton->setEnabled(false);
                deleteFeeButton->setEnabled(false);
            }
        }))
        return;
    centre(feePanel);
    feePanel->show();
    feePanel->raise();
    lockList(true);
}

void Frm业主信息::feeLineClick()
{
    Grid* g = feeList;
    const int row = g->Row();
    if (g->Rows() <= 1 || row < 1) return;
    const ListedFee* line = feeAt(row);
    if (!line) return;
    const ownerfees::Standard& s = line->standard;
    if (!line->itemEntry.isEmpty()) feeItemChoice->setCurrentIndex(feeItemChoice->findText(line->itemEntry));
    feeRate->setText(s.rate.toPlainString());
    byAreaCheck->setChecked(s.byArea);
    for (QRadioButton* o : precisionOptions)
        if (o->text() == s.precision) o->setChecked(true);
    if (!s.rounding.isEmpty()) roundingChoice->setCurrentIndex(roundingChoice->findText(s.rounding));
    feeDepartment->setText(line->departmentEntry);
    feeStart->setText(userDateText(s.start));
    feeEnd->setText(userDateText(s.end));
    feeNote->setText(s.note);
    setAddingFee(false);
    saveFeeButton->setEnabled(true);
    deleteFeeButton->setEnabled(true);
    for (QWidget* w : {static_cast<QWidget*>(feeEnd), static_cast<QWidget*>(feeEndButton),
                       static_cast<QWidget*>(feePanel->findChild<QLabel*>(QStringLiteral("endCaption")))})
        w->setEnabled(true);
    g->selectRow(row);
}

void Frm业主信息::toggleAddFee()
{
    if (!m_addingFee) {
        setAddingFee(true);
        feeItemChoice->setCurrentIndex(-1);
        roundingChoice->setCurrentIndex(-1);
        feeRate->clear();
        feeEnd->clear();
        feeNote->clear();
        saveFeeButton->setEnabled(true);
        deleteFeeButton->setEnabled(false);
        for (QWidget* w : {static_cast<QWidget*>(feeEnd), static_cast<QWidget*>(feeEndButton),
                           static_cast<QWidget*>(feePanel->findChild<QLabel*>(QStringLiteral("endCaption")))})
            w->setEnabled(false);
    } else if (feeList->Rows() > 1) {
        feeLineClick();
    }
}

void Frm业主信息::saveFee()
{
    if (feeItemChoice->currentIndex() < 0) return plainNote(QStringLiteral("请选择收费项目"));
    const QDate start = parseUserDate(feeStart->text());
    if (!start.isValid()) return plainNote(QStringLiteral("起始日期非法"));
    const QDate end = parseUserDate(feeEnd->text());
    if (!feeEnd->text().isEmpty() && !end.isValid()) return plainNote(QStringLiteral("终止日期非法"));
    const std::optional<Decimal> rate = Decimal::parse(feeRate->text());
    if (!rate) return plainNote(QStringLiteral("收费标准必须是数字，请重新输入！"));
    if (const QString why = ownerfees::rateRefusal(*rate); !why.isEmpty()) return plainNote(why);
    if (end.isValid() && end < start) return plainNote(QStringLiteral("停止日期不能早于开始日期！"));
    const QString itemEntry = feeItemChoice->currentText();
    if (end.isValid() && !Messages::askYesNo(QStringLiteral("确认从") + feeEnd->text() + QStringLiteral("起停止收取") + itemEntry +
                                             QStringLiteral("费用？")))
        return;
    ownerfees::Standard s;
    s.accountId = m_account;
    s.item = feeItemChoice->code();
    s.rate = *rate;
    s.byArea = byAreaCheck->isChecked();
    for (QRadioButton* o : precisionOptions)
        if (o->isChecked()) s.precision = o->text();
    s.rounding = roundingChoice->currentIndex() < 0 ? QString() : roundingChoice->currentText();
    s.department = feeDepartment->text().isEmpty() ? QString() : parties::codeOf(feeDepartment->text());
    s.start = start;
    s.end = end;
    s.note = feeNote->text();
    const bool adding = m_addingFee;
    Grid* g = feeList;
    int row = g->Row();
    if (!runGuarded([&] {
            ownerfees::Check result;
            if (adding) {
                result = ownerfees::insert(Db::shared(), s);
            } else {
                const ListedFee* line = feeAt(row);
                if (row < 1) return false;
                s.id = line ? line->standard.id : 0;
                result = ownerfees::update(Db::shared(), s);
            }
            if (result == ownerfees::Check::Overlaps) {
                plainNote(QStringLiteral("该收费项目在这段时间内已有收费标准，时间不能重叠！"));
                return false;
            }
            if (result == ownerfees::Check::EndBeforeStart) {
                plainNote(QStringLiteral("停止日期不能早于开始日期！"));
                return false;
            }
            if (adding) {
                row = g->Rows();
                g->setRows(row + 1);
            } else {
                // Keep what an empty choice left stored.
                for (const ownerfees::Standard& stored : ownerfees::list(Db::shared(), m_account))
                    if (stored.id == s.id) s = stored;
            }
            showFeeLine(row, s, itemEntry, departmentEntry(s.department).isEmpty() ? feeDepartment->text() : departmentEntry(s.department));
            if (!adding && s.end.isValid())
                for (int c = 1; c < FC::Id; ++c) g->setCellBackColor(row, c, QColor(235, 253, 149));
            g->setRow(row);
            return true;
        }))
        return;
    setAddingFee(false);
    deleteFeeButton->setEnabled(true);
    feeEnd->setEnabled(true);
    feeEndButton->setEnabled(true);
    feePanel->findChild<QLabel*>(QStringLiteral("endCaption"))->setEnabled(true);
}

void Frm业主信息::removeFee()
{
    Grid* g = feeList;
    const int row = g->Row();
    if (row < 1 || row >= g->Rows()) return;
    const ListedFee* line = feeAt(row);
    if (!line) return;
    if (!Messages::askYesNo(QStringLiteral("确认要删除") + line->itemEntry + QStringLiteral("收费项目？"))) return;
    const QString item = line->standard.item;
    // The fee item goes with every standard of it on this account, ended ones included.
    if (!runGuarded([&] { ownerfees::removeItem(Db::shared(), m_account, item); })) return;
    for (int r = g->Rows() - 1; r >= 1; --r) {
        if (r > m_fees.size() || m_fees.at(r - 1).standard.item != item) continue;
        m_fees.removeAt(r - 1);
        if (g->Rows() == 2)
            g->clearBody();
        else
            g->RemoveItem(r);
    }
    for (int r = 1; r < g->Rows(); ++r) g->setTextMatrix(r, FC::No, QString::number(r));
    saveFeeButton->setEnabled(false);
    deleteFeeButton->setEnabled(false);
}

void Frm业主信息::leaveFees()
{
    feePanel->hide();
    departmentTree->hide();
    lockList(false);
}
