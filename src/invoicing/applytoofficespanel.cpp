/*
 * Lets the user pick several target offices and copies the rows currently shown to them in one
 * call. listOffices fills the choices from the screen's office box, and applyClicked then checks
 * the selection, asks for consent, fetches the rows through shownRows and writes them. Nothing is
 * written before the user has agreed.
 */
#include "invoicing/applytoofficespanel.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/guarded.h"
#include "common/messages.h"

using namespace invoicing;

ApplyToOfficesPanel::ApplyToOfficesPanel(QWidget* screen)
    : OverlayPanel(screen, QStringLiteral("Picture1"), QStringLiteral("应用到其他项目"), QStringLiteral("Image1"))
{
    bodyLayout()->addWidget(new QLabel(QStringLiteral("请选择应用到的项目"), body()));
    targets = new QListWidget(body());
    targets->setObjectName(QStringLiteral("List1"));
    targets->setSelectionMode(QAbstractItemView::MultiSelection);
    targets->setMinimumSize(260, 160);
    bodyLayout()->addWidget(targets);
    applyButton = namedButton(body(), QStringLiteral("应用"), QStringLiteral("Command4"));
    bodyLayout()->addWidget(applyButton, 0, Qt::AlignRight);
    connect(applyButton, &QPushButton::clicked, this, [this] { applyClicked(); });
}

// The office left out is found by index, so with no current office (index -1) all of them are
// listed. The list is a snapshot: it has to be filled again when the current office changes.
void ApplyToOfficesPanel::listOffices(const QComboBox* offices)
{
    targets->clear();
    for (int i = 0; i < offices->count(); ++i)
        if (i != offices->currentIndex()) {
            auto* item = new QListWidgetItem(offices->itemText(i), targets);
            item->setData(Qt::UserRole, offices->itemData(i));
        }
}

void ApplyToOfficesPanel::applyClicked()
{
    QStringList chosen;
    // The visible name is not used here; the codes stored by listOffices identify the targets, in
    // list order.
    for (int i = 0; i < targets->count(); ++i)
        if (targets->item(i)->isSelected()) chosen << targets->item(i)->data(Qt::UserRole).toString();
    if (chosen.isEmpty()) {
        Messages::info(QStringLiteral("您没有选择要应用的项目，请选择项目后再应用"));
        return;
    }
    if (!Messages::askYesNo(QStringLiteral("一旦应用到所选项目，将会覆盖所选项目原有设置") + QStringLiteral("\r\n") + QStringLiteral("是否要继续应用？")))
        return;
    // The rows are fetched only after consent, so they are the ones on the screen at that moment.
    const QList<InvoiceItemRow> rows = shownRows ? shownRows() : QList<InvoiceItemRow>();
    // On failure the panel stays open with its selection kept, and no completion message appears.
    if (!runGuarded([&] { applyItemRows(Db::shared(), rows, chosen); })) return;
    Messages::info(QStringLiteral("应用到其他项目完成！"));
    // A set onClose takes over the closing entirely; close() is only the fallback.
    if (onClose)
        onClose();
    else
        close();
}
