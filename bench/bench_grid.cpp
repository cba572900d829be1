// Filling the shared grid: a list screen's 5,000 rows of 20 columns. The floor is
// the same cells in Qt's plain item model shown by a table view; the run ends with
// both figures and their ratio. "--quick" for a smoke run.
// Each run times half the rows and then all of them.
#include <QApplication>
#include <QStandardItemModel>
#include <QTableView>
#include <benchmark/benchmark.h>

#include "common/grid.h"

#include "benchfloor.h"

namespace {

QStringList rowTexts(int r, int cols)
{
    QStringList cells;
    cells.reserve(cols);
    for (int c = 0; c < cols; ++c) cells << QStringLiteral("R%1C%2").arg(r).arg(c);
    return cells;
}

int g_rows = 5000;

// Rows set first, then every cell by TextMatrix (the usual filling of a report).
void BM_FillByTextMatrix(benchmark::State& state)
{
    const int rows = g_rows;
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
BENCHMARK(BM_FillByTextMatrix)->Unit(benchmark::kMillisecond);

// Rows appended one by one (AddItem), with a fixed column and merging on.
void BM_FillByAddItem(benchmark::State& state)
{
    const int rows = g_rows;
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
BENCHMARK(BM_FillByAddItem)->Unit(benchmark::kMillisecond);

// Striping every body cell after the fill.
void BM_StripeCells(benchmark::State& state)
{
    Grid g;
    g.setCols(20);
    g.setRows(g_rows + 1);
    for (auto _ : state) {
        g.setRedraw(false);
        for (int r = 1; r < g.Rows(); ++r)
            for (int c = 0; c < g.Cols(); ++c) g.setCellBackColor(r, c, (r % 2) ? QColor(255, 254, 249) : QColor(224, 224, 224));
        g.setRedraw(true);
    }
}
BENCHMARK(BM_StripeCells)->Unit(benchmark::kMillisecond);

// The grid filled row by row as a list screen does.
void fillGrid(int rows, int cols)
{
    Grid g;
    g.resize(900, 600);
    g.show();
    g.setRedraw(false);
    g.setCols(cols);
    g.setRows(1);
    for (int r = 1; r <= rows; ++r) g.AddItem(rowTexts(r, cols));
    g.setRedraw(true);
    QApplication::processEvents();
    benchmark::DoNotOptimize(g.TextMatrix(rows, cols - 1));
}

// The floor: the same cells in a plain item model under a table view.
void fillPlainTable(int rows, int cols)
{
    QStandardItemModel model(0, cols);
    QTableView view;
    view.resize(900, 600);
    view.setModel(&model);
    view.show();
    model.setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        const QStringList cells = rowTexts(r + 1, cols);
        for (int c = 0; c < cols; ++c) model.setItem(r, c, new QStandardItem(cells.at(c)));
    }
    QApplication::processEvents();
    benchmark::DoNotOptimize(model.item(rows - 1, cols - 1)->text());
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    benchfloor::takeQuickFlag(argc, argv);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Half the rows and then all of them.
    for (const int part : {2, 1}) {
        g_rows = benchfloor::sized(5000, 200) / part;
        if (part == 1) benchmark::RunSpecifiedBenchmarks();
        std::printf("\n%d rows of 20 columns:\n", g_rows);
        benchfloor::compare(
            "grid fill by rows", [] { fillGrid(g_rows, 20); }, [] { fillPlainTable(g_rows, 20); }, 7, 0);
    }
    benchmark::Shutdown();
    return 0;
}
