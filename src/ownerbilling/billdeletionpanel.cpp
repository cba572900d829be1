/*
 * Runs the deletion of payment notices, singly or for a range of months. The choices narrow step
 * by step: an office fills the doors, a door fills the households, a household fills the notice
 * grid, and a notice fills the grid of its receivables. m_households and m_bills run parallel to
 * the room list and the notice grid, and rows are turned into entries by position. Database work
 * goes through runGuarded, whose false result tells the handlers that it failed. The screen must
 * set busy before either deletion is started.
 */
#include "ownerbilling/billdeletionpanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/guarded.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/text.h"
#include "ownerbilling/billscreenparts.h"

namespace ownerbilling {

BillDeletionPanel::BillDeletionPanel(QWidget* screen) : QFrame(screen)
{
    setObjectName(S("Picture1"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setFixedSize(900, 460);
    auto* g = new QGridLayout(this);
    auto* leftCol = new QVBoxLayout;
    leftCol->addWidget(new QLabel(S("小区"), this));
    office = new CodedCombo(this, S("Combo2"));
    leftCol->addWidget(office);
    leftCol->addWidget(new QLabel(S("门牌"), this));
    door = new QComboBox(this);
    door->setObjectName(S("Combo3"));
    leftCol->addWidget(door);
    leftCol->addWidget(new QLabel(S("室/住户"), this));
    rooms = namedList(this, "List5");
    leftCol->addWidget(rooms, 1);
    showLeft = new QCheckBox(S("显示已退户的业户"), this);
    showLeft->setObjectName(S("Check6"));
    leftCol->addWidget(showLeft);
    const char* captions[2] = {"业户姓名", "通知单数"};
    for (int i = 0; i < 2; ++i) {
        leftCol->addWidget(new QLabel(S(captions[i]), this));
        householdInfo[i] = narrowBox(this, QStringLiteral("Text6_%1").arg(i), 400);
        householdInfo[i]->setReadOnly(true);
        householdInfo[i]->setStyleSheet(S("background: #e0e0e0;"));
        leftCol->addWidget(householdInfo[i]);
    }
    g->addLayout(leftCol, 0, 0);

    auto* mid = new QVBoxLayout;
    auto* billHead = new QHBoxLayout;
    billHead->addWidget(new QLabel(S("付款通知单列表"), this));
    billHead->addStretch(1);
    withReceivables = new QCheckBox(S("同时删除应收账"), this);
    withReceivables->setObjectName(S("Check7"));
    billHead->addWidget(withReceivables);
    deleteChosen = namedButton(this, S("删除所选通知单"), S("Command11"));
    billHead->addWidget(deleteChosen);
    mid->addLayout(billHead);
    notices = new Grid(this);
    notices->setObjectName(S("Grid2"));
    notices->setCols(5); // 序, 合并年月, 票据编号, then the bill's id and book, hidden
    notices->setRows(1);
    notices->setFixedRows(1);
    notices->setFixedCols(1);
    // The widths of 0 are what hide the last two columns; roomClicked fills the five cells in this
    // order.
    const QStringList billHeads{S("序"), S("合并年月"), S("票据编号"), QString(), QString()};
    const QList<int> billWidths{500, 1800, 1500, 0, 0};
    for (int c = 0; c < 5; ++c) {
        notices->setTextMatrix(0, c, billHeads[c]);
        notices->setColWidth(c, billWidths[c]);
        notices->setColAlignment(c, Grid::AlignCenter);
    }
    mid->addWidget(notices, 1);
    mid->addWidget(new QLabel(S("对应通知单应收明细列表"), this));
    noticeLines = new Grid(this);
    noticeLines->setObjectName(S("Grid3"));
    noticeLines->setCols(4);
    noticeLines->setRows(1);
    noticeLines->setFixedRows(1);
    noticeLines->setFixedCols(1);
    const QStringList rowHeads{S("序"), S("年月"), S("收费项目"), S("应收金额")};
    const QList<int> rowWidths{500, 1000, 2000, 1300};
    for (int c = 0; c < 4; ++c) {
        noticeLines->setTextMatrix(0, c, rowHeads[c]);
        noticeLines->setColWidth(c, rowWidths[c]);
        noticeLines->setColAlignment(c, Grid::AlignCenter);
    }
    mid->addWidget(noticeLines, 1);
    g->addLayout(mid, 0, 1);

    auto* frame = new QFrame(this);
    frame->setObjectName(S("Frame4"));
    frame->setFrameShape(QFrame::StyledPanel);
    auto* f4 = new QVBoxLayout(frame);
    f4->addWidget(new QLabel(S("批处理删除"), frame));
    const char* scopes[3] = {"按小区/管理处", "按所选门牌", "按所选住户"};
    for (int i = 0; i < 3; ++i) {
        scope[i] = new QRadioButton(S(scopes[i]), frame);
        scope[i]->setObjectName(QStringLiteral("Option2_%1").arg(i));
        f4->addWidget(scope[i]);
    }
    // One scope is checked from the start, and radio buttons under the same parent exclude one
    // another, so batchDeleteClicked finds exactly one of them set.
    scope[2]->setChecked(true);
    f4->addWidget(new QLabel(S("年月范围"), frame));
    auto* range = new QHBoxLayout;
    range->addWidget(new QLabel(S("从"), frame));
    months[0] = narrowBox(frame, S("Text8_0"), 80);
    range->addWidget(months[0]);
    range->addWidget(new QLabel(S("到"), frame));
    months[1] = narrowBox(frame, S("Text8_1"), 80);
    range->addWidget(months[1]);
    f4->addLayout(range);
    batchDelete = namedButton(frame, S("开始批处理删除"), S("Command4"));
    backToGeneration = namedButton(frame, S("返回生成界面"), S("Command3"));
    f4->addWidget(batchDelete);
    f4->addWidget(backToGeneration);
    auto* remind = new QLabel(S("【提醒】对已经销账的应收帐将不删除，您可以在应收帐调整中删除。"), frame);
    remind->setWordWrap(true);
    remind->setStyleSheet(S("color: darkred;"));
    f4->addWidget(remind);
    f4->addStretch(1);
    g->addWidget(frame, 0, 2);
    g->setColumnStretch(1, 1);
    hide();

    // activated is emitted for the user's choice but not for setCurrentIndex, so filling or
    // resetting the two combo boxes in code starts no query.
    connect(office, qOverload<int>(&QComboBox::activated), this, [this](int) { officeChosen(); });
    connect(door, qOverload<int>(&QComboBox::activated), this, [this](int) { doorChosen(); });
    // Unlike activated, currentRowChanged is also emitted when code changes the current row, for
    // instance by clearing the list, which is why doorChosen blocks it.
    connect(rooms, &QListWidget::currentRowChanged, this, [this](int) { roomClicked(); });
    connect(notices, &Grid::cellClickedAt, this, [this](int, int) { noticeClicked(); });
    connect(deleteChosen, &QPushButton::clicked, this, [this] { deleteChosenClicked(); });
    connect(batchDelete, &QPushButton::clicked, this, [this] { batchDeleteClicked(); });
    connect(months[0], &QLineEdit::returnPressed, this, [this] { months[1]->setFocus(); });
    // onBack may be left unset, whereas busy is called without a test.
    connect(backToGeneration, &QPushButton::clicked, this, [this] {
        if (onBack) onBack();
    });
}

void BillDeletionPanel::addOffice(const QString& code, const QString& name)
{
    office->addCoded(code, name);
}

void BillDeletionPanel::chooseNoOffice()
{
    office->setCurrentIndex(-1);
}

void BillDeletionPanel::setCommandsEnabled(bool on)
{
    batchDelete->setEnabled(on);
    deleteChosen->setEnabled(on);
}

void BillDeletionPanel::listFeeItems(const QList<ListEntry>& items)
{
    m_items = items;
}

// Row 0 is the heading, so row 1 gives m_bills[0], and a row past the list gives nullptr. The
// pointer leads into m_bills and holds until that list next changes, as it does in roomClicked.
const HouseholdBill* BillDeletionPanel::billAt(int row) const
{
    return row >= 1 && row <= m_bills.size() ? &m_bills[row - 1] : nullptr;
}

void BillDeletionPanel::officeChosen()
{
    if (office->currentIndex() < 0) return;
    runGuarded([&] {
        door->clear();
        for (const ListEntry& b : officeBuildings(Db::shared(), office->code())) door->addItem(b.text, b.id);
        // The first item added to an empty combo box becomes current by itself. Going back to -1
        // leaves the door unchosen, which batchDeleteClicked relies on when it asks for one.
        door->setCurrentIndex(-1);
    });
}

void BillDeletionPanel::doorChosen()
{
    if (door->currentIndex() < 0) return;
    runGuarded([&] {
        // The blocker lasts to the end of this lambda, so clearing and refilling the list does not
        // call roomClicked on half-built data.
        const QSignalBlocker quiet(rooms);
        rooms->clear();
        m_households.clear();
        // The check box is read here, so ticking it takes effect the next time a door is chosen.
        // Entries are added in the order of m_households, which lets roomClicked find a household
        // by its row.
        m_households = buildingHouseholds(Db::shared(), door->currentData().toLongLong(), showLeft->isChecked());
        for (const HouseholdEntry& h : std::as_const(m_households)) {
            auto* item = new QListWidgetItem(h.text, rooms);
            item->setData(Qt::UserRole, h.id);
        }
    });
    householdInfo[0]->clear();
    householdInfo[1]->clear();
}

void BillDeletionPanel::roomClicked()
{
    QListWidgetItem* item = rooms->currentItem();
    if (!item) return;
    // The grids and m_bills are emptied before the query, so a failed read leaves no notices of
    // the household shown before and a count of 0.
    notices->clearBody();
    noticeLines->clearBody();
    m_bills.clear();
    runGuarded([&] {
        int n = 0;
        m_bills = householdBills(Db::shared(), item->data(Qt::UserRole).toLongLong());
        for (const HouseholdBill& b : std::as_const(m_bills))
            appendGridRow(notices, b.id, {QString::number(++n), b.months, b.receiptNo, QString::number(b.id), b.book});
    });
    const int at = rooms->row(item);
    householdInfo[0]->setText(at < m_households.size() ? m_households.at(at).household : QString());
    // Rows() counts the heading too: three notices make four rows and show as 3.
    householdInfo[1]->setText(QString::number(notices->Rows() - 1));
}

void BillDeletionPanel::noticeClicked()
{
    const int row = notices->Row();
    const HouseholdBill* bill = billAt(row);
    if (notices->Rows() <= 1 || !bill) return;
    notices->setCol(0);
    notices->setColSel(notices->Cols() - 1);
    noticeLines->clearBody();
    runGuarded([&] {
        int n = 0;
        for (const BillReceivable& r : billReceivables(Db::shared(), bill->id)) {
            QString item;
            // The search runs to the end of the list, so if two fee items share a code the later
            // one gives the name. Without a match the name stays blank and the receivable is still
            // listed.
            for (const ListEntry& e : m_items)
                if (e.code == r.item) item = e.text;
            noticeLines->AddItem({QString::number(++n), r.month, item, r.amount.toString(2)});
        }
    });
}

void BillDeletionPanel::batchDeleteClicked()
{
    BatchDeletion d;
    d.office = office->code();
    if (d.office.isEmpty()) {
        Messages::info(S("请选择管理处(小区)"), S("警告！"), MsgIcon::Warning);
        return;
    }
    d.withReceivables = withReceivables->isChecked();
    if (d.withReceivables)
        Messages::show(S("提醒:对已经销账的应收帐将不删除\n您可以在应收帐调整中删除"), Messages::programName(), MsgIcon::None, MsgButtons::Ok);
    d.first = months[0]->text().trimmed();
    d.last = months[1]->text().trimmed();
    // Household is what remains when neither of the first two buttons is checked.
    d.scope = scope[0]->isChecked() ? BatchScope::Office : scope[1]->isChecked() ? BatchScope::Building : BatchScope::Household;
    // A closed range is told before the question.
    if (monthsInOrder(d.first, d.last)) {
        bool closed = false;
        // A failed check ends the method, because `closed` would still be false and would read as
        // an open range.
        if (!runGuarded([&] { closed = batchRangeClosed(Db::shared(), d.office, d.first); })) return;
        if (closed) {
            Messages::info(S("该月份范围已封帐,不能删除!"), S("警告"), MsgIcon::Warning);
            return;
        }
    }
    if (!Messages::ask(S("您确定要批处理删除通知单?"))) return;
    if (d.scope == BatchScope::Building) {
        if (door->currentIndex() < 0) {
            Messages::tell(S("请选择门牌号"));
            return;
        }
        // The meaning of the key follows the scope: the building's id here, the household's id in
        // the branch below. The office scope sets no key in this method.
        d.key = door->currentData().toLongLong();
    } else if (d.scope == BatchScope::Household) {
        if (!rooms->currentItem()) {
            Messages::show(S("请确定住户"), Messages::programName(), MsgIcon::None, MsgButtons::Ok);
            return;
        }
        d.key = rooms->currentItem()->data(Qt::UserRole).toLongLong();
    }
    busy(true);
    // Failures are told in two ways: a refusal carries a text meant for the user and appears as a
    // warning, anything else appears as an error. Either way the steps after a finished deletion
    // are skipped.
    const bool done = runGuarded([&] { deleteBillsInRange(Db::shared(), d); },
                                 [](const DbError& e) {
                                     if (e.isRefusal())
                                         Messages::info(e.text(), S("警告"), MsgIcon::Warning);
                                     else
                                         Messages::error(e.text());
                                 });
    // The commands are given back before `done` is tested, so a refused deletion does not leave
    // the screen held off.
    busy(false);
    if (!done) return;
    Messages::tell(S("批处理删除通知单完成！"));
    // Loads the office's doors again with none chosen, so another deletion by door needs a new
    // choice.
    officeChosen();
}

void BillDeletionPanel::deleteChosenClicked()
{
    const HouseholdBill* kept = billAt(notices->Row());
    if (!kept) return;
    const QString billMonths = kept->months;
    if (!Messages::ask(S("您确定要删除【") + billMonths + S("】年月的通知单吗?"))) return;
    const bool with = withReceivables->isChecked();
    if (with) Messages::tell(S("提醒:已经销账的应收账将不删除"), MsgIcon::Warning);
    // The id is copied out for the deletion, and `kept` is not used after this: roomClicked clears
    // m_bills below, which would leave the pointer dangling.
    const qint64 bill = kept->id;
    busy(true);
    const bool done = runGuarded([&] { deleteBill(Db::shared(), office->code(), bill, with); },
                                 [](const DbError& e) {
                                     if (e.isRefusal())
                                         Messages::info(e.text(), S("警告!"), MsgIcon::Critical);
                                     else
                                         Messages::error(e.text());
                                 });
    busy(false);
    if (!done) return;
    noticeLines->clearBody();
    // Reading the household again takes the deleted notice out of the grid, m_bills and the count
    // together.
    roomClicked();
}

} // namespace ownerbilling
