/*
 * Shows an owner's holdings in a grid and lets the user add one, edit it or enter its transfer.
 * load keeps the owner and refresh rebuilds the list from the database; a row click fills the nine
 * boxes through loadHolding, while in adding mode the unit picker fills them through chooseUnit.
 * Both paths set m_unitId and the loaded lettable state, which save needs along with the box
 * texts. The flags m_adding and m_transferring drive the button captions, and m_adding also
 * decides whether save adds a holding or changes the selected one. A successful save runs refresh,
 * so the grid shows what was stored.
 */
#include "parties/ownerholdingspanel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/dateparse.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/guarded.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/session.h"
#include "parties/frmowner_columns.h"

namespace {

// The panel tells its checks in plain boxes: no icon, no title of its own.
void holdingsNote(const QString& text)
{
    Messages::info(text, Messages::appTitle(), MsgIcon::None);
}

} // namespace

namespace parties {
namespace HC = owners::holdinggrid;
} // namespace parties

using namespace parties;
using namespace parties::owners;

// Builds the panel and a second overlay for the unit picker. The picker is created on the same
// area, not inside this panel, so hiding the panel does not hide it and leave has to do so itself.
OwnerHoldingsPanel::OwnerHoldingsPanel(QWidget* area) : OverlayPanel(area, QStringLiteral("Picture2"), QStringLiteral("商户租赁商铺"))
{
    QVBoxLayout* body = bodyLayout();
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("message"));
    m_message->setStyleSheet(QStringLiteral("color: red;"));
    body->addWidget(m_message);
    m_list = new Grid(this);
    m_list->setObjectName(QStringLiteral("MSFlexGrid2"));
    m_list->setCols(HC::Count);
    m_list->setRows(1);
    m_list->setFixedRows(1);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    const QStringList heads = {QStringLiteral("序"),
                               QStringLiteral("楼"),
                               QStringLiteral("室"),
                               QStringLiteral("面积"),
                               QStringLiteral("租赁日期"),
                               QStringLiteral("转让日期"),
                               QString(),
                               QString(),
                               QString()};
    // The three zero widths hide the account, unit and holding ids that refresh writes into the
    // last cells. Headings, widths and the cells built in refresh share one column order and must
    // be changed together.
    const int widths[] = {500, 3000, 1200, 1100, 1500, 1500, 0, 0, 0};
    for (int c = 0; c < HC::Count; ++c) {
        m_list->setTextMatrix(0, c, heads[c]);
        m_list->setFixedAlignment(c, Grid::AlignCenter);
        m_list->setColWidth(c, widths[c]);
    }
    m_list->setMinimumHeight(150);
    body->addWidget(m_list, 1);

    auto* g = new QGridLayout;
    // The position in this list is the box number used throughout: 0 building, 1 room, 2 area, 3
    // to 8 the dates. loadHolding, save and the text handlers all address the boxes by these
    // numbers.
    const char* captions[] = {"楼", "室", "面积", "购房日期", "分摊开始日期", "转让日期", "停止分摊日期", "起始收费日期", "停止收费日期"};
    for (int i = 0; i < 9; ++i) {
        if (i < 3) {
            m_boxes[i] = namedLineEdit(this, QStringLiteral("Text2_%1").arg(i));
            continue;
        }
        m_dates[i] = new DateBox(this, QStringLiteral("Text2_%1").arg(i), QStringLiteral("Command20_%1").arg(i));
        // The inner edit of each date box is kept beside the plain ones, so loops can clear or
        // read all nine boxes alike. m_dates is filled only from index 3 up.
        m_boxes[i] = m_dates[i]->edit();
    }
    // Each logical column takes two grid columns, the caption at col * 2 and the field right after
    // it: col 2 puts them in 4 and 5. That is why the odd columns get the stretch below.
    auto place = [&](int i, int row, int col, int span = 1) {
        g->addWidget(new QLabel(QString::fromUtf8(captions[i]), this), row, col * 2);
        auto* h = new QHBoxLayout;
        h->setSpacing(2);
        h->addWidget(i >= 3 ? static_cast<QWidget*>(m_dates[i]) : m_boxes[i], 1);
        if (i == 1) {
            m_pickUnitButton = namedButton(this, QStringLiteral("选择"), QStringLiteral("Command21"));
            h->addWidget(m_pickUnitButton);
        }
        g->addLayout(h, row, col * 2 + 1, 1, span * 2 - 1);
    };
    place(0, 0, 0);
    place(1, 0, 1);
    place(2, 0, 2);
    place(3, 1, 0);
    place(4, 1, 1);
    place(7, 1, 2);
    place(5, 2, 0);
    place(6, 2, 1);
    place(8, 2, 2);
    for (int c : {1, 3, 5}) g->setColumnStretch(c, 1);
    body->addLayout(g);
    m_transferHint = new QLabel(QStringLiteral("如业主已经把房产转让出去，请按【转让】按钮，输入转让信息。并按【保存】按钮"), this);
    m_transferHint->setAlignment(Qt::AlignCenter);
    m_transferHint->setObjectName(QStringLiteral("transferHint"));
    m_transferHint->setAutoFillBackground(true);
    m_transferHint->setStyleSheet(QStringLiteral("background: #fff8d0; border: 1px solid #c0a040;"));
    // Lies over the whole third row, on top of the transfer, apportion stop and charge stop boxes.
    // Showing the hint therefore covers these three dates, and hiding it is what makes them
    // reachable.
    g->addWidget(m_transferHint, 2, 0, 1, 6);

    auto* info = new QHBoxLayout;
    m_lettable = new QCheckBox(QStringLiteral("可出租"), this);
    m_lettable->setObjectName(QStringLiteral("lettable"));
    info->addWidget(m_lettable);
    m_totalArea = new QLabel(QStringLiteral("总面积："), this);
    m_totalArea->setObjectName(QStringLiteral("totalArea"));
    m_totalArea->setMinimumWidth(220);
    info->addWidget(m_totalArea);
    info->addStretch(1);
    auto* swatch = new QLabel(this);
    swatch->setFixedSize(30, 16);
    swatch->setStyleSheet(QStringLiteral("background: rgb(235,253,149); border: 1px solid gray;"));
    info->addWidget(swatch);
    info->addWidget(new QLabel(QStringLiteral("表示已转让"), this));
    body->addLayout(info);
    auto* b = new QHBoxLayout;
    m_keepAdding = new QCheckBox(QStringLiteral("连续新增"), this);
    m_keepAdding->setObjectName(QStringLiteral("keepAdding"));
    b->addWidget(m_keepAdding);
    b->addStretch(1);
    m_addButton = namedButton(this, QStringLiteral("新增"), QStringLiteral("Command10"));
    m_saveButton = namedButton(this, QStringLiteral("保存"), QStringLiteral("Command11"));
    m_transferButton = namedButton(this, QStringLiteral("转让"), QStringLiteral("Command22"));
    m_feesButton = namedButton(this, QStringLiteral("收费标准设置"), QStringLiteral("Command7"));
    m_leaveButton = namedButton(this, QStringLiteral("取消/返回"), QStringLiteral("Command12"));
    for (QPushButton* x : {m_addButton, m_saveButton, m_transferButton, m_feesButton, m_leaveButton}) b->addWidget(x);
    body->addLayout(b);
    this->resize(860, 520);

    // Unit picker.
    auto* picture5Panel = new OverlayPanel(area, QStringLiteral("Picture5"), QStringLiteral("商场商铺列表"));
    m_unitPicker = picture5Panel;
    QVBoxLayout* pb = picture5Panel->bodyLayout();
    m_unitPickerTitle = new QLabel(m_unitPicker);
    m_unitPickerTitle->setObjectName(QStringLiteral("unitPickerTitle"));
    pb->addWidget(m_unitPickerTitle);
    m_unitPickerTree = new QTreeWidget(m_unitPicker);
    m_unitPickerTree->setObjectName(QStringLiteral("TreeView1"));
    m_unitPickerTree->setHeaderHidden(true);
    pb->addWidget(m_unitPickerTree, 1);
    m_unitPicker->resize(300, 460);

    // The close mark takes the same way out as the leave button, so the picker goes too and the
    // screen is told.
    onClose = [this] { leave(); };
    picture5Panel->onClose = [this] { m_unitPicker->hide(); };
    connect(m_pickUnitButton, &QPushButton::clicked, this, [this] {
        // Lines up the right edges: with the panel at x = 100 and 860 wide, right() is 959, so a
        // picker 300 wide starts at 659.
        m_unitPicker->move(this->geometry().right() - m_unitPicker->width(), this->y());
        m_unitPicker->show();
        m_unitPicker->raise();
    });
    connect(m_unitPickerTree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n, int) { chooseUnit(n); });
    connect(m_list, &Grid::cellClickedAt, this, [this](int, int) { loadHolding(); });
    connect(m_addButton, &QPushButton::clicked, this, [this] { toggleAdd(); });
    connect(m_saveButton, &QPushButton::clicked, this, [this] { save(); });
    connect(m_transferButton, &QPushButton::clicked, this, [this] { toggleTransfer(); });
    connect(m_leaveButton, &QPushButton::clicked, this, [this] { leave(); });
    connect(m_feesButton, &QPushButton::clicked, this, [this] {
        if (onFees) onFees();
    });
    // The purchase date is copied to the apportion start and the charge start on every change,
    // including when it is cleared. To give those two their own values, set them after box 3.
    connect(m_boxes[3], &QLineEdit::textChanged, this, [this](const QString& t) {
        m_boxes[4]->setText(t);
        m_boxes[7]->setText(t);
    });
    // The transfer date is copied in the same way to both stop dates, so entering a transfer also
    // fills the charge stop, which makes save ask for confirmation.
    connect(m_boxes[5], &QLineEdit::textChanged, this, [this](const QString& t) {
        m_boxes[6]->setText(t);
        m_boxes[8]->setText(t);
    });
}

