/*
 * Prints a report laid out by a stored format: collectReport sorts the format's items by category,
 * runs its head and list queries and gathers texts and sums; drawReport then lays the result out
 * page by page without touching the database. ItemPainter draws a page in two passes, first the
 * single items of head and foot, then as many list rows as fit. The data refers to items by index,
 * so both steps must get the same item list. Values are held as text and shaped by patterns at
 * drawing time. A format that cannot be printed ends the run with a DbError refusal.
 */
#include "notices/reportprinter.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>

#include "common/amountwords.h"
#include "common/db.h"
#include "common/printsurface.h"
#include "common/settings.h"
#include "common/text.h"

namespace notices::reportprinter {

using notices::printformats::PrintFormat;
using notices::printformats::PrintFormatItem;

namespace {

// A value of a record as the report printer holds it: text, NULL as empty.
QString reportValueText(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return QString();
    switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime: {
        const QDateTime t = v.toDateTime();
        // Midnight is taken as a date without a time: 2024-03-01 00:00:00 gives "2024-03-01".
        return t.time() == QTime(0, 0) ? t.date().toString(QStringLiteral("yyyy-MM-dd"))
                                       : t.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    case QMetaType::Double:
    case QMetaType::Float: return plainNumber(Decimal::fromDouble(v.toDouble()));
    default: return v.toString();
    }
}

// Which columns of a query's record are number columns, by column.
QList<bool> numberColumns(const QSqlRecord& rec)
{
    QList<bool> out(rec.count());
    for (int c = 0; c < rec.count(); ++c) {
        // Taken from the declared field type, not from a value, so it holds for rows where the
        // column is NULL or comes as text.
        const int type = rec.field(c).metaType().id();
        out[c] = type == QMetaType::Double || type == QMetaType::Float;
    }
    return out;
}

// A value of a column as the report printer holds it: a number column (numberColumns)
// in plain decimal form whatever the back end hands back (the server's NUMERIC comes as
// text with its scale, "1234.5000").
QString fieldText(const QSqlQuery& q, const QList<bool>& numbers, int column)
{
    const QVariant v = q.value(column);
    // Only text in a number column is parsed; a code such as "007" in a text column keeps its
    // zeros. Text that does not parse falls through unchanged.
    if (!v.isNull() && v.typeId() == QMetaType::QString && numbers.value(column))
        if (const std::optional<Decimal> n = Decimal::parse(v.toString())) return plainNumber(*n);
    return reportValueText(v);
}

// The value a total adds: NULL counts 0; a value that is no number cannot be added and
// ends the document.
Decimal summand(const QVariant& v, const QString& name, const QString& formatName)
{
    if (v.isNull() || !v.isValid()) return Decimal();
    switch (v.typeId()) {
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        if (const std::optional<Decimal> n = Decimal::parse(v.toString())) return *n;
        throw DbError::refusal(S("打印格式“%1”的字段“%2”的值“%3”不是数字，不能合计，不能打印。").arg(formatName, name, v.toString()));
    }
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime:
        throw DbError::refusal(S("打印格式“%1”的字段“%2”的值“%3”不是数字，不能合计，不能打印。").arg(formatName, name, reportValueText(v)));
    default: return Decimal::fromVariant(v);
    }
}

// A text read as a date (and time): the stored ISO forms and the typed ones.
bool reportDateOf(const QString& text, QDateTime* out)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return false;
    // Each form has to match the whole text, so "2024-03-05 08:30" fails the first and is taken by
    // the third. `out` is written only on success.
    for (const char* f : {"yyyy-MM-dd hh:mm:ss", "yyyy-MM-ddThh:mm:ss", "yyyy-MM-dd hh:mm", "yyyy-MM-ddThh:mm:ss.zzz",
                          "yyyy/M/d h:mm:ss", "yyyy/M/d"}) {
        const QDateTime d = QDateTime::fromString(t, QLatin1String(f));
        if (d.isValid()) {
            *out = d;
            return true;
        }
    }
    // "20240305" is read as a date here, so applyPattern does not treat such eight digits as a day
    // count.
    for (const char* f : {"yyyy-MM-dd", "yyyy-M-d", "yyyyMMdd"}) {
        const QDate d = QDate::fromString(t, QLatin1String(f));
        if (d.isValid()) {
            *out = QDateTime(d, QTime(0, 0));
            return true;
        }
    }
    return false;
}

