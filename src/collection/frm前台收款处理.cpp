#include "collection/frm前台收款处理.h"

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

#include "collection/invoicewindows.h"
#include "collection/payers.h"
#include "collection/taxsettings.h"
#include "receivables/monthclosing.h"
#include "collection/receiptpanel.h"
#include "common/controls.h"
#include "common/db.h"
#include "common/dateparse.h"
#include "receipts/receiptstore.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/guarded.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/textcodec.h"
#include "common/statusbar.h"
#include "common/windowhost.h"
#include "property/buildingrange.h"
#include "receipts/frm票据查询.h"
#include "receivables/frm应收金额调整.h"
#include "reference/reference_data.h"
#include "collection/receipttypefile.h"
#include "collection/frontdesknodes.h"

using namespace collection;

namespace {

using desknodes::kKeyRole;
using desknodes::kTagRole;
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
            MSFlexGrid1->setVisible(true);
            MSFlexGrid3->setVisible(true);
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
    Picture4->payerText = [this] { return otherItemsPayer(); };
    Picture4->saveOtherItems = [this] { return saveOtherItems(); };
    Picture4->abandonDaily = [this] {
        m_state.untickAll();
        for (int i = 0; i < m_state.rows().size(); ++i) showTick(i);
        for (int i = 0; i < 4; ++i) Text1[i]->setText(QStringLiteral("0"));
    };
    Picture4->lockReceivables = [this] { MSFlexGrid1->setEnabled(false); };
    Picture4->unlockReceivables = [this] { MSFlexGrid1->setEnabled(true); };
    Picture4->invoicingItems = [this] {
        guarded(QStringLiteral("读取收费项目"), [&] { m_feeItems = feeItemTaxes(Db::shared(), officeCode(), TaxAccountTaken::FirstWord); });
        Picture4->setFeeItems(m_feeItems);
    };
    openingLists();
    m_services = std::make_unique<collection::DeskServices>(*this);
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
    return Combo3->currentText().section(QLatin1Char(' '), 0, 0);
}

// Empties the grids, the receipt's payer fields and totals, and hides the side panels.
void frm前台收款处理::resetForPayer()
{
    Picture4->clearReceipt();
    MSFlexGrid1->clearBody();
    MSFlexGrid3->clearBody();
    Picture4->hide();
    Picture6->hide();
    m_state.clear();
    for (int i = 0; i < 4; ++i) Text1[i]->setText(QStringLiteral("0"));
    Check1->setChecked(false);
    Command2->setEnabled(false);
}

void frm前台收款处理::loadRows(const Payer& payer)
{
    guarded(QStringLiteral("读取应收列表"), [&] {
        const ReceivableOrder order = Option1[1]->isChecked() ? ReceivableOrder::ByMonth : ReceivableOrder::ByItem;
        const QList<OpenReceivable> rows = openReceivables(Db::shared(), payer.kind, payer.keys, order);
        m_state.load(payer, rows);
        fillGrid();
        refreshReceipt();
    });
}

void frm前台收款处理::fillGrid()
{
    MSFlexGrid1->setVisible(false);
    MSFlexGrid1->clearBody();
    const QList<OpenReceivable>& rows = m_state.rows();
    const PayerKind kind = m_state.payer().kind;
    const QList<bool> shaded = shadedRows(kind, rows, monthKeyOf(QDate::currentDate()));
    MSFlexGrid1->setRows(int(rows.size()) + 1);
    for (int i = 0; i < rows.size(); ++i) {
        const OpenReceivable& r = rows.at(i);
        const int g = i + 1;
        const QStringList cells{QString::number(g),  kUnticked,
                                itemText(kind, r),   r.month,
                                amountText(kind, r), r.account,
                                QStringLiteral("…"), r.note,
                                r.itemCode,          QString::number(r.id)};
        for (int c = 0; c < 10; ++c) MSFlexGrid1->setTextMatrix(g, c, cells.at(c));
        if (shaded.at(i))
            for (int c = firstShadedColumn(kind); c < 10; ++c) MSFlexGrid1->setCellBackColor(g, c, kDue);
    }
    // Columns 2 to 7 widen to their longest text; they never narrow while the screen is open.
    const QFontMetrics fm(MSFlexGrid1->font());
    for (int c = 2; c <= 7; ++c) {
        int widest = 0;
        for (int g = 1; g <= rows.size(); ++g) widest = std::max(widest, fm.horizontalAdvance(MSFlexGrid1->TextMatrix(g, c)));
        const int twips = (widest + 16) * Grid::kTwipsPerPixel;
        if (twips > MSFlexGrid1->ColWidth(c)) MSFlexGrid1->setColWidth(c, twips);
    }
    MSFlexGrid1->setVisible(true);
}

