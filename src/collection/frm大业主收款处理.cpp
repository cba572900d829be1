#include "collection/frm大业主收款处理.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "collection/bulkexport.h"
#include "collection/invoicewindows.h"
#include "collection/taxsettings.h"
#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/overlaypanel.h"
#include "common/popup.h"
#include "common/session.h"
#include "common/settings.h"
#include "common/statusbar.h"
#include "common/textcodec.h"
#include "common/windowhost.h"
#include "receivables/monthclosing.h"
#include "common/text.h"
#include "collection/receipttypefile.h"

using namespace collection;

namespace {

const QColor kDue(249, 243, 214);
const QColor kRed(255, 0, 0);
const QString kTicked = QStringLiteral("☑");
const QString kUnticked = QStringLiteral("☐");
constexpr int kKeyRole = Qt::UserRole + 1;
constexpr int kTagRole = Qt::UserRole + 2;

struct BusyPointer {
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
};

QString firstWord(const QString& s)
{
    return s.section(QLatin1Char(' '), 0, 0);
}

QString voidAdvice()
{
    return S("\n如已经打印好发票，请把该票据做作废处理");
}

} // namespace

bool frm大业主收款处理::guarded(const QString& what, const std::function<void()>& work)
{
    return runGuarded(
        [&] {
            BusyPointer busy;
            work();
        },
        [&](const DbError& e) {
            MSFlexGrid1->setRedraw(true);
            Messages::info(S("%1失败。\n错误描述：%2").arg(what, e.text()));
        });
}

frm大业主收款处理::frm大业主收款处理(QWidget* parent) : QWidget(parent), m_printer(std::make_unique<LayoutReceiptPrinter>())
{
    setObjectName(S("frm大业主收款处理"));
    setWindowTitle(S("大业主收款处理"));
    setFont(QFont(S("微软雅黑"), font().pointSize()));
    resize(1000, 700);
    buildControls();
    loadLists();
    maximiseOnActivation(this);
}

void frm大业主收款处理::setPrinter(std::unique_ptr<ReceiptPrinter> printer)
{
    m_printer = std::move(printer);
}

// --- controls ------------------------------------------------------------------

void frm大业主收款处理::buildControls()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    Picture1[1] = new QFrame(this);
    Picture1[1]->setObjectName(S("Picture1(1)"));
    Picture1[1]->setFixedHeight(495 / Grid::kTwipsPerPixel);
    auto* top = new QHBoxLayout(Picture1[1]);
    top->setContentsMargins(6, 2, 6, 2);
    Label1[6] = new QLabel(S("管理项目"), Picture1[1]);
    Label1[6]->setObjectName(S("Label6(0)"));
    Combo3 = namedComboBox(Picture1[1], S("Combo3"));
    Combo3->setMinimumWidth(220);
    Command18 = namedButton(Picture1[1], S("退出"), S("Command18"));
    top->addWidget(Label1[6]);
    top->addWidget(Combo3);
    top->addStretch(1);
    top->addWidget(Command18);
    root->addWidget(Picture1[1]);

    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    root->addLayout(middle, 1);
    Picture1[0] = new QFrame(this);
    Picture1[0]->setObjectName(S("Picture1(0)"));
    Picture1[0]->setFixedWidth(3105 / Grid::kTwipsPerPixel);
    Picture1[0]->setFrameShape(QFrame::StyledPanel);
    auto* steps = new QVBoxLayout(Picture1[0]);
    Command2 = namedButton(Picture1[0], S("第一步   应收清单"), S("Command2"));
    Command17 = namedButton(Picture1[0], S("第二步    票据信息"), S("Command17"));
    for (QPushButton* b : {Command2, Command17}) {
        b->setMinimumHeight(48);
        b->setEnabled(false);
        steps->addWidget(b);
    }
    steps->addStretch(1);
    middle->addWidget(Picture1[0]);

    Picture2 = new QFrame(this);
    Picture2->setObjectName(S("Picture2"));
    auto* list = new QVBoxLayout(Picture2);
    list->setContentsMargins(3, 3, 3, 3);
    Label1[0] = new QLabel(S("应收列表"), Picture2);
    Label1[0]->setObjectName(S("Label1(0)"));
    list->addWidget(Label1[0]);
    MSFlexGrid1 = new Grid(Picture2);
    MSFlexGrid1->setObjectName(S("MSFlexGrid1"));
    MSFlexGrid1->setCols(13);
    MSFlexGrid1->setRows(1);
    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setFixedCols(2);
    const char* headings[] = {"序", "收", "地址", "姓名（名称）", "收费项目", "应收年月", "应收金额", "对应科目", "", "", "", "", ""};
    for (int c = 0; c < 13; ++c) {
        MSFlexGrid1->setTextMatrix(0, c, S(headings[c]));
        MSFlexGrid1->setFixedAlignment(c, Grid::AlignCenter);
    }
    MSFlexGrid1->setColAlignment(0, Grid::AlignCenter);
    MSFlexGrid1->setColAlignment(1, Grid::AlignCenter);
    MSFlexGrid1->setColAlignment(6, Grid::AlignRight);
    for (int c = 9; c < 13; ++c) MSFlexGrid1->setColWidth(c, 0);
    list->addWidget(MSFlexGrid1, 1);
    auto* totals = new QHBoxLayout;
    const char* totalTexts[] = {"合计金额：", "0.00", "勾选合计金额：", "0.00"};
    const int totalIndex[] = {10, 9, 1, 2};
    for (int i = 0; i < 4; ++i) {
        Label1[totalIndex[i]] = new QLabel(S(totalTexts[i]), Picture2);
        Label1[totalIndex[i]]->setObjectName(S("Label1(%1)").arg(totalIndex[i]));
        totals->addWidget(Label1[totalIndex[i]]);
    }
    totals->addStretch(1);
    const char* links[] = {"导出勾选清单", "导出清单"};
    for (int i = 0; i < 2; ++i) {
        Label2[i] = namedButton(Picture2, S(links[i]), S("Label2(%1)").arg(i));
        Label2[i]->setFlat(true);
        Label2[i]->setStyleSheet(S("color: #1f4e9c; text-decoration: underline;"));
        Label2[i]->setCursor(Qt::PointingHandCursor);
        totals->addWidget(Label2[i]);
    }
    list->addLayout(totals);
    middle->addWidget(Picture2, 1);

    Picture1[2] = new QFrame(this);
    Picture1[2]->setObjectName(S("Picture1(2)"));
    Picture1[2]->setFixedHeight(2);
    root->addWidget(Picture1[2]);
    QStatusBar* bar = newStatusBar(this);
    QStringList panels = operatorPanelTexts(Session::current());
    panels << QString() << QString() << QString();
    const QList<QLabel*> cells = addStatusPanels(bar, panels, 6);
    runStatusClock(cells.at(7), S("yyyy-MM-dd"), 60000);
    runStatusClock(cells.at(8), S("HH:mm:ss"));
    root->addWidget(bar);

    Picture3 = new OverlayPanel(this, S("Picture3"), S("应收列表条件"), S("Image3"));
    Picture3->titleLabel()->setObjectName(S("Label1(5)"));
    Picture3->bodyLayout()->addWidget(buildConditionPanel());
    Picture4 = new OverlayPanel(this, S("Picture4"), S("票据详细信息"), S("Image4"));
    Picture4->titleLabel()->setObjectName(S("Label7(1)"));
    Picture4->bodyLayout()->addWidget(buildReceiptPanel());
    Picture5 = new OverlayPanel(this, S("Picture5"), S("票据金额与清单金额不符处理选项"), S("Image5"));
    Picture5->titleLabel()->setObjectName(S("Label7(0)"));
    Picture5->bodyLayout()->addWidget(buildMismatchPanel());
    Picture5->onClose = [this] { Command8_Click(); };
    for (OverlayPanel* p : {Picture3, Picture4, Picture5}) {
        p->setBounds([this] { return rect(); });
        p->hide();
    }

    connect(Command18, &QPushButton::clicked, this, [this] { closeScreen(this); });
    connect(Combo3, qOverload<int>(&QComboBox::activated), this, [this] { Combo3_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command17, &QPushButton::clicked, this, [this] { Command17_Click(); });
    connect(MSFlexGrid1, &Grid::cellClickedAt, this, [this](int row, int) { MSFlexGrid1_Click(row); });
    for (int i = 0; i < 2; ++i)
        connect(Label2[i], &QPushButton::clicked, this, [this, i] {
            const QString path = QFileDialog::getSaveFileName(this, S("导出"), QString(), S("Excel2007 (*.xlsx)"));
            if (!path.isEmpty()) exportList(i == 0, path);
        });
}

