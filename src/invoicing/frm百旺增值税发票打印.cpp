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
#include "common/overlaypanel.h"
#include "common/session.h"
#include "invoicing/diskserial.h"
#include "invoicing/frm百旺增值税发票打印_columns.h"
#include "invoicing/simulator.h"
#include "invoicing/taxdevicedata.h"
#include "common/text.h"

namespace PG = taxinvoicewindow::partygrid;
namespace LG = taxinvoicewindow::linegrid;

namespace {

const QColor kGrey(224, 224, 224);

// An editor that reports Enter.
class EnterEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    std::function<void()> onEnter;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && onEnter) {
            onEnter();
            return;
        }
        QLineEdit::keyPressEvent(e);
    }
    void focusInEvent(QFocusEvent* e) override
    {
        QLineEdit::focusInEvent(e);
        QTimer::singleShot(0, this, [this] { selectAll(); });
    }
};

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

    const char* captions[] = {"发票类型", "发票代码", "发票号码", "开票日期", "收款人", "复核人", "开票人", "备注", "价税合计", "开票类型"};
    auto* fields = new QGridLayout;
    for (int i = 0; i < 10; ++i) {
        QLineEdit* e = namedLineEdit(m_panel, QStringLiteral("Text1_%1").arg(i));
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
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) {
            const int i = order[r][c];
            if (i < 0) continue;
            fields->addWidget(new QLabel(S(captions[i]), m_panel), r, c * 2);
            fields->addWidget(m_text[i], r, c * 2 + 1);
        }
    v->addLayout(fields);

    m_buyer = partyBlock(m_panel, QStringLiteral("MSFlexGrid1"), S("购买方"));
    v->addWidget(m_buyer);

    m_lines = new Grid(m_panel);
    m_lines->setObjectName(QStringLiteral("MSFlexGrid2"));
    m_lines->setCols(LG::Count);
    m_lines->setRows(2);
    m_lines->setFixedRows(1);
    m_lines->setFixedCols(0);
    const char* heads[] = {"项目", "规格型号", "单位", "数量", "单价", "金额", "税率", "税额", ""};
    const int widths[] = {36, 27, 6, 11, 20, 20, 5, 20};
    for (int c = 0; c < LG::Count; ++c) {
        m_lines->setTextMatrix(0, c, S(heads[c]));
        m_lines->setFixedAlignment(c, Grid::AlignCenter);
        m_lines->setColAlignment(c, c < 2 ? Grid::AlignLeft : (c == 2 ? Grid::AlignCenter : Grid::AlignRight));
        // The heading padded to its width in characters, at the grid font's average character.
        if (c < LG::GoodsCode) m_lines->setColWidth(c, qMax(widths[c] * 75, 600));
    }
    m_lines->setColWidth(LG::GoodsCode, 0);
    m_lines->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lines->setMinimumHeight(150);
    v->addWidget(m_lines, 1);

    m_seller = partyBlock(m_panel, QStringLiteral("MSFlexGrid3"), S("销售方"));
    v->addWidget(m_seller);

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
    buyerEditor->onEnter = [this] { editorEnter(false); };
    auto* sellerEditor = new EnterEdit(m_panel);
    sellerEditor->setObjectName(QStringLiteral("Text6"));
    sellerEditor->onEnter = [this] { editorEnter(true); };
    for (QLineEdit* e : {static_cast<QLineEdit*>(buyerEditor), static_cast<QLineEdit*>(sellerEditor)}) {
        e->setStyleSheet(QStringLiteral("background: rgb(204,236,255);"));
        e->hide();
    }
    m_buyerEditor = buyerEditor;
    m_sellerEditor = sellerEditor;
    connect(m_buyer, &Grid::cellClickedAt, this, [this](int r, int c) { editBuyer(r, c); });
    connect(m_seller, &Grid::cellClickedAt, this, [this](int r, int c) { editSeller(r, c); });

    // The margin panel.
    m_margins = new OverlayPanel(this, QStringLiteral("Picture3"), S("打印页边距设置"), QStringLiteral("Image1"));
    auto* mg = new QGridLayout;
    const char* marginCaptions[] = {"开票部门", "开票终端地点", "当前打印机", "打印页上边距", "打印页左边距"};
    m_keyInfo << namedLineEdit(m_margins->body(), QStringLiteral("Text4_0")) << namedLineEdit(m_margins->body(), QStringLiteral("Text4_1"));
    m_printer = namedLineEdit(m_margins->body(), QStringLiteral("Text2"));
    m_printer->setReadOnly(true);
    m_margin << namedLineEdit(m_margins->body(), QStringLiteral("Text3_0")) << namedLineEdit(m_margins->body(), QStringLiteral("Text3_1"));
    QLineEdit* boxes[] = {m_keyInfo[0], m_keyInfo[1], m_printer, m_margin[0], m_margin[1]};
    for (int i = 0; i < 5; ++i) {
        mg->addWidget(new QLabel(S(marginCaptions[i]), m_margins->body()), i, 0);
        mg->addWidget(boxes[i], i, 1);
        if (i >= 3) mg->addWidget(new QLabel(S("（整数，可正负）"), m_margins->body()), i, 2);
    }
    m_margins->bodyLayout()->addLayout(mg);
    auto* mb = new QHBoxLayout;
    m_saveMargins = namedButton(m_margins->body(), S("保存"), QStringLiteral("Command6"));
    QPushButton* closeMarginsButton = namedButton(m_margins->body(), S("关闭"), QStringLiteral("Command7"));
    mb->addStretch();
    mb->addWidget(m_saveMargins);
    mb->addWidget(closeMarginsButton);
    m_margins->bodyLayout()->addLayout(mb);
    m_margins->onClose = [this] { closeMargins(); };
    m_margins->hide();
    connect(m_saveMargins, &QPushButton::clicked, this, [this] { saveMargins(); });
    connect(closeMarginsButton, &QPushButton::clicked, this, [this] { closeMargins(); });

    resize(1000, 740);
    refresh();
}

