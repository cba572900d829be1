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

#include "collection/deskchoices.h"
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

using namespace internalexchange;

namespace {

// A listed blank sheet's number, beside its ID.
constexpr int kBlankSheetNumberRole = Qt::UserRole + 1;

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
    layoutPrinter = [this](const ReceiptData& d) { return frm自定义票据打印::printReceipt(d, this); };
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    workArea = new InternalWorkArea(this);
    outer->addWidget(workArea, 5);
    outer->addWidget(buildNewInvoicePanel(), 3);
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

QWidget* frm内部凭证换税控发票处理::buildNewInvoicePanel()
{
    m_newInvoice = new QFrame(this);
    m_newInvoice->setObjectName(S("Picture1"));
    m_newInvoice->setFrameShape(QFrame::StyledPanel);
    auto* p1 = new QHBoxLayout(m_newInvoice);
    p1->setContentsMargins(4, 4, 4, 4);
    m_invoiceFrame = new QFrame(m_newInvoice);
    m_invoiceFrame->setObjectName(S("Picture4"));
    p1->addWidget(m_invoiceFrame, 1);
    auto* p4 = new QGridLayout(m_invoiceFrame);
    p4->setContentsMargins(0, 0, 0, 0);
    p4->addWidget(namedLabel(m_invoiceFrame, S("新票据信息"), QStringLiteral("Label1"), 17), 0, 0, 1, 2);
    for (int i = 0; i < 7; ++i) m_invoiceBoxes[i] = namedLineEdit(m_invoiceFrame, QStringLiteral("Text7_%1").arg(i));
    m_invoiceBoxes[5]->setReadOnly(true);
    m_invoiceBoxes[6]->setReadOnly(true);
    const struct {
        const char* caption;
        int labelIndex, box, col;
    } buyer[] = {{"付款人", 16, 0, 0}, {"企业税号", 8, 1, 2}, {"地址", 18, 2, 4}, {"银行账号", 30, 3, 6}};
    for (const auto& b : buyer) {
        p4->addWidget(namedLabel(m_invoiceFrame, S(b.caption), QStringLiteral("Label1"), b.labelIndex), 1, b.col);
        p4->addWidget(m_invoiceBoxes[b.box], 1, b.col + 1);
    }
    p4->setColumnStretch(1, 2);
    for (int c : {3, 5, 7}) p4->setColumnStretch(c, 1);
    m_invoiceLines = new Grid(m_invoiceFrame);
    m_invoiceLines->setObjectName(S("MSFlexGrid3"));
    declareColumns(m_invoiceLines, internalLineColumns());
    p4->addWidget(m_invoiceLines, 2, 0, 1, 8);
    p4->setRowStretch(2, 1);
    p4->addWidget(namedLabel(m_invoiceFrame, S("备注"), QStringLiteral("Label1"), 39), 3, 0);
    p4->addWidget(m_invoiceBoxes[4], 3, 1, 1, 3);
    p4->addWidget(namedLabel(m_invoiceFrame, S("合计金额"), QStringLiteral("Label1"), 37), 3, 4);
    p4->addWidget(m_invoiceBoxes[5], 3, 5);
    p4->addWidget(namedLabel(m_invoiceFrame, S("合计税额"), QStringLiteral("Label1"), 38), 3, 6);
    p4->addWidget(m_invoiceBoxes[6], 3, 7);

    m_issueFrame = new QFrame(m_newInvoice);
    m_issueFrame->setObjectName(S("Picture7"));
    m_issueFrame->setFixedWidth(300);
    p1->addWidget(m_issueFrame);
    auto* p7 = new QGridLayout(m_issueFrame);
    p7->setContentsMargins(0, 0, 0, 0);
    m_office = namedComboBox(m_issueFrame, S("Combo6"));
    m_invoiceType = namedComboBox(m_issueFrame, S("Combo2"));
    m_book = namedComboBox(m_issueFrame, S("Combo3"));
    m_invoiceNumber = namedLineEdit(m_issueFrame, S("Text3"));
    m_invoiceNumber->setReadOnly(true);
    m_numberArrow = new QToolButton(m_issueFrame);
    m_numberArrow->setObjectName(S("Command7"));
    m_numberArrow->setArrowType(Qt::DownArrow);
    m_sheetList = internalPopupList(this, "List1");
    m_issueDate = new DateBox(m_issueFrame, S("DTPicker3"));
    m_issueDate->setAlwaysDated(true);
    m_noPrint = new QCheckBox(S("不打印票据"), m_issueFrame);
    m_noPrint->setObjectName(S("Check1"));
    m_confirm = namedButton(m_issueFrame, S("换票确定"), S("Command5"));
    const struct {
        const char* caption;
        int labelIndex;
        QWidget* box;
    } rows[] = {{"税率标准", 10, m_office}, {"票据类型", 14, m_invoiceType}, {"入库单", 15, m_book}, {"发票编号", 4, m_invoiceNumber}, {"开票日期", 5, m_issueDate}};
    int r = 0;
    for (const auto& row : rows) {
        p7->addWidget(namedLabel(m_issueFrame, S(row.caption), QStringLiteral("Label1"), row.labelIndex), r, 0);
        p7->addWidget(row.box, r, 1, 1, row.box == m_invoiceNumber ? 1 : 2);
        ++r;
    }
    p7->addWidget(m_numberArrow, 3, 2);
    p7->addWidget(m_noPrint, r, 0, 1, 2);
    p7->addWidget(m_confirm, r++, 2);
    auto* warning = namedLabel(m_issueFrame, S("一张内部收据只能换税控发票一次。且换票后，信息就不能修改，所以在换票确定前，认真核对数据。"),
                               QStringLiteral("Label1"), 7);
    warning->setWordWrap(true);
    warning->setStyleSheet(QStringLiteral("color: #b00000"));
    p7->addWidget(warning, r++, 0, 1, 3);
    p7->setRowStretch(r, 1);
    return m_newInvoice;
}

void frm内部凭证换税控发票处理::wire()
{
    connect(workArea->openSearch, &QPushButton::clicked, this, [this] { openSearchClicked(); });
    connect(workArea->exitButton, &QPushButton::clicked, this, [this] { closeScreen(this); });
    connect(m_searchPanel->search, &QPushButton::clicked, this, [this] { searchClicked(); });
    connect(m_searchPanel->cancel, &QPushButton::clicked, this, [this] {
        m_searchPanel->hide();
        m_payerPicker->hide();
    });
    connect(m_searchPanel->pickPayer, &QToolButton::clicked, this, [this] { pickPayerClicked(); });
    m_payerPicker->onPicked = [this](const QString& text, const QString& contract) { m_searchPanel->setPickedContract(text, contract); };
    workArea->noPrint = [this] { return m_noPrint->isChecked(); };
    connect(workArea->addToList, &QPushButton::clicked, this, [this] { addToListClicked(); });
    connect(workArea->removeOne, &QPushButton::clicked, this, [this] { removeOneClicked(); });
    connect(workArea->removeEvery, &QPushButton::clicked, this, [this] { removeAllClicked(); });
    connect(m_numberArrow, &QToolButton::clicked, this, [this] {
        m_sheetList->move(mapFromGlobal(m_invoiceNumber->mapToGlobal(QPoint(0, m_invoiceNumber->height()))));
        m_sheetList->resize(std::max(m_invoiceNumber->width(), 140), m_sheetList->height());
        m_sheetList->setVisible(!m_sheetList->isVisible());
        m_sheetList->raise();
    });
    connect(m_sheetList, &QListWidget::itemClicked, this, [this] { sheetChosen(); });
    connect(m_office, &QComboBox::activated, this, [this] { officeChosen(); });
    connect(m_invoiceType, &QComboBox::activated, this, [this] { typeChosen(); });
    connect(m_book, &QComboBox::activated, this, [this] { bookChosen(); });
    connect(m_noPrint, &QCheckBox::clicked, this, [this] { noPrintClicked(); });
    connect(m_confirm, &QPushButton::clicked, this, [this] { confirmClicked(); });
}

// Opening: the dates, the receipt types, the offices, the default type and the
// operator's buildings.
void frm内部凭证换税控发票处理::open()
{
    runGuarded([this] {
        Db& db = Db::shared();
        const Session& s = Session::current();
        const QDate today = QDate::currentDate();
        m_searchPanel->from->setDate(monthBefore(today));
        m_searchPanel->to->setDate(today);
        m_issueDate->setDate(today);
        票据类型代号表 = receiptTypes(db, s.CurrentDeptNo);
        m_searchPanel->setTypes(票据类型代号表);
        workArea->setTypes(票据类型代号表);
        for (const exchange::TypeEntry& t : 票据类型代号表) m_invoiceType->addItem(t.text, t.kind);
        m_invoiceType->setCurrentIndex(-1);
    });
    // The office lists tell their own failure by its number and description.
    runGuarded(
        [this] {
            const QList<exchange::ExchangeOffice> offices = exchange::exchangeOfficeChoices(Db::shared(), Session::current().CurrentDeptNo);
            for (const exchange::ExchangeOffice& o : offices) {
                m_office->addItem(o.text(), o.code);
                m_office->setItemData(m_office->count() - 1, o.name, CodedCombo::NameRole);
                m_payerPicker->offices->addItem(o.text(), o.code);
            }
            m_payerPicker->offices->setCurrentIndex(-1);
            m_office->setEnabled(offices.size() >= 2);
            if (!offices.isEmpty()) {
                m_office->setCurrentIndex(0);
                officeChosen();
            } else {
                m_office->setCurrentIndex(-1);
            }
        },
        [this](const DbError& e) {
            m_office->setEnabled(m_office->count() >= 2);
            Messages::info(e.plainLead() + S("错误号：") + e.nativeCode() + S("\n错误描述：") + e.description(), Messages::appTitle(),
                           MsgIcon::Information);
        });
    runGuarded([this] {
        Db& db = Db::shared();
        const Session& s = Session::current();
        const QString def = collection::defaultReceiptTypeValue();
        if (!def.isEmpty()) {
            const int at = m_invoiceType->findText(def, Qt::MatchExactly);
            if (at >= 0) {
                m_invoiceType->setCurrentIndex(at);
                typeChosen();
            }
        }
        m_range = buildingrange::buildingIds(db, s.CurrentUserNo);
        m_payerPicker->setBuildingRange(m_range);
        QStringList ids;
        for (qint64 id : m_range) ids << QString::number(id);
        楼域范围串 = ids.join(QLatin1Char(','));
    });
    noPrintClicked();
    updateButtons();
    workArea->addToList->setEnabled(false);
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
    const int top = workArea->y() + 36;
    const int room = std::max(200, height() - top - 30);
    const int width = std::min(360, workArea->width());
    m_searchPanel->setGeometry(workArea->x(), top, width, std::min(room, m_searchPanel->sizeHint().height()));
    m_payerPicker->setGeometry(workArea->x(), top, width, std::min(room, std::max(m_searchPanel->height(), 420)));
}

exchange::TypeEntry frm内部凭证换税控发票处理::chosenType() const
{
    const int i = m_invoiceType->currentIndex();
    if (i < 0 || i >= 票据类型代号表.size()) return exchange::TypeEntry{QString(), QString(), -1};
    return 票据类型代号表.at(i);
}

QString frm内部凭证换税控发票处理::chosenBook() const
{
    return m_book->currentIndex() < 0 ? QString() : m_book->currentData().toString();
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
        info(refusal);
        return;
    }
    if (!workArea->find(r)) return;
    m_searchPanel->texts[0]->clear();
    workArea->shownBoxes[2]->clear();
    workArea->rows.clear();
    Lines.clear();
    workArea->showRows();
    showLines();
    workArea->finder->m_linesGrid->clearBody();
    workArea->addToList->setEnabled(false);
    updateButtons();
    m_searchPanel->hide();
}

