#include "parties/choices.h"

#include <QComboBox>

namespace parties {

QString codeOf(const QString& entry)
{
    const int sp = entry.indexOf(QLatin1Char(' '));
    return sp < 0 ? entry : entry.left(sp);
}

void chooseByCode(QComboBox* box, const QString& code, int from)
{
    for (int i = from; i < box->count(); ++i) {
        if (codeOf(box->itemText(i)) == code) {
            box->setCurrentIndex(i);
            return;
        }
    }
    box->setCurrentIndex(-1);
}

} // namespace parties
