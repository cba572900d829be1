/*
 * Keeps a list of payers to be collected together in two parallel forms: m_entries holds the data
 * and the rules, the list widget shows it. Row i of the widget is entry i, so each change is made
 * to both. The buttons only pass requests on to the screen, which then calls back, for example
 * removeCurrent.
 */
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
    m_list = new QListWidget(this);
    m_list->setObjectName(listName);
    v->addWidget(m_list);
    auto* row = new QHBoxLayout;
    // value() gives an empty name instead of failing when buttonNames is too short.
    m_ok = namedButton(this, QStringLiteral("确定"), buttonNames.value(0));
    m_remove = namedButton(this, QStringLiteral("删除"), buttonNames.value(1));
    m_quit = namedButton(this, QStringLiteral("退出"), buttonNames.value(2));
    row->addStretch(1);
    row->addWidget(m_ok);
    row->addWidget(m_remove);
    row->addWidget(m_quit);
    v->addLayout(row);
}

void DeskMergePanel::setRequests(const Requests& requests)
{
    connectRequest(m_ok, this, requests.ok);
    connectRequest(m_remove, this, requests.remove);
    connectRequest(m_quit, this, requests.quit);
}

void DeskMergePanel::listEntry(const MergeEntry& e)
{
    auto* item = new QListWidgetItem(e.text, m_list);
    item->setData(Qt::UserRole, e.key);
}

void DeskMergePanel::open(PayerKind kind, const QList<MergeEntry>& first)
{
    // The widget is filled from what m_entries holds, not from `first`, so the rows match the
    // entries.
    m_entries.open(kind, first);
    m_list->clear();
    for (const MergeEntry& e : m_entries.entries()) listEntry(e);
}

void DeskMergePanel::closeList()
{
    hide();
    m_entries.close();
}

bool DeskMergePanel::add(const MergeEntry& entry, QString* message)
{
    // A refused payer leaves the widget untouched.
    if (!m_entries.add(entry, message)) return false;
    listEntry(m_entries.entries().last());
    return true;
}

void DeskMergePanel::removeCurrent()
{
    const int i = m_list->currentRow();
    // currentRow is -1 when nothing is chosen.
    if (i < 0) return;
    m_entries.remove(i);
    // takeItem hands the item over to the caller, so it is deleted here. Removing row 1 of A, B, C
    // leaves A, C on both sides.
    delete m_list->takeItem(i);
}

} // namespace collection
