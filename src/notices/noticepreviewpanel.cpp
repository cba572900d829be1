/*
 * Wraps the preview box in a panel that knows the paper size and the zoom. setPaper() and
 * setZoom() only store their values; place() puts them on the screen, and runs by itself when the
 * viewport is resized. The page itself comes from newPage() and is handed back through showPage().
 * Clicks and resizes are caught in eventFilter() and passed on through callbacks.
 */
#include "notices/noticepreviewpanel.h"

#include <QEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "common/printsurface.h"
#include "common/text.h"
#include "notices/noticepreview.h"

NoticePreviewPanel::NoticePreviewPanel(QWidget* screen) : QWidget(screen)
{
    setObjectName(S("previewPanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    makePreviewBox(this, this, viewport, page, vBar, hBar);
    // Has to follow makePreviewBox(), which creates the page. The viewport's filter is already set
    // there.
    page->installEventFilter(this);
    layout->addWidget(viewport);
}

void NoticePreviewPanel::setPaper(double width, double height)
{
    m_paperWidth = width;
    m_paperHeight = height;
}

void NoticePreviewPanel::setZoom(int zoom)
{
    m_zoom = zoom;
}

void NoticePreviewPanel::place()
{
    const double scale = halfSize() ? 0.5 : 1.0;
    placePreviewPage(viewport, page, hBar, vBar, m_paperWidth * scale, m_paperHeight * scale);
}

// The divisor shrinks the recording, not the stored paper, and must not be 0: with 2, a paper of
// 210 x 297 mm gives a page of 105 x 148.5 mm.
std::unique_ptr<RecordingSurface> NoticePreviewPanel::newPage(int divisor) const
{
    return NoticePreview::newPage(m_paperWidth / divisor, m_paperHeight / divisor);
}

void NoticePreviewPanel::showPage(std::unique_ptr<RecordingSurface> shown)
{
    page->setPage(std::move(shown));
}

void NoticePreviewPanel::clear()
{
    page->clear();
}

bool NoticePreviewPanel::eventFilter(QObject* o, QEvent* e)
{
    // A click counts at the release of the left button, and only if the pointer is still on the
    // page; dragging off it before letting go cancels the click.
    if (o == page && e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton &&
        page->rect().contains(static_cast<QMouseEvent*>(e)->position().toPoint()) && pageClicked)
        pageClicked();
    if (o == viewport && e->type() == QEvent::Resize) {
        // The page is placed before `resized` is told, so its receiver finds the new layout.
        place();
        if (resized) resized();
    }
    return QWidget::eventFilter(o, e);
}

void NoticePreviewPanel::setViewportEnabled(bool on)
{
    viewport->setEnabled(on);
}

QRect NoticePreviewPanel::viewportRect(const QWidget* in) const
{
    // `in` must be an ancestor of the viewport, as mapTo() requires.
    return QRect(viewport->mapTo(in, QPoint(0, 0)), viewport->size());
}
