// The contract document: placeholders filled in the template's XML (also when the
// word processor split them over runs), the proposed output file, the template
// setting, and the dialog as the contract screen opens it.
#include <QtTest/QtTest>

#include <QApplication>
#include <QLineEdit>
#include <QXmlStreamReader>
#include <quazip.h>
#include <quazipfile.h>

#include "common/amountwords.h"
#include "common/messages.h"
#include "common/module.h"
#include "common/settings.h"
#include "common/textcodec.h"
#include "ending/contractdocument.h"
#include "ending/ending_module.h"
#include "ending/frm合同打印.h"
#include "contracts/openers.h"
#include "support/findcontrol.h"
#include "support/testdb.h"

using namespace ending::contractdoc;

namespace {

// Literals here are UTF-8, so Chinese text and paths go through this helper instead of relying on
// an implicit conversion.
QString S(const char* s)
{
    return QString::fromUtf8(s);
}

// The smallest wrapper that gives a paragraph a document root and body. The namespace value is a
// dummy, as the tests compare bytes and look only at the w: prefixes.
const QByteArray kHead = "<w:document xmlns:w=\"w\"><w:body>";
const QByteArray kTail = "</w:body></w:document>";

QByteArray word(const QByteArray& paragraphs)
{
    return kHead + paragraphs + kTail;
}

// Sets just four fields and leaves the others empty, which the row with {合同起始日期} relies on. The
// tenant holds an ampersand to exercise XML escaping, and the terms hold a CRLF to exercise line
// breaks. Changing a value here changes the expected text in the placeholder tests.
QList<QPair<QString, QString>> fields()
{
    contracts::ContractPrintFields f;
    f.number = S("HT-2024-001");
    f.tenant = S("蓝湾服饰 & 贸易");
    f.amount = S("12000.00");
    f.terms = S("一、租金按月支付。\r\n二、押金两个月。");
    return fieldsOf(f);
}

// Reads the main part of a .docx back out of its zip. The entry must be made current before
// QuaZipFile opens it, because the file object reads whichever entry the archive stands on. A
// failed open or a missing entry gives an empty array, so callers notice through their content
// checks.
QByteArray documentXml(const QString& path)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(S("word/document.xml"))) return {};
    QuaZipFile f(&zip);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

} // namespace

// Qt Test runs the private slots in declaration order and calls a slot ending in _data first to
// supply the rows of the test with the same name. The database object lives from before the first
// test to after the last, so files written to the data folder by one test can still be there for
// the next.
class TestContractDocument : public QObject {
    Q_OBJECT
    std::unique_ptr<TestDb> m_db;

private slots:
    void initTestCase() { m_db = std::make_unique<TestDb>(false); }
    void cleanupTestCase() { m_db.reset(); }

