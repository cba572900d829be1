/*
 * Runs the exchange screen, passing data between the search panel, the finder, the old and new
 * receipt panels and the confirm bar. Choosing a type or searching empties what was entered;
 * clicking a found receipt loads it, clicking one of its lines copies that line to the new
 * receipt, and confirming checks and issues the set. Three lists tie the steps together: m_types
 * follows the type box by position, m_found holds the last search result, and oldLines mirrors the
 * old receipt's grid row by row. Whatever changes one of them or its widget must change the other
 * with it.
 */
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
using namespace exchange::exchangescreen;

frm票据调换处理::frm票据调换处理(QWidget* parent) : QWidget(parent)
{
    setObjectName(S("frm票据调换处理"));
    setWindowTitle(S("票据调换处理"));
    resize(1200, 760);
    auto* outer = new QVBoxLayout(this);
    // The finder comes first, since the new receipt's heading and panel are placed inside it.
    outer->addWidget(buildFinder(), 1);
    // The new receipt below the old one.
    m_finder->addBelow(headingRow(this, {namedLabel(this, S("新票据"), QStringLiteral("Label1"), 17),
                                         namedLabel(this, S("新票据类型"), QStringLiteral("Label1"), 34), nullptr}),
                       0);
    m_newReceipt = new NewReceiptPanel(this);
    m_finder->addBelow(m_newReceipt, 1);
    m_confirmBar = new ExchangeConfirmBar(this);
    outer->addWidget(m_confirmBar);
    // Has to follow the building of the three panels, because it looks their boxes up by name.
    keepFormTabOrder();
    buildStatusBar();
    outer->addWidget(m_statusBar);
    // Pop-ups over the screen.
    m_newReceipt->buildPopups();
    m_confirmBar->buildPopups();

    // The hooks are set before open() fills the panels, so a panel that calls back during opening
    // reaches the screen.
    wire();
    open();
    maximiseOnActivation(this);
}

// The search conditions, the found receipts and the old receipt with its lines.
QWidget* frm票据调换处理::buildFinder()
{
    m_searchPanel = new ExchangeSearchPanel(this);
    // Column 11 holds the fee item that cancelledLinesOf reads, and loaded lines are cut to the
    // grid's column count. With fewer than 12 columns the red lines would lose their fee items.
    m_finder = new ReceiptFinder({S("Label1_33"), 230, S("Picture1"), lineColumns(13), {ColAccount, ColTaxAccount}, true}, this);
    m_finder->setConditions(m_searchPanel);
    m_finder->addAbove(headingRow(this, {namedLabel(this, S("原票据"), QStringLiteral("Label1"), 16), nullptr,
                                         namedLabel(this, S("*鼠标单击选择项目*"), QStringLiteral("Label1"), 18), nullptr,
                                         namedLabel(this, S("负票编号"), QStringLiteral("Label1"), 22)}));
    m_oldReceipt = new OldReceiptPanel(m_finder->view());
    m_oldReceipt->joinFinder(*m_finder);
    return m_finder;
}

// 部门, the department, 岗位, the post, a free panel, the date and the time.
void frm票据调换处理::buildStatusBar()
{
    m_statusBar = newStatusBar(this);
    const Session& who = Session::current();
    const QList<QLabel*> panels = addStatusPanels(m_statusBar,
                                                  {S("部门"), who.CurrentDeptNo + QLatin1Char(' ') + who.CurrentDeptName, S("岗位"),
                                                   who.CurrentPostName, QString(), QString(), QString()},
                                                  4);
    // The clocks find their panels by position, 5 and 6 in the list above; a text put in before
    // them would shift both.
    runStatusClock(panels.at(5), S("yyyy-MM-dd"), 60000);
    runStatusClock(panels.at(6), S("HH:mm:ss"));
}

// The boxes of the three panels take the focus in the order of the form's box array
// Text3(0) … Text3(22), after the found receipts' list and grid.
void frm票据调换处理::keepFormTabOrder()
{
    // The names Text3_0 to Text3_22 are an agreement with the panels: a box that is renamed drops
    // out of the chain.
    QWidget* previous = nullptr;
    for (int i = 0; i <= 22; ++i) {
        QWidget* box = findChild<QLineEdit*>(QStringLiteral("Text3_%1").arg(i));
        if (previous) setTabOrder(previous, box);
        previous = box;
    }
}

