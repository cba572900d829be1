#include "collection/deskmergepanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls.h"

namespace collection {

DeskMergePanel::DeskMergePanel(QWidget* screen, const QString& name, const QString& title, const QString& listName,
                               const QStringList& buttonNames)
    : QFrame(screen)
{
    setObjectName(name);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    auto* v = new QVBoxLayout(this);
    auto* head = new QLabel(title, this);
    QFont f = head->font();
    f.setBold(true);
    head->setFont(f);
    v->addWidget(head);
    hide();
    list = new QListWidget(this);
    list->setObjectName(listName);
    v->addWidget(list);
    auto* row = new QHBoxLayout;
    ok = namedButton(this, QStringLiteral("确定"), buttonNames.value(0));
    remove = namedButton(this, QStringLiteral("删除"), buttonNames.value(1));
    quit = namedButton(this, QStringLiteral("退出"), buttonNames.value(2));
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(remove);
    row->addWidget(quit);
    v->addLayout(row);
}

void DeskMergePanel::listEntry(const MergeEntry& e)
{
    auto* item = new QListWidgetItem(e.text, list);
    item->setData(Qt::UserRole, e.key);
}

void DeskMergePanel::open(PayerKind kind, const QList<MergeEntry>& first)
{
    m_entries.open(kind, first);
    list->clear();
    for (const MergeEntry& e : m_entries.entries()) listEntry(e);
}

void DeskMergePanel::closeList()
{
    hide();
    m_entries.close();
}

bool DeskMergePanel::add(const MergeEntry& entry, QString* message)
{
    if (!m_entries.add(entry, message)) return false;
    listEntry(m_entries.entries().last());
    return true;
}

void DeskMergePanel::removeCurrent()
{
    const int i = list->currentRow();
    if (i < 0) return;
    m_entries.remove(i);
    delete list->takeItem(i);
}

} // namespace collection
