// Writing: one worksheet into a new or existing workbook (see spreadsheet.h).
#include "common/spreadsheet.h"

#include "common/spreadsheet_parts.h"

#include <QBuffer>
#include <QDomDocument>
#include <QFileInfo>
#include <QXmlStreamWriter>

namespace {

const QString kMainNs = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
const QString kRelNs = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString kPkgRelNs = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");
const QString kSheetType = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet");
const QString kSheetContent = QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml");

bool writePackage(const QString& path, const Package& pkg, QString* error)
{
    return writeZipPackage(path, pkg, error);
}

QString prefixOf(const QDomElement& e)
{
    const QString t = e.tagName();
    const int colon = t.indexOf(QLatin1Char(':'));
    return colon < 0 ? QString() : t.left(colon + 1);
}

QByteArray serialise(const QDomDocument& doc)
{
    QByteArray out = doc.toByteArray(-1);
    if (!out.startsWith("<?xml")) out.prepend("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n");
    return out;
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
