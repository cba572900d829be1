#include "common/windowhost.h"

#include <QMdiSubWindow>
#include <QSize>
#include <QWidget>

namespace {

WindowHost*& hostRef()
{
    static WindowHost* h = nullptr;
    return h;
}
} // namespace

WindowHost* WindowHost::instance()
{
    return hostRef();
}

void WindowHost::set(WindowHost* host)
{
    hostRef() = host;
}

void showChildWindow(QWidget* screen)
{
    if (!screen) return;
    if (WindowHost* h = WindowHost::instance()) {
        h->showChild(screen);
        return;
    }
    screen->show();
    screen->raise();
}

void closeScreen(QWidget* screen)
{
    if (!screen) return;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget()))
        sub->close();
    else
        screen->close();
}

void CenterChildForm(QWidget* screen)
{
    if (!screen) return;
    WindowHost* h = WindowHost::instance();
    if (!h || !h->mainWindow()) return;
    const QSize inner = h->innerSize();
    QWidget* frame = screen;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget())) frame = sub;
    const QSize outer = frame->frameGeometry().size();
    frame->move(int((inner.width() - outer.width()) / 2.0f), int((inner.height() - outer.height()) / 2.0f));
}

void maximiseOnActivation(QWidget* screen)
{
    if (!screen) return;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget())) {
        QObject::connect(sub, &QMdiSubWindow::aboutToActivate, screen, [sub] {
            if (!sub->isMaximized()) sub->showMaximized();
        });
        sub->showMaximized();
    }
}
