#pragma once
// The turnover screen's grid: its columns (the last nine hidden, carrying the record)
// and a record's line as the grid's cells (shown only: the screen keeps the lines).
#include <QString>
#include <QStringList>

#include "commission/turnover.h"

namespace commission::turnover {

enum Col {
    ColNo = 0,
    ColTenantCode,
    ColTenantName,
    ColContractNo,
    ColContractName,
    ColMonth,
    ColTurnover,
    ColCollected,
    ColAmount,
    ColRemark,
    ColSettled,
    ColAlgorithm,
    ColStandard,
    ColCap,
    ColTakeHigher,
    ColRate,
    ColFixed,
    ColUpper,
    ColLower,
    ColMode,
    ColReceivableId,
    ColId,
    ColCount
};
constexpr int kLastShownCol = ColStandard;

// The line's ColCount cells: 单据生成 "是"/"否", the standard's link "查看" when it has one,
// an ID of 0 as "".
inline QStringList cellsOf(const TurnoverLine& l)
{
    const auto id = [](qint64 v) { return v == 0 ? QString() : QString::number(v); };
    return {QString::number(l.no), l.tenantCode, l.tenantName, l.contractNo, l.contractName, l.month, l.turnover, l.collected,
            l.amount, l.remark, l.settled ? QStringLiteral("是") : QStringLiteral("否"), l.algorithm,
            l.hasStandard ? QStringLiteral("查看") : QString(), l.cap, l.takeHigher, l.rate, l.fixed, l.upper, l.lower, l.mode,
            id(l.receivableId), id(l.id)};
}

} // namespace commission::turnover
