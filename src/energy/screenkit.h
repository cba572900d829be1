#pragma once
// What the meter screens share: how a failed save is told, and a kind's picture
// shown in a label from its bytes.
#include <QByteArray>

class DbError;
class QLabel;

namespace energy {

// A refusal as it stands, any other failure with its code and description; both
// titled "系统提示".
void reportFailure(const DbError& e);
// Shows the picture fitted into the label; false (label emptied) when the bytes are
// no picture.
bool showPicture(QLabel* label, const QByteArray& bytes);

} // namespace energy