// Changes only the flag and the caption. Which buttons are enabled and whether the pick button
// shows is left to the caller, since it differs from case to case.
void OwnerHoldingsPanel::setAdding(bool on)
{
    m_adding = on;
    m_addButton->setText(on ? QStringLiteral("取消新增") : QStringLiteral("新增"));
}

void OwnerHoldingsPanel::setTransferring(bool on)
{
    m_transferring = on;
    m_transferButton->setText(on ? QStringLiteral("取消转让") : QStringLiteral("转让"));
}

// Grid row 1 is the first holding, at index 0, because row 0 holds the headings. The pointer leads
// into m_holdings, so it must not be used after refresh has replaced that list.
const Holding* OwnerHoldingsPanel::holdingAt(int row) const
{
    return row >= 1 && row <= m_holdings.size() ? &m_holdings[row - 1] : nullptr;
}

// Makes one node per building, however its rows are spread, by remembering the nodes by id. A row
// with unit id 0 gives the building alone. The keys carry a prefix, such as L12 for a building and
// D57 for a unit, by which chooseUnit tells them apart.
void OwnerHoldingsPanel::fillUnits(const QString& office)
{
    m_unitPickerTree->clear();
    QHash<qint64, QTreeWidgetItem*> buildings;
    for (const TreeRow& r : unitTree(Db::shared(), office)) {
        QTreeWidgetItem* b = buildings.value(r.buildingId);
        if (!b) {
            b = new QTreeWidgetItem(m_unitPickerTree, {r.address});
            b->setData(0, Qt::UserRole, QStringLiteral("L%1").arg(r.buildingId));
            buildings.insert(r.buildingId, b);
        }
        if (r.unitId) {
            auto* u = new QTreeWidgetItem(b, {r.room});
            u->setData(0, Qt::UserRole, QStringLiteral("D%1").arg(r.unitId));
        }
    }
}

