/*
 * Shows a receipt on its department's layout, lets some texts be edited, then stores and prints
 * it. stockMode() decides between a sheet chosen from stock in the side panel and a number that
 * comes back from storing. Storing comes before printing, and m_pending holds the stored receipt
 * until the print is confirmed, the receipt is voided or a new sheet replaces it. The hand-back is
 * filled only by a confirmed print. The exit button, reject() and the window's close event all
 * pass through 退出, which settles a pending receipt first.
 */
#include "receipts/frm自定义票据打印.h"

#include <QCloseEvent>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/printsurface.h"
#include "common/session.h"
#include "common/statusbar.h"
#include "receipts/receiptpreview.h"
#include "receipts/sheetchoicepanel.h"
#include "common/text.h"

namespace {

QString errorText(const DbError& e)
{
    return e.text();
}

// The dialog's boxes carry neither a title nor an icon of their own.
void printerSay(const QString& text)
{
    Messages::info(text, Messages::appTitle(), MsgIcon::None);
}
bool printerAsk(const QString& text)
{
    return Messages::askYesNo(text, Messages::appTitle(), MsgIcon::None);
}
} // namespace

// Returns early when the layout is missing or the receipt is refused. The print button is still
// disabled at that point, so the dialog can be looked at and left, but prints nothing.
frm自定义票据打印::frm自定义票据打印(const receipts::ReceiptData& given, QWidget* parent, PrintSurface* printer)
    : QDialog(parent), m_data(given), m_testPrinter(printer)
{
    setObjectName(S("frm自定义票据打印"));
    setWindowTitle(S("自定义票据打印"));
    resize(900, 640);
    QFont f(S("微软雅黑"));
    f.setPointSize(9);
    setFont(f);

    const Session& s = Session::current();
    m_who = receipts::Issuer{s.CurrentDeptNo, s.CurrentUserNo, s.CurrentUserName};

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_view = new QScrollArea(this);
    m_view->setObjectName(S("Picture1"));
    m_view->setAlignment(Qt::AlignCenter);
    m_view->setBackgroundRole(QPalette::Dark);
    m_view->horizontalScrollBar()->setObjectName(S("HScroll1"));
    m_view->verticalScrollBar()->setObjectName(S("VScroll1"));
    // Created without a parent: setWidget hands it to the scroll area, which then owns and deletes
    // it.
    m_page = new ReceiptPreviewPage;
    m_view->setWidget(m_page);
    outer->addWidget(m_view, 1);

    m_strip = new QWidget(this);
    m_strip->setObjectName(S("Picture3"));
    auto* row = new QHBoxLayout(m_strip);
    m_printerLabel = new QLabel(m_strip);
    m_printerLabel->setObjectName(S("Label2"));
    const QString def = QPrinterInfo::defaultPrinterName();
    m_printerLabel->setText(S("所选打印机：") + (def.isEmpty() ? S("打印预览") : def));
    m_choosePrinter = namedButton(m_strip, S("选择打印机"), S("Command3"));
    m_chooseSheet = namedButton(m_strip, S("票据选择"), S("Command4"));
    m_print = namedButton(m_strip, S("打印"), S("Command1"));
    m_exit = namedButton(m_strip, S("退出"), S("Command2"));
    row->addWidget(m_printerLabel, 1);
    for (QPushButton* b : {m_choosePrinter, m_chooseSheet, m_print, m_exit}) {
        b->setMinimumWidth(96);
        row->addWidget(b);
    }
    outer->addWidget(m_strip);
    // Eight panels: the department and post captions, four empty ones, the date and the time.
    m_status = newStatusBar(this);
    const QList<QLabel*> panels = addStatusPanels(m_status, {S("部门"), QString(), S("岗位"), QString(), QString(), QString(), QString(), QString()}, 5);
    runStatusClock(panels.at(6), S("yyyy-MM-dd"), 60000);
    runStatusClock(panels.at(7), S("HH:mm:ss"));
    outer->addWidget(m_status);

    // The book and number panel, laid over the preview's lower right corner.
    m_sheetChoice = new SheetChoicePanel(this);
    // Asked through a callback, so the panel gets the receipt pending at that moment and not the
    // state at construction.
    m_sheetChoice->pending = [this] { return m_pending; };
    m_sheetChoice->onConfirmed = [this] { m_print->setEnabled(true); };
    // A pending sheet voided from the panel must be forgotten here too, otherwise 退出 would void it
    // a second time.
    m_sheetChoice->onVoided = [this](qint64 id) {
        if (id == m_pending.id) m_pending = {};
    };
    m_chooseSheet->hide();
    // Enabled when a sheet is confirmed in the panel or, without stock, at the end of this
    // constructor.
    m_print->setEnabled(false);

    connect(m_print, &QPushButton::clicked, this, [this] { 打印(); });
    connect(m_exit, &QPushButton::clicked, this, [this] { 退出(); });
    connect(m_choosePrinter, &QPushButton::clicked, this, [this] { choosePrinter(); });
    connect(m_chooseSheet, &QPushButton::clicked, this, [this] { showPanel(true); });

    // The receipt on its layout, looked up within the signed-in department.
    // A layout that could not be read is reported by its failure, not as missing.
    std::optional<ReceiptLayout> layout;
    if (!runGuarded([&] { layout = receipts::findLayout(Db::shared(), m_who.deptNo, m_data.layoutName); },
                    [&](const DbError& e) { printerSay(errorText(e)); }))
        return;
    if (!layout) {
        printerSay(S("没有找到自定义票据格式设置"));
        return;
    }
    m_found = true;
    m_sheet = receipts::fillSheet(*layout, m_data, m_who.userName);
    // Texts typed on the preview are what is printed and what is stored.
    m_page->setSheet(m_sheet, [this](int i, const QString& t) { m_sheet.values[i] = t; });
    // Money, its capitals and the number are the stored values: shown, not typed over.
    for (int i = 0; i < m_sheet.layout.fields.size(); ++i) {
        const QString& name = m_sheet.layout.fields[i].name;
        if (QStringList{S("合计金额"), S("大写"), S("金额"), S("数量"), S("单价"), S("税额"), S("税率"), S("票据编号")}.contains(name))
            m_page->setReadOnly(i);
    }
    // The filled sheet's own refusal goes first; the data is checked only when the sheet has none.
    const QString refusal = !m_sheet.refusal.isEmpty() ? m_sheet.refusal : receipts::dataRefusal(m_data);
    if (!refusal.isEmpty()) {
        printerSay(refusal);
        return;
    }
    if (stockMode()) {
        m_chooseSheet->show();
        m_sheetChoice->setStock(m_sheet.layout.code, m_sheet.layout.name, m_who);
        m_sheetChoice->票据簿列表();
        showPanel(true);
    } else {
        m_print->setEnabled(true);
    }
}

