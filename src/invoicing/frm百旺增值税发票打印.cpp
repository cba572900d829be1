/*
 * Shows one tax invoice as a form and drives its printing, reprinting and voiding through m_flow,
 * which holds the request and decides which actions are allowed. load() puts the request into both
 * the flow and the controls, and must run before the window is shown, because the first show
 * activates the flow. Each action copies the editable fields back into the request, calls the
 * flow, and then refreshes codes, seller and buttons from it. The dialog closes when the flow
 * reports the action as done. TaxInvoicingDialog::issue() at the end wraps this into one blocking
 * call.
 */
#include "invoicing/frm百旺增值税发票打印.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/grid.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/session.h"
#include "invoicing/diskserial.h"
#include "invoicing/frm百旺增值税发票打印_columns.h"
#include "invoicing/partyblockeditor.h"
#include "invoicing/printmarginspanel.h"
#include "invoicing/simulator.h"
#include "invoicing/taxdevicedata.h"
#include "common/text.h"

namespace invoicing {
namespace PG = taxinvoicewindow::partygrid;
namespace LG = taxinvoicewindow::linegrid;
} // namespace invoicing

using namespace invoicing;

namespace {

const QColor kGrey(224, 224, 224);

// An editor that reports Enter.
class EnterEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    // May stay empty; Enter is then handled as in a plain line edit.
    std::function<void()> onEnter;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        // Enter is consumed here and not passed on, so it ends the cell edit without reaching the
        // dialog, where it could press a default button.
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && onEnter) {
            onEnter();
            return;
        }
        QLineEdit::keyPressEvent(e);
    }
    void focusInEvent(QFocusEvent* e) override
    {
        QLineEdit::focusInEvent(e);
        // Selecting is put off to the event loop, because the mouse press that gives the focus
        // places the cursor afterwards and would clear a selection made here.
        QTimer::singleShot(0, this, [this] { selectAll(); });
    }
};

// Builds the four-row block used for both buyer and seller: a heading column, a label column and
// the value column that can be edited. The grid's own editing is off, as a separate line edit is
// laid over the cells.
Grid* partyBlock(QWidget* parent, const QString& name, const QString& heading)
{
    auto* g = new Grid(parent);
    g->setObjectName(name);
    g->setRows(PG::RowCount);
    g->setCols(PG::Count);
    g->setFixedRows(0);
    g->setFixedCols(1);
    const char* labels[] = {"名称", "纳税人识别号", "地址及电话", "开户行及账号"};
    for (int r = 0; r < PG::RowCount; ++r) {
        // The heading is repeated in each row so that the merged column shows it as one tall cell.
        g->setTextMatrix(r, PG::Heading, heading);
        g->setTextMatrix(r, PG::Label, S(labels[r]));
    }
    g->setMergeMode(Grid::MergeRestrictColumns);
    g->setMergeCol(PG::Heading, true);
    g->setColAlignment(PG::Heading, Grid::AlignCenter);
    g->setFixedAlignment(PG::Heading, Grid::AlignCenter);
    g->setColWidth(PG::Heading, 900);
    g->setColWidth(PG::Label, 2000);
    g->setColWidth(PG::Value, 8000);
    g->setColAlignment(PG::Value, Grid::AlignLeft);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The block is exactly as high as its rows plus the frame on both sides: four rows of 30 with
    // a frame of 1 give 122. With both scroll bars off, a lower block would cut off the last row.
    g->setFixedHeight(PG::RowCount * g->rowHeight(0) + 2 * g->frameWidth());
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return g;
}

} // namespace

