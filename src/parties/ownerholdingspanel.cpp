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


using namespace owners;
namespace HC = owners::holdinggrid;

OwnerHoldingsPanel::OwnerHoldingsPanel(QWidget* area) : OverlayPanel(area, QStringLiteral("Picture2"), QStringLiteral("商户租赁商铺"))
{
    QVBoxLayout* body = bodyLayout();
    message = new QLabel(this);
    message->setStyleSheet(QStringLiteral("color: red;"));
    body->addWidget(message);
    list = new Grid(this);
    list->setObjectName(QStringLiteral("MSFlexGrid2"));
    list->setCols(HC::Count);
    list->setRows(1);
    list->setFixedRows(1);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    const QStringList heads = {QStringLiteral("序"),
                               QStringLiteral("楼"),
                               QStringLiteral("室"),
                               QStringLiteral("面积"),
                               QStringLiteral("租赁日期"),
                               QStringLiteral("转让日期"),
                               QString(),
                               QString(),
                               QString()};
    const int widths[] = {500, 3000, 1200, 1100, 1500, 1500, 0, 0, 0};
    for (int c = 0; c < HC::Count; ++c) {
        list->setTextMatrix(0, c, heads[c]);
        list->setFixedAlignment(c, Grid::AlignCenter);
        list->setColWidth(c, widths[c]);
    }
    list->setMinimumHeight(150);
    body->addWidget(list, 1);

    auto* g = new QGridLayout;
    const char* captions[] = {"楼", "室", "面积", "购房日期", "分摊开始日期", "转让日期", "停止分摊日期", "起始收费日期", "停止收费日期"};
    for (int i = 0; i < 9; ++i) {
        if (i < 3) {
            boxes[i] = namedLineEdit(this, QStringLiteral("Text2_%1").arg(i));
            continue;
        }
        dates[i] = new DateBox(this, QStringLiteral("Text2_%1").arg(i), QStringLiteral("Command20_%1").arg(i));
        boxes[i] = dates[i]->edit();
    }
    auto place = [&](int i, int row, int col, int span = 1) {
        g->addWidget(new QLabel(QString::fromUtf8(captions[i]), this), row, col * 2);
        auto* h = new QHBoxLayout;
        h->setSpacing(2);
        h->addWidget(i >= 3 ? static_cast<QWidget*>(dates[i]) : boxes[i], 1);
        if (i == 1) {
            pickUnitButton = namedButton(this, QStringLiteral("选择"), QStringLiteral("Command21"));
            h->addWidget(pickUnitButton);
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
    transferHint = new QLabel(QStringLiteral("如业主已经把房产转让出去，请按【转让】按钮，输入转让信息。并按【保存】按钮"), this);
    transferHint->setAlignment(Qt::AlignCenter);
    transferHint->setAutoFillBackground(true);
    transferHint->setStyleSheet(QStringLiteral("background: #fff8d0; border: 1px solid #c0a040;"));
    g->addWidget(transferHint, 2, 0, 1, 6);

    auto* info = new QHBoxLayout;
    lettable = new QCheckBox(QStringLiteral("可出租"), this);
    info->addWidget(lettable);
    totalArea = new QLabel(QStringLiteral("总面积："), this);
    totalArea->setMinimumWidth(220);
    info->addWidget(totalArea);
    info->addStretch(1);
    auto* swatch = new QLabel(this);
    swatch->setFixedSize(30, 16);
    swatch->setStyleSheet(QStringLiteral("background: rgb(235,253,149); border: 1px solid gray;"));
    info->addWidget(swatch);
    info->addWidget(new QLabel(QStringLiteral("表示已转让"), this));
    body->addLayout(info);
    auto* b = new QHBoxLayout;
    keepAdding = new QCheckBox(QStringLiteral("连续新增"), this);
    b->addWidget(keepAdding);
    b->addStretch(1);
    addButton = namedButton(this, QStringLiteral("新增"), QStringLiteral("Command10"));
    saveButton = namedButton(this, QStringLiteral("保存"), QStringLiteral("Command11"));
    transferButton = namedButton(this, QStringLiteral("转让"), QStringLiteral("Command22"));
    feesButton = namedButton(this, QStringLiteral("收费标准设置"), QStringLiteral("Command7"));
    leaveButton = namedButton(this, QStringLiteral("取消/返回"), QStringLiteral("Command12"));
    for (QPushButton* x : {addButton, saveButton, transferButton, feesButton, leaveButton}) b->addWidget(x);
    body->addLayout(b);
    this->resize(860, 520);

    // Unit picker.
    auto* picture5Panel = new OverlayPanel(area, QStringLiteral("Picture5"), QStringLiteral("商场商铺列表"));
    unitPicker = picture5Panel;
    QVBoxLayout* pb = picture5Panel->bodyLayout();
    unitPickerTitle = new QLabel(unitPicker);
    pb->addWidget(unitPickerTitle);
    unitPickerTree = new QTreeWidget(unitPicker);
    unitPickerTree->setObjectName(QStringLiteral("TreeView1"));
    unitPickerTree->setHeaderHidden(true);
    pb->addWidget(unitPickerTree, 1);
    unitPicker->resize(300, 460);

    onClose = [this] { leave(); };
    picture5Panel->onClose = [this] { unitPicker->hide(); };
    connect(pickUnitButton, &QPushButton::clicked, this, [this] {
        unitPicker->move(this->geometry().right() - unitPicker->width(), this->y());
        unitPicker->show();
        unitPicker->raise();
    });
    connect(unitPickerTree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n, int) { chooseUnit(n); });
    connect(list, &Grid::cellClickedAt, this, [this](int, int) { loadHolding(); });
    connect(addButton, &QPushButton::clicked, this, [this] { toggleAdd(); });
    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    connect(transferButton, &QPushButton::clicked, this, [this] { toggleTransfer(); });
    connect(leaveButton, &QPushButton::clicked, this, [this] { leave(); });
    connect(boxes[3], &QLineEdit::textChanged, this, [this](const QString& t) {
        boxes[4]->setText(t);
        boxes[7]->setText(t);
    });
    connect(boxes[5], &QLineEdit::textChanged, this, [this](const QString& t) {
        boxes[6]->setText(t);
        boxes[8]->setText(t);
    });
}

void OwnerHoldingsPanel::setAdding(bool on)
{
    m_adding = on;
    addButton->setText(on ? QStringLiteral("取消新增") : QStringLiteral("新增"));
}

void OwnerHoldingsPanel::setTransferring(bool on)
{
    m_transferring = on;
    transferButton->setText(on ? QStringLiteral("取消转让") : QStringLiteral("转让"));
}

const Holding* OwnerHoldingsPanel::holdingAt(int row) const
{
    return row >= 1 && row <= m_holdings.size() ? &m_holdings[row - 1] : nullptr;
}

void OwnerHoldingsPanel::fillUnits(const QString& office)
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

std::optional<qint64> OwnerHoldingsPanel::chosenAccount() const
{
    const int row = list->Row();
    if (row < 1) return std::nullopt;
    const Holding* listed = holdingAt(row);
    return listed ? listed->accountId : 0;
}

void OwnerHoldingsPanel::showTotal()
{
    const Decimal total = heldArea(Db::shared(), m_owner.number, QDate::currentDate());
    totalArea->setText(QStringLiteral("总面积：") + total.toPlainString());
    if (onTotal) onTotal(total);
}

void OwnerHoldingsPanel::refresh()
{
    for (QLineEdit* e : boxes) e->clear();
    transferButton->setEnabled(false);
    feesButton->setEnabled(false);
    transferHint->show();
    message->clear();
    showTotal();
    Grid* g = list;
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
        if (h.end.isValid())
            for (int c = HC::Building; c <= HC::Area; ++c) g->setCellBackColor(r, c, QColor(235, 253, 149));
    }
    if (held.isEmpty()) {
        // An owner without holdings starts adding at once, with the save ready.
        setAdding(true);
        saveButton->setEnabled(true);
        pickUnitButton->show();
    } else {
        setAdding(false);
        saveButton->setEnabled(false);
        pickUnitButton->hide();
    }
}