// Copies the pattern and replaces its parts, in either letter case: "mm" is always the month and
// "nn" the minute. Characters outside these parts, a single "m" included, are copied as they
// stand. "yyyy/mm" with 2024-03-05 gives "2024/03".
QString datePattern(const QDateTime& t, const QString& pattern)
{
    QString out;
    for (int i = 0; i < pattern.size();) {
        const QString rest = pattern.mid(i);
        auto starts = [&](const char* token) { return rest.startsWith(QLatin1String(token), Qt::CaseInsensitive); };
        if (starts("yyyy")) {
            out += QString::number(t.date().year()).rightJustified(4, QLatin1Char('0'));
            i += 4;
        } else if (starts("mm")) {
            out += QString::number(t.date().month()).rightJustified(2, QLatin1Char('0'));
            i += 2;
        } else if (starts("dd")) {
            out += QString::number(t.date().day()).rightJustified(2, QLatin1Char('0'));
            i += 2;
        } else if (starts("hh")) {
            out += QString::number(t.time().hour()).rightJustified(2, QLatin1Char('0'));
            i += 2;
        } else if (starts("nn")) {
            out += QString::number(t.time().minute()).rightJustified(2, QLatin1Char('0'));
            i += 2;
        } else if (starts("ss")) {
            out += QString::number(t.time().second()).rightJustified(2, QLatin1Char('0'));
            i += 2;
        } else {
            out += pattern.at(i);
            ++i;
        }
    }
    return out;
}

bool isNumberPatternChar(QChar c)
{
    return c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('.') || c == QLatin1Char(',');
}

bool hasDateParts(const QString& pattern)
{
    for (const char* part : {"yyyy", "mm", "dd", "hh", "nn", "ss"})
        if (pattern.contains(QLatin1String(part), Qt::CaseInsensitive)) return true;
    return false;
}

// A pattern read once: a list writes thousands of values with the same few patterns.
struct ValuePattern {
    QString text;
    bool dated = false;   // date and time parts: values are written as dates
    bool literal = false; // no digit placeholder: a number gives the pattern itself
    bool percent = false, grouped = false, point = false;
    // minInt: digits the whole part is padded to; minFrac: decimals always written; maxFrac:
    // decimals kept by rounding, never more than Decimal::kScale.
    int minInt = 0, minFrac = 0, maxFrac = 0;
    QString prefix, suffix;
};

// Splits a number pattern into prefix, placeholder run and suffix. "¥#,##0.00元" gives prefix "¥",
// body "#,##0.00", suffix "元", grouping on, minInt 1, minFrac 2 and maxFrac 2.
ValuePattern readPattern(const QString& pattern)
{
    ValuePattern p;
    p.text = pattern;
    p.dated = hasDateParts(pattern);
    if (p.dated) return p;
    int first = -1, last = -1;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        // The run starts at 0 or # only; a point or comma before that belongs to the prefix. The
        // first other character ends it, and later placeholders are plain suffix text.
        if (c == QLatin1Char('0') || c == QLatin1Char('#') || (first >= 0 && isNumberPatternChar(c))) {
            if (first < 0) first = i;
            last = i;
        } else if (first >= 0) {
            break;
        }
    }
    if (first < 0) {
        p.literal = true;
        return p;
    }
    p.prefix = pattern.left(first);
    p.suffix = pattern.mid(last + 1);
    const QString body = pattern.mid(first, last - first + 1);
    p.percent = pattern.contains(QLatin1Char('%'));
    const int point = int(body.indexOf(QLatin1Char('.')));
    p.point = point >= 0;
    const QString intPart = point < 0 ? body : body.left(point);
    const QString fracPart = point < 0 ? QString() : body.mid(point + 1);
    p.grouped = intPart.contains(QLatin1Char(','));
    p.minInt = int(intPart.count(QLatin1Char('0')));
    for (const QChar c : fracPart) {
        if (c == QLatin1Char('0')) {
            ++p.maxFrac;
            // A 0 makes every decimal up to it compulsory: "0.0#" gives minFrac 1 and maxFrac 2,
            // "0.#0" gives 2 and 2.
            p.minFrac = p.maxFrac;
        } else if (c == QLatin1Char('#')) {
            ++p.maxFrac;
        }
    }
    p.maxFrac = qMin(p.maxFrac, Decimal::kScale);
    p.minFrac = qMin(p.minFrac, p.maxFrac);
    return p;
}

QString numberPattern(Decimal v, const ValuePattern& p)
{
    // 0.125 under "0.0%" becomes 12.5 before rounding; the percent sign itself comes from the
    // suffix.
    if (p.percent) v = v * Decimal(100);
    const Decimal r = v.round(p.maxFrac);
    // Taken after rounding, so -0.004 with two decimals prints without a minus.
    const bool negative = r.isNegative();
    const std::uint64_t a = std::uint64_t(negative ? -r.raw() : r.raw());
    std::uint64_t unit = 1;
    // raw() counts units of 1/kOne. The fraction is cut to maxFrac digits by dividing by `unit`;
    // nothing is lost, as the value is already rounded to that many.
    for (int i = p.maxFrac; i < Decimal::kScale; ++i) unit *= 10;
    std::uint64_t whole = a / std::uint64_t(Decimal::kOne);
    std::uint64_t frac = (a % std::uint64_t(Decimal::kOne)) / unit;

    // The whole part: no digit for 0, padded to the pattern's zeros, then grouped.
    char16_t digits[32];
    int nd = 0;
    while (whole != 0) {
        digits[nd++] = char16_t(u'0' + whole % 10);
        whole /= 10;
    }
    const int intLength = qMax(nd, p.minInt);
    QString out;
    out.reserve(p.prefix.size() + p.suffix.size() + intLength + intLength / 3 + p.maxFrac + 2);
    out += p.prefix;
    if (negative) out += QLatin1Char('-');
    // `digits` holds the number from its last digit up, so this runs downwards; places beyond nd
    // are padding zeros. For 1234 the comma follows the digit at i = 3, giving "1,234".
    for (int i = intLength - 1; i >= 0; --i) {
        out += QChar(i < nd ? digits[i] : u'0');
        if (p.grouped && i > 0 && i % 3 == 0) out += QLatin1Char(',');
    }
    if (p.point) {
        out += QLatin1Char('.');
        // Filled for maxFrac digits, so Decimal::kScale must stay at 8 or below.
        char16_t fd[8];
        for (int i = p.maxFrac - 1; i >= 0; --i) {
            fd[i] = char16_t(u'0' + frac % 10);
            frac /= 10;
        }
        // Zeros at the end are dropped down to minFrac: under "#.##" 0.5 prints as ".5", and 3 as
        // "3." because the point stays.
        int keep = p.maxFrac;
        while (keep > p.minFrac && fd[keep - 1] == u'0') --keep;
        for (int i = 0; i < keep; ++i) out += QChar(fd[i]);
    }
    out += p.suffix;
    return out;
}

