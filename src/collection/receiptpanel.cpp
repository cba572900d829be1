#include "collection/receiptpanel.h"

#include "collection/frontdesknodes.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/module.h"
#include "common/session.h"

namespace collection {

namespace {

const QColor kMarker(255, 0, 0);
constexpr int kKeyRole = Qt::UserRole + 1;

struct BusyPointer {
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
};

// The code of a receipt type entry: the text before its first blank (a layout's
// whole name).
QString typeCode(const ReceiptTypeEntry& e)
{
    return e.code.isEmpty() ? e.text.section(QLatin1Char(' '), 0, 0) : e.code;
}

} // namespace

const QString ReceiptPanel::kDailyMode = QStringLiteral("开具其他收费项目票据");
const QString ReceiptPanel::kOtherMode = QStringLiteral("取消其他收费项目票据");
const QString ReceiptPanel::kNoRecord = QStringLiteral("不记录票据信息");
const QString ReceiptPanel::kAddOther = QStringLiteral("添加其它项目");
const QString ReceiptPanel::kAddOtherEnd = QStringLiteral("添加项目结束");

QStringList lineCells(const ReceiptLine& l)
{
    QStringList c;
    c.reserve(LineColumns);
    const bool figures = showsFigures(l);
    c << (l.daily ? l.itemText.trimmed() : l.itemText) << l.summary << l.unit;
    c << (figures ? quantityText(l.quantity) : QString()) << (figures ? l.unitPrice.toString(2) : QString())
      << (figures ? l.amount.toString(2) : QString());
    c << (l.hasItem() ? rateText(l.tax.rate) : QString()) << (figures ? l.taxAmount.toString(2) : QString());
    c << QString() << l.account << l.itemCode << l.tax.taxAccount << l.tax.goodsCode << l.tax.goodsName;
    c << (figures ? l.netUnitPrice.toString(6) : QString()) << (figures ? l.netAmount.toString(2) : QString());
    return c;
}

ReceiptPanel::ReceiptPanel(FrontDeskState& state, QWidget* parent) : QFrame(parent), m_state(state)
{
    setObjectName(QStringLiteral("Picture4"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    build();
    hide();
}

void ReceiptPanel::build()
{
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(6, 4, 6, 4);
    v->setSpacing(4);
    auto* head = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("票据详细信息"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    head->addWidget(title);
    typeNote = new QLabel(this);
    typeNote->setObjectName(QStringLiteral("Label1_25"));
    typeNote->setStyleSheet(QStringLiteral("color: #a00000;"));
    head->addWidget(typeNote, 1);
    closeMark = namedButton(this, QStringLiteral("×"), QStringLiteral("Image4"));
    closeMark->setFixedWidth(28);
    head->addWidget(closeMark);
    v->addLayout(head);

    // Receipt type, book and sheet; dates, method and people.
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(3);
    m_receiptType = namedComboBox(this, QStringLiteral("Combo2"));
    m_receiptType->setMinimumContentsLength(10);
    m_noPrint = new QCheckBox(QStringLiteral("无需打印票据"), this);
    m_noPrint->setObjectName(QStringLiteral("Check6"));
    m_preIssued = new QCheckBox(QStringLiteral(" 预开票据"), this);
    m_preIssued->setObjectName(QStringLiteral("Check2"));
    bookLabel = new QLabel(QStringLiteral("票据簿"), this);
    bookLabel->setObjectName(QStringLiteral("Label1_18"));
    m_book = namedComboBox(this, QStringLiteral("Combo5"));
    m_book->setMinimumContentsLength(10);
    sheetLabel = new QLabel(QStringLiteral("票据"), this);
    sheetLabel->setObjectName(QStringLiteral("Label1_19"));
    m_sheet = namedComboBox(this, QStringLiteral("Combo8"));
    m_sheet->setMinimumContentsLength(8);
    m_locateSheet = namedLineEdit(this, QStringLiteral("Text10"));
    m_collectionDate = new DateBox(this, QStringLiteral("DTPicker1"));
    m_issueDate = new DateBox(this, QStringLiteral("DTPicker2"));
    m_collectionDate->setDate(QDate::currentDate());
    m_issueDate->setDate(QDate::currentDate());
    m_paymentMethod = namedComboBox(this, QStringLiteral("Combo1"));
    m_payee = namedComboBox(this, QStringLiteral("Combo7"));
    m_issuer = namedComboBox(this, QStringLiteral("Combo6"));
    g->addWidget(rightCaption(this, QStringLiteral("票据类型")), 0, 0);
    g->addWidget(m_receiptType, 0, 1);
    g->addWidget(m_noPrint, 0, 2);
    g->addWidget(m_preIssued, 0, 3);
    g->addWidget(bookLabel, 0, 4, Qt::AlignRight);
    g->addWidget(m_book, 0, 5);
    g->addWidget(sheetLabel, 0, 6, Qt::AlignRight);
    g->addWidget(m_sheet, 0, 7);
    g->addWidget(rightCaption(this, QStringLiteral("收款日期")), 1, 0);
    g->addWidget(m_collectionDate, 1, 1);
    g->addWidget(rightCaption(this, QStringLiteral("开票日期")), 1, 2);
    g->addWidget(m_issueDate, 1, 3);
    g->addWidget(rightCaption(this, QStringLiteral("收款方式")), 1, 4);
    g->addWidget(m_paymentMethod, 1, 5);
    auto* locate = new QLabel(QStringLiteral("定位票据"), this);
    locate->setObjectName(QStringLiteral("Label2"));
    g->addWidget(locate, 1, 6, Qt::AlignRight);
    g->addWidget(m_locateSheet, 1, 7);
    g->addWidget(rightCaption(this, QStringLiteral("收款人")), 2, 0);
    g->addWidget(m_payee, 2, 1);
    g->addWidget(rightCaption(this, QStringLiteral("开票人")), 2, 2);
    g->addWidget(m_issuer, 2, 3);
    const char* payerLabels[5] = {"付款人", "税号", "地址电话", "银行账号", "备注"};
    for (int i = 0; i < 5; ++i) {
        QLineEdit* t = m_payerTexts[i] = namedLineEdit(this, QStringLiteral("Text5_%1").arg(i));
        // A text filled in for the cashier shows from its beginning in a narrow box.
        connect(t, &QLineEdit::textChanged, t, [t] {
            if (!t->hasFocus()) t->setCursorPosition(0);
        });
    }
    g->addWidget(rightCaption(this, QString::fromUtf8(payerLabels[0])), 2, 4);
    g->addWidget(m_payerTexts[0], 2, 5, 1, 3);
    g->addWidget(rightCaption(this, QString::fromUtf8(payerLabels[1])), 3, 0);
    g->addWidget(m_payerTexts[1], 3, 1);
    // A buyer's tax number (18 characters) shows whole.
    m_payerTexts[1]->setMinimumWidth(m_payerTexts[1]->fontMetrics().horizontalAdvance(QStringLiteral("91330100MA2F678XXW")) + 14);
    g->addWidget(rightCaption(this, QString::fromUtf8(payerLabels[2])), 3, 2);
    g->addWidget(m_payerTexts[2], 3, 3);
    g->addWidget(rightCaption(this, QString::fromUtf8(payerLabels[3])), 3, 4);
    g->addWidget(m_payerTexts[3], 3, 5, 1, 3);
    g->addWidget(rightCaption(this, QString::fromUtf8(payerLabels[4])), 4, 0);
    g->addWidget(m_payerTexts[4], 4, 1, 1, 3);
    m_noPayerLink = new QCheckBox(QStringLiteral("开具无付款人关联信息票据"), this);
    m_noPayerLink->setObjectName(QStringLiteral("Check4"));
    m_noPayerLink->setEnabled(false);
    g->addWidget(m_noPayerLink, 4, 4, 1, 4);
    for (int c : {1, 3, 5, 7}) g->setColumnStretch(c, 1);
    v->addLayout(g);
    extraRow = new QHBoxLayout;
    v->addLayout(extraRow);

    buildReceiptGrid(v);

    // The other-items strip, shown over the buttons while an other-items receipt is open.
    m_otherStrip = new QFrame(this);
    m_otherStrip->setObjectName(QStringLiteral("Picture1"));
    m_otherStrip->setFrameShape(QFrame::StyledPanel);
    auto* p1 = new QHBoxLayout(m_otherStrip);
    p1->setContentsMargins(4, 2, 4, 2);
    m_newItemButton = namedButton(m_otherStrip, QStringLiteral("新增收费项目"), QStringLiteral("Command5"));
    removeItemButton = namedButton(m_otherStrip, QStringLiteral("删除收费项目"), QStringLiteral("Command6"));
    saveReceiptButton = namedButton(m_otherStrip, QStringLiteral("票据数据保存"), QStringLiteral("Command7"));
    m_fixedAmountSheets = new QCheckBox(QStringLiteral("采用定额发票"), m_otherStrip);
    m_fixedAmountSheets->setObjectName(QStringLiteral("Check3"));
    m_fixedAmountSheets->setEnabled(false);
    saveReceiptButton->setEnabled(false);
    p1->addWidget(m_newItemButton);
    p1->addWidget(removeItemButton);
    p1->addWidget(saveReceiptButton);
    p1->addWidget(m_fixedAmountSheets);
    p1->addStretch(1);
    m_otherStrip->hide();
    v->addWidget(m_otherStrip);

    buttonRow = new QHBoxLayout;
    m_otherItemsButton = namedButton(this, kDailyMode, QStringLiteral("Command4"));
    m_addOtherButton = namedButton(this, kAddOther, QStringLiteral("Command2"));
    m_issuedButton = namedButton(this, QStringLiteral("已开票据查询"), QStringLiteral("Command3"));
    m_printButton = namedButton(this, QStringLiteral("票据打印"), QStringLiteral("Command16"));
    m_confirmButton = namedButton(this, QStringLiteral("收款确定"), QStringLiteral("Command1"));
    m_addOtherButton->setEnabled(false);
    m_printButton->setEnabled(false);
    buttonRow->addWidget(m_otherItemsButton);
    buttonRow->addWidget(m_addOtherButton);
    buttonRow->addWidget(m_issuedButton);
    buttonRow->addStretch(1);
    buttonRow->addWidget(m_printButton);
    buttonRow->addWidget(m_confirmButton);
    v->addLayout(buttonRow);

    connect(closeMark, &QPushButton::clicked, this, &QWidget::hide);
    connect(m_receiptType, &QComboBox::activated, this, [this] { chooseReceiptType(); });
    connect(m_noPrint, &QCheckBox::clicked, this, [this] { noPrintClicked(); });
    connect(m_book, &QComboBox::activated, this, [this] { chooseBook(); });
    connect(m_locateSheet, &QLineEdit::returnPressed, this, [this] { locateSheetKey(Qt::Key_Return); });
    connect(lineButtons[0], &QPushButton::clicked, this, [this] { lineButtonClicked(0); });
    connect(lineButtons[1], &QPushButton::clicked, this, [this] { lineButtonClicked(1); });
    connect(m_invoicingItems, &QPushButton::clicked, this, [this] { invoicingItemsClicked(); });
    connect(itemArrow, &QPushButton::clicked, this, [this] { itemArrowClicked(); });
    connect(m_feeItemTree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) { feeItemChosen(n); });
    connect(m_lines, &Grid::cellClickedAt, this, [this] { linesClicked(); });
    connect(m_otherItemsButton, &QPushButton::clicked, this, [this] { otherItemsClicked(); });
    connect(m_newItemButton, &QPushButton::clicked, this, [this] { newItemLineClicked(); });
    connect(removeItemButton, &QPushButton::clicked, this, [this] { removeItemClicked(); });
    connect(saveReceiptButton, &QPushButton::clicked, this, [this] { saveOtherItemsClicked(); });
    connect(m_addOtherButton, &QPushButton::clicked, this, [this] { addOtherClicked(); });
}

// The lines, with the line buttons and the totals under them.
void ReceiptPanel::buildReceiptGrid(QVBoxLayout* v)
{
    // The lines.
    m_lines = new Grid(this);
    m_lines->setObjectName(QStringLiteral("MSFlexGrid2"));
    m_lines->setCols(LineColumns);
    m_lines->setRows(1);
    m_lines->setFixedRows(1);
    const QStringList heads{QStringLiteral("项  目"),  QStringLiteral("摘  要"), QStringLiteral("单位"),
                            QStringLiteral("数量"),    QStringLiteral("单价"),   QStringLiteral("金额"),
                            QStringLiteral("税率"),    QStringLiteral("税额"),   QString(),
                            QStringLiteral("对应科目")};
    const int widths[LineColumns] = {1700, 2400, 600, 600, 1100, 1200, 700, 1000, 45, 1100, 0, 0, 0, 0, 0, 0};
    for (int c = 0; c < LineColumns; ++c) {
        m_lines->setTextMatrix(0, c, c < heads.size() ? heads.at(c) : QString());
        m_lines->setColWidth(c, widths[c]);
        m_lines->setFixedAlignment(c, Grid::AlignCenter);
        m_lines->setColAlignment(c, c == ColUnit                        ? Grid::AlignCenter
                                        : (c >= ColQuantity && c <= ColTax) ? Grid::AlignRight
                                                                            : Grid::AlignLeft);
    }
    m_lines->setCellBackColor(0, ColMarker, kMarker);
    m_lines->setMinimumHeight(110);
    v->addWidget(m_lines, 1);
    m_cellEditor = namedLineEdit(m_lines->viewport(), QStringLiteral("Text4"));
    m_cellEditor->hide();
    m_cellEditor->installEventFilter(this);
    itemArrow = namedButton(m_lines->viewport(), QStringLiteral("▼"), QStringLiteral("Command8"));
    itemArrow->setFixedWidth(22);
    itemArrow->hide();
    m_feeItemTree = new QTreeWidget(this);
    m_feeItemTree->setObjectName(QStringLiteral("TreeView3"));
    m_feeItemTree->setHeaderHidden(true);
    m_feeItemTree->setWindowFlags(Qt::Widget);
    m_feeItemTree->resize(240, 220);
    m_feeItemTree->hide();

    // Line buttons and totals.
    auto* t = new QHBoxLayout;
    lineButtons[0] = namedButton(this, QStringLiteral("增行"), QStringLiteral("Command15_0"));
    lineButtons[1] = namedButton(this, QStringLiteral("删行"), QStringLiteral("Command15_1"));
    m_invoicingItems = namedButton(this, QStringLiteral("开票项目设置"), QStringLiteral("Command22"));
    for (QPushButton* b : {lineButtons[0], lineButtons[1]}) b->setEnabled(false);
    t->addWidget(lineButtons[0]);
    t->addWidget(lineButtons[1]);
    t->addWidget(m_invoicingItems);
    t->addStretch(1);
    const char* totalLabels[4] = {"", "合计", "合计收入", "合计税额"};
    for (int i = 1; i < 4; ++i) {
        m_totals[i] = namedLineEdit(this, QStringLiteral("Text1_%1").arg(i));
        // The totals are the lines' sums: shown, never typed over.
        m_totals[i]->setReadOnly(true);
        m_totals[i]->setAlignment(Qt::AlignRight);
        m_totals[i]->setMaximumWidth(110);
        m_totals[i]->setText(QStringLiteral("0"));
        t->addWidget(new QLabel(QString::fromUtf8(totalLabels[i]), this));
        t->addWidget(m_totals[i]);
    }
    v->addLayout(t);
}

bool ReceiptPanel::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == m_cellEditor && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cellEditorKey(key);
            return true;
        }
    }
    if (watched == m_cellEditor && e->type() == QEvent::FocusIn) m_cellEditor->selectAll();
    return QFrame::eventFilter(watched, e);
}

