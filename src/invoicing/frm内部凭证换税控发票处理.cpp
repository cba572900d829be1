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

void info(const QString& text)
{
    Messages::tell(text);
}

bool ask(const QString& text)
{
    return Messages::ask(text);
}

// The red mark: a red check on white (marked) and an empty box (not marked).
QPixmap markPicture(bool marked)
{
    QPixmap p(14, 14);
    p.fill(Qt::white);
    QPainter g(&p);
    g.setPen(QPen(Qt::darkGray, 1));
    g.drawRect(0, 0, 13, 13);
    if (marked) {
        g.setPen(QPen(Qt::red, 2));
        g.drawLine(3, 7, 6, 10);
        g.drawLine(6, 10, 11, 3);
    }
    return p;
}

QDate monthBefore(const QDate& d)
{
    return d.addMonths(-1);
}

QToolButton* dropButton(QWidget* parent, const char* name)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(S(name));
    b->setArrowType(Qt::DownArrow);
    b->hide();
    return b;
}

QListWidget* popupList(QWidget* parent, const char* name)
{
    auto* l = new QListWidget(parent);
    l->setObjectName(S(name));
    l->hide();
    l->resize(160, 140);
    return l;
}

// The lines of a receipt and of the new invoice.
QList<GridColumn> lineColumns()
{
    return {{S("序"), 400, Grid::AlignCenter},   {S("项  目"), 1300, Grid::AlignLeft}, {S("摘  要"), 1800, Grid::AlignLeft},
            {S("单位"), 500, Grid::AlignCenter}, {S("数量"), 700, Grid::AlignRight},   {S("单价"), 900, Grid::AlignRight},
            {S("金额"), 1100, Grid::AlignRight}, {S("税率"), 600, Grid::AlignRight},   {S("税额"), 900, Grid::AlignRight},
            {S("对应科目"), 1000, Grid::AlignLeft}, {S("应税科目"), 1000, Grid::AlignLeft}, {QString(), 0},
            {QString(), 0},                      {QString(), 0}};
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
    outer->addWidget(buildWorkArea(), 5);
    outer->addWidget(buildNewInvoicePanel(), 3);
    // 操作员, the user, 部门, the department, 岗位, the post, the date and the time.
    StatusBar1 = newStatusBar(this);
    QStringList texts = operatorPanelTexts(Session::current());
    texts << QString() << QString();
    const QList<QLabel*> panels = addStatusPanels(StatusBar1, texts, 5);
    runStatusClock(panels.at(6), S("yyyy-MM-dd"), 60000);
    runStatusClock(panels.at(7), S("HH:mm:ss"));
    outer->addWidget(StatusBar1);
    Picture2 = new InternalSearchPanel(this);
    Option1 = Picture2->options;
    Picture6 = new InternalPayerPicker(this);
    Combo5 = Picture6->offices;
    TreeView2 = Picture6->tree;
    Command14 = Picture6->confirmButton;
    wire();
    open();
    maximiseOnActivation(this);
}