// A value written with a pattern read by readPattern (the rules of formatPattern).
QString applyPattern(const QString& value, const ValuePattern& p)
{
    if (p.dated) {
        QDateTime t;
        // A date is tried before a number, and text that is neither goes out unchanged.
        if (reportDateOf(value, &t)) return datePattern(t, p.text);
        const std::optional<Decimal> n = Decimal::parse(value.trimmed());
        if (!n) return value;
        // A number under a date pattern: days counted from 1899-12-30.
        const QDateTime base(QDate(1899, 12, 30), QTime(0, 0));
        // The fraction is the time of day: 1.5 adds 129600 seconds, rounded to whole seconds.
        return datePattern(base.addSecs(qint64(std::llround(n->toDouble() * 86400.0))), p.text);
    }
    const std::optional<Decimal> n = Decimal::parse(value.trimmed());
    if (!n) return value;
    if (p.literal) return p.text;
    return numberPattern(*n, p);
}

QString withoutBlanks(QString s)
{
    s.remove(QLatin1Char(' '));
    return s;
}

// The category word of a foot item's head twin ("底部合计" → "合计").
QString headTwin(const QString& category)
{
    static const QString foot = S("底部");
    if (category.startsWith(foot)) {
        const QString rest = category.mid(foot.size());
        static const QStringList twins = {S("文字"), S("时间"), S("页码"), S("页数"), S("图片"),
                                          S("线段"), S("字段"), S("合计"), S("大写")};
        // An unknown word after the prefix keeps the whole category, which then matches no branch
        // of drawItem, so the item is not drawn.
        if (twins.contains(rest)) return rest;
    }
    return category;
}

QString valueByName(const QStringList& names, const QStringList& values, const QString& name)
{
    // A repeated name finds the first entry. A name without a value gives empty text, not an
    // error.
    const int i = int(names.indexOf(name));
    return i >= 0 && i < values.size() ? values.at(i) : QString();
}

// Column of a record by name: exact, else ignoring case (the server folds unquoted
// ASCII names to lower case). -1 when none.
int columnOf(const QSqlRecord& rec, const QString& name)
{
    int i = rec.indexOf(name);
    if (i >= 0) return i;
    for (int c = 0; c < rec.count(); ++c)
        if (rec.fieldName(c).compare(name, Qt::CaseInsensitive) == 0) return c;
    return -1;
}

QList<int> columnsOf(const QSqlRecord& rec, const QStringList& names, const QString& formatName)
{
    QList<int> out;
    for (const QString& n : names) {
        const int c = columnOf(rec, n);
        if (c < 0) throw DbError::refusal(S("打印格式“%1”的查询没有字段“%2”，不能打印。").arg(formatName, n));
        out << c;
    }
    return out;
}

