#pragma once
// Text files and replies in the Windows code page of the offices (GBK / GB18030),
// or in UTF-8 where newer tools wrote them, and the small decoders the outside
// services' replies need.
#include <QByteArray>
#include <QString>
#include <QVariant>
#include <stdexcept>

// UTF-8 when the bytes are valid UTF-8 (a leading byte-order mark is dropped),
// otherwise GB18030, of which GBK and plain ASCII are subsets.
QString decodeAnsiText(const QByteArray& bytes);

// True when the bytes are well-formed UTF-8 (pure ASCII included).
bool isValidUtf8(const QByteArray& bytes);
// Text as GBK bytes (characters outside GBK take their GB18030 four-byte form).
QByteArray encodeAnsiText(const QString& text);
// Whole-file helpers: raw bytes in, raw bytes out (no line-end translation).
// readAnsiTextFile returns false and leaves *text alone when the file cannot be read.
// writeAnsiTextFile puts the whole file in place at once (writeOwnerFile): a new file
// is owner-only, an existing one keeps its mode, a link under the name is replaced.
bool readAnsiTextFile(const QString& path, QString* text, QString* error = nullptr);
bool writeAnsiTextFile(const QString& path, const QString& text, QString* error = nullptr);

// A byte sequence that cannot be decoded (a lead byte with nothing after it).
class DecodeError : public std::runtime_error {
public:
    explicit DecodeError(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    QString text() const { return m_text; }

private:
    QString m_text;
};

// Reply bytes in the double-byte code page to text: a byte below 128 is one
// character; a byte of 128 or more leads a two-byte character together with the
// byte after it (a pair the code page does not know becomes "?"). A lead byte at
// the very end throws DecodeError.
QString DecodeMultibyte(const QByteArray& bytes);
// The same for a byte array held in a variant (anything else reads as its bytes).
QString DecodeMultibyte(const QVariant& bytes);

// Standard Base64 (A-Z a-z 0-9 + /, "=" padding), decoded leniently and never
// failing: everything from the first "=" on is ignored; n characters give n*3/4
// bytes; a character outside the alphabet (a line break, a blank) counts as the
// value 63, so malformed text gives wrong bytes rather than an error.
QByteArray Base64Decode(const QString& text);
