/*
 * Turns the mode words into a list of claim IDs, reads those claims into one flat run of sheets,
 * and pages over that run whatever claim a sheet belongs to. The mode words and any ticked claims
 * must be in place before activation, which starts the whole path from reading to the first
 * preview. Sheets and printable claims are separate lists and may differ in length, since a claim
 * can fill several sheets. The preview draws the loaded sheets, while printing is handed the claim
 * IDs and the database.
 */
#include "vouchers/frm财务凭证打印.h"

#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QPushButton>

#include "common/db.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/printsurface.h"
#include "common/session.h"
#include "common/text.h"
#include "vouchers/surfaceview.h"
#include "vouchers/voucherform.h"

frm财务凭证打印::frm财务凭证打印(QWidget* parent) : VoucherPrintWindow(S("frm财务凭证打印"), S("财务凭证打印"), parent)
{
    // Everything is laid out from the preview's scale. At 4 pixels to the millimetre the page is
    // 780 by 488, and the bar starts at 505, as QRect's bottom() is top + height - 1.
    const double mm = m_pageView->pixelsPerMillimetre();
    const int width = qRound(195 * mm);
    m_pageView->setGeometry(8, 8, width, qRound(122 * mm));
    const int barTop = m_pageView->geometry().bottom() + 10;
    // Left to right: first, previous, next, last.
    int x = 8;
    for (int index : {2, 0, 1, 3}) {
        m_pageTurners[index]->setGeometry(x, barTop, 28, 24);
        x += 28;
    }
    m_pageShown->setGeometry(x + 12, barTop, 200, 24);
    int right = 8 + width - 3 * 80;
    for (QPushButton* b : {m_printSetup, m_print, m_cancel}) {
        b->setGeometry(right, barTop, 76, 24);
        right += 80;
    }
    setFixedSize(width + 16, barTop + 24 + 10);
    // Stays off until loadClaims has found a claim to print.
    m_print->setEnabled(false);
}

// Only stores the hand-over; the claim is read when the window is activated.
void frm财务凭证打印::openClaim(qint64 claimId)
{
    Tag = S("报销单");
    Command1Tag.clear();
    Command4_1Tag = QString::number(claimId);
}

void frm财务凭证打印::Form_Activate()
{
    const bool single = Tag == S("报销单") || Tag == S("支付确认清单");
    if (single) {
        // Text that is not a number converts to 0 and is looked up as claim 0.
        ClaimIds = {Command4_1Tag.trimmed().toLongLong()};
    } else if (Tag == S("报销支付确认") && (Command1Tag == S("现金") || Command1Tag == S("网上银行"))) {
        const QList<qint64> ticked = Command1Tag == S("现金") ? m_confirmation.cash : m_confirmation.onlineBank;
        if (ticked.isEmpty()) return; // nothing ticked: the window stays as it was
        ClaimIds = ticked;
    } else {
        return;
    }
    loadClaims();
    m_current = 0;
    // The list modes keep their paging; a single claim pages only over its sheets.
    const bool paging = !single || m_sheets.size() > 1;
    for (QPushButton* b : m_pageTurners) b->setEnabled(paging);
    // A list mode shows its label even for one sheet; a single claim shows it from two sheets on.
    m_pageShown->setVisible(!single || paging);
    showLabel();
    ShowCertificate();
}

void frm财务凭证打印::loadClaims()
{
    // Emptied first because each activation loads afresh; otherwise the sheets would be added to
    // the earlier ones.
    m_sheets.clear();
    m_printable.clear();
    m_print->setEnabled(false);
    const QString company = AppContext::current().CompanyName;
    QStringList missing;
    const bool ok = runGuarded(
        [&] {
            for (qint64 id : ClaimIds) {
                const std::optional<vouchers::ClaimVoucher> c = vouchers::readClaimVoucher(Db::shared(), id);
                if (c) {
                    // Appends all sheets of the claim but its ID once: claims of one and two
                    // sheets give three sheets and two printable IDs.
                    m_sheets << vouchers::claimSheets(*c, company);
                    m_printable << id;
                } else {
                    missing << vouchers::missingClaimText(id);
                }
            }
        },
        [](const DbError& e) { Messages::info(e.text(), Messages::appTitle(), MsgIcon::None); });
    if (!ok) {
        // The error may come after some claims were read. Dropping those too leaves no partial
        // batch to print, and the button is still disabled from above.
        m_sheets.clear();
        m_printable.clear();
        return;
    }
    if (!missing.isEmpty()) Messages::info(missing.join(QLatin1Char('\n')), Messages::appTitle(), MsgIcon::None);
    // Each claim that could be read prints and is stamped; a missing one, named
    // above, is left out rather than holding back the others.
    m_print->setEnabled(!m_printable.isEmpty());
}

void frm财务凭证打印::showLabel()
{
    m_pageShown->setText(vouchers::pageLabel(m_current + 1, qMax(1, int(m_sheets.size()))));
}

void frm财务凭证打印::turnPageClicked(int index)
{
    // m_current counts from 0 and pagedTo from 1, hence the shift both ways. With no sheets the
    // count is taken as 1.
    m_current = pagedTo(index, m_current + 1, qMax(1, int(m_sheets.size()))) - 1;
    showLabel();
    ShowCertificate();
}

void frm财务凭证打印::ShowCertificate()
{
    const QString company = AppContext::current().CompanyName;
    vouchers::VoucherSheet sheet;
    if (m_current >= 0 && m_current < m_sheets.size()) {
        sheet = m_sheets.at(m_current);
    } else {
        // The empty form: what a claim that cannot be read leaves on the preview, the
        // title block, captions, rules, headings and "合计", nothing after them.
        const QList<vouchers::VoucherSheet> empty = vouchers::claimSheets(vouchers::ClaimVoucher{}, company);
        // Relies on claimSheets giving at least one sheet even for a claim without data.
        sheet = empty.first();
        sheet.makerText.clear();
        sheet.claimantText.clear();
        sheet.payee.reset();
        sheet.capitals = vouchers::CapitalsOf::None;
        sheet.totals = false;
        sheet.approvers.reset();
    }
    runGuarded([&] { m_pageView->draw([&](PrintSurface& s) { vouchers::drawVoucherSheet(s, sheet); }); }, {},
               printFailureNote(MsgIcon::None));
}

void frm财务凭证打印::printClicked()
{
    // Holds for direct calls too, which the disabled button does not stop.
    if (m_printable.isEmpty()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Outcome out =
        vouchers::printClaimVouchers(Db::shared(), printSurface(), m_printable, AppContext::current().CompanyName, QDate::currentDate());
    QApplication::restoreOverrideCursor();
    if (!out.ok) {
        Messages::tell(out.message);
        // The window stays open after a failure, with its claims still loaded; only success closes
        // it.
        return;
    }
    Messages::tell(S("打印完成！"));
    close();
}
