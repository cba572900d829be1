/*
 * Runs the front-desk collection screen: a click in a payer tree becomes a Payer, loadRows reads
 * that payer's open receivables into m_state, ticks fill the receipt panel and the totals, and
 * confirming or printing books the collection. m_state is shared by the receivables list and the
 * receipt panel, which both get it when they are built, so it has to be changed before either is
 * asked to redraw. The child panels report back through callbacks set in buildOverlayPanels and
 * the constructor. Booking, printing and the scan payment check take their figures from
 * collectionRequest, so they work from the same ticks and choices. After a booking,
 * afterCollection empties the receipt and reads the payer's rows again.
 */
#include "collection/frm前台收款处理.h"
#include "collection/frm前台收款处理_columns.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "collection/frontdesknodes.h"
#include "collection/invoicewindows.h"
#include "collection/payers.h"
#include "collection/receiptpanel.h"
#include "collection/receipttypefile.h"
#include "collection/taxsettings.h"
#include "common/controls.h"
#include "common/dateparse.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/statusbar.h"
#include "common/windowhost.h"
#include "receipts/frm票据查询.h"
#include "receipts/receiptstore.h"
#include "receivables/monthclosing.h"

using namespace collection;

namespace {

using desknodes::kContractNoRole;
using desknodes::kKeyRole;
using desknodes::kOverdueRole;
using desknodes::kPartyRole;
using desknodes::kTagRole;

// Restores the pointer when a handler ends, however it ends.
struct BusyPointer {
    // Qt keeps override cursors on a stack, so guarded calls may nest: loadRows inside
    // householdNodeClicked pushes a second wait cursor and pops just that one, and the pointer
    // returns to normal when the outer call ends.
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
};

// The first character of the key tells the click handlers what was clicked: H a contract, $ a
// household building, @ a household, D a parking registration, Q an owned space. A null node gives
// an empty key, which matches none of these prefixes.
QString nodeKey(QTreeWidgetItem* n)
{
    return n ? n->data(0, kKeyRole).toString() : QString();
}

} // namespace

// Runs work with the wait pointer and, on a DbError, brings the grid and the history list back
// into view and names the task that failed. It returns nothing, so the caller goes on after a
// failure as after a success; steps that have to stop on an error call runGuarded directly and
// test its result.
void frm前台收款处理::guarded(const QString& what, const std::function<void()>& work)
{
    runGuarded(
        [&] {
            // Local to the work, not to the whole method, so the wait pointer is gone before the
            // failure message asks for a click.
            BusyPointer busy;
            work();
        },
        [&](const DbError& e) {
            m_receivables->showGrid();
            m_historyPanel->showHistoryList();
            Messages::info(QStringLiteral("%1失败。\n错误描述：%2").arg(what, e.text()));
        });
}

frm前台收款处理::frm前台收款处理(QWidget* parent)
    : QWidget(parent), m_printer(std::make_unique<LayoutReceiptPrinter>()), m_invoicing(makeInvoicingDialog())
{
    setObjectName(QStringLiteral("frm前台收款处理"));
    setWindowTitle(QStringLiteral("日常收款处理"));
    resize(1000, 700);
    // Comes before the rest because the lines below dereference the panels it creates.
    buildControls();
    // The lookup searches m_feeItems at the time of each call, so a list read again by
    // invoicingItems takes effect without setting the lookup anew.
    m_state.setTaxLookup([this](const QString& code) { return lineTaxOf(findFeeItemTax(m_feeItems, code)); });
    m_receiptPanel->payerText = [this] { return otherItemsPayer(); };
    m_receiptPanel->saveOtherItems = [this] { return saveOtherItems(); };
    m_receiptPanel->abandonDaily = [this] {
        m_state.untickAll();
        m_receivables->showTicks();
        m_chargeStrip->showTotal(QStringLiteral("0"));
        m_receiptPanel->clearTotals();
    };
    m_receiptPanel->lockReceivables = [this] { m_receivables->setGridEnabled(false); };
    m_receiptPanel->unlockReceivables = [this] { m_receivables->setGridEnabled(true); };
    m_receiptPanel->invoicingItems = [this] {
        // If the read fails the assignment does not happen: m_feeItems keeps its former items, and
        // the panel is handed those again.
        guarded(QStringLiteral("读取收费项目"), [&] { m_feeItems = feeItemTaxes(Db::shared(), m_finder->officeCode(), TaxAccountTaken::FirstWord); });
        m_receiptPanel->setFeeItems(m_feeItems);
    };
    openingLists();
    // The payer type and the office are passed as functions, so the services see the values
    // current at each call, not those at start-up.
    m_services = std::make_unique<collection::DeskServices>(
        collection::DeskScreen{this, &m_state, [this] { return payerType(); }, [this] { return m_finder->officeCode(); }},
        collection::DeskControls{m_receiptPanel, m_fixedAmountMethods});
    // Connected once m_services exists, because the slot dereferences it.
    connect(m_finder, &DeskPayerFinder::officeShown, this, [this] { m_services->officeChanged(); });
    m_services->load();
    maximiseOnActivation(this);
    // Last, since it may stop for the user's answer; by then the lists have been read.
    offerUnbookedReceipts();
}

