#include "common/controls.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

QPushButton* namedButton(QWidget* parent, const QString& caption, const QString& objectName)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(objectName);
    return b;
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
