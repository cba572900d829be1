/*
 * Lets the user choose a notice format, fee items and a contract, then previews and prints the
 * payment notice. Control runs from the format choice through refreshing the contract tree to a
 * click on a contract, which builds the conditions m_head and m_list and draws the preview.
 * Printing reuses those stored conditions together with m_format and m_formatItems, so it prints
 * the contract last clicked. A failed read or an unsuitable click leaves m_formatLoaded false or
 * m_head empty, and either one blocks drawing and printing.
 */
#include "notices/frm缴款通知书打印.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/guarded.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/printsurface.h"
#include "common/text.h"
#include "common/windowhost.h"
#include "notices/dunningconditions.h"
#include "notices/dunningcontracts.h"
#include "notices/dunningtree.h"
#include "notices/noticepreview.h"

frm缴款通知书打印::frm缴款通知书打印(QWidget* parent) : DunningFrame(S(notices::dunning::kNoticeScreen), parent)
{
    formatCaption = new QLabel(S("选择通知书"), this);
    formatCaption->setObjectName(S("Label3"));
    m_formatChoice = namedComboBox(this, S("Combo2"));
    conditions()->formatRow()->addWidget(formatCaption);
    conditions()->formatRow()->addWidget(m_formatChoice);

    auto* buttons = new QHBoxLayout;
    printerSetupButton = namedButton(this, S("打印机设置"), S("Command4"));
    printButton = namedButton(this, S("打印"), S("Command3"));
    closeButton = namedButton(this, S("退出"), S("Command1"));
    buttons->addWidget(printerSetupButton);
    buttons->addWidget(printButton);
    buttons->addWidget(closeButton);
    contracts()->commandRows()->addLayout(buttons);
    printerBox = namedLineEdit(this, S("Text2"));
    printerBox->setReadOnly(true);
    contracts()->commandRows()->addWidget(printerBox);
    showPrinterName();

    // If the read fails, m_formats stays empty and the screen opens with an empty choice.
    runGuarded([&] { m_formats = notices::printformats::screenFormats(Db::shared(), S(notices::dunning::kNoticeScreen)); });
    for (const notices::printformats::PrintFormat& f : m_formats) m_formatChoice->addItem(f.name);
    // Adding the first entry selects it, so the selection is removed again: the user has to choose
    // a format, and formatChosen has to load it.
    m_formatChoice->setCurrentIndex(-1);

    // Another office: the contracts listed for the last one go; the remembered
    // conditions and the page stay.
    conditions()->officeChosen = [this] { contracts()->clear(); };
    connect(m_formatChoice, qOverload<int>(&QComboBox::activated), this, [this] { formatChosen(); });
    conditions()->itemClicked = [this](QTreeWidgetItem* n) { feeItemClicked(n); };
    conditions()->refreshClicked = [this] { refreshClicked(); };
    contracts()->nodeClicked = [this](QTreeWidgetItem* n) { contractClicked(n); };
    connect(printButton, &QPushButton::clicked, this, [this] { printClicked(); });
    connect(printerSetupButton, &QPushButton::clicked, this, [this] { printerSetupClicked(); });
    connect(closeButton, &QPushButton::clicked, this, [this] { closeScreen(this); });
}

void frm缴款通知书打印::showPrinterName()
{
    QPrinter* p = notices::reportprinter::printerOf(PrintSurface::shared());
    // The general text stands in both when the surface has no device printer and when that printer
    // has no name.
    printerBox->setText(p && !p->printerName().isEmpty() ? p->printerName() : S("默认打印机"));
}

void frm缴款通知书打印::formatChosen()
{
    const int index = m_formatChoice->currentIndex();
    if (index < 0 || index >= m_formats.size()) return;
    // The old format is dropped before the read, so no outcome can leave its items combined with a
    // new name.
    m_formatLoaded = false;
    m_format = {};
    m_formatItems.clear();
    // The format is looked up by its name, as the list shows it; a name no longer
    // there leaves the screen without a format, and the page as it was.
    bool found = false;
    const bool ok = runGuarded([&] {
        found = notices::printformats::formatByName(Db::shared(), m_formatChoice->currentText(), &m_format);
        if (found) m_formatItems = notices::printformats::formatItems(Db::shared(), notices::printformats::formatNumber(m_format.id));
    });
    // Three outcomes are kept apart. A name not found returns here with the page size unchanged, a
    // failed read sets the size to 0 by 0, and a format that was found sets its own paper size.
    if (ok && !found) return;
    m_formatLoaded = ok;
    setPageSize(ok ? m_format.paperWidth : 0, ok ? m_format.paperHeight : 0);
}

