#include "notices/frm收款通知打印.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include "common/db.h"
#include "common/grid.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/printsurface.h"
#include "common/text.h"
#include "notices/noticecontent.h"
#include "notices/noticepreview.h"
#include "notices/noticerules.h"

// ---- the notice on the page and on the printer ----

noticeprint::Context frm收款通知打印::context() const
{
    noticeprint::Context c;
    c.byDisplayName = Combo1->currentIndex() >= 0 && Combo1->currentData().toInt() == 1;
    c.itemEntries = listEntries(List1);
    c.officeName = m_office.name;
    c.officeAddress = m_office.address;
    c.officePhone = m_office.phone;
    c.printDate = QDate::currentDate();
    return c;
}

qint64 frm收款通知打印::currentNoticeId() const
{
    if (MSFlexGrid1->Rows() <= 1 || MSFlexGrid1->Row() < 1) return 0;
    return MSFlexGrid1->RowData(MSFlexGrid1->Row()).toLongLong();
}

void frm收款通知打印::通知单数据()
{
    if (MSFlexGrid1->Rows() <= 1) return;
    const int row = MSFlexGrid1->Row();
    m_notice.header = m_headers.value(row);
    const bool byName = context().byDisplayName;
    if (m_runContents && m_runContents->fill(currentNoticeId(), m_notice)) return;
    notices::loadNoticeContent(Db::shared(), currentNoticeId(), byName, m_notice);
    if (!m_second) return;
    // One figure per fee item code, and the detail lines of the type's detail items.
    if (!byName) m_notice.details = notices::itemPrintRows(m_notice.details);
    m_notice.detailLines = notices::noticeDetailLines(Db::shared(), currentNoticeId(), byName, m_detailCodes);
}

Decimal frm收款通知打印::SumHj(const QString& itemCode) const
{
    if (m_runContents)
        if (const std::optional<Decimal> sum = m_runContents->itemSum(currentNoticeId(), itemCode)) return *sum;
    return notices::noticeItemSum(Db::shared(), currentNoticeId(), itemCode);
}

noticeprint::Options frm收款通知打印::drawOptions() const
{
    if (!m_second) return {};
    return noticeprint::Options::secondScreen([this](const QString& code) { return SumHj(code); });
}

void frm收款通知打印::drawPreview(int divisor)
{
    auto page = NoticePreview::newPage(m_paperWidth / divisor, m_paperHeight / divisor);
    const noticeprint::Outcome out = noticeprint::PrintSource(*page, divisor, m_elements, m_notice, context(), drawOptions());
    page->EndDoc();
    picPrint->setPage(std::move(page));
    if (!out.failure.isEmpty()) Messages::info(out.failure);
    if (!out.problems.isEmpty()) Messages::info(out.problems.join(QLatin1Char('\n')));
}

void frm收款通知打印::ToPictrue()
{
    drawPreview(1);
}

void frm收款通知打印::Command3_Click()
{
    if (MSFlexGrid1->Rows() > 1) ToPrint();
}

bool frm收款通知打印::choosePrintRange(QPrinter& printer, int count, int& from, int& to)
{
    QPrintDialog dlg(&printer, this);
    dlg.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintCollateCopies);
    dlg.setMinMax(1, count);
    printer.setFromTo(1, count);
    printer.setPrintRange(QPrinter::AllPages);
    printer.setCollateCopies(true);
    if (dlg.exec() != QDialog::Accepted) return false;
    if (printer.printRange() == QPrinter::PageRange) {
        from = std::clamp(printer.fromPage(), 1, count);
        to = std::clamp(printer.toPage(), from, count);
    }
    // The run draws only the chosen notices; the printer prints every page it gets.
    printer.setPrintRange(QPrinter::AllPages);
    printer.setFromTo(0, 0);
    return true;
}

namespace {

// The device behind the program's printer, when it prints on one (not in tests).
QPrinter* programPrinter()
{
    PrintSurface& printer = PrintSurface::shared();
    if (auto* preview = dynamic_cast<PreviewSurface*>(&printer)) return preview->printer();
    if (auto* direct = dynamic_cast<PrinterSurface*>(&printer)) return direct->printer();
    return nullptr;
}

} // namespace

