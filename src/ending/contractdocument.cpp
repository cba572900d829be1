/*
 * Fills placeholders such as {客户名称} in a .docx or .odt contract document and handles the template
 * path, the output name and a sample template. fillDocument unpacks the file, passes its text
 * parts to fillPart and writes the package back to the same path. fillPart splits the XML into
 * tokens, gathers the text pieces of a paragraph, replaces placeholders across piece borders and
 * puts the text together again. Replaced spots hold a mark with an index until the output is
 * built, so values are neither searched nor escaped too early. Markup and untouched text come out
 * as they went in, apart from a blank-preserving attribute on changed Word text.
 */
#include "ending/contractdocument.h"

#include "common/zippackage.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QUrl>

#include "common/amountwords.h"
#include "common/settings.h"
#include "common/textcodec.h"
#include "common/text.h"

namespace ending::contractdoc {

namespace {

// ---- the XML text as tokens: markup kept byte for byte, character data decoded

struct Token {
    // For markup only `raw` is filled. For character data `text` is what gets searched and edited,
    // and `changed` decides whether the output comes from `text` or from `raw`.
    bool markup = false;
    QString raw;  // markup as it stands; character data re-encoded only when changed
    QString text; // character data, decoded
    bool changed = false;
};

// Decodes in a single pass, so a decoded character is not decoded again: "&amp;lt;" becomes the
// text "&lt;" and not "<".
QString decodeEntities(const QString& raw)
{
    if (!raw.contains(QLatin1Char('&'))) return raw;
    QString out;
    out.reserve(raw.size());
    for (int i = 0; i < raw.size(); ++i) {
        if (raw[i] != QLatin1Char('&')) {
            out += raw[i];
            continue;
        }
        const int semi = raw.indexOf(QLatin1Char(';'), i);
        // An ampersand with no semicolon after it is no entity; the rest of the text is taken over
        // as it stands.
        if (semi < 0) {
            out += raw.mid(i);
            break;
        }
        const QString name = raw.mid(i + 1, semi - i - 1);
        if (name == QLatin1String("amp"))
            out += QLatin1Char('&');
        else if (name == QLatin1String("lt"))
            out += QLatin1Char('<');
        else if (name == QLatin1String("gt"))
            out += QLatin1Char('>');
        else if (name == QLatin1String("quot"))
            out += QLatin1Char('"');
        else if (name == QLatin1String("apos"))
            out += QLatin1Char('\'');
        else if (name.startsWith(QLatin1String("#x"))) {
            // "&#x41;" leaves "41" after the prefix, read as hexadecimal 65, the letter A. Going
            // through UCS-4 lets code points above U+FFFF become a surrogate pair.
            const char32_t cp = name.mid(2).toUInt(nullptr, 16);
            out += QString::fromUcs4(&cp, 1);
        } else if (name.startsWith(QLatin1Char('#'))) {
            const char32_t cp = name.mid(1).toUInt();
            out += QString::fromUcs4(&cp, 1);
        } else {
            // A name that is not one of the five predefined entities stays in the text in its
            // written form.
            out += raw.mid(i, semi - i + 1);
        }
        i = semi;
    }
    return out;
}

// The text as XML character data: the reserved characters escaped, and what XML
// cannot carry at all (control characters other than tab, line feed and carriage
// return, U+FFFE, U+FFFF, a half surrogate pair) dropped, so that the document opens.
QString encodeText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        // A complete surrogate pair is copied as a unit; a half left on its own falls to the test
        // below and is dropped.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += c;
            out += text.at(++i);
            continue;
        }
        if ((u < 0x20 && u != 0x09 && u != 0x0A && u != 0x0D) || u == 0xFFFE || u == 0xFFFF || c.isSurrogate()) continue;
        out += c;
    }
    // The ampersand has to go first, otherwise the "&" of a fresh "&lt;" would be escaped a second
    // time. Quotes stay as they are, since the result is used as element text and not inside
    // attributes.
    out.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    out.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    out.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    return out;
}

