/*
 * Edits the buildings of one office, one at a time. Choosing a list entry loads its record and
 * m_binder spreads it over the boxes; saving reads the boxes back into a record and updates the
 * chosen building, or inserts a new one when m_adding is set. The list's selection, m_adding and
 * the enabled buttons describe one state, so the methods that choose, add and delete change them
 * together. The building range must be set before the window is first shown, because the list is
 * filled once, at that moment.
 */
#include "property/frm楼域信息编辑.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/inputfilters.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/statusbar.h"
#include "property/buildings.h"
#include "property/propertyids.h"
#include "property/propertyui.h"

using namespace property;

namespace {} // namespace

frm楼域信息编辑::frm楼域信息编辑(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm楼域信息编辑"));
    setWindowTitle(QStringLiteral("楼域信息编辑"));
    resize(760, 520);
    auto* g = new QGridLayout;
    m_list = namedComboBox(this, QStringLiteral("Combo1"));
    g->addWidget(new QLabel(QStringLiteral("商场楼宇"), this), 0, 0);
    g->addWidget(m_list, 0, 1, 1, 7);
    m_start = new DateBox(this, QStringLiteral("Text1_2"), QStringLiteral("Command13"));
    m_end = new DateBox(this, QStringLiteral("Text1_3"));
    m_end->button()->hide(); // the end date is typed
    // m_text is addressed by index from here on: 0 is the number, 1 the area, 2 and 3 the edits
    // inside the two date boxes, 5 the floor. The order of these appends is therefore fixed.
    for (int i = 0; i < 6; ++i) {
        if (i == 1)
            m_text << (m_area = new NumberBox(NumberKeyFilter::Decimal, this, QStringLiteral("Text1_1"), true));
        else if (i == 2 || i == 3)
            m_text << (i == 2 ? m_start : m_end)->edit();
        else
            m_text << namedLineEdit(this, QStringLiteral("Text1_%1").arg(i));
    }
    // The number is not typed here: save copies it from the first address box, m_cn[0].
    m_text[0]->setReadOnly(true);
    // The remark is typed into the multi-line m_remark; this slot keeps the indices of m_text in
    // step.
    m_text[4]->hide();
    m_text[5]->hide(); // the floor is kept, never shown
    g->addWidget(new QLabel(QStringLiteral("楼宇编号"), this), 1, 0);
    g->addWidget(m_text[0], 1, 1, 1, 3);
    const char* names[] = {"txtDZ1", "txtZ1", "txtDZ2", "txtZ2", "txtDZ3", "txtZ3", "txtDZ4", "txtZ4"};
    for (int i = 0; i < 8; ++i) {
        auto* cn = namedLineEdit(this, QString::fromLatin1(names[i]));
        auto* en = namedLineEdit(this, QString::fromLatin1(names[i]) + QStringLiteral("_ENG"));
        m_cn << cn;
        m_en << en;
        // Even indices are address parts and odd ones the words after them, two to a row. For i =
        // 5, pair is 2 and word is true, so 字3 goes to row 4 with its label in column 2 and its
        // box in column 3, and the English pair in columns 6 and 7.
        const int pair = i / 2;
        const bool word = i % 2;
        const QString label = word ? QStringLiteral("字%1").arg(pair + 1) : QStringLiteral("地址%1").arg(pair + 1);
        g->addWidget(new QLabel(label, this), 2 + pair, word ? 2 : 0);
        g->addWidget(cn, 2 + pair, word ? 3 : 1);
        g->addWidget(new QLabel(word ? label + QStringLiteral("(英文)") : label + QStringLiteral("(英文)"), this), 2 + pair, word ? 6 : 4);
        g->addWidget(en, 2 + pair, word ? 7 : 5);
    }
    m_remark = new QPlainTextEdit(this);
    m_remark->setObjectName(QStringLiteral("Text1_4"));
    auto* areaRow = new QHBoxLayout;
    areaRow->addWidget(m_text[1]);
    areaRow->addWidget(new QLabel(QStringLiteral("M²"), this));
    g->addWidget(new QLabel(QStringLiteral("建筑面积"), this), 6, 0);
    g->addLayout(areaRow, 6, 1);
    g->addWidget(new QLabel(QStringLiteral("开始日期"), this), 6, 2);
    g->addWidget(m_start, 6, 3);
    g->addWidget(new QLabel(QStringLiteral("终止日期"), this), 6, 4);
    g->addWidget(m_end, 6, 5);
    g->addWidget(new QLabel(QStringLiteral("备    注"), this), 7, 0, Qt::AlignTop);
    g->addWidget(m_remark, 7, 1, 1, 7);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(5, 1);

    auto* buttons = new QHBoxLayout;
    m_add = namedButton(this, QStringLiteral("新增楼宇"), QStringLiteral("Command3"));
    m_save = namedButton(this, QStringLiteral("保存"), QStringLiteral("Command1"));
    m_delete = namedButton(this, QStringLiteral("删除楼宇"), QStringLiteral("Command4"));
    auto* close = namedButton(this, QStringLiteral("关闭(&C)"), QStringLiteral("Command2"));
    for (QPushButton* b : {m_add, m_save, m_delete}) buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(close);
    // In a dialog Enter would otherwise press an auto-default button while a box has the focus;
    // here Enter has to move on to the next box.
    for (QPushButton* b : {m_add, m_save, m_delete, close}) b->setAutoDefault(false);

    auto* outer = new QVBoxLayout(this);
    outer->addLayout(g, 1);
    outer->addLayout(buttons);
    outer->addWidget(makeOperatorStatusBar(this));

    // Sent for a choice by the user, not for setCurrentIndex, so code that wants an entry loaded
    // calls chooseEntry itself, as save does after an insert.
    connect(m_list, &QComboBox::activated, this, [this](int i) { chooseEntry(i); });
    connect(m_add, &QPushButton::clicked, this, [this] { toggleAddMode(); });
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { remove(); });
    connect(close, &QPushButton::clicked, this, [this] { reject(); });
    m_delete->setEnabled(false);

    // Tab order, which Enter follows from the number, Chinese address, area, date and remark boxes.
    QList<QWidget*> order{m_text[0]};
    for (QLineEdit* b : m_cn) order << b;
    for (QLineEdit* b : m_en) order << b;
    order << m_text[1] << m_text[2] << m_text[3] << m_remark << m_save;
    // Each call links one neighbour to the next, so the chain holds only if the pairs are set from
    // first to last.
    for (int i = 1; i < order.size(); ++i) setTabOrder(order.at(i - 1), order.at(i));
    const QList<QWidget*> textGroup{m_text[0], m_text[1], m_text[2], m_text[3], m_remark};
    QList<QWidget*> enterBoxes = textGroup;
    for (QLineEdit* b : m_cn) enterBoxes << b;
    enterMovesFocus(enterBoxes, true);
    selectAllOnFocus(textGroup);

    // The record and its boxes. The boxes that can be refused come in the order
    // the save checks them: start date, end date, area.
    using B = RecordBinder<BuildingRecord>;
    // One address part: `at` finds it in a record (read or written).
    auto bindText = [this](QLineEdit* box, auto at) {
        // The same accessor serves both directions: given a const record it yields the text to
        // show, given a writable one the place to store it. The read returns true whatever was
        // typed, so an address part is not refused and its spaces are kept.
        m_binder.field(
            box, QString(), [box, at](const BuildingRecord& r) { box->setText(at(r)); },
            [box, at](BuildingRecord& r) {
                at(r) = box->text();
                return true;
            });
    };
    // Undoes the interleaving of the boxes: for i = 2, boxes 4 and 5 of each language hold addr[2]
    // and word[2], or their English counterparts.
    for (int i = 0; i < 4; ++i) {
        bindText(
            m_cn[2 * i], [i](auto& r) -> auto& { return r.addr[i]; });
        bindText(
            m_cn[2 * i + 1], [i](auto& r) -> auto& { return r.word[i]; });
        bindText(
            m_en[2 * i], [i](auto& r) -> auto& { return r.addrEng[i]; });
        bindText(
            m_en[2 * i + 1], [i](auto& r) -> auto& { return r.wordEng[i]; });
    }
    m_binder.date(m_start, &BuildingRecord::start, QStringLiteral("开始日期"), B::Required);
    m_binder.messages(m_start, QStringLiteral("请输入正确的开始日期！"), QStringLiteral("请输入正确的开始日期！"));
    m_binder.date(m_end, &BuildingRecord::end, QStringLiteral("终止日期"));
    m_binder.messages(m_end, QString(), QStringLiteral("请输入正确的终止日期！"));
    // A record without an area shows an empty box rather than 0, and reading that box gives no
    // area again, so the difference survives a load and save.
    m_binder.field(
        m_area, QStringLiteral("建筑面积"), [this](const BuildingRecord& r) { m_area->setText(r.area ? r.area->toPlainString() : QString()); },
        [this](BuildingRecord& r) {
            // Blank is no area; anything else must read as a number.
            r.area = m_area->decimal(std::nullopt);
            return r.area.has_value() || m_area->text().trimmed().isEmpty();
        });
    m_binder.messages(m_area, QString(), QStringLiteral("建筑面积必须是数字！"));
    m_binder.text(m_remark, &BuildingRecord::remark, QStringLiteral("备注"), B::Optional, /*trimmed=*/false);
    // The hidden box carries the floor from loading to saving. Without this binding, save would
    // send a record with no floor and lose the stored one.
    m_binder.text(m_text[5], &BuildingRecord::floor, QStringLiteral("楼层"), B::Optional, /*trimmed=*/false);
}