// Offers to void the department's receipts that were issued without their collection being booked.
// Both a failed read and an empty result leave nothing to ask about, and the method ends there.
void frm前台收款处理::offerUnbookedReceipts()
{
    const Session& s = Session::current();
    QList<receipts::UnbookedReceipt> found;
    guarded(QStringLiteral("读取未记账票据"), [&] { found = receipts::unbookedReceipts(Db::shared(), s.CurrentDeptNo); });
    if (found.isEmpty()) return;
    QStringList lines;
    for (const receipts::UnbookedReceipt& r : found)
        lines << QStringLiteral("%1 %2  %3  %4元  %5").arg(r.book, r.number, userDateText(r.issued), r.total.toString(2), r.payer);
    const QString text = QStringLiteral("以下票据已开出，但所收款项没有记账，不计入收款：\n") + lines.join(QLatin1Char('\n')) +
                         QStringLiteral("\n\n是否现在作废这些票据？作废后请收回票据，重新收款。");
    if (!Messages::askYesNo(text, QStringLiteral("未记账票据"))) return;
    guarded(QStringLiteral("作废未记账票据"), [&] {
        // The sheets are voided one after another under a single guard, so an error ends the loop:
        // if the third of five fails, the fourth and fifth are not tried.
        for (const receipts::UnbookedReceipt& r : found)
            receipts::voidSheet(Db::shared(), r.id, QStringLiteral("收款未记账"), {s.CurrentDeptNo, s.CurrentUserNo, s.CurrentUserName});
    });
}

// Empties the grids, the receipt's payer fields and totals, and hides the side panels.
void frm前台收款处理::resetForPayer(bool keepPayer)
{
    // keepPayer affects just the receipt panel; the rows, ticks, history and totals go either way.
    // m_header is left alone, so a caller that wants the payer's boxes emptied has to do that
    // itself.
    m_receiptPanel->clearReceipt(keepPayer);
    m_receivables->clear();
    m_historyPanel->clear();
    m_receiptPanel->hide();
    m_historyPanel->hide();
    m_state.clear();
    m_chargeStrip->showTotal(QStringLiteral("0"));
    m_receiptPanel->clearTotals();
    m_receivables->clearTickDue();
    // Switched off directly because refreshReceipt is not called here. It comes back on there,
    // once there are receipt lines again.
    m_receiptPanel->setButtonEnabled(ReceiptPanel::Button::AddOther, false);
}

// Replaces the rows on screen with the open receivables of one payer, or of several when
// payer.keys holds the keys of a merge list. The ticks of the rows shown before do not carry over.
void frm前台收款处理::loadRows(const Payer& payer)
{
    guarded(QStringLiteral("读取应收列表"), [&] {
        // The query runs before m_state is touched, so when it fails the previous payer and its
        // rows are still in place.
        const QList<OpenReceivable> rows = openReceivables(Db::shared(), payer.kind, payer.keys, m_receivables->order());
        m_state.load(payer, rows);
        // Has to follow m_state.load, because the list was built on m_state and takes its rows
        // from there.
        m_receivables->fill();
        refreshReceipt();
        // Right after a payer is loaded nothing is ticked: the totals read "0" until
        // the first tick.
        m_chargeStrip->showTotal(QStringLiteral("0"));
        m_receiptPanel->clearTotals();
    });
}

// Brings the total and the receipt lines into step with m_state. It runs after each load, when the
// ticks change, and when the locate text is edited.
void frm前台收款处理::refreshReceipt()
{
    m_chargeStrip->showTotal(m_state.tickedTotalText());
    m_receiptPanel->showLines();
    // Another item can be added when the receipt has at least one line and the chosen receipt type
    // records a receipt. In other-items mode the button is left as it stands.
    if (!m_receiptPanel->otherItemsMode())
        m_receiptPanel->setButtonEnabled(ReceiptPanel::Button::AddOther, !m_state.lines().isEmpty() && m_state.receiptChoice().recordsReceipt);
}

// What a click means depends on the merge list. While it is open, a contract is added to the list
// and the screen stays as it is; otherwise the screen is emptied and the contract's receivables
// are loaded. A node that is not a contract goes to openEndedYear.
void frm前台收款处理::merchantNodeClicked(QTreeWidgetItem* node)
{
    if (!node) return;
    const QString key = nodeKey(node);
    // Runs before the key is examined, so clicking a group node also empties the grids. It is
    // skipped during a merge because the receipt's payer has to survive while contracts are
    // collected.
    if (!m_mergePanel->isVisible()) resetForPayer();
    if (key.startsWith(QLatin1Char('H'))) {
        const QString no = node->data(0, kContractNoRole).toString();
        if (m_mergePanel->isVisible()) {
            QString msg;
            if (!m_mergePanel->add({node->text(0), no}, &msg)) Messages::info(msg);
            return;
        }
        // The header is filled first: fillBuyerTexts and the payer's name below read the contract
        // back from it.
        m_header->showContract(no, node->data(0, kPartyRole).toString(), node->data(0, kTagRole).toString(), node->data(0, kOverdueRole).toBool());
        fillBuyerTexts();
        Payer p;
        p.kind = PayerKind::Contract;
        p.keys = QStringList{no};
        p.name = m_header->contractParty();
        loadRows(p);
        return;
    }
    m_finder->openEndedYear(node);
    if (!m_mergePanel->isVisible()) m_header->clearContract();
}

void frm前台收款处理::householdNodeClicked(QTreeWidgetItem* node)
{
    resetForPayer();
    m_header->clearBoxes();
    if (!node) return;
    const QString key = nodeKey(node);
    // A building without children is opened by the click. Once it has some, a click on it falls
    // through to the next test and ends there.
    if (key.startsWith(QLatin1Char('$')) && node->childCount() == 0) {
        m_finder->openHouseholdBuilding(node);
        return;
    }
    if (!key.startsWith(QLatin1Char('@'))) return;
    // Takes everything after the first space: a key "@3 1205" gives the household "1205".
    const QString household = key.section(QLatin1Char(' '), 1);
    guarded(QStringLiteral("读取业户信息"), [&] {
        const auto s = householdSummary(Db::shared(), household.toLongLong());
        if (m_mergePanel->isVisible()) {
            // A household that is no longer found is not added to the merge list. Outside a merge
            // its receivables are still loaded, since they are read by the key and not by the
            // summary.
            if (!s) return;
            QString msg;
            const QString text = s->address + QLatin1Char(' ') + s->name;
            if (!m_mergePanel->add({text, household}, &msg)) Messages::info(msg);
            return;
        }
        m_header->showHousehold(household, s);
        Payer p;
        p.kind = PayerKind::Household;
        p.keys = QStringList{household};
        p.name = m_header->householdName();
        // loadRows has its own guard, so a failed read is reported there and does not end this
        // block; the merge button is enabled either way.
        loadRows(p);
        m_header->enableHouseholdMerge();
    });
}