// Gives no value when no body row is selected, and 0 when the row has no holding behind it, so the
// caller has to tell these two apart.
std::optional<qint64> OwnerHoldingsPanel::chosenAccount() const
{
    const int row = m_list->Row();
    if (row < 1) return std::nullopt;
    const Holding* listed = holdingAt(row);
    return listed ? listed->accountId : 0;
}

// The total is queried for today's date and not summed from the grid, which also lists holdings
// already given up. The same figure goes to onTotal, if set.
void OwnerHoldingsPanel::showTotal()
{
    const Decimal total = heldArea(Db::shared(), m_owner.number, QDate::currentDate());
    m_totalArea->setText(QStringLiteral("总面积：") + total.toPlainString());
    if (onTotal) onTotal(total);
}

// Brings the panel back to its state with nothing chosen: boxes emptied, transfer and fees
// disabled, and the hint shown. m_holdings is replaced together with the grid rows, because
// holdingAt relies on both having the same order.
void OwnerHoldingsPanel::refresh()
{
    for (QLineEdit* e : m_boxes) e->clear();
    m_transferButton->setEnabled(false);
    m_feesButton->setEnabled(false);
    m_transferHint->show();
    m_message->clear();
    showTotal();
    Grid* g = m_list;
    g->clearBody();
    m_holdings.clear();
    const QList<Holding> held = listHoldings(Db::shared(), m_owner.number);
    m_holdings = held;
    g->setRows(1 + int(held.size()));
    int r = 0;
    for (const Holding& h : held) {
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
        // The end of the holding, not its transfer date, decides the colour, and only the
        // building, room and area cells are painted.
        if (h.end.isValid())
            for (int c = HC::Building; c <= HC::Area; ++c) g->setCellBackColor(r, c, QColor(235, 253, 149));
    }
    if (held.isEmpty()) {
        // An owner without holdings starts adding at once, with the save ready.
        setAdding(true);
        m_saveButton->setEnabled(true);
        m_pickUnitButton->show();
    } else {
        // With rows listed, saving stays disabled until loadHolding or toggleAdd gives it
        // something to save.
        setAdding(false);
        m_saveButton->setEnabled(false);
        m_pickUnitButton->hide();
    }
}

