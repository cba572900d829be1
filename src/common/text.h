#pragma once
#include <QString>

// The system's texts are written as UTF-8 literals in the sources: S("收据") is the
// QString of one. For source files only; headers spell QString::fromUtf8 out, so
// that a file including them keeps its own names.
inline QString S(const char* s)
{
    return QString::fromUtf8(s);
}