frm自定义票据打印::~frm自定义票据打印() = default;

// Blocks until the dialog is closed. The caller gets an empty hand-back unless the cashier
// confirmed the print.
receipts::ReceiptHandBack frm自定义票据打印::printReceipt(const receipts::ReceiptData& data, QWidget* parent)
{
    frm自定义票据打印 dlg(data, parent);
    dlg.exec();
    return dlg.handBack();
}

// The order matters: a surface given to the constructor wins over a printer picked in the dialog,
// and the shared one serves when there is neither.
PrintSurface& frm自定义票据打印::surface()
{
    if (m_testPrinter) return *m_testPrinter;
    if (m_printerSurface) return *m_printerSurface;
    return PrintSurface::shared();
}

void frm自定义票据打印::choosePrinter()
{
    // A new printer is made for each dialog and kept only on acceptance, so cancelling leaves the
    // earlier choice in force.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dlg(printer.get(), this);
    if (dlg.exec() == QDialog::Accepted) {
        m_printer = std::move(printer);
        // The surface works on the raw pointer held by m_printer, so whenever the printer is
        // replaced the surface has to be replaced with it.
        m_printerSurface = std::make_unique<PrinterSurface>(m_printer.get());
    }
    const QString name = m_printer ? m_printer->printerName() : QPrinterInfo::defaultPrinterName();
    m_printerLabel->setText(S("选择打印机：") + (name.isEmpty() ? S("打印预览") : name));
}

