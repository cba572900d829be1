/*
 * Maintains the attributes of one meter kind at a time: the user picks a kind, then adds, changes
 * or deletes entries. The dialog is either showing an attribute picked from the list or taking in
 * a new one, and m_adding tells confirmClicked whether to insert or update. Each list item carries
 * its attribute's data, so a click fills the fields without another query. After a write the list
 * is read again from the database, and the fields and buttons are set to match it.
 */
#include "energy/frm表具属性设置.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/text.h"
#include "energy/meterkinds.h"
#include "energy/screenkit.h"

namespace {
// Item data of an attribute entry: its number, name and flag ride with it.
enum AttributeItemRole { kAttrNumberRole = Qt::UserRole + 1, kAttrNameRole, kAttrTenantRole };
} // namespace

frm表具属性设置::frm表具属性设置(QWidget* parent) : QDialog(parent)
{
    setObjectName(S("frm表具属性设置"));
    setWindowTitle(S("表具属性设置"));
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    m_kindBox = energy::addNamedChoice(this, top, S("表具类型"), S("Combo1"), 160);
    top->addStretch(1);
    m_exitButton = noDefaultButton(this, S("退出"), S("Command4"));
    top->addWidget(m_exitButton);
    outer->addLayout(top);

    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(S("表具属性"), this));
    m_attributeList = new QListWidget(this);
    m_attributeList->setObjectName(S("List1"));
    m_attributeList->setMinimumWidth(200);
    left->addWidget(m_attributeList, 1);
    body->addLayout(left);
    auto* right = new QVBoxLayout;
    auto* form = new QGridLayout;
    form->addWidget(new QLabel(S("属性编号"), this), 0, 0);
    m_attributeFields[0] = namedLineEdit(this, S("Text1_0"));
    // The number is assigned when an attribute is inserted and is the key for updating and
    // deleting, so it must not be typed over.
    m_attributeFields[0]->setReadOnly(true);
    form->addWidget(m_attributeFields[0], 0, 1);
    form->addWidget(new QLabel(S("属性名称"), this), 1, 0);
    m_attributeFields[1] = namedLineEdit(this, S("Text1_1"));
    form->addWidget(m_attributeFields[1], 1, 1);
    m_tenantUse = new QCheckBox(S("租户使用"), this);
    m_tenantUse->setObjectName(S("Check1"));
    form->addWidget(m_tenantUse, 2, 1);
    right->addLayout(form);
    right->addStretch(1);
    auto* buttons = new QHBoxLayout;
    m_addButton = noDefaultButton(this, S("新增"), S("Command1"));
    m_confirmButton = noDefaultButton(this, S("确定"), S("Command2"));
    m_deleteButton = noDefaultButton(this, S("删除"), S("Command3"));
    buttons->addStretch(1);
    for (QPushButton* b : {m_addButton, m_confirmButton, m_deleteButton}) buttons->addWidget(b);
    right->addLayout(buttons);
    body->addLayout(right, 1);
    outer->addLayout(body, 1);
    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(S("StatusBar1"));
    m_statusBar->setSizeGripEnabled(false);
    outer->addWidget(m_statusBar);
    setFixedSize(520, 340);

    runGuarded(
        [&] {
            energy::addMeterKinds(m_kindBox, Db::shared());
        },
        energy::reportFailure);
    // No kind is preselected, and the three buttons stay off until kindChosen() runs, because a
    // new attribute needs a kind to belong to.
    m_kindBox->setCurrentIndex(-1);
    m_addButton->setEnabled(false);
    m_confirmButton->setEnabled(false);
    m_deleteButton->setEnabled(false);

    // `activated` comes from the user's choice and not from setCurrentIndex(). It also comes when
    // the same kind is picked again, which then reloads the list.
    connect(m_kindBox, &QComboBox::activated, this, [this](int) { kindChosen(); });
    // The signal hands over the item; attributeClicked takes a row so that confirmClicked can call
    // it as well.
    connect(m_attributeList, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { attributeClicked(m_attributeList->row(it)); });
    connect(m_addButton, &QPushButton::clicked, this, &frm表具属性设置::addClicked);
    connect(m_confirmButton, &QPushButton::clicked, this, &frm表具属性设置::confirmClicked);
    connect(m_deleteButton, &QPushButton::clicked, this, &frm表具属性设置::deleteClicked);
    connect(m_exitButton, &QPushButton::clicked, this, &QDialog::accept);
}

// The state and the button's caption change together here, so m_adding should not be set anywhere
// else.
void frm表具属性设置::setAdding(bool on)
{
    m_adding = on;
    m_addButton->setText(on ? S("取消新增") : S("新增"));
}

bool frm表具属性设置::adding() const
{
    return m_adding;
}

