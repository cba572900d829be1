/*
 * Lets the user narrow down what is billed and turns the ticks into a request. Choosing an office
 * fills the doors, and ticked doors fill the rooms through fillRooms. Nothing is cached:
 * forGeneration and forBills read the widgets at the moment they are called. Code that changes
 * many door ticks at once blocks the list's signals, because each change would otherwise query the
 * rooms again.
 */
#include "ownerbilling/billselection.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include "common/db.h"
#include "common/fields.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/text.h"
#include "ownerbilling/billscreenparts.h"

namespace ownerbilling {

BillSelection::BillSelection(QWidget* screen, QBoxLayout* officeRow, QBoxLayout* middle, QBoxLayout* right) : QObject(screen)
{
    setObjectName(S("billSelection"));
    QWidget* strip = officeRow->parentWidget();
    officeRow->addWidget(new QLabel(S("选择管理处"), strip));
    office = new CodedCombo(strip, S("cobGYD"));
    office->setMinimumWidth(200);
    officeRow->addWidget(office);
    officeRow->addSpacing(20);
    officeRow->addWidget(new QLabel(S("应收账生成  年月范围设置"), strip));
    for (int i = 0; i < 2; ++i) {
        months[i] = narrowBox(strip, QStringLiteral("Text5_%1").arg(i), 90);
        months[i]->setPlaceholderText(S("YYYYMM"));
        months[i]->setText(S("YYYYMM"));
        officeRow->addWidget(months[i]);
        if (i == 0) officeRow->addWidget(new QLabel(S("至"), strip));
    }

    leftColumn = new QWidget(screen);
    leftColumn->setObjectName(S("Picture3"));
    leftColumn->setFixedWidth(260);
    auto* left = new QVBoxLayout(leftColumn);
    left->setContentsMargins(0, 0, 0, 0);
    // Builds one titled tick list and stores its widgets in the members passed by reference, so
    // the members are usable only after their call. The owner or tenant buttons are made only for
    // the call with withOptions true, the doors panel, and fillRooms, forGeneration and forBills
    // depend on them.
    auto panel = [&](QWidget*& picture, const char* name, const QString& caption, QCheckBox*& check, const char* checkName, QListWidget*& list,
                     const char* listName, bool withOptions) {
        picture = new QWidget(leftColumn);
        picture->setObjectName(S(name));
        auto* v = new QVBoxLayout(picture);
        v->setContentsMargins(2, 2, 2, 2);
        auto* head = new QHBoxLayout;
        head->addWidget(new QLabel(caption, picture));
        if (withOptions) {
            billed[0] = new QRadioButton(S("业主"), picture);
            billed[0]->setObjectName(S("Option1_0"));
            // One of the two is checked from the start, so reading billed[1] alone tells owners
            // from tenants.
            billed[0]->setChecked(true);
            billed[1] = new QRadioButton(S("租赁户"), picture);
            billed[1]->setObjectName(S("Option1_1"));
            head->addWidget(billed[0]);
            head->addWidget(billed[1]);
        }
        head->addStretch(1);
        check = new QCheckBox(S("全选"), picture);
        check->setObjectName(S(checkName));
        head->addWidget(check);
        v->addLayout(head);
        list = namedList(picture, listName);
        v->addWidget(list, 1);
        left->addWidget(picture, 1);
    };
    panel(doorsBox, "Picture4", S("地址(门牌)"), allDoors, "Check1", doors, "List1", true);
    panel(feeItemsBox, "Picture5", S("选择收费项目"), allFeeItems, "Check2", feeItems, "List2", false);
    panel(naturesBox, "Picture6", S("选择房屋性质"), allNatures, "Check3", natures, "List3", false);
    middle->addWidget(leftColumn);

    roomsBox = new QWidget(screen);
    roomsBox->setObjectName(S("Picture7"));
    auto* p7 = new QVBoxLayout(roomsBox);
    p7->setContentsMargins(2, 2, 2, 2);
    auto* head7 = new QHBoxLayout;
    roomsCaption = new QLabel(S("地址(室号)列表"), roomsBox);
    roomsCaption->setObjectName(S("Label2_4"));
    head7->addWidget(roomsCaption);
    head7->addStretch(1);
    allRooms = new QCheckBox(S("全选"), roomsBox);
    allRooms->setObjectName(S("Check4"));
    head7->addWidget(allRooms);
    p7->addLayout(head7);
    rooms = namedList(roomsBox, "List4");
    p7->addWidget(rooms, 1);
    right->addWidget(roomsBox, 1);

    // The activated signal comes from the user's choice and not from setCurrentIndex, so
    // chooseNoOffice does not set off a load.
    connect(office, qOverload<int>(&QComboBox::activated), this, [this](int) { officeChosen(); });
    connect(doors, &QListWidget::itemChanged, this, [this](QListWidgetItem*) { doorsClicked(); });
    for (int i = 0; i < 4; ++i) {
        QCheckBox* box = (i == 0 ? allDoors : i == 1 ? allFeeItems : i == 2 ? allNatures : allRooms);
        // The clicked signal leaves out changes made by setChecked. The number passed is i + 1, so
        // 0 to 3 here become 1 to 4 in allTicked, and both chains of choices must keep the same
        // order.
        connect(box, &QCheckBox::clicked, this, [this, i] { allTicked(i + 1); });
    }
    connect(months[0], &QLineEdit::returnPressed, this, [this] { months[1]->setFocus(); });
}

void BillSelection::addOffice(const QString& code, const QString& name)
{
    office->addCoded(code, name);
}

void BillSelection::chooseNoOffice()
{
    office->setCurrentIndex(-1);
}

void BillSelection::focusFirstMonth()
{
    months[0]->setFocus();
}

void BillSelection::putInTabOrderAfterMonths(QWidget* next)
{
    // Qt needs both widgets in the same window for a tab order.
    QWidget::setTabOrder(months[1], next);
}

void BillSelection::setListsEnabled(bool on)
{
    leftColumn->setEnabled(on);
    roomsBox->setEnabled(on);
}

void BillSelection::listFeeItems(const QList<ListEntry>& items)
{
    fillTickList(feeItems, items);
}

void BillSelection::listNatures(const QList<ListEntry>& list)
{
    fillTickList(natures, list);
}

QString BillSelection::officeCode() const
{
    return office->code();
}

void BillSelection::officeChosen()
{
    // With no office chosen there is no code to look up, so the doors stay as they are.
    if (office->currentIndex() < 0) return;
    runGuarded([&] {
        // Filling the list fires itemChanged for each entry, and doorsClicked would then refill
        // the rooms again and again. The blocker is released at the end of the guarded block, also
        // when the query throws.
        const QSignalBlocker quiet(doors);
        fillTickList(doors, officeBuildings(Db::shared(), officeCode()));
    });
    doors->setFocus();
}

void BillSelection::doorsClicked()
{
    if (allDoors->isChecked() || m_clearingDoors) return;
    fillRooms();
}

// Replaces the rooms with those of the ticked doors. The list is emptied before the check, so with
// no door ticked it ends up empty and the caption keeps its last wording. The owner or tenant
// button is read once, so caption and query agree.
void BillSelection::fillRooms()
{
    rooms->clear();
    const QList<qint64> buildings = tickedIds(doors);
    if (buildings.isEmpty()) return;
    const bool tenants = billed[1]->isChecked();
    roomsCaption->setText(S("地址(室号)列表") + (tenants ? S(" 【租赁户】") : S(" 【业主】")));
    runGuarded([&] { fillTickList(rooms, unitEntries(Db::shared(), buildings, tenants)); });
}

// Ticks or clears a whole list, with which running from 1 for the doors to 4 for the rooms. The
// box has already changed state when its click arrives, so isChecked gives the new wish and the
// caption then names the opposite action.
void BillSelection::allTicked(int which)
{
    QCheckBox* box = which == 1 ? allDoors : which == 2 ? allFeeItems : which == 3 ? allNatures : allRooms;
    QListWidget* list = which == 1 ? doors : which == 2 ? feeItems : which == 3 ? natures : rooms;
    const bool on = box->isChecked();
    box->setText(on ? S("取消") : S("全选"));
    if (which == 1 && !on) m_clearingDoors = true;
    {
        // Blocked so that ticking 30 doors does not run doorsClicked 30 times; the rooms are
        // filled once below, after the signals are back.
        const QSignalBlocker quiet(list);
        for (int i = 0; i < list->count(); ++i) list->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    if (which == 1) {
        if (on)
            fillRooms();
        else
            rooms->clear();
        m_clearingDoors = false;
    }
}

NatureSelection BillSelection::forGeneration() const
{
    NatureSelection s;
    s.office = officeCode();
    s.first = months[0]->text().trimmed();
    s.last = months[1]->text().trimmed();
    s.items = tickedCodes(feeItems);
    s.natures = tickedCodes(natures);
    s.ids = tickedIds(rooms);
    s.tenants = billed[1]->isChecked();
    return s;
}

void BillSelection::typedMonths(BillRequest& r) const
{
    r.first = months[0]->text().trimmed();
    r.last = months[1]->text().trimmed();
}

// Fills the request step by step while checking, so after a false return r and ticked may be
// partly filled and should not be used. The ticked natures are handed back beside the request, not
// in it.
bool BillSelection::forBills(BillRequest& r, QStringList& ticked)
{
    typedMonths(r);
    if (r.first.isEmpty() || r.last.isEmpty()) {
        Messages::tell(S("请输入应收账年月范围！"));
        months[0]->setFocus();
        return false;
    }
    // Each month is passed as both ends of a range, so the two are judged one at a time and not
    // against each other.
    if (!monthsInOrder(r.first, r.first) || !monthsInOrder(r.last, r.last)) {
        Messages::tell(S("请输入正确格式（YYYYMM)的年月值! "));
        months[0]->setFocus();
        return false;
    }
    r.items = tickedCodes(feeItems);
    if (r.items.isEmpty()) {
        Messages::tell(S("请选择收费项目!"));
        return false;
    }
    ticked = tickedCodes(natures);
    if (ticked.isEmpty()) {
        Messages::tell(S("请选择房屋性质!"));
        return false;
    }
    r.ids = tickedIds(rooms);
    if (r.ids.isEmpty()) {
        Messages::tell(S("请选择室信息!"));
        return false;
    }
    r.tenants = billed[1]->isChecked();
    return true;
}

} // namespace ownerbilling