void frm票据调换处理::wire()
{
    m_searchPanel->searchRequested = [this] { Command1_Click(); };
    m_searchPanel->typeChosen = [this] { Combo2_Click(); };
    m_finder->nodeClicked = [this](QTreeWidgetItem* n) { TreeView1_NodeClick(n); };
    // Row 0 is the heading, and a click on it copies nothing.
    m_finder->lineClicked = [this](int row) {
        if (row > 0) MSFlexGrid1_Click();
    };
    m_confirmBar->setRequests({[this] { Command4_Click(); }, [this] { Command6_Click(); }});
    m_confirmBar->onPrintMode = [this](bool noPrint) { m_newReceipt->printModeChanged(noPrint); };
    // The first hook tells the panel whether no-print is on. The second fills in what other panels
    // hold, the method and the exchange date, which serves as both issue and collection date. The
    // third carries a date back to the confirm bar.
    m_newReceipt->setPagerHooks([this] { return m_confirmBar->noPrint(); },
                                [this](NewReceipt& r) {
                                    r.method = m_oldReceipt->method();
                                    r.issueDate = m_confirmBar->dateText();
                                    r.collectDate = m_confirmBar->dateText();
                                },
                                [this](const QString& date) { m_confirmBar->setDateText(date); });
}

// Opening: the dates, print mode, drawers and receipt types, the default type, the offices.
void frm票据调换处理::open()
{
    const QDate today = QDate::currentDate();
    m_searchPanel->showDay(today);
    m_confirmBar->showDay(today);
    // Print mode: the red sheet comes from the printer.
    m_confirmBar->Check4_Click();
    // Drawers and types are read under separate guards, so a failure with the drawers does not
    // keep the types from loading.
    runGuarded([this] { m_newReceipt->listDrawers(); }, tellHandlerError);
    runGuarded([this] { 票据类型加载(); }, tellHandlerError);
    // Comes after the types are loaded, since it picks one of the listed names.
    m_newReceipt->chooseTypeNamed(collection::defaultReceiptTypeValue());
    m_searchPanel->chooseNoType();
    m_newReceipt->listOffices();
}

// --- opening and lists --------------------------------------------------------

void frm票据调换处理::票据类型加载()
{
    // The same list goes to both panels and is kept here, because the type's code is later found
    // through the position chosen in the search panel.
    m_types = receiptTypes(Db::shared(), Session::current().CurrentDeptNo);
    m_searchPanel->setTypes(m_types);
    m_newReceipt->setTypes(m_types);
}

void frm票据调换处理::Label2_Click()
{
    m_finder->widenClicked();
}

// Every box of the panels but the drawer.
void frm票据调换处理::clearBoxes()
{
    m_oldReceipt->clear();
    m_newReceipt->clearBoxes();
    m_confirmBar->clearDate();
}

// The grid's rows and oldLines go together: a click turns its row number into an index of
// oldLines, so a leftover on either side would copy the wrong line.
void frm票据调换处理::forgetOldLines()
{
    m_finder->dropLines();
    oldLines.clear();
}

void frm票据调换处理::hidePopups()
{
    m_newReceipt->hidePopups();
    m_confirmBar->hidePopups();
}

// --- books and numbers ----------------------------------------------------------

void frm票据调换处理::Combo2_Click()
{
    hidePopups();
    forgetOldLines();
    m_newReceipt->clearLines();
    m_newReceipt->hideEditor();
    m_newReceipt->receipts().clear();
    clearBoxes();
    m_finder->clearFound();
    m_confirmBar->showRedPick();
    const int kind = m_searchPanel->typeKind();
    if (kind < 0) return;
    const QString code = m_types.value(m_searchPanel->typeIndex()).code;
    runGuarded([&] {
        // This is true for KindLayout (4), whose receipts get their numbers at printing; invoices,
        // receipts and managed layouts (0, 1 and 3) have books to list. TreeView1_NodeClick
        // divides the types in the same way.
        if (kind > KindManagedLayout)
            m_confirmBar->numberedWhenPrinted(code);
        else
            m_confirmBar->listRedBooks(code, true);
    }, tellHandlerError);
    m_confirmBar->offerRed(kind == KindInvoice);
    m_confirmBar->Check5_Click();
}

