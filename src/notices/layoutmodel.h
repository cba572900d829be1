#pragma once
// The notice designer's page in memory: the ten element kinds, each with its list
// of placed elements in list order (the order the element file is written in), the
// lines, the current element, the multi-selection and the selected line; and the
// geometry the designer window uses (centring, focus handles, line hit test, page
// fit, background grid, alignments). Positions are millimetres from the page's
// top-left corner. Nothing here draws or needs a window.
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>

#include "notices/layoutfile.h"

// The kinds of text and bar-code elements; the value is the index of the kind's list.
enum class NoticeKind : int {
    Header = 0,
    Office = 1,
    FreeText = 2,
    FeeItem = 3,
    PrintDate = 4,
    Total = 5,
    TotalInCapitals = 6,
    BarCode = 7,
    Detail = 8,
};
constexpr int kNoticeKindCount = 9;

// The element-file type of a kind, and the kind of a type (nullopt-like -1 for lines and unknown types).
int noticeFileType(NoticeKind k);
int noticeKindOfType(int type);

struct NoticeElement {
    int number = 0; // 1 .. 32767, unique within its kind
    QString text;   // display text
    QString tag;
    QString fontName = QStringLiteral("宋体");
    double fontSize = 9;
    double left = 0, top = 0;
    int stacking = 0; // higher lies in front; a placed element is brought to the front
};

struct NoticeLine {
    int number = 0;
    double x1 = 3.2, y1 = 3.7, x2 = 46.0, y2 = 3.7; // where the template line lies
    QString tag;
};

struct NoticeElementRef {
    NoticeKind kind = NoticeKind::Header;
    int number = 0;
    bool operator==(const NoticeElementRef& o) const { return kind == o.kind && number == o.number; }
};

// The size of a text in millimetres in a font (face, points).
using NoticeTextMeasure = std::function<QSizeF(const QString& face, double points, const QString& text)>;
// Measures with the font's metrics at a fixed resolution, the same on every screen.
QSizeF measureNoticeText(const QString& face, double points, const QString& text);

// The smallest whole number from 1 up that `taken` does not hold.
int smallestFreeNumber(const QList<int>& taken);

class NoticeLayoutModel {
public:
    static constexpr double kBarCodeWidth = 40;  // mm, the sample bar code's size
    static constexpr double kBarCodeHeight = 12; // mm

    explicit NoticeLayoutModel(NoticeTextMeasure measure = measureNoticeText);

    const QList<NoticeElement>& elements(NoticeKind k) const { return m_lists[int(k)]; }
    const QList<NoticeLine>& lines() const { return m_lines; }
    NoticeElement* find(NoticeKind k, int number);
    const NoticeElement* find(NoticeKind k, int number) const;
    NoticeElement* find(const NoticeElementRef& r) { return find(r.kind, r.number); }
    NoticeLine* findLine(int number);
    const NoticeLine* findLine(int number) const;

    int nextNumber(NoticeKind k) const;
    int nextLineNumber() const;
    // Places a new element of the kind at its next number (a copy of the kind's
    // template: 宋体 9, at 0,0), makes it current; returns its number.
    int place(NoticeKind k, const QString& text, const QString& tag);
    // A new line as a copy of the template line; it becomes the selected line
    // with its handles shown. Returns its number.
    int drawLine();
    // Removes an element / a line; it leaves the multi-selection, the current
    // element and the selected line, whose handles hide.
    void remove(const NoticeElementRef& r);
    void removeLine(int number);
    // Empties the page; the records kept for the save are dropped too.
    void clear();

    // Every element from the back of the page to the front: by stacking, and at
    // equal stacking kind by kind in list order.
    QList<NoticeElementRef> stackingOrder() const;

    // Size and box of an element in mm (labels size themselves to their text).
    QSizeF size(const NoticeElementRef& r) const;
    QRectF box(const NoticeElementRef& r) const;

    // Opening: the elements of the records whose print flag is not 0, kind by kind
    // in file order at numbers 1, 2, 3 …; records the designer does not show are
    // kept and written back by records(). `today` is what a print date shows.
    void load(const QList<NoticeLayoutRecord>& records, const QString& today);
    // The element file's records in the designer's order: header fields, office
    // fields, lines (线0 …), free texts (文字0 …), fee-item fields, print dates,
    // totals (X at the right edge), totals in capitals, bar codes, detail-line
    // fields; then the records kept from the file.
    QList<NoticeLayoutRecord> records() const;
    // The first element whose text or tag cannot be written (quote, line break); its message.
    QString writeRefusal(NoticeElementRef* where = nullptr) const;