void OwnerHoldingsPanel::load(const Holder& owner)
{
    m_owner = owner;
    refresh();
}

void OwnerHoldingsPanel::chooseUnit(QTreeWidgetItem* node)
{
    message->clear();
    const QString key = node ? node->data(0, Qt::UserRole).toString() : QString();
    if (m_adding && key.startsWith(QLatin1Char('D'))) {
        const qint64 unit = key.mid(1).toLongLong();
        for (const Holding& listed : std::as_const(m_holdings)) {
            if (listed.unitId == unit) {
                message->setText(QStringLiteral("已经在列表中"));
                return;
            }
        }
        if (!runGuarded([&] {
                Db& db = Db::shared();
                const QString holder = currentHolder(db, unit);
                if (!holder.isEmpty()) {
                    message->setText(QStringLiteral("目前产权人：") + holder);
                    return false;
                }
                lettable->setChecked(isLettable(db, unit));
                m_loadedLettable = lettable->isChecked();
                boxes[0]->setText(node->parent() ? node->parent()->text(0) : QString());
                boxes[1]->setText(node->text(0));
                if (auto a = unitArea(db, unit)) boxes[2]->setText(a->toPlainString());
                m_unitId = unit;
                return true;
            }))
            return;
    }
    unitPicker->hide();
}