void frm楼域信息编辑::setBuildingList(const QString& ids)
{
    // Just stores the range. A call after the list has been loaded does not refill it.
    m_range = propertyids::parse(ids);
}

void frm楼域信息编辑::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Showing the window again keeps the list and the current selection.
    if (!m_loaded) loadList();
}

void frm楼域信息编辑::loadList()
{
    // Set before the read, so an empty range or a failed read also counts as loaded and is not
    // tried again at the next show.
    m_loaded = true;
    m_list->clear();
    if (m_range.isEmpty()) return;
    runGuarded([&] {
        for (const BuildingEntry& b : buildings::listForEditor(Db::shared(), m_office, m_range)) m_list->addItem(b.address, b.id);
    });
    // A combo box selects the first item added to it. Clearing that keeps the list from naming a
    // building whose record has not been loaded into the boxes.
    m_list->setCurrentIndex(-1);
    // With no building to choose, the window opens ready to add one, and a save then inserts.
    setAddMode(m_list->count() == 0);
    m_list->setFocus();
}

void frm楼域信息编辑::ClearControl()
{
    for (QLineEdit* b : m_cn) b->clear();
    for (QLineEdit* b : m_en) b->clear();
    // Covers the number, the area and both dates.
    for (int i = 0; i < 4; ++i) m_text[i]->clear();
    m_remark->clear();
}

