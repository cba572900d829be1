/*
 * Lays a draggable panel over a screen and keeps its geometry in the screen's coordinates. Opening
 * sizes the panel, places it within its bounds, shows it and then disables the locked widgets;
 * closing reverses this and emits closed() if the panel was visible. Opening, limited dragging and
 * screen resizes all place the panel through placeInside.
 */
#include "common/overlaypanel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

QRect placeInside(const QRect& bounds, const QSize& size, const QPoint& topLeft)
{
    int x = topLeft.x();
    int y = topLeft.y();
    // QRect::right() is left + width - 1, hence the + 1. In bounds 100 wide from 0, a panel 30
    // wide asked for at x = 90 would end at 120, so it moves to 70.
    if (x + size.width() > bounds.right() + 1) x = bounds.right() + 1 - size.width();
    if (y + size.height() > bounds.bottom() + 1) y = bounds.bottom() + 1 - size.height();
    // The left and top limits come last so that they win when the panel is larger than the bounds.
    x = qMax(x, bounds.left());
    y = qMax(y, bounds.top());
    return QRect(QPoint(x, y), size);
}

QPoint centredIn(const QRect& bounds, const QSize& size)
{
    const QPoint at(bounds.left() + (bounds.width() - size.width()) / 2, bounds.top() + (bounds.height() - size.height()) / 2);
    return placeInside(bounds, size, at).topLeft();
}

OverlayPanel::OverlayPanel(QWidget* screen, const QString& objectName, const QString& title, const QString& closeName) : QFrame(screen)
{
    setObjectName(objectName);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(1, 1, 1, 6);
    v->setSpacing(4);

    auto* bar = new QWidget(this);
    bar->setAutoFillBackground(true);
    QPalette p = bar->palette();
    p.setColor(QPalette::Window, QColor(58, 110, 165));
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::ButtonText, Qt::white);
    bar->setPalette(p);
    auto* h = m_titleRow = new QHBoxLayout(bar);
    h->setContentsMargins(8, 3, 4, 3);
    m_title = new QLabel(title, bar);
    m_title->setObjectName(objectName + QStringLiteral("_title"));
    // Presses on the caption go through to the title bar and on to the panel, so the caption can
    // be dragged too.
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont f = m_title->font();
    f.setBold(true);
    m_title->setFont(f);
    h->addWidget(m_title);
    h->addStretch();
    m_close = new QPushButton(QStringLiteral("×"), bar);
    m_close->setObjectName(closeName.isEmpty() ? objectName + QStringLiteral("_close") : closeName);
    m_close->setFlat(true);
    m_close->setFixedSize(22, 20);
    m_close->setFocusPolicy(Qt::NoFocus);
    m_close->setPalette(p);
    connect(m_close, &QPushButton::clicked, this, [this] {
        if (onClose)
            onClose();
        else
            close();
    });
    h->addWidget(m_close);
    v->addWidget(bar);

    m_body = new QWidget(this);
    m_bodyLayout = new QVBoxLayout(m_body);
    m_bodyLayout->setContentsMargins(8, 4, 8, 4);
    v->addWidget(m_body, 1);
    hide();
    // The screen's resize events arrive through this filter, so the screen must not be null.
    screen->installEventFilter(this);
}

void OverlayPanel::setLocked(const QList<QWidget*>& widgets)
{
    m_locked.clear();
    for (QWidget* w : widgets) m_locked.append(w);
}

QRect OverlayPanel::bounds() const
{
    if (m_bounds) return m_bounds();
    return parentWidget() ? parentWidget()->rect() : QRect();
}

void OverlayPanel::keepInside()
{
    const QRect b = bounds();
    if (b.isEmpty()) return;
    move(placeInside(b, size(), pos()).topLeft());
}

void OverlayPanel::openCentred()
{
    // The size has to be settled before the move, because the centring is computed from it.
    if (!testAttribute(Qt::WA_Resized)) adjustSize();
    move(centredIn(bounds(), size()));
    show();
    raise();
    lock(true);
}

void OverlayPanel::openAt(const QPoint& topLeft)
{
    if (!testAttribute(Qt::WA_Resized)) adjustSize();
    move(placeInside(bounds(), size(), topLeft).topLeft());
    show();
    raise();
    lock(true);
}

void OverlayPanel::close()
{
    const bool wasOpen = isVisible();
    hide();
    lock(false);
    if (wasOpen) emit closed();
}

void OverlayPanel::lock(bool on)
{
    // Keeps lock and unlock in pairs: closing a panel that is not open must not enable widgets the
    // screen has disabled for its own reasons.
    if (on == m_isLocking) return;
    m_isLocking = on;
    for (const QPointer<QWidget>& w : std::as_const(m_locked))
        if (w) w->setEnabled(!on);
}

void OverlayPanel::mousePressEvent(QMouseEvent* e)
{
    m_dragging = true;
    m_dragStart = e->position().toPoint();
}

void OverlayPanel::mouseMoveEvent(QMouseEvent* e)
{
    if (!m_dragging) return;
    // The event position is relative to the panel. A panel at (50, 40) pressed at (10, 5), with
    // the pointer now at (25, 9), moves to (65, 44).
    const QPoint to = pos() + e->position().toPoint() - m_dragStart;
    move(m_dragLimited ? placeInside(bounds(), size(), to).topLeft() : to);
}

void OverlayPanel::mouseReleaseEvent(QMouseEvent*)
{
    m_dragging = false;
}

bool OverlayPanel::eventFilter(QObject* watched, QEvent* e)
{
    // A hidden panel needs no correction, since opening places it within the current bounds.
    if (watched == parentWidget() && e->type() == QEvent::Resize && isVisible()) keepInside();
    return QFrame::eventFilter(watched, e);
}