QWidget* frm大业主收款处理::buildConditionPanel()
{
    auto* w = new QWidget(Picture3);
    auto* g = new QGridLayout(w);
    const char* kinds[] = {"租赁户（单位）", "业主（房东）"};
    auto* kindRow = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        Option3[i] = new QRadioButton(S(kinds[i]), w);
        Option3[i]->setObjectName(S("Option3(%1)").arg(i));
        kindRow->addWidget(Option3[i]);
    }
    kindRow->addStretch(1);
    g->addLayout(kindRow, 0, 0, 1, 3);
    const char* checks[] = {"业户名称", "房屋性质", "截止日期", "全部已到期的应收账"};
    for (int i = 0; i < 4; ++i) {
        Check1[i] = new QCheckBox(S(checks[i]), w);
        Check1[i]->setObjectName(S("Check1(%1)").arg(i));
        Text2[i] = namedLineEdit(w, S("Text2(%1)").arg(i));
        Text2[i]->setReadOnly(i != 0);
        Text2[i]->setMinimumWidth(220);
    }
    Command5 = namedButton(w, S("▼"), S("Command5"));
    Command6 = namedButton(w, S("▼"), S("Command6"));
    Command4 = namedButton(w, S("▼"), S("Command4"));
    for (QPushButton* b : {Command5, Command6, Command4}) b->setFixedWidth(26);
    g->addWidget(Check1[0], 1, 0);
    g->addWidget(Text2[0], 1, 1);
    g->addWidget(Check1[1], 2, 0);
    g->addWidget(Text2[1], 2, 1);
    g->addWidget(Command5, 2, 2);
    auto* itemLabel = new QHBoxLayout;
    Label1[7] = new QLabel(S("收费项目"), w);
    Label1[7]->setObjectName(S("Label1(7)"));
    Label1[8] = new QLabel(S("(必选)"), w);
    Label1[8]->setObjectName(S("Label1(8)"));
    Label1[8]->setStyleSheet(S("color: red;"));
    itemLabel->addWidget(Label1[7]);
    itemLabel->addWidget(Label1[8]);
    g->addLayout(itemLabel, 3, 0);
    g->addWidget(Text2[3], 3, 1);
    g->addWidget(Command6, 3, 2);
    g->addWidget(Check1[2], 4, 0);
    g->addWidget(Text2[2], 4, 1);
    g->addWidget(Command4, 4, 2);
    g->addWidget(Check1[3], 5, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    Command12 = namedButton(w, S("确定"), S("Command12"));
    Command14 = namedButton(w, S("退出"), S("Command14"));
    buttons->addStretch(1);
    buttons->addWidget(Command12);
    buttons->addWidget(Command14);
    g->addLayout(buttons, 6, 0, 1, 3);

    // The pick lists open over the panel.
    List1 = new QListWidget(this);
    List1->setObjectName(S("List1"));
    TreeView3 = new QTreeWidget(this);
    TreeView3->setObjectName(S("TreeView3"));
    TreeView3->setHeaderHidden(true);
    MonthView1 = new QCalendarWidget(this);
    MonthView1->setObjectName(S("MonthView1"));
    for (QWidget* p : {static_cast<QWidget*>(List1), static_cast<QWidget*>(TreeView3), static_cast<QWidget*>(MonthView1)}) {
        p->setWindowFlags(Qt::Popup);
        p->hide();
    }
    List1->resize(260, 200);
    TreeView3->resize(300, 320);
    auto toggle = [this](QWidget* pick, QLineEdit* under) {
        if (pick->isVisible()) {
            pick->hide();
            return;
        }
        showPopupUnder(pick, under);
    };
    connect(Command5, &QPushButton::clicked, this, [this, toggle] { toggle(List1, Text2[1]); });
    connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
        Text2[1]->setText(it->text());
        List1->hide();
    });
    connect(Command6, &QPushButton::clicked, this, [this, toggle] {
        toggle(TreeView3, Text2[3]);
        if (!TreeView3->isVisible() || Text2[3]->text().isEmpty()) return;
        for (QTreeWidgetItemIterator it(TreeView3); *it; ++it)
            if ((*it)->text(0) == Text2[3]->text()) {
                TreeView3->setCurrentItem(*it);
                TreeView3->scrollToItem(*it);
                break;
            }
    });
    connect(TreeView3, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) { TreeView3_NodeClick(n); });
    connect(Command4, &QPushButton::clicked, this, [this, toggle] { toggle(MonthView1, Text2[2]); });
    connect(MonthView1, &QCalendarWidget::clicked, this, [this](const QDate& d) {
        Text2[2]->setText(d.toString(S("yyyyMM")));
        MonthView1->hide();
    });
    connect(Command12, &QPushButton::clicked, this, [this] { Command12_Click(); });
    connect(Command14, &QPushButton::clicked, Picture3, &OverlayPanel::close);
    return w;
}