void frm前台收款处理::parkingNodeClicked(QTreeWidgetItem* node)
{
    // A node found through the locate bar need not be the tree's current one. It is made current
    // here because mergeParkingClicked and printClicked later ask the finder for the current node.
    if (node && m_finder->currentNode(PayerType::Parking) != node) m_finder->setCurrentNode(PayerType::Parking, node);
    resetForPayer();
    m_header->forgetParking();
    if (!node) return;
    const QString key = nodeKey(node);
    // Registrations (D) and owned spaces (Q) are read from different sources and become different
    // payer kinds. For other nodes the click ends after the screen has been emptied.
    const bool rented = key.startsWith(QLatin1Char('D'));
    if (!rented && !key.startsWith(QLatin1Char('Q'))) return;
    const QString id = node->data(0, kTagRole).toString();
    const QString kind = rented ? QStringLiteral("登记") : QStringLiteral("产权");
    guarded(QStringLiteral("读取车位信息"), [&] {
        const auto p = rented ? registration(Db::shared(), id.toLongLong()) : ownedSpace(Db::shared(), id.toLongLong());
        if (!p) {
            // The frame names nobody rather than the payer shown before.
            m_header->clearParkingBoxes();
            // A registration that no longer exists names no payer: nothing is loaded.
            if (rented) {
                Messages::tell(QStringLiteral("该车位登记已不存在，请重新生成收费对象树。"));
                return;
            }
            // An owned space that no longer exists still has its receivables, kept by its key.
            m_header->keepParking(id, kind);
            Payer payer;
            payer.kind = PayerKind::ParkingOwned;
            payer.keys = QStringList{id};
            payer.parkingKind = kind;
            loadRows(payer);
            return;
        }
        // The last argument is the text two levels up: for a space under A > B it is "A". With
        // fewer than two ancestors it is empty.
        m_header->showParking(id, kind, *p, node->parent() && node->parent()->parent() ? node->parent()->parent()->text(0) : QString());
        fillBuyerTexts();
        // The parking merge list takes registrations; clicking an owned space loads that space
        // even while the list is open.
        if (rented && m_parkingMergePanel->isVisible()) {
            QString msg;
            if (!m_parkingMergePanel->add(m_header->parkingEntry(id), &msg)) Messages::info(msg, Messages::programName());
            return;
        }
        Payer payer;
        payer.kind = rented ? PayerKind::ParkingRegistration : PayerKind::ParkingOwned;
        payer.keys = QStringList{id};
        payer.name = p->owner;
        payer.parkingKind = kind;
        loadRows(payer);
    });
}

// Reads the rows again for the payer named in the header. Kind and key are rebuilt from the header
// while the name and parking kind stay as m_state has them. There is a single key, so after a
// merged collection the list shows the one payer in the header.
void frm前台收款处理::reloadCurrent()
{
    Payer p = m_state.payer();
    const PayerType type = payerType();
    if (type == PayerType::Merchant) {
        p.kind = PayerKind::Contract;
        p.keys = QStringList{m_header->contractNo()};
    } else if (type == PayerType::Household) {
        p.kind = PayerKind::Household;
        p.keys = QStringList{m_header->shown().household};
    } else {
        p.kind = m_header->parkingRegistration() ? PayerKind::ParkingRegistration : PayerKind::ParkingOwned;
        p.keys = QStringList{m_header->shown().parkingId};
    }
    loadRows(p);
}

void frm前台收款处理::orderChanged()
{
    // The new order needs no passing on, as loadRows asks m_receivables for it at each read.
    reloadCurrent();
}

// A toggle: with the list open, the click closes it. Whether the panel is visible also decides
// what merchantNodeClicked does with a contract, so showing it is what starts the merge.
void frm前台收款处理::mergeContractsClicked()
{
    if (m_mergePanel->isVisible()) {
        m_mergePanel->closeList();
        return;
    }
    m_mergePanel->open(PayerKind::ContractMerge, {m_header->contractEntry()});
    // The list starts with the payer shown, who stays the receipt's payer.
    resetForPayer(/*keepPayer=*/true);
    // The panel belongs to no layout, so it gets its place before it is shown.
    placeOverlays();
    m_mergePanel->show();
    m_mergePanel->raise();
}

void frm前台收款处理::mergeHouseholdsClicked()
{
    if (m_mergePanel->isVisible()) {
        m_mergePanel->closeList();
        return;
    }
    // Households share m_mergePanel with contracts, and the kind given here tells
    // loadMergedClicked which it has. Merged households keep the plain Household kind with several
    // keys, whereas merged contracts have a kind of their own.
    m_mergePanel->open(PayerKind::Household, {m_header->householdEntry()});
    resetForPayer(/*keepPayer=*/true);
    placeOverlays();
    m_mergePanel->show();
    m_mergePanel->raise();
}

void frm前台收款处理::loadMergedClicked()
{
    // With every entry removed "确定" does nothing and the list stays open.
    if (m_mergePanel->entries().isEmpty()) return;
    Payer p;
    p.kind = m_mergePanel->kind();
    p.keys = m_mergePanel->keys();
    p.name = p.kind == PayerKind::Household ? m_header->householdName() : m_header->contractParty();
    loadRows(p);
    // Closed last, after kind, keys and entries have been read from the panel.
    m_mergePanel->closeList();
}

