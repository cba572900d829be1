/*
 * Converts between bytes and QString for files and replies. The file helpers pair whole-file
 * reading and writing with decodeAnsiText, which guesses the encoding, and encodeAnsiText, which
 * always targets GB18030. DecodeMultibyte makes no guess and walks the bytes pair by pair, while
 * Base64Decode turns text into bytes. No state is kept between calls.
 */
#include "common/textcodec.h"

#include "common/ownerfiles.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

QString decodeAnsiText(const QByteArray& bytes)
{
    // Stateless makes a sequence cut off at the end count as an error, not as input to be
    // continued. The bytes D6 D0 fail here, since D0 cannot follow D6 in UTF-8, and go on to
    // GB18030.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) {
        if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
        return text;
    }
    QStringDecoder gb("GB18030");
    // Latin-1 maps each byte to one character, so this fallback cannot fail.
    if (!gb.isValid()) return QString::fromLatin1(bytes);
    return gb.decode(bytes);
}

namespace {

const char kAnsiCodec[] = "GB18030";

} // namespace

bool isValidUtf8(const QByteArray& bytes)
{
    QStringDecoder dec(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString s = dec(bytes);
    Q_UNUSED(s);
    return !dec.hasError();
}

QByteArray encodeAnsiText(const QString& text)
{
    QStringEncoder enc(kAnsiCodec);
    return enc(text);
}

bool readAnsiTextFile(const QString& path, QString* text, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = f.errorString();
        return false;
    }
    const QByteArray bytes = f.readAll();
    // readAll reports no failure itself and may return partial data, so the error state is checked
    // before *text is touched.
    if (f.error() != QFileDevice::NoError) {
        if (error) *error = f.errorString();
        return false;
    }
    if (text) *text = decodeAnsiText(bytes);
    return true;
}

bool writeAnsiTextFile(const QString& path, const QString& text, QString* error)
{
    // A new file is the owner's alone; a file there keeps its mode; a link planted
    // under the name is replaced, not written through.
    const QString failed = writeOwnerFile(path, encodeAnsiText(text), ExistingMode::Kept);
    // An empty string from writeOwnerFile means success; *error is then left as it was.
    if (!failed.isEmpty() && error) *error = failed;
    return failed.isEmpty();
}

QString DecodeMultibyte(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const uchar b = uchar(bytes.at(i));
        if (b < 0x80) {
            out.append(QChar(b));
            continue;
        }
        if (i + 1 >= n) {
            throw DecodeError(
                QStringLiteral("无法转换多字节字符：第 %1 个字节 0x%2 之后没有字节").arg(i + 1).arg(b, 2, 16, QLatin1Char('0')));
        }
        // Each pair is converted on its own, as the code page converts one character.
        QStringDecoder dec(kAnsiCodec, QStringConverter::Flag::Stateless);
        const QString ch = dec(bytes.mid(i, 2));
        if (dec.hasError() || ch.isEmpty() || ch.contains(QChar::ReplacementCharacter))
            out.append(QLatin1Char('?'));
        else
            out.append(ch);
        // Skips the trail byte, even when the pair became "?". For 41 D6 D0, i goes 0, 1, then 3.
        // A four-byte GB18030 form is therefore taken as two pairs.
        ++i;
    }
    return out;
}

QString DecodeMultibyte(const QVariant& bytes)
{
    return DecodeMultibyte(bytes.toByteArray());
}

QByteArray Base64Decode(const QString& text)
{
    auto valueOf = [](QChar c) -> int {
        const char16_t u = c.unicode();
        if (u >= u'A' && u <= u'Z') return u - u'A';
        if (u >= u'a' && u <= u'z') return u - u'a' + 26;
        if (u >= u'0' && u <= u'9') return u - u'0' + 52;
        if (u == u'+') return 62;
        if (u == u'/') return 63;
        return 63; // anything else, "=" included
    };
    const qsizetype total = text.size();
    qsizetype n = text.indexOf(QLatin1Char('='));
    if (n < 0) n = total;
    // Rounds down: "TWE=" has n = 3, so 9 / 4 gives 2 bytes, "Ma".
    const qsizetype length = n * 3 / 4;
    QByteArray out;
    out.reserve(length);
    for (qsizetype g = 0; g < n; g += 4) {
        quint32 bits = 0;
        for (int k = 0; k < 4; ++k) {
            const qsizetype pos = g + k;
            bits = (bits << 6) | quint32(pos < total ? valueOf(text.at(pos)) : 0);
        }
        // The length cap drops the bytes that padding or missing positions would have filled in
        // the last group.
        for (int k = 0; k < 3 && out.size() < length; ++k) out.append(char((bits >> (16 - 8 * k)) & 0xFF));
    }
    return out;
}
