/*
 * Shows the notice page in a scrolled work area and turns the mouse on that page into changes of
 * the layout model. The page reports presses, moves and releases through callbacks set by the
 * constructor. A press decides between line handle, element and empty page and records the choice
 * in the drag fields, which the following moves and the release read. Geometry is worked out in
 * millimetres and turned into pixels by one scale, the page's own.
 */
#include "notices/layoutcanvas.h"

#include <QScrollBar>
#include <QStyle>

#include "notices/noticepage.h"

LayoutCanvas::LayoutCanvas(QWidget* screen, NoticeLayoutModel* model) : QWidget(screen), m_model(model)
{
    setObjectName(QStringLiteral("PicBOX"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Dark));
    setPalette(pal);
    setMinimumSize(200, 150);
    // The page is created first because the scroll bar handlers below and pxPerMm() use it.
    page = new NoticePage(m_model, this);
    page->pressed = [this](QPointF p, Qt::MouseButton b, Qt::KeyboardModifiers m) { pagePress(p, b, m); };
    page->moved = [this](QPointF p) { pageMove(p); };
    page->released = [this](QPointF p, Qt::MouseButton b) { pageRelease(p, b); };
    hBar = new QScrollBar(Qt::Horizontal, this);
    hBar->setObjectName(QStringLiteral("HScroll1"));
    vBar = new QScrollBar(Qt::Vertical, this);
    vBar->setObjectName(QStringLiteral("VScroll1"));
    hBar->hide();
    vBar->hide();
    // Bar values are whole millimetres and the page moves against them: at 4 pixels per millimetre
    // a value of 10 puts its left edge at -40.
    connect(hBar, &QScrollBar::valueChanged, this, [this](int v) { page->move(qRound(-v * pxPerMm()), page->y()); });
    connect(vBar, &QScrollBar::valueChanged, this, [this](int v) { page->move(page->x(), qRound(-v * pxPerMm())); });
}

double LayoutCanvas::pxPerMm() const
{
    return page->pixelsPerMm();
}

QPointF LayoutCanvas::toWorkArea(QPointF pageMm) const
{
    return QPointF(page->x(), page->y()) + pageMm * pxPerMm();
}

void LayoutCanvas::setPaper(double widthMm, double heightMm)
{
    page->setPaper(widthMm, heightMm);
}

void LayoutCanvas::refresh()
{
    page->update();
}

void LayoutCanvas::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    fitPage();
}

void LayoutCanvas::fitPage()
{
    const double k = pxPerMm();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int corner = qRound(5 * k); // each bar stops 5 mm short of the far corner
    vBar->setGeometry(width() - bar, 0, bar, qMax(0, height() - corner));
    hBar->setGeometry(0, height() - bar, qMax(0, width() - corner), bar);
    const NoticePageFit h = fitNoticePage(width() / k, page->paperWidth());
    const NoticePageFit v = fitNoticePage(height() / k, page->paperHeight());
    // setRange and setValue would emit valueChanged and move the page from half-set bars. With the
    // signals blocked it is placed once, below, from the computed offsets.
    const QSignalBlocker bh(hBar), bv(vBar);
    hBar->setRange(0, h.maximum);
    hBar->setValue(0);
    hBar->setPageStep(qMax(1, int(width() / k)));
    hBar->setVisible(h.scroll);
    vBar->setRange(0, v.maximum);
    vBar->setValue(0);
    vBar->setPageStep(qMax(1, int(height() / k)));
    vBar->setVisible(v.scroll);
    page->move(qRound(h.offset * k), qRound(v.offset * k));
    hBar->raise();
    vBar->raise();
}

std::optional<NoticeElementRef> LayoutCanvas::elementAt(QPointF mm) const
{
    // The element in front takes the press.
    const QList<NoticeElementRef> order = m_model->stackingOrder();
    for (auto r = order.crbegin(); r != order.crend(); ++r)
        if (m_model->box(*r).contains(mm)) return *r;
    return std::nullopt;
}

