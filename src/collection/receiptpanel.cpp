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
    Combo2 = namedComboBox(this, QStringLiteral("Combo2"));
    Combo2->setMinimumContentsLength(10);
    Check6 = new QCheckBox(QStringLiteral("无需打印票据"), this);
    Check6->setObjectName(QStringLiteral("Check6"));
    Check2 = new QCheckBox(QStringLiteral(" 预开票据"), this);
    Check2->setObjectName(QStringLiteral("Check2"));
    bookLabel = new QLabel(QStringLiteral("票据簿"), this);
    bookLabel->setObjectName(QStringLiteral("Label1_18"));
    Combo5 = namedComboBox(this, QStringLiteral("Combo5"));
    Combo5->setMinimumContentsLength(10);
    sheetLabel = new QLabel(QStringLiteral("票据"), this);
    sheetLabel->setObjectName(QStringLiteral("Label1_19"));
    Combo8 = namedComboBox(this, QStringLiteral("Combo8"));
    Combo8->setMinimumContentsLength(8);
    Text10 = namedLineEdit(this, QStringLiteral("Text10"));
    DTPicker1 = new DateBox(this, QStringLiteral("DTPicker1"));
    DTPicker2 = new DateBox(this, QStringLiteral("DTPicker2"));
    DTPicker1->setDate(QDate::currentDate());
    DTPicker2->setDate(QDate::currentDate());
    Combo1 = namedComboBox(this, QStringLiteral("Combo1"));
    Combo7 = namedComboBox(this, QStringLiteral("Combo7"));
    Combo6 = namedComboBox(this, QStringLiteral("Combo6"));
    g->addWidget(rightCaption(this, QStringLiteral("票据类型")), 0, 0);
    g->addWidget(Combo2, 0, 1);
    g->addWidget(Check6, 0, 2);
    g->addWidget(Check2, 0, 3);
    g->addWidget(bookLabel, 0, 4, Qt::AlignRight);
    g->addWidget(Combo5, 0, 5);
    g->addWidget(sheetLabel, 0, 6, Qt::AlignRight);
    g->addWidget(Combo8, 0, 7);
    g->addWidget(rightCaption(this, QStringLiteral("收款日期")), 1, 0);
    g->addWidget(DTPicker1, 1, 1);
    g->addWidget(rightCaption(this, QStringLiteral("开票日期")), 1, 2);
    g->addWidget(DTPicker2, 1, 3);
    g->addWidget(rightCaption(this, QStringLiteral("收款方式")), 1, 4);
    g->addWidget(Combo1, 1, 5);
    auto* locate = new QLabel(QStringLiteral("定位票据"), this);
    locate->setObjectName(QStringLiteral("Label2"));
    g->addWidget(locate, 1, 6, Qt::AlignRight);
    g->addWidget(Text10, 1, 7);
    g->addWidget(rightCaption(this, QStringLiteral("收款人")), 2, 0);
    g->addWidget(Combo7, 2, 1);
    g->addWidget(rightCaption(this, QStringLiteral("开票人")), 2, 2);
    g->addWidget(Combo6, 2, 3);
    const char* payerLabels[5] = {"付款人", "税号", "地址电话", "银行账号", "备注"};
    for (int i = 0; i < 5; ++i) {
        QLineEdit* t = Text5[i] = namedLineEdit(this, QStringLiteral("Text5_%1").arg(i));
        // A text filled in for the cashier shows from its beginning in a narrow box.
        connect(t, &QLineEdit::textChanged, t, [t] {
            if (!t->hasFocus()) t->setCursorPosition(0);
        });
    }
    g->addWidget(rightCaption(this, QString::fromUtf8(payerLabels[0])), 2, 4);
    g->addWidget(Text5[0], 2, 5, 1, 3);
    g->addWidget(rightCaption(this, QString::fromUtf8(payerLabels[1])), 3, 0);
    g->addWidget(Text5[1], 3, 1);
    // A buyer's tax number (18 characters) shows whole.
    Text5[1]->setMinimumWidth(Text5[1]->fontMetrics().horizontalAdvance(QStringLiteral("91330100MA2F678XXW")) + 14);
    g->addWidget(rightCaption(this, QString::fromUtf8(payerLabels[2])), 3, 2);
    g->addWidget(Text5[2], 3, 3);
    g->addWidget(rightCaption(this, QString::fromUtf8(payerLabels[3])), 3, 4);
    g->addWidget(Text5[3], 3, 5, 1, 3);
    g->addWidget(rightCaption(this, QString::fromUtf8(payerLabels[4])), 4, 0);
    g->addWidget(Text5[4], 4, 1, 1, 3);
    Check4 = new QCheckBox(QStringLiteral("开具无付款人关联信息票据"), this);
    Check4->setObjectName(QStringLiteral("Check4"));
    Check4->setEnabled(false);
    g->addWidget(Check4, 4, 4, 1, 4);
    for (int c : {1, 3, 5, 7}) g->setColumnStretch(c, 1);
    v->addLayout(g);
    extraRow = new QHBoxLayout;
    v->addLayout(extraRow);

    buildReceiptGrid(v);

    // The other-items strip, shown over the buttons while an other-items receipt is open.
    Picture1 = new QFrame(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFrameShape(QFrame::StyledPanel);
    auto* p1 = new QHBoxLayout(Picture1);
    p1->setContentsMargins(4, 2, 4, 2);
    Command5 = namedButton(Picture1, QStringLiteral("新增收费项目"), QStringLiteral("Command5"));
    removeItemButton = namedButton(Picture1, QStringLiteral("删除收费项目"), QStringLiteral("Command6"));
    saveReceiptButton = namedButton(Picture1, QStringLiteral("票据数据保存"), QStringLiteral("Command7"));
    Check3 = new QCheckBox(QStringLiteral("采用定额发票"), Picture1);
    Check3->setObjectName(QStringLiteral("Check3"));
    Check3->setEnabled(false);
    saveReceiptButton->setEnabled(false);
    p1->addWidget(Command5);
    p1->addWidget(removeItemButton);
    p1->addWidget(saveReceiptButton);
    p1->addWidget(Check3);
    p1->addStretch(1);
    Picture1->hide();
    v->addWidget(Picture1);

    buttonRow = new QHBoxLayout;
    Command4 = namedButton(this, kDailyMode, QStringLiteral("Command4"));
    Command2 = namedButton(this, kAddOther, QStringLiteral("Command2"));
    Command3 = namedButton(this, QStringLiteral("已开票据查询"), QStringLiteral("Command3"));
    Command16 = namedButton(this, QStringLiteral("票据打印"), QStringLiteral("Command16"));
    Command1 = namedButton(this, QStringLiteral("收款确定"), QStringLiteral("Command1"));
    Command2->setEnabled(false);
    Command16->setEnabled(false);
    buttonRow->addWidget(Command4);
    buttonRow->addWidget(Command2);
    buttonRow->addWidget(Command3);
    buttonRow->addStretch(1);
    buttonRow->addWidget(Command16);
    buttonRow->addWidget(Command1);
    v->addLayout(buttonRow);

    connect(closeMark, &QPushButton::clicked, this, &QWidget::hide);
    connect(Combo2, &QComboBox::activated, this, [this] { Combo2_Click(); });
    connect(Check6, &QCheckBox::clicked, this, [this] { Check6_Click(); });
    connect(Combo5, &QComboBox::activated, this, [this] { Combo5_Click(); });
    connect(Text10, &QLineEdit::returnPressed, this, [this] { Text10_KeyPress(Qt::Key_Return); });
    connect(lineButtons[0], &QPushButton::clicked, this, [this] { Command15_Click(0); });
    connect(lineButtons[1], &QPushButton::clicked, this, [this] { Command15_Click(1); });
    connect(Command22, &QPushButton::clicked, this, [this] { Command22_Click(); });
    connect(itemArrow, &QPushButton::clicked, this, [this] { Command8_Click(); });
    connect(TreeView3, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) { TreeView3_NodeClick(n); });
    connect(MSFlexGrid2, &Grid::cellClickedAt, this, [this] { MSFlexGrid2_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(removeItemButton, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(saveReceiptButton, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

// The lines, with the line buttons and the totals under them.
void ReceiptPanel::buildReceiptGrid(QVBoxLayout* v)
{
    // The lines.
    MSFlexGrid2 = new Grid(this);
    MSFlexGrid2->setObjectName(QStringLiteral("MSFlexGrid2"));
    MSFlexGrid2->setCols(LineColumns);
    MSFlexGrid2->setRows(1);
    MSFlexGrid2->setFixedRows(1);
    const QStringList heads{QStringLiteral("项  目"),  QStringLiteral("摘  要"), QStringLiteral("单位"),
                            QStringLiteral("数量"),    QStringLiteral("单价"),   QStringLiteral("金额"),
                            QStringLiteral("税率"),    QStringLiteral("税额"),   QString(),
                            QStringLiteral("对应科目")};
    const int widths[LineColumns] = {1700, 2400, 600, 600, 1100, 1200, 700, 1000, 45, 1100, 0, 0, 0, 0, 0, 0};
    for (int c = 0; c < LineColumns; ++c) {
        MSFlexGrid2->setTextMatrix(0, c, c < heads.size() ? heads.at(c) : QString());
        MSFlexGrid2->setColWidth(c, widths[c]);
        MSFlexGrid2->setFixedAlignment(c, Grid::AlignCenter);
        MSFlexGrid2->setColAlignment(c, c == ColUnit                        ? Grid::AlignCenter
                                        : (c >= ColQuantity && c <= ColTax) ? Grid::AlignRight
                                                                            : Grid::AlignLeft);
    }
    MSFlexGrid2->setCellBackColor(0, ColMarker, kMarker);
    MSFlexGrid2->setMinimumHeight(110);
    v->addWidget(MSFlexGrid2, 1);
    Text4 = namedLineEdit(MSFlexGrid2->viewport(), QStringLiteral("Text4"));
    Text4->hide();
    Text4->installEventFilter(this);
    itemArrow = namedButton(MSFlexGrid2->viewport(), QStringLiteral("▼"), QStringLiteral("Command8"));
    itemArrow->setFixedWidth(22);
    itemArrow->hide();
    TreeView3 = new QTreeWidget(this);
    TreeView3->setObjectName(QStringLiteral("TreeView3"));
    TreeView3->setHeaderHidden(true);
    TreeView3->setWindowFlags(Qt::Widget);
    TreeView3->resize(240, 220);
    TreeView3->hide();

    // Line buttons and totals.
    auto* t = new QHBoxLayout;
    lineButtons[0] = namedButton(this, QStringLiteral("增行"), QStringLiteral("Command15_0"));
    lineButtons[1] = namedButton(this, QStringLiteral("删行"), QStringLiteral("Command15_1"));
    Command22 = namedButton(this, QStringLiteral("开票项目设置"), QStringLiteral("Command22"));
    for (QPushButton* b : {lineButtons[0], lineButtons[1]}) b->setEnabled(false);
    t->addWidget(lineButtons[0]);
    t->addWidget(lineButtons[1]);
    t->addWidget(Command22);
    t->addStretch(1);
    const char* totalLabels[4] = {"", "合计", "合计收入", "合计税额"};
    for (int i = 1; i < 4; ++i) {
        Text1[i] = namedLineEdit(this, QStringLiteral("Text1_%1").arg(i));
        // The totals are the lines' sums: shown, never typed over.
        Text1[i]->setReadOnly(true);
        Text1[i]->setAlignment(Qt::AlignRight);
        Text1[i]->setMaximumWidth(110);
        Text1[i]->setText(QStringLiteral("0"));
        t->addWidget(new QLabel(QString::fromUtf8(totalLabels[i]), this));
        t->addWidget(Text1[i]);
    }
    v->addLayout(t);
}

bool ReceiptPanel::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == Text4 && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Text4_KeyPress(key);
            return true;
        }
    }
    if (watched == Text4 && e->type() == QEvent::FocusIn) Text4->selectAll();
    return QFrame::eventFilter(watched, e);
}

void ReceiptPanel::setReceiptTypes(const QList<ReceiptTypeEntry>& types)
{
    m_types = types;
    Combo2->clear();
    for (const ReceiptTypeEntry& e : types) Combo2->addItem(e.text, e.kind);
}

const ReceiptTypeEntry* ReceiptPanel::chosenType() const
{
    const int i = Combo2->currentIndex();
    return i >= 0 && i < m_types.size() ? &m_types.at(i) : nullptr;
}

void ReceiptPanel::setFeeItems(const QList<FeeItemTax>& items)
{
    m_items = items;
    QList<collection::desknodes::FeeItemNode> nodes;
    nodes.reserve(items.size());
    for (const FeeItemTax& f : items) nodes.append({f.category, f.code, f.name});
    collection::desknodes::fillFeeItemTree(TreeView3, nodes);
}

void ReceiptPanel::setOtherItems(bool on)
{
    m_otherItems = on;
    Command4->setText(on ? kOtherMode : kDailyMode);
}

void ReceiptPanel::setAddingOther(bool on)
{
    m_addingOther = on;
    Command2->setText(on ? kAddOtherEnd : kAddOther);
}

bool ReceiptPanel::otherItemsMode() const
{
    return m_otherItems;
}

QString ReceiptPanel::chosenBook() const
{
    const int i = Combo5->currentIndex();
    return i < 0 || i >= m_books.size() ? QString() : m_books.at(i).book;
}

QString ReceiptPanel::chosenSheet() const
{
    return Combo8->currentIndex() < 0 ? QString() : Combo8->currentText();
}

qint64 ReceiptPanel::chosenSheetId() const
{
    return Combo8->currentIndex() < 0 ? 0 : Combo8->currentData().toLongLong();
}

void ReceiptPanel::dropChosenSheet()
{
    const int i = Combo8->currentIndex();
    if (i < 0) return;
    Combo8->removeItem(i);
    Combo8->setCurrentIndex(Combo8->count() > 0 ? 0 : -1);
}

int ReceiptPanel::currentLine() const
{
    const int row = MSFlexGrid2->Row();
    const int n = int(m_state.lines().size());
    return row >= 1 && row <= n ? row - 1 : -1;
}

void ReceiptPanel::showLines()
{
    const QList<ReceiptLine>& lines = m_state.lines();
    const int row = MSFlexGrid2->Row();
    const int col = MSFlexGrid2->Col();
    MSFlexGrid2->clearBody();
    MSFlexGrid2->setRows(int(lines.size()) + 1);
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList cells = lineCells(lines.at(i));
        for (int c = 0; c < LineColumns; ++c) MSFlexGrid2->setTextMatrix(i + 1, c, cells.at(c));
        MSFlexGrid2->setRowData(i + 1, lines.at(i).daily ? 1 : 0);
        MSFlexGrid2->setCellBackColor(i + 1, ColMarker, kMarker);
    }
    if (row >= 1 && row <= lines.size()) {
        MSFlexGrid2->setRow(row);
        MSFlexGrid2->setCol(col);
    }
    // The totals are always the sums of the lines shown.
    const ReceiptTotals t = m_state.totals();
    m_shownTotal = t.total.round(2);
    Text1[1]->setText(t.total.toString(2));
    Text1[2]->setText(t.net.toString(2));
    Text1[3]->setText(t.tax.toString(2));
}