void frm内部凭证换税控发票处理::添加到发票中(const QString& number, const QString& book)
{
    QList<StoredLine> stored;
    if (!runGuarded([&] { stored = receiptLines(Db::shared(), book, number); })) return;
    const QString message = addToInvoice(Lines, stored, Taxes);
    showLines();
    if (!message.isEmpty()) {
        info(message);
        return;
    }
    m_invoiceBoxes[5]->setText(amountOf(Lines).toString(2));
    m_invoiceBoxes[6]->setText(taxOf(Lines).toString(2));
}

void frm内部凭证换税控发票处理::addToListClicked()
{
    if (m_office->currentIndex() < 0) {
        info(S("请确定税率标准设置"));
        return;
    }
    if (m_invoiceType->currentIndex() < 0) {
        info(S("请确定票据类型"));
        return;
    }
    if (!ask(S("确定要添加到所换票据中去？"))) return;
    添加到发票中(workArea->shown().number, workArea->shown().book);
    workArea->listShown();
    QLineEdit* const* shown = workArea->shownBoxes;
    if (m_invoiceBoxes[0]->text().isEmpty()) {
        for (int i = 0; i < 4; ++i) m_invoiceBoxes[i]->setText(shown[4 + i]->text());
    } else if (m_invoiceBoxes[0]->text() != shown[4]->text()) {
        if (ask(S("现在添加的票据付款人与已经添加的付款人不一致，是否要用现在的付款人替换原来的付款人？")))
            for (int i = 0; i < 4; ++i) m_invoiceBoxes[i]->setText(shown[4 + i]->text());
    }
    workArea->takeShownOff();
    updateButtons();
}