void frm自定义票据打印::showPanel(bool on)
{
    m_sheetChoice->setVisible(on);
    if (!on) return;
    m_sheetChoice->adjustSize();
    // Lines up the panel's right edge with that of the chooser button and its bottom with the top
    // of the strip, never going below zero. With the button ending at 600, a panel 250 wide starts
    // at 350; with the button ending at 200 it starts at 0.
    const QPoint r = m_chooseSheet->mapTo(this, QPoint(m_chooseSheet->width(), 0));
    m_sheetChoice->move(qMax(0, r.x() - m_sheetChoice->width()), qMax(0, m_strip->y() - m_sheetChoice->height()));
    m_sheetChoice->raise();
}

void frm自定义票据打印::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    // Showing the panel again works out its position for the new size. The null check covers a
    // resize before the panel exists.
    if (m_sheetChoice && m_sheetChoice->isVisible()) showPanel(true);
}

// Goes through four stages: check the sheet against the printer, store it, print it, and ask
// whether the paper came out right. A reprint skips the storing, so that one receipt is not stored
// twice. m_reprint is set only without stock; with stock a new attempt passes through storing
// again.
void frm自定义票据打印::打印()
{
    if (!m_found || !m_print->isEnabled()) return;
    const bool reprint = m_reprint;
    PrintSurface& out = surface();
    // Checked before storing, so a refusal here leaves no new record behind.
    const QString refusal = receipts::printRefusal(out, m_sheet);
    if (!refusal.isEmpty()) {
        printerSay(refusal);
        return;
    }
    // Asks only when a misprinted sheet is pending and a different one is chosen. With sheet 5
    // pending, choosing 5 again brings no question, while choosing 6 does.
    if (!reprint && stockMode() && m_pending.id && m_sheetChoice->chosenSheetId() && m_sheetChoice->chosenSheetId() != m_pending.id) {
        // Another sheet chosen after a misprint: the misprinted one is voided as "作废票据"
        // voids it, once the cashier agrees; otherwise it may be chosen again.
        if (!printerAsk(S("确认要作废") + m_pending.number + S(" 这张单据"))) {
            showPanel(true);
            return;
        }
    }
    if (!reprint) {
        // The payer, address and remark stored are those the sheet prints.
        receipts::ReceiptData stored = m_data;
        receipts::PrintedTexts printed;
        // The flags in printed keep a text that is absent from the sheet apart from one that is
        // there but empty.
        const std::optional<QString> payer = m_sheet.firstValue(S("付款人")), address = m_sheet.firstValue(S("地址")),
                                     remark = m_sheet.firstValue(S("备注"));
        printed.payer = payer.has_value();
        printed.address = address.has_value();
        printed.remark = remark.has_value();
        // Without a payer on the sheet an empty payer is stored, while address and remark keep
        // what the data brought.
        stored.payer = payer.value_or(QString());
        if (address) stored.address = *address;
        if (remark) stored.remark = *remark;
        if (!runGuarded(
                [&] {
                    if (stockMode()) {
                        const qint64 id = m_sheetChoice->chosenSheetId();
                        if (!id) {
                            printerSay(S("请确定票据编号"));
                            showPanel(true);
                            return false;
                        }
                        // A sheet that printed wrongly and was not chosen again is voided by the
                        // store, with what it settled booked on the new one.
                        m_pending = receipts::storeOnSheet(Db::shared(), id, stored, m_who, m_pending.id, printed);
                    } else {
                        m_pending = receipts::storeNumbered(Db::shared(), m_sheet.layout.code, stored, m_who, printed);
                    }
                    return true;
                },
                [&](const DbError& e) {
                    printerSay(errorText(e));
                    // Lists the numbers again after a failure, so the next choice is made from the
                    // current stock.
                    if (stockMode()) m_sheetChoice->票据编号列表();
                }))
            return;
        // The number printed is the number stored.
        for (int i = 0; i < m_sheet.layout.fields.size(); ++i)
            if (m_sheet.layout.fields[i].name == S("票据编号")) {
                // Both need the number: the sheet's values go to the printer, the page shows the
                // preview.
                m_sheet.values[i] = m_pending.number;
                m_page->setValue(i, m_pending.number);
            }
    }
    // The receipt is already stored at this point, so a print error leaves m_pending set. Without
    // stock the next press prints the same receipt again; with stock it stores first, naming the
    // pending one.
    if (!runGuarded([&] { receipts::printSheet(out, m_sheet); }, {},
                    [&](const PrintError& e) {
                        printerSay(S("打印票据时出错：") + printFailureText(e));
                        if (!stockMode()) {
                            m_print->setText(S("重新打印"));
                            m_reprint = true;
                        }
                    }))
        return;
    if (printerAsk(S("是否正常打印票据了？"))) {
        m_handBack = receipts::ReceiptHandBack{true, m_pending.book, m_pending.number, m_pending.id};
        // Cleared once the hand-back has taken its values, so that no later exit voids a receipt
        // that printed well.
        m_pending = {};
        m_closing = true;
        accept();
        return;
    }
    if (!stockMode()) {
        printerSay(S("请确认打印机处于正常,然后按[重新打印]按钮"));
        m_print->setText(S("重新打印"));
        m_reprint = true;
    } else {
        printerSay(S("请确认打印机处于正常，并处理作废的票据后，根据打印机上的票据编号选择票据，然后进行打印"));
        m_sheetChoice->offerVoid();
        // Stays disabled until a sheet is confirmed in the panel again. m_pending is kept, for the
        // next storing to replace or for 退出 to void.
        m_print->setEnabled(false);
        m_sheetChoice->票据编号列表();
        showPanel(true);
    }
}

