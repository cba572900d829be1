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

// The mall of the arguments at half its contracts and then whole, each on a scratch
// database of its own: a run at two sizes shows whether the time per row stays flat.
inline void forTwoMallSizes(const QStringList& arguments, const std::function<void(const mallgen::MallSize&)>& run,
                            mallgen::MallSize defaults = {})
{
    const mallgen::MallSize whole = mallSize(arguments, defaults);
    mallgen::MallSize half = whole;
    half.contracts = std::max(1, whole.contracts / 2);
    if (half.targetReceivables > 0) half.targetReceivables = whole.targetReceivables / 2;
    for (const mallgen::MallSize& size : {half, whole}) run(size);
}

} // namespace benchfloor
