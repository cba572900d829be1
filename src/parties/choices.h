#pragma once
// What the customer and owner screens share in their choice boxes: choosing an
// entry by its code, and dates typed into text boxes.
#include <QStringList>

class QComboBox;

namespace parties {

// The text before the first space of a choice entry.
QString codeOf(const QString& entry);
// Chooses the first item (from `from` on) whose code equals `code`; -1 (none) when absent.
void chooseByCode(QComboBox* box, const QString& code, int from = 0);

} // namespace parties
