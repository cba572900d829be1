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

QDate parseDateText(const QString& text)
{
    const QString t = text.trimmed();
    for (const char* f : {"yyyy-M-d", "yyyy/M/d", "yyyy.M.d", "yyyyMMdd"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(f));
        if (d.isValid()) return d;
    }
    for (const char* f : {"yyyy-M-d H:m:s", "yyyy/M/d H:m:s", "yyyy-M-d H:m"}) {
        const QDateTime dt = QDateTime::fromString(t, QString::fromLatin1(f));
        if (dt.isValid()) return dt.date();
    }
    return QDate();
}

QString dateText(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

} // namespace parties