void ReceiptPanel::setReceiptTypes(const QList<ReceiptTypeEntry>& types)
{
    m_types = types;
    m_receiptType->clear();
    for (const ReceiptTypeEntry& e : types) m_receiptType->addItem(e.text, e.kind);
}

const ReceiptTypeEntry* ReceiptPanel::chosenType() const
{
    const int i = m_receiptType->currentIndex();
    return i >= 0 && i < m_types.size() ? &m_types.at(i) : nullptr;
}

void ReceiptPanel::setFeeItems(const QList<FeeItemTax>& items)
{
    m_items = items;
    QList<collection::desknodes::FeeItemNode> nodes;
    nodes.reserve(items.size());
    for (const FeeItemTax& f : items) nodes.append({f.category, f.code, f.name});
    collection::desknodes::fillFeeItemTree(m_feeItemTree, nodes);
}

void ReceiptPanel::setOtherItems(bool on)
{
    m_otherItems = on;
    m_otherItemsButton->setText(on ? kOtherMode : kDailyMode);
}

void ReceiptPanel::setAddingOther(bool on)
{
    m_addingOther = on;
    m_addOtherButton->setText(on ? kAddOtherEnd : kAddOther);
}

bool ReceiptPanel::otherItemsMode() const
{
    return m_otherItems;
}

