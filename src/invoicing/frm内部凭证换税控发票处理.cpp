#include "invoicing/frm内部凭证换税控发票处理.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "collection/invoicewindows.h"
#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/settings.h"
#include "common/statusbar.h"
#include "common/textcodec.h"
#include "common/windowhost.h"
#include "invoicing/internalpayerpicker.h"
#include "invoicing/internalsearchpanel.h"
#include "property/buildingrange.h"
#include "receipts/frm自定义票据打印.h"
#include "common/text.h"
#include "collection/receipttypefile.h"

using namespace invoicing;
using namespace invoicing::internalexchange;

namespace {

void info(const QString& text)
{
    Messages::tell(text);
}

bool ask(const QString& text)
{
    return Messages::ask(text);
}

QDate monthBefore(const QDate& d)
{
    return d.addMonths(-1);
}

} // namespace

frm内部凭证换税控发票处理::frm内部凭证换税控发票处理(QWidget* parent) : QWidget(parent)
{
    setObjectName(S("frm内部凭证换税控发票处理"));
    setWindowTitle(S("内部凭证换税控发票处理"));
    resize(1000, 680);
    layoutPrinter = [this](const receipts::ReceiptData& d) { return frm自定义票据打印::printReceipt(d, this); };
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    m_workArea = new InternalWorkArea(this);
    outer->addWidget(m_workArea, 5);
    m_newInvoice = new InternalNewInvoice(this);
    outer->addWidget(m_newInvoice, 3);
    // 操作员, the user, 部门, the department, 岗位, the post, the date and the time.
    m_statusBar = newStatusBar(this);
    QStringList texts = operatorPanelTexts(Session::current());
    texts << QString() << QString();
    const QList<QLabel*> panels = addStatusPanels(m_statusBar, texts, 5);
    runStatusClock(panels.at(6), S("yyyy-MM-dd"), 60000);
    runStatusClock(panels.at(7), S("HH:mm:ss"));
    outer->addWidget(m_statusBar);
    m_searchPanel = new InternalSearchPanel(this);
    m_payerPicker = new InternalPayerPicker(this);
    wire();
    open();
    maximiseOnActivation(this);
}

void frm内部凭证换税控发票处理::wire()
{
    connect(m_workArea, &InternalWorkArea::openSearchClicked, this, [this] { openSearchClicked(); });
    connect(m_workArea, &InternalWorkArea::exitClicked, this, [this] { closeScreen(this); });
    connect(m_searchPanel, &InternalSearchPanel::searchClicked, this, [this] { searchClicked(); });
    connect(m_searchPanel, &InternalSearchPanel::cancelClicked, this, [this] {
        m_searchPanel->hide();
        m_payerPicker->hide();
    });
    connect(m_searchPanel, &InternalSearchPanel::pickPayerClicked, this, [this] { pickPayerClicked(); });
    m_payerPicker->onPicked = [this](const QString& text, const QString& contract) { m_searchPanel->setPickedContract(text, contract); };
    m_workArea->noPrint = [this] { return m_newInvoice->noPrint(); };
    m_newInvoice->printingAgain = [this] { m_workArea->clearRedSheets(); };
    connect(m_workArea, &InternalWorkArea::addToListClicked, this, [this] { addToListClicked(); });
    connect(m_workArea, &InternalWorkArea::removeOneClicked, this, [this] { removeOneClicked(); });
    connect(m_workArea, &InternalWorkArea::removeEveryClicked, this, [this] { removeAllClicked(); });
    m_newInvoice->confirmRequested = [this] { confirmClicked(); };
}

// Opening: the dates, the receipt types, the offices, the default type and the
// operator's buildings.
void frm内部凭证换税控发票处理::open()
{
    runGuarded([this] {
        Db& db = Db::shared();
        const Session& s = Session::current();
        const QDate today = QDate::currentDate();
        m_searchPanel->setDates(monthBefore(today), today);
        m_newInvoice->setIssueDate(today);
        const QList<exchange::TypeEntry> types = receiptTypes(db, s.CurrentDeptNo);
        m_searchPanel->setTypes(types);
        m_workArea->setTypes(types);
        m_newInvoice->setTypes(types);
    });
    // The office lists tell their own failure by its number and description.
    runGuarded(
        [this] {
            const QList<exchange::ExchangeOffice> offices = exchange::exchangeOfficeChoices(Db::shared(), Session::current().CurrentDeptNo);
            m_payerPicker->listOffices(offices);
            m_newInvoice->setOffices(offices);
        },
        [this](const DbError& e) {
            m_newInvoice->officesNotRead();
            Messages::info(e.plainLead() + S("错误号：") + e.nativeCode() + S("\n错误描述：") + e.description(), Messages::appTitle(),
                           MsgIcon::Information);
        });
    runGuarded([this] {
        Db& db = Db::shared();
        const Session& s = Session::current();
        const QString def = collection::defaultReceiptTypeValue();
        if (!def.isEmpty()) m_newInvoice->chooseTypeOfText(def);
        m_range = property::buildingrange::buildingIds(db, s.CurrentUserNo);
        m_payerPicker->setBuildingRange(m_range);
        QStringList ids;
        for (qint64 id : m_range) ids << QString::number(id);
        楼域范围串 = ids.join(QLatin1Char(','));
    });
    m_newInvoice->noPrintClicked();
    updateButtons();
    m_workArea->setAddEnabled(false);
}

void frm内部凭证换税控发票处理::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    placePanels();
}

// The search panel and the payer picker lie over the left of the work area, below its
// bar, as tall as they need and never beyond the window.
void frm内部凭证换税控发票处理::placePanels()
{
    const int top = m_workArea->y() + 36;
    const int room = std::max(200, height() - top - 30);
    const int width = std::min(360, m_workArea->width());
    m_searchPanel->setGeometry(m_workArea->x(), top, width, std::min(room, m_searchPanel->sizeHint().height()));
    m_payerPicker->setGeometry(m_workArea->x(), top, width, std::min(room, std::max(m_searchPanel->height(), 420)));
}

