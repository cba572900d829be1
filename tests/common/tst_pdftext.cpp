/*
 * Prints three fixed lines to a PDF, has pdftotext read the file back and compares the result with
 * what was printed. Each data row picks a face, a weight and one of two routes: a surface that
 * writes the PDF directly, or a recording replayed onto a QPrinter. Both routes draw through the
 * same helper and are held to the same expected lines. Without pdftotext the whole test case is
 * skipped.
 */
#include <QtTest/QtTest>

#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "common/printsurface.h"

// What a PDF the program writes says when its text is read back: an archived invoice
// must be found by its buyer's taxpayer number or by "金额".
class PdfTextTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    static const QStringList& lines()
    {
        // Serves as both the printed input and the expected output, so an entry needs single
        // blanks inside, none at its ends, and some text: textOf() would alter or drop anything
        // else.
        static const QStringList l{QStringLiteral("购买方纳税人识别号 91310000MA1FL0XX2K"), QStringLiteral("3月 金额 日方大行入目人"),
                                   QStringLiteral("SK-20240315-0001")};
        return l;
    }

    static void printLines(PrintSurface& s, const QString& face, bool bold)
    {
        s.setScaleMode(UnitMillimeters);
        s.setFont(face, 11, bold);
        double y = 20;
        for (const QString& l : lines()) {
            s.PrintAt(20, y, l);
            y += 10;
        }
        s.EndDoc();
    }

    // The text layer as pdftotext gives it, each line's blanks run together.
    static QStringList textOf(const QString& pdf)
    {
        QProcess p;
        p.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        // A failed start, a timeout or a non-zero exit yields one marker line, which cannot equal
        // lines(), so the comparison fails and shows the cause.
        if (!p.waitForFinished(30000) || p.exitCode() != 0) return {QStringLiteral("pdftotext failed")};
        QStringList out;
        for (QString l : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
            // This also strips the form feed pdftotext puts after a page, leaving an empty line
            // that is dropped below.
            l = l.simplified();
            if (!l.isEmpty()) out << l;
        }
        return out;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed (scripts/deps.sh installs it)");
    }

    void readsBackWhatWasPrinted_data()
    {
        QTest::addColumn<QString>("face");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("viaPreview");
        for (const char* face : {"宋体", "新宋体", "仿宋_GB2312", "楷体_GB2312", "黑体", "微软雅黑", "幼圆", "SimSun", "Microsoft YaHei"}) {
            QTest::addRow("%s", face) << QString::fromUtf8(face) << false << false;
            QTest::addRow("%s bold", face) << QString::fromUtf8(face) << true << false;
        }
        QTest::newRow("宋体 through the preview's printing") << QStringLiteral("宋体") << false << true;
        QTest::newRow("微软雅黑 bold through the preview's printing") << QStringLiteral("微软雅黑") << true << true;
    }
    void readsBackWhatWasPrinted()
    {
        QFETCH(QString, face);
        QFETCH(bool, bold);
        QFETCH(bool, viaPreview);
        // The row's tag names the file, as in "宋体 bold.pdf", so tags must stay distinct and usable
        // as file names.
        const QString pdf = m_dir.filePath(QStringLiteral("%1.pdf").arg(QString::fromUtf8(QTest::currentDataTag())));
        if (viaPreview) {
            // The preview records the document and prints the recording.
            RecordingSurface recording;
            printLines(recording, face, bold);
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            recording.printTo(printer);
        } else {
            // The surface is destroyed at the end of this block, before textOf() opens the file.
            std::unique_ptr<PrinterSurface> surface = PrinterSurface::pdf(pdf);
            printLines(*surface, face, bold);
        }
        QCOMPARE(textOf(pdf), lines());
    }
};

QTEST_MAIN(PdfTextTest)
#include "tst_pdftext.moc"