// Changes the mode and the caption and nothing else; callers clear the boxes and set the other
// buttons themselves.
void frm楼域信息编辑::setAddMode(bool on)
{
    m_adding = on;
    m_add->setText(on ? QStringLiteral("取消新增") : QStringLiteral("新增楼宇"));
}

void frm楼域信息编辑::chooseEntry(int index)
{
    // Needed for calls from code, where the combo box has not moved yet; after a click it changes
    // nothing.
    m_list->setCurrentIndex(index);
    if (index >= 0) loadBuilding(m_list->itemData(index).toLongLong());
    // Choosing an existing building ends an addition in progress, so the next save updates this
    // entry instead of inserting.
    setAddMode(false);
    m_delete->setEnabled(index >= 0);
    m_save->setEnabled(true);
}

void frm楼域信息编辑::loadBuilding(qint64 id)
{
    std::optional<BuildingRecord> r;
    // A read error and a building that is no longer there both end here, with the boxes unchanged.
    if (!runGuarded([&] { r = buildings::load(Db::shared(), id); }) || !r) return;
    m_binder.show(*r);
    // The number box is outside the binder. A record without a number shows its first address part
    // instead, which is also what save would store as the number.
    m_text[0]->setText(r->number.isEmpty() ? r->addr[0] : r->number);
}

void frm楼域信息编辑::toggleAddMode()
{
    if (!m_adding) {
        setAddMode(true);
        m_delete->setEnabled(false);
        m_save->setEnabled(true);
        ClearControl();
        // A new building has no entry yet, so no old one may stay selected beside the empty boxes.
        m_list->setCurrentIndex(-1);
        m_text[0]->setFocus(); // Enter moves on to 地址1
    } else {
        setAddMode(false);
        // After cancelling, no building is chosen and none is being added, so there is nothing to
        // save until an entry is chosen or adding starts again.
        m_save->setEnabled(false);
        ClearControl();
    }
}

