#pragma once
// The tilted pie of a building's area shares on the unit boards' statistics cards:
// an ellipse seen as a disc leaning away, its front half standing on a side wall,
// each slice painted in its legend colour with strokes from the centre to the rim.
// It draws on any print surface (a card's picture, a recording in tests).
#include <QColor>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

class PrintSurface;

namespace property::board {

struct PieSlice {
    double share = 0; // percent of the building's area; 0 or less draws nothing
    QColor colour;    // the slice's top; its side wall is 60 darker in each component
};

// Card geometry in twips: the pie's centre, semi-axes and wall depth.
constexpr double kPieCentreX = 1300, kPieCentreY = 880, kPieRadiusX = 1000, kPieRadiusY = 640, kPieWall = 200;
constexpr double kPieStep = 0.5;      // twips between strokes
constexpr double kPiePi = 3.14159265; // the angle rule's pi

// A tilted pie's shape: centre, semi-axes, wall depth, the x step between strokes
// and the value of pi its angles are counted in.
struct PieShape {
    double cx = kPieCentreX, cy = kPieCentreY, rx = kPieRadiusX, ry = kPieRadiusY, wall = kPieWall;
    double step = kPieStep;
    double pi = kPiePi;
};

// Where a slice's strokes ended: which halves it crossed (Upper to Lower: begins on
// the back half and ends on the front; Upper: back only; Lower: front only), the
// first x step past its last stroke on the back half (Upper to Lower, Upper) or the
// front half (Lower), and the rim y of its last stroke there.
struct PieSliceEnd {
    enum Halves { UpperToLower, Upper, Lower };
    Halves halves = Upper;
    double x = 0;
    double rimY = 0;
};

// Draws one slice from angle `from` to `to` (0 is the left end of the ellipse,
// growing over the top) by strokes from the centre to the rim; the front half's
// strokes stand on a wall line in `side`.
PieSliceEnd drawPieSlice(PrintSurface& surface, const PieShape& shape, double from, double to, const QColor& top, const QColor& side);

// The side-wall colour of a slice colour.
QColor pieSideColour(const QColor& top);

// Draws the title line at the card's top-left corner and the slices in order, on a
// surface whose unit is twips. Slices follow each other from the left end of the
// ellipse clockwise over the top; a negative share moves the running angle back.
void drawPieCard(PrintSurface& surface, const QString& title, const QList<PieSlice>& slices);

// The card drawn as a picture of `sizeTwips` on `background`, at screen resolution.
QImage pieCardImage(const QString& title, const QList<PieSlice>& slices, const QSizeF& sizeTwips, const QColor& background);

// A number as the title line writes it: shortest form, no grouping, no trailing zeros.
QString plainNumber(double v);

} // namespace property::board