QString ReceiptPanel::chosenBook() const
{
    const int i = m_book->currentIndex();
    return i < 0 || i >= m_books.size() ? QString() : m_books.at(i).book;
}

QString ReceiptPanel::chosenSheet() const
{
    return m_sheet->currentIndex() < 0 ? QString() : m_sheet->currentText();
}

qint64 ReceiptPanel::chosenSheetId() const
{
    return m_sheet->currentIndex() < 0 ? 0 : m_sheet->currentData().toLongLong();
}

void ReceiptPanel::dropChosenSheet()
{
    const int i = m_sheet->currentIndex();
    if (i < 0) return;
    m_sheet->removeItem(i);
    m_sheet->setCurrentIndex(m_sheet->count() > 0 ? 0 : -1);
}

int ReceiptPanel::currentLine() const
{
    const int row = m_lines->Row();
    const int n = int(m_state.lines().size());
    return row >= 1 && row <= n ? row - 1 : -1;
}

void ReceiptPanel::showLines()
{
    const QList<ReceiptLine>& lines = m_state.lines();
    const int row = m_lines->Row();
    const int col = m_lines->Col();
    m_lines->clearBody();
    m_lines->setRows(int(lines.size()) + 1);
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList cells = lineCells(lines.at(i));
        for (int c = 0; c < LineColumns; ++c) m_lines->setTextMatrix(i + 1, c, cells.at(c));
        m_lines->setRowData(i + 1, lines.at(i).daily ? 1 : 0);
        m_lines->setCellBackColor(i + 1, ColMarker, kMarker);
    }
    if (row >= 1 && row <= lines.size()) {
        m_lines->setRow(row);
        m_lines->setCol(col);
    }
    // The totals are always the sums of the lines shown.
    const ReceiptTotals t = m_state.totals();
    m_shownTotal = t.total.round(2);
    m_totals[1]->setText(t.total.toString(2));
    m_totals[2]->setText(t.net.toString(2));
    m_totals[3]->setText(t.tax.toString(2));
}