// Splits the XML into markup and character data; false when a tag is not closed.
bool tokenize(const QString& xml, QList<Token>* out)
{
    int i = 0;
    const int n = int(xml.size());
    while (i < n) {
        if (xml[i] != QLatin1Char('<')) {
            const int next = xml.indexOf(QLatin1Char('<'), i);
            const int stop = next < 0 ? n : next;
            Token t;
            t.raw = xml.mid(i, stop - i);
            // `raw` is kept beside the decoded text so that an untouched piece can be written back
            // without a round trip through decoding and encoding.
            t.text = decodeEntities(t.raw);
            out->append(t);
            i = stop;
            continue;
        }
        int end;
        if (xml.mid(i, 4) == QLatin1String("<!--")) {
            // `end` is to be the index of the closing ">". The search finds the start of the
            // three-character terminator, hence the step of 2.
            end = xml.indexOf(QLatin1String("-->"), i);
            if (end >= 0) end += 2;
        } else if (xml.mid(i, 9) == QLatin1String("<![CDATA[")) {
            // A CDATA section is passed through as markup, so placeholders inside it are not
            // replaced.
            end = xml.indexOf(QLatin1String("]]>"), i);
            if (end >= 0) end += 2;
        } else {
            end = -1;
            // A ">" inside a quoted attribute value does not end the tag: in <a b="x>y"> the first
            // one is skipped, because `quote` is still set there.
            QChar quote;
            for (int j = i + 1; j < n; ++j) {
                const QChar c = xml[j];
                if (!quote.isNull()) {
                    if (c == quote) quote = QChar();
                } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                    quote = c;
                } else if (c == QLatin1Char('>')) {
                    end = j;
                    break;
                }
            }
        }
        if (end < 0) return false;
        Token t;
        t.markup = true;
        t.raw = xml.mid(i, end - i + 1);
        out->append(t);
        i = end + 1;
    }
    return true;
}

// The qualified name of a start or end tag ("w:t"), empty for other markup.
QString tagName(const QString& raw, bool* closing, bool* selfClosing)
{
    *closing = raw.startsWith(QLatin1String("</"));
    *selfClosing = raw.endsWith(QLatin1String("/>"));
    // Declarations, comments and CDATA sections have no element name. The empty result makes the
    // walks in fillPart pass over them without touching their element stacks.
    if (raw.startsWith(QLatin1String("<?")) || raw.startsWith(QLatin1String("<!"))) return QString();
    int i = *closing ? 2 : 1;
    int j = i;
    while (j < raw.size() && !raw[j].isSpace() && raw[j] != QLatin1Char('>') && raw[j] != QLatin1Char('/')) ++j;
    return raw.mid(i, j - i);
}

struct Piece {
    int token;
    int startTag; // the token of the text element's start tag (Word), -1 for none
};

// The two formats differ in where text runs and paragraphs are.
bool isTextElement(Format f, const QString& name)
{
    // Word keeps its text in w:t elements, whereas ODF puts it directly into paragraphs and
    // headings as well as into the spans and links within them.
    if (f == Format::Word) return name == QLatin1String("w:t");
    return name == QLatin1String("text:p") || name == QLatin1String("text:h") || name == QLatin1String("text:span") ||
           name == QLatin1String("text:a");
}

// A paragraph is the range within which a placeholder may be spread over several pieces; one that
// crosses its border is not found.
bool isParagraph(Format f, const QString& name)
{
    if (f == Format::Word) return name == QLatin1String("w:p");
    return name == QLatin1String("text:p") || name == QLatin1String("text:h");
}

QString lineBreak(Format f)
{
    // Word's break is a sibling of the text element, so the current w:t is closed and a new one
    // opened after it. The result fits only inside an open w:t, which is where fillPart inserts
    // it.
    return f == Format::Word ? S("</w:t><w:br/><w:t xml:space=\"preserve\">") : S("<text:line-break/>");
}

// A Word text element keeps its blanks only when it says so.
QString preserving(const QString& startTag)
{
    if (startTag.contains(QLatin1String("xml:space"))) return startTag;
    if (startTag.endsWith(QLatin1String("/>"))) return startTag;
    // Drops the final ">" and appends the attribute, turning <w:t> into <w:t
    // xml:space="preserve">.
    return startTag.left(startTag.size() - 1) + S(" xml:space=\"preserve\">");
}

// `value` holds the plain text. Escaping and line breaks are applied in fillPart when the output
// is written.
struct Replacement {
    QString pattern;
    QString value;
};

