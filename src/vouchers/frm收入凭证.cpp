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

    m_vouchers = new Grid(this);
    m_vouchers->setObjectName(S("MSFlexGrid1"));
    declareColumns(m_vouchers, {{S("序"), -1, Grid::AlignLeft},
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
    m_vouchers->setFixedCols(1);
    outer->addWidget(m_vouchers, 1);

    auto* lower = new QHBoxLayout;
    lower->setSpacing(3);
    outer->addLayout(lower);
    buildPageView();
    lower->addWidget(m_voucherPage, 1);
    buildCommandPanel();
    lower->addWidget(m_commands);

    m_statusBar = newStatusBar(this);
    m_statusBar->setObjectName(S("StatusBar2"));
    const Session& s = Session::current();
    const QList<QLabel*> panels = addStatusPanels(m_statusBar,
                                                  {S("操作员"), s.CurrentUserName, S("部门"), s.CurrentDeptName, S("岗位"),
                                                   s.CurrentPostName, S("V2020.03.001"), QString(), QString()},
                                                  6);
    runStatusClock(panels.at(7), QStringLiteral("yyyy-MM-dd"), 60000);
    runStatusClock(panels.at(8), QStringLiteral("hh:mm:ss"));
    outer->addWidget(m_statusBar);

    // Loading: today's dates, the payment methods, the default list.
    const QDate today = QDate::currentDate();
    m_dateRange[0]->setDate(today);
    m_dateRange[1]->setDate(today);
    m_untilDate->setDate(today);
    m_transferMonth->setDate(today);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    runGuarded([&] { 收费方式刷新(); });
    fillList();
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
        m_statusFilter[i] = new QRadioButton(S(options[i]), host);
        m_statusFilter[i]->setObjectName(QStringLiteral("Option4_%1").arg(i));
        row->addWidget(m_statusFilter[i]);
    }
    m_statusFilter[0]->setChecked(true);
    row->addSpacing(4);
    row->addWidget(namedLabel(host, S("日期范围")));
    for (int i = 0; i < 2; ++i) {
        m_dateRange[i] = new DateBox(host, QStringLiteral("Text11_%1").arg(i), QStringLiteral("Command10_%1").arg(i));
        m_dateRange[i]->setFixedWidth(104);
        row->addWidget(m_dateRange[i]);
    }
    m_refresh = namedButton(host, S("刷新"), S("Command7"));
    row->addWidget(m_refresh);
    row->addSpacing(4);
    row->addWidget(namedLabel(host, S("图例：")));
    m_transferLegend = namedLabel(host, S("转帐凭证"), S("Label1_11"));
    m_transferLegend->setAlignment(Qt::AlignCenter);
    m_transferLegend->setAutoFillBackground(true);
    QPalette pal = m_transferLegend->palette();
    pal.setColor(QPalette::Window, kTransferColour);
    m_transferLegend->setPalette(pal);
    m_transferLegend->setMinimumWidth(60);
    row->addWidget(m_transferLegend);
    row->addStretch(1);
    m_exit = namedButton(host, S("退出"), S("Command11"));
    row->addWidget(m_exit);
    connect(m_refresh, &QPushButton::clicked, this, [this] { refreshClicked(); });
    connect(m_exit, &QPushButton::clicked, this, [this] { closeScreen(this); });
}

