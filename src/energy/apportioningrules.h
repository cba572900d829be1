#pragma once
// The plain rule of sharing a master meter's monthly difference among its sub-meters:
// the difference, the coefficient, each share at the amount precision and the
// remainder that makes the shares add up to the difference shown. Everything is
// exact: amounts in Decimal, the coefficient in whole hundred-millionths, as the
// screen shows it with eight decimals and uses it as shown.
#include <QList>
#include <QString>
#include <functional>

#include "common/decimal.h"
#include "energy/readingrules.h"

namespace energy {

// "按自用金额分摊", "按自用金额加固定补额分摊", and "按下级表平均分摊" (the tick, which
// overrides the two options).
enum class ApportionMode { OwnUse, OwnUseAndSubsidy, Average };

// One sub-meter line: its own-use amount (reading amount less its fixed subsidy) and
// the subsidy, each taken at two decimals as the grid shows them.
struct ApportionLine {
    Decimal ownUse;
    Decimal subsidy;
};

// A draw in [0, 1) that chooses the line taking the remainder.
using RemainderDraw = std::function<double()>;
// The program's draw: a generator seeded from the clock for each computation.
RemainderDraw clockSeededDraw();

struct Apportionment {
    Decimal ownUseSum;  // Σ own use, two decimals
    Decimal subsidySum; // Σ subsidies
    Decimal difference; // master amount − Σ own use − Σ subsidies, two decimals
    // Empty when computed; otherwise the reason nothing was shared (the screen puts the
    // master cell's text before it).
    QString refusal;
    qint64 coefficient = 0; // in 1e-8
    QList<Decimal> shares;  // per line, the remainder included
    int remainderLine = -1; // 0-based line that took the remainder; -1: none
    Decimal total;          // Σ shares: the difference whenever computed

    bool ok() const { return refusal.isEmpty(); }
    // "#0.00000000".
    QString coefficientText() const;
    // Column "分摊金额": at the precision, the remainder line as a plain number.
    QString shareText(int line, Precision p) const;
};

// " 没有分表抄见数，不能分摊".
QString nothingToShareRefusal();

// Sums and difference of a list: what the summary boxes show before "分摊".
Apportionment apportionSums(Decimal masterAmount, const QList<ApportionLine>& lines);

// The whole computation. The master amount and every line figure are taken at two
// decimals. Proportional modes share D × base / divisor (the coefficient rounded to
// eight decimals first, each share then to the precision); the average mode gives each
// line D / n at the precision. When the shares do not add up to D, the line chosen by
// the draw r (k = ⌊r × (n + 1)⌋, 0 taken as 1) takes D − Σ. A divisor of 0 (no own use,
// or no line in the average mode) is refused.
Apportionment apportion(Decimal masterAmount, const QList<ApportionLine>& lines, ApportionMode mode, Precision precision,
                        const RemainderDraw& draw);

} // namespace energy
