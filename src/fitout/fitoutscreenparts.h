#pragma once
// What the fit-out registration screen and its panels draw and report alike.
#include <QPixmap>
#include <QStringList>

#include "fitout/fitoutdata.h"

class DbError;
class Grid;
class QWidget;

namespace fitout::fitoutscreen {

// The four tick-box pictures: blue empty, blue ticked, grey ticked, grey empty.
QPixmap tickBox(bool blue, bool ticked);

// The signed-in user, as fees and refunds record them.
fitout::Operator currentOperator();

// A refusal is the user's to mend and shows as a notice; any other failure as the system's error.
void reportFitOutFailure(const DbError& e);

// A grid of one heading row, no fixed column, each column as wide as its heading.
Grid* namedGrid(QWidget* parent, const char* name, const QStringList& headers);

} // namespace fitout::fitoutscreen