void frm前台收款处理::showTick(int row)
{
    MSFlexGrid1->setTextMatrix(row + 1, 1, m_state.isTicked(row) ? kTicked : kUnticked);
}

void frm前台收款处理::refreshReceipt()
{
    Text1[0]->setText(m_state.tickedTotalText());
    Picture4->showLines();
    if (!Picture4->otherItemsMode()) Command2->setEnabled(!m_state.lines().isEmpty() && m_state.receiptChoice().recordsReceipt);
}

void frm前台收款处理::TreeView4_NodeClick(QTreeWidgetItem* node)
{
    if (!node) return;
    const QString key = nodeKey(node);
    if (!Picture3->isVisible()) resetForPayer();
    if (key.startsWith(QLatin1Char('H'))) {
        const QString no = node->text(0).section(QLatin1Char(' '), 0, 0);
        if (Picture3->isVisible()) {
            QString msg;
            if (!m_merge.add({node->text(0), no}, &msg)) {
                Messages::info(msg);
                return;
            }
            List5->addItem(node->text(0));
            return;
        }
        Text2[10]->setText(no);
        const QString rest = node->text(0).section(QLatin1Char(' '), 1);
        const int bracket = rest.indexOf(QLatin1Char('['));
        Text2[11]->setText(bracket >= 0 ? rest.left(bracket) : rest);
        Text2[13]->setText(bracket >= 0 ? rest.mid(bracket + 1).section(QLatin1Char(']'), 0, 0) : QString());
        Text2[12]->setText(node->data(0, kTagRole).toString());
        Text5[0]->setText(Text2[11]->text());
        Text5[2]->setText(Text2[12]->text());
        guarded(QStringLiteral("读取商户信息"), [&] {
            if (const auto t = contractTenant(Db::shared(), no)) {
                Text5[1]->setText(t->taxNo);
                Text5[3]->setText(t->account);
            }
        });
        Payer p;
        p.kind = PayerKind::Contract;
        p.keys = QStringList{no};
        p.name = Text2[11]->text();
        loadRows(p);
        return;
    }
    if (key.startsWith(QLatin1Char('@')) && node->childCount() == 0) {
        const QString building = nodeKey(node->parent()).mid(1).section(QLatin1Char(' '), 0, 0);
        guarded(QStringLiteral("读取已中止合同"), [&] {
            for (const ContractNode& c : terminatedContracts(Db::shared(), building.toLongLong(), node->text(0).left(4)))
                addNode(PayerType::Merchant, node, QStringLiteral("H") + c.contractNo + QStringLiteral("L") + building, c.text(),
                        c.location);
            node->setExpanded(true);
        });
    }
    if (!Picture3->isVisible())
        for (int i : {10, 11, 12, 13}) Text2[i]->clear();
}

void frm前台收款处理::TreeView1_NodeClick(QTreeWidgetItem* node)
{
    resetForPayer();
    for (QLineEdit* t : Text2) t->clear();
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
        if (Picture3->isVisible()) {
            if (!s) return;
            QString msg;
            const QString text = s->address + QLatin1Char(' ') + s->name;
            if (!m_merge.add({text, household}, &msg)) {
                Messages::info(msg);
                return;
            }
            auto* item = new QListWidgetItem(text, List5);
            item->setData(Qt::UserRole, household);
            return;
        }
        m_shown.household = household;
        if (s) {
            Text2[0]->setText(s->address);
            Text2[1]->setText(s->name);
            Text2[2]->setText(s->natureName);
            Text2[3]->setText(s->mobile);
            Text2[4]->setText(s->phone);
        }
        Payer p;
        p.kind = PayerKind::Household;
        p.keys = QStringList{household};
        p.name = Text2[1]->text();
        loadRows(p);
        Command11->setEnabled(true);
    });
}

