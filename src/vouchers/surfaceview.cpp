/*
 * Records a page's drawing once and replays it at each repaint, at the screen's logical
 * resolution. draw() fills the recording and asks for a repaint; paintEvent() plays back page 1
 * alone, or a stack of pages once a page height is set. Mouse events go to the owner's handlers
 * first and then on to QWidget.
 */
#include "vouchers/surfaceview.h"

#include <QMouseEvent>
#include <QPainter>

SurfacePageView::SurfacePageView(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void SurfacePageView::draw(const std::function<void(PrintSurface&)>& drawPage)
{
    // A drawing that threw earlier left its document open; it is dropped before a new recording
    // starts.
    if (m_surface.documentOpen()) m_surface.KillDoc();
    m_surface.clear();
    // The destructor asks for the repaint, so it also happens when drawPage throws and EndDoc() is
    // skipped.
    struct Repaint {
        QWidget* w;
        ~Repaint() { w->update(); }
    } repaint{this};
    // A failure leaves the document open with what was drawn, which the canvas shows.
    drawPage(m_surface);
    m_surface.EndDoc();
}

double SurfacePageView::pixelsPerMillimetre() const
{
    return logicalDpiX() / 25.4;
}

void SurfacePageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    if (m_surface.ops().isEmpty()) return;
    if (m_pageHeight <= 0) {
        m_surface.renderPage(painter, 1, logicalDpiX());
        return;
    }
    const double mm = pixelsPerMillimetre();
    for (int p = 1; p <= qMax(1, m_surface.pageCount()); ++p) {
        painter.save();
        // With a height of 297 and a gap of 5, page 2 starts at 302 mm and the dark band above it
        // covers 297 to 302.
        const double top = (p - 1) * (m_pageHeight + m_gap) * mm;
        if (p > 1) painter.fillRect(QRectF(0, top - m_gap * mm, width(), m_gap * mm), palette().color(QPalette::Dark));
        painter.translate(0, top);
        m_surface.renderPage(painter, p, logicalDpiX());
        painter.restore();
    }
}

void SurfacePageView::mousePressEvent(QMouseEvent* e)
{
    if (onPress) onPress(e);
    QWidget::mousePressEvent(e);
}

void SurfacePageView::mouseMoveEvent(QMouseEvent* e)
{
    if (onMove) onMove(e);
    QWidget::mouseMoveEvent(e);
}

void SurfacePageView::mouseReleaseEvent(QMouseEvent* e)
{
    if (onRelease) onRelease(e);
    QWidget::mouseReleaseEvent(e);
}