// Runs a stored statement of a format and hands its rows to `read`: one statement only,
// prepared, in a read-only transaction of its own, so that a stored text can neither
// run a second statement nor change anything.
void readStored(Db& db, const QString& stored, const Condition& cond, const QString& formatName,
                const std::function<void(QSqlQuery&, const QSqlRecord&)>& read)
{
    QString sql = stored;
    // The condition goes at the very end, so a stored statement used with one must be able to take
    // a Where clause there. Its values are bound by position below.
    if (!cond.isEmpty()) sql += QStringLiteral(" Where ") + cond.text;
    const auto refused = [&](const QString& why) {
        return DbError::refusal(S("打印格式“%1”的查询无法执行：%2").arg(formatName, why));
    };
    if (!isSingleStatement(sql)) throw refused(S("查询只能是一条语句。"));
    // The read-only state applies to a transaction of its own, which cannot begin while another is
    // open on the connection.
    if (db.transactionDepth() > 0) throw refused(S("不能在保存中打印。"));
    // The read-only state is the connection's until it is put back, also on a failure,
    // and also when the read-only state was set but its transaction did not open.
    struct ReadOnlyRun {
        Db& db;
        bool open = false;
        void start()
        {
            // Set before the first statement, so that a failure halfway through still runs the end
            // statements.
            open = true;
            for (const QString& statement : db.dialect().readOnlyBegin()) db.exec(statement);
        }
        ~ReadOnlyRun()
        {
            if (!open) return;
            for (const QString& statement : db.dialect().readOnlyEnd()) {
                // A destructor that throws while an exception is unwinding would end the program,
                // so failures stop here and the remaining statements are still tried.
                try {
                    db.exec(statement);
                } catch (const DbError&) {
                }
            }
        }
    } run{db};
    try {
        run.start();
        // Declared inside the try block, so the query is gone before `run` closes its transaction.
        QSqlQuery q(db.handle());
        q.setForwardOnly(true);
        if (!q.prepare(sql)) throw DbError(q.lastError().text(), q.lastError().nativeErrorCode(), sql);
        for (const QVariant& v : cond.values) q.addBindValue(v);
        if (!q.exec()) throw DbError(q.lastError().text(), q.lastError().nativeErrorCode(), sql);
        read(q, q.record());
    } catch (const DbError& e) {
        // Refusals raised by `read`, such as a missing field, already have their text; other
        // errors are wrapped with the format's name.
        if (e.isRefusal()) throw;
        throw refused(e.text());
    }
}

class ItemPainter {
public:
    // Keeps references to all arguments but the height, so they must outlive the painter. The foot
    // band starts at pageHeight - foot: 297 with a foot of 40 gives 257.
    ItemPainter(PrintSurface& s, const PrintFormat& f, const ReportData& d, const Options& o, double pageHeight)
        : m_s(s), m_f(f), m_d(d), m_o(o), m_footTop(pageHeight - f.foot)
    {
    }

    void setPage(int page, int pages)
    {
        m_page = page;
        m_pages = pages;
    }

    // Called for each page, so head and foot items repeat. List items pass through too and draw
    // nothing here. listPart sets no font itself and writes with the one left by the last item, so
    // this pass has to come first.
    void itemPass(const QList<PrintFormatItem>& items)
    {
        for (const PrintFormatItem& it : items) drawItem(it);
    }

    // Draws rows from *row on and leaves *row at the first row of the next page; the caller keeps
    // it between calls.
    void listPart(const QList<PrintFormatItem>& items, int* row, int rowsPerPage)
    {
        // Column rules run the full height between head and foot, also on a page with few rows or
        // none.
        for (const ListLine& c : m_d.columnLines) {
            setPen(c.style, c.width);
            m_s.Line(c.x, m_f.head, c.x, m_footTop);
        }
        // What each list item draws, worked out once for all rows: a fixed text, the row
        // number, or the value of one list field (-1: a name the row does not hold).
        // Its pattern is read once too.
        enum class ListKind { Text, Number, Field, None };
        struct ListItem {
            const PrintFormatItem* item;
            ListKind kind;
            int column;
            std::optional<ValuePattern> pattern;
        };
        static const QString listText = S("列表文字"), number = S("序号"), listField = S("列表字段");
        QList<ListItem> listItems;
        listItems.reserve(m_d.listItems.size());
        // The indexes were taken by collectReport, so `items` must be the same list.
        for (int idx : m_d.listItems) {
            const PrintFormatItem& it = items.at(idx);
            ListItem li{&it, ListKind::None, -1, std::nullopt};
            if (it.category == listText) {
                li.kind = ListKind::Text;
            } else if (it.category == number) {
                li.kind = ListKind::Number;
            } else if (it.category == listField) {
                li.kind = ListKind::Field;
                // Blanks are dropped just as collectReport dropped them, or the name would not be
                // found. The index is also the position in each row, since rows are filled in
                // listNames order.
                li.column = int(m_d.listNames.indexOf(m_o.dropNameBlanks ? withoutBlanks(it.content) : it.content));
            }
            if (!it.formatString.isEmpty()) li.pattern = readPattern(it.formatString);
            listItems << li;
        }
        const auto written = [](const ListItem& li, const QString& value) {
            return li.pattern ? applyPattern(value, *li.pattern) : value;
        };
        int onPage = 0;
        while (*row < m_d.rows.size()) {
            const double rowTop = m_f.head + onPage * m_f.list;
            for (const ListLine& l : m_d.rowLines) {
                setPen(l.style, l.width);
                m_s.Line(l.x1, rowTop + l.y, l.x2, rowTop + l.y);
            }
            const QStringList& values = m_d.rows.at(*row);
            for (const ListItem& li : listItems) {
                const PrintFormatItem& it = *li.item;
                m_s.setCurrentY(rowTop + it.top);
                switch (li.kind) {
                case ListKind::Text: place(it, it.content); break;
                // Counts through the whole document: the first row of page 2 shows 21 when a page
                // holds 20.
                case ListKind::Number: place(it, written(li, QString::number(*row + 1))); break;
                case ListKind::Field: place(it, written(li, li.column >= 0 ? values.value(li.column) : QString())); break;
                case ListKind::None: break;
                }
            }
            ++*row;
            // Tested after the row is drawn, so rowsPerPage + 1 rows go on a page: 19 gives 20,
            // the same number that pageCount gets from rowsOnPage.
            if (++onPage > rowsPerPage) break;
        }
    }

private:
    QDateTime now() const { return m_o.now ? m_o.now() : QDateTime::currentDateTime(); }

