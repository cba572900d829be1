#pragma once
// Controls found by their object names, as a user finds them by their captions: the
// tests reach a panel's controls this way, never through its members.
#include <QList>
#include <QObject>
#include <QString>
#include <QtGlobal>

namespace ui {

// The one control of type T named `name` among `owner`'s children, at any depth. The
// test program stops with the name when there is none, so a renamed control fails
// loudly, and when there are two, so a test never drives the wrong one: find the panel
// first (`control<QWidget>(&screen, "Frame1")`) and the control inside it.
template <class T>
T* control(const QObject* owner, const QString& name)
{
    const QList<T*> found = owner->findChildren<T*>(name);
    const auto ownerName = [owner] {
        return owner->objectName().isEmpty() ? QString::fromLatin1(owner->metaObject()->className()) : owner->objectName();
    };
    if (found.isEmpty()) qFatal("%s has no control named %s of the type asked for", qPrintable(ownerName()), qPrintable(name));
    if (found.size() > 1)
        qFatal("%s has %d controls named %s of the type asked for: find the panel that holds the one meant first",
               qPrintable(ownerName()), int(found.size()), qPrintable(name));
    return found.first();
}

} // namespace ui
