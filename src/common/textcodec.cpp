#include "common/textcodec.h"

#include <QStringDecoder>

QString decodeAnsiText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) {
        if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
        return text;
    }
    QStringDecoder gb("GB18030");
    if (!gb.isValid()) return QString::fromLatin1(bytes);
    return gb.decode(bytes);
}
