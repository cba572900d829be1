// Fit-out documents, violations and natures on a real database: the closing refusals
// in order and a second close refused, an ended violation kept as it is, natures
// renamed while recorded violations keep their text, files stored and copied back
// byte for byte, and an unreadable file storing nothing.
#include <QtTest/QtTest>

#include "common/blob.h"
#include "common/db.h"
#include "common/messages.h"
#include "common/prompter.h"
#include "common/text.h"
#include "fitout/fitoutdata.h"
#include "fitout/violations.h"
#include "support/savers.h"
#include "support/testdb.h"

using namespace fitout;

namespace {
// Runs the fit-out data functions on one TestDb, opened in initTestCase and shared by the slots.
// Rows that a slot leaves behind stay for the next ones, and QtTest runs slots in the order they
// are declared, so the slot that counts the demo rows stands first. The later slots work on
// violations they add themselves. Refusals arrive as DbError carrying the text for the user, while
// a file that cannot be read is reported to the prompter and gives an empty optional.
Db& db()
{
    return Db::shared();
}
} // namespace

class TestViolations : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;
    // ID of the first registration in the demo data; 0 means there is none.
    qint64 m_registration = 0;
    QTemporaryDir m_files;
    // Passed to the calls that are not checked for messages; the slot that counts messages has a
    // recorder of its own.
    RecordingPrompter m_prompter;

    // Writes the bytes into the temporary folder and returns the path. The QFile closes as it goes
    // out of scope, so the content is on disk when the caller uses it. A name used again is
    // overwritten, as happens with each row of the round trip.
    QString file(const char* name, const QByteArray& bytes)
    {
        const QString path = m_files.filePath(S(name));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    // Adds a violation found today and not yet ended, and returns its ID. Its situation text is
    // the one the closing slot later expects to find unchanged.
    qint64 openViolation()
    {
        Violation v;
        v.found = QDate::currentDate();
        v.situation = S("现场");
        return addViolation(db(), m_registration, v);
    }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDb>(true);
        // MIN over an empty table is Null, which toLongLong turns into 0; the check below then
        // fails and QtTest skips the remaining slots.
        m_registration = db().scalar(S("SELECT MIN(ID) FROM 装修登记")).toLongLong();
        QVERIFY(m_registration != 0);
    }
    void cleanupTestCase() { m_db.reset(); }

    // Has to run before any slot that adds violations to this registration, or the count of 2 no
    // longer holds.
    void demoHasViolationsNaturesAndFiles()
    {
        const QList<Violation> list = violations(db(), m_registration);
        QCOMPARE(list.size(), 2);
        QVERIFY(!list[0].isEnded() && list[0].found == QDate::currentDate().addDays(-3)); // the latest found first
        QVERIFY(list[1].isEnded());
        QCOMPARE(natures(db()).size(), 3);
        const QList<StoredFile> files = violationFiles(db(), list[0].id);
        QCOMPARE(files.size(), 2);
        QVERIFY(files[0].isPicture() && !files[1].isPicture());
        QCOMPARE(registrationFiles(db(), m_registration).size(), 1);
    }

    // Left empty, the texts are stored empty and the optional ones Null.
    void emptyViolationStoresEmptyAndNull()
    {
        Violation v;
        v.found = QDate::currentDate();
        const qint64 id = addViolation(db(), m_registration, v);
        QSqlQuery q = db().exec(S("SELECT 报告人, 违章性质, 违章情况, 现场处置, 法规依据, 处理意见, 处理人 FROM 装修违章记录 WHERE ID = ?"), {id});
        QVERIFY(q.next());
        // Columns 0 to 3, from 报告人 to 现场处置, must hold empty strings, and columns 4 to 6 Null. The
        // column number is the failure message, since one check serves several columns.
        for (int c = 0; c < 4; ++c) QVERIFY2(!q.value(c).isNull() && q.value(c).toString().isEmpty(), qPrintable(QString::number(c)));
        for (int c = 4; c < 7; ++c) QVERIFY2(q.value(c).isNull(), qPrintable(QString::number(c)));
    }

    // The opinion first, then the handler; a violation ended once is not ended or changed again.
    void closingRefusalsInOrder()
    {
        const qint64 id = openViolation();
        // Gives the refusal's text, or an empty string when the close went through, so both
        // outcomes are compared in the same way.
        const auto refusal = [&](const QString& opinion, const QString& handler) {
            try {
                closeViolation(db(), id, QDate::currentDate(), opinion, handler);
            } catch (const DbError& e) {
                return e.text();
            }
            return QString();
        };
        QCOMPARE(refusal(QString(), QString()), S("请输入处理情况或处理结果"));
        QCOMPARE(refusal(S("已整改"), QString()), S("请输入或选择处理人"));
        // A refused close must leave nothing behind: the violation is still open after both
        // attempts.
        QVERIFY(!violation(db(), id)->isEnded());
        QCOMPARE(refusal(S(" "), S("李")), QString()); // blanks count as typed
        const Violation ended = *violation(db(), id);
        QVERIFY(ended.isEnded());
        QCOMPARE(ended.handling, S("处理结束"));
        // A second user closing the same violation is told, and the first close stands.
        QCOMPARE(refusal(S("再次"), S("王")), S("此违章已经处理结束"));
        QCOMPARE(violation(db(), id)->handler, S("李"));
        // The edit starts from the stored row and changes the situation alone, so the refusal is
        // due to the violation having ended.
        Violation edit = ended;
        edit.situation = S("改");
        QVERIFY_THROWS_EXCEPTION(DbError, updateViolation(db(), edit));
        QCOMPARE(violation(db(), id)->situation, S("现场"));
    }

    // A violation holds the nature's text and not a link to its row: the rename shows in the list,
    // while the text recorded earlier stays, blanks included.
    void natureRenamedKeepsRecordedTexts()
    {
        const qint64 nature = addNature(db(), S(" 占用消防通道 "));
        Violation v;
        v.found = QDate::currentDate();
        v.nature = S(" 占用消防通道 ");
        const qint64 id = addViolation(db(), m_registration, v);
        renameNature(db(), nature, S("堵塞消防通道"));
        QCOMPARE(natures(db()).last().text, S("堵塞消防通道"));
        QCOMPARE(violation(db(), id)->nature, S(" 占用消防通道 "));
        // Blanks alone are refused as a nature, although they pass as a handling opinion.
        QVERIFY_THROWS_EXCEPTION(DbError, addNature(db(), S("   ")));
    }

    // An empty file has to be stored and copied like any other and not be taken for one that could
    // not be read. The 5000 bytes make the content go through in more than one piece.
    void fileBytesRoundTrip_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("three bytes") << QByteArray("abc");
        QTest::newRow("larger than a piece") << QByteArray(5000, '\x7f');
    }
    void fileBytesRoundTrip()
    {
        QFETCH(QByteArray, bytes);
        const qint64 violationId = openViolation();
        const std::optional<StoredFile> f = addViolationFile(db(), violationId, file("说明.pdf", bytes), false, m_prompter);
        QVERIFY(f);
        QCOMPARE(f->name, S("说明.pdf"));
        const QString copy = violationFileCopy(db(), *f);
        QFile c(copy);
        QVERIFY(c.open(QIODevice::ReadOnly));
        QCOMPARE(c.readAll(), bytes);
        // The working copy must not be executable for anyone, nor readable by group or others.
        QVERIFY(!(c.permissions() & (QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther)));
        QVERIFY(!(c.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup)));
        const std::optional<StoredFile> r = addRegistrationFile(db(), m_registration, file("图纸.dwg", bytes), m_prompter);
        QVERIFY(r);
        QFile rc(registrationFileCopy(db(), r->id));
        QVERIFY(rc.open(QIODevice::ReadOnly));
        QCOMPARE(rc.readAll(), bytes);
        // Deleting the document here also keeps the data rows from piling up registration
        // documents of the same name.
        QVERIFY(deleteRegistrationFile(db(), m_registration, r->id));
        // A registration and document ID that match no row give false, not an exception.
        QVERIFY(!deleteRegistrationFile(db(), m_registration + 1000, f->id));
    }

    void unreadableFileStoresNothing()
    {
        // Created here so that the message counts start from 0.
        RecordingPrompter prompter;
        const qint64 violationId = openViolation();
        QVERIFY(!addViolationFile(db(), violationId, m_files.filePath(S("不存在.jpg")), true, prompter));
        QCOMPARE(prompter.messages.size(), 1);
        // The call passed `true` for a picture, and the title speaks of picture data accordingly.
        QCOMPARE(prompter.messages[0].title, S("写图像数据出错!"));
        QCOMPARE(violationFiles(db(), violationId).size(), 0);
        QVERIFY(!addRegistrationFile(db(), m_registration, m_files.filePath(S("不存在.pdf")), prompter));
        QCOMPARE(prompter.messages.size(), 2);
    }

    // Two workstations closing one violation at once: one closes it, the other is told.
    void twoUsersClosingOneViolation()
    {
        const qint64 id = openViolation();
        // Each list is one saver's command: what to do, the violation's ID and the handler. The
        // handlers differ so that the stored row tells whose close stood.
        SaverRun run({{S("fitoutclose"), QString::number(id), S("甲")}, {S("fitoutclose"), QString::number(id), S("乙")}});
        QVERIFY2(run.go(), qPrintable(run.diagnostics()));
        QCOMPARE(run.linesStarting(S("ok")).size(), 1);
        QCOMPARE(run.linesStarting(S("refused")), QStringList{S("refused 此违章已经处理结束")});
        const Violation v = *violation(db(), id);
        QVERIFY(v.isEnded());
        // Which saver gets there first is not fixed, so either handler is right.
        QVERIFY(v.handler == S("甲") || v.handler == S("乙"));
    }

    // The file's name is stored as it was chosen; only the working copy's name is cleaned.
    void storedNameIsTheChosenName()
    {
        const qint64 id = openViolation();
        const std::optional<StoredFile> f = addViolationFile(db(), id, file(" 现场 照片.jpg ", "xyz"), true, m_prompter);
        QVERIFY(f);
        QCOMPARE(f->name, S(" 现场 照片.jpg "));
        QCOMPARE(db().scalar(S("SELECT 名称 FROM 装修违章记录附件 WHERE ID = ?"), {f->id}).toString(), S(" 现场 照片.jpg "));
        // The blanks at both ends go, the one inside the name stays, and the file's ID stands in
        // front.
        QCOMPARE(QFileInfo(violationFileCopy(db(), *f)).fileName(), S("%1_现场 照片.jpg").arg(f->id));
        const std::optional<StoredFile> r = addRegistrationFile(db(), m_registration, file("图纸:a.pdf ", "%PDF"), m_prompter);
        QVERIFY(r);
        QCOMPARE(db().scalar(S("SELECT 文件名 FROM 装修附件情况 WHERE ID = ?"), {r->id}).toString(), S("图纸:a.pdf "));
        // The colon and the blank at the end are both dropped: `图纸:a.pdf ` becomes `图纸a.pdf`
        // behind the ID.
        QCOMPARE(QFileInfo(registrationFileCopy(db(), r->id)).fileName(), S("%1_图纸a.pdf").arg(r->id));
    }

    // An ended violation's files are kept as they are.
    void endedViolationKeepsItsFiles()
    {
        const qint64 id = openViolation();
        // The file has to be added before the close, because adding is refused afterwards.
        const std::optional<StoredFile> f = addViolationFile(db(), id, file("a.jpg", "xyz"), true, m_prompter);
        QVERIFY(f);
        closeViolation(db(), id, QDate::currentDate(), S("好"), S("李"));
        QVERIFY_THROWS_EXCEPTION(DbError, deleteViolationFile(db(), id, f->id));
        QVERIFY_THROWS_EXCEPTION(DbError, addViolationFile(db(), id, file("b.jpg", "xyz"), true, m_prompter));
        // Still 1: neither the refused delete nor the refused add changed what is stored.
        QCOMPARE(violationFiles(db(), id).size(), 1);
    }
};

QTEST_MAIN(TestViolations)
#include "tst_violations.moc"
