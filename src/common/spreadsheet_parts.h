#pragma once
// The workbook package and the XML helpers the spreadsheet files share: parts read
// prefix-blind (parts may carry any namespace prefix), the sheet list, cell references.

#include <QDir>
#include <QDomDocument>
#include <QHash>
#include <QList>
#include <QString>

#include "common/zippackage.h"

namespace {

// ---- the package: its parts in their order --------------------------------

using Package = ZipPackage;

inline bool readPackage(const QString& path, Package* pkg, QString* error)
{
    if (!readZipPackage(path, pkg, error) || !pkg->has(QStringLiteral("xl/workbook.xml"))) {
        *error = QStringLiteral("文件不是Excel工作簿或无法打开：%1").arg(path);
        return false;
    }
    return true;
}

// ---- XML helpers (prefix-blind: parts may carry any namespace prefix) -----

inline QString localName(const QDomElement& e)
{
    const QString t = e.tagName();
    const int colon = t.indexOf(QLatin1Char(':'));
    return colon < 0 ? t : t.mid(colon + 1);
}

inline QDomElement child(const QDomElement& parent, const QString& name)
{
    for (QDomElement c = parent.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        if (localName(c) == name) return c;
    return {};
}

inline QList<QDomElement> children(const QDomElement& parent, const QString& name)
{
    QList<QDomElement> out;
    for (QDomElement c = parent.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        if (localName(c) == name) out << c;
    return out;
}

inline bool parse(const QByteArray& data, QDomDocument* doc)
{
    return static_cast<bool>(doc->setContent(data));
}

// The attribute of an element in the relationships namespace (r:id, whatever the prefix).
inline QString relAttr(const QDomElement& e, const QString& local)
{
    const QDomNamedNodeMap attrs = e.attributes();
    for (int i = 0; i < attrs.count(); ++i) {
        const QDomAttr a = attrs.item(i).toAttr();
        if (a.name().endsWith(QLatin1Char(':') + local)) return a.value();
    }
    return {};
}

// A relationship target of the workbook, as a part name.
inline QString resolveTarget(const QString& target)
{
    if (target.startsWith(QLatin1Char('/'))) return target.mid(1);
    return QDir::cleanPath(QStringLiteral("xl/") + target);
}

struct SheetRef {
    QString name;
    QString partName;
    QDomElement element;
};

inline QList<SheetRef> sheetRefs(const QDomDocument& workbook, const QDomDocument& rels)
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

inline bool parseRef(const QString& ref, int* row, int* col)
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

} // namespace
