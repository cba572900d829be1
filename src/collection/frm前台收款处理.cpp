#include "collection/frm前台收款处理.h"
#include "collection/frm前台收款处理_columns.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "collection/deskhistorypanel.h"
#include "collection/deskmergepanel.h"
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
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/settings.h"
#include "common/statusbar.h"
#include "common/textcodec.h"
#include "common/windowhost.h"
#include "property/buildingrange.h"
#include "receipts/frm票据查询.h"
#include "receipts/receiptstore.h"
#include "receivables/frm应收金额调整.h"
#include "receivables/monthclosing.h"

using namespace collection;

namespace {

using desknodes::kKeyRole;
using desknodes::kTagRole;
using desknodes::kContractNoRole;
using desknodes::kPartyRole;
using desknodes::kOverdueRole;
const QColor kDue(249, 243, 214);
const QColor kMatch(255, 229, 153);
const QColor kHit(217, 233, 253);
const QString kUnticked = QStringLiteral("☐");
const QString kTicked = QStringLiteral("☑");

// Restores the pointer when a handler ends, however it ends.
struct BusyPointer {
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
};

QString nodeKey(QTreeWidgetItem* n)
{
    return n ? n->data(0, kKeyRole).toString() : QString();
}

void unmark(QTreeWidgetItem* n)
{
    n->setForeground(0, Qt::black);
    QFont f = n->font(0);
    f.setBold(false);
    n->setFont(0, f);
    n->setSelected(false);
}

void setBold(QTreeWidgetItem* n, bool bold)
{
    QFont f = n->font(0);
    f.setBold(bold);
    n->setFont(0, f);
}

} // namespace

void frm前台收款处理::guarded(const QString& what, const std::function<void()>& work)
{
    runGuarded(
        [&] {
            BusyPointer busy;
            work();
        },
        [&](const DbError& e) {
            m_receivables->setVisible(true);
            m_history->setVisible(true);
            Messages::info(QStringLiteral("%1失败。\n错误描述：%2").arg(what, e.text()));
        });
}

frm前台收款处理::frm前台收款处理(QWidget* parent)
    : QWidget(parent), m_printer(std::make_unique<LayoutReceiptPrinter>()), m_invoicing(makeInvoicingDialog())
{
    setObjectName(QStringLiteral("frm前台收款处理"));
    setWindowTitle(QStringLiteral("日常收款处理"));
    resize(1000, 700);
    buildControls();
    m_state.setTaxLookup([this](const QString& code) { return lineTaxOf(findFeeItemTax(m_feeItems, code)); });
    m_receiptPanel->payerText = [this] { return otherItemsPayer(); };
    m_receiptPanel->saveOtherItems = [this] { return saveOtherItems(); };
    m_receiptPanel->abandonDaily = [this] {
        m_state.untickAll();
        for (int i = 0; i < m_state.rows().size(); ++i) showTick(i);
        m_totals[0]->setText(QStringLiteral("0"));
        m_receiptPanel->clearTotals();
    };
    m_receiptPanel->lockReceivables = [this] { m_receivables->setEnabled(false); };
    m_receiptPanel->unlockReceivables = [this] { m_receivables->setEnabled(true); };
    m_receiptPanel->invoicingItems = [this] {
        guarded(QStringLiteral("读取收费项目"), [&] { m_feeItems = feeItemTaxes(Db::shared(), officeCode(), TaxAccountTaken::FirstWord); });
        m_receiptPanel->setFeeItems(m_feeItems);
    };
    openingLists();
    m_services =
        std::make_unique<collection::DeskServices>(*this, collection::DeskControls{m_receiptPanel, m_office, m_fixedAmountMethods, {m_totals[4], m_totals[5]}});
    m_services->load();
    maximiseOnActivation(this);
    offerUnbookedReceipts();
}

void frm前台收款处理::offerUnbookedReceipts()
{
    const Session& s = Session::current();
    QList<receipt::UnbookedReceipt> found;
    guarded(QStringLiteral("读取未记账票据"), [&] { found = receipt::unbookedReceipts(Db::shared(), s.CurrentDeptNo); });
    if (found.isEmpty()) return;
    QStringList lines;
    for (const receipt::UnbookedReceipt& r : found)
        lines << QStringLiteral("%1 %2  %3  %4元  %5").arg(r.book, r.number, userDateText(r.issued), r.total.toString(2), r.payer);
    const QString text = QStringLiteral("以下票据已开出，但所收款项没有记账，不计入收款：\n") + lines.join(QLatin1Char('\n')) +
                         QStringLiteral("\n\n是否现在作废这些票据？作废后请收回票据，重新收款。");
    if (!Messages::askYesNo(text, QStringLiteral("未记账票据"))) return;
    guarded(QStringLiteral("作废未记账票据"), [&] {
        for (const receipt::UnbookedReceipt& r : found)
            receipt::voidSheet(Db::shared(), r.id, QStringLiteral("收款未记账"), {s.CurrentDeptNo, s.CurrentUserNo, s.CurrentUserName});
    });
}

QString frm前台收款处理::officeCode() const
{
    return m_office->currentData().toString();
}

// Empties the grids, the receipt's payer fields and totals, and hides the side panels.
void frm前台收款处理::resetForPayer()
{
    m_receiptPanel->clearReceipt();
    m_receivables->clearBody();
    m_historyPanel->clear();
    m_receiptPanel->hide();
    m_historyPanel->hide();
    m_state.clear();
    m_totals[0]->setText(QStringLiteral("0"));
    m_receiptPanel->clearTotals();
    m_tickDue->setChecked(false);
    addOtherButton->setEnabled(false);
}

void frm前台收款处理::loadRows(const Payer& payer)
{
    guarded(QStringLiteral("读取应收列表"), [&] {
        const ReceivableOrder order = m_receivableOrder[1]->isChecked() ? ReceivableOrder::ByMonth : ReceivableOrder::ByItem;
        const QList<OpenReceivable> rows = openReceivables(Db::shared(), payer.kind, payer.keys, order);
        m_state.load(payer, rows);
        fillGrid();
        refreshReceipt();
    });
}

void frm前台收款处理::fillGrid()
{
    m_receivables->setVisible(false);
    m_receivables->clearBody();
    const QList<OpenReceivable>& rows = m_state.rows();
    const PayerKind kind = m_state.payer().kind;
    const QList<bool> shaded = shadedRows(kind, rows, monthKeyOf(QDate::currentDate()));
    m_receivables->setRows(int(rows.size()) + 1);
    for (int i = 0; i < rows.size(); ++i) {
        const OpenReceivable& r = rows.at(i);
        const int g = i + 1;
        const QStringList cells{QString::number(g),  kUnticked,
                                itemText(kind, r),   r.month,
                                amountText(kind, r), r.account,
                                QStringLiteral("…"), r.note,
                                r.itemCode,          QString::number(r.id)};
        for (int c = 0; c < frontdesk::kRecCols; ++c) m_receivables->setTextMatrix(g, c, cells.at(c));
        if (shaded.at(i))
            for (int c = shadedFromTickCell(kind) ? frontdesk::kRecTick : frontdesk::kRecItem; c < frontdesk::kRecCols; ++c)
                m_receivables->setCellBackColor(g, c, kDue);
    }
    // The item to the note widen to their longest text; they never narrow while the screen is open.
    const QFontMetrics fm(m_receivables->font());
    for (int c = frontdesk::kRecFirstWidened; c <= frontdesk::kRecLastWidened; ++c) {
        int widest = 0;
        for (int g = 1; g <= rows.size(); ++g) widest = std::max(widest, fm.horizontalAdvance(m_receivables->TextMatrix(g, c)));
        const int twips = (widest + 16) * Grid::kTwipsPerPixel;
        if (twips > m_receivables->ColWidth(c)) m_receivables->setColWidth(c, twips);
    }
    m_receivables->setVisible(true);
}

