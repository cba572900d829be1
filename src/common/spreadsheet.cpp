#include "common/spreadsheet.h"

#include "common/zippackage.h"

#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

const QString kMainNs = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
const QString kRelNs = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString kPkgRelNs = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");
const QString kSheetType = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet");
const QString kSheetContent = QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml");

// ---- the package: its parts in their order --------------------------------

using Package = ZipPackage;

bool readPackage(const QString& path, Package* pkg, QString* error)
{
    if (!readZipPackage(path, pkg, error) || !pkg->has(QStringLiteral("xl/workbook.xml"))) {
        *error = QStringLiteral("文件不是Excel工作簿或无法打开：%1").arg(path);
        return false;
    }
    return true;
}

bool writePackage(const QString& path, const Package& pkg, QString* error)
{
    return writeZipPackage(path, pkg, error);
}

// ---- XML helpers (prefix-blind: parts may carry any namespace prefix) -----

QString localName(const QDomElement& e)
{
    const QString t = e.tagName();
    const int colon = t.indexOf(QLatin1Char(':'));
    return colon < 0 ? t : t.mid(colon + 1);
}

QString prefixOf(const QDomElement& e)
{
    const QString t = e.tagName();
    const int colon = t.indexOf(QLatin1Char(':'));
    return colon < 0 ? QString() : t.left(colon + 1);
}

QDomElement child(const QDomElement& parent, const QString& name)
{
    for (QDomElement c = parent.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        if (localName(c) == name) return c;
    return {};
}

QList<QDomElement> children(const QDomElement& parent, const QString& name)
{
    QList<QDomElement> out;
    for (QDomElement c = parent.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        if (localName(c) == name) out << c;
    return out;
}

bool parse(const QByteArray& data, QDomDocument* doc)
{
    return static_cast<bool>(doc->setContent(data));
}

QByteArray serialise(const QDomDocument& doc)
{
    QByteArray out = doc.toByteArray(-1);
    if (!out.startsWith("<?xml")) out.prepend("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n");
    return out;
}

// The attribute of an element in the relationships namespace (r:id, whatever the prefix).
QString relAttr(const QDomElement& e, const QString& local)
{
    const QDomNamedNodeMap attrs = e.attributes();
    for (int i = 0; i < attrs.count(); ++i) {
        const QDomAttr a = attrs.item(i).toAttr();
        if (a.name().endsWith(QLatin1Char(':') + local)) return a.value();
    }
    return {};
}

QString relPrefix(const QDomElement& root)
{
    const QDomNamedNodeMap attrs = root.attributes();
    for (int i = 0; i < attrs.count(); ++i) {
        const QDomAttr a = attrs.item(i).toAttr();
        if (a.value() == kRelNs && a.name().startsWith(QLatin1String("xmlns:"))) return a.name().mid(6);
    }
    return {};
}

// A relationship target of the workbook, as a part name.
QString resolveTarget(const QString& target)
{
    if (target.startsWith(QLatin1Char('/'))) return target.mid(1);
    return QDir::cleanPath(QStringLiteral("xl/") + target);
}

struct SheetRef {
    QString name;
    QString partName;
    QDomElement element;
};

QList<SheetRef> sheetRefs(const QDomDocument& workbook, const QDomDocument& rels)
{
    QHash<QString, QString> targets;
    for (const QDomElement& r : children(rels.documentElement(), QStringLiteral("Relationship")))
        targets.insert(r.attribute(QStringLiteral("Id")), r.attribute(QStringLiteral("Target")));
    QList<SheetRef> out;
    for (const QDomElement& s : children(child(workbook.documentElement(), QStringLiteral("sheets")), QStringLiteral("sheet")))
        out << SheetRef{s.attribute(QStringLiteral("name")), resolveTarget(targets.value(relAttr(s, QStringLiteral("id")))), s};
    return out;
}

// ---- cell references -------------------------------------------------------

QString columnName(int col)
{
    QString s;
    for (int n = col + 1; n > 0; n = (n - 1) / 26) s.prepend(QChar(u'A' + (n - 1) % 26));
    return s;
}

QString cellRef(int row, int col)
{
    return columnName(col) + QString::number(row + 1);
}

bool parseRef(const QString& ref, int* row, int* col)
{
    int c = 0;
    int i = 0;
    while (i < ref.size() && ref.at(i).isLetter()) c = c * 26 + (ref.at(i++).toUpper().unicode() - u'A' + 1);
    bool ok = false;
    const int r = ref.mid(i).toInt(&ok);
    if (c == 0 || !ok || r < 1) return false;
    *row = r - 1;
    *col = c - 1;
    return true;
}

// ---- a new, empty workbook ------------------------------------------------

Package emptyWorkbook()
{
    Package p;
    p.put(
        QStringLiteral("[Content_Types].xml"),
        QByteArrayLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
            "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
            "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
            "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
            "<Override PartName=\"/xl/workbook.xml\" "
            "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
            "<Override PartName=\"/xl/styles.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
            "</Types>"));
    p.put(QStringLiteral("_rels/.rels"),
          QByteArrayLiteral(
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
              "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
              "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
              "Target=\"xl/workbook.xml\"/>"
              "</Relationships>"));
    p.put(QStringLiteral("xl/workbook.xml"),
          QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                            "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                            "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                            "<bookViews><workbookView/></bookViews><sheets/></workbook>"));
    p.put(QStringLiteral("xl/_rels/workbook.xml.rels"),
          QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                            "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
                            "Target=\"styles.xml\"/>"
                            "</Relationships>"));
    p.put(
        QStringLiteral("xl/styles.xml"),
        QByteArrayLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
            "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
            "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"宋体\"/><family val=\"3\"/><charset val=\"134\"/></font></fonts>"
            "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill><fill><patternFill patternType=\"gray125\"/></fill></fills>"
            "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
            "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
            "<cellXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/></cellXfs>"
            "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
            "</styleSheet>"));
    return p;
}

// ---- styles: the formats a worksheet uses, appended to the workbook's ------

