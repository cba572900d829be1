#pragma once
// The generated mall the report benchmarks run on: its size, small under --quick or as
// the arguments say.
#include <QStringList>

#include "benchfloor.h"
#include "support/mallgenerator.h"

namespace benchfloor {

inline mallgen::MallSize mallSize(const QStringList& arguments, mallgen::MallSize size = {})
{
    if (quick()) size.contracts = 100;
    return mallgen::sizeFromArguments(arguments, size);
}

} // namespace benchfloor
