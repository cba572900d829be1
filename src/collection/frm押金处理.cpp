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

using namespace deposits;

bool frm押金处理::guarded(const std::function<void()>& work)
{
    return runGuarded(work, [this](const DbError& e) {
        openDeposits->list->setVisible(true);
        refunds->conversion->list->setVisible(true);
        setProgress(QString());
        Messages::error(e.text());
    });
}

bool frm押金处理::guardedNumbered(const std::function<void()>& work)
{
    return runGuarded(work, [this](const DbError& e) {
        openDeposits->list->setVisible(true);
        refunds->conversion->list->setVisible(true);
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
    collectionStrip->dateBox->setDate(QDate::currentDate());
    // The office and payment-method lists report a failure with its number.
    const auto listFailed = [this](const DbError& e) {
        openDeposits->list->setVisible(true);
        Messages::info(QStringLiteral("错误号：%1\n错误描述：%2").arg(e.nativeCode(), e.text()));
    };
    runGuarded([&] {
        Db& db = Db::shared();
        QComboBox* offices = contracts->officeChoice;
        for (const reference::OfficeChoice& o : reference::departmentOffices(db, s, AppContext::current().HasSpecialReview)) {
            offices->addItem(o.text(), o.code);
            offices->setItemData(offices->count() - 1, o.name, CodedCombo::NameRole);
        }
        offices->setCurrentIndex(-1);
        collectionStrip->收款方式刷新();
        contracts->setRange(buildingrange::buildingIds(db, s.CurrentUserNo));
        const QStringList staff = collection::collectors(db, s.CurrentDeptNo);
        int me = -1;
        for (int i = 0; i < staff.size() && me < 0; ++i)
            if (staff[i].trimmed() == s.CurrentUserName.trimmed()) me = i;
        receipt->setStaff(staff, me);
    }, listFailed);
    collectionStrip->kindChoice->setCurrentIndex(0);
    if (collectionStrip->methodChoice->count() > 0) collectionStrip->methodChoice->setCurrentIndex(0);
}

void frm押金处理::setProgress(const QString& text)
{
    if (progressPanel) progressPanel->setText(text);
}

// --- the contract chosen -----------------------------------------------------------------

void frm押金处理::clearContract()
{
    status->hide();
    refunds->hide();
    openDeposits->show();
    openDeposits->rows.clear();
    receipt->clear();
    collectionStrip->setTotalText(QString());
    m_pending.clear();
    collectionStrip->printButton->setEnabled(false);
}

void frm押金处理::TreeView4_NodeClick(QTreeWidgetItem* node)
{
    clearContract();
    // A building or group node chooses no contract: the header goes blank so that
    // nothing is collected or refunded for the contract chosen before.
    header->clear();
    if (!collection::DepositContractTree::isContract(node)) return;
    const QString contractNo = collection::DepositContractTree::contractNo(node);
    guarded([&] {
        Db& db = Db::shared();
        const std::optional<ContractHeader> h = contractHeader(db, contractNo);
        if (!h) return;
        header->show(*h);
        header->showRenewed(predecessors(db, h->contractNo));
        openDeposits->rows.show(deposits::openDeposits(db, h->contractNo, header->renewedContracts()));
    });
}

// --- ticks and receipt lines ------------------------------------------------------------

void frm押金处理::MSFlexGrid1_Click(int row)
{
    tickSource(openDeposits->rows, row);
}

void frm押金处理::MSFlexGrid5_Click(int row)
{
    tickSource(refunds->conversion->rows, row);
}

void frm押金处理::tickSource(collection::TickedSourceRows& rows, int row)
{
    const int i = row - 1;
    if (i < 0 || i >= rows.count()) return;
    receipt->hide();
    collectionStrip->setReceiptInfoOpen(false);
    const bool adding = !rows.ticked(i);
    if (!collectionStrip->noRecord() && !票据明细处理(rows.at(i), adding)) return;
    rows.setTicked(i, adding);
    collectionStrip->addToTotal(adding ? rows.at(i).amount : -rows.at(i).amount);
}

bool frm押金处理::票据明细处理(const SourceRow& row, bool adding)
{
    const QString refusal = receipt->apply(row, adding, collectionStrip->kind(), collectionStrip->noPrint());
    if (!refusal.isEmpty()) {
        Messages::info(refusal, Messages::appTitle(), MsgIcon::None);
        return false;
    }
    return true;
}

void frm押金处理::Command17_Click()
{
    if (!collectionStrip->receiptInfoOpen()) {
        collectionStrip->setReceiptInfoOpen(true);
        receipt->show();
        receipt->raise();
    } else {
        receipt->hide();
        collectionStrip->setReceiptInfoOpen(false);
    }
}

Operator frm押金处理::user() const
{
    const Session& s = Session::current();
    return Operator{s.CurrentUserNo, s.CurrentUserName, s.CurrentDeptNo, s.CurrentPostClassNo};
}

ReceiptBooking frm押金处理::receiptBooking() const
{
    ReceiptBooking b;
    b.lines = receipt->lines().lines();
    b.total = Decimal::fromText(collectionStrip->totalText());
    b.issuer = receipt->issuer();
    b.collector = receipt->collector();
    b.payer = payerOf(header->party());
    b.office = contracts->officeCode();
    return b;
}

// --- collection -------------------------------------------------------------------------------

void frm押金处理::Command1_Click()
{
    if (collectionStrip->totalText() == QStringLiteral("0")) {
        Messages::info(QStringLiteral("没有选择任何收费项目，请至少选择一个收费项目!"));
        return;
    }
    if (!collectionStrip->readyToBook()) return;
    const bool noRecord = collectionStrip->noRecord();
    const QList<qint64> ids = openDeposits->rows.tickedIds();
    if (const int listed = openDeposits->rows.count()) setProgress(QStringLiteral("正在执行收款处理,请稍候...  第%1张").arg(listed));
    if (ids.isEmpty()) {
        Messages::info(QStringLiteral("您没有选择任何应收，不需要做收费！"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    CollectRequest r;
    r.ids = ids;
    r.date = collectionStrip->collectedOn();
    r.method = collectionStrip->method();
    r.noPrint = collectionStrip->noPrint();
    r.kind = collectionStrip->kind();
    r.sheet = collectionStrip->chosenSheet();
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
        openDeposits->rows.removeTicked();
        if (noRecord) return;
        afterBookingWithoutPrint();
        return;
    }
    // To be printed: the deposits wait for the printed receipt and are collected with it.
    setProgress(QString());
    m_pending = ids;
    m_pendingConversion = false;
    m_pendingDate = r.date;
    collectionStrip->printButton->setEnabled(true);
    refunds->refundButton->setEnabled(false);
    if (Messages::askYesNo(printFirstQuestion(), Messages::appTitle(), MsgIcon::Information)) Command16_Click();
}

void frm押金处理::afterBookingWithoutPrint()
{
    collectionStrip->dropUsedSheet();
    Messages::info(QStringLiteral("收款记录处理完成！"));
    setProgress(QString());
    receipt->clear();
    collectionStrip->setTotalText(QStringLiteral("0"));
}

// --- printing -----------------------------------------------------------------------------------

void frm押金处理::Command16_Click()
{
    if (collectionStrip->kind() != ReceiptKind::TaxInvoice) {
        const ReceiptBooking b = receiptBooking();
        if (b.lines.size() > frm票据打印::kLines) {
            Messages::info(QStringLiteral("票据打印格式只能填写%1个收费项目，请减少所选押金或选择无需打印票据！").arg(frm票据打印::kLines));
            return;
        }
        frm票据打印 form(this);
        QList<frm票据打印::Line> lines;
        for (const deposits::ReceiptLine& l : b.lines)
            lines << frm票据打印::Line{l.item.trimmed(), l.itemCode, amountText(l.unitPrice), QString::number(l.quantity), amountText(l.amount)};
        form.fill(QStringLiteral("押金处理"), b.payer, lines);
        form.setTotal(b.total);
        form.setIssue(QDate::currentDate(), b.issuer);
        // A receipt of a kind kept in books is printed on a sheet of one; "不记录票据信息"
        // has none, and its form prints nothing.
        if (!collectionStrip->noRecord()) {
            QList<deposits::BookEntry> books;
            guardedNumbered([&] { books = deposits::receiptBooks(Db::shared(), Session::current().CurrentDeptNo, collectionStrip->kind()); });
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
    req.typeText = collectionStrip->kindChoice->currentText();
    req.officeCode = contracts->officeCode();
    req.officeName = contracts->officeName();
    Decimal total, tax;
    guarded([&] {
        const QList<collection::FeeItemTax> taxes = collection::feeItemTaxes(Db::shared(), contracts->officeCode());
        for (const deposits::ReceiptLine& l : receipt->lines().lines()) {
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
    req.buyer = QStringList{payerOf(header->party()), QString(), QString(), QString(), QString()};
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
    r.method = collectionStrip->method();
    r.sheet = handBack;
    r.receipt = receiptBooking();
    r.user = user();
    deposits::Outcome o;
    if (!guarded([&] { o = bookHandBack(Db::shared(), r, QDate::currentDate()); })) return;
    if (!o.ok) {
        Messages::info(o.message);
        return;
    }
    const bool collected = !m_pendingConversion;
    if (m_pendingConversion)
        refunds->conversion->rows.removeTicked();
    else
        openDeposits->rows.removeTicked();
    m_pending.clear();
    receipt->clear();
    collectionStrip->setTotalText(QStringLiteral("0"));
    collectionStrip->printButton->setEnabled(false);
    refunds->refundButton->setEnabled(true);
    // The deposits of a printed collection are collected only now, with their receipt.
    if (collected) Messages::info(QStringLiteral("收款记录处理完成！"));
}

// --- status and refund lists -----------------------------------------------------------------

void frm押金处理::Command20_Click()
{
    if (header->contractNo().isEmpty()) {
        Messages::info(QStringLiteral("尚未选择客户,请选择客户!"), QStringLiteral("提示"));
        return;
    }
    fillStatusList();
}

void frm押金处理::fillStatusList()
{
    status->showStatus(header->contractNo(), header->renewedContracts());
    refunds->hide();
    openDeposits->hide();
    status->show();
    status->raise();
}

void frm押金处理::Command2_Click()
{
    if (header->contractNo().isEmpty()) {
        Messages::info(QStringLiteral("尚未选择客户,请选择客户!"), QStringLiteral("提示"));
        return;
    }
    fillRefundList();
}

void frm押金处理::fillRefundList()
{
    refunds->showDeposits(header->contractNo(), header->renewedContracts());
    status->hide();
    openDeposits->hide();
    refunds->show();
    refunds->raise();
}

void frm押金处理::Command3_Click()
{
    collectionStrip->collectButton->setEnabled(true);
    collectionStrip->refundButton->setEnabled(true);
    refunds->hide();
    openDeposits->show();
    refunds->clearTotal();
}

void frm押金处理::Command4_Click()
{
    if (refunds->isEmpty()) return;
    const QList<qint64> ids = refunds->tickedIds();
    if (ids.isEmpty()) {
        Messages::info(QStringLiteral("未选择要进行退款的记录，请核对！"));
        return;
    }
    if (!Messages::askYesNo(QStringLiteral("确定要进行退款处理吗？"), QStringLiteral("提醒"))) return;
    RefundRequest r{ids, collectionStrip->collectedOn(), user()};
    deposits::Outcome o;
    if (!guarded([&] { o = refund(Db::shared(), r, QDate::currentDate()); })) return;
    if (!o.ok) {
        Messages::info(o.message);
        return;
    }
    refunds->markTickedRefunded();
    Messages::info(o.message);
}

// --- conversion into rent ---------------------------------------------------------------------

void frm押金处理::Command5_Click()
{
    const bool on = !refunds->converting();
    for (QPushButton* b : {collectionStrip->collectButton, collectionStrip->refundButton, refunds->refundButton, collectionStrip->closeButton})
        b->setEnabled(!on);
    if (!on) {
        refunds->setConverting(false);
        refunds->conversion->hide();
        return;
    }
    refunds->setConverting(true);
    collectionStrip->setTotalText(QString());
    receipt->clear();
    refunds->conversion->show();
    fillConvertible();
}

void frm押金处理::fillConvertible()
{
    QList<SourceRow> rows;
    guarded([&] { rows = convertibleReceivables(Db::shared(), header->contractNo()); });
    refunds->conversion->rows.show(rows);
}

void frm押金处理::Command7_Click()
{
    if (refunds->isEmpty()) return;
    const QList<qint64> depositIds = refunds->tickedIds();
    if (depositIds.isEmpty()) {
        Messages::info(QStringLiteral("未选择要进行退款的记录，请核对！"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    if (!sameAmount(amountText(refunds->tickedTotal()), collectionStrip->totalText())) {
        Messages::info(totalsDifferMessage(), Messages::appTitle(), MsgIcon::None);
        return;
    }
    if (!collectionStrip->readyToBook()) return;
    const bool noRecord = collectionStrip->noRecord();
    const QList<qint64> receivableIds = refunds->conversion->rows.tickedIds();
    if (receivableIds.isEmpty()) {
        Messages::info(QStringLiteral("您没有选择任何应收，不需要做收费！"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    if (!Messages::askYesNo(QStringLiteral("确定要进行转换吗？"), QStringLiteral("提醒"), MsgIcon::Information)) return;
    ConvertRequest r;
    r.deposits = depositIds;
    r.receivables = receivableIds;
    r.date = collectionStrip->collectedOn();
    r.method = collectionStrip->method();
    r.noPrint = collectionStrip->noPrint();
    r.kind = collectionStrip->kind();
    r.sheet = collectionStrip->chosenSheet();
    r.receipt = receiptBooking();
    r.user = user();
    deposits::Outcome o;
    if (!guardedNumbered([&] { o = convert(Db::shared(), r, QDate::currentDate()); })) return;
    if (!o.ok) {
        Messages::info(o.message);
        return;
    }
    refunds->markTickedRefunded();
    if (!r.noPrint) {
        m_pending = receivableIds;
        m_pendingConversion = true;
        collectionStrip->printButton->setEnabled(true);
        refunds->refundButton->setEnabled(false);
        if (Messages::askYesNo(QStringLiteral("收款记录处理完成！是否要开始打印票据"), Messages::appTitle(), MsgIcon::Information))
            Command16_Click();
        return;
    }
    refunds->conversion->rows.removeTicked();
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

    contracts = new collection::DepositContractTree(this);
    body->addWidget(contracts, 1);

    auto* right = new QVBoxLayout;
    body->addLayout(right, 3);
    header = new collection::DepositContractHeader(this);
    right->addWidget(header);
    openDeposits = new collection::DepositOpenPanel(this);
    right->addWidget(openDeposits, 1);
    status = new collection::DepositStatusPanel(this);
    right->addWidget(status, 1);
    status->hide();
    refunds = new collection::DepositRefundPanel(this);
    right->addWidget(refunds, 1);
    refunds->hide();
    receipt = new collection::DepositReceiptPanel(this);
    right->addWidget(receipt);
    receipt->hide();
    collectionStrip = new collection::DepositCollectionStrip(this);
    right->addWidget(collectionStrip);

    statusBar = newStatusBar(this);
    statusBar->setObjectName(QStringLiteral("StatusBar1"));
    const Session& s = Session::current();
    const QList<QLabel*> panels = addStatusPanels(statusBar,
                                                  {QStringLiteral("操作员"), s.CurrentUserName, QStringLiteral("部门"), s.CurrentDeptName,
                                                   QStringLiteral("岗位"), s.CurrentPostName, QString(), QString()},
                                                  6);
    progressPanel = panels.value(6);
    runStatusClock(panels.value(7), QStringLiteral("yyyy-MM-dd HH:mm"), 30000);
    root->addWidget(statusBar);
    connectControls();
}

void frm押金处理::connectControls()
{
    for (auto* panel : {&contracts->guarded, &status->guarded, &refunds->guarded, &collectionStrip->guarded})
        *panel = [this](const std::function<void()>& work) { return guarded(work); };
    collectionStrip->guardedNumbered = [this](const std::function<void()>& work) { return guardedNumbered(work); };
    contracts->nodeChosen = [this](QTreeWidgetItem* n) { TreeView4_NodeClick(n); };
    status->sortChanged = [this] { Command20_Click(); };
    status->closed = [this] {
        if (!refunds->isVisible()) openDeposits->show();
    };
    connect(openDeposits->list, &Grid::cellClickedAt, this, [this](int row, int) { MSFlexGrid1_Click(row); });
    connect(openDeposits->statusButton, &QPushButton::clicked, this, [this] { Command20_Click(); });
    connect(refunds->conversion->list, &Grid::cellClickedAt, this, [this](int row, int) { MSFlexGrid5_Click(row); });
    connect(refunds->closeButton, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(refunds->refundButton, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(refunds->convertButton, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(refunds->conversion->confirmButton, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(collectionStrip->collectButton, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(collectionStrip->printButton, &QPushButton::clicked, this, [this] { Command16_Click(); });
    connect(collectionStrip->refundButton, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(collectionStrip->receiptInfoButton, &QPushButton::clicked, this, [this] { Command17_Click(); });
    connect(collectionStrip->closeButton, &QPushButton::clicked, this, [this] { closeScreen(this); });
}
