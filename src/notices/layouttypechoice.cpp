/*
 * Lets the user name a notice type or pick one from a drop-down list, and reports a pick through
 * the chosen callback. The constructor makes just the name box and the button, so addTypeList has
 * to run before any method that touches the list. listTypes and addListed append to m_types and to
 * the list widget together, which lets typeChosen use a row number as an index into both.
 */
#include "notices/layouttypechoice.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include "common/controls.h"
#include "common/db.h"
#include "common/guarded.h"

namespace {

// Lies, unseen, where the type list lay once a click on it chose a type, for as long
// as that click may still become a double click: the rest of it ends here instead of
// at the command or the page beneath the list.
class TypeListClickShield : public QWidget {
public:
    explicit TypeListClickShield(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("List8Shield"));
        hide();
    }

    // The timer ends the cover when no second click follows. The shield is the timer's context
    // object, so the call is dropped if the shield is destroyed first.
    void cover(const QRect& where)
    {
        setGeometry(where);
        show();
        raise();
        QTimer::singleShot(QApplication::doubleClickInterval(), this, &QWidget::hide);
    }

protected:
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { e->accept(); }
    // This release is the end of the double click, so the shield goes at once and the next click
    // reaches what lies beneath.
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        e->accept();
        hide();
    }
};

} // namespace

LayoutTypeChoice::LayoutTypeChoice(QWidget* screen) : QWidget(screen), m_screen(screen)
{
    setObjectName(QStringLiteral("typeChoice"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 0);
    layout->addWidget(new QLabel(QStringLiteral("通知单格式"), this));
    nameBox = namedLineEdit(this, QStringLiteral("Text1"));
    nameBox->setFixedWidth(220);
    listButton = namedButton(this, QStringLiteral("通知书"), QStringLiteral("Command9"));
    layout->addWidget(nameBox);
    layout->addWidget(listButton);
    layout->addStretch();
}

void LayoutTypeChoice::addTypeList()
{
    typeList = new QListWidget(m_screen);
    typeList->setObjectName(QStringLiteral("List8"));
    typeList->hide();
    auto* shield = new TypeListClickShield(m_screen);
    connect(typeList, &QListWidget::itemClicked, this, [this, shield] {
        // The place is read before typeChosen runs the callback, which may hide the list. If the
        // list is still open afterwards it takes the second click itself and needs no shield.
        const QRect listed = typeList->geometry();
        typeChosen();
        if (!typeList->isVisible()) shield->cover(listed);
    });
    connect(listButton, &QPushButton::clicked, this, [this] { listButtonClicked(); });
}

void LayoutTypeChoice::listTypes()
{
    runGuarded([this] {
        for (const notices::noticetypes::Type& t : notices::noticetypes::all(Db::shared())) {
            m_types.append(t);
            typeList->addItem(t.name);
        }
    });
}

QString LayoutTypeChoice::name() const
{
    return nameBox->text();
}

void LayoutTypeChoice::setName(const QString& name)
{
    nameBox->setText(name);
}

bool LayoutTypeChoice::listedByDisplayName(const QString& name) const
{
    for (const notices::noticetypes::Type& t : m_types)
        if (t.name == name) return t.byDisplayName;
    return false;
}

// A name already listed keeps its stored flag, even when byDisplayName differs here.
void LayoutTypeChoice::addListed(const QString& name, bool byDisplayName)
{
    for (const notices::noticetypes::Type& t : m_types)
        if (t.name == name) return;
    notices::noticetypes::Type t;
    t.name = name;
    t.byDisplayName = byDisplayName;
    m_types.append(t);
    typeList->addItem(name);
}

void LayoutTypeChoice::hideList()
{
    typeList->hide();
}

void LayoutTypeChoice::listButtonClicked()
{
    // The list is a child of m_screen, so the point 6 pixels below the box is mapped into that
    // widget's coordinates. mapTo needs m_screen to be an ancestor of the box.
    const QPoint under = nameBox->mapTo(m_screen, QPoint(0, nameBox->height() + 6));
    typeList->setGeometry(under.x(), under.y(), qMax(nameBox->width(), 220), 240);
    typeList->setVisible(!typeList->isVisible());
    typeList->raise();
}

void LayoutTypeChoice::typeChosen()
{
    const int row = typeList->currentRow();
    // currentRow is -1 while no row is current; the upper bound guards the index into m_types.
    if (row < 0 || row >= m_types.size() || !chosen) return;
    chosen(m_types.at(row).name, m_types.at(row).byDisplayName);
}