void frm票据调换处理::票据簿列表()
{
    m_confirmBar->listRedBooks(m_types.value(m_searchPanel->typeIndex()).code, false);
}

// --- search and loading ---------------------------------------------------------

void frm票据调换处理::Command1_Click()
{
    hidePopups();
    forgetOldLines();
    m_newReceipt->clearLines();
    m_newReceipt->hideEditor();
    clearBoxes();
    m_newReceipt->receipts().clear();
    // Tested here because the panel's refusal() looks at the ticks and not at the type.
    if (m_searchPanel->typeIndex() < 0) {
        Messages::tell(S("请选择票据类型"));
        return;
    }
    const QString refusal = m_searchPanel->refusal();
    if (!refusal.isEmpty()) {
        Messages::tell(refusal);
        return;
    }
    const SearchRequest r = m_searchPanel->request(Session::current().CurrentDeptNo, m_types.value(m_searchPanel->typeIndex()));
    // Receipts listed under their books, in the order of book and number.
    m_finder->find(
        [&] {
            // The result is kept as well as listed, since TreeView1_NodeClick finds book and
            // number by id in it. A receipt is listed as its number with the payer in angle
            // brackets, under its book.
            m_found = findReceipts(Db::shared(), r);
            QList<ReceiptFinder::Found> listed;
            for (const FoundReceipt& f : m_found) listed.append({f.id, f.book, f.number + QLatin1Char('<') + f.payer + QLatin1Char('>')});
            return listed;
        },
        [](const DbError& e) { Messages::tell(e.plainLead() + S("错误码: ") + e.nativeCode() + S(" 错误描述: ") + e.description()); });
}

// First drops the former receipt and the new ones entered against it, then loads the clicked one.
// The clearing comes before the id is looked up, so clicking a book also leaves the screen empty.
void frm票据调换处理::TreeView1_NodeClick(QTreeWidgetItem* node)
{
    forgetOldLines();
    m_newReceipt->clearLines();
    m_newReceipt->clearSet();
    m_newReceipt->hideEditor();
    hidePopups();
    clearBoxes();
    m_oldReceipt->forget();
    m_confirmBar->showCalendarDate();
    m_newReceipt->showPosition(positionCaption(0, 0));
    const qint64 id = m_finder->receiptOf(node);
    const auto listed = std::find_if(m_found.cbegin(), m_found.cend(), [id](const FoundReceipt& f) { return f.id == id; });
    if (listed == m_found.cend()) return; // a book
    m_oldReceipt->showListed(listed->book, listed->number);
    OldReceipt o;
    // `o` is filled inside the callback, so it may be used just past this test. When the lines
    // could not be shown, the panels stay cleared.
    if (!m_finder->showLines([&] {
            o = loadReceipt(Db::shared(), id);
            return o.lines;
        }))
        return;
    m_oldReceipt->show(id, o);
    m_newReceipt->takeOldReceipt(o);
    // The lines as the grid holds them: its columns each, one blank line for a receipt without any.
    const int cols = m_finder->lineColumns();
    // Lines are cut or padded to one width: with 13 columns a line of 16 cells loses its last
    // three, and one of 9 gains four empty ones.
    for (const QStringList& l : o.lines) {
        QStringList line = l.mid(0, cols);
        while (line.size() < cols) line << QString();
        oldLines << line;
    }
    // The blank row goes into the grid and into oldLines alike, so grid row 1 still matches index
    // 0.
    if (o.lines.isEmpty()) {
        m_finder->addBlankLine();
        QStringList blank;
        while (blank.size() < cols) blank << QString();
        oldLines << blank;
    }
    // Layout types have no book to choose for the red sheet, so the choice is locked; for the
    // others the books are listed anew and a red sheet chosen earlier is dropped.
    if (m_searchPanel->typeKind() > KindManagedLayout) {
        m_confirmBar->lockRedChoice();
    } else {
        runGuarded([this] { 票据簿列表(); });
        m_confirmBar->clearRedSheet();
        m_confirmBar->Check5_Click();
    }
    m_confirmBar->hidePopups();
    m_newReceipt->clearLines();
}

// --- line entry -----------------------------------------------------------------