frm百旺增值税发票打印::frm百旺增值税发票打印(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm百旺增值税发票打印"));
    setWindowTitle(S("百旺增值税发票打印"));
    // The link comes first because the flow is built on a reference to it, and the flow must exist
    // before refresh() runs at the end of this constructor.
    m_link = taxdevice::makeLink();
    m_flow = std::make_unique<invoicing::TaxInvoiceFlow>(Db::shared(), *m_link, Session::current(), m_prompter);

    m_panel = new QFrame(this);
    m_panel->setObjectName(QStringLiteral("Picture1"));
    m_panel->setFrameShape(QFrame::StyledPanel);
    auto* v = new QVBoxLayout(m_panel);
    auto* heading = new QLabel(S("开  票  信  息"), m_panel);
    QFont f = heading->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    heading->setFont(f);
    heading->setAlignment(Qt::AlignCenter);
    v->addWidget(heading);

    // The position in this list is also the index into m_text and the number in the object name.
    // load(), readBack() and refresh() use the same numbers, so a caption cannot be moved without
    // changing them.
    const char* captions[] = {"发票类型", "发票代码", "发票号码", "开票日期", "收款人", "复核人", "开票人", "备注", "价税合计", "开票类型"};
    auto* fields = new QGridLayout;
    for (int i = 0; i < 10; ++i) {
        QLineEdit* e = namedLineEdit(m_panel, QStringLiteral("Text1_%1").arg(i));
        // Boxes 4 to 7 (收款人, 复核人, 开票人, 备注) can be typed in, and these are the four that readBack()
        // reads. The others are read-only and grey.
        const bool editable = i >= 4 && i <= 7;
        e->setReadOnly(!editable);
        if (!editable) {
            QPalette p = e->palette();
            p.setColor(QPalette::Base, kGrey);
            e->setPalette(p);
        }
        m_text << e;
    }
    // 发票类型 开票类型 / 发票代码 发票号码 开票日期 / 收款人 复核人 开票人 / 备注 价税合计
    const int order[][3] = {{0, 9, -1}, {1, 2, 3}, {4, 5, 6}, {7, 8, -1}};
    // Each entry takes two layout columns, caption and box, and -1 leaves its place empty. In the
    // first row, index 9 stands at c = 1, so its caption goes to column 2 and its box to column 3.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) {
            const int i = order[r][c];
            if (i < 0) continue;
            fields->addWidget(new QLabel(S(captions[i]), m_panel), r, c * 2);
            fields->addWidget(m_text[i], r, c * 2 + 1);
        }
    v->addLayout(fields);

    Grid* buyer = partyBlock(m_panel, QStringLiteral("MSFlexGrid1"), S("购买方"));
    v->addWidget(buyer);

    m_lines = new Grid(m_panel);
    m_lines->setObjectName(QStringLiteral("MSFlexGrid2"));
    m_lines->setCols(LG::Count);
    m_lines->setRows(2);
    m_lines->setFixedRows(1);
    m_lines->setFixedCols(0);
    const char* heads[] = {"项目", "规格型号", "单位", "数量", "单价", "金额", "税率", "税额", ""};
    // Widths in characters, times 75 with a floor of 600: 36 gives 2700, while 5 gives 375 and is
    // raised to 600. There is no entry for the goods code column, so the loop below must not look
    // one up.
    const int widths[] = {36, 27, 6, 11, 20, 20, 5, 20};
    for (int c = 0; c < LG::Count; ++c) {
        m_lines->setTextMatrix(0, c, S(heads[c]));
        m_lines->setFixedAlignment(c, Grid::AlignCenter);
        m_lines->setColAlignment(c, c < 2 ? Grid::AlignLeft : (c == 2 ? Grid::AlignCenter : Grid::AlignRight));
        // The heading padded to its width in characters, at the grid font's average character.
        if (c < LG::GoodsCode) m_lines->setColWidth(c, qMax(widths[c] * 75, 600));
    }
    // The goods code travels with its line in a column of zero width, so the user does not see it.
    m_lines->setColWidth(LG::GoodsCode, 0);
    m_lines->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lines->setMinimumHeight(150);
    v->addWidget(m_lines, 1);

    Grid* seller = partyBlock(m_panel, QStringLiteral("MSFlexGrid3"), S("销售方"));
    v->addWidget(seller);

    auto* note = new QLabel(S("重要提示：在打印发票过程中请仔细阅读弹出对话框的提示内容，并根据实际情况做出正确的操作！"), m_panel);
    note->setStyleSheet(QStringLiteral("color: rgb(255,0,0);"));
    note->setWordWrap(true);
    v->addWidget(note);

    auto* bar = new QFrame(m_panel);
    bar->setObjectName(QStringLiteral("Picture2"));
    auto* h = new QHBoxLayout(bar);
    QPushButton* printer = namedButton(bar, S("打印机设置"), QStringLiteral("Command4"));
    QPushButton* margins = namedButton(bar, S("打印页边距设置"), QStringLiteral("Command5"));
    m_print = namedButton(bar, S("发票打印"), QStringLiteral("Command2"));
    m_reprint = namedButton(bar, S("发票重打"), QStringLiteral("Command3"));
    m_void = namedButton(bar, S("发票作废"), QStringLiteral("Command8"));
    QPushButton* cancel = namedButton(bar, S("取消打印"), QStringLiteral("Command1"));
    for (QPushButton* b : {printer, margins, m_print, m_reprint, m_void, cancel}) {
        // Buttons in a dialog are auto-default unless told otherwise, so Enter in a field such as
        // 备注 could press one of them and start a print.
        b->setAutoDefault(false);
        h->addWidget(b);
    }
    v->addWidget(bar);
    connect(printer, &QPushButton::clicked, this, [this] { chooseprinter(); });
    connect(margins, &QPushButton::clicked, this, [this] { openMargins(); });
    connect(m_print, &QPushButton::clicked, this, [this] { printInvoice(); });
    connect(m_reprint, &QPushButton::clicked, this, [this] { reprintInvoice(); });
    connect(m_void, &QPushButton::clicked, this, [this] { voidInvoice(); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });

    auto* buyerEditor = new EnterEdit(m_panel);
    buyerEditor->setObjectName(QStringLiteral("Text5"));
    auto* sellerEditor = new EnterEdit(m_panel);
    sellerEditor->setObjectName(QStringLiteral("Text6"));
    for (QLineEdit* e : {static_cast<QLineEdit*>(buyerEditor), static_cast<QLineEdit*>(sellerEditor)}) {
        e->setStyleSheet(QStringLiteral("background: rgb(204,236,255);"));
        e->hide();
    }
    m_buyerBlock = new PartyBlockEditor(buyer, buyerEditor, m_panel);
    m_sellerBlock = new PartyBlockEditor(seller, sellerEditor, m_panel);
    m_buyerBlock->setObjectName(QStringLiteral("buyerBlock"));
    m_sellerBlock->setObjectName(QStringLiteral("sellerBlock"));
    buyerEditor->onEnter = [this] { m_buyerBlock->enter(); };
    sellerEditor->onEnter = [this] { m_sellerBlock->enter(); };
    connect(buyer, &Grid::cellClickedAt, this, [this](int r, int c) { editBuyer(r, c); });
    connect(seller, &Grid::cellClickedAt, this, [this](int r, int c) { editSeller(r, c); });

    m_margins = new PrintMarginsPanel(this);
    m_margins->onClose = [this] { closeMargins(); };
    // Saved margins are passed on to the flow at once, so they hold for the invoice on screen.
    m_margins->onSaved = [this](int top, int left) { m_flow->setMargins(top, left); };
    connect(m_margins, &PrintMarginsPanel::closeClicked, this, [this] { closeMargins(); });

    resize(1000, 740);
    refresh();
}