void frm内部凭证换税控发票处理::showLines()
{
    m_invoiceLines->clearBody();
    for (int i = 0; i < Lines.size(); ++i) appendGridRow(m_invoiceLines, i + 1, Lines.at(i).cells(i + 1));
}

void frm内部凭证换税控发票处理::rebuildLines()
{
    Lines.clear();
    m_invoiceBoxes[5]->clear();
    m_invoiceBoxes[6]->clear();
    for (const ListedReceipt& r : workArea->rows) 添加到发票中(r.key.number, r.key.book);
    showLines();
}

void frm内部凭证换税控发票处理::updateButtons()
{
    const bool any = !workArea->rows.isEmpty();
    workArea->removeOne->setEnabled(any);
    workArea->removeEvery->setEnabled(any);
    m_confirm->setEnabled(any && allMapped(Lines));
}

void frm内部凭证换税控发票处理::removeOneClicked()
{
    if (!workArea->removeCurrent()) return;
    if (workArea->rows.isEmpty()) {
        m_invoiceBoxes[0]->clear();
        Lines.clear();
        showLines();
    } else {
        rebuildLines();
    }
    workArea->showRows();
    updateButtons();
}

void frm内部凭证换税控发票处理::removeAllClicked()
{
    if (!workArea->removeAll()) return;
    清空新票据信息();
    updateButtons();
}

