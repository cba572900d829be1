#pragma once
// The captions the fee standard screen's new-period button takes in turn.
#include <QString>

namespace receivables::feestandardscreen {

inline const QString kNewPeriod = QStringLiteral("新增下一个时段");
inline const QString kCancelNew = QStringLiteral("取消新增时段");

} // namespace receivables::feestandardscreen