void OwnerHoldingsPanel::load(const Holder& owner)
{
    // The owner has to be set first, since refresh takes the number for both of its queries from
    // it.
    m_owner = owner;
    refresh();
}

// Takes a unit into the boxes only in adding mode. A building node, or a click outside adding
// mode, merely closes the picker; a refused unit leaves it open so that another can be chosen.
void OwnerHoldingsPanel::chooseUnit(QTreeWidgetItem* node)
{
    m_message->clear();
    const QString key = node ? node->data(0, Qt::UserRole).toString() : QString();
    if (m_adding && key.startsWith(QLatin1Char('D'))) {
        const qint64 unit = key.mid(1).toLongLong();
        for (const Holding& listed : std::as_const(m_holdings)) {
            if (listed.unitId == unit) {
                m_message->setText(QStringLiteral("已经在列表中"));
                return;
            }
        }
        if (!runGuarded([&] {
                Db& db = Db::shared();
                const QString holder = currentHolder(db, unit);
                // A unit that still has a holder is refused here, before any box has been changed.
                if (!holder.isEmpty()) {
                    m_message->setText(QStringLiteral("目前产权人：") + holder);
                    return false;
                }
                m_lettable->setChecked(isLettable(db, unit));
                m_loadedLettable = m_lettable->isChecked();
                m_boxes[0]->setText(node->parent() ? node->parent()->text(0) : QString());
                m_boxes[1]->setText(node->text(0));
                if (auto a = unitArea(db, unit)) m_boxes[2]->setText(a->toPlainString());
                // Set last, once every query has succeeded, so a failed read does not leave the
                // new id beside the former texts.
                m_unitId = unit;
                return true;
            }))
            return;
    }
    m_unitPicker->hide();
}

