// Moving a large attachment between a file, the database and back. The floor is the
// file's bytes read whole and stored by one plain INSERT, then read back by one plain
// SELECT and written to a file, each side then copying its pages into the database file
// on SQLite; the run ends with both figures and their ratio.
// "--quick" for a smoke run.
// Each run times a file of half the size and then one of the whole.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "common/blob.h"
#include "common/db.h"
#include "common/schema.h"
#include "support/testdb.h"

#include "benchfloor.h"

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

// The program: the file stored through the blob field, then saved back to a file.
void throughBlobField(const QString& in, const QString& out)
{
    const qint64 id = storeFile(in);
    BlobField field(Db::shared(), QStringLiteral("附件基准"), QStringLiteral("附件"), QStringLiteral("ID"), id);
    if (!SaveBlobToFile(field, out)) std::abort();
}

// The floor: the same bytes by one plain insert and one plain select.
void plainCopy(const QString& in, const QString& out)
{
    QFile f(in);
    if (!f.open(QIODevice::ReadOnly)) std::abort();
    const qint64 id = Db::shared().insert(QStringLiteral("INSERT INTO 附件基准 (附件) VALUES (?)"), {f.readAll()});
    QSqlQuery q = Db::shared().exec(QStringLiteral("SELECT 附件 FROM 附件基准 WHERE ID = ?"), {id});
    if (!q.next()) std::abort();
    QFile o(out);
    if (!o.open(QIODevice::WriteOnly)) std::abort();
    o.write(q.value(0).toByteArray());
}

// On SQLite, each side's pages copied from the write-ahead log into the database file.
// Every attachment's pages are copied sooner or later (a thousand pages of log make a
// commit checkpoint): without this, a file under a thousand pages (the half size) would
// pay none of it in the run and one over (the whole size) all of it in its own commit, so
// the two sizes would not be compared on the same work.
void copyIntoDatabaseFile()
{
    if (!TestDb::isPostgres()) Db::shared().exec(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)")).finish();
}

} // namespace

BENCHMARK(BM_StoreAttachment)->Arg(100 << 10)->Arg(5 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveAttachmentToFile)->Arg(100 << 10)->Arg(5 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAttachmentToBytes)->Arg(100 << 10)->Arg(5 << 20)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchfloor::takeQuickFlag(argc, argv);
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    TestDb db;
    g_db = &db;
    g_dir = &dir;
    schema::createTable(Db::shared(), QStringLiteral("附件基准"), QStringLiteral("CREATE TABLE 附件基准 (ID {id}, 附件 {blob})"));
    benchmark::Initialize(&argc, argv);
    if (!benchfloor::quick()) benchmark::RunSpecifiedBenchmarks();
    // A file of half the size and then one of the whole.
    for (const int part : {2, 1}) {
        const qint64 size = benchfloor::sized(5 << 20, 100 << 10) / part;
        const QString in = fixtureFile(size), out = dir.filePath(QStringLiteral("floor.bin"));
        std::printf("\n%s, %lld bytes:\n", TestDb::isPostgres() ? "PostgreSQL" : "SQLite", static_cast<long long>(size));
        benchfloor::compare(
            "attachment to the database and back to a file",
            [&] {
                throughBlobField(in, out);
                copyIntoDatabaseFile();
            },
            [&] {
                plainCopy(in, out);
                copyIntoDatabaseFile();
            },
            7, 0,
            [] {
                Db::shared().execute(QStringLiteral("DELETE FROM 附件基准"));
                // SQLite checkpoints its write-ahead log in whichever commit takes it past
                // its size (a thousand pages): left as the delete leaves it, the side that
                // happens to cross it pays for the other's pages too. Emptied here, each
                // side starts on an empty log and pays for its own.
                if (!TestDb::isPostgres()) Db::shared().exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")).finish();
            });
    }
    benchmark::Shutdown();
    return 0;
}