void LayoutCanvas::pressElement(const NoticeElementRef& r, QPointF mm, Qt::MouseButton button, Qt::KeyboardModifiers mods)
{
    const bool bar = r.kind == NoticeKind::BarCode;
    if (button == Qt::RightButton && !bar) {
        const bool selected = m_model->isSelected(r);
        m_model->setCurrent(r);
        if (menuAsked) menuAsked(r.kind, selected);
        return;
    }
    // Bar codes never join the selection, so a press with a modifier key drags them like a plain
    // press.
    if (!bar && (mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        m_model->addToSelection(r);
        m_dragging = false;
        refresh();
        return;
    }
    m_dragging = true;
    m_grab = mm;
    m_dragElement = r;
    m_dragHandle = -1;
    page->setCursor(Qt::SizeAllCursor);
    m_model->setCurrent(r);
    m_model->setFocusShown(true);
    refresh();
    // A bar code's right press drags too, and opens the element menu.
    if (bar && button == Qt::RightButton && menuAsked) menuAsked(r.kind, false);
}

void LayoutCanvas::pagePress(QPointF mm, Qt::MouseButton button, Qt::KeyboardModifiers mods)
{
    m_pagePress = false;
    // Handles are tried before elements, so a handle lying over an element can still be grabbed.
    if (m_model->lineHandlesShown())
        for (int i = 0; i < 3; ++i)
            if (page->lineHandle(i).contains(mm)) {
                m_dragging = true;
                m_grab = mm;
                // pageMove looks at the element first, so this must be empty for the handle to
                // follow the mouse.
                m_dragElement.reset();
                m_dragHandle = i;
                return;
            }
    if (const std::optional<NoticeElementRef> r = elementAt(mm)) {
        pressElement(*r, mm, button, mods);
        return;
    }
    // Nothing on the empty page follows the mouse, whatever drag an earlier press left
    // armed (a menu opened by a press takes its release).
    m_pagePress = true;
    m_dragging = false;
    m_dragElement.reset();
    m_dragHandle = -1;
    if (button == Qt::RightButton) return;
    m_lineHit = false;
    const int line = m_model->lineAt(mm.x(), mm.y());
    if (line < 0) return;
    if (lineClicked) lineClicked(line);
    m_lineHit = true;
}

void LayoutCanvas::pageMove(QPointF mm)
{
    if (!m_dragging) return;
    const QPointF d = mm - m_grab;
    // The grab point follows the mouse, so each move adds only its new distance: grabbed at 10,
    // moves to 12 and 15 shift by 2 and then 3.
    m_grab = mm;
    if (m_dragElement) {
        m_model->dragBy(*m_dragElement, d.x(), d.y());
    } else if (m_dragHandle >= 0) {
        // The model takes the handle's new centre, not a distance, so the handle's present
        // rectangle is shifted and its centre passed on.
        const QRectF h = page->lineHandle(m_dragHandle).translated(d);
        m_model->dragLineHandle(m_model->selectedLine(), m_dragHandle, h.center().x(), h.center().y());
    }
    refresh();
}

void LayoutCanvas::pageRelease(QPointF mm, Qt::MouseButton button)
{
    Q_UNUSED(mm);
    page->unsetCursor();
    m_dragging = false;
    m_dragElement.reset();
    m_dragHandle = -1;
    // A right click on the empty page counts as well; a release after a press on an element or
    // handle only ends the drag.
    const bool click = m_pagePress && button != Qt::MiddleButton;
    m_pagePress = false;
    if (!click) return;
    // A click on the empty page.
    if (!m_lineHit) m_model->hideLineHandles();
    m_model->setFocusShown(false);
    // Called before the selection is cleared, so the handler can still see what was selected.
    if (emptyPageClicked) emptyPageClicked();
    m_model->clearSelection();
    refresh();
}

double LayoutCanvas::paperWidth() const
{
    return page->paperWidth();
}

double LayoutCanvas::paperHeight() const
{
    return page->paperHeight();
}

void LayoutCanvas::setGridShown(bool on)
{
    page->setGridShown(on);
}

void LayoutCanvas::holdOnPage(QWidget* child)
{
    // The page now owns the child and deletes it with itself. Qt hides a widget when its parent
    // changes, so it has to be shown again afterwards.
    child->setParent(page);
}
