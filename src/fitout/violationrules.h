#pragma once
// The plain rules of fit-out attachments and violations: the file name part of a
// chosen path, the check against attachments already listed, the state line of a
// violation, the nature row under the pointer and the tile flow of the attachment
// strip (positions in twips on the strip's canvas).
#include <QColor>
#include <QDate>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

namespace fitout {

// The part of a path after its last folder separator ("\" or "/"); the whole text
// when it holds none.
QString fileNamePart(const QString& path);

// The refusal of a file whose path holds the text of a listed attachment (case
// sensitive: a listed "a.doc" refuses "data.doc", not "A.doc"); empty when it may be added.
QString duplicateRefusal(const QStringList& listed, const QString& path);

// The line under a violation: open, reported to a superior, or ended; with its colour.
struct ViolationState {
    QString text;
    QColor colour;
};
ViolationState violationState(const QDate& found, const QDate& reported, const QDate& ended, const QDate& today);

// The nature list's row under the pointer, Y twips below the list's top edge: rows of
// 300 twips below a 15-twip border, counted from the first row shown; -1 below the last row.
int natureRowAt(double yTwips, int firstShown, int rowCount);

// The flow of tiles on the attachment strip: fourteen to a row, 814 twips apart,
// rows 600 apart, 60 from the canvas's edges.
class TileFlow {
public:
    // The next tile's top-left corner; the flow moves on by one.
    QPoint place();
    int row() const { return m_row; }
    int placed() const { return m_position; }
    // The canvas holds every row reached: (row + 1) × 705.
    int canvasHeight() const { return (m_row + 1) * 705; }
    // The scroll bar steps row by row: 0 to the row reached (off while 0).
    int scrollMaximum() const { return m_row; }

private:
    int m_row = 0;
    int m_position = 0;
};
// The canvas's top for a scroll value: one step is 690 twips.
int canvasTop(int scrollValue);

} // namespace fitout
