/*
 * Coordinates three panels for maintaining notice types: the type list, the fee items and the
 * using departments. The panels do not know each other; they ask for the chosen type through
 * callbacks, and the type list sends its clicks to the handlers here. Each handler does its
 * database work inside noticetypes::run and changes the lists only afterwards, so a failed save or
 * delete leaves them as they were. formatChosen is the common path that brings all panels to the
 * selected type, and adding and deleting go through it too.
 */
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
    // The close button is laid out among the item controls, so it has to exist before this call.
    items->layOut(itemSide, closeButton);

    auto* main = new QHBoxLayout(this);
    main->addLayout(formats->layout(), 2);
    main->addWidget(itemSide, 5);

    departments = new UsingDepartmentsPanel(this, itemSide);

    // The id is asked for at each use and not copied, so the panels cannot hold on to a type that
    // was deselected or deleted.
    items->chosenType = [this] { return formats->chosenId(); };
    items->typeName = [this] { return formats->name(); };
    departments->chosenType = [this] { return formats->chosenId(); };

    formats->setRequests({
        .byDisplayName = [this] { byDisplayNameClicked(); },
        .formatChosen = [this] { formatChosen(); },
        .add = [this] { addFormatClicked(); },
        .save = [this] { saveFormatClicked(); },
        .remove = [this] { deleteFormatClicked(); },
        .departments = [this] { departments->openForChosenType(); },
    });
    connect(closeButton, &QPushButton::clicked, this, [this] { closeScreen(this); });

    // Fills the lists for the kind shown first. It comes last because it uses the panels set up
    // above.
    byDisplayNameClicked();
}

void frm收费通知单格式对应收费项目设置::clearItemSide()
{
    items->clear();
    formats->enableSave(false);
    formats->enableDelete(false);
}

void frm收费通知单格式对应收费项目设置::byDisplayNameClicked()
{
    const bool byName = formats->byDisplayName();
    // Both lists are emptied before the read, so a failure leaves them empty instead of showing
    // entries of the other kind.
    formats->clearList();
    items->clearChoices();
    notices::noticetypes::run([&] {
        formats->listTypes(notices::noticetypes::ofKind(Db::shared(), byName));
        items->listChoices(notices::noticetypes::feeItemChoices(Db::shared(), byName));
    });
    formats->chooseNone();
    clearItemSide();
}

void frm收费通知单格式对应收费项目设置::formatChosen()
{
    formats->enableKindChoice(true);
    departments->closeAndForget();
    const std::optional<QString> chosen = formats->selectedName();
    // Without a selection the fee items and the name box stay untouched; only the kind choice and
    // the departments panel have been reset.
    if (!chosen) return;
    const QString name = *chosen;
    items->showItemsOf(name);
    formats->showName(name);
    formats->enableSave(false);
    formats->enableDelete(true);
    formats->setAdding(false);
}

void frm收费通知单格式对应收费项目设置::addFormatClicked()
{
    // One button serves two purposes: the first press enters the add state, and a press during it
    // cancels by showing the selected type again.
    if (!formats->adding()) {
        formats->setAdding(true);
        formats->enableKindChoice(false);
        formats->startNewName();
        clearItemSide();
        formats->enableSave(true);
        // A type not saved yet has no id that items could belong to.
        items->setGridEnabled(false);
        return;
    }
    formatChosen();
    if (!formats->chosenId()) {
        // No type to show: the add state ends, the name box as it was left.
        formats->setAdding(false);
        formats->enableSave(false);
    }
}

void frm收费通知单格式对应收费项目设置::saveFormatClicked()
{
    const QString name = formats->name();
    qint64 id = 0;
    // On failure the add state and the typed name remain, so the user can correct the name and
    // save again.
    if (!notices::noticetypes::run([&] { id = notices::noticetypes::add(Db::shared(), name, formats->byDisplayName()); })) return;
    formats->addChosen(name, id);
    formatChosen();
}

void frm收费通知单格式对应收费项目设置::deleteFormatClicked()
{
    const qint64 id = formats->chosenId();
    // An id of 0 means that no type is chosen.
    if (!id) return;
    const QString name = formats->name();
    if (!Messages::askYesNo(QStringLiteral("确认要删除") + name + QStringLiteral("格式？"), Messages::appTitle(), MsgIcon::None)) return;
    if (!notices::noticetypes::run([&] { notices::noticetypes::remove(Db::shared(), id); })) return;
    formats->removeChosen();
    formats->enableDelete(false);
    formats->chooseNone();
    if (formats->count() > 0) {
        formatChosen();
        // Runs after formatChosen, which may enable deletion and list items; in the reverse order
        // those effects would remain.
        clearItemSide();
        return;
    }
    // The last type is gone, so the screen goes straight to adding. The flag is cleared first
    // because addFormatClicked would otherwise take its cancel branch. The deleted name is put
    // back afterwards, since startNewName has prepared the box for a new one.
    formats->setAdding(false);
    addFormatClicked();
    formats->setName(name);
}
