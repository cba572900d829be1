// Filling the shared grid: a list screen's 5,000 rows of 20 columns.
#include <QApplication>
#include <benchmark/benchmark.h>

#include "common/grid.h"

namespace {

QStringList rowTexts(int r, int cols)
{
    QStringList cells;
    cells.reserve(cols);
    for (int c = 0; c < cols; ++c) cells << QStringLiteral("R%1C%2").arg(r).arg(c);
    return cells;
}

// Rows set first, then every cell by TextMatrix (the usual filling of a report).
void BM_FillByTextMatrix(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    const int cols = 20;
    for (auto _ : state) {
        Grid g;
        g.resize(900, 600);
        g.show();
        g.setRedraw(false);
        g.setCols(cols);
        g.setRows(rows + 1);
        for (int c = 0; c < cols; ++c) g.setTextMatrix(0, c, QStringLiteral("列%1").arg(c));
        for (int r = 1; r <= rows; ++r)
            for (int c = 0; c < cols; ++c) g.setTextMatrix(r, c, QStringLiteral("R%1C%2").arg(r).arg(c));
        g.setRedraw(true);
        QApplication::processEvents();
        benchmark::DoNotOptimize(g.TextMatrix(rows, cols - 1));
    }
}
BENCHMARK(BM_FillByTextMatrix)->Arg(5000)->Unit(benchmark::kMillisecond);

// Rows appended one by one (AddItem), with a fixed column and merging on.
void BM_FillByAddItem(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    const int cols = 20;
    for (auto _ : state) {
        Grid g;
        g.resize(900, 600);
        g.show();
        g.setRedraw(false);
        g.setCols(cols);
        g.setRows(1);
        g.setFixedCols(1);
        g.setMergeCells(true);
        g.setMergeCol(0, true);
        for (int r = 1; r <= rows; ++r) g.AddItem(rowTexts(r / 10, cols));
        g.setRedraw(true);
        QApplication::processEvents();
        benchmark::DoNotOptimize(g.TextMatrix(rows, cols - 1));
    }
}
BENCHMARK(BM_FillByAddItem)->Arg(5000)->Unit(benchmark::kMillisecond);

// Striping every body cell after the fill.
void BM_StripeCells(benchmark::State& state)
{
    Grid g;
    g.setCols(20);
    g.setRows(5001);
    for (auto _ : state) {
        g.setRedraw(false);
        for (int r = 1; r < g.Rows(); ++r)
            for (int c = 0; c < g.Cols(); ++c) g.setCellBackColor(r, c, (r % 2) ? QColor(255, 254, 249) : QColor(224, 224, 224));
        g.setRedraw(true);
    }
}
BENCHMARK(BM_StripeCells)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