// Replaces every occurrence of each pattern in the text of one paragraph.
bool replaceInParagraph(QList<Token>& tokens, const QList<Piece>& pieces, const QList<Replacement>& replacements)
{
    bool any = false;
    for (const Replacement& r : replacements) {
        // Each round replaces one occurrence and then joins the pieces again, because the change
        // shifts the offsets. The loop ends because the mark put in place of a match does not
        // contain the pattern.
        for (;;) {
            QString joined;
            QList<int> starts;
            for (const Piece& p : pieces) {
                starts << int(joined.size());
                joined += tokens[p.token].text;
            }
            const int at = joined.indexOf(r.pattern);
            if (at < 0) break;
            const int stop = at + int(r.pattern.size());
            // The piece where the match begins takes the value; the others lose their share.
            int first = -1;
            for (int k = 0; k < pieces.size(); ++k) {
                const int s = starts[k], e = s + int(tokens[pieces[k].token].text.size());
                // Skips pieces that end before the match or begin after it, empty ones included.
                if (e <= at || s >= stop) continue;
                Token& t = tokens[pieces[k].token];
                // Translates the match into offsets within this piece. With the pieces "No {合" and
                // "同编号} ok" the match runs from 3 to 9: the first piece loses 3 to 5 and keeps "No
                // " plus the mark, the second loses 0 to 4 and keeps " ok".
                const int from = qMax(at, s) - s, to = qMin(stop, e) - s;
                if (first < 0) {
                    first = k;
                    t.text = t.text.left(from) + QChar(0xE000) + t.text.mid(to);
                } else {
                    t.text = t.text.left(from) + t.text.mid(to);
                }
                t.changed = true;
            }
            // The value goes in through a private-use mark, so that a value holding
            // the pattern itself is not found again.
            Token& t = tokens[pieces[first].token];
            // For the entry at index 3 the mark becomes U+E001, "3", U+E002, and fillPart reads
            // the index back from between them. The index comes from the address of `r`, so the
            // loop must run by reference over the list itself.
            t.text.replace(QChar(0xE000), QChar(0xE001) + QString::number(&r - replacements.data()) + QChar(0xE002));
            any = true;
        }
    }
    return any;
}

} // namespace

// The names are the words a template writes between braces; renaming one here leaves its
// placeholder unfilled in existing templates.
QList<QPair<QString, QString>> fieldsOf(const contracts::ContractPrintFields& f)
{
    return {{S("合同编号"), f.number}, {S("合同金额"), f.amount}, {S("合同起始日期"), f.start}, {S("合同终止日期"), f.end},
            {S("客户名称"), f.tenant}, {S("主要条款"), f.terms},  {S("租赁面积"), f.area},      {S("坐落"), f.location}};
}

