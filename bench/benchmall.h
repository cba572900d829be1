#pragma once
// The generated mall the report benchmarks run on: its size, small under --quick or as
// the arguments say.
#include <QStringList>

#include <algorithm>
#include <functional>

#include "benchfloor.h"
#include "support/mallgenerator.h"

namespace benchfloor {

inline mallgen::MallSize mallSize(const QStringList& arguments, mallgen::MallSize size = {})
{
    if (quick()) size.contracts = 100;
    return mallgen::sizeFromArguments(arguments, size);
}

// A mall of half the contracts (and half the receivables where a number is asked for).
inline mallgen::MallSize halfOf(mallgen::MallSize size)
{
    size.contracts = std::max(1, size.contracts / 2);
    if (size.targetReceivables > 0) size.targetReceivables /= 2;
    return size;
}

// The smaller of a run's two malls: half the whole, or a third of it under "--third"
// (so that "--contracts 6000 --third" times the default mall and three times it in one
// run, on the same cores at nearly the same moment).
inline mallgen::MallSize firstSizeOf(const QStringList& arguments, mallgen::MallSize whole)
{
    if (!arguments.contains(QStringLiteral("--third"))) return halfOf(whole);
    whole.contracts = std::max(1, whole.contracts / 3);
    if (whole.targetReceivables > 0) whole.targetReceivables /= 3;
    return whole;
}

// The mall of the arguments at half its contracts (or a third) and then whole, each on
// a scratch database of its own: a run at two sizes shows whether the time per row
// stays flat.
inline void forTwoMallSizes(const QStringList& arguments, const std::function<void(const mallgen::MallSize&)>& run,
                            mallgen::MallSize defaults = {})
{
    const mallgen::MallSize whole = mallSize(arguments, defaults);
    for (const mallgen::MallSize& size : {firstSizeOf(arguments, whole), whole}) run(size);
}

} // namespace benchfloor
