#pragma once
// The designer's page: the paper at its true size with the drawing grid, the
// layout's lines, texts and data fields, the selection marks and the handles of
// the selected line. Texts, fields and line ends are dragged with the pointer;
// one scale (the screen's pixels per millimetre) serves drawing and dragging.
#include <QWidget>
#include <functional>

#include "receipts/receiptlayout.h"

class LayoutPage : public QWidget {
public:
    enum Kind { None, Line, Text, Field };

    explicit LayoutPage(QWidget* parent = nullptr);

    // The layout drawn; not owned, it must outlive the page.
    void setLayoutModel(ReceiptLayout* layout);
    void setGrid(bool shown, double rowMm, double colMm);
    void select(Kind kind, int index);
    Kind selectedKind() const { return m_kind; }
    int selectedIndex() const { return m_index; }
    double pixelsPerMm() const;
    // Resizes the page to the layout's paper.
    void fitToPaper();

    // Told after an element was dragged (kind, index) and after a click selected
    // one or cleared the selection (kind None).
    std::function<void(Kind, int)> moved;
    std::function<void(Kind, int)> selected;

    // Where an element lies on the page, in pixels (tests and hit tests).
    QRectF elementRect(Kind kind, int index) const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QRectF handleRect(int end) const;

    ReceiptLayout* m_layout = nullptr;
    bool m_gridShown = true;
    double m_gridRow = 5, m_gridCol = 10;
    Kind m_kind = None;
    int m_index = -1;
    // Drag state: what is dragged (a line end 0/1 for lines) and the last pointer position in mm.
    bool m_dragging = false;
    int m_dragEnd = -1;
    QPointF m_dragFrom;
};
