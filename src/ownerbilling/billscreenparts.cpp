/*
 * Builds the small widgets the billing panels share and runs their tick lists. fillTickList stores
 * an id and a code on each entry, and tickedCodes and tickedIds read them back under the same two
 * roles.
 */
#include "ownerbilling/billscreenparts.h"

#include <QLineEdit>
#include <QListWidget>

#include "common/text.h"
#include "ownerbilling/billingdata.h"

namespace ownerbilling {

namespace {
// Must differ from Qt::UserRole, which holds the id; with one role the code would overwrite it.
constexpr int kTickCodeRole = Qt::UserRole + 1;
}

QLineEdit* narrowBox(QWidget* parent, const QString& name, int width)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaximumWidth(width);
    return e;
}

QListWidget* namedList(QWidget* parent, const char* name)
{
    auto* l = new QListWidget(parent);
    l->setObjectName(S(name));
    return l;
}

QList<ListEntry> feeItemTicks(const QList<FeeItemEntry>& items)
{
    QList<ListEntry> out;
    // The id is 0 for each fee item, so these lists are to be read with tickedCodes.
    for (const FeeItemEntry& i : items) out << ListEntry{i.text(), 0, i.code};
    return out;
}

// The items already belong to the list while they are set up, so itemChanged fires several times
// per entry; a caller with a handler on that signal blocks it first.
void fillTickList(QListWidget* list, const QList<ListEntry>& entries)
{
    list->clear();
    for (const ListEntry& e : entries) {
        auto* item = new QListWidgetItem(e.text, list);
        item->setData(Qt::UserRole, e.id);
        item->setData(kTickCodeRole, e.code);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

QStringList tickedCodes(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked) out << list->item(i)->data(kTickCodeRole).toString();
    return out;
}

QList<qint64> tickedIds(const QListWidget* list)
{
    QList<qint64> out;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked) out << list->item(i)->data(Qt::UserRole).toLongLong();
    return out;
}

} // namespace ownerbilling
