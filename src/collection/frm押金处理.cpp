/*
 * Carries the deposit screen's commands from a click in a panel to a booking in the database and
 * back to the lists. Choosing a contract fills the header and the open deposits; ticking a row
 * changes the receipt lines and the total; a command then packs ticks, strip choices and receipt
 * into one request. With printing, collection and conversion take two steps: the ids wait in
 * m_pending until a print window hands back a sheet and 票据最终处理 books it. The panels reach these
 * handlers through callbacks set in connectControls.
 */
#include "collection/frm押金处理.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "collection/deskchoices.h"
#include "collection/frm票据打印.h"
#include "collection/invoicewindows.h"
#include "collection/linetax.h"
#include "collection/taxsettings.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/settings.h"
#include "common/statusbar.h"
#include "common/windowhost.h"
#include "property/buildingrange.h"
#include "reference/reference_data.h"

using namespace collection::deposits;

// Passes on runGuarded's result, which is false when the work threw a DbError. Whatever the work
// was to assign is then still at its default, so a caller must either return on false or be
// content with an empty result.
bool frm押金处理::guarded(const std::function<void()>& work)
{
    return runGuarded(work, [this](const DbError& e) {
        m_openDeposits->showList();
        m_refunds->showConversionList();
        setProgress(QString());
        Messages::error(e.text());
    });
}

// Wraps the collect and convert bookings and the reading of receipt books, and is also lent to the
// collection strip. A native code 547 with the text "x" is shown as "547 x" under the program's
// name.
bool frm押金处理::guardedNumbered(const std::function<void()>& work)
{
    return runGuarded(work, [this](const DbError& e) {
        m_openDeposits->showList();
        m_refunds->showConversionList();
        Messages::info(e.nativeCode() + QLatin1Char(' ') + e.text(), Messages::programName());
    });
}

frm押金处理::frm押金处理(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frm押金处理"));
    setWindowTitle(QStringLiteral("押金处理"));
    QFont f(QStringLiteral("Microsoft YaHei"), 9);
    setFont(f);
    resize(1000, 680);
    // The panel pointers are null until this has run, and openingLists uses them without a test,
    // so the two calls can't change places.
    buildControls();
    openingLists();
    maximiseOnActivation(this);
}

void frm押金处理::openingLists()
{
    const Session& s = Session::current();
    setProgress(QString());
    m_collectionStrip->showToday();
    // The office and payment-method lists report a failure with its number.
    const auto listFailed = [this](const DbError& e) {
        m_openDeposits->showList();
        Messages::info(QStringLiteral("错误号：%1\n错误描述：%2").arg(e.nativeCode(), e.text()));
    };
    // One block covers all the reads: a DbError that reaches it skips the steps after it, so a
    // failure on the offices also leaves the building range and the staff unset. The choice of the
    // first kind and method below runs either way.
    runGuarded([&] {
        Db& db = Db::shared();
        for (const reference::OfficeChoice& o : reference::departmentOffices(db, s, AppContext::current().HasSpecialReview))
            m_contracts->addOffice(o.text(), o.code, o.name);
        m_contracts->chooseNoOffice();
        m_collectionStrip->收款方式刷新();
        m_contracts->setRange(property::buildingrange::buildingIds(db, s.CurrentUserNo));
        const QStringList staff = collection::collectors(db, s.CurrentDeptNo);
        int me = -1;
        // Stops at the first name equal to the operator's, blanks at the ends ignored. With staff
        // "A ", "B" and the operator "B", me becomes 1; an operator not in the list leaves it at
        // -1.
        for (int i = 0; i < staff.size() && me < 0; ++i)
            if (staff[i].trimmed() == s.CurrentUserName.trimmed()) me = i;
        m_receipt->setStaff(staff, me);
    }, listFailed);
    m_collectionStrip->chooseFirstKindAndMethod();
}

void frm押金处理::setProgress(const QString& text)
{
    // The label comes from the status bar that buildControls makes and may be null, in which case
    // the text is dropped.
    if (m_progressPanel) m_progressPanel->setText(text);
}

