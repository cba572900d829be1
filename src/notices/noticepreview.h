#pragma once
// The preview page of the payment notice screen: a white sheet that paints the
// page the layout engine recorded, at the screen's resolution.
#include <QFrame>
#include <memory>

class QScrollBar;
class RecordingSurface;

class NoticePreview : public QFrame {
    Q_OBJECT
public:
    explicit NoticePreview(QWidget* parent = nullptr);
    ~NoticePreview() override;

    // A fresh recording for a page of the given size in millimetres, measuring in
    // millimetres; what is drawn on it shows once it is handed back with setPage().
    static std::unique_ptr<RecordingSurface> newPage(double widthMm, double heightMm);
    void setPage(std::unique_ptr<RecordingSurface> page);
    // Empties the page.
    void clear();
    // The page shown (nullptr when clear).
    const RecordingSurface* page() const { return m_page.get(); }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    std::unique_ptr<RecordingSurface> m_page;
};

// Places a preview page of w x h millimetres in its box as previewPlace() says, and
// the box's two scroll bars along its sides (a corner of 5 mm left free when both
// show), each reset to the start. A page of no size is hidden.
void placePreviewPage(QWidget* box, QWidget* page, QScrollBar* hBar, QScrollBar* vBar, double w, double h);
// The two scroll bars move the page by whole millimetres (also while a thumb is
// dragged), without redrawing it.
void scrollPreviewPage(QWidget* page, QScrollBar* hBar, QScrollBar* vBar);

// The preview box of a notice window: "PicBOX" (grey), the page "picPrint" in it and its
// two scroll bars "VScroll1" and "HScroll1" (hidden until placePreviewPage shows them),
// the bars wired to scroll the page; `resizeWatcher` gets the box's events, so that the
// window places the page again when the box is resized.
// The box, the page and the bars are handed back in the last four arguments.
void makePreviewBox(QWidget* parent, QObject* resizeWatcher, QWidget*& box, NoticePreview*& page, QScrollBar*& vBar, QScrollBar*& hBar);
