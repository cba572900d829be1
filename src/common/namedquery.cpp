/*
 * Rewrites a statement with ":name" values into one with positional marks in a single pass from
 * left to right. The pass copies quoted runs, comments and casts unchanged, so a colon or question
 * mark inside them is never taken for a parameter. NamedQuery picks the text for a back end and
 * sends it through the same pass.
 */
#include "common/namedquery.h"

namespace {

bool startsName(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_'; }
bool inName(QChar c) { return startsName(c) || (c >= u'0' && c <= u'9'); }

// The index just past a quoted run that starts at `from` (its quote `q` doubled inside).
qsizetype pastQuoted(const QString& s, qsizetype from, QChar q)
{
    // For 'it''s' starting at 0, the pair at 3 and 4 is skipped and the quote at 6 ends the run,
    // giving 7. An unclosed run extends to the end of the text.
    qsizetype i = from + 1;
    while (i < s.size()) {
        if (s.at(i) == q) {
            if (i + 1 < s.size() && s.at(i + 1) == q) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return i;
}

} // namespace

BoundStatement bindByName(const QString& sql, const QVariantMap& values, const QString& queryName)
{
    const auto fail = [&](const QString& what) {
        return DbError(QStringLiteral("语句%1%2").arg(queryName.isEmpty() ? QString() : QStringLiteral("“%1”").arg(queryName), what));
    };
    BoundStatement out;
    out.sql.reserve(sql.size());
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql.at(i);
        if (c == u'\'' || c == u'"') {
            const qsizetype end = pastQuoted(sql, i, c);
            out.sql += QStringView(sql).mid(i, end - i);
            i = end;
        } else if (c == u'-' && i + 1 < sql.size() && sql.at(i + 1) == u'-') {
            qsizetype end = sql.indexOf(u'\n', i);
            if (end < 0) end = sql.size();
            out.sql += QStringView(sql).mid(i, end - i);
            i = end;
        } else if (c == u'/' && i + 1 < sql.size() && sql.at(i + 1) == u'*') {
            qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            end = end < 0 ? sql.size() : end + 2;
            out.sql += QStringView(sql).mid(i, end - i);
            i = end;
        } else if (c == u':' && i + 1 < sql.size() && sql.at(i + 1) == u':') {
            // Both colons go at once; otherwise the second one in "::date" would start a parameter
            // named date.
            out.sql += QStringLiteral("::");
            i += 2;
        } else if (c == u':' && i + 1 < sql.size() && startsName(sql.at(i + 1))) {
            // With x = 1 and y = 2, "a = :x OR b = :y OR c = :x" becomes "a = ? OR b = ? OR c = ?"
            // with binds 1, 2, 1.
            qsizetype end = i + 1;
            while (end < sql.size() && inName(sql.at(end))) ++end;
            const QString name = sql.mid(i + 1, end - i - 1);
            const auto v = values.constFind(name);
            if (v == values.cend()) throw fail(QStringLiteral("缺少参数 :%1 的值").arg(name));
            out.sql += u'?';
            out.binds << *v;
            i = end;
        } else if (c == u'?') {
            throw fail(QStringLiteral("混用了按位置的参数 ?"));
        } else {
            out.sql += c;
            ++i;
        }
    }
    return out;
}

QString named(const QString& fragment, const QString& name)
{
    if (!fragment.contains(u'?')) throw DbError(QStringLiteral("片段“%1”没有参数，不能命名为 :%2").arg(fragment, name));
    QString out = fragment;
    // Every mark gets the same name, so a fragment with several marks binds one value to all of
    // them.
    return out.replace(u'?', u':' + name);
}

BoundStatement NamedQuery::boundAs(DbBackend backend, const QVariantMap& values) const
{
    return bindByName(text(backend), values, name);
}
