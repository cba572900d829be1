#include "exchange/frm票据调换处理.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "collection/invoicewindows.h"
#include "collection/receipttypefile.h"
#include "common/controls.h"
#include "common/dateparse.h"
#include "common/fields.h"
#include "common/db.h"
#include "common/grid.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/statusbar.h"
#include "common/text.h"
#include "common/windowhost.h"
#include "exchange/exchangescreenparts.h"

using namespace exchange;
using namespace exchangescreen;

frm票据调换处理::frm票据调换处理(QWidget* parent) : QWidget(parent)
{
    setObjectName(S("frm票据调换处理"));
    setWindowTitle(S("票据调换处理"));
    resize(1200, 760);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(buildFinder(), 1);
    // The new receipt below the old one.
    finder->addBelow(headingRow(this, {namedLabel(this, S("新票据"), QStringLiteral("Label1"), 17),
                                       namedLabel(this, S("新票据类型"), QStringLiteral("Label1"), 34), nullptr}),
                     0);
    newReceipt = new NewReceiptPanel(this);
    finder->addBelow(newReceipt, 1);
    confirmBar = new ExchangeConfirmBar(this);
    outer->addWidget(confirmBar);
    keepFormTabOrder();
    buildStatusBar();
    outer->addWidget(statusBar);
    // Pop-ups over the screen.
    newReceipt->choices->buildPopups();
    confirmBar->buildPopups();

    wire();
    open();
    maximiseOnActivation(this);
}

// The search conditions, the found receipts and the old receipt with its lines.
QWidget* frm票据调换处理::buildFinder()
{
    searchPanel = new ExchangeSearchPanel(this);
    finder = new ReceiptFinder({S("Label1_33"), 230, S("Picture1"), lineColumns(13), {ColAccount, ColTaxAccount}, true}, this);
    finder->setConditions(searchPanel);
    finder->addAbove(headingRow(this, {namedLabel(this, S("原票据"), QStringLiteral("Label1"), 16), nullptr,
                                       namedLabel(this, S("*鼠标单击选择项目*"), QStringLiteral("Label1"), 18), nullptr,
                                       namedLabel(this, S("负票编号"), QStringLiteral("Label1"), 22)}));
    oldReceipt = new OldReceiptPanel(finder->view());
    oldReceipt->joinFinder(*finder);
    return finder;
}

// 部门, the department, 岗位, the post, a free panel, the date and the time.
void frm票据调换处理::buildStatusBar()
{
    statusBar = newStatusBar(this);
    const Session& who = Session::current();
    const QList<QLabel*> panels = addStatusPanels(
        statusBar, {S("部门"), who.CurrentDeptNo + QLatin1Char(' ') + who.CurrentDeptName, S("岗位"), who.CurrentPostName, QString(), QString(), QString()},
        4);
    runStatusClock(panels.at(5), S("yyyy-MM-dd"), 60000);
    runStatusClock(panels.at(6), S("HH:mm:ss"));
}

// The boxes of the three panels take the focus in the order of the form's box array
// Text3(0) … Text3(22), after the found receipts' list and grid.
void frm票据调换处理::keepFormTabOrder()
{
    QWidget* previous = nullptr;
    for (int i = 0; i <= 22; ++i) {
        QWidget* box = findChild<QLineEdit*>(QStringLiteral("Text3_%1").arg(i));
        if (previous) setTabOrder(previous, box);
        previous = box;
    }
}

void frm票据调换处理::wire()
{
    searchPanel->searchRequested = [this] { Command1_Click(); };
    searchPanel->typeChosen = [this] { Combo2_Click(); };
    finder->nodeClicked = [this](QTreeWidgetItem* n) { TreeView1_NodeClick(n); };
    finder->lineClicked = [this](int row) {
        if (row > 0) MSFlexGrid1_Click();
    };
    confirmBar->setRequests({[this] { Command4_Click(); }, [this] { Command6_Click(); }});
    confirmBar->onPrintMode = [this](bool noPrint) { newReceipt->choices->printModeChanged(noPrint); };
    newReceipt->pager->noPrint = [this] { return confirmBar->noPrint(); };
    newReceipt->pager->completeRecord = [this](NewReceipt& r) {
        r.method = oldReceipt->method();
        r.issueDate = confirmBar->dateText();
        r.collectDate = confirmBar->dateText();
    };
    newReceipt->pager->showIssueDate = [this](const QString& date) { confirmBar->setDateText(date); };
}