void ReceiptPanel::showTotalInstead(const Decimal& total)
{
    m_shownTotal = total.round(2);
    Text1[1]->setText(total.toString(2));
}

void ReceiptPanel::clearTotals()
{
    m_shownTotal = Decimal();
    for (int i = 1; i < 4; ++i) Text1[i]->setText(QStringLiteral("0"));
}

// --- receipt type, book and sheet -------------------------------------------------

void ReceiptPanel::Combo2_Click()
{
    Combo5->clear();
    Combo8->clear();
    m_books.clear();
    const ReceiptTypeEntry* e = chosenType();
    ReceiptChoice c;
    if (e && e->kind == 0) {
        Command16->setEnabled(false);
        if (!Check6->isChecked()) {
            Check6->setChecked(true);
            Check6_Click();
        }
        Check6->setEnabled(false);
        for (QWidget* w : std::initializer_list<QWidget*>{Combo5, Combo8, bookLabel, sheetLabel, Command4, Command2}) w->setEnabled(false);
        c.recordsReceipt = false;
        m_state.setReceiptChoice(c);
        return;
    }
    if (Check6->isChecked()) {
        Check6->setChecked(false);
        Check6_Click();
    }
    Check6->setEnabled(true);
    Command4->setEnabled(true);
    Command2->setEnabled(true);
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
    for (QWidget* w : std::initializer_list<QWidget*>{bookLabel, sheetLabel, Combo5, Combo8, saveReceiptButton}) w->setEnabled(false);
    Check3->setChecked(false);
    Check3->setEnabled(false);
}