void OwnerHoldingsPanel::loadHolding()
{
    pickUnitButton->hide();
    const int row = list->Row();
    if (list->Rows() <= 1 || row < 1) return;
    const Holding* listed = holdingAt(row);
    if (!listed) return;
    if (!runGuarded([&] {
            Db& db = Db::shared();
            const qint64 unit = listed->unitId;
            lettable->setChecked(isLettable(db, unit));
            m_loadedLettable = lettable->isChecked();
            boxes[0]->setText(listed->building);
            boxes[1]->setText(listed->room);
            boxes[2]->setText(listed->area.toPlainString());
            if (auto h = owners::loadHolding(db, listed->id)) {
                boxes[3]->setText(userDateText(h->purchase));
                boxes[4]->setText(userDateText(h->apportionStart));
                boxes[5]->setText(userDateText(h->transfer));
                boxes[6]->setText(userDateText(h->apportionStop));
                boxes[7]->setText(userDateText(h->start));
                boxes[8]->setText(userDateText(h->end));
            }
            m_unitId = unit;
        }))
        return;
    setAdding(false);
    saveButton->setEnabled(true);
    transferButton->setEnabled(true);
    setTransferring(false);
    transferHint->show();
    if (!boxes[5]->text().isEmpty()) {
        transferButton->setEnabled(false);
        transferHint->hide();
    }
    feesButton->setEnabled(true);
    list->selectRow(row);
}

void OwnerHoldingsPanel::toggleAdd()
{
    if (!m_adding) {
        setAdding(true);
        for (QLineEdit* e : boxes) e->clear();
        m_unitId = 0;
        saveButton->setEnabled(true);
        pickUnitButton->show();
        transferButton->setEnabled(false);
        feesButton->setEnabled(false);
        transferHint->show();
    } else {
        setAdding(false);
        saveButton->setEnabled(false);
        pickUnitButton->hide();
    }
}

void OwnerHoldingsPanel::toggleTransfer()
{
    if (!m_transferring) {
        setTransferring(true);
        transferHint->hide();
    } else {
        setTransferring(false);
        transferHint->show();
    }
}

void OwnerHoldingsPanel::save()
{
    if (boxes[0]->text().isEmpty()) return holdingsNote(QStringLiteral("楼信息没有选择，请选择楼信息！"));
    if (boxes[1]->text().isEmpty() || m_unitId == 0) return holdingsNote(QStringLiteral("室信息没有选择，请选择室信息"));
    struct DateCheck {
        int box;
        const char* bad;
    };
    const DateCheck checks[] = {{3, "购房日期非法"}, {4, "分摊开始日期非法"}, {5, "转让日期非法"}, {6, "停止分摊日期非法"}};
    for (const DateCheck& c : checks)
        if (!boxes[c.box]->text().isEmpty() && !parseUserDate(boxes[c.box]->text()).isValid())
            return holdingsNote(QString::fromUtf8(c.bad));
    if (boxes[7]->text().isEmpty()) return holdingsNote(QStringLiteral("请输入起始日期"));
    if (!parseUserDate(boxes[7]->text()).isValid()) return holdingsNote(QStringLiteral("起始日期非法"));
    if (!boxes[8]->text().isEmpty()) {
        if (!parseUserDate(boxes[8]->text()).isValid()) return holdingsNote(QStringLiteral("终止日期非法"));
        if (!Messages::askYesNo(QStringLiteral("确认") + boxes[0]->text() + QStringLiteral("\\") + boxes[1]->text() +
                                QStringLiteral("不属于其产业了？"))) {
            boxes[8]->clear();
            return;
        }
    }
    const std::optional<Decimal> area =
        boxes[2]->text().trimmed().isEmpty() ? std::optional<Decimal>(Decimal()) : Decimal::parse(boxes[2]->text());
    if (!area) return holdingsNote(QStringLiteral("面积必须是数字！"));

    HoldingSave s;
    s.adding = m_adding;
    const int hrow = list->Row();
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
    s.purchase = parseUserDate(boxes[3]->text());
    s.apportionStart = parseUserDate(boxes[4]->text());
    s.transfer = parseUserDate(boxes[5]->text());
    s.apportionStop = parseUserDate(boxes[6]->text());
    s.start = parseUserDate(boxes[7]->text());
    s.end = parseUserDate(boxes[8]->text());
    s.lettable = lettable->isChecked();
    s.loadedLettable = m_loadedLettable;
    if (!runGuarded([&] {
            const HoldingResult r = saveHolding(Db::shared(), s, QDate::currentDate());
            if (r.kind == HoldingResult::Refused) {
                holdingsNote(r.message);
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
            if (s.adding && !r.tenant.isNull() && !r.lettingWritten) holdingsNote(leased);
            if (r.lettingWritten) m_loadedLettable = s.lettable;
            refresh();
            showTotal();
            return true;
        }))
        return;
    if (keepAdding->isChecked()) {
        setAdding(false);
        toggleAdd();
    } else {
        setAdding(false);
        saveButton->setEnabled(false);
        pickUnitButton->hide();
    }
}

void OwnerHoldingsPanel::leave()
{
    hide();
    unitPicker->hide();
    if (onLeave) onLeave();
}
