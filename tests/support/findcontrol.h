#pragma once
// Controls found by their object names, as a user finds them by their captions: the
// tests reach a panel's controls this way, never through its members.
#include <QObject>
#include <QString>
#include <QtGlobal>

namespace ui {

// The control of type T named `name` among `owner`'s children, at any depth; the test
// program stops with the name when there is none, so a renamed control fails loudly.
template <class T>
T* control(const QObject* owner, const QString& name)
{
    T* c = owner->findChild<T*>(name);
    if (!c) qFatal("%s has no control named %s of the type asked for", qPrintable(owner->objectName().isEmpty() ? QString::fromLatin1(owner->metaObject()->className()) : owner->objectName()), qPrintable(name));
    return c;
}

} // namespace ui
