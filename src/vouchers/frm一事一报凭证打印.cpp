/*
 * Shows one claim's sheet as a draggable page and prints it. The constructor draws the empty form;
 * the first activation reads the claim named by Tag, and redraw then lays it out into m_items.
 * Screen and printer both work from m_items, so the print carries the reason size last chosen.
 * Anything that changes m_data, m_loaded or m_reasonSize has to be followed by redraw, or the page
 * and the print keep the old layout.
 */
#include "vouchers/frm一事一报凭证打印.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "common/db.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/printsurface.h"
#include "common/session.h"
#include "common/statusbar.h"
#include "common/text.h"
#include "common/windowhost.h"
#include "vouchers/claimvoucher.h"
#include "vouchers/surfaceview.h"

frm一事一报凭证打印::frm一事一报凭证打印(QWidget* parent) : QWidget(parent)
{
    setObjectName(S("frm一事一报凭证打印"));
    setWindowTitle(S("一事一报凭证打印"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The frame: grey around the page, a view onto it without scroll bars; the page is
    // dragged freely inside it and clipped by it.
    m_frame = new QAbstractScrollArea(this);
    m_frame->setObjectName(S("Picture1"));
    m_frame->setFrameShape(QFrame::NoFrame);
    m_frame->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frame->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette grey = m_frame->viewport()->palette();
    grey.setColor(QPalette::Window, grey.color(QPalette::Dark));
    m_frame->viewport()->setPalette(grey);
    m_frame->viewport()->setAutoFillBackground(true);
    // The filter lets eventFilter see the viewport's resizes, which is where the page gets its
    // place.
    m_frame->viewport()->installEventFilter(this);
    layout->addWidget(m_frame, 1);

    // The page is a child of the viewport, not of the window; that is what clips it at the frame's
    // edge while it is dragged.
    m_pageView = new SurfacePageView(m_frame->viewport());
    m_pageView->setObjectName(S("Picture3"));
    // The 5 is the same figure redraw adds between pages when it works out the view's height, so
    // the two have to be changed together.
    m_pageView->setStackedPages(vouchers::kSheetHeight, 5);
    const double mm = m_pageView->pixelsPerMillimetre();
    m_pageView->resize(qRound(vouchers::kSheetWidth * mm), qRound(vouchers::kSheetHeight * mm));
    m_pageView->setCursor(Qt::OpenHandCursor);
    // The page moves by the pointer's way from where it was pressed on the page, so the
    // point of the page under the pointer stays under it.
    m_pageView->onPress = [this](QMouseEvent* e) {
        m_dragging = true;
        m_dragStart = e->position();
    };
    // The position is relative to the page, which itself moves. Pressed at (100, 100) and now at
    // (110, 95), the page shifts by (10, -5), after which the pointer is at (100, 100) on it
    // again. m_dragStart therefore stays as it is during the drag.
    m_pageView->onMove = [this](QMouseEvent* e) {
        if (!m_dragging) return;
        m_pageView->move(m_pageView->pos() + (e->position() - m_dragStart).toPoint());
    };
    m_pageView->onRelease = [this](QMouseEvent*) { m_dragging = false; };
    // Tops in millimetres on the page. The buttons are children of the page view, so they travel
    // with it when it is dragged.
    const double tops[] = {158.8, 163.5};
    for (int i = 0; i < 2; ++i) {
        m_reasonSizers[i] = new QPushButton(i == 0 ? S("<") : S(">"), m_pageView);
        m_reasonSizers[i]->setObjectName(S("Command3_%1").arg(i));
        m_reasonSizers[i]->setGeometry(qRound(37.0 * mm), qRound(tops[i] * mm), qRound(5 * mm), qRound(5 * mm));
        m_reasonSizers[i]->setToolTip(i == 0 ? S("申请付款理由字号减小") : S("申请付款理由字号增大"));
        connect(m_reasonSizers[i], &QPushButton::clicked, this, [this, i] { reasonSizeClicked(i); });
    }

    m_buttonBar = new QWidget(this);
    m_buttonBar->setObjectName(S("Picture2"));
    auto* bar = new QHBoxLayout(m_buttonBar);
    bar->setContentsMargins(8, 4, 8, 4);
    bar->addStretch(1);
    m_print = new QPushButton(S("打印"), m_buttonBar);
    m_print->setObjectName(S("Command1"));
    m_close = new QPushButton(S("关闭"), m_buttonBar);
    m_close->setObjectName(S("Command2"));
    bar->addWidget(m_print);
    bar->addWidget(m_close);
    layout->addWidget(m_buttonBar);
    connect(m_print, &QPushButton::clicked, this, [this] { printClicked(); });
    connect(m_close, &QPushButton::clicked, this, [this] { closeClicked(); });

    m_statusBar = newStatusBar(this);
    QStringList panels = operatorPanelTexts(Session::current());
    // These blanks close the list of panel texts. The clocks below pick their labels by index, 7
    // for the date and 8 for the time, so a changed number of texts needs those indexes changed
    // too.
    panels << QString() << QString() << QString();
    const QList<QLabel*> labels = addStatusPanels(m_statusBar, panels, 6);
    runStatusClock(labels.at(7), QStringLiteral("yyyy-MM-dd"), 60000);
    runStatusClock(labels.at(8), QStringLiteral("HH:mm:ss"));
    layout->addWidget(m_statusBar);

    // The page needs all the room the main window has.
    resize(qRound(vouchers::kSheetWidth * mm) + 40, 760);
    maximiseOnActivation(this);
    redraw();
    // Reading waits for activation because the opener can set Tag only after the constructor has
    // returned.
    whenActivated(this, [this] { Form_Activate(); });
}

void frm一事一报凭证打印::Form_Activate()
{
    if (m_loaded) return;
    // Set before the read, so an activation that comes while a message is open, or after a failed
    // read, does not start a second one.
    m_loaded = true;
    bool number = false;
    // Text that is no number leaves the flag false and the ID 0: nothing is read, and the note
    // about a missing claim names ID 0. When the guarded read itself fails, that note is skipped.
    const qint64 id = Tag.trimmed().toLongLong(&number);
    m_data.reset();
    std::optional<vouchers::ClaimSheetData> claim;
    if (!runGuarded([&] {
            if (number) claim = vouchers::readClaimSheet(Db::shared(), id);
        }))
        claim.reset();
    else if (!claim)
        Messages::info(vouchers::missingClaimText(id), Messages::appTitle(), MsgIcon::Information);
    // Without a claim this stays empty, yet redraw now shows the company name, since m_loaded is
    // set.
    m_data = claim;
    redraw();
}

void frm一事一报凭证打印::redraw()
{
    // The design's heading until the sheet is filled, then the company's name as it stands.
    const std::optional<QString> company = m_loaded ? std::optional<QString>(AppContext::current().CompanyName) : std::nullopt;
    m_items = vouchers::sheetItems(m_data ? &*m_data : nullptr, company, m_reasonSize);
    const int pages = vouchers::sheetPageCount(m_items);
    const double mm = m_pageView->pixelsPerMillimetre();
    // Pages are stacked with 5 mm between them: one page is just the sheet height, three are three
    // heights plus 10 mm. The page count can change with the reason size, so the height is worked
    // out on each redraw.
    m_pageView->setFixedSize(qRound(vouchers::kSheetWidth * mm), qRound((vouchers::kSheetHeight * pages + 5 * (pages - 1)) * mm));
    m_pageView->draw([&](PrintSurface& s) {
        for (int p = 1; p <= pages; ++p) {
            if (p > 1) s.NewPage();
            vouchers::drawSheetPage(s, m_items, p, vouchers::SheetInk::Screen);
        }
    });
}

void frm一事一报凭证打印::printClicked()
{
    // The printer is chosen in the print dialog each time; a cancel prints nothing and
    // says nothing.
    std::unique_ptr<QPrinter> printer;
    // Declared after the printer so that it is destroyed before it; the surface works on a raw
    // pointer to that printer.
    std::unique_ptr<PrinterSurface> chosen;
    // A surface given through setPrintSurface takes the place of the printer, and no dialog is
    // shown.
    PrintSurface* surface = m_testSurface;
    if (!surface) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        QPrintDialog dialog(printer.get(), this);
        if (dialog.exec() != QDialog::Accepted) return;
        chosen = std::make_unique<PrinterSurface>(printer.get());
        surface = chosen.get();
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // An empty text means the sheet was printed; otherwise it is the message to show.
    const QString failure = vouchers::printSheet(*surface, m_items);
    QApplication::restoreOverrideCursor();
    if (!failure.isEmpty()) Messages::tell(failure);
}

void frm一事一报凭证打印::closeClicked()
{
    closeScreen(this);
}

void frm一事一报凭证打印::reasonSizeClicked(int index)
{
    // At either limit a further click leaves the size unchanged. Index 0 makes it one smaller, the
    // other button one larger.
    m_reasonSize = qBound(vouchers::kReasonSizeMin, m_reasonSize + (index == 0 ? -1 : 1), vouchers::kReasonSizeMax);
    redraw();
}

void frm一事一报凭证打印::layOutFrame()
{
    // A page wider than the frame gets a negative left edge and is cut equally on both sides: 800
    // pixels of frame and 1000 of page give -100. Each resize of the frame also undoes a drag.
    m_pageView->move((m_frame->viewport()->width() - m_pageView->width()) / 2, 0);
}

bool frm一事一报凭证打印::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_frame->viewport() && event->type() == QEvent::Resize) layOutFrame();
    // The event is passed on, so the viewport still handles its own resize.
    return QWidget::eventFilter(watched, event);
}
