/*
 * Moves sample bytes from a file into a BlobField, through a real table row and back out to memory
 * or disk, and checks what each transfer reports. The cases share one database, opened in
 * initTestCase and released in cleanupTestCase, and one temporary folder, so rows and files from
 * earlier cases stay around. Storing a row yields its ID, and a new BlobField on that ID reads the
 * column back. Failures are expected in the returned BlobTransfer, while a MessageRecorder
 * confirms that no message was raised along the way. The last cases need no row: they check
 * attachment names and which file types may be opened.
 */
#include <QtTest/QtTest>

#include "common/blob.h"
#include "common/db.h"
#include "common/messages.h"
#include "common/schema.h"
#include "common/settings.h"
#include "support/testdb.h"

// Attachments between files, memory and a large binary column, on the run's back end.
class TestBlob : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;
    // One folder for the whole run: files outlive the case that wrote them, so a case that expects
    // a file to be absent must use its own name or remove it first.
    QTemporaryDir m_dir;

    // Bytes that show up any text conversion: NULs, high bytes, CR/LF, a pattern
    // that is not periodic in 2048.
    static QByteArray sample(qint64 size)
    {
        // The buffer starts with undefined content, so the loop below has to fill every index.
        QByteArray b(size, Qt::Uninitialized);
        // The i / 251 term breaks the 256-byte cycle of i * 7: index 4 gives 28, but index 2052
        // gives 28 + 8 = 36. Pieces of 2048 bytes that were swapped or repeated therefore change
        // the result.
        for (qint64 i = 0; i < size; ++i) b[i] = char((i * 7 + i / 251) & 0xFF);
        if (size > 3) {
            b[0] = 0;
            b[1] = '\r';
            b[2] = '\n';
            b[3] = char(0xFF);
        }
        return b;
    }
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        // Opening with WriteOnly truncates, so the same name can be reused for each data row.
        // QVERIFY is no option here because it expands to a bare return, which a function with a
        // result cannot have; qFatal ends the run instead.
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) qFatal("cannot write fixture");
        return path;
    }
    static QByteArray readFile(const QString& path)
    {
        QFile f(path);
        // A file that cannot be opened reads as empty, so compare the result only with content
        // that is not empty, or a missing file would pass.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Stores a new row the way the attachment screens do: append the file, then insert.
    static qint64 storeNewRow(const QVariant& value)
    {
        return Db::shared().insert(QStringLiteral("INSERT INTO 附件测试 (名称, 附件) VALUES ('x', ?)"), {value});
    }
    static BlobField stored(qint64 id)
    {
        return BlobField(Db::shared(), QStringLiteral("附件测试"), QStringLiteral("附件"), QStringLiteral("ID"), id);
    }

private slots:
    void initTestCase()
    {
        // Must come before the first use of Db::shared() in this class, which the table creation
        // on the next statement already makes.
        m_db = std::make_unique<TestDb>();
        schema::createTable(Db::shared(), QStringLiteral("附件测试"),
                            QStringLiteral("CREATE TABLE 附件测试 (ID {id}, 名称 {text}, 附件 {blob})"));
    }
    void cleanupTestCase() { m_db.reset(); }

    // The remainder comes first, then the full pieces: 4100 = 4 + 2048 + 2048. An exact multiple
    // has no zero-length piece, and size 0 gives an empty list.
    void pieceOrder_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QList<qint64>>("pieces");
        QTest::newRow("empty") << qint64(0) << QList<qint64>{};
        QTest::newRow("5") << qint64(5) << QList<qint64>{5};
        QTest::newRow("2048") << qint64(2048) << QList<qint64>{2048};
        QTest::newRow("2049") << qint64(2049) << QList<qint64>{1, 2048};
        QTest::newRow("4100") << qint64(4100) << QList<qint64>{4, 2048, 2048};
    }
    void pieceOrder()
    {
        QFETCH(qint64, size);
        QFETCH(QList<qint64>, pieces);
        QCOMPARE(blobPieceSizes(size), pieces);
    }

    // File -> column -> file gives the same bytes, around and across piece boundaries
    // and beyond one fetch from the server.
    void roundTrip_data()
    {
        QTest::addColumn<qint64>("size");
        for (qint64 s : {8, 2047, 2048, 2049, 4100, 65536 + 3, 300000, 2 * 1024 * 1024 + 3})
            QTest::newRow(qPrintable(QString::number(s))) << s;
    }
    void roundTrip()
    {
        QFETCH(qint64, size);
        MessageRecorder rec;
        const QByteArray content = sample(size);
        const QString source = writeFile(QStringLiteral("in.bin"), content);

        BlobField added;
        QVERIFY(WriteFileToBlob(added, source));
        QCOMPARE(added.actualSize(), size);
        // The new row takes its value from the field's pending content, since this field is not
        // bound to any row yet.
        const qint64 id = storeNewRow(added.pendingValue());

        BlobField field = stored(id);
        QByteArray bytes;
        QVERIFY(ReadBlobToBytes(field, bytes));
        QCOMPARE(bytes.size(), content.size());
        QVERIFY(bytes == content);

        // A second field on the same row makes the save fetch the content itself instead of
        // relying on what the first read left behind.
        BlobField again = stored(id);
        const QString target = m_dir.filePath(QStringLiteral("out.bin"));
        QVERIFY(SaveBlobToFile(again, target));
        QVERIFY(readFile(target) == content);
        QVERIFY(rec.messages.isEmpty());
    }

    void nullAndShortFields()
    {
        MessageRecorder rec;
        const QString target = m_dir.filePath(QStringLiteral("short.bin"));
        QFile::remove(target);

        // A null that still carries the binary type, unlike the empty array stored further down.
        BlobField nullField = stored(storeNewRow(QVariant(QMetaType(QMetaType::QByteArray))));
        QByteArray bytes("untouched");
        QVERIFY(!ReadBlobToBytes(nullField, bytes));
        QCOMPARE(bytes, QByteArray("untouched"));
        QVERIFY(!SaveBlobToFile(nullField, target));
        QVERIFY(!QFile::exists(target));

        // The explicit length keeps the bytes after the embedded NUL; without it the array would
        // end after two bytes.
        BlobField five = stored(storeNewRow(QByteArray("\x01\x02\x00\x04\x05", 5)));
        // Five bytes are too few to be saved as a file, although reading them into memory works.
        // The result is false with an empty text, so callers must not treat every false as an
        // error to display. Eight bytes do get saved, as the smallest roundTrip row shows.
        const BlobTransfer shortField = SaveBlobToFile(five, target);
        QVERIFY(!shortField);
        QVERIFY(shortField.failure.text.isEmpty()); // nothing to tell
        QVERIFY(!QFile::exists(target));
        QVERIFY(ReadBlobToBytes(five, bytes));
        QCOMPARE(bytes, QByteArray("\x01\x02\x00\x04\x05", 5));

        // Present but empty: read as an empty array, not as Null.
        BlobField empty = stored(storeNewRow(QByteArray("")));
        QVERIFY(ReadBlobToBytes(empty, bytes));
        QVERIFY(bytes.isEmpty());
        QVERIFY(rec.messages.isEmpty());
    }

    void emptyFileAppendsNothing()
    {
        MessageRecorder rec;
        const QString empty = writeFile(QStringLiteral("empty.bin"), QByteArray());
        BlobField added;
        // An empty file counts as success yet leaves the field null, so callers cannot tell from
        // the result that nothing was attached.
        QVERIFY(WriteFileToBlob(added, empty));
        QVERIFY(added.isNull());
        QVERIFY(added.pendingValue().isNull());

        // An edited row keeps what it had.
        const qint64 id = storeNewRow(QByteArray("previous content"));
        BlobField edited = stored(id);
        QVERIFY(WriteFileToBlob(edited, empty));
        edited.save();
        QByteArray bytes;
        BlobField check = stored(id);
        QVERIFY(ReadBlobToBytes(check, bytes));
        QCOMPARE(bytes, QByteArray("previous content"));
        QVERIFY(rec.messages.isEmpty());
    }

    void writingAFileReplacesTheStoredAttachment()
    {
        // The old content is much longer than the 14 new bytes, so appending or a leftover tail
        // would show in the comparison.
        const qint64 id = storeNewRow(sample(5000));
        BlobField edited = stored(id);
        QVERIFY(WriteFileToBlob(edited, writeFile(QStringLiteral("new.bin"), QByteArray("new attachment"))));
        {
            Transaction tx;
            edited.save();
            tx.commit();
        }
        BlobField check = stored(id);
        QByteArray bytes;
        QVERIFY(ReadBlobToBytes(check, bytes));
        QCOMPARE(bytes, QByteArray("new attachment"));
    }

    void missingFileIsReported()
    {
        MessageRecorder rec;
        BlobField added;
        const BlobTransfer t = WriteFileToBlob(added, m_dir.filePath(QStringLiteral("no-such-file.pdf")));
        QVERIFY(!t);
        QVERIFY(rec.messages.isEmpty()); // the caller tells it
        QCOMPARE(t.failure.title, QStringLiteral("写图像数据出错!"));
        QCOMPARE(t.failure.icon, MsgIcon::Information);
        QVERIFY(t.failure.text.contains(QStringLiteral("文件未找到")));
        QVERIFY(added.isNull());
    }

    void savingOverALongerFileLeavesOnlyTheField()
    {
        MessageRecorder rec;
        // Without truncation, 9988 of the 10000 old bytes would remain behind the 12 new ones.
        const QString target = writeFile(QStringLiteral("over.bin"), sample(10000));
        BlobField field = stored(storeNewRow(QByteArray("short but 8+")));
        QVERIFY(SaveBlobToFile(field, target));
        QCOMPARE(readFile(target), QByteArray("short but 8+"));
    }

    void unwritableTargetIsReported()
    {
        MessageRecorder rec;
        // Ten bytes are enough to be saved, so the failure comes from the missing folder and not
        // from the silent refusal of short fields.
        BlobField field = stored(storeNewRow(QByteArray("0123456789")));
        const QString target = m_dir.filePath(QStringLiteral("no-folder/sub/out.bin"));
        const BlobTransfer t = SaveBlobToFile(field, target);
        QVERIFY(!t);
        QVERIFY(rec.messages.isEmpty());
        QCOMPARE(t.failure.title, QStringLiteral("下载文件出错!"));
        QCOMPARE(t.failure.icon, MsgIcon::Critical);
        QVERIFY(!t.failure.text.isEmpty());
        QVERIFY(!QFile::exists(target));
    }

    void missingRowIsAnError()
    {
        // Relies on no row ever getting this ID. Reading to memory throws DbError, whereas saving
        // to a file turns the same condition into a failed BlobTransfer with a text.
        BlobField gone = stored(987654);
        QByteArray bytes;
        QVERIFY_THROWS_EXCEPTION(DbError, ReadBlobToBytes(gone, bytes));
        MessageRecorder rec;
        BlobField gone2 = stored(987654);
        const BlobTransfer t = SaveBlobToFile(gone2, m_dir.filePath(QStringLiteral("gone.bin")));
        QVERIFY(!t);
        QVERIFY(!t.failure.text.isEmpty());
        QVERIFY(rec.messages.isEmpty());
    }

    // A name read from the database never leads out of the Temp folder.
    void attachmentNames_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("plain");
        QTest::newRow("plain") << QStringLiteral("合同扫描.pdf") << QStringLiteral("合同扫描.pdf");
        QTest::newRow("windows path") << QStringLiteral("C:\\扫描\\合同.pdf") << QStringLiteral("合同.pdf");
        QTest::newRow("unix path") << QStringLiteral("/etc/passwd") << QStringLiteral("passwd");
        // Backslashes must separate folders on every platform, also where the file system allows
        // them in names.
        QTest::newRow("climbing") << QStringLiteral("..\\..\\x.exe") << QStringLiteral("x.exe");
        QTest::newRow("climbing slash") << QStringLiteral("../../.bashrc") << QStringLiteral(".bashrc");
        // No slash here, so the drive prefix has to be cut at the colon.
        QTest::newRow("drive relative") << QStringLiteral("D:a.doc") << QStringLiteral("a.doc");
        // Names with nothing usable left fall back to a fixed one; ".." itself would point at the
        // parent folder.
        QTest::newRow("only dots") << QStringLiteral("..") << QStringLiteral("附件");
        QTest::newRow("empty") << QString() << QStringLiteral("附件");
        QTest::newRow("trailing slash") << QStringLiteral("dir/") << QStringLiteral("附件");
    }
    void attachmentNames()
    {
        QFETCH(QString, stored);
        QFETCH(QString, plain);
        QCOMPARE(plainAttachmentName(stored), plain);
        const QString path = attachmentTempPath(stored);
        QCOMPARE(QFileInfo(path).fileName(), plain);
        QCOMPARE(QFileInfo(path).absolutePath(), QDir(AppSettings::dataFolder()).filePath(QStringLiteral("Temp")));
        // The folder must exist by the time the path is returned, so a caller can write to it
        // directly.
        QVERIFY(QFileInfo(QFileInfo(path).absolutePath()).isDir());
    }

    // Only documents and pictures are opened, judged by the copy's own name.
    void openableAttachments_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("openable");
        QTest::newRow("pdf") << QStringLiteral("/tmp/Temp/违章资料/3_整改通知书.pdf") << true;
        QTest::newRow("upper-case picture") << QStringLiteral("3_现场.JPG") << true;
        QTest::newRow("workbook") << QStringLiteral("3_清单.xlsx") << true;
        QTest::newRow("program") << QStringLiteral("3_x.jar") << false;
        // The type here is "jar " with a blank, which a list of refused types would miss; only a
        // match against the accepted types turns it down.
        QTest::newRow("blank after the type") << QStringLiteral("3_x.jar ") << false;
        // Blanks and dots at the end are not trimmed before the check, so even a document type is
        // refused with them.
        QTest::newRow("blank after a document type") << QStringLiteral("3_x.pdf ") << false;
        QTest::newRow("dot at the end") << QStringLiteral("3_x.pdf.") << false;
        QTest::newRow("document name, program type") << QStringLiteral("3_合同.pdf.exe") << false;
        QTest::newRow("no type") << QStringLiteral("3_readme") << false;
        QTest::newRow("shell script") << QStringLiteral("3_run.sh") << false;
        // Only the last path component counts; the dot in the folder name gives "run" no type.
        QTest::newRow("folder with a dot") << QStringLiteral("/tmp/a.pdf/run") << false;
    }
    void openableAttachments()
    {
        QFETCH(QString, path);
        QFETCH(bool, openable);
        QCOMPARE(isOpenableAttachment(path), openable);
    }
};

QTEST_GUILESS_MAIN(TestBlob)
#include "tst_blob.moc"
