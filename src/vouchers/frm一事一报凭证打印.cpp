#include "vouchers/frm一事一报凭证打印.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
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

    // The frame: grey around the page, which is dragged (panned) inside it.
    m_frame = new QScrollArea(this);
    m_frame->setObjectName(S("Picture1"));
    m_frame->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_frame->setFrameShape(QFrame::NoFrame);
    QPalette grey = m_frame->viewport()->palette();
    grey.setColor(QPalette::Window, grey.color(QPalette::Dark));
    m_frame->viewport()->setPalette(grey);
    m_frame->viewport()->setAutoFillBackground(true);
    m_frame->installEventFilter(this);
    layout->addWidget(m_frame, 1);

    m_pageView = new SurfacePageView;
    m_pageView->setObjectName(S("Picture3"));
    m_pageView->setStackedPages(vouchers::kSheetHeight, 5);
    const double mm = m_pageView->pixelsPerMillimetre();
    m_pageView->resize(qRound(vouchers::kSheetWidth * mm), qRound(vouchers::kSheetHeight * mm));
    m_pageView->setCursor(Qt::OpenHandCursor);
    m_frame->setWidget(m_pageView);
    // The point of the page under the pointer stays under it while the page is dragged.
    m_pageView->onPress = [this](QMouseEvent* e) {
        m_dragging = true;
        m_dragStart = e->globalPosition();
    };
    m_pageView->onMove = [this](QMouseEvent* e) {
        if (!m_dragging) return;
        const QPointF d = e->globalPosition() - m_dragStart;
        m_dragStart = e->globalPosition();
        m_frame->horizontalScrollBar()->setValue(m_frame->horizontalScrollBar()->value() - qRound(d.x()));
        m_frame->verticalScrollBar()->setValue(m_frame->verticalScrollBar()->value() - qRound(d.y()));
    };
    m_pageView->onRelease = [this](QMouseEvent*) { m_dragging = false; };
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
    panels << QString() << QString() << QString();
    const QList<QLabel*> labels = addStatusPanels(m_statusBar, panels, 6);
    runStatusClock(labels.at(7), QStringLiteral("yyyy-MM-dd"), 60000);
    runStatusClock(labels.at(8), QStringLiteral("HH:mm:ss"));
    layout->addWidget(m_statusBar);

    // The page needs all the room the main window has.
    resize(qRound(vouchers::kSheetWidth * mm) + 40, 760);
    maximiseOnActivation(this);
    redraw();
    whenActivated(this, [this] { Form_Activate(); });
}

void frm一事一报凭证打印::Form_Activate()
{
    if (m_loaded) return;
    m_loaded = true;
    bool number = false;
    const qint64 id = Tag.trimmed().toLongLong(&number);
    m_data.reset();
    std::optional<vouchers::ClaimSheetData> claim;
    if (!runGuarded([&] {
            if (number) claim = vouchers::readClaimSheet(Db::shared(), id);
        }))
        claim.reset();
    else if (!claim)
        Messages::info(vouchers::missingClaimText(id), Messages::appTitle(), MsgIcon::Information);
    m_data = claim;
    redraw();
}

void frm一事一报凭证打印::redraw()
{
    m_items = vouchers::sheetItems(m_data ? &*m_data : nullptr, AppContext::current().CompanyName, m_reasonSize);
    const int pages = vouchers::sheetPageCount(m_items);
    const double mm = m_pageView->pixelsPerMillimetre();
    m_pageView->setFixedSize(qRound(vouchers::kSheetWidth * mm), qRound((vouchers::kSheetHeight * pages + 5 * (pages - 1)) * mm));
    m_pageView->draw([&](PrintSurface& s) {
        for (int p = 1; p <= pages; ++p) {
            if (p > 1) s.NewPage();
            vouchers::drawSheetPage(s, m_items, p);
        }
    });
}

void frm一事一报凭证打印::printClicked()
{
    // The printer is chosen in the print dialog each time; a cancel prints nothing and
    // says nothing.
    std::unique_ptr<QPrinter> printer;
    std::unique_ptr<PrinterSurface> chosen;
    PrintSurface* surface = m_testSurface;
    if (!surface) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        QPrintDialog dialog(printer.get(), this);
        if (dialog.exec() != QDialog::Accepted) return;
        chosen = std::make_unique<PrinterSurface>(printer.get());
        surface = chosen.get();
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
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
    m_reasonSize = qBound(vouchers::kReasonSizeMin, m_reasonSize + (index == 0 ? -1 : 1), vouchers::kReasonSizeMax);
    redraw();
}

void frm一事一报凭证打印::layOutFrame()
{
    QScrollBar* across = m_frame->horizontalScrollBar();
    across->setValue((across->minimum() + across->maximum()) / 2);
    m_frame->verticalScrollBar()->setValue(0);
}

bool frm一事一报凭证打印::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_frame && event->type() == QEvent::Resize) QTimer::singleShot(0, this, [this] { layOutFrame(); });
    return QWidget::eventFilter(watched, event);
}
