/*
 * Loads and saves two table numbers as a two-line text file. Reading starts from the defaults and
 * overwrites only what the file supplies, so a missing or empty file still succeeds.
 */
#include "reports/tablenumbers.h"

#include <QFileInfo>
#include <QStringList>

#include "common/settings.h"
#include "common/text.h"
#include "common/textcodec.h"

namespace reports::monthlyform {

QString tableNumbersPath()
{
    return AppSettings::dataFile(S("综合月报表.INI"));
}

bool readTableNumbers(const QString& path, TableNumbers* out, QString* error)
{
    *out = TableNumbers();
    if (!QFileInfo::exists(path))
        return true;
    QString text;
    if (!readAnsiTextFile(path, &text, error))
        return false;
    if (text.isEmpty())
        return true;
    // Lines end in CR LF as written; a bare LF or CR is taken as a line end too.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Runs after the CR LF replacement; the other way round, each CR LF would become two line ends
    // and the second number would be read from a blank line.
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    // "A\r\n" splits into "A" and an empty piece; kept, that piece would blank the default
    // collections number.
    if (text.endsWith(QLatin1Char('\n')))
        lines.removeLast();
    if (lines.size() >= 1)
        out->receivables = lines[0];
    if (lines.size() >= 2)
        out->collections = lines[1];
    return true;
}

bool writeTableNumbers(const QString& path, const TableNumbers& numbers, QString* error)
{
    const QString crlf = QStringLiteral("\r\n");
    return writeAnsiTextFile(path, numbers.receivables + crlf + numbers.collections + crlf, error);
}

} // namespace reports::monthlyform