class StyleBook {
public:
    bool load(const QByteArray& data)
    {
        if (!parse(data, &m_doc)) return false;
        const QDomElement root = m_doc.documentElement();
        m_prefix = prefixOf(root);
        m_fonts = ensure(QStringLiteral("fonts"));
        m_fills = ensure(QStringLiteral("fills"));
        m_borders = ensure(QStringLiteral("borders"));
        m_xfs = ensure(QStringLiteral("cellXfs"));
        return true;
    }
    int xfFor(const SheetFormat& f)
    {
        if (f == SheetFormat()) return 0;
        for (const auto& [fmt, id] : m_made)
            if (fmt == f) return id;
        QDomElement xf = make(QStringLiteral("xf"));
        const int numFmt = f.numFmtCode.isEmpty() ? f.numFmt : numFmtFor(f.numFmtCode);
        xf.setAttribute(QStringLiteral("numFmtId"), numFmt);
        const bool ownFont = f.fontSize > 0 || !f.fontName.isEmpty() || f.bold;
        xf.setAttribute(QStringLiteral("fontId"), ownFont ? fontFor(f.fontSize, f.fontName, f.bold) : 0);
        xf.setAttribute(QStringLiteral("fillId"), f.fill.isValid() ? fillFor(f.fill) : 0);
        xf.setAttribute(QStringLiteral("borderId"), f.border ? borderId() : 0);
        xf.setAttribute(QStringLiteral("xfId"), 0);
        if (numFmt) xf.setAttribute(QStringLiteral("applyNumberFormat"), 1);
        if (ownFont) xf.setAttribute(QStringLiteral("applyFont"), 1);
        if (f.fill.isValid()) xf.setAttribute(QStringLiteral("applyFill"), 1);
        if (f.border) xf.setAttribute(QStringLiteral("applyBorder"), 1);
        if (f.hAlign != SheetFormat::HGeneral || f.vAlign != SheetFormat::VBottom) {
            xf.setAttribute(QStringLiteral("applyAlignment"), 1);
            QDomElement al = make(QStringLiteral("alignment"));
            static const char* h[] = {"general", "left", "center", "right"};
            static const char* v[] = {"bottom", "top", "center"};
            if (f.hAlign != SheetFormat::HGeneral) al.setAttribute(QStringLiteral("horizontal"), QLatin1String(h[f.hAlign]));
            if (f.vAlign != SheetFormat::VBottom) al.setAttribute(QStringLiteral("vertical"), QLatin1String(v[f.vAlign]));
            xf.appendChild(al);
        }
        const int id = append(m_xfs, xf);
        m_made.append({f, id});
        return id;
    }
    QByteArray bytes() const { return serialise(m_doc); }

private:
    QDomElement make(const QString& local) { return m_doc.createElement(m_prefix + local); }
    QDomElement ensure(const QString& local)
    {
        QDomElement e = child(m_doc.documentElement(), local);
        if (e.isNull()) {
            e = make(local);
            m_doc.documentElement().appendChild(e);
        }
        return e;
    }
    int append(QDomElement& list, const QDomElement& item)
    {
        list.appendChild(item);
        const int n = children(list, localName(item)).size();
        list.setAttribute(QStringLiteral("count"), n);
        return n - 1;
    }
    // The id of a number format of the workbook's own list (ids from 164), added when new.
    int numFmtFor(const QString& code)
    {
        QDomElement list = child(m_doc.documentElement(), QStringLiteral("numFmts"));
        if (list.isNull()) {
            // The list comes first in the style sheet.
            list = make(QStringLiteral("numFmts"));
            m_doc.documentElement().insertBefore(list, m_doc.documentElement().firstChild());
        }
        int next = 164;
        for (const QDomElement& e : children(list, QStringLiteral("numFmt"))) {
            const int id = e.attribute(QStringLiteral("numFmtId")).toInt();
            if (e.attribute(QStringLiteral("formatCode")) == code) return id;
            next = qMax(next, id + 1);
        }
        QDomElement e = make(QStringLiteral("numFmt"));
        e.setAttribute(QStringLiteral("numFmtId"), next);
        e.setAttribute(QStringLiteral("formatCode"), code);
        append(list, e);
        return next;
    }
    int fontFor(double size, const QString& face, bool bold)
    {
        const QString key = QStringLiteral("%1|%2|%3").arg(size).arg(face).arg(bold);
        const auto it = m_fontIds.constFind(key);
        if (it != m_fontIds.cend()) return *it;
        // A copy of the workbook's default font with the wanted size, face and weight.
        QDomElement base = child(m_fonts, QStringLiteral("font"));
        QDomElement font = base.isNull() ? make(QStringLiteral("font")) : base.cloneNode(true).toElement();
        if (size > 0) {
            QDomElement sz = child(font, QStringLiteral("sz"));
            if (sz.isNull()) {
                sz = make(QStringLiteral("sz"));
                font.insertBefore(sz, font.firstChild());
            }
            sz.setAttribute(QStringLiteral("val"), QString::number(size));
        }
        if (!face.isEmpty()) {
            QDomElement name = child(font, QStringLiteral("name"));
            if (name.isNull()) {
                name = make(QStringLiteral("name"));
                font.appendChild(name);
            }
            name.setAttribute(QStringLiteral("val"), face);
        }
        if (bold && child(font, QStringLiteral("b")).isNull()) font.insertBefore(make(QStringLiteral("b")), font.firstChild());
        const int id = append(m_fonts, font);
        m_fontIds.insert(key, id);
        return id;
    }
    int fillFor(const QColor& colour)
    {
        const QRgb rgb = colour.rgb();
        const auto it = m_fillIds.constFind(rgb);
        if (it != m_fillIds.cend()) return *it;
        // The first two fills are the reserved none and gray125.
        while (children(m_fills, QStringLiteral("fill")).size() < 2) {
            QDomElement reserved = make(QStringLiteral("fill"));
            QDomElement pattern = make(QStringLiteral("patternFill"));
            pattern.setAttribute(QStringLiteral("patternType"),
                                 children(m_fills, QStringLiteral("fill")).isEmpty() ? QStringLiteral("none") : QStringLiteral("gray125"));
            reserved.appendChild(pattern);
            append(m_fills, reserved);
        }
        QDomElement fill = make(QStringLiteral("fill"));
        QDomElement pattern = make(QStringLiteral("patternFill"));
        pattern.setAttribute(QStringLiteral("patternType"), QStringLiteral("solid"));
        QDomElement fg = make(QStringLiteral("fgColor"));
        fg.setAttribute(QStringLiteral("rgb"), QStringLiteral("FF%1").arg(rgb & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper());
        pattern.appendChild(fg);
        QDomElement bg = make(QStringLiteral("bgColor"));
        bg.setAttribute(QStringLiteral("indexed"), 64);
        pattern.appendChild(bg);
        fill.appendChild(pattern);
        const int id = append(m_fills, fill);
        m_fillIds.insert(rgb, id);
        return id;
    }
    int borderId()
    {
        if (m_border >= 0) return m_border;
        if (children(m_borders, QStringLiteral("border")).isEmpty()) {
            QDomElement none = make(QStringLiteral("border"));
            append(m_borders, none);
        }
        QDomElement b = make(QStringLiteral("border"));
        for (const char* side : {"left", "right", "top", "bottom"}) {
            QDomElement s = make(QLatin1String(side));
            s.setAttribute(QStringLiteral("style"), QStringLiteral("thin"));
            QDomElement c = make(QStringLiteral("color"));
            c.setAttribute(QStringLiteral("auto"), 1);
            s.appendChild(c);
            b.appendChild(s);
        }
        b.appendChild(make(QStringLiteral("diagonal")));
        m_border = append(m_borders, b);
        return m_border;
    }

    QDomDocument m_doc;
    QString m_prefix;
    QDomElement m_fonts, m_fills, m_borders, m_xfs;
    QList<QPair<SheetFormat, int>> m_made;
    QHash<QString, int> m_fontIds;
    QHash<QRgb, int> m_fillIds;
    int m_border = -1;
};

// The worksheet's part; `drawingRel` names the relationship of its drawing part (empty: none).
QByteArray sheetXml(const Worksheet& sheet, StyleBook& styles, const QString& drawingRel = QString())
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument(QStringLiteral("1.0"), true);
    w.writeStartElement(QStringLiteral("worksheet"));
    w.writeDefaultNamespace(kMainNs);
    w.writeNamespace(kRelNs, QStringLiteral("r"));
    if (!sheet.columnWidths().isEmpty()) {
        w.writeStartElement(QStringLiteral("cols"));
        for (auto it = sheet.columnWidths().cbegin(); it != sheet.columnWidths().cend(); ++it) {
            w.writeEmptyElement(QStringLiteral("col"));
            w.writeAttribute(QStringLiteral("min"), QString::number(it.key() + 1));
            w.writeAttribute(QStringLiteral("max"), QString::number(it.key() + 1));
            w.writeAttribute(QStringLiteral("width"), QString::number(it.value(), 'g', 15));
            w.writeAttribute(QStringLiteral("customWidth"), QStringLiteral("1"));
            if (it.value() <= 0) w.writeAttribute(QStringLiteral("hidden"), QStringLiteral("1"));
        }
        w.writeEndElement();
    }
    w.writeStartElement(QStringLiteral("sheetData"));
    int openRow = -1;
    for (auto it = sheet.cells().cbegin(); it != sheet.cells().cend(); ++it) {
        const int row = it.key().first;
        const int col = it.key().second;
        if (row != openRow) {
            if (openRow >= 0) w.writeEndElement();
            w.writeStartElement(QStringLiteral("row"));
            w.writeAttribute(QStringLiteral("r"), QString::number(row + 1));
            openRow = row;
        }
        const SheetCell& c = it.value();
        w.writeStartElement(QStringLiteral("c"));
        w.writeAttribute(QStringLiteral("r"), cellRef(row, col));
        const int s = styles.xfFor(c.format);
        if (s) w.writeAttribute(QStringLiteral("s"), QString::number(s));
        if (c.numeric) {
            w.writeTextElement(QStringLiteral("v"), c.text);
        } else if (!c.text.isEmpty()) {
            w.writeAttribute(QStringLiteral("t"), QStringLiteral("inlineStr"));
            w.writeStartElement(QStringLiteral("is"));
            w.writeStartElement(QStringLiteral("t"));
            if (c.text.trimmed() != c.text) w.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
            w.writeCharacters(c.text);
            w.writeEndElement();
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    if (openRow >= 0) w.writeEndElement();
    w.writeEndElement(); // sheetData
    if (!sheet.merges().isEmpty()) {
        w.writeStartElement(QStringLiteral("mergeCells"));
        w.writeAttribute(QStringLiteral("count"), QString::number(sheet.merges().size()));
        for (const QRect& m : sheet.merges()) {
            w.writeEmptyElement(QStringLiteral("mergeCell"));
            w.writeAttribute(QStringLiteral("ref"), cellRef(m.top(), m.left()) + QLatin1Char(':') + cellRef(m.bottom(), m.right()));
        }
        w.writeEndElement();
    }
    if (!drawingRel.isEmpty()) {
        w.writeEmptyElement(QStringLiteral("drawing"));
        w.writeAttribute(kRelNs, QStringLiteral("id"), drawingRel);
    }
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

// The drawing part of a worksheet's pictures: each anchored by its top-left cell and
// its size in EMU (9525 to the pixel), image i being relationship rId<i+1>.
QByteArray drawingXml(const QList<SheetPicture>& pictures)
{
    const QString xdr = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing");
    const QString a = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/main");
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument(QStringLiteral("1.0"), true);
    w.writeNamespace(xdr, QStringLiteral("xdr"));
    w.writeNamespace(a, QStringLiteral("a"));
    w.writeNamespace(kRelNs, QStringLiteral("r"));
    w.writeStartElement(xdr, QStringLiteral("wsDr"));
    for (int i = 0; i < pictures.size(); ++i) {
        const SheetPicture& p = pictures[i];
        w.writeStartElement(xdr, QStringLiteral("oneCellAnchor"));
        w.writeStartElement(xdr, QStringLiteral("from"));
        w.writeTextElement(xdr, QStringLiteral("col"), QString::number(p.col));
        w.writeTextElement(xdr, QStringLiteral("colOff"), QStringLiteral("0"));
        w.writeTextElement(xdr, QStringLiteral("row"), QString::number(p.row));
        w.writeTextElement(xdr, QStringLiteral("rowOff"), QStringLiteral("0"));
        w.writeEndElement();
        w.writeEmptyElement(xdr, QStringLiteral("ext"));
        w.writeAttribute(QStringLiteral("cx"), QString::number(qint64(p.image.width()) * 9525));
        w.writeAttribute(QStringLiteral("cy"), QString::number(qint64(p.image.height()) * 9525));
        w.writeStartElement(xdr, QStringLiteral("pic"));
        w.writeStartElement(xdr, QStringLiteral("nvPicPr"));
        w.writeEmptyElement(xdr, QStringLiteral("cNvPr"));
        w.writeAttribute(QStringLiteral("id"), QString::number(i + 2));
        w.writeAttribute(QStringLiteral("name"), QStringLiteral("Picture %1").arg(i + 1));
        w.writeEmptyElement(xdr, QStringLiteral("cNvPicPr"));
        w.writeEndElement();
        w.writeStartElement(xdr, QStringLiteral("blipFill"));
        w.writeEmptyElement(a, QStringLiteral("blip"));
        w.writeAttribute(kRelNs, QStringLiteral("embed"), QStringLiteral("rId%1").arg(i + 1));
        w.writeStartElement(a, QStringLiteral("stretch"));
        w.writeEmptyElement(a, QStringLiteral("fillRect"));
        w.writeEndElement();
        w.writeEndElement();
        w.writeStartElement(xdr, QStringLiteral("spPr"));
        w.writeStartElement(a, QStringLiteral("xfrm"));
        w.writeEmptyElement(a, QStringLiteral("off"));
        w.writeAttribute(QStringLiteral("x"), QStringLiteral("0"));
        w.writeAttribute(QStringLiteral("y"), QStringLiteral("0"));
        w.writeEmptyElement(a, QStringLiteral("ext"));
        w.writeAttribute(QStringLiteral("cx"), QString::number(qint64(p.image.width()) * 9525));
        w.writeAttribute(QStringLiteral("cy"), QString::number(qint64(p.image.height()) * 9525));
        w.writeEndElement();
        w.writeStartElement(a, QStringLiteral("prstGeom"));
        w.writeAttribute(QStringLiteral("prst"), QStringLiteral("rect"));
        w.writeEmptyElement(a, QStringLiteral("avLst"));
        w.writeEndElement();
        w.writeEndElement(); // spPr
        w.writeEndElement(); // pic
        w.writeEmptyElement(xdr, QStringLiteral("clientData"));
        w.writeEndElement(); // oneCellAnchor
    }
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

QByteArray relationshipsXml(const QList<QPair<QString, QString>>& typeAndTarget)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument(QStringLiteral("1.0"), true);
    w.writeStartElement(QStringLiteral("Relationships"));
    w.writeDefaultNamespace(kPkgRelNs);
    for (int i = 0; i < typeAndTarget.size(); ++i) {
        w.writeEmptyElement(QStringLiteral("Relationship"));
        w.writeAttribute(QStringLiteral("Id"), QStringLiteral("rId%1").arg(i + 1));
        w.writeAttribute(QStringLiteral("Type"), typeAndTarget[i].first);
        w.writeAttribute(QStringLiteral("Target"), typeAndTarget[i].second);
    }
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

} // namespace

// ---- Worksheet ---------------------------------------------------------------

void Worksheet::setValue(int row, int col, const QString& text)
{
    static const QRegularExpression number(QStringLiteral(R"(^[+-]?(\d{1,3}(,\d{3})+|\d+)?(\.\d+)?$)"));
    static const QRegularExpression date(QStringLiteral(R"(^(\d{4})[-/](\d{1,2})[-/](\d{1,2})$)"));
    const QString t = text.trimmed();
    if (!t.isEmpty() && number.match(t).hasMatch() && t != QLatin1String("+") && t != QLatin1String("-")) {
        QString digits = t;
        digits.remove(QLatin1Char(',')).remove(QLatin1Char('+')).remove(QLatin1Char('-'));
        const QString whole = digits.section(QLatin1Char('.'), 0, 0);
        const bool leadingZero = whole.size() > 1 && whole.startsWith(QLatin1Char('0'));
        const int significant = QString(digits).remove(QLatin1Char('.')).size();
        if (!leadingZero && significant <= 15 && !digits.isEmpty() && digits != QLatin1String(".")) {
            bool ok = false;
            const double v = QString(t).remove(QLatin1Char(',')).toDouble(&ok);
            if (ok) {
                setNumber(row, col, v);
                return;
            }
        }
    }
    const auto dm = date.match(t);
    if (dm.hasMatch()) {
        const QDate d(dm.captured(1).toInt(), dm.captured(2).toInt(), dm.captured(3).toInt());
        if (d.isValid() && d.year() >= 1900) {
            setNumber(row, col, static_cast<double>(QDate(1899, 12, 30).daysTo(d)));
            m_cells[{row, col}].format.numFmt = 14;
            return;
        }
    }
    setText(row, col, text);
}

void Worksheet::setText(int row, int col, const QString& text)
{
    SheetCell& c = m_cells[{row, col}];
    c.text = text;
    c.numeric = false;
}

void Worksheet::setNumber(int row, int col, double value)
{
    SheetCell& c = m_cells[{row, col}];
    c.text = QString::number(value, 'g', 15);
    c.numeric = true;
}

void Worksheet::format(int row1, int col1, int row2, int col2, const std::function<void(SheetFormat&)>& change)
{
    for (int r = row1; r <= row2; ++r)
        for (int c = col1; c <= col2; ++c) change(m_cells[{r, c}].format);
}

void Worksheet::setColumnWidth(int col, double width)
{
    m_widths.insert(col, qMax(0.0, width));
}

void Worksheet::merge(int row1, int col1, int row2, int col2)
{
    m_merges << QRect(QPoint(col1, row1), QPoint(col2, row2));
}

void Worksheet::addPicture(int row, int col, const QImage& image)
{
    if (!image.isNull()) m_pictures << SheetPicture{row, col, image};
}

bool isValidSheetName(const QString& name, QString* why)
{
    static const QString bad = QStringLiteral(":\\/?*[]");
    QString reason;
    if (name.isEmpty() || name.size() > 31) reason = QStringLiteral("工作表名称须为1到31个字符");
    for (const QChar ch : name)
        if (bad.contains(ch)) reason = QStringLiteral("工作表名称不能含有 : \\ / ? * [ ]");
    if (name.startsWith(QLatin1Char('\'')) || name.endsWith(QLatin1Char('\''))) reason = QStringLiteral("工作表名称不能以单引号开始或结束");
    if (why) *why = reason;
    return reason.isEmpty();
}

bool writeWorksheet(const QString& path, const Worksheet& sheet, QString* error)
{
    QString err;
    QString& e = error ? *error : err;
    e.clear();
    if (!isValidSheetName(sheet.name, &e)) return false;
    for (const QRect& a : sheet.merges())
        for (const QRect& b : sheet.merges())
            if (&a != &b && a.intersects(b)) {
                e = QStringLiteral("合并区域重叠");
                return false;
            }

    Package pkg;
    if (QFileInfo::exists(path)) {
        if (!readPackage(path, &pkg, &e)) return false;
    } else {
        pkg = emptyWorkbook();
    }
    const QString wbName = QStringLiteral("xl/workbook.xml");
    const QString relsName = QStringLiteral("xl/_rels/workbook.xml.rels");
    const QString typesName = QStringLiteral("[Content_Types].xml");
    QDomDocument wb, rels, types;
    if (!parse(pkg.parts.value(wbName), &wb) || !parse(pkg.parts.value(relsName), &rels) || !parse(pkg.parts.value(typesName), &types)) {
        e = QStringLiteral("工作簿结构无法识别：%1").arg(path);
        return false;
    }

    // Styles: the workbook's own, or a new style part when it has none.
    QString stylesName;
    for (const QDomElement& r : children(rels.documentElement(), QStringLiteral("Relationship")))
        if (r.attribute(QStringLiteral("Type")).endsWith(QLatin1String("/styles")))
            stylesName = resolveTarget(r.attribute(QStringLiteral("Target")));
    StyleBook styles;
    bool newStyles = false;
    if (stylesName.isEmpty() || !pkg.has(stylesName)) {
        stylesName = QStringLiteral("xl/styles.xml");
        newStyles = true;
        styles.load(emptyWorkbook().parts.value(stylesName));
    } else if (!styles.load(pkg.parts.value(stylesName))) {
        e = QStringLiteral("工作簿样式无法识别：%1").arg(path);
        return false;
    }

    const QList<SheetRef> refs = sheetRefs(wb, rels);
    QString target;
    for (const SheetRef& r : refs) {
        if (r.name == sheet.name)
            target = r.partName;
        else if (r.name.compare(sheet.name, Qt::CaseInsensitive) == 0) {
            e = QStringLiteral("工作表名称“%1”与已有的工作表“%2”冲突").arg(sheet.name, r.name);
            return false;
        }
    }

    auto addRelationship = [&](const QString& type, const QString& relTarget) {
        int maxId = 0;
        for (const QDomElement& r : children(rels.documentElement(), QStringLiteral("Relationship"))) {
            const QString id = r.attribute(QStringLiteral("Id"));
            if (id.startsWith(QLatin1String("rId"))) maxId = qMax(maxId, id.mid(3).toInt());
        }
        QDomElement rel = rels.createElement(prefixOf(rels.documentElement()) + QStringLiteral("Relationship"));
        const QString id = QStringLiteral("rId%1").arg(maxId + 1);
        rel.setAttribute(QStringLiteral("Id"), id);
        rel.setAttribute(QStringLiteral("Type"), type);
        rel.setAttribute(QStringLiteral("Target"), relTarget);
        rels.documentElement().appendChild(rel);
        return id;
    };
    auto addOverride = [&](const QString& part, const QString& contentType) {
        QDomElement o = types.createElement(prefixOf(types.documentElement()) + QStringLiteral("Override"));
        o.setAttribute(QStringLiteral("PartName"), QLatin1Char('/') + part);
        o.setAttribute(QStringLiteral("ContentType"), contentType);
        types.documentElement().appendChild(o);
    };

    if (newStyles) {
        addRelationship(QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles"),
                        QStringLiteral("styles.xml"));
        addOverride(stylesName, QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"));
    }

    if (target.isEmpty()) {
        int n = 1;
        while (pkg.has(QStringLiteral("xl/worksheets/sheet%1.xml").arg(n))) ++n;
        target = QStringLiteral("xl/worksheets/sheet%1.xml").arg(n);
        const QString id = addRelationship(kSheetType, QStringLiteral("worksheets/sheet%1.xml").arg(n));
        addOverride(target, kSheetContent);
        QDomElement root = wb.documentElement();
        QDomElement sheets = child(root, QStringLiteral("sheets"));
        if (sheets.isNull()) {
            e = QStringLiteral("工作簿结构无法识别：%1").arg(path);
            return false;
        }
        int maxSheetId = 0;
        for (const SheetRef& r : refs) maxSheetId = qMax(maxSheetId, r.element.attribute(QStringLiteral("sheetId")).toInt());
        QString rp = relPrefix(root);
        if (rp.isEmpty()) {
            rp = QStringLiteral("r");
            root.setAttribute(QStringLiteral("xmlns:r"), kRelNs);
        }
        QDomElement s = wb.createElement(prefixOf(root) + QStringLiteral("sheet"));
        s.setAttribute(QStringLiteral("name"), sheet.name);
        s.setAttribute(QStringLiteral("sheetId"), maxSheetId + 1);
        s.setAttribute(rp + QStringLiteral(":id"), id);
        sheets.appendChild(s);
        pkg.put(wbName, serialise(wb));
    } else {
        // The calculation chain may name formula cells of the replaced sheet:
        // it is dropped, and the spreadsheet program builds it again.
        const QString chain = QStringLiteral("xl/calcChain.xml");
        if (pkg.has(chain)) {
            pkg.remove(chain);
            for (const QDomElement& r : children(rels.documentElement(), QStringLiteral("Relationship")))
                if (r.attribute(QStringLiteral("Type")).endsWith(QLatin1String("/calcChain"))) rels.documentElement().removeChild(r);
            for (const QDomElement& o : children(types.documentElement(), QStringLiteral("Override")))
                if (o.attribute(QStringLiteral("PartName")) == QLatin1String("/xl/calcChain.xml")) types.documentElement().removeChild(o);
        }
    }

    if (sheet.makeVisible) {
        QDomElement root = wb.documentElement();
        for (QDomElement s : children(child(root, QStringLiteral("sheets")), QStringLiteral("sheet")))
            if (s.attribute(QStringLiteral("name")) == sheet.name) s.removeAttribute(QStringLiteral("state"));
        QList<QDomElement> views = children(child(root, QStringLiteral("bookViews")), QStringLiteral("workbookView"));
        if (!views.isEmpty()) views.first().removeAttribute(QStringLiteral("visibility"));
        pkg.put(wbName, serialise(wb));
    }

    // The worksheet's own relationships hold its drawing only: a replaced sheet's
    // earlier drawing goes with it.
    const QString sheetFile = target.mid(target.lastIndexOf(QLatin1Char('/')) + 1);
    const QString sheetRels = QStringLiteral("xl/worksheets/_rels/%1.rels").arg(sheetFile);
    QString drawingRel;
    if (!sheet.pictures().isEmpty()) {
        int d = 1;
        while (pkg.has(QStringLiteral("xl/drawings/drawing%1.xml").arg(d))) ++d;
        const QString drawing = QStringLiteral("xl/drawings/drawing%1.xml").arg(d);
        QList<QPair<QString, QString>> imageRels;
        for (int i = 0; i < sheet.pictures().size(); ++i) {
            int n = 1;
            while (pkg.has(QStringLiteral("xl/media/image%1.png").arg(n))) ++n;
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            sheet.pictures()[i].image.save(&buffer, "PNG");
            pkg.put(QStringLiteral("xl/media/image%1.png").arg(n), png);
            imageRels << QPair<QString, QString>(QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/image"),
                                                 QStringLiteral("../media/image%1.png").arg(n));
        }
        pkg.put(drawing, drawingXml(sheet.pictures()));
        pkg.put(QStringLiteral("xl/drawings/_rels/drawing%1.xml.rels").arg(d), relationshipsXml(imageRels));
        pkg.put(sheetRels, relationshipsXml({{QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/drawing"),
                                              QStringLiteral("../drawings/drawing%1.xml").arg(d)}}));
        addOverride(drawing, QStringLiteral("application/vnd.openxmlformats-officedocument.drawing+xml"));
        bool pngDefault = false;
        for (const QDomElement& dflt : children(types.documentElement(), QStringLiteral("Default")))
            if (dflt.attribute(QStringLiteral("Extension")).compare(QLatin1String("png"), Qt::CaseInsensitive) == 0) pngDefault = true;
        if (!pngDefault) {
            QDomElement dflt = types.createElement(prefixOf(types.documentElement()) + QStringLiteral("Default"));
            dflt.setAttribute(QStringLiteral("Extension"), QStringLiteral("png"));
            dflt.setAttribute(QStringLiteral("ContentType"), QStringLiteral("image/png"));
            types.documentElement().insertBefore(dflt, types.documentElement().firstChild());
        }
        drawingRel = QStringLiteral("rId1");
    }
    pkg.put(target, sheetXml(sheet, styles, drawingRel));
    pkg.put(stylesName, styles.bytes());
    pkg.put(relsName, serialise(rels));
    pkg.put(typesName, serialise(types));
    return writePackage(path, pkg, &e);
}

QStringList worksheetNames(const QString& path, QString* error)
{
    QString err;
    QString& e = error ? *error : err;
    // Only the workbook's list and its relationships are read, not the sheets.
    QByteArray workbookXml, relsXml;
    QString partError;
    if (!readZipPart(path, QStringLiteral("xl/workbook.xml"), SheetReadLimits::kListBytes, &workbookXml, &partError)) {
        e = QStringLiteral("文件不是Excel工作簿或无法打开：%1").arg(path);
        return {};
    }
    QDomDocument wb, rels;
    if (!readZipPart(path, QStringLiteral("xl/_rels/workbook.xml.rels"), SheetReadLimits::kListBytes, &relsXml, &partError) ||
        !parse(workbookXml, &wb) || !parse(relsXml, &rels)) {
        e = QStringLiteral("工作簿结构无法识别：%1").arg(path);
        return {};
    }
    QStringList names;
    for (const SheetRef& r : sheetRefs(wb, rels)) names << r.name;
    return names;
}

bool readWorksheet(const QString& path, const QString& name, Worksheet* out, QString* error)
{
    QString err;
    QString& e = error ? *error : err;
    Package pkg;
    if (!readPackage(path, &pkg, &e)) return false;
    QDomDocument wb, rels;
    if (!parse(pkg.parts.value(QStringLiteral("xl/workbook.xml")), &wb) ||
        !parse(pkg.parts.value(QStringLiteral("xl/_rels/workbook.xml.rels")), &rels)) {
        e = QStringLiteral("工作簿结构无法识别：%1").arg(path);
        return false;
    }
    const QList<SheetRef> refs = sheetRefs(wb, rels);
    const SheetRef* ref = nullptr;
    for (const SheetRef& r : refs)
        if (name.isEmpty() ? true : r.name == name) {
            ref = &r;
            break;
        }
    QDomDocument sheetDoc;
    if (!ref || !parse(pkg.parts.value(ref->partName), &sheetDoc)) {
        e = QStringLiteral("找不到工作表：%1").arg(name);
        return false;
    }

    QStringList shared;
    QString sharedName, stylesName;
    for (const QDomElement& r : children(rels.documentElement(), QStringLiteral("Relationship"))) {
        const QString type = r.attribute(QStringLiteral("Type"));
        if (type.endsWith(QLatin1String("/sharedStrings"))) sharedName = resolveTarget(r.attribute(QStringLiteral("Target")));
        if (type.endsWith(QLatin1String("/styles"))) stylesName = resolveTarget(r.attribute(QStringLiteral("Target")));
    }
    // Text of a string item: its own <t>, or the runs' <t> joined (rich text).
    auto itemText = [](const QDomElement& si) {
        QString s;
        const QDomElement t = child(si, QStringLiteral("t"));
        if (!t.isNull()) return t.text();
        for (const QDomElement& r : children(si, QStringLiteral("r"))) s += child(r, QStringLiteral("t")).text();
        return s;
    };
    QDomDocument sst;
    if (!sharedName.isEmpty() && parse(pkg.parts.value(sharedName), &sst))
        for (const QDomElement& si : children(sst.documentElement(), QStringLiteral("si"))) shared << itemText(si);

    // Formats by style index.
    QList<SheetFormat> formats;
    QDomDocument st;
    if (!stylesName.isEmpty() && parse(pkg.parts.value(stylesName), &st)) {
        const QDomElement root = st.documentElement();
        QList<double> fontSizes;
        QStringList fontNames;
        QList<bool> fontBold;
        for (const QDomElement& f : children(child(root, QStringLiteral("fonts")), QStringLiteral("font"))) {
            fontSizes << child(f, QStringLiteral("sz")).attribute(QStringLiteral("val")).toDouble();
            fontNames << child(f, QStringLiteral("name")).attribute(QStringLiteral("val"));
            fontBold << !child(f, QStringLiteral("b")).isNull();
        }
        QList<QColor> fills;
        for (const QDomElement& f : children(child(root, QStringLiteral("fills")), QStringLiteral("fill"))) {
            const QDomElement pattern = child(f, QStringLiteral("patternFill"));
            const QString rgb = child(pattern, QStringLiteral("fgColor")).attribute(QStringLiteral("rgb"));
            fills << (pattern.attribute(QStringLiteral("patternType")) == QLatin1String("solid") && rgb.size() >= 6
                          ? QColor(QLatin1Char('#') + rgb.right(6))
                          : QColor());
        }
        QHash<int, QString> numFmtCodes;
        for (const QDomElement& n : children(child(root, QStringLiteral("numFmts")), QStringLiteral("numFmt")))
            numFmtCodes.insert(n.attribute(QStringLiteral("numFmtId")).toInt(), n.attribute(QStringLiteral("formatCode")));
        QList<bool> borders;
        for (const QDomElement& b : children(child(root, QStringLiteral("borders")), QStringLiteral("border")))
            borders << !child(b, QStringLiteral("left")).attribute(QStringLiteral("style")).isEmpty();
        for (const QDomElement& xf : children(child(root, QStringLiteral("cellXfs")), QStringLiteral("xf"))) {
            SheetFormat f;
            f.numFmt = xf.attribute(QStringLiteral("numFmtId")).toInt();
            f.numFmtCode = numFmtCodes.value(f.numFmt);
            const int font = xf.attribute(QStringLiteral("fontId")).toInt();
            f.fontSize = font > 0 ? fontSizes.value(font) : 0;
            if (font > 0) {
                f.fontName = fontNames.value(font);
                f.bold = fontBold.value(font);
            }
            f.fill = fills.value(xf.attribute(QStringLiteral("fillId")).toInt());
            f.border = borders.value(xf.attribute(QStringLiteral("borderId")).toInt());
            const QDomElement al = child(xf, QStringLiteral("alignment"));
            const QString h = al.attribute(QStringLiteral("horizontal"));
            f.hAlign = h == QLatin1String("left")     ? SheetFormat::HLeft
                       : h == QLatin1String("center") ? SheetFormat::HCenter
                       : h == QLatin1String("right")  ? SheetFormat::HRight
                                                      : SheetFormat::HGeneral;
            const QString v = al.attribute(QStringLiteral("vertical"));
            f.vAlign = v == QLatin1String("top")      ? SheetFormat::VTop
                       : v == QLatin1String("center") ? SheetFormat::VCenter
                                                      : SheetFormat::VBottom;
            formats << f;
        }
    }

    Worksheet ws;
    ws.name = ref->name;
    const QDomElement root = sheetDoc.documentElement();
    for (const QDomElement& col : children(child(root, QStringLiteral("cols")), QStringLiteral("col"))) {
        const int lo = col.attribute(QStringLiteral("min")).toInt();
        const int hi = qMin(col.attribute(QStringLiteral("max")).toInt(), lo + 16384);
        const double w =
            col.attribute(QStringLiteral("hidden")) == QLatin1String("1") ? 0 : col.attribute(QStringLiteral("width")).toDouble();
        for (int c = lo; c <= hi; ++c) ws.setColumnWidth(c - 1, w);
    }
    for (const QDomElement& rowEl : children(child(root, QStringLiteral("sheetData")), QStringLiteral("row"))) {
        for (const QDomElement& c : children(rowEl, QStringLiteral("c"))) {
            int row = 0, col = 0;
            if (!parseRef(c.attribute(QStringLiteral("r")), &row, &col)) continue;
            const QString t = c.attribute(QStringLiteral("t"));
            const QString v = child(c, QStringLiteral("v")).text();
            SheetCell cell;
            if (t == QLatin1String("s"))
                cell.text = shared.value(v.toInt());
            else if (t == QLatin1String("inlineStr"))
                cell.text = itemText(child(c, QStringLiteral("is")));
            else if (t == QLatin1String("str") || t == QLatin1String("e"))
                cell.text = v;
            else if (t == QLatin1String("b"))
                cell.text = v == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
            else {
                cell.text = v;
                cell.numeric = !v.isEmpty();
            }
            cell.format = formats.value(c.attribute(QStringLiteral("s")).toInt());
            ws.m_cells.insert({row, col}, cell);
        }
    }
    for (const QDomElement& m : children(child(root, QStringLiteral("mergeCells")), QStringLiteral("mergeCell"))) {
        const QStringList ends = m.attribute(QStringLiteral("ref")).split(QLatin1Char(':'));
        int r1, c1, r2, c2;
        if (ends.size() == 2 && parseRef(ends[0], &r1, &c1) && parseRef(ends[1], &r2, &c2)) ws.merge(r1, c1, r2, c2);
    }
    // Pictures: the drawing the worksheet's relationships name, each anchor's cell and image.
    auto relTargets = [&](const QString& part) {
        QHash<QString, QString> targets;
        const QString dir = part.left(part.lastIndexOf(QLatin1Char('/')));
        const QString relsPart = dir + QStringLiteral("/_rels/") + part.mid(part.lastIndexOf(QLatin1Char('/')) + 1) + QStringLiteral(".rels");
        QDomDocument doc;
        if (!parse(pkg.parts.value(relsPart), &doc)) return targets;
        for (const QDomElement& r : children(doc.documentElement(), QStringLiteral("Relationship"))) {
            const QString t = r.attribute(QStringLiteral("Target"));
            targets.insert(r.attribute(QStringLiteral("Id")), t.startsWith(QLatin1Char('/')) ? t.mid(1) : QDir::cleanPath(dir + QLatin1Char('/') + t));
        }
        return targets;
    };
    const QDomElement drawingEl = child(root, QStringLiteral("drawing"));
    if (!drawingEl.isNull()) {
        const QString drawingPart = relTargets(ref->partName).value(relAttr(drawingEl, QStringLiteral("id")));
        const QHash<QString, QString> images = relTargets(drawingPart);
        QDomDocument drawing;
        if (parse(pkg.parts.value(drawingPart), &drawing)) {
            for (QDomElement anchor = drawing.documentElement().firstChildElement(); !anchor.isNull(); anchor = anchor.nextSiblingElement()) {
                const QDomElement from = child(anchor, QStringLiteral("from"));
                const QDomElement blip = child(child(child(anchor, QStringLiteral("pic")), QStringLiteral("blipFill")), QStringLiteral("blip"));
                if (from.isNull() || blip.isNull()) continue;
                QString embed;
                const QDomNamedNodeMap attrs = blip.attributes();
                for (int i = 0; i < attrs.count(); ++i)
                    if (attrs.item(i).nodeName().endsWith(QLatin1String(":embed"))) embed = attrs.item(i).nodeValue();
                QImage image;
                image.loadFromData(pkg.parts.value(images.value(embed)));
                ws.addPicture(child(from, QStringLiteral("row")).text().toInt(), child(from, QStringLiteral("col")).text().toInt(), image);
            }
        }
    }
    *out = ws;
    return true;
}

QList<QStringList> worksheetMatrix(const Worksheet& sheet)
{
    int rows = 0, cols = 0;
    for (auto it = sheet.cells().cbegin(); it != sheet.cells().cend(); ++it)
        if (!it.value().text.isEmpty()) {
            rows = qMax(rows, it.key().first + 1);
            cols = qMax(cols, it.key().second + 1);
        }
    QList<QStringList> m(rows, QStringList(cols));
    for (auto it = sheet.cells().cbegin(); it != sheet.cells().cend(); ++it)
        if (it.key().first < rows && it.key().second < cols) m[it.key().first][it.key().second] = it.value().text;
    return m;
}

bool isDateFormat(int numFmtId, const QString& code)
{
    if (code.isEmpty())
        return (numFmtId >= 14 && numFmtId <= 22) || (numFmtId >= 27 && numFmtId <= 36) || (numFmtId >= 45 && numFmtId <= 47) ||
               (numFmtId >= 50 && numFmtId <= 58);
    // Letters of day, month, year, hour and second outside quoted texts, escaped
    // characters and [colour] or [locale] sections.
    bool quoted = false;
    int bracket = 0;
    for (int i = 0; i < code.size(); ++i) {
        const QChar ch = code.at(i);
        if (quoted) {
            if (ch == QLatin1Char('"')) quoted = false;
            continue;
        }
        if (ch == QLatin1Char('"')) quoted = true;
        else if (ch == QLatin1Char('\\') || ch == QLatin1Char('_') || ch == QLatin1Char('*')) ++i;
        else if (ch == QLatin1Char('[')) ++bracket;
        else if (ch == QLatin1Char(']')) bracket = qMax(0, bracket - 1);
        else if (bracket == 0 && QStringLiteral("yYmMdDhHsS").contains(ch)) return !code.startsWith(QLatin1String("General"), Qt::CaseInsensitive);
    }
    return false;
}

namespace {

QString partLimitText(qint64 bytes)
{
    constexpr qint64 kMB = 1024 * 1024;
    if (bytes >= kMB && bytes % kMB == 0) return QString::number(bytes / kMB) + QStringLiteral("MB");
    return bytes >= 1024 ? QString::number(bytes / 1024) + QStringLiteral("KB") : QString::number(bytes) + QStringLiteral("字节");
}

// One part's XML read token by token as the part is inflated.
class StreamedPart {
public:
    StreamedPart(SheetReadControl* control, bool reportProgress) : m_control(control), m_progress(reportProgress) {}
    ZipPartReader::Open open(const QString& path, const QString& part, qint64 limit) { return m_zip.open(path, part, limit); }
    // The next token; false at the end of the document, on a fault (failed()), when the
    // part passes its limit (tooLarge()) or when the read is cancelled (cancelled()).
    bool next()
    {
        for (;;) {
            const QXmlStreamReader::TokenType t = xml.readNext();
            if (t == QXmlStreamReader::EndDocument) return false;
            if (!xml.hasError()) return true;
            if (xml.error() != QXmlStreamReader::PrematureEndOfDocumentError || m_zip.atEnd()) {
                m_failed = true;
                return false;
            }
            if (m_control && m_control->cancel.load()) {
                m_cancelled = true;
                return false;
            }
            QByteArray chunk;
            if (!m_zip.next(&chunk)) {
                m_failed = true;
                return false;
            }
            if (m_progress && m_control && m_zip.declaredSize() > 0)
                m_control->permille.store(int(qMin<qint64>(1000, m_zip.inflated() * 1000 / m_zip.declaredSize())));
            xml.addData(chunk);
        }
    }
    bool failed() const { return m_failed && !m_zip.tooLarge(); }
    bool tooLarge() const { return m_zip.tooLarge(); }
    bool cancelled() const { return m_cancelled; }

    QXmlStreamReader xml;

private:
    ZipPartReader m_zip;
    SheetReadControl* m_control;
    bool m_progress;
    bool m_failed = false;
    bool m_cancelled = false;
};

} // namespace

SheetReadEnd readWorksheetRows(const QString& path, const QString& name, const SheetReadLimits& limits, SheetReadControl* control,
                               const std::function<bool(int row, const StreamRow& cells)>& onRow, QString* error)
{
    QString err;
    QString& e = error ? *error : err;
    const QString fileName = QFileInfo(path).fileName();
    auto tooLarge = [&](const QString& part, qint64 limit) {
        e = QStringLiteral("工作簿的%1解压后超过%2，为防止耗尽内存不予读取（上限%2）：%3").arg(part, partLimitText(limit), fileName);
        return SheetReadEnd::Failed;
    };
    // A cell holds at most what a spreadsheet lets it hold.
    constexpr int kCellChars = 32767;
    auto tooLong = [&](int row) {
        e = row < 0 ? QStringLiteral("工作簿的共享字符串有超过%1个字符的，不予读取：%2").arg(kCellChars).arg(fileName)
                    : QStringLiteral("工作表第%1行有超过%2个字符的单元格，不予读取：%3").arg(row + 1).arg(kCellChars).arg(fileName);
        return SheetReadEnd::Failed;
    };
    auto damaged = [&]() {
        e = QStringLiteral("文件已损坏：%1").arg(fileName);
        return SheetReadEnd::Failed;
    };
    // The workbook's list of sheets and its relationships are small parts read whole.
    const qint64 listLimit = qMin(limits.maxPartBytes, SheetReadLimits::kListBytes);
    auto wholePart = [&](const QString& part, QByteArray* out) -> int { // 1 read, 0 missing, -1 refused
        ZipPartReader probe;
        const ZipPartReader::Open o = probe.open(path, part, listLimit);
        if (o == ZipPartReader::Open::Missing) return 0;
        if (o == ZipPartReader::Open::TooLarge || o == ZipPartReader::Open::Failed) {
            if (o == ZipPartReader::Open::TooLarge)
                tooLarge(part, listLimit);
            else
                damaged();
            return -1;
        }
        QByteArray chunk;
        while (!probe.atEnd()) {
            if (!probe.next(&chunk)) {
                if (probe.tooLarge())
                    tooLarge(part, listLimit);
                else
                    damaged();
                return -1;
            }
            out->append(chunk);
        }
        return 1;
    };

    QByteArray workbookXml, relsXml;
    const int gotWorkbook = wholePart(QStringLiteral("xl/workbook.xml"), &workbookXml);
    if (gotWorkbook < 0) return SheetReadEnd::Failed;
    if (gotWorkbook == 0) {
        e = QStringLiteral("文件不是Excel工作簿或无法打开：%1").arg(fileName);
        return SheetReadEnd::Failed;
    }
    if (wholePart(QStringLiteral("xl/_rels/workbook.xml.rels"), &relsXml) < 0) return SheetReadEnd::Failed;
    QDomDocument wb, rels;
    if (!parse(workbookXml, &wb) || !parse(relsXml, &rels)) {
        e = QStringLiteral("工作簿结构无法识别：%1").arg(fileName);
        return SheetReadEnd::Failed;
    }
    workbookXml.clear();
    relsXml.clear();
    QString sheetPart;
    for (const SheetRef& r : sheetRefs(wb, rels))
        if (name.isEmpty() || r.name == name) {
            sheetPart = r.partName;
            break;
        }
    if (sheetPart.isEmpty()) {
        e = QStringLiteral("找不到工作表：%1").arg(name);
        return SheetReadEnd::Failed;
    }
    QString sharedName, stylesName;
    for (const QDomElement& r : children(rels.documentElement(), QStringLiteral("Relationship"))) {
        const QString type = r.attribute(QStringLiteral("Type"));
        if (type.endsWith(QLatin1String("/sharedStrings"))) sharedName = resolveTarget(r.attribute(QStringLiteral("Target")));
        if (type.endsWith(QLatin1String("/styles"))) stylesName = resolveTarget(r.attribute(QStringLiteral("Target")));
    }

    // Which cell styles show numbers as dates.
    QList<bool> dateStyle;
    if (!stylesName.isEmpty()) {
        StreamedPart st(control, false);
        const ZipPartReader::Open o = st.open(path, stylesName, limits.maxPartBytes);
        if (o == ZipPartReader::Open::TooLarge) return tooLarge(stylesName, limits.maxPartBytes);
        if (o == ZipPartReader::Open::Failed) return damaged();
        if (o == ZipPartReader::Open::Ok) {
            QHash<int, QString> codes;
            bool inCellXfs = false;
            while (st.next()) {
                if (st.xml.isStartElement()) {
                    const QStringView n = st.xml.name();
                    const QXmlStreamAttributes a = st.xml.attributes();
                    if (n == QLatin1String("numFmt"))
                        codes.insert(a.value(QLatin1String("numFmtId")).toInt(), a.value(QLatin1String("formatCode")).toString());
                    else if (n == QLatin1String("cellXfs"))
                        inCellXfs = true;
                    else if (n == QLatin1String("xf") && inCellXfs) {
                        const int id = a.value(QLatin1String("numFmtId")).toInt();
                        dateStyle << isDateFormat(id, codes.value(id));
                    }
                } else if (st.xml.isEndElement() && st.xml.name() == QLatin1String("cellXfs")) {
                    inCellXfs = false;
                }
            }
            if (st.cancelled()) return SheetReadEnd::Cancelled;
            if (st.tooLarge()) return tooLarge(stylesName, limits.maxPartBytes);
            if (st.failed()) return damaged();
        }
    }

    // The shared strings: each item's own text, or its runs' texts joined (not the phonetic ones).
    QStringList shared;
    if (!sharedName.isEmpty()) {
        StreamedPart sst(control, false);
        const ZipPartReader::Open o = sst.open(path, sharedName, limits.maxPartBytes);
        if (o == ZipPartReader::Open::TooLarge) return tooLarge(sharedName, limits.maxPartBytes);
        if (o == ZipPartReader::Open::Failed) return damaged();
        if (o == ZipPartReader::Open::Ok) {
            QString item;
            qint64 kept = 0;
            bool inItem = false, inText = false;
            int phonetic = 0;
            while (sst.next()) {
                if (sst.xml.isStartElement()) {
                    const QStringView n = sst.xml.name();
                    if (n == QLatin1String("si")) {
                        inItem = true;
                        item.clear();
                    } else if (n == QLatin1String("rPh")) {
                        ++phonetic;
                    } else if (n == QLatin1String("t") && inItem && phonetic == 0) {
                        inText = true;
                    }
                } else if (sst.xml.isEndElement()) {
                    const QStringView n = sst.xml.name();
                    if (n == QLatin1String("si")) {
                        // What the table holds counts against the part's limit, so that
                        // many short items cannot hold more memory than the part may.
                        kept += 64 + qint64(item.size()) * 2;
                        if (kept > limits.maxPartBytes) return tooLarge(sharedName, limits.maxPartBytes);
                        shared << item;
                        inItem = false;
                    } else if (n == QLatin1String("rPh")) {
                        --phonetic;
                    } else if (n == QLatin1String("t")) {
                        inText = false;
                    }
                } else if (sst.xml.isCharacters() && inText) {
                    item += sst.xml.text();
                    if (item.size() > kCellChars) return tooLong(-1);
                }
            }
            if (sst.cancelled()) return SheetReadEnd::Cancelled;
            if (sst.tooLarge()) return tooLarge(sharedName, limits.maxPartBytes);
            if (sst.failed()) return damaged();
        }
    }

    constexpr int kMaxRowCells = 16384; // a spreadsheet's columns
    StreamedPart sheet(control, true);
    const ZipPartReader::Open o = sheet.open(path, sheetPart, limits.maxPartBytes);
    if (o == ZipPartReader::Open::TooLarge) return tooLarge(sheetPart, limits.maxPartBytes);
    if (o != ZipPartReader::Open::Ok) return damaged();
    StreamRow cells;
    int rows = 0, rowIndex = -1, lastRow = -1, col = -1, lastCol = -1, style = 0;
    QString type, value;
    bool inValue = false, inInline = false, inText = false;
    int phonetic = 0;
    while (sheet.next()) {
        QXmlStreamReader& x = sheet.xml;
        if (x.isStartElement()) {
            const QStringView n = x.name();
            if (n == QLatin1String("row")) {
                if (++rows > limits.maxRows) {
                    e = QStringLiteral("工作表超过%1行，不予读取（上限%1行）：%2").arg(limits.maxRows).arg(fileName);
                    return SheetReadEnd::Failed;
                }
                bool ok = false;
                const int r = x.attributes().value(QLatin1String("r")).toInt(&ok);
                rowIndex = ok && r >= 1 ? r - 1 : lastRow + 1;
                cells.clear();
                lastCol = -1;
            } else if (n == QLatin1String("c")) {
                const QXmlStreamAttributes a = x.attributes();
                int r = 0, c = 0;
                col = parseRef(a.value(QLatin1String("r")).toString(), &r, &c) ? c : lastCol + 1;
                type = a.value(QLatin1String("t")).toString();
                style = a.value(QLatin1String("s")).toInt();
                value.clear();
            } else if (n == QLatin1String("v")) {
                inValue = true;
            } else if (n == QLatin1String("is")) {
                inInline = true;
            } else if (n == QLatin1String("rPh")) {
                ++phonetic;
            } else if (n == QLatin1String("t") && inInline && phonetic == 0) {
                inText = true;
            }
        } else if (x.isCharacters()) {
            if (inValue || inText) {
                value += x.text();
                if (value.size() > kCellChars) return tooLong(rowIndex);
            }
        } else if (x.isEndElement()) {
            const QStringView n = x.name();
            if (n == QLatin1String("v")) {
                inValue = false;
            } else if (n == QLatin1String("t")) {
                inText = false;
            } else if (n == QLatin1String("rPh")) {
                --phonetic;
            } else if (n == QLatin1String("is")) {
                inInline = false;
            } else if (n == QLatin1String("c")) {
                lastCol = col;
                StreamCell cell;
                cell.col = col;
                if (type == QLatin1String("s")) {
                    cell.text = shared.value(value.toInt());
                } else if (type == QLatin1String("inlineStr") || type == QLatin1String("str")) {
                    cell.text = value;
                } else if (type == QLatin1String("e")) {
                    cell.kind = StreamCell::Error;
                    cell.text = value;
                } else if (type == QLatin1String("b")) {
                    cell.kind = StreamCell::Boolean;
                    cell.text = value == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
                } else {
                    cell.kind = dateStyle.value(style) ? StreamCell::Date : StreamCell::Number;
                    cell.text = value.trimmed();
                }
                if (!cell.text.isEmpty()) {
                    if (cells.size() >= kMaxRowCells) {
                        e = QStringLiteral("工作表第%1行的单元格超过%2个，不予读取：%3").arg(rowIndex + 1).arg(kMaxRowCells).arg(fileName);
                        return SheetReadEnd::Failed;
                    }
                    cells << cell;
                }
            } else if (n == QLatin1String("row")) {
                lastRow = rowIndex;
                if (control && control->cancel.load()) return SheetReadEnd::Cancelled;
                if (!cells.isEmpty() && !onRow(rowIndex, cells)) return SheetReadEnd::Stopped;
            } else if (n == QLatin1String("sheetData")) {
                if (control) control->permille.store(1000);
                return SheetReadEnd::Done;
            }
        }
    }
    if (sheet.cancelled()) return SheetReadEnd::Cancelled;
    if (sheet.tooLarge()) return tooLarge(sheetPart, limits.maxPartBytes);
    if (sheet.failed()) return damaged();
    if (control) control->permille.store(1000);
    return SheetReadEnd::Done;
}
