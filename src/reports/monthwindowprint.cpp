/*
 * Prints a report grid under a title and subtitle, and keeps the font that the printout and the
 * cell measuring share. placeTitle and placeButtons create the widgets that print and
 * whenPrintClicked use, so placing comes first. print builds its texts, fits the font size to the
 * paper, hands the grid to PrintGrid and tells the outcome through the caller's callback. The font
 * and set-up dialogs sit behind static functions shared by all instances.
 */
#include "reports/monthwindowprint.h"

#include <QBoxLayout>
#include <QFontDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>

#include "common/controls.h"
#include "common/grid.h"
#include "common/gridprint.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/printsurface.h"
#include "reports/monthlyreport.h"
#include "reports/monthwindowtabs.h"

namespace reports::monthwindow {

namespace {

// The wait cursor while the window prints, the normal one again on every way out.
class MonthlyWaitCursor {
public:
    // Qt stacks override cursors, so this push needs exactly one matching restore, which the
    // destructor gives even when an exception leaves the scope.
    MonthlyWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~MonthlyWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    // A copy would restore a second time and take off a cursor set elsewhere.
    MonthlyWaitCursor(const MonthlyWaitCursor&) = delete;
    MonthlyWaitCursor& operator=(const MonthlyWaitCursor&) = delete;
};

} // namespace

Printing::Printing(QWidget* screen) : QObject(screen), m_screen(screen), m_font(QStringLiteral("微软雅黑"), 9) {}

void Printing::placeTitle(QBoxLayout* row)
{
    m_titleCaption = new QLabel(QStringLiteral("打印标题"), m_screen);
    m_titleCaption->setObjectName(QStringLiteral("Label1"));
    m_printTitle = new QLineEdit(m_screen);
    m_printTitle->setObjectName(QStringLiteral("txt标题"));
    row->addWidget(m_titleCaption);
    row->addWidget(m_printTitle, 1);
}

void Printing::placeButtons(QWidget* frame, QBoxLayout* column)
{
    m_printButton = namedButton(frame, QStringLiteral("打印(&P)"), QStringLiteral("cmd打印"));
    m_fontButton = namedButton(frame, QStringLiteral("字体设置(&F)"), QStringLiteral("Command1"));
    m_printerSetupButton = namedButton(frame, QStringLiteral("打印设置(&S)"), QStringLiteral("Command2"));
    for (QPushButton* b : {m_printButton, m_fontButton, m_printerSetupButton}) column->addWidget(b);
    // The font and set-up buttons are served here; cmd打印 has no handler until whenPrintClicked
    // connects one.
    connect(m_fontButton, &QPushButton::clicked, this, [this] { fontClicked(); });
    connect(m_printerSetupButton, &QPushButton::clicked, this, [this] { printerClicked(); });
}

std::function<std::optional<QFont>(QWidget*, const QFont&)>& Printing::fontChooser()
{
    // Made on the first call and returned by reference: assigning to the result replaces the
    // dialog for later clicks.
    static std::function<std::optional<QFont>(QWidget*, const QFont&)> chooser = [](QWidget* parent, const QFont& current) -> std::optional<QFont> {
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, current, parent, QStringLiteral("字体设置"));
        if (!ok) return std::nullopt;
        return f;
    };
    return chooser;
}

std::function<void(QWidget*)>& Printing::printerSetup()
{
    static std::function<void(QWidget*)> setup = [](QWidget* parent) {
        // Offscreen there is no user to close a modal dialog, so exec would not come back.
        if (QGuiApplication::platformName() == QLatin1String("offscreen")) return;
        QPrinter* printer = nullptr;
        // The dialog changes the QPrinter it is given, so the shared surface's own printer is
        // looked up; a surface of neither type opens no dialog.
        if (auto* p = dynamic_cast<PreviewSurface*>(&PrintSurface::shared())) printer = p->printer();
        if (auto* p = dynamic_cast<PrinterSurface*>(&PrintSurface::shared())) printer = p->printer();
        if (!printer) return;
        QPageSetupDialog dlg(printer, parent);
        dlg.exec();
    };
    return setup;
}

void Printing::print(Grid& grid, const QString& currentItem, const QStringList& tickedItems, const QString& fromMonth,
                     const QString& toMonth, PrintSurface& printer, const std::function<void(const QString&)>& tell)
{
    // The print is titled by a fee item: without a current or a ticked one nothing is
    // printed, and the message panel keeps its text.
    const QString title = reports::monthly::printTitle(currentItem, tickedItems);
    if (title.isEmpty()) {
        Messages::error(QStringLiteral("没有选择收费项目，无法生成打印标题，没有打印！"));
        return;
    }
    MonthlyWaitCursor wait;
    tell(QStringLiteral("正在输出到打印机..."));
    const QString subtitle = reports::monthly::printSubtitle(m_printTitle->text(), fromMonth, toMonth);
    // Held as a double so that the ninth passed on below keeps its fraction: 750 twips give 83.33,
    // not 83.
    const double sample = twipsOf(m_font, QStringLiteral("测试123"));
    int rowsPerPage = 22;
    // The font fitting runs inside the guarded call too, so a PrintError from either step reaches
    // the handler below and leaves `done` false.
    const bool done = runGuarded(
        [&] {
            // A table wider than the paper prints smaller rather than losing its right-hand columns.
            const double size = reports::monthly::printFontSize(printer, grid, m_font.family(), m_font.pointSizeF(), sample, sample / 9.0);
            PrintGrid(grid, title, subtitle, m_font.family(), size, sample, rowsPerPage, true, sample / 9.0, true, printer);
        },
        {}, [](const PrintError& e) { Messages::info(printFailureText(e), Messages::programName()); });
    // Only a document that reached the printer is told as printed: a failure has said
    // its own word, and a preview closed without printing printed nothing.
    if (!done)
        tell(QString());
    else if (!printer.documentPrinted())
        tell(QStringLiteral("您取消了打印操作!"));
    else
        tell(QStringLiteral("输出到打印机完成"));
}

void Printing::fontClicked()
{
    // Only the name and size are carried over.
    if (const std::optional<QFont> f = fontChooser()(m_screen, m_font)) {
        // Changed in place: font() hands out a reference to this object, so its holders see the
        // new name and size at their next measuring. A cancelled choice changes nothing.
        m_font.setFamily(f->family());
        m_font.setPointSizeF(f->pointSizeF());
    }
}

void Printing::printerClicked()
{
    printerSetup()(m_screen);
}

void Printing::whenPrintClicked(std::function<void()> clicked)
{
    connectRequest(m_printButton, this, std::move(clicked));
}

} // namespace reports::monthwindow
