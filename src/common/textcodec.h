#pragma once
// Text files and replies in the Windows code page of the offices (GBK / GB18030),
// or in UTF-8 where newer tools wrote them.
#include <QByteArray>
#include <QString>

// UTF-8 when the bytes are valid UTF-8 (a leading byte-order mark is dropped),
// otherwise GB18030, of which GBK and plain ASCII are subsets.
QString decodeAnsiText(const QByteArray& bytes);
