// The record an import keeps of every row it took and passed over ("导入记录"): a
// program killed while writing it leaves each record whole or absent, never one cut
// short or empty under its name (it is written beside its name and renamed).
#include <QtTest/QtTest>

#include <QDir>
#include <QTemporaryDir>

#include "common/settings.h"
#include "common/text.h"
#include "energy/readingsheet.h"
#include "support/savers.h"
#include "support/testdb.h"

class TestImportRecord : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;
    QTemporaryDir m_data;

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(false);
        AppSettings::setValue(S("Installation/DataFolder"), m_data.path());
    }
    void cleanupTestCase() { m_db.reset(); }

    void recordIsWholeWithItsLines()
    {
        QString error;
        const QString path = energy::keepImportRecord(S("抄表数导入"), {S("抄表数据已导入"), S("第2行 表具A：已导入")}, &error);
        QVERIFY2(!path.isEmpty(), qPrintable(error));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(f.readAll()), S("抄表数据已导入\r\n第2行 表具A：已导入\r\n"));
    }

    // Killed at the second, third … record of a long list: every record under its
    // name is the whole list.
    void recordSurvivesAKill_data()
    {
        QTest::addColumn<int>("killedAt");
        for (int at = 1; at <= 4; ++at) QTest::newRow(qPrintable(S("killed at record %1").arg(at))) << at;
    }
    void recordSurvivesAKill()
    {
        QFETCH(int, killedAt);
        const int lines = 200000;
        SaverRun run({{S("import-record"), QString::number(lines)}});
        QVERIFY2(run.goAndKillAt(QByteArray("writing ") + QByteArray::number(killedAt), 60000), qPrintable(run.diagnostics()));
        const QDir folder(QDir(m_data.path()).filePath(S("导入记录")));
        const QStringList records = folder.entryList({S("killed-*.txt")}, QDir::Files);
        QVERIFY(records.size() >= killedAt - 1);
        const QByteArray last = QByteArray("第") + QByteArray::number(lines) + "行 表具DB-" + QByteArray::number(lines) + "：已导入，抄见数100，耗量10\r\nEND\r\n";
        for (const QString& name : records) {
            QFile f(folder.filePath(name));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            QVERIFY2(bytes.startsWith("第1行 ") && bytes.endsWith(last), qPrintable(S("%1: %2 bytes").arg(name).arg(bytes.size())));
            QCOMPARE(bytes.count('\n'), lines + 1);
        }
    }
};

QTEST_GUILESS_MAIN(TestImportRecord)
#include "tst_importrecord.moc"