void frm内部凭证换税控发票处理::openSearchClicked()
{
    m_searchPanel->reset();
    m_payerPicker->hide();
    placePanels();
    m_searchPanel->show();
    m_searchPanel->raise();
}

void frm内部凭证换税控发票处理::pickPayerClicked()
{
    placePanels();
    m_payerPicker->show();
    m_payerPicker->raise();
}

void frm内部凭证换税控发票处理::searchClicked()
{
    const SearchRequest r = m_searchPanel->request(Session::current().CurrentDeptNo);
    const QString refusal = searchRefusal(r);
    if (!refusal.isEmpty()) {
        // The search's own checks speak in a plain box under the program's title.
        Messages::info(refusal, Messages::appTitle(), MsgIcon::None);
        return;
    }
    if (!m_workArea->find(r)) return;
    m_searchPanel->clearPayerText();
    m_workArea->clearShownNumber();
    m_workArea->rows.clear();
    m_workArea->showRows();
    m_newInvoice->clearLines();
    m_workArea->clearFoundLines();
    m_workArea->setAddEnabled(false);
    updateButtons();
    m_searchPanel->hide();
}

void frm内部凭证换税控发票处理::addToListClicked()
{
    if (!m_newInvoice->officeGiven()) {
        info(S("请确定税率标准设置"));
        return;
    }
    if (!m_newInvoice->typeGiven()) {
        info(S("请确定票据类型"));
        return;
    }
    if (!ask(S("确定要添加到所换票据中去？"))) return;
    // The first receipt listed gives the new invoice its office, and so its rates.
    if (m_workArea->rows.isEmpty()) m_newInvoice->followOffice(m_workArea->shown().office);
    m_newInvoice->addReceipt(m_workArea->shown().number, m_workArea->shown().book);
    m_workArea->listShown();
    const QStringList payer = m_workArea->shownPayer();
    if (m_newInvoice->payerName().isEmpty()) {
        m_newInvoice->takePayer(payer);
    } else if (m_newInvoice->payerName() != payer.first()) {
        if (ask(S("现在添加的票据付款人与已经添加的付款人不一致，是否要用现在的付款人替换原来的付款人？"))) m_newInvoice->takePayer(payer);
    }
    m_workArea->takeShownOff();
    updateButtons();
}

void frm内部凭证换税控发票处理::updateButtons()
{
    const bool any = !m_workArea->rows.isEmpty();
    m_workArea->setRemoveEnabled(any);
    m_newInvoice->setConfirmEnabled(any && allMapped(m_newInvoice->lines()));
}

void frm内部凭证换税控发票处理::removeOneClicked()
{
    const qint64 first = m_workArea->rows.isEmpty() ? 0 : m_workArea->rows.first().key.id;
    if (!m_workArea->removeCurrent()) return;
    if (m_workArea->rows.isEmpty()) {
        m_newInvoice->clearPayerName();
        m_newInvoice->clearLines();
    } else {
        // A new first receipt gives the invoice its office before the lines are priced again.
        if (m_workArea->rows.first().key.id != first) m_newInvoice->followOffice(m_workArea->rows.first().key.office);
        m_newInvoice->rebuildFrom(m_workArea->rows);
    }
    m_workArea->showRows();
    updateButtons();
}

void frm内部凭证换税控发票处理::removeAllClicked()
{
    if (!m_workArea->removeAll()) return;
    m_newInvoice->clear();
    updateButtons();
}

void frm内部凭证换税控发票处理::confirmClicked()
{
    if (!ask(S("确认要对列表中的票据换成一张票据？"))) return;
    const bool noPrint = m_newInvoice->noPrint();
    ExchangeRequest r;
    r.rows = m_workArea->rows;
    r.lines = m_newInvoice->lines();
    r.buyer = m_newInvoice->buyerTexts();
    r.date = m_newInvoice->issueDate();
    r.department = Session::current().CurrentDeptNo;
    r.user = Session::current().CurrentUserName;
    r.noPrint = noPrint;
    r.type = m_newInvoice->chosenType();
    r.book = m_newInvoice->chosenBook();
    r.number = r.type.kind == exchange::KindLayout ? QString() : m_newInvoice->typedNumber();
    r.officeCode = m_newInvoice->officeCode();
    r.officeName = m_newInvoice->officeName();
    if (r.type.kind < 0) {
        info(S("请确定票据类型"));
        return;
    }
    if (noPrint && r.type.kind != exchange::KindLayout && r.number.isEmpty()) {
        info(S("请输入新发票的编号"));
        return;
    }
    if (!noPrint && !ask(S("请确认增票打印是否已经准备好，一旦开始打印增票，其进程无法中止的。\n\n是否继续？"))) return;
    const Refusal refusal = confirmRefusal(r);
    if (refusal.stop) {
        if (!refusal.message.isEmpty()) info(refusal.message);
        if (refusal.row >= 0) m_workArea->openEditor(refusal.row + 1, 8);
        return;
    }
    auto window = collection::makeInvoiceFileWindow();
    const internalexchange::Outcome out = issueExchange(Db::shared(), r, m_newInvoice->taxes(), *window, layoutPrinter, this);
    if (!out.ok) {
        info(out.message);
        return;
    }
    m_workArea->hideEditor();
    m_workArea->rows.clear();
    m_workArea->showRows();
    m_newInvoice->clear();
    m_workArea->clearShown();
    m_newInvoice->readyForNext(r.type.kind == exchange::KindLayout);
    updateButtons();
}