void frm前台收款处理::mergeParkingClicked()
{
    // Done before the toggle, so the receipt panel goes away whether the click opens or closes the
    // list.
    m_receiptPanel->hide();
    if (m_parkingMergePanel->isVisible()) {
        m_parkingMergePanel->closeList();
        return;
    }
    m_parkingMergePanel->open(PayerKind::ParkingRegistration, {});
    placeOverlays();
    m_parkingMergePanel->show();
    m_parkingMergePanel->raise();
    // Without a registration chosen in the tree the list starts empty and nothing
    // else changes.
    QTreeWidgetItem* node = m_finder->currentNode(PayerType::Parking);
    const QString key = nodeKey(node);
    // An owned space is not put on the list, because the merged payer built from it is of the
    // registration kind.
    if (!node || !key.startsWith(QLatin1Char('D'))) return;
    m_parkingMergePanel->add(m_header->parkingEntry(node->data(0, kTagRole).toString()));
    // The registration shown stays the receipt's payer, as on the other merge lists.
    resetForPayer(/*keepPayer=*/true);
}

void frm前台收款处理::showOtherItemsClicked()
{
    m_historyPanel->Check7_Click(Session::current().CurrentDeptNo, m_header->contractParty());
}

void frm前台收款处理::loadParkingMergedClicked()
{
    // Copied out before the list is closed, so the keys do not depend on what closing does to the
    // panel.
    const QStringList keys = m_parkingMergePanel->keys();
    if (keys.isEmpty()) return;
    m_parkingMergePanel->closeList();
    Payer p;
    p.kind = PayerKind::ParkingRegistration;
    p.keys = keys;
    p.name = m_header->parkingOwner();
    // Fixed, because the entries added to this list are registrations.
    p.parkingKind = QStringLiteral("登记");
    loadRows(p);
}

// Shows past collections of the payer on screen. The header supplies the key; when it is empty the
// user is told which kind of payer to choose and the panel stays as it was. It also runs again
// when the history's sorting changes, and for two of the header's buttons.
void frm前台收款处理::historyClicked()
{
    HistoryPayer kind;
    QString key;
    QString missing;
    const PayerType type = payerType();
    if (type == PayerType::Household) {
        kind = HistoryPayer::Household;
        key = m_header->shown().household;
        missing = QStringLiteral("尚未选择业主,请选择业主!");
    } else if (type == PayerType::Parking) {
        kind = m_header->parkingRegistration() ? HistoryPayer::ParkingRegistration : HistoryPayer::ParkingOwned;
        key = m_header->shown().parkingId;
        missing = QStringLiteral("尚未选择车主,请选择车主!");
    } else {
        kind = HistoryPayer::Contract;
        key = m_header->contractNo();
        missing = QStringLiteral("尚未选择客户,请选择客户!");
    }
    if (key.isEmpty()) {
        Messages::info(missing, QStringLiteral("提示"), MsgIcon::None);
        return;
    }
    m_historyPanel->showHistory(kind, key);
    placeOverlays();
    m_historyPanel->show();
    m_historyPanel->raise();
}

void frm前台收款处理::receiptDetailsClicked()
{
    placeOverlays();
    m_receiptPanel->show();
    m_receiptPanel->raise();
}

// --- the receipt -------------------------------------------------------------------

PayerLink frm前台收款处理::payerLink() const
{
    // Fills the contract, household and parking ids whatever the payer type is; p.type says which
    // one counts. An id box that is empty or not a number becomes 0, and " 1205 " becomes 1205.
    PayerLink p;
    p.type = payerType();
    p.contractNo = m_header->contractNo().trimmed();
    p.householdId = m_header->shown().household.trimmed().toLongLong();
    p.parkingId = m_header->shown().parkingId.trimmed().toLongLong();
    p.parkingRegistration = m_header->parkingRegistration();
    p.none = m_receiptPanel->choiceValues().noPayerLink;
    return p;
}

QString frm前台收款处理::otherItemsPayer() const
{
    return m_header->otherItemsPayer(payerType());
}

// Collects the ticks, the receipt's choices, the header and the session into one request. It
// changes nothing and keeps no copy, so each call reflects the screen at that moment, and a change
// made after a check is part of the next request.
CollectionRequest frm前台收款处理::collectionRequest(ConfirmRoad road) const
{
    const Session& s = Session::current();
    CollectionRequest r;
    r.road = road;
    r.otherItems = m_receiptPanel->otherItemsMode();
    // Other items have no receivable behind them: the ticked ids stay empty and the lines alone
    // carry the amounts.
    if (!r.otherItems) r.ticked = m_state.tickedIds();
    r.lines = confirmLinesOfReceipt(m_state);
    const ReceiptChoiceValues chosen = m_receiptPanel->choiceValues();
    r.collectionDate = chosen.collectionDate;
    r.issueDate = chosen.issueDate;
    r.paymentMethod = chosen.method;
    r.preIssued = chosen.preIssued;
    r.issuer = chosen.issuer;
    r.collector = chosen.collector;
    r.userNo = s.CurrentUserNo;
    r.userName = s.CurrentUserName.trimmed();
    r.deptNo = s.CurrentDeptNo;
    r.office = m_finder->officeCode();
    r.buyer = chosen.buyer;
    r.payer = payerLink();
    r.accountName = m_header->accountName(payerType());
    // The other roads leave the sheet unset, even if one is chosen on the panel.
    if (road == ConfirmRoad::OnChosenSheet)
        r.sheet = SheetRef{m_receiptPanel->chosenBook(), m_receiptPanel->chosenSheet(), m_receiptPanel->chosenSheetId()};
    // A scan payment taken for this receipt: its order number goes onto the rows the
    // collection books, in the same transaction.
    if (const auto& paid = m_services->pendingScanPayment()) r.orderNumber = paid->orderNumber;
    return r;
}