void frm楼域信息编辑::save()
{
    // The first address part doubles as the building's number. It is trimmed for the blank test
    // alone; the text is stored as typed.
    const QString number = m_cn[0]->text();
    if (number.trimmed().isEmpty()) {
        Messages::tell(QStringLiteral("请输入楼宇编号！"));
        m_cn[0]->setFocus();
        return;
    }
    if (!Messages::ask(QStringLiteral("您确定要保存楼宇以及楼层【%1】的信息吗？").arg(number))) return;
    BuildingRecord r;
    // The first box refused stops the save with its message, before anything is written and before
    // the number box changes.
    if (const BindResult b = m_binder.read(r); !b.ok) {
        Messages::tell(b.message);
        return;
    }
    m_text[0]->setText(number);
    r.office = m_office;
    r.number = number;
    // The returns inside the guarded block leave only that block, and it then counts as having run
    // without error. This flag tells a finished save from one that stopped at a check.
    bool saved = false;
    const bool guardedOk = runGuarded(
        [&] {
            if (!m_adding) {
                if (m_list->currentIndex() < 0) {
                    Messages::tell(QStringLiteral("请选择楼宇！"));
                    m_list->setFocus();
                    return;
                }
                r.id = m_list->currentData().toLongLong();
                // A false result leaves the flag unset, so no success is announced and the list
                // keeps its old text.
                if (!buildings::update(Db::shared(), r)) return;
                m_list->setItemText(m_list->currentIndex(), number);
            } else {
                // Checked just for a new building. A taken number sends the user back to the first
                // address box, still in add mode and with the other boxes intact.
                if (buildings::numberTaken(Db::shared(), m_office, number)) {
                    Messages::tell(QStringLiteral("楼号及楼层【%1】已经被使用，请重新输入地址1！").arg(number));
                    m_cn[0]->setFocus();
                    return;
                }
                const qint64 id = buildings::insert(Db::shared(), r);
                m_list->addItem(number, id);
                // Selects the new entry, reloads it from the database and leaves add mode. Without
                // this, a second press of 保存 would try to insert the same building again.
                chooseEntry(m_list->count() - 1);
            }
            saved = true;
        },
        [](const DbError& e) {
            // A refusal carries a text fit to show by itself; other errors get the lead, the code
            // and the description.
            if (e.isRefusal()) return Messages::tell(e.text());
            Messages::tell(e.plainLead() + QStringLiteral("商场楼宇信息保存失败！\n错误代码：%1 错误描述：%2").arg(e.nativeCode(), e.description()));
        });
    if (!guardedOk || !saved) return;
    Messages::tell(QStringLiteral("楼宇【%1】信息保存成功！").arg(m_text[0]->text()));
}

void frm楼域信息编辑::remove()
{
    const int index = m_list->currentIndex();
    if (index < 0) return;
    // Name and id are copied now because the messages and the delete need them while the entry may
    // go.
    const QString name = m_list->itemText(index);
    const qint64 id = m_list->itemData(index).toLongLong();
    auto failed = [](const DbError& e) {
        Messages::tell(e.plainLead() + QStringLiteral("商场楼宇信息删除失败！\n错误代码：%1 错误描述：%2").arg(e.nativeCode(), e.description()));
    };
    int units = 0;
    // A failed count must stop here: units would still be 0 and the building would pass as empty.
    if (!runGuarded([&] { units = buildings::unitCount(Db::shared(), id); }, failed)) return;
    if (units > 0) {
        Messages::tell(QStringLiteral("楼宇【%1】已经设置了商铺，不能删除！").arg(name));
        return;
    }
    if (!Messages::ask(QStringLiteral("您确定要删除楼宇【%1】吗？").arg(name))) return;
    // The list is changed only after the database has deleted the row, so an error leaves the
    // entry in place.
    if (!runGuarded([&] { buildings::remove(Db::shared(), id); }, failed)) return;
    Messages::tell(QStringLiteral("楼宇【%1】删除成功！").arg(name));
    m_list->removeItem(index);
    // Removing the current entry makes the combo box select a neighbour, whose record is not in
    // the boxes; the selection is dropped to match the cleared boxes.
    m_list->setCurrentIndex(-1);
    ClearControl();
    m_delete->setEnabled(false);
    // While other buildings remain 保存 stays enabled, and pressing it with none chosen asks the
    // user to choose one. With the list empty there is nothing to choose, so it is disabled until
    // adding starts.
    if (m_list->count() == 0) m_save->setEnabled(false);
}
