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

// The mall of the arguments at half its contracts and then whole, each on a scratch
// database of its own: a run at two sizes shows whether the time per row stays flat.
inline void forTwoMallSizes(const QStringList& arguments, const std::function<void(const mallgen::MallSize&)>& run,
                            mallgen::MallSize defaults = {})
{
    const mallgen::MallSize whole = mallSize(arguments, defaults);
    for (const mallgen::MallSize& size : {halfOf(whole), whole}) run(size);
}

} // namespace benchfloor