    void placeholders_data()
    {
        QTest::addColumn<QByteArray>("part");
        QTest::addColumn<QByteArray>("filled");
        // The expected capitals come from the same conversion function, so this row proves that
        // the placeholder is routed to it, not that the wording is right. Fixed wording is checked
        // in dialogMakesTheDocument.
        const QByteArray capitals = AmountInCapitals(S("12000.00")).toUtf8();
        // A changed text element gains xml:space="preserve", so blanks at the edge of a filled
        // value survive; text around the placeholder stays.
        QTest::newRow("plain value") << word("<w:p><w:r><w:t>金额{合同金额}元</w:t></w:r></w:p>")
                                     << word("<w:p><w:r><w:t xml:space=\"preserve\">金额12000.00元</w:t></w:r></w:p>");
        QTest::newRow("capitals") << word("<w:p><w:r><w:t>{大写：合同金额}</w:t></w:r></w:p>")
                                  << word("<w:p><w:r><w:t xml:space=\"preserve\">" + capitals + "</w:t></w:r></w:p>");
        // Only the full-width colon forms the capitals placeholder. Text that does not match
        // exactly keeps its braces, and its element does not gain the xml:space attribute either.
        QTest::newRow("half-width colon unchanged")
            << word("<w:p><w:r><w:t>{大写:合同金额}</w:t></w:r></w:p>") << word("<w:p><w:r><w:t>{大写:合同金额}</w:t></w:r></w:p>");
        QTest::newRow("blanks inside unchanged")
            << word("<w:p><w:r><w:t>{ 合同金额 }</w:t></w:r></w:p>") << word("<w:p><w:r><w:t>{ 合同金额 }</w:t></w:r></w:p>");
        // The value goes into the run that holds the opening brace. The later run loses only its
        // share of the placeholder: "编号}。" becomes "。" and the bold property stays.
        QTest::newRow("split across runs")
            << word("<w:p><w:r><w:t>编号：{合同</w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>编号}。</w:t></w:r></w:p>")
            << word("<w:p><w:r><w:t xml:space=\"preserve\">编号：HT-2024-001</w:t></w:r><w:r><w:rPr><w:b/></w:rPr>"
                    "<w:t xml:space=\"preserve\">。</w:t></w:r></w:p>");
        // A placeholder is joined over runs within one paragraph only. An open brace at the end of
        // one paragraph must not swallow text from the next.
        QTest::newRow("not across paragraphs") << word("<w:p><w:r><w:t>{合同</w:t></w:r></w:p><w:p><w:r><w:t>编号}</w:t></w:r></w:p>")
                                               << word("<w:p><w:r><w:t>{合同</w:t></w:r></w:p><w:p><w:r><w:t>编号}</w:t></w:r></w:p>");
        QTest::newRow("text escaped") << word("<w:p><w:r><w:t>{客户名称}</w:t></w:r></w:p>")
                                      << word("<w:p><w:r><w:t xml:space=\"preserve\">蓝湾服饰 &amp; 贸易</w:t></w:r></w:p>");
        // The CRLF counts as one line end and gives one break, not two. The text element has to be
        // closed before the break and reopened after it, as w:br stands beside w:t in the run.
        QTest::newRow("lines become breaks")
            << word("<w:p><w:r><w:t>{主要条款}</w:t></w:r></w:p>")
            << word("<w:p><w:r><w:t xml:space=\"preserve\">一、租金按月支付。</w:t><w:br/><w:t xml:space=\"preserve\">二、押金两个月。"
                    "</w:t></w:r></w:p>");
        QTest::newRow("an empty field empties its place") << word("<w:p><w:r><w:t>从{合同起始日期}起</w:t></w:r></w:p>")
                                                          << word("<w:p><w:r><w:t xml:space=\"preserve\">从起</w:t></w:r></w:p>");
        // With nothing to fill, the part comes back unchanged, including its declaration, the
        // newline and the blanks between elements.
        QTest::newRow("no placeholder: bytes kept")
            << QByteArray("<?xml version=\"1.0\"?>\n<w:document xmlns:w=\"w\">  <w:t> a </w:t></w:document>")
            << QByteArray("<?xml version=\"1.0\"?>\n<w:document xmlns:w=\"w\">  <w:t> a </w:t></w:document>");
    }
    void placeholders()
    {
        QFETCH(QByteArray, part);
        QFETCH(QByteArray, filled);
        QCOMPARE(QString::fromUtf8(fillPart(part, Format::Word, fields())), QString::fromUtf8(filled));
    }

    void openDocumentSpans()
    {
        // The first placeholder opens inside a span and closes outside it, so the value lands in
        // the span and "金额}" is cut from the text after it. OpenDocument uses its own break
        // element and gets no xml:space attribute.
        const QByteArray part = "<office:text><text:p>金额<text:span>{合同</text:span>金额}；{主要条款}</text:p></office:text>";
        // Starts as false so that the final check proves the call itself reported a change.
        bool changed = false;
        QCOMPARE(QString::fromUtf8(fillPart(part, Format::Odf, fields(), &changed)),
                 S("<office:text><text:p>金额<text:span>12000.00</text:span>；一、租金按月支付。<text:line-break/>二、押金两个月。"
                   "</text:p></office:text>"));
        QVERIFY(changed);
    }

