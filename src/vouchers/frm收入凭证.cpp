#include "vouchers/frm收入凭证.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QStatusBar>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/dateparse.h"
#include "common/db.h"
#include "common/text.h"
#include "common/fields.h"
#include "common/frmtoexcel.h"
#include "common/gridprint.h"
#include "common/grid.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/printsurface.h"
#include "common/session.h"
#include "common/statusbar.h"
#include "common/windowhost.h"
#include "vouchers/frm收款凭证打印.h"
#include "common/gridfit.h"

using namespace vouchers;

namespace {

const QColor kTransferColour(255, 255, 128);
const QColor kVoidedColour(255, 200, 200);
const QColor kTotalColour(192, 255, 255);
const QColor kReceiptColour(240, 240, 200);

// The list's columns: 11 is the voucher's ID (never shown).
enum ListColumn { LNo, LNumber, LDate, LSummary, LMethod, LDebit, LCredit, LSubmitted, LPrinted, LState, LMaker, LId };
// The attachment list's columns: 8 to 11 are never shown.
enum AttachmentColumn { ANo, ABook, ANumber, APayer, AIssued, AAmount, ATax, AIncome, AIssuer, ACollector, ACollected, AId };

// The three icons of the payment methods: with fee, without, all without.
QIcon methodIcon(int kind)
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QColor colours[] = {QColor(230, 120, 40), QColor(60, 150, 80), QColor(70, 110, 200)};
    g.setBrush(colours[qBound(1, kind, 3) - 1]);
    g.setPen(Qt::NoPen);
    if (kind == 3)
        g.drawRect(2, 2, 12, 12);
    else
        g.drawEllipse(2, 2, 12, 12);
    return QIcon(p);
}

QLineEdit* pageCell(QWidget* parent, const QString& name, Qt::Alignment align = Qt::AlignLeft)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setAlignment(align | Qt::AlignVCenter);
    e->setMinimumWidth(40);
    return e;
}

QString dateText(const QDate& d)
{
    return userDateText(d);
}

} // namespace

frm收入凭证::frm收入凭证(QWidget* parent) : QWidget(parent)
{
    setObjectName(S("frm收入凭证"));
    setWindowTitle(S("收入凭证"));
    resize(1180, 720);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(3, 3, 3, 0);
    outer->setSpacing(3);

    auto* strip = new QWidget(this);
    buildFilterStrip(strip);
    outer->addWidget(strip);

    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(S("MSFlexGrid1"));
    declareColumns(MSFlexGrid1, {{S("序"), -1, Grid::AlignLeft},
                                 {S("凭证编号") + QString(11, QLatin1Char(' ')), -1, Grid::AlignLeft},
                                 {S("生成日期") + QString(3, QLatin1Char(' ')), -1, Grid::AlignLeft},
                                 {S("摘  要") + QString(26, QLatin1Char(' ')), -1, Grid::AlignLeft},
                                 {S("收款方式") + QString(2, QLatin1Char(' ')), -1, Grid::AlignLeft},
                                 {S("借方金额") + QString(3, QLatin1Char(' ')), -1, Grid::AlignRight},
                                 {S("贷方金额") + QString(3, QLatin1Char(' ')), -1, Grid::AlignRight},
                                 {S("交审日期"), -1, Grid::AlignLeft},
                                 {S("打印"), -1, Grid::AlignLeft},
                                 {S("状态") + QString(2, QLatin1Char(' ')), -1, Grid::AlignLeft},
                                 {S("制单人"), -1, Grid::AlignLeft},
                                 {QString(), 0}});
    MSFlexGrid1->setFixedCols(1);
    outer->addWidget(MSFlexGrid1, 1);

    auto* lower = new QHBoxLayout;
    lower->setSpacing(3);
    outer->addLayout(lower);
    buildPageView();
    lower->addWidget(Picture1, 1);
    buildCommandPanel();
    lower->addWidget(Frame1);

    StatusBar2 = newStatusBar(this);
    StatusBar2->setObjectName(S("StatusBar2"));
    const Session& s = Session::current();
    const QList<QLabel*> panels = addStatusPanels(StatusBar2,
                                                  {S("操作员"), s.CurrentUserName, S("部门"), s.CurrentDeptName, S("岗位"),
                                                   s.CurrentPostName, S("V2020.03.001"), QString(), QString()},
                                                  6);
    runStatusClock(panels.at(7), QStringLiteral("yyyy-MM-dd"), 60000);
    runStatusClock(panels.at(8), QStringLiteral("hh:mm:ss"));
    outer->addWidget(StatusBar2);

    // Loading: today's dates, the payment methods, the default list.
    const QDate today = QDate::currentDate();
    Text11[0]->setDate(today);
    Text11[1]->setDate(today);
    DTPicker1->setDate(today);
    DTPicker2->setDate(today);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    runGuarded([&] { 收费方式刷新(); });
    ShouDataToGrid1();
    QApplication::restoreOverrideCursor();
    maximiseOnActivation(this);
}