// A scan payment pays exactly the receipt it was taken for.
bool frm前台收款处理::scanPaymentMatches()
{
    const auto& paid = m_services->pendingScanPayment();
    if (!paid) return true;
    // The total comes from the same plan as a collection request, not from the text on screen.
    // With 120.00 paid and one item unticked since, leaving 100.00, the amounts differ and
    // confirming or printing stops here.
    const Decimal total = planCollection(collectionRequest(ConfirmRoad::Check)).total;
    if (paid->amount == total) return true;
    Messages::tell(
        QStringLiteral("扫码支付的金额 %1 与本次收款金额 %2 不相等，不能收款！").arg(paid->amount.toString(2), total.toString(2)));
    return false;
}

// "电子发票": the receivables are matched before anything is sent, the service issues
// the invoice, and the collection is booked with the invoice as its receipt.
void frm前台收款处理::confirmWithEInvoice()
{
    // Returns false both for a database error and for a refused match, so in either case no
    // invoice is requested.
    auto matchFirst = [this] {
        ConfirmOutcome check;
        if (!runGuarded([&] { check = confirmCollection(Db::shared(), collectionRequest(ConfirmRoad::Check)); })) return false;
        if (!check.ok) Messages::tell(check.message);
        return check.ok;
    };
    // Reports by text: an empty string means booked, anything else is the reason it was not. The
    // request is built afresh at this point, once the invoice exists.
    auto book = [this](const EInvoiceRecord& invoice) {
        CollectionRequest r = collectionRequest(ConfirmRoad::ElectronicInvoice);
        r.eInvoice = invoice;
        // The buyer's texts as they stand, as the service was sent them.
        const Buyer sent = m_receiptPanel->choiceValues().buyer;
        r.buyer.taxNumber = sent.taxNumber;
        r.buyer.address = sent.address;
        r.buyer.account = sent.account;
        ConfirmOutcome o;
        QString failed;
        if (!runGuarded([&] { o = confirmCollection(Db::shared(), r); }, [&](const DbError& e) { failed = e.text(); })) return failed;
        // A refusal without a message needs the stand-by text, since an empty string would be
        // taken for success.
        return o.ok ? QString() : (o.message.isEmpty() ? QStringLiteral("收款没有记录") : o.message);
    };
    // On false the method ends with the ticks and choices untouched, so the user can go on from
    // there.
    if (!m_services->issueEInvoice(matchFirst, book)) return;
    m_services->collectionConfirmed();
    Messages::tell(QStringLiteral("收款处理完成！"));
    afterCollection();
}

// Called by the receipt panel for its other items; the result tells the panel whether they were
// booked. That these are other items and not ticks is taken from the panel's mode in
// collectionRequest.
bool frm前台收款处理::saveOtherItems()
{
    ConfirmOutcome o;
    if (!runGuarded([&] { o = confirmCollection(Db::shared(), collectionRequest(ConfirmRoad::OnChosenSheet)); })) return false;
    if (!o.ok) {
        // The payer refusals carry no icon.
        Messages::info(o.message, Messages::appTitle(), o.payerRefused ? MsgIcon::None : MsgIcon::Information);
        return false;
    }
    // The sheet is dropped after a booking but kept after a refusal, so the user can mend the
    // entry and save on the same sheet.
    m_receiptPanel->dropChosenSheet();
    return true;
}

// After a collection: the receipt emptied and the payer's receivables read again, so
// that the collected ones are gone. The payer stays chosen, and so do the buyer's texts
// its next receipt carries.
void frm前台收款处理::afterCollection(bool asPayerClick)
{
    // asPayerClick also drops the buyer's texts, as a fresh click on the payer would; they are
    // filled in again at the end. The header must still name the payer at this point, because
    // reloadCurrent takes the key from it.
    m_receiptPanel->clearReceipt(/*keepPayer=*/!asPayerClick);
    m_state.setDailyCollectionInProgress(false);
    m_receivables->clearTickDue();
    reloadCurrent();
    if (asPayerClick) fillBuyerTexts();
}

// Fills the buyer's boxes as far as each payer type allows: a merchant gets name, address, tax
// number and account, a parking payer just the name, and a household nothing. While contracts are
// being merged the boxes are left to the payer the merge began with.
void frm前台收款处理::fillBuyerTexts()
{
    ReceiptPanel* receipt = m_receiptPanel;
    switch (payerType()) {
    case PayerType::Merchant:
        if (m_mergePanel->isVisible()) return;
        receipt->setBuyerText(BuyerBox::Name, m_header->contractParty());
        receipt->setBuyerText(BuyerBox::Address, m_header->location());
        guarded(QStringLiteral("读取商户信息"), [&] {
            // If no tenant is found, the tax number and account boxes keep what they hold.
            if (const auto t = contractTenant(Db::shared(), m_header->contractNo())) {
                receipt->setBuyerText(BuyerBox::TaxNumber, t->taxNo);
                receipt->setBuyerText(BuyerBox::Account, t->account);
            }
        });
        break;
    case PayerType::Parking: receipt->setBuyerText(BuyerBox::Name, m_header->parkingOwner()); break;
    case PayerType::Household: break;
    }
}