void frm内部凭证换税控发票处理::sheetChosen()
{
    if (!m_sheetList->currentItem()) return;
    m_invoiceNumber->setText(m_sheetList->currentItem()->data(kBlankSheetNumberRole).toString());
    m_sheetList->hide();
}

void frm内部凭证换税控发票处理::officeChosen()
{
    runGuarded([this] { Taxes.收费项目设置刷新(Db::shared(), m_office->currentData().toString()); });
}

void frm内部凭证换税控发票处理::typeChosen()
{
    const exchange::TypeEntry t = chosenType();
    m_book->clear();
    m_sheetList->clear();
    if (!m_noPrint->isChecked()) {
        m_invoiceNumber->clear();
        return;
    }
    const QString dept = Session::current().CurrentDeptNo;
    if (t.kind == exchange::KindLayout) {
        QString book;
        runGuarded([&] { book = layoutBook(Db::shared(), dept, t.text); });
        if (!book.isEmpty()) {
            m_book->addItem(book, book);
            m_book->setCurrentIndex(0);
        }
        m_book->setEnabled(false);
        m_invoiceNumber->setText(S("<自动生成>"));
        m_numberArrow->setEnabled(false);
        return;
    }
    runGuarded([&] {
        for (const QString& book : typeBooks(Db::shared(), dept, t.code)) m_book->addItem(book, book);
    });
    m_book->setCurrentIndex(-1);
    m_book->setEnabled(true);
    m_numberArrow->setEnabled(true);
    m_invoiceNumber->clear();
}