// Fills the boxes from the selected row and switches from adding to editing. Building, room and
// area come from the list, while the six dates are read again from the database. The buttons
// change only after the reads succeed.
void OwnerHoldingsPanel::loadHolding()
{
    m_pickUnitButton->hide();
    const int row = m_list->Row();
    if (m_list->Rows() <= 1 || row < 1) return;
    const Holding* listed = holdingAt(row);
    if (!listed) return;
    if (!runGuarded([&] {
            Db& db = Db::shared();
            const qint64 unit = listed->unitId;
            m_lettable->setChecked(isLettable(db, unit));
            m_loadedLettable = m_lettable->isChecked();
            m_boxes[0]->setText(listed->building);
            m_boxes[1]->setText(listed->room);
            m_boxes[2]->setText(listed->area.toPlainString());
            // The order matters: setting box 3 overwrites 4 and 7, and setting box 5 overwrites 6
            // and 8. The stored values of those four must come afterwards, or they would be lost
            // to the copies.
            if (auto h = owners::loadHolding(db, listed->id)) {
                m_boxes[3]->setText(userDateText(h->purchase));
                m_boxes[4]->setText(userDateText(h->apportionStart));
                m_boxes[5]->setText(userDateText(h->transfer));
                m_boxes[6]->setText(userDateText(h->apportionStop));
                m_boxes[7]->setText(userDateText(h->start));
                m_boxes[8]->setText(userDateText(h->end));
            }
            m_unitId = unit;
        }))
        return;
    setAdding(false);
    m_saveButton->setEnabled(true);
    m_transferButton->setEnabled(true);
    setTransferring(false);
    m_transferHint->show();
    // A holding with a transfer date cannot be transferred again, so the button is disabled. The
    // hint is hidden as well, to let the stored dates beneath it be seen.
    if (!m_boxes[5]->text().isEmpty()) {
        m_transferButton->setEnabled(false);
        m_transferHint->hide();
    }
    m_feesButton->setEnabled(true);
    m_list->selectRow(row);
}

// Starting to add empties the boxes and the unit id, so that a unit has to be picked afresh.
// Cancelling leaves the texts in place and only takes away saving and picking.
void OwnerHoldingsPanel::toggleAdd()
{
    if (!m_adding) {
        setAdding(true);
        for (QLineEdit* e : m_boxes) e->clear();
        m_unitId = 0;
        m_saveButton->setEnabled(true);
        m_pickUnitButton->show();
        m_transferButton->setEnabled(false);
        m_feesButton->setEnabled(false);
        m_transferHint->show();
    } else {
        setAdding(false);
        m_saveButton->setEnabled(false);
        m_pickUnitButton->hide();
    }
}

// Only uncovers or covers the transfer dates and changes the caption. Nothing is written until
// save, which reads those boxes whether or not this mode is on.
void OwnerHoldingsPanel::toggleTransfer()
{
    if (!m_transferring) {
        setTransferring(true);
        m_transferHint->hide();
    } else {
        setTransferring(false);
        m_transferHint->show();
    }
}

