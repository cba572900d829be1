#pragma once
// The red of the large payer screen's receipt line mark column, in its heading and on the line.
#include <QColor>

namespace collection::bulkmarks {

inline const QColor kRed(255, 0, 0);

} // namespace collection::bulkmarks