// Defined in this file, where the flow's type is complete, as deleting it through its smart
// pointer requires.
frm百旺增值税发票打印::~frm百旺增值税发票打印() = default;

// Fills the controls from the request and keeps a copy in the flow. The invoice code, the number
// and the seller block are not set here; refresh() takes them from the flow.
void frm百旺增值税发票打印::load(const collection::InvoiceRequest& r)
{
    m_flow->request = r;
    m_text[0]->setText(r.typeName);
    m_text[3]->setText(r.issueDate);
    m_text[4]->setText(r.collector);
    m_text[5]->setText(r.reviewer);
    m_text[6]->setText(r.issuer);
    m_text[7]->setText(r.remark);
    m_text[8]->setText(r.grandTotal);
    m_text[9]->setText(r.kind);
    QStringList buyerTexts;
    // value() gives an empty string past the end, so a request with fewer buyer texts leaves the
    // remaining rows blank.
    for (int i = 0; i < PG::RowCount; ++i) buyerTexts << r.buyer.value(i);
    m_buyerBlock->showTexts(buyerTexts);
    // Every line of the receipt, then the total row.
    m_lines->setRows(r.lines.size() + 2);
    // Row 0 is the heading, so line i goes to row i + 1. Three lines make five rows, with the
    // total in row 4; no lines make two rows, with the total in row 1.
    for (int i = 0; i < r.lines.size(); ++i) {
        const collection::InvoiceLine& l = r.lines.at(i);
        // The order must match the grid's columns, since the loop copies by position up to
        // LG::Count.
        const QString cells[] = {l.item, l.model, l.unit, l.quantity, l.exTaxUnitPrice, l.exTaxAmount, l.rate, l.tax, l.goodsCode};
        for (int c = 0; c < LG::Count; ++c) m_lines->setTextMatrix(i + 1, c, cells[c]);
    }
    const int total = r.lines.size() + 1;
    m_lines->setTextMatrix(total, LG::Item, S("合计"));
    m_lines->setTextMatrix(total, LG::AmountExTax, r.totalExTax);
    m_lines->setTextMatrix(total, LG::Tax, r.totalTax);
}