// Returns the input bytes themselves, with `changed` false, when the XML cannot be split or no
// placeholder is found. Otherwise it works in two stages: marks are set paragraph by paragraph,
// then the output is built from the tokens.
QByteArray fillPart(const QByteArray& xml, Format format, const QList<QPair<QString, QString>>& fields, bool* changed)
{
    if (changed) *changed = false;
    const QString text = QString::fromUtf8(xml);
    QList<Token> tokens;
    if (!tokenize(text, &tokens)) return xml;

    // Per field: first the capitals, then the plain value.
    QList<Replacement> replacements;
    // Each field adds two entries, so the second field, 合同金额, gets the indexes 2 for the capitals
    // and 3 for the plain value. The list must not be changed after this loop, because the marks
    // refer to these positions.
    for (const auto& [name, value] : fields) {
        replacements << Replacement{S("{大写：") + name + QLatin1Char('}'), AmountInCapitals(value)};
        replacements << Replacement{QLatin1Char('{') + name + QLatin1Char('}'), value};
    }

    // Walk the elements: text pieces are grouped by paragraph.
    QList<QPair<QString, int>> open; // element name, its start tag's token
    QList<Piece> paragraph;
    bool any = false;
    auto flush = [&] {
        if (!paragraph.isEmpty() && replaceInParagraph(tokens, paragraph, replacements)) any = true;
        paragraph.clear();
    };
    for (int i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (!t.markup) {
            // The innermost open element decides. Blanks and line ends between other elements are
            // thus left out of the paragraph's text.
            if (!open.isEmpty() && isTextElement(format, open.last().first)) paragraph << Piece{i, open.last().second};
            continue;
        }
        bool closing = false, selfClosing = false;
        const QString name = tagName(t.raw, &closing, &selfClosing);
        if (name.isEmpty()) continue;
        if (closing) {
            // Closes inner elements along with the named one, so the stack matches the document
            // again after an end tag was missing.
            while (!open.isEmpty()) {
                const QString top = open.takeLast().first;
                if (top == name) break;
            }
            if (isParagraph(format, name)) flush();
        } else if (!selfClosing) {
            // Also flushes when a paragraph begins, as one may sit inside another, for instance in
            // a text box. The outer text before it is handled by itself and not joined to the
            // inner text.
            if (isParagraph(format, name)) flush();
            open << qMakePair(name, i);
        }
    }
    // Handles text pieces collected after the last paragraph border.
    flush();
    if (!any) return xml;

    QString out;
    out.reserve(text.size() + 256);
    QHash<int, bool> preserveTags;
    if (format == Format::Word) {
        // Every changed piece's start tag keeps its blanks.
        QList<QPair<QString, int>> stack;
        for (int i = 0; i < tokens.size(); ++i) {
            const Token& t = tokens[i];
            if (t.markup) {
                bool closing = false, selfClosing = false;
                const QString name = tagName(t.raw, &closing, &selfClosing);
                if (name.isEmpty()) continue;
                if (closing) {
                    while (!stack.isEmpty() && stack.takeLast().first != name) {}
                } else if (!selfClosing) {
                    stack << qMakePair(name, i);
                }
            } else if (t.changed && !stack.isEmpty() && stack.last().first == QLatin1String("w:t")) {
                // Cutting a placeholder out can leave a blank at the edge of a piece, as in "No ",
                // and a value can begin with one; Word drops such blanks unless the element asks
                // to keep them. The tag's token index is noted here and its text altered during
                // output.
                preserveTags.insert(stack.last().second, true);
            }
        }
    }
    for (int i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (t.markup) {
            out += preserveTags.contains(i) ? preserving(t.raw) : t.raw;
            continue;
        }
        if (!t.changed) {
            out += t.raw;
            continue;
        }
        // Re-encode, putting the values in place of their marks.
        QString piece;
        int k = 0;
        while (k < t.text.size()) {
            const int mark = t.text.indexOf(QChar(0xE001), k);
            if (mark < 0) {
                piece += encodeText(t.text.mid(k));
                break;
            }
            piece += encodeText(t.text.mid(k, mark - k));
            const int close = t.text.indexOf(QChar(0xE002), mark);
            // The digits between the two marks are the position in `replacements`.
            const int index = t.text.mid(mark + 1, close - mark - 1).toInt();
            // Works on a copy, because the same entry may be needed for further marks. CR LF is
            // folded before a lone CR; in the opposite order it would turn into two line breaks.
            QString value = replacements[index].value;
            // A word processor's line break (U+000B) pasted into a value is a line break too.
            value.replace(S("\r\n"), S("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n')).replace(QChar(0x0B), QLatin1Char('\n'));
            const QStringList lines = value.split(QLatin1Char('\n'));
            for (int l = 0; l < lines.size(); ++l) {
                if (l > 0) piece += lineBreak(format);
                piece += encodeText(lines[l]);
            }
            // Continues behind the closing mark, so one piece can hold several values with text
            // between them.
            k = close + 1;
        }
        out += piece;
    }
    if (changed) *changed = true;
    return out.toUtf8();
}

// Decides by the suffix alone, in upper or lower case, without looking at the content. Both
// pointers are written without a test, so they must be valid.
bool formatOf(const QString& path, Format* format, QString* refusal)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("docx")) {
        *format = Format::Word;
        return true;
    }
    if (suffix == QLatin1String("odt")) {
        *format = Format::Odf;
        return true;
    }
    *refusal = S("合同模板文件必须是.docx或.odt格式的文档，请另存模板后再试。");
    return false;
}

// Reads and writes the same path, so a caller that wants to keep the template has to pass a copy
// of it.
bool fillDocument(const QString& path, const QList<QPair<QString, QString>>& fields, QString* error)
{
    Format format;
    if (!formatOf(path, &format, error)) return false;
    ZipPackage pkg;
    if (!readZipPackage(path, &pkg, error)) return false;
    // Matches the main text and the numbered headers and footers, such as word/header1.xml. Other
    // parts, for example word/footnotes.xml, stay as they are.
    static const QRegularExpression wordParts(QStringLiteral("^word/(document|header\\d*|footer\\d*)\\.xml$"));
    bool any = false;
    for (const QString& name : pkg.order) {
        const bool text = format == Format::Word ? wordParts.match(name).hasMatch()
                                                 : (name == QLatin1String("content.xml") || name == QLatin1String("styles.xml"));
        if (!text) continue;
        bool changed = false;
        const QByteArray filled = fillPart(pkg.parts.value(name), format, fields, &changed);
        if (changed) {
            pkg.put(name, filled);
            any = true;
        }
    }
    // A document without placeholders counts as success, and the file is left unwritten.
    if (!any) return true;

    return writeZipPackage(path, pkg, error);
}

