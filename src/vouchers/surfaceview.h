#pragma once
// A preview canvas: a white surface that shows one page recorded on a
// RecordingSurface at its real size on the screen (the screen's millimetres), so
// that a form drawn in millimetres looks as it will on paper.
#include <QWidget>
#include <functional>

#include "common/printsurface.h"

class SurfacePageView : public QWidget {
    Q_OBJECT

public:
    explicit SurfacePageView(QWidget* parent = nullptr);

    // The surface the page is drawn on; draw(), then update() shows it.
    RecordingSurface& surface() { return m_surface; }
    // Clears the surface and records one page with `drawPage`, then repaints.
    // A failure of `drawPage` leaves what it drew and goes to the caller.
    void draw(const std::function<void(PrintSurface&)>& drawPage);
    // Shows every recorded page, one under the other, `pageHeightMm` apart with a gap
    // of `gapMm` (0: only page 1).
    void setStackedPages(double pageHeightMm, double gapMm)
    {
        m_pageHeight = pageHeightMm;
        m_gap = gapMm;
    }
    // Pixels of one millimetre on this widget.
    double pixelsPerMillimetre() const;
    // Mouse handlers the owner may set (drag of a page on its frame).
    std::function<void(QMouseEvent*)> onPress, onMove, onRelease;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    RecordingSurface m_surface;
    double m_pageHeight = 0;
    double m_gap = 0;
};
