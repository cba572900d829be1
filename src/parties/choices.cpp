/*
 * Extracts an entry's code; an entry without a space is returned whole.
 */
#include "parties/choices.h"

#include <QComboBox>

namespace parties {

QString codeOf(const QString& entry)
{
    const int sp = entry.indexOf(QLatin1Char(' '));
    return sp < 0 ? entry : entry.left(sp);
}

} // namespace parties