// Checks ticks, month closing, payment method and scan payment in turn, and each refusal returns
// before anything is booked. What follows is one of four ways: electronic invoice, printing,
// booking without a receipt record, or booking on the chosen sheet.
void frm前台收款处理::confirmClicked()
{
    if (m_state.tickedRows().isEmpty()) {
        Messages::info(QStringLiteral("没有选择任何收费项目，请至少选择一个收费项目!"));
        return;
    }
    bool closed = false;
    // The closing is read at each confirmation and compared with the collection date on the
    // receipt, not with today. The result of runGuarded has to be tested as well: after a failed
    // read closed is still false and would let the collection through.
    if (!runGuarded([&] {
            closed = MonthClosing::read(Db::shared(), Session::current().CurrentDeptNo)
                         .blocksCollection(m_receiptPanel->choiceValues().collectionDate);
        }))
        return;
    if (closed) {
        Messages::info(MonthClosing::collectionRefused());
        return;
    }
    // A receipt issued ahead of payment may go on without a payment method.
    if (const ReceiptChoiceValues chosen = m_receiptPanel->choiceValues(); !chosen.methodChosen && !chosen.preIssued) {
        Messages::info(QStringLiteral("请选择收款方式!"));
        return;
    }
    if (!scanPaymentMatches()) return;
    if (m_services->eInvoiceChosen()) {
        confirmWithEInvoice();
        return;
    }
    const ReceiptTypeEntry* type = m_receiptPanel->chosenType();
    // With no type chosen this is false, so the collection is treated as one that needs a sheet.
    const bool noRecord = type && type->kind == 0;
    if (!m_receiptPanel->choiceValues().noPrint) {
        // Printing: the print books the collection from what the printer hands back.
        m_receiptPanel->setButtonEnabled(ReceiptPanel::Button::OtherItems, false);
        if (Messages::askYesNo(QStringLiteral("是否要开始打印票据？"))) printClicked();
        return;
    }
    if (!noRecord) {
        if (!Messages::ask(QStringLiteral("您确定不需要打印发票吗？"))) return;
        // The booking below takes its sheet from the panel, so one must be chosen. Without a
        // receipt record no sheet is needed and this test is passed over.
        if (m_receiptPanel->chosenSheet().isEmpty()) {
            Messages::tell(QStringLiteral("请选择票据！"));
            return;
        }
    } else if (!Messages::ask(QStringLiteral("确定不记录票据信息？"))) {
        return;
    }
    ConfirmOutcome o;
    if (!runGuarded(
            [&] { o = confirmCollection(Db::shared(), collectionRequest(noRecord ? ConfirmRoad::NoRecord : ConfirmRoad::OnChosenSheet)); }))
        return;
    if (!o.ok) {
        Messages::info(o.message);
        return;
    }
    // This sheet now belongs to the booked collection; the next receipt must not name it again.
    if (!noRecord) m_receiptPanel->dropChosenSheet();
    m_services->collectionConfirmed();
    Messages::info(o.message, noRecord ? Messages::systemTitle() : Messages::appTitle());
    afterCollection();
    if (noRecord) m_receiptPanel->hide();
}

// Reached from the print button as well as from confirmClicked, which is why the type and the scan
// payment are checked here too. printAndBook does both the printing and the booking, and the rest
// of the method applies its outcome to the screen.
void frm前台收款处理::printClicked()
{
    const ReceiptTypeEntry* type = m_receiptPanel->chosenType();
    if (!type) {
        Messages::tell(QStringLiteral("请选择票据类型"));
        return;
    }
    if (!scanPaymentMatches()) return;
    ReceiptTypeChoice choice;
    choice.kind = type->kind;
    // For kind 1 the first word is cut off: "A1 Receipt" becomes "Receipt". The other kinds keep
    // the whole text.
    choice.name = type->kind == 1 ? type->text.section(QLatin1Char(' '), 1) : type->text;
    DispatchOutcome o;
    if (!runGuarded([&] {
            // The request goes in on the Check road and so carries no sheet; the receipt to book
            // comes out of the printing.
            o = printAndBook(Db::shared(), collectionRequest(ConfirmRoad::Check), choice, m_finder->officeCode(), *m_printer, *m_invoicing, this,
                             modelText);
        }))
        return;
    if (!o.message.isEmpty())
        Messages::tell(o.message, o.result == DispatchOutcome::Result::Voided ? MsgIcon::Warning : MsgIcon::Information);
    // The box to mend: the receipt type, or one of the buyer's texts.
    ReceiptPanel* receipt = m_receiptPanel;
    switch (o.mend) {
    case DispatchOutcome::Mend::Nothing: break;
    case DispatchOutcome::Mend::ReceiptType: receipt->focusReceiptType(); break;
    case DispatchOutcome::Mend::BuyerName: receipt->focusBuyer(BuyerBox::Name); break;
    case DispatchOutcome::Mend::BuyerTaxNumber: receipt->focusBuyer(BuyerBox::TaxNumber); break;
    case DispatchOutcome::Mend::BuyerAddress: receipt->focusBuyer(BuyerBox::Address); break;
    case DispatchOutcome::Mend::BuyerAccount: receipt->focusBuyer(BuyerBox::Account); break;
    }
    if (o.printDone) m_receiptPanel->setButtonEnabled(ReceiptPanel::Button::Print, false);
    if (o.confirmAgain) m_receiptPanel->setButtonEnabled(ReceiptPanel::Button::Confirm, true);
    // Applied after confirmAgain, so if an outcome sets both, the confirm button ends up off.
    if (o.confirmBlocked) m_receiptPanel->setButtonEnabled(ReceiptPanel::Button::Confirm, false);
    if (o.closeOtherItems && m_receiptPanel->otherItemsMode()) m_receiptPanel->clearReceipt();
    if (o.booking.ok) m_services->collectionConfirmed();
    if (o.refreshPayer) {
        // As a click on the payer does: its receivables read again, the receipt emptied;
        // with no payer chosen in the tree the receipt panel is closed.
        const bool chosen = m_finder->currentNode(payerType());
        afterCollection(/*asPayerClick=*/true);
        if (!chosen) m_receiptPanel->hide();
    }
    // Undoes the switching off that confirmClicked does before it asks about printing.
    if (o.otherItemsAgain) m_receiptPanel->setButtonEnabled(ReceiptPanel::Button::OtherItems, true);
}

