#include "notices/frm收费通知单格式对应收费项目设置.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "common/controls.h"
#include "common/db.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/windowhost.h"
#include "notices/noticefeeitems.h"
#include "notices/noticeformatlist.h"
#include "notices/noticetypes.h"
#include "notices/noticetypesguard.h"
#include "notices/usingdepartments.h"

frm收费通知单格式对应收费项目设置::frm收费通知单格式对应收费项目设置(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frm收费通知单格式对应收费项目设置"));
    setWindowTitle(QStringLiteral("收费通知单格式对应收费项目设置"));
    resize(860, 540);
    centreWhenFirstShown(this);

    formats = new NoticeFormatList(this);
    items = new NoticeFeeItems(this);
    closeButton = namedButton(this, QStringLiteral("关闭"), QStringLiteral("Command6"));
    auto* itemSide = new QWidget(this);
    items->layOut(itemSide, closeButton);

    auto* main = new QHBoxLayout(this);
    main->addLayout(formats->layout(), 2);
    main->addWidget(itemSide, 5);

    departments = new UsingDepartmentsPanel(this, itemSide);

    items->chosenType = [this] { return formats->chosenId(); };
    items->typeName = [this] { return formats->nameBox->text(); };
    departments->chosenType = [this] { return formats->chosenId(); };

    connect(formats->byDisplayNameBox, &QCheckBox::clicked, this, [this] { byDisplayNameClicked(); });
    connect(formats->list, &QListWidget::itemClicked, this, [this] { formatChosen(); });
    connect(formats->addButton, &QPushButton::clicked, this, [this] { addFormatClicked(); });
    connect(formats->saveButton, &QPushButton::clicked, this, [this] { saveFormatClicked(); });
    connect(formats->deleteButton, &QPushButton::clicked, this, [this] { deleteFormatClicked(); });
    connect(formats->departmentsButton, &QPushButton::clicked, this, [this] { departments->openForChosenType(); });
    connect(closeButton, &QPushButton::clicked, this, [this] { closeScreen(this); });

    byDisplayNameClicked();
}

void frm收费通知单格式对应收费项目设置::clearItemSide()
{
    items->clear();
    formats->saveButton->setEnabled(false);
    formats->deleteButton->setEnabled(false);
}

void frm收费通知单格式对应收费项目设置::byDisplayNameClicked()
{
    const bool byName = formats->byDisplayName();
    formats->clearList();
    items->clearChoices();
    noticetypes::run([&] {
        formats->listTypes(noticetypes::ofKind(Db::shared(), byName));
        items->listChoices(noticetypes::feeItemChoices(Db::shared(), byName));
    });
    formats->chooseNone();
    clearItemSide();
}

void frm收费通知单格式对应收费项目设置::formatChosen()
{
    formats->byDisplayNameBox->setEnabled(true);
    departments->closeAndForget();
    QListWidgetItem* it = formats->list->currentItem();
    if (!it || !it->isSelected()) return;
    const QString name = it->text();
    items->showItemsOf(name);
    formats->nameBox->setText(name);
    formats->nameBox->setReadOnly(true);
    formats->saveButton->setEnabled(false);
    formats->deleteButton->setEnabled(true);
    formats->setAdding(false);
}

void frm收费通知单格式对应收费项目设置::addFormatClicked()
{
    if (!formats->adding()) {
        formats->setAdding(true);
        formats->byDisplayNameBox->setEnabled(false);
        formats->nameBox->clear();
        formats->nameBox->setReadOnly(false);
        formats->nameBox->setFocus();
        clearItemSide();
        formats->saveButton->setEnabled(true);
        items->grid->setEnabled(false);
        return;
    }
    formatChosen();
    if (!formats->chosenId()) {
        // No type to show: the add state ends, the name box as it was left.
        formats->setAdding(false);
        formats->saveButton->setEnabled(false);
    }
}

void frm收费通知单格式对应收费项目设置::saveFormatClicked()
{
    const QString name = formats->nameBox->text();
    qint64 id = 0;
    if (!noticetypes::run([&] { id = noticetypes::add(Db::shared(), name, formats->byDisplayName()); })) return;
    formats->addChosen(name, id);
    formatChosen();
}

void frm收费通知单格式对应收费项目设置::deleteFormatClicked()
{
    const qint64 id = formats->chosenId();
    if (!id) return;
    const QString name = formats->nameBox->text();
    if (!Messages::askYesNo(QStringLiteral("确认要删除") + name + QStringLiteral("格式？"), Messages::appTitle(), MsgIcon::None)) return;
    if (!noticetypes::run([&] { noticetypes::remove(Db::shared(), id); })) return;
    formats->removeChosen();
    formats->deleteButton->setEnabled(false);
    formats->chooseNone();
    if (formats->list->count() > 0) {
        formatChosen();
        clearItemSide();
        return;
    }
    formats->setAdding(false);
    addFormatClicked();
    formats->nameBox->setText(name);
}
