#pragma once
// Rules of the receipt layout designer apart from its window: the one scale
// between millimetres and the screen, the grid rows of lines, texts and data
// fields with their cells, the keys a number cell takes, edits of the layout in
// memory (the database is written only when the layout is saved), and what a
// pointer on the page hits.
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <array>

#include "common/inputfilters.h"
#include "receipts/receiptlayout.h"

namespace receipts::design {

enum class Kind { Line, Text, Field };

// Pixels per millimetre of the screen: drawing and the pointer use the same one.
struct PageScale {
    double pxPerMm = 96.0 / 25.4;
    double px(double mm) const { return mm * pxPerMm; }
    double mm(double px) const { return px / pxPerMm; }
    QPointF px(QPointF mm) const { return mm * pxPerMm; }
    QPointF mm(QPointF px) const { return px / pxPerMm; }
};

// The grids: column 0 "序", the value columns, and the stored row's ID last
// (hidden; empty for an element not stored yet).
QStringList headers(Kind kind);
int idColumn(Kind kind);
// The texts of element `index` for columns 1 to the one before the ID.
QStringList rowCells(const ReceiptLayout& layout, Kind kind, int index);
int elementCount(const ReceiptLayout& layout, Kind kind);

// What a click on a cell opens: a number editor (key filter), a free text editor,
// or the "…" button (field name or font).
enum class CellUse { None, Number, Text, Button };
CellUse cellUse(Kind kind, int column);
// The column Enter moves on to; the same column on the last one.
int nextColumn(Kind kind, int column);

// Writes a cell committed with Enter into the element. A text that is no number
// (empty, a lone "-" or "."), a line width below 1 or a line count below 1 is
// refused: the message is returned and the element stays as it was.
QString commitCell(ReceiptLayout& layout, Kind kind, int index, int column, const QString& text);

// Keys of a number cell, as every decimal box takes them: digits, "-", Backspace and
// Enter; "." while the editor's whole text holds none; Ctrl+C and Ctrl+V pass (what
// they bring, like a misplaced "-", is checked on Enter). `text` is the editor's text.
KeyVerdict numberCellKey(int code, const QString& text);

// A number as the designer writes it: shortest form, at most seven significant digits.
QString numberText(double v);
// The leading number of a box's text; 0 when it has none.
double boxNumber(const QString& text);
// A line's pen width from its cell: halves go to the even number (2.5 gives 2, 3.5 gives 4).
int lineWidthOf(double w);

// The elements a new line, text or field starts as.
QString defaultFontName();
double defaultFontSize();
LayoutLine newLine();
LayoutText newText();
LayoutField newField();
// Appends a new element of the kind; returns its index.
int addElement(ReceiptLayout& layout, Kind kind);
// Takes the element off the layout in memory (its stored row is deleted by the caller).
void removeElement(ReceiptLayout& layout, Kind kind, int index);
// The question asked before a delete.
QString deleteQuestion(const ReceiptLayout& layout, Kind kind, int index);
// Moves a text or field by the pointer's movement in millimetres.
void moveElement(ReceiptLayout& layout, Kind kind, int index, QPointF byMm);
// Moves one end (0: X1/Y1, 1: X2/Y2) of a line.
void moveLineEnd(ReceiptLayout& layout, int index, int end, QPointF byMm);

// What the pointer lies on: a handle of the selected line (grabbed a little beyond
// its square), else the topmost field, else the topmost text. Lines are never hit.
struct PageHit {
    enum What { Nothing, LineEnd, Text, Field } what = Nothing;
    int index = -1;
    int end = -1;
};
PageHit hitTest(const QList<QRectF>& texts, const QList<QRectF>& fields, const std::array<QRectF, 2>& handles, int handlesLine, QPointF at);

// Where the field-name picker opens: under the cell, or above it when it would come
// closer than `margin` to the bottom of its frame.
QRect pickerPlace(const QRect& cell, int pickerHeight, int frameBottom, int margin);

// The reminder a save shows: no field at all (a stored layout), or no field naming
// the payer; empty when the layout has one.
QString saveReminder(const ReceiptLayout& layout, bool newLayout);

} // namespace receipts::design
