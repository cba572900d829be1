#include "exchange/newreceiptpanel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/grid.h"
#include "common/inputfilters.h"
#include "common/messages.h"
#include "common/text.h"
#include "exchange/exchangescreenparts.h"

using namespace exchange;
using namespace exchangescreen;

NewReceiptPanel::NewReceiptPanel(QWidget* screen) : QFrame(screen)
{
    setObjectName(S("Picture2"));
    setFrameShape(QFrame::StyledPanel);
    const auto box = [this](int index) { return namedLineEdit(this, QStringLiteral("Text3_%1").arg(index)); };
    amountBox = box(7);
    setAmountBox = box(9);
    taxBox = box(19);
    setTaxBox = box(20);
    auto* p2 = new QVBoxLayout(this);
    choices = new NewReceiptChoices(screen, this, p2);
    lineGrid = new Grid(this);
    lineGrid->setObjectName(S("MSFlexGrid2"));
    declareColumns(lineGrid, lineColumns(kLineCols));
    p2->addWidget(lineGrid, 1);
    cellEditor = new QLineEdit(lineGrid->viewport());
    cellEditor->setObjectName(S("Text5"));
    hideEditor();
    cellEditor->installEventFilter(this);
    lineGrid->installEventFilter(this);
    strip = new QFrame(this);
    strip->setObjectName(S("Picture4"));
    auto* p4 = new QGridLayout(strip);
    p4->setContentsMargins(0, 0, 0, 0);
    choices->placeOnStrip(strip, p4);
    const struct {
        const char* caption;
        int labelIndex;
        QLineEdit* box;
        int col;
    } sums[] = {{"金额", 3, amountBox, 0}, {"税额", 30, taxBox, 2}, {"换票金额合计", 12, setAmountBox, 4}, {"换票税额合计", 31, setTaxBox, 6}};
    for (const auto& s : sums) {
        s.box->setParent(strip);
        s.box->setReadOnly(true);
        s.box->setAlignment(Qt::AlignRight);
        p4->addWidget(namedLabel(strip, S(s.caption), QStringLiteral("Label1"), s.labelIndex), 1, s.col);
        p4->addWidget(s.box, 1, s.col + 1);
    }
    auto* paging = new QHBoxLayout;
    positionLabel = namedLabel(strip, S("第   份共   份"), QStringLiteral("Label1"), 13);
    deleteLine = namedButton(strip, S("删除一行"), S("Command7"));
    deleteReceipt = namedButton(strip, S("删除一张"), S("Command8"));
    pager[1] = namedButton(strip, S("上一张"), S("Command3_1"));
    pager[0] = namedButton(strip, S("下一张"), S("Command3_0"));
    paging->addWidget(positionLabel);
    paging->addStretch();
    for (QPushButton* b : {deleteLine, deleteReceipt, pager[1], pager[0]}) paging->addWidget(b);
    p4->addLayout(paging, 2, 0, 1, 8);
    for (int c : {1, 3, 5, 7}) p4->setColumnStretch(c, 1);
    p2->addWidget(strip);

    connect(pager[0], &QPushButton::clicked, this, [this] { Command3_Click(0); });
    connect(pager[1], &QPushButton::clicked, this, [this] { Command3_Click(1); });
    connect(deleteLine, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(deleteReceipt, &QPushButton::clicked, this, [this] { Command8_Click(); });
    connect(lineGrid, &Grid::cellClickedAt, this, [this](int row, int) {
        if (row > 0) MSFlexGrid2_Click();
    });
    connect(lineGrid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { hideEditor(); });
}

// --- the panel's boxes ------------------------------------------------------------

void NewReceiptPanel::clearBoxes()
{
    choices->clear();
    for (QLineEdit* t : {amountBox, setAmountBox, taxBox, setTaxBox}) t->clear();
}

void NewReceiptPanel::clearLines()
{
    lineGrid->setRows(1);
    m_lines.clear();
}

void NewReceiptPanel::clearSet()
{
    receipts.clear();
    receipts.position = 1;
}

// --- the new-receipt set --------------------------------------------------------

void NewReceiptPanel::showLines(const QList<QStringList>& lines)
{
    lineGrid->setRedraw(false);
    clearLines();
    for (const QStringList& l : lines) addLine(l);
    lineGrid->setRedraw(true);
}

int NewReceiptPanel::addLine(const QStringList& cells)
{
    // A line holds the grid's columns, no more and no fewer, as the grid shows it.
    QStringList line = cells.mid(0, kLineCols);
    while (line.size() < kLineCols) line << QString();
    m_lines << line;
    const int row = lineGrid->AddItem(line);
    lineGrid->setCellBackColor(row, ColAccount, kAccountBack);
    lineGrid->setCellBackColor(row, ColTaxAccount, kAccountBack);
    return row;
}

void NewReceiptPanel::setLineCell(int row, int col, const QString& text)
{
    m_lines[row - 1][col] = text;
    lineGrid->setTextMatrix(row, col, text);
}

QString NewReceiptPanel::lineCell(int row, int col) const
{
    return m_lines.value(row - 1).value(col);
}

void NewReceiptPanel::receiptTotals()
{
    amountBox->setText(columnSum(m_lines, ColAmount).toString(2));
    taxBox->setText(columnSum(m_lines, ColTax).toString(2));
}

void NewReceiptPanel::exchangeTotals()
{
    setAmountBox->setText(receipts.totalAmount().toString(2));
    setTaxBox->setText(receipts.totalTax().toString(2));
}

NewReceipt NewReceiptPanel::panelRecord() const
{
    NewReceipt r;
    choices->fillRecord(r);
    if (completeRecord) completeRecord(r);
    r.amount = columnSum(m_lines, ColAmount).toPlainString();
    r.tax = columnSum(m_lines, ColTax).toPlainString();
    r.lines = packLines(m_lines);
    return r;
}

void NewReceiptPanel::显示数据(int p)
{
    const NewReceipt& r = receipts.at(p);
    choices->showRecord(r);
    positionLabel->setText(positionCaption(p, receipts.count()));
    if (showIssueDate) showIssueDate(r.issueDate);
    showLines(unpackLines(r.lines));
    receiptTotals();
}

bool NewReceiptPanel::新增票据数据()
{
    const PanelCheck c = panelRefusal(receipts, choices->chosenBook(), choices->numberBox->text(), int(m_lines.size()), noPrint && noPrint());
    if (!c.message.isEmpty()) {
        Messages::tell(c.message);
        if (c.openSheets) choices->openSheetList();
        return false;
    }
    receipts.append(panelRecord());
    exchangeTotals();
    return true;
}

bool NewReceiptPanel::修改票据数据(int p)
{
    const PanelCheck c = panelRefusal(receipts, choices->chosenBook(), choices->numberBox->text(), int(m_lines.size()), noPrint && noPrint(), p);
    if (!c.message.isEmpty()) {
        Messages::tell(c.message);
        if (c.openSheets) choices->openSheetList();
        return false;
    }
    receipts.rewrite(p, panelRecord());
    exchangeTotals();
    return true;
}

void NewReceiptPanel::startNewReceipt()
{
    clearLines();
    amountBox->setText(S("0"));
    taxBox->setText(S("0"));
    choices->startNew();
    positionLabel->setText(positionCaption(receipts.position, receipts.count()));
}

void NewReceiptPanel::下一张()
{
    if (m_lines.isEmpty()) return;
    hideEditor();
    int& p = receipts.position;
    if (p <= receipts.count() && !修改票据数据(p)) return;
    ++p;
    if (p <= receipts.count()) {
        显示数据(p);
        return;
    }
    if (p == receipts.count() + 1) {
        startNewReceipt();
        return;
    }
    if (!新增票据数据()) {
        --p;
        return;
    }
    startNewReceipt();
}

void NewReceiptPanel::Command3_Click(int index)
{
    if (index == 0) {
        下一张();
        return;
    }
    hideEditor();
    if (receipts.position > 1) {
        --receipts.position;
        显示数据(receipts.position);
    }
}

void NewReceiptPanel::Command7_Click()
{
    const int lines = int(m_lines.size());
    if (lines == 0) {
        Messages::tell(S("无票据项目行可删除!"));
        return;
    }
    if (lines == 1) {
        Messages::tell(S("每张票据至少有一个项目，不能删除这一行"));
        return;
    }
    const int row = std::max(1, lineGrid->Row());
    if (!Messages::ask(S("确认要删除【") + lineCell(row, ColItem) + S("】这一行吗?"), MsgIcon::Warning)) return;
    const QList<QStringList> before = m_lines;
    lineGrid->RemoveItem(row);
    if (row <= m_lines.size()) m_lines.removeAt(row - 1);
    const int p = receipts.position;
    if (p <= receipts.count() && !修改票据数据(p)) {
        // The stored receipt keeps its lines and remark; the panel shows them again.
        showLines(before);
    }
    receiptTotals();
    hideEditor();
}

void NewReceiptPanel::Command8_Click()
{
    if (m_lines.isEmpty()) {
        Messages::tell(S("没有票据可删除!"));
        return;
    }
    int& p = receipts.position;
    if (!Messages::askYesNo(S("确认要删除第 %1 张票据吗?").arg(p), Messages::appTitle(), MsgIcon::Warning)) return;
    if (p <= receipts.count()) {
        if (receipts.count() == 1) {
            receipts.clear();
            for (QLineEdit* t : {amountBox, setAmountBox, taxBox, setTaxBox}) t->clear();
        } else {
            receipts.remove(p);
            exchangeTotals();
        }
    }
    const int n = receipts.count();
    if (p <= n) {
        显示数据(p);
    } else if (n >= 1) {
        p = n;
        显示数据(n);
    } else {
        p = 1;
        clearLines();
        setAmountBox->clear();
    }
    hideEditor();
}

// --- line entry -----------------------------------------------------------------

void NewReceiptPanel::copyLine(const QStringList& old)
{
    if (!choices->typeChosen()) {
        Messages::tell(S("请先确定新票据的票据类型"));
        return;
    }
    int row = -1;
    if (!m_lines.isEmpty()) {
        for (int i = 0; i < m_lines.size(); ++i) {
            const QStringList& l = m_lines.at(i);
            if (l.at(ColItem) == old.value(ColItem) && l.at(ColSummary) == old.value(ColSummary) && l.at(ColPrice) == old.value(ColPrice)) {
                row = i + 1;
                break;
            }
        }
        const int limit = choices->lineLimit();
        if (row < 0 && m_lines.size() >= limit) {
            Messages::tell(S("【") + choices->typeText() + S("】类票据最多可输入") + QString::number(limit) + S("行，请新建一张票据"));
            return;
        }
    }
    if (row < 0) {
        QStringList cells;
        for (int c = 0; c < kLineCols; ++c) cells << QString();
        for (int c : {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11}) cells[c] = old.value(c);
        const Decimal r = choices->currentRate(cells.at(ColFeeItem));
        const FeeItemTaxTable& taxes = choices->taxes;
        cells[ColTaxAccount] = taxes.ItemTaxableAccount;
        cells[ColGoodsCode] = taxes.ItemTaxCode;
        cells[ColGoodsName] = taxes.ItemTaxName;
        priceCopiedLine(cells, r);
        row = addLine(cells);
    }
    lineGrid->setRow(row);
    lineGrid->setCol(ColSummary);
    MSFlexGrid2_Click();
}

void NewReceiptPanel::placeEditor()
{
    const int row = lineGrid->Row(), col = lineGrid->Col();
    const QRect cell = lineGrid->visualRect(lineGrid->model()->index(row, col));
    cellEditor->setGeometry(cell);
}

// Hiding the focused editor would hand the focus on with a tab, which moves the
// grid's current cell; the grid takes it first.
void NewReceiptPanel::hideEditor()
{
    if (cellEditor->hasFocus()) lineGrid->setFocus();
    cellEditor->hide();
}

void NewReceiptPanel::MSFlexGrid2_Click()
{
    hideEditor();
    cellEditor->raise();
    const int col = lineGrid->Col();
    if (m_lines.isEmpty() || col < ColSummary || col > ColQuantity) return;
    cellEditor->setText(lineCell(lineGrid->Row(), col));
    placeEditor();
    cellEditor->show();
    cellEditor->selectAll();
    cellEditor->setFocus();
}

bool NewReceiptPanel::Text5_KeyPress(int code)
{
    const int row = lineGrid->Row(), col = lineGrid->Col();
    if (code != 13) {
        if (code == kLineMark.unicode() || code == kCellMark.unicode()) {
            Messages::tell(S("不能输入“┓”或“┃”"));
            return false;
        }
        if (col > ColUnit) return FilterDecimalKey(code, cellEditor) != 0;
        return true;
    }
    if (row < 1 || row > m_lines.size()) return true;
    if (holdsPackMark(cellEditor->text())) {
        Messages::tell(S("不能输入“┓”或“┃”"));
        return false;
    }
    // The one place typed text comes in: the line takes it, then the grid shows the line.
    setLineCell(row, col, cellEditor->text());
    if (col == ColQuantity) {
        QStringList cells = m_lines.at(row - 1);
        const Decimal r = choices->currentRate(cells.at(ColFeeItem));
        const FeeItemTaxTable& taxes = choices->taxes;
        cells[ColTaxAccount] = taxes.ItemTaxableAccount;
        cells[ColGoodsCode] = taxes.ItemTaxCode;
        cells[ColGoodsName] = taxes.ItemTaxName;
        recountLine(cells, r);
        for (int c : {ColAmount, ColTax, ColTaxAccount, ColGoodsCode, ColGoodsName, ColExTaxAmount})
            setLineCell(row, c, cells.at(c));
    }
    if (col < ColQuantity) {
        lineGrid->setCol(col + 1);
        MSFlexGrid2_Click();
    } else {
        setLineCell(row, ColAmount, leadingNumber(lineCell(row, ColAmount)).toString(2));
        receiptTotals();
        hideEditor();
    }
    if (receipts.position <= receipts.count()) 修改票据数据(receipts.position);
    return true;
}

bool NewReceiptPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == lineGrid)
        shareWidth(lineGrid, static_cast<QResizeEvent*>(event)->size().width());
    if (watched == cellEditor && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            Text5_KeyPress(13);
            return true;
        }
        const QString t = k->text();
        if (!t.isEmpty() && t.at(0).unicode() >= 32 && !Text5_KeyPress(t.at(0).unicode())) return true;
    }
    return QFrame::eventFilter(watched, event);
}