void frm收入凭证::buildPageView()
{
    m_voucherPage = new QFrame(this);
    m_voucherPage->setObjectName(S("Picture1"));
    m_voucherPage->setFrameShape(QFrame::Box);
    auto* body = new QHBoxLayout(m_voucherPage);
    body->setContentsMargins(4, 4, 4, 4);
    auto* left = new QVBoxLayout;
    body->addLayout(left, 5);

    auto* head = new QGridLayout;
    head->setHorizontalSpacing(6);
    head->setVerticalSpacing(2);
    const char* heads[] = {"凭证编号", "生成日期", "收款部门", "收款方式", "交审日期", "附件数量"};
    for (int i = 0; i < 6; ++i) {
        m_headFields[i] = namedLabel(m_voucherPage, QString(), QStringLiteral("Label5_%1").arg(i));
        m_headFields[i]->setFrameShape(QFrame::StyledPanel);
        m_headFields[i]->setMinimumWidth(60);
        head->addWidget(namedLabel(m_voucherPage, S(heads[i])), i / 3, (i % 3) * 2);
        head->addWidget(m_headFields[i], i / 3, (i % 3) * 2 + 1);
        head->setColumnStretch((i % 3) * 2 + 1, 1);
    }
    // The voucher number with its page ("C202612000001-01") is the longest head text:
    // its box keeps room for all of it when the three columns share a narrow window.
    m_headFields[0]->setMinimumWidth(m_headFields[0]->fontMetrics().horizontalAdvance(S("C000000000000-00x")) + 2 * m_headFields[0]->frameWidth() + 4);
    left->addLayout(head);

    auto* lines = new QGridLayout;
    lines->setHorizontalSpacing(0);
    lines->setVerticalSpacing(0);
    const char* columns[] = {"序", "摘      要", "科目代码", "科目名称", "借方金额", "贷方金额"};
    for (int c = 0; c < 6; ++c) {
        auto* h = namedLabel(m_voucherPage, S(columns[c]));
        h->setAlignment(Qt::AlignCenter);
        h->setFrameShape(QFrame::Box);
        lines->addWidget(h, 0, c);
    }
    for (int i = 0; i < 7; ++i) {
        auto* n = namedLabel(m_voucherPage, QString::number(i + 1));
        n->setAlignment(Qt::AlignCenter);
        n->setFrameShape(QFrame::Box);
        n->setFixedWidth(24);
        lines->addWidget(n, i + 1, 0);
        m_summaries[i] = pageCell(m_voucherPage, QStringLiteral("Text1_%1").arg(i));
        m_accountCodes[i] = pageCell(m_voucherPage, QStringLiteral("Text2_%1").arg(i));
        m_accountNames[i] = pageCell(m_voucherPage, QStringLiteral("Text3_%1").arg(i));
        m_debits[i] = pageCell(m_voucherPage, QStringLiteral("Text4_%1").arg(i), Qt::AlignRight);
        m_credits[i] = pageCell(m_voucherPage, QStringLiteral("Text5_%1").arg(i), Qt::AlignRight);
        lines->addWidget(m_summaries[i], i + 1, 1);
        lines->addWidget(m_accountCodes[i], i + 1, 2);
        lines->addWidget(m_accountNames[i], i + 1, 3);
        lines->addWidget(m_debits[i], i + 1, 4);
        lines->addWidget(m_credits[i], i + 1, 5);
    }
    m_summaries[7] = pageCell(m_voucherPage, S("Text1_7"));
    m_debits[7] = pageCell(m_voucherPage, S("Text4_7"), Qt::AlignRight);
    m_credits[7] = pageCell(m_voucherPage, S("Text5_7"), Qt::AlignRight);
    m_summaries[7]->setText(S("合计："));
    for (QLineEdit* e : {m_summaries[7], m_debits[7], m_credits[7]}) {
        QFont f = e->font();
        f.setBold(true);
        e->setFont(f);
        QPalette pal = e->palette();
        pal.setColor(QPalette::Base, kTotalColour);
        e->setPalette(pal);
    }
    lines->addWidget(m_summaries[7], 8, 0, 1, 4);
    lines->addWidget(m_debits[7], 8, 4);
    lines->addWidget(m_credits[7], 8, 5);
    lines->setColumnStretch(1, 24);
    lines->setColumnStretch(2, 18);
    lines->setColumnStretch(3, 19);
    lines->setColumnStretch(4, 13);
    lines->setColumnStretch(5, 13);
    left->addLayout(lines);

    auto* foot = new QHBoxLayout;
    auto* totals = new QVBoxLayout;
    totals->setSpacing(0);
    m_totalsCaptions[1] = namedLabel(m_voucherPage, S("总计：0.00"), S("Label6_1"));
    m_totalsCaptions[0] = namedLabel(m_voucherPage, S("总计：0.00"), S("Label6_0"));
    for (QLabel* l : m_totalsCaptions) l->setMinimumWidth(l->fontMetrics().horizontalAdvance(S("借方总计：000000000.00")));
    totals->addWidget(m_totalsCaptions[1]);
    totals->addWidget(m_totalsCaptions[0]);
    foot->addLayout(totals);
    foot->addStretch(1);
    m_maker = namedLabel(m_voucherPage, S("制单人"), S("Label4"));
    m_head.makerText = S("制单人");
    m_head.creditTotalText = m_head.debitTotalText = S("总计：0.00");
    foot->addWidget(m_maker);
    foot->addStretch(1);
    const char* marks[] = {"<<", "<", ">", ">>"};
    for (int i = 0; i < 4; ++i) {
        m_pageTurners[i] = namedButton(m_voucherPage, QString::fromLatin1(marks[i]), QStringLiteral("Command1_%1").arg(i));
        m_pageTurners[i]->setFixedSize(28, 24);
        foot->addWidget(m_pageTurners[i]);
        connect(m_pageTurners[i], &QPushButton::clicked, this, [this, i] { turnPageClicked(i); });
    }
    m_pageShown = namedLabel(m_voucherPage, pageLabel(0, 0), S("Label3"));
    foot->addWidget(m_pageShown);
    left->addLayout(foot);

    auto* right = new QVBoxLayout;
    body->addLayout(right, 3);
    right->addWidget(namedLabel(m_voucherPage, S("附件清单")));
    m_attachments = new Grid(m_voucherPage);
    m_attachments->setObjectName(S("MSFlexGrid3"));
    declareColumns(m_attachments, {{S("序  "), -1, Grid::AlignLeft},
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
    m_attachments->setFixedCols(1);
    right->addWidget(m_attachments, 1);

    for (int i = 0; i < 7; ++i) {
        m_debits[i]->setText(QStringLiteral("0.00"));
        m_credits[i]->setText(QStringLiteral("0.00"));
    }
    m_debits[7]->setText(QStringLiteral("0.00"));
    m_credits[7]->setText(QStringLiteral("0.00"));
    setPagingEnabled(false);
}

void frm收入凭证::buildCommandPanel()
{
    m_commands = new QFrame(this);
    m_commands->setObjectName(S("Frame1"));
    m_commands->setFrameShape(QFrame::StyledPanel);
    m_commands->setFixedWidth(190);
    auto* col = new QVBoxLayout(m_commands);
    col->setContentsMargins(6, 4, 6, 4);
    col->setSpacing(3);
    auto* kinds = new QHBoxLayout;
    m_kind[0] = new QRadioButton(S("收入凭证"), m_commands);
    m_kind[1] = new QRadioButton(S("转帐凭证"), m_commands);
    for (int i = 0; i < 2; ++i) {
        m_kind[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        kinds->addWidget(m_kind[i]);
        connect(m_kind[i], &QRadioButton::clicked, this, [this, i] { kindChosen(i); });
    }
    m_kind[0]->setChecked(true);
    col->addLayout(kinds);

    m_methodRows = new QWidget(m_commands);
    auto* form = new QFormLayout(m_methodRows);
    form->setContentsMargins(0, 0, 0, 0);
    form->setVerticalSpacing(2);
    m_paymentMethod = new QComboBox(m_methodRows);
    m_paymentMethod->setObjectName(S("ImageCombo1"));
    form->addRow(S("收款方式"), m_paymentMethod);
    m_untilDate = new DateBox(m_methodRows, S("DTPicker1"), S("DTPicker1_button"));
    m_untilDate->setAlwaysDated(true);
    form->addRow(S("截止日期"), m_untilDate);
    m_feeRateCaption = namedLabel(m_methodRows, S("手续费费率"), S("Label1_7"));
    m_feeRate = new QLineEdit(QStringLiteral("0"), m_methodRows);
    m_feeRate->setObjectName(S("Text6"));
    m_feeRate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_feeRate->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*\\.?[0-9]*")), m_feeRate));
    m_feeRate->setEnabled(false);
    m_feeRate->setReadOnly(true);
    m_feeRateCaption->setEnabled(false);
    form->addRow(m_feeRateCaption, m_feeRate);
    m_choices = new QStackedWidget(m_commands);
    m_choices->addWidget(m_methodRows);

    m_transferMonthBox = new QFrame(m_commands);
    m_transferMonthBox->setObjectName(S("Picture2"));
    m_transferMonthBox->setAutoFillBackground(true);
    QPalette pal = m_transferMonthBox->palette();
    pal.setColor(QPalette::Window, kTransferColour);
    m_transferMonthBox->setPalette(pal);
    auto* month = new QFormLayout(m_transferMonthBox);
    month->setContentsMargins(4, 4, 4, 4);
    m_transferMonth = new QDateEdit(m_transferMonthBox);
    m_transferMonth->setObjectName(S("DTPicker2"));
    m_transferMonth->setCalendarPopup(true);
    m_transferMonth->setDisplayFormat(S("yyyy年MM月"));
    month->addRow(S("转帐年月"), m_transferMonth);
    // The transfer month lies over the income draft's rows while "转帐凭证" is chosen.
    auto* monthPage = new QWidget;
    auto* monthPlace = new QVBoxLayout(monthPage);
    monthPlace->setContentsMargins(0, 0, 0, 0);
    monthPlace->addWidget(m_transferMonthBox);
    monthPlace->addStretch(1);
    m_choices->addWidget(monthPage);
    col->addWidget(m_choices);
    col->addStretch(1);

    const struct {
        QPushButton** button;
        const char* caption;
        const char* name;
    } buttons[] = {{&m_fetch, "获取数据", "Command2"}, {&m_confirm, "确定", "Command3"},     {&m_printVoucher, "凭证打印", "Command6"},
                   {&m_exportAttachments, "导出附件", "Command9"}, {&m_printAttachments, "附件打印", "Command8"}, {&m_submit, "提交审核", "Command4"},
                   {&m_void, "作废", "Command5"}};
    for (const auto& b : buttons) {
        *b.button = namedButton(m_commands, S(b.caption), S(b.name));
        (*b.button)->setFixedSize(96, 24);
        col->addWidget(*b.button, 0, Qt::AlignHCenter);
    }
    for (QPushButton* b : {m_confirm, m_printVoucher, m_printAttachments, m_submit, m_void}) b->setEnabled(false);
    connect(m_paymentMethod, &QComboBox::activated, this, [this] { paymentMethodChosen(); });
    connect(m_fetch, &QPushButton::clicked, this, [this] { fetchClicked(); });
    connect(m_confirm, &QPushButton::clicked, this, [this] { confirmClicked(); });
    connect(m_submit, &QPushButton::clicked, this, [this] { submitClicked(); });
    connect(m_void, &QPushButton::clicked, this, [this] { voidClicked(); });
    connect(m_printVoucher, &QPushButton::clicked, this, [this] { printVoucherClicked(); });
    connect(m_printAttachments, &QPushButton::clicked, this, [this] { printAttachmentsClicked(); });
    connect(m_exportAttachments, &QPushButton::clicked, this, [this] { exportAttachmentsClicked(); });
    connect(m_vouchers, &Grid::cellClickedAt, this, [this](int row, int) {
        if (row >= m_vouchers->FixedRows()) voucherClicked();
    });
}

void frm收入凭证::收费方式刷新()
{
    HandlingFeeItems = readPaymentMethods(Db::shared());
    m_paymentMethod->clear();
    for (const PaymentMethodItem& it : HandlingFeeItems) m_paymentMethod->addItem(methodIcon(it.icon), it.text, it.key);
    m_paymentMethod->setCurrentIndex(-1);
}

void frm收入凭证::paymentMethodChosen()
{
    const int i = m_paymentMethod->currentIndex();
    if (i < 0 || i >= HandlingFeeItems.size()) return;
    const FeeChoice c = chooseMethod(HandlingFeeItems.at(i));
    m_feeRateCaption->setText(c.caption);
    m_feeRateCaption->setEnabled(c.feeEnabled);
    m_feeRate->setText(c.feeText);
    m_feeRate->setReadOnly(!c.feeEditable);
    m_feeRate->setEnabled(c.feeEnabled);
    m_feeAccount = c.feeTag;
    m_methodAccount = c.methodTag;
}

void frm收入凭证::kindChosen(int index)
{
    const bool transfer = index == 1;
    m_choices->setCurrentIndex(transfer ? 1 : 0);
    if (transfer) m_transferMonth->setDate(QDate::currentDate());
}

void frm收入凭证::fillList()
{
    ListFilter filter = ListFilter::Default;
    for (int i = 0; i < 5; ++i)
        if (m_statusFilter[i]->isChecked()) filter = ListFilter(i);
    QDate from, to;
    const QString refusal = filterRefusal(filter, m_dateRange[0]->edit()->text(), m_dateRange[1]->edit()->text(), &from, &to);
    if (!refusal.isEmpty()) {
        Messages::info(refusal);
        return;
    }
    QList<VoucherRow> rows;
    if (!runGuarded([&] {
            rows = listVouchers(Db::shared(), Session::current().CurrentDeptNo, filter, from, to, QDate::currentDate());
        }))
        return;
    m_vouchers->setRedraw(false);
    m_vouchers->clearBody();
    m_listed.clear();
    for (const VoucherRow& v : rows) writeListRow(m_vouchers->AddItem({}), v);
    if (!rows.isEmpty()) m_vouchers->setRow(m_vouchers->Rows() - 1);
    m_vouchers->setRedraw(true);
}

void frm收入凭证::writeListRow(int row, const VoucherRow& v)
{
    Grid* g = m_vouchers;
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
    const int row = m_vouchers->Row();
    return row >= m_vouchers->FixedRows() && row < m_vouchers->Rows() ? row : -1;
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
    for (QPushButton* b : m_pageTurners) b->setEnabled(on);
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
            m_summaries[i]->clear();
            m_accountCodes[i]->clear();
            m_accountNames[i]->clear();
            m_debits[i]->setText(QStringLiteral("0.00"));
            m_credits[i]->setText(QStringLiteral("0.00"));
        }
        m_debits[7]->setText(QStringLiteral("0.00"));
        m_credits[7]->setText(QStringLiteral("0.00"));
        m_pageShown->setText(pageLabel(0, 0));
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
        m_summaries[i]->setText(l.summary);
        m_accountCodes[i]->setText(l.accountCode);
        m_accountNames[i]->setText(l.accountName);
        m_debits[i]->setText(amountCell(l.debit));
        m_credits[i]->setText(amountCell(l.credit));
        m_summaries[i]->setCursorPosition(0);
    }
    m_debits[7]->setText(m_pages.pageDebit(m_page).toString(2));
    m_credits[7]->setText(m_pages.pageCredit(m_page).toString(2));
    m_pageShown->setText(pageLabel(m_page, pages));
    m_headFields[0]->setText(pageNumberText(m_number, m_page));
}

void frm收入凭证::turnPageClicked(int index)
{
    // Left to right: first, previous, next, last.
    static constexpr PageStep steps[] = {PageStep::First, PageStep::Previous, PageStep::Next, PageStep::Last};
    ShowVoucherPage(steppedPage(steps[qBound(0, index, 3)], m_page, m_pages.pageCount()));
}

void frm收入凭证::clearAttachments()
{
    m_attachments->clearBody();
}

void frm收入凭证::fetchClicked()
{
    if (m_kind[0]->isChecked()) {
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
    Grid* g = m_attachments;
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
    m_attachments->AddItem({QString(), t.book, QString(), QString(), QString(), t.amount.toString(2), t.tax.toString(2),
                          (t.amount - t.tax).toString(2)});
}

void frm收入凭证::收入凭证数据获取()
{
    IncomeDraftInput in;
    in.dept = Session::current().CurrentDeptNo;
    const QString refusal = incomeDraftRefusal(HandlingFeeItems, m_paymentMethod->currentIndex(), m_methodAccount, m_feeRate->text(), m_feeAccount,
                                               m_untilDate->date(), &in);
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
    if (draft.isEmpty()) m_headFields[0]->clear();
    m_head.creditTotalText = S("总计：") + draft.pages.credit().toString(2);
    m_head.debitTotalText.clear();
    showHead();

    Grid* g = m_attachments;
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
    m_confirm->setEnabled(!draft.isEmpty());
    for (QPushButton* b : {m_submit, m_void, m_printVoucher, m_printAttachments}) b->setEnabled(false);
}

void frm收入凭证::收入凭证确定()
{
    if (m_holds != PageHolds::IncomeDraft || m_void->isEnabled()) return;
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
    if (!runGuarded([&] { draft = draftTransfer(Db::shared(), Session::current().CurrentDeptNo, m_transferMonth->date()); })) return;
    forgetDrafts();
    m_transfer = draft;
    m_holds = draft.isEmpty() ? PageHolds::Nothing : PageHolds::TransferDraft;
    m_head = {};
    m_head.department = Session::current().CurrentDeptName.trimmed();
    m_head.attachments = QStringLiteral("0");
    m_head.makerText = S("制单人");
    showPages(draft.pages, QString());
    if (draft.isEmpty()) m_headFields[0]->clear();
    m_confirm->setEnabled(!draft.isEmpty());
    for (QPushButton* b : {m_submit, m_void, m_printVoucher, m_printAttachments}) b->setEnabled(false);
}

void frm收入凭证::confirmClicked()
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
    const int row = m_vouchers->AddItem({});
    writeListRow(row, stored);
    m_vouchers->setRow(row);
    m_number = stored.number;
    m_shownId = stored.id;
    m_shownTransfer = stored.transfer;
    m_headFields[0]->setText(pageNumberText(m_number, qMax(1, m_page)));
    m_head.date = dateText(stored.date);
    m_head.department = Session::current().CurrentDeptName.trimmed();
    m_head.submitted.clear();
    m_head.makerText = S("制单人：") + stored.maker;
    showHead();
    m_confirm->setEnabled(false);
    m_submit->setEnabled(true);
    m_void->setEnabled(true);
}

void frm收入凭证::showHead()
{
    m_headFields[1]->setText(m_head.date);
    m_headFields[2]->setText(m_head.department);
    m_headFields[3]->setText(m_head.method);
    m_headFields[4]->setText(m_head.submitted);
    m_headFields[5]->setText(m_head.attachments);
    m_maker->setText(m_head.makerText);
    m_totalsCaptions[0]->setText(m_head.creditTotalText);
    m_totalsCaptions[1]->setText(m_head.debitTotalText);
}

void frm收入凭证::submitClicked()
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
    m_submit->setEnabled(false);
    m_void->setEnabled(false);
    if (!c.ok) Messages::info(c.message);
}

