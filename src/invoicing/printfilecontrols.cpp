/*
 * Makes and handles the small widgets that float over a screen. dropList makes its list a hidden
 * child of the screen, not of the box it serves, so toggleListUnder has to translate the box's
 * position and raise the list over its siblings at each toggle. The widgets returned are owned by
 * their Qt parent, not by the caller. Only listFreeSheets reads the database.
 */
#include "invoicing/printfilecontrols.h"

#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>

#include "common/db.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/overlaypanel.h"
#include "invoicing/printcompletion.h"

namespace invoicing::printfilewindow {

QToolButton* dropButton(QWidget* parent, const QString& name)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setArrowType(Qt::DownArrow);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QToolButton* iconButton(QWidget* parent, const QString& name, const QString& text)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QListWidget* dropList(QWidget* screen, const QString& name, const QStringList& items, QLineEdit* target)
{
    auto* list = new QListWidget(screen);
    list->setObjectName(name);
    list->addItems(items);
    // Twenty pixels a row plus 6, held between 60 and 200: 2 items give 46 and so 60, 5 give 106,
    // 10 give 206 and so 200.
    list->setFixedHeight(qMin(200, qMax(60, int(items.size()) * 20 + 6)));
    list->hide();
    // Without a target no click handler is connected, so the list then stays open on a click.
    if (target)
        QObject::connect(list, &QListWidget::itemClicked, screen, [list, target](QListWidgetItem* it) {
            target->setText(it->text());
            list->hide();
        });
    return list;
}

void toggleListUnder(QWidget* screen, QListWidget* list, QWidget* box)
{
    const QPoint at = box->mapTo(screen, QPoint(0, box->height() + 2));
    // The width is set before the move because the move reads it: on a screen 800 wide, a list 200
    // wide under a box at 700 lands at 600.
    list->setFixedWidth(qMax(box->width(), 200));
    list->move(qMin(at.x(), screen->width() - list->width()), at.y());
    list->setVisible(!list->isVisible());
    list->raise();
}

void openSized(OverlayPanel* panel)
{
    // Rows shown while the panel was hidden are not yet in its nested layouts' sizes.
    for (QLayout* l : panel->findChildren<QLayout*>()) l->invalidate();
    panel->resize(panel->sizeHint().expandedTo(QSize(380, 0)));
    panel->openCentred();
    panel->raise();
}

QList<collection::BlankSheet> listFreeSheets(QListWidget* list, const QString& book)
{
    list->clear();
    QList<collection::BlankSheet> listed;
    // The list is already cleared and `listed` still empty here, so a failed read leaves no rows
    // from an earlier book.
    runGuarded([&] { listed = printfile::freeSheets(Db::shared(), book); }, [&](const DbError& e) { Messages::tell(e.text()); });
    for (const collection::BlankSheet& s : listed) {
        auto* it = new QListWidgetItem(s.number, list);
        it->setData(Qt::UserRole, s.id);
    }
    if (list->count() > 0) list->setCurrentRow(0);
    return listed;
}

} // namespace invoicing::printfilewindow