void ReceiptPanel::Check6_Click()
{
    if (Check6->isChecked()) {
        Command16->setEnabled(false);
        for (QWidget* w : std::initializer_list<QWidget*>{bookLabel, sheetLabel, Combo5, Combo8, saveReceiptButton, Check3, DTPicker1, DTPicker2})
            w->setEnabled(true);
        const ReceiptTypeEntry* e = chosenType();
        if (!e || e->kind != 0) listBooks();
        return;
    }
    Command16->setEnabled(otherItemsMode());
    setPrintMode();
    DTPicker1->setDate(QDate::currentDate());
    DTPicker2->setDate(QDate::currentDate());
    DTPicker1->setEnabled(false);
    DTPicker2->setEnabled(false);
}

void ReceiptPanel::listBooks()
{
    const ReceiptTypeEntry* e = chosenType();
    if (!e) {
        Messages::info(QStringLiteral("请选择票据类型"));
        return;
    }
    Combo5->clear();
    Combo8->clear();
    runGuarded([&] { m_books = receiptBooks(Db::shared(), Session::current().CurrentDeptNo, typeCode(*e)); });
    for (const ReceiptBook& b : m_books) Combo5->addItem(b.text());
    Combo5->setCurrentIndex(-1);
}

void ReceiptPanel::Combo5_Click()
{
    const QString book = chosenBook();
    if (book.isEmpty()) return;
    BusyPointer busy;
    QList<BlankSheet> sheets;
    if (!runGuarded([&] { sheets = blankSheets(Db::shared(), book); })) return;
    Combo8->clear();
    for (const BlankSheet& s : sheets) Combo8->addItem(s.number, s.id);
    Combo8->setCurrentIndex(sheets.isEmpty() ? -1 : 0);
}

