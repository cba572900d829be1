#include "notices/frm收费通知单格式对应收费项目设置.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/windowhost.h"
#include "notices/noticefeeitems.h"
#include "notices/noticetypes.h"
#include "notices/noticetypesguard.h"
#include "notices/usingdepartments.h"

void frm收费通知单格式对应收费项目设置::setAddingFormat(bool on)
{
    m_addingFormat = on;
    m_addFormatButton->setText(on ? QStringLiteral("取消") : QStringLiteral("添加格式"));
}

frm收费通知单格式对应收费项目设置::frm收费通知单格式对应收费项目设置(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frm收费通知单格式对应收费项目设置"));
    setWindowTitle(QStringLiteral("收费通知单格式对应收费项目设置"));
    resize(860, 540);
    centreWhenFirstShown(this);

    // The type side.
    auto* label1 = new QLabel(QStringLiteral("收费通知单格式名称"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    m_formatName = namedLineEdit(this, QStringLiteral("Text1"));
    m_formatName->setReadOnly(true);
    m_formats = new QListWidget(this);
    m_formats->setObjectName(QStringLiteral("List1"));
    m_byDisplayName = new QCheckBox(QStringLiteral("按显示名设置"), this);
    m_byDisplayName->setObjectName(QStringLiteral("Check1"));
    m_addFormatButton = namedButton(this, QStringLiteral("添加格式"), QStringLiteral("Command1"));
    m_saveFormatButton = namedButton(this, QStringLiteral("保存格式"), QStringLiteral("Command2"));
    m_deleteFormatButton = namedButton(this, QStringLiteral("删除格式"), QStringLiteral("Command3"));
    departmentsButton = namedButton(this, QStringLiteral("使用部门设置"), QStringLiteral("Command7"));
    auto* typeSide = new QVBoxLayout;
    typeSide->addWidget(label1);
    typeSide->addWidget(m_formatName);
    typeSide->addWidget(m_formats, 1);
    typeSide->addWidget(m_byDisplayName);
    auto* typeButtons = new QGridLayout;
    typeButtons->addWidget(m_addFormatButton, 0, 0);
    typeButtons->addWidget(m_saveFormatButton, 0, 1);
    typeButtons->addWidget(m_deleteFormatButton, 1, 0);
    typeButtons->addWidget(departmentsButton, 1, 1);
    typeSide->addLayout(typeButtons);

    items = new NoticeFeeItems(this);
    closeButton = namedButton(this, QStringLiteral("关闭"), QStringLiteral("Command6"));
    auto* itemSideBox = new QWidget(this);
    items->layOut(itemSideBox, closeButton);

    auto* main = new QHBoxLayout(this);
    main->addLayout(typeSide, 2);
    main->addWidget(itemSideBox, 5);

    departments = new UsingDepartmentsPanel(this, itemSideBox);
    items->chosenType = [this] { return selectedTypeId(); };
    items->typeName = [this] { return m_formatName->text(); };
    departments->chosenType = [this] { return selectedTypeId(); };

    connect(m_byDisplayName, &QCheckBox::clicked, this, [this] { byDisplayNameClicked(); });
    connect(m_formats, &QListWidget::itemClicked, this, [this] { formatChosen(); });
    connect(m_addFormatButton, &QPushButton::clicked, this, [this] { addFormatClicked(); });
    connect(m_saveFormatButton, &QPushButton::clicked, this, [this] { saveFormatClicked(); });
    connect(m_deleteFormatButton, &QPushButton::clicked, this, [this] { deleteFormatClicked(); });
    connect(closeButton, &QPushButton::clicked, this, [this] { closeScreen(this); });
    connect(departmentsButton, &QPushButton::clicked, this, [this] { departments->openForChosenType(); });

    byDisplayNameClicked();
}

bool frm收费通知单格式对应收费项目设置::byDisplayName() const
{
    return m_byDisplayName->isChecked();
}

bool frm收费通知单格式对应收费项目设置::adding() const
{
    return m_addingFormat;
}

qint64 frm收费通知单格式对应收费项目设置::selectedTypeId() const
{
    const QListWidgetItem* it = m_formats->currentItem();
    return it && it->isSelected() ? it->data(Qt::UserRole).toLongLong() : 0;
}

void frm收费通知单格式对应收费项目设置::clearItemSide()
{
    items->clear();
    m_saveFormatButton->setEnabled(false);
    m_deleteFormatButton->setEnabled(false);
}

void frm收费通知单格式对应收费项目设置::byDisplayNameClicked()
{
    const bool byName = byDisplayName();
    m_formats->clear();
    items->clearChoices();
    noticetypes::run([&] {
        for (const noticetypes::Type& t : noticetypes::ofKind(Db::shared(), byName)) {
            auto* it = new QListWidgetItem(t.name, m_formats);
            it->setData(Qt::UserRole, t.id);
        }
        items->listChoices(noticetypes::feeItemChoices(Db::shared(), byName));
    });
    m_formats->setCurrentRow(-1);
    m_formats->clearSelection();
    clearItemSide();
}

void frm收费通知单格式对应收费项目设置::formatChosen()
{
    m_byDisplayName->setEnabled(true);
    departments->closeAndForget();
    QListWidgetItem* it = m_formats->currentItem();
    if (!it || !it->isSelected()) return;
    const QString name = it->text();
    items->showItemsOf(name);
    m_formatName->setText(name);
    m_formatName->setReadOnly(true);
    m_saveFormatButton->setEnabled(false);
    m_deleteFormatButton->setEnabled(true);
    setAddingFormat(false);
}

void frm收费通知单格式对应收费项目设置::addFormatClicked()
{
    if (!adding()) {
        setAddingFormat(true);
        m_byDisplayName->setEnabled(false);
        m_formatName->clear();
        m_formatName->setReadOnly(false);
        m_formatName->setFocus();
        clearItemSide();
        m_saveFormatButton->setEnabled(true);
        items->grid->setEnabled(false);
        return;
    }
    formatChosen();
    if (!selectedTypeId()) {
        // No type to show: the add state ends, the name box as it was left.
        setAddingFormat(false);
        m_saveFormatButton->setEnabled(false);
    }
}

void frm收费通知单格式对应收费项目设置::saveFormatClicked()
{
    const QString name = m_formatName->text();
    qint64 id = 0;
    if (!noticetypes::run([&] { id = noticetypes::add(Db::shared(), name, byDisplayName()); })) return;
    auto* it = new QListWidgetItem(name, m_formats);
    it->setData(Qt::UserRole, id);
    m_formats->setCurrentItem(it);
    it->setSelected(true);
    formatChosen();
}

void frm收费通知单格式对应收费项目设置::deleteFormatClicked()
{
    const qint64 id = selectedTypeId();
    if (!id) return;
    const QString name = m_formatName->text();
    if (!Messages::askYesNo(QStringLiteral("确认要删除") + name + QStringLiteral("格式？"), Messages::appTitle(), MsgIcon::None)) return;
    if (!noticetypes::run([&] { noticetypes::remove(Db::shared(), id); })) return;
    delete m_formats->takeItem(m_formats->currentRow());
    m_deleteFormatButton->setEnabled(false);
    m_formats->setCurrentRow(-1);
    m_formats->clearSelection();
    if (m_formats->count() > 0) {
        formatChosen();
        clearItemSide();
        return;
    }
    setAddingFormat(false);
    addFormatClicked();
    m_formatName->setText(name);
}