// Opening: the dates, print mode, drawers and receipt types, the default type, the offices.
void frm票据调换处理::open()
{
    const QDate today = QDate::currentDate();
    searchPanel->showDay(today);
    confirmBar->showDay(today);
    // Print mode: the red sheet comes from the printer.
    confirmBar->Check4_Click();
    runGuarded([this] { newReceipt->choices->listDrawers(); }, tellHandlerError);
    runGuarded([this] { 票据类型加载(); }, tellHandlerError);
    QComboBox* newType = newReceipt->choices->typeChoice;
    newType->setCurrentIndex(-1);
    const QString wanted = collection::defaultReceiptTypeValue();
    const int chosen = wanted.isEmpty() ? -1 : newType->findText(wanted);
    if (chosen >= 0) {
        newType->setCurrentIndex(chosen);
        newReceipt->choices->Combo4_Click();
    }
    searchPanel->chooseNoType();
    newReceipt->choices->listOffices();
}

// --- opening and lists --------------------------------------------------------

void frm票据调换处理::票据类型加载()
{
    m_types = receiptTypes(Db::shared(), Session::current().CurrentDeptNo);
    searchPanel->setTypes(m_types);
    newReceipt->choices->setTypes(m_types);
}

void frm票据调换处理::Label2_Click()
{
    finder->widenClicked();
}

// Every box of the panels but the drawer.
void frm票据调换处理::clearBoxes()
{
    oldReceipt->clear();
    newReceipt->clearBoxes();
    confirmBar->clearDate();
}

void frm票据调换处理::forgetOldLines()
{
    finder->dropLines();
    oldLines.clear();
}

void frm票据调换处理::hidePopups()
{
    newReceipt->choices->hidePopups();
    confirmBar->hidePopups();
}

// --- books and numbers ----------------------------------------------------------

void frm票据调换处理::Combo2_Click()
{
    hidePopups();
    forgetOldLines();
    newReceipt->lines->clear();
    newReceipt->lines->hideEditor();
    newReceipt->pager->receipts.clear();
    clearBoxes();
    finder->clearFound();
    confirmBar->showRedPick();
    const int kind = searchPanel->typeKind();
    if (kind < 0) return;
    const QString code = m_types.value(searchPanel->typeIndex()).code;
    runGuarded([&] {
        if (kind > KindManagedLayout)
            confirmBar->numberedWhenPrinted(code);
        else
            confirmBar->listRedBooks(code, true);
    }, tellHandlerError);
    confirmBar->offerRed(kind == KindInvoice);
    confirmBar->Check5_Click();
}

void frm票据调换处理::票据簿列表()
{
    confirmBar->listRedBooks(m_types.value(searchPanel->typeIndex()).code, false);
}

// --- search and loading ---------------------------------------------------------

void frm票据调换处理::Command1_Click()
{
    hidePopups();
    forgetOldLines();
    newReceipt->lines->clear();
    newReceipt->lines->hideEditor();
    clearBoxes();
    newReceipt->pager->receipts.clear();
    if (searchPanel->typeIndex() < 0) {
        Messages::tell(S("请选择票据类型"));
        return;
    }
    const QString refusal = searchPanel->refusal();
    if (!refusal.isEmpty()) {
        Messages::tell(refusal);
        return;
    }
    const SearchRequest r = searchPanel->request(Session::current().CurrentDeptNo, m_types.value(searchPanel->typeIndex()));
    // Receipts listed under their books, in the order of book and number.
    finder->find(
        [&] {
            m_found = findReceipts(Db::shared(), r);
            QList<ReceiptFinder::Found> listed;
            for (const FoundReceipt& f : m_found) listed.append({f.id, f.book, f.number + QLatin1Char('<') + f.payer + QLatin1Char('>')});
            return listed;
        },
        [](const DbError& e) { Messages::tell(e.plainLead() + S("错误码: ") + e.nativeCode() + S(" 错误描述: ") + e.description()); });
}