// --- the contract chosen -----------------------------------------------------------------

void frm押金处理::clearContract()
{
    m_status->hide();
    m_refunds->hide();
    m_openDeposits->show();
    m_openDeposits->rows.clear();
    m_receipt->clear();
    m_collectionStrip->setTotalText(QString());
    // The waiting ids belong to the contract chosen before. If they were kept, a later hand-back
    // would book them with the new contract's payer and receipt lines.
    m_pending.clear();
    m_collectionStrip->setPrintEnabled(false);
}

void frm押金处理::TreeView4_NodeClick(QTreeWidgetItem* node)
{
    clearContract();
    // A building or group node chooses no contract: the header goes blank so that
    // nothing is collected or refunded for the contract chosen before.
    m_header->clear();
    if (!collection::DepositContractTree::isContract(node)) return;
    const QString contractNo = collection::DepositContractTree::contractNo(node);
    guarded([&] {
        Db& db = Db::shared();
        const std::optional<ContractHeader> h = contractHeader(db, contractNo);
        // A contract number without a header record leaves the screen as blank as a building node
        // does.
        if (!h) return;
        m_header->show(*h);
        // The renewal chain has to be in the header first: the next line reads it back through
        // renewedContracts(), and so do the status and refund lists later.
        m_header->showRenewed(predecessors(db, h->contractNo));
        m_openDeposits->rows.show(collection::deposits::openDeposits(db, h->contractNo, m_header->renewedContracts()));
    });
}

// --- ticks and receipt lines ------------------------------------------------------------

void frm押金处理::MSFlexGrid1_Click(int row)
{
    tickSource(m_openDeposits->rows, row);
}

void frm押金处理::MSFlexGrid5_Click(int row)
{
    tickSource(m_refunds->conversionRows(), row);
}

// Turns the tick of one row over and keeps three things in step: the tick, the receipt line and
// the total. Both grids use it, so open deposits and a conversion's receivables add up in the same
// total text.
void frm押金处理::tickSource(collection::TickedSourceRows& rows, int row)
{
    // Grid row 1 is item 0. With three items, row 3 gives 2 and is taken, while the heading row 0
    // gives -1 and row 4 gives 3, and both are ignored.
    const int i = row - 1;
    if (i < 0 || i >= rows.count()) return;
    m_receipt->hide();
    m_collectionStrip->setReceiptInfoOpen(false);
    const bool adding = !rows.ticked(i);
    // The receipt decides before anything else changes, so a refused row keeps its tick and the
    // total as they were. When no receipt is recorded, the receipt lines are left out altogether.
    if (!m_collectionStrip->noRecord() && !票据明细处理(rows.at(i), adding)) return;
    rows.setTicked(i, adding);
    // With 300 in the total, ticking a row of 200 makes it 500, and taking the tick away brings it
    // back to 300.
    m_collectionStrip->addToTotal(adding ? rows.at(i).amount : -rows.at(i).amount);
}

bool frm押金处理::票据明细处理(const SourceRow& row, bool adding)
{
    // An empty text from apply means the line was accepted; any other text is the reason shown to
    // the cashier, and the false result stops the tick.
    const QString refusal = m_receipt->apply(row, adding, m_collectionStrip->kind(), m_collectionStrip->noPrint());
    if (!refusal.isEmpty()) {
        Messages::info(refusal, Messages::appTitle(), MsgIcon::None);
        return false;
    }
    return true;
}

void frm押金处理::Command17_Click()
{
    // The open flag is kept in the strip and the panel's visibility apart from it, so both are
    // changed together here and in tickSource.
    if (!m_collectionStrip->receiptInfoOpen()) {
        m_collectionStrip->setReceiptInfoOpen(true);
        m_receipt->show();
        m_receipt->raise();
    } else {
        m_receipt->hide();
        m_collectionStrip->setReceiptInfoOpen(false);
    }
}