QWidget* frm内部凭证换税控发票处理::buildWorkArea()
{
    Picture3 = new QFrame(this);
    Picture3->setObjectName(S("Picture3"));
    auto* p3 = new QVBoxLayout(Picture3);
    p3->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    auto* title = namedLabel(Picture3, S("票据调换处理"), QStringLiteral("Label1"), 32);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    bar->addWidget(title);
    Command12 = namedButton(Picture3, S("票据检索"), S("Command12"));
    bar->addWidget(Command12);
    bar->addStretch();
    Command6 = namedButton(Picture3, S("退出"), S("Command6"));
    bar->addWidget(Command6);
    p3->addLayout(bar);

    Finder = new ReceiptFinder({S("Label1_1"), 300, QString(), lineColumns(), {}}, Picture3);
    p3->addWidget(Finder, 1);
    TreeView1 = Finder->TreeView1;
    Label2 = Finder->Label2;
    MSFlexGrid1 = Finder->MSFlexGrid1;
    auto* shown = new QWidget(Finder->view());
    auto* view = new QGridLayout(shown);
    view->setContentsMargins(0, 0, 0, 0);
    const struct {
        const char* caption;
        int labelIndex, row, col;
    } boxes[] = {{"票据类型", 12, 0, 0}, {"入库单", 13, 0, 1},   {"编号", 3, 0, 2},  {"开票日期", 36, 0, 3},
                 {"付款人", 26, 1, 0},   {"企业税号", 27, 1, 1}, {"地址", 28, 1, 2}, {"银行账号", 29, 1, 3}};
    for (int i = 0; i < 10; ++i) {
        Text2[i] = namedLineEdit(shown, QStringLiteral("Text2_%1").arg(i));
        Text2[i]->setReadOnly(true);
    }
    for (int i = 0; i < 8; ++i) {
        view->addWidget(namedLabel(shown, S(boxes[i].caption), QStringLiteral("Label1"), boxes[i].labelIndex), boxes[i].row,
                        boxes[i].col * 2);
        view->addWidget(Text2[i], boxes[i].row, boxes[i].col * 2 + 1);
    }
    for (int c : {1, 3, 5, 7}) view->setColumnStretch(c, 1);
    // The issue time is read whole.
    Text2[3]->setMinimumWidth(fontMetrics().horizontalAdvance(S("2026-12-31 23:59:59")) + 12);
    auto* foot = new QWidget(Finder->view());
    auto* sums = new QHBoxLayout(foot);
    sums->setContentsMargins(0, 0, 0, 0);
    sums->addWidget(namedLabel(foot, S("合计金额"), QStringLiteral("Label1"), 11));
    Text2[8]->setParent(foot);
    sums->addWidget(Text2[8]);
    sums->addWidget(namedLabel(foot, S("合计税额"), QStringLiteral("Label1"), 19));
    Text2[9]->setParent(foot);
    sums->addWidget(Text2[9]);
    Command3 = namedButton(foot, S("↓   添加至换票列表中"), S("Command3"));
    Command2 = namedButton(foot, S("移除票据"), S("Command2"));
    Command4 = namedButton(foot, S("移除全部票据"), S("Command4"));
    sums->addStretch();
    sums->addWidget(Command3);
    sums->addWidget(Command2);
    sums->addWidget(Command4);
    Finder->setReceiptParts(shown, foot);
    Finder->setViewStretch(2);

    Picture5 = new QFrame(Finder);
    Picture5->setObjectName(S("Picture5"));
    Finder->addBelow(Picture5, 3);
    auto* p5 = new QVBoxLayout(Picture5);
    p5->setContentsMargins(0, 0, 0, 0);
    auto* p5head = new QHBoxLayout;
    p5head->addWidget(namedLabel(Picture5, S("换票票据列表"), QStringLiteral("Label1"), 9));
    p5head->addStretch();
    Check3 = new QCheckBox(S("按收费项目合并"), Picture5);
    Check3->setObjectName(S("Check3"));
    p5head->addWidget(Check3);
    p5->addLayout(p5head);
    MSFlexGrid2 = new Grid(Picture5);
    MSFlexGrid2->setObjectName(S("MSFlexGrid2"));
    declareColumns(MSFlexGrid2, {{S("序"), 400, Grid::AlignCenter},
                                 {S("入库单编号"), 1100, Grid::AlignLeft},
                                 {S("票据编号"), 1100, Grid::AlignLeft},
                                 {S("付款人"), 2200, Grid::AlignLeft},
                                 {S("开票日期"), 1100, Grid::AlignLeft},
                                 {S("金额"), 1000, Grid::AlignRight},
                                 {S("税额"), 900, Grid::AlignRight},
                                 {S("负票红冲"), 900, Grid::AlignCenter},
                                 {S("负票入库单"), 1100, Grid::AlignLeft},
                                 {S("负票号码"), 1100, Grid::AlignLeft},
                                 {QString(), 0},
                                 {QString(), 0},
                                 {QString(), 0},
                                 {QString(), 0},
                                 {QString(), 0}});
    p5->addWidget(MSFlexGrid2, 1);
    Text8 = namedLineEdit(MSFlexGrid2->viewport(), S("Text8"));
    Text8->setReadOnly(true);
    Text8->hide();
    Command8 = dropButton(MSFlexGrid2->viewport(), "Command8");
    Command9 = dropButton(MSFlexGrid2->viewport(), "Command9");
    List2 = popupList(Picture5, "List2");
    List3 = popupList(Picture5, "List3");
    return Picture3;
}

