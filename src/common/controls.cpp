/*
 * Creates labels, boxes and buttons in one call each, with parent, caption and object name set as
 * needed. A control belongs to the parent passed in, which deletes it; buddyCaption alone takes no
 * parent, so its label has no owner until a layout or widget adopts it.
 */
#include "common/controls.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

QPushButton* namedButton(QWidget* parent, const QString& caption, const QString& objectName)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(objectName);
    return b;
}

QPushButton* noDefaultButton(QWidget* parent, const QString& caption, const QString& objectName)
{
    QPushButton* b = namedButton(parent, caption, objectName);
    // In a QDialog, push buttons are auto-default unless told otherwise, and Enter could then
    // click this one.
    b->setAutoDefault(false);
    return b;
}

void connectRequest(QPushButton* button, QObject* context, std::function<void()> request)
{
    // The connection ends with the button or `context`, whichever goes first, so `request` may use
    // members of `context`.
    QObject::connect(button, &QPushButton::clicked, context, [request = std::move(request)] {
        if (request) request();
    });
}

QLabel* namedLabel(QWidget* parent, const QString& caption, const QString& objectName)
{
    auto* l = new QLabel(caption, parent);
    if (!objectName.isEmpty()) l->setObjectName(objectName);
    return l;
}

QLabel* namedLabel(QWidget* parent, const QString& caption, const QString& arrayName, int index)
{
    return namedLabel(parent, caption, arrayName + QLatin1Char('_') + QString::number(index));
}

QLabel* rightCaption(QWidget* parent, const QString& caption)
{
    auto* l = new QLabel(caption, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QLabel* buddyCaption(const QString& caption, QWidget* buddy)
{
    auto* l = new QLabel(caption);
    if (buddy) l->setBuddy(buddy);
    return l;
}

QLineEdit* namedLineEdit(QWidget* parent, const QString& objectName)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(objectName);
    return e;
}

QComboBox* namedComboBox(QWidget* parent, const QString& objectName)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(objectName);
    return c;
}