void frm百旺增值税发票打印::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    placePanel();
    // The timer lets the show event finish before the flow is activated.
    if (!m_activated) QTimer::singleShot(0, this, [this] { activateNow(); });
}

void frm百旺增值税发票打印::activateNow()
{
    // Several show events may each have started a timer before the first one fires, so the flag is
    // tested again here. It is set before activate() so that a nested event loop in there could
    // not start a second activation.
    if (m_activated) return;
    m_activated = true;
    m_flow->activate();
    refresh();
}

void frm百旺增值税发票打印::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    placePanel();
}

// A window of 1000 by 740 gives a panel of 960 by 700 at (20, 20), if its size hint is no larger.
// At 1920 by 1080 the limits apply: 1240 by 880 at (340, 100).
void frm百旺增值税发票打印::placePanel()
{
    // The panel grows with the window up to a comfortable size, and stays wholly inside it.
    const QSize want = m_panel->sizeHint().expandedTo(QSize(qMin(width() - 40, 1240), qMin(height() - 40, 880))).boundedTo(size());
    m_panel->resize(want);
    m_panel->move((width() - want.width()) / 2, (height() - want.height()) / 2);
}

// Copies back just what the user can change: the four open boxes and the buyer block. Type, date,
// lines and totals stay as load() stored them. The buyer list is rebuilt, so it ends up with one
// entry per row.
void frm百旺增值税发票打印::readBack()
{
    collection::InvoiceRequest& r = m_flow->request;
    r.collector = m_text[4]->text();
    r.reviewer = m_text[5]->text();
    r.issuer = m_text[6]->text();
    r.remark = m_text[7]->text();
    r.buyer = QStringList();
    for (int i = 0; i < PG::RowCount; ++i) r.buyer << m_buyerBlock->texts().value(i);
}

// Overwrites collector, reviewer and issuer with the flow's values, so text typed since the last
// readBack() would be lost. That is why the actions read back before they call the flow. The
// seller comes from the device settings, not from the request.
void frm百旺增值税发票打印::refresh()
{
    const invoicing::TaxInvoiceFlow& f = *m_flow;
    m_text[1]->setText(f.invoiceCode());
    m_text[2]->setText(f.invoiceNumber());
    m_text[4]->setText(f.request.collector);
    m_text[5]->setText(f.request.reviewer);
    m_text[6]->setText(f.request.issuer);
    const taxdevice::DeviceSettings& s = f.settings();
    m_sellerBlock->showTexts({s.sellerName, s.sellerTaxId, s.sellerAddressPhone, s.sellerBankAccount});
    m_print->setEnabled(f.canPrint());
    m_reprint->setEnabled(f.canReprint());
    m_void->setEnabled(f.canVoid());
}