void frm收款通知打印::ToPrint()
{
    const int count = MSFlexGrid1->Rows() - 1;
    if (count < 1) return;
    // The dialog works on the program's printer, so the printer chosen stays chosen.
    QPrinter own(QPrinter::HighResolution);
    QPrinter* printer = programPrinter() ? programPrinter() : &own;
    int from = 1, to = count;
    const bool chosen = printDialog ? printDialog(*printer, count, from, to) : choosePrintRange(*printer, count, from, to);
    if (chosen) {
        PrinterSurface surface(printer);
        printNotices(surface, from, to);
    }
    // Copies and the range belong to this run only.
    printer->setCopyCount(1);
    printer->setPrintRange(QPrinter::AllPages);
    printer->setFromTo(0, 0);
}

void frm收款通知打印::printNotices(PrintSurface& printer, int from, int to)
{
    const int count = MSFlexGrid1->Rows() - 1;
    from = std::clamp(from, 1, std::max(1, count));
    to = std::clamp(to, from, std::max(1, count));
    if (count < 1) return;
    // The first notice of the range on the page, at full size, as a click on its row shows it.
    MSFlexGrid1->setRow(from);
    picPrint->clear();
    if (PreviewZoom == 1) setZoom(2);
    showPayer(from);
    Command16->setEnabled(true);
    showPosition();
    QStringList problems;
    int row = from;
    QString failure;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    runGuarded(
        [&] {
            通知单数据();
            ToPictrue();
            // Every notice of the range read at once; should that read fail, each notice
            // is read on its own as it is drawn, and a failure is reported as before.
            QList<qint64> ids;
            ids.reserve(to - from + 1);
            for (int r = from; r <= to; ++r) ids << MSFlexGrid1->RowData(r).toLongLong();
            runGuarded(
                [&] {
                    m_runContents = notices::NoticeContents::load(Db::shared(), ids, context().byDisplayName, m_second, m_detailCodes);
                },
                [&](const DbError&) { m_runContents.reset(); });
            for (; row <= to; ++row) {
                if (row > from) printer.NewPage();
                MSFlexGrid1->setRow(row);
                if (m_second) {
                    // A notice whose data cannot be read is reported; the run goes on with the next.
                    QString bad;
                    runGuarded([&] { 通知单数据(); }, [&](const DbError& e) { bad = e.text(); });
                    if (!bad.isEmpty()) {
                        Messages::info(bad);
                        continue;
                    }
                } else {
                    通知单数据();
                }
                printer.setScaleMode(UnitMillimeters);
                if (m_second) printer.setDrawWidth(4);
                const noticeprint::Outcome out = noticeprint::PrintSource(printer, 1, m_elements, m_notice, context(), drawOptions());
                // The second screen shows a notice whose drawing stopped and carries on.
                if (!out.failure.isEmpty()) Messages::info(out.failure);
                for (const QString& p : out.problems)
                    if (!problems.contains(p)) problems << p;
            }
            printer.EndDoc();
        },
        [&](const DbError& e) { failure = e.text(); }, [&](const PrintError& e) { failure = printFailureText(e); });
    m_runContents.reset();
    QApplication::restoreOverrideCursor();
    if (!failure.isEmpty()) {
        // Nothing of a broken run reaches the printer.
        printer.KillDoc();
        const int at = std::min(row, to);
        Messages::info(S("打印在第%1张通知单（%2）中断，本次打印已取消：").arg(at).arg(m_headers.value(at).CustomerName) +
                       QLatin1Char('\n') + failure);
        return;
    }
    if (!problems.isEmpty()) Messages::info(problems.join(QLatin1Char('\n')));
}

void frm收款通知打印::刷新()
{
    picPrint->clear();
    // The paper of the program's printer where it prints on a device, else its printable area.
    QSizeF paper;
    if (QPrinter* device = programPrinter()) {
        paper = device->pageLayout().fullRect(QPageLayout::Millimeter).size();
    } else {
        PrintSurface& printer = PrintSurface::shared();
        printer.setScaleMode(UnitMillimeters);
        paper = QSizeF(printer.ScaleWidth(), printer.ScaleHeight());
    }
    const QString message = noticerules::paperCheckMessage(paper.width(), paper.height(), m_paperWidth, m_paperHeight);
    if (!message.isEmpty()) Messages::info(message, Messages::programName());
    PicBOX->setEnabled(true);
}