void frm收入凭证::voidClicked()
{
    const int row = currentListRow();
    const qint64 id = listRowId(row);
    if (id == 0) return;
    const QString number = listedAt(row)->number;
    if (!Messages::askYesNo(S("是否确认要作废 ") + number + S(" ？"), Messages::appTitle(), MsgIcon::Information)) return;
    changeState(row, [id] { return voidVoucher(Db::shared(), id, QDate::currentDate()); });
}

void frm收入凭证::printVoucherClicked()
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

void frm收入凭证::refreshClicked()
{
    fillList();
}

void frm收入凭证::printAttachmentsClicked()
{
    const int row = currentListRow();
    const VoucherRow* listed = listedAt(row);
    const QString title = (listed ? listed->number : QString()) + S("凭证附件清单");
    // The receipt's ID, the last column, is left out.
    runGuarded([&] { PrintGridReport(*m_attachments, UnitTwips, title, QString(), true, 1, QString()); }, {},
               printFailureNote(MsgIcon::Information));
}

void frm收入凭证::exportAttachmentsClicked()
{
    const QString name = S("收入凭证附件列表");
    frmToExcel* x = frmToExcel::shared();
    x->m_fields[1]->setText(name);
    x->m_fields[2]->setText(name);
    x->Config(m_attachments, name, name);
    showChildWindow(x);
}

void frm收入凭证::voucherClicked()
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
    if (pages.isEmpty()) m_headFields[0]->setText(number);
    m_head.date = dateText(v.date);
    m_head.department = Session::current().CurrentDeptName;
    m_head.method = v.method;
    m_head.submitted = dateText(v.submitted);
    m_head.makerText = S("制单人：") + v.maker;
    showHead();
    const bool pending = v.state == notSubmittedWord();
    m_submit->setEnabled(pending);
    m_void->setEnabled(pending);
    m_vouchers->setCol(LNo);
    m_vouchers->setColSel(LMaker);

    m_head.attachments = QString::number(transfer ? receipts : attachmentCount(attachments));
    showHead();
    if (!transfer && !attachments.isEmpty()) {
        Grid* g = m_attachments;
        g->setRedraw(false);
        for (const AttachmentRow& a : attachments) g->setCellBackColor(appendAttachment(a, 0), ANumber, kReceiptColour);
        appendAttachmentTotals(attachments);
        g->setRedraw(true);
    }
    m_confirm->setEnabled(false);
    m_printVoucher->setEnabled(true);
    m_printAttachments->setEnabled(true);
}