void ReceiptPanel::showTotalInstead(const Decimal& total)
{
    m_shownTotal = total.round(2);
    m_totals[1]->setText(total.toString(2));
}

void ReceiptPanel::clearTotals()
{
    m_shownTotal = Decimal();
    for (int i = 1; i < 4; ++i) m_totals[i]->setText(QStringLiteral("0"));
}

// --- receipt type, book and sheet -------------------------------------------------

void ReceiptPanel::chooseReceiptType()
{
    m_book->clear();
    m_sheet->clear();
    m_books.clear();
    const ReceiptTypeEntry* e = chosenType();
    ReceiptChoice c;
    if (e && e->kind == 0) {
        m_printButton->setEnabled(false);
        if (!m_noPrint->isChecked()) {
            m_noPrint->setChecked(true);
            noPrintClicked();
        }
        m_noPrint->setEnabled(false);
        for (QWidget* w : std::initializer_list<QWidget*>{m_book, m_sheet, bookLabel, sheetLabel, m_otherItemsButton, m_addOtherButton}) w->setEnabled(false);
        c.recordsReceipt = false;
        m_state.setReceiptChoice(c);
        return;
    }
    if (m_noPrint->isChecked()) {
        m_noPrint->setChecked(false);
        noPrintClicked();
    }
    m_noPrint->setEnabled(true);
    m_otherItemsButton->setEnabled(true);
    m_addOtherButton->setEnabled(true);
    if (e && e->kind == 1) {
        runGuarded([&] { c.maxLines = receiptLines(Db::shared(), typeCode(*e), Session::current().CurrentDeptNo); });
        if (c.maxLines == 200) typeNote->setText(QStringLiteral("【注】未设置票据打印软件，只能用无需打印票据模式处理。"));
    } else if (e && e->kind == 2) {
        typeNote->setText(QStringLiteral("【注】自定义票据格式，将采用打印票据模式处理。"));
    }
    m_state.setReceiptChoice(c);
    setPrintMode();
}

