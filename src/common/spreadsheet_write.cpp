// Writing: one worksheet into a new or existing workbook (see spreadsheet.h).
#include "common/spreadsheet.h"

#include "common/spreadsheet_parts.h"

#include <QBuffer>
#include <QDomDocument>
#include <QFileInfo>
#include <QXmlStreamWriter>
#include <utility>

namespace {

// Two relationship namespaces are in play: kRelNs qualifies the r:id and r:embed attributes inside
// parts, while kPkgRelNs is the namespace of the .rels parts themselves. They are not
// interchangeable.
const QString kMainNs = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
const QString kRelNs = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString kPkgRelNs = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");
const QString kSheetType = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet");
const QString kSheetContent = QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml");

bool writePackage(const QString& path, const Package& pkg, QString* error)
{
    return writeZipPackage(path, pkg, error);
}

// The tag's prefix with its colon, so that it can be put straight before a local name:
// "x:workbook" gives "x:", and "workbook" gives an empty string. Elements added to a parsed part
// need the prefix that part uses, or they would land in another namespace.
QString prefixOf(const QDomElement& e)
{
    const QString t = e.tagName();
    const int colon = t.indexOf(QLatin1Char(':'));
    return colon < 0 ? QString() : t.left(colon + 1);
}

QByteArray serialise(const QDomDocument& doc)
{
    // An indent of -1 makes Qt add no line breaks or spaces of its own, which would otherwise
    // become part of mixed text. The declaration is added just when the document did not bring one
    // along.
    QByteArray out = doc.toByteArray(-1);
    if (!out.startsWith("<?xml")) out.prepend("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n");
    return out;
}

// The prefix a root element binds to the relationships namespace, without a colon: xmlns:r gives
// "r". It is empty when no prefix is bound; a default xmlns does not count, since unprefixed
// attributes never take the default namespace.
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
    // Column letters are a base 26 without a zero digit, hence the n - 1 in both the remainder and
    // the division. Column 27 starts as n = 28: 27 % 26 = 1 gives B, then n = 27 / 26 = 1 gives A,
    // so the name is "AB". Column 25 stops after one letter, "Z".
    for (int n = col + 1; n > 0; n = (n - 1) / 26) s.prepend(QChar(u'A' + (n - 1) % 26));
    return s;
}

// Takes zero-based indexes and gives the one-based form used in the file: row 2, column 1 is "B3".
QString cellRef(int row, int col)
{
    return columnName(col) + QString::number(row + 1);
}

// ---- a new, empty workbook ------------------------------------------------

