#include "collection/frm押金处理.h"
#include "collection/frm押金处理_columns.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "collection/depositgrid.h"
#include "collection/deskchoices.h"
#include "collection/frm押金处理_legend.h"
#include "collection/frm票据打印.h"
#include "collection/invoicewindows.h"
#include "collection/linetax.h"
#include "collection/taxsettings.h"
#include "common/controls.h"
#include "common/dateparse.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/settings.h"
#include "common/statusbar.h"
#include "common/text.h"
#include "common/windowhost.h"
#include "property/buildingrange.h"
#include "receivables/monthclosing.h"
#include "reference/reference_data.h"

using namespace deposits;

namespace {

const QString kUnticked = QStringLiteral("☐");
const QString kTicked = QStringLiteral("☑");
const QColor kNewLine(253, 254, 205);
const QColor kFound(217, 233, 253);
const QColor kMatch(255, 229, 153);
constexpr int kDepositContractNoRole = Qt::UserRole + 1; // a contract node's contract number
using collection::depositlegend::kDueCollected;

// Stops shown as Yes/No boxes: either answer stops.
void stop(const QString& text)
{
    Messages::show(text, Messages::appTitle(), MsgIcon::Information, MsgButtons::YesNo);
}

using depositview::widen;

} // namespace

void frm押金处理::setConverting(bool on)
{
    m_converting = on;
    m_convert->setText(on ? QStringLiteral("取消转换") : QStringLiteral("押金转换"));
}

void frm押金处理::setReceiptInfoOpen(bool on)
{
    m_receiptInfoOpen = on;
    m_receiptInfo->setText(on ? QStringLiteral("关闭票据信息") : QStringLiteral("票据信息"));
}

void frm押金处理::setSearchNext(bool on)
{
    m_searchNext = on;
    m_search->setText(on ? QStringLiteral("下一个") : QStringLiteral("查询"));
}

bool frm押金处理::guarded(const std::function<void()>& work)
{
    return runGuarded(work, [this](const DbError& e) {
        m_openList->setVisible(true);
        m_convertibleList->setVisible(true);
        setProgress(QString());
        Messages::error(e.text());
    });
}