void ReceiptPanel::setPrintMode()
{
    for (QWidget* w : std::initializer_list<QWidget*>{bookLabel, sheetLabel, m_book, m_sheet, saveReceiptButton}) w->setEnabled(false);
    m_fixedAmountSheets->setChecked(false);
    m_fixedAmountSheets->setEnabled(false);
}

void ReceiptPanel::noPrintClicked()
{
    if (m_noPrint->isChecked()) {
        m_printButton->setEnabled(false);
        for (QWidget* w : std::initializer_list<QWidget*>{bookLabel, sheetLabel, m_book, m_sheet, saveReceiptButton, m_fixedAmountSheets, m_collectionDate, m_issueDate})
            w->setEnabled(true);
        const ReceiptTypeEntry* e = chosenType();
        if (!e || e->kind != 0) listBooks();
        return;
    }
    m_printButton->setEnabled(otherItemsMode());
    setPrintMode();
    m_collectionDate->setDate(QDate::currentDate());
    m_issueDate->setDate(QDate::currentDate());
    m_collectionDate->setEnabled(false);
    m_issueDate->setEnabled(false);
}

void ReceiptPanel::listBooks()
{
    const ReceiptTypeEntry* e = chosenType();
    if (!e) {
        Messages::info(QStringLiteral("请选择票据类型"));
        return;
    }
    m_book->clear();
    m_sheet->clear();
    runGuarded([&] { m_books = receiptBooks(Db::shared(), Session::current().CurrentDeptNo, typeCode(*e)); });
    for (const ReceiptBook& b : m_books) m_book->addItem(b.text());
    m_book->setCurrentIndex(-1);
}