void frm前台收款处理::fixedAmountClicked()
{
    m_services->fixedAmountClicked();
}

void frm前台收款处理::scanPayClicked()
{
    m_services->scanPayClicked();
}

void frm前台收款处理::buyerTitlesClicked()
{
    m_services->buyerTitlesClicked();
}

bool frm前台收款处理::eInvoiceChosen() const
{
    return m_services->eInvoiceChosen();
}

const std::optional<ScanPayment>& frm前台收款处理::pendingScanPayment() const
{
    return m_services->pendingScanPayment();
}

// Takes ownership of what it is given. A null argument leaves the present object in place, so one
// can be replaced without the other and printClicked still has both to dereference.
void frm前台收款处理::setPrinting(std::unique_ptr<ReceiptPrinter> printer, std::unique_ptr<InvoicingDialog> invoicing)
{
    if (printer) m_printer = std::move(printer);
    if (invoicing) m_invoicing = std::move(invoicing);
}

// --- controls ---------------------------------------------------------------------------

void frm前台收款处理::buildControls()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 0);
    auto* body = new QHBoxLayout;
    root->addLayout(body, 1);

    // Left column: office, payer trees, locate bar.
    m_finder = new DeskPayerFinder(this);
    body->addWidget(m_finder, 1);

    // Right column: payer header with the payer type, the open receivables, the total.
    auto* right = new QVBoxLayout;
    // Stretch 3 against the finder's 1: in a window 1000 pixels wide the payer trees get roughly
    // 250 and this column 750, as far as the minimum sizes allow.
    body->addLayout(right, 3);
    m_header = new DeskPayerHeader(this);
    right->addWidget(m_header);
    m_receivables = new DeskReceivablesList(m_state, this);
    right->addWidget(m_receivables, 1);
    m_chargeStrip = new DeskChargeStrip(this);
    right->addWidget(m_chargeStrip);
    root->addWidget(makeOperatorStatusBar(this));

    // Last, because its wiring sets callbacks on the finder, the header, the list and the charge
    // strip created above.
    buildOverlayPanels();
}

// Creates the panels that lie over the list and connects all parts of the screen. The panels are
// children of this window but are in no layout, so placeOverlays sets their geometry by hand.
void frm前台收款处理::buildOverlayPanels()
{
    // Overlay panels over the open-receivables frame: the merge lists under their
    // titles with the buttons 确定, 删除 and 退出 below them.
    m_mergePanel = new DeskMergePanel(this, QStringLiteral("Picture3"), QStringLiteral("合并收款业户列表"), QStringLiteral("List5"),
                                      {QStringLiteral("Command12"), QStringLiteral("Command13"), QStringLiteral("Command14")});
    m_parkingMergePanel = new DeskMergePanel(this, QStringLiteral("Picture5"), QStringLiteral("车位合并收款列表"), QStringLiteral("List1"),
                                             {QStringLiteral("Command25"), QStringLiteral("Command24"), QStringLiteral("Command23")});

    // The collection history, with the payer's other-items receipts.
    m_historyPanel = new DeskHistoryPanel(this);
    m_historyPanel->guarded = [this](const QString& what, const std::function<void()>& work) { guarded(what, work); };
    m_historyPanel->sortChanged = [this] { historyClicked(); };

    // The receipt details: the lines the ticks made, with the receipt's choices.
    m_receiptPanel = new ReceiptPanel(m_state, this);
    // "已开票据查询": the cashier's receipt query, shown modally over the desk.
    connect(m_receiptPanel, &ReceiptPanel::issuedRequested, this, [this] { frm票据查询::openFromFrontDesk(this); });
    // Stays hidden here. openingLists fills it with the payment methods, and the constructor hands
    // it to the desk services.
    m_fixedAmountMethods = namedComboBox(this, QStringLiteral("Combo10"));
    m_fixedAmountMethods->hide();

    // Wiring.
    auto run = [this](const QString& what, const std::function<void()>& work) { guarded(what, work); };
    m_finder->guarded = run;
    m_finder->nodeFound = [this](QTreeWidgetItem* n) {
        if (payerType() == PayerType::Merchant)
            merchantNodeClicked(n);
        else
            parkingNodeClicked(n);
    };
    // Once the locate text changes, the rows on screen no longer count: with the state cleared
    // there are no ticks left to confirm. refreshReceipt comes last because it reads the emptied
    // state.
    m_finder->locateEdited = [this] {
        m_receivables->clear();
        m_state.clear();
        refreshReceipt();
    };
    m_receivables->hideReceipt = [this] { m_receiptPanel->hide(); };
    m_receivables->ticksChanged = [this] { refreshReceipt(); };
    // Passes the payer on as given, with all its keys, whereas reloadCurrent narrows it to the one
    // in the header.
    m_receivables->readAgain = [this](const Payer& p) { loadRows(p); };
    m_finder->officeActivated = [this] { chooseOffice(); };
    m_header->kindClicked = [this](int i) { choosePayerKind(i); };
    m_finder->nodeClicked = [this](PayerType kind, QTreeWidgetItem* n) {
        switch (kind) {
        case PayerType::Merchant: merchantNodeClicked(n); break;
        case PayerType::Household: householdNodeClicked(n); break;
        case PayerType::Parking: parkingNodeClicked(n); break;
        }
    };
    connect(m_receiptPanel, &ReceiptPanel::confirmRequested, this, [this] { confirmClicked(); });
    connect(m_receiptPanel, &ReceiptPanel::printRequested, this, [this] { printClicked(); });
    m_receivables->orderChosen = [this] { orderChanged(); };
    m_header->setRequests({[this] { mergeContractsClicked(); }, [this] { mergeHouseholdsClicked(); }, [this] { mergeParkingClicked(); }});
    m_mergePanel->setRequests(
        {[this] { loadMergedClicked(); }, [this] { m_mergePanel->removeCurrent(); }, [this] { m_mergePanel->closeList(); }});
    m_parkingMergePanel->setRequests({[this] { loadParkingMergedClicked(); }, [this] { m_parkingMergePanel->removeCurrent(); },
                                      [this] { m_parkingMergePanel->hide(); }});
    m_historyPanel->otherItemsClicked = [this] { showOtherItemsClicked(); };
    m_receivables->historyRequested = [this] { historyClicked(); };
    m_chargeStrip->setRequests({[this] { receiptDetailsClicked(); }, [this] { closeScreen(this); }});
}

