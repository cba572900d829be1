#include "notices/noticepreview.h"

#include <QPainter>

#include "common/printsurface.h"

NoticePreview::NoticePreview(QWidget* parent) : QFrame(parent)
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

NoticePreview::~NoticePreview() = default;

std::unique_ptr<RecordingSurface> NoticePreview::newPage(double widthMm, double heightMm)
{
    constexpr double twipsPerMm = 1440 / 25.4;
    auto page = std::make_unique<RecordingSurface>(QSizeF(widthMm * twipsPerMm, heightMm * twipsPerMm));
    page->setScaleMode(UnitMillimeters);
    return page;
}

void NoticePreview::setPage(std::unique_ptr<RecordingSurface> page)
{
    m_page = std::move(page);
    update();
}

void NoticePreview::clear()
{
    m_page.reset();
    update();
}

void NoticePreview::paintEvent(QPaintEvent* e)
{
    QFrame::paintEvent(e);
    if (!m_page) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    m_page->renderPage(painter, 1, logicalDpiX());
}