void ReceiptPanel::chooseBook()
{
    const QString book = chosenBook();
    if (book.isEmpty()) return;
    BusyPointer busy;
    QList<BlankSheet> sheets;
    if (!runGuarded([&] { sheets = blankSheets(Db::shared(), book); })) return;
    m_sheet->clear();
    for (const BlankSheet& s : sheets) m_sheet->addItem(s.number, s.id);
    m_sheet->setCurrentIndex(sheets.isEmpty() ? -1 : 0);
}

void ReceiptPanel::locateSheetKey(int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
    const ReceiptTypeEntry* e = chosenType();
    std::optional<SheetPlace> place;
    if (e) runGuarded([&] { place = locateSheet(Db::shared(), m_locateSheet->text(), typeCode(*e)); });
    bool found = false;
    if (place) {
        for (int i = 0; i < m_book->count() && !found; ++i)
            if (i < m_books.size() && m_books.at(i).book == place->book) {
                m_book->setCurrentIndex(i);
                chooseBook();
                const int s = m_sheet->findText(place->number, Qt::MatchExactly);
                if (s >= 0) m_sheet->setCurrentIndex(s);
                found = s >= 0;
                break;
            }
    }
    if (!found) Messages::info(QStringLiteral("未找到匹配的票据本和票据，请核对！"), QStringLiteral("提醒"));
}

// --- lines by hand ------------------------------------------------------------------

bool ReceiptPanel::lineEditable(int line) const
{
    if (line < 0 || line >= m_state.lines().size()) return false;
    if (m_otherStrip->isVisible() || otherItemsMode()) return true;
    return m_addingOther && !m_state.lines().at(line).daily;
}

void ReceiptPanel::hideEditors()
{
    m_cellEditor->hide();
    itemArrow->hide();
    m_feeItemTree->hide();
}

void ReceiptPanel::lineButtonClicked(int index)
{
    if (index == 0) {
        QString msg;
        const int line = m_state.addHandLine(true, &msg);
        if (!msg.isEmpty()) {
            Messages::info(msg);
            return;
        }
        if (line < 0) return;
        showLines();
        m_lines->setRow(line + 1);
        m_lines->setCol(ColItem);
        linesClicked();
        return;
    }
    const int line = currentLine();
    if (line < 0) return;
    if (!Messages::askYesNo(QStringLiteral("您是否要删除第 %1 数据？").arg(line + 1), Messages::appTitle(), MsgIcon::Information)) return;
    const QString refusal = m_state.removeHandLine(line);
    if (!refusal.isEmpty()) {
        Messages::info(refusal);
        return;
    }
    hideEditors();
    showLines();
}