void ReceiptPanel::Text10_KeyPress(int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
    const ReceiptTypeEntry* e = chosenType();
    std::optional<SheetPlace> place;
    if (e) runGuarded([&] { place = locateSheet(Db::shared(), Text10->text(), typeCode(*e)); });
    bool found = false;
    if (place) {
        for (int i = 0; i < Combo5->count() && !found; ++i)
            if (i < m_books.size() && m_books.at(i).book == place->book) {
                Combo5->setCurrentIndex(i);
                Combo5_Click();
                const int s = Combo8->findText(place->number, Qt::MatchExactly);
                if (s >= 0) Combo8->setCurrentIndex(s);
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
    if (Picture1->isVisible() || otherItemsMode()) return true;
    return m_addingOther && !m_state.lines().at(line).daily;
}

void ReceiptPanel::hideEditors()
{
    Text4->hide();
    itemArrow->hide();
    TreeView3->hide();
}

void ReceiptPanel::Command15_Click(int index)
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
        MSFlexGrid2->setRow(line + 1);
        MSFlexGrid2->setCol(ColItem);
        MSFlexGrid2_Click();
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

void ReceiptPanel::Command22_Click()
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

void ReceiptPanel::Command8_Click()
{
    if (TreeView3->isVisible()) {
        TreeView3->hide();
        return;
    }
    const int row = MSFlexGrid2->Row();
    const QRect cell = MSFlexGrid2->visualRect(MSFlexGrid2->model()->index(row, ColItem));
    const QPoint below = MSFlexGrid2->viewport()->mapTo(this, cell.bottomLeft());
    TreeView3->move(below.x(), std::min(below.y() + 1, std::max(0, height() - TreeView3->height())));
    TreeView3->show();
    TreeView3->raise();
    TreeView3->setFocus();
}

void ReceiptPanel::TreeView3_NodeClick(QTreeWidgetItem* node)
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
    MSFlexGrid2->setRow(line + 1);
    MSFlexGrid2->setCol(ColSummary);
    MSFlexGrid2_Click();
}

void ReceiptPanel::MSFlexGrid2_Click()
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
    const int row = MSFlexGrid2->Row();
    const int col = MSFlexGrid2->Col();
    const QRect cell = MSFlexGrid2->visualRect(MSFlexGrid2->model()->index(row, col));
    if (col == ColItem) {
        itemArrow->setGeometry(cell.right() - itemArrow->width() + 1, cell.top(), itemArrow->width(), cell.height());
        itemArrow->show();
        itemArrow->raise();
        itemArrow->setFocus();
        return;
    }
    const int line = currentLine();
    if (col < ColSummary || col > ColAmount || line < 0) return;
    Text4->setGeometry(cell);
    Text4->setText(lineCells(m_state.lines().at(line)).at(col));
    Text4->show();
    Text4->raise();
    Text4->setFocus();
    Text4->selectAll();
}

