#include "exchange/newreceiptpanel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "collection/deskchoices.h"
#include "common/controls.h"
#include "common/fields.h"
#include "common/db.h"
#include "common/grid.h"
#include "common/guarded.h"
#include "common/inputfilters.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/text.h"
#include "exchange/exchangescreenparts.h"

using namespace exchange;
using namespace exchangescreen;

NewReceiptPanel::NewReceiptPanel(QWidget* screen) : QFrame(screen), m_screen(screen)
{
    setObjectName(S("Picture2"));
    setFrameShape(QFrame::StyledPanel);
    const auto box = [this](int index) { return namedLineEdit(this, QStringLiteral("Text3_%1").arg(index)); };
    drawerBox = box(4);
    payerBox = box(6);
    amountBox = box(7);
    setAmountBox = box(9);
    addressBox = box(15);
    accountBox = box(16);
    taxNoBox = box(17);
    taxBox = box(19);
    setTaxBox = box(20);
    remarkBox = box(22);
    auto* p2 = new QVBoxLayout(this);
    auto* nh = new QGridLayout;
    p2->addLayout(nh);
    typeChoice = new QComboBox(this);
    typeChoice->setObjectName(S("Combo4"));
    bookChoice = new QComboBox(this);
    bookChoice->setObjectName(S("Combo1"));
    numberBox = new QLineEdit(this);
    numberBox->setObjectName(S("Text4"));
    numberBox->setReadOnly(true);
    numberBox->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 8 + 12);
    numberPick = pickButton(this, S("Command2"));
    officeChoice = new QComboBox(this);
    officeChoice->setObjectName(S("Combo6"));
    auto* numberRow = new QHBoxLayout;
    numberRow->setSpacing(0);
    numberRow->addWidget(numberBox, 1);
    numberRow->addWidget(numberPick);
    nh->addWidget(namedLabel(this, S("新票据类型"), QStringLiteral("Label1"), 21), 0, 0);
    nh->addWidget(typeChoice, 0, 1);
    nh->addWidget(namedLabel(this, S("票据簿编号"), QStringLiteral("Label1"), 7), 0, 2);
    nh->addWidget(bookChoice, 0, 3);
    nh->addWidget(namedLabel(this, S("票据编号"), QStringLiteral("Label1"), 9), 0, 4);
    nh->addLayout(numberRow, 0, 5);
    nh->addWidget(namedLabel(this, S("税率标准"), QStringLiteral("Label1"), 36), 0, 6);
    nh->addWidget(officeChoice, 0, 7);
    const struct {
        const char* caption;
        int labelIndex;
        QLineEdit* box;
        int row, col;
    } newBoxes[] = {{"付款人", 2, payerBox, 1, 0}, {"纳税税号", 28, taxNoBox, 1, 2}, {"开户账号", 27, accountBox, 2, 0}, {"地址、电话", 26, addressBox, 2, 2}};
    for (const auto& b : newBoxes) {
        nh->addWidget(namedLabel(this, S(b.caption), QStringLiteral("Label1"), b.labelIndex), b.row, b.col * 2);
        nh->addWidget(b.box, b.row, b.col * 2 + 1, 1, 3);
    }
    for (int c : {1, 3, 5, 7}) nh->setColumnStretch(c, 1);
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
    remarkBox->setParent(strip);
    drawerBox->setParent(strip);
    drawerBox->setReadOnly(true);
    drawerPick = pickButton(strip, S("Command5"));
    auto* drawer = new QHBoxLayout;
    drawer->setSpacing(0);
    drawer->addWidget(drawerBox, 1);
    drawer->addWidget(drawerPick);
    p4->addWidget(namedLabel(strip, S("备注"), QStringLiteral("Label1"), 35), 0, 0);
    p4->addWidget(remarkBox, 0, 1, 1, 3);
    p4->addWidget(namedLabel(strip, S("开票人"), QStringLiteral("Label1"), 0), 0, 4);
    p4->addLayout(drawer, 0, 5);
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

    connect(officeChoice, &QComboBox::activated, this, [this] { Combo6_Click(); });
    connect(typeChoice, &QComboBox::activated, this, [this] { Combo4_Click(); });
    connect(bookChoice, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(pager[0], &QPushButton::clicked, this, [this] { Command3_Click(0); });
    connect(pager[1], &QPushButton::clicked, this, [this] { Command3_Click(1); });
    connect(drawerPick, &QToolButton::clicked, this, [this] { Command5_Click(); });
    connect(deleteLine, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(deleteReceipt, &QPushButton::clicked, this, [this] { Command8_Click(); });
    connect(lineGrid, &Grid::cellClickedAt, this, [this](int row, int) {
        if (row > 0) MSFlexGrid2_Click();
    });
    connect(lineGrid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { hideEditor(); });
    connect(numberPick, &QToolButton::clicked, this, [this] { Command2_Click(); });
}

void NewReceiptPanel::buildPopups()
{
    sheetList = popupList(m_screen, "List1");
    drawerList = popupList(m_screen, "List2");
    connect(sheetList, &QListWidget::itemClicked, this, [this] { List1_Click(); });
    connect(drawerList, &QListWidget::itemClicked, this, [this] { List2_Click(); });
}

// --- lists ------------------------------------------------------------------------

void NewReceiptPanel::setTypes(const QList<TypeEntry>& types)
{
    m_types = types;
    typeChoice->clear();
    for (const TypeEntry& t : types) typeChoice->addItem(t.text, t.kind);
}

void NewReceiptPanel::listDrawers()
{
    drawerList->clear();
    for (const QString& name : collection::collectors(Db::shared(), Session::current().CurrentDeptNo)) {
        auto* item = new QListWidgetItem(name, drawerList);
        item->setData(Qt::UserRole, name);
    }
    const QString me = Session::current().CurrentUserName.trimmed();
    for (int i = 0; i < drawerList->count(); ++i)
        if (drawerList->item(i)->data(Qt::UserRole).toString().trimmed() == me) {
            drawerList->setCurrentRow(i);
            List2_Click();
            break;
        }
}

void NewReceiptPanel::listOffices()
{
    runGuarded(
        [this] {
            officeChoice->clear();
            for (const ExchangeOffice& o : exchangeOfficeChoices(Db::shared(), Session::current().CurrentDeptNo)) {
                officeChoice->addItem(o.text(), o.code);
                officeChoice->setItemData(officeChoice->count() - 1, o.name, CodedCombo::NameRole);
            }
            officeChoice->setEnabled(officeChoice->count() >= 2);
            if (officeChoice->count() > 0) {
                officeChoice->setCurrentIndex(0);
                Combo6_Click();
            }
        },
        [](const DbError& e) {
            Messages::info(e.plainLead() + QStringLiteral("错误号：") + e.nativeCode() + QStringLiteral("\n错误描述：") + e.description(),
                           Messages::appTitle(), MsgIcon::Information);
        });
}

void NewReceiptPanel::Combo6_Click()
{
    runGuarded([this] {
        const QString office = officeChoice->currentIndex() < 0 ? QString() : officeChoice->currentData().toString(); // the code as item data
        taxes.收费项目设置刷新(Db::shared(), office);
    });
}

Decimal NewReceiptPanel::currentRate(const QString& code)
{
    taxes.ItemTaxRate = taxes.查找当前税率(code);
    return taxes.ItemTaxRate;
}

QString NewReceiptPanel::chosenBook() const
{
    return bookOf(bookChoice);
}

// --- books and numbers ----------------------------------------------------------

void NewReceiptPanel::Combo4_Click()
{
    const int kind = kindOf(typeChoice);
    if (kind < 0) return;
    runGuarded([&] {
        if (kind < 2) {
            numberBox->clear();
            m_newSheetId = 0;
            m_lineLimit = typeLineLimit(Db::shared(), m_types.value(typeChoice->currentIndex()));
            fillBooks(bookChoice, m_types.value(typeChoice->currentIndex()).code, collection::BookTypeCheck::Restricted);
        } else {
            bookChoice->clear();
            bookChoice->addItem(S(kNumberedWhenPrinted), S(kNumberedWhenPrinted));
            bookChoice->setCurrentIndex(0);
            sheetList->clear();
            numberBox->setText(S(kNumberedWhenPrinted));
            m_newSheetId = 0;
            m_lineLimit = 12;
        }
    }, tellHandlerError);
}

void NewReceiptPanel::Combo1_Click()
{
    numberBox->clear();
    m_newSheetId = 0;
    if (chosenBook() == S(kNumberedWhenPrinted)) {
        sheetList->clear();
        return;
    }
    if (fillSheets(sheetList, chosenBook(), tellDescription)) {
        sheetList->setCurrentRow(0);
        List1_Click();
    }
}

void NewReceiptPanel::List1_Click()
{
    if (!sheetList->currentItem()) return;
    numberBox->setText(sheetNumberOf(sheetList->currentItem()));
    m_newSheetId = sheetList->currentItem()->data(Qt::UserRole).toLongLong();
    sheetList->hide();
}

void NewReceiptPanel::List2_Click()
{
    if (!drawerList->currentItem()) return;
    drawerBox->setText(drawerList->currentItem()->data(Qt::UserRole).toString());
    drawerList->hide();
}

void NewReceiptPanel::Command2_Click()
{
    sheetList->move(mapTo(m_screen, numberBox->geometry().bottomLeft()));
    sheetList->setVisible(!sheetList->isVisible());
    sheetList->raise();
    if (sheetList->isVisible()) sheetList->setFocus();
}

void NewReceiptPanel::Command5_Click()
{
    drawerList->move(strip->mapTo(m_screen, QPoint(drawerBox->x(), 0)) - QPoint(0, drawerList->height() - 1));
    drawerList->setVisible(!drawerList->isVisible());
    drawerList->raise();
    if (drawerList->isVisible()) drawerList->setFocus();
}

void NewReceiptPanel::printModeChanged(bool printless)
{
    sheetList->hide();
    if (printless) {
        bookChoice->setEnabled(true);
        numberPick->setEnabled(true);
    }
}

// --- the panel's boxes ------------------------------------------------------------

void NewReceiptPanel::clearBoxes()
{
    for (QLineEdit* t : {payerBox, amountBox, setAmountBox, addressBox, accountBox, taxNoBox, taxBox, setTaxBox, remarkBox}) t->clear();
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

void NewReceiptPanel::hidePopups()
{
    sheetList->hide();
    drawerList->hide();
}

void NewReceiptPanel::takeOldReceipt(const OldReceipt& old)
{
    if (!old.found) return;
    payerBox->setText(old.payer);
    addressBox->setText(old.address);
    accountBox->setText(old.account);
    taxNoBox->setText(old.taxNo);
    remarkBox->setText(old.remark);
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
    r.type = typeChoice->currentText();
    r.book = chosenBook();
    r.number = numberBox->text();
    r.payer = payerBox->text();
    r.drawer = drawerBox->text();
    if (completeRecord) completeRecord(r);
    r.amount = columnSum(m_lines, ColAmount).toPlainString();
    r.tax = columnSum(m_lines, ColTax).toPlainString();
    r.address = addressBox->text();
    r.account = accountBox->text();
    r.taxNo = taxNoBox->text();
    r.remark = remarkBox->text();
    r.lines = packLines(m_lines);
    r.sheetId = m_newSheetId;
    return r;
}

void NewReceiptPanel::openSheetList()
{
    sheetList->move(mapTo(m_screen, numberBox->geometry().bottomLeft()));
    sheetList->show();
    sheetList->raise();
    sheetList->setFocus();
}

void NewReceiptPanel::显示数据(int p)
{
    const NewReceipt& r = receipts.at(p);
    const int t = typeChoice->findText(r.type);
    if (t >= 0) {
        typeChoice->setCurrentIndex(t);
        Combo4_Click();
        if (!r.book.isEmpty()) {
            const int b = bookChoice->findText(r.book);
            if (b >= 0) {
                bookChoice->setCurrentIndex(b);
                Combo1_Click();
            }
        }
    }
    positionLabel->setText(positionCaption(p, receipts.count()));
    numberBox->setText(r.number);
    m_newSheetId = r.sheetId;
    payerBox->setText(r.payer);
    if (showIssueDate) showIssueDate(r.issueDate);
    addressBox->setText(r.address);
    accountBox->setText(r.account);
    taxNoBox->setText(r.taxNo);
    remarkBox->setText(r.remark);
    showLines(unpackLines(r.lines));
    receiptTotals();
}

bool NewReceiptPanel::新增票据数据()
{
    const PanelCheck c = panelRefusal(receipts, chosenBook(), numberBox->text(), int(m_lines.size()), noPrint && noPrint());
    if (!c.message.isEmpty()) {
        Messages::tell(c.message);
        if (c.openSheets) openSheetList();
        return false;
    }
    receipts.append(panelRecord());
    exchangeTotals();
    return true;
}

bool NewReceiptPanel::修改票据数据(int p)
{
    const PanelCheck c = panelRefusal(receipts, chosenBook(), numberBox->text(), int(m_lines.size()), noPrint && noPrint(), p);
    if (!c.message.isEmpty()) {
        Messages::tell(c.message);
        if (c.openSheets) openSheetList();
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
    numberBox->setText(kindOf(typeChoice) == KindReceipt ? QString() : S(kNumberedWhenPrinted));
    m_newSheetId = 0;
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
    if (typeChoice->currentIndex() < 0) {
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
        if (row < 0 && m_lines.size() >= m_lineLimit) {
            Messages::tell(S("【") + typeChoice->currentText() + S("】类票据最多可输入") + QString::number(m_lineLimit) + S("行，请新建一张票据"));
            return;
        }
    }
    if (row < 0) {
        QStringList cells;
        for (int c = 0; c < kLineCols; ++c) cells << QString();
        for (int c : {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11}) cells[c] = old.value(c);
        const Decimal r = currentRate(cells.at(ColFeeItem));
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
        const Decimal r = currentRate(cells.at(ColFeeItem));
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
