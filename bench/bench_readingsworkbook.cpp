// The readings workbook import: a generated workbook of meter rows read as its sheet is
// inflated, with every cell's kind checked, and planned against a grid of the same
// meters, as the readings screen does before it writes any cell. The floor inflates
// the same sheet and pulls the same four cells of each row (meter, reading, date,
// price) with a bare stream reader, no checks. Both run at two sizes; the run also
// prints the peak memory each adds per 10,000 rows. No database is involved.
// "--quick" for a smoke run.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "common/text.h"
#include "common/zippackage.h"
#include "energy/readingsheet.h"
#include "support/readingsworkbook.h"

#include "benchfloor.h"

namespace {

using namespace energy;

QTemporaryDir* g_dir = nullptr;
const QString kMonth = QStringLiteral("202401");

QString workbookOf(int rows)
{
    const QString path = g_dir->filePath(QStringLiteral("readings-%1.xlsx").arg(rows));
    if (!QFile::exists(path) && !writeReadingsWorkbook(path, ReadingsWorkbookShape{kMonth, rows})) std::abort();
    return path;
}

QStringList gridOf(int rows)
{
    QStringList meters;
    meters.reserve(rows);
    for (int i = 1; i <= rows; ++i) meters << QStringLiteral("M") + QString::number(i).rightJustified(6, QLatin1Char('0'));
    return meters;
}

// The program: the checked read and the plan against the grid.
int programRead(const QString& path, const QStringList& grid, const QList<bool>& billed)
{
    const SheetImport read = readReadingsWorkbook(path, kMonth);
    if (!read.refusal.isEmpty()) std::abort();
    const SheetPlan plan = planSheetImport(read.rows, grid, billed);
    return int(plan.taken.size());
}

// The floor: the sheet inflated and its rows' D, F, G and J texts collected.
int floorRead(const QString& path)
{
    ZipPartReader part;
    if (part.open(path, QStringLiteral("xl/worksheets/sheet1.xml"), SheetReadLimits::kPartBytes) != ZipPartReader::Open::Ok) std::abort();
    QXmlStreamReader xml;
    QList<std::array<QString, 4>> rows;
    std::array<QString, 4> row;
    int slot = -1;
    bool inText = false;
    QByteArray chunk;
    for (;;) {
        const QXmlStreamReader::TokenType t = xml.readNext();
        if (t == QXmlStreamReader::EndDocument) break;
        if (xml.hasError()) {
            if (xml.error() != QXmlStreamReader::PrematureEndOfDocumentError || part.atEnd() || !part.next(&chunk)) break;
            xml.addData(chunk);
            continue;
        }
        if (t == QXmlStreamReader::StartElement) {
            if (xml.name() == QLatin1String("c")) {
                const QStringView ref = xml.attributes().value(QLatin1String("r"));
                const QChar c = ref.isEmpty() ? QChar() : ref.at(0);
                slot = c == u'D' ? 0 : c == u'F' ? 1 : c == u'G' ? 2 : c == u'J' ? 3 : -1;
            } else if (xml.name() == QLatin1String("v") || xml.name() == QLatin1String("t")) {
                inText = slot >= 0;
            }
        } else if (t == QXmlStreamReader::Characters && inText) {
            row[slot] += xml.text();
        } else if (t == QXmlStreamReader::EndElement) {
            if (xml.name() == QLatin1String("v") || xml.name() == QLatin1String("t")) inText = false;
            if (xml.name() == QLatin1String("row")) {
                if (!row[0].isEmpty()) rows << row;
                row = {};
            }
        }
    }
    return int(rows.size());
}

void BM_ReadReadingsWorkbook(benchmark::State& state)
{
    const int rows = int(state.range(0));
    const QString path = workbookOf(rows);
    const QStringList grid = gridOf(rows);
    const QList<bool> billed(rows, false);
    for (auto _ : state) benchmark::DoNotOptimize(programRead(path, grid, billed));
    state.SetItemsProcessed(state.iterations() * rows);
}

} // namespace

BENCHMARK(BM_ReadReadingsWorkbook)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchfloor::takeQuickFlag(argc, argv);
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    g_dir = &dir;
    benchmark::Initialize(&argc, argv);
    if (!benchfloor::quick()) benchmark::RunSpecifiedBenchmarks();
    for (const int rows : {benchfloor::sized(10000, 1000), benchfloor::sized(50000, 5000)}) {
        const QString path = workbookOf(rows);
        const QStringList grid = gridOf(rows);
        const QList<bool> billed(rows, false);
        int programRows = 0, floorRows = 0;
        const qint64 programPeak = peakMemoryGrowth([&] { programRows = programRead(path, grid, billed); });
        const qint64 floorPeak = peakMemoryGrowth([&] { floorRows = floorRead(path); });
        std::printf("\n%d rows (%lld KB on disk): program takes %d, floor reads %d\n", rows, static_cast<long long>(QFileInfo(path).size() / 1024),
                    programRows, floorRows);
        std::printf("peak memory per 10,000 rows: program %.2f MB, floor %.2f MB\n", programPeak / 1048576.0 * 10000 / rows,
                    floorPeak / 1048576.0 * 10000 / rows);
        const QByteArray what = QByteArray::number(rows) + " rows: readings workbook read and planned";
        const benchfloor::Comparison c =
            benchfloor::compare(what.constData(), [&] { programRows = programRead(path, grid, billed); }, [&] { floorRows = floorRead(path); }, 5, 0);
        std::printf("time per 10,000 rows: program %.2f ms, floor %.2f ms\n", c.program.median * 10000 / rows, c.floor.median * 10000 / rows);
    }
    benchmark::Shutdown();
    return 0;
}