    void setPen(int style, int width)
    {
        m_s.setDrawStyle(qBound(0, style, 6));
        m_s.setDrawWidth(qMax(1, width));
    }

    QString formatted(const PrintFormatItem& it, const QString& value) const
    {
        return it.formatString.isEmpty() ? value : formatPattern(value, it.formatString);
    }

    // `text` is written but `measured` sets the position, so text added after a title does not
    // shift it. With left 20, width 50 and a measured width of 30, alignment 1 starts at 40 and 2
    // at 30.
    void place(const PrintFormatItem& it, const QString& text, const QString& measured)
    {
        double x = it.left;
        if (it.alignment == 1)
            x = it.left + it.width - m_s.TextWidth(measured);
        else if (it.alignment == 2)
            x = it.left + (it.width - m_s.TextWidth(measured)) / 2;
        const double y = m_s.CurrentY();
        m_s.setCurrentX(x);
        m_s.PrintInline(text);
        m_s.setCurrentY(y);
    }
    void place(const PrintFormatItem& it, const QString& text) { place(it, text, text); }

    // Writes from the left edge without alignment or pattern, splitting at CR LF and at the item's
    // width. The character that reaches the width still goes on the current line.
    void wrapped(const PrintFormatItem& it, const QString& value)
    {
        if (value.isEmpty()) return;
        double y = m_s.CurrentY();
        const double pitch = m_s.TextHeight(S("的")) * it.lineSpacing;
        const QStringList lines = value.split(QStringLiteral("\r\n"));
        for (const QString& line : lines) {
            QString s;
            for (const QChar c : line) {
                s += c;
                if (m_s.TextWidth(s) >= it.width) {
                    m_s.setCurrentXY(it.left, y);
                    m_s.PrintInline(s);
                    s.clear();
                    y += pitch;
                }
            }
            if (!s.isEmpty()) {
                m_s.setCurrentXY(it.left, y);
                m_s.PrintInline(s);
            }
            y += pitch;
        }
    }

    void drawItem(const PrintFormatItem& it)
    {
        if (!(m_o.fontOneKeeps && it.fontName == QLatin1String("1"))) m_s.setFontName(it.fontName);
        m_s.setFontSize(itemFontSize(it));
        m_s.setFontBold(it.bold);
        m_s.setFontItalic(it.italic);
        m_s.setFontUnderline(it.underline);
        m_s.setFontStrikethru(it.strikeOut);
        static const QString footWord = S("底部"), text = S("文字"), time = S("时间"), page = S("页码"), pages = S("页数"),
                             picture = S("图片"), line = S("线段"), field = S("字段"), total = S("合计"), capital = S("大写");
        const bool foot = it.category.contains(footWord);
        // Foot items are measured from the top of the foot band, others from the top of the page.
        const double origin = foot ? m_footTop : 0.0;
        m_s.setCurrentY(origin + it.top);

        const QString word = headTwin(it.category);
        if (word == text) {
            // Only the head text equal to the configured title gets the current month behind it;
            // it is positioned by the title alone.
            if (!foot && m_o.datedTitle && !m_o.datedTitleText.isEmpty() && it.content == m_o.datedTitleText)
                place(it, it.content + datePattern(now(), QStringLiteral("yyyy-mm")), it.content);
            else
                place(it, it.content);
        } else if (word == time) {
            place(it, formatted(it, now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))));
        } else if (word == page) {
            place(it, formatted(it, QString::number(m_page)));
        } else if (word == pages) {
            place(it, formatted(it, QString::number(m_pages)));
        } else if (word == picture) {
            const QImage img = pictureFromText(it.content, it.width, it.height);
            if (!img.isNull()) m_s.PaintPicture(img, it.left, origin + it.top);
        } else if (word == line) {
            // For a line, the font name and size columns hold the pen: name "1" gives style 0, and
            // size "0.5" gives width 2.
            if (m_o.itemLinePens)
                setPen(roundEven(leadingNumber(it.fontName) - 1), roundEven(leadingNumber(it.fontSize) * 4));
            else
                setPen(0, 2);
            // The width and height of a line are its end point, not its extent.
            m_s.Line(it.left, origin + it.top, it.width, origin + it.height);
        } else if (word == field) {
            const QString v = foot ? valueByName(m_d.footNames, m_d.footValues, it.content)
                                   : valueByName(m_d.headNames, m_d.headValues, it.content);
            if (it.wrap)
                wrapped(it, v);
            else
                place(it, formatted(it, v));
        } else if (word == total) {
            const QStringList& names = foot ? m_d.footTotalNames : m_d.totalNames;
            const QList<Decimal>& sums = foot ? m_d.footTotals : m_d.totals;
            const int i = int(names.indexOf(it.content));
            place(it, i >= 0 ? formatted(it, plainNumber(sums.at(i))) : QString());
        } else if (word == capital) {
            place(it, foot ? valueByName(m_d.footCapitalNames, m_d.footCapitals, it.content)
                           : valueByName(m_d.capitalNames, m_d.capitals, it.content));
        }
    }

    PrintSurface& m_s;
    const PrintFormat& m_f;
    const ReportData& m_d;
    const Options& m_o;
    double m_footTop;
    int m_page = 1, m_pages = 1;
};

} // namespace