void frm票据调换处理::TreeView1_NodeClick(QTreeWidgetItem* node)
{
    forgetOldLines();
    newReceipt->lines->clear();
    newReceipt->pager->clearSet();
    newReceipt->lines->hideEditor();
    hidePopups();
    clearBoxes();
    oldReceipt->forget();
    confirmBar->showCalendarDate();
    newReceipt->pager->positionLabel->setText(positionCaption(0, 0));
    const qint64 id = finder->receiptOf(node);
    const auto listed = std::find_if(m_found.cbegin(), m_found.cend(), [id](const FoundReceipt& f) { return f.id == id; });
    if (listed == m_found.cend()) return; // a book
    oldReceipt->showListed(listed->book, listed->number);
    OldReceipt o;
    if (!finder->showLines([&] {
            o = loadReceipt(Db::shared(), id);
            return o.lines;
        }))
        return;
    oldReceipt->show(id, o);
    newReceipt->choices->takeOldReceipt(o);
    // The lines as the grid holds them: its columns each, one blank line for a receipt without any.
    const int cols = finder->lineColumns();
    for (const QStringList& l : o.lines) {
        QStringList line = l.mid(0, cols);
        while (line.size() < cols) line << QString();
        oldLines << line;
    }
    if (o.lines.isEmpty()) {
        finder->addBlankLine();
        QStringList blank;
        while (blank.size() < cols) blank << QString();
        oldLines << blank;
    }
    if (searchPanel->typeKind() > KindManagedLayout) {
        confirmBar->lockRedChoice();
    } else {
        runGuarded([this] { 票据簿列表(); });
        confirmBar->clearRedSheet();
        confirmBar->Check5_Click();
    }
    confirmBar->hidePopups();
    newReceipt->lines->clear();
}

// --- line entry -----------------------------------------------------------------

void frm票据调换处理::MSFlexGrid1_Click()
{
    if (oldLines.isEmpty()) return;
    hidePopups();
    const int oldRow = std::max(1, finder->currentLineRow());
    newReceipt->lines->copyLine(oldLines.value(oldRow - 1));
}

// --- confirmation -----------------------------------------------------------------

void frm票据调换处理::resetExchange()
{
    finder->remove(oldReceipt->receiptId());
    oldReceipt->forget();
    forgetOldLines();
    newReceipt->lines->clear();
    newReceipt->pager->clearSet();
    newReceipt->pager->positionLabel->setText(positionCaption(0, 0));
    clearBoxes();
    confirmBar->showToday();
    confirmBar->clearRedSheet();
}

void frm票据调换处理::Command4_Click()
{
    const NewReceiptSet& set = newReceipt->pager->receipts;
    if (set.count() == 0) return;
    ConfirmCheck c;
    c.oldTotal = leadingNumber(oldReceipt->amountText());
    c.oldLines = oldLines;
    c.noPrint = confirmBar->noPrint();
    c.red = confirmBar->red();
    c.redBook = confirmBar->redBookNo();
    c.redNumber = confirmBar->redNumberText();
    // The total compares the boxes as shown.
    if (leadingNumber(newReceipt->pager->setAmountBox->text()) != c.oldTotal) {
        Messages::tell(S("所换票据金额合计不等于原票据金额，请核对"));
        return;
    }
    const ConfirmRefusal refusal = confirmationRefusal(c, set);
    if (!refusal.isEmpty()) {
        if (refusal.appTitle)
            Messages::info(refusal.message, Messages::appTitle(), MsgIcon::None);
        else
            Messages::tell(refusal.message);
        return;
    }
    const QDate date = parseUserDate(confirmBar->dateText());
    if (!date.isValid()) {
        Messages::tell(S("请输入正确的换票日期"));
        return;
    }
    const Session& s = Session::current();
    ExchangeRequest r;
    oldReceipt->fillRequest(r);
    r.date = date;
    r.department = s.CurrentDeptNo;
    r.user = s.CurrentUserName;
    r.noPrint = c.noPrint;
    r.red = c.red;
    r.officeCode = newReceipt->choices->officeChoice->currentData().toString();
    r.officeName = newReceipt->choices->officeChoice->currentData(CodedCombo::NameRole).toString();
    if (r.red) {
        r.redSheet = SheetChoice{c.redBook, c.redNumber, confirmBar->redSheetId(), false};
        r.redLines = redLines(cancelledLinesOf(oldLines), newReceipt->choices->taxes);
    }
    r.receipts = set.records();
    for (const NewReceipt& n : r.receipts) r.sheets << SheetChoice{n.book, n.number, n.sheetId, false};
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::unique_ptr<collection::InvoiceFileWindow> window = collection::makeInvoiceFileWindow();
    ExchangeOutcome out;
    runGuarded([&] { out = issueExchange(Db::shared(), r, *window, this); });
    QApplication::restoreOverrideCursor();
    if (!out.ok) {
        if (!out.message.isEmpty()) Messages::tell(out.message);
        return;
    }
    resetExchange();
    Messages::tell(S("更换票据完成"));
}

void frm票据调换处理::Command6_Click()
{
    closeScreen(this);
}