QWidget* frm内部凭证换税控发票处理::buildNewInvoicePanel()
{
    Picture1 = new QFrame(this);
    Picture1->setObjectName(S("Picture1"));
    Picture1->setFrameShape(QFrame::StyledPanel);
    auto* p1 = new QHBoxLayout(Picture1);
    p1->setContentsMargins(4, 4, 4, 4);
    Picture4 = new QFrame(Picture1);
    Picture4->setObjectName(S("Picture4"));
    p1->addWidget(Picture4, 1);
    auto* p4 = new QGridLayout(Picture4);
    p4->setContentsMargins(0, 0, 0, 0);
    p4->addWidget(namedLabel(Picture4, S("新票据信息"), QStringLiteral("Label1"), 17), 0, 0, 1, 2);
    for (int i = 0; i < 7; ++i) Text7[i] = namedLineEdit(Picture4, QStringLiteral("Text7_%1").arg(i));
    Text7[5]->setReadOnly(true);
    Text7[6]->setReadOnly(true);
    const struct {
        const char* caption;
        int labelIndex, box, col;
    } buyer[] = {{"付款人", 16, 0, 0}, {"企业税号", 8, 1, 2}, {"地址", 18, 2, 4}, {"银行账号", 30, 3, 6}};
    for (const auto& b : buyer) {
        p4->addWidget(namedLabel(Picture4, S(b.caption), QStringLiteral("Label1"), b.labelIndex), 1, b.col);
        p4->addWidget(Text7[b.box], 1, b.col + 1);
    }
    p4->setColumnStretch(1, 2);
    for (int c : {3, 5, 7}) p4->setColumnStretch(c, 1);
    MSFlexGrid3 = new Grid(Picture4);
    MSFlexGrid3->setObjectName(S("MSFlexGrid3"));
    declareColumns(MSFlexGrid3, lineColumns());
    p4->addWidget(MSFlexGrid3, 2, 0, 1, 8);
    p4->setRowStretch(2, 1);
    p4->addWidget(namedLabel(Picture4, S("备注"), QStringLiteral("Label1"), 39), 3, 0);
    p4->addWidget(Text7[4], 3, 1, 1, 3);
    p4->addWidget(namedLabel(Picture4, S("合计金额"), QStringLiteral("Label1"), 37), 3, 4);
    p4->addWidget(Text7[5], 3, 5);
    p4->addWidget(namedLabel(Picture4, S("合计税额"), QStringLiteral("Label1"), 38), 3, 6);
    p4->addWidget(Text7[6], 3, 7);

    Picture7 = new QFrame(Picture1);
    Picture7->setObjectName(S("Picture7"));
    Picture7->setFixedWidth(300);
    p1->addWidget(Picture7);
    auto* p7 = new QGridLayout(Picture7);
    p7->setContentsMargins(0, 0, 0, 0);
    Combo6 = namedComboBox(Picture7, S("Combo6"));
    Combo2 = namedComboBox(Picture7, S("Combo2"));
    Combo3 = namedComboBox(Picture7, S("Combo3"));
    Text3 = namedLineEdit(Picture7, S("Text3"));
    Text3->setReadOnly(true);
    Command7 = new QToolButton(Picture7);
    Command7->setObjectName(S("Command7"));
    Command7->setArrowType(Qt::DownArrow);
    List1 = popupList(this, "List1");
    DTPicker3 = new DateBox(Picture7, S("DTPicker3"));
    DTPicker3->setAlwaysDated(true);
    Check1 = new QCheckBox(S("不打印票据"), Picture7);
    Check1->setObjectName(S("Check1"));
    Command5 = namedButton(Picture7, S("换票确定"), S("Command5"));
    const struct {
        const char* caption;
        int labelIndex;
        QWidget* box;
    } rows[] = {{"税率标准", 10, Combo6}, {"票据类型", 14, Combo2}, {"入库单", 15, Combo3}, {"发票编号", 4, Text3}, {"开票日期", 5, DTPicker3}};
    int r = 0;
    for (const auto& row : rows) {
        p7->addWidget(namedLabel(Picture7, S(row.caption), QStringLiteral("Label1"), row.labelIndex), r, 0);
        p7->addWidget(row.box, r, 1, 1, row.box == Text3 ? 1 : 2);
        ++r;
    }
    p7->addWidget(Command7, 3, 2);
    p7->addWidget(Check1, r, 0, 1, 2);
    p7->addWidget(Command5, r++, 2);
    auto* warning = namedLabel(Picture7, S("一张内部收据只能换税控发票一次。且换票后，信息就不能修改，所以在换票确定前，认真核对数据。"),
                               QStringLiteral("Label1"), 7);
    warning->setWordWrap(true);
    warning->setStyleSheet(QStringLiteral("color: #b00000"));
    p7->addWidget(warning, r++, 0, 1, 3);
    p7->setRowStretch(r, 1);
    return Picture1;
}

