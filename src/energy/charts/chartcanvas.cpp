/*
 * Records a chart's drawing once, in twips at the widget's current size, and replays that
 * recording for both the screen and exported pictures. draw() replaces the recording and clear()
 * drops it, each asking for a repaint; paintEvent() and image() fill the background first, so a
 * cleared canvas shows plain colour.
 */
#include "energy/charts/chartcanvas.h"

#include <QPainter>

#include "common/grid.h"
#include "common/printsurface.h"
#include "common/text.h"

ChartCanvas::ChartCanvas(const QString& name, const QColor& background, QWidget* parent) : QWidget(parent), m_background(background)
{
    setObjectName(name);
    setAutoFillBackground(false);
}

ChartCanvas::~ChartCanvas() = default;

double ChartCanvas::widthTwips() const
{
    return width() * double(Grid::kTwipsPerPixel);
}

double ChartCanvas::heightTwips() const
{
    return height() * double(Grid::kTwipsPerPixel);
}

void ChartCanvas::draw(const std::function<void(PrintSurface&, double, double)>& draw)
{
    auto rec = std::make_unique<RecordingSurface>(QSizeF(widthTwips(), heightTwips()));
    rec->setScaleMode(UnitTwips);
    rec->setFont(S("微软雅黑"), 9);
    draw(*rec, widthTwips(), heightTwips());
    rec->EndDoc();
    // Swapped in only once the drawing is finished, so a callback that throws leaves the former
    // recording in place.
    m_recording = std::move(rec);
    update();
}

void ChartCanvas::clear()
{
    m_recording.reset();
    update();
}

QImage ChartCanvas::image(double scale) const
{
    QImage img(qMax(1, qRound(width() * scale)), qMax(1, qRound(height() * scale)), QImage::Format_RGB32);
    img.fill(m_background);
    if (m_recording && m_recording->pageCount() > 0) {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, false);
        // At 15 twips to the pixel this is 96 dots per inch times the scale.
        m_recording->renderPage(p, 1, 1440.0 / Grid::kTwipsPerPixel * scale);
    }
    return img;
}

void ChartCanvas::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), m_background);
    if (m_recording && m_recording->pageCount() > 0) m_recording->renderPage(p, 1, 1440.0 / Grid::kTwipsPerPixel);
}
