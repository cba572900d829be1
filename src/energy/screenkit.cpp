#include "energy/screenkit.h"

#include <QLabel>
#include <QPixmap>

#include "common/db.h"
#include "common/messages.h"
#include "common/text.h"

namespace energy {

void reportFailure(const DbError& e)
{
    if (e.isRefusal())
        Messages::info(e.text(), S("系统提示"));
    else
        Messages::info(S("错误编号: ") + e.nativeCode() + S(" 错误描述:") + e.text(), S("系统提示"));
}

bool showPicture(QLabel* label, const QByteArray& bytes)
{
    QPixmap pixmap;
    if (bytes.isEmpty() || !pixmap.loadFromData(bytes)) {
        label->clear();
        return false;
    }
    label->setPixmap(pixmap.scaled(label->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return true;
}

} // namespace energy
