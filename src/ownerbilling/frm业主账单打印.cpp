/*
 * Previews a request's bills one page at a time and prints them, drawing both from the same stored
 * request. setRequest records the bills on a RecordingSurface through drawBills; the page view
 * then replays one recorded page at a time, and printBills runs drawBills again on the shared
 * print surface. The page count and the buttons follow the recording, so it has to be refilled
 * before showPage runs. The dialog owns the recording and the view only borrows it.
 */
#include "ownerbilling/frm业主账单打印.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/listscreen.h"
#include "common/printsurface.h"
#include "common/text.h"
#include "common/windowhost.h"

// The page of the preview, drawn from the recorded bills at the screen's resolution.
class BillPageView : public QWidget {
public:
    explicit BillPageView(QWidget* parent) : QWidget(parent)
    {
        setObjectName(S("Picture1"));
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, Qt::white);
        setPalette(pal);
        // 25.4 mm to the inch at 96 dots: 210 mm gives 793.7, cut to 793 pixels, and 100 mm gives
        // 377.95, cut to 377.
        setFixedSize(int(210 / 25.4 * kDpi), int(100 / 25.4 * kDpi));
    }
    // Keeps the pointer, not a copy, so the surface must live as long as the view may paint. The
    // name hides QWidget::show() for callers holding a BillPageView.
    void show(const RecordingSurface* surface, int page)
    {
        m_surface = surface;
        m_page = page;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Pages count from 1. With nothing recorded, page 1 is above the count of 0 and only the
        // white background shows.
        if (!m_surface || m_page < 1 || m_page > m_surface->pageCount()) return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        m_surface->renderPage(painter, m_page, kDpi);
    }

private:
    static constexpr double kDpi = 96;
    const RecordingSurface* m_surface = nullptr;
    int m_page = 1;
};

frm业主账单打印::frm业主账单打印(QWidget* parent) : QDialog(parent), m_preview(std::make_unique<RecordingSurface>())
{
    setObjectName(S("frm业主账单打印"));
    setWindowTitle(S("通知单打印"));
    auto* root = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        m_heading[i] = new QLabel(this);
        m_heading[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        head->addWidget(m_heading[i]);
    }
    head->addStretch(1);
    root->addLayout(head);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(S("PicBOX"));
    m_pageView = new BillPageView(scroll);
    scroll->setWidget(m_pageView);
    scroll->setAlignment(Qt::AlignHCenter);
    root->addWidget(scroll, 1);
    auto* buttons = new QHBoxLayout;
    auto button = [&](const char* name, const char* caption) {
        QPushButton* b = namedButton(this, S(caption), S(name));
        buttons->addWidget(b);
        return b;
    };
    buttons->addStretch(1);
    m_previous = button("Command1", "上一页");
    m_next = button("Command2", "下一页");
    m_print = button("Command3", "打印");
    m_close = button("Command4", "关闭");
    root->addLayout(buttons);
    connect(m_previous, &QPushButton::clicked, this, [this] { showPage(m_page - 1); });
    connect(m_next, &QPushButton::clicked, this, [this] { showPage(m_page + 1); });
    connect(m_print, &QPushButton::clicked, this, [this] { printBills(); });
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    resize(900, 600);
    centreWhenFirstShown(this);
}

frm业主账单打印::~frm业主账单打印() = default;

int frm业主账单打印::pageCount() const
{
    return m_preview->pageCount();
}

void frm业主账单打印::setRequest(const ownerbilling::BillPrintRequest& r)
{
    m_request = r;
    m_preview->clear();
    ownerbilling::drawBills(*m_preview, r);
    m_heading[0]->setText(S("票据类型：") + r.receiptEntry);
    // A blank last number repeats the first, so a reprint of sheet 0005 alone reads "0005-0005".
    m_heading[1]->setText(r.reprint ? S("重打 ") + r.bookOrType + u' ' + r.firstNumber + u'-' +
                                       (r.lastNumber.trimmed().isEmpty() ? r.firstNumber : r.lastNumber)
                                 : S("打印"));
    m_heading[2]->setText(QStringLiteral("共 %1 份").arg(r.bills.size()));
    showPage(1);
}

void frm业主账单打印::showPage(int page)
{
    // The upper bound is at least 1 because qBound needs its bounds in order. With 3 pages, asking
    // for page 4 stays on 3; with none, page 1 is set and all three buttons below go off.
    m_page = qBound(1, page, qMax(1, pageCount()));
    m_pageView->show(m_preview.get(), m_page);
    m_previous->setEnabled(m_page > 1);
    m_next->setEnabled(m_page < pageCount());
    m_print->setEnabled(pageCount() > 0);
}

void frm业主账单打印::printBills()
{
    // Draws the whole request, not just the page in view.
    runGuarded([&] { ownerbilling::drawBills(PrintSurface::shared(), m_request); });
}
