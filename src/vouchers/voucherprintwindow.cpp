/*
 * Holds what the voucher print dialogs have in common: it creates and names the controls, ties
 * them to the handlers and picks the surface to print on. Placing the controls, loading, paging
 * and printing are left to the derived window through its virtual methods.
 */
#include "vouchers/voucherprintwindow.h"

#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include "common/printsurface.h"
#include "common/text.h"
#include "common/windowhost.h"
#include "vouchers/surfaceview.h"
#include "vouchers/voucherpages.h"

// The lambdas call virtual methods that are pure here. That works because they run on a click or
// activation, when the derived window is complete; calling one directly in this constructor would
// not.
VoucherPrintWindow::VoucherPrintWindow(const QString& formName, const QString& caption, QWidget* parent) : QDialog(parent)
{
    setObjectName(formName);
    setWindowTitle(caption);
    m_pageView = new SurfacePageView(this);
    m_pageView->setObjectName(S("Picture1"));
    // Made left to right as both windows place them (|< < > >|), so that the tab order follows.
    const char* captions[] = {"<", ">", "|<", ">|"};
    for (int i : {2, 0, 1, 3}) {
        m_pageTurners[i] = new QPushButton(S(captions[i]), this);
        // i is the button's index, not its place: the leftmost button is made first but is index
        // 2.
        m_pageTurners[i]->setObjectName(S("Command4_%1").arg(i));
        connect(m_pageTurners[i], &QPushButton::clicked, this, [this, i] { turnPageClicked(i); });
    }
    m_pageShown = new QLabel(this);
    m_pageShown->setObjectName(S("Label1"));
    // Each entry points at the member that receives its button, so the loop below sets the members
    // themselves.
    const struct {
        QPushButton** button;
        const char* caption;
        const char* name;
    } buttons[] = {{&m_printSetup, "打印设置", "Command2"}, {&m_print, "打印", "Command1"}, {&m_cancel, "取消", "Command3"}};
    for (const auto& b : buttons) {
        *b.button = new QPushButton(S(b.caption), this);
        (*b.button)->setObjectName(S(b.name));
    }
    connect(m_print, &QPushButton::clicked, this, [this] { printClicked(); });
    connect(m_printSetup, &QPushButton::clicked, this, [this] { printSetupClicked(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { cancelClicked(); });
    whenActivated(this, [this] {
        if (m_activated) return;
        // Set before loading, so that a message box closed during Form_Activate, which activates
        // the window again, does not start a second load.
        m_activated = true;
        Form_Activate();
    });
}

// Defined here because the header only declares QPrinter and PrinterSurface, and unique_ptr needs
// the full types to delete them. The surface, declared last, goes before the printer it was given.
VoucherPrintWindow::~VoucherPrintWindow() = default;

PrintSurface& VoucherPrintWindow::printSurface()
{
    if (m_testSurface) return *m_testSurface;
    if (m_printerSurface) return *m_printerSurface;
    return PrintSurface::shared();
}

// Index 0 is the step back here, not the first page. Index 2 on page 3 of 5 leads to page 1.
int VoucherPrintWindow::pagedTo(int index, int current, int count)
{
    static constexpr vouchers::PageStep steps[] = {vouchers::PageStep::Previous, vouchers::PageStep::Next, vouchers::PageStep::First,
                                                   vouchers::PageStep::Last};
    return vouchers::steppedPage(steps[qBound(0, index, 3)], current, count);
}

void VoucherPrintWindow::printSetupClicked()
{
    // Kept local until the dialog is accepted, so cancelling leaves an earlier choice in force.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dlg(printer.get(), this);
    if (dlg.exec() != QDialog::Accepted) return;
    m_printer = std::move(printer);
    m_printerSurface = std::make_unique<PrinterSurface>(m_printer.get());
}

void VoucherPrintWindow::cancelClicked()
{
    close();
}
