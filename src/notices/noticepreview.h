#pragma once
// The preview page of the payment notice screen: a white sheet that paints the
// page the layout engine recorded, at the screen's resolution.
#include <QFrame>
#include <memory>

class RecordingSurface;

class NoticePreview : public QFrame {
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