    // ---- selection state ----
    bool hasCurrent() const { return m_hasCurrent; }
    NoticeElementRef current() const { return m_current; }
    void setCurrent(const NoticeElementRef& r);
    const QList<NoticeElementRef>& selected() const { return m_selected; }
    bool isSelected(const NoticeElementRef& r) const { return m_selected.contains(r); }
    // Adds to the multi-selection (bar codes never join it; a member is not added twice).
    void addToSelection(const NoticeElementRef& r);
    void clearSelection() { m_selected.clear(); }
    bool focusShown() const { return m_focusShown; }
    void setFocusShown(bool on) { m_focusShown = on; }
    int selectedLine() const { return m_selectedLine; }
    bool lineHandlesShown() const { return m_lineHandlesShown; }
    void selectLine(int number); // shows the handles on it (-1: hides them)
    void hideLineHandles() { m_lineHandlesShown = false; }

    // Moves the element and, when it is another one, every member of the multi-selection.
    void dragBy(const NoticeElementRef& r, double dx, double dy);
    // Centres an element on a page (Cpoint).
    void centre(const NoticeElementRef& r, double pageWidth, double pageHeight);

    // The first line of the list hit by a press at (x, y), -1 when none.
    int lineAt(double x, double y) const;
    // A line handle (0 start, 1 middle, 2 end) dragged so that its centre is at (cx, cy).
    void dragLineHandle(int number, int handle, double cx, double cy);

    enum class Align { Left, Right, Top, Bottom };
    // Aligns every member of the multi-selection to the current element.
    void align(Align how);

private:
    QList<NoticeElement>& list(NoticeKind k) { return m_lists[int(k)]; }
    NoticeTextMeasure m_measure;
    QList<NoticeElement> m_lists[kNoticeKindCount];
    QList<NoticeLine> m_lines;
    QList<NoticeLayoutRecord> m_kept;
    int m_front = 0; // the stacking of the element brought to the front last
    bool m_hasCurrent = false;
    NoticeElementRef m_current;
    QList<NoticeElementRef> m_selected;
    bool m_focusShown = false;
    int m_selectedLine = -1;
    bool m_lineHandlesShown = false;
};

// Whether a press at (x, y) hits the line from (x1, y1) to (x2, y2): within 1 mm of
// a vertical or horizontal line, within 1.414 mm (vertical distance) of a slanted
// one, and within its extent.
bool noticeLineHit(double x1, double y1, double x2, double y2, double x, double y);

// The eight focus handles around a box, each w × h, just outside it:
// corners (top-left, top-right, bottom-left, bottom-right), then the middles of the
// top, right, left and bottom edges.
QList<QRectF> noticeFocusHandles(const QRectF& box, double w, double h);

// Where the page lies in a work area along one axis: centred when the area has at
// least 7 mm to spare (no scroll bar), else at 0 with a scroll bar 0 .. max.
struct NoticePageFit {
    double offset = 0;
    bool scroll = false;
    int maximum = 0;
};
NoticePageFit fitNoticePage(double area, double page);

// The background grid of a page W × H mm: a line every 5 mm from the top (not on
// the edge) and on each a 1 mm tick every 10 mm.
struct NoticeGrid {
    QList<double> rows;  // y of the horizontal lines
    QList<double> ticks; // x of the ticks on each line
};
NoticeGrid noticeGrid(double width, double height);

// A fee-item field's text and tag after linking `entry` (empty: no fee item).
struct NoticeLink {
    QString text;
    QString tag;
};
NoticeLink linkNoticeFeeItem(const QString& text, const QString& entry);

// The fee-item field names (by display name: 4, by code: 20), the detail-line
// field names (23), the header fields (12), the office fields (3) and the format
// list (code, tab, label).
QStringList noticeFeeItemFields(bool byDisplayName);
QStringList noticeDetailFields();
QStringList noticeHeaderFields();
QStringList noticeOfficeFields();
QStringList noticeFormatEntries();
// The format code of an entry of the format list: its text before the tab.
QString noticeFormatCode(const QString& entry);