void frm前台收款处理::showTick(int row)
{
    m_receivables->setTextMatrix(row + 1, frontdesk::kRecTick, m_state.isTicked(row) ? kTicked : kUnticked);
}

void frm前台收款处理::refreshReceipt()
{
    m_totals[0]->setText(m_state.tickedTotalText());
    m_receiptPanel->showLines();
    if (!m_receiptPanel->otherItemsMode()) addOtherButton->setEnabled(!m_state.lines().isEmpty() && m_state.receiptChoice().recordsReceipt);
}

void frm前台收款处理::merchantNodeClicked(QTreeWidgetItem* node)
{
    if (!node) return;
    const QString key = nodeKey(node);
    if (!m_mergePanel->isVisible()) resetForPayer();
    if (key.startsWith(QLatin1Char('H'))) {
        const QString no = node->data(0, kContractNoRole).toString();
        if (m_mergePanel->isVisible()) {
            QString msg;
            if (!m_mergePanel->add({node->text(0), no}, &msg)) Messages::info(msg);
            return;
        }
        m_payerBoxes[10]->setText(no);
        m_payerBoxes[11]->setText(node->data(0, kPartyRole).toString());
        m_payerBoxes[13]->setText(node->data(0, kOverdueRole).toBool() ? QStringLiteral("已超期") : QString());
        m_payerBoxes[12]->setText(node->data(0, kTagRole).toString());
        m_payerTexts[0]->setText(m_payerBoxes[11]->text());
        m_payerTexts[2]->setText(m_payerBoxes[12]->text());
        guarded(QStringLiteral("读取商户信息"), [&] {
            if (const auto t = contractTenant(Db::shared(), no)) {
                m_payerTexts[1]->setText(t->taxNo);
                m_payerTexts[3]->setText(t->account);
            }
        });
        Payer p;
        p.kind = PayerKind::Contract;
        p.keys = QStringList{no};
        p.name = m_payerBoxes[11]->text();
        loadRows(p);
        return;
    }
    if (key.startsWith(QLatin1Char('@')) && node->childCount() == 0) {
        const QString building = nodeKey(node->parent()).mid(1).section(QLatin1Char(' '), 0, 0);
        guarded(QStringLiteral("读取已中止合同"), [&] {
            for (const ContractNode& c : terminatedContracts(Db::shared(), building.toLongLong(), node->data(0, kTagRole).toString()))
                addContractNode(node, QStringLiteral("H") + c.contractNo + QStringLiteral("L") + building, c);
            node->setExpanded(true);
        });
    }
    if (!m_mergePanel->isVisible())
        for (int i : {10, 11, 12, 13}) m_payerBoxes[i]->clear();
}

void frm前台收款处理::householdNodeClicked(QTreeWidgetItem* node)
{
    resetForPayer();
    for (QLineEdit* t : m_payerBoxes) t->clear();
    if (!node) return;
    const QString key = nodeKey(node);
    if (key.startsWith(QLatin1Char('$')) && node->childCount() == 0) {
        guarded(QStringLiteral("读取业户"), [&] {
            for (const HouseholdNode& h : householdsOfBuilding(Db::shared(), key.mid(1).toLongLong()))
                addNode(PayerType::Household, node, QStringLiteral("@%1 %2").arg(h.unitId).arg(h.householdId), h.text);
            node->setExpanded(true);
        });
        return;
    }
    if (!key.startsWith(QLatin1Char('@'))) return;
    const QString household = key.section(QLatin1Char(' '), 1);
    guarded(QStringLiteral("读取业户信息"), [&] {
        const auto s = householdSummary(Db::shared(), household.toLongLong());
        if (m_mergePanel->isVisible()) {
            if (!s) return;
            QString msg;
            const QString text = s->address + QLatin1Char(' ') + s->name;
            if (!m_mergePanel->add({text, household}, &msg)) Messages::info(msg);
            return;
        }
        m_shown.household = household;
        if (s) {
            m_payerBoxes[0]->setText(s->address);
            m_payerBoxes[1]->setText(s->name);
            m_payerBoxes[2]->setText(s->natureName);
            m_payerBoxes[3]->setText(s->mobile);
            m_payerBoxes[4]->setText(s->phone);
        }
        Payer p;
        p.kind = PayerKind::Household;
        p.keys = QStringList{household};
        p.name = m_payerBoxes[1]->text();
        loadRows(p);
        mergeHouseholdsButton->setEnabled(true);
    });
}