void frm票据调换处理::MSFlexGrid1_Click()
{
    if (oldLines.isEmpty()) return;
    hidePopups();
    // Grid rows count from 1 below the heading and oldLines from 0, so row 3 is index 2. A current
    // row below 1 is taken as the first line.
    const int oldRow = std::max(1, m_finder->currentLineRow());
    m_newReceipt->copyLine(oldLines.value(oldRow - 1));
}

// --- confirmation -----------------------------------------------------------------

void frm票据调换处理::resetExchange()
{
    // Has to come before forget(), because the id of the receipt to take off the list is read from
    // the old receipt panel.
    m_finder->remove(m_oldReceipt->receiptId());
    m_oldReceipt->forget();
    forgetOldLines();
    m_newReceipt->clearLines();
    m_newReceipt->clearSet();
    m_newReceipt->showPosition(positionCaption(0, 0));
    clearBoxes();
    m_confirmBar->showToday();
    m_confirmBar->clearRedSheet();
}

// Collects the figures from the panels, runs the checks, then hands one request to issueExchange.
// A refusal on the way returns with the entries untouched, so the cashier can correct them and
// confirm again. With no new receipt stored, the click does nothing.
void frm票据调换处理::Command4_Click()
{
    const NewReceiptSet& set = m_newReceipt->receipts();
    if (set.count() == 0) return;
    ConfirmCheck c;
    c.oldTotal = leadingNumber(m_oldReceipt->amountText());
    c.oldLines = oldLines;
    c.noPrint = m_confirmBar->noPrint();
    c.red = m_confirmBar->red();
    c.redBook = m_confirmBar->redBookNo();
    c.redNumber = m_confirmBar->redNumberText();
    // The total compares the boxes as shown.
    if (leadingNumber(m_newReceipt->setAmountText()) != c.oldTotal) {
        Messages::tell(S("所换票据金额合计不等于原票据金额，请核对"));
        return;
    }
    // Sums the stored records themselves, so the old total has to agree both with the amount shown
    // and with what will be issued.
    const ConfirmRefusal refusal = confirmationRefusal(c, set);
    if (!refusal.isEmpty()) {
        if (refusal.appTitle)
            Messages::info(refusal.message, Messages::appTitle(), MsgIcon::None);
        else
            Messages::tell(refusal.message);
        return;
    }
    // The date is typed text, so it is parsed and tested before it goes into the request.
    const QDate date = parseUserDate(m_confirmBar->dateText());
    if (!date.isValid()) {
        Messages::tell(S("请输入正确的换票日期"));
        return;
    }
    const Session& s = Session::current();
    ExchangeRequest r;
    m_oldReceipt->fillRequest(r);
    r.date = date;
    r.department = s.CurrentDeptNo;
    r.user = s.CurrentUserName;
    r.noPrint = c.noPrint;
    r.red = c.red;
    r.officeCode = m_newReceipt->officeCode();
    r.officeName = m_newReceipt->officeName();
    // Just an exchange with a red receipt names a red sheet and cancels the old lines; otherwise
    // both fields keep their defaults.
    if (r.red) {
        r.redSheet = SheetChoice{c.redBook, c.redNumber, m_confirmBar->redSheetId(), false};
        r.redLines = redLines(cancelledLinesOf(oldLines), m_newReceipt->taxes());
    }
    // A copy of the records goes into the request, so it does not depend on the panel's set any
    // more.
    r.receipts = set.records();
    // One sheet per receipt in the same order, so sheets and receipts match by index.
    for (const NewReceipt& n : r.receipts) r.sheets << SheetChoice{n.book, n.number, n.sheetId, false};
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Owned here and passed on by reference, so the window lives until the exchange has been
    // issued.
    const std::unique_ptr<collection::InvoiceFileWindow> window = collection::makeInvoiceFileWindow();
    ExchangeOutcome out;
    // The guard deals with a database failure, so the line that restores the pointer is reached in
    // that case too.
    runGuarded([&] { out = issueExchange(Db::shared(), r, *window, this); });
    QApplication::restoreOverrideCursor();
    if (!out.ok) {
        // An outcome without a message ends quietly here.
        if (!out.message.isEmpty()) Messages::tell(out.message);
        return;
    }
    // Reached after a successful exchange alone; it takes the old receipt off the list, so it
    // cannot be picked there for a second exchange.
    resetExchange();
    Messages::tell(S("更换票据完成"));
}

void frm票据调换处理::Command6_Click()
{
    closeScreen(this);
}
