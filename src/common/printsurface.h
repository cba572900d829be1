#pragma once
// The drawing surface that every printout of the program goes through: grid
// lists, receipts, notices, vouchers and reports.
//
// It behaves like the printer object of the old desktop programs the staff know:
// a unit of length that the caller sets (ScaleMode), a pen width in device pixels
// (DrawWidth), the page's printable width and height in the current unit
// (ScaleWidth/ScaleHeight), a current font (FontName, FontSize, FontBold) with
// TextWidth/TextHeight measuring in it, and a current print position
// (CurrentX/CurrentY). Print puts a text with its top-left corner at the current
// position. Line and Box draw with the current pen in black (or a given colour),
// PaintPicture draws an image into a rectangle, NewPage starts the next page and
// EndDoc hands the finished document over. Positions are measured from the
// top-left corner of the printable area.
//
// A document starts with its first output (text, line, box, picture or new page)
// and ends with EndDoc; EndDoc with nothing output does nothing. KillDoc throws
// the open document away. Unit, pen and font survive EndDoc: the surface keeps
// what the last user left, so every printing routine sets its own.
//
// Back ends:
//   PrinterSurface   paints straight onto a QPrinter (a printer or a PDF file).
//   RecordingSurface keeps every operation, so tests read what was printed and a
//                    preview canvas can paint a recorded page (renderPage).
//   PreviewSurface   records the document and at EndDoc shows it in the print
//                    preview dialog, from which the user prints or saves it.
//
// PrintSurface::shared() is the program's one printer (a PreviewSurface unless
// set otherwise); tests put a RecordingSurface in its place with SharedPrinterScope.
// A printer that cannot start a document throws PrintError.
#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <memory>
#include <stdexcept>

class QPainter;
class QPrinter;
class QWidget;

// Units of length, coded as the printer object codes them.
enum PrintUnit : int {
    UnitTwips = 1,  // 1/1440 inch
    UnitPoints = 2, // 1/72 inch
    UnitPixels = 3, // device pixels of the surface
    UnitInches = 5,
    UnitMillimeters = 6,
    UnitCentimeters = 7,
};

class PrintError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PrintSurface {
public:
    PrintSurface();
    virtual ~PrintSurface();
    PrintSurface(const PrintSurface&) = delete;
    PrintSurface& operator=(const PrintSurface&) = delete;

    // ---- unit and pen ----------------------------------------------------
    int ScaleMode() const { return m_unit; }
    // Unknown codes are taken as twips.
    void setScaleMode(int unit);
    int DrawWidth() const { return m_drawWidth; }
    // Pen width in device pixels (at least 1).
    void setDrawWidth(int pixels);
    // Pen style of the following lines, coded as the printer object codes it: 0 solid,
    // 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 invisible, 6 solid inside.
    // Other codes are taken to the nearest of these.
    int DrawStyle() const { return m_drawStyle; }
    void setDrawStyle(int style);
    // Colour of the following texts (black unless set).
    QColor ForeColor() const { return m_foreColor; }
    void setForeColor(const QColor& colour) { m_foreColor = colour.isValid() ? colour : QColor(Qt::black); }

    // Printable width and height of the page in the current unit.
    double ScaleWidth() const;
    double ScaleHeight() const;

    // ---- font -------------------------------------------------------------
    QString FontName() const { return m_fontName; }
    void setFontName(const QString& face);
    double FontSize() const { return m_fontSize; }
    // Point size (sizes at or below 0 are ignored).
    void setFontSize(double points);
    bool FontBold() const { return m_bold; }
    void setFontBold(bool bold);
    bool FontItalic() const { return m_italic; }
    void setFontItalic(bool italic);
    bool FontUnderline() const { return m_underline; }
    void setFontUnderline(bool on);
    bool FontStrikethru() const { return m_strikeOut; }
    void setFontStrikethru(bool on);
    // Face, size and bold in one step (italic and underline switched off).
    void setFont(const QString& face, double points, bool bold = false);
    QFont font() const;

    // Width and height of a text in the current font and unit. A text of several
    // lines ("\n", "\r\n") is as wide as its widest line and as high as its lines
    // together; the empty text is one line high and 0 wide.
    double TextWidth(const QString& text) const;
    double TextHeight(const QString& text) const;

    // ---- position and output ---------------------------------------------
    double CurrentX() const;
    double CurrentY() const;
    void setCurrentX(double x);
    void setCurrentY(double y);
    void setCurrentXY(double x, double y)
    {
        setCurrentX(x);
        setCurrentY(y);
    }

    // Prints the text with its top-left corner at the current position, then moves
    // to the start of the next line: CurrentX back to 0, CurrentY down by the
    // text's height. Lines of a text of several lines start at the same x.
    void Print(const QString& text);
    // Prints like Print but stays on the line: CurrentX moves to the text's end.
    void PrintInline(const QString& text);
    // Shorthand for setting the position and Print.
    void PrintAt(double x, double y, const QString& text);

