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
    Picture1 = new QScrollArea(this);
    Picture1->setObjectName(S("Picture1"));
    Picture1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Picture1->setFrameShape(QFrame::NoFrame);
    QPalette grey = Picture1->viewport()->palette();
    grey.setColor(QPalette::Window, grey.color(QPalette::Dark));
    Picture1->viewport()->setPalette(grey);
    Picture1->viewport()->setAutoFillBackground(true);
    Picture1->installEventFilter(this);
    layout->addWidget(Picture1, 1);

    Picture3 = new SurfacePageView;
    Picture3->setObjectName(S("Picture3"));
    Picture3->setStackedPages(vouchers::kSheetHeight, 5);
    const double mm = Picture3->pixelsPerMillimetre();
    Picture3->resize(qRound(vouchers::kSheetWidth * mm), qRound(vouchers::kSheetHeight * mm));
    Picture3->setCursor(Qt::OpenHandCursor);
    Picture1->setWidget(Picture3);
    // The point of the page under the pointer stays under it while the page is dragged.
    Picture3->onPress = [this](QMouseEvent* e) {
        m_dragging = true;
        m_dragStart = e->globalPosition();
    };
    Picture3->onMove = [this](QMouseEvent* e) {
        if (!m_dragging) return;
        const QPointF d = e->globalPosition() - m_dragStart;
        m_dragStart = e->globalPosition();
        Picture1->horizontalScrollBar()->setValue(Picture1->horizontalScrollBar()->value() - qRound(d.x()));
        Picture1->verticalScrollBar()->setValue(Picture1->verticalScrollBar()->value() - qRound(d.y()));
    };
    Picture3->onRelease = [this](QMouseEvent*) { m_dragging = false; };
    const double tops[] = {158.8, 163.5};
    for (int i = 0; i < 2; ++i) {
        Command3[i] = new QPushButton(i == 0 ? S("<") : S(">"), Picture3);
        Command3[i]->setObjectName(S("Command3_%1").arg(i));
        Command3[i]->setGeometry(qRound(37.0 * mm), qRound(tops[i] * mm), qRound(5 * mm), qRound(5 * mm));
        Command3[i]->setToolTip(i == 0 ? S("申请付款理由字号减小") : S("申请付款理由字号增大"));
        connect(Command3[i], &QPushButton::clicked, this, [this, i] { Command3_Click(i); });
    }

    Picture2 = new QWidget(this);
    Picture2->setObjectName(S("Picture2"));
    auto* bar = new QHBoxLayout(Picture2);
    bar->setContentsMargins(8, 4, 8, 4);
    bar->addStretch(1);
    Command1 = new QPushButton(S("打印"), Picture2);
    Command1->setObjectName(S("Command1"));
    Command2 = new QPushButton(S("关闭"), Picture2);
    Command2->setObjectName(S("Command2"));
    bar->addWidget(Command1);
    bar->addWidget(Command2);
    layout->addWidget(Picture2);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });

    StatusBar1 = newStatusBar(this);
    QStringList panels = operatorPanelTexts(Session::current());
    panels << QString() << QString() << QString();
    const QList<QLabel*> labels = addStatusPanels(StatusBar1, panels, 6);
    runStatusClock(labels.at(7), QStringLiteral("yyyy-MM-dd"), 60000);
    runStatusClock(labels.at(8), QStringLiteral("HH:mm:ss"));
    layout->addWidget(StatusBar1);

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
    const double mm = Picture3->pixelsPerMillimetre();
    Picture3->setFixedSize(qRound(vouchers::kSheetWidth * mm), qRound((vouchers::kSheetHeight * pages + 5 * (pages - 1)) * mm));
    Picture3->draw([&](PrintSurface& s) {
        for (int p = 1; p <= pages; ++p) {
            if (p > 1) s.NewPage();
            vouchers::drawSheetPage(s, m_items, p);
        }
    });
}

void frm一事一报凭证打印::Command1_Click()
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

void frm一事一报凭证打印::Command2_Click()
{
    closeScreen(this);
}

void frm一事一报凭证打印::Command3_Click(int index)
{
    m_reasonSize = qBound(vouchers::kReasonSizeMin, m_reasonSize + (index == 0 ? -1 : 1), vouchers::kReasonSizeMax);
    redraw();
}

void frm一事一报凭证打印::layOutFrame()
{
    QScrollBar* across = Picture1->horizontalScrollBar();
    across->setValue((across->minimum() + across->maximum()) / 2);
    Picture1->verticalScrollBar()->setValue(0);
}

bool frm一事一报凭证打印::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Picture1 && event->type() == QEvent::Resize) QTimer::singleShot(0, this, [this] { layOutFrame(); });
    return QWidget::eventFilter(watched, event);
}
