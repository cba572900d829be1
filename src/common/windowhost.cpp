/*
 * Gives screens one way to be shown, closed, placed and told of activation, whether they sit in an
 * MDI frame or stand as windows of their own. A static pointer holds the current host, which this
 * code neither owns nor deletes; without one, screens are shown as plain windows and centring does
 * nothing. Which case applies is read from the screen's parent at the moment of use, because a
 * screen may get its frame only after the event filters were installed.
 */
#include "common/windowhost.h"

#include <QEvent>
#include <QScreen>
#include <QMdiSubWindow>
#include <QSize>
#include <QWidget>

namespace {

// Centres its screen at the first Show event, then goes.
class CentreOnShow : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Show) {
            CenterChildForm(static_cast<QWidget*>(watched));
            // The filter is still running inside its own eventFilter, so deletion waits for the
            // event loop; removing it at once keeps a second Show from centring again.
            deleteLater();
            watched->removeEventFilter(this);
        }
        return false;
    }
};

// Calls its function at the screen's first showing and at every later activation:
// through the child-window frame's activation when the screen has one, else
// through the window's own activation.
class ActivationHook : public QObject {
public:
    ActivationHook(QWidget* screen, std::function<void()> fn) : QObject(screen), m_screen(screen), m_fn(std::move(fn)) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Show comes again after a hide; m_shown keeps the frame's signal from being connected
        // twice, which would run the function twice per activation.
        if (e->type() == QEvent::Show && !m_shown) {
            m_shown = true;
            if (auto* sub = qobject_cast<QMdiSubWindow*>(m_screen->parentWidget()))
                connect(sub, &QMdiSubWindow::aboutToActivate, this, [this] { m_fn(); });
            m_fn();
        } else if (e->type() == QEvent::WindowActivate && m_shown && m_screen->isWindow()) {
            // A framed screen is not a window, so it is left to aboutToActivate and the function
            // does not run twice.
            m_fn();
        }
        return false;
    }

private:
    QWidget* m_screen;
    std::function<void()> m_fn;
    bool m_shown = false;
};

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
    if (screen->isWindow()) {
        // A window of its own (a dialog): the middle of the main window on the desktop.
        const QRect main = h->mainWindow()->frameGeometry();
        const QSize outer = screen->frameGeometry().size();
        // With the main window at x 100 and 1000 wide, a dialog 400 wide lands at 100 + 300 = 400.
        screen->move(main.x() + (main.width() - outer.width()) / 2, main.y() + (main.height() - outer.height()) / 2);
        return;
    }
    const QSize inner = h->innerSize();
    QWidget* frame = screen;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget())) frame = sub;
    const QSize outer = frame->frameGeometry().size();
    frame->move(int((inner.width() - outer.width()) / 2.0f), int((inner.height() - outer.height()) / 2.0f));
}

void whenActivated(QWidget* screen, std::function<void()> fn)
{
    if (screen) screen->installEventFilter(new ActivationHook(screen, std::move(fn)));
}

void maximiseOnActivation(QWidget* screen)
{
    whenActivated(screen, [screen] {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget()); sub && !sub->isMaximized()) sub->showMaximized();
    });
}

void centreWhenFirstShown(QWidget* screen)
{
    if (screen) screen->installEventFilter(new CentreOnShow(screen));
}

void fitAndCentreWindow(QWidget* window)
{
    if (!window) return;
    WindowHost* h = WindowHost::instance();
    QWidget* main = h ? h->mainWindow() : nullptr;
    QScreen* screen = main && main->screen() ? main->screen() : window->screen();
    if (!screen) return;
    const QRect desk = screen->availableGeometry();
    // The frame around the window takes its share of the desktop too.
    const QSize frame = (window->frameGeometry().size() - window->size()).expandedTo(QSize(0, 0));
    // The minimum size is applied last, so it wins over the desktop when the two conflict.
    window->resize(window->size().boundedTo(desk.size() - frame).expandedTo(window->minimumSize()));
    CenterChildForm(window);
    const QSize outer = window->size() + frame;
    // right() is the last pixel inside: on a desktop from 0 to 1919 an outer width of 400 allows x
    // up to 1920 - 400 = 1520.
    int x = qMin(window->x(), desk.right() + 1 - outer.width());
    int y = qMin(window->y(), desk.bottom() + 1 - outer.height());
    // Left and top are applied last, so a window larger than the desktop keeps its title bar in
    // reach.
    window->move(qMax(x, desk.left()), qMax(y, desk.top()));
}