    // A straight line with the current pen; the position moves to its end.
    void Line(double x1, double y1, double x2, double y2, const QColor& color = Qt::black);
    // The outline of a rectangle given by two corners, or the filled rectangle.
    void Box(double x1, double y1, double x2, double y2, const QColor& color = Qt::black, bool filled = false);
    // A circle of radius r around (x, y) with the current pen, or the filled disc.
    void Circle(double x, double y, double r, const QColor& color = Qt::black, bool filled = false);
    // An image stretched into the rectangle at (x, y) of the given size; a width or
    // height at or below 0 takes the image's own size at 96 dots per inch.
    void PaintPicture(const QImage& image, double x, double y, double width = 0, double height = 0);

    // Starts the next page; the position goes back to the page's top-left corner.
    void NewPage();
    // Ends the document and hands it over (does nothing when nothing was output).
    void EndDoc();
    // Throws the open document away.
    void KillDoc();

    // Number of the page being printed (1 on the first page; 0 before any output).
    int Page() const { return m_inDoc ? m_page : 0; }
    bool documentOpen() const { return m_inDoc; }
    // Whether the document last ended went to the printer: false when nothing was
    // output, or when its preview was closed without printing.
    bool documentPrinted() const { return m_printed; }

    // ---- the program's printer ------------------------------------------------
    static PrintSurface& shared();
    // Replaces the program's printer (nullptr restores the default). Not owned.
    static void setShared(PrintSurface* surface);

    // Conversions between the current unit and twips.
    double toTwips(double v) const;
    double fromTwips(double twips) const;
    static double unitInTwips(int unit, double deviceDpi);

protected:
    // The back end works in twips from the printable area's top-left corner.
    virtual QSizeF pageSizeTwips() const = 0;
    // Device resolution, for pixel units and pen widths.
    virtual double deviceDpi() const = 0;
    // Size of a single-line text in twips: width, and height of one line.
    virtual QSizeF measureTwips(const QFont& font, const QString& line) const = 0;

    virtual void beginDoc() = 0;
    virtual void drawText(const QPointF& topLeftTwips, const QString& line, const QFont& font) = 0;
    virtual void drawLine(const QPointF& fromTwips, const QPointF& toTwips, int penPixels, const QColor& color) = 0;
    virtual void drawBox(const QRectF& rectTwips, int penPixels, const QColor& color, bool filled) = 0;
    virtual void drawCircle(const QPointF& centreTwips, double radiusTwips, int penPixels, const QColor& color, bool filled) = 0;
    virtual void drawPicture(const QRectF& rectTwips, const QImage& image) = 0;
    virtual void newPage() = 0;
    virtual void endDoc() = 0;
    virtual void abortDoc() = 0;
    // A back end whose ended document may still not be printed (a preview) says so.
    void setDocumentPrinted(bool printed) { m_printed = printed; }

private:
    void ensureDoc();
    void printLines(const QString& text, bool moveToNextLine);
    static QStringList splitLines(const QString& text);

    int m_unit = UnitTwips;
    int m_drawWidth = 1;
    int m_drawStyle = 0;
    QColor m_foreColor = Qt::black;
    QString m_fontName;
    double m_fontSize = 10;
    bool m_bold = false;
    bool m_italic = false;
    bool m_underline = false;
    bool m_strikeOut = false;
    mutable QFont m_font; // the font of the properties above, made again when one changes
    mutable bool m_fontDue = true;
    double m_xTwips = 0;
    double m_yTwips = 0;
    bool m_inDoc = false;
    bool m_printed = false;
    int m_page = 0;
};

// One operation kept by a RecordingSurface. Positions and sizes in twips.
struct PrintOp {
    enum Kind { Text, Line, Box, Picture, Circle };
    Kind kind = Text;
    int page = 1;
    QPointF p1;   // Text: top-left corner; Line: start; Box/Picture: top-left; Circle: centre
    QPointF p2;   // Line: end; Box/Picture: bottom-right; Circle: (radius, radius)
    QString text; // Text only: one line
    QString fontName;
    double fontSize = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    double width = 0;  // Text: measured width
    double height = 0; // Text: measured height
    int pen = 1;       // Line/Box: pen width in device pixels
    int penStyle = 0;  // Line: the DrawStyle code
    QColor color = Qt::black;
    bool filled = false;
    QImage image;
};
// Every member moves as plain memory: a document of thousands of pages grows its list
// of operations without copying them one by one.
Q_DECLARE_TYPEINFO(PrintOp, Q_RELOCATABLE_TYPE);

// Keeps the operations of the documents printed on it. Measuring uses the font at
// a fixed resolution of one pixel to the twip, independent of any screen, so the
// same text measures the same in every run on the same fonts.
class RecordingSurface : public PrintSurface {
public:
    // An A4 sheet's printable area (portrait) with margins of 6.35 mm.
    static QSizeF a4PrintableTwips();
    explicit RecordingSurface(const QSizeF& pageTwips = a4PrintableTwips());
    ~RecordingSurface() override;

    void setPageSizeTwips(const QSizeF& size) { m_pageSize = size; }

