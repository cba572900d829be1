#pragma once
// "ZPDYPJLX.INI" in the program folder: the receipt type the invoice window saves as
// the default, read by the collection screens, owner billing, the exchanges and the
// invoice window itself. Written in the offices' code page (GBK).
#include <QString>

#include <optional>

namespace collection {

// The file's text; none when there is no file (a file that cannot be read gives "").
std::optional<QString> defaultReceiptTypeFile();
// Its first line; empty when none.
QString defaultReceiptTypeLine();
// The first value of its first line: up to the first comma, surrounding quotes removed.
QString defaultReceiptTypeValue();
// Saves `entry` as the file's one line; the failure in words, or empty.
QString writeDefaultReceiptType(const QString& entry);

} // namespace collection