// Checks the boxes in turn and stops at the first fault with a message, then gathers them into one
// HoldingSave for saveHolding. Any refusal or failure returns before the mode is changed, so the
// user can correct the entry and save again.
void OwnerHoldingsPanel::save()
{
    if (m_boxes[0]->text().isEmpty()) return holdingsNote(QStringLiteral("楼信息没有选择，请选择楼信息！"));
    // A typed room name is not enough: the id comes only from the picker or a loaded row, and it
    // is what gets saved.
    if (m_boxes[1]->text().isEmpty() || m_unitId == 0) return holdingsNote(QStringLiteral("室信息没有选择，请选择室信息"));
    struct DateCheck {
        int box;
        const char* bad;
    };
    const DateCheck checks[] = {{3, "购房日期非法"}, {4, "分摊开始日期非法"}, {5, "转让日期非法"}, {6, "停止分摊日期非法"}};
    // These four dates may be left empty; only a filled box has to parse. The charge start below
    // is the one date that is required.
    for (const DateCheck& c : checks)
        if (!m_boxes[c.box]->text().isEmpty() && !parseUserDate(m_boxes[c.box]->text()).isValid())
            return holdingsNote(QString::fromUtf8(c.bad));
    if (m_boxes[7]->text().isEmpty()) return holdingsNote(QStringLiteral("请输入起始日期"));
    if (!parseUserDate(m_boxes[7]->text()).isValid()) return holdingsNote(QStringLiteral("起始日期非法"));
    if (!m_boxes[8]->text().isEmpty()) {
        if (!parseUserDate(m_boxes[8]->text()).isValid()) return holdingsNote(QStringLiteral("终止日期非法"));
        // A charge stop means the unit leaves this owner, so it is confirmed first. Answering no
        // empties that box alone and ends the save with nothing written.
        if (!Messages::askYesNo(QStringLiteral("确认") + m_boxes[0]->text() + QStringLiteral("\\") + m_boxes[1]->text() +
                                QStringLiteral("不属于其产业了？"))) {
            m_boxes[8]->clear();
            return;
        }
    }
    // A blank area counts as a default Decimal, while text that does not parse leaves the optional
    // empty and is refused below.
    const std::optional<Decimal> area =
        m_boxes[2]->text().trimmed().isEmpty() ? std::optional<Decimal>(Decimal()) : Decimal::parse(m_boxes[2]->text());
    if (!area) return holdingsNote(QStringLiteral("面积必须是数字！"));

    HoldingSave s;
    s.adding = m_adding;
    const int hrow = m_list->Row();
    // An edit takes its holding and account ids from the selected row. When adding, both keep the
    // defaults of HoldingSave, and the grid selection is ignored.
    if (!s.adding) {
        if (hrow < 1) return;
        const Holding* listed = holdingAt(hrow);
        s.holdingId = listed ? listed->id : 0;
        s.accountId = listed ? listed->accountId : 0;
    }
    s.unitId = m_unitId;
    s.ownerNumber = m_owner.number;
    s.ownerName = m_owner.name;
    s.ownerContact = m_owner.contact;
    s.area = *area;
    s.purchase = parseUserDate(m_boxes[3]->text());
    s.apportionStart = parseUserDate(m_boxes[4]->text());
    s.transfer = parseUserDate(m_boxes[5]->text());
    s.apportionStop = parseUserDate(m_boxes[6]->text());
    s.start = parseUserDate(m_boxes[7]->text());
    s.end = parseUserDate(m_boxes[8]->text());
    s.lettable = m_lettable->isChecked();
    // The state last loaded goes along with the present tick, so a change made by the user can be
    // told from a value left as it was.
    s.loadedLettable = m_loadedLettable;
    if (!runGuarded([&] {
            const HoldingResult r = saveHolding(Db::shared(), s, QDate::currentDate());
            if (r.kind == HoldingResult::Refused) {
                holdingsNote(r.message);
                // False makes the outer test return, so the boxes keep what was typed; the other
                // two refusals work the same way.
                return false;
            }
            const QString leased = QStringLiteral("所选房产目前有租赁客户 %1，暂不能修改成不可出租状态。").arg(r.tenant);
            if (r.kind == HoldingResult::LeasedRefused) {
                holdingsNote(leased);
                return false;
            }
            if (r.kind == HoldingResult::AccountExists) {
                holdingsNote(
                    QStringLiteral(
                        "所选房产目前已经有业主：%1，请核对业主信息。要在把原业主迁出处理完成后才能把现在的业主信息添加到数据库中。")
                        .arg(r.accountName));
                return false;
            }
            // Here the holding was added but the lettable state was not written because of a
            // tenant, so the user is told and the save still counts as done.
            if (s.adding && !r.tenant.isNull() && !r.lettingWritten) holdingsNote(leased);
            if (r.lettingWritten) m_loadedLettable = s.lettable;
            refresh();
            showTotal();
            return true;
        }))
        return;
    if (m_keepAdding->isChecked()) {
        // refresh may have left adding mode on, as it does for an empty list. Turning it off first
        // makes toggleAdd start a new entry instead of cancelling one.
        setAdding(false);
        toggleAdd();
    } else {
        setAdding(false);
        m_saveButton->setEnabled(false);
        m_pickUnitButton->hide();
    }
}

// The callback comes last, so the screen is told when both overlays are already hidden.
void OwnerHoldingsPanel::leave()
{
    hide();
    m_unitPicker->hide();
    if (onLeave) onLeave();
}

// Lets the owner of the panel set the button from outside; refresh disables it again, and
// loadHolding enables it.
void OwnerHoldingsPanel::enableFees(bool on)
{
    m_feesButton->setEnabled(on);
}

void OwnerHoldingsPanel::showOfficeName(const QString& name)
{
    m_unitPickerTitle->setText(QStringLiteral("商场：") + name);
}

void OwnerHoldingsPanel::focusFirstBox()
{
    m_boxes[0]->setFocus();
}
