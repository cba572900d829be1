/*
 * Prints a grid by placing texts and lines at computed coordinates on a PrintSurface, in two
 * separate layouts. Each one measures fonts first, works out how many rows a page takes and
 * returns before drawing if not even one fits. The report printer hands its measurements to its
 * head and footer helpers in a ReportLayout, while the list printer moves a running y that its
 * local lambdas share. The font is state of the printer, so text must be measured while the font
 * it will be printed in is set. A guard cleans up the document if a failure cuts either routine
 * short.
 */
#include "common/gridprint.h"

#include <QDate>
#include <QFile>
#include <QVector>
#include <cmath>

#include "common/grid.h"
#include "common/messages.h"
#include "common/printsurface.h"
#include "common/settings.h"
#include "common/textcodec.h"

namespace {
const QString kSongTi = QStringLiteral("宋体");

// Rounds to a whole number, halves to the even neighbour, as the page arithmetic
// of both printers does before dividing.
long long roundEven(double v)
{
    // nearbyint follows the current rounding mode, by default to even: 2.5 gives 2 and 3.5 gives
    // 4, where std::round would give 3 and 4.
    return static_cast<long long>(std::nearbyint(v));
}

double pointSizeOf(const QFont& f)
{
    // A QFont sized in pixels reports a point size of -1. Its pixels are then converted at 96 to
    // the inch, so 12 pixels give 9 points.
    if (f.pointSizeF() > 0) return f.pointSizeF();
    if (f.pixelSize() > 0) return f.pixelSize() * 72.0 / 96.0;
    return 9.0;
}

QString today()
{
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

// Ends the open document when a failure leaves the routine early, or throws it
// away, so that the program's printer does not carry it into the next job.
class DocGuard {
public:
    // Keeps a reference to the printer, which must outlive the guard.
    DocGuard(PrintSurface& p, bool keepPages) : m_p(p), m_keep(keepPages) {}
    ~DocGuard()
    {
        if (m_done || !m_p.documentOpen()) return;
        // An exception leaving a destructor would end the program, so a failure during this
        // clean-up is swallowed and the first error goes on to the caller.
        try {
            if (m_keep)
                m_p.EndDoc();
            else
                m_p.KillDoc();
        } catch (...) {}
    }
    // To be called after EndDoc has returned. If EndDoc itself throws, the guard is still armed
    // and acts when the document is still open.
    void done() { m_done = true; }

private:
    PrintSurface& m_p;
    bool m_keep;
    bool m_done = false;
};

// ---------------------------------------------------------------------------
// Report printer: estimates, page head and page end.

double PrintTitleHeight(PrintSurface& p, bool hasSubtitle, const QString& fontName, double fontSize)
{
    // An estimate for counting rows, not the drawn height: the title is measured at 16 points here
    // and set at 14 in PrintCellText. The printer's font is left changed, so the caller has to set
    // its own again before measuring.
    p.setFont(kSongTi, 16, true);
    double h = 3 * p.TextHeight(QStringLiteral("中"));
    if (hasSubtitle) {
        p.setFontName(fontName);
        p.setFontSize(fontSize);
        h += 2 * p.TextHeight(QStringLiteral("中"));
    }
    return h;
}

// Counts three text lines with the reviewer line and two without it, and leaves the printer in the
// given font and size.
double PrintFooterHeight(PrintSurface& p, bool printSignLine, const QString& fontName, double fontSize)
{
    p.setFontName(fontName);
    p.setFontSize(fontSize);
    return (printSignLine ? 3 : 2) * p.TextHeight(QStringLiteral("中"));
}

// Measurements that PrintGridReport fills in once per job and the helpers only read. Lengths are
// in the printer's current unit, not in twips, and the grid is held by reference, so it must
// outlive the layout.
struct ReportLayout {
    explicit ReportLayout(const Grid& g) : grid(g) {}
    const Grid& grid;
    // Entry k belongs to grid column k, because columns are left out only at the right end.
    QVector<double> widths; // printed columns, in the printer's unit
    double tableWidth = 0;
    double left = 0;
    double rh = 0;    // row height (grid's row 0)
    double hText = 0; // height of "的" in the grid's font
    double inset = 0; // 45 twips in the printer's unit
    QString fontName;
    double fontSize = 9;
};

// Draws the title, the subtitle and the header row, and returns the y where the first data row
// begins. With title lines of 20, body lines of 12 and rows of 18, the table starts at 70 + 12 =
// 82 and the result is 100; a subtitle moves both down by 12.
double PrintCellText(PrintSurface& p, const QString& title, const QString& subtitle, const ReportLayout& lay)
{
    const double W = p.ScaleWidth();
    p.setFont(kSongTi, 14, true);
    const double l1 = p.TextHeight(QStringLiteral("中"));
    p.PrintAt((W - p.TextWidth(title)) / 2, 1.5 * l1, title);
    const double y0 = 3.5 * l1;

    p.setFont(lay.fontName, lay.fontSize, false);
    const double l2 = p.TextHeight(QStringLiteral("中"));
    double top = y0 + l2;
    if (!subtitle.isEmpty()) {
        p.PrintAt(lay.left, y0, subtitle);
        top = y0 + 2 * l2;
    }

    double x = lay.left;
    const int cols = int(lay.widths.size());
    for (int k = 0; k < cols; ++k) {
        const double w = lay.widths.at(k);
        // A header cell gets no line below it: the tops of the first data blocks, or the footer's
        // closing line when there are none, supply it.
        p.Line(x, top, x + w, top);
        p.Line(x, top, x, top + lay.rh);
        if (k == cols - 1) p.Line(x + w, top, x + w, top + lay.rh);
        // A hidden column (width 0) keeps its heading and keys off the paper.
        const QString text = w > 0 ? lay.grid.TextMatrix(0, k) : QString();
        p.PrintAt(x + (w - p.TextWidth(text)) / 2, top + (lay.rh - lay.hText) / 2, text);
        x += w;
    }
    return top + lay.rh;
}

// The first line drawn closes the table, since the data blocks have no lower edge of their own.
// footerTop must therefore be the bottom of the last printed row.
void PrintPageFooter(PrintSurface& p, const ReportLayout& lay, bool printSignLine, int pageNumber, int pageCount, double footerTop,
                     const QString& footerFileName)
{
    p.setFont(lay.fontName, lay.fontSize, false);
    const double W = p.ScaleWidth();
    const double H = p.ScaleHeight();
    p.Line(lay.left, footerTop, lay.left + lay.tableWidth, footerTop);

    if (!footerFileName.isEmpty()) {
        const QStringList lines = gridprint::footerFileLines(footerFileName);
        // Counting from 1 puts the first line one and a half text heights below the closing line
        // instead of on it.
        for (int n = 1; n <= lines.size(); ++n) p.PrintAt(lay.left, footerTop + 1.5 * lay.hText * n, lines.at(n - 1));
    } else {
        const QString date = QStringLiteral("打印日期 ") + today();
        p.PrintAt(lay.left + lay.tableWidth - p.TextWidth(date), footerTop + lay.hText, date);
    }
    // The trailing blanks count in the text width, and dividing by 2.5 puts the line left of
    // centre: a width of 200 on a page of 1000 starts at 320, not 400.
    if (printSignLine) {
        const QString sign =
            QStringLiteral("审核") + QString(16, QLatin1Char(' ')) + QStringLiteral("制单") + QString(14, QLatin1Char(' '));
        p.PrintAt((W - p.TextWidth(sign)) / 2.5, footerTop + lay.hText, sign);
    }
    const QString pageLine = QStringLiteral("第%1页 共%2页").arg(pageNumber).arg(pageCount);
    p.PrintAt((W - p.TextWidth(pageLine)) / 2, H - lay.hText, pageLine);
}
} // namespace

// ---------------------------------------------------------------------------

QString gridprint::paperTooNarrowQuestion()
{
    return QStringLiteral("纸张宽度不够，请设置更宽的纸张或把纸张改成横向打印\r\n是否要修改打印设置？");
}

QString gridprint::paperTooShortMessage()
{
    return QStringLiteral("纸张高度不够，一页放不下一行数据，请设置更高的纸张或使用较小的字体");
}

QStringList gridprint::footerFileLines(const QString& footerFileName, bool* exists)
{
    const QString path = AppSettings::dataFile(footerFileName + QStringLiteral(".INI"));
    QFile file(path);
    // Set before the file is opened, so a caller sees true even when the file turns out unreadable
    // and PrintError is thrown.
    if (exists) *exists = file.exists();
    if (!file.exists()) return {};
    if (!file.open(QIODevice::ReadOnly))
        throw PrintError(QStringLiteral("无法读取页脚文件 %1：%2").arg(path, file.errorString()).toStdString());
    QString text = decodeAnsiText(file.readAll());
    // The pairs have to go first; otherwise the next replacement would turn each of them into two
    // line breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Splitting an empty text would give one empty line, so an empty file is answered here. A file
    // holding a single line break does give one empty line.
    if (text.isEmpty()) return {};
    if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
    return text.split(QLatin1Char('\n'));
}

void PrintGridReport(const Grid& grid, int scaleMode, const QString& title, const QString& subtitle, bool printSignLine, int omittedColumns,
                     const QString& footerFileName)
{
    PrintGridReport(grid, scaleMode, title, subtitle, printSignLine, omittedColumns, footerFileName, PrintSurface::shared());
}

void PrintGridReport(const Grid& grid, int scaleMode, const QString& title, const QString& subtitle, bool printSignLine, int omittedColumns,
                     const QString& footerFileName, PrintSurface& p)
{
    if (grid.Rows() < 1) return;
    // Has to come before any measuring, because the page size, text heights and converted widths
    // are all taken in this unit.
    p.setScaleMode(scaleMode);
    p.setDrawWidth(3);
    const double H = p.ScaleHeight();

    ReportLayout lay(grid);
    // A negative omittedColumns counts as 0, and one larger than the grid leaves no columns: of 5
    // columns, omitting 2 prints 3 and omitting 7 prints none.
    const int cols = qMax(0, grid.Cols() - qMax(0, omittedColumns));
    for (int k = 0; k < cols; ++k) {
        lay.widths.append(p.fromTwips(grid.ColWidth(k)));
        lay.tableWidth += lay.widths.last();
    }
    lay.left = (p.ScaleWidth() - lay.tableWidth) / 2;
    // Yes means the user wants to change the print settings, so nothing is printed. No goes on
    // with a negative left edge, and the centred table runs over both sides of the paper.
    if (lay.left < 0 && Messages::askYesNo(gridprint::paperTooNarrowQuestion(), Messages::appTitle(), MsgIcon::None)) return;

    // Every printed row takes the height of row 0, whatever its own height on screen.
    lay.rh = p.fromTwips(grid.RowHeight(0));
    lay.inset = p.fromTwips(45);
    lay.fontName = grid.font().family();
    lay.fontSize = pointSizeOf(grid.font());
    const double titleEstimate = PrintTitleHeight(p, !subtitle.isEmpty(), lay.fontName, lay.fontSize);
    const double footerEstimate = PrintFooterHeight(p, printSignLine, lay.fontName, lay.fontSize);
    p.setFont(lay.fontName, lay.fontSize, false);
    lay.hText = p.TextHeight(QStringLiteral("的"));

    // Rows a page allows, counted in twips: the page less head, footer and four
    // text lines, over a row's height plus 45 twips. A page takes N - 1 data rows.
    const long long a = roundEven(p.toTwips(H - titleEstimate - footerEstimate - 4 * lay.hText));
    const long long b = roundEven(p.toTwips(lay.rh) + 45);
    // With 9000 twips left and rows of 300, b is 345 and N is 26: the header row and 25 data rows.
    const long long N = b > 0 ? a / b : 0;
    // Below 2 there is no room for the header and one data row. A negative a, when head and footer
    // alone overfill the page, ends here too.
    if (N < 2) {
        Messages::info(gridprint::paperTooShortMessage());
        return;
    }

    // After a failure the pages drawn so far are still ended as a document rather than thrown
    // away.
    DocGuard guard(p, /*keepPages=*/true);
    // Row 0 is the header, so the index of the last row is also the number of data rows.
    const int lastRow = grid.Rows() - 1;
    const int dataRows = lastRow;
    if (dataRows < 1) {
        // Only the header row: one page with the head, the closing line and the footer.
        const double bodyTop = PrintCellText(p, title, subtitle, lay);
        PrintPageFooter(p, lay, printSignLine, 1, 1, bodyTop, footerFileName);
        p.EndDoc();
        guard.done();
        return;
    }
    const int perPage = int(N - 1);
    // Rounded up, and needed before drawing because every footer prints the total: 60 rows at 25 a
    // page give 84 / 25 = 3 pages.
    const int pageCount = perPage >= dataRows ? 1 : (dataRows + perPage - 1) / perPage;

    // open marks the columns with a run of equal texts not yet drawn; runStart holds the slot
    // where that run began and means something only while open is true.
    QVector<bool> open(cols, false);
    QVector<int> runStart(cols, 0);
    // The place of the current row on its page, counted from 1. It reaches N once the page is
    // full.
    int slot = 0;
    int page = 0;
    double bodyTop = 0;

    // Draws one cell covering slots a0 to b0, both included, with its text centred in the height.
    // With bodyTop 100 and rows of 20, slots 2 to 4 reach from 120 to 180. The lower edge is left
    // to the next block or the footer.
    auto drawBlock = [&](int a0, int b0, int row, int k, double xOffset) {
        const double L = lay.left + xOffset;
        const double w = lay.widths.at(k);
        const double top = bodyTop + lay.rh * (a0 - 1);
        const double bottom = bodyTop + lay.rh * b0;
        p.Line(L, top, L + w, top);
        p.Line(L, top, L, bottom);
        const QString text = w > 0 ? grid.TextMatrix(row, k) : QString();
        const double y = top + (lay.rh * (b0 - a0 + 1) - lay.hText) / 2;
        // Any alignment other than right starts at the left inset, centred columns included.
        const double x = grid.ColAlignment(k) == Grid::AlignRight ? L + w - p.TextWidth(text) - lay.inset : L + lay.inset;
        p.PrintAt(x, y, text);
        if (k == cols - 1) p.Line(L + w, top, L + w, bottom);
    };

    for (int i = 1; i <= lastRow; ++i) {
        // The footer and the page change were already done when the row before filled the page;
        // only the new head is drawn here.
        if (i == 1 || slot == N) {
            bodyTop = PrintCellText(p, title, subtitle, lay);
            slot = 1;
            ++page;
            open.fill(false);
        }
        double xOffset = 0;
        for (int k = 0; k < cols; ++k) {
            const QString text = grid.TextMatrix(i, k);
            // Empty texts never merge. The test for the last row comes first so that row i + 1 is
            // read only when it exists.
            const bool continues = i != lastRow && !text.isEmpty() && grid.TextMatrix(i + 1, k) == text;
            // Slot N - 1 is the last on a page, so a run is drawn there even if the next row has
            // the same text, and no run crosses a page.
            const bool roomBelow = slot + 1 < N;
            // A run is drawn only when its last row is reached. For equal texts in slots 3, 4 and
            // 5, slot 3 opens the run, slot 4 draws nothing and slot 5 draws one block over all
            // three.
            if (!grid.MergeCol(k)) {
                drawBlock(slot, slot, i, k, xOffset);
            } else if (open.at(k)) {
                if (!(continues && roomBelow)) {
                    drawBlock(runStart.at(k), slot, i, k, xOffset);
                    open[k] = false;
                }
            } else if (continues && roomBelow) {
                runStart[k] = slot;
                open[k] = true;
            } else {
                drawBlock(slot, slot, i, k, xOffset);
            }
            xOffset += lay.widths.at(k);
        }
        ++slot;
        if (slot == N) {
            // slot has already moved past the row just printed, so slot - 1 rows lie above the
            // closing line.
            PrintPageFooter(p, lay, printSignLine, page, pageCount, bodyTop + lay.rh * (slot - 1), footerFileName);
            if (i != lastRow) p.NewPage();
        }
    }
    // Closes a page that was only partly filled; a full one got its footer inside the loop.
    if (slot != N) PrintPageFooter(p, lay, printSignLine, page, pageCount, bodyTop + lay.rh * (slot - 1), footerFileName);
    p.EndDoc();
    guard.done();
}

// ---------------------------------------------------------------------------

void PrintGrid(Grid& grid, const QString& title, const QString& subtitle, const QString& fontName, double fontSize, double referenceWidth,
               int& rowsPerPage, bool ruleAboveLast, double gap, bool rowRules)
{
    PrintGrid(grid, title, subtitle, fontName, fontSize, referenceWidth, rowsPerPage, ruleAboveLast, gap, rowRules, PrintSurface::shared());
}

void PrintGrid(Grid& grid, const QString& title, const QString& subtitle, const QString& fontName, double fontSize, double referenceWidth,
               int& rowsPerPage, bool ruleAboveLast, double gap, bool rowRules, PrintSurface& p)
{
    const QString de = QStringLiteral("的");
    // Grid widths, gap and referenceWidth are in twips, so the whole layout can be computed
    // without converting.
    p.setScaleMode(UnitTwips);
    p.setFontBold(false);
    p.setFontSize(16);
    double reserve = 4 * p.TextHeight(de);
    p.setFontSize(10);
    reserve += 2 * p.TextHeight(de);

    p.setFont(fontName, fontSize, false);
    const QFont body = p.font();
    const long long usable = roundEven(p.ScaleHeight() - reserve - 5 * p.TextHeight(de));
    // A row counts its text height plus a quarter above and below, the space it takes with
    // rowRules. At a text height of 200 the step is 300, and 12000 usable twips hold 40 rows.
    const long long step = roundEven(1.5 * p.TextHeight(de));
    // Set before the early returns, so the caller gets the number even when nothing is printed.
    rowsPerPage = step > 0 ? int(usable / step) : 0;

    const int rows = grid.Rows();
    const int cols = grid.Cols();
    if (rows < 2) {
        if (rows > 0 && cols > 0) grid.setCurrentCell(0, cols - 1);
        return; // nothing but the header: nothing to print
    }
    if (rowsPerPage < 1) {
        Messages::info(gridprint::paperTooShortMessage());
        return;
    }

    // Must be measured while the body font is set. It serves both as the left edge of the table
    // and for scaling: 1000 against a referenceWidth of 800 gives 1.25, and a column of 1600 twips
    // prints 2000 wide.
    const double L = p.TextWidth(QStringLiteral("测试123"));
    const double ratio = referenceWidth > 0 ? L / referenceWidth : 1.0;
    QVector<double> w(cols);
    QVector<int> headAlign(cols);
    QStringList header;
    double W = 0;
    for (int c = 0; c < cols; ++c) {
        w[c] = grid.ColWidth(c) * ratio;
        headAlign[c] = grid.FixedAlignment(c);
        header << grid.TextMatrix(0, c);
        W += w[c] + (grid.ColAlignment(c) == Grid::AlignRight ? gap : 0);
    }
    const double h = p.TextHeight(title);
    const double q = h / 4;
    const double right = L + W + 100;

    // Unlike the report, a list that fails partway is thrown away.
    DocGuard guard(p, /*keepPages=*/false);
    // Shared by the lambdas below: y is the running position, top the upper rule of the table on
    // this page, and onPage the number of body rows begun on it.
    double y = 0;
    double top = 0;
    int page = 0;
    int onPage = 0;

    auto setBody = [&] { p.setFont(body.family(), body.pointSizeF(), false); };
    // Prints one row of texts, header or body, placed by the heading alignments. yy is the top of
    // the text, and the caller moves y itself.
    auto columnPass = [&](double yy, const auto& textOf) {
        double x = L + 100;
        for (int c = 0; c < cols; ++c) {
            // A hidden column (width 0) keeps its keys off the paper.
            const QString t = w.at(c) > 0 ? textOf(c) : QString();
            switch (headAlign.at(c)) {
            case Grid::AlignLeft: p.PrintAt(x, yy, t); break;
            case Grid::AlignRight:
                p.PrintAt(x + w.at(c) - p.TextWidth(t), yy, t);
                x += gap;
                break;
            case Grid::AlignCenter: p.PrintAt(x + (w.at(c) - p.TextWidth(t)) / 2, yy, t); break;
            // With any other heading alignment the column prints no text but still takes up its
            // width.
            default: break;
            }
            x += w.at(c);
        }
    };
    auto pageHead = [&] {
        p.setFont(kSongTi, 16, false);
        const double t16 = p.TextHeight(title);
        p.PrintAt((L + W - p.TextWidth(title)) / 2, t16, title);
        y = 3 * t16;
        p.setFontSize(10);
        p.PrintAt((L + W - p.TextWidth(subtitle)) / 2, y, subtitle);
        y += 2 * p.TextHeight(title);
        p.Line(L, y, right, y);
        // Kept for closePage, which draws the column rules from here down once the table's height
        // is known.
        top = y;
        // The title and subtitle used another font; the header, the rows and the page's footer all
        // rely on the body font from here on.
        setBody();
        y += q;
        columnPass(y, [&](int c) { return header.at(c); });
        y += h + q;
        p.Line(L, y, right, y);
        ++page;
        onPage = 0;
    };
    auto closePage = [&] {
        // y is still at the top of the last row's text, so its height and a quarter line lead to
        // the closing rule.
        y += h + q;
        p.Line(L, y, right, y);
        // Rules between the columns, placed by the header alignments of the pair.
        double x = L + 100;
        for (int c = 0; c + 1 < cols; ++c) {
            const int a = headAlign.at(c);
            const int next = headAlign.at(c + 1);
            // Stays negative when the pair of alignments gets no rule, as with a left-aligned
            // heading followed by a general one.
            double at = -1;
            // With x 1000, width 2000 and gap 150, the rule falls at 3150 after a right-aligned
            // column, at 2850 between two left-aligned ones and at 3000 between left and right.
            if (a == Grid::AlignRight)
                at = x + w.at(c) + gap;
            else if (a == Grid::AlignLeft || a == Grid::AlignCenter) {
                if (next == Grid::AlignLeft)
                    at = x + w.at(c) - gap;
                else if (next == Grid::AlignRight || next == Grid::AlignCenter)
                    at = x + w.at(c);
                else if (a == Grid::AlignCenter)
                    at = x + w.at(c);
            }
            if (at >= 0) p.Line(at, top, at, y);
            x += w.at(c) + (a == Grid::AlignRight ? gap : 0);
        }
        y += h + q;
        p.PrintAt(L + 100, y, QStringLiteral("打印日期 ") + today());
        p.PrintAt(W / 2, y, QStringLiteral("审核"));
        p.PrintAt(W / 1.5, y, QStringLiteral("制单"));
        const QString number = QStringLiteral("第%1页 ").arg(page);
        p.PrintAt(right - p.TextWidth(number), y, number);
    };

    // Tells whether the last row also filled its page, so that the page is not closed a second
    // time after the loop.
    bool closed = false;
    for (int i = 1; i < rows; ++i) {
        if (i == 1 || onPage == rowsPerPage) pageHead();
        ++onPage;
        closed = false;
        // With row rules y stands on the rule above, and a quarter line leads to the text. This
        // case comes first, so ruleAboveLast adds no second rule. Without rules, y is still at the
        // top of the previous row's text while a page goes on, and that height has to be passed as
        // well.
        if (rowRules) {
            y += q;
        } else if (ruleAboveLast && i == rows - 1) {
            y += h + q;
            p.Line(L, y, right, y);
            y += q;
        } else {
            y += i == 1 ? q : h + q;
        }
        columnPass(y, [&](int c) { return grid.TextMatrix(i, c); });
        // The last row on a page gets no rule here because closePage draws it.
        if (rowRules && onPage < rowsPerPage && i < rows - 1) {
            y += h + q;
            p.Line(L, y, right, y);
        }
        if (onPage == rowsPerPage) {
            closePage();
            closed = true;
            // Only when rows remain; otherwise the document would end with an empty page.
            if (i < rows - 1) p.NewPage();
        }
    }
    if (!closed) closePage();
    p.EndDoc();
    guard.done();
    grid.setCurrentCell(rows - 1, cols - 1);
}