    // A value pasted from a word processor may hold its line break (U+000B) or other
    // control characters, which XML cannot carry: the document still parses.
    void controlCharactersKeepTheDocumentWhole_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("terms");
        QTest::addColumn<QByteArray>("filled");
        // U+000B is treated like a line end and becomes a break. The format travels as an int and
        // is cast back in the test.
        QTest::newRow("word: line break") << int(Format::Word) << S("一、租金\u000B二、押金")
                                          << word("<w:p><w:r><w:t xml:space=\"preserve\">一、租金</w:t><w:br/>"
                                                  "<w:t xml:space=\"preserve\">二、押金</w:t></w:r></w:p>");
        // These characters vanish without leaving a break or a blank, unlike U+000B in the row
        // above.
        QTest::newRow("word: control characters dropped") << int(Format::Word) << S("蓝湾\u0001服饰\u001F\u000C")
                                                          << word("<w:p><w:r><w:t xml:space=\"preserve\">蓝湾服饰</w:t></w:r></w:p>");
        QTest::newRow("odf: line break and control character")
            << int(Format::Odf) << S("甲\u000B乙\u0001")
            << QByteArray("<office:text><text:p>甲<text:line-break/>乙</text:p></office:text>");
    }
    void controlCharactersKeepTheDocumentWhole()
    {
        QFETCH(int, format);
        QFETCH(QString, terms);
        QFETCH(QByteArray, filled);
        contracts::ContractPrintFields f;
        f.terms = terms;
        const QByteArray part = format == int(Format::Word) ? word("<w:p><w:r><w:t>{主要条款}</w:t></w:r></w:p>")
                                                            : QByteArray("<office:text><text:p>{主要条款}</text:p></office:text>");
        const QByteArray out = fillPart(part, Format(format), fieldsOf(f));
        QCOMPARE(QString::fromUtf8(out), QString::fromUtf8(filled));
        // The byte comparison alone would accept a wrong expectation, so the result is parsed as
        // well. The reader also reports its end after an error, so the loop stops either way and
        // the error is checked afterwards.
        QXmlStreamReader xml(out);
        xml.setNamespaceProcessing(false); // the parts here leave their prefixes undeclared
        while (!xml.atEnd()) xml.readNext();
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    }

    void fileNamesFromTenants_data()
    {
        QTest::addColumn<QString>("tenant");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "蓝湾服饰贸易有限公司"
                               << "蓝湾服饰贸易有限公司";
        // Separators and the parent-folder dots both go, leaving a single name that cannot point
        // outside the chosen folder.
        QTest::newRow("climbing out") << "../../etc/passwd"
                                      << "etcpasswd";
        QTest::newRow("backslashes and drive") << "C:\\Windows\\合同"
                                               << "CWindows合同";
        QTest::newRow("reserved characters") << "a*b?c\"d<e>f|g"
                                             << "abcdefg";
        // Nothing usable remains after cleaning, so the fixed name 合同 stands in, just as for an
        // empty tenant.
        QTest::newRow("dots only") << ".."
                                   << "合同";
        QTest::newRow("empty") << ""
                               << "合同";
        QTest::newRow("blanks and a line end") << "  张三\n "
                                               << "张三";
    }
    void fileNamesFromTenants()
    {
        QFETCH(QString, tenant);
        QFETCH(QString, name);
        QCOMPARE(safeFileName(tenant), name);
        // The folder comes from the data folder and the extension from the template, not from the
        // template's own location: "../../etc/passwd" ends up as etcpasswd.odt directly in the
        // data folder.
        const QString proposed = proposedOutput(tenant, S("/模板/租赁合同.odt"));
        QCOMPARE(QFileInfo(proposed).absolutePath(), QFileInfo(AppSettings::dataFolder()).absoluteFilePath());
        QCOMPARE(QFileInfo(proposed).fileName(), name + S(".odt"));
    }

    // The stored line is read up to its first comma, so "/srv/模板,副本/合同.docx" comes back as
    // "/srv/模板", while a path without a comma comes back whole.
    void templateSettingReadsItsFirstField()
    {
        // Expects that no setting has been stored yet, so a test that stores one must not run
        // earlier without removing it.
        QVERIFY(readTemplateSetting().isEmpty());
        QString error;
        QVERIFY(writeTemplateSetting(S("/srv/模板,副本/合同.docx"), &error));
        QCOMPARE(readTemplateSetting(), S("/srv/模板"));
        QVERIFY(writeTemplateSetting(S("/srv/模板/合同.docx"), &error));
        QCOMPARE(readTemplateSetting(), S("/srv/模板/合同.docx"));
        // Removes the stored path so that later tests do not start with a template that does not
        // exist.
        QFile::remove(AppSettings::dataFile(S("合同打印.INI")));
    }

    void dialogMakesTheDocument()
    {
        const QString templatePath = QDir(AppSettings::dataFolder()).filePath(S("模板.docx"));
        QString error;
        QVERIFY(writeSampleTemplate(templatePath, &error));
        QStringList opened;
        // Replaces the opener so that no outside program starts, and records each path. The lambda
        // holds a reference to a local list, which is why the opener is replaced again before the
        // test ends.
        documentOpener() = [&](const QString& p) {
            opened << p;
            return true;
        };
        MessageRecorder rec;
        frm合同打印 d;
        // The template is entered before the contract is set; the output proposed below carries
        // its .docx extension.
        ui::control<QLineEdit>(&d, QStringLiteral("Text1(0)"))->setText(templatePath);
        d.setContract({S("HT32-0901"), S("蓝湾服饰"), S("[A座2层]A203"), S("95.50"), S("72000.00"), S("2025-01-01"), S("2025-12-31"),
                       S("一、租金按月支付。")});
        const QString output = AppSettings::dataFile(S("蓝湾服饰.docx"));
        QCOMPARE(QDir::fromNativeSeparators(ui::control<QLineEdit>(&d, QStringLiteral("Text1(1)"))->text()), output);
        d.Command1_Click();
        QVERIFY2(rec.messages.isEmpty(), qPrintable(rec.texts().join(QLatin1Char('\n'))));
        QCOMPARE(opened, QStringList{output});
        const QString xml = QString::fromUtf8(documentXml(output));
        // The last entry is not among the contract values: it is 72000.00 written in capitals,
        // which shows that the derived placeholder is filled too.
        for (const char* v : {"HT32-0901", "蓝湾服饰", "[A座2层]A203", "95.50", "72000.00", "2025-12-31", "柒万贰仟圆整"})
            QVERIFY2(xml.contains(S(v)), v);
        // A leftover opening brace would mean that a placeholder of the sample template was not
        // recognised.
        QVERIFY(!xml.contains(QLatin1Char('{')));

        // Asked again: No keeps the filled document as it is and opens it.
        const QByteArray first = documentXml(output);
        // The same tenant gives the same output name and so forces the question about the existing
        // file, while the new number tells the two versions apart.
        d.setContract({S("HT-OTHER"), S("蓝湾服饰"), {}, {}, {}, {}, {}, {}});
        // The answer must be queued before the click, because the question is asked during the
        // click.
        rec.answers << MsgAnswer::No;
        d.Command1_Click();
        QCOMPARE(rec.last(), QDir::toNativeSeparators(output) + S("已经存在，是否要新建这个文件？"));
        QCOMPARE(documentXml(output), first);
        // Refusing to rebuild still opens the file, so the second click adds a second entry.
        QCOMPARE(opened.size(), 2);
        // Yes makes it anew from the template.
        rec.answers << MsgAnswer::Yes;
        d.Command1_Click();
        QVERIFY(QString::fromUtf8(documentXml(output)).contains(S("HT-OTHER")));
        documentOpener() = [](const QString&) { return true; };
    }

    void dialogRefusals_data()
    {
        QTest::addColumn<QString>("templateName");
        QTest::addColumn<QString>("outputName");
        QTest::addColumn<QString>("message");
        QTest::newRow("no template") << ""
                                     << "x.docx"
                                     << "请输入合同模板文件的路径及文件名";
        QTest::newRow("no output") << "模板.docx"
                                   << ""
                                   << "请输入合同文件路径及文件名";
        // %1 stands for the full template path, which the test puts in before comparing.
        QTest::newRow("template missing") << "无此模板.docx"
                                          << "x.docx"
                                          << "未找到%1无法打印合同，请确定合同模板文件的位置。";
        // This file is created by the test, so the refusal is about its extension and not about a
        // missing file.
        QTest::newRow("a .doc template") << "旧模板.doc"
                                         << "x.doc"
                                         << "合同模板文件必须是.docx或.odt格式的文档，请另存模板后再试。";
        QTest::newRow("output of another kind") << "模板.docx"
                                                << "x.odt"
                                                << "合同文件的扩展名须与合同模板文件相同（.docx），请重新输入。";
        QTest::newRow("output is the template") << "模板.docx"
                                                << "模板.docx"
                                                << "合同文件不能是合同模板文件本身，请另选合同文件。";
    }
    void dialogRefusals()
    {
        QFETCH(QString, templateName);
        QFETCH(QString, outputName);
        QFETCH(QString, message);
        const QDir folder(AppSettings::dataFolder());
        QString error;
        // Written anew for each row, so rows naming this template get past the existence check and
        // reach the refusal they are about.
        QVERIFY(writeSampleTemplate(folder.filePath(S("模板.docx")), &error));
        QFile doc(folder.filePath(S("旧模板.doc")));
        QVERIFY(doc.open(QIODevice::WriteOnly));
        doc.write("not a package");
        doc.close();
        int opened = 0;
        documentOpener() = [&](const QString&) { return ++opened > 0; };
        MessageRecorder rec;
        frm合同打印 d;
        // An empty name is passed on as empty text, since filePath would turn it into the path of
        // the folder itself and the field would no longer be blank.
        ui::control<QLineEdit>(&d, QStringLiteral("Text1(0)"))->setText(templateName.isEmpty() ? QString() : folder.filePath(templateName));
        ui::control<QLineEdit>(&d, QStringLiteral("Text1(1)"))->setText(outputName.isEmpty() ? QString() : folder.filePath(outputName));
        d.Command1_Click();
        // Comparing the whole list also proves that exactly one message appeared: the first
        // refusal ends the click.
        QCOMPARE(rec.texts(), QStringList{message.contains(S("%1")) ? message.arg(folder.filePath(templateName)) : message});
        QCOMPARE(opened, 0);
        // A refused click must leave no output behind, not even a partly written file.
        QVERIFY(!QFileInfo::exists(folder.filePath(S("x.docx"))));
        documentOpener() = [](const QString&) { return true; };
    }

    void contractScreenOpensTheDialog()
    {
        ScreenRegistry registry;
        endingModule().screens(registry);
        QVERIFY(contracts::contractPrinter());
        QString proposed;
        // The printer call below blocks while its modal dialog is open, so the check is queued
        // first and runs inside the dialog's own event loop. It reads the proposed path and
        // rejects the dialog, which lets the call return. If no dialog appears, the path stays
        // empty and the final comparison fails.
        QTimer::singleShot(0, [&] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                proposed = d->findChild<QLineEdit*>(S("Text1(1)"))->text();
                d->reject();
            }
        });
        contracts::contractPrinter()({S("HT-1"), S("蓝湾/服饰"), {}, {}, {}, {}, {}, {}});
        // The slash in the tenant is dropped on this route too, so the name does not turn into a
        // subfolder.
        QCOMPARE(QFileInfo(proposed).fileName(), S("蓝湾服饰.docx"));
    }
};

// Supplies main with an application object, which the dialogs need. The moc output is included
// below because the Q_OBJECT class is defined in this source file rather than in a header.
QTEST_MAIN(TestContractDocument)
#include "tst_contractdocument.moc"
