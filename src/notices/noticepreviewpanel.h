#pragma once
// The preview of the payment notice screens: the notice page (picPrint) in its grey
// viewport (PicBOX) with two scroll bars, at full or half size. It keeps the type's
// paper size and the scale, places the page whenever either or the viewport changes,
// and tells a click on the page and a resize of the viewport; what is drawn on the page
// is the screen's.
#include <QRect>
#include <QWidget>
#include <functional>
#include <memory>

class NoticePreview;
class QScrollBar;
class RecordingSurface;

class NoticePreviewPanel : public QWidget {
    Q_OBJECT
public:
    explicit NoticePreviewPanel(QWidget* screen);

    // The type's paper in millimetres (0 by 0: no page).
    void setPaper(double width, double height);
    double paperWidth() const { return m_paperWidth; }
    double paperHeight() const { return m_paperHeight; }
    // 2: full size, 1: half size.
    void setZoom(int zoom);
    int zoom() const { return m_zoom; }
    bool halfSize() const { return m_zoom == 1; }
    // The divisor of the page's drawing at the scale: 1 at full size, 2 at half.
    int divisor() const { return halfSize() ? 2 : 1; }
    // The page placed in the viewport at the scale.
    void place();
    // A new page of the paper at the scale, handed back with showPage once drawn.
    std::unique_ptr<RecordingSurface> newPage(int divisor) const;
    void showPage(std::unique_ptr<RecordingSurface> page);
    void clear();
    // The box round the page (PicBOX) on or off.
    void setViewportEnabled(bool on);
    // The box round the page in `in`'s coordinates.
    QRect viewportRect(const QWidget* in) const;

    std::function<void()> pageClicked; // a left click on the page
    std::function<void()> resized;     // the viewport resized (after the page is placed again)

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Controls by role, the control name beside each.
    QWidget* viewport;   // PicBOX: the grey box round the page
    NoticePreview* page; // picPrint: the page shown
    QScrollBar* vBar;    // VScroll1
    QScrollBar* hBar;    // HScroll1

    double m_paperWidth = 0, m_paperHeight = 0;
    int m_zoom = 2;
};