QWidget* frm大业主收款处理::buildReceiptPanel()
{
    auto* w = new QWidget(Picture4);
    auto* g = new QGridLayout(w);
    auto label = [&](const char* text, int row, int col) {
        auto* l = new QLabel(S(text), w);
        g->addWidget(l, row, col);
        return l;
    };
    label("票据类型", 0, 0);
    Combo2 = namedComboBox(w, S("Combo2"));
    Combo2->setMinimumWidth(200);
    g->addWidget(Combo2, 0, 1);
    Check6 = new QCheckBox(S("无需打印票据"), w);
    Check6->setObjectName(S("Check6"));
    g->addWidget(Check6, 0, 2);
    auto* locate = label("定位票据", 0, 4);
    locate->setStyleSheet(S("color: red;"));
    Text10 = namedLineEdit(w, S("Text10"));
    g->addWidget(Text10, 0, 5);
    bookLabel = label("票据簿", 1, 0);
    bookLabel->setObjectName(S("Label1(18)"));
    Combo5 = namedComboBox(w, S("Combo5"));
    g->addWidget(Combo5, 1, 1);
    sheetLabel = label("票据", 1, 2);
    sheetLabel->setObjectName(S("Label1(19)"));
    Combo8 = namedComboBox(w, S("Combo8"));
    Combo8->setMinimumWidth(140);
    g->addWidget(Combo8, 1, 3);
    const char* buyer[] = {"付款人", "税   号", "地   址", "账   号"};
    for (int i = 0; i < 5; ++i) Text5[i] = namedLineEdit(w, S("Text5(%1)").arg(i));
    for (int i = 0; i < 4; ++i) {
        label(buyer[i], 2 + i / 2, (i % 2) * 3);
        g->addWidget(Text5[i], 2 + i / 2, (i % 2) * 3 + 1, 1, i % 2 ? 2 : 2);
    }
    MSFlexGrid2 = new Grid(w);
    MSFlexGrid2->setObjectName(S("MSFlexGrid2"));
    MSFlexGrid2->setCols(14);
    MSFlexGrid2->setRows(1);
    MSFlexGrid2->setFixedRows(1);
    MSFlexGrid2->setFixedCols(0);
    const char* headings[] = {"项  目", "摘  要", "单位", "数量", "单价", "金额", "税率", "税额", "", "对应科目", "", "", "", ""};
    const int widths[] = {1600, 1800, 600, 600, 1100, 1100, 700, 900, 30, 1100, 0, 0, 0, 0};
    for (int c = 0; c < 14; ++c) {
        MSFlexGrid2->setTextMatrix(0, c, S(headings[c]));
        MSFlexGrid2->setFixedAlignment(c, Grid::AlignCenter);
        MSFlexGrid2->setColWidth(c, widths[c]);
        MSFlexGrid2->setColAlignment(c, c == 2 ? Grid::AlignCenter : (c >= 3 && c <= 7) ? Grid::AlignRight : Grid::AlignLeft);
    }
    MSFlexGrid2->setCellBackColor(0, 8, kRed);
    MSFlexGrid2->setMinimumSize(720, 90);
    g->addWidget(MSFlexGrid2, 4, 0, 1, 6);
    Text4 = namedLineEdit(MSFlexGrid2->viewport(), S("Text4"));
    Text4->hide();
    label("备注", 5, 0);
    g->addWidget(Text5[4], 5, 1, 1, 5);
    const char* totals[] = {"合计", "合计收入", "合计税额"};
    auto* totalRow = new QHBoxLayout;
    for (int i = 1; i <= 3; ++i) {
        totalRow->addWidget(new QLabel(S(totals[i - 1]), w));
        Text1[i] = namedLineEdit(w, S("Text1(%1)").arg(i));
        Text1[i]->setAlignment(Qt::AlignRight);
        Text1[i]->setReadOnly(true);
        Text1[i]->setText(S("0.00"));
        totalRow->addWidget(Text1[i]);
    }
    Text1[0] = namedLineEdit(w, S("Text1(0)"));
    Text1[0]->hide();
    g->addLayout(totalRow, 6, 0, 1, 6);
    label("收款日期", 7, 0);
    DTPicker1 = new DateBox(w, S("DTPicker1"));
    DTPicker1->setAlwaysDated(true);
    g->addWidget(DTPicker1, 7, 1);
    label("收款方式", 7, 2);
    Combo1 = namedComboBox(w, S("Combo1"));
    g->addWidget(Combo1, 7, 3);
    label("开票日期", 7, 4);
    DTPicker2 = new DateBox(w, S("DTPicker2"));
    DTPicker2->setAlwaysDated(true);
    g->addWidget(DTPicker2, 7, 5);
    label("开票人", 8, 0);
    Combo6 = namedComboBox(w, S("Combo6"));
    g->addWidget(Combo6, 8, 1);
    label("收款人", 8, 2);
    Combo7 = namedComboBox(w, S("Combo7"));
    g->addWidget(Combo7, 8, 3);
    auto* buttons = new QHBoxLayout;
    Command1 = namedButton(w, S("收款确定"), S("Command1"));
    Command3 = namedButton(w, S("退出"), S("Command3"));
    buttons->addWidget(Command1);
    buttons->addWidget(Command3);
    g->addLayout(buttons, 8, 4, 1, 2);

    connect(Combo2, qOverload<int>(&QComboBox::activated), this, [this] { Combo2_Click(); });
    connect(Check6, &QCheckBox::clicked, this, [this] { Check6_Click(); });
    connect(Combo5, qOverload<int>(&QComboBox::activated), this, [this] { Combo5_Click(); });
    connect(Text10, &QLineEdit::returnPressed, this, [this] { Text10_Enter(); });
    connect(MSFlexGrid2, &Grid::cellClickedAt, this, [this](int row, int col) { MSFlexGrid2_Click(row, col); });
    connect(Text4, &QLineEdit::returnPressed, this, [this] { Text4_Enter(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Text1[1], &QLineEdit::editingFinished, this, [this] { Text1_LostFocus(); });
    connect(Command3, &QPushButton::clicked, Picture4, &OverlayPanel::close);
    return w;
}

QWidget* frm大业主收款处理::buildMismatchPanel()
{
    auto* w = new QWidget(Picture5);
    auto* v = new QVBoxLayout(w);
    m_modes = new QButtonGroup(w);
    const char* options[] = {"票据金额按清单金额", "所勾选应收按票据金额进行修正", "自动进行应收与票据金额进行匹配（局部调整）"};
    for (int i = 0; i < 3; ++i) {
        Option1[i] = new QRadioButton(S(options[i]), w);
        Option1[i]->setObjectName(S("Option1(%1)").arg(i));
        m_modes->addButton(Option1[i], i);
        v->addWidget(Option1[i]);
        if (i == 1) {
            Picture6 = new QFrame(w);
            Picture6->setObjectName(S("Picture6"));
            auto* sub = new QHBoxLayout(Picture6);
            sub->setContentsMargins(24, 0, 0, 0);
            m_subModes = new QButtonGroup(Picture6);
            const char* subs[] = {"平均处理", "局部调整"};
            for (int k = 0; k < 2; ++k) {
                Option2[k] = new QRadioButton(S(subs[k]), Picture6);
                Option2[k]->setObjectName(S("Option2(%1)").arg(k));
                Option2[k]->setEnabled(false);
                m_subModes->addButton(Option2[k], k);
                sub->addWidget(Option2[k]);
            }
            sub->addStretch(1);
            v->addWidget(Picture6);
        }
    }
    auto* buttons = new QHBoxLayout;
    Command7 = namedButton(w, S("确定"), S("Command7"));
    Command8 = namedButton(w, S("取消"), S("Command8"));
    buttons->addStretch(1);
    buttons->addWidget(Command7);
    buttons->addWidget(Command8);
    v->addLayout(buttons);
    connect(m_modes, &QButtonGroup::idClicked, this, [this](int id) { Option1_Click(id); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    return w;
}

void frm大业主收款处理::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    placePanels();
}

// Condition and receipt panels over the list, the mismatch panel centred on the receipt panel.
void frm大业主收款处理::placePanels()
{
    const QRect list = Picture2->geometry();
    for (OverlayPanel* p : {Picture3, Picture4, Picture5})
        if (p->size().isEmpty() || p->size() == QSize(640, 480)) p->adjustSize();
    const QPoint receipt(list.left() + int((list.width() - Picture4->width()) / 2.5),
                         list.top() + (list.height() - Picture4->height()) / 3);
    Picture4->move(receipt);
    Picture3->move(receipt);
    Picture5->move(receipt.x() + (Picture4->width() - Picture5->width()) / 2, receipt.y() + (Picture4->height() - Picture5->height()) / 2);
    for (OverlayPanel* p : {Picture3, Picture4, Picture5}) p->keepInside();
}

// --- loading --------------------------------------------------------------------

void frm大业主收款处理::loadLists()
{
    const Session& s = Session::current();
    DTPicker1->setDate(QDate::currentDate());
    DTPicker2->setDate(QDate::currentDate());
    clearInputs();
    guarded(S("读取管理项目"), [&] {
        Db& db = Db::shared();
        Combo3->clear();
        for (const CodeName& o : bulkOffices(db, s.CurrentDeptNo, AppContext::current().HasSpecialReview || s.isSuperUser()))
            Combo3->addItem(o.text(), o.code);
        Combo3->setCurrentIndex(-1);
        Combo1->clear();
        for (const PaymentMethod& m : paymentMethods(db)) Combo1->addItem(m.name, m.id);
        List1->clear();
        for (const CodeName& n : houseNatures(db)) List1->addItem(n.text());
        m_types = bulkReceiptTypes(db, s.CurrentDeptNo);
        const QStringList staff = collectors(db, s.CurrentDeptNo);
        Combo6->clear();
        Combo7->clear();
        Combo6->addItems(staff);
        Combo7->addItems(staff);
        int at = -1;
        for (int i = 0; i < staff.size() && at < 0; ++i)
            if (staff.at(i).trimmed() == s.CurrentUserName.trimmed()) at = i;
        Combo6->setCurrentIndex(at);
        Combo7->setCurrentIndex(at);
    });
    Combo1->setCurrentIndex(Combo1->count() > 0 ? 0 : -1);
    Combo2->clear();
    for (const BulkReceiptType& t : m_types) Combo2->addItem(t.text, t.code);
    // The default type the invoice window saved, when it did.
    Combo2->setCurrentIndex(defaultBulkReceiptType(m_types, collection::defaultReceiptTypeFile()));
    applySwitch();
    if (Combo2->currentIndex() >= 0) Combo2_Click();
}

void frm大业主收款处理::clearInputs()
{
    for (QLineEdit* e : Text1) e->clear();
    for (QLineEdit* e : Text2) e->clear();
    for (QLineEdit* e : Text5) e->clear();
}

QString frm大业主收款处理::officeCode() const
{
    return firstWord(Combo3->currentText());
}

void frm大业主收款处理::Combo3_Click()
{
    if (Combo3->currentIndex() < 0) return;
    refreshFeeItems();
    clearInputs();
    Command2->setEnabled(true);
    Command17->setEnabled(true);
}

void frm大业主收款处理::refreshFeeItems()
{
    guarded(S("读取收费项目"), [&] { m_feeItems = feeItemTaxes(Db::shared(), officeCode()); });
    TreeView3->clear();
    QHash<QString, QTreeWidgetItem*> categories;
    for (int i = 0; i < m_feeItems.size(); ++i) {
        const FeeItemTax& f = m_feeItems.at(i);
        QTreeWidgetItem* cat = categories.value(f.category);
        if (!cat) {
            // An item without a category hangs under a node of its own.
            cat = new QTreeWidgetItem(TreeView3, {f.category.isEmpty() ? S("未分类") : f.category});
            cat->setData(0, kKeyRole, S("L") + f.category);
            categories.insert(f.category, cat);
        }
        auto* node = new QTreeWidgetItem(cat, {f.code + QLatin1Char(' ') + f.name});
        node->setData(0, kKeyRole, S("X") + f.code);
        node->setData(0, kTagRole, i);
    }
    TreeView3->expandAll();
}

void frm大业主收款处理::TreeView3_NodeClick(QTreeWidgetItem* node)
{
    if (!node || node->data(0, kKeyRole).toString().startsWith(QLatin1Char('L'))) return;
    Text2[3]->setText(node->text(0));
    TreeView3->hide();
}

// --- step one: the receivables list ------------------------------------------------

void frm大业主收款处理::Command2_Click()
{
    Text2[0]->clear();
    Text2[1]->clear();
    Text2[3]->clear();
    Text2[2]->setText(QDate::currentDate().toString(S("yyyyMM")));
    Picture5->close();
    Picture4->close();
    Picture4->setEnabled(true);
    placePanels();
    Picture3->openAt(Picture3->pos());
    Picture3->raise();
}

void frm大业主收款处理::Command12_Click()
{
    BulkListQuery q;
    q.office = officeCode();
    q.tenants = Option3[0]->isChecked();
    if (Check1[0]->isChecked()) q.name = Text2[0]->text();
    if (Check1[1]->isChecked()) {
        if (Text2[1]->text().isEmpty()) {
            Messages::info(S("请选择房屋性质"), Messages::appTitle(), MsgIcon::None);
            return;
        }
        q.nature = firstWord(Text2[1]->text());
    }
    if (Text2[3]->text().isEmpty()) {
        Messages::info(S("请选择收费项目"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    q.itemCode = firstWord(Text2[3]->text());
    if (Check1[2]->isChecked()) {
        if (Text2[2]->text().isEmpty()) {
            Messages::info(S("输入截止年月"), Messages::appTitle(), MsgIcon::None);
            return;
        }
        q.lastMonth = Text2[2]->text();
    }
    QList<BulkListRow> rows;
    if (!guarded(S("读取应收清单"), [&] { rows = bulkReceivables(Db::shared(), q); })) return;
    const QString thisMonth = QDate::currentDate().toString(S("yyyyMM"));
    const bool dueOnly = Check1[3]->isChecked();
    m_rows = rows;
    MSFlexGrid1->setRedraw(false);
    MSFlexGrid1->clearBody();
    const QFontMetrics fm(MSFlexGrid1->font());
    // Columns widen to their longest text; each text is measured once (months, amounts
    // and a payer's address repeat down the list).
    QHash<QString, int> measured[9];
    int widths[9];
    for (int c = 0; c <= 8; ++c) widths[c] = MSFlexGrid1->ColWidth(c);
    for (int i = 0; i < m_rows.size(); ++i) {
        BulkListRow& r = m_rows[i];
        const bool due = !r.r.month.isEmpty() && r.r.month <= thisMonth;
        r.r.ticked = due || !dueOnly;
        const int row = MSFlexGrid1->AddItem({QString::number(i + 1), QString(), r.address, r.payerName, r.itemName, r.r.month,
                                              r.hasAmount ? r.r.amount.toPlainString() : S("0"), r.account, r.r.contractNo,
                                              r.r.householdId ? QString::number(r.r.householdId) : QString(), r.r.nature, r.r.itemCode,
                                              QString::number(r.r.id)});
        MSFlexGrid1->setRowData(row, r.r.id);
        showTick(i);
        if (due)
            for (int c = 1; c < 13; ++c) MSFlexGrid1->setCellBackColor(row, c, kDue);
        for (int c = 0; c <= 8; ++c) {
            const QString text = MSFlexGrid1->TextMatrix(row, c);
            auto it = measured[c].constFind(text);
            if (it == measured[c].constEnd()) it = measured[c].insert(text, (fm.horizontalAdvance(text) + 6) * Grid::kTwipsPerPixel + 90);
            widths[c] = std::max(widths[c], *it);
        }
    }
    for (int c = 0; c <= 8; ++c)
        if (widths[c] > MSFlexGrid1->ColWidth(c)) MSFlexGrid1->setColWidth(c, widths[c]);
    MSFlexGrid1->setRedraw(true);
    m_listItem = Text2[3]->text();
    showTotals();
    Picture3->close();
}

void frm大业主收款处理::showTick(int i)
{
    MSFlexGrid1->setTextMatrix(i + 1, 1, m_rows.at(i).r.ticked ? kTicked : kUnticked);
}

Decimal frm大业主收款处理::tickedTotal() const
{
    Decimal t;
    for (const BulkListRow& r : m_rows)
        if (r.r.ticked) t += r.r.amount;
    return t;
}

void frm大业主收款处理::showTotals()
{
    Decimal all;
    for (const BulkListRow& r : m_rows) all += r.r.amount;
    Label1[9]->setText(all.toString(2));
    Label1[2]->setText(tickedTotal().toString(2));
}

void frm大业主收款处理::MSFlexGrid1_Click(int row)
{
    if (m_rows.isEmpty() || row < 1 || row > m_rows.size()) return;
    Picture4->close();
    m_rows[row - 1].r.ticked = !m_rows.at(row - 1).r.ticked;
    showTick(row - 1);
    showTotals();
}

void frm大业主收款处理::clearList()
{
    m_rows.clear();
    MSFlexGrid1->clearBody();
    Label1[2]->setText(S("0.00"));
    Label1[9]->setText(S("0.00"));
}

// --- export ----------------------------------------------------------------------

void frm大业主收款处理::exportList(bool tickedOnly, const QString& path)
{
    if (m_rows.isEmpty()) return;
    QList<ExportRow> rows;
    for (int i = 0; i < m_rows.size(); ++i) {
        const BulkListRow& r = m_rows.at(i);
        if (tickedOnly && !r.r.ticked) continue;
        rows << ExportRow{r.address, r.payerName, r.itemName, r.r.month, MSFlexGrid1->TextMatrix(i + 1, 6)};
    }
    QString error;
    if (!exportReceivables(path, rows, &error)) Messages::info(S("导出清单失败。\n") + error);
}

// --- step two: the receipt line ----------------------------------------------------

bool frm大业主收款处理::buildLine()
{
    if (m_listItem.isEmpty()) return false;
    const QString code = firstWord(m_listItem);
    const QString name = m_listItem.section(QLatin1Char(' '), 1);
    m_line = bulkLine(code, name, tickedTotal(), findFeeItemTax(m_feeItems, code));
    m_hasLine = true;
    showLine();
    return true;
}

void frm大业主收款处理::showLine()
{
    Text4->hide();
    MSFlexGrid2->clearBody();
    if (!m_hasLine) return;
    const BulkLine& l = m_line;
    const int row =
        MSFlexGrid2->AddItem({l.item, l.summary, l.unit, l.quantity.toPlainString(), l.unitPrice.toString(2), l.amount.toString(2),
                              l.rateText(), l.tax.toString(2), QString(), l.account, l.itemCode, l.taxAccount, l.goodsCode, l.goodsName});
    MSFlexGrid2->setRowData(row, 1);
    MSFlexGrid2->setCellBackColor(row, 8, kRed);
    const QFontMetrics fm(MSFlexGrid2->font());
    for (int c = 0; c <= 9; ++c) {
        if (c == 8) continue;
        const int need = (fm.horizontalAdvance(MSFlexGrid2->TextMatrix(row, c)) + 6) * Grid::kTwipsPerPixel + 180;
        if (need > MSFlexGrid2->ColWidth(c)) MSFlexGrid2->setColWidth(c, need);
    }
    Text1[1]->setText(l.amount.toString(2));
    Text1[3]->setText(l.tax.toString(2));
    Text1[2]->setText(l.income().toString(2));
}

void frm大业主收款处理::Command17_Click()
{
    for (QLineEdit* e : Text5) e->clear();
    buildLine();
    if (m_rows.isEmpty()) {
        Text5[0]->clear();
        Messages::info(S("请先建立应收账清单"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    Text5[0]->setText(m_rows.first().payerName);
    placePanels();
    Picture4->openAt(Picture4->pos());
    Picture4->raise();
}

void frm大业主收款处理::MSFlexGrid2_Click(int row, int col)
{
    Text4->hide();
    if (!m_hasLine || row != 1 || (col != 1 && col != 4 && col != 5)) return;
    MSFlexGrid2->setRow(row);
    MSFlexGrid2->setCol(col);
    Text4->setMaxLength(col == 1 ? 20 : 32767);
    Text4->setGeometry(MSFlexGrid2->visualItemRect(MSFlexGrid2->item(row, col)));
    Text4->setText(MSFlexGrid2->TextMatrix(row, col));
    Text4->setProperty("col", col);
    Text4->show();
    Text4->raise();
    Text4->setFocus();
    Text4->selectAll();
}

void frm大业主收款处理::Text4_Enter()
{
    const int col = Text4->property("col").toInt();
    const QString typed = Text4->text();
    if (col == 1) {
        m_line.summary = typed.left(20);
    } else {
        const std::optional<Decimal> v = Decimal::parse(typed);
        if (!v) {
            Messages::info(S("只能输入金额"));
            Text4->selectAll();
            return;
        }
        if (col == 4)
            setLinePrice(m_line, *v);
        else
            setLineAmount(m_line, *v);
    }
    showLine();
}

void frm大业主收款处理::Text1_LostFocus()
{
    const QString t = Text1[1]->text().trimmed();
    if (!t.isEmpty() && !Decimal::parse(t)) {
        Messages::info(S("只能输入金额"));
        Text1[1]->clear();
    }
}

// --- receipt type, book and sheet --------------------------------------------------

const BulkReceiptType* frm大业主收款处理::chosenType() const
{
    const int i = Combo2->currentIndex();
    return i >= 0 && i < m_types.size() ? &m_types.at(i) : nullptr;
}

void frm大业主收款处理::Combo2_Click()
{
    const BulkReceiptType* t = chosenType();
    if (!t) return;
    if (Combo2->currentIndex() == Combo2->count() - 1) {
        Check6->setChecked(true);
        applySwitch();
        Check6->setEnabled(false);
        Combo5->setCurrentIndex(-1);
        Combo8->setCurrentIndex(-1);
        for (QWidget* w : {static_cast<QWidget*>(Combo5), static_cast<QWidget*>(Combo8), static_cast<QWidget*>(bookLabel),
                           static_cast<QWidget*>(sheetLabel)})
            w->setEnabled(false);
        return;
    }
    Check6->setEnabled(true);
    if ((t->code == 2 || t->code == 3 || t->code == 4) && Check6->isChecked()) {
        Check6->setChecked(false);
        applySwitch();
    }
    if (Check6->isChecked()) {
        for (QWidget* w : {static_cast<QWidget*>(Combo5), static_cast<QWidget*>(Combo8), static_cast<QWidget*>(bookLabel),
                           static_cast<QWidget*>(sheetLabel)})
            w->setEnabled(true);
        if (t->code == 1 || t->code == 3 || t->code == 4)
            refreshBooks();
        else {
            Combo5->clear();
            Combo8->clear();
        }
    } else {
        for (QWidget* w : {static_cast<QWidget*>(Combo5), static_cast<QWidget*>(Combo8), static_cast<QWidget*>(bookLabel),
                           static_cast<QWidget*>(sheetLabel)})
            w->setEnabled(false);
    }
}

void frm大业主收款处理::Check6_Click()
{
    applySwitch();
    if (!Check6->isChecked()) return;
    const BulkReceiptType* t = chosenType();
    if (!t || Combo2->currentIndex() == Combo2->count() - 1) return;
    if (t->code == 1 || t->code == 3 || t->code == 4)
        refreshBooks();
    else {
        Combo5->clear();
        Combo8->clear();
    }
}

// The switch "无需打印票据": printing takes today's dates and leaves the sheet to the printer.
void frm大业主收款处理::applySwitch()
{
    const bool noPrint = Check6->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(Combo5), static_cast<QWidget*>(Combo8), static_cast<QWidget*>(bookLabel),
                       static_cast<QWidget*>(sheetLabel)})
        w->setEnabled(noPrint);
    DTPicker1->setEnabled(noPrint);
    DTPicker2->setEnabled(noPrint);
    if (!noPrint) {
        DTPicker1->setDate(QDate::currentDate());
        DTPicker2->setDate(QDate::currentDate());
    }
}

void frm大业主收款处理::refreshBooks()
{
    const BulkReceiptType* t = chosenType();
    Combo5->clear();
    Combo8->clear();
    if (!t) return;
    guarded(S("读取票据簿"), [&] {
        for (const QString& book : bulkBooks(Db::shared(), Session::current().CurrentDeptNo, t->word()))
            Combo5->addItem(book + QLatin1Char(' ') + t->name());
    });
    Combo5->setCurrentIndex(-1);
}

void frm大业主收款处理::Combo5_Click()
{
    refreshSheets();
}

void frm大业主收款处理::refreshSheets()
{
    Combo8->clear();
    const QString book = firstWord(Combo5->currentText());
    if (book.isEmpty()) return;
    guarded(S("读取票据"), [&] {
        for (const BlankSheet& s : blankSheets(Db::shared(), book)) Combo8->addItem(s.number, s.id);
    });
    Combo8->setCurrentIndex(Combo8->count() > 0 ? 0 : -1);
}

void frm大业主收款处理::Text10_Enter()
{
    const BulkReceiptType* t = chosenType();
    std::optional<SheetPlace> place;
    guarded(S("定位票据"), [&] { place = locateSheet(Db::shared(), Text10->text(), t ? t->word() : QString()); });
    bool found = false;
    if (place) {
        for (int i = 0; i < Combo5->count(); ++i)
            if (firstWord(Combo5->itemText(i)) == place->book) {
                Combo5->setCurrentIndex(i);
                refreshSheets();
                const int s = Combo8->findText(place->number);
                if (s >= 0) {
                    Combo8->setCurrentIndex(s);
                    found = true;
                }
                break;
            }
    }
    if (!found) Messages::info(S("未找到匹配的票据本和票据，请核对！"), S("提醒"));
}

// --- confirmation --------------------------------------------------------------------

BulkMode frm大业主收款处理::mode() const
{
    if (Option1[0]->isChecked()) return BulkMode::AsListed;
    if (Option1[1]->isChecked()) return Option2[0]->isChecked() ? BulkMode::Proportional : BulkMode::OneRow;
    if (Option1[2]->isChecked()) return BulkMode::Automatic;
    return BulkMode::None;
}

void frm大业主收款处理::Option1_Click(int index)
{
    Option2[0]->setEnabled(false);
    Option2[1]->setEnabled(false);
    if (index != 1) return;
    m_subModes->setExclusive(false);
    Option2[0]->setChecked(false);
    Option2[1]->setChecked(false);
    m_subModes->setExclusive(true);
    Option2[0]->setEnabled(true);
    Option2[1]->setEnabled(true);
}

void frm大业主收款处理::closeMismatch()
{
    Picture5->close();
    for (QWidget* w : {static_cast<QWidget*>(Picture4), static_cast<QWidget*>(Picture2), static_cast<QWidget*>(Command2),
                       static_cast<QWidget*>(Command17)})
        w->setEnabled(true);
}

void frm大业主收款处理::Command8_Click()
{
    closeMismatch();
}

void frm大业主收款处理::Command1_Click()
{
    if (!m_hasLine || MSFlexGrid2->Rows() < 2) {
        Messages::info(S("没有选择任何收费项目，请至少选择一个收费项目!"));
        return;
    }
    bool closed = false;
    if (!guarded(S("读取封帐"),
                 [&] { closed = MonthClosing::read(Db::shared(), Session::current().CurrentDeptNo).blocksCollection(DTPicker1->date()); }))
        return;
    if (closed) {
        Messages::info(MonthClosing::collectionRefused());
        return;
    }
    if (Combo1->currentIndex() < 0) {
        Messages::info(S("请选择收款方式!"));
        return;
    }
    if (Text5[0]->text().isEmpty()) {
        Messages::info(S("请输入付款人"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    if (tickedTotal() != m_line.amount) {
        Option2[0]->setEnabled(false);
        Option2[1]->setEnabled(false);
        for (QButtonGroup* g : {m_modes, m_subModes}) {
            g->setExclusive(false);
            for (QAbstractButton* b : g->buttons()) b->setChecked(false);
            g->setExclusive(true);
        }
        placePanels();
        Picture5->openAt(Picture5->pos());
        Picture5->raise();
        for (QWidget* w : {static_cast<QWidget*>(Picture4), static_cast<QWidget*>(Picture2), static_cast<QWidget*>(Command2),
                           static_cast<QWidget*>(Command17)})
            w->setEnabled(false);
        return;
    }
    Option1[0]->setChecked(true);
    Command7_Click();
}

ConfirmLine frm大业主收款处理::confirmLine() const
{
    ConfirmLine c;
    c.item = m_line.item;
    c.summary = m_line.summary;
    c.unit = m_line.unit;
    c.quantity = m_line.quantity;
    c.unitPrice = m_line.unitPrice;
    c.amount = m_line.amount;
    c.rate = m_line.rate;
    c.tax = m_line.tax;
    c.account = m_line.account;
    c.itemCode = m_line.itemCode;
    c.taxAccount = m_line.taxAccount;
    c.goodsCode = m_line.goodsCode;
    c.goodsName = m_line.goodsName;
    c.daily = true;
    return c;
}

ReceiptBooking frm大业主收款处理::booking(SheetUse use, const SheetRef& sheet) const
{
    const Session& s = Session::current();
    ReceiptBooking b;
    b.use = use;
    b.sheet = sheet;
    b.office = officeCode();
    b.issueDate = DTPicker2->date();
    b.buyer = Buyer{Text5[0]->text(), Text5[1]->text(), Text5[2]->text(), Text5[3]->text(), Text5[4]->text()};
    b.issuer = Combo6->currentText();
    b.collector = Combo7->currentText();
    b.lines = {confirmLine()};
    b.collectionDate = DTPicker1->date();
    b.paymentMethod = Combo1->currentText();
    b.userName = s.CurrentUserName;
    b.deptNo = s.CurrentDeptNo;
    b.receivables = receivableWrites(m_matched);
    return b;
}

void frm大业主收款处理::Command7_Click()
{
    if (!Messages::askYesNo(S("【提醒】\n是否已经导出清单，如果没有导出，建议导出清单 \n\n是否继续？"))) return;
    const BulkMode m = mode();
    if (m == BulkMode::None) {
        Messages::info(S("请选择处理方式"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    if (m == BulkMode::AsListed) buildLine();
    QList<ListedReceivable> listed;
    for (const BulkListRow& r : m_rows) listed << r.r;
    MatchResult match = matchPayment(listed, m, m_line.amount, tickedTotal());
    if (!match.ok()) {
        m_matched.clear();
        Messages::info(match.refusal, QString(), MsgIcon::None);
        return;
    }
    splitTax(match.rows, m_line.tax, m_line.rate);
    m_matched = match.rows;
    if (Check6->isChecked()) {
        processAndBook();
        return;
    }
    if (Messages::askYesNo(S("是否要开始打印票据？"), Messages::appTitle(), MsgIcon::Information)) printAndBook();
}

// Booked on the chosen blank sheet, without printing.
void frm大业主收款处理::processAndBook()
{
    if (!Messages::askYesNo(S("确定无需打印发票？"))) return;
    if (Combo8->currentIndex() < 0) {
        Messages::info(S("请选择票据"));
        closeMismatch();
        return;
    }
    const SheetRef sheet{firstWord(Combo5->currentText()).trimmed(), Combo8->currentText(), Combo8->currentData().toLongLong()};
    BookingOutcome o;
    if (!guarded(S("收款处理"), [&] { o = bookReceipt(Db::shared(), booking(SheetUse::Blank, sheet)); })) return;
    if (!o.ok) {
        Messages::info(o.message);
        return;
    }
    Combo8->removeItem(Combo8->currentIndex());
    Combo8->setCurrentIndex(Combo8->count() > 0 ? 0 : -1);
    Messages::info(S("收款记录处理完成！"));
    closeMismatch();
    Picture4->close();
    clearList();
}

// Printed by the chosen type's window, then booked on the sheet it hands back.
void frm大业主收款处理::printAndBook()
{
    const BulkReceiptType* t = chosenType();
    if (!t) {
        Messages::info(S("请选择票据类型"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    if (t->code != 1 && t->code != 2) {
        Messages::info(S("票据类型选择有误"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    // Nothing is printed for a collection that could not be booked now.
    BookingOutcome check;
    if (!guarded(S("收款处理"), [&] { check = checkBooking(Db::shared(), booking(SheetUse::Handed, SheetRef{})); })) return;
    if (!check.ok) {
        Messages::info(check.message);
        return;
    }
    SheetRef sheet;
    SheetUse use = SheetUse::Handed;
    if (t->code == 1) {
        InvoiceFileRequest r;
        r.source = S("大业主收款");
        r.typeText = t->text;
        r.office = Combo3->currentText();
        r.lines << InvoiceFileLine{m_line.goodsName,
                                   QString(),
                                   m_line.unit,
                                   m_line.quantity.toPlainString(),
                                   m_line.unitPrice.toString(2),
                                   m_line.amount.toString(2),
                                   m_line.rateText(),
                                   m_line.tax.toString(2),
                                   m_line.goodsCode};
        for (QLineEdit* e : Text5) r.buyer << e->text();
        r.totals = invoiceTotalsText(m_line.amount, m_line.tax);
        const InvoiceFileResult back = makeInvoiceFileWindow()->print(r, this);
        if (!back.printed()) return;
        sheet = SheetRef{back.book, back.number, back.sheetId};
    } else {
        ReceiptData d;
        d.source = ReceiptSource::BulkCollection;
        d.layoutName = t->name();
        d.paymentMethod = Combo1->currentText();
        d.issueDate = DTPicker2->date();
        d.collectionDate = DTPicker1->date();
        d.tax = m_line.tax;
        d.payer = Text5[0]->text();
        d.address = Text5[2]->text();
        d.remark = Text5[4]->text();
        d.lines << receiptLineOf(confirmLine());
        // The receipt printer stores the receipt and books the collection on it in one
        // transaction before it prints: no receipt stands without its receivables.
        bool bookedInside = false;
        d.bookInside = [&](Db& inner, qint64 sheetId, const QString& book, const QString& number) {
            const BookingOutcome b = bookReceipt(inner, booking(SheetUse::Printed, SheetRef{book, number, sheetId}));
            if (!b.ok) throw DbError::refusal(b.message);
            bookedInside = true;
        };
        const ReceiptHandBack back = m_printer->print(d, this);
        if (back.cancelled() || back.book.isEmpty()) return; // the printer told the cashier why
        sheet = SheetRef{back.book, back.number, back.sheetId};
        use = SheetUse::Printed;
        if (bookedInside) {
            finishPrinted(use);
            return;
        }
    }
    BookingOutcome o;
    if (!guarded(S("收款处理"), [&] { o = bookReceipt(Db::shared(), booking(use, sheet)); })) return;
    if (!o.ok) {
        Messages::info(S("票据 %1 %2 已打印，但收款未能记账：%3").arg(sheet.book, sheet.number, o.message) + voidAdvice());
        return;
    }
    finishPrinted(use);
}

// The screen after a printed and booked collection.
void frm大业主收款处理::finishPrinted(SheetUse use)
{
    Picture4->close();
    clearList();
    Picture2->setEnabled(true);
    Picture4->setEnabled(true);
    Command2->setEnabled(true);
    Command17->setEnabled(true);
    if (use == SheetUse::Printed) {
        Messages::tell(S("处理完成"));
    } else {
        closeMismatch();
        Messages::info(S("处理完成"), Messages::appTitle(), MsgIcon::None);
    }
}
