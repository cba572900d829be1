// Moving a large attachment between a file, the database and back.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "common/blob.h"
#include "common/db.h"
#include "common/schema.h"
#include "support/testdb.h"

namespace {

TestDb* g_db = nullptr;
QTemporaryDir* g_dir = nullptr;

QString fixtureFile(qint64 size)
{
    const QString path = g_dir->filePath(QStringLiteral("in-%1.bin").arg(size));
    if (!QFile::exists(path)) {
        QByteArray b(size, Qt::Uninitialized);
        for (qint64 i = 0; i < size; ++i) b[i] = char(i * 31 + i / 977);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) std::abort();
        f.write(b);
    }
    return path;
}

qint64 storeFile(const QString& path)
{
    BlobField added;
    if (!WriteFileToBlob(added, path)) std::abort();
    return Db::shared().insert(QStringLiteral("INSERT INTO 附件基准 (附件) VALUES (?)"), {added.pendingValue()});
}

void BM_StoreAttachment(benchmark::State& state)
{
    const QString path = fixtureFile(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(storeFile(path));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_SaveAttachmentToFile(benchmark::State& state)
{
    const qint64 id = storeFile(fixtureFile(state.range(0)));
    const QString out = g_dir->filePath(QStringLiteral("out.bin"));
    for (auto _ : state) {
        BlobField field(Db::shared(), QStringLiteral("附件基准"), QStringLiteral("附件"), QStringLiteral("ID"), id);
        if (!SaveBlobToFile(field, out)) std::abort();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_ReadAttachmentToBytes(benchmark::State& state)
{
    const qint64 id = storeFile(fixtureFile(state.range(0)));
    for (auto _ : state) {
        BlobField field(Db::shared(), QStringLiteral("附件基准"), QStringLiteral("附件"), QStringLiteral("ID"), id);
        QByteArray bytes;
        if (!ReadBlobToBytes(field, bytes)) std::abort();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BM_StoreAttachment)->Arg(100 << 10)->Arg(5 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveAttachmentToFile)->Arg(100 << 10)->Arg(5 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAttachmentToBytes)->Arg(100 << 10)->Arg(5 << 20)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    TestDb db;
    g_db = &db;
    g_dir = &dir;
    schema::createTable(Db::shared(), QStringLiteral("附件基准"), QStringLiteral("CREATE TABLE 附件基准 (ID {id}, 附件 {blob})"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