Package emptyWorkbook()
{
    // Five parts are the least this code works with: the content types, the package relationships,
    // the workbook, its relationships and the styles. There is no worksheet yet, so the package is
    // not complete until writeWorksheet has added one.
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
    // The empty sheets element has to be here: writeWorksheet appends its sheet entry to it and
    // refuses a workbook that lacks it.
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
    // Cell format 0, font 0, fill 0 and border 0 are the plain defaults that StyleBook::xfFor
    // falls back on. Book::open also borrows this part for a workbook without styles.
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
    // Has to succeed before any other method is used, since the list handles and the prefix are
    // set here. Existing entries are never moved or removed afterwards: cells refer to them by
    // position, so new ones go at the end.
    bool load(const QByteArray& data)
    {
        if (!parse(data, &m_doc)) return false;
        const QDomElement root = m_doc.documentElement();
        // Set before the calls of ensure, which build missing lists through make and so need the
        // prefix.
        m_prefix = prefixOf(root);
        m_fonts = ensure(QStringLiteral("fonts"));
        m_fills = ensure(QStringLiteral("fills"));
        m_borders = ensure(QStringLiteral("borders"));
        m_xfs = ensure(QStringLiteral("cellXfs"));
        // The entries the workbook holds, so that an identical one is shared.
        for (auto [list, index] : {std::pair{&m_fonts, &m_fontIndex}, std::pair{&m_fills, &m_fillIndex},
                                   std::pair{&m_borders, &m_borderIndex}, std::pair{&m_xfs, &m_xfIndex}}) {
            const QList<QDomElement> items = children(*list, singular(localName(*list)));
            // When the workbook holds identical entries, the lowest position wins: with entries 0
            // and 3 alike, the key leads to 0. The duplicates stay in the list, as cells may point
            // at them.
            for (int i = 0; i < items.size(); ++i)
                if (!index->contains(canonical(items[i]))) index->insert(canonical(items[i]), i);
        }
        return true;
    }
    // The cell format `base` of the workbook with the number format of `f` (its code,
    // or its built-in id) in place of its own.
    int xfWithNumberFormat(int base, const SheetFormat& f)
    {
        // Used when a value is put into a cell that already has a look: everything of the base
        // format but its number format is carried over. The result is an index into cellXfs, for
        // the cell's s attribute.
        const QList<QDomElement> xfs = children(m_xfs, QStringLiteral("xf"));
        // A copy is changed, not the entry, because other cells may use the same entry. A base
        // outside the list leaves a null element, and a plain format with all ids 0 is built
        // instead.
        QDomElement xf = base >= 0 && base < xfs.size() ? xfs[base].cloneNode(true).toElement() : QDomElement();
        if (xf.isNull()) {
            xf = make(QStringLiteral("xf"));
            for (const char* a : {"fontId", "fillId", "borderId", "xfId"}) xf.setAttribute(QLatin1String(a), 0);
        }
        // A format code takes precedence over the built-in id, which is read just when the code is
        // empty.
        xf.setAttribute(QStringLiteral("numFmtId"), f.numFmtCode.isEmpty() ? f.numFmt : numFmtFor(f.numFmtCode));
        xf.setAttribute(QStringLiteral("applyNumberFormat"), 1);
        return shared(m_xfs, m_xfIndex, xf);
    }
    // Turns a format into its index in cellXfs, adding font, fill and border entries as needed.
    // The default format gives 0 without touching the styles, and sheetXml then leaves the s
    // attribute out.
    int xfFor(const SheetFormat& f)
    {
        if (f == SheetFormat()) return 0;
        // A linear search, needing no more of SheetFormat than equality. The list gains one entry
        // per distinct format, not per cell, and a hit skips building the elements and their
        // comparison keys again.
        for (const auto& [fmt, id] : m_made)
            if (fmt == f) return id;
        QDomElement xf = make(QStringLiteral("xf"));
        const int numFmt = f.numFmtCode.isEmpty() ? f.numFmt : numFmtFor(f.numFmtCode);
        xf.setAttribute(QStringLiteral("numFmtId"), numFmt);
        // Size 0, an empty face and no bold together mean that the format asks for nothing of its
        // own, and font 0 is used. One of the three is enough for a separate font.
        const bool ownFont = f.fontSize > 0 || !f.fontName.isEmpty() || f.bold;
        xf.setAttribute(QStringLiteral("fontId"), ownFont ? fontFor(f.fontSize, f.fontName, f.bold) : 0);
        xf.setAttribute(QStringLiteral("fillId"), f.fill.isValid() ? fillFor(f.fill) : 0);
        xf.setAttribute(QStringLiteral("borderId"), f.border ? borderId() : 0);
        xf.setAttribute(QStringLiteral("xfId"), 0);
        // The apply flags tell the reader to take that aspect from this entry and not from the
        // cell style it is based on, so they are set just for what differs from the default.
        if (numFmt) xf.setAttribute(QStringLiteral("applyNumberFormat"), 1);
        if (ownFont) xf.setAttribute(QStringLiteral("applyFont"), 1);
        if (f.fill.isValid()) xf.setAttribute(QStringLiteral("applyFill"), 1);
        if (f.border) xf.setAttribute(QStringLiteral("applyBorder"), 1);
        if (f.hAlign != SheetFormat::HGeneral || f.vAlign != SheetFormat::VBottom) {
            xf.setAttribute(QStringLiteral("applyAlignment"), 1);
            QDomElement al = make(QStringLiteral("alignment"));
            // Both tables are indexed by the enumerators of SheetFormat, so their order must
            // follow the enumerators' values. A new alignment needs its word added here, or the
            // index runs past the end.
            static const char* h[] = {"general", "left", "center", "right"};
            static const char* v[] = {"bottom", "top", "center"};
            if (f.hAlign != SheetFormat::HGeneral) al.setAttribute(QStringLiteral("horizontal"), QLatin1String(h[f.hAlign]));
            if (f.vAlign != SheetFormat::VBottom) al.setAttribute(QStringLiteral("vertical"), QLatin1String(v[f.vAlign]));
            xf.appendChild(al);
        }
        // Even a format asked for the first time may match an entry the workbook already had, in
        // which case nothing is appended and that entry's index is remembered.
        const int id = shared(m_xfs, m_xfIndex, xf);
        m_made.append({f, id});
        return id;
    }
    QByteArray bytes() const { return serialise(m_doc); }

private:
    // The element belongs to the document but has no place in it until a caller inserts it.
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
    // An element's form for comparing: its name, its attributes in name order, its
    // children and text, whatever the prefix or the attributes' order in the file.
    static QString canonical(const QDomElement& e)
    {
        // The key for finding equal entries. A font with children b and sz 11 becomes
        // "font[]{b[]{}sz[val=11]{}}", with or without a prefix in the file. Children keep their
        // document order, so the same children in another order give another key and hence a
        // separate entry.
        QStringList attrs;
        const QDomNamedNodeMap map = e.attributes();
        for (int i = 0; i < map.count(); ++i) {
            const QDomAttr a = map.item(i).toAttr();
            // Namespace declarations say nothing about formatting, and may stand on one of two
            // otherwise equal elements, so they are left out of the key.
            if (a.name() != QLatin1String("xmlns") && !a.name().startsWith(QLatin1String("xmlns:")))
                attrs << a.name() + QLatin1Char('=') + a.value();
        }
        // Sorting makes the key independent of the order in which the attribute map yields its
        // items.
        attrs.sort();
        QString out = localName(e) + QLatin1Char('[') + attrs.join(QLatin1Char('|')) + QLatin1Char(']') + QLatin1Char('{');
        for (QDomNode n = e.firstChild(); !n.isNull(); n = n.nextSibling()) {
            if (n.isElement())
                out += canonical(n.toElement());
            else if (n.isText())
                out += n.nodeValue();
        }
        return out + QLatin1Char('}');
    }
    // The name of a list's entries: "borders" gives "border" by dropping the last letter, while
    // cellXfs does not follow that pattern and is mapped by hand.
    static QString singular(const QString& list) { return list == QLatin1String("cellXfs") ? QStringLiteral("xf") : list.chopped(1); }
    // The index of an identical entry of the list, or of the item appended to it.
    int shared(QDomElement& list, QHash<QString, int>& index, const QDomElement& item)
    {
        // The key describes the item as it is now. An item must therefore be finished before it is
        // handed over: changing it afterwards would leave the index pointing at contents that are
        // no longer there.
        const QString key = canonical(item);
        const auto it = index.constFind(key);
        if (it != index.cend()) return *it;
        const int id = append(list, item);
        index.insert(key, id);
        return id;
    }
    // Gives the zero-based position of the new last entry. The count attribute is recounted from
    // the children, not incremented, so a missing or wrong count in the file is put right. For
    // numFmts the position is of no use, as those go by id.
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
        // Looked up on each call and not kept as a member, because the list is optional and is
        // created here just when a format code is needed.
        QDomElement list = child(m_doc.documentElement(), QStringLiteral("numFmts"));
        if (list.isNull()) {
            // The list comes first in the style sheet.
            list = make(QStringLiteral("numFmts"));
            m_doc.documentElement().insertBefore(list, m_doc.documentElement().firstChild());
        }
        // Number formats are referred to by id, not by position, so a new one takes the id after
        // the largest in use: with 165 and 170 present it is 171, with an empty list 164. Smaller
        // ids in the file cannot pull it below 164.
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
    // Looks twice before adding a font: first by what was asked for, then by content through
    // shared. With an 11 point default, size 11 bold and size 0 bold are different requests but
    // end at the same entry.
    int fontFor(double size, const QString& face, bool bold)
    {
        const QString key = QStringLiteral("%1|%2|%3").arg(size).arg(face).arg(bold);
        const auto it = m_fontIds.constFind(key);
        if (it != m_fontIds.cend()) return *it;
        // A copy of the workbook's default font with the wanted size, face and weight.
        QDomElement base = child(m_fonts, QStringLiteral("font"));
        // The copy keeps what the request does not mention, such as the character set or family.
        // Without cloning, the default font itself would change, and with it the cells that use
        // it.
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
        const int id = shared(m_fonts, m_fontIndex, font);
        m_fontIds.insert(key, id);
        return id;
    }
    int fillFor(const QColor& colour)
    {
        // rgb() ignores the alpha channel, so colours that differ just in transparency share one
        // fill.
        const QRgb rgb = colour.rgb();
        const auto it = m_fillIds.constFind(rgb);
        if (it != m_fillIds.cend()) return *it;
        // The first two fills are the reserved none and gray125.
        while (children(m_fills, QStringLiteral("fill")).size() < 2) {
            // Readers treat positions 0 and 1 as reserved whatever they hold, so a solid fill put
            // there would not show. On an empty list the first pass adds none and the second
            // gray125; a list of one entry gets just the second.
            QDomElement reserved = make(QStringLiteral("fill"));
            QDomElement pattern = make(QStringLiteral("patternFill"));
            pattern.setAttribute(QStringLiteral("patternType"),
                                 children(m_fills, QStringLiteral("fill")).isEmpty() ? QStringLiteral("none") : QStringLiteral("gray125"));
            reserved.appendChild(pattern);
            m_fillIndex.insert(canonical(reserved), append(m_fills, reserved));
        }
        QDomElement fill = make(QStringLiteral("fill"));
        QDomElement pattern = make(QStringLiteral("patternFill"));
        pattern.setAttribute(QStringLiteral("patternType"), QStringLiteral("solid"));
        QDomElement fg = make(QStringLiteral("fgColor"));
        // The value is ARGB with full opacity in front. Red 0, green 160, blue 255 gives
        // "FF00A0FF"; without padding to six digits the leading zeros would be lost and the value
        // would be too short.
        fg.setAttribute(QStringLiteral("rgb"), QStringLiteral("FF%1").arg(rgb & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper());
        pattern.appendChild(fg);
        QDomElement bg = make(QStringLiteral("bgColor"));
        bg.setAttribute(QStringLiteral("indexed"), 64);
        pattern.appendChild(bg);
        fill.appendChild(pattern);
        const int id = shared(m_fills, m_fillIndex, fill);
        m_fillIds.insert(rgb, id);
        return id;
    }
    // SheetFormat has a border either on or off here, so there is one border entry to make, and a
    // single remembered id stands in for a cache.
    int borderId()
    {
        if (m_border >= 0) return m_border;
        // Formats without a border refer to id 0. In an empty list the thin border would take that
        // place and appear on all of them, so an empty border goes in first.
        if (children(m_borders, QStringLiteral("border")).isEmpty()) {
            QDomElement none = make(QStringLiteral("border"));
            m_borderIndex.insert(canonical(none), append(m_borders, none));
        }
        QDomElement b = make(QStringLiteral("border"));
        // The schema fixes the order of the sides: left, right, top, bottom, then diagonal.
        for (const char* side : {"left", "right", "top", "bottom"}) {
            QDomElement s = make(QLatin1String(side));
            s.setAttribute(QStringLiteral("style"), QStringLiteral("thin"));
            QDomElement c = make(QStringLiteral("color"));
            c.setAttribute(QStringLiteral("auto"), 1);
            s.appendChild(c);
            b.appendChild(s);
        }
        b.appendChild(make(QStringLiteral("diagonal")));
        m_border = shared(m_borders, m_borderIndex, b);
        return m_border;
    }

    QDomDocument m_doc;
    QString m_prefix;
    // Handles to nodes inside m_doc, not copies: appending through them changes the document that
    // bytes() writes.
    QDomElement m_fonts, m_fills, m_borders, m_xfs;
    // Formats already asked for, each with its index in cellXfs.
    QList<QPair<SheetFormat, int>> m_made;
    // These two caches are keyed by the request (size, face and weight, or colour), while the four
    // indexes below are keyed by an entry's canonical form. All of them hold positions in their
    // lists.
    QHash<QString, int> m_fontIds;
    QHash<QRgb, int> m_fillIds;
    QHash<QString, int> m_fontIndex, m_fillIndex, m_borderIndex, m_xfIndex;
    // Position of the thin border, or -1 until a cell first needs it.
    int m_border = -1;
};

// The worksheet's part; `drawingRel` names the relationship of its drawing part (empty: none).
QByteArray sheetXml(const Worksheet& sheet, StyleBook& styles, const QString& drawingRel = QString())
{
    // The schema fixes the order of the blocks: cols, sheetData, mergeCells, drawing. Each cell's
    // format is registered in `styles` on the way, so this must run before Book::save writes the
    // style part.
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
            // Keys are zero-based and the file counts from one, with min and max both inclusive:
            // column 2 of width 12.5 becomes min 3, max 3. Each column gets its own element, even
            // where neighbours have equal widths.
            w.writeAttribute(QStringLiteral("min"), QString::number(it.key() + 1));
            w.writeAttribute(QStringLiteral("max"), QString::number(it.key() + 1));
            w.writeAttribute(QStringLiteral("width"), QString::number(it.value(), 'g', 15));
            w.writeAttribute(QStringLiteral("customWidth"), QStringLiteral("1"));
            // A width of zero or less is the worksheet's way of saying that the column is hidden.
            if (it.value() <= 0) w.writeAttribute(QStringLiteral("hidden"), QStringLiteral("1"));
        }
        w.writeEndElement();
    }
    w.writeStartElement(QStringLiteral("sheetData"));
    // -1 means that no row element is open yet; otherwise this is the row being written, still to
    // be closed.
    int openRow = -1;
    // Relies on the cells coming in order of row and then column. A row is closed as soon as
    // another one starts, so scattered cells of one row would produce that row twice.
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
        // The text of a numeric cell goes into the file unchanged, so it must already be a number
        // in the file's notation, with a point for decimals and no grouping.
        if (c.numeric) {
            w.writeTextElement(QStringLiteral("v"), c.text);
        } else if (!c.text.isEmpty()) {
            // An inline string keeps the text within the worksheet, so the workbook's shared
            // string table need not be read or extended. A cell that is neither numeric nor has
            // text keeps just its reference and format, which is how empty formatted cells are
            // written.
            w.writeAttribute(QStringLiteral("t"), QStringLiteral("inlineStr"));
            w.writeStartElement(QStringLiteral("is"));
            w.writeStartElement(QStringLiteral("t"));
            // Readers may drop white space at the ends of a text element that does not ask to keep
            // it.
            if (c.text.trimmed() != c.text) w.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
            w.writeCharacters(c.text);
            w.writeEndElement();
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    // Closes the last row. A sheet without cells has none open, and its empty sheetData is still
    // written because the schema requires it.
    if (openRow >= 0) w.writeEndElement();
    w.writeEndElement(); // sheetData
    if (!sheet.merges().isEmpty()) {
        w.writeStartElement(QStringLiteral("mergeCells"));
        w.writeAttribute(QStringLiteral("count"), QString::number(sheet.merges().size()));
        for (const QRect& m : sheet.merges()) {
            w.writeEmptyElement(QStringLiteral("mergeCell"));
            // The rectangle's x axis is columns and its y axis rows, and QRect's right() and
            // bottom() are inclusive. QRect(0, 0, 2, 1) therefore covers two columns of one row
            // and gives "A1:B1".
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
    // Declared before an element is open, so the writer puts these namespaces on the next start
    // element, the root.
    w.writeNamespace(xdr, QStringLiteral("xdr"));
    w.writeNamespace(a, QStringLiteral("a"));
    w.writeNamespace(kRelNs, QStringLiteral("r"));
    w.writeStartElement(xdr, QStringLiteral("wsDr"));
    for (int i = 0; i < pictures.size(); ++i) {
        const SheetPicture& p = pictures[i];
        w.writeStartElement(xdr, QStringLiteral("oneCellAnchor"));
        w.writeStartElement(xdr, QStringLiteral("from"));
        // Anchors count columns and rows from zero, unlike cell references, so the indexes go out
        // without the + 1.
        w.writeTextElement(xdr, QStringLiteral("col"), QString::number(p.col));
        w.writeTextElement(xdr, QStringLiteral("colOff"), QStringLiteral("0"));
        w.writeTextElement(xdr, QStringLiteral("row"), QString::number(p.row));
        w.writeTextElement(xdr, QStringLiteral("rowOff"), QStringLiteral("0"));
        w.writeEndElement();
        w.writeEmptyElement(xdr, QStringLiteral("ext"));
        // A picture 100 pixels wide gives 952500. The widening to 64 bits comes before the
        // multiplication, because a 32-bit product would overflow above 225457 pixels.
        w.writeAttribute(QStringLiteral("cx"), QString::number(qint64(p.image.width()) * 9525));
        w.writeAttribute(QStringLiteral("cy"), QString::number(qint64(p.image.height()) * 9525));
        w.writeStartElement(xdr, QStringLiteral("pic"));
        w.writeStartElement(xdr, QStringLiteral("nvPicPr"));
        w.writeEmptyElement(xdr, QStringLiteral("cNvPr"));
        // The id has to be unique within the drawing; the visible names count from 1.
        w.writeAttribute(QStringLiteral("id"), QString::number(i + 2));
        w.writeAttribute(QStringLiteral("name"), QStringLiteral("Picture %1").arg(i + 1));
        w.writeEmptyElement(xdr, QStringLiteral("cNvPicPr"));
        w.writeEndElement();
        w.writeStartElement(xdr, QStringLiteral("blipFill"));
        w.writeEmptyElement(a, QStringLiteral("blip"));
        // Ties picture i to an image by position alone. The relationships written beside this
        // drawing must list the images in the same order as `pictures`.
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
        // The shape's size repeats the anchor's, so the two must be changed together.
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

// Ids follow from position: the first pair becomes rId1, the second rId2. The callers write these
// ids into other parts without asking for them, so the order of the list is part of the contract.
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

// ---- parts and their relationships ----------------------------------------

// The relationships part of a part ("xl/worksheets/sheet1.xml" → "xl/worksheets/_rels/sheet1.xml.rels").
QString relsPartOf(const QString& part)
{
    // A name without a slash works too: lastIndexOf gives -1, so left(0) is empty and "a.xml"
    // becomes "_rels/a.xml.rels".
    const int slash = part.lastIndexOf(QLatin1Char('/'));
    return part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1) + QStringLiteral(".rels");
}

// The parts a relationships part names inside the package (external targets left out).
QStringList internalTargets(const Package& pkg, const QString& relsPart)
{
    QDomDocument doc;
    // A relationships part that cannot be parsed counts as naming nothing.
    if (!parse(pkg.parts.value(relsPart), &doc)) return {};
    // Relative targets start from the folder of the part that owns the relationships, one level
    // above _rels. For "xl/worksheets/_rels/sheet1.xml.rels" the base is "xl/worksheets", and
    // "../drawings/drawing1.xml" resolves to "xl/drawings/drawing1.xml". The package's own
    // "_rels/.rels" has an empty base.
    const int at = relsPart.lastIndexOf(QLatin1String("_rels/"));
    const QString base = at > 0 ? relsPart.left(at - 1) : QString();
    QStringList out;
    for (const QDomElement& r : children(doc.documentElement(), QStringLiteral("Relationship"))) {
        if (r.attribute(QStringLiteral("TargetMode")).compare(QLatin1String("External"), Qt::CaseInsensitive) == 0) continue;
        const QString t = r.attribute(QStringLiteral("Target"));
        // A leading slash means the package root, while part names in Package have none, so it is
        // cut off.
        out << (t.startsWith(QLatin1Char('/')) ? t.mid(1) : QDir::cleanPath(base.isEmpty() ? t : base + QLatin1Char('/') + t));
    }
    return out;
}

// Takes a part out of the package with its content type: a package may name any part
// in an override, its relationships parts too, and an override of a part the package
// no longer holds makes it unsound. Part names are compared as the package format
// does, without regard to case.
void removePart(Package& pkg, QDomDocument& types, const QString& part)
{
    pkg.remove(part);
    const QString name = QLatin1Char('/') + part;
    // children() hands back a list of its own, so removing nodes from the document does not
    // disturb the loop.
    for (const QDomElement& o : children(types.documentElement(), QStringLiteral("Override")))
        if (o.attribute(QStringLiteral("PartName")).compare(name, Qt::CaseInsensitive) == 0) types.documentElement().removeChild(o);
}

// Drops each of the parts that no relationships part of the package names any more,
// with its own relationships and the parts only they named, and their content types.
void dropUnreferenced(Package& pkg, QDomDocument& types, QStringList candidates)
{
    // Works as a queue. If a removed sheet named drawing1 and that names image1, dropping drawing1
    // queues image1, which goes as well unless another relationships part names it. Targets are
    // queued just when their owner's relationships part is removed, so the queue runs out.
    while (!candidates.isEmpty()) {
        const QString part = candidates.takeFirst();
        // A part can be queued more than once, or be gone already by the time its turn comes.
        if (!pkg.has(part)) continue;
        bool named = false;
        // All relationships parts of the package are searched, so the caller must first have
        // removed the one whose targets it passes in; otherwise that part would still keep them
        // alive.
        for (const QString& n : pkg.order)
            if (n.endsWith(QLatin1String(".rels")) && internalTargets(pkg, n).contains(part)) {
                named = true;
                break;
            }
        if (named) continue;
        const QString rels = relsPartOf(part);
        if (pkg.has(rels)) {
            // The targets have to be read before the part that lists them is removed.
            candidates << internalTargets(pkg, rels);
            removePart(pkg, types, rels);
        }
        removePart(pkg, types, part);
    }
}

// ---- the workbook as a write opens it --------------------------------------

struct Book {
    QString path;
    Package pkg;
    // Parsed copies of three parts. Changes to them reach pkg in save(), so until then code that
    // reads pkg, internalTargets included, sees these parts as they were opened.
    QDomDocument wb, rels, types;
    StyleBook styles;
    QString stylesName;
    // True when the workbook had no usable style part and the built-in one takes its place.
    bool newStyles = false;
    static inline const QString wbName = QStringLiteral("xl/workbook.xml");
    static inline const QString relsName = QStringLiteral("xl/_rels/workbook.xml.rels");
    static inline const QString typesName = QStringLiteral("[Content_Types].xml");

    // Loads the package and the parts that both writing functions change. On false, `e` holds the
    // reason and nothing has been written to disk. A missing file is accepted just with `create`,
    // and exists in memory alone until save().
    bool open(const QString& file, bool create, QString& e)
    {
        path = file;
        if (QFileInfo::exists(path)) {
            if (!readPackage(path, &pkg, &e)) return false;
        } else if (create) {
            pkg = emptyWorkbook();
        } else {
            e = QStringLiteral("文件不是Excel工作簿或无法打开：%1").arg(path);
            return false;
        }
        if (!parse(pkg.parts.value(wbName), &wb) || !parse(pkg.parts.value(relsName), &rels) ||
            !parse(pkg.parts.value(typesName), &types)) {
            e = QStringLiteral("工作簿结构无法识别：%1").arg(path);
            return false;
        }
        // Styles: the workbook's own, or a new style part when it has none.
        for (const QDomElement& r : children(rels.documentElement(), QStringLiteral("Relationship")))
            if (r.attribute(QStringLiteral("Type")).endsWith(QLatin1String("/styles")))
                stylesName = resolveTarget(r.attribute(QStringLiteral("Target")));
        // Taken from the relationships and not assumed, since a workbook may keep its styles under
        // another name. A relationship whose part is absent from the package is treated as having
        // no styles.
        if (stylesName.isEmpty() || !pkg.has(stylesName)) {
            stylesName = QStringLiteral("xl/styles.xml");
            newStyles = true;
            styles.load(emptyWorkbook().parts.value(stylesName));
        } else if (!styles.load(pkg.parts.value(stylesName))) {
            e = QStringLiteral("工作簿样式无法识别：%1").arg(path);
            return false;
        }
        // A new part must be reachable through a relationship and have a content type, or readers
        // would ignore or reject it. The relationship's target is relative to the workbook's
        // folder, the override's name to the package root. The bytes follow in save().
        if (newStyles) {
            addRelationship(QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles"),
                            QStringLiteral("styles.xml"));
            addOverride(stylesName, QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"));
        }
        return true;
    }

    // Gives back the new id, which the caller writes as the r:id of its element. With rId1 and
    // rId7 present it is rId8. Ids of another form are skipped, as they cannot collide with "rId"
    // and a number.
    QString addRelationship(const QString& type, const QString& relTarget)
    {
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
    }
    void addOverride(const QString& part, const QString& contentType)
    {
        // `part` comes without a leading slash, which the content types require and which is added
        // here. No check is made for an existing override, so this is meant for parts that have
        // just been created.
        QDomElement o = types.createElement(prefixOf(types.documentElement()) + QStringLiteral("Override"));
        o.setAttribute(QStringLiteral("PartName"), QLatin1Char('/') + part);
        o.setAttribute(QStringLiteral("ContentType"), contentType);
        types.documentElement().appendChild(o);
    }

    // The calculation chain may name formula cells of a rewritten sheet: it is
    // dropped, and the spreadsheet program builds it again.
    void dropCalcChain()
    {
        // The part, its content type and its relationship go together; a relationship left behind
        // would point at nothing.
        const QString chain = QStringLiteral("xl/calcChain.xml");
        if (!pkg.has(chain)) return;
        removePart(pkg, types, chain);
        for (const QDomElement& r : children(rels.documentElement(), QStringLiteral("Relationship")))
            if (r.attribute(QStringLiteral("Type")).endsWith(QLatin1String("/calcChain"))) rels.documentElement().removeChild(r);
    }

    // Formulas of other sheets hold the results they had when last calculated: the
    // reader is asked to calculate them all again on load.
    void askFullCalculation()
    {
        // An existing calcPr keeps its other attributes, so calling this again changes nothing.
        QDomElement root = wb.documentElement();
        QDomElement calc = child(root, QStringLiteral("calcPr"));
        if (calc.isNull()) {
            calc = wb.createElement(prefixOf(root) + QStringLiteral("calcPr"));
            // Its place in the workbook part: before the elements that follow it.
            static const QStringList after{
                QStringLiteral("oleSize"),        QStringLiteral("customWorkbookViews"), QStringLiteral("pivotCaches"),
                QStringLiteral("smartTagPr"),     QStringLiteral("smartTagTypes"),       QStringLiteral("webPublishing"),
                QStringLiteral("fileRecoveryPr"), QStringLiteral("webPublishObjects"),   QStringLiteral("extLst")};
            // The schema orders the workbook's children, so a new calcPr goes in front of the
            // first element that must follow it. With sheets, definedNames and extLst it lands
            // before extLst; with none from the list it goes last.
            QDomElement before;
            for (QDomElement c = root.firstChildElement(); !c.isNull() && before.isNull(); c = c.nextSiblingElement())
                if (after.contains(localName(c))) before = c;
            if (before.isNull())
                root.appendChild(calc);
            else
                root.insertBefore(calc, before);
        }
        calc.setAttribute(QStringLiteral("fullCalcOnLoad"), 1);
    }

    // Visibility is the default in the file, so removing the attributes is enough. Both levels
    // matter: a sheet's state hides that sheet, while the first view's visibility hides the whole
    // workbook window.
    void show(const QString& sheetName)
    {
        QDomElement root = wb.documentElement();
        for (QDomElement s : children(child(root, QStringLiteral("sheets")), QStringLiteral("sheet")))
            if (s.attribute(QStringLiteral("name")) == sheetName) s.removeAttribute(QStringLiteral("state"));
        QList<QDomElement> views = children(child(root, QStringLiteral("bookViews")), QStringLiteral("workbookView"));
        if (!views.isEmpty()) views.first().removeAttribute(QStringLiteral("visibility"));
    }

    // The last step of a write. Formats must have been registered and the worksheet part put into
    // pkg by now, because the style part is serialised here and later additions would not reach
    // the file.
    bool save(QString& e)
    {
        pkg.put(wbName, serialise(wb));
        pkg.put(stylesName, styles.bytes());
        pkg.put(relsName, serialise(rels));
        pkg.put(typesName, serialise(types));
        return writePackage(path, pkg, &e);
    }
};

// What of the worksheet a spreadsheet cannot hold, in words; empty when all fits.
QString sizeRefusal(const Worksheet& sheet)
{
    // Indexes are zero-based, so the limit itself is the first index refused: with a limit of N
    // rows, index N - 1 still fits. An empty result means that the position fits.
    auto beyond = [](int row, int col) {
        if (row >= SheetLimits::kRows) return QStringLiteral("工作表超过%1行，不予写入（上限%1行）").arg(SheetLimits::kRows);
        if (col >= SheetLimits::kColumns) return QStringLiteral("工作表超过%1列，不予写入（上限%1列）").arg(SheetLimits::kColumns);
        return QString();
    };
    // Stops at the first thing that does not fit, so the message names one cause even when there
    // are several.
    for (auto it = sheet.cells().cbegin(); it != sheet.cells().cend(); ++it) {
        const QString why = beyond(it.key().first, it.key().second);
        if (!why.isEmpty()) return why;
        // size() counts UTF-16 units, so a character outside the basic plane counts as two.
        if (it.value().text.size() > SheetLimits::kCellChars)
            return QStringLiteral("工作表第%1行第%2列的单元格超过%3个字符，不予写入")
                .arg(it.key().first + 1)
                .arg(it.key().second + 1)
                .arg(SheetLimits::kCellChars);
    }
    for (const QRect& m : sheet.merges()) {
        // Only the far corner is measured against the limits, which is why a corner above or left
        // of the sheet needs its own test.
        const QString why = m.top() < 0 || m.left() < 0 ? QStringLiteral("合并区域超出工作表") : beyond(m.bottom(), m.right());
        if (!why.isEmpty()) return why;
    }
    for (auto it = sheet.columnWidths().cbegin(); it != sheet.columnWidths().cend(); ++it)
        if (it.key() >= SheetLimits::kColumns) return beyond(0, it.key());
    // Just the cell a picture is anchored to is checked, not how far the picture reaches.
    for (const SheetPicture& p : sheet.pictures()) {
        const QString why = beyond(p.row, p.col);
        if (!why.isEmpty()) return why;
    }
    return {};
}

} // namespace

// Adds the sheet, or replaces the one of the same name and leaves the others in place. The sheet
// is checked before the file is read, and all changes are made in memory until the final save, so
// an earlier refusal leaves the file on disk as it was.
bool writeWorksheet(const QString& path, const Worksheet& sheet, QString* error)
{
    QString err;
    // Lets the rest of the function report into `e` whether or not the caller wants the message.
    QString& e = error ? *error : err;
    e.clear();
    if (!isValidSheetName(sheet.name, &e)) return false;
    for (const QRect& a : sheet.merges())
        for (const QRect& b : sheet.merges())
            if (&a != &b && a.intersects(b)) {
                e = QStringLiteral("合并区域重叠");
                return false;
            }
    e = sizeRefusal(sheet);
    if (!e.isEmpty()) return false;

    Book book;
    if (!book.open(path, true, e)) return false;
    Package& pkg = book.pkg;

    const QList<SheetRef> refs = sheetRefs(book.wb, book.rels);
    QString target;
    for (const SheetRef& r : refs) {
        // An exact match means replacing that sheet. A name that differs just in case, "Data"
        // against "data", is refused, because spreadsheet programs treat the two as the same name.
        if (r.name == sheet.name)
            target = r.partName;
        else if (r.name.compare(sheet.name, Qt::CaseInsensitive) == 0) {
            e = QStringLiteral("工作表名称“%1”与已有的工作表“%2”冲突").arg(sheet.name, r.name);
            return false;
        }
    }

    if (target.isEmpty()) {
        // Takes the first free number, so with sheet1 and sheet3 present the new part is sheet2.
        // The number has no bearing on the sheet's position or name.
        int n = 1;
        while (pkg.has(QStringLiteral("xl/worksheets/sheet%1.xml").arg(n))) ++n;
        target = QStringLiteral("xl/worksheets/sheet%1.xml").arg(n);
        const QString id = book.addRelationship(kSheetType, QStringLiteral("worksheets/sheet%1.xml").arg(n));
        book.addOverride(target, kSheetContent);
        QDomElement root = book.wb.documentElement();
        QDomElement sheets = child(root, QStringLiteral("sheets"));
        if (sheets.isNull()) {
            e = QStringLiteral("工作簿结构无法识别：%1").arg(path);
            return false;
        }
        // The sheetId is a numbering of its own, apart from both the part's number and the
        // relationship id. One above the largest in use keeps it unique.
        int maxSheetId = 0;
        for (const SheetRef& r : refs) maxSheetId = qMax(maxSheetId, r.element.attribute(QStringLiteral("sheetId")).toInt());
        // The id attribute must be in the relationships namespace. The prefix the workbook already
        // binds to it is used; without one, r is declared on the root first.
        QString rp = relPrefix(root);
        if (rp.isEmpty()) {
            rp = QStringLiteral("r");
            root.setAttribute(QStringLiteral("xmlns:r"), kRelNs);
        }
        QDomElement s = book.wb.createElement(prefixOf(root) + QStringLiteral("sheet"));
        s.setAttribute(QStringLiteral("name"), sheet.name);
        s.setAttribute(QStringLiteral("sheetId"), maxSheetId + 1);
        s.setAttribute(rp + QStringLiteral(":id"), id);
        sheets.appendChild(s);
    } else {
        // The replaced sheet keeps its part name, relationship, content type and place among the
        // tabs; just its contents are written anew further down.
        book.dropCalcChain();
        // The replaced sheet's relationships (its notes, drawings, tables …) go with
        // it, and so do the parts nothing else names.
        const QString oldRels = relsPartOf(target);
        if (pkg.has(oldRels)) {
            // The order matters: read the targets, remove the relationships part, then drop what
            // is left unnamed. With the part still present, dropUnreferenced would find its
            // targets named and keep them all.
            const QStringList named = internalTargets(pkg, oldRels);
            removePart(pkg, book.types, oldRels);
            dropUnreferenced(pkg, book.types, named);
        }
    }
    book.askFullCalculation();
    if (sheet.makeVisible) book.show(sheet.name);

    // The worksheet's own relationships hold its drawing only.
    const QString sheetRels = relsPartOf(target);
    // Stays empty without pictures, and sheetXml then writes no drawing element.
    QString drawingRel;
    if (!sheet.pictures().isEmpty()) {
        // The search comes after the old sheet's parts were dropped, so the numbers they used may
        // be taken again.
        int d = 1;
        while (pkg.has(QStringLiteral("xl/drawings/drawing%1.xml").arg(d))) ++d;
        const QString drawing = QStringLiteral("xl/drawings/drawing%1.xml").arg(d);
        QList<QPair<QString, QString>> imageRels;
        for (int i = 0; i < sheet.pictures().size(); ++i) {
            // Each picture goes into the package before the next search starts, which is what
            // keeps two pictures of this loop from getting the same number.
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
        // The drawing refers to its images as rId1, rId2 and so on, which holds because imageRels
        // was filled in the order of sheet.pictures().
        pkg.put(drawing, drawingXml(sheet.pictures()));
        pkg.put(QStringLiteral("xl/drawings/_rels/drawing%1.xml.rels").arg(d), relationshipsXml(imageRels));
        pkg.put(sheetRels, relationshipsXml({{QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/drawing"),
                                              QStringLiteral("../drawings/drawing%1.xml").arg(d)}}));
        // The general xml content type does not identify a drawing, so its part needs an override.
        // Images are covered by one default for the png extension, added just when missing because
        // an extension may be declared once.
        book.addOverride(drawing, QStringLiteral("application/vnd.openxmlformats-officedocument.drawing+xml"));
        bool pngDefault = false;
        for (const QDomElement& dflt : children(book.types.documentElement(), QStringLiteral("Default")))
            if (dflt.attribute(QStringLiteral("Extension")).compare(QLatin1String("png"), Qt::CaseInsensitive) == 0) pngDefault = true;
        if (!pngDefault) {
            QDomElement dflt = book.types.createElement(prefixOf(book.types.documentElement()) + QStringLiteral("Default"));
            dflt.setAttribute(QStringLiteral("Extension"), QStringLiteral("png"));
            dflt.setAttribute(QStringLiteral("ContentType"), QStringLiteral("image/png"));
            book.types.documentElement().insertBefore(dflt, book.types.documentElement().firstChild());
        }
        // The sheet's relationships part was written above with a single entry, and
        // relationshipsXml numbers from 1.
        drawingRel = QStringLiteral("rId1");
    }
    // Has to come before save, since this call adds the sheet's formats to book.styles. For a
    // replaced sheet it overwrites the old part.
    pkg.put(target, sheetXml(sheet, book.styles, drawingRel));
    return book.save(e);
}

namespace {

// A cell element without its value: no formula, value, inline text or type.
void clearValue(QDomElement& c)
{
    // The child is looked up again after each removal, so repeated elements go too. The cell's
    // reference and style stay, and with them its look.
    for (const QString& n : {QStringLiteral("f"), QStringLiteral("v"), QStringLiteral("is")})
        for (QDomElement v = child(c, n); !v.isNull(); v = child(c, n)) c.removeChild(v);
    // A type left behind would change how the next value is read: under a shared string type a
    // number would be taken for an index into the string table.
    c.removeAttribute(QStringLiteral("t"));
}

} // namespace

// Puts values into a sheet that must already exist and keeps the rest of its contents. Of `values`
// it uses the cells, the name and makeVisible; widths, merges and pictures are not applied, though
// sizeRefusal checks them as well. `cleared` counts columns in x and rows in y, both from zero.
bool fillWorksheet(const QString& path, const Worksheet& values, const QRect& cleared, QString* error)
{
    QString err;
    QString& e = error ? *error : err;
    e.clear();
    e = sizeRefusal(values);
    if (!e.isEmpty()) return false;
    Book book;
    if (!book.open(path, false, e)) return false;
    QString part;
    for (const SheetRef& r : sheetRefs(book.wb, book.rels))
        if (r.name == values.name) part = r.partName;
    QDomDocument doc;
    if (part.isEmpty() || !parse(book.pkg.parts.value(part), &doc)) {
        e = QStringLiteral("找不到工作表：%1").arg(values.name);
        return false;
    }
    QDomElement root = doc.documentElement();
    const QString prefix = prefixOf(root);
    QDomElement data = child(root, QStringLiteral("sheetData"));
    if (data.isNull()) {
        e = QStringLiteral("工作表结构无法识别：%1").arg(values.name);
        return false;
    }

    // Every row and cell by its place; those that leave their place implicit get it written.
    QMap<int, QDomElement> rows;
    // Columns are kept sorted because finding a new cell's neighbour and the used range depend on
    // it.
    QHash<int, QMap<int, QDomElement>> cells;
    int lastRow = -1;
    for (QDomElement r : children(data, QStringLiteral("row"))) {
        bool ok = false;
        const int n = r.attribute(QStringLiteral("r")).toInt(&ok) - 1;
        // A row without a usable number follows the one before it: after row 5 it is row 6.
        // Writing the number down pins its place, which would otherwise shift once rows are
        // inserted in front of it.
        const int row = ok && n >= 0 ? n : lastRow + 1;
        r.setAttribute(QStringLiteral("r"), row + 1);
        rows.insert(row, r);
        lastRow = row;
        int lastCol = -1;
        for (QDomElement c : children(r, QStringLiteral("c"))) {
            int cr = 0, cc = 0;
            if (!parseRef(c.attribute(QStringLiteral("r")), &cr, &cc)) {
                // The same rule for cells: one without a reference that follows C2 becomes D2.
                cc = lastCol + 1;
                c.setAttribute(QStringLiteral("r"), cellRef(row, cc));
            }
            cells[row].insert(cc, c);
            lastCol = cc;
        }
    }
    // Clearing comes before the new values are entered, so a value inside the cleared area
    // survives. The cells themselves stay, with their formats.
    for (auto r = cells.begin(); r != cells.end(); ++r)
        for (auto c = r->begin(); c != r->end(); ++c)
            if (cleared.contains(QPoint(c.key(), r.key()))) clearValue(*c);

    // The style a new cell of the row and column has.
    auto inheritedStyle = [&](int row, int col) {
        // A row's own format takes precedence over the column's. The column ranges are one-based
        // and inclusive, so min 2 and max 4 cover the indexes 1 to 3. Without either, the default
        // format 0 applies.
        const QDomElement r = rows.value(row);
        if (!r.isNull() && r.attribute(QStringLiteral("customFormat")) == QLatin1String("1"))
            return r.attribute(QStringLiteral("s")).toInt();
        for (const QDomElement& c : children(child(root, QStringLiteral("cols")), QStringLiteral("col")))
            if (c.attribute(QStringLiteral("min")).toInt() <= col + 1 && col + 1 <= c.attribute(QStringLiteral("max")).toInt())
                return c.attribute(QStringLiteral("style")).toInt();
        return 0;
    };
    for (auto it = values.cells().cbegin(); it != values.cells().cend(); ++it) {
        const int row = it.key().first;
        const int col = it.key().second;
        const SheetCell& v = it.value();
        // The number format is the one part of a value's format that is applied here; font, fill,
        // border and alignment stay those of the sheet.
        const bool ownFormat = v.format.numFmt != 0 || !v.format.numFmtCode.isEmpty();
        QDomElement c = cells.value(row).value(col);
        // An empty value still clears a cell that exists, but does not create one.
        if (c.isNull() && !v.numeric && v.text.isEmpty() && !ownFormat) continue; // nothing to write
        QDomElement r = rows.value(row);
        if (r.isNull()) {
            r = doc.createElement(prefix + QStringLiteral("row"));
            r.setAttribute(QStringLiteral("r"), row + 1);
            // Rows must stand in ascending order in the file. With rows 2 and 7 present, a new row
            // 4 goes before 7, the first one above it.
            const auto next = rows.upperBound(row);
            if (next == rows.end())
                data.appendChild(r);
            else
                data.insertBefore(r, *next);
            rows.insert(row, r);
        }
        r.removeAttribute(QStringLiteral("spans")); // a hint of the cells' span, which may grow
        if (c.isNull()) {
            c = doc.createElement(prefix + QStringLiteral("c"));
            c.setAttribute(QStringLiteral("r"), cellRef(row, col));
            const int style = inheritedStyle(row, col);
            if (style) c.setAttribute(QStringLiteral("s"), style);
            // Within a row the cells are kept in column order in the same way, and recording the
            // new one lets later cells find their place and the used range include it.
            QMap<int, QDomElement>& rowCells = cells[row];
            const auto next = rowCells.upperBound(col);
            if (next == rowCells.end())
                r.appendChild(c);
            else
                r.insertBefore(c, *next);
            rowCells.insert(col, c);
        }
        // Needed for cells outside `cleared` as well: an old formula or type would otherwise stand
        // beside the new value.
        clearValue(c);
        // Builds on the style the cell has by now, its own or an inherited one, so a date put into
        // a bordered cell keeps the border. A cell without a style starts from format 0.
        if (ownFormat)
            c.setAttribute(QStringLiteral("s"), book.styles.xfWithNumberFormat(c.attribute(QStringLiteral("s")).toInt(), v.format));
        if (v.numeric) {
            QDomElement val = doc.createElement(prefix + QStringLiteral("v"));
            val.appendChild(doc.createTextNode(v.text));
            c.appendChild(val);
        } else if (!v.text.isEmpty()) {
            c.setAttribute(QStringLiteral("t"), QStringLiteral("inlineStr"));
            QDomElement is = doc.createElement(prefix + QStringLiteral("is"));
            QDomElement t = doc.createElement(prefix + QStringLiteral("t"));
            if (v.text.trimmed() != v.text) t.setAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
            t.appendChild(doc.createTextNode(v.text));
            is.appendChild(t);
            c.appendChild(is);
        }
    }
    // The used range the sheet declares covers every cell.
    QDomElement dimension = child(root, QStringLiteral("dimension"));
    // A sheet that declares no range is left without one, since the element is optional.
    if (!dimension.isNull() && !cells.isEmpty()) {
        // Starts with the bounds crossed over, so that the first cell sets all four. Cells at B2
        // and D5 give "B2:D5", and if no cell was met, top stays above bottom and the old range is
        // kept.
        int top = SheetLimits::kRows, left = SheetLimits::kColumns, bottom = 0, right = 0;
        for (auto r = cells.cbegin(); r != cells.cend(); ++r) {
            if (r->isEmpty()) continue;
            top = qMin(top, r.key());
            bottom = qMax(bottom, r.key());
            left = qMin(left, r->firstKey());
            right = qMax(right, r->lastKey());
        }
        if (top <= bottom) dimension.setAttribute(QStringLiteral("ref"), cellRef(top, left) + QLatin1Char(':') + cellRef(bottom, right));
    }
    // Clearing and filling may have removed formulas that the chain lists, and formulas elsewhere
    // may depend on the new values.
    book.dropCalcChain();
    book.askFullCalculation();
    if (values.makeVisible) book.show(values.name);
    // The sheet is not among the parts that Book::save serialises, so it has to be put back into
    // the package first.
    book.pkg.put(part, serialise(doc));
    return book.save(e);
}