bool frm押金处理::guardedNumbered(const std::function<void()>& work)
{
    return runGuarded(work, [this](const DbError& e) {
        m_openList->setVisible(true);
        m_convertibleList->setVisible(true);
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
    buildControls();
    openingLists();
    maximiseOnActivation(this);
}

void frm押金处理::openingLists()
{
    const Session& s = Session::current();
    setProgress(QString());
    m_collectedOn->setDate(QDate::currentDate());
    // The office and payment-method lists report a failure with its number.
    const auto listFailed = [this](const DbError& e) {
        m_openList->setVisible(true);
        Messages::info(QStringLiteral("错误号：%1\n错误描述：%2").arg(e.nativeCode(), e.text()));
    };
    runGuarded([&] {
        Db& db = Db::shared();
        for (const reference::OfficeChoice& o : reference::departmentOffices(db, s, AppContext::current().HasSpecialReview)) {
            m_office->addItem(o.text(), o.code);
            m_office->setItemData(m_office->count() - 1, o.name, CodedCombo::NameRole);
        }
        m_office->setCurrentIndex(-1);
        收款方式刷新();
        m_range = buildingrange::buildingIds(db, s.CurrentUserNo);
        const QStringList staff = collection::collectors(db, s.CurrentDeptNo);
        m_payee->addItems(staff);
        m_issuer->addItems(staff);
        int me = -1;
        for (int i = 0; i < staff.size() && me < 0; ++i)
            if (staff[i].trimmed() == s.CurrentUserName.trimmed()) me = i;
        m_issuer->setCurrentIndex(me);
        m_payee->setCurrentIndex(me);
    }, listFailed);
    m_receiptKind->setCurrentIndex(0);
    if (m_method->count() > 0) m_method->setCurrentIndex(0);
}

void frm押金处理::收款方式刷新()
{
    m_method->clear();
    for (const collection::PaymentMethod& m : collection::paymentMethods(Db::shared())) m_method->addItem(m.name, m.id);
}

void frm押金处理::setProgress(const QString& text)
{
    if (QLabel* p = m_panels.value(6)) p->setText(text);
}

// --- the tree ------------------------------------------------------------------------

void frm押金处理::Combo3_Click()
{
    if (m_office->currentIndex() < 0) return;
    m_tree->clear();
    m_nodes.clear();
    m_lastFound = 0;
    setSearchNext(false);
    const QString office = m_office->currentData().toString();
    // Buildings, the two groups and the contracts each carry their own icon.
    const QIcon building = style()->standardIcon(QStyle::SP_DirHomeIcon);
    const QIcon inForceGroup = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon endedGroup = style()->standardIcon(QStyle::SP_DirClosedIcon);
    const QIcon contractIcon = style()->standardIcon(QStyle::SP_FileIcon);
    guarded([&] {
        const QList<BuildingNode> tree = contractTree(Db::shared(), office, m_range, QDate::currentDate());
        for (const BuildingNode& b : tree) {
            auto* bn = new QTreeWidgetItem(m_tree, {b.address});
            bn->setData(0, Qt::UserRole, QStringLiteral("L%1").arg(b.id));
            bn->setIcon(0, building);
            m_nodes << bn;
            auto* inForce = new QTreeWidgetItem(bn, {QStringLiteral("履行中合同")});
            inForce->setData(0, Qt::UserRole, QStringLiteral("L%1 LX").arg(b.id));
            inForce->setIcon(0, inForceGroup);
            m_nodes << inForce;
            for (const ContractNode& c : b.inForce) {
                auto* n = new QTreeWidgetItem(inForce, {c.text()});
                n->setData(0, Qt::UserRole, QStringLiteral("H%1L%2").arg(c.contractNo).arg(b.id));
                n->setData(0, kDepositContractNoRole, c.contractNo);
                n->setToolTip(0, c.location);
                n->setIcon(0, contractIcon);
                m_nodes << n;
            }
            auto* ended = new QTreeWidgetItem(bn, {QStringLiteral("已中止合同")});
            ended->setData(0, Qt::UserRole, QStringLiteral("Z%1 ZZ").arg(b.id));
            ended->setIcon(0, endedGroup);
            m_nodes << ended;
            for (const ContractNode& c : b.ended) {
                auto* n = new QTreeWidgetItem(ended, {c.text()});
                n->setData(0, Qt::UserRole, QStringLiteral("H%1L%2").arg(c.contractNo).arg(b.id));
                n->setData(0, kDepositContractNoRole, c.contractNo);
                n->setToolTip(0, c.location);
                n->setIcon(0, contractIcon);
                m_nodes << n;
            }
        }
        if (m_tree->topLevelItemCount() > 0) m_tree->topLevelItem(0)->setExpanded(true);
    });
}

void frm押金处理::Command21_Click()
{
    const QString text = m_searchText->text().trimmed();
    const bool next = m_searchNext;
    if (m_lastFound > m_nodes.size()) m_lastFound = 0; // a tree built anew since
    QList<int> matches;
    for (int i = 0; i < m_nodes.size(); ++i) {
        if (m_nodes[i]->text(0).contains(text)) {
            matches << i + 1;
            m_nodes[i]->setBackground(0, kMatch);
        }
    }
    auto plainNode = [this](int index) {
        if (index < 1 || index > m_nodes.size()) return;
        QTreeWidgetItem* n = m_nodes[index - 1];
        n->setSelected(false);
        n->setForeground(0, Qt::black);
        QFont f = n->font(0);
        f.setBold(false);
        n->setFont(0, f);
    };
    const int start = next ? m_lastFound + 1 : 1;
    for (int i : matches) {
        if (i < start) continue;
        if (next) plainNode(m_lastFound);
        QTreeWidgetItem* n = m_nodes[i - 1];
        n->setBackground(0, kFound);
        QFont f = n->font(0);
        f.setBold(true);
        n->setFont(0, f);
        for (QTreeWidgetItem* p = n->parent(); p; p = p->parent()) p->setExpanded(true);
        m_tree->setCurrentItem(n);
        n->setSelected(true);
        m_tree->scrollToItem(n);
        setSearchNext(true);
        m_lastFound = i;
        TreeView4_NodeClick(n);
        return;
    }
    if (m_lastFound != 0) {
        for (int i : matches) m_nodes[i - 1]->setBackground(0, Qt::white);
        plainNode(m_lastFound);
        m_lastFound = 0;
        setSearchNext(false);
        Messages::info(QStringLiteral("查询结束！"), Messages::programName());
    } else {
        Messages::info(QStringLiteral("未能定位到您所查询的客户信息！"), Messages::programName());
    }
}

void frm押金处理::clearContract()
{
    m_statusFrame->hide();
    m_refundFrame->hide();
    m_openFrame->show();
    m_oldContracts.clear();
    m_open.clear();
    m_openTicks.clear();
    m_lines.clear();
    m_openList->clearBody();
    showLines();
    m_totals[0]->clear();
    m_pending.clear();
    m_print->setEnabled(false);
}

void frm押金处理::TreeView4_NodeClick(QTreeWidgetItem* node)
{
    clearContract();
    const QString key = node ? node->data(0, Qt::UserRole).toString() : QString();
    // A building or group node chooses no contract: the header goes blank so that
    // nothing is collected or refunded for the contract chosen before.
    for (QLineEdit* e : m_header)
        if (e) e->clear();
    if (!key.startsWith(QLatin1Char('H'))) return;
    const QString contractNo = node->data(0, kDepositContractNoRole).toString();
    guarded([&] {
        Db& db = Db::shared();
        const std::optional<ContractHeader> h = contractHeader(db, contractNo);
        if (!h) return;
        m_header[10]->setText(h->contractNo);
        m_header[11]->setText(h->party);
        m_header[12]->setText(h->location);
        m_header[0]->setText(h->area);
        m_header[1]->setText(h->amount);
        m_header[2]->setText(userDateText(h->start));
        m_header[3]->setText(userDateText(h->end));
        m_oldContracts = predecessors(db, h->contractNo);
        m_header[4]->setText(m_oldContracts.join(QLatin1Char(',')));
        fillOpenDeposits(h->contractNo);
    });
}

void frm押金处理::fillOpenDeposits(const QString& contractNo)
{
    m_open = openDeposits(Db::shared(), contractNo, m_oldContracts);
    m_openTicks = QList<bool>(m_open.size(), false);
    showSourceRows(m_openList, m_open, m_openTicks);
}

void frm押金处理::showSourceRows(Grid* grid, const QList<SourceRow>& rows, const QList<bool>& ticks)
{
    grid->setVisible(false);
    grid->clearBody();
    for (int i = 0; i < rows.size(); ++i) {
        const SourceRow& r = rows[i];
        const int row = grid->AddItem({QString::number(i + 1), ticks.value(i) ? kTicked : kUnticked, r.item, r.month, amountText(r.amount),
                                       r.account, QStringLiteral("…"), r.dateRange + r.remark});
        grid->setRowData(row, r.id);
    }
    widen(grid, depositview::kSrcItem, depositview::kSrcRemark);
    grid->setVisible(true);
}

// --- ticks and receipt lines ------------------------------------------------------------

ReceiptKind frm押金处理::kind() const
{
    return ReceiptKind(qBound(0, m_receiptKind->currentIndex(), 3));
}

void frm押金处理::MSFlexGrid1_Click(int row)
{
    tickSource(false, row);
}

void frm押金处理::MSFlexGrid5_Click(int row)
{
    tickSource(true, row);
}

void frm押金处理::tickSource(bool conversion, int row)
{
    QList<SourceRow>& rows = conversion ? m_convertible : m_open;
    QList<bool>& ticks = conversion ? m_convertibleTicks : m_openTicks;
    Grid* grid = conversion ? m_convertibleList : m_openList;
    const int i = row - 1;
    if (i < 0 || i >= rows.size()) return;
    m_receiptFrame->hide();
    setReceiptInfoOpen(false);
    const bool noRecord = m_receiptKind->currentIndex() == m_receiptKind->count() - 1;
    const bool adding = !ticks[i];
    if (!noRecord && !票据明细处理(conversion, i, adding)) return;
    ticks[i] = adding;
    grid->setTextMatrix(row, depositview::kSrcTick, adding ? kTicked : kUnticked);
    const Decimal total = Decimal::fromText(m_totals[0]->text()) + (adding ? rows[i].amount : -rows[i].amount);
    m_totals[0]->setText(amountText(total));
}

bool frm押金处理::票据明细处理(bool conversion, int index, bool adding)
{
    const SourceRow& r = (conversion ? m_convertible : m_open).at(index);
    const QString refusal = m_lines.apply(r, adding, kind(), m_noPrint->isChecked());
    if (!refusal.isEmpty()) {
        Messages::info(refusal, Messages::appTitle(), MsgIcon::None);
        return false;
    }
    showLines();
    return true;
}

void frm押金处理::showLines()
{
    m_lineList->clearBody();
    for (const deposits::ReceiptLine& l : m_lines.lines()) {
        const int row = m_lineList->AddItem({l.item, l.summary, l.unit, QString::number(l.quantity), amountText(l.unitPrice),
                                              amountText(l.amount), QString(), l.account, l.itemCode});
        m_lineList->setCellBackColor(row, depositview::kLineAccount, kNewLine);
    }
    m_totals[1]->setText(m_lines.isEmpty() ? QStringLiteral("0") : amountText(m_lines.total()));
}

void frm押金处理::Command17_Click()
{
    if (!m_receiptInfoOpen) {
        setReceiptInfoOpen(true);
        m_receiptFrame->show();
        m_receiptFrame->raise();
    } else {
        m_receiptFrame->hide();
        setReceiptInfoOpen(false);
    }
}

// --- books and sheets ---------------------------------------------------------------------

void frm押金处理::Check6_Click()
{
    const bool on = m_noPrint->isChecked();
    m_print->setEnabled(!on);
    for (QWidget* w : std::initializer_list<QWidget*>{m_captions[18], m_captions[19], m_book, m_sheet}) w->setEnabled(on);
    if (on && m_receiptKind->currentIndex() != m_receiptKind->count() - 1) 票据簿列表();
}

void frm押金处理::票据簿列表()
{
    m_book->clear();
    guardedNumbered([&] {
        std::optional<ReceiptKind> k;
        if (m_receiptKind->currentIndex() >= 0) k = kind();
        for (const BookEntry& b : receiptBooks(Db::shared(), Session::current().CurrentDeptNo, k)) m_book->addItem(b.text(), b.book);
    });
    m_book->setCurrentIndex(-1);
    m_sheet->clear();
}

void frm押金处理::Combo5_Click()
{
    未用票据列表();
}

QString frm押金处理::bookNo() const
{
    // The book rides as the entry's item data.
    return m_book->currentIndex() < 0 ? QString() : m_book->currentData().toString().trimmed();
}

void frm押金处理::未用票据列表()
{
    m_sheet->clear();
    guarded([&] {
        for (const FreeSheet& s : freeSheets(Db::shared(), bookNo())) m_sheet->addItem(s.number, s.id);
    });
    if (m_sheet->count() > 0) m_sheet->setCurrentIndex(0);
}

Sheet frm押金处理::chosenSheet() const
{
    if (m_sheet->currentIndex() < 0) return {};
    return Sheet{bookNo(), m_sheet->currentText(), m_sheet->currentData().toLongLong()};
}

Operator frm押金处理::user() const
{
    const Session& s = Session::current();
    return Operator{s.CurrentUserNo, s.CurrentUserName, s.CurrentDeptNo, s.CurrentPostClassNo};
}

ReceiptBooking frm押金处理::receiptBooking() const
{
    ReceiptBooking b;
    b.lines = m_lines.lines();
    b.total = Decimal::fromText(m_totals[0]->text());
    b.issuer = m_issuer->currentText();
    b.collector = m_payee->currentText();
    b.payer = payerOf(m_header[11]->text());
    return b;
}

// --- collection -------------------------------------------------------------------------------

void frm押金处理::Command1_Click()
{
    if (m_totals[0]->text() == QStringLiteral("0")) {
        Messages::info(QStringLiteral("没有选择任何收费项目，请至少选择一个收费项目!"));
        return;
    }
    bool closed = false;
    if (!guardedNumbered([&] { closed = MonthClosing::read(Db::shared(), Session::current().CurrentDeptNo).blocksCollection(m_collectedOn->date()); }))
        return;
    if (closed) return stop(closedMessage());
    if (m_method->currentIndex() < 0) return stop(QStringLiteral("请选择收款方式!"));
    const bool noRecord = m_receiptKind->currentIndex() == m_receiptKind->count() - 1;
    if (m_noPrint->isChecked() && !noRecord && m_sheet->currentIndex() < 0) return stop(QStringLiteral("请选择票据"));
    QList<qint64> ids;
    for (int i = 0; i < m_open.size(); ++i) {
        if (m_openTicks[i]) ids << m_open[i].id;
        setProgress(QStringLiteral("正在执行收款处理,请稍候...  第%1张").arg(i + 1));
    }
    if (ids.isEmpty()) {
        Messages::info(QStringLiteral("您没有选择任何应收，不需要做收费！"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    CollectRequest r;
    r.ids = ids;
    r.date = m_collectedOn->date();
    r.method = m_method->currentText();
    r.noPrint = m_noPrint->isChecked();
    r.kind = kind();
    r.sheet = chosenSheet();
    r.receipt = receiptBooking();
    r.user = user();
    deposits::Outcome o;
    if (!guardedNumbered([&] { o = collect(Db::shared(), r, QDate::currentDate()); })) return;
    if (!o.ok) {
        setProgress(QString());
        Messages::info(o.message);
        return;
    }
    if (r.noPrint) {
        removeTicked(false);
        if (noRecord) return;
        afterBookingWithoutPrint();
        return;
    }
    // To be printed: the deposits wait for the printed receipt and are collected with it.
    setProgress(QString());
    m_pending = ids;
    m_pendingConversion = false;
    m_pendingDate = r.date;
    m_print->setEnabled(true);
    m_confirmRefund->setEnabled(false);
    if (Messages::askYesNo(QStringLiteral("收款记录处理完成！是否要开始打印票据"), Messages::appTitle(), MsgIcon::Information))
        Command16_Click();
}

void frm押金处理::removeTicked(bool conversion)
{
    QList<SourceRow>& rows = conversion ? m_convertible : m_open;
    QList<bool>& ticks = conversion ? m_convertibleTicks : m_openTicks;
    for (int i = int(rows.size()) - 1; i >= 0; --i) {
        if (ticks[i]) {
            rows.removeAt(i);
            ticks.removeAt(i);
        }
    }
    showSourceRows(conversion ? m_convertibleList : m_openList, rows, ticks);
}

void frm押金处理::afterBookingWithoutPrint()
{
    const int used = m_sheet->currentIndex();
    if (used >= 0) m_sheet->removeItem(used);
    if (m_sheet->count() > 0) m_sheet->setCurrentIndex(0);
    Messages::info(QStringLiteral("收款记录处理完成！"));
    setProgress(QString());
    m_lines.clear();
    showLines();
    m_totals[0]->setText(QStringLiteral("0"));
    m_totals[1]->setText(QStringLiteral("0"));
}

// --- printing -----------------------------------------------------------------------------------

void frm押金处理::Command16_Click()
{
    if (kind() != ReceiptKind::TaxInvoice) {
        frm票据打印 form(this);
        form.exec();
        // The fixed form hands nothing back: with no receipt stored the deposits of a
        // printed collection stay open.
        if (!m_pending.isEmpty() && !m_pendingConversion) Messages::info(notCollectedMessage());
        return;
    }
    collection::InvoiceFileRequest req;
    req.source = QStringLiteral("押金处理");
    req.typeText = m_receiptKind->currentText();
    req.officeCode = m_office->currentData().toString();
    req.officeName = m_office->currentData(CodedCombo::NameRole).toString();
    Decimal total, tax;
    guarded([&] {
        const QList<collection::FeeItemTax> taxes = collection::feeItemTaxes(Db::shared(), m_office->currentData().toString());
        for (const deposits::ReceiptLine& l : m_lines.lines()) {
            const Decimal rate = collection::rateOf(taxes, l.itemCode);
            const Decimal lineTax = collection::containedTax(l.amount, rate);
            collection::InvoiceFileLine f;
            f.goodsName = l.item.trimmed();
            f.model = l.summary;
            f.unit = l.unit;
            f.quantity = QString::number(l.quantity);
            f.unitPrice = amountText(l.unitPrice);
            f.amount = amountText(l.amount);
            f.rate = rate.toString(2);
            f.tax = amountText(lineTax);
            // The tax goods code of the item's invoicing setting, not the fee item's own code.
            const collection::FeeItemTax* setting = collection::findFeeItemTax(taxes, l.itemCode);
            f.goodsCode = setting ? setting->goodsCode : QString();
            req.lines << f;
            total += l.amount;
            tax += lineTax;
        }
    });
    req.buyer = QStringList{payerOf(m_header[11]->text()), QString(), QString(), QString(), QString()};
    req.totals = collection::invoiceTotalsText(total, tax);
    const collection::InvoiceFileResult result = collection::makeInvoiceFileWindow()->print(req, this);
    if (!result.printed()) return;
    票据最终处理(Sheet{result.book, result.number, result.sheetId});
}

void frm押金处理::票据最终处理(const Sheet& handBack)
{
    if (handBack.book.isEmpty()) return;
    HandBackRequest r;
    r.ids = m_pending;
    if (!m_pendingConversion) r.collectedOn = m_pendingDate;
    r.method = m_method->currentText();
    r.sheet = handBack;
    r.receipt = receiptBooking();
    r.user = user();
    deposits::Outcome o;
    if (!guarded([&] { o = bookHandBack(Db::shared(), r, QDate::currentDate()); })) return;
    if (!o.ok) {
        Messages::info(o.message);
        return;
    }
    removeTicked(m_pendingConversion);
    m_pending.clear();
    m_lines.clear();
    showLines();
    m_totals[0]->setText(QStringLiteral("0"));
    m_totals[1]->setText(QStringLiteral("0"));
    m_print->setEnabled(false);
    m_confirmRefund->setEnabled(true);
}

// --- status and refund lists -----------------------------------------------------------------

void frm押金处理::Command20_Click()
{
    if (m_header[10]->text().isEmpty()) {
        Messages::info(QStringLiteral("尚未选择客户,请选择客户!"), QStringLiteral("提示"));
        return;
    }
    fillStatusList();
}

void frm押金处理::fillStatusList()
{
    m_statusFrame->showStatus(m_header[10]->text(), m_oldContracts);
    m_refundFrame->hide();
    m_openFrame->hide();
    m_statusFrame->show();
    m_statusFrame->raise();
}

void frm押金处理::Command2_Click()
{
    if (m_header[10]->text().isEmpty()) {
        Messages::info(QStringLiteral("尚未选择客户,请选择客户!"), QStringLiteral("提示"));
        return;
    }
    fillRefundList();
}

void frm押金处理::fillRefundList()
{
    m_refundList->setVisible(false);
    m_refundList->clearBody();
    m_refundTotal->clear();
    m_refundSum = Decimal();
    m_refund.clear();
    m_refundTicks.clear();
    guarded([&] { m_refund = depositStatus(Db::shared(), m_header[10]->text(), m_oldContracts, true, true); });
    m_refundTicks = QList<bool>(m_refund.size(), false);
    for (const StatusRow& r : m_refund) {
        const int row =
            m_refundList->AddItem({r.refunded ? QString() : kUnticked, r.collected ? QStringLiteral("已收") : QString(),
                                  r.refunded ? QStringLiteral("已退") : QString(), r.item, r.account, r.month, amountText(r.amount),
                                  userDateText(r.collectedOn), r.method, r.collector, r.receiptNo, r.book, r.exchange, r.remark});
        m_refundList->setRowData(row, r.id);
        if (r.refunded)
            for (int col = depositview::kRefCollected; col < depositview::kRefCols; ++col) m_refundList->setCellBackColor(row, col, kDueCollected);
    }
    widen(m_refundList, depositview::kRefRefunded, depositview::kRefCols - 1);
    m_refundList->setVisible(true);
    m_statusFrame->hide();
    m_openFrame->hide();
    m_refundFrame->show();
    m_refundFrame->raise();
}

void frm押金处理::Command3_Click()
{
    m_collect->setEnabled(true);
    m_openRefund->setEnabled(true);
    m_refundFrame->hide();
    m_openFrame->show();
    m_refundTotal->clear();
    m_refundSum = Decimal();
}

void frm押金处理::MSFlexGrid4_Click(int row)
{
    const int i = row - 1;
    if (i < 0 || i >= m_refund.size()) return;
    if (!m_refund[i].refunded) {
        m_refundTicks[i] = !m_refundTicks[i];
        m_refundList->setTextMatrix(row, depositview::kRefTick, m_refundTicks[i] ? kTicked : kUnticked);
        m_refundSum = (m_refundSum + (m_refundTicks[i] ? m_refund[i].amount : -m_refund[i].amount)).round(2);
        m_refundTotal->setText(amountText(m_refundSum));
    }
    QList<RefundRow> ticked;
    for (int k = 0; k < m_refund.size(); ++k) {
        if (!m_refundTicks[k]) continue;
        const StatusRow& r = m_refund[k];
        ticked << RefundRow{r.id, r.item, r.account, r.month, r.amount, r.collected, r.refunded};
    }
    m_groups = accountGroups(ticked);
}

void frm押金处理::Command4_Click()
{
    if (m_refund.isEmpty()) return;
    QList<qint64> ids;
    for (int i = 0; i < m_refund.size(); ++i)
        if (m_refundTicks[i]) ids << m_refund[i].id;
    if (ids.isEmpty()) {
        Messages::info(QStringLiteral("未选择要进行退款的记录，请核对！"));
        return;
    }
    if (!Messages::askYesNo(QStringLiteral("确定要进行退款处理吗？"), QStringLiteral("提醒"))) return;
    RefundRequest r{ids, m_collectedOn->date(), user()};
    deposits::Outcome o;
    if (!guarded([&] { o = refund(Db::shared(), r, QDate::currentDate()); })) return;
    if (!o.ok) {
        Messages::info(o.message);
        return;
    }
    for (int i = 0; i < m_refund.size(); ++i)
        if (m_refundTicks[i]) m_refundList->setTextMatrix(i + 1, depositview::kRefRefunded, QStringLiteral("已退"));
    Messages::info(o.message);
}

// --- conversion into rent ---------------------------------------------------------------------

void frm押金处理::Command5_Click()
{
    const bool on = !m_converting;
    for (QPushButton* b : {m_collect, m_openRefund, m_confirmRefund, m_close}) b->setEnabled(!on);
    if (!on) {
        setConverting(false);
        m_conversionPanel->hide();
        return;
    }
    setConverting(true);
    m_totals[0]->clear();
    m_lines.clear();
    showLines();
    m_conversionPanel->show();
    fillConvertible();
}

void frm押金处理::fillConvertible()
{
    m_convertible.clear();
    guarded([&] { m_convertible = convertibleReceivables(Db::shared(), m_header[10]->text()); });
    m_convertibleTicks = QList<bool>(m_convertible.size(), false);
    showSourceRows(m_convertibleList, m_convertible, m_convertibleTicks);
}

void frm押金处理::Command7_Click()
{
    if (m_refund.isEmpty()) return;
    QList<qint64> depositIds;
    for (int i = 0; i < m_refund.size(); ++i)
        if (m_refundTicks[i]) depositIds << m_refund[i].id;
    if (depositIds.isEmpty()) {
        Messages::info(QStringLiteral("未选择要进行退款的记录，请核对！"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    if (!sameAmount(m_refundTotal->text(), m_totals[0]->text())) {
        Messages::info(totalsDifferMessage(), Messages::appTitle(), MsgIcon::None);
        return;
    }
    bool closed = false;
    if (!guardedNumbered([&] { closed = MonthClosing::read(Db::shared(), Session::current().CurrentDeptNo).blocksCollection(m_collectedOn->date()); }))
        return;
    if (closed) return stop(closedMessage());
    if (m_method->currentIndex() < 0) return stop(QStringLiteral("请选择收款方式!"));
    const bool noRecord = m_receiptKind->currentIndex() == m_receiptKind->count() - 1;
    if (m_noPrint->isChecked() && !noRecord && m_sheet->currentIndex() < 0) return stop(QStringLiteral("请选择票据"));
    QList<qint64> receivableIds;
    for (int i = 0; i < m_convertible.size(); ++i)
        if (m_convertibleTicks[i]) receivableIds << m_convertible[i].id;
    if (receivableIds.isEmpty()) {
        Messages::info(QStringLiteral("您没有选择任何应收，不需要做收费！"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    if (!Messages::askYesNo(QStringLiteral("确定要进行转换吗？"), QStringLiteral("提醒"), MsgIcon::Information)) return;
    ConvertRequest r;
    r.deposits = depositIds;
    r.receivables = receivableIds;
    r.date = m_collectedOn->date();
    r.method = m_method->currentText();
    r.noPrint = m_noPrint->isChecked();
    r.kind = kind();
    r.sheet = chosenSheet();
    r.receipt = receiptBooking();
    r.user = user();
    deposits::Outcome o;
    if (!guardedNumbered([&] { o = convert(Db::shared(), r, QDate::currentDate()); })) return;
    if (!o.ok) {
        Messages::info(o.message);
        return;
    }
    for (int i = 0; i < m_refund.size(); ++i)
        if (m_refundTicks[i]) m_refundList->setTextMatrix(i + 1, depositview::kRefRefunded, QStringLiteral("已退"));
    if (!r.noPrint) {
        m_pending = receivableIds;
        m_pendingConversion = true;
        m_print->setEnabled(true);
        m_confirmRefund->setEnabled(false);
        if (Messages::askYesNo(QStringLiteral("收款记录处理完成！是否要开始打印票据"), Messages::appTitle(), MsgIcon::Information))
            Command16_Click();
        return;
    }
    removeTicked(true);
    if (noRecord) return;
    afterBookingWithoutPrint();
}

// --- controls ---------------------------------------------------------------------------

namespace {

using depositview::narrow;
using depositview::newGrid;

// The columns of the lists the receipt lines come from (open deposits, convertible receivables).
QList<std::pair<QString, int>> sourceColumns()
{
    return {{QStringLiteral("序"), Grid::AlignLeft},
            {QStringLiteral("收"), Grid::AlignCenter},
            {QStringLiteral("项目").leftJustified(17), Grid::AlignLeft},
            {QStringLiteral("应收年月"), Grid::AlignLeft},
            {QStringLiteral("应收金额"), Grid::AlignRight},
            {QStringLiteral("对应科目").leftJustified(11), Grid::AlignLeft},
            {QStringLiteral("拆分"), Grid::AlignLeft},
            {QStringLiteral("备注").leftJustified(42), Grid::AlignLeft}};
}

// A caption and its box side by side in `row`; gives back the caption.
QLabel* addLabelled(QBoxLayout* row, QLabel* caption, QWidget* w)
{
    row->addWidget(caption);
    row->addWidget(w);
    return caption;
}

} // namespace

// Frame captions are bold; a style sheet's font stays with the frame itself.
QGroupBox* frm押金处理::frame(const QString& name, const QString& title)
{
    auto* g = new QGroupBox(title, this);
    g->setObjectName(name);
    g->setStyleSheet(QStringLiteral("QGroupBox#%1 { font-weight: bold; }").arg(name));
    return g;
}

void frm押金处理::plain(QWidget* w)
{
    w->setFont(font());
}

void frm押金处理::buildControls()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 0);
    auto* body = new QHBoxLayout;
    root->addLayout(body, 1);

    buildTreeColumn(body);

    auto* right = new QVBoxLayout;
    body->addLayout(right, 3);
    buildContractHeader(right);
    buildDepositList(right);
    buildStatusList(right);
    buildRefundList(right);
    buildReceiptLines(right);
    buildCollectionStrip(right);

    buildStatusBar(root);
    connectControls();
}

// Left: office, tree, search bar.
void frm押金处理::buildTreeColumn(QHBoxLayout* body)
{
    auto* left = new QVBoxLayout;
    auto* officeRow = new QHBoxLayout;
    auto* l6 = namedLabel(this, QStringLiteral("管理项目"), QStringLiteral("Label6_0"));
    m_office = namedComboBox(this, QStringLiteral("Combo3"));
    officeRow->addWidget(l6);
    officeRow->addWidget(m_office, 1);
    left->addLayout(officeRow);
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("TreeView4"));
    m_tree->setHeaderHidden(true);
    m_tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_tree->header()->setStretchLastSection(false);
    left->addWidget(m_tree, 1);
    auto* search = new QWidget(this);
    search->setObjectName(QStringLiteral("Picture4"));
    auto* sl = new QGridLayout(search);
    sl->setContentsMargins(0, 0, 0, 0);
    m_searchBy = namedComboBox(search, QStringLiteral("Combo9"));
    m_searchBy->addItem(QStringLiteral("按客户名称"));
    m_searchText = namedLineEdit(search, QStringLiteral("Text13"));
    m_search = namedButton(search, QStringLiteral("查询"), QStringLiteral("Command21"));
    sl->addWidget(namedLabel(search, QStringLiteral("定位")), 0, 0);
    sl->addWidget(m_searchBy, 0, 1, 1, 2);
    sl->addWidget(namedLabel(search, QStringLiteral("值")), 1, 0);
    sl->addWidget(m_searchText, 1, 1);
    sl->addWidget(m_search, 1, 2);
    left->addWidget(search);
    auto* leftBox = new QWidget(this);
    leftBox->setLayout(left);
    leftBox->setMinimumWidth(220);
    leftBox->setMaximumWidth(330);
    body->addWidget(leftBox, 1);
}

// Contract header.
void frm押金处理::buildContractHeader(QVBoxLayout* right)
{
    m_headerFrame = frame(QStringLiteral("Frame10"), QStringLiteral("合同信息"));
    auto* hl = new QGridLayout(m_headerFrame);
    hl->setContentsMargins(6, 4, 6, 4);
    hl->setVerticalSpacing(3);
    auto box = [&](int index) {
        auto* e = namedLineEdit(m_headerFrame, QStringLiteral("Text2_%1").arg(index));
        e->setReadOnly(true);
        plain(e);
        m_header[index] = e;
        return e;
    };
    auto label = [&](const QString& t) {
        QLabel* l = namedLabel(m_headerFrame, t);
        plain(l);
        return l;
    };
    hl->addWidget(label(QStringLiteral("合同编号")), 0, 0);
    hl->addWidget(box(10), 0, 1);
    hl->addWidget(label(QStringLiteral("客户名称")), 0, 2);
    hl->addWidget(box(11), 0, 3, 1, 3);
    hl->addWidget(label(QStringLiteral("座    落")), 1, 0);
    hl->addWidget(box(12), 1, 1, 1, 3);
    hl->addWidget(label(QStringLiteral("租赁面积")), 1, 4);
    hl->addWidget(box(0), 1, 5);
    hl->addWidget(label(QStringLiteral("合同金额")), 2, 0);
    hl->addWidget(box(1), 2, 1);
    hl->addWidget(label(QStringLiteral("承租期 从")), 2, 2);
    hl->addWidget(box(2), 2, 3);
    hl->addWidget(label(QStringLiteral("至")), 2, 4);
    hl->addWidget(box(3), 2, 5);
    hl->addWidget(label(QStringLiteral("原对应合同编号")), 3, 0);
    hl->addWidget(box(4), 3, 1, 1, 5);
    right->addWidget(m_headerFrame);
}

// The middle: open deposits, or the status list, or the refund list.
void frm押金处理::buildDepositList(QVBoxLayout* right)
{
    m_openFrame = frame(QStringLiteral("Frame3"), QStringLiteral("押金列表"));
    auto* f3 = new QVBoxLayout(m_openFrame);
    f3->setContentsMargins(4, 2, 4, 4);
    m_openList = newGrid(m_openFrame, QStringLiteral("MSFlexGrid1"), sourceColumns(), 2);
    narrow(m_openList, {500, 450});
    plain(m_openList);
    f3->addWidget(m_openList, 1);
    m_showStatus = namedButton(m_openFrame, QStringLiteral("收款情况查询"), QStringLiteral("Command20"));
    plain(m_showStatus);
    auto* f3b = new QHBoxLayout;
    f3b->addStretch(1);
    f3b->addWidget(m_showStatus);
    f3->addLayout(f3b);
    right->addWidget(m_openFrame, 1);
}

void frm押金处理::buildStatusList(QVBoxLayout* right)
{
    m_statusFrame = new collection::DepositStatusPanel(this);
    m_statusFrame->guarded = [this](const std::function<void()>& work) { return guarded(work); };
    m_statusFrame->sortChanged = [this] { Command20_Click(); };
    m_statusFrame->closed = [this] {
        if (!m_refundFrame->isVisible()) m_openFrame->show();
    };
    right->addWidget(m_statusFrame, 1);
    m_statusFrame->hide();
}

void frm押金处理::buildRefundList(QVBoxLayout* right)
{
    m_refundFrame = frame(QStringLiteral("Frame1"), QStringLiteral("押金收退款情况列表"));
    auto* f1 = new QVBoxLayout(m_refundFrame);
    f1->setContentsMargins(4, 2, 4, 4);
    m_refundList = newGrid(m_refundFrame, QStringLiteral("MSFlexGrid4"),
                          {{QStringLiteral("序"), Grid::AlignLeft},
                           {QStringLiteral("收"), Grid::AlignCenter},
                           {QStringLiteral("退"), Grid::AlignCenter},
                           {QStringLiteral("项目"), Grid::AlignLeft},
                           {QStringLiteral("科目代号"), Grid::AlignGeneral},
                           {QStringLiteral("应收年月"), Grid::AlignLeft},
                           {QStringLiteral("应收金额"), Grid::AlignRight},
                           {QStringLiteral("收款日期"), Grid::AlignLeft},
                           {QStringLiteral("收款方式"), Grid::AlignLeft},
                           {QStringLiteral("收款人"), Grid::AlignGeneral},
                           {QStringLiteral("票据号码"), Grid::AlignLeft},
                           {QStringLiteral("票据入库单编号"), Grid::AlignLeft},
                           {QStringLiteral("换票信息"), Grid::AlignLeft},
                           {QStringLiteral("备注"), Grid::AlignLeft}},
                          1);
    narrow(m_refundList, {450, 600, 600});
    f1->addWidget(m_refundList, 1);
    auto* f1b = new QHBoxLayout;
    auto* l3 = namedLabel(m_refundFrame, QStringLiteral("合计金额"), QStringLiteral("Label3"));
    m_refundTotal = namedLineEdit(m_refundFrame, QStringLiteral("Text3"));
    m_refundTotal->setReadOnly(true);
    m_refundTotal->setAlignment(Qt::AlignRight);
    m_refundTotal->setMaximumWidth(130);
    m_confirmRefund = namedButton(m_refundFrame, QStringLiteral("退款确定"), QStringLiteral("Command4"));
    m_convert = namedButton(m_refundFrame, QStringLiteral("押金转换"), QStringLiteral("Command5"));
    m_closeRefund = namedButton(m_refundFrame, QStringLiteral("关闭"), QStringLiteral("Command3"));
    f1b->addWidget(l3);
    f1b->addWidget(m_refundTotal);
    f1b->addStretch(1);
    f1b->addWidget(m_confirmRefund);
    f1b->addWidget(m_convert);
    f1b->addWidget(m_closeRefund);
    f1->addLayout(f1b);
    m_conversionPanel = new QWidget(m_refundFrame);
    m_conversionPanel->setObjectName(QStringLiteral("Picture1"));
    auto* p1 = new QVBoxLayout(m_conversionPanel);
    p1->setContentsMargins(0, 0, 0, 0);
    auto* p1t = new QHBoxLayout;
    auto* l2 = namedLabel(m_conversionPanel, QStringLiteral("请选择对应应收帐款"), QStringLiteral("Label2"));
    m_confirmConversion = namedButton(m_conversionPanel, QStringLiteral("转换确定"), QStringLiteral("Command7"));
    p1t->addWidget(l2);
    p1t->addStretch(1);
    p1t->addWidget(m_confirmConversion);
    p1->addLayout(p1t);
    m_convertibleList = newGrid(m_conversionPanel, QStringLiteral("MSFlexGrid5"), sourceColumns(), 2);
    narrow(m_convertibleList, {500, 450});
    p1->addWidget(m_convertibleList, 1);
    f1->addWidget(m_conversionPanel, 1);
    m_conversionPanel->hide();
    for (QWidget* w : m_refundFrame->findChildren<QWidget*>()) plain(w);
    right->addWidget(m_refundFrame, 1);
    m_refundFrame->hide();
}

// Receipt lines.
void frm押金处理::buildReceiptLines(QVBoxLayout* right)
{
    m_receiptFrame = frame(QStringLiteral("Frame5"), QStringLiteral("票据"));
    auto* f5 = new QVBoxLayout(m_receiptFrame);
    f5->setContentsMargins(4, 2, 4, 4);
    m_lineList = newGrid(m_receiptFrame, QStringLiteral("MSFlexGrid2"),
                          {{QStringLiteral("项  目"), Grid::AlignLeft},
                           {QStringLiteral("摘  要"), Grid::AlignLeft},
                           {QStringLiteral("单位"), Grid::AlignLeft},
                           {QStringLiteral("数量"), Grid::AlignRight},
                           {QStringLiteral("单价"), Grid::AlignRight},
                           {QStringLiteral("金额"), Grid::AlignRight},
                           {QString(), Grid::AlignLeft},
                           {QStringLiteral("对应科目"), Grid::AlignLeft},
                           {QString(), Grid::AlignLeft}},
                          0);
    m_lineList->setColWidth(0, 2200);
    m_lineList->setColWidth(1, 2600);
    m_lineList->setColWidth(6, 0);
    m_lineList->setColWidth(8, 0);
    m_lineList->setMinimumHeight(110);
    f5->addWidget(m_lineList, 1);
    auto* f5b = new QHBoxLayout;
    m_issuer = namedComboBox(m_receiptFrame, QStringLiteral("Combo6"));
    m_payee = namedComboBox(m_receiptFrame, QStringLiteral("Combo7"));
    m_totals[1] = namedLineEdit(m_receiptFrame, QStringLiteral("Text1_1"));
    m_totals[1]->setReadOnly(true);
    m_totals[1]->setAlignment(Qt::AlignRight);
    m_totals[1]->setText(QStringLiteral("0.00"));
    addLabelled(f5b, namedLabel(m_receiptFrame, QStringLiteral("开票人"), QStringLiteral("Label6_1")), m_issuer);
    addLabelled(f5b, namedLabel(m_receiptFrame, QStringLiteral("收款人"), QStringLiteral("Label6_2")), m_payee);
    f5b->addStretch(1);
    addLabelled(f5b, namedLabel(m_receiptFrame, QStringLiteral("票据合计金额"), QStringLiteral("Label1_4")), m_totals[1]);
    f5->addLayout(f5b);
    for (QWidget* w : m_receiptFrame->findChildren<QWidget*>()) plain(w);
    right->addWidget(m_receiptFrame);
    m_receiptFrame->hide();
}

// Collection.
void frm押金处理::buildCollectionStrip(QVBoxLayout* right)
{
    m_collectionFrame = frame(QStringLiteral("Frame4"), QStringLiteral("收费处理"));
    auto* f4 = new QVBoxLayout(m_collectionFrame);
    f4->setContentsMargins(6, 2, 6, 4);
    auto* r1 = new QHBoxLayout;
    m_totals[0] = namedLineEdit(m_collectionFrame, QStringLiteral("Text1_0"));
    m_totals[0]->setReadOnly(true);
    m_totals[0]->setAlignment(Qt::AlignRight);
    m_totals[0]->setText(QStringLiteral("0.00"));
    m_totals[0]->setMaximumWidth(140);
    m_collectedOn = new DateBox(m_collectionFrame, QStringLiteral("DTPicker1"));
    m_collectedOn->setObjectName(QStringLiteral("DTPicker1"));
    m_collectedOn->setAlwaysDated(true);
    m_method = namedComboBox(m_collectionFrame, QStringLiteral("Combo1"));
    m_captions[2] = addLabelled(r1, namedLabel(m_collectionFrame, QStringLiteral("合计金额"), QStringLiteral("Label1_2")), m_totals[0]);
    m_captions[6] = addLabelled(r1, namedLabel(m_collectionFrame, QStringLiteral("收款日期"), QStringLiteral("Label1_6")), m_collectedOn);
    m_captions[3] = addLabelled(r1, namedLabel(m_collectionFrame, QStringLiteral("收款方式"), QStringLiteral("Label1_3")), m_method);
    r1->addStretch(1);
    f4->addLayout(r1);
    auto* r2 = new QHBoxLayout;
    m_receiptKind = namedComboBox(m_collectionFrame, QStringLiteral("Combo2"));
    m_receiptKind->addItems(receiptKindTexts());
    m_noPrint = new QCheckBox(QStringLiteral("无需打印票据"), m_collectionFrame);
    m_noPrint->setObjectName(QStringLiteral("Check6"));
    m_book = namedComboBox(m_collectionFrame, QStringLiteral("Combo5"));
    m_book->setMinimumWidth(150);
    m_sheet = namedComboBox(m_collectionFrame, QStringLiteral("Combo8"));
    m_sheet->setMinimumWidth(110);
    m_captions[24] = addLabelled(r2, namedLabel(m_collectionFrame, QStringLiteral("票据类型"), QStringLiteral("Label1_24")), m_receiptKind);
    r2->addWidget(m_noPrint);
    m_captions[18] = addLabelled(r2, namedLabel(m_collectionFrame, QStringLiteral("票据簿"), QStringLiteral("Label1_18")), m_book);
    m_captions[19] = addLabelled(r2, namedLabel(m_collectionFrame, QStringLiteral("票据"), QStringLiteral("Label1_19")), m_sheet);
    r2->addStretch(1);
    f4->addLayout(r2);
    auto* r3 = new QHBoxLayout;
    m_collect = namedButton(m_collectionFrame, QStringLiteral("收款确定"), QStringLiteral("Command1"));
    m_receiptInfo = namedButton(m_collectionFrame, QStringLiteral("票据信息"), QStringLiteral("Command17"));
    m_print = namedButton(m_collectionFrame, QStringLiteral("票据打印"), QStringLiteral("Command16"));
    m_openRefund = namedButton(m_collectionFrame, QStringLiteral("退款处理"), QStringLiteral("Command2"));
    m_close = namedButton(m_collectionFrame, QStringLiteral("关闭"), QStringLiteral("Command18"));
    r3->addStretch(1);
    for (QPushButton* b : {m_collect, m_receiptInfo, m_print, m_openRefund, m_close}) r3->addWidget(b);
    f4->addLayout(r3);
    for (QWidget* w : m_collectionFrame->findChildren<QWidget*>()) plain(w);
    right->addWidget(m_collectionFrame);
    m_print->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{m_captions[18], m_captions[19], m_book, m_sheet}) w->setEnabled(false);
}

void frm押金处理::buildStatusBar(QVBoxLayout* root)
{
    m_statusBar = newStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar1"));
    const Session& s = Session::current();
    m_panels = addStatusPanels(m_statusBar,
                               {QStringLiteral("操作员"), s.CurrentUserName, QStringLiteral("部门"), s.CurrentDeptName,
                                QStringLiteral("岗位"), s.CurrentPostName, QString(), QString()},
                               6);
    runStatusClock(m_panels.value(7), QStringLiteral("yyyy-MM-dd HH:mm"), 30000);
    root->addWidget(m_statusBar);
}

void frm押金处理::connectControls()
{
    connect(m_office, &QComboBox::activated, this, [this] { Combo3_Click(); });
    connect(m_search, &QPushButton::clicked, this, [this] { Command21_Click(); });
    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) { TreeView4_NodeClick(n); });
    connect(m_openList, &Grid::cellClickedAt, this, [this](int row, int) { MSFlexGrid1_Click(row); });
    connect(m_convertibleList, &Grid::cellClickedAt, this, [this](int row, int) { MSFlexGrid5_Click(row); });
    connect(m_refundList, &Grid::cellClickedAt, this, [this](int row, int) { MSFlexGrid4_Click(row); });
    connect(m_noPrint, &QCheckBox::clicked, this, [this] { Check6_Click(); });
    connect(m_book, &QComboBox::activated, this, [this] { Combo5_Click(); });
    connect(m_collect, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(m_print, &QPushButton::clicked, this, [this] { Command16_Click(); });
    connect(m_openRefund, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(m_closeRefund, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(m_confirmRefund, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(m_convert, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(m_confirmConversion, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(m_receiptInfo, &QPushButton::clicked, this, [this] { Command17_Click(); });
    connect(m_showStatus, &QPushButton::clicked, this, [this] { Command20_Click(); });
    connect(m_close, &QPushButton::clicked, this, [this] { closeScreen(this); });
}
