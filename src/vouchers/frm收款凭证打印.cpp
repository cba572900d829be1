/*
 * Keeps one read of the voucher's lines in m_pages and serves both the preview and the print job
 * from it, so turning pages or printing does not go back to the database. The voucher has to be
 * set before the window is activated, because activation reads by the ID held then. Page numbers
 * are 1-based throughout.
 */
#include "vouchers/frm收款凭证打印.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "common/db.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/printsurface.h"
#include "common/session.h"
#include "common/text.h"
#include "vouchers/surfaceview.h"
#include "vouchers/voucherrecords.h"

namespace {

// The window's design positions are in twips; the screen takes 15 to the pixel.
QRect printWindowRect(int left, int top, int width, int height)
{
    // Integer division drops the remainder: the preview's width of 10829 becomes 721 pixels.
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

} // namespace

frm收款凭证打印::frm收款凭证打印(QWidget* parent) : VoucherPrintWindow(S("frm收款凭证打印"), S("收款凭证打印"), parent)
{
    setFixedSize(11205 / 15, 7860 / 15);
    m_pageView->setGeometry(printWindowRect(210, 240, 10829, 6735));
    // Indexed by button, not by place: index 2 ("|<") has the smallest left, 360, so the row reads
    // first, previous, next, last.
    const int lefts[] = {750, 1140, 360, 1530};
    for (int i = 0; i < 4; ++i) m_pageTurners[i]->setGeometry(printWindowRect(lefts[i], 7140, 375, 345));
    m_pageShown->setGeometry(printWindowRect(2460, 7170, 3000, 300));
    m_printSetup->setGeometry(printWindowRect(6240, 7140, 1035, 345));
    m_print->setGeometry(printWindowRect(7290, 7140, 1065, 345));
    m_cancel->setGeometry(printWindowRect(8490, 7140, 1035, 345));
}

void frm收款凭证打印::setVoucher(qint64 voucherId, const vouchers::StoredVoucherHeader& header)
{
    m_id = voucherId;
    m_header = header;
}

void frm收款凭证打印::Form_Activate()
{
    vouchers::VoucherPages pages;
    // Reads into a local first, so a failed read is told and leaves the pages, count and preview
    // as they were.
    if (!runGuarded([&] { pages = vouchers::readStoredLines(Db::shared(), m_id); },
                    [](const DbError& e) { Messages::info(e.text(), Messages::appTitle(), MsgIcon::None); }))
        return;
    m_pages = pages;
    m_count = vouchers::storedSheetCount(m_pages);
    m_page = 1;
    m_pageShown->setText(S("第 1 张 共 %1张").arg(m_count));
    for (QPushButton* b : m_pageTurners) b->setEnabled(m_count > 1);
    ShowCertificate(1);
}

void frm收款凭证打印::turnPageClicked(int index)
{
    m_page = pagedTo(index, m_page, m_count);
    m_pageShown->setText(vouchers::pageLabel(m_page, m_count));
    ShowCertificate(m_page);
}

void frm收款凭证打印::ShowCertificate(int page)
{
    const QString company = AppContext::current().CompanyName;
    runGuarded(
        [&] {
            m_pageView->draw([&](PrintSurface& s) { vouchers::drawVoucherSheet(s, vouchers::storedVoucherSheet(m_pages, page, m_header, company, false)); });
        },
        {}, printFailureNote(MsgIcon::None));
}

void frm收款凭证打印::printClicked()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString failure = vouchers::printStoredVoucher(printSurface(), m_pages, m_header, AppContext::current().CompanyName);
    // Restored before the message, which would otherwise appear under the wait cursor. An empty
    // text means the job succeeded.
    QApplication::restoreOverrideCursor();
    if (!failure.isEmpty()) Messages::info(failure, Messages::appTitle(), MsgIcon::None);
}
