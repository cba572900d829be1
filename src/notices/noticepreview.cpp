/*
 * Shows a recorded page on a white sheet inside a grey box and scrolls it by moving the sheet. A
 * page is made with newPage(), drawn on by the caller and handed over with setPage(); every
 * repaint then replays the recording. makePreviewBox() builds the widgets and wires the bars, but
 * the sheet gets its size and place only from placePreviewPage(), which has to run again whenever
 * the box or the paper changes.
 */
#include "notices/noticepreview.h"

#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <cmath>

#include "common/printsurface.h"
#include "notices/noticerules.h"

NoticePreview::NoticePreview(QWidget* parent) : QFrame(parent)
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

// Defined here because the header only declares RecordingSurface, and unique_ptr needs the whole
// type to delete it.
NoticePreview::~NoticePreview() = default;

std::unique_ptr<RecordingSurface> NoticePreview::newPage(double widthMm, double heightMm)
{
    constexpr double twipsPerMm = 1440 / 25.4;
    // The surface is created with its size in twips, 1440 to the inch, so a width of 210 mm
    // becomes about 11906. Only afterwards is its scale set to millimetres for the drawing.
    auto page = std::make_unique<RecordingSurface>(QSizeF(widthMm * twipsPerMm, heightMm * twipsPerMm));
    page->setScaleMode(UnitMillimeters);
    return page;
}

void NoticePreview::setPage(std::unique_ptr<RecordingSurface> page)
{
    // Takes over the recording; the one shown before is destroyed, so a pointer got from page()
    // earlier is no longer valid.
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

void placePreviewPage(QWidget* box, QWidget* page, QScrollBar* hBar, QScrollBar* vBar, double w, double h)
{
    // Lengths are millimetres at the screen's resolution; the scroll bars count whole millimetres.
    const double mm = box->logicalDpiX() / 25.4;
    // The box is measured in millimetres too, so that previewPlace() compares box and page in one
    // unit. Its answer is turned back into pixels below.
    const double W = box->width() / mm, H = box->height() / mm;
    const notices::noticerules::PreviewPlace p = notices::noticerules::previewPlace(W, H, w, h);
    page->resize(int(std::lround(w * mm)), int(std::lround(h * mm)));
    page->setVisible(w > 0 && h > 0);
    page->move(int(std::lround(p.left * mm)), int(std::lround(p.top * mm)));
    hBar->setVisible(p.hBar);
    vBar->setVisible(p.vBar);
    const int thick = box->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int pw = box->width(), ph = box->height();
    // At 96 dpi the corner is 19 pixels, so with both bars shown a box 600 pixels wide gets a
    // horizontal bar of 581.
    const int corner = int(std::lround(5 * mm));
    // With both bars a corner stays free; a bar alone runs the whole side.
    if (p.hBar) {
        hBar->setGeometry(0, ph - thick, p.vBar ? pw - corner : pw, thick);
        hBar->setRange(0, p.hMax);
        // Every placing starts from the page's beginning, so a scroll position does not outlast a
        // resize.
        hBar->setValue(0);
        hBar->raise();
    }
    if (p.vBar) {
        vBar->setGeometry(pw - thick, 0, thick, p.hBar ? ph - corner : ph);
        vBar->setRange(0, p.vMax);
        vBar->setValue(0);
        vBar->raise();
    }
}

void scrollPreviewPage(QWidget* page, QScrollBar* hBar, QScrollBar* vBar)
{
    // A bar value of 10 at 96 dpi puts the page at -38 pixels: scrolling forward moves the sheet
    // left or up. The product is rounded once from the whole value, so steps do not add up
    // rounding errors.
    const auto at = [page](int v) { return -int(std::lround(v * page->logicalDpiX() / 25.4)); };
    // Each bar changes one coordinate and keeps the other. With the page as context, the
    // connection ends when the page is destroyed.
    QObject::connect(hBar, &QScrollBar::valueChanged, page, [page, at](int v) { page->move(at(v), page->y()); });
    QObject::connect(vBar, &QScrollBar::valueChanged, page, [page, at](int v) { page->move(page->x(), at(v)); });
}

void makePreviewBox(QWidget* parent, QObject* resizeWatcher, QWidget*& box, NoticePreview*& page, QScrollBar*& vBar, QScrollBar*& hBar)
{
    box = new QWidget(parent);
    box->setObjectName(QStringLiteral("PicBOX"));
    box->setAutoFillBackground(true);
    // The rule is tied to the object name set above, which keeps the grey off the sheet and the
    // scroll bars inside the box.
    box->setStyleSheet(QStringLiteral("#PicBOX { background: rgb(128,128,128); }"));
    page = new NoticePreview(box);
    page->setObjectName(QStringLiteral("picPrint"));
    vBar = new QScrollBar(Qt::Vertical, box);
    vBar->setObjectName(QStringLiteral("VScroll1"));
    hBar = new QScrollBar(Qt::Horizontal, box);
    hBar->setObjectName(QStringLiteral("HScroll1"));
    vBar->hide();
    hBar->hide();
    box->installEventFilter(resizeWatcher);
    scrollPreviewPage(page, hBar, vBar);
}