void frm内部凭证换税控发票处理::bookChosen()
{
    m_sheetList->clear();
    runGuarded([this] {
        for (const collection::BlankSheet& s : collection::blankSheets(Db::shared(), chosenBook())) {
            auto* it = new QListWidgetItem(s.number, m_sheetList);
            it->setData(Qt::UserRole, s.id);
            it->setData(kBlankSheetNumberRole, s.number);
        }
    });
    m_invoiceNumber->setText(m_sheetList->count() > 0 ? m_sheetList->item(0)->data(kBlankSheetNumberRole).toString() : QString());
}

void frm内部凭证换税控发票处理::noPrintClicked()
{
    const bool on = m_noPrint->isChecked();
    m_book->setEnabled(on && chosenType().kind != exchange::KindLayout);
    m_numberArrow->setEnabled(on && chosenType().kind != exchange::KindLayout);
    m_issueDate->setEnabled(on);
    if (!on) {
        m_issueDate->setDate(QDate::currentDate());
        workArea->clearRedSheets();
    }
}

void frm内部凭证换税控发票处理::confirmClicked()
{
    if (!ask(S("确认要对列表中的票据换成一张票据？"))) return;
    const bool noPrint = m_noPrint->isChecked();
    ExchangeRequest r;
    r.rows = workArea->rows;
    r.lines = Lines;
    for (int i = 0; i < 5; ++i) r.buyer << m_invoiceBoxes[i]->text();
    r.date = m_issueDate->date();
    r.department = Session::current().CurrentDeptNo;
    r.user = Session::current().CurrentUserName;
    r.noPrint = noPrint;
    r.type = chosenType();
    r.book = chosenBook();
    r.number = r.type.kind == exchange::KindLayout ? QString() : m_invoiceNumber->text().trimmed();
    r.officeCode = m_office->currentData().toString();
    r.officeName = m_office->currentData(CodedCombo::NameRole).toString();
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
        if (refusal.row >= 0) workArea->openEditor(refusal.row + 1, 8);
        return;
    }
    auto window = collection::makeInvoiceFileWindow();
    const internalexchange::Outcome out = issueExchange(Db::shared(), r, Taxes, *window, layoutPrinter, this);
    if (!out.ok) {
        info(out.message);
        return;
    }
    workArea->hideEditor();
    workArea->rows.clear();
    workArea->showRows();
    清空新票据信息();
    workArea->clearShown();
    if (m_book->count() > 0 && m_book->currentIndex() >= 0) bookChosen();
    if (r.type.kind == exchange::KindLayout && m_noPrint->isChecked())
        m_invoiceNumber->setText(S("<自动生成>"));
    else
        m_invoiceNumber->clear();
    updateButtons();
}

void frm内部凭证换税控发票处理::清空新票据信息()
{
    for (QLineEdit* t : m_invoiceBoxes) t->clear();
    Lines.clear();
    showLines();
}
