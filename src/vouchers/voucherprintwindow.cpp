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

VoucherPrintWindow::VoucherPrintWindow(const QString& formName, const QString& caption, QWidget* parent) : QDialog(parent)
{
    setObjectName(formName);
    setWindowTitle(caption);
    Picture1 = new SurfacePageView(this);
    Picture1->setObjectName(S("Picture1"));
    // Made left to right as both windows place them (|< < > >|), so that the tab order follows.
    const char* captions[] = {"<", ">", "|<", ">|"};
    for (int i : {2, 0, 1, 3}) {
        Command4[i] = new QPushButton(S(captions[i]), this);
        Command4[i]->setObjectName(S("Command4_%1").arg(i));
        connect(Command4[i], &QPushButton::clicked, this, [this, i] { Command4_Click(i); });
    }
    Label1 = new QLabel(this);
    Label1->setObjectName(S("Label1"));
    const struct {
        QPushButton** button;
        const char* caption;
        const char* name;
    } buttons[] = {{&Command2, "打印设置", "Command2"}, {&Command1, "打印", "Command1"}, {&Command3, "取消", "Command3"}};
    for (const auto& b : buttons) {
        *b.button = new QPushButton(S(b.caption), this);
        (*b.button)->setObjectName(S(b.name));
    }
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    whenActivated(this, [this] {
        if (m_activated) return;
        m_activated = true;
        Form_Activate();
    });
}

VoucherPrintWindow::~VoucherPrintWindow() = default;

PrintSurface& VoucherPrintWindow::printSurface()
{
    if (m_testSurface) return *m_testSurface;
    if (m_printerSurface) return *m_printerSurface;
    return PrintSurface::shared();
}

int VoucherPrintWindow::pagedTo(int index, int current, int count)
{
    static constexpr vouchers::PageStep steps[] = {vouchers::PageStep::Previous, vouchers::PageStep::Next, vouchers::PageStep::First,
                                                   vouchers::PageStep::Last};
    return vouchers::steppedPage(steps[qBound(0, index, 3)], current, count);
}

void VoucherPrintWindow::Command2_Click()
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dlg(printer.get(), this);
    if (dlg.exec() != QDialog::Accepted) return;
    m_printer = std::move(printer);
    m_printerSurface = std::make_unique<PrinterSurface>(m_printer.get());
}

void VoucherPrintWindow::Command3_Click()
{
    close();
}
