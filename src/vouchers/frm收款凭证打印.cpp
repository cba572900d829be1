#include "vouchers/frm收款凭证打印.h"

#include <QApplication>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include "common/db.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/printsurface.h"
#include "common/session.h"
#include "common/text.h"
#include "common/windowhost.h"
#include "vouchers/surfaceview.h"
#include "vouchers/voucherform.h"
#include "vouchers/voucherrecords.h"

namespace {

// The window's design positions are in twips; the screen takes 15 to the pixel.
QRect printWindowRect(int left, int top, int width, int height)
{
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

} // namespace

frm收款凭证打印::frm收款凭证打印(QWidget* parent) : QDialog(parent)
{
    setObjectName(S("frm收款凭证打印"));
    setWindowTitle(S("收款凭证打印"));
    setFixedSize(11205 / 15, 7860 / 15);
    Picture1 = new SurfacePageView(this);
    Picture1->setObjectName(S("Picture1"));
    Picture1->setGeometry(printWindowRect(210, 240, 10829, 6735));
    const char* captions[] = {"<", ">", "|<", ">|"};
    const int lefts[] = {750, 1140, 360, 1530};
    for (int i = 0; i < 4; ++i) {
        Command4[i] = new QPushButton(S(captions[i]), this);
        Command4[i]->setObjectName(S("Command4_%1").arg(i));
        Command4[i]->setGeometry(printWindowRect(lefts[i], 7140, 375, 345));
        connect(Command4[i], &QPushButton::clicked, this, [this, i] { Command4_Click(i); });
    }
    Label1 = new QLabel(this);
    Label1->setObjectName(S("Label1"));
    Label1->setGeometry(printWindowRect(2460, 7170, 3000, 300));
    Command2 = new QPushButton(S("打印设置"), this);
    Command2->setObjectName(S("Command2"));
    Command2->setGeometry(printWindowRect(6240, 7140, 1035, 345));
    Command1 = new QPushButton(S("打印"), this);
    Command1->setObjectName(S("Command1"));
    Command1->setGeometry(printWindowRect(7290, 7140, 1065, 345));
    Command3 = new QPushButton(S("取消"), this);
    Command3->setObjectName(S("Command3"));
    Command3->setGeometry(printWindowRect(8490, 7140, 1035, 345));
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    // Set up when first shown: activations after a message box or the print preview
    // would otherwise load again (and tell a failure again).
    whenActivated(this, [this] {
        if (m_activated) return;
        m_activated = true;
        Form_Activate();
    });
}

frm收款凭证打印::~frm收款凭证打印() = default;

void frm收款凭证打印::setVoucher(qint64 voucherId, const vouchers::StoredVoucherHeader& header)
{
    m_id = voucherId;
    m_header = header;
}

void frm收款凭证打印::Form_Activate()
{
    vouchers::VoucherPages pages;
    if (!runGuarded([&] { pages = vouchers::readStoredLines(Db::shared(), m_id); },
                    [](const DbError& e) { Messages::info(e.text(), Messages::appTitle(), MsgIcon::None); }))
        return;
    m_pages = pages;
    m_count = vouchers::storedSheetCount(m_pages);
    m_page = 1;
    Label1->setText(S("第 1 张 共 %1张").arg(m_count));
    for (QPushButton* b : Command4) b->setEnabled(m_count > 1);
    ShowCertificate(1);
}

void frm收款凭证打印::Command4_Click(int index)
{
    int c = m_page;
    switch (index) {
    case 0: c = c > 1 ? c - 1 : c; break;
    case 1: c = m_count > c ? c + 1 : c; break;
    case 2: c = 1; break;
    default: c = m_count; break;
    }
    m_page = c;
    Label1->setText(vouchers::pageLabel(c, m_count));
    ShowCertificate(c);
}

void frm收款凭证打印::ShowCertificate(int page)
{
    const QString company = AppContext::current().CompanyName;
    try {
        Picture1->draw([&](PrintSurface& s) { vouchers::drawVoucherSheet(s, vouchers::storedVoucherSheet(m_pages, page, m_header, company, false)); });
    } catch (const PrintError& e) {
        Messages::info(QString::fromLocal8Bit(e.what()), Messages::appTitle(), MsgIcon::None);
    }
}

PrintSurface& frm收款凭证打印::printSurface()
{
    if (m_testSurface) return *m_testSurface;
    if (m_printerSurface) return *m_printerSurface;
    return PrintSurface::shared();
}

void frm收款凭证打印::Command1_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString failure = vouchers::printStoredVoucher(printSurface(), m_pages, m_header, AppContext::current().CompanyName);
    QApplication::restoreOverrideCursor();
    if (!failure.isEmpty()) Messages::info(failure, Messages::appTitle(), MsgIcon::None);
}

void frm收款凭证打印::Command2_Click()
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dlg(printer.get(), this);
    if (dlg.exec() != QDialog::Accepted) return;
    m_printer = std::move(printer);
    m_printerSurface = std::make_unique<PrinterSurface>(m_printer.get());
}

void frm收款凭证打印::Command3_Click()
{
    close();
}