void ReceiptPanel::invoicingItemsClicked()
{
    // The invoicing items screen belongs to the invoicing area, above this one.
    if (const ScreenRegistry* screens = ScreenRegistry::program()) {
        std::unique_ptr<QWidget> w(screens->create(QStringLiteral("frm开票项目设置")));
        if (auto* dialog = qobject_cast<QDialog*>(w.get())) {
            dialog->setParent(window(), dialog->windowFlags());
            dialog->exec();
        }
    }
    if (invoicingItems) invoicingItems();
    m_state.refreshTax();
    showLines();
}

void ReceiptPanel::itemArrowClicked()
{
    if (m_feeItemTree->isVisible()) {
        m_feeItemTree->hide();
        return;
    }
    const int row = m_lines->Row();
    const QRect cell = m_lines->visualRect(m_lines->model()->index(row, ColItem));
    const QPoint below = m_lines->viewport()->mapTo(this, cell.bottomLeft());
    m_feeItemTree->move(below.x(), std::min(below.y() + 1, std::max(0, height() - m_feeItemTree->height())));
    m_feeItemTree->show();
    m_feeItemTree->raise();
    m_feeItemTree->setFocus();
}

void ReceiptPanel::feeItemChosen(QTreeWidgetItem* node)
{
    if (!node) return;
    const QString key = node->data(0, kKeyRole).toString();
    if (!key.startsWith(QLatin1Char('X'))) return;
    const int line = currentLine();
    if (!lineEditable(line)) return;
    const QString code = key.mid(1);
    QString account;
    for (const FeeItemTax& f : m_items)
        if (f.code == code) account = f.account;
    m_state.setHandItem(line, code, node->text(0), account);
    showLines();
    m_lines->setRow(line + 1);
    m_lines->setCol(ColSummary);
    linesClicked();
}

void ReceiptPanel::linesClicked()
{
    hideEditors();
    const int line = currentLine();
    if (line < 0 || !lineEditable(line)) return;
    placeEditor();
}

// Puts the item button on the item cell, or the editor over a typed cell; rate, tax
// and the figures the item gives are never typed.
void ReceiptPanel::placeEditor()
{
    const int row = m_lines->Row();
    const int col = m_lines->Col();
    const QRect cell = m_lines->visualRect(m_lines->model()->index(row, col));
    if (col == ColItem) {
        itemArrow->setGeometry(cell.right() - itemArrow->width() + 1, cell.top(), itemArrow->width(), cell.height());
        itemArrow->show();
        itemArrow->raise();
        itemArrow->setFocus();
        return;
    }
    const int line = currentLine();
    if (col < ColSummary || col > ColAmount || line < 0) return;
    m_cellEditor->setGeometry(cell);
    m_cellEditor->setText(lineCells(m_state.lines().at(line)).at(col));
    m_cellEditor->show();
    m_cellEditor->raise();
    m_cellEditor->setFocus();
    m_cellEditor->selectAll();
}

void ReceiptPanel::cellEditorKey(int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
    const int line = currentLine();
    if (!lineEditable(line)) return;
    int col = m_lines->Col();
    const QString refusal = m_state.setHandCell(line, col, m_cellEditor->text());
    if (!refusal.isEmpty()) {
        Messages::info(refusal);
        m_cellEditor->selectAll();
        return;
    }
    showLines();
    const int last = int(m_state.lines().size()) - 1;
    if (col == ColQuantity || col <= ColUnit) {
        ++col;
    } else if (col == ColPrice) {
        if (line == last) {
            m_cellEditor->hide();
            if (m_newItemButton->isEnabled() && m_otherStrip->isVisible()) m_newItemButton->setFocus();
            return;
        }
        m_lines->setRow(line + 2);
        col = ColItem;
    }
    m_lines->setCol(col);
    linesClicked();
}

// --- other-items receipts ------------------------------------------------------------

