#pragma once
// The colours of the deposit screen's status rows, shown in its legend as well:
// due or not yet due, collected or open.
#include <QColor>

namespace collection::depositlegend {

inline const QColor kDueCollected(255, 224, 192);
inline const QColor kDueOpen(255, 192, 192);
inline const QColor kAheadCollected(192, 255, 255);
inline const QColor kAheadOpen(255, 255, 255);

} // namespace collection::depositlegend