// Drops control characters and those Windows does not allow in file names, then shortens runs of
// dots and strips dots and blanks from both ends. "A/B.." becomes "AB..", then "AB." and finally
// "AB"; a name of dots alone ends up empty and gets the fallback.
QString safeFileName(const QString& tenant)
{
    QString out;
    for (const QChar c : tenant) {
        if (c.unicode() < 32 || QStringLiteral("/\\:*?\"<>|").contains(c)) continue;
        out += c;
    }
    while (out.contains(QLatin1String(".."))) out.replace(QLatin1String(".."), QLatin1String("."));
    out = out.trimmed();
    while (out.startsWith(QLatin1Char('.'))) out = out.mid(1).trimmed();
    while (out.endsWith(QLatin1Char('.'))) out.chop(1);
    out = out.trimmed();
    if (out.isEmpty()) out = S("合同");
    return out;
}

// Follows the template's format so that fillDocument recognises the output by its suffix. A
// template path that is empty or has another suffix leads to "docx".
QString proposedOutput(const QString& tenant, const QString& templatePath)
{
    QString suffix = QFileInfo(templatePath.trimmed()).suffix().toLower();
    if (suffix != QLatin1String("odt")) suffix = QStringLiteral("docx");
    return AppSettings::dataFile(safeFileName(tenant) + QLatin1Char('.') + suffix);
}

QString readTemplateSetting()
{
    const QString path = AppSettings::dataFile(S("合同打印.INI"));
    if (!QFileInfo::exists(path)) return QString();
    QString text;
    if (!readAnsiTextFile(path, &text)) return QString();
    // Uses the first line up to its first comma, trimmed; later lines and fields are ignored. A
    // missing or unreadable file gives an empty text, the same as no template chosen.
    QString line = text.section(QLatin1Char('\n'), 0, 0);
    line.remove(QLatin1Char('\r'));
    return line.section(QLatin1Char(','), 0, 0).trimmed();
}

bool writeTemplateSetting(const QString& templatePath, QString* error)
{
    return writeAnsiTextFile(AppSettings::dataFile(S("合同打印.INI")), templatePath + S("\r\n"), error);
}

// Returns a reference to the one stored function, so assigning to the result replaces how
// documents are opened for later callers. By default the system's application for the file type
// opens it.
DocumentOpener& documentOpener()
{
    static DocumentOpener f = [](const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    return f;
}

// Builds the smallest package this code needs for Word: the content types, the relationship that
// points to the main part, and the document itself. Its placeholders use the names from fieldsOf,
// so fillDocument can fill the result directly.
bool writeSampleTemplate(const QString& path, QString* error)
{
    auto para = [](const QString& text, bool bold = false, bool centre = false) {
        QString p = S("<w:p>");
        if (centre) p += S("<w:pPr><w:jc w:val=\"center\"/></w:pPr>");
        p += S("<w:r>");
        if (bold) p += S("<w:rPr><w:b/><w:sz w:val=\"36\"/></w:rPr>");
        // The text passes through encodeText, so `para` takes plain text and not markup. The
        // braces are not reserved in XML and stay readable as placeholders.
        p += S("<w:t xml:space=\"preserve\">") + encodeText(text) + S("</w:t></w:r></w:p>");
        return p;
    };
    QString body = para(S("商铺租赁合同"), true, true) + para(S("合同编号：{合同编号}")) + para(S("出租方：本商业管理部")) +
                   para(S("承租方：{客户名称}")) + para(S("承租商铺：{坐落}，租赁面积 {租赁面积} 平方米。")) +
                   para(S("租赁期限：自 {合同起始日期} 起至 {合同终止日期} 止。")) +
                   para(S("合同金额：人民币 {合同金额} 元（大写：{大写：合同金额}）。")) + para(S("主要条款：")) + para(S("{主要条款}")) +
                   para(S("出租方（盖章）：                承租方（盖章）："));
    const QByteArray document = (S("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                                   "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>") +
                                 body + S("<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/></w:sectPr></w:body></w:document>"))
                                    .toUtf8();
    const QByteArray types = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                             "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                             "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                             "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                             "<Override PartName=\"/word/document.xml\" "
                             "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></Types>";
    const QByteArray rels = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                            "<Relationship Id=\"rId1\" "
                            "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
                            "Target=\"word/document.xml\"/></Relationships>";
    ZipPackage pkg;
    pkg.put(S("[Content_Types].xml"), types);
    pkg.put(S("_rels/.rels"), rels);
    pkg.put(S("word/document.xml"), document);
    return writeZipPackage(path, pkg, error);
}

} // namespace ending::contractdoc