// Refreshes even when the action did not finish, because codes and permitted buttons may have
// changed. Closing with accept() does not pass through reject() and its question to the flow.
void frm百旺增值税发票打印::finishIfDone(bool done)
{
    refresh();
    if (done) accept();
}

// Open cell editors are closed before the buyer texts are read.
void frm百旺增值税发票打印::printInvoice()
{
    m_buyerBlock->hideEditor();
    m_sellerBlock->hideEditor();
    readBack();
    finishIfDone(m_flow->issue());
}

void frm百旺增值税发票打印::reprintInvoice()
{
    readBack();
    finishIfDone(m_flow->reprint());
}

void frm百旺增值税发票打印::voidInvoice()
{
    readBack();
    finishIfDone(m_flow->voidInvoice());
}

// The preview entry stands first and is stored as an empty name; the other entries are stored as
// shown. Cancelling keeps the stored printer.
void frm百旺增值税发票打印::chooseprinter()
{
    QStringList choices{S("（打印预览）"), QStringLiteral("PDF")};
    choices << QPrinterInfo::availablePrinterNames();
    const QString current = taxdevice::invoicePrinterName();
    bool ok = false;
    const QString chosen = QInputDialog::getItem(this, S("打印机设置"), S("发票打印机"), choices,
                                                 qMax(0, current.isEmpty() ? 0 : int(choices.indexOf(current))), false, &ok);
    if (!ok) {
        Messages::tell(S("取消打印机设置!"));
        return;
    }
    taxdevice::setInvoicePrinterName(chosen == choices.first() ? QString() : chosen);
}

bool frm百旺增值税发票打印::findWorkstationKey()
{
    return m_flow->findWorkstationKey(invoicing::diskSerial(0, 2));
}

// The invoice panel is disabled while the margins are open. The margins panel is a child of the
// dialog and not of that panel, so it stays usable, and closeMargins() must enable the invoice
// again.
void frm百旺增值税发票打印::openMargins()
{
    m_panel->setEnabled(false);
    m_margins->openForDepartment();
}

void frm百旺增值税发票打印::closeMargins()
{
    m_margins->close();
    m_panel->setEnabled(true);
}

// A click in one block closes the other block's editor, so the two are not open together.
void frm百旺增值税发票打印::editBuyer(int row, int col)
{
    m_sellerBlock->hideEditor();
    if (col != PG::Value) return;
    m_buyerBlock->openAt(row);
}

// The seller's rows above the address, name and taxpayer number, cannot be edited. A click on
// them, or outside the value column, closes the editor.
void frm百旺增值税发票打印::editSeller(int row, int col)
{
    m_buyerBlock->hideEditor();
    if (row < PG::AddressPhone || col != PG::Value) {
        m_sellerBlock->hideEditor();
        return;
    }
    m_sellerBlock->openAt(row);
}

// The cancel button, Esc and the window's close box all arrive here, so the flow can keep the
// dialog open in each case.
void frm百旺增值税发票打印::reject()
{
    if (!m_flow->mayLeave()) return;
    QDialog::reject();
}

namespace invoicing {

// The request is loaded before exec(), and the hand-back is read after it returns, while the
// dialog object still exists.
collection::InvoiceHandBack TaxInvoicingDialog::issue(const collection::InvoiceRequest& request, QWidget* parent)
{
    frm百旺增值税发票打印 w(parent);
    w.load(request);
    w.setWindowState(w.windowState() | Qt::WindowMaximized);
    w.exec();
    return collection::InvoiceHandBack::parse(w.handBack());
}

} // namespace invoicing
