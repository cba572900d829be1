#pragma once
// The designer's page: the paper at its true size with the drawing grid and the
// origin mark, the layout's lines, texts and data fields, the borders of the
// selected texts and fields, the two handles on the ends of the selected line,
// and the in-place editor of a text. Texts, fields and line ends are dragged
// with the pointer; one scale (the screen's pixels per millimetre) serves
// drawing and dragging.
#include <QSet>
#include <QWidget>
#include <functional>

#include "receipts/layoutdesign.h"

class QLineEdit;

class LayoutPage : public QWidget {
    Q_OBJECT
public:
    explicit LayoutPage(QWidget* parent = nullptr);

    // The layout drawn; not owned, it must outlive the page.
    void setLayoutModel(ReceiptLayout* layout);
    // The paper's size in mm (a size below 0 counts as 0) and the drawing grid.
    void setPaper(double widthMm, double heightMm);
    void setGrid(bool shown, double rowMm, double colMm);
    const receipts::design::PageScale& scale() const { return m_scale; }

    // Selection marks.
    void showHandles(int line); // -1 hides them
    int handlesLine() const { return m_handlesLine; }
    void addBorder(receipts::design::Kind kind, int index);
    bool hasBorder(receipts::design::Kind kind, int index) const;
    // Hides the handles and the in-place editor and takes every border off.
    void clearMarks();

    // The in-place editor (Text7) laid over text `index`, filled with it, all selected.
    void editText(int index);
    int editedText() const { return m_editedText; }

    // Where an element or a handle lies on the page, in pixels.
    QRectF elementRect(receipts::design::Kind kind, int index) const;
    QRectF handleRect(int end) const;

    // A press on a text or field (the row becomes current), each move of a dragged
    // element, a double-click on a text, a click on the empty page (or on a line),
    // and each change typed into the in-place editor.
    std::function<void(receipts::design::Kind, int)> pressed;
    std::function<void(receipts::design::Kind, int)> dragged;
    std::function<void(int)> textDoubleClicked;
    std::function<void()> emptyClicked;
    std::function<void(int, const QString&)> textTyped;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    void fitEditor();

    ReceiptLayout* m_layout = nullptr;
    receipts::design::PageScale m_scale;
    double m_widthMm = 0, m_heightMm = 0;
    bool m_gridShown = true;
    double m_gridRow = 5, m_gridCol = 10;
    int m_handlesLine = -1;
    QSet<int> m_textBorders, m_fieldBorders;
    QLineEdit* m_editor = nullptr; // Text7
    int m_editedText = -1;
    // Drag state: what is dragged and the pointer's last place in mm.
    bool m_dragging = false;
    receipts::design::PageHit m_drag;
    QPointF m_dragFrom;
};