void frm缴款通知书打印::feeItemClicked(QTreeWidgetItem* n)
{
    const QString key = notices::dunningtree::keyOf(n);
    m_items.clear();
    // Fee items have keys starting with X, and the rest is the code: X12 gives 12. A click on
    // another kind of node leaves the list empty.
    if (key.startsWith(QLatin1Char('X'))) m_items << key.mid(1);
    conditions()->highlightItem(n);
}

void frm缴款通知书打印::refreshClicked()
{
    // The month is taken over first because contractClicked later reads it from the conditions
    // when it builds the list condition.
    conditions()->takePickerMonth();
    // The tree and both conditions are cleared before the checks below, so even a refresh that
    // stops with a message leaves no earlier contract ready to print.
    contracts()->clear();
    m_head = {};
    m_list = {};
    if (m_formatChoice->currentText().isEmpty()) {
        Messages::tell(S("请选择通知书！"));
        m_formatChoice->setFocus();
        return;
    }
    // Ticked fee items (all of them after "全选") choose the receivables; without a
    // tick the clicked item does.
    const QStringList ticked = conditions()->tickedItems();
    // Ticked items replace the clicked one and stay in m_items, where contractClicked uses them
    // for the detail list.
    if (!ticked.isEmpty()) m_items = ticked;
    if (m_items.isEmpty()) {
        Messages::tell(S("请选择收费项目！"));
        conditions()->focusItems();
        return;
    }
    fillContractTree(m_items, false);
}

void frm缴款通知书打印::contractClicked(QTreeWidgetItem* n)
{
    const QString key = notices::dunningtree::keyOf(n);
    // Only contract nodes, with keys starting with H, give conditions. Clicking another node
    // empties both, which makes the drawing below stop and printing refuse.
    if (key.startsWith(QLatin1Char('H'))) {
        const QString contract = key.mid(1);
        m_head = notices::dunning::headCondition(contract);
        m_list = notices::dunning::listCondition(contract, m_items, conditions()->month(), notices::dunning::Grouping::ByItemAmount);
    } else {
        m_head = {};
        m_list = {};
    }
    // The node is highlighted before the return below, so the click is visible even when there is
    // nothing to draw.
    contracts()->highlight(n);
    if (m_head.isEmpty() || !m_formatLoaded) return;
    picPrint->clear();
    // The notice is drawn on a separate page that is handed to the preview only after success. If
    // drawing fails, that page is discarded and the preview stays empty, as it was cleared above.
    auto page = NoticePreview::newPage(m_format.paperWidth, m_format.paperHeight);
    const bool ok = runGuarded([&] {
        notices::reportprinter::printReport(Db::shared(), *page, m_format, m_formatItems, m_head, m_list, notices::reportprinter::Options::noticeScreen(),
                                   true);
    });
    if (ok) picPrint->setPage(std::move(page));
}

void frm缴款通知书打印::printClicked()
{
    QTreeWidgetItem* selected = contracts()->currentNode();
    // Nodes with keys starting with L are not contracts, so the user gets a specific message and
    // the focus returns to the tree.
    if (selected && notices::dunningtree::keyOf(selected).startsWith(QLatin1Char('L'))) {
        Messages::tell(S("请选择合同！"));
        contracts()->focusTree();
        return;
    }
    if (!selected || !m_formatLoaded || m_head.isEmpty()) {
        Messages::tell(S("您取消了打印操作!"));
        return;
    }
    if (!Messages::ask(S("您确定要打印缴款通知书吗？"))) return;
    PrintSurface& printer = PrintSurface::shared();
    // EndDoc is inside the guarded block, so an error while finishing the document also ends the
    // command without the completion message.
    if (!runGuardedPrint(printer, [&] {
            notices::reportprinter::printReport(Db::shared(), printer, m_format, m_formatItems, m_head, m_list, notices::reportprinter::Options::noticeScreen());
            printer.EndDoc();
        }))
        return;
    // A preview closed without printing printed nothing.
    if (!printer.documentPrinted()) {
        Messages::tell(S("您取消了打印操作!"));
        return;
    }
    Messages::tell(S("通知书打印完毕！"));
}

void frm缴款通知书打印::printerSetupClicked()
{
    QPrinter* p = notices::reportprinter::printerOf(PrintSurface::shared());
    // A surface without a device printer has nothing to set up, so it is answered like a cancelled
    // dialog.
    if (!p) {
        Messages::tell(S("取消打印机设置!"));
        return;
    }
    // The dialog works directly on the printer behind the shared surface, so accepted settings
    // also apply when printClicked uses that surface.
    QPageSetupDialog dlg(p, this);
    if (dlg.exec() != QDialog::Accepted) {
        Messages::tell(S("取消打印机设置!"));
        return;
    }
    showPrinterName();
}
