/*
 * Keeps the default receipt type in a small text file: the readers take the whole text, its first
 * line or that line's first value, and the writer uses the same path.
 */
#include "collection/receipttypefile.h"

#include <QFile>
#include <QFileInfo>

#include "common/settings.h"
#include "common/textcodec.h"

namespace collection {

namespace {

QString receiptTypeFilePath()
{
    return AppSettings::dataFile(QStringLiteral("ZPDYPJLX.INI"));
}

} // namespace

std::optional<QString> defaultReceiptTypeFile()
{
    QFile f(receiptTypeFilePath());
    if (!f.exists()) return std::nullopt;
    // Unreadable differs from absent: the caller gets a present but empty text.
    if (!f.open(QIODevice::ReadOnly)) return QString(QLatin1String(""));
    return decodeAnsiText(f.readAll()) + QString(QLatin1String(""));
}

QString defaultReceiptTypeLine()
{
    if (!QFileInfo(receiptTypeFilePath()).isFile()) return {};
    const std::optional<QString> text = defaultReceiptTypeFile();
    if (!text) return {};
    QString first = text->section(QLatin1Char('\n'), 0, 0);
    if (first.endsWith(QLatin1Char('\r'))) first.chop(1);
    return first;
}

QString defaultReceiptTypeValue()
{
    const std::optional<QString> text = defaultReceiptTypeFile();
    if (!text) return {};
    QString line = text->section(QLatin1Char('\n'), 0, 0);
    line.remove(QLatin1Char('\r'));
    // Spaces are trimmed before the quotes go, so those inside the quotes survive. The line "A",2
    // gives A; a comma within quotes also ends the value.
    line = line.section(QLatin1Char(','), 0, 0).trimmed();
    if (line.startsWith(QLatin1Char('"'))) line.remove(0, 1);
    if (line.endsWith(QLatin1Char('"'))) line.chop(1);
    return line;
}

QString writeDefaultReceiptType(const QString& entry)
{
    QString error;
    // The line end added here is stripped again by both line readers.
    if (!writeAnsiTextFile(receiptTypeFilePath(), entry + QStringLiteral("\r\n"), &error)) return error;
    return {};
}

} // namespace collection