void frm内部凭证换税控发票处理::wire()
{
    connect(Command12, &QPushButton::clicked, this, [this] { Command12_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { closeScreen(this); });
    connect(Picture2->search, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Picture2->cancel, &QPushButton::clicked, this, [this] {
        Picture2->hide();
        Picture6->hide();
    });
    connect(Picture2->pickPayer, &QToolButton::clicked, this, [this] { Command10_Click(); });
    Picture6->onPicked = [this](const QString& text, const QString& contract) { Picture2->setPickedContract(text, contract); };
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) { TreeView1_NodeClick(n); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(MSFlexGrid2, &Grid::cellClickedAt, this, [this](int row, int col) { MSFlexGrid2_Click(row, col); });
    connect(Command8, &QToolButton::clicked, this, [this] {
        List2->move(Picture5->mapFromGlobal(Text8->mapToGlobal(QPoint(Text8->width() - List2->width(), Text8->height()))));
        List2->setVisible(!List2->isVisible());
        List2->raise();
    });
    connect(Command9, &QToolButton::clicked, this, [this] {
        List3->move(Picture5->mapFromGlobal(Text8->mapToGlobal(QPoint(0, Text8->height()))));
        List3->resize(std::max(Text8->width(), 120), List3->height());
        List3->setVisible(!List3->isVisible());
        List3->raise();
    });
    connect(List2, &QListWidget::itemClicked, this, [this] { List2_Click(); });
    connect(List3, &QListWidget::itemClicked, this, [this] { List3_Click(); });
    connect(Command7, &QToolButton::clicked, this, [this] {
        List1->move(mapFromGlobal(Text3->mapToGlobal(QPoint(0, Text3->height()))));
        List1->resize(std::max(Text3->width(), 140), List1->height());
        List1->setVisible(!List1->isVisible());
        List1->raise();
    });
    connect(List1, &QListWidget::itemClicked, this, [this] { List1_Click(); });
    connect(Combo6, &QComboBox::activated, this, [this] { Combo6_Click(); });
    connect(Combo2, &QComboBox::activated, this, [this] { Combo2_Click(); });
    connect(Combo3, &QComboBox::activated, this, [this] { Combo3_Click(); });
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
}

// Opening: the dates, the receipt types, the offices, the default type and the
// operator's buildings.
void frm内部凭证换税控发票处理::open()
{
    runGuarded([this] {
        Db& db = Db::shared();
        const Session& s = Session::current();
        const QDate today = QDate::currentDate();
        Picture2->from->setDate(monthBefore(today));
        Picture2->to->setDate(today);
        DTPicker3->setDate(today);
        票据类型代号表 = receiptTypes(db, s.CurrentDeptNo);
        Picture2->setTypes(票据类型代号表);
        for (const exchange::TypeEntry& t : 票据类型代号表) Combo2->addItem(t.text, t.kind);
        Combo2->setCurrentIndex(-1);
    });
    // The office lists tell their own failure by its number and description.
    runGuarded(
        [this] {
            const QList<exchange::ExchangeOffice> offices = exchange::exchangeOfficeChoices(Db::shared(), Session::current().CurrentDeptNo);
            for (const exchange::ExchangeOffice& o : offices) {
                Combo6->addItem(o.text(), o.code);
                Combo5->addItem(o.text(), o.code);
            }
            Combo5->setCurrentIndex(-1);
            Combo6->setEnabled(offices.size() >= 2);
            if (!offices.isEmpty()) {
                Combo6->setCurrentIndex(0);
                Combo6_Click();
            } else {
                Combo6->setCurrentIndex(-1);
            }
        },
        [this](const DbError& e) {
            Combo6->setEnabled(Combo6->count() >= 2);
            Messages::info(e.plainLead() + S("错误号：") + e.nativeCode() + S("\n错误描述：") + e.description(), Messages::appTitle(),
                           MsgIcon::Information);
        });
    runGuarded([this] {
        Db& db = Db::shared();
        const Session& s = Session::current();
        const QString def = collection::defaultReceiptTypeValue();
        if (!def.isEmpty()) {
            const int at = Combo2->findText(def, Qt::MatchExactly);
            if (at >= 0) {
                Combo2->setCurrentIndex(at);
                Combo2_Click();
            }
        }
        m_range = buildingrange::buildingIds(db, s.CurrentUserNo);
        Picture6->setBuildingRange(m_range);
        QStringList ids;
        for (qint64 id : m_range) ids << QString::number(id);
        楼域范围串 = ids.join(QLatin1Char(','));
    });
    Check1_Click();
    updateButtons();
    Command3->setEnabled(false);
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
    const int top = Picture3->y() + 36;
    const int room = std::max(200, height() - top - 30);
    const int width = std::min(360, Picture3->width());
    Picture2->setGeometry(Picture3->x(), top, width, std::min(room, Picture2->sizeHint().height()));
    Picture6->setGeometry(Picture3->x(), top, width, std::min(room, std::max(Picture2->height(), 420)));
}

exchange::TypeEntry frm内部凭证换税控发票处理::chosenType() const
{
    const int i = Combo2->currentIndex();
    if (i < 0 || i >= 票据类型代号表.size()) return exchange::TypeEntry{QString(), QString(), -1};
    return 票据类型代号表.at(i);
}

void frm内部凭证换税控发票处理::Label2_Click()
{
    Finder->Label2_Click();
}

void frm内部凭证换税控发票处理::Command12_Click()
{
    Picture2->reset();
    Picture6->hide();
    placePanels();
    Picture2->show();
    Picture2->raise();
}

void frm内部凭证换税控发票处理::Command10_Click()
{
    placePanels();
    Picture6->show();
    Picture6->raise();
}

void frm内部凭证换税控发票处理::Combo5_Click()
{
    Picture6->officeChosen();
}

void frm内部凭证换税控发票处理::TreeView2_NodeClick(QTreeWidgetItem* node)
{
    Picture6->nodeClicked(node);
}

void frm内部凭证换税控发票处理::Command14_Click()
{
    Picture6->confirm();
}

void frm内部凭证换税控发票处理::Command1_Click()
{
    const SearchRequest r = Picture2->request(Session::current().CurrentDeptNo);
    const QString refusal = searchRefusal(r);
    if (!refusal.isEmpty()) {
        info(refusal);
        return;
    }
    if (!Finder->find([&] {
            m_found = findReceipts(Db::shared(), r);
            QList<ReceiptFinder::Found> listed;
            for (const ReceiptKey& k : m_found) listed.append({k.id, QString(), k.text()});
            return listed;
        }))
        return;
    Picture2->texts[0]->clear();
    Text2[2]->clear();
    Rows.clear();
    Lines.clear();
    showRows();
    showLines();
    MSFlexGrid1->clearBody();
    Command3->setEnabled(false);
    updateButtons();
    Picture2->hide();
}

void frm内部凭证换税控发票处理::TreeView1_NodeClick(QTreeWidgetItem* node)
{
    const qint64 id = Finder->receiptOf(node);
    const ReceiptKey* k = nullptr;
    for (const ReceiptKey& f : m_found)
        if (f.id == id) k = &f;
    if (!k) return;
    m_shown = *k;
    m_shownKind = -1;
    Text2[0]->clear();
    if (auto t = typeOfCode(票据类型代号表, k->typeCode)) {
        Text2[0]->setText(t->text);
        m_shownKind = t->kind;
    }
    Text2[1]->setText(k->book);
    Text2[2]->setText(k->number);
    Text2[3]->setText(k->issuedText());
    Text2[4]->setText(k->payer);
    Text2[5]->setText(k->taxNo);
    Text2[6]->setText(k->address);
    Text2[7]->setText(k->account);
    m_shownLines.clear();
    const bool read = Finder->showLines([&] {
        m_shownLines = receiptLines(Db::shared(), k->book, k->number);
        QList<QStringList> cells;
        for (const StoredLine& l : m_shownLines)
            cells.append({QString::number(cells.size() + 1), l.item, l.summary, l.unit,
                          l.quantity ? l.quantity->toPlainString() : QString(), l.unitPrice ? l.unitPrice->toString(2) : QString(),
                          l.amount ? l.amount->toString(2) : QString(), l.rate ? collection::rateText(*l.rate) : QString(),
                          l.tax ? l.tax->toString(2) : QString(), l.account, l.taxAccount, l.feeItem, QString(), QString()});
        return cells;
    });
    if (!read) Finder->clearLines();
    Decimal amount, tax;
    for (const StoredLine& l : m_shownLines) {
        amount += l.amount.value_or(Decimal());
        tax += l.tax.value_or(Decimal());
    }
    Text2[8]->setText(amount.toString(2));
    Text2[9]->setText(tax.toString(2));
    Command3->setEnabled(!m_shownLines.isEmpty());
    if (Finder->widened()) Finder->Label2_Click();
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
    Text7[5]->setText(amountOf(Lines).toString(2));
    Text7[6]->setText(taxOf(Lines).toString(2));
}

void frm内部凭证换税控发票处理::Command3_Click()
{
    if (Combo6->currentIndex() < 0) {
        info(S("请确定税率标准设置"));
        return;
    }
    if (Combo2->currentIndex() < 0) {
        info(S("请确定票据类型"));
        return;
    }
    if (!ask(S("确定要添加到所换票据中去？"))) return;
    添加到发票中(m_shown.number, m_shown.book);
    ListedReceipt row;
    row.key = m_shown;
    row.red = redByDefault(m_shownKind, m_shown.issued.date(), QDate::currentDate());
    Rows << row;
    // Rows of a type that is not a tax invoice start as "否" (kept apart in row data).
    showRows();
    MSFlexGrid2->setRow(int(Rows.size()));
    if (Text7[0]->text().isEmpty()) {
        for (int i = 0; i < 4; ++i) Text7[i]->setText(Text2[4 + i]->text());
    } else if (Text7[0]->text() != Text2[4]->text()) {
        if (ask(S("现在添加的票据付款人与已经添加的付款人不一致，是否要用现在的付款人替换原来的付款人？")))
            for (int i = 0; i < 4; ++i) Text7[i]->setText(Text2[4 + i]->text());
    }
    Finder->remove(m_shown.id);
    Command3->setEnabled(false);
    清空原票据信息();
    updateButtons();
}

void frm内部凭证换税控发票处理::showRows()
{
    hideEditor();
    MSFlexGrid2->clearBody();
    for (int i = 0; i < Rows.size(); ++i) {
        const ListedReceipt& r = Rows.at(i);
        const auto kind = typeOfCode(票据类型代号表, r.key.typeCode);
        const bool invoice = kind && kind->kind == exchange::KindInvoice;
        const int row = appendGridRow(MSFlexGrid2, r.key.id,
                                      {QString::number(i + 1), r.key.book, r.key.number, r.key.payer, r.key.issuedText(), QString(),
                                       QString(), invoice || r.red ? QString() : S("否"), r.redBook, r.redNumber, QString(),
                                       kind ? kind->text : QString(), r.key.key(), QString(), r.key.text()});
        MSFlexGrid2->setCellPicture(row, 7, invoice || r.red ? markPicture(r.red) : QPixmap());
    }
    // Amounts from the receipts' own lines.
    runGuarded([&] {
        for (int i = 0; i < Rows.size(); ++i) {
            Decimal amount, tax;
            for (const StoredLine& l : receiptLines(Db::shared(), Rows.at(i).key.book, Rows.at(i).key.number)) {
                amount += l.amount.value_or(Decimal());
                tax += l.tax.value_or(Decimal());
            }
            MSFlexGrid2->setTextMatrix(i + 1, 5, amount.toString(2));
            MSFlexGrid2->setTextMatrix(i + 1, 6, tax.toString(2));
        }
    });
}

void frm内部凭证换税控发票处理::showLines()
{
    MSFlexGrid3->clearBody();
    for (int i = 0; i < Lines.size(); ++i) appendGridRow(MSFlexGrid3, i + 1, Lines.at(i).cells(i + 1));
}

void frm内部凭证换税控发票处理::rebuildLines()
{
    Lines.clear();
    Text7[5]->clear();
    Text7[6]->clear();
    for (const ListedReceipt& r : Rows) 添加到发票中(r.key.number, r.key.book);
    showLines();
}

void frm内部凭证换税控发票处理::updateButtons()
{
    const bool any = !Rows.isEmpty();
    Command2->setEnabled(any);
    Command4->setEnabled(any);
    Command5->setEnabled(any && allMapped(Lines));
}

void frm内部凭证换税控发票处理::Command2_Click()
{
    const int row = MSFlexGrid2->Row();
    if (Rows.isEmpty() || row < 1 || row > Rows.size()) return;
    const ListedReceipt r = Rows.at(row - 1);
    if (!ask(S("确定要移除编号为") + r.key.number + S("的内部票据数据？"))) return;
    Finder->add({r.key.id, QString(), r.key.text()});
    Rows.removeAt(row - 1);
    if (Rows.isEmpty()) {
        Text7[0]->clear();
        Lines.clear();
        showLines();
    } else {
        rebuildLines();
    }
    showRows();
    updateButtons();
}

void frm内部凭证换税控发票处理::Command4_Click()
{
    if (Rows.isEmpty()) return;
    if (!ask(S("确定要移除全部所选票据数据？"))) return;
    for (const ListedReceipt& r : Rows) Finder->add({r.key.id, QString(), r.key.text()});
    Rows.clear();
    showRows();
    清空新票据信息();
    updateButtons();
}

void frm内部凭证换税控发票处理::hideEditor()
{
    Text8->hide();
    Command8->hide();
    Command9->hide();
    List2->hide();
    List3->hide();
}

void frm内部凭证换税控发票处理::MSFlexGrid2_Click(int row, int col)
{
    hideEditor();
    if (row < 1 || row > Rows.size()) return;
    ListedReceipt& r = Rows[row - 1];
    m_editRow = row - 1;
    if (col == 7) {
        r.red = !r.red;
        if (!r.red) {
            r.redBook.clear();
            r.redNumber.clear();
        }
        showRows();
        return;
    }
    if (!Check1->isChecked() || (col != 8 && col != 9) || !r.red) return;
    if (col == 9 && r.redBook.isEmpty()) {
        info(S("请选择票据簿"));
        col = 8;
    }
    openEditor(row, col);
}

void frm内部凭证换税控发票处理::openEditor(int row, int col)
{
    const ListedReceipt& r = Rows.at(row - 1);
    MSFlexGrid2->setRow(row);
    MSFlexGrid2->setCol(col);
    const QString dept = Session::current().CurrentDeptNo;
    if (col == 8) {
        List2->clear();
        const auto kind = typeOfCode(票据类型代号表, r.key.typeCode);
        runGuarded([&] { List2->addItems(redSheetBooks(Db::shared(), dept, kind ? kind->code : r.key.typeCode)); });
    } else {
        List3->clear();
        runGuarded([&] {
            for (const collection::BlankSheet& s : collection::blankSheets(Db::shared(), r.redBook)) {
                auto* it = new QListWidgetItem(s.number, List3);
                it->setData(Qt::UserRole, s.id);
            }
        });
    }
    // The editor over the cell, its drop-down button at the right end.
    const QRect cell = MSFlexGrid2->visualRect(MSFlexGrid2->model()->index(row, col));
    Text8->setGeometry(cell);
    Text8->setText(MSFlexGrid2->TextMatrix(row, col));
    Text8->show();
    QToolButton* b = col == 8 ? Command8 : Command9;
    b->setGeometry(cell.right() - cell.height() + 1, cell.top(), cell.height(), cell.height());
    b->show();
    b->raise();
}

void frm内部凭证换税控发票处理::List2_Click()
{
    if (m_editRow < 0 || m_editRow >= Rows.size() || !List2->currentItem()) return;
    ListedReceipt& r = Rows[m_editRow];
    const QString book = List2->currentItem()->text();
    // Another book clears the sheet chosen from the previous one.
    if (book != r.redBook) r.redNumber.clear();
    r.redBook = book;
    List2->hide();
    showRows();
}

void frm内部凭证换税控发票处理::List3_Click()
{
    if (m_editRow < 0 || m_editRow >= Rows.size() || !List3->currentItem()) return;
    ListedReceipt& r = Rows[m_editRow];
    const QString number = List3->currentItem()->text();
    for (int i = 0; i < Rows.size(); ++i)
        if (i != m_editRow && Rows.at(i).redBook == r.redBook && Rows.at(i).redNumber == number) {
            info(r.redBook + S(" 票据编号：") + number + S("已经选择，不能重复选择"));
            return;
        }
    r.redNumber = number;
    List3->hide();
    showRows();
}

void frm内部凭证换税控发票处理::List1_Click()
{
    if (!List1->currentItem()) return;
    Text3->setText(List1->currentItem()->text());
    List1->hide();
}

void frm内部凭证换税控发票处理::Combo6_Click()
{
    runGuarded([this] { Taxes.收费项目设置刷新(Db::shared(), Combo6->currentData().toString()); });
}

void frm内部凭证换税控发票处理::Combo2_Click()
{
    const exchange::TypeEntry t = chosenType();
    Combo3->clear();
    List1->clear();
    if (!Check1->isChecked()) {
        Text3->clear();
        return;
    }
    const QString dept = Session::current().CurrentDeptNo;
    if (t.kind == exchange::KindLayout) {
        QString book;
        runGuarded([&] { book = layoutBook(Db::shared(), dept, t.text); });
        if (!book.isEmpty()) {
            Combo3->addItem(book);
            Combo3->setCurrentIndex(0);
        }
        Combo3->setEnabled(false);
        Text3->setText(S("<自动生成>"));
        Command7->setEnabled(false);
        return;
    }
    runGuarded([&] { Combo3->addItems(typeBooks(Db::shared(), dept, t.code)); });
    Combo3->setCurrentIndex(-1);
    Combo3->setEnabled(true);
    Command7->setEnabled(true);
    Text3->clear();
}

void frm内部凭证换税控发票处理::Combo3_Click()
{
    List1->clear();
    runGuarded([this] {
        for (const collection::BlankSheet& s : collection::blankSheets(Db::shared(), Combo3->currentText())) {
            auto* it = new QListWidgetItem(s.number, List1);
            it->setData(Qt::UserRole, s.id);
        }
    });
    Text3->setText(List1->count() > 0 ? List1->item(0)->text() : QString());
}

void frm内部凭证换税控发票处理::Check1_Click()
{
    const bool on = Check1->isChecked();
    Combo3->setEnabled(on && chosenType().kind != exchange::KindLayout);
    Command7->setEnabled(on && chosenType().kind != exchange::KindLayout);
    DTPicker3->setEnabled(on);
    if (!on) {
        DTPicker3->setDate(QDate::currentDate());
        for (ListedReceipt& r : Rows) {
            r.redBook.clear();
            r.redNumber.clear();
        }
        showRows();
    }
}

void frm内部凭证换税控发票处理::Command5_Click()
{
    if (!ask(S("确认要对列表中的票据换成一张票据？"))) return;
    const bool noPrint = Check1->isChecked();
    ExchangeRequest r;
    r.rows = Rows;
    r.lines = Lines;
    for (int i = 0; i < 5; ++i) r.buyer << Text7[i]->text();
    r.date = DTPicker3->date();
    r.department = Session::current().CurrentDeptNo;
    r.user = Session::current().CurrentUserName;
    r.noPrint = noPrint;
    r.type = chosenType();
    r.book = Combo3->currentText();
    r.number = r.type.kind == exchange::KindLayout ? QString() : Text3->text().trimmed();
    r.officeEntry = Combo6->currentText();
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
        if (refusal.row >= 0) openEditor(refusal.row + 1, 8);
        return;
    }
    auto window = collection::makeInvoiceFileWindow();
    const internalexchange::Outcome out = issueExchange(Db::shared(), r, Taxes, *window, layoutPrinter, this);
    if (!out.ok) {
        info(out.message);
        return;
    }
    hideEditor();
    Rows.clear();
    showRows();
    清空新票据信息();
    清空原票据信息();
    if (Combo3->count() > 0 && Combo3->currentIndex() >= 0) Combo3_Click();
    if (r.type.kind == exchange::KindLayout && Check1->isChecked())
        Text3->setText(S("<自动生成>"));
    else
        Text3->clear();
    updateButtons();
}

void frm内部凭证换税控发票处理::清空新票据信息()
{
    for (QLineEdit* t : Text7) t->clear();
    Lines.clear();
    showLines();
}

void frm内部凭证换税控发票处理::清空原票据信息()
{
    for (QLineEdit* t : Text2) t->clear();
    m_shownKind = -1;
    m_shownLines.clear();
    MSFlexGrid1->clearBody();
}