// Forgets the pending receipt only after the voiding went through. On failure it stays, and the
// next press of the exit button tries again.
bool frm自定义票据打印::voidPending()
{
    if (!runGuarded(
            [&] { receipts::voidSheetRetrying(Db::shared(), m_pending.id, S("打印失败"), m_who, 3, receipts::VoidStamp::NameAndDay); },
            [&](const DbError& e) {
                printerSay(receipts::voidFailedText(m_pending.number, e) + S("\n网络或服务器恢复后请再按[退出]。"));
            }))
        return false;
    m_pending = {};
    return true;
}

// Returns false when the dialog has to stay open, because the cashier declined or the voiding
// failed. With nothing pending it leaves without a question.
bool frm自定义票据打印::退出()
{
    if (m_pending.id) {
        if (!printerAsk(S("确认不再重新打印票据？\n如果您选择[是]，系统将自动作废该票据"))) return false;
        if (!voidPending()) return false;
    }
    m_handBack = {};
    m_closing = true;
    // Calls the base class directly: the override does nothing once m_closing is set, and the
    // dialog would stay open.
    QDialog::reject();
    return true;
}

// QDialog calls this for the Esc key, which therefore meets the same question as the exit button.
void frm自定义票据打印::reject()
{
    if (!m_closing) 退出();
}

void frm自定义票据打印::closeEvent(QCloseEvent* e)
{
    // m_closing is tested first, so an exit already settled is not asked about again. When 退出
    // returns false the event is ignored and the window stays.
    if (m_closing || 退出())
        e->accept();
    else
        e->ignore();
}
