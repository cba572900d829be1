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
    Combo1 = energy::addNamedChoice(this, top, S("表具类型"), S("Combo1"), 160);
    top->addStretch(1);
    Command4 = namedButton(this, S("退出"), S("Command4"));
    top->addWidget(Command4);
    outer->addLayout(top);

    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(S("表具属性"), this));
    List1 = new QListWidget(this);
    List1->setObjectName(S("List1"));
    List1->setMinimumWidth(200);
    left->addWidget(List1, 1);
    body->addLayout(left);
    auto* right = new QVBoxLayout;
    auto* form = new QGridLayout;
    form->addWidget(new QLabel(S("属性编号"), this), 0, 0);
    Text1[0] = namedLineEdit(this, S("Text1_0"));
    Text1[0]->setReadOnly(true);
    form->addWidget(Text1[0], 0, 1);
    form->addWidget(new QLabel(S("属性名称"), this), 1, 0);
    Text1[1] = namedLineEdit(this, S("Text1_1"));
    form->addWidget(Text1[1], 1, 1);
    Check1 = new QCheckBox(S("租户使用"), this);
    Check1->setObjectName(S("Check1"));
    form->addWidget(Check1, 2, 1);
    right->addLayout(form);
    right->addStretch(1);
    auto* buttons = new QHBoxLayout;
    Command1 = namedButton(this, S("新增"), S("Command1"));
    Command2 = namedButton(this, S("确定"), S("Command2"));
    Command3 = namedButton(this, S("删除"), S("Command3"));
    buttons->addStretch(1);
    for (QPushButton* b : {Command1, Command2, Command3}) buttons->addWidget(b);
    right->addLayout(buttons);
    body->addLayout(right, 1);
    outer->addLayout(body, 1);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(S("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    outer->addWidget(StatusBar1);
    setFixedSize(520, 340);

    runGuarded(
        [&] {
            energy::addMeterKinds(Combo1, Db::shared());
        },
        energy::reportFailure);
    Combo1->setCurrentIndex(-1);
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    Command3->setEnabled(false);

    connect(Combo1, &QComboBox::activated, this, [this](int) { Combo1_Click(); });
    connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { List1_Click(List1->row(it)); });
    connect(Command1, &QPushButton::clicked, this, &frm表具属性设置::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frm表具属性设置::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frm表具属性设置::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &QDialog::accept);
}

void frm表具属性设置::setAdding(bool on)
{
    m_adding = on;
    Command1->setText(on ? S("取消新增") : S("新增"));
}

bool frm表具属性设置::adding() const
{
    return m_adding;
}

void frm表具属性设置::loadAttributes()
{
    List1->clear();
    if (Combo1->currentIndex() < 0) return;
    runGuarded(
        [&] {
            for (const energy::MeterAttribute& a : energy::meterAttributes(Db::shared(), Combo1->currentText())) {
                auto* item = new QListWidgetItem(a.itemText(), List1);
                item->setData(Qt::UserRole, a.id);
                item->setData(kAttrNumberRole, a.number);
                item->setData(kAttrNameRole, a.name);
                item->setData(kAttrTenantRole, a.tenant);
            }
        },
        energy::reportFailure);
}

void frm表具属性设置::Combo1_Click()
{
    loadAttributes();
    Command1->setEnabled(true);
    Command2->setEnabled(false);
    Command3->setEnabled(false);
    Text1[0]->clear();
    Text1[1]->clear();
    Check1->setChecked(false);
    setAdding(false);
}

void frm表具属性设置::List1_Click(int row)
{
    QListWidgetItem* item = List1->item(row);
    if (!item) return;
    List1->setCurrentItem(item);
    Text1[0]->setText(item->data(kAttrNumberRole).toString());
    Text1[1]->setText(item->data(kAttrNameRole).toString());
    Check1->setChecked(item->data(kAttrTenantRole).toBool());
    setAdding(false);
    Command2->setEnabled(true);
    Command3->setEnabled(true);
}

void frm表具属性设置::Command1_Click()
{
    if (!adding()) {
        setAdding(true);
        Text1[0]->setText(S("[自动生成]"));
        Text1[1]->clear();
        Check1->setChecked(false);
        Text1[1]->setFocus();
        Command2->setEnabled(true);
        Command3->setEnabled(false);
    } else {
        setAdding(false);
        Command2->setEnabled(false);
        Command3->setEnabled(false);
    }
}

void frm表具属性设置::Command2_Click()
{
    const QString name = Text1[1]->text();
    if (name.trimmed().isEmpty()) {
        Messages::info(S("请输入属性"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    if (Combo1->currentIndex() < 0) return;
    QString number = Text1[0]->text();
    if (adding()) {
        energy::MeterAttribute a;
        if (!runGuarded([&] { a = energy::addMeterAttribute(Db::shared(), Combo1->currentText(), name, Check1->isChecked()); },
                        energy::reportFailure))
            return;
        number = a.number;
        Text1[0]->setText(number);
    } else {
        if (!List1->currentItem()) return;
        if (!runGuarded([&] { energy::updateMeterAttribute(Db::shared(), number, name, Check1->isChecked()); }, energy::reportFailure))
            return;
    }
    loadAttributes();
    for (int i = 0; i < List1->count(); ++i)
        if (List1->item(i)->data(kAttrNumberRole).toString() == number) List1_Click(i);
    setAdding(false);
    Command2->setEnabled(true);
    Command3->setEnabled(true);
}

void frm表具属性设置::Command3_Click()
{
    const QString number = Text1[0]->text();
    if (number.isEmpty() || !List1->currentItem()) return;
    if (!Messages::askYesNo(S("确认要删除") + Text1[1]->text() + S("这个表具属性?"), Messages::appTitle(), MsgIcon::None)) return;
    if (!runGuarded([&] { energy::deleteMeterAttribute(Db::shared(), number); }, energy::reportFailure)) return;
    loadAttributes();
    Text1[0]->clear();
    Text1[1]->clear();
    Command2->setEnabled(false);
    Command3->setEnabled(false);
}
