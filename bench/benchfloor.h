#pragma once
// What every benchmark program shares: the quick mode of a smoke run, and the
// comparison of a read (or write) of the program with its floor, the plain query or
// bulk insert of the same rows, timed alternately in one run so that both see the
// same machine load. The figures quoted are medians with their min–max, and the ratio
// is taken pair by pair (program round i against floor round i).
#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>

namespace benchfloor {

inline bool& quickFlag()
{
    static bool quick = false;
    return quick;
}

// True when the run is a smoke run: "--quick" on the command line (taken out of argv
// before Google Benchmark reads it) or CORVANTA_BENCH_QUICK=1. A quick run makes a
// small fraction of the data and a few rounds; it checks that the program runs, its
// figures mean nothing.
inline bool takeQuickFlag(int& argc, char** argv)
{
    bool quick = qEnvironmentVariableIntValue("CORVANTA_BENCH_QUICK") == 1;
    int out = 1;
    bool freed = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0)
            quick = freed = true;
        else
            argv[out++] = argv[i];
    }
    // A smoke run times each Google Benchmark case briefly, in the slot "--quick" left.
    static char briefly[] = "--benchmark_min_time=0.01";
    if (quick && freed) argv[out++] = briefly;
    argc = out;
    argv[out] = nullptr;
    quickFlag() = quick;
    return quick;
}

inline bool quick()
{
    return quickFlag();
}

// n in a full run, the smaller figure in a quick one.
inline int sized(int full, int small)
{
    return quick() ? small : full;
}

struct Spread {
    double median = 0, min = 0, max = 0;
};

inline Spread spread(QList<double> v)
{
    Spread s;
    if (v.isEmpty()) return s;
    std::sort(v.begin(), v.end());
    s.min = v.first();
    s.max = v.last();
    s.median = v.size() % 2 ? v.at(v.size() / 2) : (v.at(v.size() / 2 - 1) + v.at(v.size() / 2)) / 2;
    return s;
}

struct Comparison {
    Spread program, floor, ratio;
};

// Runs `program` and `floor` in turn (floor first), `rounds` times each after one
// untimed round of each, and prints one line:
//   <what>: program M ms (min–max), floor F ms (min–max), ratio R (min–max), goal <= G
// (a goal of 0: none named).
// `reset`, when given, runs untimed before every call (a write's table emptied).
inline Comparison compare(const char* what, const std::function<void()>& program, const std::function<void()>& floor, int rounds,
                          double goal, const std::function<void()>& reset = {})
{
    if (quick()) rounds = std::min(rounds, 2);
    auto before = [&] {
        if (reset) reset();
    };
    before();
    floor();
    before();
    program();
    QList<double> p, f, r;
    QElapsedTimer t;
    for (int i = 0; i < rounds; ++i) {
        before();
        t.start();
        floor();
        f << t.nsecsElapsed() / 1e6;
        before();
        t.start();
        program();
        p << t.nsecsElapsed() / 1e6;
        r << (f.last() > 0 ? p.last() / f.last() : 0);
    }
    Comparison c{spread(p), spread(f), spread(r)};
    char goalText[32] = "";
    if (goal > 0) std::snprintf(goalText, sizeof goalText, ", goal <= %g", goal);
    std::printf("%s: program %.2f ms (%.2f-%.2f), floor %.2f ms (%.2f-%.2f), ratio %.2f (%.2f-%.2f)%s%s\n", what, c.program.median,
                c.program.min, c.program.max, c.floor.median, c.floor.min, c.floor.max, c.ratio.median, c.ratio.min, c.ratio.max,
                goalText, quick() ? " (quick run: figures not meaningful)" : "");
    std::fflush(stdout);
    return c;
}

// Reads every row of a floor's query as a program reads its values, touching one
// column (-1: the last); the number of rows.
inline int drainRows(QSqlQuery& q, int column)
{
    int n = 0;
    while (q.next()) {
        (void)q.value(column < 0 ? q.record().count() - 1 : column).toString();
        ++n;
    }
    return n;
}
inline int drainRows(QSqlQuery&& q, int column)
{
    return drainRows(q, column);
}

} // namespace benchfloor