void frm表具属性设置::loadAttributes()
{
    // Clearing before the read means a failed query cannot leave another kind's attributes on
    // display. It also drops the current item, which confirmClicked and deleteClicked test for.
    m_attributeList->clear();
    if (m_kindBox->currentIndex() < 0) return;
    runGuarded(
        [&] {
            for (const energy::MeterAttribute& a : energy::meterAttributes(Db::shared(), m_kindBox->currentText())) {
                // Passing the list as parent appends the item and makes the list its owner, so
                // clear() deletes it.
                auto* item = new QListWidgetItem(a.itemText(), m_attributeList);
                item->setData(Qt::UserRole, a.id);
                item->setData(kAttrNumberRole, a.number);
                item->setData(kAttrNameRole, a.name);
                item->setData(kAttrTenantRole, a.tenant);
            }
        },
        energy::reportFailure);
}

// Returns the dialog to "nothing picked". An entry in progress is dropped too; otherwise it would
// be added under the newly chosen kind.
void frm表具属性设置::kindChosen()
{
    loadAttributes();
    m_addButton->setEnabled(true);
    m_confirmButton->setEnabled(false);
    m_deleteButton->setEnabled(false);
    m_attributeFields[0]->clear();
    m_attributeFields[1]->clear();
    m_tenantUse->setChecked(false);
    setAdding(false);
}

void frm表具属性设置::attributeClicked(int row)
{
    QListWidgetItem* item = m_attributeList->item(row);
    // item() gives null for a row outside the list.
    if (!item) return;
    // When confirmClicked calls this after a reload, no click has made the item current. Without
    // this line a following update or delete would stop at its currentItem() test.
    m_attributeList->setCurrentItem(item);
    m_attributeFields[0]->setText(item->data(kAttrNumberRole).toString());
    m_attributeFields[1]->setText(item->data(kAttrNameRole).toString());
    m_tenantUse->setChecked(item->data(kAttrTenantRole).toBool());
    // Picking an existing attribute abandons a new one being entered, so the next confirm updates
    // and does not insert.
    setAdding(false);
    m_confirmButton->setEnabled(true);
    m_deleteButton->setEnabled(true);
}

// One button both starts and cancels an entry. Cancelling leaves the typed texts in the fields,
// but confirm and delete stay off until an attribute is picked or a new entry is started.
void frm表具属性设置::addClicked()
{
    if (!adding()) {
        setAdding(true);
        // A placeholder on display; confirmClicked puts the real number in its place after the
        // insert.
        m_attributeFields[0]->setText(S("[自动生成]"));
        m_attributeFields[1]->clear();
        m_tenantUse->setChecked(false);
        m_attributeFields[1]->setFocus();
        m_confirmButton->setEnabled(true);
        m_deleteButton->setEnabled(false);
    } else {
        setAdding(false);
        m_confirmButton->setEnabled(false);
        m_deleteButton->setEnabled(false);
    }
}

void frm表具属性设置::confirmClicked()
{
    const QString name = m_attributeFields[1]->text();
    // Trimming serves this test alone; the name is passed on as typed.
    if (name.trimmed().isEmpty()) {
        Messages::info(S("请输入属性"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    if (m_kindBox->currentIndex() < 0) return;
    QString number = m_attributeFields[0]->text();
    if (adding()) {
        energy::MeterAttribute a;
        // If the insert fails, m_adding stays set and the fields keep their contents, so the same
        // entry can be confirmed again.
        if (!runGuarded([&] { a = energy::addMeterAttribute(Db::shared(), m_kindBox->currentText(), name, m_tenantUse->isChecked()); },
                        energy::reportFailure))
            return;
        number = a.number;
        m_attributeFields[0]->setText(number);
    } else {
        if (!m_attributeList->currentItem()) return;
        // Attribute numbers run across the kinds, so the number alone names the attribute and no
        // kind is passed.
        if (!runGuarded([&] { energy::updateMeterAttribute(Db::shared(), number, name, m_tenantUse->isChecked()); }, energy::reportFailure))
            return;
    }
    loadAttributes();
    // The reload lost the selection, so the written attribute is looked up by number and picked as
    // if clicked. After adding number 12, the row holding 12 becomes current and the fields show
    // its stored values.
    for (int i = 0; i < m_attributeList->count(); ++i)
        if (m_attributeList->item(i)->data(kAttrNumberRole).toString() == number) attributeClicked(i);
    // Needed when the loop found no match, for instance after a failed reload: the entry state
    // must end even then.
    setAdding(false);
    m_confirmButton->setEnabled(true);
    m_deleteButton->setEnabled(true);
}

void frm表具属性设置::deleteClicked()
{
    const QString number = m_attributeFields[0]->text();
    // The number field says what is deleted; the current item is just proof that something in the
    // list is chosen.
    if (number.isEmpty() || !m_attributeList->currentItem()) return;
    if (!Messages::askYesNo(S("确认要删除") + m_attributeFields[1]->text() + S("这个表具属性?"), Messages::appTitle(), MsgIcon::None)) return;
    if (!runGuarded([&] { energy::deleteMeterAttribute(Db::shared(), number); }, energy::reportFailure)) return;
    loadAttributes();
    // With the number emptied, a further call returns at the first test above.
    m_attributeFields[0]->clear();
    m_attributeFields[1]->clear();
    m_confirmButton->setEnabled(false);
    m_deleteButton->setEnabled(false);
}