void frm收入凭证::buildFilterStrip(QWidget* host)
{
    auto* row = new QHBoxLayout(host);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(namedLabel(host, S("查询条件：")));
    const char* options[] = {"默认", "未提交审批", "审批中", "审批通过", "审批未通过"};
    for (int i = 0; i < 5; ++i) {
        Option4[i] = new QRadioButton(S(options[i]), host);
        Option4[i]->setObjectName(QStringLiteral("Option4_%1").arg(i));
        row->addWidget(Option4[i]);
    }
    Option4[0]->setChecked(true);
    row->addSpacing(4);
    row->addWidget(namedLabel(host, S("日期范围")));
    for (int i = 0; i < 2; ++i) {
        Text11[i] = new DateBox(host, QStringLiteral("Text11_%1").arg(i), QStringLiteral("Command10_%1").arg(i));
        Text11[i]->setFixedWidth(104);
        row->addWidget(Text11[i]);
    }
    Command7 = namedButton(host, S("刷新"), S("Command7"));
    row->addWidget(Command7);
    row->addSpacing(4);
    row->addWidget(namedLabel(host, S("图例：")));
    Label1_11 = namedLabel(host, S("转帐凭证"), S("Label1_11"));
    Label1_11->setAlignment(Qt::AlignCenter);
    Label1_11->setAutoFillBackground(true);
    QPalette pal = Label1_11->palette();
    pal.setColor(QPalette::Window, kTransferColour);
    Label1_11->setPalette(pal);
    Label1_11->setMinimumWidth(60);
    row->addWidget(Label1_11);
    row->addStretch(1);
    Command11 = namedButton(host, S("退出"), S("Command11"));
    row->addWidget(Command11);
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(Command11, &QPushButton::clicked, this, [this] { closeScreen(this); });
}