    // The operations of the open document, or of the last ended one when none is
    // open (a new document starts empty).
    const QList<PrintOp>& ops() const { return m_ops; }
    int pageCount() const { return m_pages; }
    int documentsEnded() const { return m_ended; }
    int documentsKilled() const { return m_killed; }
    QList<PrintOp> texts(int page = 0) const; // page 0: every page
    QList<PrintOp> lines(int page = 0) const;
    QStringList textStrings(int page = 0) const;
    // The first text op whose text equals `text` on the page (page 0: any); nullptr when none.
    const PrintOp* findText(const QString& text, int page = 0) const;
    void clear();

    // Paints one recorded page (1-based) onto a painter whose coordinates are
    // device pixels at `dpi` dots per inch, origin at the printable area's corner.
    void renderPage(QPainter& painter, int page, double dpi) const;
    // Prints the recorded document on a printer, one recorded page to a page.
    void printTo(QPrinter& printer) const;

protected:
    QSizeF pageSizeTwips() const override { return m_pageSize; }
    double deviceDpi() const override { return 600; }
    QSizeF measureTwips(const QFont& font, const QString& line) const override;
    void beginDoc() override;
    void drawText(const QPointF& topLeftTwips, const QString& line, const QFont& font) override;
    void drawLine(const QPointF& from, const QPointF& to, int penPixels, const QColor& color) override;
    void drawBox(const QRectF& rect, int penPixels, const QColor& color, bool filled) override;
    void drawCircle(const QPointF& centre, double radius, int penPixels, const QColor& color, bool filled) override;
    void drawPicture(const QRectF& rect, const QImage& image) override;
    void newPage() override;
    void endDoc() override;
    void abortDoc() override;

    // Called after a document was ended with at least one page.
    virtual void documentEnded() {}

private:
    QSizeF m_pageSize;
    QList<PrintOp> m_ops;
    // The measuring fonts by font key, each with the widths of the lines it measured:
    // a run of thousands of pages measures the same headings with a handful of fonts,
    // and making the metrics and shaping the text again cost more than the drawing.
    struct Measure;
    mutable QHash<QString, std::shared_ptr<Measure>> m_measures;
    mutable QFont m_lastFont;
    mutable Measure* m_lastMeasure = nullptr;
    int m_pages = 0;
    int m_ended = 0;
    int m_killed = 0;
};

// Paints straight onto a printer: a real printer, or a PDF file (pdf()).
class PrinterSurface : public PrintSurface {
public:
    // Prints on `printer` (not owned; it must outlive the surface).
    explicit PrinterSurface(QPrinter* printer);
    // Prints into a PDF file on an A4 page.
    static std::unique_ptr<PrinterSurface> pdf(const QString& path, QPageLayout::Orientation orientation = QPageLayout::Portrait);
    ~PrinterSurface() override;

    QPrinter* printer() const { return m_printer; }

protected:
    QSizeF pageSizeTwips() const override;
    double deviceDpi() const override;
    QSizeF measureTwips(const QFont& font, const QString& line) const override;
    void beginDoc() override;
    void drawText(const QPointF& topLeftTwips, const QString& line, const QFont& font) override;
    void drawLine(const QPointF& from, const QPointF& to, int penPixels, const QColor& color) override;
    void drawBox(const QRectF& rect, int penPixels, const QColor& color, bool filled) override;
    void drawCircle(const QPointF& centre, double radius, int penPixels, const QColor& color, bool filled) override;
    void drawPicture(const QRectF& rect, const QImage& image) override;
    void newPage() override;
    void endDoc() override;
    void abortDoc() override;

private:
    // Prints on a printer of its own (pdf()).
    explicit PrinterSurface(std::unique_ptr<QPrinter> owned);
    double px(double twips) const;
    QPrinter* m_printer;
    std::unique_ptr<QPrinter> m_owned;
    std::unique_ptr<QPainter> m_painter;
};

// Records the document on the page of a printer and, when it is ended, shows it in
// the print preview dialog; from there the user picks the printer, prints, or saves
// a PDF file. The program's default printer. On the offscreen platform (no
// display) the dialog is left out and the document stays recorded only.
class PreviewSurface : public RecordingSurface {
public:
    // `printer` gives the page (not owned); nullptr uses a printer of its own.
    explicit PreviewSurface(QPrinter* printer = nullptr, QWidget* dialogParent = nullptr);
    ~PreviewSurface() override;
    // The printer whose page the documents are laid out on (its page layout may be
    // changed between documents); the preview dialog prints on it.
    QPrinter* printer() const { return m_printer; }
    void setDialogParent(QWidget* parent) { m_parent = parent; }

protected:
    QSizeF pageSizeTwips() const override;
    void documentEnded() override;

private:
    QPrinter* m_printer;
    std::unique_ptr<QPrinter> m_owned;
    QWidget* m_parent;
};

// The Qt pen style of a DrawStyle code.
Qt::PenStyle penStyleOf(int drawStyle);

// Puts a surface in the place of the program's printer for its lifetime (tests).
class SharedPrinterScope {
public:
    explicit SharedPrinterScope(PrintSurface& surface);
    ~SharedPrinterScope();
    SharedPrinterScope(const SharedPrinterScope&) = delete;
    SharedPrinterScope& operator=(const SharedPrinterScope&) = delete;

private:
    PrintSurface* m_previous;
};