void ReceiptPanel::Text4_KeyPress(int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
    const int line = currentLine();
    if (!lineEditable(line)) return;
    int col = MSFlexGrid2->Col();
    const QString refusal = m_state.setHandCell(line, col, Text4->text());
    if (!refusal.isEmpty()) {
        Messages::info(refusal);
        Text4->selectAll();
        return;
    }
    showLines();
    const int last = int(m_state.lines().size()) - 1;
    if (col == ColQuantity || col <= ColUnit) {
        ++col;
    } else if (col == ColPrice) {
        if (line == last) {
            Text4->hide();
            if (Command5->isEnabled() && Picture1->isVisible()) Command5->setFocus();
            return;
        }
        MSFlexGrid2->setRow(line + 2);
        col = ColItem;
    }
    MSFlexGrid2->setCol(col);
    MSFlexGrid2_Click();
}

// --- other-items receipts ------------------------------------------------------------

void ReceiptPanel::Command4_Click()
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
        Picture1->show();
        Picture1->raise();
        if (lockReceivables) lockReceivables();
        setOtherItems(true);
        Command5_Click();
        Command1->setEnabled(false);
        if (payerText) Text5[0]->setText(payerText());
        Check4->setEnabled(true);
        for (QPushButton* b : {Command2, lineButtons[0], lineButtons[1]}) b->setEnabled(false);
        Command16->setEnabled(!Check6->isChecked());
        return;
    }
    // With the fixed-amount panel over the strip, only that panel closes: the strip
    // stays open with its lines.
    if (Check3->isChecked()) {
        Check3->setChecked(false);
        Check4->setChecked(false);
        Check4->setEnabled(false);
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
    if (!Check6->isChecked()) Command16->setEnabled(false);
    Check4->setChecked(false);
    Check4->setEnabled(false);
}

