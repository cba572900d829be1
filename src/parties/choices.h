#pragma once
// What the customer and owner screens share in their choice boxes: choosing an
// entry by its code, and dates typed into text boxes.
#include <QStringList>

class QComboBox;

namespace parties {

// The text before the first space of a choice entry.
QString codeOf(const QString& entry);

} // namespace parties
