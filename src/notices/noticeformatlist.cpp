/*
 * Builds the column of controls for choosing and naming a notice format, and passes the user's
 * clicks on to its owner through the callbacks in m_requests. It reads and writes no stored data
 * itself: the owner fills the list, reads the choice and name, and switches the controls on and
 * off. Each list entry carries its type's id under Qt::UserRole, so a choice is known by id as
 * well as by text.
 */
#include "notices/noticeformatlist.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls.h"

NoticeFormatList::NoticeFormatList(QWidget* screen) : QObject(screen)
{
    auto* label1 = new QLabel(QStringLiteral("收费通知单格式名称"), screen);
    label1->setObjectName(QStringLiteral("Label1"));
    nameBox = namedLineEdit(screen, QStringLiteral("Text1"));
    nameBox->setReadOnly(true);
    list = new QListWidget(screen);
    list->setObjectName(QStringLiteral("List1"));
    byDisplayNameBox = new QCheckBox(QStringLiteral("按显示名设置"), screen);
    byDisplayNameBox->setObjectName(QStringLiteral("Check1"));
    addButton = namedButton(screen, QStringLiteral("添加格式"), QStringLiteral("Command1"));
    saveButton = namedButton(screen, QStringLiteral("保存格式"), QStringLiteral("Command2"));
    deleteButton = namedButton(screen, QStringLiteral("删除格式"), QStringLiteral("Command3"));
    departmentsButton = namedButton(screen, QStringLiteral("使用部门设置"), QStringLiteral("Command7"));
    // The layout is made without a parent and takes effect once it is placed in another layout or
    // set on a widget.
    m_layout = new QVBoxLayout;
    m_layout->addWidget(label1);
    m_layout->addWidget(nameBox);
    m_layout->addWidget(list, 1);
    m_layout->addWidget(byDisplayNameBox);
    auto* buttons = new QGridLayout;
    buttons->addWidget(addButton, 0, 0);
    buttons->addWidget(saveButton, 0, 1);
    buttons->addWidget(deleteButton, 1, 0);
    buttons->addWidget(departmentsButton, 1, 1);
    m_layout->addLayout(buttons);
}

bool NoticeFormatList::byDisplayName() const
{
    return byDisplayNameBox->isChecked();
}

qint64 NoticeFormatList::chosenId() const
{
    const QListWidgetItem* it = list->currentItem();
    // A list item can be current without being selected, so both are tested; 0 means no type is
    // chosen.
    return it && it->isSelected() ? it->data(Qt::UserRole).toLongLong() : 0;
}

void NoticeFormatList::clearList()
{
    list->clear();
}

void NoticeFormatList::listTypes(const QList<notices::noticetypes::Type>& types)
{
    for (const notices::noticetypes::Type& t : types) {
        // Giving the list as parent appends the item and makes the list its owner.
        auto* it = new QListWidgetItem(t.name, list);
        it->setData(Qt::UserRole, t.id);
    }
}

void NoticeFormatList::chooseNone()
{
    // Clears the current item as well as the selection, the two things chosenId and selectedName
    // look at.
    list->setCurrentRow(-1);
    list->clearSelection();
}

void NoticeFormatList::addChosen(const QString& name, qint64 id)
{
    auto* it = new QListWidgetItem(name, list);
    it->setData(Qt::UserRole, id);
    // Selecting in code does not emit itemClicked, so formatChosen is not called for the new
    // entry.
    list->setCurrentItem(it);
    it->setSelected(true);
}

void NoticeFormatList::removeChosen()
{
    // takeItem hands the item over to the caller, which must delete it. Without a current row it
    // returns null, and the delete does nothing.
    delete list->takeItem(list->currentRow());
}

// The one button both starts and cancels adding. Its click calls the same add request either way,
// so m_adding is what tells the two apart.
void NoticeFormatList::setAdding(bool on)
{
    m_adding = on;
    addButton->setText(on ? QStringLiteral("取消") : QStringLiteral("添加格式"));
}

// To be called once: a second call would connect the signals again and run each request twice per
// click. The callbacks are looked up at click time, and an empty one is skipped.
void NoticeFormatList::setRequests(const Requests& requests)
{
    m_requests = requests;
    // clicked, unlike toggled, is not emitted by setChecked, and the box already has its new state
    // when the request runs.
    connect(byDisplayNameBox, &QCheckBox::clicked, this, [this] {
        if (m_requests.byDisplayName) m_requests.byDisplayName();
    });
    connect(list, &QListWidget::itemClicked, this, [this] {
        if (m_requests.formatChosen) m_requests.formatChosen();
    });
    connect(addButton, &QPushButton::clicked, this, [this] {
        if (m_requests.add) m_requests.add();
    });
    connect(saveButton, &QPushButton::clicked, this, [this] {
        if (m_requests.save) m_requests.save();
    });
    connect(deleteButton, &QPushButton::clicked, this, [this] {
        if (m_requests.remove) m_requests.remove();
    });
    connect(departmentsButton, &QPushButton::clicked, this, [this] {
        if (m_requests.departments) m_requests.departments();
    });
}

QString NoticeFormatList::name() const
{
    return nameBox->text();
}

void NoticeFormatList::showName(const QString& name)
{
    nameBox->setText(name);
    nameBox->setReadOnly(true);
}

// Opens the name box for typing; showName locks it again.
void NoticeFormatList::startNewName()
{
    nameBox->clear();
    nameBox->setReadOnly(false);
    nameBox->setFocus();
}

// Changes the text only, so a name being typed stays editable.
void NoticeFormatList::setName(const QString& name)
{
    nameBox->setText(name);
}

// Without a selected entry the result is nullopt, which keeps "nothing chosen" apart from an entry
// with an empty name.
std::optional<QString> NoticeFormatList::selectedName() const
{
    QListWidgetItem* it = list->currentItem();
    if (!it || !it->isSelected()) return std::nullopt;
    return it->text();
}

int NoticeFormatList::count() const
{
    return list->count();
}

void NoticeFormatList::enableKindChoice(bool on)
{
    byDisplayNameBox->setEnabled(on);
}

void NoticeFormatList::enableSave(bool on)
{
    saveButton->setEnabled(on);
}

void NoticeFormatList::enableDelete(bool on)
{
    deleteButton->setEnabled(on);
}