// Reads the opening lists under one guard. An error skips everything after it: if the receipt
// types fail, the offices and payment methods are already in place but the staff list stays
// unfilled.
void frm前台收款处理::openingLists()
{
    const Session& s = Session::current();
    guarded(QStringLiteral("读取收款选项"), [&] {
        Db& db = Db::shared();
        m_finder->listOffices(db, s.CurrentUserNo);

        const QList<PaymentMethod> methods = paymentMethods(db);
        m_receiptPanel->setPaymentMethods(methods);
        // The method's id is stored with its name, so the choice can be read back by id. The
        // receipt panel gets the same list.
        for (const PaymentMethod& m : methods) m_fixedAmountMethods->addItem(m.name, m.id);
        m_fixedAmountMethods->setCurrentIndex(defaultPaymentMethod(methods));

        const QList<ReceiptTypeEntry> types = receiptTypes(db, s.CurrentDeptNo);
        m_receiptPanel->setReceiptTypes(types, defaultReceiptType(types, collection::defaultReceiptTypeFile().value_or(QString())));
        m_receiptPanel->chooseReceiptType();

        const QStringList staff = collectors(db, s.CurrentDeptNo);
        // Finds the user among the collectors, ignoring blanks at either end, and the first match
        // wins: for {"A", "B ", "B"} and user "B" the result is 1. It stays -1 when the user is
        // not on the list.
        int me = -1;
        for (int i = 0; i < staff.size() && me < 0; ++i)
            if (staff.at(i).trimmed() == s.CurrentUserName.trimmed()) me = i;
        m_receiptPanel->setStaff(staff, me);
    });
}

// Switching the office drops everything tied to the former one: the fee items are read again,
// since their taxes are looked up by office code, the tree is rebuilt, and payer, rows, contacts
// and totals are emptied.
void frm前台收款处理::chooseOffice()
{
    if (!m_finder->officeChosen()) return;
    m_header->enableKinds();
    m_header->setKindCaption(QStringLiteral("收费对象：") + m_header->kindText(payerType()));
    m_finder->officeChanged();
    m_receiptPanel->invoicingItems();
    m_finder->buildShownTree();
    resetForPayer();
    m_header->clear();
    m_chargeStrip->clear();
    m_services->clearContacts();
    m_receiptPanel->emptyTotals();
    m_state.clear();
}

void frm前台收款处理::choosePayerKind(int index)
{
    if (!m_finder->officeChosen()) {
        Messages::tell(QStringLiteral("请选择管理处！"));
        m_finder->focusOffice();
        return;
    }
    // These two positions act as buttons: they open the history and leave the payer type and the
    // rows as they are.
    if (index == 2 || index == 3) {
        historyClicked();
        return;
    }
    m_header->checkKindAt(index);
    // The position maps 4 to merchant, 0 to household and what remains to parking.
    m_finder->chooseKind(index == 4 ? PayerType::Merchant : index == 0 ? PayerType::Household : PayerType::Parking);
    resetForPayer();
    m_header->clear();
    // The merge lists must not outlive the switch: while one is visible, a tree click adds to it,
    // and m_mergePanel serves both contracts and households.
    m_mergePanel->closeList();
    m_parkingMergePanel->closeList();
    m_state.clear();
    m_finder->showKind();
    m_header->showKind(payerType());
    m_header->setKindCaption(QStringLiteral("收款对象：") + m_header->kindCaptionAt(index));
    m_finder->listLocateWays();
}

void frm前台收款处理::placeOverlays()
{
    const QRect r = m_receivables->geometry();
    // The merge lists and the history cover exactly the receivables list.
    for (QFrame* p : std::initializer_list<QFrame*>{m_mergePanel, m_parkingMergePanel, m_historyPanel}) p->setGeometry(r);
    // The receipt details cover the lower part of the list down to the collection frame,
    // leaving the ticked receivables above in view where the window is tall enough.
    const QRect all(r.topLeft(), m_chargeStrip->geometry().bottomRight());
    // The panel gets its minimum height plus 140, or three fifths of the area if that is more, but
    // no more than the whole. With an area of 500, a minimum of 200 gives 340, one of 120 gives
    // 300, and one of 400 is cut from 540 to 500.
    const int h = std::min(all.height(), std::max(m_receiptPanel->minimumSizeHint().height() + 140, all.height() * 3 / 5));
    // QRect counts its bottom row as part of the rectangle, hence the + 1: for rows 0 to 499 and h
    // = 340 the top is 160, and rows 160 to 499 are exactly 340.
    m_receiptPanel->setGeometry(QRect(QPoint(all.left(), all.bottom() - h + 1), all.bottomRight()));
}

void frm前台收款处理::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // No layout moves the overlays, so without this call they would keep their old place and size
    // when the window is resized.
    placeOverlays();
}