void frm前台收款处理::parkingNodeClicked(QTreeWidgetItem* node)
{
    if (node && garageTree->currentItem() != node) garageTree->setCurrentItem(node);
    resetForPayer();
    m_shown.parkingId.clear();
    m_shown.parkingKind.clear();
    if (!node) return;
    const QString key = nodeKey(node);
    const bool rented = key.startsWith(QLatin1Char('D'));
    if (!rented && !key.startsWith(QLatin1Char('Q'))) return;
    const QString id = node->data(0, kTagRole).toString();
    const QString kind = rented ? QStringLiteral("登记") : QStringLiteral("产权");
    guarded(QStringLiteral("读取车位信息"), [&] {
        const auto p = rented ? registration(Db::shared(), id.toLongLong()) : ownedSpace(Db::shared(), id.toLongLong());
        if (!p) {
            // The frame names nobody rather than the payer shown before.
            for (int i = 5; i <= 9; ++i) m_payerBoxes[i]->clear();
            // A registration that no longer exists names no payer: nothing is loaded.
            if (rented) {
                Messages::tell(QStringLiteral("该车位登记已不存在，请重新生成收费对象树。"));
                return;
            }
            // An owned space that no longer exists still has its receivables, kept by its key.
            m_shown.parkingId = id;
            m_shown.parkingKind = kind;
            Payer payer;
            payer.kind = PayerKind::ParkingOwned;
            payer.keys = QStringList{id};
            payer.parkingKind = kind;
            loadRows(payer);
            return;
        }
        m_payerBoxes[5]->setText(p->owner);
        m_shown.parkingId = id;
        m_payerBoxes[6]->setText(node->parent() && node->parent()->parent() ? node->parent()->parent()->text(0) : QString());
        m_payerBoxes[7]->setText(p->space);
        m_payerBoxes[8]->setText(p->plate);
        m_payerBoxes[9]->setText(p->phone);
        m_shown.parkingKind = kind;
        m_payerTexts[0]->setText(p->owner);
        if (rented && m_parkingMergePanel->isVisible()) {
            QString msg;
            if (!m_parkingMergePanel->add({m_payerBoxes[6]->text() + QLatin1Char(' ') + m_payerBoxes[7]->text() + QLatin1Char(' ') + m_payerBoxes[8]->text() +
                                    QLatin1Char(' ') + m_payerBoxes[5]->text(),
                                id},
                               &msg))
                Messages::info(msg, Messages::programName());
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

void frm前台收款处理::receivableClicked(int row, int col)
{
    if (row < 1 || row > m_state.rows().size()) return;
    m_receiptPanel->hide();
    if (col == frontdesk::kRecSplit) {
        splitRow(row);
        return;
    }
    const ::Outcome o = m_state.toggle(row - 1);
    if (!o.message.isEmpty()) Messages::tell(o.message);
    showTick(row - 1);
    refreshReceipt();
}

void frm前台收款处理::splitRow(int row)
{
    if (m_state.isTicked(row - 1)) {
        Messages::show(QStringLiteral("您已经选择了该行作收款，不能拆分！\n先取消选择，然后再作拆分"), Messages::appTitle(), MsgIcon::None,
                       MsgButtons::Ok);
        return;
    }
    const OpenReceivable& r = m_state.rows().at(row - 1);
    SplitSource source;
    source.id = r.id;
    const PayerKind kind = m_state.payer().kind;
    source.itemText = itemText(kind, r);
    source.month = r.month;
    source.amountText = amountText(kind, r);
    source.account = r.account;
    source.itemCode = r.itemCode;
    // The parts are open rows of the same payer: the list is read again to show them,
    // and the rows ticked before keep their ticks.
    const Payer payer = m_state.payer();
    const QList<qint64> ticked = m_state.tickedIds();
    if (!frm应收金额调整::splitRow(source, this)) return;
    loadRows(payer);
    for (int i = 0; i < m_state.rows().size(); ++i)
        if (ticked.contains(m_state.rows().at(i).id)) {
            m_state.tick(i);
            showTick(i);
        }
    refreshReceipt();
}

void frm前台收款处理::tickDueClicked(bool on)
{
    if (on) {
        const ::Outcome o = m_state.tickDue(monthKeyOf(QDate::currentDate()));
        if (!o.message.isEmpty()) Messages::tell(o.message);
    } else {
        m_state.untickAll();
    }
    for (int i = 0; i < m_state.rows().size(); ++i) showTick(i);
    refreshReceipt();
}

void frm前台收款处理::chooseReceiptType()
{
    m_receiptPanel->chooseReceiptType();
}

void frm前台收款处理::reloadCurrent()
{
    Payer p = m_state.payer();
    if (m_type == PayerType::Merchant) {
        p.kind = PayerKind::Contract;
        p.keys = QStringList{m_payerBoxes[10]->text()};
    } else if (m_type == PayerType::Household) {
        p.kind = PayerKind::Household;
        p.keys = QStringList{m_shown.household};
    } else {
        const QString kind = m_shown.parkingKind;
        p.kind = kind == QStringLiteral("登记") ? PayerKind::ParkingRegistration : PayerKind::ParkingOwned;
        p.keys = QStringList{m_shown.parkingId};
    }
    loadRows(p);
}

void frm前台收款处理::orderChanged()
{
    reloadCurrent();
}

void frm前台收款处理::mergeContractsClicked()
{
    if (m_mergePanel->isVisible()) {
        m_mergePanel->closeList();
        return;
    }
    m_mergePanel->open(PayerKind::ContractMerge, {{m_payerBoxes[10]->text() + QLatin1Char(' ') + m_payerBoxes[11]->text(), m_payerBoxes[10]->text()}});
    resetForPayer();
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
    const QString household = m_shown.household;
    m_mergePanel->open(PayerKind::Household, {{m_payerBoxes[0]->text() + QLatin1Char(' ') + m_payerBoxes[1]->text(), household}});
    resetForPayer();
    placeOverlays();
    m_mergePanel->show();
    m_mergePanel->raise();
}

void frm前台收款处理::loadMergedClicked()
{
    const QStringList keys = m_mergePanel->keys();
    if (keys.isEmpty()) {
        m_mergePanel->closeList();
        return;
    }
    Payer p;
    p.kind = m_mergePanel->kind();
    p.keys = keys;
    p.name = p.kind == PayerKind::Household ? m_payerBoxes[1]->text() : m_payerBoxes[11]->text();
    loadRows(p);
    m_mergePanel->closeList();
}

void frm前台收款处理::removeMergedClicked()
{
    m_mergePanel->removeCurrent();
}

void frm前台收款处理::closeMergedClicked()
{
    m_mergePanel->closeList();
}

void frm前台收款处理::mergeParkingClicked()
{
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
    QTreeWidgetItem* node = garageTree->currentItem();
    const QString key = nodeKey(node);
    if (!node || !key.startsWith(QLatin1Char('D'))) return;
    const QString id = node->data(0, kTagRole).toString();
    m_parkingMergePanel->add(
        {m_payerBoxes[6]->text() + QLatin1Char(' ') + m_payerBoxes[7]->text() + QLatin1Char(' ') + m_payerBoxes[8]->text() + QLatin1Char(' ') + m_payerBoxes[5]->text(),
         id});
    resetForPayer();
}

void frm前台收款处理::removeParkingMergedClicked()
{
    m_parkingMergePanel->removeCurrent();
}

void frm前台收款处理::showOtherItemsClicked()
{
    m_historyPanel->Check7_Click(Session::current().CurrentDeptNo, m_payerBoxes[11]->text());
}

void frm前台收款处理::loadParkingMergedClicked()
{
    const QStringList keys = m_parkingMergePanel->keys();
    if (keys.isEmpty()) return;
    m_parkingMergePanel->closeList();
    Payer p;
    p.kind = PayerKind::ParkingRegistration;
    p.keys = keys;
    p.name = m_payerBoxes[5]->text();
    p.parkingKind = QStringLiteral("登记");
    loadRows(p);
}

void frm前台收款处理::historyClicked()
{
    HistoryPayer kind;
    QString key;
    QString missing;
    if (m_type == PayerType::Household) {
        kind = HistoryPayer::Household;
        key = m_shown.household;
        missing = QStringLiteral("尚未选择业主,请选择业主!");
    } else if (m_type == PayerType::Parking) {
        kind =
            m_shown.parkingKind == QStringLiteral("登记") ? HistoryPayer::ParkingRegistration : HistoryPayer::ParkingOwned;
        key = m_shown.parkingId;
        missing = QStringLiteral("尚未选择车主,请选择车主!");
    } else {
        kind = HistoryPayer::Contract;
        key = m_payerBoxes[10]->text();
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

void frm前台收款处理::locateValueChanged()
{
    m_locate.restart();
    m_locateButton->setText(m_locate.caption());
    m_receivables->clearBody();
    m_state.clear();
    refreshReceipt();
    if (m_type == PayerType::Household) return;
    for (QTreeWidgetItem* n : nodes(m_type)) {
        n->setBackground(0, QBrush());
        setBold(n, false);
    }
}

void frm前台收款处理::locateClicked()
{
    if (m_locateBy->currentIndex() < 0) {
        Messages::tell(QStringLiteral("请选择定位方式！"));
        m_locateBy->setFocus();
        return;
    }
    const QString k = m_locateValue->text().trimmed();
    if (k.isEmpty()) {
        Messages::tell(QStringLiteral("请输入定位关键字！"));
        m_locateValue->setFocus();
        return;
    }
    if (m_type == PayerType::Household) return;
    const QList<QTreeWidgetItem*>& list = nodes(m_type);
    QTreeWidget* tw = tree(m_type);
    if (m_type == PayerType::Merchant && m_locateBy->currentIndex() == 1) {
        guarded(QStringLiteral("按商铺编号定位"), [&] {
            const QStringList contracts = contractsByShopNumber(Db::shared(), officeCode(), k);
            for (QTreeWidgetItem* n : list) unmark(n);
            if (contracts.isEmpty()) {
                Messages::tell(QStringLiteral("未能定位到您所查询的客户信息！"));
                return;
            }
            for (const QString& no : contracts)
                for (QTreeWidgetItem* n : list)
                    if (n->text(0).contains(no)) {
                        tw->setCurrentItem(n);
                        setBold(n, true);
                        merchantNodeClicked(n);
                        break;
                    }
        });
        return;
    }
    QStringList texts;
    for (QTreeWidgetItem* n : list) texts << n->text(0);
    const LocateSearch::Step s = m_locate.next(texts, k);
    for (int p : s.matches) list.at(p - 1)->setBackground(0, s.finished ? QColor(Qt::white) : kMatch);
    if (s.unmark > 0) unmark(list.at(s.unmark - 1));
    m_locateButton->setText(m_locate.caption());
    if (s.found > 0) {
        QTreeWidgetItem* n = list.at(s.found - 1);
        n->setBackground(0, kHit);
        setBold(n, true);
        tw->setCurrentItem(n);
        tw->scrollToItem(n);
        if (m_type == PayerType::Merchant)
            merchantNodeClicked(n);
        else
            parkingNodeClicked(n);
        return;
    }
    Messages::info(s.message, s.finished ? Messages::programName() : Messages::programName());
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
    PayerLink p;
    p.type = m_type;
    p.contractNo = m_payerBoxes[10]->text().trimmed();
    p.householdId = m_shown.household.trimmed().toLongLong();
    p.parkingId = m_shown.parkingId.trimmed().toLongLong();
    p.parkingRegistration = m_shown.parkingKind == QStringLiteral("登记");
    p.none = m_receiptPanel->m_noPayerLink->isChecked();
    return p;
}

QString frm前台收款处理::otherItemsPayer() const
{
    switch (m_type) {
    case PayerType::Merchant: return m_payerBoxes[11]->text().trimmed();
    case PayerType::Household: return m_payerBoxes[0]->text().trimmed() + QLatin1Char(' ') + m_payerBoxes[1]->text().trimmed();
    case PayerType::Parking: {
        const QString garage = m_payerBoxes[6]->text();
        const int blank = garage.indexOf(QLatin1Char(' '));
        return m_payerBoxes[5]->text() + QLatin1Char(' ') + (blank >= 0 ? garage.mid(blank + 1) : garage) + QLatin1Char(' ') + m_payerBoxes[7]->text() +
               QLatin1Char(' ') + m_payerBoxes[8]->text();
    }
    }
    return {};
}

CollectionRequest frm前台收款处理::collectionRequest(ConfirmRoad road) const
{
    const Session& s = Session::current();
    CollectionRequest r;
    r.road = road;
    r.otherItems = m_receiptPanel->otherItemsMode();
    if (!r.otherItems) r.ticked = m_state.tickedIds();
    r.lines = confirmLinesOfReceipt(m_state);
    r.collectionDate = m_receiptPanel->m_collectionDate->date();
    r.issueDate = m_receiptPanel->m_issueDate->date();
    r.paymentMethod = m_paymentMethod->currentIndex() >= 0 ? m_paymentMethod->currentText() : QString();
    r.preIssued = m_receiptPanel->m_preIssued->isChecked();
    r.issuer = issuer->currentText();
    r.collector = payee->currentText();
    r.userNo = s.CurrentUserNo;
    r.userName = s.CurrentUserName.trimmed();
    r.deptNo = s.CurrentDeptNo;
    r.buyer = Buyer{m_payerTexts[0]->text(), m_payerTexts[1]->text(), m_payerTexts[2]->text(), m_payerTexts[3]->text(), m_payerTexts[4]->text()};
    r.payer = payerLink();
    r.accountName = m_payerBoxes[m_type == PayerType::Household ? 1 : m_type == PayerType::Merchant ? 11 : 5]->text();
    if (road == ConfirmRoad::OnChosenSheet) r.sheet = SheetRef{m_receiptPanel->chosenBook(), m_receiptPanel->chosenSheet(), m_receiptPanel->chosenSheetId()};
    // A scan payment taken for this receipt: its order number goes onto the rows the
    // collection books, in the same transaction.
    if (const auto& paid = m_services->pendingScanPayment()) r.orderNumber = paid->orderNumber;
    return r;
}

// A scan payment pays exactly the receipt it was taken for.
bool frm前台收款处理::scanPaymentMatches()
{
    const auto& paid = services().pendingScanPayment();
    if (!paid) return true;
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
    auto matchFirst = [this] {
        ConfirmOutcome check;
        if (!runGuarded([&] { check = confirmCollection(Db::shared(), collectionRequest(ConfirmRoad::Check)); })) return false;
        if (!check.ok) Messages::tell(check.message);
        return check.ok;
    };
    auto book = [this](const EInvoiceRecord& invoice) {
        CollectionRequest r = collectionRequest(ConfirmRoad::ElectronicInvoice);
        r.eInvoice = invoice;
        // The buyer's texts as they stand, as the service was sent them.
        r.buyer.taxNumber = m_payerTexts[1]->text();
        r.buyer.address = m_payerTexts[2]->text();
        r.buyer.account = m_payerTexts[3]->text();
        ConfirmOutcome o;
        QString failed;
        if (!runGuarded([&] { o = confirmCollection(Db::shared(), r); }, [&](const DbError& e) { failed = e.text(); })) return failed;
        return o.ok ? QString() : (o.message.isEmpty() ? QStringLiteral("收款没有记录") : o.message);
    };
    if (!services().issueEInvoice(matchFirst, book)) return;
    services().collectionConfirmed();
    Messages::tell(QStringLiteral("收款处理完成！"));
    afterCollection();
}

bool frm前台收款处理::saveOtherItems()
{
    ConfirmOutcome o;
    if (!runGuarded([&] { o = confirmCollection(Db::shared(), collectionRequest(ConfirmRoad::OnChosenSheet)); })) return false;
    if (!o.ok) {
        // The payer refusals carry no icon.
        const bool payer = QStringList{QStringLiteral("请选择合同"), QStringLiteral("请选择业主"), QStringLiteral("请选择车主"),
                                       QStringLiteral("请选择车位业主")}
                               .contains(o.message);
        Messages::info(o.message, Messages::appTitle(), payer ? MsgIcon::None : MsgIcon::Information);
        return false;
    }
    m_receiptPanel->dropChosenSheet();
    return true;
}

// After a collection: the receipt emptied and the payer's receivables read again, so
// that the collected ones are gone.
void frm前台收款处理::afterCollection()
{
    m_receiptPanel->clearReceipt();
    m_state.setDailyCollectionInProgress(false);
    m_tickDue->setChecked(false);
    reloadCurrent();
}

void frm前台收款处理::confirmClicked()
{
    if (m_state.tickedRows().isEmpty()) {
        Messages::info(QStringLiteral("没有选择任何收费项目，请至少选择一个收费项目!"));
        return;
    }
    bool closed = false;
    if (!runGuarded([&] {
            closed = MonthClosing::read(Db::shared(), Session::current().CurrentDeptNo).blocksCollection(m_receiptPanel->m_collectionDate->date());
        }))
        return;
    if (closed) {
        Messages::info(MonthClosing::collectionRefused());
        return;
    }
    if (m_paymentMethod->currentIndex() < 0 && !m_receiptPanel->m_preIssued->isChecked()) {
        Messages::info(QStringLiteral("请选择收款方式!"));
        return;
    }
    if (!scanPaymentMatches()) return;
    if (services().eInvoiceChosen()) {
        confirmWithEInvoice();
        return;
    }
    const ReceiptTypeEntry* type = m_receiptPanel->chosenType();
    const bool noRecord = type && type->kind == 0;
    if (!m_receiptPanel->m_noPrint->isChecked()) {
        // Printing: the print books the collection from what the printer hands back.
        otherItemsButton->setEnabled(false);
        if (Messages::askYesNo(QStringLiteral("是否要开始打印票据？"))) printClicked();
        return;
    }
    if (!noRecord) {
        if (!Messages::ask(QStringLiteral("您确定不需要打印发票吗？"))) return;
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
    if (!noRecord) m_receiptPanel->dropChosenSheet();
    services().collectionConfirmed();
    Messages::info(o.message, noRecord ? Messages::systemTitle() : Messages::appTitle());
    afterCollection();
    if (noRecord) m_receiptPanel->hide();
}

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
    choice.name = type->kind == 1 ? type->text.section(QLatin1Char(' '), 1) : type->text;
    DispatchOutcome o;
    if (!runGuarded([&] {
            o = printAndBook(Db::shared(), collectionRequest(ConfirmRoad::Check), choice, officeCode(), *m_printer, *m_invoicing, this,
                             modelText);
        }))
        return;
    if (!o.message.isEmpty())
        Messages::tell(o.message, o.result == DispatchOutcome::Result::Voided ? MsgIcon::Warning : MsgIcon::Information);
    const char* mendBox = nullptr;
    switch (o.mend) {
    case DispatchOutcome::Mend::Nothing: break;
    case DispatchOutcome::Mend::ReceiptType: mendBox = "Combo2"; break;
    case DispatchOutcome::Mend::BuyerName: mendBox = "Text5_0"; break;
    case DispatchOutcome::Mend::BuyerTaxNumber: mendBox = "Text5_1"; break;
    case DispatchOutcome::Mend::BuyerAddress: mendBox = "Text5_2"; break;
    case DispatchOutcome::Mend::BuyerAccount: mendBox = "Text5_3"; break;
    }
    if (mendBox)
        if (QWidget* box = findChild<QWidget*>(QString::fromLatin1(mendBox))) box->setFocus();
    if (o.printDone) printButton->setEnabled(false);
    if (o.confirmAgain) m_confirmButton->setEnabled(true);
    if (o.confirmBlocked) m_confirmButton->setEnabled(false);
    if (o.closeOtherItems && m_receiptPanel->otherItemsMode()) m_receiptPanel->clearReceipt();
    if (o.booking.ok) services().collectionConfirmed();
    if (o.refreshPayer) {
        // As a click on the payer does: its receivables read again, the receipt emptied;
        // with no payer chosen in the tree the receipt panel is closed.
        const QTreeWidget* tree = m_type == PayerType::Household ? m_householdTree : m_type == PayerType::Parking ? garageTree : m_merchantTree;
        const bool chosen = tree && tree->currentItem();
        afterCollection();
        if (!chosen) m_receiptPanel->hide();
    }
    if (o.otherItemsAgain) otherItemsButton->setEnabled(true);
}

void frm前台收款处理::setPrinting(std::unique_ptr<ReceiptPrinter> printer, std::unique_ptr<InvoicingDialog> invoicing)
{
    if (printer) m_printer = std::move(printer);
    if (invoicing) m_invoicing = std::move(invoicing);
}

// --- controls ---------------------------------------------------------------------------

namespace {

using desknodes::kKeyRole;
using desknodes::kTagRole;

int typeIndex(PayerType t)
{
    return t == PayerType::Merchant ? 0 : t == PayerType::Household ? 1 : 2;
}

} // namespace

void frm前台收款处理::buildControls()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 0);
    auto* body = new QHBoxLayout;
    root->addLayout(body, 1);

    buildPayerColumn(body);

    // Right column: payer header with the payer type, the open receivables, the total.
    auto* right = new QVBoxLayout;
    body->addLayout(right, 3);
    buildPayerHeader(right);
    buildReceivablesFrame(right);
    buildChargeStrip(right);
    root->addWidget(makeOperatorStatusBar(this));

    buildOverlayPanels();
}

void frm前台收款处理::buildPayerColumn(QHBoxLayout* body)
{
    // Left column: office, payer trees, locate bar.
    auto* left = new QVBoxLayout;
    m_office = namedComboBox(this, QStringLiteral("Combo3"));
    left->addWidget(m_office);
    trees = new QStackedWidget(this);
    for (auto [t, name] : {std::pair{&m_merchantTree, "TreeView4"}, std::pair{&m_householdTree, "TreeView1"}, std::pair{&garageTree, "TreeView2"}}) {
        *t = new QTreeWidget(this);
        (*t)->setObjectName(QString::fromLatin1(name));
        (*t)->setHeaderHidden(true);
        // Long node texts scroll sideways instead of being cut.
        (*t)->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        (*t)->header()->setStretchLastSection(false);
        trees->addWidget(*t);
    }
    left->addWidget(trees, 1);
    auto* locate = new QWidget(this);
    locate->setObjectName(QStringLiteral("Picture40"));
    auto* ll = new QGridLayout(locate);
    ll->setContentsMargins(0, 0, 0, 0);
    m_locateBy = namedComboBox(locate, QStringLiteral("Combo9"));
    m_locateBy->addItems({QStringLiteral("按客户名称"), QStringLiteral("按商铺编号")});
    m_locateBy->setCurrentIndex(-1);
    m_locateValue = namedLineEdit(locate, QStringLiteral("Text13"));
    m_locateButton = namedButton(locate, QStringLiteral("查询"), QStringLiteral("Command21"));
    ll->addWidget(new QLabel(QStringLiteral("定位"), locate), 0, 0);
    ll->addWidget(m_locateBy, 0, 1, 1, 2);
    ll->addWidget(new QLabel(QStringLiteral("值"), locate), 1, 0);
    ll->addWidget(m_locateValue, 1, 1);
    ll->addWidget(m_locateButton, 1, 2);
    left->addWidget(locate);
    auto* leftBox = new QWidget(this);
    leftBox->setLayout(left);
    leftBox->setMinimumWidth(230);
    leftBox->setMaximumWidth(340);
    body->addWidget(leftBox, 1);
}

void frm前台收款处理::buildPayerHeader(QVBoxLayout* right)
{
    auto* top = new QHBoxLayout;
    right->addLayout(top);
    headers = new QStackedWidget(this);
    top->addWidget(headers, 1);
    const char* labels[14] = {"业户地址", "业户名称", "房屋性质", "联系电话", "",         "车主（车位产权人）", "车库名称",
                              "车位编号", "车 牌 号", "联系电话", "合同编号", "商户名称", "商铺编号",           "合同状态"};
    for (int i = 0; i < 14; ++i) {
        m_payerBoxes[i] = namedLineEdit(this, QStringLiteral("Text2_%1").arg(i));
        m_payerBoxes[i]->setReadOnly(true);
    }
    auto frame = [&](const QString& name, const QString& title, std::initializer_list<int> boxes, QPushButton** button,
                     const QString& buttonName, const QString& caption) {
        auto* g = new QGroupBox(title, this);
        g->setObjectName(name);
        auto* gl = new QGridLayout(g);
        int n = 0;
        for (int i : boxes) {
            const QString label = QString::fromUtf8(labels[i]);
            if (!label.isEmpty()) gl->addWidget(new QLabel(label, g), n / 2, (n % 2) * 2);
            gl->addWidget(m_payerBoxes[i], n / 2, (n % 2) * 2 + 1);
            ++n;
        }
        *button = namedButton(g, caption, buttonName);
        gl->addWidget(*button, (n + 1) / 2, 3);
        headers->addWidget(g);
        return g;
    };
    merchantFrame = frame(QStringLiteral("Frame10"), QStringLiteral("商户信息"), {10, 11, 12, 13}, &mergeContractsButton, QStringLiteral("Command222"),
                    QStringLiteral("合并收费"));
    householdFrame = frame(QStringLiteral("Frame1"), QStringLiteral("业户概要信息"), {0, 1, 2, 3, 4}, &mergeHouseholdsButton, QStringLiteral("Command11"),
                   QStringLiteral("多业户收费"));
    parkingFrame = frame(QStringLiteral("Frame9"), QStringLiteral("车主（车位产权人）信息"), {5, 6, 7, 8, 9}, &mergeParkingButton,
                   QStringLiteral("Command26"), QStringLiteral("合并收费"));
    mergeHouseholdsButton->setEnabled(false);

    auto* frame7 = new QGroupBox(QStringLiteral("收款对象选择"), this);
    frame7->setObjectName(QStringLiteral("Frame7"));
    auto* f7 = new QVBoxLayout(frame7);
    for (auto [i, caption] : {std::pair{4, "商户"}, std::pair{0, "本区域业户"}, std::pair{1, "商户停车收费"}}) {
        m_payerKinds[i] = new QRadioButton(QString::fromUtf8(caption), frame7);
        m_payerKinds[i]->setObjectName(QStringLiteral("Option3_%1").arg(i));
        m_payerKinds[i]->setEnabled(false);
        f7->addWidget(m_payerKinds[i]);
    }
    m_payerKinds[4]->setChecked(true);
    top->addWidget(frame7);
}

void frm前台收款处理::buildReceivablesFrame(QVBoxLayout* right)
{
    m_payerKindLabel = new QLabel(QStringLiteral("收款对象"), this);
    m_payerKindLabel->setObjectName(QStringLiteral("Label5"));
    right->addWidget(m_payerKindLabel);

    receivablesFrame = new QGroupBox(QStringLiteral("应收列表"), this);
    receivablesFrame->setObjectName(QStringLiteral("Frame3"));
    auto* f3 = new QVBoxLayout(receivablesFrame);
    auto* opts = new QHBoxLayout;
    m_receivableOrder[0] = new QRadioButton(QStringLiteral("按项目排序"), receivablesFrame);
    m_receivableOrder[1] = new QRadioButton(QStringLiteral("按应收年月排序"), receivablesFrame);
    for (int i = 0; i < 2; ++i) {
        m_receivableOrder[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        opts->addWidget(m_receivableOrder[i]);
    }
    m_receivableOrder[0]->setChecked(true);
    m_tickDue = new QCheckBox(QStringLiteral("全部已到期的应收账"), receivablesFrame);
    m_tickDue->setObjectName(QStringLiteral("Check1"));
    opts->addWidget(m_tickDue);
    opts->addStretch(1);
    historyButton = namedButton(receivablesFrame, QStringLiteral("收款情况"), QStringLiteral("Command20"));
    opts->addWidget(historyButton);
    f3->addLayout(opts);
    m_receivables = new Grid(receivablesFrame);
    m_receivables->setObjectName(QStringLiteral("MSFlexGrid1"));
    m_receivables->setCols(frontdesk::kRecCols);
    m_receivables->setRows(1);
    m_receivables->setFixedRows(1);
    const QStringList heads{QStringLiteral("序"),
                            QStringLiteral("收"),
                            QStringLiteral("项目"),
                            QStringLiteral("应收年月"),
                            QStringLiteral("应收金额"),
                            QStringLiteral("对应科目"),
                            QStringLiteral("拆分"),
                            QStringLiteral("备注"),
                            QString(),
                            QString()};
    const int widths[frontdesk::kRecCols] = {500, 400, 1800, 1000, 1200, 1100, 500, 3600, 0, 0};
    for (int c = 0; c < frontdesk::kRecCols; ++c) {
        m_receivables->setTextMatrix(0, c, heads.at(c));
        m_receivables->setColWidth(c, widths[c]);
        m_receivables->setColAlignment(c, Grid::AlignCenter);
    }
    f3->addWidget(m_receivables, 1);
    right->addWidget(receivablesFrame, 1);
}

void frm前台收款处理::buildChargeStrip(QVBoxLayout* right)
{
    chargeFrame = new QGroupBox(QStringLiteral("收费处理"), this);
    chargeFrame->setObjectName(QStringLiteral("Frame4"));
    auto* f4 = new QHBoxLayout(chargeFrame);
    for (int i : {0, 4, 5}) {
        m_totals[i] = namedLineEdit(this, QStringLiteral("Text1_%1").arg(i));
        m_totals[i]->setReadOnly(i == 0);
    }
    f4->addWidget(new QLabel(QStringLiteral("合计金额"), chargeFrame));
    f4->addWidget(m_totals[0]);
    f4->addStretch(1);
    receiptButton = namedButton(chargeFrame, QStringLiteral("下一步    票据信息"), QStringLiteral("Command27"));
    quitButton = namedButton(chargeFrame, QStringLiteral("退出日常收费"), QStringLiteral("Command18"));
    f4->addWidget(receiptButton);
    f4->addWidget(quitButton);
    right->addWidget(chargeFrame);
}

void frm前台收款处理::buildOverlayPanels()
{
    // Overlay panels over the open-receivables frame: the merge lists under their
    // titles with the buttons 确定, 删除 and 退出 below them.
    m_mergePanel = new DeskMergePanel(this, QStringLiteral("Picture3"), QStringLiteral("合并收款业户列表"), QStringLiteral("List5"),
                                  {QStringLiteral("Command12"), QStringLiteral("Command13"), QStringLiteral("Command14")});
    m_mergeList = m_mergePanel->list;
    QPushButton *c12 = m_mergePanel->ok, *c13 = m_mergePanel->remove, *c14 = m_mergePanel->quit;
    m_parkingMergePanel = new DeskMergePanel(this, QStringLiteral("Picture5"), QStringLiteral("车位合并收款列表"), QStringLiteral("List1"),
                                  {QStringLiteral("Command25"), QStringLiteral("Command24"), QStringLiteral("Command23")});
    m_parkingMergeList = m_parkingMergePanel->list;
    QPushButton *c25 = m_parkingMergePanel->ok, *c24 = m_parkingMergePanel->remove, *c23 = m_parkingMergePanel->quit;

    // The collection history, with the payer's other-items receipts.
    m_historyPanel = new DeskHistoryPanel(this);
    m_historyPanel->guarded = [this](const QString& what, const std::function<void()>& work) { guarded(what, work); };
    m_historyPanel->sortChanged = [this] { historyClicked(); };
    m_payerKinds[2] = m_historyPanel->byItem;
    m_payerKinds[3] = m_historyPanel->byMonthOrder;
    m_showOtherItems = m_historyPanel->showOtherItems;
    m_history = m_historyPanel->history;
    m_otherReceipts = m_historyPanel->otherItems;

    // The receipt details: the lines the ticks made, with the receipt's choices.
    m_receiptPanel = new ReceiptPanel(m_state, this);
    receiptType = m_receiptPanel->m_receiptType;
    m_paymentMethod = m_receiptPanel->m_paymentMethod;
    payee = m_receiptPanel->m_payee;
    issuer = m_receiptPanel->m_issuer;
    m_lines = m_receiptPanel->m_lines;
    for (int i = 0; i < 5; ++i) m_payerTexts[i] = m_receiptPanel->m_payerTexts[i];
    for (int i = 1; i < 4; ++i) m_totals[i] = m_receiptPanel->m_totals[i];
    m_confirmButton = m_receiptPanel->m_confirmButton;
    addOtherButton = m_receiptPanel->m_addOtherButton;
    // "已开票据查询": the cashier's receipt query, shown modally over the desk.
    connect(m_receiptPanel->m_issuedButton, &QPushButton::clicked, this, [this] { frm票据查询::openFromFrontDesk(this); });
    printButton = m_receiptPanel->m_printButton;
    otherItemsButton = m_receiptPanel->m_otherItemsButton;
    m_fixedAmountMethods = namedComboBox(this, QStringLiteral("Combo10"));
    m_fixedAmountMethods->hide();
    m_totals[4]->hide();
    m_totals[5]->hide();

    // Wiring.
    connect(m_office, &QComboBox::activated, this, [this] { chooseOffice(); });
    for (int i : {0, 1, 4}) connect(m_payerKinds[i], &QRadioButton::clicked, this, [this, i] { choosePayerKind(i); });
    connect(m_merchantTree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) { merchantNodeClicked(n); });
    connect(m_householdTree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) { householdNodeClicked(n); });
    connect(garageTree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) { parkingNodeClicked(n); });
    connect(m_receivables, &Grid::cellClickedAt, this, [this](int r, int c) { receivableClicked(r, c); });
    connect(m_tickDue, &QCheckBox::clicked, this, [this](bool on) { tickDueClicked(on); });
    connect(m_confirmButton, &QPushButton::clicked, this, [this] { confirmClicked(); });
    connect(printButton, &QPushButton::clicked, this, [this] { printClicked(); });
    for (int i = 0; i < 2; ++i) connect(m_receivableOrder[i], &QRadioButton::clicked, this, [this] { orderChanged(); });
    connect(mergeContractsButton, &QPushButton::clicked, this, [this] { mergeContractsClicked(); });
    connect(mergeHouseholdsButton, &QPushButton::clicked, this, [this] { mergeHouseholdsClicked(); });
    connect(c12, &QPushButton::clicked, this, [this] { loadMergedClicked(); });
    connect(c13, &QPushButton::clicked, this, [this] { removeMergedClicked(); });
    connect(c14, &QPushButton::clicked, this, [this] { closeMergedClicked(); });
    connect(mergeParkingButton, &QPushButton::clicked, this, [this] { mergeParkingClicked(); });
    connect(c25, &QPushButton::clicked, this, [this] { loadParkingMergedClicked(); });
    connect(c24, &QPushButton::clicked, this, [this] { removeParkingMergedClicked(); });
    connect(c23, &QPushButton::clicked, m_parkingMergePanel, &QWidget::hide);
    connect(m_showOtherItems, &QCheckBox::clicked, this, [this] { showOtherItemsClicked(); });
    connect(historyButton, &QPushButton::clicked, this, [this] { historyClicked(); });
    connect(m_locateButton, &QPushButton::clicked, this, [this] { locateClicked(); });
    connect(m_locateBy, &QComboBox::activated, this, [this] {
        m_locate.restart();
        m_locateButton->setText(m_locate.caption());
    });
    connect(m_locateValue, &QLineEdit::textEdited, this, [this] { locateValueChanged(); });
    connect(receiptButton, &QPushButton::clicked, this, [this] { receiptDetailsClicked(); });
    connect(quitButton, &QPushButton::clicked, this, [this] { closeScreen(this); });
}

void frm前台收款处理::openingLists()
{
    const Session& s = Session::current();
    guarded(QStringLiteral("读取收款选项"), [&] {
        Db& db = Db::shared();
        for (const DeskOffice& o : deskOffices(db)) m_office->addItem(o.text, o.code);
        m_office->setCurrentIndex(-1);
        m_operatorBuildings = buildingrange::buildingIds(db, s.CurrentUserNo);

        const QList<PaymentMethod> methods = paymentMethods(db);
        for (const PaymentMethod& m : methods) {
            m_paymentMethod->addItem(m.name, m.id);
            m_fixedAmountMethods->addItem(m.name, m.id);
        }
        m_paymentMethod->setCurrentIndex(-1);
        m_fixedAmountMethods->setCurrentIndex(defaultPaymentMethod(methods));

        m_receiptTypes = receiptTypes(db, s.CurrentDeptNo);
        m_receiptPanel->setReceiptTypes(m_receiptTypes);
        receiptType->setCurrentIndex(defaultReceiptType(m_receiptTypes, collection::defaultReceiptTypeFile().value_or(QString())));
        chooseReceiptType();

        const QStringList staff = collectors(db, s.CurrentDeptNo);
        payee->addItems(staff);
        issuer->addItems(staff);
        int me = -1;
        for (int i = 0; i < staff.size() && me < 0; ++i)
            if (staff.at(i).trimmed() == s.CurrentUserName.trimmed()) me = i;
        payee->setCurrentIndex(me);
        issuer->setCurrentIndex(me);
    });
    trees->setCurrentWidget(m_merchantTree);
    headers->setCurrentWidget(merchantFrame);
}

QTreeWidget* frm前台收款处理::tree(PayerType t) const
{
    return t == PayerType::Merchant ? m_merchantTree : t == PayerType::Household ? m_householdTree : garageTree;
}

const QList<QTreeWidgetItem*>& frm前台收款处理::nodes(PayerType t) const
{
    return m_nodes[typeIndex(t)];
}

QTreeWidgetItem* frm前台收款处理::addNode(PayerType t, QTreeWidgetItem* parent, const QString& key, const QString& text,
                                          const QVariant& tag)
{
    auto* n = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree(t));
    n->setText(0, text);
    n->setData(0, kKeyRole, key);
    n->setData(0, kTagRole, tag);
    m_nodes[typeIndex(t)] << n;
    return n;
}

QTreeWidgetItem* frm前台收款处理::addContractNode(QTreeWidgetItem* parent, const QString& key, const ContractNode& c)
{
    QTreeWidgetItem* n = addNode(PayerType::Merchant, parent, key, c.text(), c.location);
    n->setData(0, kContractNoRole, c.contractNo);
    n->setData(0, kPartyRole, c.party);
    n->setData(0, kOverdueRole, c.overdue);
    return n;
}

void frm前台收款处理::chooseOffice()
{
    if (m_office->currentIndex() < 0) return;
    for (int i : {0, 1, 4}) m_payerKinds[i]->setEnabled(true);
    m_payerKindLabel->setText(QStringLiteral("收费对象：") + m_payerKinds[m_type == PayerType::Merchant    ? 4
                                                           : m_type == PayerType::Household ? 0
                                                                                            : 1]
                                                       ->text());
    m_locateButton->setText(QStringLiteral("查询"));
    m_receiptPanel->invoicingItems();
    // Every tree is built again for the office chosen, the same one too.
    for (int& built : m_builtFor) built = -1;
    buildTree(m_type);
    resetForPayer();
    for (QLineEdit* t : m_payerBoxes) t->clear();
    m_shown = {};
    for (QLineEdit* t : m_totals) t->clear();
    m_state.clear();
}

void frm前台收款处理::buildTree(PayerType t)
{
    const QString office = officeCode();
    const int idx = typeIndex(t);
    // Built again on every choice, the same office too: payers added since then appear.
    if (m_office->currentIndex() < 0) return;
    QTreeWidget* tw = tree(t);
    tw->clear();
    m_nodes[idx].clear();
    m_builtFor[idx] = m_office->currentIndex();
    // The locate bar starts again at the top; it keeps the old hit's position, so a
    // search that finds nothing ends with "查询结束！".
    m_locate.restart();
    m_locateButton->setText(m_locate.caption());
    guarded(QStringLiteral("生成收费对象树"), [&] {
        Db& db = Db::shared();
        if (t == PayerType::Merchant) {
            for (const ContractBuilding& b : contractTree(db, office, m_operatorBuildings, QDate::currentDate())) {
                const QString lid = QString::number(b.buildingId);
                QTreeWidgetItem* bn = addNode(t, nullptr, QStringLiteral("L") + lid, b.address);
                QTreeWidgetItem* g = addNode(t, bn, QStringLiteral("L") + lid + QStringLiteral(" LX"), QStringLiteral("履行中合同"));
                for (const ContractNode& c : b.inForce)
                    addContractNode(g, QStringLiteral("H") + c.contractNo + QStringLiteral("L") + lid, c);
                QTreeWidgetItem* z = addNode(t, bn, QStringLiteral("Z") + lid + QStringLiteral(" ZZ"), QStringLiteral("已中止合同"));
                // A year node keeps its year as its tag.
                for (const QString& y : b.terminationYears)
                    addNode(t, z, QStringLiteral("@") + y + QStringLiteral("L") + lid, y + QStringLiteral("年"), y);
            }
            // The first building opens on its two groups.
            if (tw->topLevelItemCount() > 0 && m_nodes[idx].size() > 1) tw->topLevelItem(0)->setExpanded(true);
        } else if (t == PayerType::Household) {
            for (const collection::BuildingEntry& b : householdBuildings(db, office))
                addNode(t, nullptr, QStringLiteral("$") + QString::number(b.id), b.address);
        } else {
            for (const Garage& g : parkingTree(db, office)) {
                QTreeWidgetItem* gn = addNode(t, nullptr, QStringLiteral("K") + g.number, g.text());
                QTreeWidgetItem* rented =
                    addNode(t, gn, QStringLiteral("C") + g.number + QStringLiteral(" DJ"), QStringLiteral("出租车位"));
                for (const ParkingNode& p : g.rented) addNode(t, rented, QStringLiteral("D") + QString::number(p.id), p.text, p.id);
                QTreeWidgetItem* owned = addNode(t, gn, QStringLiteral("W") + g.number + QStringLiteral(" CQ"), QStringLiteral("产权车位"));
                for (const ParkingNode& p : g.owned) addNode(t, owned, QStringLiteral("Q") + QString::number(p.id), p.text, p.id);
            }
        }
    });
}

void frm前台收款处理::choosePayerKind(int index)
{
    if (m_office->currentIndex() < 0) {
        Messages::tell(QStringLiteral("请选择管理处！"));
        m_office->setFocus();
        return;
    }
    if (index == 2 || index == 3) {
        historyClicked();
        return;
    }
    m_payerKinds[index]->setChecked(true);
    m_type = index == 4 ? PayerType::Merchant : index == 0 ? PayerType::Household : PayerType::Parking;
    resetForPayer();
    for (QLineEdit* t : m_payerBoxes) t->clear();
    m_shown = {};
    m_mergePanel->closeList();
    m_parkingMergePanel->closeList();
    m_state.clear();
    // A tree already built for this office keeps its opened branches and the nodes
    // that clicks added; the office choice builds it again.
    if (m_builtFor[typeIndex(m_type)] != m_office->currentIndex()) buildTree(m_type);
    // The locate bar starts again in the new tree, keeping the old hit's position.
    m_locate.restart();
    trees->setCurrentWidget(tree(m_type));
    headers->setCurrentWidget(m_type == PayerType::Merchant ? merchantFrame : m_type == PayerType::Household ? householdFrame : parkingFrame);
    m_payerKindLabel->setText(QStringLiteral("收款对象：") + m_payerKinds[index]->text());
    m_locateBy->clear();
    if (m_type == PayerType::Merchant) m_locateBy->addItems({QStringLiteral("按客商名称"), QStringLiteral("按商铺编号")});
    if (m_type == PayerType::Parking) m_locateBy->addItems({QStringLiteral("按商户名称"), QStringLiteral("按车牌号码")});
    m_locateBy->setCurrentIndex(-1);
}

void frm前台收款处理::placeOverlays()
{
    const QRect r = receivablesFrame->geometry();
    for (QFrame* p : std::initializer_list<QFrame*>{m_mergePanel, m_parkingMergePanel, m_historyPanel}) p->setGeometry(r);
    // The receipt details cover the lower part of the list down to the collection frame,
    // leaving the ticked receivables above in view where the window is tall enough.
    const QRect all(r.topLeft(), chargeFrame->geometry().bottomRight());
    const int h = std::min(all.height(), std::max(m_receiptPanel->minimumSizeHint().height() + 140, all.height() * 3 / 5));
    m_receiptPanel->setGeometry(QRect(QPoint(all.left(), all.bottom() - h + 1), all.bottomRight()));
}

void frm前台收款处理::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    placeOverlays();
}
