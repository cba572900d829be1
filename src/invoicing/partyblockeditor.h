#pragma once
// A party block of the tax-control invoicing window (the buyer's MSFlexGrid1 or the
// seller's MSFlexGrid3): its four fields as loaded and as edited, and the cell editor
// laid over the value column (Text5 or Text6). Enter stores the editor's text in its
// row and moves the editor down; after the last row it closes.
#include <QObject>
#include <QStringList>

class Grid;
class QLineEdit;
class QWidget;

class PartyBlockEditor : public QObject {
    Q_OBJECT

public:
    // `surface` is the panel the editor lies on; its controls stay where the window made them.
    PartyBlockEditor(Grid* grid, QLineEdit* editor, QWidget* surface);

    // Shows `texts` in the block's value column, one a row, and keeps them.
    void showTexts(const QStringList& texts);
    // The fields as loaded and edited, in the block's row order.
    const QStringList& texts() const { return m_texts; }

    // Opens the editor on row `row`, holding that row's field.
    void openAt(int row);
    void hideEditor();
    // Enter in the editor.
    void enter();
    // The row the editor stands on.
    int row() const { return m_row; }

private:
    Grid* const grid;        // MSFlexGrid1 / MSFlexGrid3
    QLineEdit* const editor; // Text5 / Text6

    QWidget* m_surface;
    QStringList m_texts;
    int m_row = 0;
};