void frm前台收款处理::TreeView2_NodeClick(QTreeWidgetItem* node)
{
    if (node && TreeView2->currentItem() != node) TreeView2->setCurrentItem(node);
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
            for (int i = 5; i <= 9; ++i) Text2[i]->clear();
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
        Text2[5]->setText(p->owner);
        m_shown.parkingId = id;
        Text2[6]->setText(node->parent() && node->parent()->parent() ? node->parent()->parent()->text(0) : QString());
        Text2[7]->setText(p->space);
        Text2[8]->setText(p->plate);
        Text2[9]->setText(p->phone);
        m_shown.parkingKind = kind;
        Text5[0]->setText(p->owner);
        if (rented && Picture5->isVisible()) {
            QString msg;
            if (!m_merge.add({Text2[6]->text() + QLatin1Char(' ') + Text2[7]->text() + QLatin1Char(' ') + Text2[8]->text() +
                                  QLatin1Char(' ') + Text2[5]->text(),
                              id},
                             &msg)) {
                Messages::info(msg, Messages::programName());
                return;
            }
            auto* item = new QListWidgetItem(m_merge.entries().last().text, List1);
            item->setData(Qt::UserRole, id);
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

void frm前台收款处理::MSFlexGrid1_Click(int row, int col)
{
    if (row < 1 || row > m_state.rows().size()) return;
    Picture4->hide();
    if (col == 6) {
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
    source.itemText = MSFlexGrid1->TextMatrix(row, 2);
    source.month = MSFlexGrid1->TextMatrix(row, 3);
    source.amountText = MSFlexGrid1->TextMatrix(row, 4);
    source.account = MSFlexGrid1->TextMatrix(row, 5);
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

void frm前台收款处理::Check1_Click(bool on)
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

void frm前台收款处理::Combo2_Click()
{
    Picture4->Combo2_Click();
}

void frm前台收款处理::reloadCurrent()
{
    Payer p = m_state.payer();
    if (m_type == PayerType::Merchant) {
        p.kind = PayerKind::Contract;
        p.keys = QStringList{Text2[10]->text()};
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

void frm前台收款处理::Option1_Click()
{
    reloadCurrent();
}

void frm前台收款处理::Command222_Click()
{
    if (Picture3->isVisible()) {
        Picture3->hide();
        m_merge.close();
        return;
    }
    m_merge.open(PayerKind::ContractMerge, {{Text2[10]->text() + QLatin1Char(' ') + Text2[11]->text(), Text2[10]->text()}});
    List5->clear();
    for (const MergeEntry& e : m_merge.entries()) List5->addItem(e.text);
    resetForPayer();
    placeOverlays();
    Picture3->show();
    Picture3->raise();
}

void frm前台收款处理::Command11_Click()
{
    if (Picture3->isVisible()) {
        Picture3->hide();
        m_merge.close();
        return;
    }
    const QString household = m_shown.household;
    m_merge.open(PayerKind::Household, {{Text2[0]->text() + QLatin1Char(' ') + Text2[1]->text(), household}});
    List5->clear();
    for (const MergeEntry& e : m_merge.entries()) {
        auto* item = new QListWidgetItem(e.text, List5);
        item->setData(Qt::UserRole, e.key);
    }
    resetForPayer();
    placeOverlays();
    Picture3->show();
    Picture3->raise();
}

void frm前台收款处理::Command12_Click()
{
    const QStringList keys = m_merge.keys();
    if (keys.isEmpty()) return;
    Payer p;
    p.kind = m_merge.kind();
    p.keys = keys;
    p.name = p.kind == PayerKind::Household ? Text2[1]->text() : Text2[11]->text();
    loadRows(p);
    Picture3->hide();
    m_merge.close();
}

void frm前台收款处理::Command13_Click()
{
    const int i = List5->currentRow();
    if (i < 0) return;
    m_merge.remove(i);
    delete List5->takeItem(i);
}

void frm前台收款处理::Command14_Click()
{
    Picture3->hide();
    m_merge.close();
}

void frm前台收款处理::Command26_Click()
{
    Picture4->hide();
    if (Picture5->isVisible()) {
        Picture5->hide();
        m_merge.close();
        return;
    }
    List1->clear();
    m_merge.open(PayerKind::ParkingRegistration, {});
    placeOverlays();
    Picture5->show();
    Picture5->raise();
    // Without a registration chosen in the tree the list starts empty and nothing
    // else changes.
    QTreeWidgetItem* node = TreeView2->currentItem();
    const QString key = nodeKey(node);
    if (!node || !key.startsWith(QLatin1Char('D'))) return;
    const QString id = node->data(0, kTagRole).toString();
    m_merge.add(
        {Text2[6]->text() + QLatin1Char(' ') + Text2[7]->text() + QLatin1Char(' ') + Text2[8]->text() + QLatin1Char(' ') + Text2[5]->text(),
         id});
    auto* item = new QListWidgetItem(m_merge.entries().last().text, List1);
    item->setData(Qt::UserRole, id);
    resetForPayer();
}

void frm前台收款处理::Command24_Click()
{
    const int i = List1->currentRow();
    if (i < 0) return;
    m_merge.remove(i);
    delete List1->takeItem(i);
}

void frm前台收款处理::Check7_Click()
{
    if (!Check7->isChecked()) {
        MSFlexGrid4->hide();
        MSFlexGrid3->show();
        return;
    }
    guarded(QStringLiteral("读取其他收费"), [&] {
        const QList<OtherItemLine> lines =
            otherItemReceipts(Db::shared(), Session::current().CurrentDeptNo, Text2[11]->text(), Option3[3]->isChecked());
        MSFlexGrid4->clearBody();
        MSFlexGrid4->setRows(int(lines.size()) + 1);
        const QFontMetrics fm(MSFlexGrid4->font());
        for (int i = 0; i < lines.size(); ++i) {
            const OtherItemLine& l = lines.at(i);
            const QStringList cells{QString::number(i + 1),
                                    QStringLiteral("已收"),
                                    l.item,
                                    l.summary,
                                    l.unitPrice.toString(2),
                                    l.quantity.toPlainString(),
                                    l.amount.toString(2),
                                    l.collectedOn.isValid() ? l.collectedOn.toString(QStringLiteral("yyyy-MM-dd")) : QString(),
                                    l.method,
                                    l.collector,
                                    l.number,
                                    l.book,
                                    l.exchange};
            for (int c = 0; c < 13; ++c) {
                MSFlexGrid4->setTextMatrix(i + 1, c, cells.at(c));
                // Columns widen to their texts and never narrow.
                const int twips = (fm.horizontalAdvance(cells.at(c)) + 6) * Grid::kTwipsPerPixel;
                if (c >= 2 && twips > MSFlexGrid4->ColWidth(c)) MSFlexGrid4->setColWidth(c, twips);
            }
        }
    });
    MSFlexGrid3->hide();
    MSFlexGrid4->show();
}

void frm前台收款处理::Command25_Click()
{
    QStringList keys;
    for (int i = 0; i < List1->count(); ++i) keys << List1->item(i)->data(Qt::UserRole).toString();
    if (keys.isEmpty()) return;
    Picture5->hide();
    m_merge.close();
    Payer p;
    p.kind = PayerKind::ParkingRegistration;
    p.keys = keys;
    p.name = Text2[5]->text();
    p.parkingKind = QStringLiteral("登记");
    loadRows(p);
}

void frm前台收款处理::Command20_Click()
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
        key = Text2[10]->text();
        missing = QStringLiteral("尚未选择客户,请选择客户!");
    }
    if (key.isEmpty()) {
        Messages::info(missing, QStringLiteral("提示"), MsgIcon::None);
        return;
    }
    guarded(QStringLiteral("读取收款情况"), [&] {
        const QList<HistoryRow> rows = collectionHistory(Db::shared(), kind, key, Option3[3]->isChecked());
        MSFlexGrid3->setVisible(false);
        MSFlexGrid3->clearBody();
        MSFlexGrid3->setRows(int(rows.size()) + 1);
        const QString month = monthKeyOf(QDate::currentDate());
        const QColor colours[4] = {QColor(254, 240, 216), QColor(255, 192, 192), QColor(192, 255, 255), QColor(255, 255, 255)};
        for (int i = 0; i < rows.size(); ++i) {
            const HistoryRow& r = rows.at(i);
            const QStringList cells{QString::number(i + 1),
                                    r.collected ? QStringLiteral("已收") : QString(),
                                    r.item,
                                    r.month,
                                    r.amountText(),
                                    r.collectedOn.isValid() ? r.collectedOn.toString(QStringLiteral("yyyy-MM-dd")) : QString(),
                                    r.method,
                                    r.collector,
                                    r.receiptNo,
                                    r.book,
                                    r.exchange,
                                    r.note,
                                    r.dateRange};
            for (int c = 0; c < 13; ++c) MSFlexGrid3->setTextMatrix(i + 1, c, cells.at(c));
            const QColor colour = colours[int(historyColour(r, month))];
            for (int c = 1; c < 13; ++c) MSFlexGrid3->setCellBackColor(i + 1, c, colour);
        }
        MSFlexGrid3->setVisible(true);
    });
    placeOverlays();
    Picture6->show();
    Picture6->raise();
}

void frm前台收款处理::Text13_Change()
{
    m_locate.restart();
    Command21->setText(m_locate.caption());
    MSFlexGrid1->clearBody();
    m_state.clear();
    refreshReceipt();
    if (m_type == PayerType::Household) return;
    for (QTreeWidgetItem* n : nodes(m_type)) {
        n->setBackground(0, QBrush());
        setBold(n, false);
    }
}

void frm前台收款处理::Command21_Click()
{
    if (Combo9->currentIndex() < 0) {
        Messages::tell(QStringLiteral("请选择定位方式！"));
        Combo9->setFocus();
        return;
    }
    const QString k = Text13->text().trimmed();
    if (k.isEmpty()) {
        Messages::tell(QStringLiteral("请输入定位关键字！"));
        Text13->setFocus();
        return;
    }
    if (m_type == PayerType::Household) return;
    const QList<QTreeWidgetItem*>& list = nodes(m_type);
    QTreeWidget* tw = tree(m_type);
    if (m_type == PayerType::Merchant && Combo9->currentIndex() == 1) {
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
                        TreeView4_NodeClick(n);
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
    Command21->setText(m_locate.caption());
    if (s.found > 0) {
        QTreeWidgetItem* n = list.at(s.found - 1);
        n->setBackground(0, kHit);
        setBold(n, true);
        tw->setCurrentItem(n);
        tw->scrollToItem(n);
        if (m_type == PayerType::Merchant)
            TreeView4_NodeClick(n);
        else
            TreeView2_NodeClick(n);
        return;
    }
    Messages::info(s.message, s.finished ? Messages::programName() : Messages::programName());
}

void frm前台收款处理::Command27_Click()
{
    placeOverlays();
    Picture4->show();
    Picture4->raise();
}

// --- the receipt -------------------------------------------------------------------

PayerLink frm前台收款处理::payerLink() const
{
    PayerLink p;
    p.type = m_type;
    p.contractNo = Text2[10]->text().trimmed();
    p.householdId = m_shown.household.trimmed().toLongLong();
    p.parkingId = m_shown.parkingId.trimmed().toLongLong();
    p.parkingRegistration = m_shown.parkingKind == QStringLiteral("登记");
    p.none = Picture4->Check4->isChecked();
    return p;
}

QString frm前台收款处理::otherItemsPayer() const
{
    switch (m_type) {
    case PayerType::Merchant: return Text2[11]->text().trimmed();
    case PayerType::Household: return Text2[0]->text().trimmed() + QLatin1Char(' ') + Text2[1]->text().trimmed();
    case PayerType::Parking: {
        const QString garage = Text2[6]->text();
        const int blank = garage.indexOf(QLatin1Char(' '));
        return Text2[5]->text() + QLatin1Char(' ') + (blank >= 0 ? garage.mid(blank + 1) : garage) + QLatin1Char(' ') + Text2[7]->text() +
               QLatin1Char(' ') + Text2[8]->text();
    }
    }
    return {};
}

CollectionRequest frm前台收款处理::collectionRequest(ConfirmRoad road) const
{
    const Session& s = Session::current();
    CollectionRequest r;
    r.road = road;
    r.otherItems = Picture4->otherItemsMode();
    if (!r.otherItems) r.ticked = m_state.tickedIds();
    r.lines = confirmLinesOfReceipt(m_state);
    r.collectionDate = Picture4->DTPicker1->date();
    r.issueDate = Picture4->DTPicker2->date();
    r.paymentMethod = Combo1->currentIndex() >= 0 ? Combo1->currentText() : QString();
    r.preIssued = Picture4->Check2->isChecked();
    r.issuer = Combo6->currentText();
    r.collector = Combo7->currentText();
    r.userNo = s.CurrentUserNo;
    r.userName = s.CurrentUserName.trimmed();
    r.deptNo = s.CurrentDeptNo;
    r.buyer = Buyer{Text5[0]->text(), Text5[1]->text().trimmed(), Text5[2]->text().trimmed(), Text5[3]->text().trimmed(),
                    Text5[4]->text().trimmed()};
    r.payer = payerLink();
    if (road == ConfirmRoad::OnChosenSheet) r.sheet = SheetRef{Picture4->chosenBook(), Picture4->chosenSheet(), Picture4->chosenSheetId()};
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
        Messages::info(o.message);
        return false;
    }
    Picture4->dropChosenSheet();
    return true;
}

// After a collection: the receipt emptied and the payer's receivables read again, so
// that the collected ones are gone.
void frm前台收款处理::afterCollection()
{
    Picture4->clearReceipt();
    m_state.setDailyCollectionInProgress(false);
    Check1->setChecked(false);
    reloadCurrent();
}

void frm前台收款处理::Command1_Click()
{
    if (m_state.tickedRows().isEmpty()) {
        Messages::info(QStringLiteral("没有选择任何收费项目，请至少选择一个收费项目!"));
        return;
    }
    bool closed = false;
    if (!runGuarded([&] {
            closed = MonthClosing::read(Db::shared(), Session::current().CurrentDeptNo).blocksCollection(Picture4->DTPicker1->date());
        }))
        return;
    if (closed) {
        Messages::info(MonthClosing::collectionRefused());
        return;
    }
    if (Combo1->currentIndex() < 0 && !Picture4->Check2->isChecked()) {
        Messages::info(QStringLiteral("请选择收款方式!"));
        return;
    }
    if (!scanPaymentMatches()) return;
    if (services().eInvoiceChosen()) {
        confirmWithEInvoice();
        return;
    }
    const ReceiptTypeEntry* type = Picture4->chosenType();
    const bool noRecord = type && type->kind == 0;
    if (!Picture4->Check6->isChecked()) {
        // Printing: the print books the collection from what the printer hands back.
        Command4->setEnabled(false);
        if (Messages::askYesNo(QStringLiteral("是否要开始打印票据？"))) Command16_Click();
        return;
    }
    if (!noRecord) {
        if (!Messages::ask(QStringLiteral("您确定不需要打印发票吗？"))) return;
        if (Picture4->chosenSheet().isEmpty()) {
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
        Messages::tell(o.message);
        return;
    }
    if (!noRecord) Picture4->dropChosenSheet();
    services().collectionConfirmed();
    Messages::info(o.message, noRecord ? Messages::systemTitle() : Messages::appTitle());
    afterCollection();
    if (noRecord) Picture4->hide();
}

void frm前台收款处理::Command16_Click()
{
    const ReceiptTypeEntry* type = Picture4->chosenType();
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
    if (!o.message.isEmpty()) Messages::tell(o.message);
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
    if (o.printDone) Command16->setEnabled(false);
    if (o.confirmAgain) Command1->setEnabled(true);
    if (o.confirmBlocked) Command1->setEnabled(false);
    if (o.closeOtherItems && Picture4->otherItemsMode()) Picture4->clearReceipt();
    if (o.booking.ok) services().collectionConfirmed();
    if (o.refreshPayer) {
        // As a click on the payer does: its receivables read again, the receipt panel closed.
        afterCollection();
        Picture4->hide();
    }
    if (o.otherItemsAgain) Command4->setEnabled(true);
}

void frm前台收款处理::setPrinting(std::unique_ptr<ReceiptPrinter> printer, std::unique_ptr<InvoicingDialog> invoicing)
{
    if (printer) m_printer = std::move(printer);
    if (invoicing) m_invoicing = std::move(invoicing);
}