QString Condition::describe() const
{
    QStringList vals;
    for (const QVariant& v : values) vals << reportValueText(v);
    return vals.isEmpty() ? text : text + QStringLiteral("  [") + vals.join(QStringLiteral(", ")) + QLatin1Char(']');
}

Options Options::noticeScreen()
{
    Options o;
    o.datedTitleText = AppSettings::value(QStringLiteral("Installation/DatedTitleText"), S("Tesselby商业广场缴字"));
    return o;
}

Options Options::printControl()
{
    Options o;
    // The factor drawItem uses for item lines, so a list line and an item line of one size number
    // get equal widths.
    o.listPenFactor = 4;
    o.itemLinePens = true;
    o.datedTitle = false;
    o.fontOneKeeps = false;
    o.dropNameBlanks = false;
    return o;
}

// Walks the text and skips comments and quoted runs, so that only a ";" outside them counts.
// Blanks and comments may follow it: "SELECT 1; -- x" passes, "SELECT 1; SELECT 2" does not. An
// unclosed quote or block comment gives false.
bool isSingleStatement(const QString& sql)
{
    bool ended = false; // a ";" outside quotes and comments was met
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        const QChar next = i + 1 < sql.size() ? sql.at(i + 1) : QChar();
        if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            while (i < sql.size() && sql.at(i) != QLatin1Char('\n')) ++i;
            continue;
        }
        if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const qsizetype close = sql.indexOf(QStringLiteral("*/"), i + 2);
            if (close < 0) return false;
            i = close + 1;
            continue;
        }
        if (c.isSpace()) continue;
        if (ended) return false; // something after the end of the first statement
        if (c == QLatin1Char(';')) {
            ended = true;
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[') || c == QLatin1Char('`')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            const qsizetype end = sql.indexOf(close, i + 1);
            if (end < 0) return false;
            i = end; // a doubled quote reads as two quoted runs side by side
            continue;
        }
        if (c == QLatin1Char('$')) {
            // A dollar-quoted text: $tag$ ... $tag$.
            qsizetype j = i + 1;
            while (j < sql.size() && (sql.at(j).isLetterOrNumber() || sql.at(j) == QLatin1Char('_'))) ++j;
            // A parameter such as $1 has no second $ right after its digits and is passed over as
            // ordinary text.
            if (j < sql.size() && sql.at(j) == QLatin1Char('$')) {
                const QString tag = sql.mid(i, j - i + 1);
                const qsizetype end = sql.indexOf(tag, j + 1);
                if (end < 0) return false;
                i = end + tag.size() - 1;
            }
        }
    }
    return true;
}

double itemFontSize(const PrintFormatItem& item)
{
    if (item.fontSize.trimmed().isEmpty()) return 9.0;
    static const QRegularExpression number(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?\\s*$"));
    const double size = leadingNumber(item.fontSize);
    // The whole text must be a number: "10.5" is taken, "12pt" refused, although leadingNumber
    // would read 12 from it.
    if (!number.match(item.fontSize).hasMatch())
        throw DbError::refusal(S("打印格式项目“%1”的字号“%2”不是数字，不能打印。").arg(item.content, item.fontSize));
    return size > 0 ? size : 9.0; // no font is drawn at 0 points or less

}

// Text that starts with no number gives 0: "12.5mm" gives 12.5, "abc" gives 0.
double leadingNumber(const QString& text)
{
    static const QRegularExpression leading(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?"));
    const QRegularExpressionMatch m = leading.match(text);
    return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0.0;
}

int roundEven(double v)
{
    const double r = std::nearbyint(v); // the default rounding mode: half to even
    // Held to the int range, since converting a double outside it is undefined. Halves go to the
    // even neighbour: 2.5 gives 2, 3.5 gives 4.
    if (r >= 2147483647.0) return 2147483647;
    if (r <= -2147483648.0) return -2147483647 - 1;
    return int(r);
}

QString plainNumber(const Decimal& v)
{
    return v.toPlainString();
}

QString formatPattern(const QString& value, const QString& pattern)
{
    if (pattern.isEmpty()) return value;
    return applyPattern(value, readPattern(pattern));
}

// Builds a bitmap from text: rows split at CR LF, cells at blanks, each cell one pixel's colour
// number. The size is divided by 15, so 1500 by 750 gives 100 by 50 pixels; a size that rounds to
// 0 gives a null image, which drawItem skips.
QImage pictureFromText(const QString& text, double widthTwips, double heightTwips)
{
    const int w = qMax(0, roundEven(widthTwips / 15.0));
    const int h = qMax(0, roundEven(heightTwips / 15.0));
    if (w <= 0 || h <= 0) return QImage();
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    const QStringList rows = text.split(QStringLiteral("\r\n"));
    for (int y = 0; y + 2 < rows.size() && y < h; ++y) {
        const QStringList cells = rows.at(y).split(QLatin1Char(' '));
        // Stops before the last cell, so "255 0 " with its closing blank paints two pixels.
        for (int x = 0; x + 1 < cells.size() && x < w; ++x) {
            const double v = leadingNumber(cells.at(x));
            if (v < 0) continue;
            // A colour is a 32-bit number; one beyond it ends the document.
            if (std::nearbyint(v) > 2147483647.0)
                throw DbError::refusal(S("图片数据“%1”超出范围，不能打印。").arg(cells.at(x)));
            // The lowest byte is red, the next green, the third blue: 255 is red and 16711680 is
            // blue. Larger numbers are cut to 16777215, which is white.
            const qint64 c = qint64(std::nearbyint(qMin(v, 16777215.0)));
            img.setPixel(x, y, qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)));
        }
    }
    return img;
}

// Gives one less than the rows that fit, a value that listPart and rowsOnPage both count from.
// With height 297, head 50, foot 40 and list 10 the band is 207, so 207 / 10 - 1 = 19.
int rowsPerPageValue(double pageHeight, double head, double foot, double list)
{
    if (list == 0) return 0;
    const int band = roundEven(pageHeight - head - foot);
    const int row = roundEven(list);
    // A row height such as 0.4 rounds to 0 and would divide by zero.
    if (row == 0) return 0;
    return qMax(0, band / row - 1);
}

int rowsOnPage(int value)
{
    // 19 stands for 20 rows; the least is 1, so every page takes a row and the document ends.
    return qMax(1, value + 1);
}

int pageCount(int rows, int value)
{
    // An empty list still has one page. 41 rows at 20 a page give (41 + 19) / 20 = 3.
    if (rows <= 0) return 1;
    const int per = rowsOnPage(value);
    return (rows + per - 1) / per;
}

// Reads a line item by its start and end point: equal x means a column rule, equal y a row rule,
// and a slanted line gives false and leaves `out` alone.
bool listLineOf(const PrintFormatItem& item, int penFactor, ListLine* out)
{
    ListLine l;
    l.style = qBound(0, roundEven(leadingNumber(item.fontName) - 1), 6);
    l.width = qMax(1, roundEven(leadingNumber(item.fontSize) * penFactor));
    if (item.left == item.width) {
        l.column = true;
        l.x = item.left;
    } else if (item.top == item.height) {
        l.y = item.top;
        l.x1 = item.left;
        l.x2 = item.width;
    } else {
        return false;
    }
    *out = l;
    return true;
}

ReportData collectReport(Db& db, const PrintFormat& format, const QList<PrintFormatItem>& items, const Condition& head,
                         const Condition& list, const Options& options)
{
    ReportData d;
    for (int i = 0; i < items.size(); ++i) {
        const PrintFormatItem& it = items.at(i);
        const QString& c = it.category;
        const bool filled = !it.content.isEmpty();
        if (c == S("字段")) {
            if (filled) d.headNames << it.content;
        } else if (c == S("底部字段")) {
            if (filled) d.footNames << it.content;
        } else if (c == S("合计")) {
            if (filled) d.totalNames << it.content;
        } else if (c == S("大写")) {
            if (filled) d.capitalNames << it.content;
        } else if (c == S("底部合计")) {
            if (filled) d.footTotalNames << it.content;
        } else if (c == S("底部大写")) {
            if (filled) d.footCapitalNames << it.content;
        } else if (c == S("列表线段")) {
            // This branch has to stay before the wider 列表 test below, which would match this
            // category too and treat the line as a list item.
            ListLine l;
            if (listLineOf(it, options.listPenFactor, &l)) (l.column ? d.columnLines : d.rowLines) << l;
        } else if (c.contains(S("列表")) || c == S("序号")) {
            d.listItems << i;
            if (c == S("列表字段") && filled) d.listNames << (options.dropNameBlanks ? withoutBlanks(it.content) : it.content);
        }
    }
    // Values and sums run parallel to their name lists, so they are sized once all names are
    // known.
    d.headValues.resize(d.headNames.size());
    d.footValues.resize(d.footNames.size());
    d.totals.resize(d.totalNames.size());
    d.footTotals.resize(d.footTotalNames.size());
    d.capitals.resize(d.capitalNames.size());
    d.footCapitals.resize(d.footCapitalNames.size());

    if ((!d.headNames.isEmpty() || !d.footNames.isEmpty()) && !format.sql.trimmed().isEmpty()) {
        readStored(db, format.sql, head, format.name, [&](QSqlQuery& q, const QSqlRecord& rec) {
            if (!q.next()) {
                // No head row: collectReport returns without running the list query and drawReport
                // draws nothing.
                d.headMissing = true;
                return;
            }
            const QList<int> hc = columnsOf(rec, d.headNames, format.name);
            const QList<int> fc = columnsOf(rec, d.footNames, format.name);
            const QList<bool> numbers = numberColumns(rec);
            for (int i = 0; i < hc.size(); ++i) d.headValues[i] = fieldText(q, numbers, hc.at(i));
            for (int i = 0; i < fc.size(); ++i) d.footValues[i] = fieldText(q, numbers, fc.at(i));
        });
        if (d.headMissing) return d;
    }

    d.hasListQuery = !format.listSql.trimmed().isEmpty();
    const bool anyListName = !d.listNames.isEmpty() || !d.totalNames.isEmpty() || !d.capitalNames.isEmpty()
                             || !d.footTotalNames.isEmpty() || !d.footCapitalNames.isEmpty();
    if (d.hasListQuery && anyListName) {
        readStored(db, format.listSql, list, format.name, [&](QSqlQuery& q, const QSqlRecord& rec) {
            QList<int> lc, tc, cc, ftc, fcc;
            QList<bool> numbers;
            QList<Decimal> capitalSums(d.capitalNames.size()), footCapitalSums(d.footCapitalNames.size());
            bool first = true;
            while (q.next()) {
                if (first) {
                    // Columns are looked up once, at the first row, so a list query without rows
                    // is not refused for a missing field.
                    lc = columnsOf(rec, d.listNames, format.name);
                    tc = columnsOf(rec, d.totalNames, format.name);
                    cc = columnsOf(rec, d.capitalNames, format.name);
                    ftc = columnsOf(rec, d.footTotalNames, format.name);
                    fcc = columnsOf(rec, d.footCapitalNames, format.name);
                    numbers = numberColumns(rec);
                    first = false;
                }
                QStringList row;
                row.reserve(lc.size());
                for (int c : lc) row << fieldText(q, numbers, c);
                d.rows << row;
                for (int i = 0; i < tc.size(); ++i) d.totals[i] += summand(q.value(tc.at(i)), d.totalNames.at(i), format.name);
                for (int i = 0; i < ftc.size(); ++i) d.footTotals[i] += summand(q.value(ftc.at(i)), d.footTotalNames.at(i), format.name);
                for (int i = 0; i < cc.size(); ++i) capitalSums[i] += summand(q.value(cc.at(i)), d.capitalNames.at(i), format.name);
                for (int i = 0; i < fcc.size(); ++i)
                    footCapitalSums[i] += summand(q.value(fcc.at(i)), d.footCapitalNames.at(i), format.name);
            }
            // Without rows the amounts in words stay empty text, while the totals stay 0.
            if (!first) {
                for (int i = 0; i < capitalSums.size(); ++i) d.capitals[i] = AmountInCapitals(capitalSums.at(i));
                for (int i = 0; i < footCapitalSums.size(); ++i) d.footCapitals[i] = AmountInCapitals(footCapitalSums.at(i));
            }
        });
    }
    return d;
}

void drawReport(PrintSurface& surface, const PrintFormat& format, const QList<PrintFormatItem>& items, const ReportData& data,
                double pageHeight, const Options& options, bool previewFirstPageOnly)
{
    if (data.headMissing) return;
    surface.setScaleMode(UnitMillimeters);
    const int perPage = rowsPerPageValue(pageHeight, format.head, format.foot, format.list);
    // Only list fields make a list: a format with nothing but row numbers or list texts draws no
    // rows.
    const bool listed = !data.listNames.isEmpty();
    // Known before drawing, so that page 1 can show the total number of pages, also in a preview
    // that stops after it.
    const int pages = listed ? pageCount(int(data.rows.size()), perPage) : 1;
    ItemPainter painter(surface, format, data, options, pageHeight);
    int row = 0;
    for (int page = 1; page <= pages; ++page) {
        if (page > 1) {
            if (previewFirstPageOnly) break;
            // Called only between pages; the caller provides the first one.
            surface.NewPage();
        }
        painter.setPage(page, pages);
        painter.itemPass(items);
        if (listed) painter.listPart(items, &row, perPage);
    }
}

void printReport(Db& db, PrintSurface& surface, const PrintFormat& format, const QList<PrintFormatItem>& items,
                 const Condition& head, const Condition& list, const Options& options, bool preview)
{
    // The data is collected first, so a refusal from the queries leaves the surface untouched.
    const ReportData data = collectReport(db, format, items, head, list, options);
    surface.setScaleMode(UnitMillimeters);
    // Read after the scale is set, so that it is in millimetres like the format's lengths. A
    // preview uses the format's paper, a print the surface's own height, so the two can hold
    // different numbers of rows.
    const double pageHeight = preview ? format.paperHeight : surface.ScaleHeight();
    drawReport(surface, format, items, data, pageHeight, options, preview);
}

// Null for a surface of any other kind, so callers must test the result.
QPrinter* printerOf(PrintSurface& surface)
{
    if (auto* preview = dynamic_cast<PreviewSurface*>(&surface)) return preview->printer();
    if (auto* direct = dynamic_cast<PrinterSurface*>(&surface)) return direct->printer();
    return nullptr;
}

} // namespace notices::reportprinter