frm百旺增值税发票打印::~frm百旺增值税发票打印() = default;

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
    m_buyerTexts.clear();
    for (int i = 0; i < PG::RowCount; ++i) {
        m_buyerTexts << r.buyer.value(i);
        m_buyer->setTextMatrix(i, PG::Value, r.buyer.value(i));
    }
    // Every line of the receipt, then the total row.
    m_lines->setRows(r.lines.size() + 2);
    for (int i = 0; i < r.lines.size(); ++i) {
        const collection::InvoiceLine& l = r.lines.at(i);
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
    if (!m_activated) QTimer::singleShot(0, this, [this] { activateNow(); });
}

void frm百旺增值税发票打印::activateNow()
{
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

void frm百旺增值税发票打印::placePanel()
{
    // The panel grows with the window up to a comfortable size, and stays wholly inside it.
    const QSize want = m_panel->sizeHint().expandedTo(QSize(qMin(width() - 40, 1240), qMin(height() - 40, 880))).boundedTo(size());
    m_panel->resize(want);
    m_panel->move((width() - want.width()) / 2, (height() - want.height()) / 2);
}

void frm百旺增值税发票打印::readBack()
{
    collection::InvoiceRequest& r = m_flow->request;
    r.collector = m_text[4]->text();
    r.reviewer = m_text[5]->text();
    r.issuer = m_text[6]->text();
    r.remark = m_text[7]->text();
    r.buyer = QStringList();
    for (int i = 0; i < PG::RowCount; ++i) r.buyer << m_buyerTexts.value(i);
}

void frm百旺增值税发票打印::refresh()
{
    const invoicing::TaxInvoiceFlow& f = *m_flow;
    m_text[1]->setText(f.invoiceCode());
    m_text[2]->setText(f.invoiceNumber());
    m_text[4]->setText(f.request.collector);
    m_text[5]->setText(f.request.reviewer);
    m_text[6]->setText(f.request.issuer);
    const taxdevice::DeviceSettings& s = f.settings();
    m_sellerTexts = {s.sellerName, s.sellerTaxId, s.sellerAddressPhone, s.sellerBankAccount};
    for (int i = 0; i < PG::RowCount; ++i) m_seller->setTextMatrix(i, PG::Value, m_sellerTexts.value(i));
    m_print->setEnabled(f.canPrint());
    m_reprint->setEnabled(f.canReprint());
    m_void->setEnabled(f.canVoid());
}

void frm百旺增值税发票打印::finishIfDone(bool done)
{
    refresh();
    if (done) accept();
}

void frm百旺增值税发票打印::printInvoice()
{
    m_buyerEditor->hide();
    m_sellerEditor->hide();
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

void frm百旺增值税发票打印::openMargins()
{
    for (QLineEdit* e : {m_printer, m_margin[0], m_margin[1], m_keyInfo[0], m_keyInfo[1]}) e->clear();
    m_panel->setEnabled(false);
    m_margins->openCentred();
    m_margins->raise();
    m_printer->setText(taxdevice::invoicePrinterName());
    std::optional<invoicing::KeyRow> key;
    runGuarded([&] { key = invoicing::currentKey(Db::shared(), Session::current().CurrentDeptNo); },
               [&](const DbError& e) { Messages::tell(e.plainLead() + S("错误代码：") + e.nativeCode() + S(" 错误描述：") + e.description()); });
    m_saveMargins->setEnabled(key.has_value());
    if (!key) return;
    m_keyInfo[0]->setText(key->departmentName);
    m_keyInfo[1]->setText(key->place);
    m_margin[0]->setText(key->top);
    m_margin[1]->setText(key->left);
}

void frm百旺增值税发票打印::saveMargins()
{
    for (QLineEdit* box : m_margin)
        if (const QString refusal = invoicing::marginRefusal(box->text()); !refusal.isEmpty()) {
            Messages::tell(refusal);
            box->setFocus();
            return;
        }
    if (!runGuarded(
            [&] {
                invoicing::saveMargins(Db::shared(), Session::current().CurrentDeptNo, m_printer->text(), m_margin[0]->text(),
                                       m_margin[1]->text());
            },
            [&](const DbError& e) { Messages::tell(e.plainLead() + S("错误代码：") + e.nativeCode() + S(" 错误描述：") + e.description()); }))
        return;
    m_flow->setMargins(invoicing::marginValue(m_margin[0]->text()), invoicing::marginValue(m_margin[1]->text()));
    Messages::tell(S("打印页边距设置已保存！"));
}

void frm百旺增值税发票打印::closeMargins()
{
    m_margins->close();
    m_panel->setEnabled(true);
}

void frm百旺增值税发票打印::placeEditor(QLineEdit* editor, Grid* grid, int row)
{
    const QRect cell = grid->visualRect(grid->model()->index(row, PG::Value));
    const QPoint at = grid->viewport()->mapTo(m_panel, cell.topLeft());
    editor->setGeometry(QRect(at, cell.size()));
    editor->setText((grid == m_seller ? m_sellerTexts : m_buyerTexts).value(row));
    editor->show();
    editor->raise();
    editor->setFocus();
    (editor == m_sellerEditor ? m_sellerRow : m_buyerRow) = row;
}

void frm百旺增值税发票打印::editBuyer(int row, int col)
{
    m_sellerEditor->hide();
    if (col != PG::Value) return;
    placeEditor(m_buyerEditor, m_buyer, row);
}

void frm百旺增值税发票打印::editSeller(int row, int col)
{
    m_buyerEditor->hide();
    if (row < PG::AddressPhone || col != PG::Value) {
        m_sellerEditor->hide();
        return;
    }
    placeEditor(m_sellerEditor, m_seller, row);
}

void frm百旺增值税发票打印::editorEnter(bool seller)
{
    QLineEdit* editor = seller ? m_sellerEditor : m_buyerEditor;
    Grid* grid = seller ? m_seller : m_buyer;
    const int row = editorRow(seller);
    QStringList& texts = seller ? m_sellerTexts : m_buyerTexts;
    if (row >= 0 && row < texts.size()) texts[row] = editor->text();
    grid->setTextMatrix(row, PG::Value, texts.value(row));
    if (row >= PG::BankAccount) {
        editor->hide();
        return;
    }
    placeEditor(editor, grid, row + 1);
}

void frm百旺增值税发票打印::reject()
{
    if (!m_flow->mayLeave()) return;
    QDialog::reject();
}

namespace invoicing {

collection::InvoiceHandBack TaxInvoicingDialog::issue(const collection::InvoiceRequest& request, QWidget* parent)
{
    frm百旺增值税发票打印 w(parent);
    w.load(request);
    w.setWindowState(w.windowState() | Qt::WindowMaximized);
    w.exec();
    return collection::InvoiceHandBack::parse(w.handBack());
}

} // namespace invoicing