void frm收入凭证::buildPageView()
{
    Picture1 = new QFrame(this);
    Picture1->setObjectName(S("Picture1"));
    Picture1->setFrameShape(QFrame::Box);
    auto* body = new QHBoxLayout(Picture1);
    body->setContentsMargins(4, 4, 4, 4);
    auto* left = new QVBoxLayout;
    body->addLayout(left, 5);

    auto* head = new QGridLayout;
    head->setHorizontalSpacing(6);
    head->setVerticalSpacing(2);
    const char* heads[] = {"凭证编号", "生成日期", "收款部门", "收款方式", "交审日期", "附件数量"};
    for (int i = 0; i < 6; ++i) {
        Label5[i] = namedLabel(Picture1, QString(), QStringLiteral("Label5_%1").arg(i));
        Label5[i]->setFrameShape(QFrame::StyledPanel);
        Label5[i]->setMinimumWidth(60);
        head->addWidget(namedLabel(Picture1, S(heads[i])), i / 3, (i % 3) * 2);
        head->addWidget(Label5[i], i / 3, (i % 3) * 2 + 1);
        head->setColumnStretch((i % 3) * 2 + 1, 1);
    }
    // The voucher number with its page ("C202612000001-01") is the longest head text:
    // its box keeps room for all of it when the three columns share a narrow window.
    Label5[0]->setMinimumWidth(Label5[0]->fontMetrics().horizontalAdvance(S("C000000000000-00x")) + 2 * Label5[0]->frameWidth() + 4);
    left->addLayout(head);

    auto* lines = new QGridLayout;
    lines->setHorizontalSpacing(0);
    lines->setVerticalSpacing(0);
    const char* columns[] = {"序", "摘      要", "科目代码", "科目名称", "借方金额", "贷方金额"};
    for (int c = 0; c < 6; ++c) {
        auto* h = namedLabel(Picture1, S(columns[c]));
        h->setAlignment(Qt::AlignCenter);
        h->setFrameShape(QFrame::Box);
        lines->addWidget(h, 0, c);
    }
    for (int i = 0; i < 7; ++i) {
        auto* n = namedLabel(Picture1, QString::number(i + 1));
        n->setAlignment(Qt::AlignCenter);
        n->setFrameShape(QFrame::Box);
        n->setFixedWidth(24);
        lines->addWidget(n, i + 1, 0);
        Text1[i] = pageCell(Picture1, QStringLiteral("Text1_%1").arg(i));
        Text2[i] = pageCell(Picture1, QStringLiteral("Text2_%1").arg(i));
        Text3[i] = pageCell(Picture1, QStringLiteral("Text3_%1").arg(i));
        Text4[i] = pageCell(Picture1, QStringLiteral("Text4_%1").arg(i), Qt::AlignRight);
        Text5[i] = pageCell(Picture1, QStringLiteral("Text5_%1").arg(i), Qt::AlignRight);
        lines->addWidget(Text1[i], i + 1, 1);
        lines->addWidget(Text2[i], i + 1, 2);
        lines->addWidget(Text3[i], i + 1, 3);
        lines->addWidget(Text4[i], i + 1, 4);
        lines->addWidget(Text5[i], i + 1, 5);
    }
    Text1[7] = pageCell(Picture1, S("Text1_7"));
    Text4[7] = pageCell(Picture1, S("Text4_7"), Qt::AlignRight);
    Text5[7] = pageCell(Picture1, S("Text5_7"), Qt::AlignRight);
    Text1[7]->setText(S("合计："));
    for (QLineEdit* e : {Text1[7], Text4[7], Text5[7]}) {
        QFont f = e->font();
        f.setBold(true);
        e->setFont(f);
        QPalette pal = e->palette();
        pal.setColor(QPalette::Base, kTotalColour);
        e->setPalette(pal);
    }
    lines->addWidget(Text1[7], 8, 0, 1, 4);
    lines->addWidget(Text4[7], 8, 4);
    lines->addWidget(Text5[7], 8, 5);
    lines->setColumnStretch(1, 24);
    lines->setColumnStretch(2, 18);
    lines->setColumnStretch(3, 19);
    lines->setColumnStretch(4, 13);
    lines->setColumnStretch(5, 13);
    left->addLayout(lines);

    auto* foot = new QHBoxLayout;
    auto* totals = new QVBoxLayout;
    totals->setSpacing(0);
    Label6[1] = namedLabel(Picture1, S("总计：0.00"), S("Label6_1"));
    Label6[0] = namedLabel(Picture1, S("总计：0.00"), S("Label6_0"));
    for (QLabel* l : Label6) l->setMinimumWidth(l->fontMetrics().horizontalAdvance(S("借方总计：000000000.00")));
    totals->addWidget(Label6[1]);
    totals->addWidget(Label6[0]);
    foot->addLayout(totals);
    foot->addStretch(1);
    Label4 = namedLabel(Picture1, S("制单人"), S("Label4"));
    m_head.makerText = S("制单人");
    m_head.creditTotalText = m_head.debitTotalText = S("总计：0.00");
    foot->addWidget(Label4);
    foot->addStretch(1);
    const char* marks[] = {"<<", "<", ">", ">>"};
    for (int i = 0; i < 4; ++i) {
        Command1[i] = namedButton(Picture1, QString::fromLatin1(marks[i]), QStringLiteral("Command1_%1").arg(i));
        Command1[i]->setFixedSize(28, 24);
        foot->addWidget(Command1[i]);
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    Label3 = namedLabel(Picture1, pageLabel(0, 0), S("Label3"));
    foot->addWidget(Label3);
    left->addLayout(foot);

    auto* right = new QVBoxLayout;
    body->addLayout(right, 3);
    right->addWidget(namedLabel(Picture1, S("附件清单")));
    MSFlexGrid3 = new Grid(Picture1);
    MSFlexGrid3->setObjectName(S("MSFlexGrid3"));
    declareColumns(MSFlexGrid3, {{S("序  "), -1, Grid::AlignLeft},
                                 {S("票据簿      "), -1, Grid::AlignLeft},
                                 {S("票据           "), -1, Grid::AlignLeft},
                                 {S("付款人") + QString(34, QLatin1Char(' ')), -1, Grid::AlignLeft},
                                 {S("开票日期     "), -1, Grid::AlignLeft},
                                 {S("金额           "), -1, Grid::AlignRight},
                                 {S("税额        "), -1, Grid::AlignRight},
                                 {S("收入       "), -1, Grid::AlignRight},
                                 {QString(), 0},
                                 {QString(), 0},
                                 {QString(), 0},
                                 {QString(), 0}});
    MSFlexGrid3->setFixedCols(1);
    right->addWidget(MSFlexGrid3, 1);

    for (int i = 0; i < 7; ++i) {
        Text4[i]->setText(QStringLiteral("0.00"));
        Text5[i]->setText(QStringLiteral("0.00"));
    }
    Text4[7]->setText(QStringLiteral("0.00"));
    Text5[7]->setText(QStringLiteral("0.00"));
    setPagingEnabled(false);
}

void frm收入凭证::buildCommandPanel()
{
    Frame1 = new QFrame(this);
    Frame1->setObjectName(S("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    Frame1->setFixedWidth(190);
    auto* col = new QVBoxLayout(Frame1);
    col->setContentsMargins(6, 4, 6, 4);
    col->setSpacing(3);
    auto* kinds = new QHBoxLayout;
    Option1[0] = new QRadioButton(S("收入凭证"), Frame1);
    Option1[1] = new QRadioButton(S("转帐凭证"), Frame1);
    for (int i = 0; i < 2; ++i) {
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        kinds->addWidget(Option1[i]);
        connect(Option1[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    }
    Option1[0]->setChecked(true);
    col->addLayout(kinds);

    m_methodRows = new QWidget(Frame1);
    auto* form = new QFormLayout(m_methodRows);
    form->setContentsMargins(0, 0, 0, 0);
    form->setVerticalSpacing(2);
    ImageCombo1 = new QComboBox(m_methodRows);
    ImageCombo1->setObjectName(S("ImageCombo1"));
    form->addRow(S("收款方式"), ImageCombo1);
    DTPicker1 = new DateBox(m_methodRows, S("DTPicker1"), S("DTPicker1_button"));
    DTPicker1->setAlwaysDated(true);
    form->addRow(S("截止日期"), DTPicker1);
    Label1_7 = namedLabel(m_methodRows, S("手续费费率"), S("Label1_7"));
    Text6 = new QLineEdit(QStringLiteral("0"), m_methodRows);
    Text6->setObjectName(S("Text6"));
    Text6->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Text6->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*\\.?[0-9]*")), Text6));
    Text6->setEnabled(false);
    Text6->setReadOnly(true);
    Label1_7->setEnabled(false);
    form->addRow(Label1_7, Text6);
    m_choices = new QStackedWidget(Frame1);
    m_choices->addWidget(m_methodRows);

    Picture2 = new QFrame(Frame1);
    Picture2->setObjectName(S("Picture2"));
    Picture2->setAutoFillBackground(true);
    QPalette pal = Picture2->palette();
    pal.setColor(QPalette::Window, kTransferColour);
    Picture2->setPalette(pal);
    auto* month = new QFormLayout(Picture2);
    month->setContentsMargins(4, 4, 4, 4);
    DTPicker2 = new QDateEdit(Picture2);
    DTPicker2->setObjectName(S("DTPicker2"));
    DTPicker2->setCalendarPopup(true);
    DTPicker2->setDisplayFormat(S("yyyy年MM月"));
    month->addRow(S("转帐年月"), DTPicker2);
    // The transfer month lies over the income draft's rows while "转帐凭证" is chosen.
    auto* monthPage = new QWidget;
    auto* monthPlace = new QVBoxLayout(monthPage);
    monthPlace->setContentsMargins(0, 0, 0, 0);
    monthPlace->addWidget(Picture2);
    monthPlace->addStretch(1);
    m_choices->addWidget(monthPage);
    col->addWidget(m_choices);
    col->addStretch(1);

    const struct {
        QPushButton** button;
        const char* caption;
        const char* name;
    } buttons[] = {{&Command2, "获取数据", "Command2"}, {&Command3, "确定", "Command3"},     {&Command6, "凭证打印", "Command6"},
                   {&Command9, "导出附件", "Command9"}, {&Command8, "附件打印", "Command8"}, {&Command4, "提交审核", "Command4"},
                   {&Command5, "作废", "Command5"}};
    for (const auto& b : buttons) {
        *b.button = namedButton(Frame1, S(b.caption), S(b.name));
        (*b.button)->setFixedSize(96, 24);
        col->addWidget(*b.button, 0, Qt::AlignHCenter);
    }
    for (QPushButton* b : {Command3, Command6, Command8, Command4, Command5}) b->setEnabled(false);
    connect(ImageCombo1, &QComboBox::activated, this, [this] { ImageCombo1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
    connect(MSFlexGrid1, &Grid::cellClickedAt, this, [this](int row, int) {
        if (row >= MSFlexGrid1->FixedRows()) MSFlexGrid1_Click();
    });
}

void frm收入凭证::收费方式刷新()
{
    HandlingFeeItems = readPaymentMethods(Db::shared());
    ImageCombo1->clear();
    for (const PaymentMethodItem& it : HandlingFeeItems) ImageCombo1->addItem(methodIcon(it.icon), it.text, it.key);
    ImageCombo1->setCurrentIndex(-1);
}

void frm收入凭证::ImageCombo1_Click()
{
    const int i = ImageCombo1->currentIndex();
    if (i < 0 || i >= HandlingFeeItems.size()) return;
    const FeeChoice c = chooseMethod(HandlingFeeItems.at(i));
    Label1_7->setText(c.caption);
    Label1_7->setEnabled(c.feeEnabled);
    Text6->setText(c.feeText);
    Text6->setReadOnly(!c.feeEditable);
    Text6->setEnabled(c.feeEnabled);
    m_feeAccount = c.feeTag;
    m_methodAccount = c.methodTag;
}

void frm收入凭证::Option1_Click(int index)
{
    const bool transfer = index == 1;
    m_choices->setCurrentIndex(transfer ? 1 : 0);
    if (transfer) DTPicker2->setDate(QDate::currentDate());
}

void frm收入凭证::ShouDataToGrid1()
{
    ListFilter filter = ListFilter::Default;
    for (int i = 0; i < 5; ++i)
        if (Option4[i]->isChecked()) filter = ListFilter(i);
    QDate from, to;
    const QString refusal = filterRefusal(filter, Text11[0]->edit()->text(), Text11[1]->edit()->text(), &from, &to);
    if (!refusal.isEmpty()) {
        Messages::info(refusal);
        return;
    }
    QList<VoucherRow> rows;
    if (!runGuarded([&] {
            rows = listVouchers(Db::shared(), Session::current().CurrentDeptNo, filter, from, to, QDate::currentDate());
        }))
        return;
    MSFlexGrid1->setRedraw(false);
    MSFlexGrid1->clearBody();
    m_listed.clear();
    for (const VoucherRow& v : rows) writeListRow(MSFlexGrid1->AddItem({}), v);
    if (!rows.isEmpty()) MSFlexGrid1->setRow(MSFlexGrid1->Rows() - 1);
    MSFlexGrid1->setRedraw(true);
}

void frm收入凭证::writeListRow(int row, const VoucherRow& v)
{
    Grid* g = MSFlexGrid1;
    const QStringList cells{QString::number(row),
                            v.number,
                            dateText(v.date),
                            v.summary,
                            v.method,
                            v.debit ? v.debit->toString(2) : QString(),
                            v.credit.toString(2),
                            dateText(v.submitted),
                            v.printed ? S("√") : QString(),
                            v.state,
                            v.maker,
                            QString::number(v.id)};
    for (int c = 0; c < cells.size(); ++c) g->setTextMatrix(row, c, cells.at(c));
    g->setRowData(row, v.transfer ? 1 : 0);
    if (row - 1 < m_listed.size())
        m_listed[row - 1] = v;
    else
        m_listed.append(v);
    // Only these two cells are coloured, and a row never loses its colour: a voucher
    // keeps its kind, and a voided one stays voided.
    if (v.transfer) g->setCellBackColor(row, LNumber, kTransferColour);
    if (v.state == voidedWord()) g->setCellBackColor(row, LState, kVoidedColour);
    widenToRow(g, row, LNo, LMaker, 90);
}

int frm收入凭证::currentListRow() const
{
    const int row = MSFlexGrid1->Row();
    return row >= MSFlexGrid1->FixedRows() && row < MSFlexGrid1->Rows() ? row : -1;
}

qint64 frm收入凭证::listRowId(int row) const
{
    const VoucherRow* v = listedAt(row);
    return v ? v->id : 0;
}

const VoucherRow* frm收入凭证::listedAt(int row) const
{
    return row >= 1 && row <= m_listed.size() ? &m_listed[row - 1] : nullptr;
}

void frm收入凭证::setPagingEnabled(bool on)
{
    for (QPushButton* b : Command1) b->setEnabled(on);
}

void frm收入凭证::showPages(const VoucherPages& pages, const QString& number)
{
    m_pages = pages;
    m_number = number;
    m_head.creditTotalText = S("贷方总计：") + pages.credit().toString(2);
    m_head.debitTotalText = S("借方总计：") + pages.debit().toString(2);
    showHead();
    if (pages.isEmpty()) {
        m_page = 0;
        for (int i = 0; i < 7; ++i) {
            Text1[i]->clear();
            Text2[i]->clear();
            Text3[i]->clear();
            Text4[i]->setText(QStringLiteral("0.00"));
            Text5[i]->setText(QStringLiteral("0.00"));
        }
        Text4[7]->setText(QStringLiteral("0.00"));
        Text5[7]->setText(QStringLiteral("0.00"));
        Label3->setText(pageLabel(0, 0));
        setPagingEnabled(false);
        return;
    }
    setPagingEnabled(true);
    ShowVoucherPage(1);
}

void frm收入凭证::ShowVoucherPage(int n)
{
    const int pages = m_pages.pageCount();
    if (pages == 0) return;
    m_page = qBound(1, n, pages);
    const QList<VoucherLine> lines = m_pages.page(m_page);
    for (int i = 0; i < 7; ++i) {
        const VoucherLine l = i < lines.size() ? lines.at(i) : VoucherLine{};
        Text1[i]->setText(l.summary);
        Text2[i]->setText(l.accountCode);
        Text3[i]->setText(l.accountName);
        Text4[i]->setText(amountCell(l.debit));
        Text5[i]->setText(amountCell(l.credit));
        Text1[i]->setCursorPosition(0);
    }
    Text4[7]->setText(m_pages.pageDebit(m_page).toString(2));
    Text5[7]->setText(m_pages.pageCredit(m_page).toString(2));
    Label3->setText(pageLabel(m_page, pages));
    Label5[0]->setText(pageNumberText(m_number, m_page));
}

void frm收入凭证::Command1_Click(int index)
{
    // Left to right: first, previous, next, last.
    static constexpr PageStep steps[] = {PageStep::First, PageStep::Previous, PageStep::Next, PageStep::Last};
    ShowVoucherPage(steppedPage(steps[qBound(0, index, 3)], m_page, m_pages.pageCount()));
}

void frm收入凭证::clearAttachments()
{
    MSFlexGrid3->clearBody();
}

void frm收入凭证::Command2_Click()
{
    if (Option1[0]->isChecked()) {
        收入凭证数据获取();
        return;
    }
    clearAttachments();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    转帐凭证数据获取();
    QApplication::restoreOverrideCursor();
}

void frm收入凭证::forgetDrafts()
{
    m_transfer = TransferDraft{};
    m_income = IncomeDraft{};
}

int frm收入凭证::appendAttachment(const AttachmentRow& a, int rowValue)
{
    Grid* g = MSFlexGrid3;
    const Decimal amount = a.amount.round(2), tax = a.tax.round(2);
    const int r = g->AddItem({QString::number(g->Rows() - g->FixedRows() + 1), a.book, a.number, a.payer, a.issued, amount.toString(2),
                              tax.toString(2), (amount - tax).toString(2), a.issuer, a.collector, a.collected, QString::number(a.id)});
    g->setRowData(r, rowValue);
    widenToRow(g, r, ANo, AIncome, 90);
    return r;
}

void frm收入凭证::appendAttachmentTotals(const QList<AttachmentRow>& rows)
{
    if (rows.isEmpty()) return;
    const AttachmentRow t = attachmentTotals(rows);
    MSFlexGrid3->AddItem({QString(), t.book, QString(), QString(), QString(), t.amount.toString(2), t.tax.toString(2),
                          (t.amount - t.tax).toString(2)});
}

void frm收入凭证::收入凭证数据获取()
{
    IncomeDraftInput in;
    in.dept = Session::current().CurrentDeptNo;
    const QString refusal = incomeDraftRefusal(HandlingFeeItems, ImageCombo1->currentIndex(), m_methodAccount, Text6->text(), m_feeAccount,
                                               DTPicker1->date(), &in);
    if (!refusal.isEmpty()) {
        // A plain note under the program's title, without an icon.
        Messages::info(refusal, Messages::appTitle(), MsgIcon::None);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    IncomeDraft draft;
    const bool ok = runGuarded([&] { draft = draftIncome(Db::shared(), in); });
    QApplication::restoreOverrideCursor();
    if (!ok) return; // the screen keeps what it showed
    forgetDrafts();
    m_income = draft;
    m_holds = draft.isEmpty() ? PageHolds::Nothing : PageHolds::IncomeDraft;
    m_head = {};
    m_head.department = Session::current().CurrentDeptName.trimmed();
    m_head.method = in.methodText;
    m_head.makerText = S("制单人");
    showPages(draft.pages, QString());
    if (draft.isEmpty()) Label5[0]->clear();
    m_head.creditTotalText = S("总计：") + draft.pages.credit().toString(2);
    m_head.debitTotalText.clear();
    showHead();

    Grid* g = MSFlexGrid3;
    g->setRedraw(false);
    clearAttachments();
    QList<AttachmentRow> rows;
    for (const DraftAttachment& a : draft.attachments) {
        appendAttachment(a.row, a.rowValue);
        rows << a.row;
    }
    appendAttachmentTotals(rows);
    g->setRedraw(true);
    m_head.attachments = QString::number(draft.count);
    showHead();
    Command3->setEnabled(!draft.isEmpty());
    for (QPushButton* b : {Command4, Command5, Command6, Command8}) b->setEnabled(false);
}

void frm收入凭证::收入凭证确定()
{
    if (m_holds != PageHolds::IncomeDraft || Command5->isEnabled()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SavedVoucher saved;
    VoucherRow stored;
    const bool ok = runGuarded([&] {
        saved = saveIncome(Db::shared(), m_income, Session::current(), QDate::currentDate());
        stored = readVoucher(Db::shared(), saved.id);
    });
    QApplication::restoreOverrideCursor();
    if (!ok) return; // the draft stays on the page
    if (stored.id == 0) {
        Messages::info(S("凭证保存失败，请重新保存"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    const QString method = m_income.input.methodText;
    showSaved(stored);
    m_head.method = method;
    showHead();
}

void frm收入凭证::转帐凭证数据获取()
{
    TransferDraft draft;
    if (!runGuarded([&] { draft = draftTransfer(Db::shared(), Session::current().CurrentDeptNo, DTPicker2->date()); })) return;
    forgetDrafts();
    m_transfer = draft;
    m_holds = draft.isEmpty() ? PageHolds::Nothing : PageHolds::TransferDraft;
    m_head = {};
    m_head.department = Session::current().CurrentDeptName.trimmed();
    m_head.attachments = QStringLiteral("0");
    m_head.makerText = S("制单人");
    showPages(draft.pages, QString());
    if (draft.isEmpty()) Label5[0]->clear();
    Command3->setEnabled(!draft.isEmpty());
    for (QPushButton* b : {Command4, Command5, Command6, Command8}) b->setEnabled(false);
}

void frm收入凭证::Command3_Click()
{
    // The page's own kind decides the save, whatever kind is chosen now.
    if (m_holds == PageHolds::TransferDraft) 转帐凭证确定();
    if (m_holds == PageHolds::IncomeDraft) 收入凭证确定();
}

void frm收入凭证::转帐凭证确定()
{
    if (m_holds != PageHolds::TransferDraft) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SavedVoucher saved;
    VoucherRow stored;
    const bool ok = runGuarded([&] {
        saved = saveTransfer(Db::shared(), m_transfer, Session::current());
        stored = readVoucher(Db::shared(), saved.id);
    });
    QApplication::restoreOverrideCursor();
    if (!ok) return; // the draft stays on the page, to be fetched again or saved again
    showSaved(stored);
    // The page tells the day the voucher was made; the list shows its transfer date.
    m_head.date = dateText(QDate::currentDate());
    showHead();
}

void frm收入凭证::showSaved(const VoucherRow& stored)
{
    m_holds = PageHolds::Stored;
    forgetDrafts();
    const int row = MSFlexGrid1->AddItem({});
    writeListRow(row, stored);
    MSFlexGrid1->setRow(row);
    m_number = stored.number;
    m_shownId = stored.id;
    m_shownTransfer = stored.transfer;
    Label5[0]->setText(pageNumberText(m_number, qMax(1, m_page)));
    m_head.date = dateText(stored.date);
    m_head.department = Session::current().CurrentDeptName.trimmed();
    m_head.submitted.clear();
    m_head.makerText = S("制单人：") + stored.maker;
    showHead();
    Command3->setEnabled(false);
    Command4->setEnabled(true);
    Command5->setEnabled(true);
}

void frm收入凭证::showHead()
{
    Label5[1]->setText(m_head.date);
    Label5[2]->setText(m_head.department);
    Label5[3]->setText(m_head.method);
    Label5[4]->setText(m_head.submitted);
    Label5[5]->setText(m_head.attachments);
    Label4->setText(m_head.makerText);
    Label6[0]->setText(m_head.creditTotalText);
    Label6[1]->setText(m_head.debitTotalText);
}

void frm收入凭证::Command4_Click()
{
    const int row = currentListRow();
    const qint64 id = listRowId(row);
    if (id == 0) return;
    changeState(row, [id] { return submitVoucher(Db::shared(), id, QDate::currentDate()); });
}

void frm收入凭证::changeState(int row, const std::function<StateChange()>& work)
{
    StateChange c;
    if (!runGuarded([&] { c = work(); })) return;
    if (c.stored.id != 0) writeListRow(row, c.stored);
    Command4->setEnabled(false);
    Command5->setEnabled(false);
    if (!c.ok) Messages::info(c.message);
}

void frm收入凭证::Command5_Click()
{
    const int row = currentListRow();
    const qint64 id = listRowId(row);
    if (id == 0) return;
    const QString number = listedAt(row)->number;
    if (!Messages::askYesNo(S("是否确认要作废 ") + number + S(" ？"), Messages::appTitle(), MsgIcon::Information)) return;
    changeState(row, [id] { return voidVoucher(Db::shared(), id, QDate::currentDate()); });
}

void frm收入凭证::Command6_Click()
{
    // The voucher the page shows, whatever row the list has come to since.
    if (m_holds != PageHolds::Stored || m_shownId == 0) return;
    StoredVoucherHeader h = m_head;
    h.number = m_number;
    h.transfer = m_shownTransfer;
    frm收款凭证打印 w(this);
    w.setVoucher(m_shownId, h);
    if (printWindowHook()) printWindowHook()(w);
    else w.exec();
}

std::function<void(frm收款凭证打印&)>& frm收入凭证::printWindowHook()
{
    static std::function<void(frm收款凭证打印&)> hook;
    return hook;
}

void frm收入凭证::Command7_Click()
{
    ShouDataToGrid1();
}

void frm收入凭证::Command8_Click()
{
    const int row = currentListRow();
    const VoucherRow* listed = listedAt(row);
    const QString title = (listed ? listed->number : QString()) + S("凭证附件清单");
    // The receipt's ID, the last column, is left out.
    runGuarded([&] { PrintGridReport(*MSFlexGrid3, UnitTwips, title, QString(), true, 1, QString()); }, {},
               printFailureNote(MsgIcon::Information));
}

void frm收入凭证::Command9_Click()
{
    const QString name = S("收入凭证附件列表");
    frmToExcel* x = frmToExcel::shared();
    x->m_fields[1]->setText(name);
    x->m_fields[2]->setText(name);
    x->Config(MSFlexGrid3, name, name);
    showChildWindow(x);
}

void frm收入凭证::MSFlexGrid1_Click()
{
    clearAttachments();
    const int row = currentListRow();
    const VoucherRow* listed = listedAt(row);
    if (!listed) return;
    const VoucherRow v = *listed;
    const qint64 id = v.id;
    const QString number = v.number;
    const bool transfer = v.transfer;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    VoucherPages pages;
    int receipts = 0;
    QList<AttachmentRow> attachments;
    const bool ok = runGuarded(
        [&] {
            pages = readStoredLines(Db::shared(), id);
            receipts = countBookedReceipts(Db::shared(), number);
            if (!transfer) attachments = readAttachments(Db::shared(), id);
        },
        [](const DbError& e) { Messages::info(e.text(), QString(), MsgIcon::None); });
    QApplication::restoreOverrideCursor();
    if (!ok) return;
    m_holds = PageHolds::Stored;
    forgetDrafts();
    m_shownId = id;
    m_shownTransfer = transfer;
    showPages(pages, number);
    if (pages.isEmpty()) Label5[0]->setText(number);
    m_head.date = dateText(v.date);
    m_head.department = Session::current().CurrentDeptName;
    m_head.method = v.method;
    m_head.submitted = dateText(v.submitted);
    m_head.makerText = S("制单人：") + v.maker;
    showHead();
    const bool pending = v.state == notSubmittedWord();
    Command4->setEnabled(pending);
    Command5->setEnabled(pending);
    MSFlexGrid1->setCol(LNo);
    MSFlexGrid1->setColSel(LMaker);

    m_head.attachments = QString::number(transfer ? receipts : attachmentCount(attachments));
    showHead();
    if (!transfer && !attachments.isEmpty()) {
        Grid* g = MSFlexGrid3;
        g->setRedraw(false);
        for (const AttachmentRow& a : attachments) g->setCellBackColor(appendAttachment(a, 0), ANumber, kReceiptColour);
        appendAttachmentTotals(attachments);
        g->setRedraw(true);
    }
    Command3->setEnabled(false);
    Command6->setEnabled(true);
    Command8->setEnabled(true);
}