void ReceiptPanel::closeStrip()
{
    m_state.clearLines();
    hideEditors();
    Picture1->hide();
    setOtherItems(false);
    if (unlockReceivables) unlockReceivables();
    Command1->setEnabled(true);
    showLines();
}

void ReceiptPanel::Command5_Click()
{
    const int line = m_state.addHandLine(false);
    showLines();
    MSFlexGrid2->setRow(line + 1);
    MSFlexGrid2->setCol(ColItem);
    MSFlexGrid2_Click();
}

void ReceiptPanel::Command6_Click()
{
    const int line = currentLine();
    if (line < 0) return;
    if (!Messages::askYesNo(QStringLiteral("是否要删除第 %1 行票据数据？").arg(line + 1), Messages::appTitle(), MsgIcon::Information))
        return;
    if (m_state.lines().size() == 1) {
        m_state.clearLines();
        Command5_Click();
        return;
    }
    m_state.removeHandLine(line);
    showLines();
    MSFlexGrid2->setRow(int(m_state.lines().size()));
    MSFlexGrid2->setCol(ColItem);
    MSFlexGrid2_Click();
}

void ReceiptPanel::Command7_Click()
{
    const QList<ReceiptLine>& lines = m_state.lines();
    if (lines.isEmpty()) return;
    // The amount check looks at the first line only.
    if (lines.first().amount.isZero()) {
        Messages::info(QStringLiteral("您没有输入金额"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    if (!Check6->isChecked()) return;
    const QString refusal = handLinesRefusal(lines);
    if (!refusal.isEmpty()) {
        Messages::info(refusal, Messages::appTitle(), MsgIcon::None);
        return;
    }
    BusyPointer busy;
    if (!saveOtherItems || !saveOtherItems()) return;
    closeStrip();
}

void ReceiptPanel::Command2_Click()
{
    if (!m_addingOther) {
        setAddingOther(true);
        if (!m_state.lines().isEmpty()) {
            Command15_Click(0);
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
    for (QLineEdit* t : Text5) t->clear();
    Check4->setChecked(false);
    Check3->setChecked(false);
    Command16->setEnabled(false);
    if (otherItemsMode()) Command4_Click();
    showLines();
}

} // namespace collection