void ReceiptPanel::otherItemsClicked()
{
    if (!otherItemsMode()) {
        if (!m_state.lines().isEmpty() && m_state.dailyCollectionInProgress()) {
            if (!Messages::askYesNo(QStringLiteral("您正在处理日常收费，是否要终止日常收费处理？"), Messages::appTitle(), MsgIcon::Warning))
                return;
            if (abandonDaily) abandonDaily();
            m_state.clearLines();
            hideEditors();
            showLines();
        }
        m_otherStrip->show();
        m_otherStrip->raise();
        if (lockReceivables) lockReceivables();
        setOtherItems(true);
        newItemLineClicked();
        m_confirmButton->setEnabled(false);
        if (payerText) m_payerTexts[0]->setText(payerText());
        m_noPayerLink->setEnabled(true);
        for (QPushButton* b : {m_addOtherButton, lineButtons[0], lineButtons[1]}) b->setEnabled(false);
        m_printButton->setEnabled(!m_noPrint->isChecked());
        return;
    }
    // With the fixed-amount panel over the strip, only that panel closes: the strip
    // stays open with its lines.
    if (m_fixedAmountSheets->isChecked()) {
        m_fixedAmountSheets->setChecked(false);
        m_noPayerLink->setChecked(false);
        m_noPayerLink->setEnabled(false);
        return;
    }
    // Only the first line's amount cell decides whether there is anything to keep.
    const QList<ReceiptLine>& lines = m_state.lines();
    if (!lines.isEmpty() && showsFigures(lines.first()) &&
        Messages::askYesNo(QStringLiteral("您是否要保存已处理其他收费项目票据数据？"), Messages::appTitle(), MsgIcon::Information)) {
        if (!saveOtherItems || !saveOtherItems()) {
            Messages::info(QStringLiteral("其他收费项目票据数据未能保存，请处理后再保存其他收费项目票据数据"), Messages::appTitle(),
                           MsgIcon::None);
            return;
        }
    }
    closeStrip();
    if (!m_noPrint->isChecked()) m_printButton->setEnabled(false);
    m_noPayerLink->setChecked(false);
    m_noPayerLink->setEnabled(false);
}

void ReceiptPanel::closeStrip()
{
    m_state.clearLines();
    hideEditors();
    m_otherStrip->hide();
    setOtherItems(false);
    if (unlockReceivables) unlockReceivables();
    m_confirmButton->setEnabled(true);
    showLines();
}

void ReceiptPanel::newItemLineClicked()
{
    const int line = m_state.addHandLine(false);
    showLines();
    m_lines->setRow(line + 1);
    m_lines->setCol(ColItem);
    linesClicked();
}

void ReceiptPanel::removeItemClicked()
{
    const int line = currentLine();
    if (line < 0) return;
    if (!Messages::askYesNo(QStringLiteral("是否要删除第 %1 行票据数据？").arg(line + 1), Messages::appTitle(), MsgIcon::Information))
        return;
    if (m_state.lines().size() == 1) {
        m_state.clearLines();
        newItemLineClicked();
        return;
    }
    m_state.removeHandLine(line);
    showLines();
    m_lines->setRow(int(m_state.lines().size()));
    m_lines->setCol(ColItem);
    linesClicked();
}

void ReceiptPanel::saveOtherItemsClicked()
{
    const QList<ReceiptLine>& lines = m_state.lines();
    if (lines.isEmpty()) return;
    // The amount check looks at the first line only.
    if (lines.first().amount.isZero()) {
        Messages::info(QStringLiteral("您没有输入金额"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    if (!m_noPrint->isChecked()) return;
    const QString refusal = handLinesRefusal(lines);
    if (!refusal.isEmpty()) {
        Messages::info(refusal, Messages::appTitle(), MsgIcon::None);
        return;
    }
    BusyPointer busy;
    if (!saveOtherItems || !saveOtherItems()) return;
    closeStrip();
}

void ReceiptPanel::addOtherClicked()
{
    if (!m_addingOther) {
        setAddingOther(true);
        if (!m_state.lines().isEmpty()) {
            lineButtonClicked(0);
            lineButtons[0]->setEnabled(true);
            lineButtons[1]->setEnabled(true);
        }
        return;
    }
    setAddingOther(false);
    hideEditors();
    lineButtons[0]->setEnabled(true);
    lineButtons[1]->setEnabled(true);
}

void ReceiptPanel::clearReceipt()
{
    m_state.clearLines();
    hideEditors();
    for (QLineEdit* t : m_payerTexts) t->clear();
    m_noPayerLink->setChecked(false);
    m_fixedAmountSheets->setChecked(false);
    m_printButton->setEnabled(false);
    if (otherItemsMode()) otherItemsClicked();
    showLines();
}

} // namespace collection