Operator frm押金处理::user() const
{
    const Session& s = Session::current();
    // Filled by position, so the order must follow the members of Operator.
    return Operator{s.CurrentUserNo, s.CurrentUserName, s.CurrentDeptNo, s.CurrentPostClassNo};
}

// Reads the panels afresh at each call. A printed collection calls it for the booking, for the
// print form and again for the hand-back, so the receipt lines, total and payer must stay on
// screen until 票据最终处理 clears the lines and total.
ReceiptBooking frm押金处理::receiptBooking() const
{
    ReceiptBooking b;
    b.lines = m_receipt->lines().lines();
    // Parsed from the text on the strip, not summed from the lines, so that text must remain a
    // plain number.
    b.total = Decimal::fromText(m_collectionStrip->totalText());
    b.issuer = m_receipt->issuer();
    b.collector = m_receipt->collector();
    b.payer = payerOf(m_header->party());
    b.office = m_contracts->officeCode();
    return b;
}

// --- collection -------------------------------------------------------------------------------

void frm押金处理::Command1_Click()
{
    // Only the exact text "0" stops here, which is what a finished booking leaves behind. After a
    // contract is chosen the total is empty instead, and a press without ticks is then caught by
    // the test of the ids below.
    if (m_collectionStrip->totalText() == QStringLiteral("0")) {
        Messages::info(QStringLiteral("没有选择任何收费项目，请至少选择一个收费项目!"));
        return;
    }
    if (!m_collectionStrip->readyToBook()) return;
    const bool noRecord = m_collectionStrip->noRecord();
    const QList<qint64> ids = m_openDeposits->rows.tickedIds();
    if (const int listed = m_openDeposits->rows.count()) setProgress(QStringLiteral("正在执行收款处理,请稍候...  第%1张").arg(listed));
    if (ids.isEmpty()) {
        Messages::info(QStringLiteral("您没有选择任何应收，不需要做收费！"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    CollectRequest r;
    r.ids = ids;
    r.date = m_collectionStrip->collectedOn();
    r.method = m_collectionStrip->method();
    r.noPrint = m_collectionStrip->noPrint();
    r.kind = m_collectionStrip->kind();
    r.sheet = m_collectionStrip->chosenSheet();
    r.receipt = receiptBooking();
    r.user = user();
    collection::deposits::Outcome o;
    // If collect throws, o was never assigned; returning here keeps its default from being taken
    // for an answer.
    if (!guardedNumbered([&] { o = collect(Db::shared(), r, QDate::currentDate()); })) return;
    if (!o.ok) {
        setProgress(QString());
        Messages::info(o.message);
        return;
    }
    if (r.noPrint) {
        m_openDeposits->rows.removeTicked();
        if (noRecord) return;
        afterBookingWithoutPrint();
        return;
    }
    // To be printed: the deposits wait for the printed receipt and are collected with it.
    setProgress(QString());
    // 票据最终处理 works from these fields: the ids to book, which list they came from and the
    // collection date. They stay set if the cashier answers no below, so the print command can
    // finish the job later.
    m_pending = ids;
    m_pendingConversion = false;
    m_pendingDate = r.date;
    m_collectionStrip->setPrintEnabled(true);
    // Refunds stay off while a receipt is awaited; booking the hand-back turns them on again.
    m_refunds->setRefundEnabled(false);
    if (Messages::askYesNo(printFirstQuestion(), Messages::appTitle(), MsgIcon::Information)) Command16_Click();
}

// The common end of a collection and a conversion that were recorded without printing. Setting the
// total to "0" makes a second press of the collect command stop at its first test until the total
// changes.
void frm押金处理::afterBookingWithoutPrint()
{
    m_collectionStrip->dropUsedSheet();
    Messages::info(QStringLiteral("收款记录处理完成！"));
    setProgress(QString());
    m_receipt->clear();
    m_collectionStrip->setTotalText(QStringLiteral("0"));
}

// --- printing -----------------------------------------------------------------------------------

void frm押金处理::Command16_Click()
{
    // Two ways to print: a tax invoice goes through the invoice file window further down, the
    // other kinds through the print form here. Both end in 票据最终处理, and if nothing was printed
    // m_pending is kept for another try.
    if (m_collectionStrip->kind() != ReceiptKind::TaxInvoice) {
        const ReceiptBooking b = receiptBooking();
        // The form has a fixed number of lines, so a receipt of exactly kLines still fits and one
        // more is turned away before the form opens.
        if (b.lines.size() > frm票据打印::kLines) {
            Messages::info(QStringLiteral("票据打印格式只能填写%1个收费项目，请减少所选押金或选择无需打印票据！").arg(frm票据打印::kLines));
            return;
        }
        frm票据打印 form(this);
        QList<frm票据打印::Line> lines;
        for (const receipts::ReceiptLine& l : b.lines)
            lines << frm票据打印::Line{l.项目.trimmed(), l.收费项目代号, amountText(l.单价), quantityText(l.数量), amountText(l.金额)};
        form.fill(QStringLiteral("押金处理"), b.payer, lines);
        form.setTotal(b.total);
        form.setIssue(QDate::currentDate(), b.issuer);
        // A receipt of a kind kept in books is printed on a sheet of one; "不记录票据信息"
        // has none, and its form prints nothing.
        if (!m_collectionStrip->noRecord()) {
            QList<collection::deposits::BookEntry> books;
            // The result may be ignored: after a failure books is still empty, and the form is
            // offered none.
            guardedNumbered([&] {
                books = collection::deposits::receiptBooks(Db::shared(), Session::current().CurrentDeptNo, m_collectionStrip->kind());
            });
            form.offerBooks(books);
        }
        form.exec();
        const collection::InvoiceFileResult back = collection::InvoiceFileResult::parse(form.handBack());
        if (back.printed()) {
            票据最终处理(Sheet{back.book, back.number, back.sheetId});
            return;
        }
        // Closed without printing: with no receipt stored the deposits of a printed
        // collection stay open.
        if (!m_pending.isEmpty() && !m_pendingConversion) Messages::info(notCollectedMessage());
        return;
    }
    collection::InvoiceFileRequest req;
    req.source = QStringLiteral("押金处理");
    req.typeText = m_collectionStrip->kindText();
    req.officeCode = m_contracts->officeCode();
    req.officeName = m_contracts->officeName();
    Decimal total, tax;
    guarded([&] {
        const QList<collection::FeeItemTax> taxes = collection::feeItemTaxes(Db::shared(), m_contracts->officeCode());
        for (const receipts::ReceiptLine& l : m_receipt->lines().lines()) {
            const Decimal rate = collection::rateOf(taxes, l.收费项目代号);
            // Each line keeps its full amount and shows the tax as a share of it. The two sums
            // below follow the same rule: tax runs beside total and isn't added to it, and both
            // take the Decimal values instead of the formatted texts.
            const Decimal lineTax = collection::containedTax(l.金额, rate);
            collection::InvoiceFileLine f;
            f.goodsName = l.项目.trimmed();
            f.model = l.摘要;
            f.unit = l.单位;
            f.quantity = quantityText(l.数量);
            f.unitPrice = amountText(l.单价);
            f.amount = amountText(l.金额);
            f.rate = rate.toString(2);
            f.tax = amountText(lineTax);
            // The tax goods code of the item's invoicing setting, not the fee item's own code.
            const collection::FeeItemTax* setting = collection::findFeeItemTax(taxes, l.收费项目代号);
            // A fee item without a setting goes out with an empty goods code and doesn't stop the
            // invoice.
            f.goodsCode = setting ? setting->goodsCode : QString();
            req.lines << f;
            total += l.金额;
            tax += lineTax;
        }
    });
    // Only the payer is known here; the four blanks hold the places of the other buyer entries.
    req.buyer = QStringList{payerOf(m_header->party()), QString(), QString(), QString(), QString()};
    req.totals = collection::invoiceTotalsText(total, tax);
    const collection::InvoiceFileResult result = collection::makeInvoiceFileWindow()->print(req, this);
    if (!result.printed()) return;
    票据最终处理(Sheet{result.book, result.number, result.sheetId});
}

// Second step of a printed booking, reached from either print window. It reads the receipt from
// the panels before it clears them, so the clearing must stay behind the booking.
void frm押金处理::票据最终处理(const Sheet& handBack)
{
    if (handBack.book.isEmpty()) return;
    HandBackRequest r;
    r.ids = m_pending;
    // Only a printed collection still has its deposits to collect at this point, so only it passes
    // a date; for a conversion collectedOn is left unset.
    if (!m_pendingConversion) r.collectedOn = m_pendingDate;
    r.method = m_collectionStrip->method();
    r.sheet = handBack;
    r.receipt = receiptBooking();
    r.user = user();
    collection::deposits::Outcome o;
    // On an error or a refusal the method leaves before m_pending and the receipt are cleared, so
    // the same receipt can be handed in again.
    if (!guarded([&] { o = bookHandBack(Db::shared(), r, QDate::currentDate()); })) return;
    if (!o.ok) {
        Messages::info(o.message);
        return;
    }
    const bool collected = !m_pendingConversion;
    // Rows are removed by their ticks, the same ticks the waiting ids were taken from, and the
    // flag tells which of the two lists holds them.
    if (m_pendingConversion)
        m_refunds->conversionRows().removeTicked();
    else
        m_openDeposits->rows.removeTicked();
    m_pending.clear();
    m_receipt->clear();
    m_collectionStrip->setTotalText(QStringLiteral("0"));
    m_collectionStrip->setPrintEnabled(false);
    m_refunds->setRefundEnabled(true);
    // The deposits of a printed collection are collected only now, with their receipt.
    if (collected) Messages::info(QStringLiteral("收款记录处理完成！"));
}

// --- status and refund lists -----------------------------------------------------------------

void frm押金处理::Command20_Click()
{
    // The number is blank after a click on a building or group node, so there is nothing to query.
    if (m_header->contractNo().isEmpty()) {
        Messages::info(QStringLiteral("尚未选择客户,请选择客户!"), QStringLiteral("提示"));
        return;
    }
    fillStatusList();
}

void frm押金处理::fillStatusList()
{
    m_status->showStatus(m_header->contractNo(), m_header->renewedContracts());
    m_refunds->hide();
    m_openDeposits->hide();
    m_status->show();
    m_status->raise();
}

void frm押金处理::Command2_Click()
{
    if (m_header->contractNo().isEmpty()) {
        Messages::info(QStringLiteral("尚未选择客户,请选择客户!"), QStringLiteral("提示"));
        return;
    }
    fillRefundList();
}

void frm押金处理::fillRefundList()
{
    m_refunds->showDeposits(m_header->contractNo(), m_header->renewedContracts());
    m_status->hide();
    m_openDeposits->hide();
    m_refunds->show();
    m_refunds->raise();
}

void frm押金处理::Command3_Click()
{
    m_collectionStrip->setCollectAndRefundEnabled(true);
    m_refunds->hide();
    m_openDeposits->show();
    m_refunds->clearTotal();
}

void frm押金处理::Command4_Click()
{
    if (m_refunds->isEmpty()) return;
    const QList<qint64> ids = m_refunds->tickedIds();
    if (ids.isEmpty()) {
        Messages::info(QStringLiteral("未选择要进行退款的记录，请核对！"));
        return;
    }
    if (!Messages::askYesNo(QStringLiteral("确定要进行退款处理吗？"), QStringLiteral("提醒"))) return;
    // Filled by position: the ids, the refund date, the operator.
    RefundRequest r{ids, m_collectionStrip->collectedOn(), user()};
    collection::deposits::Outcome o;
    if (!guarded([&] { o = refund(Db::shared(), r, QDate::currentDate()); })) return;
    if (!o.ok) {
        Messages::info(o.message);
        return;
    }
    // The ticked rows are marked in place once refund has agreed; the paths that return earlier
    // leave them as they were.
    m_refunds->markTickedRefunded();
    Messages::info(o.message);
}

// --- conversion into rent ---------------------------------------------------------------------

void frm押金处理::Command5_Click()
{
    // Switches conversion on or off. While it is on, collecting, refunding and closing are
    // disabled, so the total and the receipt lines serve the conversion alone.
    const bool on = !m_refunds->converting();
    m_collectionStrip->setCollectAndRefundEnabled(!on);
    m_refunds->setRefundEnabled(!on);
    m_collectionStrip->setCloseEnabled(!on);
    if (!on) {
        m_refunds->setConverting(false);
        m_refunds->hideConversion();
        return;
    }
    m_refunds->setConverting(true);
    // The total starts empty because from here on it has to add up the ticked receivables only;
    // Command7_Click compares it with the ticked deposits.
    m_collectionStrip->setTotalText(QString());
    m_receipt->clear();
    m_refunds->showConversion();
    fillConvertible();
}

// If the read fails, rows is still empty, and the grid is given an empty list in place of an
// earlier contract's receivables.
void frm押金处理::fillConvertible()
{
    QList<SourceRow> rows;
    guarded([&] { rows = convertibleReceivables(Db::shared(), m_header->contractNo()); });
    m_refunds->conversionRows().show(rows);
}

void frm押金处理::Command7_Click()
{
    if (m_refunds->isEmpty()) return;
    const QList<qint64> depositIds = m_refunds->tickedIds();
    if (depositIds.isEmpty()) {
        Messages::info(QStringLiteral("未选择要进行退款的记录，请核对！"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    // The deposits must cover the receivables exactly. Ticked deposits of 2000 against receivables
    // of 1500 and 500 pass; against 1500 alone they are refused, as no remainder is carried.
    if (!sameAmount(amountText(m_refunds->tickedTotal()), m_collectionStrip->totalText())) {
        Messages::info(totalsDifferMessage(), Messages::appTitle(), MsgIcon::None);
        return;
    }
    if (!m_collectionStrip->readyToBook()) return;
    const bool noRecord = m_collectionStrip->noRecord();
    const QList<qint64> receivableIds = m_refunds->conversionRows().tickedIds();
    if (receivableIds.isEmpty()) {
        Messages::info(QStringLiteral("您没有选择任何应收，不需要做收费！"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    if (!Messages::askYesNo(QStringLiteral("确定要进行转换吗？"), QStringLiteral("提醒"), MsgIcon::Information)) return;
    ConvertRequest r;
    r.deposits = depositIds;
    r.receivables = receivableIds;
    r.date = m_collectionStrip->collectedOn();
    r.method = m_collectionStrip->method();
    r.noPrint = m_collectionStrip->noPrint();
    r.kind = m_collectionStrip->kind();
    r.sheet = m_collectionStrip->chosenSheet();
    r.receipt = receiptBooking();
    r.user = user();
    collection::deposits::Outcome o;
    if (!guardedNumbered([&] { o = convert(Db::shared(), r, QDate::currentDate()); })) return;
    if (!o.ok) {
        Messages::info(o.message);
        return;
    }
    // Done before any printing, because convert has already booked the conversion and only the
    // receipt is outstanding. The receivables stay listed until that receipt is booked.
    m_refunds->markTickedRefunded();
    if (!r.noPrint) {
        // The receipt is for the receivables, so their ids wait here and not the deposits'.
        // m_pendingDate isn't set, since the hand-back of a conversion doesn't read it.
        m_pending = receivableIds;
        m_pendingConversion = true;
        m_collectionStrip->setPrintEnabled(true);
        m_refunds->setRefundEnabled(false);
        if (Messages::askYesNo(QStringLiteral("收款记录处理完成！是否要开始打印票据"), Messages::appTitle(), MsgIcon::Information))
            Command16_Click();
        return;
    }
    m_refunds->conversionRows().removeTicked();
    if (noRecord) return;
    afterBookingWithoutPrint();
}

// --- controls ---------------------------------------------------------------------------

void frm押金处理::buildControls()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 0);
    auto* body = new QHBoxLayout;
    root->addLayout(body, 1);

    m_contracts = new collection::DepositContractTree(this);
    body->addWidget(m_contracts, 1);

    auto* right = new QVBoxLayout;
    body->addLayout(right, 3);
    m_header = new collection::DepositContractHeader(this);
    right->addWidget(m_header);
    m_openDeposits = new collection::DepositOpenPanel(this);
    right->addWidget(m_openDeposits, 1);
    m_status = new collection::DepositStatusPanel(this);
    right->addWidget(m_status, 1);
    // Open deposits, status and refund list sit in the same column with equal stretch. A hidden
    // widget takes no room in a Qt layout, so showing one and hiding the others swaps them in
    // place.
    m_status->hide();
    m_refunds = new collection::DepositRefundPanel(this);
    right->addWidget(m_refunds, 1);
    m_refunds->hide();
    m_receipt = new collection::DepositReceiptPanel(this);
    right->addWidget(m_receipt);
    m_receipt->hide();
    m_collectionStrip = new collection::DepositCollectionStrip(this);
    right->addWidget(m_collectionStrip);

    m_statusBar = newStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar1"));
    const Session& s = Session::current();
    const QList<QLabel*> panels = addStatusPanels(m_statusBar,
                                                  {QStringLiteral("操作员"), s.CurrentUserName, QStringLiteral("部门"), s.CurrentDeptName,
                                                   QStringLiteral("岗位"), s.CurrentPostName, QString(), QString()},
                                                  6);
    // Of the eight texts the last two are blank: index 6 takes the progress text and index 7 the
    // clock. QList::value gives a null pointer if the index is out of range.
    m_progressPanel = panels.value(6);
    runStatusClock(panels.value(7), QStringLiteral("yyyy-MM-dd HH:mm"), 30000);
    root->addWidget(m_statusBar);
    // Comes last because it sets callbacks on the panels through their pointers.
    connectControls();
}

void frm押金处理::connectControls()
{
    // The loop goes over the addresses of the four members, so each panel's own callback is set; a
    // copy of the function objects would leave the panels without one.
    for (auto* panel : {&m_contracts->guarded, &m_status->guarded, &m_refunds->guarded, &m_collectionStrip->guarded})
        *panel = [this](const std::function<void()>& work) { return guarded(work); };
    m_collectionStrip->guardedNumbered = [this](const std::function<void()>& work) { return guardedNumbered(work); };
    m_contracts->nodeChosen = [this](QTreeWidgetItem* n) { TreeView4_NodeClick(n); };
    // A new sort order goes through the command again, so the list is refilled for the current
    // contract and the check for a blank number still applies.
    m_status->sortChanged = [this] { Command20_Click(); };
    m_status->closed = [this] {
        // The refund list uses the same place, so the open deposits return only when it isn't
        // showing.
        if (!m_refunds->isVisible()) m_openDeposits->show();
    };
    m_openDeposits->rowClicked = [this](int row) { MSFlexGrid1_Click(row); };
    m_openDeposits->statusRequested = [this] { Command20_Click(); };
    m_refunds->conversionRowClicked = [this](int row) { MSFlexGrid5_Click(row); };
    // Matched by position: close the list, confirm the refund, switch the conversion.
    m_refunds->setRequests({[this] { Command3_Click(); }, [this] { Command4_Click(); }, [this] { Command5_Click(); }});
    m_refunds->conversionConfirmed = [this] { Command7_Click(); };
    // Also by position: collect, print, open the refund list, receipt details, close the screen.
    m_collectionStrip->setRequests({[this] { Command1_Click(); }, [this] { Command16_Click(); }, [this] { Command2_Click(); },
                                    [this] { Command17_Click(); }, [this] { closeScreen(this); }});
}
